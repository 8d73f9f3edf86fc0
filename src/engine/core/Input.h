#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin at the bottom left
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None, Escape, Space, Return, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, F1, F2, F3, F4
};

// The screen in pixels; the window backend sets it, tests keep the design size.
struct Screen {
    static inline int width = 750;
    static inline int height = 1334;
};

// Touches, mouse and keys for the current frame. The mouse is finger 0: a touch of finger 0
// is also mouse button 0, so game code may read either. Events fed between frames are applied
// at the start of the next frame, one edge per finger or key a frame, so a press and a release
// fed together are seen on two frames.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Mouse wheel movement this frame (y > 0: away from the user).
    static Vector2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    // Text typed this frame (for input fields).
    static const std::string& inputString();

    // Feeding, by the window backend or the test harness.
    static void FeedTouchDown(int fingerId, Vector2 position);
    static void FeedTouchMove(int fingerId, Vector2 position);
    static void FeedTouchUp(int fingerId, Vector2 position);
    static void FeedTouchCancel(int fingerId);
    static void FeedKey(KeyCode key, bool down);
    static void FeedText(const std::string& text);
    static void FeedScroll(Vector2 delta);
    // The mouse moving with no button held (the pointer position for the wheel).
    static void FeedMouseHover(Vector2 position);

    // Called by the frame loop at the start of each frame.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
