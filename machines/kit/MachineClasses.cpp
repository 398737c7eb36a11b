/*
 * Keeps one table of machine codes and class names, sorted by code, which Record updates and
 * ClassOf and All read.
 */
#include "machines/kit/MachineClasses.h"

#include <algorithm>

// Built at the first call, so classes may be added during static initialization.
std::vector<MachineClasses::Entry>& MachineClasses::Table() {
    static std::vector<Entry> table;
    return table;
}

// Clears clashes on either key: with (5, A) and (7, B) in the table, recording (5, B) removes
// both.
void MachineClasses::Record(int code, const std::string& className) {
    auto& table = Table();
    table.erase(std::remove_if(table.begin(), table.end(),
                               [&](const Entry& e) { return e.Code == code || e.ClassName == className; }),
                table.end());
    // Inserting before the first larger code keeps the order: 20 goes between 10 and 30.
    const auto at = std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.Code > code; });
    table.insert(at, Entry{code, className});
}

std::optional<std::string> MachineClasses::ClassOf(int code) {
    for (const auto& entry : Table()) {
        if (entry.Code == code) return entry.ClassName;
    }
    return std::nullopt;
}

const std::vector<MachineClasses::Entry>& MachineClasses::All() { return Table(); }
