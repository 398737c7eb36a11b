/*
 * Runs the timed challenges of the local server: the winner steps, the spin-collect leader board,
 * the lucky eggs and the cards, which share one start time and one length. OnCommand hands each
 * client command to its handler, and the handlers get the player through State, whose first call
 * runs Begin to settle the start and load the stored players. A claim changes a copy of the
 * player's state and passes it to Keep, directly or through Paid. Keep stores state and coins in
 * one call and only then puts the copy into players_, so a refused or unstored claim leaves the
 * held state as it was.
 */
#include "tools/gameserver/game/SlotsGameEvents.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "platform/engine/core/Log.h"
#include "protocol/DecodeError.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/maths/engine/IdText.h"

namespace gameserver {

namespace {

// Wall-clock time rather than a steady clock, because the start and the hammer times are stored
// and compared again after a restart.
std::int64_t SystemMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The request under "b", or none after an error answer (logged).
template <class T>
std::shared_ptr<T> Decoded(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) {
    try {
        return FeatureReply::Request<T>(params);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning("gameserver: " + command + " does not decode: " + e.what());
        zone.Send(command, FeatureReply::Error("bad request"));
        return nullptr;
    }
}

}  // namespace

// The start set here is provisional: Begin replaces it, with the stored one if that run still goes
// on, as soon as a zone gives access to the player store.
SlotsGameEvents::SlotsGameEvents(Rules rules, std::uint64_t seed) : rules_(std::move(rules)), random_(seed) {
    if (!rules_.NowMillis) rules_.NowMillis = SystemMillis;
    start_ = rules_.NowMillis();
}

std::int64_t SlotsGameEvents::Now() const { return rules_.NowMillis(); }

// Held at 0 once the time is up, and the handlers take 0 as "over". With a start of 1000 and a
// length of 5000, 4000 are left at 2000, and 0 from 6000 on.
std::int64_t SlotsGameEvents::LeftMillis() const {
    return std::max<std::int64_t>(0, start_ + rules_.ChallengeMillis - Now());
}

// Written and Read both walk this one list, so the keys cannot drift apart. Read requires every
// key: a field added here is lacking in states stored before, and those then load as damaged. The
// start and the winner steps are handled outside the list, and the name comes from the account.
template <class Fields, class Visit>
void SlotsGameEvents::EachField(Fields& state, Visit visit) {
    visit("seen", state.Seen);
    visit("diamonds", state.Diamonds);
    visit("diamondSpins", state.DiamondSpins);
    visit("spinCollectPaid", state.SpinCollectPaid);
    visit("eggType", state.EggType);
    visit("eggWin", state.EggWin);
    visit("hammers", state.Hammers);
    visit("hammerSpins", state.HammerSpins);
    visit("hammerResetAt", state.HammerResetAt);
    visit("cardStep", state.CardStep);
    visit("cardResults", state.CardResults);
    visit("cardFaces", state.CardFaces);
    visit("power", state.Power);
    visit("openings", state.Openings);
}

namespace {

// The JSON of a stored field (Read parses it back).
void AppendJson(std::string& out, bool value) { out += value ? "true" : "false"; }
// A bool is integral too, but the plain overload above wins for it. Flags must be written as true
// or false, since the JSON library refuses to read a number into a bool.
template <class Number>
requires std::is_integral_v<Number>
void AppendJson(std::string& out, Number value) {
    slotmaths::IdText::Append(out, value);
}
void AppendJson(std::string& out, const std::vector<std::int32_t>& values) {
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        AppendJson(out, values[i]);
    }
    out += ']';
}

// Room for a player's whole state at once, so that writing it at each spin grows it once.
constexpr std::size_t WrittenRoom = 1024;

}  // namespace

