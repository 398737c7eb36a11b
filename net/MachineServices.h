#pragma once
// The spin's developer test data setting: the forced stops and the forced feature text are sent only when the
// build defines LUMORA_SPIN_TEST_DATA or a driver sets SpinTestData; otherwise they are dropped with a log line.
// What the machine commands and replies call on the machine screen goes through IMachineScreen. Main thread only.

class MachineServices {
public:
#ifdef LUMORA_SPIN_TEST_DATA
    static constexpr bool SpinTestDataBuild = true;
#else
    static constexpr bool SpinTestDataBuild = false;
#endif
    // The setting that enables the spin's test data in a build that does not.
    static inline bool SpinTestData = false;
    static bool SpinTestDataEnabled() { return SpinTestDataBuild || SpinTestData; }

    // Turns the setting off and empties the machine screen's slot (tests).
    static void ResetAll();
};
