/*
 * Checks how the sweet shop's room answers the way a level ended. The context given to the room
 * switch carries the result, the delivered box with its colours and perhaps an item; from these
 * come the client's and the barman's animations, the box shown and the client's model. The model
 * outlasts a single visit, because it is kept in the player prefs. Two further tests look at the
 * character's model switching on a bare object and at the markers seen through the room's camera.
 */
#include <gtest/gtest.h>

#include <string>

#include "MetagameTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/rendering/Renderer.h"
#include "progression/metagame/PersCharacter.h"
#include "progression/metagame/ScenePivot.h"
#include "tests/progression/ProgressionStateFixture.h"

namespace {

using namespace MetagameTest;
using Model = PersCharacter::Model;
using Delivered = LevelAsset::DeliveredObjectType;

// Compares the state currently playing on the animator's first layer, so it must be asked before a
// one-off reaction has run out.
bool Playing(const Engine::Ref<PersCharacter>& character, const std::string& state) {
    return character->Animator()->GetCurrentAnimatorStateInfo(0).IsName(state);
}

// Looks at the box's own active flag, whatever the state of its parents.
bool BoxShown(const Engine::Ref<Engine::GameObject>& box) {
    return box->activeSelf();
}

class MetagameRoomEntry : public MetagameFixture {
protected:
    // Some item of the shipped content. The tests need only that the context carries one; which
    // item it is plays no part.
    std::shared_ptr<ContentItemInfo> AnItem() const {
        return TheEnv().Content()->GetItem(ContentAsset::AssetType::Valve, "pony")->Info;
    }
};

TEST_F(MetagameRoomEntry, TheControllerRegistersWithTheRoomWhichKeepsItsContext) {
    const auto context = MakeContext(Result::Completed);
    const auto controller = Enter(context);
    ASSERT_TRUE(controller);
    // Compares pointers: the room holds the very context that was handed to the switch, not a copy
    // with equal contents.
    EXPECT_EQ(Rooms().MetagameRoom()->Context(), context);
    EXPECT_EQ(controller->GetMaxBarUpgradeLevel(), 4);
}

TEST_F(MetagameRoomEntry, AWonLevelMakesTheClientApplaudAndTheBarmanDeliverItsBox) {
    auto context = MakeContext(Result::Completed);
    context->SetTypeOfDeliveredObject(Delivered::CommonBox);
    context->SetDeliveredObjectColor1({0.9f, 0.1f, 0.1f, 1.0f});
    context->SetDeliveredObjectColor2({0.1f, 0.1f, 0.9f, 1.0f});
    const auto controller = Enter(context);
    ASSERT_TRUE(controller);
    const auto barman = controller->GetBarmanCharacter();
    EXPECT_TRUE(Playing(controller->GetClientCharacter(), "Applause"));
    EXPECT_TRUE(Playing(barman, "Delivery"));
    // The box model has an animator of its own, which has to be in its delivery state together
    // with the barman's for the two to move as one.
    EXPECT_TRUE(barman->modelBox->GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Delivery"));
    EXPECT_TRUE(BoxShown(barman->modelBoxCommon));
    EXPECT_FALSE(BoxShown(barman->modelBoxPlastic));
    const auto materials = barman->modelBoxCommon->GetComponentInChildren<Engine::MeshRenderer>()->materials();
    // The count is asserted first, because both materials are indexed below: the first takes the
    // first colour, the second takes the second.
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->GetColor("_MainColor"), context->DeliveredObjectColor1());
    EXPECT_EQ(materials[1]->GetColor("_MainColor"), context->DeliveredObjectColor2());
    // The barman's own look is set by the scene.
    EXPECT_TRUE(barman->modelBarman->activeSelf());
}

struct ReactionCase {
    Result result;
    Delivered delivered;
    std::string client;  // the client's state after entry
    std::string barman;
    std::string box;  // "" for no box shown
};

// The fixture already derives from the test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class Reaction : public MetagameRoomEntry, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(Reaction, FollowsHowTheLevelEnded) {
    const ReactionCase& c = GetParam();
    auto context = MakeContext(c.result);
    context->SetTypeOfDeliveredObject(c.delivered);
    const auto controller = Enter(context);
    ASSERT_TRUE(controller);
    const auto barman = controller->GetBarmanCharacter();
    EXPECT_TRUE(Playing(controller->GetClientCharacter(), c.client));
    EXPECT_TRUE(Playing(barman, c.barman));
    const std::pair<const char*, Engine::Ref<Engine::GameObject>> boxes[] = {
        {"BoxCommon", barman->modelBoxCommon},
        {"BoxPlastic", barman->modelBoxPlastic},
        {"BoxMetall", barman->modelBoxMetall},
        {"BoxFastfood", barman->modelBoxFastfood}};
    for (const auto& [name, box] : boxes) {
        // Every box is checked, not just the expected one. An empty expected name matches none of
        // the four, so then all of them have to be hidden.
        EXPECT_EQ(BoxShown(box), c.box == name) << name;
    }
}

// The last two rows ask for a common box but expect none: without a won level the barman stays
// idle, whatever the context says is delivered.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reaction,
    ::testing::Values(ReactionCase{Result::Completed, Delivered::PlasticBox, "Applause", "Delivery", "BoxPlastic"},
                      ReactionCase{Result::CompletedExtraLevel, Delivered::FastFoodBox, "Applause", "Delivery",
                                   "BoxFastfood"},
                      ReactionCase{Result::Completed, Delivered::MetallicBox, "Applause", "Delivery", "BoxMetall"},
                      // The soap box and no box are delivered with nothing to see.
                      ReactionCase{Result::Completed, Delivered::SoapBox, "Applause", "Delivery", ""},
                      ReactionCase{Result::CompletedExtraLevel, Delivered::None, "Applause", "Delivery", ""},
                      ReactionCase{Result::Failed, Delivered::CommonBox, "Cry", "Idle", ""},
                      ReactionCase{Result::None, Delivered::CommonBox, "Idle", "Idle", ""}));

