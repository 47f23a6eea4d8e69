/*
 * Keeps the list of tweens, advances it once per frame, and finds tweens by target or id to kill
 * or complete them. All of it works on one shared list that callbacks may extend at any moment, so
 * Update walks by index and Kill and Complete act on a copy of the matches. Killed and nested
 * tweens stay listed until an Update sweeps them out, which is why the lookups and counts filter
 * them again.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneRuntime.h"

namespace Engine {

namespace {

struct TweenState {
    std::vector<std::shared_ptr<Tween>> tweens;
    // Update calls under way, more than one if a callback runs Update again. Nothing may be erased
    // while an outer walk still counts on its indices.
    int32_t walks = 0;
};

TweenState& State() {
    static TweenState state;
    return state;
}

}  // namespace

void Tweens::Add(std::shared_ptr<Tween> tween) {
    TweenState& state = State();
    state.tweens.push_back(std::move(tween));
}

void Tweens::Update() {
    TweenState& state = State();
    ++state.walks;
    // Tweens added meanwhile wait for the next frame.
    const size_t count = state.tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy: a callback may end the last other hold on the tween.
        const std::shared_ptr<Tween> tween = state.tweens[i];
        // A tween kept after completion (auto-kill off) stays listed but no longer moves; a nested
        // one is moved by its sequence.
        if (!tween->active_ || tween->nested_ || tween->paused_ || tween->complete_) {
            continue;
        }
        // Tested before Advance, so no callback of the tween runs for a destroyed target.
        if (!tween->TargetAlive()) {
            tween->Discard();
            continue;
        }
        tween->Advance(tween->unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    // Only the outermost walk sweeps; an inner one would shift the entries under it.
    if (--state.walks == 0) {
        std::erase_if(state.tweens, [](const auto& tween) { return !tween->active_ || tween->nested_; });
    }
}

namespace {

// The active tweens that match, taken before any of them runs a callback.
template <class Match>
std::vector<std::shared_ptr<Tween>> Matching(Match match) {
    std::vector<std::shared_ptr<Tween>> found;
    for (const auto& tween : State().tweens) {
        if (tween->IsActive() && match(*tween)) {
            found.push_back(tween);
        }
    }
    return found;
}

// Each of them that a callback of an earlier one did not kill meanwhile.
int32_t KillEach(const std::vector<std::shared_ptr<Tween>>& tweens, bool complete) {
    int32_t killed = 0;
    for (const auto& tween : tweens) {
        // If the first of three matches kills the second from its callback, the result is 2.
        if (tween->IsActive()) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int32_t CompleteEach(const std::vector<std::shared_ptr<Tween>>& tweens) {
    int32_t completed = 0;
    for (const auto& tween : tweens) {
        // Negative loops mean endless, with no end to jump to. A tween already complete is neither
        // completed again nor counted.
        if (tween->IsActive() && !tween->IsComplete() && tween->Loops() >= 0) {
            tween->Complete();
            ++completed;
        }
    }
    return completed;
}

}  // namespace

int32_t Tweens::Kill(const Object& target, bool complete) {
    return KillEach(Matching([&target](const Tween& t) { return !t.nested_ && t.HasTarget(target); }),
                    complete);
}

int32_t Tweens::Kill(const TweenId& id, bool complete) {
    // Two unset ids compare equal, so without IsSet a default id would match every unnamed tween.
    // The number 1 and the text "1" are different ids.
    return KillEach(Matching([&id](const Tween& t) { return !t.nested_ && id.IsSet() && t.id_ == id; }),
                    complete);
}

int32_t Tweens::Complete(const Object& target) {
    return CompleteEach(Matching([&target](const Tween& t) { return !t.nested_ && t.HasTarget(target); }));
}

int32_t Tweens::Complete(const TweenId& id) {
    return CompleteEach(Matching([&id](const Tween& t) { return !t.nested_ && id.IsSet() && t.id_ == id; }));
}

int32_t Tweens::KillAll(bool complete) {
    return KillEach(Matching([](const Tween& t) { return !t.nested_; }), complete);
}

bool Tweens::IsTweening(const Object& target) {
    const auto& tweens = State().tweens;
    // A tween waiting out its delay counts as playing; a paused or completed one does not.
    return std::any_of(tweens.begin(), tweens.end(), [&target](const auto& tween) {
        return !tween->nested_ && tween->IsPlaying() && tween->HasTarget(target);
    });
}

int32_t Tweens::TotalActiveTweens() {
    const auto& tweens = State().tweens;
    return static_cast<int32_t>(std::count_if(tweens.begin(), tweens.end(), [](const auto& tween) {
        return tween->IsActive() && !tween->nested_;
    }));
}

void Tweens::Reset() {
    TweenState& state = State();
    // Taken out first, so the shared list is already empty while the tweens are discarded.
    const auto tweens = std::move(state.tweens);
    state.tweens.clear();
    for (const auto& tween : tweens) {
        tween->Discard();
    }
}

}  // namespace Engine
