/*
 * Carries a window's printout to paper, a PDF file, the preview, a mail or a download. Printing,
 * preview and export pass through PrintCalculation, which fires the window's events, makes the
 * composer with its page list and hands it to an output routine given by the caller. When
 * OnPrintAsPDF is set, no composer is made and the window draws the printout itself, so the output
 * routines first test for a null composer. Paint and PaintOn go round this frame and its events.
 * The file commands first find a free name, then export, and the export adds the document
 * properties last.
 */
#include "core/print/FQPrintManager.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/CommonDialogFolders.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/framework/CalcMessager.h"
#include "core/print/FNormPrintOptions.h"
#include "core/print/FNormPrintOptionsDlg.h"
#include "core/print/Fluvon.Print.Main.h"
#include "core/print/NormPrintOptions.h"
#include "core/print/FPreview.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/print/PdfDocument.h"
#include "core/windows/FrameParamList.h"
#include "core/windows/UMainOptions.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "base/forms/YRKProcs.h"
#include "base/qor/MiscFunc.h"
#include "base/hostedservice/VirtualUISDK.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopedValueRollback>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QUrl>
#include <QWidget>

namespace {

// Written PDF files: the writer's resolution and the base name of the
// temporary files.
constexpr int cPdfResolution = 600;
constexpr const char* cTempPdfBaseName = "fqpreview";

} // namespace

// Cuts a trailing counter off, so that BuildTitle can append a new one. In "Plan (12)" the index
// runs from 7 down to 5, the bracket, and "Plan" is left. " (1)" stays whole: the index stays at
// 2, on the digit, because no text would remain before the counter.
QString TFQPrintManager::GetFirstPart(const QString& Title) {
    if (!Title.endsWith(QLatin1Char(')'))) return Title;
    // Back over the digits before ")", but never onto the first three
    // characters, so that a title needs something before its " (".
    qsizetype i = Title.size() - 2;
    // isDigit also accepts the digits of other scripts; the bound of 128 keeps the counter to 0 to
    // 9, as QString::number writes it.
    while (i > 2 && Title.at(i).isDigit() && Title.at(i).unicode() < 128)
        --i;
    if (i < 2 || Title.at(i) != QLatin1Char('(') || Title.at(i - 1) != QLatin1Char(' '))
        return Title;
    return Title.left(i - 1);
}

QString TFQPrintManager::BuildTitle(const QString& FirstPart, int32_t N) {
    return FirstPart + QStringLiteral(" (") + QString::number(N) + QLatin1Char(')');
}

// ---- the printout ----

namespace {

// Guards against a printout started from inside another one.
int gPrintoutDepth = 0;

// The static is built on first use, so the hook can be set at any time; one hook serves the whole
// process.
TFQPrintManager::TDeleteFile& DeleteFileHook() {
    static TFQPrintManager::TDeleteFile hook;
    return hook;
}

bool DeleteFile(const QString& FileName) {
    return DeleteFileHook() ? DeleteFileHook()(FileName) : QFile::remove(FileName);
}

QString FailureText(const QString& Reason) {
    return Rtl::Translate(
               QStringLiteral("Beim Erstellen des PDF-Dokuments ist ein Fehler aufgetreten.")) +
           QStringLiteral("\n\n") + Reason;
}

// Empty without a module or without an identifier, so that captions and file names can be built
// without testing for either.
QString IdentifierText(TSuperCalcModule* SCM) {
    tCalcString* identifier = SCM ? SCM->Identifier() : nullptr;
    return identifier ? identifier->GetText() : QString();
}

} // namespace

// An empty hook brings back QFile::remove.
void TFQPrintManager::SetDeleteFileHook(TDeleteFile Hook) {
    DeleteFileHook() = std::move(Hook);
}

TVirtualUI& TFQPrintManager::VirtualUI() const {
    return FVirtualUI ? *FVirtualUI : FQVirtualUI_SDK::FQVirtualUI();
}

