/*
 * Checks how the process-wide Services registry binds implementations to contracts, which lifetime
 * they get and what a lookup then returns. CreateService and CreateEngineService give back a
 * descriptor that enters the container once a lifetime such as AsSingleton or AsTransient is
 * chosen, while the CreateServiceSingleton and CreateServiceScoped helpers register at once.
 * Registrations outlast a test, so the Hall types are split up between the tests and container
 * sizes are compared with a count taken beforehand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/core/Exceptions.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "framework/FrameworkRegistration.h"
#include "framework/ioc/ServiceDescriptor.h"
#include "framework/services/PlatformInfo.h"
#include "framework/services/Services.h"
#include "tests/framework/FakeAdvertisingManager.h"
#include "tests/framework/IocFixtures.h"

using Bakery::MessageOf;
using Modules::General::Services;
using namespace Modules::General::Abstraction;
using namespace Modules::Tessel::Ioc;
using Engine::TypeRegistry;

// Services is one process-wide registry, so every test here works with types of its own.
namespace Hall {

using TestFakes::FakeAdvertisingManager;

class ILamp : public virtual Engine::Object {};
class Lamp : public virtual ILamp {};
// Implements no contract, which makes it the wrong instance to offer for ILamp.
class Candle : public virtual Engine::Object {};

class IBell : public virtual Engine::Object {};
class Bell : public virtual IBell {};

// Has no implementation and must stay unregistered as a service, since a test expects its lookup
// to fail.
class IUnbound : public virtual Engine::Object {};

class IClock : public virtual Engine::Object {};
// Counts its constructions. The counter is atomic because whichever thread asks first may cause
// the build.
class Clock : public virtual IClock {
public:
    Clock() { ++built; }
    static inline std::atomic<int> built{0};
};

class IDraft : public virtual Engine::Object {};
class Draft : public virtual IDraft {};

class IRoom : public virtual Engine::Object {};
class Room : public virtual IRoom {};

class IGuest : public virtual Engine::Object {};
class Guest : public virtual IGuest {};

// A plain base class used as a contract, to show that a binding does not need an interface.
class Banner : public Engine::ScriptableObject {};
class GoldBanner : public Banner {};

// Runs before every ServicesTest, so the same types are registered again and again in one process.
// The names given here appear in the expected error texts, such as 'Hall.Bell'.
void RegisterHallTypes() {
    RegisterFrameworkTypes();
    Engine::RegisterTypes();
    TypeRegistry::Register<Banner>("Hall", "Banner").Base<Engine::ScriptableObject>().Constructor<>();
    TypeRegistry::Register<GoldBanner>("Hall", "GoldBanner").Base<Banner>().Constructor<>();
    TypeRegistry::Register<FakeAdvertisingManager>("Hall", "FakeAdvertisingManager")
        .Interface<IAdvertisingManager>()
        .Constructor<>();
    TypeRegistry::Register<ILamp>("Hall", "ILamp").AsInterface();
    TypeRegistry::Register<Lamp>("Hall", "Lamp").Interface<ILamp>().Constructor<>();
    TypeRegistry::Register<Candle>("Hall", "Candle").Constructor<>();
    TypeRegistry::Register<IBell>("Hall", "IBell").AsInterface();
    TypeRegistry::Register<Bell>("Hall", "Bell").Interface<IBell>().Constructor<>();
    TypeRegistry::Register<IUnbound>("Hall", "IUnbound").AsInterface();
    TypeRegistry::Register<IClock>("Hall", "IClock").AsInterface();
    TypeRegistry::Register<Clock>("Hall", "Clock").Interface<IClock>().Constructor<>();
    TypeRegistry::Register<IDraft>("Hall", "IDraft").AsInterface();
    TypeRegistry::Register<Draft>("Hall", "Draft").Interface<IDraft>().Constructor<>();
    TypeRegistry::Register<IRoom>("Hall", "IRoom").AsInterface();
    TypeRegistry::Register<Room>("Hall", "Room").Interface<IRoom>().Constructor<>();
    TypeRegistry::Register<IGuest>("Hall", "IGuest").AsInterface();
    TypeRegistry::Register<Guest>("Hall", "Guest").Interface<IGuest>().Constructor<>();
}

}  // namespace Hall

namespace {

using namespace Hall;

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterHallTypes(); }
};

TEST_F(ServicesTest, ACachedAccessorKeepsTheFirstServiceButNeverANoneAnswer) {
    // Holds as long as nothing earlier in the process has registered an advertising manager. This
    // empty answer must not be cached, or the lookup after the registration would still find none.
    EXPECT_EQ(Services::AdvertisingManager(), nullptr);
    const auto manager = std::make_shared<FakeAdvertisingManager>();
    auto descriptor = Services::CreateService<IAdvertisingManager, FakeAdvertisingManager>(manager);
    descriptor.AsSingleton();
    EXPECT_EQ(Services::AdvertisingManager(), manager);

    // Cached: the registration is gone, the accessor still answers without asking again.
    ASSERT_TRUE(Services::Container().RemoveService(descriptor));
    // The direct lookup asks the container and sees the removal; the accessor below answers from
    // its cache.
    EXPECT_EQ(Services::GetService<IAdvertisingManager>(), nullptr);
    EXPECT_EQ(Services::AdvertisingManager(), manager);
    EXPECT_EQ(Services::SoundManager(), nullptr);
}

// A Candle offered as a Lamp is dropped without an exception: one form returns nothing, the other
// gives an empty optional.
TEST_F(ServicesTest, TheQuietFormsIgnoreAnInstanceOfAnotherType) {
    const int before = Services::Container().Count();
    Services::CreateServiceSingleton<ILamp, Lamp>(std::make_shared<Candle>());
    EXPECT_FALSE(
        (Services::CreateService<ILamp, Lamp>(std::shared_ptr<Engine::Object>(std::make_shared<Candle>()))
             .has_value()));
    EXPECT_EQ(Services::Container().Count(), before);
    EXPECT_EQ(Services::GetService<ILamp>(), nullptr);

    // Passed as a plain Object pointer, so acceptance depends on the type of the instance at run
    // time and not on its declared type.
    const std::shared_ptr<Engine::Object> lamp = std::make_shared<Lamp>();
    Services::CreateServiceSingleton<ILamp, Lamp>(lamp);
    EXPECT_EQ(Services::GetService<ILamp>(), lamp);
}

TEST_F(ServicesTest, ASecondInstanceOfTheSameClassIsRefused) {
    const auto bell = std::make_shared<Bell>();
    Services::CreateServiceSingleton<IBell, Bell>(bell);
    EXPECT_EQ(
        MessageOf<Engine::InvalidOperationException>(
            [] { Services::CreateServiceSingleton<IBell, Bell>(std::make_shared<Bell>()); }),
        "Unable to add a new service of type 'Hall.Bell'. The service container already contains a service "
        "with the same type.");
    // The refused registration leaves the first instance in place.
    EXPECT_EQ(Services::GetService<IBell>(), bell);
}

// The two lookups differ in how they say "none": GetService returns null, GetRequiredService
// throws.
TEST_F(ServicesTest, LookupsOfAnUnboundContractFindNoneAndTheRequiredOneFails) {
    EXPECT_EQ(Services::GetService<IUnbound>(), nullptr);
    EXPECT_EQ(MessageOf<Engine::InvalidOperationException>([] { Services::GetRequiredService<IUnbound>(); }),
              "There is no service of type 'Hall.IUnbound'.");
}

TEST_F(ServicesTest, CreateServiceBindsTheInterfaceWithoutRegistering) {
    const int before = Services::Container().Count();
    auto descriptor = Services::CreateService<IDraft, Draft>();
    EXPECT_EQ(descriptor.Bindings(),
              (std::vector<ServiceBinding>{{&TypeRegistry::Require<IDraft>(), ServiceBindingOptions::None}}));
    EXPECT_EQ(Services::Container().Count(), before);
    // Choosing the lifetime is the step that registers the service; until here the count was
    // unchanged.
    descriptor.AsTransient();
    EXPECT_EQ(descriptor.ImplementationType(), &TypeRegistry::Require<Draft>());
    // Both results live until the comparison is done, so the second object cannot reuse the
    // address of the first.
    EXPECT_NE(Services::GetService<IDraft>(), Services::GetService<IDraft>());
}

TEST_F(ServicesTest, SingletonAndScopedHelpersLetTheContainerBuildTheService) {
    Services::CreateServiceSingleton<IRoom, Room>();
    const auto room = Services::GetRequiredService<IRoom>();
    EXPECT_EQ(Services::GetService<IRoom>(), room);

    Services::CreateServiceScoped<IGuest, Guest>();
    // The cast to a reference throws if the container offers no scopes, so the test fails here
    // rather than on a null pointer.
    auto& scopes = dynamic_cast<IServiceScopeFactory&>(Services::Container());
    const auto first = scopes.CreateScope();
    const auto second = scopes.CreateScope();
    // A scoped service is shared within its scope and built anew for another one, as the checks
    // below show.
    const auto guest = ServiceProviderExtension::GetService<IGuest>(*first);
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(ServiceProviderExtension::GetService<IGuest>(*first), guest);
    EXPECT_NE(ServiceProviderExtension::GetService<IGuest>(*second), guest);
}

TEST_F(ServicesTest, AnEngineObjectAtHandBecomesTheServiceItself) {
    const auto banner = Engine::ScriptableObject::CreateInstance<GoldBanner>();
    auto descriptor = Services::CreateEngineService<Banner, GoldBanner>(banner);
    EXPECT_EQ(descriptor.Bindings(),
              (std::vector<ServiceBinding>{{&TypeRegistry::Require<Banner>(), ServiceBindingOptions::None}}));
    // No factory, because the descriptor holds the finished object and has nothing to build.
    EXPECT_FALSE(descriptor.ImplementationFactory());
    EXPECT_EQ(Services::GetService<Banner>(), nullptr);
    descriptor.AsSingleton();
    EXPECT_EQ(Services::GetService<Banner>(), banner);
}

TEST_F(ServicesTest, ManyThreadsAskingForOneSingletonGetOneInstance) {
    Services::CreateServiceSingleton<IClock, Clock>();
    constexpr int kThreads = 8;
    constexpr int kLookups = 200;
    // Sized before the threads start, and each thread writes to its own range: thread 2 fills 400
    // to 599. No two threads touch the same element, so no lock is needed.
    std::vector<std::shared_ptr<IClock>> seen(kThreads * kLookups);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // The threads wait at this gate so that the first lookups, which may build the
            // service, come as close together as possible.
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int i = 0; i < kLookups; ++i) {
                seen[t * kLookups + i] = Services::GetService<IClock>();
            }
        });
    }
    go = true;
    for (auto& thread : threads) {
        thread.join();
    }
    // The joins above make the counter final. It covers the whole process, so no other test may
    // build a Clock.
    EXPECT_EQ(Clock::built.load(), 1);
    for (const auto& clock : seen) {
        // Stops at the first mismatch instead of printing up to 1600 failures.
        ASSERT_EQ(clock, seen.front());
    }
}

// Uses no registered types, so it does without the fixture.
TEST(PlatformInfo, TheBuildTargetsGooglePlay) {
    EXPECT_EQ(Modules::Tessel::PlatformInfo::AndroidTarget(), Modules::Tessel::AndroidTarget::GooglePlay);
}

}  // namespace
