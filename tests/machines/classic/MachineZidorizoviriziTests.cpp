// Machine 13, Zidorizovirizavi: the mixed line pays, the side tip's cycle over the anywhere pays and the card
// pick's lighting at the end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/payloads/SpinEventData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "protocol/ProtoMessages.h"
#include "tests/app/BusEvents.h"
#include "tests/machines/ClassicMachineTestSupport.h"

#include "machines/classic/SlotMachineController_Zidorizovirizavi.h"
#include "machines/classic/TipFreeSpinStartStart_Zidorizovirizavi.h"
#include "machines/classic/TipZidorizovirizavi_Zidorizovirizavi.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

using Machine = SlotMachineController_Zidorizovirizavi;
using Card = TipFreeSpinStartStart_Zidorizovirizavi;
using Tip = TipZidorizovirizavi_Zidorizovirizavi;

// Only the id and the type are set, the two values the pay cases below vary.
std::shared_ptr<SymbolData> Symbol(std::int32_t id, std::int32_t type = SymbolData::kTypePlain) {
    auto symbol = std::make_shared<SymbolData>();
    symbol->Id = id;
    symbol->Type = type;
    return symbol;
}

TEST(ZidorizovirizaviTest, MixedPaysCountTheirMembersAndWilds) {
    struct Case {
        const char* sentence;
        std::int32_t cell;
        std::int32_t type;
        std::int32_t paid;
        bool counts;
    };
    // The cases sit at the edges of the mixed pays: 12 takes 1 and 3 but not 4, and 13 takes 5 but
    // not 3. For wilds the type decides, since the ids 15 and 16 match neither 13 nor 7.
    const Case cases[] = {
        {"12 takes a 1", 1, 0, 12, true},
        {"12 takes a 3", 3, 0, 12, true},
        {"12 does not take a 4", 4, 0, 12, false},
        {"13 takes a 5", 5, 0, 13, true},
        {"13 does not take a 3", 3, 0, 13, false},
        {"a wild counts for any pay", 15, SymbolData::kTypeWild, 13, true},
        {"a wild-scatter counts for any pay", 16, SymbolData::kTypeWildScatter, 7, true},
        {"any other pay takes its own symbol", 7, 0, 7, true},
        {"and no other", 6, 0, 7, false},
    };
    for (const auto& c : cases) {
        // The temporary symbol lives until the end of the full expression, so the raw pointer is
        // valid during the call.
        EXPECT_EQ(Machine::CountsFor(Symbol(c.cell, c.type).get(), c.paid), c.counts) << c.sentence;
    }
    // A missing cell counts for nothing, even for a mixed pay.
    EXPECT_FALSE(Machine::CountsFor(nullptr, 12));
}

TEST(ZidorizovirizaviTest, TheSideTipShowsPairsWrappingRoundTheList) {
    // Five listed rows: (0, 1), (2, 3), (4, 0), (1, 2), (3, 4), then (0, 1) again.
    const std::pair<std::int32_t, std::int32_t> five[] = {{0, 1}, {2, 3}, {4, 0}, {1, 2}, {3, 4}, {0, 1}};
    // The left step is passed on unwrapped, and PanelIndexes wraps it. After (4, 0) it is 6, which
    // in a list of five gives (1, 2).
    std::int32_t left = 0;
    for (const auto& expected : five) {
        const auto shown = Tip::PanelIndexes(left, 5);
        EXPECT_EQ(shown, expected) << "left step " << left;
        left = shown.first + 2;
    }
    // Ten rows: the left panel on the even places, the right on the odd ones.
    left = 0;
    // Five steps cover ten rows (0, 2, 4, 6, 8); the sixth passes in 10 and checks the wrap back
    // to an even place.
    for (int cycle = 0; cycle < 6; ++cycle) {
        const auto shown = Tip::PanelIndexes(left, 10);
        EXPECT_EQ(shown.first % 2, 0);
        EXPECT_EQ(shown.second, (shown.first + 1) % 10);
        left = shown.first + 2;
    }
}

