#include "base/help/HelpFunc.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/SpecialChar.h"
#include "base/declarations/TypUtils.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpFilePack.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/settings/RegistryStore.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncHtml.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMetaObject>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QVariant>
#include <QWidget>

#include <mutex>

namespace HelpFunc {

constinit const TResourceString rsHilfeDir{u"rsHilfeDir", u"Hilfe\\(n.t.)"};
constinit const TResourceString rsHelpSourceDir{u"rsHelpSourceDir", u"Source\\(n.t.)"};
constinit const TResourceString rsNeuerEintrag{u"rsNeuerEintrag", u"Neuer Eintrag"};
constinit const TResourceString rs_FqhpName{u"rs_FqhpName", u"de"};

namespace {

constinit const THlpInfos cBaseInfos;
constinit const THlpInfos* gInfos = &cBaseInfos;

// Folder texts keep their backslash as dictionary keys; on disk they use "/".
QString DiskFolder(const QString& Text) {
    return StrFunc::FileNameSlash(Text, false);
}

QString ProgramFolder() {
    return QCoreApplication::instance()
               ? StrFunc::MakeFilePath(QCoreApplication::applicationDirPath())
               : QString();
}

QString ProgramBaseName() {
    return QCoreApplication::instance()
               ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
               : QString();
}

} // namespace

const THlpInfos& HlpInfoClass() {
    return *gInfos;
}

void RegisterHlpInfo(const THlpInfos* AInfos) {
    gInfos = AInfos ? AInfos : &cBaseInfos;
}

namespace {

// The user's own help folder, which authoring on an installation works in.
QString OwnHelpFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : StrFunc::MakeFilePath(data) + QStringLiteral("fluvon/");
}

// Copies the files below From that To lacks; the authoring tools' build
// folders are no part of the help.
void CopyMissingFiles(const QString& From, const QString& To) {
    const QDir root(QDir(From).canonicalPath());
    if (!root.exists()) return;
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = root.relativeFilePath(file);
        if (relative.startsWith(QStringLiteral("_build_")) ||
            relative.contains(QStringLiteral("/_build_")))
            continue;
        const QString target = To + relative;
        if (QFileInfo::exists(target)) continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

// The user's help folder gets what it lacks of the program's help: both
// languages' folders and the context tables, those beside the program or,
// where an installation keeps them only in the help file pack, the pack's.
// Once per process; files the user has are never replaced.
void SeedOwnHelp(const QString& Own, const QString& Program) {
    static std::mutex guard;
    static QSet<QString> seeded;
    const std::lock_guard lock(guard);
    if (seeded.contains(Own)) return;
    seeded.insert(Own);
    QDir().mkpath(Own);
    for (const QString& language : {QStringLiteral("Hilfe/"), QStringLiteral("Help/")})
        CopyMissingFiles(Program + language, Own + language);
    for (const QString& name : QDir(Program).entryList({QStringLiteral("*.ccx")}, QDir::Files))
        if (!QFileInfo::exists(Own + name)) QFile::copy(Program + name, Own + name);
    try {
        const TRTHelpFiles& pack = UHelpFilePack::RTHelpFiles();
        const TStringList* names = pack.CcxFileNames();
        for (int32_t i = 0; names && i < names->Count() && i < int32_t(pack.Ccx().size()); ++i) {
            const QString target = Own + StrFunc::FQExtractFileName(names->Strings(i), u'/');
            if (pack.Ccx()[i] && !QFileInfo::exists(target))
                pack.Ccx()[i]->SaveToFile(target, teANSI);
        }
    } catch (const std::exception&) {
        // No pack beside the program: the tables beside it were all there is.
    }
}

} // namespace

QString HelpFilesFolder() {
    const QString program = ProgramFolder();
    if (program.isEmpty() || !CanEditHelp()) return program;
    // Authoring stays beside the program only where the machine's options
    // name a help folder (the author's choice) and the program's folder
    // takes files; else it works on the user's copy, whoever may write the
    // program's folder.
    if (QFileInfo(program).isWritable() &&
        !uRegisterOptions::GetStringFromRegistry(rkMainOptions, ofCHMHelpPath, rrmOnlyLM).isEmpty())
        return program;
    const QString own = OwnHelpFolder();
    if (own.isEmpty()) return program;
    SeedOwnHelp(own, program);
    return own;
}

QString HelpBaseFolder() {
    const QString base =
        uRegisterOptions::GetStringFromRegistry(rkMainOptions, ofCHMHelpPath, rrmOnlyLM);
    return base.isEmpty() ? HelpFilesFolder() : StrFunc::MakeFilePath(base);
}

bool CanEditHelp() {
    try {
        TRegistry reg(BasicDecl::cRootKey);
        const QString key = StrFunc::ConcatPath(BasicDecl::rsProgramKey.Text(),
                                                QStringLiteral("Help"), false, u'\\');
        if (!reg.KeyExists(u'\\' + key) || !reg.OpenKeyReadOnly(u'\\' + key)) return false;
        const QString value = QStringLiteral("CanEdit");
        return reg.ValueExists(value) && reg.ReadBool(value);
    } catch (const Exception&) {
        // A value of another type is no switch.
        return false;
    }
}

void BuildProjectFiles(const QString& /*AFileName*/, QObject* /*AControl*/) {
    CanEditHelp();
}

} // namespace HelpFunc

