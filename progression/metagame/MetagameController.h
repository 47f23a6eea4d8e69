#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "progression/metagame/MetagameRoomConstructor.h"
#include "progression/metagame/PersCharacter.h"

class MetagameRoomContext;

// The sweet shop's scene controller: it registers itself with the metagame room, builds the interior on
// its first frame and plays the characters' reaction to how the last level ended.
class MetagameController : public Engine::Behaviour {
public:
    // Which client model shows: 0 the boy, anything else the girl; flipped after a level that granted
    // an item.
    static constexpr std::string_view MODEL_PREFS_KEY = "MetagamePersModel";

    const Engine::Ref<Engine::Camera>& Camera() const { return camera; }
    const Engine::Ref<Engine::Transform>& Pivots() const { return pivots; }

    // The client's applause and the barman's delivery after a won level, the client's tears after a lost
    // one; then the client's look for this visit.
    void UpdateChar();
    // Every slot up to the current grade with animations; onFinish when all are done. Both characters
    // cheer.
    void UpInteriorToCurrentGrade(Engine::Action<> onFinish);
    void SwitchPers();

    const Engine::Ref<MetagameRoomConstructor>& GetRoomConstructor() const { return roomConstructor; }
    const Engine::Ref<PersCharacter>& GetClientCharacter() const { return Pers; }
    const Engine::Ref<PersCharacter>& GetBarmanCharacter() const { return Barman; }
    int32_t GetMaxBarUpgradeLevel() const;

    Engine::Ref<MetagameRoomConstructor> roomConstructor;
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::Transform> pivots;
    Engine::Ref<PersCharacter> Pers;
    Engine::Ref<PersCharacter> Barman;

protected:
    void Awake() override;
    void Start() override;

private:
    // The context of the metagame room's current entry, or none.
    static std::shared_ptr<MetagameRoomContext> Context();
};
