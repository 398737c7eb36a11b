#pragma once
// The machine screen's answer to what the machine's presentation asks of the screens above the slot engine
// (ISlotMachineServices): the top bar shows the level-up, interstitials go to the ad wrapper, and the store pages'
// flags and bankrupt offers go to the store (IStoreScenes). The rating page does not exist yet: never showing.
// The game scene installs it when it wakes and uninstalls it when it is destroyed. Main thread only.

#include "slots/engine/ISlotMachineServices.h"

class GamePlayServices : public ISlotMachineServices {
public:
    bool HasTopBar() const override;
    void InterstitialShow() override;
    bool IsStoreShow() const override;
    bool IsStoreSpecialShow() const override;
    void SetStoreSpecialShow(bool show) override;
    void SetBankruptOffers(const BankruptOffers& offers, const std::string& storeSpecialType) override;
    bool OpenBankruptOfferPending(const std::shared_ptr<PromoteConfig>& config) override;
};
