/*
 * Checks the binary form of a key-value message and the length-prefixed frame around it. A message
 * is turned into bytes and read back by ParamObject, while FrameCodec puts a header with the
 * body's size in front and holds that size against a limit. Hand-built byte lists take the same
 * reading path, so that refusals are tested as well as round trips. The tests share no state, and
 * a refusal shows as a thrown WireError.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "platform/realtime/FrameCodec.h"
#include "platform/realtime/ParamObject.h"
#include "platform/realtime/WireError.h"

using realtime::Bytes;
using realtime::FrameCodec;
using realtime::ParamObject;
using realtime::WireError;

TEST(ParamObject, EveryTypeSurvivesTheBinaryForm) {
    ParamObject o;
    o.PutBool("flag", true);
    o.PutInt("int", -7);
    // Minus 2^40 does not fit in 32 bits, so a long cut down to an int on the way would fail the
    // comparison below.
    o.PutLong("long", -(std::int64_t{1} << 40));
    o.PutDouble("double", 0.1);
    // The accented letter takes two bytes in UTF-8, so this text has five letters but six bytes,
    // and a length counted in letters would cut it short.
    o.PutUtfString("text", "héllo");
    o.PutByteArray("b", Bytes{0, 1, 255});
    auto inner = ParamObject::Create();
    inner->PutInt("x", 1);
    o.PutParamObject("obj", inner);
    o.PutParamObjectArray("list", {inner, ParamObject::Create()});

    const auto back = ParamObject::FromBinary(o.ToBinary());
    EXPECT_EQ(*back, o);
    EXPECT_EQ(back->GetInt("int"), -7);
    EXPECT_EQ(back->GetUtfString("text"), "héllo");
    EXPECT_EQ(back->GetParamObjectArray("list")->size(), 2u);
    // A getter of the wrong type gives nothing rather than a converted value.
    EXPECT_FALSE(back->GetInt("long").has_value());
}

TEST(ParamObject, AbsentAndEmptyByteArraysStayDistinct) {
    ParamObject absent;
    ParamObject empty;
    empty.PutByteArray("b", {});

    const auto absentBack = ParamObject::FromBinary(absent.ToBinary());
    const auto emptyBack = ParamObject::FromBinary(empty.ToBinary());
    EXPECT_FALSE(absentBack->GetByteArray("b").has_value());
    ASSERT_TRUE(emptyBack->GetByteArray("b").has_value());
    EXPECT_TRUE(emptyBack->GetByteArray("b")->empty());
}

TEST(ParamObject, MalformedBytesAreRefused) {
    ParamObject good;
    good.PutInt("k", 5);
    Bytes valid = good.ToBinary();

    Bytes trailing = valid;
    trailing.push_back(0);
    Bytes truncated(valid.begin(), valid.end() - 1);
    Bytes unknownType = valid;
    unknownType[4] = 0x7F;  // the value tag after count(2) keylen(1) key(1)
    // One entry, a key of length 1, "k", then tag 1 for a bool with the value 2: a bool byte other
    // than 0 or 1 is an error, not true.
    Bytes badBool = {0, 1, 1, 'k', 1, 2};
    // Two well-formed bools under the same key "k": the second neither replaces the first nor is
    // dropped, the whole message is refused.
    Bytes duplicate = {0, 2, 1, 'k', 1, 1, 1, 'k', 1, 0};
    // The four length bytes announce 4294967295 bytes of text where one follows, so the length has
    // to be held against what is left of the input.
    Bytes hugeString = {0, 1, 1, 's', 5, 0xFF, 0xFF, 0xFF, 0xFF, 'a'};
    Bytes deep;
    // Forty objects nested in one another, closed by an empty one. The bytes are complete, so it
    // is the depth that is refused here.
    for (int i = 0; i < 40; ++i) deep.insert(deep.end(), {0, 1, 1, 'o', 7});
    deep.insert(deep.end(), {0, 0});

    for (const Bytes* bytes : {&trailing, &truncated, &unknownType, &badBool, &duplicate, &hugeString, &deep}) {
        EXPECT_THROW(ParamObject::FromBinary(*bytes), WireError);
    }
}

TEST(FrameCodec, LimitsTheFrameSize) {
    ParamObject o;
    o.PutByteArray("b", Bytes(100, 7));
    const Bytes frame = FrameCodec::Encode(o, 1000);
    ASSERT_GT(frame.size(), FrameCodec::HeaderSize);
    std::array<std::uint8_t, 4> header{};
    std::copy_n(frame.begin(), 4, header.begin());
    EXPECT_EQ(FrameCodec::BodySize(header, 1000), frame.size() - FrameCodec::HeaderSize);
    EXPECT_EQ(*FrameCodec::DecodeBody({frame.data() + 4, frame.size() - 4}), o);

    // The byte array alone holds 100 bytes, so a limit of 50 is broken both when writing the frame
    // and when reading its header.
    EXPECT_THROW(FrameCodec::Encode(o, 50), WireError);
    EXPECT_THROW(FrameCodec::BodySize(header, 50), WireError);
    // A header that announces an empty body is refused too, even under the default limit.
    const std::array<std::uint8_t, 4> zero{};
    EXPECT_THROW(FrameCodec::BodySize(zero), WireError);
}

// The limit counts the body without the header: a body of exactly `limit` bytes passes although
// its frame is HeaderSize bytes longer.
TEST(FrameCodec, AFrameOfExactlyTheLimitPassesAndOneByteMoreDoesNot) {
    ParamObject o;
    o.PutByteArray("b", Bytes(100, 7));
    const std::size_t body = o.ToBinary().size();
    // The announced body size, or none when the header is refused.
    const auto announced = [](std::size_t size, std::size_t limit) -> std::optional<std::size_t> {
        std::array<std::uint8_t, 4> header{};
        // The size goes out with its highest byte first, by shifts of 24, 16, 8 and 0 bits; 300
        // becomes 0, 0, 1, 44.
        for (int i = 0; i < 4; ++i) header[i] = static_cast<std::uint8_t>(size >> (8 * (3 - i)));
        try {
            return FrameCodec::BodySize(header, limit);
        } catch (const WireError&) {
            return std::nullopt;
        }
    };
    // The frame's size, or none when the message is refused.
    const auto encoded = [&o](std::size_t limit) -> std::optional<std::size_t> {
        try {
            return FrameCodec::Encode(o, limit).size();
        } catch (const WireError&) {
            return std::nullopt;
        }
    };
    struct Case {
        const char* what;
        std::size_t size;
        std::size_t limit;
        bool accepted;
    };
    const Case cases[] = {
        {"a body of exactly the limit", body, body, true},
        {"a body one byte over the limit", body, body - 1, false},
        {"a body one byte under the limit", body, body + 1, true},
        {"a header of exactly the default limit", FrameCodec::DefaultMaxFrameSize, FrameCodec::DefaultMaxFrameSize,
         true},
        {"a header one byte over the default limit", FrameCodec::DefaultMaxFrameSize + 1,
         FrameCodec::DefaultMaxFrameSize, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(announced(c.size, c.limit), c.accepted ? std::optional(c.size) : std::nullopt);
        // The rows at the default limit test the header alone, as no message of that size is built
        // here.
        if (c.size == body) {
            EXPECT_EQ(encoded(c.limit), c.accepted ? std::optional(FrameCodec::HeaderSize + body) : std::nullopt);
        }
    }
}
