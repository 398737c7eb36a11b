#include "tools/gameserver/game/SlotsGameMachines.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "protocol/DecodeError.h"
#include "protocol/PickAnswer.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/RoundServing.h"
#include "tools/gameserver/maths/engine/MachineEntry.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/engine/RoomAnswers.h"
#include "tools/gameserver/maths/engine/SpinReply.h"
#include "tools/gameserver/store/RoundStore.h"

namespace gameserver {

namespace {

using ProtoMessage::DecodeError;

// The answer to a machine's feature command sent outside that machine's room.
constexpr const char* NotInRoom = "not in its machine's room";

// A text answer (the pick and choice commands): one text under "b"; a pick's names the item it answers beside it
// (PickAnswer).
realtime::ParamObjectPtr Text(const std::string& text, std::optional<std::int32_t> item = std::nullopt) {
    if (!item) {
        ProtoMessage::CommonString reply;
        reply.value = text;
        return FeatureReply::Message(reply);
    }
    auto params = realtime::ParamObject::Create();
    params->PutByteArray("b", PickAnswer::Write(text, *item));
    return params;
}

// The room's answer to a feature command of a machine not built yet (slotmaths::RoomAnswer): it pays and keeps
// nothing.
void AnswerStaged(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params,
                  const slotmaths::RoomAnswer& answer) {
    using Kind = slotmaths::RoomAnswer::Kind;
    switch (answer.Answer) {
    case Kind::Ok: zone.Send(command, Text("ok")); return;
    case Kind::Message:
        zone.Send(command, FeatureReply::Message(*answer.Reply(params.GetByteArray("b").value_or(realtime::Bytes{}))));
        return;
    }
}

}  // namespace

bool SlotsGameMachines::OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) {
    try {
        if (command == "spin") {
            Spin(zone, params);
            return true;
        }
        if (command == "generalJackpot") {
            GeneralJackpot(zone, params);
            return true;
        }
        return Pool(zone, command) || Feature(zone, command, params);
    } catch (const DecodeError& e) {
        engine::Debug::LogWarning("gameserver: " + command + " request does not decode: " + e.what());
        zone.Send(command, FeatureReply::Error("bad request"));
        return true;
    }
}

SlotsGameMachines::SlotsGameMachines()
    : seed_(std::random_device{}() ^ (std::uint64_t{std::random_device{}()} << 32)),
      random_(seed_),
      jackpots_(seed_),
      deals_(seed_ + 1) {}

std::filesystem::path SlotsGameMachines::DefinitionsFolder() {
    return std::filesystem::path(engine::Resources::assetsRoot()) / "SlotMachines";
}

std::string SlotsGameMachines::DefinitionFile(int machineId) { return slotmaths::MachineFiles::FileName(machineId); }

void SlotsGameMachines::AddMachine(std::shared_ptr<const slotmaths::SlotMachine> machine) {
    const int code = machine->Definition().Version;
    for (auto& [command, codes] : featureMachines_) codes.erase(code);
    std::erase_if(featureMachines_, [](const auto& entry) { return entry.second.empty(); });
    if (const auto* rules = machine->Rules()) {
        for (const auto& command : rules->FeatureCommands()) featureMachines_[command].insert(code);
    }
    machines_[code] = std::move(machine);
}

std::vector<std::shared_ptr<const slotmaths::SlotMachine>> SlotsGameMachines::LoadDefinitions(
    const std::filesystem::path& folder) {
    auto loaded = slotmaths::MachineFiles::Load(folder);
    for (const auto& skipped : loaded.Skipped) engine::Debug::LogError("gameserver: machine definition " + skipped);
    for (const auto& machine : loaded.Machines) AddMachine(machine);
    return std::move(loaded.Machines);
}

const slotmaths::SlotMachine* SlotsGameMachines::MachineOf(int machineId) const {
    const auto found = machines_.find(machineId);
    return found == machines_.end() ? nullptr : found->second.get();
}

