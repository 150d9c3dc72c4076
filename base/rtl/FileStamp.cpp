#include "base/rtl/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace Rtl {

TFileStamp StampOf(const struct stat& St) {
    TFileStamp s;
    s.Exists = true;
    s.Device = uint64_t(St.st_dev);
    s.Inode = uint64_t(St.st_ino);
    s.Size = int64_t(St.st_size);
    s.MTimeNs = int64_t(St.st_mtim.tv_sec) * 1000000000 + St.st_mtim.tv_nsec;
    return s;
}

TFileStamp StampOf(const QString& FileName) {
    struct stat st {};
    if (::stat(QFile::encodeName(FileName).constData(), &st) != 0) return TFileStamp();
    return StampOf(st);
}

} // namespace Rtl
