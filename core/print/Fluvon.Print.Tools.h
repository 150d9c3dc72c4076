// Printer choices of the print subsystem: whether a printer is installed and
// the name of the product's own PDF printer.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TPrintTools {
public:
    // An installed printer has exactly this name.
    static bool PrinterIsAvail(const QString& APrinterName);
    // The first installed printer that is the product's PDF printer; empty for none.
    static QString FluvonPDFInterfaceName();

    // Answers the installed printer names in place of the system (tests);
    // an empty function restores the system's list.
    using TPrinterNames = std::function<QStringList()>;
    static void SetPrinterNamesHook(TPrinterNames Hook);
    static QStringList AvailablePrinterNames();
};
