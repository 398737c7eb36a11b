#pragma once
// Adds the classic line machines' controller classes to MachineClasses, each under its machine code and class
// name. Run once at start, before the first machine object is built; running it again changes nothing.

class ClassicMachines {
public:
    static void Declare();
};