// Gives text such as {"start":1000,"seen":0,...,"winner":[[3,false],[10,true]]}. The start ties
// the state to its run, so that Read can tell a state left from another one.
std::string SlotsGameEvents::Written(const PlayerState& state) const {
    // Written at every spin that moves a challenge on: composed directly rather than through a JSON document.
    std::string out;
    out.reserve(WrittenRoom);
    out += "{\"start\":";
    AppendJson(out, start_);
    // Each field can lead with a comma because "start" always stands before it. Keys go out
    // unescaped, so they must stay plain names.
    EachField(state, [&](const char* key, const auto& field) {
        out += ",\"";
        out += key;
        out += "\":";
        AppendJson(out, field);
    });
    out += ",\"winner\":[";
    for (std::size_t i = 0; i < state.Winner.size(); ++i) {
        if (i > 0) out += ',';
        out += '[';
        AppendJson(out, state.Winner[i].Temp);
        out += ',';
        AppendJson(out, state.Winner[i].Collected);
        out += ']';
    }
    out += "]}";
    return out;
}

// Returns false for a state of another run and throws a JSON exception for text that does not
// parse or lacks a field. The state passed in must be fresh, since the winner steps are appended
// to it, and after a throw it may be half filled.
bool SlotsGameEvents::Read(const std::string& text, PlayerState& state) {
    const auto in = nlohmann::json::parse(text);
    if (in.at("start").get<std::int64_t>() != start_) return false;
    EachField(state, [&](const char* key, auto& field) { in.at(key).get_to(field); });
    for (const auto& step : in.at("winner")) {
        state.Winner.push_back({step.at(0).get<std::int32_t>(), step.at(1).get<bool>()});
    }
    // Rules that changed since (a step more or less, another number of cards) keep what still applies.
    state.Winner.resize(rules_.WinnerSteps.size());
    // EggCount and CardSteps + 1 are valid values, not overruns: they mean that every egg is
    // broken and that the last letter is found.
    state.EggType = std::clamp(state.EggType, 0, EggCount);
    state.CardStep = std::clamp(state.CardStep, 1, CardSteps + 1);
    const auto cards = static_cast<std::size_t>(std::max(1, rules_.Cards));
    // Both lists need the same length, because OpenCard checks an index against CardResults and
    // then uses it on CardFaces. A new deal closes all cards but keeps the step and the openings.
    if (state.CardResults.size() != cards || state.CardFaces.size() != cards) {
        engine::Debug::LogWarning("gameserver: a stored card step has another number of cards; it is dealt again");
        DealCards(state);
    }
    return true;
}

// Runs once, from the first State call. The start must be settled before the players are read,
// because Read compares each stored state with it.
void SlotsGameEvents::Begin(ZoneContext& zone) {
    if (begun_) return;
    begun_ = true;
    auto& store = zone.Players();
    const std::int64_t now = Now();
    const auto stored = store.FindSetting(StartSetting);
    // Resumes a run only from its start up to, but not including, its end. With a length of 1000
    // and a stored start of 500, a server at 1499 goes on with it and one at 1500 begins a new
    // run. A start later than now is not used either.
    if (stored && *stored <= now && now < *stored + rules_.ChallengeMillis) {
        start_ = *stored;
    } else {
        // When not stored (logged), the challenges run for this server only, as its players' progress does.
        start_ = now;
        store.SaveSetting(StartSetting, start_);
    }
    // Every stored player is loaded, not just those who log in, so that the leader board ranks
    // them all. States whose account is not found are skipped, and each is read in its own try so
    // that a damaged one does not stop the rest.
    for (const auto& [id, text] : store.ValuesNamed(StateName)) {
        const auto player = store.Find(id);
        if (!player) continue;
        PlayerState state;
        try {
            if (!Read(text, state)) continue;
        } catch (const nlohmann::json::exception& e) {
            engine::Debug::LogError("gameserver: player " + id + " has a damaged challenge state (" + e.what() +
                                    "); it is kept and its rewards are refused");
            // Drops whatever Read filled in before it threw. The player gets a playable-looking
            // state in memory, while the Damaged flag makes Keep refuse to store over the original
            // text.
            state = PlayerState{};
            state.Damaged = true;
            state.Winner.resize(rules_.WinnerSteps.size());
            state.HammerResetAt = now + HammerMillis;
            DealCards(state);
        }
        state.Name = player->Name;
        // Stays above every number loaded, so that a new player ranks after the known ones on
        // equal diamonds: after loading 0 and 4, the next one gets 5.
        seen_ = std::max(seen_, state.Seen + 1);
        players_.insert_or_assign(id, std::move(state));
    }
}

