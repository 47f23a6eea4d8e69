#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "framework/splash/ISplashHelper.h"

namespace Modules::General {

// The engine's static splash image as Android packs it among the app's drawable resources, with its size
// by the splash mode the engine writes into the manifest's meta-data. Main thread only.
class SplashHelperAndroid : public ISplashHelper {
public:
    static constexpr std::string_view GetMetaDataMethodName = "UtilitiesGetMetaDataInt";
    static constexpr std::string_view SplashMetaDataKey = "creamline.engine.SplashMode";
    // Where the image lies relative to the app package's root.
    static constexpr std::string_view SplashImagePath = "res/drawable/engine_static_splash.png";
    // How long LoadSplash waits for the image; a file of the app itself, so a longer wait means a stuck
    // device and the game goes on without the image.
    static constexpr std::chrono::milliseconds kLoadTimeout{5000};
    static constexpr std::chrono::milliseconds kPollInterval{5};

    // Requests the bytes at a location.
    using Request = std::function<Engine::Task<std::vector<uint8_t>>(const std::string& location)>;

    // The default request reads the local file the location names ("file://" optional) on a worker.
    explicit SplashHelperAndroid(Request request = {}, std::chrono::milliseconds timeout = kLoadTimeout);

    [[nodiscard]] Engine::Vector2 SplashSize() const override { return splashSize; }
    // Blocks until the image is read, polling every kPollInterval. No image (a request error, a time-out,
    // bytes that are no PNG) is none and leaves SplashSize as it was; a splash mode other than 0, 1 and 2 is
    // NotImplementedException.
    [[nodiscard]] std::shared_ptr<Texture2D> LoadSplash() override;
    // Nothing is released on Android.
    void UnloadSplash(const std::shared_ptr<Texture2D>& texture) override {}

    // The streaming-assets path without its last component, followed by SplashImagePath; empty when the
    // app has no streaming-assets path.
    [[nodiscard]] static std::string SplashLocation();

private:
    // The downloaded bytes, or none with the reason logged.
    [[nodiscard]] std::optional<std::vector<uint8_t>> Download(const std::string& location) const;

    Request request;
    std::chrono::milliseconds timeout;
    Engine::Vector2 splashSize;
};

}  // namespace Modules::General
