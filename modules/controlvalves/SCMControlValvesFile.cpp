// The control-valve document and its calculation files: the identity, the
// preparation and the checks around reading a file, the repairs that files
// of older program builds need after loading, and the characteristic table
// written beside the items when the document is saved.
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProc.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLink.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/throttling/CMMixedDensity.h"
#include "modules/throttling/CMResistor.h"
#include "modules/throttling/uControlValves.h"
#include "modules/throttling/uResistor.h"

#include <cstdint>
#include <exception>
#include <initializer_list>

using MathUtil::IsAvail;

using BasicProc::WrittenAfter;
using BasicProc::WrittenBefore;

namespace {

// A null pointer counts as a parameter without a value, so callers can pass an accessor's result
// straight in; the pointer is tested before its value is read.
bool HasValue(const TCalcParameter* P) {
    return P && IsAvail(P->GetValue());
}

// Applies the switch's steering once more.
void CheckAgain(TCalcSwitch* Switch) {
    // The switch ends in the state it started in; going off and on again is what makes the
    // steering run. A null or unchecked switch is left alone, so this never turns an option on
    // that the file had off.
    if (!Switch || !Switch->Checked()) return;
    Switch->SetChecked(false);
    Switch->SetChecked(true);
}

// The database valve of a file of an early 9.0 build: entries that the user
// did not change but that differ from the valve's record take the record's
// state.
void MarkFromDatabase(TCalcItem* Item, bool Differs) {
    // A modified entry belongs to the user and stays as it is. Setting the modified flag here also
    // closes the item to a second pass: another call for the same item returns at this line.
    if (!Item || Item->GetModified() || !Differs) return;
    Item->SetInputState(isDataBase);
    Item->SetModified(true);
}

void CompareWithDatabaseValve(TCustomMCM3ControlValves& M, const QString& Build) {
    // Without a record of the valve there is nothing to compare with and no item is touched.
    // InwardFlow is compared for each build that gets here, the other five entries only if the
    // build is later than 9.0.0.0.
    const tValveDescription* valve = M.ValveType()->GetValveDescription();
    if (!valve) return;
    MarkFromDatabase(M.InwardFlow(), M.InwardFlow()->GetSwitchStatus() != valve->InwardFlow);
    if (!WrittenAfter(Build, "9.0.0.0")) return;
    MarkFromDatabase(M.ValveClass(),
                     M.ValveClass()->GetSwitchStatus() != static_cast<int32_t>(valve->ValveClass));
    MarkFromDatabase(M.GlobeClass(), M.GlobeClass()->GetSwitchStatus() != valve->GlobeClass);
    MarkFromDatabase(M.HardClass(),
                     M.HardClass()->GetSwitchStatus() != static_cast<int32_t>(valve->HardClass));
    MarkFromDatabase(M.BalancedTrim(), M.BalancedTrim()->Checked() != valve->BalancedTrim);
    MarkFromDatabase(M.Bellows(), M.Bellows()->Checked() != valve->Bellows);
}

// The repairs of documents written by older builds, newest first; each
// applies only to files of builds strictly older than the one named.
void UpgradeOlderBuilds(TCustomMCM3ControlValves& M, const QString& Build, const QString& Version) {
    if (WrittenBefore(Build, "11.0.0.1018")) M.NoiseAnalysis()->SetChecked(true);
    if (WrittenBefore(Build, "10.0.1.817")) M.ApplyResistorConstruction();
    if (WrittenBefore(Build, "10.5.2.0") && M.LineValveSize()->Checked() &&
        M.Maxu1()->GetOverruled() && M.Maxu1()->GetDetailLevel() == dlInvisible)
        M.Maxu1()->SetOverruled(false);

    // The version text is compared as it stands, also when the build is unreadable.
    if (Version == u"9.0") {
        // KvRed and KvNC take over the unit number of kvs, so that the three values are counted in
        // the same unit.
        const int32_t unit = M.kvs()->GetCalcUnitNo();
        M.KvRed()->SetCalcUnitNo(unit);
        M.KvNC()->SetCalcUnitNo(unit);
        if (WrittenBefore(Build, "9.0.7.0") && M.ValveFromDatabase()->Checked())
            CompareWithDatabaseValve(M, Build);
        if (WrittenBefore(Build, "9.0.3.0") && M.UseResistors()->Checked() &&
            M.ResistorType()->GetSwitchStatus() == rtSilencerIndirect)
            M.AddNoise()->SetChecked(true);
    }

    if (WrittenBefore(Build, "9.0.0.0")) {
        if (M.LineValveSize()->Checked() && M.DNV()->GetOverruled() && !M.ManualDN()->Checked())
            M.DNV()->SetOverruled(false);
        if (M.ValveType()->GetSwitchStatus() == vtAngleSeat)
            M.ValveType()->SetSwitchStatus(vtGlobe);
        // Only a switch still at -1 gets an option here. The use switches of points 3 and 2 are
        // applied again afterwards, so that they steer their items with the option in place.
        if (WrittenBefore(Build, "8.0.1.0") && M.QmOrQv()->GetSwitchStatus() == -1) {
            M.QmOrQv()->SetSwitchStatus(qoqQm);
            CheckAgain(M.Use3rdOp());
            CheckAgain(M.Use2ndOp());
        }
    }

    if (WrittenBefore(Build, "8.0.0.0")) {
        TModifyParameter* dnv = M.DNV();
        TModifyParameter* dnv1 = M.DNV1();
        const Extended valve = dnv->GetValue();
        const Extended inlet = dnv1->GetValue();
        // A missing diameter counts as a difference, but the next line acts only if the inlet is
        // known. Valve 50 and inlet 80 clear LineValveSize, as does a missing valve size with
        // inlet 80; 50 and 50 leave it, and so does a missing inlet.
        const bool differs = !IsAvail(valve) || !IsAvail(inlet) || valve != inlet;
        if (differs && IsAvail(inlet)) M.LineValveSize()->SetChecked(false);
        // LineValveSize is read again after the line above may have cleared it, so the order
        // counts: with valve 50, inlet 80 and no text in ListDN1, the second condition now holds
        // and the diameter becomes a manual entry.
        if ((HasValue(dnv) &&
             (dnv->GetInputState() == isUser || M.ListDN()->GetText().isEmpty())) ||
            (!M.LineValveSize()->Checked() && HasValue(dnv1) && M.ListDN1()->GetText().isEmpty())) {
            M.ManualDN()->SetChecked(true);
            dnv->SetModified(false);
            dnv->SetInputState(isUser);
        }
    }

    if (WrittenBefore(Build, "7.0.0.0")) {
        const int32_t phase = M.Phase()->GetSwitchStatus();
        const int32_t medium = M.GasMedium()->GetSwitchStatus();
        if ((phase == phGas || phase == phGasOp) &&
            (medium == gmGasMoist || medium == gmGasMoistOp)) {
            // A humidity that the user typed for point 2 or 3 is kept as an overruled value. The
            // point must be in use and the value present; otherwise the parameter is not touched.
            const auto overrule = [](TCalcSwitch* Use, TCalcParameter* PhiRel) {
                if (Use->Checked() && PhiRel->GetInputState() == isUser && HasValue(PhiRel))
                    PhiRel->SetOverruled(true);
            };
            overrule(M.Use2ndOp(), M.PhiRelAp2());
            overrule(M.Use3rdOp(), M.PhiRelAp3());
        }
    }

    if (WrittenBefore(Build, "6.0.0.0")) {
        TDataListSwitch* list = M.ListDN();
        // A diameter that was overruled or modified need not match a list entry, so the list is
        // set to -1; otherwise the entry with the text of SuggestedDN is selected.
        if (M.DNV()->GetOverruled() || M.DNV()->GetModified())
            list->SetSwitchStatus(-1);
        else
            list->SetSwitchStatus(list->IndexOfText(M.SuggestedDN()->GetText()));
        TOverruleParameter* h1 = M.H1();
        if (M.FlowState()->GetSwitchStatus() == fsFlashing &&
            M.FluidName()->GetInputState() != isUser && h1->GetInputState() != isUser &&
            !IsAvail(h1->GetCalcValue())) {
            // Overruling and releasing H1 leaves it released; the two changes are there for the
            // reaction they set off, as in CheckAgain.
            h1->SetOverruled(true);
            h1->SetOverruled(false);
        }
    }
}

// A valve imported from the old database keeps that origin.
void KeepOldDatabaseValve(TCustomMCM3ControlValves& M) {
    if (M.ValveFromDatabase()->Checked() && M.AllValves()->GetInputState() == isUser)
        M.ValveFromFQ4Database()->SetChecked(true);
}

} // namespace

