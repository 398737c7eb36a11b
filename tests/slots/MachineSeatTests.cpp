// A machine's seat: the player's machine takes a seat of its own when it wakes, and only it takes the player's
// events; a broadcast replay copy sits at the empty seat and takes nothing of the process (not the current machine,
// no service, no bus, no screen event) nor of the player's room; several machines live at once, each of their cells
// reading the traits and symbol counts of its own machine, and a multi-grid host's grids sit at their host's seat.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/player/SlotMachineData.h"
#include "app/services/ServiceSlot.h"
#include "slots/engine/symbols/IMachineSymbolCounts.h"
#include "tests/slots/MultiGridTestSupport.h"

namespace {

using slottest::MachineFixture;

// The text with its first `from` made `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class MachineSeatTest : public MachineFixture {
protected:
    void SetUp() override {
        MachineFixture::SetUp();
        zone = std::make_shared<ProtoMessage::JoinZoneResp>();
        zone->chips = 10000;
        ClientBase::JoinZoneResp_N = zone;
        roverad = bundle.text;
        // Another machine on the same reels: machine 12's traits (its cells cover by reel), and its wild is the
        // DoubleBar (7) where Roverad's is 9.
        other = Replaced(roverad, R"(Version="1")", R"(Version="12")");
        other = Replaced(other, R"(Id="7" Name="DoubleBar" NName="DoubleBar" Type="0")",
                         R"(Id="7" Name="DoubleBar" NName="DoubleBar" Type="1")");
        other = Replaced(other, R"(Id="9" Name="Wild" NName="Wild" Type="1")",
                         R"(Id="9" Name="Wild" NName="Wild" Type="0")");
    }

    // A controller built from `definition` in a screen of its own: the player's machine, or a replay copy seated
    // at the empty seat while its object is inactive, before the controller wakes.
    enum class Seat { Player, Copy };
    SlotMachineController* BuildAs(Seat seat, const std::string& definition) {
        bundle.text = definition;
        auto* screen = engine::GameObject::Create("Screen");
        auto* holder = engine::GameObject::Create("Machine", screen);
        auto* object = engine::GameObject::Create("Controller", holder);
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        object->SetActive(false);
        auto* built = object->AddComponent<SlotMachineController>();
        if (seat == Seat::Copy) built->SitAt(MachineSession::Empty());
        object->SetActive(true);
        Frames(8);
        return built;
    }

    static void BetAndSpin() {
        Bet();
        Dispatcher::Dispatch("Spin");
        Frames(1);
    }

    // Answers the spin with `window` (top row first, reel by reel) and steps until every machine's reels landed.
    static bool AnswerAndLand(const std::vector<SlotMachineController*>& machines,
                              const std::vector<std::int32_t>& window) {
        Frames(10);
        ClientBase::Svr_SpinEventData_N = StoredSpinReply(window);
        Dispatcher::Dispatch("Svr_SpinResult", ClientBase::Svr_SpinEventData_N);
        const auto landed = [&] {
            for (const auto* m : machines) {
                if (!m->Grid().IsReelStopEffectComplete) return false;
            }
            return true;
        };
        for (int frame = 0; frame < 45 * 20 && !landed(); ++frame) Frames(1);
        return landed();
    }

    std::shared_ptr<ProtoMessage::JoinZoneResp> zone;
    std::string roverad, other;
};

// Two 9s (Roverad's wild) and one 7 (the other machine's), no scatter.
const std::vector<std::int32_t> kWindow = {9, 1, 2, 3, 4, 5, 9, 6, 1, 2, 3, 4, 7, 5, 6};

