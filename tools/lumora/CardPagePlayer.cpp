#include "tools/lumora/CardPagePlayer.h"

#include <string>

#include "events/LuChallengeCardItem.h"
#include "events/LumoraEventLumoraChallenge.h"
#include "events/LumoraEventsControllers.h"
#include "platform/engine/objects/GameObject.h"
#include "tools/lumora/Transcript.h"

namespace {

// The page's main view as the events scene shows it; null when it is not up.
LumoraEventLumoraChallenge* MainPage() {
    LumoraEventLumoraChallenge* page = LumoraEventsControllers::LumoraEventLumoraChallenge_N.get();
    if (page == nullptr || page->IsHide || page->Type != 2 || !page->gameObject()->activeInHierarchy()) return nullptr;
    return page;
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
    LumoraEventLumoraChallenge* page = MainPage();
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
