#pragma once
// Adds every machine to MachineRegistry: the built-in machine 1, then each machine's own entry
// (LUMORA_MACHINE_ENTRY), as the build lists them from the machines' files. Run once at start, before the first
// machine object is built and the first reply arrives; running it again changes nothing.

class MachineGroups {
public:
    static void Declare();

private:
    // Every machine's entry, in the order of their files (made by the build: cmake/MachineEntries.cmake).
    static void DeclareEntries();
};
