/*
 * Stands in for an ad SDK: it journals the calls the game makes and answers loads, shows and
 * initialisation from scripts or from a simulated desktop device. Load and Show number the
 * request, pick an answer and hand it to Respond, which makes one callback per step; steps without
 * a delay go to Deliver, later ones become timers that Tick releases. Callbacks end in Raise or
 * RaiseInitialized, which update the state, journal the event and then invoke the subscribers. The
 * state is a single unlocked static, so the code belongs on the main thread. The host has to call
 * Tick and drain the main-thread queue for delayed and queued callbacks to arrive.
 */
#include "sdk/mediation/MediationSdk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <variant>

#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/runtime/Time.h"

namespace Sdk::Mediation {
namespace {

// The per-format arrays have this size and are indexed by the cast enum value, so a format with a
// value of 3 or more would read past their end.
constexpr size_t kFormats = 3;

// What a callback falls back to when the answer's ad leaves its unit id or placement empty.
struct Request {
    std::string adUnitId;
    std::string placement;
};

// The counters go up before a script is looked up, so the first request is number 1. A numbered
// script wins over the one for every request.
struct FormatState {
    int32_t loads = 0;
    int32_t shows = 0;
    // Keyed by request number and kept after use. A script for a number that has already passed is
    // not reached, since the counters only start over in Reset, which drops the scripts too.
    std::map<int32_t, Answer> numberedLoads;
    std::map<int32_t, Answer> numberedShows;
    std::optional<Answer> everyLoad;
    std::optional<Answer> everyShow;
    // The latest requests are kept so that Fire can answer them long after the call returned.
    Request lastLoad;
    Request lastShow;
    // Loaded ads by unit id, until a show takes them (banners keep theirs until destroyed).
    std::map<std::string, AdInfo> ready;
};

// One ad callback on its way to the adapter.
struct Callback {
    AdFormat format = AdFormat::Interstitial;
    AdEvent event = AdEvent::Loaded;
    AdInfo ad;
    // Copied from the answer whatever the event is; only the two failure events pass it on. The
    // reward likewise matters only for RewardReceived.
    ErrorInfo error;
    Reward reward;
};

// A callback (or the initialised callback) waiting for its time.
struct Timer {
    // A point in unscaled game time, not a delay.
    double due = 0.0;
    // Breaks ties between equal due times, because std::sort may swap equal elements.
    uint64_t order = 0;
    // Applied once the time has come: a NextDrain timer is posted to the queue by Tick and raised
    // at a drain after that.
    Delivery delivery = Delivery::NextDrain;
    std::variant<Callback, SdkConfiguration> what;
};

// Everything Reset forgets; the events are cleared separately since they cannot be reassigned.
struct Data {
    // Goes up by one with each Reset and is the one value carried across it. Posted callbacks
    // compare it to tell whether they are stale.
    uint64_t generation = 0;
    std::string sdkKey;
    bool hasUserConsent = false;
    std::string userSegmentName;
    bool tablet = false;
    SdkConfiguration configuration;
    std::optional<InitializationAnswer> initialization;
    std::array<FormatState, kFormats> formats;
    // Units shown and not yet hidden or destroyed, whether or not their ad has loaded. Raise looks
    // here to see if a banner that has just loaded is already on show.
    std::set<std::string> visibleBanners;
    std::vector<Timer> timers;
    uint64_t nextOrder = 0;
    // Holding a value is what switches the desktop behaviour on; the value is the source of its
    // random draws.
    std::optional<Engine::RandomSource> desktop;
};

struct State {
    Data data;
    Engine::Event<const SdkConfiguration&> onInitialized;
    std::array<AdCallbacks, kFormats> callbacks;
};

// Built on first use and never replaced, only assigned into, so references to its members stay
// valid even when a subscriber calls Reset.
State& TheState() {
    static State state;
    return state;
}

size_t IndexOf(AdFormat format) {
    return static_cast<size_t>(format);
}

FormatState& FormatOf(AdFormat format) {
    return TheState().data.formats[IndexOf(format)];
}

void Record(std::string_view call, Engine::Json args = Engine::Json::object()) {
    Journal::Append(MediationSdk::kJournalName, call, std::move(args));
}

// The keys depend on the event: a failed load has no ad details beyond the unit id, a failed
// display has both the ad and the error, and a reward adds its label and amount.
Engine::Json ArgsOf(const Callback& callback) {
    Engine::Json args = {{"format", ToString(callback.format)}, {"adUnitId", callback.ad.adUnitId}};
    if (callback.event != AdEvent::LoadFailed) {
        args["placement"] = callback.ad.placement;
        args["creativeIdentifier"] = callback.ad.creativeIdentifier;
        args["networkName"] = callback.ad.networkName;
        args["revenue"] = callback.ad.revenue;
        args["revenuePrecision"] = callback.ad.revenuePrecision;
    }
    if (callback.event == AdEvent::LoadFailed || callback.event == AdEvent::DisplayFailed) {
        args["errorCode"] = callback.error.code;
        args["errorMessage"] = callback.error.message;
        args["adLoadFailureInfo"] = callback.error.adLoadFailureInfo;
    }
    if (callback.event == AdEvent::RewardReceived) {
        args["rewardLabel"] = callback.reward.label;
        args["rewardAmount"] = callback.reward.amount;
    }
    return args;
}

// Declared early because Raise and Deliver call each other.
void Deliver(Callback callback, Delivery delivery);

// The order is state, journal, subscribers. A handler of OnLoaded can therefore show the ad at
// once and find it ready, and the calls it makes are journaled after the callback that led to
// them.
void Raise(const Callback& callback) {
    Data& data = TheState().data;
    FormatState& format = FormatOf(callback.format);
    const AdInfo& ad = callback.ad;
    if (callback.event == AdEvent::Loaded) {
        // A newer load of the same unit replaces the ad that was waiting. Scripted and fired
        // Loaded events store their ad here too.
        format.ready.insert_or_assign(ad.adUnitId, ad);
    }
    Record("On" + std::string(ToString(callback.event)), ArgsOf(callback));

    AdCallbacks& callbacks = TheState().callbacks[IndexOf(callback.format)];
    switch (callback.event) {
        case AdEvent::Loaded:
            callbacks.OnLoaded.Invoke(ad);
            break;
        case AdEvent::LoadFailed:
            callbacks.OnLoadFailed.Invoke(ad.adUnitId, callback.error);
            break;
        case AdEvent::Displayed:
            callbacks.OnDisplayed.Invoke(ad);
            break;
        case AdEvent::DisplayFailed:
            callbacks.OnDisplayFailed.Invoke(ad, callback.error);
            break;
        case AdEvent::Clicked:
            callbacks.OnClicked.Invoke(ad);
            break;
        case AdEvent::RewardReceived:
            callbacks.OnRewardReceived.Invoke(ad, callback.reward);
            break;
        case AdEvent::Hidden:
            callbacks.OnHidden.Invoke(ad);
            break;
        case AdEvent::RevenuePaid:
            callbacks.OnRevenuePaid.Invoke(ad);
            break;
    }

    // On the desktop a banner that finishes loading while it is shown pays for its first impression.
    if (data.desktop && callback.format == AdFormat::Banner && callback.event == AdEvent::Loaded &&
        data.visibleBanners.contains(ad.adUnitId)) {
        // A desktop show made before the load finished found no ad and had no answer, so the
        // payment is made here. Using the next drain puts it after the OnLoaded subscribers have
        // run.
        Deliver({AdFormat::Banner, AdEvent::RevenuePaid, ad, {}, {}}, Delivery::NextDrain);
    }
}

void RaiseInitialized(const SdkConfiguration& configuration) {
    // Stored before the subscribers run, so that a handler calling GetSdkConfiguration gets the
    // new values.
    TheState().data.configuration = configuration;
    Record("OnInitialized", {{"isSuccessfullyInitialized", configuration.isSuccessfullyInitialized},
                             {"countryCode", configuration.countryCode}});
    TheState().onInitialized.Invoke(configuration);
}

// Runs `raise` now, or at the next drain unless a Reset came in between.
template <class Raiser>
void Dispatch(Delivery delivery, Raiser raise) {
    // Runs inside the caller's own stack, so handlers may call back into the SDK before the load,
    // show or Tick has returned.
    if (delivery == Delivery::AtOnce) {
        raise();
        return;
    }
    // Taken by value when posting. Posted at generation 4, a callback finds 5 after a Reset and
    // does nothing.
    const uint64_t generation = TheState().data.generation;
    Engine::MainThreadQueue::Post([generation, raise = std::move(raise)] {
        if (TheState().data.generation == generation) {
            raise();
        }
    });
}

// The closure owns the callback, since the queue runs it after the caller's variables are gone.
void Deliver(Callback callback, Delivery delivery) {
    Dispatch(delivery, [callback = std::move(callback)] { Raise(callback); });
}

void DeliverInitialized(SdkConfiguration configuration, Delivery delivery) {
    Dispatch(delivery, [configuration = std::move(configuration)] { RaiseInitialized(configuration); });
}

bool IsLoadEvent(AdEvent event) {
    return event == AdEvent::Loaded || event == AdEvent::LoadFailed;
}

double Now() {
    return Engine::Time::unscaledTimeAsDouble();
}

void AddTimer(double afterSeconds, Delivery delivery, std::variant<Callback, SdkConfiguration> what) {
    Data& data = TheState().data;
    // The running number records the order of creation, which Tick uses to keep steps with the
    // same due time in sequence.
    data.timers.push_back({Now() + afterSeconds, data.nextOrder++, delivery, std::move(what)});
}

// Delivers the answer's steps that are due now and keeps the later ones for Tick. Empty unit ids and
// placements are the request's: `load` for the load callbacks, `show` for the others.
void Respond(AdFormat format, const Answer& answer, const Request& load, const Request& show) {
    for (const Step& step : answer.steps) {
        const Request& request = IsLoadEvent(step.event) ? load : show;
        // Each step gets its own copy of the ad, because the blanks are filled from the load for
        // one event and from the show for another.
        Callback callback{format, step.event, answer.ad, answer.error, answer.reward};
        // The two fields are filled separately, so a script can name its own unit and still take
        // the request's placement.
        if (callback.ad.adUnitId.empty()) {
            callback.ad.adUnitId = request.adUnitId;
        }
        if (callback.ad.placement.empty()) {
            callback.ad.placement = request.placement;
        }
        // Delays count from the request, not from the step before: steps at 0 and 6 seconds give
        // one callback now and one timer due at now plus 6. A negative delay counts as none.
        if (step.afterSeconds > 0.0) {
            AddTimer(step.afterSeconds, answer.delivery, std::move(callback));
        } else {
            Deliver(std::move(callback), answer.delivery);
        }
    }
}

void AnswerInitialization(const InitializationAnswer& answer) {
    // The call stays in the journal, but no callback follows.
    if (!answer.answers) {
        return;
    }
    if (answer.afterSeconds > 0.0) {
        AddTimer(answer.afterSeconds, answer.delivery, answer.configuration);
    } else {
        DeliverInitialized(answer.configuration, answer.delivery);
    }
}

// An answer without steps is still an answer. With Fills for every load and Never for number 2,
// loads 1 and 3 fill, load 2 stays silent, and the desktop behaviour is not asked either.
std::optional<Answer> Scripted(const std::map<int32_t, Answer>& numbered, const std::optional<Answer>& every,
                               int32_t number) {
    const auto found = numbered.find(number);
    return found != numbered.end() ? std::optional<Answer>(found->second) : every;
}

// Revenue is kept to six decimals, as networks report it.
double Revenue(Engine::RandomSource& random, float min, float max) {
    // For example 0.0034567 becomes 3456.7, rounds to 3457 and comes back as 0.003457.
    return std::round(static_cast<double>(random.Range(min, max)) * 1e6) / 1e6;
}

// Delay, fill, network and revenue are drawn in this order from one source. Adding, dropping or
// moving a draw changes what every later request gets from the same seed.
Answer DesktopLoad(Engine::RandomSource& random, AdFormat format, int32_t number) {
    static const std::vector<std::string> networks = {"Desktop Exchange", "Sample Ads", "Loopback Media"};
    const double delay = random.Range(1.0f, 2.0f);
    // The delay is drawn first, so a load that finds no ad takes as long to answer as one that
    // fills.
    if (random.value() < 0.1f) {
        Answer answer = Answer::Fails(204, "No Fill").After(delay);
        // Replaces the "scripted" text that Fails puts there.
        answer.error.adLoadFailureInfo = "No mediated network had an ad for this request.";
        return answer;
    }
    Answer answer = Answer::Fills().After(delay);
    // Overwrites the scripted defaults of the ad. Its unit id stays empty for Respond to fill in.
    answer.ad.networkName = random.Element(networks);
    answer.ad.creativeIdentifier = "desktop-" + std::string(ToString(format)) + "-" + std::to_string(number);
    answer.ad.revenuePrecision = "estimated";
    switch (format) {
        case AdFormat::Interstitial:
            answer.ad.revenue = Revenue(random, 0.002f, 0.01f);
            break;
        case AdFormat::Rewarded:
            answer.ad.revenue = Revenue(random, 0.005f, 0.02f);
            break;
        case AdFormat::Banner:
            answer.ad.revenue = Revenue(random, 0.0002f, 0.001f);
            break;
    }
    return answer;
}

// A loaded full-screen ad shows at once, pays, plays for a few seconds and closes; a rewarded one rewards
// as it ends. A banner pays when it is shown loaded. Without a loaded ad nothing plays.
std::optional<Answer> DesktopShow(Engine::RandomSource& random, AdFormat format,
                                  const std::optional<AdInfo>& loaded) {
    // An unloaded banner gets no answer, as it can still load while on show and is then paid for
    // in Raise. A full-screen format reports a failed display instead.
    if (!loaded) {
        if (format == AdFormat::Banner) {
            return std::nullopt;
        }
        Answer answer = Answer::DisplayFails(-24, "Ad not ready");
        answer.error.adLoadFailureInfo =
            "The ad unit has no loaded ad: it was never loaded or already shown.";
        return answer;
    }
    Answer answer;
    // The ad keeps its unit id and revenue from the load. A desktop load leaves the placement
    // empty, so Respond fills in the show's: an ad shown with "shop" reports "shop" in its
    // callbacks.
    answer.ad = *loaded;
    if (format == AdFormat::Banner) {
        answer.steps = {{AdEvent::RevenuePaid, 0.0}};
        return answer;
    }
    const double length = format == AdFormat::Rewarded ? random.Range(5.0f, 8.0f) : random.Range(3.0f, 5.0f);
    answer.steps = {{AdEvent::Displayed, 0.0}, {AdEvent::RevenuePaid, 0.0}};
    if (format == AdFormat::Rewarded) {
        // Must be added before Hidden. Both share one due time, say 6 seconds, and only the order
        // of the steps makes the reward arrive before the ad closes.
        answer.steps.push_back({AdEvent::RewardReceived, length});
    }
    answer.steps.push_back({AdEvent::Hidden, length});
    return answer;
}

// The script is asked first and the desktop behaviour second. If neither answers, the load stays
// open until a test calls Fire.
void Load(AdFormat format, const std::string& adUnitId) {
    Data& data = TheState().data;
    FormatState& state = FormatOf(format);
    const int32_t number = ++state.loads;
    // Loads have no placement, so the one left from an earlier request is not carried over.
    state.lastLoad = {adUnitId, ""};
    std::optional<Answer> answer = Scripted(state.numberedLoads, state.everyLoad, number);
    if (!answer && data.desktop) {
        answer = DesktopLoad(*data.desktop, format, number);
    }
    if (answer) {
        // Copied because a callback raised at once may start another load, which overwrites
        // lastLoad while Respond is still reading.
        const Request request = state.lastLoad;
        Respond(format, *answer, request, request);
    }
}

// Takes the loaded ad before choosing the answer, so a scripted show uses it up as well, although
// its callbacks carry the script's own ad. Only the desktop behaviour looks at what was loaded.
void Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    Data& data = TheState().data;
    FormatState& state = FormatOf(format);
    const int32_t number = ++state.shows;
    state.lastShow = {adUnitId, placement};
    std::optional<AdInfo> loaded;
    if (const auto found = state.ready.find(adUnitId); found != state.ready.end()) {
        loaded = found->second;
        if (format != AdFormat::Banner) {
            // Erased before the callbacks go out, so an ad that a handler loads at once during
            // this show is not lost. A second show without a new load finds nothing.
            state.ready.erase(found);
        }
    }
    std::optional<Answer> answer = Scripted(state.numberedShows, state.everyShow, number);
    if (!answer && data.desktop) {
        answer = DesktopShow(*data.desktop, format, loaded);
    }
    if (answer) {
        // Copied for the same reason as in Load: a handler may show another ad and change
        // lastShow.
        const Request request = state.lastShow;
        Respond(format, *answer, request, request);
    }
}

}  // namespace

