// The still pictures of the chip machines' wins (33 Zoredi, 34 DozarOzodaru, 38 Dadivaruva, 60 Vivuve, 46 Duzezare,
// 61 Davizivu, 54 Dazezuvivud) and of Virada's (41), Reridovi's (35) and RevaviveDer's (48): each cell's symbol, face
// sprite, label and scale, by table: a chip's multiple of the win's bet (a fraction of it rounded half to even), the
// lowest and highest jackpot chips' names, the five-reel windows of 20 and 25 symbols with the cells scaled by their
// pitch, machine 34's third-size cells and its free-spin picture with one triple-size symbol over reels 1 to 3, the
// chip colours' faces, Vivuve's middle-row frame, Duzezare's unknown chip and all-line badge, Dadivaruva's extra
// multipliers and three-row wild, Virada's free-spin face of its symbol 12, Reridovi's big wild and RevaviveDer's
// valued scatters.

#include "ReplayTestSupport.h"

#include "machines/freespin/SlotMachineController_RuvuzuvEzavevad.h"

#include <cmath>

#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "slots/engine/bundle/ABSlotSprite.h"
#include "slots/engine/symbols/SymbolController.h"

using namespace replaytest;

namespace {

// A window of `count` cells, all 1 but `at`, which shows `id`.
std::vector<std::int32_t> With(std::size_t count, std::size_t at, std::int32_t id) {
    // Builds a window in which one entry differs from the rest, so that a check on that entry's
    // cell can't be met by a neighbour. `at` isn't range-checked and must be below `count`:
    // With(15, 14, 28) sets the last entry, 14.
    std::vector<std::int32_t> ids(count, 1);
    ids[at] = id;
    return ids;
}

constexpr std::int32_t kReridoviWild = 11;

// The cell a case looks at and what it should show. `position` counts from the bottom of the reel
// while message entries run from the top, so entry k lands at position rows - 1 - k / 5. Of 15
// entries, entry 7 is reel 2, position 1; entry 0 is position 2 there, but 3 in a window of 20 and
// 4 in one of 25.
struct Cell {
    std::int32_t reel = 0;
    std::int32_t position = 0;
    std::int32_t id = 0;
    const char* sprite = "";
    const char* label = "";
};

}  // namespace

