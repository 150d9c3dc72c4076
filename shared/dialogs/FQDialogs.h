// The value-dialog components of the module windows: each names the items
// it serves, so that their fields get it as their dialog; the field's button
// calls Execute, which opens the component's window modally on the live
// document. The item-name records of the pipe-class, material and medium
// dialogs keep which items a window binds to.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "core/controls/CalcValueDialog.h"
#include "core/database/UDBInterface.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TFormPipeClassDataBase;
class TFormSelectCompositions;
class TSuperCalcModule;

enum TEPipeClassDefaultSet : uint8_t { pcdfNone, pcdfAll };
enum TEMaterialDefaultSet : uint8_t { dfNone, dfNoPipe, dfAll };
enum TESubstancesDefaultSet : uint8_t { sdfFirstSubstance, sdfSecondSubstance, sdfIndividuell };

// The items of a pipe: standard, nominal size and pressure, pressure class,
// and the resulting inner and outer diameter and wall thickness. Any change
// of a name marks the record pcdfAll.
class TPipeClassItemNames : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(QString DN READ DN WRITE SetDN)
    Q_PROPERTY(QString PN READ PN WRITE SetPN)
    Q_PROPERTY(QString PNclass READ PNclass WRITE SetPNclass)
    Q_PROPERTY(QString DiP READ DiP WRITE SetDiP)
    Q_PROPERTY(QString DaP READ DaP WRITE SetDaP)
    Q_PROPERTY(QString TP READ TP WRITE SetTP)
    Q_PROPERTY(TEPipeClassDefaultSet DefaultSet READ DefaultSet WRITE SetDefaultSet)

public:
    explicit TPipeClassItemNames(QObject* AOwner = nullptr) : QObject(AOwner) {}

    const QString& PipeClass() const { return FPipeClass; }
    void SetPipeClass(const QString& Value) { SetName(FPipeClass, Value); }
    const QString& DN() const { return FDN; }
    void SetDN(const QString& Value) { SetName(FDN, Value); }
    const QString& PN() const { return FPN; }
    void SetPN(const QString& Value) { SetName(FPN, Value); }
    const QString& PNclass() const { return FPNclass; }
    void SetPNclass(const QString& Value) { SetName(FPNclass, Value); }
    const QString& DiP() const { return FDiP; }
    void SetDiP(const QString& Value) { SetName(FDiP, Value); }
    const QString& DaP() const { return FDaP; }
    void SetDaP(const QString& Value) { SetName(FDaP, Value); }
    const QString& TP() const { return FTP; }
    void SetTP(const QString& Value) { SetName(FTP, Value); }
    TEPipeClassDefaultSet DefaultSet() const { return FDefaultSet; }
    // pcdfAll fills in the standard names; either way the record reads pcdfAll afterwards.
    void SetDefaultSet(TEPipeClassDefaultSet Value);
    // The seven names, then the default set.
    void Assign(const TPipeClassItemNames& Source);

    TNotifyEvent OnPropChange;

private:
    void SetName(QString& Field, const QString& Value);
    void Changed();

    QString FPipeClass, FDN, FPN, FPNclass, FDiP, FDaP, FTP;
    TEPipeClassDefaultSet FDefaultSet = pcdfNone;
};

// The items of a material: condition, name, DIN number and the temperature
// limits. A changed name marks the record dfNone.
class TMaterialItemNames : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(QString MatName READ MatName WRITE SetMatName)
    Q_PROPERTY(QString MatDINNo READ MatDINNo WRITE SetMatDINNo)
    Q_PROPERTY(QString tmin READ tmin WRITE Settmin)
    Q_PROPERTY(QString tmax READ tmax WRITE Settmax)
    Q_PROPERTY(TEMaterialDefaultSet DefaultSet READ DefaultSet WRITE SetDefaultSet)

