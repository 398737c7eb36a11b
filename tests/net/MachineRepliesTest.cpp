// The spin and machine feature replies, the machine jackpot pool replies and the coin update causes of machine
// jackpots and features, fed to the reply router directly: every row's event, payload and stored record.

#include <gmock/gmock.h>

#include <functional>

#include "MachineTestSupport.h"
#include "app/bus/CommonEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/FeatureSelectEventData.h"
#include "app/payloads/JackpotResultEventData.h"
#include "app/payloads/JackpotSelectEventData.h"
#include "protocol/PickAnswer.h"
#include "app/payloads/MiniGameEventData.h"
#include "machines/kit/hold/BorderCollectMachine.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/replies/Svr_RhinoIntrusionResultEventData.h"
#include "app/replies/Svr_Ridur88FeatureResultEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameBonusEventData.h"
#include "app/replies/Svr_RivaveRizeBoughtGameEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/replies/Svr_ViradaFeatureConfigEventData.h"
#include "app/replies/Svr_ViradaFeatureEventData.h"
#include "app/replies/Svr_ZorediMiniGameEventData.h"
#include "platform/realtime/Event.h"
#include "platform/realtime/EventType.h"

namespace nettest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Payload = std::shared_ptr<IEventData>;

// Wraps one bare text in a CommonString reply. The message has no place for an item, which is why
// the jackpot select checks expect Item to be nullopt for replies built here.
realtime::ParamObjectPtr TextParams(const std::string& text) {
    ProtoMessage::CommonString message;
    message.value = text;
    return WithMessage(message);
}

// Makes a new heap object per call, since the jackpot_result lists hold shared pointers. Entries
// of two rows are therefore never the same object.
std::shared_ptr<ProtoMessage::JackpotResult> Won(std::int32_t type, std::int64_t value) {
    auto won = std::make_shared<ProtoMessage::JackpotResult>();
    won->type = type;
    won->value = value;
    return won;
}

// Calls the reply router without a server round trip and reads the outcome from the events and
// payloads lists of the base fixture. Both lists grow for the whole test, so Reply has to cut out
// its own part, while Last simply takes the newest entry. Call ListenAll before the first Reply,
// as the tests here do.
class MachineRepliesTest : public MachineTest {
protected:
    // Feeds one extension response to the router and delivers what it queued; returns the events queued by it
    // (the receive notice left out).
    std::vector<std::string> Reply(const std::string& cmd, realtime::ParamObjectPtr params) {
        // The list still holds the events of earlier replies, so its length now marks where this
        // reply begins. With four entries before the call and six after it, the loop looks at
        // entries 4 and 5.
        const auto before = events.size();
        realtime::Event e{std::string(realtime::EventType::ExtensionResponse)};
        e.Set("cmd", cmd);
        // A null pointer leaves the "params" key out of the event altogether. That is a different
        // case from an empty ParamObject, which the tests pass to stand for a reply without "b".
        if (params) e.Set("params", std::move(params));
        client->OnExitnsion_Response(e);
        // The router queues its events instead of calling the listeners at once, so a frame has to
        // run before the list is read. Without it, the loop below would miss what this reply
        // queued.
        Frames(1);
        std::vector<std::string> queued;
        for (auto i = before; i < events.size(); ++i) {
            if (events[i] != "Svr_Receive") queued.push_back(events[i]);
        }
        return queued;
    }

    // Null has two meanings here: no payload was recorded yet, or the newest event carried none.
    // After a reply that queued nothing, this still returns the payload of an earlier event, so
    // check the result of Reply first.
    Payload Last() const { return payloads.empty() ? nullptr : payloads.back(); }

    // Adds the receive notice to the caller's names, and Reply filters it out again. The expected
    // lists in the tests therefore name just the events under test.
    void ListenAll(const std::vector<std::string>& names) {
        std::vector<std::string> all = names;
        all.push_back("Svr_Receive");
        Listen(all);
    }
};

// ---- the spin

TEST_F(MachineRepliesTest, SpinReplyQueuesOneResultWithTheSameKeptRecord) {
    ListenAll({"Svr_SpinResult"});
    int tracked = 0;
    // Counts the calls of the hook. The two replies that decode bring it to 2, so despite its name
    // the hook is expected to run for the second spin reply as well.
    attribution.firstSpinSuccess = [&] { ++tracked; };
    ProtoMessage::SpinResp first;
    first.element = {1, 2, 3};
    EXPECT_THAT(Reply("spin", WithMessage(first)), ElementsAre("Svr_SpinResult"));
    // Keeps a second pointer to the record, so that the checks after the next reply can tell a
    // refilled record from a replaced one.
    const auto record = ClientBase::Svr_SpinEventData_N;
    ASSERT_TRUE(record);
    EXPECT_EQ(Last(), record);
    EXPECT_THAT(record->SpinResp_N->element, ElementsAre(1, 2, 3));

    // This message sets win_sum and leaves element alone, so the 900 read through the old pointer
    // below can only have come from the second reply.
    ProtoMessage::SpinResp second;
    second.win_sum = 900;
    EXPECT_THAT(Reply("spin", WithMessage(second)), ElementsAre("Svr_SpinResult"));
    // The record must stay the same object: code that holds the pointer from the first spin sees
    // the new result through it. A router that made a new record per spin would fail here.
    EXPECT_EQ(ClientBase::Svr_SpinEventData_N, record);
    EXPECT_EQ(record->SpinResp_N->win_sum, 900);
    EXPECT_EQ(tracked, 2);

    // No "b", or bytes that do not decode: nothing changes and nothing is queued.
    EXPECT_THAT(Reply("spin", realtime::ParamObject::Create()), IsEmpty());
    // Unlike the empty object above, this one does have a "b". The decoding itself has to fail,
    // and it must do so before the record or the hook is touched.
    auto broken = realtime::ParamObject::Create();
    broken->PutByteArray("b", realtime::Bytes{0x0a, 0x05, 0x01});
    EXPECT_THAT(Reply("spin", broken), IsEmpty());
    EXPECT_EQ(record->SpinResp_N->win_sum, 900);
    EXPECT_EQ(tracked, 2);
}

// ---- text answers

