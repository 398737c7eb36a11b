#include "tools/lumora/ChainPlayer.h"

#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "bonuses/GuideControllers.h"
#include "events/LumoraEventLuckyEggsChallenge.h"
#include "events/LumoraEventPurchasingProblems.h"
#include "events/LumoraEventSpinCollectChallenge.h"
#include "events/LumoraEventsControllers.h"
#include "lobby/bundles/AssetBundleManager.h"
#include "lobby/home/HomeControllers.h"
#include "lobby/home/HomeLoginChain.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/time/NetworkClock.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/timelimit/StoreSpecialTimeLimit_Festival_Store.h"
#include "tools/lumora/Transcript.h"

namespace {

constexpr const char* kLuckyEggsPage = "the lucky-eggs challenge page";

bool Shows(const engine::Ref<engine::GameObject>& panel) { return panel != nullptr && panel->activeSelf(); }

std::string TextOf(const engine::Ref<engine::Text>& text) { return text != nullptr ? text->text : std::string(); }

}  // namespace

void ChainPlayer::WriteFestival(const StoreSpecialTimeLimit_Festival_Store& page) {
    std::string line = "the festival store shows step " + std::to_string(page.Index + 1) + ":";
    const char* separator = " ";
    for (std::size_t i = 0; i < page.StoreItems_AmountTex.size() && i < page.StoreItems_PriceTex.size(); ++i) {
        const std::string amount = TextOf(page.StoreItems_AmountTex[i]);
        if (amount.empty()) continue;
        const std::string bonus =
            i < page.StoreItems_PromotionTex.size() ? TextOf(page.StoreItems_PromotionTex[i]) + " " : std::string();
        line += separator + bonus + amount + " coins for " + Transcript::AsRead(TextOf(page.StoreItems_PriceTex[i]));
        separator = ", ";
    }
    transcript_.Line(line);
}

ChainPlayer::ChainPlayer(Transcript& transcript, std::string giftCode, std::function<void(const std::string&)> openLink,
                         bool answersTip, std::function<bool()> clockHeld)
    : transcript_(transcript),
      giftCode_(std::move(giftCode)),
      openLink_(std::move(openLink)),
      answersTip_(answersTip),
      clockHeld_(std::move(clockHeld)) {}

bool ChainPlayer::Tip() {
    LoadingControllers* loading = LoadingControllers::Instance;
    if (!answersTip_ || tipAnswered_ || loading == nullptr || loading->FacebookLoginTip == nullptr ||
        !loading->FacebookLoginTip->activeInHierarchy()) {
        tipFrames_ = 0;
        return false;
    }
    if (++tipFrames_ == LookFrames) {
        tipAnswered_ = true;
        transcript_.Line("the player taps Later on the social-login tip");
        loading->OnLaterBtn();
    }
    return true;
}

std::string ChainPlayer::PopupScene() const {
    const MainController* root = MainController::Instance;
    if (root == nullptr || root->CurrentScene == nullptr || !root->CurrentScene->IsPopup) return {};
    const std::string name = root->CurrentScene->gameObject()->name();
    if (name == "StoreSpecial" && StoreSpecialControllers::StoreSpecialType == StoreSpecialControllers::WheelSaleOffer)
        return "the wheel-sale offer";
    if (name == "LumoraEvents") {
        // The event notices, and the top bar's challenge page that its challenge opens on the lobby at login (the
        // card challenge's page has a player of its own, CardPagePlayer).
        static const std::pair<std::string_view, const char*> pages[] = {
            {LumoraEventsControllers::TypeNewSlot, "the new-machine notice"},
            {LumoraEventsControllers::TypeNewApp, "the new-app notice"},
            {LumoraEventsControllers::TypeWinner, "the winner challenge page"},
            {LumoraEventsControllers::TypeSpinCollect, "the spin-collect challenge page"},
            {LumoraEventsControllers::TypeLuckyEggs, kLuckyEggsPage},
        };
        for (const auto& [type, what] : pages)
            if (LumoraEventsControllers::LumoraEventType == type) return what;
    }
    if (name == "StoreSpecialTimeLimit" && StoreSpecialTimeLimit_Festival_Store::Instance != nullptr)
        return "the festival store";
    if (name == "StoreSpecialTimeLimit") return "the time-limited store";
    if (name == "Guide" && GuideControllers::GuideType == "Bankrupt") return "the bankrupt bonus";
    if (name == "Guide" && GuideControllers::GuideType == GuideControllers::TypePurchasingError) {
        // With the store's problem still on, the notice is the purchasing-problems page, built from its art.
        const GuideControllers* guide = GuideControllers::Instance;
        const LumoraEventPurchasingProblems* page =
            guide != nullptr ? guide->LumoraEventPurchasingProblems_N.get() : nullptr;
        if (page != nullptr && page->gameObject()->activeInHierarchy()) return PurchasingPage;
        return "the purchasing notice";
    }
    return {};
}

void ChainPlayer::WriteSpinCollectReward() {
    // The page's collect view (its view 4): the place the ended challenge left the player at and its prize, which
    // the back key collects.
    constexpr std::int32_t kCollectView = 4;
    const LumoraEventSpinCollectChallenge* page = LumoraEventsControllers::LumoraEventSpinCollectChallenge_N.get();
    if (page == nullptr || page->Type != kCollectView || !page->gameObject()->activeInHierarchy()) return;
    transcript_.Line("the spin-collect challenge is over: place " + TextOf(page->CollectRankTex) + ", a reward of " +
                     TextOf(page->CollectAmountTex) + " coins to collect");
}

