// A controller's role: two machines side by side (a host and a grid, or two grids, as a multi-grid host holds them)
// spin on the one bus, each of their cells reading the traits and symbol counts of its own machine; a replay copy
// takes nothing of the process (not the current machine, no service, no bus, no screen event) nor of the player's
// room.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/ServiceSlot.h"
#include "slots/engine/IMachineSymbolCounts.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using slottest::MachineFixture;

// The text with its first `from` made `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class ControllerRolesTest : public MachineFixture {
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

    // A controller of `role` built from `definition` in a screen of its own; the role is set while its object is
    // inactive, before the controller wakes.
    SlotMachineController* BuildAs(ControllerRole role, const std::string& definition) {
        bundle.text = definition;
        auto* screen = engine::GameObject::Create("Screen");
        auto* holder = engine::GameObject::Create("Machine", screen);
        auto* object = engine::GameObject::Create("Controller", holder);
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        object->SetActive(false);
        auto* built = object->AddComponent<SlotMachineController>();
        built->Role = role;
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
        Dispatcher::Dispatch("Svr_SpinResult");
        const auto landed = [&] {
            for (const auto* m : machines) {
                if (!m->IsReelStopEffectComplete) return false;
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

TEST_F(ControllerRolesTest, TwoMachinesSideBySideSpinTogetherEachCellReadingItsOwnMachine) {
    struct Case {
        const char* sentence;
        ControllerRole first, second;
    };
    const Case cases[] = {
        {"a host and a grid", ControllerRole::Host, ControllerRole::Grid},
        {"two grids", ControllerRole::Grid, ControllerRole::Grid},
    };
    for (const auto& c : cases) {
        engine::Engine::Reset();
        SetUp();
        SlotMachineController* first = BuildAs(c.first, roverad);
        SlotMachineController* second = BuildAs(c.second, other);
        ASSERT_NE(first->CurSlotData, nullptr) << c.sentence;
        ASSERT_NE(second->CurSlotData, nullptr) << c.sentence;
        ASSERT_NE(first->Traits(), second->Traits()) << "machine 1's traits and machine 12's";
        EXPECT_EQ(second->Traits()->Cover, slotdef::CoverRule::ByReel);

        BetAndSpin();
        EXPECT_TRUE(first->SpinEventDataN->IsSpinning) << c.sentence;
        EXPECT_TRUE(second->SpinEventDataN->IsSpinning) << c.sentence;
        ASSERT_TRUE(AnswerAndLand({first, second}, kWindow)) << c.sentence;
        EXPECT_EQ(first->WildCount, 2) << c.sentence;
        EXPECT_EQ(second->WildCount, 1) << c.sentence;

        for (const SlotMachineController* machine : {first, second}) {
            int cells = 0;
            for (const auto& [reel, list] : machine->CurReelSymbolListDic) {
                for (const auto& cell : list) {
                    ASSERT_NE(cell, nullptr);
                    EXPECT_EQ(cell->Traits, machine->Traits()) << c.sentence << ", reel " << reel;
                    const auto counts = cell->SymbolCounts.lock();
                    ASSERT_NE(counts, nullptr) << c.sentence << ", reel " << reel;
                    EXPECT_EQ(counts->WildCount(), machine->WildCount) << c.sentence << ", reel " << reel;
                    ++cells;
                }
            }
            EXPECT_GE(cells, 5 * 3) << c.sentence;
        }

        // Only a host is the current machine and holds the counts' service.
        const bool host = c.first == ControllerRole::Host;
        EXPECT_EQ(SlotMachineController::Instance, host ? first : nullptr) << c.sentence;
        EXPECT_EQ(ServiceSlot<IMachineSymbolCounts>::IsInstalled(), host) << c.sentence;
        EXPECT_EQ(ServiceSlot<IMachineSymbolCounts>::Get().WildCount(), host ? 2 : 0) << c.sentence;
        TearDown();
    }
}

TEST_F(ControllerRolesTest, AReplayCopyTakesNothingOfTheProcessNorOfThePlayersRoom) {
    SlotMachineController* host = BuildAs(ControllerRole::Host, roverad);
    ASSERT_EQ(SlotMachineController::Instance, host);
    ASSERT_TRUE(ServiceSlot<IMachineSymbolCounts>::IsInstalled());
    const IMachineSymbolCounts* installed = &ServiceSlot<IMachineSymbolCounts>::Get();

    // The player's room now has strips of its own and unfinished free spins: a live machine built now would take
    // both.
    auto strips = std::make_shared<ProtoMessage::StripInfo>();
    for (int reel = 0; reel < 5; ++reel) strips->strip.push_back("3.5.7");
    room->strip_info.push_back(strips);
    room->left_free_spin_number = 5;
    Listen({"BetConfig", "SlotMachineBuildDone", "BottomOpEnable", "BetSet", "SpinFreeStartStartTip", "SpinStart"});
    SlotMachineController* copy = BuildAs(ControllerRole::ReplayCopy, other);
    Frames(45 * 3);

    EXPECT_EQ(SlotMachineController::Instance, host);
    EXPECT_EQ(&ServiceSlot<IMachineSymbolCounts>::Get(), installed);
    EXPECT_TRUE(events.empty()) << "first: " << (events.empty() ? "" : events.front());
    ASSERT_EQ(copy->CurReelDataCount, 5) << "built all the same";
    EXPECT_EQ(copy->CurReelSymbolDataListDic[0].size(), 30u) << "the bundle's strips";
    EXPECT_FALSE(copy->SpinEventDataN->IsFreeSpin);
    const auto counts = copy->CurReelSymbolListDic[0].front()->SymbolCounts.lock();
    ASSERT_NE(counts, nullptr);
    EXPECT_NE(counts.get(), installed) << "the copy's cells read the copy";

    // The player's spin reaches the host alone, and goes on after the copy is gone.
    BetAndSpin();
    EXPECT_EQ(Count("SpinStart"), 1);
    EXPECT_TRUE(host->SpinEventDataN->IsSpinning);
    EXPECT_FALSE(copy->SpinEventDataN->IsSpinning);
    engine::Object::Destroy(copy->gameObject());
    Frames(1);
    EXPECT_EQ(SlotMachineController::Instance, host);
    EXPECT_EQ(&ServiceSlot<IMachineSymbolCounts>::Get(), installed);
    ASSERT_TRUE(AnswerAndLand({host}, kWindow));
    EXPECT_EQ(host->WildCount, 2);
}

}  // namespace
