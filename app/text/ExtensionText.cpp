/*
 * Converts between delimited text and lists, maps or numbers, and between text and its encoded
 * forms. Parsers cut the input with detail::Split and hand the pieces to ParseInteger or
 * ParseFloat, which throw rather than return a default. Work that counts characters goes through
 * ToUtf16 and, when it returns text, back through ToUtf8, so ill-formed bytes in that text come
 * out as U+FFFD. The functions depend only on their arguments, apart from one locale handle that
 * is created on first use and then kept.
 */
#include "app/text/ExtensionText.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/text/FormatException.h"
#include "platform/engine/core/Base64.h"

namespace Extension {
namespace {

// ---- UTF-8 <-> code points / UTF-16 code units ----

constexpr char32_t kReplacement = 0xFFFD;

// The lead byte's high bits give the sequence length and each later byte carries six bits. U+20AC
// takes the three-byte branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, giving E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;  // a lone surrogate has no UTF-8 form
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one code point at `i`, advancing it. An ill-formed sequence yields U+FFFD and advances past its
// longest valid prefix (at least one byte), as decoders commonly replace "maximal subparts".
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    // Reads through unsigned char because plain char may be signed, and bytes from 0x80 up would
    // then compare as negative. The caller must ensure i < text.size(), as the lead byte is read
    // unchecked.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    // Bounds for the second byte only. The four special leads narrow them: E0 and F0 to refuse
    // overlong forms, ED to refuse surrogates, F4 to refuse values above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Stray continuation bytes, C0, C1 and F5 upwards cannot start a sequence, so exactly one
        // byte is consumed.
        ++i;
        return kReplacement;
    }
    std::size_t k = i + 1;
    for (int n = 1; n < length; ++n, ++k) {
        if (k >= text.size()) {
            i = k;
            return kReplacement;
        }
        const unsigned char b = byte(k);
        const unsigned char lo = n == 1 ? low : 0x80;
        const unsigned char hi = n == 1 ? high : 0xBF;
        if (b < lo || b > hi) {
            // The offending byte is not consumed, since it may start a character itself: E2 82 41
            // yields U+FFFD, and the next call yields "A".
            i = k;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i = k;
    return cp;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    // The byte count is enough room: no sequence yields more units than it has bytes, and a
    // four-byte one yields two.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        if (cp >= 0x10000) {
            // Splits the 20 bits left after subtracting 0x10000 into two halves. For U+1F600, v is
            // 0xF600, giving 0xD800 + 0x3D = D83D and 0xDC00 + 0x200 = DE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // Only a high surrogate directly followed by a low one is joined. Any other surrogate goes
        // to AppendUtf8 alone and becomes U+FFFD.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

// Gives a separator in the form it has inside UTF-8 text. A surrogate half has no such form, so it
// turns into the bytes of U+FFFD.
std::string Utf8Of(char16_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Only narrows the view, so the result points into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

// Checks the grammar by hand while copying digits, point and exponent into `clean`, because
// std::from_chars accepts neither "," groups nor a leading "+". "-1,234.5e2" becomes "1234.5e2"
// with `negative` set, and returns -123450.
float ParseFloat(std::string_view raw) {
    const std::string_view text = Trim(raw);
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    // [sign] digits with "," groups [. digits] [e [sign] digits]; at least one mantissa digit.
    std::string clean;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool digits = false;
    // A comma counts only after a first digit, and group sizes are not checked: "1,2,,3" reads as
    // 123, while ",5" stops here and is rejected below.
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && digits))) {
        if (text[i] != ',') {
            clean.push_back(text[i]);
            digits = true;
        }
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        clean.push_back(text[i++]);
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            clean.push_back(text[i++]);
            digits = true;
        }
    }
    if (digits && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent is gathered apart and joined only once it has a digit. For "5e", i stays on
        // the "e", so the whole-text check below throws.
        std::string exponent = "e";
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) exponent.push_back(text[k++]);
        bool expDigits = false;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9') {
            exponent.push_back(text[k++]);
            expDigits = true;
        }
        if (expDigits) {
            clean += exponent;
            i = k;
        }
    }
    if (!digits || i != text.size()) throw FormatException("Input string was not in a correct format.");
    float value = 0;
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // from_chars reports the same error for too small and too large and leaves `value` untouched,
    // so the wider double tells them apart: 1e-50 is below 1 and gives 0, 1e39 throws.
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is beyond the type.
        if (std::fabs(std::strtod(clean.c_str(), nullptr)) < 1.0) {
            value = 0;
        } else {
            throw std::out_of_range("Value was either too large or too small for a Single.");
        }
    } else if (result.ec != std::errc() || result.ptr != clean.data() + clean.size()) {
        throw FormatException("Input string was not in a correct format.");
    }
    // Negating last keeps the sign of zero: "-0" returns negative zero.
    return negative ? -value : value;
}

