// A flow-element document small enough for the tests of the main module: the
// main module, the flow-meter step module and the two duct modules, joined by
// the connectors a flow-element document has (the main connector, one for
// each sought quantity, switched by FMWhatToCalc, and the two of the
// rectangular opening), with a message container. The round-trip orifice:
// water at 20 °C, 5 bar (ρ 998 kg/m³, η 1 mPa·s) through a corner-tap orifice
// after ISO 5167:2003, Di 100 mm, d 50 mm, Δp 100 mbar, qm 10000 kg/h.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/flowmeters/CMFlowMeters.h"
#include "modules/flowmeters/CMRectangularFM.h"
#include "modules/flowmeters/UDBPitotInterface.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/flowmeters/uFlowMeters.h"
// moc reads a header once a run: the main module's header, which reads the
// item table itself, would keep the table from the document's properties.
#ifdef Q_MOC_RUN
#include "modules/flowmeters/MCMFlowMetersKinds.h"
#else
#include "modules/flowmeters/MCMFlowMeters.h"
#endif

#include "tests/modules/flowmeters/FlowMeterMessages.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <stdexcept>

// The document publishes the main module's items, so that its stream (and so
// the copy the sensitivities are found on) carries their values.
class TFlowElementTestDocument : public TSuperCalcModule, public IFlowElementDocument {
    Q_OBJECT
#define MF_PROP(Name, Class) Q_PROPERTY(Class* Name READ Get##Name WRITE Set##Name)
#define MF_ITEM(Name, Kind, Quantity, Values, Short, Caption) MF_PROP(Name, MF_CLASS_##Kind)
#define MF_STEM(Stem, Short, Caption)                                                              \
    MF_PROP(Factor##Stem, TOutputParameter)                                                        \
    MF_PROP(Stem, TOutputParameter)                                                                \
    MF_PROP(AddFactor##Stem, TOutputParameter)                                                     \
    MF_PROP(Add##Stem, TOutputParameter)
#include "modules/flowmeters/MCMFlowMetersItems.h"
    // The medium, pipe and flow items of the main module's bases that the tests set.
    MF_PROP(Phase, TCalcListSwitch)
    MF_PROP(ViscosityType, TCalcListSwitch)
    MF_PROP(HumidityType, TCalcListSwitch)
    MF_PROP(EnterDi, TCalcListSwitch)
    MF_PROP(QmOrQv, TCalcListSwitch)
    MF_PROP(QmOrQvMoist, TCalcListSwitch)
    MF_PROP(T1, TOverruleParameter)
    MF_PROP(P1, TInputParameter)
    MF_PROP(Rho1, TOverruleParameter)
    MF_PROP(Eta1, TOverruleParameter)
    MF_PROP(Kappa1, TOverruleParameter)
    MF_PROP(Alpha, TModifyParameter)
    MF_PROP(K, TModifyParameter)
    MF_PROP(DiP, TInputParameter)
    MF_PROP(Qm, TInOutParameter)
#undef MF_PROP

public:
    // Creates and names all parts first and calls Init last, because Init links every one of them.
    // Q_INVOKABLE lets Qt's meta-object create the document from its class with just an owner.
    // While this constructor runs, the virtual call reaches this class's own Init, not one of a
    // class derived from it.
    Q_INVOKABLE explicit TFlowElementTestDocument(QObject* AOwner = nullptr)
        : TSuperCalcModule(AOwner) {
        fMain = Named(new TMCMFlowMeters(this), "FMCMFlowMeters");
        SetMainCalcModule(fMain);
        fStep = Named(new TCMFlowMeters(this), "FCMFlowMeters");
        fRectangular = Named(new TCMRectangularFM(this), "FCMRectangularFM");
        fSourceStep = Named(new TCalcSource(this), "FCalcSourceCMFlowMeters");
        fSourceRectangular = Named(new TCalcSource(this), "FCalcSourceRectangularFM");
        fMainLink = Named(new TCalcConnector(this), "FCalcConnectorMain");
        fCalcQm = Named(new TCalcConnector(this), "FCalcConnectorCalcQm");
        fCalcDp = Named(new TCalcConnector(this), "FCalcConnectorCalcDp");
        fCalcD = Named(new TCalcConnector(this), "FCalcConnectorCalcD");
        fRectCalcD = Named(new TCalcConnector(this), "FCalcConnectorRectangularFMCalcD");
        fRectCalcAB = Named(new TCalcConnector(this), "FCalcConnectorRectangularFMCalcAB");
        Init();
        AfterCreate();
    }

    // Joins the parts in three steps: each source gets its module, each connector gets its two
    // ends and its list of names, and the switch for the sought quantity gets its connectors. The
    // modules and connectors must exist by then.
    void Init() override {
        TSuperCalcModule::Init();
        // The source of the main module comes from the base class, so only the step and the
        // rectangular module need sources made here.
        TCalcSource* main = CalcSourceCustomMCM1();
        fSourceStep->SetLinkedCalcModule(fStep);
        fSourceRectangular->SetLinkedCalcModule(fRectangular);
        // The connector that is on in every calculation: switches, medium, pipe and allowances go
        // to the step module, the dimensions, coefficients and error terms come back. D, Dp and Qm
        // are left out, since their direction depends on which of them is sought.
        Wire(fMainLink, main, fSourceStep, true,
             {"Phase", "SubstanceType", "QmOrQv", "QmOrQvMoist", "AlphaKnown", "FMWhatToCalc",
              "DeviceType", "Norm", "ASME", "FMDevice", "Device", "Orifice", "Taps",
              "TapOrientation", "Nozzle", "Venturi", "IOManufacturer", "RosemountSeries",
              "FoxboroSeries", "TaylorSeries", "Base", "ISO5167Edition", "TR15377Edition",
              "SubStandardTR15377", "API143Edition", "GBT2624Edition", "GOST8586Edition",
              "ASMEMFC7Edition", "FQ10", "udpRelOrAbs", "FMOtherSeries", "AnsiPipeSize",
              "PipeSchedule", "dFoxIFOU", "VTubeType", "ASME195NozzleType",
              "VNozzleCriticalType", "CalcCAndEWith", "CheckBearing", "CKnown", "T1", "Rho1",
              "P1", "pv1", "Eta1", "Kappa1", "CfStar", "cf", "CStar|CStar1", "Z1",
              "Alpha|AlphaLinP", "AlphaRes|AlphaLinF", "PhiDiff", "Theta", "K", "KRes",
              "SectionalAreaP", "SimDiameter", "AP", "BP", "APv", "BPv", "FMReduceAorB",
              "DiP|Di", "DaP|Da", "Rk", "Dk", "EnterDi", "UseCarrierRing", "Bcr", "E_D", "E_Di",
              "E_Dp", "E_Dp_abs", "E_T", "E_P", "E_Rho", "E_Cst", "E_Cir", "E_Sys", "AddFactor",
              "ShowFactor", "InterpolateSL", "VDI2040", "Drainhole", "NoPipe", "EPlate",
              "ShowSensitivity", "Rp02An", "Rp10An", "EmAn", "StMaxAn"},
             {"Bcrt", "Dt", "Dit", "BetaT", "Dw", "DwMin", "DwMax", "Pdw", "Pdp", "UP", "UF",
              "ReD", "Rent", "KRel", "Br", "Bk", "Fs", "Tau", "Epsilon", "R", "TapDistance",
              "sMinAct", "sMinNorm", "eMaxNorm", "sMaxNorm", "MeetsStandard", "UseBearing",
              "E_B", "E_K", "E_Zu", "E_C", "E_Cb", "E_E", "E_Q"});
        // Each of these three connectors sends two of D, Dp and Qm to the step and brings the
        // third back. Two of them on at once would make the same quantity both input and result.
        Wire(fCalcQm, main, fSourceStep, false, {"D", "Dp"}, {"Qm"});
        Wire(fCalcDp, main, fSourceStep, false, {"D", "Qm"}, {"Dp"});
        // The only one of the three that starts enabled; it belongs to position 0 of the switch
        // below.
        Wire(fCalcD, main, fSourceStep, true, {"Dp", "Qm"}, {"D"});
        // In a pair the name before the bar is where the value comes from and the one after it
        // where it goes: the next connector sends D in as "D|Dv", and this one brings it back as
        // "Dv|D". Both start switched off, and the main module reaches them through the two
        // accessors further down.
        Wire(fRectCalcD, main, fSourceRectangular, false,
             {"SimDiameter", "FMWhatToCalc", "FMReduceAorB", "APv", "BPv"}, {"Dv|D"});
        Wire(fRectCalcAB, main, fSourceRectangular, false,
             {"SimDiameter", "FMWhatToCalc", "FMReduceAorB", "D|Dv", "AP", "BP"},
             {"APv", "BPv"});
        // The number is the switch position at which the connector is on: 0 seeks D, 1 seeks Dp, 2
        // seeks Qm. A wrong number would send the sought quantity in as an input.
        fMain->FMWhatToCalc()->AddConnector(fCalcD, 0);
        fMain->FMWhatToCalc()->AddConnector(fCalcDp, 1);
        fMain->FMWhatToCalc()->AddConnector(fCalcQm, 2);
    }

    // While set, making a copy of any such document fails.
    static inline bool CopiesFail = false;
    // The flag is static and so holds for every document of the process; a test that sets it has
    // to clear it again, or later tests that need a copy fail as well. The throw comes before the
    // base class has made anything, so there is nothing to release.
    TAncestorCalcModule* CreateClone(QObject* AOwner) const override {
        if (CopiesFail) throw std::runtime_error("no copy");
        return TSuperCalcModule::CreateClone(AOwner);
    }

    QString FileExtension() const override { return QStringLiteral("FFM"); }
    QString GetModuleId() const override { return QStringLiteral("FlowMeters"); }
    QString ModuleDescription() const override { return QStringLiteral("Durchflussmessung"); }
    // With these two empty, a document in a test leaves no trace in a history and saves nothing by
    // itself.
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    // What the main module asks of its document.
    void SetAlphaKnownChecked(bool Value) override { AlphaKnownChecked = Value; }
    void SetCKnownChecked(bool Value) override { CKnownChecked = Value; }
    TCalcConnector* CalcConnectorRectangularFMCalcAB() const override { return fRectCalcAB; }
    TCalcConnector* CalcConnectorRectangularFMCalcD() const override { return fRectCalcD; }
    // Answers yes although there is no table here; a note meant for it ends up in ValueTableNote,
    // where a test can read it.
    bool HasValueTable() const override { return true; }
    void SetValueTableNote(const QString& Note) override { ValueTableNote = Note; }
    void SetSelectedQ(TCalcParameter* Flow) override { SelectedQ = Flow; }

    TMCMFlowMeters* Main() const { return fMain; }

// Forwards to the item of the same name in the main module, so the document keeps no values of its
// own. Until the constructor has made fMain, a getter gives null and a setter does nothing.
#define MF_ACCESS(Name, Class)                                                                     \
    Class* Get##Name() const {                                                                     \
        return fMain ? fMain->Name() : nullptr;                                                    \
    }                                                                                              \
    void Set##Name(Class* Value) {                                                                 \
        if (fMain) fMain->Set##Name(Value);                                                        \
    }
// The item table is read a second time, now for the functions that the Q_PROPERTY lines above
// name. As both passes use the same table, a new row in it gets its property and its accessors
// together.
#define MF_ITEM(Name, Kind, Quantity, Values, Short, Caption) MF_ACCESS(Name, MF_CLASS_##Kind)
// One stem gives four output items: a stem X would become FactorX, X, AddFactorX and AddX, exactly
// as in the property list.
#define MF_STEM(Stem, Short, Caption)                                                              \
    MF_ACCESS(Factor##Stem, TOutputParameter)                                                      \
    MF_ACCESS(Stem, TOutputParameter)                                                              \
    MF_ACCESS(AddFactor##Stem, TOutputParameter)                                                   \
    MF_ACCESS(Add##Stem, TOutputParameter)
#include "modules/flowmeters/MCMFlowMetersItems.h"
    // This list is kept by hand and must match the MF_PROP list above. A property without its
    // accessors does not compile; accessors without a property work in code, but the item's value
    // is not in the stream and is lost in a copy.
    MF_ACCESS(Phase, TCalcListSwitch)
    MF_ACCESS(ViscosityType, TCalcListSwitch)
    MF_ACCESS(HumidityType, TCalcListSwitch)
    MF_ACCESS(EnterDi, TCalcListSwitch)
    MF_ACCESS(QmOrQv, TCalcListSwitch)
    MF_ACCESS(QmOrQvMoist, TCalcListSwitch)
    MF_ACCESS(T1, TOverruleParameter)
    MF_ACCESS(P1, TInputParameter)
    MF_ACCESS(Rho1, TOverruleParameter)
    MF_ACCESS(Eta1, TOverruleParameter)
    MF_ACCESS(Kappa1, TOverruleParameter)
    MF_ACCESS(Alpha, TModifyParameter)
    MF_ACCESS(K, TModifyParameter)
    MF_ACCESS(DiP, TInputParameter)
    MF_ACCESS(Qm, TInOutParameter)
#undef MF_ACCESS
    TCMFlowMeters* Step() const { return fStep; }

    // This and the next three members only record what the main module last told its document, so
    // that a test can check it.
    bool AlphaKnownChecked = false;
    bool CKnownChecked = false;
    QString ValueTableNote;
    // Points to an item owned elsewhere; null until the main module has selected a flow.
    TCalcParameter* SelectedQ = nullptr;

private:
    // Returns the component with its own type, so that creating, naming and storing fit in one
    // assignment.
    template <class T> static T* Named(T* Component, const char* Name) {
        Component->setObjectName(QString::fromLatin1(Name));
        return Component;
    }
    // Brings a name into the form "from|to": "Qm" becomes "Qm|Qm", while "DiP|Di" already has a
    // bar and stays as it is.
    static QString Entry(const char* Text) {
        const QString s = QString::fromLatin1(Text);
        return s.contains(u'|') ? s : s + u'|' + s;
    }
    // In lists what goes from Source to Target, Out what comes back. The connector is switched off
    // first and on again last, so it never carries values with one end missing or half of its
    // names.
    static void Wire(TCalcConnector* Link, TCalcSource* Source, TCalcSource* Target, bool Enabled,
                     std::initializer_list<const char*> In,
                     std::initializer_list<const char*> Out) {
        Link->SetEnabled(false);
        Link->SetCalcSource(Source);
        Link->SetCalcTarget(Target);
        for (const char* e : In)
            Link->InConnections()->AddConnection(Entry(e));
        for (const char* e : Out)
            Link->OutConnections()->AddConnection(Entry(e));
        // A connector wired with false simply stays off, as it was set at the top, until a switch
        // or the main module turns it on.
        if (Enabled) Link->SetEnabled(true);
    }

    // All these parts get the document as their owner when they are made, so nothing here deletes
    // them.
    TMCMFlowMeters* fMain = nullptr;
    TCMFlowMeters* fStep = nullptr;
    TCMRectangularFM* fRectangular = nullptr;
    TCalcSource* fSourceStep = nullptr;
    TCalcSource* fSourceRectangular = nullptr;
    TCalcConnector* fMainLink = nullptr;
    TCalcConnector* fCalcQm = nullptr;
    TCalcConnector* fCalcDp = nullptr;
    TCalcConnector* fCalcD = nullptr;
    TCalcConnector* fRectCalcD = nullptr;
    TCalcConnector* fRectCalcAB = nullptr;
};

// A value the user entered; a property of the medium or the material, which
// no database supplies here, is overruled.
inline void Enter(TCalcParameter* P, Extended Value) {
    // The state is set before the value, so the value already counts as the user's when it
    // arrives. The casts pick the two kinds that need overruling: Rho1 is a TOverruleParameter and
    // Alpha a TModifyParameter, while P1 is a plain input and is left alone.
    P->SetInputState(isUser);
    P->SetValue(Value);
    if (qobject_cast<TOverruleParameter*>(P) || qobject_cast<TModifyParameter*>(P))
        P->SetOverruled(true);
}

// Builds a document that is not yet active, so a test can enter its values first and then call
// Run. Container is declared before Document because the document keeps a pointer to it and must
// be gone first.
struct TFlowElementFixture {
    TFlowElementFixture() {
        Document = std::make_unique<TFlowElementTestDocument>();
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
        // As the reset of a new document leaves them: the newer device
        // classification leads, in a circular pipe.
        M()->FQ10()->SetChecked(true);
        M()->SectionalAreaP()->SetSwitchStatus(fmsaCircle);
    }
    ~TFlowElementFixture() {
        // The order matters: the document is switched off, then let go of the container, then
        // destroyed, so that nothing is reported into the container while the modules are taken
        // down.
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
        Document.reset();
    }

    TMCMFlowMeters* M() const { return Document->Main(); }
    TCMFlowMeters* S() const { return Document->Step(); }

    // The round-trip orifice solved for SolveFor, entered inside one bracket.
    void RoundTripOrifice(TEFMWhatToCalc SolveFor) {
        TMCMFlowMeters* m = M();
        // Has to be matched by the EndSetValues at the end; the input is complete only there, and
        // the values in between do not yet fit together.
        Document->BeginSetValues();
        m->Phase()->SetSwitchStatus(phLiquid);
        Enter(m->T1(), 20);
        Enter(m->P1(), 5);
        Enter(m->Rho1(), 998);
        // In Pa·s, so 0.001 is the 1 mPa·s of water.
        Enter(m->Eta1(), 0.001L);
        Enter(m->Kappa1(), 1.4L);
        Enter(m->Alpha(), 11.5E-6L);
        Enter(m->AlphaRes(), 16E-6L);
        // Chosen before the diameter is entered, so that the 100 mm count as the inner diameter of
        // the pipe.
        m->EnterDi()->SetSwitchStatus(edDi);
        Enter(m->DiP(), 100);
        m->SectionalAreaP()->SetSwitchStatus(fmsaCircle);
        // From here the switches go from the wide choice to the narrow one: device, kind of
        // orifice, taps, standard, and then the edition of that standard.
        m->Device()->SetSwitchStatus(deOrifice);
        m->Orifice()->SetSwitchStatus(orCentric);
        m->Taps()->SetSwitchStatus(tapCorner);
        m->Base()->SetSwitchStatus(ba5167);
        m->ISO5167Edition()->SetSwitchStatus(te5167_2003);
        m->CalcCAndEWith()->SetSwitchStatus(fmccwQ);
        m->QmOrQv()->SetSwitchStatus(0);
        m->QmOrQvMoist()->SetSwitchStatus(0);
        m->FMWhatToCalc()->SetSwitchStatus(SolveFor);
        // Two of the three are given and the sought one is left untouched, so its value can only
        // come from the calculation: for wtcDp, d is 50 and qm 10000, and Dp is not set here.
        if (SolveFor != wtcD) m->D()->SetValue(50);
        if (SolveFor != wtcDp) m->Dp()->SetValue(100);
        if (SolveFor != wtcQm) m->Qm()->SetValue(10000);
        Document->EndSetValues();
    }

    // The document is made active before it is asked to calculate; values have to be entered
    // before this call.
    void Run() {
        Document->SetActive(true);
        Document->Calculate();
    }

    // Asks for a message by its number together with the item it is attached to, so the same
    // number at another item does not count.
    bool On(int32_t No, const TCalcItem* Item) const { return HasMessage(Container, No, Item); }
    QString Numbers() const { return MessageNumbers(Container); }

    TCalcMessageContainer Container;
    std::unique_ptr<TFlowElementTestDocument> Document;
};
