/*
 * Turns a session's figures into one line of text and into a JSON document, and writes that
 * document to a file. The text and the JSON read the same fields and change none, so they can be
 * asked for in any order once the figures are filled in. Two conditions shape both: a session
 * without spins gives its reason, and one that saw no balance has no coin terms.
 */
#include "tools/lumora/SessionSummary.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/text/NumberFormatter.h"
#include "platform/securestore/PrivateFile.h"
#include "tools/lumora/Transcript.h"

namespace {

// Called as ::Coins below, because inside SessionSummary the plain name means the optional field.
std::string Coins(std::int64_t value) { return NumberFormatter::Format(value, "N0"); }

}  // namespace

std::string SessionSummary::Line() const {
    std::string text = "summary: " + (Player.empty() ? std::string("no player logged in") : "player " + Player);
    if (!Played) {
        text += "; no spins played (" + NotPlayedWhy + ")";
    } else {
        // With 10 paid, 2 failed and 5 series spins this adds "10 spins (2 failed) and 5 free
        // spins and re-spins"; zero counts of the last two are left out.
        text += " at " + Transcript::MachineName(Machine) + ": " + std::to_string(PaidSpins) +
                (PaidSpins == 1 ? " spin" : " spins") +
                (FailedSpins > 0 ? " (" + std::to_string(FailedSpins) + " failed)" : std::string()) +
                (SeriesSpins > 0 ? " and " + std::to_string(SeriesSpins) + " free spins and re-spins" : std::string());
    }
    if (!Coins) return text;
    const auto& c = *Coins;
    text += "; coins: start " + ::Coins(c.Start) + " + won " + ::Coins(c.Won) + " - bet " + ::Coins(c.Bet) +
            " + bonuses " + ::Coins(c.Bonuses) + " + purchases " + ::Coins(c.Purchases) + " + jackpots " +
            ::Coins(c.Jackpots);
    // A negative remainder is written too, still after the plus sign, so the printed terms keep
    // adding up to the end.
    if (c.Unaccounted != 0) text += " + unaccounted " + ::Coins(c.Unaccounted);
    return text + " = end " + ::Coins(c.End);
}

std::string SessionSummary::Json(int exitStatus, const std::string& ended) const {
    nlohmann::json out;
    // A session without a login gives null here, not an empty string, so a reader can tell the two
    // apart.
    out["player"] = Player.empty() ? nlohmann::json() : nlohmann::json(Player);
    out["machine"] = {{"code", Machine}, {"name", Transcript::RegistryName(Machine)}};
    out["played"] = Played;
    if (!Played) out["not_played_why"] = NotPlayedWhy;
    out["spins"] = {{"paid", PaidSpins}, {"failed", FailedSpins}, {"free_spins_and_re_spins", SeriesSpins}};
    if (Coins) {
        const auto& c = *Coins;
        out["coins"] = {{"start", c.Start},       {"won", c.Won},           {"bet", c.Bet},
                        {"bonuses", c.Bonuses},   {"purchases", c.Purchases}, {"jackpots", c.Jackpots},
                        {"unaccounted", c.Unaccounted}, {"end", c.End}};
    } else {
        // The key stays present as null when no balance was seen, which differs from an object of
        // zeros.
        out["coins"] = nullptr;
    }
    out["exit_status"] = exitStatus;
    out["ended"] = ended;
    return out.dump(2) + "\n";
}

bool SessionSummary::WriteJson(const std::string& file, int exitStatus, const std::string& ended,
                               std::string& why) const {
    try {
        securestore::PrivateFile::Write(file, Json(exitStatus, ended));
    } catch (const std::runtime_error& e) {
        // Only std::runtime_error and its subclasses become a false return; `why` is left
        // untouched on success.
        why = "cannot write the summary " + file + ": " + e.what();
        return false;
    }
    return true;
}
