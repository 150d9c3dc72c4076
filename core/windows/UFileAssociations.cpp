#include "core/windows/UFileAssociations.h"

#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString cDefaultSection = QStringLiteral("Default Applications");
const QString cAddedSection = QStringLiteral("Added Associations");
const QString cRemovedSection = QStringLiteral("Removed Associations");
// The releases whose entries count as this program's own for free extensions.
const char* const cReleases[] = {"Fluvon13.", "Fluvon12.", "Fluvon11.", "Fluvon10.", "Fluvon9.",
                                 "Fluvon8.",  "Fluvon7.",  "Fluvon6.",  "Fluvon5."};

bool& MachineWide() {
    static bool machineWide = false;
    return machineWide;
}

QString XdgHome(const char* Variable, const char* Fallback) {
    const QString value = qEnvironmentVariable(Variable);
    return QDir::isAbsolutePath(value) ? value : QDir::homePath() + QLatin1String(Fallback);
}
// The first absolute folder of a list of the XDG base directories.
QString XdgFirstDir(const char* Variable, const char* Fallback) {
    for (const QString& folder : qEnvironmentVariable(Variable).split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder)) return QDir::cleanPath(folder);
    return QString::fromLatin1(Fallback);
}
// The user's folders, or the machine's for every user.
QString DataHome() {
    return MachineWide() ? XdgFirstDir("XDG_DATA_DIRS", "/usr/local/share")
                         : XdgHome("XDG_DATA_HOME", "/.local/share");
}
QString ConfigHome() {
    return MachineWide() ? XdgFirstDir("XDG_CONFIG_DIRS", "/etc/xdg")
                         : XdgHome("XDG_CONFIG_HOME", "/.config");
}
QString MimeAppsFile() {
    return ConfigHome() + QStringLiteral("/mimeapps.list");
}
QString ApplicationsFolder() {
    return DataHome() + QStringLiteral("/applications");
}
QString MimePackagesFolder() {
    return DataHome() + QStringLiteral("/mime/packages");
}
QString FQAltSection(const QString& Ext) {
    return QStringLiteral("FileAssociations\\.") + Ext;
}

// A desktop-entry file as ordered sections of "key=value" lines.
struct TIniLines {
    QStringList Lines;
    bool Load(const QString& FileName) {
        QFile file(FileName);
        Lines.clear();
        if (!file.exists()) return true;
        if (!file.open(QIODevice::ReadOnly)) return false;
        Lines = QString::fromUtf8(file.readAll()).split(u'\n');
        while (!Lines.isEmpty() && Lines.last().isEmpty())
            Lines.removeLast();
        return true;
    }
    bool Save(const QString& FileName) const {
        QDir().mkpath(QFileInfo(FileName).absolutePath());
        QSaveFile file(FileName);
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write((Lines.join(u'\n') + u'\n').toUtf8());
        return file.commit();
    }
    // Index of the line "key=..." in the section, -1 when missing; End: the
    // index after the section's last line (-1 without the section).
    int Find(const QString& Section, const QString& Key, int* End = nullptr) const {
        int found = -1;
        bool inSection = false;
        int end = -1;
        for (int i = 0; i < Lines.size(); ++i) {
            const QString line = Lines[i].trimmed();
            if (line.startsWith(u'[')) {
                if (inSection) break;
                inSection = line == u'[' + Section + u']';
                if (inSection) end = i + 1;
                continue;
            }
            if (!inSection) continue;
            if (!line.isEmpty()) end = i + 1;
            if (line.section(u'=', 0, 0).trimmed() == Key) found = i;
        }
        if (End) *End = end;
        return found;
    }
    QString Value(const QString& Section, const QString& Key) const {
        const int i = Find(Section, Key);
        return i < 0 ? QString() : Lines[i].section(u'=', 1).trimmed();
    }
    void Set(const QString& Section, const QString& Key, const QString& Value) {
        int end = -1;
        const int i = Find(Section, Key, &end);
        if (i >= 0) {
            Lines[i] = Key + u'=' + Value;
        } else if (end >= 0) {
            Lines.insert(end, Key + u'=' + Value);
        } else {
            if (!Lines.isEmpty()) Lines << QString();
            Lines << u'[' + Section + u']' << Key + u'=' + Value;
        }
    }
    bool Remove(const QString& Section, const QString& Key) {
        const int i = Find(Section, Key);
        if (i >= 0) Lines.removeAt(i);
        return i >= 0;
    }
};

