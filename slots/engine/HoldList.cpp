/*
 * Keeps the conditions in a vector rather than a map, because the order of adding decides which
 * name Holding reports.
 */
#include "slots/engine/HoldList.h"

#include <algorithm>

void HoldList::Add(std::string name, Condition holds) {
    for (auto& [existing, condition] : conditions_) {
        if (existing == name) {
            // Replacing in place keeps the condition's turn in the order.
            condition = std::move(holds);
            return;
        }
    }
    conditions_.emplace_back(std::move(name), std::move(holds));
}

bool HoldList::Remove(std::string_view name) {
    const auto before = conditions_.size();
    std::erase_if(conditions_, [name](const auto& entry) { return entry.first == name; });
    return conditions_.size() != before;
}

bool HoldList::Contains(std::string_view name) const {
    return std::any_of(conditions_.begin(), conditions_.end(),
                       [name](const auto& entry) { return entry.first == name; });
}

const std::string* HoldList::Holding() const {
    for (const auto& [name, condition] : conditions_) {
        // An empty condition counts as not holding; calling it would throw. The returned pointer
        // refers into the list, so it must not be kept across Add or Remove.
        if (condition && condition()) return &name;
    }
    return nullptr;
}

std::vector<std::string> HoldList::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : conditions_) names.push_back(entry.first);
    return names;
}
