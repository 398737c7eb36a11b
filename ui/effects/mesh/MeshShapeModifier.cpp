/*
 * Rewrites x in place through the derived class's ShapeX; y, which picks the factor, stays as it
 * was.
 */
#include "ui/effects/mesh/MeshShapeModifier.h"

namespace Utils::Effect {

void MeshShapeModifier::ModifyMesh(TriangleStream& stream) const {
    if (!isActiveAndEnabled()) return;
    for (UIVertex& vertex : stream) {
        const float s = vertex.position.y > 0.0f ? TopScale : BottomScale;
        vertex.position.x = ShapeX(vertex.position.x, s);
    }
}

}  // namespace Utils::Effect
