/*
 * Takes a message from the Android bridge through Receiver and HandleLink to URLSchemeManager,
 * which parses the link, checks its gift code and stores it in the static URLSchemeGiftCode. A
 * single coroutine then polls until the login reply and the lobby are there, records the code as
 * used and dispatches the event. The event carries no code, so the static must still hold it at
 * that moment.
 */
#include "app/runtime/NativeMessageReceiver.h"

#include <algorithm>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/bus/EventNames.h"
#include "app/log/Debugger.h"
#include "app/services/IClientState.h"
#include "app/services/ILobbyService.h"
#include "app/services/ServiceSlot.h"
#include "platform/android/AndroidBridge.h"
#include "platform/engine/core/Ref.h"

using AppUtilities::Debugger;

namespace {

constexpr std::size_t kLogLengthMax = 256;
constexpr float kDispatchPollSeconds = 0.4f;

// Keeps empty parts and returns at least one: "a&&b" gives "a", "" and "b", and an empty text
// gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The data of the intent that started the app; empty when there is none or the bridge cannot be reached.
std::string IntentData() {
    android::AndroidBridge& bridge = android::AndroidBridge::Current();
    if (!bridge.InitContext()) return std::string();
    return bridge.GetIntentDataString().value_or(std::string());
}

}  // namespace

NativeMessageReceiver::~NativeMessageReceiver() {
    if (Instance == this) Instance = nullptr;
}

void NativeMessageReceiver::Awake() {
    Instance = this;
    // The bridge keeps the handler after this call, so it holds a Ref and tests it for each
    // message instead of capturing a bare this.
    engine::Ref<NativeMessageReceiver> self(this);
    android::AndroidBridge::Current().SetMessageReceiver([self](const std::string& message) {
        if (self != nullptr) self->Receiver(message);
    });
}

void NativeMessageReceiver::Start() { StartCoroutine(StartProcess()); }

void NativeMessageReceiver::OnDestroy() {
    // A receiver that a newer one has replaced leaves the newer one's Instance and message handler
    // in place.
    if (Instance == this) {
        Instance = nullptr;
        android::AndroidBridge::Current().SetMessageReceiver(nullptr);
    }
}

engine::Routine NativeMessageReceiver::StartProcess() {
    co_await engine::WaitForSecondsRealtime(1.0f);
    Receiver(IntentData());
}

void NativeMessageReceiver::Receiver(const std::string& message) {
    Debugger::Warn("NativeMessageReceiver Receiver:{0}", LogSafe(message));
    // The scheme may stand anywhere in the message, not only at its start. Other messages end
    // here, logged but otherwise unused.
    if (message.empty() || message.find(URLScheme) == std::string::npos) return;
    HandleLink(message);
}

void NativeMessageReceiver::HandleLink(const std::string& message) {
    URLSchemeMessageParam = message;
    URLSchemeManager();
    Debugger::Warn("NativeMessageReceiver Receiver URLSchemeManager:{0}", LogSafe(message));
}

// The text is taken by value because the caller's string may be gone when the coroutine resumes.
// Waiting until URLSchemeGiftCode is empty keeps this link from replacing a code that has not been
// redeemed yet.
engine::Routine NativeMessageReceiver::ReceiverDelay(std::string message) {
    co_await engine::WaitForSecondsRealtime(1.0f);
    while (!URLSchemeGiftCode.empty()) co_await engine::WaitForSecondsRealtime(1.0f);
    if (message.empty() || message.find(URLScheme) == std::string::npos) co_return;
    HandleLink(message);
}

