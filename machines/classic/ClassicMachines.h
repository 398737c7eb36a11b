#pragma once
// Adds the classic line machines and the built-in machine 1 to MachineRegistry, each with its code, its class
// and the feature answers and round-check capture its own files give; and declares the machines' own dialogs.
// Run once at start, before the first machine object is built and the first reply arrives; running it again
// changes nothing.

class ClassicMachines {
public:
    static void Declare();
};
