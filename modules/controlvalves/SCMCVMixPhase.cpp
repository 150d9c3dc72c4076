/*
 * Couples one two-phase valve calculation out of a main module, two hidden single-phase documents
 * (liquid and vapour) and one mixed-phase correction module per operating point. The constructor
 * creates these parts; DoInit then joins them by links whose lists name the items carried between
 * the main module and a part. InitMixPhase rewrites the lists of the inherited single-phase links
 * and locks the switches that have no choice in two-phase flow. Storno and Loaded bring a new or
 * stored document back to those settings. The start and end of a calculation are passed on to both
 * hidden documents, so their state follows that of this one.
 */
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/SCMCVMixPhaseLinks.h"
#include "modules/controlvalves/SCMControlValvesEntries.h"

#include "base/declarations/BasicDecl.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/CMIEC.h"
#include "modulebase/CMVDMA.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/CMMixedPhaseCorr.h"

#include <initializer_list>

using namespace MixPhaseLinks;

namespace {

// Returns the component itself, so that creating, naming and storing it fit in one expression.
template <class T> T* Named(T* Component, const char* Stem) {
    BasicProc::NickName(QString::fromLatin1(Stem), Component);
    return Component;
}

// A plain switch takes any nonzero value as checked, while a multi switch takes the value as its
// status: 2 checks the former and selects status 2 in the latter. An item of another kind keeps
// its value.
void SetSwitch(TCalcItem* Item, int Value) {
    if (auto* s = CompCalcLink::ItemCast<TCalcSwitch>(Item))
        s->SetChecked(Value != 0);
    else if (auto* m = CompCalcLink::ItemCast<TCustomCalcMultiSwitch>(Item))
        m->SetSwitchStatus(Value);
}

// Sets a switch the user may not change.
void SetLocked(TCalcItem* Item, int Value) {
    // The lock is lifted for the write, so the call can be repeated on an item that is already
    // locked. Afterwards the item is read-only whatever it was before; a null item is skipped.
    if (!Item) return;
    Item->SetReadOnly(false);
    SetSwitch(Item, Value);
    Item->SetReadOnly(true);
}

// Entries are added and none are removed, so a link's lists are meant to be filled once, while it
// is being wired.
void FillLists(TCalcConnector* Link, const TLinkLists& Lists) {
    for (const QString& e : Lists.In)
        Link->InConnections()->AddConnection(e);
    for (const QString& e : Lists.InPump)
        Link->InDataPump()->AddConnection(e);
    for (const QString& e : Lists.Out)
        Link->OutConnections()->AddConnection(e);
    for (const QString& e : Lists.OutPump)
        Link->OutDataPump()->AddConnection(e);
}

// Ends a value bracket also when a step fails.
template <class TWork> void InValueBracket(TSuperCalcModule& Doc, TWork&& Work) {
    // The bracket is opened outside TryFinally: if opening it throws, EndSetValues is not called
    // for a bracket that was never begun.
    Doc.BeginSetValues();
    CompCalcLink::TryFinally(Work, [&] { Doc.EndSetValues(); });
}

} // namespace

