#include "core/document/fDifferentFilename.h"

#include <QLineEdit>

TFormDifferentFileName::TFormDifferentFileName(QWidget* AOwner)
    : TFormCustomDifferentFileName(AOwner) {
    setObjectName(QStringLiteral("FormDifferentFileName"));
    // In the order of tdfAnswer.
    SetItems({QStringLiteral("Die Datei unter dem Namen der Kennung speichern."),
              QStringLiteral("Den Dateinamen als Kennung benutzen."),
              QStringLiteral("Keine Aenderung vornehmen.")});
}

tdfAnswer TFormDifferentFileName::GetAnswer() const {
    const int32_t index = ItemIndex();
    return index >= dfKeepIdentifier && index <= dfKeepAsItIs ? static_cast<tdfAnswer>(index)
                                                              : dfKeepAsItIs;
}

void TFormDifferentFileName::SetAnswer(tdfAnswer AValue) {
    if (!SetItemIndex(static_cast<int32_t>(AValue))) SetItemIndex(dfKeepAsItIs);
}

void TFormDifferentFileName::ItemIndexChanged() {
    const int32_t index = ItemIndex();
    EditIdentifiedName()->setEnabled(index == 0);
    EditFileName()->setEnabled(index == 1);
}
