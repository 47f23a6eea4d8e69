#pragma once

#include <cstdint>
#include <ostream>

#include "app/creamline/ScriptedPlayer.h"

namespace Creamline {

// The part of the headless player that answers the sweet shop's own boxes: the rate prompt (five stars,
// then rate), the piggy bank (takes a full one, for a video when it watches videos, else closes it) and
// the shop (buys a random item while the coins reach its price and one is left, then closes). In the sweet
// shop's menu it opens the shop when the coins reach the price of a random item and something is left to
// get, and a full piggy bank through its bubble or its button; each once for the coins or the balance it
// saw, so a box it could not use is not opened again and again. It presses at most one thing every half
// second, as a person waiting for each animation would.
class EconomyPlayer {
public:
    EconomyPlayer(VideoAnswer videos, std::ostream& out) : videos_(videos), out_(out) {}

    void Poll();

    // Whether it is still waiting for an animation or has something to open from the sweet shop's menu:
    // the menu's own player leaves the menu alone meanwhile.
    bool Busy() const;

private:
    bool AnswerRatePrompt();
    bool AnswerPiggyBank();
    bool AnswerShop();
    bool OpenFromMenu();
    bool WantsShop() const;
    bool WantsPiggyBank() const;

    VideoAnswer videos_;
    std::ostream& out_;
    int32_t wait_ = 0;
    // The coins with which the shop was last opened from the menu, and the piggy bank's balance.
    int32_t shopOpenedAtCoins_ = -1;
    int32_t piggyOpenedAtBalance_ = -1;
};

}  // namespace Creamline