// Virtual calls made during the base constructor would not reach the overrides of this class, so
// CreateParts is called from this body, where they do. The main module must exist before the
// hidden documents are wired to it.
TSCMCVMixPhase::TSCMCVMixPhase(QObject* AOwner)
    : TCustomSCM3ControlValves(AOwner, TPartsOfDerived{}) {
    CreateParts();
    SetIterationLimit(200);
    // Makes a hidden document for one phase. It gets twice the iteration limit of this document,
    // 400 against 200, and is marked as a phase part before anything is linked to it.
    const auto phaseDocument = [this](const char* Name) {
        auto* document = new TSCM3ControlValves(this);
        document->SetIsPhaseMCM(true);
        document->SetIterationLimit(400);
        document->setObjectName(QLatin1String(Name));
        return document;
    };
    fSCMLiquid = phaseDocument("FSCMLiquid");
    fCalcConnectorLiquid = Named(new TCalcConnector(this), "FCalcConnectorLiquid");
    fCalcSourceLiquid = Named(new TCalcSource(this), "FCalcSourceLiquid");
    fSCMVapour = phaseDocument("FSCMVapour");
    fCalcConnectorVapour = Named(new TCalcConnector(this), "FCalcConnectorVapour");
    fCalcConnectorGas = Named(new TCalcConnector(this), "FCalcConnectorGas");
    fCalcSourceVapour = Named(new TCalcSource(this), "FCalcSourceVapour");
    // Operating points count from 1, so index 0 of these arrays is not filled here and loops over
    // them must start at 1.
    for (int op = 1; op <= cPointX; ++op) {
        fCalcConnectorCMMixedPhaseCorr[op] =
            Named(new TCalcConnector(this), "fCalcConnectorCMMixedPhaseCorr");
        fCalcSourceCMMixedPhaseCorr[op] =
            Named(new TCalcSource(this), "fCalcSourceCMMixedPhaseCorr");
        FCMMixedPhaseCorr[op] = Named(new TCMMixedPhaseCorr(this), "fCMMixedPhaseCorr");
    }
    // The wiring uses the hidden documents, links and correction modules without null checks, so
    // Init must come after the last of them is created.
    Init();
    AfterCreate();
}

// Nothing is deleted by hand: the parts are created with this document as their owner.
TSCMCVMixPhase::~TSCMCVMixPhase() = default;

// The entry is built on the first call and lives until the program ends, so callers may keep the
// pointer. Its function creates a document for a given owner without the caller knowing the class.
const TClassInfo* TSCMCVMixPhase::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMCVMixPhase"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMCVMixPhase(Owner); }};
    return &info;
}

QString TSCMCVMixPhase::GetModuleId() const {
    return QStringLiteral("ControlsValvesTwoPhase");
}

QString TSCMCVMixPhase::FileExtension() const {
    return QStringLiteral("FVM");
}

QString TSCMCVMixPhase::Fq4FileName() const {
    return QStringLiteral("FLUVONRV");
}

QString TSCMCVMixPhase::HelpFileName() const {
    return QStringLiteral("ControlValveTwoPhase.CHM");
}

QString TSCMCVMixPhase::ModuleDescription() const {
    return Rtl::Translate(
        QStringLiteral("Berechnung und Optimierung von Stellventilen mit 2-Phasen-Stroemung"));
}

void TSCMCVMixPhase::CreateMainCalcModule() {
    fMCMControlValves1 = new TMCMCvMixPhase(this);
}

// The cast has no run-time check. It relies on CreateMainCalcModule storing a TMCMCvMixPhase in
// the pointer inherited from the base class; an override that stored another type would break
// every use of it. Before the main module exists the result is null, which is why several callers
// test it.
TMCMCvMixPhase* TSCMCVMixPhase::MCMCvMixPhase() const {
    return static_cast<TMCMCvMixPhase*>(fMCMControlValves1);
}

// ---- wiring ---------------------------------------------------------------------------------

