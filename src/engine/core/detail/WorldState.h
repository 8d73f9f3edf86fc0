#pragma once
// The world's internal state, shared by the engine core's sources only; game code never
// includes this header.
#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

namespace engine::detail {

struct RoutineRun {
    uint64_t id;
    Component* owner;
    Routine::Handle root;
    bool stopped = false;
    bool running = false;
};

struct InvokeRecord {
    uint64_t id;
    Component* owner;
    std::function<void()> call;
    double at;
    float repeat;
    int64_t frame;
    bool cancelled = false;
};

// The world's lists of components: every one, and those with each per-frame call.
enum ComponentListKind { kEveryComponent = 0, kFixedUpdateList = 1, kUpdateList = 2, kLateUpdateList = 3, kListCount = 4 };

struct ComponentList {
    std::vector<Component*> items;
    // One bit per item, set while a walk of the list is due to call its component: live (kept
    // with live_ by WorldAccess::SetLive) and, in the lists of per-frame calls, started and not
    // resting from the call (Component::SetFrameCallsResting) too. A
    // removed item's bit is clear. A walk reads a word of 64 at a time and touches only the
    // components it calls.
    std::vector<uint64_t> dueBits;
    size_t removed = 0;

    bool DueAt(size_t i) const { return (dueBits[i >> 6] >> (i & 63)) & 1; }
    void SetDueAt(size_t i, bool due) {
        const uint64_t bit = uint64_t{1} << (i & 63);
        if (due) dueBits[i >> 6] |= bit;
        else dueBits[i >> 6] &= ~bit;
    }
    // Appends a component with its bit.
    void Push(Component* c, bool due) {
        if ((items.size() & 63) == 0) dueBits.push_back(0);
        items.push_back(c);
        SetDueAt(items.size() - 1, due);
    }
};

// What one component has scheduled, so its removal does not search every routine.
struct OwnerSchedule {
    std::vector<RoutineRun*> routines;
    std::vector<InvokeRecord*> invokes;
};

// The scene of objects made before the first scene is built.
constexpr int kUntitledScene = 1;

enum class Report { PauseOn, PauseOff, FocusOn, FocusOff };

// Everything Engine::Reset forgets.
struct WorldState {
    // Every object in creation order, each at its slot; a removed one leaves a null there until
    // the list is compacted (World::Objects never shows a null).
    std::vector<GameObject*> objects;
    size_t removedObjects = 0;
    // Components by execution order, each list in creation order; removal leaves nulls too.
    // One set of lists holds every component, one each those with a per-frame call.
    std::map<int, ComponentList> components[kListCount];
    // The same lists in execution order as pointers (map nodes stay put), so a walk does not
    // step through the map; redone when an execution order gets its first list.
    std::vector<ComponentList*> ordered[kListCount];
    // Moves on with each redoing of `ordered`, so a walk under way finds its place again.
    uint64_t orderedGeneration[kListCount] = {};
    // The list each kind last found for a component, with its execution order (map nodes stay
    // put and are never erased), so most lookups skip the map.
    int foundOrder[kListCount] = {};
    ComponentList* foundList[kListCount] = {};
    int walking = 0;  // walks over `components` under way: no compaction meanwhile
    bool listsHaveNewHoles = false;  // a component left a list since the lists were last compacted
    // Objects removed in the present removal batch, freed when it ends, and live parents whose
    // lists of children still hold some of them.
    std::vector<GameObject*> graveyard;
    std::vector<Transform*> staleParents;
    // Components that may be due to start: made, or switched on while their Start is owed. One
    // that cannot start when its turn comes leaves the queue and joins it again once it is live.
    std::vector<Component*> startQueue;
    std::vector<std::shared_ptr<ObjectHandle>> destroyQueue;
    std::vector<std::pair<std::shared_ptr<ObjectHandle>, double>> delayedDestroy;
    // No entry of delayedDestroy is due before this time (entries whose object went meanwhile
    // are dropped by the next look at the list).
    double delayedEarliest = std::numeric_limits<double>::infinity();
    std::vector<std::unique_ptr<RoutineRun>> routines;
    std::vector<std::unique_ptr<InvokeRecord>> invokes;
    std::unordered_map<const Component*, OwnerSchedule> schedules;  // routines and calls by owner
    uint64_t nextRoutineId = 1;
    int activeScene = kUntitledScene;  // 0 is the persistent scene
    std::string activeSceneName;
    int nextSceneHandle = 2;
    std::optional<std::string> pendingLoad;
    std::deque<Report> reports;
    bool focused = true;
    bool paused = false;
    double fixedAccumulator = 0;  // in ticks
    bool booted = false;
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
};

// What stays over Engine::Reset: registrations.
struct Registry {
    std::map<std::string, SceneManager::Builder> scenes;
    std::vector<std::string> sceneOrder;
    std::map<std::string, std::shared_ptr<const Templates::Builder>> templates;
    std::vector<std::pair<std::string, std::function<void()>>> startupHooks;
    // By phase; each hook on its own, so a hook added while a phase runs moves none of the hooks
    // being called.
    static constexpr size_t kPhaseCount = 3;
    std::vector<std::unique_ptr<std::function<void()>>> phaseHooks[kPhaseCount];
    std::vector<std::function<void()>> resetHooks;
    std::unordered_map<std::type_index, int> orders;
    Event<Scene> sceneUnloaded;
    Event<Scene> sceneLoaded;
    std::function<void(const std::string&)> urlOpener;
};

// The world, made on first use. Asked for very often, so the test for whether it is made yet is
// inline, on a pointer that needs no constructor.
WorldState& MakeWorld();
extern WorldState* theWorld;
inline WorldState& W() {
    WorldState* w = theWorld;
    return __builtin_expect(w != nullptr, 1) ? *w : MakeWorld();
}
Registry& MakeRegistry();
extern Registry* theRegistry;
inline Registry& R() {
    Registry* r = theRegistry;
    return __builtin_expect(r != nullptr, 1) ? *r : MakeRegistry();
}

// The engine core's access to the private parts of objects and components, and the world's
// bookkeeping that the frame loop drives.
class WorldAccess {
public:
    static bool& Awoken(Component* c) { return c->awoken_; }
    // Sets live_ and the bits of the component in the lists it is in.
    static void SetLive(Component* c, bool live) {
        c->live_ = live;
        RenewDue(c);
    }
    // Whether a walk of list `kind` is due to call `c` (see ComponentList::dueBits): in the
    // lists of per-frame calls also started and not resting from that call.
    static bool DueIn(const Component* c, int kind) {
        return c->live_ && (kind == kEveryComponent || (c->started_ && !((c->restingCalls_ >> (kind - 1)) & 1)));
    }
    // Sets the component's bits in the lists it is in to what DueIn answers now. A list it is
    // in holds it at its slot: lists_ is cleared as it leaves one and slots_ follows each move.
    static void RenewDue(const Component* c) {
        const bool live = c->live_;
        if (ComponentList* all = c->lists_[kEveryComponent]) {
            assert(all->items[c->slots_[kEveryComponent]] == c);
            all->SetDueAt(c->slots_[kEveryComponent], live);
        }
        // Bit k - 1 for the list of kind k (see DueIn).
        const unsigned due = live && c->started_ ? ~unsigned{c->restingCalls_} : 0u;
        for (int kind = kFixedUpdateList; kind < kListCount; ++kind) {
            if (ComponentList* list = c->lists_[kind]) {
                assert(list->items[c->slots_[kind]] == c);
                list->SetDueAt(c->slots_[kind], (due >> (kind - 1)) & 1u);
            }
        }
    }
    // Works out the bits of the items from `from` on (after the items moved).
    static void RenewDueBits(ComponentList& list, int kind, size_t from);
    static bool Live(const Component* c) { return c->live_; }
    // Whether the component's type has the life call (LifeCall bit).
    static bool Has(const Component* c, LifeCall call) { return (c->lifeCalls_ & call) != 0; }
    static int& SceneOf(GameObject* go) { return go->scene_; }
    static bool Removed(const GameObject* go) { return go->removed_; }
    // Delivers OnEnable; a component whose Start is owed joins the start queue first.
    static void GoLive(Component* c);

