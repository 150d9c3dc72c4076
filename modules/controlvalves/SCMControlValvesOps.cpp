// The control-valve document's operations on whole operating points and its
// control-engineering and resistor-stage queries.
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "modulebase/CMIEC.h"
#include "modulebase/CMVDMA.h"
#include "modulebase/CMValveAids.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/throttling/CMMixedDensity.h"
#include "modules/throttling/CMResistor.h"
#include "modules/throttling/CMWaterInjection.h"
#include "modules/throttling/uResistor.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Ends a value bracket also when a step fails.
struct TValueBracket {
    explicit TValueBracket(TCustomSCM3ControlValves* Doc) : fDoc(Doc) { fDoc->BeginSetValues(); }
    ~TValueBracket() { fDoc->EndSetValues(); }
    TValueBracket(const TValueBracket&) = delete;
    TValueBracket& operator=(const TValueBracket&) = delete;
    TCustomSCM3ControlValves* fDoc;
};

// The inputs of point 1 a copy fills into an empty point 2 or 3; the
// flows and the Kv of the point are its own.
const char* const cCopiedItems[] = {
    "T1",   "t2",      "dt",     "ds",       "P1",      "p2",         "dpin",   "hin",  "p2Res",
    "Eta1", "Ny1",     "Kappa1", "Pv1",      "pv2",     "Pl1",        "PhiRel", "Z1",   "Z2",
    "Cf",   "Rho1",    "rho2",   "rho2Star", "cf2Star", "kappa2Star", "Z2",     "tv2",  "xmv2",
    "CpL2", "PhiRel2", "Cf",     "pwi",      "twi",     "xFG",        "xFG1",   "xFG2L"};

const char* const cClearedItems[] = {
    "T1",       "t2",      "dt",         "ds",     "P1",   "p2",  "dpin",  "hin",  "p2Res",
    "p2Star",   "t2Star",  "kv",         "Qm",     "Qv",   "Qn",  "Eta1",  "Ny1",  "Kappa1",
    "Pv1",      "pv2",     "Pl1",        "PhiRel", "Z1",   "Z2",  "Cf",    "Rho1", "rho2",
    "rho2Star", "cf2Star", "kappa2Star", "rho2r",  "t2r",  "t2v", "rho2v", "h1",   "s1",
    "h2",       "dhv2",    "xFG",        "xFG1",   "Z2",   "tv2", "xmv2",  "CpL2", "PhiRel2",
    "t2",       "pwi",     "twi",        "pvwi",   "tvwi", "qmwi"};

const char* const cApxItems[] = {"CalculatedPhase",
                                 "FlowState",
                                 "FlowType",
                                 "Regime",
                                 "MechDamage",
                                 "KvRed",
                                 "h",
                                 "kvkvs",
                                 "T1",
                                 "t2",
                                 "dt",
                                 "ds",
                                 "P1",
                                 "p2",
                                 "dp",
                                 "dpc",
                                 "dpin",
                                 "hin",
                                 "p2Res",
                                 "p2Star",
                                 "t2Star",
                                 "Qm",
                                 "kv",
                                 "LpAa",
                                 "tvc",
                                 "pvc",
                                 "LARes",
                                 "FlowStateRes",
                                 "LpiRes",
                                 "kvTot",
                                 "LaTot",
                                 "xt",
                                 "fk",
                                 "KcStar",
                                 "FlStar",
                                 "fl2",
                                 "Kc",
                                 "x",
                                 "zy",
                                 "Sigma",
                                 "SigmaP",
                                 "SigmaCh",
                                 "SigmaId",
                                 "SigmaI",
                                 "SigmaV",
                                 "SigmaMr",
                                 "fd",
                                 "Z1",
                                 "Z2",
                                 "Rho1",
                                 "rho2",
                                 "h1",
                                 "s1",
                                 "Pv1",
                                 "pv2",
                                 "pl1",
                                 "PhiRel",
                                 "PhiRel2",
                                 "PVer",
                                 "PVertot",
                                 "MaDN",
                                 "MaxUMD1",
                                 "MaxUMD2",
                                 "u",
                                 "u2",
                                 "u2v",
                                 "u2r",
                                 "uDiP1",
                                 "uDiP2",
                                 "cfc",
                                 "xFG1",
                                 "fr"};

