/*
 * Runs a card challenge page: it draws the current step, its row of cards and the remaining
 * openings from ClientBase::LumoraChallengeEventData_N, and turns over one card per answer from
 * the server. The start event sends the request and sets IsOpenCardStart, which holds off another
 * opening and the help; the result event updates the shared state and starts a long coroutine that
 * shows the card, pays its coins and, for a won letter, slides in the next row. That coroutine
 * clears the flag and tries to close the page, which succeeds once no openings are left. Awake
 * gathers the cards and registers the handlers before Intial draws anything.
 */
#include "events/LumoraEventLumoraChallenge.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/LumoraChallengeEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/text/NumberFormatter.h"
#include "events/LuChallengeCardItem.h"
#include "events/LumoraEventsControllers.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/ParticlesCoinCollect.h"
#include "store/StoreEvents.h"
#include "ui/UiEvents.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/MusicManager.h"
#include "ui/effects/numbers/NumberStep.h"

using AppUtilities::Debugger;

namespace {

using Result = std::shared_ptr<IEventData>;

std::string Grouped(std::int64_t value) { return NumberFormatter::Format(value, "N0"); }

// Returns a shared pointer of its own, so a reply in use survives being replaced in the state. It
// is null without a state and also between two steps, when the page drops the old reply on
// purpose, so callers have to test it.
std::shared_ptr<ProtoMessage::LumoraChallengeResp> Reply() {
    const auto& state = ClientBase::LumoraChallengeEventData_N;
    return state ? state->LumoraChallenge_N : nullptr;
}

// Steps count from 1, so code that indexes a list uses step - 1 after this check. A finished
// challenge carries a step beyond the last and fails it.
bool InSteps(std::int32_t step) { return step >= 1 && step <= LumoraEventLumoraChallenge::Steps; }

// The prize's coin change as the page shows it: the server's change, ending at the balance the client holds now.
// The balance the server sent with the prize is older than the card's turn: coins credited and shown since (a
// bonus, the spin the page opened in) would be taken back off the counter.
std::shared_ptr<Svr_ChipsUpdateEventData> Credit(const std::shared_ptr<Svr_ChipsUpdateEventData>& stored) {
    // Builds a new message and leaves the stored one as it came. The caller must have checked that
    // `stored` holds an UpdateChipsResp_N. Example: a change of 500 sent with a balance of 10500,
    // while the client already holds 10800, becomes a change of 500 ending at 10800.
    auto update = std::make_shared<Svr_ChipsUpdateEventData>();
    update->IsToTar = false;
    update->IsAmountAddEffect = true;
    update->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>(*stored->UpdateChipsResp_N);
    if (const auto& zone = ClientBase::JoinZoneResp_N) update->UpdateChipsResp_N->finalChips = zone->chips;
    return update;
}

}  // namespace

// A step out of range counts as step 1. The configured list goes first and the built-in letters
// fill in for a short one: with two entries, step 3 (index 2) takes the built-in letter.
std::string LumoraEventLumoraChallenge::StepLetter(std::int32_t step) const {
    if (!InSteps(step)) step = 1;
    const auto index = static_cast<std::size_t>(step - 1);
    return index < TipAmountStringList.size() ? TipAmountStringList[index] : BuiltInLetters[index];
}

// Hours don't wrap into days: 90061 s gives "25:01:01". Negative time shows as 0:00:00, and the
// buffer holds even the largest 64-bit count.
std::string LumoraEventLumoraChallenge::TimeText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    char text[40];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// One table serves both registering and leaving, so the two can't drift apart; a new handler needs
// an entry here and nothing else.
void LumoraEventLumoraChallenge::Register(bool on) {
    using Self = LumoraEventLumoraChallenge;
    const std::pair<const char*, Dispatcher::DispatchEventHandler> handlers[] = {
        {UiEvents::ChangeMusic, {this, &Self::OnChangeMusic}},
        {StoreEvents::PurchasingEnd, {this, &Self::OnHomeStoreTipPurchaseEnd}},
        {NetEvents::LumoraChallenge_TimeEnd, {this, &Self::OnLumoraChallenge_TimeEnd}},
        {UiEvents::LumoraChallenge_LeftCountRefresh, {this, &Self::OnLumoraChallenge_LeftCountRefresh}},
        {"Svr_LumoraChallenge_OpenCardStart", {this, &Self::OnSvr_LumoraChallenge_OpenCardStart}},
        {NetEvents::Svr_LumoraChallenge_OpenCardResult, {this, &Self::OnSvr_LumoraChallenge_OpenCardResult}},
    };
    Dispatcher::Listen(handlers, on);
}