// Opens one scene per row of the table and compares the chosen cell's symbol, sprite name, label
// and scale. The labels are the chip's multiple times the bet: at 100,000, chip 20 (5 times) reads
// 500K, chip 19 (8 times) 800K and chip 25 (50 times) 5M. On machine 61 chip 18 at a bet of 3
// makes 7.5 and reads 8.
TEST_F(ReplayTest, ChipMachinesDrawTheirChipsValuesAndShapes) {
    struct Case {
        const char* sentence;
        int machine;
        std::vector<std::int32_t> elements;
        std::string freeSpin;
        std::string bet;
        Cell cell;
        // The expected shape of the picture: the number of reels, and the cells in each of them.
        // `scale` is the chosen cell's local x scale, the row pitch over 150 for the taller
        // windows, so 130 gives about 0.867 and 101 about 0.673.
        std::size_t reels, rows;
        float scale;
    };
    // Entry k of a full window stands on reel k mod 5, row k div 5 from the top.
    const Case cases[] = {
        {"a chip of 5 at a bet of 100,000", 33, With(15, 0, 20), "0", "100,000", {0, 2, 20, "12", "500K"}, 5, 3, 1.0f},
        {"the lowest jackpot chip shows its name", 33, With(15, 7, 26), "0", "100,000", {2, 1, 26, "12", "MINI"}, 5, 3,
         1.0f},
        {"the highest jackpot chip", 33, With(15, 14, 28), "0", "100,000", {4, 0, 28, "12", "MAJOR"}, 5, 3, 1.0f},
        {"a plain symbol carries no label", 33, With(15, 3, 5), "0", "100,000", {3, 2, 5, "", ""}, 5, 3, 1.0f},
        {"20 symbols: five reels of 4 rows at pitch 130", 33, With(20, 19, 25), "0", "100,000",
         {4, 0, 25, "12", "5M"}, 5, 4, 130.0f / 150.0f},
        {"25 symbols: five reels of 5 rows at pitch 101", 33, With(25, 0, 16), "0", "100,000",
         {0, 4, 16, "12", "100K"}, 5, 5, 101.0f / 150.0f},
        {"machine 34 draws a third of the pitch's scale", 34, With(15, 1, 20), "0", "100,000",
         {1, 2, 20, "12", "500K"}, 5, 3, 1.0f / 3.0f},
        {"a chip in the second colour", 60, With(15, 2, 19), "0", "100,000", {2, 2, 19, "12_1", "800K"}, 5, 3, 1.0f},
        {"a chip of 2.5 at a bet of 3 rounds to the even coin", 61, With(15, 0, 18), "0", "3", {0, 2, 18, "13", "8"},
         5, 3, 1.0f},
        {"the lowest jackpot chip of 61", 61, With(15, 5, 24), "0", "3", {0, 1, 24, "13", "MINI"}, 5, 3, 1.0f},
        {"the highest jackpot chip of 61", 61, With(15, 10, 27), "0", "3", {0, 0, 27, "13", "GRAND"}, 5, 3, 1.0f},
        {"Dazezuvivud's chip of 5 on its chip face", 54, With(15, 0, 20), "0", "100,000", {0, 2, 20, "14", "500K"}, 5,
         3, 1.0f},
        {"Dazezuvivud's lowest jackpot chip", 54, With(15, 7, 26), "0", "100,000", {2, 1, 26, "14", "MINI"}, 5, 3,
         1.0f},
        {"Dazezuvivud's highest jackpot chip", 54, With(15, 14, 28), "0", "100,000", {4, 0, 28, "14", "MAJOR"}, 5, 3,
         1.0f},
        {"Duzezare's unknown chip shows its name", 46, With(15, 0, 28), "0", "100,000", {0, 2, 28, "12", "?"}, 5, 3,
         1.0f},
        {"Duzezare's lowest jackpot chip", 46, With(15, 0, 29), "0", "100,000", {0, 2, 29, "12", "MINI"}, 5, 3, 1.0f},
        {"Duzezare's highest jackpot chip", 46, With(15, 0, 32), "0", "100,000", {0, 2, 32, "12", "GRAND"}, 5, 3,
         1.0f},
        {"Virada's 12 in free spins shows its free-spin face", 41, With(15, 0, 12), "2", "1", {0, 2, 12, "13", ""}, 5,
         3, 1.0f},
        {"and its own face outside them", 41, With(15, 0, 12), "0", "1", {0, 2, 12, "", ""}, 5, 3, 1.0f},
    };
    for (const auto& c : cases) {
        // The cases use different machines, so the configuration is set again before each scene is
        // opened.
        Configure({c.machine});
        // The params are read by place: index 3 is the bet, written with its thousands separators,
        // and index 4 the free-spin count, where "0" means outside free spins. Shifting an entry
        // would change what the scene reads.
        auto* scene = Open(Message(c.machine, c.elements, {"Ann", "Machine", "1", c.bet, c.freeSpin, "0"}));
        ASSERT_NE(scene, nullptr) << c.sentence;
        ASSERT_TRUE(scene->IsDrawn) << c.sentence;
        const ReplayPicture& picture = scene->Picture;
        // Fatal on a mismatch, because the lookups by reel below use at(), which throws for a reel
        // that isn't there.
        ASSERT_EQ(picture.CurReelSymbolResultListDic.size(), c.reels) << c.sentence;
        for (const auto& [reel, cells] : picture.CurReelSymbolResultListDic)
            EXPECT_EQ(cells.size(), c.rows) << c.sentence << ", reel " << reel;
        // A borrowed pointer: the picture holds the cell, so the checks on it have to come before
        // scene->Close().
        const SymbolController* cell =
            picture.CurReelSymbolResultListDic.at(c.cell.reel).at(static_cast<std::size_t>(c.cell.position)).get();
        // A place in a column can hold no cell, as machine 34's free-spin picture shows, so this
        // has to stop the test before the pointer is used.
        ASSERT_NE(cell, nullptr) << c.sentence;
        EXPECT_EQ(cell->CurSymbolData->Id, c.cell.id) << c.sentence;
        EXPECT_EQ(cell->SymbolSpriteNameSet, c.cell.sprite) << c.sentence;
        EXPECT_EQ(ReplayPicture::LabelText(*cell), c.cell.label) << c.sentence;
        // Compared with a tolerance because scales such as 130/150 and 1/3 have no exact float
        // value.
        EXPECT_NEAR(cell->transform()->localScale().x, c.scale, 1e-3f) << c.sentence;
        // The scene is closed and given two frames before the next case opens another one, so a
        // case doesn't start with the last picture still up.
        scene->Close();
        Frames(2);
    }
}

