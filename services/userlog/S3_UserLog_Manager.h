#pragma once
// The user log: a rolling text of this installation's recent log lines, kept on the device between runs and
// posted to the log store when the player asks for support. It takes every line of the engine's log (from any
// thread) and every line of the logging facade (through IUserLogCollector, which it installs when it wakes), but
// only while the configuration's user-log section has IsUpload on.
//
// Lines are masked as they are taken: the value that follows a "giftcode" key (as "giftcode=ABC",
// "giftcode ABC" or "\"giftcode\":\"ABC\"", in any case) becomes "***", so a support log never carries a
// redeemable code.
//
// Stored form (the file "userlog.txt" in the persistent data folder, and the upload's content): two random
// characters (digits or capitals, ignored by readers), then the Base64 of the raw liblzf block of the text's
// UTF-8 bytes; an empty log is an empty file. A file that does not decode starts an empty log. The file is
// written again (to a temporary file, then renamed over it) within SaveIntervalSeconds of real time after the
// text changed, and when the keeper is destroyed, so a crash loses at most the last seconds.
//
// Threads: one lock guards the text and the list of recent errors, so appends from the engine's log threads,
// the main thread's appends, reads and stores never interleave. The switches the log threads read (IsUpload and
// the length limit) are copied from the configuration by the main thread each frame. The upload's completion
// may arrive on any thread and only sets the two atomic flags (success before completion) and its message; the
// main thread logs it.
//
// One live keeper (Instance), set when it wakes and cleared when it is destroyed.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/log/IUserLogCollector.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"
#include "services/userlog/UserLogTransport.h"

class S3_UserLog_Manager : public engine::Component, public IUserLogCollector {
public:
    static inline S3_UserLog_Manager* Instance = nullptr;

    static constexpr std::int32_t UserLog_RandCharacters_Count = 2;
    // The distinct errors remembered, so that a repeated error is taken once.
    static constexpr std::size_t UserLog_ExceptionMax = 20;
    // Characters removed from the front at a time when the text is longer than LengthMax.
    static constexpr std::size_t TrimStep = 100;
    static constexpr float SaveIntervalSeconds = 2.0f;
    // Failed uploads in a row after which the owed upload is dropped.
    static constexpr std::int32_t UploadFailMax = 3;
    // The largest text the decoder makes of a stored file (a damaged length claim cannot exhaust memory).
    static constexpr std::size_t DecodedMaxBytes = 64u * 1024u * 1024u;

    std::string File_String;
    std::string File_Path;
    std::atomic<bool> Upload_Complete{false};
    std::atomic<bool> Upload_Sucess{false};
    std::vector<std::uint8_t> Upload_Data;

    // IUserLogCollector
    void Action_UserLog(const std::string& line) override { UserLog_Receive(line); }
    void Upload() override;
    bool Upload_IsProcess() const override { return upload_IsProcess_; }

    void Initial();
    void Upload_Re();
    void UserLog_Receive(const std::string& message);
    // The engine's log callback; any thread.
    void CaptureLogThread(std::string_view condition, std::string_view stacktrace, engine::LogType type);

    void File_Path_Set();
    void File_Get();
    void File_Save();

    static std::string UserLog_Compress(const std::string& log);
    static std::string UserLog_Decompress(const std::string& log);
    static std::string UserLog_RandCharacters();
    // The line with every gift code after a "giftcode" key replaced by "***".
    static std::string MaskSecrets(std::string_view line);

    // The log text now (under the lock).
    std::string UserLogText() const;
    std::vector<std::string> UserLog_Exception() const;
    // Replaces the transport of the next uploads (tests); null restores the HTTPS one.
    void SetTransport(std::shared_ptr<UserLogTransport> transport);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // What the log threads share with the main thread. The engine's log callback holds it too, so a line that a
    // thread is still writing when the keeper goes away lands in a live buffer.
    class SharedLog {
    public:
        void Capture(std::string_view condition, std::string_view stacktrace, engine::LogType type);
        void Append(std::string_view text);
        void TrimLocked();

        mutable std::mutex mutex;
        std::string text;
        std::vector<std::string> exceptions;
        std::string uploadMessage;
        bool dirty = false;
        std::atomic<bool> isUpload{false};
        std::atomic<std::int64_t> lengthMax{0};
    };

    engine::Routine Upload_Process(float delay);
    // Copies the configuration's switches for the log threads.
    void RefreshSwitches();
    void UnhookStreams();

    std::shared_ptr<SharedLog> log_ = std::make_shared<SharedLog>();
    bool upload_IsProcess_ = false;
    float sinceSave_ = 0.0f;
    int receiver_ = 0;
    std::shared_ptr<UserLogTransport> transport_;
};
