/*
 * Turns input events that arrive at arbitrary moments into a snapshot that holds still for a whole
 * frame. The Feed methods only append to queues in one shared State; BeginFrame moves what is due
 * from the queues into the per-frame fields, and the query methods read those fields. Touches are
 * settled first, because the mouse state is derived from finger 0 among them. Events that must
 * wait go back into the queue in their original order. No locking is done, so feeding, BeginFrame
 * and queries belong on one thread.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {
namespace {
enum class EventKind { Down, Move, Up, Cancel };
struct TouchEvent {
    int finger;
    EventKind kind;
    Vector2 position;
};
struct KeyEvent {
    KeyCode key;
    bool down;
};

struct State {
    std::deque<TouchEvent> touchQueue;
    std::deque<KeyEvent> keyQueue;
    std::string textQueue;
    std::vector<Touch> touches;         // this frame
    // Carries fingers from one frame to the next: deltas are measured from these positions, and a
    // finger missing here has its moves, ups and cancels ignored.
    std::map<int, Vector2> held;        // fingers down, last position
    std::set<KeyCode> keysHeld, keysDown, keysUp;
    std::string inputString;
    Vector2 scrollQueue, scroll;
    bool hoverQueued = false;
    Vector2 hover;
    Vector2 mouse;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
};

// Built on the first call, so a query or feed made during static initialisation still finds a
// constructed State.
State& S() {
    static State s;
    return s;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// An index outside the list gives a default Touch, which reads as finger 0 in phase Began, so keep
// the index below touchCount().
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetMouseButton(int button) { return button == 0 && S().mouseHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseUp; }
Vector2 Input::mousePosition() { return S().mouse; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

bool Input::GetKey(KeyCode key) { return S().keysHeld.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return S().keysUp.count(key) > 0; }
bool Input::anyKeyDown() { return !S().keysDown.empty() || S().mouseDown; }
const std::string& Input::inputString() { return S().inputString; }

void Input::FeedTouchDown(int f, Vector2 p) { S().touchQueue.push_back({f, EventKind::Down, p}); }
void Input::FeedTouchMove(int f, Vector2 p) { S().touchQueue.push_back({f, EventKind::Move, p}); }
void Input::FeedTouchUp(int f, Vector2 p) { S().touchQueue.push_back({f, EventKind::Up, p}); }
void Input::FeedTouchCancel(int f) { S().touchQueue.push_back({f, EventKind::Cancel, {}}); }
void Input::FeedKey(KeyCode key, bool down) { S().keyQueue.push_back({key, down}); }
void Input::FeedText(const std::string& text) { S().textQueue += text; }
void Input::FeedScroll(Vector2 delta) { S().scrollQueue += delta; }
// Only the newest hover position is kept; BeginFrame decides whether it counts.
void Input::FeedMouseHover(Vector2 position) {
    S().hover = position;
    S().hoverQueued = true;
}

namespace {
// A frame with no touch events: every finger held stays where it was (the held list is in
// finger order already).
void HeldAsStationary(State& s) {
    s.touches.clear();
    for (auto& [finger, pos] : s.held) {
        Touch t;
        t.fingerId = finger;
        t.position = pos;
        t.phase = TouchPhase::Stationary;
        s.touches.push_back(t);
    }
}

void TakeTouchEvents(State& s) {
    // Fingers that ended last frame are gone now.
    std::vector<Touch> next;
    // Fingers whose further events must wait. Once one event of a finger is put back, its later
    // ones follow it, or they would overtake it.
    std::set<int> edged;

    // Take at most one edge (down, up, cancel) per finger; consecutive moves fold into one.
    std::map<int, TouchEvent> taken;
    {
        std::deque<TouchEvent> rest;
        for (auto& e : s.touchQueue) {
            auto it = taken.find(e.finger);
            bool fingerBlocked = edged.count(e.finger) > 0;
            if (fingerBlocked) {
                rest.push_back(e);
                continue;
            }
            // Down, Move and Up fed together for one finger spread over three frames: Down blocks
            // the rest at once, the next frame takes Move and puts Up back, and the third takes
            // Up.
            if (it == taken.end()) {
                taken[e.finger] = e;
                if (e.kind != EventKind::Move) edged.insert(e.finger);
            } else if (it->second.kind == EventKind::Move && e.kind == EventKind::Move) {
                // Keeping only the last position loses no distance, since the delta is taken from
                // the held position: held at 10, moves to 12 and 15 give a delta of 5.
                it->second = e;
            } else {
                // A move already taken, then an edge: the edge waits for the next frame.
                edged.insert(e.finger);
                rest.push_back(e);
            }
        }
        s.touchQueue = std::move(rest);
    }
    // The fingers held before this frame's events.
    const std::map<int, Vector2> previous = s.held;

    for (auto& [finger, e] : taken) {
        Touch t;
        t.fingerId = finger;
        t.position = e.position;
        auto prev = previous.find(finger);
        switch (e.kind) {
            case EventKind::Down:
                t.phase = TouchPhase::Began;
                s.held[finger] = e.position;
                break;
            case EventKind::Move:
                // This continue belongs to the for loop, not the switch, so the touch is never
                // added to the list.
                if (prev == previous.end()) continue;  // a move without a press is ignored
                t.phase = TouchPhase::Moved;
                t.deltaPosition = e.position - prev->second;
                s.held[finger] = e.position;
                break;
            case EventKind::Up:
                if (prev == previous.end()) continue;
                t.phase = TouchPhase::Ended;
                t.deltaPosition = e.position - prev->second;
                s.held.erase(finger);
                break;
            case EventKind::Cancel:
                if (prev == previous.end()) continue;
                t.phase = TouchPhase::Canceled;
                // A cancel is queued with an empty position, so the last held one is reported
                // instead.
                t.position = prev->second;
                s.held.erase(finger);
                break;
        }
        next.push_back(t);
    }
    // Walks the copy, because the loop above has already changed the held map. Fingers with a
    // taken event were dealt with there; the rest are still down and unmoved.
    for (auto& [finger, pos] : previous) {
        if (taken.count(finger)) continue;
        Touch t;
        t.fingerId = finger;
        t.position = pos;
        t.phase = TouchPhase::Stationary;
        next.push_back(t);
    }
    // The list is two runs, each in finger order, so they need merging. A finger appears once at
    // most, so the order is fully determined.
    std::sort(next.begin(), next.end(), [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    s.touches = std::move(next);
}
}  // namespace

void Input::BeginFrame() {
    auto& s = S();
    // Most frames have no touch events: then nothing is taken and the queue stays empty.
    if (s.touchQueue.empty()) HeldAsStationary(s);
    else TakeTouchEvents(s);

    // Edges last one frame. On the press frame the button is both down and held; on the release
    // frame it is up and no longer held.
    s.mouseDown = s.mouseUp = false;
    for (auto& t : s.touches) {
        if (t.fingerId != 0) continue;
        s.mouse = t.position;
        if (t.phase == TouchPhase::Began) s.mouseDown = true;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) s.mouseUp = true;
    }
    s.mouseHeld = s.held.count(0) > 0;
    // Touch positions win over hover while finger 0 is held and on the frame it lifts, so code
    // handling the release reads where it happened. A hover passed over here is dropped, not kept
    // for later.
    if (s.hoverQueued && !s.mouseHeld && !s.mouseUp) s.mouse = s.hover;
    s.hoverQueued = false;

    if (!s.keysDown.empty()) s.keysDown.clear();
    if (!s.keysUp.empty()) s.keysUp.clear();
    if (!s.keyQueue.empty()) {
        std::deque<KeyEvent> keyRest;
        std::set<KeyCode> keyEdged;
        for (auto& e : s.keyQueue) {
            // The first event for a key uses its turn for this frame, even if it changes nothing,
            // such as a down for a key already held. Later events for that key wait in order.
            if (keyEdged.count(e.key)) {
                keyRest.push_back(e);
                continue;
            }
            keyEdged.insert(e.key);
            if (e.down && !s.keysHeld.count(e.key)) {
                s.keysHeld.insert(e.key);
                s.keysDown.insert(e.key);
            } else if (!e.down && s.keysHeld.count(e.key)) {
                s.keysHeld.erase(e.key);
                s.keysUp.insert(e.key);
            }
        }
        s.keyQueue = std::move(keyRest);
    }
    if (!s.inputString.empty() || !s.textQueue.empty()) {
        s.inputString = std::move(s.textQueue);
        // A moved-from string has no guaranteed content, so it is emptied explicitly before new
        // text is appended.
        s.textQueue.clear();
    }
    // Wheel steps fed since the last frame were summed; with none fed this becomes zero, so
    // scrolling stops by itself.
    s.scroll = s.scrollQueue;
    s.scrollQueue = {};
}

// Also drops queued events and held fingers and keys, without reporting an Ended touch or a key up
// for them.
void Input::Reset() { S() = State{}; }

}  // namespace engine
