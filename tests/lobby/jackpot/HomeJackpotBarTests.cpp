// The tile jackpot bar: the configured pools' values (bases, factors, the evil jackpot's second base list,
// fractional values), the count-up between answers, the general bar's last tier and its removal when its time is
// over, and the placement on the tile.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/services/AppServices.h"
#include "lobby/jackpot/HomeJackpotBar.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessages.h"

namespace {

// One frame is one fixed step.
constexpr float kFrame = 0.02f;

// Fills only the whole-number list. The fractional list, both base lists and the machine code keep
// their defaults, so a pool's factor alone scales these values.
std::shared_ptr<JackpotResultEventData> Values(std::vector<std::int64_t> values) {
    auto answer = std::make_shared<JackpotResultEventData>();
    answer->JackpotList = std::move(values);
    return answer;
}

// Bars are driven only through bus events and stepped frames, never by calling their update. The
// dispatcher, the configuration and the jackpot countdowns are static and outlive a test, so they
// are reset on both sides of each one.
class HomeJackpotBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        Reset();
        engine::GameObject::Create("Bus")->AddComponent<Dispatcher>();
        engine::Engine::Step(kFrame);
        Dispatcher::Reset();
        auto config = std::make_shared<ConfigSetting>();
        config->JackpotsConfig = std::make_shared<JackpotsConfig>();
        // The count-up speed depends on this period, so the step of 7 expected below holds for 30
        // seconds. A test that wants another period must change it before its bar runs its first
        // frame.
        config->JackpotsConfig->RefreshTime = 30;
        ConfigSettingModel::instance = config;
    }
    void TearDown() override {
        engine::Engine::Reset();
        Dispatcher::Reset();
        Reset();
    }
    static void Reset() {
        AppServices::ResetAll();
        ClientBase::ResetAll();
        ClientGameSlot::Instance = nullptr;
        // Leaves an empty setting rather than a null pointer. It has no JackpotsConfig filled in
        // here; SetUp adds that afterwards, so its call to Reset has to come first.
        ConfigSettingModel::instance = std::make_shared<ConfigSetting>();
    }

    // A tile with a bar on it (asleep until the next frame).
    HomeJackpotBar* MakeBar() {
        // Each call overwrites `tile`. A test with several bars must keep the earlier pointer
        // itself if it wants to destroy that tile later.
        tile = engine::GameObject::Create("Tile");
        engine::GameObject* object = engine::GameObject::Create("HomeJackpotBar", tile);
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Image>();
        auto* bar = object->AddComponent<HomeJackpotBar>();
        engine::GameObject* text = engine::GameObject::Create("GrandText", object);
        bar->GrandText = text->AddComponent<engine::Text>();
        // A marker that no formatted pool value can equal: while it is still there, the bar has
        // not written its text.
        bar->GrandText->text = "made";
        return bar;
    }
    // The configuration is set while the bar is still asleep, and the single frame then wakes it
    // with its pool known. An event raised before that frame could find no listener.
    HomeJackpotBar* Configured(const std::string& name, std::int32_t multiple, std::int32_t count, std::int32_t index) {
        HomeJackpotBar* bar = MakeBar();
        bar->JackpotConfig = std::make_shared<JackpotConfig>();
        bar->JackpotConfig->Name = name;
        bar->JackpotConfig->DefaultMaxBetMultiple = multiple;
        bar->JackpotConfig->Count = count;
        bar->JackpotConfig->Index = index;
        Frames(1);
        return bar;
    }
    // Init runs before the bar's first frame, as the configuration does in Configured. Room and
    // code together identify the source: 7 and 1001 give the key "7_1001" and the event suffix of
    // the same form.
    HomeJackpotBar* General(std::int32_t room, std::int32_t code, std::int64_t leftMs, std::int32_t type = 1) {
        HomeJackpotBar* bar = MakeBar();
        ProtoMessage::MachineInfo info;
        info.id = room;
        info.code = code;
        info.jackpot_type = type;
        info.is_jackpot_available = true;
        info.jackpot_left_time = leftMs;
        bar->Init(info);
        Frames(1);
        return bar;
    }
    static void Frames(int count) { engine::Engine::StepFrames(count, kFrame); }
    // Includes one frame after the dispatch, so a first or lower value can be checked right away.
    // A higher value has only set its step by then; the climb shows from the next frame on.
    static void Raise(const std::string& name, std::shared_ptr<IEventData> data) {
        Dispatcher::Dispatch(name, std::move(data));
        Frames(1);
    }

    engine::GameObject* tile = nullptr;
};

