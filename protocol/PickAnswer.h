#pragma once
// The answer to a jackpot pick on the wire: a bare text answer (its text in field 1, ProtoLoader::DeserializeText)
// that names the item it answers beside it, counted from 1, in field 2 (a varint), which a reader of the bare text
// skips. An answer without field 2, or with 0 there, names no item.
//
//   auto bytes = PickAnswer::Write("ok", 3);
//   std::optional<std::int32_t> item = PickAnswer::ItemOf(bytes);   // 3

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace PickAnswer {

std::vector<std::uint8_t> Write(const std::string& text, std::int32_t item);
// The item an answer names (from 0); none when it names none or a negative one. Bytes that do not decode raise
// ProtoMessage::DecodeError; when field 2 occurs more than once the last one counts.
std::optional<std::int32_t> ItemOf(std::span<const std::uint8_t> bytes);

}  // namespace PickAnswer