// Without delays the steps are delivered in the order given, and none of them waits for Tick.
Answer Answer::Of(std::vector<AdEvent> events) {
    Answer answer;
    for (const AdEvent event : events) {
        answer.steps.push_back({event, 0.0});
    }
    return answer;
}

Answer Answer::Fails(int32_t code, std::string message) {
    Answer answer = Of({AdEvent::LoadFailed});
    answer.error = {code, std::move(message), "scripted"};
    return answer;
}

Answer Answer::DisplayFails(int32_t code, std::string message) {
    Answer answer = Of({AdEvent::DisplayFailed});
    answer.error = {code, std::move(message), "scripted"};
    return answer;
}

// Works on a copy, so a shared answer is left unchanged and calls can be chained. Steps with a
// delay still wait, and are then raised inside Tick.
Answer Answer::AtOnce() const {
    Answer answer = *this;
    answer.delivery = Delivery::AtOnce;
    return answer;
}

// Adds to the delays already there, so the gaps between steps are kept: steps at 0 and 5 seconds
// become 2 and 7 after After(2), and a second After(1) makes them 3 and 8.
Answer Answer::After(double seconds) const {
    Answer answer = *this;
    for (Step& step : answer.steps) {
        step.afterSeconds += seconds;
    }
    return answer;
}

