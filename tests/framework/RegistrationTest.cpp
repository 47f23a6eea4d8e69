/*
 * Checks how services are described, registered in a container and looked up again. A fluent
 * descriptor collects an implementation type, instance or factory and its bindings, and the
 * closing AsSingleton, AsScoped or AsTransient call registers it, so everything else must be set
 * before that call. The first fixture covers plain services and the one-call helpers. The second
 * covers services built from engine resources, where the options decide whether a lookup gives a
 * copy, the loaded resource or a given instance. Each test has its own container, but the type
 * registry and the resource root are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/ioc/EngineFluentDescriptor.h"
#include "framework/ioc/ServiceContainer.h"
#include "framework/ioc/ServiceDescriptorExtensions.h"
#include "framework/ioc/ServiceFluentDescriptorExtensions.h"
#include "framework/ioc/ServiceProviderExtension.h"
#include "tests/framework/IocFixtures.h"

using namespace Bakery;
using namespace Modules::Tessel::Ioc;
using Engine::TypeRegistry;

namespace {

class ServiceRegistrationTest : public ::testing::Test {
protected:
    // Runs once per test suite. The derived engine fixture inherits it, so the types are
    // registered again when that suite starts in the same process.
    static void SetUpTestSuite() { RegisterBakeryTypes(); }

    // Looks up in the root container. Tests that need a scope call GetService on the scope
    // instead, and an unregistered type gives null.
    template <class T>
    std::shared_ptr<T> Get() {
        return ServiceProviderExtension::GetService<T>(container);
    }

    ServiceContainer container;
};

TEST_F(ServiceRegistrationTest, AnInstanceDescriptorTakesTheInstancesRunTimeType) {
    // The variable is typed as the base object on purpose: the descriptor can learn about
    // SmallTray only from the object itself.
    const std::shared_ptr<Engine::Object> tray = std::make_shared<SmallTray>();
    auto descriptor = ServiceFluentDescriptorExtensions::CreateService(container, tray);
    descriptor.BindTo<ITray>().AsSingleton();
    EXPECT_EQ(descriptor.ImplementationType(), &TypeRegistry::Require<SmallTray>());
    EXPECT_EQ(Get<ITray>(), tray);
}

TEST_F(ServiceRegistrationTest, ATypedDescriptorIsBuiltByItsConstructorOnEveryTransientLookup) {
    ServiceFluentDescriptorExtensions::CreateService<Oven>(container).BindTo<IOven>().AsSingleton();
    // Cake is bound to itself, so it can be looked up by its concrete type. Its constructor takes
    // the oven, which the container fills in with the IOven singleton registered above.
    ServiceFluentDescriptorExtensions::CreateService<Cake>(container).BindTo<Cake>().AsTransient();
    const auto first = Get<Cake>();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(Get<Cake>(), first);
    EXPECT_EQ(first->oven, Get<IOven>());
}

TEST_F(ServiceRegistrationTest, AFluentDescriptorNamesItsTypeAndFactoryAtRunTime) {
    ServiceFluentDescriptorExtensions::CreateService(container, TypeRegistry::Require<Circle>())
        .BindTo(TypeRegistry::Require<IShape>())
        .AsScoped();
    // The factory captures this counter by reference, so the counter must live as long as lookups
    // are made.
    int calls = 0;
    ServiceFluentDescriptorExtensions::CreateService(container)
        .SetImplementationType<Tray>()
        .SetImplementationFactory([&calls](IServiceProvider&) {
            ++calls;
            return std::make_shared<Tray>();
        })
        .BindTo<ITray>()
        .AsTransient();
    const auto scope = container.CreateScope();
    // Scoped means one instance per scope, so two lookups in the same scope must give the same
    // shape.
    EXPECT_EQ(ServiceProviderExtension::GetService<IShape>(*scope),
              ServiceProviderExtension::GetService<IShape>(*scope));
    // Each transient lookup runs the factory again, so two lookups bring the counter to 2.
    Get<ITray>();
    Get<ITray>();
    EXPECT_EQ(calls, 2);
}

TEST_F(ServiceRegistrationTest, BindingsAreCopiedOnEveryReadAndKeptInCallOrder) {
    auto descriptor = ServiceFluentDescriptorExtensions::CreateService<Tray>(container);
    // ITray is bound twice and both entries stay, which makes three bindings: ITray, IDisposable,
    // ITray. Duplicates are not merged.
    descriptor.BindTo<ITray>().BindTo<Engine::IDisposable>(ServiceBindingOptions::Exclusive).BindTo<ITray>();
    auto first = descriptor.Bindings();
    const auto second = descriptor.Bindings();
    EXPECT_EQ(first, second);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1], (ServiceBinding{&TypeRegistry::Require<Engine::IDisposable>(),
                                        ServiceBindingOptions::Exclusive}));
    // Emptying the returned list changes only the caller's copy, so the descriptor still reports
    // three bindings.
    first.clear();
    EXPECT_EQ(descriptor.Bindings().size(), 3u);
}

TEST_F(ServiceRegistrationTest, AnAppliedDescriptorCanBeAppliedOnceAndRemovesItsRegistration) {
    const auto tray = std::make_shared<Tray>();
    auto descriptor = ServiceFluentDescriptorExtensions::CreateService<Tray>(container, tray);
    // AsSingleton already applies the descriptor, which is why the explicit Apply() below fails as
    // a second registration of Tray.
    descriptor.BindTo<ITray>().AsSingleton();
    EXPECT_EQ(
        MessageOf<Engine::InvalidOperationException>([&] { descriptor.Apply(); }),
        "Unable to add a new service of type 'Bakery.Tray'. The service container already contains a service "
        "with the same type.");

    // The container copied the description: later changes do not reach the registration.
    descriptor.SetImplementationInstance(std::make_shared<Tray>());
    EXPECT_EQ(Get<ITray>(), tray);
    // Removal compares the descriptor with the registered one, including its instance. With
    // another tray set it matches nothing, and once the first tray is put back it matches again.
    EXPECT_FALSE(container.RemoveService(descriptor));
    descriptor.SetImplementationInstance(tray);
    EXPECT_TRUE(container.RemoveService(descriptor));
    EXPECT_EQ(Get<ITray>(), nullptr);
}

TEST_F(ServiceRegistrationTest, OneCallHelpersRegisterUnderTheirAbstractionWithTheirLifetime) {
    ServiceDescriptorExtensions::AddSingletonService<Oven, IOven>(container);
    ServiceDescriptorExtensions::AddTransientService<Cake, Cake>(container);
    ServiceDescriptorExtensions::AddScopedService<Mixer, IMixer>(container);
    const auto tray = std::make_shared<Tray>();
    ServiceDescriptorExtensions::AddSingletonService<Tray, ITray>(container, tray);
    ServiceDescriptorExtensions::AddTransientService<Circle, IShape>(
        container, [](IServiceProvider&) { return std::make_shared<Circle>(); });
    ServiceDescriptorExtensions::AddScopedService<Square, Square>(
        container, [](IServiceProvider&) { return std::make_shared<Square>(); },
        ServiceBindingOptions::Exclusive);

    // The count is higher than the six helper calls above, so it does not count those calls alone.
    EXPECT_EQ(container.Count(), 9);
    EXPECT_EQ(Get<IOven>(), Get<IOven>());
    EXPECT_NE(Get<Cake>(), Get<Cake>());
    EXPECT_EQ(Get<ITray>(), tray);
    EXPECT_NE(Get<IShape>(), Get<IShape>());
    const auto scope = container.CreateScope();
    EXPECT_EQ(ServiceProviderExtension::GetService<IMixer>(*scope),
              ServiceProviderExtension::GetService<IMixer>(*scope));
    // The root container keeps its own scoped mixer, separate from the one held by the scope.
    EXPECT_NE(ServiceProviderExtension::GetService<IMixer>(*scope), Get<IMixer>());
    // Circle cannot be registered under Square. The extra parentheses keep the comma between the
    // template arguments from splitting the macro's arguments.
    EXPECT_THROW((ServiceDescriptorExtensions::AddSingletonService<Circle, Square>(container)),
                 Engine::InvalidOperationException);
}

class EngineServiceTest : public ServiceRegistrationTest {
protected:
    void SetUp() override { Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_TEST_DATA) / "ioc"); }
    // The root is global, so it is cleared here to keep later tests from reading this fixture's
    // resources.
    void TearDown() override { Engine::Resources::SetRoot({}); }

    // Returns a descriptor that is not registered yet. The caller adds its options and then picks
    // a lifetime, and that last call does the registration. The container copies the description,
    // so the temporary descriptor may go away afterwards.
    EngineFluentDescriptor<OvenSettings> Convection() {
        auto descriptor = EngineFluentDescriptorExtensions::CreateEngineService<OvenSettings>(container);
        descriptor.SetPathToResource("Ovens/Convection").BindTo<OvenSettings>();
        return descriptor;
    }
};

TEST_F(EngineServiceTest, AKeptResourceIsLoadedOnceAndCopiedForEveryBuild) {
    Convection().SetKeepReferenceToResource(true).AsTransient();
    const auto first = Get<OvenSettings>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->temperature, 220);
    // The "(Clone)" ending shows that the lookup returned a copy and not the loaded resource.
    EXPECT_EQ(first->name(), "Convection(Clone)");

    // With the resources gone, the kept original still serves.
    Engine::Resources::SetRoot({});
    const auto second = Get<OvenSettings>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->temperature, 220);
}

TEST_F(EngineServiceTest, AResourceThatIsNotKeptIsLoadedForEveryBuild) {
    // With instantiation switched off the service is the loaded resource itself, so it equals what
    // a direct load of the same path returns.
    Convection().SetInstantiateOnDemand(false).AsTransient();
    EXPECT_EQ(Get<OvenSettings>(), Engine::Resources::Load<OvenSettings>("Ovens/Convection"));

    Engine::LogCapture log;
    Engine::Resources::SetRoot({});
    // Nothing was kept from the first lookup, so this one has to load again and gives null now
    // that the root is cleared.
    EXPECT_EQ(Get<OvenSettings>(), nullptr);
}

TEST_F(EngineServiceTest, AReferenceAtHandIsCopiedWithoutALoad) {
    auto original = Engine::ScriptableObject::CreateInstance<OvenSettings>();
    original->temperature = 150;
    auto descriptor = EngineFluentDescriptorExtensions::CreateEngineService<OvenSettings>(container);
    // No path is set here, because the original is given directly. The copy is made once, since a
    // singleton returns the same object on later lookups.
    descriptor.SetReferenceToResource(original).BindTo<OvenSettings>().AsSingleton();
    const auto copy = Get<OvenSettings>();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->temperature, 150);
    EXPECT_EQ(Get<OvenSettings>(), copy);
}

TEST_F(EngineServiceTest, UsingTheInstanceMakesItTheServiceItself) {
    auto settings = Engine::ScriptableObject::CreateInstance<OvenSettings>();
    auto descriptor = EngineFluentDescriptorExtensions::CreateEngineService<OvenSettings>(container);
    // SetUseInstance turns copying off, so even a transient lookup returns the given object each
    // time, and the descriptor has no factory.
    descriptor.SetImplementationInstance(settings).SetUseInstance().BindTo<OvenSettings>().AsTransient();
    EXPECT_FALSE(descriptor.ImplementationFactory());
    EXPECT_EQ(Get<OvenSettings>(), settings);
    EXPECT_EQ(Get<OvenSettings>(), settings);
}

}  // namespace
