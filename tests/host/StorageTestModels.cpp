/*
 * Describes the test models to the type registry through member pointers, so that the serializers
 * can find and fill fields by name. Host types are registered first, and the singleton base comes
 * before PlayerData, which names it as its base.
 */
#include "tests/host/StorageTestModels.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "host/HostRegistration.h"

namespace HostTest {

void RegisterTestModels() {
    RegisterHostTypes();
    using Engine::TypeRegistry;
    using Modules::Tessel::Storage::DataModel;
    // Held by value inside Profile and so built with its owner, which is why no constructor is
    // registered.
    TypeRegistry::Register<Stats>("HostTest", "Stats").Field("wins", &Stats::wins).Field("best", &Stats::best);
    // The two call counters are left out, so they are not part of the stored data.
    TypeRegistry::Register<Profile>("HostTest", "Profile")
        .Base<DataModel>()
        .Constructor<>()
        .Field("name", &Profile::name)
        .Field("level", &Profile::level)
        .Field("items", &Profile::items)
        .Field("tint", &Profile::tint)
        .Field("badge", &Profile::badge)
        .Field("stats", &Profile::stats)
        .Field("offset", &Profile::offset)
        .Field("position", &Profile::position);
    TypeRegistry::Register<Modules::Tessel::Storage::DataModelSingleton<PlayerData>>("HostTest",
                                                                                    "DataModelSingleton`1")
        .Base<DataModel>();
    TypeRegistry::Register<PlayerData>("HostTest", "PlayerData")
        .Base<Modules::Tessel::Storage::DataModelSingleton<PlayerData>>()
        .Constructor<>()
        .Field("coins", &PlayerData::coins);
    TypeRegistry::Register<Settings>("HostTest", "Settings").Base<DataModel>().Constructor<>().Field(
        "volume", &Settings::volume);
}

}  // namespace HostTest
