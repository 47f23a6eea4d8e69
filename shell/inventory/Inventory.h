#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "shell/content/ContentAsset.h"
#include "shell/content/ContentItemsLibrary.h"

class ContentDelivery;
class ContentManager;
class GameplayRules;
class NewItemsDetectionHelper;
class SoundHelper;

// The player's single persistent record: level index, coins, keys, stars, interior grade, piggy bank,
// per-level pick-up counters and the owned and equipped content. Every operation that changes a balance
// or the owned content saves the record, raises the event that the counters on screen animate, and for
// coins and content sends an analytics event. Stored as compact JSON under "inventory". Main thread only.
class Inventory : public Engine::Object {
public:
    // The stored record. A text or list that is none is written as "" or [] and read back as none when its
    // member is absent; FillStartData then gives the lists their start values.
    struct Data {
        int32_t CurrentLevelIndex = 0;
        int32_t Coins = 0;
        int32_t Cakes = 0;
        int32_t Stars = 0;
        int32_t InteriorLevel = 0;
        int32_t CoinsBox = 0;
        int32_t CurrentLevelPickedUpCoins = 0;
        int32_t CurrentLevelPickedUpKeys = 0;
        int32_t CurrentLevelFeverCompletions = 0;
        std::optional<std::string> CurrentValve;
        std::optional<std::vector<std::string>> AvailableValves;
        std::optional<std::vector<std::string>> AvailableShapes;
        std::optional<std::vector<std::string>> AvailableCreams;
        std::optional<std::string> CurrentConfiture;
        std::optional<std::vector<std::string>> AvailableConfiture;
        std::optional<std::string> LastReceiveItem;

        // One line of JSON, members in field order, no whitespace.
        std::string ToJson() const;
        // Members are matched by name; absent ones keep the plain defaults, unknown ones are ignored.
        // Throws Engine::FormatException when the text is not a JSON object of this shape.
        static Data FromJson(std::string_view text);
    };

    using Element = ContentItemsLibrary::Element;
    // delta (signed change), animationRoot (where the counter's animation starts, may be none), callback
    // (called by the counters on screen when their animation has ended; never by the inventory).
    using CountEvent = Engine::Event<int32_t, Engine::Ref<Engine::Transform>, Engine::Action<>>;

    static constexpr std::string_view INVENTORY_PREFS_KEY = "inventory";
    // Where a stored record that cannot be read is kept, so that it is not lost when a fresh one is saved.
    static constexpr std::string_view INVENTORY_BACKUP_PREFS_KEY = "inventory.backup";
    static constexpr std::string_view DefaultValve = "v0";
    static constexpr std::string_view DefaultCream = "WhiteStar";
    static const std::vector<std::string>& StartShapes();

    // Loads the record stored under "inventory", or makes a fresh one when there is none (or when the
    // stored text cannot be read: it is then kept under the backup key and the game goes on). The
    // inventory works with the catalogue and the rules it is given; it holds neither alive.
    static std::shared_ptr<Inventory> Create(std::weak_ptr<const ContentManager> content,
                                             std::weak_ptr<GameplayRules> rules);
    // Where the inventory's sounds play (none: they are not played); the composition root sets it. Part of
    // ResetShellState.
    static void SetSoundSource(std::function<SoundHelper*()> source);
    explicit Inventory(std::optional<Data> data);

    // Stores the record under "inventory". The preferences store is flushed only when the level index moved
    // since the last save (a level has ended); otherwise the record reaches the disk with the next flush.
    void Save();

    void AddBucks(int32_t amount, Engine::Ref<Engine::Transform> animationRoot, Engine::Action<> callback,
                  const std::string& category, const std::string& itemId);
    // False, and nothing changes, when the balance is short or the amount is negative. A spend is a purchase:
    // the spending operations flush the preferences store after they save.
    bool TrySpendBucks(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                       Engine::Action<> callback, const std::string& category, const std::string& itemId);
    void AddStars(int32_t amount, Engine::Ref<Engine::Transform> animationRoot, Engine::Action<> callback);
    bool TrySpendStars(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                       Engine::Action<> callback);
    // Keys stay within 0..3; the event carries the amount asked for.
    void AddKeys(int32_t amount, Engine::Ref<Engine::Transform> animationRoot, Engine::Action<> callback);
    bool TrySpendKeys(int32_t amount, Engine::Ref<Engine::Transform> animationRoot,
                      Engine::Action<> callback);
    // The piggy bank stays within 0..CoinsBoxMaxAmount; "piggy_bank" "full" when it reaches the maximum.
    void IncreaseBucksBoxValue(int32_t value, Engine::Ref<Engine::Transform> animationRoot,
                               Engine::Action<> callback);
    // Empties a full piggy bank into the coins, multiplied; false when it is not full.
    bool TryRecieveBucksBoxValue(int32_t multiplier, Engine::Ref<Engine::Transform> animationRoot,
                                 Engine::Action<> callback);

