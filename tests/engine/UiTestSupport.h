#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/EngineRegistration.h"
#include "engine/runtime/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace UiTest {

// Journals every pointer event it receives as "Name.Event" (SceneTest's journal).
class PointerRecorder : public Engine::Behaviour,
                        public Engine::IPointerEnterHandler,
                        public Engine::IPointerExitHandler,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IPointerClickHandler,
                        public Engine::IInitializePotentialDragHandler,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler {
public:
    void OnPointerEnter(Engine::PointerEventData&) override { SceneTest::Note(*this, "Enter"); }
    void OnPointerExit(Engine::PointerEventData&) override { SceneTest::Note(*this, "Exit"); }
    void OnPointerDown(Engine::PointerEventData&) override { SceneTest::Note(*this, "Down"); }
    void OnPointerUp(Engine::PointerEventData&) override { SceneTest::Note(*this, "Up"); }
    void OnPointerClick(Engine::PointerEventData&) override { SceneTest::Note(*this, "Click"); }
    void OnInitializePotentialDrag(Engine::PointerEventData&) override {
        SceneTest::Note(*this, "Potential");
    }
    void OnBeginDrag(Engine::PointerEventData&) override { SceneTest::Note(*this, "BeginDrag"); }
    void OnDrag(Engine::PointerEventData& data) override {
        SceneTest::Note(*this, "Drag " + std::to_string(static_cast<int>(data.delta.x)));
    }
    void OnEndDrag(Engine::PointerEventData&) override { SceneTest::Note(*this, "EndDrag"); }
};

// A scene with an overlay canvas over the default 1080 x 1920 screen and an event system, driven by frames
// that read the input fed between them.
class UiFixture : public SceneTest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Engine::RegisterTypes();
        canvasObject = Engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<Engine::RectTransform>();
        canvas = canvasObject->AddComponent<Engine::Canvas>();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }

    void TearDown() override { SceneFixture::TearDown(); }

    // Input first, as the host runs a frame.
    static void UiFrame() {
        Engine::Input::BeginFrame();
        Frame();
    }

    Engine::RectTransform& CanvasRect() const { return *canvas->rectTransform(); }

    // A UI object under `parent` (the canvas when none), centred on its parent's centre plus `position`.
    static Engine::RectTransform& Box(const std::string& name, Engine::RectTransform& parent,
                                      Engine::Vector2 position = {}, Engine::Vector2 size = {100, 100}) {
        auto object = Engine::GameObject::Create(name);
        auto rect = object->AddComponent<Engine::RectTransform>();
        rect->SetParent(&parent, false);
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return *rect;
    }

    // A UI object with an image, which makes it a raycast target.
    static Engine::RectTransform& ImageBox(const std::string& name, Engine::RectTransform& parent,
                                           Engine::Vector2 position = {}, Engine::Vector2 size = {100, 100}) {
        Engine::RectTransform& rect = Box(name, parent, position, size);
        rect.gameObject().AddComponent<Engine::Image>();
        return rect;
    }

    // The screen point at the centre of the canvas plus an offset.
    static Engine::Vector2 At(Engine::Vector2 fromCentre = {}) {
        return Engine::Vector2(540, 960) + fromCentre;
    }

    static void Tap(Engine::Vector2 position) {
        Engine::Input::PressPointer(position);
        UiFrame();
        Engine::Input::ReleasePointer();
        UiFrame();
    }

    // Press at `from`, move through each point (a frame each), release where the last move ended.
    static void Stroke(Engine::Vector2 from, const std::vector<Engine::Vector2>& moves) {
        Engine::Input::PressPointer(from);
        UiFrame();
        for (Engine::Vector2 to : moves) {
            Engine::Input::MovePointer(to);
            UiFrame();
        }
        Engine::Input::ReleasePointer();
        UiFrame();
    }

    Engine::Ref<Engine::GameObject> canvasObject;
    Engine::Ref<Engine::Canvas> canvas;
};

}  // namespace UiTest