    static void Notify(Component* c);
    static void Forget(Component* c);
    static void RemoveObjectTree(GameObject* go);
    // Ends a removal batch: unlinks removed children, frees removed objects, compacts the lists.
    static void FinishRemovals();
    static void CompactObjects();
    static void AddToComponents(Component* c);
    static bool InList(const Component* c, int kind);
    static void RemoveSingleComponent(Component* c);
    static void ProcessDestroyQueue();
    static void RemoveScene(int scene, bool all);
    static bool SceneHasObjects(int scene);
    static void RunStarts();
    static void RunDelayedDestroys();
    static bool Scheduled(const Component* c) { return c->scheduled_; }
    // Whether FinishRemovals has anything to do.
    static bool RemovalsPending() {
        const WorldState& w = W();
        return !w.graveyard.empty() || !w.staleParents.empty() || w.removedObjects > w.objects.size() / 2 ||
               (w.walking == 0 && w.listsHaveNewHoles);
    }
};

// A component that is alive, on an active object and enabled.
bool Eligible(const Component* c);
// Delivers the wake-up/enable or disable calls owed when `go` turned active or inactive in the
// hierarchy (through SetActive or a new parent); `wasActive` is how it stood before.
void ApplyActiveChange(GameObject* go, bool wasActive);
// `go` and every object below it (objects already removed are left out).
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);

