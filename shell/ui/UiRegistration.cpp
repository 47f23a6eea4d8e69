/*
 * Describes the UI components and their config to the engine's type registry, giving the name,
 * base, constructor and fields of the types it lists. The order matters to the reader as much as
 * to the registry: the shared base types come first, and a class derived from another UI class
 * follows it.
 */
#include "shell/ui/UiRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "shell/ui/InfoBox.h"
#include "shell/ui/UIConfig.h"
#include "shell/ui/UIMessageBox.h"
#include "shell/ui/UIMessageBoxTwoButtons.h"
#include "shell/ui/UIOverlayBackground.h"
#include "shell/vorn/VornRegistration.h"

namespace {

// Unity's name for the default assembly of project scripts. It is passed with an empty namespace
// for the top-level types below.
constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

void RegisterUiTypes() {
    using Engine::TypeRegistry;
    // Goes first because UIMessageBox and UIOverlayBackground name Vorn::BehaviourBase as their
    // base.
    RegisterVornTypes();

    // The field's name and the member pointer are separate arguments, so renaming a C++ member
    // leaves its registered name unchanged.
    TypeRegistry::Register<UIMessageBox>("", "UIMessageBox", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("ownCamera", &UIMessageBox::ownCamera)
        .Field("IsPopup", &UIMessageBox::IsPopup);
    TypeRegistry::Register<UIMessageBoxTwoButtons>("", "UIMessageBoxTwoButtons", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("caption", &UIMessageBoxTwoButtons::caption)
        .Field("text", &UIMessageBoxTwoButtons::text)
        .Field("button1", &UIMessageBoxTwoButtons::button1)
        .Field("button1Caption", &UIMessageBoxTwoButtons::button1Caption)
        .Field("button2", &UIMessageBoxTwoButtons::button2)
        .Field("button2Caption", &UIMessageBoxTwoButtons::button2Caption);
    TypeRegistry::Register<InfoBox>("", "InfoBox", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("text", &InfoBox::text);

    // Only the camera and image references are listed. The colours, the reached flag and the
    // action are run-time state, filled in by Awake, SetTarget and the fade steps.
    TypeRegistry::Register<UIOverlayBackground>("", "UIOverlayBackground", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Constructor<>()
        .Field("ownCamera", &UIOverlayBackground::ownCamera)
        .Field("ownImage", &UIOverlayBackground::ownImage);
    // Adds no fields, since the subclass differs from its base only in overriding OnColorChanged.
    TypeRegistry::Register<UIOverlayColorized>("", "UIOverlayColorized", kGameAssembly)
        .Base<UIOverlayBackground>()
        .Constructor<>();
    TypeRegistry::Register<UIOverlayBlured>("", "UIOverlayBlured", kGameAssembly)
        .Base<UIOverlayBackground>()
        .Constructor<>();

    // Built on ScriptableObject, not on the behaviour base, because it holds settings and is not a
    // component on a scene object.
    TypeRegistry::Register<UIConfig>("", "UIConfig", kGameAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("startupOverlayColor", &UIConfig::startupOverlayColor)
        .Field("overlayColor", &UIConfig::overlayColor)
        .Field("overlayCameraDepth", &UIConfig::overlayCameraDepth)
        .Field("messagesCameraDepth", &UIConfig::messagesCameraDepth)
        .Field("messagesPopUpCameraDepth", &UIConfig::messagesPopUpCameraDepth)
        .Field("overlayChangingSpeed", &UIConfig::overlayChangingSpeed)
        .Field("overlayBackground", &UIConfig::overlayBackground)
        .Field("messageBoxes", &UIConfig::messageBoxes)
        .Field("messageBoxPaths", &UIConfig::messageBoxPaths)
        .Field("ChestAnimatedScale", &UIConfig::ChestAnimatedScale);
    // Takes its owner as a template argument, so it is given neither a namespace nor an assembly
    // name.
    TypeRegistry::RegisterNested<UIConfig::MessageBoxPath, UIConfig>("MessageBoxPath")
        .Field("type", &UIConfig::MessageBoxPath::type)
        .Field("path", &UIConfig::MessageBoxPath::path);
}
