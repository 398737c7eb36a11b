/*
 * Writes and reads a text answer with an item number beside it. The item travels as item + 1,
 * which leaves 0 free to mean that no item is named.
 */
#include "protocol/PickAnswer.h"

#include <limits>

#include "protocol/ProtoMessages.h"
#include "protocol/ProtoLoader.h"
#include "protocol/WireInput.h"
#include "protocol/WireOutput.h"

namespace {
// Field 2 with wire type 0 (varint) makes 16, which fits the single byte Write gives it.
constexpr std::uint32_t kItemFieldHeader = (2u << 3) | 0u;
// The longest varint.
constexpr std::size_t kVarintBytes = 10;
}  // namespace

std::vector<std::uint8_t> PickAnswer::Write(const std::string& text, std::int32_t item) {
    ProtoMessage::CommonString reply;
    reply.value = text;
    ProtoMessage::WireOutput output;
    output.PutBytes(ProtoLoader::SerializeObject(reply));
    if (item >= 0) {
        std::uint8_t* at = output.Reserve(1 + kVarintBytes);
        *at++ = static_cast<std::uint8_t>(kItemFieldHeader);
        // Widened before adding 1, so the largest int32 does not overflow. Commit takes the end
        // that PutVarint returns, not the whole reserve.
        output.Commit(ProtoMessage::WireOutput::PutVarint(at, static_cast<std::uint64_t>(item) + 1));
    }
    return output.Take();
}

std::optional<std::int32_t> PickAnswer::ItemOf(std::span<const std::uint8_t> bytes) {
    ProtoMessage::WireInput input(bytes);
    std::optional<std::int32_t> item;
    while (!input.AtEnd()) {
        const std::uint32_t tag = input.ReadTag();
        if (tag == kItemFieldHeader) {
            const std::uint64_t counted = input.ReadVarint();
            // 4 gives item 3; 0 or a value above 2^31 gives none, and also clears an item read
            // earlier.
            item = counted >= 1 && counted <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + 1
                       ? std::optional<std::int32_t>(static_cast<std::int32_t>(counted - 1))
                       : std::nullopt;
        } else {
            input.SkipField(tag);
        }
    }
    return item;
}
