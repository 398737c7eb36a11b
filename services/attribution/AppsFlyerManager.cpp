/*
 * Reports the player's milestones to the attribution network as named events, and turns the
 * network's answers into an install source and gift codes. Start connects the SDK and launches a
 * routine that waits for the user id before the first event. Conversion data is kept as text and
 * then read by OnAFReceivedConversionData, which fills the user's AF_Source and starts
 * ChannelProcess; the dispatched "AppsFlyerGetConversion" event runs the kept text through the
 * same path again. Deep-link data takes a separate path that ends in Giftcode_Process.
 */
#include "services/attribution/AppsFlyerManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/bus/Dispatcher.h"
#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/player/UserModel.h"
#include "app/runtime/NativeMessageReceiver.h"
#include "app/services/IDevice.h"
#include "app/services/ILobbyService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "app/text/StringFormat.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/time/Time.h"

using AppUtilities::Debugger;

namespace {

// The first three are seconds of real time, the last two are compared with the user's LaunchCount.
constexpr float kChannelPoll = 0.1f;
constexpr float kGiftcodeFirstWait = 2.0f;
constexpr float kGiftcodePoll = 0.4f;
constexpr std::int32_t kFirstLaunchMax = 1;
constexpr std::int32_t kSourceKeptFromLaunch = 5;

// Lets the code below treat an unset value and an empty one alike.
std::string Text(const std::optional<std::string>& value) { return value.value_or(""); }

}  // namespace

// ---- lifetime

std::string AppsFlyerManager::DevKey() {
    // An empty variable counts as unset, so the build's key is used.
    if (const char* key = std::getenv("LUMORA_ATTRIBUTION_DEV_KEY"); key != nullptr && *key != '\0') return key;
    return LUMORA_ATTRIBUTION_DEV_KEY;
}

// Forgets the kept conversion text and gift code and the four sent marks, after which each of
// those four events can go out once more.
void AppsFlyerManager::ResetStatics() {
    AppsFlyerConversionData.clear();
    Giftcode.clear();
    IsTrack_LoginSucess = IsTrack_RoveradSuccess = IsTrack_ClickSpin = IsTrack_FirstSpinSuccess = false;
}

void AppsFlyerManager::Awake() {
    Instance = this;
    ServiceSlot<IAttribution>::Install(this);
}

void AppsFlyerManager::Start() {
    // Lets other code have the kept conversion data read again, for instance once a user exists.
    // The handler has no data to give back, so it returns an empty pointer.
    Dispatcher::Register("AppsFlyerGetConversion",
                         Dispatcher::DispatchEventHandler(this, "OnAppsFlyerGetConversion", [this](auto) {
                             OnAppsFlyerGetConversion();
                             return std::shared_ptr<IEventData>();
                         }));
    attribution::AttributionSdk& sdk = attribution::AttributionSdk::Current();
    // This object is handed over as the receiver before the SDK starts, so that early answers
    // already have somewhere to go.
    sdk.Init(DevKey(), AppId, this);
    sdk.Start();
    StartCoroutine(LaunchProcess());
}

void AppsFlyerManager::OnDestroy() {
    // The owner and the name repeat those used in Start and stand for the handler to drop; the
    // lambda here does nothing. Change the name in both places together.
    Dispatcher::Unregister("AppsFlyerGetConversion",
                           Dispatcher::DispatchEventHandler(this, "OnAppsFlyerGetConversion",
                                                            [](auto) { return std::shared_ptr<IEventData>(); }));
    // A second Init with a null receiver detaches this object, so the network does not call it
    // after its destruction.
    attribution::AttributionSdk::Current().Init(DevKey(), AppId, nullptr);
    ServiceSlot<IAttribution>::Uninstall(this);
    if (Instance == this) Instance = nullptr;
}

engine::Routine AppsFlyerManager::LaunchProcess() {
    co_await engine::NextFrame();
    co_await engine::WaitUntil([] {
        const std::shared_ptr<UserModel> user = UserModel::Instance();
        return user && !Text(user->UserID).empty();
    });
    // The id is set before the launch event goes out, so that event already belongs to the known
    // user. The same id is also read into its common parameters.
    SetUserID(Text(UserModel::Instance()->UserID));
    Track_Lanch();
}