public:
    explicit TMaterialItemNames(QObject* AOwner = nullptr) : QObject(AOwner) {}

    const QString& MatDINNo() const { return FMatDINNo; }
    void SetMatDINNo(const QString& Value) { SetName(FMatDINNo, Value); }
    const QString& tmin() const { return Ftmin; }
    void Settmin(const QString& Value) { SetName(Ftmin, Value); }
    const QString& tmax() const { return Ftmax; }
    void Settmax(const QString& Value) { SetName(Ftmax, Value); }
    const QString& MatName() const { return FMatName; }
    void SetMatName(const QString& Value) { SetName(FMatName, Value); }
    const QString& Condition() const { return FCondition; }
    void SetCondition(const QString& Value) { SetName(FCondition, Value); }
    TEMaterialDefaultSet DefaultSet() const { return FDefaultSet; }
    // Fills in the names of the set and keeps it; fires nothing.
    void SetDefaultSet(TEMaterialDefaultSet Value);
    // Condition, name, DIN number, tmin, tmax, then the default set.
    void Assign(const TMaterialItemNames& Source);

    TNotifyEvent OnPropChange;

private:
    void SetName(QString& Field, const QString& Value);

    QString FMatDINNo, Ftmin, Ftmax, FMatName, FCondition;
    TEMaterialDefaultSet FDefaultSet = dfNone;
};

// The items of a medium. A changed name marks the record sdfIndividuell.
class TSubstancesItemNames : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FluidName READ FluidName WRITE SetFluidName)
    Q_PROPERTY(QString ExtFluids READ ExtFluids WRITE SetExtFluids)
    Q_PROPERTY(QString Cf READ Cf WRITE SetCf)
    Q_PROPERTY(QString Kappa1 READ Kappa1 WRITE SetKappa1)
    Q_PROPERTY(QString M READ M WRITE SetM)
    Q_PROPERTY(QString Ri READ Ri WRITE SetRi)
    Q_PROPERTY(QString Sg READ Sg WRITE SetSg)
    Q_PROPERTY(QString My READ My WRITE SetMy)
    Q_PROPERTY(QString Omega READ Omega WRITE SetOmega)
    Q_PROPERTY(QString Pc READ Pc WRITE SetPc)
    Q_PROPERTY(QString RhoC READ RhoC WRITE SetRhoC)
    Q_PROPERTY(QString RhoN READ RhoN WRITE SetRhoN)
    Q_PROPERTY(QString Tc READ Tc WRITE SetTc)
    Q_PROPERTY(QString Ts READ Ts WRITE SetTs)
    Q_PROPERTY(QString Tt READ Tt WRITE SetTt)
    Q_PROPERTY(QString Zc READ Zc WRITE SetZc)
    Q_PROPERTY(QString Zn READ Zn WRITE SetZn)
    Q_PROPERTY(QString RhoNRiM READ RhoNRiM WRITE SetRhoNRiM)
    Q_PROPERTY(QString StandardConditions READ StandardConditions WRITE SetStandardConditions)
    Q_PROPERTY(QString DisplayPhase READ DisplayPhase WRITE SetDisplayPhase)
    Q_PROPERTY(QString Formula READ Formula WRITE SetFormula)
    Q_PROPERTY(QString CASNo READ CASNo WRITE SetCASNo)
    Q_PROPERTY(QString Manufacturer READ Manufacturer WRITE SetManufacturer)
    Q_PROPERTY(TESubstancesDefaultSet DefaultSet READ DefaultSet WRITE SetDefaultSet)

public:
    explicit TSubstancesItemNames(QObject* AOwner = nullptr);