TEST_F(MachineRepliesTest, JackpotSelectAnswersPassOnOkOrError) {
    // Pairs of command and expected event. The event names cannot be derived from the commands, so
    // a new jackpot select command needs its own pair here.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"deduzezeJackpotSelect", "DidaverUridaJackpotSelect"},
        {"bowlJackpotSelect", "L88zuzevaduJackpotSelect"},
        {"zidudJackpotSelect", "ReDedUvJackpotSelect"},
        {"blessingJackpotSelect", "ZuvidararurudozJackpotSelect"},
        {"queenJackpotSelect", "DeraVozudJackpotSelect"},
        {"treeJackpotSelect", "RurozevuzuraJackpotSelect"},
        {"eternityJackpotSelect", "VurivuzOdarazedJackpotSelect"},
        {"phoenixJackpotSelect", "VozudIzAriviJackpotSelect"},
        {"risingJackpotSelect", "VureridUvavuJackpotSelect"},
        {"evilJackpotSelect", "VozirudoveJackpotSelect"},
    };
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.second);
    // Listens for the events of all rows at once. A command that raised another row's event would
    // then show up as a wrong name in the list, not as a missing event.
    ListenAll(names);
    for (const auto& [cmd, event] : rows) {
        SCOPED_TRACE(cmd);
        // The comparison with "ok" ignores letter case but does not trim, and an accepted text is
        // passed on in its own spelling. So "OK" arrives as "OK", while "ok " with its trailing
        // space and "no" both arrive as "error".
        for (const auto& [text, passed] : std::vector<std::pair<std::string, std::string>>{
                 {"ok", "ok"}, {"OK", "OK"}, {"Ok", "Ok"}, {"ok ", "error"}, {"no", "error"}, {"", "error"}}) {
            EXPECT_THAT(Reply(cmd, TextParams(text)), ElementsAre(event));
            const auto data = std::dynamic_pointer_cast<JackpotSelectEventData>(Last());
            // Has to be fatal, because the lines after it dereference the cast pointer.
            ASSERT_TRUE(data);
            EXPECT_EQ(data->JackpotSelectResult_N, passed) << '"' << text << '"';
            EXPECT_EQ(data->Item, std::nullopt) << "a bare text names no item";
        }
        // The answer that names its item beside the text passes it on, from 0.
        for (const auto& [text, item] : std::vector<std::pair<std::string, std::int32_t>>{{"ok", 0}, {"error", 11}}) {
            // Item 0 must arrive as a set optional holding 0, which is not the same as the nullopt
            // of a bare text. The pair "error" and 11 shows that the item survives a refused pick
            // too.
            auto params = realtime::ParamObject::Create();
            params->PutByteArray("b", PickAnswer::Write(text, item));
            EXPECT_THAT(Reply(cmd, params), ElementsAre(event));
            const auto data = std::dynamic_pointer_cast<JackpotSelectEventData>(Last());
            ASSERT_TRUE(data);
            EXPECT_EQ(data->JackpotSelectResult_N, text);
            EXPECT_EQ(data->Item, item);
        }
        // A reply without "b" raises no event at all. It is not turned into an "error" answer, as
        // a text that is not accepted would be.
        EXPECT_THAT(Reply(cmd, realtime::ParamObject::Create()), IsEmpty());
    }
    // Handling a select answer must not leave the command log line that whalesFeature is expected
    // to leave further down.
    EXPECT_FALSE(Logged("OnExitnsion cmd deduzezeJackpotSelect"));
}

// Follows the same text rule as the jackpot selects: "OK" passes unchanged and "later" becomes
// "error". The three commands differ in the payload that takes the text.
TEST_F(MachineRepliesTest, FeatureChoicesAnsweredWithText) {
    ListenAll({"DazezuvivudFeatureSelect", "RurozevuzuraFeatureSelect", "RivaveRizeFeature"});
    EXPECT_THAT(Reply("dozivuvFeature", TextParams("OK")), ElementsAre("DazezuvivudFeatureSelect"));
    EXPECT_EQ(std::dynamic_pointer_cast<FeatureSelectEventData>(Last())->Result_N, "OK");
    EXPECT_THAT(Reply("treeFeature", TextParams("later")), ElementsAre("RurozevuzuraFeatureSelect"));
    EXPECT_EQ(std::dynamic_pointer_cast<FeatureSelectEventData>(Last())->Result_N, "error");
    EXPECT_THAT(Reply("starFeature", TextParams("ok")), ElementsAre("RivaveRizeFeature"));
    // The starFeature answer travels in the general CommonEventData, with its text in Name. The
    // two answers above use the Result_N field of FeatureSelectEventData.
    EXPECT_EQ(std::dynamic_pointer_cast<CommonEventData>(Last())->Name, "ok");
}

// ---- message answers with an event each

struct FeatureRow {
    std::string cmd;
    // The test sends this one object twice, so handling a reply must leave the params usable for
    // the next one.
    realtime::ParamObjectPtr params;
    std::string event;
    // Gets the payload as its base type and does its own cast through As, which lets rows with
    // different payload types share one table.
    std::function<void(const Payload&)> check;
};

// Casts a payload to the type a row expects. A null or a wrong type is recorded as a non-fatal
// failure, and a default-constructed T is returned so that the caller still gets an object to
// read. ASSERT_TRUE cannot be used here, since it returns without a value and so needs a void
// function. T must be default constructible.
template <class T>
std::shared_ptr<T> As(const Payload& payload) {
    auto typed = std::dynamic_pointer_cast<T>(payload);
    EXPECT_TRUE(typed) << "payload of another type";
    return typed ? typed : std::make_shared<T>();
}

