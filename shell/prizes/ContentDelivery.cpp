/*
 * Chooses which content the player receives next and puts received content into the inventory.
 * GetPrize tries a special valve, then a fixed list of items, then a rotation over valves,
 * toppings and cream skins that skips what is already owned. Choosing grants nothing: the caller
 * passes the result to ApplyPrize, which sends it to the inventory by kind. A cream skin is also
 * made the current one, through the live cream creator or the gameplay rules.
 */
#include "shell/prizes/ContentDelivery.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "shell/content/ContentManager.h"
#include "shell/content/CreamSkinAsset.h"
#include "shell/content/Shape.h"
#include "shell/env/Env.h"
#include "shell/env/GameplayRules.h"
#include "shell/inventory/Inventory.h"
#include "shell/prizes/ICreamCreator.h"
#include "shell/rooms/GameplayRoom.h"
#include "shell/rooms/RoomManager.h"

namespace {

using AssetType = ContentAsset::AssetType;

// Checks the inventory and the catalogue together, so callers can dereference both without a test
// of their own. Rooms and rules are not checked here and may be null.
const Env& TheEnv() {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env || !env->Inventory() || !env->Content()) {
        throw Engine::InvalidOperationException(
            "Prizes need the Env with its inventory and content catalogue");
    }
    return *env;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The rotation: valves, then toppings, then cream skins. A shape, or any kind outside the rotation,
// leads to the valves.
AssetType NextInRotation(AssetType current) {
    switch (current) {
        case AssetType::Valve:
            return AssetType::Confiture;
        case AssetType::Confiture:
            return AssetType::CreamSkin;
        default:
            return AssetType::Valve;
    }
}

// The kind of a prize by its asset class.
AssetType KindOf(const ContentAsset& prize) {
    // The first matching class decides, so the order of these casts matters for an asset that fits
    // more than one. An asset that fits none becomes None, which Grant ignores.
    if (dynamic_cast<const CreamSkinAsset*>(&prize) != nullptr) {
        return AssetType::CreamSkin;
    }
    if (dynamic_cast<const ValveAsset*>(&prize) != nullptr) {
        return AssetType::Valve;
    }
    if (dynamic_cast<const Shape*>(&prize) != nullptr) {
        return AssetType::Shape;
    }
    if (dynamic_cast<const ConfitureAsset*>(&prize) != nullptr) {
        return AssetType::Confiture;
    }
    return AssetType::None;
}

// The cream creator under the current gameplay room's controller, inactive objects included.
ICreamCreator* LiveCreamCreator(const Env& env) {
    // Each step towards the controller may be absent, for instance when no gameplay room exists;
    // the result is then null and ApplyCream takes its other path.
    const std::shared_ptr<GameplayRoom> room = env.Rooms() ? env.Rooms()->GameplayRoom() : nullptr;
    if (!room || !room->Controller()) {
        return nullptr;
    }
    for (const Engine::Ref<Engine::Behaviour>& behaviour :
         room->Controller()->gameObject().GetComponentsInChildren<Engine::Behaviour>(true)) {
        if (auto* creamCreator = dynamic_cast<ICreamCreator*>(behaviour.Get())) {
            return creamCreator;
        }
    }
    return nullptr;
}

}  // namespace

// Returns an empty reference when no source has anything left to give.
Engine::Ref<ContentAsset> ContentDelivery::GetPrize(bool isNineChestsScreen) const {
    const Env& env = TheEnv();
    const Inventory& inventory = *env.Inventory();
    // The special valve is offered only on the nine-chests screen, once the first predefined item
    // is owned and while the valve itself is not. Calling front() requires predefinedItems to have
    // at least one entry.
    if (isNineChestsScreen && inventory.Contains(predefinedItems.front()) &&
        !inventory.Contains(ponyPrizeName)) {
        return env.Content()->LoadContentAsset<ValveAsset>(AssetType::Valve, ponyPrizeName);
    }
    // An empty result, whether the list is fully owned or the load gave nothing, falls through to
    // the rotation.
    if (Engine::Ref<ContentAsset> predefined = TryGetPredefined()) {
        return predefined;
    }
    std::vector<Engine::Ref<ContentAsset>> prizes = GetPrizes(1);
    return prizes.empty() ? Engine::Ref<ContentAsset>() : prizes.front();
}

