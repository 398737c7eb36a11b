// Machine 65, VureridUvavu, played through the real client against the local server's real maths at 45 frames per
// second: the room's strip table (ten level sets and the re-spins' strip) with a bet step past the fifth on the
// fifth's strips, the pools' locks at their minimum bets, a refused eleventh set, and a run to the feature: four
// chips that make the next reels stop with anticipation, the choice not sent without a login, then the re-spins
// chosen, their chips paired by cell, and the collection equal to every chip's value and to what the server paid,
// the balance matching on both sides.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/player/UserModel.h"
#include "app/services/ServiceSlot.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "ui/audio/MusicManager.h"
#include "machines/pick/SlotMachineController_VureridUvavu.h"
#include "machines/pick/TipFreeSpinStartStart_VureridUvavu.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/SymbolController.h"
#include "tests/machines/PickMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_VureridUvavu;
using Shared = slotdef::Rules_VureridUvavu;
constexpr std::int32_t kBet = 100;

class MachineVureridUvavuTest : public picktest::PickMachineServerTest {
protected:
    void SetUp() override {
        PickMachineServerTest::SetUp();
        StartServer(1);
        stage.holdFreeSpinStart = true;
        ASSERT_NO_FATAL_FAILURE(DressShipped(Shared::Code, nullptr));
        ASSERT_NO_FATAL_FAILURE(LoadBundle(Shared::Code));
        ASSERT_NO_FATAL_FAILURE(GuestLogin());
        Listen({"Svr_ChipsUpdate"});
        ASSERT_NO_FATAL_FAILURE(Enter(Shared::Code, kBet, 25));
        ASSERT_NE(dynamic_cast<Machine*>(machine), nullptr);
    }

    Machine& M() { return dynamic_cast<Machine&>(*machine); }
    static double Now() { return engine::Time::unscaledTime(); }

    TipFreeSpinStartStart_VureridUvavu* Choice() {
        return M().FreeSpinStartStartTip ? M().FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_VureridUvavu>()
                                         : nullptr;
    }
    bool ChoiceOpen() {
        auto* choice = Choice();
        return choice != nullptr && choice->gameObject()->activeInHierarchy() && choice->IsEnableSelect;
    }
    bool ButtonsShown() {
        for (const auto& button : Choice()->TypeSelectBtns) {
            if (!button || !button->gameObject()->activeSelf()) return false;
        }
        return true;
    }
    // Plays spins until one wins the feature whose choice waits, playing the picks won on the way; the pop-up is
    // then shown (the game scene's part) and its chips have flown in.
    bool SpinToChoice(int spins) {
        for (int spin = 0; spin < spins; ++spin) {
            const auto played = NextSpin();
            if (!played) return false;
            if (M().PickFlow.IsPending()) PlaysThePick(M().PickFlow, Machine::PickItems);
            if (!machine->SpinRecord()->IsFreeSpinData || !played->Spin) continue;
            if (StepUntil([&] { return Choice()->gameObject()->activeInHierarchy(); }, 30.0))
                Choice()->Show(machine->SpinRecord());
            // Free spins the server fixed play by themselves.
            if (played->Spin->feature_mode == Shared::ChooseFreeSpins) continue;
            return StepUntil([&] { return ChoiceOpen(); }, 30.0);
        }
        return false;
    }
};

