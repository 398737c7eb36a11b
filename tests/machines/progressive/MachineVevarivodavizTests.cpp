// Vevarivodaviz (machine 73) at 45 frames per second on scripted replies and its shipped definition (its strips
// replaced where a test needs known windows): the random symbol's faces, the jackpot art by reel, a jackpot spin
// whose layer shows the tier and the coins 2 s after the reels stop and whose free spins wait for its close, the link
// wilds of a trigger's and a re-trigger's scatters 13 and 14, the room's link wilds laid once when resumed free
// spins start, and a kind-2 link wild doubling the multiplier a win's text shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/payloads/JackpotResultEventData.h"
#include "machines/progressive/SlotMachineController_Vevarivodaviz.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"
#include "slots/scene/tips/JackpotLayer_Get.h"
#include "tests/slots/MachineServerTestSupport.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"
#include "tools/gameserver/game/SlotsGame.h"
#include "tools/gameserver/maths/progressive/MachineRules_Vevarivodaviz.h"

namespace {

using Machine = SlotMachineController_Vevarivodaviz;
using Rules = slotdef::Rules_Vevarivodaviz;

constexpr int Reels = Rules::Reels;
constexpr int Rows = Rules::Rows;

// Per reel, the window (top row first) that stop 0 shows.
using Windows = std::vector<std::vector<std::int32_t>>;

class VevarivodavizTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        bundle.text = slottest::ShippedDefinition(73);
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            vevo = object->AddComponent<Machine>();
            machine = vevo;
            Dispatcher::Register(
                "SpinFreeAddEffect",
                Dispatcher::DispatchEventHandler(this, "bar:SpinFreeAddEffect", [](std::shared_ptr<IEventData>) {
                    Dispatcher::Dispatch("SpinFreeAddEffectEnd");
                    return nullptr;
                }));
            slottest::MachineFixture::Frames(8);
            return vevo;
        };
    }

    // Each reel's strip becomes its window followed by the plain symbols 1 to 10.
    void Strips(const Windows& windows) {
        std::string& text = bundle.text;
        std::size_t reel = 0;
        for (auto at = text.find(" Value=\""); at != std::string::npos && reel < windows.size();
             at = text.find(" Value=\"", at + 1), ++reel) {
            const auto from = at + 8;
            const auto to = text.find('"', from);
            std::string strip;
            for (const auto id : windows[reel]) strip += std::to_string(id) + ".";
            text.replace(from, to - from, strip + "1.2.3.4.5.6.7.8.9.10");
        }
    }

    // A reply landing every reel on stop 0 with these windows as its symbols.
    static void Lands(ProtoMessage::SpinResp& reply, const Windows& windows) {
        reply.element.assign(static_cast<std::size_t>(Reels * Rows), 1);
        for (int reel = 0; reel < Reels; ++reel) {
            for (int row = 0; row < Rows; ++row)
                reply.element[static_cast<std::size_t>(reel + Reels * row)] =
                    windows[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)];
        }
        reply.strip_start_indexes.assign(Reels, 0);
    }

    // The result cell of a reel's row from the bottom.
    SymbolController* Cell(int reel, int row) const {
        const auto& cells = vevo->Grid().CurReelSymbolResultListDic.at(reel);
        return row < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(row)].get() : nullptr;
    }

    std::string LinkSprite(int reel, int row) const {
        const SymbolController* link = vevo->LinkAt(reel, row);
        return link ? link->SymbolSpriteNameSet : "";
    }

    slottest::ShownLines reports;
    Machine* vevo = nullptr;
};

