#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/contracts/IAdvertisingManager.h"
#include "gameplay/level/FeverModeHelper.h"
#include "gameplay/level/LevelDecorations.h"
#include "gameplay/level/PerfectsController.h"
#include "shell/animation/ButtonHelpers.h"
#include "shell/rooms/MetagameRoomContext.h"
#include "shell/settings/OptionsPanel.h"

class GameplayController;
class Score;

// The screen layer of one level: the level label and progress bar, the full-screen hold area through which
// the player starts the level and pipes cream, the hints of the finish, the options and quit buttons, the
// fever captions, and the choice of the result box and the way back to the metagame room when the level
// ends. It reaches the level's controller only through the gameplay room.
class GameplayRoomUI : public Engine::Behaviour {
public:
    static constexpr const char* kUIEnabledKey = "isUIEnabled";

    // The HUD of the current gameplay room, or nullptr.
    static GameplayRoomUI* Current();
    // The controller of the current gameplay room, or nullptr.
    static GameplayController* Controller();

    static bool IsUIEnabled();
    static void SetIsUIEnabled(bool value);

    void OnFeverModeStarts();
    void OnFeverModeFinished(int32_t prizeCoinsCount, bool isPerfect);
    void ToggleUI(bool isOn);
    void UpdateFontColors(Engine::Color color);
    void UIVisibilityChangeHandler(bool isVisible);
    void FontColorChangeHandler(Engine::Color color) { UpdateFontColors(color); }
    void CompleteLevel(std::shared_ptr<MetagameRoomContext> mrcontext);

    // The hold area's pointer events and the buttons' actions.
    void OnBackgroundPointerDown();
    void OnBackgroundPointerUp();
    void OnOptionsClick();
    void OnQuitClick();

    bool IsHoldToTimerActive() const { return _isHoldToTimerActive; }
    float HoldToTimer() const { return _holdToTimer; }
    bool IsFinilizing() const { return _isFinilizing; }

    std::vector<Engine::Ref<Engine::Text>> _texts;
    Engine::Ref<Engine::GameObject> _gamePanel;
    Engine::Ref<Engine::CanvasGroup> _gameCanvasGroup;
    Engine::Ref<OptionsPanel> _optionsPanel;
    Engine::Ref<Engine::Button> _optionsButton;
    Engine::Ref<Engine::Button> _quitButton;
    Engine::Ref<CustomButton> _backgroundButton;
    Engine::Ref<Engine::Text> _level;
    Engine::Ref<Engine::Image> _progressFill;
    Engine::Ref<ProgressBarController> _progressBarController;
    // The piggy bank's progress bar; any behaviour on its object.
    Engine::Ref<Engine::Behaviour> _coinsBoxProgressController;
    Engine::Ref<Engine::Transform> _holdToRoot;
    Engine::Ref<Engine::Transform> _holdToPlayLabel;
    Engine::Ref<Engine::Text> _holdToDecorateLabel;
    float _holdToDelay = 1.0f;
    Engine::Ref<FeverUIHelper> feverUI;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HoldToCheck();
    void StartHoldToTimer();
    void OnReadyToDecorate();
    void OnReadyToFinalize();
    void OnFinalized();
    void AdvertisingManager_OnAdClick(Modules::General::Abstraction::AdModule adModule);
    void OnApplicationEnteredBackground(bool isEntered);
    // Covers the screen and switches to the metagame room with the context, closing the overlay after.
    void SwitchToMetagame(std::shared_ptr<MetagameRoomContext> context);

    float _holdToTimer = 0.0f;
    bool _isHoldToTimerActive = false;
    bool _isFinilizing = false;
    int32_t mistakes = 0;
    std::shared_ptr<Score> _score;

    Engine::EventToken adClickToken;
    Engine::EventToken backgroundToken;
    std::weak_ptr<Modules::General::Abstraction::IAdvertisingManager> adManager;
};
