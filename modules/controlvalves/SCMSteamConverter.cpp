#include "modules/controlvalves/SCMSteamConverter.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLink.h"
#include "modules/controlvalves/MCMControlValves.h"

#include <initializer_list>

using MathUtil::IsAvail;

using BasicProc::WrittenBefore;

namespace {

// Sets a switch or list switch that the user may not change.
void SetLocked(TCalcItem* Item, int Value) {
    if (!Item) return;
    Item->SetReadOnly(false);
    if (auto* s = qobject_cast<TCalcSwitch*>(Item))
        s->SetChecked(Value != 0);
    else if (auto* m = qobject_cast<TCustomCalcMultiSwitch*>(Item))
        m->SetSwitchStatus(Value);
    Item->SetReadOnly(true);
}

} // namespace

TSCMSteamConverter::TSCMSteamConverter(QObject* AOwner)
    : TSCM3ControlValves(AOwner, TPartsOfDerived{}) {
    CreateParts();
    Init();
    AfterCreate();
}

const TClassInfo* TSCMSteamConverter::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMSteamConverter"), TSCM3ControlValves::ClassInfo(),
        [](QObject* Owner) -> QObject* { return new TSCMSteamConverter(Owner); }};
    return &info;
}

QString TSCMSteamConverter::WaterMedium() {
    return Rtl::Translate(QStringLiteral("*Wasser/Wasserdampf"));
}

// ---- identity -----------------------------------------------------------------------------

QString TSCMSteamConverter::GetModuleId() const {
    return QStringLiteral("SteamConverter");
}

QString TSCMSteamConverter::FileExtension() const {
    return QStringLiteral("FVS");
}

QString TSCMSteamConverter::Fq4FileName() const {
    return QStringLiteral("FLUVONRV");
}

QString TSCMSteamConverter::ModuleDescription() const {
    return Rtl::Translate(QStringLiteral(
        "Berechnung des Dampf- und Einspritzventils mit der benoetigten Kuehlwassermenge"));
}

// ---- initialisation and reset -------------------------------------------------------------

void TSCMSteamConverter::DoInit() {
    TSCM3ControlValves::DoInit();
    // The water-injection step looks up the medium the main module names.
    for (int op = 1; op <= cPointX; ++op)
        if (TCalcConnector* link = fCalcConnectorWaterInjectionFix[op])
            link->InConnections()->AddConnection(QStringLiteral("FluidName|FluidName"));
    if (!fMCMControlValves1) return;
    if (TCalcItem* change = MainItem(QStringLiteral("ChangePhase")))
        change->SetDetailLevel(dlInvisible);
    if (auto* pulp = qobject_cast<TCalcSwitch*>(MainItem(QStringLiteral("CanHandlePulp"))))
        pulp->SetChecked(false);
    SetLocked(MainItem(QStringLiteral("ResistorType")), rtPerforatedPlug);
    TCustomMCM3ControlValves* m = fMCMControlValves1;
    TCalcItem* const notUtilized[] = {m->Corrosive(), m->Abrasive()};
    m->MakeNotUtilized(notUtilized);
    TCalcItem* const utilized[] = {m->dhv2(), m->dhv2Ap2(), m->dhv2Ap3(), m->dhv2ApX()};
    m->MakeUtilized(utilized);
}

void TSCMSteamConverter::Storno() {
    TSCM3ControlValves::Storno();
    if (!fMCMControlValves1) return;
    if (TCalcItem* change = MainItem(QStringLiteral("ChangePhase"))) {
        SetLocked(change, 0);
        change->SetUtilized(false);
    }
    SetLocked(MainItem(QStringLiteral("Phase")), phVapour);
    if (TCalcItem* fluid = MainItem(QStringLiteral("Fluidname"))) {
        fluid->SetReadOnly(false);
        fluid->SetText(WaterMedium());
    }
    // Checking it switches the four water-injection links on.
    SetLocked(fMCMControlValves1->SteamConverter(), 1);
}

// ---- files --------------------------------------------------------------------------------

void TSCMSteamConverter::DoBeforeRead() {
    TSCM3ControlValves::DoBeforeRead();
    fT2RepairPending = true;
}

void TSCMSteamConverter::Loaded() {
    TCustomMCM3ControlValves* m = fMCMControlValves1;
    const QString build = GetFLUVONBuild();
    if (m && WrittenBefore(build, "11.0.0.0") && m->T2orDtv()->GetSwitchStatus() == wiDTv) {
        // The temperature difference was entered once for all points.
        const Extended dt = m->dt()->GetValue();
        for (TCalcParameter* p : {m->dtAp2(), m->dtAp3()})
            if (!IsAvail(p->GetValue())) p->SetValue(dt);
    }
    // Older builds stored the outlet temperature of the valve as t2 and that
    // behind the injection as t2v. The exchange runs once per file read: a
    // second run (undo, clone) would overwrite the valve's temperature with
    // the mixed one.
    if (m && fT2RepairPending && WrittenBefore(build, "11.3.0")) {
        fT2RepairPending = false;
        const struct {
            TCalcParameter* Outlet;
            TCalcParameter* Valve;
            TCalcParameter* Mixed;
        } points[] = {{m->t2(), m->t2r(), m->t2v()},
                      {m->t2Ap2(), m->t2rAp2(), m->t2vAp2()},
                      {m->t2Ap3(), m->t2rAp3(), m->t2vAp3()},
                      {m->t2ApX(), m->t2rApX(), m->t2vApX()}};
        for (const auto& p : points) {
            p.Valve->SetValue(p.Outlet->GetValue());
            p.Outlet->AssignValue(p.Mixed->GetValue(), 0, false);
        }
    }
    if (!GetIsFileLoading()) fT2RepairPending = false;

    TSCM3ControlValves::Loaded();

    if (!m) return;
    TCalcItem* fluid = MainItem(QStringLiteral("Fluidname"));
    if (fluid && WrittenBefore(build, "9.0.5.0") && fluid->GetInputState() == isUser)
        fluid->SetText(WaterMedium());
    TCalcItem* const outlets[] = {m->t2(), m->t2Ap2(), m->t2Ap3()};
    ShowIfMinus(outlets);
}

// ---- published parameters -----------------------------------------------------------------

TInputParameter* TSCMSteamConverter::Gett2wiAp2() const {
    return fMCMControlValves1 ? fMCMControlValves1->t2wiAp2() : nullptr;
}

void TSCMSteamConverter::Sett2wiAp2(TInputParameter* Value) {
    if (fMCMControlValves1) fMCMControlValves1->Sett2wiAp2(Value);
}

TInputParameter* TSCMSteamConverter::Gett2wiAp3() const {
    return fMCMControlValves1 ? fMCMControlValves1->t2wiAp3() : nullptr;
}

void TSCMSteamConverter::Sett2wiAp3(TInputParameter* Value) {
    if (fMCMControlValves1) fMCMControlValves1->Sett2wiAp3(Value);
}