// Gathers the rows with their prize texts, then the cards of each row. Lists that already have
// entries are left as they are, which also keeps a second click listener off their cards.
void LumoraEventLumoraChallenge::CollectCards() {
    if (CardRowsRoot != nullptr && MainTipCardItemContainerRects.empty()) {
        engine::Transform* rows = CardRowsRoot->transform();
        for (int i = 0; i < rows->childCount(); ++i) {
            engine::Transform* row = rows->GetChild(i);
            MainTipCardItemContainerRects.emplace_back(row->gameObject()->GetComponent<engine::RectTransform>());
            engine::Transform* prize = row->Find("Prize");
            // A row without a prize text still gets a null entry, so that index i means the same
            // row in both lists.
            MainTipCardItemTopPrizeTexs.emplace_back(
                prize != nullptr ? prize->gameObject()->GetComponent<engine::Text>() : nullptr);
        }
    }
    for (std::size_t row = 0; row < MainTipCardItems.size() && row < MainTipCardItemContainerRects.size(); ++row) {
        auto& cards = MainTipCardItems[row];
        if (!cards.empty() || MainTipCardItemContainerRects[row] == nullptr) continue;
        engine::Transform* parent = MainTipCardItemContainerRects[row]->transform();
        for (int i = 0; i < parent->childCount(); ++i) {
            // Children that aren't cards, such as "Prize", are passed over, so a card's index
            // counts cards and not children. That index has to agree with the order of
            // challenge_result.
            if (auto* card = parent->GetChild(i)->gameObject()->GetComponent<LuChallengeCardItem>()) {
                cards.emplace_back(card);
                if (card->Btn != nullptr) card->Btn->onClick.AddListener([card] { card->OnSelect(); });
            }
        }
    }
}

// Finds cards, offer fields and buttons by name, and joins the bus last, when the lists the
// handlers use are ready.
void LumoraEventLumoraChallenge::Awake() {
    CollectCards();
    OnClickOf(*gameObject(), "HelpBtn", [this] { OnMainTipHelpBtn(); });
    for (int i = 0; i < 3; ++i) {
        const std::string name = "BuyBtn" + std::to_string(i);
        engine::Transform* found = transform()->Find("HomeTip/" + name);
        if (found != nullptr) HomeTipBuyBtns.emplace_back(found->gameObject()->GetComponent<engine::Button>());
        // Looks up "HomeTip/Amount0" and "HomeTip/Price0" and so on up to 2. A field that isn't
        // found is left out and shortens its list; OnHomeStoreTipPage then fills in no offer at
        // all, as it wants three of both.
        for (auto [list, part] : {std::pair{&HomeTipAmountTexs, "Amount"}, std::pair{&HomeTipPriceTexs, "Price"}}) {
            engine::Transform* text = transform()->Find("HomeTip/" + std::string(part) + std::to_string(i));
            if (text != nullptr) list->emplace_back(text->gameObject()->GetComponent<engine::Text>());
        }
        // The offer's number is captured by value, so each button keeps its own.
        OnClickOf(*gameObject(), name, [this, i] { OnHomeStoreTipPageBuy(i); });
    }
    OnClickOf(*gameObject(), "HelpCloseBtn", [this] { OnHelpPageClose(); });
    OnClickOf(*gameObject(), "CollectCloseBtn", [this] { OnCollectPageClose(); });
    OnClickOf(*gameObject(), "CloseBtn", [this] { OnPageClose(); });
    Register(true);
}

void LumoraEventLumoraChallenge::OnDestroy() { Register(false); }

// Starts from a state with the four panels hidden. Argument 2 opens the challenge, 1 the offers;
// any other value leaves the page empty.
void LumoraEventLumoraChallenge::Intial(std::int32_t inType) {
    if (IsHide) return;
    LumoraEventChallengePage::Intial(inType);
    LayoutRoot(ContainerRect.get(), 2);
    for (auto* panel : {HomeTipRect.get(), MainTipRect.get(), HelpRect.get(), CollectRect.get()}) {
        SetShown(panel, false);
    }
    Type = inType;
    if (inType == 2) {
        OnMainTipPage();
        // The game's music is muted whatever the player's setting, while the page's own loop plays
        // only with music switched on. MusicBack undoes both.
        if (MusicManager::Instance != nullptr) MusicManager::Instance->Mute();
        const auto user = UserModel::Instance();
        if (user && user->IsMusic && BgAu != nullptr) {
            BgAu->loop = true;
            BgAu->Play();
        }
    } else if (inType == 1) {
        OnHomeStoreTipPage();
    }
}

void LumoraEventLumoraChallenge::OnHomeStoreTipPage() {
    // All or nothing: with fewer than three offers or text fields none are written, though the
    // panel still opens.
    if (Offers.size() >= 3 && HomeTipAmountTexs.size() >= 3 && HomeTipPriceTexs.size() >= 3) {
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& offer = Offers[i];
            if (!offer || !offer->item) continue;
            double coins = offer->item->amount;
            // The first promotion is an extra share: 0.2 on 5000 coins shows 6000. Rounding
            // precedes the integer cast so that a product just below a whole number doesn't lose a
            // coin.
            if (!offer->promotion_list.empty()) coins = std::nearbyint((offer->promotion_list[0] + 1.0) * coins);
            if (HomeTipAmountTexs[i] != nullptr) HomeTipAmountTexs[i]->text = Grouped(static_cast<std::int64_t>(coins));
            if (HomeTipPriceTexs[i] != nullptr)
                HomeTipPriceTexs[i]->text = "$" + NumberFormatter::Format(offer->item->price);
        }
    }
    SetShown(ContainerRect.get(), true);
    PopIn(HomeTipRect.get());
}

