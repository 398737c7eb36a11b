#include "tools/gameserver/maths/classic/MachineRules_Zidorizovirizavi.h"

#include <optional>

#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/maths/features/CardGame.h"

namespace slotmaths {

namespace {

// The card game of the series, as its extension keeps it: the series' win when the game was dealt, the cards
// as dealt, the cards turned in order (played again on the deal to restore the game).
struct KeptCards {
    std::int64_t TriggerWon = 0;
    CardGame Game;

    std::vector<std::int64_t> Saved() const {
        ProtoMessage::CardResp shown;
        Game.Write(shown);
        std::vector<std::int64_t> numbers{TriggerWon};
        numbers.insert(numbers.end(), shown.random.begin(), shown.random.end());
        numbers.insert(numbers.end(), shown.select.begin(), shown.select.end());
        return numbers;
    }

    // None when the extension holds no game, or one that does not play back.
    static std::optional<KeptCards> Of(const SeriesState& state) {
        const auto& n = state.Extension;
        if (n.size() < 1 + CardGame::Cards) return std::nullopt;
        std::array<std::int32_t, CardGame::Cards> cards{};
        for (std::size_t i = 0; i < cards.size(); ++i) cards[i] = static_cast<std::int32_t>(n[1 + i]);
        KeptCards kept{n[0], CardGame::Dealt(cards)};
        for (auto at = n.begin() + 1 + CardGame::Cards; at != n.end(); ++at) {
            const auto pick = kept.Game.Turn(static_cast<std::int32_t>(*at));
            if (pick != CardGame::Pick::Turned && pick != CardGame::Pick::Finished) return std::nullopt;
        }
        return kept;
    }

    // Whether the kept game belongs to the series the player is in now: one whose free spins have begun, or,
    // before the first, one opened by the same win that the game has not finished yet or whose finish is the
    // series' type. A finished game of an earlier series meets a new trigger with no type set, so a trigger that
    // opens with the same win as the last one is dealt a game of its own.
    bool IsCurrent(const SeriesState& state) const {
        if (state.FreeDone > 0) return true;
        return state.FreeWon == TriggerWon && (!Game.IsFinished() || Game.Finish() == state.FeatureMode);
    }
};

}  // namespace

bool MachineRules_Zidorizovirizavi::StartFreeSpins(const MachineDefinition& definition, std::int32_t requested,
                                                   SeriesState& state, SpinRandom&) const {
    if (requested <= 0 || requested != state.FeatureMode || state.FreeDone != 0 || state.FreeLeft <= 0) return false;
    const std::int32_t type = slotdef::Rules_Zidorizovirizavi::FreeSpinType(requested);
    // The last entry of the type, as the client takes it.
    const MachineDefinition::Rule* rule = nullptr;
    for (const auto& entry : definition.FreeSpinTypes) {
        if (entry.Type == type) rule = &entry;
    }
    if (rule == nullptr) return false;
    state.FreeLeft =
        rule->Awarded + (slotdef::Rules_Zidorizovirizavi::IsWildFinish(requested) ? definition.ExtraFreeSpinCount : 0);
    return true;
}

void MachineRules_Zidorizovirizavi::Multiply(const MachineDefinition&, const Grid&, const SeriesState& state,
                                             bool inFree, const Evaluation&, std::int64_t& units,
                                             std::int64_t& scatterPay) const {
    if (!inFree) return;
    const std::int64_t multiplier = slotdef::Rules_Zidorizovirizavi::Multiplier(state.FeatureMode);
    units *= multiplier;
    scatterPay *= multiplier;
}

void MachineRules_Zidorizovirizavi::SimulateChoice(const MachineDefinition& definition, SeriesState& state,
                                                   SpinRandom& random) const {
    if (!AwaitsType(state)) return;
    auto game = CardGame::Deal(random);
    for (std::int32_t card = 0; card < CardGame::Cards && !game.IsFinished(); ++card) game.Turn(card);
    state.FeatureMode = game.Finish();
    StartFreeSpins(definition, game.Finish(), state, random);
}

MachineRules::FeatureAnswer MachineRules_Zidorizovirizavi::Feature(const FeatureCall& call, const MachineDefinition&,
                                                                   SeriesState& state) const {
    const auto request = ProtoLoader::DeserializeObject<ProtoMessage::CardReq>(call.Request);
    if (state.FreeLeft <= 0) throw FeatureRefused("no card game");
    auto kept = KeptCards::Of(state);
    if (!kept || !kept->IsCurrent(state)) kept = KeptCards{state.FreeWon, CardGame::Deal(call.Deals)};
    FeatureAnswer answer;
    if (request->index != -1) {
        const auto pick = kept->Game.Turn(request->index);
        if (pick == CardGame::Pick::Finished) {
            state.FeatureMode = kept->Game.Finish();
        } else if (pick != CardGame::Pick::Turned) {
            answer.Warning = "card " + std::to_string(request->index) + " refused";
        }
    }
    state.Extension = kept->Saved();
    auto reply = std::make_shared<ProtoMessage::CardResp>();
    kept->Game.Write(*reply);
    answer.Reply = reply;
    return answer;
}

}  // namespace slotmaths

// The machine's entry among the server's machines (MachineEntry.h).
#include "tools/gameserver/maths/engine/MachineEntry.h"

namespace slotmaths {
MachineEntry MachineEntry_Zidorizovirizavi() {
    return {.Code = slotdef::Rules_Zidorizovirizavi::Code, .Rules = Made<MachineRules_Zidorizovirizavi>};
}
}  // namespace slotmaths
