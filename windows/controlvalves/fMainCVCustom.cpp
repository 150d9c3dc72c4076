#include "windows/controlvalves/fMainCVCustom.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/text/StrFuncBasic.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/DControlValves.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMControlValvesTables.h"
#include "modules/throttling/uResistor.h"
#include "windows/controlvalves/UPQCharacteristics.h"
#include "windows/controlvalves/fCVPointGrid.h"
#include "windows/controlvalves/fMainCVParts.h"
#include "windows/controlvalves/fOpCaptionsDialog.h"
#include "windows/controlvalves/fPressureCurves.h"
#include "windows/controlvalves/fVDMA89.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>

#include <memory>
#include <vector>

using MathUtil::IsAvail;

namespace {

Extended CalcValueOf(TSuperCalcModule* Document, const char* Name) {
    TCalcParameter* param = Document->CalcParameterByName(QLatin1String(Name));
    return param ? param->GetCalcValue() : MathUtil::NA();
}


} // namespace

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

bool CalcAvail(TSuperCalcModule* Document, const char* Name) {
    return IsAvail(CalcValueOf(Document, Name));
}

bool SwitchOn(TSuperCalcModule* Document, const char* Name) {
    auto* item = qobject_cast<TCalcSwitch*>(Document->CalcItemByName(QLatin1String(Name)));
    return item && item->GetChecked();
}

// The index of a list switch; -1 without the switch.
int32_t SwitchIndex(TSuperCalcModule* Document, const char* Name) {
    auto* item =
        qobject_cast<TCustomCalcMultiSwitch*>(Document->CalcItemByName(QLatin1String(Name)));
    return item ? item->GetSwitchStatus() : -1;
}

using CVMainParts::ResistorsAt;

// The detail level of the controls of this window.
constexpr TEDetailLevel cLevel = dlHigh;

const QStringList cOctaves{QStringLiteral("0500"), QStringLiteral("1000"), QStringLiteral("2000"),
                           QStringLiteral("4000"), QStringLiteral("8000")};

using CVPointGrid::PointRows;

TCalcControlGrid* AddGrid(TFormFluvonMain& Window, TCustomAutoAlignGroupBox* Group,
                          const QString& Name, const QString& Template,
                          const QStringList& Columns, const std::vector<TCitRow>& Rows) {
    return CVPointGrid::AddGrid(&Window, Window.CalcSource, Group, Name, Template, Columns, Rows);
}

// The octave rows of a spectrum grid: a caption row, then one row per
// quantity with its five octave items.
std::vector<TCitRow> SpectrumRows(std::initializer_list<std::pair<const char*, const char*>> Rows,
                                  const char* Suffix) {
    std::vector<TCitRow> result;
    TCitRow first;
    first.RowName = QStringLiteral("FirstRow");
    result.push_back(first);
    for (const auto& [name, root] : Rows) {
        TCitRow r;
        r.RowName = QString::fromLatin1(name);
        QStringList items;
        for (const QString& octave : cOctaves)
            items << QString::fromLatin1(root) + octave + QString::fromLatin1(Suffix);
        r.CalcItemName = items.join(u',');
        result.push_back(r);
    }
    return result;
}

const QStringList cPointColumns{QStringLiteral("Groesster Durchfluss"),
                                QStringLiteral("Mittlerer Durchfluss"),
                                QStringLiteral("Kleinster Durchfluss")};
const QStringList cOctaveColumns{QStringLiteral("500 Hz"), QStringLiteral("1000 Hz"),
                                 QStringLiteral("2000 Hz"), QStringLiteral("4000 Hz"),
                                 QStringLiteral("8000 Hz")};

QStringList Names(std::initializer_list<const char*> Items) {
    QStringList result;
    for (const char* item : Items) result << QString::fromLatin1(item);
    return result;
}

} // namespace

TFormFluvonMainCVCustom::TFormFluvonMainCVCustom(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    CreateActions();
    ConnectGraphicsActions();
}

TFormFluvonMainCVCustom::~TFormFluvonMainCVCustom() {
    UModuleWindowPages::DeletePages(*this);
}