// ---- identity -----------------------------------------------------------------------------

QString TCustomSCM3ControlValves::HelpFileName() const {
    return QStringLiteral("ControlValve.CHM");
}

const TClassInfo* TSCM3ControlValves::ClassInfo() {
    // The record is a function-local static: it is built once, at the first call, and each later
    // call returns the same address.
    static const TClassInfo info{
        QStringLiteral("TSCM3ControlValves"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCM3ControlValves(Owner); }};
    return &info;
}

QString TSCM3ControlValves::GetModuleId() const {
    return QStringLiteral("ControlValve");
}

QString TSCM3ControlValves::FileExtension() const {
    return QStringLiteral("FCV");
}

QString TSCM3ControlValves::Fq4FileName() const {
    return QStringLiteral("FLUVONRV");
}

QString TSCM3ControlValves::ModuleDescription() const {
    return Rtl::Translate(QStringLiteral(
        "Berechnung und Optimierung besonders unter regelungstechnischen Gesichtspunkten"));
}

bool TSCM3ControlValves::ReachedValuesCalculateAsAWhole() const {
    // False only if the optimization exists, is on and there is more than one point. One point
    // with optimization gives true, two points give false, and a missing switch gives true.
    const TCalcSwitch* optimization = GetOptimization();
    return !(optimization && optimization->GetChecked() && NoOfOps() > 1);
}