void TSCMCVMixPhase::DoInit() {
    TCustomSCM3ControlValves::DoInit();
    fCCxMv->SetEnabled(false);
    SetSwitch(MainItem(QStringLiteral("GlobeType")), 0);

    TCustomMCM3ControlValves* liquid = fSCMLiquid->MCMControlValves1();
    TCustomMCM3ControlValves* vapour = fSCMVapour->MCMControlValves1();
    // The phase of each hidden document is fixed before the links to it are filled: one works as
    // an unsaturated liquid, the other as a saturated gas with GasMedium at 2.
    liquid->Phase()->SetSwitchStatus(phLiquid);
    SetSwitch(liquid->CalcItemByName(QStringLiteral("SaturatedPhase")), 0);
    vapour->Phase()->SetSwitchStatus(phGasOp);
    SetSwitch(vapour->CalcItemByName(QStringLiteral("SaturatedPhase")), 1);
    SetSwitch(vapour->CalcItemByName(QStringLiteral("GasMedium")), 2);

    fCalcSourceLiquid->SetLinkedCalcModule(fSCMLiquid);
    fCalcSourceVapour->SetLinkedCalcModule(fSCMVapour);
    // The link is off while its two ends are set and stays off afterwards, so that no values move
    // before its lists are complete. The caller switches it on.
    const auto prepare = [this](TCalcConnector* Link, TCalcSource* Target) {
        Link->SetEnabled(false);
        Link->SetCalcTarget(Target);
        Link->SetCalcSource(CalcSourceCustomMCM1());
        Link->NoCircleCheck = true;
    };
    prepare(fCalcConnectorLiquid, fCalcSourceLiquid);
    FillLists(fCalcConnectorLiquid, LiquidLists());
    fCalcConnectorLiquid->SetEnabled(true);
    // The gas link and the vapour link both lead to the one hidden vapour document, each with its
    // own lists. Both stay off here; InitMixPhase decides which of them starts.
    prepare(fCalcConnectorGas, fCalcSourceVapour);
    FillLists(fCalcConnectorGas, GasLists());
    prepare(fCalcConnectorVapour, fCalcSourceVapour);
    FillLists(fCalcConnectorVapour, VapourLists());

    // The correction modules are linked straight to the main module, not through the hidden
    // documents. The lists depend on the point, so each link carries the items of its own
    // operating point.
    for (int op = 1; op <= cPointX; ++op) {
        fCalcSourceCMMixedPhaseCorr[op]->SetCalcModule(FCMMixedPhaseCorr[op]);
        TCalcConnector* link = fCalcConnectorCMMixedPhaseCorr[op];
        link->SetCalcSource(CalcSourceCustomMCM1());
        link->SetCalcTarget(fCalcSourceCMMixedPhaseCorr[op]);
        FillLists(link, CorrectionLists(op));
        link->SetEnabled(true);
    }
    // The flag is raised before InitMixPhase, so whatever that call sets off already finds the
    // links wired.
    fWired = true;
    InitMixPhase();
}

// Finds the link that an entry of the edit table means. Null stands for a combination that does
// not exist: elSubstances has links for points 2 to 4 and elCharIn for point 1, so elSubstances
// with point 1 gives null and the edit is skipped. For the other kinds Op is used directly as an
// array index and must be a valid point.
TCalcConnector* TSCMCVMixPhase::EditedLink(MixPhaseLinks::TEditedLink Link, int Op) const {
    switch (Link) {
    case elWaterInjectionFix:
        return fCalcConnectorWaterInjectionFix[Op];
    case elSubstances:
        switch (Op) {
        case 2:
            return CCMSubstances2() ? CCMSubstances2()->CalcConnectorSubstancesX() : nullptr;
        case 3:
            return CCMSubstances3() ? CCMSubstances3()->CalcConnectorSubstancesX() : nullptr;
        case 4:
            return CCMSubstancesX() ? CCMSubstancesX()->CalcConnectorSubstancesX() : nullptr;
        default:
            return nullptr;
        }
    case elMain:
        return FCalcConnectorMain[Op];
    case elVDMA79:
        return FCalcConnectorVDMA79[Op];
    case elVDMA89:
        return FCalcConnectorVDMA89[Op];
    case elISA89:
        return FCalcConnectorISA89[Op];
    case elIEC2003:
        return FCalcConnectorIEC2003[Op];
    case elCalcQm:
        return FCalcConnectorCalcQm[Op];
    case elCalcKv:
        return FCalcConnectorCalcKv[Op];
    case elCharIn:
        return Op == 1 ? fCalcConnectorCharIn : nullptr;
    }
    // Reached for a value that is none of the listed kinds; the edit is then skipped as well.
    return nullptr;
}

