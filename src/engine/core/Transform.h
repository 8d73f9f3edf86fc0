#pragma once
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

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotationZ() const;
    void SetRotationZ(float worldDegrees);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    void Translate(Vector3 delta) { SetPosition(position() + delta); }

private:
    friend class World;
    friend class detail::WorldAccess;
    friend class GameObject;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool staleChildren_ = false;  // holds removed objects until the removal batch ends
};

}  // namespace engine
