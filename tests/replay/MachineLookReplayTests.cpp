// The still pictures of the wins of RivaveRize (63), VozudIzArivi (64), VureridUvavu (65), ReziVizura (66),
// RudareduZarero (67), Riduviza (68), Vozirudove (69), Ruzedev (72), Vevarivodaviz (73), Rurozeror (74),
// ZedereVarizedezo (75), VaraVaviv (76), DareVazezOvu (78), Ravivezo (80), ZirudarAvidozaru (81) and
// Vazivirodizuv (83): by table, a cell's symbol, its face and its label from what the message carries (rising
// chips, marks and extra multipliers, a series' level, link-wild and border codes, wild reels, coin values, reel
// multipliers); then the shapes a table cannot hold: rows by the symbols' count, tall symbols and their hidden
// cells, wild columns, borders, the bet-step image and the pools' panel.

#include "ReplayTestSupport.h"

#include <functional>
#include <set>

#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "machines/pick/SlotMachineController_Rurozevuzura.h"
#include "slots/engine/symbols/SymbolController.h"

using namespace replaytest;

namespace {

using Dress = std::function<void(ProtoMessage::BroadcastMessage&)>;

// A window of `count` cells of `plain` but `at`, which shows `id`.
std::vector<std::int32_t> With(std::size_t count, std::size_t at, std::int32_t id, std::int32_t plain = 1) {
    // The index is not checked, so `at` must be below `count`. With(15, 6, 2, 0), for example,
    // gives fifteen zeros but for a 2 at entry 6, the form used for code and multiplier lists that
    // run beside the cells.
    std::vector<std::int32_t> ids(count, plain);
    ids[at] = id;
    return ids;
}

// A window of `count` cells with `id` at each of `at`.
std::vector<std::int32_t> WithAll(std::size_t count, const std::vector<std::size_t>& at, std::int32_t id,
                                  std::int32_t plain = 1) {
    std::vector<std::int32_t> ids(count, plain);
    // An empty `at` leaves the whole window plain, which the case "nowhere" of the tall gold test
    // relies on; an index given twice does no harm.
    for (const std::size_t k : at) ids[k] = id;
    return ids;
}

// The six fixed parameters fill indexes 0 to 5, so `more` starts at index 6. Win("100,000", "0",
// {"", "2500"}) therefore puts an empty text at 6 and "2500" at 7, where machine 79 finds its
// special chip's coins.
std::vector<std::string> Win(const std::string& bet, const std::string& freeSpin,
                                const std::vector<std::string>& more = {}) {
    std::vector<std::string> params = {"Ann", "Machine", "1", bet, freeSpin, "0"};
    params.insert(params.end(), more.begin(), more.end());
    return params;
}

// The index counts entries of the message's cells, so 6 in a window of fifteen means reel 1,
// position 1. It is not checked here, and one case passes 30 and -1 on purpose.
std::shared_ptr<ProtoMessage::RisingChip> Rising(std::int32_t index, std::int32_t type, std::int32_t value) {
    auto chip = std::make_shared<ProtoMessage::RisingChip>();
    chip->index = index;
    chip->type = type;
    chip->value = value;
    return chip;
}

// What one cell must show. The empty defaults are expectations too: a Look with no sprite or label
// demands that the cell has none, it does not skip the check.
struct Look {
    std::int32_t reel = 0;
    std::int32_t position = 0;
    std::int32_t id = 0;
    const char* sprite = "";
    const char* label = "";
};

// One opening and the cells to look at afterwards. Cells not listed in `looks` are not checked, so
// a case that means "nothing else changed" has to list a neighbour as well, as the one for machine
// 75 with reel 4 wild does.
struct Case {
    const char* sentence;
    int machine;
    std::vector<std::int32_t> elements;
    std::vector<std::string> params;
    Dress dress;
    std::vector<Look> looks;
};

// Shared steps of the tests below: configure the machine, build its message, let the case add its
// own fields, open it, and close the scene again.
class MachineReplay : public ReplayTest {
protected:
    BroadcastMessage_DetailControllers* OpenOn(int machine, std::vector<std::int32_t> elements,
                                              std::vector<std::string> params, const Dress& dress = {}) {
        Configure({machine});
        auto message = Message(machine, std::move(elements), std::move(params));
        // Calling an empty std::function throws, so cases without extra fields are passed over
        // here. The call has to come before Open, because the picture is read as soon as Open
        // returns and must already hold these fields.
        if (dress) dress(*message);
        return Open(message);
    }
    // The frames run before the caller opens another message, so each case starts after the last
    // scene has had time to close.
    void CloseScene(BroadcastMessage_DetailControllers* scene) {
        scene->Close();
        Frames(2);
    }
    // A reel the picture does not hold makes at() throw, whereas a position past the reel's end
    // gives null. A negative position also gives null, since the cast turns it into a very large
    // number.
    static const SymbolController* CellAt(const ReplayPicture& picture, std::int32_t reel, std::int32_t position) {
        const auto& cells = picture.CurReelSymbolResultListDic.at(reel);
        return static_cast<std::size_t>(position) < cells.size() ? cells[static_cast<std::size_t>(position)].get()
                                                                 : nullptr;
    }
};

}  // namespace

