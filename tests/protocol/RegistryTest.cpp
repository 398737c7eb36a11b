// The registry of message types and the runtime entry points keyed by it.

#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "protocol/DecodeError.h"
#include "protocol/MessageXml.h"
#include "protocol/ProtoMessageSerializer.h"
#include "protocol/WireInput.h"
#include "protocol/WireOutput.h"

using namespace ProtoMessage;
using protocol_test::Bytes;
using protocol_test::Hex;

namespace {

// Keys are positions in the registry, so adding or moving a type shifts the keys after it. The
// last expected key is 142, one less than the size, and a type outside the registry, such as
// std::string, gives -1.
TEST(Registry, KeysFollowTheRegistryOrder) {
    const ProtoMessageSerializer serializer;
    EXPECT_EQ(serializer.GetKeyImpl(typeid(DozoduzaMiniGameReq)), 0);
    EXPECT_EQ(serializer.GetKeyImpl(typeid(BetConfig)), 3);
    EXPECT_EQ(serializer.GetKeyImpl(typeid(Error)), 44);
    EXPECT_EQ(serializer.GetKeyImpl(typeid(JoinRoomResp)), 80);
    EXPECT_EQ(serializer.GetKeyImpl(typeid(JoinZoneResp)), 81);
    EXPECT_EQ(serializer.GetKeyImpl(typeid(SpinResp)), 114);
    EXPECT_EQ(serializer.GetKeyImpl(typeid(ZidudSelectReq)), 142);
    EXPECT_EQ(serializer.GetKeyImpl(typeid(std::string)), -1);
    EXPECT_EQ(ProtoMessageSerializer::knownTypes().size(), 143u);
    // For each key the visitor, the lookup by typeid and the message's own MessageKey must agree.
    for (int key = 0; key < kMessageTypeCount; ++key) {
        VisitMessageType(key, [&]<class T>() {
            EXPECT_EQ(serializer.GetKeyImpl(typeid(T)), key);
            EXPECT_EQ(T().MessageKey(), key);
        });
    }
}

TEST(Registry, KeyedSerializeAndDeserialize) {
    const ProtoMessageSerializer serializer;
    JoinRoomReq request;
    request.machine_id = 27;

    WireOutput output;
    serializer.Serialize(JoinRoomReq::kMessageKey, request, output);
    // Keys just outside 0 to 142 write nothing and don't throw, so the output holds only the first
    // call's bytes: 08 for field 1 as a varint, then 1B for 27.
    serializer.Serialize(-1, request, output);
    serializer.Serialize(143, request, output);
    EXPECT_EQ(Hex(output.Take()), "08 1B");
    WireOutput wrong;
    // A valid key that doesn't match the message's type does throw, unlike a key out of range.
    EXPECT_THROW(serializer.Serialize(SpinReq::kMessageKey, request, wrong), std::invalid_argument);

    const auto bytes = Bytes("08 1B");
    WireInput input(bytes);
    const auto decoded = serializer.Deserialize(JoinRoomReq::kMessageKey, nullptr, input);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->MessageKey(), JoinRoomReq::kMessageKey);
    EXPECT_EQ(std::static_pointer_cast<JoinRoomReq>(decoded)->machine_id, 27);

    WireInput outside(bytes);
    EXPECT_EQ(serializer.Deserialize(143, nullptr, outside), nullptr);
}

// Read merges and returns the pointer it was given: the 1 already in the list stays and the bytes
// add 2 and 3. DeserializeInto differs, as it replaces the contents.
TEST(Registry, ReadingIntoAnExistingMessageAppendsToItsLists) {
    auto existing = std::make_shared<CommonIntegerList>();
    existing->value = {1};
    const auto bytes = Bytes("08 02 08 03");
    WireInput input(bytes);
    const auto result = ProtoMessageSerializer::Read(existing, input);
    EXPECT_EQ(result, existing);
    EXPECT_EQ(existing->value, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(Registry, SerializeThroughTheBaseClass) {
    UpdateChipsResp chips;
    chips.finalChips = 900;
    const Message& base = chips;
    // Fields of the derived type are written although the static type is Message. 900 is 7 * 128 +
    // 4, low seven bits first, so 84 07.
    EXPECT_EQ(Hex(ProtoLoader::SerializeObject(base)), "18 84 07");
}

// Skipping a null element would shorten the list for the reader, so it takes a header and a zero
// length.
TEST(Registry, NullListElementIsWrittenAsAnEmptyMessage) {
    InboxMessageResp inbox;
    inbox.messages.push_back(nullptr);
    EXPECT_EQ(Hex(ProtoLoader::SerializeObject(inbox)), "0A 00");
}

TEST(Registry, LargeSubMessageLengthTakesSeveralBytes) {
    StripInfo strips;
    strips.strip.push_back(std::string(300, 'x'));
    JoinRoomResp room;
    room.strip_info.push_back(std::make_shared<StripInfo>(strips));
    room.line = 9;
    const auto bytes = ProtoLoader::SerializeObject(room);
    // line (7), then strip_info (8): header 42, length 303 = AF 02, then the strip with its length 300 = AC 02
    ASSERT_EQ(bytes.size(), 2u + 3u + 303u);
    EXPECT_EQ(Hex(std::span(bytes).first(8)), "38 09 42 AF 02 0A AC 02");
    // The decoded room owns its own StripInfo, so equality has to look through the pointers at the
    // values.
    EXPECT_TRUE(*ProtoLoader::DeserializeObject<JoinRoomResp>(bytes) == room);
}

TEST(Registry, XmlLogText) {
    JoinZoneResp zone;
    zone.chips = 5;
    zone.daily_bonus = {1, 2};
    zone.user_info = std::make_shared<UserInfo>();
    zone.user_info->name = "a<b";
    const std::string xml = ToXmlText(zone);
    // rfind with position 0 can match only at the very start, which makes this a prefix check.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<JoinZoneResp>\n", 0), 0u);
    EXPECT_NE(xml.find("  <daily_bonus>1</daily_bonus>\n  <daily_bonus>2</daily_bonus>\n"), std::string::npos);
    EXPECT_NE(xml.find("  <user_info>\n    <name>a&lt;b</name>\n"), std::string::npos);
    EXPECT_NE(xml.find("  <chips>5</chips>\n"), std::string::npos);
    // The log text shows a false flag, whereas the wire encoding leaves false out.
    EXPECT_NE(xml.find("<daily_bonus_available>false</daily_bonus_available>"), std::string::npos);
}

}  // namespace
