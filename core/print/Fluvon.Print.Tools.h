// Printer choices of the print subsystem: which printers are installed and
// selected, the product's own PDF printer and the system's PDF and XPS
// printers, the printer dialog that refuses the PDF printer, the simple page
// head of chart printouts, message kinds and their print icons, and which
// controls and tables a module window keeps from printing.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QPrinter;
struct TFQPrintableMeta;

class QObject;
class QPainter;
class QPrintDialog;
class QWidget;
class TStringList;
class TSuperCalcModule;
struct TCalcMessageClassInfo;
struct TRect;
using TCalcMessageClass = const TCalcMessageClassInfo*;
enum TTroubleIcon : uint8_t;

class TPrintTools {
public:
    // The product's PDF printer: the name begins with one of its names.
    static bool IsFluvonPDFInterface(const QString& APrinterName);
    // The system's PDF printer: the name begins with "Microsoft Print to PDF".
    static bool IsMsPdfPrinter(const QString& APrinterName);
    // Either PDF printer: it takes a target file name.
    static bool CanUseFilename(const QString& APrinterName);

    // An installed printer has exactly this name.
    static bool PrinterIsAvail(const QString& APrinterName);
    // The selected printer has exactly this name.
    static bool PrinterIsSelected(const QString& APrinterName);
    // A printer named exactly "Microsoft XPS Document Writer" is installed.
    static bool XPSPrinterIsAvail();
    static bool FluvonPDFInterfaceIsAvail();
    static bool FluvonPDFInterfaceIsSelected();
    // The first installed printer that is the product's PDF printer; empty for none.
    static QString FluvonPDFInterfaceName();

    // The print dialog on the current printer (MiscFunc::Printer), shown
    // again with a notice while the product's PDF printer is confirmed,
    // which serves only PDF export and previews. False when cancelled;
    // a PDF printer still chosen then gives way to the printer chosen before.
    static bool SelectPrinter(QWidget* Parent = nullptr);
    // True unless the current printer is the product's PDF printer.
    static bool TransparencySupported();
    // Draws the head of a chart page on Canvas, a painter on a printer: the
    // program, its version and build at the left, the date at the right, then
    // ACaption1 bold and " - " ACaption2 regular below. R becomes the page
    // less 7 % of its width and height at each edge, less twice the head's
    // height and twice the caption's.
    static void PreparePrint(QPainter& Canvas, const QString& ACaption1, const QString& ACaption2,
                             TRect& R);
    // One chart page on Printer: the head of PreparePrint, then Draw paints
    // into the rectangle left. False, with the reason in Error and the job
    // aborted, when the job cannot start or Draw fails.
    static bool PrintChartPage(QPrinter& Printer, const QString& ACaption1,
                               const QString& ACaption2,
                               const std::function<void(TFQPrintableMeta& Meta)>& Draw,
                               QString& Error);

    // The print icon of a message kind: its resource name ("ERROR" ...
    // "MISSING") and its index in the shared image collection (6 to 11).
    static QString ResNameOfIcon(TTroubleIcon TroubleIcon);
    static int32_t ImageIndexOfIcon(TTroubleIcon TroubleIcon);
    static TCalcMessageClass MessageClassOfTroubleIcon(TTroubleIcon ATroubleIcon);
    // The type texts of error, fatal warning, warning, hint and correct with
    // their message classes as objects; missing parameters are not among them.
    static void GetMessageClasses(TStringList& AStrings, bool WantTranslated);

    // Makes FileName a PDF target that can be written: the name itself, or
    // the next free "Name (N).pdf" when it cannot be replaced. Raises when
    // the folder cannot take the file.
    static bool CanFileCreate(QString& FileName);

    // The control's name is in the DontPrint list of the module window that
    // owns the document.
    static bool IsControlExcluded(const QObject* AControl,
                                  const TSuperCalcModule* ASuperCalcModule);
    // The family of the table in the window's table-equivalence list: the
    // number of group breaks above its line, -1 when it is not listed.
    static int32_t GroupIdOfTable(const QObject* ATable, const TSuperCalcModule* ASuperCalcModule);
    // The same on a list itself.
    static int32_t GroupIdInList(const QStringList& TableEquiList, const QString& TableName);

    // Answers the installed printer names in place of the system (tests);
    // an empty function restores the system's list.
    using TPrinterNames = std::function<QStringList()>;
    static void SetPrinterNamesHook(TPrinterNames Hook);
    static QStringList AvailablePrinterNames();
    // Runs the print dialog of SelectPrinter in place of showing it (tests);
    // gets the dialog as it would be shown and returns its result.
    using TPrintDialogHook = std::function<int(QPrintDialog& Dialog)>;
    static void SetPrintDialogHook(TPrintDialogHook Hook);
    // The selected printer by name. Tests replace both with a hook, since a
    // printer that is not installed cannot be selected.
    static QString SelectedPrinterName();
    static void SetSelectedPrinterName(const QString& APrinterName);
    struct TPrinterSelection {
        std::function<QString()> Get;
        std::function<void(const QString&)> Set;
    };
    static void SetPrinterSelectionHook(TPrinterSelection Hook);
};