void SlotsGameMachines::EnterRoom(ZoneContext& zone, int machineId, ProtoMessage::JoinRoomResp& reply) {
    reply.bet_config = std::make_shared<ProtoMessage::BetConfig>();
    for (const auto& [bet, level] : BetSteps) {
        auto option = std::make_shared<ProtoMessage::BetOption>();
        option->bet = bet;
        option->level = level;
        reply.bet_config->bet_option.push_back(option);
    }
    reply.bet_config->default_bet = 0;
    reply.bet_index = 0;
    const PlayerRecord player = zone.Player();
    entered_[player.Id] = machineId;
    jackpots_.Describe(machineId, reply);
    const auto* machine = MachineOf(machineId);
    if (!machine) return;
    const auto state = zone.Players().FindSeries(player.Id, machineId).value_or(slotmaths::SeriesState{});
    slotmaths::SpinReply::WriteRoom(*machine, state, reply);
}

void SlotsGameMachines::Spin(ZoneContext& zone, const realtime::ParamObject& params) {
    const auto request = FeatureReply::Request<ProtoMessage::SpinReq>(params);
    const auto entered = entered_.find(zone.PlayerId());
    const auto* machine = entered == entered_.end() ? nullptr : MachineOf(entered->second);
    if (machine) {
        MachineSpin(zone, entered->second, *machine, *request);
    } else {
        SimpleSpin(zone, *request);
    }
}

