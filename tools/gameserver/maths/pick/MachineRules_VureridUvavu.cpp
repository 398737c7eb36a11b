/*
 * Runs a machine whose chips form a board, kept in the extension ahead of the pick game's numbers.
 * AfterSpin gives the chips of a base window their kinds and values and, with enough of them,
 * stores the board and awards the feature. OpenFreeSpins or Choose then settles its type: free
 * spins drop the board, re-spins build on it. PlayReSpin adds chips round by round and pays the
 * whole board once, when the re-spins end. The bet level selects the strips and the symbol behind
 * mystery cells.
 */
#include "tools/gameserver/maths/pick/MachineRules_VureridUvavu.h"

#include <algorithm>
#include <memory>
#include <string>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/engine/IdText.h"
#include "tools/gameserver/maths/engine/PoolRecord.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"

namespace slotmaths {

namespace {

using Shared = slotdef::Rules_VureridUvavu;

// The draw runs from 0 to 999, so odds of 30 succeed on 0 to 29, 3 times in 100; odds of 0 never
// succeed.
bool OneIn(SpinRandom& random, std::uint32_t perThousand) { return random.Below(1000) < perThousand; }

ProtoMessage::RisingChip Listed(const Shared::RisingChip& chip) {
    ProtoMessage::RisingChip listed;
    listed.type = chip.Type;
    listed.value = chip.Value;
    listed.index = chip.Index;
    return listed;
}

}  // namespace

PickGame::Settings MachineRules_VureridUvavu::Settings() {
    PickGame::Settings s;
    s.Items = 12;
    s.Matches = 3;
    s.PrizeWeights = {{1, 4, 20, 75}};
    // MinBets is held mini first, as WriteRoom reads it, while the pick game takes its tiers grand
    // first, hence the conversion.
    s.MinBets = PickGame::Settings::GrandFirst(MinBets);
    s.Offset = BoardNumbers;
    return s;
}

MachineRules_VureridUvavu::MachineRules_VureridUvavu(std::string_view definitionText)
    : PickMachineRules(Settings(), {PickOdds, Shared::PickCommand, Shared::PoolCommand},
                       PlayParts::Placing(PlayParts::Ids(1, 5))),
      levels_(definitionText, Shared::BetLevels, "machine " + std::to_string(Shared::Code)) {}

// Each cell takes two numbers, its kind plus one and its value, so that 0 can mean an empty cell
// although kinds start at 0. A chip of kind 0 worth 50 on cell 3 is stored as 1 at index 6 and 50
// at index 7. The chips come back in ascending cell order, whatever order they were stored in.
Shared::ChipList MachineRules_VureridUvavu::Board(const SeriesState& state) {
    Shared::ChipList board;
    if (state.Extension.size() < BoardNumbers) return board;
    for (int cell = 0; cell < Shared::Cells; ++cell) {
        const auto kind = state.Extension[static_cast<std::size_t>(2 * cell)];
        if (kind <= 0) continue;
        board.push_back({static_cast<std::int32_t>(kind - 1),
                         static_cast<std::int32_t>(state.Extension[static_cast<std::size_t>(2 * cell + 1)]), cell});
    }
    return board;
}

void MachineRules_VureridUvavu::SetBoard(SeriesState& state, const Shared::ChipList& board) {
    if (state.Extension.size() < BoardNumbers) state.Extension.resize(BoardNumbers, 0);
    // Clears just the board's part, since the pick game's numbers follow it. Chips missing from
    // `board` vanish this way, and an empty list wipes the board.
    std::fill(state.Extension.begin(), state.Extension.begin() + BoardNumbers, 0);
    for (const auto& chip : board) {
        if (chip.Index < 0 || chip.Index >= Shared::Cells) continue;
        state.Extension[static_cast<std::size_t>(2 * chip.Index)] = chip.Type + 1;
        state.Extension[static_cast<std::size_t>(2 * chip.Index + 1)] = chip.Value;
    }
}

std::int32_t MachineRules_VureridUvavu::DrawValue(SpinRandom& random) {
    return Values[random.Weighted(ValueWeights)];
}

bool MachineRules_VureridUvavu::SpinStrips(const MachineDefinition&, const SeriesState& state, bool, bool freeStrips,
                                           Strips& strips) const {
    strips = levels_.LevelStrips(state.BetIndex, freeStrips);
    return true;
}

void MachineRules_VureridUvavu::ResolveSeriesWindow(const MachineDefinition&, const SeriesState& state, Grid& window,
                                                    bool, SpinRandom&) const {
    // The id depends on the bet level alone, so all mystery cells of a window turn into the same
    // symbol. MysteryIds needs an entry for every level LevelOf can return.
    const auto shown = MysteryIds[static_cast<std::size_t>(levels_.LevelOf(state.BetIndex))];
    for (auto& cell : window.Cells) {
        if (cell == Shared::Mystery) cell = shown;
    }
}

void MachineRules_VureridUvavu::AfterSpin(const MachineDefinition& definition, SeriesState& state, SpinRandom& random,
                                          ChipJackpots& pools, SpinOutcome& out) const {
    PickMachineRules::AfterSpin(definition, state, random, pools, out);
    out.WheelStops.assign(MysteryIds.begin(), MysteryIds.end());
    const bool inFree = out.Played == SpinOutcome::Kind::Free;
    Shared::ChipList chips;
    for (int cell = 0; cell < out.Window.CellCount() && cell < Shared::Cells; ++cell) {
        const auto id = out.Window.Cells[static_cast<std::size_t>(cell)];
        // Base spins collect the chip symbol and free spins the chip wild; the other one is passed
        // over. Free-spin chips are of the plain kind, so they draw a value but no kind.
        if (inFree ? id != Shared::ChipWild : id != Shared::Chip) continue;
        const auto kind = inFree ? Shared::PlainKind : static_cast<std::int32_t>(random.Weighted(KindWeights));
        chips.push_back({kind, DrawValue(random), cell});
    }
    for (const auto& chip : chips) out.RisingChips.push_back(Listed(chip));
    if (inFree) {
        // Each chip wild pays its value with the spin.
        out.Win += Shared::Units(chips) * out.Multiplier;
        return;
    }
    if (static_cast<int>(chips.size()) < Shared::TriggerChips) return;
    // The award goes out as free spins even when the player may still swap them for re-spins; the
    // stored board is what that choice works on.
    out.Pays.FreeSpins = Shared::FreeSpins;
    SetBoard(state, chips);
}

// With FixedFreeSpinChips or more on the board there is no choice: the type is free spins and the
// board is dropped. Otherwise 0 leaves the type open and the board in place for Choose. It reads
// the board AfterSpin stored, so it has to run after it.
std::int32_t MachineRules_VureridUvavu::OpenFreeSpins(const MachineDefinition&, const Grid&, SeriesState& state) const {
    if (static_cast<int>(Board(state).size()) < FixedFreeSpinChips) return 0;
    SetBoard(state, {});
    return Shared::ChooseFreeSpins;
}

std::vector<std::int32_t> MachineRules_VureridUvavu::Choose(std::int32_t choice, SeriesState& state,
                                                            SpinRandom& random) const {
    std::vector<std::int32_t> turned;
    // Any value other than ChooseReSpins counts as free spins, so an unexpected number from a
    // client still closes the choice.
    if (choice != Shared::ChooseReSpins) {
        state.FeatureMode = Shared::ChooseFreeSpins;
        SetBoard(state, {});
        return turned;
    }
    auto board = Board(state);
    // The empty check comes first because there would be no chip to draw from. At most one chip is
    // turned, and its cell is returned for the reply.
    if (!board.empty() && OneIn(random, TurnBigOdds))
        turned.push_back(board[random.Below(static_cast<std::uint32_t>(board.size()))].Index);
    SetBoard(state, Shared::TurnBig(board, turned));
    state.FeatureMode = Shared::ChooseReSpins;
    // The trigger was awarded as free spins, so their counters are cleared; otherwise the series
    // would hold both features at once.
    state.FreeLeft = 0;
    state.FreeDone = 0;
    state.ReSpinLeft = Shared::ReSpins;
    state.ReSpinDone = 0;
    // The series' total opens with the trigger's win, as the client counts it.
    state.ReSpinWon = state.FreeWon;
    return turned;
}

// Plays one re-spin and returns false, with the state unchanged, when none is left, another type
// was chosen or the board is empty. The multiplier in `out` is read but not set here, so the
// caller must have filled it.
bool MachineRules_VureridUvavu::PlayReSpin(const SlotMachine& machine, SeriesState& state, SpinRandom& random,
                                           ChipJackpots&, SpinOutcome& out) const {
    if (state.ReSpinLeft <= 0 || state.FeatureMode != Shared::ChooseReSpins) return false;
    auto board = Board(state);
    if (board.empty()) return false;
    std::array<bool, Shared::Cells> held{};
    for (const auto& chip : board) held[static_cast<std::size_t>(chip.Index)] = true;
    // The previous chips first, the new ones after them, as the replies list them.
    Shared::ChipList landed;
    bool collector = false;
    for (int cell = 0; cell < Shared::Cells; ++cell) {
        if (held[static_cast<std::size_t>(cell)] || !OneIn(random, LandOdds)) continue;
        std::int32_t kind = Shared::PlainKind;
        // At most one collector lands per re-spin. The big one is rolled first and the ordinary
        // one only if that fails, so the ordinary one's real chance is slightly below
        // CollectorOdds.
        if (!collector && OneIn(random, BigCollectorOdds)) {
            kind = Shared::BigCollectorKind;
        } else if (!collector && OneIn(random, CollectorOdds)) {
            kind = Shared::CollectorKind;
        }
        collector = collector || kind != Shared::PlainKind;
        // A collector starts at 0 because its value depends on the full board, which is known only
        // after all cells are rolled.
        landed.push_back({kind, kind == Shared::PlainKind ? DrawValue(random) : 0, cell});
        held[static_cast<std::size_t>(cell)] = true;
    }
    // The new chips must join before the gathering below, so that a collector also counts those
    // landed in the same re-spin.
    board.insert(board.end(), landed.begin(), landed.end());
    for (auto& chip : board) {
        if (chip.Type == Shared::PlainKind || chip.Value != 0) continue;
        // Only collectors landed in this re-spin gather; one from an earlier round that still has
        // 0 is not filled later.
        const bool isNew = std::any_of(landed.begin(), landed.end(), [&](const auto& c) { return c.Index == chip.Index; });
        if (isNew) chip.Value = static_cast<std::int32_t>(std::min<std::int64_t>(Shared::Gathered(board, chip), INT32_MAX));
    }
    const std::int32_t added = OneIn(random, AddOdds) ? 1 : 0;
    const bool full = static_cast<int>(board.size()) >= Shared::Cells;
    // With 3 left, a plain round leaves 2 and one that wins an extra leaves 3. A full board ends
    // the feature at once, whatever was left.
    state.ReSpinLeft = full ? 0 : state.ReSpinLeft - 1 + added;
    ++state.ReSpinDone;

    // A re-spin has no line or scatter evaluation, so leftovers in `out` are cleared before the
    // board's win is set.
    out.Pays = Evaluation{};
    out.ScatterWin = 0;
    out.Win = 0;
    out.Window.Resize(Shared::Reels, Shared::Rows);
    const auto& strips = levels_.LevelStrips(state.BetIndex, false);
    for (int reel = 0; reel < Shared::Reels; ++reel) {
        const auto& strip = strips[static_cast<std::size_t>(reel)];
        const auto stop = strip.empty() ? 0 : static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(strip.size())));
        out.Window.Stops[static_cast<std::size_t>(reel)] = stop;
        // The cells are random filler from 1 to 11, not the strip's symbols at the drawn stop. The
        // chips are written over them afterwards, so this loop has to come first.
        for (int row = 0; row < Shared::Rows; ++row) out.Window.At(reel, row) = 1 + static_cast<std::int32_t>(random.Below(11));
    }
    for (const auto& chip : board) out.Window.Cells[static_cast<std::size_t>(chip.Index)] = Shared::Chip;
    for (const auto& chip : board) out.RisingChips.push_back(Listed(chip));
    // An extra won on the round that fills the board is not reported, since no re-spin follows.
    out.Pays.ReSpins = full ? 0 : added;
    out.WheelStops.assign(MysteryIds.begin(), MysteryIds.end());
    // Earlier rounds win 0 and just store the grown board. The last one pays all chips together
    // and empties it, so the same chips cannot be paid twice.
    if (state.ReSpinLeft == 0) {
        out.Win = Shared::Units(board) * out.Multiplier;
        SetBoard(state, {});
    } else {
        SetBoard(state, board);
    }
    state.AddReSpinWin(out.Win);
    (void)machine;
    return true;
}

