// A SQLite file system for tests that wraps the real one and fails writes or syncs from the
// Nth one on, as a full or failing disk does, until it is healed. While it lives it is the
// default, so every connection of the store (and of its checkpoint thread) goes through it.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cassert>
#include <cstring>

namespace town::testkit {

// SQLite is handed `vfs_`, whose functions pass nearly everything on to the real VFS, and Open
// gives each file it opens the kMethods table, where writes and syncs first ask Hit whether they
// should fail. The two countdowns belong to this object and not to a file, so writes to a
// database, its journal and its WAL count together. Atomics let one thread arm or heal while
// another is doing I/O.
class FaultVfs {
  public:
    enum class Kind { Write, Sync };

    FaultVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        assert(real_);
        // Copying first keeps the fields that are not replaced below, such as the longest path
        // length. The real functions may read their own pAppData, which is overwritten here, so
        // each wrapper has to pass Real(v) and not `v`.
        vfs_ = *real_;
        // Version 3 is the last one whose members are filled in below. With an older real VFS the
        // lower number keeps SQLite from calling wrappers for functions which that VFS does not
        // have.
        vfs_.iVersion = real_->iVersion < 3 ? real_->iVersion : 3;
        // SQLite allocates this many bytes for each file it opens: the File wrapper, then the real
        // VFS's own file structure straight after it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.zName = "town-faults";
        vfs_.pNext = nullptr;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        vfs_.xDelete = [](sqlite3_vfs* v, const char* n, int s) {
            return Real(v)->xDelete(Real(v), n, s);
        };
        vfs_.xAccess = [](sqlite3_vfs* v, const char* n, int f, int* out) {
            return Real(v)->xAccess(Real(v), n, f, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs* v, const char* n, int size, char* out) {
            return Real(v)->xFullPathname(Real(v), n, size, out);
        };
        vfs_.xDlOpen = [](sqlite3_vfs* v, const char* n) { return Real(v)->xDlOpen(Real(v), n); };
        vfs_.xDlError = [](sqlite3_vfs* v, int n, char* out) {
            Real(v)->xDlError(Real(v), n, out);
        };
        vfs_.xDlSym = [](sqlite3_vfs* v, void* h, const char* n) {
            return Real(v)->xDlSym(Real(v), h, n);
        };
        vfs_.xDlClose = [](sqlite3_vfs* v, void* h) { Real(v)->xDlClose(Real(v), h); };
        vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
            return Real(v)->xRandomness(Real(v), n, out);
        };
        vfs_.xSleep = [](sqlite3_vfs* v, int us) { return Real(v)->xSleep(Real(v), us); };
        vfs_.xCurrentTime = [](sqlite3_vfs* v, double* t) {
            return Real(v)->xCurrentTime(Real(v), t);
        };
        vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
            return Real(v)->xGetLastError(Real(v), n, out);
        };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* t) {
            return Real(v)->xCurrentTimeInt64(Real(v), t);
        };
        vfs_.xSetSystemCall = [](sqlite3_vfs* v, const char* n, sqlite3_syscall_ptr p) {
            return Real(v)->xSetSystemCall(Real(v), n, p);
        };
        vfs_.xGetSystemCall = [](sqlite3_vfs* v, const char* n) {
            return Real(v)->xGetSystemCall(Real(v), n);
        };
        vfs_.xNextSystemCall = [](sqlite3_vfs* v, const char* n) {
            return Real(v)->xNextSystemCall(Real(v), n);
        };
        // The 1 makes it the default, so a connection opened without a VFS name uses it.
        // Connections that were already open stay on the real one.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Connections opened through this object must be closed before it goes, because their files
    // point back to it through `owner`. Registering the real VFS again is allowed and serves to
    // make it the default once more.
    ~FaultVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite holds the address of `vfs_`, and pAppData holds that of the whole object, so a copy
    // would still lead back to the first one.
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // From the nth write (or sync) on, counted from now, every one fails with `error`.
    void FailFrom(Kind kind, int nth, int error = SQLITE_FULL) {
        // Stored before the countdown is armed, so that a write on another thread which hits the
        // new count also finds the new error.
        error_ = error;
        (kind == Kind::Write ? writesLeft_ : syncsLeft_) = nth;
    }
    // A count of 0 means not armed. The total in failures_ is kept, so a test can still read it
    // after healing.
    void Heal() {
        writesLeft_ = 0;
        syncsLeft_ = 0;
    }
    int failures() const { return failures_; }

  private:
    // The head of the memory SQLite allocates for a file. `base` must be the first member, since
    // SQLite's sqlite3_file pointer is cast to File, and real() finds the wrapped file just past
    // the end.
    struct File {
        sqlite3_file base;
        FaultVfs* owner;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_vfs* Real(sqlite3_vfs* v) { return static_cast<FaultVfs*>(v->pAppData)->real_; }
    static File* F(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    // True when this call is to fail: the armed count reaches 1 and stays there.
    bool Hit(std::atomic<int>& left) {
        int n = left.load();
        // With 3 armed, two calls pass and leave 2 and then 1; the third and those after it fail.
        // A failed exchange reloads `n`, so a Heal from another thread is seen and its 0 is not
        // overwritten by an old count minus one.
        while (n > 1 && !left.compare_exchange_weak(n, n - 1)) {
        }
        if (n != 1) return false;
        ++failures_;
        return true;
    }

    static int Open(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        File* f = F(file);
        f->owner = static_cast<FaultVfs*>(v->pAppData);
        int rc = Real(v)->xOpen(Real(v), name, f->real(), flags, outFlags);
        // SQLite makes no calls, not even xClose, on a file whose pMethods is null, so the table
        // is set only once the real file is open.
        f->base.pMethods = rc == SQLITE_OK && f->real()->pMethods ? &kMethods : nullptr;
        return rc;
    }

    static const sqlite3_io_methods kMethods;

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    std::atomic<int> writesLeft_{0};
    std::atomic<int> syncsLeft_{0};
    std::atomic<int> error_{SQLITE_FULL};
    std::atomic<int> failures_{0};
};

// The entries are positional and must keep the order of sqlite3_io_methods. The leading 3 is the
// version, which promises SQLite the shared-memory functions and xFetch and xUnfetch at the end.
inline const sqlite3_io_methods FaultVfs::kMethods = {
    3,
    [](sqlite3_file* f) {
        int rc = F(f)->real()->pMethods->xClose(F(f)->real());
        return rc;
    },
    [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        return F(f)->real()->pMethods->xRead(F(f)->real(), out, n, at);
    },
    [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
        // A failing write returns before the real file is touched, so none of its bytes arrive,
        // not even a part of them.
        if (F(f)->owner->Hit(F(f)->owner->writesLeft_)) return F(f)->owner->error_.load();
        return F(f)->real()->pMethods->xWrite(F(f)->real(), in, n, at);
    },
    [](sqlite3_file* f, sqlite3_int64 size) {
        return F(f)->real()->pMethods->xTruncate(F(f)->real(), size);
    },
    [](sqlite3_file* f, int flags) {
        // A failed sync reports this code whatever `error` FailFrom was given; that one is for
        // writes.
        if (F(f)->owner->Hit(F(f)->owner->syncsLeft_)) return SQLITE_IOERR_FSYNC;
        return F(f)->real()->pMethods->xSync(F(f)->real(), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) {
        return F(f)->real()->pMethods->xFileSize(F(f)->real(), size);
    },
    [](sqlite3_file* f, int l) { return F(f)->real()->pMethods->xLock(F(f)->real(), l); },
    [](sqlite3_file* f, int l) { return F(f)->real()->pMethods->xUnlock(F(f)->real(), l); },
    [](sqlite3_file* f, int* out) {
        return F(f)->real()->pMethods->xCheckReservedLock(F(f)->real(), out);
    },
    [](sqlite3_file* f, int op, void* arg) {
        return F(f)->real()->pMethods->xFileControl(F(f)->real(), op, arg);
    },
    [](sqlite3_file* f) { return F(f)->real()->pMethods->xSectorSize(F(f)->real()); },
    [](sqlite3_file* f) { return F(f)->real()->pMethods->xDeviceCharacteristics(F(f)->real()); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return F(f)->real()->pMethods->xShmMap(F(f)->real(), region, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return F(f)->real()->pMethods->xShmLock(F(f)->real(), offset, n, flags);
    },
    [](sqlite3_file* f) { F(f)->real()->pMethods->xShmBarrier(F(f)->real()); },
    [](sqlite3_file* f, int deleteFlag) {
        return F(f)->real()->pMethods->xShmUnmap(F(f)->real(), deleteFlag);
    },
    [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
        return F(f)->real()->pMethods->xFetch(F(f)->real(), at, n, out);
    },
    [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        return F(f)->real()->pMethods->xUnfetch(F(f)->real(), at, p);
    },
};

}  // namespace town::testkit