// ---- reading ------------------------------------------------------------------------------

void TCustomSCM3ControlValves::DoBeforeRead() {
    TCustomSCM3SubstancesMaterialPipe3Flow::DoBeforeRead();
    // LineSize starts off before the file's values are read, so if DoIfVersionDiffers finds it
    // checked, it was set after this point.
    if (fMCMControlValves1) fMCMControlValves1->LineSize()->SetChecked(false);
}

void TCustomSCM3ControlValves::DoIfVersionDiffers(int32_t VersionNo, int32_t ProgramVersionNo,
                                                  const QString& FileName) {
    TCustomSCM3SubstancesMaterialPipe3Flow::DoIfVersionDiffers(VersionNo, ProgramVersionNo,
                                                               FileName);
    // The number is widened to 64 bits before its sign is dropped, because the smallest 32-bit
    // value has no positive counterpart. Both 4 and -4 give 4 and lie in the range 3 to 5.
    const int64_t magnitude = VersionNo < 0 ? -int64_t(VersionNo) : int64_t(VersionNo);
    if (fMCMControlValves1 && magnitude >= 3 && magnitude <= 5)
        CheckAgain(fMCMControlValves1->LineSize());
}

void TCustomSCM3ControlValves::Loaded() {
    TCustomMCM3ControlValves* m = fMCMControlValves1;
    // While a file is still loading, only the base class's step runs. The lists, repairs and
    // calculations below need the complete set of items.
    if (!m || GetIsFileLoading()) {
        TCustomSCM3SubstancesMaterialPipe3Flow::Loaded();
        return;
    }

    // The stored stage lists follow the stages of point 1; the inlet
    // pressures end with the outlet of the last stage.
    std::vector<Extended>& kvs = m->ResistorKvList();
    std::vector<Extended>& dns = m->ResistorDNList();
    std::vector<Extended>& p1s = m->ResistorP1List();
    kvs.clear();
    dns.clear();
    p1s.clear();
    const tResistorList& stages = m->LARes()->GetResistorList();
    for (const tResistorStage& stage : stages) {
        kvs.push_back(stage.fkv);
        dns.push_back(stage.fnDN);
        p1s.push_back(stage.fp1);
    }
    // Three stages give three Kv values, three diameters and four pressures: each stage's inlet
    // and the last outlet. Without stages the three lists stay empty and ResistorCalcKind goes to
    // option 0.
    if (!stages.empty())
        p1s.push_back(stages.back().fp2);
    else
        m->ResistorCalcKind()->SetSwitchStatus(0);

    // Read before the steps below change any input and put back at the end, so that loading alone
    // does not alter whether the characteristics count as outdated.
    const bool charOutDated = m->Ci()->GetOutDated();
    if (m->Use3rdOp()->Checked() && !m->Use2ndOp()->Checked()) SortOps();
    TCalcItem* const pressures[] = {m->p2(), m->p2Ap2(), m->p2Ap3(), m->p2ApX()};
    CheckCanBeOverruled(pressures);

    UpgradeOlderBuilds(*m, GetFLUVONBuild(), GetFLUVONVersion());

    // Where xFG cannot be calculated, a value that is present is marked as overruled for points 1,
    // 2 and 3; parameters without a value are left alone.
    if (!m->xFGCanBeCalculated())
        for (TOverruleParameter* x : {m->xFG(), m->xFGAp2(), m->xFGAp3()})
            if (HasValue(x)) x->SetOverruled(true);
    // This comes after the repairs and the sorting of the points, since both can change what the
    // resistors are calculated from.
    RefreshResistors();
    if (TCMMixedDensity* mixed = fCMMixedDensity[cPointX]) mixed->Rho()->SetOverruled(false);

    if (m->LowNoiseDesign()->GetSwitchStatus() == lnPerforatedPlug &&
        !BasicProc::IsMultiStage(static_cast<teCvValveClass>(m->ValveClass()->GetSwitchStatus()))) {
        const int32_t type = m->ValveType()->GetSwitchStatus();
        // The range test comes before the cast and the set lookup, so that a status of -1 or one
        // past the last enumerator never reaches the set of globe valves.
        if (type >= 0 && static_cast<std::size_t>(type) < BasicDecl::cEnumCount<teCVValveTypes> &&
            BasicDecl::cGlobeValves.Contains(static_cast<teCVValveTypes>(type)))
            m->GlobeType()->SetSwitchStatus(4);
        else if (type == vtRotary || type == vtBall)
            m->RotaryType()->SetSwitchStatus(3);
    }

    // Called on both sides of the base class's Loaded: the first call lets that step run with the
    // origin set, the second covers a state that the step has changed.
    KeepOldDatabaseValve(*m);
    TCustomSCM3SubstancesMaterialPipe3Flow::Loaded();
    KeepOldDatabaseValve(*m);
    if (m->WhatToCalculate()->GetSwitchStatus() == 2) DoP1Calculation();
    m->SetCanBeOverruled();
    m->SetCharacteristicsOutDated(charOutDated);
}

