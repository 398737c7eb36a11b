/*
 * Runs the opening of a free-spin series, either as a wheel played in steps or as a plain panel
 * with the count and an OK button. Show picks between them from the event data. For the wheel,
 * Update asks for the configuration, turns the face and, once it has stopped, starts
 * Wheel_CollectEffect, while the replies arrive through the two OnWheel handlers. The collect
 * either prepares the next step or writes the outcome into the shared event data and closes. Close
 * hands that data on with SpinFreeStartEndTip.
 */
#include "machines/intrusion/TipFreeSpinStartStart_Virada.h"

#include <algorithm>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ViradaFeatureConfigEventData.h"
#include "app/replies/Svr_ViradaFeatureEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/registry/ChildParts.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/RectTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/MachineSession.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "ui/effects/numbers/IconNumberAuto.h"
#include "ui/effects/numbers/NumberStep.h"

namespace {

using Tip = TipFreeSpinStartStart_Virada;
using Rules = Tip::Rules;

// An unlinked part is skipped, so callers can show or hide optional scene parts without a check.
template <class T>
void Shown(const engine::Ref<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

// Empty items are kept, because an item's place in the list is its sector number: "a,,b" gives
// three items with the second empty, and an empty text gives one empty item.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> items;
    std::size_t from = 0;
    for (;;) {
        const auto comma = text.find(',', from);
        items.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return items;
        from = comma + 1;
    }
}

std::string Coins(std::int64_t amount) { return NumberFormatter::Format(amount, "N0"); }

}  // namespace

// The buttons get empty actions, as Awake adds the real listeners. Banner, icons, pool texts and
// jackpot number are not built; the code that uses them treats them as optional.
Tip* Tip::Plain(const std::string& name, engine::GameObject* parent) {
    auto* object = ChildParts::Plain(name, parent);
    object->SetActive(false);
    auto* wheel = ChildParts::Plain("Wheel", object);
    ChildParts::Plain("Face", wheel);
    ChildParts::PlainButton("SpinBtn", wheel, [] {});
    ChildParts::Plain("Win", wheel)->AddComponent<engine::Text>();
    auto* panel = ChildParts::Plain("Continue", object);
    ChildParts::Plain("Count", panel)->AddComponent<engine::Text>();
    ChildParts::PlainButton("OkBtn", panel, [] {});
    return object->AddComponent<Tip>();
}

// The parts are linked first, since the listeners below can only be added to buttons already
// found.
void Tip::Awake() {
    LinkParts();
    if (!machine_.Seated())
        machine_.TakeRows(*this, {{ConfigEvent, &Tip::OnWheel_ConfigData}, {ResultEvent, &Tip::OnWheel_SpinData}});
    if (Wheel_Center_WheelSpinBtn) Wheel_Center_WheelSpinBtn->onClick.AddListener([this] { OnWheel_Spin(); });
    if (Continue_OkBtn) Continue_OkBtn->onClick.AddListener([this] { Continue_Ok(); });
}

void Tip::OnDestroy() {
    machine_.DropRows(this);
    // The machine's wheel is gone: it holds no feature win.
    if (SlotMachineController* machine = machine_.Linked()) machine->Recorded.FeatureWinInJackpot = 0;
}

// Copies the win held by Config to the machine, or 0 without a Config. It has to be called after
// each change of Config or of its win, or the machine keeps the old amount.
void Tip::WinRecorded() {
    if (SlotMachineController* machine = machine_.Linked())
        machine->Recorded.FeatureWinInJackpot = Config ? Config->win : 0;
}

MachineSession& Tip::Seat() const { return machine_.Seat(*this); }

