// ZedereVarizedezo (machine 75) at 45 frames per second on scripted replies and its shipped definition: the room's
// meter records are the working copy of the visit; each spin start counts the bet's wild spins down (clearing a
// reel's keys at its last wild spin) and makes those reels wild with their wild-coloured pictures; a reply that
// raises a meter holds the end of the spin until its keys have flown, then its values are taken over (a bet new to
// the copy gets a record); a bet change shows the meters of the new bet; a retrigger in free spins shows the added
// pop-up before the bar counts the spins and keeps the free-spin type; each award lights a heart, and a super award
// takes its meters over at the start, plays the super strips and meters at the average bet, and at its end puts the
// hearts out and returns the bar to the step of the meter key.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replies/Svr_SpinEventData.h"
#include "machines/kit/series/FreeSpinsAddedTip.h"
#include "machines/kit/series/SuperFreeSpinBet.h"
#include "machines/wheel/KeyMeters_ZedereVarizedezo.h"
#include "machines/wheel/SlotMachineController_ZedereVarizedezo.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "tests/TestPaths.h"
#include "tests/slots/PresentationTestSupport.h"
#include "tests/slots/SlotMachineTestSupport.h"

namespace {

using Machine = SlotMachineController_ZedereVarizedezo;
using Rules = slotdef::Rules_ZedereVarizedezo;
using Ints = std::vector<std::int32_t>;

class Reports : public engine::IScreenListener {
public:
    void Shown(std::string_view where, std::string_view text) override {
        if (where == Machine::ShownMeters) shown.emplace_back(text);
        if (where == Machine::ShownSuper || where == SuperFreeSpinBet::Shown) super.emplace_back(text);
        if (where == KeyMeters_ZedereVarizedezo::ShownAt) {
            panels.emplace_back(text);
            shown.emplace_back(text);
        }
    }
    std::vector<std::string> shown, super, panels;
};

std::shared_ptr<ProtoMessage::PawSitivelyInfoMsg> Record(std::int32_t bet, Ints gold, Ints wild) {
    auto record = std::make_shared<ProtoMessage::PawSitivelyInfoMsg>();
    record->bet = bet;
    record->goldNumList = std::move(gold);
    record->wildNumList = std::move(wild);
    return record;
}

class ZedereVarizedezoTest : public slottest::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        engine::ScreenListener::Install(&reports);
        std::ifstream in(std::string(testpaths::SourceDir()) + "/assets/SlotMachines/SlotMachine_75_SlotData.xml");
        std::ostringstream text;
        text << in.rdbuf();
        bundle.text = text.str();
        machineOf = [this] {
            auto* object = slottest::StickyMachineObject();
            zedere = object->AddComponent<Machine>();
            machine = zedere;
            slottest::MachineFixture::Frames(8);
            return zedere;
        };
    }
    void TearDown() override {
        PresentationTest::TearDown();
        engine::ScreenListener::Uninstall(&reports);
    }

    // A losing reply at bet 100 showing `keyCell` (a key symbol at the first row of reel 0 when above 0), with
    // the meters after it.
    static slottest::ReplyEdit Reply(std::int32_t keyCell, Ints gold, Ints wild, std::int32_t bet = 100) {
        return [=](ProtoMessage::SpinResp& reply) {
            reply.element = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5};
            if (keyCell > 0) reply.element[0] = keyCell;
            reply.strip_start_indexes = {0, 0, 0, 0, 0};
            reply.pawSitivelyInfoMsg = Record(bet, gold, wild);
        };
    }

    std::vector<std::string> Sprites(int reel) const {
        std::vector<std::string> names;
        for (const auto& cell : zedere->Grid().CurReelSymbolResultListDic.at(reel))
            names.push_back(cell->SymbolSpriteNameSet);
        return names;
    }

    bool Reported(const std::string& text) const {
        return std::find(reports.shown.begin(), reports.shown.end(), text) != reports.shown.end();
    }

    bool ReportedSuper(const std::string& text) const {
        return std::find(reports.super.begin(), reports.super.end(), text) != reports.super.end();
    }
    // The bottom bar's answer to "BetSet": "Bet" with the step, the line and any special bet.
    void BarAnswers() {
        Dispatcher::Register("BetSet", Dispatcher::DispatchEventHandler(this, "bar:BetSet", [](EventArg data) {
                                 Dispatcher::Dispatch("Bet", data);
                                 return nullptr;
                             }));
    }
    // Six strip sets: the definition's strips, and super strips of keys and 7s.
    void SixStripSets() {
        for (int set = 0; set < 6; ++set) {
            auto info = std::make_shared<ProtoMessage::StripInfo>();
            for (int reel = 0; reel < Rules::Reels; ++reel)
                info->strip.push_back(set < 4 ? "1.2.3.4.5.6.7.8" : "14.7.7.7");
            room->strip_info.push_back(info);
        }
    }
    using EventArg = std::shared_ptr<IEventData>;

    KeyMeters_ZedereVarizedezo& panels() const { return *zedere->Panels; }
    static float Distance(const engine::Vector3& a, const engine::Vector3& b) {
        const float dx = a.x - b.x, dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }

    Reports reports;
    Machine* zedere = nullptr;
};

