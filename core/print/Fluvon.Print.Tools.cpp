/*
 * Answers questions about installed and selected printers, runs the printer dialog, prints a chart
 * page with its head, and looks up icons and print exclusions. Printer names, the selection and
 * the dialog each go through a replaceable function held in a static; while it is empty, the
 * system or the shared printer of MiscFunc is used. The checks on names build on these access
 * functions, so a hook takes effect in all of them. Chart printing lets PreparePrint draw the head
 * and shrink the rectangle, then hands the rest to the caller's Draw function.
 */
#include "core/print/Fluvon.Print.Tools.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/UPrintables.h"
#include "base/forms/YRKProcs.h"
#include "base/procs/BasicProc.h"
#include "base/qor/MiscFunc.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/rtl/Types.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/print/FQPrintManager.h"
#include "core/print/NormPrintOptions.h"
#include "core/print/UDontPrint.h"
#include "core/windows/FFluvon.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace {

// The hook is created on first use, so it can be set at any time without regard to the order in
// which globals are initialised.
TPrintTools::TPrinterNames& Hook() {
    static TPrintTools::TPrinterNames hook;
    return hook;
}

TPrintTools::TPrintDialogHook& DialogHook() {
    static TPrintTools::TPrintDialogHook hook;
    return hook;
}

TPrintTools::TPrinterSelection& SelectionHook() {
    static TPrintTools::TPrinterSelection hook;
    return hook;
}

const QString cMsPdfPrinter = QStringLiteral("Microsoft Print to PDF");
const QString cXpsPrinter = QStringLiteral("Microsoft XPS Document Writer");

// The DontPrint component of the module window that owns the document.
const TDontPrint* DontPrintOf(const TSuperCalcModule* Document) {
    // The document finds its window through its QObject parent. A missing document, a missing
    // parent or a parent of another class gives nullptr, which callers treat as nothing excluded
    // and no table listed.
    const auto* window =
        Document ? qobject_cast<const TFormFluvonMain*>(Document->parent()) : nullptr;
    return window ? window->DontPrint : nullptr;
}

// The line of the program, its version and build at the head of a chart page.
QString ProgramLine() {
    QString product;
    QString fileVersion;
    QString build;
    QString comments;
    YRKProcs::GetVersionInfo(QCoreApplication::applicationFilePath(), product, fileVersion, build,
                             comments);
    // Comments are appended to the build after a blank: build "12" with comments "beta" reads "12
    // beta".
    const QString buildText = comments.isEmpty() ? build : build + u' ' + comments;
    // The three values go into one arg call, which replaces all markers in one pass, so a percent
    // sign inside a value is not taken for a marker.
    return QStringLiteral("%1 %2 (Build: %3)")
        .arg(Rtl::Translate(QString::fromUtf16(BasicDecl::cProgNameFLUVON)), product, buildText);
}

} // namespace

// The parameter hides the accessor of the same name, hence the leading :: in the body.
void TPrintTools::SetPrinterNamesHook(TPrinterNames Hook) {
    ::Hook() = std::move(Hook);
}

void TPrintTools::SetPrintDialogHook(TPrintDialogHook Hook) {
    DialogHook() = std::move(Hook);
}

QStringList TPrintTools::AvailablePrinterNames() {
    if (Hook()) return Hook()();
    return QPrinterInfo::availablePrinterNames();
}

void TPrintTools::SetPrinterSelectionHook(TPrinterSelection Hook) {
    SelectionHook() = std::move(Hook);
}

QString TPrintTools::SelectedPrinterName() {
    // Get and Set are looked at separately: a hook that fills just one of them leaves the other
    // direction on the real printer.
    if (SelectionHook().Get) return SelectionHook().Get();
    return MiscFunc::Printer().printerName();
}

void TPrintTools::SetSelectedPrinterName(const QString& APrinterName) {
    if (SelectionHook().Set)
        SelectionHook().Set(APrinterName);
    else
        MiscFunc::Printer().setPrinterName(APrinterName);
}

bool TPrintTools::IsFluvonPDFInterface(const QString& APrinterName) {
    return BasicProc::IsFluvonPDFInterface(APrinterName);
}

// Comparing the beginning without regard to case also accepts names with a suffix, such as
// "Microsoft Print to PDF (2)". PrinterIsAvail, by contrast, needs the exact name.
bool TPrintTools::IsMsPdfPrinter(const QString& APrinterName) {
    return APrinterName.startsWith(cMsPdfPrinter, Qt::CaseInsensitive);
}

bool TPrintTools::CanUseFilename(const QString& APrinterName) {
    return IsFluvonPDFInterface(APrinterName) || IsMsPdfPrinter(APrinterName);
}

bool TPrintTools::PrinterIsAvail(const QString& APrinterName) {
    return AvailablePrinterNames().contains(APrinterName);
}

bool TPrintTools::PrinterIsSelected(const QString& APrinterName) {
    return SelectedPrinterName() == APrinterName;
}