// Uses the same first promotion entry as the displayed amount, or 0 when there is none, so the
// purchase carries the bonus the player saw.
void LumoraEventLumoraChallenge::OnHomeStoreTipPageBuy(std::int32_t index) {
    if (index < 0 || index > 2 || Offers.size() < 3 || Products.size() < 3) return;
    const auto i = static_cast<std::size_t>(index);
    auto* button = i < HomeTipBuyBtns.size() ? HomeTipBuyBtns[i].get() : nullptr;
    const auto& offer = Offers[i];
    const double promotion = offer && !offer->promotion_list.empty() ? offer->promotion_list[0] : 0.0;
    // The button is locked only when BuyOffer reports true, and stays locked until
    // OnHomeStoreTipPurchaseEnd, which keeps a second press from buying again in between.
    if (BuyOffer(Products[i], offer.get(), promotion, "LumoraChallenge", button) && button != nullptr)
        button->interactable = false;
}

// Unlocks the whole set of buttons, since the handler doesn't look at which purchase ended.
Result LumoraEventLumoraChallenge::OnHomeStoreTipPurchaseEnd(const Result&) {
    if (IsHide) return nullptr;
    for (auto& button : HomeTipBuyBtns) {
        if (button != nullptr) button->interactable = true;
    }
    return nullptr;
}

// Draws the page from the shared state: power bar, counters, won letters, prize line and card row.
void LumoraEventLumoraChallenge::OnMainTipPage() {
    SetShown(ContainerRect.get(), true);
    PopIn(MainTipRect.get());
    OnMainTipLPowerSet(true);
    OnLPowerCount();
    MainTipTittleIntial();
    const auto reply = Reply();
    // The close button is hidden while openings remain, matching OnMainTipPageClose, which refuses
    // to close then.
    SetShown(MainTiCloseBtn.get(), !reply || reply->energy < 1);
    MainTipBottomStepAmountSet();
    MainTipBottomLPowerLeftCountSet();
    MainTip_CenterIntial();
    // A press left over from an earlier prize panel would cut the next one short.
    IsOnCollectPageClose = false;
}

// Takes the bar's values from the state when asked to, then draws them. With openings left the
// power counts as 100, otherwise it is the collected LPower: 40 of 200 with CountLeft 0 fills 0.2.
void LumoraEventLumoraChallenge::OnMainTipLPowerSet(bool isToTar) {
    const auto& state = ClientBase::LumoraChallengeEventData_N;
    if (isToTar && state) {
        const std::int64_t power = state->CountLeft < 1 ? state->LPower : 100;
        MainTipCurLPower = MainTipTarLPower = power;
        MainTipTotalLPower = state->LPowerNeed;
        // A need of 0 would divide by zero, so the earlier fill is kept.
        if (state->LPowerNeed != 0)
            MainTipLPowerProcessEnd = static_cast<float>(power) / static_cast<float>(state->LPowerNeed);
        MainTipLPowerProcess = MainTipLPowerProcessEnd;
    }
    if (MainTipLPowerProcessIma != nullptr) MainTipLPowerProcessIma->SetFillAmount(MainTipLPowerProcess);
}

void LumoraEventLumoraChallenge::OnLPowerCount() {
    const auto& state = ClientBase::LumoraChallengeEventData_N;
    if (state && MainTipLPowerCountTex != nullptr) MainTipLPowerCountTex->text = std::to_string(state->CountLeft);
}

// Draws the reply's energy, while OnLPowerCount draws CountLeft from the state. The result handler
// copies one into the other, so both show the same number after a card.
void LumoraEventLumoraChallenge::MainTipBottomLPowerLeftCountSet() {
    const auto reply = Reply();
    if (reply && MainTipBottomLPowerCountTex != nullptr) MainTipBottomLPowerCountTex->text = Grouped(reply->energy);
}

void LumoraEventLumoraChallenge::MainTipBottomStepAmountSet() {
    const auto reply = Reply();
    if (!reply || TipAmountTex == nullptr) return;
    TipAmountTex->text = "Light up <color=#ffff00ff>" + StepLetter(reply->step) +
                         "</color> to win the prize: <color=#ffff00ff>" + Grouped(reply->reward) + "</color> Coins";
}

// `shownBelow` is how many letters from the left are visible: 2 shows indexes 0 and 1, and 0 hides
// them all.
void LumoraEventLumoraChallenge::TitleLetters(std::int32_t shownBelow,
                                              const std::vector<engine::Ref<engine::RectTransform>>& letters) {
    for (std::size_t i = 0; i < letters.size(); ++i)
        SetShown(letters[i].get(), static_cast<std::int32_t>(i) < shownBelow);
}

