#pragma once

#include <cstdint>
#include <ostream>
#include <utility>

#include "app/creamline/ScriptedPlayer.h"

namespace Creamline {

// The part of the headless player that answers the reward boxes after a won level: the level complete
// box (a video for each offer when asked to watch, else the decline button), the nine chests (a closed
// chest while there are keys, the video for more keys or no thanks, the collect button of a won prize)
// and the content receive box (Get). It looks once a frame and presses at most one button every
// half second, as a person waiting for each animation would.
class RewardBoxesPlayer {
public:
    RewardBoxesPlayer(VideoAnswer videos, std::ostream& out) : videos_(videos), out_(out) {}

    void Poll();

private:
    bool AnswerLevelComplete();
    bool AnswerChests();
    bool AnswerContentReceive();

    VideoAnswer videos_;
    std::ostream& out_;
    int32_t wait_ = 0;
    // Frames the offer of the level complete box's current stage has waited for its video to load.
    int32_t videoWait_ = 0;
    // The box (instance id) and stage that wait is for.
    std::pair<int32_t, int32_t> videoWaitStage_{0, -1};
};

}  // namespace Creamline
