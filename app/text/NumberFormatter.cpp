/*
 * Formats numbers by working on decimal digit strings instead of the floating value. Each Format
 * overload turns its input into a Number and hands it to Render, after Special has dealt with NaN
 * and infinities for the floating types. Render picks the general form, a standard letter pattern
 * or a custom pattern. Where rounding applies, it is done on a private copy through RoundAt before
 * any digit is read, because rounding can shift the scale or erase the value and its sign. Nothing
 * is kept between calls.
 */
#include "app/text/NumberFormatter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

enum class Kind { Integer, Double, Single };

// value = 0.d1d2d3... x 10^scale; no trailing zeros in digits; empty digits is zero.
struct Number {
    bool negative = false;
    // 1500 is held as "15" with scale 4, and 0.05 as "5" with scale -1.
    std::string digits;
    int scale = 0;
    Kind kind = Kind::Integer;
};

// Brings every zero to one form, with scale 0 and no minus, which is how a negative value that
// rounds to nothing loses its sign.
void StripTrailingZeros(Number& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) {
        n.scale = 0;
        n.negative = false;
    }
}

// Keeps the first `keep` digits, rounding half away from zero on the first dropped one.
void RoundAt(Number& n, int keep) {
    // The cut lies left of the first digit by at least one place, so the value is too small to
    // round up: 0.004 to one decimal has keep = -2 + 1 = -1 and becomes zero.
    if (keep < 0) {
        n.digits.clear();
        StripTrailingZeros(n);
        return;
    }
    if (keep >= static_cast<int>(n.digits.size())) return;
    const bool up = n.digits[static_cast<std::size_t>(keep)] >= '5';
    n.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && n.digits[static_cast<std::size_t>(i)] == '9') {
            n.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++n.digits[static_cast<std::size_t>(i)];
        } else {
            // Every kept digit was 9, or none was kept. 0.96 to one decimal turns "9" into "0",
            // gains a leading 1 and scale 1, and so reads 1.0.
            n.digits.insert(n.digits.begin(), '1');
            ++n.scale;
        }
    }
    StripTrailingZeros(n);
}

Number FromInteger(std::int64_t value) {
    Number n;
    n.kind = Kind::Integer;
    n.negative = value < 0;
    // Unsigned subtraction also gives the magnitude of the lowest 64-bit value, which has no
    // positive signed counterpart.
    std::uint64_t magnitude = n.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    n.digits.assign(buffer, result.ptr);
    // The scale is the full digit count, so it must be taken before the trailing zeros are
    // dropped.
    n.scale = static_cast<int>(n.digits.size());
    if (magnitude == 0) n.digits.clear();
    StripTrailingZeros(n);
    return n;
}

// Takes a finite value to `precision` significant digits of its exact binary value.
template <typename T>
Number FromFloating(T value, int precision, Kind kind) {
    Number n;
    n.kind = kind;
    if (value == 0) return n;
    n.negative = std::signbit(value);
    char buffer[80];
    // 41 significant digits: far more than the cut below needs, so the digit that decides it is exact.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 40);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    n.digits.push_back(text[0]);
    if (e > 2) n.digits.append(text.substr(2, e - 2));
    // The text reads d.ddd x 10^e while Number reads 0.dddd, hence one more: 1234.5 has e = 3 and
    // scale 4.
    n.scale = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    // Cutting to the type's precision first removes binary noise: the double 1.005 is really
    // 1.00499999999999989..., becomes 1.005 at 15 digits and then prints "1.01" under "N2".
    RoundAt(n, precision);
    StripTrailingZeros(n);
    return n;
}

std::string IntegerDigits(const Number& n) {
    if (n.scale <= 0 || n.digits.empty()) return {};
    std::string out = n.digits.substr(0, std::min<std::size_t>(n.digits.size(), static_cast<std::size_t>(n.scale)));
    out.append(static_cast<std::size_t>(n.scale) - out.size(), '0');
    return out;
}

char DigitAt(const Number& n, int index) {
    // Places outside the stored digits are zeros on both sides, so the fraction of 0.05 (scale -1)
    // reads 0 at index -1 and 5 at index 0.
    if (index < 0 || index >= static_cast<int>(n.digits.size())) return '0';
    return n.digits[static_cast<std::size_t>(index)];
}

std::string FractionDigits(const Number& n, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out.push_back(DigitAt(n, n.scale + i));
    return out;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    const std::size_t size = digits.size();
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(digits[i]);
        const std::size_t fromRight = size - 1 - i;
        if (fromRight > 0 && fromRight % 3 == 0) out.push_back(',');
    }
    return out;
}

bool IsZero(const Number& n) { return n.digits.empty(); }

std::string Sign(const Number& n) { return n.negative && !IsZero(n) ? "-" : ""; }

std::string Fixed(Number n, int decimals, bool grouping) {
    RoundAt(n, n.scale + decimals);
    std::string integer = IntegerDigits(n);
    if (integer.empty()) integer = "0";
    std::string out = Sign(n) + (grouping ? Grouped(integer) : integer);
    if (decimals > 0) out += "." + FractionDigits(n, decimals);
    return out;
}