TEST_F(MachineSeatTest, TwoMachinesLiveAtOnceEachCellReadingItsOwnMachineAndOnlyThePlayersSpins) {
    SlotMachineController* player = BuildAs(Seat::Player, roverad);
    SlotMachineController* copy = BuildAs(Seat::Copy, other);
    ASSERT_NE(player->Grid().CurSlotData, nullptr);
    ASSERT_NE(copy->Grid().CurSlotData, nullptr);
    ASSERT_NE(player->Grid().Traits(), copy->Grid().Traits()) << "machine 1's traits and machine 12's";
    EXPECT_EQ(copy->Grid().Traits()->Cover, slotdef::CoverRule::ByReel);
    EXPECT_TRUE(player->OwnsSession());
    EXPECT_FALSE(copy->OwnsSession());
    EXPECT_EQ(&copy->Session(), &MachineSession::Empty());
    EXPECT_EQ(copy->Session().Room(), nullptr) << "the player's room is not the copy's";

    BetAndSpin();
    EXPECT_TRUE(player->SpinRecord()->IsSpinning);
    EXPECT_FALSE(copy->SpinRecord()->IsSpinning);
    ASSERT_TRUE(AnswerAndLand({player}, kWindow));
    EXPECT_EQ(player->Grid().WildCount, 2);
    EXPECT_EQ(player->Session().StoredSpin(), ClientBase::Svr_SpinEventData_N) << "the reply the result handed";
    EXPECT_EQ(copy->Session().StoredSpin(), nullptr);

    for (const SlotMachineController* machine : {player, copy}) {
        int cells = 0;
        for (const auto& [reel, list] : machine->Grid().CurReelSymbolListDic) {
            for (const auto& cell : list) {
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->Traits, machine->Grid().Traits()) << "reel " << reel;
                const auto counts = cell->SymbolCounts.lock();
                ASSERT_NE(counts, nullptr) << "reel " << reel;
                EXPECT_EQ(counts->WildCount(), machine->Grid().WildCount) << "reel " << reel;
                ++cells;
            }
        }
        EXPECT_GE(cells, 5 * 3);
    }

    // Only the player's machine is the current machine and holds the counts' service.
    EXPECT_EQ(LiveMachine(), player);
    ASSERT_TRUE(ServiceSlot<IMachineSymbolCounts>::IsInstalled());
    EXPECT_EQ(ServiceSlot<IMachineSymbolCounts>::Get().WildCount(), 2);
}

TEST_F(MachineSeatTest, AReplayCopyTakesNothingOfTheProcessNorOfThePlayersRoom) {
    SlotMachineController* host = BuildAs(Seat::Player, roverad);
    ASSERT_EQ(LiveMachine(), host);
    ASSERT_TRUE(ServiceSlot<IMachineSymbolCounts>::IsInstalled());
    const IMachineSymbolCounts* installed = &ServiceSlot<IMachineSymbolCounts>::Get();

    // The player's room now has strips of its own and unfinished free spins: a live machine built now would take
    // both.
    auto strips = std::make_shared<ProtoMessage::StripInfo>();
    for (int reel = 0; reel < 5; ++reel) strips->strip.push_back("3.5.7");
    room->strip_info.push_back(strips);
    room->left_free_spin_number = 5;
    Listen({"BetConfig", "SlotMachineBuildDone", "BottomOpEnable", "BetSet", "SpinFreeStartStartTip", "SpinStart"});
    SlotMachineController* copy = BuildAs(Seat::Copy, other);
    Frames(45 * 3);

    EXPECT_EQ(LiveMachine(), host);
    EXPECT_EQ(&ServiceSlot<IMachineSymbolCounts>::Get(), installed);
    EXPECT_TRUE(events.empty()) << "first: " << (events.empty() ? "" : events.front());
    ASSERT_EQ(copy->Grid().CurReelDataCount, 5) << "built all the same";
    EXPECT_EQ(copy->Grid().CurReelSymbolDataListDic[0].size(), 30u) << "the bundle's strips";
    EXPECT_FALSE(copy->SpinRecord()->IsFreeSpin);
    const auto counts = copy->Grid().CurReelSymbolListDic[0].front()->SymbolCounts.lock();
    ASSERT_NE(counts, nullptr);
    EXPECT_NE(counts.get(), installed) << "the copy's cells read the copy";

    // The player's spin reaches the host alone, and goes on after the copy is gone.
    BetAndSpin();
    EXPECT_EQ(Count("SpinStart"), 1);
    EXPECT_TRUE(host->SpinRecord()->IsSpinning);
    EXPECT_FALSE(copy->SpinRecord()->IsSpinning);
    engine::Object::Destroy(copy->gameObject());
    Frames(1);
    EXPECT_EQ(LiveMachine(), host);
    EXPECT_EQ(&ServiceSlot<IMachineSymbolCounts>::Get(), installed);
    ASSERT_TRUE(AnswerAndLand({host}, kWindow));
    EXPECT_EQ(host->Grid().WildCount, 2);
}

}  // namespace

