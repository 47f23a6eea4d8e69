/*
 * Makes the scene types, plain asset types and curve types known to the TypeRegistry, then makes
 * LocalReferenceWriter the function that the field codec writes object references with.
 */
#include "engine/resources/ResourceRegistration.h"

#include "engine/core/FieldCodec.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/resources/FileReferenceReader.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/SceneRegistration.h"

namespace Engine {

void RegisterResourceTypes() {
    RegisterSceneTypes();
    TypeRegistry::Register<ScriptableObject>("Engine", "ScriptableObject").Constructor<>();
    TypeRegistry::Register<TextAsset>("Engine", "TextAsset").Constructor<>();
    TypeRegistry::Register<WrapMode>("Engine", "WrapMode")
        .Value("Default", WrapMode::Default)
        .Value("Clamp", WrapMode::Clamp)
        .Value("Once", WrapMode::Once)
        .Value("Loop", WrapMode::Loop)
        .Value("PingPong", WrapMode::PingPong)
        .Value("ClampForever", WrapMode::ClampForever);
    // Registered without a constructor, unlike the two asset types above.
    TypeRegistry::Register<AnimationCurve>("Engine", "AnimationCurve");
    // The hook is one shared slot, so a repeated call stores the same function pointer again.
    Detail::ReferenceWriter() = &LocalReferenceWriter::Write;
}

}  // namespace Engine
