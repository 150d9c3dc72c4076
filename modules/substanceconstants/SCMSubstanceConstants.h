// The substance-constant document: the constants and property curves of one
// substance while the property database editor edits it. The editor keeps
// one document for its whole run, writes a substance's constants into the
// published items, reads the measured values of each curve through the
// document's point series, and writes everything back to the substance
// database. The document has no window, no file and no registered class.
#pragma once

#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/PointSeries.h"
#include "modules/substanceconstants/MCMSubstanceConstants.h"

#include <array>

class TCMSubstances;
class TCalcConnector;
class TCalcMessageContainer;
class TCalcSource;

class TSCMSubstanceConstants : public TSuperCalcModule {
    Q_OBJECT
    // The main module's items, spelt out: the tool that reads the class
    // declarations takes the item list in only once per header.
    Q_PROPERTY(TCalcRelevantString* Manufacturer READ Manufacturer WRITE SetManufacturer)
    Q_PROPERTY(TCalcRelevantString* Formula READ Formula WRITE SetFormula)
    Q_PROPERTY(TCalcRelevantString* CANo READ CANo WRITE SetCANo)
    Q_PROPERTY(TFluidDataMultiSwitch* Fluidname READ Fluidname WRITE SetFluidname)
    Q_PROPERTY(TInputParameter* My READ My WRITE SetMy)
    Q_PROPERTY(TInputParameter* Zc READ Zc WRITE SetZc)
    Q_PROPERTY(TInputParameter* Ts READ Ts WRITE SetTs)
    Q_PROPERTY(TInputParameter* Tt READ Tt WRITE SetTt)
    Q_PROPERTY(TInputParameter* RhoN READ RhoN WRITE SetRhoN)
    Q_PROPERTY(TInputParameter* Tc READ Tc WRITE SetTc)
    Q_PROPERTY(TInputParameter* M READ M WRITE SetM)
    Q_PROPERTY(TInputParameter* Pc READ Pc WRITE SetPc)
    Q_PROPERTY(TInputParameter* RhoC READ RhoC WRITE SetRhoC)
    Q_PROPERTY(TInputParameter* Zn READ Zn WRITE SetZn)
    Q_PROPERTY(TInputParameter* Cf READ Cf WRITE SetCf)
    Q_PROPERTY(TInputParameter* Omega READ Omega WRITE SetOmega)
    Q_PROPERTY(TInputParameter* Rho25 READ Rho25 WRITE SetRho25)
    Q_PROPERTY(TInputParameter* RefNo READ RefNo WRITE SetRefNo)
    Q_PROPERTY(TOutputParameter* RhoLDeviation READ RhoLDeviation WRITE SetRhoLDeviation)
    Q_PROPERTY(TOutputParameter* T1 READ T1 WRITE SetT1)
    Q_PROPERTY(TInputParameter* MSolv READ MSolv WRITE SetMSolv)
    Q_PROPERTY(TInputParameter* MDiss READ MDiss WRITE SetMDiss)
    Q_PROPERTY(TCalcSwitch* KappaGCurve READ KappaGCurve WRITE SetKappaGCurve)
    Q_PROPERTY(TCalcSwitch* CpGCurve READ CpGCurve WRITE SetCpGCurve)
    Q_PROPERTY(TCalcSwitch* LambdaGCurve READ LambdaGCurve WRITE SetLambdaGCurve)
    Q_PROPERTY(TCalcSwitch* HGCurve READ HGCurve WRITE SetHGCurve)
    Q_PROPERTY(TCalcSwitch* PvLCurve READ PvLCurve WRITE SetPvLCurve)
    Q_PROPERTY(TCalcSwitch* LambdaLCurve READ LambdaLCurve WRITE SetLambdaLCurve)
    Q_PROPERTY(TCalcSwitch* KappaLCurve READ KappaLCurve WRITE SetKappaLCurve)
    Q_PROPERTY(TCalcSwitch* EtaLCurve READ EtaLCurve WRITE SetEtaLCurve)
    Q_PROPERTY(TCalcSwitch* CpLCurve READ CpLCurve WRITE SetCpLCurve)
    Q_PROPERTY(TCalcSwitch* RhoLCurve READ RhoLCurve WRITE SetRhoLCurve)
    Q_PROPERTY(TCalcSwitch* HLCurve READ HLCurve WRITE SetHLCurve)
    Q_PROPERTY(TCalcSwitch* SLCurve READ SLCurve WRITE SetSLCurve)
    Q_PROPERTY(TCalcSwitch* SigmaLCurve READ SigmaLCurve WRITE SetSigmaLCurve)
    Q_PROPERTY(TCalcSwitch* IsSolution READ IsSolution WRITE SetIsSolution)
    Q_PROPERTY(TCalcListSwitch* FreeCurves READ FreeCurves WRITE SetFreeCurves)
    Q_PROPERTY(TCalcListSwitch* EnteredCurves READ EnteredCurves WRITE SetEnteredCurves)
    Q_PROPERTY(TDataListSwitch* ExtFluids READ ExtFluids WRITE SetExtFluids)

public:
    // The point series, the message container, the main module, the medium
    // module with its connector and sources; then Init and AfterCreate.
    Q_INVOKABLE explicit TSCMSubstanceConstants(QObject* AOwner = nullptr);
    ~TSCMSubstanceConstants() override;

    QString FileExtension() const override { return QString(); }
    QString GetModuleId() const override;
    QString Fq4FileName() const override { return QString(); }
    QString ModuleDescription() const override { return QStringLiteral("-"); }

    // The medium module takes the constants and T1 and gives the density
    // deviation back; the curve switches follow the database only.
    void Init() override;
    // The inherited reset, then both curve lists empty.
    void Storno() override;

    virtual TMCMSubstanceConstants* GetMainCalcModuleProConst() const;
    TCMSubstances* CMSubstances() const { return FCMSubstances; }
    TCalcConnector* CalcConnectorCMSub() const { return FCalcConnectorCMSub; }

    // The mapping of property curves and curve switch names: piUndef for
    // any other name, an empty name for piUndef.
    static tePis GetPiByName(const QString& Name);
    static QString GetNameByPi(tePis Pi);

    // The measured values of a curve while it is edited: one series per
    // property curve, owned by the document; nullptr outside the curves.
    TPointSeries* GetPointSeries(tePis Pi);
    // The stored series of the curve becomes a copy of Series.
    void SetPointSeries(tePis Pi, const TPointSeries& Series);

#define SCC_ITEM(Name, Kind, Quantity, Short, Caption)                                             \
    SCC_CLASS_##Kind* Name() const { return FMCMSubstanceConstants1->Name(); }                     \
    void Set##Name(SCC_CLASS_##Kind* Value) { FMCMSubstanceConstants1->Set##Name(Value); }
#include "modules/substanceconstants/MCMSubstanceConstantsItems.h"
#undef SCC_ITEM

private:
    TMCMSubstanceConstants* FMCMSubstanceConstants1 = nullptr;
    TCalcMessageContainer* FCalcMessageContainer1 = nullptr;
    TCMSubstances* FCMSubstances = nullptr;
    TCalcConnector* FCalcConnectorCMSub = nullptr;
    TCalcSource* FCalcSourceMCM = nullptr;
    TCalcSource* FCalcSourceCMSub = nullptr;
    std::array<TPointSeries, BasicDecl::cEnumCount<tePis>> fMeasuredValues;
};
