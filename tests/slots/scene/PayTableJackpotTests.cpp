// The pay table's pager (opening, wrap-around turns both ways, a single page, the index check) and the jackpot-won
// pop-up (closing on a tap or at the count's end, one closing event with tier and amount, a tier without picture).

#include <gtest/gtest.h>

#include "app/payloads/FeatureGameEventData.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "protocol/ProtoMessages.h"
#include "slots/scene/GamePlayStage.h"
#include "slots/scene/GamePlayTipsLayout.h"
#include "slots/scene/tips/JackpotLayer_Get.h"
#include "slots/scene/tips/JackpotLayer_Get_V1.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "slots/scene/tips/TipPayTable.h"
#include "tests/slots/scene/TipsFixture.h"

namespace {

using tipstest::TipsFixture;

// Builds a pay table by hand with as many pages as a test needs, so the pager can be checked
// without a machine.
class PayTableTest : public TipsFixture {
protected:
    void Make(int pages) {
        engine::GameObject* root = engine::GameObject::Create("PayTableTip");
        table = root->AddComponent<TipPayTable>();
        engine::GameObject* bg = engine::GameObject::Create("bgRect", root);
        table->bgRect = bg->AddComponent<engine::RectTransform>();
        for (int i = 0; i < pages; ++i) {
            engine::GameObject* page = engine::GameObject::Create("Page" + std::to_string(i), bg);
            // Pages start hidden, so a page found active later was switched on by the table
            // itself.
            page->SetActive(false);
            table->TipList.push_back(page->AddComponent<engine::RectTransform>());
        }
        table->PaytableOpenAu = audio::MakeClip("PaytableOpen", 1.0f);
        table->PaytableNextAu = audio::MakeClip("PaytableNext", 1.0f);
        Watch(TipPayTable::EndEvent);
    }
    float X(int page) const { return table->TipList[static_cast<std::size_t>(page)]->anchoredPosition.x; }

    TipPayTable* table = nullptr;
};

// The background starts one screen height below at -720 and settles at 10. Pages other than the
// open one wait one screen width to the right, at 1280.
TEST_F(PayTableTest, OpensOnPageZeroWithTheBackgroundSlidingUp) {
    Make(3);
    table->Show(0);
    EXPECT_EQ(table->bgRect->anchoredPosition.y, -720.0f);
    EXPECT_EQ(X(0), 0.0f);
    EXPECT_EQ(X(1), 1280.0f);
    EXPECT_TRUE(table->TipList[2]->gameObject()->activeSelf());
    RunFor(0.45f);
    EXPECT_EQ(table->bgRect->anchoredPosition.y, 10.0f);
    // The report counts pages from 1, while Show and Index count from 0.
    EXPECT_EQ(ShownAt(TipPayTable::ShownAt), std::vector<std::string>{"page 1 of 3"});
}

TEST_F(PayTableTest, TurnsWrapAroundWithPagesSlidingFromTheTurnsSide) {
    Make(3);
    table->Show(0);
    table->OnLeft();
    // Left of page 0 is the last page: with three pages the index goes from 0 to 2, and IndexLast
    // keeps the page being left.
    EXPECT_EQ(table->Index, 2);
    EXPECT_EQ(table->IndexLast, 0);
    EXPECT_EQ(X(2), -1280.0f) << "page 2 enters from the left";
    RunFor(0.45f);
    EXPECT_EQ(X(2), 0.0f);
    EXPECT_EQ(X(0), 1280.0f) << "page 0 leaves to the right";
    table->OnRight();
    EXPECT_EQ(table->Index, 0);
    // The position is read before any time passes, so this is where the page starts its slide, not
    // where it ends.
    EXPECT_EQ(X(0), 1280.0f) << "page 0 enters from the right";
    RunFor(0.45f);
    EXPECT_EQ(X(0), 0.0f);
    EXPECT_EQ(X(2), -1280.0f);
    EXPECT_TRUE(table->TipList[2]->gameObject()->activeSelf()) << "a page that slid out stays shown";
}

// Neither -1 nor 1 is a page of a one-page table, so Index stays 0. Turning then wraps from page 0
// to itself and must not slide the page out.
TEST_F(PayTableTest, ASinglePageStaysCentredAndTheIndexIsChecked) {
    Make(1);
    table->Show(-1);
    EXPECT_TRUE(ShownAt(TipPayTable::ShownAt).empty());
    table->Show(1);
    EXPECT_EQ(table->Index, 0);
    table->OnRight();
    table->OnLeft();
    RunFor(0.45f);
    EXPECT_EQ(X(0), 0.0f);
    EXPECT_EQ(table->Index, 0);
    table->OnBackToGame();
    Frames(1);
    EXPECT_EQ(TimesOf(TipPayTable::EndEvent).size(), 1u);
}

TEST_F(PayTableTest, TheStageOpensTheMachinesPayTable) {
    Make(2);
    GamePlayStage stage;
    stage.PayTableShow(table->gameObject());
    EXPECT_EQ(ShownAt(TipPayTable::ShownAt), std::vector<std::string>{"page 1 of 2"});
    // A machine without a pay table passes null; the call only has to return.
    stage.PayTableShow(nullptr);
}

// The pop-up is moved from its container to another parent before it opens, which makes its return
// to the container on closing visible.
class JackpotGotTest : public TipsFixture {
protected:
    void SetUp() override {
        TipsFixture::SetUp();
        container = engine::GameObject::Create("TipContainer");
        front = engine::GameObject::Create("Front");
        pop = GamePlayTipsLayout::AttachTipJackpotGot(*container);
        pop->transform()->SetParent(front->transform(), false);
        Dispatcher::Register(TipJackpotGot::ClosedEvent,
                             Dispatcher::DispatchEventHandler(this, "closed", [this](std::shared_ptr<IEventData> data) {
                                 // The cast gives null for a payload of another type, so the tests
                                 // check the pointer before reading it. Results and times grow in
                                 // pairs.
                                 results.push_back(std::dynamic_pointer_cast<FeatureGameEventData>(data));
                                 closedAt.push_back(Now());
                                 return nullptr;
                             }));
    }
    void Open(int type, std::int64_t value) {
        // Type and Value must be set before OnShow, which takes the picture and the count's target
        // from them.
        pop->Type = type;
        pop->Value = value;
        pop->OnShow();
        opened = Now();
    }

