// A forced outcome: a test's spin names the stops and the answers of every draw the spin makes, and a server
// started for tests plays exactly that round, stores it with what was forced and replays it; an outcome that does
// not fit the spin is refused and leaves the draws where they were; a player's spin naming one is refused.
// Then every machine's feature paths as the steering takes them (FeaturePaths.h), on the serving code alone: each
// forced round fits and replays, and each machine takes the paths the table below names for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "tests/gameserver/FeaturePathTable.h"
#include "tests/gameserver/MachineDefinitions.h"
#include "tests/gameserver/RecordingZone.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/game/FeatureReply.h"

namespace {

constexpr int Machine = 1;
constexpr std::int64_t Bet = 100;

class ForcedOutcomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        machines = gameservertest::Started(41);
        ProtoMessage::JoinRoomResp room;
        machines->EnterRoom(zone, Machine, room);
    }
    // The spin's reply, or null when it was refused.
    std::shared_ptr<ProtoMessage::SpinResp> Spin(std::vector<std::int32_t> forced) {
        ProtoMessage::SpinReq request;
        request.bet = Bet;
        request.test_data = std::move(forced);
        zone.sent.clear();
        machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        return zone.LastIsError("spin") ? nullptr : zone.Last<ProtoMessage::SpinResp>("spin");
    }
    std::string LastError() const {
        for (auto it = zone.sent.rbegin(); it != zone.sent.rend(); ++it)
            if (it->first == "spin" && it->second->ContainsKey("e")) {
                const auto error = ProtoLoader::DeserializeObject<ProtoMessage::Error>(*it->second->GetByteArray("e"));
                return error ? error->message : "unreadable error";
            }
        return "";
    }
    static std::vector<std::int32_t> Drawn(std::vector<std::int32_t> answers) {
        std::vector<std::int32_t> forced(5, gameserver::RoundServing::DrawnStop);
        forced.insert(forced.end(), answers.begin(), answers.end());
        return forced;
    }

    std::unique_ptr<gameserver::SlotsGameMachines> machines;
    gameservertest::RecordingZone zone;
};

// Machine 1 draws one stop a reel and nothing else: the answers of its five draws are its stops.
TEST_F(ForcedOutcomeTest, TheAnswersOfTheSpinsDrawsAreItsStopsAndTheRoundReplays) {
    machines->AllowTestStops(true);
    const auto reply = Spin(Drawn({3, 1, 4, 1, 5}));
    ASSERT_TRUE(reply) << LastError();
    EXPECT_EQ(reply->strip_start_indexes, (std::vector<std::int32_t>{3, 1, 4, 1, 5}));
    const auto stopped = Spin({3, 1, 4, 1, 5});
    ASSERT_TRUE(stopped) << LastError();
    EXPECT_EQ(stopped->element, reply->element) << "stops forced are the same window";
}

TEST_F(ForcedOutcomeTest, AnOutcomeThatDoesNotFitTheSpinIsRefusedAndLeavesTheDrawsAsTheyWere) {
    machines->AllowTestStops(true);
    const auto chips = zone.Player().Chips;
    const struct {
        const char* says;
        std::vector<std::int32_t> forced;
        const char* refusal;
    } cases[] = {
        {"a draw's answer beyond its bound", Drawn({3, 1, 4, 1, 1'000'000}), "1 not fitting"},
        {"a draw's answer below 0", Drawn({3, 1, -2, 1, 5}), "1 not fitting"},
        {"more answers than the spin's draws", Drawn({3, 1, 4, 1, 5, 9}), "names 6 draws, the spin made 5"},
        {"fewer values than reels", {3, 1, 4}, "3 forced stops for 5 reels"},
        {"a stop below 0 beside given stops", {3, -1, 4, 1, 5}, "forced stops below 0"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Spin(c.forced)) << c.says;
        EXPECT_NE(LastError().find(c.refusal), std::string::npos) << c.says << ": " << LastError();
        EXPECT_EQ(zone.Player().Chips, chips) << c.says;
    }
    // The refused spins drew nothing: the next drawn spin is the first drawn spin of a server of the same seed.
    const auto drawn = Spin({});
    auto fresh = gameservertest::Started(41);
    gameservertest::RecordingZone other;
    ProtoMessage::JoinRoomResp room;
    fresh->EnterRoom(other, Machine, room);
    ProtoMessage::SpinReq request;
    request.bet = Bet;
    fresh->OnCommand(other, "spin", *gameserver::FeatureReply::Message(request));
    const auto first = other.Last<ProtoMessage::SpinResp>("spin");
    ASSERT_TRUE(drawn && first);
    EXPECT_EQ(drawn->strip_start_indexes, first->strip_start_indexes);
}

