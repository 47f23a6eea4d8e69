/*
 * Merges the overlay requests of several owners into one background whose colour follows the
 * newest request. Set appends a request and retargets the background; removing the newest request
 * falls back to the one before it, and with none left the background goes transparent. When the
 * background reports its target reached, the newest request is notified, or the background is
 * destroyed if no request remains. Requests hold the overlay weakly, so closing one after the
 * overlay is gone does nothing.
 */
#include "shell/ui/UIOverlay.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Objects.h"
#include "shell/ui/UIConfig.h"

UIOverlay::OverlayInstance::OverlayInstance(std::weak_ptr<UIOverlay> overlay,
                                            Engine::Ref<Engine::Object> owner,
                                            std::optional<Engine::Color> color, bool immediately,
                                            ReachedAction onReached)
    : owner(std::move(owner)),
      color(color),
      immediately(immediately),
      onReached(std::move(onReached)),
      overlay(std::move(overlay)) {}

void UIOverlay::OverlayInstance::CallOnReachedAction() {
    if (alreadyReached) {
        return;
    }
    // Set before the call, so a callback that leads back here is not repeated. It also keeps a
    // request silent when it becomes the newest again after a later one is removed.
    alreadyReached = true;
    if (onReached) {
        onReached(shared_from_this());
    }
}

void UIOverlay::OverlayInstance::Close() {
    if (const std::shared_ptr<UIOverlay> owning = overlay.lock()) {
        owning->Remove(shared_from_this());
    }
}

UIOverlay::UIOverlay(std::shared_ptr<const UIConfig> config) : config(std::move(config)) {}

UIOverlay::OverlayInstancePtr UIOverlay::Set(Engine::Ref<Engine::Object> owner,
                                             std::optional<Engine::Color> color,
                                             OverlayInstance::ReachedAction onReached) {
    return Set(std::move(owner), color, false, std::move(onReached));
}

UIOverlay::OverlayInstancePtr UIOverlay::SetImmediately(Engine::Ref<Engine::Object> owner,
                                                        std::optional<Engine::Color> color,
                                                        OverlayInstance::ReachedAction onReached) {
    return Set(std::move(owner), color, true, std::move(onReached));
}

UIOverlay::OverlayInstancePtr UIOverlay::Set(Engine::Ref<Engine::Object> owner,
                                             std::optional<Engine::Color> color, bool immediately,
                                             OverlayInstance::ReachedAction onReached) {
    // A background still fading out after the last request was removed is reused here.
    if (!activeBackground) {
        if (!config || !config->OverlayBackground()) {
            Engine::Log::Error("UIOverlay: the UI config has no overlay background template");
        } else {
            activeBackground = Engine::Instantiate(config->OverlayBackground(), Engine::Vector3::zero(),
                                                   Engine::Quaternion::identity());
        }
    }
    auto request = std::make_shared<OverlayInstance>(weak_from_this(), std::move(owner), color, immediately,
                                                     std::move(onReached));
    overlays.push_back(request);
    UpdateOverlaysStack();
    return request;
}

UIOverlay::OverlayInstancePtr UIOverlay::CurrentActiveOverlay() const {
    return overlays.empty() ? nullptr : overlays.back();
}

void UIOverlay::UpdateOverlaysStack() {
    // Without a background the requests are still kept, but no colour change starts and their
    // reached actions are not called from here.
    if (!activeBackground) {
        return;
    }
    const OverlayInstancePtr active =
        overlays.empty()
            ? std::make_shared<OverlayInstance>(weak_from_this(), nullptr, std::nullopt, false, nullptr)
            : overlays.back();
    // Without a requested colour only the alpha changes, so the fade-out keeps its tint: a current
    // colour of (0.2, 0, 0, 0.8) gets the target (0.2, 0, 0, 0).
    Engine::Color target = activeBackground->CurrentColor();
    target.a = 0.0f;
    if (active->Color()) {
        target = *active->Color();
    }
    activeBackground->SetTarget(target, active->Color().has_value(), active->Immediately(),
                                Engine::Action<>::BindWeak(weak_from_this(), &UIOverlay::OnTargetReached));
}

void UIOverlay::OnTargetReached() {
    // No requests at this point means the fade-out has ended; the next Set makes a new background.
    if (overlays.empty()) {
        Engine::Destroy(activeBackground->gameObject());
        activeBackground = {};
        return;
    }
    overlays.back()->CallOnReachedAction();
}

void UIOverlay::Remove(const OverlayInstancePtr& target) {
    // Taken before the erase, as afterwards the back is already the successor. With requests A
    // then B, removing A leaves the target alone, while removing B retargets to A.
    const OverlayInstancePtr active = CurrentActiveOverlay();
    const auto removed = std::remove(overlays.begin(), overlays.end(), target);
    if (removed == overlays.end()) {
        return;
    }
    overlays.erase(removed, overlays.end());
    if (target == active) {
        UpdateOverlaysStack();
    }
}

void UIOverlay::Remove(const Engine::Ref<Engine::Object>& owner, bool all) {
    if (!owner) {
        return;
    }
    const OverlayInstancePtr active = CurrentActiveOverlay();
    const auto ownedBy = [&owner](const OverlayInstancePtr& request) { return request->Owner() == owner; };
    if (all) {
        std::erase_if(overlays, ownedBy);
    } else if (const auto last = std::find_if(overlays.rbegin(), overlays.rend(), ownedBy);
               last != overlays.rend()) {
        // A reverse iterator's base is one past its element, so the step forward yields the
        // element itself: for a match at index 2, base gives 3 and next(last).base() gives 2. Only
        // the owner's newest request goes.
        overlays.erase(std::next(last).base());
    }
    if (CurrentActiveOverlay() != active) {
        UpdateOverlaysStack();
    }
}

void UIOverlay::CloseAll() {
    // A copy, because each Close erases from overlays.
    const std::vector<OverlayInstancePtr> requests = overlays;
    for (const OverlayInstancePtr& request : requests) {
        request->Close();
    }
    // The last Close only starts a fade-out, and the teardown does not wait for it to end.
    if (activeBackground) {
        Engine::Destroy(activeBackground->gameObject());
    }
    activeBackground = {};
}
