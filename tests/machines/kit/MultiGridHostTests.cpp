// A multi-grid host with its grids on one definition: the grids that play take their shares of one reply and
// stop one after another, a parked grid keeps its window, the host ends the spin once, and a grid without a share
// stops on the window it showed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/player/SlotMachineData.h"
#include "machines/kit/grid/MultiGridAhead.h"
#include "tests/slots/MultiGridTestSupport.h"

namespace {

using MultiGridHostTest = slottest::MultiGridFixture;
using slottest::kGridA;
using slottest::kGridB;
using slottest::kPlain;

TEST_F(MultiGridHostTest, GridsThatPlayTakeTheirSharesAndStopInOrderWhileAParkedGridKeepsItsWindow) {
    BuildHost(3);
    ASSERT_EQ(LiveMachine(), host) << "the host is the live machine, its grids are not";
    for (const MultiGridGrid* grid : grids) {
        ASSERT_EQ(grid->Grid().CurReelDataCount, 5);
        EXPECT_EQ(grid->SpinRecord(), host->SpinRecord()) << "one spin record";
        EXPECT_EQ(grid->Grid().Traits(), host->Grid().Traits());
    }
    const auto parked = Shown(*grids[2]);
    host->PlayingGrids = [] { return std::vector<std::int32_t>{0, 1}; };
    Listen({"SpinStart", "SpinStopEnable", "SpinEnd"});
    Bet();
    Dispatcher::Dispatch("Spin");
    Frames(1);
    ASSERT_TRUE(host->SpinRecord()->IsSpinning);
    // A second request while the spin runs changes nothing.
    host->PlayingGrids = [] { return std::vector<std::int32_t>{2}; };
    Dispatcher::Dispatch("Spin");
    Frames(1);
    EXPECT_EQ(host->Round->Playing, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(Count("SpinStart"), 1);

    Frames(10);
    auto stored = StoredSpinReply(kPlain);
    stored->SpinResp_N->pepper_results = {Share(kGridA), Share(kGridB)};
    ClientBase::Svr_SpinEventData_N = stored;
    Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
    Land();
    EXPECT_EQ(Count("SpinStopEnable"), 1);

    EXPECT_EQ(Count("SpinEnd"), 1);
    EXPECT_EQ(Shown(*grids[0]), AsShown(kGridA));
    EXPECT_EQ(Shown(*grids[1]), AsShown(kGridB));
    EXPECT_EQ(Shown(*grids[2]), parked);
    EXPECT_EQ(starts[2], -1) << "a parked grid takes no part in the stop";
    ASSERT_GE(stops[0], 0);
    EXPECT_GE(starts[1], stops[0]) << "grid 1 stops once grid 0 has stopped";
    EXPECT_GT(stops[0], starts[0]);
    EXPECT_FALSE(host->SpinRecord()->IsSpinning);
    EXPECT_TRUE(errors.empty()) << errors.front();

    // The next spin plays grid 2 alone, on the reply's own window.
    Dispatcher::Dispatch("Spin");
    Frames(10);
    ClientBase::Svr_SpinEventData_N = StoredSpinReply(kPlain);
    Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
    Land();
    EXPECT_EQ(Count("SpinEnd"), 2);
    EXPECT_EQ(Shown(*grids[2]), AsShown(kPlain));
    EXPECT_EQ(Shown(*grids[1]), AsShown(kGridB)) << "now parked, it keeps the last spin's window";
}

TEST_F(MultiGridHostTest, AGridWithoutItsShareStopsOnTheWindowItShowedAndTheFaultIsLogged) {
    struct Case {
        const char* sentence;
        bool answered;  // a reply with grid 0's share alone, else no answer at all (the connection is lost)
    };
    for (const Case& c : {Case{"a reply without grid 1's share", true}, Case{"no answer", false}}) {
        engine::Engine::Reset();
        SetUp();
        grids.clear();
        BuildHost(2);
        host->PlayingGrids = [] { return std::vector<std::int32_t>{0, 1}; };
        const auto before0 = Shown(*grids[0]);
        const auto before1 = Shown(*grids[1]);
        Listen({"SpinEnd"});
        Bet();
        Dispatcher::Dispatch("Spin");
        Frames(10);
        if (c.answered) {
            auto stored = StoredSpinReply(kPlain);
            stored->SpinResp_N->pepper_results = {Share(kGridA)};
            ClientBase::Svr_SpinEventData_N = stored;
            Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
        } else {
            Dispatcher::Dispatch("LoadingLoginLost");
        }
        Land();

        EXPECT_EQ(Count("SpinEnd"), 1) << c.sentence;
        EXPECT_EQ(Shown(*grids[0]), c.answered ? AsShown(kGridA) : before0) << c.sentence;
        EXPECT_EQ(Shown(*grids[1]), before1) << c.sentence;
        EXPECT_FALSE(host->SpinRecord()->IsSpinning) << c.sentence;
        if (c.answered) {
            ASSERT_EQ(errors.size(), 1u) << c.sentence;
            EXPECT_NE(errors.front().find("Grid 1"), std::string::npos) << errors.front();
        }
        TearDown();
    }
}

TEST_F(MultiGridHostTest, OneGridAtATimeTheCurrentGridPlaysInViewWhileTheOtherWaitsParkedWithItsLastSpin) {
    BuildHost(2);
    Listen({"SpinEnd"});
    Bet();
    const auto spinOn = [&](const std::vector<std::int32_t>& window) {
        Dispatcher::Dispatch("Spin");
        Frames(10);
        ClientBase::Svr_SpinEventData_N = StoredSpinReply(window);
        Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
        Land();
    };
    spinOn(kGridA);
    EXPECT_EQ(Shown(*grids[0]), AsShown(kGridA)) << "grid 0 is current from the build";

    ASSERT_TRUE(host->SwapToGrid(1));
    EXPECT_EQ(grids[1]->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(grids[0]->transform()->localPosition().x, 1280.0f);
    spinOn(kGridB);
    EXPECT_EQ(Count("SpinEnd"), 2);
    EXPECT_EQ(Shown(*grids[1]), AsShown(kGridB)) << "the current grid reads the reply's own window";
    EXPECT_EQ(Shown(*grids[0]), AsShown(kGridA)) << "the waiting grid shows its last spin";

    // No swap while a spin runs, nor to a grid the host does not have.
    Dispatcher::Dispatch("Spin");
    Frames(1);
    EXPECT_FALSE(host->SwapToGrid(0));
    EXPECT_FALSE(host->SwapToGrid(2));
    EXPECT_EQ(host->CurrentGrid(), 1);
    EXPECT_EQ(grids[1]->transform()->localPosition().x, 0.0f);
}

TEST_F(MultiGridHostTest, ABigLineOnOneGridIsTheMachinesAndItsStepCompletes) {
    BuildHost(2);
    host->PlayingGrids = [] { return std::vector<std::int32_t>{0, 1}; };
    Listen({"SpinEnd", "LineEffectSymbolBig"});
    Bet();
    Dispatcher::Dispatch("Spin");
    Frames(10);
    // Grid 0's top row is five crowns, the definition's big-effect symbol; grid 1, decoded after it, has no win.
    auto crowns = Share({8, 8, 8, 8, 8, 1, 1, 1, 4, 5, 6, 7, 2, 3, 4});
    auto pay = std::make_shared<ProtoMessage::LinePay>();
    pay->index = 1;
    pay->type = 8;
    pay->value = 40;
    crowns->line_pay = {pay};
    auto stored = StoredSpinReply(kPlain);
    stored->SpinResp_N->pepper_results = {crowns, Share(kGridB)};
    stored->SpinResp_N->win_sum = 200;
    ClientBase::Svr_SpinEventData_N = stored;
    Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
    Land();
    Frames(45 * 5);

    const SpinEventData& spin = *host->SpinRecord();
    EXPECT_TRUE(spin.IsLineBigData);
    EXPECT_EQ(Count("LineEffectSymbolBig"), 1);
    EXPECT_TRUE(spin.IsLineBigEffectComplete) << "nothing waits on a big-line step that no one completes";
}

TEST_F(MultiGridHostTest,
       FreeSpinsWonStartOnceByTheGridThatPlaysAloneOrByTheHostAfterEveryGridHasLandedAndNoSpinStartsBeforeThem) {
    struct Case {
        const char* sentence;
        std::vector<std::int32_t> playing;
    };
    const Case cases[] = {
        {"one grid shows the trigger", {0}},
        {"the host starts them for two grids", {0, 1}},
    };
    for (const Case& c : cases) {
        engine::Engine::Reset();
        SetUp();
        grids.clear();
        BuildHost(2);
        host->PlayingGrids = [&c] { return c.playing; };
        Listen({"SpinEnd", "SpinFreeStart"});
        Bet();
        Dispatcher::Dispatch("Spin");
        Frames(10);
        auto stored = StoredSpinReply(kGridA);
        stored->SpinResp_N->pepper_results = {Share(kGridA), Share(kGridB)};
        stored->SpinResp_N->free_spin_num = 8;
        ClientBase::Svr_SpinEventData_N = stored;
        Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
        Land();
        // From the trigger's presentation to the free spins' start a "Spin" of the player's is held.
        bool triggerShown = false, heldUntilStart = true;
        for (int frame = 0; frame < 45 * 6; ++frame) {
            Frames(1);
            if (!host->SpinRecord()->IsFreeSpinEffect || Count("SpinFreeStart") > 0) continue;
            triggerShown = true;
            heldUntilStart = heldUntilStart && host->SpinHolds.Holds();
        }
        EXPECT_TRUE(triggerShown) << c.sentence;

        EXPECT_EQ(Count("SpinEnd"), 1) << c.sentence;
        EXPECT_EQ(Count("SpinFreeStart"), 1) << c.sentence;
        EXPECT_TRUE(heldUntilStart) << c.sentence << ": no spin of the player's starts before the free spins";
        ASSERT_EQ(events.front(), "SpinEnd") << c.sentence << ": the free spins start after the spin has ended";
        EXPECT_TRUE(host->SpinRecord()->IsFreeSpin) << c.sentence;
        TearDown();
    }
}

// `count` intrusion records.
std::vector<MultiGridAhead::Record> Records(std::size_t count) {
    std::vector<MultiGridAhead::Record> records;
    for (std::size_t i = 0; i < count; ++i) records.push_back(std::make_shared<ProtoMessage::RudevIntusionResultResp>());
    return records;
}

TEST(MultiGridAheadTest, TheRecordsOfOneReplyNameTheGridsOfTheSpinAfterIt) {
    struct Case {
        std::size_t records;
        std::vector<std::int32_t> playing;  // of four grids
    };
    const Case cases[] = {
        {0, {0}}, {1, {0}}, {3, {0, 1, 2}}, {4, {0, 1, 2, 3}}, {6, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        ProtoMessage::SpinResp reply;
        reply.rudev_intrusion_result_list = Records(c.records);
        MultiGridAhead ahead;
        ahead.TakeReply(reply);
        EXPECT_EQ(ahead.SpinStarts(4), c.playing) << c.records << " records";
        for (std::int32_t grid = 0; grid < 4; ++grid)
            EXPECT_EQ(ahead.CurrentOf(grid) != nullptr, static_cast<std::size_t>(grid) < c.records) << grid;
    }

    // The room names the first spin; a reply that comes during a spin names the next one, not its own.
    ProtoMessage::JoinRoomResp room;
    room.rudev_intrusion_result_list = Records(2);
    MultiGridAhead ahead;
    ahead.TakeRoom(room);
    EXPECT_EQ(ahead.SpinStarts(4), (std::vector<std::int32_t>{0, 1}));
    const auto first = ahead.CurrentOf(1);
    ProtoMessage::SpinResp reply;
    reply.rudev_intrusion_result_list = Records(3);
    ahead.TakeReply(reply);
    EXPECT_EQ(ahead.CurrentOf(1), first);
    EXPECT_EQ(ahead.CurrentOf(2), nullptr);
    EXPECT_EQ(ahead.SpinStarts(4), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(ahead.CurrentOf(2), reply.rudev_intrusion_result_list[2]);
}

// A grid that notes the last stops the player record held while it was built.
class ReopeningGrid : public MultiGridGrid {
public:
    void Build() override {
        // The stops its build reads: its own, handed by the host (the player's record stays as it is).
        seen = Grid().ReopenStops.value_or(std::vector<std::int32_t>{});
        MultiGridGrid::Build();
    }
    std::vector<std::int32_t> seen;
};

TEST_F(MultiGridHostTest, TheRecordKeepsEveryGridsLastStopsOnceAndEachGridReopensOnItsOwn) {
    // The player's record of the machine, which each host is handed when it takes its seat.
    ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
    BuildHost<ReopeningGrid>(2);
    host->PlayingGrids = [] { return std::vector<std::int32_t>{0, 1}; };
    Listen({"SpinEnd"});
    auto second = Share(kGridB);
    second->strip_start_indexes = {5, 6, 7, 8, 9};
    for (int spin = 0; spin < 2; ++spin) {
        Bet();
        Dispatcher::Dispatch("Spin");
        Frames(10);
        auto stored = StoredSpinReply(kPlain);
        stored->SpinResp_N->pepper_results = {Share(kGridA), second};
        ClientBase::Svr_SpinEventData_N = stored;
        Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
        Land();
        ASSERT_TRUE(ClientBase::SlotMachineData_N && ClientBase::SlotMachineData_N->LastResultindex);
        EXPECT_EQ(ClientBase::SlotMachineData_N->LastResultindex->size(), 10u) << "spin " << spin << ": no growth";
    }
    const auto first = host->LastStopsOf(0), other = host->LastStopsOf(1);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_NE(first, other);
    std::vector<std::int32_t> both = first;
    both.insert(both.end(), other.begin(), other.end());
    EXPECT_EQ(*ClientBase::SlotMachineData_N->LastResultindex, both) << "grid 0's reels first";

    // Coming back: each grid is built on its own stops, and the record keeps them all.
    grids.clear();
    BuildHost<ReopeningGrid>(2);
    EXPECT_EQ(static_cast<ReopeningGrid*>(grids[0])->seen, first);
    EXPECT_EQ(static_cast<ReopeningGrid*>(grids[1])->seen, other);
    EXPECT_EQ(*ClientBase::SlotMachineData_N->LastResultindex, both);
    EXPECT_EQ(host->LastStopsOf(1), other);

    // A list of one grid's stops reopens grid 0 alone.
    ClientBase::SlotMachineData_N->LastResultindex = first;
    grids.clear();
    BuildHost<ReopeningGrid>(2);
    EXPECT_EQ(static_cast<ReopeningGrid*>(grids[0])->seen, first);
    EXPECT_TRUE(static_cast<ReopeningGrid*>(grids[1])->seen.empty());
}

}  // namespace