// The table runs from message to cell. Labels are worked out from the chip's value and the bet:
// for machine 83 a chip of 3 at a bet of 2,000 is 6K, and with a reel multiplier of 3 it is 18K.
// For machine 68 the chip worth 30K shows 60K, 90K or 150K on a full board at levels 0, 1 and 2,
// and a level outside these leaves it at 30K.
TEST_F(MachineReplay, EachMachineDrawsItsCellsFacesAndLabelsFromTheMessage) {
    // Entry k of a three-row window stands on reel k mod 5 at position 2 - k div 5.
    const Case cases[] = {
        // 63: chips on the face 10; values at the bet, the lowest and highest jackpot chips by name.
        {"63: a chip of 5 at a bet of 100,000", 63, With(15, 0, 18), Win("100,000", "0"), {}, {{0, 2, 18, "10", "500K"}}},
        {"63: the lowest jackpot chip", 63, With(15, 7, 23), Win("100,000", "0"), {}, {{2, 1, 23, "10", "MINI"}}},
        {"63: the highest jackpot chip", 63, With(15, 14, 26), Win("100,000", "0"), {}, {{4, 0, 26, "10", "GRAND"}}},
        // 65: the rising chip's kind gives the art, its value the bet multiplier's units (40,000 / 50 = 800).
        {"65: a collector chip at the top-left", 65, With(15, 0, 14), Win("40,000", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.rising_chips = {Rising(0, 1, 3)}; }, {{0, 2, 14, "16", "2.4K"}}},
        {"65: a value chip in its green art", 65, With(15, 6, 14), Win("40,000", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.rising_chips = {Rising(6, 0, 5)}; }, {{1, 1, 14, "14", "4K"}}},
        {"65: a rising chip whose cell shows no chip is not drawn", 65, With(15, 0, 3), Win("40,000", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.rising_chips = {Rising(0, 1, 3)}; }, {{0, 2, 3, "", ""}}},
        {"65: a rising chip off the board is left out", 65, With(15, 0, 14), Win("40,000", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.rising_chips = {Rising(30, 1, 3), Rising(-1, 1, 3)}; },
         {{0, 2, 14, "", ""}}},
        // 66: a marked chip takes the charged face; its value counts the cell's extra multiplier (bet / 50 = 1,000).
        {"66: a marked chip with an extra multiplier", 66, With(15, 7, 19), Win("50,000", "0"),
         [](ProtoMessage::BroadcastMessage& m) {
             // Entry 7 is reel 2 at position 1, the cell that holds chip 19. The mark changes only
             // its face, from "13" to "14"; the next fields change its label.
             m.marked_indexes = {7};
             m.bonus_list = std::vector<std::int32_t>(15, 0);
             // The extra is added to the chip's own value and does not multiply it: chip 19 is
             // worth 5 units of 1,000, so 5 + 2 gives 7K, where the unmarked case shows 5K.
             m.bonus_list[7] = 2;
         },
         {{2, 1, 19, "14", "7K"}}},
        {"66: an unmarked chip has the plain face", 66, With(15, 7, 19), Win("50,000", "0"), {}, {{2, 1, 19, "13", "5K"}}},
        {"66: a charged series marks every chip", 66, With(15, 0, 15), Win("50,000", "0", {"3"}), {},
         {{0, 2, 15, "14", "1K"}}},
        {"66: a plain series marks none", 66, With(15, 7, 15), Win("50,000", "0", {"2"}),
         [](ProtoMessage::BroadcastMessage& m) { m.marked_indexes = {7}; }, {{2, 1, 15, "13", "1K"}}},
        {"66: the lowest jackpot chip", 66, With(15, 0, 27), Win("50,000", "0"), {}, {{0, 2, 27, "13", "MINI"}}},
        {"66: the highest jackpot chip", 66, With(15, 0, 30), Win("50,000", "0"), {}, {{0, 2, 30, "13", "GRAND"}}},
        // 67: the blank chip shows its face alone; jackpot chips their names.
        {"67: the blank chip", 67, With(15, 0, 13), Win("100,000", "0"), {}, {{0, 2, 13, "11", ""}}},
        {"67: a chip of 1.5", 67, With(15, 0, 20), Win("100,000", "0"), {}, {{0, 2, 20, "11-1", "150K"}}},
        {"67: the lowest jackpot chip", 67, With(15, 0, 25), Win("100,000", "0"), {}, {{0, 2, 25, "11-1", "MINI"}}},
        {"67: the highest jackpot chip", 67, With(15, 0, 28), Win("100,000", "0"), {}, {{0, 2, 28, "11-1", "GRAND"}}},
        // 68: a full board counts at its level's multiplier (2, 3, 5); fewer chips once.
        {"68: 15 chips at level 2", 68, std::vector<std::int32_t>(15, 17), Win("20,000", "0", {"2"}), {},
         {{0, 2, 17, "10", "150K"}}},
        {"68: 14 chips", 68, With(15, 14, 1, 17), Win("20,000", "0", {"2"}), {}, {{0, 2, 17, "10", "30K"}}},
        {"68: 15 chips and no level named", 68, std::vector<std::int32_t>(15, 17), Win("20,000", "0"), {},
         {{0, 2, 17, "10", "60K"}}},
        {"68: 15 chips at a level it lacks", 68, std::vector<std::int32_t>(15, 17), Win("20,000", "0", {"7"}), {},
         {{0, 2, 17, "10", "30K"}}},
        // 73: link-wild codes on wilds only, only when as long as the cells; the jackpot symbol's reel faces.
        {"73: a code 2 on a wild", 73, With(15, 6, 11), Win("1", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.elements1 = With(15, 6, 2, 0); }, {{1, 1, 11, "11_14", ""}}},
        {"73: a code 1 on a plain cell changes nothing", 73, With(15, 6, 11), Win("1", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.elements1 = With(15, 5, 1, 0); },
         {{1, 1, 11, "", ""}, {0, 1, 1, "", ""}}},
        {"73: codes one short change nothing", 73, With(15, 6, 11), Win("1", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.elements1 = With(14, 6, 2, 0); }, {{1, 1, 11, "", ""}}},
        {"73: the jackpot symbol on reels 1 and 3", 73, WithAll(15, {1, 3}, 15), Win("1", "0"), {},
         {{1, 2, 15, "", ""}, {3, 2, 15, "15_2", ""}}},
        // 74: a full border's scatter shows its coins (2 bets).
        {"74: a code 4 on the middle of reel 2", 74, With(15, 7, 11), Win("20,000", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.elements1 = With(15, 7, 4, 0); }, {{2, 1, 11, "", "40K"}}},
        // 75: the wild reels' faces.
        {"75: reel 4 wild", 75, With(15, 4, 3), Win("1", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.dozivuv_wild_reels = {4}; },
         {{4, 2, 3, "3_2", ""}, {4, 0, 1, "1_2", ""}, {3, 2, 1, "", ""}}},
        {"75: no wild reel", 75, With(15, 4, 3), Win("1", "0"), {}, {{4, 2, 3, "", ""}}},
        // 76: five rows; the centre wild's face of its multiplier in free spins only.
        {"76: a chip of 5", 76, With(25, 0, 19), Win("100,000", "0"), {}, {{0, 4, 19, "11", "500K"}}},
        {"76: the lowest jackpot chip", 76, With(25, 0, 27), Win("100,000", "0"), {}, {{0, 4, 27, "11", "mini"}}},
        {"76: the highest jackpot chip", 76, With(25, 0, 28), Win("100,000", "0"), {}, {{0, 4, 28, "11", "minor"}}},
        {"76: the centre wild of a 3 in free spins", 76, With(25, 12, 12), {"Ann", "Machine", "1", "1", "2", "3"}, {},
         {{2, 2, 12, "12_2", ""}}},
        {"76: the centre wild outside free spins", 76, With(25, 12, 12), {"Ann", "Machine", "1", "1", "0", "3"}, {},
         {{2, 2, 12, "", ""}}},
        {"76: a wild beside the centre", 76, With(25, 11, 12), {"Ann", "Machine", "1", "1", "2", "3"}, {},
         {{1, 2, 12, "", ""}}},
        // 78: value chips and the jackpot and wheel chips' names.
        {"78: a chip of 1", 78, With(15, 0, 16), Win("100,000", "0"), {}, {{0, 2, 16, "14", "100K"}}},
        {"78: the lowest jackpot chip", 78, With(15, 0, 24), Win("100,000", "0"), {}, {{0, 2, 24, "14", "MINI"}}},
        {"78: the highest jackpot chip", 78, With(15, 0, 27), Win("100,000", "0"), {}, {{0, 2, 27, "14", "GRAND"}}},
        {"78: the second wheel chip", 78, With(15, 0, 29), Win("100,000", "0"), {}, {{0, 2, 29, "14", "WHEEL2"}}},
        // 80: coin values by cell; jackpot names on reel 5 only; reels 1 to 4 in free spins only.
        {"80: a 2 on reel 5", 80, With(18, 5, 1, 7), Win("1,000", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.chip_multiplier = With(18, 5, 2, 0); }, {{5, 2, 1, "", "major"}}},
        {"80: a 5 on reel 5", 80, With(18, 5, 1, 7), Win("1,000", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.chip_multiplier = With(18, 5, 5, 0); }, {{5, 2, 1, "", "5K"}}},
        {"80: a 5 on reel 2 outside free spins", 80, With(18, 2, 1, 7), Win("1,000", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.chip_multiplier = With(18, 2, 5, 0); }, {{2, 2, 1, "", ""}}},
        {"80: a 3 on reel 2 in free spins", 80, With(18, 2, 1, 7), Win("1,000", "2"),
         [](ProtoMessage::BroadcastMessage& m) { m.chip_multiplier = With(18, 2, 3, 0); }, {{2, 2, 1, "", "3K"}}},
        // 79: value chips at the bet; the special chip's coins from params[7], none without them.
        {"79: a chip of a half at a bet of 100,000", 79, With(20, 0, 15), Win("100,000", "0"), {}, {{0, 3, 15, "13", "50K"}}},
        {"79: the special chip with 2500", 79, With(20, 0, 32), Win("100,000", "0", {"", "2500"}), {},
         {{0, 3, 32, "13-1", "2.5K"}}},
        {"79: the special chip without its coins", 79, With(20, 0, 32), Win("100,000", "0", {""}), {},
         {{0, 3, 32, "13-1", ""}}},
        {"79: an unreadable coin text", 79, With(20, 0, 32), Win("100,000", "0", {"", "2x5"}), {},
         {{0, 3, 32, "13-1", ""}}},
        // 82: the base grid's chips on the face 13; values at the bet, the lowest and highest jackpot chips by name.
        {"82: a chip of 1 at a bet of 100,000", 82, With(15, 0, 15), Win("100,000", "0"), {}, {{0, 2, 15, "13", "100K"}}},
        {"82: the highest value chip", 82, With(15, 14, 22), Win("100,000", "0"), {}, {{4, 0, 22, "13", "1.5M"}}},
        {"82: the lowest jackpot chip", 82, With(15, 7, 25), Win("100,000", "0"), {}, {{2, 1, 25, "13", "MINOR"}}},
        {"82: the highest jackpot chip", 82, With(15, 7, 23), Win("100,000", "0"), {}, {{2, 1, 23, "13", "GRAND"}}},
        {"82: the strips' chip is a plain cell", 82, With(15, 0, 13), Win("100,000", "0"), {}, {{0, 2, 13, "", ""}}},
        // 83: reel multipliers of 2 or more; short labels; the lucky chip's letter.
        {"83: a chip of 3 with reel multiplier 3", 83, With(15, 0, 18), Win("2,000", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.chip_multiplier = std::vector<std::int32_t>(15, 3); },
         {{0, 2, 18, "12", "18K"}}},
        {"83: with reel multiplier 1", 83, With(15, 0, 18), Win("2,000", "0"),
         [](ProtoMessage::BroadcastMessage& m) { m.chip_multiplier = std::vector<std::int32_t>(15, 1); },
         {{0, 2, 18, "12", "6K"}}},
        {"83: without reel multipliers", 83, With(15, 0, 18), Win("2,000", "0"), {}, {{0, 2, 18, "12", "6K"}}},
        {"83: a value below 1,000", 83, With(15, 0, 15), Win("300", "0"), {}, {{0, 2, 15, "12", "300"}}},
        {"83: the lucky chip", 83, With(15, 0, 13), Win("2,000", "0"), {}, {{0, 2, 13, "12", "l"}}},
        {"83: the plus-one symbol carries no label", 83, With(15, 0, 14), Win("2,000", "0"), {},
         {{0, 2, 14, "12", ""}}},
    };
    // Every case opens and closes a scene of its own. A failed ASSERT leaves the whole test, so
    // later cases are then not run, while a failed EXPECT lets the remaining cells and cases go
    // on.
    for (const auto& c : cases) {
        auto* scene = OpenOn(c.machine, c.elements, c.params, c.dress);
        ASSERT_NE(scene, nullptr) << c.sentence;
        ASSERT_TRUE(scene->IsDrawn) << c.sentence;
        for (const Look& look : c.looks) {
            const SymbolController* cell = CellAt(scene->Picture, look.reel, look.position);
            ASSERT_NE(cell, nullptr) << c.sentence;
            // The cell keeps the id from the message even where its face is shared, so chips 18,
            // 23 and 26 of machine 63 all show face "10" and are told apart here and by their
            // labels.
            EXPECT_EQ(ReplayPicture::IdOf(cell), look.id) << c.sentence;
            EXPECT_EQ(cell->SymbolSpriteNameSet, look.sprite) << c.sentence;
            EXPECT_EQ(ReplayPicture::LabelText(*cell), look.label) << c.sentence;
        }
        CloseScene(scene);
    }
}