// The letter of the current step is still to be won, hence step - 1: at step 3 two letters are
// lit. The title is also put back in place, since the letter scene moves and enlarges it.
void LumoraEventLumoraChallenge::MainTipTittleIntial() {
    const auto reply = Reply();
    TitleLetters(reply ? reply->step - 1 : 0, MainTipTittleIconRects);
    if (MainTipTittleContainerRect != nullptr) {
        MainTipTittleContainerRect->anchoredPosition = {0.0f, 0.0f};
        MainTipTittleContainerRect->transform()->SetLocalScale(engine::Vector3::one());
    }
}

// Gives background and icon for a card: 1 a plain front, 2 the coin prize, 3 the letter of the
// step, anything else the back. The icon may be null.
std::pair<std::shared_ptr<engine::Sprite>, std::shared_ptr<engine::Sprite>> LumoraEventLumoraChallenge::FaceOf(
    std::int32_t result, std::int32_t step) const {
    switch (result) {
    case 1: return {CardItems_Front_0_Spr, nullptr};
    case 2: return {CardItems_Front_1_Spr, CardItems_Front_1_Coin_Spr};
    case 3: {
        // Demands a complete set of letter sprites; with a shorter list the front appears without
        // its letter.
        const bool word = InSteps(step) && CardItems_Front_2_Word_Sprs.size() >= Steps;
        return {CardItems_Front_2_Spr,
                word ? CardItems_Front_2_Word_Sprs[static_cast<std::size_t>(step - 1)] : nullptr};
    }
    default: return {CardItems_Back_Spr, nullptr};
    }
}

// Lays out the row of the current step and its opened cards. It relies on one row and one prize
// text per step and draws nothing if either count differs.
void LumoraEventLumoraChallenge::MainTip_CenterIntial() {
    const auto reply = Reply();
    if (!reply || !InSteps(reply->step) || MainTipCardItemContainerRects.size() != Steps ||
        MainTipCardItemTopPrizeTexs.size() != Steps)
        return;
    const auto row = static_cast<std::size_t>(reply->step - 1);
    for (std::size_t i = 0; i < Steps; ++i) {
        auto* rect = MainTipCardItemContainerRects[i].get();
        if (rect != nullptr) {
            SetShown(rect, i == row);
            const auto at = rect->transform()->localPosition();
            // The other rows wait at x 1280, to the right of the centre, which is where the slide
            // to the next step begins. Height is kept.
            rect->transform()->SetLocalPosition({i == row ? 0.0f : 1280.0f, at.y, 0.0f});
        }
        if (MainTipCardItemTopPrizeTexs[i] != nullptr)
            MainTipCardItemTopPrizeTexs[i]->text = Grouped(reply->final_reward);
    }
    // Copies the list of references, not the cards: changes made through it reach the same card
    // objects.
    MainTipCardItems_Select = MainTipCardItems[row];
    for (std::size_t i = 0; i < MainTipCardItems_Select.size() && i < reply->challenge_result.size(); ++i) {
        const std::int32_t result = reply->challenge_result[i];
        // Just the results 0, 1 and 2 are drawn; a card with any other value is left as it is.
        if (result < 0 || result > 2 || MainTipCardItems_Select[i] == nullptr) continue;
        const auto [bg, icon] = FaceOf(result, reply->step);
        MainTipCardItems_Select[i]->ItemSet(result, static_cast<std::int32_t>(i), bg, icon);
    }
    StartCoroutine(CardTipProcess());
    SetShown(CollectNumberTex.get(), false);
    for (auto* particles : {BgPars1.get(), BgPars2.get(), LeftPars.get(), RightPars.get()}) SetShown(particles, false);
}

// Reads the chosen row after the wait, so the tips go to whichever row is current by then.
engine::Routine LumoraEventLumoraChallenge::CardTipProcess() {
    co_await engine::WaitForSecondsRealtime(0.45f);
    for (auto& card : MainTipCardItems_Select) {
        if (card != nullptr) card->ItemTip();
    }
}

// Gate for opening a card: refused while hidden or while another card is under way. With no
// openings left it shows a hint in place of a request.
Result LumoraEventLumoraChallenge::OnSvr_LumoraChallenge_OpenCardStart(const Result&) {
    if (IsHide || IsOpenCardStart) return nullptr;
    const auto& state = ClientBase::LumoraChallengeEventData_N;
    const auto reply = Reply();
    if (state && state->CountLeft < 1) {
        // hintShown_ keeps further attempts from starting a second hint over the first.
        if (!hintShown_ && reply) StartCoroutine(LPowerBarTipSpinProcess());
        return nullptr;
    }
    if (!reply || !InSteps(reply->step)) return nullptr;
    if (auto* client = ClientGameSlot::Instance.get()) client->LumoraChallenge_OpenCard(OpenCardIndex);
    for (auto& card : MainTipCardItems_Select) {
        if (card != nullptr) card->ItemTipStop();
    }
    // Stays set until the result coroutine has finished, well past the arrival of the answer,
    // because that coroutine moves rows and changes the reply.
    IsOpenCardStart = true;
    return nullptr;
}

