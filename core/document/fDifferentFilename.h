// The different-file-name dialog in use: three choices, and the name that a
// choice keeps is the only one shown enabled.
#pragma once

#include "core/document/fCustomDifferentFilename.h"

class TFormDifferentFileName : public TFormCustomDifferentFileName {
    Q_OBJECT

public:
    explicit TFormDifferentFileName(QWidget* AOwner = nullptr);

    // The selected item's position; dfKeepAsItIs while none is selected.
    tdfAnswer GetAnswer() const override;
    // Selects the item of that position, else "Keine Aenderung vornehmen.".
    void SetAnswer(tdfAnswer AValue) override;

protected:
    void ItemIndexChanged() override;
};
