/*
 * Gathers log lines from the engine's debug stream and from direct calls into one shared buffer,
 * keeps that buffer in a packed file, and posts it as a form when the user record asks for it.
 * Captured text is masked, appended and trimmed from the front under the mutex of log_, which the
 * message receiver co-owns. Awake loads the file before hooking the receiver, Update mirrors the
 * configuration switches into log_ and saves at intervals, and OnDestroy unhooks before the last
 * save. Uploading is a coroutine guarded by upload_IsProcess_, with its outcome recorded on
 * UserModel.
 */
#include "services/userlog/S3_UserLog_Manager.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "app/config/ConfigSettingModel.h"
#include "app/log/Debugger.h"
#include "app/player/UserModel.h"
#include "app/runtime/Http.h"
#include "app/runtime/Utility.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LocalDateTime.h"
#include "app/text/StringFormat.h"
#include "net/ClientBase.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/time/Time.h"

using AppUtilities::Debugger;

namespace {

// Seconds of real time before an upload that follows Upload_Re or a return to the foreground.
constexpr float kUploadReDelay = 3.0f;
constexpr int kUploadStartFrames = 4;

const char* KindName(engine::LogType type) {
    switch (type) {
    case engine::LogType::Error: return "Error";
    case engine::LogType::Warning: return "Warning";
    case engine::LogType::Log: return "Log";
    }
    // Reached only by a value outside the three enumerators, which is then labelled as a plain log
    // line.
    return "Log";
}

// The local date and time in the app's general format; safe on any thread.
std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct; plain localtime shares one static result that log
    // callbacks on different threads could overwrite.
    localtime_r(&now, &local);
    return Debugger::FormatLocalTime(local);
}

// Null until a configuration is present, and also when it has no user-log section; callers treat
// both as uploading switched off.
std::shared_ptr<S3Config_UserLog> UserLogConfig() {
    const std::shared_ptr<ConfigSetting> config = ConfigSettingModel::Instance();
    return config ? config->S3Config_UserLog : nullptr;
}