TEST_F(ZedereVarizedezoTest, AMeterFillsOverSpinsThenItsReelIsWildForItsSpinsAndItsKeysClearAtTheLast) {
    room->pawSitivelyInfoMsg = {Record(100, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0})};
    BuildAndBet();
    EXPECT_TRUE(Reported("the bet of 100 shows keys 1/3, 0/3, 0/3, 0/3, 0/3"));
    auto& copy = *room->pawSitivelyInfoMsg.front();

    // A 2-key symbol fills reel 1's meter: the server starts three wild spins.
    script.push_back(Reply(Rules::KeyTwo, {3, 0, 0, 0, 0}, {3, 0, 0, 0, 0}));
    Dispatcher::Dispatch("Spin");
    ASSERT_TRUE(StepUntil([&] { return zedere->Grid().CurReelStopEffectCompleteIndex >= Rules::Reels - 1; }, 20.0f));
    EXPECT_TRUE(zedere->IsGoldNumData);
    EXPECT_TRUE(zedere->IsWildNumData);
    const long long landed = engine::Time::frameCount();
    // The key's two keys leave its cell one after the other and fly to the meter's slots 2 and 3.
    engine::Transform* flying = panels().EffectExtra.get();
    ASSERT_TRUE(StepUntil([&] { return flying->childCount() == 2; }, 2.0f));
    const engine::Vector3 aim = panels().SlotPosition(false, 0, 2);
    engine::Transform* last = flying->GetChild(1);
    EXPECT_GT(Distance(last->position(), aim), 1.0f) << "still on its way";
    ASSERT_TRUE(StepUntil([&] { return Distance(last->position(), aim) < 0.5f; }, 1.0f));
    EXPECT_TRUE(Reported("2 keys fly from reel 1 row 1 to meter slots 2, 3"));
    ASSERT_TRUE(StepUntil([&] { return Count("SpinEnd") == 1; }, 10.0f));
    EXPECT_GE(engine::Time::frameCount() - landed, static_cast<long long>(Machine::WildHoldSeconds * 45) - 2);
    // The meter lights its new keys and the bubble shows the wild spins; the flown copies are gone.
    ASSERT_TRUE(StepUntil([&] { return panels().BubbleShown(false, 0); }, 2.0f));
    EXPECT_EQ(panels().KeysShown(false, 0), 3);
    EXPECT_EQ(panels().BubbleText(false, 0), "3");
    Step();
    EXPECT_EQ(flying->childCount(), 0);
    EXPECT_EQ(copy.goldNumList, (Ints{3, 0, 0, 0, 0}));
    EXPECT_EQ(copy.wildNumList, (Ints{3, 0, 0, 0, 0}));
    EXPECT_TRUE(Reported("the meter of reel 1 takes 2 keys (3/3)"));
    EXPECT_TRUE(Reported("the full meter makes reel 1 wild for 3 spins"));

    // Three wild spins: the count falls at each start; the last clears the keys and still plays wild.
    struct Turn {
        Ints goldAfter, wildAfter;
        std::int32_t lastWildNum;
        bool keep;
    };
    const std::vector<Turn> turns = {
        {{3, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, 2, false},
        {{3, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, 1, false},
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 1, true},
    };
    for (const auto& turn : turns) {
        script.push_back(Reply(0, turn.goldAfter, turn.wildAfter));
        Dispatcher::Dispatch("Spin");
        Step();
        EXPECT_EQ(zedere->LastWildNum[0], turn.lastWildNum);
        EXPECT_EQ(zedere->IsKeepWildData[0], turn.keep);
        EXPECT_EQ(zedere->LastWildNum[1], 0);
        EXPECT_EQ(copy.wildNumList, turn.wildAfter);
        EXPECT_EQ(copy.goldNumList, turn.goldAfter);
        LandQueued();
        // The wild reel shows its background and its overlay on every row; the bubble counts down, and at the
        // last wild spin it bursts and the reel's keys fade out.
        EXPECT_TRUE(panels().ReelEffectShown(0));
        EXPECT_EQ(panels().WildRowsShown(0), KeyMeters_ZedereVarizedezo::Rows);
        EXPECT_FALSE(panels().ReelEffectShown(1));
        EXPECT_EQ(panels().BubbleShown(false, 0), !turn.keep);
        if (!turn.keep) {
            EXPECT_EQ(panels().BubbleText(false, 0), std::to_string(turn.wildAfter[0]));
        }
        EXPECT_EQ(panels().KeysShown(false, 0), turn.goldAfter[0]);
        // The landed cells of the wild reel show the wild-coloured pictures; the others their own.
        const auto& cells = zedere->Grid().CurReelSymbolResultListDic.at(0);
        for (const auto& cell : cells)
            EXPECT_EQ(cell->SymbolSpriteNameSet, Machine::WildSpriteName(cell->CurSymbolData->Id));
        EXPECT_EQ(Sprites(1), (std::vector<std::string>(cells.size())));
    }
    EXPECT_TRUE(Reported("wild reels this spin: reel 1 (its last wild spin)"));
    // The spin after the last: no wild reel, plain pictures again.
    script.push_back(Reply(0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}));
    Land();
    EXPECT_EQ(zedere->LastWildNum[0], 0);
    EXPECT_EQ(Sprites(0), (std::vector<std::string>(zedere->Grid().CurReelSymbolResultListDic.at(0).size())));
    EXPECT_FALSE(panels().ReelEffectShown(0));
    EXPECT_EQ(panels().WildRowsShown(0), 0);
}

