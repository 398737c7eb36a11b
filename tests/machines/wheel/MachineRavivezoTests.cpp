// Ravivezo at 45 frames per second with scripted replies on its own definition: the server's coin values show on
// their pay symbols when the reels stop (reel 5 in the base game, a jackpot code there as its tier name, reels 1 to
// 5 in free spins) and are kept for the next visit; a wild big reel holds reels 1 to 5 while the big wild, lifted over
// the dimmed reels and shaking the machine, lays its sticky wilds one by one, top row first, and the reels then land
// them; tall symbols turn whole on the big reel (its cells 148 apart) and on reel 5, and a stopped reel leaves none
// half shown; the tenth free-spin trigger lights the last lamp and plays super free spins at the average bet, after
// which the lamps go out and the bet returns to its step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/series/SuperFreeSpinBet.h"
#include "machines/wheel/SlotMachineController_Ravivezo.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/symbols/SymbolController.h"
#include "tests/machines/ClassicMachineTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_Ravivezo;
using Shared = slotdef::Rules_Ravivezo;

class MachineRavivezoTest : public classictest::ClassicMachineTest {
protected:
    Machine* Built() {
        auto* built = BuildClassic<Machine>(80);
        built->JackpotPools.Ask = [] {};
        return built;
    }
    bool SpinThrough(const std::function<void(ProtoMessage::SpinResp&)>& reply, float seconds = 30.0f) {
        script.push_back(reply);
        const int ends = Count("SpinEnd");
        Dispatcher::Dispatch("Spin");
        return StepUntil([&] { return Count("SpinEnd") > ends; }, seconds);
    }
    static std::string Values(const std::string& text) { return std::string(Machine::ShownValues) + ": " + text; }
    static std::string BigWild(const std::string& text) { return std::string(Machine::ShownBigWild) + ": " + text; }
    // Whether a result cell carries a badge.
    static bool Badged(Machine& machine, std::int32_t reel, std::size_t rowFromBottom) {
        const auto& cells = machine.Grid().CurReelSymbolResultListDic[reel];
        if (rowFromBottom >= cells.size() || !cells[rowFromBottom]) return false;
        return cells[rowFromBottom]->SymbolIcon_GetChildren(Machine::LabelName) != nullptr;
    }

    // The bottom bar's answer to "BetSet" in place of the fixture's: "Bet" with the step, the line and any special
    // bet, the step's bet as the bar sets it.
    void BarAnswers() {
        const auto ignore = [](std::shared_ptr<IEventData>) -> Dispatcher::DispatchEventHandler::Result {
            return nullptr;
        };
        Dispatcher::Unregister("BetSet", Dispatcher::DispatchEventHandler(this, "bar:BetSet", ignore));
        Dispatcher::Register(
            "BetSet", Dispatcher::DispatchEventHandler(this, "bar:answers", [](std::shared_ptr<IEventData> data) {
                Dispatcher::Dispatch("Bet", data);
                return nullptr;
            }));
    }
    static std::string Super(const std::string& text) { return std::string(Machine::ShownSuper) + ": " + text; }

    slottest::ShownLines shown;
};

