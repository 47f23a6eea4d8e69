/*
 * Draws each box template into a PNG and checks that its labels can be read and do not cover one
 * another. Every template is copied into the scene, given a canvas if it lacks one, filled with
 * sample text and run for one frame. The label rectangles are then taken from the live objects and
 * compared with the picture and with each other, after which the copy is destroyed before the next
 * box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PictureSupport.h"
#include "RunnerSupport.h"
#include "app/creamline/Fonts.h"
#include "app/creamline/Snapshot.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "progression/ProgressionRegistration.h"

namespace {

namespace fs = std::filesystem;

// A template's resource path, and the name its picture file is written and read back under.
struct Box {
    const char* path;
    const char* name;
};

// Every box and window template of the game, drawn on its own as the runner's snapshots draw the screen: each
// label with a text must stand out from what lies under it, and no two labels of one box may cover each
// other. Labels the game fills at run time get a sample text.
TEST(BoxPictures, EveryBoxShowsItsLabelsReadablyAndApart) {
    // There is no fixture here, so the test itself marks its thread as the main one, registers the
    // types and sets the resource root.
    Engine::MainThread::Set();
    RegisterProgressionTypes();
    Engine::Resources::SetRoot(Assets());
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    const Box boxes[] = {
        {"UI/Boxes/InfoBox", "InfoBox"},
        {"UI/Boxes/UIMessageBoxTwoButtons", "UIMessageBoxTwoButtons"},
        {"UI/Boxes/WindowWarningInterstitial", "WindowWarningInterstitial"},
        {"UI/Boxes/MBoxesDebugWindow", "MBoxesDebugWindow"},
        {"UI/Boxes/LevelFailedBox", "LevelFailedBox"},
        {"UI/Boxes/LevelResultFailBox", "LevelResultFailBox"},
        {"UI/Panels/OptionsPanel", "OptionsPanel"},
        {"UserConsent/GDPRPopup", "GDPRPopup"},
    };
    TempFolder folder;
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.path);
        const auto original = Engine::Resources::Load<Engine::GameObject>(box.path);
        ASSERT_TRUE(original);
        // A panel without a canvas of its own is shown inside a screen canvas, as its owner shows it.
        Engine::Ref<Engine::GameObject> screen;
        Engine::Transform* parent = nullptr;
        if (!original->GetComponent<Engine::Canvas>()) {
            screen = Engine::GameObject::Create("Screen");
            screen->AddComponent<Engine::RectTransform>();
            screen->AddComponent<Engine::Canvas>();
            parent = &screen->transform();
        }
        // The checks change texts and the active state, so they work on a copy and leave the
        // loaded template as it was.
        const Engine::Ref<Engine::GameObject> copy =
            Engine::Instantiate(Engine::Ref<Engine::GameObject>(original), parent);
        ASSERT_TRUE(copy);
        // Shown, as the UI manager shows a box it opens.
        copy->SetActive(true);
        const auto labels = copy->GetComponentsInChildren<Engine::Text>();
        for (const auto& label : labels) {
            if (label->text().empty()) {
                label->SetText("Sample text");
            }
        }
        // Runs after the texts are set, so that the picture and the rectangles below reflect them.
        Engine::SceneRuntime::RunFrame();
        std::string problem;
        ASSERT_TRUE(Creamline::Snapshot::Write(folder.path(), box.name, problem)) << problem;
        const Picture picture(folder.path() / (std::string(box.name) + ".png"));
        ASSERT_TRUE(picture.ok());

        struct Placed {
            std::string name;
            Engine::Rect rect;
        };
        std::vector<Placed> placed;
        for (const auto& label : copy->GetComponentsInChildren<Engine::Text>()) {
            // Labels that are not drawn can neither be read nor cover anything, so they take no
            // part in either check.
            if (!label || !label->isActiveAndEnabled() || label->drawnColor().a <= 0.0f) {
                continue;
            }
            const auto corners = label->rectTransform()->GetWorldCorners();
            const Engine::Rect rect = Engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
            EXPECT_GT(InkShare(picture, rect.x, rect.y, rect.width, rect.height), 0.002)
                << label->gameObject().name() << ": the text does not stand out from what lies under it";
            placed.push_back({label->gameObject().name(), rect});
        }
        // Without this a box that shows no label at all would pass, since both checks would have
        // nothing to look at.
        EXPECT_FALSE(placed.empty()) << "no label is on screen";
        for (size_t i = 0; i < placed.size(); ++i) {
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const Engine::Rect& a = placed[i].rect;
                const Engine::Rect& b = placed[j].rect;
                // The shared length on one axis: spans 0 to 100 and 90 to 200 give 100 - 90 = 10,
                // and spans that do not meet give a negative number.
                const float overlapX = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
                const float overlapY = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
                // Rectangles overlap only if they do so on both axes. The half-pixel margin lets
                // neighbours touch.
                EXPECT_FALSE(overlapX > 0.5f && overlapY > 0.5f)
                    << placed[i].name << " and " << placed[j].name << " overlap by " << overlapY << " px";
            }
        }
        Engine::Destroy(copy.Get());
        if (screen) {
            Engine::Destroy(screen.Get());
        }
        // Lets the destruction take effect before the next box is made, so that no picture shows
        // the box before it.
        Engine::SceneRuntime::RunFrame();
    }
    Engine::SceneRuntime::Reset();
    Creamline::ReleaseFontCaches();
}

}  // namespace
