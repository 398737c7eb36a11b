#pragma once
// The player's profile on the local server: the statistics of the profile page ("getUserProfile") and the
// favourite machines of the lobby ("favouriteMachines", "editFavouriteMachines"). Runs on the server's io thread.
//
// The statistics are kept as the player plays (SpinPlayed, told of each spin by the machine side):
//   greatest_win    the most coins one spin won
//   favorite_game   the name of the machine of the most paid spins (of two with as many, the one there first);
//                   empty before a paid spin on a machine
//   spin_times      the paid spins played
//   start_date      the day (UTC, "YYYY-MM-DD") of the account's first login, as its login days keep it
//                   (SlotsGameLogins::FirstDay)
//   greatest_chips  the highest balance seen: at each login, before and after each spin, and when asked
// The favourites are at most MaxFavourites machine codes of the lobby's, each once, in the player's order. An edit
// gives the whole new list; one that breaks these rules (or does not decode) is logged and refused with an error,
// and nothing is stored. Its answer carries nothing. A stored favourite of a machine no longer served is left out.
//
// Both are kept in the player store beside the account (StatsName, FavouritesName). A spin's statistics are written
// in the transaction of the spin's command, so that they add no commit of their own; statistics not stored (logged)
// are kept here and stored with the next change. A stored value that does not read back is logged and kept as it
// is: the statistics stop counting for that player and the profile is refused; the favourites read as none until
// an edit replaces them.
//
// A profile edit ("editUserInfo") changes nothing: the answer is the profile as the zone reply carries it (the
// account's name, no avatar or text), each field at most MaxInfoBytes. An edit with a field longer than that, or
// one that does not decode, is refused with an error.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/realtime/ParamObject.h"
#include "tools/gameserver/game/SpinWatcher.h"
#include "tools/gameserver/game/ZoneContext.h"

namespace gameserver {

class SlotsGameProfile : public SpinWatcher {
public:
    // The favourites a player may keep (the editor's limit tip names it).
    static constexpr std::size_t MaxFavourites = 10;
    // The longest field of a profile edit and of its answer, in bytes.
    static constexpr std::size_t MaxInfoBytes = 256;
    // The names of the player's values in the player store.
    static constexpr const char* StatsName = "profile";
    static constexpr const char* FavouritesName = "favourites";

    // The lobby's machines: names by code.
    void SetMachines(std::map<int, std::string> names) { names_ = std::move(names); }

    // At a login, before the zone reply: the balance it holds.
    void OnLogin(ZoneContext& zone);
    // False when the command is not one of these.
    bool OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params);
    void SpinPlayed(ZoneContext& zone, const Spin& spin) override;

private:
    struct Stats {
        std::int64_t Spins = 0;
        std::int64_t GreatestWin = 0;
        std::int64_t GreatestChips = 0;
        // Paid spins by machine code, and the code of the machine with the most (0 for none).
        std::map<int, std::int64_t> MachineSpins;
        int Favourite = 0;
        // The stored statistics did not read back: they are neither counted nor written over.
        bool Damaged = false;
    };

    // The player's statistics, read from the store at their first use.
    Stats& StatsOf(ZoneContext& zone);
    // A balance reached; true when it is the greatest yet.
    bool Seen(Stats& stats, std::int64_t balance) const;
    void Keep(ZoneContext& zone, const Stats& stats, const std::string& cause);
    // The stored text of the statistics (StatsOf reads it back).
    static std::string Written(const Stats& stats);
    std::vector<std::int32_t> Favourites(ZoneContext& zone) const;
    void Profile(ZoneContext& zone);
    void EditFavourites(ZoneContext& zone, const realtime::ParamObject& params);
    void EditInfo(ZoneContext& zone, const realtime::ParamObject& params);
    // Why the list cannot be kept; "" when it can.
    std::string Refusal(const std::vector<std::int32_t>& codes) const;

    std::map<int, std::string> names_;
    // By player id, looked up at each spin.
    std::unordered_map<std::string, Stats> players_;
};

}  // namespace gameserver