TEST_F(VevarivodavizTest, RandomCellsShowTheServersFaceAndTheJackpotSymbolItsReelsArt) {
    // Random symbols on reels 0 and 1; jackpot symbols on every reel.
    const Windows windows = {{16, 15, 3}, {4, 16, 15}, {15, 5, 6}, {7, 15, 8}, {9, 10, 15}};
    Strips(windows);
    room->rand_element = {7};
    BuildAndBet();
    // While the room's face is plain every random cell that scrolls in shows it.
    for (int reel = 0; reel < 2; ++reel) {
        for (const int id : ReelIds(reel)) EXPECT_NE(id, Rules::Random) << "reel " << reel;
    }
    EXPECT_EQ(vevo->GetRandId(0), 7);
    EXPECT_EQ(vevo->GetRandId(3), 3) << "a result symbol shows as it is";
    vevo->RandIds = {13};
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(Rules::IsScatter(vevo->GetRandId(0)));

    Windows landed = windows;
    landed[0][0] = 9;  // the server drew 9 for the random cells
    landed[1][1] = 9;
    script.push_back([&](ProtoMessage::SpinResp& reply) {
        Lands(reply, landed);
        reply.rand_element = {9};
    });
    Land();
    EXPECT_EQ(vevo->RandIds, std::vector<std::int32_t>{9});
    ASSERT_NE(Cell(0, 2), nullptr);
    EXPECT_EQ(Cell(0, 2)->CurSymbolData->Id, 9) << "a random cell lands on the reply's symbol";
    EXPECT_EQ(Cell(1, 1)->CurSymbolData->Id, 9);
    const std::pair<int, int> jackpots[] = {{0, 1}, {1, 0}, {2, 2}, {3, 1}, {4, 0}};
    for (const auto& [reel, row] : jackpots) {
        SymbolController* cell = Cell(reel, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->CurSymbolData->Id, Rules::Jackpot);
        EXPECT_EQ(cell->SymbolSpriteNameSet, Rules::JackpotSprite(reel)) << "reel " << reel;
        // The gift table holds the jackpot cells.
        EXPECT_EQ((*vevo->Grid().CurReelSymbolResultGiftSymbolListDic)[reel][static_cast<std::size_t>(row)].get(),
                  cell);
    }
    EXPECT_EQ(Rules::JackpotSprite(3), "15_2");
    EXPECT_FALSE(vevo->IsJackpotBreak) << "every reel showed the jackpot symbol";
    // A cell that showed the jackpot art shows plain art once it holds another symbol.
    Windows plain = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 1, 2}, {3, 4, 5}};
    script.push_back([&](ProtoMessage::SpinResp& reply) {
        Lands(reply, plain);
        reply.strip_start_indexes.assign(Reels, 3);
    });
    Land();
    for (int reel = 0; reel < Reels; ++reel) {
        for (int row = 0; row < Rows; ++row) {
            ASSERT_NE(Cell(reel, row), nullptr);
            EXPECT_NE(Cell(reel, row)->CurSymbolData->Id, Rules::Jackpot);
            EXPECT_EQ(Cell(reel, row)->SymbolSpriteNameSet, "") << reel << "/" << row;
        }
    }
    EXPECT_TRUE(vevo->IsJackpotBreak);
}

