// The frames of the still pictures, by table: where each machine's background, reel area and frame stand, the
// sizes set in place of their sprites' own, the background's tint, the machine area's scale, and the reel area's
// own picture and the frame turned over that machine 44 shows in a free-spin win.

#include "ReplayTestSupport.h"

#include <optional>

#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"

using namespace replaytest;

namespace {

// Opens a win on one machine at a time and compares where the parts of its still picture stand
// with the numbers expected for that machine. A table row becomes a message through Win and
// OpenOn, the scene that comes back is read through At and SizeOf, and CloseScene ends it before
// the next row configures another machine. Machine 44 has its own test, since its look depends on
// the free-spin parameter as well as on the machine.
struct Spot {
    float x = 0.0f, y = 0.0f;
};

// A row names only what differs from the common layout. Positions and scale left out keep their
// defaults (0, 0 and 1) and are still checked, while a size left out stays unset and is not
// checked at all.
struct Row {
    int machine;
    Spot background{}, reels{}, frame{};
    std::optional<Spot> backgroundSize{}, frameSize{};
    float scale = 1.0f;
};

// The fifth parameter tells a free-spin win from a base-game one: "0" is the base game, and the
// test of machine 44 passes "2" for free spins.
std::vector<std::string> Win(const std::string& freeSpin) { return {"Ann", "Machine", "1", "100", freeSpin, "0"}; }

// The rect is used without a null check, so this is only for parts whose game object carries a
// RectTransform.
engine::Vector2 At(const engine::Component* part) {
    return part->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition;
}

engine::Vector2 SizeOf(const engine::Component* part) {
    return part->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta;
}

class FrameReplay : public ReplayTest {
protected:
    // The empty list leaves the message without symbols; the frame's placing is checked without
    // them. Configure comes first so that the machine is set up when its message is opened.
    BroadcastMessage_DetailControllers* OpenOn(int machine, const std::string& freeSpin) {
        Configure({machine});
        return Open(Message(machine, {}, Win(freeSpin)));
    }
    void CloseScene(BroadcastMessage_DetailControllers* scene) {
        scene->Close();
        Frames(2);
    }
};

}  // namespace

