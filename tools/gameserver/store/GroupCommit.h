#pragma once
// Makes the stores' commits durable in groups. A store watched here commits to its write-ahead log without
// waiting on the disk (synchronous NORMAL) and each commit is counted here as it lands in the log; a thread of
// its own syncs the watched logs that took commits since their last sync, one sync covering every commit counted
// before it started, and then tells how far the commits are durable. Whoever answers for a change waits until its
// commit is durable (the server holds its replies until then, GameServer), so nothing is acknowledged that a power
// cut could take back, and no request queues behind one sync per commit. A sync starts once someone waits for the
// commits counted so far (Need, WaitDurable), so that the commits of one request (its round, then its coins) share
// one sync; commits nobody waits for are synced Linger after the sync thread saw them. Reads see every commit at
// once, durable or not: they run on the stores' own connections.
//
// A failed sync (or a log that cannot be opened) is logged and tried again after RetryPause; the commits it was to
// cover stay not durable meanwhile, so their answers wait rather than acknowledge what the disk may not hold. A
// stop while the syncs fail leaves those commits in the log, unacknowledged.
//
// Safe to use from any thread. The stores it watches must forget it (Forget) before they close.

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;

namespace gameserver {

class GroupCommit {
public:
    using Sequence = std::uint64_t;
    // A watched log is checkpointed into its database once it holds this many pages (256 MB of 4 KB pages, unless the
    // constructor is told otherwise): the log stays bounded, and a restart reads a full one back in a tenth of a
    // second from the page cache (a second or so from the disk). The checkpoint runs on the committing thread, the
    // database's one writer, and holds up the commits behind it. Its two syncs (the log's, then the database's) cost
    // much the same however much it copies, and it copies a page written many times over once: at SQLite's default of
    // 1,000 pages the checkpoints took about a fifth of the writer's time at full load, at 4,000 less than half as
    // much; 16,000 gave the spins on four and eight io threads another 5 to 15 %, and 64,000 another 5 to 10 % on
    // disk. A checkpoint on a thread of its own copies while the commits go on, but a log starts again from its
    // beginning only at a write that finds every frame copied, so the writer still took the last frames and both syncs
    // itself: no faster than the longer log.
    static constexpr int CheckpointPages = 64000;

    // A watched log is kept at least this many frames longer than the frames it holds (written ahead with zeros,
    // LeadFrames more at a time once less than half of them is left), so that a commit overwrites the log's own
    // blocks rather than growing it: a sync of a log that did not grow writes no file-system metadata and takes
    // about half the time of one that did. SQLite reads a log up to its first frame that does not check, which a
    // zeroed frame never does.
    static constexpr int LeadFrames = 256;

    // How long commits that nobody waits for stay unsynced at most (after the sync thread saw them).
    static constexpr std::chrono::milliseconds Linger{5};
    // How long a failed sync waits before it is tried again.
    static constexpr std::chrono::milliseconds RetryPause{100};
    // Syncs a log's open file: 0 when it is on the disk, as fdatasync answers. Tests hand in one that fails.
    using SyncFile = std::function<int(int fd)>;

    // `linger`: how long commits nobody waits for stay unsynced (Linger unless a test says otherwise);
    // `checkpointPages`: how long a log grows before it is checkpointed (CheckpointPages unless a test says
    // otherwise).
    explicit GroupCommit(SyncFile syncFile = ::fdatasync, std::chrono::milliseconds linger = Linger,
                         int checkpointPages = CheckpointPages);
    // Syncs what was counted, then stops the thread.
    ~GroupCommit();
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    // Counts the commits of the database (open in write-ahead log mode on the file `database`) and syncs its log
    // with the others. A file is watched through one connection: stores that keep their tables in one file share
    // its connection (SharedDatabase), whose commits are then counted and synced as one log's, once a group (a
    // second connection would have its log synced twice, and the zeros written ahead of one connection's frames
    // could fall where the other's were just written). What its log holds from before (the database's opening, made
    // without syncs) is synced with the first group, or when it is forgotten.
    void Watch(sqlite3* db, const std::filesystem::path& database);
    // Syncs the database's log once more and stops watching it (before it closes).
    void Forget(sqlite3* db);

    // Called on the sync thread each time commits become durable, with the last one that is; none clears it,
    // waiting for a call under way (a call is under way as soon as Durable() shows its commits, so a caller that
    // waited for them and then clears it has been told of them).
    void OnDurable(std::function<void(Sequence)> durable);

