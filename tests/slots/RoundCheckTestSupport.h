#pragma once
// The round check's run: a machine entered through the machine screen, its bundle as the build packed it, against
// the local server with a fixed seed, and played by lumora's player at full speed (it taps Spin on the bottom bar
// and answers the pop-ups; a won series plays its own spins), the frames of fixed length and the game clock
// standing still while a spin waits for the server. Every spin the player is shown (Player::OnSpinShown) is
// captured (PresentedSpinCapture, the coins being the top bar's) and held to the next round on the server's record
// (RoundComparison); the coins shown once a series is over, as the player next taps Spin, are held to the coins
// the server had stored before the next round. The texts the screen shows (ScreenTexts) and the bottom bar's win
// counter are gathered until the next spin starts, when they are held to the spin's round
// (RoundComparison::CompareShown), the last spin's at the run's end. A spin that is never shown, or has no round, is a
// difference too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/log/IUserLogCollector.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/UserModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/services/IBundleService.h"
#include "app/services/IGameScreen.h"
#include "app/text/LowerCase.h"
#include "platform/engine/bundles/AssetBundle.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/device/Screen.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/GamePlayScene.h"
#include "slots/scene/GameScreenService.h"
#include "tests/TestPaths.h"
#include "tests/bundles/BundleLoads.h"
#include "tests/bundles/PackedBundles.h"
#include "tests/gameserver/maths/ReferenceEvaluator.h"
#include "protocol/ProtoLoader.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "tests/net/NetTestSupport.h"
#include "tools/lumora/ComponentClasses.h"
#include "tools/lumora/Player.h"
#include "tools/lumora/PlayerScript.h"
#include "tools/lumora/Transcript.h"
#include "tools/roundcheck/PresentedSpinCapture.h"
#include "tools/roundcheck/RoundComparison.h"
#include "tools/roundcheck/ScreenTexts.h"
#include "ui/effects/numbers/NumberStep.h"
#include "ui/effects/numbers/NumberStepWin.h"
#include "ui/topbar/TopBar.h"

namespace slottest {

using bundles_test::PackedBundles;

class RoundCheckRun : public nettest::NetTest {
public:
    static constexpr std::uint64_t kSeed = 20261227;

protected:
    // Game time a spin may take from one shown spin to the next before the run counts it as lost: two minutes.
    static constexpr int kStallFrames = 45 * 120;

    void SetUp() override {
        NetTest::SetUp();
        // The client's user log goes nowhere: the net tests' sink keeps every line, tens of kilobytes a spin (the
        // top bar's idle checks, the commands' lines), which a run of many spins would hold to its end.
        ServiceSlot<IUserLogCollector>::Clear();
        DeclareComponentClasses();
        UserModel::instance = std::make_shared<UserModel>();
        GamePlayControllers::ResetAll();
        GamePlayScene::Register();
        ServiceSlot<IGameScreen>::Install(&GameScreenService::Shared());
        ServiceSlot<IBundleService>::Install(&bundles);
        LoadingControllers::IsLoading = false;
        engine::Screen::SetResolution(1280, 720);
        game->Game().MachineSide().Seed(seed);
        // What the screen shows of the machine's own rounds: its player leaves no level, whose bonus the round
        // does not hold, unless LUMORA_ROUNDCHECK_LEVELS asks for a new player's levels.
        if (std::getenv("LUMORA_ROUNDCHECK_LEVELS") == nullptr) game->startLevel = nettest::SeasonedLevel;
    }
    void TearDown() override {
        GamePlayControllers::ResetAll();
        ServiceSlot<IBundleService>::Clear();
        LoadingControllers::IsLoading = false;
        NetTest::TearDown();
    }

    // Enters the machine (from its packed bundle unless built in) and waits for its screen to be ready; false when it
    // never is.
    bool Open(int machineId) {
        IGameScreen::GameStartState start;
        start.GameRommId = start.GameRommCode = machineId;
        // Machine 1 is built into the app; the others come from their bundles.
        start.IsSlotMachineInLocal = machineId == 1;
        start.SlotMachineBundleName = "slotmachine_" + std::to_string(machineId);
        start.SlotMachineBundleVersion = 1;
        start.SlotMachineAssetName = "SlotMachine_" + std::to_string(machineId);
        ServiceSlot<IGameScreen>::Get().SetGameStart(start);
        screen = engine::GameObject::Create("GamePlay");
        GamePlayScene::Build(*screen);
        if (ClientBase::JoinZoneResp_N == nullptr) GuestLogin();
        return StepUntil([] { return GamePlayControllers::IsGameStartComplete && LiveMachine(); });
    }