void Tip::LinkParts() {
    using ChildParts::Part;
    const engine::Transform* root = transform();
    if (!Wheel_ContainerRect) Wheel_ContainerRect = Part<engine::RectTransform>(root, "Wheel");
    if (!Wheel_Center_WheelRotationRect)
        Wheel_Center_WheelRotationRect = Part<engine::RectTransform>(root, "Wheel/Face");
    if (!Wheel_Center_WheelSpinBtn) Wheel_Center_WheelSpinBtn = Part<engine::Button>(root, "Wheel/SpinBtn");
    if (!Wheel_WinText) Wheel_WinText = Part<engine::Text>(root, "Wheel/Win");
    if (!Continue_ContainerRect) Continue_ContainerRect = Part<engine::RectTransform>(root, "Continue");
    if (!Continue_Tex) Continue_Tex = Part<engine::Text>(root, "Continue/Count");
    if (!Continue_OkBtn) Continue_OkBtn = Part<engine::Button>(root, "Continue/OkBtn");
    if (!Wheel_Top_TipContainerRect) Wheel_Top_TipContainerRect = Part<engine::RectTransform>(root, "Wheel/StepBanner");
    if (!Wheel_Top_TipStepIma) Wheel_Top_TipStepIma = Part<engine::Image>(root, "Wheel/StepBanner");
    if (!Wheel_Center_WheelRotationIma) Wheel_Center_WheelRotationIma = Part<engine::Image>(root, "Wheel/Face");
    if (Wheel_Center_WheelItemIconImaList.empty()) {
        // Icons are numbered from 1, so list entry 0 is Icon_1 and stands for sector 0. The search
        // ends at the first missing number, which keeps list position and sector in step.
        for (int n = 1; n <= Rules::Sectors; ++n) {
            auto* icon = Part<engine::Image>(root, "Wheel/Face/Icon_" + std::to_string(n));
            if (icon == nullptr) break;
            Wheel_Center_WheelItemIconImaList.emplace_back(icon);
        }
    }
    if (!Wheel_IconNumberAuto_Virada) Wheel_IconNumberAuto_Virada = Part<IconNumberAuto>(root, "Wheel/JackpotNumber");
    // The counter lives on the win text's own object and is added there when the scene has none;
    // it writes through CurText.
    if (!Wheel_WinNumberStep && Wheel_WinText) {
        Wheel_WinNumberStep = Wheel_WinText->gameObject()->GetComponent<NumberStep>();
        if (!Wheel_WinNumberStep) Wheel_WinNumberStep = Wheel_WinText->gameObject()->AddComponent<NumberStep>();
        Wheel_WinNumberStep->CurText = Wheel_WinText;
    }
    const ISymbolSprites& sprites = ServiceSlot<ISymbolSprites>::Get();
    // A picture that is not found is left out rather than stored as null, so these lists can be
    // shorter than Rules::Steps; StepSprite allows for that.
    if (Wheel_Top_TipStepSprList.empty()) {
        for (int n = 1; n <= Rules::Steps; ++n) {
            if (auto banner = sprites.GetSymbolSprite(StepPicture + std::to_string(n)))
                Wheel_Top_TipStepSprList.push_back(banner);
            if (auto face = sprites.GetSymbolSprite(FacePicture + std::to_string(n)))
                Wheel_Center_WheelRotationStepSprs.push_back(face);
        }
        // The order is the one ItemIcon counts on: free-spin pictures at 0 to 4, then the jackpots
        // at 5 to 7 from the lowest tier up.
        static constexpr std::array<const char*, 8> Items = {"10FS", "12FS",  "15FS",  "18FS",
                                                             "25FS", "MINOR", "MAJOR", "GRAND"};
        for (std::size_t i = 0; i < Items.size(); ++i)
            Wheel_Center_WheelItemIconSprList[i] = sprites.GetSymbolSprite(std::string(ItemPicture) + Items[i]);
    }
    // Indexed by jackpot tier: 0 minor, 1 major, 2 grand.
    static constexpr std::array<const char*, Rules::Tiers> PoolPaths = {
        "Wheel/JackPotMinorValue", "Wheel/JackPotMajorValue", "Wheel/JackPotGrandValue"};
    for (std::size_t tier = 0; tier < PoolPaths.size(); ++tier) {
        if (!Wheel_JackPotValues[tier]) Wheel_JackPotValues[tier] = Part<engine::Text>(root, PoolPaths[tier]);
    }
}

