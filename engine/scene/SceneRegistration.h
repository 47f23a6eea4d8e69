#pragma once

namespace Engine {

// Registers GameObject, Component, Behaviour, Transform and RectTransform with the type registry, with
// the serialized fields of the transforms ("localPosition", "localRotation", "localScale"; "anchorMin",
// "anchorMax", "anchoredPosition", "sizeDelta", "pivot") and of Behaviour ("enabled"). Safe to call twice.
void RegisterSceneTypes();

}  // namespace Engine