TEST_F(VevarivodavizTest, AJackpotSpinShowsItsLayerOnceTheReelsStopAndItsFreeSpinsWaitForItsClose) {
    const Windows windows = {{15, 1, 2}, {3, 15, 4}, {5, 6, 15}, {7, 8, 9}, {10, 1, 2}};
    Strips(windows);
    BuildAndBet();
    Listen({"Svr_JackpotBonusCollect", "BottomOpEnable", "TipJackpotClosed"});
    // The pools count toward a higher answer when the jackpot comes.
    const auto answer = [](std::vector<std::int64_t> values) {
        auto pools = std::make_shared<JackpotResultEventData>();
        pools->JackpotList = std::move(values);
        return pools;
    };
    Dispatcher::Dispatch("VevarivodavizGetJackPot", answer({10'000, 50'000, 200'000}));
    Step();
    Dispatcher::Dispatch("VevarivodavizGetJackPot", answer({20'000, 60'000, 210'000}));
    Step();
    ASSERT_GT(vevo->JackpotPools.Step(0), 0.0);
    script.push_back([&](ProtoMessage::SpinResp& reply) {
        Lands(reply, windows);
        auto won = std::make_shared<ProtoMessage::JackpotResult>();
        won->type = 0;
        won->value = 12345;
        won->index = -1;
        reply.jackpot_result = {won};
        reply.win_sum = 12345;
        reply.free_spin_num = 8;
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return Count("Svr_JackpotBonusCollect") == 1; }, 5.0f));
    EXPECT_TRUE(machine->SpinRecord()->IsGotJackpotResult);
    EXPECT_EQ(vevo->JackpotPools.Shown(0), 12345) << "the pool won shows what it paid";
    const JackpotLayer_Get* layer = vevo->JackpotLayer_Get_N.get();
    ASSERT_NE(layer, nullptr);
    // 2 s of real time after the reels have stopped.
    EXPECT_TRUE(StepUntil([&] { return layer->gameObject()->activeSelf(); }, 3.0f));
    EXPECT_TRUE(reports.Has(std::string(Machine::ShownJackpot) + ": MINOR jackpot pays 12,345 coins"));
    EXPECT_EQ(layer->Type, 0);
    EXPECT_EQ(layer->Value, 12345);
    EXPECT_EQ(vevo->JackpotPools.Shown(0), 12345) << "and no longer counts";
    EXPECT_TRUE(machine->SpinRecord()->IsGotJackpotResult) << "the flag holds while the layer is open";
    ASSERT_TRUE(StepUntil([&] { return Count("TipJackpotClosed") == 1; }, 20.0f));
    EXPECT_EQ(Count("SpinFreeStart"), 0) << "the free spins won with the jackpot wait for the layer";
    Step();
    EXPECT_FALSE(machine->SpinRecord()->IsGotJackpotResult);
    EXPECT_GE(Count("BottomOpEnable"), 2) << "off at the spin's end, back on at the close";
    EXPECT_TRUE(StepUntil([&] { return Count("SpinFreeStart") == 1; }, 5.0f));
}

TEST_F(VevarivodavizTest, ATriggersScatters13And14LeaveLinkWildsForTheFreeSpins) {
    // A 14 on reel 0 (top), a 13 on reel 1 (middle), a 12 on reel 2; a 13 on reel 4 is outside the counted run.
    const Windows windows = {{14, 1, 2}, {3, 13, 4}, {5, 6, 12}, {7, 8, 9}, {13, 1, 2}};
    Strips(windows);
    BuildAndBet();
    script.push_back([&](ProtoMessage::SpinResp& reply) {
        Lands(reply, windows);
        reply.free_spin_num = 8;
    });
    Land();
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 20.0f));
    EXPECT_EQ(LinkSprite(0, 2), "11_14");
    EXPECT_EQ(LinkSprite(1, 1), "11_13");
    EXPECT_EQ(LinkSprite(2, 0), "") << "a 12 leaves none";
    EXPECT_EQ(LinkSprite(4, 2), "") << "a 13 outside the counted run leaves none";
    ASSERT_NE(vevo->LinkAt(0, 2), nullptr);
    EXPECT_EQ(vevo->LinkAt(0, 2)->gameObject()->name(), "Link_Symbol_0_2");
    EXPECT_FALSE(vevo->AddWildStickySymbol(0, 2, 1)) << "a cell holds one link wild";
}

TEST_F(VevarivodavizTest, ResumedFreeSpinsLayTheRoomsLinkWildsOnce) {
    room->left_free_spin_number = 5;
    room->already_free_spin_number = 2;
    room->sticky_list.assign(static_cast<std::size_t>(Reels * Rows), 0);
    room->sticky_list[0] = 2;   // reel 0, top row
    room->sticky_list[14] = 1;  // reel 4, bottom row
    room->sticky_list[7] = 5;   // not a kind
    BuildAndBet();
    if (machine->SpinRecord()->IsSpinning && Count("SpinStart") == 0) answered = -1;
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 10.0f));
    EXPECT_EQ(LinkSprite(0, 2), "11_14");
    EXPECT_EQ(LinkSprite(4, 0), "11_13");
    EXPECT_EQ(LinkSprite(2, 1), "");
    int links = 0;
    for (int reel = 0; reel < Reels; ++reel) {
        for (int row = 0; row < Rows; ++row) links += vevo->LinkAt(reel, row) != nullptr;
    }
    EXPECT_EQ(links, 2);
    // The list is taken once per room entry: a second start of the same entry lays nothing again.
    engine::Object::Destroy(vevo->LinkAt(0, 2)->gameObject());
    (*vevo->Grid().CurReelSymbolResultStickyListDic)[0][2] = nullptr;
    machine->SpinRecord()->IsFreeSpinContinue = true;
    Dispatcher::Dispatch("SpinFreeStartEndTip", machine->SpinRecord());
    Step();
    EXPECT_EQ(vevo->LinkAt(0, 2), nullptr);
}

TEST_F(VevarivodavizTest, AKind2LinkWildOnAWinDoublesTheMultiplierItsTextShows) {
    // Resumed free spins with a kind-2 link wild on reel 1's middle row and a kind-1 one on reel 2's.
    const Windows windows = {{5, 1, 6}, {7, 3, 8}, {9, 4, 10}, {2, 3, 4}, {5, 6, 7}};
    Strips(windows);
    room->left_free_spin_number = 5;
    room->already_free_spin_number = 2;
    room->sticky_list.assign(static_cast<std::size_t>(Reels * Rows), 0);
    room->sticky_list[Reels + 1] = 2;
    room->sticky_list[Reels + 2] = 1;
    // The free spin plays both held cells as the wild: line 1 (the middle row) pays three symbols 1.
    script.push_back([&](ProtoMessage::SpinResp& reply) {
        Windows played = windows;
        played[1][1] = Rules::Wild;
        played[2][1] = Rules::Wild;
        Lands(reply, played);
        reply.line_pay = {slottest::Pay(0, 1, 80)};
    });
    BuildAndBet();
    if (machine->SpinRecord()->IsSpinning && Count("SpinStart") == 0) answered = -1;
    const auto groupTip = [&] {
        for (const auto& tip : LineTips()) {
            if (tip.rfind("line:3:", 0) == 0) return tip;
        }
        return std::string();
    };
    ASSERT_TRUE(StepUntil([&] { return !groupTip().empty(); }, 30.0f));
    EXPECT_EQ(LinkSprite(1, 1), "11_14");
    EXPECT_EQ(LinkSprite(2, 1), "11_13");
    const std::int64_t m = machine->SpinRecord()->BetMultiplier;
    EXPECT_EQ(groupTip(), "line:3:" + std::to_string(80 * m / 2) + " (x2) = " + std::to_string(80 * m) + " (line 1)");
}

TEST_F(VevarivodavizTest, TheWildsOwnWinShowsAnyWithTheWildAndBothLinkFaces) {
    const Windows windows = {{5, 11, 6}, {7, 11, 8}, {9, 11, 10}, {2, 3, 4}, {5, 6, 7}};
    Strips(windows);
    script.push_back([&](ProtoMessage::SpinResp& reply) {
        Lands(reply, windows);
        reply.line_pay = {slottest::Pay(0, Rules::Wild, 150), slottest::Pay(1, 2, 10)};
    });
    for (const char* face : {"11", "11_13", "11_14"}) sprites.Add(face);
    BuildAndBet();
    Land();
    const auto tipOf = [&](const std::string& prefix) {
        for (const auto& entry : scene.log) {
            if (entry.rfind(prefix, 0) == 0) return entry;
        }
        return std::string();
    };
    ASSERT_TRUE(StepUntil([&] { return !tipOf("line3:").empty() && !tipOf("line:").empty(); }, 30.0f));
    const std::int64_t m = machine->SpinRecord()->BetMultiplier;
    EXPECT_EQ(tipOf("line3:"), "line3:ANY 3:" + std::to_string(150 * m) + " (line 1)");
    EXPECT_EQ(scene.icons, std::make_pair(true, true)) << "the wild and both link faces";
    EXPECT_EQ(tipOf("line:").rfind("line:", 0), 0u) << "another symbol keeps the one-icon form";
    EXPECT_EQ(tipOf("line:").find("ANY"), std::string::npos);
}

TEST_F(VevarivodavizTest, ARetriggersScatters13And14JoinTheLinkWildsBeforeTheCountGoesUp) {
    const Windows windows = {{13, 1, 2}, {3, 14, 4}, {5, 6, 12}, {7, 8, 9}, {10, 1, 2}};
    Strips(windows);
    room->left_free_spin_number = 5;
    room->already_free_spin_number = 2;
    room->sticky_list.assign(static_cast<std::size_t>(Reels * Rows), 0);
    room->sticky_list[Reels * 2 + 4] = 1;  // reel 4, bottom row
    script.push_back([&](ProtoMessage::SpinResp& reply) {
        Lands(reply, windows);
        reply.free_spin_num = 8;
    });
    BuildAndBet();
    Listen({"SpinFreeAddStartTip", "SpinFreeAddEndTip"});
    if (machine->SpinRecord()->IsSpinning && Count("SpinStart") == 0) answered = -1;
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddStartTip") == 1; }, 30.0f));
    EXPECT_EQ(Count("SpinFreeAddEffect"), 0) << "the bar counts only once the added pop-up has gone";
    EXPECT_EQ(machine->SpinRecord()->FreeSpinCount, 4 + 8) << "one of the five played, eight added";
    const long long at = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return vevo->FreeSpinLayer_Add_N->gameObject()->activeSelf(); }, 1.0f));
    EXPECT_LE(engine::Time::frameCount() - at, 2) << "the added pop-up shows at once";
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddEndTip") == 1; }, 5.0f));
    // Shown 2 s, hidden 0.4 s later.
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - at), 2.4 * 45.0, 3.0);
    EXPECT_FALSE(vevo->FreeSpinLayer_Add_N->gameObject()->activeSelf());
    const long long ended = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddEffect") == 1; }, 1.0f));
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - ended), 2.0, 1.0) << "two frames later";
    EXPECT_EQ(LinkSprite(0, 2), "11_13");
    EXPECT_EQ(LinkSprite(1, 1), "11_14");
    EXPECT_EQ(LinkSprite(2, 0), "");
    EXPECT_EQ(LinkSprite(4, 0), "11_13") << "the room's link wild stays";
}