// Builds one row per command, with the message sent and a check of where its fields end up. The
// check lambdas capture nothing: they repeat the numbers as literals, so a changed message value
// has to be changed in its check too.
std::vector<FeatureRow> FeatureRows() {
    using namespace ProtoMessage;
    std::vector<FeatureRow> rows;
    ViradaFeatureConfig config;
    config.spin_map = {"1.2", "3.4"};
    rows.push_back({"viradaFeatureConfig", WithMessage(config), "ViradaFeatureConfig", [](const Payload& p) {
                        EXPECT_THAT(As<Svr_ViradaFeatureConfigEventData>(p)->ViradaFeatureConfig_N->spin_map,
                                    ElementsAre("1.2", "3.4"));
                    }});
    RhinoIntrusionResultResp intrusion;
    intrusion.theme = 2;
    intrusion.reels = {1, 3};
    // Both commands carry the same message and raise the same event. The event name therefore
    // enters the listen list twice, and one reply is still expected to show up as one event.
    for (const char* cmd : {"rhinoIntrusionResult", "sandsIntrusionResult"}) {
        rows.push_back({cmd, WithMessage(intrusion), "Svr_RhinoIntrusionResult", [](const Payload& p) {
                            const auto& reply =
                                As<Svr_RhinoIntrusionResultEventData>(p)->Svr_RhinoIntrusionResultResp_N;
                            // Inside a lambda, a fatal assertion leaves just the lambda. It guards
                            // the two lines below, and the test then goes on with the second send
                            // of this row.
                            ASSERT_TRUE(reply);
                            EXPECT_EQ(reply->theme, 2);
                            EXPECT_THAT(reply->reels, ElementsAre(1, 3));
                        }});
    }
    ForestFeatureResp forest;
    forest.multiplier = 3;
    rows.push_back({"forestFeature", WithMessage(forest), "DozozAderezFeature",
                    [](const Payload& p) { EXPECT_EQ(As<FeatureGameEventData>(p)->Amount1, 3); }});
    // The general FeatureGameEventData has numbered fields, so the order of the mapping is what
    // counts: free_spin_count goes to Amount1 and wild_count to Amount2. The values 8 and 2 differ
    // so that a swap would show.
    DeduzezeFeatureResp deduzeze;
    deduzeze.free_spin_count = 8;
    deduzeze.wild_count = 2;
    rows.push_back({"deduzezeFeature", WithMessage(deduzeze), "DidaverUridaFeature", [](const Payload& p) {
                        const auto data = As<FeatureGameEventData>(p);
                        EXPECT_EQ(data->Amount1, 8);
                        EXPECT_EQ(data->Amount2, 2);
                    }});
    CommonInteger davevu;
    davevu.value = 12;
    rows.push_back({"davevuFeature", WithMessage(davevu), "DavevuFeature",
                    [](const Payload& p) { EXPECT_EQ(As<FeatureGameEventData>(p)->Amount1, 12); }});
    // Three fields in a fixed order: bet goes to Amount1, leftSpin to Amount2 and feature_mode to
    // Amount3. With 500, 6 and 2, a mix-up of two of them fails the check.
    ZivudirFeatureResp zivudir;
    zivudir.bet = 500;
    zivudir.leftSpin = 6;
    zivudir.feature_mode = 2;
    rows.push_back({"zivudirFeature", WithMessage(zivudir), "DuzuRoza_GetFeature", [](const Payload& p) {
                        const auto data = As<FeatureGameEventData>(p);
                        EXPECT_EQ(data->Amount1, 500);
                        EXPECT_EQ(data->Amount2, 6);
                        EXPECT_EQ(data->Amount3, 2);
                    }});
    DuzEzareFeatureResp duzEzare;
    duzEzare.index = 4;
    duzEzare.big_win = 1;
    // The jackpot list is passed on next to the two numbers. The check first makes sure that the
    // list is present and has one entry, since it then reads entry 0.
    duzEzare.jackpot_result = {Won(0, 90000)};
    rows.push_back({"duzEzareFeature", WithMessage(duzEzare), "DuzezareGetFeature", [](const Payload& p) {
                        const auto data = As<FeatureGameEventData>(p);
                        EXPECT_EQ(data->Amount1, 4);
                        EXPECT_EQ(data->Amount2, 1);
                        ASSERT_TRUE(data->JackpotResult);
                        ASSERT_EQ(data->JackpotResult->size(), 1u);
                        EXPECT_EQ((*data->JackpotResult)[0]->value, 90000);
                    }});
    // Here result is a list, so it lands in AmountIntList1 and not in the single Amount fields.
    // Two jackpots are sent to show that the list is carried beyond its first entry.
    HatFeatureResp hat;
    hat.result = {5, 6};
    hat.jackpot_result = {Won(2, 700), Won(3, 300)};
    for (const auto& [cmd, event] : std::vector<std::pair<std::string, std::string>>{
             {"hatFeature", "RevavivederGetFeature"}, {"zoveDovoFeature", "RurozerorGetFeature"}}) {
        rows.push_back({cmd, WithMessage(hat), event, [](const Payload& p) {
                            const auto data = As<FeatureGameEventData>(p);
                            EXPECT_EQ(data->AmountIntList1, (std::vector<std::int32_t>{5, 6}));
                            ASSERT_TRUE(data->JackpotResult);
                            EXPECT_EQ(data->JackpotResult->size(), 2u);
                            // The payload has a list of longs as well, which must stay unset for
                            // this message. A reader can then tell which of the two lists was
                            // filled.
                            EXPECT_FALSE(data->AmountLongList1);
                        }});
    }
    CommonBoolean mark;
    mark.value = true;
    rows.push_back({"markFeature", WithMessage(mark), "RidazizuFeature",
                    [](const Payload& p) { EXPECT_TRUE(As<CommonEventData>(p)->Arg_Bool); }});
    CommonIntegerList rising;
    // The zero stands in the middle on purpose for the check: the list must arrive as 2, 0, 4, so
    // skipping zero entries would shorten it and shift the 4 to another position.
    rising.value = {2, 0, 4};
    rows.push_back({"risingFeature", WithMessage(rising), "VureridUvavuTurnBig", [](const Payload& p) {
                        EXPECT_EQ(As<CommonEventData>(p)->Args_Int, (std::vector<std::int32_t>{2, 0, 4}));
                    }});
    CommonInteger respins;
    respins.value = 3;
    rows.push_back({"chargeReSpin", WithMessage(respins), "ReziVizuraRespinAddCount",
                    [](const Payload& p) { EXPECT_EQ(As<CommonEventData>(p)->Arg_Int, 3); }});
    // Two lists of the same element type go into one payload. Their different lengths and values
    // make an exchange of Boxes and Selected visible.
    DozoduzaMiniGameResp boxes;
    boxes.boxes = {7, 8, 9};
    boxes.selected = {1};
    rows.push_back({"dozoduzaMiniGame", WithMessage(boxes), "DozoduzaMiniGame", [](const Payload& p) {
                        const auto data = As<MiniGameEventData>(p);
                        EXPECT_EQ(data->Boxes, (std::vector<std::int32_t>{7, 8, 9}));
                        EXPECT_EQ(data->Selected, (std::vector<std::int32_t>{1}));
                    }});
    ZorediMiniGameResp zoredi;
    zoredi.free_spin_num = 6;
    rows.push_back({"zorediMiniGame", WithMessage(zoredi), "ZorediMiniGameResult", [](const Payload& p) {
                        EXPECT_EQ(As<Svr_ZorediMiniGameEventData>(p)->Svr_ZorediMiniGameResp_N->free_spin_num, 6);
                    }});
    // diceFeature and diceMiniGame share one payload type with a pointer for each answer. Just the
    // pointer that belongs to the command may be set, which is why this row and the next each
    // check that the other one is empty.
    DiceFeatureResp dice;
    dice.free_spin_num = 5;
    rows.push_back({"diceFeature", WithMessage(dice), "Ridur88Feature", [](const Payload& p) {
                        const auto data = As<Svr_Ridur88FeatureResultEventData>(p);
                        ASSERT_TRUE(data->Svr_DiceFeatureResp_N);
                        EXPECT_EQ(data->Svr_DiceFeatureResp_N->free_spin_num, 5);
                        EXPECT_FALSE(data->Svr_DiceMiniGameResp_N);
                    }});
    DiceMiniGameResp diceGame;
    diceGame.index = {2, 5};
    rows.push_back({"diceMiniGame", WithMessage(diceGame), "Ridur88DiceMiniGame", [](const Payload& p) {
                        const auto data = As<Svr_Ridur88FeatureResultEventData>(p);
                        ASSERT_TRUE(data->Svr_DiceMiniGameResp_N);
                        EXPECT_THAT(data->Svr_DiceMiniGameResp_N->index, ElementsAre(2, 5));
                        EXPECT_FALSE(data->Svr_DiceFeatureResp_N);
                    }});
    StarBoughtGameResp star;
    star.chip = 9;
    rows.push_back({"starBoughtGame", WithMessage(star), "RivaveRizeBoughtGame", [](const Payload& p) {
                        EXPECT_EQ(As<Svr_RivaveRizeBoughtGameEventData>(p)->Svr_StarBoughtGameResp_N->chip, 9);
                    }});
    return rows;
}