// An id of 0 stands for a cell the message does not know. Such cells must be filled with some
// plain symbol, from 1 up to the machine's last plain one, and never with a chip or another
// special symbol.
TEST_F(MachineReplay, UnknownCellsShowPlainSymbolsDrawnEachOpening) {
    struct Case {
        int machine;
        std::int32_t lastPlain;
    };
    for (const Case c : {Case{79, 10}, Case{81, 10}, Case{82, 10}, Case{83, 9}}) {
        // The ids are gathered over all six openings of one machine, because a single board might
        // by chance show few different symbols.
        std::set<std::int32_t> shown;
        for (int opening = 0; opening < 6; ++opening) {
            auto* scene = OpenOn(c.machine, std::vector<std::int32_t>(15, 0), Win("1", "0"));
            ASSERT_NE(scene, nullptr);
            for (const auto& [reel, cells] : scene->Picture.CurReelSymbolResultListDic) {
                for (const auto& cell : cells) {
                    const std::int32_t id = ReplayPicture::IdOf(cell.get());
                    EXPECT_GE(id, 1) << c.machine;
                    EXPECT_LE(id, c.lastPlain) << c.machine;
                    shown.insert(id);
                }
            }
            CloseScene(scene);
        }
        // Four different ids are enough to rule out a fixed filler and still leave room for
        // chance. This check also fails if the reels came back without cells, a case in which the
        // range checks above would never run.
        EXPECT_GT(shown.size(), 3u) << c.machine << ": the plain symbols are drawn, not one fixed";
    }
}

