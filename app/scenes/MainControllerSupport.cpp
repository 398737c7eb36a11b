// The support request of the application root: a ping to a public address, the user-log upload, two more
// start-up breadcrumbs and a support mail with the player's and the device's details.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/config/IdsModel.h"
#include "app/locale/CurrentLanguage.h"
#include "app/locale/LanguageService.h"
#include "app/log/Debugger.h"
#include "app/log/IUserLogCollector.h"
#include "app/player/UserModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IDevice.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LocalDateTime.h"
#include "app/text/StringFormat.h"
#include "platform/android/AndroidBridge.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/time/Time.h"
#include "platform/network/Network.h"

namespace {

// UTF-8 bytes escaped for a URL: letters, digits and "-", "_", ".", "~" stay, a space becomes "+", every other
// byte becomes "%XX".
std::string EscapeURL(const std::string& text) {
    // Indexed by a half-byte, 0 to 15, to give its hex digit.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // Three characters per byte is the worst case, reached when each byte is escaped, so the
    // appends below never reallocate.
    escaped.reserve(text.size() * 3);
    for (const char ch : text) {
        // Plain char may be signed, and a byte above 0x7F would then shift to a negative index
        // into kHex. As unsigned, the two UTF-8 bytes 0xC3 0xA9 come out as "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            escaped.push_back(ch);
        } else if (c == ' ') {
            escaped.push_back('+');
        } else {
            escaped.push_back('%');
            escaped.push_back(kHex[c >> 4]);
            escaped.push_back(kHex[c & 0x0F]);
        }
    }
    return escaped;
}

// Takes the output of EscapeURL, where a plus can only stand for a space because a real plus is
// already "%2B". "a + b" becomes "a+%2B+b" there and "a%20%2B%20b" here. In a mailto link a plus
// is a literal character, so spaces need "%20".
std::string ReplacePlus(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '+')
            out += "%20";
        else
            out.push_back(c);
    }
    return out;
}