void MediationSdk::SetSdkKey(const std::string& sdkKey) {
    // Only the redacted form goes into the journal, which may be written to a file; the full key
    // is kept in memory for SdkKey.
    Record("SetSdkKey", {{"sdkKey", Sdk::Journal::Redacted(sdkKey)}});
    TheState().data.sdkKey = sdkKey;
}

// Leaves no trace but the journal record, like the other calls here that do nothing except Record.
void MediationSdk::SetVerboseLogging(bool enabled) {
    Record("SetVerboseLogging", {{"enabled", enabled}});
}

void MediationSdk::InitializeSdk() {
    Record("InitializeSdk");
    const Data& data = TheState().data;
    // Copied, because a handler raised at once may script a new answer or call Reset while this
    // one is in use.
    std::optional<InitializationAnswer> answer = data.initialization;
    if (!answer && data.desktop) {
        // The other fields keep their defaults: a successful start with country "US", raised at
        // the drain after its time has come.
        answer = InitializationAnswer{.afterSeconds = 0.5};
    }
    if (answer) {
        AnswerInitialization(*answer);
    }
}

void MediationSdk::SetHasUserConsent(bool hasUserConsent) {
    Record("SetHasUserConsent", {{"hasUserConsent", hasUserConsent}});
    TheState().data.hasUserConsent = hasUserConsent;
}