// The reference leads into players_, so a change through it takes effect at once. Handlers that
// may still fail therefore take a copy and leave the writing back to Keep.
SlotsGameEvents::PlayerState& SlotsGameEvents::State(ZoneContext& zone) {
    Begin(zone);
    const PlayerRecord player = zone.Player();
    auto [found, made] = players_.try_emplace(player.Id);
    auto& state = found->second;
    state.Name = player.Name;
    // A player without a state in this run starts with the configured openings and hammers.
    // Nothing is stored yet; that waits for the first Keep.
    if (made) {
        state.Seen = seen_++;
        state.Winner.resize(rules_.WinnerSteps.size());
        state.HammerResetAt = Now() + HammerMillis;
        state.Openings = rules_.StartOpenings;
        state.Hammers = rules_.StartHammers;
        DealCards(state);
    }
    return state;
}

// Returns the coin update without sending it, because the callers differ in whether it goes before
// or after their answer. No value means that nothing was stored and the held state is unchanged by
// this call.
std::optional<ProtoMessage::UpdateChipsResp> SlotsGameEvents::Keep(ZoneContext& zone, const PlayerState& state,
                                                                   const std::string& cause, std::int64_t change) {
    const std::string id = zone.PlayerId();
    if (state.Damaged) {
        engine::Debug::LogError("gameserver: " + cause + " of player " + id + " refused: its challenge state is damaged");
        return std::nullopt;
    }
    auto update = FeatureReply::StoreCredit(zone, cause, change, {StateName, Written(state)});
    if (!update) return std::nullopt;
    // Reached only after the store succeeded. EggProgress passes the held state itself, which
    // needs no copying.
    auto& held = players_[id];
    if (&held != &state) held = state;
    return update;
}

// Sends the coin update before the caller's own answer. On false the command has already been
// answered with the error, so the caller just returns.
bool SlotsGameEvents::Paid(ZoneContext& zone, const PlayerState& state, const std::string& command,
                           std::int64_t reward) {
    const auto update = Keep(zone, state, command, reward);
    if (!update) {
        zone.Send(command, FeatureReply::NotStored(command));
        return false;
    }
    zone.Send("updatechips", FeatureReply::Message(*update));
    return true;
}

// Results start at 0, a closed card; faces are 1 for a blank, 2 for coins and 3 for the letter.
// With 9 cards and 2 coin cards, the first card of the shuffled order gets the letter, the next
// two get coins and six stay blank. At least one card is dealt, so the letter always has a place.
void SlotsGameEvents::DealCards(PlayerState& state) {
    const auto cards = static_cast<std::size_t>(std::max(1, rules_.Cards));
    state.CardResults.assign(cards, 0);
    state.CardFaces.assign(cards, 1);
    // The letter and the coin cards go to distinct cards picked at random.
    std::vector<std::size_t> order(cards);
    for (std::size_t i = 0; i < cards; ++i) order[i] = i;
    for (std::size_t i = cards - 1; i > 0; --i) {
        std::swap(order[i], order[random_.Below(static_cast<std::uint32_t>(i + 1))]);
    }
    state.CardFaces[order[0]] = 3;
    // Capped so that the letter keeps its card: 3 cards with 5 coin cards configured give 2 coin
    // cards.
    const auto coins = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, rules_.CoinCards)), cards - 1);
    for (std::size_t i = 1; i <= coins; ++i) state.CardFaces[order[i]] = 2;
}

