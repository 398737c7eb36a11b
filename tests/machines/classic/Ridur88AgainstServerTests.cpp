// ridur88 (11) played through the real client against the local game server's real maths, stepped at 45 frames
// per second, with the start dialog of its bundle: a player who takes the types 1 to 6 in turn at each feature
// (rolling the dice board whenever it lets him) plays two thousand spins whose every round the client showed as
// the server played it, retriggers queuing features on both sides, and whose coins end where the server's do.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "machines/classic/SlotMachineController_ridur88.h"
#include "machines/classic/TipFreeSpinStartStart_ridur88.h"
#include "net/MachineServices.h"
#include "platform/engine/bundles/BundleFormat.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "tests/TestPaths.h"
#include "tests/slots/MachineServerTestSupport.h"
#include "tools/roundcheck/PresentedSpinCapture.h"
#include "tools/roundcheck/RoundComparison.h"
#include "ui/effects/registry/EffectComponents.h"

namespace {

constexpr std::int32_t kBet = 100;
constexpr std::uint64_t kSeed = 20261227;

// The player at the dialog: the next type once it asks for one (after a look of `ChoiceFrames`), the roll whenever
// the board lets him.
class DialogPlayer : public engine::Component {
public:
    void Update() override {
        auto* dialog = gameObject()->GetComponent<TipFreeSpinStartStart_ridur88>();
        if (dialog == nullptr || !gameObject()->activeInHierarchy()) return;
        const auto& types = dialog->SelectFeatureContainerRect;
        if (!dialog->IsTypeSelect && types && types->gameObject()->activeSelf() && ++looked > ChoiceFrames) {
            looked = 0;
            dialog->OnTypeSelect(Next);
            Chosen.push_back(Next);
            Next = Next % 6 + 1;
        }
        const auto& board = dialog->Feature_6_ContainerRect;
        if (board && board->gameObject()->activeSelf() && dialog->Feature_6_RollBtn &&
            dialog->Feature_6_RollBtn->interactable) {
            dialog->OnRollBtn();
            ++Rolls;
        }
        const auto& resumed = dialog->Feature_12345Continue_ContainerRect;
        if (resumed && resumed->gameObject()->activeSelf()) dialog->Feature_12345Continue_Ok();
    }
    std::vector<std::int32_t> Chosen;
    int Rolls = 0;
    int ChoiceFrames = 0;
    std::int32_t Next = 1;

private:
    int looked = 0;
};

class Ridur88AgainstServerTest : public slottest::MachineServerTest {
protected:
    // The machine's controller with the start dialog of its packed bundle under it, as the bundle builds them.
    void EnterWithDialog() {
        EffectComponents::Register();
        std::ifstream in(std::filesystem::path(testpaths::BundlesDir()) / "Android_1" / "ASTC" / "slotmachine_11",
                         std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto bundle = engine::BundleFile::Read(bytes);
        const engine::BundleEntry* machineObject = bundle.Find("SlotMachine_11");
        ASSERT_NE(machineObject, nullptr);
        const auto text = bundle.Bytes(*machineObject);
        const auto bundleObject = nlohmann::json::parse(text.begin(), text.end());
        std::optional<engine::ObjectTemplate> dialog;
        for (const auto& child : bundleObject["children"]) {
            if (child["name"] == "TipFreeSpinStartStart")
                dialog = engine::ObjectTemplate::FromText("SlotMachine_11 dialog", child.dump());
        }
        ASSERT_TRUE(dialog.has_value());
        ClientBase::JoinRoomResp_N = nullptr;
        client->RoomEnter_SlotId(11);
        ASSERT_TRUE(StepUntil([] { return ClientBase::JoinRoomResp_N != nullptr; }));
        screen = engine::GameObject::Create("Screen");
        auto* object = engine::GameObject::Create("Controller", engine::GameObject::Create("Machine", screen));
        engine::GameObject::Create("Reels", object)->AddComponent<SlotReelsController>();
        engine::GameObject* tip = dialog->Instantiate(object->transform());
        ASSERT_NE(tip, nullptr);
        player = tip->AddComponent<DialogPlayer>();
        machine = object->AddComponent<SlotMachineController_ridur88>();
        Frames(8);
        ASSERT_EQ(machine->FreeSpinStartStartTip.get(), tip) << "the bundle's dialog is the start pop-up";
        bet = std::make_shared<BetEventData>();
        bet->BetIndex = 0;
        bet->Bet = kBet;
        bet->Line = 25;
        Dispatcher::Dispatch("Bet", bet);
        Frames(1);
    }

    DialogPlayer* player = nullptr;
};

TEST_F(Ridur88AgainstServerTest, EveryRoundIsShownAsPlayedWithTheDialogsFeaturesAndQueuedRetriggers) {
    game->Game().MachineSide().Seed(kSeed);
    ASSERT_NO_FATAL_FAILURE(LoadBundle(11));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Listen({"Svr_ChipsUpdate"});
    ASSERT_NO_FATAL_FAILURE(EnterWithDialog());
    std::optional<gameserver::RoundRecord> last;
    int queued = 0;
    for (int spin = 0; spin < 2000 || InSeries(); ++spin) {
        const auto played = NextSpin();
        ASSERT_TRUE(played) << "spin " << spin;
        const auto rounds = server->Rounds().Rounds(PlayerId(), 11, last ? last->Id : 0, 1);
        ASSERT_EQ(rounds.size(), 1u) << "spin " << spin;
        // The coins shown once a series is over, a dice game's pay included, are those the next round starts from.
        if (seriesEndShown) {
            EXPECT_EQ(*seriesEndShown, rounds.front().BalanceBefore)
                << "coins shown at the series' end, before round " << rounds.front().Id;
        }
        last = rounds.front();
        queued += last->After.QueuedFeatures > last->Before.QueuedFeatures ? 1 : 0;
        EXPECT_EQ(RoundComparison::Compare(PresentedSpinCapture::Capture(*machine, Shown()), *last), "");
        ASSERT_LT(spin, 3000) << "the series ends";
    }
    StepUntil([&] { return !InSeries(); });
    Frames(3);
    EXPECT_EQ(Shown(), server->Players().Find(PlayerId())->Chips);
    int free = 0;
    for (const auto& r : server->Rounds().Rounds(PlayerId(), 11)) free += r.Played == gameserver::RoundRecord::Free;
    EXPECT_GT(free, 0) << "features played free spins";
    EXPECT_GE(player->Chosen.size(), 6u) << "every type was taken";
    EXPECT_GT(player->Rolls, 0) << "the dice game was played";
    RecordProperty("queued_features", queued);
}

// A player who looks at the choice for longer than a held pop-up may stay open: the dialog waits for the choice and
// the server's answer to it, and the free spins shown are the chosen type's only, not the trigger's count on top.
TEST_F(Ridur88AgainstServerTest, AChoiceTakenAfterThePopUpTimeoutStartsTheChosenTypesSpinsOnly) {
    ASSERT_NO_FATAL_FAILURE(LoadBundle(11));
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    Listen({"Svr_ChipsUpdate"});
    ASSERT_NO_FATAL_FAILURE(EnterWithDialog());
    game->Game().MachineSide().AllowTestStops(true);
    MachineServices::SpinTestData = true;
    const std::shared_ptr<void> restore(nullptr, [](void*) { MachineServices::SpinTestData = false; });
    player->ChoiceFrames = static_cast<int>((machine->TipCloseTimeoutSet + 5.0f) * 45.0f);
    player->Next = 4;
    const auto trigger = Spin({34, 15, 29, 5, 42});  // three scatters: a feature to choose
    ASSERT_TRUE(trigger);
    ASSERT_GT(trigger->Spin->free_spin_num, 0);
    const auto triggerRound = server->Rounds().Rounds(PlayerId(), 11, 0, 1);
    ASSERT_EQ(triggerRound.size(), 1u);
    ASSERT_TRUE(NextSpin());
    const auto first = server->Rounds().Rounds(PlayerId(), 11, triggerRound.front().Id, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(player->Chosen, std::vector<std::int32_t>{4});
    EXPECT_EQ(first.front().Played, gameserver::RoundRecord::Free);
    EXPECT_EQ(RoundComparison::Compare(PresentedSpinCapture::Capture(*machine, Shown()), first.front()), "");
}

}  // namespace
