#pragma once

#include <ostream>

namespace Creamline {

// The automatic player in the sweet shop: once the menu is up and nothing covers it, it buys the next
// interior grade whenever the coins reach its price, and otherwise presses play.
class SweetShopPlayer {
public:
    explicit SweetShopPlayer(std::ostream& out) : out_(out) {}

    // Looks at the sweet shop's menu once a frame; true when it pressed a button.
    bool Poll();

private:
    std::ostream& out_;
};

}  // namespace Creamline
