#pragma once

namespace Modules::General {

// The platform's own rate-the-app popup, which Android does not offer.
class ZqRatePopupManager {
public:
    ZqRatePopupManager() = delete;

    [[nodiscard]] static bool IsAvalaiblePopUp() { return false; }
    static void ShowPopUp() {}
};

}  // namespace Modules::General
