// Every spin the client presents is the round the server played: each machine the server offers with real maths
// is entered through the machine screen and played by lumora's player from a fixed seed (RoundCheckRun), stepped
// at 45 frames per second with no waiting beyond the network's, a won series playing its own spins, and after
// each stop the reels, the win lines with their amounts, the series mode, the free-spin and re-spin counts and
// totals and the coins the top bar shows are held to the server's round record, and once each spin's presentation
// is over every amount the screen wrote for it (RoundComparison says when the client settles each). A reply whose
// line index is flipped on the way, one whose line pays more than the server credits (its tip showing it) and a
// client that miscounts a free-spin series make the check fail naming that round.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <atomic>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "app/payloads/SpinEventData.h"
#include "protocol/ProtoLoader.h"
#include "slots/scene/tips/FreeSpinLayer_Start.h"
#include "slots/scene/tips/LineRewardTip.h"
#include "tests/gameserver/MachineDefinitions.h"
#include "tests/slots/RoundCheckTestSupport.h"

namespace {

// Each machine plays SpinsEach() spins from each of the seeds, one test a machine and seed, so that the run spreads
// over the cores and a rare path (a retrigger inside a retrigger, a full grid, a win on a series' last spin) comes up
// on every machine that has one. Under the address sanitizer every frame costs several times as much: one seed's 2,000
// spins still walk every presentation path of a machine inside the per-test time limit. The long run outside the
// suite (scripts/roundcheck-long) sets both with LUMORA_ROUNDCHECK_SPINS and LUMORA_ROUNDCHECK_SEEDS (a comma list).
#if defined(__SANITIZE_ADDRESS__)
#define LUMORA_ROUNDCHECK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMORA_ROUNDCHECK_SANITIZED 1
#endif
#endif
#if defined(LUMORA_ROUNDCHECK_SANITIZED)
constexpr int kDefaultSpins = 2000;
constexpr std::uint64_t kDefaultSeeds[] = {slottest::RoundCheckRun::kSeed};
#else
constexpr int kDefaultSpins = 5000;
constexpr std::uint64_t kDefaultSeeds[] = {slottest::RoundCheckRun::kSeed, 777, 778, 779};
#endif

int SpinsEach() {
    const char* spins = std::getenv("LUMORA_ROUNDCHECK_SPINS");
    return spins != nullptr && std::atoi(spins) > 0 ? std::atoi(spins) : kDefaultSpins;
}

std::vector<std::uint64_t> Seeds() {
    const char* list = std::getenv("LUMORA_ROUNDCHECK_SEEDS");
    std::vector<std::uint64_t> seeds;
    if (list == nullptr || *list == '\0') return {std::begin(kDefaultSeeds), std::end(kDefaultSeeds)};
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) seeds.push_back(std::stoull(item));
    if (seeds.empty()) return {std::begin(kDefaultSeeds), std::end(kDefaultSeeds)};
    return seeds;
}

struct MachineSeed {
    int Machine = 0;
    std::size_t SeedIndex = 0;
};

std::vector<MachineSeed> MachineSeeds() {
    std::vector<MachineSeed> runs;
    const std::size_t seeds = Seeds().size();
    for (const int code : machinetest::DefinitionCodes())
        for (std::size_t i = 0; i < seeds; ++i) runs.push_back({code, i});
    return runs;
}

using RoundCheckTest = slottest::RoundCheckRun;

class EveryMachineRoundCheck : public RoundCheckTest, public ::testing::WithParamInterface<MachineSeed> {
protected:
    void SetUp() override {
        seed = Seeds()[GetParam().SeedIndex];
        RoundCheckTest::SetUp();
    }
};

