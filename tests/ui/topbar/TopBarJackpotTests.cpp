// The top bar's timed progressive jackpot: the qualification notice once per crossing of the minimum bet, the
// pools shown at the bet's multiplier and rescaled on bet changes (a multiplier of 0 is not divided by), the
// countdown that removes the display, the four-pool roll from a win to the won panel, whose close frees the
// machine and credits the coins, and the jackpot event art on the roll, the won panel and the lobby's tile bars.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TopBarFixture.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/BottomOpEventData.h"
#include "app/payloads/JackpotBroadcastEventData.h"
#include "app/payloads/JackpotInfoEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/configrecords/JackpotsConfig.h"
#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/bundles/BundleAsset.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "ui/topbar/ITopBarChallengePages.h"
#include "ui/topbar/ITopBarLobby.h"
#include "net/ITopBarJackpot.h"
#include "ui/effects/numbers/NumberStep.h"
#include "ui/topbar/ITopBarMachine.h"

namespace topbartest {
namespace {

// The machine screen as the bar sees it.
class FakeMachine : public ITopBarMachine {
public:
    std::int32_t GameRommId() const override { return 1; }
    std::int32_t GameRommCode() const override { return 1; }
    // The same record is handed out on each call, so a flag the bar sets on it, such as
    // IsGotJackpotResult, can be read back through `spin`.
    std::shared_ptr<SpinEventData> MachineSpinEventData() const override { return spin; }
    // The lobby test runs without Enter, so `root` can still be empty here; the answer is then
    // null instead of a call through an empty reference.
    engine::Transform* MachineRoot() const override { return root != nullptr ? root->transform() : nullptr; }
    std::shared_ptr<SpinEventData> spin = std::make_shared<SpinEventData>();
    engine::Ref<engine::GameObject> root;
};

// The jackpot event art's bundle: its eight templates, read by name as the events layer reads its holder.
constexpr const char* kArtNames[] = {"HomeJackpotTitleEffect", "HomeJackpotBgEffect", "JackpotRollItemEffect",
                                     "JackpotPanelEffect",     "JackpotFireGrand",    "JackpotFireMajor",
                                     "JackpotFireMinor",       "JackpotFireMini"};

// Answers bundle loads from a template built as text, so no bundle file is needed, and keeps a
// record of what was asked for.
class ArtBundles : public IBundleService {
public:
    // The request is written down as kind/bundle@version:asset before it is answered, so a test
    // can compare the whole request as one string. A load is returned even when the art does not
    // arrive; this method then leaves its asset unset, and the caller still gets an object rather
    // than null.
    std::shared_ptr<IBundleLoad> LoadAssetAsync(const std::string& kind, const std::string& bundleName,
                                                std::int32_t version, const std::string& assetName,
                                                engine::BundleAssetKind) override {
        asked.push_back(kind + "/" + bundleName + "@" + std::to_string(version) + ":" + assetName);
        auto load = std::make_shared<TestLoad>();
        if (arrives) {
            std::string children;
            // Joins the children into one JSON list. The comma goes in before the second and later
            // entries, because a leading or trailing comma would make the text invalid.
            for (const char* name : kArtNames) {
                if (!children.empty()) children += ",";
                // The templates start inactive, so an effect the tests find active has been
                // switched on after it was made.
                children += R"({"name": ")" + std::string(name) + R"(", "active": false})";
            }
            auto asset = std::make_shared<engine::TemplateAsset>();
            asset->objectTemplate =
                engine::ObjectTemplate::FromText(bundleName, R"({"name": "Art", "children": [)" + children + "]}");
            load->asset = asset;
        }
        return load;
    }
    std::vector<std::string> asked;
    // Read at the moment of the request, so a test has to set it before the bar asks for the art.
    bool arrives = true;
};

// Reads the templates out of the instance the bar has made, by child name, so the names here must
// match those ArtBundles writes into the template.
class ArtPages : public ITopBarChallengePages {
public:
    std::optional<JackpotArt> JackpotArtOf(engine::GameObject& made) override {
        JackpotArt art;
        art.Holder = made.transform();
        // Find gives null for an absent child. Checking that first leaves the matching field null
        // instead of asking a null transform for its object.
        const auto find = [&made](const char* name) {
            engine::Transform* found = made.transform()->Find(name);
            return found != nullptr ? found->gameObject() : nullptr;
        };
        art.HomeJackpotTitleEffect = find("HomeJackpotTitleEffect");
        art.HomeJackpotBgEffect = find("HomeJackpotBgEffect");
        art.JackpotRollItemEffect = find("JackpotRollItemEffect");
        art.JackpotPanelEffect = find("JackpotPanelEffect");
        // The order is the tier order, since a fire is picked by the won tier's number: a win of
        // tier 2 is expected to burn JackpotFireMinor, the third entry.
        art.Fires = {find("JackpotFireGrand"), find("JackpotFireMajor"), find("JackpotFireMinor"),
                     find("JackpotFireMini")};
        return art;
    }
};

// Plays the lobby's side: a test fills `bars` with tiles and the jackpot code asks for them by
// type.
class ArtLobby : public ITopBarLobby {
public:
    std::vector<engine::Transform*> HomeJackpotBars(std::int32_t type) const override {
        std::vector<engine::Transform*> found;
        // Tiles are given for type 3 alone. Another type gets an empty list, which is a valid
        // answer and not an error.
        if (type == 3)
            for (const auto& bar : bars) found.push_back(bar->transform());
        return found;
    }
    // Holds references to the tiles, while HomeJackpotBars gives out bare pointers, which are good
    // as long as the tiles exist.
    std::vector<engine::Ref<engine::GameObject>> bars;
};

// Bet steps of the room: 100, 200, 500, 1000, 2000 coins.
constexpr std::int32_t kBets[] = {100, 200, 500, 1000, 2000};

// Drives a real bar by events and fakes. A test calls WithArt first if it needs the art, then
// Enter, and after that uses BetAt, Pools and Win to play the server and the player.
class TopBarJackpotTest : public TopBarTest {
protected:
    void SetUp() override {
        TopBarTest::SetUp();
        ServiceSlot<ITopBarMachine>::Install(&machine);
        // The same id that Win writes into its broadcast as a number, so the broadcast reads as
        // this player's own.
        UserModel::instance->UserID = "42";
        bus.Watch(std::vector<std::string>{"BottomOpEnable", "Svr_ChipsUpdate"});
    }
    // The fakes are members of the fixture or locals of a test, so the slots are emptied here;
    // otherwise they would point at destroyed objects when the next test starts. The slots are
    // emptied whether or not the test filled them.
    void TearDown() override {
        ServiceSlot<ITopBarMachine>::Clear();
        ServiceSlot<IBundleService>::Reset();
        ServiceSlot<ITopBarChallengePages>::Reset();
        ServiceSlot<ITopBarLobby>::Reset();
        TopBarTest::TearDown();
    }
    // The configuration names the art and the bar's loads are answered by `artBundles`.
    void WithArt() {
        ServiceSlot<IBundleService>::Install(&artBundles);
        ServiceSlot<ITopBarChallengePages>::Install(&artPages);
        ClientBase::IsConfigSettingSetFromNet = true;
        TopBar::JackpotsConfig = std::make_shared<::JackpotsConfig>();
        // One name serves two parts of the request: the art test expects it in lower case as the
        // bundle and unchanged as the asset.
        TopBar::JackpotsConfig->Name = "LumoraEventJackpot";
        TopBar::JackpotsConfig->DownloadVersion = 3;
    }

