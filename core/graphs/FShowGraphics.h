// The graph window of a calculation parameter. Computing and drawing the
// curves is not part of the program yet: the window names the parameter
// and its current value, and keeps the graph settings it shows.
#pragma once

#include "base/forms/FMinMax.h"

#include <QPointer>

#include <memory>

class QLabel;
class TCalcParameter;
class TCalcSource;
class TStdGraphSettings;

class TFormShowGraphics : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormShowGraphics(QWidget* AOwner = nullptr);
    ~TFormShowGraphics() override;

    // Gives the window settings of its own, filled from the parameter once
    // it is known (at once when it is known already).
    void NewSettings();
    // Whether the graph follows every calculation of its source.
    bool Automatic() const { return FAutomatic; }
    void SetAutomatic(bool Value) { FAutomatic = Value; }
    // The settings shown: the window's own or those given; none without.
    TStdGraphSettings* Settings() const { return FSettings; }
    // Settings of a list (not owned); the window shows their caption.
    void SetSettings(TStdGraphSettings* Value);
    // True when the window can show the parameter: a parameter and a
    // calculation source are given. The window's own settings take the
    // parameter as their y parameter.
    virtual bool InitParameters(TCalcSource* Source, TCalcParameter* Parameter, bool Flag);
    TCalcParameter* Parameter() const;
    TCalcSource* CalcSource() const;
    // "Einstellungen": "Grafik Einstellungen" on the window's settings; true on OK.
    virtual bool ShowOptions();

protected:
    // Shows the options dialog modally; its result.
    virtual int ExecuteOptions(class TFormGraphOptions& Dialog);

private:
    void RefreshCaption();
    std::unique_ptr<TStdGraphSettings> FOwnSettings;
    TStdGraphSettings* FSettings = nullptr;
    QPointer<TCalcSource> FCalcSource;
    QPointer<TCalcParameter> FParameter;
    QLabel* FLabel;
    bool FAutomatic = true;
};