// The server pays the free-spin types' multipliers from its own table: it is the Multipler each type has in the
// definition as the client reads it for its win texts.
TEST(ZidorizovirizaviTest, TheServersTypeMultipliersAreTheDefinitionsTheTextsShow) {
    const auto text = engine::Resources::LoadText("SlotMachines/SlotMachine_13_SlotData");
    ASSERT_TRUE(text.has_value());
    const auto data = SlotData::Read(*text, "SlotMachine_13_SlotData");
    ASSERT_NE(data, nullptr);
    // Each type is checked twice, plain and with WildFinish added, because a picked 21 changes the
    // finish value but must leave the multiplier as it is.
    for (std::int32_t type = 1; type <= 6; ++type) {
        const auto rule = data->ScaterDataGet_Type(type);
        ASSERT_NE(rule, nullptr) << "type " << type;
        EXPECT_EQ(slotdef::Rules_Zidorizovirizavi::Multiplier(type), rule->Multipler) << "type " << type;
        EXPECT_EQ(slotdef::Rules_Zidorizovirizavi::Multiplier(slotdef::Rules_Zidorizovirizavi::WildFinish + type),
                  rule->Multipler)
            << "type " << type << " after a 21";
    }
}

TEST(ZidorizovirizaviTest, TheCardGameLightsTheMatchedValueAndEvery21) {
    // finish 13: the third value (10), with a 21 picked.
    EXPECT_TRUE(Card::IsLit(10, 13));
    EXPECT_TRUE(Card::IsLit(21, 13));
    EXPECT_FALSE(Card::IsLit(5, 13));
    EXPECT_FALSE(Card::IsLit(11, 13));
    // Finishes 1 to 6 name a card value by its place, here the first (5). Above 10 the same place
    // follows with a 21 picked: 16 is the sixth value, 20. Finish 0 lights nothing, as the game is
    // not over.
    EXPECT_TRUE(Card::IsLit(5, 1));
    EXPECT_TRUE(Card::IsLit(20, 16));
    EXPECT_FALSE(Card::IsLit(20, 0));
}

// The card pick on its own: twenty cards "Card0" to "Card19", each a button on an image, seven faces and a back.
class CardPickTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 45.0f;

    void SetUp() override {
        engine::Engine::Reset();
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
        Dispatcher::Reset();
        // The reply is static and outlives a test, so it is cleared here and again in TearDown;
        // otherwise one test's cards could reach the next.
        TipFreeSpinStartStart_Zidorizovirizavi::CardResp_N = nullptr;
        auto* object = engine::GameObject::Create(Card::ObjectName);
        object->AddComponent<engine::RectTransform>();
        // The cards are created before the component that uses them. The test never fills PickBtns
        // itself; the component gets the buttons from these named children, so names and numbering
        // must match.
        for (int i = 0; i < Card::CardCount; ++i) {
            auto* card = engine::GameObject::Create(Card::CardName + std::to_string(i), object);
            card->AddComponent<engine::Image>();
            card->AddComponent<engine::Button>();
        }
        pick = object->AddComponent<Card>();
        pick->TypeSpriteBack = engine::Sprite::Placeholder("back", 10, 10);
        // The order of the faces matters: the tests expect a 7 at index 1, a 10 at index 2 and a
        // 21 at index 6, the last.
        for (int face = 0; face < 7; ++face) {
            pick->TypeSprite.push_back(engine::Sprite::Placeholder("face" + std::to_string(face), 10, 10));
        }
        bus.Watch(Card::EndEvent);
        // One frame lets the new component start before a test calls Show.
        Frames(1);
        spin = std::make_shared<SpinEventData>();
    }
    void TearDown() override {
        TipFreeSpinStartStart_Zidorizovirizavi::CardResp_N = nullptr;
        Dispatcher::Reset();
        engine::Engine::Reset();
    }
    static void Frames(int count) { engine::Engine::StepFrames(count, kFrame); }

    // A game of 7s (cards 0 to 5), 10s (6 to 8), 21s (9, 10) and 5s elsewhere.
    static std::shared_ptr<ProtoMessage::CardResp> Reply(std::vector<std::int32_t> select, std::int32_t finish) {
        auto reply = std::make_shared<ProtoMessage::CardResp>();
        for (int i = 0; i < Card::CardCount; ++i) reply->random.push_back(i < 6 ? 7 : i < 9 ? 10 : i < 11 ? 21 : 5);
        reply->select = std::move(select);
        // One count for each value in order, so the second place is the 7s and the third the 10s.
        // It is the same for every reply, whatever cards are selected.
        reply->count = {0, 1, 2, 0, 0, 0};
        reply->finish = finish;
        return reply;
    }
    void Answer(std::shared_ptr<ProtoMessage::CardResp> reply) {
        // OnSvrPick takes no argument and works from the static reply, so the reply must be in
        // place before the call.
        TipFreeSpinStartStart_Zidorizovirizavi::CardResp_N = std::move(reply);
        pick->OnSvrPick();
    }
    engine::Button& CardAt(int i) { return *pick->PickBtns[static_cast<std::size_t>(i)]; }
    // Sprites are compared by pointer, so a match means the very face object added in SetUp.
    std::shared_ptr<engine::Sprite> FaceOf(int i) { return CardAt(i).image()->sprite; }

    Card* pick = nullptr;
    std::shared_ptr<SpinEventData> spin;
    BusEvents bus;
};

