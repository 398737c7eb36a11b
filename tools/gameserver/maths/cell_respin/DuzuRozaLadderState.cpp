/*
 * Stores the ladder as seven words at the front of the series' extension and moves it through its
 * stages. Collect adds paid spins until the level being filled has enough elements and then waits;
 * Choose either goes on to the next level or starts super spins; SuperSpinsEnded clears the ladder
 * once that series is over. Collect and Choose work on a Ladder already taken off, while
 * SuperSpinLevel, GridsPlayed and LayWilds read it in place. A Take needs a Put after it, or the
 * numbers are lost from the state.
 */
#include "tools/gameserver/maths/cell_respin/DuzuRozaLadderState.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace slotmaths {

namespace {

// Negative values become 0, and 3,000,000,000 becomes 2,147,483,647 instead of wrapping in the
// 32-bit reply field.
std::int32_t Clamped32(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

DuzuRozaLadderState::Ladder DuzuRozaLadderState::Read(const SeriesState& state) {
    const auto& e = state.Extension;
    // A ladder needs the count word 6 and six numbers behind it, so at least seven words.
    if (e.size() < static_cast<std::size_t>(1 + Numbers) || e.front() != Numbers) return {};
    Ladder ladder{static_cast<std::int32_t>(e[1]), e[2], static_cast<std::int32_t>(e[3]),
                  static_cast<std::int32_t>(e[4]), e[5], e[6]};
    // Numbers outside the ladder read as a new ladder's.
    if (ladder.Filling < 0 || ladder.Filling > Rules::Levels) ladder.Filling = 0;
    if (ladder.Waiting != 0 && !Rules::IsLevel(ladder.Waiting)) ladder.Waiting = 0;
    if (ladder.Running != 0 && !Rules::IsLevel(ladder.Running)) ladder.Running = 0;
    ladder.Elements = std::max<std::int64_t>(0, ladder.Elements);
    return ladder;
}

DuzuRozaLadderState::Ladder DuzuRozaLadderState::Take(SeriesState& state) {
    const Ladder ladder = Read(state);
    auto& e = state.Extension;
    // The same test as in Read, so words that are not a ladder's stay in the extension.
    if (e.size() >= static_cast<std::size_t>(1 + Numbers) && e.front() == Numbers)
        e.erase(e.begin(), e.begin() + 1 + Numbers);
    return ladder;
}

DuzuRozaLadderState::Ladder DuzuRozaLadderState::TakeSettled(SeriesState& state) {
    Ladder ladder = Take(state);
    // Without this, Running would stay set after the series and Collect would go on refusing
    // chips.
    if (!state.InSeries()) SuperSpinsEnded(ladder);
    return ladder;
}

void DuzuRozaLadderState::Put(SeriesState& state, const Ladder& ladder) {
    // Put back in place: the room Take left is used again, so that a spin allocates nothing here.
    const std::array<std::int64_t, 1 + Numbers> front = {
        Numbers, ladder.Filling, ladder.Elements, ladder.Waiting, ladder.Running, ladder.BetSum, ladder.Spins};
    state.Extension.insert(state.Extension.begin(), front.begin(), front.end());
}

bool DuzuRozaLadderState::Collect(Ladder& ladder, std::int32_t count, std::int64_t bet) {
    // The last test also keeps Filling a valid index into NeedElements below.
    if (ladder.Waiting != 0 || ladder.Running != 0 || ladder.Filling >= Rules::Levels) return false;
    ladder.Elements += std::max(0, count);
    ladder.BetSum += std::max<std::int64_t>(0, bet);
    ++ladder.Spins;
    // Filling counts from 0 and levels from 1: with Filling 0 the need is NeedElements[0], and
    // reaching it makes level 1 wait. Elements beyond the need are not carried over, because going
    // on zeroes them and ended super spins reset the ladder.
    if (ladder.Elements < Rules::NeedElements[static_cast<std::size_t>(ladder.Filling)]) return false;
    ladder.Waiting = ladder.Filling + 1;
    return true;
}

std::optional<DuzuRozaLadderState::Granted> DuzuRozaLadderState::Choose(Ladder& ladder, bool start,
                                                                        std::int32_t mode) {
    if (ladder.Waiting == 0 || mode != ladder.Waiting) {
        throw FeatureRefused("DuzuRoza's ladder has no level " + std::to_string(mode) + " waiting");
    }
    if (!start) {
        // Going on from the last level would leave nothing to collect towards, as Collect refuses
        // from Rules::Levels on.
        if (mode >= Rules::Levels) throw FeatureRefused("DuzuRoza's last level can only be played");
        // The next level fills from nothing; the bets go on counting towards it.
        ladder.Filling = mode;
        ladder.Elements = 0;
        ladder.Waiting = 0;
        return std::nullopt;
    }
    const Granted granted{mode, Rules::SuperSpinsOfLevel(nullptr, mode), Rules::GridsOfLevel(nullptr, mode),
                          AverageBet(ladder)};
    // BetSum and Spins stay as they are, so messages written while the level runs still show the
    // average bet it was granted at.
    ladder.Waiting = 0;
    ladder.Running = mode;
    return granted;
}

std::optional<DuzuRozaLadderState::Granted> DuzuRozaLadderState::Choose(Ladder& ladder, bool start,
                                                                        std::int32_t mode, SeriesState& state) {
    // Tested before anything changes, so a refusal leaves ladder and state untouched. Going on to
    // the next level is allowed during a series.
    if (start && state.InSeries()) throw FeatureRefused("DuzuRoza's super spins wait for the running series");
    const auto granted = Choose(ladder, start, mode);
    if (granted) {
        state.FreeLeft = granted->Spins;
        state.FreeDone = 0;
        state.FreeWon = 0;
        state.FeatureMode = Rules::SuperSpinType;
        // An average of 0 leaves the bet already in the state.
        if (granted->Bet > 0) state.Bet = granted->Bet;
        state.Sticky.clear();
    }
    return granted;
}

void DuzuRozaLadderState::SimulateChoice(SeriesState& state, SpinRandom& random) {
    Ladder ladder = TakeSettled(state);
    if (ladder.Waiting != 0 && !state.InSeries()) {
        // The last level must be played, as Choose refuses to go on from it; no random number is
        // drawn for it.
        const bool start = ladder.Waiting >= Rules::Levels || random.Below(2) == 0;
        Choose(ladder, start, ladder.Waiting, state);
    }
    Put(state, ladder);
}

void DuzuRozaLadderState::SuperSpinsEnded(Ladder& ladder) {
    if (ladder.Running == 0) return;
    ladder = {};
}

std::int32_t DuzuRozaLadderState::SuperSpinLevel(const SeriesState& state, bool inFree) {
    // With FreeLeft at 0 the answer is 0 even while Running is set, so ask before the last super
    // spin is counted off.
    if (!inFree || state.FeatureMode != Rules::SuperSpinType || state.FreeLeft <= 0) return 0;
    return Read(state).Running;
}

int DuzuRozaLadderState::GridsPlayed(const SeriesState& state, bool inFree) {
    const std::int32_t level = SuperSpinLevel(state, inFree);
    return level != 0 ? Rules::GridsOfLevel(nullptr, level) : 1;
}

void DuzuRozaLadderState::LayWilds(const SeriesState& state, bool inFree, slotdef::Window& window) {
    const std::int32_t level = SuperSpinLevel(state, inFree);
    // A smaller window is left alone, since the cells below are addressed by the rules' own reels
    // and rows. Layout row 0 lands on window row Rows - 1.
    if (level == 0 || window.Reels < Rules::Reels || window.Rows < Rules::Rows) return;
    // The layout's rows count from the bottom, the window's from the top.
    for (const auto& cell : Rules::WildCells(Rules::StickyWildsOf(level)))
        window.At(cell.Reel, Rules::Rows - 1 - cell.Row) = Rules::WildSymbol;
}

// Whole division drops the remainder: a BetSum of 1000 over 3 spins gives 333.
std::int64_t DuzuRozaLadderState::AverageBet(const Ladder& ladder) {
    return ladder.Spins > 0 ? ladder.BetSum / ladder.Spins : 0;
}

void DuzuRozaLadderState::WriteMessage(const Ladder& ladder, ProtoMessage::ZivudirInfoMsg& message) {
    message.average_bet = Clamped32(AverageBet(ladder));
    message.elements = Clamped32(ladder.Elements);
    // Running counts levels from 1 and Filling from 0: while level 1 waits the mode is still 0,
    // and it turns 1 when its super spins start.
    message.mode = ladder.Running != 0 ? ladder.Running : ladder.Filling;
}

std::shared_ptr<ProtoMessage::ZivudirInfoMsg> DuzuRozaLadderState::Message(const Ladder& ladder) {
    auto message = std::make_shared<ProtoMessage::ZivudirInfoMsg>();
    WriteMessage(ladder, *message);
    return message;
}

void DuzuRozaLadderState::WriteConstants(ProtoMessage::ZivudirInfoConst& constants) {
    constants.need_elements.assign(Rules::NeedElements.begin(), Rules::NeedElements.end());
    constants.sfs_count.assign(Rules::SuperSpins.begin(), Rules::SuperSpins.end());
    constants.games.assign(Rules::LevelGrids.begin(), Rules::LevelGrids.end());
}

void DuzuRozaLadderState::WriteAnswer(const std::optional<Granted>& granted, ProtoMessage::ZivudirFeatureResp& answer) {
    answer.bet = granted ? Clamped32(granted->Bet) : 0;
    answer.leftSpin = granted ? granted->Spins : 0;
    answer.feature_mode = granted ? Rules::SuperSpinType : 0;
}

}  // namespace slotmaths
