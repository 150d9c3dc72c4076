// The print manager of a window: prints, previews and writes as PDF the
// printout of the window's document, which the page composer makes of each
// section marked for printing and of the window's message list (fields,
// tables, graphs, messages, legend, headers and footers), mails that PDF or
// offers it for download, and shows the print options. A written PDF gets
// the document's properties and, with the option PDFLock, the owner lock
// (PdfDocument). The title functions tell documents and printed pages of the
// same calculation apart by a number.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

enum TEPdfContext : uint8_t;
class QDialog;
class QPagedPaintDevice;
class QPrinter;
class QWidget;
class TCalcMessager;
class TCalcPrint;
class TSuperCalcModule;
class TVirtualUI;

// One printable section of the window: a main group box and its print mark.
struct TPrintSection {
    QString Name;
    QString Caption;
    QWidget* Widget = nullptr;
    bool WantPrint = true;
};

class TFQPrintManager {
public:
    // The title without a trailing " (" digits ")" (no digits count too);
    // the whole title when it has none or nothing stands before the bracket.
    static QString GetFirstPart(const QString& Title);
    // FirstPart followed by " (", N and ")".
    static QString BuildTitle(const QString& FirstPart, int32_t N);

    // The class of the window whose printouts the manager makes.
    const QString& FormClassName() const { return FFormClassName; }
    void SetFormClassName(const QString& Value) { FFormClassName = Value; }

