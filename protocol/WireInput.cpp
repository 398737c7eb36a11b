/*
 * Decodes what the header's inline reads hand over: varints of three bytes or more, varints cut
 * short by the end, unknown fields and the failures. Reads move cur_ towards end_, which
 * EnterLength and EnterMessage pull in to the end of the current field, so the checks here also
 * hold a read to its own field. begin_ stays put and serves the offsets in error texts.
 */
#include "protocol/WireInput.h"

#include <string>

#include "protocol/DecodeError.h"

namespace ProtoMessage {

WireInput::WireInput(const std::uint8_t* data, std::size_t size) : begin_(data), cur_(data), end_(data + size) {
    if (size > kMaxInputSize) {
        throw DecodeError("input of " + std::to_string(size) + " bytes is over the limit of " +
                          std::to_string(kMaxInputSize));
    }
}

std::uint64_t WireInput::ReadVarintSlow() {
    if (end_ - cur_ >= 10) {
        // Enough bytes left for the longest varint: no end check per byte.
        const std::uint8_t* p = cur_;
        std::uint64_t value = 0;
        for (int i = 0; i < 10; ++i) {
            const std::uint8_t byte = p[i];
            // Each byte adds seven bits, lowest group first: 80 80 01 gives 1 << 14, or 16384. The
            // cast comes before the shift because later shifts go past 31 bits. At the tenth byte
            // the shift is 63, so only that byte's lowest bit lands in the value.
            value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
            if ((byte & 0x80) == 0) {
                cur_ = p + i + 1;
                return value;
            }
        }
        throw DecodeError("varint longer than ten bytes at offset " + std::to_string(cur_ - begin_));
    }
    std::uint64_t value = 0;
    for (int i = 0; i < 10; ++i) {
        if (cur_ >= end_) FailTruncated();
        const std::uint8_t byte = *cur_++;
        value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) return value;
    }
    // The loop has moved cur_ ten bytes on, so they are taken off to name the varint's start; the
    // branch above throws with cur_ still there.
    throw DecodeError("varint longer than ten bytes at offset " + std::to_string(cur_ - begin_ - 10));
}

std::uint32_t WireInput::ReadTagSlow() {
    const std::uint64_t tag = ReadVarint();
    if (tag > 0xFFFFFFFFu) throw DecodeError("field header out of range");
    return static_cast<std::uint32_t>(tag);
}

void WireInput::SkipField(std::uint32_t tag) {
    // The low three bits are the wire type and the rest the field number: tag 18 is field 2 of
    // type 2.
    if ((tag >> 3) == 0) throw DecodeError("field number 0");
    switch (tag & 7) {
    case 0: ReadVarint(); return;
    case 1:
        if (end_ - cur_ < 8) FailTruncated();
        cur_ += 8;
        return;
    // The right side is evaluated first, so cur_ already stands behind the length prefix when the
    // payload length is added.
    case 2: cur_ += ReadLength(); return;
    case 5:
        if (end_ - cur_ < 4) FailTruncated();
        cur_ += 4;
        return;
    case 3:
    case 4: throw DecodeError("group fields are not part of this protocol (field " + std::to_string(tag >> 3) + ")");
    default:
        throw DecodeError("invalid wire type " + std::to_string(tag & 7) + " (field " + std::to_string(tag >> 3) + ")");
    }
}

void WireInput::KeepUnknown(std::uint32_t tag, const std::uint8_t* fieldStart, Message& message) {
    SkipField(tag);
    const auto size = static_cast<std::size_t>(cur_ - fieldStart);
    // Charged before the copy, so a field over the budget throws before the store grows.
    Charge(size);
    std::vector<std::uint8_t>& store = *message.GetExtensionObject(true);
    store.insert(store.end(), fieldStart, cur_);
}

void WireInput::FailTruncated() const {
    throw DecodeError("value runs past the end at offset " + std::to_string(cur_ - begin_));
}

void WireInput::FailLength(std::uint64_t length) const {
    throw DecodeError("length " + std::to_string(length) + " at offset " + std::to_string(cur_ - begin_) +
                      " runs past the end of its field or input");
}

void WireInput::FailBool(std::uint64_t value) const {
    throw DecodeError("bool field holds " + std::to_string(value) + " at offset " + std::to_string(cur_ - begin_));
}

void WireInput::FailDepth() const { throw DecodeError("sub-messages nested deeper than " + std::to_string(kMaxDepth)); }

void WireInput::FailBudget() const {
    throw DecodeError("decoded lists and sub-messages exceed " + std::to_string(kMaxDecodedBytes) + " bytes");
}

}  // namespace ProtoMessage