using namespace HelpFunc;

namespace {

// The folder texts carry "(n.t.)" only to be keys of their own in the
// dictionary; where no translation replaces them, the German folder stands.
QString FolderText(const TResourceString& Text, bool Translated) {
    QString s = Translated ? Text.Text() : QString::fromUtf16(Text.Source);
    if (s.endsWith(QStringLiteral("(n.t.)"))) s.chop(6);
    return s;
}

constexpr char cHelpContextProperty[] = "HelpContext";
const QString cCommon = QStringLiteral("Common");
const QString cHtm = QStringLiteral(".htm");

bool EndsWithHtm(const QString& S) {
    return S.endsWith(cHtm, Qt::CaseInsensitive);
}

bool FileThere(const QString& FileName) {
    return !StrFunc::ExistingFileName(FileName).isEmpty();
}

QString NameOf(const QObject* AObject) {
    return AObject ? AObject->objectName() : QString();
}

} // namespace

// ---- Controls ----

QString THlpInfos::InternalGetTopicFN(QObject* AControl) const {
    return GetCtrlName(AControl);
}

const QMetaObject* THlpInfos::GetCtrlClass(QObject* AControl) const {
    return AControl ? AControl->metaObject() : nullptr;
}

QString THlpInfos::GetCtrlClassName(QObject* AControl) const {
    return AControl ? QString::fromLatin1(AControl->metaObject()->className()) : QString();
}

int32_t THlpInfos::GetCtrlClassImage(QObject* /*AControl*/) const {
    return -1;
}

QString THlpInfos::GetCtrlName(QObject* AControl) const {
    return NameOf(AControl);
}

QString THlpInfos::GetCtrlTitle(QObject* AControl, int32_t /*SwitchIndex*/,
                                bool /*UseForTOC*/) const {
    return GetCtrlCaption(AControl);
}

QString THlpInfos::GetCtrlTitlePath(QObject* AControl, QObject* ARootControl,
                                    int32_t SwitchIndex) const {
    if (AControl == ARootControl) return GetCtrlTitle(AControl, SwitchIndex, false);
    const QString separator = QStringLiteral(" / ");
    QString result;
    for (QObject* c = AControl; c && c != ARootControl; c = c->parent())
        if (IsValidCtrl(c)) result = GetCtrlTitle(c, SwitchIndex, false) + separator + result;
    if (!result.isEmpty()) result.chop(separator.size());
    return result;
}

QString THlpInfos::GetCtrlCaption(QObject* AControl) const {
    const QString caption = QStringLiteral("Caption");
    if (!TypUtils::HasProperty(AControl, caption)) return QString();
    try {
        return TypUtils::GetStrProperty(AControl, caption);
    } catch (const Exception&) {
        // A "Caption" that is no text is no caption.
        return QString();
    }
}

QObject* THlpInfos::GetCtrlRlvParent(QObject* AControl) const {
    return AControl ? AControl->parent() : nullptr;
}

int32_t THlpInfos::GetCtrlHelpContext(QObject* AControl, int32_t /*SwitchIndex*/,
                                      const QString& /*DepSwitch*/,
                                      int32_t /*DepSwitchIndex*/) const {
    const QObject* control = GetRlvCtrl(AControl);
    return control ? control->property(cHelpContextProperty).toInt() : 0;
}

