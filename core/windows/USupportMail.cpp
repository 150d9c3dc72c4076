/*
 * Builds a support mail from attachments written to temporary files and sends it through one of
 * two channels. A caller queues calculation objects with AddFile and then runs Execute, which
 * passes two parallel lists, paths and shown names, through the three attachment steps. The system
 * report is put together line by line from version data, system summaries and settings sections.
 * An exception in one of the steps ends the run before sending. Two virtual queries decide whether
 * the hosted form is used and whether the report goes along, so a subclass can change both.
 */
#include "core/windows/USupportMail.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQCaptions.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/hostedservice/FSaasPrepareMail.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncTrim.h"
#include "core/document/UFQFile.h"
#include "core/windows/SysSummary.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QStorageInfo>
#include <QWidget>

namespace {

constexpr int32_t cCaptionWidth = 26;

// The third argument asks for the colon, as AddColon does in AddValue. Callers append the value
// directly, whereas AddValue puts one more blank in between.
QString Padded(const QString& Caption) {
    return StrFunc::FillWithBlanks(Caption, cCaptionWidth, true);
}

// The program lies on a network share.
bool OnNetworkVolume(const QString& Path) {
    // Lower case makes the comparisons independent of the spelling the system reports. The prefix
    // test also covers numbered variants such as "nfs4". A type that cannot be determined is empty
    // and counts as local.
    const QByteArray type = QStorageInfo(Path).fileSystemType().toLower();
    return type.startsWith("nfs") || type == "cifs" || type == "smb3" || type == "smbfs" ||
           type.startsWith("fuse.sshfs") || type == "9p";
}

} // namespace

// Null objects are dropped, so AddCalculationFiles can use the pointers unchecked. Only the
// pointer is kept and nothing here deletes it: the object must live until it has been saved there.
void TSupportMail::AddFile(TFQFile* AFile, const QString& AFileExt) {
    if (AFile) FFQFiles.append({AFileExt, AFile});
}

bool TSupportMail::IsWebMode() const {
    return FQVirtualUI_SDK::FQVirtualUI().GetIsReady();
}

bool TSupportMail::IncludeSystemInfoInWebMode() const {
    return Fluvon::SaaS::Configuration::SaaSConfiguration().SaaSFeature(
        sfIncludeSystemInfoInSupportMail);
}

bool TSupportMail::IsSecretName(const QString& Name) {
    // A word counts anywhere in the name and in any case, which errs towards hiding: "mailpwd" and
    // "TokenCount" are both masked.
    for (const char* word : {"Password", "Pwd", "Secret", "Token"})
        if (Name.contains(QLatin1String(word), Qt::CaseInsensitive)) return true;
    return false;
}

// The caption is translated here, so callers hand over the untranslated text. The empty line sets
// the headline off from the block before it.
void TSupportMail::AddHeadline(QStringList& List, const QString& Caption) {
    List << QString() << StrFunc::ASCIIUnderline(Rtl::Translate(Caption));
}

void TSupportMail::AddValue(QStringList& List, const QString& Name, bool AddColon,
                            const QString& Value) {
    List << StrFunc::FillWithBlanks(Name, cCaptionWidth, AddColon) + u' ' + Value;
}

// Names and values come from two separate reads and are paired by position, so both must list the
// section in the same order. If fewer values than names arrive, the remaining names get an empty
// value.
void TSupportMail::AddRegSection(QStringList& List, const QString& Section,
                                 const QString& Caption) {
    const QString section = StrFunc::TrimCharRight(Section, u'\\');
    TStringList names, values;
    uRegisterOptions::ReadKeyNames(section, names);
    uRegisterOptions::ReadKeyValues(section, values);
    AddHeadline(List, Caption.isEmpty() ? StrFunc::TrimChar(Section, u'\\') : Caption);
    for (int i = 0; i < names.Count(); ++i) {
        // Passwords and keys in the settings stay on the computer.
        const QString value = IsSecretName(names[i])
                                  ? QStringLiteral("***")
                                  : (i < values.Count() ? values[i] : QString());
        // A name "Language" with the value "1" becomes "Language" filled up to 26 characters, a
        // blank and "= 1".
        AddValue(List, names[i], false, QStringLiteral("= ") + value);
    }
}

