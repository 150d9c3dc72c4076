// The module window's print manager, its print options and print marks,
// the export commands, the web mail and the web data export.
#include "core/windows/FFluvon.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/FSaasPrepareMail.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "base/hostedservice/Fluvon.SaaS.JSROParam.h"
#include "base/hostedservice/Fluvon.VirtualUI.JSRO.h"
#include "base/hostedservice/Fluvon.VirtualUI.JSROParameters.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/document/Fluvon.AppInterface.Factory.h"
#include "core/document/Fluvon.AppInterface.FileSave.h"
#include "core/export/FEditExportTemplates.h"
#include "core/export/FExportWizard.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.FileExt.h"
#include "core/export/Fluvon.Export.TempDataForList.h"
#include "core/export/Fluvon.Export.TempDataList.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "core/export/Fluvon.Export.Template.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/print/FQPrintManager.h"
#include "core/print/NormPrintOptions.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// ---- print manager ----

void TFormFluvonMain::InitFQPrintManager() {
    // The base class runs first; the manager fetched on the next line is the one it leaves behind.
    // Hooks and values are assigned, not added, so calling this method again replaces them and a
    // repeated call does no harm.
    TFormFluvonMainAbstract::InitFQPrintManager();
    TFQPrintManager* manager = PrintManager();
    // Without a COM handler go stays true and printing proceeds; a handler can refuse the print by
    // setting go to false.
    manager->OnBeforePrint = [this] {
        bool go = true;
        if (FCOMOnBeforePrint) FCOMOnBeforePrint(this, go);
        return go;
    };
    manager->OnAfterPrint = [this] {
        if (FCOMOnAfterPrint) FCOMOnAfterPrint(this);
    };
    // The module is looked up when the hook runs instead of being captured here, so the hook
    // follows the window's current module and does nothing when there is none.
    manager->OnRevisionData = [this] {
        if (TSuperCalcModule* scm = DocumentModule()) scm->SetRevisionData();
    };
    manager->OnBeforePrintElements = [this](bool Print) { return BeforePrintElements(Print); };
    manager->OnAfterPrintElements = [this](bool Print) { AfterPrintElements(Print); };
    manager->OnCanPrintEnabled = [this](bool Value) { SetCanPrintEnabled(Value); };
    manager->OnGetSections = [this] { return PrintSections(); };
    manager->OnExecDialog = [this](QDialog& Dialog) { return ExecuteDialog(Dialog); };
    manager->OnPreview = [this](QPrinter& Printer) { ExecutePreview(Printer); };
    manager->OnAskPDFFileName = [this](const QString& Proposal) {
        return AskPDFFileName(Proposal);
    };
    manager->OnBeforeExportCalculation = [this] { return BeforeExportCalculation(); };
    manager->OnDownload = [this](const QString& LocalFile, const QString& RemoteName) {
        DownloadPDF(LocalFile, RemoteName);
    };
    // From here on the manager receives a snapshot of the window: caption, file name and module as
    // they are now. A later change in the window reaches the manager with the next run of this
    // method.
    manager->SetPrintCaption(GetPrintCaption(0));
    manager->SetCanPrint(GetCanPrint());
    manager->SetFormCaption(windowTitle());
    manager->SetFileName(GetFileName());
    manager->SetForm(this);
    manager->SetSCM(DocumentModule());
    manager->SetCalcMessager(CalcMessager1);
}

// Refreshes the manager's snapshot before handing it out, so print options and PDF export work
// with the current title, file name and document. Calling PrintManager() directly could give them
// the values of an earlier document.
TFQPrintManager* TFormFluvonMain::PreparedPrintManager() {
    InitFQPrintManager();
    return PrintManager();
}

// Builds the list from the group boxes as they are at this moment, including the state of their
// print marks. A mark changed afterwards shows up in the next call, not in a list already
// returned.
QList<TPrintSection> TFormFluvonMain::PrintSections() {
    QList<TPrintSection> sections;
    ProcessAllGroupBoxes(
        [&sections](TCustomAutoAlignGroupBox* Box) {
            sections.append({Box->objectName(), Box->Caption(), Box, Box->WantPrint()});
        },
        true);
    return sections;
}

// The dialogs of the print manager, the export wizard and the template editor all run through this
// one method.
int TFormFluvonMain::ExecuteDialog(QDialog& Dialog) {
    return Dialog.exec();
}

