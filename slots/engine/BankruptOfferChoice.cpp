/*
 * Turns the promotion lists into offer slots and decides which page a refused spin opens.
 * FromClient gathers the lists and a product lookup from the live singletons and hands them to
 * Choose, which touches no global state itself and so can run on plain data. Offers and Chosen are
 * set separately: slots can be filled while Chosen stays Store.
 */
#include "slots/engine/BankruptOfferChoice.h"

#include <string>

#include "app/scenes/MainController.h"
#include "net/ClientGameSlot.h"
#include "protocol/ProtoMessages.h"

namespace {

// The first `take` entries as offer slots (fewer when the list is shorter), each with its product.
std::vector<ISlotMachineServices::Offer> Slots(const BankruptOfferChoice::Entries& entries, std::size_t take,
                                               const BankruptOfferChoice::ProductOf& productOf) {
    std::vector<ISlotMachineServices::Offer> slots;
    for (std::size_t i = 0; i < entries.size() && i < take; ++i) {
        ISlotMachineServices::Offer offer;
        // A null entry still takes its slot, so slot positions keep matching list positions.
        offer.Info = entries[i];
        if (offer.Info && productOf) offer.Product = productOf(*offer.Info);
        slots.push_back(offer);
    }
    return slots;
}

// The third slot is not looked at: a set of three whose last product is missing still counts as
// complete.
bool FirstTwoComplete(const std::vector<ISlotMachineServices::Offer>& slots) {
    return slots.size() >= 2 && slots[0].Info && slots[0].Product && slots[1].Info && slots[1].Product;
}

}  // namespace

BankruptOfferChoice BankruptOfferChoice::Choose(const Entries& set1, const Entries& set2, const Entries& set3,
                                                const Entries& set4, const std::shared_ptr<PromoteConfig>& config,
                                                const ProductOf& productOf, bool isStoreSpecialShow) {
    BankruptOfferChoice choice;
    // Two entries in set 1 settle the choice here, even when a product is missing: with set 1
    // holding two entries, one without a product, and set 4 complete, the result is Store and set
    // 4 is never tried.
    if (set1.size() >= 2) {
        choice.Offers.Set1 = Slots(set1, 3, productOf);
        if (set2.size() >= 3) choice.Offers.Set2 = Slots(set2, 3, productOf);
        if (!set3.empty()) choice.Offers.Set3 = Slots(set3, 1, productOf);
        choice.Offers.Config = config;
        if (FirstTwoComplete(choice.Offers.Set1) && config) choice.Chosen = Page::OfferSet1;
        return choice;
    }
    if (set4.size() >= 2) {
        choice.Offers.Set4 = Slots(set4, 3, productOf);
        choice.Offers.Config = config;
        // Only this branch depends on whether the special page is showing; set 1 is chosen
        // regardless.
        if (FirstTwoComplete(choice.Offers.Set4) && config && !isStoreSpecialShow) choice.Chosen = Page::OfferSet4;
    }
    return choice;
}

BankruptOfferChoice BankruptOfferChoice::FromClient(const std::shared_ptr<PromoteConfig>& config,
                                                    bool isStoreSpecialShow) {
    if (ClientGameSlot::Instance == nullptr) return {};
    ClientBase& client = *ClientGameSlot::Instance;
    const auto productOf = [](const ProtoMessage::PromoteInfo& info) -> std::shared_ptr<MarketProduct> {
        // A null product leaves its slot incomplete, which in either of the first two slots keeps
        // the choice at Store.
        if (MainController::Instance == nullptr || !info.item) return nullptr;
        const std::int32_t id = info.item->id;
        auto product = MainController::Instance->MarketProductGet(id);
        return product ? product : MainController::Instance->MarketProductGet_Special(id);
    };
    return Choose(client.PromoteInfoGet(std::string("bankruptoffer_spin_1_1")),
                  client.PromoteInfoGet(std::string("bankruptoffer_spin_1_2")),
                  client.PromoteInfoGet(std::string("bankruptoffer_spin_1_3")),
                  client.PromoteInfoGet(std::string("bankruptoffer_spin_1_4")), config, productOf,
                  isStoreSpecialShow);
}
