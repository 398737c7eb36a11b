#pragma once
// Receives text messages from the native side of the app and links passed on by the attribution service, and
// turns a link of the app's scheme that carries a gift code into one "Svr_BonusFreeCoinsCodeReceiver" for the
// lobby, once the player is logged in (a stored zone reply) and the lobby exists. The lobby then redeems
// URLSchemeGiftCode with the game server and empties it.
//
// A link's query is the text between its first "?" and the next "?" (or the end), cut at "&" into key=value
// pairs taken as they stand (no decoding, case-sensitive keys). No gift code is taken from a query that names a
// key twice, nor a code that is empty, longer than GiftCodeLengthMax or holds anything but ASCII letters, digits,
// "-" and "_": such links are logged and ignored. Codes handed to the lobby are remembered for the run, and the
// same code again is ignored. One dispatch waits at a time; a newer code given while it waits replaces the
// waiting one.
//
// When it starts, it reads the link that opened the app (the intent data of the Android bridge) one second of
// real time later. Messages the native side sends while the app runs arrive through the bridge.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/Routine.h"

class NativeMessageReceiver : public engine::Component {
public:
    static inline NativeMessageReceiver* Instance = nullptr;

    static constexpr std::string_view URLScheme = "slotsoflumora://";
    static constexpr std::string_view URLSchemeWithParam = "slotsoflumora://?giftcode={0}";
    static constexpr std::size_t GiftCodeLengthMax = 64;

    std::optional<std::string> URLSchemeMessageParam;
    std::optional<std::map<std::string, std::string>> URLSchemeMessageParamDic;

    static inline std::string URLSchemeGiftCode;
    static inline std::vector<std::string> URLSchemeGiftCodes;

    NativeMessageReceiver() = default;
    ~NativeMessageReceiver() override;
    NativeMessageReceiver(const NativeMessageReceiver&) = delete;
    NativeMessageReceiver& operator=(const NativeMessageReceiver&) = delete;

    // The entry for text messages from the native side and links from the attribution service.
    void Receiver(const std::string& message);
    // Parses URLSchemeMessageParam and takes a gift code from it.
    void URLSchemeManager();
    // Waits 1 s, then in steps of 1 s while a gift code is waiting, then handles the message as a link.
    engine::Routine ReceiverDelay(std::string message);
    // Waits for the zone reply and the lobby, then hands the waiting code to the lobby.
    engine::Routine URLSchemeManager_DispatchProcess();

    // A link's query and its key=value pairs, as URLSchemeManager reads them. When the query names a key twice,
    // repeatedKey holds it and params the pairs before it.
    struct LinkQuery {
        std::string query;
        std::map<std::string, std::string> params;
        std::optional<std::string> repeatedKey;
    };
    static LinkQuery ParseLinkQuery(std::string_view link);
    // Whether a code may leave the receiver: 1 to GiftCodeLengthMax of [A-Za-z0-9_-].
    static bool IsGiftCodeValid(std::string_view code);
    // The message as it may appear in a log line: control characters shown as "?", cut to 256 characters.
    static std::string LogSafe(std::string_view message);
    // Forgets the waiting and the used codes (tests).
    static void ResetCodes();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartProcess();
    void HandleLink(const std::string& message);

    engine::Coroutine dispatchProcess_;
};
