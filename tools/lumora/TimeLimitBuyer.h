#pragma once
// A `lumora play` purchase in the time-limited store that runs (the feature or the wheel store): the player opens
// it as the top bar's buy does, looks at its rows, taps Buy on one and watches the purchase to its end. A pack
// bought with the wheel store's spin shows the multiplier wheel: the player reads its multipliers, taps Spin,
// watches it stop and the collect panel's coins, and the scene's coin burst; any other purchase flies its coins
// from the row. The coins line comes once the scene has sent its coin change. Main thread only.

#include <string>

class Transcript;
class StoreItemManageBe;

class TimeLimitBuyer {
public:
    // How long a purchase may take before the player gives up, in frames.
    static constexpr int GiveUpFrames = 45 * 30;

    TimeLimitBuyer(Transcript& transcript, int lookFrames) : transcript_(transcript), lookFrames_(lookFrames) {}

    // The store that would open now: "the feature store" or "the wheel store"; empty when none runs (or one
    // without rows, the festival store).
    static std::string Running();
    // Opens the running store to buy its row `row` (from 1).
    void Start(int row);
    // One frame of the purchase; false once the store is gone.
    bool Step();

private:
    enum class Phase { Opening, Paying, Wheel, Turning, Collecting, Closing };
    // The rows of the store page that shows; null before it is built.
    static StoreItemManageBe* Rows();
    void Close(const std::string& why);
    void Go(Phase phase) {
        phase_ = phase;
        frames_ = 0;
    }

    Transcript& transcript_;
    int lookFrames_;
    std::string store_;
    int row_ = 0;
    Phase phase_ = Phase::Opening;
    int frames_ = 0;
};