// "yyyyMMddHHmmssfff" of the current UTC time.
std::string UtcStamp() {
    const std::int64_t ticks = LocalDateTime::UtcNowTicks();
    // The ticks count from 0001-01-01, the time point's clock from 1970-01-01.
    const LocalDateTime utc{LocalDateTime::MinValue().Value() + LocalDateTime::Ticks(ticks)};
    // Flooring to whole days splits the calendar date from the time of day. 2024-03-05
    // 07:08:09.045 becomes "20240305070809045", so names for the same owner sort by time.
    const auto day = std::chrono::floor<std::chrono::days>(utc.Value());
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::milliseconds>(utc.Value() - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u%02d%02d%02d%03d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

}  // namespace

// ---- lifetime

void S3_UserLog_Manager::Awake() {
    Instance = this;
    ServiceSlot<IUserLogCollector>::Install(this);
    Initial();
}

// The order matters: the stored text replaces the buffer in File_Get, so a receiver hooked earlier
// would lose its first lines, and the switches must be set before Capture consults them.
void S3_UserLog_Manager::Initial() {
    File_Path_Set();
    std::error_code ec;
    if (!std::filesystem::exists(File_Path, ec)) std::ofstream(File_Path, std::ios::binary).close();
    File_Get();
    RefreshSwitches();
    // A nonzero id means the receiver is already hooked; a second one would record every message
    // twice. The lambda holds the shared log rather than this object, so a late callback still
    // finds a living buffer.
    if (receiver_ == 0)
        receiver_ = engine::Debug::AddMessageReceiver(
            [log = log_](std::string_view message, std::string_view stackTrace, engine::LogType type) {
                log->Capture(message, stackTrace, type);
            });
    upload_IsProcess_ = false;
}

void S3_UserLog_Manager::UnhookStreams() {
    if (receiver_ != 0) engine::Debug::RemoveMessageReceiver(receiver_);
    receiver_ = 0;
    ServiceSlot<IUserLogCollector>::Uninstall(this);
}

// Unhooking comes first so that the final save is not racing the debug stream. Instance is cleared
// only if it still points here, which leaves a newer manager's registration alone.
void S3_UserLog_Manager::OnDestroy() {
    upload_IsProcess_ = false;
    UnhookStreams();
    if (transport_) transport_->Abort();
    File_Save();
    if (Instance == this) Instance = nullptr;
}

// Coming back to the foreground releases the upload guard and tries again, so a request still
// pending on the user record does not wait for another Upload call.
void S3_UserLog_Manager::OnApplicationPause(bool paused) {
    if (paused) return;
    upload_IsProcess_ = false;
    StartCoroutine(Upload_Process(kUploadReDelay));
}

void S3_UserLog_Manager::Update() {
    RefreshSwitches();
    // Unscaled time keeps the saves going when the game's time scale is zero.
    sinceSave_ += engine::Time::unscaledDeltaTime();
    if (sinceSave_ < SaveIntervalSeconds) return;
    bool dirty = false;
    {
        std::lock_guard lock(log_->mutex);
        dirty = log_->dirty;
    }
    if (dirty) File_Save();
    sinceSave_ = 0.0f;
}

// Copies the configuration into atomics so that Capture can read them on any thread without
// touching the configuration object. Running every frame, it picks up a configuration that arrives
// late; a negative LengthMax counts as 0.
void S3_UserLog_Manager::RefreshSwitches() {
    const std::shared_ptr<S3Config_UserLog> config = UserLogConfig();
    log_->isUpload.store(config && config->IsUpload);
    log_->lengthMax.store(config ? std::max<std::int64_t>(config->LengthMax, 0) : 0);
}

void S3_UserLog_Manager::SetTransport(std::shared_ptr<UserLogTransport> transport) {
    transport_ = std::move(transport);
}

// ---- the file

void S3_UserLog_Manager::File_Path_Set() { File_Path = engine::Application::persistentDataPath() + "/userlog.txt"; }

void S3_UserLog_Manager::File_Get() {
    std::ifstream in(File_Path, std::ios::binary);
    File_String.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::string text = UserLog_Decompress(File_String);
    // The packed text is only needed for decoding, so its contents are dropped at once.
    File_String.clear();
    std::lock_guard lock(log_->mutex);
    log_->text = std::move(text);
    log_->dirty = false;
}

void S3_UserLog_Manager::File_Save() {
    std::string text;
    {
        std::lock_guard lock(log_->mutex);
        text = log_->text;
        // Cleared together with taking the snapshot: a line appended while the file is being
        // written sets it again and is picked up by a later save. The lock is released before any
        // warning is logged, because the receiver's Capture takes the same mutex.
        log_->dirty = false;
    }
    if (File_Path.empty()) return;
    const std::string encoded = UserLog_Compress(text);
    // Writing beside the real file and renaming afterwards means an interrupted write leaves the
    // previous log in place.
    const std::string temporary = File_Path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << encoded;
        out.flush();
        if (!out) {
            engine::Debug::LogWarning("S3_UserLog_Manager: the user log could not be written to " + temporary);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, File_Path, ec);
    if (ec) engine::Debug::LogWarning("S3_UserLog_Manager: the user log could not be stored: " + ec.message());
}

// ---- collecting

std::string S3_UserLog_Manager::MaskSecrets(std::string_view line) {
    // Must stay lower case, since only the characters of the line are lowered before comparing.
    static constexpr std::string_view key = "giftcode";
    std::string out;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t found = std::string_view::npos;
        for (std::size_t i = at; i + key.size() <= line.size(); ++i) {
            bool same = true;
            for (std::size_t k = 0; k < key.size() && same; ++k)
                same = std::tolower(static_cast<unsigned char>(line[i + k])) == key[k];
            if (same) {
                found = i;
                break;
            }
        }
        if (found == std::string_view::npos) break;
        // Steps over separators and quotes to the value, then takes letters, digits, '-' and '_'
        // as its extent. In "GiftCode: AB-12 ok" the value runs from 10 to 15, giving "GiftCode:
        // *** ok".
        std::size_t value = found + key.size();
        while (value < line.size() && std::string_view(" =:\"'").find(line[value]) != std::string_view::npos) ++value;
        std::size_t end = value;
        while (end < line.size() &&
               (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '-' || line[end] == '_'))
            ++end;
        out.append(line.substr(at, value - at));
        if (end > value) out += "***";
        // Resuming after the value lets one line hold several codes; the position advances by at
        // least the key's length, so the loop ends.
        at = end;
    }
    out.append(line.substr(std::min(at, line.size())));
    return out;
}