// Sends each row twice and then once without "b". This covers the mapping, the new record per
// answer and the silence on an undecoded reply, for every command in the table.
TEST_F(MachineRepliesTest, EveryFeatureAnswerQueuesItsEventWithANewRecord) {
    const auto rows = FeatureRows();
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.event);
    ListenAll(names);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cmd);
        EXPECT_THAT(Reply(row.cmd, row.params), ElementsAre(row.event));
        // Holding this pointer keeps the first record alive while the second reply is handled. Its
        // address cannot be reused in the meantime, so the inequality below really does prove a
        // second object.
        const auto first = Last();
        row.check(first);
        EXPECT_THAT(Reply(row.cmd, row.params), ElementsAre(row.event));
        EXPECT_NE(Last(), first);  // a new record for each answer
        EXPECT_THAT(Reply(row.cmd, realtime::ParamObject::Create()), IsEmpty());
    }
    // The answer to the whales feature, even with "b", only leaves its log line.
    EXPECT_THAT(Reply("whalesFeature", WithMessage(ProtoMessage::CommonInteger{})), IsEmpty());
    EXPECT_TRUE(Logged("OnExitnsion cmd whalesFeature"));
}

// ---- answers kept for the machines' tips and controllers

TEST_F(MachineRepliesTest, PickAnswersAreStoredAndShownWhenTheTipIsOpen) {
    ListenAll({"ViradaFeature", "VozirudoveFeature", "VozirudovePick"});
    ProtoMessage::CardResp card;
    card.select = {2};
    EXPECT_THAT(Reply("card", WithMessage(card)), IsEmpty());  // tip not showing: only stored
    ASSERT_TRUE(TipFreeSpinStartStart_Zidorizovirizavi::CardResp_N);
    EXPECT_THAT(TipFreeSpinStartStart_Zidorizovirizavi::CardResp_N->select, ElementsAre(2));
    int cardPicks = 0;
    // An entry in answered stands for an open tip that waits for this command. Until it is added,
    // a reply is stored without a callback.
    machineScreen.answered["card"] = [&] {
        ++cardPicks;
        EXPECT_THAT(TipFreeSpinStartStart_Zidorizovirizavi::CardResp_N->select,
                    ElementsAre(4));  // stored before the tip reads it
    };
    card.select = {4};
    Reply("card", WithMessage(card));
    Reply("card", realtime::ParamObject::Create());  // nothing decoded: the tip is not called
    EXPECT_EQ(cardPicks, 1);
    EXPECT_THAT(TipFreeSpinStartStart_Zidorizovirizavi::CardResp_N->select, ElementsAre(4));

    ProtoMessage::DragonRandomFeatureResp dragon;
    dragon.free_spin_num = 10;
    dragon.feature_mode = 2;
    int dragonPicks = 0;
    // Sent before the callback is added, so this reply does not count. Two replies are sent in
    // total, and dragonPicks is expected to be 1.
    Reply("dragonRandomFeature", WithMessage(dragon));
    machineScreen.answered["dragonRandomFeature"] = [&] { ++dragonPicks; };
    Reply("dragonRandomFeature", WithMessage(dragon));
    EXPECT_EQ(dragonPicks, 1);
    ASSERT_TRUE(TipFreeSpinStartStart_5Dedivev::DragonRandomFeatureResp_N);
    EXPECT_EQ(TipFreeSpinStartStart_5Dedivev::DragonRandomFeatureResp_N->feature_mode, 2);

    // The Virada wheel's answer goes to the kept record, which keeps its coin change.
    ProtoMessage::ViradaFeatureResp virada;
    virada.win = 4000;
    EXPECT_THAT(Reply("viradaFeature", WithMessage(virada)), ElementsAre("ViradaFeature"));
    // The event carries no payload, so its listeners have to read the kept record instead. That
    // record must be filled by the time the event is delivered.
    EXPECT_EQ(Last(), nullptr);
    const auto kept = TipFreeSpinStartStart_Virada::Svr_ViradaFeatureEventData_N;
    ASSERT_TRUE(kept);
    // Puts a coin change into the record by hand, as a coin update would. The next answer may
    // replace ViradaFeatureResp_N, taking win from 4000 to 5000, but must leave this field and the
    // record itself in place.
    kept->Svr_ChipsUpdateEventData_N = std::make_shared<Svr_ChipsUpdateEventData>();
    virada.win = 5000;
    Reply("viradaFeature", WithMessage(virada));
    EXPECT_EQ(TipFreeSpinStartStart_Virada::Svr_ViradaFeatureEventData_N, kept);
    EXPECT_EQ(kept->ViradaFeatureResp_N->win, 5000);
    EXPECT_TRUE(kept->Svr_ChipsUpdateEventData_N);

    ProtoMessage::CommonInteger evil;
    evil.value = 3;
    EXPECT_THAT(Reply("evilFeature", WithMessage(evil)), ElementsAre("VozirudoveFeature"));
    // This result record is refilled in place as well: Arg_Int goes from 3 to 1 behind the same
    // pointer after the second answer.
    const auto result = TipFreeSpinStartStart_Vozirudove::Svr_FeatureResult_N;
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Arg_Int, 3);
    evil.value = 1;
    Reply("evilFeature", WithMessage(evil));
    EXPECT_EQ(TipFreeSpinStartStart_Vozirudove::Svr_FeatureResult_N, result);
    EXPECT_EQ(result->Arg_Int, 1);

    std::shared_ptr<ProtoMessage::EvilPickResp> handed;
    // Reads the stored answer inside the callback, not after the reply. That proves the order: the
    // answer has to be stored before the screen is told, or handed would stay null or hold older
    // data.
    machineScreen.answered["evilPick"] = [&] { handed = SlotMachineController_Vozirudove::EvilPickResp_N; };
    ProtoMessage::EvilPickResp pick;
    pick.multiplier = 5;
    EXPECT_THAT(Reply("evilPick", WithMessage(pick)), ElementsAre("VozirudovePick"));
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->multiplier, 5);
}

