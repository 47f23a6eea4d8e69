#pragma once

#include <ostream>

namespace Creamline {

// How the headless player answers the first-run consent popup.
enum class ConsentAnswer { Accept, Wait };

// The player of a headless run: it does what a person at the phone would do to get the game going.
// For now that is answering the consent popup when it is on screen.
class ScriptedPlayer {
public:
    ScriptedPlayer(ConsentAnswer consent, std::ostream& out) : consent_(consent), out_(out) {}

    // Looks at the screen once a frame and taps what it is scripted to tap.
    void Poll();

private:
    ConsentAnswer consent_;
    std::ostream& out_;
};

}  // namespace Creamline
