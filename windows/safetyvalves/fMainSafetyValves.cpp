/*
 * Builds the window for sizing safety valves: four tab pages of fields bound by name to items of
 * one calculation document, their dialogs, two actions and a grid with one column for each outlet
 * section. The constructor creates the document, dialogs, actions and pages in that order, as each
 * step uses objects from the ones before; FormCreate then binds the document and sets the first
 * layout. From there the document drives the window: its callbacks switch the fluid groups, the
 * fire-case fields and the navigation. The fire-case switch can be changed from the action or from
 * a check box, and both ways end in the same document item. Printing reuses the grid and leaves
 * out what is not in use.
 */
#include "windows/safetyvalves/fMainSafetyValves.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UFQMainFormPageList.h"
#include "core/windows/UModuleWindowPages.h"
#include "core/windows/YRKNavBar.h"
#include "modules/safetyvalves/DSafetyValves.h"
#include "modules/safetyvalves/SCMSafetyValves.h"
#include "modules/safetyvalves/fSafetyValveDataBase.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/ModuleWindowDialogs.h"

#include <QAction>
#include <QScopeGuard>
#include <QTabWidget>

namespace {

// Constructing this object at load time also builds the class record through ClassInfo(). As the
// record is completed first, it outlives this object at shutdown.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainSafetyValves::ClassInfo());

// Texts with a placeholder are translated before the number is put in, as with the column titles
// of the grid, so one translated entry serves all the sections.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The form's detail level: every group and control shows at the high level.
constexpr TEDetailLevel cLevel = dlHigh;
// Label, edit and unit columns of a field (unscaled).
constexpr int32_t cFieldWidth = 700;
// The help context of the pages' top-level groups.
constexpr int32_t cPageHelp = 7001;
// The four outlet sections of the grid.
constexpr int32_t cSections = 4;

// The field of the item among the controls made for a group.
TCalcNumContainer* FieldOf(const QList<QWidget*>& Controls, const QString& ItemName) {
    // The first match wins, and controls of another class are skipped. The name is compared
    // without regard to case, so "t1" would also find "T1". The search covers only the list passed
    // in, which separates fields of the same item in different groups.
    for (QWidget* control : Controls)
        if (auto* field = qobject_cast<TCalcNumContainer*>(control))
            if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0) return field;
    // Reached when an entry is removed or renamed in CreatePages but not in the matching FieldOf
    // call. The window then fails while it is built, not later through a null field pointer.
    throw EFQInternal(QStringLiteral("TFormFluvonMainSafetyValves: no field %1").arg(ItemName));
}

// A switch that is null counts as not checked, so callers can pass what the document returns
// without a test of their own.
bool Checked(const TCalcSwitch* Switch) {
    return Switch && Switch->GetChecked();
}

} // namespace

// CreateActions has to run before CreatePages, because the valve selection group places a button
// for ActionSelectValve. CreateDialogs comes earlier still, because the fields and the grid take
// the dialog pointers.
TFormFluvonMainSafetyValves::TFormFluvonMainSafetyValves(QWidget* AOwner)
    : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainSafetyValves"));
    setWindowTitle(Tr("Sicherheitsventile"));
    SCMSafetyValves1 = UModuleWindowPages::AddDocument<TSCMSafetyValves>(*this, "SCMSafetyValves1");
    CalcNumContAllign->SetWidth(cFieldWidth);
    CreateDialogs();
    CreateActions();
    CreatePages();
}

// Releases the document while the window's own part is still intact; the base destructor and Qt's
// deletion of the children follow only after this body.
TFormFluvonMainSafetyValves::~TFormFluvonMainSafetyValves() {
    UModuleWindowPages::ReleaseDocument(*this, SCMSafetyValves1);
}

const TClassInfo* TFormFluvonMainSafetyValves::ClassInfo() {
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainSafetyValves>(
        QStringLiteral("TFormFluvonMainSafetyValves"));
    return &info;
}

