// Gift-code links: parsing, the wait for the login and the lobby, one dispatch per code, and malformed links.

#include "ShellTestSupport.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "app/runtime/NativeMessageReceiver.h"
#include "app/services/ILobbyService.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/HeadlessAndroidBridge.h"
#include "protocol/ProtoMessages.h"

namespace shelltest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each test steers the two conditions a code waits for: the zone reply, null until LogIn, and a
// lobby, from Show or a SwitchedLobby. Counter stands in for the lobby's event handler and notes
// what was dispatched.
class NativeMessageReceiverTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The codes are static and outlive a fixture. Without the reset here and in TearDown, a
        // code dispatched in one test would be ignored as used in the next.
        NativeMessageReceiver::ResetCodes();
        bridge = std::make_shared<android::HeadlessAndroidBridge>();
        // Installed before a test calls Boot, so a test can still set intentData or reachable
        // before the app reads them.
        android::AndroidBridge::Install(bridge);
        // Done after ShellTest::SetUp, so nothing installed there can replace it.
        ServiceSlot<IClientState>::Install(&zoneClient);
        Dispatcher::Register("Svr_BonusFreeCoinsCodeReceiver", Counter());
    }

    void TearDown() override {
        // Counter builds a new handler here; it shares the owner and the name "count" with the
        // registered one, while its lambda is a separate object.
        Dispatcher::Unregister("Svr_BonusFreeCoinsCodeReceiver", Counter());
        // The bridge is removed only afterwards, so it is still in place while the base fixture
        // shuts down.
        ShellTest::TearDown();
        android::AndroidBridge::Install(nullptr);
        NativeMessageReceiver::ResetCodes();
    }

    // Records the code waiting when the lobby hears the event.
    Dispatcher::DispatchEventHandler Counter() {
        return Dispatcher::DispatchEventHandler(this, "count", [this](std::shared_ptr<IEventData>) {
            // Copies the code at the moment of dispatch, since Redeem empties the static later.
            dispatchedCodes.push_back(NativeMessageReceiver::URLSchemeGiftCode);
            return std::shared_ptr<IEventData>();
        });
    }

    void LogIn() { zone = std::make_shared<ProtoMessage::JoinZoneResp>(); }
    // The lobby redeems the code and empties it, as its free-coins routine does.
    static void Redeem() { NativeMessageReceiver::URLSchemeGiftCode.clear(); }

    static NativeMessageReceiver& Receiver() { return *NativeMessageReceiver::Instance; }
    // The code the link would give, parsed on a fresh map.
    static std::string CodeOf(const std::string& link) {
        // The cases use ABC several times; without the reset the second link would count as
        // already used. No frames run in between, so parsing must finish within the call.
        NativeMessageReceiver::ResetCodes();
        Receiver().Receiver(link);
        return NativeMessageReceiver::URLSchemeGiftCode;
    }

    std::shared_ptr<android::HeadlessAndroidBridge> bridge;
    // The client's zone reply is the fixture's `zone`.
    class ZoneClient : public ShellClientState {
    public:
        explicit ZoneClient(NativeMessageReceiverTest& test) : test_(test) {}
        // Reads the fixture's zone on each call, so LogIn takes effect although the client was
        // installed before it.
        std::shared_ptr<ProtoMessage::JoinZoneResp> JoinZoneResp_N() const override { return test_.zone; }

    private:
        NativeMessageReceiverTest& test_;
    };

    std::shared_ptr<ProtoMessage::JoinZoneResp> zone;
    std::vector<std::string> dispatchedCodes;
    ZoneClient zoneClient{*this};
};

// A lobby that is open only when the test says so.
class SwitchedLobby : public ILobbyService {
public:
    bool LobbyExists() const override { return open; }
    bool open = false;
};