void TFormFluvonMain::ShowPrintOptions() {
    QAction* action = FrameAction(QStringLiteral("ActionPrintOptions"));
    // A disabled action can mean that the dialog is already up: a modal dialog runs its own event
    // loop, so the command could arrive a second time. That second call ends here.
    if (action && !action->isEnabled()) return;
    if (action) action->setEnabled(false);
    // The guard enables the action again on each way out, also when the dialog throws. A plain
    // call at the end would leave the command disabled after an exception.
    auto enable = qScopeGuard([action] {
        if (action) action->setEnabled(true);
    });
    PreparedPrintManager()->PrintOptions(this);
}

// ---- print marks ----

void TFormFluvonMain::InitGroupPrint() {
    ProcessAllGroupBoxes([this](TCustomAutoAlignGroupBox* Box) { InitGroupPrint(Box); }, true);
    TNormPrintOptions::OnChange().Add(this, &TFormFluvonMain::PrintOptionsChange);
}

void TFormFluvonMain::PrintOptionsChange(QObject* /*Sender*/) {
    if (!FClosing) InitGroupPrint();
}

void TFormFluvonMain::AllowWantPrintChange(bool Allow) {
    ProcessAllGroupBoxes(
        [Allow](TCustomAutoAlignGroupBox* Box) {
            Box->HeadProps()->WantPrintButton()->SetVisible(Allow);
            Box->AlignHeadButtons();
        },
        true);
}

// ---- export commands ----

bool TFormFluvonMain::GetCanExport() const {
    // The enabled state of the action is what stores this value: SetCanExport writes it and this
    // method reads it back. ExportExcel disables the same action while it runs, so the answer is
    // false during that time, as it is when the action does not exist.
    QAction* batch = FrameAction(QStringLiteral("ActionMultiFiles"));
    return batch && batch->isEnabled();
}

void TFormFluvonMain::SetCanExport(bool Value) {
    for (const char* name : {"ActionMultiFiles", "ActionExportExcel"})
        if (QAction* action = FrameAction(QString::fromLatin1(name))) action->setEnabled(Value);
    if (QMenu* menu = SubMenu(QStringLiteral("Exportieren"))) menu->menuAction()->setEnabled(Value);
}

// The first resource carries no number: N = 0 gives ":/FIXEXPORT" and N = 2 gives ":/FIXEXPORT_2".
// DoSpecialPrint counts N up from 0 until a name is missing, so a gap in the numbers ends the
// series.
QString TFormFluvonMain::SpecialPrintResource(int32_t N) {
    return QStringLiteral(":/FIXEXPORT") + (N == 0 ? QString() : u'_' + QString::number(N));
}

void TFormFluvonMain::ExportRefresh(QObject* /*ASender*/) {
    WriteSCMToFQFile();
}

// ---- web mail ----

bool TFormFluvonMain::SendMailDirect(const QString& Subject, const QString& Recipient,
                                     const QString& ReplyTo, const QStringList& Files,
                                     const QStringList& Names) {
    return FSaasPrepareMail::SendMailDirect(Subject, QString(), Recipient, ReplyTo, Files, Names,
                                            mtCalculation);
}