TEST_F(MachineVureridUvavuTest, TheRoomsStripTableFollowsTheBetLevelAndAMissingReSpinSetIsRefused) {
    ASSERT_EQ(M().BetStep.LevelStrips.AllSymbolData.size(), static_cast<std::size_t>(Shared::BetLevels));
    ASSERT_EQ(M().BetStep.LevelStrips.ReSpinSymbolData.size(), static_cast<std::size_t>(Shared::Reels));
    EXPECT_EQ(M().Grid().CurReelSymbolDataListDic, M().BetStep.LevelStrips.AllSymbolData[0][0]);
    const auto& options = ClientBase::JoinRoomResp_N->bet_config->bet_option;
    for (const std::int32_t step : {3, 7}) {
        if (static_cast<std::size_t>(step) >= options.size()) continue;
        bet->BetIndex = step;
        bet->Bet = options[static_cast<std::size_t>(step)]->bet;
        bet->UserBetType = 1;
        Dispatcher::Dispatch("Bet", bet);
        Frames(1);
        EXPECT_EQ(M().Grid().CurReelSymbolDataListDic, M().BetStep.LevelStrips.AllSymbolData[std::min(step, 4)][0])
            << "step " << step;
        EXPECT_EQ(M().Grid().CurReelSymbolDataListDic_FreeSpin,
                  M().BetStep.LevelStrips.AllSymbolData[std::min(step, 4)][1]);
        // Each tier is locked exactly below its minimum bet.
        const auto& minBets = *M().BetStep.MinBetPools.JackpotLocks.MinBets();
        for (std::size_t tier = 0; tier < minBets.size(); ++tier) {
            const auto& lock = M().BetStep.MinBetPools.JackPotLockRects[tier];
            if (lock) {
                EXPECT_EQ(lock->activeSelf(), bet->Bet < minBets[tier]) << "tier " << tier;
            }
        }
    }
    // Ten sets only: the re-spins have no strip, and the reading says so.
    auto room = *ClientBase::JoinRoomResp_N;
    room.strip_info.resize(10);
    BetLevelStrips strips("VureridUvavu", Shared::BetLevels, Shared::Reels);
    EXPECT_TRUE(strips.Read(&room, *M().Grid().CurSlotData));
    EXPECT_FALSE(strips.ReadReSpin(&room, *M().Grid().CurSlotData));
    EXPECT_TRUE(strips.ReSpinSymbolData.empty());
}

TEST_F(MachineVureridUvavuTest, AChoiceLeftOpenComesBackWithItsChipsOnTheirCells) {
    ASSERT_TRUE(SpinToChoice(2000));
    // The trigger's values flew into the pop-up before its buttons showed.
    std::int64_t all = 0, plain = 0;
    const auto listed = ClientBase::Svr_SpinEventData_N->SpinResp_N->rising_chips;
    for (const auto& chip : listed) {
        all += M().GetChip(chip->value);
        plain += chip->type == Shared::PlainKind ? M().GetChip(chip->value) : 0;
    }
    EXPECT_EQ(Choice()->Amount, all);
    Leave();
    ASSERT_NO_FATAL_FAILURE(Enter(Shared::Code, kBet, 25));
    ASSERT_EQ(ClientBase::JoinRoomResp_N->rising_chips.size(), listed.size());
    for (const auto& chip : listed) {
        const auto& cells = M().Grid().CurReelSymbolResultListDic[Shared::ReelOf(chip->index)];
        ASSERT_GT(cells.size(), static_cast<std::size_t>(Shared::RowOf(chip->index)));
        SymbolController* cell = cells[static_cast<std::size_t>(Shared::RowOf(chip->index))].get();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->CurSymbolData->Id, Shared::Chip) << "cell " << chip->index;
        EXPECT_EQ(cell->SymbolSpriteNameSet, std::to_string(Shared::ArtOf(chip->type)));
        const auto* widget = Machine::WidgetOf(*cell);
        ASSERT_NE(widget, nullptr) << "cell " << chip->index;
        EXPECT_GT(widget->Ex_Long(), 0);
        EXPECT_EQ(widget->Ex_Long(), M().GetChip(chip->value));
        EXPECT_EQ(widget->Prefix(), chip->type == Shared::PlainKind ? "g" : "r");
    }
    // The choice opens again, with the value chips' sum, and takes taps at once.
    ASSERT_TRUE(StepUntil([&] { return Choice()->gameObject()->activeInHierarchy(); }, 30.0));
    Choice()->Show(machine->SpinRecord());
    EXPECT_EQ(Choice()->Type, 1);
    EXPECT_EQ(Choice()->Amount, plain);
    EXPECT_TRUE(ChoiceOpen());

    // Another bet step shows the board's chips at its multiplier.
    const auto& options = ClientBase::JoinRoomResp_N->bet_config->bet_option;
    ASSERT_GT(options.size(), 2u);
    const std::int64_t before = M().BetMultiplier;
    bet->BetIndex = 2;
    bet->Bet = options[2]->bet;
    Dispatcher::Dispatch("Bet", bet);
    Frames(1);
    ASSERT_NE(M().BetMultiplier, before);
    for (const auto& chip : listed) {
        SymbolController* cell = M().Grid().ShownCell(Shared::ReelOf(chip->index), Shared::RowOf(chip->index));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(Machine::WidgetOf(*cell)->Ex_Long(), M().GetChip(chip->value)) << "cell " << chip->index;
    }
}