TEST_F(MachineRavivezoTest, TheServersValuesShowOnReelFivesPaySymbolsAndAreKept) {
    auto* machine = Built();
    ASSERT_TRUE(SpinThrough([](ProtoMessage::SpinResp& reply) {
        // Rows from the top: reel 5 shows 2 (top), 7, 6 (bottom); reel 3 a 2 with a value the base game hides.
        reply.element = {8, 9, 10, 2, 11, 2, 9, 10, 11, 12, 8, 7, 10, 11, 12, 7, 9, 6};
        reply.chip_mutiplier = {0, 0, 0, 5, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10};
    }));
    const std::int64_t spinBet = machine->SpinRecord()->Bet;
    ASSERT_GT(spinBet, 0);
    EXPECT_TRUE(shown.Has(Values("reel 6 row 1 shows major"))) << "a 2 on reel 5 is the major";
    EXPECT_TRUE(shown.Has(Values("reel 6 row 3 shows " + NumberFormatter::Format(10 * spinBet, "N0"))));
    EXPECT_TRUE(Badged(*machine, 5, 2));
    EXPECT_TRUE(Badged(*machine, 5, 0));
    EXPECT_FALSE(Badged(*machine, 5, 1)) << "a plain symbol carries none";
    EXPECT_FALSE(Badged(*machine, 3, 2)) << "reels 1 to 4 show none in the base game";
    ASSERT_TRUE(ClientBase::SlotMachineData_N && ClientBase::SlotMachineData_N->LastResult_ServerData);
    EXPECT_EQ(ClientBase::SlotMachineData_N->LastResult_ServerData->at(17), 10);
    EXPECT_FALSE(std::any_of(shown.shown.begin(), shown.shown.end(), [](const std::string& line) {
        return line.find(" pays ") != std::string::npos;
    })) << "no value lay on a way of its symbol";

    // A six-reel way of 1 along the top row, a wild on reel 3: reel 5's 1 is paid, the 6 below it is not.
    ASSERT_TRUE(SpinThrough([](ProtoMessage::SpinResp& reply) {
        reply.element = {1, 1, 13, 1, 1, 1, 8, 9, 10, 11, 12, 6, 9, 10, 11, 12, 7, 8};
        reply.chip_mutiplier = {0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0};
    }));
    EXPECT_TRUE(shown.Has(
        Values("reel 6 row 1 pays " + NumberFormatter::Format(40 * spinBet, "N0") + " on a way of its symbol")));
    EXPECT_FALSE(shown.Has(
        Values("reel 6 row 2 pays " + NumberFormatter::Format(10 * spinBet, "N0") + " on a way of its symbol")));
}

