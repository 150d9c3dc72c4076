/*
 * Builds the one-page window of the pipe compensation and directs its help to the chosen fitting
 * arrangement. The constructor creates the document, then the dialogs, then the page whose fields
 * refer to them; FormCreate afterwards makes the document the current one. Help requests pass
 * through the base class first, and the context it resolves is then shifted by the document's
 * "Fitting" switch. The static unit object at the top hands the class record to the window
 * registration when the library is loaded.
 */
#include "windows/pipecomp/fMainPipeComp.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/pipecomp/SCMPipeComp.h"
#include "shared/dialogs/FQDialogs.h"

#include <QTabWidget>

namespace {

// Constructed during static initialisation, before any window exists, so ClassInfo must not depend
// on a window or on other global objects.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainPipeComp::ClassInfo());

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Every group and field is shown at every detail level.
constexpr TEDetailLevel cLevel = dlLow;
// Label, edit and unit columns of a field (unscaled).
constexpr int32_t cFieldWidth = 640;
// The last context that is the same for every fitting arrangement: the
// page, the header and the group "Berechnung".
constexpr int32_t cLastCommonContext = 11003;
// The distance of the help pages of two arrangements.
constexpr int32_t cFittingContextStep = 100;
// The window's own contexts end here; a help that numbers its topics itself
// (the shipped help's context table) gives a group one topic for every
// arrangement, which no offset may move to a topic that does not exist.
constexpr int32_t cOwnContextsEnd = 11000 + cFittingContextStep;

} // namespace

// The order matters: CreatePages passes DMaterial1 to the material fields, and that pointer is
// null until CreateDialogs has run.
TFormFluvonMainPipeComp::TFormFluvonMainPipeComp(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainPipeComp"));
    setWindowTitle(Tr("Rohrleitungskompensation"));
    SCMPipeComp = UModuleWindowPages::AddDocument<TSCMPipeComp>(*this, "SCMPipeComp");
    CalcNumContAllign->SetWidth(cFieldWidth);
    CreateDialogs();
    CreatePages();
}