#define FQDIALOGS_NAME(N)                                                                          \
    const QString& N() const {                                                                     \
        return F##N;                                                                               \
    }                                                                                              \
    void Set##N(const QString& Value) {                                                            \
        SetName(F##N, Value);                                                                      \
    }
    FQDIALOGS_NAME(FluidName)
    FQDIALOGS_NAME(ExtFluids)
    FQDIALOGS_NAME(Cf)
    FQDIALOGS_NAME(Kappa1)
    FQDIALOGS_NAME(M)
    FQDIALOGS_NAME(Ri)
    FQDIALOGS_NAME(Sg)
    FQDIALOGS_NAME(My)
    FQDIALOGS_NAME(Omega)
    FQDIALOGS_NAME(Pc)
    FQDIALOGS_NAME(RhoC)
    FQDIALOGS_NAME(RhoN)
    FQDIALOGS_NAME(Tc)
    FQDIALOGS_NAME(Ts)
    FQDIALOGS_NAME(Tt)
    FQDIALOGS_NAME(Zc)
    FQDIALOGS_NAME(Zn)
    FQDIALOGS_NAME(RhoNRiM)
    FQDIALOGS_NAME(StandardConditions)
    FQDIALOGS_NAME(DisplayPhase)
    FQDIALOGS_NAME(Formula)
    FQDIALOGS_NAME(CASNo)
    FQDIALOGS_NAME(Manufacturer)
#undef FQDIALOGS_NAME

    TESubstancesDefaultSet DefaultSet() const {
        return FDefaultSet;
    }
    // Fills in the names of the first or second substance (the display
    // phase stays); the record reads sdfIndividuell afterwards.
    void SetDefaultSet(TESubstancesDefaultSet Value);

    TNotifyEvent OnPropChange;

private:
    void SetName(QString& Field, const QString& Value);
    void Changed();
    // The 22 names a default set fills in, in declared order (no display phase).
    std::vector<QString*> DefaultFields();

    QString FFluidName, FExtFluids, FCf, FKappa1, FM, FRi, FSg, FMy, FOmega, FPc, FRhoC, FRhoN, FTc,
        FTs, FTt, FZc, FZn, FRhoNRiM, FStandardConditions, FDisplayPhase, FFormula, FCASNo,
        FManufacturer;
    TESubstancesDefaultSet FDefaultSet = sdfIndividuell;
};

// Pipe standard, nominal sizes and pressure class in the pipe-class window.
class TDPipeClass : public TCalcValueDialog {
    Q_OBJECT
    Q_PROPERTY(TPipeClassItemNames* ItemNames READ ItemNames WRITE SetItemNames)

public:
    explicit TDPipeClass(QObject* AOwner = nullptr);

    TPipeClassItemNames* ItemNames() const { return FItemNames; }
    // Copies the record.
    void SetItemNames(TPipeClassItemNames* Value);
    // The calculation source's module when it is a document module.
    TSuperCalcModule* SuperCalcModule() const;

    // Cancel puts back the texts of the shown columns, then the snapshot.
    void Execute(QObject* Sender) override;
    QString GetCaption() override { return QStringLiteral("Rohrleitung"); }

protected:
    // Binds the window to the item names and remembers the texts of the
    // columns it shows.
    virtual void InitForm(TFormPipeClassDataBase* Form);

private:
    TPipeClassItemNames* FItemNames;
    // Item name and text of every shown column, for a cancel.
    std::vector<std::pair<QString, QString>> fRemembered;
};

// Material of a pipe, a valve body, an orifice or a thermowell.
class TDMaterial : public TCalcValueDialog {
    Q_OBJECT
    Q_PROPERTY(TMaterialItemNames* ItemNames READ ItemNames WRITE SetItemNames)
    Q_PROPERTY(QString MatNo READ MatNo WRITE SetMatNo)
    Q_PROPERTY(teMaterialDialogCaller Caller READ Caller WRITE SetCaller)

public:
    explicit TDMaterial(QObject* AOwner = nullptr);