TEST_F(CardPickTest, TheStateReplyRestoresThePickedCardsAndOpensTheOthers) {
    pick->Show(spin);
    // -1 asks for the state; a real pick puts the card's index here.
    EXPECT_EQ(Card::SelectIndex, -1) << "the state is asked for first";
    EXPECT_TRUE(pick->IsPicking);
    EXPECT_FALSE(CardAt(0).interactable) << "locked until the state is in";
    auto reply = Reply({3, 17}, 0);
    // Card 17 is a 5 in the standard reply; making it a 21 lets one reply test an ordinary face
    // and the last one.
    reply->random[17] = 21;
    Answer(reply);
    EXPECT_FALSE(pick->IsPicking);
    EXPECT_EQ(FaceOf(3), pick->TypeSprite[1]) << "card 3 shows the 7";
    EXPECT_EQ(FaceOf(17), pick->TypeSprite[6]) << "card 17 shows the 21";
    EXPECT_FALSE(CardAt(3).interactable);
    EXPECT_FALSE(CardAt(17).interactable);
    // The list includes the neighbours 2, 4, 16 and 18, so locking a card one place off would
    // show.
    for (int i : {0, 1, 2, 4, 16, 18, 19}) {
        EXPECT_TRUE(CardAt(i).interactable) << "card " << i;
        EXPECT_EQ(FaceOf(i), pick->TypeSpriteBack) << "card " << i;
    }
    EXPECT_EQ(pick->TypeStatistic[7], 1);
    // No 10 was selected, yet the statistic is 2: it comes from the reply's count, not from the
    // cards turned.
    EXPECT_EQ(pick->TypeStatistic[10], 2);
}

TEST_F(CardPickTest, APickTurnsTheServersLatestCardAndOneRequestIsOutAtATime) {
    pick->Show(spin);
    // The empty state reply ends the first request; until then a pick would be ignored.
    Answer(Reply({}, 0));
    // OnPick counts cards from 1, so 5 requests index 4. The ignored tap on 9 would have made it
    // 8.
    pick->OnPick(5);
    EXPECT_EQ(Card::SelectIndex, 4);
    pick->OnPick(9);
    EXPECT_EQ(Card::SelectIndex, 4) << "a tap while a request is out is ignored";
    // The last entry, 7, differs from the index asked for, which proves that the reply decides the
    // card turned. Card 7 is a 10, hence face 2.
    Answer(Reply({4, 7}, 0));
    EXPECT_EQ(FaceOf(7), pick->TypeSprite[2]) << "the card turned is the reply's last pick";
    EXPECT_FALSE(CardAt(7).interactable);
}

