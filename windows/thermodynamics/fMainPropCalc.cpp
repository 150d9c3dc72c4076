/*
 * Assembles a one-page calculation window around a TSCMRUB document: the constructor adds the
 * document, then the input dialogs, then the page whose fields refer to those dialogs. FormCreate
 * binds the document, counts the window in a counter shared by all windows of this class and
 * arranges the actions; the destructor gives the count back. After a calculation the state of the
 * document decides whether the diagram action is enabled. ShowGraphics reads the substance type
 * and either calculates an envelope at once or lets a selection dialog prepare a diagram window,
 * which is shown only after the dialog was accepted.
 */
#include "windows/thermodynamics/fMainPropCalc.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/thermodynamics/SCMRUB.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/thermodynamics/fSelectDiagramRUB.h"
#include "windows/thermodynamics/fShowGraphicsGERG.h"
#include "windows/thermodynamics/fShowGraphicsRUB.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace {

// Constructed during static initialisation, before any window exists. ClassInfo keeps its record
// in a function-local static, so the record is complete here whatever the order in which source
// files are initialised.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainPropCalc::ClassInfo());

// The literal is read as UTF-8 before the lookup, so a caption with characters outside ASCII
// reaches the translation intact.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// One detail level for the page, its groups and their fields; CreatePages passes it to each of the
// helpers that build them.
constexpr TEDetailLevel cLevel = dlHigh;
// Label, edit and unit columns of a field (unscaled).
constexpr int32_t cFieldWidth = 640;

// The quantities of the thermodynamic state that only this window offers in
// the unit settings.
constexpr TQuantity cOwnQuantities[] = {qQuotPT,
                                        qJouleThomson,
                                        qQuotPRho,
                                        qQuotRhoT,
                                        qSpecificVolume,
                                        qMolarMass,
                                        qThrottlingCoeff,
                                        qSecondVirialCoeff,
                                        qThirdVirialCoeff,
                                        qMolarDensity,
                                        qMolarVolume,
                                        qMolarEntropy,
                                        qMolarEnthalpy,
                                        qMolarHeatCapacity,
                                        qMolarThrottlingCoeff,
                                        qMolarSecondVirialCoeff,
                                        qMolarThirdVirialCoeff,
                                        qMolarQuotRhoT,
                                        qMolarQuotPRho};
// The list goes to SetHide as a whole, so a quantity added to it is hidden and shown with the
// others. The assertion stops the build when the number changes, which makes a longer or shorter
// list a deliberate step.
static_assert(std::size(cOwnQuantities) == 19);

// Thermodynamics windows alive: the quantities stay offered while one is.
int32_t gWindows = 0;

} // namespace

// CreatePages hands the dialogs to their fields, so CreateDialogs has to run first; otherwise the
// fields would receive null pointers. The document is only added here and becomes the window's
// current one in FormCreate.
TFormFluvonMainPropCalc::TFormFluvonMainPropCalc(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainPropCalc"));
    setWindowTitle(Tr("Stoffdatenberechnung"));
    SCMRUB1 = UModuleWindowPages::AddDocument<TSCMRUB>(*this, "SCMRUB1");
    CalcNumContAllign->SetWidth(cFieldWidth);
    ActionIsoLines = new QAction(Tr("Iso-Linien"), this);
    ActionIsoLines->setObjectName(QStringLiteral("ActionIsoLines"));
    ActionIsoLines->setToolTip(Tr("Tabelle mit Iso-Linien berechnen und anzeigen"));
    ActionIsoLines->setProperty("Category", QStringLiteral("Berechnen"));
    ActionIsoLines->setEnabled(false);
    CreateDialogs();
    CreatePages();
}

// fCounted is set only in FormCreate, so a window that was built but never went through it does
// not lower a count it never raised. With two windows the count goes from 2 to 1 and the
// quantities stay, then from 1 to 0 and they are hidden. The pages are deleted here, while the
// members of this class still exist, and not left to the base destructors.
TFormFluvonMainPropCalc::~TFormFluvonMainPropCalc() {
    if (fCounted && --gWindows == 0) HideQuantities(true);
    UModuleWindowPages::DeletePages(*this);
}