    TMaterialItemNames* ItemNames() const { return FItemNames; }
    void SetItemNames(TMaterialItemNames* Value);
    // In: the DIN number to preselect for mdcDatabase. Out: the DIN number
    // chosen, "" after a cancel.
    const QString& MatNo() const { return FMatNo; }
    void SetMatNo(const QString& Value) { FMatNo = Value; }
    teMaterialDialogCaller Caller() const { return FCaller; }
    void SetCaller(teMaterialDialogCaller Value) { FCaller = Value; }
    // Not empty: the window offers these materials first.
    std::vector<tMaterialListItem>& AvailableMaterials() { return FAvailableMaterials; }
    TSuperCalcModule* SuperCalcModule() const;

    void Execute(QObject* Sender) override;
    QString GetCaption() override { return QStringLiteral("Werkstoffauswahl"); }

private:
    TMaterialItemNames* FItemNames;
    QString FMatNo;
    teMaterialDialogCaller FCaller = mdcPipe;
    std::vector<tMaterialListItem> FAvailableMaterials;
};

// The medium in the medium selection dialog.
class TDSubstances : public TCalcValueDialog {
    Q_OBJECT
    Q_PROPERTY(TSubstancesItemNames* ItemNames READ ItemNames)
    Q_PROPERTY(bool ShowPulp READ ShowPulp WRITE SetShowPulp)
    Q_PROPERTY(bool OnlyRUB READ OnlyRUB WRITE SetOnlyRUB)
    Q_PROPERTY(bool HideSol READ HideSol WRITE SetHideSol)
    Q_PROPERTY(teSubstanceDialogCaller Caller READ Caller WRITE SetCaller)

public:
    // Carries the first-substance names.
    explicit TDSubstances(QObject* AOwner = nullptr);

    // Changed in place.
    TSubstancesItemNames* ItemNames() const { return FItemNames; }
    // Stored with the window; the dialog's offer follows the medium switch.
    bool ShowPulp() const { return FShowPulp; }
    void SetShowPulp(bool Value) { FShowPulp = Value; }
    bool OnlyRUB() const { return FOnlyRUB; }
    void SetOnlyRUB(bool Value) { FOnlyRUB = Value; }
    bool HideSol() const { return FHideSol; }
    void SetHideSol(bool Value) { FHideSol = Value; }
    teSubstanceDialogCaller Caller() const { return FCaller; }
    void SetCaller(teSubstanceDialogCaller Value) { FCaller = Value; }
    TSuperCalcModule* SuperCalcModule() const;

    // The medium kinds the module's medium switch forbids; every mixture
    // kind and pulps when the module has no item of the fluid name.
    teForbiddenSubstanceTypes ForbiddenSubstanceTypes() const;

    void Execute(QObject* Sender) override;
    QString GetCaption() override { return QStringLiteral("Stoffauswahl"); }

private:
    TSubstancesItemNames* FItemNames;
    bool FShowPulp = false;
    bool FOnlyRUB = false;
    bool FHideSol = false;
    teSubstanceDialogCaller FCaller = sdcStandard;
};

// Takes the vapour pressure over as the inlet pressure.
class TDUsePv : public TCalcValueDialog {
    Q_OBJECT
    Q_PROPERTY(QString Pv1Name READ Pv1Name WRITE SetPv1Name)
    Q_PROPERTY(QString P1Name READ P1Name WRITE SetP1Name)

public:
    explicit TDUsePv(QObject* AOwner = nullptr);

    const QString& Pv1Name() const { return FPv1Name; }
    void SetPv1Name(const QString& Value) { FPv1Name = Value; }
    const QString& P1Name() const { return FP1Name; }
    void SetP1Name(const QString& Value) { FP1Name = Value; }
    TSuperCalcModule* SuperCalcModule() const;

    // Sender must be the control the window is placed at.
    void Execute(QObject* Sender) override;
    QString GetCaption() override { return QStringLiteral("Siededruck uebernehmen"); }

private:
    QString FPv1Name = QStringLiteral("pv1");
    QString FP1Name = QStringLiteral("p1");
};