TEST_P(EveryMachineRoundCheck, SpinsShowWhatTheServerPlayed) {
    const int id = GetParam().Machine;
    const int spins = SpinsEach();
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_NE(game->Game().MachineSide().MachineOf(id), nullptr);
    // The machine screen enters a downloaded machine from its bundle.
    if (id != 1 && !slottest::PackedBundles::Packed("SlotMachine_" + std::to_string(id)))
        GTEST_SKIP() << "machine " << id << " has no packed bundle to enter it from";
    ASSERT_TRUE(Open(id));
    const auto differences = PlayAndCheck(id, spins);
    Close();
    std::string first;
    for (std::size_t i = 0; i < std::min<std::size_t>(differences.size(), 3); ++i) first += differences[i] + "\n";
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences on machine " << id << " (seed " << seed
                                     << "), the first:\n"
                                     << first;
    // The rounds played are the ones served: each replays from its record (the player may have started one more
    // spin as the run ended).
    EXPECT_EQ(shown, spins);
    const auto rounds = server->Rounds().Rounds(PlayerId(), id);
    EXPECT_GE(rounds.size(), static_cast<std::size_t>(spins));
    const auto free = std::count_if(rounds.begin(), rounds.end(),
                                    [](const auto& r) { return r.Played == gameserver::RoundRecord::Free; });
    // 2,000 spins of a seed win free spins on every machine whose scatters award them (a hold-and-spin machine plays
    // re-spin series instead); a tenth of them need not.
    const auto& rules = game->Game().MachineSide().MachineOf(id)->Definition().Rules;
    const bool awardsFree = std::any_of(rules.begin(), rules.end(), [](const auto& r) {
        return r.Type == slotdef::SymbolType::Scatter || r.Type == slotdef::SymbolType::WildScatter;
    });
    const auto reSpins = std::count_if(rounds.begin(), rounds.end(),
                                       [](const auto& r) { return r.Played == gameserver::RoundRecord::ReSpin; });
    if (spins >= 2000) {
        EXPECT_GT(awardsFree ? free : free + reSpins, 0) << "the run played its series";
    }
    for (const auto& round : rounds) ASSERT_EQ(game->Game().MachineSide().Replay(round), "");
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryMachineRoundCheck, ::testing::ValuesIn(MachineSeeds()),
                         [](const ::testing::TestParamInfo<MachineSeed>& run) {
                             return "Machine" + std::to_string(run.param.Machine) + "_Seed" +
                                    std::to_string(run.param.SeedIndex + 1);
                         });

// Rare paths met at seeds the suite does not otherwise play, each played up to the round where the client once
// showed otherwise than the server played: a free spin that retriggers right after a retrigger (Vozirudove, whose
// next spin once started while the bottom bar still added the spins, and lost its own award), and a jackpot won on
// the last free spin (Davevu, whose series end once showed the coins without it).
struct FoundAt {
    int Machine;
    std::uint64_t Seed;
    int Spins;
};

class RoundCheckAtFoundSeeds : public RoundCheckTest, public ::testing::WithParamInterface<FoundAt> {
protected:
    void SetUp() override {
        seed = GetParam().Seed;
        RoundCheckTest::SetUp();
    }
};

TEST_P(RoundCheckAtFoundSeeds, TheRoundShowsWhatTheServerPlayed) {
    const auto& found = GetParam();
    if (!slottest::PackedBundles::Packed("SlotMachine_" + std::to_string(found.Machine)))
        GTEST_SKIP() << "machine " << found.Machine << " has no packed bundle to enter it from";
    ASSERT_TRUE(Open(found.Machine));
    const auto differences = PlayAndCheck(found.Machine, found.Spins);
    Close();
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences, the first:\n"
                                     << (differences.empty() ? "" : differences.front());
}

INSTANTIATE_TEST_SUITE_P(Rare, RoundCheckAtFoundSeeds,
                         ::testing::Values(FoundAt{69, 57721, 1320}, FoundAt{86, 99991, 990}),
                         [](const ::testing::TestParamInfo<FoundAt>& run) {
                             return "Machine" + std::to_string(run.param.Machine) + "_Seed" +
                                    std::to_string(run.param.Seed);
                         });

// The first spin reply that lists a line is changed on its way to the client.
class ChangedReply : public RoundCheckTest {
protected:
    void ChangeFirstLine(std::function<void(ProtoMessage::LinePay&)> change) {
        game->outgoing = [this, change](const std::string& command, realtime::ParamObjectPtr& params) {
            if (command != "spin" || changed) return;
            const auto bytes = params->GetByteArray("b");
            if (!bytes) return;
            auto reply = ProtoLoader::DeserializeObject<ProtoMessage::SpinResp>(*bytes);
            if (!reply || reply->line_pay.empty()) return;
            change(*reply->line_pay.front());
            params->PutByteArray("b", ProtoLoader::SerializeObject(*reply));
            changed = true;
        };
    }
    // The changed round: the first on record whose reply lists a line.
    std::string ChangedRoundName() {
        for (const auto& r : server->Rounds().Rounds(PlayerId(), 1)) {
            if (!r.Pays.empty()) return "round " + std::to_string(r.Id) + " ";
        }
        return "none";
    }
    std::atomic<bool> changed = false;
};

TEST_F(ChangedReply, OneLineIndexFlippedFailsTheCheckNamingItsRound) {
    ChangeFirstLine([](ProtoMessage::LinePay& pay) { pay.index ^= 1; });
    ASSERT_TRUE(Open(1));
    const auto differences = PlayAndCheck(1, 60);
    Close();
    ASSERT_TRUE(changed) << "a spin of the run won a line";
    // Only the spin whose reply was changed: its lines at the stop, and its tip naming a line the server did not pay.
    ASSERT_EQ(differences.size(), 2u) << differences.front();
    EXPECT_EQ(differences[0].rfind(ChangedRoundName(), 0), 0u) << differences[0];
    EXPECT_NE(differences[0].find("win lines: client"), std::string::npos) << differences[0];
    EXPECT_EQ(differences[1].rfind(ChangedRoundName(), 0), 0u) << differences[1];
    EXPECT_NE(differences[1].find("win tip \""), std::string::npos) << differences[1];
}

TEST_F(ChangedReply, AFirstLinePayingTwentyFiveTimesAsMuchFailsItsTipNamingItsRound) {
    ChangeFirstLine([](ProtoMessage::LinePay& pay) { pay.value *= 25; });
    ASSERT_TRUE(Open(1));
    const auto differences = PlayAndCheck(1, 60);
    Close();
    ASSERT_TRUE(changed) << "a spin of the run won a line";
    const auto named = ChangedRoundName();
    const auto tip = std::find_if(differences.begin(), differences.end(), [&](const std::string& d) {
        return d.rfind(named, 0) == 0 && d.find("win tip \"") != std::string::npos;
    });
    EXPECT_NE(tip, differences.end()) << (differences.empty() ? "none" : differences.front());
    for (const auto& d : differences) EXPECT_EQ(d.rfind(named, 0), 0u) << d;
}

// A client fault planted between two free spins of a series shows on the next round, named by it.
class PlantedSeriesFault : public RoundCheckTest {
protected:
    void ExpectNamed(void (*plant)(SpinEventData&), const std::string& item) {
        ASSERT_TRUE(Open(1));
        std::optional<std::int64_t> plantedAfter;
        afterShown = [&](SlotMachineController& machine) {
            // Between two free spins, with one more still to come.
            auto& spin = *machine.SpinRecord();
            if (plantedAfter || !spin.IsFreeSpin || spin.FreeSpinCount < 2) return;
            plant(spin);
            const auto rounds = server->Rounds().Rounds(PlayerId(), 1);
            plantedAfter = rounds.empty() ? 0 : rounds.back().Id;
        };
        const auto differences = PlayAndCheck(1, 300);
        Close();
        ASSERT_TRUE(plantedAfter) << "a free-spin series was won in the run";
        ASSERT_FALSE(differences.empty());
        const auto next = server->Rounds().Rounds(PlayerId(), 1, *plantedAfter, 1);
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(differences.front().rfind("round " + std::to_string(next.front().Id) + " ", 0), 0u)
            << differences.front();
        EXPECT_NE(differences.front().find(item + ": client"), std::string::npos) << differences.front();
    }
};

TEST_F(PlantedSeriesFault, OneFreeSpinTooManyLeftFailsTheCheckNamingTheNextRound) {
    ExpectNamed([](SpinEventData& s) { ++s.FreeSpinCount; }, "free spins left");
}

TEST_F(PlantedSeriesFault, OneCoinTooManyInTheSeriesTotalFailsTheCheckNamingTheNextRound) {
    ExpectNamed([](SpinEventData& s) { ++s.FreeSpinAmountSum; }, "free-spin total");
}

// No machine with real maths plays re-spins yet, so a re-spin's round is made here: the second re-spin of a
// series opened by a spin that won 50, the first having won 30 and this one 20.
gameserver::RoundRecord SecondReSpin() {
    gameserver::RoundRecord played;
    played.Id = 7;
    played.Played = gameserver::RoundRecord::ReSpin;
    played.Win = 20;
    played.Before.ReSpinLeft = 2;
    played.Before.ReSpinDone = 1;
    played.Before.ReSpinWon = 30;
    played.After.ReSpinLeft = 1;
    played.After.ReSpinDone = 2;
    played.After.ReSpinWon = 50;
    return played;
}
// That re-spin as the client counts it: its win, one re-spin left of three.
PresentedSpin SecondReSpinShown() {
    PresentedSpin shown;
    shown.InReSpins = shown.CoinsHeld = true;
    shown.Win = 20;
    shown.ReSpinsLeft = 1;
    shown.ReSpinsAwarded = 3;
    return shown;
}

TEST(RoundComparisonOfAReSpin, TheTotalShownOpensWithTheOpeningWinAndAddsEachReSpin) {
    const auto played = SecondReSpin();
    PresentedSpin shown = SecondReSpinShown();
    const struct {
        std::int64_t total;
        bool same;
    } cases[] = {{100, true}, {50, false}, {101, false}};
    for (const auto& c : cases) {
        shown.ReSpinsTotal = c.total;
        const auto difference = RoundComparison::Compare(shown, played, {.ReSpinOpeningWin = 50});
        EXPECT_EQ(difference.empty(), c.same) << c.total << ": " << difference;
        if (!c.same) {
            EXPECT_NE(difference.find("re-spin total: client " + std::to_string(c.total)), std::string::npos);
        }
    }
}

// A machine whose re-spin total counts each re-spin's own win outside free spins (ReSpinTotalEach): the total and
// the bottom bar show this re-spin's 20; the series' running 100 is then a difference.
TEST(RoundComparisonOfAReSpin, AnOwnWinTotalIsHeldToTheReSpinsWin) {
    const auto played = SecondReSpin();
    PresentedSpin shown = SecondReSpinShown();
    const RoundComparison::Rules own{.ReSpinOpeningWin = 50, .ReSpinTotalEach = true};
    for (const auto& [total, same] : std::vector<std::pair<std::int64_t, bool>>{{20, true}, {100, false}}) {
        shown.ReSpinsTotal = total;
        shown.CountedWin = total;
        EXPECT_EQ(RoundComparison::Compare(shown, played, own).empty(), same) << total;
        EXPECT_EQ(RoundComparison::CompareShown(shown, played, own).empty(), same) << total;
    }
}

// Free spins won during re-spins open when the last re-spin's presentation ends: its start pop-up counts every
// spin the series won, whichever round won them.
TEST(RoundComparisonOfAReSpin, TheStartPopUpAfterTheLastReSpinCountsEverySpinWon) {
    auto played = SecondReSpin();
    played.Before.ReSpinLeft = 1;
    played.After.ReSpinLeft = 0;
    played.After.FreeLeft = 16;
    played.FreeSpins = 8;
    PresentedSpin shown;
    shown.CountedWin = 20;
    const RoundComparison::Rules own{.ReSpinTotalEach = true};
    shown.Texts = {{FreeSpinLayer_Start::ShownAt, "16 free spins"}};
    EXPECT_EQ(RoundComparison::CompareShown(shown, played, own), "");
    shown.Texts = {{FreeSpinLayer_Start::ShownAt, "8 free spins"}};
    EXPECT_NE(RoundComparison::CompareShown(shown, played, own).find("free spins awarded"), std::string::npos);
}

// A machine whose replies count the re-spins left (a hold-and-spin series): the client adds what the count grew by
// besides the re-spin it took, and its series runs from the opening spin on.
TEST(RoundComparisonOfAReSpin, ARepliedCountOfReSpinsLeftIsHeldToWhatTheClientAdded) {
    auto played = SecondReSpin();
    played.Win = 0;
    played.Before.ReSpinWon = 0;
    const struct {
        const char* says;
        std::int32_t leftAfter, added;
        bool running;
        const char* differs;  // nullptr: no difference
    } cases[] = {
        {"no new chip", 1, 0, true, nullptr},
        {"a new chip sets the count back to 3", 3, 2, true, nullptr},
        {"the count taken as re-spins won", 3, 3, true, "re-spins won"},
        {"a re-spin shown outside the series", 1, 0, false, "re-spin mode"},
    };
    for (const auto& c : cases) {
        played.ReSpins = c.leftAfter;
        PresentedSpin shown;
        shown.ReSpinRunning = shown.CoinsHeld = c.running;
        shown.ReSpinsWon = c.added;
        shown.ReSpinsLeft = 1;
        shown.ReSpinsAwarded = 3;
        shown.ReSpinsTotal = 50;
        const auto difference = RoundComparison::Compare(shown, played, {.ReSpinOpeningWin = 50, .ReSpinsLeft = true});
        if (c.differs) {
            EXPECT_NE(difference.find(c.differs), std::string::npos) << c.says << ": " << difference;
        } else {
            EXPECT_EQ(difference, "") << c.says;
        }
    }
    // A full grid ends the series on this re-spin, before its count runs out: none is left.
    played.ReSpins = 0;
    played.After = {};
    PresentedSpin ended;
    ended.ReSpinRunning = ended.CoinsHeld = true;
    ended.ReSpinsAwarded = 3;
    ended.ReSpinsTotal = 50;
    EXPECT_EQ(RoundComparison::Compare(ended, played, {.ReSpinOpeningWin = 50, .ReSpinsLeft = true}), "");
    ended.ReSpinsLeft = 1;
    EXPECT_NE(RoundComparison::Compare(ended, played, {.ReSpinOpeningWin = 50, .ReSpinsLeft = true})
                  .find("re-spins left: client 1"),
              std::string::npos);
    // The spin that opens the series: the client's series runs from it.
    gameserver::RoundRecord opening;
    opening.ReSpins = 3;
    PresentedSpin shown;
    shown.ReSpinRunning = shown.CoinsHeld = true;
    shown.ReSpinsWon = 3;
    EXPECT_EQ(RoundComparison::Compare(shown, opening, {.ReSpinsLeft = true}), "");
}

// The amounts a spin's presentation wrote, held to a recorded round of machine 1 at a bet of 2,500 (a multiplier of
// 100 coins a unit): two lines of 3 paying 40 units each on pay lines 4 and 12, three scatters paying 2 times the
// bet, and ten free spins won.
class RoundComparisonOfShownAmounts : public ::testing::Test {
protected:
    static gameserver::RoundRecord Triggering() {
        gameserver::RoundRecord played;
        played.Id = 12;
        played.MachineId = 1;
        played.Bet = 2500;
        played.Multiplier = 100;
        played.Pays = {{.Symbol = 5, .Count = 3, .Units = 40, .Index = 3, .Amount = 4000},
                       {.Symbol = 5, .Count = 3, .Units = 40, .Index = 11, .Amount = 4000}};
        played.ScatterWin = 5000;
        played.Win = 13000;
        played.FreeSpins = 10;
        return played;
    }
    // The series' last free spin, the tenth: 1,000 coins so far, the triggering spin's included, and 200 now.
    static gameserver::RoundRecord LastFreeSpin() {
        gameserver::RoundRecord played;
        played.Id = 22;
        played.Played = gameserver::RoundRecord::Free;
        played.Multiplier = 100;
        played.Pays = {{.Symbol = 7, .Count = 3, .Units = 2, .Index = 0, .Amount = 200}};
        played.Win = 200;
        played.Before.FreeLeft = 1;
        played.Before.FreeDone = 9;
        played.Before.FreeWon = 1000;
        return played;
    }
    static std::string Compare(const gameserver::RoundRecord& played, std::vector<PresentedSpin::Text> texts,
                               std::optional<std::int64_t> counted, RoundComparison::Rules rules = {}) {
        PresentedSpin shown;
        shown.Texts = std::move(texts);
        shown.CountedWin = counted;
        return RoundComparison::CompareShown(shown, played, rules);
    }
};

// Before scatters paid per total bet the server credited 2 units a line bet (200 coins here) while the tip showed
// the pay times the total bet: the tip is 25 times the scatter win recorded.
TEST_F(RoundComparisonOfShownAmounts, TheOldScatterTipOfTwentyFiveTimesTheCreditFails) {
    auto played = Triggering();
    played.ScatterWin = 200;
    played.Win = 8200;
    const auto difference = Compare(played, {{"LineRewardTip", "3 WINS 5000"}}, 8200);
    EXPECT_NE(difference.find("round 12 "), std::string::npos) << difference;
    EXPECT_NE(difference.find("win tip \"3 WINS 5000\": client 5000"), std::string::npos) << difference;
    EXPECT_NE(difference.find("scatter win 200"), std::string::npos) << difference;
    // The tip of today's client, the pay times the total bet, is the scatter win the server credits.
    EXPECT_EQ(Compare(Triggering(), {{"LineRewardTip", "3 WINS 5000"}}, 13000), "");
}

TEST_F(RoundComparisonOfShownAmounts, EachAmountWrittenIsHeldToTheRound) {
    const struct {
        const char* where;
        const char* text;
        const char* differs;  // the item reported, or null when the text shows the round
    } cases[] = {
        {"LineRewardTip", "3 WINS 4000 (line 4)", nullptr},
        {"LineRewardTip", "3 WINS 4000 (x2) = 8000 (line 4,9)", "win tip"},  // line 9 paid nothing
        {"LineRewardTip", "3 WINS 4000 (x2) = 8000 (line 4)", "win tip"},    // a multiplier not paid
        {"LineRewardTip", "3 WINS 4000 (line 5)", "win tip"},
        {"LineRewardTip", "3 WINS 4000 (x2) = 8000 (line 4,12)", nullptr},  // two lines of 4,000
        {"LineRewardTip", "3 WINS 4000 (x2) = 8000 (line 4...)", nullptr},   // the first line named
        {"LineRewardTip", "3 WINS 4000 (x3) = 12000 (line 4,12...)", "win tip"},  // a third line not paid
        {"LineRewardTip", "3 WINS 4000 (x2) = 8000 (line 5...)", "win tip"},
        {"LineRewardTip", "3 WINS 400 (line 4)", "win tip"},
        {"LineRewardTip", "3 WINS 5000", nullptr},
        {"LineRewardTip", "GOOD LUCK!", nullptr},  // no amount
        {"TipBigWin", "big win 13,000", nullptr},
        {"TipBigWin", "big win 90,000", "big win"},
        {"FreeSpinLayer_Start", "10 free spins", nullptr},
        {"TipFreeSpinStartStart", "12 free spins", "free spins awarded"},
        {"FreeSpinLayer_Add", "10 free spins added", nullptr},
        {"FreeSpinLayer_End", "won 13,000 in 10 free spins", "free-spin end"},  // the series begins here
        {"TopTip", "NICE WIN!", nullptr},
    };
    for (const auto& c : cases) {
        const auto difference = Compare(Triggering(), {{c.where, c.text}}, 13000);
        if (c.differs == nullptr) {
            EXPECT_EQ(difference, "") << c.where << " " << c.text;
        } else {
            EXPECT_NE(difference.find(std::string(c.differs) + " \"" + c.text + "\": client"), std::string::npos)
                << c.where << " " << c.text << ": " << difference;
        }
    }
}

// A machine that shows each scatter kind's pay apart: its tips are parts of the scatter win of 5,000.
TEST_F(RoundComparisonOfShownAmounts, ScatterKindsShownApartComeToNoMoreThanTheScatterWin) {
    const RoundComparison::Rules apart{.ScatterPaysApart = true};
    EXPECT_EQ(Compare(Triggering(), {{"LineRewardTip", "4 WINS 3000"}, {"LineRewardTip", "3 WINS 2000"}}, 13000, apart),
              "");
    EXPECT_EQ(Compare(Triggering(), {{"LineRewardTip", "4 WINS 3000"}}, 13000, apart), "") << "the second to come";
    const auto over = Compare(Triggering(), {{"LineRewardTip", "4 WINS 3000"}, {"LineRewardTip", "3 WINS 2500"}},
                              13000, apart);
    EXPECT_NE(over.find("scatter win tips \"4 WINS 3000\", \"3 WINS 2500\": client 5500"), std::string::npos) << over;
    const auto one = Compare(Triggering(), {{"LineRewardTip", "4 WINS 3000"}}, 13000);
    EXPECT_NE(one.find("win tip \"4 WINS 3000\""), std::string::npos) << "a machine showing one tip of them: " << one;
}

TEST_F(RoundComparisonOfShownAmounts, TheSeriesEndShowsItsCoinsWithTheTriggeringWinOnceAndTheSpinsPlayed) {
    EXPECT_EQ(Compare(LastFreeSpin(), {{"FreeSpinLayer_End", "won 1,200 in 10 free spins"}}, 1200), "");
    const auto twice = Compare(LastFreeSpin(), {{"TipFreeSpinEndStart", "won 1,400 in 10 free spins"}}, 1200);
    EXPECT_NE(twice.find("free-spin end total \"won 1,400 in 10 free spins\": client 1400"), std::string::npos)
        << twice;
    const auto count = Compare(LastFreeSpin(), {{"FreeSpinLayer_End", "won 1,200 in 11 free spins"}}, 1200);
    EXPECT_NE(count.find("free-spin end count"), std::string::npos) << count;
}

TEST_F(RoundComparisonOfShownAmounts, TheBottomBarCountsTheSpinsWinOrTheSeriesTotal) {
    EXPECT_EQ(Compare(Triggering(), {}, 13000), "");
    EXPECT_NE(Compare(Triggering(), {}, 13200).find("bottom bar win: client 13200"), std::string::npos);
    EXPECT_NE(Compare(Triggering(), {}, std::nullopt).find("bottom bar win: client hidden"), std::string::npos);
    EXPECT_EQ(Compare(LastFreeSpin(), {}, 1200), "");
    // The triggering spin's win counted again.
    EXPECT_NE(Compare(LastFreeSpin(), {}, 1400).find("bottom bar win: client 1400"), std::string::npos);
    auto lost = LastFreeSpin();
    lost.Win = 0;
    lost.Pays.clear();
    EXPECT_EQ(Compare(lost, {}, 1000), "") << "a losing free spin still shows the series' total";
}

// The same re-spins inside free spins that had won 1,000 before them, the free spin that opened the re-spins
// included: the free spins' total holds the first re-spin's 30 too.
TEST_F(RoundComparisonOfShownAmounts, AReSpinInsideFreeSpinsCountsTheOpeningWinOnce) {
    auto played = SecondReSpin();
    played.Before.FreeLeft = 4;
    played.Before.FreeDone = 3;
    played.Before.FreeWon = 1030;
    PresentedSpin shown;
    shown.CountedWin = 1050;
    EXPECT_EQ(RoundComparison::CompareShown(shown, played, {.ReSpinOpeningWin = 50}), "");
    shown.CountedWin = 1100;
    EXPECT_NE(
        RoundComparison::CompareShown(shown, played, {.ReSpinOpeningWin = 50}).find("bottom bar win: client 1100"),
        std::string::npos);
}

// A machine that multiplies its pays (machine 3: a line with a wild pays twice) records each pay before it.
TEST_F(RoundComparisonOfShownAmounts, AMultipliedTipComesToAWholeMultipleOfItsPayWithinTheWin) {
    auto played = Triggering();
    played.Pays.resize(1);
    played.ScatterWin = 0;
    played.Win = 8000;
    EXPECT_EQ(Compare(played, {{"LineRewardTip", "3 WINS 4000 (x2) = 8000 (line 4)"}}, 8000), "");
    EXPECT_NE(Compare(played, {{"LineRewardTip", "3 WINS 4000 (x3) = 12000 (line 4)"}}, 8000).find("win tip"),
              std::string::npos);
    EXPECT_NE(Compare(played, {{"LineRewardTip", "3 WINS 4100 (x2) = 8200 (line 4)"}}, 8000).find("win tip"),
              std::string::npos);
}

}  // namespace