// Walks one list up to `end` (see ForEachDue). Most listed components are due, so the walk is
// kept short rather than asking for memory ahead (measured: the prefetches cost as much as they
// saved, in short lists more).
template <typename F>
void WalkDue(const ComponentList& list, size_t end, F& f) {
    for (size_t base = 0; base < end; base += 64) {
        const size_t at = base >> 6;
        uint64_t word = list.dueBits[at];
        while (word) {
            const size_t bit = static_cast<size_t>(__builtin_ctzll(word));
            const size_t i = base + bit;
            if (i >= end) return;
            // A listed item whose bit is set is never null (a removal clears the bit as it
            // leaves the null).
            Component* c = list.items[i];
            assert(c);
            if (!c->IsDestroying()) f(c);
            // Read afresh after every call: a call may switch later components on or off. The
            // bits up to this one are done.
            word = list.dueBits[at] & (~uint64_t{1} << bit);
        }
    }
}

// Counts a walk over the lists for its scope (walks may nest): no compaction meanwhile.
struct WalkDepth {
    int& depth;
    int outer;
    explicit WalkDepth(int& d) : depth(d), outer(d++) {}
    ~WalkDepth() { depth = outer; }
    WalkDepth(const WalkDepth&) = delete;
    WalkDepth& operator=(const WalkDepth&) = delete;
};

// Calls `f` for every component of list `kind` that is due (live: on an active object, enabled,
// woken; in the lists of per-frame calls also started) and not being destroyed, in execution
// order, then creation order; components made during the walk are not visited. The bits are
// read afresh after each call, so one that a call switches on ahead of the walk is visited and
// one it switches off is not.
template <typename F>
void ForEachDue(ComponentListKind kind, F&& f) {
    auto& w = W();
    struct Span {
        ComponentList* list;
        size_t end;
    };
    // The lists' ends as the walk starts; a few execution orders fit on the stack.
    constexpr size_t kInline = 64;
    Span inlineSpans[kInline];
    std::vector<Span> moreSpans;
    const std::vector<ComponentList*>& lists = w.ordered[kind];
    const size_t n = lists.size();
    Span* spans = inlineSpans;
    if (n > kInline) {
        moreSpans.resize(n);
        spans = moreSpans.data();
    }
    for (size_t k = 0; k < n; ++k) spans[k] = {lists[k], lists[k]->items.size()};
    const WalkDepth walk(w.walking);
    // No list shrinks or shifts during a walk (compaction and inserts wait for its end); items
    // and bits may grow, so both are read through the list each time.
    for (size_t k = 0; k < n; ++k) WalkDue(*spans[k].list, spans[k].end, f);
}

// ForEachDue for a list of per-frame calls (kind above kEveryComponent), with no copy of the
// lists' ends. None is needed there: a component made during the walk is not started, so its
// bit stays clear until the next frame's starts and the walk passes over it, and a list's bits
// past its last item are always clear. An execution order that gets its first list meanwhile
// redoes the lists in order; the walk then finds the list it is in again and goes on after it
// (lists before it hold only components made since).
template <typename F>
void ForEachDueFrameCall(ComponentListKind kind, F&& f) {
    assert(kind != kEveryComponent);
    auto& w = W();
    const std::vector<ComponentList*>& lists = w.ordered[kind];
    uint64_t generation = w.orderedGeneration[kind];
    const WalkDepth walk(w.walking);
    for (size_t k = 0; k < lists.size(); ++k) {
        ComponentList* list = lists[k];
        // Words added meanwhile hold only clear bits.
        const size_t words = list->dueBits.size();
        for (size_t at = 0; at < words; ++at) {
            uint64_t word = list->dueBits[at];
            while (word) {
                const size_t bit = static_cast<size_t>(__builtin_ctzll(word));
                Component* c = list->items[(at << 6) + bit];
                assert(c);
                if (!c->IsDestroying()) f(c);
                word = list->dueBits[at] & (~uint64_t{1} << bit);
            }
        }
        if (__builtin_expect(generation != w.orderedGeneration[kind], 0)) {
            generation = w.orderedGeneration[kind];
            for (size_t i = 0; i < lists.size(); ++i)
                if (lists[i] == list) k = i;
        }
    }
}

// Scene building and the load asked for during a frame.
void BuildScene(const std::string& name, bool handleAssigned = false);
void ApplyPendingLoad();

}  // namespace engine::detail
