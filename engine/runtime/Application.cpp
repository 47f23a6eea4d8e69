/*
 * Holds the application-wide settings and lifecycle flags in one process-wide state object, which
 * the accessors read and write directly. The frame rate is the exception and is forwarded to Time.
 * Quitting takes two steps: Quit records the request and exit code, and RaiseQuitting, called
 * separately, notifies the subscribers. Focus changes and quitting are announced through events
 * that live outside the state object.
 */
#include "engine/runtime/Application.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"

namespace Engine {

namespace {

// The initialisers are the values seen before any setter runs and again after Reset. The four
// paths start empty, so they must be set before they are of use.
struct ApplicationState {
    std::string persistentDataPath;
    std::string temporaryCachePath;
    std::string dataPath;
    std::string streamingAssetsPath;
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string version = "1.0.0";
    std::string identifier = "com.example.creamline";
    std::string productName = "Creamline";
    std::string companyName = "Example";
    SystemLanguage systemLanguage = SystemLanguage::English;
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool runInBackground = false;
    bool focused = true;
    bool quitRequested = false;
    int32_t exitCode = 0;
    bool quittingRaised = false;
    std::vector<std::string> openedURLs;
};

// Built on first use, so it is ready even for calls made during static initialisation.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

// The events are separate statics, so replacing the state doesn't drop their subscribers; they are
// cleared explicitly. Replacing it also lowers quittingRaised, which lets quitting be raised once
// more. The target frame rate belongs to Time and is not touched.
void Application::Reset() {
    State() = ApplicationState{};
    focusChanged().Clear();
    quitting().Clear();
}

std::string Application::persistentDataPath() {
    return State().persistentDataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    State().persistentDataPath = std::move(path);
}
std::string Application::temporaryCachePath() {
    return State().temporaryCachePath;
}
void Application::SetTemporaryCachePath(std::string path) {
    State().temporaryCachePath = std::move(path);
}
std::string Application::dataPath() {
    return State().dataPath;
}
void Application::SetDataPath(std::string path) {
    State().dataPath = std::move(path);
}
std::string Application::streamingAssetsPath() {
    return State().streamingAssetsPath;
}
// Changes only the reported string. StreamingAssets::path() works its folder out from
// Resources::root() and doesn't read this value.
void Application::SetStreamingAssetsPath(std::string path) {
    State().streamingAssetsPath = std::move(path);
}

RuntimePlatform Application::platform() {
    return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

// Derived from the platform on each call, so SetPlatform takes effect at once here and in
// isMobilePlatform.
bool Application::isEditor() {
    const RuntimePlatform platform = State().platform;
    return platform == RuntimePlatform::OSXEditor || platform == RuntimePlatform::WindowsEditor ||
           platform == RuntimePlatform::LinuxEditor;
}

bool Application::isMobilePlatform() {
    const RuntimePlatform platform = State().platform;
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

std::string Application::version() {
    return State().version;
}
void Application::SetVersion(std::string version) {
    State().version = std::move(version);
}
std::string Application::identifier() {
    return State().identifier;
}
void Application::SetIdentifier(std::string identifier) {
    State().identifier = std::move(identifier);
}
std::string Application::productName() {
    return State().productName;
}
void Application::SetProductName(std::string name) {
    State().productName = std::move(name);
}
std::string Application::companyName() {
    return State().companyName;
}
void Application::SetCompanyName(std::string name) {
    State().companyName = std::move(name);
}

SystemLanguage Application::systemLanguage() {
    return State().systemLanguage;
}
void Application::SetSystemLanguage(SystemLanguage language) {
    State().systemLanguage = language;
}

NetworkReachability Application::internetReachability() {
    return State().internetReachability;
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    State().internetReachability = reachability;
}

int32_t Application::targetFrameRate() {
    return Time::targetFrameRate();
}
void Application::SetTargetFrameRate(int32_t rate) {
    Time::SetTargetFrameRate(rate);
}

bool Application::runInBackground() {
    return State().runInBackground;
}
void Application::SetRunInBackground(bool value) {
    State().runInBackground = value;
}

// Opens nothing itself: the address is logged and appended to a list that openedURLs returns.
// Repeated addresses are kept, in call order.
void Application::OpenURL(const std::string& url) {
    if (url.empty()) {
        Log::Error("Application.OpenURL: the address is empty.");
        return;
    }
    Log::Info("Application.OpenURL: " + url);
    State().openedURLs.push_back(url);
}

std::vector<std::string> Application::openedURLs() {
    return State().openedURLs;
}

// Only records the request, so the code after the call keeps running and no event is raised here.
// A second call replaces the exit code: Quit(0) followed by Quit(3) leaves 3.
void Application::Quit(int32_t exitCode) {
    ApplicationState& state = State();
    state.quitRequested = true;
    state.exitCode = exitCode;
}

bool Application::quitRequested() {
    return State().quitRequested;
}
int32_t Application::exitCode() {
    return State().exitCode;
}

bool Application::isFocused() {
    return State().focused;
}

void Application::SetFocused(bool focused) {
    // The exchange stores the new value before the event is raised, so a handler that asks
    // isFocused() sees the new state. Focus starts as true, so a first SetFocused(true) raises
    // nothing, while SetFocused(false) raises the event with false.
    if (std::exchange(State().focused, focused) != focused) {
        focusChanged().Invoke(focused);
    }
}

void Application::RaiseQuitting() {
    // The flag is set before the handlers run, so a handler that calls RaiseQuitting again doesn't
    // start a second round.
    if (!std::exchange(State().quittingRaised, true)) {
        quitting().Invoke();
    }
}

// Returned by reference so that callers subscribe to the one shared event.
Event<bool>& Application::focusChanged() {
    static Event<bool> event;
    return event;
}

Event<>& Application::quitting() {
    static Event<> event;
    return event;
}

}  // namespace Engine