void TFormFluvonMainCVCustom::CreateActions() {
    using CVMainParts::TCVAction;
    auto add = [this](TCVAction Kind, void (TFormFluvonMainCVCustom::*Execute)()) {
        QAction* action = CVMainParts::NewAction(this, Kind);
        if (Execute) {
            // Every handler keeps its action disabled while it runs.
            connect(action, &QAction::triggered, this, [this, action, Execute] {
                CVMainParts::RunDisabled(action, [this, Execute] { (this->*Execute)(); });
            });
        }
        return action;
    };
    using W = TFormFluvonMainCVCustom;
    ActionPressureSystem = add(TCVAction::PressureSystem, &W::ActionPressureSystemExecute);
    ActionSelectValve = add(TCVAction::SelectValve, &W::ActionSelectValveExecute);
    ActionSortAps = add(TCVAction::SortAps, &W::ActionSortApsExecute);
    ActionOp1ToOp2 = add(TCVAction::Op1ToOp2, &W::ActionOp1ToOp2Execute);
    ActionOp1ToOp3 = add(TCVAction::Op1ToOp3, &W::ActionOp1ToOp3Execute);
    ActionClearOp2 = add(TCVAction::ClearOp2, &W::ActionClearOp2Execute);
    ActionClearOp3 = add(TCVAction::ClearOp3, &W::ActionClearOp3Execute);
    ActionEditOPCaptions = add(TCVAction::EditOPCaptions, &W::ActionEditOPCaptionsExecute);
    ActionWaterInjection = add(TCVAction::WaterInjection, nullptr);
    connect(ActionWaterInjection, &QAction::triggered, this,
            [this] { ActionWaterInjectionExecute(); });
    ActionShowResistors = add(TCVAction::ShowResistors, &W::ActionShowResistorsExecute);
    ActionCalculateP1 = add(TCVAction::CalculateP1, &W::ActionCalculateP1Execute);
    ActionCalcNRes = add(TCVAction::CalcNRes, &W::ActionCalcNResExecute);
    ActionShowValveCurves = add(TCVAction::ShowValveCurves, nullptr);
    ActionChangeView = add(TCVAction::ChangeView, nullptr);
    ActionToggleView = add(TCVAction::ToggleView, nullptr);
    ActionResOptimization = add(TCVAction::ResOptimization, nullptr);
    ActionEditValve = add(TCVAction::EditValve, nullptr);
    connect(ActionEditValve, &QAction::triggered, this, [this] { ActionEditValveExecute(); });
    PopupMenuOps = CVMainParts::NewPointMenu(this, ActionSortAps, ActionEditOPCaptions);
}