std::string Exponent(int exponent, int minDigits, char letter, bool plusSign) {
    std::string out(1, letter);
    if (exponent < 0)
        out.push_back('-');
    else if (plusSign)
        out.push_back('+');
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return out + digits;
}

std::string Scientific(Number n, int decimals, char letter) {
    // One digit stands before the point and counts on top of the decimals: 1234.5 with "E2" keeps
    // 123 and prints "1.23E+003".
    RoundAt(n, decimals + 1);
    const int exponent = IsZero(n) ? 0 : n.scale - 1;
    std::string out = Sign(n) + DigitAt(n, 0);
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i) out.push_back(DigitAt(n, i));
    }
    return out + Exponent(exponent, 3, letter, true);
}

std::string General(Number n, int precision, char letter) {
    if (precision <= 0) {
        // Integers get 0, which here means neither rounding nor an exponent, however long they
        // are.
        precision = n.kind == Kind::Double ? 15 : n.kind == Kind::Single ? 7 : 0;
    }
    if (precision > 0) RoundAt(n, precision);
    if (IsZero(n)) return "0";
    const int exponent = n.scale - 1;
    // At the default precision a double stays in plain notation from 0.0001 to just below 10^15;
    // 0.00001 prints "1E-05" and 10^15 prints "1E+15".
    const bool fixed = precision == 0 || (exponent > -5 && exponent < precision);
    const std::string sign = Sign(n);
    if (fixed) {
        std::string integer = IntegerDigits(n);
        if (integer.empty()) integer = "0";
        const int fraction = static_cast<int>(n.digits.size()) - n.scale;
        if (fraction <= 0) return sign + integer;
        return sign + integer + "." + FractionDigits(n, fraction);
    }
    std::string out = sign + n.digits.substr(0, 1);
    if (n.digits.size() > 1) out += "." + n.digits.substr(1);
    return out + Exponent(exponent, 2, letter == 'g' ? 'e' : 'E', true);
}

bool IsStandard(std::string_view format, char& letter, int& precision) {
    // Only a letter followed by at most two digits counts as standard; "0.00" or anything longer
    // than three characters goes to Custom.
    if (format.empty() || format.size() > 3) return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    for (std::size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return false;
    }
    letter = c;
    precision = format.size() > 1 ? std::atoi(std::string(format.substr(1)).c_str()) : -1;
    return true;
}

std::string Standard(const Number& n, char letter, int precision) {
    switch (letter) {
    case 'N':
    case 'n': return Fixed(n, precision < 0 ? 2 : precision, true);
    case 'F':
    case 'f': return Fixed(n, precision < 0 ? 2 : precision, false);
    case 'P':
    case 'p': {
        Number scaled = n;
        // Shifting the scale multiplies by 100 without floating-point error: 0.256 goes from scale
        // 0 to 2 and prints "25.60%".
        if (!IsZero(scaled)) scaled.scale += 2;
        return Fixed(scaled, precision < 0 ? 2 : precision, true) + "%";
    }
    case 'D':
    case 'd': {
        if (n.kind != Kind::Integer) return General(n, 0, 'G');
        std::string integer = IntegerDigits(n);
        if (integer.empty()) integer = "0";
        if (precision > static_cast<int>(integer.size())) {
            // The sign is not part of the width: -5 with "D3" gives "-005".
            integer.insert(0, static_cast<std::size_t>(precision) - integer.size(), '0');
        }
        return Sign(n) + integer;
    }
    case 'E':
    case 'e': return Scientific(n, precision < 0 ? 6 : precision, letter);
    case 'G':
    case 'g': return General(n, precision, letter);
    default: return General(n, 0, 'G');
    }
}

// One element of a custom pattern.
struct Token {
    enum Type { Zero, Hash, Point, Literal } type;
    std::string text;
};