// The number of rows is the symbols' count divided by the five reels: 15 gives 3, 30 gives 6 and
// 40 gives 8. Row pitch, start height and scale change with the free spins and not with the rows,
// as the cases of 30 and 40 share them.
TEST_F(MachineReplay, VozudIzArivisRowsFollowTheSymbolsCountAndItsFreeSpinsShowTheLockedRowsBars) {
    struct Case {
        const char* sentence;
        std::size_t count;
        std::string freeSpin;
        std::size_t rows;
        float pitch, y, scale;
        std::vector<bool> bars;  // empty: no meter
    };
    // The five bars stand for the rows above the base three, and a bar is lit while its row is
    // locked. With six rows open, three of the five are unlocked, so bars 3 and 4 are lit; with
    // eight open, none is.
    const Case cases[] = {
        {"a base-game win of 15", 15, "0", 3, 115.0f, 54.0f, 1.2f, {}},
        {"a free-spin win of 30", 30, "2", 6, 92.0f, 45.0f, 0.6f, {false, false, false, true, true}},
        {"a free-spin win of 40", 40, "2", 8, 92.0f, 45.0f, 0.6f, {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        auto* scene = OpenOn(64, With(c.count, 0, 2), Win("1", c.freeSpin));
        ASSERT_NE(scene, nullptr) << c.sentence;
        const ReplayPicture& picture = scene->Picture;
        for (const auto& [reel, cells] : picture.CurReelSymbolResultListDic)
            EXPECT_EQ(cells.size(), c.rows) << c.sentence << ", reel " << reel;
        // Position 0 is the lowest row, so the top one is rows - 1. Entry 0 of the message lands
        // there, which is why the symbol 2 placed at entry 0 is looked for in this cell.
        const SymbolController* top = CellAt(picture, 0, static_cast<std::int32_t>(c.rows) - 1);
        ASSERT_NE(top, nullptr) << c.sentence;
        // The lowest row stands at y and each row above adds one pitch. Three base-game rows give
        // 54 + 2 * 115 = 284, and six free-spin rows give 45 + 5 * 92 = 505.
        EXPECT_FLOAT_EQ(top->transform()->localPosition().y, c.y + c.pitch * static_cast<float>(c.rows - 1)) << c.sentence;
        // Free spins use a second face for the same symbol, whereas the base game sets no sprite
        // name.
        EXPECT_EQ(top->SymbolSpriteNameSet, c.freeSpin == "2" ? "2-2" : "") << c.sentence;
        EXPECT_FLOAT_EQ(scene->SlotMachineRect->transform()->localScale().x, c.scale) << c.sentence;
        EXPECT_FLOAT_EQ(scene->SlotMachineRect->transform()->localPosition().y, -40.0f) << c.sentence;
        // Find returns null where there is no such child, and that is the expected result for a
        // base-game win.
        const engine::Transform* meter = scene->SlotMachineRect->transform()->Find("TopGo");
        EXPECT_EQ(meter != nullptr, !c.bars.empty()) << c.sentence;
        // The loop tests the meter again because the EXPECT above does not stop the test, and a
        // missing meter would otherwise be dereferenced.
        for (std::size_t i = 0; meter != nullptr && i < c.bars.size(); ++i) {
            const engine::Transform* bar = meter->Find("Bars/Bar" + std::to_string(i));
            ASSERT_NE(bar, nullptr) << c.sentence;
            EXPECT_EQ(bar->gameObject()->activeSelf(), c.bars[i]) << c.sentence << ", bar " << i;
        }
        CloseScene(scene);
    }
}

// When a tall symbol covers several cells, one of them carries the picture and the others hide
// their containers. Which one differs by machine: 67 and 72 use the lowest cell for two and the
// middle one for a full reel, while 80 uses the topmost cell and shifts the picture down.
TEST_F(MachineReplay, TallSymbolsShowOnePictureOverTheCellsTheyCover) {
    // The expected state of one cell. `containerY` is compared only where `container` is true, so
    // the zeros given for hidden cells carry no meaning.
    struct Shown {
        std::int32_t reel, position;
        bool container;
        const char* icon;  // "" where the icon is not checked
        float containerY;
    };
    // The elements are given by entry, the shown cells by position. On machine 67, entries 5 and
    // 10 are positions 1 and 0 of reel 0. Machine 80 has six reels, so there entries 0, 6 and 12
    // are positions 2, 1 and 0 of reel 0.
    struct Case {
        const char* sentence;
        int machine;
        std::vector<std::int32_t> elements;
        std::vector<Shown> shown;
    };
    // 67 deals 20 symbols on four rows; 72's reels have five rows (entry k at position 4 - k div 5).
    const Case cases[] = {
        {"67: 12 on the two lowest rows of reel 0", 67, WithAll(15, {5, 10}, 12),
         {{0, 0, true, "12-1", 0.0f}, {0, 1, false, "", 0.0f}}},
        {"67: 12 on the lowest row only", 67, WithAll(15, {10}, 12), {{0, 0, true, "12-1", -150.0f}}},
        {"67: 12 on all three rows", 67, WithAll(15, {0, 5, 10}, 12),
         {{0, 1, true, "12-1", 0.0f}, {0, 0, false, "", 0.0f}, {0, 2, false, "", 0.0f}}},
        {"72: the wild on the two lowest rows of reel 2", 72, WithAll(25, {17, 22}, 11),
         {{2, 0, true, "11-2", -130.0f}, {2, 1, false, "", 0.0f}}},
        {"72: the wild on all five rows of reel 1", 72, WithAll(25, {1, 6, 11, 16, 21}, 11),
         {{1, 2, true, "11-1", 0.0f}, {1, 0, false, "", 0.0f}, {1, 4, false, "", 0.0f}}},
        {"72: the wild on reel 0 stays one cell", 72, WithAll(25, {20}, 11), {{0, 0, true, "11", 0.0f}}},
        {"80: two 3s at positions 1 and 2 of reel 0", 80, WithAll(18, {0, 6}, 3, 7),
         {{0, 2, true, "3_2", -58.0f}, {0, 1, false, "", 0.0f}}},
        {"80: three big wilds on reel 0", 80, WithAll(18, {0, 6, 12}, 15, 7),
         {{0, 2, true, "15_3", -148.0f}, {0, 1, false, "", 0.0f}, {0, 0, false, "", 0.0f}}},
    };
    for (const auto& c : cases) {
        auto* scene = OpenOn(c.machine, c.elements, Win("1", "0"));
        ASSERT_NE(scene, nullptr) << c.sentence;
        for (const Shown& s : c.shown) {
            const SymbolController* cell = CellAt(scene->Picture, s.reel, s.position);
            ASSERT_NE(cell, nullptr) << c.sentence;
            EXPECT_EQ(cell->GetContainerActive(), s.container) << c.sentence << ", position " << s.position;
            // The transcript's rows write a hidden part in parentheses.
            const std::string written = scene->Picture.Rows()[scene->Picture.Rows().size() - 1 - s.position][s.reel];
            // Rows() lists the top row first while positions count from the bottom, so the row is
            // taken from the end: with three rows, position 0 is row 2. The parenthesis must
            // appear exactly when the container is hidden, which keeps the written form in step
            // with the picture.
            EXPECT_EQ(written.starts_with("("), !s.container) << c.sentence << ": " << written;
            // An empty icon text means that the case makes no claim about the sprite, as for
            // hidden cells. The pointers are tested before the name is read.
            if (*s.icon != '\0' && cell->SymbolIcon != nullptr && cell->SymbolIcon->sprite != nullptr) {
                EXPECT_EQ(cell->SymbolIcon->sprite->name, s.icon) << c.sentence;
            }
            if (s.container && cell->Container != nullptr) {
                const auto* rect = cell->Container->GetComponent<engine::RectTransform>();
                // A container with a RectTransform is placed by its anchored position and one
                // without by its local position, so the offset is read from whichever applies.
                const float y = rect != nullptr ? rect->anchoredPosition.y : cell->Container->transform()->localPosition().y;
                EXPECT_FLOAT_EQ(y, s.containerY) << c.sentence;
            }
        }
        CloseScene(scene);
    }
}

TEST_F(MachineReplay, OverlaysStandWhereTheMessageSays) {
    // 69: a listed wild column hides its cells under one reel-high wild over the reels' mask.
    {
        auto* scene = OpenOn(69, With(15, 0, 3), Win("1", "0"),
                             [](ProtoMessage::BroadcastMessage& m) { m.dozivuv_wild_reels = {2}; });
        ASSERT_NE(scene, nullptr);
        // The big wild is looked for beside the reel area, under the same parent, and not inside
        // it. As a child of the reels it would be cut by their mask.
        const engine::Transform* big = scene->ReelsRect->transform()->parent()->Find("Symbol_WildBig");
        ASSERT_NE(big, nullptr);
        // Both positions are local to the same parent. Taking the reel area's own x away leaves
        // the place inside the reels, which can be compared with the x of reel 2.
        EXPECT_FLOAT_EQ(big->localPosition().x - scene->ReelsRect->transform()->localPosition().x,
                        scene->Picture.Xs[2]);
        // The covered cells stay in the picture and are made invisible through their alpha, so
        // ReelCells still returns them. The check on reel 1 below shows that only the listed
        // column is faded.
        for (const auto& cell : scene->Picture.ReelCells(2)) EXPECT_FLOAT_EQ(Alpha(*cell), 0.0f);
        EXPECT_FLOAT_EQ(Alpha(*scene->Picture.ReelCells(1)[0]), 1.0f);
        CloseScene(scene);
        // The same board is opened again without a wild reel, so an overlay left over from the
        // first opening would be found here.
        scene = OpenOn(69, With(15, 0, 3), Win("1", "0"));
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->ReelsRect->transform()->parent()->Find("Symbol_WildBig"), nullptr) << "an empty list";
        CloseScene(scene);
    }
    // 74: borders over every cell, a scatter's among them; the labels lifted to their row.
    {
        // Two codes are set, so that the order of the borders can be checked too: a 1 on entry 0,
        // the top of reel 0, and a 4 on entry 7, the middle of reel 2, where the scatter stands.
        auto* scene = OpenOn(74, With(15, 7, 11), Win("20,000", "0"),
                             [](ProtoMessage::BroadcastMessage& m) {
                                 m.elements1 = With(15, 7, 4, 0);
                                 m.elements1[0] = 1;
                             });
        ASSERT_NE(scene, nullptr);
        engine::Transform* reels = scene->ReelsRect->transform();
        const int count = reels->childCount();
        // GetChild(count - 2) needs at least two children, so this has to stop the test and not
        // merely record a failure.
        ASSERT_GE(count, 2);
        // The borders are the last two children, after every cell, and stand in the order of their
        // entries: code 1 gives Border1 and code 4 gives Border3.
        EXPECT_EQ(reels->GetChild(count - 2)->gameObject()->name(), "Border1");
        EXPECT_EQ(reels->GetChild(count - 1)->gameObject()->name(), "Border3");
        // Entry 7 is position 1 of reel 2, so its border must stand at the height of that cell.
        EXPECT_EQ(reels->GetChild(count - 1)->localPosition().y, scene->Picture.ReelCells(2)[1]->transform()->localPosition().y);
        EXPECT_FLOAT_EQ(scene->BetTex->transform()->parent()->localPosition().y, 202.0f);
        CloseScene(scene);
    }
    // 80: the pools' panel at 50, 200 and 800 bets, written to the picture's notes.
    {
        auto* scene = OpenOn(80, std::vector<std::int32_t>(18, 7), Win("1,000", "0"));
        ASSERT_NE(scene, nullptr);
        // The note is read by index just below, so the count is asserted first. It also shows that
        // nothing else was noted for this win.
        ASSERT_EQ(scene->Picture.Notes.size(), 1u);
        EXPECT_EQ(scene->Picture.Notes[0], "jackpot panel: minor $50,000, major $200,000, grand $800,000");
        // The panel hangs under the frame, so it moves with the frame. The grand pool's text must
        // show the same amount as the note, 800 * 1,000 = 800,000.
        const engine::Transform* panel = scene->FrameIma->transform()->Find("Jackpod");
        ASSERT_NE(panel, nullptr);
        const engine::Transform* grand = panel->Find("JackPotGrandValue");
        ASSERT_NE(grand, nullptr);
        EXPECT_EQ(grand->gameObject()->GetComponent<engine::Text>()->text, "$800,000");
        CloseScene(scene);
    }
}

// A message may hold more symbols than the board has places, or none. Reels must neither grow past
// their rows nor need a symbol in order to be opened.
TEST_F(MachineReplay, DealingIsCappedAtEachReelsRows) {
    // 80 deals symbol k to reel k mod 6 and drops what a full reel cannot take; the others deal the surplus nowhere.
    for (const int machine : {63, 77, 80, 83}) {
        // Forty symbols are more than any of these boards can take. On machine 80 they would give
        // reels 0 to 3 seven symbols and reels 4 and 5 six, of which each keeps three.
        auto* scene = OpenOn(machine, std::vector<std::int32_t>(40, 7), Win("1", "0"));
        ASSERT_NE(scene, nullptr) << machine;
        for (const auto& [reel, cells] : scene->Picture.CurReelSymbolResultListDic)
            EXPECT_EQ(cells.size(), 3u) << machine << ", reel " << reel;
        CloseScene(scene);
    }
    // An empty message draws an empty reel area, and the machine area is shown.
    for (const int machine : {64, 65, 80}) {
        auto* scene = OpenOn(machine, {}, Win("1", "0"));
        ASSERT_NE(scene, nullptr) << machine;
        // A reel may be listed without cells or not be listed at all; both pass, since the loop
        // then has nothing to reject.
        for (const auto& [reel, cells] : scene->Picture.CurReelSymbolResultListDic) EXPECT_TRUE(cells.empty()) << machine;
        EXPECT_TRUE(scene->SlotMachineRect->activeSelf()) << machine;
        CloseScene(scene);
    }
}

// The common layout deals the window row by row from the top, so the two machines must show the
// same ids and may differ only in where their reels and frame stand.
TEST_F(MachineReplay, MultiGridHostsWithoutADrawingOfTheirOwnShowTheCommonLayoutInTheirFrames) {
    struct Case {
        int machine;
        float reelsY, frameX, frameY;
    };
    const std::vector<std::int32_t> window = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};
    for (const Case c : {Case{70, -28.0f, 0.0f, 20.0f}, Case{59, 0.0f, 1.0f, 21.0f}}) {
        auto* scene = OpenOn(c.machine, window, Win("1", "0"));
        ASSERT_NE(scene, nullptr) << c.machine;
        ASSERT_TRUE(scene->IsDrawn) << c.machine;
        // Each inner list is one reel from the bottom up. Reel 0 takes entries 10, 5 and 0, which
        // hold 11, 6 and 1.
        EXPECT_EQ(Ids(scene->Picture), (std::vector<std::vector<std::int32_t>>{
                                           {11, 6, 1}, {12, 7, 2}, {1, 8, 3}, {2, 9, 4}, {3, 10, 5}}))
            << c.machine;
        EXPECT_FLOAT_EQ(scene->ReelsRect->anchoredPosition.y, c.reelsY) << c.machine;
        EXPECT_FLOAT_EQ(scene->FrameIma->transform()->localPosition().x, c.frameX) << c.machine;
        EXPECT_FLOAT_EQ(scene->FrameIma->transform()->localPosition().y, c.frameY) << c.machine;
        EXPECT_TRUE(scene->SlotMachineRect->activeSelf()) << c.machine;
        CloseScene(scene);
    }
}