namespace {

// A base round of two grids (one win on each) whose stored reply lists both, and the spin as the client shows it.
gameserver::RoundRecord TwoGridRound() {
    gameserver::RoundRecord played;
    played.Reels = 5;
    played.Rows = 1;
    played.Grid = {1, 1, 1, 2, 3};
    played.Multiplier = 4;
    played.Pays = {{1, 3, 5, 0, 20}};
    played.Win = 20 + 12;
    ProtoMessage::SpinResp reply;
    for (const auto& [window, symbol, units] : {std::tuple{played.Grid, 1, 5}, std::tuple{std::vector{2, 2, 2, 1, 3}, 2, 3}}) {
        auto share = std::make_shared<ProtoMessage::PepperResult>();
        share->element = window;
        auto pay = std::make_shared<ProtoMessage::LinePay>();
        pay->type = symbol;
        pay->value = units;
        share->line_pay.push_back(pay);
        reply.pepper_results.push_back(share);
    }
    played.Reply = ProtoLoader::SerializeObject(reply);
    return played;
}

PresentedSpin TwoGridShown() {
    PresentedSpin shown;
    shown.Reels = 5;
    shown.Rows = 1;
    shown.Grid = {1, 1, 1, 2, 3};
    shown.Lines = {{0, 1, 3, 5, 20}};
    shown.Win = 32;
    shown.CountedWin = 32;
    shown.Grids = {{shown.Grid, shown.Lines}, {{2, 2, 2, 1, 3}, {{0, 2, 3, 3, 12}}}};
    return shown;
}

}  // namespace

