#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Keys and buttons a game reads, numbered as engines number them (so data that stores a key by number
// reads the same key).
// clang-format off
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0 = 323,
    Mouse1 = 324,
    Mouse2 = 325,
};
// clang-format on

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    // Movement since the previous frame (zero in the frame the touch began).
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Keyboard, mouse and touch state as of the current frame. The host (or a test) feeds events at any
// time; they take effect at the next BeginFrame, so a whole frame sees one consistent state. The
// primary pointer is the left mouse button and is mirrored as touch 0. Main thread only.
class Input {
public:
    // Applies the queued events. A key changes at most once per frame: an event that would change a key
    // again (a press and a release between two frames) waits for the next frame with everything after it,
    // so the press is seen as Down in one frame and the release as Up in the next.
    static void BeginFrame();
    // Forgets every key, the pointer and the queued events.
    static void Reset();

    // The event feed.
    static void PressPointer(Vector2 position);
    static void MovePointer(Vector2 position);
    static void ReleasePointer();
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);

    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);
    [[nodiscard]] static bool anyKey();
    [[nodiscard]] static bool anyKeyDown();

    // Buttons 0 (left, the primary pointer), 1 (right) and 2 (middle); other numbers log an error.
    [[nodiscard]] static bool GetMouseButton(int32_t button);
    [[nodiscard]] static bool GetMouseButtonDown(int32_t button);
    [[nodiscard]] static bool GetMouseButtonUp(int32_t button);
    // The pointer's last position in pixels (z is 0); kept after the pointer is released.
    [[nodiscard]] static Vector3 mousePosition();

    // 1 while the primary pointer is down and in the frame it is released, else 0.
    [[nodiscard]] static int32_t touchCount();
    // Throws ArgumentOutOfRangeException for an index not below touchCount().
    [[nodiscard]] static Touch GetTouch(int32_t index);
};

}  // namespace Engine
