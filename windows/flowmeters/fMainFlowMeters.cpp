/*
 * Builds the module window for differential-pressure devices and connects it to its document. The
 * constructor creates the document, the dialogs, the value-table action and four pages, in that
 * order, because later steps use the pointers of earlier ones. Controls and dialogs share one
 * calculation source and find their items by name, so the strings in the page tables are the real
 * link to the document. After a calculation the window reads the document back to decide what is
 * enabled and visible. The value-table action then runs a modal window on that same document.
 */
#include "windows/flowmeters/fMainFlowMeters.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/AAGroupBoxMultiSwitch.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/print/UValueList.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/flowmeters/DFlowMeter.h"
#include "modules/flowmeters/SCMFlowMeters.h"
#include "modules/flowmeters/fFlowmeter.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/ModuleWindowDialogs.h"
#include "windows/flowmeters/fFlowMeterTable.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

// Constructed during static initialization. ClassInfo keeps its data in a function-local static
// that is built on the first call, so the description exists here whatever order the translation
// units are initialized in.
const UModuleWindowPages::TWindowClassUnit gUnit(TFormFluvonMainFlowMeter::ClassInfo());

// The German source text itself is handed to the translation, so editing a literal also changes
// what is looked up. The result is a plain string fixed at the time of the call; a caption set
// from it does not follow a later change of language unless it is set again, as
// TranslateCaptionRows does.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The form's detail level: every group and control shows at the high level.
constexpr TEDetailLevel cLevel = dlHigh;
// Label, edit and unit columns of a field (unscaled).
constexpr int32_t cFieldWidth = 700;
// The label column of the straight-length tables: their captions are long.
constexpr int32_t cLengthLabelWidth = 360;
// The caption of the inlet tables' first row, untranslated.
constexpr const char* cAddUncertainty = "Zusatzunsicherheit";
// The note beside the values that depend on the calculation reference.
constexpr const char* cReferenceNote =
    "Die mit (*) gekennzeichneten Werte sind abhaengig vom Berechnungsbezug qm oder 2/3 qm";

// The two overloads give ControlOf one spelling for two classes whose name accessors differ. A
// control class derived from neither needs its own overload, declared before the template.
QString ItemNameOf(const TCalcNumContainer* Field) {
    return Field->CalcItemName();
}
QString ItemNameOf(const TCalcCheckBox* Box) {
    return Box->GetCalcItemName();
}

// The field or check box of the item among the controls made for a group.
template <class T> T* ControlOf(const QList<QWidget*>& Controls, const QString& ItemName) {
    // The type is tested before the name, and the first match wins. The search covers one group's
    // controls, which matters for "C": it has a field in the specification group and another among
    // the secondary values, and the list passed in decides which of them is found.
    for (QWidget* control : Controls)
        if (auto* found = qobject_cast<T*>(control))
            if (ItemNameOf(found).compare(ItemName, Qt::CaseInsensitive) == 0) return found;
    // Reached while the constructor runs, so a renamed or removed table entry stops the window
    // from being created. The callers rely on this and use the returned pointer without testing
    // it.
    throw EFQInternal(QStringLiteral("TFormFluvonMainFlowMeter: no control %1").arg(ItemName));
}

// A null parameter counts as not available, so accessor results can be passed in directly.
bool Available(const TCalcParameter* P) {
    return P && MathUtil::IsAvail(P->GetCalcValue());
}

// Null counts as not in use. In a test such as "not utilized or available", a parameter that does
// not exist therefore does not block the result.
bool Utilized(const TCalcItem* Item) {
    return Item && Item->GetUtilized();
}

// The row items of the inlet tables, in order.
constexpr const char* cInletRows[] = {
    "BendOrT",       "Bend90G30",       "Bend90K10PlainU", "Bend90G10Plain", "Bend90K10Plain",
    "Bend90G10Ortho", "Bend90K10Ortho", "SingleT",         "SingleTPass",    "TwoBendsSame",
    "Bend45G22",     "TwoBendsOther",   "TAsElbowOrT",     "Reducer",        "Expander",
    "SingleTMix",    "SingleTSep",      "ValveOpen",       "ValvePartClosed", "GateOpen",
    "Shutter",       "Plug",            "Shutoff",         "AbruptExpansion", "AbruptReduction",
    "TermPocket1",   "TermPocket2",     "AnyOther"};
// The outlet tables have no caption row, so MinDownstream is grid row 0 there. In the inlet tables
// row 0 is the caption and BendOrT follows as row 1.
constexpr const char* cOutletRows[] = {"MinDownstream", "TwDownstream"};

} // namespace