bool Available(const TCalcParameter* P) {
    return P && MathUtil::IsAvail(P->GetValue());
}

// a < b, only when both are available.
bool Less(const TCalcParameter* A, const TCalcParameter* B) {
    return Available(A) && Available(B) && A->GetValue() < B->GetValue();
}

QString StripSuffix(QString Name, const QString& Suffix) {
    while (!Suffix.isEmpty() && Name.endsWith(Suffix, Qt::CaseInsensitive))
        Name.chop(Suffix.size());
    return Name;
}

} // namespace

TCalcItem* TCustomSCM3ControlValves::OpItem(const QString& Name) const {
    TCalcItem* item = CalcItemByName(Name);
    if (!item) throw std::runtime_error(("no item " + Name).toStdString());
    return item;
}

void TCustomSCM3ControlValves::CopyOp(const QString& Suffix, TCalcSwitch* Use) {
    TValueBracket bracket(this);
    if (Use) Use->SetChecked(true);
    for (const char* name : cCopiedItems) {
        const QString plain = QLatin1String(name);
        TCalcParameter* dest = CalcParameterByName(plain + Suffix);
        TCalcParameter* source = CalcParameterByName(plain);
        if (dest && source) dest->AssignIfEmpty(source);
    }
}

void TCustomSCM3ControlValves::StornoOp(const QString& Suffix, TCalcSwitch* Use) {
    TValueBracket bracket(this);
    for (const char* name : cClearedItems)
        if (TCalcItem* item = CalcItemByName(QLatin1String(name) + Suffix)) item->Storno();
    if (Use) Use->SetChecked(false);
}

void TCustomSCM3ControlValves::CopyOp2() {
    CopyOp(QStringLiteral("Ap2"), Use2ndOp());
}
void TCustomSCM3ControlValves::CopyOp3() {
    CopyOp(QStringLiteral("Ap3"), Use3rdOp());
}
void TCustomSCM3ControlValves::StornoOp2() {
    StornoOp(QStringLiteral("Ap2"), Use2ndOp());
}
void TCustomSCM3ControlValves::StornoOp3() {
    StornoOp(QStringLiteral("Ap3"), Use3rdOp());
}

void TCustomSCM3ControlValves::MoveOps(tOpMoves Move) {
    const QString source =
        Move == om2and3 || Move == om1and3 ? QStringLiteral("Ap3") : QStringLiteral("Ap2");
    const QString dest = Move == om2and3 ? QStringLiteral("Ap2") : QString();
    TValueBracket bracket(this);
    std::vector<std::pair<TCalcItem*, QString>> collected;
    for (TCalcItem* item : GetCalcItemsUnsorted())
        if (item->Name().contains(source, Qt::CaseInsensitive))
            collected.emplace_back(item, item->GetText());
    for (const auto& [q, qText] : collected) {
        TCalcItem* p = CalcItemByName(StripSuffix(q->Name(), source) + dest);
        if (!p || p == q) continue;
        if ((p->GetIsUsed() && p->GetUtilized() && p->GetInputState() == isUser) ||
            q->GetInputState() == isUser) {
            const QString pText = p->GetText();
            const tInputState c = p->GetInputState();
            p->SetValuesParallel(qText, isUser);
            if (c != isUser) {
                q->SetOverruled(false);
                q->SetModified(false);
                q->SetValuesParallel(pText, c);
            } else {
                q->SetText(pText);
            }
        }
        if (p->GetHasNotes() || q->GetHasNotes()) {
            TStringList pNotes;
            pNotes.Assign(*p->GetStringListNotes());
            p->AssignNotes(*q->GetStringListNotes());
            q->AssignNotes(pNotes);
        }
    }
}