// ---- events

void AppsFlyerManager::SetUserID(const std::string& id) {
    attribution::AttributionSdk::Current().SetCustomerUserId(id);
}

// Collects the values afresh for every event, with the running time as of that moment. All seven
// keys are present even without a user; parameters 3, 4 and 7 are then empty.
attribution::EventValues AppsFlyerManager::Track_GetCommonInfo() const {
    const std::shared_ptr<UserModel> user = UserModel::Instance();
    const IDevice& device = ServiceSlot<IDevice>::Get();
    return {
        {"af_param_1", "3"},
        {"af_param_2", StringFormat::Format("{0}", engine::Time::realtimeSinceStartup())},
        {"af_param_3", user ? Text(user->UserID) : ""},
        {"af_param_4", user ? Text(user->DeviceID) : ""},
        {"af_param_5", device.DeviceType() + " " + device.DeviceModel()},
        {"af_param_6", device.OperatingSystem()},
        {"af_param_7", user ? Text(user->Country) : ""},
    };
}

// Joins the pairs for the log lines: a=1 and b=2 become "a:1-b:2-", with a dash after the last
// pair too.
std::string AppsFlyerManager::Track_GetCommonInfoString(const attribution::EventValues& values) {
    std::string text;
    for (const auto& [key, value] : values) text += key + ":" + value + "-";
    return text;
}

// A LaunchCount of 0 or 1 counts as the first launch. Without a user the answer is false, so
// events tied to it are held back.
bool AppsFlyerManager::IsFirstLaunch() const {
    const std::shared_ptr<UserModel> user = UserModel::Instance();
    return user && user->LaunchCount <= kFirstLaunchMax;
}

void AppsFlyerManager::SendCommon(const std::string& event, std::string_view logFormat) {
    // The values are built once, so the log shows exactly what was sent, including the running
    // time.
    const attribution::EventValues values = Track_GetCommonInfo();
    attribution::AttributionSdk::Current().SendEvent(event, values);
    Debugger::Warn(logFormat, Track_GetCommonInfoString(values));
}

void AppsFlyerManager::Track_Lanch() {
    if (IsFirstLaunch()) SendCommon("launch", "AppsFlyerTrack launch params {0} ");
}

void AppsFlyerManager::Track_Loading(std::int32_t time) {
    static constexpr std::int32_t marks[] = {1, 5, 10, 15, 20, 25, 30};
    // Only these marks send anything: 5 gives the event "loading_5s", 7 gives nothing. There is no
    // sent mark here, so a caller that passes the same second twice sends the event twice.
    if (std::find(std::begin(marks), std::end(marks), time) == std::end(marks) || !IsFirstLaunch()) return;
    const std::string event = "loading_" + std::to_string(time) + "s";
    // The capital letter at 10 seconds is for the log line only; the event sent is still
    // "loading_10s".
    const std::string shown = time == 10 ? std::string("Loading_10s") : event;
    SendCommon(event, "AppsFlyerTrack " + shown + " params {0} ");
}

// Each caller passes its own mark, so the four events do not block one another. On later launches
// the mark stays false and nothing is sent.
void AppsFlyerManager::SendFirstLaunchOnce(bool& sent, const std::string& event, std::string_view logFormat) {
    if (sent || !IsFirstLaunch()) return;
    // Marked before sending, so a send that throws is not tried again.
    sent = true;
    SendCommon(event, logFormat);
}

void AppsFlyerManager::Track_LoginSucess() {
    SendFirstLaunchOnce(IsTrack_LoginSucess, "loginsucess", "AppsFlyerTrack LoginSucess params {0} ");
}

void AppsFlyerManager::Track_RoveradSuccess() {
    SendFirstLaunchOnce(IsTrack_RoveradSuccess, "roveradsuccess", "AppsFlyerTrack roveradsuccess params {0} ");
}

void AppsFlyerManager::Track_ClickSpin() {
    SendFirstLaunchOnce(IsTrack_ClickSpin, "clickspin", "AppsFlyerTrack clickspin params {0} ");
}

void AppsFlyerManager::Track_FirstSpinSuccess() {
    SendFirstLaunchOnce(IsTrack_FirstSpinSuccess, "firstspinsuccess", "AppsFlyerTrack firstspinsuccess params {0} ");
}

