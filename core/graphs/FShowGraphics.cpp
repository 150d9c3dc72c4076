#include "core/graphs/FShowGraphics.h"

TFormShowGraphics::TFormShowGraphics(QWidget* AOwner) : TFormMinMax(AOwner) {}

bool TFormShowGraphics::InitParameters(TCalcSource* /*Source*/, TCalcParameter* /*Parameter*/,
                                       bool /*Flag*/) {
    return false;
}
