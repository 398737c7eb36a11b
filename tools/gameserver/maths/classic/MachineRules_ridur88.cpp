/*
 * Carries a won feature from the choice of its type to free spins or a dice game, all through the
 * SeriesState handed in. Feature settles the choice with Choose and, for the dice game, stores a
 * fresh DiceGame in the extension. Roll then reads that game back, plays one roll and stores it
 * again, until the last game ends and the coins won are credited. WriteRoom reads the same
 * extension, so play can resume from it.
 */
#include "tools/gameserver/maths/classic/MachineRules_ridur88.h"

#include <algorithm>

#include "protocol/ProtoLoader.h"

namespace slotmaths {

namespace {

// The dice game under way, as the series' extension keeps it: games left, coins of the games ended, the count
// of the first game's positions, the first game's positions, the second game's.
struct DiceGame {
    std::int32_t Left = MachineRules_ridur88::GamesPerFeature;
    std::int64_t Won = 0;
    std::vector<std::int32_t> First;
    std::vector<std::int32_t> Second;

    // The first game's count marks where the second begins: 1 game left, 400 coins, first {3, 5}
    // and second {7} become {1, 400, 2, 3, 5, 7}.
    std::vector<std::int64_t> Saved() const {
        std::vector<std::int64_t> numbers{Left, Won, static_cast<std::int64_t>(First.size())};
        numbers.insert(numbers.end(), First.begin(), First.end());
        numbers.insert(numbers.end(), Second.begin(), Second.end());
        return numbers;
    }

