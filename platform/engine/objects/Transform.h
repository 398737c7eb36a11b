#pragma once
// Position of a scene object in its tree and in space. Every object has exactly one, created with it.
// Local values are relative to the parent; world values follow the parent chain (position, rotation, scale).

#include <string_view>
#include <vector>

#include "platform/engine/core/Quaternion.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"

namespace engine {

class Transform final : public Component {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // ---- tree
    Transform* parent() const { return parent_; }
    // Moves the object under `parent` (a root object when null) as its last child. With worldPositionStays the
    // world position, rotation and scale are kept; otherwise the local ones. A parent inside the object's own
    // subtree is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when out of range.
    Transform* GetChild(int index) const;
    // A descendant by name or relative path "a/b/c", inactive ones included; null when missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    // Place among the siblings (root objects are siblings of each other).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // ---- local values
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) { localPosition_ = position; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) { localScale_ = scale; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = Quaternion::Euler(degrees); }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) { localRotation_ = rotation; }

    // ---- world values
    Vector3 position() const;
    // Leaves the local position unchanged when an ancestor's scale is zero.
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the local scales up the chain.
    Vector3 lossyScale() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;

private:
    friend class GameObject;
    friend class World;
    Transform() = default;

    std::vector<Transform*>& Siblings() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
