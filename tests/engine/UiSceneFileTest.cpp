/*
 * Loads UI scenes from the test data folder and checks that their values reach live components,
 * then drives the widgets with pointer input. The fixture points Resources at that folder; a test
 * asks for a scene, runs frames until it is loaded and laid out, and looks objects up by path.
 * Screen positions for taps are computed from the laid-out rectangles, so input works only after
 * those frames. A second scene covers the failure path, where the result is a logged error.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace Engine;

namespace {

// Scenes of their own, so the fixture's canvas is replaced by the loaded one.
class UiSceneFile : public UiTest::UiFixture {
protected:
    // The base fixture is set up before the resource root is changed, and TearDown undoes the two
    // in reverse. Clearing the root there keeps this folder from leaking into later tests.
    void SetUp() override {
        UiFixture::SetUp();
        Resources::SetRoot(std::filesystem::path(CREAMLINE_TEST_DATA) / "ui");
    }

    void TearDown() override {
        Resources::SetRoot({});
        UiFixture::TearDown();
    }

    // A missing object gives an empty Ref, so a wrong path can be caught by ASSERT_TRUE before
    // anything is dereferenced.
    template <class T>
    static Ref<T> Find(const std::string& path) {
        Ref<GameObject> object = GameObject::Find(path);
        return object ? object->GetComponent<T>() : Ref<T>();
    }

    // Corners 0 and 2 are diagonal opposites, so their average is the centre: (0, 0) and (10, 4)
    // give (5, 2). The path must name an existing object with a RectTransform, as the lookup is
    // not checked here.
    static Vector2 CentreOf(const std::string& path) {
        const auto corners =
            dynamic_cast<RectTransform&>(GameObject::Find(path)->transform()).GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    }
};

}  // namespace

TEST_F(UiSceneFile, AnAuthoredPanelReadsBackAndWorks) {
    // The scene is loaded at the end of the first frame and laid out at the end of the second.
    SceneManager::LoadScene("Settings");
    UiFrame();
    UiFrame();

    Ref<Canvas> loaded = Find<Canvas>("Canvas");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->renderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_FLOAT_EQ(loaded->worldCameraDepth(), 100.0f);
    EXPECT_EQ(loaded->sortingOrder(), 2);
    EXPECT_FLOAT_EQ(loaded->scaleFactor(), 2.0f);
    // Layout units, not pixels: at scale 2 this is a screen of 1080 x 1920, which is why centred
    // widgets have x = 540 below.
    EXPECT_EQ(loaded->rectTransform()->rect().size(), Vector2(540, 960));
    ASSERT_TRUE(EventSystem::current());
    EXPECT_EQ(EventSystem::current()->pixelDragThreshold(), 8);

    Ref<Image> panel = Find<Image>("Canvas/Panel");
    ASSERT_TRUE(panel && panel->sprite());
    EXPECT_EQ(panel->type(), Image::Type::Sliced);
    EXPECT_EQ(panel->sprite()->name(), "Panel");
    EXPECT_EQ(panel->sprite()->rect(), Rect(0, 64, 64, 64));
    EXPECT_EQ(panel->sprite()->border(), Vector4(12, 10, 12, 10));
    // A sliced image asks for the width of its left and right borders, 12 + 12.
    EXPECT_FLOAT_EQ(panel->preferredWidth(), 24.0f);
    EXPECT_FLOAT_EQ(panel->drawnColor().a, 0.4f);
    EXPECT_FLOAT_EQ(Find<CanvasGroup>("Canvas/Panel")->alpha(), 0.8f);
    Ref<VerticalLayoutGroup> column = Find<VerticalLayoutGroup>("Canvas/Panel");
    EXPECT_FLOAT_EQ(column->spacing(), 10.0f);
    EXPECT_EQ(column->padding(), (RectOffset{0, 0, 20, 0}));

    Ref<Image> close = Find<Image>("Canvas/Panel/Close");
    ASSERT_TRUE(close->sprite());
    // The two sprites are regions of one shared texture, compared here by identity.
    EXPECT_EQ(close->sprite()->texture(), panel->sprite()->texture());
    EXPECT_EQ(close->sprite()->texture()->width(), 256);
    // The sprite's 50 pixels a unit against the canvas's 100 give 0.5, so 80 x 40 pixels become 80
    // / 0.5 = 160 by 40 / 0.5 = 80.
    EXPECT_FLOAT_EQ(close->pixelsPerUnit(), 0.5f);
    EXPECT_EQ(Vector2(close->preferredWidth(), close->preferredHeight()), Vector2(160, 80));
    const Engine::Json written = Detail::WriteFields(TypeRegistry::Require<Image>(), close.Get());
    // A sprite is written as a reference to its asset, not as its contents.
    EXPECT_EQ(written["sprite"], (Engine::Json{{"asset", "Sprites/Close"}}));
    EXPECT_EQ(written["type"], "Simple");

    Ref<Text> terms = Find<Text>("Canvas/Panel/Terms");
    EXPECT_EQ(terms->GetParsedText(), "Read the terms");
    EXPECT_EQ(terms->GetLinkIds(), (std::vector<std::string>{"TermsOfUse"}));
    EXPECT_EQ(terms->font()->name(), "Main");
    EXPECT_EQ(terms->fontSizeUsedForBestFit(), 30);

    // The column stacks its children 20 below the panel's top, centred, 10 apart: on screen, at scale 2,
    // the sound toggle's centre is 100 below the top and the vibration toggle's 180 further.
    EXPECT_EQ(CentreOf("Canvas/Panel/Sound"), Vector2(540, 1800));
    EXPECT_EQ(CentreOf("Canvas/Panel/Vibration"), Vector2(540, 1620));

    Ref<Toggle> sound = Find<Toggle>("Canvas/Panel/Sound");
    Ref<Toggle> vibration = Find<Toggle>("Canvas/Panel/Vibration");
    EXPECT_FALSE(sound->isOn());
    EXPECT_TRUE(vibration->isOn());
    EXPECT_TRUE(sound->group() == Find<ToggleGroup>("Canvas/Panel"));
    EXPECT_FLOAT_EQ(Find<Image>("Canvas/Panel/Sound/SoundCheck")->rendererColor().a, 0.0f);
    // Both toggles share the panel's group, so switching sound on must switch vibration off. The
    // check mark follows through its renderer alpha, from 0 to 1.
    Tap(CentreOf("Canvas/Panel/Sound"));
    EXPECT_TRUE(sound->isOn());
    EXPECT_FALSE(vibration->isOn());
    EXPECT_FLOAT_EQ(Find<Image>("Canvas/Panel/Sound/SoundCheck")->rendererColor().a, 1.0f);

    Ref<Button> closeButton = Find<Button>("Canvas/Panel/Close");
    EXPECT_TRUE(closeButton->targetGraphic() == close);
    int closed = 0;
    // The listener refers to a local variable, so clicks must happen while this test body is
    // running.
    closeButton->onClick.Add([&closed] { ++closed; });
    // Press and release are split by a frame so the pressed tint can be seen in between; the click
    // is counted after the release.
    Input::PressPointer(CentreOf("Canvas/Panel/Close"));
    UiFrame();
    EXPECT_EQ(close->rendererColor(), Color(0.5f, 0.5f, 0.5f));
    Input::ReleasePointer();
    UiFrame();
    EXPECT_EQ(closed, 1);

    // Native size: the sprite's 80 x 40 pixels at 50 pixels a unit, in layout units of 100 pixels a unit.
    close->SetNativeSize();
    auto& closeRect = dynamic_cast<RectTransform&>(close->transform());
    EXPECT_EQ(closeRect.sizeDelta(), Vector2(160, 80));
    // Equal anchors make sizeDelta the full size; with stretched anchors it would be an offset
    // from the parent's size.
    EXPECT_EQ(closeRect.anchorMax(), closeRect.anchorMin());
}

TEST_F(UiSceneFile, AnUnknownWidgetFieldIsAnErrorNamingIt) {
    // Capturing starts before the load so that the error logged during the frame is caught. One
    // frame is enough, as no layout is examined.
    LogCapture log;
    SceneManager::LoadScene("Broken");
    UiFrame();
    EXPECT_TRUE(log.Contains("(Engine.Text): field 'fontSzie'", LogLevel::Error));
    // The object with the misspelled field must not be left in the scene half built.
    EXPECT_FALSE(GameObject::Find("Label"));
}
