/*
 * Builds the shop's interior from catalogue pieces and raises it to the inventory's current grade.
 * Construct turns the scene's placeholders into slots keyed by subcategory, sorts the pieces by
 * order and calls UpToGrade. UpToGrade picks one piece per slot and hands it to
 * PlaceholderInfo::UpgradeTo, which removes the old piece and places the new one, with or without
 * animations. Construct has to run first, since the other steps read the slots and the sorted list
 * it leaves behind.
 */
#include "progression/metagame/MetagameRoomConstructor.h"

#include <algorithm>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Objects.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/content/ContentManager.h"
#include "shell/env/Env.h"
#include "shell/inventory/Inventory.h"

namespace {

ContentManager* Content() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env ? env->Content().get() : nullptr;
}

Inventory* TheInventory() {
    const std::shared_ptr<Env>& env = Env::Instance();
    return env ? env->Inventory().get() : nullptr;
}

void Run(const Engine::Action<>& action) {
    if (action) {
        action();
    }
}

}  // namespace

// Copies all it needs, because CollectPivots destroys the placeholder's object right afterwards.
// The parent kept is the placeholder's parent, under which the pieces are later placed.
PlaceholderInfo::PlaceholderInfo(const ConstructionPlaceholder& placeholder)
    : subCategory(placeholder.Subcategory()),
      position(placeholder.transform().position()),
      rotation(placeholder.transform().rotation()),
      parent(Engine::RefTo(placeholder.transform().parent())) {}

void PlaceholderInfo::UpgradeTo(const Element& gradeElement, Engine::Action<> onFinish, bool withAnimations) {
    // An equal order is no upgrade: a slot showing order 2 ignores another 2 and accepts 3. Slots
    // already up to date thus keep their piece, and only onFinish runs.
    const bool upgrade = !currentGradeElement || currentGradeElement->Info->order < gradeElement->Info->order;
    if (!upgrade) {
        Run(onFinish);
        return;
    }
    if (withAnimations) {
        // The shared pointer to this slot keeps it alive until the animation ends. The current
        // element changes only then, so the old one stays recorded while the old piece shrinks.
        DestroyInteriorObjectWithAnimation([self = shared_from_this(), gradeElement, onFinish] {
            self->currentGradeElement = gradeElement;
            self->PlacePiece(gradeElement);
            if (self->interiorObject) {
                self->interiorObject->PlayCreating(onFinish);
            } else {
                // Without a placed piece there is no creating animation to report the end, so
                // onFinish runs here; otherwise the countdown in UpToGrade would stay above zero.
                Run(onFinish);
            }
        });
        return;
    }
    DestroyInteriorObject();
    currentGradeElement = gradeElement;
    PlacePiece(gradeElement);
    Run(onFinish);
}

void PlaceholderInfo::PlacePiece(const Element& gradeElement) {
    ContentManager* content = Content();
    const std::shared_ptr<ContentItem> item = content != nullptr ? content->LoadItem(*gradeElement) : nullptr;
    const auto asset = item ? Engine::Ref<InteriorObjectAsset>::Cast(item->Asset()) : Engine::Ref<InteriorObjectAsset>();
    if (!asset) {
        Engine::Log::Error("Interior: the piece '" + gradeElement->Info->name + "' cannot be loaded");
        // The reference is emptied so that the slot does not go on pointing at an earlier piece.
        interiorObject = {};
        return;
    }
    interiorObject = Engine::Instantiate(asset, position, rotation, parent.Get());
}

void PlaceholderInfo::DestroyInteriorObject() {
    if (interiorObject) {
        Engine::Destroy(Engine::RefTo(&interiorObject->gameObject()));
        interiorObject = {};
    }
}

void PlaceholderInfo::DestroyInteriorObjectWithAnimation(Engine::Action<> onFinish) {
    if (!interiorObject) {
        Run(onFinish);
        return;
    }
    // A separate reference to the piece is captured because interiorObject may refer to another
    // piece by the time the animation ends.
    const Engine::Ref<InteriorObjectAsset> shown = interiorObject;
    shown->PlayDestroying([self = shared_from_this(), shown, onFinish] {
        if (shown) {
            Engine::Destroy(Engine::RefTo(&shown->gameObject()));
        }
        // Emptied only if the slot still holds the piece just destroyed, so a newer one is not
        // lost.
        if (self->interiorObject.Get() == shown.Get()) {
            self->interiorObject = {};
        }
        Run(onFinish);
    });
}