void TCustomSCM3ControlValves::SortOps() {
    if (!Use2ndOp()->Checked() && !Use3rdOp()->Checked()) return;
    const bool history = GetUseHistory();
    SetUseHistory(false);
    bool changed = false;
    BeginSetValues();
    try {
        if (Use3rdOp()->Checked() && !Use2ndOp()->Checked()) {
            changed = true;
            Use2ndOp()->SetChecked(true);
            MoveOps(om2and3);
            Use3rdOp()->SetChecked(false);
            EndSetValues();
            BeginSetValues();
            if (Less(Qm(), QmAp2())) MoveOps(om1and2);
        } else if (NoOfEnteredOps()->GetValue() <= 2) {
            if (NoOfEnteredOps()->GetValue() > 1 && Less(Qm(), QmAp2())) {
                changed = true;
                MoveOps(om1and2);
            }
        } else if (Less(Qm(), QmAp2())) {
            changed = true;
            if (Less(QmAp2(), QmAp3())) {
                MoveOps(om1and3);
            } else {
                MoveOps(om1and2);
                if (Less(QmAp2(), QmAp3())) MoveOps(om2and3);
            }
        } else if (Less(QmAp2(), QmAp3())) {
            changed = true;
            if (Less(Qm(), QmAp3())) MoveOps(om1and3);
            MoveOps(om2and3);
        }
    } catch (const std::exception&) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(
                QStringLiteral("Beim Sortieren der Arbeitspunkte ist ein Fehler aufgetreten")),
            mtError, {mbOK}, 0);
    }
    EndSetValues();
    SetUseHistory(history);
    if (changed) AddToHistory();
}

void TCustomSCM3ControlValves::SetApxParametersUsed(bool Value) {
    if (Value) UseXthOp()->SetChecked(true);
    if (FCMControlValves[cPointX]) FCMControlValves[cPointX]->SetClearKvIfTooBigForQm(!Value);
    for (const char* name : cApxItems)
        if (TCalcItem* item = CalcItemByName(QLatin1String(name) + QStringLiteral("ApX")))
            item->SetIsUsed(Value);
    if (TCalcItem* eta = CalcItemByName(QStringLiteral("Eta1ApX"))) eta->SetIsUsed(true);
    if (!Value) UseXthOp()->SetChecked(false);
}

void TCustomSCM3ControlValves::Reset() {
    BeginUpdate();
    try {
        for (int op = 1; op <= 3; ++op)
            if (FCMControlValves[op]) FCMControlValves[op]->Reset();
    } catch (...) {
        EndUpdate(true, false);
        throw;
    }
    EndUpdate(true, false);
}

bool TCustomSCM3ControlValves::ControlQuery(int Control, int Kind, int Value, bool Equal) const {
    const TCalcSwitch* recommend = GetRecommendChar();
    if (!recommend || !recommend->Checked() || !GetControl()) return false;
    if (GetControl()->GetSwitchStatus() != Control) return false;
    const TCalcListSwitch* second = Kind == 0 ? GetPressureControl() : GetMeasurement();
    if (!second) return false;
    return (second->GetSwitchStatus() == Value) == Equal;
}

bool TCustomSCM3ControlValves::ShowDP1DH() const {
    return ControlQuery(2, 0, 0, true);
}
bool TCustomSCM3ControlValves::ShowDP2DH() const {
    return ControlQuery(2, 0, 1, true);
}
bool TCustomSCM3ControlValves::ShowDdPDH() const {
    return ControlQuery(2, 0, 2, true);
}
bool TCustomSCM3ControlValves::ControlDP() const {
    return ControlQuery(0, 1, 1, true);
}
bool TCustomSCM3ControlValves::GetControlFlow() const {
    return ControlQuery(0, 1, 1, false);
}

const std::vector<tAResistor>* TCustomSCM3ControlValves::GetResistorList(int Index) const {
    TResistorOutputParameter* list = nullptr;
    switch (Index) {
    case 1:
        list = GetLARes();
        break;
    case 2:
        list = GetLAResAp2();
        break;
    case 3:
        list = GetLAResAp3();
        break;
    case cPointX:
        list = GetLAResApX();
        break;
    default:
        break;
    }
    return list ? &list->GetResistorList() : nullptr;
}