TFormFluvonMainFlowMeter::TFormFluvonMainFlowMeter(QWidget* AOwner) : TFormFluvonMain(AOwner) {
    setObjectName(QStringLiteral("FormFluvonMainFlowMeter"));
    setWindowTitle(Tr("Wirkdruckgeber"));
    SCMFlowMeters1 = UModuleWindowPages::AddDocument<TSCMFlowMeters>(*this, "SCMFlowMeters1");
    CalcNumContAllign->SetWidth(cFieldWidth);
    // The page tabs may wrap onto several lines rather than scroll.
    PageControlDialog->setUsesScrollButtons(false);
    // The order of the three calls matters: the page tables copy the dialog pointers, and the
    // value-table group takes ActionValueTable for its button. The loop after them searches
    // existing children, so it finds the EnterDi group only once the pages are built.
    CreateDialogs();
    CreateActions();
    CreatePages();
    // The pipe is entered by its class and size, by its outer diameter and
    // wall or by its inner diameter: each way is a choice in the basic view
    // too, whose fields come once it is chosen.
    for (auto* entry : findChildren<TMultiSwitchGroupBox*>())
        if (entry->CalcMultiSwitchName().compare(u"EnterDi", Qt::CaseInsensitive) == 0) {
            entry->SetRadioOptions(roAllVisible);
            entry->ConnectRadioButtons();
            entry->AlignAll(false, false, true, false, false);
        }
}

TFormFluvonMainFlowMeter::~TFormFluvonMainFlowMeter() {
    // The destructor body runs before the base class is destroyed, so the pages are taken down
    // while the rest of the window still exists.
    UModuleWindowPages::DeletePages(*this);
}

const TClassInfo* TFormFluvonMainFlowMeter::ClassInfo() {
    // Built once on the first call. Later calls return the same address, so the pointer may be
    // kept and compared.
    static const TClassInfo info = UModuleWindowPages::WindowClassInfo<TFormFluvonMainFlowMeter>(
        QStringLiteral("TFormFluvonMainFlowMeter"));
    return &info;
}

void TFormFluvonMainFlowMeter::CreateDialogs() {
    using namespace ModuleWindowDialogs;
    DSubstances1 = NewSubstances1(this, CalcSource);
    NewConcentrations1(this, CalcSource, DConcentration1, DGasConcentration1, DLiqConcentration1);
    DUsePv1 = NewUsePv(this, "DUsePv1", CalcSource, "p1");
    DUseTv1 = NewUseTv(this, "DUseTv1", CalcSource, "T1");
    // Two material dialogs of the same type work on parallel sets of items: this one on the
    // pipe's, DMaterialRes on those with the suffix Res. A name taken from the wrong set would tie
    // the dialog to the other part's material.
    DMaterial1 = NewCalcValueDialog<TDMaterial>(
        this, "DMaterial1", CalcSource,
        {"Material", "ExpansionClass", "NormInput", "EN13480No", "EN13480Name"});
    DMaterial1->ItemNames()->SetDefaultSet(dfAll);
    DMaterial1->ItemNames()->SetCondition(QStringLiteral("Condition"));
    DMaterial1->ItemNames()->SetMatName(QStringLiteral("EN13480Name"));
    DMaterial1->ItemNames()->SetMatDINNo(QStringLiteral("EN13480No"));
    DMaterial1->ItemNames()->Settmin(QStringLiteral("tMatMin"));
    DMaterial1->ItemNames()->Settmax(QStringLiteral("tMatMax"));
    DMaterialRes = NewCalcValueDialog<TDMaterial>(
        this, "DMaterialRes", CalcSource,
        {"MaterialRes", "ExpansionClassRes", "NormInputRes", "EN13480NoRes", "EN13480NameRes"});
    // In contrast to DMaterial1, this dialog starts from dfNone and is given just the material
    // name and number; no names for the condition or the temperature limits are set here.
    DMaterialRes->ItemNames()->SetDefaultSet(dfNone);
    DMaterialRes->ItemNames()->SetMatName(QStringLiteral("EN13480NameRes"));
    DMaterialRes->ItemNames()->SetMatDINNo(QStringLiteral("EN13480NoRes"));
    DMaterialRes->SetCaller(mdcOrifice);
    DPipeClass1 = NewPipeClassAll(this, CalcSource, {"DN", "PipeClass", "PN", "PNClass"},
                                  QStringLiteral("PNclass"));
    DFlowMeter1 = NewCalcValueDialog<TDFlowMeter>(this, "DFlowMeter1", CalcSource,
                                                  {"VManufacturer", "VSeries"});
}

void TFormFluvonMainFlowMeter::CreateActions() {
    // One QAction serves the button in the value-table group, the "Standard" toolbar and the
    // calculate menu. Enabling or disabling it after a calculation therefore changes all three
    // places at once.
    ActionValueTable = new QAction(Tr("Anzeige der Wertetabelle"), this);
    ActionValueTable->setObjectName(QStringLiteral("ActionValueTable"));
    ActionValueTable->setToolTip(Tr("Anzeige der Durchflusswertetabelle"));
    // Category and ImageIndex are not declared properties of QAction. Qt stores them as dynamic
    // properties, which can be read back by exactly these names.
    ActionValueTable->setProperty("Category", QStringLiteral("Berechnen"));
    ActionValueTable->setProperty("ImageIndex", 109);
    // The window is passed as the context object, so Qt drops the connection when the window is
    // destroyed and the captured pointer is not used afterwards.
    connect(ActionValueTable, &QAction::triggered, this, [this] { ActionValueTableExecute(); });
}

