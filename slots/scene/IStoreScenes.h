#pragma once
// What the machine screen asks of the store scenes (the coin store, the special-offer store, the time-limited
// store): whether one is showing (those collect a confirmed purchase themselves), the coin store's and the special
// store's shown flags, and the special store's bankrupt offer slots that a refused spin fills before opening it.
// The store installs its answer (ServiceSlot<IStoreScenes>) at the program's start. Main thread only.
//
// Without a store: none is showing, and the special store's flag is kept here.

#include <string>

#include "slots/engine/ISlotMachineServices.h"

class IStoreScenes {
public:
    virtual ~IStoreScenes() = default;

    virtual bool IsAnyStoreShowing() const { return false; }

    // StoreControllers::IsShow, StoreSpecialControllers::IsShow.
    virtual bool IsStoreShow() const { return false; }
    virtual bool IsStoreSpecialShow() const { return storeSpecialShow_; }
    virtual void SetStoreSpecialShow(bool show) { storeSpecialShow_ = show; }
    // Fills the special store's ten bankrupt slots and their configuration, and names the page kind.
    virtual void SetBankruptOffers(const ISlotMachineServices::BankruptOffers& /*offers*/,
                                   const std::string& /*storeSpecialType*/) {}
    // ISlotMachineServices::OpenBankruptOfferPending.
    virtual bool OpenBankruptOfferPending(const std::shared_ptr<PromoteConfig>& /*config*/) { return false; }

private:
    bool storeSpecialShow_ = false;
};