TEST_F(MachineVureridUvavuTest, AFeatureTheServerFixedShowsItsValuesThenPlaysItsFreeSpinsWithoutAChoice) {
    Leave();
    Listen({"SpinFreeStartEndTip", "SpinReStartEndTip"});
    // The player's music is on: the pop-up plays its own while the machine's is turned down.
    struct Bundle : slottest::FixtureBundle {
        std::shared_ptr<audio::AudioClip> Sound(std::string_view name) const override {
            return name == TipFreeSpinStartStart_VureridUvavu::MusicSound ? Own : nullptr;
        }
        std::shared_ptr<audio::AudioClip> Own = audio::MakeClip("choice", 20.0f);
    } withMusic;
    static_cast<slottest::FixtureBundle&>(withMusic) = bundle;
    ServiceSlot<ISlotMachineBundle>::Install(&withMusic);
    engine::GameObject* music = engine::GameObject::Create("Music");
    auto* musicSource = music->AddComponent<audio::AudioSource>();
    music->AddComponent<MusicManager>()->MainBgClip = audio::MakeClip("base", 10.0f);
    UserModel::Instance()->IsMusic = true;
    Frames(1);
    auto* popup = engine::GameObject::Create("Popup")->AddComponent<TipFreeSpinStartStart_VureridUvavu>();
    // The music reaches the pop-up through its machine's seat, linked as the live machine links its start pop-up.
    auto* owner = engine::GameObject::Create("Machine")->AddComponent<SlotMachineController>();
    popup->LinkMachine(*owner);
    auto* mask = engine::GameObject::Create("Mask", popup->gameObject())->AddComponent<engine::Image>();
    int sent = 0, flights = 0;
    popup->SendChoice = [&](std::int32_t) { return ++sent > 0; };
    popup->ValuesFlyIn = [&] { ++flights; };
    auto spin = std::make_shared<SpinEventData>();
    spin->FreeSpinType = Shared::ChooseFreeSpins;
    spin->FreeSpinCount = spin->FreeSpinCountSum = 5;
    popup->Show(spin);
    EXPECT_EQ(popup->Type, 4);
    const auto* own = popup->gameObject()->GetComponent<audio::AudioSource>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isClipPlaying());
    EXPECT_EQ(own->clip, withMusic.Own);
    EXPECT_FLOAT_EQ(musicSource->volume, MusicManager::DuckedVolume);
    EXPECT_EQ(flights, 1);
    for (const auto& button : popup->TypeSelectBtns) EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(mask->color.a, 0.0f) << "a clear backdrop while the values fly in";
    popup->OnTypeSelect(Shared::ChooseReSpins);
    popup->AddAmount(300, true);
    popup->ShowButtons();
    for (const auto& button : popup->TypeSelectBtns) {
        EXPECT_TRUE(button->gameObject()->activeSelf());
        EXPECT_FALSE(button->interactable);
    }
    const double shown = Now();
    Frames(static_cast<int>(TipFreeSpinStartStart_VureridUvavu::MaskSeconds * 45.0f) + 2);
    EXPECT_FLOAT_EQ(mask->color.a, TipFreeSpinStartStart_VureridUvavu::MaskAlpha);
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStartEndTip") > 0; }, 10.0));
    EXPECT_NEAR(Now() - shown, TipFreeSpinStartStart_VureridUvavu::AutoSeconds + TipFreeSpinStartStart_VureridUvavu::CloseSeconds,
                2.0 / 45.0);
    EXPECT_EQ(Count("SpinReStartEndTip"), 0);
    EXPECT_EQ(sent, 0) << "nothing to choose, nothing sent";
    EXPECT_EQ(spin->FreeSpinCount, 5) << "the reply's count, not the choice's";
    EXPECT_EQ(popup->Amount, 300);
    EXPECT_FALSE(own->isClipPlaying());
    EXPECT_FLOAT_EQ(musicSource->volume, 1.0f) << "the machine's music back up";
    engine::Object::Destroy(popup->gameObject());
    engine::Object::Destroy(owner->gameObject());
    engine::Object::Destroy(music);
}