// In free spins reels 1 to 3 share a single symbol. Their columns stay in the dictionary with
// empty places, so the test counts the cells that exist instead of the column sizes: 3, 1, 0, 0
// and 3.
TEST_F(ReplayTest, Machine34InFreeSpinsDrawsReels0And4AndOneTripleSymbolAtTheCentre) {
    Configure({34});
    auto* scene = Open(Message(34, With(15, 1, 20), {"Ann", "Machine", "1", "100,000", "2", "0"}));
    ASSERT_NE(scene, nullptr);
    const auto& cells = scene->Picture.CurReelSymbolResultListDic;
    // Counts the places that hold a cell; the comparison adds 1 for a cell and 0 for an empty
    // place. at() throws if a reel has no column at all.
    const auto drawn = [&](std::int32_t reel) {
        std::size_t count = 0;
        for (const auto& cell : cells.at(reel)) count += cell != nullptr;
        return count;
    };
    EXPECT_EQ(drawn(0), 3u);
    EXPECT_EQ(drawn(1), 1u);
    EXPECT_EQ(drawn(2), 0u);
    EXPECT_EQ(drawn(3), 0u);
    EXPECT_EQ(drawn(4), 3u);
    // Entry 1 (reel 1, top row) is not drawn: reel 1 keeps only its position 0 (entry 11), three times the size.
    const SymbolController* middle = cells.at(1).at(0).get();
    ASSERT_NE(middle, nullptr);
    // Chip 20 was put at entry 1, the top row of reel 1, and the other entries are 1. Finding 1
    // here proves that the cell comes from the bottom entry, 11, and not from the top one.
    EXPECT_EQ(middle->CurSymbolData->Id, 1);
    // This machine's cells are normally drawn at a third, so three times that size is a scale of
    // 1.
    EXPECT_NEAR(middle->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(middle->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(middle->transform()->localPosition().y, 0.0f);
}

// Draws the same window outside and inside free spins, so the free-spin param alone decides
// whether the frame shows.
TEST_F(ReplayTest, VivuveInFreeSpinsFramesItsMiddleRowBehindTheReels) {
    for (const std::string freeSpin : {"0", "2"}) {
        Configure({60});
        auto* scene = Open(Message(60, With(15, 0, 13), {"Ann", "Machine", "1", "1", freeSpin, "0"}));
        ASSERT_NE(scene, nullptr);
        const engine::Transform* frame = scene->FrameBgIma->transform()->Find("BgFrame_Middle");
        // A frame that doesn't exist and one that is inactive both count as not shown. With "0"
        // either is accepted; with "2" the frame must exist and be active.
        EXPECT_EQ(frame != nullptr && frame->gameObject()->activeSelf(), freeSpin == "2") << freeSpin;
        scene->Close();
        Frames(2);
    }
}

// The badge depends on two things together: exactly eight params, and a last one (index 7) of 2 or
// 3. The table breaks them one at a time: a 4 in the right place, a 3 as the last of seven, and a
// 3 at index 7 followed by a ninth param.
TEST_F(ReplayTest, DuzezaresAllLineBadgeComesWithEightParamsOnly) {
    struct Case {
        std::vector<std::string> params;
        bool badge;
    };
    const Case cases[] = {
        {{"Ann", "M", "1", "1", "0", "0", "0", "3"}, true},
        {{"Ann", "M", "1", "1", "0", "0", "0", "2"}, true},
        {{"Ann", "M", "1", "1", "0", "0", "0", "4"}, false},
        {{"Ann", "M", "1", "1", "0", "0", "3"}, false},
        {{"Ann", "M", "1", "1", "0", "0", "0", "3", "0"}, false},
    };
    for (const auto& c : cases) {
        Configure({46});
        auto* scene = Open(Message(46, With(15, 0, 1), c.params));
        ASSERT_NE(scene, nullptr);
        const engine::Transform* badge = scene->ReelsRect->transform()->Find("AllLineMulImg");
        // The parameter count and last value are printed on failure because these cases have no
        // sentence to name them.
        EXPECT_EQ(badge != nullptr, c.badge) << c.params.size() << " params, last " << c.params.back();
        // The badge is also written to the picture's notes, so both must agree: a last param of
        // "3" gives the single note "all lines x3", and a case without a badge leaves the notes
        // empty.
        EXPECT_EQ(scene->Picture.Notes, c.badge ? std::vector<std::string>{"all lines x" + c.params.back()}
                                                : std::vector<std::string>{});
        // The check above doesn't stop the test when it fails, so the image is read only if the
        // badge was found.
        if (badge != nullptr) {
            EXPECT_NEAR(badge->gameObject()->GetComponent<engine::Image>()->color.a, 200.0f / 255.0f, 1e-4f);
        }
        scene->Close();
        Frames(2);
    }
}

// A cell gets a value when its entry is in the list of the eighth param and its symbol is the
// scatter, 13. Either condition alone leaves the label empty, which entries 9 and 3 show. The
// value here is twice the bet: 2 x 100,000 reads 200K.
TEST_F(ReplayTest, RevaviveDersListedScattersShowTheirValueAndEveryOtherPartIsSkipped) {
    Configure({48});
    // Scatters (13) at entries 7 and 0; entry 3 is listed but plain; "15", "-1", "x" and an empty part are skipped.
    std::vector<std::int32_t> window(15, 1);
    window[7] = 13;
    window[0] = 13;
    // A scatter deliberately left out of the list, to show that the symbol alone brings no value.
    window[9] = 13;
    // The list mixes good and bad parts on purpose. 15 is the first index past the window's
    // entries 0 to 14, and the good 0 comes last, so a bad part must be skipped without ending the
    // reading of the list.
    auto* scene = Open(Message(48, window, {"Ann", "M", "1", "100,000", "0", "0", "0", "7,,15,-1,x,3,0"}));
    ASSERT_NE(scene, nullptr);
    const auto& cells = scene->Picture.CurReelSymbolResultListDic;
    EXPECT_EQ(ReplayPicture::LabelText(*cells.at(2).at(1)), "200K") << "entry 7: reel 2, position 1";
    EXPECT_EQ(ReplayPicture::LabelText(*cells.at(0).at(2)), "200K") << "entry 0";
    EXPECT_EQ(ReplayPicture::LabelText(*cells.at(4).at(1)), "") << "entry 9 is not listed";
    EXPECT_EQ(ReplayPicture::LabelText(*cells.at(3).at(2)), "") << "entry 3 is no scatter";
}

// The first table covers chip labels with and without extra multipliers, the second how wilds on
// one reel merge into a single tall one. Extras count when there are 15 of them for a window of
// 15; an empty list, or 20 for a window of 20, leaves the plain label.
TEST_F(ReplayTest, DadivaruvasChipsCountTheExtraMultiplierOfAFullTableAndItsWildCoversThreeRows) {
    struct Case {
        const char* sentence;
        std::vector<std::int32_t> elements;
        // One extra per message entry, in the same order as `elements`, so the 3 or 10 at index 0
        // belongs to the chip at entry 0.
        std::vector<std::int32_t> extras;
        std::int32_t reel, position;
        const char* label;
    };
    std::vector<std::int32_t> three(15, 0);
    three[0] = 3;
    std::vector<std::int32_t> ten(15, 0);
    ten[0] = 10;
    // With the full table, the extra of 3 raises the chip of 5 to 7 times the bet, 700K, and not
    // to 8 times. For a jackpot chip the extra replaces the name: 10 x 100,000 reads 1M.
    const Case cases[] = {
        {"a chip of 5 without extras", With(15, 0, 20), {}, 0, 2, "500K"},
        {"with a full table its extra 3 counts", With(15, 0, 20), three, 0, 2, "700K"},
        {"a jackpot chip shows its name", With(15, 0, 26), {}, 0, 2, "MINI"},
        {"the highest jackpot chip", With(15, 0, 29), {}, 0, 2, "GRAND"},
        {"with a full table a jackpot chip shows its extra times the bet", With(15, 0, 26), ten, 0, 2, "1M"},
        {"20 cells with extras are no full table", With(20, 0, 20), std::vector<std::int32_t>(20, 3), 0, 3, "500K"},
        {"a chip the table lacks shows nothing", With(15, 0, 12), {}, 0, 2, ""},
    };
    for (const auto& c : cases) {
        Configure({38});
        auto message = Message(38, c.elements, {"Ann", "M", "1", "100,000", "0", "0"});
        // The extras are a field of the message and not one of its params, so they have to be set
        // before the scene is opened with it.
        message->chip_multiplier = c.extras;
        auto* scene = Open(message);
        ASSERT_NE(scene, nullptr) << c.sentence;
        const SymbolController* cell =
            scene->Picture.CurReelSymbolResultListDic.at(c.reel).at(static_cast<std::size_t>(c.position)).get();
        ASSERT_NE(cell, nullptr) << c.sentence;
        EXPECT_EQ(ReplayPicture::LabelText(*cell), c.label) << c.sentence;
        scene->Close();
        Frames(2);
    }

    // Reel 0's positions 0, 1 and 2 are entries 10, 5 and 0.
    struct Wild {
        // `at` holds the message entries that are wild, while `alphas` runs by position from the
        // bottom; `y0` is the height of the bottom cell.
        std::vector<std::size_t> at;
        std::vector<float> alphas;
        float y0;
    };
    // One wild stays visible and the other wild cells turn transparent. With all three wild the
    // middle one is kept; with positions 1 and 2 wild the top one is, and the plain bottom cell
    // stays visible. A bottom cell stands at -150, but a lone wild there moves one more pitch
    // down, to -300.
    const Wild wilds[] = {
        {{10}, {1.0f, 1.0f, 1.0f}, -300.0f},
        {{10, 5, 0}, {0.0f, 1.0f, 0.0f}, -150.0f},
        {{5, 0}, {1.0f, 0.0f, 1.0f}, -150.0f},
    };
    for (const auto& w : wilds) {
        std::vector<std::int32_t> window(15, 1);
        for (std::size_t at : w.at) window[at] = 11;
        Configure({38});
        auto* scene = Open(Message(38, window, {"Ann", "M", "1", "1", "0", "0"}));
        ASSERT_NE(scene, nullptr);
        const auto& cells = scene->Picture.CurReelSymbolResultListDic.at(0);
        for (std::size_t p = 0; p < 3; ++p)
            EXPECT_EQ(Alpha(*cells[p]), w.alphas[p]) << w.at.size() << " wilds, position " << p;
        EXPECT_EQ(cells[0]->transform()->localPosition().y, w.y0) << w.at.size() << " wilds";
        scene->Close();
        Frames(2);
    }
}

// A reel full of wilds keeps its three cells, but two are made transparent and the middle one
// carries the big picture. All three still exist, so code that walks the column finds no gap.
TEST_F(ReplayTest, ReridovisWildReelShowsOneBigWildOnItsMiddleCell) {
    Configure({35});
    // Reel 1 full of wilds: entries 1, 6 and 11.
    std::vector<std::int32_t> window(15, 1);
    // Entries 5 apart fall on the same reel: 1, 6 and 11 all leave 1 when divided by 5.
    for (std::size_t at : {1u, 6u, 11u}) window[at] = kReridoviWild;
    auto* scene = Open(Message(35, window, {"Ann", "M", "1", "1", "0", "0"}));
    ASSERT_NE(scene, nullptr);
    const auto& cells = scene->Picture.CurReelSymbolResultListDic.at(1);
    EXPECT_EQ(Alpha(*cells[0]), 0.0f);
    EXPECT_EQ(Alpha(*cells[1]), 1.0f);
    EXPECT_EQ(Alpha(*cells[2]), 0.0f);
    EXPECT_EQ(cells[1]->SymbolIcon->sprite, scene->ABSlotSprite_N->GetSymbolSprite("11_big"));
    // Drawn over the others: the middle wild is among the last children of the reel area.
    EXPECT_GE(cells[1]->transform()->GetSiblingIndex(), 12);
}

// Wilds that touch on a reel become one stack drawn by the topmost of them, with the containers of
// those below switched off. The mystery symbol 14 fills the rest of the window, so the same
// picture also tests its replacement.
TEST_F(ReplayTest, VezidaDirudusWildsJoinIntoStacksMirroredOnOneSideAndItsMysteryIsAPlainSymbol) {
    Configure({52});
    // Reels 0 and 4 full of wilds (entries 0, 5, 10 and 4, 9, 14); reel 1 wild at positions 1 and 2 (entries 6, 1).
    std::vector<std::int32_t> window(15, 14);
    for (std::size_t at : {0u, 5u, 10u, 4u, 9u, 14u, 1u, 6u}) window[at] = 12;
    auto* scene = Open(Message(52, window, {"Ann", "M", "1", "1", "0", "0"}));
    ASSERT_NE(scene, nullptr);
    const auto& cells = scene->Picture.CurReelSymbolResultListDic;
    const auto container = [](const SymbolController& cell) { return cell.Container.get(); };
    // What the topmost cell of a stack should show. `top` and `covered` are positions from the
    // bottom, `y` is its container's offset, and `turn` its rotation about the vertical axis,
    // where 180 mirrors the picture.
    struct Stack {
        std::int32_t reel;
        std::size_t top;
        const char* sprite;
        float y, turn;
        std::vector<std::size_t> covered;
    };
    // The sprite name ends in the number of cells joined. The container moves down by half a
    // pitch, 75, for each cell below the top one, which centres it on the stack: two cells give
    // -75 and three give -150.
    const Stack stacks[] = {
        {0, 2, "12_r_3", -150.0f, 0.0f, {0, 1}},
        {4, 2, "12_r_3", -150.0f, 180.0f, {0, 1}},
        {1, 2, "12_b_2", -75.0f, 180.0f, {1}},
    };
    for (const auto& stack : stacks) {
        const SymbolController& top = *cells.at(stack.reel).at(stack.top);
        EXPECT_EQ(top.SymbolSpriteNameSet, stack.sprite) << "reel " << stack.reel;
        // The cell that draws the stack has link type "1" and the covered ones "0", so the two
        // kinds can be told apart by more than their visibility.
        EXPECT_EQ(top.Link_Type, "1") << "reel " << stack.reel;
        ASSERT_NE(container(top), nullptr);
        EXPECT_EQ(container(top)->GetComponent<engine::RectTransform>()->anchoredPosition.y, stack.y)
            << "reel " << stack.reel;
        EXPECT_EQ(container(top)->transform()->localEulerAngles().y, stack.turn) << "reel " << stack.reel;
        for (std::size_t at : stack.covered) {
            // The covered cell's container is what gets hidden; the cell itself stays in its
            // column and can still be read.
            EXPECT_FALSE(container(*cells.at(stack.reel).at(at))->activeSelf()) << "reel " << stack.reel << " " << at;
            EXPECT_EQ(cells.at(stack.reel).at(at)->Link_Type, "0");
        }
    }
    // The mystery symbols show plain symbols 1 to 11.
    for (const auto& [reel, column] : cells) {
        for (const auto& cell : column) {
            // The loop also passes over the wild cells, so the check is that no cell is left
            // showing 14, not that each shows a plain symbol.
            ASSERT_NE(cell->CurSymbolData, nullptr);
            EXPECT_NE(cell->CurSymbolData->Id, 14) << "reel " << reel;
        }
    }
}

// Entries 0 to 3 are the top row of reels 0 to 3, so the first four bonus values belong to them.
// The window is drawn outside and inside free spins: the wilds' labels must be the same in both,
// and the scatter's count must appear in free spins alone.
TEST_F(ReplayTest, ZavoriZadozazosWildsShowTheirCellValuesItsScattersTheirCountsInFreeSpinsAndReel5ItsMarks) {
    for (const std::string freeSpin : {"0", "2"}) {
        Configure({62});
        std::vector<std::int32_t> window(15, 1);
        window[0] = 12;
        window[1] = 12;
        window[2] = 12;
        window[3] = 13;
        auto message = Message(62, window, {"Ann", "M", "1", "1,000", freeSpin, "0"});
        // One value per entry. On a wild, 6 becomes 6 x 50 = 300, 3 becomes the name Mini instead
        // of 150, and 0 leaves no label. The 4 on the scatter is a count, shown as it is and not
        // multiplied by the bet.
        message->bonus_list = {6, 3, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Entry 9 is the middle row of reel 4, so its mark is looked for at position 1; the cell
        // below it must have none.
        message->marked_indexes = {9};
        auto* scene = Open(message);
        ASSERT_NE(scene, nullptr);
        const auto& cells = scene->Picture.CurReelSymbolResultListDic;
        // A bet of 1,000 over the base bet of 20: 50 bet multiples a value.
        EXPECT_EQ(ReplayPicture::LabelText(*cells.at(0).at(2)), "300") << freeSpin;
        EXPECT_EQ(ReplayPicture::LabelText(*cells.at(1).at(2)), "Mini") << freeSpin;
        EXPECT_EQ(ReplayPicture::LabelText(*cells.at(2).at(2)), "") << "value 0";
        EXPECT_EQ(ReplayPicture::LabelText(*cells.at(3).at(2)), freeSpin == "2" ? "4" : "") << "the scatter's count";
        EXPECT_NE(cells.at(4).at(1)->TagIcon, nullptr) << "cell 9 is marked";
        EXPECT_EQ(cells.at(4).at(0)->TagIcon, nullptr);
        scene->Close();
        Frames(2);
    }
}

// Wild reels that stand side by side share one big picture, 180 wide per reel, and the badge comes
// with such a join. Thus 110 gives one picture of 360 with a badge, while 101 gives two of 180
// without one, although both have two wild reels.
TEST_F(ReplayTest, ZuravadaDadidesWildMiddleReelsShowOneBigWildAndTheirBadge) {
    struct Case {
        // One digit for each of reels 1, 2 and 3, where 1 fills the reel with wilds. A `width` of
        // -1 leaves the width unchecked.
        const char* mask;
        std::size_t pictures;
        float width;
        bool badge;
    };
    const Case cases[] = {
        {"010", 1, 180.0f, false},
        {"110", 1, 360.0f, true},
        {"011", 1, 360.0f, true},
        {"101", 2, 180.0f, false},
        {"111", 1, -1.0f, true},
    };
    // Machine 10's wild is symbol 1; the plain cells show symbol 2. Machine 45 is the same machine on a definition
    // and bundle of its own.
    for (const int machine : {10, 45})
    for (const auto& c : cases) {
        std::vector<std::int32_t> window(15, 2);
        for (std::size_t k = 0; k < 15; ++k) {
            const std::size_t reel = k % 5;
            // The range test must come before the mask is read: for reel 0 the unsigned index reel
            // - 1 would wrap round to a huge number.
            if (reel >= 1 && reel <= 3 && c.mask[reel - 1] == '1') window[k] = 1;
        }
        Configure({machine});
        auto* scene = Open(Message(machine, window, {"Ann", "M", "1", "1", "0", "0"}));
        ASSERT_NE(scene, nullptr) << machine << " " << c.mask;
        std::size_t pictures = 0;
        const engine::RectTransform* first = nullptr;
        const engine::Transform* reels = scene->ReelsRect->transform();
        for (int i = 0; i < reels->childCount(); ++i) {
            const engine::GameObject* child = reels->GetChild(i)->gameObject();
            // Matched by the start of the name, so a picture with a suffix such as "(Clone)" is
            // counted too.
            if (child->name().rfind("BigWildImage", 0) != 0) continue;
            // Keeps the first picture for the width check below; the loop goes on to count the
            // others.
            if (++pictures == 1) first = child->GetComponent<engine::RectTransform>();
        }
        EXPECT_EQ(pictures, c.pictures) << machine << " " << c.mask;
        if (first != nullptr && c.width > 0.0f) {
            EXPECT_EQ(first->sizeDelta.x, c.width) << c.mask;
        }
        // The badge may stand under its plain name or with the suffix of an instantiated copy, and
        // either one counts.
        EXPECT_EQ(reels->Find("MulImage") != nullptr || reels->Find("MulImage(Clone)") != nullptr, c.badge) << c.mask;
        for (std::int32_t reel = 1; reel <= 3; ++reel) {
            // Cells under a big picture aren't created, unlike machine 35's, which are made
            // transparent. Code that walks these columns must expect null places.
            if (c.mask[reel - 1] != '1') continue;
            for (const auto& cell : scene->Picture.CurReelSymbolResultListDic.at(reel))
                EXPECT_EQ(cell, nullptr) << c.mask << ", reel " << reel << " has no cells";
        }
        scene->Close();
        Frames(2);
    }
}

// Tests the two static helpers by table first and then a drawn picture that uses them. The
// multipliers follow the seven leading params, one per wild reel from left to right, and the other
// reels count 1.
TEST_F(ReplayTest, RuvuzuvEzavevadsWildsTakeTheCoverOfTheirReelsMultiplier) {
    using Machine = SlotMachineController_RuvuzuvEzavevad;
    const std::vector<std::string> head = {"Ann", "M", "1", "1", "0", "0", "0"};
    // Appends to a copy, so `head` stays at seven params for the cases that list no multiplier.
    const auto with = [&head](std::vector<std::string> tail) {
        std::vector<std::string> params = head;
        params.insert(params.end(), tail.begin(), tail.end());
        return params;
    };
    struct Case {
        const char* sentence;
        std::vector<std::string> params;
        std::vector<bool> wilds;
        std::vector<std::int64_t> multipliers;
    };
    // The second case shows that the listed values go to the wild reels and not to reels by
    // number: "2" and "5" land on the first and last reel, and the three between them keep 1.
    const Case cases[] = {
        {"wilds on reel 2 only at x3", with({"3"}), {false, true, false, false, false}, {1, 3, 1, 1, 1}},
        {"wilds on reels 1 and 5", with({"2", "5"}), {true, false, false, false, true}, {2, 1, 1, 1, 5}},
        {"no wilds, nothing listed", head, {false, false, false, false, false}, {1, 1, 1, 1, 1}},
        {"a wild reel the message does not list counts 1", head, {false, true, false, false, false}, {1, 1, 1, 1, 1}},
        {"an unreadable multiplier counts 1", with({"x"}), {true, false, false, false, false}, {1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(Machine::ReplayMultipliers(c.params, c.wilds), c.multipliers) << c.sentence;

    // A fixed draw makes the result predictable. Its 3 differs from the 1 that x1 gives on reel 0,
    // so the middle reel's result shows whether the draw was used.
    const auto draw = [] { return 3; };
    // Pairs of multiplier and expected cover on reel 0. 1 and 2 share cover 1, 3 gives 2 and 5
    // gives 3; multipliers outside these, such as 4 and 10, give -1.
    const std::pair<std::int64_t, std::int32_t> covers[] = {{1, 1}, {2, 1}, {3, 2}, {5, 3}, {4, -1}, {10, -1}};
    for (const auto& [multiplier, cover] : covers) EXPECT_EQ(Machine::ReplayCover(multiplier, 0, draw), cover);
    EXPECT_EQ(Machine::ReplayCover(1, 2, draw), 3) << "the middle reel's x1 draws its cover";

    // The picture binds the wilds with those covers (a cell template without a cover picture shows none).
    std::vector<std::int32_t> window(15, 2);
    // Entry 1 is the top row of reel 1, the one wild reel here, so the single listed "3" becomes
    // its multiplier.
    window[1] = 11;
    Configure({47});
    auto* scene = Open(Message(47, window, with({"3"})));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Picture.CurReelSymbolResultListDic.at(1).at(2)->CurSymbolData->Id, 11);
    // The transcript's rows write the wild's multiplier after it, and nothing after the other cells.
    const auto rows = scene->Picture.Rows();
    // Fatal, because the lines below index the first row directly.
    ASSERT_EQ(rows.size(), 3u);
    // Rows run from the top, against the positions in a column, so the wild at position 2 of reel
    // 1 is found in row 0.
    EXPECT_TRUE(rows[0][1].ends_with(" [x3]")) << rows[0][1];
    EXPECT_EQ(rows[0][0].find('['), std::string::npos) << rows[0][0];
}