TEST_F(ZedereVarizedezoTest, TheMetersShowTheirBetsKeysAndBubblesAndALandingKeyFlashes) {
    // Reel 1 empty, reel 2 one key, reel 3 a full meter with its wild spins, reels 4 and 5 two keys each.
    room->pawSitivelyInfoMsg = {Record(100, {0, 1, 3, 2, 2}, {0, 0, 3, 0, 0})};
    BuildAndBet();
    const struct {
        std::int32_t reel, keys;
        bool bubble;
    } meters[] = {{0, 0, false}, {1, 1, false}, {2, 3, true}, {3, 2, false}};
    for (const auto& m : meters) {
        EXPECT_EQ(panels().KeysShown(false, m.reel), m.keys) << "reel " << m.reel + 1;
        EXPECT_EQ(panels().BubbleShown(false, m.reel), m.bubble) << "reel " << m.reel + 1;
    }
    EXPECT_EQ(panels().BubbleText(false, 2), "3");
    EXPECT_TRUE(panels().Normal.container->activeSelf());
    EXPECT_FALSE(panels().Super.container->activeSelf());
    // A 3-key landing on reel 2 flashes there; one on the last reel does not. Two of reel 2's slots are left,
    // so the three keys aim at slots 2, 3 and 3. Two 1-keys on reel 1 aim at its slots 1 and 2.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {Rules::KeyOne, Rules::KeyThree, 3, 4, Rules::KeyOne, 6, 7, 8, 9, 10, Rules::KeyOne, 2, 3, 4, 5};
        reply.strip_start_indexes = {0, 0, 0, 0, 0};
        reply.pawSitivelyInfoMsg = Record(100, {2, 3, 2, 2, 3}, {0, 0, 2, 0, 0});
    });
    Land();
    EXPECT_TRUE(Reported("reel 2 lands a 3-key at row 1"));
    EXPECT_FALSE(Reported("reel 5 lands a 1-key at row 1"));
    EXPECT_TRUE(StepUntil([&] { return Reported("3 keys fly from reel 2 row 1 to meter slots 2, 3, 3"); }, 2.0f));
    EXPECT_TRUE(StepUntil([&] { return Reported("1 key flies from reel 1 row 1 to meter slot 2"); }, 2.0f));
    EXPECT_TRUE(Reported("1 key flies from reel 1 row 3 to meter slot 1"));
    ASSERT_TRUE(StepUntil([&] { return panels().KeysShown(false, 1) == 3; }, 3.0f));
    EXPECT_EQ(panels().KeysShown(false, 0), 2);
}

