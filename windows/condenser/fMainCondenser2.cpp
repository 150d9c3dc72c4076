/*
 * Sets up the main window of the condenser module: its calculation document, the value dialogs
 * behind some of the fields, and two pages of grouped fields that are tied to the document's items
 * by name. The constructor builds these parts in dependency order, since the page rows take
 * pointers to the dialogs. FormCreate is a later, separate step that makes the document the
 * current one before the base class continues. GetMySCM reads that current document back.
 */
#include "windows/condenser/fMainCondenser2.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/condenser/SCMCondenser2.h"
#include "shared/dialogs/FQDialogs.h"

#include <QTabWidget>

namespace {

// Constructed during static initialisation, so the window's class record is handed over while the
// library loads. ClassInfo() keeps the record in a function-local static, which is built on first
// use; the call therefore works whatever order the translation units are initialised in.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainCondenser2::ClassInfo());

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Every group and field is shown at every detail level.
constexpr TEDetailLevel cLevel = dlLow;
// Label, edit and unit columns of a field (unscaled): the captions of the
// coolant's and the vapour's data are long.
constexpr int32_t cFieldWidth = 640;

} // namespace

TFormFluvonMainCondenser2::TFormFluvonMainCondenser2(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainCondenser2"));
    setWindowTitle(Tr("Kondensator"));
    SCMCondenser = UModuleWindowPages::AddDocument<TSCMCondenser2>(*this, "SCMCondenser");
    CalcNumContAllign->SetWidth(cFieldWidth);
    // The dialogs have to exist before the pages: CreatePages copies their pointers into the field
    // rows, and these would still be null if the two calls changed places. The field width is set
    // earlier for a like reason, so that it is in place when the first row is created.
    CreateDialogs();
    CreatePages();
}