// Each reel shows its symbols from the bottom up to the first 0, and its cover stands on top of
// them. The heights differ from reel to reel and include both ends, a full reel of six and an
// empty one.
TEST_F(MachineReplay, DavevusReelsEndAtTheirFirstEmptyPlaceUnderTheirCovers) {
    // Six rows, five to a row from the top; 0 is a place under a cover. Reel 0 shows one row, reel 1 three, reel 2
    // all six, reel 3 none, reel 4 two.
    std::vector<std::int32_t> window;
    const std::int32_t heights[5] = {1, 3, 6, 0, 2};
    // Rows are pushed from the top down because the message starts with the top row, while `row`
    // counts from the bottom like a position. The first five entries are row 5, which only reel 2
    // reaches, so they read 0, 0, 3, 0, 0.
    for (std::int32_t row = 5; row >= 0; --row) {
        for (std::int32_t reel = 0; reel < 5; ++reel) window.push_back(row < heights[reel] ? reel + 1 : 0);
    }
    auto* scene = OpenOn(71, window, Win("1", "0"));
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->IsDrawn);
    const auto& picture = scene->Picture;
    const auto* tops = scene->ReelsRect->transform()->Find("ReelItemTops");
    ASSERT_NE(tops, nullptr);
    for (std::int32_t reel = 0; reel < 5; ++reel) {
        const auto& cells = picture.ReelCells(reel);
        for (std::int32_t position = 0; position < static_cast<std::int32_t>(cells.size()); ++position) {
            // Places under a cover hold null and not a hidden symbol, so code that walks a reel's
            // cells on this machine has to test each pointer.
            EXPECT_EQ(cells[static_cast<std::size_t>(position)] != nullptr, position < heights[reel])
                << "reel " << reel << " position " << position;
        }
        // The covers are named from 1 and the reels counted from 0, hence the + 1.
        const auto* cover = tops->Find("ReelItemTop_" + std::to_string(reel + 1));
        ASSERT_NE(cover, nullptr) << reel;
        // A cover rises by 130 for each row shown: 390 for the three rows of reel 1, 780 for the
        // six of reel 2, and 0 for the empty reel 3.
        EXPECT_FLOAT_EQ(cover->localPosition().y, 130.0f * static_cast<float>(heights[reel])) << reel;
    }
    ASSERT_EQ(picture.Notes.size(), 1u);
    EXPECT_EQ(picture.Notes[0], "reel heights: 1 3 6 0 2");
    EXPECT_FLOAT_EQ(scene->SlotMachineRect->transform()->localScale().x, 0.65f);
}

