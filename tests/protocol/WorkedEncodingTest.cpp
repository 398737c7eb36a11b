// The byte-exact encodings of the game-server protocol: each message is encoded, compared with the bytes the
// server expects, and decoded back to an equal message.

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"

using namespace ProtoMessage;
using protocol_test::Bytes;
using protocol_test::Hex;

namespace {

// make builds a fresh message on each call, so cases share no state. hex may be spaced freely
// because Bytes skips anything that isn't a hex digit.
struct WorkedCase {
    const char* name;
    std::function<std::shared_ptr<Message>()> make;
    const char* hex;
};

// T is named by the caller and F is deduced. The returned function keeps its own copy of fill, so
// it stays valid after Build returns.
template <class T, class F>
std::function<std::shared_ptr<Message>()> Build(F fill) {
    return [fill] {
        auto m = std::make_shared<T>();
        fill(*m);
        return m;
    };
}

// A header is the field number times 8 plus the wire type: field 1 gives 08 as a varint and 0A
// with a length, and field 33 gives 264, which needs two bytes, 88 02. Single fields holding zero,
// false or empty text are left out, but list elements and set sub-messages are written even when
// empty. Negative integers are widened to 64 bits, hence ten varint bytes for -1.
const WorkedCase kCases[] = {
    {"CommonInteger -1 takes ten bytes", Build<CommonInteger>([](auto& m) { m.value = -1; }),
     "08 FF FF FF FF FF FF FF FF FF 01"},
    {"CommonIntegerList [0, 5] writes each element", Build<CommonIntegerList>([](auto& m) {
         m.value = {0, 5};
     }),
     "08 00 08 05"},
    {"UpdateChipsResp spin", Build<UpdateChipsResp>([](auto& m) {
         m.command = "spin";
         // The low seven bits of -100 are 1C, which with the continuation bit is 9C; the sign bits
         // fill the other nine bytes.
         m.changeChips = -100;
         m.finalChips = 900;
     }),
     "0A 04 73 70 69 6E 10 9C FF FF FF FF FF FF FF FF 01 18 84 07"},
    {"JoinZoneResp with a set empty user_info",
     Build<JoinZoneResp>([](auto& m) { m.user_info = std::make_shared<UserInfo>(); }), "3A 00"},
    {"JoinZoneResp daily_bonus_available2 has a two-byte header",
     Build<JoinZoneResp>([](auto& m) { m.daily_bonus_available2 = true; }), "88 02 01"},
    {"bare text ok", Build<CommonString>([](auto& m) { m.value = "ok"; }), "0A 02 6F 6B"},
    {"CommonBoolean false is an empty payload", Build<CommonBoolean>([](auto& m) { m.value = false; }), ""},
    {"CommonInteger 0 is an empty payload", Build<CommonInteger>([](auto& m) { m.value = 0; }), ""},
    {"guest LoginReq at UTC-5", Build<LoginReq>([](auto& m) {
         m.platform = 3;
         m.device_id = "d1";
         m.utc_offset = -5;
         m.version = "4.47.0";
     }),
     "10 03 1A 02 64 31 38 FB FF FF FF FF FF FF FF FF 01 52 06 34 2E 34 37 2E 30"},
    {"JoinRoomReq machine 0", Build<JoinRoomReq>([](auto& m) { m.machine_id = 0; }), ""},
    {"JoinRoomReq machine 27", Build<JoinRoomReq>([](auto& m) { m.machine_id = 27; }), "08 1B"},
    {"JoinRoomResp left_free_spin_number 3", Build<JoinRoomResp>([](auto& m) { m.left_free_spin_number = 3; }),
     "10 03"},
    {"BetConfig without steps", Build<BetConfig>([](auto& m) { m.default_bet = 0; }), ""},
    {"BetConfig starts with tag 3", Build<BetConfig>([](auto& m) {
         auto step = std::make_shared<BetOption>();
         step->bet = 100;
         m.bet_option.push_back(step);
         // An empty element still counts, so it appears as 1A 00 and the list keeps its length of
         // two.
         m.bet_option.push_back(std::make_shared<BetOption>());
         m.default_bet = 1;
     }),
     "1A 02 08 64 1A 00 20 01"},
    {"EvilPickResp to_pick false is not written", Build<EvilPickResp>([](auto& m) {
         m.multiplier = 3;
         m.to_pick = false;
     }),
     "08 03"},
    {"empty ZorediJackpot", Build<ZorediJackpot>([](auto&) {}), ""},
    {"BlessingJackpot pools one field per value", Build<BlessingJackpot>([](auto& m) {
         // Each value repeats the header 08, as lists are written unpacked.
         m.jackpot_list = {10, 20, 30, 40};
     }),
     "08 0A 08 14 08 1E 08 28"},
    {"GeneralJackpotReq from the lobby", Build<GeneralJackpotReq>([](auto& m) {
         // A zero bet takes no bytes, so the payload opens with field 2: 10 0C.
         m.bet = 0;
         m.room_id = 12;
         m.machine_code = 36;
     }),
     "10 0C 18 24"},
    {"BetInfo multiplier 0.0 writes no tag 2", Build<BetInfo>([](auto& m) {
         m.bet = 100;
         m.multiplier = 0.0;
     }),
     "08 64"},
    {"BetInfo multiplier 1.5 is eight bytes, low byte first", Build<BetInfo>([](auto& m) { m.multiplier = 1.5; }),
     "11 00 00 00 00 00 00 F8 3F"},
    {"negative zero counts as zero", Build<BetInfo>([](auto& m) { m.multiplier = -0.0; }), ""},
    {"empty texts in a list are written", Build<StripInfo>([](auto& m) {
         m.strip = {"", "1.2"};
     }),
     "0A 00 0A 03 31 2E 32"},
    {"keyword field signed", Build<HuaWeiSignResp>([](auto& m) { m.signed_ = "s"; }), "0A 01 73"},
};

class WorkedEncoding : public testing::TestWithParam<WorkedCase> {};

// Both sides go through Hex, so spacing in the table can't cause a mismatch. The way back matters
// for values that were left out: -0.0 is written as nothing, and the message decoded from no bytes
// must still compare equal to it.
TEST_P(WorkedEncoding, EncodesToTheExpectedBytesAndBack) {
    const WorkedCase& c = GetParam();
    const auto message = c.make();
    const auto bytes = ProtoLoader::SerializeObject(*message);
    EXPECT_EQ(Hex(bytes), Hex(Bytes(c.hex)));
    const auto decoded = protocol_test::Decode(message->MessageKey(), bytes);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(protocol_test::Same(*decoded, *message));
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// two cases must not differ in punctuation alone. The cast is there because isalnum is undefined
// for negative char values.
INSTANTIATE_TEST_SUITE_P(Protocol, WorkedEncoding, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// The writer doesn't produce packed lists, but the reader must take them: 0A 02 00 05 is one
// header, a length of 2 and the values 0 and 5. In the last input 5A is field 11 with a length and
// 58 the same field as a varint, so both forms append to one list.
TEST(WorkedEncoding, PackedInputReadsAsTheSameList) {
    EXPECT_EQ(ProtoLoader::DeserializeObject<CommonIntegerList>(Bytes("0A 02 00 05"))->value,
              (std::vector<std::int32_t>{0, 5}));
    EXPECT_EQ(ProtoLoader::DeserializeObject<BlessingJackpot>(Bytes("0A 04 0A 14 1E 28"))->jackpot_list,
              (std::vector<std::int64_t>{10, 20, 30, 40}));
    // sticky_list of the room reply, tag 11, packed and then one more element unpacked
    EXPECT_EQ(ProtoLoader::DeserializeObject<JoinRoomResp>(Bytes("5A 03 01 02 03 58 04"))->sticky_list,
              (std::vector<std::int32_t>{1, 2, 3, 4}));
}

// NaN never equals itself, so a comparison of whole messages would fail here and isnan is used
// instead. The nine bytes are the header 11 and the eight of the double, which shows that NaN
// isn't dropped as zero is.
TEST(WorkedEncoding, NaNIsWrittenAndReadBack) {
    BetInfo info;
    info.multiplier = std::numeric_limits<double>::quiet_NaN();
    const auto bytes = ProtoLoader::SerializeObject(info);
    ASSERT_EQ(bytes.size(), 9u);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_TRUE(std::isnan(ProtoLoader::DeserializeObject<BetInfo>(bytes)->multiplier));
}

// Reading as std::string yields an optional holding the text of field 1, from the same bytes that
// the CommonString case above produces.
TEST(WorkedEncoding, BareTextReply) {
    EXPECT_EQ(ProtoLoader::DeserializeObject<std::string>(Bytes("0A 02 6F 6B")), std::optional<std::string>("ok"));
}

}  // namespace