void TFormFluvonMainCVCustom::CreatePages() {
    using namespace UModuleWindowPages;
    const auto group = [this](TCustomAutoAlignGroupBox* Parent, const char* Caption,
                              std::initializer_list<const char*> Items) {
        TAutoAlignGroupBox* box = AddHeadedGroup(Parent, Tr(Caption), 0, cLevel);
        AddItems(*this, box, Names(Items));
        return box;
    };
    const auto pointLabels = [this](QWidget* Parent, QLabel*& L1, QLabel*& L2, QLabel*& L3,
                                    const char* Name, bool Copies) {
        return CVMainParts::NewPointLabels(Parent, PopupMenuOps, L1, L2, L3, Name,
                                           Copies ? "e" : "");
    };

    // "Medium"
    TAutoAlignGroupBox* main =
        AddModulePage(*this, QStringLiteral("cxTabSheetMain"), Tr("Medium"), 1001, cLevel);
    group(main, "Berechnungskopf", {"Identifier", "Author", "Revisor", "WhenCreated",
                                    "WhenModified"});
    group(main, "Auswahl und Zustand des Mediums",
          {"Phase", "DisplayPhase", "PulpeType", "GasMedium", "HumidityType", "XSpec", "FnTr",
           "FnF", "FF", "PhiRel", "SaturatedPhase", "ChangePhase", "Fluidname", "xPulp",
           "Concentration", "Compressible", "UseExtFluid", "SteamConverter", "RhoNRiM",
           "StandardConditions", "TN0", "PN0", "Zn", "Tc", "Pc", "Corrosive", "Abrasive",
           "GasMixture", "LiqMixture", "LiqMedium", "RhoNL", "DissolvedGas"});
    AutoAlignGroupBoxMainPage = main;
    TAutoAlignGroupBox* operating = AddHeadedGroup(main, Tr("Betriebsdaten"), 0, cLevel);
    AutoAlignGroupBoxOperatingData = operating;
    PanelOpDataHeader = pointLabels(operating, LabelOp1, LabelOp2, LabelOp3, "PanelOpDataHeader",
                                    false);
    AddControl(operating, PanelOpDataHeader);
    AddItems(*this, operating, Names({"Use2ndOp", "Use3rdOp"}));
    GridOperatingData = AddGrid(
        *this, operating, QStringLiteral("GridOperatingData"),
        QStringLiteral("%CalcItemNameAP%ColIndex"), cPointColumns, OperatingDataRows());
    // The flow type and flow state of a point read whole where the group has room.
    GridOperatingData->DesignProperties().FitColumnsToTexts = true;
    GridOperatingData->RealignControls(false);
    CVMainParts::AlignPointLabels(PanelOpDataHeader, GridOperatingData);
    AddItems(*this, operating, Names({"Optimization", "WhatToCalculate"}));
    AddActionButtons(operating, {ActionCalculateP1}, 160);
    AddItems(*this, operating, Names({"SafetyRelevant"}));
    TAutoAlignGroupBox* fluid = AddHeadedGroup(main, Tr("Stoffbetriebsdaten"), 0, cLevel);
    GridFluidData = AddGrid(
        *this, fluid, QStringLiteral("GridFluidData"), QStringLiteral("%CalcItemNameAP%ColIndex"),
        cPointColumns,
        PointRows({{"phiRel"}, {"rho1"}, {"rho2"}, {"eta1", nullptr, "ViscosityType", 0},
                   {"ny1", nullptr, "ViscosityType", 1}, {"pvw1"}, {"pv1"}, {"pv2"}, {"tv1"},
                   {"cf1", "Cf"}, {"kappa1"}, {"z1"}, {"Z2"}, {"rho2star"}, {"xFG1"}, {"xFG"}}));
    // The same points: the columns stand under those of the operating data.
    GridFluidData->FollowColumnsOf(GridOperatingData);
    group(main, "Viskositaet und laminare Stroemung", {"ViscosityNorm", "Re", "fr"});
    group(main, "Auslegungsparameter", {"tMinDesign", "tDesign", "pDesign", "p2Design",
                                        "t2Design"});

    // "Betriebsdaten des Einspritzventils"
    TAutoAlignGroupBox* injection =
        AddModulePage(*this, QStringLiteral("cxTabSheetInjectionValve"),
                      Tr("Betriebsdaten des Einspritzventils"), 1001, cLevel);
    AutoAlignGroupBoxInjection =
        group(injection, "Daten des Einspritzventils",
              {"pvwi", "tvwi", "WIApplication", "dpowi", "WIType"});
    PanelOpDataHeader2 = pointLabels(AutoAlignGroupBoxInjection, LabelOp1e, LabelOp2e, LabelOp3e,
                                     "PanelOpDataHeader2", true);
    AddControl(AutoAlignGroupBoxInjection, PanelOpDataHeader2);
    CVMainParts::AlignPointLabels(
        PanelOpDataHeader2,
        AddGrid(*this, AutoAlignGroupBoxInjection, QStringLiteral("CalcControlGridWaterInjectionOp"),
                QStringLiteral("%CalcItemNameAp%ColIndex"), cPointColumns,
                PointRows({{"twi"}, {"pwi"}, {"qmwi"}})));
    AddActionButtons(AutoAlignGroupBoxInjection, {ActionWaterInjection}, 160);

    // "Rohrleitung"
    TAutoAlignGroupBox* pipes = AddModulePage(*this, QStringLiteral("cxTabSheetPipelines"),
                                              Tr("Rohrleitung"), 1001, cLevel);
    group(pipes, "Rohrleitung vor dem Ventil", {"EnterDi1", "uDiP1", "StraightUpstream"});
    group(pipes, "Rohrleitung nach dem Ventil",
          {"Material", "EnterDi", "cM", "RhoM", "uDiP2", "EN13480No", "EN13480Name",
           "NoDownstreamPipe", "tMatMax", "tMatMin", "pMaxPN"});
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
          {"KvsSuggMax", "kvs", "ListDN", "DNV", "fl2_75", "zy_75", "xt_75", "fd_75", "Seat",
           "kvsSuggMin", "kv", "MaxU2", "MinDN", "MaxU1", "Kc_75", "ListDN1", "DNV1",
           "LineValveSize", "KvsSuggOpt", "ManualDN", "MinDN1", "ListPN", "PNV", "EN13480NoRes",
           "EN13480NameRes", "tMatMinRes", "tMatMaxRes", "pMaxPNRes", "CharacteristicType",
           "Phi0", "aMin", "PipeClass", "UsekvLimit", "KvLimOrHLim"});
    TAutoAlignGroupBox* load = AddHeadedGroup(valve, Tr("Auslastungsabhaengige Nebenwerte"), 0,
                                              cLevel);
    AddGrid(*this, load, QStringLiteral("CalcControlGridLoadDepenend"),
            QStringLiteral("%CalcItemNameAp%ColIndex"), cPointColumns,
            PointRows({{"h"}, {"kvkvs"}, {"KvTot"}, {"u"}, {"u2"}, {"MaDN"}, {"Lpaa", "LpAa"},
                       {"LaRes", "LARes"}, {"LaTot"}, {"Pver", "PVer"}, {"PVertot"}, {"x"},
                       {"fl2"}, {"Kc"}, {"zy"}, {"xt"}, {"fd"}, {"fp"}, {"fr"}, {"fPulp"},
                       {"Relii"}}));
    AutoAlignGroupBoxISARP7523 = AddHeadedGroup(valve, Tr("ISA-RP75.23"), 0, cLevel);
    CalcControlGridISARP7523 =
        AddGrid(*this, AutoAlignGroupBoxISARP7523, QStringLiteral("CalcControlGridISARP7523"),
                QStringLiteral("%CalcItemNameAp%ColIndex"), cPointColumns,
                PointRows({{"Sigma"}, {"SigmaI"}, {"SigmaMr"}, {"SigmaV"}, {"SigmaP"},
                           {"Lpaa", "SigmaId"}, {"LaRes", "SigmaCh"}}));
    group(valve, "Mehrstufenventil", {"nSt", "FL2n", "KvnorAn"});
    group(valve, "Ventilkonfiguration",
          {"ValveType", "GlobeType", "RotaryType", "BallValveType", "ButterflyType", "AxialType",
           "GlobeClass", "ValveClass", "HardClass", "LowNoiseDesign", "BalancedTrim", "Lch",
           "InwardFlow", "UseReliability", "LeakageCheck", "EnterDhOrN0"});

    // The three noise pages, one shown at a time.
    const auto spectrum = [this](TCustomAutoAlignGroupBox* Parent, const char* Name,
                                 TCalcControlGrid*& Grid) {
        TAutoAlignGroupBox* box = AddHeadedGroup(Parent, Tr("Spektren"), 0, cLevel);
        Grid = AddGrid(*this, box, QString::fromLatin1(Name), QStringLiteral("%CalcItemName"),
                       cOctaveColumns,
                       SpectrumRows({{"Lpi", "Lwi"}, {"Rr", "Rr"}, {"Lwa", "LwAa"},
                                     {"Lpa", "LpAa"}},
                                    ""));
        Grid->OnRowVisible = [this](QObject* Sender, TCcgRow* Row, bool& Visible) {
            CalcControlGridVDMA89RowVisible(Sender, Row, Visible);
        };
        auto* button = new QPushButton(Tr("Grafik des Schallspektrums"), box);
        button->setObjectName(QStringLiteral("SpeedButtonSpectren") + QString::fromLatin1(Name));
        button->resize(YRKProcs::Scale(220), YRKProcs::Scale(24));
        connect(button, &QPushButton::clicked, this, [this] { SpeedButtonSpectrenClick(); });
        AddControl(box, button);
        return box;
    };
    const auto noiseChoice = [&group](TCustomAutoAlignGroupBox* Parent) {
        group(Parent, "Schallberechnung", {"NoiseAnalysis", "NoiseNormLiquid", "NoiseNormGas"});
    };
    TAutoAlignGroupBox* n89 = AddModulePage(*this, QStringLiteral("cxTabSheetNNVDMA89"),
                                            Tr("Schallberechnung"), 1001, cLevel);
    noiseChoice(n89);
    AutoAlignGroupBoxNoise89 =
        group(n89, "Schalldaten",
              {"LowNoiseDesign", "LowNoise", "dLaCo", "DLaLN", "DLaMa", "La1", "la2", "LpAa", "f1",
               "f2", "g1", "g2", "Lwi", "LwAa", "dLaRed", "dLaRes", "dLaPulp", "LaTot", "Cf",
               "LARes", "Lpi", "Rr", "dLaIso"});
    AutoAlignGroupBoxNoiseAux89 =
        group(n89, "Schallnebenwerte",
              {"MaDN", "PVer", "DNSug03", "DNSug07", "DNSug10", "DNSug100", "frISA", "cfc",
               "MaVC", "Wm", "etaL", "cF2", "x", "fpISA", "AEtaL", "Stp"});
    AutoAlignGroupBoxLaRamp = spectrum(n89, "CalcControlGridVDMA89", CalcControlGridVDMA89);

    TAutoAlignGroupBox* iec = AddModulePage(*this, QStringLiteral("cxTabSheetNNIEC"),
                                            Tr("Schallberechnung"), 1001, cLevel);
    noiseChoice(iec);
    AutoAlignGroupBoxNoiseIEC =
        group(iec, "Schalldaten",
              {"LowNoise", "dLaCo", "DLaLN", "DLaMa", "La1", "la2", "LpAa", "Lwi",
               "LowNoiseDesign", "Rr", "Lpi", "latot", "dLaRed", "dLaRes", "dLaPulp", "LpAe0m",
               "LARes", "dLaIso"});
    AutoAlignGroupBoxNoiseAuxIEC =
        group(iec, "Schallnebenwerte",
              {"MaDN", "PVer", "DNSug03", "DNSug07", "DNSug10", "DNSug100", "frISA", "MaVC", "Wm",
               "etaL", "cF2", "fpISA", "tvc", "Regime", "x", "Aeta", "Stp"});
    AutoAlignGroupBoxLaRampIsa =
        spectrum(iec, "CalcControlGridSpectrumIEC", CalcControlGridSpectrumIEC);

    TAutoAlignGroupBox* n79 = AddModulePage(*this, QStringLiteral("cxTabSheetNNVDMA79"),
                                            Tr("Schallberechnung"), 1001, cLevel);
    noiseChoice(n79);
    AutoAlignGroupBoxNoise79 =
        group(n79, "Schalldaten",
              {"DLaLN", "DLaMa", "La1", "la2", "LpAa", "LowNoiseDesign", "LowNoise", "dLaCo",
               "dLaRes", "dLaRed", "dLaPulp", "LaTot", "LARes", "dLaIso"});
    AutoAlignGroupBoxNoiseAux79 =
        group(n79, "Schallnebenwerte",
              {"MaDN", "PVer", "DNSug03", "DNSug07", "DNSug10", "DNSug100", "cF2", "x"});

    // "Widerstandstrukturen"
    TAutoAlignGroupBox* resistances =
        AddModulePage(*this, QStringLiteral("cxTabSheetResistances"), Tr("Widerstandstrukturen"),
                      1001, cLevel);
    group(resistances, "Nachdruckanhebung", {"UseResistors"});
    AutoAlignGroupBoxLaRampRes =
        AddHeadedGroup(resistances, Tr("Spektren der Widerstaende"), 0, cLevel);
    CalcControlGrid1 = AddGrid(
        *this, AutoAlignGroupBoxLaRampRes, QStringLiteral("CalcControlGrid1"),
        QStringLiteral("%CalcItemName"), cOctaveColumns,
        SpectrumRows({{"Lpi", "Lpi"}, {"Rr", "Rr"}, {"Lpa", "LpAa"}}, "Res"));
    CalcControlGrid1->OnRowVisible = [this](QObject* Sender, TCcgRow* Row, bool& Visible) {
        CalcControlGridVDMA89RowVisible(Sender, Row, Visible);
    };
    AutoAlignGroupBoxResistorMain =
        group(resistances, "Widerstandstrukturen",
              {"p2", "p2Res", "ResistorType", "ValveTypeRes", "InwardFlowRes", "dRes", "NRes",
               "dpl"});
    AddActionButtons(AutoAlignGroupBoxResistorMain,
                     {ActionShowResistors, ActionCalcNRes, ActionResOptimization}, 160);
    AddItems(*this, AutoAlignGroupBoxResistorMain,
             Names({"ResistorCalcKind", "ApproximateResistor", "eRes", "eMinRes"}));
    AutoAlignGroupBoxResistorDetails =
        group(resistances, "Details",
              {"kvRes", "ARes", "NBores", "DNRes", "xRes", "fl2Res", "zyRes", "xtRes", "MaSug",
               "DNResMa", "AddNoise", "dLaCoRes", "LpiRes", "LARes", "dLaRes", "LpAa", "LaTot",
               "FlowStateRes", "PVertot", "KvTot", "DNResSel"});
    AutoAlignGroupBoxOrificeMaterial =
        group(resistances, "Blendenmaterial",
              {"EN13480No2", "EN13480Name2", "Rp022", "Rp102", "StMax2", "EM2"});
    for (int i = 0; i < 3; ++i) {
        // The resistor lists print only: they take no room on the page.
        DescriptionListViewGas[i] = new tDescriptionListViewGasCV(this);
        DescriptionListViewGas[i]->setObjectName(QStringLiteral("DescriptionListViewGas%1").arg(i + 1));
        DescriptionListViewLiquid[i] = new tDescriptionListViewLiquidCV(this);
        DescriptionListViewLiquid[i]->setObjectName(
            QStringLiteral("DescriptionListViewLiquid%1").arg(i + 1));
        for (tDescriptionListViewResistor* list : {DescriptionListViewGas[i],
                                                   DescriptionListViewLiquid[i]}) {
            list->SetCalcSource(CalcSource);
            list->SetIndex(i + 1);
        }
    }

    // "Regelungstechnische Optimierung"
    TAutoAlignGroupBox* optimization =
        AddModulePage(*this, QStringLiteral("cxTabSheetOptimization"),
                      Tr("Regelungstechnische Optimierung"), 1001, cLevel);
    TAutoAlignGroupBox* control =
        group(optimization, "Regelungstechnische Optimierung",
              {"RecommendedCharacteristic", "LoopGainRatio", "RecommendChar", "Control",
               "SetPoint", "Measurement", "LevelDisturbance", "PressureControl", "ApplicationOf",
               "HeaterDisturbance", "vDyn", "PrintTable", "Optimization", "hTP", "ControlRange",
               "Ci", "RiChar"});
    AddActionButtons(control, {ActionPressureSystem}, 160);
    // Like the resistor lists, the value table prints only.
    DescriptionListViewValveTable1 = new TDescriptionListViewValveTable(this);
    DescriptionListViewValveTable1->setObjectName(QStringLiteral("DescriptionListViewValveTable1"));
    DescriptionListViewValveTable1->SetCalcSource(CalcSource);

    cxTabSheetMain = PageControlDialog->widget(0);
    cxTabSheetInjectionValve = PageControlDialog->widget(1);
    cxTabSheetPipelines = PageControlDialog->widget(2);
    cxTabSheetValve = PageControlDialog->widget(3);
    cxTabSheetNNVDMA89 = PageControlDialog->widget(4);
    cxTabSheetNNIEC = PageControlDialog->widget(5);
    cxTabSheetNNVDMA79 = PageControlDialog->widget(6);
    cxTabSheetResistances = PageControlDialog->widget(7);
    cxTabSheetOptimization = PageControlDialog->widget(8);
    PageControlDialog->setCurrentWidget(cxTabSheetMain);
}