// A tier out of range or without a linked text is ignored.
void Tip::ShowPool(std::size_t tier, const std::string& text) {
    if (tier < Wheel_JackPotValues.size() && Wheel_JackPotValues[tier]) Wheel_JackPotValues[tier]->text = text;
}

// Remembers that something was shown, so that Close and Abandon tell the listener of the closing
// only after a report.
void Tip::Report(const std::string& text) {
    reported_ = true;
    engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt, text);
}

// Unscaled time keeps the wheel turning while the game clock is stopped for the pop-up.
void Tip::Update() {
    if (IsWheelType) Wheel_ProcessUpdate(engine::Time::unscaledDeltaTime());
}

// Only multipliers are rewritten, with the x on a second line: a value of 5 becomes "5" above "x".
// Other items keep the server's text.
std::string Tip::SectorText(const std::string& item) {
    const auto parsed = Rules::ItemOf(item);
    if (parsed.What != Rules::Kind::Multiplier) return item;
    return std::to_string(parsed.Value) + "\nx";
}

// Counts from 0, and is -1 until the configuration has arrived. ItemAt and the ready checks treat
// -1 as no step.
std::int32_t Tip::Step() const { return IsWheel_ConfigDataComplete && Config ? Config->step : -1; }

bool Tip::SpinReady() const {
    return IsWheelType && IsWheel_ConfigDataComplete && Step() >= 0 && Step() < Rules::Steps && !Wheel.IsSpin;
}

bool Tip::ContinueShown() const { return Continue_ContainerRect && Continue_ContainerRect->gameObject()->activeSelf(); }

// Everything is reset before the event data is looked at, so a pop-up used again shows nothing of
// its last run even when it is given no data.
void Tip::Show(const std::shared_ptr<SpinEventData>& spinEventData) {
    LinkParts();
    SpinEventData_N = spinEventData;
    Wheel_Intial();
    Shown(Continue_ContainerRect, false);
    if (!SpinEventData_N) return;
    const SpinEventData& spin = *SpinEventData_N;
    if (Continue_Tex) Continue_Tex->text = Coins(spin.FreeSpinCount);
    if (spin.FreeSpinCount <= 0) {
        // Nothing to play: the pop-up closes at once rather than leave the clock stopped.
        AppUtilities::Debugger::Warn("Virada: the free-spin start pop-up opened without free spins; it closes");
        Close();
        return;
    }
    // A type below 1 means the wheel still has to be played. Any other type goes to the Continue
    // panel, whose button closes the pop-up.
    if (spin.FreeSpinType < 1) {
        Shown(Wheel_ContainerRect, true);
        IsWheelType = true;
        inPlay_ = true;
        // Nothing is sent here; this clears the request flags, and the next Update with the pop-up
        // active sends the request.
        Wheel_ConfigDataIntial();
        return;
    }
    Shown(Continue_ContainerRect, true);
    if (Continue_ContainerRect) Continue_ContainerRect->transform()->SetLocalScale(engine::Vector3::one());
    Report("free spins: " + Coins(spin.FreeSpinCount) + " to play");
}

// With IsWheelType down, Update does nothing and both reply handlers drop what arrives, so a late
// reply cannot touch a wheel that has been put away.
void Tip::Wheel_Intial() {
    IsWheelType = false;
    inPlay_ = false;
    Shown(Wheel_ContainerRect, false);
    if (Wheel_Center_WheelRotationRect)
        Wheel_Center_WheelRotationRect->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
    SectorTexts.assign(Rules::Sectors, "1\nx");
    DressStep(0);
    // DressStep may just have shown icons from the item lists of an earlier opening, which are not
    // cleared here, so they are hidden after it.
    for (auto& icon : Wheel_Center_WheelItemIconImaList) Shown(icon, false);
    if (Wheel_Center_WheelSpinBtn) Wheel_Center_WheelSpinBtn->interactable = false;
    Shown(Wheel_IconNumberAuto_Virada, false);
    ShownWin = 0;
    WinCounterSet(0);
}