    // ---- set by the window before every command ----
    const QString& PrintCaption() const { return FPrintCaption; }
    void SetPrintCaption(const QString& Value) { FPrintCaption = Value; }
    const QString& FormCaption() const { return FFormCaption; }
    void SetFormCaption(const QString& Value) { FFormCaption = Value; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    bool CanPrint() const { return FCanPrint; }
    void SetCanPrint(bool Value) { FCanPrint = Value; }
    QWidget* Form() const { return FForm; }
    void SetForm(QWidget* Value) { FForm = Value; }
    // The window's document, whose graphs, messages and header fields the
    // printout takes; none for a window without a document.
    TSuperCalcModule* SCM() const { return FSCM; }
    void SetSCM(TSuperCalcModule* Value) { FSCM = Value; }
    // The window's message list, printed after the sections; none without one.
    TCalcMessager* CalcMessager() const { return FCalcMessager; }
    void SetCalcMessager(TCalcMessager* Value) { FCalcMessager = Value; }

    // Asked first before a printout (the automation client's event); false
    // cancels before printing is disabled.
    std::function<bool()> OnBeforePrint;
    // Told after every printout that OnBeforePrint let start, also when it
    // failed or raised.
    std::function<void()> OnAfterPrint;
    // Asked before a PDF or XPS export; false cancels.
    std::function<bool()> OnBeforeExportCalculation;
    // The module stamps its revision data before a printout.
    std::function<void()> OnRevisionData;
    // Asked before the sections are printed (Print false for PDF and
    // preview); false cancels.
    std::function<bool(bool Print)> OnBeforePrintElements;
    std::function<void(bool Print)> OnAfterPrintElements;
    // Printing is disabled (false) while the manager prints, then enabled
    // again with CanPrint.
    std::function<void(bool Value)> OnCanPrintEnabled;
    // The window's sections in their order.
    std::function<QList<TPrintSection>()> OnGetSections;
    // A window that draws its printout itself (a chart window): printing,
    // the preview and PDF output run it on their printer in place of the
    // sections; false when it could not print.
    std::function<bool(QPrinter& Printer)> OnPrintAsPDF;

    // ---- hooks of the modal steps; the manager's own when unset ----
    // Shows a dialog of the manager modally; its result.
    std::function<int(QDialog& Dialog)> OnExecDialog;
    // Shows the preview of Printer.
    std::function<void(QPrinter& Printer)> OnPreview;
    // The target of a PDF export; empty when cancelled.
    std::function<QString(const QString& Proposal)> OnAskPDFFileName;
    // Hands a written PDF to the browser under RemoteName.
    std::function<void(const QString& LocalFile, const QString& RemoteName)> OnDownload;
    // Opens a written PDF in the desktop's viewer.
    std::function<void(const QString& FileName)> OnOpenFile;

    // Deletes a file that stands in the way of a new PDF (tests answer in
    // its place); an empty function restores QFile::remove.
    using TDeleteFile = std::function<bool(const QString& FileName)>;
    static void SetDeleteFileHook(TDeleteFile Hook);
    // The web-virtualisation object that takes downloads; the process's by
    // default (tests give one on a fake host).
    void SetVirtualUI(TVirtualUI* Value) { FVirtualUI = Value; }
    TVirtualUI& VirtualUI() const;

    // The page composer with the stored print options, the document, the
    // marked sections in their order and the message list last, its pages
    // made; null when the composition was cancelled.
    std::unique_ptr<TCalcPrint> Compose();
    // Draws the composed printout on the pages of Device, in the paper of
    // the print options; false when it cannot paint.
    bool Paint(QPagedPaintDevice& Device);

    // "Drucken": with WantDialog after the print dialog, which lists the
    // desktop's printers and printing into a PDF file; without, on the
    // printer of the program options (the desktop's default printer where
    // they name none), and through the dialog when that printer is missing,
    // so that the file is still offered. A printout of the program still
    // running shows "Der Drucker ist nicht bereit." and prints nothing.
    bool Print(bool WantDialog);
    // Printing with nobody to ask (an automation client): on the printer of
    // the program options, else the desktop's default printer. Raises,
    // never shows a box, when there is no such printer or the printout
    // fails; false when the window's events cancelled it.
    bool PrintUnattended();
    // The printer a printout without dialog goes to: the program options',
    // else the desktop's default printer; empty when there is neither.
    static QString PrinterForPrinting();
    // Prints on the installed printer of that name, then selects the printer
    // selected before again, also when the name is not found ("Der Drucker
    // konnte nicht gefunden werden.").
    bool PrintOnPrinter(const QString& APrinterName);
    // "Druckansicht": the preview, whose PDF output proposes PdfFileName;
    // with WantDialog after the print dialog.
    void Preview(bool WantDialog, const QString& PdfFileName);
    // The preview window of the composed pages in the paper of Printer's
    // output file name (modal); a window that draws its printout itself
    // gets the preview dialog on Printer. Writes no file.
    void ShowPreview(QPrinter& Printer);
    // Writes the printout as PDF at 600 dpi and gives it its document
    // properties and, with the option PDFLock, its lock; false when it
    // cannot be written. A failed description or lock is a warning and
    // keeps the PDF.
    bool ExportAsPDF(const QString& FileName);
    // Title, subject, keywords, author and creator of a written PDF, and its
    // lock with the owner password of the program options when PDFLock is
    // set; false after the warning about a failure.
    bool DoSetPDFFileProperties(const QString& FileName);
    // Writes the printout as PDF to PdfFileName (asked for, proposed, with
    // WantDialog) and gives the file written, empty when cancelled or not
    // written. A file that cannot be replaced gives the next free name
    // "Name (1).pdf" ...; a folder that cannot be written raises, and with
    // WantDialog shows the error instead. Text is kept for the printout's
    // description.
    QString SaveAsPDF(const QString& PdfFileName, TEPdfContext Context, const QString& Text,
                      bool WantDialog);
    // The name itself, or the next "Name (N).pdf" that does not exist or
    // could be deleted; raises when the folder cannot take a new file.
    static QString FreePdfFileName(const QString& FileName);
    // "Adobe Acrobat Format...": asks for the file, Proposal offered, writes
    // it (SaveAsPDF) and offers to open it. False when cancelled or failed.
    bool ExportAsPDFWithDialog(const QString& Proposal);
    // The command: OnBeforeExportCalculation, then with the option
    // WantPdfPrinter the export printer, else ExportAsPDFWithDialog with the
    // calculation's PDF name.
    bool ExportPdf();
    // There is no XPS output on this system: says so and writes nothing.
    void ExportXPS();
    // The PDF name of the calculation: the calculation file's name, else
    // its identifier, as a file name with ".pdf".
    QString DefaultPdfName() const;
    // Folder + Name without its extension ("fqpreview" for none) + N (when
    // not 0) + ".pdf".
    static QString TempPDFName(const QString& Folder, const QString& Name, int32_t N);
    // The first TempPDFName that does not exist or could be deleted.
    static QString UniquePDFFileName(const QString& Folder, const QString& Name);
    // Writes the printout as a new PDF "fqpreview.pdf" (or the next free
    // number) in the preview folder of the program options; its full name,
    // empty on failure.
    QString PrepareTempPdfFile(bool WantDialog = false);
    // Mails the printout as PDF with the subject "FLUVON Berechnung (pdf): "
    // and the identifier. The attachment is named AttachmentName and lies
    // in a private temporary folder until the program ends, since the mail
    // program reads it after the hand-off.
    bool SendPdfFile(const QString& AttachmentName);
    // A written PDF is complete when the writing returns, so OnPdfReady
    // follows at once.
    using TPDFReadyEvent = std::function<void(const QString& PdfFileName,
                                              const QString& PdfDescription)>;
    void WaitForPDFFile(const QString& PdfFileName, const QString& PdfDescription,
                        const TPDFReadyEvent& OnPdfReady);
    // Writes the printout as PDF and offers it for download under the name
    // of PdfFileName as "application/pdf"; the file goes when the download ends.
    bool DownloadPDF(const QString& PdfFileName);
    // "Druckoptionen...": the print marks of the sections in the print
    // options dialog; OK stores them for the window class and fires the
    // options' change events. False when cancelled.
    bool PrintOptions(QWidget* Parent);

private:
    int ExecDialog(QDialog& Dialog);
    // The print dialog on Printer, the document named after the printout;
    // with no printer installed it proposes the file in the start folder of
    // file dialogs, and the folder of a file printed into is remembered.
    int ExecPrintDialog(QPrinter& Printer, QWidget* Parent);
    // The composer with the stored options, the document, the marked
    // sections in their order and the message list last; no pages yet.
    std::unique_ptr<TCalcPrint> NewComposer();
    // The page list of Composer, made with the message list in printing mode.
    bool MakePages(TCalcPrint& Composer);
    // One printout: a busy PrinterName refuses it, OnBeforePrint may cancel
    // it; then printing is disabled, the revision data stamped and, unless
    // OnBeforePrintElements cancels, Output gets the composed pages (none
    // for a window that draws itself). Printing is enabled again and
    // OnAfterPrint told at the end, also on exceptions, which pass on.
    bool PrintCalculation(const QString& PrinterName, bool Print,
                          const std::function<bool(TCalcPrint* Composer)>& Output);
    // The printout on a printer: OnPrintAsPDF when set, else the pages.
    bool PrintOn(QPrinter& Printer, const QString& PrinterName);
    // A failure of a printout: a box, or raised while nobody is asked.
    void PrintFailed(const QString& Text);
    bool PaintOn(QPrinter& Printer);
    void OpenFile(const QString& FileName);
    void PDFDownloadReady(const QString& FileName, const QString& Description);

    QString FFormClassName;
    QString FPrintCaption;
    QString FFormCaption;
    QString FFileName;
    bool FCanPrint = true;
    QWidget* FForm = nullptr;
    TSuperCalcModule* FSCM = nullptr;
    TCalcMessager* FCalcMessager = nullptr;
    TVirtualUI* FVirtualUI = nullptr;
    // Set while PrintUnattended runs.
    bool FUnattended = false;
};