// Grows the hint in 0.4 s, holds it for HintSeconds and shrinks it again in 0.4 s before hiding
// it.
engine::Routine LumoraEventLumoraChallenge::LPowerBarTipSpinProcess() {
    hintShown_ = true;
    if (LPowerBarTipSpinRect != nullptr) {
        SetShown(LPowerBarTipSpinRect.get(), true);
        engine::Transform* hint = LPowerBarTipSpinRect->transform();
        hint->SetLocalScale(engine::Vector3::zero());
        tween::ScaleTo(hint, 1.0f, 0.4f)->SetEase(tween::Ease::OutBack).SetUpdate(true);
        // Counted from the start of the growth, so its 0.4 s is added to the time the hint stands
        // at full size.
        co_await engine::WaitForSecondsRealtime(0.4f + HintSeconds);
        tween::ScaleTo(hint, 0.0f, 0.4f)->SetEase(tween::Ease::InBack).SetUpdate(true);
        co_await engine::WaitForSecondsRealtime(0.4f);
        SetShown(LPowerBarTipSpinRect.get(), false);
    }
    hintShown_ = false;
}

// Checks the answer, books it into the shared state at once and leaves the show to the coroutine,
// so the counters are right before any animation plays.
Result LumoraEventLumoraChallenge::OnSvr_LumoraChallenge_OpenCardResult(const Result&) {
    if (IsHide) return nullptr;
    const auto& state = ClientBase::LumoraChallengeEventData_N;
    const auto reply = Reply();
    if (!state || !reply || !state->LumoraChallengeResultResp_N || !InSteps(reply->step)) return nullptr;
    const auto& answer = *state->LumoraChallengeResultResp_N;
    // The index is checked against the results and against the cards of the row, as the coroutine
    // uses it on the cards without a further check.
    if (answer.index < 0 || static_cast<std::size_t>(answer.index) >= reply->challenge_result.size() ||
        static_cast<std::size_t>(answer.index) >= MainTipCardItems[static_cast<std::size_t>(reply->step - 1)].size()) {
        Debugger::Warn("LumoraEventLumoraChallenge: the opened card {0} is not a card of the step", answer.index);
        return nullptr;
    }
    reply->challenge_result[static_cast<std::size_t>(answer.index)] = answer.result;
    // One opening is spent: energy 3 becomes 2 and CountLeft follows. Both have to be set before
    // the event goes out, because its handler on this page redraws from them.
    reply->energy -= 1;
    state->CountLeft = reply->energy;
    Dispatcher::Dispatch(UiEvents::LumoraChallenge_LeftCountRefresh);
    // Comes after CountLeft has changed: when the last opening is spent, the bar has to fall from
    // 100 to the collected power.
    OnMainTipLPowerSet(true);
    StartCoroutine(OnSvr_LumoraChallenge_OpenCardResult_Process());
    if (OpenCardClip) AudioManager::PlayOnShoot(OpenCardClip);
    return nullptr;
}

