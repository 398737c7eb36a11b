// Machine 78, DareVazezOvu, as the server plays it from its shipped definition: the generic chips of the window
// show chips of its table; from three chips on every chip rises and pays in the spin's win (a value chip its
// multiplier times the bet, a jackpot chip its pool, a wheel chip the segment the server drew: coins, free spins
// or a pool, twice on wheel 2); the reply lists the rising chips and the jackpots; each bet type turns its own
// strips, which the room reply lists type by type; the random symbol pays as the face the reply before named; in
// free spins the columns with one or two chips slide along their strips and the chips rise from the slid window.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "slotdef/wheel/Rules_DareVazezOvu.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/maths/engine/ChipJackpots.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/wheel/MachineRules_DareVazezOvu.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace {

using Shared = slotdef::Rules_DareVazezOvu;
using Zone = gameservertest::RecordingZone;
using slotmaths::ChipJackpots;

constexpr int MachineId = 78;
constexpr std::int64_t Bet = 1000;

struct Fixture {
    std::shared_ptr<const slotmaths::SlotMachine> machine = gameservertest::ShippedMachine(MachineId);
    const slotmaths::MachineRules_DareVazezOvu* rules =
        dynamic_cast<const slotmaths::MachineRules_DareVazezOvu*>(machine->Rules());
    slotmaths::BasePools pools{Shared::Tiers};
    slotmaths::SeriesState state;

    slotmaths::SpinOutcome After(std::vector<std::int32_t> cells, std::uint64_t seed = 1, bool free = false,
                                 std::vector<std::int32_t> stops = {}) {
        slotmaths::SpinOutcome out;
        if (free) {
            out.Played = slotmaths::SpinOutcome::Kind::Free;
            out.SpinStrips = rules->BetStrips(state.BetIndex, true);
        }
        out.Bet = Bet;
        out.Window.Resize(Shared::Reels, Shared::Rows);
        out.Window.Cells = std::move(cells);
        if (!stops.empty()) out.Window.Stops = std::move(stops);
        out.Win = 40;
        slotmaths::SpinRandom random(seed);
        rules->AfterSpin(machine->Definition(), state, random, pools, out);
        return out;
    }
};

TEST(DareVazezOvuServerTest, ThreeChipsRiseAndPayTheirValuesAndPools) {
    Fixture f;
    ASSERT_NE(f.rules, nullptr);
    const auto multiplier = [&](std::int32_t id) { return f.rules->Chips().Of(id)->Multiplier; };

    // Two chips pay nothing and list nothing.
    auto two = f.After({16, 17, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2});
    EXPECT_TRUE(two.RisingChips.empty());
    EXPECT_EQ(two.Win, 40);

    // Three: two value chips and the minor's jackpot chip, each with its cell.
    auto three = f.After({16, 1, 2, 3, 4, 5, 6, 25, 7, 8, 9, 10, 11, 1, 18});
    ASSERT_EQ(three.RisingChips.size(), 3u);
    EXPECT_EQ(three.RisingChips[0].index, 0);
    EXPECT_EQ(three.RisingChips[0].type, Shared::ValueType);
    EXPECT_EQ(three.RisingChips[0].winSum, multiplier(16) * Bet);
    EXPECT_EQ(three.RisingChips[1].index, 7);
    EXPECT_EQ(three.RisingChips[1].type, 2) << "the minor's chip";
    const std::int64_t minor = ChipJackpots::AtBet(ChipJackpots::PoolBases[2], Bet);
    EXPECT_EQ(three.RisingChips[1].winSum, minor);
    EXPECT_EQ(three.RisingChips[2].index, 14);
    ASSERT_EQ(three.Jackpots.size(), 1u);
    EXPECT_EQ(three.Jackpots[0].type, 1) << "the reply names the pool paid, the minor";
    EXPECT_EQ(three.Jackpots[0].value, minor);
    EXPECT_EQ(three.Win, 40 + multiplier(16) * Bet + minor + multiplier(18) * Bet);
}

TEST(DareVazezOvuServerTest, AWheelChipPaysTheSegmentTheServerDrew) {
    Fixture f;
    // Every seed's draw is one of the wheel's segments, paid as it says; over seeds every kind comes up.
    bool coins = false, spins = false, pool = false;
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
        const bool second = seed % 2 == 0;
        const std::int32_t chip = second ? Shared::Wheel2Chip : Shared::Wheel1Chip;
        auto out = f.After({chip, 16, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1}, seed);
        ASSERT_EQ(out.RisingChips.size(), 3u);
        const auto& risen = out.RisingChips[0];
        const auto* segment = Shared::SegmentOf(risen.type);
        ASSERT_NE(segment, nullptr) << risen.type;
        ASSERT_EQ(Shared::WheelOfType(risen.type), second ? 2 : 1);
        if (segment->Pool >= 0) {
            pool = true;
            ASSERT_EQ(out.Jackpots.size(), 1u);
            EXPECT_EQ(out.Jackpots[0].type, segment->Pool);
            EXPECT_EQ(out.Jackpots[0].value,
                      ChipJackpots::AtBet(ChipJackpots::PoolBases[static_cast<std::size_t>(segment->Pool + 1)], Bet));
            EXPECT_EQ(risen.winSum, out.Jackpots[0].value * (second ? 2 : 1)) << "wheel 2 pays its pool twice";
        } else if (segment->FreeSpins > 0) {
            spins = true;
            EXPECT_EQ(risen.winSum, 0);
            EXPECT_EQ(out.Pays.FreeSpins, segment->FreeSpins);
        } else {
            coins = true;
            EXPECT_EQ(risen.winSum, segment->Coins * (Bet / f.machine->Definition().BaseBet));
        }
    }
    EXPECT_TRUE(coins && spins && pool);
}