    // The last commit counted, and the last one durable: every commit up to Durable() is on the disk.
    Sequence Written() const;
    Sequence Durable() const;
    // Blocks until every commit counted before the call is durable.
    void WaitDurable();
    // Someone waits for every commit counted before the call: a sync for them starts now rather than after Linger.
    void Need();
    // Syncs the logs on the calling thread, at once, when no sync is under way and none is held, and tells of the
    // commits it made durable as the sync thread would; false when it left them to the sync thread instead (as
    // Need does): a sync under way or held, or a sync that failed (the sync thread tries it again). For a caller
    // that has nothing to do but wait for its commits, where no other commit could share their sync (a server with
    // one link): it saves the hand-offs to the sync thread and back.
    bool SyncNow();

    // While one lives on a thread, the first commit that thread makes past the durable ones does not wake the
    // sync thread at once: a Need made meanwhile wakes it, or else the batch's end. The commits of one request and
    // the Need for its answer that follows them so wake it once, not first for the commits (to linger) and then
    // for the Need. Nests (an inner batch of the same commits leaves it to the outer one); lives on the thread
    // that made it, for a short while (one request's handling): commits nobody needs linger from its end.
    class Batch {
    public:
        explicit Batch(GroupCommit& commits);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        GroupCommit& commits_;
        bool nested_ = false;
        const GroupCommit* outer_ = nullptr;
        bool outerOwed_ = false;
    };

    // While held no sync starts, so that no commit becomes durable: how a maintainer (or a test) sees what
    // waits on the disk. Release lets the syncs go on.
    void Hold();
    void Release();

private:
    struct Log {
        sqlite3* db = nullptr;
        std::filesystem::path path;  // the write-ahead log
        int fd = -1;
        // The size of one frame of the log: the database's page and the frame's header.
        std::int64_t frameBytes = 0;
        // The count of the last commit to this log, and of the last one a sync of it covered.
        Sequence counted = 0;
        Sequence synced = 0;
        // The log holds what was written before it was watched, which no sync has covered yet.
        bool opening = true;
        // How far the log's file is known to reach (its size when last asked, or the end of the zeros written
        // ahead); 0 when not known. Its size is asked again only once the frames come within LeadFrames / 2 of
        // it: asking a file's size also asks its change time, and a file whose change time was asked for takes a
        // finer one at its next write, which its next sync then writes out as well. A file SQLite makes again in
        // the log's place is asked once its frames come that near the old one's reach; until then it grows.
        std::int64_t reach = 0;
    };

    static int Committed(void* self, sqlite3* db, const char* name, int pages);
    // Writes zeros past the end of the log of `db` (which holds `frames` frames) when fewer than half of
    // LeadFrames are left beyond them, `reach` (Log::reach) telling when that cannot be so without asking the
    // file; on the committing thread, the database's only writer, inside its commit. Returns how far the log is
    // then known to reach (`reach` again when it did not ask, 0 when the file's size could not be had).
    static std::int64_t KeepAhead(sqlite3* db, const char* name, int frames, std::int64_t frameBytes,
                                  std::int64_t reach);
    void Run();
    // Syncs each log that took commits since its last sync (or holds its opening); false when one failed. Called
    // under syncMutex_.
    bool SyncCounted();
    // Shows the commits up to `target` as durable and tells the callback of them.
    void Publish(Sequence target);
    // Syncs the log, opening it first (or again, when SQLite made a new file in its place); false when the log
    // could not be opened or synced.
    bool Sync(Log& log);

    // Held while the logs are synced, watched or forgotten (the list of logs and their files); taken before
    // mutex_ when both are, as callbackMutex_ is.
    SyncFile syncFile_;
    std::chrono::milliseconds linger_;
    int checkpointPages_;
    std::mutex syncMutex_;
    mutable std::mutex mutex_;
    // What the sync thread waits for: commits, a Need, a hold's end, the stop.
    std::condition_variable changed_;
    // What WaitDurable waits for: commits made durable (or the stop). Apart from changed_, so that the commits a
    // sync makes durable wake no sync thread that has nothing left to do (a wake and a switch of threads each).
    std::condition_variable durableChanged_;
    std::vector<Log> logs_;
    Sequence written_ = 0;
    Sequence durable_ = 0;
    Sequence needed_ = 0;
    bool held_ = false;
    bool stopping_ = false;
    std::mutex callbackMutex_;
    std::function<void(Sequence)> durableCallback_;
    std::thread thread_;
};

}  // namespace gameserver
