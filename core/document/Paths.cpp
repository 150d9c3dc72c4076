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

QString GetMachineDataPath() {
    // Relative entries are invalid and skipped; without an absolute one the
    // standard's default holds.
    const QStringList dirs = qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts);
    QString base = QStringLiteral("/usr/local/share");
    for (const QString& dir : dirs)
        if (QDir::isAbsolutePath(dir)) {
            base = dir;
            break;
        }
    return QDir::cleanPath(base + QStringLiteral("/fluvon")) + u'/';
}

QString GetMachineTemplatePath() {
    return GetMachineDataPath() + QString::fromUtf16(BasicDecl::cTemplateDirName);
}

namespace {

QString& ShippedTemplateBase() {
    static QString folder;
    return folder;
}

} // namespace

QString GetShippedTemplatePath() {
    const QString& base = ShippedTemplateBase();
    return (base.isEmpty() ? GetExePath() : base) +
           QString::fromUtf16(BasicDecl::cTemplateDirName);
}

void SetShippedTemplateBase(const QString& Folder) {
    ShippedTemplateBase() =
        Folder.isEmpty() || Folder.endsWith(u'/') ? Folder : Folder + u'/';
}

} // namespace Paths
