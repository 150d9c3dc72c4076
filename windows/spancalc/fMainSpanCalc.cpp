/*
 * Builds the main window for support spans: the constructor adds the document, creates two value
 * dialogs bound to CalcSource and lays out one page, and FormCreate later makes that document the
 * current one. The page's groups name the document's items as strings, and AddControls takes these
 * entries, some with a dialog attached. An item renamed in the document therefore has to be
 * renamed in these lists too.
 */
#include "windows/spancalc/fMainSpanCalc.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/spancalc/SCMSpanCalc.h"
#include "shared/dialogs/FQDialogs.h"

#include <QTabWidget>

namespace {

// ClassInfo keeps the record in a function-local static, so the record is built on first use and
// does not depend on the order in which static objects of other units are initialized.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainSpanCalc::ClassInfo());

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Every group and field is shown at every detail level.
constexpr TEDetailLevel cLevel = dlLow;
// Label, edit and unit columns of a field (unscaled): the captions of the
// spans under the water test are long.
constexpr int32_t cFieldWidth = 640;

} // namespace

TFormFluvonMainSpanCalc::TFormFluvonMainSpanCalc(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainSpanCalc"));
    setWindowTitle(Tr("Stuetzweiten"));
    SCMSpanCalc = UModuleWindowPages::AddDocument<TSCMSpanCalc>(*this, "SCMSpanCalc");
    CalcNumContAllign->SetWidth(cFieldWidth);
    // Dialogs come before pages because CreatePages passes DMaterial1 on by value: in the other
    // order the three material fields would get a null dialog.
    CreateDialogs();
    CreatePages();
}

TFormFluvonMainSpanCalc::~TFormFluvonMainSpanCalc() {
    // The pages go while this is still a TFormFluvonMainSpanCalc; the base destructor runs
    // afterwards.
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormFluvonMainSpanCalc::ClassInfo() {
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainSpanCalc>(
        QStringLiteral("TFormFluvonMainSpanCalc"));
    return &info;
}

void TFormFluvonMainSpanCalc::CreateDialogs() {
    DPipeClass1 = NewCalcValueDialog<TDPipeClass>(this, "DPipeClass1", CalcSource,
                                                  {"DN", "PipeClass", "PN"});
    DPipeClass1->ItemNames()->SetDefaultSet(pcdfAll);
    // The three items listed here are the ones that CreatePages shows with this dialog attached,
    // so both lists change together.
    DMaterial1 = NewCalcValueDialog<TDMaterial>(this, "DMaterial1", CalcSource,
                                                {"NormInput", "EN13480No", "EN13480Name"});
    // The default set is applied first and the single names after it, so the names given here are
    // set last.
    DMaterial1->ItemNames()->SetDefaultSet(dfNoPipe);
    DMaterial1->ItemNames()->SetMatName(QStringLiteral("EN13480Name"));
    DMaterial1->ItemNames()->SetMatDINNo(QStringLiteral("EN13480No"));
    DMaterial1->ItemNames()->Settmin(QStringLiteral("tMatMin"));
    DMaterial1->ItemNames()->Settmax(QStringLiteral("tMatMax"));
}

void TFormFluvonMainSpanCalc::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    TAutoAlignGroupBox* page =
        AddModulePage(*this, QStringLiteral("cxTabSheet1"), Tr("Stuetzweiten"), 5001, cLevel);
    // AddModulePage returns the group box, not the tab, so the tab is fetched as the last one,
    // which relies on new pages being appended: with three tabs its index is 3 - 1 = 2.
    cxTabSheet1 = PageControlDialog->widget(PageControlDialog->count() - 1);
    AddCalculationHeader(*this, page, 5002, cLevel);
    AddControls(*this, AddHeadedGroup(page, Tr("Rohrleitung"), 5003, cLevel),
                {{"NormInput", {O::coHidden}, nullptr, DMaterial1},
                 {"EN13480No", {}, nullptr, DMaterial1},
                 {"EN13480Name", {}, nullptr, DMaterial1},
                 {"ExpansionClass"},
                 {"EnterDi", {O::coSwitchGroup}},
                 {"T1"},
                 {"H"},
                 {"ER"},
                 {"EM"},
                 {"RhoM"},
                 {"RhoR"},
                 {"tMatMax"},
                 {"tMatMin"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(page, Tr("Daemmung"), 5004, cLevel),
                {{"Insulated", {O::coCheckBox}}, {"RhoD"}, {"SD"}, {"RhoB"}, {"SB"}}, cLevel);
    AddControls(*this, AddHeadedGroup(page, Tr("Ergebnisse"), 5005, cLevel),
                {{"Gl"},
                 {"Gg"},
                 {"LR"},
                 {"LM"},
                 {"PressureTest", {O::coCheckBox}},
                 {"LRW"},
                 {"LMW"}},
                cLevel);
    PageControlDialog->setCurrentIndex(0);
}

void TFormFluvonMainSpanCalc::FormCreate() {
    SetSuperCalcModule(SCMSpanCalc);
    TFormFluvonMain::FormCreate();
}

TSCMSpanCalc* TFormFluvonMainSpanCalc::GetMySCM() const {
    return qobject_cast<TSCMSpanCalc*>(SuperCalcModule());
}
