// The graph window of a calculation parameter. The graph computation is not
// part of the program yet: the window offers no parameter, so a caller
// frees it again and nothing opens.
#pragma once

#include "base/forms/FMinMax.h"

class TCalcParameter;
class TCalcSource;

class TFormShowGraphics : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormShowGraphics(QWidget* AOwner = nullptr);

    // Makes the current graph the window's new standard graph settings.
    void NewSettings() {}
    // True when the window can show the parameter; false here.
    virtual bool InitParameters(TCalcSource* Source, TCalcParameter* Parameter, bool Flag);
};