    int32_t GetNextInteriorUpgradePrice() const;
    void SetInteriorGrade(int32_t grade);
    void UpgradeInterior(int32_t gradesCount);

    // The shape must be in the catalogue; the other shapes of its subcategory come along silently.
    void ReceiveShape(const std::string& shapeName, bool needCallback, bool needSave, bool isAds);
    void ReceiveCream(const std::string& creamName);
    // Receives and equips the valve.
    void ApplyValve(const std::string& valveName);
    // Receives and equips the topping.
    void ReceiveConfiture(const std::string& confitureItemName);
    // highlight: the shop only previews the item, so no analytics event is sent.
    void SetCurrentCream(const std::string& creamName, bool highlight);
    // Does not save; the caller saves afterwards.
    void SetCurrentValve(const std::string& valveName, bool highlight);
    void SetCurrentConfiture(const std::string& confitureItemName, bool highlight);
    // Adds an item to its kind's owned list without event or analytics; false when the kind has no list
    // or the item is owned already.
    bool TryReceiveItem(ContentAsset::AssetType assetType, const std::string& name, bool isSoundRequired);

    bool Contains(const std::string& itemName) const;
    // The owned list of the kind itself, or none for a kind without one.
    std::vector<std::string>* GetAvailableItems(ContentAsset::AssetType assetType);
    const std::vector<std::string>* GetAvailableItems(ContentAsset::AssetType assetType) const;
    bool IsItemAvailable(ContentAsset::AssetType assetType, const std::string& name) const;
    std::optional<std::string> GetLastAvailableShape() const;
    // The receivable catalogue element of the kind with the lowest order that is not owned yet.
    Element GetNext(ContentAsset::AssetType assetType) const;
    // The stars price of the next shape, -1 when every shape is owned.
    int32_t GetNextShapeStarsPrice() const;
    // Enough coins for the shop price and, for some kind of the list in turn, a receivable item not owned.
    // (A braced single kind picks the one-kind form below: pass a std::vector for the list form.)
    bool CanPurchaseSomething(const std::vector<ContentAsset::AssetType>& types) const;
    // A receivable item of the kind that is not owned, whatever the coins.
    bool CanPurchaseSomething(ContentAsset::AssetType assetType) const;
    bool IsNextExtraLevel() const;
    void SetItemsKnown(const std::vector<ContentAsset::AssetType>& types);
    bool IsHasNewItems(const std::vector<ContentAsset::AssetType>& types) const;

    static void SendCustomizeEvent(const std::string& id, const std::string& category,
                                   const std::string& reason, int32_t value);
    static void PlayUnlockedSound(bool isUnlockedDessert);

    // Debug menu operations.
    void UnlockAll(ContentAsset::AssetType assetType);
    void GetAllContent();
    void ResetToDefault();

