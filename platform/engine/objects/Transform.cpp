/*
 * Computes world position, rotation and scale on demand from the local values, and keeps the
 * sibling lists that give the scene tree its shape. Nothing is cached: a world read walks up the
 * parent chain, so a changed ancestor shows at the next read. Points go through an affine matrix
 * built in doubles, while rotation and scale are combined up the chain separately. Reparenting
 * ties the two halves together: it reads world values, relinks the tree, then solves for new local
 * values.
 */
#include "platform/engine/objects/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/World.h"

namespace engine {
namespace {

// An affine map: a 3x3 linear part and a translation.
struct Affine {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double t[3] = {0, 0, 0};

    // Multiplying column j by scale j makes the map scale first, then rotate, then translate. The
    // rotation formula expects a unit quaternion.
    static Affine Local(const Vector3& position, const Quaternion& q, const Vector3& scale) {
        Affine a;
        const double x = q.x, y = q.y, z = q.z, w = q.w;
        const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                                {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                                {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
        const double s[3] = {scale.x, scale.y, scale.z};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) a.m[i][j] = r[i][j] * s[j];
        }
        a.t[0] = position.x;
        a.t[1] = position.y;
        a.t[2] = position.z;
        return a;
    }

    // The right-hand map applies first, so parent * child takes a point from child space to the
    // parent's outer space. With a parent at x = 10 scaled by 2 and a child at x = 3, the combined
    // translation is 2 * 3 + 10 = 16.
    Affine operator*(const Affine& o) const {
        Affine r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
            }
            r.t[i] = m[i][0] * o.t[0] + m[i][1] * o.t[1] + m[i][2] * o.t[2] + t[i];
        }
        return r;
    }

    Vector3 Apply(const Vector3& p) const {
        double out[3];
        for (int i = 0; i < 3; ++i) out[i] = m[i][0] * p.x + m[i][1] * p.y + m[i][2] * p.z + t[i];
        return {static_cast<float>(out[0]), static_cast<float>(out[1]), static_cast<float>(out[2])};
    }

    // False when the map is singular (a zero scale somewhere up the chain).
    bool ApplyInverse(const Vector3& p, Vector3& result) const {
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        // The determinant is the product of the scales, so a uniform scale of 1e-11 (1e-33)
        // already counts as singular. `result` is left untouched then.
        if (std::fabs(det) < 1e-30) return false;
        double inv[3][3];
        inv[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
        inv[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
        inv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
        inv[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
        inv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
        inv[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
        inv[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
        inv[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
        inv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
        const double d[3] = {p.x - t[0], p.y - t[1], p.z - t[2]};
        double out[3];
        for (int i = 0; i < 3; ++i) out[i] = inv[i][0] * d[0] + inv[i][1] * d[1] + inv[i][2] * d[2];
        result = {static_cast<float>(out[0]), static_cast<float>(out[1]), static_cast<float>(out[2])};
        return true;
    }
};

// Recurses to the root, so the cost grows with the depth of the object.
Affine WorldMatrix(const Transform* t) {
    const Affine local = Affine::Local(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() != nullptr ? WorldMatrix(t->parent()) * local : local;
}

}  // namespace

// The list depends on the current `parent_`, so a caller that relinks must fetch the old list
// before changing it.
std::vector<Transform*>& Transform::Siblings() const {
    return parent_ != nullptr ? parent_->children_ : World::Roots();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A dead parent counts as none: the object becomes a root.
    if (parent != nullptr && !parent->IsAlive()) parent = nullptr;
    if (parent == parent_) return;
    if (parent != nullptr && (parent == this || parent->IsChildOf(this))) {
        Debug::LogError("SetParent: '" + gameObject()->name() + "' cannot move under its own descendant");
        return;
    }
    GameObject* object = gameObject();
    // Activity and world values are read while the old chain is still linked; after the relink
    // they would describe the new place.
    const bool wasActive = object->activeInHierarchy();
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    std::vector<Transform*>& oldSiblings = Siblings();
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    parent_ = parent;
    Siblings().push_back(this);
    World::TreeChanged();
    object->UpdateActiveTree();

    if (worldPositionStays) {
        // If the new parent's matrix is singular, SetPosition keeps the old local position.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vector3::one();
        // Undoes the parent's scale per axis: a world scale of 6 under a parent scale of 2 becomes
        // a local 3. An axis where the parent is zero keeps its local value.
        auto divide = [](float a, float b, float keep) { return b != 0.0f ? a / b : keep; };
        localScale_ = {divide(worldScale.x, parentScale.x, localScale_.x),
                       divide(worldScale.y, parentScale.y, localScale_.y),
                       divide(worldScale.z, parentScale.z, localScale_.z)};
    }
    // Comes last because Awake, OnEnable or OnDisable may run here, and they must see the final
    // parent and local values.
    if (object->activeInHierarchy() != wasActive) World::Refresh(object);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Each part is matched against direct children only, and the first match in sibling order is
// followed with no going back: with two children named "a", "a/b" looks only in the first.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current != nullptr && start < path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        const std::string_view part = path.substr(start, slash - start);
        start = slash + 1;
        // Empty parts are skipped, so "/a//b/" finds the same as "a/b".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        current = next;
    }
    // A path with no named part never leaves the starting object, which counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// An object counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

namespace {

// The place of `t` among `siblings`, looked for from both ends at once (the back first): a moved child mostly
// sits near one end or the other (a reel's spare cells wait at the back), so the search costs about its distance
// from the nearer end rather than from the front.
std::vector<Transform*>::iterator FindSibling(std::vector<Transform*>& siblings, const Transform* t) {
    auto front = siblings.begin();
    auto back = siblings.end();
    while (front < back) {
        --back;
        if (*back == t) return back;
        if (*front == t) return front;
        ++front;
    }
    return siblings.end();
}

}  // namespace

int Transform::GetSiblingIndex() const {
    std::vector<Transform*>& siblings = Siblings();
    const auto it = FindSibling(siblings, this);
    // An object missing from its list reports 0, the same as a first sibling.
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings = Siblings();
    const auto at = FindSibling(siblings, this);
    if (at == siblings.end()) {
        siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
        return;
    }
    // The siblings between its place and the new one shift by one (a single block move), then it goes in.
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // In A B C D, moving D to index 1 shifts B and C right and gives A D B C; moving A to index 2
    // shifts B and C left and gives B C A D.
    if (to < at) {
        std::move_backward(to, at, at + 1);
        *to = this;
    } else if (to > at) {
        std::move(at + 1, to + 1, at);
        *to = this;
    }
}

// The size is one past the last index; SetSiblingIndex clamps it.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

// Uses the parent's matrix alone, since an object's own rotation and scale don't move its origin.
Vector3 Transform::position() const {
    return parent_ != nullptr ? WorldMatrix(parent_).Apply(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& worldPosition) {
    if (parent_ == nullptr) {
        localPosition_ = worldPosition;
        return;
    }
    Vector3 local;
    if (WorldMatrix(parent_).ApplyInverse(worldPosition, local)) localPosition_ = local;
}

Quaternion Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = parent_ != nullptr ? parent_->rotation().Inverse() * worldRotation : worldRotation;
}

// Multiplies per axis and ignores rotations, so under a rotated, unevenly scaled parent it differs
// from the stretch TransformPoint applies.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    }
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const { return WorldMatrix(this).Apply(localPoint); }

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    Vector3 local;
    // A singular chain has no inverse and yields a default Vector3.
    return WorldMatrix(this).ApplyInverse(worldPoint, local) ? local : Vector3{};
}

}  // namespace engine
