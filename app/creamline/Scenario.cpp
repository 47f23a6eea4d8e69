/*
 * Reads a JSON list of steps and carries out each one at most once, when its trigger holds, on top
 * of a running game. Read loads the file and hands the document to Parse, which checks every step
 * before a scenario exists, so that a bad step refuses the run rather than breaking it halfway.
 * The frame loop then calls Poll, which first ends a tap begun on the call before, then asks Holds
 * about each step not yet done and passes those that are due to Carry. A press outlives the call
 * that made it, so its object, event data and pending release stay in members between calls.
 */
#include "app/creamline/Scenario.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "ads_analytics/consent/GDPRWindowController.h"
#include "app/creamline/GameAccount.h"
#include "app/creamline/WallClock.h"
#include "engine/player/Player.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "sdk/mediation/MediationSdk.h"

namespace Creamline {

// The keys must be lower case, because Parse lowers a step's language before it looks here. The
// map lives until the program ends, so the reference and the iterators found in it stay valid.
const std::map<std::string, Engine::SystemLanguage>& LanguageNames() {
    static const std::map<std::string, Engine::SystemLanguage> names = {
        {"arabic", Engine::SystemLanguage::Arabic},         {"english", Engine::SystemLanguage::English},
        {"french", Engine::SystemLanguage::French},         {"german", Engine::SystemLanguage::German},
        {"hebrew", Engine::SystemLanguage::Hebrew},         {"italian", Engine::SystemLanguage::Italian},
        {"japanese", Engine::SystemLanguage::Japanese},     {"portuguese", Engine::SystemLanguage::Portuguese},
        {"russian", Engine::SystemLanguage::Russian},       {"spanish", Engine::SystemLanguage::Spanish},
        {"thai", Engine::SystemLanguage::Thai},             {"turkish", Engine::SystemLanguage::Turkish},
        {"chinese", Engine::SystemLanguage::ChineseSimplified}};
    return names;
}

namespace {

using Sdk::Mediation::AdFormat;
using Sdk::Mediation::Answer;

// Ads answer a second after their load, about as soon as the desktop behaviour's do.
constexpr double kAnswerDelay = 1.0;

// A number that must be there, within [min, max].
bool Number(const Engine::Json& step, const char* key, double min, double max, double& value, std::string& problem) {
    // The key is looked for before it is indexed, since a const Json must not be indexed by a key
    // it lacks. A NaN has to be refused here: it would pass the range check below, where both
    // comparisons with it are false.
    if (!step.contains(key) || !step[key].is_number() || !std::isfinite(step[key].get<double>())) {
        problem = std::string("needs a number \"") + key + "\"";
        return false;
    }
    // The value is stored before its range is checked, so after a failure it may hold the refused
    // number; callers must not use it then.
    value = step[key].get<double>();
    // Both ends are allowed: with 1 to 16384, the numbers 1 and 16384 pass and 0.5 does not.
    if (value < min || value > max) {
        std::ostringstream range;
        range << "\"" << key << "\" must be between " << min << " and " << max;
        problem = range.str();
        return false;
    }
    return true;
}

// A missing key, a value of another type and an empty text all fail alike and leave the value as
// it was. The problem is only the end of a sentence, as in Number: Parse puts the step before it,
// as in: step 3 needs a text "room".
bool Text(const Engine::Json& step, const char* key, std::string& value, std::string& problem) {
    if (!step.contains(key) || !step[key].is_string() || step[key].get<std::string>().empty()) {
        problem = std::string("needs a text \"") + key + "\"";
        return false;
    }
    value = step[key].get<std::string>();
    return true;
}

// The bytes go through unsigned char because std::tolower is undefined for the negative values
// that a plain char can hold outside ASCII.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Expects a lower-case word that Parse has checked. Whatever is not one of the three words below
// counts as never, so a new kind of answer needs a branch here as well as a place in Parse's
// check.
Answer AnswerOf(const std::string& fill) {
    if (fill == "fill") {
        return Answer::Fills().After(kAnswerDelay);
    }
    if (fill == "nofill") {
        return Answer::Fails(204, "No Fill").After(kAnswerDelay);
    }
    if (fill == "error") {
        return Answer::Fails(-1, "Unspecified error").After(kAnswerDelay);
    }
    return Answer::Never();
}

// The centre of an object's rectangle on the screen, in pixels from the bottom left; none for an object
// that is not on a canvas.
std::optional<Engine::Vector2> CentreOf(Engine::GameObject& object) {
    const auto rect = object.GetComponent<Engine::RectTransform>();
    if (!rect) {
        return std::nullopt;
    }
    // Corners 0 and 2 lie opposite each other, so the middle between them is the centre even of a
    // rotated rectangle. Corners at (100, 200) and (300, 260) give (200, 230).
    const auto corners = rect->GetWorldCorners();
    return Engine::Vector2{(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
}

// Rounds for the printed account only; the press itself uses the exact point. (12.5, 7.4) is
// printed as (13, 7).
std::string PointText(Engine::Vector2 point) {
    std::ostringstream text;
    text << "(" << std::lround(point.x) << ", " << std::lround(point.y) << ")";
    return text.str();
}

}  // namespace

std::optional<Scenario> Scenario::Read(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot read the scenario '" + file.string() + "'";
        return std::nullopt;
    }
    // With exceptions turned off, a text that is not JSON, an empty file included, comes back as a
    // discarded value instead of throwing.
    const Engine::Json json = Engine::Json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        problem = "the scenario '" + file.string() + "' is not JSON";
        return std::nullopt;
    }
    std::optional<Scenario> scenario = Parse(json, problem);
    if (!scenario) {
        problem = "the scenario '" + file.string() + "': " + problem;
    }
    return scenario;
}

// Stops at the first bad step and gives no scenario at all, with the step, counted from 1, named
// in the problem. An empty array is valid and gives a scenario that does nothing. Keys a step does
// not use are ignored.
std::optional<Scenario> Scenario::Parse(const Engine::Json& document, std::string& problem) {
    if (!document.is_object() || !document.contains("steps") || !document["steps"].is_array()) {
        problem = "expected an object with an array \"steps\"";
        return std::nullopt;
    }
    Scenario scenario;
    size_t index = 0;
    for (const Engine::Json& json : document["steps"]) {
        ++index;
        const std::string where = "step " + std::to_string(index) + " ";
        std::string why;
        Step step;
        // Exactly one trigger is allowed. With two, such as a frame and a room, the chain below
        // would take the first it knows and silently drop the other.
        if (!json.is_object() || !json.contains("at") || !json["at"].is_object() || json["at"].size() != 1) {
            problem = where + "needs \"at\": an object with one of frame, seconds, room, box or event";
            return std::nullopt;
        }
        const Engine::Json& at = json["at"];
        double number = 0.0;
        if (at.contains("frame")) {
            // The upper limit is far inside int64_t, so the cast below cannot overflow. It drops a
            // fraction: 90.7 becomes frame 90.
            if (!Number(at, "frame", 0, 1e12, number, why)) {
                problem = where + why;
                return std::nullopt;
            }
            step.trigger = Trigger::Frame;
            step.frame = static_cast<int64_t>(number);
        } else if (at.contains("seconds")) {
            if (!Number(at, "seconds", 0, 1e9, step.seconds, why)) {
                problem = where + why;
                return std::nullopt;
            }
            step.trigger = Trigger::Seconds;
        } else if (at.contains("room") || at.contains("box") || at.contains("event")) {
            const char* key = at.contains("room") ? "room" : at.contains("box") ? "box" : "event";
            if (!Text(at, key, step.name, why)) {
                problem = where + why;
                return std::nullopt;
            }
            step.trigger = at.contains("room") ? Trigger::Room : at.contains("box") ? Trigger::Box : Trigger::Event;
        } else {
            problem = where + "needs \"at\": an object with one of frame, seconds, room, box or event";
            return std::nullopt;
        }

        std::string action;
        if (!Text(json, "action", action, why)) {
            problem = where + why;
            return std::nullopt;
        }
        // Action words match in any case, so the names compared below must be all lower case:
        // adFill arrives as adfill.
        action = Lower(action);
        if (action == "tap" || action == "hold") {
            step.action = action == "tap" ? Action::Tap : Action::Hold;
            // An object wins over a point when a step gives both. Only the form of the name is
            // checked here; the object is looked for when the step is carried out, as it may not
            // exist before then.
            if (json.contains("object") && json["object"].is_string()) {
                step.object = json["object"].get<std::string>();
            } else if (json.contains("point") && json["point"].is_array() && json["point"].size() == 2 &&
                       json["point"][0].is_number() && json["point"][1].is_number()) {
                step.point = Engine::Vector2{json["point"][0].get<float>(), json["point"][1].get<float>()};
            } else {
                problem = where + "needs an \"object\" by name or a \"point\" [x, y]";
                return std::nullopt;
            }
        } else if (action == "release") {
            step.action = Action::Release;
        } else if (action == "background") {
            step.action = Action::Background;
            if (!Number(json, "seconds", 0, 1e7, step.backgroundSeconds, why)) {
                problem = where + why;
                return std::nullopt;
            }
        } else if (action == "language") {
            step.action = Action::Language;
            std::string name;
            if (!Text(json, "language", name, why)) {
                problem = where + why;
                return std::nullopt;
            }
            const auto found = LanguageNames().find(Lower(name));
            if (found == LanguageNames().end()) {
                problem = where + "names no language the runner knows: '" + name + "'";
                return std::nullopt;
            }
            step.language = found->second;
            step.name = found->first;
        } else if (action == "resolution") {
            step.action = Action::Resolution;
            double width = 0.0, height = 0.0;
            // The lower limit of 1 also holds after the casts drop the fraction: 1.9 becomes 1,
            // never 0.
            if (!Number(json, "width", 1, 16384, width, why) || !Number(json, "height", 1, 16384, height, why)) {
                problem = where + why;
                return std::nullopt;
            }
            step.width = static_cast<int32_t>(width);
            step.height = static_cast<int32_t>(height);
        } else if (action == "consent") {
            step.action = Action::Consent;
            std::string answer = "accept";
            // A step without an answer accepts. One that is there must be the text accept, in any
            // case of letters.
            if (json.contains("answer") && (!Text(json, "answer", answer, why) || Lower(answer) != "accept")) {
                problem = where + "can only \"accept\" the consent popup: it has no other answer";
                return std::nullopt;
            }
        } else if (action == "adfill") {
            step.action = Action::AdFill;
            std::string format, fill;
            if (!Text(json, "format", format, why) || !Text(json, "fill", fill, why)) {
                problem = where + why;
                return std::nullopt;
            }
            format = Lower(format);
            fill = Lower(fill);
            if (format == "interstitial") {
                step.format = static_cast<int>(AdFormat::Interstitial);
            } else if (format == "rewarded") {
                step.format = static_cast<int>(AdFormat::Rewarded);
            } else if (format == "banner") {
                step.format = static_cast<int>(AdFormat::Banner);
            } else {
                problem = where + "\"format\" must be interstitial, rewarded or banner";
                return std::nullopt;
            }
            // This check has to stay as strict as it is, because AnswerOf would take a misspelt
            // word for never without a complaint.
            if (fill != "fill" && fill != "nofill" && fill != "error" && fill != "never") {
                problem = where + "\"fill\" must be fill, noFill, error or never";
                return std::nullopt;
            }
            step.name = format;
            step.fill = fill;
        } else if (action == "stop") {
            step.action = Action::Stop;
        } else {
            problem = where + "has an unknown action '" + action +
                      "' (tap, hold, release, background, language, resolution, consent, adFill or stop)";
            return std::nullopt;
        }
        scenario.steps_.push_back(std::move(step));
    }
    return scenario;
}

// Each trigger asks whether its moment has been reached, not whether it is now, so a frame on
// which the scenario was not polled makes a step late but does not lose it. The steps do not wait
// for one another, and it is Poll's done mark that keeps one from firing again.
bool Scenario::Holds(const Step& step, const Engine::Player& player, const GameAccount& account, int fps) const {
    switch (step.trigger) {
        case Trigger::Frame:
            return player.framesRun() >= step.frame;
        // The small amount taken off keeps a product that rounds just above a whole number from
        // costing a frame more: 0.07 s at 100 fps multiplies to slightly over 7, which ceil alone
        // would turn into 8. A true fraction still rounds up: 1.51 s at 60 fps is 90.6, so frame
        // 91.
        case Trigger::Seconds:
            // Compared in whole frames, so that a step never fires a frame early through rounding.
            return player.framesRun() >= static_cast<int64_t>(std::ceil(step.seconds * fps - 1e-9));
        case Trigger::Room:
            return std::find(account.roomsEntered().begin(), account.roomsEntered().end(), step.name) !=
                   account.roomsEntered().end();
        case Trigger::Box:
            return std::find(account.boxesOpened().begin(), account.boxesOpened().end(), step.name) !=
                   account.boxesOpened().end();
        case Trigger::Event:
            return account.analyticsEvents().contains(step.name);
    }
    return false;
}

void Scenario::Release() {
    Engine::Input::ReleasePointer();
    // The member is emptied before the handlers run, so a call that leads back here, or a later
    // release without a new press, sends no second click. It is set only for a press made without
    // an event system; otherwise letting go of the pointer above is all there is to do.
    if (const Engine::Ref<Engine::GameObject> pressed = std::exchange(pressed_, {})) {
        using namespace Engine;
        ExecuteEvents::ExecuteHierarchy<IPointerUpHandler>(pressed.Get(), pressData_, &IPointerUpHandler::OnPointerUp);
        ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(pressed.Get(), pressData_,
                                                              &IPointerClickHandler::OnPointerClick);
    }
}

bool Scenario::Poll(Engine::Player& player, const GameAccount& account, WallClock& clock, int fps,
                    std::ostream& out) {
    // A tap is let go on the call after the one that pressed it, so that the game can run a frame
    // with the pointer down.
    if (releaseTap_) {
        releaseTap_ = false;
        Release();
    }
    // All the steps that are due fire on the same call, in the order of the file.
    for (Step& step : steps_) {
        if (step.done || !Holds(step, player, account, fps)) {
            continue;
        }
        // Marked before it is carried out, so a step that finds no object or popup is reported
        // once and not tried again.
        step.done = true;
        // Ends the call at once: steps further down the file that are due on the same frame are
        // not carried out.
        if (step.action == Action::Stop) {
            out << "scenario: stop at frame " << player.framesRun() << "\n";
            return true;
        }
        Carry(step, player, clock, out);
    }
    return false;
}

void Scenario::Carry(Step& step, Engine::Player& player, WallClock& clock, std::ostream& out) {
    const std::string frame = " at frame " + std::to_string(player.framesRun());
    switch (step.action) {
        case Action::Tap:
        case Action::Hold: {
            const char* verb = step.action == Action::Tap ? "tap" : "hold";
            std::optional<Engine::Vector2> point = step.point;
            std::string what;
            if (step.object) {
                const Engine::Ref<Engine::GameObject> object = Engine::GameObject::Find(*step.object);
                // The centre is taken at the moment of the press, so an object that has moved is
                // pressed where it is now.
                point = object ? CentreOf(*object) : std::nullopt;
                if (!point) {
                    out << "scenario: " << verb << " " << *step.object << frame
                        << ": no active object of that name on a canvas\n";
                    return;
                }
                what = *step.object + " ";
                // With no event system to turn the pointer into events, the object gets its
                // pointer events directly. A step with a point names no object to send them to, so
                // it only moves the pointer.
                if (!Engine::EventSystem::current()) {
                    // Ends an earlier press first, so that its object gets its up and click before
                    // the new one takes its place. This must come before the pointer goes down
                    // below, as it also lets the pointer go.
                    Release();
                    pressed_ = object;
                    pressData_ = Engine::PointerEventData{};
                    pressData_.position = *point;
                    pressData_.pressPosition = *point;
                    Engine::ExecuteEvents::ExecuteHierarchy<Engine::IPointerDownHandler>(
                        object.Get(), pressData_, &Engine::IPointerDownHandler::OnPointerDown);
                }
            }
            out << "scenario: " << verb << " " << what << PointText(*point) << frame << "\n";
            Engine::Input::PressPointer(*point);
            // A hold leaves this false, so the pointer stays down until a release step or a later
            // tap ends it.
            releaseTap_ = step.action == Action::Tap;
            return;
        }
        case Action::Release:
            out << "scenario: release" << frame << "\n";
            // Drops the release still due for a tap made on this same call, which would otherwise
            // come again on the next one.
            releaseTap_ = false;
            Release();
            return;
        // Steps timed in seconds count frames run, not the clock, so the pause brings them no
        // nearer: after 600 s away, a step at 700 s still waits for frame 42000 at 60 fps.
        case Action::Background:
            out << "scenario: background for " << step.backgroundSeconds << " s" << frame << "\n";
            player.EnterBackground();
            // The phone's clock moves on while the game is away; the game runs no frame meanwhile.
            clock.AddPause(step.backgroundSeconds);
            player.ReturnToForeground();
            out << "scenario: back in the foreground at frame " << player.framesRun() << "\n";
            return;
        case Action::Language:
            out << "scenario: language " << step.name << frame << "\n";
            Engine::Application::SetSystemLanguage(step.language);
            return;
        case Action::Resolution:
            out << "scenario: resolution " << step.width << " x " << step.height << frame << "\n";
            Engine::Screen::SetResolution(step.width, step.height);
            return;
        case Action::Consent: {
            const auto popup = Engine::FindObjectOfType<GDPRWindowController>();
            // The popup's object can exist while it is hidden, so its button must also be active
            // in the hierarchy to count as up.
            if (!popup || !popup->_acceptButton || !popup->_acceptButton->gameObject().activeInHierarchy()) {
                out << "scenario: consent" << frame << ": no consent popup is up\n";
                return;
            }
            out << "scenario: consent accepted" << frame << "\n";
            popup->_acceptButton->Press();
            return;
        }
        case Action::AdFill:
            out << "scenario: ad fill " << step.name << " " << step.fill << frame << "\n";
            Sdk::Mediation::MediationSdk::ScriptLoad(static_cast<AdFormat>(step.format), AnswerOf(step.fill));
            return;
        // Poll handles a stop before it would come here; the case only completes the switch.
        case Action::Stop:
            return;
    }
}

}  // namespace Creamline
