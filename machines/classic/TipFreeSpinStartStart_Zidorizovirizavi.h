#pragma once
// The free-spin start pop-up of the Zidorizovirizavi machine: a card pick game that decides the free-spin type. Twenty
// cards lie face down; every pick goes to the server as "card", which alone knows the cards' values, keeps the tallies
// of the values 5, 7, 10, 11, 15 and 20 and names the end (`finish` k or 10 + k for the k-th value). The picked cards
// of the matched value and every picked 21 stay lit, the others grey, and `CloseDelaySeconds` of real time later the
// pop-up sets the spin record's FreeSpinType to `finish` and dispatches "SpinFreeStartEndTip".
//
// Show asks the server for the game's state first (index -1), so a player who left during the pick or after it
// finds the turned cards again and a finished game ends again by itself. One request is out at a time: a tap while
// one is out, or after the game has ended, sends nothing. The pop-up's feature answer (FeatureReplies) stores each
// reply in CardResp_N and calls OnSvrPick while the pop-up lives (through IMachineScreen, which the pop-up
// installs while it lives).
//
// The machine holds the game clock at 0 while the pop-up shows: its tween and its wait run on real time. Lists
// of the scene: PickBtns, PickButton_Presss and PickButton_Releases one entry per card; PickBreathScales and
// PickFrames may be shorter (a card without an entry has no breathing or frame); a bundle that gives no card list
// names the cards "Card0" to "Card19" under the pop-up. Card button i calls OnPick(i + 1).
// The screen listener hears the pop-up at TipFreeSpinStartStart::ShownAt: its opening, each card the player turns
// ("card 3 shows 10", the cards counted from 1), the cards a state reply finds up ("4 cards are up already"), the
// end ("three 10s", "and a 21" when one was picked) and its closing, by itself or by the machine. The machine holds
// it open against the held pop-ups' watchdog while it is in play (InPlay).
// Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/registry/PartMachine.h"
#include "net/IMachineScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "slotdef/classic/Rules_Zidorizovirizavi.h"
#include "slots/engine/SlotEvents.h"
#include "ui/effects/animators/BreathScale.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

class MachineSession;
class SlotMachineController;
class SpinEventData;

class TipFreeSpinStartStart_Zidorizovirizavi : public engine::Component, public IMachineScreen {
public:
    static constexpr const char* EndEvent = SlotEvents::SpinFreeStartEndTip;
    static constexpr int CardCount = slotdef::Rules_Zidorizovirizavi::Cards;
    // The values with a tally, in the order of the reply's `count` and of `finish`'s k; their face sprites are
    // TypeSprite entries 0 to 5, the 21's entry 6.
    static constexpr auto Values = slotdef::Rules_Zidorizovirizavi::Values;
    static constexpr std::int32_t WildValue = slotdef::Rules_Zidorizovirizavi::WildValue;
    static constexpr std::int32_t WildFinish = slotdef::Rules_Zidorizovirizavi::WildFinish;
    static constexpr float OpenSeconds = 0.4f;
    static constexpr float CloseDelaySeconds = 3.0f;
    static constexpr float GreyLevel = 0.5f;
    // The name of the pop-up's object in the machine, and of its cards when the bundle lists none.
    static constexpr const char* ObjectName = "TipFreeSpinStartStart_Zidorizovirizavi";
    static inline const std::string CardName = "Card";

    static constexpr const char* FeatureCommand = "card";
    // The last "card" reply (kept by the pop-up's feature answer; outlives the pop-up).
    static inline std::shared_ptr<ProtoMessage::CardResp> CardResp_N;
    // -1 for the state request, else the card index of the last pick.
    static inline std::int32_t SelectIndex = -1;

    std::shared_ptr<SpinEventData> SpinEventData_N;
    engine::Ref<engine::RectTransform> bgRect;
    std::shared_ptr<engine::Sprite> TypeSpriteBack;
    std::vector<std::shared_ptr<engine::Sprite>> TypeSprite;
    std::vector<engine::Ref<engine::Button>> PickBtns;
    std::vector<engine::Ref<Button_Press>> PickButton_Presss;
    std::vector<engine::Ref<Button_Release>> PickButton_Releases;
    std::vector<engine::Ref<BreathScale>> PickBreathScales;
    std::vector<engine::Ref<engine::RectTransform>> PickFrames;
    std::map<std::int32_t, std::int32_t> TypeStatistic;
    std::map<std::int32_t, std::vector<engine::Ref<engine::RectTransform>>> TypeStatisticIcons;
    std::vector<engine::Ref<engine::RectTransform>> TypeStatisticIcon_5, TypeStatisticIcon_7, TypeStatisticIcon_10,
        TypeStatisticIcon_11, TypeStatisticIcon_15, TypeStatisticIcon_20;
    engine::Ref<audio::AudioSource> AS;
    std::shared_ptr<audio::AudioClip> SelectBgAu, SelectCardAu, SelectEndAu;
    bool IsPicking = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The machine whose server the picks go to; until it links the pop-up, a pick asks none.
    void LinkMachine(SlotMachineController& machine) { machine_.Link(machine); }

    void Show(const std::shared_ptr<SpinEventData>& spinEventData);
    void OnPick(std::int32_t inId);
    void OnSvrPick();
    void OnPickEnd();
    engine::Routine OnPickEndProcess();
    void ShowEnd();

    // IMachineScreen: the feature answer's call after it stored a "card" reply.
    void OnFeatureAnswer(const std::string& command) override {
        if (command == FeatureCommand) OnSvrPick();
    }
    // The feature answer of Zidorizovirizavi's machine entry: "card" is kept in CardResp_N.
    static std::vector<MachineRegistry::FeatureReply> FeatureReplies();

    // Whether a card of `value` is lit when the game ends with `finish`: a 21 always, else the finish's value.
    static bool IsLit(std::int32_t value, std::int32_t finish);
    // From the player's first pick of a showing until the pop-up closes: a game under way, or its end being shown.
    bool InPlay() const { return inPlay_; }

private:
    // The machine's seat; the empty seat before the machine links the pop-up (or while none is above it) and once
    // it is gone.
    MachineSession& Seat() const;

    mutable PartMachine machine_;
    bool inPlay_ = false;
    bool reported_ = false;  // the screen listener has heard the pop-up open and not yet closed
    void ReportClosed();
    // Card i locked or open for picking; face down shows the back.
    void SetCardOpen(std::size_t i, bool open);
    void FaceDown(std::size_t i, bool open);
    void TurnFaceUp(std::size_t i, std::int32_t value);
    void TakeTallies(const ProtoMessage::CardResp& reply);
    void RefreshIcons();
    void SetLit(std::size_t i, bool lit);
};
