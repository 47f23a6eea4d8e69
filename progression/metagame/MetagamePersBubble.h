#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "shell/content/ContentItemInfo.h"
#include "shell/video/WatchVideoBubble.h"
#include "shell/vorn/BehaviourBase.h"

// The client's speech bubble in the sweet shop: it offers the next dessert shape for a rewarded video,
// at most once per level index, while the placement's video can be shown and the network is reachable.
class MetagamePersBubble : public Vorn::BehaviourBase {
public:
    // The level index at which the bubble's video was last watched.
    static constexpr std::string_view PREFS_KEY = "METAGAME_BUBBLE_SHOWLEVEL";
    static constexpr float TIMEDELAY_BEFORE_POPUP = 2.0f;
    // The rewarded settings that decide whether the bubble offers a reward.
    static constexpr const char* SettingsPlacement = "Bubble";

    // The frame's decision: hide a shown bubble once its video is unavailable, or show it over the
    // client when everything allows it.
    void UpdatePersBubble();

    Engine::Ref<WatchVideoBubble> persBubble;
    // Raised with the shape a watched video granted.
    Engine::Event<std::shared_ptr<ContentItemInfo>> OnNewShape;
    float startTime = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    static bool IsVideoAvailable();
    static bool IsRewardOffered();
    void Show(const std::shared_ptr<ContentItemInfo>& shape, Engine::Vector3 viewPoint);
    void OnVideoShowed(const std::shared_ptr<ContentItemInfo>& shape);
};
