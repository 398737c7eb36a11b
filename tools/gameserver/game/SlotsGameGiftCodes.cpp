/*
 * Turns a JSON list of gift codes into checked entries and decides whether a typed code can be
 * used at a given time. Reading is all or nothing: the first bad entry throws std::runtime_error
 * naming its place in the list, counted from 1, and no codes are returned. The lookup relies on
 * the reader having refused repeated codes, since it settles on the first entry whose text
 * matches.
 */
#include "tools/gameserver/game/SlotsGameGiftCodes.h"

#include <ctime>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

namespace gameserver {

namespace {

SlotsGameGiftCodes::Time ReadTime(const nlohmann::json& value, const std::string& where) {
    if (!value.is_string()) throw std::runtime_error(where + " is not a time text");
    const std::string text = value.get<std::string>();
    std::tm utc{};
    std::istringstream in(text);
    in >> std::get_time(&utc, "%Y-%m-%dT%H:%M:%SZ");
    // get_time accepts fields without their leading zeros, so the length is checked too:
    // "2026-1-05T00:00:00Z" has 19 characters and is refused.
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || text.size() != 20) {
        throw std::runtime_error(where + " \"" + text + "\" is not written YYYY-MM-DDTHH:MM:SSZ");
    }
    // The clock counts from 1970 in units that reach only so far (about 2262 in nanoseconds): a year outside
    // the ones it holds is refused rather than overflowed.
    const int year = utc.tm_year + 1900;
    if (year < SlotsGameGiftCodes::FirstYear || year > SlotsGameGiftCodes::LastYear) {
        throw std::runtime_error(where + " \"" + text + "\" is not within the years " +
                                 std::to_string(SlotsGameGiftCodes::FirstYear) + " to " +
                                 std::to_string(SlotsGameGiftCodes::LastYear));
    }
    // timegm takes the fields as UTC; mktime would shift them by the host's time zone.
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

}  // namespace

std::vector<SlotsGameGiftCodes::Code> SlotsGameGiftCodes::Read(const std::string& json) {
    // With exceptions off, malformed JSON gives a discarded value, which is no array, so it ends
    // in the same error below.
    const auto list = nlohmann::json::parse(json, nullptr, false);
    if (!list.is_array()) throw std::runtime_error("gift codes: not a JSON list");
    std::vector<Code> codes;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        const std::string where = "gift code entry " + std::to_string(i + 1);
        if (!entry.is_object()) throw std::runtime_error(where + " is not an object");
        Code code;
        const auto text = entry.find("code");
        if (text == entry.end() || !text->is_string() || text->get<std::string>().empty() ||
            text->get<std::string>().size() > MaxCodeLength) {
            throw std::runtime_error(where + " needs a code of 1 to " + std::to_string(MaxCodeLength) + " characters");
        }
        code.Text = text->get<std::string>();
        if (!seen.insert(code.Text).second) throw std::runtime_error(where + " repeats the code " + code.Text);
        const auto coins = entry.find("coins");
        // A number written 500.0 is a float to the parser and is refused.
        if (coins == entry.end() || !coins->is_number_integer() || coins->get<std::int64_t>() <= 0) {
            throw std::runtime_error(where + " needs whole coins above 0");
        }
        code.Coins = coins->get<std::int64_t>();
        // An absent bound leaves that side open, but a null one is refused as not a text.
        if (const auto from = entry.find("from"); from != entry.end()) code.From = ReadTime(*from, where + " from");
        if (const auto until = entry.find("until"); until != entry.end()) {
            code.Until = ReadTime(*until, where + " until");
        }
        // Equal times are refused too, as the end is exclusive and the window would be empty.
        if (code.From && code.Until && *code.Until <= *code.From) {
            throw std::runtime_error(where + " ends before it starts");
        }
        codes.push_back(std::move(code));
    }
    return codes;
}

// The result points into `codes`, so it lasts only while that vector is alive and unchanged.
const SlotsGameGiftCodes::Code* SlotsGameGiftCodes::Valid(const std::vector<Code>& codes, const std::string& text,
                                                          Time now) {
    for (const auto& code : codes) {
        if (code.Text != text) continue;
        if ((code.From && now < *code.From) || (code.Until && now >= *code.Until)) return nullptr;
        return &code;
    }
    return nullptr;
}

}  // namespace gameserver
