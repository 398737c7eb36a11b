#pragma once
// The start dialog of every ridur88 feature: the player picks one of six types, the dialog asks the server
// ("diceFeature") and presents the answer, then closes by dispatching "SpinFreeStartEndTip" with the spin record.
//   types 1 to 4  free spins of that type: the chosen button rises, the dialog closes `ChosenWait` later
//   type 5        dice-drawn free spins: a dice effect, then a picture for the size of the count and one for the
//                 drawn type
//   type 6        the dice board: two games of rolls ("diceMiniGame"); each game pays the bet times the ladder
//                 entry of the positions it collected, and the end of game 2 shows both games' coins by a local
//                 "Svr_ChipsUpdate" (command "DiceMiniGame")
// A resumed feature (the record's IsFreeSpinContinue) shows the continue panel for types 1 to 5 and the board,
// with the progress the room reply keeps (JoinRoomResp::dice_mini_game_result), for type 6. The machine opens it
// with the game clock at 0, so every wait counts real time and every tween runs on unscaled time. A choice reply
// without its message and a roll without a payload are ignored. The screen listener hears the dialog at
// TipFreeSpinStartStart::ShownAt: the choice offered, the server's answer to it ("12 free spins of type 4", "the
// dice game: two games of rolls"), each roll of the board ("game 1: the roll turns 2 dice, 5 collected") and each
// game's end with its coins, and the close. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/registry/PartMachine.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slotdef/classic/Rules_ridur88.h"
#include "slots/engine/SlotEvents.h"
#include "ui/effects/numbers/NumberStep.h"
#include "ui/widgets/Button_Press.h"
#include "ui/widgets/Button_Release.h"

class MachineSession;
class SlotMachineController;
class SpinEventData;
class Svr_Ridur88FeatureResultEventData;

class TipFreeSpinStartStart_ridur88 : public engine::Component {
public:
    static constexpr const char* ClassName = "TipFreeSpinStartStart_ridur88";
    static constexpr const char* EndEvent = SlotEvents::SpinFreeStartEndTip;
    static constexpr int TypeCount = slotdef::Rules_ridur88::TypeCount;
    static constexpr int DiceGameType = slotdef::Rules_ridur88::DiceGameType;
    static constexpr int DrawnType = slotdef::Rules_ridur88::DrawnType;
    // The die at this board position never turns.
    static constexpr int FixedDie = slotdef::Rules_ridur88::FixedDie;
    // A game ends once its list holds more positions than this.
    static constexpr std::size_t MostPositions = slotdef::Rules_ridur88::MostPositions;
    static constexpr float OpenSeconds = 0.4f;
    static constexpr float RiseSeconds = 0.4f;
    static constexpr float ChosenWait = 1.4f;
    static constexpr float DrawnWait = 0.4f;
    static constexpr float DrawnShow = 2.0f;
    static constexpr float RollShow = 2.0f;
    static constexpr float OpenSoundWait = 0.4f;
    static constexpr float CountCheck = 0.2f;

    // The feature answers of ridur88's machine entry: "diceFeature" and "diceMiniGame" become "Ridur88Feature"
    // and "Ridur88DiceMiniGame" with a new Svr_Ridur88FeatureResultEventData holding the answer.
    static std::vector<MachineRegistry::FeatureReply> FeatureReplies();
    // Its coin-update cause: "diceMiniGame", whose coins the dialog shows by itself.
    static std::vector<MachineRegistry::CoinCause> CoinCauses();

    std::shared_ptr<SpinEventData> SpinEventData_N;
    engine::Ref<engine::RectTransform> SelectFeatureContainerRect;
    engine::Ref<engine::RectTransform> SelectFeatureBgRect;
    bool IsTypeSelect = false;
    std::int32_t TypeSelectType = 0;
    float TypeSelectBtnsIntalY = 0.0f;
    float TypeSelectBtnsTarY = 0.0f;
    std::vector<engine::Ref<engine::RectTransform>> TypeSelectBtnRects;
    std::vector<engine::Ref<engine::Button>> TypeSelectBtns;
    std::vector<engine::Ref<Button_Press>> TypeSelectButton_Presss;
    std::vector<engine::Ref<Button_Release>> TypeSelectButton_Releases;
    std::shared_ptr<Svr_Ridur88FeatureResultEventData> Svr_Ridur88FeatureResultEventData_N;

    engine::Ref<engine::RectTransform> Type_5_Word_Rect;
    engine::Ref<skeleton::SkeletonGraphic> Type_5_Effect;
    engine::Ref<engine::RectTransform> Type_5_Result_Rect;
    std::vector<std::shared_ptr<engine::Sprite>> Type_5_Result_Up_Sprs, Type_5_Result_Down_Sprs;
    engine::Ref<engine::Image> Type_5_Result_Up_Ima, Type_5_Result_Down_Ima;
    std::shared_ptr<audio::AudioClip> Type_5_AudioClip;