    // A machine screen (Front, Middle, the machine's root and the bar's holder) with a started bar, in a room
    // whose timed jackpot has these bet multipliers.
    void Enter(std::int32_t type, std::vector<double> multipliers, std::int64_t leftMs = 600000) {
        // The order matters. The stage and the zone reply are in place before the bar is attached,
        // and the room is joined last, when the bar has started and can receive the event.
        stage = engine::GameObject::Create("Stage");
        engine::GameObject::Create("Front", stage);
        engine::GameObject::Create("Middle", stage);
        // The tests read this object's x position to see the machine move aside for the jackpot
        // panel and come back.
        machine.root = engine::GameObject::Create("Machine", stage);
        ClientBase::JoinZoneResp_N = zone;
        bar = TopBarLayout::Attach(*engine::GameObject::Create("Holder", stage), "GamePlay");
        // The bar hears "Spin" and "SpinEnd" from 0.3 s after its start.
        Seconds(0.4f);
        JoinRoom(type, std::move(multipliers), leftMs);
        // The bar's own jump to the zone reply's balance is not what these tests watch.
        bus.Clear();
    }
    // Enter ends with this, and a test can call it again to replace the room's data under a
    // running bar, as the test of the zero multiplier does.
    void JoinRoom(std::int32_t type, std::vector<double> multipliers, std::int64_t leftMs) {
        auto room = std::make_shared<ProtoMessage::JoinRoomResp>();
        room->bet_config = std::make_shared<ProtoMessage::BetConfig>();
        for (const std::int32_t bet : kBets) {
            auto option = std::make_shared<ProtoMessage::BetOption>();
            option->bet = bet;
            room->bet_config->bet_option.push_back(option);
        }
        room->jackpot_info = std::make_shared<ProtoMessage::JackpotInfo>();
        room->jackpot_info->type = type;
        room->jackpot_info->left_time = leftMs;
        // Multipliers are matched to kBets by index, so there may be at most five. With {0, 0, 1,
        // 2, 4} the bets 100 and 200 get 0, 500 gets 1, 1000 gets 2 and 2000 gets 4, which makes
        // 500 the lowest bet that qualifies.
        for (std::size_t i = 0; i < multipliers.size(); ++i) {
            auto info = std::make_shared<ProtoMessage::BetInfo>();
            info->bet = kBets[i];
            info->multiplier = multipliers[i];
            room->jackpot_info->bet_options.push_back(info);
        }
        // The event is raised without a payload, so the room has to be stored before it; the other
        // way round the bar would react to the previous room.
        ClientBase::JoinRoomResp_N = room;
        Raise("Svr_GameRoomJoined");
    }
    // Takes a position in kBets, 0 to 4, and sends both that position and the coins it stands for:
    // BetAt(3) is a bet of 1000.
    void BetAt(std::int32_t index) {
        auto bet = std::make_shared<BetEventData>();
        bet->BetIndex = index;
        bet->Bet = kBets[index];
        Raise("Bet", bet);
    }
    // Values are given at multiplier 1, in tier order from the largest pool. The bar does the
    // scaling, so 50000 sent here is shown as $100,000 at multiplier 2.
    static void Pools(std::vector<std::int64_t> values) {
        auto answer = std::make_shared<JackpotResultEventData>();
        answer->JackpotList = std::move(values);
        Raise("GeneralGetJackPot", answer);
    }
    // The player's own broadcast of a win of that tier, then the win's coin change.
    static void Win(std::int32_t tier, std::int64_t amount) {
        // Tier 0 is the first pool of the list given to Pools. The broadcast names the tier and
        // the bonus carries the coins, and the tests rely on the two coming in this order.
        auto broadcast = std::make_shared<JackpotBroadcastEventData>();
        broadcast->UserID = 42;
        broadcast->Type = tier;
        broadcast->Jackpot = amount;
        Raise("JackpotBroadcastMessage", broadcast);
        auto bonus = std::make_shared<Svr_JackpotBonusEventData>();
        bonus->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
        bonus->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N = std::make_shared<ProtoMessage::UpdateChipsResp>();
        bonus->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->changeChips = amount;
        // 1234567 is the balance before the win, so a win of 400020 must leave the coin display
        // heading for 1634587.
        bonus->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->finalChips = 1234567 + amount;
        Raise("Svr_JackpotBonusCollect", bonus);
    }
    // Collects the texts in tier order, so that one comparison covers the whole row and a failure
    // prints it.
    std::vector<std::string> FourTexts() const {
        std::vector<std::string> texts;
        for (const auto& text : bar->JackpotValuesFour) texts.push_back(text->text);
        return texts;
    }
    // True when both the first and the last mask are up, so a false result tells that at least one
    // of the two is off.
    bool Masked() const { return bar->MaskFour[0]->activeSelf() && bar->MaskFour[3]->activeSelf(); }