TEST_F(MachineVureridUvavuTest, TheChoiceOfReSpinsCollectsEveryChipAsTheServerPays) {
    bool open = false;
    int picks = 0;
    int chipHolds = 0;
    int sparks = 0;
    for (int spin = 0; spin < 2000 && !open; ++spin) {
        const bool series = InSeries();
        const auto played = NextSpin();
        ASSERT_TRUE(played) << "spin " << spin;
        // A wild landing on the reels before the last bursts on its cell as the bowl counts it (seen on a spin
        // whose reels land together, within the burst's time).
        if (played->Spin && !M().Grid().IsScaterReelEffectEver) {
            for (std::size_t cell = 0; cell < played->Spin->element.size(); ++cell) {
                const int k = static_cast<int>(cell);
                if (played->Spin->element[cell] != Shared::Wild || Shared::ReelOf(k) == Shared::Reels - 1) continue;
                const auto& bursts = M().Bowl.WildGetEffect_Pars[static_cast<std::size_t>(Shared::ReelOf(k))];
                ASSERT_EQ(bursts.size(), static_cast<std::size_t>(Shared::Rows));
                const auto& burst = bursts[static_cast<std::size_t>(Shared::RowOf(k))];
                EXPECT_TRUE(burst->gameObject()->activeSelf() && burst->IsAlive()) << "spin " << spin << " cell " << k;
                ++sparks;
            }
        }
        // The frames the spin's end is held once its reels have landed.
        int held = 0;
        while (M().SpinEndHeld() && held < 45 * 5) {
            // The held end holds a paid spin's coins, which come with it.
            if (played->Spin && !series) {
                EXPECT_EQ(M().Recorded.CoinsShownLater, played->Spin->win_sum) << "spin " << spin;
            }
            Frames(1);
            ++held;
        }
        if (!M().SpinEndHeld()) {
            EXPECT_EQ(M().Recorded.CoinsShownLater, 0) << "spin " << spin << ": the end came";
        }
        // A chip on the last reel of a paid spin holds its end while the chip lands, and the first win presentation
        // comes a whole step after the landing; without one the spin ends and presents at once.
        if (played->Spin && !series && !machine->SpinRecord()->IsFreeSpinData) {
            bool lastReelChip = false;
            for (const auto& chip : played->Spin->rising_chips) lastReelChip = lastReelChip || Shared::ReelOf(chip->index) == Shared::Reels - 1;
            if (lastReelChip) {
                EXPECT_NEAR(held, Machine::LastReelChipSeconds * 45.0f, 2.0f) << "spin " << spin;
                EXPECT_FALSE(M().Grid().IsTopGameOverEffect) << "spin " << spin;
                int presented = held + 1;
                while (!M().Grid().IsTopGameOverEffect && presented < 45 * 5) {
                    Frames(1);
                    ++presented;
                }
                EXPECT_NEAR(presented, M().LineEffectDelaySet * 45.0f, 2.0f) << "spin " << spin;
                ++chipHolds;
            } else {
                EXPECT_EQ(held, 0) << "spin " << spin;
                EXPECT_TRUE(M().Grid().IsTopGameOverEffect) << "spin " << spin;
            }
        }
        // Four chips on the reels stopped before the last make the reels after them stop with anticipation.
        if (played->Spin && !machine->SpinRecord()->IsFreeSpin) {
            bool due = false;
            for (std::int32_t reel = 0; reel + 1 < Shared::Reels && !due; ++reel) {
                int seen = 0;
                for (std::size_t cell = 0; cell < played->Spin->element.size(); ++cell)
                    seen += Shared::ReelOf(static_cast<int>(cell)) <= reel && played->Spin->element[cell] == Shared::Chip ? 1 : 0;
                due = seen >= Machine::AnticipationChips;
            }
            EXPECT_EQ(M().Grid().IsScaterReelEffectEver, due) << "spin " << spin;
        }
        // A pick the spin won (its replies' jackpot_select_result) is played first.
        if (M().PickFlow.IsPending()) {
            ++picks;
            EXPECT_GT(PlaysThePick(M().PickFlow, Machine::PickItems), 0);
        }
        if (machine->SpinRecord()->IsFreeSpinData) {
            // The game scene shows the machine's own start dialog as it opens.
            const bool shown = StepUntil([&] { return Choice()->gameObject()->activeInHierarchy(); }, 30.0);
            if (shown) Choice()->Show(machine->SpinRecord());
            // Free spins the server fixed play by themselves.
            open = played->Spin && played->Spin->feature_mode != Shared::ChooseFreeSpins &&
                   StepUntil([&] { return ChoiceOpen(); }, 30.0);
        }
    }
    ASSERT_TRUE(open) << "the seed wins the feature within 2,000 spins";
    EXPECT_GT(chipHolds, 0);
    EXPECT_GT(sparks, 0);
    // The trigger's chips pair with its cells by index, in the record's texts.
    const auto& texts = *ClientBase::SlotMachineData_N->Chips;
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(Shared::Cells));
    int chips = 0;
    for (const auto& listed : ClientBase::Svr_SpinEventData_N->SpinResp_N->rising_chips) {
        EXPECT_EQ(texts[static_cast<std::size_t>(listed->index)], std::to_string(listed->type) + "_" + std::to_string(listed->value));
        ++chips;
    }
    EXPECT_GE(chips, Shared::TriggerChips);

    // Without a login the choice is not sent: the pop-up stays open for another try.
    const std::size_t rounds = server->Rounds().Count();
    ClientGameSlot::Instance->IsConnectedLogined = false;
    Choice()->OnTypeSelect(Shared::ChooseReSpins);
    Frames(45 * 3);
    EXPECT_TRUE(ChoiceOpen());
    EXPECT_FALSE(Choice()->Choosing());
    ClientGameSlot::Instance->IsConnectedLogined = true;

    Choice()->OnTypeSelect(Shared::ChooseReSpins);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsReSpinning; }, 30.0));
    EXPECT_FALSE(machine->SpinRecord()->IsFreeSpin);
    EXPECT_EQ(machine->SpinRecord()->ReSpinCount, Shared::ReSpins);
    // The board's chips stand as sticky copies over their cells, each showing its coins.
    for (const auto& chip : M().LastRisingChips) {
        const auto* copy = M().StickyAt(chip.Index);
        ASSERT_NE(copy, nullptr) << "cell " << chip.Index;
        const auto* widget = Machine::WidgetOf(*const_cast<SymbolController*>(copy));
        ASSERT_NE(widget, nullptr);
        if (chip.Type == Shared::PlainKind) {
            EXPECT_EQ(widget->Ex_Long(), M().GetChip(chip.Value));
        }
    }
    std::int64_t paid = 0;
    int collectors = 0;
    int covered = 0;
    for (int reSpin = 0; reSpin < 60 && InSeries(); ++reSpin) {
        const bool asReSpin = machine->SpinRecord()->IsReSpin;
        const auto played = NextSpin();
        ASSERT_TRUE(played);
        // A round that ends the series presses the next paid spin: its reply is not the series'.
        if (asReSpin && !seriesEndShown && played->Spin) paid = played->Spin->win_sum;
        if (!asReSpin || seriesEndShown) continue;
        // The cells under the earlier chips' copies show ordinary symbols, not chips.
        for (const auto& chip : M().LastRisingChips) {
            const bool landed = std::any_of(M().DeltaRisingChips.begin(), M().DeltaRisingChips.end(),
                                            [&](const auto& c) { return c.Index == chip.Index; });
            if (landed || !played->Spin || played->Spin->element[static_cast<std::size_t>(chip.Index)] != Shared::Chip) continue;
            const SymbolController* under =
                M().Grid()
                    .CurReelSymbolResultListDic[Shared::ReelOf(chip.Index)]
                                               [static_cast<std::size_t>(Shared::RowOf(chip.Index))]
                    .get();
            ASSERT_NE(under, nullptr);
            EXPECT_GE(under->CurSymbolData->Id, 1) << "cell " << chip.Index;
            EXPECT_LE(under->CurSymbolData->Id, Shared::Wild) << "cell " << chip.Index;
            ++covered;
        }
        // Once its effects are over every chip of the board has its copy; a collector shows what it gathered, and a
        // marker is gone.
        ASSERT_TRUE(StepUntil([&] { return !M().ChipEffectsRunning(); }, 30.0));
        for (const auto& chip : M().LastRisingChips) {
            const auto* copy = M().StickyAt(chip.Index);
            if (chip.Type == Shared::MarkerKind) {
                EXPECT_EQ(copy, nullptr) << "marker at cell " << chip.Index;
                continue;
            }
            ASSERT_NE(copy, nullptr) << "cell " << chip.Index;
            if (chip.Type == Shared::PlainKind) continue;
            const auto* widget = Machine::WidgetOf(*const_cast<SymbolController*>(copy));
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->Ex_Long(), M().GetChip(chip.Value)) << "collector at cell " << chip.Index;
            ++collectors;
        }
    }
    EXPECT_GT(collectors, 0) << "the seed's re-spins land a collector";
    EXPECT_GT(covered, 0);
    EXPECT_FALSE(InSeries());
    EXPECT_GT(M().CollectedCoins, 0);
    EXPECT_EQ(M().CollectedCoins, paid) << "the collection counts what the last re-spin paid";
    EXPECT_GT(server->Rounds().Count(), rounds);
    ASSERT_TRUE(NextSpin());
    EXPECT_EQ(Shown(), ServerChips());
}

