/*
 * Builds a timeline from tweens and callbacks, then plays it by moving a playhead. The adding
 * methods choose a time and go through Place or PlaceCallback, which keep the items in the order
 * added and stretch the duration. During play, Render and BeginLoop turn a loop and a time into a
 * playhead position, and Scrub moves the nested tweens there and runs the callbacks it passes.
 * Adding must be finished by then, because Open refuses it.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Engine {

std::shared_ptr<Sequence> Sequence::Create() {
    auto sequence = std::make_shared<Sequence>(Key{});
    Tweens::Add(sequence);
    return sequence;
}

std::shared_ptr<Sequence> Sequence::Append(const std::shared_ptr<Tween>& tween) {
    Place(duration_, tween, "Append");
    return std::static_pointer_cast<Sequence>(Self());
}

std::shared_ptr<Sequence> Sequence::Join(const std::shared_ptr<Tween>& tween) {
    // After a tween spanning 2 is appended at 0, the next Append lands at 2, and a Join after that
    // also lands at 2.
    Place(lastPlaced_, tween, "Join");
    return std::static_pointer_cast<Sequence>(Self());
}

std::shared_ptr<Sequence> Sequence::Insert(float atPosition, const std::shared_ptr<Tween>& tween) {
    Place(std::max(atPosition, 0.0f), tween, "Insert");
    return std::static_pointer_cast<Sequence>(Self());
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float interval) {
    if (Open("AppendInterval")) {
        // A Join that follows starts together with the interval, not after it.
        lastPlaced_ = duration_;
        duration_ += std::max(interval, 0.0f);
    }
    return std::static_pointer_cast<Sequence>(Self());
}

std::shared_ptr<Sequence> Sequence::PrependInterval(float interval) {
    if (Open("PrependInterval")) {
        interval = std::max(interval, 0.0f);
        for (Item& item : items_) {
            item.time += interval;
        }
        lastPlaced_ += interval;
        duration_ += interval;
    }
    return std::static_pointer_cast<Sequence>(Self());
}

std::shared_ptr<Sequence> Sequence::AppendCallback(Action<> callback) {
    PlaceCallback(duration_, std::move(callback), "AppendCallback");
    return std::static_pointer_cast<Sequence>(Self());
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float atPosition, Action<> callback) {
    PlaceCallback(std::max(atPosition, 0.0f), std::move(callback), "InsertCallback");
    return std::static_pointer_cast<Sequence>(Self());
}

bool Sequence::Open(const char* what) const {
    if (startedUp_) {
        Log::Error(std::string("Sequence.") + what + ": the sequence has started; nothing is added.");
    }
    return !startedUp_;
}

void Sequence::Place(float time, const std::shared_ptr<Tween>& tween, const char* what) {
    if (!Open(what)) {
        return;
    }
    const char* problem = nullptr;
    if (!tween) {
        problem = "the tween is none";
    } else if (tween.get() == this) {
        problem = "a sequence cannot hold itself";
    } else if (tween->nested_) {
        problem = "the tween is nested in a sequence already";
    } else if (!tween->active_) {
        problem = "the tween was killed";
    } else if (tween->started_) {
        // started_ is tested, not startedUp_, so a tween that From has already set to its start
        // value can still be nested.
        problem = "the tween has started playing";
    }
    if (problem != nullptr) {
        Log::Error(std::string("Sequence.") + what + ": " + problem + "; nothing is added.");
        return;
    }
    if (tween->loops_ < 0) {
        // An endless tween has an infinite span, which would push the end of the timeline, and the
        // next Append, to infinity.
        Log::Warning(std::string("Sequence.") + what +
                     ": a nested tween cannot loop for ever; it plays once.");
        tween->loops_ = 1;
    }
    tween->nested_ = true;
    items_.push_back({time, tween, {}});
    lastPlaced_ = time;
    // A tween at 3 with delay 0.5, duration 1 and 2 loops ends at 5.5. The max matters for an
    // insert that ends before the present end.
    duration_ = std::max(duration_, time + tween->Span());
}

void Sequence::PlaceCallback(float time, Action<> callback, const char* what) {
    if (!Open(what)) {
        return;
    }
    items_.push_back({time, nullptr, std::move(callback)});
    lastPlaced_ = time;
    duration_ = std::max(duration_, time);
}

void Sequence::Render(int32_t loop, float time, bool jump) {
    float t = loopType_ == LoopType::Yoyo && loop % 2 == 1 ? duration_ - time : time;
    if (duration_ > 0.0f) {
        t = EasedProgress(t / duration_) * duration_;
    }
    Scrub(t, jump);
}

void Sequence::BeginLoop(int32_t loop) {
    if (loopType_ != LoopType::Yoyo) {
        Scrub(0.0f, true);
        // Set after Scrub, which clears it, so that callbacks at time 0 run again in the new loop.
        atStart_ = true;
    }
}

void Sequence::OnKilled() {
    for (const Item& item : items_) {
        if (item.tween) {
            // Kill would refuse a nested tween; Discard ends it without running its OnKill
            // callback.
            item.tween->Discard();
        }
    }
}

void Sequence::Scrub(float to, bool jump) {
    const float from = playhead_;
    const bool forward = to >= from;
    const bool includeStart = atStart_;
    // Stored before any callback runs, since a callback may move the sequence again, for example
    // with Goto.
    playhead_ = to;
    atStart_ = false;
    const auto passes = [&](float time) {
        // The starting time is left out and the target time included, so moves from 0 to 1 and
        // from 1 to 2 run a callback at 1 once.
        return forward ? (time > from || (includeStart && time == from)) && time <= to
                       : time < from && time >= to;
    };
    const auto visit = [&](const Item& item) {
        if (item.tween) {
            // A tween whose target is gone is left alone rather than touched.
            if (item.tween->TargetAlive()) {
                item.tween->MoveNested(to - item.time, forward, jump);
            }
        } else if (!jump && passes(item.time)) {
            RunCallback(item.callback, "sequence callback");
        }
        // A callback may kill the sequence; the walk then stops.
        return active_;
    };
    if (forward) {
        for (const Item& item : items_) {
            if (!visit(item)) {
                return;
            }
        }
    } else {
        for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
            if (!visit(*item)) {
                return;
            }
        }
    }
}

}  // namespace Engine
