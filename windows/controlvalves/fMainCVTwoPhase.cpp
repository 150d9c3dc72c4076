/*
 * Builds and runs the main window for a mixture of liquid and gas flowing through a control valve:
 * it binds one calculation document to five pages of fields and grids and keeps commands, headers
 * and noise groups in step with it. FormCreate has a fixed order, with the document bound first,
 * then the pages, the dialogs, the rights and the print hooks. After each calculation
 * CalcSourceAfterCalculate refreshes the state from the document. Showing and printing
 * characteristics both go through HandleGraphics, which checks right and conditions before handing
 * over to the shared computation. Most commands are thin calls into helpers shared with other
 * valve windows.
 */
#include "windows/controlvalves/fMainCVTwoPhase.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/graphs/FShowGraphics.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/SCMControlValvesTables.h"
#include "modules/controlvalves/SCMSteamConverter.h"
#include "modules/throttling/uResistor.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/controlvalves/fCVPointGrid.h"
#include "windows/controlvalves/fPressureCurves.h"
#include "windows/controlvalves/fShowAllControlValveFunctions.h"
#include "windows/controlvalves/fVDMA89.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

using MathUtil::IsAvail;
using CVPointGrid::PointRows;

namespace {

// Constructed at static initialisation, before any window exists. ClassInfo keeps its data in a
// local static, so it is ready whenever this constructor asks for it.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainCVTwoPhase::ClassInfo());

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// NA stands for an unknown name too, which lets CalcAvail answer false for both cases without a
// test of its own.
Extended CalcValueOf(TSuperCalcModule* Document, const char* Name) {
    TCalcParameter* param = Document->CalcParameterByName(QLatin1String(Name));
    return param ? param->GetCalcValue() : MathUtil::NA();
}

bool CalcAvail(TSuperCalcModule* Document, const char* Name) {
    return IsAvail(CalcValueOf(Document, Name));
}

// An unknown name and an item that is no switch both read as off.
bool SwitchOn(TSuperCalcModule* Document, const char* Name) {
    auto* item = qobject_cast<TCalcSwitch*>(Document->CalcItemByName(QLatin1String(Name)));
    return item && item->GetChecked();
}

// The result -1 marks a missing item and equals no real status. Callers either compare with a
// fixed status or test for values of at least 0 first.
int32_t SwitchIndex(TSuperCalcModule* Document, const char* Name) {
    auto* item =
        qobject_cast<TCustomCalcMultiSwitch*>(Document->CalcItemByName(QLatin1String(Name)));
    return item ? item->GetSwitchStatus() : -1;
}

QStringList Names(std::initializer_list<const char*> Items) {
    QStringList result;
    for (const char* item : Items) result << QString::fromLatin1(item);
    return result;
}

// One detail level for all pages and headed groups of this window, so none of them disappears
// before the others.
constexpr TEDetailLevel cLevel = dlHigh;

// The order is that of the operating points: first, second and third column. The headers and the
// print code rely on the same order.
const QStringList cPointColumns{QStringLiteral("Groesster Durchfluss"),
                                QStringLiteral("Mittlerer Durchfluss"),
                                QStringLiteral("Kleinster Durchfluss")};

// The graph of the resistor optimisation: 10 curves of 50 points, one per
// number of resistors from 1 to 10.
constexpr int32_t cOptimizationCurves = 10;
constexpr int32_t cOptimizationPoints = 50;

// The grids whose columns are the operating points.
constexpr const char* cPointGrids[] = {"GridOperatingData", "CalcControlGridLiquidPhase",
                                       "CalcControlGridCompressible",
                                       "CalcControlGridLoadDepenend", "CalcControlGridISARP7523"};

} // namespace

// The document is made before the actions, and the pages wait until FormCreate, when the document
// can be bound.
TFormFluvonMainCVTwoPhase::TFormFluvonMainCVTwoPhase(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainCVTwoPhase"));
    SCMCVMixPhase1 = UModuleWindowPages::AddDocument<TSCMCVMixPhase>(*this, "SCMCVMixPhase1");
    CreateActions();
}