void SlotsGameMachines::MachineSpin(ZoneContext& zone, int machineId, const slotmaths::SlotMachine& machine,
                                    const ProtoMessage::SpinReq& request) {
    PlayerRecord player = zone.Player();
    const auto stored = zone.Players().FindSeries(player.Id, machineId);
    slotmaths::SeriesState state = stored.value_or(slotmaths::SeriesState{});
    // The spin draws on a copy: a spin refused leaves the draws where they were.
    auto random = random_;
    if (const auto* rules = machine.Rules(); rules && rules->ReSpinsWait(state)) {
        // The series waits for an answer of the player's (a pick); a spin would leave its held coins behind.
        zone.Send("spin", FeatureReply::Error("re-spins wait for their pick"));
        return;
    }
    if (!state.InSeries()) {
        // A paid spin: one of the room's bet steps that the player's level reaches, and no more than the player has.
        if (const auto refused = BetRefusal(player, request.bet)) {
            zone.Send("spin", FeatureReply::Error(*refused));
            return;
        }
        const auto step =
            std::find_if(BetSteps.begin(), BetSteps.end(), [&](const auto& s) { return s.first == request.bet; });
        if (player.Chips < request.bet) {
            zone.Send("spin", FeatureReply::Error("no enough chips"));
            return;
        }
        state.BetIndex = static_cast<std::int32_t>(step - BetSteps.begin());
        state.Line = request.line > 0 ? request.line : machine.Definition().BaseBet;
    } else if (const auto* rules = machine.Rules()) {
        // The type the player picked for a series about to start; the round starts from the series it opens. A
        // server started for tests may answer the draws that start it.
        const auto answers = allowTestStops_ && forcedOutcomes_
                                 ? forcedOutcomes_->SeriesStart(machineId, machine, state)
                                 : std::vector<std::int32_t>{};
        random.Answer(answers);
        rules->StartFreeSpins(machine.Definition(), request.feature_mode, state, random);
        if (const auto unfit = RoundServing::EndAnswers(random, answers.size(), "the series' start"); !unfit.empty()) {
            zone.Send("spin", FeatureReply::Error(unfit));
            return;
        }
    }
    // A player's spin names no outcome; a test's may, or its forced outcomes give one.
    if (!request.test_data.empty() && !allowTestStops_) {
        zone.Send("spin", FeatureReply::Error("spin test data not allowed"));
        return;
    }
    std::vector<std::int32_t> forced = request.test_data;
    if (forced.empty() && allowTestStops_ && forcedOutcomes_)
        forced = forcedOutcomes_->Next(machineId, machine, state, request.bet);
    if (const auto refused = forced.empty() ? "" : RoundServing::ForcedRefusal(machine, forced); !refused.empty()) {
        zone.Send("spin", FeatureReply::Error(refused));
        return;
    }
    RoundRecord round;
    round.PlayerId = player.Id;
    round.MachineId = machineId;
    round.Bet = request.bet;
    round.Seed = seed_;
    round.Draws = random.Draws();
    round.Forced = forced;
    round.Before = state;
    round.BalanceBefore = player.Chips;
    ProtoMessage::SpinResp reply;
    const auto* rules = machine.Rules();
    std::optional<ChipPools> pools;
    if (rules && !rules->JackpotCommand().empty()) pools.emplace(PoolsOf(zone, machineId, rules->JackpotTiers()));
    // A forced outcome that does not fit the spin leaves the random source where it was.
    std::string unfit;
    const auto paidJackpots = RoundServing::Serve(machine, random, round, reply, pools ? &*pools : nullptr, &unfit);
    if (!unfit.empty()) {
        zone.Send("spin", FeatureReply::Error(unfit));
        return;
    }
    random_ = random;
    ++spins_;
    if (pools) {
        // A paid spin adds its share; the round keeps the pools it leaves.
        if (!round.Before.InSeries()) pools->Grow();
        round.Pools = pools->After();
    }

    // The round is on record before anything of it is stored or sent; a spin whose coins cannot be stored takes
    // its round back.
    auto* rounds = zone.Rounds();
    if (rounds && !rounds->Append(round)) {
        zone.Send("spin", FeatureReply::Error("spin not stored"));
        return;
    }
    const std::int64_t before = player.Chips;
    player.Chips = round.BalanceAfter;
    // A paid spin's experience, and the bonus of a level it reaches, are stored with its coins.
    const SlotsGameLevels::Gain gain = levels_->Add(player, state.InSeries() ? 0 : request.bet);
    if (!zone.Players().UpdateWithSeries(player, machineId, round.After, rounds ? round.Id : 0)) {
        if (rounds) rounds->Remove(round.Id);
        zone.Send("spin", FeatureReply::Error("spin not stored"));
        return;
    }
    // The pools the spin won start again once its coins are stored.
    if (pools) pools->Settle();
    // Jackpots paid by coin updates of their own are held out of the spin's: sent in one before its reply, or one
    // each after it; announced each, or not. Those are the jackpots the play
    // paid; a jackpot the reply lists beyond them is inside the spin's win and comes with its coins. A level-up
    // bonus is held out too: its update comes last (SlotsGameLevels::Tell).
    const slotmaths::JackpotPayout payout = rules ? rules->PaysJackpots() : slotmaths::JackpotPayout{};
    std::vector<std::int64_t> apart;
    if (payout.Apart()) {
        for (const auto& paid : paidJackpots) apart.push_back(paid.value);
    }
    const std::int64_t held = std::accumulate(apart.begin(), apart.end(), std::int64_t{0});
    const std::int64_t played = round.BalanceAfter;
    ProtoMessage::UpdateChipsResp update;
    update.command = "spin";
    update.changeChips = played - before - held;
    update.finalChips = played - held;
    zone.Send("updatechips", FeatureReply::Message(update));
    const auto sendJackpot = [&](std::int64_t coins, std::int64_t balance) {
        ProtoMessage::UpdateChipsResp jackpot;
        jackpot.command = payout.Cause.empty() ? rules->JackpotCommand() : std::string(payout.Cause);
        jackpot.changeChips = coins;
        jackpot.finalChips = balance;
        zone.Send("updatechips", FeatureReply::Message(jackpot));
    };
    if (held > 0 && payout.Sent == slotmaths::JackpotPayout::Update::BeforeReply) sendJackpot(held, played);
    if (payout.Announced) {
        for (const auto& paid : reply.jackpot_result) {
            if (paid) Announce(zone, machineId, rules->JackpotTiers() - 1 - paid->type, paid->value);
        }
    }
    if (!state.InSeries()) JackpotBet(zone, machineId, request, gain.Bonus);
    const auto step = static_cast<std::size_t>(
        std::clamp<std::int32_t>(state.BetIndex, 0, static_cast<std::int32_t>(BetSteps.size()) - 1));
    Watched(zone, {BetSteps[step].first, played - before + (state.InSeries() ? 0 : request.bet), machineId,
                   !state.InSeries()});
    lastWindows_[player.Id] = reply.element;
    zone.Send("spin", FeatureReply::Message(reply));
    // Kept once sent: the reply moves in rather than being copied.
    lastSpins_[player.Id] = {machineId, state.BetIndex, std::move(reply), round.Before.FreeLeft > 0, round.Before,
                             round.After};
    if (payout.Sent == slotmaths::JackpotPayout::Update::EachAfterReply) {
        std::int64_t shown = update.finalChips;
        for (const std::int64_t paid : apart) sendJackpot(paid, shown += paid);
    }
    levels_->Tell(zone, gain);
}

