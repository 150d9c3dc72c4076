/*
 * Turns a control-valve document into the curve editor's pages, one class per subject. A page's
 * constructor runs without a document, so it sets just names and actions. The base Initialize then
 * attaches the document and has BuildPage create the controls, and the page's own Initialize folds
 * details away, switches its subject on or marks the page as changed. Controls and value dialogs
 * work on the document through CalcSource1, while actions call the document directly or open a
 * further window. The resistor page also listens to finished calculations, because its actions and
 * stage lists depend on calculated values.
 */
#include "windows/controlvalves/fEditCVCurves.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/graphs/FShowGraphics.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMControlValvesTables.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/controlvalves/fCVPointGrid.h"
#include "windows/controlvalves/fResistorDetailsCV.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScopeGuard>

#include <memory>

using MathUtil::IsAvail;

namespace {

// The German source text is what gets looked up for translation, so rewording a caption here also
// changes the text the translation has to know.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Gives null for a null document as well as for a name the document lacks. The helpers below rely
// on this, since qobject_cast passes null through.
TCalcItem* Item(TSuperCalcModule* Document, const char* Name) {
    return Document ? Document->CalcItemByName(QLatin1String(Name)) : nullptr;
}

// A missing document, a missing item and an item that is not a parameter all give NA, so callers
// need one IsAvail test instead of three checks.
Extended CalcValue(TSuperCalcModule* Document, const char* Name) {
    auto* p = qobject_cast<TCalcParameter*>(Item(Document, Name));
    return p ? p->GetCalcValue() : MathUtil::NA();
}

// A switch that is not there counts as off, which keeps dependent controls hidden or disabled.
bool Checked(TSuperCalcModule* Document, const char* Name) {
    auto* s = qobject_cast<TCalcSwitch*>(Item(Document, Name));
    return s && s->GetChecked();
}

// Sets the switch only when it is off, so opening a page on a document that already uses the
// feature causes no further change.
void Check(TSuperCalcModule* Document, const char* Name) {
    auto* s = qobject_cast<TCalcSwitch*>(Item(Document, Name));
    if (s && !s->GetChecked()) s->SetChecked(true);
}

// Returns -1 when there is no such multi-switch. State 0 is a real state, so callers must test for
// -1 before they cast the result to an enum.
int32_t Status(TSuperCalcModule* Document, const char* Name) {
    auto* s = qobject_cast<TCustomCalcMultiSwitch*>(Item(Document, Name));
    return s ? s->GetSwitchStatus() : -1;
}

// The action belongs to Owner and is deleted with it. Without a hint the caption doubles as the
// tool tip, as for ActionSortOps.
QAction* NewAction(QObject* Owner, const char* Name, const char* Caption, const char* Hint) {
    auto* action = new QAction(Tr(Caption), Owner);
    action->setObjectName(QLatin1String(Name));
    action->setToolTip(Tr(Hint ? Hint : Caption));
    return action;
}

// The largest number of resistors and of curve points of the graphic
// optimisation.
constexpr int32_t cOptimizationCurves = 10;
constexpr int32_t cOptimizationPoints = 50;

} // namespace

// ---- operating points ---------------------------------------------------------------

TFormEditCVCurves1::TFormEditCVCurves1(QWidget* AOwner) : TFormCustomEditCVCurves(AOwner) {
    setObjectName(QStringLiteral("FormEditCVCurves1"));
    // Both copy actions share caption and hint. Their object names and the clear button placed
    // beside each of them tell the target point.
    ActionOp1ToOp2 = NewAction(this, "ActionOp1ToOp2", "Uebernehmen",
                               "Werte des ersten Betriebspunktes uebernehmen");
    ActionOp1ToOp3 = NewAction(this, "ActionOp1ToOp3", "Uebernehmen",
                               "Werte des ersten Betriebspunktes uebernehmen");
    ActionClearOp2 = NewAction(this, "ActionClearOp2", "2. Punkt loeschen",
                               "Werte des zweiten Betriebspunktes loeschen");
    ActionClearOp3 = NewAction(this, "ActionClearOp3", "3. Punkt loeschen",
                               "Werte des dritten Betriebspunktes loeschen");
    ActionSortOps = NewAction(this, "ActionSortOps", "Betriebspunkte sortieren", nullptr);
    // Ties an action to a document method without arguments. The document is asked for when the
    // action is triggered, not here, because none is attached while the constructor runs.
    const auto on = [this](QAction* Action, void (TCustomSCM3ControlValves::*Call)()) {
        connect(Action, &QAction::triggered, this, [this, Call] {
            // PostChanges goes ahead of the document call and of the null check, so the call works
            // on the state it leaves behind.
            PostChanges();
            if (TCustomSCM3ControlValves* d = SCM()) (d->*Call)();
        });
    };
    // The document methods are named after the point they change: CopyOp2 fills the second point
    // from the first, and StornoOp2 clears it.
    on(ActionOp1ToOp2, &TCustomSCM3ControlValves::CopyOp2);
    on(ActionOp1ToOp3, &TCustomSCM3ControlValves::CopyOp3);
    on(ActionClearOp2, &TCustomSCM3ControlValves::StornoOp2);
    on(ActionClearOp3, &TCustomSCM3ControlValves::StornoOp3);
    on(ActionSortOps, &TCustomSCM3ControlValves::SortOps);
}