// Returns the panel rather than the label because the caller keeps it: CalcSourceAfterCalculate
// shows or hides the whole panel depending on whether AddFactor is in use.
QWidget* TFormFluvonMainFlowMeter::CreateNote(TAutoAlignGroupBox* Group, const char* Name) {
    auto* panel = new QWidget(Group);
    panel->setObjectName(QLatin1String(Name));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(
        Tr("Bei 0,5% Zusatzunsicherheit ist die Stoerung entweder nur im Einlauf oder im "
           "Auslauf zulaessig"),
        panel);
    label->setWordWrap(true);
    layout->addWidget(label);
    // The height is fixed in advance for two wrapped lines. With a line spacing of 16 it is 2 * 16
    // + 8 = 40 pixels, of which 4 go to the layout's top and bottom margins. A translation that
    // needs three lines would not fit.
    panel->resize(Group->width(), label->fontMetrics().lineSpacing() * 2 + 8);
    UModuleWindowPages::AddControl(Group, panel);
    return panel;
}

// The pages are described by tables: an entry holds the item name and, where needed, options, a
// second name such as CKnown for C, a dialog and a caption. Controls are created in the order of
// the entries, and the order of the pages is relied on at the end, where they are fetched by
// index.
void TFormFluvonMainFlowMeter::CreatePages() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    // Adds the reference note at the group's current end. Both uses call it before AddControls,
    // which puts the note ahead of the marked values.
    const auto note = [](TAutoAlignGroupBox* Group) {
        auto* label = new QLabel(Tr(cReferenceNote), Group);
        label->setWordWrap(true);
        label->resize(Group->width(), label->fontMetrics().lineSpacing() * 2 + 4);
        AddControl(Group, label);
    };

    // "Medium und Rohrleitung"
    TAutoAlignGroupBox* medium = AddModulePage(*this, QStringLiteral("cxTabSheet1"),
                                               Tr("Medium und Rohrleitung"), 2001, cLevel);
    AddControls(*this, AddHeadedGroup(medium, Tr("Berechnungskopf"), 2002, cLevel),
                {{"Identifier"},
                 {"Author"},
                 {"WhenCreated", {O::coReadOnlyEdit, O::coSameRow}},
                 {"Revisor"},
                 {"WhenModified", {O::coReadOnlyEdit, O::coSameRow}}},
                cLevel);
    AddControls(*this, AddHeadedGroup(medium, Tr("Auswahl und Zustand des Mediums"), 2003, cLevel),
                {{"Fluidname", {}, nullptr, DSubstances1},
                 {"Concentration", {}, nullptr, DConcentration1},
                 {"GasMixture", {}, nullptr, DGasConcentration1},
                 {"LiqMixture", {}, nullptr, DLiqConcentration1},
                 {"xConc", {O::coDigits11}},
                 {"Phase", {O::coList}},
                 {"SaturatedPhase", {O::coList}},
                 {"DisplayPhase", {O::coList}},
                 {"GasMedium", {O::coList}},
                 {"LiqMedium"},
                 {"StandardConditions"},
                 {"TN0"},
                 {"PN0"},
                 {"HumidityType", {O::coList}},
                 {"PulpeType", {O::coList}},
                 {"FF"},
                 {"FnF"},
                 {"FnTr"},
                 {"XSpec"},
                 {"PhiRel"},
                 {"RhoNL"},
                 {"Zn"},
                 {"RhoNRiM", {O::coSwitchGroup, O::coHidden}},
                 {"Tc"},
                 {"Pc"},
                 {"ChangePhase", {O::coCheckBox}},
                 {"UseExtFluid", {O::coCheckBox, O::coSameRow}}},
                cLevel);
    AddControls(*this, AddHeadedGroup(medium, Tr("Stoffdaten im Betriebspunkt"), 2004, cLevel),
                {{"T1", {}, nullptr, DUseTv1},
                 {"p1", {}, nullptr, DUsePv1},
                 {"PvW1"},
                 {"pv1"},
                 {"Tv1"},
                 {"z1"},
                 {"rho1"},
                 {"kappa1"},
                 {"CStar"},
                 {"pStar"},
                 {"tStar"},
                 {"rhoStar"},
                 {"Cf"},
                 {"Hg"},
                 {"Hn"},
                 {"ViscosityType", {O::coSwitchGroup}, nullptr, nullptr,
                  u"Auswahl Typ der Viskositaet"}},
                cLevel);
    // The five entries that carry DMaterial1 are the same five items the dialog was created with,
    // so the dialog can be reached from whichever of these fields is shown. EnterDi is the switch
    // group the constructor looks up by name after the pages are built; renaming it here would
    // leave that loop without a match.
    AddControls(*this, AddHeadedGroup(medium, Tr("Rohrleitung"), 2006, cLevel),
                {{"NormInput", {O::coHidden}, nullptr, DMaterial1},
                 {"EN13480No", {}, nullptr, DMaterial1},
                 {"EN13480Name", {}, nullptr, DMaterial1},
                 {"Material", {}, nullptr, DMaterial1},
                 {"ExpansionClass", {O::coHidden}, nullptr, DMaterial1},
                 {"Condition", {O::coList}},
                 {"SectionalAreaP", {O::coList}},
                 {"EnterDi", {O::coSwitchGroup}},
                 {"AP"},
                 {"BP"},
                 {"Alpha"},
                 {"K"},
                 {"tMatMax"},
                 {"tMatMin"},
                 {"pmaxPN", {O::coDigits11}}},
                cLevel);

    // "Wirkdruckgeber"
    TAutoAlignGroupBox* element = AddModulePage(*this, QStringLiteral("cxTabSheet3"),
                                                Tr("Wirkdruckgeber"), 2001, cLevel);
    // The returned list is kept because two of these controls, FQ10 and C, are needed again after
    // the page is built.
    const QList<QWidget*> definingData = AddControls(
        *this, AddHeadedGroup(element, Tr("Wirkdruckgeber - Spezifizierung"), 2007, cLevel),
        {{"FQ10", {O::coCheckBox, O::coHidden}},
         {"Device", {O::coList}},
         {"IOManufacturer", {O::coList}},
         {"RosemountSeries", {O::coList}},
         {"FoxboroSeries", {O::coList}},
         {"TaylorSeries", {O::coList}},
         {"FMOtherSeries", {O::coList}},
         {"AnsiPipeSize", {O::coList}},
         {"PipeSchedule", {O::coList}},
         {"dFoxIFOU", {O::coList}},
         {"Orifice", {O::coList}},
         {"Taps", {O::coList}},
         {"TapOrientation", {O::coList}},
         {"TapDistance"},
         {"Nozzle", {O::coList}},
         {"Venturi", {O::coList}},
         {"VNozzleCriticalType", {O::coList}},
         {"VTubeType", {O::coList}},
         {"Base", {O::coList}},
         {"ISO5167Edition", {O::coList}},
         {"API143Edition", {O::coList}},
         {"GBT2624Edition", {O::coList}},
         {"GOST8586Edition", {O::coList}},
         {"ASMEMFC7Edition", {O::coList}},
         {"TR15377Edition", {O::coList}},
         {"EPlate"},
         {"DeviceType", {O::coList}},
         {"VManufacturer", {}, nullptr, DFlowMeter1},
         {"VSeries", {}, nullptr, DFlowMeter1},
         {"ValveFromDatabase", {O::coCheckBox}},
         {"ValveCanBeModified", {O::coCheckBox, O::coSameRow}},
         {"CheckBearing", {O::coCheckBox}},
         {"UseBearing", {O::coCheckBox}},
         {"EpsilonCalculationAn", {O::coList}},
         {"BsAn"},
         {"ProbeSizeAn"},
         {"FMDevice", {O::coList}},
         {"ASME195NozzleType", {O::coList}},
         {"PhiDiff"},
         {"dk", {}, "Drainhole"},
         {"NoPipe", {O::coCheckBox}},
         {"C", {}, "CKnown"},
         {"SubStandardTR15377", {O::coList}},
         {"Theta"}},
        cLevel);
    CalcCheckBoxFQ10 = ControlOf<TCalcCheckBox>(definingData, QStringLiteral("FQ10"));
    CalcCheckBoxFQ10->setObjectName(QStringLiteral("CalcCheckBoxFQ10"));
    // This is the C field of the specification group. CalcSourceAfterCalculate shows and hides it
    // by device type, while the second C field, among the secondary values, is left alone.
    CalcNumContainerCForOthers = ControlOf<TCalcNumContainer>(definingData, QStringLiteral("C"));
    CalcNumContainerCForOthers->setObjectName(QStringLiteral("CalcNumContainerCForOthers"));
    // Mirrors the pipe's material group: the five entries with DMaterialRes are the items that
    // dialog was created with. A change to one list needs the same change in the other.
    AddControls(*this, AddHeadedGroup(element, Tr("Wirkdruckgeber - Werkstoff"), 2008, cLevel),
                {{"NormInputRes", {O::coHidden}, nullptr, DMaterialRes},
                 {"EN13480NoRes", {}, nullptr, DMaterialRes},
                 {"EN13480NameRes", {}, nullptr, DMaterialRes},
                 {"MaterialRes", {}, nullptr, DMaterialRes},
                 {"ExpansionClassRes", {O::coHidden}, nullptr, DMaterialRes},
                 {"AlphaRes"},
                 {"RK"},
                 {"StMaxAn"},
                 {"Rp02An"},
                 {"Rp10An"},
                 {"EmAn"},
                 {"KRes"},
                 {"tMatMaxRes"},
                 {"tMatMinRes"}},
                cLevel);
    // FMWhatToCalc and CalcCAndEWith are among the four switches the value-table window fixes
    // while it is open and restores on closing. The other two, udpRelOrAbs and ShowSensitivity,
    // are on the uncertainty page.
    AddControls(*this,
                AddHeadedGroup(element, Tr("Wirkdruckgeber - Betriebsdaten"), 2007, cLevel),
                {{"ASME", {O::coList}},
                 {"norm", {O::coList}},
                 {"CalcCAndEWith", {O::coList}},
                 {"FMWhatToCalc", {O::coList}},
                 {"FMReduceAorB", {O::coList}},
                 {"APv"},
                 {"BPv"},
                 {"Bcr", {}, "UseCarrierRing"},
                 {"D"},
                 {"Dp"},
                 {"QmOrQvMoist", {O::coSwitchGroup, O::coHidden}},
                 {"QmOrQv", {O::coSwitchGroup}}},
                cLevel);
    AddControls(*this, AddHeadedGroup(element, Tr("Wirkdruckgeber - Einsatzgrenzen"), 0, cLevel),
                {{"Dimin"},   {"Dimax"},    {"DiOS"},      {"dMin"},
                 {"BetaMin"}, {"BetaMax"},  {"pmin"},      {"pmax"},
                 {"MinReynoldsNoAn"},       {"ReDMax"},    {"RentMin"},
                 {"RentMax"}, {"TauMin"},   {"dpMin"},     {"DeltapMaxAn"},
                 {"kMin"},    {"kMax"},     {"kResMax"},   {"sMinAct"},
                 {"sMinNorm"}, {"sMaxNorm"}, {"eMaxNorm"}, {"t1Min"},
                 {"t1Max"},   {"PhiMax"},   {"PhiMin"},
                 {"Liquid", {O::coCheckBox}},
                 {"Gas", {O::coCheckBox}},
                 {"Vapour", {O::coCheckBox}}},
                cLevel);
    AddControls(*this, AddHeadedGroup(element, Tr("Wirkdruckgeber - Abmessungen"), 2008, cLevel),
                {{"LEntMin"}, {"LCon"}, {"LThr"}, {"LDivMax"}, {"LDivMin"}}, cLevel);
    TAutoAlignGroupBox* side = AddHeadedGroup(element, Tr("Berechnete Nebenwerte"), 2009, cLevel);
    note(side);
    AddControls(*this, side,
                {{"AlphaFM", {}, "AlphaKnown"},
                 {"C", {}, "CKnown"},
                 {"ZetaAn"}, {"r"},    {"Dw"},    {"DwMin"}, {"DwMax"}, {"La"},
                 {"Pdw"},    {"Pdp"},  {"UP"},    {"UF"},    {"ReD"},   {"Rent"},
                 {"Dit"},    {"Bcrt"}, {"Dt"},    {"BetaT"}, {"KRel"},  {"kMinu"},
                 {"kMaxu"},  {"BR"},   {"BK"},    {"Fs"},    {"Epsilon"}, {"Tau"}},
                cLevel);
    TAutoAlignGroupBox* table = AddHeadedGroup(element, Tr("Wertetabelle"), 2009, cLevel);
    // Both controls are looked up again below: the Table box is enabled and disabled after
    // calculations, and the TableInc field is brought into view before the table window opens.
    const QList<QWidget*> tableControls = AddControls(
        *this, table, {{"Table", {O::coCheckBox}}, {"TableInc"}}, cLevel);
    CalcCheckBoxTable = ControlOf<TCalcCheckBox>(tableControls, QStringLiteral("Table"));
    CalcCheckBoxTable->setObjectName(QStringLiteral("CalcCheckBoxTable"));
    CalcNumContainerTableInc = ControlOf<TCalcNumContainer>(tableControls, QStringLiteral("TableInc"));
    AddActionButtons(table, {ActionValueTable}, 200);
    // Carries the name and caption of the value list within this group but stays hidden on the
    // screen. It is a child of the group and, unlike the notes, is not passed to AddControl.
    ValueListPrintHere1 = new TValueListPrintHere(table);
    ValueListPrintHere1->setObjectName(QStringLiteral("ValueListPrintHere1"));
    ValueListPrintHere1->SetCalcSource(CalcSource);
    ValueListPrintHere1->SetValueListName(QStringLiteral("ValueTableList"));
    ValueListPrintHere1->SetCaption(Tr("Wirkdruckgeber Tabelle"));
    ValueListPrintHere1->hide();

    // Has to stay between the second and the last page: the page it adds is fetched below as index
    // 2.
    CreateStraightLengthPage();

    // "Unsicherheiten"
    TAutoAlignGroupBox* uncertainty = AddModulePage(*this, QStringLiteral("cxTabSheet6"),
                                                    Tr("Unsicherheiten"), 2001, cLevel);
    TAutoAlignGroupBox* errors = AddHeadedGroup(uncertainty, Tr("Unsicherheiten"), 2011, cLevel);
    note(errors);
    AddControls(*this, errors,
                {{"ShowSensitivity", {O::coCheckBox}},
                 {"AddFactor", {O::coList}},
                 {"E_Sys"}, {"E_t"}, {"E_p"}, {"E_Di"}, {"E_d"},
                 {"udpRelOrAbs", {O::coSwitchGroup}},
                 {"E_rho"}, {"E_xConc"}, {"E_Hum"}, {"E_Kappa"}, {"E_Eta"}, {"E_kp"},
                 {"E_Cir"}, {"E_Cst"},  {"E_B"},   {"E_K"},     {"E_E"},   {"UnCAn"},
                 {"E_C"},   {"E_Cb"},   {"E_Q"},   {"E_Zu"}},
                cLevel);
    AddControls(*this, AddHeadedGroup(uncertainty, Tr("Sensitivitaet"), 2011, cLevel),
                {{"T1Sen"}, {"p1Sen"}, {"DiPSen"}, {"dSen"}, {"dpSen"}, {"Rho1Sen"},
                 {"xConcSen"}, {"HumSen"}, {"Kappa1Sen"}, {"Eta1Sen"}, {"kpSen"},
                 {"AlphaSen"}, {"AlphaResSen"}},
                cLevel);

    // The indices follow the order in which the pages were added: medium 0, element 1, straight
    // lengths 2, uncertainties 3. A page inserted in between shifts all later ones, and these
    // members would then point to the wrong tabs without any error.
    cxTabSheet1 = PageControlDialog->widget(0);
    cxTabSheet3 = PageControlDialog->widget(1);
    cxTabSheetStraitLength = PageControlDialog->widget(2);
    cxTabSheet6 = PageControlDialog->widget(3);
    PageControlDialog->setCurrentWidget(cxTabSheet1);
}