TEST_F(ZedereVarizedezoTest, OnAWildReelAWinPlaysTheWildReelFormOfItsEffectAndALandingKeyItsOwn) {
    // The bundle's effects, as the machine names them.
    auto* effects = engine::GameObject::Create("Effects");
    auto* holder = effects->AddComponent<ABSlotEffectPrefab>();
    for (const char* name : {"EffectWild", "EffectWild_Ex", "Effect1", "Effect1_Ex", "EffectKeyGet1"}) {
        auto* made = engine::GameObject::Create(name, effects);
        auto* skel = made->AddComponent<skeleton::SkeletonGraphic>();
        skel->animations = "animation:1";
        auto* effect = made->AddComponent<SymbolEffectController>();
        effect->EffectTime = 1.0f;
        effect->EffectList.emplace_back(skel);
        made->SetActive(false);
        holder->SymbolPrefabs.emplace_back(made);
    }
    // Reel 1 has wild spins left, so it is wild this spin; the middle line pays wild, 1, 1; a 1-key lands on
    // reel 4.
    room->pawSitivelyInfoMsg = {Record(100, {3, 0, 0, 0, 0}, {2, 0, 0, 0, 0})};
    BuildAndBet();
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {2, 3, 4, Rules::KeyOne, 6, 11, 1, 1, 5, 6, 7, 8, 9, 10, 2};
        reply.strip_start_indexes = {0, 0, 0, 0, 0};
        reply.line_pay.push_back(slottest::Pay(0, 1, 32));
        reply.pawSitivelyInfoMsg = Record(100, {3, 0, 0, 1, 0}, {1, 0, 0, 0, 0});
    });
    Dispatcher::Dispatch("Spin");
    const auto made = [](SymbolController* cell, const engine::Ref<SymbolEffectController>& effect) {
        return cell != nullptr && effect ? effect->gameObject()->name() : std::string();
    };
    SymbolController* key = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            const auto& cells = zedere->Grid().CurReelSymbolResultListDic[3];
            key = cells.size() == 3 ? cells[2].get() : nullptr;
            return key != nullptr && key->CurSymbolData && key->CurSymbolData->Id == Rules::KeyOne &&
                   key->SymbolEffectOnce;
        },
        20.0f));
    EXPECT_NE(made(key, key->SymbolEffectOnce).find("EffectKeyGet1"), std::string::npos);
    SymbolController* wild = nullptr;
    SymbolController* plain = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            wild = zedere->Grid().CurReelSymbolResultListDic[0][1].get();
            plain = zedere->Grid().CurReelSymbolResultListDic[1][1].get();
            return wild->SymbolEffectExtraOnce && plain->SymbolEffectExtraOnce;
        },
        20.0f));
    EXPECT_NE(made(wild, wild->SymbolEffectExtraOnce).find("EffectWild_Ex"), std::string::npos) << "on the wild reel";
    EXPECT_NE(made(plain, plain->SymbolEffectExtraOnce).find("Effect1"), std::string::npos);
    EXPECT_EQ(made(plain, plain->SymbolEffectExtraOnce).find("_Ex"), std::string::npos) << "reel 2 is not wild";
    EXPECT_TRUE(Reported("the win glows in its wild-reel form on reel 1"));
    engine::Object::Destroy(effects);
}

