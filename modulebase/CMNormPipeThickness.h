// Standard pipe dimensions: a pipe given by pipe class, nominal diameter
// (DN) and nominal pressure or schedule (PN) from the pipe tables of the
// material database, by outer diameter and wall thickness, or by inner
// diameter alone; with a PN suggestion and check for the operating pressure.
#pragma once

#include "core/framework/CompCalcLink.h"

#include <QStringList>

class TClientDataSet;

// Reads the pipe tables through private cursor clones, so that its filters
// and positions never disturb other users of the tables; every table access
// holds the material database lock. Diameters and thicknesses in mm,
// pressures absolute in bar.
class TCMNormPipeThickness : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* EnterDi READ EnterDi WRITE SetEnterDi)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TCalcListSwitch* PNClass READ PNClass WRITE SetPNClass)
    Q_PROPERTY(TDataListSwitch* DN READ DN WRITE SetDN)
    Q_PROPERTY(TDataListSwitch* PN READ PN WRITE SetPN)
    Q_PROPERTY(TModifyParameter* DaP READ DaP WRITE SetDaP)
    Q_PROPERTY(TModifyParameter* tP READ tP WRITE SettP)
    Q_PROPERTY(TModifyParameter* PNValue READ PNValue WRITE SetPNValue)
    Q_PROPERTY(TInOutParameter* DiP READ DiP WRITE SetDiP)
    Q_PROPERTY(TInputParameter* P1 READ P1 WRITE SetP1)
    Q_PROPERTY(TInputParameter* DNV READ DNV WRITE SetDNV)
    Q_PROPERTY(TCalcSwitch* CheckP1 READ CheckP1 WRITE SetCheckP1)
    Q_PROPERTY(TCalcSwitch* NoPNFilter READ NoPNFilter WRITE SetNoPNFilter)

public:
    // Creates the items and the cursor clones and fills the pipe classes. A
    // pipe table that cannot be read shows "Die Rohrleitungsdatenbank wurde
    // nicht geladen." and the exception passes to the creator.
    Q_INVOKABLE explicit TCMNormPipeThickness(QObject* AOwner = nullptr);
    ~TCMNormPipeThickness() override;

    void Calculate() override;
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    void DoAfterTranslate() override;

    // DN suggestions, each an index into the DN list of the selected class
    // or -1; MyDNV only decides whether the search runs (it is -1 when
    // undefined), the comparison uses the calculation value of DNV.
    // The lowest DN whose outer diameter is at least DNV + 2·MyT (MyT 4 when undefined).
    int32_t FirstDNIndex1(Extended MyDNV, Extended MyT);
    // The DN named MyDNText (ignoring case); the last DN when MyDNV is undefined.
    int32_t FirstDNIndex2(const QString& MyDNText, Extended MyDNV);
    // The lowest DN whose inner diameter is at least DNV, or equal to it in 3 digits.
    int32_t FirstDNIndex3(Extended MyDNV);

    // The PN suggested for P1 by the last PN list, -1 until known.
    int32_t FirstPNIndex() const { return fFirstPNIndex; }
    // The current PN row carries a pressure, not a schedule (its standard is not ANSI).
    bool GetPNIsPressure();

    TCalcListSwitch* EnterDi() const { return fEnterDi; }
    void SetEnterDi(TCalcListSwitch* Value) { fEnterDi = Value; }
    TPipeClassSwitch* PipeClass() const { return fPipeClass; }
    void SetPipeClass(TPipeClassSwitch* Value) { fPipeClass = Value; }
    TCalcListSwitch* PNClass() const { return fPNClass; }
    void SetPNClass(TCalcListSwitch* Value) { fPNClass = Value; }
    TDataListSwitch* DN() const { return fDN; }
    void SetDN(TDataListSwitch* Value) { fDN = Value; }
    TDataListSwitch* PN() const { return fPN; }
    void SetPN(TDataListSwitch* Value) { fPN = Value; }
    TModifyParameter* DaP() const { return fDaP; }
    void SetDaP(TModifyParameter* Value) { fDaP = Value; }
    TModifyParameter* tP() const { return ftP; }
    void SettP(TModifyParameter* Value) { ftP = Value; }
    TModifyParameter* PNValue() const { return fPNValue; }
    void SetPNValue(TModifyParameter* Value) { fPNValue = Value; }
    TInOutParameter* DiP() const { return fDiP; }
    void SetDiP(TInOutParameter* Value) { fDiP = Value; }
    TInputParameter* P1() const { return fP1; }
    void SetP1(TInputParameter* Value) { fP1 = Value; }
    TInputParameter* DNV() const { return fDNV; }
    void SetDNV(TInputParameter* Value) { fDNV = Value; }
    TCalcSwitch* CheckP1() const { return fCheckP1; }
    void SetCheckP1(TCalcSwitch* Value) { fCheckP1 = Value; }
    TCalcSwitch* NoPNFilter() const { return fNoPNFilter; }
    void SetNoPNFilter(TCalcSwitch* Value) { fNoPNFilter = Value; }

private:
    // The pipe classes: the three standards, then the classes of the database.
    void InitSwitches();
    // Makes the cursor clones of the pipe tables that are not open yet.
    void CloneTables();
    // Moves the class cursor to the selected pipe class.
    bool CheckMatPipeClass();
    // Moves the DN cursor to the DN of the DN switch in the selected class.
    bool LocateDN();
    // Filters the DN table by the class's standard and the thickness table by
    // the class; RemoveDNFilters takes both off.
    void FilterDNs();
    void RemoveDNFilters();
    // The DN row has a wall thickness in the selected class (the thickness
    // table filtered by the class).
    bool DNHasThickness();
    // Filters the PN table by the class's standard (unfiltered when that fails).
    void FilterPNs();
    QStringList FillDNValueList();
    QStringList FillPNValueList();
    // Moves the PN cursor to the PN of the PN switch; false when there is none.
    bool LocatePNRow();
    bool PNIsPressure() const;
    void SetPipeClassKey();
    void GetDNByDap(const QString& DNText, Extended Da);
    void SetDNKey();
    void RefreshPN(bool WithDefault);
    void LocatePN();
    void DoCheckp1();
    // The DN rows that have a wall thickness in the class, as (index, row
    // test) walks; the DN cursor position is restored afterwards.
    template <class Test> int32_t FirstDNIndex(Test test);
    bool EntersDNAndPN() const;

    TCalcListSwitch* fEnterDi;
    TPipeClassSwitch* fPipeClass;
    TCalcListSwitch* fPNClass;
    TDataListSwitch* fDN;
    TDataListSwitch* fPN;
    TModifyParameter* fDaP;
    TModifyParameter* ftP;
    TModifyParameter* fPNValue;
    TInOutParameter* fDiP;
    TInputParameter* fP1;
    TInputParameter* fDNV;
    TCalcSwitch* fCheckP1;
    TCalcSwitch* fNoPNFilter;

    TClientDataSet* fPNTable;
    TClientDataSet* fDNTable;
    TClientDataSet* fPipeClasses;
    TClientDataSet* fPipeThickness;

    QStringList fDNList;
    QStringList fPNList;
    // The decimal separator the walls of fPNList are written with.
    QChar fPNSeparator;
    QString fDNKey;
    int32_t fPipeClassKey = 0;
    int32_t fFirstPNIndex = -1;
    bool fLocatingPN = false;
};