// Creates the inlet lengths twice, in separate groups, once in their unit and once as multiples of
// D; ShowFactor decides which group is seen. The outlet lengths share one group that holds both
// grids, and ShowFactor does not hide either of them.
void TFormFluvonMainFlowMeter::CreateStraightLengthPage() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    TAutoAlignGroupBox* page =
        AddModulePage(*this, QStringLiteral("cxTabSheetStraitLength"),
                      Tr("Ein- und Auslauflaengen"), 2001, cLevel);
    TAutoAlignGroupBox* lengths = AddHeadedGroup(page, Tr("Ein- und Auslauflaengen"), 0, cLevel);
    AddControls(*this, lengths, {{"VDI2040", {O::coCheckBox}}}, cLevel);

    // The pointers are taken by reference, so one call fills the four members of a variant: group,
    // note, grid and item table. Factor selects the heading here and the item names in
    // CreateLengthGrid.
    const auto inlet = [&](TAutoAlignGroupBox*& Group, const char* GroupName,
                           QWidget*& Note, const char* NoteName, TCalcControlGrid*& Grid,
                           const char* GridName, TCalcItemTable*& Table, bool Factor) {
        // The lengths in their unit and as multiples of the diameter.
        Group = AddHeadedGroup(page,
                               Factor ? Tr("Erforderliche gerade Einlauflaengen (Vielfache von D)")
                                      : Tr("Erforderliche gerade Einlauflaengen"),
                               2010, cLevel);
        Group->setObjectName(QLatin1String(GroupName));
        Note = CreateNote(Group, NoteName);
        // ShowFactor has to be in both groups. Ticking it hides the group it was ticked in, so
        // with a box in the first group alone there would be no way back from the factor view on
        // this page.
        AddControls(*this, Group,
                    {{"ShowFactor", {O::coCheckBox}}, {"InterpolateSL", {O::coCheckBox}}}, cLevel);
        Grid = CreateLengthGrid(Group, GridName, Table, true, Factor);
    };
    inlet(AutoAlignGroupBoxSLInmm, "AutoAlignGroupBoxSLInmm", PanelAddFactorInfo,
          "PanelAddFactorInfo", CalcControlGridInmm, "CalcControlGridInmm", CalcItemTableInmm,
          false);
    inlet(AutoAlignGroupBoxSLInFactor, "AutoAlignGroupBoxSLInFactor", PanelAddFactorInfo2,
          "PanelAddFactorInfo2", CalcControlGridInFactor, "CalcControlGridInFactor",
          CalcItemTableInFactor, true);
    TAutoAlignGroupBox* outlet =
        AddHeadedGroup(page, Tr("Erforderliche gerade Auslauflaenge"), 0, cLevel);
    CalcControlGridOutFactor =
        CreateLengthGrid(outlet, "CalcControlGridOutFactor", CalcItemTableOutFactor, false, true);
    CalcControlGridOutmm =
        CreateLengthGrid(outlet, "CalcControlGridOutmm", CalcItemTableOutmm, false, false);
    for (TAutoAlignGroupBox* group :
         {lengths, AutoAlignGroupBoxSLInmm, AutoAlignGroupBoxSLInFactor, outlet})
        group->SetFixedHighDetail(true);
    // Must follow the creation of the grids, because it reaches into the label of their first row.
    TranslateCaptionRows();
}

