/*
 * Encodes keyed collections of typed values as binary and decodes them again, and offers typed
 * lookup, size measures, a text form and comparison over the same map. Encoding and decoding are
 * mirror images: an object routine and a value routine call each other, passing the nesting depth
 * down, one pair appending to a growing buffer and the other moving a cursor over borrowed input.
 * Numbers go high byte first, and strings, byte arrays and collections carry their length ahead of
 * their content. A change to one direction therefore needs the same change in the other. Lookups
 * answer a missing key with an empty result, while decoding reports malformed input by throwing
 * WireError.
 */
#include "platform/realtime/ParamObject.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/realtime/WireError.h"

namespace realtime {

namespace {

// These numbers are the type bytes on the wire, so renumbering one makes data encoded earlier, or
// by a peer with the old numbers, decode wrongly. The fixed underlying type lets the reader cast
// any byte to Tag and leave unknown ones to its default case.
enum class Tag : std::uint8_t {
    Bool = 1,
    Int = 2,
    Long = 3,
    Double = 4,
    String = 5,
    ByteArray = 6,
    Object = 7,
    ObjectArray = 8,
};

class Writer {
public:
    // Most messages fit in this; a larger one grows as it is written.
    static constexpr std::size_t Expected = 512;

    // The parentheses create `headroom` zero bytes that exist as content, not just as capacity, so
    // the first write lands after them: with a headroom of 4, the object's key count takes bytes 4
    // and 5.
    explicit Writer(std::size_t headroom) : out_(headroom) { out_.reserve(headroom + Expected); }

    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v >> 8));
        U8(static_cast<std::uint8_t>(v));
    }
    void U32(std::uint32_t v) {
        const std::uint8_t b[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                                   static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
        Raw(b, sizeof b);
    }
    void U64(std::uint64_t v) {
        U32(static_cast<std::uint32_t>(v >> 32));
        U32(static_cast<std::uint32_t>(v));
    }
    void Raw(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }
    // Moves the buffer out, so this must be the last call on a writer.
    Bytes Take() { return std::move(out_); }

private:
    Bytes out_;
};

// A cursor over bytes it does not own, which must outlive it. Each read checks the remaining
// length before touching data, so a read that throws leaves the position where it was.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint8_t U8() {
        Need(1);
        return data_[pos_++];
    }
    std::uint16_t U16() {
        Need(2);
        // High byte first: 0x01 then 0x02 gives 1 * 256 + 2 = 258.
        std::uint16_t v = static_cast<std::uint16_t>((data_[pos_] << 8) | data_[pos_ + 1]);
        pos_ += 2;
        return v;
    }
    std::uint32_t U32() {
        Need(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | data_[pos_ + i];
        pos_ += 4;
        return v;
    }
    std::uint64_t U64() {
        Need(8);
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = (v << 8) | data_[pos_ + i];
        pos_ += 8;
        return v;
    }
    // The result is a view into the input, not a copy; whoever keeps the bytes has to copy them.
    std::span<const std::uint8_t> Take(std::size_t size) {
        Need(size);
        auto part = data_.subspan(pos_, size);
        pos_ += size;
        return part;
    }
    bool AtEnd() const { return pos_ == data_.size(); }

private:
    void Need(std::size_t size) const {
        // pos_ never passes data_.size(), so the subtraction cannot wrap, whereas pos_ + size
        // could for a huge size. With 10 bytes, a position of 8 and 4 wanted, 2 < 4 throws.
        if (data_.size() - pos_ < size) throw WireError("parameter object truncated");
    }
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// Declared ahead because WriteValue and WriteObject call each other.
void WriteObject(Writer& w, const ParamObject& object, std::size_t depth);

// Writes the type byte, then the payload: the 32-bit integer 258 becomes 02 00 00 01 02. The
// branch is chosen at compile time from the stored type, and the last one takes whatever the
// others did not, so a new value type needs its own branch before it.
void WriteValue(Writer& w, const ParamObject::Value& value, std::size_t depth) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                w.U8(static_cast<std::uint8_t>(Tag::Bool));
                w.U8(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                w.U8(static_cast<std::uint8_t>(Tag::Int));
                // The unsigned cast keeps the two's complement bits, so -1 goes out as FF FF FF FF
                // and the reader's cast back restores it.
                w.U32(static_cast<std::uint32_t>(v));
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                w.U8(static_cast<std::uint8_t>(Tag::Long));
                w.U64(static_cast<std::uint64_t>(v));
            } else if constexpr (std::is_same_v<T, double>) {
                w.U8(static_cast<std::uint8_t>(Tag::Double));
                // Sends the bit pattern itself, so negative zero and NaN payloads survive the
                // round trip.
                w.U64(std::bit_cast<std::uint64_t>(v));
            } else if constexpr (std::is_same_v<T, std::string>) {
                // The length field has four bytes; a longer string would have its length cut by
                // the cast below and the rest of the data would be misread.
                if (v.size() > 0xFFFFFFFFu) throw WireError("string too long");
                w.U8(static_cast<std::uint8_t>(Tag::String));
                w.U32(static_cast<std::uint32_t>(v.size()));
                w.Raw(v.data(), v.size());
            } else if constexpr (std::is_same_v<T, Bytes>) {
                if (v.size() > 0xFFFFFFFFu) throw WireError("byte array too long");
                w.U8(static_cast<std::uint8_t>(Tag::ByteArray));
                w.U32(static_cast<std::uint32_t>(v.size()));
                w.Raw(v.data(), v.size());
            } else if constexpr (std::is_same_v<T, ParamObjectPtr>) {
                w.U8(static_cast<std::uint8_t>(Tag::Object));
                // A null pointer is written as an empty object, so the reader gets an object back
                // and not a null.
                WriteObject(w, v ? *v : ParamObject{}, depth + 1);
            } else {
                // The item count has two bytes, hence a limit of 65535 items.
                if (v.size() > 0xFFFF) throw WireError("object array too long");
                w.U8(static_cast<std::uint8_t>(Tag::ObjectArray));
                w.U16(static_cast<std::uint16_t>(v.size()));
                for (const auto& item : v) WriteObject(w, item ? *item : ParamObject{}, depth + 1);
            }
        },
        value);
}

