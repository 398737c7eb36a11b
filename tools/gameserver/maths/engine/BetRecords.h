#pragma once
// Records kept per bet in a series' extension (SeriesState::Extension), for a machine whose state belongs to each
// bet (counters, meters): records of `size` numbers, the bet first, then the machine's own numbers. A trailing part
// shorter than a record is not one; at most `maxRecords` bets are kept, a new bet beyond them taking the place of
// the oldest record.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace slotmaths {

class BetRecords {
public:
    BetRecords(std::size_t size, std::size_t maxRecords, std::size_t first = 0)
        : size_(size), maxRecords_(maxRecords), first_(first) {}

    // The index of the record of `bet`, or none.
    std::optional<std::size_t> Find(const std::vector<std::int64_t>& extension, std::int64_t bet) const {
        for (std::size_t at = first_; at + size_ <= extension.size(); at += size_) {
            if (extension[at] == bet) return at;
        }
        return std::nullopt;
    }

    // The index of the record of `bet`, made (zeros after the bet) when there is none; only whole records are kept.
    std::size_t Make(std::vector<std::int64_t>& extension, std::int64_t bet) const {
        if (extension.size() < first_) extension.resize(first_, 0);
        extension.resize(extension.size() - (extension.size() - first_) % size_);
        if (const auto at = Find(extension, bet)) return *at;
        if (extension.size() >= first_ + maxRecords_ * size_) {
            const auto oldest = extension.begin() + static_cast<std::ptrdiff_t>(first_);
            extension.erase(oldest, oldest + static_cast<std::ptrdiff_t>(size_));
        }
        const std::size_t at = extension.size();
        extension.resize(extension.size() + size_, 0);
        extension[at] = bet;
        return at;
    }

    // The bets that have a record, in their order.
    std::vector<std::int64_t> Bets(const std::vector<std::int64_t>& extension) const {
        std::vector<std::int64_t> bets;
        for (std::size_t at = first_; at + size_ <= extension.size(); at += size_) bets.push_back(extension[at]);
        return bets;
    }

private:
    std::size_t size_;
    std::size_t maxRecords_;
    std::size_t first_;
};

}  // namespace slotmaths