// A desktop-entry Exec argument: quoted, with the reserved characters escaped.
QString ExecArgument(const QString& S) {
    QString quoted;
    for (const QChar c : S) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    // The desktop file's own escaping doubles every backslash once more.
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    // A percent sign of the path is no field code.
    quoted.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return u'"' + quoted + u'"';
}

void RunUpdate(const char* Program, const QString& Folder) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(Program));
    if (program.isEmpty()) return;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, {Folder});
    if (process.waitForStarted()) process.waitForFinished(60000);
}

bool KindHasDocument(TECalcKind Kind) {
    return CalcTypes::IsValidCalcKind(Kind) && CalcTypes::CalcSCM(Kind) != nullptr;
}

bool KindActivated(TECalcKind Kind) {
    try {
        return Fluvon::SaaS::Configuration::SaaSConfiguration().ActivateModule(Kind);
    } catch (...) {
        return true;
    }
}

// Every list alive, for the language change. Main thread only.
std::vector<TFileExtAssociations*>& LiveLists() {
    static std::vector<TFileExtAssociations*> live;
    return live;
}

} // namespace

TFileExtAssociations::TFileExtAssociations() {
    // No program yet: SetProgramName reads the list.
    LiveLists().push_back(this);
}

TFileExtAssociations::~TFileExtAssociations() {
    std::erase(LiveLists(), this);
}

QString TFileExtAssociations::GetBaseRegKey() {
    return Rtl::Translate(QStringLiteral("Fluvon11."));
}

QString TFileExtAssociations::ProgID(TECalcKind Kind) {
    return GetBaseRegKey() + QString::fromUtf16(BasicDecl::C_RegClassName[Kind]);
}

QString TFileExtAssociations::MimeType(TECalcKind Kind) {
    return QStringLiteral("application/x-fluvon-") +
           QString::fromUtf16(BasicDecl::C_RegClassName[Kind]).toLower();
}

QString TFileExtAssociations::DesktopFileName(const QString& ProgID) {
    return ProgID + QStringLiteral(".desktop");
}

QString TFileExtAssociations::DefaultApplication(const QString& MimeType) {
    TIniLines list;
    list.Load(MimeAppsFile());
    return list.Value(cDefaultSection, MimeType).section(u';', 0, 0).trimmed();
}

TFileExtCatList& TFileExtAssociations::FQFileExt() {
    if (FFQFileExt.Count() == 0) ReadFileExt();
    return FFQFileExt;
}

void TFileExtAssociations::SetCanModifyFileExtensions(bool Value) {
    FCanModifyFileExtensions = Value;
    for (const auto& handler : std::vector(CanModifyFileExtensionsChange))
        if (handler) handler();
}

void TFileExtAssociations::SetProgramName(const QString& Value) {
    if (Value == FProgramName) return;
    FProgramName = Value;
    ReadFileExt();
}

QString TFileExtAssociations::ProgramFile() const {
    const QString folder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(folder).filePath(QFileInfo(FProgramName).fileName());
}

void TFileExtAssociations::ReadFileExt() {
    if (FReading) return;
    FReading = true;
    try {
        SetCanModifyFileExtensions(true);
        FFQFileExt.Clear();
        for (int k = 0; k < cCalcKindCount; ++k) {
            const auto kind = TECalcKind(k);
            if (!KindHasDocument(kind) || !KindActivated(kind)) continue;
            if (FCanModifyFileExtensions && !HaveFileExtAccess(kind))
                SetCanModifyFileExtensions(false);
            const int32_t index = FFQFileExt.AddFileExtension(
                CalcTypes::ShownModuleCaption(kind), CalcTypes::CalcFileExt(kind).toLower(),
                int32_t(kind));
            FFQFileExt.GetItems(index)->Checked =
                DefaultApplication(MimeType(kind)) == DesktopFileName(ProgID(kind));
        }
    } catch (...) {
        SetCanModifyFileExtensions(false);
    }
    FReading = false;
}