// The record is built at the first call and lives until the program ends, so the returned pointer
// stays valid and is the same at each call.
const TClassInfo* TFormFluvonMainPropCalc::ClassInfo() {
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainPropCalc>(
        QStringLiteral("TFormFluvonMainPropCalc"));
    return &info;
}

// Does not look at the window count itself: FormCreate shows the quantities for each window, and
// the destructor hides them only when the count has reached zero.
void TFormFluvonMainPropCalc::HideQuantities(bool Hide) {
    TQuantityArray::SetHide(std::span<const TQuantity>(cOwnQuantities), Hide);
}

int32_t TFormFluvonMainPropCalc::WindowCount() {
    return gWindows;
}

// The dialogs find their values in the document by item name, given as text, so the compiler does
// not notice a changed name. FluidName and Fluidname differ only in the case of one letter and go
// to different setters; keep the spelling exactly.
void TFormFluvonMainPropCalc::CreateDialogs() {
    DSubstances1 =
        NewCalcValueDialog<TDSubstances>(this, "DSubstances1", CalcSource, {"Fluidname"});
    DSubstances1->ItemNames()->SetFluidName(QStringLiteral("FluidName"));
    DSubstances1->ItemNames()->SetExtFluids(QStringLiteral("Fluidname"));
    DSubstances1->ItemNames()->SetDefaultSet(sdfIndividuell);
    DSubstances1->SetShowPulp(false);
    DSubstances1->SetOnlyRUB(true);
    DConcentration1 =
        NewCalcValueDialog<TDConcentration>(this, "DConcentration1", CalcSource, {"Concentration"});
    DConcentration1->SetFluidName(QStringLiteral("FluidName"));
    DConcentration1->SetConcentrationName(QStringLiteral("Concentration"));
    DConcentration1->SetSubstanceType(QStringLiteral("SubstanceType"));
    DUseTv1 = NewCalcValueDialog<TDUseTv>(this, "DUseTv1", CalcSource, {"T"});
    DUseTv1->Settv1Name(QStringLiteral("ts"));
    DUseTv1->Sett1Name(QStringLiteral("t"));
    DUsePv1 = NewCalcValueDialog<TDUsePv>(this, "DUsePv1", CalcSource, {"P"});
    DUsePv1->SetPv1Name(QStringLiteral("ps"));
    DUsePv1->SetP1Name(QStringLiteral("p"));
}