bool MediationSdk::HasUserConsent() {
    const bool result = TheState().data.hasUserConsent;
    Record("HasUserConsent", {{"result", result}});
    return result;
}

void MediationSdk::SetIsAgeRestrictedUser(bool isAgeRestrictedUser) {
    Record("SetIsAgeRestrictedUser", {{"isAgeRestrictedUser", isAgeRestrictedUser}});
}

void MediationSdk::SetDoNotSell(bool doNotSell) {
    Record("SetDoNotSell", {{"doNotSell", doNotSell}});
}

void MediationSdk::ShowMediationDebugger() {
    Record("ShowMediationDebugger");
}

SdkConfiguration MediationSdk::GetSdkConfiguration() {
    const SdkConfiguration configuration = TheState().data.configuration;
    Record("GetSdkConfiguration", {{"result",
                                    {{"isSuccessfullyInitialized", configuration.isSuccessfullyInitialized},
                                     {"countryCode", configuration.countryCode}}}});
    return configuration;
}

void MediationSdk::SetUserSegmentName(const std::string& name) {
    Record("SetUserSegmentName", {{"name", name}});
    TheState().data.userSegmentName = name;
}

std::string MediationSdk::UserSegmentName() {
    std::string name = TheState().data.userSegmentName;
    Record("UserSegmentName", {{"result", name}});
    return name;
}