// Two-phase flow is sized without outlet resistors: the main module's
// switch steers neither the resistor steps of the points nor the hidden
// parts. Switched on (by a bulk set, or in a stored document) it ran the
// liquid part's resistors, which the two-phase results never show, and the
// documents calculated one another until the stack overflowed.
void TSCMCVMixPhase::CutResistorSwitch() {
    TMCMCvMixPhase* m = MCMCvMixPhase();
    m->UseResistors()->ConnectorNameList()->Clear();
    const QString entry = QStringLiteral("UseResistors|UseResistors");
    // A link that is missing or no longer has the entry is passed over, so a second call leaves
    // the links as they are.
    for (TCalcConnector* link : {fCalcConnectorLiquid, fCalcConnectorGas, fCalcConnectorVapour}) {
        if (!link || link->InConnections()->IndexOf(entry) < 0) continue;
        // Off while the list changes, so that the entry's items are unlinked.
        const bool enabled = link->GetEnabled();
        link->SetEnabled(false);
        link->InConnections()->DeleteConnection(entry);
        // The former state is restored instead of simply switching on: when InitMixPhase calls
        // this, the vapour link is off and has to remain off beside the gas link.
        link->SetEnabled(enabled);
    }
}

// Turns the inherited single-phase wiring into the two-phase one. The order matters: lock the
// switches, pause the affected links, edit the lists, resume, then set the starting values. It
// needs the links that DoInit has prepared.
void TSCMCVMixPhase::InitMixPhase() {
    TMCMCvMixPhase* m = MCMCvMixPhase();
    for (int op = 1; op <= cPointX; ++op)
        fCalcConnectorMixedDensity[op]->SetEnabled(false);
    // Called before the list edits and again once the paused links are back on, so that the final
    // values do not depend on what a link carried in between.
    const auto lockWhatAndPhase = [m] {
        SetLocked(m->WhatToCalculate(), 0);
        SetLocked(m->ChangePhase(), 0);
    };
    lockWhatAndPhase();
    // The Kv and characteristic links are off while their lists change.
    std::vector<TCalcConnector*> paused{fCalcConnectorCharIn};
    for (int op = 1; op <= cPointX; ++op)
        paused.push_back(FCalcConnectorCalcKv[op]);
    for (TCalcConnector* link : paused)
        link->SetEnabled(false);
    // The edit table depends on its order. The first elCalcKv entry triggers the change of the
    // sizing steps, once for all points, so the edits that take WhatToCalculate out of the main
    // links have to stand before it; otherwise a main link could still overwrite ccQm.
    bool stepsCalculateFlow = false;
    for (const TLinkEdit& edit : LinkEdits()) {
        // Once the main links no longer carry WhatToCalculate, the sizing
        // steps receive the Kv value of their point and give the flow.
        if (edit.Link == elCalcKv && !stepsCalculateFlow) {
            stepsCalculateFlow = true;
            for (int op = 1; op <= cPointX; ++op)
                if (TCMControlValves* step = FCMControlValves[op])
                    step->WhatToCalculate()->SetSwitchStatus(ccQm);
        }
        TCalcConnector* link = EditedLink(edit.Link, edit.Op);
        if (!link) continue;
        TConnections* list = edit.List == lkIn       ? link->InConnections()
                             : edit.List == lkInPump ? link->InDataPump()
                             : edit.List == lkOut    ? link->OutConnections()
                                                     : link->OutDataPump();
        if (edit.Add)
            list->AddConnection(edit.Entry);
        else
            list->DeleteConnection(edit.Entry);
    }
    // These links are switched on whatever their state was before the pause, unlike in
    // CutResistorSwitch.
    for (TCalcConnector* link : paused)
        link->SetEnabled(true);
    lockWhatAndPhase();

    // One of the two links into the vapour document may start: gas on and vapour off go with the
    // status phMixPhaseG set further down.
    fCalcConnectorLiquid->SetEnabled(true);
    fCalcConnectorGas->SetEnabled(true);
    fCalcConnectorVapour->SetEnabled(false);
    for (int op = 1; op <= cPointX; ++op)
        fCalcConnectorCMMixedPhaseCorr[op]->SetEnabled(true);

    // The position in the array becomes the radio index, from 0 for RhoNV to 3 for SgV. Reordering
    // it would change the meaning of the status 0 set below, which stands for RhoNV.
    TCalcItem* const radio[] = {m->RhoNV(), m->RiV(), m->MV(), m->SgV()};
    for (int i = 0; i < 4; ++i)
        m->RhoNRiMV()->AddRadioItem(radio[i], i);

    SetLocked(m->WhatToCalculate(), 0);
    // The switch is locked off first and then cut from the links. From then on the hidden
    // documents no longer receive it from here and must be set directly, as Loaded does.
    SetLocked(m->UseResistors(), 0);
    CutResistorSwitch();
    m->UseSmoothCurves()->SetChecked(true);
    m->ChangePhaseV()->SetChecked(true);
    m->UseExtFluidV()->SetChecked(true);
    m->RhoNRiMV()->SetSwitchStatus(0);
    m->StandardConditionsV()->SetSwitchStatus(0);
    m->PulpeTypeV()->SetSwitchStatus(0);
    m->ZnV()->SetValue(1.0L);
    fSCMVapour->MCMControlValves1()->DaP()->SetIsUsed(true);

    SetLocked(m->ChangePhase(), 0);
    m->ChangePhase()->SetUtilized(false);
    SetLocked(m->GasMedium(), 0);
    m->GasMedium()->SetUtilized(false);
    // Restricts the phase choice to the two mixtures. Storno sets the same restriction and status
    // again, so a change here belongs there too.
    TVisibleSwitchIndexes twoPhase;
    twoPhase.Include(phMixPhaseV);
    twoPhase.Include(phMixPhaseG);
    m->Phase()->SetVisibleIndexes(twoPhase);
    m->Phase()->SetSwitchStatus(phMixPhaseG);
    for (TCalcItem* flash :
         {static_cast<TCalcItem*>(m->xFG2L()), static_cast<TCalcItem*>(m->xFG2LAp2()),
          static_cast<TCalcItem*>(m->xFG2LAp3()), static_cast<TCalcItem*>(m->xFG2LApX())})
        flash->SetUtilized(true);
    m->WhatToCalculate()->SetUtilized(false);
}