// A player's session: a spin naming stops or answers is refused, paying and storing nothing; a plain spin plays.
TEST_F(ForcedOutcomeTest, APlayersSpinNamingAnOutcomeIsRefused) {
    const auto chips = zone.Player().Chips;
    for (const auto& forced :
         {std::vector<std::int32_t>{3, 1, 4, 1, 5}, Drawn({3, 1, 4, 1, 5}), std::vector<std::int32_t>{7}}) {
        EXPECT_FALSE(Spin(forced));
        EXPECT_EQ(LastError(), "spin test data not allowed");
        EXPECT_EQ(zone.Player().Chips, chips);
        EXPECT_FALSE(zone.Players().FindSeries(zone.Player().Id, Machine));
    }
    // Forced outcomes handed to the server are not asked either.
    struct Asked final : gameserver::ForcedOutcomes {
        std::vector<std::int32_t> Next(int, const slotmaths::SlotMachine&, const slotmaths::SeriesState&,
                                       std::int64_t) override {
            ++asked;
            return {0, 0, 0, 0, 0};
        }
        int asked = 0;
    };
    auto asked = std::make_shared<Asked>();
    machines->ForceOutcomes(asked);
    EXPECT_TRUE(Spin({}));
    EXPECT_EQ(asked->asked, 0);
    machines->AllowTestStops(true);
    const auto forced = Spin({});
    ASSERT_TRUE(forced);
    EXPECT_EQ(asked->asked, 1);
    EXPECT_EQ(forced->strip_start_indexes, (std::vector<std::int32_t>(5, 0)));
}

// A box the player opens by its command, and the same box a free spin opens when the player did not: a server
// started for tests takes the box's draw from its forced outcomes (SeriesStart, Feature), and each answer gives the
// prize the box's weights place there (machine 33: re-spins below 8 of 78, then 6 free spins of type 2, 8 of type 3,
// 10 of type 2, 12 of type 4 and 15 of type 3). An answer that does not fit refuses the command or the spin with the
// box waiting on; a player's session is not asked.
class ForcedBoxTest : public ::testing::Test {
protected:
    static constexpr int BoxMachine = 33;
    static constexpr const char* BoxCommand = "zorediMiniGame";

    struct BoxAnswers final : gameserver::ForcedOutcomes {
        std::vector<std::int32_t> Next(int, const slotmaths::SlotMachine&, const slotmaths::SeriesState&,
                                       std::int64_t) override {
            return {};
        }
        std::vector<std::int32_t> SeriesStart(int, const slotmaths::SlotMachine&,
                                              const slotmaths::SeriesState&) override {
            ++asked;
            return answers;
        }
        std::vector<std::int32_t> Feature(int, const slotmaths::SlotMachine&, const std::string& command,
                                          const std::vector<std::uint8_t>&, const slotmaths::SeriesState&) override {
            ++asked;
            EXPECT_EQ(command, BoxCommand);
            return answers;
        }
        std::vector<std::int32_t> answers;
        int asked = 0;
    };

