/*
 * Builds the single page of a level measurement window and connects its fields to a document and
 * to selection dialogs. The constructor adds the document, sets the field width, creates the
 * dialogs and then the page, whose lists need the finished dialog pointers. FormCreate later makes
 * that document the current one, and GetMySCM reads it back from there. The upper medium, the
 * liquid and the two legs each have their own substance dialog, told apart by item name.
 */
#include "windows/level/FMainLevel.h"

#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/level/SCMLevel.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/ModuleWindowDialogs.h"

#include <QTabWidget>

namespace {

// Registration happens during static initialisation through this object, so ClassInfo() has to
// work without a window or other set-up.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainLevel::ClassInfo());

// Translates once, when called; the source text is decoded as UTF-8.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The form's detail level: every group and control shows at the low level.
constexpr TEDetailLevel cLevel = dlLow;
// Label, edit and unit columns of a field (unscaled).
constexpr int32_t cFieldWidth = 700;

// A substance selection of the medium whose name is FluidName.
TDSubstances* NewSubstances(TFormFluvonMainLevel* Window, const char* Name, const char* Item,
                            const QString& FluidName) {
    // Item ties the dialog to a field of the window, while FluidName is the name the dialog itself
    // works with. Callers pass matching pairs, such as "FluidnameH" with "FluidNameH".
    auto* dialog =
        NewCalcValueDialog<TDSubstances>(Window, Name, Window->CalcSource, {QLatin1String(Item)});
    dialog->ItemNames()->SetFluidName(FluidName);
    // The same item for each dialog made here; the fluid name is what differs between them.
    dialog->ItemNames()->SetExtFluids(QStringLiteral("ExtFluids"));
    return dialog;
}

} // namespace

TFormFluvonMainLevel::TFormFluvonMainLevel(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainLevel"));
    setWindowTitle(Tr("Level"));
    SCMLevel1 = UModuleWindowPages::AddDocument<TSCMLevel>(*this, "SCMLevel1");
    UModuleWindowPages::SetFieldWidthWithSwitches(*this, cFieldWidth);
    // CreatePage copies the dialog pointers into its field lists, so with the two calls reversed
    // the fields would receive null instead of their dialogs.
    CreateDialogs();
    CreatePage();
}

