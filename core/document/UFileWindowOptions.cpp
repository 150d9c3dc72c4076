#include "core/document/UFileWindowOptions.h"

TFileWindowOptions::TFileWindowOptions(QObject* AOwner, const QString& ASection,
                                       const QString& AKey)
    : TRegComp(AOwner, ASection, AKey) {
    Init();
}

void TFileWindowOptions::Init() {
    BeginUpdate();
    SetLastExamplesPath(QString());
    // Also the page, so that loading never keeps a page that is not stored.
    SetLastPageSelection(TEPageSelection::psDefault);
    EndUpdate();
}

void TFileWindowOptions::SetLastExamplesPath(const QString& Value) {
    if (Value == FLastExamplesPath) return;
    FLastExamplesPath = Value;
    DoChange();
}

void TFileWindowOptions::SetLastPageSelection(TEPageSelection Value) {
    // A stored ordinal beyond the pages leaves the page as it is.
    if (Value == FLastPageSelection || Value > TEPageSelection::psExamples) return;
    FLastPageSelection = Value;
    DoChange();
}