void MachineRules_VureridUvavu::WriteSpinState(const SeriesState&, ProtoMessage::SpinResp& reply) const {
    // The pick game goes out in this machine's own field.
    if (reply.deduzeze_jackpot_result) {
        auto result = std::make_shared<ProtoMessage::JackpotSelectResult>();
        result->types = reply.deduzeze_jackpot_result->types;
        result->selected = reply.deduzeze_jackpot_result->selected;
        reply.jackpot_select_result = result;
        reply.deduzeze_jackpot_result.reset();
    }
}

void MachineRules_VureridUvavu::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    // Must run first: the pick result it may write is moved below, and its strip table is replaced
    // by this machine's own.
    PickMachineRules::WriteRoom(state, reply);
    if (reply.deduzeze_jackpot_result) {
        auto result = std::make_shared<ProtoMessage::JackpotSelectResult>();
        result->types = reply.deduzeze_jackpot_result->types;
        result->selected = reply.deduzeze_jackpot_result->selected;
        reply.jackpot_select_result = result;
        reply.deduzeze_jackpot_result.reset();
    }
    // The client's strip table: the ten level sets, then the re-spins' filler strip on every reel.
    reply.strip_info.clear();
    // The level sets have to precede the filler, because the client finds the strips by their
    // position in the list.
    levels_.WriteRoom(reply);
    auto filler = std::make_shared<ProtoMessage::StripInfo>();
    std::vector<std::int32_t> ids;
    for (std::int32_t id = 1; id < Shared::Wild; ++id) ids.push_back(id);
    for (int reel = 0; reel < Shared::Reels; ++reel) filler->strip.push_back(IdText::Join(ids));
    reply.strip_info.push_back(filler);
    reply.rand_element.assign(MysteryIds.begin(), MysteryIds.end());
    auto info = PoolRecord(reply);
    info->mini_min_bet = static_cast<std::int32_t>(MinBets[0]);
    info->minor_min_bet = static_cast<std::int32_t>(MinBets[1]);
    info->major_min_bet = static_cast<std::int32_t>(MinBets[2]);
    info->grand_min_bet = static_cast<std::int32_t>(MinBets[3]);
    reply.zoredi_jackpot_info.push_back(info);
    // The board of a choice or of re-spins still to play.
    if (AwaitsType(state) || state.ReSpinLeft > 0) {
        for (const auto& chip : Board(state)) reply.rising_chips.push_back(std::make_shared<ProtoMessage::RisingChip>(Listed(chip)));
    }
}