// The pages are deleted here, while the members of this class still exist, and not left to the
// base destructor, which would run after those members are gone.
TFormFluvonMainCVTwoPhase::~TFormFluvonMainCVTwoPhase() {
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormFluvonMainCVTwoPhase::ClassInfo() {
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainCVTwoPhase>(
        QStringLiteral("TFormFluvonMainCVTwoPhase"));
    return &info;
}

// Looked up on each call, because the window's document can be replaced while the window is open.
// The result is null if it is of another type.
TCustomSCM3ControlValves* TFormFluvonMainCVTwoPhase::GetMySCM() const {
    return qobject_cast<TCustomSCM3ControlValves*>(SuperCalcModule());
}

// The command belongs to the frame and is found by its name, so its state is shared with whatever
// else shows it.
QAction* TFormFluvonMainCVTwoPhase::ActionChars() const {
    return FrameAction(QStringLiteral("ActionCharacteristics"));
}

// All right checks of this window pass through this method, those of the commands as well as those
// in ApplyRights.
bool TFormFluvonMainCVTwoPhase::RightGranted(TECustomRestrictions Restriction) const {
    return CVMainParts::RightGranted(Restriction);
}

void TFormFluvonMainCVTwoPhase::CreateActions() {
    using CVMainParts::TCVAction;
    using W = TFormFluvonMainCVTwoPhase;
    // Without a handler the action is merely created, and any connection is made separately.
    // Handlers are given as member pointers, so one lambda can wrap them all alike.
    auto add = [this](TCVAction Kind, void (W::*Execute)()) {
        QAction* action = CVMainParts::NewAction(this, Kind);
        if (Execute) {
            // Every handler keeps its action disabled while it runs.
            connect(action, &QAction::triggered, this, [this, action, Execute] {
                CVMainParts::RunDisabled(action, [this, Execute] { (this->*Execute)(); });
            });
        }
        return action;
    };
    ActionPressureSystem = add(TCVAction::PressureSystem, &W::ActionPressureSystemExecute);
    ActionSelectValve = add(TCVAction::SelectValve, &W::ActionSelectValveExecute);
    ActionSortAps = add(TCVAction::SortAps, &W::ActionSortApsExecute);
    ActionOp1ToOp2 = add(TCVAction::Op1ToOp2, &W::ActionOp1ToOp2Execute);
    ActionOp1ToOp3 = add(TCVAction::Op1ToOp3, &W::ActionOp1ToOp3Execute);
    ActionClearOp2 = add(TCVAction::ClearOp2, &W::ActionClearOp2Execute);
    ActionClearOp3 = add(TCVAction::ClearOp3, &W::ActionClearOp3Execute);
    ActionEditOPCaptions = add(TCVAction::EditOPCaptions, &W::ActionEditOPCaptionsExecute);
    // The water-injection command keeps its own enabled state.
    ActionWaterInjection = add(TCVAction::WaterInjection, nullptr);
    connect(ActionWaterInjection, &QAction::triggered, this,
            [this] { ActionWaterInjectionExecute(); });
    // The command starts hidden, and RefreshActions hides it again after each calculation. Its
    // enabled state still follows the document.
    ActionWaterInjection->setVisible(false);
    ActionShowResistors = add(TCVAction::ShowResistors, nullptr);
    ActionCalculateP1 = add(TCVAction::CalculateP1, &W::ActionCalculateP1Execute);
    ActionCalcNRes = add(TCVAction::CalcNRes, &W::ActionCalcNResExecute);
    ActionShowValveCurves = add(TCVAction::ShowValveCurves, &W::ActionShowValveCurvesExecute);
    ActionChangeView = add(TCVAction::ChangeView, nullptr);
    ActionToggleView = add(TCVAction::ToggleView, nullptr);
    ActionResOptimization = add(TCVAction::ResOptimization, &W::ActionResOptimizationExecute);
    ActionEditValve = add(TCVAction::EditValve, nullptr);
    // Connected directly because the handler posts the pending changes first and then disables the
    // action itself.
    connect(ActionEditValve, &QAction::triggered, this, [this] { ActionEditValveExecute(); });
    // The menu takes two actions made above and is needed by CreatePages for the point labels, so
    // it has to exist before the pages do.
    PopupMenuOps = CVMainParts::NewPointMenu(this, ActionSortAps, ActionEditOPCaptions);
}

// The five pages are added in the order in which the end of this method picks them up again by
// index. Groups and grids on a page follow the order of the calls.
void TFormFluvonMainCVTwoPhase::CreatePages() {
    using namespace UModuleWindowPages;
    const auto group = [this](TCustomAutoAlignGroupBox* Parent, const char* Caption,
                              std::initializer_list<const char*> Items) {
        TAutoAlignGroupBox* box = AddHeadedGroup(Parent, Tr(Caption), 0, cLevel);
        AddItems(*this, box, Names(Items));
        return box;
    };
    // The template builds each cell's item name from the row's name, the letters AP and the column
    // index, so row qm with index 2 gives qmAP2.
    const auto grid = [this](TCustomAutoAlignGroupBox* Group, const char* Name,
                             const char* Template, std::vector<TCitRow> Rows) {
        return CVPointGrid::AddGrid(this, CalcSource, Group, QString::fromLatin1(Name),
                                    QString::fromLatin1(Template), cPointColumns, Rows);
    };

    // "Medium"
    TAutoAlignGroupBox* main =
        AddModulePage(*this, QStringLiteral("cxTabSheetMain"), Tr("Medium"), 1001, cLevel);
    group(main, "Berechnungskopf",
          {"Identifier", "Author", "Revisor", "WhenCreated", "WhenModified"});
    group(main, "Auswahl und Zustand des Mediums",
          {"Phase", "ChangePhase", "DisplayPhase", "Fluidname", "Concentration", "UseExtFluid",
           "FluidnameV", "GasMixtureV", "LiqMixture", "ConcentrationV", "XorQM"});
    TAutoAlignGroupBox* operating = AddHeadedGroup(main, Tr("Betriebsdaten"), 0, cLevel);
    // The labels replace column titles of the grid and carry the menu for sorting and naming the
    // points. They are added before the grid so that they stand above it.
    PanelOpDataHeader = CVMainParts::NewPointLabels(operating, PopupMenuOps, LabelOp1, LabelOp2,
                                                    LabelOp3, "PanelOpDataHeader", "");
    AddControl(operating, PanelOpDataHeader);
    AddItems(*this, operating, Names({"Use2ndOp", "Use3rdOp"}));
    // Rows with a switch and a number are alternatives. p2 goes with status 0 of P2OrDp and dpin
    // with status 1; qm goes with status 0 of QmOrQv, while qn and qv share status 1.
    GridOperatingData = grid(
        operating, "GridOperatingData", "%CalcItemNameAP%ColIndex",
        PointRows({{"Qmlin"}, {"QmVin"}, {"xFG1"}, {"xFG"}, {"t1"}, {"t2"}, {"p1"},
                   {"p2", nullptr, "P2OrDp", 0}, {"dpin", nullptr, "P2OrDp", 1}, {"p2res"},
                   {"kv"}, {"qm", nullptr, "QmOrQv", 0}, {"qn", nullptr, "QmOrQv", 1},
                   {"qv", nullptr, "QmOrQv", 1}, {"Rho1"}, {"rho2"}, {"fmss"}, {"Fss"},
                   {"MaSS"}, {"MpSS"}, {"xv1"}, {"h"}, {"LpAa"}, {"FlowState"}}));
    // The flow state of a point reads whole where the group has room.
    GridOperatingData->DesignProperties().FitColumnsToTexts = true;
    // The column property was changed after the grid had been built, so the grid is laid out once
    // more. The labels are aligned afterwards, since they take their positions from the finished
    // columns.
    GridOperatingData->RealignControls(false);
    CVMainParts::AlignPointLabels(PanelOpDataHeader, GridOperatingData);
    AddItems(*this, operating, Names({"Optimization", "WhatToCalculate"}));
    AddActionButtons(operating, {ActionCalculateP1}, 160);
    TAutoAlignGroupBox* liquid =
        group(main, "Daten der fluessigen Phase", {"RhoNRiM", "Pc", "Tc"});
    // Eta1 and Ny1 are alternatives again, this time by ViscosityType. The gas grid uses
    // ViscosityTypeV, so each phase has its own choice.
    CalcControlGridLiquidPhase =
        grid(liquid, "CalcControlGridLiquidPhase", "%CalcItemNameAP%ColIndex",
             PointRows({{"xConc"}, {"KvL"}, {"QmL"}, {"QvL"}, {"Z1"}, {"rho1L"}, {"rho2L"},
                        {"rho2Lv"}, {"xFG2L"}, {"Eta1", nullptr, "ViscosityType", 0},
                        {"Ny1", nullptr, "ViscosityType", 1}, {"Tv1"}, {"Pv1"}}));
    TAutoAlignGroupBox* compressible =
        group(main, "Daten der kompressiblen Phase",
              {"RhoNRiMV", "StandardConditions", "ZnV", "TN0", "PN0", "PcV", "TcV"});
    CalcControlGridCompressible =
        grid(compressible, "CalcControlGridCompressible", "%CalcItemNameAP%ColIndex",
             PointRows({{"KvV"}, {"QmV"}, {"QvV"}, {"Kappa1V"}, {"Z1V"}, {"Rho1V"}, {"rho2Star"},
                        {"Eta1V", nullptr, "ViscosityTypeV", 0},
                        {"Ny1V", nullptr, "ViscosityTypeV", 1}}));
    // The same points: the columns stand under those of the operating data.
    CalcControlGridLiquidPhase->FollowColumnsOf(GridOperatingData);
    CalcControlGridCompressible->FollowColumnsOf(GridOperatingData);
    group(main, "Viskositaet und laminare Stroemung", {"ViscosityNorm", "Re", "fr", "fPulp"});
    group(main, "Auslegungsparameter",
          {"tMinDesign", "tDesign", "pDesign", "p2Design", "t2Design"});

    // "Rohrleitung"
    TAutoAlignGroupBox* pipes = AddModulePage(*this, QStringLiteral("cxTabSheetPipelines"),
                                              Tr("Rohrleitung"), 1001, cLevel);
    group(pipes, "Rohrleitung vor dem Ventil", {"EnterDi1", "uDiP1"});
    group(pipes, "Rohrleitung nach dem Ventil",
          {"Material", "EnterDi", "cM", "RhoM", "uDiP2", "EN13480No", "EN13480Name", "tMatMax",
           "tMatMin", "pMaxPN"});
    group(pipes, "Einfluss von Reduzierstuecken", {"KvRed", "fp", "flp2", "LineSize"});

    // "Stellventil"
    TAutoAlignGroupBox* valve =
        AddModulePage(*this, QStringLiteral("cxTabSheetValve"), Tr("Stellventil"), 1001, cLevel);
    TAutoAlignGroupBox* selection =
        group(valve, "Ventilauswahl",
              {"VManufacturer", "VSeries", "OnlyFittingValves", "AllValves", "ValveFromDatabase",
               "FilterValveDatabase", "fl2func", "zyfunc", "xtfunc", "fdfunc", "Kcfunc",
               "ValveCanBeModified", "tminValve", "tmaxValve", "pmaxValve"});
    AddActionButtons(selection, {ActionShowValveCurves, ActionEditValve, ActionSelectValve}, 160);
    group(valve, "Ventildaten",
          {"KvsSuggMax", "kvs", "ListDN", "DNV", "fl2_75", "zy_75", "xt_75", "fd_75",
           "CharacteristicType", "Phi0", "Seat", "kvsSuggMin", "kv", "MaxU2", "MinDN", "MaxU1",
           "Kc_75", "ListDN1", "DNV1", "ListPN", "PNV", "LineValveSize", "KvsSuggOpt",
           "ManualDN", "aMin", "PipeClass", "MinDN1", "EN13480NoRes", "EN13480NameRes",
           "tMatMinRes", "tMatMaxRes", "pMaxPNRes", "UsekvLimit", "KvLimOrHLim"});
    TAutoAlignGroupBox* load =
        AddHeadedGroup(valve, Tr("Auslastungsabhaengige Nebenwerte"), 0, cLevel);
    // The columns are the same three operating points as in the operating data, here for values
    // that change with the load of the valve.
    CalcControlGridLoadDepenend =
        grid(load, "CalcControlGridLoadDepenend", "%CalcItemNameAp%ColIndex",
             PointRows({{"h"}, {"kvkvs"}, {"u"}, {"u2"}, {"MaDN"}, {"Lpaa", "LpAa"},
                        {"LaRes", "LARes"}, {"LaTot"}, {"Pver", "PVer"}, {"x"}, {"fl2"}, {"Kc"},
                        {"zy"}, {"xt"}, {"fd"}, {"fp"}, {"fr"}}));
    // Kept as a member because RefreshActions passes the group together with its grid to
    // RefreshSigmaGroup after each calculation.
    AutoAlignGroupBoxISARP7523 = AddHeadedGroup(valve, Tr("ISA-RP75.23"), 0, cLevel);
    // A row name is unique only within its grid: Lpaa and LaRes occur in the load grid too, with
    // other second names.
    CalcControlGridISARP7523 =
        grid(AutoAlignGroupBoxISARP7523, "CalcControlGridISARP7523", "%CalcItemNameAp%ColIndex",
             PointRows({{"Sigma"}, {"SigmaI"}, {"SigmaMr"}, {"SigmaV"}, {"SigmaP"},
                        {"Lpaa", "SigmaId"}, {"LaRes", "SigmaCh"}}));
    group(valve, "Ventilkonfiguration",
          {"ValveType", "GlobeType", "RotaryType", "BallValveType", "ButterflyType", "AxialType",
           "LowNoiseDesign", "BalancedTrim", "InwardFlow", "EnterDhOrN0"});

    // "Schallberechnung": the one noise page.
    TAutoAlignGroupBox* noise = AddModulePage(*this, QStringLiteral("cxTabSheetNNVDMA79"),
                                              Tr("Schallberechnung"), 1001, cLevel);
    // This group isn't kept in a member and stays visible: it holds the NoiseAnalysis switch,
    // without which the user couldn't bring the two hidden groups below back.
    group(noise, "Schallberechnung", {"NoiseAnalysis", "NoiseNormLiquid", "NoiseNormGas"});
    // Kept as a member, like the group after it, because HandleSoundTabPages hides both when the
    // noise analysis is off.
    AutoAlignGroupBox30 =
        group(noise, "Schalldaten",
              {"DLaLN", "DLaMa", "La1", "la2", "LpAa", "LowNoiseDesign", "LowNoise", "dLaCo",
               "dLaRes", "dLaRed", "dLaPulp", "dLaIso"});
    AutoAlignGroupBox30->setObjectName(QStringLiteral("AutoAlignGroupBox30"));
    AutoAlignGroupBox18 =
        group(noise, "Schallnebenwerte",
              {"MaDN", "PVer", "DNSug03", "DNSug07", "DNSug10", "DNSug100", "cF2", "x"});
    AutoAlignGroupBox18->setObjectName(QStringLiteral("AutoAlignGroupBox18"));

    // "Regelungstechnische Optimierung"
    TAutoAlignGroupBox* optimization =
        AddModulePage(*this, QStringLiteral("cxTabSheetOptimization"),
                      Tr("Regelungstechnische Optimierung"), 1001, cLevel);
    TAutoAlignGroupBox* control =
        group(optimization, "Regelungstechnische Optimierung",
              {"RecommendedCharacteristic", "LoopGainRatio", "RecommendChar", "Control",
               "SetPoint", "Measurement", "LevelDisturbance", "PressureControl", "ApplicationOf",
               "HeaterDisturbance", "vDyn", "PrintTable", "Optimization", "hTP", "ControlRange",
               "Ci"});
    // The button stands with the control settings because the plant system it opens depends on the
    // Optimization switch in this group.
    AddActionButtons(control, {ActionPressureSystem}, 160);
    // The value table prints only: it takes no room on the page.
    DescriptionListViewValveTable1 = new TDescriptionListViewValveTable(this);
    DescriptionListViewValveTable1->setObjectName(QStringLiteral("DescriptionListViewValveTable1"));
    DescriptionListViewValveTable1->SetCalcSource(CalcSource);

    // The indices repeat the order of the AddModulePage calls above. Moving or inserting a page
    // means changing these lines as well, or the rights for the optimisation page would apply to
    // another one.
    cxTabSheetMain = PageControlDialog->widget(0);
    cxTabSheetPipelines = PageControlDialog->widget(1);
    cxTabSheetValve = PageControlDialog->widget(2);
    cxTabSheetNNVDMA79 = PageControlDialog->widget(3);
    cxTabSheetOptimization = PageControlDialog->widget(4);
    PageControlDialog->setCurrentWidget(cxTabSheetMain);
}

void TFormFluvonMainCVTwoPhase::FormCreate() {
    // The pages bind to the document by item name: it is bound first.
    SetSuperCalcModule(SCMCVMixPhase1);
    // The scope has to be alive while CreatePages runs, since items such as Optimization and
    // LowNoiseDesign get a control on more than one page.
    ItemControls::TUniqueNameScope names(this);
    // The width is set before the first field is made, so that the fields of all pages are built
    // with it.
    UModuleWindowPages::SetFieldWidthWithSwitches(*this, CVMainParts::cFieldWidth);
    // The pages are built only into an empty page control, so a repeated call adds no second set.
    if (PageControlDialog && PageControlDialog->count() == 0) CreatePages();
    // The base class runs after the pages exist, so it finds the window with its controls in
    // place.
    TFormFluvonMain::FormCreate();
    if (!fFormVDMA89) fFormVDMA89 = new TFormVDMA89(this);
    CreateFormCurves();
    // Index 0 makes overwriting the existing graphic the first choice offered when the curves are
    // out of date.
    fItemIndex = 0;
    // Each phase has a dialog of its own, tied to its fluid name. This one keeps the default item
    // names, which are those of the liquid.
    DSubstances1 = NewCalcValueDialog<TDSubstances>(this, "DSubstances1", CalcSource,
                                                    {QStringLiteral("Fluidname")});
    DSubstancesV = NewCalcValueDialog<TDSubstances>(this, "DSubstancesV", CalcSource,
                                                    {QStringLiteral("FluidnameV")});
    // The compressible phase is a vapour or a gas, never a solution; its
    // choice goes to the items of that phase, not to the liquid's.
    DSubstancesV->SetHideSol(true);
    // Each entry left at its default would send a property of the chosen gas to the liquid's item.
    // A new substance property therefore needs a line here too.
    TSubstancesItemNames* v = DSubstancesV->ItemNames();
    v->SetFluidName(QStringLiteral("FluidnameV"));
    v->SetExtFluids(QStringLiteral("ExtFluidsV"));
    // The name isn't simply the property with a V added: the suffix follows the point number, as
    // in Kappa1V below.
    v->SetCf(QStringLiteral("Cf1V"));
    v->SetKappa1(QStringLiteral("Kappa1V"));
    v->SetM(QStringLiteral("MV"));
    v->SetRi(QStringLiteral("RiV"));
    v->SetSg(QStringLiteral("SgV"));
    v->SetMy(QStringLiteral("MyV"));
    v->SetOmega(QStringLiteral("OmegaV"));
    v->SetPc(QStringLiteral("PcV"));
    v->SetRhoC(QStringLiteral("RhoCV"));
    v->SetRhoN(QStringLiteral("RhoNV"));
    v->SetTc(QStringLiteral("TcV"));
    v->SetTs(QStringLiteral("TsV"));
    v->SetTt(QStringLiteral("TtV"));
    v->SetZc(QStringLiteral("ZcV"));
    v->SetZn(QStringLiteral("ZnV"));
    v->SetRhoNRiM(QStringLiteral("RhoNRiMV"));
    v->SetStandardConditions(QStringLiteral("StandardConditionsV"));
    v->SetDisplayPhase(QStringLiteral("DisplayPhaseV"));
    v->SetFormula(QStringLiteral("FormulaV"));
    v->SetCASNo(QString());
    v->SetManufacturer(QStringLiteral("ManufacturerV"));
    // Both substance dialogs have to exist by now for the connection to reach them.
    ItemControls::ConnectFQDialogs(this, nullptr);
    // Made visible before the rights are applied, so that ApplyRights can still take the command
    // away from a user without the right.
    if (QAction* chars = ActionChars()) chars->setVisible(true);
    ApplyRights();
    fActiveTabSheet = PageControlDialog ? PageControlDialog->currentWidget() : nullptr;
    // Comes last because the hooks are attached to grids found by name, which exist only once the
    // pages are built.
    InitPrintHooks();
}

// Needs the finished actions and pages, as the optimisation page is among the things it governs.
// Handlers check their right again, so this step isn't the sole barrier.
void TFormFluvonMainCVTwoPhase::ApplyRights() {
    CVMainParts::ApplyRights(
        *this,
        {ActionChars(), ActionResOptimization, ActionPressureSystem, ActionShowResistors,
         ActionCalcNRes, cxTabSheetOptimization},
        [this](TECustomRestrictions Restriction) { return RightGranted(Restriction); });
}

// The curve window is made once and belongs to this window. A further call changes nothing.
void TFormFluvonMainCVTwoPhase::CreateFormCurves() {
    if (!fFormCurves) fFormCurves = new TFormPressureCurves(this);
}

// Null until CreateFormCurves has run. ComputeCharacteristics then returns at once without
// computing anything.
TFormPressureCurves* TFormFluvonMainCVTwoPhase::FormPressureCurves() const {
    return qobject_cast<TFormPressureCurves*>(fFormCurves.data());
}

// Derives the state of each command from the document alone, so it can be repeated after every
// calculation. The order matters where one command's state depends on another's.
void TFormFluvonMainCVTwoPhase::RefreshActions(TCustomSCM3ControlValves* Document) {
    TCustomSCM3ControlValves* d = Document;
    ActionWaterInjection->setVisible(false);
    // The offer is also remembered in a member, since the action itself stays hidden and shows
    // nothing of it.
    fWaterInjectionOffered = SwitchOn(d, "SteamConverter");
    ActionWaterInjection->setEnabled(fWaterInjectionOffered);
    ActionShowResistors->setEnabled(CVMainParts::ResistorsAt(d, 1));
    // Calculating p1 is offered only while status 2 is chosen in WhatToCalculate. Whether it can
    // run is decided separately by the values.
    ActionCalculateP1->setVisible(SwitchIndex(d, "WhatToCalculate") == 2);
    // The two-phase calculation of p1 needs the mass flow itself.
    ActionCalculateP1->setEnabled(CalcAvail(d, "p2") && CalcAvail(d, "kv") &&
                                  CalcAvail(d, "qm"));
    // A missing switch gives -1, which the test for at least 0 below turns away together with the
    // two unsuitable types.
    const int32_t resistorType = SwitchIndex(d, "ResistorType");
    ActionCalcNRes->setEnabled(SwitchOn(d, "UseResistors") && resistorType >= 0 &&
                               resistorType != rtUnknown && resistorType != rtInjectionNozzle &&
                               CalcAvail(d, "p2") && CalcAvail(d, "p2Res"));
    // Reads the state set just above, so it must stay behind it. The optimisation needs everything
    // the resistor count needs and LaTot as well.
    ActionResOptimization->setEnabled(ActionCalcNRes->isEnabled() && CalcAvail(d, "LaTot"));
    if (QAction* chars = ActionChars()) chars->setEnabled(CVMainParts::CharsPossible(d));
    ActionPressureSystem->setEnabled(CVMainParts::PressureSystemPossible(d));
    CVMainParts::RefreshPointActions(d, ActionSortAps, ActionClearOp2, ActionOp1ToOp3,
                                     ActionClearOp3);
    // The captions can change with the document, for instance when another calculation is loaded,
    // so they are refreshed along with the commands.
    RefreshOpHeaders();
    CVMainParts::RefreshSigmaGroup(d, AutoAlignGroupBoxISARP7523, CalcControlGridISARP7523);
}

// The commands are refreshed before the base class does its part, and the noise groups follow
// last. A failure is reported as a warning and ends there, so one bad refresh doesn't break the
// calculation that caused it.
void TFormFluvonMainCVTwoPhase::CalcSourceAfterCalculate() {
    try {
        if (TCustomSCM3ControlValves* scm = GetMySCM()) RefreshActions(scm);
        TFormFluvonMain::CalcSourceAfterCalculate();
        HandleSoundTabPages();
    } catch (const Exception& E) {
        // The same text as the single-phase windows.
        YRKComCtrls::YRKMessageDlg(
            Rtl::Format(QStringLiteral("TFormFluvonMainCVCustom.CalcSourceAfterCalculate, Error: %s"),
                        {E.Message()}),
            mtWarning, {mbOK}, 0);
    }
}

void TFormFluvonMainCVTwoPhase::HandleSoundTabPages() {
    TCustomSCM3ControlValves* d = GetMySCM();
    if (!d) return;
    // With the analysis off, its result groups are hidden, not deleted, and come back at the next
    // calculation with the switch on.
    const bool analysis = SwitchOn(d, "NoiseAnalysis");
    if (AutoAlignGroupBox30) AutoAlignGroupBox30->SetInvisible(!analysis);
    if (AutoAlignGroupBox18) AutoAlignGroupBox18->SetInvisible(!analysis);
}

// ---- Operating-point headers ----

void TFormFluvonMainCVTwoPhase::SetOp1Header(const QString& Value) {
    // The default text is fetched at each call and not stored, so it follows the current language.
    CVMainParts::SetOpHeader(FOp1Header, LabelOp1, nullptr, Value,
                             BasicDecl::rsGroessterDurchfluss.Text());
}

void TFormFluvonMainCVTwoPhase::SetOp2Header(const QString& Value) {
    CVMainParts::SetOpHeader(FOp2Header, LabelOp2, nullptr, Value,
                             BasicDecl::rsMittlererDurchfluss.Text());
}

void TFormFluvonMainCVTwoPhase::SetOp3Header(const QString& Value) {
    CVMainParts::SetOpHeader(FOp3Header, LabelOp3, nullptr, Value,
                             BasicDecl::rsKleinsterDurchfluss.Text());
}

// Reads all three captions from the document at once and passes them on one by one. Without a
// document the headers stay as they are.
void TFormFluvonMainCVTwoPhase::RefreshOpHeaders() {
    TCustomSCM3ControlValves* d = GetMySCM();
    if (!d) return;
    const CVMainParts::TOpCaptions captions = CVMainParts::OpCaptions(d);
    SetOp1Header(captions.Op1);
    SetOp2Header(captions.Op2);
    SetOp3Header(captions.Op3);
}

void TFormFluvonMainCVTwoPhase::TranslateOpHeaders() {
    if (!GetMySCM()) return;
    // The stored headers are replaced by a mark so that the refresh doesn't take an unchanged
    // caption as already shown. Otherwise the default texts would stay in the old language.
    FOp1Header = FOp2Header = FOp3Header = QStringLiteral("*");
    RefreshOpHeaders();
}

// The base class switches its own texts first, and the headers are rebuilt after that.
void TFormFluvonMainCVTwoPhase::DoAfterLanguageChanged() {
    TFormFluvonMain::DoAfterLanguageChanged();
    TranslateOpHeaders();
}

void TFormFluvonMainCVTwoPhase::GotoFirstPage() {
    TFormFluvonMain::GotoFirstPage();
    if (cxTabSheetMain) PageControlDialog->setCurrentWidget(cxTabSheetMain);
}

// The base class determines the context, which is then shifted for the phase of the medium. Its
// return value and CallHelp pass through untouched.
bool TFormFluvonMainCVTwoPhase::MyFormContextIdHelp(uint16_t Command, int32_t& ContextId,
                                                    bool& CallHelp) {
    const bool result = TFormFluvonMain::MyFormContextIdHelp(Command, ContextId, CallHelp);
    CVMainParts::ShiftPhaseContext(GetMySCM(), ContextId);
    return result;
}

// ---- Characteristics ----

void TFormFluvonMainCVTwoPhase::SetCharIsCalculated(bool Value) {
    TCustomSCM3ControlValves* scm = GetMySCM();
    // CheckQmax works on the document and could thereby mark the curves as out of date. It runs
    // under the keeper, and the new flag is set afterwards, so that it has the last word.
    if (Value && scm) KeepingCharIsCalculated([scm] { scm->CheckQmax(); });
    TFormFluvonMain::SetCharIsCalculated(Value);
}

// False means that the user cancelled or that the computation brought no result. A missing right,
// a disabled command, a declined question and impossible characteristics all return true, so a
// printout goes on without the curves.
bool TFormFluvonMainCVTwoPhase::HandleGraphics(bool Show, bool Print, bool Silent,
                                               const TFQPrintableMeta* Meta) {
    // Printing calls here too: hiding the action is not enough.
    if (!RightGranted(crsCVCharacteristics)) return true;
    QAction* chars = ActionChars();
    // Tested before RunDisabled switches the action off. A second call arriving during the run
    // finds it disabled and returns here, which keeps two computations from overlapping.
    if (!chars || !chars->isEnabled()) return true;
    bool result = true;
    CVMainParts::RunDisabled(chars, [&] {
        // True selects GetCharIsPossible as the test. PrintGraphics and BeforePrintElements ask
        // GetExtendedCharIsPossible instead, so a call from there can still end here as
        // impossible.
        switch (CVMainParts::CheckForCharacteristics(GetMySCM(), Silent, GetCharIsCalculated(),
                                                     true)) {
        case CVMainParts::TCharCheck::Possible:
            break;
        case CVMainParts::TCharCheck::Cancelled:
            result = false;
            return;
        // Declined and Impossible end here with the result still true.
        default:
            return;
        }
        // The last entry marks the document as two-phase, which decides the order of the flow
        // limits and how the state is recorded. The function lets the computation add to the
        // history without losing the calculated flag.
        CVMainParts::TCharHost host{*this, GetMySCM(), FormPressureCurves(), fItemIndex,
                                    [this](const std::function<void()>& Work) {
                                        KeepingCharIsCalculated(Work);
                                    },
                                    true};
        result = CVMainParts::ComputeCharacteristics(host, Show, Print, Silent, Meta);
    });
    return result;
}

void TFormFluvonMainCVTwoPhase::ShowGraphics(bool Mute) {
    HandleGraphics(true, false, Mute);
}

// With WantShow false the curves are computed with the window off the screen, and nothing is
// printed either.
void TFormFluvonMainCVTwoPhase::CalcGraphics(bool WantShow, bool WantMute) {
    HandleGraphics(WantShow, false, WantMute);
}

bool TFormFluvonMainCVTwoPhase::PrintGraphics(TFQPrintableMeta* Target) {
    TCustomSCM3ControlValves* scm = GetMySCM();
    if (!scm) return false;
    // The curves are printed silently and without being shown. If they aren't possible, the
    // valve's own function curves are printed in their place.
    if (scm->GetExtendedCharIsPossible()) return HandleGraphics(false, true, true, Target);
    return PrintSingleGraphics(Target);
}

// The form lives for this call alone and isn't opened here. It is prepared the same way as for the
// command that shows the valve curves, so paper and screen agree.
bool TFormFluvonMainCVTwoPhase::PrintSingleGraphics(const TFQPrintableMeta* Meta) {
    if (!GetMySCM()) return true;
    TFormShowAllControlValveFunctions form(this);
    CVMainParts::PrepareValveCurves(form, GetMySCM());
    TFQPrintableMeta meta = Meta ? *Meta : TFQPrintableMeta();
    form.Print(meta);
    return true;
}

// ---- Printing ----

void TFormFluvonMainCVTwoPhase::InitPrintHooks() {
    for (const char* name : cPointGrids) {
        auto* grid = findChild<TCalcControlGrid*>(QLatin1String(name));
        // A grid that wasn't found is left out, and the others still get their hook.
        if (!grid) continue;
        grid->OnWantPrintCol = [this](QObject* Sender, int32_t AColIndex, bool& WantPrint) {
            GridWantPrintCol(Sender, AColIndex, WantPrint);
        };
    }
    // Only the operating data have rows to suppress, so this grid gets a row hook in addition to
    // its column hook.
    if (GridOperatingData)
        GridOperatingData->OnWantPrintRow = [this](QObject* Sender, int32_t ARowIndex,
                                                   bool& WantPrint) {
            GridOperatingDataWantPrintRow(Sender, ARowIndex, WantPrint);
        };
}

CVMainParts::TPrintWishes TFormFluvonMainCVTwoPhase::StoredPrintWishes() const {
    return CVMainParts::StoredPrintWishes();
}

// Adds the window's current point headers to the shared routine, so the printed columns carry the
// captions seen on the screen.
void TFormFluvonMainCVTwoPhase::PerformGrid(TCalcControlGrid* Grid, bool ThreePoints) {
    CVMainParts::PerformGrid(Grid, ThreePoints, FOp1Header, FOp2Header, FOp3Header);
}

void TFormFluvonMainCVTwoPhase::GridWantPrintCol(QObject* /*Sender*/, int32_t AColIndex,
                                                 bool& WantPrint) {
    // The document decides which points are in use. The grid asks once for each column, and all
    // five grids get the same answer.
    CVMainParts::WantPrintPointCol(GetMySCM(), AColIndex, WantPrint);
}

void TFormFluvonMainCVTwoPhase::GridOperatingDataWantPrintRow(QObject* Sender, int32_t ARowIndex,
                                                              bool& WantPrint) {
    auto* grid = qobject_cast<TCalcControlGrid*>(Sender);
    // Leaves WantPrint as it came for a sender of another type or an index outside the rows.
    if (!grid || ARowIndex < 0 || ARowIndex >= grid->Rows().Count()) return;
    const QString& name = grid->Rows().Items(ARowIndex)->RowName;
    // These two rows stay off the paper. For other rows the flag isn't touched, so the grid's own
    // decision stands.
    if (name == QLatin1String("Qmlin") || name == QLatin1String("QmVin")) WantPrint = false;
}

bool TFormFluvonMainCVTwoPhase::BeforePrintElements(bool Print) {
    bool result = TFormFluvonMain::BeforePrintElements(Print);
    TCustomSCM3ControlValves* scm = GetMySCM();
    if (!scm) return result;
    // The list is emptied first, so that AfterPrintElements brings back just what this printout
    // hides.
    fHiddenForPrint.clear();
    CVMainParts::HideSuggestedSize(this, fHiddenForPrint);
    // The calculation of p1 comes before the verdict below, because that should rest on complete
    // values.
    scm->DoP1Calculation();
    const CVMainParts::TPrintWishes wishes = StoredPrintWishes();
    // The curves are computed silently and unseen, and only if the printout wants graphics or
    // tables and they aren't current yet.
    if (scm->GetExtendedCharIsPossible() && !GetCharIsCalculated() &&
        (wishes.Graphics || wishes.Tables))
        result = HandleGraphics(false, false, true);
    // Follows the computation, since the table is filled from the curve window and depends on the
    // calculated flag, which is asked for again here.
    CVMainParts::FillValveTableForPrint(DescriptionListViewValveTable1, FormPressureCurves(), scm,
                                        GetCharIsCalculated(), wishes.Tables);
    CVMainParts::HideSwitchesOff(this, scm, {"LineSize"}, fHiddenForPrint);
    // One switch decides for all five grids whether they are laid out for three points, which
    // keeps their columns alike on paper.
    const bool threePoints = SwitchOn(scm, "Use3rdOp");
    for (const char* name : cPointGrids)
        PerformGrid(findChild<TCalcControlGrid*>(QLatin1String(name)), threePoints);
    return result;
}

void TFormFluvonMainCVTwoPhase::AfterPrintElements(bool Print) {
    TFormFluvonMain::AfterPrintElements(Print);
    CVMainParts::ShowAgain(fHiddenForPrint);
    // The refresh restores the screen's headers and group states after the grids were changed for
    // printing. The keeper makes sure that this doesn't mark the curves as out of date.
    KeepingCharIsCalculated([this] { CalcSourceAfterCalculate(); });
}

// ---- Action handlers ----

int TFormFluvonMainCVTwoPhase::ExecuteDialog(QDialog& Dialog) {
    // The valve editor and the plant system both open their dialogs through this method, which
    // they receive as a function.
    return Dialog.exec();
}

int TFormFluvonMainCVTwoPhase::ExecuteOpCaptionsDialog(QDialog& Dialog) {
    return Dialog.exec();
}

int TFormFluvonMainCVTwoPhase::ExecuteValveCurves(TFormShowAllControlValveFunctions& Form) {
    return Form.exec();
}

void TFormFluvonMainCVTwoPhase::ShowOptimizationGraph(TFormShowGraphics& Form) {
    // Unlike the dialogs above, the graph doesn't wait for the user: the call returns while the
    // window stays open.
    Form.ShowAndScreenPos();
}

void TFormFluvonMainCVTwoPhase::ActionSelectValveExecute() {
    CVMainParts::SelectValve(this, CalcSource, ActionSelectValve);
}

void TFormFluvonMainCVTwoPhase::ActionSortApsExecute() {
    if (TCustomSCM3ControlValves* d = GetMySCM()) d->SortOps();
}

void TFormFluvonMainCVTwoPhase::ActionOp1ToOp2Execute() {
    // The copy runs with the message container silenced, since intermediate values of a
    // half-filled point could raise messages of no use to the user.
    if (TCustomSCM3ControlValves* d = GetMySCM())
        CVMainParts::WithoutMessages(CalcMessageContainer, [d] { d->CopyOp2(); });
}

void TFormFluvonMainCVTwoPhase::ActionOp1ToOp3Execute() {
    if (TCustomSCM3ControlValves* d = GetMySCM())
        CVMainParts::WithoutMessages(CalcMessageContainer, [d] { d->CopyOp3(); });
}

void TFormFluvonMainCVTwoPhase::ActionClearOp2Execute() {
    if (TCustomSCM3ControlValves* d = GetMySCM()) d->StornoOp2();
}

void TFormFluvonMainCVTwoPhase::ActionClearOp3Execute() {
    if (TCustomSCM3ControlValves* d = GetMySCM()) d->StornoOp3();
}

void TFormFluvonMainCVTwoPhase::ActionEditOPCaptionsExecute() {
    // The headers are refreshed only if the dialog reports a change.
    if (CVMainParts::EditOpCaptions(GetMySCM(), this, [this](QDialog& Dialog) {
            return ExecuteOpCaptionsDialog(Dialog);
        }))
        RefreshOpHeaders();
}

void TFormFluvonMainCVTwoPhase::ActionCalculateP1Execute() {
    if (TCustomSCM3ControlValves* d = GetMySCM()) d->DoP1Calculation();
}

void TFormFluvonMainCVTwoPhase::ActionCalcNResExecute() {
    // The right is checked here as well: a hidden action can still be triggered.
    if (!RightGranted(crsCVDownStreamResistances)) return;
    if (TCustomSCM3ControlValves* d = GetMySCM()) d->MCMControlValves1()->DoNResCalculation();
}

void TFormFluvonMainCVTwoPhase::ActionPressureSystemExecute() {
    // A value still being edited is handed to the document first, so that the plant system works
    // with what the user sees.
    PostChanges();
    // A hidden action can still be triggered: the right is checked here too.
    if (!RightGranted(crsCVCharacteristics)) return;
    TCustomSCM3ControlValves* d = GetMySCM();
    if (!d) return;
    // The plant system is a system characteristic: it asks for the optimisation.
    if (auto* optimization =
            qobject_cast<TCalcSwitch*>(d->CalcItemByName(QStringLiteral("Optimization")));
        optimization && !optimization->GetChecked()) {
        // Done only if the switch is off, so a document that already has it set isn't changed by
        // opening the plant system.
        d->BeginSetValues();
        optimization->SetChecked(true);
        d->EndSetValues();
    }
    CVMainParts::ShowPlantSystem(d, HelpFileName(),
                                 [this](QDialog& Dialog) { return ExecuteDialog(Dialog); });
}

void TFormFluvonMainCVTwoPhase::ActionShowValveCurvesExecute() {
    if (!GetMySCM()) return;
    // A form of this call's own, gone when the modal dialog closes.
    TFormShowAllControlValveFunctions form(this);
    CVMainParts::PrepareValveCurves(form, GetMySCM());
    ExecuteValveCurves(form);
}

void TFormFluvonMainCVTwoPhase::ActionEditValveExecute() {
    // Pending edits are posted before the action is disabled, so the editor starts from the
    // current values.
    PostChanges();
    // The failure report is the outermost layer, so an error passes through RunDisabled before the
    // user sees it.
    CVMainParts::ShowFailure([this] {
        CVMainParts::RunDisabled(ActionEditValve, [this] {
            CVMainParts::EditValve(this, GetMySCM(),
                                   [this](QDialog& Dialog) { return ExecuteDialog(Dialog); });
        });
    });
}

void TFormFluvonMainCVTwoPhase::ActionResOptimizationExecute() {
    if (!RightGranted(crsCVCharacteristics)) return;
    TCustomSCM3ControlValves* scm = GetMySCM();
    if (!scm) return;
    CVMainParts::TOptimizationGraph graph;
    // LaTot is plotted over the pressure range from p2Res up to P1. Both limits are read once,
    // when the graph is set up.
    graph.Y = scm->CalcParameterByName(QStringLiteral("LaTot"));
    graph.Curves = cOptimizationCurves;
    graph.Points = cOptimizationPoints;
    graph.XMin = CalcValueOf(scm, "p2Res");
    graph.XMax = CalcValueOf(scm, "P1");
    graph.ZMin = 1;
    // With 10 curves between 1 and 10 the step is (10 - 1) / (10 - 1) = 1, so each curve stands
    // for a whole number of resistors. Using the same constant for both keeps it that way.
    graph.ZMax = cOptimizationCurves;
    // Released unless it is shown: a shown graph window lives on by itself.
    std::unique_ptr<TFormShowGraphics> form(
        CVMainParts::NewOptimizationGraph(this, CalcSource, graph));
    form->SetAutomatic(true);
    ShowOptimizationGraph(*form);
    // Released after the graph has been shown: if showing it throws, the pointer still owns the
    // form and deletes it.
    form.release();
}

void TFormFluvonMainCVTwoPhase::ActionWaterInjectionExecute() {
    CVMainParts::TWaterInjectionKind kind;
    // The medium comes from the steam converter's definition, and the three flags switch off steps
    // of the shared routine that don't apply to this window.
    kind.Fluid = TSCMSteamConverter::WaterMedium();
    kind.CopyPipeClass = false;
    kind.ClearPointX = false;
    kind.ResistorTypeWritable = false;
    // The settings are captured by reference and live on this stack, so the work has to be done
    // before RunWaterInjection returns.
    CVMainParts::RunWaterInjection(*this, ActionWaterInjection, [this, &kind] {
        // The document is passed as a function, not as a pointer, so the routine gets the window's
        // current one at the moment it asks.
        CVMainParts::CreateWaterInjection(*this, [this] { return GetMySCM(); }, kind);
    });
}