TEST_F(ZedereVarizedezoTest, EachAwardLightsTheNextHeartAndTheEndOfSuperFreeSpinsPutsThemOut) {
    room->bonus = 2;
    BuildAndBet();
    EXPECT_EQ(panels().HeartsShown(), 2);
    panels().Effect_RightTip(2);
    Step();
    EXPECT_EQ(panels().HeartsShown(), 3);
    EXPECT_TRUE(panels().RightTips[2].ps->gameObject()->activeSelf()) << "its sparkle plays";
    EXPECT_TRUE(StepUntil([&] { return !panels().RightTips[2].ps->gameObject()->activeSelf(); }, 4.0f));
    EXPECT_TRUE(reports.panels.back() == "heart 3 appears with its sparkle");
    panels().Effect_RightTip(2);
    Step();
    EXPECT_EQ(panels().HeartsShown(), 3) << "a lit heart stays as it is";
    panels().Initial_RightTip(0);
    EXPECT_EQ(panels().HeartsShown(), 0);
}

TEST_F(ZedereVarizedezoTest, RepliesAreComparedWithTheWorkingCopyOfTheirBet) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<ProtoMessage::PawSitivelyInfoMsg>> copy;
        std::shared_ptr<ProtoMessage::PawSitivelyInfoMsg> reply;
        bool raises, wild;
        std::size_t records;
    };
    const std::vector<Case> cases = {
        {"a raise",
         {Record(100, {0, 1, 0, 0, 0}, {0, 0, 0, 0, 0})},
         Record(100, {0, 2, 0, 0, 0}, {0, 0, 0, 0, 0}),
         true,
         false,
         1},
        {"a reset is no raise",
         {Record(100, {3, 0, 0, 0, 0}, {1, 0, 0, 0, 0})},
         Record(100, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}),
         false,
         false,
         1},
        {"a full meter's wild spins",
         {Record(100, {2, 0, 0, 0, 0}, {0, 0, 0, 0, 0})},
         Record(100, {3, 0, 0, 0, 0}, {3, 0, 0, 0, 0}),
         true,
         true,
         1},
        {"another length raises nothing",
         {Record(100, {0, 0, 0}, {0, 0, 0})},
         Record(100, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}),
         false,
         false,
         1},
        {"a new bet gets a record of zeros",
         {Record(100, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0})},
         Record(500, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}),
         true,
         false,
         2},
        {"a new bet without keys", {}, Record(500, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}), false, false, 1},
    };
    BuildAndBet();
    for (const auto& c : cases) {
        room->pawSitivelyInfoMsg = c.copy;
        auto reply = std::make_shared<ProtoMessage::SpinResp>();
        reply->pawSitivelyInfoMsg = c.reply;
        auto& stored = ClientBase::Svr_SpinEventData_N;
        if (!stored) stored = std::make_shared<Svr_SpinEventData>();
        stored->SpinResp_N = reply;
        // The seat takes the reply as a "Svr_SpinResult" hands it, without the machine's own result handling.
        zedere->Session().OnSpinReply(stored);
        bool wild = false;
        EXPECT_EQ(zedere->Num_Arrive(wild), c.raises) << c.what;
        EXPECT_EQ(wild, c.wild) << c.what;
        ASSERT_EQ(room->pawSitivelyInfoMsg.size(), c.records) << c.what;
        zedere->Num_Copy();
        const auto& taken = *room->pawSitivelyInfoMsg.back();
        if (taken.goldNumList.size() == c.reply->goldNumList.size())
            EXPECT_EQ(taken.goldNumList, c.reply->goldNumList) << c.what << ": taken over";
        else
            EXPECT_EQ(taken.goldNumList, c.copy.back()->goldNumList) << c.what << ": left alone";
    }
}