std::optional<std::string> SlotsGameMachines::BetRefusal(const PlayerRecord& player, std::int64_t bet) {
    const auto step = std::find_if(BetSteps.begin(), BetSteps.end(), [&](const auto& s) { return s.first == bet; });
    if (step == BetSteps.end()) return "bet not allowed";
    if (player.Level < step->second) {
        return "bet not allowed: bet " + std::to_string(bet) + " needs level " + std::to_string(step->second);
    }
    return std::nullopt;
}

void SlotsGameMachines::Watched(ZoneContext& zone, const SpinWatcher::Spin& spin) {
    // Their progress is one commit (inside a command's own, none more).
    PlayerStore::Transaction together(zone.Players());
    for (const auto& watcher : watchers_) watcher->SpinPlayed(zone, spin);
    together.Commit();
}

std::vector<std::int32_t> SlotsGameMachines::LastWindow(const std::string& playerId) const {
    const auto found = lastWindows_.find(playerId);
    return found != lastWindows_.end() ? found->second : std::vector<std::int32_t>{};
}

void SlotsGameMachines::DressBroadcast(const std::string& playerId, int machineId,
                                       ProtoMessage::BroadcastMessage& message) const {
    const auto found = lastSpins_.find(playerId);
    if (found == lastSpins_.end() || found->second.MachineId != machineId) return;
    // The marks and the lantern board any machine's reply may list.
    message.wild_multiplier = found->second.Reply.wild_multipliers;
    message.lantern_list = found->second.Reply.lantern_list;
    // The winner's bet level (a machine's bar of bet levels shows it).
    message.bet_index = found->second.BetIndex;
    // A win of a free spin says so (params[4] "2"), so that its picture shows the free-spin frame.
    if (found->second.FreeSpin) slotmaths::MachineEntry::SetParam(message, 4, "2");
    const auto* entry = slotmaths::MachineEntry::Find(machineId);
    if (entry != nullptr && entry->Broadcast) entry->Broadcast(found->second.Reply, found->second.BetIndex, message);
    if (entry != nullptr && entry->SeriesBroadcast) {
        const auto* machine = MachineOf(machineId);
        entry->SeriesBroadcast({found->second.Reply, found->second.Before, found->second.After,
                                machine != nullptr ? machine->Rules() : nullptr},
                               message);
    }
}

std::vector<std::int32_t> SlotsGameMachines::StripWindow(int machineId, std::uint64_t draw) const {
    const auto* machine = MachineOf(machineId);
    if (machine == nullptr) return {};
    const auto& reels = machine->Definition().Reels;
    int rows = 0;
    for (const auto& reel : reels) rows = std::max(rows, reel.Rows);
    std::vector<std::int32_t> window;
    for (int row = 0; row < rows; ++row) {
        for (std::size_t r = 0; r < reels.size(); ++r) {
            const auto& strip = reels[r].Strip;
            if (row >= reels[r].Rows || strip.empty()) continue;
            const std::uint64_t stop = (draw * 7919u + r * 104729u) % strip.size();
            window.push_back(strip[(stop + static_cast<std::uint64_t>(row)) % strip.size()]);
        }
    }
    return window;
}

std::string SlotsGameMachines::Replay(const RoundRecord& round) const {
    const auto* machine = MachineOf(round.MachineId);
    if (!machine) {
        return "round " + std::to_string(round.Id) + ": machine " + std::to_string(round.MachineId) +
               " has no definition";
    }
    return RoundServing::Replay(*machine, round);
}

