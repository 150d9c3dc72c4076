// The main window of the steam converter: the control-valve window with the
// outlet state chosen as temperature, its difference to saturation or the
// enthalpy, and the water-injection page shown while the document is a steam
// converter. A calculation stays a steam converter unless it is the
// water-injection valve made from one.
#pragma once

#include "windows/controlvalves/fMainCVCustom.h"

struct TClassInfo;
class TDSubstances;
class TSCMSteamConverter;

class TFormFluvonMainSteamConverter : public TFormFluvonMainCVCustom {
    Q_OBJECT

public:
    // Binds its own document; FormCreate runs the creation steps.
    explicit TFormFluvonMainSteamConverter(QWidget* AOwner = nullptr);

    // Registered under its class name when the window library starts.
    static const TClassInfo* ClassInfo();

    TSCMSteamConverter* SCMSteamConverter1 = nullptr;
    // The substance selection: no suspensions, only the thermodynamic engine's substances.
    TDSubstances* DSubstances1 = nullptr;

    void FormCreate() override;
    bool BeforePrintElements(bool Print) override;
    void AfterPrintElements(bool Print) override;

protected:
    void CalcSourceAfterCalculate() override;
    std::vector<TCitRow> OperatingDataRows() const override;
    // The water-injection page is "Einspritzventil".
    void CreateMoreControls() override;

private:
    // The water-injection action and page follow the SteamConverter switch.
    void RefreshInjectionPage();
};