int32_t THlpInfos::GetDsgHelpContext(QObject* AControl, int32_t SwitchIndex,
                                     const QString& /*DepSwitch*/,
                                     int32_t /*DepSwitchIndex*/) const {
    return GetCtrlHelpContext(AControl, SwitchIndex, QString(), -1);
}

QString THlpInfos::HTMLTitle(const QString& AFileName) const {
    // A name that is not there as given is a page of the source folder.
    const QString disk = StrFunc::FileNameSlash(AFileName, false);
    QFile file(QFileInfo::exists(disk) ? disk : HlpSourceDir(-1) + disk);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = title.match(QString::fromUtf8(file.readAll()));
    if (!m.hasMatch()) return QString();
    QString text = m.captured(1).simplified();
    text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

int32_t THlpInfos::GetCtrlBaseContext(QObject* /*AControl*/) const {
    return 1;
}

void THlpInfos::SetCtrlHelpContext(QObject* AControl, int32_t Value) const {
    if (QObject* control = GetRlvCtrl(AControl)) control->setProperty(cHelpContextProperty, Value);
}

QObject* THlpInfos::GetRlvCtrl(QObject* AControl) const {
    return AControl;
}

bool THlpInfos::IsValidCtrl(QObject* /*AControl*/) const {
    return true;
}

bool THlpInfos::IsRlvCtrl(QObject* AControl) const {
    return GetRlvCtrl(AControl) == AControl && IsValidCtrl(AControl);
}

QString THlpInfos::GetCtrlProjName(QObject* /*AControl*/) const {
    return QString();
}

QWidget* THlpInfos::GetFirstCtrl(QObject* AParent) const {
    if (!AParent) return nullptr;
    for (QObject* child : AParent->children())
        if (child->isWidgetType()) return static_cast<QWidget*>(child);
    return nullptr;
}

QWidget* THlpInfos::GetNextCtrl(QObject* APrevControl, QObject* AParent) const {
    if (!APrevControl || !AParent) return nullptr;
    const QObjectList& children = AParent->children();
    const qsizetype start = children.indexOf(APrevControl);
    if (start < 0) return nullptr;
    for (qsizetype i = start + 1; i < children.size(); ++i)
        if (children[i]->isWidgetType()) return static_cast<QWidget*>(children[i]);
    return nullptr;
}

bool THlpInfos::CtrlIsSwitch(QObject* /*AControl*/) const {
    return false;
}

bool THlpInfos::WantStates(QObject* AControl) const {
    return CtrlIsSwitch(AControl);
}

bool THlpInfos::CtrlIsSection(QObject* AControl) const {
    if (qobject_cast<const QGroupBox*>(AControl)) return true;
    const QString className = GetCtrlClassName(AControl);
    return className == QStringLiteral("TYRKcxPageControl") ||
           className == QStringLiteral("TcxTabSheet");
}

int32_t THlpInfos::CtrlSwitchState(QObject* /*AControl*/) const {
    return -1;
}

void THlpInfos::SwitchStates(QObject* /*AControl*/, TStringList& AList) const {
    AList.Clear();
}

int32_t THlpInfos::SwitchStateCount(QObject* /*AControl*/) const {
    return 0;
}

QString THlpInfos::SwitchState(QObject* /*AControl*/, int32_t /*Index*/) const {
    return QString();
}

// ---- Identifiers ----

int32_t THlpInfos::GetDsgHelpContext(const QString& Ident, const QString& ProjName) const {
    return GetIdentHelpContext(Ident, ProjName);
}

int32_t THlpInfos::GetIdentBaseContext(const QString& /*ProjName*/) const {
    return 1;
}

int32_t THlpInfos::GetIdentHelpContext(const QString& /*Ident*/,
                                       const QString& /*ProjName*/) const {
    return 0;
}

void THlpInfos::SetIdentHelpContext(const QString& /*Ident*/, int32_t /*Value*/,
                                    const QString& /*ProjName*/) const {}

// ---- Topic files ----

QString THlpInfos::GetTopicFN(QObject* AControl, int32_t SwitchIndex, const QString& DepSwitch,
                              int32_t DepSwitchIndex) const {
    QString name = HlpInfoClass().InternalGetTopicFN(AControl);
    if (name.isEmpty()) return QString();
    name = StrFunc::ConvertToFN(name);
    if (!EndsWithHtm(name)) name += cHtm;
    if (SwitchIndex >= 0)
        name = name.chopped(cHtm.size()) + QStringLiteral("_index%1").arg(SwitchIndex) + cHtm;
    if (!DepSwitch.isEmpty())
        name = name.chopped(cHtm.size()) +
               QStringLiteral("_%1_index%2").arg(DepSwitch).arg(DepSwitchIndex) + cHtm;
    return name;
}

QString THlpInfos::GetTopicFN(const QString& Ident) const {
    return EndsWithHtm(Ident) ? Ident : Ident + cHtm;
}

QString THlpInfos::GetTopicFNDir(QObject* AControl, const QString& SubDir, int32_t SwitchIndex,
                                 const QString& DepSwitch, int32_t DepSwitchIndex,
                                 int32_t LanguageId) const {
    return StrFunc::ConcatPath(HlpSourceDir(LanguageId) + SubDir,
                               GetTopicFN(AControl, SwitchIndex, DepSwitch, DepSwitchIndex), false);
}

QString THlpInfos::GetTopicFNDir(const QString& Ident, const QString& SubDir,
                                 int32_t LanguageId) const {
    return StrFunc::ConcatPath(HlpSourceDir(LanguageId) + SubDir, GetTopicFN(Ident), false);
}

QString THlpInfos::GetTopicFNPath(QObject* AControl, int32_t SwitchIndex, const QString& ProjName,
                                  const QString& DepSwitch, int32_t DepSwitchIndex,
                                  int32_t LanguageId) const {
    return StrFunc::ConcatPath(
        HlpSourceDir(LanguageId),
        GetTopicFNRelPath(AControl, SwitchIndex, ProjName, DepSwitch, DepSwitchIndex), false);
}

QString THlpInfos::GetTopicFNPath(const QString& Ident, const QString& ProjName,
                                  int32_t LanguageId) const {
    return StrFunc::ConcatPath(HlpSourceDir(LanguageId), GetTopicFNRelPath(Ident, ProjName), false);
}

QString THlpInfos::GetTopicFNRelPath(QObject* AControl, int32_t SwitchIndex,
                                     const QString& ProjName, const QString& DepSwitch,
                                     int32_t DepSwitchIndex) const {
    return StrFunc::ConcatPath(
        GetTopicRelPath(AControl, SwitchIndex, ProjName, DepSwitch, DepSwitchIndex),
        GetTopicFN(AControl, SwitchIndex, DepSwitch, DepSwitchIndex), false);
}

QString THlpInfos::GetTopicFNRelPath(const QString& Ident, const QString& ProjName) const {
    return StrFunc::ConcatPath(GetTopicRelPath(Ident, ProjName), GetTopicFN(Ident), false);
}

QString THlpInfos::GetTopicRelPath(QObject* AControl, int32_t SwitchIndex, const QString& ProjName,
                                   const QString& DepSwitch, int32_t DepSwitchIndex) const {
    if (ProjName.isEmpty()) return cCommon;
    if (FileThere(GetTopicFNDir(AControl, ProjName, SwitchIndex, DepSwitch, DepSwitchIndex, -1)))
        return ProjName;
    if (FileThere(GetTopicFNDir(AControl, cCommon, SwitchIndex, DepSwitch, DepSwitchIndex, -1)))
        return cCommon;
    return ProjName;
}

QString THlpInfos::GetTopicRelPath(const QString& Ident, const QString& ProjName) const {
    if (ProjName.isEmpty()) return cCommon;
    if (FileThere(GetTopicFNDir(Ident, ProjName, -1))) return ProjName;
    if (FileThere(GetTopicFNDir(Ident, cCommon, -1))) return cCommon;
    return ProjName;
}

// ---- Folders and files ----

QString THlpInfos::RelHlpDir(int32_t LanguageId) const {
    switch (LanguageId) {
    case 0:
        return DiskFolder(QStringLiteral("Hilfe\\"));
    case 1:
        return DiskFolder(QStringLiteral("Help\\"));
    default:
        return DiskFolder(FolderText(rsHilfeDir, true));
    }
}

QString THlpInfos::HlpDir(int32_t LanguageId) const {
    return HelpBaseFolder() + RelHlpDir(LanguageId);
}

QString THlpInfos::HlpSourceDir(int32_t LanguageId) const {
    return HlpDir(LanguageId) + DiskFolder(FolderText(rsHelpSourceDir, true));
}

QString THlpInfos::RelToSourceDir(const QString& AFileName, bool WantBackSlash) const {
    return StrFunc::RelPath(AFileName, HlpSourceDir(-1), WantBackSlash);
}

QString THlpInfos::CCXFNPath() const {
    return HelpFilesFolder() + DiskFolder(FolderText(rsHilfeDir, false)) + ProgramBaseName() +
           QStringLiteral(".ccx");
}

QString THlpInfos::HHCFNPath(const QString& ProjName) const {
    return HlpSourceDir(-1) + StrFunc::ConvertToFN(ProjName) + QStringLiteral(".hhc");
}

QString THlpInfos::HHCFNPath(QObject* AComponent) const {
    return HHCFNPath(NameOf(AComponent));
}

QString THlpInfos::HHKFNPath(const QString& ProjName) const {
    return HlpSourceDir(-1) + StrFunc::ConvertToFN(ProjName) + QStringLiteral(".hhk");
}

QString THlpInfos::HHKFNPath(QObject* AComponent) const {
    return HHKFNPath(NameOf(AComponent));
}

QString THlpInfos::HHPFNPath(const QString& ProjName, int32_t LanguageId) const {
    return HlpSourceDir(LanguageId) + StrFunc::ConvertToFN(ProjName) + QStringLiteral(".hhp");
}

QString THlpInfos::HHPFNPath(QObject* AComponent) const {
    return HHPFNPath(NameOf(AComponent), -1);
}

QString THlpInfos::HUDFNPath(const QString& ProjName, int32_t LanguageId) const {
    if (ProjName.isEmpty()) return HlpSourceDir(LanguageId) + QStringLiteral("fluvon.hud");
    return HlpSourceDir(LanguageId) + StrFunc::ConvertToFN(ProjName) + QStringLiteral(".hud");
}

QString THlpInfos::HUDFNPath(QObject* AComponent) const {
    return HUDFNPath(NameOf(AComponent), -1);
}

QString THlpInfos::BKMFNPath(const QString& ProjName) const {
    if (ProjName.isEmpty()) return QStringLiteral("fluvon.bkm");
    return HelpFilesFolder() + StrFunc::ConvertToFN(ProjName) + QStringLiteral(".bkm");
}

QString THlpInfos::BKMFNPath(QObject* AComponent) const {
    return BKMFNPath(NameOf(AComponent));
}

QString THlpInfos::HAFFNPath(const QString& ProjName, int32_t LanguageId) const {
    if (ProjName.isEmpty()) return HlpSourceDir(LanguageId) + QStringLiteral("fluvon.haf");
    return HlpSourceDir(LanguageId) + StrFunc::ConvertToFN(ProjName) + QStringLiteral(".haf");
}

QString THlpInfos::HAFFNPath(QObject* AComponent) const {
    return HAFFNPath(NameOf(AComponent), -1);
}

QString THlpInfos::FqhpFNPath(int32_t /*LanguageId*/) const {
    return rs_FqhpName.Text();
}

QString THlpInfos::HHPTitle(QObject* /*AComponent*/) const {
    return QString();
}

// ---- Help of controls ----

int32_t THlpInfos::AddCtrlHlp(QObject* AControl) const {
    return UHelpContextIDs::DsgHelpContextIDs(GetCtrlProjName(AControl)).NewContextId(AControl, 0);
}

void THlpInfos::DelCtrlHlp(QObject* AControl) const {
    SetCtrlHelpContext(AControl, 0);
    UHelpContextIDs::DsgHelpContextIDs(GetCtrlProjName(AControl))
        .ControlToList(AControl, -1, -1, QString(), -1);
}

QString THlpInfos::FHIFNPath() const {
    return HelpFilesFolder() + DiskFolder(FolderText(rsHilfeDir, false)) + ProgramBaseName() +
           QStringLiteral(".fhi");
}

QString THlpInfos::GetCtrlModuleName(QObject* /*AControl*/) const {
    return QString();
}

int32_t THlpInfos::ActLangId() const {
    return FolderText(rsHilfeDir, true) == QStringLiteral("Hilfe\\") ? 0 : 1;
}

// ---- Topic pages ----

namespace {

// Pages and folders inside help files are written with "\\"; on disk "/".
QString OnDisk(const QString& Name) {
    return StrFunc::FileNameSlash(Name, false);
}

// A page as given when it exists so, else below the current source folder.
QString PageFile(const QString& AFileName) {
    const QString disk = OnDisk(AFileName);
    if (QFileInfo::exists(disk)) return disk;
    return HlpInfoClass().HlpSourceDir(-1) + disk;
}

// The sub-folder without the part it shares with the language's source folder.
QString SourceSubDir(const QString& SubDir, int32_t LanguageId) {
    QString sub = OnDisk(SubDir);
    const QString source = HlpInfoClass().HlpSourceDir(LanguageId);
    if (sub.startsWith(source, Qt::CaseInsensitive)) sub = sub.mid(source.size());
    while (sub.startsWith(u'/'))
        sub.remove(0, 1);
    return sub;
}

// The text of a file as the system's text lists read it (byte-order mark,
// else Windows-1252), every line followed by CR LF.
QString TextOfFile(const QString& AFileName) {
    TStringList lines;
    lines.LoadFromFile(AFileName);
    return lines.Text();
}

void SaveUtf8(const QString& AText, const QString& AFileName) {
    QDir().mkpath(QFileInfo(AFileName).absolutePath());
    TStringList lines;
    lines.SetText(AText);
    lines.SaveToFile(AFileName, teUTF8);
}

QString TemplateText(int32_t LanguageId) {
    return TextOfFile(HlpInfoClass().HlpSourceDir(LanguageId) +
                      QStringLiteral("TopicTemplate.htm"));
}

QString FillTemplate(QString AText, const QString& ATitle) {
    const QString title = StrFunc::HTMLReplaceSpecChars(ATitle, false, true);
    for (const QLatin1String name : {QLatin1String("Title"), QLatin1String("Banner")})
        AText.replace(QStringLiteral("<!-- Kelvo.HelpSystem(%1) -->").arg(name), title,
                      Qt::CaseInsensitive);
    return AText;
}

// Line feeds and carriage returns at both ends removed.
QString TrimLineBreaks(const QString& S) {
    qsizetype start = 0;
    qsizetype end = S.size();
    auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
    while (start < end && isBreak(S[start]))
        ++start;
    while (end > start && isBreak(S[end - 1]))
        --end;
    return S.mid(start, end - start);
}

QDateTime& SessionStart() {
    static QDateTime start;
    return start;
}

const QString cTimeFormat = QStringLiteral("yyyy-MM-dd hh-mm-ss");

} // namespace

void THlpInfos::SetHTMLTitle(const QString& AFileName, const QString& ATitle) const {
    StrFunc::SetHTMLFileTagContent(PageFile(AFileName), ATitle, QStringLiteral("title"));
}

QString THlpInfos::HTMLBanner(const QString& AFileName, bool WantPlainText) const {
    if (AFileName.isEmpty()) return QString();
    const QString page = PageFile(AFileName);
    if (!QFileInfo::exists(page)) return QString();
    QString banner =
        StrFunc::HTMLFileTagContent(page, QStringLiteral("p"), QStringLiteral("banner"));
    if (banner.isEmpty()) banner = StrFunc::HTMLFileTagContent(page, QStringLiteral("h1"));
    if (WantPlainText)
        banner =
            StrFunc::HTMLReplaceSpecChars(StrFunc::DelHTMLTags(TrimLineBreaks(banner)), true, true);
    return banner;
}

QString THlpInfos::HTMLFNExternal(const QString& AFileName) const {
    const qsizetype cut = std::max(AFileName.lastIndexOf(u'\\'), AFileName.lastIndexOf(u'/')) + 1;
    return AFileName.left(cut) + QStringLiteral("Extern_") + AFileName.mid(cut) + cHtm;
}

QString THlpInfos::HeadlineToTitle(const QString& AHeadline) const {
    QString s = StrFunc::HTMLTrimComments(AHeadline);
    s.replace(QStringLiteral("<sup>"), QStringLiteral("^"), Qt::CaseInsensitive)
        .replace(QStringLiteral("<sub>"), QStringLiteral("&lt;"), Qt::CaseInsensitive)
        .replace(QStringLiteral("</sub>"), QStringLiteral("&gt;"), Qt::CaseInsensitive);
    s = StrFunc::DelHTMLTags(s);
    // The ampersand and the non-breaking space come first in the table and
    // are left out, so that entities already written stay as they are.
    for (std::size_t i = 2; i + 1 < SpecialChar::HTMLsc.size(); ++i)
        s.replace(QString::fromUtf16(SpecialChar::HTMLsc[i][1]),
                  QString::fromUtf16(SpecialChar::HTMLsc[i][0]), Qt::CaseSensitive);
    s.replace(QChar(0x00A0), QChar(u' '));
    for (const auto& greek : SpecialChar::AsciiGreek)
        s.replace(QString::fromUtf16(greek[0]), u'{' + QString::fromUtf16(greek[1]) + u'}',
                  Qt::CaseSensitive);
    return TrimLineBreaks(s);
}

bool THlpInfos::FileIsOriginal(QObject* AControl, const QString& SubDir,
                               int32_t SwitchIndex) const {
    const QString page =
        GetTopicFNDir(AControl, SourceSubDir(SubDir, -1), SwitchIndex, QString(), -1, -1);
    return PageIsOriginal(page, AControl, SwitchIndex);
}

bool THlpInfos::FileIsOriginal(QObject* AControl, const QString& SubDir, int32_t SwitchIndex,
                               const QString& AFileName) const {
    const QString page =
        StrFunc::ConcatPath(HlpSourceDir(-1) + SourceSubDir(SubDir, -1), OnDisk(AFileName), false);
    return PageIsOriginal(page, AControl, SwitchIndex);
}

bool THlpInfos::PageIsOriginal(const QString& APage, QObject* AControl,
                               int32_t SwitchIndex) const {
    if (!QFileInfo::exists(APage)) return false;
    try {
        return TextOfFile(APage) == CreateTopicFile(AControl, SwitchIndex);
    } catch (const Exception&) {
        // Without the template nobody can tell: the page counts as the
        // author's and is kept.
        return false;
    }
}

void THlpInfos::DelFile(QObject* AControl, const QString& SubDir, int32_t SwitchIndex) const {
    const QString page =
        GetTopicFNDir(AControl, SourceSubDir(SubDir, -1), SwitchIndex, QString(), -1, -1);
    if (QFileInfo::exists(page)) QFile::remove(page);
}

void THlpInfos::GetDependedFiles(TStringList& AFileList, const QString& AFileName) const {
    const QString page = HlpSourceDir(-1) + OnDisk(AFileName);
    QString text;
    try {
        text = TextOfFile(page);
    } catch (const Exception&) {
        // A link to a page that is not there is the link report's business.
        return;
    }
    const QString source = StrFunc::FileNameSlash(AFileName, true);
    const QString folder = source.left(source.lastIndexOf(u'\\') + 1);
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'<', pos);
        if (open < 0) break;
        const qsizetype close = text.indexOf(u'>', open);
        if (close < 0) break;
        pos = close + 1;
        QString name;
        QStringList names;
        QStringList values;
        bool closing = false;
        StrFunc::DecryptHTMLToken(text.mid(open, close - open + 1), name, names, values, nullptr,
                                  closing);
        if (closing) continue;
        QString attribute;
        if (name.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("link"), Qt::CaseInsensitive) == 0)
            attribute = QStringLiteral("href");
        else if (name.compare(QLatin1String("img"), Qt::CaseInsensitive) == 0)
            attribute = QStringLiteral("src");
        else
            continue;
        const qsizetype at = names.indexOf(attribute);
        if (at < 0 || at >= values.size()) continue;
        QString value = values[at];
        if (value.isEmpty() || value.startsWith(QLatin1String("mk:"), Qt::CaseInsensitive))
            continue;
        if (value.startsWith(QLatin1String("../")) || value.startsWith(QLatin1String("..\\")))
            value = value.mid(3);
        else
            value = folder + value;
        value = StrFunc::FileNameSlash(value, true);
        if (AFileList.IndexOf(value) >= 0) continue;
        AFileList.Add(value);
        if (value.endsWith(cHtm, Qt::CaseInsensitive)) GetDependedFiles(AFileList, value);
    }
}