// Creates every dialog as a child of the window. Where a dialog serves items whose names differ
// from case to case, such as the loss coefficients, the item is named once in the braces and again
// through a setter, and both have to refer to the same item.
void TFormFluvonMainSafetyValves::CreateDialogs() {
    using namespace ModuleWindowDialogs;
    DSubstances1 = NewSubstances1(this, CalcSource);
    DSubstances2 = NewSubstances2(this, CalcSource);
    DConcentration1 =
        NewCalcValueDialog<TDConcentration>(this, "DConcentration1", CalcSource, {"Concentration"});
    DConcentration2 = NewConcentration2(this, CalcSource);
    DGasConcentration1 = NewCalcValueDialog<TDGasConcentration>(this, "DGasConcentration1",
                                                                CalcSource, {"GasMixture"});
    DGasConcentration2 = NewGasConcentration2(this, CalcSource);
    DLiqConcentration1 = NewCalcValueDialog<TDLiqConcentration>(this, "DLiqConcentration1",
                                                                CalcSource, {"LiqMixture"});
    DUseTv1 = NewUseTv(this, "DUseTv1", CalcSource, "t1");
    DUseTv2 = NewUseTv(this, "DUseTv2", CalcSource, "tIns", QStringLiteral("tIns"));
    DUsePv1 = NewUsePv(this, "DUsePv1", CalcSource, "p1");
    // The names with a trailing 1 keep this dialog apart from the outlet pipe: DN, PN, DaP, DiP
    // and tp without a number are rows of the section grid, and section 1 of that grid uses them
    // unchanged.
    DPipeClass1 = NewCalcValueDialog<TDPipeClass>(this, "DPipeClass1", CalcSource, {"DN1", "PN1"});
    DPipeClass1->ItemNames()->SetDN(QStringLiteral("DN1"));
    DPipeClass1->ItemNames()->SetPN(QStringLiteral("PN1"));
    DPipeClass1->ItemNames()->SetDiP(QStringLiteral("DiP1"));
    DPipeClass1->ItemNames()->SetDaP(QStringLiteral("DaP1"));
    DPipeClass1->ItemNames()->SetTP(QStringLiteral("TP1"));
    DSafetyValve2 = NewCalcValueDialog<TDSafetyValve2>(
        this, "DSafetyValve2", CalcSource,
        {"VManufacturer", "VSeries", "OnlyFittingValves", "AllValves", "VMaterial"});
    // This dialog is attached to the hMaxValve field when the pages are built, but
    // SCMSafetyValves1AfterLastCalculate takes it away again whenever there is no suggested value
    // to offer.
    DUseHOpt1 = NewCalcValueDialog<TDUseHOpt>(this, "DUseHOpt1", CalcSource, {"hMaxValve"});
    DUseHOpt1->SetHSuggName(QStringLiteral("HSugg"));
    DUseHOpt1->SethMaxValveName(QStringLiteral("hMaxValve"));
    DZetaI1 = NewCalcValueDialog<TDZeta>(this, "DZetaI1", CalcSource, {"ZetaI1"});
    DZetaI1->SetZetaName(QStringLiteral("ZetaI1"));
    // One dialog for each outlet section, with the array index one below the section number. For s
    // = 0 the item has no suffix; for s = 2 the object is DZetaO3 and the item ZetaIP3.
    // CreateSectionGrid relies on this order when it gives the dialogs to the cells.
    for (int32_t s = 0; s < cSections; ++s) {
        const QString zeta =
            s == 0 ? QStringLiteral("ZetaI") : QStringLiteral("ZetaIP%1").arg(s + 1);
        // The temporary byte array behind constData() lives until the end of this statement, so
        // the pointer is valid during the call but must not be kept in a variable.
        DZetaO[s] = NewCalcValueDialog<TDZeta>(
            this, QStringLiteral("DZetaO%1").arg(s + 1).toLatin1().constData(), CalcSource,
            {s == 0 ? QStringLiteral("Zetai") : QStringLiteral("ZetaiP%1").arg(s + 1)});
        DZetaO[s]->SetZetaName(zeta);
    }
}

// Creates the actions before the pages exist. Their handlers use pages and fields, but run only on
// a trigger, when the window is complete.
void TFormFluvonMainSafetyValves::CreateActions() {
    ActionSelectValve = new QAction(Tr("Ventil waehlen"), this);
    ActionSelectValve->setObjectName(QStringLiteral("ActionSelectValve"));
    ActionSelectValve->setToolTip(Tr("Ventil aus Katalog auswaehlen"));
    ActionSelectValve->setProperty("Category", QStringLiteral("Berechnen"));
    ActionSelectValve->setProperty("ImageIndex", 222);
    connect(ActionSelectValve, &QAction::triggered, this, [this] { ActionSelectValveExecute(); });
    // The action checks itself when executed.
    ActionFireCase = new QAction(Tr("Brandfall"), this);
    ActionFireCase->setObjectName(QStringLiteral("ActionFireCase"));
    ActionFireCase->setProperty("Category", QStringLiteral("Berechnen"));
    // Being checkable, the action has already changed its state when triggered arrives, so the
    // handler reads the new state from isChecked().
    ActionFireCase->setCheckable(true);
    connect(ActionFireCase, &QAction::triggered, this, [this] { ActionFireCaseExecute(); });
}