bool MediationSdk::IsTablet() {
    const bool result = TheState().data.tablet;
    Record("IsTablet", {{"result", result}});
    return result;
}

void MediationSdk::LoadInterstitial(const std::string& adUnitId) {
    Record("LoadInterstitial", {{"adUnitId", adUnitId}});
    Load(AdFormat::Interstitial, adUnitId);
}

void MediationSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Record("ShowInterstitial", {{"adUnitId", adUnitId}, {"placement", placement}});
    Show(AdFormat::Interstitial, adUnitId, placement);
}

void MediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    Record("LoadRewardedAd", {{"adUnitId", adUnitId}});
    Load(AdFormat::Rewarded, adUnitId);
}

void MediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Record("ShowRewardedAd", {{"adUnitId", adUnitId}, {"placement", placement}});
    Show(AdFormat::Rewarded, adUnitId, placement);
}

void MediationSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                           const std::string& value) {
    Record("SetBannerExtraParameter", {{"adUnitId", adUnitId}, {"key", key}, {"value", value}});
}

void MediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    Record("CreateBanner", {{"adUnitId", adUnitId}, {"position", ToString(position)}});
    // Counts as a load of the banner format, so the first banner created takes the script for load
    // number 1.
    Load(AdFormat::Banner, adUnitId);
}

