#pragma once

#include <cstdint>
#include <ostream>

class GameplayController;
class GameplayRoomUI;

namespace Creamline {

// How the headless player answers the first-run consent popup.
enum class ConsentAnswer { Accept, Wait };
// How the headless player plays a level: as a person would, holding all the time, or not at all.
enum class LevelPlayer { Auto, Reckless, Idle };
// Whether the headless player watches the rewarded videos it is offered.
enum class VideoAnswer { Watch, Decline };

// The player of a headless run: it looks at the screen once a frame and does what a person at the phone
// would do: answers the consent popup, presses to start a level, holds while a dessert passes under the
// nozzle and lets go before an obstacle, holds through the finish and taps the jar.
class ScriptedPlayer {
public:
    ScriptedPlayer(ConsentAnswer consent, std::ostream& out) : consent_(consent), out_(out) {}
    ScriptedPlayer(ConsentAnswer consent, LevelPlayer player, VideoAnswer videos, std::ostream& out)
        : consent_(consent), player_(player), videos_(videos), out_(out) {}

    // Looks at the screen once a frame and taps what it is scripted to tap. The consent popup belongs to
    // the start-up, so it is looked for only while lookForConsent.
    void Poll(bool lookForConsent = true);

    // Whether the automatic player would hold now: a dessert is under the nozzle and no obstacle comes
    // within reach of the cream.
    static bool WantsToHold(const GameplayController& controller);

private:
    void PollConsent();
    void PollLevel();
    // Answers the box on top of the stack.
    void PollBoxes();
    void SetHolding(GameplayRoomUI& hud, bool hold);

    ConsentAnswer consent_;
    LevelPlayer player_ = LevelPlayer::Idle;
    VideoAnswer videos_ = VideoAnswer::Decline;
    std::ostream& out_;
    // The level being played, by instance id: a new level is often made where the last one was.
    int32_t levelId_ = 0;
    bool holding_ = false;
    int32_t tapFrames_ = 0;
    // The instance id of the last box answered.
    int32_t answeredBox_ = 0;
    // Whether the unanswered consent popup was reported.
    bool consentShown_ = false;
};

}  // namespace Creamline
