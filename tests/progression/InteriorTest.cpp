/*
 * Checks how a room's interior follows the player's grade: which piece each slot shows after
 * entry, and how an animated upgrade replaces pieces. Most tests store a grade, enter the metagame
 * through the shared fixture and then read the room constructor's pivots, one per slot. The rule
 * under test is that a slot shows the piece with the highest order not above the grade, or nothing
 * if there is none. The hand-built tests skip the controller and give a constructor their own
 * markers, to reach missing, doubled and absent slots. Animated steps advance only through Play,
 * so the checks between the calls depend on the summed time.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MetagameTestSupport.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/rendering/Renderer.h"
#include "shell/content/InteriorUpgradeAnimation.h"

namespace {

using namespace MetagameTest;
using Pieces = std::map<std::string, std::string>;

// The interior of the shipped sweet shop: slots Counter (pieces of orders 0, 1, 3), Showcase (0, 2, 4),
// Lamp (0, 1, 4) and Shelf (2, 3).
class Interior : public MetagameFixture {
protected:
    // Dereferences the controller and its constructor unchecked, so the tests assert the
    // controller before they call this.
    static MetagameRoomConstructor& Constructor(const Engine::Ref<MetagameController>& controller) {
        return *controller->GetRoomConstructor();
    }
};

// One row of the grade table: the grade stored before entry, and the piece name expected in each
// slot. An empty name stands for a slot that has a marker but shows no piece.
struct GradeCase {
    int32_t grade;
    Pieces shown;
};

class InteriorByGrade : public Interior, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(InteriorByGrade, EachSlotShowsItsHighestPieceNotAboveTheGrade) {
    // The grade has to be stored before Enter, because the room is already built when the
    // controller comes back.
    TheInventory().SetInteriorGrade(GetParam().grade);
    const auto controller = Enter(MakeContext(Result::None));
    ASSERT_TRUE(controller);
    const MetagameRoomConstructor& constructor = Constructor(controller);
    EXPECT_EQ(PiecesShown(constructor), GetParam().shown);
    // The maximum comes from the pieces and not from the player: it is 4 at grade 0 and at grade 9
    // alike.
    EXPECT_EQ(constructor.GetMaxGradeLevel(), 4);
    for (const auto& [slot, info] : constructor.pivots) {
        // A slot without a qualifying piece has no current element and must have no object either.
        // At grade 0 that is Shelf, whose lowest order is 2.
        if (info->CurrentGradeElement()) {
            ASSERT_TRUE(info->InteriorObject()) << slot;
            EXPECT_EQ(info->InteriorObject()->Name, info->CurrentGradeElement()->Info->name);
            EXPECT_EQ(info->InteriorObject()->transform().position(), info->Position());
            // The piece hangs under the pivot's own parent and not under the pivot, and the line
            // above checks that it stands exactly at the pivot's position.
            EXPECT_EQ(info->InteriorObject()->transform().parent(), info->Parent().Get());
        } else {
            EXPECT_FALSE(info->InteriorObject()) << slot;
        }
    }
    // The markers are consumed.
    EXPECT_TRUE(Engine::FindObjectsOfType<ConstructionPlaceholder>(true).empty());
}

// The grades cover the lowest one, one that lies between the orders of some slots, and one above
// the highest order. At grade 3 Lamp has orders 0, 1 and 4, so it stays at Lamp_1; at grade 9 each
// slot shows its last piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, InteriorByGrade,
    ::testing::Values(
        // A slot whose pieces are all above the grade stays empty.
        GradeCase{0, {{"Counter", "Counter_0"}, {"Lamp", "Lamp_0"}, {"Shelf", ""}, {"Showcase", "Showcase_0"}}},
        // Orders 0 and 2 of the showcase at grade 3: the order-2 piece.
        GradeCase{3, {{"Counter", "Counter_3"}, {"Lamp", "Lamp_1"}, {"Shelf", "Shelf_3"}, {"Showcase", "Showcase_2"}}},
        GradeCase{9, {{"Counter", "Counter_3"}, {"Lamp", "Lamp_4"}, {"Shelf", "Shelf_3"}, {"Showcase", "Showcase_4"}}}));

TEST_F(Interior, AnAnimatedUpgradeSwapsOnlyTheSlotsWhosePieceChangesAndCallsBackOnceAtTheEnd) {
    const auto controller = Enter(MakeContext(Result::None));
    ASSERT_TRUE(controller);
    MetagameRoomConstructor& constructor = Constructor(controller);
    // Both references are taken before the upgrade: one to prove later that the showcase object
    // was not rebuilt, the other to watch the old counter disappear.
    const auto showcase = constructor.pivots.at("Showcase")->InteriorObject();
    const auto oldCounter = constructor.pivots.at("Counter")->InteriorObject();
    ASSERT_TRUE(showcase && oldCounter);

    // Grade 1 changes Counter (0 to 1) and Lamp (0 to 1). Showcase has nothing between 0 and 2,
    // and Shelf starts at 2, so these two must be left alone.
    TheInventory().UpgradeInterior(1);
    int finished = 0;
    controller->UpInteriorToCurrentGrade([&finished] { ++finished; });
    // The old counter shrinks first, from its current scale.
    const auto shrinking = oldCounter->GetComponentInChildren<InteriorUpgradeAnimation>();
    ASSERT_TRUE(shrinking);
    EXPECT_EQ(shrinking->state, InteriorUpgradeAnimation::State::Destroying);
    EXPECT_EQ(finished, 0);

    // After 0.3 s the shrinking is over: the old object is destroyed, and the pivot already points
    // to its successor, which is still growing.
    Play(0.3);
    EXPECT_FALSE(oldCounter);
    const auto newCounter = constructor.pivots.at("Counter")->InteriorObject();
    ASSERT_TRUE(newCounter);
    EXPECT_EQ(newCounter->Name, "Counter_1");
    const auto growing = newCounter->GetComponentInChildren<InteriorUpgradeAnimation>();
    EXPECT_EQ(growing->state, InteriorUpgradeAnimation::State::Creating);
    // The new piece's effect was moved out of it and turned on.
    EXPECT_FALSE(newCounter->FX->transform().IsChildOf(newCounter->transform()));
    // The effect has to be outside the piece, where the piece's own scaling does not reach it, and
    // active in the hierarchy to be seen.
    EXPECT_TRUE(newCounter->FX->gameObject().activeInHierarchy());
    EXPECT_EQ(finished, 0);

    // This brings the total to 0.9 s, enough for the growth to end and the callback to fire.
    Play(0.6);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(growing->state, InteriorUpgradeAnimation::State::Staying);
    EXPECT_NEAR(newCounter->transform().GetChild(0)->localScale().y, 1.0f, 1e-4f);
    // The overlay is gone once the piece stands.
    const auto renderer = newCounter->GetComponentInChildren<Engine::MeshRenderer>();
    // Zero overlay power leaves the piece with its normal look; a value above it here would mean
    // the animation left its highlight on.
    EXPECT_FLOAT_EQ(renderer->materials()[0]->GetFloat("_OverlapedPower"), 0.0f);
    // The unchanged slot kept its very piece.
    EXPECT_EQ(constructor.pivots.at("Showcase")->InteriorObject().Get(), showcase.Get());
    EXPECT_EQ(PiecesShown(constructor), (Pieces{{"Counter", "Counter_1"}, {"Lamp", "Lamp_1"}, {"Shelf", ""},
                                          {"Showcase", "Showcase_0"}}));
    // Runs well past the end, to 3.4 s in total, so that a second callback would be noticed.
    Play(2.5);
    EXPECT_EQ(finished, 1);
    // The effect is gone 2 seconds after it started.
    EXPECT_FALSE(newCounter->FX);
}

TEST_F(Interior, ABalanceGradeOverridesTheStoredGradeOnEveryEntry) {
    // The balance value 4 must win over the stored 1. It also replaces the stored grade, both in
    // the inventory and in the saved JSON, so it is not just a display setting.
    balance->barGradeLevel = 4;
    TheInventory().SetInteriorGrade(1);
    const auto controller = Enter(MakeContext(Result::None));
    ASSERT_TRUE(controller);
    EXPECT_EQ(TheInventory().InteriorLevel(), 4);
    const auto stored = Engine::Json::parse(Engine::PlayerPrefs::GetString(Inventory::INVENTORY_PREFS_KEY));
    EXPECT_EQ(stored["InteriorLevel"], 4);
    EXPECT_EQ(PiecesShown(Constructor(controller)).at("Showcase"), "Showcase_4");
}

// A constructor of its own, with markers for some slots only.
class HandBuiltInterior : public MetagameFixture {
protected:
    // Makes one marker per entry under a common root, so a name given twice yields two markers of
    // the same slot. Construct is left to the caller, because some tests expect it to throw or do
    // not call it.
    Engine::Ref<MetagameRoomConstructor> Build(const std::vector<std::string>& slots) {
        const auto root = Engine::GameObject::Create("Interior");
        const auto constructor = root->AddComponent<MetagameRoomConstructor>();
        for (const std::string& slot : slots) {
            const auto marker = Engine::GameObject::Create("Place" + slot);
            marker->transform().SetParent(&root->transform());
            marker->AddComponent<ConstructionPlaceholder>()->subcategory = slot;
        }
        return constructor;
    }
    // As a fixture member it captures from before the test body, so lines logged by Construct are
    // included.
    Engine::LogCapture log;
};

TEST_F(HandBuiltInterior, APieceWithoutAMarkerIsSkippedWithAnErrorAndTheOtherSlotsAreBuilt) {
    const auto constructor = Build({"Counter"});
    constructor->Construct();
    // The slots without markers are absent from the result, unlike a slot with a marker and no
    // piece, which would appear with an empty name.
    EXPECT_EQ(PiecesShown(*constructor), (Pieces{{"Counter", "Counter_0"}}));
    EXPECT_TRUE(log.Contains("Can not find placeholder for subcategory: Lamp", Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Can not find placeholder for subcategory: Showcase", Engine::LogLevel::Error));
}

TEST_F(HandBuiltInterior, TwoMarkersOfOneSlotStopTheBuild) {
    const auto constructor = Build({"Counter", "Counter"});
    EXPECT_THROW(constructor->Construct(), Engine::ArgumentException);
}

TEST_F(HandBuiltInterior, AnAnimatedUpgradeWithNothingToShowStillCallsBack) {
    // No slot at all: no piece qualifies for any marker.
    const auto noSlots = Build({});
    noSlots->Construct();
    int finished = 0;
    noSlots->UpToGrade([&finished] { ++finished; }, true);
    // No frame is played between the call and this check: with nothing to animate, the callback
    // has to come from within UpToGrade.
    EXPECT_EQ(finished, 1);

    // No catalogue entries at all: the maximum grade is 0 and the upgrade is over at once.
    const auto empty = Build({"Counter"});
    // Collects the markers alone, without Construct, so the pivots exist but hold no pieces.
    empty->pivots = empty->CollectPivots();
    EXPECT_EQ(empty->GetMaxGradeLevel(), 0);
    empty->UpToGrade([&finished] { ++finished; }, true);
    // The counter is shared with the first half, so 2 means one callback from each constructor.
    EXPECT_EQ(finished, 2);
}

}  // namespace
