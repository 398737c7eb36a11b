/*
 * Integer-list helpers: splitting a count into near-equal groups and finding an index's group,
 * picking positions at random by weight or by value, and moving a value by swapping. The group
 * functions work as a pair, the first producing the running ends that the second searches.
 */
#include "app/text/ExtensionCollections.h"

#include <limits>

namespace Extension {

std::optional<std::vector<std::int32_t>> SeparateGroup_Indexs(std::int32_t tottalCount, std::int32_t groupCount) {
    if (tottalCount < 1 || groupCount < 1) return std::nullopt;
    std::vector<std::int32_t> ends(static_cast<std::size_t>(groupCount));
    const std::int32_t size = tottalCount / groupCount;
    // The remainder is spread one each over the first groups: 11 into 3 gives size 3 and remainder
    // 2, so the ends are 4, 8 and 11. With more groups than items, the trailing groups are empty
    // and repeat the last end.
    const std::int32_t larger = tottalCount % groupCount;
    std::int32_t end = 0;
    for (std::int32_t i = 0; i < groupCount; ++i) {
        end += size + (i < larger ? 1 : 0);
        ends[static_cast<std::size_t>(i)] = end;
    }
    return ends;
}

std::int32_t SeparateGroup_Index(const std::vector<std::int32_t>& indexs, std::int32_t index) {
    if (indexs.empty()) return 0;
    for (std::size_t i = 0; i < indexs.size(); ++i) {
        // Ends are exclusive: with 4, 7, 10 index 3 is in group 0 and index 4 in group 1. An index
        // past the last end falls to the last group.
        if (index < indexs[i]) return static_cast<std::int32_t>(i);
    }
    return static_cast<std::int32_t>(indexs.size()) - 1;
}

std::int32_t SeparateGroup_Index(const std::optional<std::vector<std::int32_t>>& indexs, std::int32_t index) {
    return indexs ? SeparateGroup_Index(*indexs, index) : 0;
}

std::int32_t Random_Index(const std::vector<std::int32_t>& list) {
    if (list.empty()) throw std::out_of_range("the weight list is empty");
    // Summed in 64 bits so that large weights cannot overflow, then capped because Range takes int
    // bounds.
    std::int64_t total = 0;
    for (std::int32_t weight : list) total += weight;
    const auto limit = static_cast<std::int64_t>(std::numeric_limits<int>::max());
    const int r = engine::Random::Range(0, static_cast<int>(total < limit ? total : limit));
    std::int64_t running = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        running += list[i];
        // Weights 1 and 3 draw r from 0 to 3: 0 picks position 0, the rest position 1. The strict
        // comparison keeps a zero weight from being picked.
        if (r < running) return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t IndexRandom_Value(const std::vector<std::int32_t>& sources, std::int32_t value) {
    std::vector<std::int32_t> positions;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (sources[i] == value) positions.push_back(static_cast<std::int32_t>(i));
    }
    // Position 0 can also be a real match, so the result alone does not tell whether value was
    // found.
    if (positions.empty()) return 0;
    return positions[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(positions.size())))];
}

std::int32_t Index_ValueGet(const std::vector<std::int32_t>& sources, std::int32_t value) {
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (sources[i] == value) return static_cast<std::int32_t>(i);
    }
    return 0;
}

void Index_ValueSet(std::vector<std::int32_t>& sources, std::int32_t index, std::int32_t value) {
    if (index < 0 || index >= static_cast<std::int32_t>(sources.size())) return;
    if (sources[static_cast<std::size_t>(index)] == value) return;
    const std::int32_t from = Index_ValueGet(sources, value);
    // Swapping keeps the list's contents and changes only their order: 3, 5, 7 with value 7 sent
    // to index 0 becomes 7, 5, 3.
    std::swap(sources[static_cast<std::size_t>(index)], sources[static_cast<std::size_t>(from)]);
}

}  // namespace Extension
