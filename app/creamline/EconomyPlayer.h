#pragma once

#include <cstdint>
#include <ostream>

#include "app/creamline/ScriptedPlayer.h"

namespace Creamline {

// The part of the headless player that answers the sweet shop's own boxes: the rate prompt (five stars,
// then rate), the piggy bank (takes a full one, for a video when it watches videos, else closes it) and
// the shop (buys a random item while the coins reach its price and one is left, then closes). It presses
// at most one thing every half second, as a person waiting for each animation would.
class EconomyPlayer {
public:
    EconomyPlayer(VideoAnswer videos, std::ostream& out) : videos_(videos), out_(out) {}

    void Poll();

private:
    bool AnswerRatePrompt();
    bool AnswerPiggyBank();
    bool AnswerShop();

    VideoAnswer videos_;
    std::ostream& out_;
    int32_t wait_ = 0;
};

}  // namespace Creamline
