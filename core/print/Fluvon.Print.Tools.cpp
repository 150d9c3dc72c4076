#include "core/print/Fluvon.Print.Tools.h"

#include "base/procs/BasicProc.h"

#include <QPrinterInfo>

namespace {

TPrintTools::TPrinterNames& Hook() {
    static TPrintTools::TPrinterNames hook;
    return hook;
}

} // namespace

void TPrintTools::SetPrinterNamesHook(TPrinterNames Hook) {
    ::Hook() = std::move(Hook);
}

QStringList TPrintTools::AvailablePrinterNames() {
    if (Hook()) return Hook()();
    return QPrinterInfo::availablePrinterNames();
}

bool TPrintTools::PrinterIsAvail(const QString& APrinterName) {
    return AvailablePrinterNames().contains(APrinterName);
}

QString TPrintTools::FluvonPDFInterfaceName() {
    for (const QString& name : AvailablePrinterNames())
        if (BasicProc::IsFluvonPDFInterface(name)) return name;
    return QString();
}
