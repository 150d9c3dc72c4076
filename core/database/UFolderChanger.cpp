#include "core/database/UFolderChanger.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Dialogs.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constinit const TResourceString rsNoAccessToFolder{
    u"rsNoAccessToFolder", u"Zugriff auf den gewaehlten Ordner nicht moeglich!"};
constinit const TResourceFormat<QString, QString> rsDataNotFoundIn{
    {u"rsDataNotFoundIn", u"%s nicht gefunden in\r\n%s"}};

UFolderChanger::TCopyFilesHook& Hook() {
    static UFolderChanger::TCopyFilesHook hook;
    return hook;
}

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
    try {
        Result.SourceExists = SourceExists();
        if (!DestFolder.isEmpty()) QDir().mkpath(DestFolder);
        DestPermissions.Init(DestFolder);
        Result.DestExists = DestExists();
        // Without the dialog no file is moved: the data stays in the old
        // folder and is reloaded from the new one.
        if (Result.DestExists && DestPermissions.CanCreate && DestPermissions.CanWrite) {
            WantCopy = false;
            WantMove = false;
            if (ChangeAndLoadDb()) Result.ModalResult = mrOk;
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
        const QDir source(SourceFolder);
        for (const QFileInfo& file : source.entryInfoList(QDir::Files | QDir::Hidden)) {
            const QString target = QDir(DestFolder).filePath(file.fileName());
            // Without overwriting an existing file stays as it is.
            if (QFileInfo::exists(target) && !WantOverwrite) continue;
            if (!YRKProcs::FileCopy(file.filePath(), target, WantOverwrite)) continue;
            if (WantMove) QFile::remove(file.filePath());
        }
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

} // namespace UFolderChanger
