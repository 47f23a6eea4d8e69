#include "progression/metagame/MetagameRegistration.h"

#include "engine/core/TypeInfo.h"
#include "gameplay/GameplayRegistration.h"
#include "progression/metagame/MetagameController.h"
#include "progression/metagame/MetagameRoomConstructor.h"
#include "progression/metagame/PersCharacter.h"
#include "progression/metagame/ScenePivot.h"

namespace {

constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

void RegisterMetagameTypes() {
    using Engine::TypeRegistry;
    RegisterGameplayTypes();

    TypeRegistry::Register<ScenePivot>("", "ScenePivot", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("PivotSubject", &ScenePivot::PivotSubject);
    TypeRegistry::RegisterNested<ScenePivot::Subject, ScenePivot>("Subject")
        .Value("None", ScenePivot::Subject::None)
        .Value("MetaPersBubble", ScenePivot::Subject::MetaPersBubble)
        .Value("MetaPiggyBubble", ScenePivot::Subject::MetaPiggyBubble);

    TypeRegistry::Register<PersCharacter>("", "PersCharacter", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("modelOnStart", &PersCharacter::modelOnStart)
        .Field("modelBoy", &PersCharacter::modelBoy)
        .Field("modelBoy2", &PersCharacter::modelBoy2)
        .Field("modelGirl", &PersCharacter::modelGirl)
        .Field("modelGirl2", &PersCharacter::modelGirl2)
        .Field("modelBarman", &PersCharacter::modelBarman)
        .Field("modelBox", &PersCharacter::modelBox)
        .Field("modelBoxCommon", &PersCharacter::modelBoxCommon)
        .Field("modelBoxPlastic", &PersCharacter::modelBoxPlastic)
        .Field("modelBoxMetall", &PersCharacter::modelBoxMetall)
        .Field("modelBoxFastfood", &PersCharacter::modelBoxFastfood)
        .Field("animator", &PersCharacter::animator);
    TypeRegistry::RegisterNested<PersCharacter::Model, PersCharacter>("Model")
        .Value("None", PersCharacter::Model::None)
        .Value("Boy", PersCharacter::Model::Boy)
        .Value("Girl", PersCharacter::Model::Girl)
        .Value("Barman", PersCharacter::Model::Barman)
        .Value("Boy2", PersCharacter::Model::Boy2)
        .Value("Girl2", PersCharacter::Model::Girl2);

    TypeRegistry::Register<ConstructionPlaceholder>("", "ConstructionPlaceholder", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("subcategory", &ConstructionPlaceholder::subcategory);
    TypeRegistry::Register<MetagameRoomConstructor>("", "MetagameRoomConstructor", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>();
    TypeRegistry::Register<MetagameController>("", "MetagameController", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("roomConstructor", &MetagameController::roomConstructor)
        .Field("camera", &MetagameController::camera)
        .Field("pivots", &MetagameController::pivots)
        .Field("Pers", &MetagameController::Pers)
        .Field("Barman", &MetagameController::Barman);
}