std::vector<std::string> MachineRules_VureridUvavu::FeatureCommands() const {
    return {Shared::PickCommand, Shared::FeatureCommand};
}

MachineRules::FeatureAnswer MachineRules_VureridUvavu::Feature(const FeatureCall& call,
                                                               const MachineDefinition& definition,
                                                               SeriesState& state) const {
    // Every other command, the pick game's among them, is left to the base class.
    if (call.Command != Shared::FeatureCommand) return PickMachineRules::Feature(call, definition, state);
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::CommonInteger>(call.Request);
    // Refusing before Choose leaves the state untouched, so a repeated request cannot restart
    // re-spins already under way or reopen a settled choice.
    if (!AwaitsType(state)) throw FeatureRefused("no feature to choose");
    auto reply = std::make_shared<ProtoMessage::CommonIntegerList>();
    reply->value = Choose(request->value, state, call.Random);
    FeatureAnswer answer;
    answer.Reply = reply;
    return answer;
}

// Takes either type with even odds through the same Choose as a real request, so simulated series
// change state just as played ones do.
void MachineRules_VureridUvavu::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    if (!AwaitsType(state)) return;
    Choose(random.Below(2) == 0 ? Shared::ChooseReSpins : Shared::ChooseFreeSpins, state, random);
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_VureridUvavu() {
    return {.Code = slotdef::Rules_VureridUvavu::Code,
            .Rules = Made<MachineRules_VureridUvavu>,
            .Band = {.Spins = 4 * RtpBand::Spread},
            .Pools = PoolCommand::Of(slotdef::Rules_VureridUvavu::JackpotPools, PoolReplies::Machine, 0),
            // A broadcast's picture shows the spin's rising chips.
            .Broadcast = [](const ProtoMessage::SpinResp& reply, std::int32_t,
                            ProtoMessage::BroadcastMessage& message) { message.rising_chips = reply.rising_chips; }};
}
}  // namespace slotmaths