TEST_F(FrameReplay, EachMachinesFrameStandsWhereItsRowPutsIt) {
    // Designated initialisers must follow the order in which Row declares its fields, so a new
    // field's place in the struct limits how rows can be written.
    const Row rows[] = {
        {.machine = 4, .backgroundSize = Spot{908.0f, 516.0f}, .frameSize = Spot{1140.0f, 554.0f}},
        {.machine = 24, .backgroundSize = Spot{898.0f, 530.0f}},
        {.machine = 25, .background = {0.0f, -20.0f}, .reels = {0.0f, -20.0f}},
        {.machine = 32, .background = {0.0f, -10.0f}, .reels = {0.0f, -10.0f}},
        {.machine = 36, .frame = {10.0f, 5.0f}},
        {.machine = 42, .frame = {0.0f, -10.0f}},
        {.machine = 49, .frame = {0.0f, 23.0f}},
        {.machine = 50, .frame = {0.0f, 20.0f}},
        {.machine = 51, .frame = {0.0f, 2.0f}},
        {.machine = 58, .frame = {0.0f, -40.0f}, .scale = 1.1f},
        {.machine = 79, .background = {0.0f, -5.0f}, .reels = {0.0f, -3.0f}, .scale = 0.85f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("machine " + std::to_string(row.machine));
        auto* scene = OpenOn(row.machine, "0");
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(scene->IsDrawn);
        EXPECT_FLOAT_EQ(At(scene->FrameBgIma.get()).x, row.background.x);
        EXPECT_FLOAT_EQ(At(scene->FrameBgIma.get()).y, row.background.y);
        EXPECT_FLOAT_EQ(At(scene->ReelsRect.get()).x, row.reels.x);
        EXPECT_FLOAT_EQ(At(scene->ReelsRect.get()).y, row.reels.y);
        EXPECT_FLOAT_EQ(At(scene->FrameIma.get()).x, row.frame.x);
        EXPECT_FLOAT_EQ(At(scene->FrameIma.get()).y, row.frame.y);
        // The frame's height is read both as anchored and as local position. The two agree only
        // while its anchor sits at the parent's pivot, so changed anchors would show up here.
        EXPECT_FLOAT_EQ(scene->FrameIma->transform()->localPosition().y, row.frame.y);
        if (row.backgroundSize) {
            EXPECT_FLOAT_EQ(SizeOf(scene->FrameBgIma.get()).x, row.backgroundSize->x);
            EXPECT_FLOAT_EQ(SizeOf(scene->FrameBgIma.get()).y, row.backgroundSize->y);
        }
        if (row.frameSize) {
            EXPECT_FLOAT_EQ(SizeOf(scene->FrameIma.get()).x, row.frameSize->x);
            EXPECT_FLOAT_EQ(SizeOf(scene->FrameIma.get()).y, row.frameSize->y);
        }
        // These two machines take the reel area's size from the background, so the sizes are
        // compared with each other and not with fixed numbers.
        if (row.machine == 58 || row.machine == 79) {
            EXPECT_FLOAT_EQ(SizeOf(scene->ReelsRect.get()).x, SizeOf(scene->FrameBgIma.get()).x) << "the reels the background's size";
            EXPECT_FLOAT_EQ(SizeOf(scene->ReelsRect.get()).y, SizeOf(scene->FrameBgIma.get()).y);
        }
        EXPECT_FLOAT_EQ(scene->SlotMachineRect->transform()->localScale().x, row.scale);
        EXPECT_FLOAT_EQ(scene->SlotMachineRect->transform()->localScale().y, row.scale);
        // Only machine 24 tints its background.
        const engine::Color tint = scene->FrameBgIma->color;
        // The blue part is above 1, so the colour has to be stored as given: clamping it to the
        // range 0 to 1 would fail this check.
        if (row.machine == 24) {
            EXPECT_FLOAT_EQ(tint.r, 0.50980395f);
            EXPECT_FLOAT_EQ(tint.g, 0.8627451f);
            EXPECT_FLOAT_EQ(tint.b, 1.0977777f);
            EXPECT_FLOAT_EQ(tint.a, 0.3137255f);
        } else {
            EXPECT_FLOAT_EQ(tint.a, 1.0f);
        }
        // The reel area's own image stays off but where a machine's drawing switches it on.
        if (row.machine != 58) {
            // Machine 58 is left out of this check, so its row says nothing about the image in
            // either state.
            EXPECT_FALSE(scene->ReelsRect->GetComponent<engine::Image>()->enabled());
        }
        CloseScene(scene);
    }
}

TEST_F(FrameReplay, Machine44sReelsShowTheFramesPictureUnderTheirMaskAndItsFrameTurnsOverInFreeSpinWins) {
    struct Case {
        const char* sentence;
        std::string freeSpin;
        float turn;
    };
    // Both cases open the same machine and differ in the free-spin parameter alone, so the half
    // turn can come from nothing else in the message.
    for (const Case& c : {Case{"a base-game win", "0", 0.0f}, Case{"a free-spin win", "2", 180.0f}}) {
        SCOPED_TRACE(c.sentence);
        auto* scene = OpenOn(44, c.freeSpin);
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(scene->IsDrawn);
        const auto* image = scene->ReelsRect->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->enabled());
        ASSERT_NE(image->sprite, nullptr) << "the reels show a picture";
        // This compares the sprites themselves and not their names, so a second sprite loaded
        // under the same name would not pass.
        EXPECT_EQ(image->sprite, scene->FrameIma->sprite) << "the frame's own picture";
        EXPECT_TRUE(scene->ReelsRect->GetComponent<engine::Mask>()->enabled());
        // The angle is compared within a thousandth of a degree, as a turn read back as Euler
        // angles need not be exactly 180.
        EXPECT_NEAR(scene->FrameIma->transform()->localEulerAngles().z, c.turn, 1e-3f);
        EXPECT_FLOAT_EQ(At(scene->FrameIma.get()).y, 0.0f);
        CloseScene(scene);
    }
}
