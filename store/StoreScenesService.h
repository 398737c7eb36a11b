#pragma once
// What the machine screen and the top bar ask of the store scenes, answered from the scenes' class-wide state: whether
// a store scene is showing (it collects a confirmed purchase itself), the coin and special stores' shown flags
// and the special store's bankrupt offer slots, whether the special-offer or time-limited
// scene is open, the first-purchase offer's entrance on every new top bar, and the time-limited store's opener flags
// that the buy button sets before it navigates there. The program installs Shared() in both slots at start, before any
// scene opens, because the opener flags are set while no store scene exists. Main thread only.

#include <string>

#include "slots/scene/IStoreScenes.h"
#include "ui/topbar/ITopBarStores.h"

class StoreScenesService : public IStoreScenes, public ITopBarStores {
public:
    static StoreScenesService& Shared();
    // Installs Shared() as IStoreScenes and ITopBarStores.
    static void Install();

    bool IsAnyStoreShowing() const override;
    bool IsStoreShow() const override;
    bool IsStoreSpecialShow() const override;
    void SetStoreSpecialShow(bool show) override;
    void SetBankruptOffers(const ISlotMachineServices::BankruptOffers& offers,
                           const std::string& storeSpecialType) override;
    bool OpenBankruptOfferPending(const std::shared_ptr<PromoteConfig>& config) override;

    void AttachEntrances(engine::GameObject& bar) override;
    bool IsStoreSpecialOpen() const override;
    bool IsStoreSpecialTimeLimitOpen() const override;
    bool StoreSpecialTimeLimitIsShow() const override;
    std::string StoreSpecialTimeLimitType() const override;
    void SetStoreSpecialTimeLimit(bool isShow, const std::string& type) override;
};