// Layout: a two-byte key count, then for each entry a one-byte key length, the key and the value.
// An object holding "a" = true is 00 01 01 61 01 01.
void WriteObject(Writer& w, const ParamObject& object, std::size_t depth) {
    // Also ends the recursion when an object contains itself through its shared pointers. The
    // outermost object is depth 0, so MaxDepth levels may lie below it.
    if (depth > ParamObject::MaxDepth) throw WireError("parameter object nested too deeply");
    if (object.Size() > 0xFFFF) throw WireError("parameter object has too many keys");
    w.U16(static_cast<std::uint16_t>(object.Size()));
    object.ForEachValue([&](const std::string& key, const ParamObject::Value& value) {
        w.U8(static_cast<std::uint8_t>(key.size()));
        w.Raw(key.data(), key.size());
        WriteValue(w, value, depth);
    });
}

ParamObjectPtr ReadObject(Reader& r, std::size_t depth);

void ReadValue(Reader& r, ParamObject& into, const std::string& key, std::size_t depth) {
    const auto tag = static_cast<Tag>(r.U8());
    switch (tag) {
    case Tag::Bool: {
        const auto b = r.U8();
        // Accepting just 0 and 1 gives each boolean a single encoding.
        if (b > 1) throw WireError("invalid boolean value");
        into.PutBool(key, b == 1);
        break;
    }
    case Tag::Int: into.PutInt(key, static_cast<std::int32_t>(r.U32())); break;
    case Tag::Long: into.PutLong(key, static_cast<std::int64_t>(r.U64())); break;
    case Tag::Double: into.PutDouble(key, std::bit_cast<double>(r.U64())); break;
    case Tag::String: {
        // The inner call reads the length first, then Take compares it with what is left. An
        // announced length of 4 GB in a short input thus throws before anything is allocated for
        // it.
        const auto part = r.Take(r.U32());
        into.PutUtfString(key, std::string(part.begin(), part.end()));
        break;
    }
    case Tag::ByteArray: {
        const auto part = r.Take(r.U32());
        into.PutByteArray(key, Bytes(part.begin(), part.end()));
        break;
    }
    // Goes one level deeper, as in WriteValue, so both directions count depth alike.
    case Tag::Object: into.PutParamObject(key, ReadObject(r, depth + 1)); break;
    case Tag::ObjectArray: {
        const std::size_t count = r.U16();
        std::vector<ParamObjectPtr> items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) items.push_back(ReadObject(r, depth + 1));
        into.PutParamObjectArray(key, std::move(items));
        break;
    }
    // An unknown type cannot be skipped, because nothing says how long its payload is.
    default: throw WireError("unknown value type " + std::to_string(static_cast<int>(tag)));
    }
}

ParamObjectPtr ReadObject(Reader& r, std::size_t depth) {
    // Checked before anything is read, so the input's nesting cannot drive the recursion past
    // MaxDepth.
    if (depth > ParamObject::MaxDepth) throw WireError("parameter object nested too deeply");
    auto object = ParamObject::Create();
    const std::size_t count = r.U16();
    for (std::size_t i = 0; i < count; ++i) {
        const auto keyBytes = r.Take(r.U8());
        std::string key(keyBytes.begin(), keyBytes.end());
        // Without this check the Put call would silently replace the earlier value, and the last
        // of two equal keys would win.
        if (object->ContainsKey(key)) throw WireError("duplicate key in parameter object");
        ReadValue(r, *object, key, depth);
    }
    return object;
}