TEST(DareVazezOvuServerTest, SpinsShowDrawnChipsListTheRisingOnesAndPayThemWithTheSpin) {
    gameserver::SlotsGameMachines machines;
    machines.Seed(78);
    machines.LoadDefinitions(gameservertest::Definitions());
    Zone zone;
    ProtoMessage::JoinRoomResp room;
    machines.EnterRoom(zone, MachineId, room);
    EXPECT_EQ(room.strip_info.size(), 10u) << "a normal and a free-spin set for each of five bet types";

    int risen = 0;
    for (int spin = 0; spin < 2'000 && risen < 5; ++spin) {
        const std::int64_t before = zone.Player().Chips;
        zone.sent.clear();
        ProtoMessage::SpinReq request;
        request.bet = Bet;
        machines.OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        const auto reply = zone.Last<ProtoMessage::SpinResp>("spin");
        ASSERT_TRUE(reply) << "spin " << spin;
        ASSERT_EQ(std::count(reply->element.begin(), reply->element.end(), Shared::ChipId), 0)
            << "the window shows drawn chips only";
        // A free spin's chips rise from its slid window.
        const auto& shown = reply->sticky_list.empty() ? reply->element : reply->sticky_list;
        const auto chips = std::count_if(shown.begin(), shown.end(), [](std::int32_t id) {
            return id >= Shared::FirstChip && id <= Shared::LastChip;
        });
        EXPECT_EQ(reply->rising_chips.empty(), chips < Shared::MinChips);
        if (reply->rising_chips.empty()) continue;
        ++risen;
        std::int64_t paid = 0;
        for (const auto& chip : reply->rising_chips) {
            ASSERT_TRUE(Shared::CellOf(chip->index));
            EXPECT_TRUE(Shared::IsChip(shown[static_cast<std::size_t>(chip->index)]));
            paid += chip->winSum;
        }
        EXPECT_GE(reply->win_sum, paid);
        // One coin update, the spin's, carrying the whole win.
        std::vector<std::shared_ptr<ProtoMessage::UpdateChipsResp>> updates;
        for (const auto& [command, params] : zone.sent) {
            if (command == "updatechips")
                updates.push_back(
                    ProtoLoader::DeserializeObject<ProtoMessage::UpdateChipsResp>(*params->GetByteArray("b")));
        }
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0]->command, "spin");
        EXPECT_EQ(updates[0]->changeChips, zone.Player().Chips - before);
        EXPECT_GE(updates[0]->changeChips, paid - Bet);
    }
    EXPECT_EQ(risen, 5) << "the seed shows chips rising";
}

TEST(DareVazezOvuServerTest, AFreeSpinColumnSlidesItsChipsToItsEdge) {
    // Bottom row first; a chip is a drawn chip (16 to 29), the generic 14 is not.
    struct Case {
        std::array<std::int32_t, Shared::Rows> column;
        int rows;
    };
    const Case cases[] = {
        {{16, 1, 2}, 2},   {{16, 17, 2}, 1}, {{1, 16, 2}, -1}, {{1, 2, 16}, -2},  {{1, 16, 17}, -1},
        {{16, 17, 18}, 0}, {{1, 2, 3}, 0},   {{14, 1, 2}, 0},  {{16, 1, 17}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shared::SlideRows(c.column), c.rows) << c.column[0] << "." << c.column[1] << "." << c.column[2];
    }

    // On the server: reel 0 holds a chip at the bottom and slides up two rows, its chip on top and the strip's
    // next two symbols below it; reel 1's two chips at the bottom slide up one row to the top; the others stay.
    Fixture f;
    const auto& strip0 = f.rules->BetStrips(0, true)[0];
    const auto& strip1 = f.rules->BetStrips(0, true)[1];
    const std::int32_t stop0 = 5, stop1 = 9;
    auto out = f.After({1, 2, 3, 4, 5,   //
                        2, 17, 4, 5, 6,  //
                        16, 18, 5, 6, 7},
                       1, true, {stop0, stop1, 0, 0, 0});
    ASSERT_EQ(out.StickyListed.size(), static_cast<std::size_t>(Shared::Cells));
    const auto at = [&](int reel, int row) {
        return out.StickyListed[static_cast<std::size_t>(reel + Shared::Reels * row)];
    };
    const auto shown = [&](const std::vector<std::int32_t>& strip, std::int64_t position) {
        const std::int32_t id = strip[static_cast<std::size_t>(position % static_cast<std::int64_t>(strip.size()))];
        return id == Shared::ChipId ? -1 : id;
    };
    EXPECT_EQ(at(0, 0), 16);
    for (int row = 1; row < Shared::Rows; ++row) {
        const std::int32_t expected = shown(strip0, stop0 + Shared::Rows + row - 1);
        if (expected >= 0) {
            EXPECT_EQ(at(0, row), expected) << "row " << row;
        } else {
            EXPECT_TRUE(Shared::IsDrawnChip(at(0, row))) << "a chip from the strip is drawn";
        }
    }
    EXPECT_EQ(at(1, 0), 17);
    EXPECT_EQ(at(1, 1), 18);
    const std::int32_t entering = shown(strip1, stop1 + Shared::Rows);
    if (entering >= 0) {
        EXPECT_EQ(at(1, 2), entering);
    }
    for (int reel = 2; reel < Shared::Reels; ++reel) {
        for (int row = 0; row < Shared::Rows; ++row) EXPECT_EQ(at(reel, row), out.Window.At(reel, row));
    }
    // The chips rise from their cells after the slide.
    ASSERT_GE(out.RisingChips.size(), 3u);
    EXPECT_EQ(out.RisingChips[0].index, 0);

    // Outside free spins nothing slides and nothing is listed.
    EXPECT_TRUE(f.After({1, 2, 3, 4, 5, 2, 17, 4, 5, 6, 16, 18, 5, 6, 7}).StickyListed.empty());
}

