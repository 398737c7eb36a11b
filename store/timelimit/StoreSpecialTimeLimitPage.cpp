/*
 * Runs a page from one table row: PageType is looked up in kKinds whenever behaviour is needed,
 * and the row's flags decide the scale, the countdown, the close and the main button. Awake takes
 * the widgets and wires the buttons, OnPage starts the appearance, Update refreshes the time, and
 * both buttons hand control to the scene's Instance. A page of unknown type still appears and
 * closes, but it has no countdown and its main button does nothing.
 */
#include "store/timelimit/StoreSpecialTimeLimitPage.h"

#include <array>

#include "app/payloads/StoreSpecialTimeLimitEventData.h"
#include "net/ClientBase.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slots/scene/GamePlayControllers.h"
#include "store/timelimit/PageWidgets.h"
#include "store/timelimit/StoreSpecialTimeLimitControllers.h"
#include "store/timelimit/StoreSpecialTimeLimitTexts.h"

namespace {

using Page = StoreSpecialTimeLimitPage;

// The values follow the order of Kind's members by position, so reordering the four bools in the
// struct would swap behaviours without a compile error.
constexpr std::array<Page::Kind, 6> kKinds = {{
    {Page::Festival_Store, 1e-7f, false, true, false, false},
    {Page::Festival_Store_Normal, 1e-7f, true, false, true, true},
    {Page::Feature_Page, 0.0f, false, false, false, true},
    {Page::Feature_Store, 1e-7f, true, true, true, false},
    {Page::Wheel_Page, 0.0f, false, false, false, true},
    {Page::Wheel_Store, 1e-7f, true, true, true, false},
}};

}  // namespace

const Page::Kind* StoreSpecialTimeLimitPage::KindOf(const std::string& type) {
    for (const Kind& kind : kKinds)
        if (type == kind.Type) return &kind;
    return nullptr;
}

void StoreSpecialTimeLimitPage::DeclareTemplate() {
    if (engine::TemplateFields::Find("StoreSpecialTimeLimitPage") == nullptr)
        engine::TemplateFields::Declare<Page>("StoreSpecialTimeLimitPage");
}

void StoreSpecialTimeLimitPage::Awake() {
    engine::Transform* self = transform();
    if (SelfRectTransform == nullptr) SelfRectTransform = gameObject()->GetComponent<engine::RectTransform>();
    PageWidgets::Take(self, "LeftTimeTex", LeftTimeTex);
    PageWidgets::Take(self, "CloseBtn", CloseBtn);
    PageWidgets::Take(self, "MainBtn", MainBtn);
    if (CloseBtn != nullptr) {
        // Clearing first leaves this handler as the button's one listener, so a tap closes once
        // even if Awake wires the same button again.
        CloseBtn->onClick.RemoveAllListeners();
        CloseBtn->onClick.AddListener([this] { OnPageClose(); });
    }
    if (MainBtn != nullptr) {
        MainBtn->onClick.RemoveAllListeners();
        MainBtn->onClick.AddListener([this] { OnClick(); });
    }
}

void StoreSpecialTimeLimitPage::OnPage() {
    gameObject()->SetActive(true);
    const Kind* kind = KindOf(PageType);
    engine::Transform* self = SelfRectTransform != nullptr ? SelfRectTransform->transform() : transform();
    // An earlier appearance may still be running; it is stopped so that two tweens don't both
    // write the scale.
    tween::TweenManager::Kill(self);
    const float full =
        kind != nullptr && kind->PortraitFull && GamePlayControllers::IsGameVertical ? PortraitScale : 1.0f;
    const float start = kind != nullptr ? kind->StartScale : 1.0f;
    // A Feature_Store page over a portrait machine starts at 1e-7 x 1.18 and grows to 1.18. A page
    // of unknown type starts and ends at 1.
    self->SetLocalScale(engine::Vector3::one() * (start * full));
    tween::ScaleTo(self, full, AppearSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
}

void StoreSpecialTimeLimitPage::Update() {
    const Kind* kind = KindOf(PageType);
    if (kind == nullptr || !kind->Countdown || LeftTimeTex == nullptr) return;
    // Without an offer the text keeps what it last showed.
    if (const auto& offer = ClientBase::StoreSpecialTimeLimitEventData_N)
        LeftTimeTex->text = StoreSpecialTimeLimitTexts::CountdownText(offer->TimeLeft);
}

void StoreSpecialTimeLimitPage::OnClick() {
    const Kind* kind = KindOf(PageType);
    if (kind == nullptr || !kind->OpensStore || StoreSpecialTimeLimitControllers::Instance == nullptr) return;
    StoreSpecialTimeLimitControllers::Instance->OnIntroPageClick(*this);
}

void StoreSpecialTimeLimitPage::OnPageClose() {
    StoreSpecialTimeLimitControllers* scene = StoreSpecialTimeLimitControllers::Instance;
    if (scene == nullptr) return;
    const Kind* kind = KindOf(PageType);
    // Raised before OnClose so that the closing code can already read it. Other kinds leave the
    // flag as it was rather than clearing it.
    if (kind != nullptr && kind->CloseAsksWelcomeOffer) StoreSpecialTimeLimitControllers::WelcomeOfferNeed = true;
    scene->OnClose();
}
