#include "core/document/Fluvon.AppInterface.FileSave.h"

#include "base/declarations/FQExceptions.h"
#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/document/Fluvon.AppInterface.Factory.h"
#include "core/document/fDifferentFilename.h"
#include "core/framework/CompCalcLinkDocument.h"

#include <QFileDialog>

namespace Fluvon::AppInterface::FileSave {
namespace {

TDialogHook& DialogHook() {
    static TDialogHook hook;
    return hook;
}

TAppIntfBase* NewFileSave() {
    return new TAppIntfFileSave();
}

constinit const TAppIntfClassInfo cFileSaveClass{"TAppIntfFileSave", &TAppIntfBase::ClassType,
                                                 &NewFileSave};

// Automation and silent saves show nothing; neither does a process that
// cannot show a box, unless someone answers in its place.
bool MayShowDialogs(const TFileSaveParameters& Parameters) {
    if (Parameters.Silent || Parameters.IsCOM) return false;
    return DialogHook() || YRKComCtrls::CanShowBox();
}

bool Confirmed(QDialog& Dialog) {
    if (const TDialogHook& hook = DialogHook()) return hook(Dialog) == QDialog::Accepted;
    return Dialog.exec() == QDialog::Accepted;
}

QWidget* OwnerWidget(const TFileSaveParameters& Parameters) {
    if (auto* widget = qobject_cast<QWidget*>(Parameters.DialogOwner)) return widget;
    return YRKComCtrls::DialogOwner();
}

TSuperCalcModule& CalculationOf(const TFileSaveParameters& Parameters) {
    if (!Parameters.SuperCalcModule)
        throw EFQInternal(QStringLiteral("TAppIntfFileSave: keine Berechnung"));
    return *Parameters.SuperCalcModule;
}

QString ValidDefaultName(const TSuperCalcModule& Calculation) {
    return StrFunc::ValidFileName(Calculation.DefaultFileName());
}

const bool cRegistered = [] {
    Factory::AppIntfFactory()->RegisterClass(
        TAppIntfFileSave::ClassType(),
        QStringList{QStringLiteral("FileSave.Default"), QStringLiteral("FileSave.Dialog")});
    return true;
}();

} // namespace

TDialogHook SetDialogHook(TDialogHook Hook) {
    TDialogHook before = std::move(DialogHook());
    DialogHook() = std::move(Hook);
    return before;
}

} // namespace Fluvon::AppInterface::FileSave

using namespace Fluvon::AppInterface::FileSave;

TAppIntfBaseClass TAppIntfFileSave::ClassType() {
    return &cFileSaveClass;
}

QString TAppIntfFileSave::GetFileName(TFileSaveParameters& Parameters) {
    TSuperCalcModule& calculation = CalculationOf(Parameters);
    bool goOn = true;
    Parameters.Successful = false;
    QString name;
    if (!Parameters.FileName.isEmpty())
        name = CheckDifferentFilenames(Parameters, goOn);
    else
        name = ValidDefaultName(calculation);
    if (!goOn) return QString();

    const bool ask = Parameters.WantDialog || Parameters.ReadOnly || Parameters.FileName.isEmpty();
    QString result;
    if (!name.isEmpty() && !ask) {
        result = StrFunc::MakeFilePath(Parameters.Folder) + name + u'.' + Parameters.Extension;
    } else if (ExecuteSaveDialog(Parameters, name)) {
        result = name;
    } else {
        return QString();
    }
    Parameters.Successful = true;
    Parameters.FileName = result;
    return result;
}

QString TAppIntfFileSave::CheckDifferentFilenames(TFileSaveParameters& Parameters, bool& GoOn) {
    TSuperCalcModule& calculation = CalculationOf(Parameters);
    GoOn = true;
    const QString name = StrFunc::ExtractFileNameNoExt(Parameters.FileName, Parameters.Extension);
    const QString identified = ValidDefaultName(calculation);
    if (!Parameters.WantConfirmDlg || Parameters.WantDialog ||
        calculation.GetIgnoreDifferentNames() || name.compare(identified, Qt::CaseInsensitive) == 0)
        return name;
    // Without dialogs the file keeps its name, and the next save asks again.
    if (!MayShowDialogs(Parameters)) return name;

    TFormDifferentFileName dialog(OwnerWidget(Parameters));
    dialog.SetFileName(name);
    dialog.SetIdentifiedName(calculation.DefaultFileName());
    dialog.SetAnswer(dfKeepAsItIs);
    if (!Confirmed(dialog)) {
        GoOn = false;
        return name;
    }
    switch (dialog.GetAnswer()) {
    case dfKeepIdentifier:
        return identified;
    case dfKeepFileName:
        if (tCalcString* identifier = calculation.Identifier()) identifier->SetText(name);
        return name;
    case dfKeepAsItIs:
        calculation.SetIgnoreDifferentNames(true);
        return name;
    }
    return name;
}

bool TAppIntfFileSave::ExecuteSaveDialog(TFileSaveParameters& Parameters, QString& AFileName) {
    // A client's call gives the file name: a dialog would wait for nobody.
    if (!Parameters.Silent && UCheckComServer::InBusCall())
        throw Exception(Rtl::Translate(
            QStringLiteral("Es ist kein Dateiname angegeben und kein Dialog gewuenscht.")));
    if (!MayShowDialogs(Parameters)) return false;
    QFileDialog dialog(OwnerWidget(Parameters));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(Parameters.ExtensionDescription + QStringLiteral(" (*.") +
                         Parameters.Extension + u')');
    dialog.setSizeGripEnabled(true);
    dialog.setDirectory(Parameters.Folder);
    dialog.setDefaultSuffix(Parameters.Extension);
    dialog.selectFile(AFileName);
    if (!Confirmed(dialog)) return false;
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty()) return false;
    AFileName = StrFunc::AddFileExt(chosen, Parameters.Extension);
    Parameters.Successful = true;
    return true;
}
