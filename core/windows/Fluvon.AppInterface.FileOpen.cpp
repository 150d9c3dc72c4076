#include "core/windows/Fluvon.AppInterface.FileOpen.h"

#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/document/Fluvon.AppInterface.Factory.h"

#include <QFileDialog>
#include <QStringList>

namespace Fluvon::AppInterface::FileOpen {
namespace {

TDialogHook& DialogHook() {
    static TDialogHook hook;
    return hook;
}

TAppIntfBase* NewFileOpen() {
    return new TAppIntfFileOpen();
}

constinit const TAppIntfClassInfo cFileOpenClass{"TAppIntfFileOpen", &TAppIntfBase::ClassType,
                                                 &NewFileOpen};

const bool cRegistered = [] {
    Factory::AppIntfFactory()->RegisterClass(
        TAppIntfFileOpen::ClassType(),
        QStringList{QStringLiteral("FileOpen.Default"), QStringLiteral("FileOpen.Dialog"),
                    QStringLiteral("FileOpen.MRU"), QStringLiteral("FileOpen.DragDrop"),
                    QStringLiteral("FileOpen.Example")});
    return true;
}();

} // namespace

TDialogHook SetDialogHook(TDialogHook Hook) {
    TDialogHook before = std::move(DialogHook());
    DialogHook() = std::move(Hook);
    return before;
}

} // namespace Fluvon::AppInterface::FileOpen

using namespace Fluvon::AppInterface::FileOpen;

TAppIntfBaseClass TAppIntfFileOpen::ClassType() {
    return &cFileOpenClass;
}

QString TAppIntfFileOpen::GetFileName(TFileOpenParameters& Parameters) {
    if (!Parameters.FileName.isEmpty()) {
        Parameters.Silent = true;
        Parameters.Successful = true;
        return Parameters.FileName;
    }
    Parameters.Successful = false;
    if (!Parameters.WantDialog) {
        // Without a name and without a dialog nothing is chosen; a client
        // of the automation server learns why.
        Parameters.Silent = true;
        if (Parameters.IsCOM)
            throw Exception(Rtl::Translate(
                QStringLiteral("Es ist kein Dateiname angegeben und kein Dialog gewuenscht.")));
        return QString();
    }
    UCheckComServer::RequireSomeoneToAsk();
    Parameters.Silent = false;
    auto* owner = qobject_cast<QWidget*>(Parameters.DialogOwner);
    QFileDialog dialog(owner ? owner : YRKComCtrls::DialogOwner());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(Parameters.AllowMultiSelect ? QFileDialog::ExistingFiles
                                                   : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(Parameters.Extension);
    dialog.setNameFilter(Parameters.ExtensionDescription + QStringLiteral(" (*.") +
                         Parameters.Extension + u')');
    dialog.setSizeGripEnabled(true);
    dialog.setDirectory(Parameters.Folder);
    QStringList files;
    int result = QDialog::Rejected;
    if (DialogHook()) {
        result = DialogHook()(dialog, files);
    } else {
        result = dialog.exec();
        files = dialog.selectedFiles();
    }
    Parameters.Successful = result == QDialog::Accepted;
    if (files.size() > 1) return files.join(QStringLiteral("\r\n"));
    return files.value(0);
}