// Index into the item pictures: 15 free spins give 2, and jackpot tier 2 gives 5 + 2 = 7, the
// grand. A multiplier, or a number of spins without a picture, gives none and its sector keeps its
// text.
std::optional<std::size_t> Tip::ItemIcon(const std::string& item) {
    const auto parsed = Rules::ItemOf(item);
    if (parsed.What == Rules::Kind::Jackpot) return 5 + static_cast<std::size_t>(parsed.Value);
    if (parsed.What != Rules::Kind::FreeSpins) return std::nullopt;
    static constexpr std::array<std::int32_t, 5> Spins = {10, 12, 15, 18, 25};
    for (std::size_t i = 0; i < Spins.size(); ++i)
        if (Spins[i] == parsed.Value) return i;
    return std::nullopt;
}

// Clamps the step to the pictures there are: -1 takes the first, and step 6 of a list of four
// takes the last, index 3. An empty list gives null, which DressStep ignores.
std::shared_ptr<engine::Sprite> Tip::StepSprite(const std::vector<std::shared_ptr<engine::Sprite>>& list,
                                                std::int32_t step) {
    if (list.empty()) return nullptr;
    return list[step < 0 ? 0 : std::min(static_cast<std::size_t>(step), list.size() - 1)];
}

float Tip::BannerOffScreenX() const {
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    return ratio > 0.0f && ratio < 1.0f ? BannerRestX / ratio + BannerOffX : BannerRestX + BannerOffX;
}

// Sets the banner, face and sector icons of a step. SectorTexts must be filled beforehand, because
// a sector that gets an icon has its text emptied here so that the two do not overlap.
void Tip::DressStep(std::int32_t step) {
    const auto picture = [](const engine::Ref<engine::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
        if (!image || !sprite) return;
        image->sprite = sprite;
        image->SetNativeSize();
    };
    picture(Wheel_Top_TipStepIma, StepSprite(Wheel_Top_TipStepSprList, step));
    picture(Wheel_Center_WheelRotationIma, StepSprite(Wheel_Center_WheelRotationStepSprs, step));
    for (std::size_t i = 0; i < Wheel_Center_WheelItemIconImaList.size(); ++i) {
        const auto icon = ItemIcon(ItemAt(step, static_cast<std::int32_t>(i)));
        const auto& image = Wheel_Center_WheelItemIconImaList[i];
        Shown(image, icon.has_value());
        if (icon && image) picture(image, Wheel_Center_WheelItemIconSprList[*icon]);
        if (icon && image && i < SectorTexts.size()) SectorTexts[i].clear();
    }
}

// Sets the counter for a new step or opening and hides it at 0. The collect step sets TarNumber
// instead, where the counter is meant to count up.
void Tip::WinCounterSet(std::int64_t win) {
    if (!Wheel_WinNumberStep) {
        if (Wheel_WinText) Wheel_WinText->text = win > 0 ? Coins(win) : "";
        return;
    }
    Wheel_WinNumberStep->SetToTar(win);
    Shown(Wheel_WinNumberStep, win > 0);
}