TEST_F(ZedereVarizedezoTest, EachBetCountsDownItsOwnRecordAndABetChangeShowsItsMeters) {
    room->pawSitivelyInfoMsg = {Record(100, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}),
                                Record(1000, {0, 0, 3, 0, 0}, {0, 0, 2, 0, 0})};
    BuildAndBet();
    auto other = std::make_shared<BetEventData>();
    other->BetIndex = 2;
    Dispatcher::Dispatch("Bet", other);
    Step();
    ASSERT_EQ(zedere->Bet, 1000);
    EXPECT_TRUE(Reported("the bet of 1000 shows keys 0/3, 0/3, 3/3 (2 wild), 0/3, 0/3"));
    script.push_back(Reply(0, {0, 0, 3, 0, 0}, {0, 0, 1, 0, 0}, 1000));
    Land();
    EXPECT_EQ(zedere->LastWildNum, (Ints{0, 0, 1, 0, 0}));
    EXPECT_EQ(room->pawSitivelyInfoMsg[1]->wildNumList, (Ints{0, 0, 1, 0, 0}));
    EXPECT_EQ(room->pawSitivelyInfoMsg[0]->wildNumList, (Ints{0, 0, 0, 0, 0})) << "bet 100 is left alone";
    const auto shown = reports.shown.size();
    other->BetIndex = 2;
    Dispatcher::Dispatch("Bet", other);
    Step();
    EXPECT_EQ(reports.shown.size(), shown) << "the same bet again shows nothing new";
}

TEST_F(ZedereVarizedezoTest, ARetriggerInFreeSpinsShowsTheAddedPopUpBeforeTheBarCountsTheSpins) {
    room->left_free_spin_number = 3;
    room->already_free_spin_number = 7;
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {12, 2, 12, 4, 12, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5};
        reply.free_spin_num = 5;
        reply.feature_mode = 1;
        reply.pawSitivelyInfoMsg = Record(100, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    });
    BuildAndBet();
    Listen({FreeSpinsAddedTip::StartTip, FreeSpinsAddedTip::EndTip});
    // The first resumed free spin may go out while the machine is built, before the fixture listens.
    if (machine->SpinRecord()->IsSpinning && Count("SpinStart") == 0) answered = -1;
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeStart") == 1; }, 60.0f));
    const SpinEventData& spin = *machine->SpinRecord();
    EXPECT_EQ(Count(FreeSpinsAddedTip::StartTip), 1);
    EXPECT_EQ(spin.FreeSpinType, 1) << "the retrigger keeps the type";
    EXPECT_EQ(spin.FreeSpinCountSum, 15) << "10 won so far and 5 more";
    const long long at = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeAddEffect") == 1; }, 10.0f));
    // 1 s, 3 s shown, 0.4 s closing and two frames.
    EXPECT_NEAR(static_cast<double>(engine::Time::frameCount() - at), 4.4 * 45.0 + 2.0, 3.0);
    EXPECT_EQ(Count(FreeSpinsAddedTip::EndTip), 1);
}