    engine::GameObject* container = nullptr;
    engine::GameObject* front = nullptr;
    TipJackpotGot* pop = nullptr;
    float opened = 0.0f;
    std::vector<std::shared_ptr<FeatureGameEventData>> results;
    std::vector<float> closedAt;
};

TEST_F(JackpotGotTest, ATapWhileCountingJumpsTheCountAndClosesOnceWithTierAndAmount) {
    Open(1, 2500000);
    EXPECT_EQ(pop->JackpotTypeImage->sprite, pop->JackpotTypeSprites[1]);
    RunFor(0.2f);
    ASSERT_LT(pop->JackpotValue->CurNumber, 2500000);
    // Selecting the pop-up before OnClose is how the test plays a real tap.
    engine::EventSystem::SetSelectedGameObject(pop->gameObject());
    const float tapped = Now();
    pop->OnClose();
    EXPECT_EQ(pop->JackpotValue->CurNumber, 2500000);
    engine::EventSystem::SetSelectedGameObject(nullptr);
    RunFor(1.5f);
    // 1.5 s after the tap the pop-up has long closed, so this second call must not send another
    // event.
    pop->OnClose();
    RunFor(1.5f);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_NE(results[0], nullptr);
    ASSERT_TRUE(results[0]->JackpotResult.has_value());
    ASSERT_EQ(results[0]->JackpotResult->size(), 1u);
    EXPECT_EQ((*results[0]->JackpotResult)[0]->type, 1);
    EXPECT_EQ((*results[0]->JackpotResult)[0]->value, 2500000);
    // A tap waits 0.5 s and then takes 0.3 s to close, 0.8 s in all; after the count's own end the
    // wait is 1 s.
    EXPECT_NEAR(closedAt[0] - tapped, 0.5f + 0.3f, 2 * tipstest::kFrame);
    EXPECT_FALSE(pop->gameObject()->activeSelf());
    EXPECT_EQ(pop->transform()->parent(), container->transform()) << "returned under its container";
    EXPECT_EQ(ShownAt(TipJackpotGot::ShownAt), std::vector<std::string>{"major jackpot 2,500,000"});
    EXPECT_EQ(closed, std::vector<std::string>{TipJackpotGot::ShownAt});
}

TEST_F(JackpotGotTest, TheCountsEndClosesItOneSecondLater) {
    Open(3, 150);
    while (pop->JackpotValue->CurNumber != 150 && Now() - opened < 10.0f) Frames(1);
    const float counted = Now();
    RunFor(2.0f);
    ASSERT_EQ(closedAt.size(), 1u);
    EXPECT_NEAR(closedAt[0] - counted, 1.0f + 0.3f, 3 * tipstest::kFrame);
}

// Tier 0 sets a picture first. The tiers 4, -1 and 1000 have none, so that picture must stay,
// while the closing event still carries the tier as given.
TEST_F(JackpotGotTest, ATierWithoutPictureLeavesThePictureAndStillCloses) {
    Open(0, 10);
    const auto grand = pop->JackpotTypeImage->sprite;
    for (const int tier : {4, -1, 1000}) {
        // The pause lets the previous showing count and close, so four openings give four separate
        // results.
        RunFor(3.0f);
        Open(tier, 10);
        EXPECT_EQ(pop->JackpotTypeImage->sprite, grand) << tier;
    }
    RunFor(3.0f);
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ((*results[3]->JackpotResult)[0]->type, 1000);
}

}  // namespace