// Against the local game server: the link wilds the client lays are the cells the server holds, through the
// series, after leaving it half-way and coming back (laid once, when the start pop-up closes), and none after it.
class VevarivodavizAgainstServerTest : public slottest::MachineServerTest {
protected:
    void SetUp() override {
        MachineServerTest::SetUp();
        slots = std::make_shared<gameserver::SlotsGame>();
        slots->MachineSide().Seed(73);
        RestartServer(slots);
    }

    // Enters machine 73 on a machine object with a sticky layer, betting 100 on 25 lines.
    void EnterMachine() {
        ClientBase::JoinRoomResp_N = nullptr;
        client->RoomEnter_SlotId(73);
        ASSERT_TRUE(StepUntil([] { return ClientBase::JoinRoomResp_N != nullptr; }));
        auto* object = slottest::StickyMachineObject();
        screen = object->transform()->parent()->parent()->gameObject();
        vevo = object->AddComponent<Machine>();
        machine = vevo;
        Frames(8);
        bet = std::make_shared<BetEventData>();
        bet->Bet = 100;
        bet->Line = 25;
        Dispatcher::Dispatch("Bet", bet);
        Frames(1);
    }

    // The link kind per cell the client shows (row by row from the top) and the server holds.
    std::vector<std::int32_t> ClientLinks() const {
        std::vector<std::int32_t> kinds(static_cast<std::size_t>(Reels * Rows), 0);
        for (int cell = 0; cell < Reels * Rows; ++cell) {
            int reel = 0, row = 0;
            Rules::CellOf(cell, Reels, Rows, reel, row);
            const SymbolController* link = vevo->LinkAt(reel, row);
            if (link != nullptr) kinds[static_cast<std::size_t>(cell)] = link->SymbolSpriteNameSet == "11_14" ? 2 : 1;
        }
        return kinds;
    }
    std::vector<std::int32_t> ServerLinks() const {
        const auto series = server->Players().FindSeries(PlayerId(), 73);
        auto kinds =
            slotmaths::MachineRules_Vevarivodaviz::LinkCells(series.value_or(slotmaths::SeriesState{}), Reels * Rows);
        kinds.resize(static_cast<std::size_t>(Reels * Rows), 0);
        return kinds;
    }

