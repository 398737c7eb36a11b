#pragma once
// Adds every machine group's machines to MachineRegistry: the one place that lists the groups. Run once at start,
// before the first machine object is built and the first reply arrives; running it again changes nothing.

class MachineGroups {
public:
    static void Declare();
};
