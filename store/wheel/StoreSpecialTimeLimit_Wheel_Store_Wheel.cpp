/*
 * Runs a bought spin whose outcome is known before the wheel turns. The first Update calls
 * DataCheck, which takes the sector and the amounts from the stored purchase replies, and then
 * starts DataShow. Each Update with usable data advances Wheel, passes the reported step on to
 * Disc and, once the spin is complete, counts CollectDelay down and starts Collect. OnSpin does
 * nothing until that first Update has run. IsDataStart and IsCollectEffect keep the data step and
 * the collect step from starting twice.
 */
#include "store/wheel/StoreSpecialTimeLimit_Wheel_Store_Wheel.h"

#include "app/log/Debugger.h"
#include "app/replies/Svr_StoreBuySucessEventData.h"
#include "app/text/NumberFormatter.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "store/offers/StoreSpecialControllers.h"
#include "store/timelimit/PageWidgets.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"
#include "store/timelimit/StoreSpecialTimeLimitTexts.h"
#include "ui/audio/AudioManager.h"

using AppUtilities::Debugger;

namespace {

// Shows a collect text and pops its rectangle from 4 times its size.
void PopIn(engine::Text* text, engine::RectTransform* rect) {
    // The text is switched on before the rectangle is tested, so without a rectangle it still
    // appears, only without the pop.
    if (text != nullptr) text->gameObject()->SetActive(true);
    if (rect == nullptr) return;
    engine::Transform* transform = rect->transform();
    // A tween still running on this transform would go on writing its scale, so it is ended before
    // the start size is set.
    tween::TweenManager::Kill(transform);
    transform->SetLocalScale(engine::Vector3::one() * StoreSpecialTimeLimit_Wheel_Store_Wheel::TextPopScale);
    tween::ScaleTo(transform, 1.0f, StoreSpecialTimeLimit_Wheel_Store_Wheel::TextPopSeconds)
        ->SetEase(tween::Ease::OutExpo)
        .SetUpdate(true);
}

// Only x is animated, and y is taken from the start position alone. With the default positions the
// wheel panel moves from x 1001 to 201 and the collect panel from -909 to -309, both at y 0.
void SlideIn(engine::RectTransform* rect, const engine::Vector2& from, const engine::Vector2& to) {
    if (rect == nullptr) return;
    rect->anchoredPosition = from;
    tween::AnchorPosXTo(rect, to.x, StoreSpecialTimeLimit_Wheel_Store_Wheel::SlideSeconds)
        ->SetEase(tween::Ease::OutBack)
        .SetUpdate(true);
}

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void StoreSpecialTimeLimit_Wheel_Store_Wheel::DeclareTemplate() {
    using Page = StoreSpecialTimeLimit_Wheel_Store_Wheel;
    // A name that is already declared is left as it is, so a repeated call adds nothing.
    if (engine::TemplateFields::Find("StoreSpecialTimeLimit_Wheel_Store_Wheel") != nullptr) return;
    engine::TemplateFields::Declare<Page>("StoreSpecialTimeLimit_Wheel_Store_Wheel", [](auto& f) {
        f.Field("StopStartDelaySet", &Page::StopStartDelaySet)
            .Field("RotationSpeedSet", &Page::RotationSpeedSet)
            .Field("CollectDelaySet", &Page::CollectDelaySet)
            .Field("RightWheelStartPos", &Page::RightWheelStartPos)
            .Field("RightWheelEndPos", &Page::RightWheelEndPos)
            .Field("LeftCollectStartPos", &Page::LeftCollectStartPos)
            .Field("LeftCollectEndPos", &Page::LeftCollectEndPos);
    });
}

void StoreSpecialTimeLimit_Wheel_Store_Wheel::FindWidgets() {
    engine::Transform* page = transform();
    Disc.FindWidgets(page);
    PageWidgets::Take(page, "WheelRect", WheelRect);
    PageWidgets::Take(page, "SpinBtn", SpinBtn);
    PageWidgets::Take(page, "SpinTipRect", SpinTipRect);
    PageWidgets::Take(page, "SpinBtnEffect", SpinBtnEffect);
    PageWidgets::Take(page, "StopEffect", StopEffect);
    PageWidgets::Take(page, "CollectRect", CollectRect);
    // Each collect text is taken as a rectangle to scale and as a text to fill; PopIn needs both.
    PageWidgets::Take(page, "CollectBonusTex", CollectBonusTexRect);
    PageWidgets::Take(page, "CollectBonusTex", CollectBonusTex);
    PageWidgets::Take(page, "CollectMutiplierTex", CollectMutiplierTexRect);
    PageWidgets::Take(page, "CollectMutiplierTex", CollectMutiplierTex);
    PageWidgets::Take(page, "CollectTotalBonusTex", CollectTotalBonusTexRect);
    PageWidgets::Take(page, "CollectTotalBonusTex", CollectTotalBonusTex);
}

void StoreSpecialTimeLimit_Wheel_Store_Wheel::Awake() {
    Instance = this;
    FindWidgets();
    if (SpinBtn != nullptr) {
        SpinBtn->onClick.RemoveAllListeners();
        SpinBtn->onClick.AddListener([this] { OnSpin(); });
    }
}

void StoreSpecialTimeLimit_Wheel_Store_Wheel::OnEnable() {
    // Enabling the page again keeps its data and spin state; only a direct call of Intial starts
    // it over.
    if (initialised_) return;
    initialised_ = true;
    Intial();
}

void StoreSpecialTimeLimit_Wheel_Store_Wheel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void StoreSpecialTimeLimit_Wheel_Store_Wheel::Intial() {
    // Set before SetActive, so that an OnEnable raised by the activation returns at once instead
    // of calling Intial again from inside itself.
    initialised_ = true;
    gameObject()->SetActive(true);
    IsDataStart = false;
    IsDataComplete = false;
    if (StoreSpecialControllers::Instance != nullptr)
        StoreSpecialControllers::Instance->MaskCloseDelay = SpecialMaskCloseDelay;
    SpinReset();
    if (SpinBtn != nullptr) SpinBtn->interactable = true;
    Show(SpinBtnEffect.get(), true);
    Show(SpinTipRect.get(), true);
}

void StoreSpecialTimeLimit_Wheel_Store_Wheel::SpinReset() {
    const std::optional<int> sector = Wheel.ResultIndex;
    // The settings are copied on each reset, so values that the template put into the page's
    // fields reach the wheel before it turns.
    Wheel.RotationSpeedSet = RotationSpeedSet;
    Wheel.StopStartDelaySet = StopStartDelaySet;
    Wheel.SpinSintial();
    // The order's sector stays known across a reset: the data was read once, on the first frame.
    if (sector) Wheel.SetResult(*sector);
    Disc.Rest();
    Show(StopEffect.get(), false);
    IsCollectEffect = false;
    IsCollectEffectComplete = false;
    // With the default CollectDelaySet of 0, the first Update that sees the spin complete starts
    // Collect.
    CollectDelay = CollectDelaySet;
}

// Each flag tests its own pointers before it reads through them, and all four must hold. Nothing
// is stored in the page until they do, so a failed check leaves the amounts and the wheel's result
// unchanged.
bool StoreSpecialTimeLimit_Wheel_Store_Wheel::DataCheck() {
    const auto& items = ClientBase::StoreItemsResp_N;
    const auto& bought = ClientBase::Svr_StoreBuySucessEventData_N;
    const bool listOk = items != nullptr && items->promote_multiplier.size() == static_cast<std::size_t>(Sectors);
    const bool orderOk = bought != nullptr && bought->OrderResp_N != nullptr &&
                         bought->OrderResp_N->promote_multiplier_index >= 0 &&
                         bought->OrderResp_N->promote_multiplier_index < Sectors;
    const bool chipsOk = bought != nullptr && bought->Svr_ChipsUpdateEventData_N != nullptr &&
                         bought->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N != nullptr;
    // The 0 only stands in when there is no valid order; multiplierOk tests listOk and orderOk
    // first, so the list is not read with it.
    const int sector = orderOk ? bought->OrderResp_N->promote_multiplier_index : 0;
    // The base coins are the total divided by the multiplier: a multiplier that is not above 0 is unusable.
    const bool multiplierOk = listOk && orderOk && items->promote_multiplier[static_cast<std::size_t>(sector)] > 0.0;
    if (!(listOk && orderOk && chipsOk && multiplierOk)) {
        Debugger::Warn("OnPageClose StoreSpecialTimeLimit_Wheel_Store_Wheel");
        OnPageClose();
        return false;
    }
    Wheel.SetResult(sector);
    TotalBonus = static_cast<double>(bought->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips);
    Mutiplier = items->promote_multiplier[static_cast<std::size_t>(sector)];
    // For example, 3000 credited coins at a multiplier of 1.5 give base coins of 2000.
    Bonus = TotalBonus / Mutiplier;
    return true;
}

engine::Routine StoreSpecialTimeLimit_Wheel_Store_Wheel::DataShow() {
    // This refers into the shared reply, so it is used only before the wait below, during which
    // the reply could be replaced.
    const auto& multipliers = ClientBase::StoreItemsResp_N->promote_multiplier;
    // The loop ends at the shorter of the two lists, so a page with fewer labels than multipliers
    // is filled as far as it goes.
    for (std::size_t i = 0; i < Disc.BonusTexList.size() && i < multipliers.size(); ++i)
        if (Disc.BonusTexList[i] != nullptr)
            Disc.BonusTexList[i]->text = StoreSpecialTimeLimitTexts::MultiplierText(multipliers[i]);
    if (CollectBonusTex != nullptr) {
        CollectBonusTex->text = NumberFormatter::Format(Bonus, "N0");
        // All three texts are filled now but hidden. This one pops in below, after 0.6 s, when the
        // 0.4 s slides are over; Collect brings in the other two.
        CollectBonusTex->gameObject()->SetActive(false);
    }
    if (CollectMutiplierTex != nullptr) {
        CollectMutiplierTex->text = StoreSpecialTimeLimitTexts::MultiplierText(Mutiplier);
        CollectMutiplierTex->gameObject()->SetActive(false);
    }
    if (CollectTotalBonusTex != nullptr) {
        CollectTotalBonusTex->text = NumberFormatter::Format(TotalBonus, "N0");
        CollectTotalBonusTex->gameObject()->SetActive(false);
    }
    SlideIn(WheelRect.get(), RightWheelStartPos, RightWheelEndPos);
    SlideIn(CollectRect.get(), LeftCollectStartPos, LeftCollectEndPos);
    co_await engine::WaitForSecondsRealtime(TextPopSeconds);
    PopIn(CollectBonusTex.get(), CollectBonusTexRect.get());
}

void StoreSpecialTimeLimit_Wheel_Store_Wheel::OnSpin() {
    // This also stops calls that do not come from a click. The button is switched off below and
    // only Intial switches it on again, so a page spins once.
    if (SpinBtn != nullptr && !SpinBtn->interactable) return;
    if (!IsDataComplete || Wheel.IsSpin) return;
    // The reset comes before SpinFast because its Rest would bring back the sharp picture and the
    // labels.
    SpinReset();
    Wheel.OnSpin();
    if (SpinBtn != nullptr) SpinBtn->interactable = false;
    Disc.SpinFast();
    Show(SpinBtnEffect.get(), false);
    Show(SpinTipRect.get(), false);
}

void StoreSpecialTimeLimit_Wheel_Store_Wheel::Update() {
    if (!IsDataStart) {
        // Set before the check, so data that fails it is not checked again on the next frame.
        IsDataStart = true;
        IsDataComplete = true;
        if (!DataCheck()) return;
        StartCoroutine(DataShow());
    }

    const float dt = engine::Time::unscaledDeltaTime();
    const DeceleratingWheel::Step step = Wheel.SpinUpdate(dt);
    if (step.FinalBand) Disc.FinalBand();
    if (step.Stopped) {
        Show(StopEffect.get(), true);
        AudioManager::PlayOnShoot(Disc.SpinEndAu);
    }
    if (Wheel.IsSpin) Disc.Draw(Wheel.Rotation);

    if (Wheel.IsSpinComplete && !IsCollectEffect) {
        CollectDelay -= dt;
        if (CollectDelay <= 0.0f) {
            // The spin stays complete on later frames, so this flag is what keeps Collect from
            // starting again.
            IsCollectEffect = true;
            StartCoroutine(Collect());
        }
    }
}

// Counted from its start, the multiplier pops in at 0.6 s, the total at 1.0 s, and the scene takes
// over at 2.0 s.
engine::Routine StoreSpecialTimeLimit_Wheel_Store_Wheel::Collect() {
    co_await engine::WaitForSecondsRealtime(0.6f);
    PopIn(CollectMutiplierTex.get(), CollectMutiplierTexRect.get());
    co_await engine::WaitForSecondsRealtime(0.4f);
    PopIn(CollectTotalBonusTex.get(), CollectTotalBonusTexRect.get());
    co_await engine::WaitForSecondsRealtime(1.0f);
    IsCollectEffectComplete = true;
    if (StoreSpecialTimeLimitControllers::Instance != nullptr) {
        // Set before the call, because the success process takes its starting place from it.
        StoreSpecialTimeLimitControllers::SourceRectTransform = CollectTotalBonusTexRect.get();
        StoreSpecialTimeLimitControllers::Instance->OnOnSvr_StoreSpecialTimeLimitOfferSucess();
    }
}

void StoreSpecialTimeLimit_Wheel_Store_Wheel::OnPageClose() {
    if (StoreSpecialTimeLimitControllers::Instance != nullptr) StoreSpecialTimeLimitControllers::Instance->OnClose();
}
