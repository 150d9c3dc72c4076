#include "core/database/DBSaveLog.h"

#include "base/rtl/DBClient.h"

#include <QFile>
#include <QFileInfo>

namespace DBSaveLog {

bool CopySaveLog(const QString& Source, const QString& Destination, const QString& Name) {
    const QString from = DBClient::TableFileName(Source, Name);
    const QString to = DBClient::TableFileName(Destination, Name);
    if (!QFileInfo(from).isFile()) return false;
    // A copy never overwrites; the old log goes first.
    if (QFileInfo::exists(to) && !QFile::remove(to)) return false;
    if (!QFile::copy(from, to)) return false;
    return QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
}

} // namespace DBSaveLog
