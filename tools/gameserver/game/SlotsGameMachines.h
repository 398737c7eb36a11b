#pragma once
// The machine side of the local server: the machine rooms' bet steps, strips and unfinished series, the spin
// (its coins settled by "updatechips" before the answer), the general and per-machine jackpot pools
// (JackpotPools: they grow with the paid bets; a timed jackpot that a spin wins is paid by "updatechips" with the
// cause "jackpot" and announced by "jackpotBroadcast", both before the spin's answer), and the machines' feature
// commands: a machine whose rules list feature commands of their own (slotmaths::MachineRules::FeatureCommands)
// plays them with real maths on the player's stored state, in its room alone, so that a game under way outlives the
// server, and what they pay is stored with the state before the answer; the rules refuse a command that nothing
// waits for, and the same command from outside the machine's room is refused before them. A machine not built yet
// gets its staged answer (slotmaths::StagedRoomAnswers), which pays nothing. A machine's rules are its one entry
// (slotmaths::MachineRules::For): this side names no machine of its own.
// A machine with a definition plays its real slot maths (slotmaths::SlotMachine) with the player's series kept in
// the store, and each such spin is recorded as a round (RoundStore, through the zone) before its reply is sent;
// a machine without one answers a spin with a simple fixed window. A paid spin is played only at a bet step of the
// player's level (BetSteps) and earns experience (SlotsGameLevels): its level, experience and level-up bonus are
// stored with the spin's coins and told after its answer. Runs on the server's io thread.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/realtime/ParamObject.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/game/ForcedOutcomes.h"
#include "tools/gameserver/game/JackpotPools.h"
#include "tools/gameserver/store/RoundRecord.h"
#include "tools/gameserver/game/SlotsGameLevels.h"
#include "tools/gameserver/game/SpinWatcher.h"
#include "tools/gameserver/game/ZoneContext.h"
#include "tools/gameserver/maths/engine/SlotMachine.h"
#include "tools/gameserver/maths/engine/SpinRandom.h"

namespace gameserver {

class SlotsGameMachines {
public:
    // Cells of the simple spin result, reel by reel, top to bottom (five reels of three rows).
    static constexpr int Reels = 5;
    static constexpr int Rows = 3;

    // The bet steps of every machine room: coins per spin and the level each needs.
    static constexpr std::array<std::pair<int, int>, 7> BetSteps = {
        {{100, 1}, {200, 1}, {500, 2}, {1000, 4}, {2000, 8}, {5000, 15}, {10000, 25}}};

    // The definitions' folder of the built-in resources, and the name of a machine's definition in it.
    static std::filesystem::path DefinitionsFolder();
    static std::string DefinitionFile(int machineId);

    SlotsGameMachines();

    // Plays machine.Definition().Version with real maths from now on, and routes its rules' feature commands
    // (slotmaths::MachineRules::FeatureCommands) to it.
    void AddMachine(std::shared_ptr<const slotmaths::SlotMachine> machine);
    // Reads every definition file in the folder ("SlotMachine_<code>_SlotData.xml"); a file that does not read
    // is logged and skipped. Returns the machines added.
    std::vector<std::shared_ptr<const slotmaths::SlotMachine>> LoadDefinitions(const std::filesystem::path& folder);
    const slotmaths::SlotMachine* MachineOf(int machineId) const;

    // A spin's SpinReq::test_data forces its outcome (RoundServing: a stop per reel, or DrawnStop on every reel,
    // then the answers of the spin's draws); an outcome that does not fit the spin is refused. Off unless a test
    // turns it on: a player must not choose a result, and a spin naming one is refused.
    void AllowTestStops(bool allow) { allowTestStops_ = allow; }
    // Where the forced outcome of a spin whose request names none comes from, while test stops are allowed.
    void ForceOutcomes(std::shared_ptr<ForcedOutcomes> outcomes) { forcedOutcomes_ = std::move(outcomes); }
    void Seed(std::uint64_t seed) {
        seed_ = seed;
        random_ = slotmaths::SpinRandom(seed);
        deals_ = slotmaths::SpinRandom(seed + 1);
    }

    // Plays a recorded round again with the serving code: "" when it gives the same round, else what differs
    // (RoundServing::Replay). Safe on any thread once the machines are loaded.
    std::string Replay(const RoundRecord& round) const;

    // The machine's part of the room reply for the player entering it: the bet steps, and for a machine with a
    // definition its strips and the series the player left unfinished. Later spins play this machine.
    void EnterRoom(ZoneContext& zone, int machineId, ProtoMessage::JoinRoomResp& reply);
    // A new login of the player's: it is in no machine's room until it enters one again, so that a feature command
    // of the machine it sat at in an earlier session is not taken before it is back there.
    void LoggedIn(const std::string& playerId) { entered_.erase(playerId); }

