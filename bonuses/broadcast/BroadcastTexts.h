#pragma once
// What the broadcast list and the two tickers share about one broadcast (ProtoMessage::BroadcastMessage) of
// another player's win: its parameters (0 the winner's display name, 1 the machine name, 2 the amount won, 3 the
// bet, 4 "1" for a win in free games, 5 the number of free games; a win is shown formatted only with at least
// WinParams of them), the amounts as coin text, the picture address, and the rich-text formats.
//
// Names and machine names come from other players and the server: they are escaped (RichTextEscape) before they
// enter a rich-text format, so they cannot set colours, sizes or links. An amount is its text with every ","
// removed, read as a whole number and shown with UIExtension::CoinNumberString; an empty text gives an empty
// amount, and a text that is not a whole number gives none: the caller skips the broadcast (logged). Main thread
// only.

#include <cstddef>
#include <optional>
#include <string>

namespace ProtoMessage {
class BroadcastMessage;
}

class BroadcastTexts {
public:
    static constexpr std::size_t WinParams = 6;

    // The filled values of a win, escaped for rich text.
    struct Win {
        std::string Name;         // params[0], escaped
        std::string MachineName;  // params[1], escaped
        std::string Won;          // params[2] as coin text
        std::string Bet;          // params[3] as coin text
        bool FreeGame = false;    // params[4] == "1"
        std::string FreeGames;    // params[5], escaped
    };

    // The amount text of a parameter; none when it is neither empty nor a whole number.
    static std::optional<std::string> Amount(const std::string& parameter);
    // The win's values; none when it has fewer than WinParams parameters or an amount does not read (logged with
    // `what`).
    static std::optional<Win> WinOf(const ProtoMessage::BroadcastMessage& message, const char* what);
    // Whether the message is a win with enough parameters whose first one is `name` (a non-empty display name).
    static bool IsOwn(const ProtoMessage::BroadcastMessage& message, const std::string& name);
    // The player's own display name (the zone reply's user_info.name), empty without one.
    static std::string OwnName();
    // Fills one of the win formats: {0} name, {1} bet, {2} won, {3} machine name, {4} free games.
    static std::string Fill(const char* format, const Win& win);
    // A filled text without its colour markup and escapes, as a reader would see it.
    static std::string Plain(const std::string& richText);
};
