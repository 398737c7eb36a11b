/*
 * Turns the raw parameters of a win into text that can be shown. WinOf reads and escapes them,
 * Fill puts the result into a format, and Plain takes the markup out again for plain-text use.
 * IsOwn works on the raw parameters instead, so it needs no WinOf first. Nothing is kept between
 * calls.
 */
#include "bonuses/broadcast/BroadcastTexts.h"

#include <charconv>
#include <cstdint>

#include "app/log/Debugger.h"
#include "app/text/StringFormat.h"
#include "app/text/UIExtension.h"
#include "events/RichTextEscape.h"
#include "net/ClientBase.h"
#include "protocol/ProtoMessages.h"

using AppUtilities::Debugger;

std::optional<std::string> BroadcastTexts::Amount(const std::string& parameter) {
    std::string digits;
    digits.reserve(parameter.size());
    // "1,234,567" becomes "1234567". The position of the commas is not checked, so "12,34" reads
    // as 1234.
    for (const char c : parameter)
        if (c != ',') digits.push_back(c);
    // Also reached by a text of commas alone; the result is an empty string, which callers treat
    // as readable, unlike nullopt.
    if (digits.empty()) return std::string();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both tests are needed: a number too large for 64 bits sets the error, while "12.5" parses as
    // 12 without one and is caught because the end stops at the point.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return UIExtension::CoinNumberString(value);
}

std::optional<BroadcastTexts::Win> BroadcastTexts::WinOf(const ProtoMessage::BroadcastMessage& message,
                                                         const char* what) {
    const auto& params = message.params;
    // Too few parameters return without a log line, so callers that must tell this from an
    // unreadable amount check the count themselves.
    if (params.size() < WinParams) return std::nullopt;
    const auto won = Amount(params[2]);
    const auto bet = Amount(params[3]);
    if (!won || !bet) {
        Debugger::Warn("{0}: a broadcast amount is not a number, skipped: won \"{1}\", bet \"{2}\"", std::string(what),
                       params[2], params[3]);
        return std::nullopt;
    }
    Win win;
    win.Name = RichTextEscape::Escape(params[0]);
    win.MachineName = RichTextEscape::Escape(params[1]);
    win.Won = *won;
    win.Bet = *bet;
    win.FreeGame = params[4] == "1";
    win.FreeGames = RichTextEscape::Escape(params[5]);
    return win;
}

std::string BroadcastTexts::OwnName() {
    const auto& zone = ClientBase::JoinZoneResp_N;
    return zone && zone->user_info ? zone->user_info->name : std::string();
}

bool BroadcastTexts::IsOwn(const ProtoMessage::BroadcastMessage& message, const std::string& name) {
    // Compares the unescaped name; an escaped one could differ from the player's own. The size
    // test comes before the access to the first parameter.
    return !name.empty() && message.params.size() >= WinParams && message.params[0] == name;
}

std::string BroadcastTexts::Fill(const char* format, const Win& win) {
    // The argument order sets the placeholder numbers: the bet is {1} and the amount won {2}, the
    // reverse of their order in the parameters.
    return StringFormat::Format(format, win.Name, win.Bet, win.Won, win.MachineName, win.FreeGames);
}

std::string BroadcastTexts::Plain(const std::string& richText) {
    static const std::string zeroWidthSpace = "\xE2\x80\x8B";
    std::string plain;
    plain.reserve(richText.size());
    for (std::size_t at = 0; at < richText.size();) {
        // "<color=#FFFF00FF>5</color> x" gives "5 x". A tag without a closing ">" is kept as
        // ordinary characters, and the loop still moves on one byte at a time.
        if (richText.compare(at, 7, "<color=") == 0 || richText.compare(at, 8, "</color>") == 0) {
            const auto end = richText.find('>', at);
            if (end != std::string::npos) {
                at = end + 1;
                continue;
            }
        }
        if (richText.compare(at, zeroWidthSpace.size(), zeroWidthSpace) == 0) {
            at += zeroWidthSpace.size();
            continue;
        }
        plain.push_back(richText[at++]);
    }
    return plain;
}
