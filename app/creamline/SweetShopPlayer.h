#pragma once

#include <ostream>

namespace Creamline {

// The automatic player in the sweet shop: once the menu is up and nothing covers it, and no other part of
// the player still wants the menu (to open the shop or the piggy bank), it buys the next interior grade
// whenever the coins reach its price, and otherwise presses play.
class SweetShopPlayer {
public:
    explicit SweetShopPlayer(std::ostream& out) : out_(out) {}

    // Looks at the sweet shop's menu once a frame; true when it pressed a button. With othersBusy it
    // leaves the menu alone this frame; without mayPlay it buys upgrades but starts no further level.
    bool Poll(bool othersBusy, bool mayPlay);

    // The sweet shop is the room on screen with nothing over it: no room switch, no box and no cover.
    [[nodiscard]] static bool SweetShopOnScreen();

private:
    std::ostream& out_;
};

}  // namespace Creamline