    std::shared_ptr<gameserver::SlotsGame> slots;
    Machine* vevo = nullptr;
};

TEST_F(VevarivodavizAgainstServerTest, TheLinkWildsAreTheServersThroughASeriesAndAfterComingBack) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(73));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    Listen({"Svr_ChipsUpdate"});
    const std::vector<std::int32_t> none(static_cast<std::size_t>(Reels * Rows), 0);
    // Base spins until a series whose trigger left link wilds has played a free spin.
    int round = 0;
    for (; round < 3000; ++round) {
        const auto played = NextSpin();
        ASSERT_TRUE(played && played->Spin) << "round " << round;
        if (machine->SpinRecord()->IsFreeSpinning && ServerLinks() != none &&
            machine->SpinRecord()->FreeSpinCount > 1)
            break;
    }
    ASSERT_LT(round, 3000) << "no series with link wilds";
    EXPECT_EQ(ClientLinks(), ServerLinks()) << "during the series";

    stage.holdFreeSpinStart = true;
    Leave();
    ASSERT_NO_FATAL_FAILURE(EnterMachine());
    EXPECT_EQ(ClientLinks(), none) << "laid only when the start pop-up closes";
    Dispatcher::Dispatch("SpinFreeStartEndTip", machine->SpinRecord());
    Frames(1);
    EXPECT_EQ(ClientLinks(), ServerLinks()) << "after coming back";
    stage.holdFreeSpinStart = false;
    while (InSeries()) {
        const auto played = NextSpin();
        ASSERT_TRUE(played && played->Spin);
        // The series' last spin ends it on the server before the client has shown its end.
        const auto series = server->Players().FindSeries(PlayerId(), 73);
        if (series && series->FreeLeft > 0) {
            EXPECT_EQ(ClientLinks(), ServerLinks()) << "a free spin after coming back";
        }
    }
    const auto next = NextSpin();
    ASSERT_TRUE(next && next->Spin);
    EXPECT_EQ(ClientLinks(), none) << "the first spin after the series clears them";
}

}  // namespace
