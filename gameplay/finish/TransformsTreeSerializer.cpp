/*
 * Records the local poses of an object tree into named variants and puts a chosen variant back on
 * the objects. On start the component looks up the variant named by the camera view rule, and
 * every way of choosing ends in the pointer overload of ApplyVariant. That overload writes the
 * name back to the rule, so the next start finds the same layout.
 */
#include "gameplay/finish/TransformsTreeSerializer.h"

#include "gameplay/level/SceneVisual.h"
#include "shell/env/Env.h"
#include "shell/env/GameplayRules.h"

namespace {

void Record(std::vector<TransformsTreeSerializer::TransformInfo>& data, Engine::Transform& node) {
    data.push_back(TransformsTreeSerializer::GetTransformInfo(node));
    for (int32_t child = 0; child < node.childCount(); ++child) {
        Record(data, *node.GetChild(child));
    }
}

GameplayRules* Rules() {
    const auto& env = Env::Instance();
    return env ? env->Rules().get() : nullptr;
}

}  // namespace

const TransformsTreeSerializer::TransformVariant* TransformsTreeSerializer::FindByName(const std::string& name) const {
    for (const TransformVariant& variant : Variants) {
        if (variant.Name == name) {
            return &variant;
        }
    }
    return nullptr;
}

TransformsTreeSerializer::TransformInfo TransformsTreeSerializer::GetTransformInfo(Engine::Transform& transform) {
    return TransformInfo{Engine::RefTo(&transform), transform.localPosition(), transform.localRotation(),
                         transform.localScale()};
}

void TransformsTreeSerializer::FillVariantByCurrentState(TransformVariant& variant, Engine::Transform& rootTransform) {
    // Cleared first, so recording again replaces the old poses instead of adding a second set.
    variant.Data.clear();
    Record(variant.Data, rootTransform);
}

void TransformsTreeSerializerComponent::Start() {
    const GameplayRules* rules = Rules();
    ApplyVariant(rules != nullptr ? FindByName(rules->CameraView.Value()) : nullptr);
}

void TransformsTreeSerializerComponent::ApplyVariant(const std::string& variantName) {
    ApplyVariant(FindByName(variantName));
}

// An unknown name arrives here as null from FindByName and so falls back to the first variant.
void TransformsTreeSerializerComponent::ApplyVariant(const TransformVariant* variant) {
    if (variant == nullptr) {
        if (Variants.empty()) {
            return;
        }
        variant = &Variants.front();
    }
    CurrentVariantName = variant->Name;
    for (const TransformInfo& info : variant->Data) {
        // Objects that no longer exist are skipped; the rest of the variant still applies.
        if (Engine::Transform* target = info.Transform.Get()) {
            target->SetLocalPosition(info.LocalPosition);
            target->SetLocalRotation(info.LocalRotation);
            target->SetLocalScale(info.LocalScale);
        }
    }
    // Runs after the poses are set, so the background is sized for the new layout.
    if (const auto visual = GetComponent<SceneVisual>()) {
        visual->UpdateBackSize();
    }
    if (GameplayRules* rules = Rules()) {
        rules->CameraView.SetValue(variant->Name);
    }
}

void TransformsTreeSerializerComponent::ApplyNextVariant() {
    if (Variants.empty()) {
        return;
    }
    // Of three variants, the one at index 2 leads to (2 + 1) % 3 = 0. The search goes by name, so
    // names need to be distinct for the walk to visit each variant.
    size_t next = 0;
    for (size_t index = 0; index < Variants.size(); ++index) {
        if (Variants[index].Name == CurrentVariantName) {
            next = (index + 1) % Variants.size();
            break;
        }
    }
    ApplyVariant(&Variants[next]);
}
