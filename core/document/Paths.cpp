#include "core/document/Paths.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/UCommandLineParam.h"

#include <QDir>

namespace Paths {
namespace {

QString SchemataPath() {
    const QString path = GetExePath() + QString::fromUtf16(BasicDecl::cSchemataDirName);
    // Callers only need the name; a read-only installation may refuse the folder.
    QDir().mkdir(path);
    return path;
}

} // namespace

QString GetExePath() {
    return TCommandLineParameter::GetModulePath();
}

QString GetBasicUnitPath() {
    return SchemataPath();
}

QString GetSigniPath() {
    return SchemataPath();
}

QString GetAddDataTempPath() {
    return SchemataPath();
}

QString GetLineDesignPath() {
    return SchemataPath();
}

} // namespace Paths
