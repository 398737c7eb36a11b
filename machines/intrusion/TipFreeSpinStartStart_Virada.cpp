#include "machines/intrusion/TipFreeSpinStartStart_Virada.h"

#include <algorithm>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_ViradaFeatureConfigEventData.h"
#include "app/replies/Svr_ViradaFeatureEventData.h"
#include "app/text/NumberFormatter.h"
#include "machines/kit/ChildParts.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "protocol/ProtoMessages.h"
#include "slots/engine/SlotEvents.h"
#include "slots/scene/TipFreeSpinStartStart.h"

namespace {

using Tip = TipFreeSpinStartStart_Virada;
using Rules = Tip::Rules;

template <class T>
void Shown(const engine::Ref<T>& part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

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

void Tip::Awake() {
    LinkParts();
    if (!handlersSet_) {
        handlersSet_ = true;
        Dispatcher::Register(ConfigEvent, Dispatcher::DispatchEventHandler(this, &Tip::OnWheel_ConfigData));
        Dispatcher::Register(ResultEvent, Dispatcher::DispatchEventHandler(this, &Tip::OnWheel_SpinData));
    }
    if (Wheel_Center_WheelSpinBtn) Wheel_Center_WheelSpinBtn->onClick.AddListener([this] { OnWheel_Spin(); });
    if (Continue_OkBtn) Continue_OkBtn->onClick.AddListener([this] { Continue_Ok(); });
}

void Tip::OnDestroy() {
    if (!handlersSet_) return;
    handlersSet_ = false;
    Dispatcher::Unregister(ConfigEvent, Dispatcher::DispatchEventHandler(this, &Tip::OnWheel_ConfigData));
    Dispatcher::Unregister(ResultEvent, Dispatcher::DispatchEventHandler(this, &Tip::OnWheel_SpinData));
}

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
    static constexpr std::array<const char*, Rules::Tiers> PoolPaths = {
        "Wheel/JackPotMinorValue", "Wheel/JackPotMajorValue", "Wheel/JackPotGrandValue"};
    for (std::size_t tier = 0; tier < PoolPaths.size(); ++tier) {
        if (!Wheel_JackPotValues[tier]) Wheel_JackPotValues[tier] = Part<engine::Text>(root, PoolPaths[tier]);
    }
}

void Tip::ShowPool(std::size_t tier, const std::string& text) {
    if (tier < Wheel_JackPotValues.size() && Wheel_JackPotValues[tier]) Wheel_JackPotValues[tier]->text = text;
}

void Tip::Report(const std::string& text) {
    reported_ = true;
    engine::ScreenListener::Get().Shown(TipFreeSpinStartStart::ShownAt, text);
}

void Tip::Update() {
    if (IsWheelType) Wheel_ProcessUpdate(engine::Time::unscaledDeltaTime());
}

std::string Tip::SectorText(const std::string& item) {
    const auto parsed = Rules::ItemOf(item);
    if (parsed.What != Rules::Kind::Multiplier) return item;
    return std::to_string(parsed.Value) + "\nx";
}

std::int32_t Tip::Step() const { return IsWheel_ConfigDataComplete && Config ? Config->step : -1; }

bool Tip::SpinReady() const {
    return IsWheelType && IsWheel_ConfigDataComplete && Step() >= 0 && Step() < Rules::Steps && !Wheel.IsSpin;
}

bool Tip::ContinueShown() const { return Continue_ContainerRect && Continue_ContainerRect->gameObject()->activeSelf(); }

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
    if (spin.FreeSpinType < 1) {
        Shown(Wheel_ContainerRect, true);
        IsWheelType = true;
        inPlay_ = true;
        Wheel_ConfigDataIntial();
        return;
    }
    Shown(Continue_ContainerRect, true);
    if (Continue_ContainerRect) Continue_ContainerRect->transform()->SetLocalScale(engine::Vector3::one());
    Report("free spins: " + Coins(spin.FreeSpinCount) + " to play");
}

