#pragma once
// The "hold while" list of one waiting step of the machine's game process: named conditions, any of which holding
// keeps the step waiting this frame. The base controller fills one list per waiting step (the big win, the
// level-up, the re-spin, free-spin and auto-spin loops); a machine adds its own conditions or drops one of the
// base's by name instead of copying the step. Conditions are asked in the order they were added, every frame the
// step looks; they read state and change nothing. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class HoldList {
public:
    using Condition = std::function<bool()>;

    // Adds a condition at the end; a name already in the list is replaced in place.
    void Add(std::string name, Condition holds);
    // Drops the condition of that name; false when there is none.
    bool Remove(std::string_view name);
    bool Contains(std::string_view name) const;
    // The name of the first condition that holds, or null when none does.
    const std::string* Holding() const;
    bool Holds() const { return Holding() != nullptr; }
    std::vector<std::string> Names() const;

private:
    std::vector<std::pair<std::string, Condition>> conditions_;
};