void TCustomSCM3ControlValves::RefreshResistors() {
    // The stores of all points are emptied first, even if resistors are switched off, so that no
    // result from before remains. Point 1 is then calculated without a use switch, the others only
    // if theirs is on.
    for (int op = 1; op <= cPointX; ++op)
        if (FCMResistor[op]) FCMResistor[op]->ClearStores();
    TCustomMCM3ControlValves* m = fMCMControlValves1;
    if (!m || !m->UseResistors()->Checked()) return;
    if (FCMResistor[1]) FCMResistor[1]->Calculate();
    const TCalcSwitch* const uses[] = {m->Use2ndOp(), m->Use3rdOp(), m->UseXthOp()};
    // The array starts at point 2, hence op - 2: point 2 reads index 0 and point X, which is 4,
    // index 2.
    for (int op = 2; op <= cPointX; ++op)
        if (FCMResistor[op] && uses[op - 2]->Checked()) FCMResistor[op]->Calculate();
}

// ---- saving -------------------------------------------------------------------------------

void TCustomSCM3ControlValves::CalculateCharTable() {
    TCustomMCM3ControlValves* m = fMCMControlValves1;
    if (!m) return;
    const auto characteristic =
        static_cast<teCharacteristicType>(m->CharacteristicType()->GetSwitchStatus());
    const Extended kvs = m->kvs()->GetDisplayValue();
    const Extended phi0 = m->Phi0()->GetValue();
    const tValveDescription* valve = m->ValveType()->GetValveDescription();
    const bool origin = m->Origin()->Checked();
    // Each index is a step of 5 % of the travel: index 7 gives the stroke 7 / 20 = 0.35, and
    // SaveToTag names its tag 7 * 5 = 35. Both factors have to change together.
    for (std::size_t i = 0; i < FCharTable.size(); ++i) {
        Extended kv = 0;
        // The calculation can throw for a single travel. Catching inside the loop puts 0 in that
        // place and lets the remaining travels be calculated.
        try {
            kv = tControlValve::CalculateKvByStroke(characteristic, Extended(i) / 20, kvs, phi0,
                                                    valve, origin);
        } catch (const std::exception&) {
            kv = 0;
        }
        // An undefined Kv is a travel the characteristic cannot give.
        FCharTable[i] = IsAvail(kv) && kv >= 0 ? kv : Extended(0);
    }
}

void TCustomSCM3ControlValves::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCustomSCM3SubstancesMaterialPipe3Flow::SaveToTag(AFile, ATag);
    // The table is calculated before the test for a file, so it is up to date even when nothing
    // can be written. The base class has run by then, and the table is hung below the Items tag.
    CalculateCharTable();
    if (!AFile || !fMCMControlValves1) return;
    // The item list is the tag's owner object at run time only.
    void* owner = const_cast<std::vector<TCalcItemEntry>*>(&GetCalcItems());
    TQorBinaryTag* items = AFile->FindFirstTag(ATag, QStringLiteral("Items"), owner, true, true);
    TQorBinaryTag* table = AFile->AddTag(items, QStringLiteral("CharTable"), nullptr, true, true);
    const TCalcParameter* kv = fMCMControlValves1->kv();
    const QString unitName = kv->GetCalcUnitName();
    const int32_t unitNo = kv->GetCalcUnitNo();
    for (std::size_t i = 0; i < FCharTable.size(); ++i) {
        TQorBinaryTag* travel = AFile->AddTag(table, QString::number(i * 5), nullptr, true, true);
        AFile->AddExtendedAttr(travel, QStringLiteral("Kv"), FCharTable[i]);
        AFile->AddStrAttr(travel, QStringLiteral("Kv_CalcUnit"), unitName);
        AFile->AddLongIntAttr(travel, QStringLiteral("Kv_CalcUnitNo"), unitNo);
    }
}
