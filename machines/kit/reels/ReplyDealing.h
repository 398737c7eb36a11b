#pragma once
// Dealing a spin reply's visible symbols (SpinResp::element) onto reels whose heights may differ, for machines
// that deal otherwise than the base decoding (entry n to reel n mod reel count, an entry for a full reel dropped).
//
// Cyclic: each entry goes to the next reel in turn that still has room, starting with the reel after the one that
// took the previous entry and wrapping from the last reel to the first; a full reel is skipped; entries beyond the
// grid's cells are dropped. Each reel's list is in dealing order (top row first).

#include <cstdint>
#include <vector>

class ReplyDealing {
public:
    // Per reel, the ids it takes in dealing order.
    static std::vector<std::vector<std::int32_t>> Cyclic(const std::vector<std::int32_t>& element,
                                                         const std::vector<std::int32_t>& rowCounts);
    // An element list that the base decoding deals into the same reels: row by row, one entry per reel, a reel
    // already full given `filler` (which the base drops).
    static std::vector<std::int32_t> ForBaseDealing(const std::vector<std::vector<std::int32_t>>& reels,
                                                    const std::vector<std::int32_t>& rowCounts, std::int32_t filler);
};