// Loads the print options anew for each composer, so stored changes count from the next printout
// on. Sections go in by the order of the list, the message list last; a section that is unwanted
// or has no widget is left out. The page list is still to be made, by MakePages.
std::unique_ptr<TCalcPrint> TFQPrintManager::NewComposer() {
    std::unique_ptr<TCalcPrint> composer = TCalcPrint::CreateCalcOutput();
    composer->SetSuperCalcModule(FSCM);
    TNormPrintOptions options(nullptr, QStringLiteral("MaskPrintOptions"));
    options.LoadFromReg();
    composer->SetOptions(options);
    const QList<TPrintSection> sections = OnGetSections ? OnGetSections() : QList<TPrintSection>();
    for (const TPrintSection& section : sections)
        if (section.WantPrint && section.Widget) composer->AddCalcElement(section.Widget);
    if (FCalcMessager) composer->AddCalcElement(FCalcMessager);
    return composer;
}

bool TFQPrintManager::MakePages(TCalcPrint& Composer) {
    // The message list lists every message while it prints.
    const bool printing = FCalcMessager && FCalcMessager->GetPrinting();
    if (FCalcMessager) FCalcMessager->SetPrinting(true);
    // The flag covers only the making of the page list. The guard brings back the former value,
    // not simply false, and does so after an exception too.
    const auto restore = qScopeGuard([&] {
        if (FCalcMessager) FCalcMessager->SetPrinting(printing);
    });
    return Composer.MakePageList();
}

// Null when the page list could not be made. Unlike PrintCalculation it does not set UsePrinter
// and fires none of the events before and after a printout.
std::unique_ptr<TCalcPrint> TFQPrintManager::Compose() {
    std::unique_ptr<TCalcPrint> composer = NewComposer();
    if (!MakePages(*composer)) return nullptr;
    return composer;
}

bool TFQPrintManager::Paint(QPagedPaintDevice& Device) {
    const std::unique_ptr<TCalcPrint> composer = Compose();
    return composer && composer->PaintPageList(Device, FPrintCaption);
}

// Output runs only if the printer is not busy, no event refuses and the page list could be made;
// otherwise the result is false. The composer lives until this method returns, so Output must not
// keep it. An empty PrinterName skips the busy test, and Print does no more than tell the element
// events whether this is a printout or a preview or export.
bool TFQPrintManager::PrintCalculation(const QString& PrinterName, bool Print,
                                       const std::function<bool(TCalcPrint* Composer)>& Output) {
    if (!PrinterName.isEmpty() && TCalcPrint::PrinterIsBusy(PrinterName)) {
        PrintFailed(Rtl::Translate(QStringLiteral("Der Drucker ist nicht bereit.")));
        return false;
    }
    // This return, like the one for a busy printer, comes before the guard below exists, so
    // OnAfterPrint does not fire.
    if (OnBeforePrint && !OnBeforePrint()) return false;
    // The printout shows what a whole calculation gives.
    if (FSCM) FSCM->CalculateWholeIfReachedOnly();
    // Saving a PDF from an open preview raises the depth from 1 to 2. When the file is done it
    // falls back to 1 and the print commands stay disabled; only the end of the preview brings it
    // to 0 and enables them as FCanPrint says. OnAfterPrint fires at each level.
    ++gPrintoutDepth;
    const auto done = qScopeGuard([this] {
        --gPrintoutDepth;
        if (gPrintoutDepth == 0 && OnCanPrintEnabled) OnCanPrintEnabled(FCanPrint);
        if (OnAfterPrint) OnAfterPrint();
    });
    if (OnCanPrintEnabled) OnCanPrintEnabled(false);
    if (OnRevisionData) OnRevisionData();
    // The shared progress window names the calculation while it prints.
    TFormCustomProgress* progress = FSCM ? fCustomProgress::FormProgress.data() : nullptr;
    // Only the printout that shows the window hides it. A nested one that finds it visible leaves
    // it and its caption alone.
    const bool showProgress = progress && !progress->isVisible();
    // Guards run in reverse order: the window is hidden first, then the print commands are enabled
    // and OnAfterPrint fires, on each way out from here, exceptions included.
    const auto closeProgress = qScopeGuard([&] {
        if (showProgress && progress) progress->hide();
    });
    if (showProgress) {
        progress->Reset(true);
        progress->SetCaption(
            Rtl::Translate(QStringLiteral("Die Berechnung \"%s\" wird gedruckt."))
                .replace(QStringLiteral("%s"), IdentifierText(FSCM)));
        progress->SetShowCountDown(true);
        progress->show();
    }
    std::unique_ptr<TCalcPrint> composer;
    if (!OnPrintAsPDF) {
        composer = NewComposer();
        composer->UsePrinter = true;
    }
    // A refusal here ends the printout without OnAfterPrintElements, but the two guards above
    // still run.
    if (OnBeforePrintElements && !OnBeforePrintElements(Print)) return false;
    bool result = false;
    if (!composer)
        result = Output(nullptr);
    else if (MakePages(*composer))
        result = Output(composer.get());
    // Also fires when the page list or the output failed; the failure is in the result alone.
    if (OnAfterPrintElements) OnAfterPrintElements(Print);
    return result;
}