// Matches the stored type exactly, with no conversion: a value put with PutInt is not found by
// GetLong. A missing key and a value of another type both give nullopt, and a hit returns a copy.
template <typename T>
std::optional<T> GetAs(const ParamObject& object, std::string_view key) {
    const auto* value = object.Find(key);
    if (value == nullptr) return std::nullopt;
    if (const auto* v = std::get_if<T>(value)) return *v;
    return std::nullopt;
}

}  // namespace

ParamObjectPtr ParamObject::Create() { return std::make_shared<ParamObject>(); }

// As with the other Put methods, an existing key gets the new value even if its type differs. The
// parameter's type decides the stored type, and with it the type byte on the wire.
void ParamObject::PutBool(std::string_view key, bool value) { values_.insert_or_assign(std::string(key), value); }
void ParamObject::PutInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
}
void ParamObject::PutLong(std::string_view key, std::int64_t value) {
    values_.insert_or_assign(std::string(key), value);
}
void ParamObject::PutDouble(std::string_view key, double value) { values_.insert_or_assign(std::string(key), value); }
void ParamObject::PutUtfString(std::string_view key, std::string value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}
void ParamObject::PutByteArray(std::string_view key, Bytes value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}
// Null is replaced by a new empty object. Otherwise the pointer is shared with the caller, so
// later changes to that object show up here too.
void ParamObject::PutParamObject(std::string_view key, ParamObjectPtr value) {
    values_.insert_or_assign(std::string(key), value ? std::move(value) : Create());
}
// Null items are kept as they are; encoding, text and comparison treat them as empty objects.
void ParamObject::PutParamObjectArray(std::string_view key, std::vector<ParamObjectPtr> value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

std::optional<bool> ParamObject::GetBool(std::string_view key) const { return GetAs<bool>(*this, key); }
std::optional<std::int32_t> ParamObject::GetInt(std::string_view key) const { return GetAs<std::int32_t>(*this, key); }
std::optional<std::int64_t> ParamObject::GetLong(std::string_view key) const { return GetAs<std::int64_t>(*this, key); }
std::optional<double> ParamObject::GetDouble(std::string_view key) const { return GetAs<double>(*this, key); }
std::optional<std::string> ParamObject::GetUtfString(std::string_view key) const {
    return GetAs<std::string>(*this, key);
}
std::optional<Bytes> ParamObject::GetByteArray(std::string_view key) const { return GetAs<Bytes>(*this, key); }
// Returns null when the key is missing or holds another type. The object returned is the stored
// one, so changing it changes this object's content.
ParamObjectPtr ParamObject::GetParamObject(std::string_view key) const {
    return GetAs<ParamObjectPtr>(*this, key).value_or(nullptr);
}
// The vector is a copy, but its items are still the shared objects.
std::optional<std::vector<ParamObjectPtr>> ParamObject::GetParamObjectArray(std::string_view key) const {
    return GetAs<std::vector<ParamObjectPtr>>(*this, key);
}

bool ParamObject::ContainsKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool ParamObject::Remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

// Returns copies, so a caller can remove entries while looping over the result.
std::vector<std::string> ParamObject::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

// The pointer refers into the map: it must not be used after the key is removed or this object is
// destroyed.
const ParamObject::Value* ParamObject::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

Bytes ParamObject::ToBinary(std::size_t headroom) const {
    for (const auto& [key, value] : values_) {
        if (key.size() > MaxKeyLength) throw WireError("parameter key longer than 255 bytes");
    }
    // The headroom counts toward the returned size: an empty object with a headroom of 4 gives 6
    // bytes, four of headroom and a two-byte count of zero.
    Writer w(headroom);
    WriteObject(w, *this, 0);
    return w.Take();
}

// Strings and byte arrays are copied out of `data`, so the result does not depend on it
// afterwards.
ParamObjectPtr ParamObject::FromBinary(std::span<const std::uint8_t> data) {
    Reader r(data);
    auto object = ReadObject(r, 0);
    // The input must be exactly one object: 00 00 is an empty one, while 00 00 00 throws because a
    // byte is left over.
    if (!r.AtEnd()) throw WireError("trailing bytes after parameter object");
    return object;
}

// Gives the size in bytes of the longest string value at any depth, 0 if there is none. Keys and
// byte arrays do not count.
std::size_t ParamObject::LongestText() const {
    std::size_t longest = 0;
    for (const auto& [key, value] : values_) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            longest = std::max(longest, text->size());
        } else if (const auto* object = std::get_if<ParamObjectPtr>(&value)) {
            if (*object) longest = std::max(longest, (*object)->LongestText());
        } else if (const auto* array = std::get_if<std::vector<ParamObjectPtr>>(&value)) {
            for (const auto& item : *array) {
                if (item) longest = std::max(longest, item->LongestText());
            }
        }
    }
    return longest;
}