// Works from top to bottom: main group, header, inputs, calculated values, constants. A row gives
// the item name, then its options, and as fourth entry the dialog that belongs to the field; a row
// with the name alone takes the defaults.
void TFormFluvonMainPropCalc::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    AutoAlignGroupBoxMain = AddModulePage(*this, QStringLiteral("cxTabSheet1"),
                                          Tr("Stoffdatenberechnung"), 4001, cLevel);
    AutoAlignGroupBoxMain->setObjectName(QStringLiteral("AutoAlignGroupBoxMain"));
    AutoAlignGroupBox3 = AddCalculationHeader(*this, AutoAlignGroupBoxMain, 3002, cLevel);
    AutoAlignGroupBox3->setObjectName(QStringLiteral("AutoAlignGroupBox3"));

    AutoAlignGroupBox1 = AddHeadedGroup(AutoAlignGroupBoxMain, Tr("Eingaben"), 0, cLevel);
    AutoAlignGroupBox1->setObjectName(QStringLiteral("AutoAlignGroupBox1"));
    AddControls(*this, AutoAlignGroupBox1,
                {{"SubstanceType", {O::coList, O::coHidden}},
                 {"Fluidname", {}, nullptr, DSubstances1},
                 {"Concentration", {O::coList}, nullptr, DConcentration1},
                 {"Input1", {O::coList}},
                 {"Input2", {O::coList}},
                 {"SaturatedPhase", {O::coList}},
                 {"UseMols", {O::coCheckBox}},
                 {"DoCalcRhoZ", {O::coCheckBox, O::coSameRow}},
                 {"P", {}, nullptr, DUsePv1},
                 {"T", {}, nullptr, DUseTv1},
                 {"Rho"},
                 {"Mrho"},
                 {"V"},
                 {"Mv"},
                 {"S"},
                 {"Ms"},
                 {"H"},
                 {"Mh"},
                 {"X"}},
                cLevel);

    AutoAlignGroupBox2 = AddHeadedGroup(AutoAlignGroupBoxMain, Tr("Berechnete Werte"), 0, cLevel);
    AutoAlignGroupBox2->setObjectName(QStringLiteral("AutoAlignGroupBox2"));
    AddControls(*this, AutoAlignGroupBox2,
                {{"DisplayPhase", {O::coList, O::coNoValueIcon}},
                 {"pl"},
                 {"ps"},
                 {"RhoL"},
                 {"MrhoL"},
                 {"RhoV"},
                 {"MrhoV"},
                 {"tl"},
                 {"ts"},
                 {"tsRho"},
                 {"cp"},
                 {"Mcp"},
                 {"cv"},
                 {"Mcv"},
                 {"Z"},
                 {"kappa"},
                 {"f"},
                 {"MF"},
                 {"g"},
                 {"MG"},
                 {"u"},
                 {"MU"},
                 {"fug"},
                 {"jtc"},
                 {"w"},
                 {"delta"},
                 {"Mdelta"},
                 {"BVir"},
                 {"Mb"},
                 {"CVir"},
                 {"Mc"},
                 {"eta"},
                 {"ny"},
                 {"Sigma", {O::coDigits11}},
                 {"Lambda"},
                 {"Pr"},
                 {"dddt"},
                 {"Mdddt"},
                 {"dpdd"},
                 {"Mdpdd"},
                 {"dpdt"}},
                cLevel);

    AutoAlignGroupBox4 = AddHeadedGroup(AutoAlignGroupBoxMain, Tr("Stoffkonstanten"), 0, cLevel);
    AutoAlignGroupBox4->setObjectName(QStringLiteral("AutoAlignGroupBox4"));
    const QList<QWidget*> constants = AddControls(
        *this, AutoAlignGroupBox4,
        {{"CasNo"}, {"Formula"}, {"tt"}, {"Pc"}, {"tc"}, {"rhoc"}, {"MRhoC"}, {"M"}}, cLevel);
    // Index 1 is Formula, the second row of the list above. A row inserted before it would make
    // another field read-only. QList::value gives null for an index beyond the end, which the
    // condition catches.
    if (QWidget* formula = constants.value(1)) formula->setProperty("ReadOnly", true);
    // Relies on the page added above being the first tab of the page control.
    cxTabSheet1 = PageControlDialog->widget(0);
    PageControlDialog->setCurrentWidget(cxTabSheet1);
}

// Frame actions are looked up by name and tested before use, so a frame without one of them merely
// misses that change. The unwanted ones are hidden, not deleted.
void TFormFluvonMainPropCalc::PlaceActions() {
    if (QAction* chars = ActionChars()) {
        chars->setText(Tr("Diagramme"));
        // The tool bar shows the icon text.
        chars->setIconText(chars->text());
        chars->setToolTip(Tr("Diagramme berechnen und anzeigen"));
        chars->setStatusTip(chars->toolTip());
        chars->setVisible(true);
        UModuleWindowPages::AddToStandardBar(*this, {chars});
    }
    // Hidden, doing nothing: the iso-line table is not offered.
    ActionIsoLines->setVisible(false);
    UModuleWindowPages::InsertIntoCalculateMenu(*this, {ActionIsoLines});
    for (const char* name : {"ActionExportRTF", "ActionExportHTML", "ActionHomepage",
                             "ActionNextTroubleMaker", "ActionTroublemaker"})
        if (QAction* action = FrameAction(QLatin1String(name))) action->setVisible(false);
}

