/*
 * Holds the player's balances, level progress and owned items, and keeps them as one JSON record
 * in the preferences. Create loads the record, or starts a fresh one, and then attaches the
 * content catalogue and the gameplay rules. The changing methods mostly follow one path: alter the
 * data, save it, raise the event that the counters listen to, and report to analytics. Spending
 * and shop grants flush the store at once, while other saves flush only when the level index has
 * changed. Prices and limits come from the balance data, which must be loaded before the methods
 * that need them are called.
 */
#include "shell/inventory/Inventory.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Exceptions.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/prefs/CustomPrefs.h"
#include "shell/analytics/GameEvents.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/content/ContentManager.h"
#include "shell/env/GameplayRules.h"
#include "shell/prizes/ContentDelivery.h"
#include "shell/prizes/NewItemsDetectionHelper.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"

using Modules::General::CustomPrefs;
using AssetType = ContentAsset::AssetType;

namespace {

// Upper limit of the Cakes member, which holds the key balance.
constexpr int32_t MaxKeys = 3;
// The highest level index a stored record is read with, far below any level arithmetic's overflow.
constexpr int32_t MaxLevelIndex = 1'000'000'000;

// Balances saturate instead of overflowing.
int32_t SaturatingAdd(int32_t value, int64_t delta) {
    // The sum is formed in 64 bits, so 2147483640 + 10 gives 2147483647 instead of wrapping to a
    // negative balance.
    return static_cast<int32_t>(std::clamp<int64_t>(
        int64_t(value) + delta, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool ListContains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

const BalanceDataProvider& Balance() {
    const auto& provider = BalanceDataProvider::Instance();
    if (!provider) {
        throw Engine::InvalidOperationException(
            "The inventory needs the balance data, which is not loaded yet");
    }
    return *provider;
}

// Shared by all inventories and empty until SetSoundSource is called; until then PlaySound does
// nothing.
std::function<SoundHelper*()>& SoundSource() {
    static std::function<SoundHelper*()> source;
    return source;
}

// JSON members of the stored record.
int32_t ReadInt(const Engine::Json& value, const char* name) {
    // A number written with a fraction, such as 5.0, is refused as well, since the parser keeps it
    // as a floating-point value.
    if (!value.is_number_integer()) {
        throw Engine::FormatException(std::string("Inventory member ") + name + " is not a whole number");
    }
    constexpr int64_t min = std::numeric_limits<int32_t>::min();
    constexpr int64_t max = std::numeric_limits<int32_t>::max();
    // Unsigned values are compared as unsigned. Read as int64_t, 18446744073709551615 would become
    // -1 and pass the range test.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<uint64_t>() <= uint64_t(max)
                             : value.get<int64_t>() >= min && value.get<int64_t>() <= max;
    if (!inRange) {
        throw Engine::FormatException(std::string("Inventory member ") + name + " is out of range");
    }
    return value.get<int32_t>();
}

std::string ReadText(const Engine::Json& value, const char* name) {
    if (!value.is_string()) {
        throw Engine::FormatException(std::string("Inventory member ") + name + " is not a text");
    }
    return value.get<std::string>();
}

// One element that is not a text refuses the whole list, and with it the record.
std::vector<std::string> ReadList(const Engine::Json& value, const char* name) {
    if (!value.is_array()) {
        throw Engine::FormatException(std::string("Inventory member ") + name + " is not a list");
    }
    std::vector<std::string> list;
    list.reserve(value.size());
    for (const Engine::Json& element : value) {
        list.push_back(ReadText(element, name));
    }
    return list;
}

// A stored count outside its range (a hand-edited or damaged record) would be reported to analytics and
// fed into level arithmetic; it is brought back into range, with a line in the log.
void ClampCount(int32_t& field, const char* name, int32_t min, int32_t max) {
    const int32_t clamped = std::clamp(field, min, max);
    if (clamped != field) {
        Engine::Log::Warning(std::string("Inventory: the stored ") + name + " " + std::to_string(field) +
                             " is outside " + std::to_string(min) + ".." + std::to_string(max) + "; it is read as " +
                             std::to_string(clamped));
        field = clamped;
    }
}

// Examples: -20 coins are read as 0, and 7 keys as 3. The record itself is still accepted, unlike
// one with a member of the wrong type.
void ClampCounts(Inventory::Data& data) {
    constexpr int32_t anyCount = std::numeric_limits<int32_t>::max();
    ClampCount(data.CurrentLevelIndex, "CurrentLevelIndex", 0, MaxLevelIndex);
    ClampCount(data.Coins, "Coins", 0, anyCount);
    ClampCount(data.Cakes, "Cakes", 0, MaxKeys);
    ClampCount(data.Stars, "Stars", 0, anyCount);
    ClampCount(data.InteriorLevel, "InteriorLevel", 0, anyCount);
    ClampCount(data.CoinsBox, "CoinsBox", 0, anyCount);
    ClampCount(data.CurrentLevelPickedUpCoins, "CurrentLevelPickedUpCoins", 0, anyCount);
    ClampCount(data.CurrentLevelPickedUpKeys, "CurrentLevelPickedUpKeys", 0, anyCount);
    ClampCount(data.CurrentLevelFeverCompletions, "CurrentLevelFeverCompletions", 0, anyCount);
}

// A refused record is moved (not copied) to the first backup key that holds nothing yet: "inventory.backup", then "inventory.backup.2", ...
std::string FreeBackupKey() {
    const std::string base(Inventory::INVENTORY_BACKUP_PREFS_KEY);
    if (!Engine::PlayerPrefs::HasKey(base)) {
        return base;
    }
    // Ends at the first free number: with "inventory.backup" and "inventory.backup.2" in use, the
    // key is "inventory.backup.3".
    for (int32_t n = 2;; ++n) {
        std::string key = base + "." + std::to_string(n);
        if (!Engine::PlayerPrefs::HasKey(key)) {
            return key;
        }
    }
}

}  // namespace

// The member names written here are the stored format, and FromJson looks up the same ones.
// Renaming one on either side makes the stored value fall back to its default. Unset texts and
// lists are written as empty ones, so they come back as present but empty rather than absent.
std::string Inventory::Data::ToJson() const {
    const auto text = [](const std::optional<std::string>& value) { return value.value_or(std::string()); };
    const auto list = [](const std::optional<std::vector<std::string>>& value) {
        return value ? Engine::Json(*value) : Engine::Json::array();
    };
    Engine::Json json = Engine::Json::object();
    json["CurrentLevelIndex"] = CurrentLevelIndex;
    json["Coins"] = Coins;
    json["Cakes"] = Cakes;
    json["Stars"] = Stars;
    json["InteriorLevel"] = InteriorLevel;
    json["CoinsBox"] = CoinsBox;
    json["CurrentLevelPickedUpCoins"] = CurrentLevelPickedUpCoins;
    json["CurrentLevelPickedUpKeys"] = CurrentLevelPickedUpKeys;
    json["CurrentLevelFeverCompletions"] = CurrentLevelFeverCompletions;
    json["CurrentValve"] = text(CurrentValve);
    json["AvailableValves"] = list(AvailableValves);
    json["AvailableShapes"] = list(AvailableShapes);
    json["AvailableCreams"] = list(AvailableCreams);
    json["CurrentConfiture"] = text(CurrentConfiture);
    json["AvailableConfiture"] = list(AvailableConfiture);
    json["LastReceiveItem"] = text(LastReceiveItem);
    // Writes compact text. The replace handler substitutes invalid UTF-8 in a name; the strict
    // default would throw and the record would not be saved.
    return json.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

// Counts outside their ranges (negative balances, more than 3 keys, a level index above MaxLevelIndex)
// are clamped, with a warning.
Inventory::Data Inventory::Data::FromJson(std::string_view text) {
    Engine::Json json;
    // Parser errors are turned into FormatException, the one type that Load catches to start its
    // recovery.
    try {
        json = Engine::Json::parse(text);
    } catch (const Engine::Json::exception& error) {
        throw Engine::FormatException(std::string("Inventory record is not valid JSON: ") + error.what());
    }
    if (!json.is_object()) {
        throw Engine::FormatException("Inventory record is not a JSON object");
    }
    // Starts from the defaults and overwrites only what the record holds. Members the code does
    // not ask for are ignored, and they disappear at the next save.
    Data data;
    // A member that is absent or null keeps the plain default.
    const auto member = [&json](const char* name) -> const Engine::Json* {
        const auto found = json.find(name);
        return found == json.end() || found->is_null() ? nullptr : &*found;
    };
    const auto readInt = [&](const char* name, int32_t& field) {
        if (const Engine::Json* value = member(name)) {
            field = ReadInt(*value, name);
        }
    };
    const auto readText = [&](const char* name, std::optional<std::string>& field) {
        if (const Engine::Json* value = member(name)) {
            field = ReadText(*value, name);
        }
    };
    const auto readList = [&](const char* name, std::optional<std::vector<std::string>>& field) {
        if (const Engine::Json* value = member(name)) {
            field = ReadList(*value, name);
        }
    };
    readInt("CurrentLevelIndex", data.CurrentLevelIndex);
    readInt("Coins", data.Coins);
    readInt("Cakes", data.Cakes);
    readInt("Stars", data.Stars);
    readInt("InteriorLevel", data.InteriorLevel);
    readInt("CoinsBox", data.CoinsBox);
    readInt("CurrentLevelPickedUpCoins", data.CurrentLevelPickedUpCoins);
    readInt("CurrentLevelPickedUpKeys", data.CurrentLevelPickedUpKeys);
    readInt("CurrentLevelFeverCompletions", data.CurrentLevelFeverCompletions);
    readText("CurrentValve", data.CurrentValve);
    readList("AvailableValves", data.AvailableValves);
    readList("AvailableShapes", data.AvailableShapes);
    readList("AvailableCreams", data.AvailableCreams);
    readText("CurrentConfiture", data.CurrentConfiture);
    readList("AvailableConfiture", data.AvailableConfiture);
    readText("LastReceiveItem", data.LastReceiveItem);
    // Runs after all counts are read, so no caller sees a count outside its range.
    ClampCounts(data);
    return data;
}

const std::vector<std::string>& Inventory::StartShapes() {
    static const std::vector<std::string> shapes = {"waffle_3",   "waffle_5", "waffle_9",
                                                    "waffle_11",  "cake_9",   "cake_long",
                                                    "cake_short", "cake_7",   "waffle_7"};
    return shapes;
}

std::shared_ptr<Inventory> Inventory::Create(std::weak_ptr<const ContentManager> content,
                                             std::weak_ptr<GameplayRules> rules) {
    // Load builds the inventory before the catalogue and the rules are attached, so the
    // constructor and FillStartData must not use either of them.
    std::shared_ptr<Inventory> inventory = Load();
    inventory->content = std::move(content);
    inventory->rules = std::move(rules);
    return inventory;
}

void Inventory::SetSoundSource(std::function<SoundHelper*()> source) {
    SoundSource() = std::move(source);
}

// The lock ends when this returns, so the reference is valid only while another owner keeps the
// catalogue alive. The inventory itself holds it weakly.
const ContentManager& Inventory::Catalogue() const {
    const std::shared_ptr<const ContentManager> catalogue = content.lock();
    if (!catalogue) {
        throw Engine::InvalidOperationException(
            "The inventory needs the content catalogue, which is not loaded yet");
    }
    return *catalogue;
}

std::shared_ptr<Inventory> Inventory::Load() {
    const auto store = Engine::PlayerPrefs::Store();
    // Looks at the raw row instead of asking for a string, so that a value of another type is
    // noticed and can be kept with its type.
    const auto stored = store->Image().find(INVENTORY_PREFS_KEY);
    if (stored == store->Image().end()) {
        // No record means a first launch. Nothing is written here; the record first reaches the
        // store with the next Save.
        return std::make_shared<Inventory>(std::nullopt);
    }
    // A copy, because the recovery below writes to the same store and still needs the original
    // value.
    const Engine::PrefsValue value = stored->second;
    try {
        const auto* text = std::get_if<std::string>(&value);
        if (text == nullptr) {
            throw Engine::FormatException("Inventory record is a number, not a text");
        }
        return std::make_shared<Inventory>(Data::FromJson(*text));
    } catch (const Engine::FormatException& error) {
        // The refused row is moved, as it was stored, to a backup key of its own, so that neither the
        // same error at the next start nor a later refusal can overwrite it.
        const std::string backupKey = FreeBackupKey();
        // Writes the value back with the setter for its own type, so an integer row stays an
        // integer in the backup.
        std::visit(
            [&backupKey](const auto& kept) {
                using Kept = std::decay_t<decltype(kept)>;
                if constexpr (std::is_same_v<Kept, int32_t>) {
                    Engine::PlayerPrefs::SetInt(backupKey, kept);
                } else if constexpr (std::is_same_v<Kept, float>) {
                    Engine::PlayerPrefs::SetFloat(backupKey, kept);
                } else {
                    Engine::PlayerPrefs::SetString(backupKey, kept);
                }
            },
            value);
        Engine::Log::Error(std::string("The stored inventory cannot be read (") + error.what() +
                           "); it is moved to \"" + backupKey + "\" and a fresh record is used");
    }
    // The fresh record takes the refused one's place at once, so the next start does not refuse it again.
    auto inventory = std::make_shared<Inventory>(std::nullopt);
    inventory->Save(true);
    return inventory;
}

// The detector is made in the initialiser list because FillStartData uses it. After a refused
// record Load passes no data, so that start counts as a first launch too.
Inventory::Inventory(std::optional<Data> stored)
    : newItemsDetector(std::make_shared<NewItemsDetectionHelper>()) {
    firstLounch = !stored.has_value();
    data = stored ? std::move(*stored) : Data{};
    // The loaded index is the baseline for Save(), which would otherwise see a level change on the
    // first save after each start.
    savedLevelIndex = data.CurrentLevelIndex;
    FillStartData();
    delivery = std::make_shared<ContentDelivery>();
}

// Afterwards all four lists hold a value, which the rest of the class relies on when it
// dereferences them without a check. Only an absent list gets its default; a list stored as empty
// stays empty, apart from the shapes.
void Inventory::FillStartData() {
    if (!data.AvailableShapes) {
        data.AvailableShapes.emplace();
    }
    if (!data.AvailableCreams) {
        data.AvailableCreams = std::vector<std::string>{std::string(DefaultCream)};
    }
    if (!data.AvailableValves) {
        data.AvailableValves = std::vector<std::string>{std::string(DefaultValve)};
        // The current valve is set only together with a missing list, so a stored choice is not
        // replaced.
        data.CurrentValve = std::string(DefaultValve);
    }
    if (!data.AvailableConfiture) {
        data.AvailableConfiture.emplace();
        data.CurrentConfiture = std::string();
    }
    // Checked on every load, so a stored record that lacks a start shape gains it at the end of
    // its list.
    for (const std::string& shape : StartShapes()) {
        if (!ListContains(*data.AvailableShapes, shape)) {
            data.AvailableShapes->push_back(shape);
        }
    }
    // AddKnown stands to the left of || in the lines below so that it runs for every list. With
    // the operands swapped, the first list that adds something would stop the others from being
    // marked as known.
    bool added = newItemsDetector->AddKnown(*data.AvailableShapes);
    added = newItemsDetector->AddKnown(*data.AvailableCreams) || added;
    added = newItemsDetector->AddKnown(*data.AvailableValves) || added;
    added = newItemsDetector->AddKnown(*data.AvailableConfiture) || added;
    if (added) {
        newItemsDetector->SaveKnownKeys();
    }
}

void Inventory::Save() {
    // A new level index means a level has just ended: that record is worth a flush of its own.
    Save(data.CurrentLevelIndex != savedLevelIndex);
}

void Inventory::Save(bool flush) {
    // After a move from level 4 to 5 the first Save() flushes; the following ones see equal
    // indexes and do not.
    savedLevelIndex = data.CurrentLevelIndex;
    CustomPrefs::SetString(INVENTORY_PREFS_KEY, data.ToJson(), flush);
}

// The counts picked up in the level belong to the current index, so they are cleared when it
// changes and kept when the same value is set again. Nothing is saved here: the caller's next
// Save() finds a new index and flushes.
void Inventory::SetCurrentLevelIndex(int32_t value) {
    if (value != data.CurrentLevelIndex) {
        data.CurrentLevelPickedUpCoins = 0;
        data.CurrentLevelPickedUpKeys = 0;
        data.CurrentLevelFeverCompletions = 0;
        // Handlers run before the assignment below, so the index they read is still the previous
        // one, while the level counts are already zero.
        OnLevelChanged.Invoke();
    }
    data.CurrentLevelIndex = value;
}

// The balance is changed and saved before the event is raised, so a listener that reads it gets
// the new total. The event and the analytics carry the requested amount, even when the balance was
// cut off at the integer limit.
void Inventory::AddBucks(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                         Engine::Action<> callback, const std::string& category, const std::string& itemId) {
    PlaySound(AudioKeys::UI::Coins);
    data.Coins = SaturatingAdd(data.Coins, amount);
    Save();
    OnBucksCountUpdated.Invoke(amount, std::move(animationRoot), std::move(callback));
    SendSoftCurrency(category, itemId, amount);
}

bool Inventory::TrySpendBucks(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                              Engine::Action<> callback, const std::string& category,
                              const std::string& itemId) {
    // A negative amount is refused because subtracting it would add coins. With 100 coins,
    // spending 30 leaves 70 and reports -30; spending 101 changes nothing and returns false,
    // without event or callback.
    if (amount < 0 || data.Coins < amount) {
        return false;
    }
    data.Coins -= amount;
    // Flushed at once, so a crash after the purchase cannot bring the spent coins back.
    Save(true);
    OnBucksCountUpdated.Invoke(-amount, std::move(animationRoot), std::move(callback));
    SendSoftCurrency(category, itemId, -amount);
    return true;
}

void Inventory::AddStars(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                         Engine::Action<> callback) {
    data.Stars = SaturatingAdd(data.Stars, amount);
    Save();
    OnStarsCountUpdated.Invoke(amount, std::move(animationRoot), std::move(callback));
}

bool Inventory::TrySpendStars(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                              Engine::Action<> callback) {
    // The same rule as for coins: a negative or unaffordable amount changes nothing and raises no
    // event.
    if (amount < 0 || data.Stars < amount) {
        return false;
    }
    data.Stars -= amount;
    Save(true);
    OnStarsCountUpdated.Invoke(-amount, std::move(animationRoot), std::move(callback));
    return true;
}

void Inventory::AddKeys(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                        Engine::Action<> callback) {
    PlaySound(AudioKeys::Gameplay::KeyCollect);
    // Kept within 0 to 3: with 2 keys, adding 2 gives 3, while the event below still carries 2. A
    // listener that needs the real balance must read it instead of summing amounts.
    data.Cakes = static_cast<int32_t>(std::clamp<int64_t>(int64_t(amount) + data.Cakes, 0, MaxKeys));
    Save();
    OnKeysCountUpdated.Invoke(amount, std::move(animationRoot), std::move(callback));
}

bool Inventory::TrySpendKeys(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                             Engine::Action<> callback) {
    if (amount < 0 || data.Cakes < amount) {
        return false;
    }
    data.Cakes -= amount;
    Save(true);
    OnKeysCountUpdated.Invoke(-amount, std::move(animationRoot), std::move(callback));
    return true;
}

// The event goes out after the new value is in place, because UserActivityChecker's handler reads
// the box to see whether it has just become full.
void Inventory::IncreaseBucksBoxValue(int32_t value, Engine::Ref<Engine::Transform> animationRoot,
                                      Engine::Action<> callback) {
    const int32_t oldValue = data.CoinsBox;
    const int32_t maximum = Balance().CoinsBoxMaxAmount();
    // The upper limit is raised to at least 0, since std::clamp requires that it is not below the
    // lower one.
    data.CoinsBox =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t(value) + data.CoinsBox, 0, std::max(maximum, 0)));
    Save();
    OnBucksBoxValueUpdated.Invoke(value, std::move(animationRoot), std::move(callback));
    // Reported only when the limit is crossed. With a maximum of 500, a box at 480 that gets 50
    // stops at 500 and sends the event; another 50 leaves it at 500 and sends nothing.
    if (oldValue < maximum && data.CoinsBox >= maximum) {
        GameEvents::Send("piggy_bank", Vorn::Dictionary{{"action", "full"}});
    }
}

// Pays out only a full box; below the maximum it returns false and changes nothing.
bool Inventory::TryRecieveBucksBoxValue(int32_t multiplier, Engine::Ref<Engine::Transform> animationRoot,
                                        Engine::Action<> callback) {
    if (data.CoinsBox < Balance().CoinsBoxMaxAmount()) {
        return false;
    }
    const int32_t oldValue = data.CoinsBox;
    // Emptied before AddBucks, whose save then writes the empty box and the added coins in one
    // record. With the reverse order the store would hold the coins next to a box that is still
    // full.
    data.CoinsBox = 0;
    // A box of 500 with multiplier 2 gives 1000 coins. The callback is left out here and goes with
    // the box event below, so that it is handed out only once.
    AddBucks(SaturatingAdd(0, int64_t(multiplier) * oldValue), animationRoot, {}, "reward", "piggy_bank");
    OnBucksBoxValueUpdated.Invoke(-oldValue, std::move(animationRoot), std::move(callback));
    return true;
}

// The price grows by a fixed step per level: with a start price of 100 and a step of 50, level 3
// costs 100 + 50 * 3 = 250.
int32_t Inventory::GetNextInteriorUpgradePrice() const {
    const BalanceDataProvider& balance = Balance();
    return balance.CafeUpgradeStartPrice() + balance.CafeUpgradeDeltaPrice() * data.InteriorLevel;
}

void Inventory::SetInteriorGrade(int32_t grade) {
    data.InteriorLevel = grade;
    Save();
}

void Inventory::UpgradeInterior(int32_t gradesCount) {
    PlaySound(AudioKeys::UI::UpgradeDevice);
    data.InteriorLevel = SaturatingAdd(data.InteriorLevel, gradesCount);
    Save();
}

// Grants a shape together with the other shapes of its subcategory. The siblings are added
// silently, while the requested shape alone has the sound, the callback and the analytics event.
// An unknown name is logged and leaves the inventory as it was.
void Inventory::ReceiveShape(const std::string& shapeName, bool needCallback, bool needSave, bool isAds) {
    const ContentManager& catalogue = Catalogue();
    const Element item = catalogue.GetItem(AssetType::Shape, shapeName);
    if (!item) {
        Engine::Log::Error("Shape " + shapeName + " is not in the content catalogue");
        return;
    }
    std::vector<std::string>& shapes = *data.AvailableShapes;
    const std::string& subCategory = item->Info->subCategory;
    if (!subCategory.empty()) {
        // Siblings go in before the requested shape, so a newly received shape ends up last and is
        // the one GetLastAvailableShape returns.
        for (const Element& sibling : catalogue.GetItemsOfSubcategory(AssetType::Shape, subCategory)) {
            const std::string& name = sibling->Info->name;
            if (name != shapeName && !ListContains(shapes, name)) {
                shapes.push_back(name);
            }
        }
    }
    if (!ListContains(shapes, shapeName)) {
        PlaySound(AudioKeys::UI::DessertUnlock);
        shapes.push_back(shapeName);
        if (needCallback) {
            OnShapeReceived.Invoke(shapeName);
        }
        SendCustomizeEvent(shapeName, "food", isAds ? "ad_watched" : "unlock", 0);
    }
    // Passing false lets a caller that grants many shapes, such as UnlockAll, save once at its
    // end.
    if (needSave) {
        Save();
    }
}

void Inventory::ReceiveCream(const std::string& creamName) {
    ReceiveNamed(AssetType::CreamSkin, creamName);
}

void Inventory::ApplyValve(const std::string& valveName) {
    ReceiveNamed(AssetType::Valve, valveName);
}

void Inventory::ReceiveConfiture(const std::string& confitureItemName) {
    ReceiveNamed(AssetType::Confiture, confitureItemName);
}

// Common path for creams, valves and confiture. A name already owned is not added again and makes
// no sound, but it still becomes the last received item, is saved and is reported with the reason
// "owned" instead of "lootbox". Valves and confiture are also put in use at once.
void Inventory::ReceiveNamed(AssetType assetType, const std::string& name) {
    // The pointer is dereferenced without a check, so only types that GetAvailableItems knows may
    // be passed in.
    std::vector<std::string>& owned = *GetAvailableItems(assetType);
    std::string reason = "owned";
    if (!ListContains(owned, name)) {
        PlaySound(AudioKeys::UI::Unlocked2);
        owned.push_back(name);
        reason = "lootbox";
    }
    data.LastReceiveItem = name;
    if (assetType == AssetType::Valve) {
        data.CurrentValve = name;
    } else if (assetType == AssetType::Confiture) {
        data.CurrentConfiture = name;
    }
    Save();
    SendCustomizeEvent(name, CategoryOf(assetType), reason, CustomizeValue(assetType, name));
}

void Inventory::SetCurrentCream(const std::string& creamName, bool highlight) {
    // Only reports the choice; the equipped skin is held by GameplayRules. A highlight sends no
    // event.
    if (!highlight) {
        SendCustomizeEvent(creamName, CategoryOf(AssetType::CreamSkin), "owned",
                           CustomizeValue(AssetType::CreamSkin, creamName));
    }
}

void Inventory::SetCurrentValve(const std::string& valveName, bool highlight) {
    data.CurrentValve = valveName;
    if (!highlight) {
        SendCustomizeEvent(valveName, CategoryOf(AssetType::Valve), "owned",
                           CustomizeValue(AssetType::Valve, valveName));
    }
}

void Inventory::SetCurrentConfiture(const std::string& confitureItemName, bool highlight) {
    data.CurrentConfiture = confitureItemName;
    Save();
    if (!highlight) {
        SendCustomizeEvent(confitureItemName, CategoryOf(AssetType::Confiture), "owned",
                           CustomizeValue(AssetType::Confiture, confitureItemName));
    }
}

// Returns false both for a type that has no owned list and for a name already owned, so true means
// that the item is new and stored. It does not put the item in use and sends no analytics, which
// is left to the caller.
bool Inventory::TryReceiveItem(AssetType assetType, const std::string& name, bool isSoundRequired) {
    std::vector<std::string>* owned = GetAvailableItems(assetType);
    if (owned == nullptr || ListContains(*owned, name)) {
        return false;
    }
    if (isSoundRequired) {
        PlayUnlockedSound(assetType == AssetType::Shape);
    }
    owned->push_back(name);
    data.LastReceiveItem = name;
    // The shop grants its purchases this way: flush so that a paid item is never lost.
    Save(true);
    return true;
}

// Searches the four lists whatever the item's type, so a name owned as one type counts as owned
// for all of them. GetNext and UnlockAll depend on this, and item names should therefore differ
// across types.
bool Inventory::Contains(const std::string& itemName) const {
    return ListContains(*data.AvailableShapes, itemName) || ListContains(*data.AvailableCreams, itemName) ||
           ListContains(*data.AvailableValves, itemName) || ListContains(*data.AvailableConfiture, itemName);
}

// Returns a pointer into the live record, so whoever adds to the list must also save. Types
// without an owned list give null. The pointer must not be kept across ResetToDefault, which
// destroys the lists.
std::vector<std::string>* Inventory::GetAvailableItems(AssetType assetType) {
    switch (assetType) {
        case AssetType::Valve:
            return &*data.AvailableValves;
        case AssetType::CreamSkin:
            return &*data.AvailableCreams;
        case AssetType::Shape:
            return &*data.AvailableShapes;
        case AssetType::Confiture:
            return &*data.AvailableConfiture;
        default:
            return nullptr;
    }
}

const std::vector<std::string>* Inventory::GetAvailableItems(AssetType assetType) const {
    // Reuses the switch above, which changes nothing itself, and returns the list as const.
    return const_cast<Inventory*>(this)->GetAvailableItems(assetType);
}

bool Inventory::IsItemAvailable(AssetType assetType, const std::string& name) const {
    const std::vector<std::string>* owned = GetAvailableItems(assetType);
    return owned != nullptr && ListContains(*owned, name);
}

// The last element is the one added most recently. On a fresh record that is "waffle_7", the end
// of the start list.
std::optional<std::string> Inventory::GetLastAvailableShape() const {
    if (data.AvailableShapes->empty()) {
        return std::nullopt;
    }
    return data.AvailableShapes->back();
}

// Picks the item with the lowest order among those that are not owned and can be received, or null
// when none is left.
Inventory::Element Inventory::GetNext(AssetType assetType) const {
    std::vector<Element> candidates = Catalogue().GetItems(assetType);
    std::erase_if(candidates, [this](const Element& element) {
        return Contains(element->Info->name) || element->Info->cannotBeReceived;
    });
    if (candidates.empty()) {
        return nullptr;
    }
    // The sort is stable, so items with the same order keep their catalogue order and the answer
    // does not vary between calls.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Element& a, const Element& b) { return a->Info->order < b->Info->order; });
    return candidates.front();
}

// Returns -1 when no shape is left, so callers must test for it before comparing with the star
// balance. An override of 0 or less means the common price from the balance data.
int32_t Inventory::GetNextShapeStarsPrice() const {
    const Element next = GetNext(AssetType::Shape);
    if (!next) {
        return -1;
    }
    return next->Info->priceOverride > 0 ? next->Info->priceOverride : Balance().StarsForDesertUnlock();
}

bool Inventory::CanPurchaseSomething(const std::vector<AssetType>& types) const {
    // One coin price applies to all types, so a balance below it settles the answer without going
    // through the catalogue.
    if (data.Coins < Balance().ItemCoinsPrice()) {
        return false;
    }
    return std::any_of(types.begin(), types.end(),
                       [this](AssetType type) { return CanPurchaseSomething(type); });
}

// Ignores the coins and tells only whether the type still has an item to receive. The overload
// above adds the price test.
bool Inventory::CanPurchaseSomething(AssetType assetType) const {
    const std::vector<std::string>* owned = GetAvailableItems(assetType);
    if (owned == nullptr) {
        return false;
    }
    const std::vector<Element> items = Catalogue().GetItems(assetType);
    return std::any_of(items.begin(), items.end(), [owned](const Element& element) {
        return !element->Info->cannotBeReceived && !ListContains(*owned, element->Info->name);
    });
}

// Levels are counted from 1 here and indexed from 0: with a period of 5, indexes 4 and 9 give
// true. Index 0 is excluded even with a period of 1. The zero test guards the remainder, and the
// 64-bit sum keeps the + 1 from overflowing.
bool Inventory::IsNextExtraLevel() const {
    const int32_t period = Balance().ExtraLevelsPeriod();
    return data.CurrentLevelIndex > 0 && period != 0 && (int64_t(data.CurrentLevelIndex) + 1) % period == 0;
}

// Marks what the player owns in these types as seen, after which IsHasNewItems answers false for
// them until something else is received.
void Inventory::SetItemsKnown(const std::vector<AssetType>& types) {
    bool added = false;
    for (const AssetType type : types) {
        if (const std::vector<std::string>* owned = GetAvailableItems(type)) {
            // AddKnown comes first so that each type is processed even after one has already added
            // names.
            added = newItemsDetector->AddKnown(*owned) || added;
        }
    }
    // The known names are written only when something was added.
    if (added) {
        newItemsDetector->SaveKnownKeys();
    }
}

bool Inventory::IsHasNewItems(const std::vector<AssetType>& types) const {
    return std::any_of(types.begin(), types.end(), [this](AssetType type) {
        const std::vector<std::string>* owned = GetAvailableItems(type);
        // Types without an owned list count as having nothing new.
        return owned != nullptr && newItemsDetector->IsHasUnknowns(*owned);
    });
}

void Inventory::SendCustomizeEvent(const std::string& id, const std::string& category,
                                   const std::string& reason, int32_t value) {
    GameEvents::Send("customize", Vorn::Dictionary{{"item_id", GameEvents::ToAnalyticsId(id)},
                                                   {"category", category},
                                                   {"reason", reason},
                                                   {"value", value}});
}

void Inventory::PlayUnlockedSound(bool isUnlockedDessert) {
    PlaySound(isUnlockedDessert ? AudioKeys::UI::DessertUnlock : AudioKeys::UI::Unlocked2);
}

// Goes through the whole catalogue of the type, including items marked as not receivable, and
// saves once at the end. Shapes take the path of ReceiveShape and so still make their sound and
// event, while the other types are added silently.
void Inventory::UnlockAll(AssetType assetType) {
    for (const Element& element : Catalogue().GetItems(assetType)) {
        const std::string& name = element->Info->name;
        // Tested anew for each element, because an earlier shape may have brought in its siblings.
        if (Contains(name)) {
            continue;
        }
        if (assetType == AssetType::Shape) {
            ReceiveShape(name, false, false, false);
        } else if (std::vector<std::string>* owned = GetAvailableItems(assetType)) {
            owned->push_back(name);
        }
    }
    Save();
}

// Adds what GetAvailableInfos lists for the four owned types, without sounds, events or analytics,
// and saves once. The dereference below holds because each type in the loop has an owned list.
void Inventory::GetAllContent() {
    const ContentManager& catalogue = Catalogue();
    for (const AssetType type :
         {AssetType::Valve, AssetType::CreamSkin, AssetType::Shape, AssetType::Confiture}) {
        std::vector<std::string>& owned = *GetAvailableItems(type);
        for (const auto& info : catalogue.GetAvailableInfos(type)) {
            if (!ListContains(owned, info->name)) {
                owned.push_back(info->name);
            }
        }
    }
    Save();
}

// Resets the owned items only; coins, stars, keys and level progress stay. The lists are made
// absent rather than empty, because FillStartData restores the default cream, valve and confiture
// only for absent lists.
void Inventory::ResetToDefault() {
    data.AvailableShapes.reset();
    data.AvailableCreams.reset();
    data.AvailableValves.reset();
    data.AvailableConfiture.reset();
    FillStartData();
    if (const std::shared_ptr<GameplayRules> gameplayRules = rules.lock()) {
        // The rebuilt list holds just the default cream, so the equipped skin returns to one that
        // the player owns. Without live rules this step is skipped.
        gameplayRules->CreamSkin.SetValue(data.AvailableCreams->front());
    }
    Save();
}

std::string Inventory::CategoryOf(AssetType assetType) {
    switch (assetType) {
        case AssetType::Valve:
            return "valve";
        case AssetType::CreamSkin:
            return "creamskin";
        // Only valves, creams and confiture are passed in, so the last of them takes the default
        // branch; shapes are reported as "food" by ReceiveShape.
        default:
            return "confiture";
    }
}

// The starting cream and valve are reported with value 0, as they cost nothing; other items carry
// the common coin price, even when they were received without paying.
int32_t Inventory::CustomizeValue(AssetType assetType, const std::string& name) {
    if ((assetType == AssetType::CreamSkin && name == DefaultCream) ||
        (assetType == AssetType::Valve && name == DefaultValve)) {
        return 0;
    }
    return Balance().ItemCoinsPrice();
}

// The sign tells the direction: AddBucks passes its amount as given, and TrySpendBucks passes it
// negated, so spending 30 is sent as -30.
void Inventory::SendSoftCurrency(const std::string& category, const std::string& itemId, int32_t value) {
    GameEvents::Send("soft_currency", Vorn::Dictionary{{"category", category},
                                                       {"item_id", GameEvents::ToAnalyticsId(itemId)},
                                                       {"value", value}});
}

void Inventory::PlaySound(std::string_view soundId) {
    // The source is asked on each call, so a sound facade that is created later or replaced is
    // picked up. With no source, or a source that returns null, the sound is dropped and the
    // inventory change goes on.
    if (SoundHelper* sound = SoundSource() ? SoundSource()() : nullptr) {
        sound->PlaySound(soundId, false);
    }
}