// Works in three stages: the pattern becomes tokens and place counts, the number is scaled and
// rounded to fit them, and the tokens are replayed with the digits filled in. The whole pattern
// must be read first, because later characters change the scaling, the rounding and which digits
// are due. 1234.5 under "#,##0.0#" gives "1,234.5".
std::string Custom(Number n, std::string_view format) {
    std::vector<Token> tokens;
    int intPlaces = 0, firstZero = -1, fracPlaces = 0, lastZero = -1;
    int percents = 0, scalingCommas = 0, pendingCommas = 0;
    bool seenPoint = false, grouping = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '0' || c == '#') {
            if (!seenPoint) {
                // A comma groups only when integer digit places stand on both sides of it, so its
                // meaning stays open until the next place is seen.
                if (pendingCommas > 0 && intPlaces > 0) grouping = true;
                pendingCommas = 0;
                if (c == '0' && firstZero < 0) firstZero = intPlaces;
                ++intPlaces;
            } else {
                if (c == '0') lastZero = fracPlaces;
                ++fracPlaces;
            }
            tokens.push_back({c == '0' ? Token::Zero : Token::Hash, {}});
        } else if (c == '.') {
            if (seenPoint) continue;
            seenPoint = true;
            // Commas still pending at the point divide by 1,000 each: 1500 under "0,.0" prints
            // "1.5".
            scalingCommas += intPlaces > 0 ? pendingCommas : 0;
            pendingCommas = 0;
            tokens.push_back({Token::Point, {}});
        } else if (c == ',') {
            if (!seenPoint) ++pendingCommas;
        } else if (c == '%') {
            ++percents;
            tokens.push_back({Token::Literal, "%"});
        } else if (c == '\'' || c == '"') {
            std::size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos) end = format.size();
            tokens.push_back({Token::Literal, std::string(format.substr(i + 1, end - i - 1))});
            i = end;
        } else if (c == '\\' && i + 1 < format.size()) {
            tokens.push_back({Token::Literal, std::string(1, format[++i])});
        } else {
            tokens.push_back({Token::Literal, std::string(1, c)});
        }
    }
    // Without a point, commas after the last digit place scale as well: 1500 under "0,K" becomes
    // 1.5 and prints "2K".
    if (!seenPoint && intPlaces > 0) scalingCommas += pendingCommas;

    if (!IsZero(n)) n.scale += 2 * percents - 3 * scalingCommas;
    // Rounding follows scaling, since the decimals asked for belong to the scaled value.
    RoundAt(n, n.scale + fracPlaces);

    std::string integer = IntegerDigits(n);
    // Each place from the first "0" to the point must show a digit, even a "#" after it: 5 under
    // "0#" prints "05".
    const int mandatory = firstZero >= 0 ? intPlaces - firstZero : 0;
    if (static_cast<int>(integer.size()) < mandatory) {
        integer.insert(0, static_cast<std::size_t>(mandatory) - integer.size(), '0');
    }
    const int length = static_cast<int>(integer.size());
    const std::string fraction = FractionDigits(n, fracPlaces);
    int lastSignificant = -1;
    for (int j = 0; j < fracPlaces; ++j) {
        if (fraction[static_cast<std::size_t>(j)] != '0') lastSignificant = j;
    }
    // Fraction digits run to the last "0" place or the last non-zero digit, whichever is further
    // right: 1.25 under "0.0##" shows two.
    const int shown = std::max(lastZero, lastSignificant) + 1;

    std::string out = Sign(n);
    auto emitDigit = [&](int index) {
        out.push_back(integer[static_cast<std::size_t>(index)]);
        const int fromRight = length - 1 - index;
        if (grouping && fromRight > 0 && fromRight % 3 == 0) out.push_back(',');
    };
    auto emitAllInteger = [&] {
        for (int i = 0; i < length; ++i) emitDigit(i);
    };
    int intSeen = 0, fracSeen = 0;
    bool pointSeen = false;
    for (const Token& token : tokens) {
        switch (token.type) {
        case Token::Zero:
        case Token::Hash:
            if (!pointSeen) {
                if (intSeen == 0) {
                    // Digits in excess of the places come out at the first place, so none is lost:
                    // 12345 under "00-00" prints "123-45".
                    for (int i = 0; i + intPlaces < length; ++i) emitDigit(i);
                }
                const int index = length - intPlaces + intSeen;
                // A negative index is a "#" place left of the number's first digit and prints
                // nothing.
                if (index >= 0) emitDigit(index);
                ++intSeen;
            } else {
                if (fracSeen < shown) out.push_back(fraction[static_cast<std::size_t>(fracSeen)]);
                ++fracSeen;
            }
            break;
        case Token::Point:
            pointSeen = true;
            // With no integer place in the pattern, the integer digits go out in front of the
            // point: 12.5 under ".00" prints "12.50".
            if (intPlaces == 0) emitAllInteger();
            if (shown > 0) out.push_back('.');
            break;
        case Token::Literal: out += token.text; break;
        }
    }
    if (intPlaces == 0 && !seenPoint) emitAllInteger();
    return out;
}

std::string Render(const Number& n, std::string_view format) {
    if (format.empty()) return General(n, 0, 'G');
    char letter = 0;
    int precision = -1;
    if (IsStandard(format, letter, precision)) return Standard(n, letter, precision);
    return Custom(n, format);
}

template <typename T>
bool Special(T value, std::string& out) {
    // Runs before FromFloating, which looks for an exponent that the text of these values lacks.
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

}  // namespace

std::string NumberFormatter::Format(std::int64_t value, std::string_view format) {
    return Render(FromInteger(value), format);
}

// Without this overload a 32-bit argument would be ambiguous, as it converts equally well to the
// 64-bit, double and float versions.
std::string NumberFormatter::Format(std::int32_t value, std::string_view format) {
    return Render(FromInteger(value), format);
}

std::string NumberFormatter::Format(double value, std::string_view format) {
    std::string special;
    if (Special(value, special)) return special;
    return Render(FromFloating(value, 15, Kind::Double), format);
}

std::string NumberFormatter::Format(float value, std::string_view format) {
    std::string special;
    if (Special(value, special)) return special;
    // Seven digits hide the error of a single: 0.1f prints "0.1", while 15 digits would show
    // 0.100000001490116.
    return Render(FromFloating(value, 7, Kind::Single), format);
}