// An estimate of memory held, not of encoded size: it adds capacities, since spare room is
// occupied too. An object reachable by two paths is counted twice.
std::size_t ParamObject::Footprint() const {
    // A map node holds the key, the value and about four pointers of bookkeeping; an object sits in a shared
    // block with its control data.
    static constexpr std::size_t NodeOverhead = 4 * sizeof(void*);
    // With 8-byte pointers this is 32 where long has 8 bytes and 24 where it has 4.
    static constexpr std::size_t SharedOverhead = 2 * sizeof(void*) + 2 * sizeof(long);
    std::size_t total = sizeof(ParamObject) + SharedOverhead;
    for (const auto& [key, value] : values_) {
        total += NodeOverhead + sizeof(std::string) + sizeof(Value) + key.capacity();
        if (const auto* text = std::get_if<std::string>(&value)) {
            total += text->capacity();
        } else if (const auto* bytes = std::get_if<Bytes>(&value)) {
            total += bytes->capacity();
        } else if (const auto* object = std::get_if<ParamObjectPtr>(&value)) {
            if (*object) total += (*object)->Footprint();
        } else if (const auto* array = std::get_if<std::vector<ParamObjectPtr>>(&value)) {
            // Counts the pointer slots; the vector's own header is already part of sizeof(Value).
            total += array->capacity() * sizeof(ParamObjectPtr);
            for (const auto& item : *array) {
                if (item) total += item->Footprint();
            }
        }
    }
    return total;
}

// Meant for reading, not parsing back: quotes inside strings are not escaped, byte arrays show
// just their size, and equal 32-bit and 64-bit integers look the same. String values appear in
// full.
std::string ParamObject::ToText() const {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : values_) {
        if (!first) text += ", ";
        first = false;
        text += key;
        text += ": ";
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    text += v ? "true" : "false";
                } else if constexpr (std::is_same_v<T, std::string>) {
                    text += '"' + v + '"';
                } else if constexpr (std::is_same_v<T, Bytes>) {
                    text += "bytes[" + std::to_string(v.size()) + "]";
                } else if constexpr (std::is_same_v<T, ParamObjectPtr>) {
                    text += v ? v->ToText() : "{}";
                } else if constexpr (std::is_same_v<T, std::vector<ParamObjectPtr>>) {
                    text += "[";
                    for (std::size_t i = 0; i < v.size(); ++i) {
                        if (i > 0) text += ", ";
                        text += v[i] ? v[i]->ToText() : "{}";
                    }
                    text += "]";
                } else {
                    text += std::to_string(v);
                }
            },
            value);
    }
    return text + "}";
}

bool ParamObject::operator==(const ParamObject& other) const {
    // With equal sizes and unique keys, finding each of our keys on the other side proves that
    // both key sets are the same.
    if (values_.size() != other.values_.size()) return false;
    for (const auto& [key, value] : values_) {
        const auto* theirs = other.Find(key);
        // The type must match before std::get below, which would throw on a different one. An Int
        // 1 and a Long 1 are therefore unequal.
        if (theirs == nullptr || theirs->index() != value.index()) return false;
        const bool same = std::visit(
            [&](const auto& mine) {
                using T = std::decay_t<decltype(mine)>;
                const auto& their = std::get<T>(*theirs);
                if constexpr (std::is_same_v<T, ParamObjectPtr>) {
                    // Null equals an empty object here, in line with how both are encoded.
                    return (mine ? *mine : ParamObject{}) == (their ? *their : ParamObject{});
                } else if constexpr (std::is_same_v<T, std::vector<ParamObjectPtr>>) {
                    if (mine.size() != their.size()) return false;
                    for (std::size_t i = 0; i < mine.size(); ++i) {
                        if (!((mine[i] ? *mine[i] : ParamObject{}) == (their[i] ? *their[i] : ParamObject{}))) {
                            return false;
                        }
                    }
                    return true;
                } else if constexpr (std::is_same_v<T, double>) {
                    // Compares bits, as the encoding keeps them: a NaN equals itself when the bits
                    // match, while 0.0 and -0.0 differ.
                    return std::bit_cast<std::uint64_t>(mine) == std::bit_cast<std::uint64_t>(their);
                } else {
                    return mine == their;
                }
            },
            value);
        if (!same) return false;
    }
    return true;
}

}  // namespace realtime