// Draws on a printer the caller has set up, without the busy test and events of PrintCalculation.
bool TFQPrintManager::PaintOn(QPrinter& Printer) {
    return OnPrintAsPDF ? OnPrintAsPDF(Printer) : Paint(Printer);
}

// PrinterName serves the busy test alone; the pages go wherever Printer is set to.
bool TFQPrintManager::PrintOn(QPrinter& Printer, const QString& PrinterName) {
    Printer.setDocName(FPrintCaption);
    // Printed into a file, the pages are those of the PDF export.
    if (Printer.outputFormat() == QPrinter::PdfFormat) Printer.setResolution(cPdfResolution);
    // Filled by the composer alone. When the window draws the printout itself, a failure shows
    // only in the returned false.
    QString error;
    const bool printed = PrintCalculation(PrinterName, true, [&](TCalcPrint* Composer) {
        if (!Composer) return OnPrintAsPDF(Printer);
        return Composer->PaintPageList(Printer, FPrintCaption, &error);
    });
    // Told once the printout has ended, its events all run.
    if (!error.isEmpty()) PrintFailed(error);
    return printed;
}

// Throws in an unattended printout, where nobody could answer a message box; a caller must
// therefore expect that the code after the call is not reached.
void TFQPrintManager::PrintFailed(const QString& Text) {
    // The caption goes in after the translation, because the lookup needs the constant text with
    // its %s.
    const QString message =
        Rtl::Translate(QStringLiteral("Beim Drucken von %s ist folgender Fehler aufgetreten:"))
            .replace(QStringLiteral("%s"), FFormCaption) +
        QStringLiteral("\n\n") + Text;
    if (FUnattended) throw Exception(message);
    YRKComCtrls::YRKMessageDlg(message, mtError, {mbOK}, 0);
}

// ---- the commands ----

int TFQPrintManager::ExecDialog(QDialog& Dialog) {
    // The handler can answer in place of the modal loop; what it returns counts as the dialog's
    // result.
    return OnExecDialog ? OnExecDialog(Dialog) : Dialog.exec();
}

// The printer named in the main options comes before the system's default. With neither the name
// is empty, which the callers have to handle.
QString TFQPrintManager::PrinterForPrinting() {
    TMainOptions* options = UMainOptions::MainOptions();
    const QString named = options ? options->PrintPrinter() : QString();
    return named.isEmpty() ? QPrinterInfo::defaultPrinterName() : named;
}

namespace {

// A printout into a file leaves the program's printer on the printers
// again, so that the next one does not write over that file unasked.
void BackToThePrinters(QPrinter& Printer) {
    if (Printer.outputFormat() == QPrinter::NativeFormat) return;
    Printer.setOutputFileName(QString());
    Printer.setOutputFormat(QPrinter::NativeFormat);
}

} // namespace

// The choices stay on Printer even after a cancel, so a caller that passes the program's shared
// printer has to call BackToThePrinters afterwards. The folder is remembered only for an accepted
// file.
int TFQPrintManager::ExecPrintDialog(QPrinter& Printer, QWidget* Parent) {
    Printer.setDocName(FPrintCaption);
    // With no printer the file is all the dialog offers: it is proposed where
    // file dialogs start, under the calculation's name.
    if (TPrintTools::AvailablePrinterNames().isEmpty() && Printer.outputFileName().isEmpty())
        Printer.setOutputFileName(
            QDir(CommonDialogFolders::StartFolder()).filePath(DefaultPdfName()));
    QPrintDialog dialog(&Printer, Parent);
    dialog.setWindowTitle(Rtl::Translate(QStringLiteral("Drucken")));
    const int result = ExecDialog(dialog);
    if (result == QDialog::Accepted && Printer.outputFormat() == QPrinter::PdfFormat)
        CommonDialogFolders::Remember(Printer.outputFileName());
    return result;
}

