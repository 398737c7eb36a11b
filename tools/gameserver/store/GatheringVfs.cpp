#include "tools/gameserver/store/GatheringVfs.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"

namespace gameserver {

namespace {

// A log frame's header: the write SQLite makes just before each frame's page. Its bytes 4 to 7 hold the
// database's size in pages after a commit when the frame is a commit's last, 0 otherwise.
constexpr int FrameHeaderBytes = 24;
// A run gathered is written out before it would grow past this: the system's file writes at most 128 KB less a
// byte a call (it keeps a write's length to 17 bits; SQLite's own writes never come near).
constexpr std::size_t Room = 128 * 1024 - 1;

// A file opened through the VFS: the system's file lies after it, in the room SQLite gives each file.
struct File {
    sqlite3_file base;  // first: SQLite sees this one
    // A log's: the run of appended writes not yet written, where it starts, and where the last write ended (a
    // write there continues the run). The database the log belongs to, while both are open.
    std::vector<unsigned char> gathered;
    sqlite3_int64 start = 0;
    sqlite3_int64 end = -1;
    bool commitGathered = false;
    File* database = nullptr;
    // A database's: its connection's log, while it is open.
    File* log = nullptr;

    // Where the system's file starts, from this one's start.
    static constexpr std::size_t Offset() {
        return (sizeof(File) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    }
    sqlite3_file* System() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + Offset()); }

