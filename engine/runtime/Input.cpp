/*
 * Queues input events and turns them into key and pointer state that stays fixed for a whole
 * frame. The feed calls append through Enqueue, BeginFrame drains the queue through Apply, and the
 * queries read the resulting bits from one shared state. A fed event is therefore invisible to the
 * queries until the next BeginFrame. Mouse buttons are ordinary key slots, and the touch is
 * derived from the Mouse0 slot and the pointer rather than stored.
 */
#include "engine/runtime/Input.h"

#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// Key codes index the bitsets directly, so the size is the largest code plus one: 325 + 1 = 326. A
// KeyCode added above Mouse2 must raise this, or IsKnown rejects it.
constexpr size_t kKeySlots = static_cast<size_t>(KeyCode::Mouse2) + 1;

struct InputEvent {
    enum class Kind { Press, Release, Move };
    Kind kind = Kind::Move;
    KeyCode key = KeyCode::None;
    // Where the pointer goes when the event applies (moves and pointer presses).
    std::optional<Vector2> position;
};

// held persists across frames; down and up last one frame and are set only when held changes, so a
// key never has both set.
struct InputState {
    std::bitset<kKeySlots> held;
    std::bitset<kKeySlots> down;
    std::bitset<kKeySlots> up;
    std::vector<InputEvent> queue;
    Vector2 pointer;
    // Where the pointer was when the current frame began, for the touch's movement.
    Vector2 previousPointer;
};

InputState& State() {
    static InputState state;
    return state;
}

size_t Slot(KeyCode key) {
    return static_cast<size_t>(key);
}

// Guards the bitset index, which operator[] does not check. None is refused too, while unnamed
// codes within the range pass.
bool IsKnown(KeyCode key) {
    const auto value = static_cast<int32_t>(key);
    return value > 0 && static_cast<size_t>(value) < kKeySlots;
}

void Enqueue(InputEvent event) {
    // Moves carry KeyCode::None, which IsKnown refuses, so they skip the check.
    if (event.kind != InputEvent::Kind::Move && !IsKnown(event.key)) {
        Log::Error("Input: unknown key code " + std::to_string(static_cast<int32_t>(event.key)) +
                   " ignored.");
        return;
    }
    State().queue.push_back(event);
}

// Applies one event; false when its key already changed this frame, so it has to wait. Pressing a key
// that is held or releasing one that is not changes nothing.
bool Apply(InputState& state, const InputEvent& event) {
    if (event.kind != InputEvent::Kind::Move) {
        const size_t slot = Slot(event.key);
        const bool press = event.kind == InputEvent::Kind::Press;
        if (state.held[slot] != press) {
            if (state.down[slot] || state.up[slot]) {
                return false;
            }
            state.held[slot] = press;
            (press ? state.down : state.up)[slot] = true;
        }
    }
    // Reached also when the key did not change, so a repeated press still moves the pointer; a
    // deferred event has already returned and leaves it alone.
    if (event.position) {
        state.pointer = *event.position;
    }
    return true;
}

std::optional<KeyCode> MouseKey(int32_t button) {
    if (button < 0 || button > 2) {
        Log::Error("Input: invalid mouse button index " + std::to_string(button) + " (0, 1 or 2).");
        return std::nullopt;
    }
    // Relies on the mouse codes being consecutive: button 2 gives 323 + 2 = 325, Mouse2.
    return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + button);
}

}  // namespace

void Input::BeginFrame() {
    InputState& state = State();
    state.down.reset();
    state.up.reset();
    // Taken before the queue is applied; afterwards it would equal the new position and touch
    // movement would always be zero.
    state.previousPointer = state.pointer;
    size_t applied = 0;
    // Stops at the first refused event to preserve order. With press A, release A, press B queued,
    // this frame applies press A and the next applies the other two.
    while (applied < state.queue.size() && Apply(state, state.queue[applied])) {
        ++applied;
    }
    state.queue.erase(state.queue.begin(), state.queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

void Input::Reset() {
    State() = InputState{};
}

void Input::PressPointer(Vector2 position) {
    Enqueue({InputEvent::Kind::Press, KeyCode::Mouse0, position});
}

void Input::MovePointer(Vector2 position) {
    Enqueue({InputEvent::Kind::Move, KeyCode::None, position});
}

void Input::ReleasePointer() {
    Enqueue({InputEvent::Kind::Release, KeyCode::Mouse0, std::nullopt});
}

void Input::PressKey(KeyCode key) {
    Enqueue({InputEvent::Kind::Press, key, std::nullopt});
}

void Input::ReleaseKey(KeyCode key) {
    Enqueue({InputEvent::Kind::Release, key, std::nullopt});
}

bool Input::GetKey(KeyCode key) {
    return IsKnown(key) && State().held[Slot(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return IsKnown(key) && State().down[Slot(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return IsKnown(key) && State().up[Slot(key)];
}
bool Input::anyKey() {
    return State().held.any();
}
bool Input::anyKeyDown() {
    return State().down.any();
}

bool Input::GetMouseButton(int32_t button) {
    const auto key = MouseKey(button);
    return key && GetKey(*key);
}

bool Input::GetMouseButtonDown(int32_t button) {
    const auto key = MouseKey(button);
    return key && GetKeyDown(*key);
}

bool Input::GetMouseButtonUp(int32_t button) {
    const auto key = MouseKey(button);
    return key && GetKeyUp(*key);
}

Vector3 Input::mousePosition() {
    return Vector3(State().pointer);
}

int32_t Input::touchCount() {
    const InputState& state = State();
    const size_t slot = Slot(KeyCode::Mouse0);
    // The up bit keeps the touch alive for its release frame, so GetTouch can report Ended.
    return state.held[slot] || state.up[slot] ? 1 : 0;
}

Touch Input::GetTouch(int32_t index) {
    if (index < 0 || index >= touchCount()) {
        throw ArgumentOutOfRangeException("index", "Index out of bounds.");
    }
    const InputState& state = State();
    const size_t slot = Slot(KeyCode::Mouse0);
    Touch touch;
    touch.position = state.pointer;
    // Tested first, so a new touch returns before any movement is computed from where the pointer
    // was earlier.
    if (state.down[slot]) {
        touch.phase = TouchPhase::Began;
        return touch;
    }
    touch.deltaPosition = state.pointer - state.previousPointer;
    if (state.up[slot]) {
        touch.phase = TouchPhase::Ended;
    } else {
        const bool still = touch.deltaPosition.x == 0.0f && touch.deltaPosition.y == 0.0f;
        touch.phase = still ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    return touch;
}

}  // namespace Engine