TCustomSCM3ControlValves* TFormFluvonMainCVCustom::GetMySCM() const {
    return qobject_cast<TCustomSCM3ControlValves*>(SuperCalcModule());
}

QAction* TFormFluvonMainCVCustom::ActionChars() const {
    return FrameAction(QStringLiteral("ActionCharacteristics"));
}

bool TFormFluvonMainCVCustom::RightGranted(TECustomRestrictions Restriction) const {
    return CVMainParts::RightGranted(Restriction);
}

void TFormFluvonMainCVCustom::FormCreate() {
    // The window names its hundreds of controls while nothing else does.
    ItemControls::TUniqueNameScope names(this);
    // The controls bind by item name: the document is bound by now.
    UModuleWindowPages::SetFieldWidthWithSwitches(*this, CVMainParts::cFieldWidth);
    if (PageControlDialog && PageControlDialog->count() == 0) {
        CreatePages();
        CreateMoreControls();
    }
    TFormFluvonMain::FormCreate();
    CreateFormCurves();
    fItemIndex = 0;
    fActiveTabSheet = PageControlDialog ? PageControlDialog->currentWidget() : nullptr;
    if (QAction* chars = ActionChars()) chars->setVisible(true);
    ApplyRights();
    InitPrintHooks();
}

void TFormFluvonMainCVCustom::SetPageCaption(QWidget* Sheet, const QString& Caption) {
    if (!PageControlDialog || !Sheet) return;
    const int index = PageControlDialog->indexOf(Sheet);
    if (index >= 0) PageControlDialog->setTabText(index, Caption);
}

