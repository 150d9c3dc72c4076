// The property curves of the shown substance: the lists of entered and free
// curves, the curve groups with a bar of four buttons per curve, showing a
// stored curve, fitting new and edited curves in the regression window, and
// writing them to the substance database with the substance.
#include "editors/PropertyDbEditor/fPropertyDbEditor.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/regression/SCMRegression.h"
#include "modules/regression/fShowFunction.h"
#include "modules/substanceconstants/SCMSubstanceConstants.h"
#include "windows/regression/fMainRegression.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointF>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVector>

#include <memory>

namespace {

// The German text passed in is also what the translation is looked up by, so rewording a literal
// in this file changes the lookup as well.
QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// The y quantity a curve is shown and fitted with; x is the temperature.
TQuantity YQuantityOf(int32_t Pi) {
    // A property without a case gets qNoUnit. Of the curves that have a button bar this concerns
    // piKappaG. A new curve with a physical unit needs a case here, or both the display and the
    // regression show it without a unit.
    switch (Pi) {
    case piRhoL: return qDensity;
    case piCpL:
    case piCpG: return qHeatCapacity;
    case piEtaL: return qDynamicViscosity;
    case piLambdaL:
    case piLambdaG: return qHeatConductivity;
    case piPv: return qPressureBar;
    case piHL:
    case piHG: return qEnthalpy;
    case piSL: return qEntropy;
    case piSigmaL: return qOberflaechenspannung;
    default: return qNoUnit;
    }
}

// The stored function type of a regression type, and the regression type a
// stored curve is edited as: both polynomial types are edited as one.
teFunctionType FunctionTypeOf(int32_t RegressionType, teFunctionType Unchanged) {
    // Unchanged is the type the curve already has. It comes back for a regression type that has no
    // stored counterpart, so taking over such a result leaves the stored type as it was.
    switch (RegressionType) {
    case rtUndef: return fnNone;
    case rtPolynomial: return fnPolynomial1;
    case rtSpline: return fnPolynomial2;
    case rtExponential: return fnExponential;
    case rtLogarithmic: return fnLogarithmic;
    case rtPower: return fnPower;
    default: return Unchanged;
    }
}

// This is not the exact inverse of FunctionTypeOf: rtSpline is not among the results, so a curve
// stored as fnPolynomial2 opens as rtPolynomial. A type without a regression counterpart opens as
// rtUndef.
tRegressionType RegressionTypeOf(teFunctionType Type) {
    switch (Type) {
    case fnPolynomial1:
    case fnPolynomial2: return rtPolynomial;
    case fnExponential: return rtExponential;
    case fnLogarithmic: return rtLogarithmic;
    case fnPower: return rtPower;
    default: return rtUndef;
    }
}

// The regression window as the substance editor opens it: it tells whether
// it was closed with "Speichern und schliessen".
class TSubstanceRegressionWindow : public TFormMainRegression {
public:
    using TFormMainRegression::TFormMainRegression;
    // RegressionBeforeClose reads this through a dynamic_cast, because the close callback is
    // handed a pointer to the base class.
    bool SaveCurve() const { return fSaveCurve; }
};

// The two axis parameters of a curve on a placeholder module.
void CreateAxes(int32_t Pi, const QString& Text, QObject* Owner, TCalcParameter*& X,
                TCalcParameter*& Y) {
    // Both parameters are created with the given owner and nothing here deletes them. The callers
    // pass a local placeholder module, so X and Y are meant for use within that call and must not
    // be kept.
    auto* y = new tVarQuantityParameter(Owner);
    y->SetCalcQuantity(YQuantityOf(Pi));
    y->SetCaption(Text);
    auto* x = new tVarQuantityParameter(Owner);
    x->SetCalcQuantity(qTemperature);
    x->SetCaption(T(u"Betriebstemperatur"));
    X = x;
    Y = y;
}

} // namespace

// ---- Names, lists and buttons ----

