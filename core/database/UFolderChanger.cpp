#include "core/database/UFolderChanger.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Dialogs.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/FFolderChanger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constinit const TResourceString rsNoAccessToFolder{
    u"rsNoAccessToFolder", u"Zugriff auf den gewaehlten Ordner nicht moeglich!"};
constinit const TResourceString rsCopyOrMoveImpossible{
    u"rsCopyOrMoveImpossible", u"Kopieren oder Verschieben der Daten nicht moeglich!"};
constinit const TResourceFormat<QString, QString> rsDataNotFoundIn{
    {u"rsDataNotFoundIn", u"%s nicht gefunden in\r\n%s"}};
constinit const TResourceFormat<QString, QString> rsReplaceFile{
    {u"rsReplaceFile", u"Die Datei \"%s\" ist im Zielordner \"%s\" bereits vorhanden.\r\n"
                       u"Soll sie ersetzt werden?"}};

UFolderChanger::TCopyFilesHook& Hook() {
    static UFolderChanger::TCopyFilesHook hook;
    return hook;
}

std::function<bool()>& LoadAllCall() {
    static std::function<bool()> call;
    return call;
}

UFolderChanger::TShowDialogHook& DialogHook() {
    static UFolderChanger::TShowDialogHook hook;
    return hook;
}

// One file written into the destination in full before it takes the place
// of an existing one; a file that cannot be read or written completely
// leaves the destination as it was.
bool CopyOneFile(const QString& Source, const QString& Target) {
    QFile in(Source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(Target);
    if (!out.open(QIODevice::WriteOnly)) return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) return false;
        if (n == 0) break;
        if (out.write(buffer, n) != n) return false;
    }
    if (!out.commit()) return false;
    QFile::setPermissions(Target, in.permissions());
    return true;
}

struct TTreeCopy {
    const TFolderChanger& Changer;
    QString DestCanonical;
    bool Copied = false;

    // Source and Target are folders; Target exists.
    void Copy(const QString& Source, const QString& Target) {
        const QDir source(Source);
        const QFileInfoList entries =
            source.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot |
                                 QDir::System, QDir::Name | QDir::DirsLast);
        for (const QFileInfo& entry : entries) {
            const QString target = QDir(Target).filePath(entry.fileName());
            if (entry.isDir()) {
                // The destination inside the source is not copied into itself;
                // linked folders are not followed.
                if (entry.isSymLink() || entry.canonicalFilePath() == DestCanonical) continue;
                if (!QDir().mkpath(target)) continue;
                Copy(entry.filePath(), target);
                if (Changer.WantMove) QDir().rmdir(entry.filePath());
                continue;
            }
            if (QFileInfo::exists(target) && !Changer.WantOverwrite &&
                YRKComCtrls::YRKMessageDlg(rsReplaceFile(entry.fileName(), QDir::toNativeSeparators(Target)),
                                           mtConfirmation, mbYesNo, 0) != mrYes)
                continue;
            if (!CopyOneFile(entry.filePath(), target)) continue;
            Copied = true;
            if (Changer.WantMove) QFile::remove(entry.filePath());
        }
    }
};

} // namespace

TFolderChanger::TFolderChanger() = default;

bool TFolderChanger::SourceExists() const {
    return !SourceFolder.isEmpty() && QFileInfo(SourceFolder).isDir();
}

bool TFolderChanger::DestExists() const {
    return !DestFolder.isEmpty() && QFileInfo(DestFolder).isDir();
}

