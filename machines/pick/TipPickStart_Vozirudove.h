#pragma once
// Vozirudove's free-spin pick: five items (VozirudovePickItem) fly out from the tip label to their slots, three above
// and two below, in a shuffled order VozirudovePickItem::FlyStagger apart; the player taps one, which sends "evilPick"
// once per show. The server alone decides the result (the machine's kept EvilPickResp: a multiplier of 2, 3, 5 or 10,
// or wild reels): the tapped item reveals it and the four others the other four results, each once, in random order.
// RevealSeconds after the reveal the tip label closes, and CloseSeconds later the pop-up ends with "VozirudovePickEnd".
// An answer that comes while no tap waits reveals the same way. No answer: the pop-up waits, under the reply watchdog's
// lost-connection flow. Every wait and tween runs on real time. The screen listener hears the reveal at ShownAt. Main
// thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "machines/kit/registry/PartMachine.h"

// One item of the pick: flies from the tip label to its slot, shows the result it is given. Its animation (the
// child "Effect") loops Effect_IdleName from its set-up and again once it has landed, and opens with
// Effect_OpenNames[0] on the tapped item and Effect_OpenNames[1] on the others.
class VozirudovePickItem : public engine::Component {
public:
    static constexpr const char* ClassName = "VozirudovePickItem";
    static constexpr float FlySeconds = 0.35f;
    static constexpr float FlyStagger = 0.12f;
    static constexpr float RevealDelay = 0.3f;
    static constexpr float WidenSeconds = 0.3f;
    static constexpr float PulseDelay = 0.45f;
    static constexpr float BackDelay = 1.1f;
    static constexpr float BackSeconds = 0.45f;

    std::int32_t PosIndex = 0;
    std::int32_t ResultIndex = 0;
    bool IsOpened = false;
    bool IsSelected = false;
    engine::Vector2 SelfRect_IntialPos, SelfRect_TarPos;
    engine::Ref<engine::RectTransform> SelfRect, Result_Rect;
    engine::Ref<engine::CanvasGroup> SelfCanvasGroup;
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::Image> Icon_Ima_N, Result_Ima_N;
    engine::Ref<skeleton::SkeletonGraphic> Effect_N;
    std::string Effect_IdleName = "idle";
    std::array<std::string, 2> Effect_OpenNames{"open", "open_dark"};

    void Awake() override;
    void OnDestroy() override;
    void Initial(engine::Vector2 start, engine::Vector2 slot, std::int32_t posIndex);
    void Show();
    void SelectSet(std::int32_t resultIndex);
    // The item has reached its slot.
    bool Landed() const { return landed_; }

private:
    engine::Routine ShowProcess();
    engine::Routine SelectProcess();
    void Kill();
    void EffectPlay(const std::string& name, bool loop);
    bool landed_ = false;
};

class TipPickStart_Vozirudove : public engine::Component {
public:
    // The machine the pop-up plays for, handed by its controller when it links the pop-up.
    void LinkMachine(SlotMachineController& machine) { machine_.Link(machine); }
    static constexpr const char* ClassName = "TipPickStart_Vozirudove";
    static constexpr const char* ReplyEvent = "VozirudovePick";
    static constexpr const char* EndEvent = "VozirudovePickEnd";
    static constexpr const char* ShownAt = "TipPickStart_Vozirudove";
    // What a pick result shows: "x2", "x3", "x5", "x10" or "wild reels".
    static std::string ResultText(std::int32_t index);
    static constexpr float MaskAlpha = 230.0f / 255.0f;
    static constexpr float MaskSeconds = 0.35f;
    static constexpr float LabelSeconds = 0.35f;
    static constexpr float RevealSeconds = 1.85f;
    static constexpr float CloseSeconds = 0.45f;
    // Before the tip label pops, after the items' flights; its settling after the pop; its pulse (yoyo), real seconds.
    static constexpr float LabelLeadSeconds = 0.03f;
    static constexpr float LabelSettleSeconds = 0.01f;
    static constexpr float PulseSeconds = 0.45f;
    // The slots, three above and two below.
    static constexpr std::array<engine::Vector2, 5> PickItems_EndPos = {
        {{-280.0f, 160.0f}, {0.0f, 160.0f}, {280.0f, 160.0f}, {-150.0f, -54.0f}, {150.0f, -54.0f}}};

    engine::Ref<engine::Image> MaskIma;
    engine::Ref<engine::CanvasGroup> ContainerCanvasGroup;
    engine::Ref<engine::RectTransform> Tip_Rect;
    std::vector<engine::Ref<VozirudovePickItem>> PickItems;
    std::vector<std::int32_t> PickItems_EndPosIndex;
    bool Pick_IsEnable = false;
    std::int32_t Pick_Index = 0;
    std::int32_t Pick_ResultIndex = 0;
    std::vector<std::int32_t> Pick_ResultIndexs;
    std::shared_ptr<audio::AudioClip> Pick_Au;

    void Awake() override;
    void OnDestroy() override;
    void Show();
    void ShowEnd();
    // The tap on item `index` (its place in PickItems).
    void PickItem(std::int32_t index);
    std::shared_ptr<IEventData> OnPick(std::shared_ptr<IEventData> data);

    // A tap is taken now: armed, and every item in its slot.
    bool Armed() const;
    // The result each item shows once revealed, by item.
    static std::vector<std::int32_t> DealResults(std::int32_t tapped, std::int32_t result);

private:
    PartMachine machine_;
    void LinkParts();
    engine::Routine ShowProcess();
    engine::Routine RevealProcess();
    bool armed_ = false;
    bool revealing_ = false;
};