// The pages are removed in this destructor, while the members of the class still exist. The base
// destructors, and with them the deletion of remaining child widgets by Qt, run afterwards.
TFormFluvonMainCondenser2::~TFormFluvonMainCondenser2() {
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormFluvonMainCondenser2::ClassInfo() {
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainCondenser2>(
        QStringLiteral("TFormFluvonMainCondenser2"));
    return &info;
}

// The braces hold the document item that a dialog serves; the setters below name the items it
// works with. Items without a suffix belong to the coolant, those ending in 2 to the vapour. The
// dialog names do not follow this numbering: DSubstances1 and DConcentrationK serve the coolant,
// while DConcentration1, DGasConcentration1, DUsePv1 and DUseTv1 serve vapour items.
void TFormFluvonMainCondenser2::CreateDialogs() {
    const QString substanceType = QStringLiteral("SubstanceType");
    DSubstances1 =
        NewCalcValueDialog<TDSubstances>(this, "DSubstances1", CalcSource, {"Fluidname"});
    DSubstances2 =
        NewCalcValueDialog<TDSubstances>(this, "DSubstances2", CalcSource, {"Fluidname2"});
    // The second substance dialog has to be pointed at the vapour's items explicitly. DSubstances1
    // gets no such names and works with the dialog's defaults.
    DSubstances2->ItemNames()->SetFluidName(QStringLiteral("FluidName2"));
    DSubstances2->ItemNames()->SetExtFluids(QStringLiteral("ExtFluids2"));
    DConcentrationK =
        NewCalcValueDialog<TDConcentration>(this, "DConcentrationK", CalcSource, {"Concentration"});
    DConcentrationK->SetFluidName(QStringLiteral("FluidName"));
    DConcentrationK->SetConcentrationName(QStringLiteral("Concentration"));
    DConcentrationK->SetSubstanceType(substanceType);
    DConcentration1 = NewCalcValueDialog<TDConcentration>(this, "DConcentration1", CalcSource,
                                                          {"Concentration2"});
    DConcentration1->SetFluidName(QStringLiteral("FluidName2"));
    DConcentration1->SetConcentrationName(QStringLiteral("Concentration2"));
    DConcentration1->SetSubstanceType(substanceType);
    DGasConcentration1 = NewCalcValueDialog<TDGasConcentration>(this, "DGasConcentration1",
                                                                CalcSource, {"GasMixture2"});
    DGasConcentration1->SetFluidName(QStringLiteral("FluidName2"));
    DGasConcentration1->SetGasMixtureName(QStringLiteral("GasMixture2"));
    DGasConcentration1->SetSubstanceType(substanceType);
    DUsePv1 = NewCalcValueDialog<TDUsePv>(this, "DUsePv1", CalcSource, {"P12"});
    DUsePv1->SetPv1Name(QStringLiteral("pv12"));
    DUsePv1->SetP1Name(QStringLiteral("p12"));
    DUseTv1 = NewCalcValueDialog<TDUseTv>(this, "DUseTv1", CalcSource, {"T12"});
    DUseTv1->Settv1Name(QStringLiteral("tv12"));
    DUseTv1->Sett1Name(QStringLiteral("t12"));
}

// A row of these lists gives the item name, its display options, two optional pointers and an
// optional text. The fourth entry attaches one of the dialogs from CreateDialogs, as Fluidname
// does with DSubstances1. The order of groups and rows here is the order in which they are added
// to the page.
void TFormFluvonMainCondenser2::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    TAutoAlignGroupBox* operating = AddModulePage(*this, QStringLiteral("cxTabSheetOperatingData"),
                                                  Tr("Betriebsdaten"), 0, cLevel);
    // AddModulePage returns the group box inside the page and not the page itself, so the tab just
    // appended is fetched as the last one. This has to follow directly: with another page added in
    // between, count() - 1 would point to that one.
    cxTabSheetOperatingData = PageControlDialog->widget(PageControlDialog->count() - 1);
    AddCalculationHeader(*this, operating, 12002, cLevel);
    AddControls(*this, AddHeadedGroup(operating, Tr("Kuehlmittel - Betriebsdaten"), 0, cLevel),
                {{"Fluidname", {}, nullptr, DSubstances1},
                 {"Concentration", {}, nullptr, DConcentrationK},
                 {"xConc", {O::coDigits11}},
                 {"p1"},
                 {"t1K"},
                 {"PulpeType", {O::coList}},
                 {"phase", {O::coList, O::coHidden}},
                 {"T1"},
                 {"t2K"},
                 {"SaturatedPhase", {O::coList, O::coHidden}},
                 {"ChangePhase", {O::coCheckBox, O::coHidden}},
                 {"UseExtFluid", {O::coCheckBox}}},
                cLevel);
    AddControls(
        *this,
        AddHeadedGroup(operating, Tr("Kuehlmittel - Stoffdaten im Betriebspunkt"), 0, cLevel),
        {{"DisplayPhase", {O::coList, O::coNoValueIcon}},
         {"Rho1"},
         {"ViscosityType", {O::coSwitchGroup}, nullptr, nullptr, u"Auswahl Typ der Viskositaet"},
         {"Pv1"},
         {"Tv1"},
         {"Cp1"},
         {"Lambda1"},
         {"QvK"},
         {"RfK"},
         {"Pc"},
         {"Tc"}},
        cLevel);
    AddControls(*this, AddHeadedGroup(operating, Tr("Sattdampf - Betriebsdaten"), 12003, cLevel),
                {{"Fluidname2", {}, nullptr, DSubstances2},
                 {"Concentration2", {}, nullptr, DConcentration1},
                 {"GasMixture2", {}, nullptr, DGasConcentration1},
                 {"P12", {}, nullptr, DUsePv1},
                 {"T12", {}, nullptr, DUseTv1},
                 {"Phase2", {O::coList, O::coHidden}},
                 {"GasMedium2", {O::coList}},
                 {"HumidityType2", {O::coList}},
                 {"XSpec2"},
                 {"FnTr2"},
                 {"FnF2"},
                 {"FF2"},
                 {"PhiRel2"},
                 {"SaturatedPhase2", {O::coList, O::coHidden}},
                 {"ChangePhase2", {O::coCheckBox, O::coHidden}},
                 {"UseExtFluid2", {O::coCheckBox}}},
                cLevel);
    AddControls(
        *this, AddHeadedGroup(operating, Tr("Sattdampf - Stoffdaten im Betriebspunkt"), 12004, cLevel),
        {{"DisplayPhase2", {O::coList, O::coNoValueIcon}},
         {"StandardConditions2"},
         {"TN02"},
         {"PN02"},
         {"PvW12"},
         {"Pv12"},
         {"Tv12"},
         {"Z12"},
         {"Rho12"},
         {"Dhv2"},
         {"QmD"},
         {"RfD"}},
        cLevel);
    AddControls(*this, AddHeadedGroup(operating, Tr("Sattdampf - Stoffkonstanten"), 12005, cLevel),
                {{"RhoNRiM2", {O::coSwitchGroup}}, {"Pc2"}, {"Tc2"}, {"Zn2"}}, cLevel);
    AddControls(
        *this, AddHeadedGroup(operating, Tr("Kondensat - Stoffdaten im Betriebspunkt"), 0, cLevel),
        {{"T13"},
         {"DisplayPhase3", {O::coList, O::coNoValueIcon}},
         {"Rho13"},
         {"ViscosityType3", {O::coSwitchGroup}, nullptr, nullptr, u"Auswahl Typ der Viskositaet"},
         {"Pv13"},
         {"Tv13"},
         {"Lambda3"}},
        cLevel);

    TAutoAlignGroupBox* geometry = AddModulePage(*this, QStringLiteral("cxTabSheetGeometry"),
                                                 Tr("Geometrie und Ergebnisse"), 0, cLevel);
    cxTabSheetGeometry = PageControlDialog->widget(PageControlDialog->count() - 1);
    AddControls(*this, AddHeadedGroup(geometry, Tr("Geometrie"), 0, cLevel),
                {{"Da"},
                 {"S"},
                 {"L"},
                 {"Lambda"},
                 {"NU", {O::coInteger}},
                 {"Gk", {O::coInteger}},
                 {"NK", {O::coInteger}},
                 {"Dk"},
                 {"DD"},
                 {"DF"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(geometry, Tr("Ergebnisse"), 0, cLevel),
                {{"Q"}, {"QReal"}, {"DtmD"}, {"Aa"}, {"Di", {O::coHidden}}}, cLevel);
    // T1 is listed here and among the coolant's operating data on the first page, and T13 below
    // also stands in both places. The name ties both fields to the same document item, so renaming
    // the item means changing both rows.
    AddControls(*this, AddHeadedGroup(geometry, Tr("Ergebnisse - Kuehlmittel"), 0, cLevel),
                {{"DtK"}, {"UK"}, {"ReK"}, {"AlphaK"}, {"T1"}, {"DPK"}, {"UStK"}}, cLevel);
    AddControls(*this, AddHeadedGroup(geometry, Tr("Ergebnisse - Sattdampf"), 0, cLevel),
                {{"AlphaD"}, {"KaD"}, {"DtD"}, {"UStD"}}, cLevel);
    AddControls(*this, AddHeadedGroup(geometry, Tr("Ergebnisse - Kondensat"), 0, cLevel),
                {{"T13"}, {"UStc"}}, cLevel);
    // Index 0 is the page with the operating data, because it was added first.
    PageControlDialog->setCurrentIndex(0);
}

void TFormFluvonMainCondenser2::FormCreate() {
    // Comes before the base class's FormCreate so that its steps find the document already
    // current. GetMySCM reads the module set here.
    SetSuperCalcModule(SCMCondenser);
    TFormFluvonMain::FormCreate();
    // The vapour condenses from a pure substance or a mixture, never from a
    // solution.
    DSubstances2->SetHideSol(true);
}

// Asks for the current module instead of returning the SCMCondenser member, so the result follows
// a later change of the current document.
TSCMCondenser2* TFormFluvonMainCondenser2::GetMySCM() const {
    return qobject_cast<TSCMCondenser2*>(SuperCalcModule());
}
