// The still pictures at the edges of what the message can say: Vivuve's (60) chips on both sides of each colour
// band (the same faces as on its reels), and the cell codes of Vevarivodaviz (73) and Rurozeror (74) on the top
// and the bottom row, each drawn on its own cell and on no other.

#include "ReplayTestSupport.h"

#include "machines/hold/SlotMachineController_Vivuve.h"
#include "machines/kit/replay/ReplayPicture.h"

using namespace replaytest;

namespace {

// A window of `count` cells, all 1 but `at`, which shows `id`.
std::vector<std::int32_t> With(std::size_t count, std::size_t at, std::int32_t id, std::int32_t plain = 1) {
    std::vector<std::int32_t> ids(count, plain);
    ids[at] = id;
    return ids;
}

const SymbolController* CellAt(const ReplayPicture& picture, std::int32_t reel, std::int32_t position) {
    const auto found = picture.CurReelSymbolResultListDic.find(reel);
    if (found == picture.CurReelSymbolResultListDic.end()) return nullptr;
    const auto& cells = found->second;
    return static_cast<std::size_t>(position) < cells.size() ? cells[static_cast<std::size_t>(position)].get()
                                                             : nullptr;
}

}  // namespace

TEST_F(ReplayTest, VivuvesChipsAtTheEdgesOfEachColourBandTakeTheirOwnColoursFace) {
    struct Case {
        std::int32_t id;
        const char* sprite;
    };
    // The bands: 13 to 17, 18 to 22, 23 to 28.
    const Case cases[] = {{13, "12_0"}, {17, "12_0"}, {18, "12_1"}, {22, "12_1"}, {23, "12_2"}, {28, "12_2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("chip " + std::to_string(c.id));
        Configure({60});
        auto* scene = Open(Message(60, With(15, 0, c.id), Params("1", "100,000")));
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(scene->IsDrawn);
        const SymbolController* cell = CellAt(scene->Picture, 0, 2);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(ReplayPicture::IdOf(cell), c.id);
        EXPECT_EQ(cell->SymbolSpriteNameSet, c.sprite);
        EXPECT_EQ(SlotMachineController_Vivuve::ChipSpriteNameGet(c.id), c.sprite) << "the reels' face of the chip";
        scene->Close();
        Frames(2);
    }
}

TEST_F(ReplayTest, CellCodesOnTheTopAndBottomRowsLandOnTheirOwnCells) {
    struct Case {
        const char* sentence;
        int machine;
        std::size_t at;  // entry k stands on reel k mod 5 at position 2 - k div 5
        std::int32_t id;
        std::int32_t code;
        std::int32_t reel, position;
        const char* sprite;
        const char* label;
    };
    const Case cases[] = {
        {"73: a code 2 on a wild at the top of reel 2", 73, 1, 11, 2, 1, 2, "11_14", ""},
        {"73: a code 2 on a wild at the bottom of reel 4", 73, 13, 11, 2, 3, 0, "11_14", ""},
        {"73: a code 2 on a wild at the top-left corner", 73, 0, 11, 2, 0, 2, "11_14", ""},
        {"73: a code 2 on a wild at the bottom-right corner", 73, 14, 11, 2, 4, 0, "11_14", ""},
        {"74: a code 4 at the top of reel 3", 74, 2, 11, 4, 2, 2, "", "40K"},
        {"74: a code 4 at the bottom of reel 3", 74, 12, 11, 4, 2, 0, "", "40K"},
        {"74: a code 4 at the bottom-right corner", 74, 14, 11, 4, 4, 0, "", "40K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        Configure({c.machine});
        auto message = Message(c.machine, With(15, c.at, c.id), {"Ann", "Machine", "1", "20,000", "0", "0"});
        message->elements1 = With(15, c.at, c.code, 0);
        auto* scene = Open(message);
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(scene->IsDrawn);
        for (std::int32_t reel = 0; reel < 5; ++reel) {
            for (std::int32_t position = 0; position < 3; ++position) {
                const SymbolController* cell = CellAt(scene->Picture, reel, position);
                ASSERT_NE(cell, nullptr) << "reel " << reel << " position " << position;
                const bool own = reel == c.reel && position == c.position;
                EXPECT_EQ(cell->SymbolSpriteNameSet, own ? c.sprite : "")
                    << "reel " << reel << " position " << position;
                EXPECT_EQ(ReplayPicture::LabelText(*cell), own ? c.label : "")
                    << "reel " << reel << " position " << position;
            }
        }
        scene->Close();
        Frames(2);
    }
}
