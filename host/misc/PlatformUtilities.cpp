/*
 * Passes web and store addresses to the system's URL opener and tells whether the build is up to
 * date. An address is reduced to its scheme, which is compared with http, https and the one scheme
 * that belongs to the build's store, so a link for another store is refused like an unknown
 * scheme. Nothing is kept between calls.
 */
#include "host/misc/PlatformUtilities.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "framework/activity/ZqActivity.h"
#include "framework/services/PlatformInfo.h"

namespace Modules::General {

namespace {

// The scheme of the store app the build targets.
std::string_view StoreScheme(Tessel::AndroidTarget target) {
    switch (target) {
        case Tessel::AndroidTarget::GooglePlay:
            return "market";
        case Tessel::AndroidTarget::Amazon:
            return "amzn";
        case Tessel::AndroidTarget::Samsung:
            return "samsungapps";
        case Tessel::AndroidTarget::Huawei:
            return "appmarket";
        case Tessel::AndroidTarget::None:
            break;
    }
    return {};
}

// The address's scheme in lower case, or "" when it has none.
std::string SchemeOf(std::string_view url) {
    const size_t colon = url.find(':');
    // The cast to unsigned char is needed because the character functions are undefined for
    // negative values, which a plain char can hold for non-ASCII bytes.
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) {
        return {};
    }
    std::string scheme(url.substr(0, colon));
    const bool wellFormed = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
    if (!wellFormed) {
        return {};
    }
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

}  // namespace

bool ZqApplicationVersionComparator::IsCurrentGameVersionLatest() {
    return !ZqActivity::IsNeedUpdate();
}

void ZqApplicationWebViewController::ShowUrlInApplication(const std::string& url, const std::string&) {
    const std::string scheme = SchemeOf(url);
    const std::string_view store = StoreScheme(Tessel::PlatformInfo::AndroidTarget());
    const bool web = (scheme == "http" || scheme == "https") && url.size() > scheme.size() + 3 &&
                     url.compare(scheme.size(), 3, "://") == 0;
    // A store link needs only the colon and one more character. Without the empty check, a build
    // with no store would accept an address without a scheme, since both strings would be empty
    // and equal.
    const bool storeLink = !store.empty() && scheme == store && url.size() > scheme.size() + 1;
    if (!web && !storeLink) {
        Engine::Log::Warning("ShowUrlInApplication opens only http, https and store addresses; refused an address " +
                             (scheme.empty() ? std::string("without a scheme") : "with the scheme '" + scheme + "'"));
        return;
    }
    Engine::Application::OpenURL(url);
}

}  // namespace Modules::General
