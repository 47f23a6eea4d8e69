/*
 * Compares the game's current state with what the previous poll stored and prints the differences.
 * Rooms, levels and boxes are recognised by instance id, the interior by its grade, and the SDK
 * journal by a count of the records already read. The totals behind the getters grow over the
 * whole run, while Restarted resets just the values used for comparison.
 */
#include "app/creamline/GameAccount.h"

#include "app/creamline/EconomyAccount.h"

#include <algorithm>
#include <set>

#include <cstdio>

#include "engine/core/TypeInfo.h"
#include "gameplay/level/GameplayController.h"
#include "gameplay/level/GameplayRoomUI.h"
#include "shell/inventory/Inventory.h"
#include "engine/core/TypeNameHelper.h"
#include "sdk/journal/Journal.h"
#include "sdk/mediation/MediationSdk.h"
#include "sdk/product_analytics/ProductAnalyticsSdk.h"
#include "shell/env/Env.h"
#include "shell/rooms/RoomManager.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"

namespace Creamline {

namespace {

// Falls back to the object's own name when its type is not registered.
std::string DisplayName(const Engine::Object& object) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Of(&object);
    return type != nullptr ? Engine::TypeNameHelper::GetTypeDisplayName(*type, false) : object.name();
}

}  // namespace

void GameAccount::Poll() {
    PollRoom();
    PollBoxes();
    PollAnalytics();
    PollLevel();
    PollInterior();
}

void GameAccount::PollLevel() {
    const GameplayController* controller = GameplayRoomUI::Controller();
    if (controller == nullptr) {
        return;
    }
    // A new id means a new level. Its index and name are taken now, so the closing line reports
    // the level as it was when first seen, even if the inventory has moved on by then.
    if (controller->GetInstanceID() != levelId_) {
        levelId_ = controller->GetInstanceID();
        levelReported_ = false;
        const auto& env = Env::Instance();
        levelIndex_ = env && env->Inventory() ? env->Inventory()->CurrentLevelIndex() : 0;
        levelName_ = controller->CurrentLevelAsset() ? controller->CurrentLevelAsset()->Name : std::string("none");
    }
    // The summary can stay in place for many frames; the flag limits it to one line and one count
    // per controller.
    if (levelReported_ || !controller->Summary()) {
        return;
    }
    levelReported_ = true;
    ++levelsEnded_;
    const GameplayController::LevelSummary& summary = *controller->Summary();
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), "%.2f", static_cast<double>(summary.seconds));
    out_ << "level ended: index " << levelIndex_ << ", " << levelName_ << ", " << summary.result << ", stars "
         << summary.stars << ", chunks good " << summary.good << " failed " << summary.failed << " empty "
         << summary.empty << ", fever bonus " << summary.feverBonus << ", keys " << summary.keys << ", coins "
         << summary.coins << ", " << seconds << " s" << std::endl;
}

// The cleared ids make the next room and level count as new. The open boxes are dropped without
// "box closed" lines, and the lists and totals are kept.
void GameAccount::Restarted(bool newProcess) {
    currentRoomId_ = 0;
    openBoxes_.clear();
    // A level left by the restart ended without a result.
    levelId_ = 0;
    // The first grade read after the restart becomes the new baseline and is not announced as an
    // upgrade.
    interiorGrade_ = -1;
    // In the same process the journal goes on, so its position must be kept; setting it to 0 would
    // count the old records twice.
    if (newProcess) {
        journalSeen_ = 0;
    }
}

void GameAccount::PollInterior() {
    const auto& env = Env::Instance();
    if (!env || !env->Inventory()) {
        return;
    }
    const Inventory& inventory = *env->Inventory();
    const int grade = inventory.InteriorLevel();
    // From -1 to 3 prints nothing, since that is the first reading; from 3 to 4 prints grade 4. A
    // jump of two grades gives one line, and a lower grade is stored silently.
    if (interiorGrade_ >= 0 && grade > interiorGrade_) {
        out_ << "interior upgraded: grade " << grade << ", coins left " << inventory.Bucks() << "\n";
    }
    interiorGrade_ = grade;
}

void GameAccount::PollRoom() {
    const auto& env = Env::Instance();
    if (!env || !env->Rooms()) {
        return;
    }
    const auto& room = env->Rooms()->CurrentRoom();
    // A moment without a current room keeps the old id, so the same room coming back is not
    // reported as entered again.
    if (room && room->GetInstanceID() != currentRoomId_) {
        currentRoomId_ = room->GetInstanceID();
        rooms_.push_back(DisplayName(*room));
        // In the journal too, so that a run's rooms stand beside its ad and analytics records.
        Sdk::Journal::Append("runner", "RoomEntered", {{"room", rooms_.back()}});
        out_ << "room entered: " << rooms_.back() << std::endl;
    }
}

void GameAccount::PollBoxes() {
    // The list of open boxes is rebuilt on each poll. Without an Env or its UI it stays empty, and
    // the boxes open until then are reported closed.
    std::vector<OpenBox> now;
    if (const auto& env = Env::Instance(); env && env->UI()) {
        for (const auto& box : env->UI()->Messages().Stack()) {
            if (!box) {
                continue;
            }
            const auto known =
                std::find_if(openBoxes_.begin(), openBoxes_.end(),
                             [&box](const OpenBox& open) { return open.id == box->GetInstanceID(); });
            if (known != openBoxes_.end()) {
                // A known box keeps its stored name and is not announced or counted again.
                now.push_back(*known);
            } else {
                now.push_back({box->GetInstanceID(), DisplayName(*box)});
                boxesOpened_.push_back(now.back().name);
                out_ << "box opened: " << now.back().name << "\n";
            }
        }
    }
    // Works on stored ids and names alone, because the box object itself may be gone by now.
    for (const OpenBox& open : openBoxes_) {
        if (std::none_of(now.begin(), now.end(), [&open](const OpenBox& box) { return box.id == open.id; })) {
            out_ << "box closed: " << open.name << "\n";
        }
    }
    openBoxes_ = std::move(now);
}

void GameAccount::PollAnalytics() {
    for (const auto& record : Sdk::Journal::RecordsFrom(journalSeen_)) {
        // Counts the ignored records as well, since it is a position in the journal: after records
        // 0 to 9 the next poll starts at 10.
        ++journalSeen_;
        // Events marked as dropped are left out of both the printout and the totals.
        if (record.sdk == Sdk::ProductAnalytics::ProductAnalyticsSdk::kJournalName &&
            record.call == "ReportEvent" && !record.args.contains("dropped")) {
            const std::string event = record.args.value("event", "");
            const Engine::Json params = record.args.value("params", Engine::Json::object());
            ++analytics_[event];
            out_ << "analytics: " << event << " " << params.dump() << "\n";
            // The readable line follows the raw one and does not replace it.
            if (const std::optional<std::string> line = EconomyAccountLine(event, params)) {
                out_ << *line << "\n";
            }
        } else if (record.sdk == Sdk::Mediation::MediationSdk::kJournalName) {
            static const std::set<std::string, std::less<>> kRequests = {
                "LoadInterstitial", "ShowInterstitial", "LoadRewardedAd", "ShowRewardedAd", "CreateBanner",
                "ShowBanner"};
            // Ad calls are counted without being printed. A call outside this set counts as an
            // answer if its name begins with "On", apart from OnInitialized; the others are
            // skipped.
            if (kRequests.contains(record.call)) {
                ++adRequests_[record.call];
            } else if (record.call.starts_with("On") && record.call != "OnInitialized") {
                ++adAnswers_[record.call];
            }
        }
    }
}

}  // namespace Creamline
