#include "base/help/HelpFunc.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"
#include "base/settings/RegistryStore.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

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

} // namespace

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
    QString base = uRegisterOptions::GetStringFromRegistry(rkMainOptions, ofCHMHelpPath, rrmOnlyLM);
    if (base.isEmpty()) base = ProgramFolder();
    return StrFunc::MakeFilePath(base) + RelHlpDir(LanguageId);
}

QString THlpInfos::HlpSourceDir(int32_t LanguageId) const {
    return HlpDir(LanguageId) + DiskFolder(FolderText(rsHelpSourceDir, true));
}

QString THlpInfos::CCXFNPath() const {
    return ProgramFolder() + DiskFolder(FolderText(rsHilfeDir, false)) + ProgramBaseName() +
           QStringLiteral(".ccx");
}

QString THlpInfos::FHIFNPath() const {
    return ProgramFolder() + DiskFolder(FolderText(rsHilfeDir, false)) + ProgramBaseName() +
           QStringLiteral(".fhi");
}

QString THlpInfos::FqhpFNPath(int32_t /*LanguageId*/) const {
    return rs_FqhpName.Text();
}

int32_t THlpInfos::ActLangId() const {
    return FolderText(rsHilfeDir, true) == QStringLiteral("Hilfe\\") ? 0 : 1;
}