// ---- jackpot pools

struct PoolRow {
    std::string cmd;
    std::string event;
    // A factory and not a finished message, because the rows use different message types. The
    // std::function hides the type, so the rows fit into one vector.
    std::function<realtime::ParamObjectPtr()> message;
    bool initial = false;   // JackpotIntialList from init_list
    bool initial1 = false;  // JackpotIntialList_1 from init_list_1
    bool doubles = false;   // JackpotList_D from jackpot_list_d
    // The code expected in the payload. Rows that name none expect 0.
    std::int32_t machineCode = 0;
};

// Returns a factory for a message of type T with its pool lists filled. Every list the type has
// gets a value, including lists that a row's payload must not pass on, so a flag left false is a
// real check and not just the result of an empty message.
template <class T>
std::function<realtime::ParamObjectPtr()> Pools() {
    return [] {
        T message;
        message.jackpot_list = {11, 22, 33};
        // The requires test is made at compile time for each T. A message type without the list
        // drops the assignment instead of failing to compile, so one template serves all the
        // jackpot messages.
        if constexpr (requires { message.init_list; }) message.init_list = {4};
        if constexpr (requires { message.init_list_1; }) message.init_list_1 = {5};
        if constexpr (requires { message.jackpot_list_d; }) message.jackpot_list_d = {2.5};
        return WithMessage(message);
    };
}

// The flags tell what the payload passes on, not what the message contains. evilJackpot and
// diamondJackpot are both built from DiamondJackpot, yet the first expects both initial lists and
// the second just init_list. In the same way, chargeJackpot expects the doubles of MachineJackpot
// and risingJackpot does not.
std::vector<PoolRow> PoolRows() {
    using namespace ProtoMessage;
    return {
        {"risingJackpot", "VureridUvavuGetJackPot", Pools<MachineJackpot>()},
        {"rozivoZazazJackpot", "RozivoZazazGetJackPot", Pools<RozivoZazazJackpot>()},
        {"zorediJackpot", "ZorediGetJackPot", Pools<ZorediJackpot>()},
        {"deduzezeJackpot", "DidaverUridaGetJackPot", Pools<DeduzezeJackpot>()},
        {"evilJackpot", "VozirudoveGetJackPot", Pools<DiamondJackpot>(), true, true, false, 69},
        {"zoveDovoJackpot", "RurozerorGetJackPot", Pools<MachineJackpot>()},
        {"zeduzaJackpot", "ZeduzaJackpot", Pools<ZeduzaJackpot>()},
        {"queenJackpot", "DeraVozudGetJackPot", Pools<QueenJackpot>()},
        {"raiderJackpot", "ZavoriZadozazoGetJackPot", Pools<MachineJackpot>()},
        {"diamondJackpot", "DiamondGetJackPot", Pools<DiamondJackpot>(), true},
        {"vuzadOredeJackpot", "VuzadOredeGetJackPot", Pools<MachineJackpot>()},
        {"treeJackpot", "RurozevuzuraGetJackPot", Pools<TreeJackpot>(), false, false, true},
        {"tigerJackpot", "ZuvurIdadodivGetJackPot", Pools<TigerJackpot>()},
        {"bullJackpot", "VaraziroriGetJackPot", Pools<BullJackpot>()},
        {"blessingJackpot", "ZuvidararurudozGetJackPot", Pools<BlessingJackpot>()},
        {"northKingJackpot", "DareVazezOvu_GetJackPot", Pools<MachineJackpot>()},
        {"duzEzareJackpot", "DuzezareGetJackPot", Pools<DuzEzareJackpot>()},
        {"eternityJackpot", "VurivuzOdarazedGetJackPot", Pools<EternityJackpot>()},
        {"vivuveJackpot", "VivuveGetJackpot", Pools<MachineJackpot>()},
        {"zidudJackpot", "ReDedUvGetJackPot", Pools<ZidudJackpot>()},
        {"zivudirJackpot", "DuzuRoza_GetJackPot", Pools<MachineJackpot>(), false, false, false, 82},
        {"reriDoviJackpot", "ReriDoviGetJackPot", Pools<ReriDoviJackpot>()},
        {"starJackpot", "RivaveRizeGetJackpot", Pools<MachineJackpot>()},
        {"eggJackpot", "RudareduZareroGetJackPot", Pools<MachineJackpot>()},
        {"underGoldJackpot", "VevarivodavizGetJackPot", Pools<MachineJackpot>()},
        {"revevoJackpot", "RevevoGetJackPot", Pools<RevevoJackpot>()},
        {"phoenixJackpot", "VozudIzAriviGetJackPot", Pools<BlessingJackpot>()},
        {"bowlJackpot", "L88zuzevaduGetJackPot", Pools<BowlJackpot>()},
        {"egyptJackpot", "DavizivuGetJackpot", Pools<MachineJackpot>()},
        {"dozivuvJackpot", "DazezuvivudGetJackPot", Pools<DozivuvJackpot>()},
        {"chargeJackpot", "ReziVizuraGetJackPot", Pools<MachineJackpot>(), false, false, true},
        {"davevuJackpot", "DavevuGetJackpot", Pools<DiamondJackpot>(), true},
        {"hatJackpot", "RevavivederGetJackPot", Pools<HatJackpot>()},
        {"viradaJackpot", "ViradaGetJackPot", Pools<ViradaJackpot>()},
        {"wheelDragonJackpot", "ZirudarAvidozaru_GetJackPot", Pools<MachineJackpot>(), false, false, true},
        {"lightningJackpot", "Ravivezo_GetJackPot", Pools<MachineJackpot>()},
        {"dadivaruvaJackpot", "DadivaruvaGetJackpot", Pools<DadivaruvaJackpot>()},
        {"toothJackpot", "VizoZozuvGetJackPot", Pools<ToothJackpot>()},
    };
}