std::vector<TCitRow> TFormFluvonMainCVCustom::OperatingDataRows() const {
    return PointRows({{"xConc"}, {"t1"}, {"t2"}, {"tvc"}, {"pvc"}, {"p1"},
                      {"p2", nullptr, "P2OrDp", 0}, {"dpin", nullptr, "P2OrDp", 1}, {"p2res"},
                      {"kv"}, {"qm", nullptr, "QmOrQv", 0}, {"qn", nullptr, "QmOrQv", 1},
                      {"qv", nullptr, "QmOrQv", 1}, {"qmMoist", "qm", "QmOrQvMoist", 0},
                      {"qntr", nullptr, "QmOrQvMoist", 1}, {"qnf", nullptr, "QmOrQvMoist", 2},
                      {"dpc"}, {"dpXc"}, {"dp"}, {"h"}, {"LpAa"}, {"FlowType"}, {"FlowState"}});
}

void TFormFluvonMainCVCustom::ApplyRights() {
    fRightsApplied = true;
    CVMainParts::ApplyRights(
        *this,
        {ActionChars(), ActionResOptimization, ActionPressureSystem, ActionShowResistors,
         ActionCalcNRes, cxTabSheetOptimization},
        [this](TECustomRestrictions Restriction) { return RightGranted(Restriction); });
}