    // The slots get plain addresses of these members, which stay valid through TearDown because
    // the fixture is destroyed after it.
    FakeMachine machine;
    ArtBundles artBundles;
    ArtPages artPages;
    BusEvents bus;
    engine::GameObject* stage = nullptr;
};

// The bets go below, below, above, above, below the minimum. The notice thus depends on the state
// left by the previous bet and not on the new bet alone.
TEST_F(TopBarJackpotTest, TheFourPoolNoticeShowsOncePerCrossingOfTheMinimumBet) {
    Enter(3, {0, 0, 1, 2, 4});
    // 500 is kBets[2], the first bet whose multiplier is above 0.
    EXPECT_EQ(bar->JackpotInfoEventData_N->JackportEnableMinBet, 500);
    BetAt(0);
    EXPECT_TRUE(Masked());
    EXPECT_TRUE(bar->InfoPanelFour->activeSelf());
    EXPECT_EQ(bar->InfoTextFour->text, "Minimum bet of 500 to qualify for the jackpot.");
    // Long enough for the bubble to go by itself. If it were still up, the next low bet could not
    // be told apart from one that shows it again.
    Seconds(3.5f);
    EXPECT_FALSE(bar->InfoPanelFour->activeSelf());
    // Another bet too low: no notice again.
    BetAt(1);
    EXPECT_TRUE(Masked());
    EXPECT_FALSE(bar->InfoPanelFour->activeSelf());
    // Crossing upward unlocks without a bubble; two qualifying bets in a row change nothing.
    BetAt(3);
    EXPECT_FALSE(Masked());
    EXPECT_FALSE(bar->InfoPanelFour->activeSelf());
    BetAt(4);
    EXPECT_FALSE(bar->InfoPanelFour->activeSelf());
    // Crossing downward again shows it once more.
    BetAt(0);
    EXPECT_TRUE(Masked());
    EXPECT_TRUE(bar->InfoPanelFour->activeSelf());
}

// Starts from a bet that qualifies, then goes down, stays down and comes back up, so both texts
// and both silent cases are met.
TEST_F(TopBarJackpotTest, TheOnePoolNoticeTellsBothCrossingsAndColoursTheValue) {
    Enter(1, {0, 0, 1, 2, 4});
    BetAt(3);
    // A first bet that qualifies shows no bubble.
    EXPECT_FALSE(bar->InfoPanel->activeSelf());
    EXPECT_EQ(bar->JackpotSign->sprite, bar->EnableJackpotSprite);
    // The text is already written although the bubble stays hidden.
    EXPECT_EQ(bar->InfoText->text, "You are now playing for the jackpot!");
    BetAt(0);
    EXPECT_TRUE(bar->InfoPanel->activeSelf());
    EXPECT_EQ(bar->JackpotSign->sprite, bar->DisableJackpotSprite);
    EXPECT_EQ(bar->InfoText->text,
              "You bet is too low to play for the jackpot. Bet <color=#FFFF00FF>500</color> to play for the jackpot!");
    // The red channel is enough to tell the two colours apart: 207/255 is about 0.812 for a bet
    // too low and 244/255 about 0.957 for one that qualifies, far more than the tolerance.
    EXPECT_NEAR(bar->JackpotValue->color.r, 207.0f / 255.0f, 1e-4f);
    // The first bubble has to be gone before the next low bet, or the check for no new bubble
    // would see the old one.
    Seconds(3.5f);
    BetAt(1);
    EXPECT_FALSE(bar->InfoPanel->activeSelf());
    // A bet of exactly 500 qualifies: the minimum itself counts as enough.
    BetAt(2);
    EXPECT_TRUE(bar->InfoPanel->activeSelf());
    EXPECT_EQ(bar->InfoText->text, "You are now playing for the jackpot!");
    EXPECT_NEAR(bar->JackpotValue->color.r, 244.0f / 255.0f, 1e-4f);
    // The one pool replaces the buy bar once the pools arrive.
    Pools({1234567});
    EXPECT_FALSE(bar->BuyBar->activeSelf());
    EXPECT_TRUE(bar->JackpotBar->activeSelf());
    EXPECT_TRUE(bar->BuyBtn->activeSelf());
    // The bet in force is 500 with multiplier 1, so the pool is shown unscaled.
    EXPECT_EQ(bar->JackpotValue->text, "$1,234,567");
}

// Follows one set of pools through a bet change, a lower answer and a higher answer, each checked
// against the value on show before it.
TEST_F(TopBarJackpotTest, PoolsAreShownAtTheBetsMultiplierAndRescaledWhenTheBetChanges) {
    Enter(3, {0, 0, 1, 2, 4});
    BetAt(0);
    // A bet too low shows the pools as at the minimum qualifying bet (multiplier 1).
    Pools({5000000, 1000000, 200000, 50000});
    EXPECT_TRUE(bar->JackportBarFour->activeSelf());
    EXPECT_EQ(FourTexts(), (std::vector<std::string>{"$5,000,000", "$1,000,000", "$200,000", "$50,000"}));
    // The multiplier goes from 1 to 2, so the values on show double, 5,000,000 to 10,000,000,
    // without a new answer from the server.
    BetAt(3);
    EXPECT_EQ(FourTexts(), (std::vector<std::string>{"$10,000,000", "$2,000,000", "$400,000", "$100,000"}));
    // A later answer counts up; a lower one drops at once.
    Pools({5000000, 1000000, 200000, 40000});
    // 40,000 at multiplier 2 is 80,000, less than the 100,000 on show, so the text is right before
    // a frame has passed.
    EXPECT_EQ(bar->JackpotValuesFour[3]->text, "$80,000");
    // 5,000,450 at multiplier 2 is 10,000,900, which is 900 above what is on show; the other three
    // pools are unchanged.
    Pools({5000450, 1000000, 200000, 40000});
    EXPECT_EQ(bar->Pools.Step(0), 1);
    // Two frames prove that the number has begun to move. The long wait after it proves that it
    // stops exactly at 10,000,900 and does not run past.
    Frames(2);
    EXPECT_NE(bar->JackpotValuesFour[0]->text, "$10,000,000");
    Seconds(31.0f);
    EXPECT_EQ(bar->JackpotValuesFour[0]->text, "$10,000,900");
}

TEST_F(TopBarJackpotTest, AMultiplierOfZeroIsNotDividedByWhenTheBetChanges) {
    // No entry above 0: the pools are shown at 0 and every bet keeps them there.
    Enter(3, {0, 0, 0, 0, 0});
    BetAt(0);
    Pools({5000000, 1000000, 200000, 50000});
    BetAt(4);
    // Going from one bet to the other by new multiplier over old would be 0/0 here, which is not a
    // number and could not be shown as $0.
    EXPECT_EQ(FourTexts(), (std::vector<std::string>{"$0", "$0", "$0", "$0"}));
    // The room's multipliers arrive later: the step from 0 asks again and shows that answer at once.
    JoinRoom(3, {0, 0, 1, 2, 4}, 600000);
    BetAt(3);
    // Scaling the 0 on show by 2/0 would multiply zero by infinity and give a NaN, which would
    // stay in the shown value through later rescales.
    for (std::size_t tier = 0; tier < 4; ++tier) EXPECT_TRUE(std::isfinite(bar->Pools.Shown(tier))) << tier;
    // The flag marks that the next answer is to be shown directly. The texts are compared right
    // after Pools, with no frame in between for counting up.
    EXPECT_TRUE(bar->isChangeBet);
    Pools({5000000, 1000000, 200000, 50000});
    EXPECT_EQ(FourTexts(), (std::vector<std::string>{"$10,000,000", "$2,000,000", "$400,000", "$100,000"}));
}

// The room gives 1000 ms, so the countdown ends inside the test while no roll is running.
TEST_F(TopBarJackpotTest, TheDisplayGoesWhenTheTimeRunsOut) {
    Enter(3, {0, 0, 1, 2, 4}, 1000);
    // The machine's bar is what a spin asks whether the timed jackpot is still on.
    ASSERT_NE(ServiceSlot<ITopBarJackpot>::Get().TopBarJackpotInfo(), nullptr);
    EXPECT_GT(ServiceSlot<ITopBarJackpot>::Get().TopBarJackpotInfo()->LeftTime, 0);
    BetAt(3);
    Pools({5000000, 1000000, 200000, 50000});
    ASSERT_NE(bar->jackPanel, nullptr);
    // The machine stands 110 to the left while the panel is up, and the last check wants it back
    // at 0.
    EXPECT_FLOAT_EQ(machine.root->transform()->localPosition().x, -110.0f);
    // The time runs from the join, so 1.5 s is past its end. The info and the pools are checked
    // now, and the panel and the machine's shift get one more second to go.
    Seconds(1.5f);
    EXPECT_EQ(bar->JackpotInfoEventData_N, nullptr);
    EXPECT_EQ(ServiceSlot<ITopBarJackpot>::Get().TopBarJackpotInfo(), nullptr);
    EXPECT_FALSE(bar->JackportBarFour->activeSelf());
    Seconds(1.0f);
    EXPECT_EQ(bar->jackPanel, nullptr);
    EXPECT_FLOAT_EQ(machine.root->transform()->localPosition().x, 0.0f);
}

// Walks through the whole win: Spin sets state 1, the win 10, SpinEnd 11, and frames carry it on
// to 15, where the won panel is up.
TEST_F(TopBarJackpotTest, TheFourPoolRollReachesTheWonPanelAndItsCloseCreditsTheCoins) {
    Enter(3, {0, 0, 1, 2, 4});
    BetAt(3);
    Pools({5000000, 1000000, 200000, 50000});
    ASSERT_EQ(bar->jackpotRolls.size(), 4u);
    Raise("Spin");
    EXPECT_EQ(bar->JackpotRollState, 1);
    // The win comes between Spin and SpinEnd. It marks the result on the machine's spin record,
    // and the jackpot roll waits for the reels to end.
    Win(2, 400020);
    EXPECT_EQ(bar->JackpotRollState, 10);
    EXPECT_TRUE(machine.spin->IsGotJackpotResult);
    Raise("SpinEnd");
    EXPECT_EQ(bar->JackpotRollState, 11);
    ASSERT_NE(bus.Last<BottomOpEventData>("BottomOpEnable"), nullptr);
    // The bottom controls are locked from the start of the roll until the won panel has closed.
    EXPECT_FALSE(bus.Last<BottomOpEventData>("BottomOpEnable")->IsEnable);

    std::vector<std::int32_t> states;
    // Steps one frame at a time so that a short state is not missed. The limit of 900 frames turns
    // a roll that hangs into a failed check below instead of an endless loop.
    for (int frame = 0; frame < 45 * 20 && bar->JackpotRollState != 15; ++frame) {
        Frames(1);
        // Stores a state when it differs from the last one stored, so a state held for many frames
        // gives one entry. The list begins with 11 because SpinEnd has already set it.
        if (states.empty() || states.back() != bar->JackpotRollState) states.push_back(bar->JackpotRollState);
    }
    EXPECT_EQ(states, (std::vector<std::int32_t>{11, 12, 13, 14, 15}));
    // The winner shows the won tier's picture, at rest at 0.
    EXPECT_EQ(bar->rdmRollsIndex[static_cast<std::size_t>(bar->rollIndex)], 2);
    // rollIndex picks the item that won, and rdmRollsIndex at that position holds the tier whose
    // picture the item carries, here the 2 passed to Win.
    EXPECT_FLOAT_EQ(bar->jackpotRolls[static_cast<std::size_t>(bar->rollIndex)]->transform()->localPosition().y, 0.0f);
    ASSERT_NE(bar->jackportGetItem, nullptr);
    EXPECT_EQ(bar->jackportGetItem->transform()->parent(), bar->FrontContainer.get());
    // While the panel is up the coins are still held back and the machine's result flag is still
    // set.
    EXPECT_EQ(bus.Count("Svr_ChipsUpdate"), 0);
    EXPECT_TRUE(machine.spin->IsGotJackpotResult);

    // The counter runs to the amount, holds 1 s and the panel closes: only then are the coins credited.
    for (int frame = 0; frame < 45 * 30 && bar->jackportGetItem != nullptr; ++frame) Frames(1);
    EXPECT_EQ(bar->jackportGetItem, nullptr);
    // The credit is looked for one frame after the panel has gone.
    Frames(1);
    ASSERT_EQ(bus.Count("Svr_ChipsUpdate"), 1);
    EXPECT_EQ(bus.Last<Svr_ChipsUpdateEventData>("Svr_ChipsUpdate")->UpdateChipsResp_N->changeChips, 400020);
    EXPECT_FALSE(machine.spin->IsGotJackpotResult);
    EXPECT_TRUE(bus.Last<BottomOpEventData>("BottomOpEnable")->IsEnable);
    Frames(2);
    // The target of the coin counter is checked, 1634587, so the test need not wait until the
    // display has counted there.
    EXPECT_EQ(bar->CoinNumberStep->TarNumber, 1234567 + 400020);
}

// Combines two cases: the room's time, 1000 ms, ends while the roll is running, and the player
// taps instead of waiting for the counter.
TEST_F(TopBarJackpotTest, TappingTheWonPanelShowsTheAmountAndClosesHalfASecondLater) {
    Enter(3, {0, 0, 1, 2, 4}, 1000);
    BetAt(3);
    Pools({5000000, 1000000, 200000, 50000});
    Raise("Spin");
    // 10000000 is the first pool, 5000000, at the multiplier 2 of the bet in force.
    Win(0, 10000000);
    Raise("SpinEnd");
    // The time runs out during the roll: the display stays until the panel closes.
    for (int frame = 0; frame < 45 * 20 && bar->JackpotRollState != 15; ++frame) Frames(1);
    ASSERT_EQ(bar->JackpotRollState, 15);
    // The end of the time is noted in IsTimeGone while the info is kept, because the roll and the
    // panel still use the display.
    ASSERT_NE(bar->JackpotInfoEventData_N, nullptr);
    EXPECT_TRUE(bar->JackpotInfoEventData_N->IsTimeGone);
    Frames(3);
    // The tap makes the counter jump to the full amount at once; the close comes later.
    bar->OnEffectClick(bar->jackportGetItem.get());
    EXPECT_EQ(bar->numberStep->CurNumber, 10000000);
    // The panel is still up 0.7 s after the tap and gone by 1.0 s. The coins follow the close and
    // not the tap.
    Seconds(0.7f);
    EXPECT_NE(bar->jackportGetItem, nullptr);
    EXPECT_EQ(bus.Count("Svr_ChipsUpdate"), 0);
    Seconds(0.3f);
    EXPECT_EQ(bar->jackportGetItem, nullptr);
    EXPECT_EQ(bus.Count("Svr_ChipsUpdate"), 1);
    EXPECT_EQ(bar->JackpotInfoEventData_N, nullptr);
}

// Type 2 rolls three items, tiers 0 to 2, so a win of tier 3 has no picture to stop at. The roll
// must still reach 15, or the machine would stay held and the coins unpaid.
TEST_F(TopBarJackpotTest, AThreePoolWinOfATierNotOnTheRollStillEndsInTheWonPanel) {
    Enter(2, {0, 0, 1, 2, 4});
    BetAt(3);
    ASSERT_EQ(bar->jackpotRolls.size(), 3u);
    Raise("Spin");
    Win(3, 5000);
    Raise("SpinEnd");
    for (int frame = 0; frame < 45 * 10 && bar->JackpotRollState != 15; ++frame) Frames(1);
    EXPECT_EQ(bar->JackpotRollState, 15);
    ASSERT_NE(bar->jackportGetItem, nullptr);
    for (int frame = 0; frame < 45 * 20 && bar->jackportGetItem != nullptr; ++frame) Frames(1);
    Frames(1);
    EXPECT_EQ(bus.Count("Svr_ChipsUpdate"), 1);
    EXPECT_FALSE(machine.spin->IsGotJackpotResult);
}

// With type 1 there is no roll: the win alone, without Spin or SpinEnd, leads to the panel, and
// the roll state stays 0.
TEST_F(TopBarJackpotTest, AOnePoolWinShowsTheSinglePanelHalfASecondLater) {
    Enter(1, {0, 0, 1, 2, 4});
    BetAt(3);
    Win(0, 2000);
    // Nothing is up in the same frame as the win; the panel comes after a delay.
    EXPECT_EQ(bar->jackportGetItem, nullptr);
    Seconds(0.6f);
    ASSERT_NE(bar->jackportGetItem, nullptr);
    EXPECT_EQ(bar->jackportGetItem->name(), "JackportGetItemSingle(Clone)");
    EXPECT_EQ(bar->JackpotRollState, 0);
}

}  // namespace
}  // namespace topbartest

