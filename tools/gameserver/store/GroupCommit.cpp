#include "tools/gameserver/store/GroupCommit.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/engine/core/Log.h"

namespace gameserver {

namespace {

// The batch open on this thread (GroupCommit::Batch): whose commits, and whether one of them owes the sync thread
// the wake it put off.
struct OpenBatch {
    const GroupCommit* commits = nullptr;
    bool wakeOwed = false;
};
thread_local OpenBatch openBatch;

// A wake of the sync thread is under way: one the open batch of `commits` put off is paid.
void WakePaid(const GroupCommit* commits) {
    if (openBatch.commits == commits) openBatch.wakeOwed = false;
}

}  // namespace

GroupCommit::Batch::Batch(GroupCommit& commits) : commits_(commits) {
    if (openBatch.commits == &commits) {
        nested_ = true;
        return;
    }
    outer_ = openBatch.commits;
    outerOwed_ = openBatch.wakeOwed;
    openBatch = {&commits, false};
}

GroupCommit::Batch::~Batch() {
    if (nested_) return;
    const bool owed = openBatch.wakeOwed;
    openBatch = {outer_, outerOwed_};
    if (owed) commits_.changed_.notify_all();
}

GroupCommit::GroupCommit(SyncFile syncFile, std::chrono::milliseconds linger, int checkpointPages)
    : syncFile_(std::move(syncFile)), linger_(linger), checkpointPages_(checkpointPages), thread_([this] { Run(); }) {}

GroupCommit::~GroupCommit() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        held_ = false;
    }
    changed_.notify_all();
    durableChanged_.notify_all();
    thread_.join();
    for (auto& log : logs_) {
        if (log.fd >= 0) ::close(log.fd);
    }
}

namespace {

// The bytes before a write-ahead log's first frame, and those before each frame's page.
constexpr std::int64_t WalHeaderBytes = 32;
constexpr std::int64_t FrameHeaderBytes = 24;

std::int64_t PageSize(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    std::int64_t size = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        size = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return size;
}

}  // namespace

void GroupCommit::Watch(sqlite3* db, const std::filesystem::path& database) {
    const std::int64_t page = PageSize(db);
    std::lock_guard syncing(syncMutex_);
    {
        std::lock_guard lock(mutex_);
        logs_.push_back({db, database.string() + "-wal", -1, page > 0 ? page + FrameHeaderBytes : 0});
    }
    sqlite3_wal_hook(db, &GroupCommit::Committed, this);
}

void GroupCommit::Forget(sqlite3* db) {
    sqlite3_wal_hook(db, nullptr, nullptr);
    std::lock_guard syncing(syncMutex_);
    std::lock_guard lock(mutex_);
    const auto at = std::find_if(logs_.begin(), logs_.end(), [db](const Log& log) { return log.db == db; });
    if (at == logs_.end()) return;
    // What this log holds counts as durable once the other logs are synced too; syncing it now keeps its commits
    // safe whatever happens to the others.
    Sync(*at);
    if (at->fd >= 0) ::close(at->fd);
    logs_.erase(at);
}

void GroupCommit::OnDurable(std::function<void(Sequence)> durable) {
    std::lock_guard calling(callbackMutex_);
    durableCallback_ = std::move(durable);
}

GroupCommit::Sequence GroupCommit::Written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

GroupCommit::Sequence GroupCommit::Durable() const {
    std::lock_guard lock(mutex_);
    return durable_;
}

void GroupCommit::WaitDurable() {
    std::unique_lock lock(mutex_);
    const Sequence wanted = written_;
    needed_ = std::max(needed_, wanted);
    WakePaid(this);
    changed_.notify_all();
    durableChanged_.wait(lock, [&] { return durable_ >= wanted || stopping_; });
}

void GroupCommit::Need() {
    {
        std::lock_guard lock(mutex_);
        if (needed_ >= written_) return;
        needed_ = written_;
    }
    WakePaid(this);
    changed_.notify_all();
}

void GroupCommit::Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void GroupCommit::Release() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
}

int GroupCommit::Committed(void* self, sqlite3* db, const char* name, int pages) {
    auto* commits = static_cast<GroupCommit*>(self);
    std::int64_t frameBytes = 0;
    std::int64_t reach = 0;
    bool first = false;
    {
        std::lock_guard lock(commits->mutex_);
        ++commits->written_;
        // Only the first commit past the durable ones has the sync thread start (it waits for one); the commits
        // that follow it, while it lingers or syncs, change nothing it waits for, and waking it was a wasted switch
        // of threads per commit.
        first = commits->written_ == commits->durable_ + 1;
        for (auto& log : commits->logs_) {
            if (log.db != db) continue;
            log.counted = commits->written_;
            frameBytes = log.frameBytes;
            reach = log.reach;
        }
    }
    // Inside a batch of these commits the wake waits for the batch's Need or its end.
    if (first && openBatch.commits == commits) {
        openBatch.wakeOwed = true;
    } else if (first) {
        commits->changed_.notify_all();
    }
    // The hook takes the place of SQLite's own checkpoints, so it checkpoints as they would.
    if (pages >= commits->checkpointPages_) {
        sqlite3_wal_checkpoint(db, name);
    } else if (frameBytes > 0) {
        const std::int64_t reached = KeepAhead(db, name, pages, frameBytes, reach);
        if (reached != reach) {
            std::lock_guard lock(commits->mutex_);
            for (auto& log : commits->logs_) {
                if (log.db == db) log.reach = reached;
            }
        }
    }
    return SQLITE_OK;
}

