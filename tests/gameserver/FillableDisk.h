/*
 * Each open goes to the file system that was the default before, and SQLite gets back a wrapper
 * around the real file. The wrapper's method table forwards the calls, and its write and truncate
 * ask the owning disk first. That question also sets off an armed fill, so control from a test and
 * calls from the database meet in one flag and one text. Connections opened through a disk point
 * into it, so they must be closed before it is destroyed.
 */
#pragma once
// A disk that fills: an SQLite file system, the default one while it lives, that passes everything to the usual
// one except that, once full, every write and resize of a file is refused with SQLITE_FULL, as a disk with no space
// left refuses them. It fills when told, or at the first write to a file whose name holds a given text (the moment
// a store's commit begins), and is freed when told. Safe to use from the server's threads.

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace loopback {

class FillableDisk {
public:
    FillableDisk() {
        base_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the usual file system's other entries, such as delete and access; opening
        // is what gets replaced.
        vfs_ = *base_;
        vfs_.zName = "lumora-fillable";
        // SQLite allocates this many bytes per open file, so one block holds the wrapper and,
        // right behind it, the real file.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        // The 1 makes this the default for connections opened from now on; those already open keep
        // the file system they began with.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FillableDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    // SQLite and pAppData hold this object's address, which a copy would not share.
    FillableDisk(const FillableDisk&) = delete;
    FillableDisk& operator=(const FillableDisk&) = delete;

    void Fill() { full_ = true; }
    void Free() {
        full_ = false;
        std::lock_guard lock(mutex_);
        // A fill armed but not yet set off is dropped too, so it cannot strike later.
        fillAt_.clear();
    }
    // Fills at the first write to a file whose name holds `name`.
    void FillAtWriteTo(const std::string& name) {
        std::lock_guard lock(mutex_);
        fillAt_ = name;
    }
    bool Full() const { return full_; }

private:
    struct File {
        // Must stay first: SQLite sees only this part, and Of casts its address back to the whole
        // wrapper.
        sqlite3_file base;
        FillableDisk* disk;
        // A pointer, since SQLite hands over raw memory and runs no constructor or destructor on
        // it.
        std::string* name;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real(); }

    // The write that matches is itself refused, and the text is spent by it. Armed with "game.db",
    // a write to "game.db-wal" matches as well, as the text may stand anywhere in the name.
    bool Refuses(const std::string& name) {
        {
            std::lock_guard lock(mutex_);
            if (!fillAt_.empty() && name.find(fillAt_) != std::string::npos) {
                fillAt_.clear();
                full_ = true;
            }
        }
        return full_;
    }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* disk = static_cast<FillableDisk*>(vfs->pAppData);
        auto* f = Of(file);
        // SQLite calls xClose only on a file whose methods are set, so a failed open never reaches
        // the wrapper's close with its name unset.
        f->base.pMethods = nullptr;
        // Passes base_, not vfs, whose pAppData now holds this disk.
        const int rc = disk->base_->xOpen(disk->base_, name, f->real(), flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        f->disk = disk;
        // SQLite gives temporary files no name; they set off no armed fill, but are refused once
        // the disk is full.
        f->name = new std::string(name ? name : "");
        f->base.pMethods = &Methods(f->real()->pMethods->iVersion);
        return SQLITE_OK;
    }

    // Picks the table matching the real file's version, as SQLite reads it to decide which methods
    // it may call. Versions above 3 get table 3, and table 0 is never filled or returned.
    static const sqlite3_io_methods& Methods(int version) {
        static sqlite3_io_methods methods[4];
        static std::once_flag once;
        std::call_once(once, [] {
            for (int v = 1; v <= 3; ++v) {
                auto& m = methods[v];
                m.iVersion = v;
                m.xClose = [](sqlite3_file* f) {
                    const int rc = Real(f)->pMethods->xClose(Real(f));
                    delete Of(f)->name;
                    return rc;
                };
                m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
                    return Real(f)->pMethods->xRead(Real(f), p, n, at);
                };
                m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
                    if (Of(f)->disk->Refuses(*Of(f)->name)) return SQLITE_FULL;
                    return Real(f)->pMethods->xWrite(Real(f), p, n, at);
                };
                m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                    // A truncate can set off the armed fill just as a write does.
                    if (Of(f)->disk->Refuses(*Of(f)->name)) return SQLITE_FULL;
                    return Real(f)->pMethods->xTruncate(Real(f), size);
                };
                m.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
                m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                    return Real(f)->pMethods->xFileSize(Real(f), size);
                };
                m.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
                m.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); };
                m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
                };
                m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
                };
                m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
                m.xDeviceCharacteristics = [](sqlite3_file* f) {
                    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
                };
                // A version 1 table leaves the shared memory entries null, as the real file need
                // not have them.
                if (v < 2) continue;
                m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
                };
                m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
                };
                m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
                m.xShmUnmap = [](sqlite3_file* f, int drop) { return Real(f)->pMethods->xShmUnmap(Real(f), drop); };
                if (v < 3) continue;
                m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
                    return Real(f)->pMethods->xFetch(Real(f), at, n, out);
                };
                m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                    return Real(f)->pMethods->xUnfetch(Real(f), at, p);
                };
            }
        });
        return methods[version < 1 ? 1 : version > 3 ? 3 : version];
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    std::atomic<bool> full_{false};
    std::mutex mutex_;
    std::string fillAt_;
};

}  // namespace loopback