// This event and the two after it have no launch check and no sent mark, so they go out on every
// call.
void AppsFlyerManager::Track_Rewardedvideo() {
    SendCommon("rewardedvideo", "AppsFlyerTrack rewardedvideo params {0} ");
}

void AppsFlyerManager::Track_BankruptBonus() {
    SendCommon("bankruptbonus", "AppsFlyerTrack bankruptbonus params {0} ");
}

void AppsFlyerManager::Track_RateUs() { SendCommon("rateus", "AppsFlyerTrack rateus params {0} "); }

void AppsFlyerManager::TrackLogin_Facebook(const std::string& userId, const std::string& userName,
                                           const std::string& FBID, const std::string& FBEmail) {
    const std::string event = "af_login";
    // Carries just these four account fields, without the common parameters of the other events.
    const attribution::EventValues values = {
        {"user_id", userId}, {"name", userName}, {"FB_ID", FBID}, {"FB_email", FBEmail}};
    attribution::AttributionSdk::Current().SendEvent(event, values);
    Debugger::Warn("AppsFlyerTrack {0} params {1} ", event, Track_GetCommonInfoString(values));
}

// Track_Level and Track_Price follow Track->AF without further null checks, so they must call this
// first.
bool AppsFlyerManager::Track_IsValid() const {
    const std::shared_ptr<ConfigSetting> config = ConfigSettingModel::Instance();
    return config && config->Track && config->Track->AF;
}

void AppsFlyerManager::Track_Level(std::int32_t level) {
    if (!Track_IsValid()) return;
    const std::shared_ptr<TrackLevel> track = ConfigSettingModel::Instance()->Track->AF->Level;
    // The test for an empty text also guarantees that the optional holds a value when it is
    // dereferenced below.
    if (!track || !track->Enable || Text(track->Values).empty()) return;
    // The list is parsed on first use and then kept, so a later change of the configured text is
    // not seen while it has entries. A text without a usable number leaves it empty and is parsed
    // again at each call. For example, "5,10,x,10" gives 5 and 10.
    if (Track_Levels.empty()) {
        std::string_view rest = *track->Values;
        while (true) {
            const auto at = rest.find(',');
            const std::string piece(rest.substr(0, at));
            char* end = nullptr;
            const long value = std::strtol(piece.c_str(), &end, 10);
            // strtol must have used the piece to its end. It skips leading blanks, so " 10" is
            // taken, while "10 " and "x" are not. The check for an empty piece is needed because
            // strtol stops at the terminator there as well. The range test comes before the cast
            // to 32 bits.
            const bool whole =
                !piece.empty() && end != nullptr && *end == '\0' && value >= INT32_MIN && value <= INT32_MAX;
            if (whole && std::find(Track_Levels.begin(), Track_Levels.end(), value) == Track_Levels.end())
                Track_Levels.push_back(static_cast<std::int32_t>(value));
            // No further comma means that the piece just handled was the last one; substr had
            // taken the whole rest.
            if (at == std::string_view::npos) break;
            rest.remove_prefix(at + 1);
        }
    }
    if (std::find(Track_Levels.begin(), Track_Levels.end(), level) == Track_Levels.end()) return;
    // With the configured name "level_" and level 10 the event is "level_10".
    const std::string event = Text(track->Name) + std::to_string(level);
    const attribution::EventValues values = Track_GetCommonInfo();
    attribution::AttributionSdk::Current().SendEvent(event, values);
    Debugger::Warn("AppsFlyerTrack {1} params {0} ", Track_GetCommonInfoString(values), event);
}

void AppsFlyerManager::Track_Price(double price) {
    if (!Track_IsValid()) return;
    const std::shared_ptr<TrackPrice> track = ConfigSettingModel::Instance()->Track->AF->Price;
    if (!track || !track->Enable) return;
    std::string digits = StringFormat::Format("{0}", price);
    // The point is removed to make the price part of a name: a price printed as 4.99 adds "499" to
    // the configured name.
    std::erase(digits, '.');
    const std::string event = Text(track->Name) + digits;
    const attribution::EventValues values = Track_GetCommonInfo();
    attribution::AttributionSdk::Current().SendEvent(event, values);
    Debugger::Warn("AppsFlyerTrack {1} params {0} ", Track_GetCommonInfoString(values), event);
}

