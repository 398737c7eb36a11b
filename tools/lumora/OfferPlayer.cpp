/*
 * Watches the store's special-offer scene, writes what the open offer shows and then declines it.
 * Observe runs the sequence: it asks Showing for a one-line description, waits until that text has
 * stood unchanged for LookFrames frames, writes it, and has Decline press the close button. The
 * description doubles as the identity of the offer, so a changed text counts as a new one. Showing
 * and Decline look for the pages in the same order, which keeps the press on the page that was
 * described.
 */
#include "tools/lumora/OfferPlayer.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "store/offers/StoreBankruptOffer.h"
#include "store/offers/StoreFirstOffer.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/offers/StoreWelcomeOffer.h"
#include "tools/lumora/Transcript.h"

namespace {

using S = StoreSpecialControllers;

// The layout of the bankrupt page that shows, with its tier number; null when none does.
const StoreBankruptOffer::Layout* ShownLayout(const StoreBankruptOffer& page, int& tier) {
    // Tiers 1 and 4 have two layouts each that report the same number; the first active one in
    // this order is taken. `tier` is written only when a layout is found.
    const std::pair<int, const StoreBankruptOffer::Layout*> layouts[] = {
        {1, &page.BankruptOffer_1}, {1, &page.BankruptOffer_1_1}, {2, &page.BankruptOffer_2},
        {3, &page.BankruptOffer_3}, {4, &page.BankruptOffer_4},   {4, &page.BankruptOffer_4_1}};
    for (const auto& [number, layout] : layouts) {
        if (layout->BgRect != nullptr && layout->BgRect->gameObject()->activeSelf()) {
            tier = number;
            return layout;
        }
    }
    return nullptr;
}

// An empty result means there is no package to tell of; the bankrupt page's loop skips such a
// slot.
std::string Package(const engine::Ref<engine::Text>& amount, const engine::Ref<engine::Text>& price) {
    if (amount == nullptr || price == nullptr || amount->text.empty()) return {};
    return amount->text + " coins for " + price->text;
}

// A page's text as it reads.
std::string AsRead(const engine::Ref<engine::Text>& text) {
    return text != nullptr ? Transcript::AsRead(text->text) : std::string();
}

}  // namespace

// The first page that exists decides the answer, even when it is not showing: an inactive bankrupt
// page gives an empty text, and the later pages are not looked at.
std::string OfferPlayer::Showing() const {
    const S* scene = S::Instance;
    if (scene == nullptr) return {};
    if (const StoreBankruptOffer* page = scene->StoreBankruptOffer_N.get(); page != nullptr) {
        int tier = 0;
        const StoreBankruptOffer::Layout* layout = ShownLayout(*page, tier);
        if (layout == nullptr) return {};
        std::string what = "the bankrupt offer shows tier " + std::to_string(tier) + ":";
        const char* separator = " ";
        for (const auto& package : layout->Packages) {
            const std::string text = Package(package.AmountTex, package.PriceTex);
            if (text.empty()) continue;
            what += separator + text;
            separator = ", ";
        }
        return what;
    }
    if (const StoreFirstOffer* page = scene->StoreFirstOffer_N.get(); page != nullptr) {
        const int tier = page->ShownTier();
        // A negative tier has to return before the cast below, which would turn it into a huge
        // index.
        if (tier < 0 || !page->gameObject()->activeSelf()) return {};
        const auto at = static_cast<std::size_t>(tier);
        return "the first-purchase offer shows tier " + std::to_string(tier) + ": " +
               Package(page->AmountTex[at], page->PriceTex[at]);
    }
    if (const StoreWelcomeOffer* page = scene->StoreWelcomeOffer_N.get(); page != nullptr) {
        if (!page->gameObject()->activeSelf()) return {};
        const std::string amount = AsRead(page->AmountTex);
        return amount.empty() ? std::string()
                              : "the welcome offer shows its pack: " + amount + " " + AsRead(page->PriceTex);
    }
    return {};
}

// False covers a missing scene, page or button as well as a press that was not taken; Observe
// treats them alike.
bool OfferPlayer::Decline() {
    S* scene = S::Instance;
    if (scene == nullptr) return false;
    if (StoreBankruptOffer* page = scene->StoreBankruptOffer_N.get()) {
        int tier = 0;
        // The layouts have close buttons of their own, so the one on show is looked up again here.
        const StoreBankruptOffer::Layout* layout = ShownLayout(*page, tier);
        return layout != nullptr && layout->CloseBtn != nullptr && layout->CloseBtn->Press();
    }
    if (StoreFirstOffer* page = scene->StoreFirstOffer_N.get())
        return page->CloseBtn != nullptr && page->CloseBtn->Press();
    if (StoreWelcomeOffer* page = scene->StoreWelcomeOffer_N.get())
        return page->CloseBtn != nullptr && page->CloseBtn->Press();
    return false;
}

// The result tells whether the offer scene exists, not whether an offer was declined: it is true
// while the scene shows nothing yet.
bool OfferPlayer::Observe() {
    if (S::Instance == nullptr) {
        // Forgetting the text here lets the same offer, opened again later, be written and
        // declined again.
        shown_.clear();
        shownFrames_ = 0;
        return false;
    }
    const std::string showing = Showing();
    if (showing != shown_) {
        shown_ = showing;
        shownFrames_ = 0;
    }
    // The test is for equality, so an offer that stays up is handled once, at frame LookFrames,
    // and the count then runs past it. With an empty text the count does not advance.
    if (shown_.empty() || ++shownFrames_ != LookFrames) return true;
    transcript_.Line(shown_);
    // What is declined: "tier 2" of a tiered offer, else the offer ("the welcome offer").
    const std::string head = shown_.substr(0, shown_.find(':'));
    // "the bankrupt offer shows tier 2: ..." is cut to "tier 2", and "the welcome offer shows its
    // pack: ..." to "the welcome offer".
    const auto tierAt = head.find("tier");
    const std::string what = tierAt != std::string::npos ? head.substr(tierAt) : head.substr(0, head.find(" shows"));
    if (Decline()) {
        transcript_.Line("the player declines " + what);
    } else {
        // "tier 2" needs an article to open the sentence; the other form brings its own.
        transcript_.Line((tierAt != std::string::npos ? "the " : "") + what + " has no close button; the player waits");
    }
    return true;
}
