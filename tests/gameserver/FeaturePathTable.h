#pragma once
// The feature paths each machine takes when steered (FeaturePaths.h), one row a machine of the definitions: the
// round check plays each of them through the client (FeaturePathRoundCheck), and the walk on the serving code alone
// holds every machine to its row (FeaturePathWalk). A machine's row is the record its rules header writes
// (slotdef::FeaturePathRecord, with what it leaves out and why), listed by the build (cmake/RulesRecords.cmake,
// Recorded), or the usual paths (slotdef::UsualFeaturePaths) for a machine that writes none. A path a player's
// command takes is in a row where the round check takes it through the client: the walk starts a series as a spin
// does and sends no feature command.

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "slotdef/FeaturePathRecord.h"
#include "tests/gameserver/FeaturePaths.h"
#include "tests/gameserver/MachineDefinitions.h"

namespace featurepaths {

struct MachinePaths {
    int Code = 0;
    std::vector<Path> Takes;  // in the order of Paths
};

inline std::vector<Path> TakenBy(const slotdef::FeaturePathRecord& record) {
    std::vector<Path> takes;
    for (const auto& [path, name] : Paths)
        if (record.Takes(path)) takes.push_back(path);
    return takes;
}

// The row of a rules header's record, and of its variant's code (the variant plays the machine's rules).
template <class Rules>
void Add(std::vector<MachinePaths>& rows) {
    rows.push_back({Rules::Code, TakenBy(Rules::FeaturePaths)});
    if constexpr (requires { Rules::VariantCode; }) rows.push_back({Rules::VariantCode, TakenBy(Rules::FeaturePaths)});
}

// The rows of the machines that write a record (made by the build).
std::vector<MachinePaths> Recorded();

inline const std::vector<MachinePaths>& PathTable() {
    static const std::vector<MachinePaths> table = [] {
        std::map<int, std::vector<Path>> recorded;
        for (auto& row : Recorded()) recorded[row.Code] = std::move(row.Takes);
        std::vector<MachinePaths> rows;
        for (const int code : machinetest::DefinitionCodes()) {
            const auto found = recorded.find(code);
            rows.push_back({code, found != recorded.end() ? found->second : TakenBy(slotdef::UsualFeaturePaths)});
        }
        return rows;
    }();
    return table;
}

inline const MachinePaths* PathsOf(int code) {
    const auto& table = PathTable();
    const auto found =
        std::find_if(table.begin(), table.end(), [code](const MachinePaths& m) { return m.Code == code; });
    return found == table.end() ? nullptr : &*found;
}

// A path on which a machine shows a fault whose fix is under way elsewhere: played, and the fault expected where
// it shows (a round that does not replay, or a screen that differs from the round), so that its fix shows too.
struct KnownFault {
    enum class Shows { Replay, Screen };
    int Code = 0;
    Path Which;
    Shows Where;
    std::string_view Fault;
};
// None today; an entry reads {code, path, where it shows, what the fault is}.
inline constexpr std::array<KnownFault, 0> KnownFaults{};

inline const KnownFault* KnownFaultOf(int code, Path path) {
    for (const auto& known : KnownFaults) {
        if (known.Code == code && known.Which == path) return &known;
    }
    return nullptr;
}

}  // namespace featurepaths