void TFormFluvonMainCVCustom::CreateFormCurves() {
    if (!fFormCurves) fFormCurves = new TFormPressureCurves(this);
}

TFormPressureCurves* TFormFluvonMainCVCustom::FormPressureCurves() const {
    return qobject_cast<TFormPressureCurves*>(fFormCurves.data());
}

void TFormFluvonMainCVCustom::RefreshActions(TCustomSCM3ControlValves* Document) {
    TCustomSCM3ControlValves* d = Document;
    ActionShowResistors->setEnabled(ResistorsAt(d, 1));
    ActionCalculateP1->setVisible(SwitchIndex(d, "WhatToCalculate") == 2);
    ActionCalculateP1->setEnabled(CalcAvail(d, "p2") && CalcAvail(d, "kv") &&
                                  (CalcAvail(d, "qm") || CalcAvail(d, "qv") ||
                                   CalcAvail(d, "qn")));
    const int32_t resistorType = SwitchIndex(d, "ResistorType");
    const TCalcItem* selected = d->CalcItemByName(QStringLiteral("DNResSel"));
    ActionCalcNRes->setEnabled(
        SwitchOn(d, "UseResistors") && SwitchIndex(d, "ResistorCalcKind") == rkDesignAuto &&
        resistorType >= 0 && resistorType != rtUnknown && resistorType != rtInjectionNozzle &&
        CalcAvail(d, "p2") && CalcAvail(d, "p2Res") &&
        (!selected || !selected->GetUtilized() || !selected->GetTroubleMaker()));
    ActionResOptimization->setEnabled(ActionCalcNRes->isEnabled() && CalcAvail(d, "LARes"));
    if (QAction* chars = ActionChars()) chars->setEnabled(CVMainParts::CharsPossible(d));
    ActionPressureSystem->setEnabled(CVMainParts::PressureSystemPossible(d));
    CVMainParts::RefreshPointActions(d, ActionSortAps, ActionClearOp2, ActionOp1ToOp3,
                                     ActionClearOp3);
    RefreshOpHeaders();

    auto* useResistors = qobject_cast<TCalcSwitch*>(d->CalcItemByName(QStringLiteral("UseResistors")));
    // A greyed status hides the structure too.
    const bool noResistors = !useResistors || useResistors->GetSwitchStatus() != cbChecked;
    AutoAlignGroupBoxResistorMain->SetInvisible(noResistors);
    AutoAlignGroupBoxResistorDetails->SetInvisible(noResistors);
    AutoAlignGroupBoxOrificeMaterial->SetInvisible(noResistors);

    const int32_t phase = SwitchIndex(d, "Phase");
    const bool gas = phase == phVapour || phase == phGas || phase == phGasOp;
    const Extended ops = CalcValueOf(d, "NoOfValidOps");
    for (int i = 0; i < 3; ++i) {
        const bool point = i == 0 || (IsAvail(ops) && ops > i);
        const bool resistors = point && ResistorsAt(d, i + 1);
        DescriptionListViewGas[i]->SetActive(resistors && gas);
        DescriptionListViewLiquid[i]->SetActive(resistors && phase == phLiquid);
    }

    CVMainParts::RefreshSigmaGroup(d, AutoAlignGroupBoxISARP7523, CalcControlGridISARP7523);
}