// Fills the item table first and builds the grid from it afterwards. The grid is the return value
// and the table comes back through the reference parameter. Inlet adds the caption row, the column
// headings and the print handler; Factor changes the item names.
TCalcControlGrid* TFormFluvonMainFlowMeter::CreateLengthGrid(TAutoAlignGroupBox* Group,
                                                             const char* Name,
                                                             TCalcItemTable*& Table, bool Inlet,
                                                             bool Factor) {
    const QString name = QLatin1String(Name);
    Table = new TCalcItemTable(this);
    // Derives the table's name from the grid's: CalcControlGridInmm becomes CalcItemTableInmm. The
    // replacement works on a copy because replace() changes the string in place and the unchanged
    // name is still needed for the grid.
    Table->setObjectName(QString(name).replace(QLatin1String("CalcControlGrid"),
                                               QLatin1String("CalcItemTable")));
    Table->SetAutoRow(false);
    Table->SetAutoCol(false);
    // "0 %" binds the row's item, "0,5 %" the item with the additional
    // uncertainty; the factor tables the same items as factors.
    Table->SetCalcItemNameFirstColTemplate(Factor ? QStringLiteral("Factor%CalcItemName")
                                                  : QStringLiteral("%CalcItemName"));
    // For the row Reducer the length table binds Reducer and AddReducer, the factor table
    // FactorReducer and AddFactorReducer. The names are composed at run time, so searching the
    // sources for AddFactorReducer will not lead here.
    Table->SetCalcItemNameTemplate(Factor ? QStringLiteral("AddFactor%CalcItemName")
                                          : QStringLiteral("Add%CalcItemName"));
    // The first column belongs to the first-column template and the second to the general one, so
    // swapping them would put the values under the wrong heading. The outlet tables get empty
    // headings and default alignment, as they have no caption row to show them in.
    Table->SetColumns(
        {TCitColumn{Inlet ? QStringLiteral("0 %") : QString(), QString(), QStringLiteral("Zero"),
                    Inlet ? ptiaRight : ptiaDefault},
         TCitColumn{Inlet ? QStringLiteral("0,5 %") : QString(), QString(), QStringLiteral("Add"),
                    Inlet ? ptiaRight : ptiaDefault}});
    std::vector<TCitRow> rows;
    if (Inlet) {
        // The caption row: the label names the additional uncertainty, the
        // cells the columns' values of it.
        TCitRow caption;
        // The factor table uses the pseudo name x, which its templates expand like a row item, to
        // Factorx and AddFactorx.
        caption.CalcItemName = Factor ? QStringLiteral("x") : QString();
        caption.RowName = QStringLiteral("Caption");
        caption.Caption = QLatin1String(cAddUncertainty);
        rows.push_back(caption);
        // Follows the caption row, so item i of the array becomes grid row i + 1: the 28 items
        // fill rows 1 to 28. The row name equals the item name without the template's prefix, and
        // is therefore the same in both variants.
        for (const char* item : cInletRows) {
            TCitRow row;
            row.CalcItemName = row.RowName = QLatin1String(item);
            rows.push_back(row);
        }
    } else {
        for (const char* item : cOutletRows) {
            TCitRow row;
            row.CalcItemName = row.RowName = QLatin1String(item);
            rows.push_back(row);
        }
    }
    Table->SetRows(rows);
    Table->SetCalcSource(CalcSource);

    auto* grid = new TCalcControlGrid(Group);
    grid->setObjectName(name);
    // A reference, so the assignments below change the grid's own settings. They are made before
    // RecreateGridControls builds the labels and cells.
    TCcgDesignProperties& design = grid->DesignProperties();
    design.CalcInfoIcons = {iiTroubleMaker, iiValue};
    design.WantLongLabel = true;
    design.WantShortLabel = false;
    design.LongLabelWidth = cLengthLabelWidth;
    design.VertSpc = 0;
    design.HorzSpc = 0;
    grid->PrintOptions().FormatLikeTable = false;
    grid->PrintOptions().WantColCaptions = true;
    // Handed over once the table has its columns, rows and source, so the grid does not see a
    // half-filled table.
    grid->SetCalcItemTable(Table);
    grid->resize(Group->width(), grid->height());
    // The caption cells read below come from the controls created here, so this step has to
    // precede the loop over row 0.
    UModuleWindowPages::RecreateGridControls(grid);
    // The cells of the caption row head the columns on the screen.
    if (Inlet && grid->Rows().Count() > 0) {
        // Cell c takes the heading of column c: cell 0 gets "0 %" and cell 1 "0,5 %". Positions
        // without a control are skipped.
        const TCcgRow* caption = grid->Rows().Items(0);
        for (int32_t c = 0; c < caption->GetControlCount(); ++c)
            if (QWidget* cell = caption->GetCalcControls(c))
                cell->setProperty("Caption", Table->ColumnAt(c).Caption);
    }
    // Limited to the inlet grids because the handler suppresses row 0. On an outlet grid that row
    // is MinDownstream, a real value that would then be missing from the printout.
    if (Inlet)
        grid->OnWantPrintRow = [this](QObject*, int32_t ARowIndex, bool& WantPrint) {
            CalcControlGridInWantPrintRow(ARowIndex, WantPrint);
        };
    UModuleWindowPages::AddControl(Group, grid);
    return grid;
}