void TFormFluvonMain::ActionSendFiles(bool SendPDF, bool SendFluvon) {
    // The order matters: outside web mode BeforeExportCalculation is not called at all, and when
    // it answers false the command ends before anything is disabled or written.
    if (!IsWebMode() || !BeforeExportCalculation()) return;
    TSuperCalcModule* scm = DocumentModule();
    if (!scm) return;
    const QString file = GetFileName();
    // A document without a file gets its attachment name from FileSafeIdentifier and the module's
    // extension. calcName is the name shown in the mail; the name on disk additionally passes
    // through ValidFileName.
    const QString calcName = !file.isEmpty() ? QFileInfo(file).fileName()
                                             : FileSafeIdentifier() + u'.' + GetModuleFileExt();
    const QString pdfName = PdfFileName();
    // Saving may have been disabled before this command, so its state is remembered and the guard
    // restores that value, not simply true.
    const bool couldSave = GetCanSave();
    SetCanSave(false);
    SetCanPrintEnabled(false);
    // Both copies in a folder of this user alone (made with its mode 0700 in
    // one step), which goes with them once the mail has taken them.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/fluvon-send-XXXXXX"));
    QString calcTemp;
    QString pdfTemp;
    // This guard runs after SendMailDirect has returned and then deletes the folder. The mail call
    // must therefore have taken over the attachments by the time it returns; sending later from
    // these paths would find no files.
    auto done = qScopeGuard([&] {
        folder.remove();
        SetCanSave(couldSave);
        SetCanPrintEnabled(fCanPrint);
    });
    if (SendFluvon && folder.isValid()) {
        calcTemp = folder.filePath(StrFunc::ValidFileName(calcName));
        // A failed copy is left out of the mail: whatever was written is deleted, and the empty
        // calcTemp keeps the file out of the lists below. The PDF follows the same scheme.
        if (!SaveToFile(calcTemp, true)) {
            QFile::remove(calcTemp);
            calcTemp.clear();
        }
    }
    if (SendPDF) {
        // Preparing the manager sets its print permission from the window again, so the permission
        // has to be withdrawn after this call and not before it.
        TFQPrintManager* manager = PreparedPrintManager();
        // Printing stays disabled until the mail is out.
        manager->SetCanPrint(false);
        if (folder.isValid()) pdfTemp = folder.filePath(StrFunc::ValidFileName(pdfName));
        if (!pdfTemp.isEmpty() && !manager->ExportAsPDF(pdfTemp)) {
            QFile::remove(pdfTemp);
            pdfTemp.clear();
        }
    }
    // files and names run in parallel: names[i] is the display name of files[i], so both lists
    // must grow together. With both copies present the PDF has index 0 and the calculation index
    // 1.
    QStringList files;
    QStringList names;
    if (!pdfTemp.isEmpty()) {
        files << pdfTemp;
        names << pdfName;
    }
    if (!calcTemp.isEmpty()) {
        files << calcTemp;
        names << calcName;
    }
    tCalcString* identifier = scm->Identifier();
    const auto& config = Fluvon::SaaS::Configuration::SaaSConfiguration();
    SendMailDirect(Rtl::Translate(QStringLiteral("FLUVON Berechnung")) + QStringLiteral(": ") +
                       (identifier ? identifier->GetText() : QString()),
                   config.MailRecipient(), config.MailReplyTo(), files, names);
}

// ---- web data export ----

bool TFormFluvonMain::WebParamStates(bool ForMail, QList<QPair<bool, QString>>& Params) const {
    TSuperCalcModule* scm = DocumentModule();
    // Each false return happens before Params is cleared, so the caller's list stays as it was. A
    // caller must look at the return value before it reads the list.
    if (!scm || CalcKind() == CalcTypes::cNoCalcKind) return false;
    const TJSROExportConfig& config =
        Fluvon::SaaS::Configuration::SaaSConfiguration().GetJSROParameters(CalcKind());
    if (!(ForMail ? config.CheckRequiredParametersEMail() : config.CheckRequiredParameters()))
        return false;
    std::vector<TJSROParam*> params;
    for (int i = 0; i < config.Count(); ++i)
        params.push_back(config.Parameter(i));
    // The module leaves its findings in the configuration's own parameter objects, not in copies.
    // IsOK and Warning are therefore read directly afterwards, before another check can overwrite
    // them.
    scm->AllAvailable(std::span<TJSROParam* const>(params), config.DefaultMaxTroubleType());
    Params.clear();
    for (const TJSROParam* param : params)
        Params.append({param->IsOK(), param->Warning()});
    return true;
}

bool TFormFluvonMain::JSROExportParamStates(QList<QPair<bool, QString>>& Params) const {
    return WebParamStates(false, Params);
}

bool TFormFluvonMain::EMailParamStates(QList<QPair<bool, QString>>& Params) const {
    return WebParamStates(true, Params);
}

void TFormFluvonMain::RefreshJSROExportBtn() {
    QString hint;
    if (QAction* exportCalc = FrameAction(QStringLiteral("ActionExportCalc"))) {
        // A result of 2 hides the command, 1 enables it, and any other value shows it disabled,
        // with the hint in the tool tip giving the reason.
        const int32_t ready = IsJSROExportReady(hint);
        exportCalc->setVisible(ready != 2);
        exportCalc->setEnabled(ready == 1);
        exportCalc->setToolTip(hint);
    }
    // Emptied so that the hint of the data export cannot end up on the mail commands if the next
    // check sets none.
    hint.clear();
    const int32_t mail = IsEMailExportReady(hint);
    // Here a 2 leaves the send commands as they are, whereas it hides the export command above.
    if (mail == 2) return;
    for (const char* name : {"ActionSendFile", "ActionSendPDF"})
        if (QAction* action = FrameAction(QString::fromLatin1(name))) {
            action->setEnabled(mail == 1);
            action->setToolTip(hint);
        }
}

