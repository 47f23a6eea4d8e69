#include "app/creamline/GameAccount.h"

#include <algorithm>

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeNameHelper.h"
#include "sdk/journal/Journal.h"
#include "sdk/product_analytics/ProductAnalyticsSdk.h"
#include "shell/env/Env.h"
#include "shell/rooms/RoomManager.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"

namespace Creamline {

namespace {

std::string DisplayName(const Engine::Object& object) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Of(&object);
    return type != nullptr ? Engine::TypeNameHelper::GetTypeDisplayName(*type, false) : object.name();
}

}  // namespace

void GameAccount::Poll() {
    PollRoom();
    PollBoxes();
    PollAnalytics();
}

void GameAccount::PollRoom() {
    const auto& env = Env::Instance();
    if (!env || !env->Rooms()) {
        return;
    }
    const auto& room = env->Rooms()->CurrentRoom();
    if (room && room.get() != currentRoom_) {
        currentRoom_ = room.get();
        rooms_.push_back(DisplayName(*room));
        out_ << "room entered: " << rooms_.back() << std::endl;
    }
}

void GameAccount::PollBoxes() {
    std::vector<int> ids;
    std::vector<std::string> names;
    if (const auto& env = Env::Instance(); env && env->UI()) {
        for (const auto& box : env->UI()->Messages().Stack()) {
            if (box) {
                ids.push_back(box->GetInstanceID());
                names.push_back(DisplayName(*box));
            }
        }
    }
    for (size_t i = 0; i < openBoxIds_.size(); ++i) {
        if (std::find(ids.begin(), ids.end(), openBoxIds_[i]) == ids.end()) {
            out_ << "box closed: " << openBoxNames_[i] << "\n";
        }
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        if (std::find(openBoxIds_.begin(), openBoxIds_.end(), ids[i]) == openBoxIds_.end()) {
            out_ << "box opened: " << names[i] << "\n";
        }
    }
    openBoxIds_ = std::move(ids);
    openBoxNames_ = std::move(names);
}

void GameAccount::PollAnalytics() {
    const auto records = Sdk::Journal::Records(Sdk::ProductAnalytics::ProductAnalyticsSdk::kJournalName);
    for (size_t i = journalSeen_; i < records.size(); ++i) {
        const auto& record = records[i];
        if (record.call == "ReportEvent" && !record.args.contains("dropped")) {
            out_ << "analytics: " << record.args.value("event", "") << " "
                 << record.args.value("params", Engine::Json::object()).dump() << "\n";
        }
    }
    journalSeen_ = records.size();
}

}  // namespace Creamline
