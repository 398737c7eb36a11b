#pragma once
// What the top bar asks of the store scenes: whether the special-offer scene (StoreSpecialControllers::Instance)
// and the time-limited store scene (StoreSpecialTimeLimitControllers::Instance) are open, and the time-limited
// store's opener flags (StoreSpecialTimeLimitControllers::IsShow and StoreSpecialTimeLimitType) that the buy
// button sets before it navigates there, and the store's entrances that ride on each new bar (the first-purchase
// offer's, StoreFirstOffer_TopBar). The store implements it over the scenes'
// class-wide state and installs it (ServiceSlot<ITopBarStores>) at the program's start. Main thread only.
//
// Without a store: neither scene is open, and the opener flags are kept here, where the reads find them.

#include <string>

namespace engine {
class GameObject;
}

class ITopBarStores {
public:
    virtual ~ITopBarStores() = default;

    // Puts the store's entrances under a bar that is being built (asleep); they wake with it.
    virtual void AttachEntrances(engine::GameObject& /*bar*/) {}

    virtual bool IsStoreSpecialOpen() const { return false; }
    virtual bool IsStoreSpecialTimeLimitOpen() const { return false; }

    virtual bool StoreSpecialTimeLimitIsShow() const { return isShow_; }
    virtual std::string StoreSpecialTimeLimitType() const { return type_; }
    virtual void SetStoreSpecialTimeLimit(bool isShow, const std::string& type) {
        isShow_ = isShow;
        type_ = type;
    }

private:
    bool isShow_ = false;
    std::string type_;
};
