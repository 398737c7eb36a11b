// The mesh modifiers on a quad of the usual six-vertex form (c0, c1, c2, c2, c3, c0), corners clockwise from the
// upper left: c0 (-50, 20), c1 (50, 20), c2 (50, -20), c3 (-50, -20).

#include <vector>

#include "tests/effects/EffectsFixture.h"
#include "ui/effects/mesh/GradientColorPro.h"
#include "ui/effects/mesh/MeshShapeModifier.h"

namespace {

using effects_test::EffectsFixture;
using Utils::Effect::TriangleStream;
using Utils::Effect::UIVertex;
using Utils::Effects::Color32;

UIVertex At(float x, float y) {
    UIVertex v;
    v.position = {x, y, 0.0f};
    return v;
}

TriangleStream Quad() {
    const UIVertex c0 = At(-50, 20), c1 = At(50, 20), c2 = At(50, -20), c3 = At(-50, -20);
    return {c0, c1, c2, c2, c3, c0};
}

class MeshModifierTest : public EffectsFixture {
protected:
    template <class T>
    T* Make() {
        return engine::GameObject::Create("Graphic")->AddComponent<T>();
    }
};

TEST_F(MeshModifierTest, ParallelogramSlantsTheEdgesApartAndTrapezoidNarrowsOne) {
    auto* parallelogram = Make<Utils::Effect::MeshParallelogram>();
    parallelogram->TopScale = 0.2f;
    parallelogram->BottomScale = -0.2f;
    TriangleStream mesh = Quad();
    parallelogram->ModifyMesh(mesh);
    EXPECT_FLOAT_EQ(mesh[0].position.x, -40.0f);
    EXPECT_FLOAT_EQ(mesh[1].position.x, 60.0f);
    EXPECT_FLOAT_EQ(mesh[2].position.x, 40.0f);
    EXPECT_FLOAT_EQ(mesh[4].position.x, -60.0f);

    auto* trapezoid = Make<Utils::Effect::MeshTrapezoid>();
    trapezoid->TopScale = 0.2f;
    mesh = Quad();
    mesh.push_back(At(50, 0));  // exactly at y 0: the bottom factor
    trapezoid->ModifyMesh(mesh);
    EXPECT_FLOAT_EQ(mesh[0].position.x, -40.0f);
    EXPECT_FLOAT_EQ(mesh[1].position.x, 40.0f);
    EXPECT_FLOAT_EQ(mesh[2].position.x, 50.0f);
    EXPECT_FLOAT_EQ(mesh[4].position.x, -50.0f);
    EXPECT_FLOAT_EQ(mesh[6].position.x, 50.0f);

    trapezoid->SetEnabled(false);  // not live: the mesh stays as built
    mesh = Quad();
    trapezoid->ModifyMesh(mesh);
    EXPECT_FLOAT_EQ(mesh[0].position.x, -50.0f);
}

TEST_F(MeshModifierTest, GradientCutsEachQuadAtItsMiddleKeys) {
    auto* gradient = Make<Utils::Effects::GradientColorPro>();
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    gradient->gradientColor.colorKeys = {{red, 0.0f}, {blue, 1.0f}};
    TriangleStream mesh = Quad();
    gradient->ModifyMesh(mesh);
    ASSERT_EQ(mesh.size(), 6u);                           // two keys: one strip, the quad's own corners
    EXPECT_EQ(mesh[0].color, (Color32{255, 0, 0, 255}));  // top edge: first key
    EXPECT_EQ(mesh[1].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(mesh[2].color, (Color32{0, 0, 255, 255}));  // bottom edge: last key
    EXPECT_EQ(mesh[4].color, (Color32{0, 0, 255, 255}));

    gradient->gradientColor.colorKeys = {{red, 0.0f}, {engine::Color{0, 1, 0, 1}, 0.5f}, {blue, 1.0f}};
    mesh = Quad();
    gradient->ModifyMesh(mesh);
    ASSERT_EQ(mesh.size(), 12u);  // four triangles
    const UIVertex& p = mesh[2];  // halfway down the right side
    EXPECT_FLOAT_EQ(p.position.x, 50.0f);
    EXPECT_FLOAT_EQ(p.position.y, 0.0f);
    EXPECT_EQ(p.color, (Color32{0, 255, 0, 255}));
    EXPECT_FLOAT_EQ(mesh[4].position.x, -50.0f);  // halfway down the left side
    EXPECT_FLOAT_EQ(mesh[4].position.y, 0.0f);

    gradient->gradientColor.colorKeys = {{red, 0.0f}};
    mesh = Quad();
    gradient->ModifyMesh(mesh);
    EXPECT_TRUE(mesh.empty());  // a single key leaves no geometry
}

TEST_F(MeshModifierTest, GradientMultipliesWithTheVertexColours) {
    auto* gradient = Make<Utils::Effects::GradientColorPro>();
    gradient->isMultiplyTextColor = true;
    TriangleStream mesh = Quad();
    gradient->ModifyMesh(mesh);
    EXPECT_EQ(mesh[0].color, (Color32{254, 254, 254, 254}));
    EXPECT_EQ(Utils::Effects::GradientColorPro::ToColor32({0.5f, 1.5f, -1.0f, 1.0f}), (Color32{128, 255, 0, 255}));
}

TEST_F(MeshModifierTest, GradientHorizontalRunsFromTheLeftEdge) {
    auto* gradient = Make<Utils::Effects::GradientColorPro>();
    gradient->isVertical = false;
    gradient->gradientColor.colorKeys = {{engine::Color{1, 0, 0, 1}, 0.0f}, {engine::Color{0, 0, 1, 1}, 1.0f}};
    TriangleStream mesh = Quad();
    mesh.push_back(At(0, 0));  // a tail that is not a whole quad stays as it was
    gradient->ModifyMesh(mesh);
    ASSERT_EQ(mesh.size(), 7u);
    EXPECT_FLOAT_EQ(mesh[1].position.x, -50.0f);  // B is the lower-left corner
    EXPECT_EQ(mesh[1].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(mesh[6].color, (Color32{255, 255, 255, 255}));
}

}  // namespace
