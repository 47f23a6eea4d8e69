#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "progression/rewards/ChestParts.h"
#include "shell/content/ContentAsset.h"
#include "shell/rooms/MetagameRoomContext.h"
#include "shell/ui/RewardBoxFaces.h"
#include "shell/ui/UIMessageBox.h"
#include "shell/video/VideoButton.h"

// The key-spending reward after a completed level: the chests appear one after another, each opened for
// one key; one holds the best prize, the others 10 to 45 coins. Until an advertisement was watched in the
// box the best prize always escapes the chest picked. With the keys gone, three more are offered for a
// rewarded video; a key-less click on a closed chest offers an interstitial that opens it. The box closes
// itself once every chest is opened and collected, or when the player declines.
class ChestsBox : public UIMessageBox, public IChestsBox {
public:
    static constexpr int32_t kKeysForVideo = 3;
    static constexpr float kFinalCloseDelay = 0.75f;
    static constexpr float kBestPrizeRevealDelay = ChestItem::kConfettiDelay;

    void OnCreate() override;
    void Init(Engine::Ref<ContentAsset> prize, std::shared_ptr<MetagameRoomContext> mrContext) override;

    void UpdatePanels();
    void OpenChest(int32_t chestIndex);
    void TryToShowInterstitialForKeys(int32_t chestIndex);
    // Indices, ascending, of the chests whose button is enabled.
    std::vector<int32_t> FindClosedChests() const;
    void WatchAdButtonClick();
    void SubscribeAskPanel();
    void NoThanksButtonAppearance();
    std::shared_ptr<Engine::Sequence> CoinsHaptic();
    void CloseSelf();

    Engine::Ref<VideoButton> _openForAd;
    Engine::Ref<Engine::Button> _noThanks;
    Engine::Ref<Engine::CanvasGroup> _noThanksGroup;
    Engine::Ref<Engine::GameObject> _askPanel;
    Engine::Ref<Engine::GameObject> _rewardPanel;
    Engine::Ref<Engine::GameObject> _bestPrizePanel;
    Engine::Ref<Engine::Image> _rewardIcon;
    Engine::Ref<Engine::Image> _bestPrizeIcon;
    Engine::Ref<CakesPanel> _cakesPanel;
    Engine::Ref<Engine::Button> _get;
    std::vector<Engine::Ref<ChestItem>> _chests;
    Engine::Ref<Engine::ParticleSystem> _particles;
    float _chestsAppearanceOffset = 0.1f;
    float _noThanksDelay = 1.0f;
    float _noThanksFadeDuration = 0.3f;
    float _coinsHapticInterval = 0.05f;
    int32_t _coinsHapticCount = 3;
    bool advertisementViewed = false;
    int32_t _bestPrizeIndex = -1;
    int32_t _openedChests = 0;
    std::set<int32_t> _openingChests;
    Engine::Ref<ContentAsset> _bestPrize;
    std::shared_ptr<MetagameRoomContext> mrContext;
    bool mboxClosing = false;
    int32_t chestCount = 0;
    bool inInterstitialProgress = false;
    bool alreadyClosing = false;

protected:
    void OnDestroy() override;

private:
    void ChestClick(int32_t chestIndex);
    void RevealBestPrize();
    void PayCoins(int32_t chestIndex, int32_t coins);
    void CoinsCollected(int32_t chestIndex);
    void Collect();
    void Decline();
    // The number of chests this box holds: every opened chest of them closes the box.
    int32_t ChestsHeld() const { return static_cast<int32_t>(_chests.size()); }
    Engine::Ref<ChestsBox> Self() { return Engine::RefTo(this); }

    bool bound = false;
};