bool TFQPrintManager::Print(bool WantDialog) {
    QPrinter& printer = MiscFunc::Printer();
    // Set up before the dialog, because a cancelled dialog can also leave the proposed file name
    // on the shared printer.
    const auto reset = qScopeGuard([&printer] { BackToThePrinters(printer); });
    if (!WantDialog) {
        const QString name = PrinterForPrinting();
        // Without a printer to print on, the dialog offers the file.
        if (name.isEmpty() || !TPrintTools::PrinterIsAvail(name))
            WantDialog = true;
        else
            TPrintTools::SetSelectedPrinterName(name);
    }
    if (WantDialog && ExecPrintDialog(printer, FForm) != QDialog::Accepted) return false;
    // The name is empty for a file, so that a busy printer does not stop a printout that never
    // reaches it.
    return PrintOn(printer, printer.outputFormat() == QPrinter::NativeFormat
                                ? printer.printerName()
                                : QString());
}

// Both checks of the printer throw before the shared printer is touched.
bool TFQPrintManager::PrintUnattended() {
    const QString name = PrinterForPrinting();
    if (name.isEmpty())
        throw Exception(Rtl::Translate(
            QStringLiteral("Es ist kein Drucker eingerichtet: Die Berechnung wurde nicht gedruckt.")));
    if (!TPrintTools::PrinterIsAvail(name))
        throw Exception(
            Rtl::Translate(QStringLiteral("Der Drucker \"%s\" konnte nicht gefunden werden."))
                .replace(QStringLiteral("%s"), name));
    // From here on PrintFailed throws. The rollback also resets the flag when that exception
    // leaves the method.
    QScopedValueRollback<bool> unattended(FUnattended, true);
    QPrinter& printer = MiscFunc::Printer();
    // Drops file output that may still be set on the shared printer before the named one is
    // selected; otherwise the pages could end in that file.
    BackToThePrinters(printer);
    TPrintTools::SetSelectedPrinterName(name);
    return PrintOn(printer, name);
}

bool TFQPrintManager::PrintOnPrinter(const QString& APrinterName) {
    // The selection belongs to the whole program, so it is put back on each way out.
    const QString before = TPrintTools::SelectedPrinterName();
    const auto restore = qScopeGuard([&] { TPrintTools::SetSelectedPrinterName(before); });
    if (APrinterName.isEmpty() || !TPrintTools::PrinterIsAvail(APrinterName)) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral("Der Drucker konnte nicht gefunden werden.")), mtError,
            {mbOK}, 0);
        return false;
    }
    TPrintTools::SetSelectedPrinterName(APrinterName);
    return PrintOn(MiscFunc::Printer(), APrinterName);
}

