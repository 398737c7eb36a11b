/*
 * Connects the top bar to the challenge pages without the bar needing their concrete types. In one
 * direction it looks up page and jackpot components on an object the caller supplies and hands
 * them back as plain engine types or a bundle of art. In the other it copies an opening request
 * into the static fields of the events scene and the page classes, then navigates there. Those
 * statics are the only channel for the request, so they are written before the navigation, and a
 * later opening of the same type overwrites them.
 */
#include "events/TopBarChallengePages.h"

#include "app/scenes/MainController.h"
#include "app/services/ServiceSlot.h"
#include "events/LumoraEventChallengePage.h"
#include "events/LumoraEventJackpot.h"
#include "events/LumoraEventLuckyEggsChallenge.h"
#include "events/LumoraEventLumoraChallenge.h"
#include "events/LumoraEventSpinCollectChallenge.h"
#include "events/LumoraEventsControllers.h"
#include "platform/engine/objects/GameObject.h"

namespace {

// An empty list gives null, which also clears the offer or product left in the static by an
// earlier opening.
template <class T>
std::shared_ptr<T> First(const std::vector<std::shared_ptr<T>>& list) {
    return list.empty() ? nullptr : list.front();
}

}  // namespace

TopBarChallengePages& TopBarChallengePages::Shared() {
    // Created on the first call, so it does not depend on the initialization order of other
    // statics, and it lives until the program ends, which keeps the pointer given to the service
    // slot valid.
    static TopBarChallengePages shared;
    return shared;
}

void TopBarChallengePages::Install() { ServiceSlot<ITopBarChallengePages>::Install(&Shared()); }

// The result is null both for a type without a page here, such as TypeWinner, and for an object
// that lacks the matching component.
engine::Component* TopBarChallengePages::PageOf(const std::string& type, engine::GameObject& made) {
    using Scene = LumoraEventsControllers;
    if (type == Scene::TypeSpinCollect) return made.GetComponent<LumoraEventSpinCollectChallenge>();
    if (type == Scene::TypeLuckyEggs) return made.GetComponent<LumoraEventLuckyEggsChallenge>();
    if (type == Scene::TypeLumora) return made.GetComponent<LumoraEventLumoraChallenge>();
    return nullptr;
}

std::optional<ITopBarChallengePages::JackpotArt> TopBarChallengePages::JackpotArtOf(engine::GameObject& made) {
    auto* holder = made.GetComponent<LumoraEventJackpot>();
    // Without the component there is no art at all, which the caller sees as an empty optional; a
    // present result can still hold individual effects that are unset.
    if (holder == nullptr) return std::nullopt;
    JackpotArt art;
    art.Holder = holder;
    art.HomeJackpotTitleEffect = holder->HomeJackpotTitleEffect;
    art.HomeJackpotBgEffect = holder->HomeJackpotBgEffect;
    art.JackpotRollItemEffect = holder->JackpotRollItemEffect;
    art.JackpotPanelEffect = holder->JackpotPanelEffect;
    // The order is fixed as grand, major, minor, mini, and code that reads Fires by position
    // relies on it.
    art.Fires = {holder->JackpotFireGrand, holder->JackpotFireMajor, holder->JackpotFireMinor, holder->JackpotFireMini};
    return art;
}

void TopBarChallengePages::SetHide(engine::Component* page) {
    // The cast makes this a no-op for null and for any component that is not a challenge page.
    if (auto* challenge = dynamic_cast<LumoraEventChallengePage*>(page)) challenge->IsHide = true;
}

std::string TopBarChallengePages::LumoraEventType() const { return LumoraEventsControllers::LumoraEventType; }

void TopBarChallengePages::OpenPage(const Opening& opening) {
    using Scene = LumoraEventsControllers;
    // Spin collect and lucky eggs carry a single offer and product, so only the front of each list
    // is used; the Lumora page below takes the whole lists, and the winner challenge takes none.
    if (opening.Type == Scene::TypeSpinCollect) {
        Scene::LumoraEventConfig_SpinCollectChallenge = opening.Config;
        Scene::LumoraEventData_SpinCollectChallenge = opening.SpinCollectData;
        LumoraEventSpinCollectChallenge::Offer = First(opening.Offers);
        LumoraEventSpinCollectChallenge::Product = First(opening.Products);
    } else if (opening.Type == Scene::TypeLuckyEggs) {
        Scene::LumoraEventConfig_LuckyEggsChallenge = opening.Config;
        Scene::LumoraEventData_LuckyEggsChallenge = opening.LuckyEggsData;
        LumoraEventLuckyEggsChallenge::Offer = First(opening.Offers);
        LumoraEventLuckyEggsChallenge::Product = First(opening.Products);
    } else if (opening.Type == Scene::TypeLumora) {
        Scene::LumoraEventConfig_LumoraChallenge = opening.Config;
        Scene::LumoraEventData_LumoraChallenge = opening.LumoraData;
        LumoraEventLumoraChallenge::Offers = opening.Offers;
        LumoraEventLumoraChallenge::Products = opening.Products;
    } else if (opening.Type == Scene::TypeWinner) {
        Scene::WinnerChallengeConfig_NewEvent = opening.WinnerConfig;
        Scene::WinnerChallengeData_NewEvent = opening.WinnerData;
    }
    // Set for every type, including one that matched no branch above; in that case the
    // configuration and data statics keep their earlier values.
    Scene::LumoraEventType = opening.Type;
    Scene::LumoraEventArgs = opening.Args;
    // Without a main controller the request stays stored in the statics, but no scene change
    // follows.
    if (MainController::Instance != nullptr) MainController::Instance->NavigateTo("LumoraEvents");
}
