// How the readers treat what arrives: defaults, presence, lists, unknown fields, merging, the text mode, and
// malformed or oversized input, which must fail with DecodeError and nothing else.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "ProtocolTestSupport.h"
#include "protocol/DecodeError.h"
#include "protocol/PickAnswer.h"
#include "protocol/WireInput.h"

using namespace ProtoMessage;
using protocol_test::Bytes;
using protocol_test::Hex;

namespace {

TEST(DecodeRules, EveryNewMessageIsZeroBytesAndZeroBytesGiveANewMessage) {
    // VisitMessageType calls the lambda with the message type that belongs to the key. Defaults
    // are not written, which is why a fresh message takes no bytes. ASSERT_TRUE returns from the
    // lambda alone, so after a failure the loop goes on with the next key.
    for (int key = 0; key < kMessageTypeCount; ++key) {
        ProtoMessage::VisitMessageType(key, [&]<class T>() {
            const T fresh;
            EXPECT_TRUE(ProtoLoader::SerializeObject(fresh).empty()) << MessageTypeName(key);
            const auto decoded = ProtoLoader::DeserializeObject<T>({});
            ASSERT_TRUE(decoded) << MessageTypeName(key);
            EXPECT_TRUE(*decoded == fresh) << MessageTypeName(key);
            EXPECT_FALSE(decoded->extensionObject) << MessageTypeName(key);
        });
    }
}

TEST(DecodeRules, SubMessagePresence) {
    EXPECT_FALSE(ProtoLoader::DeserializeObject<JoinZoneResp>({})->user_info);
    // 3A is field 7, length-delimited (7 * 8 + 2), with length 0. Presence comes from the header
    // having arrived, not from content, so an empty user_info differs from none.
    const auto set = ProtoLoader::DeserializeObject<JoinZoneResp>(Bytes("3A 00"));
    ASSERT_TRUE(set->user_info);
    EXPECT_TRUE(*set->user_info == UserInfo());
}

TEST(DecodeRules, ScatteredAndPackedOccurrencesAreAllAppendedInOrder) {
    // daily_bonus (3) unpacked, hourly_bonus_cycle (4) between, then daily_bonus packed and unpacked again
    const auto zone = ProtoLoader::DeserializeObject<JoinZoneResp>(Bytes("18 01 20 04 18 02 1A 02 03 04 18 05"));
    // 18 is field 3 as a varint and 1A the same field packed, here 2 bytes holding 3 and 4. A
    // reader that replaced the list at each occurrence would end with just 5.
    EXPECT_EQ(zone->daily_bonus, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(zone->hourly_bonus_cycle, 4);

    // daily_bonus_multiplier (2), repeated double: packed 1.0 and 2.0, then one unpacked 3.0
    const auto multipliers = ProtoLoader::DeserializeObject<JoinZoneResp>(
        Bytes("12 10 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40  11 00 00 00 00 00 00 08 40"));
    EXPECT_EQ(multipliers->daily_bonus_multiplier, (std::vector<double>{1.0, 2.0, 3.0}));

    // repeated int64 packed with a negative value
    const auto longs = ProtoLoader::DeserializeObject<CommonLongList>(Bytes("0A 0B 07 FF FF FF FF FF FF FF FF FF 01"));
    // The packed length 0B is 11: one byte for 7 and ten for -1, which a varint carries as a full
    // 64-bit value.
    EXPECT_EQ(longs->value, (std::vector<std::int64_t>{7, -1}));

    // repeated messages interleaved with other fields
    const auto inbox = ProtoLoader::DeserializeObject<JoinZoneResp>(Bytes("0A 02 08 01 50 07 0A 02 08 02"));
    ASSERT_EQ(inbox->machine_info.size(), 2u);
    EXPECT_EQ(inbox->machine_info[0]->id, 1);
    EXPECT_EQ(inbox->machine_info[1]->id, 2);
    EXPECT_EQ(inbox->chips, 7);
}

TEST(DecodeRules, UnknownFieldsSurviveAndAreWrittenAfterTheKnownOnes) {
    // tag 4 of the room reply is unused; tag 99 length-delimited, tag 5 as a fixed 32-bit value,
    // and tag 2 (an int32) arriving length-delimited, which is kept as unknown too
    const auto bytes = Bytes("20 07  9A 06 02 78 79  10 03  2D 01 02 03 04  12 01 05");
    const auto room = ProtoLoader::DeserializeObject<JoinRoomResp>(bytes);
    EXPECT_EQ(room->left_free_spin_number, 3);
    EXPECT_EQ(room->already_free_spin_number, 0);
    ASSERT_TRUE(room->GetExtensionObject());
    // The store holds raw bytes, headers included, in order of arrival. 10 03 is a known field and
    // was taken out of the middle, so writing puts it first and the bytes come back reordered, not
    // identical.
    EXPECT_EQ(Hex(*room->GetExtensionObject()), "20 07 9A 06 02 78 79 2D 01 02 03 04 12 01 05");
    EXPECT_EQ(Hex(ProtoLoader::SerializeObject(*room)), "10 03 20 07 9A 06 02 78 79 2D 01 02 03 04 12 01 05");

    // unknown fields inside a sub-message stay with that sub-message
    const auto zone = ProtoLoader::DeserializeObject<JoinZoneResp>(Bytes("3A 05 0A 01 61 20 01"));
    ASSERT_TRUE(zone->user_info);
    EXPECT_EQ(zone->user_info->name, "a");
    EXPECT_FALSE(zone->extensionObject);
    // The length 5 covers name (0A 01 61) and the unknown 20 01. Moved to the outer message, 20 01
    // would be read back as hourly_bonus_cycle, which is field 4 there.
    EXPECT_EQ(Hex(*zone->user_info->GetExtensionObject()), "20 01");
    EXPECT_EQ(Hex(ProtoLoader::SerializeObject(*zone)), "3A 05 0A 01 61 20 01");
}

TEST(DecodeRules, ExtensionStoreIsMadeOnRequest) {
    CommonString text;
    // With false the call just asks; with true it makes an empty store. The pointer refers to the
    // message's own store, so the bytes pushed through it are written with the message.
    EXPECT_EQ(text.GetExtensionObject(false), nullptr);
    auto* store = text.GetExtensionObject(true);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->empty());
    store->push_back(0x10);
    store->push_back(0x01);
    text.value = "x";
    EXPECT_EQ(Hex(ProtoLoader::SerializeObject(text)), "0A 01 78 10 01");
}

TEST(DecodeRules, SecondOccurrenceOfASubMessageMergesIntoTheFirst) {
    // user_info {name "a", avatar "p"} then user_info {name "b", about "c"}
    const auto zone =
        ProtoLoader::DeserializeObject<JoinZoneResp>(Bytes("3A 06 0A 01 61 12 01 70  3A 06 0A 01 62 1A 01 63"));
    ASSERT_TRUE(zone->user_info);
    // Fields in the second occurrence win and absent ones stay: avatar comes from the first.
    // Replacing the whole sub-message would lose it.
    EXPECT_EQ(zone->user_info->name, "b");
    EXPECT_EQ(zone->user_info->avatar, "p");
    EXPECT_EQ(zone->user_info->about, "c");

    // bet_config {step bet 1, default 0} then bet_config {step bet 2, default 1}: steps concatenated
    const auto room = ProtoLoader::DeserializeObject<JoinRoomResp>(Bytes("0A 04 1A 02 08 01  0A 06 1A 02 08 02 20 01"));
    ASSERT_TRUE(room->bet_config);
    ASSERT_EQ(room->bet_config->bet_option.size(), 2u);
    EXPECT_EQ(room->bet_config->bet_option[0]->bet, 1);
    EXPECT_EQ(room->bet_config->bet_option[1]->bet, 2);
    EXPECT_EQ(room->bet_config->default_bet, 1);
    // Merged, the two write as one sub-message of length 0A = 10: 4 bytes for each step bet and 2
    // for default_bet.
    EXPECT_EQ(Hex(ProtoLoader::SerializeObject(*room)), "0A 0A 1A 02 08 01 1A 02 08 02 20 01");
}

TEST(DecodeRules, ScalarsOverwriteAndBoolsMustBeZeroOrOne) {
    const auto chips = ProtoLoader::DeserializeObject<UpdateChipsResp>(Bytes("18 01 18 02 0A 01 61 0A 00"));
    EXPECT_EQ(chips->finalChips, 2);
    // A length of 0 is still an occurrence, so 0A 00 overwrites the earlier "a" with empty text.
    EXPECT_EQ(chips->command, "");
    EXPECT_TRUE(ProtoLoader::DeserializeObject<JoinZoneResp>(Bytes("40 01"))->daily_bonus_available);
    EXPECT_FALSE(ProtoLoader::DeserializeObject<JoinZoneResp>(Bytes("40 01 40 00"))->daily_bonus_available);
    EXPECT_THROW(ProtoLoader::DeserializeObject<JoinZoneResp>(Bytes("40 02")), DecodeError);
    // user_info ends after 10 02, so the 2 at the end belongs to the outer message: A8 01 is 40 +
    // 128 = 168 = 21 * 8, field 21 as a varint.
    EXPECT_THROW(ProtoLoader::DeserializeObject<JoinZoneResp>(Bytes("3A 02 10 02  A8 01 02")), DecodeError);
}

TEST(DecodeRules, Int32ReadsTheLowBitsOfAnyVarint) {
    // -5 as a five-byte varint (not sign-extended) reads as -5, like the ten-byte form
    EXPECT_EQ(ProtoLoader::DeserializeObject<LoginReq>(Bytes("38 FB FF FF FF 0F"))->utc_offset, -5);
    // The five-byte form decodes to 0xFFFFFFFB, which is -5 in 32 bits. The ten-byte form has the
    // same low 32 bits, and the upper ones are dropped.
    EXPECT_EQ(ProtoLoader::DeserializeObject<LoginReq>(Bytes("38 FB FF FF FF FF FF FF FF FF 01"))->utc_offset, -5);
}

TEST(DecodeRules, TextMode) {
    using Text = std::optional<std::string>;
    // No text and an empty text are different results: an absent field 1 gives an empty optional,
    // 0A 00 gives "". Other fields are stepped over, and the last text wins.
    EXPECT_EQ(ProtoLoader::DeserializeObject<std::string>({}), Text());
    EXPECT_EQ(ProtoLoader::DeserializeObject<std::string>(Bytes("10 05 1A 01 61")), Text());
    EXPECT_EQ(ProtoLoader::DeserializeObject<std::string>(Bytes("08 01")), Text());  // field 1, but not a text
    EXPECT_EQ(ProtoLoader::DeserializeObject<std::string>(Bytes("0A 00")), Text(""));
    EXPECT_EQ(ProtoLoader::DeserializeObject<std::string>(Bytes("0A 02 6F 6B 10 05 0A 02 6F 6B")), Text("ok"));
    EXPECT_EQ(ProtoLoader::DeserializeObject<std::string>(Bytes("0A 01 61 0A 02 4F 4B")), Text("OK"));
    EXPECT_THROW(ProtoLoader::DeserializeObject<std::string>(Bytes("0A 03 6F 6B")), DecodeError);
    // Field 2 means nothing to a text reader, but its value must still be read to get past it, and
    // here it is missing.
    EXPECT_THROW(ProtoLoader::DeserializeObject<std::string>(Bytes("10")), DecodeError);
}

// A pick's answer names its item (counted from 1) in field 2 beside the bare text, which a text reader still reads.
TEST(DecodeRules, APickAnswerNamesItsItemBesideItsText) {
    using Item = std::optional<std::int32_t>;
    // The item is written one higher, 0 as 01 and 11 as 0C, because 0 on the wire reads as no
    // item, like an absent field.
    EXPECT_EQ(Hex(PickAnswer::Write("ok", 0)), "0A 02 6F 6B 10 01");
    EXPECT_EQ(Hex(PickAnswer::Write("error", 11)), "0A 05 65 72 72 6F 72 10 0C");
    EXPECT_EQ(Hex(PickAnswer::Write("ok", -1)), "0A 02 6F 6B") << "no item: the bare text";
    EXPECT_EQ(ProtoLoader::DeserializeObject<std::string>(PickAnswer::Write("ok", 4)), std::optional<std::string>("ok"));
    const struct {
        const char* Bytes;
        Item Named;
    } cases[] = {
        {"0A 02 6F 6B 10 01", 0},   {"10 0C 0A 02 6F 6B", 11}, {"0A 02 6F 6B", Item()},
        {"0A 02 6F 6B 10 00", Item()}, {"10 03 10 05", 4},      {"", Item()},
    };
    // The item may come before the text, and of two the last counts: 10 03 10 05 gives 5, so item
    // 4.
    for (const auto& c : cases) EXPECT_EQ(PickAnswer::ItemOf(Bytes(c.Bytes)), c.Named) << c.Bytes;
    EXPECT_THROW(PickAnswer::ItemOf(Bytes("0A 02 6F 6B 10")), DecodeError);
}

struct MalformedCase {
    const char* what;
    int key;
    const char* hex;
    // When set, how the error must end: a value one byte short fails where it starts, before reading past the end.
    const char* error = nullptr;
};

// Rows differ in which bound stops the read. In 3A 02 0A 05 61 62 63 64 65 the five letters are in
// the input but beyond the sub-message's 2 bytes. The short packed double has 7 bytes and then
// another field: reading eight would take that field's 20, so the packed length must bound the
// read, and the error names offset 2, where the value starts. In the last row B2 02 is 50 + 2 *
// 128 = 306 = 38 * 8 + 2, so field 38, and the 18 02 inside it is the bool.
const MalformedCase kMalformed[] = {
    {"header without its value", UpdateChipsResp::kMessageKey, "10"},
    {"varint cut short", UpdateChipsResp::kMessageKey, "10 FF FF"},
    {"varint of eleven bytes", UpdateChipsResp::kMessageKey, "10 FF FF FF FF FF FF FF FF FF FF 01"},
    {"header cut short", UpdateChipsResp::kMessageKey, "88"},
    {"header over 32 bits", UpdateChipsResp::kMessageKey, "80 80 80 80 80 01 00"},
    {"text longer than the input", UpdateChipsResp::kMessageKey, "0A 05 61"},
    {"length near 2^64", UpdateChipsResp::kMessageKey, "0A FF FF FF FF FF FF FF FF FF 01"},
    {"value past the end of its sub-message", JoinZoneResp::kMessageKey, "3A 02 0A 05 61 62 63 64 65"},
    {"sub-message longer than the input", JoinZoneResp::kMessageKey, "3A 05 0A 01 61"},
    {"repeated sub-message cut short", JoinZoneResp::kMessageKey, "0A 02 08"},
    {"double cut short", BetInfo::kMessageKey, "11 00 00 00"},
    {"double one byte short", BetInfo::kMessageKey, "11 00 00 00 00 00 00 00", "past the end at offset 1"},
    {"packed double one byte short", JoinZoneResp::kMessageKey, "12 07 00 00 00 00 00 00 00 20 01",
     "past the end at offset 2"},
    {"packed doubles not a multiple of eight", JoinZoneResp::kMessageKey, "12 03 00 00 00"},
    {"packed varint runs past its length", JoinZoneResp::kMessageKey, "1A 01 FF 01"},
    {"field number 0", CommonString::kMessageKey, "00 01"},
    {"group start", CommonString::kMessageKey, "0B 0C"},
    {"group end", CommonString::kMessageKey, "0C"},
    {"wire type 6", CommonString::kMessageKey, "0E 00"},
    {"wire type 7", CommonString::kMessageKey, "0F 00"},
    {"unknown fixed32 cut short", CommonString::kMessageKey, "15 01 02"},
    {"unknown fixed64 cut short", CommonString::kMessageKey, "11 01 02 03"},
    {"unknown fixed32 one byte short", CommonString::kMessageKey, "15 01 02 03", "past the end at offset 1"},
    {"unknown fixed64 one byte short", CommonString::kMessageKey, "11 01 02 03 04 05 06 07",
     "past the end at offset 1"},
    {"unknown length past the end", CommonString::kMessageKey, "9A 06 04 78"},
    {"bool 2 deep inside", JoinRoomResp::kMessageKey, "B2 02 02 18 02"},
};

class Malformed : public testing::TestWithParam<MalformedCase> {};

// Just DecodeError is caught; another exception leaves the test body, and GoogleTest reports it as
// a failure.
TEST_P(Malformed, FailsWithDecodeError) {
    const auto bytes = Bytes(GetParam().hex);
    try {
        protocol_test::Decode(GetParam().key, bytes);
        ADD_FAILURE() << GetParam().what << ": decoded";
    } catch (const DecodeError& error) {
        if (GetParam().error != nullptr) {
            EXPECT_TRUE(std::string_view(error.what()).ends_with(GetParam().error))
                << GetParam().what << ": " << error.what();
        }
    }
}

// Each row becomes its own test, numbered by its place in the table, which is why the failure
// messages carry what.
INSTANTIATE_TEST_SUITE_P(Protocol, Malformed, testing::ValuesIn(kMalformed));

TEST(DecodeLimits, InputOverTheSizeLimitFails) {
    std::vector<std::uint8_t> big(WireInput::kMaxInputSize + 1, 0);
    EXPECT_THROW(ProtoLoader::DeserializeObject<CommonString>(big), DecodeError);
}

TEST(DecodeLimits, MemoryBudgetStopsManyEmptyElementsButNotARealisticList) {
    // Each empty entry is two bytes on the wire but a whole message in memory.
    auto entries = [](std::size_t n) {
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < n; ++i) {
            bytes.push_back(0x0A);
            bytes.push_back(0x00);
        }
        return bytes;
    };
    EXPECT_THROW(ProtoLoader::DeserializeObject<InboxMessageResp>(entries(2'000'000)), DecodeError);
    // The other side of the budget: 20,000 bytes of input give 10,000 entries, each kept though it
    // is empty.
    EXPECT_EQ(ProtoLoader::DeserializeObject<InboxMessageResp>(entries(10'000))->messages.size(), 10'000u);
}

TEST(DecodeLimits, NestingDeeperThanTheLimitFails) {
    // Each level is a length covering the rest of the input.
    constexpr int levels = WireInput::kMaxDepth + 1;
    std::vector<std::uint8_t> bytes;
    // With 3 levels the bytes would be 02 01 00: each length matches what follows, so just the
    // depth can fail. A length must fit one varint byte, so this input works while kMaxDepth is at
    // most 127.
    for (int i = levels - 1; i >= 0; --i) bytes.push_back(static_cast<std::uint8_t>(i));
    WireInput input(bytes);
    auto enter = [&] {
        for (int i = 0; i < levels; ++i) input.EnterMessage();
    };
    EXPECT_THROW(enter(), DecodeError);

    WireInput shallow(bytes);
    // EXPECT_THROW does not tell which level threw. Entering exactly kMaxDepth levels here shows
    // that the last allowed one still passes.
    for (int i = 0; i < WireInput::kMaxDepth; ++i) shallow.EnterMessage();
    SUCCEED();
}

}  // namespace