// The dialog runs inside the output routine because its handlers hold the composer by reference,
// and the composer ends with PrintCalculation. The window's print commands stay disabled for as
// long as the preview is open.
void TFQPrintManager::ShowPreview(QPrinter& Printer) {
    PrintCalculation(QString(), false, [&](TCalcPrint* Composer) {
        if (!Composer) {
            // A window that draws its printout itself draws the preview's pages.
            QPrintPreviewDialog dialog(&Printer, FForm);
            // Qt emits this signal whenever the preview has to generate its pages, so OnPrintAsPDF
            // can run more than once for one preview.
            QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                             [this](QPrinter* Target) { OnPrintAsPDF(*Target); });
            ExecDialog(dialog);
            return true;
        }
        TFormPreview form(FForm);
        form.Printer().setOutputFileName(Printer.outputFileName());
        form.Printer().setDocName(FPrintCaption);
        // The form has a printer of its own and takes over the layout the pages were composed for.
        // This comes before SetPages, since a later change would need UpdatePreview.
        form.Printer().setPageLayout(Composer->PageLayout());
        form.SetPages(int32_t(Composer->PageList().size()), [&](QPainter& Canvas, int32_t Page) {
            // Read for each page in device pixels, so that the size follows the printer's present
            // layout and resolution.
            const QRect paper = form.Printer().paperRect(QPrinter::DevicePixel).toRect();
            Composer->PaintPage(Page, Canvas, paper.width(), paper.height());
        });
        // The preview prints the pages it shows.
        form.SetOnPrint([&] {
            // Paints the composed pages once more, outside PrintCalculation: no events fire and no
            // new page list is made.
            QPrinter& printer = MiscFunc::Printer();
            const auto reset = qScopeGuard([&printer] { BackToThePrinters(printer); });
            if (ExecPrintDialog(printer, &form) != QDialog::Accepted) return;
            if (printer.outputFormat() == QPrinter::PdfFormat) printer.setResolution(cPdfResolution);
            QString error;
            Composer->PaintPageList(printer, FPrintCaption, &error);
            if (!error.isEmpty()) PrintFailed(error);
        });
        form.SetOnSavePdf([&] {
            const QString proposal =
                Printer.outputFileName().isEmpty() ? DefaultPdfName() : Printer.outputFileName();
            // Unlike printing from the preview, this composes the pages anew, as a printout nested
            // in the open one.
            SaveAsPDF(proposal, pdfcExport, QString(), true);
        });
        ExecDialog(form);
        return true;
    });
}

// Works on a printer of its own, so a choice made in this dialog does not reach the program's
// shared one. That printer ends with this method, so an OnPreview handler must not keep the
// reference.
void TFQPrintManager::Preview(bool WantDialog, const QString& PdfFileName) {
    QPrinter printer;
    printer.setDocName(FPrintCaption);
    printer.setOutputFileName(PdfFileName);
    if (WantDialog) {
        QPrintDialog dialog(&printer, FForm);
        // Cancelled: no preview, as on every other road.
        if (ExecDialog(dialog) != QDialog::Accepted) return;
    }
    if (OnPreview)
        OnPreview(printer);
    else
        ShowPreview(printer);
}

// Takes the name as it is; the callers that need a free one get it from FreePdfFileName or
// UniquePDFFileName first. Trouble with the document properties brings a warning but still counts
// as written.
bool TFQPrintManager::ExportAsPDF(const QString& FileName) {
    if (FileName.isEmpty()) return false;
    const bool written = PrintCalculation(QString(), false, [&](TCalcPrint* Composer) {
        if (!Composer) {
            // The window draws on a printer of its own that writes the file.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setResolution(cPdfResolution);
            printer.setOutputFileName(FileName);
            printer.setDocName(FPrintCaption);
            printer.setCreator(QString::fromUtf16(BasicDecl::cProgNameAndVersion));
            printer.setPageSize(QPageSize(QPageSize::A4));
            return OnPrintAsPDF(printer);
        }
        QPdfWriter writer(FileName);
        writer.setResolution(cPdfResolution);
        writer.setTitle(FPrintCaption);
        writer.setCreator(QString::fromUtf16(BasicDecl::cProgNameAndVersion));
        return Composer->PaintPageList(writer, FPrintCaption);
    });
    // size() is 0 for a missing file as well as for an empty one, so one test covers both.
    if (!written || QFileInfo(FileName).size() <= 0) return false;
    DoSetPDFFileProperties(FileName);
    return true;
}