// True means that the command belongs to these challenges, even when its handler refused it; the
// handler has sent the answer itself.
bool SlotsGameEvents::OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) {
    if (command == "winnerChallengeProgress") {
        WinnerProgress(zone);
    } else if (command == "winnerChallengeReward") {
        WinnerReward(zone, params);
    } else if (command == "spinCollectLeaderBoard") {
        LeaderBoard(zone);
    } else if (command == "spinCollectReward") {
        SpinCollectReward(zone);
    } else if (command == "eggBreakProgress") {
        EggProgress(zone);
    } else if (command == "eggHammerReset") {
        EggHammerReset(zone);
    } else if (command == "eggBreak") {
        EggBreak(zone);
    } else if (command == "lumoraChallenge") {
        CardChallenge(zone);
    } else if (command == "lumoraChallengeResult") {
        OpenCard(zone, params);
    } else {
        return false;
    }
    return true;
}

void SlotsGameEvents::DescribeZone(ZoneContext& zone, ProtoMessage::JoinZoneResp& reply) {
    const auto& state = State(zone);
    reply.top_bar_activity = rules_.TopBarActivity;
    // The prize is offered only after the challenge has ended and until it is paid, on the same
    // terms that SpinCollectReward checks. State has to run first, since it may still move the
    // start that LeftMillis counts from.
    if (LeftMillis() > 0 || state.SpinCollectPaid) return;
    const auto [rank, count] = Place(zone.Player().Id, nullptr);
    const std::int64_t prize = state.Diamonds > 0 ? PrizeOfPlace(rank) : 0;
    if (prize <= 0) return;
    reply.spin_collect_rewad = static_cast<std::int32_t>(prize);
    reply.spin_collect_rank = rank;
}

// --- The winner challenge ---

void SlotsGameEvents::WinnerProgress(ZoneContext& zone) {
    const auto& state = State(zone);
    ProtoMessage::WinnerChallengeProgress reply;
    reply.left_time = LeftMillis();
    for (std::size_t i = 0; i < rules_.WinnerSteps.size(); ++i) {
        auto step = std::make_shared<ProtoMessage::WinnerChallengeStep>();
        step->temp = state.Winner[i].Temp;
        step->top = rules_.WinnerSteps[i].Top;
        step->reward = rules_.WinnerSteps[i].Reward;
        step->is_collected = state.Winner[i].Collected;
        reply.steps.push_back(step);
    }
    zone.Send("winnerChallengeProgress", FeatureReply::Message(reply));
}

void SlotsGameEvents::WinnerReward(ZoneContext& zone, const realtime::ParamObject& params) {
    const auto request = Decoded<ProtoMessage::WinnerChallengeRewardReq>(zone, "winnerChallengeReward", params);
    if (!request) return;
    // A copy: the step marked as collected below is lost again if the coins are not stored, and
    // the player can claim it once more.
    auto state = State(zone);
    if (request->step < 0 || request->step >= static_cast<std::int32_t>(state.Winner.size())) {
        zone.Send("winnerChallengeReward", FeatureReply::Error("unknown step"));
        return;
    }
    // Valid for the rules too, because every held state has its winner steps resized to the number
    // of rules.
    const auto index = static_cast<std::size_t>(request->step);
    auto& step = state.Winner[index];
    const auto& rule = rules_.WinnerSteps[index];
    if (step.Collected || step.Temp < rule.Top) {
        zone.Send("winnerChallengeReward", FeatureReply::Error("step not reached or already collected"));
        return;
    }
    step.Collected = true;
    if (!Paid(zone, state, "winnerChallengeReward", rule.Reward)) return;
    ProtoMessage::WinnerChallengeStep reply;
    reply.temp = step.Temp;
    reply.top = rule.Top;
    reply.reward = rule.Reward;
    reply.is_collected = true;
    zone.Send("winnerChallengeReward", FeatureReply::Message(reply));
}

// --- The spin-collect challenge ---

