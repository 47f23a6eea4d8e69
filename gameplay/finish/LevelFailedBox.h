#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/contracts/AdActionResultType.h"
#include "shell/ui/UIMessageBox.h"

// The box after a fatal obstacle hit. A countdown runs over a row of digit sprites (one per second, each
// bouncing in); the player may continue the level for a rewarded video. The level is aborted when the
// countdown runs out, when the video does not succeed, or when the player declines. Every end runs exactly
// one of the two actions, then closes the box, which reports "lose"/"close". Opened only through
// UIMessages::ShowLevelFail. Main thread only.
class LevelFailedBox : public UIMessageBox {
public:
    using AdActionResultType = Modules::General::Abstraction::AdActionResultType;

    // The creation hook: recolours the texts and wires the two buttons.
    void OnCreate() override;
    // score and bestScore are not shown. The countdown lasts one second per digit sprite; the decline button
    // starts hidden.
    void Init(int32_t score, int32_t bestScore, Engine::Action<> onContinue, Engine::Action<> onAbort);
    // The base close (close callbacks, then the box goes), then "result_window" {"lose", "close"}; once.
    void Close() override;

    // onContinue, close, and one more continue counted for the level.
    void ContinueGame();
    // onAbort, then close.
    void AbortGame();

    // Shows the digit of the whole seconds left (clamped to the sprites) and bounces it in when it changed.
    void UpdateCounter(float time);
    void UpdateFontColors(Engine::Color color);
    // Hides the decline button and clears its group's alpha.
    void InitNoThanksButtonAppearance();
    // Shows the decline button and fades its group in.
    void NoThanksButtonAppearance();
    void AdvertisingManager_OnAdShowed(AdActionResultType result);

    float CurrentTimer() const { return currentTimer; }
    int32_t CurrentCounter() const { return currentCounter; }
    bool IsTimerEnabled() const { return isTimerEnabled; }
    // Whether one of the two ends has already run.
    bool IsFinished() const { return finished; }

    std::vector<Engine::Ref<Engine::Text>> texts;
    Engine::Ref<Engine::Image> counterImage;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::Button> noThanksButton;
    Engine::Ref<Engine::CanvasGroup> noThanksGroup;
    // Sprite i is shown while the seconds left truncate to i.
    std::vector<Engine::Ref<Engine::Sprite>> counterSprites;
    Engine::AnimationCurve counterBounceCurve;
    float counterBounceDuration = 0.75f;
    // Seconds of countdown after which the decline button fades in.
    float noThanksDelay = 1.0f;
    float noThanksFadeDuration = 0.3f;
    Engine::Color completionFontColor = Engine::Color::white();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ContinueButton_OnClick();
    void NoThanksButton_OnClick();
    // Ends the level's run once: the given action when set, then the close.
    void Finish(bool continued);

    Engine::Action<> onContinue;
    Engine::Action<> onAbort;
    float currentTimer = 0.0f;
    int32_t currentCounter = -1;
    bool isTimerEnabled = true;
    // Countdown seconds run so far, for the decline button's appearance.
    float noThanksTimer = 0.0f;
    bool noThanksShown = false;
    bool finished = false;
    // The box reports its close once, however often Close is called before it goes.
    bool closed = false;
};
