#pragma once
// Whether one of the store scenes (the coin store, the special-offer store, the time-limited store) is showing:
// those collect a confirmed purchase themselves. The store installs its answer (ServiceSlot<IStoreScenes>) at the
// program's start. Main thread only.
//
// Without a store: none is showing.

class IStoreScenes {
public:
    virtual ~IStoreScenes() = default;

    virtual bool IsAnyStoreShowing() const { return false; }
};