// ---- a new calculation, files, the calculation cycle -----------------------------------------

void TSCMCVMixPhase::Storno() {
    // The base class resets first, so that the two-phase defaults below have the last word.
    TCustomSCM3ControlValves::Storno();
    TMCMCvMixPhase* m = MCMCvMixPhase();
    if (!m) return;
    const auto item = [m](const QString& Name) { return m->CalcItemByName(Name); };
    // Collects the items of one stem for points 1 to Last. Names without an item are left out, so
    // a stem may be listed even if it does not exist at every point, and the lists never contain
    // null.
    const auto points = [&](const char* Stem, int Last) {
        std::vector<TCalcItem*> list;
        for (int op = 1; op <= Last; ++op)
            if (TCalcItem* i = item(QLatin1String(Stem) +
                                    QLatin1String(ControlValveEntries::Suffix(op).toLatin1())))
                list.push_back(i);
        return list;
    };
    SetLocked(m->ChangePhase(), 0);
    TVisibleSwitchIndexes twoPhase;
    twoPhase.Include(phMixPhaseV);
    twoPhase.Include(phMixPhaseG);
    m->Phase()->SetVisibleIndexes(twoPhase);
    m->Phase()->SetSwitchStatus(phMixPhaseG);
    m->GasMediumV()->SetSwitchStatus(2);
    m->HideIfMinus(points("kvkvs", cPointX));
    m->XorQM()->SetSwitchStatus(1);
    m->FluidnameV()->SetForbiddenSubstanceTypes(
        teForbiddenSubstanceTypes{stPulpe, stLiqMixStd, stLiqMixNist, stSolution});

    for (const char* stem : {"LpAaL", "LpAaV", "PVerL", "PVerV", "QvL", "QvV", "T2LP", "T2VP",
                             "QmL", "QmV", "fmss", "MaSS", "MpSS", "Fss", "xv1"})
        for (TCalcItem* i : points(stem, cPointX))
            i->SetIsUsed(true);
    // This list stops at point 3, whereas the call for kvkvs above runs up to cPointX.
    std::vector<TCalcItem*> hidden;
    for (const char* stem :
         {"t2", "QvL", "KvL", "QvV", "KvV", "MpSS", "Fss", "MaSS", "fmss", "xv1"})
        for (TCalcItem* i : points(stem, 3))
            hidden.push_back(i);
    hidden.push_back(m->NoiseNormLiquid());
    hidden.push_back(m->NoiseNormGas());
    m->HideIfMinus(hidden);

    std::vector<TCalcItem*> utilized;
    for (const char* stem : {"xFG1", "xFG"})
        for (TCalcItem* i : points(stem, 3))
            utilized.push_back(i);
    m->MakeUtilized(utilized);
    std::vector<TCalcItem*> notUtilized;
    for (const char* name : {"dt", "T2orDtv", "WIApplication", "WIType", "pwi", "dpowi", "twi",
                             "pvwi", "tvwi", "qmwi"})
        if (TCalcItem* i = item(QLatin1String(name))) notUtilized.push_back(i);
    for (TCalcItem* i : points("FlowType", cPointX))
        notUtilized.push_back(i);
    // Starts at 2 because the plain names of these five stems, which belong to point 1, are
    // already in the list above.
    for (const char* stem : {"pwi", "twi", "pvwi", "tvwi", "qmwi"})
        for (int op = 2; op <= cPointX; ++op)
            if (TCalcItem* i = item(QLatin1String(stem) + ControlValveEntries::Suffix(op)))
                notUtilized.push_back(i);
    m->MakeNotUtilized(notUtilized);

    m->ViscosityTypeV()->AddRadioItem(m->Eta1V(), 0);
    m->ViscosityTypeV()->AddRadioItem(m->Ny1V(), 1);

    // Parameters that show their values in one unit.
    const auto couple = [&](const char* A, std::initializer_list<const char*> Others) {
        auto* a = qobject_cast<TCalcParameter*>(item(QLatin1String(A)));
        for (const char* other : Others)
            if (auto* b = qobject_cast<TCalcParameter*>(item(QLatin1String(other))); a && b)
                a->SynchronizeUnits(b);
    };
    couple("Eta1", {"eta1L", "Eta1V"});
    couple("Eta1Ap2", {"eta1LAp2", "eta1VAp2"});
    couple("Eta1Ap3", {"eta1LAp3", "eta1VAp3"});
    couple("Rho1", {"rho1L", "Rho1V"});
    couple("Rho1Ap2", {"rho1LAp2", "rho1VAp2"});
    couple("Rho1Ap3", {"rho1LAp3", "rho1VAp3"});
    couple("cf2", {"cf2L", "cf2LAp2", "cf2LAp3", "cf2LApX"});
    couple("rho2", {"rho2L", "rho2v"});
    couple("rho2Ap2", {"rho2LAp2", "rho2vAp2"});
    couple("rho2Ap3", {"rho2LAp3", "rho2vAp3"});
    couple("Ny1", {"Ny1V"});
    couple("Ny1Ap2", {"ny1VAp2"});
    couple("Ny1Ap3", {"ny1VAp3"});
    couple("kv", {"KvV", "KvL"});

    m->NoiseNormLiquid()->SetSwitchStatus(3);
    m->NoiseNormGas()->SetSwitchStatus(4);
}

