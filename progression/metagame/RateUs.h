#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/singletons/AssetSingleton.h"
#include "framework/singletons/SingletonBehaviour.h"
#include "progression/rewards/TweenAnimation.h"
#include "shell/ui/RewardBoxFaces.h"
#include "shell/ui/UIMessageBox.h"
#include "shell/vorn/BehaviourBase.h"

// The store pages the rate prompt sends a five-star rating to. Read once from the packaged resources; without
// the asset there are no addresses.
class RateUsSettings : public Modules::General::AssetSingleton<RateUsSettings> {
public:
    // The Huawei address on a Huawei build, else the Android one.
    std::string UrlAndroid() const;
    std::string UrlIOS() const { return urlIOS; }

    std::string urlIOS;
    std::string urlAndroid;
    std::string urlHuawei;
};

// Sends the player to the store page and remembers that the game was rated.
class RateUsService : public Modules::General::SingletonBehaviour<RateUsService> {
public:
    static constexpr const char* WasRatedKey = "was_rated";

    // Opens the Android store page, then marks the game rated. Without an address nothing is opened and
    // the game stays unrated: there was no page to rate it on.
    void RateApp();
    // Opens the iOS store page and marks the game rated; false, as there is no native prompt.
    bool TryToShowNativeRatePopupIOS();
    // Stores "was_rated" and flushes it, so that a rating is not asked for again after a crash.
    void SetRated();
    static bool WasRated();

private:
    bool OpenAndMarkRated(const std::string& url);
};

// The one-to-five-star prompt, created from its template under the host box.
class RateUsPopup : public Vorn::BehaviourBase {
public:
    static constexpr int32_t CountRateStarsToFeedback = 5;
    static constexpr const char* TemplatePath = "Templates/RateUsPopup";

    struct StateButton {
        Engine::Ref<Engine::Button> activeButton;
        Engine::Ref<Engine::GameObject> inactiveButton;
        void SetActive(bool isActive) const;
    };
    struct StarButton {
        Engine::Ref<Engine::Button> button;
        // The star's idle bounce, stopped once the player picks a rating.
        Engine::Ref<TweenAnimation> bounceAnimator;
        Engine::Ref<Engine::GameObject> fillStar;
    };

    // Places the popup under parent; onClose runs after it is destroyed. None when the template is missing.
    static Engine::Ref<RateUsPopup> Show(Engine::Transform& parent, Engine::Action<> onClose);

    virtual void ClosePopup();
    void SetCountStars(int32_t indexStarButton);
    void StarButton_OnClick(int32_t indexButtonSender);
    void RateButton_OnClick();
    void ClosePopupButton_OnClick();
    void DisableStarBouncing();
    static void SendRate(int32_t rate);

    Engine::Ref<Engine::Button> closePopupButton;
    StateButton rateStateButton;
    std::vector<StarButton> starButtons;
    int32_t currentRateStars = 0;
    std::string previousText;
    Engine::Event<> onClosePopup;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    std::vector<Engine::EventToken> starClicks;
    Engine::EventToken closeClick;
    Engine::EventToken rateClick;
    bool closed = false;
};

// The host box of the rate prompt. While it is open no interstitial may interrupt it.
class RateUsFeedbackPopupScreen : public UIMessageBox, public IRateUsBox {
public:
    static constexpr const char* LockReason = "RateUs";

    // Opens the box, locks interstitials and places the prompt in it.
    static Engine::Ref<RateUsFeedbackPopupScreen> ShowRatePopupIfCan();
    // Releases the interstitial lock and closes the box, once.
    void CloseSelf();

    Engine::Ref<Engine::Transform> rootTransform;

private:
    bool locked = false;
    bool closing = false;
};