QString THlpInfos::GetBackupDir() const {
    QDateTime& start = SessionStart();
    if (!start.isValid()) start = QDateTime::currentDateTime();
    const QString folder = HelpFilesFolder() + QStringLiteral("Hilfe-Backups/Session ") +
                           start.toString(cTimeFormat) + u'/';
    // Made again should someone have removed it meanwhile.
    QDir().mkpath(folder);
    return folder;
}

void THlpInfos::BackupFile(const QString& AFileName) {
    const QString source = OnDisk(AFileName);
    const QFileInfo info(source);
    if (!info.isFile()) return;
    const QString folder = HlpInfoClass().GetBackupDir();
    const QString stem = folder + info.completeBaseName() + u' ' +
                         QDateTime::currentDateTime().toString(cTimeFormat);
    const QString ext = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // QFile::copy never replaces an existing file; a name taken meanwhile by
    // another process moves on to the next counter.
    for (int32_t n = 0; n < 100000; ++n) {
        const QString target = stem + (n == 0 ? QString() : QString::number(n)) + ext;
        if (QFileInfo::exists(target)) continue;
        if (QFile::copy(source, target) || !QFileInfo::exists(target)) return;
    }
}

void THlpInfos::AppendSessionLog(const QString& AFileName, const QString& AText,
                                 bool IsHTML) const {
    const QString log = GetBackupDir() + StrFunc::FQExtractFileName(OnDisk(AFileName));
    QString text = TextOfFile(log);
    if (IsHTML) {
        const QString marker = QStringLiteral("<!-- Append Here -->");
        text.replace(marker, AText + marker);
    } else {
        text += AText;
    }
    TStringList lines;
    lines.SetText(text);
    lines.SaveToFile(log, teUTF8);
}