void NativeMessageReceiver::URLSchemeManager() {
    LinkQuery link = ParseLinkQuery(URLSchemeMessageParam.value_or(std::string()));
    // From here the field holds only the query. Parsing that again gives the same pairs, since
    // ParseLinkQuery takes text without "?" as the query itself. A null field stays null.
    if (URLSchemeMessageParam) URLSchemeMessageParam = link.query;
    URLSchemeMessageParamDic = std::move(link.params);
    if (link.repeatedKey) {
        Debugger::Error("URLSchemeManager: the link names the key {0} twice; it is not used",
                        LogSafe(*link.repeatedKey));
        return;
    }
    const auto& params = *URLSchemeMessageParamDic;
    const auto found = params.find("giftcode");
    if (found == params.end()) return;
    const std::string& code = found->second;
    if (!IsGiftCodeValid(code)) {
        Debugger::Error("URLSchemeManager: a gift code of {0} characters that is not a valid code is ignored",
                        code.size());
        return;
    }
    if (std::find(URLSchemeGiftCodes.begin(), URLSchemeGiftCodes.end(), code) != URLSchemeGiftCodes.end()) {
        Debugger::Warn("URLSchemeManager: the gift code {0} was used already", code);
        return;
    }
    URLSchemeGiftCode = code;
    // A running dispatch reads the code only after its waits, so storing the newer code is enough
    // and a second coroutine would be redundant.
    if (!dispatchProcess_.IsRunning()) dispatchProcess_ = StartCoroutine(URLSchemeManager_DispatchProcess());
}

engine::Routine NativeMessageReceiver::URLSchemeManager_DispatchProcess() {
    while (!ServiceSlot<IClientState>::Get().JoinZoneResp_N())
        co_await engine::WaitForSecondsRealtime(kDispatchPollSeconds);
    while (!ServiceSlot<ILobbyService>::Get().LobbyExists())
        co_await engine::WaitForSecondsRealtime(kDispatchPollSeconds);
    const std::string code = URLSchemeGiftCode;
    // The code is read and tested again after the waits, because it may have been emptied or
    // replaced in the meantime.
    if (code.empty() ||
        std::find(URLSchemeGiftCodes.begin(), URLSchemeGiftCodes.end(), code) != URLSchemeGiftCodes.end())
        co_return;
    // Recorded before the dispatch, so that the same link arriving while the event is handled
    // already counts as used.
    URLSchemeGiftCodes.push_back(code);
    Dispatcher::Dispatch(EventName::Svr_BonusFreeCoinsCodeReceiver);
    Debugger::Warn("URLSchemeManager Dispatch Svr_BonusFreeCoinsCodeReceiver:{0}", code);
}

NativeMessageReceiver::LinkQuery NativeMessageReceiver::ParseLinkQuery(std::string_view link) {
    LinkQuery parsed;
    parsed.query = std::string(link);
    if (const std::size_t first = link.find('?'); first != std::string_view::npos) {
        const std::size_t next = link.find('?', first + 1);
        parsed.query = std::string(
            link.substr(first + 1, next == std::string_view::npos ? std::string_view::npos : next - first - 1));
    }
    // For "giftcode=AB&x&y=1=2" the pairs are giftcode with "AB" and y with "1": "x" has no "="
    // and is skipped, and what follows a second "=" is dropped.
    for (const std::string& piece : Split(parsed.query, '&')) {
        if (piece.find('=') == std::string::npos) continue;
        const std::vector<std::string> parts = Split(piece, '=');
        if (parts.size() < 2) continue;
        // emplace refuses a key that is already present. Parsing stops there, and URLSchemeManager
        // then takes no code at all.
        if (!parsed.params.emplace(parts[0], parts[1]).second) {
            parsed.repeatedKey = parts[0];
            return parsed;
        }
    }
    return parsed;
}

bool NativeMessageReceiver::IsGiftCodeValid(std::string_view code) {
    if (code.empty() || code.size() > GiftCodeLengthMax) return false;
    // Explicit ranges keep the result independent of the locale, and bytes outside ASCII fail.
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::string NativeMessageReceiver::LogSafe(std::string_view message) {
    std::string safe;
    const std::size_t length = std::min(message.size(), kLogLengthMax);
    safe.reserve(length + 3);
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(message[i]);
        // Replacing line breaks along with the other control characters keeps a message from
        // adding lines of its own to the log.
        safe.push_back(c < 0x20 || c == 0x7f ? '?' : message[i]);
    }
    if (message.size() > kLogLengthMax) safe += "...";
    return safe;
}

// A dispatch that is still waiting is not stopped; it finds the code empty after its waits and
// ends without an event.
void NativeMessageReceiver::ResetCodes() {
    URLSchemeGiftCode.clear();
    URLSchemeGiftCodes.clear();
}