void MetagameRoomConstructor::Construct() {
    pivots = CollectPivots();
    ContentManager* content = Content();
    contentElements = content != nullptr ? content->GetItems(ContentAsset::AssetType::InteriorObject)
                                         : std::vector<Element>();
    // UpToGrade stops at the first order above the grade and GetMaxGradeLevel reads the last
    // entry, so both need this sort. Being stable, it leaves pieces of equal order in catalogue
    // order.
    std::stable_sort(contentElements.begin(), contentElements.end(),
                     [](const Element& a, const Element& b) { return a->Info->order < b->Info->order; });
    const std::shared_ptr<BalanceDataProvider>& balance = BalanceDataProvider::Instance();
    // A fixed grade is written into the inventory before UpToGrade reads the grade from there;
    // zero leaves the player's own grade.
    if (balance && balance->BarGradeLevel() > 0) {
        if (Inventory* inventory = TheInventory()) {
            inventory->SetInteriorGrade(balance->BarGradeLevel());
        }
    }
    UpToGrade({}, false);
}

void MetagameRoomConstructor::UpToGrade(Engine::Action<> onFinish, bool withAnimations) {
    Inventory* inventory = TheInventory();
    std::vector<std::pair<std::shared_ptr<PlaceholderInfo>, Element>> chosen;
    for (const Element& element : contentElements) {
        const int32_t grade = inventory != nullptr ? inventory->InteriorLevel() : 0;
        // The list is sorted, so nothing after this entry can fit either: with orders 0, 1, 3 and
        // grade 2 the loop ends at 3.
        if (element->Info->order > grade) {
            break;
        }
        const auto slot = pivots.find(element->Info->subCategory);
        if (slot == pivots.end()) {
            Engine::Log::Error("Can not find placeholder for subcategory: " + element->Info->subCategory);
            continue;
        }
        const auto choice = std::find_if(chosen.begin(), chosen.end(),
                                         [&slot](const auto& entry) { return entry.first == slot->second; });
        if (choice != chosen.end()) {
            // A later entry has an equal or higher order, so it replaces the earlier choice:
            // orders 0 and 2 for one slot leave 2.
            choice->second = element;
        } else {
            chosen.emplace_back(slot->second, element);
        }
    }
    if (!withAnimations) {
        for (const auto& [slot, element] : chosen) {
            slot->UpgradeTo(element, {}, false);
        }
        Run(onFinish);
        return;
    }
    // Without a slot to show, the countdown would never run down: the upgrade is over at once.
    if (chosen.empty()) {
        Run(onFinish);
        return;
    }
    // Shared by the copies of step, as the animations may end after this function has returned.
    // With three slots it goes 3, 2, 1, 0 and the third step runs onFinish; the check for zero
    // keeps an extra call from wrapping the unsigned count.
    auto countdown = std::make_shared<size_t>(chosen.size());
    const Engine::Action<> step = [countdown, onFinish] {
        if (*countdown > 0 && --*countdown == 0) {
            Run(onFinish);
        }
    };
    for (const auto& [slot, element] : chosen) {
        slot->UpgradeTo(element, step, true);
    }
}

// Relies on the sorted list and gives 0 before Construct has filled it.
int32_t MetagameRoomConstructor::GetMaxGradeLevel() const {
    return contentElements.empty() ? 0 : contentElements.back()->Info->order;
}

// Scans all orders, so it does not depend on the sort; it never returns less than 0.
int32_t MetagameRoomConstructor::GetLastGradeLevel() const {
    int32_t last = 0;
    for (const Element& element : contentElements) {
        last = std::max(last, element->Info->order);
    }
    return last;
}

std::map<std::string, std::shared_ptr<PlaceholderInfo>> MetagameRoomConstructor::CollectPivots() {
    std::map<std::string, std::shared_ptr<PlaceholderInfo>> collected;
    for (const Engine::Ref<ConstructionPlaceholder>& placeholder :
         GetComponentsInChildren<ConstructionPlaceholder>()) {
        auto info = std::make_shared<PlaceholderInfo>(*placeholder);
        if (!collected.emplace(placeholder->Subcategory(), std::move(info)).second) {
            throw Engine::ArgumentException("An item with the same key has already been added. Key: " +
                                                placeholder->Subcategory(),
                                            "key");
        }
        // The slots can be collected only once: a later Construct would find no placeholders and
        // replace pivots with an empty map.
        Engine::Destroy(Engine::RefTo(&placeholder->gameObject()));
    }
    return collected;
}