void SlotsGameMachines::SimpleSpin(ZoneContext& zone, const ProtoMessage::SpinReq& request) {
    // A spin is played in a machine's room, at a bet of the room's and in a feature mode the grid knows: the base
    // game (0) or the bonus prize spin of the free-spin start (3, which costs nothing).
    const auto refuse = [&](const std::string& why) {
        engine::Debug::LogWarning("gameserver: spin of player " + zone.PlayerId() + " refused: " + why);
        zone.Send("spin", FeatureReply::Error(why));
    };
    if (entered_.find(zone.PlayerId()) == entered_.end()) {
        refuse("spin outside a machine room");
        return;
    }
    if (request.feature_mode != 0 && request.feature_mode != 3) {
        refuse("unknown feature mode " + std::to_string(request.feature_mode));
        return;
    }
    if (request.bet < 0) {
        refuse("bet not allowed");
        return;
    }
    const std::int64_t bet = request.feature_mode == 3 ? 0 : request.bet;
    if (bet > 0) {
        if (const auto refused = BetRefusal(zone.Player(), bet)) {
            zone.Send("spin", FeatureReply::Error(*refused));
            return;
        }
    }
    if (zone.Player().Chips < bet) {
        zone.Send("spin", FeatureReply::Error("no enough chips"));
        return;
    }
    ++spins_;
    ProtoMessage::SpinResp reply;
    for (int reel = 0; reel < Reels; ++reel) {
        for (int row = 0; row < Rows; ++row) {
            reply.element.push_back(static_cast<std::int32_t>(1 + (spins_ + reel * 2 + row) % 9));
        }
        reply.strip_start_indexes.push_back(static_cast<std::int32_t>((spins_ + reel) % 20));
    }
    reply.feature_mode = request.feature_mode;
    reply.average_bet = static_cast<std::int32_t>(bet);
    SlotsGameLevels::Gain gain;
    if (bet > 0) {
        // A paid spin is on record, as a round of the machine entered (0 for none) with its fixed grid, before its
        // coins are stored; the coins, with the spin's experience and level-up bonus, mark it settled in their
        // transaction.
        PlayerRecord player = zone.Player();
        const auto entered = entered_.find(player.Id);
        RoundRecord round;
        round.PlayerId = player.Id;
        round.MachineId = entered == entered_.end() ? 0 : entered->second;
        round.Bet = bet;
        round.BalanceBefore = player.Chips;
        round.Reels = Reels;
        round.Rows = Rows;
        round.Grid = reply.element;
        round.Stops = reply.strip_start_indexes;
        round.BalanceAfter = player.Chips - bet;
        round.Reply = ProtoLoader::SerializeObject(reply);
        auto* rounds = zone.Rounds();
        if (rounds && !rounds->Append(round)) {
            zone.Send("spin", FeatureReply::NotStored("spin"));
            return;
        }
        player.Chips = round.BalanceAfter;
        gain = levels_->Add(player, bet);
        const bool stored =
            rounds ? zone.Players().UpdateWithValue(player, PlayerStore::SettledRoundName, std::to_string(round.Id))
                   : zone.Players().Update(player);
        if (!stored) {
            engine::Debug::LogError("gameserver: spin of player " + player.Id + " not stored; refused");
            if (rounds) rounds->Remove(round.Id);
            zone.Send("spin", FeatureReply::NotStored("spin"));
            return;
        }
        ProtoMessage::UpdateChipsResp update;
        update.command = "spin";
        update.changeChips = -bet;
        update.finalChips = round.BalanceAfter;
        zone.Send("updatechips", FeatureReply::Message(update));
        if (entered != entered_.end()) JackpotBet(zone, entered->second, request, gain.Bonus);
        Watched(zone, {bet, 0, round.MachineId});
    }
    zone.Send("spin", FeatureReply::Message(reply));
    levels_->Tell(zone, gain);
}

void SlotsGameMachines::GeneralJackpot(ZoneContext& zone, const realtime::ParamObject& params) {
    const auto request = FeatureReply::Request<ProtoMessage::GeneralJackpotReq>(params);
    ProtoMessage::GeneralJackpotResp reply;
    reply.jackpot_list = jackpots_.GeneralValues(request->machine_code);
    // A machine without a timed jackpot answers with the four pools at their bases.
    if (reply.jackpot_list.empty())
        reply.jackpot_list.assign(JackpotPools::GeneralBase.begin(), JackpotPools::GeneralBase.end());
    reply.room_id = request->room_id;
    reply.machine_code = request->machine_code;
    zone.Send("generalJackpot", FeatureReply::Message(reply));
}