namespace topbartest {
namespace {

// Follows the art from its request through the roll to the won panel, and then checks that the
// next spin hides it again.
TEST_F(TopBarJackpotTest, TheJackpotArtDressesTheRollAndBurnsTheWonTiersFireOnTheWonPanel) {
    WithArt();
    Enter(3, {0, 0, 1, 2, 4});
    BetAt(3);
    Pools({5000000, 1000000, 200000, 50000});
    bar->JackpotIntial();
    Seconds(2.5f);
    // The list holds exactly one entry, so the art is asked for once although there are four rolls
    // to dress.
    EXPECT_EQ(artBundles.asked, (std::vector<std::string>{"Promote/lumoraeventjackpot@3:LumoraEventJackpot"}));
    ASSERT_NE(bar->LumoraEventJackpot_N, nullptr);
    // The loaded art stays hidden as a whole. It serves as the source of the copies that are
    // placed on the panel, the rolls and the won panel.
    EXPECT_FALSE(bar->LumoraEventJackpot_N->gameObject()->activeSelf());
    EXPECT_EQ(bar->LumoraEventJackpot_N->transform()->parent(), bar->EventBarContainer->transform());
    EXPECT_EQ(TopBar::LumoraEventData_Jackpot->DownloadVersion, 3);
    // The panel effect and one effect per roll item, hidden until the roll needs them.
    ASSERT_NE(bar->JackpotPanelEffect, nullptr);
    EXPECT_EQ(bar->JackpotPanelEffect->transform()->parent(), bar->jackPanel->transform());
    EXPECT_EQ(bar->JackpotPanelEffect->transform()->localPosition().y, 220.0f);
    ASSERT_EQ(bar->JackpotRollEffect.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bar->JackpotRollEffect[i]->transform()->parent(), bar->jackpotRolls[i]->transform());
        EXPECT_FALSE(bar->JackpotRollEffect[i]->activeSelf());
    }
    EXPECT_FALSE(bar->JackpotPanelEffect->activeSelf());
    ASSERT_EQ(bar->JackportGetEffect.size(), 4u);