// Takes the boiling temperature over as the inlet temperature.
class TDUseTv : public TCalcValueDialog {
    Q_OBJECT
    Q_PROPERTY(QString tv1Name READ tv1Name WRITE Settv1Name)
    Q_PROPERTY(QString t1Name READ t1Name WRITE Sett1Name)

public:
    explicit TDUseTv(QObject* AOwner = nullptr);

    const QString& tv1Name() const { return Ftv1Name; }
    void Settv1Name(const QString& Value) { Ftv1Name = Value; }
    const QString& t1Name() const { return Ft1Name; }
    void Sett1Name(const QString& Value) { Ft1Name = Value; }
    TSuperCalcModule* SuperCalcModule() const;

    void Execute(QObject* Sender) override;
    QString GetCaption() override { return QStringLiteral("Siedetemperatur uebernehmen"); }

private:
    QString Ftv1Name = QStringLiteral("tv1");
    QString Ft1Name = QStringLiteral("t1");
};

// Takes the subcritical raised outlet pressure "p2nc" over as "P2".
class TDUsePnc : public TCalcValueDialog {
    Q_OBJECT

public:
    explicit TDUsePnc(QObject* AOwner = nullptr);
    TSuperCalcModule* SuperCalcModule() const;

    void Execute(QObject* Sender) override;
    QString GetCaption() override { return QStringLiteral("Nachdruckanhebung (unterkritisch)"); }
};

// Takes the lift the safety-valve calculation suggests ("HSugg") over as the
// valve's maximum lift ("hMaxValve").
class TDUseHOpt : public TCalcValueDialog {
    Q_OBJECT
    Q_PROPERTY(QString HSuggName READ HSuggName WRITE SetHSuggName)
    Q_PROPERTY(QString hMaxValveName READ hMaxValveName WRITE SethMaxValveName)

public:
    explicit TDUseHOpt(QObject* AOwner = nullptr);

    const QString& HSuggName() const { return FHSuggName; }
    void SetHSuggName(const QString& Value) { FHSuggName = Value; }
    const QString& hMaxValveName() const { return FhMaxValveName; }
    void SethMaxValveName(const QString& Value) { FhMaxValveName = Value; }
    TSuperCalcModule* SuperCalcModule() const;

    // Sender must be the control the window is placed at; a read-only lift
    // leaves only "Abbrechen".
    void Execute(QObject* Sender) override;
    QString GetCaption() override { return QStringLiteral("Optimalen Hub uebernehmen"); }

private:
    QString FHSuggName = QStringLiteral("HSugg");
    QString FhMaxValveName = QStringLiteral("hMaxValve");
};

// Flow-resistance coefficients: the zeta window on the zeta parameter ZetaName.
class TDZeta : public TCalcValueDialog {
    Q_OBJECT
    Q_PROPERTY(QString ZetaName READ ZetaName WRITE SetZetaName)

public:
    explicit TDZeta(QObject* AOwner = nullptr) : TCalcValueDialog(AOwner) {}

    const QString& ZetaName() const { return FZetaName; }
    void SetZetaName(const QString& Value) { FZetaName = Value; }
    TSuperCalcModule* SuperCalcModule() const;

    // Raises ECompCalcLink, before the window shows, when ZetaName names no
    // zeta parameter of the module.
    void Execute(QObject* Sender) override;
    QString GetCaption() override { return QStringLiteral("Stroemungswiderstaende"); }

private:
    QString FZetaName = QStringLiteral("Zeta");
};

// The composition dialogs share their caption, the drop-down button and
// Execute: the selection window of the dialog's kind on the live document;
// OK records one undo step, Cancel returns the document to where it was.
class TDCustomConcentration : public TCalcValueDialog {
    Q_OBJECT
    Q_PROPERTY(QString FluidName READ FluidName WRITE SetFluidName)
    Q_PROPERTY(QString SubstanceType READ SubstanceType WRITE SetSubstanceType)

public:
    explicit TDCustomConcentration(QObject* AOwner = nullptr);