void TFormFluvonMain::InitExportActions() {
    // The frame actions must exist before this method runs: the shortcuts below are set through
    // the result of FrameAction without a null check.
    connect(FrameAction(QStringLiteral("ActionPrintOptions")), &QAction::triggered, this,
            [this] { ShowPrintOptions(); });
    connect(FrameAction(QStringLiteral("ActionMultiFiles")), &QAction::triggered, this,
            [this] { ExportExcel(); });
    connect(FrameAction(QStringLiteral("ActionExportTemplates")), &QAction::triggered, this,
            [this] { EditExportTemplates(); });
    connect(FrameAction(QStringLiteral("ActionExportExcel")), &QAction::triggered, this,
            [this] { DoSpecialPrint(); });
    connect(FrameAction(QStringLiteral("ActionExportCalc")), &QAction::triggered, this,
            [this] { ActionJSROExportCalc(); });
    FrameAction(QStringLiteral("ActionMultiFiles"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    FrameAction(QStringLiteral("ActionPrint"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    FrameAction(QStringLiteral("ActionPrintPreview"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    // Macros have no behaviour yet.
    NewFrameAction("ActionScript", QStringLiteral("Makros"))->setVisible(false);
    TNormPrintOptions::OnChange().Add(this, &TFormFluvonMain::PrintOptionsChange);
    // Templates export the current calculation of the window that runs them.
    TExportTemplate::SetCurrentCalculationHook([](QObject* Form) -> TFQFile* {
        // The hooks are static to TExportTemplate and serve all windows. They capture nothing and
        // take the window from Form, so a second window installing them again changes nothing. A
        // Form that is not a module window gives null.
        auto* window = qobject_cast<TFormFluvonMain*>(Form);
        return window ? window->GetCurrentFQFile() : nullptr;
    });
    TExportTemplate::SetWriteDocumentHook([](QObject* Form) {
        if (auto* window = qobject_cast<TFormFluvonMain*>(Form)) window->WriteSCMToFQFile();
    });
}

// ---- export through templates ----

namespace {

// The exported file opens in the program the desktop names for it.
bool ExportFileOpeningPossible() {
    std::unique_ptr<TAppIntfBase> created =
        Fluvon::AppInterface::Factory::AppIntfFactory()->CreateInstance(
            QStringLiteral("FileSave.Default"));
    // Casting a null pointer gives null again, so a missing adapter and one of another type both
    // end in false, and the user is not asked about opening the file.
    auto* adapter = dynamic_cast<TAppIntfFileSave*>(created.get());
    return adapter && adapter->ExportFileOpeningPossible();
}

} // namespace

// Turns a failed load into a message box and a null result, so callers test for null and need no
// try block. Exceptions that do not derive from Exception still pass through.
TExportTemplate* TFormFluvonMain::ExportTemplateOfFile(const QString& FileName) {
    try {
        return Fluvon::Export::TempGlobalList::ExpTempGlobalList().TemplateOfFileName(FileName,
                                                                                      true);
    } catch (const Exception& e) {
        YRKComCtrls::YRKMessageDlg(e.Message(), mtError, {mbOK}, 0);
        return nullptr;
    }
}

void TFormFluvonMain::DoFileExport(const QString& FileName, bool WantPDF) {
    // Its questions are this window's, whichever window is active.
    const YRKComCtrls::TBoxOwner boxOwner(this);
    // Revision data goes into the module first, then the module into the calculation file, from
    // which the template gets its values. In the reverse order the export would carry the old
    // revision data.
    if (TSuperCalcModule* scm = DocumentModule()) scm->SetRevisionData();
    WriteSCMToFQFile();
    TExportTemplate* exportTemplate = ExportTemplateOfFile(FileName);
    if (!exportTemplate) return;
    exportTemplate->SetCanExport(GetCanExport());
    exportTemplate->SetFQForm(this);
    exportTemplate->SetCalculationMode(etcmCurrent);
    exportTemplate->Process(emExport);
    // For Excel the conditions run in sequence: save, check whether the file can be opened, then
    // ask. A cancelled save dialog therefore brings no question. Results of the other kinds are
    // shown directly.
    if (exportTemplate->GetTemplateKind() != etkExcel) {
        exportTemplate->ShowResult();
    } else if (exportTemplate->SaveWithDialog(WantPDF) && ExportFileOpeningPossible() &&
               YRKComCtrls::YRKMessageDlg(
                   Rtl::Translate(QStringLiteral("Moechten Sie die Datei oeffnen?")),
                   mtConfirmation, {mbYes, mbNo}, 0) == mrYes) {
        exportTemplate->ShowResult();
    }
    exportTemplate->CleanupTemplate();
}

// Searches in two passes: first for a template whose file suffix equals the format, ignoring case,
// then for the first usable one of the same kind. Asked for "xlsx", a template ending in ".XLSX"
// wins over an earlier entry with a different suffix. An empty result means that nothing fits.
QString TFormFluvonMain::ExportTemplateOfFormat(const QString& Format) const {
    const TEExportTemplateKind kind =
        Fluvon::Export::FileExt::ExportTemplFileExt().KindOfExt(Format);
    if (kind == etkNone || CalcKind() == CalcTypes::cNoCalcKind) return QString();
    TExpTempDataList list;
    list.SetCalcKinds({CalcKind()});
    list.SetExportKinds({kind});
    list.SetIdentFormat(tdfFullFileName);
    list.BuildList();
    for (int32_t i = 0; i < list.Count(); ++i)
        if (const TTemplDataForList* entry = list.GetTemplate(i);
            entry && entry->TemplClass() &&
            QFileInfo(list.GetFullFileNames(i)).suffix().compare(Format, Qt::CaseInsensitive) == 0)
            return list.GetFullFileNames(i);
    for (int32_t i = 0; i < list.Count(); ++i)
        if (const TTemplDataForList* entry = list.GetTemplate(i); entry && entry->TemplClass())
            return list.GetFullFileNames(i);
    return QString();
}

// Tells two failures apart by their message: a format nobody knows, and a known format without a
// template for this calculation. Blanks around the format are ignored, so " xlsx " works like
// "xlsx". When it returns, the name is not empty.
QString TFormFluvonMain::ExportFileOfFormat(const QString& Format) const {
    const QString format = Format.trimmed();
    if (Fluvon::Export::FileExt::ExportTemplFileExt().KindOfExt(format) == etkNone)
        throw Exception(Rtl::Translate(QStringLiteral("Das Exportformat \"%s\" ist unbekannt."))
                            .replace(QStringLiteral("%s"), format));
    const QString file = ExportTemplateOfFormat(format);
    if (file.isEmpty())
        throw Exception(
            Rtl::Translate(QStringLiteral(
                "Fuer Berechnungen dieser Art gibt es keine Exportvorlage im Format \"%s\"."))
                .replace(QStringLiteral("%s"), format));
    return file;
}

void TFormFluvonMain::ExportInFormat(const QString& Format) {
    // The template is looked up first, so its exceptions reach the caller before DoFileExport has
    // changed anything in the document.
    DoFileExport(ExportFileOfFormat(Format), false);
}

void TFormFluvonMain::DoSpecialPrint() {
    QAction* action = FrameAction(QStringLiteral("ActionExportExcel"));
    // Hidden without templates, and disabled while it runs.
    if (action && !action->isEnabled()) return;
    if (action) action->setEnabled(false);
    auto enable = qScopeGuard([action] {
        if (action) action->setEnabled(true);
    });
    TExportTemplate* last = nullptr;
    for (int32_t n = 0; QFile::exists(SpecialPrintResource(n)); ++n) {
        const QString temp = StrFunc::FQGetTempFileName(QStringLiteral("FQX"));
        const QString settings = temp + QStringLiteral(".fqe_u8");
        // The guard belongs to one round of the loop, so the temporary files of a template are
        // deleted before the next one starts, also when continue skips the rest.
        auto remove = qScopeGuard([&] {
            QFile::remove(temp);
            QFile::remove(temp + QStringLiteral(".fqe"));
            QFile::remove(settings);
        });
        // Both files are closed when the lambda returns, so the copy is on disk before the checks
        // below and the template loader look for it. An empty resource counts as copied, because
        // write then returns 0.
        auto copy = [](const QString& Resource, const QString& Target) {
            QFile source(Resource);
            QFile target(Target);
            return source.open(QIODevice::ReadOnly) &&
                   target.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                   target.write(source.readAll()) >= 0;
        };
        // Carries the number over from the template's name: ":/FIXEXPORT_2" leads to
        // ":/FIXEXPORT_FQE_U8_2", and the first, unnumbered one to ":/FIXEXPORT_FQE_U8".
        const QString companion = QStringLiteral(":/FIXEXPORT_FQE_U8") +
                                  SpecialPrintResource(n).mid(QStringLiteral(":/FIXEXPORT").size());
        const bool written = !temp.isEmpty() && copy(SpecialPrintResource(n), temp) &&
                             (!QFile::exists(companion) || copy(companion, settings));
        // A template needs a settings file beside it, either ".fqe" or the ".fqe_u8" copied from
        // the companion. A missing companion is not an error by itself, but with neither file
        // present the template is reported and the loop moves on to the next.
        if (!written || !QFile::exists(temp) ||
            !(QFile::exists(temp + QStringLiteral(".fqe")) || QFile::exists(settings))) {
            YRKComCtrls::YRKMessageDlg(
                Rtl::Translate(
                    QStringLiteral("Die temporaere Datei \"%s\" konnte nicht erstellt werden."))
                    .replace(QStringLiteral("%s"), temp + QStringLiteral(".fqe")),
                mtError, {mbOK}, 0);
            continue;
        }
        if (TSuperCalcModule* scm = DocumentModule()) scm->SetRevisionData();
        WriteSCMToFQFile();
        if (TExportTemplate* exportTemplate = ExportTemplateOfFile(temp)) {
            exportTemplate->SetFQForm(this);
            exportTemplate->Process(emExport);
            last = exportTemplate;
        }
    }
    if (last) {
        last->ShowResult();
        last->CleanupTemplate();
    }
}

void TFormFluvonMain::ExportExcel() {
    QAction* action = FrameAction(QStringLiteral("ActionMultiFiles"));
    if (action && !action->isEnabled()) return;
    if (action) action->setEnabled(false);
    auto enable = qScopeGuard([this, action] {
        if (action) action->setEnabled(true);
    });
    if (TSuperCalcModule* scm = DocumentModule()) scm->SetRevisionData();
    WriteSCMToFQFile();
    // The wizard outlives its dialog: Process runs after the dialog has closed with Accepted,
    // while the action is still disabled, so no second export can be started from the command
    // meanwhile.
    TFormExportWizard wizard(this);
    wizard.SetFQForm(this);
    if (ExecuteDialog(wizard) == QDialog::Accepted) wizard.Process();
}

void TFormFluvonMain::EditExportTemplates() {
    TFormEditExportTemplates dialog(this, CalcKind());
    ExecuteDialog(dialog);
}

void TFormFluvonMain::ActionJSROExportCalc() {
    TSuperCalcModule* scm = DocumentModule();
    if (!IsWebMode() || !scm) return;
    scm->SetRevisionData();
    WriteSCMToFQFile();
    const QString file = JSROTemplateFileName();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(
                QStringLiteral("Datenexport nicht moeglich: Die notwendige Template-Datei \"%s\" "
                               "konnte nicht gefunden werden."))
                .replace(QStringLiteral("%s"), file),
            mtError, {mbOK}, 0);
        return;
    }
    TExportTemplate* exportTemplate = ExportTemplateOfFile(file);
    if (!exportTemplate) return;
    // The web templates enclose their fields in these two markers, so they must be set before
    // Process works through the template.
    exportTemplate->SetBeginMeta(QStringLiteral("<FQ"));
    exportTemplate->SetEndMeta(QStringLiteral("FQ>"));
    exportTemplate->SetFQForm(this);
    exportTemplate->SetCanExport(GetCanExport());
    exportTemplate->SetCalculationMode(etcmCurrent);
    exportTemplate->Process(emExport);
    raise();
    activateWindow();
    auto* text = dynamic_cast<TAsciiExpTemplate*>(exportTemplate);
    // The text has to be fetched before CleanupTemplate. It is passed on if the template produces
    // text and reported no error; otherwise this method publishes nothing.
    if (exportTemplate->LastError().isEmpty() && text)
        SetCalculationExport(text->ResultAsString(0));
    exportTemplate->CleanupTemplate();
}

void TFormFluvonMain::SetCalculationExport(const QString& Text) {
    Fluvon::VirtualUI::JSRO::FluvonJSRO().SetCalculationExport(Text);
}
