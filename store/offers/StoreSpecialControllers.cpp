#include "store/offers/StoreSpecialControllers.h"

#include "protocol/ProtoMessages.h"

void StoreSpecialControllers::PromoteDateIntial() {
    for (Offer* offer : {&PromoteInfo_BankruptOffer_1_1, &PromoteInfo_BankruptOffer_1_2, &PromoteInfo_BankruptOffer_1_3,
                         &PromoteInfo_BankruptOffer_2_1, &PromoteInfo_BankruptOffer_2_2, &PromoteInfo_BankruptOffer_2_3,
                         &PromoteInfo_BankruptOffer_3_1, &PromoteInfo_BankruptOffer_4_1, &PromoteInfo_BankruptOffer_4_2,
                         &PromoteInfo_BankruptOffer_4_3})
        offer->reset();
    for (Product* product :
         {&MarketProduct_BankruptOffer_1_1, &MarketProduct_BankruptOffer_1_2, &MarketProduct_BankruptOffer_1_3,
          &MarketProduct_BankruptOffer_2_1, &MarketProduct_BankruptOffer_2_2, &MarketProduct_BankruptOffer_2_3,
          &MarketProduct_BankruptOffer_3_1, &MarketProduct_BankruptOffer_4_1, &MarketProduct_BankruptOffer_4_2,
          &MarketProduct_BankruptOffer_4_3})
        product->reset();
}