// ---- Topic files from the template ----

QString HelpFunc::CreateTopicFile(QObject* AControl, int32_t SwitchIndex) {
    return FillTemplate(TemplateText(-1),
                        HlpInfoClass().GetCtrlTitle(AControl, SwitchIndex, false));
}

QString HelpFunc::CreateTopicFile(QObject* AControl, const QString& SubDir, int32_t SwitchIndex,
                                  const QString& DepSwitch, int32_t DepSwitchIndex,
                                  const QString& AFileName, int32_t LanguageId) {
    const THlpInfos& infos = HlpInfoClass();
    const QString path =
        !AFileName.isEmpty()
            ? OnDisk(AFileName)
            : infos.GetTopicFNDir(AControl, SourceSubDir(SubDir, LanguageId), SwitchIndex,
                                  DepSwitch, DepSwitchIndex, LanguageId);
    if (!QFileInfo::exists(path))
        SaveUtf8(FillTemplate(TemplateText(LanguageId),
                              infos.GetCtrlTitle(AControl, SwitchIndex, false)),
                 path);
    return path;
}

QString HelpFunc::CreateTopicFile(const QString& ATitle, const QString& AFolder) {
    const QString path =
        StrFunc::ConcatPath(OnDisk(AFolder), StrFunc::ValidFileName(ATitle) + cHtm, false);
    if (!QFileInfo::exists(path)) SaveUtf8(FillTemplate(TemplateText(-1), ATitle), path);
    return path;
}

QString HelpFunc::CreateTopicFileAt(const QString& ATitle, const QString& APath,
                                    int32_t LanguageId) {
    const QString path = OnDisk(APath);
    if (!QFileInfo::exists(path)) SaveUtf8(FillTemplate(TemplateText(LanguageId), ATitle), path);
    return path;
}

int32_t HelpFunc::CheckSumOfFile(const QString& AFileName) {
    const QString text = TextOfFile(AFileName);
    // The stored sums were made in signed 32-bit arithmetic that wraps on
    // overflow; unsigned arithmetic gives the same bits without undefined
    // behaviour, and the remainder keeps the sign of the dividend as C++'s
    // % does.
    int32_t sum = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const uint32_t product =
            static_cast<uint32_t>(i) * static_cast<uint32_t>(text[i - 1].unicode());
        sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + product) % 1000000000;
    }
    return sum;
}
