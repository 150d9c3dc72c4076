// The program's own skin "Fluvon11": the colours of the program's colour
// roles as a palette and a style sheet, registered with the look-and-feel
// painters when the library is loaded.
#pragma once

#include "base/controls/cxLookAndFeelPainters.h"

class TdxSkinFluvon11Painter : public TdxSkinLookAndFeelPainter {
public:
    QString LookAndFeelName() const override { return QStringLiteral("Fluvon11"); }
    QPalette Palette() const override;
    QString StyleSheet() const override;
};
