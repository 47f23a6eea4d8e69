// The ad revenue payload: the report built from any impression the mediation SDK hands over is a JSON
// object that carries the impression's texts, and any payload the game's ad manager is given is read
// without a crash.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/mediation/MaxUtils.h"
#include "engine/core/Json.h"
#include "engine/core/MainThread.h"
#include "fuzz/FuzzSupport.h"
#include "shell/ShellRegistration.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "sdk/journal/Journal.h"

namespace {

// The input cut at NUL bytes, into at most `count` parts.
std::vector<std::string> Parts(std::string_view text, size_t count) {
    std::vector<std::string> parts;
    while (parts.size() + 1 < count) {
        const size_t end = text.find('\0');
        if (end == std::string_view::npos) {
            break;
        }
        parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    parts.emplace_back(text);
    parts.resize(count);
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    Engine::MainThread::Set();
    RegisterShellTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    const std::vector<std::string> parts = Parts(text, 5);
    Sdk::Mediation::AdInfo info;
    info.adUnitId = parts[0];
    info.placement = parts[1];
    info.creativeIdentifier = parts[2];
    info.networkName = parts[3];
    if (parts[4].size() >= sizeof(double)) {
        std::memcpy(&info.revenue, parts[4].data(), sizeof(double));
    }
    const std::string report =
        Modules::Max::MaxUtils::GetRevenueInfo(Modules::General::Abstraction::AdModule::RewardedVideo, info);
    const Engine::Json parsed = Engine::Json::parse(report, nullptr, false);
    FUZZ_CHECK(parsed.is_object(), report);

    static const auto manager = std::make_shared<Modules::Advertising::AdvertisingManagerFrostwell>();
    float revenue = 0.0f;
    if (size >= sizeof(float)) {
        std::memcpy(&revenue, data, sizeof(float));
    }
    manager->OnSendRevenue("max", std::string(text), parts[0], revenue);
    manager->OnSendRevenue("max", report, info.adUnitId, 0.5f);
    // The SDK stand-ins journal every call in memory; one input's records are dropped with it, so that
    // the journal does not grow for the whole run (and libFuzzer does not take the growth for a leak to
    // look for after every input).
    Sdk::Journal::Clear();
    return 0;
}