    void Close() {
        engine::Object::Destroy(screen);
        screen = nullptr;
        Frames(2);
    }

    // The coins the top bar shows: the balance its counter counts to.
    static std::int64_t ShownCoins() {
        const TopBar* bar = TopBar::Instance.get();
        return bar != nullptr && bar->CoinNumberStep != nullptr ? bar->CoinNumberStep->TarNumber : -1;
    }

    // The win the bottom bar's counter counts to; none while it is hidden.
    static std::optional<std::int64_t> CountedWin() {
        const BottomBar* bar = BottomBar::Instance.get();
        if (bar == nullptr || bar->WinContainer == nullptr || !bar->WinContainer->activeSelf() ||
            bar->WinNumberStep == nullptr)
            return std::nullopt;
        return bar->WinNumberStep->TarNumber;
    }

    static bool Spinning() {
        const SlotMachineController* machine = LiveMachine();
        return machine != nullptr && machine->SpinRecord() != nullptr && machine->SpinRecord()->IsSpinning;
    }

    std::string PlayerId() const { return UserModel::Instance()->UserID.value_or(""); }

    // Both sides above read the spin's pays from the reply the server wrote with its own evaluator, so the round
    // is also held to the definition's pay for the window it shows, read by the plain reference: on a machine that
    // plays its definition as it is (no rules, no gift symbols) the round's win; on any other whose server entry
    // says its listed pays are the definition's for its window (MachineEntry::ListedPays), the units of the line
    // and way pays its reply lists (what its feature parts add, listed apart or paid beside them, left out).
    // "" when they agree.
    static std::string DefinitionsPay(const slotmaths::SlotMachine& maths, const gameserver::RoundRecord& round) {
        const auto& d = maths.Definition();
        if (round.Played == gameserver::RoundRecord::ReSpin) return {};
        // A window the rules grew past the definition's rows is not the definition's to pay.
        if (round.Reels != d.ReelCount() || round.Rows != d.MaxRowCount() ||
            round.Grid.size() != static_cast<std::size_t>(round.Reels * round.Rows))
            return {};
        const bool plain = maths.Rules() == nullptr && !d.Gift;
        using Listed = slotmaths::MachineEntry::ListedPays;
        const auto* entry = slotmaths::MachineEntry::Find(round.MachineId);
        const Listed listed = entry != nullptr ? entry->Pays : Listed::Definition;
        const bool definitions = listed == Listed::Definition ||
                                 (listed == Listed::BaseSpins && round.Played == gameserver::RoundRecord::Base);
        if (!plain && !definitions) return {};
        slotmaths::Grid window;
        window.Resize(round.Reels, round.Rows);
        for (std::size_t cell = 0; cell < round.Grid.size(); ++cell) window.Cells[cell] = round.Grid[cell];
        slotmaths::Evaluation pays;
        const referencetest::ReferenceEvaluator reference(d, maths.Evaluator().Pays());
        reference.Evaluate(window, round.Played == gameserver::RoundRecord::Free, pays);
        const std::string named = "round " + std::to_string(round.Id) + ": ";
        if (plain) {
            const std::int64_t bet = round.Played == gameserver::RoundRecord::Base ? round.Bet : round.Before.Bet;
            const std::int64_t expected = pays.Total * d.BetMultiplier(bet) + pays.ScatterPay * bet;
            if (expected == round.Win) return {};
            return named + "win " + std::to_string(round.Win) + ", the definition pays " + std::to_string(expected) +
                   " for its window";
        }
        std::int64_t units = 0;
        for (const auto& pay : round.Pays) {
            if (pay.Index >= 0) units += pay.Units;
        }
        const std::int64_t expected = pays.Total - pays.GiftPay;
        if (units == expected) return {};
        return named + "its lines and ways list " + std::to_string(units) + " units, the definition pays " +
               std::to_string(expected) + " for its window";
    }

    // Each grid's scatter win on a round of several grids (its reply's grid windows evaluated by the definition);
    // none on a round of one grid.
    static std::vector<std::int64_t> GridScatterWins(const slotmaths::SlotMachine& maths,
                                                     const gameserver::RoundRecord& round) {
        const auto reply = ProtoLoader::DeserializeObject<ProtoMessage::SpinResp>(round.Reply);
        if (!reply || reply->pepper_results.size() < 2) return {};
        const std::int64_t bet = round.Played == gameserver::RoundRecord::Base ? round.Bet : round.Before.Bet;
        std::vector<std::int64_t> wins;
        for (const auto& share : reply->pepper_results) {
            slotmaths::Grid window;
            window.Resize(round.Reels, round.Rows);
            if (!share || share->element.size() != window.Cells.size()) return {};
            for (std::size_t cell = 0; cell < share->element.size(); ++cell) window.Cells[cell] = share->element[cell];
            slotmaths::Evaluation pays;
            maths.Evaluator().Evaluate(window, round.Played == gameserver::RoundRecord::Free, pays);
            wins.push_back(pays.ScatterPay * bet);
        }
        return wins;
    }