    // Writes the gathered run out; what it held goes either way (a write that failed fails the call that needed
    // it, and SQLite writes that transaction's frames again if it tries again).
    int Flush() {
        if (gathered.empty()) return SQLITE_OK;
        sqlite3_file* system = System();
        const int rc = system->pMethods->xWrite(system, gathered.data(), static_cast<int>(gathered.size()), start);
        gathered.clear();
        return rc;
    }
};

File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* SystemOf(sqlite3_file* file) { return Of(file)->System(); }

// Both kinds of file: calls passed to the system's file as they are.
int Lock(sqlite3_file* f, int level) { return SystemOf(f)->pMethods->xLock(SystemOf(f), level); }
int Unlock(sqlite3_file* f, int level) { return SystemOf(f)->pMethods->xUnlock(SystemOf(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return SystemOf(f)->pMethods->xCheckReservedLock(SystemOf(f), out);
}
int SectorSize(sqlite3_file* f) { return SystemOf(f)->pMethods->xSectorSize(SystemOf(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return SystemOf(f)->pMethods->xDeviceCharacteristics(SystemOf(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return SystemOf(f)->pMethods->xShmMap(SystemOf(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return SystemOf(f)->pMethods->xShmLock(SystemOf(f), offset, n, flags);
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return SystemOf(f)->pMethods->xShmUnmap(SystemOf(f), deleteFlag); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return SystemOf(f)->pMethods->xUnfetch(SystemOf(f), at, p);
}

// A database file: as the system's, but for its log's run written out before new frames are published.
int DatabaseClose(sqlite3_file* f) {
    File* file = Of(f);
    if (file->log) file->log->database = nullptr;
    const int rc = file->System()->pMethods->xClose(file->System());
    file->~File();
    return rc;
}
int DatabaseRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return SystemOf(f)->pMethods->xRead(SystemOf(f), out, n, at);
}
int DatabaseWrite(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    return SystemOf(f)->pMethods->xWrite(SystemOf(f), data, n, at);
}
int DatabaseTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return SystemOf(f)->pMethods->xTruncate(SystemOf(f), size);
}
int DatabaseSync(sqlite3_file* f, int flags) { return SystemOf(f)->pMethods->xSync(SystemOf(f), flags); }
int DatabaseFileSize(sqlite3_file* f, sqlite3_int64* out) {
    return SystemOf(f)->pMethods->xFileSize(SystemOf(f), out);
}
int DatabaseFileControl(sqlite3_file* f, int op, void* arg) {
    return SystemOf(f)->pMethods->xFileControl(SystemOf(f), op, arg);
}
void DatabaseShmBarrier(sqlite3_file* f) {
    // The barrier comes before the log's index is told of new frames: they are in the file by then. A commit's
    // frames went out with its last one already; this is for anything else SQLite publishes.
    if (File* log = Of(f)->log; log != nullptr && log->Flush() != SQLITE_OK) {
        engine::Debug::LogError("gameserver: a store log's frames could not be written before they were published");
    }
    SystemOf(f)->pMethods->xShmBarrier(SystemOf(f));
}
int DatabaseFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return SystemOf(f)->pMethods->xFetch(SystemOf(f), at, n, out);
}

// A log: its appended writes gathered, the run written out before anything else is done with the file.
int LogClose(sqlite3_file* f) {
    File* file = Of(f);
    int rc = file->Flush();
    if (file->database) file->database->log = nullptr;
    const int closed = file->System()->pMethods->xClose(file->System());
    file->~File();
    return rc != SQLITE_OK ? rc : closed;
}
int LogRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    if (const int rc = Of(f)->Flush(); rc != SQLITE_OK) return rc;
    return SystemOf(f)->pMethods->xRead(SystemOf(f), out, n, at);
}
int LogWrite(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    File* file = Of(f);
    // A run starts with a frame's header and goes on while each write starts where the last one ended.
    if (at != file->end || (file->gathered.empty() && n != FrameHeaderBytes)) {
        file->commitGathered = false;
        if (const int rc = file->Flush(); rc != SQLITE_OK) return rc;
        file->end = at + n;
        return file->System()->pMethods->xWrite(file->System(), data, n, at);
    }
    if (file->gathered.size() + static_cast<std::size_t>(n) > Room) {
        if (const int rc = file->Flush(); rc != SQLITE_OK) return rc;
    }
    if (file->gathered.empty()) file->start = at;
    const auto* bytes = static_cast<const unsigned char*>(data);
    file->gathered.insert(file->gathered.end(), bytes, bytes + n);
    file->end = at + n;
    // The page after a commit's last header ends the commit: its frames go out now, so that a write that fails
    // fails the commit.
    if (file->commitGathered) {
        file->commitGathered = false;
        return file->Flush();
    }
    file->commitGathered =
        n == FrameHeaderBytes && (bytes[4] != 0 || bytes[5] != 0 || bytes[6] != 0 || bytes[7] != 0);
    return SQLITE_OK;
}
int LogTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (const int rc = Of(f)->Flush(); rc != SQLITE_OK) return rc;
    return SystemOf(f)->pMethods->xTruncate(SystemOf(f), size);
}
int LogSync(sqlite3_file* f, int flags) {
    if (const int rc = Of(f)->Flush(); rc != SQLITE_OK) return rc;
    return SystemOf(f)->pMethods->xSync(SystemOf(f), flags);
}
int LogFileSize(sqlite3_file* f, sqlite3_int64* out) {
    if (const int rc = Of(f)->Flush(); rc != SQLITE_OK) return rc;
    return SystemOf(f)->pMethods->xFileSize(SystemOf(f), out);
}
int LogFileControl(sqlite3_file* f, int op, void* arg) {
    if (const int rc = Of(f)->Flush(); rc != SQLITE_OK) return rc;
    return SystemOf(f)->pMethods->xFileControl(SystemOf(f), op, arg);
}
void LogShmBarrier(sqlite3_file* f) { SystemOf(f)->pMethods->xShmBarrier(SystemOf(f)); }
int LogFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    if (const int rc = Of(f)->Flush(); rc != SQLITE_OK) return rc;
    return SystemOf(f)->pMethods->xFetch(SystemOf(f), at, n, out);
}

const sqlite3_io_methods DatabaseMethods = {
    3,          DatabaseClose,      DatabaseRead, DatabaseWrite, DatabaseTruncate, DatabaseSync, DatabaseFileSize,
    Lock,       Unlock,             CheckReservedLock, DatabaseFileControl, SectorSize, DeviceCharacteristics,
    ShmMap,     ShmLock,            DatabaseShmBarrier, ShmUnmap, DatabaseFetch, Unfetch,
};
const sqlite3_io_methods LogMethods = {
    3,      LogClose, LogRead, LogWrite,          LogTruncate, LogSync,       LogFileSize,   Lock,      Unlock,
    CheckReservedLock, LogFileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, LogShmBarrier, ShmUnmap,
    LogFetch, Unfetch,
};

// The file system a VFS of these wraps.
sqlite3_vfs* Wrapped(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = new (f) File();
    file->base.pMethods = nullptr;
    sqlite3_file* system = file->System();
    system->pMethods = nullptr;
    const int rc = Wrapped(vfs)->xOpen(Wrapped(vfs), name, system, flags, outFlags);
    if (system->pMethods == nullptr) {
        file->~File();
        f->pMethods = nullptr;
        return rc;
    }
    // Passed through only at the level the system's file has them.
    if (system->pMethods->iVersion < 3) {
        system->pMethods->xClose(system);
        file->~File();
        f->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    if ((flags & SQLITE_OPEN_WAL) != 0) {
        file->base.pMethods = &LogMethods;
        if (name != nullptr) {
            sqlite3_file* database = sqlite3_database_file_object(name);
            if (database != nullptr && database->pMethods == &DatabaseMethods) {
                file->database = Of(database);
                Of(database)->log = file;
            }
        }
    } else {
        file->base.pMethods = &DatabaseMethods;
    }
    return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) { return Wrapped(vfs)->xDelete(Wrapped(vfs), name, syncDir); }
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Wrapped(vfs)->xAccess(Wrapped(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    return Wrapped(vfs)->xFullPathname(Wrapped(vfs), name, n, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Wrapped(vfs)->xDlOpen(Wrapped(vfs), name); }
void DlError(sqlite3_vfs* vfs, int n, char* out) { Wrapped(vfs)->xDlError(Wrapped(vfs), n, out); }
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return Wrapped(vfs)->xDlSym(Wrapped(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) { Wrapped(vfs)->xDlClose(Wrapped(vfs), handle); }
int Randomness(sqlite3_vfs* vfs, int n, char* out) { return Wrapped(vfs)->xRandomness(Wrapped(vfs), n, out); }
int Sleep(sqlite3_vfs* vfs, int micros) { return Wrapped(vfs)->xSleep(Wrapped(vfs), micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Wrapped(vfs)->xCurrentTime(Wrapped(vfs), out); }
int GetLastError(sqlite3_vfs* vfs, int n, char* out) {
    return Wrapped(vfs)->xGetLastError ? Wrapped(vfs)->xGetLastError(Wrapped(vfs), n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) { return Wrapped(vfs)->xCurrentTimeInt64(Wrapped(vfs), out); }
int SetSystemCall(sqlite3_vfs* vfs, const char* name, sqlite3_syscall_ptr call) {
    return Wrapped(vfs)->xSetSystemCall(Wrapped(vfs), name, call);
}
sqlite3_syscall_ptr GetSystemCall(sqlite3_vfs* vfs, const char* name) {
    return Wrapped(vfs)->xGetSystemCall(Wrapped(vfs), name);
}
const char* NextSystemCall(sqlite3_vfs* vfs, const char* name) { return Wrapped(vfs)->xNextSystemCall(Wrapped(vfs), name); }

}  // namespace

const char* GatheringVfs::Name() {
    // One for each file system that was the default when a store opened: tests put a disk of their own there.
    struct Made {
        sqlite3_vfs vfs{};
        std::string name;
    };
    static std::mutex mutex;
    static std::map<sqlite3_vfs*, std::unique_ptr<Made>> made;
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    if (system == nullptr || system->xOpen == Open) return nullptr;
    std::lock_guard lock(mutex);
    auto& wrapper = made[system];
    if (!wrapper) {
        wrapper = std::make_unique<Made>();
        wrapper->name = made.size() == 1 ? "lumora-gathering" : "lumora-gathering-" + std::to_string(made.size());
        sqlite3_vfs& vfs = wrapper->vfs;
        vfs.iVersion = 3;
        vfs.szOsFile = static_cast<int>(File::Offset()) + system->szOsFile;
        vfs.mxPathname = system->mxPathname;
        vfs.zName = wrapper->name.c_str();
        vfs.pAppData = system;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullPathname;
        vfs.xDlOpen = DlOpen;
        vfs.xDlError = DlError;
        vfs.xDlSym = DlSym;
        vfs.xDlClose = DlClose;
        vfs.xRandomness = Randomness;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = CurrentTime;
        vfs.xGetLastError = GetLastError;
        vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        vfs.xSetSystemCall = SetSystemCall;
        vfs.xGetSystemCall = GetSystemCall;
        vfs.xNextSystemCall = NextSystemCall;
        if (system->iVersion < 3 || sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) {
            engine::Debug::LogError("gameserver: the stores' file layer could not be set up over " +
                                    std::string(system->zName ? system->zName : "the file system") +
                                    "; they use it as it is");
            vfs.zName = nullptr;
        }
    }
    return wrapper->vfs.zName;
}

}  // namespace gameserver