void Tip::ShowJackpotNumber(std::int64_t amount, std::int32_t tier) {
    if (!Wheel_IconNumberAuto_Virada) return;
    // Grand 1, major 2, minor 3.
    Wheel_IconNumberAuto_Virada->OriginalNumberSet_Color(amount, Rules::Tiers - tier);
    engine::Transform* number = Wheel_IconNumberAuto_Virada->transform();
    // Tweens of an earlier jackpot would pull at the number while it is being placed for this one.
    tween::TweenManager::Kill(number);
    Shown(Wheel_IconNumberAuto_Virada, true);
    number->SetLocalPosition(engine::Vector3(0.0f, JackpotNumberY, 0.0f));
    number->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
    tween::ScaleTo(number, 1.0f, JackpotNumberOpenSeconds)->SetEase(tween::Ease::OutBack).SetUpdate(true);
    // A local position serves as the target because the number and the win text, when found by
    // name, share the parent "Wheel". Without a win text the number flies to the origin.
    const engine::Vector3 counter =
        Wheel_WinText ? Wheel_WinText->transform()->localPosition() : engine::Vector3(0.0f, 0.0f, 0.0f);
    tween::LocalMoveTo(number, counter, JackpotNumberFlySeconds)->SetDelay(JackpotNumberFlyAt).SetUpdate(true);
    // Shrinks during the flight, with the same delay and length as the move. If JackpotNumberFlyAt
    // were shorter than the opening, two scale tweens would work on the number at once.
    tween::ScaleTo(number, 0.6f, JackpotNumberFlySeconds)->SetDelay(JackpotNumberFlyAt).SetUpdate(true);
}

// Lowering both flags is what lets Wheel_DataGetUpdate ask again. Dropping Config puts Step at -1,
// so no spin can start before the new reply.
void Tip::Wheel_ConfigDataIntial() {
    IsWheel_ConfigDataGet = false;
    IsWheel_ConfigDataComplete = false;
    Config.reset();
    WinRecorded();
    if (Wheel_Top_TipContainerRect) {
        tween::TweenManager::Kill(Wheel_Top_TipContainerRect.get());
        Wheel_Top_TipContainerRect->anchoredPosition.x = BannerOffScreenX();
    }
}

void Tip::Wheel_DataGetUpdate() {
    if (IsWheel_ConfigDataComplete || IsWheel_ConfigDataGet || !gameObject()->activeInHierarchy()) return;
    // Raised before sending, so the following frames do not ask again while the reply is on its
    // way.
    IsWheel_ConfigDataGet = true;
    if (ClientGameSlot* server = Seat().Server()) server->SendFeature(slotdef::Rules_Virada::FeatureConfig);
}

// Takes the configuration and sets the wheel at the step and win it names, which may be partway
// through the feature. Each spin_map entry is one step's sectors, joined by commas.
std::shared_ptr<IEventData> Tip::OnWheel_ConfigData(std::shared_ptr<IEventData> data) {
    const auto payload = std::dynamic_pointer_cast<Svr_ViradaFeatureConfigEventData>(data);
    if (!IsWheelType || !payload) return nullptr;
    const auto& config = payload->ViradaFeatureConfig_N;
    if (!config || config->spin_map.empty()) {
        AppUtilities::Debugger::Warn("Virada: the step wheel's configuration has no map; the wheel waits");
        return nullptr;
    }
    Config = config;
    WinRecorded();
    Svr_ViradaFeatureConfigItemsList.clear();
    for (const auto& step : config->spin_map) Svr_ViradaFeatureConfigItemsList.push_back(Split(step));
    // Must be set before Wheel_SpinIntial, which reads Step: with the flag down the step would be
    // -1 and the button would stay off.
    IsWheel_ConfigDataComplete = true;
    ShownWin = config->win;
    Wheel_SpinIntial();
    Wheel_CollectIntial();
    return nullptr;
}

// Any step or index outside the lists gives an empty text, so callers may pass Step's -1 or a step
// past the last one.
std::string Tip::ItemAt(std::int32_t step, std::int32_t index) const {
    if (step < 0 || static_cast<std::size_t>(step) >= Svr_ViradaFeatureConfigItemsList.size() || index < 0) return {};
    const auto& items = Svr_ViradaFeatureConfigItemsList[static_cast<std::size_t>(step)];
    return static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)] : std::string();
}

