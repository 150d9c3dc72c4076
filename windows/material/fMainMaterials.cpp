#include "windows/material/fMainMaterials.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "modulebase/CustomSCMMaterial.h"
#include "shared/dialogs/FQDialogs.h"

#include <QAction>
#include <QTabWidget>

namespace {

const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainMaterials::ClassInfo());

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Every group and field is shown at the high detail level.
constexpr TEDetailLevel cLevel = dlHigh;
// Label, edit and unit columns of a field (unscaled): the captions of the
// strength values at 20 °C and of the allowed pressure of the pressure
// class are long.
constexpr int32_t cFieldWidth = 640;
constexpr int32_t cMainHelp = 4001;
constexpr int32_t cHeaderHelp = 4002;
constexpr int32_t cGroupHelp = 4003;

} // namespace

TFormFluvonMainMaterials::TFormFluvonMainMaterials(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainMaterials"));
    setWindowTitle(Tr("Werkstoffdatenberechnung"));
    SCMMaterial1 = UModuleWindowPages::AddDocument<TSCMMaterial>(*this, "SCMMaterial1");
    CalcNumContAllign->SetWidth(cFieldWidth);
    CreateDialogs();
    CreatePages();
}

TFormFluvonMainMaterials::~TFormFluvonMainMaterials() {
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormFluvonMainMaterials::ClassInfo() {
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainMaterials>(
        QStringLiteral("TFormFluvonMainMaterials"));
    return &info;
}

void TFormFluvonMainMaterials::CreateDialogs() {
    DMaterial1 = NewCalcValueDialog<TDMaterial>(this, "DMaterial1", CalcSource,
                                                {"EN13480No", "EN13480Name", "Material",
                                                 "ExpansionClass", "MaterialClass", "Condition",
                                                 "NormInput"});
    DMaterial1->ItemNames()->SetDefaultSet(dfNoPipe);
    DMaterial1->ItemNames()->SetMatName(QStringLiteral("EN13480Name"));
    DMaterial1->ItemNames()->SetMatDINNo(QStringLiteral("EN13480No"));
    DMaterial1->ItemNames()->Settmin(QStringLiteral("tMatMin"));
    DMaterial1->ItemNames()->Settmax(QStringLiteral("tMatMax"));
}

void TFormFluvonMainMaterials::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    AutoAlignGroupBoxMain = AddModulePage(*this, QStringLiteral("cxTabSheet1"),
                                          Tr("Werkstoffdatenberechnung"), cMainHelp, cLevel);
    AutoAlignGroupBoxMain->SetCaption(Tr("Stoffdatenberechnung"));
    cxTabSheet1 = PageControlDialog->widget(PageControlDialog->count() - 1);

    AutoAlignGroupBoxHeader = NamedGroup(
        AddCalculationHeader(*this, AutoAlignGroupBoxMain, cHeaderHelp, cLevel),
        "AutoAlignGroupBoxHeader");

    AutoAlignGroupBoxSelection = NamedGroup(
        AddHeadedGroup(AutoAlignGroupBoxMain, Tr("Auswahl und Betriebsdaten"), cGroupHelp, cLevel),
        "AutoAlignGroupBoxSelection");
    AddControls(*this, AutoAlignGroupBoxSelection,
                {{"EN13480No", {}, nullptr, DMaterial1},
                 {"EN13480Name", {}, nullptr, DMaterial1},
                 {"Material", {}, nullptr, DMaterial1},
                 {"ExpansionClass", {}, nullptr, DMaterial1},
                 {"MaterialClass", {}, nullptr, DMaterial1},
                 {"Condition", {O::coHidden}, nullptr, DMaterial1},
                 {"T1"},
                 {"tP"},
                 {"hz"},
                 {"PipeClass"},
                 {"PNValue"},
                 {"PNClass"},
                 {"pMaxPN"},
                 {"tMatMin"},
                 {"tMatMax"}},
                cLevel);

    AutoAlignGroupBoxPhysical = NamedGroup(
        AddHeadedGroup(AutoAlignGroupBoxMain, Tr("Physikalische Eigenschaften"), cGroupHelp, cLevel),
        "AutoAlignGroupBoxPhysical");
    AddControls(*this, AutoAlignGroupBoxPhysical,
                {{"NormInput", {}, nullptr, DMaterial1},
                 {"Alin"},
                 {"Blin", {O::coHidden}},
                 {"Alpha"},
                 {"RhoM"},
                 {"LambdaM"},
                 {"CPM"},
                 {"EM"},
                 {"CM"}},
                cLevel);

    AutoAlignGroupBoxStrength = NamedGroup(
        AddHeadedGroup(AutoAlignGroupBoxMain, Tr("Festigkeitswerte bei Betriebsbedingungen"),
                       cGroupHelp, cLevel),
        "AutoAlignGroupBoxStrength");
    AddControls(*this, AutoAlignGroupBoxStrength,
                {{"A"}, {"RM"}, {"Rp02"}, {"Rp10"}, {"StMax", {O::coDigits11}}, {"SrTt"}}, cLevel);

    AutoAlignGroupBoxStrength20 = NamedGroup(
        AddHeadedGroup(AutoAlignGroupBoxMain, Tr("Festigkeitswerte bei 20°C"), cGroupHelp, cLevel),
        "AutoAlignGroupBoxStrength20");
    AddControls(*this, AutoAlignGroupBoxStrength20,
                {{"Rm_20"}, {"Rp02_20"}, {"Rp10_20"}, {"SrTt_20"}}, cLevel);
    PageControlDialog->setCurrentWidget(cxTabSheet1);
}

void TFormFluvonMainMaterials::FormCreate() {
    SetSuperCalcModule(SCMMaterial1);
    // The document comes without the state of a new calculation (its
    // identifier, dates and authors, no calculation route): the window
    // opens on one, as "Neu" gives it, before the base records its first
    // state.
    SCMMaterial1->Storno();
    TFormFluvonMain::FormCreate();
    // No diagram of a material calculation: the command is not offered.
    if (QAction* chars = FrameAction(QStringLiteral("ActionCharacteristics")))
        chars->setVisible(false);
    // Switched on, the document calculates what is typed in; left off, the
    // material and the operating data are taken but no value ever follows.
    SCMMaterial1->SetActive(true);
}

TSCMMaterial* TFormFluvonMainMaterials::GetMySCM() const {
    return qobject_cast<TSCMMaterial*>(SuperCalcModule());
}

void TFormFluvonMainMaterials::ShowGraphics(bool /*Mute*/) {
    // The property diagrams are drawn for substances only; a material has
    // none to show, so the command does nothing rather than fail.
}
