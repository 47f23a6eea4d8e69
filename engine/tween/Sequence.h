#pragma once

#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/tween/Tween.h"

namespace Engine {

// A timeline of tweens and callbacks placed at times, played as one tween (Linear by default): its ease,
// loops and delay apply to the whole timeline. A nested tween keeps its own delay, ease and loops (an
// endless one plays once); it starts, reading its start value, when the timeline first reaches it, and
// its callbacks run when the timeline passes it going forward. Callbacks placed on the timeline run
// whenever it passes them, also backward in a Yoyo loop. Restart and Incremental loops both rewind the
// timeline, showing every nested tween's start again. Everything is added before the sequence starts.
class Sequence final : public Tween {
    struct Key {
        explicit Key() = default;
    };

public:
    explicit Sequence(Key) : Tween(0.0f, Ease::Linear) {}

    static std::shared_ptr<Sequence> Create();

    // At the end of the timeline.
    std::shared_ptr<Sequence> Append(const std::shared_ptr<Tween>& tween);
    // At the time of the last tween, interval or callback added.
    std::shared_ptr<Sequence> Join(const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> Insert(float atPosition, const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> AppendInterval(float interval);
    // Moves everything later by interval.
    std::shared_ptr<Sequence> PrependInterval(float interval);
    std::shared_ptr<Sequence> AppendCallback(Action<> callback);
    std::shared_ptr<Sequence> InsertCallback(float atPosition, Action<> callback);

protected:
    void Render(int32_t loop, float time, bool jump) override;
    void BeginLoop(int32_t loop) override;
    void OnKilled() override;

private:
    struct Item {
        float time = 0.0f;
        std::shared_ptr<Tween> tween;
        Action<> callback;
    };

    // False (with an error) once the sequence has started: nothing more can be added then.
    bool Open(const char* what) const;
    void Place(float time, const std::shared_ptr<Tween>& tween, const char* what);
    void PlaceCallback(float time, Action<> callback, const char* what);
    // Moves the timeline to `to`, taking its nested tweens along in the order that leaves each property at
    // its latest tween's value: first to last forward, last to first backward.
    void Scrub(float to, bool jump);

    std::vector<Item> items_;
    float lastPlaced_ = 0.0f;
    float playhead_ = 0.0f;
    // The next forward move runs the callbacks at its starting time too.
    bool atStart_ = true;
};

}  // namespace Engine
