/*
 * Joins the parts of the game into one handler: it sets them up, answers a login with the zone
 * push, and offers each command to the parts in turn until one takes it. The constructor hands all
 * the parts a shared clock and gives the broadcasts their view of the machine side through
 * callbacks. A login runs the parts that may change the player first and describes the result
 * afterwards. Only joining a machine room is handled here directly.
 */
#include "tools/gameserver/game/SlotsGame.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>

#include "platform/engine/core/Log.h"
#include "protocol/DecodeError.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/game/FeatureReply.h"

namespace gameserver {

namespace {

// The time is written in UTC, whatever zone the host is set to. The format gives 19 characters for
// a four-digit year, well within the buffer.
std::string ServerTime(const ServerClock& clock) {
    const std::time_t now = std::chrono::system_clock::to_time_t(clock.Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace

SlotsGame::SlotsGame() : SlotsGame({}, SlotsGameMachines::DefinitionsFolder()) {}

SlotsGame::SlotsGame(std::vector<Machine> machines, const std::filesystem::path& definitions)
    : machines_(std::move(machines)) {
    // The parts already exist here through their member initialisers, so they can take the clock
    // before anything below uses them.
    UseClock(std::make_shared<ServerClock>());
    machineSide_->AddSpinWatcher(events_);
    machineSide_->AddSpinWatcher(profile_);
    machineSide_->SetLevels(levels_);
    if (!definitions.empty()) {
        // The lobby lists the defined machines by their code, each under the name its definition gives.
        std::vector<Machine> defined;
        for (const auto& machine : machineSide_->LoadDefinitions(definitions)) {
            const auto& d = machine->Definition();
            // A machine the caller listed keeps the caller's name and place; its definition is
            // still loaded, but adds no second entry.
            const bool listed =
                std::any_of(machines_.begin(), machines_.end(), [&](const Machine& m) { return m.Id == d.Version; });
            if (!listed) defined.push_back({d.Version, d.Name});
        }
        // Only the added machines are sorted. They follow the caller's own, whose order is left as
        // given.
        std::sort(defined.begin(), defined.end(), [](const Machine& a, const Machine& b) { return a.Id < b.Id; });
        machines_.insert(machines_.end(), defined.begin(), defined.end());
    }
    std::vector<SlotsGameBroadcasts::Machine> named;
    std::map<int, std::string> names;
    for (const auto& machine : machines_) {
        named.push_back({machine.Id, machine.Name});
        names.emplace(machine.Id, machine.Name);
    }
    profile_->SetMachines(std::move(names));
    broadcasts_->SetMachines(std::move(named));
    // The callbacks hold a plain pointer to the machine side, so they must not run once that
    // object is gone. The same goes for the three set below.
    broadcasts_->SetWindows([side = machineSide_.get()](const std::string& playerId, int machineId, bool own,
                                                        std::uint64_t draw) {
        std::vector<std::int32_t> window = own ? side->LastWindow(playerId) : std::vector<std::int32_t>{};
        // A player without a last window, or a broadcast that is not the player's own, gets a
        // window drawn from the machine's strips.
        return window.empty() ? side->StripWindow(machineId, draw) : window;
    });
    broadcasts_->SetDress([side = machineSide_.get()](const std::string& playerId, int machineId,
                                                      ProtoMessage::BroadcastMessage& message) {
        side->DressBroadcast(playerId, machineId, message);
    });
    broadcasts_->SetPools(
        [side = machineSide_.get()](ZoneContext& zone, int machineId) { return side->OwnPools(zone, machineId); });
    // The general values are given only while the machine's timed jackpot has time left; otherwise
    // the list is empty.
    broadcasts_->SetGeneral([side = machineSide_.get()](int machineId) {
        return side->Jackpots().LeftMs(machineId) > 0 ? side->Jackpots().GeneralValues(machineId)
                                                      : std::vector<std::int64_t>{};
    });
}

void SlotsGame::UseClock(std::shared_ptr<ServerClock> clock) {
    clock_ = std::move(clock);
    // Each closure shares ownership of the clock, so a part never holds a dangling one. A part
    // left out of this list would go on reading the earlier clock after a change, so every new
    // reader of the time belongs here.
    const auto now = [clock = clock_] { return clock->Now(); };
    bonus_->SetClock(now);
    events_->ChallengeRules().NowMillis = [clock = clock_] { return clock->NowMillis(); };
    logins_.SetClock(now);
    store_->Schedule().SetClock(now);
    machineSide_->Jackpots().SetClock(now);
}

std::string SlotsGame::RoomName(int machineId) { return "slot_" + std::to_string(machineId); }

void SlotsGame::OnLogin(ZoneContext& zone, bool) {
    offers_->OnLogin(zone);
    bonus_->OnLogin(zone);
    profile_->OnLogin(zone);
    // This is a copy, taken after the offers, bonus and profile have handled the login. A social
    // binding bonus credited by the bonus side is therefore already in the chips sent below.
    const PlayerRecord player = zone.Player();
    machineSide_->LoggedIn(player.Id);
    ProtoMessage::JoinZoneResp reply;
    for (const auto& machine : machines_) {
        auto info = std::make_shared<ProtoMessage::MachineInfo>();
        info->id = machine.Id;
        info->code = machine.Id;
        info->name = machine.Name;
        machineSide_->Jackpots().Describe(machine.Id, *info);
        reply.machine_info.push_back(info);
    }
    reply.user_info = std::make_shared<ProtoMessage::UserInfo>();
    reply.user_info->name = player.Name;
    reply.chips = player.Chips;
    reply.exp = player.Exp;
    reply.game_level = player.Level;
    reply.need_exp = levels_->NeedExp(player.Level);
    bonus_->DescribeZone(zone, reply);
    store_->DescribeZone(zone, reply);
    SlotsGameWheelSale::Describe(zone.Players(), player.Id, reply);
    logins_.OnLogin(zone, reply);
    reply.server_time = ServerTime(*clock_);
    events_->DescribeZone(zone, reply);
    zone.Send("joinZone", FeatureReply::Message(reply));
    // Purchasing takes its turn after the zone push has been sent, not before.
    store_->Purchasing().OnLogin(zone);
}

bool SlotsGame::OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) {
    // A purchasing problem started since the player's last command is told before anything else.
    if (command != SlotsGamePurchasing::Command) store_->Purchasing().BeforeCommand(zone);
    // Liveness, and the player's install attribution (kept on the device): neither has an answer.
    if (command == "heartbeat") broadcasts_->OnHeartbeat(zone);
    if (command == "heartbeat" || command == "setChannel") return true;
    // The chain stops at the first part that returns true, so a command name claimed by two parts
    // would reach only the earlier one.
    if (store_->OnCommand(zone, command, params) || bonus_->OnCommand(zone, command, params) ||
        events_->OnCommand(zone, command, params) || profile_->OnCommand(zone, command, params)) {
        return true;
    }
    if (command == "joinRoom") {
        JoinMachine(zone, params);
        return true;
    }
    if (machineSide_->OnCommand(zone, command, params)) {
        // The broadcasts follow up once the machine side has dealt with the spin. This runs for
        // every spin it took, as its result is not looked at here.
        if (command == "spin") broadcasts_->AfterSpin(zone);
        return true;
    }
    return false;
}

// Both refusals return before any room is joined, so a bad request or an unknown machine leaves
// the player where they were.
void SlotsGame::JoinMachine(ZoneContext& zone, const realtime::ParamObject& params) {
    std::shared_ptr<ProtoMessage::JoinRoomReq> request;
    try {
        request = FeatureReply::Request<ProtoMessage::JoinRoomReq>(params);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning(std::string("gameserver: joinRoom request does not decode: ") + e.what());
        zone.Send("joinRoom", FeatureReply::Error("bad request"));
        return;
    }
    const auto machine =
        std::find_if(machines_.begin(), machines_.end(), [&](const Machine& m) { return m.Id == request->machine_id; });
    if (machine == machines_.end()) {
        zone.Send("joinRoom", FeatureReply::Error("unknown machine " + std::to_string(request->machine_id)));
        return;
    }
    // The room is joined first, then the machine side fills the reply, and the broadcasts start
    // only after the reply has gone out.
    zone.JoinRoom(RoomName(machine->Id));
    ProtoMessage::JoinRoomResp reply;
    machineSide_->EnterRoom(zone, machine->Id, reply);
    zone.Send("joinRoom", FeatureReply::Message(reply));
    broadcasts_->EnterMachine(zone, machine->Id, machine->Name);
}

}  // namespace gameserver
