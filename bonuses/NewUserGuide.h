#pragma once
// The new-player guide inside the first machine, a panel of the game scene's front layer. The game scene
// activates it and starts it (INewUserGuide, installed while the guide lives) when the player record still has
// NeedNewUserGuide. Tips, all on real time:
//   step 1  a hand double-tapping the spin button (four 0.16 s moves, then 3 s) at the bottom bar until the first
//           "Spin" clears the flag; the tip hides at the next 0.2 s check
//   then 16 s later tip 2 at the top bar, 6 s later tip 3 at the bottom bar, 6 s later tips 4 and 5 at the top
//   bar, one after another: each pops in (0.4 s, back-out), stays 6 s, pops out (0.4 s, back-in) and hides.
// Locked bets: "BetLevelLimit" (bet-up pressed at the bottom bar's BetIndexLimit) shows the next one, two or three
// locked steps of the room's bet options with "Level {0}" and the bet in "N0", at the bottom bar, for 2 s; the
// portrait panels (_V) in portrait machines. Ignored while a pop-up shows, without a bottom bar or bet options,
// and while the guide is not active. Main thread only.

#include <array>
#include <memory>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "slots/scene/INewUserGuide.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
namespace ProtoMessage {
class BetOption;
}

class NewUserGuide final : public engine::Component, public INewUserGuide {
public:
    static constexpr float CheckSeconds = 0.2f;
    static constexpr float TapSeconds = 0.16f;
    static constexpr float TapRepeatSeconds = 3.0f;
    static constexpr float FirstTipDelaySeconds = 16.0f;
    static constexpr float TipGapSeconds = 6.0f;
    static constexpr float TipShowSeconds = 6.0f;
    static constexpr float PopSeconds = 0.4f;
    static constexpr float BetLevelLimitShowSeconds = 2.0f;
    static constexpr int BetLevelLimitStepsMax = 3;

    engine::Ref<engine::GameObject> Step1Go, SpinIma;
    engine::Vector2 SpinStartPos{0.0f, 0.0f};
    engine::Vector2 SpinEndPos{0.0f, -20.0f};
    engine::Ref<engine::GameObject> Step2Go, Step3Go, Step4Go, Step5Go;
    engine::Ref<engine::GameObject> Step2Ima, Step3Ima, Step4Ima, Step5Ima;

    bool IsBetLevelLimitEffect = false;
    // Pop-up n (1 to 3 locked steps) and its popping part; the _V forms are the portrait panels.
    engine::Ref<engine::GameObject> BetLevelLimitRect_1, BetLevelLimitRect_2, BetLevelLimitRect_3;
    engine::Ref<engine::GameObject> BetLevelLimitRect_1_V, BetLevelLimitRect_2_V, BetLevelLimitRect_3_V;
    engine::Ref<engine::GameObject> BetLevelLimitIma_1, BetLevelLimitIma_2, BetLevelLimitIma_3;
    engine::Ref<engine::GameObject> BetLevelLimitIma_1_V, BetLevelLimitIma_2_V, BetLevelLimitIma_3_V;
    // The level and amount texts of pop-up n, entry k for its step k (BetLevelLimitLevelTex_2_1 is
    // BetLevelLimitLevelTex_2[1]).
    std::vector<engine::Ref<engine::Text>> BetLevelLimitLevelTex_1, BetLevelLimitAmountTex_1;
    std::vector<engine::Ref<engine::Text>> BetLevelLimitLevelTex_2, BetLevelLimitAmountTex_2;
    std::vector<engine::Ref<engine::Text>> BetLevelLimitLevelTex_3, BetLevelLimitAmountTex_3;
    std::vector<engine::Ref<engine::Text>> BetLevelLimitLevelTex_1_V, BetLevelLimitAmountTex_1_V;
    std::vector<engine::Ref<engine::Text>> BetLevelLimitLevelTex_2_V, BetLevelLimitAmountTex_2_V;
    std::vector<engine::Ref<engine::Text>> BetLevelLimitLevelTex_3_V, BetLevelLimitAmountTex_3_V;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void NewUserGuideStart() override;
    Dispatcher::DispatchEventHandler::Result OnSpin(std::shared_ptr<IEventData> data);
    Dispatcher::DispatchEventHandler::Result OnBetLevelLimit(std::shared_ptr<IEventData> data);

private:
    struct Popup {
        engine::GameObject* rect;
        engine::GameObject* ima;
        std::vector<engine::Ref<engine::Text>>* levels;
        std::vector<engine::Ref<engine::Text>>* amounts;
    };
    Popup PopupOf(int steps, bool vertical);
    static bool NeedGuide();
    engine::Routine NewUserGuideProcess();
    engine::Routine SpinTipEffect();
    engine::Routine TipStep(engine::GameObject* step, engine::GameObject* ima, bool atTopBar);
    engine::Routine BetLevelLimitEffect(Popup popup, std::vector<std::shared_ptr<ProtoMessage::BetOption>> steps);
    bool registered_ = false;
};