void TFormFluvonMainCVCustom::CalcSourceAfterCalculate() {
    try {
        if (TCustomSCM3ControlValves* scm = GetMySCM()) RefreshActions(scm);
        TFormFluvonMain::CalcSourceAfterCalculate();
        HandleSoundTabPages();
    } catch (const Exception& E) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Format(QStringLiteral("TFormFluvonMainCVCustom.CalcSourceAfterCalculate, Error: %s"),
                        {E.Message()}),
            mtWarning, {mbOK}, 0);
    }
}

void TFormFluvonMainCVCustom::HandleSoundTabPages() {
    if (!PageControlDialog || !cxTabSheetMain) return;
    TFQMainFormPageList& pages = FPageList;
    pages.Refresh(PageControlDialog, NavBar(), {roVisibleOnly});
    if (TCustomSCM3ControlValves* d = GetMySCM()) {
        // A hidden page is in the list of all pages only.
        pages.Refresh(PageControlDialog, NavBar());
        const int32_t phase = std::max<int32_t>(SwitchIndex(d, "Phase"), 0);
        const bool analysis = SwitchOn(d, "NoiseAnalysis");
        QWidget* shown = nullptr;
        if (phase == phMixPhaseV || phase == phMixPhaseG) {
            AutoAlignGroupBoxLaRamp->SetInvisible(true);
            AutoAlignGroupBoxLaRampIsa->SetInvisible(true);
        } else if (phase == phLiquid) {
            shown = SwitchIndex(d, "NoiseNormLiquid") <= 0 ? cxTabSheetNNVDMA79
                                                           : cxTabSheetNNVDMA89;
        } else {
            const int32_t norm = std::max<int32_t>(SwitchIndex(d, "NoiseNormGas"), 0);
            shown = norm == 0 ? cxTabSheetNNVDMA79 : norm == 1 ? cxTabSheetNNVDMA89 : cxTabSheetNNIEC;
        }
        for (QWidget* page : {cxTabSheetNNVDMA79, cxTabSheetNNVDMA89, cxTabSheetNNIEC})
            pages.SetPageVisible(page, page == shown);
        if (shown == cxTabSheetNNVDMA79) {
            AutoAlignGroupBoxNoise79->SetInvisible(!analysis);
            AutoAlignGroupBoxNoiseAux79->SetInvisible(!analysis);
            AutoAlignGroupBoxLaRampIsa->SetInvisible(true);
        } else if (shown == cxTabSheetNNVDMA89) {
            AutoAlignGroupBoxNoise89->SetInvisible(!analysis);
            AutoAlignGroupBoxNoiseAux89->SetInvisible(!analysis);
            AutoAlignGroupBoxLaRamp->SetInvisible(!analysis);
            AutoAlignGroupBoxLaRampIsa->SetInvisible(true);
        } else if (shown == cxTabSheetNNIEC) {
            AutoAlignGroupBoxNoiseIEC->SetInvisible(!analysis);
            AutoAlignGroupBoxNoiseAuxIEC->SetInvisible(!analysis);
            AutoAlignGroupBoxLaRamp->SetInvisible(true);
            AutoAlignGroupBoxLaRampIsa->SetInvisible(
                !(analysis && SwitchIndex(d, "NoiseNormGas") == 4));
        }
        pages.Refresh(PageControlDialog, NavBar(), {roVisibleOnly});
        if (shown && !pages.GetPageVisible(PageControlDialog->currentWidget())) {
            for (QWidget* page : {cxTabSheetNNIEC, cxTabSheetNNVDMA79, cxTabSheetNNVDMA89})
                if (pages.GetPageVisible(page)) {
                    PageControlDialog->setCurrentWidget(page);
                    break;
                }
        }
        const TCalcItem* res = d->CalcItemByName(QStringLiteral("LpAa0500Res"));
        AutoAlignGroupBoxLaRampRes->SetInvisible(
            !(analysis && SwitchOn(d, "UseResistors") && res && res->GetUtilized() &&
              res->GetDetailLevel() != dlInvisible));
    }
    pages.Refresh(PageControlDialog, NavBar(), {roVisibleOnly});
}

void TFormFluvonMainCVCustom::CalcControlGridVDMA89RowVisible(QObject* Sender, TCcgRow* Row,
                                                             bool& Visible) {
    auto* grid = qobject_cast<TCalcControlGrid*>(Sender);
    if (grid && Row && Row->RowName == QStringLiteral("FirstRow"))
        Visible = grid->GetDetailLevel() == dlHigh;
}

void TFormFluvonMainCVCustom::SetOpHeader(QString& Field, QLabel* Label, QLabel* Copy,
                                          const QString& Value, const QString& Default) {
    CVMainParts::SetOpHeader(Field, Label, Copy, Value, Default);
}