// The document is bound before the base steps run, so they already find it. The flag keeps a
// repeated call from counting the same window twice, which the single decrement in the destructor
// could not make good.
void TFormFluvonMainPropCalc::FormCreate() {
    SetSuperCalcModule(SCMRUB1);
    TFormFluvonMain::FormCreate();
    if (!fCounted) {
        fCounted = true;
        ++gWindows;
    }
    HideQuantities(false);
    PlaceActions();
}

// qobject_cast gives null both for no module and for one of another class, so callers need a
// single test.
TSCMRUB* TFormFluvonMainPropCalc::GetMySCM() const {
    return qobject_cast<TSCMRUB*>(SuperCalcModule());
}

QAction* TFormFluvonMainPropCalc::ActionChars() const {
    return FrameAction(QStringLiteral("ActionCharacteristics"));
}

// Without a matching document the action is disabled and the base step is skipped as well.
// Otherwise the base step runs first and the action follows the switches: with EnableIsoLines
// checked, stGERG leaves it enabled and stAGA disables it.
void TFormFluvonMainPropCalc::CalcSourceAfterCalculate() {
    QAction* chars = ActionChars();
    TSCMRUB* scm = GetMySCM();
    if (!scm) {
        if (chars) chars->setEnabled(false);
        return;
    }
    TFormFluvonMain::CalcSourceAfterCalculate();
    if (chars)
        chars->setEnabled(scm->EnableIsoLines()->GetChecked() &&
                          scm->SubstanceType()->GetSwitchStatus() != stAGA);
}

int TFormFluvonMainPropCalc::ExecuteSelectDiagram(TfSelectDiagramTypeRUB& Dialog) {
    return Dialog.exec();
}

TFormShowGraphicsRUB* TFormFluvonMainPropCalc::NewDiagramWindow() {
    return new TFormShowGraphicsRUB(this);
}

TFormShowGraphicsGERG* TFormFluvonMainPropCalc::NewEnvelopeWindow() {
    return new TFormShowGraphicsGERG(this);
}

// The envelope branch needs no dialog: it plots ps() over T without z axis, iso lines or y bounds,
// and calculates once these settings are complete.
void TFormFluvonMainPropCalc::ShowGraphics(bool /*Mute*/) {
    TSCMRUB* scm = GetMySCM();
    if (!scm) return;
    if (scm->SubstanceType()->GetSwitchStatus() == stGERG) {
        TFormShowGraphicsGERG* envelope = NewEnvelopeWindow();
        envelope->SetAutomatic(false);
        envelope->SetUseZAxis(false);
        envelope->SetUseIsoLines(false);
        envelope->InitParameters(CalcSource, scm->ps(), false);
        envelope->SetXParameterName(scm->T()->Name());
        envelope->SetUseYBounds(false);
        // isHidden tells whether the chart itself was hidden. isVisible would not do here, because
        // a child of a window not yet shown is never visible. deleteLater leaves the deletion to
        // the event loop.
        envelope->DoCalculate();
        // An envelope without points shows nothing: its window goes.
        if (envelope->Chart() && !envelope->Chart()->isHidden())
            envelope->ShowAndScreenPos();
        else
            envelope->deleteLater();
        return;
    }
    // The window is a plain pointer, so the exception path and the rejected path each delete it.
    // The dialog lives inside the try block and is therefore destroyed before either deletion;
    // this order matters because its destructor still calls the diagram window.
    TFormShowGraphicsRUB* graph = NewDiagramWindow();
    int result = QDialog::Rejected;
    try {
        auto dialog = std::make_unique<TfSelectDiagramTypeRUB>();
        dialog->Init(CalcSource, graph);
        result = ExecuteSelectDiagram(*dialog);
    } catch (...) {
        delete graph;
        throw;
    }
    if (result != QDialog::Accepted) {
        delete graph;
        return;
    }
    // The dialog's OK handler has already run the calculation, and the dialog with its copy of the
    // document is gone by now.
    graph->ShowAndScreenPos();
    graph->NewSettings();
}