void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color) {
    Record("SetBannerBackgroundColor",
           {{"adUnitId", adUnitId},
            {"color", {{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}}}});
}

void MediationSdk::ShowBanner(const std::string& adUnitId) {
    Record("ShowBanner", {{"adUnitId", adUnitId}});
    // Marked visible before the show is answered, so a handler raised at once already sees the
    // banner as shown. Repeated shows keep a single entry but each counts as a show.
    TheState().data.visibleBanners.insert(adUnitId);
    Show(AdFormat::Banner, adUnitId, "");
}

void MediationSdk::HideBanner(const std::string& adUnitId) {
    Record("HideBanner", {{"adUnitId", adUnitId}});
    // The loaded ad stays ready, so the banner can be shown again without another load.
    TheState().data.visibleBanners.erase(adUnitId);
}

void MediationSdk::DestroyBanner(const std::string& adUnitId) {
    Record("DestroyBanner", {{"adUnitId", adUnitId}});
    Data& data = TheState().data;
    data.visibleBanners.erase(adUnitId);
    FormatOf(AdFormat::Banner).ready.erase(adUnitId);
    // For a timer that holds an SdkConfiguration get_if gives null, so a pending initialisation is
    // kept, as are the timers of other units and formats.
    std::erase_if(data.timers, [&adUnitId](const Timer& timer) {
        const auto* callback = std::get_if<Callback>(&timer.what);
        return callback && callback->format == AdFormat::Banner && callback->ad.adUnitId == adUnitId;
    });
}

// The reference stays good for the whole run, but Reset removes the subscribers, so an adapter has
// to subscribe again after it.
Engine::Event<const SdkConfiguration&>& MediationSdk::OnInitialized() {
    return TheState().onInitialized;
}