bool TPrintTools::XPSPrinterIsAvail() {
    return PrinterIsAvail(cXpsPrinter);
}

bool TPrintTools::FluvonPDFInterfaceIsAvail() {
    return !FluvonPDFInterfaceName().isEmpty();
}

bool TPrintTools::FluvonPDFInterfaceIsSelected() {
    return IsFluvonPDFInterface(SelectedPrinterName());
}

// The order of the installed printers decides when several names match.
QString TPrintTools::FluvonPDFInterfaceName() {
    for (const QString& name : AvailablePrinterNames())
        if (BasicProc::IsFluvonPDFInterface(name)) return name;
    return QString();
}

bool TPrintTools::SelectPrinter(QWidget* Parent) {
    QPrinter& printer = MiscFunc::Printer();
    // Remembered before the dialog runs, because the dialog works on the shared printer and can
    // change its selection.
    const QString before = SelectedPrinterName();
    int result = QDialog::Rejected;
    // One dialog for the whole choice, so that it keeps what was set in it.
    QPrintDialog dialog(&printer, Parent);
    for (;;) {
        result = DialogHook() ? DialogHook()(dialog) : dialog.exec();
        // The loop ends on a cancel or on an accepted printer other than the product's PDF
        // printer; accepting that one shows the notice and then the same dialog again.
        if (result != QDialog::Accepted || !FluvonPDFInterfaceIsSelected()) break;
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral(
                "Der virtuelle FLUVON PDF Drucker dient ausschliesslich zum Export von "
                "Berechnungen ins PDF-Format oder fuer die Druckvorschau.")) +
                u'\n' +
                Rtl::Translate(QStringLiteral(
                    "Er kann nicht im Druckdialog von FLUVON oder anderen Programmen zum direkten "
                    "Ausdruck verwendet werden.")) +
                QStringLiteral("\n\n") +
                Rtl::Translate(QStringLiteral("Bitte waehlen Sie stattdessen den Export als "
                                              "PDF-Dokument oder einen anderen Drucker.")),
            mtInformation, {mbOK}, 0);
    }
    // Reached with the PDF printer selected only after a cancel, since an accepted one keeps the
    // loop going. The earlier name is put back so that the refused choice does not stay in the
    // shared printer.
    if (FluvonPDFInterfaceIsSelected()) SetSelectedPrinterName(before);
    return result == QDialog::Accepted;
}

bool TPrintTools::TransparencySupported() {
    return BasicProc::TransparencySupported();
}

bool TPrintTools::PrintChartPage(QPrinter& Printer, const QString& ACaption1,
                                 const QString& ACaption2,
                                 const std::function<void(TFQPrintableMeta& Meta)>& Draw,
                                 QString& Error) {
    QPainter painter;
    // Beginning the painter starts the print job, so nothing has to be aborted when this fails.
    if (!painter.begin(&Printer)) {
        Error = Rtl::Translate(QStringLiteral("Der Druckauftrag konnte nicht begonnen werden."));
        return false;
    }
    try {
        TRect rect;
        PreparePrint(painter, ACaption1, ACaption2, rect);
        TFQPrintableMeta meta;
        // Draw gets the rectangle as PreparePrint left it, below the head and the captions, and
        // paints with the same painter.
        meta.Rect = rect;
        meta.Canvas = &painter;
        meta.PageWidth = Printer.width();
        meta.RealPageWidthMm = Printer.widthMM();
        Draw(meta);
    } catch (...) {
        // Rethrowing inside the handler sorts the failure by type in one place, so that the abort
        // below runs for each of them and no exception of Draw leaves this function.
        try {
            throw;
        } catch (const Exception& E) {
            Error = E.Message();
        } catch (const std::exception& E) {
            Error = QString::fromLocal8Bit(E.what());
        } catch (...) {
            Error = QStringLiteral("Unknown exception");
        }
        // The abort comes before the painter ends, because ending the painter would complete the
        // job in the normal way.
        Printer.abort();
        painter.end();
        return false;
    }
    return painter.end();
}

