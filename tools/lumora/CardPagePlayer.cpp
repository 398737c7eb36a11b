#include "tools/lumora/CardPagePlayer.h"

#include <cstdint>
#include <string>

#include "events/LuChallengeCardItem.h"
#include "events/LumoraEventLumoraChallenge.h"
#include "events/LumoraEventsControllers.h"
#include "platform/engine/objects/GameObject.h"
#include "tools/lumora/Transcript.h"

namespace {

// The page's views: the lobby's store view with its three offers, and the main view with the cards.
constexpr std::int32_t kStoreView = 1;
constexpr std::int32_t kMainView = 2;

// The page's store or main view as the events scene shows it; null when neither is up.
LumoraEventLumoraChallenge* ShownPage() {
    LumoraEventLumoraChallenge* page = LumoraEventsControllers::LumoraEventLumoraChallenge_N.get();
    if (page == nullptr || page->IsHide || (page->Type != kStoreView && page->Type != kMainView) ||
        !page->gameObject()->activeInHierarchy())
        return nullptr;
    return page;
}

// "the card challenge page offers 600,000 coins for $1.99, ...": the store view's offers in its order.
std::string Offers(const LumoraEventLumoraChallenge& page) {
    std::string line = "the card challenge page offers";
    const char* separator = " ";
    for (std::size_t i = 0; i < page.HomeTipAmountTexs.size() && i < page.HomeTipPriceTexs.size(); ++i) {
        if (page.HomeTipAmountTexs[i] == nullptr || page.HomeTipPriceTexs[i] == nullptr) continue;
        line += separator + page.HomeTipAmountTexs[i]->text + " coins for " + page.HomeTipPriceTexs[i]->text;
        separator = ", ";
    }
    return line;
}

LuChallengeCardItem* FaceDownCard(LumoraEventLumoraChallenge& page) {
    for (const auto& row : page.MainTipCardItems)
        for (const auto& card : row)
            if (card != nullptr && card->Type == 0 && !card->IsSelect && card->gameObject()->activeInHierarchy())
                return card.get();
    return nullptr;
}

}  // namespace

void CardPagePlayer::Observe() {
    LumoraEventLumoraChallenge* page = ShownPage();
    busy_ = page != nullptr;
    if (page == nullptr) {
        frames_ = 0;
        tapUnanswered_ = false;
        return;
    }
    if (page->IsOpenCardStart) {
        // A reveal runs; the next look starts when it is over.
        frames_ = 0;
        tapUnanswered_ = false;
        return;
    }
    if (++frames_ < LookFrames) return;
    frames_ = 0;
    if (page->Type == kStoreView) {
        transcript_.Line(Offers(*page));
        transcript_.Line("the player closes the card challenge page");
        page->OnHomeStoreTipPageClose();
        return;
    }
    LuChallengeCardItem* card = tapUnanswered_ ? nullptr : FaceDownCard(*page);
    if (card == nullptr) {
        tapUnanswered_ = false;
        transcript_.Line("the player closes the card challenge page");
        page->OnPageClose();
        return;
    }
    transcript_.Line("the player opens card " + std::to_string(card->Index + 1) + " of the card challenge page");
    tapUnanswered_ = true;
    card->OnSelect();
}