std::pair<std::int32_t, std::int32_t> SlotsGameEvents::Place(const std::string& id,
                                                             std::vector<const PlayerState*>* board) const {
    // Ranks by diamonds, and on a tie by who was seen first. With A at 5 (seen 2), B at 5 (seen 0)
    // and C at 9 the order is C, B, A, and A has rank 2, counted from 0. An unknown id gets -1.
    // The board receives pointers into players_, to be used before that changes.
    std::vector<std::pair<const std::string*, const PlayerState*>> ranked;
    for (const auto& [playerId, state] : players_) ranked.emplace_back(&playerId, &state);
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.second->Diamonds != b.second->Diamonds) return a.second->Diamonds > b.second->Diamonds;
        return a.second->Seen < b.second->Seen;
    });
    std::int32_t rank = -1;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        if (*ranked[i].first == id) rank = static_cast<std::int32_t>(i);
        if (board && i < BoardRows) board->push_back(ranked[i].second);
    }
    return {rank, static_cast<std::int32_t>(ranked.size())};
}

// Ranks 0 to 4 have a prize each; later ones share a prize by band. Rank 12 starts at band 5,
// passes the start at 10 to band 6 and stops before 20, so it gets Prizes[6]. A band beyond the
// configured prizes pays 0.
std::int64_t SlotsGameEvents::PrizeOfPlace(std::int32_t rank) const {
    // The first place of each band after the five single places, 0-based.
    static constexpr std::array<std::int32_t, 8> BandStarts = {5, 10, 20, 30, 50, 100, 200, 1000};
    // The upper limit also keeps the band search inside its table: rank 999 stops at band 11,
    // before the last start of 1000.
    if (rank < 0 || rank >= 1000) return 0;
    std::size_t band = static_cast<std::size_t>(rank);
    if (rank >= 5) {
        band = 5;
        while (rank >= BandStarts[band - 4]) ++band;
    }
    return band < rules_.Prizes.size() ? rules_.Prizes[band] : 0;
}

void SlotsGameEvents::LeaderBoard(ZoneContext& zone) {
    const auto& self = State(zone);
    std::vector<const PlayerState*> board;
    // The rank and the count cover all players, so a player below the last row shown still learns
    // their own place.
    const auto [rank, count] = Place(zone.Player().Id, &board);
    ProtoMessage::SpinCollectLeaderBoard reply;
    for (const auto* player : board) {
        auto row = std::make_shared<ProtoMessage::UserSpinCollect>();
        row->name = player->Name;
        row->diamond = player->Diamonds;
        reply.user_spin_collect.push_back(row);
    }
    reply.prize = rules_.Prizes;
    reply.left_time = LeftMillis();
    reply.player_count = count;
    reply.min_bet = rules_.SpinCollectMinBet;
    reply.self_rank = rank;
    reply.self_diamond = self.Diamonds;
    zone.Send("spinCollectLeaderBoard", FeatureReply::Message(reply));
}

void SlotsGameEvents::SpinCollectReward(ZoneContext& zone) {
    auto state = State(zone);
    if (LeftMillis() > 0) {
        zone.Send("spinCollectReward", FeatureReply::Error("the challenge is still running"));
        return;
    }
    // A player without diamonds gets nothing even in a paid place, which happens when few players
    // take part.
    const std::int64_t prize = state.Diamonds > 0 ? PrizeOfPlace(Place(zone.Player().Id, nullptr).first) : 0;
    if (state.SpinCollectPaid || prize <= 0) {
        zone.Send("spinCollectReward", FeatureReply::Error("no reward to collect"));
        return;
    }
    state.SpinCollectPaid = true;
    if (!Paid(zone, state, "spinCollectReward", prize)) return;
    zone.Send("spinCollectReward", FeatureReply::None());
}

// --- The lucky-eggs challenge ---