    void SetUp() override {
        machines = gameservertest::Started(41);
        ProtoMessage::JoinRoomResp room;
        machines->EnterRoom(zone, BoxMachine, room);
        waiting.FreeLeft = 6;
        ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), BoxMachine, waiting));
        machines->ForceOutcomes(answers);
    }
    std::shared_ptr<ProtoMessage::ZorediMiniGameResp> Open() {
        zone.sent.clear();
        machines->OnCommand(zone, BoxCommand, *realtime::ParamObject::Create());
        return zone.LastIsError(BoxCommand) ? nullptr : zone.Last<ProtoMessage::ZorediMiniGameResp>(BoxCommand);
    }
    bool Spin() {
        ProtoMessage::SpinReq request;
        request.bet = Bet;
        zone.sent.clear();
        machines->OnCommand(zone, "spin", *gameserver::FeatureReply::Message(request));
        return !zone.LastIsError("spin");
    }
    slotmaths::SeriesState Stored() { return zone.Players().FindSeries(zone.Player().Id, BoxMachine).value(); }

    std::unique_ptr<gameserver::SlotsGameMachines> machines;
    gameservertest::RecordingZone zone;
    slotmaths::SeriesState waiting;
    std::shared_ptr<BoxAnswers> answers = std::make_shared<BoxAnswers>();
};

TEST_F(ForcedBoxTest, EachAnswerOfTheBoxsDrawGivesItsPrizeByCommandAndBySpin) {
    machines->AllowTestStops(true);
    const struct {
        std::int32_t answer;
        bool reSpins;
        std::int32_t freeSpins, type;
    } cases[] = {{0, true, 0, 0},    {7, true, 0, 0},    {8, false, 6, 2},   {30, false, 8, 3},
                 {48, false, 10, 2}, {62, false, 12, 4}, {71, false, 15, 3}, {77, false, 15, 3}};
    for (const auto& c : cases) {
        const std::string named = "answer " + std::to_string(c.answer);
        ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), BoxMachine, waiting));
        answers->answers = {c.answer};
        const auto opened = Open();
        ASSERT_TRUE(opened) << named;
        EXPECT_EQ(opened->is_re_spin, c.reSpins) << named;
        EXPECT_EQ(opened->free_spin_num, c.freeSpins) << named;
        EXPECT_EQ(opened->feature_mode, c.type) << named;
        EXPECT_EQ(Stored().FreeLeft, c.freeSpins) << named;
        EXPECT_EQ(Stored().FeatureMode, c.type) << named;

        // The box left shut opens as the next spin starts the series, on the same answer.
        ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), BoxMachine, waiting));
        ASSERT_TRUE(Spin()) << named;
        EXPECT_EQ(Stored().FeatureMode, c.type) << named;
        EXPECT_EQ(Stored().FreeDone, c.reSpins ? 0 : 1) << named;
        if (c.reSpins) {
            EXPECT_EQ(Stored().FreeLeft, 0) << named;
        }
    }
}

TEST_F(ForcedBoxTest, AnAnswerThatDoesNotFitIsRefusedAndTheBoxWaitsOn) {
    machines->AllowTestStops(true);
    const struct {
        std::vector<std::int32_t> answers;
        const char* command;
        const char* spin;
    } cases[] = {
        {{78},
         "names 1 draws, the command made 1, 1 not fitting",
         "names 1 draws, the series' start made 1, 1 not fitting"},
        {{8, 1}, "names 2 draws, the command made 1", "names 2 draws, the series' start made 1"},
    };
    // Every error the last command or spin sent names what did not fit.
    const auto refusedFor = [&](const char* refusal) {
        ASSERT_FALSE(zone.sent.empty()) << refusal;
        for (const auto& [command, params] : zone.sent) {
            const auto bytes = params->GetByteArray("e");
            ASSERT_TRUE(bytes) << refusal;
            const auto error = ProtoLoader::DeserializeObject<ProtoMessage::Error>(*bytes);
            ASSERT_TRUE(error) << refusal;
            EXPECT_NE(error->message.find(refusal), std::string::npos) << error->message;
        }
    };
    for (const auto& c : cases) {
        answers->answers = c.answers;
        EXPECT_FALSE(Open()) << c.command;
        refusedFor(c.command);
        EXPECT_EQ(Stored(), waiting) << c.command;
        EXPECT_FALSE(Spin()) << c.spin;
        refusedFor(c.spin);
        EXPECT_EQ(Stored(), waiting) << c.spin;
    }
}