// May return fewer prizes than asked for when the catalogue runs out. A count of zero returns
// before the Env is needed, so it works without one.
std::vector<Engine::Ref<ContentAsset>> ContentDelivery::GetPrizes(int32_t count) const {
    if (count < 0) {
        throw Engine::ArgumentOutOfRangeException("count", "Non-negative number required.");
    }
    std::vector<Engine::Ref<ContentAsset>> result;
    if (count == 0) {
        return result;
    }
    const Env& env = TheEnv();
    const Inventory& inventory = *env.Inventory();
    const ContentManager& content = *env.Content();

    // The owned names are a working list for this call: each pick is added to it, so one call
    // doesn't offer the same item twice and the inventory stays unchanged.
    struct Kind {
        std::vector<std::string> owned;
        int32_t catalogueCount;
        bool exhausted = false;

        // The counts alone can suggest that items remain when the search finds none it may give.
        // The exhausted flag then stops that kind from keeping the loop alive.
        bool HasMore() const { return !exhausted && static_cast<int32_t>(owned.size()) < catalogueCount; }
    };
    Kind valves{inventory.AvailableValves(), content.GetItemsCount(AssetType::Valve)};
    Kind creams{inventory.AvailableCreams(), content.GetItemsCount(AssetType::CreamSkin)};
    Kind toppings{inventory.AvailableConfiture(), content.GetItemsCount(AssetType::Confiture)};
    // NextInRotation yields just three kinds, so the last branch stands for cream skins.
    const auto kindFor = [&](AssetType type) -> Kind& {
        return type == AssetType::Valve ? valves : type == AssetType::Confiture ? toppings : creams;
    };

    // The rotation continues from the kind received last. After a valve, with three prizes wanted
    // and no topping to be found, the passes go topping (none), cream, valve, topping (none),
    // cream, and the result is cream, valve, cream.
    AssetType current = content.GetItemsType(inventory.LastReceiveItem().value_or(""));
    while (valves.HasMore() || creams.HasMore() || toppings.HasMore()) {
        current = NextInRotation(current);
        Kind& kind = kindFor(current);
        Engine::Ref<ContentAsset> found = TryGetNew(current, kind.owned);
        kind.exhausted = !found;
        if (!found) {
            // A failed search uses up this kind's turn but not one of the requested prizes; the
            // next pass moves on to the following kind.
            continue;
        }
        // The name has to be read before the reference is moved into the result.
        kind.owned.push_back(found->Name);
        result.push_back(std::move(found));
        if (static_cast<int32_t>(result.size()) == count) {
            break;
        }
    }
    return result;
}

// Goes by list order and stops at the first name not owned. If that one fails to load, the empty
// reference is returned and later names are not tried.
Engine::Ref<ContentAsset> ContentDelivery::TryGetPredefined() const {
    const Env& env = TheEnv();
    for (const std::string& name : predefinedItems) {
        if (!env.Inventory()->Contains(name)) {
            // The list holds bare names, so the load is given no kind and asks for the common base
            // class.
            return env.Content()->LoadContentAsset<ContentAsset>(AssetType::None, name);
        }
    }
    return {};
}

// The filter refuses items marked as not receivable as well as names in alreadyOwned. It holds
// that list by reference, so it relies on the list staying alive during the search.
Engine::Ref<ContentAsset> ContentDelivery::TryGetNew(AssetType assetType,
                                                     const std::vector<std::string>& alreadyOwned) const {
    const std::shared_ptr<ContentItem> item =
        TheEnv().Content()->LoadContentItem(assetType, [&alreadyOwned](const ContentItemInfo& info) {
            return !info.cannotBeReceived && !Contains(alreadyOwned, info.name);
        });
    return item ? item->Asset() : Engine::Ref<ContentAsset>();
}

// Works out the kind from the asset's class, while the overload below trusts the kind recorded in
// the info. Both do nothing for a null prize.
void ContentDelivery::ApplyPrize(const Engine::Ref<ContentAsset>& prize) const {
    if (const ContentAsset* asset = prize.Get()) {
        Grant(KindOf(*asset), asset->Name);
    }
}

void ContentDelivery::ApplyPrize(const std::shared_ptr<ContentItemInfo>& prizeInfo) const {
    if (prizeInfo) {
        Grant(prizeInfo->assetType, prizeInfo->name);
    }
}

void ContentDelivery::ApplyShape(const std::string& shape) const {
    TheEnv().Inventory()->ReceiveShape(shape, true, true, false);
}

// A kind without a case here, such as None, is dropped silently and leaves the inventory
// unchanged.
void ContentDelivery::Grant(AssetType assetType, const std::string& name) const {
    switch (assetType) {
        case AssetType::CreamSkin:
            ApplyCream(name);
            break;
        case AssetType::Valve:
            TheEnv().Inventory()->ApplyValve(name);
            break;
        case AssetType::Shape:
            ApplyShape(name);
            break;
        case AssetType::Confiture:
            TheEnv().Inventory()->ReceiveConfiture(name);
            break;
        default:
            break;
    }
}

void ContentDelivery::ApplyCream(const std::string& name) const {
    const Env& env = TheEnv();
    // During a level the live cream switches at once (and stores the preference itself).
    if (ICreamCreator* creamCreator = LiveCreamCreator(env)) {
        creamCreator->SetCreamSkinName(name);
    } else if (env.Rules()) {
        // Without a live cream the choice is written to the rules directly. If there are no rules
        // either, the skin is still received below but not selected.
        env.Rules()->CreamSkin.SetValue(name);
    }
    // Runs on each path, so the skin becomes owned whether or not it could be selected.
    env.Inventory()->ReceiveCream(name);
}