// Plays one opened card from start to end: turn it, wait according to its result, pay, perhaps
// move to the next step, then release the page. It counts on the checks of the result handler that
// started it.
engine::Routine LumoraEventLumoraChallenge::OnSvr_LumoraChallenge_OpenCardResult_Process() {
    // Copies: the client may replace the stored state between two resumptions.
    const auto state = ClientBase::LumoraChallengeEventData_N;
    auto reply = Reply();
    // Kept as a number, because reply->step is advanced further down while the old step is still
    // needed.
    const std::int32_t step = reply->step;
    const auto answer = state->LumoraChallengeResultResp_N;
    const std::int32_t result = answer->result;
    OnLPowerCount();
    MainTipBottomLPowerLeftCountSet();
    TitleLetters(step - 1, MainTipTittleIconRects);
    MainTipCardItems_Select = MainTipCardItems[static_cast<std::size_t>(step - 1)];
    engine::Ref<LuChallengeCardItem> card = MainTipCardItems_Select[static_cast<std::size_t>(answer->index)];
    if (card != nullptr) {
        const auto [bg, icon] = FaceOf(result, step);
        // A result outside 0 to 3 is handed on as 0, and FaceOf gives it the card's back.
        card->SelectComplete(result >= 0 && result <= 3 ? result : 0, bg, icon);
        if (EffecOpenCardResult != nullptr) {
            SetShown(EffecOpenCardResult.get(), true);
            EffecOpenCardResult->transform()->SetPosition(card->transform()->position());
            EffecOpenCardResult->state().SetAnimation(0, "animation", false);
        }
    }
    co_await engine::WaitForSecondsRealtime(0.6f);
    SetShown(EffecOpenCardResult.get(), false);
    // With the 0.6 s above, the card stays in view for 2.6 s on a plain front, 2.0 s on coins and
    // 3.6 s on a letter; other results go straight on.
    if (result == 1) {
        co_await engine::WaitForSecondsRealtime(2.0f);
    } else if (result == 2) {
        co_await engine::WaitForSecondsRealtime(1.4f);
    } else if (result == 3) {
        co_await engine::WaitForSecondsRealtime(3.0f);
    }

    // Read after the waits and not at the top, so a coin update stored in the meantime is still
    // picked up.
    const auto coins = state->Svr_ChipsUpdateEventData_N;
    if (result == 2) {
        TitleLetters(step - 1, CollectTittleIconRects);
        if (coins && coins->UpdateChipsResp_N && CollectNumberTex != nullptr && card != nullptr) {
            SetShown(CollectNumberTex.get(), true);
            const auto at = card->transform()->position();
            // Places the amount 40 units below the centre of the card.
            CollectNumberTex->transform()->SetPosition({at.x, at.y - 40.0f, at.z});
            CollectNumberTex->text = Grouped(coins->UpdateChipsResp_N->changeChips);
        }
        auto* scene = LumoraEventsControllers::Instance;
        // The placeholder has to stand on the card before the event below is sent, so that a
        // listener reading it gets the right starting point.
        if (scene != nullptr && scene->CoinCollectEffect != nullptr && card != nullptr &&
            scene->CoinCollectEffect->PlaceHolder0 != nullptr)
            scene->CoinCollectEffect->PlaceHolder0->transform()->SetPosition(card->transform()->position());
        Dispatcher::Dispatch("LumoraChallenge_CollectReward");
        co_await engine::WaitForSecondsRealtime(1.2f);
        co_await engine::WaitForSecondsRealtime(0.2f);
        co_await engine::WaitForSecondsRealtime(1.0f);
        // Credit is called at the moment of sending, 2.4 s after the collect event, so it ends at
        // the balance held by then.
        if (coins && coins->UpdateChipsResp_N) Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, Credit(coins));
        co_await engine::WaitForSecondsRealtime(0.2f);
    } else if (result == 3) {
        const auto letter = static_cast<std::size_t>(step - 1);
        if (letter < MainTipTittleIconRects.size() && MainTipTittleIconRects[letter] != nullptr) {
            engine::Transform* lit = MainTipTittleIconRects[letter]->transform();
            SetShown(MainTipTittleIconRects[letter].get(), true);
            // The won letter appears at six times its size and drops to normal within 0.2 s.
            lit->SetLocalScale(engine::Vector3::one() * 6.0f);
            tween::ScaleTo(lit, 1.0f, 0.2f)->SetUpdate(true);
        }
        if (LetterGetClip) AudioManager::PlayOnShoot(LetterGetClip);
        // Passes step, not step - 1 as for a coin prize, because the letter just won belongs in
        // the panel too: winning step 3 shows three.
        TitleLetters(step, CollectTittleIconRects);
        co_await engine::WaitForSecondsRealtime(0.4f);
        if (MainTipTittleContainerRect != nullptr) {
            // Position is tweened on the rectangle and scale on the transform, so both targets
            // have to be cleared before new tweens start.
            tween::TweenManager::Kill(MainTipTittleContainerRect.get());
            tween::TweenManager::Kill(MainTipTittleContainerRect->transform());
            MainTipTittleContainerRect->anchoredPosition = {0.0f, 0.0f};
            tween::AnchorPosYTo(MainTipTittleContainerRect.get(), -50.0f, 1.4f)->SetUpdate(true);
            tween::ScaleTo(MainTipTittleContainerRect->transform(), 2.0f, 1.4f)->SetUpdate(true);
        }
        co_await engine::WaitForSecondsRealtime(1.4f);
        co_await engine::WaitForSecondsRealtime(0.2f);
        if (coins && coins->UpdateChipsResp_N) {
            // Awaited, so the balance moves only after the prize panel has gone.
            co_await CollectPanel(coins->UpdateChipsResp_N->changeChips);
            Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, Credit(coins));
        }
        co_await engine::WaitForSecondsRealtime(0.2f);
        // The last letter can bring a second prize, with its own message and its own run of the
        // panel. It is read here, after the first panel, which leaves it time to arrive.
        const auto final = state->Svr_FinalChipsUpdateEventData_N;
        if (step == Steps && final && final->UpdateChipsResp_N) {
            co_await engine::WaitForSecondsRealtime(0.6f);
            co_await CollectPanel(final->UpdateChipsResp_N->changeChips);
            Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, Credit(final));
        }
        if (MainTipTittleContainerRect != nullptr) {
            tween::TweenManager::Kill(MainTipTittleContainerRect.get());
            tween::TweenManager::Kill(MainTipTittleContainerRect->transform());
            tween::AnchorPosYTo(MainTipTittleContainerRect.get(), 0.0f, 1.0f)->SetUpdate(true);
            tween::ScaleTo(MainTipTittleContainerRect->transform(), 1.0f, 1.0f)->SetUpdate(true);
        }
        co_await engine::WaitForSecondsRealtime(0.2f);
        // After the last step there is no further row to prepare, so just the step number changes
        // and the end of the coroutine does the rest.
        if (step == Steps) {
            reply->step = 6;
            co_await engine::WaitForSecondsRealtime(1.2f);
        } else {
            reply->step = step + 1;
            // The new step begins with unopened cards; old results would otherwise be taken for
            // openings of the new row.
            for (auto& entry : reply->challenge_result) entry = 0;
            // A 1-based step is also the 0-based index of the row after it: finishing step 2 moves
            // from row index 1 to row index 2.
            const auto next = static_cast<std::size_t>(step);
            MainTipCardItems_Select = MainTipCardItems[next];
            for (std::size_t i = 0; i < MainTipCardItems_Select.size(); ++i) {
                if (MainTipCardItems_Select[i] != nullptr)
                    MainTipCardItems_Select[i]->ItemSet(0, static_cast<std::int32_t>(i), CardItems_Back_Spr, nullptr);
            }
            co_await engine::WaitForSecondsRealtime(0.2f);
            // If the rows don't match the number of steps, both pointers are null and the slide is
            // skipped, while the step still advances.
            auto* oldRow =
                MainTipCardItemContainerRects.size() == Steps ? MainTipCardItemContainerRects[next - 1].get() : nullptr;
            auto* newRow =
                MainTipCardItemContainerRects.size() == Steps ? MainTipCardItemContainerRects[next].get() : nullptr;
            if (oldRow != nullptr) {
                tween::TweenManager::Kill(oldRow->transform());
                tween::LocalMoveXTo(oldRow->transform(), -1280.0f, 0.4f)->SetEase(tween::Ease::Linear).SetUpdate(true);
            }
            if (newRow != nullptr) {
                SetShown(newRow, true);
                tween::TweenManager::Kill(newRow->transform());
                const auto at = newRow->transform()->localPosition();
                // The new row starts 1280 to the right while the old one leaves by 1280 to the
                // left; equal time and linear easing keep them side by side. The old row is hidden
                // after the slide.
                newRow->transform()->SetLocalPosition({1280.0f, at.y, at.z});
                tween::LocalMoveXTo(newRow->transform(), 0.0f, 0.4f)->SetEase(tween::Ease::Linear).SetUpdate(true);
            }
            co_await engine::WaitForSecondsRealtime(0.4f);
            SetShown(oldRow, false);
            co_await engine::WaitForSecondsRealtime(0.2f);
            // Dropped before asking for the new reply. With the old one in place the polling loop
            // below would end at once, and the prize line would show outdated values.
            state->LumoraChallenge_N = nullptr;
            if (auto* client = ClientGameSlot::Instance.get()) client->LumoraChallenge_Get();
            while (!Reply()) co_await engine::WaitForSecondsRealtime(0.2f);
            MainTipBottomStepAmountSet();
            co_await engine::WaitForSecondsRealtime(1.2f);
        }
    } else {
        co_await engine::WaitForSecondsRealtime(0.2f);
        co_await engine::WaitForSecondsRealtime(0.2f);
    }
    // Cleared before the call, because OnMainTipPageClose refuses while a card is under way. With
    // energy left the call returns and the page waits for the next card.
    IsOpenCardStart = false;
    OnMainTipPageClose();
    // Fetched again, since the reply may have been replaced during the waits. Without a valid step
    // the challenge is over, and the time-end event announces it.
    reply = Reply();
    if (!reply || !InSteps(reply->step)) Dispatcher::Dispatch(NetEvents::LumoraChallenge_TimeEnd);
}