TEST_F(MachineVureridUvavuTest, TheFreeSpinsChipWildsFlashAsWildsOnTheirWins) {
    ASSERT_NO_FATAL_FAILURE(shipped.HoldEffects(*engine::GameObject::Create("Effects")->AddComponent<ABSlotEffectPrefab>()));
    ASSERT_TRUE(SpinToChoice(2000));
    Choice()->OnTypeSelect(Shared::ChooseFreeSpins);
    ASSERT_TRUE(StepUntil([&] { return machine->SpinRecord()->IsFreeSpinning; }, 30.0));
    // Each free spin's presentation, frame by frame until the next spin: a chip wild of a win plays the wild flash
    // instead of the win animation, while the other cells of its wins light.
    int flashed = 0, lit = 0;
    for (int spin = 0; spin < 60 && InSeries(); ++spin) {
        const auto played = NextSpin();
        ASSERT_TRUE(played);
        if (seriesEndShown) break;
        std::vector<const SymbolController*> seen;
        for (int frame = 0; frame < 45 * 4 && !machine->SpinRecord()->IsSpinning; ++frame) {
            for (const auto& [reel, cells] : M().Grid().CurReelSymbolResultListDic) {
                for (const auto& cell : cells) {
                    if (!cell || !cell->CurSymbolData) continue;
                    if (cell->CurSymbolData->Id != Shared::ChipWild) {
                        lit += cell->IsLineRewardEffect ? 1 : 0;
                        continue;
                    }
                    EXPECT_FALSE(cell->IsLineRewardEffect) << "spin " << spin;
                    const auto* effect = cell->SymbolEffectOnce.get();
                    if (effect == nullptr || effect->gameObject()->name().find(Machine::ChipWildEffect) == std::string::npos ||
                        std::find(seen.begin(), seen.end(), cell.get()) != seen.end())
                        continue;
                    seen.push_back(cell.get());
                    ++flashed;
                }
            }
            Frames(1);
        }
    }
    EXPECT_GT(flashed, 0) << "the seed's free spins pay with a chip wild";
    EXPECT_GT(lit, 0);
}