// The first answer has nothing to climb from and appears whole. The second leaves 9,000 to cover,
// and the two single frames show 1,007 and then 1,014.
TEST_F(HomeJackpotBarTest, FromOneThousandToTenThousandTheShownValueClimbsBySevenAFixedStep) {
    HomeJackpotBar* bar = Configured("zoredi", 1, 1, 0);
    EXPECT_EQ(bar->GrandText->text, "made");
    Raise("ZorediGetJackPot", Values({1000}));
    EXPECT_EQ(bar->GrandText->text, "1,000");
    Raise("ZorediGetJackPot", Values({10000}));
    EXPECT_EQ(bar->Pools.Step(0), 7);
    Frames(1);
    EXPECT_EQ(bar->GrandText->text, "1,007");
    EXPECT_FLOAT_EQ(static_cast<float>(bar->mul), 0.9f);
    Frames(1);
    EXPECT_EQ(bar->GrandText->text, "1,014");
    // At 7 a step, 9,000 takes 1,286 steps: 1,285 of them reach 9,995, and the last must stop at
    // 10,000 instead of 10,002. With the two frames before, 1,302 have run, which leaves a small
    // margin.
    Frames(1300);
    EXPECT_EQ(bar->GrandText->text, "10,000");
    // A lower answer is shown at once.
    Raise("ZorediGetJackPot", Values({9000}));
    EXPECT_EQ(bar->GrandText->text, "9,000");
}

// One row of the table below. An empty optional means the answer lacks that list altogether, which
// differs from a list of the wrong length. Each row fills either `values` or `doubles`, not both.
struct AnswerCase {
    const char* sentence;
    const char* pool;
    const char* event;
    std::int32_t multiple;
    std::int32_t machineCode;
    std::optional<std::vector<std::int64_t>> values;
    std::optional<std::vector<double>> doubles;
    std::optional<std::vector<std::int64_t>> base;
    std::optional<std::vector<std::int64_t>> base1;
    const char* shown;
};

// With a base, the sum is scaled: (2,000 + 500) x 2 = 5,000. In the evil row 2,000 + 700 = 2,700
// shows that both the configured 5 and the first base list are passed over; the first base would
// have given 2,009 before any factor.
TEST_F(HomeJackpotBarTest, AConfiguredAnswerIsScaledWithItsBaseAndShownAsAWholeNumber) {
    const AnswerCase cases[] = {
        {"plain values are multiplied by the configured factor",
         "revevo",
         "RevevoGetJackPot",
         3,
         0,
         std::vector<std::int64_t>{10, 2000},
         {},
         {},
         {},
         "6,000"},
        {"a base of the same length is added before the factor",
         "diamond",
         "DiamondGetJackPot",
         2,
         0,
         std::vector<std::int64_t>{10, 2000},
         {},
         std::vector<std::int64_t>{1, 500},
         {},
         "5,000"},
        {"a base of another length is not used",
         "diamond",
         "DiamondGetJackPot",
         2,
         0,
         std::vector<std::int64_t>{10, 2000},
         {},
         std::vector<std::int64_t>{500},
         {},
         "4,000"},
        {"the evil answer with a matching second base uses a factor of 1",
         "vozirudove",
         "VozirudoveGetJackPot",
         5,
         69,  // a machine whose jackpot answer carries its own base list
         std::vector<std::int64_t>{10, 2000},
         {},
         std::vector<std::int64_t>{9, 9},
         std::vector<std::int64_t>{1, 700},
         "2,700"},
        {"a fractional value is cut down to a whole number",
         "rurozevuzura",
         "RurozevuzuraGetJackPot",
         1,
         0,
         {},
         std::vector<double>{1.0, 1234567.9},
         {},
         {},
         "1,234,567"},
        {"a whole value is shown as it is",
         "rurozevuzura",
         "RurozevuzuraGetJackPot",
         1,
         0,
         std::vector<std::int64_t>{1, 1234568},
         {},
         {},
         {},
         "1,234,568"},
    };
    for (const auto& c : cases) {
        // Index 1 of two pools reads the second entry of each list. The small first entries are
        // there to expose a wrong index: the first row would show 30 instead of 6,000.
        HomeJackpotBar* bar = Configured(c.pool, c.multiple, 2, 1);
        auto answer = std::make_shared<JackpotResultEventData>();
        answer->JackpotList = c.values;
        answer->JackpotList_D = c.doubles;
        answer->JackpotIntialList = c.base;
        answer->JackpotIntialList_1 = c.base1;
        answer->MachineCode = c.machineCode;
        Raise(c.event, answer);
        EXPECT_EQ(bar->GrandText->text, c.shown) << c.sentence;
        // Several rows share an event name, so the old bar is removed, and a frame run, before the
        // next row builds its own. It must happen here, while `tile` still points at this row's
        // object.
        engine::Object::Destroy(tile);
        Frames(1);
    }
}