void TSCMCVMixPhase::Loaded() {
    if (TMCMCvMixPhase* m = MCMCvMixPhase()) {
        // Before 10.0.0.0 the vapour mass fraction was entered; a version
        // text that cannot be read keeps the stored choice.
        if (BasicProc::CompareVersions(QStringLiteral("10.0.0.0"), GetFLUVONVersion()) == tviNew)
            m->XorQM()->SetSwitchStatus(0);
        // A stored document with outlet resistors switched on, in it or in a
        // hidden document, opens without them, as a new one is, before it
        // calculates: with them the documents calculated one another until
        // the stack overflowed.
        SetLocked(m->UseResistors(), 0);
        // The hidden documents need their own reset, because CutResistorSwitch has taken the
        // switch out of the links that would have carried it to them.
        for (TSCM3ControlValves* part : {fSCMLiquid, fSCMVapour})
            if (part && part->MCMControlValves1())
                SetSwitch(part->MCMControlValves1()->UseResistors(), 0);
    }
    TCustomSCM3ControlValves::Loaded();
}

// Counterpart of DoAfterLastCalculate: the watchdog started here is stopped there, and the hidden
// documents, which calculate as part of this one, are opened and closed along with it.
void TSCMCVMixPhase::DoBeforeFirstCalculate() {
    TCustomSCM3ControlValves::DoBeforeFirstCalculate();
    CompCalcLink::WatchDog().Start(3, MCMCvMixPhase());
    for (TSCM3ControlValves* part : {fSCMLiquid, fSCMVapour})
        if (part) part->DoBeforeFirstCalculate();
}

