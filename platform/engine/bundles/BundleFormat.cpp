/*
 * Reads and writes bundle files, with Cursor and Put as mirror images that fix the byte order of
 * each field. Read works from the outside in: header, body size, checksum, table of contents, then
 * the range and leading fields of each payload, and later steps rely on what earlier ones
 * established. BundleWriter collects named payloads and lays them out in Finish. A change to the
 * layout has to be made on both sides, and in AssetBundle::LoadAsset, which decodes payloads by
 * fixed offsets.
 */
#include "platform/engine/bundles/BundleFormat.h"

#include <openssl/evp.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <set>

namespace engine {

namespace {

using Digest = std::array<std::uint8_t, 32>;

// EVP_Digest reports success as 1. A failure becomes a BundleError, so callers of Read have one
// type to catch for it and for bad input.
Digest Sha256(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size()) {
        throw BundleError("bundle: the checksum could not be computed");
    }
    return digest;
}

// Reads little-endian fields from a span, refusing to read past its end.
class Cursor {
public:
    // Keeps a view of the bytes and the bare `what` pointer, so both must outlive the cursor;
    // `what` names the region in the error text.
    Cursor(std::span<const std::uint8_t> bytes, const char* what) : bytes_(bytes), what_(what) {}

    std::size_t Remaining() const { return bytes_.size() - at_; }
    std::span<const std::uint8_t> Take(std::size_t count) {
        // Comparing with Remaining() avoids the sum at_ + count, which could wrap for a huge
        // count. As at_ never passes the end, the subtraction in Remaining() cannot wrap either. A
        // refused Take leaves the position unchanged.
        if (count > Remaining()) throw BundleError(std::string("bundle: ") + what_ + " ends early");
        const auto taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }
    template <class T>
    T Read() {
        const auto raw = Take(sizeof(T));
        T value{};
        // The lowest byte comes first: 2C 01 read as a u16 is 0x012C, or 300. The inner cast
        // widens the byte before the shift; without it a u64 would shift an int by up to 56 bits,
        // which is undefined.
        for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(raw[i]) << (8 * i));
        return value;
    }
    // Any bit pattern is accepted, NaN and infinity included, so callers have to check the range.
    float ReadFloat() { return std::bit_cast<float>(Read<std::uint32_t>()); }

private:
    std::span<const std::uint8_t> bytes_;
    const char* what_;
    std::size_t at_ = 0;
};

// Writes exactly sizeof(T) bytes, so the argument's type is part of the file format. Callers cast
// sizes to the field's width; a bare size_t would usually write 8 bytes where the table wants 2.
template <class T>
void Put(std::vector<std::uint8_t>& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutFloat(std::vector<std::uint8_t>& out, float value) { Put(out, std::bit_cast<std::uint32_t>(value)); }

// Relies on the kinds being numbered without gaps from Template to Clip: 0 and 5 are refused. A
// kind added after Clip needs the upper bound moved.
bool KnownKind(std::uint8_t kind) {
    return kind >= static_cast<std::uint8_t>(BundleAssetKind::Template) &&
           kind <= static_cast<std::uint8_t>(BundleAssetKind::Clip);
}

}  // namespace