QString TFormPropertyDbEditor::CurveText(int32_t Pi) const {
    // The result is more than a label: the button handlers pass it to ShowCurve, EditCurve,
    // NewCurve and DeleteCurve, which find the curve in the combo boxes by this exact text.
    // FillCurveLists must therefore build its entries with the same function, and two curves must
    // not share a text.
    const TCalcSwitch* item =
        SCMSubstanceConstants1->GetMainCalcModuleProConst()->CurveSwitch(tePis(Pi));
    if (!item) return {};
    const QString caption = Rtl::Translate(item->GetCaption());
    const QString shortCaption = Rtl::Translate(item->GetShortCaption());
    // With the captions "Density" and "rho" the text is "Density - rho". Equal captions, or one
    // that is empty, give a single name without the dash.
    if (!caption.isEmpty() && !shortCaption.isEmpty() && caption != shortCaption)
        return caption + QStringLiteral(" - ") + shortCaption;
    return caption.isEmpty() ? shortCaption : caption;
}

// The property is kept as item data, so it does not depend on the position in the list. Without a
// selected entry the result is 0.
int32_t TFormPropertyDbEditor::CurrentCurvePi() const {
    return ComboBoxEnteredCurves->currentIndex() >= 0 ? ComboBoxEnteredCurves->currentData().toInt()
                                                      : 0;
}

// The pointer leads into CurvePanels itself and becomes invalid when that list grows. Null means
// that the property has no button bar.
const TFormPropertyDbEditor::TCurvePanel* TFormPropertyDbEditor::CurvePanel(int32_t Pi) const {
    for (const TCurvePanel& p : CurvePanels)
        if (p.Pi == Pi) return &p;
    return nullptr;
}

// The two combo boxes are not shown. They serve as the state of the editor: one holds the curves
// the substance has, the other those it could still get, and NewCurve and DeleteCurve move entries
// between them. This method rebuilds both from the module and drops what they held.
void TFormPropertyDbEditor::FillCurveLists() {
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    for (auto [combo, list] : {std::pair{ComboBoxEnteredCurves, m->EnteredCurves()},
                               std::pair{ComboBoxNewCurve, m->FreeCurves()}}) {
        combo->clear();
        for (int32_t i = 0; i < list->GetValueCount(); ++i) {
            const tePis pi = TSCMSubstanceConstants::GetPiByName((*list->GetValueList())[i]);
            // A name the module lists but GetPiByName does not know is left out, so the lists hold
            // only entries that carry a usable property.
            if (pi != piUndef) combo->addItem(CurveText(pi), int(pi));
        }
    }
    UpdateCurveButtons();
    // Selection -1 is the state for a substance without curves; CurrentCurvePi then returns 0.
    ComboBoxEnteredCurves->setCurrentIndex(ComboBoxEnteredCurves->count() > 0 ? 0 : -1);
}

// Depends on the current record of PROName and on the curve switches of the module, so it has to
// run again after either has changed. NewCurve and DeleteCurve do so after their recalculation.
void TFormPropertyDbEditor::UpdateCurveButtons() {
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    QString name;
    if (fDM->PROName->Active() && !fDM->PROName->IsEmpty())
        name = fDM->PROName->FieldByName(QStringLiteral("SubstanceName"))->AsString();
    const bool any = !name.isEmpty();
    // Without ParKelvo, solvents and external fluids are read-only. For a solvent with an entered
    // density curve this leaves the show button enabled and the other three disabled. The external
    // fluid lookup is the last operand, so it is skipped when the earlier ones already decide.
    const bool editable =
        any && (ParKelvo() || (!fIsSolvant && !fDM->IsExtFluid(name, QString(), true, true)));
    for (const TCurvePanel& p : CurvePanels) {
        const bool checked = m->CurveSwitch(tePis(p.Pi))->GetChecked();
        // New and Delete exclude each other through the switch: a curve has to be deleted before
        // it can be entered anew, while Edit changes it in place.
        p.New->setEnabled(editable && !checked);
        p.Delete->setEnabled(editable && checked);
        p.Edit->setEnabled(editable && checked);
        p.Show->setEnabled(any && checked);
    }
}