void S3_UserLog_Manager::SharedLog::Append(std::string_view line) {
    const std::string masked = MaskSecrets(line);
    std::lock_guard lock(mutex);
    text += masked;
    dirty = true;
    TrimLocked();
}

// The caller must already hold the mutex.
void S3_UserLog_Manager::SharedLog::TrimLocked() {
    const auto limit = static_cast<std::size_t>(lengthMax.load());
    if (text.size() <= limit) return;
    // Whole steps of TrimStep characters, as many as it takes, in one move.
    const std::size_t over = text.size() - limit;
    // Rounds the excess up to whole steps. With a limit of 1000 and a TrimStep of 100, a text of
    // 1250 is 250 over and loses 300, leaving 950; the minimum stops the cut from passing the end
    // of a short text.
    const std::size_t cut = std::min(text.size(), (over + TrimStep - 1) / TrimStep * TrimStep);
    text.erase(0, cut);
}

// Lines that arrive here are stored without the "####" kind and time header that Capture adds.
void S3_UserLog_Manager::UserLog_Receive(const std::string& message) {
    if (!log_->isUpload.load() || ClientBase::IsDebugLog) return;
    log_->Append(message + "\n");
}

void S3_UserLog_Manager::CaptureLogThread(std::string_view condition, std::string_view stacktrace,
                                          engine::LogType type) {
    log_->Capture(condition, stacktrace, type);
}

void S3_UserLog_Manager::SharedLog::Capture(std::string_view condition, std::string_view stacktrace,
                                            engine::LogType type) {
    if (!isUpload.load()) return;
    const std::string line =
        "#### " + std::string(KindName(type)) + " " + LocalTimeText() + " " + std::string(condition) + "\n";
    if (type == engine::LogType::Error) {
        const std::string masked = MaskSecrets(condition);
        std::lock_guard lock(mutex);
        // Compares the masked condition alone, because the full line carries a time and would
        // differ on each repeat. A repeated error adds neither line nor stack trace until newer
        // errors have pushed it out of the list, after which it is recorded again.
        if (std::find(exceptions.begin(), exceptions.end(), masked) != exceptions.end()) return;
        exceptions.push_back(masked);
        while (exceptions.size() > UserLog_ExceptionMax) exceptions.erase(exceptions.begin());
        // Appends directly rather than through Append, which would lock the mutex a second time.
        // Holding it throughout also keeps the error and its stack trace together.
        text += MaskSecrets(line);
        text += MaskSecrets(std::string(stacktrace) + "\n");
        dirty = true;
        TrimLocked();
        return;
    }
    Append(line);
}

std::string S3_UserLog_Manager::UserLogText() const {
    std::lock_guard lock(log_->mutex);
    return log_->text;
}

std::vector<std::string> S3_UserLog_Manager::UserLog_Exception() const {
    std::lock_guard lock(log_->mutex);
    return log_->exceptions;
}

// ---- uploading

void S3_UserLog_Manager::Upload() {
    // Upload_Process gives up unless this is set, so it has to precede the coroutine. The request
    // stays on the user record until an upload succeeds or fails too often.
    if (const std::shared_ptr<UserModel> user = UserModel::Instance()) user->UserLog_NeedUpload = true;
    StartCoroutine(Upload_Process(0.0f));
}

void S3_UserLog_Manager::Upload_Re() {
    upload_IsProcess_ = false;
    StartCoroutine(Upload_Process(kUploadReDelay));
}