bool TFileExtAssociations::HaveFileExtAccess(TECalcKind /*Kind*/) {
    for (const QString& folder : {ApplicationsFolder(), MimePackagesFolder(), ConfigHome()}) {
        if (!QDir().mkpath(folder)) return false;
        if (!QFileInfo(folder).isWritable()) return false;
    }
    const QFileInfo list(MimeAppsFile());
    return !list.exists() || list.isWritable();
}

bool TFileExtAssociations::RepairFileExt(TECalcKind Kind) {
    const QString progID = ProgID(Kind);
    const QString type = MimeType(Kind);
    const QString ext = CalcTypes::CalcFileExt(Kind).toLower();
    const QString caption = CalcTypes::ShownModuleCaption(Kind);
    const QString name =
        Rtl::Translate(QString::fromUtf16(BasicDecl::cProgNameAndVersion)) + u' ' + caption;
    // The MIME package: the kind's type, found by its extension.
    QString xml = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                      "  <mime-type type=\"%1\">\n"
                      "    <comment>%2</comment>\n"
                      "    <glob pattern=\"*.%3\"/>\n"
                      "  </mime-type>\n"
                      "</mime-info>\n")
                      .arg(type, name.toHtmlEscaped(), ext.toHtmlEscaped());
    if (!QDir().mkpath(MimePackagesFolder())) return false;
    QSaveFile package(MimePackagesFolder() + u'/' + progID.toLower() + QStringLiteral(".xml"));
    if (!package.open(QIODevice::WriteOnly)) return false;
    package.write(xml.toUtf8());
    if (!package.commit()) return false;
    // The desktop entry: open with the program, print with "/p".
    const QString program = ExecArgument(ProgramFile());
    const QFileInfo associator(QDir(QFileInfo(ProgramFile()).absolutePath()).filePath(QStringLiteral("FileAssociator")));
    const QString icon = associator.exists() ? associator.absoluteFilePath() : ProgramFile();
    TIniLines entry;
    entry.Lines = {QStringLiteral("[Desktop Entry]"),
                   QStringLiteral("Type=Application"),
                   QStringLiteral("Name=") + name,
                   QStringLiteral("Exec=") + program + QStringLiteral(" %f"),
                   QStringLiteral("Icon=") + icon,
                   QStringLiteral("MimeType=") + type + u';',
                   QStringLiteral("NoDisplay=true"),
                   QStringLiteral("Actions=Print;"),
                   QString(),
                   QStringLiteral("[Desktop Action Print]"),
                   QStringLiteral("Name=") + Rtl::Translate(QStringLiteral("&Drucken")).remove(u'&'),
                   QStringLiteral("Exec=") + program + QStringLiteral(" /p %f")};
    return entry.Save(ApplicationsFolder() + u'/' + DesktopFileName(progID));
}