    const QString& FluidName() const { return FFluidName; }
    void SetFluidName(const QString& Value) { FFluidName = Value; }
    const QString& SubstanceType() const { return FSubstanceType; }
    void SetSubstanceType(const QString& Value) { FSubstanceType = Value; }
    TSuperCalcModule* SuperCalcModule() const;

    QString GetCaption() override { return QStringLiteral("Auswahl Stoffgemische"); }
    void Execute(QObject* Sender) override;

protected:
    // The selection window of the dialog's kind, not yet bound.
    virtual TFormSelectCompositions* CreateForm() = 0;
    // The name of the document's composition item.
    virtual QString ConcentrationItemName() const = 0;
    // Names the window's fluid, composition and substance-type items.
    virtual void InitForm(TFormSelectCompositions* Form);

private:
    QString FFluidName = QStringLiteral("FluidName");
    QString FSubstanceType = QStringLiteral("SubstanceType");
};

// Natural-gas and GERG-2004 compositions.
class TDConcentration : public TDCustomConcentration {
    Q_OBJECT
    Q_PROPERTY(QString ConcentrationName READ ConcentrationName WRITE SetConcentrationName)

public:
    explicit TDConcentration(QObject* AOwner = nullptr) : TDCustomConcentration(AOwner) {}
    const QString& ConcentrationName() const { return FConcentrationName; }
    void SetConcentrationName(const QString& Value) { FConcentrationName = Value; }

protected:
    TFormSelectCompositions* CreateForm() override;
    QString ConcentrationItemName() const override { return FConcentrationName; }

private:
    QString FConcentrationName = QStringLiteral("Concentration");
};

// Gas mixtures.
class TDGasConcentration : public TDCustomConcentration {
    Q_OBJECT
    Q_PROPERTY(QString GasMixtureName READ GasMixtureName WRITE SetGasMixtureName)

public:
    explicit TDGasConcentration(QObject* AOwner = nullptr) : TDCustomConcentration(AOwner) {}
    const QString& GasMixtureName() const { return FGasMixtureName; }
    void SetGasMixtureName(const QString& Value) { FGasMixtureName = Value; }

protected:
    TFormSelectCompositions* CreateForm() override;
    QString ConcentrationItemName() const override { return FGasMixtureName; }

private:
    QString FGasMixtureName = QStringLiteral("GasMixture");
};

// Liquid mixtures.
class TDLiqConcentration : public TDCustomConcentration {
    Q_OBJECT
    Q_PROPERTY(QString LiqMixtureName READ LiqMixtureName WRITE SetLiqMixtureName)

public:
    explicit TDLiqConcentration(QObject* AOwner = nullptr) : TDCustomConcentration(AOwner) {}
    const QString& LiqMixtureName() const { return FLiqMixtureName; }
    void SetLiqMixtureName(const QString& Value) { FLiqMixtureName = Value; }

protected:
    TFormSelectCompositions* CreateForm() override;
    QString ConcentrationItemName() const override { return FLiqMixtureName; }

private:
    QString FLiqMixtureName = QStringLiteral("LiqMixture");
};

// The sound spectrum of a noise result: Execute shows the spectra of the
// item LaName in the noise details window, or tells that the item has none.
class TDLaDetails : public TCalcValueDialog {
    Q_OBJECT
    Q_PROPERTY(QString LaName READ LaName WRITE SetLaName)

public:
    explicit TDLaDetails(QObject* AOwner = nullptr);

    const QString& LaName() const { return FLaName; }
    void SetLaName(const QString& Value) { FLaName = Value; }
    TSuperCalcModule* SCM() const;

    QString GetCaption() override { return QStringLiteral("Schallverteilung"); }
    void Execute(QObject* Sender) override;

private:
    QString FLaName = QStringLiteral("LpAa");
};