// Rurozevuzura's tall gold symbols (19 to 23) show once where the window cuts them: a cut end's piece moves into
// the window, the pieces under a whole one hide; the gold-pays bar shows the winner's bet level.
TEST_F(MachineReplay, RurozevuzurasTallGoldShowsOncePerReelAndItsBarTheWinnersBetLevel) {
    // One placing of the tall gold on reel 0 and what its three cells must then show. The shifts
    // are for the cells at position 0 and position 2, counted from their usual places.
    struct Case {
        const char* sentence;
        std::vector<std::size_t> at;  // the elements holding tall gold (10: position 0 of reel 0, 5: 1, 0: 2)
        std::vector<bool> seen;       // positions 0 to 2
        float lowShift, highShift;    // in symbol heights
    };
    // A single piece at an edge leaves all cells visible and moves outward by one symbol height. A
    // pair keeps the piece at the window's edge, position 0 or 2, and hides position 1. Three
    // pieces keep only the middle one.
    const Case cases[] = {
        {"at position 0 only", {10}, {true, true, true}, -1.0f, 0.0f},
        {"at positions 0 and 1", {10, 5}, {true, false, true}, 0.0f, 0.0f},
        {"at every position", {10, 5, 0}, {false, true, false}, 0.0f, 0.0f},
        {"at positions 1 and 2", {5, 0}, {true, false, true}, 0.0f, 0.0f},
        {"at position 2 only", {0}, {true, true, true}, 0.0f, 1.0f},
        {"nowhere", {}, {true, true, true}, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // The bet level is taken from the message's bet_index, so it has to be set before the
        // scene opens. The checks on the bar below expect the same 2.
        auto* scene = OpenOn(58, WithAll(15, c.at, 19), Win("1", "0"), [](ProtoMessage::BroadcastMessage& m) {
            m.bet_index = 2;
        });
        ASSERT_NE(scene, nullptr) << c.sentence;
        const ReplayPicture& picture = scene->Picture;
        const float h = picture.SymbolHeight;
        // The start of reel 0 and the symbol height are read from the picture, so the expected
        // places follow the layout in use and need no fixed numbers.
        const float base = picture.CurSlotReelPosList.at(0).y;
        for (std::int32_t p = 0; p < 3; ++p) {
            const SymbolController* cell = CellAt(picture, 0, p);
            ASSERT_NE(cell, nullptr) << c.sentence;
            EXPECT_EQ(cell->GetContainerActive(), c.seen[static_cast<std::size_t>(p)]) << c.sentence << ", position " << p;
        }
        EXPECT_FLOAT_EQ(CellAt(picture, 0, 0)->transform()->localPosition().y, base + c.lowShift * h) << c.sentence;
        // Position 2 normally stands two heights above the base. With the gold at position 2 only,
        // the shift of 1 puts it at base + 3 heights; at position 0 only, the other end stands at
        // base - 1 height.
        EXPECT_FLOAT_EQ(CellAt(picture, 0, 2)->transform()->localPosition().y, base + (2.0f + c.highShift) * h)
            << c.sentence;
        const engine::Transform* top = scene->FrameIma->transform()->Find("Frame_Top");
        ASSERT_NE(top, nullptr);
        EXPECT_FLOAT_EQ(top->localPosition().y, 40.0f);
        // The bar is looked up by the controller's own name for it, so a renamed bar is still
        // found here.
        const engine::Transform* bar = scene->FrameIma->transform()->Find(SlotMachineController_Rurozevuzura::GoldPaysName);
        ASSERT_NE(bar, nullptr) << "the bar stands under the frame";
        const auto* gold = bar->gameObject()->GetComponent<RurozevuzuraGoldPaysBar>();
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(gold->CurrentIndex, 2);
        // The bar belongs to a still picture: its guide stays closed and its tip button, where
        // there is one, cannot be pressed.
        EXPECT_FALSE(gold->IsGuideShowing());
        if (gold->TipBtn) {
            EXPECT_FALSE(gold->TipBtn->interactable);
        }
        // The images up to and including the bet level are gold and the rest normal, so at level 2
        // images 0, 1 and 2 are gold. NormalSprites is read with the same index, so it has to be
        // as long as GoldSprites.
        for (std::size_t i = 0; i < gold->LeftImgs.size() && i < gold->GoldSprites.size(); ++i) {
            const auto& wanted = i <= 2 ? gold->GoldSprites[i] : gold->NormalSprites[i];
            if (gold->LeftImgs[i]) {
                EXPECT_EQ(gold->LeftImgs[i]->sprite, wanted) << "image " << i;
            }
        }
        EXPECT_NEAR(scene->SlotMachineRect->transform()->localScale().x, 1.1f, 1e-5f);
        CloseScene(scene);
    }
}