void TSCMCVMixPhase::DoAfterLastCalculate(bool Initializing) {
    // A call from within the closing work, or of a clone, is the document's only.
    const bool ownOnly = fCleaningUpAfterLastCalculate || GetIsCloning();
    TCustomSCM3ControlValves::DoAfterLastCalculate(Initializing);
    // Stopped before the early return, so that the watchdog also ends for a clone or a nested
    // call.
    CompCalcLink::WatchDog().Stopp();
    if (ownOnly) return;
    for (TSCM3ControlValves* part : {fSCMLiquid, fSCMVapour})
        if (part) part->DoAfterLastCalculate(Initializing);
}

// The correction module of a point reports into the same container as the point's other steps. A
// point outside 1 to cPointX reaches the base class alone.
void TSCMCVMixPhase::SetCMContainer(int Op, TCalcMessageContainer* Container) {
    TCustomSCM3ControlValves::SetCMContainer(Op, Container);
    if (Op >= 1 && Op <= cPointX && FCMMixedPhaseCorr[Op])
        FCMMixedPhaseCorr[Op]->SetCalcMessages(Container);
}

// The messages of FluidName are removed after the base call, so that those it leaves behind go
// too. An inactive module, or one that is not in two-phase flow, keeps them.
void TSCMCVMixPhase::ApplyPointStates() {
    TCustomSCM3ControlValves::ApplyPointStates();
    TMCMCvMixPhase* m = MCMCvMixPhase();
    if (!m || !m->GetActive() || !m->IsTwoPhase()) return;
    TCalcItem* const fluid[] = {m->FluidName()};
    m->RemoveMessagesOf(fluid, false, -1);
}

// The liquid document answers for the whole calculation. Until it has been created the answer is
// cqNA.
tControlQuantity TSCMCVMixPhase::GetControlQuantity() const {
    return fSCMLiquid ? fSCMLiquid->GetControlQuantity() : cqNA;
}

// Both hidden documents are switched before this one, so they already agree with it when the base
// class reacts. The null test covers calls made before they exist.
void TSCMCVMixPhase::SetApxParametersUsed(bool Value) {
    for (TSCM3ControlValves* phase : {fSCMLiquid, fSCMVapour})
        if (phase) phase->SetApxParametersUsed(Value);
    TCustomSCM3ControlValves::SetApxParametersUsed(Value);
}