TEST_F(MachineRavivezoTest, AWildBigReelDimsShakesAndLaysItsStickyWildsWhileTheOtherReelsWait) {
    auto* machine = BuildClassic<Machine>(80, {}, true);
    machine->JackpotPools.Ask = [] {};
    auto* mask = engine::GameObject::Create(Machine::MaskName, machine->gameObject());
    machine->CurSlotStickyMaskRect = mask->AddComponent<engine::RectTransform>();
    machine->CurSlotStickyMaskIma = mask->AddComponent<engine::Image>();
    machine->CurSlotStickyMaskIma->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    script.push_back([](ProtoMessage::SpinResp& reply) {
        // Reel 0: two big wilds and a wild; sticky wilds on reel 3 (top and middle) and reel 5 (bottom).
        reply.element = {15, 8, 9, 15, 10, 11, 15, 9, 10, 15, 11, 12, 13, 10, 11, 12, 12, 15};
    });
    Dispatcher::Dispatch("Spin");
    bool held = false, lifted = false, shaking = false;
    float dimmest = 0.0f;
    std::size_t mostOverlays = 0;
    int swappedAt = -1, endAt = -1, frame = 0;
    const int ends = Count("SpinEnd");
    ASSERT_TRUE(StepUntil(
        [&] {
            ++frame;
            held |= machine->GodFeature_IsProcess && !machine->GodFeature_IsProcessComplete &&
                    machine->Grid().CurReelStopDataCompleteIndex == 0;
            const SymbolController* wild = machine->Grid().CurReelSymbolResultListDic[0].size() == 3
                                               ? machine->Grid().CurReelSymbolResultListDic[0][2].get()
                                               : nullptr;
            lifted |= wild != nullptr && machine->Grid().CurSlotStickyReelsContainer &&
                      wild->transform()->parent() == machine->Grid().CurSlotStickyReelsContainer->transform();
            shaking |= tween::TweenManager::ActiveCount(machine->transform()) > 0;
            dimmest = std::max(dimmest, machine->CurSlotStickyMaskIma->color.a);
            mostOverlays = std::max(mostOverlays, machine->CurReelSymbolResultStickyList.size());
            if (swappedAt < 0 && shown.Has(BigWild("the wilds stay on their reels and the dim lifts")))
                swappedAt = frame;
            // The spin's end is dispatched once the machine no longer holds it.
            if (swappedAt >= 0 && endAt < 0 && !machine->SpinEndHeld()) endAt = frame;
            return Count("SpinEnd") > ends;
        },
        30.0f));
    EXPECT_TRUE(held) << "reels 1 to 5 wait for the routine";
    EXPECT_TRUE(lifted) << "the big wild is lifted above the dim";
    EXPECT_TRUE(shaking) << "the machine shakes";
    EXPECT_NEAR(dimmest, Machine::MaskAlpha, 0.01f);
    EXPECT_EQ(mostOverlays, 3u);
    EXPECT_EQ(machine->WID_0_Count, 3) << "two big wilds and a wild";
    const std::vector<std::string> order = {BigWild("reel 1 fills with the big wild, lifted above the reels"),
                                            BigWild("the reels dim"),
                                            BigWild("the background and the machine shake"),
                                            BigWild("a sticky wild lands on reel 4 row 1"),
                                            BigWild("a sticky wild lands on reel 4 row 2"),
                                            BigWild("a sticky wild lands on reel 6 row 3"),
                                            BigWild("the wilds stay on their reels and the dim lifts")};
    auto at = shown.shown.begin();
    for (const auto& line : order) {
        at = std::find(at, shown.shown.end(), line);
        ASSERT_NE(at, shown.shown.end()) << line;
    }
    EXPECT_EQ(endAt - swappedAt, Machine::SwapBackFrames) << "the spin ends four frames after the swap back";
    // The reels' own cells took the wilds; the big wild is back on its reel; no container is left.
    EXPECT_EQ(machine->Grid().CurReelSymbolResultListDic[3][2]->CurSymbolData->Id, Machine::WID_0);
    EXPECT_EQ(machine->Grid().CurReelSymbolResultListDic[0][2]->transform()->parent(),
              machine->Grid().CurSlotReels->transform());
    EXPECT_FALSE(machine->Grid().CurSlotStickyReelsContainer);
    StepUntil([&] { return machine->CurSlotStickyMaskIma->color.a < 0.001f; }, 2.0f);
    EXPECT_LT(machine->CurSlotStickyMaskIma->color.a, 0.001f) << "the dim fades out";

    // A full wild reel 0 without sticky wilds still dims and shakes, lays nothing and lets the reels stop.
    ASSERT_TRUE(SpinThrough([](ProtoMessage::SpinResp& reply) {
        reply.element = {15, 8, 9, 9, 10, 11, 15, 9, 10, 7, 11, 12, 15, 10, 11, 12, 12, 8};
    }));
    EXPECT_TRUE(shown.Has(BigWild("the background and the machine shake")));
    EXPECT_TRUE(machine->CurReelSymbolResultStickyList.empty());
    // The next spin without a wild big reel runs no routine and starts with a clear dim.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {15, 8, 9, 15, 10, 11, 7, 9, 10, 15, 11, 12, 13, 10, 11, 12, 12, 15};
    });
    Dispatcher::Dispatch("Spin");
    Step();
    EXPECT_EQ(machine->CurSlotStickyMaskIma->color.a, 0.0f);
    EXPECT_FALSE(machine->Grid().CurSlotStickyReelsContainer);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") > ends + 2; }, 30.0f));
    EXPECT_FALSE(machine->GodFeature_IsProcess);
}

