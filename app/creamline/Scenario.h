#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/runtime/Application.h"

namespace Engine {
class Player;
}

namespace Creamline {

class GameAccount;
class WallClock;

// The device languages the runner can set, by their lower-case English names.
const std::map<std::string, Engine::SystemLanguage>& LanguageNames();

// What a QA engineer scripts on top of the headless player: steps read from a JSON file, each with a
// trigger and an action, each carried out once, the first time its trigger holds:
//
//   {"steps": [
//     {"at": {"frame": 120},            "action": "tap",        "object": "PlayButton"},
//     {"at": {"seconds": 4.5},          "action": "hold",       "point": [540, 1200]},
//     {"at": {"seconds": 6},            "action": "release"},
//     {"at": {"room": "GameplayRoom"},  "action": "background", "seconds": 30},
//     {"at": {"box": "LevelFailedBox"}, "action": "adFill",     "format": "rewarded", "fill": "noFill"},
//     {"at": {"event": "level_start"},  "action": "language",   "language": "arabic"},
//     {"at": {"frame": 10},             "action": "resolution", "width": 1080, "height": 2340},
//     {"at": {"frame": 200},            "action": "consent",    "answer": "accept"},
//     {"at": {"seconds": 60},           "action": "stop"}
//   ]}
//
// Triggers: a frame reached, game seconds reached, a room entered, a box opened, an analytics event sent
// (by name, counted from the start of the run). Actions: tap (press, and release at the next frame) or hold
// an object by name (at the centre of its rectangle; where no event system delivers the pointer, the
// object's pointer handlers get the press, the release and the click directly, as the event system would
// give them) or a screen point (pixels from the bottom left),
// release the pointer, go to the background for some seconds of wall clock and come back, set the device's
// language or the screen's resolution, accept the consent popup, set how the ad SDK answers every later
// load of a format (fill, noFill, error, never), and stop the run. Each action carried out prints a line
// "scenario: ..." in the account.
class Scenario {
public:
    // Reads the file; nothing, with a sentence in `problem`, when it cannot be read or a step is not one of
    // the forms above.
    static std::optional<Scenario> Read(const std::filesystem::path& file, std::string& problem);
    static std::optional<Scenario> Parse(const Engine::Json& scenario, std::string& problem);

    // Called before each frame: carries out the steps whose trigger holds now. True once a stop step ran.
    bool Poll(Engine::Player& player, const GameAccount& account, WallClock& clock, int fps, std::ostream& out);

    [[nodiscard]] size_t size() const { return steps_.size(); }

private:
    enum class Trigger { Frame, Seconds, Room, Box, Event };
    enum class Action { Tap, Hold, Release, Background, Language, Resolution, Consent, AdFill, Stop };
    struct Step {
        Trigger trigger = Trigger::Frame;
        int64_t frame = 0;
        double seconds = 0.0;
        std::string name;  // the room, box or event of the trigger
        Action action = Action::Stop;
        std::optional<std::string> object;
        std::optional<Engine::Vector2> point;
        double backgroundSeconds = 0.0;
        Engine::SystemLanguage language = Engine::SystemLanguage::English;
        int32_t width = 0;
        int32_t height = 0;
        int format = 0;  // Sdk::Mediation::AdFormat
        std::string fill;
        bool done = false;
    };

    bool Holds(const Step& step, const Engine::Player& player, const GameAccount& account, int fps) const;
    void Carry(Step& step, Engine::Player& player, WallClock& clock, std::ostream& out);

    // Lets the pointer go: on the object pressed (up, and a click), when there is no event system to
    // deliver it.
    void Release();

    std::vector<Step> steps_;
    // A tap's press is released at the next poll.
    bool releaseTap_ = false;
    // The object pressed directly, while the pointer is down on it.
    Engine::Ref<Engine::GameObject> pressed_;
    Engine::PointerEventData pressData_;
};

}  // namespace Creamline
