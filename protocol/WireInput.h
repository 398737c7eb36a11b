#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "protocol/Message.h"

namespace ProtoMessage {

// Bounded reader under the generated message readers. Every read checks the current end (the end of the
// input or of the enclosing length-delimited field) and raises DecodeError instead of reading past it.
// Limits: the input size, the nesting depth of sub-messages, and a budget on the memory that decoded
// lists and sub-messages may take, so hostile bytes cannot make the decoder recurse or allocate without bound.
// After a DecodeError the reader is spent.
class WireInput {
public:
    static constexpr std::size_t kMaxInputSize = 16u << 20;
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxDecodedBytes = 64u << 20;
    // What a sub-message costs beyond its own size (shared control block and list slot).
    static constexpr std::size_t kObjectOverhead = 32;

    WireInput(const std::uint8_t* data, std::size_t size);
    explicit WireInput(std::span<const std::uint8_t> bytes) : WireInput(bytes.data(), bytes.size()) {}

    [[gnu::always_inline]] bool AtEnd() const { return cur_ == end_; }
    [[gnu::always_inline]] const std::uint8_t* Position() const { return cur_; }
    [[gnu::always_inline]] std::size_t Remaining() const { return static_cast<std::size_t>(end_ - cur_); }

    // Headers of one and two bytes (field numbers up to 2047) are read inline.
    [[gnu::always_inline]] std::uint32_t ReadTag() {
        if (cur_ < end_ && *cur_ < 0x80) return *cur_++;
        if (end_ - cur_ >= 2 && cur_[1] < 0x80) {
            const std::uint32_t tag = (cur_[0] & 0x7Fu) | (static_cast<std::uint32_t>(cur_[1]) << 7);
            cur_ += 2;
            return tag;
        }
        return ReadTagSlow();
    }

    // Consumes the next field header when it is exactly these bytes.
    [[gnu::always_inline]] bool NextTagIs(std::uint8_t b0) {
        if (cur_ < end_ && *cur_ == b0) {
            ++cur_;
            return true;
        }
        return false;
    }
    [[gnu::always_inline]] bool NextTagIs(std::uint8_t b0, std::uint8_t b1) {
        if (end_ - cur_ >= 2 && cur_[0] == b0 && cur_[1] == b1) {
            cur_ += 2;
            return true;
        }
        return false;
    }

    [[gnu::always_inline]] std::uint64_t ReadVarint() {
        if (cur_ < end_ && *cur_ < 0x80) return *cur_++;
        if (end_ - cur_ >= 2 && cur_[1] < 0x80) {
            const std::uint64_t value = (cur_[0] & 0x7Fu) | (static_cast<std::uint64_t>(cur_[1]) << 7);
            cur_ += 2;
            return value;
        }
        return ReadVarintSlow();
    }
    [[gnu::always_inline]] std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadVarint()); }
    [[gnu::always_inline]] std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadVarint()); }
    [[gnu::always_inline]] bool ReadBool() {
        const std::uint64_t value = ReadVarint();
        if (value > 1) FailBool(value);
        return value != 0;
    }
    [[gnu::always_inline]] double ReadDouble() {
        if (end_ - cur_ < 8) FailTruncated();
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(cur_[i]) << (8 * i);
        cur_ += 8;
        return std::bit_cast<double>(bits);
    }
    [[gnu::always_inline]] void ReadString(std::string& text) {
        const std::size_t length = ReadLength();
        text.assign(reinterpret_cast<const char*>(cur_), length);
        cur_ += length;
    }

    // A packed list: limits reading to the field's length; returns the enclosing end for LeaveLength.
    [[gnu::always_inline]] const std::uint8_t* EnterLength() {
        const std::size_t length = ReadLength();
        const std::uint8_t* saved = end_;
        end_ = cur_ + length;
        return saved;
    }
    [[gnu::always_inline]] void LeaveLength(const std::uint8_t* saved) { end_ = saved; }

    // A sub-message: as EnterLength, one level deeper.
    [[gnu::always_inline]] const std::uint8_t* EnterMessage() {
        if (++depth_ > kMaxDepth) FailDepth();
        return EnterLength();
    }
    [[gnu::always_inline]] void LeaveMessage(const std::uint8_t* saved) {
        --depth_;
        end_ = saved;
    }

    // Counts decoded memory against the budget.
    [[gnu::always_inline]] void Charge(std::size_t bytes) {
        if (bytes > budget_) FailBudget();
        budget_ -= bytes;
    }
    template <class T>
    std::shared_ptr<T> Make() {
        Charge(sizeof(T) + kObjectOverhead);
        return std::make_shared<T>();
    }

    // Skips the payload of a field whose header has just been read.
    void SkipField(std::uint32_t tag);
    // Skips an unrecognised field and appends its raw bytes, from fieldStart on, to the message's store.
    void KeepUnknown(std::uint32_t tag, const std::uint8_t* fieldStart, Message& message);

private:
    std::uint32_t ReadTagSlow();
    std::uint64_t ReadVarintSlow();
    [[gnu::always_inline]] std::size_t ReadLength() {
        const std::uint64_t length = ReadVarint();
        if (length > static_cast<std::uint64_t>(end_ - cur_)) FailLength(length);
        return static_cast<std::size_t>(length);
    }

    [[noreturn]] void FailTruncated() const;
    [[noreturn]] void FailLength(std::uint64_t length) const;
    [[noreturn]] void FailBool(std::uint64_t value) const;
    [[noreturn]] void FailDepth() const;
    [[noreturn]] void FailBudget() const;

    const std::uint8_t* begin_;
    const std::uint8_t* cur_;
    const std::uint8_t* end_;
    int depth_ = 0;
    std::size_t budget_ = kMaxDecodedBytes;
};

}  // namespace ProtoMessage
