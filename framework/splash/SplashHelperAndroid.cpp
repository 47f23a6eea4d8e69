/*
 * Loads the splash image with a blocking call built on an asynchronous read. LoadSplash works out
 * the location, Download requests the bytes and polls on the calling thread until they arrive or
 * time runs out, and the decoded size together with the splash mode gives the drawn size. A
 * failure before that last step logs a warning and returns no texture. SplashSize reports what the
 * last successful load stored.
 */
#include "framework/splash/SplashHelperAndroid.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Workers.h"
#include "engine/runtime/Application.h"
#include "framework/android/ZqAndroidJavaSingletone.h"
#include "framework/assets/PathUtils.h"
#include "framework/extensions/Utilities.h"
#include "framework/splash/SplashHelperUtility.h"

namespace Modules::General {
namespace {

using Bytes = std::vector<uint8_t>;

Engine::Task<Bytes> ReadLocalFile(const std::string& location) {
    std::string_view path = location;
    if (path.starts_with(PathUtils::WWW_FILE_PREFIX)) {
        path.remove_prefix(PathUtils::WWW_FILE_PREFIX.size());
    }
    // The lambda holds its own copies of the path and the location, because after a time-out the
    // read can still be running when the caller's string is gone.
    return Engine::Workers::Run([file = std::filesystem::path(path), location] {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw Engine::Exception("Cannot read " + location);
        }
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
}

}  // namespace

SplashHelperAndroid::SplashHelperAndroid(Request request, std::chrono::milliseconds timeout)
    : request(request ? std::move(request) : Request(&ReadLocalFile)), timeout(timeout) {}

std::string SplashHelperAndroid::SplashLocation() {
    const std::string streamingAssets = Engine::Application::streamingAssetsPath();
    if (streamingAssets.empty()) {
        return {};
    }
    return PathUtils::AppendPathComponent(PathUtils::RemoveLastPathComponent(streamingAssets),
                                          SplashImagePath);
}

std::optional<std::vector<uint8_t>> SplashHelperAndroid::Download(const std::string& location) const {
    const Engine::Task<Bytes> download = request(location);
    // The clock starts once the request has returned its task. It is a steady clock, so a change
    // of the system time neither shortens nor lengthens the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The wait comes before the deadline check, so even a timeout of zero gives the read one poll
    // interval to finish.
    while (!download.Wait(kPollInterval)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            Engine::Log::Warning("SplashHelper: the splash image did not load within " +
                                 std::to_string(timeout.count()) + " ms; the loader goes on without it");
            return std::nullopt;
        }
    }
    if (download.IsFaulted()) {
        Engine::Log::Warning("SplashHelper: no splash image: " +
                             Engine::ExceptionMessage(download.Exception()));
        return std::nullopt;
    }
    return download.Result();
}

std::shared_ptr<Texture2D> SplashHelperAndroid::LoadSplash() {
    const std::string location = SplashLocation();
    if (location.empty()) {
        Engine::Log::Warning("SplashHelper: no splash image: the app has no streaming-assets path");
        return nullptr;
    }
    const std::optional<Bytes> bytes = Download(location);
    if (!bytes) {
        return nullptr;
    }
    // The 4 by 4 size is a placeholder; width and height are read for the splash size only after
    // LoadImage has succeeded.
    auto texture = std::make_shared<Texture2D>(4, 4);
    if (!texture->LoadImage(*bytes)) {
        Engine::Log::Warning("SplashHelper: the splash image is not a PNG image: " + location);
        return nullptr;
    }
    texture->SetDontSave(true);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    const int32_t splashMode = ZqAndroidJavaSingletone<Utilities::Utilities>::CallStatic<int32_t>(
        GetMetaDataMethodName, {std::string(SplashMetaDataKey)});
    // A mode that is not supported throws before the assignment, so the earlier size stays and the
    // new texture is dropped with its local pointer.
    splashSize = SplashHelperUtility::CalculateSplashSize(
        {static_cast<float>(texture->width()), static_cast<float>(texture->height())}, splashMode);
    return texture;
}

}  // namespace Modules::General
