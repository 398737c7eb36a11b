/*
 * Turns the text of a play script into the list of actions a player works through. Parse cuts the
 * text into lines, drops comments, splits the rest into words and hands them to ParseWords, which
 * checks one command and fills one action. Failures travel as text: an empty optional means
 * success, otherwise the string says what was expected, and Parse puts the line number before it.
 * The first bad line ends the parse. No state outlives a call.
 */
#include "tools/lumora/PlayerScript.h"

#include <charconv>
#include <iterator>
#include <cmath>
#include <system_error>

#include "slots/scene/BottomBarLayout.h"

namespace {

// The words are views into the line, so they are valid only while the script's text lives. A
// carriage return counts as a blank, which lets files with CRLF line ends parse alike.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing blanks leave i at the end with nothing after start; without this test they
        // would add an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T>
bool Number(std::string_view text, T& value) {
    // The whole text must be the number: from_chars stops at the first character it can't use, so
    // "12x" gives false although value already holds 12. Empty text, a leading blank or a plus
    // sign fails too.
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, value);
    return ec == std::errc() && end == last;
}

std::string AutoChoices() {
    std::string list;
    for (const int count : BottomBarLayout::AutoSpinCounts) {
        if (!list.empty()) list += ", ";
        list += std::to_string(count);
    }
    return list;
}

// The seconds of "+72h", "+90m", "+23h59m30s": whole numbers of hours, minutes and seconds, each unit at most
// once and in that order; none when the text is not such a time or is 0 or above MaxAwaySeconds.
std::optional<long long> AwaySeconds(std::string_view text) {
    if (text.size() < 2 || text.front() != '+') return std::nullopt;
    text.remove_prefix(1);
    constexpr std::pair<char, long long> kUnits[] = {{'h', 3600}, {'m', 60}, {'s', 1}};
    long long total = 0;
    std::size_t unit = 0;
    while (!text.empty()) {
        const std::size_t digits = text.find_first_not_of("0123456789");
        // 0 means a unit without a number, npos a number without a unit, as in "+90".
        if (digits == 0 || digits == std::string_view::npos) return std::nullopt;
        long long count = 0;
        if (!Number(text.substr(0, digits), count)) return std::nullopt;
        while (unit < std::size(kUnits) && kUnits[unit].first != text[digits]) ++unit;
        // The search for a unit goes on from the last one used, so "5m2h" and "1h1h" both run out
        // of units here.
        if (unit == std::size(kUnits)) return std::nullopt;
        // Dividing the limit, rather than multiplying the count, keeps a huge count from
        // overflowing in the product below.
        if (count > PlayerScript::MaxAwaySeconds / kUnits[unit].second) return std::nullopt;
        total += count * kUnits[unit].second;
        if (total > PlayerScript::MaxAwaySeconds) return std::nullopt;
        ++unit;
        text.remove_prefix(digits + 1);
    }
    if (total <= 0) return std::nullopt;
    return total;
}

// The action of one line's words, or what was expected there.
std::optional<std::string> ParseWords(const std::vector<std::string_view>& words, PlayerAction& action) {
    // Needs at least one word; Parse skips empty lines before calling.
    const std::string_view verb = words[0];
    const std::size_t args = words.size() - 1;
    using Kind = PlayerAction::Kind;
    if (verb == "tap" || verb == "catch") {
        if (args != 1) return "expected \"" + std::string(verb) + " NAME\" with one button name";
        action.kind = verb == "tap" ? Kind::Tap : Kind::Catch;
        action.name = std::string(words[1]);
    } else if (verb == "spin") {
        if (args != 0) return std::string("expected \"spin\" alone");
        action.kind = Kind::Spin;
    } else if (verb == "bet") {
        if (args != 1 || (words[1] != "up" && words[1] != "down"))
            return std::string("expected \"bet up\" or \"bet down\"");
        action.kind = words[1] == "up" ? Kind::BetUp : Kind::BetDown;
    } else if (verb == "wait") {
        double seconds = 0.0;
        // from_chars also reads "inf" and "nan", and a NaN would pass both range comparisons,
        // hence isfinite.
        if (args != 1 || !Number(words[1], seconds) || !std::isfinite(seconds) || seconds < 0.0 ||
            seconds > PlayerScript::MaxWaitSeconds)
            return "expected \"wait SECONDS\" with a number of seconds from 0 to " +
                   std::to_string(static_cast<int>(PlayerScript::MaxWaitSeconds));
        action.kind = Kind::Wait;
        action.seconds = seconds;
    } else if (verb == "auto") {
        int count = 0;
        bool offered = false;
        if (args == 1 && Number(words[1], count))
            for (const int choice : BottomBarLayout::AutoSpinCounts) offered = offered || choice == count;
        if (!offered) return "expected \"auto N\" with N one of the auto-spin choices " + AutoChoices();
        action.kind = Kind::Auto;
        action.count = count;
    } else if (verb == "buy") {
        int row = 0;
        if (args != 1 || !Number(words[1], row) || row < 1 || row > PlayerScript::MaxStoreRow)
            return "expected \"buy ROW\" with the coin store's row from 1 (the top) to " +
                   std::to_string(PlayerScript::MaxStoreRow);
        action.kind = Kind::Buy;
        // For a purchase, count carries the store row, not an amount.
        action.count = row;
    } else if (verb == "clock") {
        const auto seconds = args == 1 ? AwaySeconds(words[1]) : std::nullopt;
        if (!seconds)
            return "expected \"clock +DURATION\" with hours, minutes and seconds in that order (72h, 90m, 23h59m30s), "
                   "more than 0 and at most " +
                   std::to_string(PlayerScript::MaxAwaySeconds / 3600) + "h";
        action.kind = Kind::Clock;
        action.seconds = static_cast<double>(*seconds);
    } else if (verb == "leave") {
        if (args != 0) return std::string("expected \"leave\" alone");
        action.kind = Kind::Leave;
    } else {
        return "expected one of tap NAME, catch NAME, spin, bet up, bet down, wait SECONDS, auto N, buy ROW, leave, clock +DURATION; found \"" +
               std::string(verb) + "\"";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> PlayerScript::Parse(std::string_view text, std::vector<PlayerAction>& out) {
    std::vector<PlayerAction> actions;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // The last line may lack a newline: find then gives npos and min makes it the text's end,
        // so start moves past the size and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (++number > static_cast<int>(MaxLines)) return "line " + std::to_string(number) + ": the script is too long";
        // A '#' starts a comment to the end of the line: no button's name holds one.
        const auto words = Words(line.substr(0, line.find('#')));
        // Blank and comment lines yield no action but still count in number, so errors name the
        // line as an editor shows it.
        if (words.empty()) continue;
        PlayerAction action;
        action.line = number;
        if (auto error = ParseWords(words, action)) return "line " + std::to_string(number) + ": " + *error;
        actions.push_back(std::move(action));
    }
    // out is replaced only when every line parsed; on an error the caller's list stays as it was.
    out = std::move(actions);
    return std::nullopt;
}

// Zero or a negative count gives an empty list; cast unguarded, a negative would become an
// enormous size.
std::vector<PlayerAction> PlayerScript::Spins(int spins) {
    return std::vector<PlayerAction>(static_cast<std::size_t>(spins > 0 ? spins : 0), PlayerAction{});
}