// Builds from top to bottom: switches, buttons, column captions, grid. Widths are settled after
// the grid exists because they are taken from it, and the value dialogs come last because they are
// connected to its cells.
void TFormEditCVCurves1::BuildPage() {
    using CVPointGrid::TGridRow;
    TAutoAlignGroupBox* group = AddGroup(nullptr, Tr("Weitere Betriebspunkte"), 1022);
    AddCheckBox(group, "Use2ndOp");
    AddCheckBox(group, "Use3rdOp");
    UModuleWindowPages::AddActionButtons(group, {ActionOp1ToOp2, ActionClearOp2}, 150);
    UModuleWindowPages::AddActionButtons(group, {ActionOp1ToOp3, ActionClearOp3}, 150);
    UModuleWindowPages::AddActionButtons(group, {ActionSortOps}, 180);
    // The point labels over the three columns.
    auto* header = new QWidget(group);
    header->setObjectName(QStringLiteral("PanelOpHeader"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    // The object name is formed from the untranslated caption without blanks, so "Groesste Menge"
    // gives LabelGroessteMenge in whatever language is shown.
    for (const char* caption : {"Groesste Menge", "Mittlere Menge", "Kleinste Menge"}) {
        auto* label = new QLabel(Tr(caption), header);
        label->setObjectName(QStringLiteral("Label") + QString::fromLatin1(caption).remove(u' '));
        headerLayout->addWidget(label);
    }
    UModuleWindowPages::AddControl(group, header);
    // The name pattern joins a row's item name, AP and the column index, so one row entry serves
    // three points. Rows for alternative entries name a switch and one of its states: p2 goes with
    // state 0 of P2OrDp and dpin with state 1.
    GridOperatingPoints = CVPointGrid::AddGrid(
        this, CalcSource1, group, QStringLiteral("GridOperatingPoints"),
        QStringLiteral("%CalcItemNameAP%ColIndex"),
        {QStringLiteral("Groesster Durchfluss"), QStringLiteral("Mittlerer Durchfluss"),
         QStringLiteral("Kleinster Durchfluss")},
        CVPointGrid::PointRows(
            {{"t1"}, {"t2"}, {"tvc"}, {"pvc"}, {"p1"}, {"p2", nullptr, "P2OrDp", 0},
             {"dpin", nullptr, "P2OrDp", 1}, {"p2res"}, {"kv"}, {"qm", nullptr, "QmOrQv", 0},
             {"qn", nullptr, "QmOrQv", 1}, {"qv", nullptr, "QmOrQv", 1},
             {"qmMoist", "qm", "QmOrQvMoist", 0}, {"qntr", nullptr, "QmOrQvMoist", 1},
             {"qnf", nullptr, "QmOrQvMoist", 2}, {"dpc"}, {"dpXc"}, {"cf"},
             {"eta1", nullptr, "ViscosityType", 0}, {"ny1", nullptr, "ViscosityType", 1},
             {"kappa1"}, {"pv1"}, {"tv1"}, {"Z1"}, {"rho1"}, {"rho2"}, {"rho2star"}, {"xFG"},
             {"u"}, {"u2"}, {"maDN"}, {"LpAa"}, {"h"}, {"FlowType"}, {"FlowState"}, {"twi"},
             {"pwi"}, {"qmwi"}}));
    // The value dialogs of the first point's temperature, inlet and outlet pressure.
    // The page is as wide as the grid; the labels stand over its columns.
    const int wide = GridOperatingPoints->width() + Scale(30);
    // Widens the page but does not narrow it. With a grid 600 wide and a scale of 1, wide is 630
    // and the inner group gets 620, which leaves a margin of 10 inside the outer box.
    if (AutoAlignGroupBox->width() < wide) {
        AutoAlignGroupBox->resize(wide, AutoAlignGroupBox->height());
        group->resize(wide - Scale(10), group->height());
    }
    // The captions must start where the cells start, not at the grid's edge, so the x position of
    // the cell area is mapped into the group's coordinates. With columns 80 wide the header
    // becomes 240 wide and each label 80.
    if (QScrollArea* cells = GridOperatingPoints->ScrollBox()) {
        const int left = GridOperatingPoints->mapTo(group, QPoint(cells->x(), 0)).x();
        const int column = Scale(GridOperatingPoints->DesignProperties().DefaultColumnWidth);
        header->setGeometry(left, header->y(), 3 * column, header->height());
        for (QLabel* label : header->findChildren<QLabel*>()) label->setFixedWidth(column);
    }
    NewCalcValueDialog<TDUseTv>(this, "DUseTv1", CalcSource1, {QStringLiteral("t1")});
    NewCalcValueDialog<TDUsePv>(this, "DUsePv1", CalcSource1, {QStringLiteral("p1")});
    NewCalcValueDialog<TDUsePnc>(this, "DUsePnc1", CalcSource1, {QStringLiteral("p2")});
    // The grid's cells were created before the dialogs, so the connection is made explicitly here.
    // It has to follow the last NewCalcValueDialog call of this page.
    ItemControls::ConnectFQDialogs(this, GridOperatingPoints->CellParent());
}

// LessDetails has to follow the base call, which creates the groups it folds.
void TFormEditCVCurves1::Initialize(TCustomSCM3ControlValves* aSCM, const QString& aCaption) {
    TFormCustomEditCVCurves::Initialize(aSCM, aCaption);
    AutoAlignGroupBox->LessDetails();
}

// Repaints the grid when the window becomes active again, for instance after another window was in
// front. The pointer is null until BuildPage has run, and activation can come earlier. The event
// still goes on to the base class.
bool TFormEditCVCurves1::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate && GridOperatingPoints)
        GridOperatingPoints->update();
    return TFormCustomEditCVCurves::event(Event);
}