QStringList TSupportMail::SysInfoLines() {
    QStringList lines;
    QString product, version, shortBuild, comments;
    const QString program =
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    YRKProcs::GetVersionInfo(program, product, version, shortBuild, comments);
    lines << StrFunc::ASCIIUnderline(
        QStringLiteral("%1 %2 (Build: %3)")
            .arg(Rtl::Translate(QString::fromUtf16(BasicDecl::cProgNameFLUVON)), product, version));
    QString setup;
    // The order decides: an existing CHMHelpPath entry means a client setup even if the program
    // lies on a share. The volume is looked at only without that entry, with "/" standing in when
    // the program path is unknown.
    if (uRegisterOptions::KeyExists(QStringLiteral("MainOptions"), QStringLiteral("CHMHelpPath")))
        setup = QStringLiteral("Client Setup");
    else if (OnNetworkVolume(program.isEmpty() ? QStringLiteral("/") : QFileInfo(program).absolutePath()))
        setup = QStringLiteral("Net Setup");
    else
        setup = QStringLiteral("Local Setup");
    lines << Padded(QStringLiteral("Setup")) + setup;
    lines << QString() << QString();
    lines << StrFunc::ASCIIUnderline(QStringLiteral("System Information"));
    lines << Padded(Rtl::Translate(QStringLiteral("Operating System"))) +
                 SysSummary::SysSummary(sskOS, false, false, 0);
    lines << Padded(Rtl::Translate(QStringLiteral("Software"))) +
                 SysSummary::SysSummary(sskSoftware, false, false, 0);
    lines << Padded(Rtl::Translate(QStringLiteral("Hardware"))) +
                 SysSummary::SysSummary(sskHardware, false, false, 0);
    // Widgets and screens can be queried only under a QApplication; with a plain core application
    // the scaling and monitor lines are left out.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // 96 dpi counts as 100 %. A logical 96 dpi at a device pixel ratio of 1.5 gives 144, and
        // 100 * 144 / 96 = 150.
        if (QWidget* active = QApplication::activeWindow())
            lines << Padded(QStringLiteral("Window scaling:")) +
                         QString::number(YRKProcs::MulDiv(
                             100, qRound(active->logicalDpiX() * active->devicePixelRatioF()), 96)) +
                         u'%';
        if (QScreen* screen = QGuiApplication::primaryScreen())
            lines << Padded(QStringLiteral("Screen scaling:")) +
                         QString::number(YRKProcs::MulDiv(
                             100, qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()),
                             96)) +
                         u'%';
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (int i = 0; i < screens.size(); ++i) {
            const QSize size = screens[i]->size();
            lines << Padded(QStringLiteral("Monitor %1:").arg(i + 1)) +
                         QStringLiteral("%1x%2").arg(size.height()).arg(size.width());
        }
    }
    lines << Padded(Rtl::Translate(QStringLiteral("Printers"))) +
                 SysSummary::SysSummary(sskPrinters, false, false, 0);
    AddRegSection(lines, QStringLiteral("General\\"), {});
    AddRegSection(lines, QStringLiteral("ExportWizzard\\"), {});
    AddRegSection(lines, QStringLiteral("MainOptions\\"), {});
    AddRegSection(lines, QStringLiteral("MaskPrintOptions\\"), QStringLiteral("PrintOptions"));
    lines << QString() << QString() << StrFunc::ASCIIUnderline(QStringLiteral("Module:"));
    lines << SysSummary::ModuleLines();
    return lines;
}

void TSupportMail::AddSysInfo(QStringList& Paths, QStringList& Names) {
    const QString path = BasicProc::MailAttachmentFile(QStringLiteral("SysInfo.txt"));
    // Throwing before the lists are touched keeps them the same length. With an empty path the
    // message falls back to the bare file name.
    if (path.isEmpty() || !SysSummary::SaveLines(SysInfoLines(), path))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\"").arg(path.isEmpty() ? QStringLiteral("SysInfo.txt") : path));
    Paths << path;
    Names << QStringLiteral("SysInfo.txt");
}

// No QApplication, no active window or a failed capture just means a mail without a picture. Only
// a picture that was taken but cannot be written raises an exception and so stops the mail.
void TSupportMail::AddScreenShot(QStringList& Paths, QStringList& Names) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QWidget* active = QApplication::activeWindow();
    if (!active) return;
    QImage picture;
    if (!YRKProcs::PngFormShot(picture, active)) return;
    const QString path = BasicProc::MailAttachmentFile(QStringLiteral("ScreenShot.png"));
    if (path.isEmpty() || !picture.save(path, "PNG"))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\"").arg(path.isEmpty() ? QStringLiteral("ScreenShot.png") : path));
    Paths << path;
    Names << QStringLiteral("ScreenShot.png");
}

void TSupportMail::AddCalculationFiles(QStringList& Paths, QStringList& Names) {
    for (auto& entry : FFQFiles) {
        TFQFile* file = entry.second;
        // Taken out first because entry.first is overwritten with the path below.
        const QString ext = entry.first;
        QString name = QFileInfo(file->FileName()).fileName();
        // A calculation without a file name is named after its identifier: "Shaft" with the
        // extension "abc" gives "Shaft.abc", cleaned of characters a file name cannot hold.
        if (name.isEmpty())
            name = StrFunc::ValidFileName(QStringLiteral("%1.%2").arg(file->Identifier(), ext));
        const QString path = BasicProc::MailAttachmentFile(name);
        entry.first = path;
        // An entry without a path is skipped in both lists, and the others are still attached.
        if (path.isEmpty()) continue;
        file->SaveAs(path);
        Paths << path;
        Names << name;
    }
}

void TSupportMail::Execute() {
    if (FAction) FAction->setEnabled(false);
    // The guard enables the action on every way out, including the early return after an error.
    const auto enable = qScopeGuard([this] {
        if (FAction) FAction->setEnabled(true);
    });
    QStringList paths, names;
    // Asked once, so that the choice of attachments and the way of sending rest on the same
    // answer.
    const bool web = IsWebMode();
    try {
        // Outside web mode the report goes along unconditionally; the configuration is consulted
        // only in web mode.
        if (!web || IncludeSystemInfoInWebMode()) AddSysInfo(paths, names);
        AddScreenShot(paths, names);
        AddCalculationFiles(paths, names);
    } catch (const Exception& e) {
        YRKComCtrls::YRKMessageDlg(e.Message(), mtError, {mbOK}, 0);
        return;
    }
    const QString subject = FQCaptions::rsGetSupport();
    const QString body =
        FQCaptions::rsBitteBeschreibenSieIhrProblem() + QStringLiteral("\r\n\r\n");
    // The hosted form takes its address from the configuration. GetSupportMailAddress, and thus an
    // override of it, counts only for the local mail program.
    if (web) {
        const auto& configuration = Fluvon::SaaS::Configuration::SaaSConfiguration();
        FSaasPrepareMail::SendMailDirect(subject, body, configuration.SupportEMailAddress(),
                                         configuration.MailReplyTo(), paths, names, mtSupport);
    } else
        BasicProc::SendMail(subject, body, GetSupportMailAddress(), {}, {}, paths, names);
}

QString TSupportMail::GetSupportMailAddress() const {
    return FQCaptions::rsSupportEMail();
}