TEST_F(MachineVureridUvavuTest, OnlyFifteenValueChipsEndTheReSpinsAndAMarkerIsNoChip) {
    struct Case {
        const char* what;
        int chips;           // value chips on cells 0 up
        std::int32_t added;  // re-spins the reply adds, each a marker on a free cell
        bool last;
    };
    const Case cases[] = {
        {"14 chips and a marker", 14, 1, false},
        {"14 chips", 14, 0, false},
        {"15 chips", 15, 0, true},
    };
    SpinEventData& spin = *M().SpinRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spin.IsReSpin = true;
        spin.IsFreeSpin = false;
        spin.ReSpinCount = 2;
        M().LastRisingChips.clear();
        ProtoMessage::SpinResp reply;
        reply.element.assign(15, 1);
        for (int cell = 0; cell < c.chips; ++cell) {
            auto chip = std::make_shared<ProtoMessage::RisingChip>();
            chip->type = Shared::PlainKind;
            chip->value = 1;
            chip->index = cell;
            reply.rising_chips.push_back(chip);
            reply.element[static_cast<std::size_t>(cell)] = Shared::Chip;
        }
        reply.re_spin_num = c.added;
        SpinResultDecoding::Decoded decoded;
        M().Grid().DecodeSpinReply(reply, decoded);
        EXPECT_EQ(M().LastRisingChips.size(), static_cast<std::size_t>(c.chips + c.added));
        EXPECT_EQ(spin.ReSpinCount, c.last ? 0 : 2) << "the re-spins left";
        EXPECT_EQ(M().HoldsSpinEnd(), c.last) << "the collection is due";
    }
}

}  // namespace