TEST_F(ForcedBoxTest, APlayersSessionIsNotAskedForTheBoxsAnswers) {
    answers->answers = {77};
    ASSERT_TRUE(Open());
    ASSERT_TRUE(zone.Players().UpdateWithSeries(zone.Player(), BoxMachine, waiting));
    EXPECT_TRUE(Spin());
    EXPECT_EQ(answers->asked, 0);
}

// The serving code's own forced round: played again from its record, a round whose outcome no longer fits (its
// record changed) names the misfit.
TEST(ForcedOutcomeReplay, AForcedRoundReplaysAndAChangedOneNamesWhatDoesNotFit) {
    const auto machine = gameservertest::ShippedMachine(Machine);
    ASSERT_TRUE(machine);
    gameserver::RoundRecord round;
    round.Bet = Bet;
    round.Seed = 5;
    round.Forced = {-1, -1, -1, -1, -1, 10, 20, 30, 40, 50};
    auto random = slotmaths::SpinRandom::At(round.Seed, round.Draws);
    ProtoMessage::SpinResp reply;
    std::string unfit;
    gameserver::RoundServing::Serve(*machine, random, round, reply, nullptr, &unfit);
    EXPECT_EQ(unfit, "");
    EXPECT_EQ(random.Draws(), 0u) << "an answered draw draws nothing";
    EXPECT_EQ(gameserver::RoundServing::Replay(*machine, round), "");
    round.Forced.push_back(1);
    EXPECT_NE(gameserver::RoundServing::Replay(*machine, round).find("names 6 draws, the spin made 5"),
              std::string::npos);
}

// A source that answers: Below and Weighted take the answers in turn, a misfit draws, and noted results answer the
// same draws again; the answers each draw takes are noted with them.
TEST(ForcedOutcomeDraws, AnswersAreTakenInTurnAndNotedResultsPlayTheSameDrawsAgain) {
    slotmaths::SpinRandom random(9);
    const std::vector<std::int32_t> answers = {4, 2, 7, 1, 0};
    random.Answer(answers);
    const std::uint32_t weights[] = {5, 0, 3};
    const std::uint32_t none[] = {0, 0};
    EXPECT_EQ(random.Below(10), 4u);
    EXPECT_EQ(random.Weighted(weights), 2u);
    EXPECT_LT(random.Below(7), 7u) << "7 is not below 7: drawn";
    EXPECT_NE(random.Weighted(weights), 1u) << "index 1 weighs nothing: drawn, and only index 0 or 2 comes";
    EXPECT_EQ(random.Weighted(none), 0u) << "weights of 0 give index 0";
    EXPECT_EQ(random.Answered(), 5u);
    EXPECT_EQ(random.Misfits(), 2u);

    slotmaths::SpinRandom drawn(11);
    std::vector<std::int32_t> notes;
    std::vector<std::uint32_t> bounds;
    drawn.NoteInto(&notes, &bounds);
    std::vector<std::uint32_t> results;
    for (int i = 0; i < 6; ++i) results.push_back(i % 2 == 0 ? drawn.Below(1000) : drawn.Weighted(weights));
    EXPECT_EQ(bounds, (std::vector<std::uint32_t>{1000, 3, 1000, 3, 1000, 3})) << "the answers each draw takes";
    slotmaths::SpinRandom again(99);
    again.Answer(notes);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(i % 2 == 0 ? again.Below(1000) : again.Weighted(weights), results[i]);
    EXPECT_EQ(again.Misfits(), 0u);
    EXPECT_EQ(again.Draws(), 0u);
}