// Shows the prize panel, counts up to `coins` and returns when the panel is hidden. It takes at
// least 2 + 1 + 1 = 4 s, however early the player presses close.
engine::Routine LumoraEventLumoraChallenge::CollectPanel(std::int64_t coins) {
    if (CollectNumberStep != nullptr) {
        CollectNumberStep->SetToTar(0);
        CollectNumberStep->TarNumber = coins;
    }
    PopIn(CollectRect.get());
    if (BgAu != nullptr) BgAu->Stop();
    if (CollectClip) AudioManager::PlayOnShoot(CollectClip);
    StartCoroutine(OnCollectParsProcess());
    co_await engine::WaitForSecondsRealtime(2.0f);
    // Waits for the counter to arrive; OnCollectPageClose can end this early by setting the number
    // to its target.
    while (CollectNumberStep != nullptr && CollectNumberStep->CurNumber != CollectNumberStep->TarNumber) {
        co_await engine::WaitForSecondsRealtime(0.2f);
    }
    co_await engine::WaitForSecondsRealtime(1.0f);
    // Looks for a close press once a second and gives up after 8 s, so the panel goes away without
    // the player too. A press made during the count is still remembered and ends this on the first
    // pass.
    for (int test = 1; test <= 8; ++test) {
        co_await engine::WaitForSecondsRealtime(1.0f);
        if (IsOnCollectPageClose) break;
    }
    // Used up here, so the same press doesn't also shorten a second panel for the final prize.
    IsOnCollectPageClose = false;
    SetShown(CollectRect.get(), false);
}

