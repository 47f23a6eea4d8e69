#pragma once

// The scene and template file format (assets/Scenes/<name>.json, templates under assets/Resources):
//
//   {"objects": [
//     {"id": 1, "name": "Canvas", "active": true, "tag": "Untagged", "layer": 5, "parent": null,
//      "rect": true,
//      "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                    "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//                    "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
//      "components": [
//        {"id": 10, "type": "Game.Spinner", "enabled": true,
//         "fields": {"speed": 2, "target": {"ref": 2}, "clip": {"asset": "Audio/Pop"}}}]},
//     {"id": 2, "name": "Button", "parent": 1}]}
//
// A template file is the same with "type": "Engine.GameObject" (the registered name of GameObject)
// beside "objects", and exactly one top-level object: the template's root, which takes the name of the
// file.
//
// - Every key but a component's "type" is optional: objects default to "GameObject", active,
//   "Untagged", layer 0, at the top level, with the identity pose; components default to enabled and
//   their code defaults.
// - "parent" is the id of another object of the file; children keep the file's order.
// - The pose is local to the parent. "rotation" is Euler angles in degrees [x, y, z] or a quaternion
//   [x, y, z, w]. "rect": true gives the object a RectTransform, whose layout keys are then allowed.
// - "type" is a registered component type's full name, looked up only in the TypeRegistry; its
//   registered fields are read by name from "fields" (a missing field keeps its code default).
// - Ids are unique within the file across objects and components. {"ref": id} refers to that object or
//   component; where a component type is expected, an object's id stands for its component of that
//   type (transforms are referred to this way). {"asset": "Path"} refers to a resource; null is none.
// An unknown key, type or field, or a value of the wrong kind, is an error naming the file, the object,
// the component and the field; nothing built from the file is kept.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

class SceneFile {
public:
    // The parsed file, or nullopt with an error naming `display` when it is missing or malformed.
    static std::optional<Engine::Json> Parse(const std::filesystem::path& file, std::string_view display);

    // Builds the document's objects as dormant objects of `scene` (GameObject::CreateForLoad) and returns
    // the top-level ones in file order; the caller wakes them. A template must have a single top-level
    // object. On an error: logs it under `display`, destroys what was built and gives nullopt.
    static std::optional<std::vector<Ref<GameObject>>> Build(const Engine::Json& document,
                                                             std::string_view display, Scene scene,
                                                             bool isTemplate);
};

}  // namespace Engine
