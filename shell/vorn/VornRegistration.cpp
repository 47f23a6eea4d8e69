/*
 * Describes the types of this directory to the engine's type registry, by the names under which
 * they can be looked up. The framework's types go first, then the enums with their values, the
 * interfaces, and last the classes with their bases, interfaces, constructors and fields. The
 * strings are written out by hand, so a new enumerator or field stays unknown to the registry
 * until it gets a line here.
 */
#include "shell/vorn/VornRegistration.h"

#include "engine/core/TypeInfo.h"
#include "framework/FrameworkRegistration.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/DeviceLanguage.h"
#include "shell/vorn/ExtensionsBase.h"
#include "shell/vorn/IAnalytics.h"
#include "shell/vorn/ICheatController.h"
#include "shell/vorn/Instantiator.h"
#include "shell/vorn/StaticBehaviour.h"
#include "shell/vorn/StaticContainer.h"

namespace {

// Passed with each type registered below under a Vorn namespace; the language enum goes without
// it.
constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

void RegisterVornTypes() {
    using Engine::TypeRegistry;
    using namespace Vorn;
    const char* ns = "Vorn";

    // Runs before the registrations here, because these types build on the framework's.
    RegisterFrameworkTypes();

    {
        // The values come from the table that DeviceLanguageMembers returns, so a language added
        // there is registered without a change here. The type is entered as "SystemLanguage" in
        // "Engine", not under its C++ name.
        auto language = TypeRegistry::Register<DeviceLanguage>("Engine", "SystemLanguage");
        for (const auto& [name, value] : DeviceLanguageMembers()) {
            language.Value(std::string(name), value);
        }
    }
    // Each name is paired with the enumerator itself, so the number follows the enum: "Files" gets
    // 61 with no number repeated here. The names match those that ToString gives.
    TypeRegistry::Register<Vorn::StaticType>(ns, "StaticType", kGameAssembly)
        .Value("UI", Vorn::StaticType::UI)
        .Value("Localization", Vorn::StaticType::Localization)
        .Value("StaticPattern", Vorn::StaticType::StaticPattern)
        .Value("DevelopmentInfo", Vorn::StaticType::DevelopmentInfo)
        .Value("Files", Vorn::StaticType::Files)
        .Value("Analytics", Vorn::StaticType::Analytics)
        .Value("AnalyticsAppsFlyer", Vorn::StaticType::AnalyticsAppsFlyer)
        .Value("AnalyticsAppMetrica", Vorn::StaticType::AnalyticsAppMetrica)
        .Value("AnalyticsFacebook", Vorn::StaticType::AnalyticsFacebook)
        .Value("CheatController", Vorn::StaticType::CheatController);
    TypeRegistry::Register<Message>(ns, "Message", kGameAssembly)
        .Value("Cheat", Message::Cheat)
        .Value("TranslateAll", Message::TranslateAll)
        .Value("ProfileLoaded", Message::ProfileLoaded)
        .Value("DestroyStatic", Message::DestroyStatic)
        .Value("StaticInicialized", Message::StaticInicialized);
    TypeRegistry::Register<TextParameter>(ns, "TextParameter", kGameAssembly)
        .Value("Color", TextParameter::Color)
        .Value("Size", TextParameter::Size)
        .Value("Style", TextParameter::Style);
    // The namespace is spelled out in full, since ns holds just the outer "Vorn".
    TypeRegistry::Register<CONSOLE::Cheat>("Vorn.CONSOLE", "Cheat", kGameAssembly)
        .Value("None", CONSOLE::Cheat::None)
        .Value("Debug", CONSOLE::Cheat::Debug)
        .Value("Resources", CONSOLE::Cheat::Resources)
        .Value("Expa", CONSOLE::Cheat::Expa)
        .Value("Suicide", CONSOLE::Cheat::Suicide)
        .Value("GameType", CONSOLE::Cheat::GameType)
        .Value("SetMap", CONSOLE::Cheat::SetMap)
        .Value("TimeScale", CONSOLE::Cheat::TimeScale)
        .Value("EnableUI", CONSOLE::Cheat::EnableUI)
        .Value("EnableAds", CONSOLE::Cheat::EnableAds)
        .Value("OpenLevels", CONSOLE::Cheat::OpenLevels);

    // Interfaces are entered ahead of the classes below that list them.
    TypeRegistry::Register<IStatic>(ns, "IStatic", kGameAssembly).AsInterface();
    TypeRegistry::Register<ISender>(ns, "ISender", kGameAssembly).AsInterface();
    TypeRegistry::Register<ISubscriber>(ns, "ISubscriber", kGameAssembly).AsInterface();
    TypeRegistry::Register<IAnalytics>(ns, "IAnalytics", kGameAssembly).AsInterface();
    TypeRegistry::Register<ICheatController>(ns, "ICheatController", kGameAssembly).AsInterface();
    // No constructor is given to the registry: the container is a single object, reached through
    // StaticContainer::Instance.
    TypeRegistry::Register<StaticContainer>(ns, "StaticContainer", kGameAssembly).Interface<ISender>();
    TypeRegistry::Register<BehaviourBase>(ns, "BehaviourBase", kGameAssembly).Base<Engine::Behaviour>();
    // The string is the registered field name and the member pointer says where the value lives.
    // The two are independent, so renaming the C++ member need not change the registered name.
    TypeRegistry::Register<StaticBehaviour>(ns, "StaticBehaviour", kGameAssembly)
        .Base<BehaviourBase>()
        .Interface<IStatic>()
        .Interface<ISender>()
        .Interface<ISubscriber>()
        .Constructor<>()
        .Field("dontDestroy", &StaticBehaviour::dontDestroy);
    TypeRegistry::Register<Instantiator>(ns, "Instantiator", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Interface<ISender>()
        .Constructor<>()
        .Field("path", &Instantiator::path)
        .Field("setParent", &Instantiator::setParent)
        .Field("check", &Instantiator::check)
        .Field("method", &Instantiator::method);
    // The enum is declared inside Instantiator, so it is registered as nested in that type and
    // takes no namespace or assembly of its own.
    TypeRegistry::RegisterNested<Instantiator::Method, Instantiator>("Method")
        .Value("Never", Instantiator::Method::Never)
        .Value("OnCreate", Instantiator::Method::OnCreate)
        .Value("OnStart", Instantiator::Method::OnStart);
}