// Prepares one step, both when the configuration arrives and after a multiplier with steps left.
// The last answer is dropped, so the coming stop cannot be settled with an old result.
void Tip::Wheel_SpinIntial() {
    IsWheel_SpinDataGet = false;
    IsWheel_SpinDataComplete = false;
    Svr_ViradaFeatureEventData_N.reset();
    Wheel.StopStartDelaySet = Wheel_StopStartDelaySet;
    Wheel.SpinSintial();
    if (Wheel_Center_WheelRotationRect)
        Wheel_Center_WheelRotationRect->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
    const std::int32_t step = Step();
    for (std::int32_t i = 0; i < Rules::Sectors; ++i)
        SectorTexts[static_cast<std::size_t>(i)] = SectorText(ItemAt(step, i));
    // Runs after the texts are filled, since it empties those of the sectors that get an icon.
    DressStep(step);
    if (Wheel_Top_TipContainerRect) {
        // The step's banner slides in from the right.
        tween::TweenManager::Kill(Wheel_Top_TipContainerRect.get());
        Wheel_Top_TipContainerRect->anchoredPosition.x = BannerOffScreenX();
        const float ratio = ConfigSceneModel::RatioScreenOriginal();
        const float rest = ratio > 0.0f && ratio < 1.0f ? BannerRestX / ratio : BannerRestX;
        tween::AnchorPosXTo(Wheel_Top_TipContainerRect.get(), rest, BannerSlideSeconds)
            ->SetEase(tween::Ease::OutExpo)
            .SetUpdate(true);
    }
    // When the step has reached Rules::Steps no spin is left, so the button stays off and the
    // report says so.
    const bool ready = step >= 0 && step < Rules::Steps;
    if (Wheel_Center_WheelSpinBtn) Wheel_Center_WheelSpinBtn->interactable = ready;
    Shown(Wheel_IconNumberAuto_Virada, false);
    WinCounterSet(ShownWin);
    Report("step wheel: step " + std::to_string(step + 1) + " of " + std::to_string(Rules::Steps) +
           ", the feature win " + Coins(ShownWin) + (ready ? "" : ", no spin left"));
}

// Lowers the guard that holds each stop to one collect and refills its delay; without this the
// next step's stop would not be collected.
void Tip::Wheel_CollectIntial() {
    Wheel_CollectType = 0;
    IsWheel_CollectEffect = false;
    IsWheel_CollectEffectComplete = false;
    Wheel_CollectDelay = Wheel_CollectDelaySet;
}

// The wheel starts turning at once and the server is asked in the same call; OnWheel_SpinData
// later tells the wheel where to stop. The flag raised here also makes Leave do nothing from now
// on.
void Tip::OnWheel_Spin() {
    if (!SpinReady()) return;
    if (!Wheel.OnSpin()) return;
    if (Wheel_Center_WheelSpinBtn) Wheel_Center_WheelSpinBtn->interactable = false;
    if (!IsWheel_SpinDataGet) {
        IsWheel_SpinDataGet = true;
        if (ClientGameSlot* server = Seat().Server()) server->SendFeature(slotdef::Rules_Virada::Feature);
    }
}

// The argument is not used: the answer is read from Svr_ViradaFeatureEventData_N, which must be
// filled before this event comes. An answer without a spin asked for is ignored.
std::shared_ptr<IEventData> Tip::OnWheel_SpinData(std::shared_ptr<IEventData>) {
    const auto& kept = Svr_ViradaFeatureEventData_N;
    if (!IsWheelType || !IsWheel_SpinDataGet || !kept || !kept->ViradaFeatureResp_N) return nullptr;
    if (!Wheel.SetResult(kept->ViradaFeatureResp_N->index)) {
        AppUtilities::Debugger::Warn("Virada: the step wheel's answer names sector {0}, which the wheel lacks",
                                     static_cast<std::int64_t>(kept->ViradaFeatureResp_N->index));
        return nullptr;
    }
    IsWheel_SpinDataComplete = true;
    return nullptr;
}

