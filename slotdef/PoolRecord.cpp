/*
 * Builds the list of pool records once, checks it, and finds a record in it by command or by tile
 * name. Both lookups go through All, so an inconsistent list throws before a record is returned.
 */
#include "slotdef/PoolRecord.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace slotdef {

const std::vector<const PoolRecord*>& PoolRecord::All() {
    static const std::vector<const PoolRecord*> all = [] {
        auto records = Listed();
        // If Check throws, the static stays unset and the next call tries again.
        Check(records);
        return records;
    }();
    return all;
}

void PoolRecord::Check(const std::vector<const PoolRecord*>& records) {
    for (auto at = records.begin(); at != records.end(); ++at) {
        const PoolRecord& record = **at;
        // Comparing with the earlier records covers each pair once.
        for (auto before = records.begin(); before != at; ++before) {
            if (std::string_view((*before)->Command) == record.Command && !(*before)->SameAnswer(record))
                throw std::logic_error("two machines name the pools of " + std::string(record.Command) + " otherwise");
            if (*record.Name != '\0' && std::string_view((*before)->Name) == record.Name)
                throw std::logic_error("two machines name the pool " + std::string(record.Name));
        }
    }
}

const PoolRecord* PoolRecord::ForCommand(std::string_view command) {
    const auto& all = All();
    const auto found = std::find_if(all.begin(), all.end(), [&](const PoolRecord* r) { return command == r->Command; });
    return found == all.end() ? nullptr : *found;
}

const PoolRecord* PoolRecord::ForName(std::string_view name) {
    // Records without a tile share the empty name, so an empty search would otherwise hit the
    // first of them.
    if (name.empty()) return nullptr;
    const auto& all = All();
    const auto found = std::find_if(all.begin(), all.end(), [&](const PoolRecord* r) { return name == r->Name; });
    return found == all.end() ? nullptr : *found;
}

}  // namespace slotdef
