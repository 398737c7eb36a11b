/*
 * Serves lookups by machine code and by pool command from two tables, each built on first use and
 * kept until the program ends. Find searches the sorted entries of All, PoolShare goes through
 * Find, and FindPools fills its own map from All and StagedPools. The pointers returned point into
 * these tables, so callers do not own them.
 */
#include "tools/gameserver/maths/engine/MachineEntry.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace slotmaths {

const std::vector<MachineEntry>& MachineEntry::All() {
    static const std::vector<MachineEntry> all = [] {
        auto entries = Listed();
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Code < b.Code; });
        // Works only on sorted entries: codes 7, 3, 7 become 3, 7, 7 and the equal pair are
        // neighbours.
        const auto twice = std::adjacent_find(entries.begin(), entries.end(),
                                              [](const auto& a, const auto& b) { return a.Code == b.Code; });
        if (twice != entries.end())
            throw std::logic_error("two machine entries name machine " + std::to_string(twice->Code));
        return entries;
    }();
    return all;
}

MachineEntry MachineEntry::Variant(MachineEntry base, int code) {
    base.Code = code;
    return base;
}

const MachineEntry* MachineEntry::Find(int code) {
    const auto& all = All();
    const auto found =
        std::lower_bound(all.begin(), all.end(), code, [](const MachineEntry& e, int c) { return e.Code < c; });
    // lower_bound stops at the first code not below the one asked for: with entries 3 and 7,
    // asking for 5 stops at 7, so equality is tested too.
    return found != all.end() && found->Code == code ? &*found : nullptr;
}

const PoolCommand* MachineEntry::FindPools(std::string_view command) {
    static const std::map<std::string, PoolCommand, std::less<>> pools = [] {
        std::map<std::string, PoolCommand, std::less<>> all;
        for (const auto& entry : All()) {
            const auto& own = entry.Pools;
            if (own.Name.empty()) continue;
            const auto [at, added] = all.try_emplace(own.Name, own);
            if (!added && (at->second.Pools != own.Pools || at->second.Reply != own.Reply))
                throw std::logic_error("machine " + std::to_string(entry.Code) + " names the pools of " + own.Name +
                                       " otherwise than another machine");
        }
        // try_emplace keeps what is there, so a machine's own pools win over staged ones of the
        // same name.
        for (const auto& staged : StagedPools()) all.try_emplace(staged.Name, staged);
        return all;
    }();
    const auto found = pools.find(command);
    return found == pools.end() ? nullptr : &found->second;
}

std::int64_t MachineEntry::PoolShare(int code) {
    const auto* entry = Find(code);
    return entry ? entry->Pools.Share : PoolCommand::DefaultShare;
}

}  // namespace slotmaths