void Tip::Wheel_Intial() {
    IsWheelType = false;
    inPlay_ = false;
    Shown(Wheel_ContainerRect, false);
    if (Wheel_Center_WheelRotationRect)
        Wheel_Center_WheelRotationRect->transform()->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
    SectorTexts.assign(Rules::Sectors, "1\nx");
    if (Wheel_Center_WheelSpinBtn) Wheel_Center_WheelSpinBtn->interactable = false;
    ShownWin = 0;
    if (Wheel_WinText) Wheel_WinText->text = "";
}

void Tip::Wheel_ConfigDataIntial() {
    IsWheel_ConfigDataGet = false;
    IsWheel_ConfigDataComplete = false;
    Config.reset();
}

void Tip::Wheel_DataGetUpdate() {
    if (IsWheel_ConfigDataComplete || IsWheel_ConfigDataGet || !gameObject()->activeInHierarchy()) return;
    IsWheel_ConfigDataGet = true;
    if (ClientGameSlot::Instance) ClientGameSlot::Instance->Virada_ViradaFeatureConfig();
}

std::shared_ptr<IEventData> Tip::OnWheel_ConfigData(std::shared_ptr<IEventData> data) {
    const auto payload = std::dynamic_pointer_cast<Svr_ViradaFeatureConfigEventData>(data);
    if (!IsWheelType || !payload) return nullptr;
    const auto& config = payload->ViradaFeatureConfig_N;
    if (!config || config->spin_map.empty()) {
        AppUtilities::Debugger::Warn("Virada: the step wheel's configuration has no map; the wheel waits");
        return nullptr;
    }
    Config = config;
    Svr_ViradaFeatureConfigItemsList.clear();
    for (const auto& step : config->spin_map) Svr_ViradaFeatureConfigItemsList.push_back(Split(step));
    IsWheel_ConfigDataComplete = true;
    ShownWin = config->win;
    Wheel_SpinIntial();
    Wheel_CollectIntial();
    return nullptr;
}

std::string Tip::ItemAt(std::int32_t step, std::int32_t index) const {
    if (step < 0 || static_cast<std::size_t>(step) >= Svr_ViradaFeatureConfigItemsList.size() || index < 0) return {};
    const auto& items = Svr_ViradaFeatureConfigItemsList[static_cast<std::size_t>(step)];
    return static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)] : std::string();
}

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
    const bool ready = step >= 0 && step < Rules::Steps;
    if (Wheel_Center_WheelSpinBtn) Wheel_Center_WheelSpinBtn->interactable = ready;
    if (Wheel_WinText) Wheel_WinText->text = ShownWin > 0 ? Coins(ShownWin) : "";
    Report("step wheel: step " + std::to_string(step + 1) + " of " + std::to_string(Rules::Steps) +
           ", the feature win " + Coins(ShownWin) + (ready ? "" : ", no spin left"));
}

void Tip::Wheel_CollectIntial() {
    Wheel_CollectType = 0;
    IsWheel_CollectEffect = false;
    IsWheel_CollectEffectComplete = false;
    Wheel_CollectDelay = Wheel_CollectDelaySet;
}

void Tip::OnWheel_Spin() {
    if (!SpinReady()) return;
    if (!Wheel.OnSpin()) return;
    if (Wheel_Center_WheelSpinBtn) Wheel_Center_WheelSpinBtn->interactable = false;
    if (!IsWheel_SpinDataGet) {
        IsWheel_SpinDataGet = true;
        if (ClientGameSlot::Instance) ClientGameSlot::Instance->Virada_ViradaFeature();
    }
}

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

void Tip::Wheel_CollectUpdate(float dt) {
    if (!Wheel.IsSpinComplete || IsWheel_CollectEffect) return;
    Wheel_CollectDelay -= dt;
    if (Wheel_CollectDelay > 0.0f) return;
    IsWheel_CollectEffect = true;
    StartCoroutine(Wheel_CollectEffect());
}