bool TFileExtAssociations::WriteFileExt() {
    if (!FCanModifyFileExtensions) return false;
    try {
        TIniLines list;
        if (!list.Load(MimeAppsFile())) throw Exception(MimeAppsFile());
        for (int32_t i = 0; i < FFQFileExt.Count(); ++i) {
            TFileExtList* item = FFQFileExt.GetItems(i);
            const auto kind = TECalcKind(item->Tag);
            if (!KindHasDocument(kind) || item->Count() == 0) continue;
            if (!RepairFileExt(kind)) {
                SetCanModifyFileExtensions(false);
                continue;
            }
            const QString ext = item->Strings(0);
            const QString type = MimeType(kind);
            const QString ours = DesktopFileName(ProgID(kind));
            const QString owner = list.Value(cDefaultSection, type).section(u';', 0, 0).trimmed();
            if (item->Checked) {
                if (!owner.isEmpty() && owner != ours)
                    uRegisterOptions::RegWriteStr(FQAltSection(ext), QStringLiteral("FQAlt"), owner);
                list.Set(cDefaultSection, type, ours + u';');
            } else if (owner.isEmpty() || owner == ours) {
                const QString previous = uRegisterOptions::RegReadStr(
                    FQAltSection(ext), QStringLiteral("FQAlt"), QString());
                if (!previous.isEmpty()) {
                    list.Set(cDefaultSection, type, previous + u';');
                    uRegisterOptions::RegDeleteValue(FQAltSection(ext), QStringLiteral("FQAlt"));
                } else {
                    list.Remove(cDefaultSection, type);
                }
            }
            // The user's own choices for the type go, as the association is decided here.
            list.Remove(cAddedSection, type);
            list.Remove(cRemovedSection, type);
        }
        if (!list.Save(MimeAppsFile())) throw Exception(MimeAppsFile());
        if (FCanModifyFileExtensions) {
            RunUpdate("update-mime-database", DataHome() + QStringLiteral("/mime"));
            RunUpdate("update-desktop-database", ApplicationsFolder());
        }
        return true;
    } catch (...) {
        SetCanModifyFileExtensions(false);
        return false;
    }
}

void TFileExtAssociations::SelectAllFreeExtensions() {
    TIniLines list;
    list.Load(MimeAppsFile());
    for (int32_t i = 0; i < FFQFileExt.Count(); ++i) {
        TFileExtList* item = FFQFileExt.GetItems(i);
        const auto kind = TECalcKind(item->Tag);
        if (!KindHasDocument(kind)) continue;
        const QString owner = list.Value(cDefaultSection, MimeType(kind)).section(u';', 0, 0).trimmed();
        if (owner.isEmpty()) {
            item->Checked = true;
            continue;
        }
        bool own = false;
        for (const char* release : cReleases)
            own = own || owner.compare(DesktopFileName(Rtl::Translate(QLatin1String(release)) +
                                                      QString::fromUtf16(BasicDecl::C_RegClassName[kind])),
                                       Qt::CaseInsensitive) == 0;
        item->Checked = own;
    }
}

namespace UFileAssociations {

void SetMachineWide(bool Value) {
    MachineWide() = Value;
}

bool IsMachineWide() {
    return MachineWide();
}

bool RegisterExtensions(const QStringList& Parameters) {
    const QString first = Parameters.value(0);
    const bool all = first.compare(QStringLiteral("/Connect:All"), Qt::CaseInsensitive) == 0;
    const bool free = first.compare(QStringLiteral("/Connect:Free"), Qt::CaseInsensitive) == 0;
    const bool del = first.compare(QStringLiteral("/Connect:Del"), Qt::CaseInsensitive) == 0;
    if (!all && !free && !del) return false;
    QCoreApplication::processEvents();
    TFileExtAssociations associations;
    associations.SetProgramName(QCoreApplication::applicationFilePath());
    if (associations.CanModifyFileExtensions()) {
        TFileExtCatList& list = associations.FQFileExt();
        if (all) list.CheckAll();
        if (del) list.UncheckAll();
        if (free) associations.SelectAllFreeExtensions();
        associations.WriteFileExt();
        uRegisterOptions::RegWriteBool(QStringLiteral("General"),
                                       QStringLiteral("AskForFileAssociationsP"), false);
    } else {
        YRKComCtrls::YRKMessageDlg(Rtl::Translate(QStringLiteral("No permission to modify file extensions.")),
                                   mtWarning, {mbOK}, 0);
    }
    return true;
}

bool RegisterExtensions() {
    const QStringList arguments =
        QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    return RegisterExtensions(arguments.mid(1));
}

void LanguageChanged() {
    // A list that a reading frees leaves the list of those alive.
    const std::vector<TFileExtAssociations*> live = LiveLists();
    for (TFileExtAssociations* list : live) {
        const auto& now = LiveLists();
        if (std::find(now.begin(), now.end(), list) == now.end()) continue;
        if (list->FQFileExtRead()) list->ReadFileExt();
    }
}

} // namespace UFileAssociations