    Raise("Spin");
    Win(2, 400020);
    Raise("SpinEnd");
    EXPECT_TRUE(bar->JackpotPanelEffect->activeSelf()) << "the jackpot roll shows the panel effect";
    for (int frame = 0; frame < 45 * 20 && bar->JackpotRollState != 15; ++frame) Frames(1);
    ASSERT_EQ(bar->JackpotRollState, 15);
    // Kept in a local because the check after the next Spin needs this roll's winner, whatever
    // that spin does to rollIndex.
    const auto winner = static_cast<std::size_t>(bar->rollIndex);
    // Comparing each item with `i == winner` also proves that the other three effects are off.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(bar->JackpotRollEffect[i]->activeSelf(), i == winner) << i;
    ASSERT_NE(bar->jackportTransform, nullptr);
    // The fire is expected as the first child, so the test fixes its place among the siblings as
    // well as its tier.
    engine::Transform* fire = bar->jackportTransform->GetChild(0);
    EXPECT_EQ(fire->gameObject()->name(), "JackpotFireMinor(Clone)");
    EXPECT_TRUE(fire->gameObject()->activeSelf());

    // The next spin puts every effect away.
    for (int frame = 0; frame < 45 * 30 && bar->jackportGetItem != nullptr; ++frame) Frames(1);
    Raise("Spin");
    EXPECT_FALSE(bar->JackpotPanelEffect->activeSelf());
    EXPECT_FALSE(bar->JackpotRollEffect[winner]->activeSelf());
}

TEST_F(TopBarJackpotTest, TheLobbysMultiMachineBarsTakeTheArtsTitleAndBackgroundAndNoArtLeavesThemBare) {
    // Both passes share one fixture, so each builds its own screen and takes it down at the end.
    for (const bool arrives : {true, false}) {
        SCOPED_TRACE(arrives ? "the art arrives" : "the art does not arrive");
        WithArt();
        // Set before the bar is started, because the fake reads it when the request comes.
        artBundles.arrives = arrives;
        ArtLobby lobby;
        ServiceSlot<ITopBarLobby>::Install(&lobby);
        Started("Home");
        // The tiles hang under screenRoot, so they are made after Started.
        lobby.bars = {engine::GameObject::Create("HomeJackpotBar", screenRoot),
                      engine::GameObject::Create("HomeJackpotBar", screenRoot)};
        // The first tile gets a child of its own and the second stays empty, so the art is tried
        // on both kinds.
        engine::GameObject::Create("Value", lobby.bars[0]);
        bar->JackpotIntial();
        Seconds(1.0f);
        for (const auto& tile : lobby.bars) {
            if (!arrives) {
                // Without art the tiles keep what they had: one child in the first, none in the
                // second.
                EXPECT_EQ(tile->transform()->childCount(), tile == lobby.bars[0] ? 1 : 0);
                continue;
            }
            // Background first, title second. In the first tile this puts both ahead of the Value
            // child that was there before.
            engine::Transform* background = tile->transform()->GetChild(0);
            engine::Transform* title = tile->transform()->GetChild(1);
            EXPECT_EQ(background->gameObject()->name(), "HomeJackpotBgEffect(Clone)");
            EXPECT_EQ(title->gameObject()->name(), "HomeJackpotTitleEffect(Clone)");
            EXPECT_EQ(title->localPosition().y, 40.0f);
            EXPECT_TRUE(title->gameObject()->activeSelf());
            EXPECT_TRUE(background->gameObject()->activeSelf());
        }
        // `lobby` is a local of this pass, so the slot must let go of it before the pass ends.
        ServiceSlot<ITopBarLobby>::Reset();
        engine::Object::Destroy(screenRoot);
        TopBar::JackpotsConfig = nullptr;
        artBundles.asked.clear();
        // Gives the destroyed screen a frame to go before the next pass builds another.
        Frames(1);
    }
}

}  // namespace
}  // namespace topbartest