    engine::Ref<engine::RectTransform> Feature_6_ContainerRect;
    engine::Ref<engine::Image> Feature_6_bgRect;
    std::int64_t Feature_6_WinAmount = 0;
    engine::Ref<NumberStep> Feature_6_WinAmountNumberStep;
    engine::Ref<engine::Button> Feature_6_RollBtn;
    engine::Ref<Button_Press> Feature_6_RollBtnPress;
    engine::Ref<Button_Release> Feature_6_RollBtnRelease;
    std::vector<engine::Ref<skeleton::SkeletonGraphic>> Feature_6_DiceEffects;
    engine::Ref<engine::Text> Feature_6_RollCountLeftTex;
    std::vector<std::int32_t> Feature_6_RewardMutipliers;
    std::vector<engine::Ref<engine::RectTransform>> Feature_6_RewardItems;
    std::vector<engine::Ref<engine::Text>> Feature_6_RewardTexs;
    engine::Ref<engine::RectTransform> Feature_6_RewardSelectRect;
    std::shared_ptr<Svr_Ridur88FeatureResultEventData> Svr_Ridur88DiceMiniGameEventData_N;
    std::shared_ptr<audio::AudioClip> Feature_6_Scroll, Feature_6_Open;

    engine::Ref<engine::RectTransform> Feature_12345Continue_ContainerRect;
    engine::Ref<engine::Text> Feature_12345Continue_Tex;

    // The board's ladder as the bundle gives it: the multipliers for 1, 2, ... positions, joined by ",".
    std::string RewardLadder;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The machine whose seat the dialog asks its server, its room and zone and its music, and takes its answers
    // into. A dialog its machine has not linked yet finds the machine it lives under, once, when it first needs
    // one; a dialog under no machine asks none and hears no answer.
    void LinkMachine(SlotMachineController& machine);

    virtual void Show(const std::shared_ptr<SpinEventData>& spinEventData);
    virtual void ShowEnd();
    virtual void OnTypeSelect(std::int32_t inType);

    std::shared_ptr<IEventData> OnRidur88Feature(std::shared_ptr<IEventData> payload);
    std::shared_ptr<IEventData> OnRidur88DiceMiniGame(std::shared_ptr<IEventData> payload);
    void Feature_12345Continue_Ok();
    void OnRollBtn();
    void Feature_6_RollBtnEnable(bool enable);
    void Feature_6_Show();
    void Feature_6Continue_Show();

    // The upper type-5 picture for a drawn count, and the lower one for a drawn type.
    static std::size_t UpPictureFor(std::int32_t freeSpinNum);
    static std::size_t DownPictureFor(std::int32_t featureMode);
    // The coins a game of `collected` positions pays at `bet` (0 for none or beyond the ladder).
    std::int64_t Reward(std::int64_t bet, std::size_t collected) const;
    // From a show with all six type buttons until the dialog closes: its choice, the server's answer to it, the
    // dice game or the resumed feature's count is before the player, and the dialog closes itself when done.
    bool InPlay() const { return inPlay_; }

private:
    // The dialog's parts from its children, where the bundle links none of them: "Types" with its "Bg" and the
    // buttons "Type1" to "Type6"; "Type5Word", "Type5Effect", "Type5Result" with "Up" and "Down"; "Board" with
    // "Bg", "Roll", "RollsLeft", "Win", "Marker", the dice "Die0", "Die1", ... and the rungs "Rung1", "Rung2", ...
    // (each with its text); "Continue" with "Count" and "Ok".
    void BindChildren();
    void Feature_12345Continue_Intial();
    void Feature_6_Intial();
    void Feature_12345Continue_Show();
    engine::Routine OnTypeSelectProcess();
    engine::Routine Feature_6_ShowProcess();
    engine::Routine OnRidur88DiceMiniGameProcess();
    void Close();
    void RegisterHandlers(bool add);
    void SetTypeButton(std::size_t index, bool enabled);
    void PopIn(engine::RectTransform* panel);
    void DiceReset(bool frozen);
    void DiePlay(std::size_t position, const char* animation);
    void Marker(std::size_t collected);
    void MarkerHidden();
    std::int64_t RecordBet() const;

    MachineSession& Seat();

    PartMachine machine_;
    bool handlers_ = false;
    // The answers' handlers are in the machine's seat (none when there was no machine to take them).
    bool seated_ = false;
    bool inPlay_ = false;
};
