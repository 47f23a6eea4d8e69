#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "shell/ui/UIOverlayBackground.h"

class UIConfig;

// The shared full-screen overlay. Each caller makes a request and closes it when its covered work is
// done; the newest open request decides the colour, and when none is left the background fades away
// and is destroyed. Main thread only.
class UIOverlay : public std::enable_shared_from_this<UIOverlay> {
public:
    // One request on the overlay, kept and closed by whoever made it.
    class OverlayInstance : public std::enable_shared_from_this<OverlayInstance> {
    public:
        using ReachedAction = Engine::Action<std::shared_ptr<OverlayInstance>>;

        OverlayInstance(std::weak_ptr<UIOverlay> overlay, Engine::Ref<Engine::Object> owner,
                        std::optional<Engine::Color> color, bool immediately, ReachedAction onReached);

        const Engine::Ref<Engine::Object>& Owner() const { return owner; }
        // None asks for a fade-out.
        const std::optional<Engine::Color>& Color() const { return color; }
        bool Immediately() const { return immediately; }

        // Runs the on-reached action once, the first time it is asked.
        void CallOnReachedAction();
        // Removes the request from its overlay; closing twice changes nothing.
        void Close();

    private:
        Engine::Ref<Engine::Object> owner;
        std::optional<Engine::Color> color;
        bool immediately = false;
        bool alreadyReached = false;
        ReachedAction onReached;
        std::weak_ptr<UIOverlay> overlay;
    };

    using OverlayInstancePtr = std::shared_ptr<OverlayInstance>;

    // The colour of every overlay that covers a room switch or the hand-over from one box to the next.
    static constexpr Engine::Color TransitionColor{0.1607f, 0.5921f, 0.9568f, 1.0f};

    // config gives the background template, its camera depth and the fade speed.
    explicit UIOverlay(std::shared_ptr<const UIConfig> config);

    // A fading request.
    OverlayInstancePtr Set(Engine::Ref<Engine::Object> owner, std::optional<Engine::Color> color,
                           OverlayInstance::ReachedAction onReached);
    // A request that takes its colour at once; its action still runs from the next fade step.
    OverlayInstancePtr SetImmediately(Engine::Ref<Engine::Object> owner, std::optional<Engine::Color> color,
                                      OverlayInstance::ReachedAction onReached);
    OverlayInstancePtr Set(Engine::Ref<Engine::Object> owner, std::optional<Engine::Color> color,
                           bool immediately, OverlayInstance::ReachedAction onReached);

    // The newest open request, or none.
    OverlayInstancePtr CurrentActiveOverlay() const;
    const Engine::Ref<UIOverlayBackground>& ActiveBackground() const { return activeBackground; }

    void Remove(const OverlayInstancePtr& target);
    // Closes the newest request of that owner, or with all every one of them.
    void Remove(const Engine::Ref<Engine::Object>& owner, bool all);
    // Closes every request and destroys the background at once, even in the middle of a fade.
    void CloseAll();

private:
    void UpdateOverlaysStack();
    void OnTargetReached();

    std::shared_ptr<const UIConfig> config;
    Engine::Ref<UIOverlayBackground> activeBackground;
    std::vector<OverlayInstancePtr> overlays;
};
