#pragma once
// The built-in game side of the local server for the zone "tq-slots": the zone push after login
// ("joinZone" with the player's economy, level and payer status, and the machine list), machine rooms ("joinRoom") and
// the heartbeat. Spins and machine features are the machine side's (SlotsGameMachines). The default game offers
// machine 1 and the thirteen classic machines (codes 2 to 15, 5 left free) and plays real slot maths on every machine
// whose definition it finds among the built-in resources (SlotsGameMachines::DefinitionsFolder); a definition of a
// machine not listed adds it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/gameserver/game/GameHandler.h"
#include "tools/gameserver/game/ServerClock.h"
#include "tools/gameserver/game/SlotsGameBonus.h"
#include "tools/gameserver/game/SlotsGameBroadcasts.h"
#include "tools/gameserver/game/SlotsGameEvents.h"
#include "tools/gameserver/game/SlotsGameLevels.h"
#include "tools/gameserver/game/SlotsGameLogins.h"
#include "tools/gameserver/game/SlotsGameMachines.h"
#include "tools/gameserver/game/SlotsGameOffers.h"
#include "tools/gameserver/game/SlotsGameProfile.h"
#include "tools/gameserver/game/SlotsGameStore.h"

namespace gameserver {

class SlotsGame : public GameHandler {
public:
    struct Machine {
        int Id;
        std::string Name;
    };

    // The machines defined in the built-in definitions folder, in the order of their codes.
    SlotsGame();
    // These machines; with a definitions folder, also the machines defined there.
    explicit SlotsGame(std::vector<Machine> machines, const std::filesystem::path& definitions = {});

    void OnLogin(ZoneContext& zone, bool newPlayer) override;
    bool OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) override;

    const std::vector<Machine>& Machines() const { return machines_; }
    SlotsGameMachines& MachineSide() { return *machineSide_; }
    SlotsGameStore& StoreSide() { return *store_; }
    SlotsGameOffers& OfferSide() { return *offers_; }
    SlotsGameEvents& EventSide() { return *events_; }
    SlotsGameBonus& BonusSide() { return *bonus_; }
    SlotsGameProfile& ProfileSide() { return *profile_; }
    SlotsGameBroadcasts& Broadcasts() { return *broadcasts_; }
    const SlotsGameLevels& Levels() const { return *levels_; }
    SlotsGameLogins& Logins() { return logins_; }
    // The clock of the bonuses' timers, the challenges, the profile's dates, the login days, the zone reply's
    // server time, the time-limited store's schedule and the timed jackpots: the system clock unless moved ahead.
    ServerClock& Clock() { return *clock_; }
    // Hands `clock` to those parts in place of the system clock (a test's clock), before the store's schedule is set.
    void UseClock(std::shared_ptr<ServerClock> clock);
    // The room a machine's players share.
    static std::string RoomName(int machineId);

private:
    void JoinMachine(ZoneContext& zone, const realtime::ParamObject& params);

    std::vector<Machine> machines_;
    std::shared_ptr<ServerClock> clock_;
    // The store, the bonuses and inbox, and the challenges.
    std::shared_ptr<SlotsGameStore> store_ = std::make_shared<SlotsGameStore>();
    std::shared_ptr<SlotsGameOffers> offers_ = std::make_shared<SlotsGameOffers>();
    std::shared_ptr<SlotsGameBonus> bonus_ = std::make_shared<SlotsGameBonus>();
    std::shared_ptr<SlotsGameEvents> events_ = std::make_shared<SlotsGameEvents>();
    // The profile's statistics and the favourite machines.
    std::shared_ptr<SlotsGameProfile> profile_ = std::make_shared<SlotsGameProfile>();
    // Other players' simulated wins and jackpots.
    std::shared_ptr<SlotsGameBroadcasts> broadcasts_ = std::make_shared<SlotsGameBroadcasts>();
    // The spin, the jackpot pools and the machine features.
    std::shared_ptr<SlotsGameMachines> machineSide_ = std::make_shared<SlotsGameMachines>();
    // The experience and levels that the machine side's paid spins move on; the login days.
    std::shared_ptr<const SlotsGameLevels> levels_ = std::make_shared<SlotsGameLevels>();
    SlotsGameLogins logins_;
};

}  // namespace gameserver