// ---- medium -------------------------------------------------------------------------

TFormEditCVCurvesMedium::TFormEditCVCurvesMedium(QWidget* AOwner)
    : TFormCustomEditCVCurves(AOwner) {
    setObjectName(QStringLiteral("FormEditCVCurvesMedium"));
}

// The dialogs are created before the groups are filled, because the item controls are connected to
// the page's value dialogs as they are added.
void TFormEditCVCurvesMedium::BuildPage() {
    NewCalcValueDialog<TDSubstances>(this, "DSubstances1", CalcSource1,
                                     {QStringLiteral("Fluidname")});
    // The dialog opens from the Concentration item but also needs the fluid it applies to, so it
    // is given the names of both items. The gas and liquid mixture dialogs follow the same scheme.
    auto* concentration = NewCalcValueDialog<TDConcentration>(
        this, "DConcentration1", CalcSource1, {QStringLiteral("Concentration")});
    concentration->SetFluidName(QStringLiteral("FluidName"));
    concentration->SetConcentrationName(QStringLiteral("Concentration"));
    auto* gas = NewCalcValueDialog<TDGasConcentration>(this, "DGasConcentration1", CalcSource1,
                                                       {QStringLiteral("GasMixture")});
    gas->SetFluidName(QStringLiteral("FluidName"));
    gas->SetGasMixtureName(QStringLiteral("GasMixture"));
    auto* liquid = NewCalcValueDialog<TDLiqConcentration>(this, "DLiqConcentration1", CalcSource1,
                                                          {QStringLiteral("LiqMixture")});
    liquid->SetFluidName(QStringLiteral("FluidName"));
    liquid->SetLiqMixtureName(QStringLiteral("LiqMixture"));

    GroupMedium = AddGroup(nullptr, Tr("Auswahl und Zustand des Mediums"), 1003);
    AddItems(GroupMedium, {"phase", "PulpeType", "GasMedium", "HumidityType", "XSpec", "FnTr",
                           "FnF", "FF", "PhiRel", "SaturatedPhase"});
    AddCheckBox(GroupMedium, "ChangePhase");
    AddCheckBox(GroupMedium, "MessageIfChangePhase");
    AddItems(GroupMedium, {"DisplayPhase", "Fluidname", "xPulp"});
    AddCheckBox(GroupMedium, "Corrosive");
    AddCheckBox(GroupMedium, "Abrasive");
    AddItems(GroupMedium, {"Concentration", "GasMixture", "LiqMixture"});
    // Lets a derived page append its fields to the end of the medium group, ahead of the
    // constants. BuildPage runs from Initialize and not from a constructor, so the override is
    // reached.
    AddSecondFluid(GroupMedium);
    GroupConstants = AddGroup(nullptr, Tr("Stoffkonstanten"), 1006);
    AddItems(GroupConstants, {"Pc", "Zn", "Formula", "Manufacturer", "Description"});
    AddSwitchGroup(GroupConstants, "RhoNRiM");
}

