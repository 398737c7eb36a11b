#pragma once
// What a store keeps in memory of its rows beside its database, when its changes are made on a writer thread
// (ChangeQueue): the rows its queued changes wrote, which the database does not hold yet and are read from here
// until it does, and the rows read since, so that a player's next requests take no query. A row carries the ticket
// of the queued batch that last wrote it (0: as the database holds it). "No row" is kept as well (an empty value).
// Used under the store's lock for it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

namespace gameserver {

// The hash of a kept row's key: a number, a text, or a pair of them. A player's rows are looked up on each of its
// requests, most of them under the server's lock; a hash table takes one look where an ordered map of some tens of
// thousands of accounts took sixteen, each a likely cache miss.
struct KeptKeyHash {
    template <class T>
    std::size_t operator()(const T& key) const {
        return std::hash<T>{}(key);
    }
    template <class A, class B>
    std::size_t operator()(const std::pair<A, B>& key) const {
        const std::size_t first = (*this)(key.first);
        return first ^ ((*this)(key.second) + 0x9e3779b97f4a7c15ULL + (first << 6) + (first >> 2));
    }
};

template <class Key, class Value>
class KeptRows {
public:
    using Ticket = std::uint64_t;
    // How many rows are kept at most beyond the ones still queued: past it, the rows the database holds go.
    static constexpr std::size_t Limit = 1 << 16;

    // The row as kept, or none when it is not kept (then the database's is the row).
    const std::optional<Value>* Find(const Key& key) const {
        const auto it = rows_.find(key);
        return it == rows_.end() ? nullptr : &it->second.value;
    }
    // A change gathered for the batch `ticket`. A row kept already takes the value in place, its texts keeping
    // their room: most requests write the rows their player's last request wrote.
    void Write(const Key& key, const Value& value, Ticket ticket) {
        auto& row = rows_[key];
        row.value = value;
        row.ticket = ticket;
    }
    // How far the rows were changed; a row read from the database after it is kept only when nothing went since.
    std::uint64_t Seen() const { return forgotten_; }
    void Read(const Key& key, std::optional<Value> value, std::uint64_t seen) {
        if (seen == forgotten_) rows_.emplace(key, Row{std::move(value), 0});
    }
    // The batches up to `ticket` are in the database: their rows go once there are more than Limit.
    void Written(Ticket ticket) {
        if (rows_.size() <= Limit) return;
        std::erase_if(rows_, [ticket](const auto& row) { return row.second.ticket <= ticket; });
        ++forgotten_;
    }
    void Forget(const Key& key) {
        rows_.erase(key);
        ++forgotten_;
    }
    void Clear() {
        rows_.clear();
        ++forgotten_;
    }

private:
    struct Row {
        std::optional<Value> value;
        Ticket ticket = 0;
    };
    std::unordered_map<Key, Row, KeptKeyHash> rows_;
    std::uint64_t forgotten_ = 0;
};

}  // namespace gameserver
