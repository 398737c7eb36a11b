#pragma once
// The services the application shell declares for the layers above it, in one place for tests: ResetAll empties
// every slot (ServiceSlot<I>::Reset) and gives each default back its first values, so a case starts with no
// owner installed. Production code never calls it. Main thread only.

class AppServices {
public:
    static void ResetAll();
};