// Works on the finished file, so it has to run after the printer or writer in ExportAsPDF is gone;
// both are local to the output routine there.
bool TFQPrintManager::DoSetPDFFileProperties(const QString& FileName) {
    PdfDocument::TPdfInfo info;
    if (!FSCM) {
        info.Title = FFormCaption;
        info.Author = YRKProcs::GetWinUserName();
    } else {
        info.Title = IdentifierText(FSCM);
        info.Subject = FSCM->ShownModuleName();
        info.Keywords = FSCM->ShownModuleName() + QStringLiteral(" - ") +
                        Rtl::Translate(FSCM->ModuleDescription());
        tCalcString* revisor = FSCM->Revisor();
        info.Author = revisor ? revisor->GetText() : QString();
    }
    TMainOptions* options = UMainOptions::MainOptions();
    // True only when the main options exist, so the password below is not read through a null
    // pointer.
    const bool lock = options && options->PDFLock();
    // The creator ends in " (protected)" or " (unprotected)", depending on the lock.
    info.Creator = QString::fromUtf16(BasicDecl::cProgNameAndVersion) + QStringLiteral(" (") +
                   (lock ? QString() : QStringLiteral("un")) + QStringLiteral("protected)");
    const QString error =
        PdfDocument::Describe(FileName, info, lock ? options->PDFOwnerPassword() : QString());
    // Describe gives its failure as a text; an empty one means success.
    if (error.isEmpty()) return true;
    YRKComCtrls::YRKMessageDlg(
        FailureText(Rtl::Translate(QStringLiteral("Document settings failed: %s"))
                        .replace(QStringLiteral("%s"), error)),
        mtWarning, {mbOK}, 0);
    return false;
}

// An existing file is deleted to make way; one that cannot be deleted makes the search go on. If
// "Plan (3).pdf" is held, the base is "Plan" and "Plan (1).pdf" comes next, not "Plan (3)
// (1).pdf". The result no longer exists on disk.
QString TFQPrintManager::FreePdfFileName(const QString& FileName) {
    const QFileInfo info(FileName);
    const QString folder = info.absolutePath();
    const QString base = GetFirstPart(info.completeBaseName());
    QString name = FileName;
    for (int32_t counter = 1; QFileInfo::exists(name) && !DeleteFile(name); ++counter)
        name = QDir(folder).filePath(BuildTitle(base, counter) + QStringLiteral(".pdf"));
    TFilePermissions rights;
    // Tested before the export, so that the message can name the folder; a failed export would
    // return no more than false.
    rights.Init(folder);
    if (!rights.CanWrite || !rights.CanCreate)
        throw Exception(
            Rtl::Translate(QStringLiteral("Die PDF-Datei konnte nicht in %s erstellt werden."))
                .replace(QStringLiteral("%s"), folder) +
            u'\n' +
            Rtl::Translate(QStringLiteral("Pruefen Sie bitte, ob der Ordner existiert und ob Sie "
                                          "ueber ausreichende Rechte verfuegen.")));
    return name;
}

// Gives the name of the written file, or an empty text after a cancel or a failure. With the
// dialog an Exception ends in a message box; without it the exception goes on to the caller.
QString TFQPrintManager::SaveAsPDF(const QString& PdfFileName, TEPdfContext /*Context*/,
                                   const QString& /*Text*/, bool WantDialog) {
    QString result = PdfFileName;
    if (WantDialog) {
        const QFileInfo given(PdfFileName);
        // Only the file name is made valid, not its folder. A name without a slash is proposed in
        // the folder where file dialogs start.
        const QString valid = StrFunc::ValidFileName(given.fileName());
        const QString proposal = PdfFileName.contains(u'/')
                                     ? given.dir().filePath(valid)
                                     : QDir(CommonDialogFolders::StartFolder()).filePath(valid);
        result = OnAskPDFFileName
                     ? OnAskPDFFileName(proposal)
                     : QFileDialog::getSaveFileName(
                           FForm, Rtl::Translate(QStringLiteral("Adobe Acrobat Format...")),
                           proposal, Rtl::Translate(QStringLiteral("Adobe Acrobat Dokument")) +
                                         QStringLiteral(" (*.pdf)"));
        if (result.isEmpty()) return {};
        const QFileInfo chosen(result);
        // The ending is forced: "Plan" and "Plan.txt" both become "Plan.pdf".
        result = chosen.dir().filePath(chosen.completeBaseName() + QStringLiteral(".pdf"));
    }
    try {
        result = FreePdfFileName(result);
        if (!ExportAsPDF(result)) result.clear();
    } catch (const Exception& E) {
        if (!WantDialog) throw;
        YRKComCtrls::YRKMessageDlg(FailureText(E.Message()), mtError, {mbOK}, 0);
        result.clear();
    }
    return result;
}

void TFQPrintManager::OpenFile(const QString& FileName) {
    if (OnOpenFile)
        OnOpenFile(FileName);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(FileName));
}