// One purchase sends two events. Only af_purchase carries af_revenue, the key that the network
// adds up as income; the device event gives the amount as af_price, so the purchase is not counted
// twice.
void AppsFlyerManager::TrackIAP(const std::string& price, const std::string& count, const std::string& ProductId) {
    attribution::AttributionSdk::Current().SendEvent(
        "af_purchase", {{"af_currency", "USD"}, {"af_revenue", price}, {"af_quantity", count}});
    TrackIAP_Device(price, count, ProductId);
}

void AppsFlyerManager::TrackIAP_Device(const std::string& price, const std::string& count,
                                       const std::string& ProductId) {
    const IDevice& device = ServiceSlot<IDevice>::Get();
    // The event's name is the device itself, its type and model with a blank between them.
    const std::string event = device.DeviceType() + " " + device.DeviceModel();
    const attribution::EventValues values = {
        {"af_currency", "USD"}, {"af_price", price}, {"af_quantity", count}, {"af_content_id", ProductId}};
    attribution::AttributionSdk::Current().SendEvent(event, values);
    Debugger::Warn("AppsFlyerTrack TrackIAP_Device {0} params {1} ", event, Track_GetCommonInfoString(values));
}

// ---- conversion and deep-link data

std::string AppsFlyerManager::MaskCallbackData(const std::string& data) {
    // With exceptions switched off, bad text gives a discarded value instead of a throw, so
    // logging cannot stop the handling of the data. For such text, and for an array or a bare
    // value, only the length is reported.
    const nlohmann::json parsed = nlohmann::json::parse(data, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return "(" + std::to_string(data.size()) + " characters, not a JSON object)";
    nlohmann::ordered_json shown = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parsed.items()) {
        const std::string name = LowerCase(key);
        // Keys are compared in lower case, so "AF_Status" is shown as well, under its own
        // spelling.
        shown[key] = name == "af_status" || name == "media_source" ? nlohmann::ordered_json(value)
                                                                   : nlohmann::ordered_json("***");
    }
    return shown.dump();
}

void AppsFlyerManager::DispatchAppsFlyerGetConversion() { Dispatcher::Dispatch("AppsFlyerGetConversion"); }

void AppsFlyerManager::OnAppsFlyerGetConversion() {
    // Does nothing until a first successful conversion callback has stored its text.
    if (!AppsFlyerConversionData.empty()) OnAFReceivedConversionData(AppsFlyerConversionData);
}

void AppsFlyerManager::onConversionDataSuccess(const std::string& conversionData) {
    Debugger::Warn("AppsFlyerManager onConversionDataSuccess {0}", MaskCallbackData(conversionData));
    // Stored before it is read: if no user exists yet, the next call returns early, and the
    // dispatched event can read the text later.
    AppsFlyerConversionData = conversionData;
    OnAFReceivedConversionData(conversionData);
}

void AppsFlyerManager::OnAFReceivedConversionData(const std::string& conversionData) {
    Debugger::Warn("AppsFlyerTrackerCallbacks:: got conversion data = {0} ", MaskCallbackData(conversionData));
    const std::shared_ptr<UserModel> user = UserModel::Instance();
    if (!user) return;
    // A known source can still be replaced up to the fifth launch; from the sixth on it is final,
    // and ChannelProcess is not started either. An empty source is filled at any launch.
    if (!Text(user->AF_Source).empty() && user->LaunchCount > kSourceKeptFromLaunch) return;
    try {
        // Throws on bad text, unlike the parse for the log. The catch below only logs it, and the
        // method goes on to the default source.
        const nlohmann::json data = nlohmann::json::parse(conversionData);
        if (!data.is_object()) throw std::invalid_argument("the conversion data is not a JSON object");
        const auto status = data.find("af_status");
        const auto source = data.find("media_source");
        if (status != data.end() && source != data.end()) {
            // A string is read with get because dump would put quotes around it; dump serves for
            // values of other types.
            const std::string statusText = status->is_string() ? status->get<std::string>() : status->dump();
            // An organic answer, in any letter case, does not overwrite a source found earlier.
            // With "Non-organic" the media source replaces it.
            if (LowerCase(statusText) != "organic")
                user->AF_Source = source->is_string() ? source->get<std::string>() : source->dump();
        }
        Debugger::Warn("UserModel.Instance.AF_Source = {0} ", user->AF_Source);
    } catch (const std::exception& e) {
        Debugger::Warn("get utm_source error : {0}  ; innerexception : {1} ; stack : {2}", std::string(e.what()),
                       std::string(), std::string());
    }
    // Also reached after unreadable data or missing keys, so AF_Source is never empty from here
    // on. The interstitial wait in IronSourceAdManager depends on that.
    if (Text(user->AF_Source).empty()) user->AF_Source = "Organic";
    StartCoroutine(ChannelProcess());
}