// ---- operating points 2 and 3 ----------------------------------------------------------------

void TSCMCVMixPhase::CopyTwoPhaseOp(const char* Suffix) {
    // Fills the two-phase values of a further point from point 1. With the suffix Ap2, rho1LAp2
    // takes its value from rho1L, but only if it is empty, so an entry the user made for that
    // point survives. Targets and sources have separate columns because some names differ in
    // spelling, such as kappa1V and Kappa1V. A pair with a missing parameter is skipped.
    static const struct {
        const char* Target;
        const char* Source;
    } cCopies[] = {{"Qmlin", "Qmlin"},     {"QmVin", "QmVin"}, {"rho1L", "rho1L"},
                   {"rho2L", "rho2L"},     {"cf2L", "cf2L"},   {"Z1V", "Z1V"},
                   {"kappa1V", "Kappa1V"}, {"rho1V", "Rho1V"}, {"rho2v", "rho2v"}};
    for (const auto& copy : cCopies) {
        TCalcParameter* target =
            CalcParameterByName(QLatin1String(copy.Target) + QLatin1String(Suffix));
        TCalcParameter* source = CalcParameterByName(QLatin1String(copy.Source));
        if (target && source) target->AssignIfEmpty(source);
    }
}

// The suffix confines the reset to one point: rho1L with Ap3 means rho1LAp3. It must not be empty,
// or the values of point 1 would be reset, from which the other points are copied.
void TSCMCVMixPhase::StornoTwoPhaseOp(const char* Suffix) {
    for (const char* stem : {"rho1L", "rho2L", "cf2L", "kappa1V", "rho1V", "rho2v"})
        if (TCalcItem* item = CalcItemByName(QLatin1String(stem) + QLatin1String(Suffix)))
            item->Storno();
}

// One bracket encloses both copies, so the point's single-phase and two-phase values are set as
// one change. The base class copies first; the second step then fills what is still empty.
void TSCMCVMixPhase::CopyOp2() {
    InValueBracket(*this, [&] {
        TCustomSCM3ControlValves::CopyOp2();
        CopyTwoPhaseOp("Ap2");
    });
}

void TSCMCVMixPhase::CopyOp3() {
    InValueBracket(*this, [&] {
        TCustomSCM3ControlValves::CopyOp3();
        CopyTwoPhaseOp("Ap3");
    });
}

// The same bracket as for copying, so that the point is not seen with its single-phase values
// reset and its two-phase values still standing.
void TSCMCVMixPhase::StornoOp2() {
    InValueBracket(*this, [&] {
        TCustomSCM3ControlValves::StornoOp2();
        StornoTwoPhaseOp("Ap2");
    });
}

void TSCMCVMixPhase::StornoOp3() {
    InValueBracket(*this, [&] {
        TCustomSCM3ControlValves::StornoOp3();
        StornoTwoPhaseOp("Ap3");
    });
}

// ---- published items -------------------------------------------------------------------------

#define MP_ITEM(Name, Kind, ...)                                                                   \
    FQMP_CLASS_##Kind* TSCMCVMixPhase::Get##Name() const {                                         \
        return MCMCvMixPhase() ? MCMCvMixPhase()->Name() : nullptr;                                \
    }                                                                                              \
    void TSCMCVMixPhase::Set##Name(FQMP_CLASS_##Kind* Value) {                                     \
        if (MCMCvMixPhase()) MCMCvMixPhase()->Set##Name(Value);                                    \
    }
// The item table also holds entries of this second kind, which expand to nothing here. Each
// MP_ITEM entry becomes a getter that gives null and a setter that does nothing while there is no
// main module, so items can be read and written at any time. Both macros are undefined afterwards,
// so the table can be included again with another meaning.
#define MP_ITEM_MODULE(...)
#include "modules/controlvalves/MCMCvMixPhaseItems.h"
#undef MP_ITEM_MODULE
#undef MP_ITEM