    // None unless `state` plays the dice game and its extension holds one under way.
    static std::optional<DiceGame> Of(const SeriesState& state) {
        const auto& n = state.Extension;
        if (state.FeatureMode != MachineRules_ridur88::DiceGameType || n.size() < 3) return std::nullopt;
        DiceGame game;
        game.Left = static_cast<std::int32_t>(n[0]);
        game.Won = n[1];
        const auto first = static_cast<std::size_t>(n[2]);
        // The size check above keeps n.size() - 3 from wrapping, and a negative stored count,
        // turned into a huge unsigned one, is refused here before it can place `split` past the
        // end.
        if (game.Left < 1 || game.Left > MachineRules_ridur88::GamesPerFeature || first > n.size() - 3)
            return std::nullopt;
        const auto split = n.begin() + 3 + static_cast<std::ptrdiff_t>(first);
        game.First.assign(n.begin() + 3, split);
        game.Second.assign(split, n.end());
        return game;
    }
};

}  // namespace

MachineRules_ridur88::MachineRules_ridur88() : MachineRules(StepParts()) {}

PlayParts MachineRules_ridur88::StepParts() {
    PlayParts parts;
    parts.TotalOpensWithTrigger = false;
    return parts;
}

bool MachineRules_ridur88::AwaitsChoice(const SeriesState& state) {
    if (state.FeatureMode != 0 || state.ReSpinLeft > 0) return false;
    return (state.FreeLeft > 0 && state.FreeDone == 0) || state.FeatureWaits();
}

std::optional<MachineRules_ridur88::Chosen> MachineRules_ridur88::Choose(std::int32_t type, SeriesState& state,
                                                                         SpinRandom& random) {
    // Nothing in `state` changes on a refusal. A chosen type leaves FeatureMode above 0, so the
    // same feature can't be chosen twice.
    if (!AwaitsChoice(state) || type < 1 || type > DiceGameType) return std::nullopt;
    Chosen chosen;
    if (type <= 4) {
        chosen.FeatureMode = type;
        chosen.FreeSpins = TypeSpins[static_cast<std::size_t>(type - 1)];
    } else if (type == slotdef::Rules_ridur88::DrawnType) {
        // Mode and spins are two separate draws, so the count needn't be the one TypeSpins gives
        // that mode. The state keeps the drawn mode, 1 to 4, not the drawn type itself.
        chosen.FeatureMode = 1 + static_cast<std::int32_t>(random.Below(4));
        chosen.FreeSpins = DrawnSpins[random.Below(4)];
    } else {
        chosen.FeatureMode = DiceGameType;
    }
    if (state.FeatureWaits()) --state.QueuedFeatures;
    // Zero for the dice game, which drops the spins the trigger awarded.
    state.FreeLeft = chosen.FreeSpins;
    state.FeatureMode = chosen.FeatureMode;
    return chosen;
}

void MachineRules_ridur88::SimulateChoice(const MachineDefinition&, SeriesState& state, SpinRandom& random) const {
    Choose(1 + static_cast<std::int32_t>(random.Below(5)), state, random);
}

MachineRules::FeatureAnswer MachineRules_ridur88::Feature(const FeatureCall& call, const MachineDefinition&,
                                                          SeriesState& state) const {
    if (call.Command == slotdef::Rules_ridur88::DiceMiniGame.Command) return Roll(state, call.Random);
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::DiceFeatureReq>(call.Request);
    // Choose checks this too; asking first tells a missing feature from an unknown type in the
    // refusal.
    if (!AwaitsChoice(state)) throw FeatureRefused("no feature to choose");
    const auto chosen = Choose(request->feature_mode, state, call.Random);
    if (!chosen) throw FeatureRefused("unknown feature");
    // Free spins start with an empty extension, so no earlier dice game is left in it.
    state.Extension = chosen->FeatureMode == DiceGameType ? DiceGame{}.Saved() : std::vector<std::int64_t>{};
    auto reply = std::make_shared<ProtoMessage::DiceFeatureResp>();
    reply->feature_mode = chosen->FeatureMode;
    reply->free_spin_num = chosen->FreeSpins;
    FeatureAnswer answer;
    answer.Reply = reply;
    return answer;
}

MachineRules::FeatureAnswer MachineRules_ridur88::Roll(SeriesState& state, SpinRandom& random) const {
    auto game = DiceGame::Of(state);
    if (!game) throw FeatureRefused("no dice game");
    // A full count of games left means the first game is still running. The reference makes the
    // positions added below part of what Saved writes.
    auto& current = game->Left == GamesPerFeature ? game->First : game->Second;
    std::vector<std::int32_t> open;
    for (const auto position : Positions) {
        if (std::find(current.begin(), current.end(), position) == current.end()) open.push_back(position);
    }
    auto reply = std::make_shared<ProtoMessage::DiceMiniGameResp>();
    if (open.empty() || random.Below(EndIn) == 0) {
        reply->index = {-1};
    } else {
        // With EndIn 4 and RevealTwoIn 3, a roll on an open board ends the game 1 time in 4,
        // reveals two 1 in 4 and one 2 in 4.
        const std::size_t reveal = random.Below(RevealTwoIn) == 0 ? 2 : 1;
        for (std::size_t i = 0; i < reveal && !open.empty(); ++i) {
            const auto at = random.Below(static_cast<std::uint32_t>(open.size()));
            reply->index.push_back(open[at]);
            current.push_back(open[at]);
            // Taken out before the next draw, so a double reveal can't show one position twice.
            open.erase(open.begin() + at);
        }
    }
    // A game ended by -1 still pays what it collected: 3 positions at bet 100 add 100 * Ladder[2]
    // = 400. With none collected there is no entry to read, and nothing is added.
    if (reply->index.front() == -1 || current.size() > MostPositions) {
        if (!current.empty()) game->Won += state.Bet * Ladder[current.size() - 1];
        --game->Left;
    }
    FeatureAnswer answer;
    answer.Reply = reply;
    answer.NotStored = "dice game not stored";
    if (game->Left > 0) {
        state.Extension = game->Saved();
        return answer;
    }
    // The feature is over: its coins are paid with the closed feature. A queued feature keeps the series open
    // for its choice.
    answer.Credit = game->Won;
    state.Extension.clear();
    // Mode 0 lets AwaitsChoice accept a queued feature next; the free-spin totals below are reset
    // only when none waits.
    state.FeatureMode = 0;
    state.FreeLeft = 0;
    if (!state.FeatureWaits()) {
        state.FreeDone = 0;
        state.FreeWon = 0;
    }
    return answer;
}

void MachineRules_ridur88::WriteRoom(const SeriesState& state, ProtoMessage::JoinRoomResp& reply) const {
    const auto game = DiceGame::Of(state);
    if (!game) return;
    auto record = std::make_shared<ProtoMessage::DiceMiniGameResult>();
    record->left_game_count = game->Left;
    record->first_game_result = game->First;
    record->second_game_result = game->Second;
    reply.dice_mini_game_result = record;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_ridur88() {
    return {.Code = slotdef::Rules_ridur88::Code, .Rules = Made<MachineRules_ridur88>};
}
}  // namespace slotmaths