    // The player plays the open machine until `rounds` spins have been shown, or `frames` frames have passed when
    // given; every difference found, each naming its round.
    std::vector<std::string> PlayAndCheck(int machineId, int rounds, std::optional<int> frames = std::nullopt) {
        std::vector<std::string> differences;
        const std::string machineName = "machine " + std::to_string(machineId);
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::fopen("/dev/null", "w"), &std::fclose);
        Transcript transcript(sink.get());
        transcript.SetQuiet(true);
        ScreenTexts texts;
        // Every round is a spin presented: the player takes no prize a machine offers in place of its free spins
        // (which plays no reels).
        Player::Pace pace = Player::FullSpeed();
        pace.takesPrizes = false;
        Player player(transcript, script ? *script : PlayerScript::Spins(rounds), -1, seed, machineId, pace);
        std::optional<gameserver::RoundRecord> last;
        // The spin shown last, whose presentation runs until the next spin starts.
        struct Presenting {
            PresentedSpin Seen;
            gameserver::RoundRecord Round;
            RoundComparison::Rules Rules;
        };
        std::optional<Presenting> presenting;
        const auto presented = [&] {
            if (!presenting) return;
            presenting->Seen.Texts = texts.Take();
            // A collect after the series' last round is over once its presentation is.
            if (LiveMachine() != nullptr) presenting->Rules.SeriesEndCredit = LiveMachine()->Recorded.SeriesEndCredit;
            const auto difference =
                RoundComparison::CompareShown(presenting->Seen, presenting->Round, presenting->Rules);
            if (!difference.empty()) differences.push_back(difference);
            presenting.reset();
        };
        bool heldCoins = false;
        // The coins shown when the player taps Spin after a series that held them, with the series' last round: they
        // are held to the coins the server had stored before the next round, which hold whatever a feature of the
        // series credited after its last round (a collect, a dice game played at the end).
        std::optional<std::pair<std::int64_t, gameserver::RoundRecord>> seriesEnd;
        bool lost = false;
        player.OnSpinShown([&](SlotMachineController& machine) {
            const auto next = server->Rounds().Rounds(PlayerId(), machineId, last ? last->Id : 0, 1);
            if (next.empty()) {
                differences.push_back(machineName + ": spin " + std::to_string(shown) + " has no round on record");
                lost = true;
                return;
            }
            ++shown;
            if (seriesEnd) {
                const auto difference =
                    RoundComparison::CompareSeriesEnd(seriesEnd->first, seriesEnd->second, next.front().BalanceBefore);
                if (!difference.empty()) differences.push_back(difference);
                seriesEnd.reset();
            }
            const bool reSpinOpens = next.front().ReSpins > 0 && next.front().Played != gameserver::RoundRecord::ReSpin;
            const bool lastOpened = last && last->ReSpins > 0 && last->Played != gameserver::RoundRecord::ReSpin;
            if (reSpinOpens) {
                reSpinOpening = next.front().Win;
            } else if (next.front().Played == gameserver::RoundRecord::ReSpin && next.front().Before.ReSpinDone == 0 &&
                       !lastOpened) {
                // A series a feature opened between two spins (a box pick's prize) has no opening win.
                reSpinOpening = 0;
            }
            last = next.front();
            const auto seen = PresentedSpinCapture::Capture(machine, ShownCoins());
            const auto* maths = game->Game().MachineSide().MachineOf(machineId);
            std::vector<std::int32_t> waysWildIds;
            if (maths && maths->Definition().AllLine) {
                for (const auto& symbol : maths->Definition().Symbols()) {
                    const auto type = maths->Definition().TypeOf(symbol.Id);
                    if (type == slotdef::Wild || type == slotdef::WildScatter) waysWildIds.push_back(symbol.Id);
                }
            }
            const auto* entry = MachineRegistry::Find(machineId);
            const RoundComparison::Rules rules{
                .ReSpinOpeningWin = reSpinOpening,
                .ReSpinsLeft = maths && maths->Rules() && maths->Rules()->RepliesReSpinsLeft(),
                .ReSpinsPayAlong = maths && maths->Rules() && maths->Rules()->ReSpinsPayAlong(),
                .WaysWildIds = waysWildIds,
                .ReSpinTotalEach = entry != nullptr && entry->Capture.ReSpinTotalEach,
                .FreeSpinsShownApart = entry != nullptr ? entry->Capture.FreeSpinsShownApart : 0,
                .ScatterPaysApart = entry != nullptr && entry->Capture.ScatterPaysApart,
                .GridScatterWins = maths ? GridScatterWins(*maths, *last) : std::vector<std::int64_t>{}};
            const auto difference = RoundComparison::Compare(seen, *last, rules);
            if (!difference.empty()) differences.push_back(difference);
            if (maths) {
                const auto independent = DefinitionsPay(*maths, *last);
                if (!independent.empty()) differences.push_back(machineName + ": " + independent);
            }
            presenting = Presenting{seen, *last, rules};
            // The player may start the next spin in the frame it saw this one shown: what the bottom bar counts now
            // is part of its presentation.
            if (const auto counted = CountedWin()) presenting->Seen.CountedWin = counted;
            heldCoins = seen.CoinsHeld;
            if (afterShown) afterShown(machine);
        });
        // The run ends as the player would start a spin once `until` says so.
        bool ended = false;
        player.OnSpinPressed([&] {
            if (until && last && until(*last)) ended = true;
            if (!heldCoins || !last) return;
            heldCoins = false;
            seriesEnd.emplace(ShownCoins(), *last);
        });
        int sinceShown = 0;
        int lastShown = shown;
        bool wasSpinning = Spinning();
        // The last spin's presentation runs on until the player's next spin starts, or the player stops.
        for (int frame = 0;
             !lost && !ended && (shown < rounds || presenting) && !player.Done() && (!frames || frame < *frames);
             ++frame) {
            const bool machineTime = SessionFrame(transcript, player, [&] {
                const bool spinning = Spinning();
                if (spinning && !wasSpinning) {
                    presented();
                    texts.Take();
                }
                wasSpinning = spinning;
                if (const auto counted = CountedWin(); presenting && !spinning && counted)
                    presenting->Seen.CountedWin = counted;
                // What the machine credited after the round, until the next spin starts.
                if (presenting && !spinning && LiveMachine() != nullptr)
                    presenting->Rules.CreditedAfter = LiveMachine()->Recorded.CreditedAfterSpin;
            });
            sinceShown = shown != lastShown ? 0 : sinceShown + (machineTime ? 1 : 0);
            lastShown = shown;
            if (sinceShown > kStallFrames) {
                differences.push_back(machineName + ": spin " + std::to_string(shown + 1) + " was never shown");
                break;
            }
        }
        presented();
        if (!frames && !lost && !ended && !script && shown < rounds && differences.empty())
            differences.push_back(machineName + ": the player stopped after " + std::to_string(shown) + " spins");
        return differences;
    }