bool TCustomSCM3ControlValves::GetResistorIsFlashing(int Index) const {
    if (Index < 1 || Index > cPointX || !FCMResistor[Index] || !fMCMControlValves1) return false;
    return fMCMControlValves1->UseResistors()->Checked() && FCMResistor[Index]->IsFlashing();
}

// Activation, messages, resistor values, cloning and the values handed
// through from the main module.

void TCustomSCM3ControlValves::SetActive(bool Value) {
    BeginUpdate();
    // The characteristics module switches on before the others.
    if (Value) BeginSwitchingOn();
    CompCalcLink::TryFinally(
        [&] {
            if (fCMChar) fCMChar->SetActive(Value);
            TCustomSCM3SubstancesMaterialPipe3Flow::SetActive(Value);
            if (fNoOfOps > 0) {
                const teNoOs ops = fNoOfOps;
                fNoOfOps = 3;
                SetNoOfOps(ops);
            }
            if (Value) {
                const bool enabled = fOpXEnabled;
                fOpXEnabled = !enabled;
                SetOpXEnabled(enabled);
                // The outlet media the main module has off stay off, with no
                // messages about the inputs they lack. They are left out while
                // the other modules switch on (see StaysOffWhenSwitchedOn) and
                // worked out once here, from the inputs as those left them:
                // what they hold then follows from the values alone, not from
                // what the document held before it was switched off (the same
                // bulk set sent twice left other flags the first time).
                if (!fCalcSubstances2Wanted)
                    for (int op = 1; op <= cPointX; ++op)
                        if (TCalcModule* outlet = FCMSubstances2[op]) {
                            outlet->SetActive(false);
                            outlet->SetActive(true);
                            if (!fCalcSubstances2Wanted) outlet->SetActive(false);
                        }
                // The outlet media were switched on after the main module had
                // calculated: their messages go, as at the end of each of its
                // calculations, so that a document switched on (a bulk set)
                // shows the messages the same inputs leave when entered.
                RemoveMessagesDownStream();
            }
        },
        [&] {
            EndUpdate(true, false);
            if (fMCMControlValves1) fMCMControlValves1->PerformOpParameters();
        });
}

void TCustomSCM3ControlValves::Calculate() {
    // The main module takes the outlet media's messages off at each of its
    // calculations; a full pass calculates the outlet media after it, so
    // their messages are taken off once more at its end: the same inputs
    // leave the messages any other calculation of them leaves.
    TModuleUpdateScope bracket(this, true);
    TCustomSCM3SubstancesMaterialPipe3Flow::Calculate();
    RemoveMessagesDownStream();
}

bool TCustomSCM3ControlValves::StaysOffWhenSwitchedOn(const TAncestorCalcModule* Module) const {
    if (fCalcSubstances2Wanted) return false;
    for (int op = 1; op <= cPointX; ++op)
        if (Module == FCMSubstances2[op]) return true;
    return false;
}

void TCustomSCM3ControlValves::RemoveMessagesOfOp(int j) {
    TCustomSCM3SubstancesMaterialPipe3Flow::RemoveMessagesOfOp(j);
    if (j < 1 || j > cPointX) return;
    for (TCalcModule* m : std::initializer_list<TCalcModule*>{
             FCMControlValves[j], FCMResistor[j], FCMISA89[j], FCMIEC2003[j], FCMVDMA89[j],
             FCMVDMA79[j], FCMSubstances2[j], fCMWaterInjection[j], fCMMixedDensity[j]})
        if (m) m->RemoveMessages();
}

void TCustomSCM3ControlValves::RemoveMessagesOfAdditionalCalculations() {
    TCalcMessageContainer* container = GetCalcMessages();
    if (!container) return;
    for (int op = 1; op <= cPointX; ++op)
        for (TCalcModule* m : std::initializer_list<TCalcModule*>{
                 FCMResistor[op], FCMISA89[op], FCMIEC2003[op], FCMVDMA89[op], FCMVDMA79[op]})
            if (m) container->RemoveMessagesOf(m, nullptr, -1);
}