void TFolderChanger::CopyFiles(TFolderChangerResult& Result) {
    Result.ModalResult = mrCancel;
    if (Hook()) {
        Hook()(*this, Result);
        return;
    }
    if (DataFolderName.isEmpty()) DataFolderName = UFolderChanger::Texts(DataFolder).Name;
    try {
        Result.SourceExists = SourceExists();
        if (Result.SourceExists && WantDialogs) {
            TFormFolderChanger dialog;
            dialog.SetTargetExists(DestExists());
            if (!DestFolder.isEmpty()) QDir().mkpath(DestFolder);
            DestPermissions.Init(DestFolder);
            TFilePermissions source;
            source.Init(SourceFolder);
            Result.DestExists = DestExists();
            dialog.SetWantMoveOption(source.CanDelete);
            dialog.SetFolderChanger(this);
            if (Result.DestExists && DestPermissions.CanCreate && DestPermissions.CanWrite &&
                source.CanRead) {
                const int answer = DialogHook() ? DialogHook()(dialog) : dialog.exec();
                if (answer == QDialog::Accepted) Result.ModalResult = mrOk;
                Result.FilesCopied = dialog.FilesCopied();
            } else if (WantErrorMessages) {
                YRKComCtrls::YRKMessageDlg(rsCopyOrMoveImpossible(), mtWarning, {mbOK}, 0);
            }
            return;
        }
        if (!DestFolder.isEmpty()) QDir().mkpath(DestFolder);
        DestPermissions.Init(DestFolder);
        Result.DestExists = DestExists();
        if (Result.DestExists && DestPermissions.CanCreate && DestPermissions.CanWrite) {
            if (!Result.SourceExists) {
                Result.ModalResult = mrOk;
            } else {
                // Without a dialog no file is moved: the data stays in the
                // old folder and is reloaded from the new one.
                WantCopy = false;
                WantMove = false;
                if (ChangeAndLoadDb()) Result.ModalResult = mrOk;
            }
        } else if (WantErrorMessages) {
            YRKComCtrls::YRKMessageDlg(rsNoAccessToFolder(), mtWarning, {mbOK}, 0);
        }
    } catch (const Exception& e) {
        YRKComCtrls::YRKMessageDlg(e.Message(), mtError, {mbOK}, 0);
        Result.ModalResult = mrCancel;
    }
}

bool TFolderChanger::ChangeAndLoadDb() {
    if (DestExists() && (WantCopy || WantMove) && SourceExists()) {
        TTreeCopy copy{*this, QFileInfo(DestFolder).canonicalFilePath()};
        if (QFileInfo(SourceFolder).canonicalFilePath() != copy.DestCanonical)
            copy.Copy(SourceFolder, DestFolder);
    }
    if (LoadDatabase) {
        QString path = DestFolder;
        if (!LoadDatabase(path)) {
            YRKComCtrls::YRKMessageDlg(rsDataNotFoundIn(DataFolderName, DestFolder), mtWarning,
                                       {mbOK}, 0);
            return false;
        }
    }
    return true;
}

namespace UFolderChanger {

void SetCopyFilesHook(TCopyFilesHook Hook) {
    ::Hook() = std::move(Hook);
}

void SetShowDialogHook(TShowDialogHook Hook) {
    DialogHook() = std::move(Hook);
}

void SetLoadAllDatabasesCall(std::function<bool()> Load) {
    LoadAllCall() = std::move(Load);
}

bool LoadAllDatabases() {
    return LoadAllCall() ? LoadAllCall()() : true;
}

TFolderTexts Texts(TEDataFolder Folder) {
    const auto t = [](const char* Text) { return Rtl::Translate(QString::fromUtf8(Text)); };
    const QString databases = t("Datenbanken");
    const auto db = [&](const char* Name) { return TFolderTexts{databases, t(Name), t(Name)}; };
    switch (Folder) {
    case fInfoImages:
        return {t("Abbildungen"), t("Abbildungen der Berechnungsinformationen"),
                t("Abbildungen der Berechnungsinformationen")};
    case fInfoTemplates:
        return {t("Vorlagen"), t("Vorlagen der Berechnungsinformationen"),
                t("Vorlagen der Berechnungsinformationen")};
    case fPublicTemplates:
        return {t("Vorlagen"), t("Oeffentlichen Vorlagen und Schemata"),
                t("Oeffentliche Vorlagen und Schemata")};
    case fExamples:
        return {t("Beispiele"), t("Beispiele"), t("Beispiele")};
    case fRefProp:
        return db("REFPROP-Datenbank");
    case fDefaultDBs:
        return db("Datenbanken");
    case fControlValvesDB:
        return db("Stellventildatenbank");
    case fFlowMeterDB:
        return db("Wirkdruckgeberdatenbank");
    case fMaterialsDB:
        return db("Werkstoffdatenbank");
    case fOverflowDB:
        return db("Ueberstroemerdatenbank");
    case fPropertiesDB:
        return db("Mediendatenbank");
    case fPumpMotorDB:
        return db("Normmotorentabelle");
    case fRuptureDiscDB:
        return db("Berstscheibendatenbank");
    case fSafetyValvesDB:
        return db("Sicherheitsventildatenbank");
    case fZetaValuesDB:
        return db("Rohrleitungswiderstaende");
    case fAVValvesDB:
        return db("Ventildatenbank fuer automatisierte Armaturen");
    case fAVActuatorsDB:
        return db("Antriebsdatenbank fuer automatisierte Armaturen");
    case fAVEActuatorsDB:
        return db("E-Antriebsdatenbank fuer automatisierte Armaturen");
    }
    return {};
}

} // namespace UFolderChanger