// Fills the four pages in the order in which they appear as tabs. AddControls returns the controls
// it made; the lists are kept only where a single field is needed later for hiding, for scrolling
// into view or for changing its dialog.
void TFormFluvonMainSafetyValves::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    TAutoAlignGroupBox* medium =
        AddModulePage(*this, QStringLiteral("cxTabSheet1"), Tr("Medium"), cPageHelp, cLevel);
    AddControls(*this, AddHeadedGroup(medium, Tr("Berechnungskopf"), 7002, cLevel),
                {{"Identifier"},
                 {"Author"},
                 {"WhenCreated", {O::coReadOnlyEdit, O::coSameRow}},
                 {"Revisor"},
                 {"WhenModified", {O::coReadOnlyEdit, O::coSameRow}}},
                cLevel);
    const QList<QWidget*> state = AddControls(
        *this, AddHeadedGroup(medium, Tr("Auswahl und Zustand des Mediums"), 7003, cLevel),
        {{"FluidState", {O::coList}},
         {"Fluidname", {}, nullptr, DSubstances1},
         {"PulpeType", {O::coList}},
         {"Concentration", {}, nullptr, DConcentration1},
         {"GasMixture", {}, nullptr, DGasConcentration1},
         {"LiqMixture", {}, nullptr, DLiqConcentration1},
         {"xConc", {O::coDigits11}},
         {"Fluidname2", {}, nullptr, DSubstances2},
         {"Concentration2", {}, nullptr, DConcentration2},
         {"GasMixture2", {}, nullptr, DGasConcentration2},
         {"Phase", {O::coList}},
         {"SaturatedPhase", {O::coList}},
         {"DisplayPhase", {O::coList, O::coNoValueIcon}},
         {"FlashType", {O::coList}},
         {"GasMedium", {O::coList}},
         {"LiqMedium"},
         {"HumidityType", {O::coList}},
         {"XSpec"},
         {"FnTr"},
         {"FnF"},
         {"FF"},
         {"PhiRel"},
         {"t1", {}, nullptr, DUseTv1},
         {"x"},
         {"xMv1"},
         {"ChangePhase", {O::coCheckBox}},
         {"UseExtFluid", {O::coCheckBox, O::coSameRow}},
         {"ShowFireCase", {O::coCheckBox}},
         {"FireSizingMethod", {O::coList}},
         {"MustCorrosive", {O::coCheckBox}}},
        cLevel);
    // T1 also appears in the group for the relieving conditions. Searching only the state group
    // picks this field, which SetShowTwoFluids shows while the other one is hidden together with
    // its group.
    CalcNumContainerT1TwoPhase = FieldOf(state, QStringLiteral("t1"));
    CalcNumContainerT1TwoPhase->setObjectName(QStringLiteral("CalcNumContainerT1TwoPhase"));

    // The groups that depend on the fluid layout are kept in members. This one belongs to the
    // one-fluid layout.
    AutoAlignGroupBoxPropConst = AddHeadedGroup(medium, Tr("Stoffkonstanten"), 7005, cLevel);
    AutoAlignGroupBoxPropConst->setObjectName(QStringLiteral("AutoAlignGroupBoxPropConst"));
    AddControls(*this, AutoAlignGroupBoxPropConst,
                {{"StandardConditions"}, {"TN0"}, {"PN0"}, {"RhoNL"}, {"Zn"}, {"Pc"}, {"Tc"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(medium, Tr("Auslegungsparameter"), 1002, cLevel),
                {{"tMinDesign"}, {"tDesign"}, {"pDesign"}, {"tOperate"}, {"pOperate"}}, cLevel);
    AddControls(*this, AddHeadedGroup(medium, Tr("Druecke"), 0, cLevel),
                {{"psp"},
                 {"cdtp"},
                 {"Accumulation", {}, "UseAccumulation"},
                 {"p1", {}, nullptr, DUsePv1},
                 {"p0a"},
                 {"pae"},
                 {"pu"},
                 {"ExtPType", {O::coList}}},
                cLevel);
    AutoAlignGroupBoxSinglePhaseOp =
        AddHeadedGroup(medium, Tr("Stoffdaten bei Abblasebedingungen"), 7004, cLevel);
    AutoAlignGroupBoxSinglePhaseOp->setObjectName(QStringLiteral("AutoAlignGroupBoxSinglePhaseOp"));
    AddControls(*this, AutoAlignGroupBoxSinglePhaseOp,
                {{"T1", {}, nullptr, DUseTv1},
                 {"PvW1"},
                 {"Pv1"},
                 {"Tv1"},
                 {"Z1"},
                 {"Rho1"},
                 {"Kappa1"},
                 {"ViscosityType", {O::coSwitchGroup}},
                 {"dHvp"}},
                cLevel);
    // Pc and Tc are listed again, because the group of substance constants that contains them is
    // hidden in the two-fluid layout.
    AutoAlignGroupBoxLiqPhaseOp =
        AddHeadedGroup(medium, Tr("Stoffdaten der Fluessigkeit"), 7004, cLevel);
    AutoAlignGroupBoxLiqPhaseOp->setObjectName(QStringLiteral("AutoAlignGroupBoxLiqPhaseOp"));
    AddControls(*this, AutoAlignGroupBoxLiqPhaseOp,
                {{"Pv1"},
                 {"Tv1"},
                 {"Z1"},
                 {"Rho1"},
                 {"Kappa1"},
                 {"ViscosityType", {O::coSwitchGroup}},
                 {"Pc"},
                 {"Tc"}},
                cLevel);
    // Shown and hidden together with the liquid group. The reference conditions appear here again,
    // since the constants group is not visible at the same time.
    AutoAlignGroupBoxGasPhaseOp = AddHeadedGroup(medium, Tr("Stoffdaten des Gases"), 7005, cLevel);
    AutoAlignGroupBoxGasPhaseOp->setObjectName(QStringLiteral("AutoAlignGroupBoxGasPhaseOp"));
    AddControls(*this, AutoAlignGroupBoxGasPhaseOp,
                {{"StandardConditions"}, {"TN0"}, {"PN0"}, {"Z12"}, {"Zn2"}, {"Pv12"}, {"Tv12"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(medium, Tr("Zweiphasenstroemung"), 7005, cLevel),
                {{"EnterAPI520", {O::coList}}, {"rho1Mix"}, {"OmegaS"}, {"cISO"}, {"nISO"}},
                cLevel);

    TAutoAlignGroupBox* fire = AddModulePage(*this, QStringLiteral("cxTabSheetPageFireCase"),
                                             Tr("Brandfall"), cPageHelp, cLevel);
    const QList<QWidget*> vessel =
        AddControls(*this, AddHeadedGroup(fire, Tr("Behaelterdaten"), 7008, cLevel),
                    {{"Tankshape", {O::coList}},
                     {"Orientation", {O::coList}},
                     {"CylEnds", {O::coList}},
                     {"ficaD"},
                     {"ficaF"},
                     {"ficaH"},
                     {"WettedArea"}},
                    cLevel);
    // The first field of the fire-case page. Both ways of switching the fire case on scroll to it,
    // so the user starts at the vessel data.
    CalcNumContainerTankshape = FieldOf(vessel, QStringLiteral("Tankshape"));
    const QList<QWidget*> fireCase =
        AddControls(*this, AddHeadedGroup(fire, Tr("Brandfall"), 7008, cLevel),
                    {{"FireSizingMethod", {O::coList}},
                     {"GoodDrainage", {O::coCheckBox}},
                     {"Insulation", {O::coList}},
                     {"KIns"},
                     {"DIns"},
                     {"TIns", {}, nullptr, DUseTv2},
                     {"EnvFactor"},
                     {"ficaQ"},
                     {"dHvp"},
                     {"Qm"}},
                    cLevel);
    // The member and object name say dHvT while the item is dHvp. The same item is also shown
    // among the properties at relieving conditions, so the separate name tells the two fields
    // apart.
    CalcNumContainerdHvT = FieldOf(fireCase, QStringLiteral("dHvp"));
    CalcNumContainerdHvT->setObjectName(QStringLiteral("CalcNumContainerdHvT"));
    CalcNumContainerQm = FieldOf(fireCase, QStringLiteral("Qm"));
    CalcNumContainerQm->setObjectName(QStringLiteral("CalcNumContainerQm"));

    TAutoAlignGroupBox* valve = AddModulePage(*this, QStringLiteral("cxTabSheetPage2"),
                                              Tr("Sicherheitsventil"), cPageHelp, cLevel);
    const QList<QWidget*> capacity =
        AddControls(*this, AddHeadedGroup(valve, Tr("Benoetigte Durchflusskapazitaet"), 0, cLevel),
                    {{"ShowFireCase", {O::coCheckBox}}, {"QmOrQv", {O::coSwitchGroup}}}, cLevel);
    // The box is taken by position, so ShowFireCase has to remain the first entry of this group.
    CalcCheckBoxShowFireCase = qobject_cast<TCalcCheckBox*>(capacity.value(0));
    CalcCheckBoxShowFireCase->setObjectName(QStringLiteral("CalcCheckBoxShowFireCase"));
    // Only this box has the handler. The ShowFireCase box on the medium page changes the same item
    // but does not lead to another page.
    CalcCheckBoxShowFireCase->OnSwitchChanged = [this](QObject*) {
        CalcCheckBoxShowFireCaseSwitchChanged();
    };
    TAutoAlignGroupBox* selection = AddHeadedGroup(valve, Tr("Ventilauswahl"), 1024, cLevel);
    // The entries of this group are added in two calls, so that the selection button stands
    // between the valve data and the database switches.
    AddControls(*this, selection,
                {{"Norm", {O::coList}},
                 {"UseSteamEq", {O::coCheckBox}},
                 {"VManufacturer", {}, nullptr, DSafetyValve2},
                 {"VSeries", {}, nullptr, DSafetyValve2},
                 {"VMaterial", {}, nullptr, DSafetyValve2},
                 {"AllValves", {O::coHidden}, nullptr, DSafetyValve2},
                 {"OnlyFittingValves", {}, nullptr, DSafetyValve2},
                 {"TypeNo", {O::coHidden}}},
                cLevel);
    // Uses the action itself, not a copy, so the button, the toolbar and the menu are disabled
    // together while a selection is open.
    AddActionButtons(selection, {ActionSelectValve}, 169);
    AddControls(*this, selection,
                {{"ValveFromDatabase", {O::coCheckBox}},
                 {"ValveFromFQ4Database", {O::coCheckBox, O::coHidden}},
                 {"FilterValveDatabase", {O::coCheckBox, O::coHidden}}},
                cLevel);
    const QList<QWidget*> configuration =
        AddControls(*this, AddHeadedGroup(valve, Tr("Ventilkonfiguration"), 7006, cLevel),
                    {{"PRVType", {O::coList}},
                     {"OpeningChar", {O::coList}},
                     {"Connection", {O::coList}},
                     {"Bellows", {O::coList}},
                     {"hMaxValve", {}, "UsehMax", DUseHOpt1},
                     {"hSugg"},
                     {"hgmax"},
                     {"hlmax"},
                     {"BellowsUsed", {O::coCheckBox}},
                     {"AllowedOverpressure"},
                     {"Kw"},
                     {"Kb"},
                     {"UseRD", {O::coCheckBox}},
                     {"Kc"}},
                    cLevel);
    // Kept because the dialog of this field changes with the result of the calculation.
    CalcNumContainerhMaxValve = FieldOf(configuration, QStringLiteral("hMaxValve"));
    CalcNumContainerhMaxValve->setObjectName(QStringLiteral("CalcNumContainerhMaxValve"));
    AddControls(*this, AddHeadedGroup(valve, Tr("Sicherheitsventil"), 7006, cLevel),
                {{"AlphaWxLiquid"},
                 {"AlphaWxGas"},
                 {"AlphaWLiquid"},
                 {"AlphaWGas"},
                 {"kASMELiquid"},
                 {"kASMEGas"},
                 {"AlphaWMix"},
                 {"A0ord0", {O::coSwitchGroup}},
                 {"SeriesInfo", {O::coHidden}},
                 {"ManualDN", {O::coCheckBox}},
                 {"PipeClass", {}, nullptr, DPipeClass1},
                 {"DNV1", {O::coList}},
                 {"DNValve1"},
                 {"DNV2", {O::coList}},
                 {"DNValve2"},
                 {"ListPN", {O::coList}},
                 {"ListPN2", {O::coList}}},
                cLevel);
    AddControls(*this, AddHeadedGroup(valve, Tr("Ergebnisse"), 7007, cLevel),
                {{"AlphaWCalc"},
                 {"A0Calc"},
                 {"QmT"},
                 {"QvT"},
                 {"QnT"},
                 {"Res"},
                 {"Phi"},
                 {"FlowType", {O::coNoValueIcon}},
                 {"xacp"},
                 {"psi"},
                 {"ReAct"},
                 {"KviAct"},
                 {"Ksh"},
                 {"Kn"},
                 {"Fr"},
                 {"Lw"},
                 {"LA"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(valve, Tr("Einsatzbereich"), 0, cLevel),
                {{"Liquid", {O::coCheckBox}},
                 {"Gas", {O::coCheckBox}},
                 {"OverheatedSteam", {O::coCheckBox}},
                 {"HeatTransfer", {O::coCheckBox}},
                 {"Corrosive", {O::coCheckBox}},
                 {"CleanService", {O::coCheckBox}},
                 {"ptAccToAPI526", {O::coCheckBox}},
                 {"SaturatedSteam", {O::coCheckBox, O::coHidden}},
                 {"tmin"},
                 {"tmax"},
                 {"pmin"},
                 {"pmax"},
                 {"Pa0p0"}},
                cLevel);

    TAutoAlignGroupBox* pipes = AddModulePage(*this, QStringLiteral("cxTabSheetPage3"),
                                              Tr("Rohrleitungen"), cPageHelp, cLevel);
    AddControls(*this, AddHeadedGroup(pipes, Tr("Rohrleitung"), 7008, cLevel),
                {{"qmType", {O::coList}}}, cLevel);
    AddControls(*this, AddHeadedGroup(pipes, Tr("Zuleitung"), 7008, cLevel),
                {{"UsePipe1", {O::coCheckBox}},
                 {"MaterialClass1", {O::coList}},
                 {"Condition1", {O::coList}},
                 {"K1"},
                 {"ZetaI1", {}, nullptr, DZetaI1},
                 {"l1inp"},
                 {"dp1"},
                 {"zetaZ1"},
                 {"l1"},
                 {"deltap1"},
                 {"u1"},
                 {"lambdaPipe1"},
                 {"Re1"}},
                cLevel);
    // The group holds what applies to the outlet as a whole. Values that differ from section to
    // section are in the grid, which is added last and so follows these fields.
    TAutoAlignGroupBox* outlet = AddHeadedGroup(pipes, Tr("Ableitung"), 0, cLevel);
    AddControls(*this, outlet,
                {{"UsePipe", {O::coCheckBox}},
                 {"MaterialClass", {O::coList}},
                 {"Condition", {O::coList}},
                 {"MAWP", {}, "UseMAWP"},
                 {"maxdp2"},
                 {"pae"},
                 {"deltap"},
                 {"zetaZ"},
                 {"l"}},
                cLevel);
    CreateSectionGrid(outlet);

    // The indices follow the AddModulePage calls above: medium 0, fire case 1, valve 2, pipes 3. A
    // new page in between needs these numbers adjusted, or the fire-case handlers would open the
    // wrong tab.
    cxTabSheet1 = PageControlDialog->widget(0);
    cxTabSheetPageFireCase = PageControlDialog->widget(1);
    cxTabSheetPage2 = PageControlDialog->widget(2);
    cxTabSheetPage3 = PageControlDialog->widget(3);
    PageControlDialog->setCurrentWidget(cxTabSheet1);
}

// Works in two stages: the item table describes which document item belongs to each row and
// section, and the grid creates its controls from that table. Dialogs and print handlers are
// attached only after the controls exist.
void TFormFluvonMainSafetyValves::CreateSectionGrid(TAutoAlignGroupBox* Group) {
    CalcItemTable1 = new TCalcItemTable(this);
    CalcItemTable1->setObjectName(QStringLiteral("CalcItemTable1"));
    CalcItemTable1->SetAutoRow(false);
    CalcItemTable1->SetAutoCol(false);
    // Counting from 1 makes the column index equal to the section number, which the name template
    // needs. CalcControlGrid1WantPrintCol adds the same offset again.
    CalcItemTable1->SetFirstColIndex(1);
    // Section 1 shows the row's item, sections 2 to 4 the item with "P"
    // and the section number.
    CalcItemTable1->SetCalcItemNameTemplate(QStringLiteral("%CalcItemNameP%ColIndex"));
    // Example for the row Zetai: column 1 gives Zetai, column 3 gives ZetaiP3.
    CalcItemTable1->SetCalcItemNameFirstColTemplate(QStringLiteral("%CalcItemName"));
    std::vector<TCitColumn> columns;
    for (int32_t s = 1; s <= cSections; ++s)
        columns.push_back(TCitColumn{Tr("Abschnitt %1").arg(s), QString(), QString()});
    CalcItemTable1->SetColumns(columns);
    struct TRow {
        const char* Item;
        const char16_t* Short;
        int32_t RadioState; // -1: no radio switch
    };
    // UsePipe has to stay the first row, because printing leaves out row 0 by its index. Rows with
    // the same radio state belong to the same choice of EnterDi: DN and PN form state 0, DaP and
    // tp state 1, and DiP state 2. The captions are UTF-16 because some of them contain Greek
    // letters.
    const TRow rows[] = {
        {"UsePipe", nullptr, -1}, {"DN", u"DN", 0},     {"PN", u"PN", 0},     {"DaP", u"Do", 1},
        {"tp", u"tp", 1},         {"DiP", u"Di", 2},    {"K", u"k", -1},      {"Zetai", u"ζi", -1},
        {"Linp", u"l", -1},       {"dp", u"Δp", -1},    {"Zetal", u"ζl", -1}, {"lambdai", u"λ", -1},
        {"p1i", u"p1", -1},       {"pEi", u"pe", -1},   {"p2i", u"p2", -1},   {"t1i", u"t1", -1},
        {"t2i", u"t2", -1},       {"Ma1i", u"Ma1", -1}, {"MaEi", u"MaE", -1}, {"Ma2i", u"Ma2", -1},
        {"umi", u"uM", -1},       {"rhoMi", u"ϱM", -1},
    };
    std::vector<TCitRow> table;
    for (const TRow& r : rows) {
        TCitRow row;
        row.CalcItemName = QString::fromLatin1(r.Item);
        row.RowName = row.CalcItemName;
        // Without a short caption the field keeps its default, which here concerns only UsePipe.
        if (r.Short) row.ShortCaption = QString::fromUtf16(r.Short);
        // State 0 is a valid choice, so the test has to be for -1 and not for a value other than
        // zero.
        if (r.RadioState >= 0) {
            row.RadioSwitchName = QStringLiteral("EnterDi");
            row.RadioSwitchState = r.RadioState;
        }
        table.push_back(row);
    }
    CalcItemTable1->SetRows(table);
    CalcItemTable1->SetCalcSource(CalcSource);

    CalcControlGrid1 = new TCalcControlGrid(Group);
    CalcControlGrid1->setObjectName(QStringLiteral("CalcControlGrid1"));
    CalcControlGrid1->DesignProperties().CalcInfoIcons = {
        iiNote, iiLookOverwritten, iiLookedUp, iiCalcOverwritten, iiCalculated, iiTroubleMaker};
    CalcControlGrid1->SetCalcItemTable(CalcItemTable1);
    CalcControlGrid1->resize(Group->width(), CalcControlGrid1->height());
    // The cells must exist before the loop below, which asks the rows for their controls in order
    // to set the dialogs.
    UModuleWindowPages::RecreateGridControls(CalcControlGrid1);
    // Gives each section's loss coefficient its own dialog: s = 2 is the cell of section 3 and
    // receives DZetaO[2]. The row is found by its item name, so rows can be added or moved without
    // a change here. A cell that is not a number field is left alone.
    for (int32_t s = 0; s < cSections; ++s)
        for (int32_t r = 0; r < CalcControlGrid1->Rows().Count(); ++r) {
            TCcgRow* row = CalcControlGrid1->Rows().Items(r);
            if (row->CalcItemName.compare(QLatin1String("Zetai"), Qt::CaseInsensitive) != 0)
                continue;
            if (auto* cell = qobject_cast<TCalcNumContainer*>(row->GetCalcControls(s)))
                cell->SetDialog(DZetaO[s]);
        }
    CalcControlGrid1->OnWantPrintRow = [this](QObject*, int32_t ARowIndex, bool& WantPrint) {
        CalcControlGrid1WantPrintRow(ARowIndex, WantPrint);
    };
    CalcControlGrid1->OnWantPrintCol = [this](QObject*, int32_t AColIndex, bool& WantPrint) {
        CalcControlGrid1WantPrintCol(AColIndex, WantPrint);
    };
    UModuleWindowPages::AddControl(Group, CalcControlGrid1);
}

void TFormFluvonMainSafetyValves::FormCreate() {
    // The document is bound before the base steps, and GetMySCM depends on it in every handler
    // below.
    SetSuperCalcModule(SCMSafetyValves1);
    TFormFluvonMain::FormCreate();
    // Applied from the other state, the one-fluid layout is set in full.
    FShowTwoFluids = true;
    // Works only because the flag was set to the opposite value just before; with equal values the
    // method returns early and the two-fluid groups would remain visible.
    SetShowTwoFluids(false);
    SCMSafetyValves1->AfterLastCalculate = [this](QObject*) {
        SCMSafetyValves1AfterLastCalculate();
    };
    // Both fields start hidden and come into view through CalcSourceAfterDataChange once the fire
    // case is switched on.
    CalcNumContainerQm->SetInvisible(true);
    CalcNumContainerdHvT->SetInvisible(true);
    DSubstances2->SetHideSol(true);
    UModuleWindowPages::AddToStandardBar(*this, {ActionSelectValve});
    // "Berechnen": characteristics, valve, fire case, then undo in a group of its own.
    UModuleWindowPages::InsertIntoCalculateMenu(*this, {ActionSelectValve, ActionFireCase});
}

TSCMSafetyValves* TFormFluvonMainSafetyValves::GetMySCM() const {
    // Null for no document as well as for one of another class; the handlers test this before they
    // use it.
    return qobject_cast<TSCMSafetyValves*>(SuperCalcModule());
}

void TFormFluvonMainSafetyValves::SetShowTwoFluids(bool Two) {
    // This runs after each calculation, so an unchanged state must cost nothing; realigning the
    // pages each time would disturb the user's input.
    if (Two == FShowTwoFluids) return;
    FShowTwoFluids = Two;
    AutoAlignGroupBoxSinglePhaseOp->SetInvisible(Two);
    AutoAlignGroupBoxPropConst->SetInvisible(Two);
    AutoAlignGroupBoxLiqPhaseOp->SetInvisible(!Two);
    AutoAlignGroupBoxGasPhaseOp->SetInvisible(!Two);
    // The t1 field in the state group is the replacement for T1 in the one-fluid group. With two
    // fluids that group is hidden and this field appears; with one fluid it is the other way
    // round, so the temperature can be entered in exactly one of the two places.
    CalcNumContainerT1TwoPhase->SetInvisible(!AutoAlignGroupBoxSinglePhaseOp->Invisible());
    // The pages and the navigation follow the groups now shown.
    AlignPages();
    if (dxNavBarGroups) dxNavBarGroups->RefreshStructure(nullptr, false);
}

void TFormFluvonMainSafetyValves::SCMSafetyValves1AfterLastCalculate() {
    TSCMSafetyValves* scm = GetMySCM();
    if (!scm) return;
    try {
        const TCalcParameter* suggested = scm->hSugg();
        // The suggestion counts only if the document has the parameter, uses it at present and
        // holds an available value. The null test has to come first, as the other two calls go
        // through the pointer.
        const bool offer =
            suggested && suggested->GetUtilized() && MathUtil::IsAvail(suggested->GetCalcValue());
        // Passing nullptr removes the dialog, so the field does not offer to take over a
        // suggestion that does not exist.
        CalcNumContainerhMaxValve->SetDialog(offer ? DUseHOpt1 : nullptr);
        SetShowTwoFluids(scm->FluidState()->GetSwitchStatus() == fsTwoPhaseTwoFluid);
    } catch (...) {
        // A layout that cannot be refreshed now is refreshed after the next
        // calculation; the fire-case action follows all the same.
    }
    // Stands outside the try block, so it also runs when the layout could not be refreshed.
    // setChecked does not emit triggered, so bringing the action into line does not call
    // ActionFireCaseExecute and start a loop.
    ActionFireCase->setChecked(Checked(scm->ShowFireCase()));
}

// Carries the action's new state into the document. Switching off leaves the fire-case page if it
// is in front; switching on opens it and scrolls to the vessel shape.
void TFormFluvonMainSafetyValves::ActionFireCaseExecute() {
    TSCMSafetyValves* scm = GetMySCM();
    const bool on = ActionFireCase->isChecked();
    // Done before the document is changed, so the window is no longer on the fire-case page when
    // the reactions to the switch begin. Any other page stays in front.
    if (PageControlDialog->currentWidget() == cxTabSheetPageFireCase && !on)
        PageControlDialog->setCurrentWidget(cxTabSheet1);
    if (scm) scm->ShowFireCase()->SetChecked(on);
    if (on) {
        PageControlDialog->setCurrentWidget(cxTabSheetPageFireCase);
        ExtCalcControls::MakeControlVisible(CalcNumContainerTankshape, false, true);
    }
}

void TFormFluvonMainSafetyValves::CalcCheckBoxShowFireCaseSwitchChanged() {
    TSCMSafetyValves* scm = GetMySCM();
    if (!scm || !scm->GetActive()) return;
    // The focus shows that the user has just operated this box. When the same item changes through
    // the action, the box on the medium page or loaded data, the box has no focus and the user is
    // not moved to another page.
    if (!Checked(scm->ShowFireCase()) || !CalcCheckBoxShowFireCase->hasFocus()) return;
    // The page has to be visible before it can become the current one.
    PageList()->SetPageVisible(cxTabSheetPageFireCase, true);
    PageControlDialog->setCurrentWidget(cxTabSheetPageFireCase);
    ExtCalcControls::MakeControlVisible(CalcNumContainerTankshape, false, true);
}

void TFormFluvonMainSafetyValves::CalcSourceAfterCalculate() {
    TFormFluvonMain::CalcSourceAfterCalculate();
    // The navigation marks a page offered by its top group as it was when
    // the navigation was built; a page whose groups came or went since is
    // offered anew.
    const IFQNavBarGroups* nav = NavBar();
    if (!nav || !dxNavBarGroups) return;
    for (int32_t i = 0; i < nav->GroupCount(); ++i) {
        QWidget* sheet = nav->GroupTabSheet(i);
        // findChild prefers the most direct match, so this gives the page's top group and not one
        // of the groups nested in it. A navigation group without a tab sheet gives null and is
        // skipped.
        const auto* top = sheet ? sheet->findChild<TCustomAutoAlignGroupBox*>() : nullptr;
        // Equal values mean disagreement: offered although hidden, or not offered although shown.
        // isHidden() is used because isVisible() is also false for every group on a tab that is
        // not in front.
        if (top && nav->GroupVisible(i) == top->isHidden()) {
            // One refresh covers all the pages, so the loop ends at the first difference and does
            // not go on with indices from before the refresh.
            dxNavBarGroups->RefreshStructure(nullptr, false);
            return;
        }
    }
}

void TFormFluvonMainSafetyValves::CalcSourceAfterDataChange(TCalcItem* Item) {
    TFormFluvonMain::CalcSourceAfterDataChange(Item);
    const TSCMSafetyValves* scm = GetMySCM();
    // The null test for the item matters: without it, a null item would equal a missing switch and
    // pass the comparison.
    if (!scm || !Item || Item != scm->ShowFireCase()) return;
    const bool on = Checked(scm->ShowFireCase());
    // Both fields follow the switch at once, without waiting for the end of the calculation. As
    // fields appear or vanish, the pages have to be aligned again afterwards.
    CalcNumContainerdHvT->SetInvisible(!on);
    CalcNumContainerQm->SetInvisible(!on);
    AlignPages();
}

// Kept virtual and separate from the handling of the action, so that a derived window can put
// another selection in place of the modal dialog.
void TFormFluvonMainSafetyValves::ExecuteSelectValve(QObject* Sender) {
    DSafetyValve2->Execute(Sender);
}

void TFormFluvonMainSafetyValves::ActionSelectValveExecute() {
    // While the modal dialog is open its event loop still delivers triggers, so the disabled
    // action prevents a second selection from opening inside the first.
    ActionSelectValve->setEnabled(false);
    // Restores the action when the function is left, whether normally or through an exception from
    // the dialog.
    const auto enable = qScopeGuard([this] { ActionSelectValve->setEnabled(true); });
    ExecuteSelectValve(ActionSelectValve);
}

void TFormFluvonMainSafetyValves::CalcControlGrid1WantPrintRow(int32_t ARowIndex,
                                                               bool& WantPrint) const {
    // The section switches print as the columns they choose.
    if (ARowIndex == 0) WantPrint = false;
}

// Decides for each column whether it is printed. Sections 1 and 2 always are; 3 and 4 only if
// their own switch is set, and without a document they are left out. For example, AColIndex 2 plus
// the first index 1 is section 3, which depends on UsePipeP3.
void TFormFluvonMainSafetyValves::CalcControlGrid1WantPrintCol(int32_t AColIndex,
                                                               bool& WantPrint) const {
    const TSCMSafetyValves* scm = GetMySCM();
    // The grid counts its columns from 0; the sections are numbered from 1.
    switch (AColIndex + CalcItemTable1->FirstColIndex()) {
    case 1:
    case 2:
        WantPrint = true;
        break;
    case 3:
        WantPrint = scm && Checked(scm->UsePipeP3());
        break;
    case 4:
        WantPrint = scm && Checked(scm->UsePipeP4());
        break;
    default:
        break;
    }
}

// The label style is set before the elements are printed and depends on section 3, as that decides
// whether the grid prints more than its first two columns. Without a document the style stays as
// it is, and the base class's result is passed on unchanged in either case.
bool TFormFluvonMainSafetyValves::BeforePrintElements(bool Print) {
    const bool result = TFormFluvonMain::BeforePrintElements(Print);
    if (const TSCMSafetyValves* scm = GetMySCM())
        CalcControlGrid1->PrintOptions().PrintLabelStyle =
            Checked(scm->UsePipeP3()) ? plsDefault : plsBoth;
    return result;
}
