/*
 * Describes the room classes and their config assets to the type registry, which the rest of the
 * room code then works through by name. RoomManager looks a room up by its full name, checks that
 * it is a Room and creates it with the constructor given here. Room::Config uses the same full
 * name to find the config path, and the field strings tie asset values to members. A new room or
 * config class therefore needs an entry here before it can be used.
 */
#include "shell/rooms/RoomRegistration.h"

#include "engine/core/TypeInfo.h"
#include "shell/content/ContentRegistration.h"
#include "shell/rooms/GameplayControllerBase.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/GameplayRoomConfig.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/MetagameRoomConfig.h"
#include "shell/rooms/PreloadRoom.h"
#include "shell/rooms/RoomConfig.h"

namespace {

constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

void RegisterRoomTypes() {
    using Engine::TypeRegistry;
    // First, so that the content types are known before the registrations that build on them.
    RegisterContentTypes();

    // Has a constructor of its own, so the registry can also create a plain Room, which does no
    // more than load its config's content.
    TypeRegistry::Register<Room>("", "Room", kGameAssembly).Constructor<>();
    // No constructor is given, unlike for the rooms: the class is known here by name and base
    // only.
    TypeRegistry::Register<GameplayControllerBase>("", "GameplayControllerBase", kGameAssembly)
        .Base<Engine::Behaviour>();
    TypeRegistry::Register<PreloadRoom>("", "PreloadRoom", kGameAssembly).Base<Room>().Constructor<>();
    TypeRegistry::Register<GameplayRoom>("", "GameplayRoom", kGameAssembly).Base<Room>().Constructor<>();
    TypeRegistry::Register<MetagameRoom>("", "MetagameRoom", kGameAssembly).Base<Room>().Constructor<>();

    // The strings are the names on the data side; a member can be renamed freely as long as its
    // string stays the same.
    TypeRegistry::Register<RoomConfig>("", "RoomConfig", kGameAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("someinfo", &RoomConfig::someinfo)
        .Field("scenes", &RoomConfig::scenes)
        .Field("templates", &RoomConfig::templates)
        .Field("debugConsoleOptions", &RoomConfig::debugConsoleOptions);
    TypeRegistry::Register<ShapeLengthByLevel>("", "ShapeLengthByLevel", kGameAssembly)
        .Field("Level", &ShapeLengthByLevel::Level)
        .Field("MaxShapeLength", &ShapeLengthByLevel::MaxShapeLength);
    // Lists only the fields this class adds; scenes, templates and the rest come through
    // Base<RoomConfig>. That base also matters to Room::Config, which loads each config as a
    // RoomConfig.
    TypeRegistry::Register<GameplayRoomConfig>("", "GameplayRoomConfig", kGameAssembly)
        .Base<RoomConfig>()
        .Constructor<>()
        .Field("ingameKeyTemplate", &GameplayRoomConfig::ingameKeyTemplate)
        .Field("ingameCoinTemplate", &GameplayRoomConfig::ingameCoinTemplate)
        .Field("minFillingForGoodResult", &GameplayRoomConfig::minFillingForGoodResult)
        .Field("shapesLengthByLevel", &GameplayRoomConfig::shapesLengthByLevel)
        .Field("finishingFlowConfig", &GameplayRoomConfig::finishingFlowConfig)
        .Field("shapesInverseCDF", &GameplayRoomConfig::shapesInverseCDF)
        .Field("extraLevels", &GameplayRoomConfig::extraLevels)
        .Field("baseLevelCoinsReward", &GameplayRoomConfig::baseLevelCoinsReward)
        .Field("shapeTopTextTemplate", &GameplayRoomConfig::shapeTopTextTemplate);
    TypeRegistry::Register<MetagameRoomConfig>("", "MetagameRoomConfig", kGameAssembly)
        .Base<RoomConfig>()
        .Constructor<>()
        .Field("upgradePrices", &MetagameRoomConfig::upgradePrices);
}