TEST_F(MachineRepliesTest, EveryPoolAnswerQueuesItsMachinesEventWithTheValues) {
    const auto rows = PoolRows();
    // Catches a row that was dropped by accident. Adding or removing a pool command means changing
    // this number along with the table.
    ASSERT_EQ(rows.size(), 38u);
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.event);
    ListenAll(names);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cmd);
        EXPECT_THAT(Reply(row.cmd, row.message()), ElementsAre(row.event));
        const auto data = std::dynamic_pointer_cast<JackpotResultEventData>(Last());
        ASSERT_TRUE(data);
        EXPECT_EQ(data->JackpotList, (std::vector<std::int64_t>{11, 22, 33}));
        // Compares in both directions: a list that a row does not name has to be unset, and an
        // empty list in its place would fail.
        EXPECT_EQ(data->JackpotIntialList.has_value(), row.initial);
        // The value is compared just for rows that expect it, since an unset optional never equals
        // a vector.
        if (row.initial) {
            EXPECT_EQ(data->JackpotIntialList, (std::vector<std::int64_t>{4}));
        }
        EXPECT_EQ(data->JackpotIntialList_1.has_value(), row.initial1);
        if (row.initial1) {
            EXPECT_EQ(data->JackpotIntialList_1, (std::vector<std::int64_t>{5}));
        }
        EXPECT_EQ(data->JackpotList_D.has_value(), row.doubles);
        if (row.doubles) {
            EXPECT_EQ(data->JackpotList_D, (std::vector<double>{2.5}));
        }
        EXPECT_EQ(data->MachineCode, row.machineCode);
        EXPECT_EQ(data->RoomId, 0);
        EXPECT_THAT(Reply(row.cmd, realtime::ParamObject::Create()), IsEmpty());
    }
    // Pool answers write no command log line.
    EXPECT_FALSE(Logged("OnExitnsion cmd "));
}

// The source tag picks between two event names. An exact "GeneralGetJackPot" gives the plain name;
// otherwise the name is built from the reply, so room_id 5 and machine_code 12 give
// "GeneralGetJackPot_5_12".
TEST_F(MachineRepliesTest, GeneralJackpotNamingFromTheSourceTag) {
    ListenAll({"GeneralGetJackPot", "GeneralGetJackPot_5_12"});
    ProtoMessage::GeneralJackpotResp reply;
    reply.jackpot_list = {1000, 2000};
    reply.room_id = 5;
    reply.machine_code = 12;

    client->_jackportSource = "GeneralGetJackPot";
    EXPECT_THAT(Reply("generalJackpot", WithMessage(reply)), ElementsAre("GeneralGetJackPot"));
    const auto data = std::dynamic_pointer_cast<JackpotResultEventData>(Last());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->RoomId, 5);
    EXPECT_EQ(data->MachineCode, 12);
    EXPECT_EQ(data->JackpotList, (std::vector<std::int64_t>{1000, 2000}));

    // The tag is compared exactly. Lower case or a trailing space is enough to get the name with
    // the numbers, and a tag that already has the numbers does not get them twice.
    for (const char* source : {"GeneralGetJackPot_5_12", "generalgetjackpot", "", "GeneralGetJackPot "}) {
        client->_jackportSource = source;
        EXPECT_THAT(Reply("generalJackpot", WithMessage(reply)), ElementsAre("GeneralGetJackPot_5_12")) << source;
    }
    // An unset tag is a case of its own, apart from a tag with some other text, and must lead to
    // the name with the numbers too.
    client->_jackportSource.reset();
    EXPECT_THAT(Reply("generalJackpot", WithMessage(reply)), ElementsAre("GeneralGetJackPot_5_12"));
}

// ---- coin update causes of machine jackpots and features

enum class Clears { Neither, Deduzeze, Select };

struct CauseRow {
    std::string cause;
    bool prize;            // queues "Svr_JackpotBonusCollect" with the new coin change
    bool amountAddEffect;  // the coin change's IsAmountAddEffect
    // Tells which stored pick the cause uses up. Deduzeze stands for deduzeze_jackpot_result,
    // which several other machines' select causes clear as well, and Select stands for
    // jackpot_select_result. The pick is cleared both in the join room reply and in the kept spin.
    Clears clears = Clears::Neither;
};