void TFormFluvonMainCVCustom::SetOp1Header(const QString& Value) {
    SetOpHeader(FOp1Header, LabelOp1, LabelOp1e, Value, BasicDecl::rsGroessterDurchfluss.Text());
}

void TFormFluvonMainCVCustom::SetOp2Header(const QString& Value) {
    SetOpHeader(FOp2Header, LabelOp2, LabelOp2e, Value, BasicDecl::rsMittlererDurchfluss.Text());
}

void TFormFluvonMainCVCustom::SetOp3Header(const QString& Value) {
    SetOpHeader(FOp3Header, LabelOp3, LabelOp3e, Value, BasicDecl::rsKleinsterDurchfluss.Text());
}

void TFormFluvonMainCVCustom::RefreshOpHeaders() {
    TCustomSCM3ControlValves* d = GetMySCM();
    if (!d) return;
    const CVMainParts::TOpCaptions captions = CVMainParts::OpCaptions(d);
    SetOp1Header(captions.Op1);
    SetOp2Header(captions.Op2);
    SetOp3Header(captions.Op3);
}

void TFormFluvonMainCVCustom::TranslateOpHeaders() {
    if (!GetMySCM()) return;
    FOp1Header = FOp2Header = FOp3Header = QStringLiteral("*");
    RefreshOpHeaders();
}

void TFormFluvonMainCVCustom::DoAfterLanguageChanged() {
    TFormFluvonMain::DoAfterLanguageChanged();
    TranslateOpHeaders();
}

void TFormFluvonMainCVCustom::GotoFirstPage() {
    TFormFluvonMain::GotoFirstPage();
    if (cxTabSheetMain) PageControlDialog->setCurrentWidget(cxTabSheetMain);
}

// ---- Action handlers ----

void TFormFluvonMainCVCustom::ActionSelectValveExecute() {
    CVMainParts::SelectValve(this, CalcSource, ActionSelectValve);
}

void TFormFluvonMainCVCustom::ActionSortApsExecute() {
    if (TCustomSCM3ControlValves* d = GetMySCM()) d->SortOps();
}

void TFormFluvonMainCVCustom::ActionOp1ToOp2Execute() {
    if (TCustomSCM3ControlValves* d = GetMySCM()) CVMainParts::WithoutMessages(CalcMessageContainer, [d] { d->CopyOp2(); });
}

void TFormFluvonMainCVCustom::ActionOp1ToOp3Execute() {
    if (TCustomSCM3ControlValves* d = GetMySCM()) CVMainParts::WithoutMessages(CalcMessageContainer, [d] { d->CopyOp3(); });
}

void TFormFluvonMainCVCustom::ActionClearOp2Execute() {
    if (TCustomSCM3ControlValves* d = GetMySCM()) d->StornoOp2();
}

void TFormFluvonMainCVCustom::ActionClearOp3Execute() {
    if (TCustomSCM3ControlValves* d = GetMySCM()) d->StornoOp3();
}

void TFormFluvonMainCVCustom::ActionCalculateP1Execute() {
    if (TCustomSCM3ControlValves* d = GetMySCM()) d->DoP1Calculation();
}

void TFormFluvonMainCVCustom::ActionCalcNResExecute() {
    // The right is checked here as well: a hidden action can still be triggered.
    if (!RightGranted(crsCVDownStreamResistances)) return;
    if (TCustomSCM3ControlValves* d = GetMySCM()) d->MCMControlValves1()->DoNResCalculation();
}

int TFormFluvonMainCVCustom::ExecuteOpCaptionsDialog(QDialog& Dialog) {
    return Dialog.exec();
}

void TFormFluvonMainCVCustom::ActionEditOPCaptionsExecute() {
    if (CVMainParts::EditOpCaptions(GetMySCM(), this, [this](QDialog& Dialog) {
            return ExecuteOpCaptionsDialog(Dialog);
        }))
        RefreshOpHeaders();
}

void TFormFluvonMainCVCustom::SpeedButtonSpectrenClick() {
    TCustomSCM3ControlValves* d = GetMySCM();
    if (!d) return;
    // Made when first asked for: its chart was laid out with every window.
    if (!fFormVDMA89) fFormVDMA89 = new TFormVDMA89(this);
    fFormVDMA89->ShowSpectrum(d);
}

void TFormFluvonMainCVCustom::SetCharIsCalculated(bool Value) {
    TCustomSCM3ControlValves* scm = GetMySCM();
    if (Value && scm) KeepingCharIsCalculated([scm] { scm->CheckQmax(); });
    TFormFluvonMain::SetCharIsCalculated(Value);
}

void TFormFluvonMainCVCustom::ActionWaterInjectionExecute() {
    CVMainParts::RunWaterInjection(*this, ActionWaterInjection, [this] {
        CVMainParts::CreateWaterInjection(*this, [this] { return GetMySCM(); }, {});
    });
}

void TFormFluvonMainCVCustom::AfterCloned(TSuperCalcModule* Clone) {
    CVMainParts::PrepareOptimizationClone(Clone);
}