engine::Routine Tip::Wheel_CollectEffect() {
    co_await engine::NextFrame();
    const auto kept = Svr_ViradaFeatureEventData_N;
    if (!SpinEventData_N || !kept || !kept->ViradaFeatureResp_N || !Config) co_return;
    SpinEventData& spin = *SpinEventData_N;
    const ProtoMessage::ViradaFeatureResp result = *kept->ViradaFeatureResp_N;
    const std::string text = ItemAt(Config->step, result.index);
    const auto item = Rules::ItemOf(text);
    std::int64_t win = result.win;
    if (item.What == Rules::Kind::FreeSpins) {
        Wheel_CollectType = 3;
        spin.FreeSpinCount = spin.FreeSpinCountSum = item.Value;
        spin.FreeSpinType = Rules::WheelSettledType;
        spin.SpinResultWin = win;
        spin.FreeSpinAmountSum = win;
        Report("the wheel stops on " + text + ": " + std::to_string(item.Value) + " free spins");
    } else if (item.What == Rules::Kind::Jackpot) {
        Wheel_CollectType = 2;
        if (kept->Svr_ChipsUpdateEventData_N && kept->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N)
            win = kept->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips;
        spin.FreeSpinCount = spin.FreeSpinCountSum = 0;
        spin.FreeSpinType = 0;
        spin.SpinResultWin = win;
        spin.FreeSpinAmountSum = win;
        spin.IsGotJackpotResult = true;
        Report("the wheel stops on " + text + ": the jackpot pays " + Coins(win - Config->win));
        Dispatcher::Dispatch(JackpotCollectedEvent);
    } else {
        Wheel_CollectType = 1;
        Report("the wheel stops on " + std::to_string(item.Value) + "x: the feature win " + Coins(win));
    }
    co_await engine::NextFrame();
    co_await engine::WaitForSecondsRealtime(Wheel_CollectType == 2   ? JackpotWait
                                            : Wheel_CollectType == 3 ? FreeSpinsWait
                                                                     : MultiplierWait);
    if (Config->win != win) ShownWin = win;
    if (Wheel_WinText) Wheel_WinText->text = ShownWin > 0 ? Coins(ShownWin) : "";
    Config->step = result.step + 1;
    Config->win = win;
    co_await engine::WaitForSecondsRealtime(MultiplierWait);
    IsWheel_CollectEffectComplete = true;
    if (Wheel_CollectType == 2) {
        if (kept->Svr_ChipsUpdateEventData_N)
            Dispatcher::Dispatch(NetEvents::Svr_ChipsUpdate, kept->Svr_ChipsUpdateEventData_N);
    } else if (Wheel_CollectType == 1 && Config->step < Rules::Steps) {
        Wheel_SpinIntial();
        Wheel_CollectIntial();
        co_return;
    }
    co_await engine::WaitForSecondsRealtime(CloseWait);
    spin.IsGotJackpotResult = false;
    Close();
}

void Tip::Close() {
    IsWheelType = false;
    inPlay_ = false;
    gameObject()->SetActive(false);
    if (reported_) engine::ScreenListener::Get().Closed(TipFreeSpinStartStart::ShownAt);
    reported_ = false;
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartEndTip, SpinEventData_N);
}

void Tip::Leave() {
    if (!inPlay_ || IsWheel_SpinDataGet) return;
    Report("the step wheel is left: the free spins won play");
    Close();
}

void Tip::Abandon() {
    Wheel_Intial();
    if (reported_) engine::ScreenListener::Get().Closed(TipFreeSpinStartStart::ShownAt);
    reported_ = false;
}

void Tip::Continue_Ok() {
    if (!ContinueShown()) return;
    Shown(Continue_ContainerRect, false);
    Close();
}