namespace {

class JackpotLayerTest : public TipsFixture {
protected:
    // The layer type is a parameter so that the variant gets exactly the same set-up as the plain
    // layer.
    template <class Layer = JackpotLayer_Get>
    Layer* Make(bool effects = false) {
        container = engine::GameObject::Create("TipContainer");
        engine::GameObject* root = engine::GameObject::Create("JackpotLayer", container);
        auto* layer = root->AddComponent<Layer>();
        layer->TipContainer = container;
        layer->IsExtraEffectShow = effects;
        layer->BgRect = engine::GameObject::Create("BgRect", root)->AddComponent<engine::RectTransform>();
        // Two pictures make 0 and 1 the only tiers with one.
        for (const char* tier : {"Grand", "Major"})
            layer->JackpotType_Sprites.push_back(engine::Sprite::Placeholder(tier, 300.0f, 80.0f));
        layer->JackpotType_Image = engine::GameObject::Create("Tier", root)->AddComponent<engine::Image>();
        engine::GameObject* counter = engine::GameObject::Create("Value", root);
        counter->AddComponent<engine::Text>();
        layer->JackpotValue_NumStep = counter->AddComponent<NumStep>();
        // A count of half a second leaves room for a tap at 0.1 s and still ends well within the
        // waits below.
        layer->JackpotValue_NumStep->Duration = 0.5f;
        Watch(JackpotLayer_Get::ClosedEvent);
        return layer;
    }
    void Open(JackpotLayer_Get* layer, int type, std::int64_t value) {
        layer->Type = type;
        layer->Value = value;
        layer->OnShow();
        opened = Now();
    }
    // A tap of the layer's button.
    void Tap(JackpotLayer_Get* layer) {
        engine::EventSystem::SetSelectedGameObject(layer->gameObject());
        layer->OnClose();
        engine::EventSystem::SetSelectedGameObject(nullptr);
        tapped = Now();
    }
    std::size_t ClosedCount() const { return TimesOf(JackpotLayer_Get::ClosedEvent).size(); }

    engine::GameObject* container = nullptr;
    float opened = 0.0f;
    float tapped = 0.0f;
};

// Tier 5 is past the two pictures, so the image stays empty, yet the count runs and closes the
// layer as usual.
TEST_F(JackpotLayerTest, TheCountsEndClosesTheLayerOnceAndATierBeyondThePicturesIsBounded) {
    JackpotLayer_Get* layer = Make();
    Open(layer, 5, 800);
    EXPECT_EQ(layer->JackpotType_Image->sprite, nullptr) << "no picture for tier 5";
    RunFor(4.0f);
    EXPECT_EQ(ClosedCount(), 1u);
    EXPECT_FALSE(layer->gameObject()->activeSelf());
    Tap(layer);
    RunFor(2.0f);
    EXPECT_EQ(ClosedCount(), 1u) << "a tap after the close sends nothing more";
}

// With a value of 0 there is no count whose end could close the layer, so it stays open past 5 s
// until the tap.
TEST_F(JackpotLayerTest, AValueOfZeroWaitsForATap) {
    JackpotLayer_Get* layer = Make();
    Open(layer, 1, 0);
    EXPECT_EQ(layer->JackpotType_Image->sprite, layer->JackpotType_Sprites[1]);
    RunFor(5.0f);
    EXPECT_EQ(ClosedCount(), 0u);
    Tap(layer);
    RunFor(1.0f);
    ASSERT_EQ(ClosedCount(), 1u);
    EXPECT_NEAR(TimesOf(JackpotLayer_Get::ClosedEvent)[0] - tapped, 0.5f + 0.3f, 2 * tipstest::kFrame);
}

// With the effects on, each wait doubles: 0.5 s becomes 1 s after a tap, and 1 s becomes 2 s after
// the count's end.
TEST_F(JackpotLayerTest, DecorationEffectsHideTwiceTheWaitLater) {
    struct Case {
        bool tap;
        float after;
    };
    for (const Case& c : {Case{true, 1.0f}, Case{false, 2.0f}}) {
        // Drops the closing recorded in the previous pass, so the count of 1 below belongs to this
        // layer alone.
        bus.Clear();
        JackpotLayer_Get* layer = Make(true);
        Open(layer, 0, 100000);
        float from = 0.0f;
        if (c.tap) {
            RunFor(0.1f);
            Tap(layer);
            from = tapped;
        } else {
            while (!layer->JackpotValue_NumStep->IsCompleted() && Now() - opened < 5.0f) Frames(1);
            from = Now();
        }
        RunFor(2.5f);
        ASSERT_EQ(ClosedCount(), 1u) << c.tap;
        EXPECT_NEAR(TimesOf(JackpotLayer_Get::ClosedEvent)[0] - from, c.after, 2 * tipstest::kFrame) << c.tap;
        // Make registers a watcher every time, so the old one is removed here; otherwise the
        // second pass would record its closing twice.
        Dispatcher::Reset();
    }
}

// The count to 500 is over after half a second, so 5 s without a closing event shows that its end
// does not close this variant.
TEST_F(JackpotLayerTest, WithoutAutomaticCloseTheFirstVariantWaitsForATap) {
    auto* layer = Make<JackpotLayer_Get_V1>();
    Open(layer, 0, 500);
    RunFor(5.0f);
    EXPECT_EQ(ClosedCount(), 0u);
    Tap(layer);
    RunFor(1.0f);
    EXPECT_EQ(ClosedCount(), 1u);
}

}  // namespace