namespace {

// A host with four grids, a replay copy and a plain machine live at once: whichever of the two machines is the
// player's takes the player's Spin alone; the other and the copy, at the empty seat, take nothing.
TEST_F(MachineSeatTest, OnlyThePlayersSeatTakesTheSpinWithAFourGridHostACopyAndAPlainMachineLive) {
    struct Case {
        const char* sentence;
        bool hostIsPlayers;
        // What spins after the player's Spin: the host's four grids, the plain machine, the copy.
        bool gridsSpin, plainSpins;
    };
    const Case cases[] = {
        {"the host is the player's", true, true, false},
        {"the plain machine is the player's", false, false, true},
    };
    for (const auto& c : cases) {
        engine::Engine::Reset();
        SetUp();
        bundle.text = roverad;
        auto* screen = engine::GameObject::Create("Screen");
        auto* holder = engine::GameObject::Create("Machine", screen);
        auto* hostObject = engine::GameObject::Create("Host", holder);
        hostObject->SetActive(false);
        auto* host = hostObject->AddComponent<MultiGridHost>();
        if (!c.hostIsPlayers) host->SitAt(MachineSession::Empty());
        std::vector<MultiGridGrid*> grids;
        for (int i = 0; i < 4; ++i) {
            auto* gridObject = engine::GameObject::Create("Grid" + std::to_string(i), hostObject);
            engine::GameObject::Create("Reels", gridObject)->AddComponent<SlotReelsController>();
            grids.push_back(gridObject->AddComponent<MultiGridGrid>());
            host->Grids.push_back(grids.back());
        }
        host->PlayingGrids = [] { return std::vector<std::int32_t>{0, 1, 2, 3}; };
        hostObject->SetActive(true);
        Frames(8);
        SlotMachineController* plain = BuildAs(c.hostIsPlayers ? Seat::Copy : Seat::Player, roverad);
        SlotMachineController* copy = BuildAs(Seat::Copy, other);

        EXPECT_EQ(host->OwnsSession(), c.hostIsPlayers) << c.sentence;
        EXPECT_EQ(plain->OwnsSession(), !c.hostIsPlayers) << c.sentence;
        EXPECT_FALSE(copy->OwnsSession()) << c.sentence;
        // The host holds no reels of its own: its grids hold them, each a list of cells per reel.
        EXPECT_TRUE(host->Grid().CurReelSymbolListDic.empty() && host->Grid().CurReelSymbolListDic_Free.empty())
            << c.sentence;
        for (const MultiGridGrid* grid : grids) {
            EXPECT_EQ(grid->Grid().CurReelSymbolListDic.size(), 5u) << c.sentence << ", grid " << grid->GridIndex;
            EXPECT_EQ(&grid->Session(), &host->Session()) << c.sentence << ": a grid sits at its host's seat";
            ASSERT_NE(grid->Grid().CurSlotData, nullptr) << c.sentence;
        }
        EXPECT_EQ(LiveMachine(), c.hostIsPlayers ? static_cast<SlotMachineController*>(host) : plain) << c.sentence;

        Listen({"SpinStart"});
        BetAndSpin();
        Frames(5);
        EXPECT_EQ(Count("SpinStart"), 1) << c.sentence;
        EXPECT_EQ(host->SpinRecord()->IsSpinning, c.gridsSpin) << c.sentence;
        for (const MultiGridGrid* grid : grids) {
            EXPECT_EQ(grid->SpinRecord().get(), host->SpinRecord().get()) << c.sentence;
            EXPECT_EQ(grid->Grid().ReelSpeedY > 0.0f, c.gridsSpin) << c.sentence << ", grid " << grid->GridIndex;
        }
        EXPECT_EQ(plain->SpinRecord()->IsSpinning, c.plainSpins) << c.sentence;
        EXPECT_EQ(plain->Grid().ReelSpeedY > 0.0f, c.plainSpins) << c.sentence;
        EXPECT_FALSE(copy->SpinRecord()->IsSpinning) << c.sentence;
        EXPECT_EQ(copy->Grid().ReelSpeedY, 0.0f) << c.sentence;
        TearDown();
    }
}

}  // namespace