    // The seed of the client's random source and of the server's slot maths; a run that plays another sets it
    // before SetUp.
    std::uint64_t seed = kSeed;
    // One frame of a session: stepped at the fixed frame length, or with the game clock held while a spin waits for
    // the server; then the transcript, `beforePlayer` and the player observe it. True when the frame was the
    // machine's time, false when it waited on the server (a spin's result, or the answer to a feature command such
    // as a pick's tap).
    bool SessionFrame(Transcript& transcript, Player& player, const std::function<void()>& beforePlayer = {}) {
        const bool waiting = Player::AwaitingResult();
        // The frame takes in everything the server owed the client before it (AwaitServer), so a spin's result
        // comes at the same frame however loaded the machine is.
        AwaitServer();
        engine::Engine::Step(waiting ? 0.0f : nettest::kFrame);
        transcript.Observe();
        if (beforePlayer) beforePlayer();
        player.Observe();
        const bool answerDue = !waiting && client->SocketClient &&
                               client->AwaitsAnswer(std::chrono::seconds(10), ClientBase::AnswerOf("heartbeat"));
        return !waiting && !answerDue;
    }

    // What the player does in place of `rounds` taps of Spin (a bet step changed between spins).
    std::optional<std::vector<PlayerAction>> script;
    // Asked as the player taps Spin, with the last round shown: true ends the run there (that spin's round is
    // played but not checked).
    std::function<bool(const gameserver::RoundRecord& last)> until;
    // Called on each shown spin once it has been checked; a test plants a client fault here.
    std::function<void(SlotMachineController&)> afterShown;
    int shown = 0;
    std::int64_t reSpinOpening = 0;
    PackedBundles bundles;
    engine::GameObject* screen = nullptr;
};

}  // namespace slottest