TEST_F(MachineRavivezoTest, TallPicturesFollowTheSymbolsBelowOnEachKindOfReel) {
    auto* machine = Built();
    using Kind = Machine::TallLook::Kind;
    struct Case {
        const char* what;
        std::int32_t reel, id, below1, below2;
        bool stopped, aboveSame;
        Kind shape;
        const char* sprite;
        float scale, offsetY;
    };
    const std::vector<Case> cases = {
        {"a pair of 3 on the big reel", 0, 3, 3, 8, false, false, Kind::Tall, "3_2", 1.0f, -58.0f},
        {"a pair of scatters on the big reel", 0, 14, 14, 0, true, false, Kind::Tall, "14_2", 1.3f, -50.0f},
        {"three big wilds", 0, 15, 15, 15, true, false, Kind::Tall, "15_3", 1.0f, -148.0f},
        {"two big wilds: the lower part of three", 0, 15, 15, 0, false, false, Kind::Covered, "", 1.3f, 0.0f},
        {"a lone 3 on the turning big reel", 0, 3, 7, 0, false, false, Kind::Covered, "", 1.3f, 0.0f},
        {"a lone 3 on the stopped big reel", 0, 3, 7, 0, true, false, Kind::Single, "", 1.3f, 0.0f},
        {"a stopped 3 under a 3", 0, 3, 7, 0, true, true, Kind::Covered, "", 1.3f, 0.0f},
        {"an ordinary symbol on the big reel", 0, 8, 8, 8, false, false, Kind::Single, "", 1.3f, 0.0f},
        {"a pair of 3 on reel 3 is two cells", 2, 3, 3, 0, false, false, Kind::Single, "", 1.0f, 0.0f},
        {"a pair of scatters on reel 3", 2, 14, 14, 0, false, false, Kind::Tall, "14_2", 1.0f, -50.0f},
        {"a pair of 4 on reel 6", 5, 4, 4, 0, true, false, Kind::Tall, "4_2", 0.75f, -63.0f},
        {"a pair of scatters on reel 6", 5, 14, 14, 0, true, false, Kind::Tall, "14_2", 1.0f, -50.0f},
    };
    for (const auto& c : cases) {
        const auto look = machine->LookOf(c.reel, c.id, c.below1, c.below2, c.stopped, c.aboveSame);
        EXPECT_EQ(look.Shape, c.shape) << c.what;
        EXPECT_EQ(look.SpriteName, c.sprite) << c.what;
        EXPECT_FLOAT_EQ(look.Scale, c.scale) << c.what;
        EXPECT_FLOAT_EQ(look.Offset.y, c.offsetY) << c.what;
    }
}

