#pragma once
// Typed key/value object carried by every request and response of the game-server connection.
// Keys are strings; values are booleans, 32- and 64-bit integers, doubles, UTF-8 strings, byte arrays,
// nested objects and arrays of objects. A missing key and a key holding an empty byte array are different
// things, and both survive the wire.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace realtime {

class ParamObject;
using ParamObjectPtr = std::shared_ptr<ParamObject>;
using Bytes = std::vector<std::uint8_t>;

class ParamObject {
public:
    using Value = std::variant<bool, std::int32_t, std::int64_t, double, std::string, Bytes, ParamObjectPtr,
                               std::vector<ParamObjectPtr>>;

    // Limits applied when reading an object from the network.
    static constexpr std::size_t MaxDepth = 16;
    static constexpr std::size_t MaxKeyLength = 255;

    // Defined out of line: making one instantiates the map of values' whole life (its destructor and the values'),
    // which every file that includes this header then compiled.
    static ParamObjectPtr Create();

    void PutBool(std::string_view key, bool value);
    void PutInt(std::string_view key, std::int32_t value);
    void PutLong(std::string_view key, std::int64_t value);
    void PutDouble(std::string_view key, double value);
    void PutUtfString(std::string_view key, std::string value);
    void PutByteArray(std::string_view key, Bytes value);
    void PutParamObject(std::string_view key, ParamObjectPtr value);
    void PutParamObjectArray(std::string_view key, std::vector<ParamObjectPtr> value);

    // Each getter gives nothing when the key is missing or holds another type.
    std::optional<bool> GetBool(std::string_view key) const;
    std::optional<std::int32_t> GetInt(std::string_view key) const;
    std::optional<std::int64_t> GetLong(std::string_view key) const;
    std::optional<double> GetDouble(std::string_view key) const;
    std::optional<std::string> GetUtfString(std::string_view key) const;
    std::optional<Bytes> GetByteArray(std::string_view key) const;
    ParamObjectPtr GetParamObject(std::string_view key) const;
    std::optional<std::vector<ParamObjectPtr>> GetParamObjectArray(std::string_view key) const;

    bool ContainsKey(std::string_view key) const;
    bool Remove(std::string_view key);
    std::size_t Size() const { return values_.size(); }
    std::vector<std::string> Keys() const;
    const Value* Find(std::string_view key) const;
    // Calls visit(key, value) for each value, in the order of Keys.
    template <typename Visit>
    void ForEachValue(Visit&& visit) const {
        for (const auto& [key, value] : values_) visit(key, value);
    }

    // Binary form. FromBinary throws WireError on anything malformed (truncation, unknown type, too deep,
    // lengths past the end, duplicate keys, trailing bytes). ToBinary leaves `headroom` zero bytes before the
    // object's, for a frame's header to go there without a copy of the body.
    Bytes ToBinary(std::size_t headroom = 0) const;
    static ParamObjectPtr FromBinary(std::span<const std::uint8_t> data);

    // The length of the longest text value, this object's and its nested objects' (keys not counted).
    std::size_t LongestText() const;
    // An estimate of the memory the decoded object holds: its nodes, strings, byte arrays and nested objects.
    // A frame of many empty objects costs far more here than on the wire.
    std::size_t Footprint() const;

    // Readable dump for log lines; byte arrays are shown by length only, never by content.
    std::string ToText() const;

    bool operator==(const ParamObject& other) const;

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace realtime
