/*
 * Runs a three-card pick whose prize comes from the server and is added to the spin record given
 * to Show. Show resets the cards, OnSelect locks in one press and sends the request, and
 * OnReSpinAddCount gives each card a face and starts the reveal. After a real-time wait the reveal
 * adds the prize to the record and dispatches EndEvent. The click index marks whether a pick was
 * made, and showing_ ties a reveal to the Show it belongs to.
 */
#include "machines/hold/TipReSpinAddCound_66.h"

#include <algorithm>
#include <random>
#include <string>

#include "app/bus/CommonEventData.h"
#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "machines/kit/registry/ChildParts.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "slotdef/hold/Rules_ReziVizura.h"
#include "slots/engine/data/SaturatingSum.h"

namespace {

constexpr float kOpenSeconds = 0.4f;
constexpr float kTitleFade = 0.24f;

// One generator, seeded on first use and kept for later draws. It only decides which faces the two
// cards not picked turn to, never the prize.
std::mt19937& Shuffle() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

}  // namespace

void TipReSpinAddCound_66::Awake() {
    // Links come first, since the loop below can only attach listeners to buttons already found.
    LinkParts();
    if (!machine_.Seated()) machine_.TakeRows(*this, {{AnswerEvent, &TipReSpinAddCound_66::OnReSpinAddCount}});
    for (std::int32_t i = 0; i < 3; ++i) {
        if (TypeSelectBtns[static_cast<std::size_t>(i)])
            TypeSelectBtns[static_cast<std::size_t>(i)]->onClick.AddListener([this, i] { OnSelect(i); });
    }
}

void TipReSpinAddCound_66::OnDestroy() {
    machine_.DropRows(this);
}

// Fills only the references still unset. A card's button and its skeleton are both looked up on
// the same child, "Card1" to "Card3".
void TipReSpinAddCound_66::LinkParts() {
    engine::Transform* root = transform();
    if (!BgRect) BgRect = ChildParts::Part<engine::RectTransform>(root, "Panel");
    if (!TittleIma) TittleIma = ChildParts::Part<engine::Image>(root, "Title");
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string card = "Card" + std::to_string(i + 1);
        if (!TypeSelectBtns[i]) TypeSelectBtns[i] = ChildParts::Part<engine::Button>(root, card);
        if (!TypeSelect_Effets[i]) TypeSelect_Effets[i] = ChildParts::Part<skeleton::SkeletonGraphic>(root, card);
    }
}

void TipReSpinAddCound_66::ButtonsEnable(bool enable) {
    for (const auto& button : TypeSelectBtns) {
        if (button) button->interactable = enable;
    }
}

