#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/detail/WorldState.h"

namespace engine {


Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        int i = 0;
        for (GameObject* go : World::Objects()) {
            if (go->transform() == this) return i;
            if (!go->transform()->parent_) ++i;
        }
        return 0;
    }
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
    GameObject::ChangedAt(gameObject(), GameObject::kWatchSelf);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : cur->children_) {
            if (!child->IsDestroying() && child->gameObject()->name == part) {
                next = child;
                break;
            }
        }
        if (!next || slash == std::string::npos) return const_cast<Transform*>(next);
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Transform: cannot parent an object under its own child");
        return;
    }
    Vector3 worldPos = position();
    float worldRot = rotationZ();
    Vector3 worldScale = lossyScale();
    int scene = gameObject()->sceneHandle();
    bool wasActive = gameObject()->activeInHierarchy();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::find(c.begin(), c.end(), this));
    }
    parent_ = parent;
    GameObject::HierarchyChanged();
    GameObject::ChangedAt(gameObject(), GameObject::kWatchSelf);
    if (parent_) GameObject::ChangedAt(parent_->gameObject(), GameObject::kWatchChildren);
    if (parent_) parent_->children_.push_back(this);
    else gameObject()->scene_ = scene;
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotationZ(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    detail::ApplyActiveChange(gameObject(), wasActive);
}

Vector3 Transform::TurnedToParent(Vector3 s, float rad) const {
    const float c = std::cos(rad), sn = std::sin(rad);
    Vector3 r{s.x * c - s.y * sn, s.x * sn + s.y * c, s.z};
    return r + localPosition;
}

namespace {
// One level back: a point in the parent's space into `t`'s space, for any level.
[[gnu::noinline]] Vector3 FromParent(const Transform* t, Vector3 p) {
    p -= t->localPosition;
    float rad = -t->localRotationZ * Mathf::Deg2Rad;
    float c = 1, sn = rad;
    if (rad != 0) c = std::cos(rad), sn = std::sin(rad);
    Vector3 r{p.x * c - p.y * sn, p.x * sn + p.y * c, p.z};
    const Vector3& ls = t->localScale;
    return {ls.x != 0 ? r.x / ls.x : 0, ls.y != 0 ? r.y / ls.y : 0, ls.z != 0 ? r.z / ls.z : 0};
}

// FromParent for the levels most objects have, bit for bit the same. Not turned (a rotation of
// +0 or -0): the cosine is 1 and the sine is the turn's zero with its sign flipped (-rotation in
// radians is -rotation for a zero). Not scaled either (exactly 1 on every axis): a division by
// exactly 1 gives back what it divides (here always a coordinate that came out of an arithmetic
// step, so never a signalling NaN). Turned levels take the full way.
bool Turned(const Transform* t) { return (std::bit_cast<uint32_t>(t->localRotationZ) & 0x7FFFFFFFu) != 0; }
inline Vector3 DownPlain(const Transform* t, Vector3 p) {
    p -= t->localPosition;
    const float sn = -t->localRotationZ;
    const Vector3 r{p.x - p.y * sn, p.x * sn + p.y, p.z};
    constexpr uint32_t kOne = 0x3F800000u;
    const Vector3& ls = t->localScale;
    uint64_t xy;
    std::memcpy(&xy, &ls, sizeof xy);
    if (xy == (uint64_t{kOne} << 32 | kOne) && std::bit_cast<uint32_t>(ls.z) == kOne) [[likely]] return r;
    return {ls.x != 0 ? r.x / ls.x : 0, ls.y != 0 ? r.y / ls.y : 0, ls.z != 0 ? r.z / ls.z : 0};
}
inline Vector3 Down(const Transform* t, Vector3 p) {
    if (Turned(t)) [[unlikely]] return FromParent(t, p);
    return DownPlain(t, p);
}

// Chains deeper than FromWorldAny's room: the way up kept in a vector.
[[gnu::noinline]] Vector3 FromWorldDeep(const Transform* t, Vector3 world) {
    std::vector<const Transform*> way;
    for (; t; t = t->parent()) way.push_back(t);
    for (size_t i = way.size(); i-- > 0;) world = Down(way[i], world);
    return world;
}

// Any chain: the way up remembered, then walked down.
[[gnu::noinline]] void FromWorldAny(const Transform* t, const Vector3& world, Vector3& out) {
    constexpr int kRoom = 16;
    const Transform* way[kRoom];
    int n = 0;
    for (const Transform* at = t; at; at = at->parent()) {
        if (n == kRoom) [[unlikely]] {
            out = FromWorldDeep(t, world);
            return;
        }
        way[n++] = at;
    }
    Vector3 p = world;
    while (n > 0) p = Down(way[--n], p);
    out = p;
}
}  // namespace

void Transform::FromWorldTo(const Vector3& world, Vector3& out) const {
    // The levels are taken root first. One or two levels without a turn (most objects) go
    // straight, calling nothing; the rest take the general way.
    const Transform* up = parent_;
    if (!up) {
        if (!Turned(this)) [[likely]] {
            out = DownPlain(this, world);
            return;
        }
    } else if (!up->parent_ && !Turned(this) && !Turned(up)) [[likely]] {
        out = DownPlain(this, DownPlain(up, world));
        return;
    }
    FromWorldAny(this, world, out);
}

Vector3 Transform::FromWorld(Vector3 world) const {
    Vector3 out;
    FromWorldTo(world, out);
    return out;
}

float Transform::rotationZ() const { return localRotationZ + (parent_ ? parent_->rotationZ() : 0); }

void Transform::SetRotationZ(float world) { localRotationZ = world - (parent_ ? parent_->rotationZ() : 0); }

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    return parent_ ? Vector3::Scale(s, parent_->lossyScale()) : s;
}

}  // namespace engine