void TFormEditCVCurvesMedium::AddSecondFluid(TCustomAutoAlignGroupBox*) {}

void TFormEditCVCurvesMedium::Initialize(TCustomSCM3ControlValves* aSCM,
                                         const QString& aCaption) {
    TFormCustomEditCVCurves::Initialize(aSCM, aCaption);
    // The groups stay null if the base call could not build the page, hence the checks.
    if (GroupMedium) GroupMedium->LessDetails();
    if (GroupConstants) GroupConstants->LessDetails();
    // The medium counts as changed: OK hands it over.
    CalcSource1AfterCalculate();
}

TFormEditCVCurves2Medium::TFormEditCVCurves2Medium(QWidget* AOwner)
    : TFormEditCVCurvesMedium(AOwner) {
    // Replaces the object name that the base constructor has just set.
    setObjectName(QStringLiteral("FormEditCVCurves2Medium"));
}

// Mirrors the first fluid's dialogs with the items ending in V. There is no counterpart for the
// liquid mixture. As in BuildPage, the dialogs must exist before AddItems runs.
void TFormEditCVCurves2Medium::AddSecondFluid(TCustomAutoAlignGroupBox* Group) {
    NewCalcValueDialog<TDSubstances>(this, "DSubstancesV", CalcSource1,
                                     {QStringLiteral("FluidnameV")});
    auto* gas = NewCalcValueDialog<TDGasConcentration>(this, "DGasConcentrationV", CalcSource1,
                                                       {QStringLiteral("GasMixtureV")});
    gas->SetFluidName(QStringLiteral("FluidNameV"));
    gas->SetGasMixtureName(QStringLiteral("GasMixtureV"));
    auto* concentration = NewCalcValueDialog<TDConcentration>(
        this, "DConcentrationV", CalcSource1, {QStringLiteral("ConcentrationV")});
    concentration->SetFluidName(QStringLiteral("FluidNameV"));
    concentration->SetConcentrationName(QStringLiteral("ConcentrationV"));
    AddItems(Group, {"FluidnameV", "GasMixtureV", "ConcentrationV"});
}

// ---- control ------------------------------------------------------------------------

TFormEditCVCurvesControl::TFormEditCVCurvesControl(QWidget* AOwner)
    : TFormCustomEditCVCurves(AOwner) {
    setObjectName(QStringLiteral("FormEditCVCurvesControl"));
}

void TFormEditCVCurvesControl::BuildPage() {
    TAutoAlignGroupBox* group = AddGroup(nullptr, Tr("Regelungstechnische Optimierung"), 1023);
    AddItems(group, {"LoopGainRatio"});
    AddCheckBox(group, "RecommendChar");
    AddItems(group, {"Control", "SetPoint", "Measurement", "LevelDisturbance", "PressureControl",
                     "ApplicationOf", "HeaterDisturbance", "RecommendedCharacteristic", "vDyn",
                     "ControlRange", "CiBase"});
}

void TFormEditCVCurvesControl::Initialize(TCustomSCM3ControlValves* aSCM,
                                          const QString& aCaption) {
    TFormCustomEditCVCurves::Initialize(aSCM, aCaption);
    // Runs after the base call has taken the snapshot, so cancelling the page also takes back this
    // switch.
    Check(SCM(), "RecommendChar");
}

// ---- noise --------------------------------------------------------------------------

TFormEditCVCurvesNoise::TFormEditCVCurvesNoise(QWidget* AOwner) : TFormCustomEditCVCurves(AOwner) {
    setObjectName(QStringLiteral("FormEditCVCurvesNoise"));
}