TEST_F(MachineRavivezoTest, TheBigReelTurnsWholeTallSymbolsAndTheStopLeavesNoneHalfShown) {
    // Strips of pairs and lone tall kinds: reel 0 and reel 5 pair their pay symbols, reel 0 stacks three big wilds.
    const std::string big = "3.3.8.15.15.15.9.6.7.14.14.10.5.5.11.2.12";
    const std::string outer = "4.4.9.2.8.3.3.10.14.11.6.6.12.1.7";
    auto* machine = BuildClassic<Machine>(80, [&](std::string& text) {
        const auto swap = [&](const char* x, const std::string& strip) {
            const auto at = text.find(std::string("<ReelData X=\"") + x + "\"");
            const auto value = text.find("Value=\"", at) + 7;
            text.replace(value, text.find('"', value) - value, strip);
            const auto free = text.find("ValueFreeSpin=\"", at) + 15;
            text.replace(free, text.find('"', free) - free, strip);
        };
        swap("-450", big);
        swap("450", outer);
    });
    machine->JackpotPools.Ask = [] {};
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownTall) +
                          ": reel 1 is the big reel: its cells 148 apart, its one-cell symbols at 1.3 scale"));
    const auto idOf = [](const SymbolController* cell) {
        return cell && cell->CurSymbolData ? cell->CurSymbolData->Id : 0;
    };
    // On a turning reel every tall picture stands on hidden cells of its symbol, 148 apart on reel 0.
    const auto wholeWhileTurning = [&](std::int32_t reel, float step) {
        const auto& cells = machine->Grid().CurReelSymbolListDic[reel];
        for (std::size_t i = 1; i < cells.size(); ++i) {
            const float gap = cells[i]->transform()->localPosition().y - cells[i - 1]->transform()->localPosition().y;
            if (std::abs(gap - step) > 0.01f) return "cells " + std::to_string(gap) + " apart";
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string& sprite = cells[i]->SymbolSpriteNameSet;
            if (sprite.empty()) continue;
            const std::size_t span = sprite.ends_with("_3") ? 3 : 2;
            if (i + 1 < span) continue;  // its lower part left the reel
            for (std::size_t k = 1; k < span; ++k) {
                const SymbolController* below = cells[i - k].get();
                if (idOf(below) != idOf(cells[i].get()) || below->GetContainerActive())
                    return "a " + sprite + " over a shown or other cell";
            }
        }
        return std::string();
    };
    script.push_back([](ProtoMessage::SpinResp& reply) {
        // Reel 0 top to bottom: 7, 3, 3; reel 5: 4, 4, 9 (a pair on the top two rows).
        reply.element = {7, 8, 9, 10, 11, 4, 3, 9, 10, 11, 12, 4, 3, 10, 11, 12, 8, 9};
    });
    Dispatcher::Dispatch("Spin");
    std::string fault;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (fault.empty() && machine->Grid().CurReelStopDataCompleteIndex < 0) {
                fault = wholeWhileTurning(0, machine->SymbolHeight_0);
                if (fault.empty()) fault = wholeWhileTurning(5, machine->Grid().SymbolHeight());
            }
            return Count("SpinEnd") > 0;
        },
        30.0f));
    EXPECT_EQ(fault, "");
    const auto& reel0 = machine->Grid().CurReelSymbolResultListDic[0];
    ASSERT_EQ(reel0.size(), 3u);
    EXPECT_EQ(reel0[1]->SymbolSpriteNameSet, "3_2");
    EXPECT_FALSE(reel0[0]->GetContainerActive()) << "the lower half hides under the picture";
    EXPECT_FLOAT_EQ(reel0[2]->Container->transform()->localScale().x, 1.3f) << "a one-cell symbol of the big reel";
    EXPECT_FLOAT_EQ(reel0[2]->transform()->localPosition().y - reel0[1]->transform()->localPosition().y, 148.0f);
    const auto& reel5 = machine->Grid().CurReelSymbolResultListDic[5];
    EXPECT_EQ(reel5[2]->SymbolSpriteNameSet, "4_2");
    EXPECT_FLOAT_EQ(reel5[2]->Container->transform()->localScale().x, 0.75f);
    EXPECT_TRUE(shown.Has(std::string(Machine::ShownTall) + ": reel 1 shows a 2-cell " + reel0[1]->CurSymbolData->Name +
                          " over rows 2 and 3"));

    // A pay symbol in the top row whose partner lies above the window is one cell, and nothing tall is left
    // above any window.
    ASSERT_TRUE(SpinThrough([](ProtoMessage::SpinResp& reply) {
        reply.element = {5, 8, 9, 10, 11, 8, 9, 9, 10, 11, 12, 9, 8, 10, 11, 12, 8, 10};
    }));
    EXPECT_TRUE(reel0[2]->GetContainerActive());
    EXPECT_TRUE(reel0[2]->SymbolSpriteNameSet.empty());
    for (std::int32_t reel = 0; reel < Shared::Reels; ++reel) {
        const auto& cells = machine->Grid().CurReelSymbolListDic[reel];
        const auto top = std::find(cells.begin(), cells.end(), machine->Grid().CurReelSymbolResultListDic[reel].back());
        ASSERT_NE(top, cells.end());
        for (auto above = top + 1; above != cells.end(); ++above)
            EXPECT_FALSE(Machine::TallOn(reel, idOf(above->get()))) << "reel " << reel;
    }
}