void TipReSpinAddCound_66::Show(std::shared_ptr<SpinEventData> spinEventData) {
    SpinEventData_N = std::move(spinEventData);
    TypeSelect_Values = {1, 2, 3};
    // Faces are held as indexes from 0, so face 0 stands for 1 re-spin; -1 in the order list means
    // no face given yet.
    TypeSelect_IntialIndexs = {0, 1, 2};
    TypeSelect_OrderIndexs = {-1, -1, -1};
    TypeSelect_ClickIndex = TypeSelect_Index = -1;
    TypeSelect_Value = 0;
    if (TittleIma && !TittleSprs.empty()) TittleIma->sprite = TittleSprs.front();
    ButtonsEnable(true);
    for (const auto& effect : TypeSelect_Effets) {
        if (effect) effect->state().SetAnimation(0, "animation", true);
    }
    if (BgRect) {
        engine::Transform* t = BgRect->transform();
        // An earlier opening tween is stopped before the scale goes to zero, or both would drive
        // the same scale.
        tween::TweenManager::Kill(t);
        t->SetLocalScale(engine::Vector3::zero());
        tween::ScaleTo(t, 1.0f, kOpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    }
    engine::ScreenListener::Get().Shown(ShownAt, "three cards of 1, 2 and 3 re-spins");
    // A reveal still waiting from an earlier Show carries the old number and so ends without
    // touching the new record.
    ++showing_;
}

// Child names must match those LinkParts searches for. The cards built here get a button but no
// skeleton, and the object is returned inactive.
TipReSpinAddCound_66* TipReSpinAddCound_66::Build(engine::Transform* parent) {
    auto* root = engine::GameObject::Create(ClassName);
    root->transform()->SetParent(parent, false);
    engine::GameObject::Create("Panel", root)->AddComponent<engine::RectTransform>();
    engine::GameObject::Create("Title", root)->AddComponent<engine::Image>();
    for (int i = 1; i <= 3; ++i)
        engine::GameObject::Create("Card" + std::to_string(i), root)->AddComponent<engine::Button>();
    auto* tip = root->AddComponent<TipReSpinAddCound_66>();
    root->SetActive(false);
    return tip;
}

bool TipReSpinAddCound_66::TakesTap() const {
    return gameObject()->activeInHierarchy() && TypeSelect_ClickIndex < 0 &&
           std::any_of(TypeSelectBtns.begin(), TypeSelectBtns.end(),
                       [](const auto& button) { return button && button->IsInteractable(); });
}

void TipReSpinAddCound_66::OnSelect(std::int32_t index) {
    // The click index stays set until the next Show, so a second press is dropped even if it
    // arrives while the buttons are being disabled.
    if (TypeSelect_ClickIndex >= 0 || index < 0 || index > 2) return;
    TypeSelect_ClickIndex = index;
    ButtonsEnable(false);
    engine::ScreenListener::Get().Shown(ShownAt, "card " + std::to_string(index + 1) + " picked");
    if (ClientGameSlot* server = machine_.Seat(*this).Server())
        server->SendFeature(slotdef::Rules_ReziVizura::RespinAddCount);
}

std::shared_ptr<IEventData> TipReSpinAddCound_66::OnReSpinAddCount(std::shared_ptr<IEventData> data) {
    const auto answer = std::dynamic_pointer_cast<CommonEventData>(data);
    if (!answer) return nullptr;
    if (TypeSelect_ClickIndex < 0 || TypeSelect_OrderIndexs.size() != 3) {
        AppUtilities::Debugger::Warn("ReziVizura: a re-spin count answer came with no card tapped; it is ignored");
        return nullptr;
    }
    TypeSelect_Value = answer->Arg_Int;
    // The value becomes a face index: an answer of 3 is found at position 2.
    const auto found = std::find(TypeSelect_Values.begin(), TypeSelect_Values.end(), TypeSelect_Value);
    TypeSelect_Index =
        found == TypeSelect_Values.end() ? 0 : static_cast<std::int32_t>(found - TypeSelect_Values.begin());
    const auto click = static_cast<std::size_t>(TypeSelect_ClickIndex);
    TypeSelect_OrderIndexs[click] = TypeSelect_Index;
    // The prize's face leaves the pool, and each draw below removes its own, so no face appears on
    // two cards. With card 2 picked and an answer of 3, the order starts as -1, 2, -1 and the pool
    // as 0, 1; the draws may end it as 1, 2, 0.
    std::erase(TypeSelect_IntialIndexs, TypeSelect_Index);
    for (std::size_t i = 0; i < 3; ++i) {
        if (i == click || TypeSelect_IntialIndexs.empty()) continue;
        std::uniform_int_distribution<std::size_t> draw(0, TypeSelect_IntialIndexs.size() - 1);
        const std::size_t at = draw(Shuffle());
        TypeSelect_OrderIndexs[i] = TypeSelect_IntialIndexs[at];
        TypeSelect_IntialIndexs.erase(TypeSelect_IntialIndexs.begin() + static_cast<std::ptrdiff_t>(at));
    }
    StartCoroutine(RevealRoutine(showing_));
    return nullptr;
}

engine::Routine TipReSpinAddCound_66::RevealRoutine(std::uint64_t showing) {
    StartCoroutine(TitleRoutine());
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& effect = TypeSelect_Effets[i];
        if (!effect || TypeSelect_OrderIndexs[i] < 0) continue;
        // The first number is the face plus one, and the suffix is 1 for the picked card and 2 for
        // the others. An order of 1, 2, 0 with card 2 picked plays "animation2-2", "animation3-1"
        // and "animation1-2".
        const std::string name = "animation" + std::to_string(TypeSelect_OrderIndexs[i] + 1) + "-" +
                                 (static_cast<std::int32_t>(i) == TypeSelect_ClickIndex ? "1" : "2");
        effect->state().SetAnimation(0, name, false);
    }
    engine::ScreenListener::Get().Shown(ShownAt, "the card turns to " + std::to_string(TypeSelect_Value) + " re-spins");
    co_await engine::WaitForSecondsRealtime(RevealSeconds);
    if (showing != showing_) co_return;
    ShowEnd();
    if (SpinEventData_N) {
        // A reference to the shared record, so other holders of it see the new counts. They are
        // written before EndEvent goes out, so its listeners already read the raised totals.
        SpinEventData& spin = *SpinEventData_N;
        spin.ReSpinCountAdd = TypeSelect_Value;
        spin.ReSpinCount = SaturatingSum::Add(spin.ReSpinCount, TypeSelect_Value, "re-spins left");
        spin.ReSpinCountSum = SaturatingSum::Add(spin.ReSpinCountSum, TypeSelect_Value, "re-spins won");
    }
    Dispatcher::Dispatch(EndEvent);
}

// Started without being awaited, so it runs beside the card animations. The picture changes after
// the 0.24 s fade-out, while the title is invisible, and fades back in over another 0.24 s; with
// fewer than two sprites the same picture returns.
engine::Routine TipReSpinAddCound_66::TitleRoutine() {
    if (TittleIma) tween::FadeTo(TittleIma.get(), 0.0f, kTitleFade)->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime(kTitleFade);
    // Checked again because the image may have gone during the wait.
    if (!TittleIma) co_return;
    if (TittleSprs.size() > 1) TittleIma->sprite = TittleSprs[1];
    tween::FadeTo(TittleIma.get(), 1.0f, kTitleFade)->SetUpdate(true);
}

void TipReSpinAddCound_66::ShowEnd() {
    // Targets the same transform that Show used for the opening tween.
    if (BgRect) tween::TweenManager::Kill(BgRect->transform());
}
