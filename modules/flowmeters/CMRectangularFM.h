// The two small step modules of a flow element in a duct of rectangular
// section: the duct's equivalent inner diameter from its sides, and the
// rectangular opening of a Venturi tube between its sides and the equivalent
// diameter of the bore. The equivalent diameter of a rectangle a × b is the
// diameter of the circle of equal area, √(4ab/π).
#pragma once

#include "core/framework/CompCalcLink.h"

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")

class TCMSquarePipe : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* SectionalAreaP READ SectionalAreaP WRITE SetSectionalAreaP)
    Q_PROPERTY(TCalcListSwitch* SimDiameter READ SimDiameter WRITE SetSimDiameter)
    Q_PROPERTY(TCalcListSwitch* EnterDi READ EnterDi WRITE SetEnterDi)
    Q_PROPERTY(TInputParameter* AP READ AP WRITE SetAP)
    Q_PROPERTY(TInputParameter* BP READ BP WRITE SetBP)
    Q_PROPERTY(TOutputParameter* DiP READ DiP WRITE SetDiP)

public:
    // The inner diameter is entered directly until the duct says otherwise.
    Q_INVOKABLE explicit TCMSquarePipe(QObject* AOwner = nullptr);
    ~TCMSquarePipe() override;

    // DiP from sides that are given and not negative (a zero side gives 0);
    // then the inputs the chosen section needs are checked.
    void Calculate() override;
    // A new section or diameter kind shows or hides the duct's items.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;

    TCalcListSwitch* SectionalAreaP() const { return fSectionalAreaP; }
    void SetSectionalAreaP(TCalcListSwitch* Value) { fSectionalAreaP = Value; }
    TCalcListSwitch* SimDiameter() const { return fSimDiameter; }
    void SetSimDiameter(TCalcListSwitch* Value) { fSimDiameter = Value; }
    TCalcListSwitch* EnterDi() const { return fEnterDi; }
    void SetEnterDi(TCalcListSwitch* Value) { fEnterDi = Value; }
    TInputParameter* AP() const { return fAP; }
    void SetAP(TInputParameter* Value) { fAP = Value; }
    TInputParameter* BP() const { return fBP; }
    void SetBP(TInputParameter* Value) { fBP = Value; }
    TOutputParameter* DiP() const { return fDiP; }
    void SetDiP(TOutputParameter* Value) { fDiP = Value; }

private:
    void SetDetailLevels();

    TCalcListSwitch* fSectionalAreaP = nullptr;
    TCalcListSwitch* fSimDiameter = nullptr;
    TCalcListSwitch* fEnterDi = nullptr;
    TInputParameter* fAP = nullptr;
    TInputParameter* fBP = nullptr;
    TOutputParameter* fDiP = nullptr;
};

class TCMRectangularFM : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* SimDiameter READ SimDiameter WRITE SetSimDiameter)
    Q_PROPERTY(TCalcListSwitch* FMWhatToCalc READ FMWhatToCalc WRITE SetFMWhatToCalc)
    Q_PROPERTY(TCalcListSwitch* FMReduceAorB READ FMReduceAorB WRITE SetFMReduceAorB)
    Q_PROPERTY(TInputParameter* AP READ AP WRITE SetAP)
    Q_PROPERTY(TInputParameter* BP READ BP WRITE SetBP)
    Q_PROPERTY(TInOutParameter* APv READ APv WRITE SetAPv)
    Q_PROPERTY(TInOutParameter* BPv READ BPv WRITE SetBPv)
    Q_PROPERTY(TInOutParameter* Dv READ Dv WRITE SetDv)

public:
    Q_INVOKABLE explicit TCMRectangularFM(QObject* AOwner = nullptr);
    ~TCMRectangularFM() override;

    // With the bore given, Dv from the opening's sides; with the bore sought,
    // the sides from Dv and the duct, reduced as FMReduceAorB says. Every
    // length must be positive, else the results are undefined.
    void Calculate() override;

    TCalcListSwitch* SimDiameter() const { return fSimDiameter; }
    void SetSimDiameter(TCalcListSwitch* Value) { fSimDiameter = Value; }
    TCalcListSwitch* FMWhatToCalc() const { return fFMWhatToCalc; }
    void SetFMWhatToCalc(TCalcListSwitch* Value) { fFMWhatToCalc = Value; }
    TCalcListSwitch* FMReduceAorB() const { return fFMReduceAorB; }
    void SetFMReduceAorB(TCalcListSwitch* Value) { fFMReduceAorB = Value; }
    TInputParameter* AP() const { return fAP; }
    void SetAP(TInputParameter* Value) { fAP = Value; }
    TInputParameter* BP() const { return fBP; }
    void SetBP(TInputParameter* Value) { fBP = Value; }
    TInOutParameter* APv() const { return fAPv; }
    void SetAPv(TInOutParameter* Value) { fAPv = Value; }
    TInOutParameter* BPv() const { return fBPv; }
    void SetBPv(TInOutParameter* Value) { fBPv = Value; }
    TInOutParameter* Dv() const { return fDv; }
    void SetDv(TInOutParameter* Value) { fDv = Value; }

private:
    TCalcListSwitch* fSimDiameter = nullptr;
    TCalcListSwitch* fFMWhatToCalc = nullptr;
    TCalcListSwitch* fFMReduceAorB = nullptr;
    TInputParameter* fAP = nullptr;
    TInputParameter* fBP = nullptr;
    TInOutParameter* fAPv = nullptr;
    TInOutParameter* fBPv = nullptr;
    TInOutParameter* fDv = nullptr;
};