// Needs no Initialize of its own: nothing is folded or switched on, and OK hands over something
// only after a real entry.
void TFormEditCVCurvesNoise::BuildPage() {
    TAutoAlignGroupBox* group = AddGroup(nullptr, Tr("Geraeuschberechnung"), 1011);
    AddItems(group, {"NoiseNormLiquid", "NoiseNormGas", "LowNoiseDesign", "dLaCo"});
}

// ---- resistors ----------------------------------------------------------------------

TFormEditCVCurvesResistor::TFormEditCVCurvesResistor(QWidget* AOwner)
    : TFormCustomEditCVCurves(AOwner) {
    setObjectName(QStringLiteral("FormEditCVCurvesResistor"));
    ActionCalcNRes = NewAction(this, "ActionCalcNRes", "Widerstandszahl",
                               "Optimale Anzahl der Widerstaende vorschlagen");
    ActionShowResistors = NewAction(this, "ActionShowResistors", "Widerstandstabelle",
                                    "Anzeige der einzelnen Widerstaende");
    ActionResOptimization =
        NewAction(this, "ActionResOptimization", "Grafische Optimierung", nullptr);
    connect(ActionCalcNRes, &QAction::triggered, this, [this] { ActionCalcNResExecute(); });
    connect(ActionShowResistors, &QAction::triggered, this,
            [this] { ActionShowResistorsExecute(); });
    connect(ActionResOptimization, &QAction::triggered, this,
            [this] { ActionResOptimizationExecute(); });
}

// The UseResistors box sits in the outer group and the rest in the nested one.
// RefreshResistorState hides the nested group when the switch is off, and the box must stay
// visible to turn it on again.
void TFormEditCVCurvesResistor::BuildPage() {
    TAutoAlignGroupBox* main = AddGroup(nullptr, Tr("Einfluss von Widerstandsstrukturen"), 1021);
    AddCheckBox(main, "UseResistors");
    GroupDetails = AddGroup(main, Tr("Widerstaende Details"), 0);
    NewCalcValueDialog<TDUsePnc>(this, "DUsePnc1", CalcSource1, {QStringLiteral("p2")});
    AddItems(GroupDetails, {"p2", "p2Res", "ResistorType", "ValveTypeRes", "InwardFlowRes", "dRes",
                            "MaSug", "FlowStateRes", "xRes", "LARes", "fl2Res", "xtRes", "zyRes",
                            "NRes", "LpAa", "LaTot"});
    UModuleWindowPages::AddActionButtons(
        GroupDetails, {ActionCalcNRes, ActionShowResistors, ActionResOptimization}, 150);
    // The resistor stages of the first point, for the stage table.
    DescriptionListViewGas = new tDescriptionListViewGasCV(this);
    DescriptionListViewGas->setObjectName(QStringLiteral("DescriptionListViewGas"));
    DescriptionListViewLiquid = new tDescriptionListViewLiquidCV(this);
    DescriptionListViewLiquid->setObjectName(QStringLiteral("DescriptionListViewLiquid"));
    // Both lists are bound to the same source and to the first operating point.
    // RefreshResistorState decides which of them is active.
    for (tDescriptionListViewResistor* list : {DescriptionListViewGas, DescriptionListViewLiquid}) {
        list->SetCalcSource(CalcSource1);
        list->SetIndex(1);
    }
    // Has to stay behind the creation of the two lists, which RefreshResistorState uses without a
    // null check.
    RefreshResistorState();
}

void TFormEditCVCurvesResistor::Initialize(TCustomSCM3ControlValves* aSCM,
                                           const QString& aCaption) {
    TFormCustomEditCVCurves::Initialize(aSCM, aCaption);
    AutoAlignGroupBox->LessDetails();
    if (GroupDetails) GroupDetails->LessDetails();
    // If the switch was already on, Check changes nothing and no calculation need follow, so the
    // refresh after it is called explicitly.
    Check(SCM(), "UseResistors");
    RefreshResistorState();
}

// The base goes first and records that a calculation ran; then the actions and lists are brought
// in line with the new results.
void TFormEditCVCurvesResistor::CalcSource1AfterCalculate() {
    TFormCustomEditCVCurves::CalcSource1AfterCalculate();
    RefreshResistorState();
}