TEST_F(MachineRavivezoTest, TheTenthTriggerPlaysSuperFreeSpinsAtTheAverageBetThenTheLampsGoOutAndTheBetReturns) {
    room->free_spin_count = 9;
    auto* machine = Built();
    BarAnswers();
    EXPECT_TRUE(shown.Has(Super("9 of 10 lamps lit")));
    auto step = std::make_shared<BetEventData>();
    step->BetIndex = 1;
    step->Line = 25;
    Dispatcher::Dispatch("Bet", step);
    Step();
    ASSERT_EQ(machine->Bet, 50);
    const SpinEventData& spin = *machine->SpinRecord();
    // The trigger: its reply gives no count (the client's own increment stands) and the average bet 75.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {14, 8, 9, 14, 10, 11, 7, 14, 10, 12, 11, 12, 13, 10, 11, 12, 12, 8};
        reply.free_spin_num = 2;
        reply.feature_mode = 2;
        reply.average_bet = 75;
    });
    // Two super free spins, the first with a value on reel 2.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {8, 9, 10, 2, 11, 12, 9, 10, 11, 12, 8, 7, 10, 11, 12, 7, 9, 6};
        reply.chip_mutiplier = {0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    });
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return spin.IsFreeSpinning; }, 30.0f));
    EXPECT_EQ(room->free_spin_count, 10);
    EXPECT_TRUE(spin.IsSuperFreeSpin);
    EXPECT_TRUE(shown.Has(Super("lamp 10 of 10 lights; super free spins are won")));
    ASSERT_TRUE(ClientBase::SlotMachineData_N);
    EXPECT_EQ(ClientBase::SlotMachineData_N->LastBetindex_PreAverage, 1);
    EXPECT_EQ(machine->Bet, 75) << "the average bet";
    EXPECT_EQ(machine->BetMultiplier, 75 / 50);
    EXPECT_EQ(machine->ValueBet(), 75);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") >= 2; }, 30.0f));
    EXPECT_TRUE(shown.Has(Values("reel 4 row 1 shows " + NumberFormatter::Format(4 * 75, "N0"))));

    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }, 60.0f));
    EXPECT_FALSE(spin.IsSuperFreeSpin);
    EXPECT_EQ(room->free_spin_count, 0);
    EXPECT_EQ(spin.AverageBet, 0);
    EXPECT_EQ(ClientBase::SlotMachineData_N->LastBetindex_PreAverage, -1);
    EXPECT_EQ(machine->Bet, 50) << "back at the step before the trigger";
    EXPECT_TRUE(shown.Has(Super("0 of 10 lamps lit")));
}

TEST_F(MachineRavivezoTest, TheCountAndTheRoomDecideWhetherFreeSpinsAreSuper) {
    struct Case {
        const char* what;
        std::int32_t roomCount, replyCount, roomMode;
        bool super;
        std::int32_t countAfter;
    };
    const std::vector<Case> cases = {
        {"the ninth trigger is ordinary", 8, 0, 0, false, 9},
        {"the server's 20 is super", 3, 20, 0, true, 20},
        {"a room of mode 2 is super", 4, 0, 2, true, 5},
    };
    auto* machine = Built();
    for (const auto& c : cases) {
        room->free_spin_count = c.roomCount;
        room->feature_mode = c.roomMode;
        machine->SpinRecord()->IsSuperFreeSpin = false;
        ProtoMessage::SpinResp reply;
        reply.element.assign(18, 8);
        reply.free_spin_num = 2;
        reply.free_spin_count = c.replyCount;
        machine->ApplySpinFeatures(reply);
        EXPECT_EQ(machine->SpinRecord()->IsSuperFreeSpin, c.super) << c.what;
        EXPECT_EQ(room->free_spin_count, c.countAfter) << c.what;
    }
}

}  // namespace
