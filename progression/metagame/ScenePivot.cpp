/*
 * Finds scene markers by subject and projects them through the sweet shop's camera, so that a
 * bubble can be placed over a point of the scene. The path runs from Env to its rooms, the
 * metagame room, that room's controller and its camera; a gap at any step gives no point instead
 * of a wrong one.
 */
#include "progression/metagame/ScenePivot.h"

#include "engine/rendering/Camera.h"
#include "progression/metagame/MetagameController.h"
#include "shell/env/Env.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"

Engine::Ref<ScenePivot> ScenePivot::Find(const Engine::Transform& parent, Subject subject) {
    for (const Engine::Ref<ScenePivot>& pivot : parent.GetComponentsInChildren<ScenePivot>()) {
        if (pivot->PivotSubject == subject) {
            return pivot;
        }
    }
    return {};
}

std::optional<Engine::Vector3> ScenePivot::GetPivotViewPoint(const Engine::Transform& parent, Subject subject) {
    const Engine::Ref<ScenePivot> pivot = Find(parent, subject);
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!pivot || !env || !env->Rooms()) {
        return std::nullopt;
    }
    // The markers of this game stand in the sweet shop's scene, seen by its controller's camera.
    const std::shared_ptr<MetagameRoom> room = env->Rooms()->MetagameRoom();
    if (!room) {
        return std::nullopt;
    }
    // The cast yields none when the room's controller is of another type, so that case ends like a
    // missing camera.
    const auto controller = Engine::Ref<MetagameController>::Cast(room->Controller());
    if (!controller || !controller->Camera()) {
        return std::nullopt;
    }
    return controller->Camera()->WorldToViewportPoint(pivot->transform().position());
}