namespace {

// Each seat holds the records it was handed: two seats handed different rooms keep their own, the player's machine
// keeps the room it took its seat in until it is handed another, and the empty seat keeps none.
TEST_F(MachineSeatTest, EachSeatHoldsTheRecordsItWasHanded) {
    auto otherRoom = std::make_shared<ProtoMessage::JoinRoomResp>();
    auto otherRecord = std::make_shared<SlotMachineData>();
    MachineSession first, second;
    first.Hand({room, zone, nullptr});
    second.Hand({otherRoom, nullptr, otherRecord});
    EXPECT_EQ(first.Room(), room);
    EXPECT_EQ(first.Zone(), zone);
    EXPECT_EQ(first.Record(), nullptr);
    EXPECT_EQ(second.Room(), otherRoom);
    EXPECT_EQ(second.Zone(), nullptr);
    EXPECT_EQ(second.Record(), otherRecord);

    MachineSession::Empty().Hand({room, zone, otherRecord});
    EXPECT_EQ(MachineSession::Empty().Room(), nullptr);
    EXPECT_EQ(MachineSession::Empty().Zone(), nullptr);
    EXPECT_EQ(MachineSession::Empty().Record(), nullptr);

    // The stops are stored in the seat's record: a seat without one makes one, which becomes net's record of the
    // open machine when net has none; a seat's own record is not net's.
    ClientBase::SlotMachineData_N = nullptr;
    first.StoreLastStops(std::vector<std::int32_t>{1, 2, 3});
    ASSERT_NE(first.Record(), nullptr);
    EXPECT_EQ(first.Record()->LastResultindex, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(ClientBase::SlotMachineData_N, first.Record());
    ClientBase::SlotMachineData_N = std::make_shared<SlotMachineData>();
    second.StoreLastStops(std::nullopt);
    EXPECT_FALSE(otherRecord->LastResultindex.has_value());

    SlotMachineController* player = BuildAs(Seat::Player, roverad);
    EXPECT_EQ(player->Session().Room(), room) << "net's room when the machine took its seat";
    ClientBase::JoinRoomResp_N = otherRoom;
    EXPECT_EQ(player->Session().Room(), room) << "net's next room is not the seat's until it is handed";
    player->Session().Hand(MachineSession::Records::OfNet());
    EXPECT_EQ(player->Session().Room(), otherRoom);
}

// Every coin update a machine shows goes through its seat: made to end at the zone's balance or at a win more, and
// shown at once or kept for a later step; the empty seat shows nothing.
TEST_F(MachineSeatTest, ShowCoinsMakesTheUpdateAndShowsItAtThePlayersSeatOnly) {
    struct Case {
        const char* sentence;
        ShownCoins how;
        bool playersSeat;
        std::int64_t change, final;
        int shown;
    };
    // The update as sent: a change of 500 to a balance of 9,000; the zone holds 10,000.
    const Case cases[] = {
        {"as sent, at once", {}, true, 500, 9000, 1},
        {"at the zone's balance, at once", {.AtBalance = true}, true, 500, 10000, 1},
        {"at the zone's balance, kept", {.Now = false, .AtBalance = true}, true, 500, 10000, 0},
        {"a jackpot of 2,000 more, kept", {.Now = false, .Added = 2000}, true, 2500, 11000, 0},
        {"a jackpot of 2,000 as the change", {.Added = 2000, .Change = 2000}, true, 2000, 11000, 1},
        {"a change of 0 given", {.Change = 0}, true, 0, 9000, 1},
        {"at the empty seat, which has no zone", {.AtBalance = true}, false, 500, 9000, 0},
    };
    MachineSession players;
    players.Hand({room, zone, nullptr});
    Listen({"Svr_ChipsUpdate"});
    for (const auto& c : cases) {
        events.clear();
        payloads.clear();
        auto update = std::make_shared<Svr_ChipsUpdateEventData>();
        update->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        update->UpdateChipsResp_N->changeChips = 500;
        update->UpdateChipsResp_N->finalChips = 9000;
        (c.playersSeat ? players : MachineSession::Empty()).ShowCoins(update, c.how);
        Frames(1);
        EXPECT_EQ(update->UpdateChipsResp_N->changeChips, c.change) << c.sentence;
        EXPECT_EQ(update->UpdateChipsResp_N->finalChips, c.final) << c.sentence;
        EXPECT_EQ(Count("Svr_ChipsUpdate"), c.shown) << c.sentence;
        if (c.shown == 1) {
            EXPECT_EQ(Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate"), update) << c.sentence;
        }
    }
    // No update: nothing shown.
    events.clear();
    players.ShowCoins(nullptr);
    Frames(1);
    EXPECT_EQ(Count("Svr_ChipsUpdate"), 0);
}

}  // namespace
