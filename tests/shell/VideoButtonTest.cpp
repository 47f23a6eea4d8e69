/*
 * Checks the rewarded-video parts of the UI against a fake ad back-end: a button, a bubble, the
 * controller that waits for a video, and a loading spinner. Tests set whether a video is loaded,
 * run frames or press buttons, and then read the visible parts, the callbacks, the journal of show
 * calls and the analytics events. The button and the controller act on what a frame sees, so the
 * order of setting the loaded flag, running a frame and pressing decides the outcome. Closing a
 * video is played separately, by invoking the back-end's show and hide callbacks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/resources/GraphicAssets.h"
#include "shell/ui/InfoBox.h"
#include "shell/video/AdsButtonLoader.h"
#include "shell/video/RequestVideoShowController.h"
#include "shell/video/VideoButton.h"
#include "shell/video/WatchVideoBubble.h"
#include "tests/shell/AdGlueTestSupport.h"

namespace {

using namespace AdGlueSupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A template of the game's UI, made live.
template <class T>
Engine::Ref<T> Make(const char* path) {
    const auto item = Engine::Resources::Load<Engine::GameObject>(path);
    // The path is printed on failure, so a missing template can be told from a template without
    // the component.
    EXPECT_TRUE(item) << path;
    return Engine::Instantiate(Engine::Ref<Engine::GameObject>(item))->template GetComponent<T>();
}

// Reads the part's own active flag, so a hidden parent does not make the answer false.
bool Shown(const Engine::Component& part) {
    return part.gameObject().activeSelf();
}

// Plays a shown rewarded video of the fake back-end to its close.
void Watch(AdTest::FakeRewarded& rewarded, const std::string& placement, Result result) {
    // The show callback comes before the hide callback, and only the hide carries the result under
    // test.
    rewarded.Invoke_OnAdShow(Result::Success, 0, "", "unit");
    rewarded.Invoke_OnAdHide(result, "", "unit", placement, "watched");
}

class VideoButtonTest : public AdGlueFixture {
protected:
    void SetUp() override {
        AdGlueFixture::SetUp();
        button = Make<VideoButton>("UI/Items/VideoButton");
        ASSERT_TRUE(button);
    }

    // Calling this again re-initializes the same button, and successes goes on counting across the
    // calls.
    void Bind() {
        button->Init(AdModule::RewardedVideo, "shop", Engine::Action<>([this] { ++successes; }));
    }

    // The counter's text while it is shown, else "-".
    std::string Counter() const { return Shown(*button->counter) ? button->counter->text() : "-"; }

    Engine::Ref<VideoButton> button;
    int successes = 0;
};

TEST_F(VideoButtonTest, AvailabilityNeedsAVideoOfThePlacementOrAFreeRewardAndWithoutNetworkOnlyTheReward) {
    struct Case {
        NetworkStatus network;
        bool loaded;
        bool free;
        bool available;
    };
    // The free flag wins over the network: the last row has no network and no video, yet is
    // available. A loaded video does not, as the fourth row shows: without a network it counts for
    // nothing.
    const Case cases[] = {
        {NetworkStatus::ReachableViaWiFi, true, false, true},
        {NetworkStatus::ReachableViaWwan, false, false, false},
        {NetworkStatus::ReachableViaWiFi, false, true, true},
        {NetworkStatus::NotReachable, true, false, false},
        {NetworkStatus::NotReachable, false, true, true},
    };
    // One button goes through all the rows in turn, so the checks also cover its changes between
    // available and unavailable.
    for (const Case& c : cases) {
        SetNetwork(c.network);
        service->rewarded->loaded = c.loaded;
        button->IsFreeRewardAvailable = c.free;
        Bind();
        EXPECT_EQ(button->IsVideoAvailable(), c.available) << c.loaded << c.free;
        // The availability query above needs no frame, but the interactable state, the spinner and
        // the icon are read only after one has run.
        Frame();
        EXPECT_EQ(button->buttonSelf->interactable(), c.available) << c.loaded << c.free;
        EXPECT_EQ(button->IsIteractable, c.available);
        EXPECT_EQ(Shown(*button->spinner), !c.available);
        EXPECT_EQ(Shown(*button->videoIcon), c.available);
    }
    // A free reward lays the content out without the video icon.
    EXPECT_EQ(button->content->anchoredPosition(), button->contentPositionWithoutIcon);
    // Both layout checks read what the last row left behind, so that row has to be one with a free
    // reward.
    EXPECT_EQ(button->content->sizeDelta(), button->contentSizeDeltaWithoutIcon);
}

TEST_F(VideoButtonTest, APressWithAVideoRunsTheOwnersActionOnceUntilTheNextFrameSeesTheVideo) {
    service->rewarded->loaded = true;
    Bind();
    Frame();
    button->buttonSelf->Press();
    EXPECT_EQ(successes, 1);
    // The press itself takes the button out of use; no frame has run since.
    EXPECT_FALSE(button->buttonSelf->interactable());

    // The owner re-binds at once: the button is interactable, but spent until a frame looked again.
    button->Reset();
    button->buttonSelf->Press();
    // The count staying at 1 shows that being interactable is not enough: the press is accepted
    // again only after the next frame has found the video.
    EXPECT_EQ(successes, 1);
    Frame();
    button->buttonSelf->Press();
    EXPECT_EQ(successes, 2);
    // Reset without an argument kept the placement given to Init.
    EXPECT_EQ(button->placement, "shop");
    // A video was loaded throughout, so neither the press that was ignored nor the others reported
    // a missing one.
    EXPECT_THAT(Events("video_ads_available"), IsEmpty());
}

TEST_F(VideoButtonTest, PressesWithoutAVideoSendOneEventPerStretchOfUnavailability) {
    // The button takes presses while the last frame saw a video; this one is gone since.
    service->rewarded->loaded = true;
    Bind();
    Frame();
    service->rewarded->loaded = false;
    button->buttonSelf->Press();
    // The second press falls into the same stretch without a video, so it adds no event.
    button->buttonSelf->Press();
    EXPECT_THAT(Events("video_ads_available"), ElementsAre(AdEvent("shop", "not_available", "rewarded")));
    EXPECT_EQ(successes, 0);
    // The press alone swaps the icon for the spinner, before another frame runs.
    EXPECT_TRUE(Shown(*button->spinner));
    EXPECT_FALSE(Shown(*button->videoIcon));

    service->rewarded->loaded = true;
    // A frame that sees the video ends the stretch, which lets a later failed press report again.
    Frame();
    button->buttonSelf->Press();
    EXPECT_EQ(successes, 1);
    // The new name replaces "shop", and the second event below carries it.
    button->Reset("lottery");
    Frame();
    service->rewarded->loaded = false;
    button->buttonSelf->Press();
    EXPECT_THAT(Events("video_ads_available"), ElementsAre(AdEvent("shop", "not_available", "rewarded"),
                                                           AdEvent("lottery", "not_available", "rewarded")));
}

TEST_F(VideoButtonTest, TheCountdownReadsSevenToZeroOneSecondEachAndRestartsOnlyWithInit) {
    Bind();
    std::vector<std::string> shown;
    // Sixteen frames of half a second cover 8 seconds. Equal neighbours are stored once, so the
    // eight digits and the final "-" make nine entries.
    for (int frame = 0; frame < 16; ++frame) {
        Frame(0.5);
        if (shown.empty() || shown.back() != Counter()) {
            shown.push_back(Counter());
        }
    }
    EXPECT_THAT(shown, ElementsAre("7", "6", "5", "4", "3", "2", "1", "0", "-"));
    EXPECT_TRUE(Shown(*button->spinner));

    // A video that comes hides the spinner; a press after it went again shows the run-out countdown for
    // one frame only.
    service->rewarded->loaded = true;
    Frame(0.5);
    EXPECT_FALSE(Shown(*button->spinner));
    EXPECT_TRUE(Shown(*button->videoIcon));
    service->rewarded->loaded = false;
    button->buttonSelf->Press();
    // Only the counter's being visible is checked here, not which digit it shows.
    EXPECT_NE(Counter(), "-");
    Frame(0.5);
    EXPECT_EQ(Counter(), "-");

    // Init starts the count at 7 again, although the earlier one had run out.
    Bind();
    Frame(0.5);
    EXPECT_EQ(Counter(), "7");
    service->rewarded->loaded = true;
    Frame(0.5);
    // A video that arrives in the middle of the count hides the counter at once instead of letting
    // it run to 0.
    EXPECT_EQ(Counter(), "-");
}

TEST_F(VideoButtonTest, TheBalanceCanLeaveOutTheCountdownAndTheSpinnerBeforeAPress) {
    // Both switches are set before Init, so the button is already bound under them.
    balance->watchAdNeedCountdown = false;
    balance->watchAdSpinnerAlways = false;
    Bind();
    EXPECT_FALSE(Shown(*button->spinner));
    Frame();
    EXPECT_FALSE(Shown(*button->spinner));
    // No video is loaded, yet the icon stays: with this setting the button gives no sign of the
    // lack until it is pressed.
    EXPECT_TRUE(Shown(*button->videoIcon));

    service->rewarded->loaded = true;
    Frame();
    service->rewarded->loaded = false;
    // The frame before saw a video, so the button still takes the press, and this press brings out
    // the spinner.
    button->buttonSelf->Press();
    EXPECT_TRUE(Shown(*button->spinner));
    EXPECT_FALSE(Shown(*button->videoIcon));
    // The spinner is up for three seconds, long enough for a countdown to appear if the balance
    // allowed one.
    for (int frame = 0; frame < 3; ++frame) {
        Frame(1.0);
        EXPECT_FALSE(Shown(*button->counter));
    }
}

class VideoBubbleTest : public AdGlueFixture {
protected:
    void SetUp() override {
        AdGlueFixture::SetUp();
        CreateEnv();
        bubble = Make<WatchVideoBubble>("UI/Items/WatchVideoBubble");
        ASSERT_TRUE(bubble);
        // The sprite has no texture but a 100 by 50 rectangle, which gives the 2:1 aspect the size
        // check relies on.
        icon = Engine::Sprite::Create(nullptr, Engine::Rect({0, 0}, {100, 50}), {0.5f, 0.5f});
    }

    void Show() {
        bubble->Show(10.0f, 20.0f, Engine::Ref<Engine::Sprite>(icon), "Donut",
                     Engine::Action<>([this] { ++rewards; }));
    }

    Engine::Ref<WatchVideoBubble> bubble;
    std::shared_ptr<Engine::Sprite> icon;
    int rewards = 0;
};

TEST_F(VideoBubbleTest, StartsHiddenAndShowsTheIconAtItsWidthWithTheIconsAspect) {
    EXPECT_FALSE(bubble->IsShowing());
    EXPECT_FALSE(bubble->button->interactable());
    // Show takes only x and y, so the depth is noted beforehand to prove that it is kept.
    const float z = bubble->ownTransform->localPosition().z;
    const float width = bubble->image->rectTransform()->sizeDelta().x;

    Show();
    EXPECT_TRUE(bubble->IsShowing());
    EXPECT_TRUE(bubble->button->interactable());
    EXPECT_EQ(bubble->ownTransform->localPosition(), Engine::Vector3(10.0f, 20.0f, z));
    EXPECT_EQ(bubble->image->sprite().Get(), icon.get());
    // The template's width stays and the height follows the sprite: width * 50 / 100 is half the
    // width.
    EXPECT_EQ(bubble->image->rectTransform()->sizeDelta(), Engine::Vector2(width, width / 2));
    EXPECT_EQ(bubble->videoRewardName, "Donut");
}

TEST_F(VideoBubbleTest, AWatchedVideoGrantsTheRewardOncePerShow) {
    service->rewarded->loaded = true;
    Show();
    bubble->button->Press();
    // The bubble hides when the video is requested, not when it closes.
    EXPECT_FALSE(bubble->IsShowing());
    EXPECT_THAT(journal, ElementsAre("ShowVideo meta_pers_bubble"));

    Watch(*service->rewarded, "meta_pers_bubble", Result::Success);
    // A second hide callback for the same video must not pay again, so rewards stays at 1.
    service->rewarded->Invoke_OnAdHide(Result::Success, "", "unit", "meta_pers_bubble", "watched");
    EXPECT_EQ(rewards, 1);
    // The button is usable again for the next Show while the bubble itself stays hidden.
    EXPECT_TRUE(bubble->button->interactable());
    EXPECT_FALSE(bubble->IsShowing());
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(VideoBubbleTest, NoVideoOpensTheNoVideoBoxAndTheBubbleComesBackWhenItCloses) {
    Show();
    bubble->button->Press();
    EXPECT_EQ(rewards, 0);
    // Asserted before the box is taken from the list, since front() on an empty list is undefined.
    ASSERT_EQ(Boxes().size(), 1u);
    const auto box = Engine::Ref<InfoBox>::Cast(Boxes().front());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text->text(), "label_no_video");
    EXPECT_FALSE(bubble->IsShowing());

    box->Close();
    // Closing the box restores the bubble without another Show, so the same offer can be tried
    // again.
    EXPECT_TRUE(bubble->IsShowing());
    EXPECT_TRUE(bubble->button->interactable());
}

class VideoRequestTest : public AdGlueFixture {
protected:
    // The three callbacks write to one list, which lets the tests check their order as well as
    // their number.
    void Request() {
        RequestVideoShowController::Instance()->ShowVideo(
            Engine::Action<>([this] { calls.push_back("start"); }),
            Engine::Action<>([this] { calls.push_back("cancel"); }),
            Engine::Action<Result>([this](Result result) { calls.push_back(std::string(ToString(result))); }),
            "single_chest");
    }

    // The controller's object is active just while a request is pending, so its active flag serves
    // as the waiting state.
    static bool Waiting() { return RequestVideoShowController::Instance()->gameObject().activeSelf(); }

    std::vector<std::string> calls;
};

TEST_F(VideoRequestTest, AnAvailablePlacementIsRequestedAtTheNextFrameAndAnswersTheCallback) {
    Request();
    // The video turns up after the request but before the frame, and the request is still served.
    service->rewarded->loaded = true;
    Frame();
    EXPECT_THAT(journal, ElementsAre("ShowVideo single_chest"));
    EXPECT_FALSE(Waiting());
    Watch(*service->rewarded, "single_chest", Result::Success);
    EXPECT_THAT(calls, ElementsAre("start", "Success"));
}

TEST_F(VideoRequestTest, APlacementThatStaysClosedForTwoSecondsEndsWithNoInternet) {
    Request();
    Frame();
    Advance(2.0);
    Frame();
    // Two seconds after the first frame the request is still held; the further half second ends
    // it.
    EXPECT_THAT(calls, IsEmpty());
    Advance(0.5);
    Frame();
    EXPECT_THAT(calls, ElementsAre("cancel", "NoInternet"));
    EXPECT_FALSE(Waiting());

    // A video arriving after the time-out must not revive the request, so the journal stays empty.
    service->rewarded->loaded = true;
    Frame();
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(VideoRequestTest, CancellingRunsTheCancelActionOnceAndDropsTheRequest) {
    Request();
    RequestVideoShowController::Instance()->CancelRequest();
    // The first call dropped the request, so the second has no action left to run.
    RequestVideoShowController::Instance()->CancelRequest();
    EXPECT_THAT(calls, ElementsAre("cancel"));
    EXPECT_EQ(RequestVideoShowController::Instance()->adShowingPlacement, "single_chest");

    // A controller never asked cancels itself, with nothing to run, at its first frame.
    RequestVideoShowController::Instance()->gameObject().SetActive(true);
    // Without a start time the controller is in the state of one that was never asked.
    RequestVideoShowController::Instance()->startTime.reset();
    Frame();
    EXPECT_FALSE(Waiting());
    EXPECT_THAT(calls, ElementsAre("cancel"));
    EXPECT_THAT(journal, IsEmpty());
}

class AdsButtonLoaderTest : public ShellFixture {};

TEST_F(AdsButtonLoaderTest, TheLoaderSpinsInPlaceOfItsObjectsAndStopsWhereItWas) {
    RegisterVideoTypes();
    const auto root = Engine::GameObject::Create("Loader");
    // The root stays inactive while the loader's fields are filled in, so the component becomes
    // active only with its image and objects in place.
    root->SetActive(false);
    const auto loader = root->AddComponent<AdsButtonLoader>();
    const auto image = Engine::GameObject::Create("Spinner");
    image->transform().SetParent(&root->transform());
    loader->loaderImage = image->AddComponent<Engine::Image>();
    const auto label = Engine::GameObject::Create("Label");
    loader->objectsToDisable = {Engine::RefTo(&label->transform())};
    root->SetActive(true);
    EXPECT_FALSE(image->activeSelf());

    // The time step is set before the scene runs, since the rotation is read from the time that
    // has passed.
    const auto frame = [](double seconds) {
        Engine::Time::BeginFrame(seconds);
        Engine::SceneRuntime::RunFrame();
    };
    loader->SetLoaderState(true);
    EXPECT_TRUE(image->activeSelf());
    EXPECT_FALSE(label->activeSelf());
    frame(0.175);
    // Angles read from 0 to 360, so a quarter turn backwards from 0 shows as 270.
    EXPECT_NEAR(image->transform().localEulerAngles().z, 270.0f, 0.01f);

    loader->SetLoaderState(false);
    // Another 0.2 seconds pass after the stop, and the angle must not move.
    frame(0.2);
    EXPECT_FALSE(image->activeSelf());
    EXPECT_TRUE(label->activeSelf());
    EXPECT_NEAR(image->transform().localEulerAngles().z, 270.0f, 0.01f);
    EXPECT_FALSE(loader->RotationTween()->IsPlaying());

    // The same state again changes nothing.
    label->SetActive(false);
    // The label was switched off by hand, so a repeated call that did its work again would be
    // caught by turning it back on.
    loader->SetLoaderState(false);
    EXPECT_FALSE(label->activeSelf());

    loader->SetLoaderState(true);
    frame(0.175);
    frame(0.175);
    // Two more quarter turns go on from 270 to 180 and then 90; a spin restarted from 0 would end
    // at 180.
    EXPECT_NEAR(image->transform().localEulerAngles().z, 90.0f, 0.01f);
    EXPECT_TRUE(loader->RotationTween()->IsPlaying());
}

}  // namespace
