#include "core/print/UExportListPrintOptions.h"

TExportListPrintOptions::TExportListPrintOptions(QObject* AOwner, const QString& ASection,
                                                 const QString& AKey)
    : TRegComp(AOwner, ASection, AKey) {
    Init();
}

void TExportListPrintOptions::Init() {
    BeginUpdate();
    SetColCount(4);
    SetWantNewPageBefore(false);
    SetWantNewPageAfter(true);
    SetWantLine(false);
    SetWantIcons(true);
    EndUpdate();
}