TEST(DareVazezOvuServerTest, EachBetTypeTurnsItsOwnStripsAndTheRoomListsThemTypeByType) {
    Fixture f;
    for (int type = 1; type < Shared::BetTypes; ++type) {
        EXPECT_NE(f.rules->BetStrips(type, false), f.rules->BetStrips(0, false)) << type;
        EXPECT_NE(f.rules->BetStrips(type, true), f.rules->BetStrips(type, false)) << type;
    }
    EXPECT_EQ(f.rules->BetStrips(7, false), f.rules->BetStrips(4, false)) << "steps from 4 up play type 4";
    EXPECT_EQ(f.rules->BetStrips(-1, false), f.rules->BetStrips(0, false));

    slotmaths::SeriesState state;
    state.BetIndex = 2;
    slotmaths::MachineRules::Strips strips;
    ASSERT_TRUE(f.rules->SpinStrips(f.machine->Definition(), state, true, true, strips));
    EXPECT_EQ(strips, f.rules->BetStrips(2, true));

    ProtoMessage::JoinRoomResp room;
    f.rules->WriteRoom(state, room);
    ASSERT_EQ(room.strip_info.size(), static_cast<std::size_t>(2 * Shared::BetTypes));
    for (int type = 0; type < Shared::BetTypes; ++type) {
        for (int free = 0; free < 2; ++free) {
            const auto& listed = room.strip_info[static_cast<std::size_t>(2 * type + free)]->strip;
            const auto& strips2 = f.rules->BetStrips(type, free == 1);
            ASSERT_EQ(listed.size(), strips2.size());
            for (std::size_t reel = 0; reel < listed.size(); ++reel)
                EXPECT_EQ(listed[reel], slotmaths::IdText::Join(strips2[reel])) << type << " " << free << " " << reel;
        }
    }
}

TEST(DareVazezOvuServerTest, TheRandomSymbolPaysAsTheFaceTheReplyBeforeNamed) {
    Fixture f;
    // Before any spin the room names the first face.
    ProtoMessage::JoinRoomResp room;
    f.rules->WriteRoom(f.state, room);
    ASSERT_EQ(room.rand_element, std::vector<std::int32_t>{Shared::FirstRandomFace});
    std::vector<std::int32_t> faces;
    for (std::uint64_t seed = 1; seed < 60; ++seed) {
        slotmaths::Grid window;
        window.Resize(Shared::Reels, Shared::Rows);
        window.Cells = {15, 1, 15, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 1};
        ProtoMessage::SpinResp before;
        f.rules->WriteSpinState(f.state, before);
        ASSERT_EQ(before.rand_element.size(), 1u);
        f.rules->ShapeWindow(f.machine->Definition(), window, f.state, false);
        for (const int cell : {0, 2, 13})
            EXPECT_EQ(window.Cells[static_cast<std::size_t>(cell)], before.rand_element[0]);
        f.After(window.Cells, seed);
        ProtoMessage::SpinResp after;
        f.rules->WriteSpinState(f.state, after);
        ASSERT_EQ(after.rand_element.size(), 1u);
        EXPECT_GE(after.rand_element[0], 1);
        EXPECT_LE(after.rand_element[0], Shared::LastRandomFace);
        faces.push_back(after.rand_element[0]);
    }
    std::sort(faces.begin(), faces.end());
    EXPECT_GT(std::unique(faces.begin(), faces.end()) - faces.begin(), 5) << "the server draws the faces";
}

}  // namespace
