// What tells one version of a file on disk from another: its device and
// inode (a file replaced by renaming another over it has a new one), size
// and modification time to the nanosecond.
#pragma once

#include <QString>

#include <cstdint>

struct stat;

namespace Rtl {

struct TFileStamp {
    bool Exists = false;
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t MTimeNs = 0;
    friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

TFileStamp StampOf(const struct stat& St);
// A file that cannot be seen has the stamp of none (Exists false).
TFileStamp StampOf(const QString& FileName);

} // namespace Rtl
