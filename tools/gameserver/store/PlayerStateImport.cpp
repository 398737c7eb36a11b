/*
 * Turns the text of a JSON player state into checked records. Read parses the whole text, takes
 * nextId when it is usable, then goes through the players in their order: the id and the
 * credential hash decide whether a player is taken at all, the other fields only whether their
 * defaults are replaced. WholeNumber and AccountNumber answer a value they refuse with an empty
 * optional, which Read turns into a line of Refusals before it goes on. Text that does not parse,
 * or has no players array, ends in an exception instead.
 */
#include "tools/gameserver/store/PlayerStateImport.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace gameserver {

namespace {

using Json = nlohmann::json;

// The whole number a JSON value holds when it lies in [low, high]; otherwise the reason it is refused.
template <class Int>
std::optional<Int> WholeNumber(const Json& value, std::string& refusal) {
    constexpr auto low = std::numeric_limits<Int>::min();
    constexpr auto high = std::numeric_limits<Int>::max();
    const std::string range = "[" + std::to_string(low) + ", " + std::to_string(high) + "]";
    // The library counts an unsigned number as an integer too, so this test comes first: a value
    // above 2^63 - 1 read as int64 would turn negative and could pass the range check below.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(high)) return static_cast<Int>(n);
        refusal = value.dump() + " is outside " + range;
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= low && n <= high) return static_cast<Int>(n);
        refusal = value.dump() + " is outside " + range;
        return std::nullopt;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) {
            refusal = value.dump() + " is not a whole number";
            return std::nullopt;
        }
        // Both bounds exact as doubles: low is -2^(bits-1) and high + 1 is 2^(bits-1).
        static_assert(std::numeric_limits<Int>::is_signed);
        // With a 32-bit Int, -low is 2147483648.0: 2147483647.0 is taken and 2147483648.0 is
        // refused. With 64 bits, high itself would round up to 2^63 as a double, hence the
        // comparison with -low.
        if (d >= static_cast<double>(low) && d < -static_cast<double>(low)) return static_cast<Int>(d);
        refusal = value.dump() + " is outside " + range;
        return std::nullopt;
    }
    refusal = value.dump() + " is not a number";
    return std::nullopt;
}

// Lower case only, as the store's Hex writes its digests: the texts are compared byte for byte at
// a login, so an upper-case hash would not match. An empty text passes; the caller checks the
// length.
bool IsHex(std::string_view text) {
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

bool PlayerStateImport::LooksLikeJson(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{';
}

std::optional<std::int64_t> PlayerStateImport::AccountNumber(std::string_view id) {
    // 2^62 has 19 digits, so a longer text cannot be an id. Without leading zeros each number has
    // one text: "42" is taken, "042" is not.
    if (id.empty() || id.size() > 19 || id.front() == '0') return std::nullopt;
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
    // from_chars stops without an error at the first character that is no digit, so the end check
    // is what refuses "12a"; it also reads a minus sign, which n <= 0 refuses.
    if (ec != std::errc() || end != id.data() + id.size() || n <= 0 || n >= MaxAccountId) return std::nullopt;
    return n;
}

PlayerStateImport PlayerStateImport::Read(std::string_view text) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    if (!root.is_object() || !root.contains("players") || !root["players"].is_array()) {
        throw std::runtime_error("no \"players\" array");
    }
    PlayerStateImport state;
    if (root.contains("nextId")) {
        std::string refusal;
        auto next = WholeNumber<std::int64_t>(root["nextId"], refusal);
        // MaxAccountId itself is taken here: the next id may lie one past the highest id.
        if (next && (*next <= 0 || *next > MaxAccountId)) {
            refusal = std::to_string(*next) + " is outside [1, " + std::to_string(MaxAccountId) + "]";
            next.reset();
        }
        if (next) {
            state.NextId = next;
        } else {
            state.Refusals.push_back("nextId refused: " + refusal);
        }
    }
    std::set<std::int64_t> seen;
    std::size_t index = 0;
    for (const auto& p : root["players"]) {
        const std::string where = "player " + std::to_string(index++);
        if (!p.is_object()) {
            state.Refusals.push_back(where + " left out: not an object");
            continue;
        }
        const auto id = p.find("id");
        const auto number =
            id != p.end() && id->is_string() ? AccountNumber(id->get_ref<const std::string&>()) : std::nullopt;
        if (!number) {
            state.Refusals.push_back(where + " left out: no usable id");
            continue;
        }
        PlayerRecord r;
        r.Id = std::to_string(*number);
        const std::string who = "player " + r.Id;
        // The number counts as seen before the hash is checked, so a second entry with the same id
        // is left out even when the first is then refused for its hash.
        if (!seen.insert(*number).second) {
            state.Refusals.push_back(who + " left out: the id is used twice");
            continue;
        }
        const auto hash = p.find("credentialSha256");
        if (hash == p.end() || !hash->is_string() ||
            hash->get_ref<const std::string&>().size() != CredentialHashChars ||
            !IsHex(hash->get_ref<const std::string&>())) {
            state.Refusals.push_back(who + " left out: no usable credentialSha256");
            continue;
        }
        r.CredentialHash = hash->get<std::string>();
        auto text = [&](const char* field, std::string& into) {
            const auto it = p.find(field);
            if (it == p.end()) return;
            if (it->is_string()) {
                into = it->get<std::string>();
            } else {
                state.Refusals.push_back(who + " field " + field + " refused: not a string");
            }
        };
        text("name", r.Name);
        text("deviceId", r.DeviceId);
        auto number64 = [&](const char* field, auto& into) {
            const auto it = p.find(field);
            if (it == p.end()) return;
            std::string refusal;
            // The range follows from the field's own type: 3000000000 is taken for chips (64 bits)
            // and refused for level (32 bits).
            if (auto n = WholeNumber<std::remove_reference_t<decltype(into)>>(*it, refusal)) {
                into = *n;
            } else {
                state.Refusals.push_back(who + " field " + field + " refused: " + refusal);
            }
        };
        number64("chips", r.Chips);
        number64("level", r.Level);
        number64("exp", r.Exp);
        state.Players.push_back(std::move(r));
    }
    return state;
}

}  // namespace gameserver
