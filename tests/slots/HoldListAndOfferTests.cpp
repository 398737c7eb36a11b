// The "hold while" list a machine extends, and the page a spin refused for lack of coins opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/configrecords/PromoteConfig.h"
#include "app/runtime/MarketProduct.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/BankruptOfferChoice.h"
#include "slots/engine/HoldList.h"

namespace {

// The conditions capture the two flags by reference, so flipping a flag changes the list's next
// answer without adding anything again.
TEST(HoldListTest, TheFirstHoldingConditionNamesTheWaitAndAMachineAddsOrDropsConditions) {
    bool spinning = false, jackpot = false;
    HoldList holds;
    holds.Add("Spinning", [&] { return spinning; });
    holds.Add("JackpotResult", [&] { return jackpot; });
    EXPECT_FALSE(holds.Holds());
    // Set before spinning, so the "Spinning" answer below can only come from the order of adding,
    // not from which condition turned true first.
    jackpot = true;
    spinning = true;
    ASSERT_NE(holds.Holding(), nullptr);
    EXPECT_EQ(*holds.Holding(), "Spinning") << "asked in the order added";
    EXPECT_TRUE(holds.Remove("Spinning"));
    EXPECT_EQ(*holds.Holding(), "JackpotResult");
    // The jackpot flag is still true here, so the list stops holding only if the old condition is
    // really gone.
    holds.Add("JackpotResult", [] { return false; });
    EXPECT_FALSE(holds.Holds()) << "a name added again replaces its condition";
    EXPECT_FALSE(holds.Remove("Spinning"));
    EXPECT_EQ(holds.Names(), (std::vector<std::string>{"JackpotResult"}));
}

// Item ids run on from firstItem, so Entries(3, 10) carries 10, 11 and 12; a count of 0 gives an
// empty set.
BankruptOfferChoice::Entries Entries(int count, int firstItem = 1) {
    BankruptOfferChoice::Entries entries;
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_shared<ProtoMessage::PromoteInfo>();
        entry->item = std::make_shared<ProtoMessage::Item>();
        entry->item->id = firstItem + i;
        entries.push_back(entry);
    }
    return entries;
}

TEST(BankruptOfferChoiceTest, ARefusedSpinChoosesOfferSetOneOrFourOrTheStore) {
    using Page = BankruptOfferChoice::Page;
    // set1 and set4 are entry counts; products false makes the lookup find no product for any
    // entry, and config false passes a null configuration.
    struct Case {
        const char* says;
        int set1, set4;
        bool products, config, specialShown;
        Page page;
    };
    // Two entries are the least that open a set's page: 1 and 2 choose set 4, 1 and 1 fall through
    // to the store.
    const Case cases[] = {
        {"set 1 with two entries", 2, 0, true, true, false, Page::OfferSet1},
        {"set 1 also while the special page shows", 3, 2, true, true, true, Page::OfferSet1},
        {"set 1 with one entry and set 4 with two", 1, 2, true, true, false, Page::OfferSet4},
        {"set 4 not while the special page shows", 1, 2, true, true, true, Page::Store},
        {"neither set has two entries", 1, 1, true, true, false, Page::Store},
        {"set 1 without its products", 2, 2, false, true, false, Page::Store},
        {"set 1 without a configuration", 2, 0, true, false, false, Page::Store},
    };
    for (const auto& c : cases) {
        const auto product = std::make_shared<MarketProduct>();
        const auto config = c.config ? std::make_shared<PromoteConfig>() : nullptr;
        // Sets 2 and 3 stay at three entries and one in every case, so only the case's own fields
        // can change the page.
        const auto choice = BankruptOfferChoice::Choose(
            Entries(c.set1), Entries(3, 10), Entries(1, 20), Entries(c.set4, 30), config,
            [&](const ProtoMessage::PromoteInfo&) { return c.products ? product : nullptr; }, c.specialShown);
        EXPECT_EQ(choice.Chosen, c.page) << c.says;
    }
    // Set 4 gets two entries, enough to be chosen on its own, so finding it empty shows that set 1
    // won first.
    const auto filled = BankruptOfferChoice::Choose(
        Entries(3), Entries(3, 10), Entries(2, 20), Entries(2, 30), std::make_shared<PromoteConfig>(),
        [](const ProtoMessage::PromoteInfo&) { return std::make_shared<MarketProduct>(); }, false);
    EXPECT_EQ(filled.Offers.Set1.size(), 3u);
    EXPECT_EQ(filled.Offers.Set2.size(), 3u);
    EXPECT_EQ(filled.Offers.Set3.size(), 1u) << "set 3 fills one slot";
    EXPECT_TRUE(filled.Offers.Set4.empty()) << "set 4 is looked at only without set 1";
}

}  // namespace
