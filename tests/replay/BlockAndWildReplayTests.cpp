// The still pictures of Zeduza's chip blocks (53), ZuvurIdadodiv's lanterns (57), DeraVozud's reel-high wilds
// (56) and Zuvidararurudoz's marks and frame top (19): which cells a block covers and the anchor's picture, value
// and label size, the order in which blocks of one size take their values, a board of lanterns of each kind, the
// wild reels' joined forms, and the marks only a free-spin win shows.

#include "ReplayTestSupport.h"

#include <algorithm>
#include <string>

#include "machines/hold/SlotMachineController_Zeduza.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "machines/pick/SlotMachineController_Zuvidararurudoz.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "slots/engine/bundle/ABSlotSprite.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"

using namespace replaytest;

namespace {

// A window of five reels and `rows` rows of symbol 1 with `id` on the cells (reel, position from the bottom).
std::vector<std::int32_t> Window(int rows, const std::vector<std::pair<int, int>>& at, std::int32_t id) {
    // Ids run from the top row down and from left to right, while positions count from the bottom.
    // With three rows, reel 1 at position 2 is index 1 + 5 * 0 = 1, and at position 0 it is 1 + 5
    // * 2 = 11. Cells must lie within reels 0 to 4 and positions 0 to rows - 1, as the index is
    // not checked.
    std::vector<std::int32_t> ids(static_cast<std::size_t>(5 * rows), 1);
    for (const auto& [reel, position] : at) ids[static_cast<std::size_t>(reel + 5 * (rows - 1 - position))] = id;
    return ids;
}

// Every cell of those reels at those positions.
std::vector<std::pair<int, int>> Rect(int firstReel, int lastReel, int lowest, int highest) {
    // Both ends count: Rect(0, 1, 1, 2) gives (0,1), (0,2), (1,1), (1,2).
    std::vector<std::pair<int, int>> cells;
    for (int reel = firstReel; reel <= lastReel; ++reel)
        for (int position = lowest; position <= highest; ++position) cells.emplace_back(reel, position);
    return cells;
}

// Searches depth first from `root`, which may itself be the match, and gives the first object of
// that name or null.
const engine::Transform* Named(const engine::Transform* root, const std::string& name) {
    if (root->gameObject()->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (const engine::Transform* found = Named(root->GetChild(i), name)) return found;
    }
    return nullptr;
}

// The children of the reel area whose names begin with `prefix`.
std::vector<const engine::Transform*> Children(const BroadcastMessage_DetailControllers& scene, const std::string& prefix) {
    // Direct children in sibling order, so a test that compares the names in order also checks the
    // order in which the objects stand.
    std::vector<const engine::Transform*> found;
    const engine::Transform* reels = scene.ReelsRect->transform();
    for (int i = 0; i < reels->childCount(); ++i) {
        if (reels->GetChild(i)->gameObject()->name().rfind(prefix, 0) == 0) found.push_back(reels->GetChild(i));
    }
    return found;
}

}  // namespace