bool TFQPrintManager::ExportAsPDFWithDialog(const QString& Proposal) {
    // The questions are those of the window printed from.
    const YRKComCtrls::TBoxOwner boxOwner(FForm ? FForm->window() : nullptr);
    const QString file = SaveAsPDF(Proposal, pdfcExport, QString(), true);
    if (file.isEmpty()) return false;
    // The answer only decides about opening; the export has succeeded either way and the method
    // returns true.
    if (YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral("Moechten Sie das erzeugte PDF-Dokument jetzt oeffnen?")),
            mtConfirmation, {mbYes, mbNo}, 0) == mrYes)
        OpenFile(file);
    return true;
}

// The name of the calculation's file comes first: "Halle.dat" gives "Halle.pdf". Without one the
// identifier serves, made valid as a file name.
QString TFQPrintManager::DefaultPdfName() const {
    if (!FFileName.isEmpty())
        return QFileInfo(FFileName).completeBaseName() + QStringLiteral(".pdf");
    return StrFunc::ValidFileName(IdentifierText(FSCM)) + QStringLiteral(".pdf");
}

// With WantPdfPrinter the pages go to the export printer as an ordinary printout: this class then
// asks for no file name, writes no properties and does not offer to open the file.
bool TFQPrintManager::ExportPdf() {
    if (OnBeforeExportCalculation && !OnBeforeExportCalculation()) return false;
    TMainOptions* options = UMainOptions::MainOptions();
    // The export printer writes the file itself.
    if (options && options->WantPdfPrinter()) return PrintOnPrinter(options->ExportPrinter());
    return ExportAsPDFWithDialog(DefaultPdfName());
}

// Writes no file, yet asks the same event as ExportPdf first, so a window that refuses the export
// gets no message.
void TFQPrintManager::ExportXPS() {
    if (OnBeforeExportCalculation && !OnBeforeExportCalculation()) return;
    YRKComCtrls::YRKMessageDlg(
        Rtl::Translate(
            QStringLiteral("Das XPS-Format ist auf diesem System nicht verfuegbar.")),
        mtInformation, {mbOK}, 0);
}

// N = 0 leaves the name bare: "fqpreview.pdf", then "fqpreview1.pdf". Only the base of a given
// Name counts: "a/Plan.x" with N = 2 gives "Plan2.pdf" in Folder.
QString TFQPrintManager::TempPDFName(const QString& Folder, const QString& Name, int32_t N) {
    QString base = Name.isEmpty() ? QString::fromLatin1(cTempPdfBaseName)
                                  : QFileInfo(Name).completeBaseName();
    if (N != 0) base += QString::number(N);
    return StrFunc::MakeFilePath(Folder) + base + QStringLiteral(".pdf");
}

// Leftover files are deleted and their names used again; only one that cannot be deleted moves the
// number on.
QString TFQPrintManager::UniquePDFFileName(const QString& Folder, const QString& Name) {
    int32_t n = 0;
    QString candidate = TempPDFName(Folder, Name, n);
    while (QFileInfo::exists(candidate) && !DeleteFile(candidate))
        candidate = TempPDFName(Folder, Name, ++n);
    return candidate;
}

// Empty when there are no main options, no name could be found or the export failed.
QString TFQPrintManager::PrepareTempPdfFile(bool /*WantDialog*/) {
    QString file;
    try {
        TMainOptions* options = UMainOptions::MainOptions();
        if (!options) return {};
        file = UniquePDFFileName(options->GetPreviewFolder(), QString());
    } catch (const Exception& E) {
        YRKComCtrls::YRKMessageDlg(FailureText(E.Message()), mtError, {mbOK}, 0);
        return {};
    }
    if (ExportAsPDF(file)) return file;
    // A failed export can leave a partial file behind; where none was made, remove just returns
    // false.
    QFile::remove(file);
    return {};
}

bool TFQPrintManager::SendPdfFile(const QString& AttachmentName) {
    const QString shown = AttachmentName.isEmpty() ? DefaultPdfName() : AttachmentName;
    // The name may come from what a user typed: it names a file, no path.
    const QString temp = BasicProc::MailAttachmentFile(StrFunc::ValidFileName(shown));
    if (temp.isEmpty()) return false;
    if (!ExportAsPDF(temp)) {
        QFile::remove(temp);
        return false;
    }
    return BasicProc::SendMail(Rtl::Translate(QStringLiteral("FLUVON Berechnung")) +
                                   QStringLiteral(" (pdf): ") + IdentifierText(FSCM),
                               QString(), QString(), QString(), QString(), temp, shown);
}

