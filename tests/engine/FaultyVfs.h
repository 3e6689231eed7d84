// A fault-injecting SQLite file layer for tests: while installed (as SQLite's default, so the
// store under test uses it without knowing), it passes everything to the real layer except what
// the chosen fault forbids. DiskFull fails every write and truncation with SQLITE_FULL, as
// ENOSPC does; ReadOnlyFolder refuses to create or delete files and to write, as a read-only
// folder does (existing files open, but only for reading). Tests run as root, where a folder's
// permission bits do not stop writes, so this is how such faults are shown.
#pragma once

#include <sqlite3.h>

#include <cstring>

class FaultyVfs {
public:
    enum class Fault { None = 0, DiskFull = 1, ReadOnlyFolder = 2 };

    explicit FaultyVfs(Fault fault = Fault::None) {
        State().fault = fault;
        Real() = sqlite3_vfs_find(nullptr);
        sqlite3_vfs& vfs = Vfs();
        vfs = *Real();
        vfs.zName = "faulty";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
        vfs.pNext = nullptr;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        sqlite3_vfs_register(&vfs, /*makeDflt=*/1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&Vfs());
        sqlite3_vfs_register(Real(), 1);
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // The fault can change while connections are open: space freed, the folder made writable.
    void Set(Fault fault) {
        State().fault = fault;
        State().writesLeft = -1;
    }
    // The disk fills up after n more writes succeed.
    void FillAfterWrites(int n) { State().writesLeft = n; }
    // Writes that reached the real layer so far.
    static int Writes() { return State().writes; }

private:
    struct File {
        sqlite3_file base;   // must come first: SQLite sees this
        sqlite3_file* real;  // the real layer's file, right after this struct
        bool readOnly;
    };
    struct Shared {
        Fault fault = Fault::None;
        int writesLeft = -1;  // < 0: no countdown
        int writes = 0;
    };
    static Shared& State() {
        static Shared state;
        return state;
    }
    static sqlite3_vfs*& Real() {
        static sqlite3_vfs* real = nullptr;
        return real;
    }
    static sqlite3_vfs& Vfs() {
        static sqlite3_vfs vfs;
        return vfs;
    }
    static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static bool Full() { return State().fault == Fault::DiskFull; }
    static bool ReadOnly() { return State().fault == Fault::ReadOnlyFolder; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* f = reinterpret_cast<File*>(file);
        f->base.pMethods = nullptr;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->readOnly = false;
        if (ReadOnly() && name != nullptr) {
            int exists = 0;
            Real()->xAccess(Real(), name, SQLITE_ACCESS_EXISTS, &exists);
            if (!exists) return SQLITE_CANTOPEN;
            if (flags & SQLITE_OPEN_READWRITE) {
                flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
            }
            f->readOnly = true;
        }
        const int rc = Real()->xOpen(Real(), name, f->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        if (f->readOnly && outFlags) *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
        f->base.pMethods = Methods(f->real->pMethods);
        return SQLITE_OK;
    }
    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        if (ReadOnly()) return SQLITE_IOERR_DELETE;
        return Real()->xDelete(Real(), name, syncDir);
    }
    static int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
        const int rc = Real()->xAccess(Real(), name, flags, out);
        if (rc == SQLITE_OK && ReadOnly() && flags == SQLITE_ACCESS_READWRITE) *out = 0;
        return rc;
    }

    static const sqlite3_io_methods* Methods(const sqlite3_io_methods* real) {
        static const sqlite3_io_methods* wrapped = nullptr;
        static sqlite3_io_methods methods;
        if (wrapped != real) {
            wrapped = real;
            methods = *real;
            methods.xClose = [](sqlite3_file* f) {
                const int rc = R(f)->pMethods->xClose(R(f));
                f->pMethods = nullptr;
                return rc;
            };
            methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
                return R(f)->pMethods->xRead(R(f), p, n, at);
            };
            methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
                Shared& state = State();
                if (state.writesLeft == 0) state.fault = Fault::DiskFull;
                if (Full()) return SQLITE_FULL;
                if (ReadOnly() || reinterpret_cast<File*>(f)->readOnly) return SQLITE_READONLY;
                if (state.writesLeft > 0) --state.writesLeft;
                ++state.writes;
                return R(f)->pMethods->xWrite(R(f), p, n, at);
            };
            methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                if (Full()) return SQLITE_FULL;
                if (ReadOnly()) return SQLITE_READONLY;
                return R(f)->pMethods->xTruncate(R(f), size);
            };
            methods.xSync = [](sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); };
            methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return R(f)->pMethods->xFileSize(R(f), size);
            };
            methods.xLock = [](sqlite3_file* f, int lock) { return R(f)->pMethods->xLock(R(f), lock); };
            methods.xUnlock = [](sqlite3_file* f, int lock) { return R(f)->pMethods->xUnlock(R(f), lock); };
            methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return R(f)->pMethods->xCheckReservedLock(R(f), out);
            };
            methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return R(f)->pMethods->xFileControl(R(f), op, arg);
            };
            methods.xSectorSize = [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); };
            methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return R(f)->pMethods->xDeviceCharacteristics(R(f));
            };
            // Shared memory (the -shm file of WAL mode) is made by the real layer itself; a
            // read-only folder cannot hold a new one.
            methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                if (ReadOnly()) return SQLITE_READONLY_CANTINIT;
                return R(f)->pMethods->xShmMap(R(f), page, size, extend, out);
            };
            methods.xShmLock = [](sqlite3_file* f, int at, int n, int flags) {
                return R(f)->pMethods->xShmLock(R(f), at, n, flags);
            };
            methods.xShmBarrier = [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); };
            methods.xShmUnmap = [](sqlite3_file* f, int del) { return R(f)->pMethods->xShmUnmap(R(f), del); };
            methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
                return R(f)->pMethods->xFetch(R(f), at, n, p);
            };
            methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                return R(f)->pMethods->xUnfetch(R(f), at, p);
            };
        }
        return &methods;
    }
};