void TPrintTools::PreparePrint(QPainter& Canvas, const QString& ACaption1, const QString& ACaption2,
                               TRect& R) {
    // Sizes come from the device painted on; the viewport serves when the painter has none.
    const QPaintDevice* device = Canvas.device();
    const int width = device ? device->width() : Canvas.viewport().width();
    const int height = device ? device->height() : Canvas.viewport().height();
    // On a device 1000 wide the lines run from 70 to 930.
    R.Left = int(std::lround(0.07 * width));
    R.Right = int(std::lround(0.93 * width));
    R.Top = int(std::lround(0.07 * height));
    R.Bottom = int(std::lround(0.93 * height));

    // Paired with the restore at the end, so that Draw does not inherit the fonts set for the
    // head.
    Canvas.save();
    QFont font(QStringLiteral("Segoe UI"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    font.setBold(true);
    Canvas.setFont(font);
    const int lineWidth = R.Right - R.Left;
    const QString head = ProgramLine();
    // Metrics are taken for the target device, since a font given in points has a different pixel
    // height on a printer than on the screen.
    const int headHeight = QFontMetrics(font, device).height();
    Canvas.drawText(QRect(R.Left, R.Top, lineWidth, headHeight), Qt::AlignLeft | Qt::AlignTop,
                    head);
    Canvas.drawText(QRect(R.Left, R.Top, lineWidth, headHeight), Qt::AlignRight | Qt::AlignTop,
                    Rtl::DateToStr(Rtl::QDateTimeToDateTime(QDateTime::currentDateTime())));
    // R.Top moves down as the head grows: on a page 1000 high, with a head line of 12 and a
    // caption line of 15, it goes from 70 to 94 and then to 124.
    R.Top += 2 * headHeight;

    font.setPointSize(10);
    Canvas.setFont(font);
    const QFontMetrics bold(font, device);
    int x = R.Left;
    if (!ACaption1.isEmpty()) {
        // The dash belongs to the bold part and appears only when a second caption follows.
        const QString text = ACaption2.isEmpty() ? ACaption1 : ACaption1 + QStringLiteral(" - ");
        Canvas.drawText(QRect(x, R.Top, lineWidth, bold.height()), Qt::AlignLeft | Qt::AlignTop,
                        text);
        // The second caption starts where the first ends; without a first caption it starts at the
        // left edge.
        x += bold.horizontalAdvance(text);
    }
    if (!ACaption2.isEmpty()) {
        QFont regular = font;
        regular.setBold(false);
        Canvas.setFont(regular);
        // A first caption wider than the line would make the remaining width negative, so it is
        // held at 0.
        Canvas.drawText(QRect(x, R.Top, std::max(0, R.Right - x), bold.height()),
                        Qt::AlignLeft | Qt::AlignTop, ACaption2);
    }
    // The space of the caption line is taken even when both captions are empty, so the rectangle
    // does not depend on them.
    R.Top += 2 * bold.height();
    Canvas.restore();
}

QString TPrintTools::ResNameOfIcon(TTroubleIcon TroubleIcon) {
    switch (TroubleIcon) {
    case tiError:
        return QStringLiteral("ERROR");
    case tiFatalWarning:
        return QStringLiteral("FATALWARNING");
    case tiWarning:
        return QStringLiteral("WARNING");
    case tiHint:
        return QStringLiteral("HINT");
    case tiCorrect:
        return QStringLiteral("CORRECT");
    case tiMissingParameter:
        return QStringLiteral("MISSING");
    }
    return QString();
}

// A value past tiMissingParameter has no image and gives -1.
int32_t TPrintTools::ImageIndexOfIcon(TTroubleIcon TroubleIcon) {
    // The message icons stand at 6 to 11 of the shared image collection.
    return TroubleIcon <= tiMissingParameter ? 6 + int32_t(TroubleIcon) : -1;
}

TCalcMessageClass TPrintTools::MessageClassOfTroubleIcon(TTroubleIcon ATroubleIcon) {
    return TNormPrintOptions::MessageClassOfTroubleIcon(ATroubleIcon);
}

void TPrintTools::GetMessageClasses(TStringList& AStrings, bool WantTranslated) {
    TNormPrintOptions::GetMessageClasses(AStrings, WantTranslated);
}

// FileName is both input and result and may come back changed. The return value is always true; a
// target that cannot be used shows itself as an exception.
bool TPrintTools::CanFileCreate(QString& FileName) {
    FileName = TFQPrintManager::FreePdfFileName(FileName);
    return true;
}

bool TPrintTools::IsControlExcluded(const QObject* AControl,
                                    const TSuperCalcModule* ASuperCalcModule) {
    const TDontPrint* dontPrint = DontPrintOf(ASuperCalcModule);
    // A control without an object name cannot be listed and so is not excluded.
    return AControl && dontPrint && !AControl->objectName().isEmpty() &&
           dontPrint->ComponentList().contains(AControl->objectName());
}

int32_t TPrintTools::GroupIdOfTable(const QObject* ATable,
                                    const TSuperCalcModule* ASuperCalcModule) {
    const TDontPrint* dontPrint = DontPrintOf(ASuperCalcModule);
    if (!ATable || !dontPrint) return -1;
    return GroupIdInList(dontPrint->TableEquiList(), ATable->objectName());
}

// Names between two separators form one group. For "A", "B", "-", "C" both A and B give 0 and C
// gives 1; two separators in a row count twice.
int32_t TPrintTools::GroupIdInList(const QStringList& TableEquiList, const QString& TableName) {
    int32_t separators = 0;
    for (const QString& line : TableEquiList) {
        // Separators are handled before the comparison, so an empty table name or one beginning
        // with "-" is never found.
        if (line.isEmpty() || line.startsWith(u'-')) {
            ++separators;
            continue;
        }
        if (line == TableName) return separators;
    }
    return -1;
}