TEST_F(ReplayTest, ZeduzasChipsFormBlocksThatShowOneBigChipWithTheirValue) {
    struct Block {
        // The anchor, which is the block's leftmost reel and its highest position; it carries the
        // picture and the label for the whole block.
        int reel, position;
        const char* sprite;
        const char* label;
        // The label's horizontal scale as seen on the stretched picture; 0 means that no label is
        // expected at all.
        float labelScale;
    };
    struct Case {
        const char* sentence;
        std::vector<std::pair<int, int>> chips;
        // Each text is width, height and value: "2-3-4" gives a block two reels wide and three
        // rows high the value 4.
        std::vector<std::string> values;
        std::vector<Block> blocks;
        // Chip cells hidden under a block's anchor.
        std::size_t hidden;
    };
    // Reel 2 stays free of chips between the squares, so they are two 2x2 blocks and not one 5x2.
    // Each hides three of its four cells, which makes the 6 expected below.
    std::vector<std::pair<int, int>> twoSquares = Rect(0, 1, 1, 2);
    for (const auto& cell : Rect(3, 4, 1, 2)) twoSquares.push_back(cell);
    const Case cases[] = {
        {"without values the chips stay bare", Rect(1, 2, 0, 2), {}, {{1, 2, "", "", 0.0f}}, 0},
        {"a lone chip is a block of one taking the first single's value", {{3, 1}}, {"2-2-9", "1-1-7", "1-1-8"},
         {{3, 1, "12", "7", 1.0f}}, 0},
        {"six chips over two reels are one 2x3 block", Rect(1, 2, 0, 2), {"2-3-4"}, {{1, 2, "12_b23", "4", 2.0f}}, 5},
        {"a 5x2 mini", Rect(0, 4, 0, 1), {"5-2-mini"}, {{0, 1, "12_b52", "MINI", 3.2f}}, 9},
        {"a 5x3 mini", Rect(0, 4, 0, 2), {"5-3-Mini"}, {{0, 2, "12_b53", "MINI", 5.0f}}, 14},
        {"a 4x2 grand", Rect(0, 3, 0, 1), {"4-2-GRAND"}, {{0, 1, "12_b42", "GRAND", 3.4f}}, 7},
        {"blocks of one size take their values in drawing order", twoSquares, {"2-2-5", "2-2-10"},
         {{0, 2, "12_b22", "5", 2.0f}, {3, 2, "12_b22", "10", 2.0f}}, 6},
        {"a block whose size has no value shows one bet", Rect(2, 2, 1, 2), {"1-1-5"}, {{2, 2, "12_b12", "1", 1.0f}},
         1},
        {"a value that reads as nothing shows one bet", {{0, 0}}, {"1-1-lots"}, {{0, 0, "12", "1", 1.0f}}, 0},
    };
    using Rules = SlotMachineController_Zeduza::Rules;
    for (const auto& c : cases) {
        Configure({53});
        // The fourth text is the bet. At a bet of 1 a label shows the plain value, and a block
        // left without a value shows "1".
        auto message = Message(53, Window(3, c.chips, Rules::Chip), {"Ann", "M", "1", "1", "0", "0"});
        message->zeduza_multiplier = c.values;
        auto* scene = Open(message);
        ASSERT_NE(scene, nullptr) << c.sentence;
        const auto& cells = scene->Picture.CurReelSymbolResultListDic;
        std::size_t hidden = 0;
        for (const auto& [reel, column] : cells) {
            // A covered cell keeps the chip's id and is only made transparent, so both are asked;
            // a block of w by h cells adds w * h - 1, such as 9 for 5x2.
            for (const auto& cell : column) hidden += cell->CurSymbolData->Id == Rules::Chip && Alpha(*cell) == 0.0f;
        }
        EXPECT_EQ(hidden, c.hidden) << c.sentence;
        for (const auto& b : c.blocks) {
            const SymbolController& anchor = *cells.at(b.reel).at(static_cast<std::size_t>(b.position));
            EXPECT_EQ(anchor.SymbolSpriteNameSet, b.sprite) << c.sentence;
            EXPECT_EQ(ReplayPicture::LabelText(anchor), b.label) << c.sentence;
            const engine::Transform* label = Named(anchor.transform(), ReplayPicture::LabelName);
            // Leaving here also keeps the width below from being read out of an empty sprite name,
            // which has no character at index 2.
            if (b.labelScale == 0.0f) {
                EXPECT_EQ(label, nullptr) << c.sentence;
                continue;
            }
            ASSERT_NE(label, nullptr) << c.sentence;
            // The label keeps its shape on the stretched picture: its scale times the block's width.
            const int width = b.sprite[2] == '\0' ? 1 : b.sprite[4] - '0';
            // The width is the digit after "_b", and a plain "12" is one reel wide. The 5x2
            // block's label has a local scale of 0.64, which the picture's stretch by 5 brings to
            // 3.2.
            EXPECT_NEAR(label->localScale().x * static_cast<float>(width), b.labelScale, 1e-4f) << c.sentence;
        }
        // The next case configures the machine anew, so this picture is closed and two frames are
        // run first.
        scene->Close();
        Frames(2);
    }
}

