#pragma once
// The machine controller classes by machine code and class name. A group of machines adds each of its classes
// once at start (ClassicMachines::Declare); that makes the class known to object templates under its class name,
// so the machine object of a bundle that names it builds that controller, and lets a driver or a test find the
// class of a machine code. Adding a code or a name again replaces the earlier entry. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/templates/TemplateFields.h"

class MachineClasses {
public:
    struct Entry {
        int Code = 0;
        std::string ClassName;
    };

    template <class T>
    static void Add(int code, const std::string& className) {
        engine::TemplateFields::Declare<T>(className);
        Record(code, className);
    }
    // The class of a machine code; none for a code no group added.
    static std::optional<std::string> ClassOf(int code);
    // Every entry, by code.
    static const std::vector<Entry>& All();

private:
    static void Record(int code, const std::string& className);
    static std::vector<Entry>& Table();
};