void TFormEditCVCurvesResistor::RefreshResistorState() {
    TCustomSCM3ControlValves* d = SCM();
    const bool use = Checked(d, "UseResistors");
    // A proposal for the number of resistors needs the switch on, a resistor type above 0 and both
    // pressures. Type 0 and the -1 of a missing switch both fail the test, while type 1 with p2
    // and p2Res available passes.
    const bool nRes = use && Status(d, "ResistorType") > 0 && IsAvail(CalcValue(d, "p2")) &&
                      IsAvail(CalcValue(d, "p2Res"));
    ActionCalcNRes->setEnabled(nRes);
    if (GroupDetails) GroupDetails->setVisible(use);
    // The stages of the first operating point. The list may be null or empty, and both mean there
    // is no table to show.
    const std::vector<tAResistor>* stages = d ? d->GetResistorList(1) : nullptr;
    const bool any = stages && !stages->empty();
    ActionShowResistors->setEnabled(any);
    // The graphic plots LaTot, so that value must be available in addition to what the proposal
    // needs.
    ActionResOptimization->setEnabled(nRes && IsAvail(CalcValue(d, "LaTot")));
    const int32_t phase = Status(d, "Phase");
    // At most one list is active: gas for the three gaseous phases, liquid for phLiquid, and
    // neither for another phase or without stages.
    DescriptionListViewGas->SetActive(any &&
                                      (phase == phVapour || phase == phGas || phase == phGasOp));
    DescriptionListViewLiquid->SetActive(any && phase == phLiquid);
}

void TFormEditCVCurvesResistor::ActionCalcNResExecute() {
    PostChanges();
    if (TCustomSCM3ControlValves* d = SCM()) d->MCMControlValves1()->DoNResCalculation();
}

int TFormEditCVCurvesResistor::ExecuteResistorTable(QDialog& Dialog) {
    return Dialog.exec();
}

void TFormEditCVCurvesResistor::ActionShowResistorsExecute() {
    ActionShowResistors->setEnabled(false);
    // Sets the action's state again on every way out, including the early return. It follows the
    // document instead of simply enabling, since the stages may be gone by then. The form is
    // declared later, so it is destroyed before this runs.
    auto enable = qScopeGuard([this] { RefreshResistorState(); });
    PostChanges();
    TCustomSCM3ControlValves* d = SCM();
    if (!d) return;
    TFormResistorDetailsCV form(this);
    // Anything but phLiquid uses the gas list, including a missing phase switch, whose state is
    // -1.
    tDescriptionListViewResistor* view =
        Status(d, "Phase") == phLiquid ? DescriptionListViewLiquid : DescriptionListViewGas;
    if (view == DescriptionListViewGas) {
        const int32_t type = Status(d, "ResistorType");
        // Only the gas list is given the resistor type. The -1 of a missing switch must not be
        // cast to the enum.
        if (type >= 0) view->SetResistorType(teResistorType(type));
    }
    form.InitFromDocument(d, view);
    ExecuteResistorTable(form);
}

void TFormEditCVCurvesResistor::ActionResOptimizationExecute() {
    TCustomSCM3ControlValves* d = SCM();
    if (!d) return;
    // The form is shown without blocking and outlives this method. The smart pointer covers the
    // setup only; after release the page, as its Qt parent, deletes it.
    auto form = std::make_unique<TFormShowGraphics>(this);
    // Automatic stays off while the axes and limits are set one by one, and goes on again once the
    // last limit is in place.
    form->SetAutomatic(false);
    form->SetUseZAxis(true);
    form->InitParameters(CalcSource1, d->CalcParameterByName(QStringLiteral("LaTot")), true);
    form->RefreshParameterList();
    form->SetXParameterName(QStringLiteral("p2"));
    form->SetZParameterName(QStringLiteral("NRes"));
    form->SetMaxNoOfCurves(cOptimizationCurves);
    form->SetMaxNoOfPoints(cOptimizationPoints);
    form->SetXmin(0);
    // The outlet pressure on the x axis runs up to the inlet pressure: with p1 at 10 the axis
    // covers 0 to 10.
    form->SetXMax(CalcValue(d, "p1"));
    form->SetZmin(1);
    // NRes runs from 1 to 10 with at most 10 curves, which leaves room for one curve per whole
    // number of resistors. Changing cOptimizationCurves moves both limits together.
    form->SetZmax(cOptimizationCurves);
    form->SetAutomatic(true);
    form->show();
    // Owned by the page from here on.
    form.release();
}