bool SlotsGameEvents::HammersDue(ZoneContext& zone, PlayerState& state) {
    // Changes the state and tells the client, but leaves the storing to the caller. A damaged
    // state is left alone, since its reset could not be stored.
    if (Now() < state.HammerResetAt || state.Damaged) return false;
    state.Hammers = 0;
    state.HammerSpins = 0;
    state.HammerResetAt = Now() + HammerMillis;
    zone.Send("eggHammerReset", FeatureReply::None());
    return true;
}

void SlotsGameEvents::EggProgress(ZoneContext& zone) {
    auto& state = State(zone);
    // A timer that ran out while the player was away has cleared the hammers already: the player hears of it first.
    if (HammersDue(zone, state)) Keep(zone, state, "eggHammerReset");
    ProtoMessage::EggBreakProgress reply;
    reply.left_time = LeftMillis();
    reply.type = state.EggType;
    reply.win = state.EggWin;
    reply.hammer = state.Hammers;
    for (const auto& egg : rules_.Eggs) {
        auto config = std::make_shared<ProtoMessage::EggConfig>();
        config->total_win = egg.TotalWin;
        config->min_bet = egg.MinBet;
        config->rewards = egg.Rewards;
        reply.egg_configs.push_back(config);
    }
    // Held at 0 because a damaged player's timer is not restarted by HammersDue and may lie in the
    // past.
    reply.hammer_left_time = std::max<std::int64_t>(0, state.HammerResetAt - Now());
    zone.Send("eggBreakProgress", FeatureReply::Message(reply));
}

void SlotsGameEvents::EggHammerReset(ZoneContext& zone) {
    auto state = State(zone);
    // The client asks when its countdown ends; one that runs ahead by a moment still clears the hammers, an early
    // ask changes nothing.
    constexpr std::int64_t Grace = 2000;
    // With a reset due at 10000, an ask at 8000 clears the hammers and one at 7999 does not; both
    // get the same empty answer. The next period counts from now, not from the old due time.
    if (Now() + Grace >= state.HammerResetAt) {
        state.Hammers = 0;
        state.HammerSpins = 0;
        state.HammerResetAt = Now() + HammerMillis;
        if (!Keep(zone, state, "eggHammerReset")) {
            zone.Send("eggHammerReset", FeatureReply::NotStored("eggHammerReset"));
            return;
        }
    }
    zone.Send("eggHammerReset", FeatureReply::None());
}

void SlotsGameEvents::EggBreak(ZoneContext& zone) {
    auto state = State(zone);
    const char* refusal = nullptr;
    // The order of the checks matters: a player with every egg broken must be refused before
    // EggType is used as an index into the eggs.
    if (LeftMillis() <= 0) {
        refusal = "the challenge is over";
    } else if (state.EggType >= EggCount) {
        refusal = "every egg is broken";
    } else if (state.EggWin < rules_.Eggs[static_cast<std::size_t>(state.EggType)].TotalWin) {
        refusal = "the egg is not full";
    } else if (state.Hammers < HammersToBreak) {
        refusal = "not enough hammers";
    }
    if (refusal) {
        zone.Send("eggBreak", FeatureReply::Error(refusal));
        return;
    }
    const auto& rewards = rules_.Eggs[static_cast<std::size_t>(state.EggType)].Rewards;
    // An egg without configured rewards still breaks, for 0 coins.
    const std::int64_t prize = rewards.empty() ? 0 : rewards[random_.Below(static_cast<std::uint32_t>(rewards.size()))];
    // Hammers beyond the needed number carry over to the next egg, whose win starts at 0. After
    // the last egg EggType equals EggCount, which the check above refuses.
    state.Hammers -= HammersToBreak;
    state.EggType += 1;
    state.EggWin = 0;
    if (!Paid(zone, state, "eggBreak", prize)) return;
    zone.Send("eggBreak", FeatureReply::None());
}

// --- The card challenge ---

