#include "tools/gameserver/maths/MachineRules.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tools/gameserver/maths/MachineEntry.h"

namespace slotmaths {

std::shared_ptr<const MachineRules> MachineRules::For(int machineCode, std::string_view definitionText) {
    const auto* entry = MachineEntry::Find(machineCode);
    return entry && entry->Rules ? entry->Rules(definitionText) : nullptr;
}

const std::vector<MachineEntry>& MachineEntry::All() {
    static const std::vector<MachineEntry> all = [] {
        auto entries = Listed();
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Code < b.Code; });
        const auto twice = std::adjacent_find(entries.begin(), entries.end(),
                                              [](const auto& a, const auto& b) { return a.Code == b.Code; });
        if (twice != entries.end())
            throw std::logic_error("two machine entries name machine " + std::to_string(twice->Code));
        return entries;
    }();
    return all;
}

const MachineEntry* MachineEntry::Find(int code) {
    const auto& all = All();
    const auto found =
        std::lower_bound(all.begin(), all.end(), code, [](const MachineEntry& e, int c) { return e.Code < c; });
    return found != all.end() && found->Code == code ? &*found : nullptr;
}

}  // namespace slotmaths