// Waits for a logged-in client and then calls SetChannel once. The client is looked up again in
// each round, so no pointer is held across a wait in which it could be replaced.
engine::Routine AppsFlyerManager::ChannelProcess() {
    while (true) {
        ClientGameSlot* client = ClientGameSlot::Instance.get();
        if (client != nullptr && client->IsConnectedLogined) {
            client->SetChannel();
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(kChannelPoll);
    }
}

void AppsFlyerManager::onConversionDataFail(const std::string& error) {
    // A failure is only logged: AF_Source stays as it is and no ChannelProcess starts.
    Debugger::Warn("AppsFlyerManager onConversionDataFail {0}", error);
}

void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
    Debugger::Warn("AppsFlyerManager onAppOpenAttributionFailure {0}", error);
}

void AppsFlyerManager::onAppOpenAttribution(const std::string& attributionData) {
    Debugger::Warn("AppsFlyerManager onAppOpenAttribution {0}", MaskCallbackData(attributionData));
    for (const auto& [key, value] : attribution::AttributionSdk::CallbackStringToDictionary(attributionData)) {
        // The key is matched in any letter case, and its value is masked in the log line below. An
        // entry without a value is logged as empty and sets no code.
        const bool isCode = LowerCase(key) == "giftcode";
        Debugger::Warn("AppsFlyerManager onAppOpenAttribution item {0} {1}", key,
                       isCode ? std::string("***") : value.value_or(""));
        if (isCode && value) Giftcode = *value;
    }
    // Attribution data is not required to carry a code, so ending here is an ordinary case.
    if (Giftcode.empty()) return;
    if (!NativeMessageReceiver::IsGiftCodeValid(Giftcode)) {
        Debugger::Warn("AppsFlyerManager onAppOpenAttribution: a gift code that is not a code was ignored");
        return;
    }
    StartCoroutine(Giftcode_Process(Giftcode));
}

// The code is taken by value because the routine outlives the call; a later callback that changes
// Giftcode does not alter the one being processed.
engine::Routine AppsFlyerManager::Giftcode_Process(std::string giftcode) {
    // The waits run one after another, and a condition that was met is not tested again. The code
    // goes on after the first 2 seconds, once no URLSchemeGiftCode is pending, the lobby exists,
    // no free bonus is being collected and the receiver exists.
    co_await engine::WaitForSecondsRealtime(kGiftcodeFirstWait);
    while (!NativeMessageReceiver::URLSchemeGiftCode.empty()) co_await engine::WaitForSecondsRealtime(kGiftcodePoll);
    while (!ServiceSlot<ILobbyService>::Get().LobbyExists()) co_await engine::WaitForSecondsRealtime(kGiftcodePoll);
    while (ServiceSlot<ILobbyService>::Get().OnBonusFreeCoinsing()) {
        Debugger::Warn("AppsFlyerManager Giftcode_Process isProcessingFreeBonus {0}", "true");
        co_await engine::WaitForSecondsRealtime(kGiftcodePoll);
    }
    while (NativeMessageReceiver::Instance == nullptr) co_await engine::WaitForSecondsRealtime(kGiftcodePoll);
    Debugger::Warn("AppsFlyerManager onAppOpenAttribution Giftcode {0}", "***");
    // The receiver gets the code set into the URLSchemeWithParam format, not the bare code.
    NativeMessageReceiver::Instance->Receiver(
        StringFormat::Format(NativeMessageReceiver::URLSchemeWithParam, giftcode));
    Debugger::Warn("AppsFlyerManager onAppOpenAttribution Giftcode {0}", "***");
}
