/*
 * Shows and hides a speech bubble whose click runs a callback handed in by its owner. Show with a
 * callback only records a request; Update counts showingDelay down and then calls the plain Show,
 * which places contentRoot over the scene's piggy marker. The two Show overloads and Hide share
 * isShowRequired, which says whether a request is still pending. A click hides the bubble first
 * and then runs the stored callback.
 */
#include "progression/metagame/MetagamePiggyBubble.h"

#include <utility>

#include "engine/rendering/Camera.h"
#include "engine/runtime/Time.h"
#include "progression/metagame/MetagameController.h"
#include "progression/metagame/MetagameRoomUI.h"
#include "progression/metagame/ScenePivot.h"
#include "shell/env/Env.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/RoomManager.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"

namespace {

Engine::Ref<MetagameController> Controller() {
    const std::shared_ptr<Env>& env = Env::Instance();
    const std::shared_ptr<MetagameRoom> room = env && env->Rooms() ? env->Rooms()->MetagameRoom() : nullptr;
    return room ? Engine::Ref<MetagameController>::Cast(room->Controller()) : Engine::Ref<MetagameController>();
}

}  // namespace

void MetagamePiggyBubble::Start() {
    if (button) {
        // The handler captures a reference that is checked on each click, so a click after this
        // component is gone does nothing.
        clickToken = button->onClick.Add([self = Engine::RefTo(this)] {
            if (self) {
                self->Button_OnClick();
            }
        });
        button->SetInteractable(false);
    }
    SetIsShowing(false);
}

void MetagamePiggyBubble::Show(Engine::Action<> clicked) {
    // The newest callback replaces the old one even when the pending request keeps its timer.
    onClicked = std::move(clicked);
    if (!isShowRequired) {
        isShowRequired = true;
        timer = 0.0f;
    }
}

void MetagamePiggyBubble::Update() {
    if (!isShowRequired) {
        return;
    }
    // The timer grows by the frame's duration: with a delay of 2 and frames of 0.5 it reaches 2 on
    // the fourth frame, and the fifth shows the bubble.
    if (timer < showingDelay) {
        timer += Engine::Time::deltaTime();
        return;
    }
    // Without a controller the request stays pending and is tried again next frame.
    if (!IsShowing() && Controller()) {
        Show();
    }
}

void MetagamePiggyBubble::Show() {
    // Cleared before the checks, so a missing marker, menu or camera ends the request instead of
    // repeating it each frame.
    isShowRequired = false;
    const Engine::Ref<MetagameController> controller = Controller();
    if (!controller || !controller->Pivots()) {
        return;
    }
    const auto viewPoint = ScenePivot::GetPivotViewPoint(*controller->Pivots(), ScenePivot::Subject::MetaPiggyBubble);
    const auto menu = GetComponentInParent<MetagameRoomUI>(true);
    if (!viewPoint || !menu || !menu->UICamera) {
        return;
    }
    // Half is subtracted to measure from the middle of the view, so a marker at (0.5, 0.5) goes in
    // as (0, 0). The result is used as a local position, whose z is kept.
    const Engine::Vector3 screen =
        menu->UICamera->ViewportToScreenPoint({viewPoint->x - 0.5f, viewPoint->y - 0.5f, viewPoint->z});
    Engine::Vector3 local = transform().localPosition();
    local.x = screen.x;
    local.y = screen.y;
    transform().SetLocalPosition(local);
    if (const std::shared_ptr<Env>& env = Env::Instance(); env && env->Sound()) {
        env->Sound()->PlaySound(AudioKeys::UI::PopupCloud, false);
    }
    if (button) {
        button->SetInteractable(true);
    }
    SetIsShowing(true);
}

void MetagamePiggyBubble::Hide() {
    SetIsShowing(false);
    isShowRequired = false;
}

void MetagamePiggyBubble::Button_OnClick() {
    if (button) {
        // The button stays off until the next Show, so one showing accepts one click.
        button->SetInteractable(false);
    }
    SetIsShowing(false);
    if (onClicked) {
        onClicked();
    }
}

bool MetagamePiggyBubble::IsShowing() const {
    return contentRoot && contentRoot->gameObject().activeSelf();
}

void MetagamePiggyBubble::SetIsShowing(bool value) {
    if (contentRoot) {
        contentRoot->gameObject().SetActive(value);
    }
}

void MetagamePiggyBubble::OnDestroy() {
    if (button) {
        button->onClick.Remove(clickToken);
    }
}
