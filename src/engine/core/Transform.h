#pragma once
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

// Position, rotation about z (degrees) and scale, relative to the parent. A negative x scale
// mirrors. Children keep their order.
class Transform : public Component {
public:
    Vector3 localPosition;
    float localRotationZ = 0;
    Vector3 localScale{1, 1, 1};

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    // A child by name, or a path of names separated by '/'; inactive children included.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;

    // World placements are worked out afresh on every call by walking the parents (the fields
    // above are written directly, so nothing could tell a remembered answer that it went stale).
    Vector3 position() const {
        Vector3 p = localPosition;
        for (const Transform* t = parent_; t; t = t->parent_) p = t->ToParent(p);
        return p;
    }
    void SetPosition(Vector3 world) {
        if (parent_) parent_->FromWorldTo(world, localPosition);
        else localPosition = world;
    }
    float rotationZ() const;
    void SetRotationZ(float worldDegrees);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const {
        for (const Transform* t = this; t; t = t->parent_) local = t->ToParent(local);
        return local;
    }
    Vector3 InverseTransformPoint(Vector3 world) const { return FromWorld(world); }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }

private:
    // One level: a point in this transform's space into its parent's space. Most objects are not
    // turned: cos(±0) is 1 and sin(±0) is ±0, so the plain case needs no library calls. A turn of
    // +0 or -0 is told by its bits, and is its own value in radians (the factor is positive); any
    // other turn takes the full way, which gives the plain case's bits where it comes to ±0 in
    // radians (a multiplication by 1 keeps a product as it is).
    Vector3 ToParent(Vector3 p) const {
        Vector3 s = Vector3::Scale(p, localScale);
        if (!IsPlainTurn(localRotationZ)) [[unlikely]] return TurnedToParent(s, localRotationZ * Mathf::Deg2Rad);
        const float rad = localRotationZ;
        Vector3 r{s.x - s.y * rad, s.x * rad + s.y, s.z};
        return r + localPosition;
    }
    static bool IsPlainTurn(float degrees) { return (std::bit_cast<uint32_t>(degrees) & 0x7FFFFFFFu) == 0; }
    Vector3 TurnedToParent(Vector3 scaled, float rad) const;
    // From the world into this transform's space, the root's level first.
    Vector3 FromWorld(Vector3 world) const;
    // The same written into `out` (which may be `world`): read and written in memory, so the
    // short ways do not pack and unpack the registers a Vector3 is passed in.
    void FromWorldTo(const Vector3& world, Vector3& out) const;

    friend class World;
    friend class detail::WorldAccess;
    friend class GameObject;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool staleChildren_ = false;  // holds removed objects until the removal batch ends
};

}  // namespace engine