TEST_F(ZedereVarizedezoTest, ASuperAwardPlaysTheSuperStripsAndMetersAtTheAverageBetAndPutsTheHeartsOutAtItsEnd) {
    room->bet_config->bet_option[2]->bet = 100;
    room->bonus = 4;
    room->pawSitivelyInfoMsg = {Record(100, {1, 0, 1, 0, 0}, {0, 0, 0, 0, 0})};
    SixStripSets();
    BarAnswers();
    // The awarding spin: three scatters, five super free spins at the average bet 300; reel 1's two keys fill its
    // super meter.
    script.push_back([](ProtoMessage::SpinResp& reply) {
        reply.element = {12, 2, 12, 4, 12, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5};
        reply.free_spin_num = 5;
        reply.feature_mode = 1;
        reply.average_bet = 300;
        reply.pawSitivelyInfoMsg = Record(100, {2, 0, 1, 0, 0}, {3, 0, 0, 0, 0});
    });
    for (int spin = 0; spin < 5; ++spin) script.push_back(Reply(0, {2, 0, 1, 0, 0}, {3, 0, 0, 0, 0}));
    BuildAndBet();
    auto& copy = *room->pawSitivelyInfoMsg.front();
    const SpinEventData& spin = *zedere->SpinRecord();
    EXPECT_TRUE(ReportedSuper("4 hearts lit"));
    Land();
    EXPECT_EQ(copy.goldNumList[0], 1) << "the awarding spin's meters wait for the start";
    ASSERT_TRUE(StepUntil([&] { return spin.IsFreeSpinning; }, 20.0f));
    EXPECT_TRUE(ReportedSuper("heart 5 lights; super free spins are won"));
    EXPECT_EQ(room->bonus, 5);
    EXPECT_TRUE(spin.IsSuperFreeSpin);
    EXPECT_EQ(spin.FreeSpinType, 0);
    EXPECT_EQ(room->pepper_count, 100) << "the bet before the average is the meter key";
    // The super meters show and take the awarding reply's keys while the first free spin waits.
    EXPECT_TRUE(panels().Super.container->activeSelf());
    EXPECT_FALSE(panels().Normal.container->activeSelf());
    EXPECT_EQ(panels().KeysShown(true, 0), 1);
    const long long started = engine::Time::frameCount();
    ASSERT_TRUE(StepUntil([&] { return Count("SpinStart") == 2; }, 10.0f));
    EXPECT_GE(engine::Time::frameCount() - started,
              static_cast<long long>((Machine::SuperMetersDelaySeconds + Machine::SuperMetersSeconds) * 45) - 2);
    EXPECT_EQ(panels().KeysShown(true, 0), 2);
    EXPECT_EQ(copy.goldNumList, (Ints{2, 0, 1, 0, 0})) << "taken over at the start";
    EXPECT_TRUE(Reported("the meter of reel 1 takes 1 key (2/2)"));
    EXPECT_EQ(zedere->Bet, 300);
    EXPECT_EQ(zedere->BetMultiplier, 300 / 20);
    EXPECT_EQ(zedere->MeterKey(), 100);
    EXPECT_EQ(zedere->MeterSize(1, false), 1);
    ASSERT_NE(zedere->Grid().StripInUse(2), nullptr);
    EXPECT_EQ(zedere->Grid().StripInUse(2)->size(), 4u) << "the super strips";
    EXPECT_TRUE(ReportedSuper("played at the average bet of 300"));

    // The free spins count the key's record down; the last ends the series.
    ASSERT_TRUE(StepUntil([&] { return Count("SpinFreeEndBackToGame") == 1; }, 120.0f));
    EXPECT_EQ(Count("SpinStart"), 6);
    EXPECT_GE(zedere->LastWildNum[0], 1) << "reel 1 played wild under the key's record";
    EXPECT_FALSE(spin.IsSuperFreeSpin);
    EXPECT_EQ(room->bonus, 0);
    EXPECT_EQ(room->pepper_count, 0);
    EXPECT_EQ(zedere->Bet, 100);
    ASSERT_TRUE(zedere->BetRecord());
    EXPECT_EQ(zedere->BetRecord()->BetIndex, 2) << "the last step of the key's bet";
    EXPECT_EQ(zedere->MeterSize(1, false), 3);
    EXPECT_EQ(zedere->Grid().StripInUse(2)->size(), 8u);
    EXPECT_TRUE(ReportedSuper("super free spins end; the hearts go out"));
}

TEST_F(ZedereVarizedezoTest, ResumedSuperFreeSpinsLightNoHeartAndPlayAtTheRoomsAverageBet) {
    room->left_free_spin_number = 3;
    room->already_free_spin_number = 2;
    room->feature_mode = 1;
    room->average_bet = 200;
    room->pepper_count = 1000;
    room->bonus = 5;
    room->pawSitivelyInfoMsg = {Record(1000, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 0})};
    BarAnswers();
    machineOf();
    const SpinEventData& spin = *zedere->SpinRecord();
    ASSERT_TRUE(StepUntil([&] { return spin.IsFreeSpinning; }, 10.0f));
    EXPECT_TRUE(spin.IsSuperFreeSpin);
    EXPECT_EQ(zedere->Bet, 200);
    EXPECT_EQ(room->bonus, 5) << "no heart for a resumed award";
    EXPECT_EQ(room->pepper_count, 1000) << "the key is kept";
    EXPECT_EQ(zedere->MeterKey(), 1000);
    EXPECT_FALSE(ReportedSuper("heart 6 lights"));
}

}  // namespace