void TCustomSCM3ControlValves::RemoveMessagesDownStream() {
    TCalcMessageContainer* container = GetCalcMessages();
    if (!container) return;
    for (int op = 1; op <= cPointX; ++op)
        if (FCMSubstances2[op]) container->RemoveMessagesOf(FCMSubstances2[op], nullptr, -1);
}

namespace {

bool Differs(Extended A, Extended B) {
    return !MathUtil::Equal(A, B, 4);
}

} // namespace

void TCustomSCM3ControlValves::SetResistorKvValues(const std::vector<Extended>& Value, bool Add) {
    if (!fMCMControlValves1) return;
    const std::vector<tResistorStage>* stages = GetResistorList(1);
    // A list that does not cover the stages would be read past its end.
    if (stages && Value.size() < stages->size()) return;
    bool changed = false;
    if (Add) {
        fMCMControlValves1->ResistorKvList() = Value;
        changed = true;
    }
    TCalcListSwitch* kind = GetResistorCalcKind();
    if (!kind || kind->GetSwitchStatus() != 2) return;
    BeginUpdate();
    if (stages)
        for (std::size_t i = 0; i < stages->size(); ++i)
            if (Differs(Value[i], (*stages)[i].fkv)) changed = true;
    if (changed) ReportResistorChange();
    EndUpdate(true, false);
}

void TCustomSCM3ControlValves::SetResistorP1Values(const std::vector<Extended>& Value, bool Add) {
    if (!fMCMControlValves1) return;
    const std::vector<tResistorStage>* stages = GetResistorList(1);
    if (stages && Value.size() < stages->size()) return;
    bool changed = false;
    if (Add) {
        fMCMControlValves1->ResistorP1List() = Value;
        changed = true;
    }
    TCalcListSwitch* kind = GetResistorCalcKind();
    if (!kind || kind->GetSwitchStatus() != 1) return;
    const std::vector<Extended>& stored = fMCMControlValves1->ResistorP1List();
    BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            // The first stage's inlet is the valve's outlet.
            if (TOverruleParameter* p2 = Getp2(); p2 && !stored.empty()) {
                if (!Differs(p2->GetValue(), stored[0]))
                    p2->SetInputState(isCalculated);
                else
                    p2->SetValuesParallel(p2->ConvertToUnitString(stored[0]), isCalculated);
            }
            if (stages)
                for (std::size_t i = 0; i < stages->size(); ++i)
                    if (Differs(Value[i], (*stages)[i].fp1)) changed = true;
            if (changed) ReportResistorChange();
        },
        [&] { EndUpdate(true, false); });
}

void TCustomSCM3ControlValves::DoP1Calculation() {
    const bool history = GetUseHistory();
    SetUseHistory(false);
    CompCalcLink::TryFinally(
        [&] {
            if (fMCMControlValves1) fMCMControlValves1->DoP1Calculation();
        },
        [&] { SetUseHistory(history); });
}

void TCustomSCM3ControlValves::ReportResistorChange() {
    if (fMCMControlValves1) fMCMControlValves1->CalcEvent(ceValueFieldChange, GetNRes());
}

void TCustomSCM3ControlValves::SetResistorDNValues(const std::vector<Extended>& Value, bool Add) {
    if (!fMCMControlValves1) return;
    const std::vector<tResistorStage>* stages = GetResistorList(1);
    if (stages && Value.size() < stages->size()) return;
    bool changed = false;
    if (Add) {
        fMCMControlValves1->ResistorDNList() = Value;
        changed = true;
    }
    const std::size_t count =
        stages ? std::min(stages->size(), fMCMControlValves1->ResistorDNList().size()) : 0;
    BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            TResistorOutputParameter* const points[] = {GetLARes(), GetLAResAp2(), GetLAResAp3(),
                                                        GetLAResApX()};
            for (TResistorOutputParameter* point : points) {
                if (!point) continue;
                tResistorList list = point->GetResistorList();
                bool pointChanged = false;
                for (std::size_t i = 0; i < count && i < list.size(); ++i)
                    if (Differs(list[i].fnDN, Value[i])) {
                        list[i].fnDN = Value[i];
                        pointChanged = true;
                    }
                if (pointChanged) {
                    point->AssignConstruction(list);
                    changed = true;
                }
            }
            if (changed) ReportResistorChange();
        },
        [&] { EndUpdate(true, false); });
}