TEST(RoundComparisonOfSeveralGrids, EveryGridIsHeldToItsWindowAndPaysAndATipToAnyOneGridsPays) {
    const auto played = TwoGridRound();
    EXPECT_EQ(RoundComparison::Compare(TwoGridShown(), played), "");
    PresentedSpin otherWindow = TwoGridShown();
    otherWindow.Grids[1].Grid[4] = 4;
    EXPECT_NE(RoundComparison::Compare(otherWindow, played).find("grid 2: client"), std::string::npos);
    PresentedSpin otherWin = TwoGridShown();
    otherWin.Grids[1].Lines.clear();
    EXPECT_NE(RoundComparison::Compare(otherWin, played).find("grid 2 win lines"), std::string::npos);
    // Both grids win on line 1: each tip matches its own grid's pay, a third amount neither.
    const struct {
        const char* tip;
        bool same;
    } cases[] = {{"3 WINS 20 (line 1)", true}, {"3 WINS 12 (line 1)", true}, {"3 WINS 16 (line 1)", false},
                 // A ways tip names no lines: the second grid's pay alone is one grid's too.
                 {"3 WINS 12", true}, {"3 WINS 16", false}};
    for (const auto& c : cases) {
        PresentedSpin shown = TwoGridShown();
        shown.Texts = {{LineRewardTip::ShownAt, c.tip}};
        const auto difference = RoundComparison::CompareShown(shown, played, {});
        EXPECT_EQ(difference.empty(), c.same) << c.tip << ": " << difference;
    }
}

// Both grids show three scatters paying 200 each: the round's scatter win is 400, and each grid's scatter tip
// shows its own 200; a tip of neither grid's scatter win differs.
TEST(RoundComparisonOfSeveralGrids, EachGridsScatterTipShowsThatGridsScatterWin) {
    auto played = TwoGridRound();
    played.ScatterWin = 400;
    played.Win = 32 + 400;
    const struct {
        const char* tip;
        std::vector<std::int64_t> gridScatterWins;
        bool same;
    } cases[] = {{"3 WINS 200", {200, 200}, true},  {"3 WINS 400", {200, 200}, true},
                 {"3 WINS 300", {200, 200}, false}, {"3 WINS 100", {200, 200}, false},
                 {"4 WINS 400", {0, 400}, true},    {"3 WINS 200", {0, 400}, false}};
    for (const auto& c : cases) {
        PresentedSpin shown = TwoGridShown();
        shown.Win = played.Win;
        shown.CountedWin = played.Win;
        shown.Texts = {{LineRewardTip::ShownAt, c.tip}};
        const auto difference = RoundComparison::CompareShown(shown, played, {.GridScatterWins = c.gridScatterWins});
        EXPECT_EQ(difference.empty(), c.same) << c.tip << ": " << difference;
    }
}