// Fires the side particles seven times, 1.6 s each, over two background effects that stay for
// another 10 s. Nothing awaits it, so it can outlast the panel that started it.
engine::Routine LumoraEventLumoraChallenge::OnCollectParsProcess() {
    co_await engine::WaitForSecondsRealtime(0.45f);
    SetShown(BgPars1.get(), true);
    SetShown(BgPars2.get(), true);
    for (int run = 0; run < 7; ++run) {
        for (auto* side : {LeftPars.get(), RightPars.get()}) {
            SetShown(side, true);
            // The last argument restarts the effect from its beginning; Update passes false there
            // to carry it on frame by frame.
            if (side != nullptr) side->Simulate(engine::Time::unscaledDeltaTime(), true, true);
        }
        co_await engine::WaitForSecondsRealtime(1.6f);
        SetShown(LeftPars.get(), false);
        SetShown(RightPars.get(), false);
        // Leaves the side effects hidden for a frame before the next burst.
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSecondsRealtime(10.0f);
    SetShown(BgPars1.get(), false);
    SetShown(BgPars2.get(), false);
}

// Refused while a card is under way, so the help doesn't cover its animation.
void LumoraEventLumoraChallenge::OnMainTipHelpBtn() {
    if (IsOpenCardStart) return;
    SetShown(HelpRect.get(), true);
    if (HelpBgRect != nullptr) {
        // Ends a pop-in still running from an earlier opening before a new one starts on the same
        // box.
        tween::TweenManager::Kill(HelpBgRect->transform());
        PopIn(HelpBgRect.get());
    }
}

// Also stops the box's tween, which could otherwise go on working on a hidden panel.
void LumoraEventLumoraChallenge::OnHelpPageClose() {
    SetShown(HelpRect.get(), false);
    SetShown(HelpBgRect.get(), false);
    if (HelpBgRect != nullptr) tween::TweenManager::Kill(HelpBgRect->transform());
}

// Counterpart to the start of music in Intial: gives the game its music back and stops the page's
// loop.
void LumoraEventLumoraChallenge::MusicBack() {
    if (MusicManager::Instance != nullptr) MusicManager::Instance->UnMute();
    const auto user = UserModel::Instance();
    if (user && user->IsMusic && BgAu != nullptr) BgAu->Stop();
}

// Refuses while a valid step still has openings or a card under way: step 3 with energy 2 stays
// open, with energy 0 and no card under way it closes. A missing reply or a finished challenge
// doesn't hold the page.
void LumoraEventLumoraChallenge::OnMainTipPageClose() {
    const auto reply = Reply();
    if (reply && InSteps(reply->step) && (reply->energy > 0 || IsOpenCardStart)) return;
    // The player and the result coroutine can both arrive here; the flag lets the music and the
    // scene be closed once.
    if (closed_) return;
    closed_ = true;
    MusicBack();
    CloseScene();
}

// Brings a running count straight to its end and leaves a mark for CollectPanel, which does the
// hiding itself.
void LumoraEventLumoraChallenge::OnCollectPageClose() {
    if (CollectNumberStep != nullptr && CollectNumberStep->CurNumber != CollectNumberStep->TarNumber)
        CollectNumberStep->SetToTar(CollectNumberStep->TarNumber);
    IsOnCollectPageClose = true;
}

// Handles the topmost layer first: the prize panel, then the help, then the page. A type other
// than 1 or 2 restores the music and closes directly.
void LumoraEventLumoraChallenge::OnPageClose() {
    if (IsHide) return;
    if (Type == 2) {
        if (IsShown(CollectRect.get())) {
            OnCollectPageClose();
        } else if (IsShown(HelpRect.get())) {
            OnHelpPageClose();
        } else {
            OnMainTipPageClose();
        }
    } else if (Type == 1) {
        OnHomeStoreTipPageClose();
    } else {
        MusicBack();
        CloseScene();
    }
}

// After a change of music the game's own track is muted again while this page is open, so it
// doesn't play over the page's loop.
Result LumoraEventLumoraChallenge::OnChangeMusic(const Result&) {
    if (!IsHide && IsShown(MainTipRect.get()) && MusicManager::Instance != nullptr) MusicManager::Instance->Mute();
    return nullptr;
}

// Answers the page's own event from the result handler as well as the same event from elsewhere.
Result LumoraEventLumoraChallenge::OnLumoraChallenge_LeftCountRefresh(const Result&) {
    if (IsHide) return nullptr;
    OnLPowerCount();
    MainTipBottomLPowerLeftCountSet();
    return nullptr;
}

// Redraws the remaining time, cut to whole seconds, and drives the active particle effects.
void LumoraEventLumoraChallenge::Update() {
    if (IsHide) return;
    const auto& state = ClientBase::LumoraChallengeEventData_N;
    if (state) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(state->TimeLeft).count();
        const std::string time = TimeText(seconds);
        if (MainTipLPowerLeftTimeTex != nullptr) MainTipLPowerLeftTimeTex->text = time;
        if (MainTipLeftTimeTex != nullptr) MainTipLeftTimeTex->text = "End in: " + time;
    }
    // The particles are advanced by hand with unscaled time, so they keep pace with the page's
    // real-time waits even when game time is slowed or stopped. Inactive ones are skipped.
    for (auto* particles : {BgPars1.get(), BgPars2.get(), LeftPars.get(), RightPars.get()}) {
        if (particles != nullptr && particles->gameObject()->activeInHierarchy())
            particles->Simulate(engine::Time::unscaledDeltaTime(), true, false);
    }
}