void TCustomSCM3ControlValves::Clone(QObject* AOwner, TAncestorCalcModule*& AClone,
                                     TCalcMessageContainer* Container) {
    TCustomSCM3SubstancesMaterialPipe3Flow::Clone(AOwner, AClone, Container);
    if (auto* clone = qobject_cast<TCustomSCM3ControlValves*>(AClone)) clone->Reset();
}

void TCustomSCM3ControlValves::AfterClone() {
    TCustomSCM3SubstancesMaterialPipe3Flow::AfterClone();
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{GetListDN(), GetListDNBody(), GetListDN1()})
        if (item) item->SetModified(true);
}

bool TCustomSCM3ControlValves::GetIsPhaseMCM() const {
    return fMCMControlValves1 && fMCMControlValves1->GetIsPhaseMCM();
}

void TCustomSCM3ControlValves::SetIsPhaseMCM(bool Value) {
    if (fMCMControlValves1) fMCMControlValves1->SetIsPhaseMCM(Value);
    for (TCCMSubstances* c :
         {CCMSubstances1(), CCMSubstances2(), CCMSubstances3(), CCMSubstancesX()})
        if (c && c->CMSubstancesX()) c->CMSubstancesX()->SetSatT1Check(!Value);
}

bool TCustomSCM3ControlValves::IsMinorPhase(int PointNo) const {
    return fMCMControlValves1 && fMCMControlValves1->IsMinorPhase(PointNo);
}

void TCustomSCM3ControlValves::SetSuppressKvLifting(bool Value) {
    if (FCMControlValves[1]) FCMControlValves[1]->SetSuppressKvLifting(Value);
}

std::vector<Extended>* TCustomSCM3ControlValves::ResistorKvList() const {
    return fMCMControlValves1 ? &fMCMControlValves1->ResistorKvList() : nullptr;
}
std::vector<Extended>* TCustomSCM3ControlValves::ResistorP1List() const {
    return fMCMControlValves1 ? &fMCMControlValves1->ResistorP1List() : nullptr;
}
std::vector<Extended>* TCustomSCM3ControlValves::ResistorDNList() const {
    return fMCMControlValves1 ? &fMCMControlValves1->ResistorDNList() : nullptr;
}
TCalcParameter* TCustomSCM3ControlValves::KvMaxParam() const {
    return fMCMControlValves1 ? fMCMControlValves1->GetKvMaxParam() : nullptr;
}
teCvHardClass TCustomSCM3ControlValves::RealHardClass() const {
    return fMCMControlValves1 ? fMCMControlValves1->GetRealValveClass() : teCvHardClass{};
}
tValveRequirements TCustomSCM3ControlValves::ValveRequirements() const {
    return fMCMControlValves1 ? fMCMControlValves1->GetValveRequirements() : tValveRequirements{};
}
Extended TCustomSCM3ControlValves::SeatValue() const {
    return fMCMControlValves1 ? fMCMControlValves1->GetSeatValue() : MathUtil::NA();
}
bool TCustomSCM3ControlValves::GetQmaxOutDated() const {
    return fMCMControlValves1 && fMCMControlValves1->GetQmaxOutDated();
}
void TCustomSCM3ControlValves::SetQmaxOutDated(bool Value) {
    if (fMCMControlValves1) fMCMControlValves1->SetQmaxOutDated(Value);
}
bool TCustomSCM3ControlValves::GetCheckingMessages() const {
    return fMCMControlValves1 && fMCMControlValves1->GetCheckingMessages();
}
void TCustomSCM3ControlValves::SetCheckingMessages(bool Value) {
    if (fMCMControlValves1) fMCMControlValves1->SetCheckingMessages(Value);
}
