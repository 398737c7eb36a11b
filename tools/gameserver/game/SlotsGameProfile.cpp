/*
 * Answers the profile, favourites and profile-edit commands, and counts a player's statistics from
 * logins and spins. The statistics live in memory by player: StatsOf loads them at the first use,
 * Seen and SpinPlayed change them, and Keep writes the whole record back through Written, whose
 * text StatsOf must be able to parse. Callers test Damaged before they change or save a record, so
 * that an unreadable stored value stays as it is. The favourites are not held in memory; they are
 * read from the store at each request and replaced as one list.
 */
#include "tools/gameserver/game/SlotsGameProfile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/engine/core/Log.h"
#include "protocol/DecodeError.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/game/FeatureReply.h"
#include "tools/gameserver/game/SlotsGameLogins.h"
#include "tools/gameserver/maths/engine/IdText.h"

namespace gameserver {

namespace {

// "YYYY-MM-DD", the day in UTC.
std::string DateText(std::chrono::sys_days at) {
    const std::chrono::year_month_day day{at};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

}  // namespace

bool SlotsGameProfile::OnCommand(ZoneContext& zone, const std::string& command, const realtime::ParamObject& params) {
    if (command == "getUserProfile") {
        Profile(zone);
    } else if (command == "favouriteMachines") {
        ProtoMessage::FavouriteMachines reply;
        reply.codes = Favourites(zone);
        reply.max_machines = static_cast<std::int32_t>(MaxFavourites);
        zone.Send(command, FeatureReply::Message(reply));
    } else if (command == "editFavouriteMachines") {
        EditFavourites(zone, params);
    } else if (command == "editUserInfo") {
        EditInfo(zone, params);
    } else {
        return false;
    }
    return true;
}

void SlotsGameProfile::EditInfo(ZoneContext& zone, const realtime::ParamObject& params) {
    std::shared_ptr<ProtoMessage::EditUserInfoReq> request;
    try {
        request = FeatureReply::Request<ProtoMessage::EditUserInfoReq>(params);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning(std::string("gameserver: editUserInfo request does not decode: ") + e.what());
        zone.Send("editUserInfo", FeatureReply::Error("bad request"));
        return;
    }
    const PlayerRecord player = zone.Player();
    for (const auto& [field, text] : {std::pair{"name", &request->name}, std::pair{"avatar", &request->avatar},
                                      std::pair{"about", &request->about}}) {
        // The limit counts bytes, not characters: 256 pass and 257 are refused. The first field
        // over it ends the request with a single error that names the field.
        if (text->size() > MaxInfoBytes) {
            engine::Debug::LogWarning("gameserver: editUserInfo of player " + player.Id + " refused: its " + field +
                                      " is longer than " + std::to_string(MaxInfoBytes) + " bytes");
            zone.Send("editUserInfo", FeatureReply::Error(std::string(field) + " too long"));
            return;
        }
    }
    // The profile as stored: the zone reply's, never changed by an edit.
    ProtoMessage::EditUserInfoResp reply;
    reply.name = player.Name.substr(0, MaxInfoBytes);
    zone.Send("editUserInfo", FeatureReply::Message(reply));
}

void SlotsGameProfile::OnLogin(ZoneContext& zone) {
    auto& stats = StatsOf(zone);
    // Damaged is tested first, so Seen does not run on a damaged record. A balance that is no new
    // high costs no write.
    if (!stats.Damaged && Seen(stats, zone.Player().Chips)) Keep(zone, stats, "login");
}

void SlotsGameProfile::SpinPlayed(ZoneContext& zone, const Spin& spin) {
    auto& stats = StatsOf(zone);
    if (stats.Damaged) return;
    if (spin.Paid) {
        ++stats.Spins;
        if (spin.MachineId > 0) {
            // The count is raised before the comparison, and a tie changes nothing. With machine 5
            // the favourite at 3 spins, the third spin on machine 7 leaves it there and the fourth
            // moves it to 7. For a player's first machine the lookup of Favourite 0 finds no
            // entry, so that machine becomes the favourite at once.
            const std::int64_t played = ++stats.MachineSpins[spin.MachineId];
            const auto favourite = stats.MachineSpins.find(stats.Favourite);
            if (favourite == stats.MachineSpins.end() || played > favourite->second) stats.Favourite = spin.MachineId;
        }
    }
    // This stands outside the paid branch: an unpaid spin adds to no count, yet its win can be the
    // greatest.
    stats.GreatestWin = std::max(stats.GreatestWin, spin.Win);
    // The balance before the spin, and after it.
    const std::int64_t after = zone.Player().Chips;
    // The player's coins already include this spin, so the balance before it is worked back: with
    // 1300 coins now, a win of 500 and a paid bet of 200, it was 1300 - 500 + 200 = 1000. An
    // unpaid spin took no bet, so none is added back.
    Seen(stats, after - spin.Win + (spin.Paid ? spin.Bet : 0));
    Seen(stats, after);
    Keep(zone, stats, "spin statistics");
}

SlotsGameProfile::Stats& SlotsGameProfile::StatsOf(ZoneContext& zone) {
    const std::string id = zone.PlayerId();
    const auto known = players_.find(id);
    if (known != players_.end()) return known->second;
    // The entry is made before the store is read, so a player with nothing stored starts from
    // zeros and is not looked up in the store again. References into an unordered_map stay valid
    // as it grows, so callers may hold the result.
    Stats& stats = players_[id];
    const auto stored = zone.Players().FindValue(id, StatsName);
    if (!stored) return stats;
    try {
        const auto in = nlohmann::json::parse(*stored);
        in.at("spins").get_to(stats.Spins);
        in.at("greatestWin").get_to(stats.GreatestWin);
        in.at("greatestChips").get_to(stats.GreatestChips);
        in.at("favourite").get_to(stats.Favourite);
        for (const auto& machine : in.at("machines")) {
            stats.MachineSpins[machine.at(0).get<int>()] = machine.at(1).get<std::int64_t>();
        }
    } catch (const nlohmann::json::exception& e) {
        engine::Debug::LogError("gameserver: player " + id + " has damaged profile statistics (" + e.what() +
                                "); they are kept as they are and no longer counted");
        // Fields read before the failure are dropped, so no half-loaded numbers remain; the flag
        // then keeps callers from saving zeros over the stored text.
        stats = Stats{};
        stats.Damaged = true;
    }
    return stats;
}

bool SlotsGameProfile::Seen(Stats& stats, std::int64_t balance) const {
    if (balance <= stats.GreatestChips) return false;
    stats.GreatestChips = balance;
    return true;
}

std::string SlotsGameProfile::Written(const Stats& stats) {
    // Written at every spin: composed directly rather than through a JSON document, its keys in the order a
    // document's dump gives them, in a string grown once.
    std::string out;
    out.reserve(64 + 24 * stats.MachineSpins.size());
    const auto number = [&out](std::int64_t value) { slotmaths::IdText::Append(out, value); };
    // The keys must match those StatsOf reads. Two machines give, for example,
    // {"favourite":7,"greatestChips":1300,"greatestWin":500,"machines":[[5,3],[7,4]],"spins":7},
    // where each inner pair is a machine code and its paid spins.
    out += "{\"favourite\":";
    number(stats.Favourite);
    out += ",\"greatestChips\":";
    number(stats.GreatestChips);
    out += ",\"greatestWin\":";
    number(stats.GreatestWin);
    out += ",\"machines\":[";
    bool first = true;
    for (const auto& [code, spins] : stats.MachineSpins) {
        if (!first) out += ',';
        first = false;
        out += '[';
        number(code);
        out += ',';
        number(spins);
        out += ']';
    }
    out += "],\"spins\":";
    number(stats.Spins);
    out += '}';
    return out;
}

void SlotsGameProfile::Keep(ZoneContext& zone, const Stats& stats, const std::string& cause) {
    const std::string id = zone.PlayerId();
    // The text holds the whole record, so a failed save loses nothing while the record is in
    // memory: the next successful one carries the missed change too.
    if (!zone.Players().SaveValue(id, StatsName, Written(stats))) {
        engine::Debug::LogError("gameserver: " + cause + " of player " + id + " not stored; kept for the next change");
    }
}

std::vector<std::int32_t> SlotsGameProfile::Favourites(ZoneContext& zone) const {
    const PlayerRecord player = zone.Player();
    const auto stored = zone.Players().FindValue(player.Id, FavouritesName);
    if (!stored) return {};
    auto codes = slotmaths::IdText::Split(*stored);
    if (!codes) {
        engine::Debug::LogError("gameserver: player " + player.Id + " has damaged favourites \"" + *stored +
                                "\"; they read as none until an edit replaces them");
        return {};
    }
    // This filters the list that is returned, not the stored text, so a favourite shows again if
    // its machine comes back to names_.
    std::erase_if(*codes, [&](std::int32_t code) { return !names_.contains(code); });
    return *codes;
}

void SlotsGameProfile::Profile(ZoneContext& zone) {
    auto& stats = StatsOf(zone);
    if (stats.Damaged) {
        zone.Send("getUserProfile", FeatureReply::Error("profile not readable"));
        return;
    }
    // The balance is counted before the reply is filled, so greatest_chips is not below the coins
    // read here.
    if (Seen(stats, zone.Player().Chips)) Keep(zone, stats, "profile");
    ProtoMessage::GetUserProfileResp reply;
    reply.greatest_win = stats.GreatestWin;
    const auto favourite = names_.find(stats.Favourite);
    if (favourite != names_.end()) reply.favorite_game = favourite->second;
    // Spins has 64 bits and the reply's field 32: a count above 2147483647 is sent as that number
    // instead of wrapping.
    reply.spin_times =
        static_cast<std::int32_t>(std::min<std::int64_t>(stats.Spins, std::numeric_limits<std::int32_t>::max()));
    if (const auto first = SlotsGameLogins::FirstDay(zone.Players(), zone.Player().Id))
        reply.start_date = DateText(*first);
    reply.greatest_chips = stats.GreatestChips;
    zone.Send("getUserProfile", FeatureReply::Message(reply));
}

void SlotsGameProfile::EditFavourites(ZoneContext& zone, const realtime::ParamObject& params) {
    const std::string command = "editFavouriteMachines";
    const PlayerRecord player = zone.Player();
    std::string refused;
    std::vector<std::int32_t> codes;
    try {
        // Decoding and checking share one way out: a failure of either leaves a text in refused,
        // and an empty text means the list may be stored.
        codes = FeatureReply::Request<ProtoMessage::EditFavouriteMachines>(params)->codes;
        refused = Refusal(codes);
    } catch (const ProtoMessage::DecodeError& e) {
        engine::Debug::LogWarning("gameserver: " + command + " request does not decode: " + e.what());
        refused = "bad request";
    }
    if (!refused.empty()) {
        engine::Debug::LogWarning("gameserver: " + command + " of player " + player.Id + " refused: " + refused);
        zone.Send(command, FeatureReply::Error(refused));
        return;
    }
    if (!zone.Players().UpdateWithValue(player, FavouritesName, slotmaths::IdText::Join(codes))) {
        engine::Debug::LogError("gameserver: " + command + " of player " + player.Id + " not stored; refused");
        zone.Send(command, FeatureReply::NotStored(command));
        return;
    }
    zone.Send(command, FeatureReply::None());
}

std::string SlotsGameProfile::Refusal(const std::vector<std::int32_t>& codes) const {
    // The size is tested first, so the loop sees at most ten codes. An empty list passes, and
    // while names_ is empty any code is refused as unknown.
    if (codes.size() > MaxFavourites) {
        return std::to_string(codes.size()) + " favourites, at most " + std::to_string(MaxFavourites);
    }
    std::set<std::int32_t> seen;
    for (const auto code : codes) {
        if (!names_.contains(code)) return "unknown machine " + std::to_string(code);
        if (!seen.insert(code).second) return "machine " + std::to_string(code) + " listed twice";
    }
    return {};
}

}  // namespace gameserver