TEST_F(NativeMessageReceiverTest, ACodeWaitsForTheZoneReplyAndTheLobbyAndIsDispatchedOnce) {
    Boot();
    // Goes through the bridge, while most of the other tests call the receiver directly.
    bridge->SendMessage("slotsoflumora://?a=1&giftcode=ABC&b=2");
    Seconds(2.0f);
    // The code is stored at once but not dispatched: being stored and being dispatched are
    // separate steps.
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "ABC");
    EXPECT_THAT(dispatchedCodes, IsEmpty()) << "not logged in yet";

    LogIn();
    Seconds(2.0f);
    EXPECT_THAT(dispatchedCodes, IsEmpty()) << "no lobby yet";

    Show("Home");
    Seconds(1.0f);
    EXPECT_THAT(dispatchedCodes, ElementsAre("ABC"));
    EXPECT_THAT(NativeMessageReceiver::URLSchemeGiftCodes, ElementsAre("ABC"));
    EXPECT_THAT(logLines, Contains(HasSubstr("URLSchemeManager Dispatch Svr_BonusFreeCoinsCodeReceiver:ABC")));
    // Emptied before the link is repeated, so the empty string at the end proves that the repeat
    // did not store the code again.
    Redeem();

    // The same link again in this run: ignored, and nothing is left waiting for the lobby.
    bridge->SendMessage("slotsoflumora://?a=1&giftcode=ABC&b=2");
    Seconds(2.0f);
    EXPECT_THAT(dispatchedCodes, ElementsAre("ABC"));
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "");
}

TEST_F(NativeMessageReceiverTest, ALinkDeliveredTwiceBeforeTheLobbyExistsGivesOneDispatch) {
    Boot();
    LogIn();
    Receiver().Receiver("slotsoflumora://?giftcode=ABC");
    // Lets the first delivery run for a few frames, so the second one meets a code that is already
    // waiting.
    Frames(3);
    Receiver().Receiver("slotsoflumora://?giftcode=ABC");
    Show("Home");
    Seconds(2.0f);
    EXPECT_THAT(dispatchedCodes, ElementsAre("ABC"));
}

TEST_F(NativeMessageReceiverTest, AUsedCodeDoesNotEmptyACodeTheLobbyHasNotRedeemedYet) {
    Boot();
    LogIn();
    Show("Home");
    Receiver().Receiver("slotsoflumora://?giftcode=ABC");
    Frames(2);
    // An assertion that stops the test: the rest means nothing unless the first dispatch has
    // happened. There is no Redeem here, so the code stays in place.
    ASSERT_THAT(dispatchedCodes, ElementsAre("ABC"));
    // The lobby still waits for its connection; the link comes again.
    Receiver().Receiver("slotsoflumora://?giftcode=ABC");
    Frames(2);
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "ABC");
    EXPECT_THAT(dispatchedCodes, ElementsAre("ABC"));
}

TEST_F(NativeMessageReceiverTest, ALinkReceivedInAMachineWaitsUntilTheLobbyIsOpenAgain) {
    Boot();
    LogIn();
    SwitchedLobby lobby;
    // Declared after lobby, so it is destroyed first and the service is taken out while lobby
    // still exists.
    ScopedService<ILobbyService> installed(&lobby);
    Receiver().Receiver("slotsoflumora://?giftcode=XYZ");
    // Waiting for a closed lobby does not run out within these 5 seconds.
    Seconds(5.0f);
    EXPECT_THAT(dispatchedCodes, IsEmpty());
    lobby.open = true;
    Seconds(0.5f);
    EXPECT_THAT(dispatchedCodes, ElementsAre("XYZ"));
}

TEST_F(NativeMessageReceiverTest, TheLinkThatOpenedTheAppIsReadOneSecondAfterStart) {
    bridge->intentData = "slotsoflumora://?giftcode=START1";
    Boot();
    LogIn();
    Show("Home");
    // 0.8 s is short of the one-second delay, and the 0.3 s below brings the total to 1.1 s, just
    // past it.
    Seconds(0.8f);
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "");
    Seconds(0.3f);
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "START1");
    // The zone reply and the lobby are already there, so one more frame is enough for the
    // dispatch.
    Frames(1);
    EXPECT_THAT(dispatchedCodes, ElementsAre("START1"));
}

TEST_F(NativeMessageReceiverTest, AnUnreachableBridgeGivesNoIntentData) {
    bridge->intentData = "slotsoflumora://?giftcode=START1";
    bridge->reachable = false;
    Boot();
    Seconds(1.5f);
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "");
    // The receiver still ran and logged its line, so the empty code comes from the bridge and not
    // from a read that never took place.
    EXPECT_THAT(logLines, Contains(HasSubstr("NativeMessageReceiver Receiver:")));
}

