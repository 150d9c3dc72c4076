// The pressure-curves window: the editors of the document behind the
// curves, the marks of what no longer matches the curves, the plant system,
// the smoothing and the characteristic generated for the comparison.
#include "windows/controlvalves/fPressureCurves.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/fCharAsTable.h"
#include "windows/controlvalves/fEditCVCurves.h"
#include "windows/controlvalves/fEditCVCurvesValveData.h"
#include "windows/controlvalves/fKurzSchluss.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QScopeGuard>
#include <QToolBar>

#include <functional>

using MathUtil::IsAvail;
using UPQCharacteristics::ItemOf;

namespace {

// Turns a UTF-8 literal into the displayed text. The source captions themselves are the lookup
// texts, so rewording one also changes what is looked up.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Left untranslated on purpose: it is stored as a property on the edit actions and compared again
// in SetEditFormsEnabled, never shown. The toolbar title with the same wording goes through Tr
// instead.
const char* const cEditCategory = "Bearbeiten";

// An item that is missing or is not a TCalcSwitch reads as unchecked, so documents without the
// switch can still be compared.
bool Checked(TCustomSCM3ControlValves* Document, const char* Name) {
    auto* item = qobject_cast<TCalcSwitch*>(ItemOf(Document, Name));
    return item && item->GetChecked();
}

// Returns 0 when the document has no such multi switch, which is indistinguishable from a real
// status of 0.
int32_t ListStatus(TCustomSCM3ControlValves* Document, const char* Name) {
    auto* item = qobject_cast<TCustomCalcMultiSwitch*>(ItemOf(Document, Name));
    return item ? item->GetSwitchStatus() : 0;
}

// A missing parameter gives the undefined value rather than 0, so SameVDyn can tell "not there"
// from a number.
Extended VDynOf(TCustomSCM3ControlValves* Document) {
    auto* item = qobject_cast<TCalcParameter*>(ItemOf(Document, "vDyn"));
    return item ? item->GetCalcValue() : MathUtil::NA();
}

// The valve values the marks compare.
struct tValveRef {
    QString Name;
    bool StraightUpstream = false;
    bool NoDownstreamPipe = false;
    uint8_t HardClass = 0;
    uint8_t ValveClass = 0;
    // The defaulted comparison takes in each field by itself. A new field therefore also has to be
    // filled by both ValveRefOf overloads and by StoreValveRef, otherwise the two sides differ or
    // the change goes unnoticed.
    bool operator==(const tValveRef&) const = default;
};

// Reads the values from a live document, be it the edited one or the copy the curves belong to.
tValveRef ValveRefOf(TCustomSCM3ControlValves* Document) {
    tValveRef ref;
    Document->GetValveName(ref.Name);
    ref.StraightUpstream = Checked(Document, "StraightUpstream");
    ref.NoDownstreamPipe = Checked(Document, "NoDownstreamPipe");
    // The status is narrowed to 8 bits to match the stored form. Values have to stay within 0 to
    // 255; 256 would turn into 0 and compare equal to it.
    ref.HardClass = uint8_t(ListStatus(Document, "HardClass"));
    ref.ValveClass = uint8_t(ListStatus(Document, "ValveClass"));
    return ref;
}

// Reads the same values from the store, which stands in for the document when the window is not
// synchronized with it or has none.
tValveRef ValveRefOf(const tOriginalStore& Store) {
    // The initializers follow the declaration order of tValveRef. The two bools and the two class
    // numbers sit side by side, so a swapped pair would still compile and would only show up as a
    // wrong mark.
    return {Store.ValveName, Store.StraightUpstream, Store.NoDownstreamPipe, Store.HardClass,
            Store.ValveClass};
}

// The counterpart of reading the store: what is written here must read back through ValveRefOf as
// an equal value.
void StoreValveRef(tOriginalStore& Store, const tValveRef& Ref) {
    Store.ValveName = Ref.Name;
    Store.StraightUpstream = Ref.StraightUpstream;
    Store.NoDownstreamPipe = Ref.NoDownstreamPipe;
    Store.HardClass = Ref.HardClass;
    Store.ValveClass = Ref.ValveClass;
}

// Equal to 5 significant digits; two undefined values are equal.
bool SameVDyn(Extended A, Extended B) {
    // With at least one value undefined, the result is true only if both are. This has to come
    // before the rounding, which is meant for real numbers.
    if (!IsAvail(A) || !IsAvail(B)) return IsAvail(A) == IsAvail(B);
    // Rounding keeps calculation noise from marking the system as changed. For example, 12.3456
    // and 12.3461 both round to 12.346 and are equal, while 12.3466 rounds to 12.347 and differs.
    return MathUtil::RoundSignificant(A, 5) == MathUtil::RoundSignificant(B, 5);
}

// Italic text is the mark for "the curves were made with other data". A null label is accepted, so
// the Check methods can run in a window that lacks it.
void SetStale(QLabel* Label, bool Stale) {
    if (!Label) return;
    QFont font = Label->font();
    // The font is set only on a real change, which spares the label a needless layout and repaint
    // on each check.
    if (font.italic() == Stale) return;
    font.setItalic(Stale);
    Label->setFont(font);
}

// A click on a toolbar text runs its action.
class TClickFilter : public QObject {
public:
    // The parent owns the filter. The action is only borrowed and has to live as long as the
    // filter; here both belong to the form.
    TClickFilter(QObject* Parent, QAction* Action) : QObject(Parent), fAction(Action) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // Reacts to the release of any mouse button. With the action disabled the event takes its
        // normal way, so SetEditFormsEnabled also governs clicks on the labels.
        if (Event->type() == QEvent::MouseButtonRelease && fAction && fAction->isEnabled()) {
            fAction->trigger();
            // True ends the handling here; the label does not see this release.
            return true;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    QAction* fAction;
};

} // namespace

void TFormPressureCurves::CreateEditActions() {
    // Builds one edit action as a child of the form and tags it with the category. Both matter
    // later: SetEditFormsEnabled searches the form's children and picks them by that tag. A null
    // Execute leaves the action without a connection.
    const auto action = [this](const char* Name, const char* Caption, const char* Hint,
                               void (TFormPressureCurves::*Execute)()) {
        auto* result = new QAction(Tr(Caption), this);
        result->setObjectName(QLatin1String(Name));
        result->setToolTip(Tr(Hint));
        result->setProperty("Category", QLatin1String(cEditCategory));
        addAction(result);
        if (Execute) connect(result, &QAction::triggered, this, [this, Execute] { (this->*Execute)(); });
        return result;
    };
    using W = TFormPressureCurves;
    ActionEditOp1 = action("ActionEditOp1", "Betriebspunkte", "Daten der Betriebspunkts aendern",
                           &W::ActionEditOp1Execute);
    ActionEditOp2 = action("ActionEditOp2", "2. Betriebspkt.", "2. Betriebspkt.", nullptr);
    ActionEditOp3 = action("ActionEditOp3", "3. Betriebspkt.", "3. Betriebspkt.", nullptr);
    ActionEditFluid = action("ActionEditFluid", "Medium", "Auswahl und Zustand des Mediums",
                             &W::ActionEditFluidExecute);
    ActionEditValveData = action("ActionEditValveData", "Ventil", "Daten des Ventils aendern",
                                 &W::ActionEditValveDataExecute);
    ActionEditOptimization = action("ActionEditOptimization", "Regelung",
                                    "Regelungsparameter aendern", &W::ActionEditOptimizationExecute);
    ActionEditResistor = action("ActionEditResistor", "Widerstaende",
                                "Daten der Widerstandsstruktur aendern", &W::ActionEditResistorExecute);
    ActionEditNoise = action("ActionEditNoise", "Schall", "Daten der Geraeschberechnung aendern",
                             &W::ActionEditNoiseExecute);
    ActionPlantSystem = action("ActionPlantSystem", "Anlagensystem", "Anlagensystem",
                               &W::ActionPlantSystemExecute);
    // Built by hand because it is checkable and carries no category, so SetEditFormsEnabled leaves
    // it alone.
    ActionSmoothCurves = new QAction(Tr("Druckkennlinien glaetten"), this);
    ActionSmoothCurves->setObjectName(QStringLiteral("ActionSmoothCurves"));
    ActionSmoothCurves->setToolTip(ActionSmoothCurves->text());
    ActionSmoothCurves->setCheckable(true);
    addAction(ActionSmoothCurves);
    // Connected to triggered, not toggled: the setChecked at the end of ActionSmoothCurvesExecute
    // emits only toggled and so cannot start the handler again.
    connect(ActionSmoothCurves, &QAction::triggered, this, [this] { ActionSmoothCurvesExecute(); });

    // The labels act as buttons for the valve and fluid editors. The filters are installed before
    // the toolbars are looked up, so they work even if no toolbar can be added.
    if (dxBarStaticValve) dxBarStaticValve->installEventFilter(new TClickFilter(this, ActionEditValveData));
    if (dxBarStaticFluid) dxBarStaticFluid->installEventFilter(new TClickFilter(this, ActionEditFluid));

    QToolBar* characteristic = findChild<QToolBar*>(QStringLiteral("BarCharacteristic"));
    auto* barWindow =
        characteristic ? qobject_cast<QMainWindow*>(characteristic->parentWidget()) : nullptr;
    // Without a main window directly around the characteristic toolbar there is no place for new
    // bars. The actions exist by now and stay attached to the form.
    if (!barWindow) return;
    auto* edit = new QToolBar(Tr("Bearbeiten"), barWindow);
    edit->setObjectName(QStringLiteral("BarEdit"));
    barWindow->addToolBar(Qt::TopToolBarArea, edit);
    for (QAction* a : {ActionEditOp1, ActionEditFluid, ActionEditResistor, ActionEditNoise,
                       ActionPlantSystem, ActionSmoothCurves})
        edit->addAction(a);
    // On an empty toolbar value(0) gives a null action, and insertAction then appends; otherwise
    // the action goes in front of the first one.
    if (QToolBar* control = findChild<QToolBar*>(QStringLiteral("BarControl")))
        control->insertAction(control->actions().value(0), ActionEditOptimization);
    auto* valve = new QToolBar(Tr("Ventil"), barWindow);
    valve->setObjectName(QStringLiteral("BarValve"));
    barWindow->addToolBar(Qt::TopToolBarArea, valve);
    valve->addAction(ActionEditValveData);
}

// Switches the tagged actions together. The early return relies on FEditFormsEnabled matching
// their real state, so they should not be enabled or disabled one by one elsewhere.
void TFormPressureCurves::SetEditFormsEnabled(bool Value) {
    if (Value == FEditFormsEnabled) return;
    FEditFormsEnabled = Value;
    for (QAction* a : findChildren<QAction*>())
        if (a->property("Category").toString() == QLatin1String(cEditCategory)) a->setEnabled(Value);
}

// ---- launching an editor --------------------------------------------------------------

bool TFormPressureCurves::Launch(TFormCustomEditCVCurves& Editor, TAfterEdit After) {
    TFormFluvonMain* main = OwnerForm();
    auto* d = main ? qobject_cast<TCustomSCM3ControlValves*>(main->SuperCalcModule()) : nullptr;
    if (!d) return main && main->GetCharIsCalculated();
    // The previous setting is remembered instead of assuming it was on. The guard restores it on
    // the early return, on cancel and on an exception.
    const bool history = d->GetUseHistory();
    d->SetUseHistory(false);
    auto restoreHistory = qScopeGuard([d, history] { d->SetUseHistory(history); });
    SynchronizeEditForm(true);
    // Both states are read after the synchronizing and before the page opens, because the edit
    // itself can change them. After receives the earlier out-of-date state, not the one the edit
    // produced.
    const bool charIsCalculated = main->GetCharIsCalculated();
    const bool outDated = d->MCMControlValves1()->GetCharacteristicsOutDated();
    tPQCharacteristics* chars = PQCharacteristics();
    if (!chars) return charIsCalculated;
    {
        // The hourglass while the page binds to the document, not over the
        // modal page.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        Editor.Initialize(d, chars->Title());
    }
    if (ExecuteDialog(Editor) == QDialog::Accepted) {
        if (After) (this->*After)(outDated);
        // Set before the undo step, with the history still off: the step
        // holds the document as the edit and its curve state left it.
        main->SetCharIsCalculated(main->GetCharIsCalculated());
        d->SetUseHistory(history);
        d->AddToHistory();
    } else {
        // The flag is written after Restore, so whatever putting the old values back does to it is
        // overwritten.
        Editor.Restore();
        main->SetCharIsCalculated(charIsCalculated);
    }
    return charIsCalculated;
}

void TFormPressureCurves::ActionEditOp1Execute() {
    TFormEditCVCurves1 page(this);
    Launch(page, nullptr);
}

// A mixed-phase document gets its own page type; the follow-up is the same for both.
void TFormPressureCurves::ActionEditFluidExecute() {
    TFormFluvonMain* main = OwnerForm();
    const bool twoPhase = main && qobject_cast<TSCMCVMixPhase*>(main->SuperCalcModule());
    if (twoPhase) {
        TFormEditCVCurves2Medium page(this);
        Launch(page, &TFormPressureCurves::AfterFluidDataExecute);
    } else {
        TFormEditCVCurvesMedium page(this);
        Launch(page, &TFormPressureCurves::AfterFluidDataExecute);
    }
    // Needed for the cancelled case too, where AfterFluidDataExecute has not run and the label
    // would otherwise keep its earlier mark.
    CheckFluidIsUpToDate();
}

void TFormPressureCurves::ActionEditValveDataExecute() {
    TFormEditCVCurvesValveData page(this);
    Launch(page, &TFormPressureCurves::AfterValveDataExecute);
}

void TFormPressureCurves::ActionEditOptimizationExecute() {
    TFormEditCVCurvesControl page(this);
    const bool before = Launch(page, &TFormPressureCurves::AfterOptimizationExecute);
    // Control settings do not make the drawn curves invalid: AfterOptimizationExecute carries them
    // into the curve data itself. The flag therefore returns to its value from before the edit,
    // even after OK.
    if (TFormFluvonMain* main = OwnerForm()) main->SetCharIsCalculated(before);
}

void TFormPressureCurves::ActionEditResistorExecute() {
    TFormEditCVCurvesResistor page(this);
    Launch(page, nullptr);
}

void TFormPressureCurves::ActionEditNoiseExecute() {
    TFormEditCVCurvesNoise page(this);
    Launch(page, nullptr);
}

// Lets the user edit the valve data and, on OK, rebuilds the curves at once through
// AfterNewValveDataExecute. After a cancel the returned characteristics are simply the present
// ones.
tPQCharacteristics* TFormPressureCurves::GenerateChar() {
    TFormEditCVCurvesValveData page(this);
    Launch(page, &TFormPressureCurves::AfterNewValveDataExecute);
    return PQCharacteristics();
}

// ---- the marks ------------------------------------------------------------------------

bool TFormPressureCurves::CheckValveIsUpToDate() {
    tPQCharacteristics* chars = PQCharacteristics();
    TCustomSCM3ControlValves* copy = chars ? chars->SCMCopy() : nullptr;
    bool result = true;
    if (copy) {
        TCustomSCM3ControlValves* original = chars->SCMOriginal();
        // The live document counts only while the window is synchronized with it; otherwise the
        // values last noted in the store decide.
        result = Synchronized() && original ? ValveRefOf(original) == ValveRefOf(copy)
                                            : ValveRefOf(copy) == ValveRefOf(chars->OriginalStore());
    }
    SetStale(dxBarStaticValve, !result);
    return result;
}

bool TFormPressureCurves::CheckFluidIsUpToDate() {
    tPQCharacteristics* chars = PQCharacteristics();
    TCustomSCM3ControlValves* copy = chars ? chars->SCMCopy() : nullptr;
    bool result = true;
    if (copy) {
        TCustomSCM3ControlValves* original = chars->SCMOriginal();
        result = Synchronized() && original ? GetFluidNameOf(original) == GetFluidNameOf(copy)
                                            : GetFluidNameOf(copy) == chars->OriginalStore().Fluid;
    }
    SetStale(dxBarStaticFluid, !result);
    return result;
}

bool TFormPressureCurves::CheckVDynIsUpToDate() {
    tPQCharacteristics* chars = PQCharacteristics();
    TCustomSCM3ControlValves* copy = chars ? chars->SCMCopy() : nullptr;
    bool result = true;
    if (copy) {
        TCustomSCM3ControlValves* original = chars->SCMOriginal();
        // Uses the tolerant comparison, since vDyn is a calculated number and not a selection like
        // the valve or the fluid.
        result = Synchronized() && original ? SameVDyn(VDynOf(original), VDynOf(copy))
                                            : SameVDyn(VDynOf(copy), chars->OriginalStore().vDyn);
    }
    SetStale(dxBarStaticSystem, !result);
    return result;
}

// The marks are evaluated afresh whatever Value is, because each depends on its own comparison and
// not on the overall state.
void TFormPressureCurves::SetUpToDate(bool Value) {
    TFormCustomCurves::SetUpToDate(Value);
    CheckValveIsUpToDate();
    CheckFluidIsUpToDate();
    CheckVDynIsUpToDate();
}

// Answering no changes nothing, so the italic mark set by the preceding check stays as the
// reminder.
void TFormPressureCurves::AskForActualization(bool OutOfDate) {
    if (!OutOfDate) return;
    if (YRKComCtrls::YRKMessageDlg(
            Tr("Moechten Sie die Kennlinien mit den geaenderten Daten aktualisieren?"),
            mtConfirmation, {mbYes, mbNo}, 0) == mrYes)
        ActionActualizeExecute();
}

// ---- after an editor's OK -------------------------------------------------------------

void TFormPressureCurves::AfterFluidDataExecute(bool) {
    tPQCharacteristics* chars = PQCharacteristics();
    if (!chars || !chars->SCMOriginal()) return;
    chars->OriginalStore().Fluid = GetFluidNameOf(chars->SCMOriginal());
    if (!CheckFluidIsUpToDate()) AskForActualization(true);
}

void TFormPressureCurves::AfterValveDataExecute(bool) {
    tPQCharacteristics* chars = PQCharacteristics();
    if (!chars || !chars->SCMOriginal()) return;
    StoreValveRef(chars->OriginalStore(), ValveRefOf(chars->SCMOriginal()));
    if (!CheckValveIsUpToDate()) AskForActualization(true);
}

// Unlike AfterValveDataExecute it neither compares nor asks: the caller wants a new
// characteristic, so the curves are rebuilt even if the valve data stayed the same.
void TFormPressureCurves::AfterNewValveDataExecute(bool) {
    tPQCharacteristics* chars = PQCharacteristics();
    if (!chars || !chars->SCMOriginal()) return;
    StoreValveRef(chars->OriginalStore(), ValveRefOf(chars->SCMOriginal()));
    ActionActualizeExecute();
}

// Brings the control settings into the curve data without a full rebuild: first into the clone and
// the copy, then into the list of control curves.
void TFormPressureCurves::AfterOptimizationExecute(bool OutDated) {
    tPQCharacteristics* chars = PQCharacteristics();
    if (!chars || !chars->SCMOriginal()) return;
    TCustomSCM3ControlValves* original = chars->SCMOriginal();
    CopyControlParameters(original, chars->SCMClone());
    CopyControlParameters(original, chars->SCMCopy());
    InlistControlCurves();
    // OutDated is the state from before the edit. Only characteristics that were still current
    // then get their values assigned again.
    if (!OutDated) chars->AssignCharValues();
    SetOptimization(Checked(original, "RecommendChar"));
}

// Copies the control settings item by item, by name. Items that either document lacks are skipped,
// so differing document types can be paired, and a missing target is simply ignored.
void TFormPressureCurves::CopyControlParameters(TCustomSCM3ControlValves* Source,
                                                TCustomSCM3ControlValves* Target) {
    if (!Source || !Target || Source == Target) return;
    const auto value = [&](const char* Name) {
        auto* from = qobject_cast<TCalcParameter*>(ItemOf(Source, Name));
        auto* to = qobject_cast<TCalcParameter*>(ItemOf(Target, Name));
        // Equal values are not written, which avoids needless change handling in the target.
        if (from && to && from->GetValue() != to->GetValue()) to->SetValue(from->GetValue());
    };
    const auto multi = [&](const char* Name) {
        auto* from = qobject_cast<TCustomCalcMultiSwitch*>(ItemOf(Source, Name));
        auto* to = qobject_cast<TCustomCalcMultiSwitch*>(ItemOf(Target, Name));
        if (!from || !to) return;
        const bool sameValue = from->GetSwitchStatus() == to->GetSwitchStatus();
        // Both the status and the utilized flag have to agree before an item is skipped; a
        // difference in either one copies both.
        if (sameValue && from->GetUtilized() == to->GetUtilized()) return;
        if (fFormCharAsTable) fFormCharAsTable->SetUpToDate(sameValue);
        to->SetSwitchStatus(from->GetSwitchStatus());
        to->SetUtilized(from->GetUtilized());
    };
    // The writes are bracketed as one group. The guard closes the group on each way out, so the
    // target cannot be left waiting for its EndSetValues.
    Target->BeginSetValues();
    auto end = qScopeGuard([Target] { Target->EndSetValues(); });
    auto* recommend = qobject_cast<TCalcSwitch*>(ItemOf(Source, "RecommendChar"));
    auto* recommendTo = qobject_cast<TCalcSwitch*>(ItemOf(Target, "RecommendChar"));
    if (recommend && recommendTo && recommend->GetChecked() != recommendTo->GetChecked())
        recommendTo->SetChecked(recommend->GetChecked());
    for (const char* name : {"Control", "SetPoint", "Measurement", "LevelDisturbance",
                             "PressureControl", "ApplicationOf", "HeaterDisturbance"})
        multi(name);
    value("LoopGainRatio");
    value("OptGain");
    multi("CiBase");
    multi("ControlRange");
}

// ---- plant system and smoothing -------------------------------------------------------

void TFormPressureCurves::ActionPlantSystemExecute() {
    TFormFluvonMain* main = OwnerForm();
    auto* d = main ? qobject_cast<TCustomSCM3ControlValves*>(main->SuperCalcModule()) : nullptr;
    if (!d) return;
    // Taken before the dialog so that a cancel can put it back after Restore.
    const bool charIsCalculated = main->GetCharIsCalculated();
    TFormKurzSchluss form(this);
    form.SetHelpFileName(main->HelpFileName());
    form.SetSCM(d);
    if (ExecuteDialog(form) == QDialog::Accepted) {
        if (tPQCharacteristics* chars = PQCharacteristics()) {
            // The new value is noted first, then compared with the copy. The question appears only
            // if it differs within the 5 digits that count.
            chars->OriginalStore().vDyn = VDynOf(d);
            if (!CheckVDynIsUpToDate()) AskForActualization(true);
        }
    } else {
        form.Restore();
        main->SetCharIsCalculated(charIsCalculated);
    }
}

void TFormPressureCurves::ActionSmoothCurvesExecute() {
    // The check mark was toggled by the click.
    const bool smooth = ActionSmoothCurves->isChecked();
    SynchronizeEditForm(true);
    TFormFluvonMain* main = OwnerForm();
    auto* d = main ? qobject_cast<TCustomSCM3ControlValves*>(main->SuperCalcModule()) : nullptr;
    // The document is written only if the switch exists and really differs; otherwise the
    // calculated state stays as it was.
    if (auto* item = qobject_cast<TCalcSwitch*>(ItemOf(d, "UseSmoothCurves"));
        item && item->GetChecked() != smooth) {
        item->SetChecked(smooth);
        // The switch calculates nothing in the document, but the shown
        // curves were drawn with the other smoothing.
        main->SetCharIsCalculated(false);
    }
    // Runs in any case, even if the switch already had the wanted value.
    ActionActualizeExecute();
    // The check mark finally follows what the curves really use, which need not be what the click
    // asked for.
    if (tPQCharacteristics* chars = PQCharacteristics())
        ActionSmoothCurves->setChecked(chars->UseSmoothCurves());
}