TEST_F(MachineRepliesTest, MachineCausesFileTheirPrizesAndClearPaidPicks) {
    const std::vector<CauseRow> prizes = {
        {"deduzezeJackpotSelect", true, false, Clears::Deduzeze},
        {"toothJackpot", true, false},
        {"revevoJackpot", true, false},
        {"reriDoviJackpot", true, false},
        {"bullJackpot", true, false},
        {"diamondJackpot", true, true},
        {"duzEzareJackpot", true, false},
        {"hatJackpot", true, false},
        {"bowlJackpotSelect", true, true, Clears::Deduzeze},
        {"zidudJackpotSelect", true, true, Clears::Deduzeze},
        {"blessingJackpotSelect", true, true, Clears::Deduzeze},
        {"queenJackpotSelect", true, true, Clears::Deduzeze},
        {"tigerJackpot", true, true},
        {"treeJackpotSelect", true, true, Clears::Deduzeze},
        {"eternityJackpotSelect", true, true, Clears::Deduzeze},
        {"phoenixJackpotSelect", true, true, Clears::Deduzeze},
        {"risingJackpotSelect", true, true, Clears::Select},
        {"risingJackpot", true, true},
        {"evilJackpotSelect", true, true, Clears::Select},
        {"davevuJackpot", true, true},
        {"underGoldJackpot", true, true},
        {"jackpot", true, false},
    };
    // These causes must still change the balance, but raise none of the three events listened for
    // below.
    const std::vector<std::string> quiet = {"zorediJackpot",     "rozivoZazazJackpot", "diceMiniGame",
                                            "dadivaruvaJackpot", "zeduzaJackpot",      "dozivuvJackpot",
                                            "zoveDovoJackpot",   "vuzadOredeJackpot",  "northKingJackpot",
                                            "lightningJackpot",  "wheelDragonJackpot"};
    // Comes before the replies because the checks below read the balance from JoinZoneResp_N. The
    // wrapper is needed since a fatal failure inside GuestLogin ends that helper but not this
    // test.
    ASSERT_NO_FATAL_FAILURE(GuestLogin());
    ListenAll({"Svr_JackpotBonusCollect", "Svr_ChipsUpdate", "RivaveRizeBoughtGameBonus"});
    std::int64_t balance = 10'000;
    // Each call raises the running balance, so call it once per reply. The first row sends
    // finalChips 10,500 and the second 11,000, and a balance left over from the row before would
    // not match.
    const auto update = [&](const std::string& cause) {
        ProtoMessage::UpdateChipsResp message;
        message.command = cause;
        message.changeChips = 500;
        balance += 500;
        message.finalChips = balance;
        return WithMessage(message);
    };
    // Fills both picks in both places again for each row. Without this, a pick cleared by an
    // earlier row would still be missing and would look as if the current cause had cleared it.
    const auto pendingPicks = [] {
        ClientBase::JoinRoomResp_N = std::make_shared<ProtoMessage::JoinRoomResp>();
        ClientBase::JoinRoomResp_N->deduzeze_jackpot_result = std::make_shared<ProtoMessage::DeduzezeJackpotResult>();
        ClientBase::JoinRoomResp_N->jackpot_select_result = std::make_shared<ProtoMessage::JackpotSelectResult>();
        auto spin = std::make_shared<ProtoMessage::SpinResp>();
        spin->deduzeze_jackpot_result = std::make_shared<ProtoMessage::DeduzezeJackpotResult>();
        spin->jackpot_select_result = std::make_shared<ProtoMessage::JackpotSelectResult>();
        ClientBase::Svr_SpinEventData_N = std::make_shared<Svr_SpinEventData>();
        ClientBase::Svr_SpinEventData_N->SpinResp_N = spin;
    };

    for (const auto& row : prizes) {
        SCOPED_TRACE(row.cause);
        pendingPicks();
        EXPECT_THAT(Reply("updatechips", update(row.cause)), ElementsAre("Svr_JackpotBonusCollect"));
        EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, balance);
        const auto prize = std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(Last());
        ASSERT_TRUE(prize && prize->Svr_ChipsUpdateEventData_N);
        // Compares pointers: the prize has to refer to the very message kept in ClientBase, not to
        // an equal copy.
        EXPECT_EQ(prize->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N, ClientBase::UpdateChipsResp_N);
        EXPECT_FALSE(prize->Svr_ChipsUpdateEventData_N->IsToTar);
        EXPECT_EQ(prize->Svr_ChipsUpdateEventData_N->IsAmountAddEffect, row.amountAddEffect);
        EXPECT_EQ(prize->JackpotType, 0);
        EXPECT_FALSE(prize->JackpotTypeName);
        const bool deduzezeCleared = row.clears == Clears::Deduzeze;
        const bool selectCleared = row.clears == Clears::Select;
        // Each of these four lines checks both ways: the pick named by the row must be gone, and
        // the other one must still be there.
        EXPECT_EQ(ClientBase::JoinRoomResp_N->deduzeze_jackpot_result == nullptr, deduzezeCleared);
        EXPECT_EQ(ClientBase::JoinRoomResp_N->jackpot_select_result == nullptr, selectCleared);
        const auto& spin = ClientBase::Svr_SpinEventData_N->SpinResp_N;
        EXPECT_EQ(spin->deduzeze_jackpot_result == nullptr, deduzezeCleared);
        EXPECT_EQ(spin->jackpot_select_result == nullptr, selectCleared);
    }
    // Only the first pick's cause asks for its pools again.
    ASSERT_TRUE(StepUntil([&] { return !game->Named("deduzezeJackpot").empty(); }));
    EXPECT_EQ(game->Named("deduzezeJackpot").size(), 1u);

    // Clearing a pick with nothing stored skips the missing places.
    ClientBase::JoinRoomResp_N.reset();
    // The two places are missing at different depths: the join room reply is gone as a whole,
    // while the spin record is still there without its SpinResp_N. Both have to be checked before
    // a pick is cleared, and the prize event is queued all the same.
    ClientBase::Svr_SpinEventData_N->SpinResp_N.reset();
    EXPECT_THAT(Reply("updatechips", update("queenJackpotSelect")), ElementsAre("Svr_JackpotBonusCollect"));

    for (const auto& cause : quiet) {
        SCOPED_TRACE(cause);
        EXPECT_THAT(Reply("updatechips", update(cause)), IsEmpty());
        EXPECT_EQ(ClientBase::JoinZoneResp_N->chips, balance);
    }
}