    // Writing a different level index clears the per-level counters and raises OnLevelChanged first.
    // Neither this nor the other setters save.
    int32_t CurrentLevelIndex() const { return data.CurrentLevelIndex; }
    void SetCurrentLevelIndex(int32_t value);
    int32_t Bucks() const { return data.Coins; }
    void SetBucks(int32_t value) { data.Coins = value; }
    int32_t BucksBox() const { return data.CoinsBox; }
    void SetBucksBox(int32_t value) { data.CoinsBox = value; }
    int32_t Keys() const { return data.Cakes; }
    void SetKeys(int32_t value) { data.Cakes = value; }
    int32_t Stars() const { return data.Stars; }
    void SetStars(int32_t value) { data.Stars = value; }
    int32_t InteriorLevel() const { return data.InteriorLevel; }
    void SetInteriorLevel(int32_t value) { data.InteriorLevel = value; }
    int32_t CurrentLevelPickedUpCoins() const { return data.CurrentLevelPickedUpCoins; }
    void SetCurrentLevelPickedUpCoins(int32_t value) { data.CurrentLevelPickedUpCoins = value; }
    int32_t CurrentLevelPickedUpKeys() const { return data.CurrentLevelPickedUpKeys; }
    void SetCurrentLevelPickedUpKeys(int32_t value) { data.CurrentLevelPickedUpKeys = value; }
    int32_t CurrentLevelFeverCompletions() const { return data.CurrentLevelFeverCompletions; }
    void SetCurrentLevelFeverCompletions(int32_t value) { data.CurrentLevelFeverCompletions = value; }
    // The owned lists themselves, not copies.
    std::vector<std::string>& AvailableShapes() { return *data.AvailableShapes; }
    const std::vector<std::string>& AvailableShapes() const { return *data.AvailableShapes; }
    void SetAvailableShapes(std::vector<std::string> value) { data.AvailableShapes = std::move(value); }
    std::vector<std::string>& AvailableCreams() { return *data.AvailableCreams; }
    const std::vector<std::string>& AvailableCreams() const { return *data.AvailableCreams; }
    void SetAvailableCreams(std::vector<std::string> value) { data.AvailableCreams = std::move(value); }
    std::vector<std::string>& AvailableValves() { return *data.AvailableValves; }
    const std::vector<std::string>& AvailableValves() const { return *data.AvailableValves; }
    void SetAvailableValves(std::vector<std::string> value) { data.AvailableValves = std::move(value); }
    std::vector<std::string>& AvailableConfiture() { return *data.AvailableConfiture; }
    const std::vector<std::string>& AvailableConfiture() const { return *data.AvailableConfiture; }
    void SetAvailableConfiture(std::vector<std::string> value) { data.AvailableConfiture = std::move(value); }
    const std::optional<std::string>& LastReceiveItem() const { return data.LastReceiveItem; }
    void SetLastReceiveItem(std::optional<std::string> value) { data.LastReceiveItem = std::move(value); }
    const std::optional<std::string>& ValveName() const { return data.CurrentValve; }
    void SetValveName(std::optional<std::string> value) { data.CurrentValve = std::move(value); }
    const std::optional<std::string>& CurrentConfiture() const { return data.CurrentConfiture; }
    void SetCurrentConfiture(std::optional<std::string> value) { data.CurrentConfiture = std::move(value); }
    const std::shared_ptr<NewItemsDetectionHelper>& NewItemsDetector() const { return newItemsDetector; }
    const std::shared_ptr<ContentDelivery>& Delivery() const { return delivery; }
    // True when no stored record could be used at construction.
    bool isFirstLounch() const { return firstLounch; }

    Engine::Event<> OnLevelChanged;
    CountEvent OnBucksCountUpdated;
    CountEvent OnStarsCountUpdated;
    CountEvent OnKeysCountUpdated;
    CountEvent OnBucksBoxValueUpdated;
    Engine::Event<std::string> OnShapeReceived;

private:
    // The stored record read as Create describes, without the catalogue and the rules.
    static std::shared_ptr<Inventory> Load();
    void FillStartData();
    void Save(bool flush);
    void ReceiveNamed(ContentAsset::AssetType assetType, const std::string& name);
    static std::string CategoryOf(ContentAsset::AssetType assetType);
    // The value a "customize" event carries: 0 for the start cream and valve, else the shop price.
    static int32_t CustomizeValue(ContentAsset::AssetType assetType, const std::string& name);
    static void SendSoftCurrency(const std::string& category, const std::string& itemId, int32_t value);
    static void PlaySound(std::string_view soundId);

    const ContentManager& Catalogue() const;

    Data data;
    std::weak_ptr<const ContentManager> content;
    std::weak_ptr<GameplayRules> rules;
    std::shared_ptr<ContentDelivery> delivery;
    std::shared_ptr<NewItemsDetectionHelper> newItemsDetector;
    bool firstLounch = false;
    // The level index of the record last stored.
    int32_t savedLevelIndex = 0;
};