// The pages go while this class's members still exist; the base class destructor runs after this
// body.
TFormFluvonMainPipeComp::~TFormFluvonMainPipeComp() {
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormFluvonMainPipeComp::ClassInfo() {
    // A local static is built on the first call, so the record is ready even when that call comes
    // from static initialisation. Later calls return the same address.
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainPipeComp>(
        QStringLiteral("TFormFluvonMainPipeComp"));
    return &info;
}

void TFormFluvonMainPipeComp::CreateDialogs() {
    DPipeClass1 = NewCalcValueDialog<TDPipeClass>(this, "DPipeClass1", CalcSource,
                                                  {"DN", "PipeClass", "PNClass", "PN"});
    DPipeClass1->ItemNames()->SetDefaultSet(pcdfAll);
    DPipeClass1->ItemNames()->SetPNclass(QStringLiteral("PNclass"));
    // The dialog is created for the three material fields that CreatePages attaches to it. The
    // item names set below repeat two of those field names, so a renamed field has to be changed
    // in all these places.
    DMaterial1 = NewCalcValueDialog<TDMaterial>(this, "DMaterial1", CalcSource,
                                                {"NormInput", "EN13480No", "EN13480Name"});
    DMaterial1->ItemNames()->SetDefaultSet(dfNoPipe);
    DMaterial1->ItemNames()->SetMatName(QStringLiteral("EN13480Name"));
    DMaterial1->ItemNames()->SetMatDINNo(QStringLiteral("EN13480No"));
}

void TFormFluvonMainPipeComp::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    TAutoAlignGroupBox* page = AddModulePage(*this, QStringLiteral("cxTabSheet1"),
                                             Tr("Rohrleitungskompensation"), 11001, cLevel);
    // Takes the last tab, which is the page just added. Another page added in between would make
    // this the wrong one.
    cxTabSheet1 = PageControlDialog->widget(PageControlDialog->count() - 1);
    AddCalculationHeader(*this, page, 11002, cLevel);
    AddControls(*this, AddHeadedGroup(page, Tr("Berechnung"), 11003, cLevel),
                {{"Fitting", {O::coSwitchGroup}, nullptr, nullptr, u"Berechnung"}}, cLevel);
    // Help contexts from here to the results, 11004 to 11006, lie above cLastCommonContext and so
    // move with the arrangement. A new group needs a number on the right side of that limit.
    AddControls(*this, AddHeadedGroup(page, Tr("Rohrleitung"), 11004, cLevel),
                {{"T0"},
                 {"T1"},
                 {"L"},
                 {"L1"},
                 {"L2"},
                 {"L3"},
                 {"EnterDi", {O::coSwitchGroup, O::coHidden}}},
                cLevel);
    // The norm, number and name fields share one dialog; the other material values are plain
    // fields without one.
    AddControls(*this, AddHeadedGroup(page, Tr("Rohrmaterial"), 11005, cLevel),
                {{"NormInput", {O::coHidden}, nullptr, DMaterial1},
                 {"EN13480No", {}, nullptr, DMaterial1},
                 {"EN13480Name", {}, nullptr, DMaterial1},
                 {"Material"},
                 {"ExpansionClass"},
                 {"Alpha"},
                 {"EM"},
                 {"SChar"},
                 {"Rp02"},
                 {"V"},
                 {"S"},
                 {"tMatMax"},
                 {"tMatMin"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(page, Tr("Ergebnisse"), 11006, cLevel),
                {{"Dl"},   {"Dl1"},    {"Dl2"},       {"Dl3"},    {"LL1"},       {"LL2"},
                 {"LOp"},  {"FV2"},    {"FH1"},       {"SigmaT"}, {"SigmaTZul"}, {"SigmaK"},
                 {"SigmaKZul"}, {"F"}, {"Lambda"},    {"LA"},     {"Fu"},        {"LL1V"},
                 {"LL2V"}, {"FV2V"},   {"FH1V"},      {"FPV"},    {"LAV"},       {"FuV"}},
                cLevel);
    PageControlDialog->setCurrentIndex(0);
}

// The document is bound before the base steps run, so they already find it as the current one.
void TFormFluvonMainPipeComp::FormCreate() {
    SetSuperCalcModule(SCMPipeComp);
    TFormFluvonMain::FormCreate();
}

TSCMPipeComp* TFormFluvonMainPipeComp::GetMySCM() const {
    return qobject_cast<TSCMPipeComp*>(SuperCalcModule());
}

int32_t TFormFluvonMainPipeComp::FittingContextId(int32_t ContextId, int32_t Fitting) {
    // Examples: 11005 with Fitting 2 becomes 11205, while 11003 and 11100 stay as they are, and so
    // does any context with a negative Fitting. A shifted context is at least 11100, so a second
    // pass leaves it unchanged.
    if (ContextId <= cLastCommonContext || ContextId >= cOwnContextsEnd || Fitting < 0)
        return ContextId;
    return ContextId + cFittingContextStep * Fitting;
}

bool TFormFluvonMainPipeComp::MyFormContextIdHelp(uint16_t Command, int32_t& ContextId,
                                                  bool& CallHelp) {
    // The base class has to come first, because the offset applies to the context it resolves, not
    // to the one passed in. Its result is returned unchanged.
    const bool result = TFormFluvonMain::MyFormContextIdHelp(Command, ContextId, CallHelp);
    if (TAncestorCalcModule* doc = SuperCalcModule()) {
        // The cast gives null if the item is missing or is no multi-switch; the context then stays
        // as the base class resolved it.
        auto* fitting =
            qobject_cast<TCustomCalcMultiSwitch*>(doc->CalcItemByName(QStringLiteral("Fitting")));
        if (fitting) ContextId = FittingContextId(ContextId, fitting->GetSwitchStatus());
    }
    return result;
}
