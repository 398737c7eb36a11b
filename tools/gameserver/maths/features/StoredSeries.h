#pragma once
// A player's SeriesState as the server's stores keep it (the player store's state per machine, the round store's
// state before and after a round): one text value, so that a new field of the series or a rules' extension needs
// no change of either store. The text is the format tag, the series' numbers, its sticky cells and its extension,
// each a list of numbers joined by dots (IdText), joined by ';': "s1;1.25.500.7...;3.7.12;".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/gameserver/maths/engine/SeriesState.h"

namespace slotmaths {

class StoredSeries {
public:
    static constexpr std::string_view Tag = "s1";

    static std::string Write(const SeriesState& state);
    // None when the text is not a stored series, or holds a number outside its range (the caller logs it): the
    // numbers' fields as SetNumbers takes them, a machine's extension numbers within MaxCoins either way.
    static std::optional<SeriesState> Read(std::string_view text);

    // The one value of a state that the stores of earlier versions kept in columns: its numbers as a dot list
    // (NumberCount of them, or the first ten) and its sticky cells. A state that does not read keeps its old text
    // after the tag "unread", so that it is not lost and, as before, not read.
    static std::string FromColumns(std::string_view numbers, std::string_view sticky);

    // The series' numbers in their stored order: bet index, line, bet, free spins left, done and won, feature
    // mode, re-spins left, done and won, queued features.
    static std::vector<std::int64_t> Numbers(const SeriesState& state);
    static constexpr std::size_t NumberCount = 11;
    // The largest count (spins left, done, features queued) and coin total (bet, series' wins) a stored series
    // may hold: far beyond any series, and far enough inside their types that the rules' sums stay in range.
    static constexpr std::int64_t MaxCount = 1'000'000;
    static constexpr std::int64_t MaxCoins = 1'000'000'000'000'000;
    // Sets the numbers' fields of `state`; false unless `numbers` holds NumberCount numbers, or the first ten of
    // them (states stored before the queued features were kept: none queued), each within its field's range.
    static bool SetNumbers(const std::vector<std::int64_t>& numbers, SeriesState& state);
};

}  // namespace slotmaths
