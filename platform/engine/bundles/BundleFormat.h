#pragma once
// The bundle file: one file per bundle holding named assets. Little-endian throughout:
//
//   header   magic "LMBUNDLE" (8) | format version u32 | asset count u32 | body size u64 | SHA-256 of the body (32)
//   body     table of contents: per asset  kind u8 | name length u16 | name | offset u64 | length u64
//            then the asset bytes; offsets count from the start of the body's data, after the table.
//
// Every bundle is read as untrusted input: each count, length and offset is checked against the named limits
// below and the bytes actually present before it is used, the body's size and checksum must match the header,
// and names are plain file-like names (see IsPlainName). Any violation raises BundleError with what was wrong; a
// reader that threw has made nothing.
//
// Asset payloads by kind:
//   Template  an object template's JSON text (ObjectTemplate)
//   Text      UTF-8 text (a machine definition, say)
//   Sprite    width f32 | height f32 | an encoded PNG or JPEG picture, or nothing for a size-only placeholder
//   Clip      length in seconds f32 | frequency u32 | channels u16 (headless sound has no samples)

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class BundleAssetKind : std::uint8_t { Template = 1, Text = 2, Sprite = 3, Clip = 4 };

struct BundleEntry {
    std::string name;
    BundleAssetKind kind = BundleAssetKind::Text;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

class BundleFormat {
public:
    static constexpr std::array<char, 8> Magic = {'L', 'M', 'B', 'U', 'N', 'D', 'L', 'E'};
    static constexpr std::uint32_t Version = 1;
    static constexpr std::size_t HeaderSize = 8 + 4 + 4 + 8 + 32;
    // A machine bundle (the largest kind) holds a few hundred sprites, clips and templates.
    static constexpr std::uint32_t MaxAssets = 4096;
    // Asset names are short identifiers ("SlotMachine_12", "symbol7").
    static constexpr std::size_t MaxNameLength = 128;
    // The biggest machine bundle with its pictures stays well under this; it bounds both what a download may
    // bring and what the reader accepts.
    static constexpr std::uint64_t MaxBundleBytes = 64ull << 20;
    // Placeholder sprites are screen-sized at most.
    static constexpr float MaxSpriteSide = 8192.0f;
    // One clip of music is a few minutes long.
    static constexpr float MaxClipSeconds = 3600.0f;

    // A name that can stand as one file name: 1..MaxNameLength characters of letters, digits, '_', '-' and '.',
    // neither "." nor ".." and not starting with '.'. Bundle and asset names from outside are checked with it.
    static bool IsPlainName(std::string_view name);
};

// A parsed bundle: its table of contents and the bytes of its assets.
class BundleFile {
public:
    // Checks and parses a whole bundle file; BundleError when anything is out of bounds or does not match.
    static BundleFile Read(std::span<const std::uint8_t> bytes);

    const std::vector<BundleEntry>& entries() const { return entries_; }
    // The first entry of that name, or null.
    const BundleEntry* Find(std::string_view name) const;
    // An entry's bytes (checked against the data when read).
    std::span<const std::uint8_t> Bytes(const BundleEntry& entry) const;

private:
    std::vector<BundleEntry> entries_;
    std::vector<std::uint8_t> data_;
};

// Writes bundle files (the packing tool, tests, benchmarks).
class BundleWriter {
public:
    // BundleError for a name IsPlainName refuses, a name given twice, or more than MaxAssets assets.
    BundleWriter& Add(std::string name, BundleAssetKind kind, std::vector<std::uint8_t> payload);
    BundleWriter& AddText(std::string name, std::string_view text);
    BundleWriter& AddTemplate(std::string name, std::string_view json);
    BundleWriter& AddSprite(std::string name, float width, float height, std::span<const std::uint8_t> picture = {});
    BundleWriter& AddClip(std::string name, float seconds, std::uint32_t frequency, std::uint16_t channels);

    std::vector<std::uint8_t> Finish() const;

private:
    struct Item {
        std::string name;
        BundleAssetKind kind;
        std::vector<std::uint8_t> payload;
    };
    std::vector<Item> items_;
};

}  // namespace engine