TEST_F(CardPickTest, Finish13LightsThe10sAndThe21sAndHandsTheTypeOverAfterThreeSeconds) {
    pick->Show(spin);
    // Picked: 7s at 0 and 1, 10s at 6, 7 and 8, a 21 at 9.
    Answer(Reply({0, 1, 6, 7, 8, 9}, 13));
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    for (int i : {6, 7, 8, 9}) EXPECT_EQ(CardAt(i).image()->color, engine::Color::white()) << "card " << i;
    // Cards 0 and 1 were picked but are 7s. Card 10 is a 21 that was not picked, so it stays grey
    // while the picked 21 at 9 is lit.
    for (int i : {0, 1, 10, 15}) EXPECT_EQ(CardAt(i).image()->color, grey) << "card " << i;
    for (int i = 0; i < Card::CardCount; ++i) EXPECT_FALSE(CardAt(i).interactable) << "card " << i;
    const auto asked = Card::SelectIndex;
    pick->OnPick(12);
    EXPECT_EQ(Card::SelectIndex, asked) << "no pick after the end";

    // 2.9 s come to 130 whole frames, short of the 135 that make 3 s; ten more pass the mark.
    Frames(static_cast<int>(2.9f / kFrame));
    EXPECT_EQ(bus.Count(Card::EndEvent), 0);
    Frames(10);
    EXPECT_EQ(bus.Count(Card::EndEvent), 1);
    // The type handed over is the whole finish value 13, with the 21 still in it, not the plain 3.
    EXPECT_EQ(spin->FreeSpinType, 13);
}

class ZidorizovirizaviPresentationTest : public classictest::ClassicMachineTest {};

TEST_F(ZidorizovirizaviPresentationTest, TheScatterThenRuruzaroThenZivurizuAndOnlyListedAnywherePaysComeBack) {
    // Three scatters (14), five RURUZARO (8) and five ZIVURIZU (11); the reply lists RURUZARO's pay beyond the
    // lines and no line win. The anywhere rows of five (8 and 10) are times the whole bet.
    script.push_back([](ProtoMessage::SpinResp& r) {
        // By rows this is 14 14 14 8 8, then 8 8 8 11 11, then 11 11 11 7 7. Anywhere pays count
        // cells across the whole window, so the five of a kind need no line.
        r.element = {14, 14, 14, 8, 8, 8, 8, 8, 11, 11, 11, 11, 11, 7, 7};
        // Index 99 lies beyond the machine's lines and marks a pay without one. 200 is 8 times the
        // bet of 25; with the scatters' 25 it makes the win_sum of 225.
        r.line_pay = {slottest::Pay(99, 8, 200)};
        r.win_sum = 225;
    });
    BuildClassic<SlotMachineController_Zidorizovirizavi>(13);  // the spin record bets 25 a spin
    Land();
    StepUntil([&] { return LineTips().size() >= 5; }, 20.0f);
    const auto tips = LineTips();
    // The wait above may time out unnoticed, so the size is asserted before the tips are indexed.
    ASSERT_GE(tips.size(), 5u);
    EXPECT_EQ(tips[0], "line:3:25") << "the scatter pay first";
    EXPECT_EQ(tips[1], "line:5:200") << "then RURUZARO";
    // 10 times the bet of 25. This pay appears in the first pass although the reply does not list
    // it, and the second pass leaves it out.
    EXPECT_EQ(tips[2], "line:5:250") << "then ZIVURIZU";
    EXPECT_EQ(tips[3], "line:3:25") << "the next pass: the scatter again";
    EXPECT_EQ(tips[4], "line:5:200") << "and RURUZARO, which the reply listed; ZIVURIZU was not listed";
}

}  // namespace