engine::Routine S3_UserLog_Manager::Upload_Process(float delay) {
    if (delay > 0.0f) co_await engine::WaitForSecondsRealtime(delay);
    for (int i = 0; i < kUploadStartFrames; ++i) co_await engine::NextFrame();

    // Checked after the waits, since several routines may be waiting at once: the first to get
    // here takes the guard and the others leave. Each later exit has to release it again.
    if (upload_IsProcess_) {
        Debugger::Warn("S3_UserLog_Manager Upload_IsProcess true");
        co_return;
    }
    upload_IsProcess_ = true;

    const std::shared_ptr<UserModel> user = UserModel::Instance();
    if (!user || !user->UserLog_NeedUpload) {
        upload_IsProcess_ = false;
        if (user) {
            user->UserLog_NeedUpload = false;
            user->UserLog_Fail_Count = 0;
        }
        Debugger::Warn("S3_UserLog_Manager UserModel.Instance.UserLog_NeedUpload false");
        co_return;
    }
    const std::shared_ptr<S3Config_UserLog> config = UserLogConfig();
    if (!config || !config->IsUpload) {
        upload_IsProcess_ = false;
        Debugger::Warn("S3_UserLog_Manager S3Config_UserLog.IsUpload false");
        co_return;
    }

    // An absent or empty user id falls back to the device id. User "42" gives a name such as
    // "42_20240305070809045.txt".
    const std::string owner = user->UserID.value_or("").empty() ? user->DeviceID.value_or("") : *user->UserID;
    const std::string name = StringFormat::Format("{0}_{1}.txt", owner, UtcStamp());
    // Both flags are reset before Post, so that an answer arriving before the wait below begins is
    // not wiped out.
    Upload_Complete.store(false);
    Upload_Sucess.store(false);
    // Every field is escaped: a bucket, a user id or a device id that holds "&" or "=" cannot add or change a
    // field of the form.
    const std::string body = "bucket=" + Http::EscapeDataString(config->Bucket.value_or("")) +
                             "&folder=" + Http::EscapeDataString(Utility::GetPlatformName() + "_UserLog") +
                             "&name=" + Http::EscapeDataString(name) +
                             "&content=" + Http::EscapeDataString(UserLog_Compress(UserLogText()));
    Upload_Data.assign(body.begin(), body.end());

    if (!transport_) transport_ = UserLogTransport::Https();
    try {
        // A negative timeout is raised to 0 seconds.
        transport_->Post(config->Url.value_or(""), body, std::chrono::seconds(std::max(config->Timeout, 0)),
                         [this, log = log_](bool success, const std::string& message) {
                             {
                                 std::lock_guard lock(log->mutex);
                                 log->uploadMessage = message;
                             }
                             Upload_Sucess.store(success);
                             // Set last, because the coroutine reads the message and the success
                             // flag as soon as it sees completion.
                             Upload_Complete.store(true);
                         });
    } catch (const std::exception& e) {
        {
            std::lock_guard lock(log_->mutex);
            log_->uploadMessage = e.what();
        }
        // An exception from Post is turned into an ordinary failed answer, so the wait below ends
        // and the failure is counted.
        Upload_Sucess.store(false);
        Upload_Complete.store(true);
    }

    co_await engine::WaitUntil([this] { return Upload_Complete.load(); });
    std::string message;
    {
        std::lock_guard lock(log_->mutex);
        message = std::move(log_->uploadMessage);
        // A moved-from string has unspecified contents, so it is emptied explicitly for the next
        // upload.
        log_->uploadMessage.clear();
    }
    if (Upload_Sucess.load()) {
        Debugger::Warn("Upload ResponseCallback Completed ");
        user->UserLog_NeedUpload = false;
        user->UserLog_Fail_Count = 0;
        Debugger::Warn("S3 TrackProcess Upload Complete!");
    } else {
        Debugger::Warn("Upload ResponseCallback Fail e.Message {0} ", message);
        user->UserLog_Fail_Count += 1;
        // With an UploadFailMax of 3, two failures keep the request pending for a later attempt
        // and the third drops it and restarts the count.
        if (user->UserLog_Fail_Count >= UploadFailMax) {
            user->UserLog_NeedUpload = false;
            user->UserLog_Fail_Count = 0;
        }
        Debugger::Warn("S3 TrackProcess Upload Fail !");
    }
    upload_IsProcess_ = false;
    Upload_Sucess.store(false);
}