std::int64_t GroupCommit::KeepAhead(sqlite3* db, const char* name, int frames, std::int64_t frameBytes,
                                    std::int64_t reach) {
    const std::int64_t used = WalHeaderBytes + static_cast<std::int64_t>(frames) * frameBytes;
    if (reach - used >= frameBytes * (LeadFrames / 2)) return reach;
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db, name, SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || log == nullptr ||
        log->pMethods == nullptr)
        return 0;
    sqlite3_int64 size = 0;
    if (log->pMethods->xFileSize(log, &size) != SQLITE_OK) return 0;
    if (size - used >= frameBytes * (LeadFrames / 2)) return size;
    // Only past the log's end: what lies before it (frames of this round of the log or stale ones of an earlier
    // round) is SQLite's. A write that fails leaves the log to grow as it would have.
    static const std::vector<char> zeros(64 * 1024, 0);
    const std::int64_t end = used + frameBytes * LeadFrames;
    for (std::int64_t at = std::max<std::int64_t>(size, used); at < end;) {
        const int piece = static_cast<int>(std::min<std::int64_t>(end - at, static_cast<std::int64_t>(zeros.size())));
        if (log->pMethods->xWrite(log, zeros.data(), piece, at) != SQLITE_OK) return 0;
        at += piece;
    }
    return end;
}

void GroupCommit::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || (!held_ && written_ > durable_); });
        if (written_ == durable_ && stopping_) return;
        // Until someone waits for them, the commits wait for the ones that follow them (at most the linger).
        if (!stopping_ && needed_ <= durable_) {
            changed_.wait_for(lock, linger_, [&] { return stopping_ || held_ || needed_ > durable_; });
            if (held_ && !stopping_) continue;
        }
        // Every commit counted so far is in its log: one sync of each log that took any makes them all durable,
        // and the commits that land meanwhile wait for the next.
        const Sequence target = written_;
        lock.unlock();
        bool synced = true;
        {
            std::lock_guard syncing(syncMutex_);
            synced = SyncCounted();
        }
        lock.lock();
        if (!synced) {
            if (stopping_) {
                engine::Debug::LogError("gameserver: stopping with commits whose sync failed; they were not "
                                        "acknowledged");
                return;
            }
            changed_.wait_for(lock, RetryPause, [&] { return stopping_; });
            continue;
        }
        lock.unlock();
        Publish(target);
        lock.lock();
    }
}

bool GroupCommit::SyncCounted() {
    bool synced = true;
    for (auto& log : logs_) {
        Sequence counted = 0;
        {
            std::lock_guard lock(mutex_);
            counted = log.counted;
        }
        if (counted == log.synced && !log.opening) continue;
        if (Sync(log)) {
            log.synced = counted;
            log.opening = false;
        } else {
            synced = false;
        }
    }
    return synced;
}

void GroupCommit::Publish(Sequence target) {
    // The call is under way from the moment the commits show as durable: whoever saw them so (WaitDurable) and
    // then clears the callback waits for it. Durable() must show them before the call, for the server sends an
    // answer at once when its commits are durable and holds it for the call otherwise.
    std::lock_guard calling(callbackMutex_);
    {
        std::lock_guard lock(mutex_);
        durable_ = std::max(durable_, target);
    }
    // Only those who wait for durable commits: nothing the sync thread waits for comes true with them.
    durableChanged_.notify_all();
    if (durableCallback_) durableCallback_(target);
}

bool GroupCommit::SyncNow() {
    std::unique_lock syncing(syncMutex_, std::try_to_lock);
    Sequence target = 0;
    bool here = syncing.owns_lock();
    {
        std::lock_guard lock(mutex_);
        if (written_ <= durable_) return true;
        target = written_;
        here = here && !held_ && !stopping_;
    }
    if (here && SyncCounted()) {
        syncing.unlock();
        // The wake this thread's batch put off was for the commits now durable.
        WakePaid(this);
        Publish(target);
        return true;
    }
    if (syncing.owns_lock()) syncing.unlock();
    Need();
    return false;
}

bool GroupCommit::Sync(Log& log) {
    // The log held open is the one to sync while it still has its name: SQLite makes a new file in its place only
    // after removing the old one (the last connection's close, a change of journal mode), which leaves the held
    // file without a link. A look at the held file costs no walk of the path, which a look at the name did at each
    // sync. It asks for the link count alone: a look that took the change time too would have the next commit's
    // write give the file a finer one, which this sync would then write out with the frames (Log::reach).
    struct statx held {};
    if (log.fd >= 0 && (::statx(log.fd, "", AT_EMPTY_PATH, STATX_NLINK, &held) != 0 || held.stx_nlink == 0)) {
        ::close(log.fd);
        log.fd = -1;
    }
    if (log.fd < 0) {
        struct stat now {};
        if (::stat(log.path.c_str(), &now) != 0) {
            // No log (yet): nothing was committed to this database since it opened.
            return true;
        }
        log.fd = ::open(log.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (log.fd < 0) {
            engine::Debug::LogError("gameserver: cannot open the store log " + log.path.string() + ": " +
                                    std::strerror(errno));
            return false;
        }
        // A new log's name must outlive a power cut as well as its contents.
        const int folder = ::open(log.path.parent_path().empty() ? "." : log.path.parent_path().c_str(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
    if (syncFile_(log.fd) != 0) {
        engine::Debug::LogError("gameserver: syncing the store log " + log.path.string() + " failed: " +
                                std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace gameserver