void SlotsGameEvents::CardChallenge(ZoneContext& zone) {
    const auto& state = State(zone);
    ProtoMessage::LumoraChallengeResp reply;
    reply.challenge_result = state.CardResults;
    reply.temp = state.Power;
    reply.energy = state.Openings;
    // After the last letter the step is CardSteps + 1, which has no reward; the last step's is
    // shown instead, while the reply's step below still tells the client that all are done.
    const auto step = std::clamp(state.CardStep, 1, CardSteps);
    reply.reward = rules_.StepRewards[static_cast<std::size_t>(step - 1)];
    reply.final_reward = rules_.FinalReward;
    reply.left_time = LeftMillis();
    reply.min_bet = rules_.CardMinBet;
    reply.step = state.CardStep;
    zone.Send("lumoraChallenge", FeatureReply::Message(reply));
}

void SlotsGameEvents::OpenCard(ZoneContext& zone, const realtime::ParamObject& params) {
    const auto request = Decoded<ProtoMessage::LumoraChallengeResultReq>(zone, "lumoraChallengeResult", params);
    if (!request) return;
    auto state = State(zone);
    const auto cards = static_cast<std::int32_t>(state.CardResults.size());
    const char* refusal = nullptr;
    if (LeftMillis() <= 0 || state.CardStep > CardSteps) {
        refusal = "the challenge is over";
    } else if (request->index < 0 || request->index >= cards ||
               state.CardResults[static_cast<std::size_t>(request->index)] != 0) {
        refusal = "no such closed card";
    } else if (state.Openings <= 0) {
        refusal = "no cards left";
    }
    if (refusal) {
        zone.Send("lumoraChallengeResult", FeatureReply::Error(refusal));
        return;
    }
    const auto index = static_cast<std::size_t>(request->index);
    // Taken by value before the state changes, because finding the letter deals new cards over
    // CardFaces.
    const std::int32_t face = state.CardFaces[index];
    // A coin card pays its prize; the letter card its step's reward, and the last letter the final reward too:
    // stored before the card opens, announced after its answer, which the client reads on the coin update.
    const bool letter = face == 3;
    const bool last = letter && state.CardStep == CardSteps;
    // Read before the step moves on, so that the letter pays for the step it completes.
    const std::int64_t stepReward = letter ? rules_.StepRewards[static_cast<std::size_t>(state.CardStep - 1)] : 0;
    const std::int64_t paid = face == 2 ? rules_.CoinCardPrize : stepReward;
    state.Openings -= 1;
    state.CardResults[index] = face;
    if (letter) {
        state.CardStep += 1;
        // The next step begins with all cards closed. After the last letter there is no new deal,
        // and the opened cards stay as they are.
        if (state.CardStep <= CardSteps) DealCards(state);
    }
    // A last letter with a step reward of 500 and a final reward of 2000 is stored as one credit
    // of 2500, so both are paid or neither. A blank card gives 0 but is still stored, as it used
    // up an opening.
    const std::int64_t change = face == 2 || letter ? paid + (last ? rules_.FinalReward : 0) : 0;
    auto update = Keep(zone, state, "lumoraChallenge", change);
    if (!update) {
        zone.Send("lumoraChallengeResult", FeatureReply::NotStored("lumoraChallengeResult"));
        return;
    }
    ProtoMessage::LumoraChallengeResultResp reply;
    reply.index = request->index;
    reply.result = face;
    zone.Send("lumoraChallengeResult", FeatureReply::Message(reply));
    if (change == 0) return;
    // The final reward has a coin update of its own, after the step's.
    const std::int64_t finalReward = last ? update->changeChips - paid : 0;
    // Splits the one stored credit into two updates. From 10000 coins, the 2500 above left 12500:
    // the first update says 500 more and 10500 in all, the second 2000 more and 12500 in all, so
    // the client ends on the stored balance.
    update->changeChips -= finalReward;
    update->finalChips -= finalReward;
    zone.Send("updatechips", FeatureReply::Message(*update));
    if (last) {
        update->command = "lumoraChallengeFinal";
        update->changeChips = finalReward;
        update->finalChips += finalReward;
        zone.Send("updatechips", FeatureReply::Message(*update));
    }
}

}  // namespace gameserver
