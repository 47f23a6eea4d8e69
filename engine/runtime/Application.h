#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace Engine {

// The platform the game runs on, numbered as engines number it.
enum class RuntimePlatform : int32_t {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
    WebGLPlayer = 17,
};

// The user's language, numbered as engines number it.
enum class SystemLanguage : int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Hugarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// What the game knows about the application and its surroundings. The host sets the paths and the
// device's answers at start; tests set whatever they need and call Reset. Main thread only.
class Application {
public:
    // Back to the defaults: no paths, Android, English, reachable via the local network, focused, no
    // opened URLs, no quit request, and no handlers on the events.
    static void Reset();

    // The folder for the game's own files (saves, caches); set by the host.
    [[nodiscard]] static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // The folder for files the system may clear (caches); set by the host.
    [[nodiscard]] static std::string temporaryCachePath();
    static void SetTemporaryCachePath(std::string path);
    // The assets root and its streaming-files folder; set by the host.
    [[nodiscard]] static std::string dataPath();
    static void SetDataPath(std::string path);
    [[nodiscard]] static std::string streamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);

    [[nodiscard]] static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    // True for the editor platforms.
    [[nodiscard]] static bool isEditor();
    // True for Android and iPhone.
    [[nodiscard]] static bool isMobilePlatform();
    // Always true: game code only runs while the game plays.
    [[nodiscard]] static bool isPlaying() { return true; }

    [[nodiscard]] static std::string version();
    static void SetVersion(std::string version);
    // The bundle identifier.
    [[nodiscard]] static std::string identifier();
    static void SetIdentifier(std::string identifier);
    [[nodiscard]] static std::string productName();
    static void SetProductName(std::string name);
    [[nodiscard]] static std::string companyName();
    static void SetCompanyName(std::string name);

    [[nodiscard]] static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    [[nodiscard]] static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // The same setting as Time::targetFrameRate.
    [[nodiscard]] static int32_t targetFrameRate();
    static void SetTargetFrameRate(int32_t rate);

    [[nodiscard]] static bool runInBackground();
    static void SetRunInBackground(bool value);

    // Records the address and logs it; nothing is opened (no browser or shell ever sees it).
    static void OpenURL(const std::string& url);

    // Every message of the log, with its stack trace and kind, on the thread that logged it.
    static Log::MessageEvent& logMessageReceived() { return Log::MessageReceived(); }
    // Every address passed to OpenURL since the last Reset, oldest first.
    [[nodiscard]] static std::vector<std::string> openedURLs();

    // Asks the host to stop the game; the host reads the request after the frame.
    static void Quit(int32_t exitCode = 0);
    [[nodiscard]] static bool quitRequested();
    [[nodiscard]] static int32_t exitCode();

    [[nodiscard]] static bool isFocused();
    // The host reports a focus change; focusChanged is raised only when the focus really changes.
    static void SetFocused(bool focused);
    // The host calls this as the game stops; quitting is raised on the first call only.
    static void RaiseQuitting();

    // Raised with the new focus.
    static Event<bool>& focusChanged();
    static Event<>& quitting();
};

}  // namespace Engine