TEST_F(MachineRepliesTest, MachineCausesParkTheirCoinChangeForTheMachine) {
    ListenAll({"Svr_JackpotBonusCollect", "Svr_ChipsUpdate", "RivaveRizeBoughtGameBonus"});
    const auto update = [](const std::string& cause) {
        ProtoMessage::UpdateChipsResp message;
        message.command = cause;
        message.changeChips = 250;
        message.finalChips = 1250;
        return WithMessage(message);
    };
    struct ParkRow {
        std::string cause;
        // A function and not a stored pointer, because it must look up the current record each
        // time. It is called once after the first update and again after the second.
        std::function<std::shared_ptr<Svr_ChipsUpdateEventData>()> parked;
        bool amountAddEffect;
    };
    const std::vector<ParkRow> rows = {
        {"viradaJackpot",
         [] {
             // Yields null when the outer record is missing, so that the ASSERT_TRUE below reports
             // it instead of the test crashing here.
             const auto& kept = TipFreeSpinStartStart_Virada::Svr_ViradaFeatureEventData_N;
             return kept ? kept->Svr_ChipsUpdateEventData_N : nullptr;
         },
         true},
        {"duzEzareFeature", [] { return SlotMachineController_Duzezare::DuzezareFeature; }, false},
        {"hatFeature", [] { return SlotMachineController_RevaviveDer::RevaviveDerChipsUpdate; }, false},
        {"zoveDovoFeature", [] { return SlotMachineController_Rurozeror::RurozErorChipsUpdate; }, true},
        {"wheelJackpot",
         [] {
             const auto& spin = ClientBase::Svr_SpinEventData_N;
             return spin ? spin->Svr_ChipsUpdateEventData_N : nullptr;
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cause);
        EXPECT_THAT(Reply("updatechips", update(row.cause)), IsEmpty());
        // Keeps the first change alive, so the second one cannot get the same address and the
        // inequality below is reliable.
        const auto first = row.parked();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->UpdateChipsResp_N->command, row.cause);
        EXPECT_FALSE(first->IsToTar);
        EXPECT_EQ(first->IsAmountAddEffect, row.amountAddEffect);
        Reply("updatechips", update(row.cause));
        EXPECT_NE(row.parked(), first);  // replaced by a new record
    }
    // "wheelJackpot" files its change in the kept spin record exactly as "spin" does.
    const auto spin = ClientBase::Svr_SpinEventData_N;
    Reply("updatechips", update("spin"));
    EXPECT_EQ(ClientBase::Svr_SpinEventData_N, spin);
    EXPECT_EQ(spin->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N->command, "spin");

    // This cause does not park its change. It sends the change along in an event of its own, and
    // that payload must have IsAmountAddEffect set.
    EXPECT_THAT(Reply("updatechips", update("starBoughtGame")), ElementsAre("RivaveRizeBoughtGameBonus"));
    const auto bonus = std::dynamic_pointer_cast<Svr_RivaveRizeBoughtGameBonusEventData>(Last());
    ASSERT_TRUE(bonus && bonus->Svr_ChipsUpdateEventData_N);
    EXPECT_TRUE(bonus->Svr_ChipsUpdateEventData_N->IsAmountAddEffect);
}

// For these two causes the change is parked and also sent with an event. The test before this one
// does not listen for CollectCoinsEvent, which is why the same causes give an empty list there.
TEST_F(MachineRepliesTest, ABorderCollectsCauseHandsItsParkedChangeToTheOpenMachine) {
    ListenAll({BorderCollectMachine::CollectCoinsEvent, "Svr_ChipsUpdate"});
    ProtoMessage::UpdateChipsResp message;
    message.changeChips = 52400;
    message.finalChips = 60000;
    // Holds the addresses of the static pointers, not their values. The statics are filled during
    // the reply, and reading through the address afterwards gives the new record.
    const std::pair<const char*, std::shared_ptr<Svr_ChipsUpdateEventData>*> rows[] = {
        {"hatFeature", &SlotMachineController_RevaviveDer::RevaviveDerChipsUpdate},
        {"zoveDovoFeature", &SlotMachineController_Rurozeror::RurozErorChipsUpdate},
    };
    for (const auto& [cause, parked] : rows) {
        SCOPED_TRACE(cause);
        message.command = cause;
        EXPECT_THAT(Reply("updatechips", WithMessage(message)), ElementsAre(BorderCollectMachine::CollectCoinsEvent));
        ASSERT_TRUE(*parked);
        // The event and the static must share one object, so that what is changed in one is seen
        // in the other.
        EXPECT_EQ(Last(), *parked) << "the record the machine pays at the series' end";
    }
}

// Causes are matched with their exact letter case, unlike the "ok" texts of the select answers.
// "Jackpot" and "SPIN" are therefore plain changes here, although "jackpot" and "spin" have
// handling of their own.
TEST_F(MachineRepliesTest, AnUnnamedCauseIsAPlainCoinChange) {
    ListenAll({"Svr_JackpotBonusCollect", "Svr_ChipsUpdate"});
    for (const char* cause : {"Bet", "somethingNew", "", "Jackpot", "SPIN"}) {
        SCOPED_TRACE(cause);
        ProtoMessage::UpdateChipsResp message;
        message.command = cause;
        // A negative change, as when coins are spent, takes the same path and must not turn on the
        // add effect.
        message.changeChips = -100;
        message.finalChips = 900;
        EXPECT_THAT(Reply("updatechips", WithMessage(message)), ElementsAre("Svr_ChipsUpdate"));
        const auto change = std::dynamic_pointer_cast<Svr_ChipsUpdateEventData>(Last());
        ASSERT_TRUE(change);
        EXPECT_EQ(change->UpdateChipsResp_N->command, cause);
        EXPECT_FALSE(change->IsToTar);
        EXPECT_FALSE(change->IsAmountAddEffect);
    }
}

}  // namespace
}  // namespace nettest