TFormFluvonMainLevel::~TFormFluvonMainLevel() {
    // The pages go first, while the window's members and base part are still alive.
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormFluvonMainLevel::ClassInfo() {
    // A local static is built on first use, so the registration object above can call this safely
    // at load time, and later calls return the same record.
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainLevel>(
        QStringLiteral("TFormFluvonMainLevel"));
    return &info;
}

void TFormFluvonMainLevel::CreateDialogs() {
    using namespace ModuleWindowDialogs;
    // The plain names belong to the liquid and the suffix 2 to the gas or upper medium. CreatePage
    // has to hand each dialog to the group of the same medium.
    DSubstances = NewSubstances(this, "DSubstances", "Fluidname", QStringLiteral("FluidName"));
    DSubstances2 = NewSubstances(this, "DSubstances2", "Fluidname2", QStringLiteral("FluidName2"));
    // The legs' fillings are chosen for a level measurement.
    DSubstancesH = NewSubstances(this, "DSubstancesH", "FluidnameH", QStringLiteral("FluidNameH"));
    DSubstancesH->SetCaller(sdcLevel);
    DSubstancesL = NewSubstances(this, "DSubstancesL", "FluidnameL", QStringLiteral("FluidNameL"));
    DSubstancesL->SetCaller(sdcLevel);
    DUsePv = NewUsePv(this, "DUsePv", CalcSource, "p1");
    DUseTv = NewUseTv(this, "DUseTv", CalcSource, "t1");
    DConcentration1 =
        NewCalcValueDialog<TDConcentration>(this, "DConcentration1", CalcSource, {"Concentration"});
    // Names the liquid's items explicitly, so that this dialog works on Concentration and not on
    // the upper medium's Concentration2.
    DConcentration1->SetFluidName(QStringLiteral("FluidName"));
    DConcentration1->SetConcentrationName(QStringLiteral("Concentration"));
    DConcentration2 = NewConcentration2(this, CalcSource);
    DGasConcentration1 = NewCalcValueDialog<TDGasConcentration>(this, "DGasConcentration1",
                                                                CalcSource, {"GasMixture"});
    DGasConcentration2 = NewGasConcentration2(this, CalcSource);
    DLiqConcentration1 = NewCalcValueDialog<TDLiqConcentration>(this, "DLiqConcentration1",
                                                                CalcSource, {"LiqMixture"});
}

void TFormFluvonMainLevel::CreatePage() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    // The returned box is the parent of the headed groups below, so it has to exist before they
    // are added.
    TAutoAlignGroupBox* main =
        AddModulePage(*this, QStringLiteral("cxTabSheet1"), Tr("Fuellstand"), 2001, cLevel);
    AutoAlignGroupBoxMain = main;
    AddCalculationHeader(*this, main, 2002, cLevel);
    // P1 and T1 are given the dialogs DUsePv and DUseTv; BoilerModus is a plain check box.
    AddControls(*this, AddHeadedGroup(main, Tr("Betriebsdaten"), 0, cLevel),
                {{"BoilerModus", {O::coCheckBox}},
                 {"P1", {}, nullptr, DUsePv},
                 {"T1", {}, nullptr, DUseTv}},
                cLevel);
    // Every item of this group ends in 2, the mark of the second medium. Rho12 is thus Rho1 with
    // that suffix, the counterpart of Rho1 in the liquid group, and not a twelfth density. A new
    // item for this medium needs the suffix too, or it would bind to the liquid's value.
    AddControls(*this, AddHeadedGroup(main, Tr("Gas / Oberes Medium"), 12003, cLevel),
                {{"Phase2", {O::coList}},
                 {"Fluidname2", {}, nullptr, DSubstances2},
                 {"Concentration2", {}, nullptr, DConcentration2},
                 {"xConc2", {O::coDigits11}},
                 {"GasMixture2", {}, nullptr, DGasConcentration2},
                 {"GasMedium2", {O::coList}},
                 {"HumidityType2", {O::coList}},
                 {"XSpec2"},
                 {"FnTr2"},
                 {"FnF2"},
                 {"FF2"},
                 {"PhiRel2"},
                 {"SaturatedPhase2", {O::coList}},
                 {"UseExtFluid2", {O::coCheckBox}},
                 {"DisplayPhase2", {O::coList, O::coNoValueIcon}},
                 {"StandardConditions2"},
                 {"TN02"},
                 {"PN02"},
                 {"PvW12"},
                 {"Z12"},
                 {"Rho12"},
                 {"RhoNRiM2", {O::coSwitchGroup}},
                 {"Zn2"}},
                cLevel);
    // The liquid uses the names without the suffix. It takes the liquid mixture dialog where the
    // upper medium takes the gas mixture one.
    AddControls(*this, AddHeadedGroup(main, Tr("Fluessigkeit"), 12003, cLevel),
                {{"Fluidname", {}, nullptr, DSubstances},
                 {"Concentration", {}, nullptr, DConcentration1},
                 {"xConc", {O::coDigits11}},
                 {"LiqMixture", {}, nullptr, DLiqConcentration1},
                 {"SaturatedPhase", {O::coList}},
                 {"UseExtFluid", {O::coCheckBox}},
                 {"DisplayPhase", {O::coList, O::coNoValueIcon}},
                 {"Pv1"},
                 {"Tv1"},
                 {"Rho1"}},
                cLevel);
    AddControls(
        *this, AddHeadedGroup(main, Tr("Behaelter"), 0, cLevel),
        {{"TTap"}, {"HMax"}, {"HAct"}, {"HMin"}, {"BTap"}, {"Tx"}, {"dpMax"}, {"dpAct"}, {"dpMin"}},
        cLevel);
    // After the two shared entries the items come in two matching runs, one for leg H and one for
    // leg L: fluid, concentration, temperature, density, height and pressure difference. The runs
    // have to stay in step, and each leg needs its own dialog, since the legs can hold different
    // fillings.
    AddControls(*this, AddHeadedGroup(main, Tr("Saeulen"), 0, cLevel),
                {{"MediumFromDrum", {O::coCheckBox}},
                 {"pLeg"},
                 {"FluidnameH", {}, nullptr, DSubstancesH},
                 {"xConcHLeg", {O::coDigits11}},
                 {"tHLeg"},
                 {"RhoHLeg"},
                 {"HLeg"},
                 {"dpHLeg"},
                 {"FluidnameL", {}, nullptr, DSubstancesL},
                 {"xConcLLeg", {O::coDigits11}},
                 {"tLLeg"},
                 {"RhoLLeg"},
                 {"LLeg"},
                 {"dpLLeg"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(main, Tr("Kalibrierung"), 0, cLevel),
                {{"cMax"}, {"cMin"}, {"LevelInput", {O::coList}}, {"Range"}, {"dpOut"}, {"IOut"}},
                cLevel);
    // The density entries are again paired by leg: an error, a minimum and a maximum for H and the
    // same three for L.
    AddControls(*this, AddHeadedGroup(main, Tr("Unsicherheit"), 0, cLevel),
                {{"SensitivityRhoLeg"},
                 {"ERhoHLeg"},
                 {"ERhoLLeg"},
                 {"RhoHLegMin"},
                 {"RhoHLegMax"},
                 {"RhoLLegMin"},
                 {"RhoLLegMax"},
                 {"E_Range"}},
                cLevel);

    // Index 0 is right as long as this page is the first tab; a page inserted before it would be
    // stored and opened in its place.
    cxTabSheet1 = PageControlDialog->widget(0);
    PageControlDialog->setCurrentWidget(cxTabSheet1);
}

void TFormFluvonMainLevel::FormCreate() {
    // Set before the base steps, so that they already find the document.
    SetSuperCalcModule(SCMLevel1);
    TFormFluvonMain::FormCreate();
}

TSCMLevel* TFormFluvonMainLevel::GetMySCM() const {
    // Null when no document is set or it is of another class. SCMLevel1 is not used as a
    // substitute, so callers must check the result.
    return qobject_cast<TSCMLevel*>(SuperCalcModule());
}