bool BundleFormat::IsPlainName(std::string_view name) {
    // Refusing a leading dot covers "." and ".." as well, while "a..b" passes. With no slash among
    // the allowed characters, a name cannot carry a directory part.
    if (name.empty() || name.size() > MaxNameLength || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

BundleFile BundleFile::Read(std::span<const std::uint8_t> bytes) {
    // Comes first, so oversized input is turned away before anything is hashed or copied.
    if (bytes.size() > BundleFormat::MaxBundleBytes) throw BundleError("bundle: larger than the bundle size limit");
    Cursor header(bytes, "the header");
    const auto magic = header.Take(BundleFormat::Magic.size());
    if (!std::equal(magic.begin(), magic.end(), BundleFormat::Magic.begin())) {
        throw BundleError("bundle: not a bundle file (wrong magic)");
    }
    const auto version = header.Read<std::uint32_t>();
    if (version != BundleFormat::Version) {
        throw BundleError("bundle: format version " + std::to_string(version) + " is not supported");
    }
    const auto count = header.Read<std::uint32_t>();
    // The count must be bounded before it sizes the reserve below.
    if (count > BundleFormat::MaxAssets) throw BundleError("bundle: too many assets (" + std::to_string(count) + ")");
    const auto bodySize = header.Read<std::uint64_t>();
    const auto expected = header.Take(32);
    // The 56 header bytes are consumed by now, so what remains must be exactly the body: a
    // 156-byte file has to announce 100. Truncated files and files with trailing bytes both fail.
    if (bodySize != header.Remaining()) {
        throw BundleError("bundle: size " + std::to_string(bytes.size()) + " does not match its table of contents (" +
                          std::to_string(BundleFormat::HeaderSize + bodySize) + ")");
    }
    const auto body = bytes.subspan(BundleFormat::HeaderSize);
    const Digest actual = Sha256(body);
    if (!std::equal(actual.begin(), actual.end(), expected.begin())) {
        throw BundleError("bundle: checksum does not match its contents");
    }

    BundleFile file;
    Cursor table(body, "the table of contents");
    std::set<std::string, std::less<>> names;
    file.entries_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        BundleEntry entry;
        const auto kind = table.Read<std::uint8_t>();
        if (!KnownKind(kind)) throw BundleError("bundle: asset " + std::to_string(i) + " has an unknown kind");
        entry.kind = static_cast<BundleAssetKind>(kind);
        const auto nameLength = table.Read<std::uint16_t>();
        if (nameLength > BundleFormat::MaxNameLength) {
            throw BundleError("bundle: asset " + std::to_string(i) + " has a name longer than the limit");
        }
        const auto name = table.Take(nameLength);
        entry.name.assign(name.begin(), name.end());
        if (!BundleFormat::IsPlainName(entry.name)) {
            throw BundleError("bundle: asset " + std::to_string(i) + " has a name that is not plain");
        }
        // Unique names make the first match in BundleFile::Find the only one.
        if (!names.insert(entry.name).second) throw BundleError("bundle: asset name given twice: " + entry.name);
        // Offsets are only recorded here, because the data area starts after the last table row
        // and its size is not known until the loop ends.
        entry.offset = table.Read<std::uint64_t>();
        entry.length = table.Read<std::uint64_t>();
        file.entries_.push_back(std::move(entry));
    }
    const auto data = table.Take(table.Remaining());
    for (const auto& entry : file.entries_) {
        // Written as a subtraction because offset + length could wrap. With 100 data bytes, offset
        // 90 and length 10 pass and length 11 fails; offset 8 with length 2^64 - 4 would sum to 4,
        // yet is refused for exceeding 92.
        if (entry.offset > data.size() || entry.length > data.size() - entry.offset) {
            throw BundleError("bundle: asset " + entry.name + " lies outside the bundle");
        }
        // This cursor ends with the entry, so a sprite shorter than 8 bytes or a clip shorter than
        // 10 throws instead of reading into its neighbour.
        Cursor payload(data.subspan(entry.offset, entry.length), "a payload");
        if (entry.kind == BundleAssetKind::Sprite) {
            const float width = payload.ReadFloat();
            const float height = payload.ReadFloat();
            // The negated form also refuses NaN, for which every comparison is false; testing for
            // "below 0 or above the limit" would let it through.
            if (!(width >= 0.0f && width <= BundleFormat::MaxSpriteSide) ||
                !(height >= 0.0f && height <= BundleFormat::MaxSpriteSide)) {
                throw BundleError("bundle: sprite " + entry.name + " has a size out of range");
            }
        } else if (entry.kind == BundleAssetKind::Clip) {
            const float seconds = payload.ReadFloat();
            // Frequency and channels are read to move the cursor on, so that Remaining() != 0 then
            // catches a clip longer than 10 bytes.
            payload.Read<std::uint32_t>();
            payload.Read<std::uint16_t>();
            if (!(seconds >= 0.0f && seconds <= BundleFormat::MaxClipSeconds) || payload.Remaining() != 0) {
                throw BundleError("bundle: clip " + entry.name + " is malformed");
            }
        }
    }
    // Copies the data, so the file does not depend on the caller's buffer.
    file.data_.assign(data.begin(), data.end());
    return file;
}

// The pointer goes into entries_ and is good only while this file is neither reassigned nor
// destroyed.
const BundleEntry* BundleFile::Find(std::string_view name) const {
    for (const auto& entry : entries_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// Makes no check of its own: the entry must come from this same file, whose ranges Read has
// verified. The span is a view into data_.
std::span<const std::uint8_t> BundleFile::Bytes(const BundleEntry& entry) const {
    return std::span<const std::uint8_t>(data_).subspan(entry.offset, entry.length);
}

// Applies the same name, count and duplicate rules as Read. All checks come before the push, so a
// refused item leaves the writer as it was.
BundleWriter& BundleWriter::Add(std::string name, BundleAssetKind kind, std::vector<std::uint8_t> payload) {
    if (!BundleFormat::IsPlainName(name)) throw BundleError("bundle: asset name is not plain: " + name);
    if (items_.size() >= BundleFormat::MaxAssets) throw BundleError("bundle: too many assets");
    for (const auto& item : items_) {
        if (item.name == name) throw BundleError("bundle: asset name given twice: " + name);
    }
    items_.push_back({std::move(name), kind, std::move(payload)});
    return *this;
}

BundleWriter& BundleWriter::AddText(std::string name, std::string_view text) {
    return Add(std::move(name), BundleAssetKind::Text, std::vector<std::uint8_t>(text.begin(), text.end()));
}

BundleWriter& BundleWriter::AddTemplate(std::string name, std::string_view json) {
    return Add(std::move(name), BundleAssetKind::Template, std::vector<std::uint8_t>(json.begin(), json.end()));
}

BundleWriter& BundleWriter::AddSprite(std::string name, float width, float height,
                                      std::span<const std::uint8_t> picture) {
    std::vector<std::uint8_t> payload;
    PutFloat(payload, width);
    PutFloat(payload, height);
    // An empty picture leaves exactly 8 bytes, which LoadAsset takes as a size-only placeholder.
    payload.insert(payload.end(), picture.begin(), picture.end());
    return Add(std::move(name), BundleAssetKind::Sprite, std::move(payload));
}

BundleWriter& BundleWriter::AddClip(std::string name, float seconds, std::uint32_t frequency, std::uint16_t channels) {
    std::vector<std::uint8_t> payload;
    // The order and widths, 4 + 4 + 2 bytes, must match what Read and LoadAsset expect of a clip.
    PutFloat(payload, seconds);
    Put(payload, frequency);
    Put(payload, channels);
    return Add(std::move(name), BundleAssetKind::Clip, std::move(payload));
}

std::vector<std::uint8_t> BundleWriter::Finish() const {
    std::vector<std::uint8_t> body;
    // Offsets count from the end of the table, so rows can be written without knowing the table's
    // length. Payloads of 5, 3 and 2 bytes get offsets 0, 5 and 8, and the second loop must append
    // them in the same order.
    std::uint64_t offset = 0;
    for (const auto& item : items_) {
        Put(body, static_cast<std::uint8_t>(item.kind));
        // The narrowing loses nothing, since Add limits names to 128 characters.
        Put(body, static_cast<std::uint16_t>(item.name.size()));
        body.insert(body.end(), item.name.begin(), item.name.end());
        Put(body, offset);
        Put(body, static_cast<std::uint64_t>(item.payload.size()));
        offset += item.payload.size();
    }
    for (const auto& item : items_) body.insert(body.end(), item.payload.begin(), item.payload.end());

    std::vector<std::uint8_t> out(BundleFormat::Magic.begin(), BundleFormat::Magic.end());
    Put(out, BundleFormat::Version);
    Put(out, static_cast<std::uint32_t>(items_.size()));
    Put(out, static_cast<std::uint64_t>(body.size()));
    // The digest can be taken only once the body is complete, though it is stored in front of it.
    // With no items the result is the 56-byte header alone.
    const Digest digest = Sha256(body);
    out.insert(out.end(), digest.begin(), digest.end());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace engine