AdCallbacks& MediationSdk::Callbacks(AdFormat format) {
    return TheState().callbacks[IndexOf(format)];
}

void MediationSdk::Tick() {
    Data& data = TheState().data;
    // Read once, so that all timers are judged against the same moment.
    const double now = Now();
    // Due timers are moved out before the first one is raised. A handler may add timers, which
    // could reallocate the vector while it is being walked.
    std::vector<Timer> due;
    std::erase_if(data.timers, [&due, now](Timer& timer) {
        if (timer.due > now) {
            return false;
        }
        due.push_back(std::move(timer));
        return true;
    });
    // After a long frame several timers may be due together. Those due at 3.2 with orders 7 and 8
    // and one due at 3.1 with order 9 are delivered as 9, 7, 8.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Raising at once may let the adapter make new requests; those go to the live state, not to `due`.
    for (Timer& timer : due) {
        if (auto* callback = std::get_if<Callback>(&timer.what)) {
            Deliver(std::move(*callback), timer.delivery);
        } else {
            DeliverInitialized(std::get<SdkConfiguration>(timer.what), timer.delivery);
        }
    }
}

void MediationSdk::InstallDesktopBehaviour() {
    // One draw from the game's generator seeds a separate source, so later ad draws do not shift
    // the game's own random sequence. Installing again starts a new source.
    TheState().data.desktop.emplace(Engine::Random::Range(0, INT32_MAX));
}

void MediationSdk::ScriptInitialization(InitializationAnswer answer) {
    // Never() counts as a script too and keeps the desktop behaviour from answering.
    TheState().data.initialization = std::move(answer);
}

void MediationSdk::ScriptLoad(AdFormat format, Answer answer) {
    FormatOf(format).everyLoad = std::move(answer);
}

void MediationSdk::ScriptLoad(AdFormat format, int32_t nth, Answer answer) {
    // Scripting the same number twice keeps the later answer.
    FormatOf(format).numberedLoads.insert_or_assign(nth, std::move(answer));
}

void MediationSdk::ScriptShow(AdFormat format, Answer answer) {
    FormatOf(format).everyShow = std::move(answer);
}

void MediationSdk::ScriptShow(AdFormat format, int32_t nth, Answer answer) {
    FormatOf(format).numberedShows.insert_or_assign(nth, std::move(answer));
}

void MediationSdk::ScriptTablet(bool isTablet) {
    TheState().data.tablet = isTablet;
}

// Does not count as a request, so the numbering of scripts is unaffected. Steps with a delay still
// wait for Tick, and before the first request of the format the blanks stay empty.
void MediationSdk::Fire(AdFormat format, Answer answer) {
    const FormatState& state = FormatOf(format);
    // Both are copied, because a handler raised at once may make a new request of the same format.
    const Request load = state.lastLoad;
    const Request show = state.lastShow;
    Respond(format, answer, load, show);
}

void MediationSdk::FireInitialized(InitializationAnswer answer) {
    AnswerInitialization(answer);
}

std::string MediationSdk::SdkKey() {
    return TheState().data.sdkKey;
}

std::vector<JournalRecord> MediationSdk::Journal() {
    return Sdk::Journal::Records(kJournalName);
}

std::vector<JournalRecord> MediationSdk::CallsOf(std::string_view call) {
    return Sdk::Journal::CallsOf(kJournalName, call);
}

void MediationSdk::Reset() {
    State& state = TheState();
    // Read before the data is wiped, since a fresh Data starts at 0. Without carrying it over, a
    // callback posted at generation 0 would still match after a Reset and reach the new
    // subscribers.
    const uint64_t generation = state.data.generation + 1;
    state.data = Data();
    state.data.generation = generation;
    // The subscribers live outside Data, so replacing the data does not remove them.
    state.onInitialized.Clear();
    for (AdCallbacks& callbacks : state.callbacks) {
        callbacks.Clear();
    }
    Sdk::Journal::Forget(kJournalName);
}

}  // namespace Sdk::Mediation