    // Told of each spin just before its answer, in the order added (the timed challenges and the player's
    // statistics count it); what they store is one commit.
    void AddSpinWatcher(std::shared_ptr<SpinWatcher> watcher) { watchers_.push_back(std::move(watcher)); }
    // The experience and levels that paid spins move on (their own by default).
    void SetLevels(std::shared_ptr<const SlotsGameLevels> levels) { levels_ = std::move(levels); }
    // Why a paid spin at this bet is refused for the player ("bet not allowed" for a bet that is no step, or the
    // level the step needs); none when it may be played.
    static std::optional<std::string> BetRefusal(const PlayerRecord& player, std::int64_t bet);

    // The jackpot pools (a timed jackpot is opened on a machine here).
    JackpotPools& Jackpots() { return jackpots_; }
    const JackpotPools& Jackpots() const { return jackpots_; }
    // The machine's own pools as its spins and commands pay from them now (taken up from the round store when first
    // used); none for a machine without pools of its own. What the copy pays leaves the machine's pools as they are.
    std::optional<ChipPools> OwnPools(ZoneContext& zone, int machineId);

    // The cells of the player's last spin on a machine with a definition (the reply's `element`); empty before one.
    std::vector<std::int32_t> LastWindow(const std::string& playerId) const;

    // A broadcast of the player's last spin on the machine: the marks (wild_multiplier) and the lantern board any
    // reply may list, and what the machine's entry reads from its reply beside the cells (MachineEntry::Broadcast);
    // nothing before a spin there.
    void DressBroadcast(const std::string& playerId, int machineId, ProtoMessage::BroadcastMessage& message) const;
    // A window of the machine's strips, row by row from the top-left, stopped where `draw` says; empty for a
    // machine without definition.
    std::vector<std::int32_t> StripWindow(int machineId, std::uint64_t draw) const;

    // False when the command is not one of these.
    bool OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);

private:
    void Spin(ZoneContext& zone, const realtime::ParamObject& params);
    void SimpleSpin(ZoneContext& zone, const ProtoMessage::SpinReq& request);
    void MachineSpin(ZoneContext& zone, int machineId, const slotmaths::SlotMachine& machine,
                     const ProtoMessage::SpinReq& request);
    void GeneralJackpot(ZoneContext& zone, const realtime::ParamObject& params);
    bool Pool(ZoneContext& zone, const std::string& command);
    // The machine's pools for a spin or command, taken up from the round store when first used.
    ChipPools PoolsOf(ZoneContext& zone, int machineId, int tiers);
    // A paid bet on the machine: its timed jackpot's pools grow; a timed jackpot won is paid and announced. Its coin
    // update shows the balance without `heldOut`, coins stored already whose own update comes later (a level-up
    // bonus).
    void JackpotBet(ZoneContext& zone, int machineId, const ProtoMessage::SpinReq& request, std::int64_t heldOut);
    // The "jackpotBroadcast" of the player's jackpot of `tier` (0 grand, 1 major, 2 minor, 3 mini) on the machine.
    void Announce(ZoneContext& zone, int machineId, std::int32_t tier, std::int64_t prize);
    // Tells the watchers of the spin.
    void Watched(ZoneContext& zone, const SpinWatcher::Spin& spin);
    bool Feature(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);
    // A feature command of a machine's rules (slotmaths::MachineRules::Feature), played on the player's state on
    // that machine: the state it moves on and the coins it pays are stored together before the answer (an answer
    // that moves nothing stores nothing). Of the machines that play the command, the one of the player's room plays
    // it; outside their rooms it is refused with an error, paying and storing nothing. False for a command no
    // machine's rules play.
    bool MachineFeature(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);

    std::int64_t spins_ = 0;
    std::map<int, std::shared_ptr<const slotmaths::SlotMachine>> machines_;
    // The machine each player last entered, by player id. The maps by player id are looked up at each spin: a
    // hash table takes one look where a tree of some thousands of players took a dozen string compares.
    std::unordered_map<std::string, int> entered_;
    std::uint64_t seed_;
    slotmaths::SpinRandom random_;
    bool allowTestStops_ = false;
    std::shared_ptr<ForcedOutcomes> forcedOutcomes_;
    JackpotPools jackpots_;
    // The draws of dealt feature games (MachineRules::FeatureCall::Deals).
    slotmaths::SpinRandom deals_;
    // The machines whose rules play each feature command (several where machines share a class).
    std::map<std::string, std::set<int>> featureMachines_;
    std::vector<std::shared_ptr<SpinWatcher>> watchers_;
    std::shared_ptr<const SlotsGameLevels> levels_ = std::make_shared<SlotsGameLevels>();
    // The cells of each player's last spin, by player id.
    std::unordered_map<std::string, std::vector<std::int32_t>> lastWindows_;
    // Each player's last spin reply, its machine and bet step, by player id.
    struct LastSpin {
        int MachineId = 0;
        std::int32_t BetIndex = 0;
        ProtoMessage::SpinResp Reply;
        // The spin was one of a free-spin series.
        bool FreeSpin = false;
        // The player's series on the machine before the spin and after it.
        slotmaths::SeriesState Before{}, After{};
    };
    std::unordered_map<std::string, LastSpin> lastSpins_;
};

}  // namespace gameserver