// A source's numbers are the same whether it draws plainly, notes its draws or has answers used up, draws that the
// bound rejects (a bound of 3,000,000,000 rejects about three draws in ten) included: seed 5's numbers as written.
TEST(ForcedOutcomeDraws, APlainDrawANotedOneAndOneWithoutAnswersGiveTheSameNumbers) {
    struct Drawn {
        std::uint32_t Bound;
        std::uint32_t Number;
    };
    const Drawn seed5[] = {
        {1, 0},    {3'000'000'000u, 1948640190}, {6, 4}, {3'000'000'000u, 2353571855}, {4'294'967'295u, 2164190233},
        {100, 80}, {3'000'000'000u, 1142828973}, {2, 1}};
    slotmaths::SpinRandom plain(5), noted(5), answered(5);
    std::vector<std::int32_t> notes;
    noted.NoteInto(&notes);
    const std::vector<std::int32_t> none;
    answered.Answer(none);
    std::vector<std::int32_t> numbers;
    for (const auto& [bound, number] : seed5) {
        EXPECT_EQ(plain.Below(bound), number) << "below " << bound;
        EXPECT_EQ(noted.Below(bound), number) << "below " << bound << ", noted";
        EXPECT_EQ(answered.Below(bound), number) << "below " << bound << ", without answers";
        numbers.push_back(static_cast<std::int32_t>(number));
    }
    EXPECT_EQ(notes, numbers);
    for (const auto* source : {&plain, &noted, &answered}) EXPECT_EQ(source->Draws(), 11u) << "three draws rejected";
}

}  // namespace

namespace {

using featurepaths::Path;

// What a walk of one machine along one path came to.
struct Walked {
    bool Reached = false;
    int Spins = 0;
    std::string Fault;  // a forced round that did not fit or replay, or a series left waiting
};

// Plays the machine from a new player's state as the server serves it, each spin forced by the steering, until the
// path is taken and its series is over (or the steering gives up): paid spins at the first bet step, or a few at
// each step in turn for a series at every bet, as the round check's player taps the bet up. A series that waits for a
// player's command ends the walk there. The top pool is sought at the step Steering::BetStepOf names.
Walked Walk(int code, const slotmaths::SlotMachine& machine, Path path) {
    featurepaths::Steering steering(path, static_cast<std::uint64_t>(code));
    slotmaths::SeriesState state;
    slotmaths::SpinRandom random(static_cast<std::uint64_t>(code)), starts(3);
    const auto* rules = machine.Rules();
    const auto& steps = gameserver::SlotsGameMachines::BetSteps;
    int paid = 0;
    Walked walked;
    constexpr int MaxSpins = 600;
    for (; walked.Spins < MaxSpins; ++walked.Spins) {
        walked.Reached = steering.Reached();
        if (state.FeatureWaits() || (rules != nullptr && rules->ReSpinsWait(state))) break;
        if (steering.Reached() && !state.InSeries()) break;
        if (!steering.Reached() && steering.GaveUp()) break;
        std::int64_t bet = steps[0].first;
        if (!state.InSeries()) {
            // A series at every bet plays a few paid spins at each step in turn, once.
            const int atEach = featurepaths::Steering::SpinsAtEachBet;
            if (path == Path::SeriesAtEveryBet && paid >= atEach * static_cast<int>(steps.size())) break;
            const std::size_t step = path == Path::SeriesAtEveryBet ? static_cast<std::size_t>(paid / atEach)
                                                                    : featurepaths::Steering::BetStepOf(path);
            state.BetIndex = static_cast<std::int32_t>(step);
            state.Line = machine.Definition().BaseBet;
            bet = steps[step].first;
            ++paid;
        } else if (rules != nullptr) {
            // The series' start, answered as the server answers it.
            const auto answers = steering.SeriesStart(code, machine, state);
            starts.Answer(answers);
            rules->StartFreeSpins(machine.Definition(), 0, state, starts);
            if (const auto unfit = gameserver::RoundServing::EndAnswers(starts, answers.size(), "the series' start");
                !unfit.empty()) {
                walked.Fault = "spin " + std::to_string(walked.Spins + 1) + ": " + unfit;
                break;
            }
        }
        gameserver::RoundRecord round;
        round.Bet = bet;
        round.Seed = static_cast<std::uint64_t>(code);
        round.Draws = random.Draws();
        round.Before = state;
        round.Forced = steering.Next(code, machine, state, bet);
        ProtoMessage::SpinResp reply;
        std::string unfit;
        gameserver::RoundServing::Serve(machine, random, round, reply, nullptr, &unfit);
        if (!unfit.empty()) {
            walked.Fault = "spin " + std::to_string(walked.Spins + 1) + ": " + unfit;
            break;
        }
        if (const auto replayed = gameserver::RoundServing::Replay(machine, round); !replayed.empty()) {
            walked.Fault = "spin " + std::to_string(walked.Spins + 1) + " does not replay: " + replayed;
            break;
        }
        state = round.After;
    }
    walked.Reached = steering.Reached();
    return walked;
}

}  // namespace

// Every machine along every path: each forced round fits and replays, and the paths each takes are its row of the
// table (the record to write in its rules header is printed). On a machine of feature commands (a type drawn past the
// series' start, a pick, a collect), which the walk does not send, every drawn type and the pool tiers it does not take
// are held to the round check through the client, which sends them: the row may list them or not.
class FeaturePathWalk : public ::testing::TestWithParam<int> {};

TEST_P(FeaturePathWalk, TheMachineTakesItsTablesPathsWithForcedRoundsThatFitAndReplay) {
    const int code = GetParam();
    const auto machine = gameservertest::ShippedMachine(code);
    ASSERT_TRUE(machine) << code;
    std::ostringstream row;
    row << "static constexpr FeaturePathRecord FeaturePaths{";
    std::vector<Path> taken;
    // The paths the client's commands may take, where the row may list them: on a machine of feature commands.
    const bool byCommands = machine->Rules() != nullptr && !machine->Rules()->FeatureCommands().empty();
    std::vector<Path> byCommand;
    for (const auto& [path, name] : featurepaths::Paths) {
        const auto walked = Walk(code, *machine, path);
        if (const auto* known = featurepaths::KnownFaultOf(code, path);
            known != nullptr && known->Where == featurepaths::KnownFault::Shows::Replay) {
            EXPECT_NE(walked.Fault, "") << "machine " << code << " " << name << " is mended (" << known->Fault
                                        << "): take it off the known";
        } else {
            EXPECT_EQ(walked.Fault, "") << "machine " << code << " " << name;
        }
        const bool commandPath =
            path == Path::EveryDrawnFreeSpinType || path == Path::TopPoolTier || path == Path::LowestPoolTier;
        if (!walked.Reached && commandPath && byCommands) byCommand.push_back(path);
        if (!walked.Reached) continue;
        row << (taken.empty() ? "" : ", ") << "FeaturePath::" << name;
        taken.push_back(path);
    }
    row << "};";
    const auto* listed = featurepaths::PathsOf(code);
    // The row holds what the walk took, and of the paths a command may take, those it lists, in the table's order.
    bool holds = listed != nullptr;
    std::vector<Path> expected;
    for (const auto& [path, name] : featurepaths::Paths) {
        const bool inRow = holds && std::find(listed->Takes.begin(), listed->Takes.end(), path) != listed->Takes.end();
        const bool walkedIt = std::find(taken.begin(), taken.end(), path) != taken.end();
        const bool mayBe = std::find(byCommand.begin(), byCommand.end(), path) != byCommand.end();
        if (walkedIt || (mayBe && inRow)) expected.push_back(path);
    }
    EXPECT_TRUE(holds && listed->Takes == expected)
        << "machine " << code << " takes " << row.str() << (byCommand.empty() ? "" : " (and maybe by its commands)");
}

INSTANTIATE_TEST_SUITE_P(Machines, FeaturePathWalk, ::testing::ValuesIn(machinetest::DefinitionCodes()),
                         [](const ::testing::TestParamInfo<int>& machine) {
                             return "Machine" + std::to_string(machine.param);
                         });