// The turn comes before the collect, so a wheel that stops in this frame already has this frame's
// time taken off its collect delay.
void Tip::Wheel_ProcessUpdate(float dt) {
    Wheel_DataGetUpdate();
    Wheel_SpinUpdate(dt);
    Wheel_CollectUpdate(dt);
}

void Tip::Wheel_SpinUpdate(float dt) {
    if (!Wheel.IsTurning()) return;
    Wheel.SpinUpdate(dt);
    if (Wheel_Center_WheelRotationRect)
        Wheel_Center_WheelRotationRect->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, Wheel.Rotation));
}

// Counts the delay down from the stop: 0.5 seconds at 0.2 a frame leaves 0.3, 0.1, then -0.1, and
// the collect starts in that third frame. The flag goes up before the coroutine starts, so later
// frames do not start a second one.
void Tip::Wheel_CollectUpdate(float dt) {
    if (!Wheel.IsSpinComplete || IsWheel_CollectEffect) return;
    Wheel_CollectDelay -= dt;
    if (Wheel_CollectDelay > 0.0f) return;
    IsWheel_CollectEffect = true;
    StartCoroutine(Wheel_CollectEffect());
}

// Settles one stop: works out what was won, plays its show, moves the counter, then goes on to the
// next step or closes. Its waits use real time, as the wheel does.
engine::Routine Tip::Wheel_CollectEffect() {
    co_await engine::NextFrame();
    // The answer is held by copies, since the field may be reset or replaced while this routine
    // waits.
    const auto kept = Svr_ViradaFeatureEventData_N;
    if (!SpinEventData_N || !kept || !kept->ViradaFeatureResp_N || !Config) co_return;
    SpinEventData& spin = *SpinEventData_N;
    const ProtoMessage::ViradaFeatureResp result = *kept->ViradaFeatureResp_N;
    // Config->step must still be the step that was spun, which is why it moves on only after the
    // show.
    const std::string text = ItemAt(Config->step, result.index);
    const auto item = Rules::ItemOf(text);
    // The win is the feature's new total, not this step's gain. With 2,000 before and 52,000 now,
    // a jackpot is reported and shown as 50,000.
    std::int64_t win = result.win;
    if (item.What == Rules::Kind::FreeSpins) {
        Wheel_CollectType = 3;
        // The count and the settled type go into the shared event data that Close sends on, and
        // the wheel's win becomes the series' starting amount.
        spin.FreeSpinCount = spin.FreeSpinCountSum = item.Value;
        spin.FreeSpinType = Rules::WheelSettledType;
        spin.SpinResultWin = win;
        spin.FreeSpinAmountSum = win;
        Report("the wheel stops on " + text + ": " + std::to_string(item.Value) + " free spins");
    } else if (item.What == Rules::Kind::Jackpot) {
        Wheel_CollectType = 2;
        // When the answer carries a chip update, its amount replaces the feature's own win figure.
        if (kept->Svr_ChipsUpdateEventData_N && kept->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N)
            win = kept->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips;
        // A jackpot ends the feature without free spins, so the counts are set to 0.
        // IsGotJackpotResult stays up through the show and is lowered again just before Close.
        spin.FreeSpinCount = spin.FreeSpinCountSum = 0;
        spin.FreeSpinType = 0;
        spin.SpinResultWin = win;
        spin.FreeSpinAmountSum = win;
        spin.IsGotJackpotResult = true;
        Report("the wheel stops on " + text + ": the jackpot pays " + Coins(win - Config->win));
    } else {
        // A multiplier changes only the win; the event data keeps the free spins it came with.
        Wheel_CollectType = 1;
        Report("the wheel stops on " + std::to_string(item.Value) + "x: the feature win " + Coins(win));
    }
    co_await engine::NextFrame();
    if (Wheel_CollectType == 2) {
        co_await engine::WaitForSecondsRealtime(MultiplierWait);
        // The jackpot's own amount pops up over the wheel and flies into the win counter.
        ShowJackpotNumber(win - Config->win, item.Value);
        if (Wheel_IconNumberAuto_Virada)
            Report("the jackpot number " + Coins(win - Config->win) + " pops up and flies to the win counter");
        Dispatcher::Dispatch(JackpotCollectedEvent);
        co_await engine::WaitForSecondsRealtime(JackpotWait);
        Shown(Wheel_IconNumberAuto_Virada, false);
    } else {
        co_await engine::WaitForSecondsRealtime(Wheel_CollectType == 3 ? FreeSpinsWait : MultiplierWait);
    }
    // An unchanged win leaves the counter alone. Otherwise only its target is set, and the loop
    // further down waits for the number to reach it.
    if (Config->win != win) {
        ShownWin = win;
        if (Wheel_WinNumberStep) {
            Wheel_WinNumberStep->TarNumber = win;
            Shown(Wheel_WinNumberStep, win > 0);
        } else if (Wheel_WinText) {
            Wheel_WinText->text = win > 0 ? Coins(win) : "";
        }
    }
    // The old win is needed up to here for the jackpot's own amount, so Config moves on only now,
    // and WinRecorded passes the new total to the machine.
    Config->step = result.step + 1;
    Config->win = win;
    WinRecorded();
    co_await engine::WaitForSecondsRealtime(MultiplierWait);
    // The counter counts up to the win before the wheel goes on.
    const auto counting = [this] {
        // A counter that is not active is not waited for, as it may never reach its target and the
        // pop-up would then stay open.
        return Wheel_WinNumberStep && Wheel_WinNumberStep->gameObject()->activeInHierarchy() &&
               Wheel_WinNumberStep->CurNumber != Wheel_WinNumberStep->TarNumber;
    };
    if (counting()) {
        while (counting()) co_await engine::WaitForSecondsRealtime(MultiplierWait);
        Report("the win counter counts up to " + Coins(ShownWin));
    }
    IsWheel_CollectEffectComplete = true;
    // The coin balance is updated for a jackpot only after the counter has finished.
    if (Wheel_CollectType == 2) {
        machine_.Seat(*this).ShowCoins(kept->Svr_ChipsUpdateEventData_N);
    } else if (Wheel_CollectType == 1 && Config->step < Rules::Steps) {
        // Steps are left after a multiplier, so the wheel is made ready again and the routine ends
        // with the pop-up still open. A multiplier on the last step goes on to the close below, as
        // free spins and a jackpot do.
        Wheel_SpinIntial();
        Wheel_CollectIntial();
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(CloseWait);
    spin.IsGotJackpotResult = false;
    Close();
}

// The state is cleared and the pop-up hidden before the event goes out, so its listeners find the
// pop-up already closed and may open it again.
void Tip::Close() {
    IsWheelType = false;
    inPlay_ = false;
    gameObject()->SetActive(false);
    if (reported_) engine::ScreenListener::Get().Closed(TipFreeSpinStartStart::ShownAt);
    reported_ = false;
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventData_N);
}

// Closes an unfinished wheel with the free spins already in the event data. It does nothing on the
// Continue panel, or once a spin has been asked for, since that answer will settle the step.
void Tip::Leave() {
    if (!inPlay_ || IsWheel_SpinDataGet) return;
    Report("the step wheel is left: the free spins won play");
    Close();
}

// Puts the wheel away without sending SpinFreeStartEndTip, so unlike Close it does not hand the
// event data on; the pop-up's own object is not hidden either.
void Tip::Abandon() {
    Wheel_Intial();
    if (reported_) engine::ScreenListener::Get().Closed(TipFreeSpinStartStart::ShownAt);
    reported_ = false;
}

void Tip::Continue_Ok() {
    // The panel is hidden on the first press, so a second one ends here and the closing event is
    // not sent twice.
    if (!ContinueShown()) return;
    Shown(Continue_ContainerRect, false);
    Close();
}
