#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/resources/GraphicAssets.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/contracts/AdActionResultType.h"
#include "shell/vorn/BehaviourBase.h"

// The speech bubble over a metagame character that offers a reward for a rewarded video ("meta_pers_bubble").
// A tap hides it and requests the video; a success grants the reward once, any other answer shows the
// "label_no_video" box and brings the bubble back when that box closes. Main thread only.
class WatchVideoBubble : public Vorn::BehaviourBase {
public:
    static constexpr const char* Placement = "meta_pers_bubble";

    // Places the bubble at (x, y) locally, keeping z, shows the icon at the bubble's width keeping the
    // icon's aspect, and shows the bubble with its button interactable.
    void Show(float x, float y, const Engine::Ref<Engine::Sprite>& icon, const std::string& rewardName,
              Engine::Action<> onVideoShowed);
    void Hide();

    // Whether the bubble's object is active; setting it activates or deactivates the object.
    [[nodiscard]] bool IsShowing() const;
    void SetIsShowing(bool value);

    Engine::Ref<Engine::Transform> ownTransform;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Button> button;
    // The owner's reward action.
    Engine::Action<> onVideoShowed = Engine::Action<>([] {});
    std::string videoRewardName;

protected:
    // Wires the button, makes it not interactable and hides the bubble.
    void Awake() override;

private:
    void Button_OnClick();
    void RewardedVideo_OnShown(Modules::General::Abstraction::AdActionResultType result);
};