// "yyyy/MM/dd HH:mm:ss".
std::string FormatTime(const LocalDateTime& time) {
    const auto point = time.Value();
    // Splits the time point at midnight: the whole days give the calendar date, and the remainder,
    // always under 24 hours, gives the clock.
    const auto day = std::chrono::floor<std::chrono::days>(point);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(point - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02u/%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

}  // namespace

// Returns without waiting for the mail; the coroutine carries on over the next few seconds.
void MainController::OnSupport() { StartCoroutine(Support_Process()); }

engine::Routine MainController::Support_Process() {
    // A second request while one is running ends here, so repeated taps give one upload and one
    // mail. The flag drops only after Support has returned.
    if (Support_IsProcess) co_return;
    Support_IsProcess = true;
    // Started before the waits so that the reply has their whole length, a little over three
    // seconds, to arrive.
    const std::shared_ptr<network::Ping> ping = network::Network::Current().StartPing(std::string(SupportPingAddress));
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    co_await engine::WaitForSecondsRealtime(0.1f);
    ServiceSlot<IUserLogCollector>::Get().Upload();
    co_await engine::WaitForSecondsRealtime(3.0f);

    // The two breadcrumbs must be appended before Support is called, which copies GameStepMsg into
    // the mail. They add to the text already there, so a second request in the same run appends
    // another pair.
    GameStepMsg += StringFormat::Format("-{0}{1}s", "Startup", engine::Time::realtimeSinceStartup());
    // Read once, so that the flag and the time in the breadcrumb agree even if the reply arrives
    // in between.
    const bool answered = ping->isDone();
    // Without an answer the limit itself is reported, turned from seconds into milliseconds: a
    // limit of 1.5 would show as 1500.
    const int milliseconds = answered ? ping->time() : static_cast<int>(std::lround(PingMaxTimeSet * 1000.0f));
    GameStepMsg += StringFormat::Format("-{0}|{1}|{2}ms", "Ping", answered, milliseconds);

    Support();
    Support_IsProcess = false;
}

// Builds the mail and hands it to the system as a mailto link. A missing player record is logged
// but does not stop it: the fields taken from the record are then passed as empty arguments.
void MainController::Support() {
    const std::shared_ptr<UserModel> user = UserModel::Instance();
    if (user)
        user->CountryRefresh();
    else
        AppUtilities::Debugger::Error("Support: the player record is not available");

    const Language::LanguageService& language = Language::LanguageService::Instance();
    // Looks a label up in the "Common" texts, passing the English wording along as the fallback.
    auto text = [&language](const char* key, const char* fallback) {
        return language.GetFromFile("Common", key, fallback);
    };

    const std::string subject = StringFormat::Format("{0} - {1}", IdsModel::GameName, text("Support", "Support"));

    std::string facebook = "unknown";
    // value_or covers an id that was never set as well as an empty one; past this test the
    // optional surely holds a value, which makes the dereference below valid.
    if (user && !user->FacebookUserId.value_or("").empty()) {
        std::string mail = user->FacebookEmail.value_or("");
        // Without a stored address one is composed from the name, so "Ann" gives "Ann@" followed
        // by SocialMailDomain. The user id follows in square brackets in either case.
        if (mail.empty()) mail = user->FacebookName.value_or("") + "@" + std::string(SocialMailDomain);
        facebook = StringFormat::Format("{0}[{1}]", mail, *user->FacebookUserId);
    }

    android::AndroidBridge& device = android::AndroidBridge::Current();
    const std::string systemLanguage = ServiceSlot<IDevice>::Get().SystemLanguage();
    const std::string other = StringFormat::Format(
        "{0}_{1}_{2}", network::ToString(network::Network::Current().internetReachability()), GameStep, GameStepMsg);

    const StringFormat::Arg none;
    // The order is the contract with the template below: entry n fills placeholder {n}, 0 to 21.
    // Adding or removing an entry shifts all later ones, so both must change together.
    const std::vector<StringFormat::Arg> values = {
        text("SupportTitle", "PLEASE DO NOT DELETE THE FOLLOWING"),
        text("Version", "Version"),
        IdsModel::Version,
        text("UserID", "UserID"),
        user ? StringFormat::Arg(user->UserID) : none,
        text("FBInfo", "FB Info"),
        facebook,
        text("Phone", "Phone"),
        device.OperatingSystem(),
        android::ToString(device.DeviceType()),
        device.DeviceModel(),
        user ? StringFormat::Arg(user->DeviceID) : none,
        text("Region", "Region"),
        user ? StringFormat::Arg(user->Country) : none,
        text("Language", "Language"),
        systemLanguage,
        "Time",
        FormatTime(LocalDateTime::Now()),
        "Other",
        other,
        "LogUploading",
        ServiceSlot<IUserLogCollector>::Get().Upload_IsProcess(),
    };
    // The leading line breaks leave the player room to write above the block of details.
    const std::string body = StringFormat::Format(
        "\n\n\n\n\n\n\n\n\n"
        "------{0}-------\n"
        "{1} : {2} \n"
        "{3} : {4} \n"
        "{5} : {6} \n"
        "{7} : {8}-{9}-{10}-{11}\n"
        "{12} : {13} \n"
        "{14} : {15} \n"
        "{16} : {17} \n"
        "{18} : {19} \n"
        "{20} : {21} \n",
        values);

    // Subject and body are escaped separately, before they are joined, so an "&" or "=" inside a
    // value cannot be taken for a separator of the link. Line breaks in the body travel as "%0A".
    const std::string link = StringFormat::Format("mailto:{0}?subject={1}&body={2}", IdsModel::SupportUrl(),
                                                  ReplacePlus(EscapeURL(subject)), ReplacePlus(EscapeURL(body)));
    engine::Application::OpenURL(link);
    AppUtilities::Debugger::Warn(std::string_view(link));
}