TEST_F(NativeMessageReceiverTest, QueriesGiveTheirCodeOrNone) {
    Boot();
    struct Case {
        const char* link;
        const char* code;
    };
    // One repeated key spoils the whole query, even when giftcode itself appears once. A part
    // without "=" is skipped: "&&=x" holds the empty key once, while "==&=x" holds it twice,
    // because "==" already has an empty key before its first "=". A value ends at a second "=", so
    // "A=B" gives "A".
    const Case cases[] = {
        {"slotsoflumora://?giftcode=ABC", "ABC"},
        {"slotsoflumora://?a=1&giftcode=ABC&b=2", "ABC"},
        {"slotsoflumora://giftcode=ABC", ""},  // no "?": the key is the whole text before "="
        {"slotsoflumora://?giftcode=A=B", "A"},
        {"slotsoflumora://?giftcode=ABC?x=1", "ABC"},        // the query ends at the second "?"
        {"slotsoflumora://?GiftCode=ABC", ""},               // keys are case-sensitive
        {"slotsoflumora://?giftcode=ABC&giftcode=DEF", ""},  // a key named twice: not used
        {"slotsoflumora://?a=1&a=2&giftcode=ABC", ""},
        {"slotsoflumora://?giftcode=", ""},
        {"slotsoflumora://?giftcode", ""},
        {"slotsoflumora://?giftcode=AB%20C", ""},  // not decoded, and "%" is no code character
        {"slotsoflumora://?giftcode=A\nB", ""},
        {"slotsoflumora://?giftcode=<script>", ""},
        {"https://example.com/?giftcode=ABC", ""},  // another scheme
        {"", ""},
        {"slotsoflumora://?&&=x&giftcode=Z-9_a", "Z-9_a"},
        {"slotsoflumora://?==&=x&giftcode=Z-9_a", ""},  // the empty key twice
    };
    for (const Case& c : cases) EXPECT_EQ(CodeOf(c.link), c.code) << c.link;
}

TEST_F(NativeMessageReceiverTest, CodesAreBoundedInLength) {
    Boot();
    const std::string longest(NativeMessageReceiver::GiftCodeLengthMax, 'A');
    EXPECT_EQ(CodeOf("slotsoflumora://?giftcode=" + longest), longest);
    // One character above the limit rejects the whole code; it is not cut to fit.
    EXPECT_EQ(CodeOf("slotsoflumora://?giftcode=" + longest + "B"), "");
    // A huge link is logged shortened and changes nothing.
    const std::string huge = "slotsoflumora://?giftcode=" + std::string(1 << 20, 'x') + "\n#### forged line";
    // Leaves only the lines logged for the huge link to be checked below.
    logLines.clear();
    EXPECT_EQ(CodeOf(huge), "");
    for (const std::string& line : logLines) {
        EXPECT_LT(line.size(), 1000u);
        // The link carries a line break before "####"; if it reached the log as it stands, that
        // text would look like a line of its own.
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

TEST_F(NativeMessageReceiverTest, TheParameterMapHoldsTheLastLinksPairsAsTheyStand) {
    Boot();
    Receiver().Receiver("slotsoflumora://?a=1&B=%41&c&d=");
    // Must stop the test on failure, because the optional is dereferenced next.
    ASSERT_TRUE(Receiver().URLSchemeMessageParamDic.has_value());
    // "c" has no "=" and gives no pair, "d=" gives an empty value, "%41" stays undecoded and "B"
    // keeps its case.
    EXPECT_EQ(*Receiver().URLSchemeMessageParamDic,
              (std::map<std::string, std::string>{{"a", "1"}, {"B", "%41"}, {"d", ""}}));
    EXPECT_EQ(Receiver().URLSchemeMessageParam, "a=1&B=%41&c&d=");
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "");
}

TEST_F(NativeMessageReceiverTest, ReceiverDelayWaitsWhileACodeIsWaiting) {
    Boot();
    // Set directly, without a link, to occupy the place the next code needs.
    NativeMessageReceiver::URLSchemeGiftCode = "PENDING";
    Receiver().StartCoroutine(Receiver().ReceiverDelay("slotsoflumora://?giftcode=NEXT"));
    // Longer than the one-second delay, so it is the waiting code that holds NEXT back and not the
    // delay.
    Seconds(3.0f);
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "PENDING");
    Redeem();
    Seconds(1.1f);
    EXPECT_EQ(NativeMessageReceiver::URLSchemeGiftCode, "NEXT");
}

TEST_F(NativeMessageReceiverTest, TheLinkBuiltFromABareCodeCarriesIt) {
    Boot();
    // A round trip: the link made from the template must parse back to the same code.
    EXPECT_EQ(CodeOf(StringFormat::Format(NativeMessageReceiver::URLSchemeWithParam, "QR7")), "QR7");
}

}  // namespace
}  // namespace shelltest