// The first code unit of each BMP block of ten decimal digits; \d matches these.
constexpr char16_t kDigitBlocks[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

// Each block spans ten consecutive units from its first. Surrogates fall in none of them, so
// digits outside the basic plane do not count.
bool IsDecimalDigit(char16_t unit) {
    for (char16_t first : kDigitBlocks) {
        if (unit >= first && unit < first + 10) return true;
    }
    return false;
}

// Maps one unit to one unit, so positions in the text never shift. ASCII is handled without the
// locale and surrogate halves pass through unchanged.
char16_t ToUpperUnit(char16_t unit) {
    if (unit < 0x80) return (unit >= 'a' && unit <= 'z') ? static_cast<char16_t>(unit - 'a' + 'A') : unit;
    if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
    // Created once and never freed, which spares a locale lookup per character and keeps the
    // result independent of the process locale. If it cannot be created, non-ASCII units are
    // returned as they came.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8 == static_cast<locale_t>(nullptr)) return unit;
    const wint_t upper = towupper_l(static_cast<wint_t>(unit), utf8);
    // Keep one code unit per code unit: a mapping out of the basic plane is not taken.
    return upper < 0x10000 && !(upper >= 0xD800 && upper <= 0xDFFF) ? static_cast<char16_t>(upper) : unit;
}

// Encodes each character to GB2312 and decodes it straight back, so both the argument and the
// result are UTF-8.
std::string RoundTripGb2312(std::string_view text) {
    iconv_t toGb = iconv_open("GB2312", "UTF-8");
    // iconv_open signals failure with (iconv_t)-1, not null. If the second open fails, the first
    // descriptor must be closed before throwing.
    if (toGb == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("the GB2312 code page is not available");
    iconv_t fromGb = iconv_open("UTF-8", "GB2312");
    if (fromGb == reinterpret_cast<iconv_t>(-1)) {
        iconv_close(toGb);
        throw std::runtime_error("the GB2312 code page is not available");
    }
    std::string out;
    // Character by character: a character GB2312 cannot hold becomes "?".
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        std::string one;
        AppendUtf8(one, cp);
        char encoded[8];
        char* in = one.data();
        std::size_t inLeft = one.size();
        char* outPtr = encoded;
        std::size_t outLeft = sizeof encoded;
        // Returns the descriptor to its initial state, so that nothing left by the previous
        // character, including a failed one, affects this one.
        iconv(toGb, nullptr, nullptr, nullptr, nullptr);
        // U+FFFD, which also stands for ill-formed input, goes straight to "?". Otherwise iconv
        // must succeed and use up every input byte.
        const bool ok = cp != kReplacement &&
                        iconv(toGb, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
        if (!ok) {
            out.push_back('?');
            continue;
        }
        char decoded[8];
        // iconv advanced outPtr, so its distance from `encoded` is the number of bytes to decode.
        // The same subtraction measures `decoded` below.
        char* gbIn = encoded;
        std::size_t gbLeft = static_cast<std::size_t>(outPtr - encoded);
        char* back = decoded;
        std::size_t backLeft = sizeof decoded;
        iconv(fromGb, nullptr, nullptr, nullptr, nullptr);
        if (iconv(fromGb, &gbIn, &gbLeft, &back, &backLeft) == static_cast<std::size_t>(-1)) {
            out.push_back('?');
            continue;
        }
        out.append(decoded, static_cast<std::size_t>(back - decoded));
    }
    iconv_close(toGb);
    iconv_close(fromGb);
    return out;
}

}  // namespace

namespace detail {

// Searches for the separator's UTF-8 bytes, which in well-formed text cannot match in the middle
// of another character. N separators give N + 1 pieces, so empty text gives one empty piece and
// "a," gives "a" and "".
std::vector<std::string> Split(std::string_view text, char16_t separator) {
    const std::string sep = Utf8Of(separator);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(sep, start);
        if (found == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, found - start));
        // The separator is at least one byte long, so the search always moves forward and ends.
        start = found + sep.size();
    }
}

// Drops U+0020 only. Tabs and line breaks stay, though the number parsers still trim them from the
// ends.
std::string RemoveSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ') out.push_back(c);
    }
    return out;
}

