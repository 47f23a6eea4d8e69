/*
 * Checks the service container from registration to disposal, using small types from the Bakery
 * namespace. A descriptor names an implementation, a lifetime and the abstractions it is bound to;
 * AddService() stores it, and a later lookup chooses how to build the object, creates it and keeps
 * it as its lifetime demands. Singletons stay in the container's root, scoped services stay in
 * their scope, and transient ones are built anew. Adding or removing services must show in the
 * next lookup, and disposal releases what was built and closes the container to further use. Most
 * tests go through the fixture's Add() and Get(), and call the container directly when the
 * descriptor or the provider matters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/ioc/ServiceContainer.h"
#include "framework/ioc/ServiceDescriptor.h"
#include "framework/ioc/ServiceEntity.h"
#include "framework/ioc/ServiceProviderExtension.h"
#include "tests/framework/IocFixtures.h"

using namespace Bakery;
using namespace Modules::Tessel::Ioc;
using Engine::TypeRegistry;

namespace {

// Gives the type of the object behind the pointer, not of the pointer. The registry's answer is
// dereferenced without a check, so the object's type must be registered.
const Engine::TypeInfo& TypeOf(const std::shared_ptr<Engine::Object>& object) {
    return *TypeRegistry::Of(object.get());
}

// Descriptors and lookups identify a type by its registry entry, so T has to be registered before
// this is called.
template <class T>
const Engine::TypeInfo* Id() {
    return &TypeRegistry::Require<T>();
}

// Builds the common case of a service bound to one abstraction.
template <class T>
std::vector<ServiceBinding> BindingsTo(ServiceBindingOptions options = ServiceBindingOptions::None) {
    return {ServiceBinding{Id<T>(), options}};
}

// The test framework creates a new fixture object for each test, so no registration or singleton
// passes from one test to the next through the container.
class ServiceContainerTest : public ::testing::Test {
protected:
    // Type registrations are shared by the whole suite, so once before the first test is enough.
    static void SetUpTestSuite() { RegisterBakeryTypes(); }

    // Registers TImplementation under TAbstraction, built by its constructor.
    template <class TImplementation, class TAbstraction>
    void Add(ServiceLifetime lifetime = ServiceLifetime::Singleton,
             ServiceBindingOptions options = ServiceBindingOptions::None) {
        container->AddService(
            ServiceDescriptor<TImplementation>(lifetime, BindingsTo<TAbstraction>(options)));
    }

    // Returns null both when nothing is registered for T and when the service found is not a T.
    template <class T>
    std::shared_ptr<T> Get() {
        return ServiceProviderExtension::GetService<T>(*container);
    }

    // A test that needs other options replaces this container before it adds services.
    std::shared_ptr<ServiceContainer> container = std::make_shared<ServiceContainer>();
};

TEST_F(ServiceContainerTest, AFreshContainerAnswersForItselfUnderItsThreeInterfaces) {
    // These are the container's own entries. The tests below count from here, so 4 means one added
    // service.
    EXPECT_EQ(container->Count(), 3);
    const auto provider = container->GetService(*Id<IServiceProvider>());
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(container->GetService(*Id<IServiceContainer>()), provider);
    EXPECT_EQ(container->GetService(*Id<IServiceScopeFactory>()), provider);
    EXPECT_EQ(TypeOf(provider).FullName(), "Modules.Tessel.Ioc.ServiceProviderEngine");
    // What answers is an inner engine object, not the container that the caller holds, so the two
    // must not be compared by address.
    EXPECT_NE(provider.get(), static_cast<Engine::Object*>(container.get()));
}

TEST_F(ServiceContainerTest, TheLastRegisteredServiceWinsAndCollectionsListAllInRegistrationOrder) {
    Add<Circle, IShape>();
    Add<Square, IShape>();
    EXPECT_NE(std::dynamic_pointer_cast<Square>(Get<IShape>()), nullptr);

    // None of these collection types is registered. The container recognises them by their form
    // and fills an array with the services of the element type.
    for (const Engine::TypeInfo* collection :
         {Id<Engine::IEnumerable<IShape>>(), Id<Engine::IReadOnlyCollection<IShape>>(),
          Id<Engine::IReadOnlyList<IShape>>()}) {
        SCOPED_TRACE(collection->FullName());
        auto shapes = std::dynamic_pointer_cast<Engine::Array<IShape>>(container->GetService(*collection));
        ASSERT_NE(shapes, nullptr);
        ASSERT_EQ(shapes->Length(), 2);
        EXPECT_NE(std::dynamic_pointer_cast<Circle>((*shapes)[0]), nullptr);
        EXPECT_NE(std::dynamic_pointer_cast<Square>((*shapes)[1]), nullptr);
        // Singletons: every lookup hands out the same two objects.
        EXPECT_EQ((*shapes)[1], Get<IShape>());
    }
    EXPECT_EQ(ServiceProviderExtension::GetServices<IShape>(*container)->Length(), 2);
    // The untyped variant is also given the element type, not the collection type, and answers
    // with the same kind of array.
    EXPECT_EQ(std::dynamic_pointer_cast<Engine::Array<IShape>>(
                  ServiceProviderExtension::GetServices(*container, *Id<IShape>()))
                  ->Length(),
              2);
}

TEST_F(ServiceContainerTest, AServiceIsFoundOnlyUnderTheAbstractionsItIsBoundTo) {
    Add<Circle, IShape>();
    // Circle is the implementation, but it was bound to IShape alone. A service is not bound to
    // its own type unless a descriptor says so.
    EXPECT_EQ(Get<Circle>(), nullptr);
    // A collection without services gives null and not an empty array, so callers have to check
    // before they ask for its length.
    EXPECT_EQ(container->GetService(*Id<Engine::IReadOnlyList<IOven>>()), nullptr);
    EXPECT_EQ(ServiceProviderExtension::GetServices<IOven>(*container), nullptr);
    // A second lookup is served from the remembered empty answer.
    EXPECT_EQ(Get<IOven>(), nullptr);
}

TEST_F(ServiceContainerTest, AnAbstractionListedTwiceInOneDescriptorHoldsTheServiceOnce) {
    container->AddService(ServiceDescriptor<Circle>(
        ServiceLifetime::Singleton,
        {{Id<IShape>(), ServiceBindingOptions::None}, {Id<IShape>(), ServiceBindingOptions::None}}));
    // The repeated binding is folded into one. Otherwise the collection would hold the same circle
    // twice.
    EXPECT_EQ(ServiceProviderExtension::GetServices<IShape>(*container)->Length(), 1);
}

TEST_F(ServiceContainerTest, ASecondServiceOfTheSameImplementationTypeIsRefused) {
    Add<Circle, IShape>();
    const auto first = Get<IShape>();
    // The implementation type is what must be unique. Two different types may share IShape, but
    // Circle cannot be added twice, even with an equal descriptor.
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>([&] { Add<Circle, IShape>(); }),
              "Unable to add a new service of type 'Bakery.Circle'. The service container already contains a "
              "service with the same type.");
    // Three built-in entries and the first circle: the refused call added nothing and left the
    // existing singleton in place.
    EXPECT_EQ(container->Count(), 4);
    EXPECT_EQ(Get<IShape>(), first);
    EXPECT_EQ(ServiceProviderExtension::GetServices<IShape>(*container)->Length(), 1);
}

TEST_F(ServiceContainerTest, ExclusiveBindingsFailWithoutChangingTheTables) {
    struct Case {
        const char* name;
        ServiceBindingOptions first;
        ServiceBindingOptions second;
        const char* message;
    };
    // Exclusiveness works in both directions: an exclusive binding cannot join an abstraction that
    // is taken, and nothing can join one that is held exclusively.
    const Case cases[] = {
        {"exclusive onto a taken abstraction", ServiceBindingOptions::None, ServiceBindingOptions::Exclusive,
         "Unable to make an exclusive binding between a service of type 'Bakery.Square' and a service "
         "abstraction "
         "of type 'Bakery.IShape' because the abstraction is already reserved by other services."},
        {"onto an exclusive abstraction", ServiceBindingOptions::Exclusive, ServiceBindingOptions::None,
         "Unable to make a binding between a service of type 'Bakery.Square' and a service abstraction of "
         "type "
         "'Bakery.IShape' because the abstraction is already reserved by another service and marked as "
         "exclusive."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new container, because the previous one already holds a circle and
        // would refuse another.
        container = std::make_shared<ServiceContainer>();
        Add<Circle, IShape>(ServiceLifetime::Singleton, c.first);
        // The first binding of the refused descriptor would pass; it must not be stored either.
        const ServiceDescriptor<Square> square(
            ServiceLifetime::Singleton,
            {{Id<IMixer>(), ServiceBindingOptions::None}, {Id<IShape>(), c.second}});
        EXPECT_EQ(MessageOf<Engine::InvalidOperationException>([&] { container->AddService(square); }),
                  c.message);
        // The refused square must leave no trace: the count is still 3 + 1, IMixer has no service
        // and IShape still has just the circle.
        EXPECT_EQ(container->Count(), 4);
        EXPECT_EQ(container->GetService(*Id<IMixer>()), nullptr);
        EXPECT_EQ(ServiceProviderExtension::GetServices<IShape>(*container)->Length(), 1);
        EXPECT_NE(std::dynamic_pointer_cast<Circle>(Get<IShape>()), nullptr);
    }
}

TEST_F(ServiceContainerTest, RemoveServiceNeedsADescriptorEqualToTheRegistration) {
    const auto tray = std::make_shared<Tray>();
    // Kept in a variable because the factory is part of the comparison, and the matching
    // descriptor has to carry this same one.
    const ServiceFactory factory = [](IServiceProvider&) { return std::make_shared<Tray>(); };
    const ServiceDescriptor<> registered(ServiceLifetime::Singleton, Id<Tray>(), BindingsTo<ITray>(),
                                         factory);
    container->AddService(registered);

    // The first six each differ from the registration in one part: the lifetime, the factory, its
    // absence, the binding option, the bindings or the implementation type. The second shows that
    // a factory with the same body is still a different factory. The last describes a ready
    // instance instead.
    const ServiceDescriptor<> differing[] = {
        {ServiceLifetime::Transient, Id<Tray>(), BindingsTo<ITray>(), factory},
        {ServiceLifetime::Singleton, Id<Tray>(), BindingsTo<ITray>(),
         [](IServiceProvider&) { return std::make_shared<Tray>(); }},
        {ServiceLifetime::Singleton, Id<Tray>(), BindingsTo<ITray>()},
        {ServiceLifetime::Singleton, Id<Tray>(), BindingsTo<ITray>(ServiceBindingOptions::Exclusive),
         factory},
        {ServiceLifetime::Singleton, Id<Tray>(), {}, factory},
        {ServiceLifetime::Singleton, Id<SmallTray>(), BindingsTo<ITray>(), factory},
        {tray, BindingsTo<ITray>()},
    };
    for (const auto& descriptor : differing) {
        EXPECT_FALSE(container->RemoveService(descriptor));
    }
    EXPECT_EQ(container->Count(), 4);
    ASSERT_NE(Get<ITray>(), nullptr);

    // A copy is enough, since descriptors are compared by their contents and not by address.
    EXPECT_TRUE(container->RemoveService(ServiceDescriptor<>(registered)));
    EXPECT_EQ(container->Count(), 3);
    EXPECT_EQ(Get<ITray>(), nullptr);
    EXPECT_FALSE(container->RemoveService(registered));
}

TEST_F(ServiceContainerTest, RemovingOneOfTwoServicesLeavesTheOtherUnderTheAbstraction) {
    const ServiceDescriptor<Circle> circle(ServiceLifetime::Transient, BindingsTo<IShape>());
    container->AddService(circle);
    Add<Square, IShape>(ServiceLifetime::Transient);
    ASSERT_TRUE(container->RemoveService(circle));
    // The collection is looked up after the removal and must hold the remaining service, not the
    // earlier pair and not null.
    const auto shapes = ServiceProviderExtension::GetServices<IShape>(*container);
    ASSERT_EQ(shapes->Length(), 1);
    EXPECT_NE(std::dynamic_pointer_cast<Square>((*shapes)[0]), nullptr);
}

TEST_F(ServiceContainerTest, ASingletonOutlivesItsRegistration) {
    const ServiceDescriptor<Circle> circle(ServiceLifetime::Singleton, BindingsTo<IShape>());
    container->AddService(circle);
    const auto first = Get<IShape>();
    ASSERT_TRUE(container->RemoveService(circle));
    // Adding the equal descriptor again finds the object built before. Removing a registration
    // does not drop or dispose its singleton, so adding it again is no way to get a new instance.
    container->AddService(circle);
    EXPECT_EQ(Get<IShape>(), first);
}

// A singleton found once is then found without the container's locks; every change of the registrations
// must still show in the next lookup, through the plain and the typed path alike.
TEST_F(ServiceContainerTest, AFoundSingletonGivesWayWhenTheRegistrationsChange) {
    const ServiceDescriptor<Circle> circle(ServiceLifetime::Singleton, BindingsTo<IShape>());
    const ServiceDescriptor<Square> square(ServiceLifetime::Singleton, BindingsTo<IShape>());
    // Looks just at the table of singletons already found and never builds anything. Null
    // therefore means that no lookup has filled the entry since the last change.
    const auto typed = [this] { return container->Resolved().FindAs<IShape>(*Id<IShape>()); };
    container->AddService(circle);
    const auto first = Get<IShape>();
    ASSERT_NE(std::dynamic_pointer_cast<Circle>(first), nullptr);
    EXPECT_EQ(Get<IShape>(), first);
    EXPECT_EQ(typed(), first);

    container->AddService(square);
    // Adding a service emptied the entry. If the old circle were still here, lookups would go on
    // missing the newer square.
    EXPECT_EQ(typed(), nullptr);
    const auto second = Get<IShape>();
    EXPECT_NE(std::dynamic_pointer_cast<Square>(second), nullptr);
    EXPECT_EQ(typed(), second);

    ASSERT_TRUE(container->RemoveService(square));
    // With the square gone, the circle is again the last registration, and it comes back as the
    // same object as before.
    EXPECT_EQ(Get<IShape>(), first);
    ASSERT_TRUE(container->RemoveService(circle));
    EXPECT_EQ(Get<IShape>(), nullptr);
    EXPECT_EQ(typed(), nullptr);
}

// What keeps a singleton alive is its container's root scope, not the lookups that found it.
TEST_F(ServiceContainerTest, ADisposedContainerReleasesTheSingletonsItsLookupsFound) {
    Add<Tray, ITray>();
    // A weak pointer, so that the test itself does not keep the tray alive and can watch the
    // container let go of it.
    std::weak_ptr<Engine::Object> tray = container->GetService(*Id<ITray>());
    ASSERT_NE(Get<ITray>(), nullptr);
    container->Dispose();
    // Were the table of found singletons an owner as well, the tray would survive the disposal of
    // the root scope.
    EXPECT_TRUE(tray.expired());
    EXPECT_EQ(container->Resolved().FindAs<ITray>(*Id<ITray>()), nullptr);
}

TEST_F(ServiceContainerTest, ConstructorsAreChosenByWhatTheContainerCanSupply) {
    Add<Oven, IOven>();
    Add<Cake, Cake>(ServiceLifetime::Transient);
    auto cake = Get<Cake>();
    ASSERT_NE(cake, nullptr);
    // No mixer is registered yet, so the longer constructor cannot be supplied and the shorter one
    // is taken.
    EXPECT_FALSE(cake->usedLongConstructor);
    EXPECT_EQ(cake->oven, Get<IOven>());

    Add<Mixer, IMixer>();
    // The call site was chosen at the first lookup and is kept.
    EXPECT_FALSE(Get<Cake>()->usedLongConstructor);
    // Keeping the chosen constructor does not mean keeping the object: a transient cake is still
    // built for each lookup.
    EXPECT_NE(Get<Cake>(), cake);
}

TEST_F(ServiceContainerTest, InjectingDefaultsTakesTheLongestConstructorAndPassesNone) {
    auto options = std::make_shared<ServiceContainerOptions>();
    // A parameter without a service no longer rules out a constructor. The missing mixer is passed
    // as null and the longer constructor wins.
    options->SetAllowToInjectDefaults(true);
    container = std::make_shared<ServiceContainer>(options);
    Add<Oven, IOven>();
    Add<Cake, Cake>();
    const auto cake = Get<Cake>();
    ASSERT_NE(cake, nullptr);
    EXPECT_TRUE(cake->usedLongConstructor);
    EXPECT_NE(cake->oven, nullptr);
    EXPECT_EQ(cake->mixer, nullptr);
}

TEST_F(ServiceContainerTest, ConstructorChoiceFailuresAreReportedAndRetriedOnTheNextLookup) {
    Add<Cake, Cake>();
    // The cake needs at least an oven, and neither an oven nor default values are available.
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>([&] { Get<Cake>(); }),
              "No constructor for type 'Bakery.Cake' can be instantiated using services from the service "
              "container and default values.");
    // The failure is not remembered, so the registration that failed above works as soon as the
    // oven is there.
    Add<Oven, IOven>();
    EXPECT_NE(Get<Cake>(), nullptr);

    // A different failure from the cake's: here no suitable constructor can be located at all,
    // while the cake had constructors that could not be supplied.
    Add<Sealed, Sealed>();
    EXPECT_EQ(
        MessageOf<Engine::InvalidOperationException>([&] { Get<Sealed>(); }),
        "A suitable constructor for type 'Bakery.Sealed' could not be located. Ensure the type is concrete "
        "and services are registered for all parameters of a public constructor.");
}

TEST_F(ServiceContainerTest, ConstructorsThatAreNotSubsetsOfTheChosenOneAreAmbiguous) {
    Add<Oven, IOven>();
    Add<Mixer, IMixer>();
    // Both constructors can be supplied, but one takes just an oven and the other just a mixer.
    // Neither parameter list contains the other, so there is no best choice and the container
    // refuses to pick by order.
    Add<Pie, Pie>();
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>([&] { Get<Pie>(); }),
              "Unable to activate type 'Bakery.Pie'. The following constructors are ambiguous:\n"
              "Void .ctor(Bakery.IOven)\n"
              "Void .ctor(Bakery.IMixer)");
}

TEST_F(ServiceContainerTest, ServicesThatNeedEachOtherReportTheCircularPath) {
    Add<Egg, IEgg>();
    Add<Chicken, IChicken>();
    // The path names implementation types although the lookup was for IEgg. It starts with the
    // service asked for and ends where that service turns up again: egg, chicken, egg.
    const std::string expected =
        "A circular dependency was detected for the service of type 'Bakery.Egg'.\n"
        "Bakery.Egg ->\n"
        "Bakery.Chicken ->\n"
        "Bakery.Egg";
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>([&] { Get<IEgg>(); }), expected);
    // Nothing was kept, so the next lookup fails the same way.
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>([&] { Get<IEgg>(); }), expected);
}

TEST_F(ServiceContainerTest, ACollectionParameterReceivesEveryServiceOfItsElementType) {
    Add<Circle, IShape>();
    Add<Square, IShape>();
    // Display takes a collection of shapes in its constructor, which is filled by the same rule as
    // a direct collection lookup.
    Add<Display, Display>();
    const auto display = Get<Display>();
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->shapes->Count(), 2);
    EXPECT_NE(std::dynamic_pointer_cast<Circle>((*display->shapes)[0]), nullptr);
}

TEST_F(ServiceContainerTest, AnInstanceIsTheServiceWhateverTheLifetime) {
    const auto tray = std::make_shared<Tray>();
    container->AddService(ServiceDescriptor<Tray>(tray, BindingsTo<ITray>()));
    // Claims a transient lifetime for a descriptor that carries a ready object, to see which of
    // the two counts.
    struct TransientInstance : ServiceDescriptor<> {
        using ServiceDescriptor<>::ServiceDescriptor;
        ServiceLifetime Lifetime() const override { return ServiceLifetime::Transient; }
    };
    const auto circle = std::make_shared<Circle>();
    container->AddService(TransientInstance(circle, BindingsTo<IShape>()));
    EXPECT_EQ(Get<ITray>(), tray);
    EXPECT_EQ(Get<IShape>(), circle);
    // The same circle a second time: the instance wins over the transient lifetime.
    EXPECT_EQ(Get<IShape>(), circle);

    // A ready instance is never captured for disposal.
    container->Dispose();
    EXPECT_EQ(tray->disposed, 0);
}

TEST_F(ServiceContainerTest, MisdescribedServicesFailAtTheirFirstLookup) {
    // AddService() does not validate the description. The missing implementation type is accepted
    // here and reported when the service is first needed.
    container->AddService(ServiceDescriptor<>(ServiceLifetime::Singleton, nullptr, BindingsTo<IOven>()));
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>([&] { Get<IOven>(); }),
              "Invalid service descriptor.");

    container->AddService(ServiceDescriptor<Mixer>(static_cast<ServiceLifetime>(7), BindingsTo<IMixer>()));
    // Caught by hand because the name of the bad argument is checked, not the message. The added
    // failure keeps the test from passing when nothing is thrown.
    try {
        Get<IMixer>();
        ADD_FAILURE() << "nothing was thrown";
    } catch (const Engine::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.paramName, "descriptorLifetime");
    }
}

TEST_F(ServiceContainerTest, ScopedServicesAreKeptPerScopeAndSingletonsInTheRoot) {
    Add<Circle, IShape>(ServiceLifetime::Scoped);
    Add<Oven, IOven>(ServiceLifetime::Singleton);
    const auto first = container->CreateScope();
    const auto second = container->CreateScope();
    // Within one scope the object is reused, while the other scope builds its own. The singleton
    // oven below is the same for both, because it is kept in the root.
    const auto shape = ServiceProviderExtension::GetService<IShape>(*first);
    EXPECT_EQ(ServiceProviderExtension::GetService<IShape>(*first), shape);
    EXPECT_NE(ServiceProviderExtension::GetService<IShape>(*second), shape);
    EXPECT_EQ(ServiceProviderExtension::GetService<IOven>(*first),
              ServiceProviderExtension::GetService<IOven>(*second));
    // A scope refers to the inner engine object, the one that lookups for IServiceContainer
    // return, and not to the outer container.
    EXPECT_EQ(&first->ServiceContainer(), container->GetService(*Id<IServiceContainer>()).get());
}

TEST_F(ServiceContainerTest, DisposingAScopeDisposesWhatItBuiltLastFirstAndOnlyOnce) {
    // Shared with the trays, which write their names into it when they are disposed, so the order
    // can be read afterwards.
    auto journal = std::make_shared<std::vector<std::string>>();
    container->AddService(ServiceDescriptor<Tray>(
        ServiceLifetime::Scoped, BindingsTo<ITray>(),
        [journal](IServiceProvider&) { return std::make_shared<Tray>("tray", journal); }));
    container->AddService(ServiceDescriptor<SmallTray>(
        ServiceLifetime::Scoped, BindingsTo<SmallTray>(),
        [journal](IServiceProvider&) { return std::make_shared<SmallTray>("small", journal); }));
    // Transient disposables are not tracked by default.
    container->AddService(ServiceDescriptor<BigTray>(ServiceLifetime::Transient, BindingsTo<BigTray>()));

    const auto scope = container->CreateScope();
    // The order of these lookups matters: the tray is built before the small tray, so disposal has
    // to run the other way round and give "small", "tray".
    ASSERT_NE(ServiceProviderExtension::GetService<ITray>(*scope), nullptr);
    ASSERT_NE(ServiceProviderExtension::GetService<SmallTray>(*scope), nullptr);
    const auto big = ServiceProviderExtension::GetService<BigTray>(*scope);
    ASSERT_NE(big, nullptr);
    scope->Dispose();
    // The second call must do nothing, otherwise the journal would hold four entries.
    scope->Dispose();
    EXPECT_EQ(*journal, (std::vector<std::string>{"small", "tray"}));
    // The big tray is transient and not tracked, so its disposal is left to whoever asked for it.
    EXPECT_EQ(big->disposed, 0);

    try {
        // A disposed scope refuses lookups even for a service it had already built.
        scope->GetService(*Id<ITray>());
        ADD_FAILURE() << "nothing was thrown";
    } catch (const Engine::ObjectDisposedException& error) {
        EXPECT_EQ(error.objectName, "IServiceProvider");
    }
}

TEST_F(ServiceContainerTest, CapturedTransientsAreDisposedWithTheirScope) {
    auto options = std::make_shared<ServiceContainerOptions>();
    // With this option the scope also keeps the transient disposables it hands out, so they live
    // until the scope ends even if the caller drops them earlier.
    options->SetCaptureDisposableTransientServices(true);
    container = std::make_shared<ServiceContainer>(options);
    Add<Tray, ITray>(ServiceLifetime::Transient);
    const auto scope = container->CreateScope();
    // Two lookups give two trays, and the scope has to dispose both, not just the last one.
    const auto a = std::dynamic_pointer_cast<Tray>(scope->GetService(*Id<ITray>()));
    const auto b = std::dynamic_pointer_cast<Tray>(scope->GetService(*Id<ITray>()));
    ASSERT_NE(a, b);
    scope->Dispose();
    EXPECT_EQ(a->disposed, 1);
    EXPECT_EQ(b->disposed, 1);
}

TEST_F(ServiceContainerTest, FactoriesReceiveTheProviderOfTheAskingScope) {
    IServiceProvider* seen = nullptr;
    container->AddService(ServiceDescriptor<Circle>(ServiceLifetime::Transient, BindingsTo<IShape>(),
                                                    [&seen](IServiceProvider& provider) {
                                                        seen = &provider;
                                                        return std::make_shared<Circle>();
                                                    }));
    const auto scope = container->CreateScope();
    scope->GetService(*Id<IShape>());
    // The factory is given the scope that was asked and not the root, so scoped services that it
    // fetches belong to that scope.
    EXPECT_EQ(seen, scope.get());
}

TEST_F(ServiceContainerTest, ADisposedContainerRefusesEveryOperation) {
    Add<Tray, ITray>();
    // Holding the tray here keeps it alive past the disposal, so its counter can still be read.
    const auto tray = std::dynamic_pointer_cast<Tray>(container->GetService(*Id<ITray>()));
    container->Dispose();
    EXPECT_EQ(tray->disposed, 1);

    // Returns the name carried by the exception. Any other exception type passes through and fails
    // the test.
    const auto objectName = [](auto&& call) {
        try {
            call();
        } catch (const Engine::ObjectDisposedException& error) {
            return error.objectName;
        }
        return std::string("nothing thrown");
    };
    // Calls that change the container or open a scope name the container, while a lookup names the
    // provider.
    EXPECT_EQ(objectName([&] { Add<Circle, IShape>(); }), "IServiceContainer");
    // The descriptor matches nothing and would give false on a live container, so the disposal
    // check has to come before the search.
    EXPECT_EQ(objectName(
                  [&] { container->RemoveService(ServiceDescriptor<Tray>(ServiceLifetime::Singleton, {})); }),
              "IServiceContainer");
    EXPECT_EQ(objectName([&] { container->CreateScope(); }), "IServiceContainer");
    EXPECT_EQ(objectName([&] { container->GetService(*Id<ITray>()); }), "IServiceProvider");
}

TEST_F(ServiceContainerTest, OnlyTheMultiThreadedModeIsSupported) {
    auto options = std::make_shared<ServiceContainerOptions>();
    // The cast makes a mode value other than the default one. It is refused in the container's
    // constructor, so no half-usable container comes into being.
    options->SetMode(static_cast<ServiceContainerMode>(1));
    EXPECT_EQ(MessageOf<Engine::NotSupportedException>([&] { ServiceContainer rejected(options); }), "Mode");
}

TEST_F(ServiceContainerTest, TypedLookupsOfAServiceOfAnotherTypeFindNone) {
    // A circle is no oven, but the mismatch is not checked when it is added. The untyped lookup
    // hands it out as it is, while the typed one cannot convert it and gives null.
    container->AddService(ServiceDescriptor<Circle>(ServiceLifetime::Singleton, BindingsTo<IOven>()));
    EXPECT_EQ(Get<IOven>(), nullptr);
    EXPECT_NE(container->GetService(*Id<IOven>()), nullptr);
    // The required variant reports the wrong type in the same words as a missing service, so this
    // message does not prove that nothing is registered.
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>(
                  [&] { ServiceProviderExtension::GetRequiredService<IOven>(*container); }),
              "There is no service of type 'Bakery.IOven'.");
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>(
                  [&] { ServiceProviderExtension::GetRequiredService(*container, *Id<IMixer>()); }),
              "There is no service of type 'Bakery.IMixer'.");
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>(
                  [&] { ServiceProviderExtension::GetRequiredServices<IMixer>(*container); }),
              "There is no service of type 'Bakery.IMixer'.");
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>(
                  [&] { ServiceProviderExtension::GetRequiredServices(*container, *Id<IMixer>()); }),
              "There is no service of type 'Bakery.IMixer'.");
}

TEST_F(ServiceContainerTest, ManyThreadsResolvingOneSingletonGetOneInstance) {
    Add<Oven, IOven>();
    Add<Cake, Cake>(ServiceLifetime::Transient);
    // The counter is static and may include ovens from earlier tests, so the difference is what
    // counts.
    const int before = Oven::built.load();
    constexpr int kThreads = 8;
    constexpr int kLookups = 200;
    // Sized in advance so that the threads need no lock: thread t writes just the 200 slots from t
    // * 200 on, for example 400 to 599 for thread 2.
    std::vector<std::shared_ptr<IOven>> seen(kThreads * kLookups);
    // Holds the threads back until all are started, so that their first lookups, the ones that
    // could build the oven twice, fall together.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int i = 0; i < kLookups; ++i) {
                // Half the lookups ask for the oven directly and half get it through a new cake,
                // so both ways to the singleton compete.
                seen[t * kLookups + i] = i % 2 == 0 ? Get<IOven>() : Get<Cake>()->oven;
            }
        });
    }
    go = true;
    // The results may be read once all threads have ended.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(Oven::built.load() - before, 1);
    for (const auto& oven : seen) {
        ASSERT_EQ(oven, seen.front());
    }
}

TEST(ServiceEntity, ValidateNamesWhatIsWrongWithADescription) {
    // This test does not use the fixture, so it has to register the types itself.
    RegisterBakeryTypes();
    const auto tray = std::make_shared<Tray>();
    const ServiceFactory factory = [](IServiceProvider&) { return std::make_shared<Tray>(); };
    struct Case {
        const char* name;
        ServiceDescriptor<> descriptor;
        const char* message;
    };
    // Each description has a single fault, so that the order in which Validate() makes its checks
    // does not decide the message.
    const Case cases[] = {
        {"no implementation type",
         {ServiceLifetime::Singleton, nullptr, BindingsTo<ITray>()},
         "Value cannot be null."},
        {"no bindings", {ServiceLifetime::Singleton, Id<Tray>(), {}}, "Bindings is null or empty."},
        {"abstract type",
         {ServiceLifetime::Singleton, Id<ITray>(), BindingsTo<ITray>()},
         "Cannot instantiate implementation type 'Bakery.ITray'."},
        {"type outside its abstraction",
         {ServiceLifetime::Singleton, Id<Circle>(), BindingsTo<ITray>()},
         "A service of type 'Bakery.Circle' cannot be resolved by type 'Bakery.ITray'. Ensure the service of "
         "type "
         "'Bakery.Circle' inherits all required abstractions."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The faults raise different exception types, so the common base is caught and the message
        // tells them apart.
        EXPECT_EQ(MessageOf<Engine::Exception>([&] { ServiceEntity(c.descriptor).Validate(); }), c.message);
    }

    // Overrides what the descriptor reports, to put together contradictions such as an instance
    // with a factory, or an instance with a scoped lifetime.
    struct Shaped : ServiceDescriptor<> {
        Shaped(ServiceLifetime lifetime, std::shared_ptr<Engine::Object> instance, ServiceFactory factory,
               const Engine::TypeInfo* type)
            : ServiceDescriptor<>(std::move(instance), BindingsTo<ITray>()),
              lifetime(lifetime),
              factory(std::move(factory)),
              type(type) {}
        ServiceLifetime Lifetime() const override { return lifetime; }
        ServiceFactory ImplementationFactory() const override { return factory; }
        const Engine::TypeInfo* ImplementationType() const override { return type; }
        ServiceLifetime lifetime;
        ServiceFactory factory;
        const Engine::TypeInfo* type;
    };
    // The object is a plain Tray, while the description promises the narrower SmallTray.
    EXPECT_EQ(MessageOf<Engine::InvalidCastException>([&] {
                  ServiceEntity(Shaped(ServiceLifetime::Singleton, tray, {}, Id<SmallTray>())).Validate();
              }),
              "A service type 'Bakery.SmallTray' is not assignable from service implementation type "
              "'Bakery.Tray'.");
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>([&] {
                  ServiceEntity(Shaped(ServiceLifetime::Singleton, tray, factory, Id<Tray>())).Validate();
              }),
              "Ambiguous between ImplementationInstance and ImplementationFactory.");
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>(
                  [&] { ServiceEntity(Shaped(ServiceLifetime::Scoped, tray, {}, Id<Tray>())).Validate(); }),
              "A service implementation defined by ImplementationInstance can only be a singleton.");
    // The same shape without a contradiction passes, so the failures above come from the altered
    // parts and not from the helper type.
    EXPECT_NO_THROW(ServiceEntity(Shaped(ServiceLifetime::Singleton, tray, {}, Id<Tray>())).Validate());

    const ServiceEntity entity(ServiceDescriptor<Tray>(ServiceLifetime::Singleton, BindingsTo<ITray>()));
    EXPECT_TRUE(entity.ContainsServiceAbstraction(*Id<ITray>()));
    EXPECT_EQ(entity.GetServiceAbstraction(*Id<ITray>()).Options, ServiceBindingOptions::None);
    // An unbound abstraction gives an empty result here, whereas the plain getter below throws.
    EXPECT_FALSE(entity.TryGetServiceAbstraction(*Id<IShape>()).has_value());
    EXPECT_THROW(entity.GetServiceAbstraction(*Id<IShape>()), Engine::InvalidCastException);
}

}  // namespace