void TFormPropertyDbEditor::UpdateCurvePanels() {
    for (const TCurvePanel& p : CurvePanels) {
        // The panel does not record its group, so the parent widget of the bar decides. Bars must
        // therefore stay direct children of their group box.
        const TAutoAlignGroupBox* group =
            p.Bar->parentWidget() == GroupCurvesGas ? GroupCurvesGas : GroupCurvesLiq;
        p.Bar->setVisible(group->GetDetailLevel() == dlHigh);
    }
    for (TAutoAlignGroupBox* group : {GroupCurvesLiq, GroupCurvesGas}) {
        // The alignment has to come first, since the height is taken from where the children end
        // up. If the lowest child ends at 192, the minimum height becomes 200. Without this step a
        // group could be too low for the bars that have just appeared.
        group->DefaultAlign();
        group->setMinimumHeight(group->childrenRect().bottom() + 8);
    }
}

// Setting the flag also recalculates, but only while fInitialized is true. Callers that hold
// fInitialized at false and want the recalculation must set it back first, as
// RegressionBeforeClose does. Clearing the flag calculates nothing.
void TFormPropertyDbEditor::SetSaveCurvesNecessary(bool Value) {
    fSaveCurvesNecessary = Value;
    if (Value && fInitialized) CalcSource1AfterCalculate();
}

