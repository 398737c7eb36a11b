#include "tools/gameserver/maths/features/StoredSeries.h"

#include <limits>

#include "tools/gameserver/maths/engine/IdText.h"

namespace slotmaths {

namespace {

constexpr char Separator = ';';
constexpr std::size_t Parts = 4;

}  // namespace

std::vector<std::int64_t> StoredSeries::Numbers(const SeriesState& s) {
    return {s.BetIndex,    s.Line,       s.Bet,        s.FreeLeft,  s.FreeDone,      s.FreeWon,
            s.FeatureMode, s.ReSpinLeft, s.ReSpinDone, s.ReSpinWon, s.QueuedFeatures};
}

bool StoredSeries::SetNumbers(const std::vector<std::int64_t>& n, SeriesState& s) {
    if (n.size() != NumberCount && n.size() != NumberCount - 1) return false;
    // A damaged number is refused: every count and index a 32-bit field holds, counts never below 0 nor beyond
    // MaxCount, coins never below 0 nor beyond MaxCoins, so that what the rules add to them stays in range.
    const auto within = [&](std::size_t i, std::int64_t lowest, std::int64_t highest) {
        return i >= n.size() || (n[i] >= lowest && n[i] <= highest);
    };
    constexpr std::int64_t low32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high32 = std::numeric_limits<std::int32_t>::max();
    for (const std::size_t i : {0u, 1u, 6u})
        if (!within(i, low32, high32)) return false;
    for (const std::size_t i : {3u, 4u, 7u, 8u, 10u})
        if (!within(i, 0, MaxCount)) return false;
    for (const std::size_t i : {2u, 5u, 9u})
        if (!within(i, 0, MaxCoins)) return false;
    const auto i32 = [&](std::size_t i) { return static_cast<std::int32_t>(n[i]); };
    s.BetIndex = i32(0);
    s.Line = i32(1);
    s.Bet = n[2];
    s.FreeLeft = i32(3);
    s.FreeDone = i32(4);
    s.FreeWon = n[5];
    s.FeatureMode = i32(6);
    s.ReSpinLeft = i32(7);
    s.ReSpinDone = i32(8);
    s.ReSpinWon = n[9];
    s.QueuedFeatures = n.size() == NumberCount ? i32(10) : 0;
    return true;
}

std::string StoredSeries::Write(const SeriesState& state) {
    std::string text(Tag);
    for (const auto& part : {IdText::Join(Numbers(state)), IdText::Join(state.Sticky), IdText::Join(state.Extension)}) {
        text += Separator;
        text += part;
    }
    return text;
}

std::optional<SeriesState> StoredSeries::Read(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto end = text.find(Separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (parts.size() != Parts || parts[0] != Tag) return std::nullopt;
    // The numbers and a machine's extension read back with the sign Write gave them; sticky cells are never below 0.
    const auto numbers = IdText::Split<std::int64_t>(parts[1], true);
    const auto sticky = IdText::Split(parts[2]);
    const auto extension = IdText::Split<std::int64_t>(parts[3], true);
    SeriesState state;
    if (!numbers || numbers->size() != NumberCount || !SetNumbers(*numbers, state) || !sticky || !extension)
        return std::nullopt;
    // A machine's numbers are counts, cells, bits of reels and coins: one beyond MaxCoins either way is a damaged
    // store's, refused with the state, so that the rules' sums on them stay in range.
    for (const std::int64_t number : *extension)
        if (number < -MaxCoins || number > MaxCoins) return std::nullopt;
    state.Sticky = *sticky;
    state.Extension = *extension;
    return state;
}

std::string StoredSeries::FromColumns(std::string_view numbers, std::string_view sticky) {
    const auto n = IdText::Split<std::int64_t>(numbers);
    const auto cells = IdText::Split(sticky);
    SeriesState state;
    if (!n || !cells || !SetNumbers(*n, state)) {
        return "unread" + std::string(1, Separator) + std::string(numbers) + Separator + std::string(sticky);
    }
    state.Sticky = *cells;
    return Write(state);
}

}  // namespace slotmaths