void TFormFluvonMainFlowMeter::FormCreate() {
    // Set before the base class's FormCreate, so that code running from there already finds the
    // document through GetMySCM.
    SetSuperCalcModule(SCMFlowMeters1);
    TFormFluvonMain::FormCreate();
    // The toolbar part is optional: without a bar of this name it is skipped, and the action still
    // goes into the calculate menu. The text beside the icon is set on the bar's own button, which
    // exists only after addAction.
    if (QToolBar* standard = Bar(QStringLiteral("Standard"))) {
        standard->addAction(ActionValueTable);
        if (auto* button = qobject_cast<QToolButton*>(standard->widgetForAction(ActionValueTable)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // "Berechnen": right after the characteristics.
    UModuleWindowPages::InsertIntoCalculateMenu(*this, {ActionValueTable});
}

// Gives null both when no module is set and when the module is of another class. The callers test
// for this and return early.
TSCMFlowMeters* TFormFluvonMainFlowMeter::GetMySCM() const {
    return qobject_cast<TSCMFlowMeters*>(SuperCalcModule());
}

void TFormFluvonMainFlowMeter::showEvent(QShowEvent* Event) {
    TFormFluvonMain::showEvent(Event);
    // Repeated at every show, after the base class has handled the event, in addition to the
    // hidden option the box was created with.
    CalcCheckBoxFQ10->SetInvisible(true);
}

// Brings the window into line with the document in three steps: whether a value table is possible,
// which fields, groups and notes apply, and finally the layout. The base class runs first, so the
// decisions made here come last.
void TFormFluvonMainFlowMeter::CalcSourceAfterCalculate() {
    TFormFluvonMain::CalcSourceAfterCalculate();
    const TSCMFlowMeters* scm = GetMySCM();
    if (!scm) return;
    const TCalcParameter* dp = scm->GetDp();
    const TCalcParameter* d = scm->GetD();
    const TCalcParameter* a = scm->GetAPv();
    // A table needs values for dp and Qm, and dp must be in use. D and APv count only while they
    // are in use, and APv then also requires BPv. With D in use and known and APv not in use, the
    // result is true whatever BPv holds; with APv known but BPv without a value it is false.
    const bool table = Available(dp) && Available(scm->Qm()) && Utilized(dp) &&
                       (!Utilized(d) || Available(d)) &&
                       (!Utilized(a) || (Available(a) && Available(scm->GetBPv())));
    ActionValueTable->setEnabled(table);
    // Clears the switch when the table has become impossible, so the document does not keep asking
    // for it. The write happens only if the switch is still on; otherwise this step leaves the
    // document untouched.
    if (!table && scm->GetTable()->GetChecked()) scm->GetTable()->SetChecked(false);
    CalcCheckBoxTable->setEnabled(table);

    // The field is visible only if both conditions hold: the device type is dtOther and the status
    // of the other-series switch is 0. Either one failing hides it.
    CalcNumContainerCForOthers->SetInvisible(scm->GetDeviceType()->GetSwitchStatus() != dtOther ||
                                             scm->GetFMOtherSeries()->GetSwitchStatus() != 0);
    const TCalcSwitch* factor = scm->GetShowFactor();
    // Utilized is tested first and is false for null, so GetChecked is not reached without a
    // switch. In that case factors is false and the lengths in their unit are shown.
    const bool factors = Utilized(factor) && factor->GetChecked();
    // The two groups receive opposite values, so one inlet variant is hidden and the other is not.
    AutoAlignGroupBoxSLInmm->SetInvisible(factors);
    AutoAlignGroupBoxSLInFactor->SetInvisible(!factors);
    const bool notes = Utilized(scm->GetAddFactor());
    PanelAddFactorInfo->setVisible(notes);
    PanelAddFactorInfo2->setVisible(notes);
    // Comes last because the alignment has to work with the visibility just set; done earlier, it
    // would lay the pages out for the previous state.
    AlignPages();
}

void TFormFluvonMainFlowMeter::CalcControlGridInWantPrintRow(int32_t ARowIndex,
                                                             bool& WantPrint) const {
    // Row 0 is the "Zusatzunsicherheit" caption row. For other rows WantPrint is left as it came
    // in, so a decision already made by the grid is kept.
    if (ARowIndex == 0) WantPrint = false;
}

// Translates again from the untranslated constant on every call, so it can be repeated after a
// change of language. A grid that is missing or has no rows, or a first row without a long label,
// is passed over.
void TFormFluvonMainFlowMeter::TranslateCaptionRows() {
    for (TCalcControlGrid* grid : {CalcControlGridInmm, CalcControlGridInFactor})
        if (grid && grid->Rows().Count() > 0)
            if (TFQCalcLabel* label = grid->Rows().Items(0)->LongLabel)
                label->SetUserCaption(Tr(cAddUncertainty));
}

void TFormFluvonMainFlowMeter::DoAfterLanguageChanged() {
    // The base class goes first, so that the caption set afterwards is the one that remains.
    TFormFluvonMain::DoAfterLanguageChanged();
    TranslateCaptionRows();
}

// Blocks in the dialog's own event loop until it is closed. The form still belongs to the caller,
// which does not use the result.
int TFormFluvonMainFlowMeter::ExecuteFlowMeterTable(TFormFlowMeterTable& Form) {
    return Form.exec();
}

// Does nothing without a document. Otherwise it switches the table on, refreshes the rows and only
// then opens the window, which binds its grid to those rows. Bringing the TableInc field into view
// is a convenience, and its failure does not stop the rest.
void TFormFluvonMainFlowMeter::ActionValueTableExecute() {
    TSCMFlowMeters* scm = GetMySCM();
    if (!scm) return;
    try {
        ExtCalcControls::MakeControlVisible(CalcNumContainerTableInc, true, true);
    } catch (...) {
        // The field's page may not be shown; the table opens all the same.
    }
    // Precedes RefreshList so that the rows are built with the table switched on. It also precedes
    // Init, which takes the snapshot the document returns to, so the switch stays on after the
    // window has closed.
    if (!scm->GetTable()->GetChecked()) scm->GetTable()->SetChecked(true);
    scm->ValueTableList()->RefreshList();
    // Without a parent, the unique_ptr is the sole owner. The form is destroyed on leaving the
    // function, also when Init or the dialog throws, and its destructor puts back the document's
    // switches and state.
    const auto form = std::make_unique<TFormFlowMeterTable>(nullptr);
    form->Init(scm, scm->ValueTableList());
    ExecuteFlowMeterTable(*form);
}