// "magic" listens to the same event as "zoredi" but applies its own factor, so 500 becomes 1,000
// there. "Zoredi" matches no pool because names are compared with their case.
TEST_F(HomeJackpotBarTest, TwoTilesOfOnePoolUpdateFromOneAnswerAndAnUnknownPoolStaysStatic) {
    HomeJackpotBar* first = Configured("zoredi", 1, 1, 0);
    engine::GameObject* firstTile = tile;
    HomeJackpotBar* magic = Configured("magic", 2, 1, 0);
    HomeJackpotBar* unknown = Configured("Zoredi", 1, 1, 0);
    Raise("ZorediGetJackPot", Values({500}));
    EXPECT_EQ(first->GrandText->text, "500");
    EXPECT_EQ(magic->GrandText->text, "1,000");
    EXPECT_EQ(unknown->GrandText->text, "made");
    // A destroyed bar hears nothing more.
    engine::Object::Destroy(firstTile);
    Frames(1);
    // The value is lower than the last on purpose: 400 x 2 = 800 shows at once, whereas a higher
    // one would still be counting up after Raise's single frame.
    Raise("ZorediGetJackPot", Values({400}));
    EXPECT_EQ(magic->GrandText->text, "800");
}

TEST_F(HomeJackpotBarTest, AGeneralBarShowsItsLastTierAndRemovesItselfAtTimeZero) {
    HomeJackpotBar* bar = General(7, 1001, 5000);
    EXPECT_EQ(bar->EventName, "GeneralGetJackPot_7_1001");
    EXPECT_EQ(bar->Key, "7_1001");
    EXPECT_EQ(bar->JackPotName, "general");
    // No countdown existed for this key, so Init stored the time it was given, in milliseconds.
    EXPECT_DOUBLE_EQ(ClientBase::JackpotTimeDelta["7_1001"], 5000.0);
    Raise("GeneralGetJackPot", Values({1, 2}));  // another source's answer
    EXPECT_EQ(bar->GrandText->text, "made");
    Raise("GeneralGetJackPot_7_1001", Values({100, 2000, 30000}));
    // The number of tiers comes from the answer's length, not from a configuration; the last of
    // the three is the one shown.
    EXPECT_EQ(bar->generalCount, 3);
    EXPECT_EQ(bar->GrandText->text, "30,000");
    // The bar is about to destroy itself, which would leave the raw pointer dangling. The Ref
    // compares equal to null once its object is gone, so it can still be asked.
    engine::Ref<HomeJackpotBar> alive = bar;
    // 20 ms is exactly one 0.02 s frame. The bar must outlast a frame that begins with time left,
    // and go in the one that begins at zero.
    ClientBase::JackpotTimeDelta["7_1001"] = 20.0;
    Frames(1);
    EXPECT_NE(alive, nullptr);
    ClientBase::JackpotTimeDelta["7_1001"] = 0.0;
    Frames(1);
    EXPECT_EQ(alive, nullptr);
    // The whole bar object has left the tile, its text child included, not just the component.
    EXPECT_EQ(tile->transform()->childCount(), 0);
}

TEST_F(HomeJackpotBarTest, InitKeepsARunningCountdownAndPlacesTheMultiMachineBar) {
    // Set before Init, so that the 99,999 in the machine's info meets an entry already counting.
    // Overwriting it would make the time jump whenever a tile is built again.
    ClientBase::JackpotTimeDelta["3_14"] = 1234.0;
    HomeJackpotBar* bar = MakeBar();
    // The sprite is assigned before Init because the multi-machine look uses it: the image takes
    // it over and the bar's width becomes the sprite's 300.
    bar->MulMachineSprite = engine::Sprite::Placeholder("MulMachine", 300.0f, 90.0f);
    ProtoMessage::MachineInfo info;
    info.id = 3;
    info.code = 14;
    info.jackpot_type = HomeJackpotBar::MultiMachineType;
    info.jackpot_left_time = 99999;
    bar->Init(info);
    Frames(1);
    EXPECT_DOUBLE_EQ(ClientBase::JackpotTimeDelta["3_14"], 1234.0);
    const auto* rect = bar->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 264.0f);
    EXPECT_EQ(bar->GetComponent<engine::Image>()->sprite, bar->MulMachineSprite);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 300.0f);
    EXPECT_FLOAT_EQ(bar->GrandText->transform()->localPosition().y, 2.0f);
}

TEST_F(HomeJackpotBarTest, ARefreshPeriodOfZeroInTheConfigurationFallsBackToThirtySeconds) {
    ConfigSettingModel::instance->JackpotsConfig->RefreshTime = 0;
    HomeJackpotBar* bar = Configured("zoredi", 1, 1, 0);
    EXPECT_EQ(bar->timeRefreshJackPot, HomeJackpotBar::DefaultRefreshSeconds);
    Raise("ZorediGetJackPot", Values({1000}));
    Raise("ZorediGetJackPot", Values({10000}));
    // The same climb of 9,000 gives the same step as a configured 30 seconds, so the fallback
    // reaches the speed calculation and not just the field.
    EXPECT_EQ(bar->Pools.Step(0), 7);
}

}  // namespace
