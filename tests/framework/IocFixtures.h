#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineRegistration.h"
#include "engine/core/Collections.h"
#include "engine/core/Disposable.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "framework/FrameworkRegistration.h"

// Small service types for the container tests: an oven and a mixer that a cake needs, shapes for
// the collection lookups, a chicken and an egg that need each other, and trays that record their
// disposal.
namespace Bakery {

class IOven : public virtual Engine::Object {};
class IMixer : public virtual Engine::Object {};
class IShape : public virtual Engine::Object {};
class IEgg : public virtual Engine::Object {};
class IChicken : public virtual Engine::Object {};
class ITray : public virtual Engine::Object {};

class Oven : public virtual IOven {
public:
    Oven() { ++built; }
    static inline std::atomic<int> built{0};
};

class Mixer : public virtual IMixer {};

class Circle : public virtual IShape {};
class Square : public virtual IShape {};

// Takes the most it can get: both tools, or only the oven.
class Cake : public virtual Engine::Object {
public:
    explicit Cake(std::shared_ptr<IOven> oven) : oven(std::move(oven)), usedLongConstructor(false) {}
    Cake(std::shared_ptr<IOven> oven, std::shared_ptr<IMixer> mixer)
        : oven(std::move(oven)), mixer(std::move(mixer)), usedLongConstructor(true) {}
    std::shared_ptr<IOven> oven;
    std::shared_ptr<IMixer> mixer;
    bool usedLongConstructor;
};

// Two one-parameter constructors, neither a subset of the other.
class Pie : public virtual Engine::Object {
public:
    explicit Pie(std::shared_ptr<IOven> oven) : oven(std::move(oven)) {}
    explicit Pie(std::shared_ptr<IMixer> mixer) : mixer(std::move(mixer)) {}
    std::shared_ptr<IOven> oven;
    std::shared_ptr<IMixer> mixer;
};

// Every shape of the container, first registered first.
class Display : public virtual Engine::Object {
public:
    explicit Display(std::shared_ptr<Engine::IReadOnlyList<IShape>> shapes) : shapes(std::move(shapes)) {}
    std::shared_ptr<Engine::IReadOnlyList<IShape>> shapes;
};

class Egg : public virtual IEgg {
public:
    explicit Egg(std::shared_ptr<IChicken> chicken) : chicken(std::move(chicken)) {}
    std::shared_ptr<IChicken> chicken;
};

class Chicken : public virtual IChicken {
public:
    explicit Chicken(std::shared_ptr<IEgg> egg) : egg(std::move(egg)) {}
    std::shared_ptr<IEgg> egg;
};

// No public constructor in the registry.
class Sealed : public virtual Engine::Object {};

// Appends its name to a shared journal when disposed.
class Tray : public virtual ITray, public virtual Engine::IDisposable {
public:
    Tray() = default;
    Tray(std::string label, std::shared_ptr<std::vector<std::string>> journal)
        : label(std::move(label)), journal(std::move(journal)) {}
    void Dispose() override {
        if (journal != nullptr) {
            journal->push_back(label);
        }
        ++disposed;
    }
    std::string label;
    std::shared_ptr<std::vector<std::string>> journal;
    int disposed = 0;
};

class SmallTray : public Tray {
public:
    using Tray::Tray;
};

class BigTray : public Tray {};

// A settings asset read from the packaged resources.
class OvenSettings : public Engine::ScriptableObject {
public:
    int32_t temperature = 180;
};

inline void RegisterBakeryTypes() {
    using Engine::TypeRegistry;
    RegisterFrameworkTypes();
    Engine::RegisterTypes();
    TypeRegistry::Register<IOven>("Bakery", "IOven").AsInterface();
    TypeRegistry::Register<IMixer>("Bakery", "IMixer").AsInterface();
    TypeRegistry::Register<IShape>("Bakery", "IShape").AsInterface();
    TypeRegistry::Register<IEgg>("Bakery", "IEgg").AsInterface();
    TypeRegistry::Register<IChicken>("Bakery", "IChicken").AsInterface();
    TypeRegistry::Register<ITray>("Bakery", "ITray").AsInterface();
    TypeRegistry::Register<Oven>("Bakery", "Oven").Interface<IOven>().Constructor<>();
    TypeRegistry::Register<Mixer>("Bakery", "Mixer").Interface<IMixer>().Constructor<>();
    TypeRegistry::Register<Circle>("Bakery", "Circle").Interface<IShape>().Constructor<>();
    TypeRegistry::Register<Square>("Bakery", "Square").Interface<IShape>().Constructor<>();
    TypeRegistry::Register<Cake>("Bakery", "Cake").Constructor<IOven>().Constructor<IOven, IMixer>();
    TypeRegistry::Register<Pie>("Bakery", "Pie").Constructor<IOven>().Constructor<IMixer>();
    TypeRegistry::Register<Display>("Bakery", "Display").Constructor<Engine::IReadOnlyList<IShape>>();
    TypeRegistry::Register<Egg>("Bakery", "Egg").Interface<IEgg>().Constructor<IChicken>();
    TypeRegistry::Register<Chicken>("Bakery", "Chicken").Interface<IChicken>().Constructor<IEgg>();
    TypeRegistry::Register<Sealed>("Bakery", "Sealed");
    TypeRegistry::Register<Tray>("Bakery", "Tray")
        .Interface<ITray>()
        .Interface<Engine::IDisposable>()
        .Constructor<>();
    TypeRegistry::Register<SmallTray>("Bakery", "SmallTray").Base<Tray>().Constructor<>();
    TypeRegistry::Register<BigTray>("Bakery", "BigTray").Base<Tray>().Constructor<>();
    TypeRegistry::Register<OvenSettings>("Bakery", "OvenSettings")
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("temperature", &OvenSettings::temperature);
}

// The message of the E that `call` throws; fails the test when it throws nothing or something else.
template <class E, class F>
std::string MessageOf(F&& call) {
    try {
        call();
    } catch (const E& error) {
        return error.what();
    } catch (const std::exception& other) {
        ADD_FAILURE() << "unexpected exception: " << other.what();
        return {};
    }
    ADD_FAILURE() << "nothing was thrown";
    return {};
}

}  // namespace Bakery