bool SlotsGameMachines::Pool(ZoneContext& zone, const std::string& command) {
    // The machine's entry names its pools and the reply that lists them.
    const auto* pools = slotmaths::MachineEntry::FindPools(command);
    if (!pools) return false;
    static_assert(BetSteps.front().first == slotmaths::ChipJackpots::FirstBet,
                  "the pools are reported at the rooms' first bet step");
    static_assert(
        [] {
            for (std::size_t i = 0; i < BetSteps.size(); ++i) {
                if (BetSteps[i].first != slotmaths::ChipJackpots::RoomBets[i]) return false;
            }
            return BetSteps.size() == slotmaths::ChipJackpots::RoomBets.size();
        }(),
        "the pools are certified at the rooms' bet steps");
    // The pools of the machine the player is in, or of the first machine that has them.
    const auto entered = entered_.find(zone.Player().Id);
    int machineId = 0;
    for (const auto& [code, machine] : machines_) {
        const auto* rules = machine->Rules();
        if (!rules || rules->JackpotCommand() != command) continue;
        if (machineId == 0 || (entered != entered_.end() && entered->second == code)) machineId = code;
    }
    std::vector<std::int64_t> values = PoolsOf(zone, machineId, pools->Pools).After();
    for (auto& value : values) value = slotmaths::ChipJackpots::Reported(value);
    zone.Send(command, FeatureReply::Message(*pools->Reply(values)));
    return true;
}

std::optional<ChipPools> SlotsGameMachines::OwnPools(ZoneContext& zone, int machineId) {
    const auto* machine = MachineOf(machineId);
    const auto* rules = machine ? machine->Rules() : nullptr;
    if (!rules || rules->JackpotCommand().empty()) return std::nullopt;
    return PoolsOf(zone, machineId, rules->JackpotTiers());
}

ChipPools SlotsGameMachines::PoolsOf(ZoneContext& zone, int machineId, int tiers) {
    if (!jackpots_.HasMachinePools(machineId)) {
        auto& pools = jackpots_.MachinePools(machineId, tiers);
        // The later of the last round's pools and those a feature's pay stored since.
        const auto* rounds = zone.Rounds();
        auto kept = rounds ? rounds->LastPools(machineId) : RoundStore::MachinePools{};
        if (auto paid = zone.Players().FindPools(machineId); paid && paid->AfterRound >= kept.RoundId)
            kept.Values = std::move(paid->Values);
        if (!kept.Values.empty() && !pools.Restore(kept.Values)) {
            engine::Debug::LogError("gameserver: the stored pools of machine " + std::to_string(machineId) +
                                    " do not fit it; they start from their bases");
        }
    }
    return ChipPools(jackpots_, machineId, tiers);
}

void SlotsGameMachines::JackpotBet(ZoneContext& zone, int machineId, const ProtoMessage::SpinReq& request,
                                   std::int64_t heldOut) {
    const auto win = jackpots_.Bet(machineId, request.bet, request.jackpot_available);
    if (!win) return;
    // The spin is stored and answered already: a prize whose coins cannot be stored is neither announced nor
    // broadcast (logged by the store).
    auto update = FeatureReply::StoreCredit(zone, "jackpot", win->Prize);
    if (!update) return;
    update->finalChips -= heldOut;
    zone.Send("updatechips", FeatureReply::Message(*update));
    Announce(zone, machineId, win->Tier, win->Prize);
}

void SlotsGameMachines::Announce(ZoneContext& zone, int machineId, std::int32_t tier, std::int64_t prize) {
    const PlayerRecord player = zone.Player();
    ProtoMessage::JackpotBroadcast broadcast;
    broadcast.user_name = player.Name;
    broadcast.jackpot = prize;
    broadcast.type = tier;
    const auto* machine = MachineOf(machineId);
    if (machine) broadcast.machine_name = machine->Definition().Name;
    try {
        broadcast.user_id = std::stoll(player.Id);
    } catch (const std::exception&) {
        engine::Debug::LogWarning("gameserver: player id " + player.Id +
                                  " is not a number; jackpot broadcast without it");
    }
    zone.Send("jackpotBroadcast", FeatureReply::Message(broadcast));
}