// Builds the magnitude unsigned and applies the sign last. `min` is used only for text with a
// minus sign, so a positive lower bound would not be enforced.
std::int64_t ParseInteger(std::string_view raw, std::int64_t min, std::int64_t max) {
    std::string_view text = Trim(raw);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) throw FormatException("Input string was not in a correct format.");
    std::uint64_t magnitude = 0;
    bool overflow = false;
    for (char c : text) {
        if (c < '0' || c > '9') throw FormatException("Input string was not in a correct format.");
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so the sum cannot wrap. After an overflow the loop still runs
        // on, so a bad character later in the text gives FormatException rather than out_of_range.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + digit;
    }
    // Adding 1 before negating avoids overflow when min is the lowest 64-bit value. For a 32-bit
    // min of -2147483648 the limit is 2147483647 + 1, so "-2147483648" passes while "2147483648"
    // exceeds max.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
    if (overflow || magnitude > limit) throw std::out_of_range("Value was either too large or too small.");
    // Subtracting from zero in unsigned arithmetic also yields the lowest 64-bit value, whose
    // magnitude has no positive signed counterpart.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace detail

// Entries come out in the map's key order. Separators inside a key are not escaped, so such a key
// does not read back through ToDictionary.
std::string ToFormatString(const std::map<std::string, std::int32_t>& dic, char16_t arrSplit, char16_t strSplit) {
    const std::string arr = Utf8Of(arrSplit);
    const std::string str = Utf8Of(strSplit);
    std::string out;
    for (const auto& [key, value] : dic) out += key + str + std::to_string(value) + arr;
    return out;
}