TEST_F(ReplayTest, ZeduzasBlocksFollowTheWindowOfTheSymbolsCount) {
    // 20 symbols: five reels of four rows; the four chips of reel 0 are one 1x3 block and a single.
    Configure({53});
    auto message = Message(53, Window(4, Rect(0, 0, 0, 3), 12), {"Ann", "M", "1", "1", "0", "0"});
    message->zeduza_multiplier = {"1-3-6", "1-1-2"};
    auto* scene = Open(message);
    ASSERT_NE(scene, nullptr);
    const auto& reel = scene->Picture.CurReelSymbolResultListDic.at(0);
    ASSERT_EQ(reel.size(), 4u);
    // Blocks are cut from the top: the one anchored at position 3 covers 3, 2 and 1, and position
    // 0 is left over as the single.
    EXPECT_EQ(reel[3]->SymbolSpriteNameSet, "12_b13");
    EXPECT_EQ(ReplayPicture::LabelText(*reel[3]), "6");
    EXPECT_EQ(reel[0]->SymbolSpriteNameSet, "12");
    EXPECT_EQ(ReplayPicture::LabelText(*reel[0]), "2");
}

TEST_F(ReplayTest, ZuvurIdadodivsPictureTakesElements1AndDrawsABoardOfTwentyLanterns) {
    struct Case {
        std::size_t entries;
        std::size_t lanterns;
    };
    // A board counts only with exactly 20 entries, one for each cell of five reels by four rows;
    // one entry more and nothing is drawn.
    for (const Case c : {Case{19, 0}, Case{20, 4}, Case{21, 0}}) {
        Configure({57});
        // The ordinary window is filled with symbol 2 and elements1 with 3 and a 12, so a picture
        // built from the wrong list shows at once.
        auto message = Message(57, std::vector<std::int32_t>(20, 2), {"Ann", "M", "1", "100", "0", "0"});
        message->elements1 = std::vector<std::int32_t>(20, 3);
        message->elements1[0] = 12;
        std::vector<std::string> board(c.entries, "0");
        // The 19-entry board has no index 19 to write to. The 21-entry board gets the same texts
        // as the 20-entry one, so its lack of lanterns comes from its length.
        if (c.entries >= 20) {
            board[1] = "GrAnD";
            board[2] = "25";
            board[15] = "bonus";
            board[19] = "mini";
            // Neither a known name nor a number, so five entries are set but four lanterns are
            // expected.
            board[3] = "blue";
        }
        message->lantern_list = board;
        auto* scene = Open(message);
        ASSERT_NE(scene, nullptr) << c.entries;
        const auto& cells = scene->Picture.CurReelSymbolResultListDic;
        EXPECT_EQ(cells.at(0).at(3)->CurSymbolData->Id, 12) << "the cells come from elements1";
        EXPECT_EQ(cells.at(1).at(3)->CurSymbolData->Id, 3);
        const auto lanterns = Children(*scene, "Lantern_");
        EXPECT_EQ(lanterns.size(), c.lanterns) << c.entries << " entries";
        if (c.lanterns == 0) {
            scene->Close();
            Frames(2);
            continue;
        }
        // Looks among the lanterns already collected and gives null when none has that name.
        const auto named = [&](const std::string& name) {
            const auto found = std::find_if(lanterns.begin(), lanterns.end(), [&](const engine::Transform* t) {
                return t->gameObject()->name() == name;
            });
            return found != lanterns.end() ? *found : nullptr;
        };
        // One origin per reel, at the height of its bottom cell. Entry i stands on reel i % 5 in
        // row i / 5 from the top, so entry 1 is on reel 1, three symbol heights above its origin.
        const auto& origins = scene->Picture.CurSlotReelPosList;
        const float pitch = scene->Picture.CurSlotData->ReelsData->SymbolHeight;
        const engine::Transform* grand = named("Lantern_grand");
        ASSERT_NE(grand, nullptr) << "any letter case names the grand";
        EXPECT_EQ(grand->localPosition().x, origins[1].x);
        EXPECT_EQ(grand->localPosition().y, origins[1].y + 3.0f * pitch) << "entry 1 is the top row";
        const engine::Transform* coins = named("Lantern_coins");
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->localPosition().x, origins[2].x);
        const auto* coinCell = coins->gameObject()->GetComponent<SymbolController>();
        ASSERT_NE(coinCell, nullptr);
        // 25 * 100 = 2500, which the label shortens to thousands.
        EXPECT_EQ(ReplayPicture::LabelText(*coinCell), "2.5K") << "25 times the bet of 100";
        const engine::Transform* bonus = named("Lantern_bonus");
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->localPosition().y, origins[0].y) << "entry 15 is the bottom row";
        EXPECT_NE(named("Lantern_mini"), nullptr);
        // Over the cells, and in the picture's rows after the cells they stand over.
        EXPECT_GT(grand->GetSiblingIndex(), cells.at(4).at(0)->transform()->GetSiblingIndex());
        // The text rows start with the top one, unlike the cells of a reel, which are counted from
        // the bottom: rows[3][0] is the cell that `cells` has at reel 0, position 0.
        const auto rows = scene->Picture.Rows();
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_TRUE(rows[0][1].ends_with(" [grand lantern]")) << rows[0][1];
        EXPECT_TRUE(rows[0][2].ends_with(" [coins lantern 2.5K]")) << rows[0][2];
        EXPECT_TRUE(rows[3][0].ends_with(" [bonus lantern]")) << rows[3][0];
        EXPECT_EQ(rows[0][3].find('['), std::string::npos) << "a text naming no lantern marks nothing";
        scene->Close();
        Frames(2);
    }
}

