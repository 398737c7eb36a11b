#pragma once
// The two edge-shape modifiers of a UI graphic's mesh. Each vertex above the pivot (y > 0) takes TopScale, every
// other vertex BottomScale, as its factor s:
// - MeshParallelogram: x becomes x (1 + s) for x > 0 and x (1 - s) otherwise, so equal and opposite factors slant
//   the top edge one way and the bottom edge the other;
// - MeshTrapezoid: x becomes x (1 - s): a positive factor narrows that edge, a negative one widens it.
// ModifyMesh leaves the stream as it is while the modifier is not live (disabled or on an inactive object).
// SetDirty marks the mesh for a rebuild; the mesh-shape effect sets it after each change of a factor.

#include "platform/engine/objects/Component.h"
#include "ui/effects/mesh/UIVertex.h"

namespace Utils::Effect {

class MeshShapeModifier : public engine::Component {
public:
    float TopScale = 0.0f;
    float BottomScale = 0.0f;

    void ModifyMesh(TriangleStream& stream) const;
    void SetDirty() { dirty_ = true; }
    // True once since the last call when the mesh was marked for a rebuild.
    bool TakeDirty() {
        const bool was = dirty_;
        dirty_ = false;
        return was;
    }

protected:
    virtual float ShapeX(float x, float s) const = 0;

private:
    bool dirty_ = false;
};

class MeshParallelogram : public MeshShapeModifier {
protected:
    float ShapeX(float x, float s) const override { return x > 0.0f ? x * (1.0f + s) : x * (1.0f - s); }
};

class MeshTrapezoid : public MeshShapeModifier {
protected:
    float ShapeX(float x, float s) const override { return x * (1.0f - s); }
};

}  // namespace Utils::Effect