std::map<std::string, std::int32_t> ToDictionary(std::string_view str, char16_t arrSplit, char16_t strSplit) {
    std::map<std::string, std::int32_t> out;
    for (const std::string& piece : detail::Split(str, arrSplit)) {
        // The separator that ToFormatString writes after the last entry leaves an empty final
        // piece, which is dropped here.
        if (piece.empty()) continue;
        const std::vector<std::string> parts = detail::Split(piece, strSplit);
        // Parts beyond the second are ignored: "a:1:9" stores 1 under "a". A piece such as "a:"
        // has two parts, and its empty value makes ParseInteger throw.
        if (parts.size() < 2) continue;
        const auto value = static_cast<std::int32_t>(detail::ParseInteger(
            parts[1], std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        // emplace does not overwrite, so a false result reveals the repeat. Keys are compared as
        // written, with their spaces: "a" and " a" are different.
        if (!out.emplace(parts[0], value).second) {
            throw std::invalid_argument("An item with the same key has already been added: " + parts[0]);
        }
    }
    return out;
}

// Has no shortcut for empty text: Split returns one empty piece and ParseInteger throws on it. A
// trailing separator, as in "1,2,", fails the same way.
std::vector<std::int64_t> Split_Longs(std::string_view arg, char16_t splitChar) {
    std::vector<std::int64_t> out;
    for (const std::string& piece : detail::Split(arg, splitChar)) {
        out.push_back(detail::ParseInteger(piece, std::numeric_limits<std::int64_t>::min(),
                                           std::numeric_limits<std::int64_t>::max()));
    }
    return out;
}

// Splitting comes before space removal, so a space can itself be the separator. With ',' the text
// "1, 2 3" gives 1 and 23, and an empty piece throws FormatException.
std::optional<std::vector<std::int32_t>> GetIntArray(const std::optional<std::string>& str, char16_t c) {
    if (!str || str->empty()) return std::nullopt;
    std::vector<std::int32_t> out;
    for (const std::string& piece : detail::Split(*str, c)) {
        out.push_back(static_cast<std::int32_t>(detail::ParseInteger(detail::RemoveSpaces(piece),
                                                                     std::numeric_limits<std::int32_t>::min(),
                                                                     std::numeric_limits<std::int32_t>::max())));
    }
    return out;
}

std::optional<std::vector<float>> GetFloatArray(const std::optional<std::string>& str, char16_t c) {
    if (!str || str->empty()) return std::nullopt;
    std::vector<float> out;
    // The split happens before ParseFloat sees any commas: "1,234" gives 1 and 234 with ',' as
    // separator, but the single value 1234 with ';'.
    for (const std::string& piece : detail::Split(*str, c)) out.push_back(ParseFloat(detail::RemoveSpaces(piece)));
    return out;
}

std::optional<std::vector<std::string>> GetStringArray(const std::optional<std::string>& str, char16_t c) {
    if (!str || str->empty()) return std::nullopt;
    std::vector<std::string> out;
    // Empty pieces are kept, so positions in the result match those in the text.
    for (const std::string& piece : detail::Split(*str, c)) out.push_back(detail::RemoveSpaces(piece));
    return out;
}

std::int32_t Count(const std::optional<std::string>& str, char16_t c) {
    if (!str || str->empty()) return 0;
    std::int32_t count = 0;
    // Compares UTF-16 units, so a character outside the basic plane adds two units, and its halves
    // can be counted separately.
    for (char16_t unit : ToUtf16(*str)) count += unit == c ? 1 : 0;
    return count;
}

std::string Reverse(const std::optional<std::string>& str) {
    if (!str || str->empty()) throw std::invalid_argument("参数不合法");
    std::u16string units = ToUtf16(*str);
    // Reverses units, not characters, so a combining mark ends up before its base letter.
    std::reverse(units.begin(), units.end());
    return ToUtf8(units);
}

// A sign, point or space makes the answer false. Length is not limited, so true does not promise
// that the number fits an integer type.
bool IsNumeric(const std::optional<std::string>& str) {
    if (!str || str->empty()) return false;
    for (char c : *str) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// "a12b34" gives "12" with `isbreak` and "1234" without. Digits of other scripts count too and are
// returned as written, unlike in IsNumeric.
std::string GetNumeric(std::string_view str, bool isbreak) {
    const std::u16string units = ToUtf16(str);
    std::u16string digits;
    bool any = false;
    for (std::size_t i = 0; i < units.size();) {
        if (!IsDecimalDigit(units[i])) {
            ++i;
            continue;
        }
        while (i < units.size() && IsDecimalDigit(units[i])) digits.push_back(units[i++]);
        any = true;
        if (isbreak) break;
    }
    // With no digit found, the caller gets the original bytes back, so a non-empty result is not
    // proof of a number.
    return any ? ToUtf8(digits) : std::string(str);
}

std::optional<std::string> ToSubUpper(const std::optional<std::string>& str, std::int32_t index, std::int32_t length) {
    // Null text, a negative index or a length below 1 returns the input untouched, before any
    // range check can throw.
    if (!str || index < 0 || length < 1) return str;
    std::u16string units = ToUtf16(*str);
    if (length < index || length > static_cast<std::int32_t>(units.size())) {
        throw std::invalid_argument("index and length must refer to a location within the string");
    }
    // For "abcdef" with index 1 and length 3, units 1 and 2 change, giving "aBCdef". Equal index
    // and length change nothing.
    for (std::int32_t i = index; i < length; ++i) {
        units[static_cast<std::size_t>(i)] = ToUpperUnit(units[static_cast<std::size_t>(i)]);
    }
    return ToUtf8(units);
}

std::string Base64Encode(std::string_view plainText) { return engine::Base64::Encode(plainText); }

std::vector<std::uint8_t> Base64DecodeBytes(std::string_view base64EncodedData) {
    // Spaces are skipped while decoding, and an empty result means the text was rejected, which
    // becomes the exception.
    const auto bytes = engine::Base64::Decode(base64EncodedData, engine::Base64::Spaces::Skipped);
    if (!bytes) throw FormatException("The input is not a valid Base-64 string.");
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

// Decoded bytes that are not valid UTF-8 are replaced, so binary data has to go through
// Base64DecodeBytes instead.
std::string Base64Decode(std::string_view base64EncodedData) {
    return UTF8ByteArrayToString(Base64DecodeBytes(base64EncodedData));
}

// Copies the bytes without checking them, so ill-formed sequences are kept.
std::vector<std::uint8_t> StringToUTF8ByteArray(std::string_view pXmlString) {
    return std::vector<std::uint8_t>(pXmlString.begin(), pXmlString.end());
}

std::string UTF8ByteArrayToString(const std::vector<std::uint8_t>& characters) {
    const std::string_view text(reinterpret_cast<const char*>(characters.data()), characters.size());
    std::string out;
    out.reserve(characters.size());
    // Decoding and re-encoding each character is what repairs the text. The result can outgrow the
    // reserve, since one bad byte becomes the three bytes of U+FFFD.
    for (std::size_t i = 0; i < text.size();) AppendUtf8(out, NextCodePoint(text, i));
    return out;
}

std::string ToHex(const std::vector<std::uint8_t>& bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first: 0x1F gives "1f", or "1F" in upper case.
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Both directions perform the same round trip, and neither returns GB2312 bytes.
std::string GB2312ToUTF8(std::string_view text) { return RoundTripGb2312(text); }
std::string UTF8ToGB2312(std::string_view text) { return RoundTripGb2312(text); }

std::vector<std::uint8_t> SubBytes(const std::vector<std::uint8_t>& bytes, std::int32_t index, std::int32_t count) {
    if (count < 0) throw std::invalid_argument("count must not be negative");
    if (index < 0) throw std::out_of_range("index must not be negative");
    std::vector<std::uint8_t> out(static_cast<std::size_t>(count), 0);
    // Negative when index lies past the end, and the clamp to 0 then copies nothing. With bytes
    // {1, 2, 3}, index 2 and count 3, one byte remains and the result is {3, 0, 0}.
    const std::int64_t remaining = static_cast<std::int64_t>(bytes.size()) - index;
    const std::int64_t taken = std::max<std::int64_t>(0, std::min<std::int64_t>(count, remaining));
    for (std::int64_t k = 0; k < taken; ++k)
        out[static_cast<std::size_t>(k)] = bytes[static_cast<std::size_t>(index + k)];
    return out;
}

}  // namespace Extension