TEST_F(ReplayTest, DeraVozudsFullWildReelsShowTheirReelHighWildInFreeSpinWinsOnly) {
    constexpr std::int32_t kWild = 13;
    struct Case {
        const char* sentence;
        // Reels count from 0, so 2 to 4 are the last three of the five.
        std::vector<int> wildReels;
        std::string freeSpin;
        // The expected objects from left to right. The form depends on the neighbours: a wild reel
        // with no wild reel beside it takes the Middle form, as reels 2 and 4 do when reel 3 is
        // not wild.
        std::vector<std::string> forms;
    };
    const Case cases[] = {
        {"reels 2 to 4 join", {2, 3, 4}, "2", {"EffectWild_Big_Left", "EffectWild_Big_Middle", "EffectWild_Big_Right"}},
        {"reels 2 and 4 alone are two single wilds", {2, 4}, "2", {"EffectWild_Big_Middle", "EffectWild_Big_Middle"}},
        {"the middle reel alone", {3}, "2", {"EffectWild_Big_Middle"}},
        {"a base-game win has none", {2, 3, 4}, "0", {}},
        {"reels 0 and 1 have none", {0, 1}, "2", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> at;
        for (int reel : c.wildReels) {
            for (const auto& cell : Rect(reel, reel, 0, 3)) at.push_back(cell);
        }
        Configure({56});
        // The fifth text tells a free-spin win from a base-game one: with "2" the wilds are drawn,
        // with "0" the same window shows none.
        auto* scene = Open(Message(56, Window(4, at, kWild), {"Ann", "M", "1", "1", c.freeSpin, "0"}));
        ASSERT_NE(scene, nullptr) << c.sentence;
        std::vector<std::string> forms;
        for (const engine::Transform* made : Children(*scene, "EffectWild_Big_")) {
            forms.push_back(made->gameObject()->name());
            // The middle of four rows lies 1.5 steps above the bottom one: -225 + 1.5 * 150 = 0.
            EXPECT_NEAR(made->localPosition().y, -225.0f + 1.5f * 150.0f, 1e-3f) << c.sentence;
        }
        EXPECT_EQ(forms, c.forms) << c.sentence;
        for (int reel = 2; reel <= 4; ++reel) {
            // Cells vanish only where a tall wild really stands over them. In the base-game case
            // the reels are full of wilds too, but no form is drawn, so their cells must stay
            // visible.
            const bool under = !c.forms.empty() && std::count(c.wildReels.begin(), c.wildReels.end(), reel) > 0;
            for (const auto& cell : scene->Picture.CurReelSymbolResultListDic.at(reel))
                EXPECT_EQ(Alpha(*cell), under ? 0.0f : 1.0f) << c.sentence << ", reel " << reel;
        }
        scene->Close();
        Frames(2);
    }
}

TEST_F(ReplayTest, DeraVozudsOpenSymbolsShowOrdinarySymbols) {
    Configure({56});
    // Id 0 on all 20 cells stands for an open symbol, which the picture has to replace.
    auto* scene = Open(Message(56, std::vector<std::int32_t>(20, 0), {"Ann", "M", "1", "1", "0", "0"}));
    ASSERT_NE(scene, nullptr);
    for (const auto& [reel, cells] : scene->Picture.CurReelSymbolResultListDic) {
        for (const auto& cell : cells) {
            ASSERT_NE(cell->CurSymbolData, nullptr);
            // Any id from 1 to 12 will do, as the test does not fix which one is chosen; 13, the
            // wild used in the test above, must not come up.
            EXPECT_GE(cell->CurSymbolData->Id, 1) << "reel " << reel;
            EXPECT_LE(cell->CurSymbolData->Id, 12) << "reel " << reel;
        }
    }
}

TEST_F(ReplayTest, ZuvidararurudozsPictureShowsItsFrameTopAndTheListedMarksOfAFreeSpinWin) {
    using Machine = SlotMachineController_Zuvidararurudoz;
    std::vector<std::shared_ptr<ProtoMessage::WildMultiplier>> listed;
    // Pairs of cell index and mark. Indices 20 and -1 are no cells of a 15-cell window, whereas 4
    // and 14 are, and those two are dropped for their marks, 6 and 0.
    for (const auto& [index, mark] : std::vector<std::pair<int, int>>{{7, 3}, {20, 2}, {4, 6}, {10, 1}, {0, 5}, {-1, 2}, {14, 0}}) {
        auto entry = std::make_shared<ProtoMessage::WildMultiplier>();
        entry->index = index;
        entry->multiplier = mark;
        listed.push_back(entry);
    }
    // An empty entry in the list is passed over like the unusable ones.
    listed.push_back(nullptr);
    // Cell 7: reel 2, position 1; cell 10: reel 0 at the bottom; cell 0: reel 0 at the top; the rest lie outside.
    const std::vector<Machine::PictureMark> marks = {{2, 1, 3}, {0, 0, 1}, {0, 2, 5}};
    // Index i gives reel i % 5 and position 2 - i / 5, so 7 becomes reel 2, position 1. The marks
    // keep the order of the list and are not sorted by cell.
    EXPECT_EQ(Machine::PictureMarks(listed), marks);

    // Machine 55 is the same machine on a definition and bundle of its own.
    for (const int machine : {19, 55})
    for (const std::string freeSpin : {"0", "2"}) {
        Configure({machine});
        // Fifteen ids make three rows, the window size that the indices above are meant for.
        auto message = Message(machine, std::vector<std::int32_t>(15, 7), {"Ann", "M", "1", "1", freeSpin, "0"});
        message->wild_multiplier = listed;
        auto* scene = Open(message);
        ASSERT_NE(scene, nullptr) << machine << " " << freeSpin;
        // The frame top is looked up under the frame's own transform and has to be there in a
        // base-game win as well as in a free-spin one.
        const engine::Transform* top = scene->FrameIma->transform()->Find("Frame_Top");
        ASSERT_NE(top, nullptr) << machine << " " << freeSpin;
        // Siblings are drawn in order, so the last child lies over the others.
        EXPECT_EQ(top->GetSiblingIndex(), scene->FrameIma->transform()->childCount() - 1) << "in front of the frame";
        // The enlargement to 1.2 is expected of both machines, whichever kind of win is shown.
        EXPECT_NEAR(scene->SlotMachineRect->transform()->localScale().x, 1.2f, 1e-5f);
        scene->Close();
        Frames(2);
    }
}