// Must run before the other methods here that use CurvePanels or the two combo boxes, since it
// creates them. It appends to CurvePanels without clearing it, so it is meant to run once per
// form.
void TFormPropertyDbEditor::BuildCurveGroups() {
    struct TRow {
        tePis Pi;
        bool Gas;
    };
    // The order of the rows is the order of the switches and of the bars within each group. Gas
    // selects the group box. A property added here also needs an entry in PDE_CURVES, otherwise
    // its buttons get null handlers.
    static const TRow rows[] = {{piRhoL, false},    {piEtaL, false},    {piCpL, false},
                                {piLambdaL, false}, {piPv, false},      {piSigmaL, false},
                                {piSL, false},      {piHL, false},      {piCpG, true},
                                {piLambdaG, true},  {piKappaG, true},   {piHG, true}};
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    // The curve switches first, then a bar per curve below them.
    for (TAutoAlignGroupBox* group : {GroupCurvesLiq, GroupCurvesGas}) {
        const bool gas = group == GroupCurvesGas;
        for (const TRow& row : rows) {
            if (row.Gas != gas) continue;
            // The control row takes a plain character pointer, so the Latin-1 bytes are held in a
            // named variable until AddControls has returned.
            const QByteArray name = TSCMSubstanceConstants::GetNameByPi(row.Pi).toLatin1();
            UModuleWindowPages::AddControls(
                this, CalcSource1, group,
                {UModuleWindowPages::TControlRow{name.constData(), {UModuleWindowPages::coCheckBox}}},
                dlLow);
        }
    }
    // The handlers of a curve by its index.
    using THandler = void (TFormPropertyDbEditor::*)();
    struct THandlers {
        THandler New, Delete, Show, Edit;
    };
    // Maps a property to its four member functions. The cases are generated from PDE_CURVES, the
    // same list that generates the handler bodies further down, so a curve added to that list gets
    // its cases and its bodies together.
    const auto handlersOf = [](tePis Pi) -> THandlers {
        switch (Pi) {
#define PDE_CURVE_CASE(Index, Prefix)                                                              \
    case Index:                                                                                    \
        return {&TFormPropertyDbEditor::ToolButtonNew##Prefix##Click,                              \
                &TFormPropertyDbEditor::ToolButtonDelete##Prefix##Click,                           \
                &TFormPropertyDbEditor::ToolButtonShow##Prefix##Click,                             \
                &TFormPropertyDbEditor::ToolButtonEdit##Prefix##Click};
            PDE_CURVES(PDE_CURVE_CASE)
#undef PDE_CURVE_CASE
        default: return {};
        }
    };
    for (const TRow& row : rows) {
        TAutoAlignGroupBox* group = row.Gas ? GroupCurvesGas : GroupCurvesLiq;
        TCurvePanel panel;
        panel.Pi = row.Pi;
        // The group is the parent from the start; UpdateCurvePanels uses it to tell gas bars from
        // liquid ones.
        panel.Bar = new QWidget(group);
        panel.Bar->setObjectName(QStringLiteral("Bar") + TSCMSubstanceConstants::GetNameByPi(row.Pi));
        auto* layout = new QHBoxLayout(panel.Bar);
        layout->setContentsMargins(4, 0, 4, 0);
        layout->setSpacing(2);
        auto* label = new QLabel(CurveText(row.Pi), panel.Bar);
        layout->addWidget(label);
        const THandlers h = handlersOf(row.Pi);
        // Each row points at the action member of the local panel that it fills. The loop below
        // thus completes the panel, and it has to finish before the panel is copied into
        // CurvePanels.
        const struct {
            QAction** Action;
            const char* Name;
            const char16_t* Caption;
            const char16_t* Hint;
            THandler Run;
        } buttons[] = {{&panel.New, "New", u"Neu", u"Funktion neu erfassen", h.New},
                       {&panel.Delete, "Delete", u"Loeschen", u"Funktion loeschen", h.Delete},
                       {&panel.Show, "Show", u"Anzeigen", u"Funktion anzeigen", h.Show},
                       {&panel.Edit, "Edit", u"Bearbeiten", u"Funktion bearbeiten", h.Edit}};
        for (const auto& b : buttons) {
            auto* action = new QAction(T(b.Caption), panel.Bar);
            action->setObjectName(QStringLiteral("Action") + QLatin1String(b.Name) +
                                  TSCMSubstanceConstants::GetNameByPi(row.Pi));
            action->setToolTip(T(b.Hint));
            // The member pointer is copied because the table is local to this pass of the loop,
            // while the click comes long after it is gone. The lambda captures the copy by value.
            const THandler run = b.Run;
            connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
            auto* button = new QToolButton(panel.Bar);
            button->setObjectName(QStringLiteral("ToolButton") + QLatin1String(b.Name) +
                                  TSCMSubstanceConstants::GetNameByPi(row.Pi));
            // The button takes its text, tooltip and enabled state from the action, so
            // UpdateCurveButtons needs to switch the actions only.
            button->setDefaultAction(action);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setFocusPolicy(Qt::StrongFocus);
            layout->addWidget(button);
            *b.Action = action;
        }
        layout->addStretch(1);
        // Bars start hidden and appear when their group reaches the detail level dlHigh.
        panel.Bar->setVisible(false);
        UModuleWindowPages::AddControl(group, panel.Bar);
        CurvePanels.append(panel);
    }
    (void)m;
    // The buttons of all bars stand in one column.
    int labelWidth = 0;
    // Two passes are needed, as the widest label is known only after the first. With hints of 90,
    // 140 and 110 pixels every label becomes 140 wide. Liquid and gas bars share one width, so
    // their buttons line up across both groups.
    for (const TCurvePanel& p : CurvePanels)
        for (QLabel* label : p.Bar->findChildren<QLabel*>())
            labelWidth = std::max(labelWidth, label->sizeHint().width());
    for (const TCurvePanel& p : CurvePanels)
        for (QLabel* label : p.Bar->findChildren<QLabel*>())
            label->setFixedWidth(labelWidth);
    for (TAutoAlignGroupBox* group : {GroupCurvesLiq, GroupCurvesGas}) {
        group->Loaded();
        // The levels passed in are ignored: UpdateCurvePanels reads the current level of both
        // groups again.
        group->OnDetailLevelChange = [this](QObject*, TEDetailLevel, TEDetailLevel) {
            UpdateCurvePanels();
        };
    }
    // Created hidden and empty here; FillCurveLists gives them their entries.
    ComboBoxEnteredCurves = new QComboBox(this);
    ComboBoxEnteredCurves->setObjectName(QStringLiteral("ComboBoxEnteredCurves"));
    ComboBoxEnteredCurves->setVisible(false);
    ComboBoxNewCurve = new QComboBox(this);
    ComboBoxNewCurve->setObjectName(QStringLiteral("ComboBoxNewCurve"));
    ComboBoxNewCurve->setVisible(false);
    UpdateCurvePanels();
}

// Generates the click handlers of one curve. A click on delete asks the user first, whereas
// NewCurve calls DeleteCurve without a question to take back a curve that was not finished.
#define PDE_CURVE_HANDLER_BODIES(Pi, Prefix)                                                       \
    void TFormPropertyDbEditor::ToolButtonNew##Prefix##Click() { NewCurve(CurveText(Pi)); }        \
    void TFormPropertyDbEditor::ToolButtonShow##Prefix##Click() { ShowCurve(CurveText(Pi)); }      \
    void TFormPropertyDbEditor::ToolButtonEdit##Prefix##Click() { EditCurve(CurveText(Pi)); }      \
    void TFormPropertyDbEditor::ToolButtonDelete##Prefix##Click() { DeleteCurve(CurveText(Pi), true); }
PDE_CURVES(PDE_CURVE_HANDLER_BODIES)
#undef PDE_CURVE_HANDLER_BODIES

// ---- Points ----

void TFormPropertyDbEditor::LoadMeasuredValues() {
    // The guard clears the flag on every way out, an exception included, so EditCurve does not
    // load the points again until the flag is set anew.
    const auto done = qScopeGuard([this] { fUpdateMeasuredValues = false; });
    TClientDataSet points;
    // A cursor of its own lets this loop filter, sort and move without disturbing the position or
    // filter that others use on PROCPoints.
    points.CloneCursor(fDM->PROCPoints, true);
    points.SetIndexFieldNames(QStringLiteral("CURVEID;MEASUREPOINTID"));
    // The loop relies on the property values from piRhoL to piHG being consecutive, as does
    // SaveCurves.
    for (int32_t pi = piRhoL; pi <= piHG; ++pi) {
        TPointSeries* series = SCMSubstanceConstants1->GetPointSeries(tePis(pi));
        if (!series) continue;
        // Cleared before the curve is looked up, so a property without a stored curve ends with no
        // points instead of those of the substance shown before.
        series->Clear();
        const int32_t curve = CDSSubstances::PropertyCurveId(pi, fSubID);
        if (curve < 0) continue;
        points.SetFilter(QStringLiteral("CURVEID = %1").arg(curve));
        points.SetFiltered(true);
        for (points.First(); !points.Eof(); points.Next())
            series->Add(MathUtil::GetDBExtValue(*points.FieldByName(QStringLiteral("X"))),
                        MathUtil::GetDBExtValue(*points.FieldByName(QStringLiteral("Y"))));
    }
}

// ---- Showing and editing ----

void TFormPropertyDbEditor::ShowCurve(const QString& Text) {
    // A curve that is not in the entered list is silently ignored. Selecting it makes
    // CurrentCurvePi return its property.
    const int i = ComboBoxEnteredCurves->findText(Text);
    if (i < 0) return;
    ComboBoxEnteredCurves->setCurrentIndex(i);
    const int32_t pi = CurrentCurvePi();
    // Declared before the window, so it is destroyed after it and the axis parameters outlast the
    // window that uses them.
    TCalcModuleDummy placeholder;
    TCalcParameter* x = nullptr;
    TCalcParameter* y = nullptr;
    CreateAxes(pi, Text, &placeholder, x, y);
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    TFormShowFunction window(this);
    window.Init(SCMSubstanceConstants1->Identifier()->GetText(),
                m->Fluidname()->GetPropertyDescription()->GetPropertyFunctionDescription(tePis(pi)),
                x, y);
    window.Chart()->LeftAxis()->SetAutomatic(true);
    ExecuteShowFunction(window);
}

// Opens the regression window for an entered curve and waits until it is closed. The result does
// not come back from this method: RegressionBeforeClose stores it while the window closes, and
// fCurveIsEmpty tells NewCurve whether anything was taken over.
void TFormPropertyDbEditor::EditCurve(const QString& Text) {
    const int i = ComboBoxEnteredCurves->findText(Text);
    if (i < 0) return;
    ComboBoxEnteredCurves->setCurrentIndex(i);
    // The points are read on the first edit after the flag was set, not each time a substance is
    // shown.
    if (fUpdateMeasuredValues) LoadMeasuredValues();
    const int32_t pi = CurrentCurvePi();
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    const tPropertyFunctionDescription* d =
        m->Fluidname()->GetPropertyDescription()->GetPropertyFunctionDescription(tePis(pi));
    TCalcModuleDummy placeholder;
    TCalcParameter* x = nullptr;
    TCalcParameter* y = nullptr;
    CreateAxes(pi, Text, &placeholder, x, y);

    std::unique_ptr<TSubstanceRegressionWindow> window(static_cast<TSubstanceRegressionWindow*>(
        UModuleWindowPages::NewModuleWindow<TSubstanceRegressionWindow>(nullptr)));
    window->SetHideProgramOptions(true);
    window->SetHideSave(true);
    TSCMRegression* r = window->GetCurrentSCM();
    const Qt::CursorShape cursor = CompCalcLink::ScreenCursor();
    CompCalcLink::SetScreenCursor(Qt::WaitCursor);
    {
        // Declared before the update scope, so it runs after it: whatever the scope does at its
        // end still happens under the wait cursor.
        const auto restore = qScopeGuard([cursor] { CompCalcLink::SetScreenCursor(cursor); });
        TModuleUpdateScope update(r, true);
        r->Identifier()->SetText(Text);
        const auto take = [](tVarQuantityParameter* To, const TCalcParameter* From) {
            To->SetCaption(From->GetCaption());
            To->SetShortCaption(From->GetShortCaption());
            To->SetCalcQuantity(From->GetCalcQuantity());
            To->SetCalcUnitNo(From->GetCalcUnitNo());
        };
        take(r->y(), y);
        take(r->x(), x);
        // A valid curve opens from its stored coefficients, type and temperature limits. NewCurve
        // marks its curve invalid beforehand, which leads into the other branch, where the user
        // starts from measured values with the automatic choice switched on.
        if (d && d->Valid()) {
            r->InputOf()->SetSwitchStatus(ioCoefficiants);
            r->yAxisLog()->SetChecked(d->Ylog());
            // The type is cleared while the points are assigned and set only afterwards. The
            // limits and coefficients follow last, so they are the stored ones and not results of
            // the steps before.
            r->RegressionType()->SetSwitchStatus(-1);
            r->AssignMeasuredValues(SCMSubstanceConstants1->GetPointSeries(tePis(pi)), false);
            r->RegressionType()->SetSwitchStatus(RegressionTypeOf(d->FunctionType()));
            r->maxX()->SetValue(d->Tmax());
            r->minX()->SetValue(d->Tmin());
            r->Level()->SetValue(9);
        } else {
            r->InputOf()->SetSwitchStatus(ioMeasuredValues);
            r->Automatic()->SetChecked(true);
        }
        if (d)
            for (int32_t k = 0; k < 10; ++k)
                r->k(k)->SetValue(d->k(k));
    }
    TFormMainRegression* shown = window.get();
    bool decided = false;
    window->FCOMOnBeforeSave = [](QObject*, bool&, QString&) {};
    // The callback holds a reference to the local variable decided, so it is removed below before
    // this method ends. CurrentCurvePi must still return the edited curve when it runs, which the
    // selection made above ensures.
    window->COMOnBeforeClose = [this, shown, &decided](QObject*, bool& CanClose) {
        RegressionBeforeClose(shown, CanClose);
        decided = CanClose;
    };
    // Filling in the curve must not count as an edit by the user.
    window->SetDataChanged(false);
    window->hide();
    // While the window is open, fInitialized is false, so SetSaveCurvesNecessary does not
    // recalculate unless a result is taken over. The guard sets it back even if the window ends
    // with an exception.
    fInitialized = false;
    {
        const auto back = qScopeGuard([this] { fInitialized = true; });
        ExecuteRegression(*window);
    }
    window->COMOnBeforeClose = nullptr;
    // A window left without its close check takes nothing over.
    if (!decided) fCurveIsEmpty = true;
}

// Decides what becomes of the fit when the regression window closes. CurveOnClose gives the
// verdict; discarding and taking over both clear the change flag of the window and let it close,
// but only taking over touches the curve.
void TFormPropertyDbEditor::RegressionBeforeClose(TFormMainRegression* Sender, bool& CanClose) {
    if (!Sender) return;
    const auto* own = dynamic_cast<const TSubstanceRegressionWindow*>(Sender);
    const bool saveCurve = own && own->SaveCurve();
    const auto discard = [&] {
        Sender->SetDataChanged(false);
        CanClose = true;
        fCurveIsEmpty = true;
    };
    const auto apply = [&] {
        // The result is stored first, so the recalculation started by SetSaveCurvesNecessary
        // already works with the new curve. That recalculation needs fInitialized, which EditCurve
        // has switched off, hence the assignment in between.
        StoreRegressionResult(Sender->GetCurrentSCM(), CurrentCurvePi());
        Sender->SetDataChanged(false);
        SetDataChanged(true);
        CanClose = true;
        fCurveIsEmpty = false;
        fInitialized = true;
        SetSaveCurvesNecessary(true);
    };
    switch (Sender->CurveOnClose(saveCurve)) {
    case TFormMainRegression::cocDiscard: return discard();
    case TFormMainRegression::cocTakeOver: return apply();
    case TFormMainRegression::cocKeepOpen: CanClose = false; return;
    // CanClose keeps the value the window came with, and EditCurve takes that value as its
    // decision.
    case TFormMainRegression::cocUndecided: return;
    }
}

// Copies the fit into the property description and the point series of the module. The database is
// not touched here; SaveCurves writes both later.
void TFormPropertyDbEditor::StoreRegressionResult(TSCMRegression* Regression, int32_t Index) {
    if (!Regression || Index <= piUndef || Index > piHG) return;
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    tPropertyFunctionDescription* d =
        m->Fluidname()->GetPropertyDescription()->GetPropertyFunctionDescription(tePis(Index));
    if (!d) return;
    d->SetFunctionType(
        FunctionTypeOf(Regression->RegressionType()->GetSwitchStatus(), d->FunctionType()));
    for (int32_t k = 0; k < 10; ++k) {
        // Coefficients the fit does not use are set to 0, so none of the previous curve survive. A
        // fit that uses k0 to k2 leaves k3 to k9 at 0.
        const TCalcParameter* coefficient = Regression->k(k);
        d->Setk(k, coefficient->GetUtilized() ? coefficient->GetValue() : Extended(0));
    }
    d->SetTmax(Regression->maxX()->GetValue());
    d->SetTmin(Regression->minX()->GetValue());
    d->SetYlog(Regression->yAxisLog()->GetChecked());
    d->SetValid(true);
    // The whole series is replaced, so points the user removed in the window are gone from the
    // module too.
    if (TPointSeries* series = SCMSubstanceConstants1->GetPointSeries(tePis(Index)))
        if (const TPointSeries* measured = Regression->MeasuredValues()) *series = *measured;
}

// ---- New and deleted curves ----

void TFormPropertyDbEditor::NewCurve(const QString& Text) {
    // The curve is entered first and taken back if the user does not finish it, because EditCurve
    // works only on curves in the entered list.
    const int i = ComboBoxNewCurve->findText(Text);
    fCurveIsEmpty = false;
    // Remembered because the steps below mark the substance as changed even if the new curve is
    // abandoned.
    const bool changed = fDataChanged;
    if (i >= 0) {
        const int32_t pi = ComboBoxNewCurve->itemData(i).toInt();
        ComboBoxNewCurve->removeItem(i);
        ComboBoxEnteredCurves->addItem(Text, pi);
        ComboBoxEnteredCurves->setCurrentIndex(ComboBoxEnteredCurves->count() - 1);
        TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
        tPropertyFunctionDescription* d =
            m->Fluidname()->GetPropertyDescription()->GetPropertyFunctionDescription(tePis(pi));
        // Invalid makes EditCurve start from measured values. It is set to valid again afterwards
        // even if nothing was taken over; DeleteCurve then undoes that.
        d->SetValid(false);
        SetDataChanged(true);
        EditCurve(Text);
        d->SetValid(true);
        {
            QScopedValueRollback keep(fInitialized, false);
            SCMSubstanceConstants1->Calculate();
        }
        if (fCurveIsEmpty) {
            DeleteCurve(Text, false);
            // The field is set to the opposite of the value about to be passed, so the setter
            // meets a real change. If the substance was unchanged before, the field becomes true
            // and the setter is called with false.
            fDataChanged = !changed;
            SetDataChanged(changed);
        }
    }
    UpdateCurveButtons();
}

// Ask separates the two uses: a click on the button asks and marks the curves for saving, while
// the call from NewCurve does neither.
void TFormPropertyDbEditor::DeleteCurve(const QString& Text, bool Ask) {
    const int i = ComboBoxEnteredCurves->findText(Text);
    if (i < 0) return;
    ComboBoxEnteredCurves->setCurrentIndex(i);
    if (Ask) {
        if (YRKComCtrls::YRKMessageDlg(T(u"Soll die ausgewaehlte Funktion geloescht werden?"),
                                       mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
            return;
        SetSaveCurvesNecessary(true);
    } else {
        fInitialized = false;
    }
    // Read before the entry is removed below, since the property comes from the selected item.
    const int32_t pi = CurrentCurvePi();
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    m->Fluidname()->GetPropertyDescription()->GetPropertyFunctionDescription(tePis(pi))->SetValid(false);
    {
        // fInitialized is false during the calculation, whichever branch was taken above, and true
        // once the curve is gone.
        QScopedValueRollback keep(fInitialized, false);
        SCMSubstanceConstants1->Calculate();
    }
    fInitialized = true;
    ComboBoxEnteredCurves->removeItem(ComboBoxEnteredCurves->currentIndex());
    ComboBoxNewCurve->addItem(Text, pi);
    // Selects the last remaining curve. With an empty list the count is 0 and the selection
    // becomes -1.
    ComboBoxEnteredCurves->setCurrentIndex(ComboBoxEnteredCurves->count() - 1);
    UpdateCurveButtons();
    SetDataChanged(true);
}

// ---- Writing ----

bool TFormPropertyDbEditor::SaveCurves() {
    // Writes the curves to the current record of PROBase, so that record must be the substance the
    // module holds. An empty table gives false and writes nothing.
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    tPropertyDescription* description = m->Fluidname()->GetPropertyDescription();
    TYRKClientDataSet* base = fDM->PROBase;
    if (base->IsEmpty()) return false;
    const int32_t id = base->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger();
    bool result = true;
    for (int32_t pi = piRhoL; pi <= piHG; ++pi) {
        const auto* item = qobject_cast<const TCalcSwitch*>(
            SCMSubstanceConstants1->CalcItemByName(TSCMSubstanceConstants::GetNameByPi(tePis(pi))));
        tPropertyFunctionDescription* d = description->GetPropertyFunctionDescription(tePis(pi));
        if (!item || !d) continue;
        // The switch decides between writing and deleting, so curves removed in the editor also
        // disappear from the database.
        if (item->GetChecked()) {
            QVector<QPointF> points;
            if (const TPointSeries* series = SCMSubstanceConstants1->GetPointSeries(tePis(pi)))
                for (const TPointSeries::TPoint& p : series->Points())
                    points.append(QPointF(double(p.X), double(p.Y)));
            d->SetPropertyId(pi);
            // A failed curve does not stop the loop: the others are still written, and the result
            // tells that at least one insertion failed.
            if (!fDM->InsertPropertyCurve(id, d, points)) result = false;
        } else {
            fDM->DeletePropertyCurve(id, pi);
        }
    }
    return result;
}

int TFormPropertyDbEditor::ExecuteRegression(TFormMainRegression& Window) {
    return Window.exec();
}

int TFormPropertyDbEditor::ExecuteShowFunction(TFormShowFunction& Window) {
    return Window.exec();
}
