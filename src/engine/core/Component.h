#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// The per-frame calls; the frame loop walks only the components whose type has the call.
enum FrameCall : uint8_t { kFixedUpdateCall = 1, kUpdateCall = 2, kLateUpdateCall = 4, kAllFrameCalls = 7 };
// The calls of a component's life; the world skips those a component's type leaves as they are.
enum LifeCall : uint8_t {
    kAwakeCall = 1,
    kOnEnableCall = 2,
    kStartCall = 4,
    kOnDisableCall = 8,
    kOnDestroyCall = 16,
    kAllLifeCalls = 31
};

namespace detail {
struct ComponentList;
// A small number for a component type (1, 2, ...), the same for every component of that exact type.
uint32_t ComponentTypeSlot(const std::type_info& type);
}  // namespace detail

struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// A behaviour attached to a GameObject. The frame loop calls the overridden hooks in the
// order of the timing contract (see Engine.h).
class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // This component as a T, or null: the answer of dynamic_cast, but whether the component's
    // type is a T is worked out once per pair of types (the full cast search compares type
    // names and the frame loop asks it very often).
    template <typename T>
    T* As();

    // Routines end with their component and when its object is deactivated.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Delayed calls in scaled time; they end with the component.
    void Invoke(std::function<void()> call, float delaySeconds);
    void InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    bool IsInvoking() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // The type's execution order value (see ExecutionOrder).
    int executionOrder() const { return order_; }

    // Marks it for the walk being remembered (see GameObject::Watch).
    void Watch() const;

protected:
    Component() { kind_ = Kind::Component; }

    // Takes this component out of the walks of the per-frame calls in `calls` (FrameCall bits),
    // or puts it back. Meant for a component whose call has nothing to do for a while: out of a
    // walk it keeps its place there, so put back it is called where it always was, by the walk
    // under way too when that walk has not reached it yet (a walk reads each place as it gets
    // there). Safe at any time, during a walk as well; the component's other calls, its enabled
    // switch and its object's activity are untouched, and it stays out until put back.
    void SetFrameCallsResting(uint8_t calls, bool resting);
    // Whether the call is taken out by SetFrameCallsResting.
    bool FrameCallResting(FrameCall call) const { return (restingCalls_ & call) != 0; }

private:
    friend class World;
    friend class detail::WorldAccess;
    friend class GameObject;
    friend class Scheduler;
    // As the first time for a type slot (and for interfaces beside Component): the cast.
    template <typename T>
    [[gnu::noinline]] T* AsWorkedOut();
    // What the frame loop reads on every call comes first, in the object's first cache line.
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // its object's transform
    // detail::ComponentTypeSlot of its exact type; 0 before it is attached. Read by every
    // GetComponent with the destroying flag just before it, so it sits near that flag.
    uint32_t typeSlot_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;          // OnEnable delivered and not yet OnDisable
    bool pendingStart_ = false;  // Start owed
    bool queued_ = false;        // in the start queue, at startSlot_
    uint8_t frameCalls_ = kAllFrameCalls;  // which per-frame calls its type has
    uint8_t restingCalls_ = 0;             // per-frame calls taken out of the walks
    uint8_t lifeCalls_ = kAllLifeCalls;    // which life calls its type has (LifeCall bits)
    bool scheduled_ = false;               // may own routines or delayed calls (see Scheduler)
    int order_ = 0;
    uint32_t startSlot_ = 0;
    uint32_t slots_[4] = {};  // index in each of the world's lists it is in
    mutable uint64_t watchMark_ = 0;
    // The world's list of each kind it was put in (null for a kind it is not in); a list stays
    // where it is while the world lasts.
    detail::ComponentList* lists_[4] = {};
};

namespace detail {
// Per component type slot, whether a component of that type is a T: -1 not asked yet, 0 not a
// T, 1 a T. Slot 0 (a component not attached yet) stays -1, so it always takes the cast. The
// world is used from one thread.
struct KnownAs {
    std::vector<int8_t> answers;
    // answers.data() and answers.size(), read by every lookup.
    const int8_t* data = nullptr;
    uint32_t count = 0;
};
template <typename T>
constinit inline KnownAs knownAs{};
}  // namespace detail

template <typename T>
T* Component::As() {
    // A remembered answer, on a path short enough to be inlined where a component is looked up.
    if constexpr (requires(Component* c) { static_cast<T*>(c); }) {
        const detail::KnownAs& known = detail::knownAs<T>;
        if (typeSlot_ < known.count) {
            const int8_t isT = known.data[typeSlot_];
            if (isT == 0) return nullptr;
            if (isT > 0) return static_cast<T*>(this);
        }
    }
    return AsWorkedOut<T>();
}

template <typename T>
T* Component::AsWorkedOut() {
    if (typeSlot_ == 0) return dynamic_cast<T*>(this);
    detail::KnownAs& table = detail::knownAs<T>;
    std::vector<int8_t>& known = table.answers;
    if (typeSlot_ >= known.size()) {
        known.resize(typeSlot_ + 1, -1);
        table.data = known.data();
        table.count = static_cast<uint32_t>(known.size());
    }
    int8_t& isT = known[typeSlot_];
    if (isT < 0) isT = dynamic_cast<T*>(this) ? 1 : 0;
    if (!isT) return nullptr;
    if constexpr (requires(Component* c) { static_cast<T*>(c); }) {
        return static_cast<T*>(this);
    } else {
        return dynamic_cast<T*>(this);  // an interface beside Component: the cast finds its address
    }
}

// The per-frame calls type T overrides. Where that cannot be told (a private override, an
// overload), the call counts as overridden.
template <typename T>
constexpr uint8_t FrameCallsOf() {
    uint8_t calls = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) calls |= kFixedUpdateCall;
    } else {
        calls |= kFixedUpdateCall;
    }
    if constexpr (requires { &T::Update; }) {
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) calls |= kUpdateCall;
    } else {
        calls |= kUpdateCall;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) calls |= kLateUpdateCall;
    } else {
        calls |= kLateUpdateCall;
    }
    return calls;
}

// The life calls type T overrides, as FrameCallsOf tells them.
template <typename T>
constexpr uint8_t LifeCallsOf() {
    uint8_t calls = 0;
#define QP_LIFE_CALL(Name, bit)                                                                       \
    if constexpr (requires { &T::Name; }) {                                                           \
        if (!std::is_same_v<decltype(&T::Name), void (Component::*)()>) calls |= (bit);                \
    } else {                                                                                          \
        calls |= (bit);                                                                               \
    }
    QP_LIFE_CALL(Awake, kAwakeCall)
    QP_LIFE_CALL(OnEnable, kOnEnableCall)
    QP_LIFE_CALL(Start, kStartCall)
    QP_LIFE_CALL(OnDisable, kOnDisableCall)
    QP_LIFE_CALL(OnDestroy, kOnDestroyCall)
#undef QP_LIFE_CALL
    return calls;
}

}  // namespace engine