bool ChainPlayer::BreakLuckyEgg() {
    constexpr std::int32_t kCollectView = 4;
    LumoraEventLuckyEggsChallenge* page = LumoraEventsControllers::LumoraEventLuckyEggsChallenge_N.get();
    if (page == nullptr || page->Type != kCollectView || !page->gameObject()->activeInHierarchy()) return false;
    if (page->CollectEggSelect < 0) {
        // The eggs drop in and take a tap a moment later: the player looks, then taps the first that takes it.
        if (frames_ < LookFrames) return true;
        for (std::size_t i = 0; i < page->CollectEggBtns.size(); ++i) {
            engine::Button* egg = page->CollectEggBtns[i].get();
            if (egg == nullptr || !egg->gameObject()->activeInHierarchy() || !egg->IsInteractable()) continue;
            transcript_.Line("the player breaks lucky egg " + std::to_string(i + 1) + " of " +
                             std::to_string(page->CollectEggBtns.size()));
            eggPrizeWritten_ = false;
            egg->Press();
            break;
        }
        return true;
    }
    const std::string prize = TextOf(page->CollectAmountTex);
    if (!eggPrizeWritten_ && !prize.empty()) {
        eggPrizeWritten_ = true;
        transcript_.Line("the egg holds " + Transcript::AsRead(prize.starts_with('+') ? prize.substr(1) : prize) +
                         " coins");
    }
    return true;
}

bool ChainPlayer::PurchasingPageComing() {
    const GuideControllers* guide = GuideControllers::Instance;
    return guide != nullptr && !Shows(guide->PurchasingErrorRect);
}

bool ChainPlayer::Panels() {
    HomeLoginChain* chain =
        HomeControllers::Instance != nullptr ? HomeControllers::Instance->LoginChain_N.get() : nullptr;
    if (chain == nullptr) return false;
    std::string what;
    void (HomeLoginChain::*press)() = nullptr;
    if (Shows(chain->FacebookBonusRect)) {
        what = "the player collects the social-login bonus: " + TextOf(chain->FacebookBonusAmountTex);
        press = &HomeLoginChain::OnBonusFacebookCollectBtn;
    } else if (Shows(chain->FreeCoinsRewardRect)) {
        what = "the player collects the gift code's " + TextOf(chain->FreeCoinsRewardBonusAmountTex);
        press = &HomeLoginChain::OnBonusFreeCoinsCollectBtn;
    } else if (Shows(chain->FreeCoinsRewardErrorRect)) {
        std::string text = TextOf(chain->FreeCoinsRewardErrorTex);
        for (char& c : text)
            if (c == '\n') c = ' ';
        what = "the player reads \"" + text + "\" and taps OK";
        press = &HomeLoginChain::OnBonusFreeCoinsErrorOkBtn;
    } else {
        return false;
    }
    if (looking_ != what) {
        looking_ = what;
        frames_ = 0;
    }
    if (++frames_ == LookFrames) {
        transcript_.Line(what);
        (chain->*press)();
    }
    return true;
}

void ChainPlayer::Observe() {
    const HomeControllers* home = HomeControllers::Instance;

    if (home == nullptr || !home->IsOnLoginEndProcessComplete) {
        heldSince_ = -1.0f;
        busy_ = false;
        return;
    }
    const float now = engine::Time::unscaledTime();
    const double networkNow = engine::NetworkClock::Now();
    if (heldSince_ < 0.0f) {
        heldSince_ = now;
        networkHeldSince_ = networkNow;
    }
    if (!giftSent_ && !giftCode_.empty()) {
        giftSent_ = true;
        transcript_.Line("the player opens a gift link");
        if (openLink_) openLink_(nlohmann::json{{"giftcode", giftCode_}}.dump());
    }
    bool answering = Tip() || Panels();
    if (!answering) {
        const std::string scene = PopupScene();
        if (!scene.empty()) {
            answering = true;
            if (looking_ != scene) {
                looking_ = scene;
                frames_ = 0;
                pageSince_ = networkNow;
                if (scene == PurchasingPage) transcript_.Line("the guide shows the purchasing-problems page");
            }
            // The guide builds that page while the plain notice stays hidden: the player waits for it (at most
            // HoldSeconds on the network clock, for art that does not load).
            if (scene == "the purchasing notice" && PurchasingPageComing() && networkNow - pageSince_ < HoldSeconds)
                frames_ = 0;
            ++frames_;
            if (scene == kLuckyEggsPage && BreakLuckyEgg()) {
                // Its collect view takes no back key: the player breaks an egg there.
            } else if (frames_ == LookFrames) {
                if (const auto* festival = StoreSpecialTimeLimit_Festival_Store::Instance) WriteFestival(*festival);
                WriteSpinCollectReward();
                transcript_.Line("the player closes " + scene);
                MainController::Instance->CurrentScene->OnBackKeyPressed();
            }
        } else if (!looking_.empty() && !home->IsBusy()) {
            looking_.clear();
        }
    }
    // The hold runs from the last moment the lobby was busy.
    if (answering || home->IsBusy()) {
        heldSince_ = now;
        networkHeldSince_ = networkNow;
    }
    // The pop-ups' art comes over the network: at a frame pace faster than real time the frame clock runs the hold
    // out while a download is on its way, so while one is (for at most HoldSeconds on the network clock) the hold
    // on the frame clock starts again, and runs from the art's arrival. Where the game clock stands while the art
    // comes, the frame clock's hold waits for the art by itself.
    const bool artComing = !AssetBundles::AssetBundleManager::m_DownloadingWWWs.empty() &&
                           networkNow - networkHeldSince_ < HoldSeconds && !(clockHeld_ && clockHeld_());
    if (artComing) heldSince_ = now;
    busy_ = artComing || now - heldSince_ < HoldSeconds;
}