// Each entry reloads the room, so the look can carry over only through the prefs. With nothing
// stored the first item turns the client into the girl, the second into the boy; the lost level
// changes nothing, and the third item brings the girl back.
TEST_F(MetagameRoomEntry, TheClientAlternatesBetweenBoyAndGirlAfterEachLevelThatGrantedAnItem) {
    ASSERT_FALSE(Engine::PlayerPrefs::HasKey(MetagameController::MODEL_PREFS_KEY));
    const auto first = Enter(MakeContext(Result::Completed, AnItem()));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetClientCharacter()->GetCurrentModel(), Model::Girl);
    const auto second = Enter(MakeContext(Result::Completed, AnItem()));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetClientCharacter()->GetCurrentModel(), Model::Boy);
    // A lost level without an item keeps the look.
    const auto lost = Enter(MakeContext(Result::Failed));
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->GetClientCharacter()->GetCurrentModel(), Model::Boy);
    const auto third = Enter(MakeContext(Result::Completed, AnItem()));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->GetClientCharacter()->GetCurrentModel(), Model::Girl);
    // The value stored while the girl is shown is 1.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MetagameController::MODEL_PREFS_KEY), 1);
}

TEST_F(MetagameRoomEntry, WithoutAMetagameContextTheRoomBehavesAsAfterNoLevel) {
    // A context of another room's type is passed on purpose. The switch still succeeds, but the
    // room has no context of its own to offer, so everything built on it has to cope with null.
    EXPECT_TRUE(Rooms().SwitchToRoom<MetagameRoom>(true, std::make_shared<GameplayRoomContext>(), {}));
    Play(0.5);
    const auto room = Rooms().MetagameRoom();
    ASSERT_TRUE(room);
    EXPECT_FALSE(room->Context());
    const auto controller = Engine::Ref<MetagameController>::Cast(room->Controller());
    ASSERT_TRUE(controller);
    EXPECT_TRUE(Playing(controller->GetClientCharacter(), "Idle"));
    // Without a stored look and without an item the client is the boy, which is why the first item
    // elsewhere leads to the girl.
    EXPECT_EQ(controller->GetClientCharacter()->GetCurrentModel(), Model::Boy);
}

using PersCharacterModels = ProgressionStateFixture;

TEST_F(PersCharacterModels, SwitchingShowsExactlyOneModelAndCyclesThroughAll) {
    RegisterProgressionTypes();
    const auto root = Engine::GameObject::Create("Character");
    const auto character = root->AddComponent<PersCharacter>();
    // Holds pointers to the character's own fields, so the objects created in the loop below end
    // up in the character itself.
    Engine::Ref<Engine::GameObject>* models[] = {&character->modelBoy, &character->modelBoy2, &character->modelGirl,
                                                 &character->modelGirl2, &character->modelBarman};
    for (Engine::Ref<Engine::GameObject>* model : models) {
        *model = Engine::GameObject::Create("Model");
        (*model)->transform().SetParent(&root->transform());
    }
    // None hides all five models, yet the current model then reads as the barman, so that value
    // alone does not tell whether anything is shown.
    character->SwitchModel(Model::None);
    EXPECT_EQ(character->GetCurrentModel(), Model::Barman);
    for (Engine::Ref<Engine::GameObject>* model : models) {
        EXPECT_FALSE((*model)->activeSelf());
    }
    character->SwitchModel(Model::Boy);
    // Starting from the boy, five steps pass through every model and return to him, so the wrap
    // from the last to the first is covered too.
    const Model cycle[] = {Model::Boy2, Model::Girl, Model::Girl2, Model::Barman, Model::Boy};
    for (Model next : cycle) {
        character->SwitchModelUsingAll();
        EXPECT_EQ(character->GetCurrentModel(), next);
        // Counting the active models catches both a previous one left on and a new one not
        // switched on.
        int shown = 0;
        for (Engine::Ref<Engine::GameObject>* model : models) {
            shown += (*model)->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(MetagameRoomEntry, AMarkerIsPlacedInTheViewOfTheSweetShopsCamera) {
    const auto controller = Enter(MakeContext(Result::None));
    ASSERT_TRUE(controller);
    const auto point = ScenePivot::GetPivotViewPoint(*controller->Pivots(), ScenePivot::Subject::MetaPersBubble);
    ASSERT_TRUE(point);
    const auto marker = ScenePivot::Find(*controller->Pivots(), ScenePivot::Subject::MetaPersBubble);
    // The expected point is worked out separately, from the marker's world position and the room's
    // camera.
    EXPECT_EQ(*point, controller->Camera()->WorldToViewportPoint(marker->transform().position()));
    // Viewport coordinates run from 0 to 1 across the picture, so the marker is visible and lies
    // in the right half.
    EXPECT_GT(point->x, 0.5f);
    EXPECT_LT(point->x, 1.0f);
    EXPECT_GT(point->y, 0.0f);
    EXPECT_LT(point->y, 1.0f);
    // No marker stands for this subject, so the answer is empty and not a point at zero.
    EXPECT_FALSE(ScenePivot::GetPivotViewPoint(*controller->Pivots(), ScenePivot::Subject::None));
    // An inactive marker is not found.
    marker->gameObject().SetActive(false);
    EXPECT_FALSE(ScenePivot::GetPivotViewPoint(*controller->Pivots(), ScenePivot::Subject::MetaPersBubble));
}

}  // namespace