bool SlotsGameMachines::MachineFeature(ZoneContext& zone, const std::string& command,
                                       const realtime::ParamObject& params) {
    const auto owners = featureMachines_.find(command);
    if (owners == featureMachines_.end()) return false;
    PlayerRecord player = zone.Player();
    const auto entered = entered_.find(player.Id);
    if (entered == entered_.end() || !owners->second.contains(entered->second)) {
        // Nothing of that machine waits for the player outside its room: refused, and nothing paid or kept.
        engine::Debug::LogWarning("gameserver: " + command + " of player " + player.Id +
                                  " outside its machine's room refused");
        zone.Send(command, FeatureReply::Error(NotInRoom));
        return true;
    }
    const int machineId = entered->second;
    const auto* machine = MachineOf(machineId);
    if (!machine || !machine->Rules()) return false;
    const auto stored = zone.Players().FindSeries(player.Id, machineId);
    auto state = stored.value_or(slotmaths::SeriesState{});
    const auto request = params.GetByteArray("b").value_or(realtime::Bytes{});
    slotmaths::MachineRules::FeatureAnswer answer;
    const auto* rules = machine->Rules();
    std::optional<ChipPools> pools;
    if (!rules->JackpotCommand().empty()) pools.emplace(PoolsOf(zone, machineId, rules->JackpotTiers()));
    // The command draws on a copy of the spins' source, which a server started for tests may answer: a command
    // refused leaves the draws where they were.
    auto random = random_;
    const auto answers = allowTestStops_ && forcedOutcomes_
                             ? forcedOutcomes_->Feature(machineId, *machine, command, request, state)
                             : std::vector<std::int32_t>{};
    random.Answer(answers);
    try {
        answer =
            rules->Feature({command, request, random, deals_, pools ? &*pools : nullptr}, machine->Definition(), state);
    } catch (const slotmaths::FeatureRefused& refused) {
        zone.Send(command, FeatureReply::Error(refused.what()));
        return true;
    }
    if (const auto unfit = RoundServing::EndAnswers(random, answers.size(), "the command"); !unfit.empty()) {
        zone.Send(command, FeatureReply::Error(unfit));
        return true;
    }
    random_ = random;
    const std::int64_t before = player.Chips;
    if (answer.Credit) player.Chips = std::max<std::int64_t>(0, before + *answer.Credit);
    // Pools the command paid from are stored with its coins, after the machine's last round.
    std::optional<PlayerStore::KeptPools> paidPools;
    if (pools && pools->Moved()) {
        const auto* rounds = zone.Rounds();
        paidPools = PlayerStore::KeptPools{rounds ? rounds->LastPools(machineId).RoundId : 0, pools->After()};
    }
    // An answer that moves nothing (a pick refused with the game as it was) stores nothing.
    const bool moved = answer.Credit || paidPools || state != stored.value_or(slotmaths::SeriesState{});
    if (moved && !zone.Players().UpdateWithSeries(player, machineId, state, 0, paidPools ? &*paidPools : nullptr)) {
        zone.Send(command, FeatureReply::Error(answer.NotStored));
        return true;
    }
    // The pools the command paid start again once its coins are stored.
    if (pools) pools->Settle();
    if (!answer.Warning.empty()) engine::Debug::LogWarning("gameserver: " + command + ": " + answer.Warning);
    if (answer.Credit) {
        ProtoMessage::UpdateChipsResp update;
        update.command = answer.Cause.empty() ? command : answer.Cause;
        update.changeChips = player.Chips - before;
        update.finalChips = player.Chips;
        zone.Send("updatechips", FeatureReply::Message(update));
    }
    zone.Send(command, answer.Text ? Text(*answer.Text, answer.Item) : FeatureReply::Message(*answer.Reply));
    return true;
}

bool SlotsGameMachines::Feature(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) {
    if (MachineFeature(zone, command, params)) return true;
    const auto* answer = slotmaths::FindStagedRoomAnswer(command);
    if (!answer) return false;
    AnswerStaged(zone, command, params, *answer);
    return true;
}

}  // namespace gameserver