// Calls the handler at once, before returning: ExportAsPDF has already finished the file.
void TFQPrintManager::WaitForPDFFile(const QString& PdfFileName, const QString& PdfDescription,
                                     const TPDFReadyEvent& OnPdfReady) {
    if (OnPdfReady) OnPdfReady(PdfFileName, PdfDescription);
}

// The temporary file has to stay until the browser has fetched it, so its removal is left to
// OnDownloadEnd, which is set before the download starts.
void TFQPrintManager::PDFDownloadReady(const QString& FileName, const QString& Description) {
    // The browser has the file once the download ends.
    VirtualUI().OnDownloadEnd = [](const QString& LocalFile) { QFile::remove(LocalFile); };
    if (OnDownload)
        OnDownload(FileName, Description);
    else
        VirtualUI().DownloadFile(FileName, Description, QStringLiteral("application/pdf"));
}

// True means that the file was handed over, not that the download has ended. PdfFileName gives the
// name shown, without its folder; the file itself has a temporary name.
bool TFQPrintManager::DownloadPDF(const QString& PdfFileName) {
    const QString temp = PrepareTempPdfFile(false);
    if (temp.isEmpty()) return false;
    WaitForPDFFile(temp, QFileInfo(PdfFileName).fileName(),
                   [this](const QString& File, const QString& Description) {
                       PDFDownloadReady(File, Description);
                   });
    return true;
}

namespace {

// The printout prints the main box of each page: the tick of a page in the
// section tree of the print options stands for it. Null for a box of no
// page of the tree.
QTreeWidgetItem* PageNodeOf(TFormNormPrintOptions& Form, const QWidget* Box) {
    QTreeWidget* tree = Form.FrameParamList->cxTLParams();
    // A null Box ends the loop before its first step, so sections without a widget need no test by
    // the caller.
    for (int i = 0; Box && i < tree->topLevelItemCount(); ++i) {
        const QWidget* sheet = TFrameParamList::NodeObject(tree->topLevelItem(i));
        // isAncestorOf does not count a widget as its own ancestor, hence the separate test for
        // the sheet itself.
        if (sheet && (sheet == Box || sheet->isAncestorOf(Box))) return tree->topLevelItem(i);
    }
    return nullptr;
}

} // namespace

// The ticks are set and read inside the dialog's hook, while the form exists, and stored only
// after Execute succeeds, so a cancel changes no section.
bool TFQPrintManager::PrintOptions(QWidget* Parent) {
    const QList<TPrintSection> sections = OnGetSections ? OnGetSections() : QList<TPrintSection>();
    QHash<QString, bool> chosen;
    TNormPrintOptionsDlg dialog(FForm ? static_cast<QObject*>(FForm) : Parent);
    dialog.SetWantModuleSpecials(true);
    dialog.OnExecDialog = [&](QDialog& Dialog) {
        auto* form = qobject_cast<TFormNormPrintOptions*>(&Dialog);
        if (form)
            for (const TPrintSection& section : sections)
                if (QTreeWidgetItem* node = PageNodeOf(*form, section.Widget))
                    node->setCheckState(0, section.WantPrint ? Qt::Checked : Qt::Unchecked);
        const int result = ExecDialog(Dialog);
        // Only sections with a page in the tree are recorded; the others keep their stored
        // setting.
        if (form && result == QDialog::Accepted)
            for (const TPrintSection& section : sections)
                if (const QTreeWidgetItem* node = PageNodeOf(*form, section.Widget))
                    chosen.insert(section.Name, node->checkState(0) == Qt::Checked);
        return result;
    };
    if (!dialog.Execute()) return false;
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
        TNormPrintOptions::SetCalcSection(FFormClassName, it.key(), it.value());
    // Fires once, after the last section is stored, so that listeners find the complete choice.
    TNormPrintOptions::OnChange().Fire(nullptr);
    return true;
}
