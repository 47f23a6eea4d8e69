#pragma once

#include <cstdint>
#include <ostream>

#include "app/creamline/ScriptedPlayer.h"

namespace Creamline {

// The part of the headless player that answers the card lottery and the single chest after a won level.
// In the lottery it touches the first closed card while picks remain (through the box's own camera, as a
// finger on the screen would), buys another series with a video when it watches videos, and otherwise
// presses no thanks or continue. At the single chest it opens a free chest, opens a paid one for a video
// when it watches videos (else declines once the no-thanks button has shown) and collects the prize. It
// presses at most one thing every half second, as a person waiting for each animation would.
class LotteryPlayer {
public:
    LotteryPlayer(VideoAnswer videos, std::ostream& out) : videos_(videos), out_(out) {}

    void Poll();

private:
    bool AnswerLottery();
    bool AnswerSingleChest();

    VideoAnswer videos_;
    std::ostream& out_;
    int32_t wait_ = 0;
    // The finger is on a card and comes up on the next frame.
    bool touching_ = false;
};

}  // namespace Creamline
