#include "windows/actvalve/fSelEActValve.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncBasic.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/database/DMElAct.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/FEditODCOptions.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/framework/uODCF.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/actuatedvalves/MCMActValve.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "modules/actuatedvalves/UDBActValveEActuatorInterface.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"
#include "modules/actuatedvalves/fAVChart.h"
#include "shared/dialogs/fEditFQFavoritiesDlg.h"
#include "windows/actvalve/fEditSelActOptionsDlg.h"
#include "windows/actvalve/fSelActCommon.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace uRegisterOptions;
using namespace fSelActCommon;
using MathUtil::IsAvail;
using MathUtil::NA;
using UDeviceGrid::NewDeviceGrid;

namespace {

const char* const cOriginalText = "OriginalText";
const char* const cOriginalHint = "OriginalHint";

QAction* NewAction(QObject* Owner, const char* Name, const char16_t* Caption,
                   const char16_t* Hint = nullptr, bool Checkable = false) {
    QAction* a = UDeviceGrid::NewAction(Owner, Name, Caption, Hint, Checkable);
    a->setProperty(cOriginalText, QString::fromUtf16(Caption));
    if (Hint) a->setProperty(cOriginalHint, QString::fromUtf16(Hint));
    return a;
}

// A status as an ordinal of E: none (0) when outside its range.
template <class E>
E EnumOf(int32_t Status) {
    return Status >= 0 && std::size_t(Status) < BasicDecl::cEnumCount<E> ? E(Status) : E(0);
}

QString Text(TDataSet& DataSet, const char* Field) {
    const TField* f = DataSet.FindField(QLatin1String(Field));
    return !f || f->IsNull() ? QString() : f->AsString();
}

QString Short(Extended Value) {
    return Rtl::FormatFloat(QStringLiteral("0.#"), Value);
}

// The torques of an actuator record, completed as the rating expects them.
TEActuatorTorques TorquesOf(TDataSet& D) {
    TEActuatorTorques t;
    t[etMin] = Num(D, "MinTorque");
    t[etMax] = Num(D, "MaxTorque");
    t[etRun] = Num(D, "RunTorque");
    t[etStall] = Num(D, "StallTorque");
    uActValveFormula::CheckEActuatorTorques(t[etMin], t[etMax], t[etRun], t[etStall]);
    return t;
}

// The operating times of a record at a frequency: that frequency's when
// given (above 0), else the other's; a maximum of 0 is no maximum.
void TimesOf(TDataSet& D, teCurrentFrequency Frequency, Extended& MinOpT, Extended& MaxOpT) {
    const bool at60 = Frequency == cf60Hz;
    const auto pick = [&D](const char* First, const char* Second) {
        const Extended a = Num(D, First);
        return IsAvail(a) && a > 0 ? a : Num(D, Second);
    };
    MinOpT = at60 ? pick("MinOpT60", "MinOpT50") : pick("MinOpT50", "MinOpT60");
    MaxOpT = at60 ? pick("MaxOpT60", "MaxOpT50") : pick("MaxOpT50", "MaxOpT60");
    if (IsAvail(MaxOpT) && MaxOpT == 0) MaxOpT = NA();
}

QLineEdit* NewEdit(QWidget* Parent, const char* Name) {
    auto* e = new QLineEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    e->setMinimumWidth(64);
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

QLabel* NewLabel(QWidget* Parent, const char* Name, const char16_t* Caption,
                 Qt::Alignment Align = Qt::AlignCenter) {
    auto* l = new QLabel(T(Caption), Parent);
    l->setObjectName(QLatin1String(Name));
    l->setProperty(cOriginalText, QString::fromUtf16(Caption));
    l->setAlignment(Align);
    return l;
}

const TColor cSilver = GraphicProc::RGBToColor(192, 192, 192);

} // namespace

TFormSelEActValve::TFormSelEActValve(QWidget* AOwner) : TFormSelActBase(AOwner) {
    setObjectName(QStringLiteral("FormSelEActValve"));
    setMinimumSize(1040, 700);
    resize(1160, 820);
    for (int i = 0; i < int(BasicDecl::cEnumCount<TValveTorqueSet>); ++i)
        fVT[TValveTorqueSet(i)] = NA();
    for (int i = 0; i < int(BasicDecl::cEnumCount<TEActuatorTorqueSet>); ++i)
        fEAT[TEActuatorTorqueSet(i)] = NA();
    fMaxTorque = fMinOpT = fMaxOpT = fDesOperatingTime = fVoltage = fThetaO = fThetaC = NA();
    fStore = {NA(), NA(), NA(), NA(), NA()};
    CreateDataSets();
    CreateActions();
    CreateControls();
    PlaceOnScreen();
    ReadSettings();
}

TFormSelEActValve::~TFormSelEActValve() {
    WriteSettings(ofEActFavorites);
    ReleaseLists();
    if (FAVActSeries) FAVActSeries->OnFilterRecord = nullptr;
    for (TAutoAlignGroupBox* group : {YRKcxGroupBoxActuator, GroupBoxFilter})
        if (group) group->OnAfterAlign = nullptr;
}

TSCMActValve* TFormSelEActValve::GetSCM() const {
    return qobject_cast<TSCMActValve*>(CalcModuleClone());
}

bool TFormSelEActValve::GetConsiderStall() const {
    TSCMActValve* doc = GetSCM();
    return doc && doc->ConsiderStallTorque() ? doc->ConsiderStallTorque()->GetChecked() : true;
}

bool TFormSelEActValve::Modulating() const {
    return fDutyClass == dcModulating || fDutyClass == dcContinuousModulating;
}

int32_t TFormSelEActValve::DocumentEID() const {
    TSCMActValve* doc = GetSCM();
    TActValveEActuatorListSwitch* list = doc ? doc->EAModelName() : nullptr;
    if (!list || list->GetSwitchStatus() < 0) return -1;
    const tEActuatorDescription* record = list->GetEActuatorDescription();
    return record && record->GetModelFound() ? record->ModelId() : -1;
}

// ---- data sets -----------------------------------------------------------------------------

void TFormSelEActValve::CreateDataSets() {
    TDataModuleEActuator* db = DMElAct::DataModuleEActuator();
    FAVActManufacturer = new TClientDataSet(this);
    FAVActManufacturer->SetName(QStringLiteral("FAVActManufacturer"));
    FAVActManufacturer->CloneCursor(db->FAEManufacturer, true);
    FAVActManufacturer->SetIndexFieldNames(QStringLiteral("ManufacturerName"));

    FAVActSeries = new TClientDataSet(this);
    FAVActSeries->SetName(QStringLiteral("FAVActSeries"));
    FAVActSeries->CloneCursor(db->FAESeries, true);
    FAVActSeries->SetIndexFieldNames(QStringLiteral("MID;SeriesName"));

    FAVActuator = new TClientDataSet(this);
    FAVActuator->SetName(QStringLiteral("FAVActuator"));
    FAVActuator->AddCalcField(QStringLiteral("WeightDisplay"), ftFloat)
        ->SetDisplayFormat(QStringLiteral("0.0##"));
    FAVActuator->AddCalcField(QStringLiteral("Quality"), ftFloat)
        ->SetDisplayFormat(QStringLiteral("0.00"));
    FAVActuator->AddCalcField(QStringLiteral("CalcTorque"), ftFloat)
        ->SetDisplayFormat(QStringLiteral("0.#"));
    for (const char* name : {"CalcSpeed", "CalcVoltage", "CalcExGroup", "CalcProtection",
                             "CalcCorrosion"})
        FAVActuator->AddCalcField(QLatin1String(name), ftWideString, 40);
    AddNameLookups(db->FAESeries, db->FAEManufacturer);
    FAVActuator->OnCalcFields = [this](TDataSet& D) { FAVActuatorCalcFields(D); };
    FAVActuator->CloneCursor(db->FAEActuator, true);
    FAVActuator->SetIndexFieldNames(QStringLiteral("MID;SID;EID"));

    CreateManufacturerList();
}

// ---- actions and controls ------------------------------------------------------------------

void TFormSelEActValve::CreateActions() {
    ActionApply = NewAction(this, "ActionApply", u"Uebernehmen");
    ActionOk = NewAction(this, "ActionOk", u"OK");
    ActionHelp = NewAction(this, "ActionHelp", u"Hilfe", u"Hilfe");
    ActionShowFavorites = NewAction(this, "ActionShowFavorites", u"Favoriten", nullptr, true);
    ActionEditFavorites = NewAction(this, "ActionEditFavorites", u"Favoriten verwalten");
    NewListActions(ActionSuggestedActuator, ActionSelectedActuator, ActionNoFilter, ActionShowChar);
    ActionEditODCF = NewAction(this, "ActionEditODCF", u"ODC-Einstellungen...");
    ActionOptions = NewAction(this, "ActionOptions", u"Optionen");
    ActionConsiderFlange = NewAction(this, "ActionConsiderFlange",
                                     u"Flanschmomente beruecksichtigen", nullptr, true);
    ActionOnlySelfLocking =
        NewAction(this, "ActionOnlySelfLocking", u"Selbsthemmend", nullptr, true);
    ActionConsiderStall =
        NewAction(this, "ActionConsiderStall", u"Kippmoment beruecksichtigen", nullptr, true);
    ActionOk->setEnabled(false);
    ActionApply->setEnabled(false);
    ActionSelectedActuator->setEnabled(false);

    ConnectDialogActions(ActionOk, ActionApply, ActionHelp, ActionShowChar,
                         [this] { ActualizeCharts(); });
    connect(ActionSuggestedActuator, &QAction::triggered, this, [this] {
        ActBeginUpdate();
        const auto end = qScopeGuard([this] { ActEndUpdate(); });
        SetFilterActuators(true);
        SetConsiderFlange(false);
        SetConsiderStall(true);
    });
    connect(ActionSelectedActuator, &QAction::triggered, this, [this] { SelectCurrentActuator(); });
    connect(ActionNoFilter, &QAction::triggered, this, [this] { SetFilterActuators(false); });
    connect(ActionConsiderFlange, &QAction::triggered, this,
            [this] { SetConsiderFlange(!fConsiderFlange); });
    connect(ActionOnlySelfLocking, &QAction::triggered, this,
            [this] { SetOnlySelfLocking(!fOnlySelfLocking); });
    connect(ActionConsiderStall, &QAction::triggered, this,
            [this] { SetConsiderStall(!GetConsiderStall()); });
    connect(ActionEditODCF, &QAction::triggered, this, [this] { ODCExecute(); });
    connect(ActionShowFavorites, &QAction::triggered, this, [this] { ShowFavoritesExecute(); });
    connect(ActionOptions, &QAction::triggered, this, [this] { OptionsExecute(false); });
    connect(ActionEditFavorites, &QAction::triggered, this, [this] { OptionsExecute(true); });
}

void TFormSelEActValve::CreateControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A main window only to carry the bar, inside the dialog.
    BarWindow = new QMainWindow(this);
    BarWindow->setWindowFlags(Qt::Widget);
    BarWindow->setObjectName(QStringLiteral("BarWindow"));
    dxBarDatei = new QToolBar(BarWindow);
    dxBarDatei->setObjectName(QStringLiteral("dxBarDatei"));
    dxBarDatei->setWindowTitle(QStringLiteral("Datei"));
    dxBarDatei->setMovable(false);
    dxBarDatei->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ButtonFavorites = new QToolButton(dxBarDatei);
    ButtonFavorites->setObjectName(QStringLiteral("dxBarButtonFavorites"));
    ButtonFavorites->setDefaultAction(ActionShowFavorites);
    ButtonFavorites->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(ButtonFavorites);
    menu->addAction(ActionEditFavorites);
    ButtonFavorites->setMenu(menu);
    dxBarDatei->addWidget(ButtonFavorites);
    dxBarDatei->addSeparator();
    dxBarDatei->addAction(ActionSuggestedActuator);
    dxBarDatei->addAction(ActionSelectedActuator);
    dxBarDatei->addAction(ActionNoFilter);
    dxBarDatei->addSeparator();
    AddBarEnd(dxBarDatei, ActionShowChar, ActionEditODCF, ActionOptions);
    BarWindow->addToolBar(dxBarDatei);
    dxBarManager = new TYRKdxBarManager(BarWindow);
    dxBarManager->setObjectName(QStringLiteral("dxBarManager"));
    dxBarManager->StoreOriginalCaptions();
    dxBarManager->TranslateCaptions();
    outer->addWidget(BarWindow);

    auto* body = new QWidget(BarWindow);
    body->setObjectName(QStringLiteral("PanelBody"));
    BarWindow->setCentralWidget(body);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(4);

    const QString hot = QStringLiteral("color: #0066cc;");
    cxFilteredListHeader = new QLabel(body);
    cxFilteredListHeader->setObjectName(QStringLiteral("cxFilteredListHeader"));
    cxFilteredListHeader->setWordWrap(true);
    cxFilteredListHeader->setStyleSheet(hot);
    cxLabelCurrentNotShown = NewLabel(
        body, "cxLabelCurrentNotShown",
        u"Der aktuelle Antrieb erfuellt nicht alle Kriterien und wird daher nicht angezeigt",
        Qt::AlignLeft | Qt::AlignVCenter);
    cxLabelCurrentNotShown->setWordWrap(true);
    cxLabelCurrentNotShown->setStyleSheet(hot);
    cxLabelCurrentNotShown->setVisible(false);
    layout->addWidget(cxFilteredListHeader);
    layout->addWidget(cxLabelCurrentNotShown);

    const QStringList actuatorHeaders{T(u"Modell"),    T(u"SI"),         T(u"Moment"),
                                      T(u"Speed"),     T(u"Voltage"),    T(u"Ex-Schutz"),
                                      T(u"Protection"), T(u"Corr."),     T(u"SIL"),
                                      T(u"Selbsthemmend"), T(u"Gewicht")};
    QSplitter* splitter = NewGroupedPage(body, cxTabSheetSortedByManufacturer);
    cxGridManufacturer = NewDeviceGrid(splitter, "cxGridManufacturer", {T(u"Hersteller")});
    auto* seriesPanel = new QWidget(splitter);
    auto* seriesLayout = new QVBoxLayout(seriesPanel);
    seriesLayout->setContentsMargins(0, 0, 0, 0);
    cxGridSeries = NewDeviceGrid(seriesPanel, "cxGridSeries", {T(u"Baureihe")});
    seriesLayout->addWidget(cxGridSeries, 1);
    // The series description: the panel is hidden as designed.
    PanelDescription = new QWidget(seriesPanel);
    PanelDescription->setObjectName(QStringLiteral("PanelDescription"));
    auto* descLayout = new QVBoxLayout(PanelDescription);
    descLayout->setContentsMargins(0, 0, 0, 0);
    cxMemoDescription = new QPlainTextEdit(PanelDescription);
    cxMemoDescription->setObjectName(QStringLiteral("cxMemoDescription"));
    cxMemoDescription->setReadOnly(true);
    descLayout->addWidget(cxMemoDescription);
    seriesLayout->addWidget(PanelDescription);
    PanelDescription->setVisible(false);
    cxGridActuator = NewDeviceGrid(splitter, "cxGridActuator", actuatorHeaders);
    splitter->addWidget(cxGridManufacturer);
    splitter->addWidget(seriesPanel);
    splitter->addWidget(cxGridActuator);
    splitter->setSizes({150, 150, 720});
    AddCombinedPage(cxTabSheetSortedByManufacturer, cxTabSheetCombinedView,
                    QStringList{T(u"Hersteller"), T(u"Baureihe")} + actuatorHeaders, layout,
                    ActionOk, 60, acModel);

    layout->addWidget(CreateInfoArea());

    layout->addLayout(NewButtonRow(body, ActionHelp, ActionOk, ActionApply, ButtonHelp, ButtonOK,
                                   ButtonCancel, ButtonApply));
    // Only this dialog keeps Cancel's original text for translating anew.
    ButtonCancel->setProperty(cOriginalText, QStringLiteral("Abbrechen"));

    LinkLists();
}

QWidget* TFormSelEActValve::CreateInfoArea() {
    QWidget* panel = nullptr;
    QHBoxLayout* row = NewInfoPanel(panel, fCalcNumContParam, fCalcNumContAllign, 300);

    auto* left = new QVBoxLayout;
    YRKcxGroupBoxActuator = NewActuatorBox(panel, fCalcNumContParam, fCalcNumContAllign, 310, 320);
    left->addWidget(YRKcxGroupBoxActuator);
    CheckBoxConsiderFlange = new QCheckBox(ActionConsiderFlange->text(), panel);
    CheckBoxConsiderFlange->setObjectName(QStringLiteral("CheckBoxConsiderFlange"));
    CheckBoxOnlySelfLocking = new QCheckBox(ActionOnlySelfLocking->text(), panel);
    CheckBoxOnlySelfLocking->setObjectName(QStringLiteral("CheckBoxOnlySelfLocking"));
    CheckBoxConsiderStall = new QCheckBox(ActionConsiderStall->text(), panel);
    CheckBoxConsiderStall->setObjectName(QStringLiteral("CheckBoxConsiderStall"));
    for (QCheckBox* box : {CheckBoxConsiderStall, CheckBoxOnlySelfLocking, CheckBoxConsiderFlange})
        left->addWidget(box);
    left->addStretch();
    connect(CheckBoxConsiderFlange, &QCheckBox::clicked, this,
            [this](bool On) { SetConsiderFlange(On); });
    connect(CheckBoxOnlySelfLocking, &QCheckBox::clicked, this,
            [this](bool On) { SetOnlySelfLocking(On); });
    connect(CheckBoxConsiderStall, &QCheckBox::clicked, this,
            [this](bool On) { SetConsiderStall(On); });
    connect(ActionConsiderFlange, &QAction::visibleChanged, this,
            [this] { CheckBoxConsiderFlange->setVisible(ActionConsiderFlange->isVisible()); });
    row->addLayout(left);

    GroupBoxFilter = new TAutoAlignGroupBox(panel);
    GroupBoxFilter->setObjectName(QStringLiteral("GroupBoxFilter"));
    GroupBoxFilter->SetCaption(T(u"Filter"));
    // The lists have no short captions: they show their long ones. A field
    // of the column grid paints its long caption only where the grid leaves
    // it room (the width less edit and button), so the grid gives the
    // captions the room of "Explosionsgruppen IEC/NEC 505" and the lists
    // that of "Kontinuierlich regelnd".
    auto* filterParams = new TCalcNumContParam(this);
    filterParams->SetLabelStyle(ExtCalcControls::lsLong);
    filterParams->SetLongLabelWidth(150);
    GroupBoxFilter->SetCalcNumContParam(filterParams);
    auto* filterAllign = new TCalcNumContAllign(this);
    filterAllign->SetWidth(390);
    filterAllign->SetEditWidth(90);
    GroupBoxFilter->SetCalcNumContAllign(filterAllign);
    GroupBoxFilter->setMinimumWidth(400);
    GroupBoxFilter->setMaximumWidth(420);
    row->addWidget(GroupBoxFilter, 0, Qt::AlignTop);
    // The groups place their fields themselves, again whenever a field comes
    // or goes with the document's calculation: the panel grows with them, so
    // that no field stands below its group's end.
    for (TAutoAlignGroupBox* group : {YRKcxGroupBoxActuator, GroupBoxFilter})
        group->OnAfterAlign = [group](QObject*) {
            group->setMinimumHeight(group->childrenRect().bottom() + 4);
        };

    NewDataPages(panel);
    connect(cxPageControlData, &QTabWidget::currentChanged, this,
            [this](int Index) { SetViewMargins(Index == 0); });

    // Margins: opening and closing by stroke position, then the limits.
    auto* m = new QGridLayout(cxTabSheetMargins);
    m->setContentsMargins(6, 8, 6, 6);
    m->setHorizontalSpacing(8);
    m->addWidget(NewLabel(cxTabSheetMargins, "LabelValveClose", u"Ventil zu"), 0, 1);
    m->addWidget(NewLabel(cxTabSheetMargins, "LabelBetrieb", u"Im Betrieb"), 0, 2);
    m->addWidget(NewLabel(cxTabSheetMargins, "LabelValveOpen", u"Ventil auf"), 0, 3);
    const Qt::Alignment rowCaption = Qt::AlignLeft | Qt::AlignVCenter;
    LabelValveOpens = NewLabel(cxTabSheetMargins, "LabelValveOpens", u"Ventil oeffnet", rowCaption);
    LabelValveCloses =
        NewLabel(cxTabSheetMargins, "LabelValveCloses", u"Ventil schliesst", rowCaption);
    LabelMaxMomente = NewLabel(cxTabSheetMargins, "LabelMaxMomente", u"Max. Momente", rowCaption);
    LabelMAST = NewLabel(cxTabSheetMargins, "LabelMAST", u"MAST");
    LabelFlange = NewLabel(cxTabSheetMargins, "LabelFlange", u"Flansch");
    m->addWidget(LabelValveOpens, 1, 0);
    m->addWidget(LabelValveCloses, 2, 0);
    m->addWidget(LabelMAST, 3, 1);
    m->addWidget(LabelFlange, 3, 2);
    m->addWidget(LabelMaxMomente, 4, 0);
    const auto me = [&](QLineEdit*& E, const char* Name, int R, int C) {
        E = NewEdit(cxTabSheetMargins, Name);
        m->addWidget(E, R, C);
    };
    me(cxCurrencyEditSTS, "cxCurrencyEditSTS", 1, 1);
    me(cxCurrencyEditSTR, "cxCurrencyEditSTR", 1, 2);
    me(cxCurrencyEditSTE, "cxCurrencyEditSTE", 1, 3);
    me(cxCurrencyEditATE, "cxCurrencyEditATE", 2, 1);
    me(cxCurrencyEditATR, "cxCurrencyEditATR", 2, 2);
    me(cxCurrencyEditATS, "cxCurrencyEditATS", 2, 3);
    me(cxCurrencyEditMAST, "cxCurrencyEditMAST", 4, 1);
    me(cxCurrencyEditFlange, "cxCurrencyEditFlange", 4, 2);
    m->setColumnStretch(0, 1);
    m->setRowStretch(5, 1);

    // Data: the actuator's torque over the valve's need, per direction.
    auto* d = new QGridLayout(cxTabSheetData);
    d->setContentsMargins(6, 8, 6, 6);
    d->setHorizontalSpacing(8);
    d->addWidget(NewLabel(cxTabSheetData, "LabelTorquesValveClose", u"Ventil zu"), 0, 1);
    d->addWidget(NewLabel(cxTabSheetData, "LabelTorquesValveRun", u"Im Betrieb"), 0, 2);
    d->addWidget(NewLabel(cxTabSheetData, "LabelTorquesValveOpen", u"Ventil auf"), 0, 3);
    LabelStall = NewLabel(cxTabSheetData, "LabelStall", u"Kippmoment");
    LabelMastFlange = NewLabel(cxTabSheetData, "LabelMastFlange", u"MAST / Flansch");
    d->addWidget(LabelStall, 0, 4);
    d->addWidget(LabelMastFlange, 2, 4);
    d->addWidget(NewLabel(cxTabSheetData, "LabelActuatorOpens", u"Antrieb", rowCaption), 1, 0);
    d->addWidget(NewLabel(cxTabSheetData, "LabelValveOpens2", u"Ventil oeffnet", rowCaption), 2, 0);
    d->addWidget(NewLabel(cxTabSheetData, "LabelActuatorCloses", u"Antrieb", rowCaption), 3, 0);
    d->addWidget(NewLabel(cxTabSheetData, "LabelValveCloses2", u"Ventil schliesst", rowCaption), 4,
                 0);
    const auto de = [&](QLineEdit*& E, const char* Name, int R, int C) {
        E = NewEdit(cxTabSheetData, Name);
        d->addWidget(E, R, C);
    };
    de(cxEditOpenClosed, "cxEditOpenClosed", 1, 1);
    de(cxEditOpenRun, "cxEditOpenRun", 1, 2);
    de(cxEditOpenOpen, "cxEditOpenOpen", 1, 3);
    de(cxEditStall, "cxEditStall", 1, 4);
    de(cxEditSTSReq, "cxEditSTSReq", 2, 1);
    de(cxEditSTRReq, "cxEditSTRReq", 2, 2);
    de(cxEditSTEReq, "cxEditSTEReq", 2, 3);
    de(cxEditCloseClosed, "cxEditCloseClosed", 3, 1);
    de(cxEditCloseRun, "cxEditCloseRun", 3, 2);
    de(cxEditCloseOpen, "cxEditCloseOpen", 3, 3);
    de(cxEditMast, "cxEditMast", 3, 4);
    de(cxEditATEReq, "cxEditATEReq", 4, 1);
    de(cxEditATRReq, "cxEditATRReq", 4, 2);
    de(cxEditATSReq, "cxEditATSReq", 4, 3);
    de(cxEditFlange, "cxEditFlange", 4, 4);
    d->setColumnStretch(0, 1);
    d->setRowStretch(5, 1);
    row->addWidget(cxPageControlData, 1);
    return panel;
}

void TFormSelEActValve::BuildBoundControls() {
    TSCMActValve* doc = GetSCM();
    TCalcSource* source = CalcSourceClone();
    if (!doc || !source || !YRKcxGroupBoxActuator->findChildren<TCalcNumContainer*>().isEmpty())
        return;
    const UModuleWindowPages::TControlOptions list{UModuleWindowPages::coList};
    UModuleWindowPages::AddControls(this, source, YRKcxGroupBoxActuator,
                                    {{"SSF"}, {"DesOperatingTime"}, {"Voltage"}}, dlLow);
    const QList<QWidget*> filter = UModuleWindowPages::AddControls(
        this, source, GroupBoxFilter,
        {{"DesCurrentFrequency", list},
         {"DesCurrentType", list},
         {"DesDutyClass", list},
         {"ExClassType", list},
         {"DesExClassNEC505IEC", list},
         {"DesExClassNEC500", list},
         {"ProtectionClassType", list},
         {"DesProtectionClassNema", list},
         {"DesProtectionClassIEC", list},
         {"DesCorrosionClass", list},
         {"DesSIL", list},
         {"DesExClassTemp", list}},
        dlLow);
    for (QWidget* w : filter)
        if (auto* field = qobject_cast<TCalcNumContainer*>(w))
            field->SetLabelStyle(ExtCalcControls::lsLong);
    ExClassNEC505IECControl = filter.value(4);
    ExClassNEC500Control = filter.value(5);
    ProtectionNemaControl = filter.value(7);
    ProtectionIECControl = filter.value(8);
    UpdateClassFields();
    for (TAutoAlignGroupBox* box : {YRKcxGroupBoxActuator, GroupBoxFilter}) {
        box->Loaded();
        box->setMinimumHeight(box->childrenRect().bottom() + 6);
    }
}

void TFormSelEActValve::UpdateClassFields() {
    // One field per class kind: the one of the chosen kind.
    const auto show = [](QWidget* W, bool Shown) {
        if (W) W->setVisible(Shown);
    };
    show(ExClassNEC500Control, fExClassType == ectNEC500);
    show(ExClassNEC505IECControl, fExClassType != ectNEC500);
    show(ProtectionNemaControl, fProtectionClassType == pctNEMA);
    show(ProtectionIECControl, fProtectionClassType != pctNEMA);
    if (GroupBoxFilter) GroupBoxFilter->RequestResize();
}

void TFormSelEActValve::SetHelpFileName(const QString& Value) {
    fHelpFileName = Value;
    ButtonHelp->setVisible(!Value.isEmpty());
    if (!Value.isEmpty() && UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->RegisterForm(this, {Value}, {});
}

// ---- language ------------------------------------------------------------------------------

void TFormSelEActValve::Retranslate() {
    for (QAction* action : findChildren<QAction*>()) {
        const QVariant text = action->property(cOriginalText);
        if (text.isValid()) action->setText(Rtl::Translate(text.toString()));
        const QVariant hint = action->property(cOriginalHint);
        if (hint.isValid()) action->setToolTip(Rtl::Translate(hint.toString()));
    }
    for (QWidget* w : findChildren<QWidget*>()) {
        const QVariant text = w->property(cOriginalText);
        if (!text.isValid()) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(Rtl::Translate(text.toString()));
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(Rtl::Translate(text.toString()));
    }
    dxBarManager->TranslateCaptions();
    UpdateHeader();
    CheckCalcUnits();
}

void TFormSelEActValve::changeEvent(QEvent* Event) {
    // The untranslated captions of the bar are kept before the first change.
    if (Event->type() == QEvent::LanguageChange && dxBarManager) {
        dxBarManager->StoreOriginalCaptions();
        Retranslate();
    }
    TFormValueDialog::changeEvent(Event);
}

// ---- settings ------------------------------------------------------------------------------

bool TFormSelEActValve::HostedFavorites(TStringList& List) {
    if (OnHostedFavorites) return OnHostedFavorites(List);
    return fSelActCommon::HostedActuatorFavorites(List);
}

void TFormSelEActValve::ReadSettings() {
    ReadFavorites(ofEActFavorites);
    FOnlyFavorites = ReadIntSetting(ofActOnlyFavorites, 0) != 0 && fFavorites->Count() > 0;
    ActionShowFavorites->setChecked(FOnlyFavorites);
    fCombinedView = ReadIntSetting(ofActCombinedView, 0) != 0;
    {
        const QSignalBlocker block(cxPageControlActuatorSelection);
        cxPageControlActuatorSelection->setCurrentIndex(fCombinedView ? 1 : 0);
    }
    SetViewMargins(ReadIntSetting(ofActViewMargins, 1) != 0);
    fConsiderApp = ReadIntSetting(ofActConsiderApp, 1) != 0;
}

// ---- opening -------------------------------------------------------------------------------

bool TFormSelEActValve::InitCalcComponents(TCalcSource* Source, bool ConnectControls) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    bool result = false;
    ActBeginUpdate();
    AMan->DisableControls();
    QString manufacturer, series;
    int32_t eid = -1;
    CompCalcLink::TryFinally(
        [&] {
            result = TFormValueDialog::InitCalcComponents(Source, ConnectControls);
            TSCMActValve* doc = GetSCM();
            if (!result || !doc) return;
            BuildBoundControls();
            UpdateHeader();
            StoreValues();
            fUnitsReady = true;
            CheckCalcUnits();
            GetPrivateVar();
            GetManufacturers();
            if (!fCanFilter)
                YRKComCtrls::YRKMessageDlg(NoFilterText(), mtInformation, {mbOK}, 0);
            manufacturer =
                StartManufacturer(doc->EAManufacturer()->GetText(), ofAVEAManufacturer);
            series = doc->EASeries()->GetText();
            eid = DocumentEID();
            AMan->Locate(QStringLiteral("AMName"), manufacturer, {loCaseInsensitive});
            fConsiderFlange = false;
            ActionConsiderFlange->setChecked(false);
            CheckBoxConsiderFlange->setChecked(false);
            if (fCanFilter) {
                fFilterActuators = true;
                GetManufacturers();
            }
            UpdateActionVisibility();
            ActionSelectedActuator->setEnabled(!manufacturer.isEmpty() && !series.isEmpty() &&
                                               eid >= 0);
        },
        [&] {
            EndListSetUp(result, series);
            if (result && (eid < 0 || !FAVActuator->Locate(QStringLiteral("EID"), eid)))
                SelectTopRow();
        });
    RefreshGrids();
    return result;
}

void TFormSelEActValve::StoreValues() {
    TSCMActValve* doc = GetSCM();
    if (!doc) return;
    fStore.SSF = ValueOf(doc->SSF());
    fStore.Voltage = ValueOf(doc->Voltage());
    fStore.pMaxAir = ValueOf(doc->pMaxAirSupply());
    fStore.pMinAct = ValueOf(doc->pMinActuatorSupply());
    fStore.pMaxAct = ValueOf(doc->pMaxActuatorSupply());
    fStore.DesDriveMediumSI = StatusOf(doc->DesDriveMedium());
    fStore.DutyClassSI = StatusOf(doc->DesDutyClass());
    fStore.ConsiderStallTorque = GetConsiderStall();
}

void TFormSelEActValve::GetPrivateVar() {
    TSCMActValve* doc = GetSCM();
    if (!doc) return;
    fVT[vtMAST] = CalcValueOf(doc->MAST());
    fVT[vtFlange] = CalcValueOf(doc->MaxFlangeTorque());
    const bool flange = IsAvail(fVT[vtFlange]);
    for (QWidget* w : {static_cast<QWidget*>(cxCurrencyEditFlange), static_cast<QWidget*>(LabelFlange),
                       static_cast<QWidget*>(cxEditFlange)})
        w->setVisible(flange);
    const Extended mast = fVT[vtMAST];
    fMaxTorque = !IsAvail(mast) ? fVT[vtFlange] : !flange ? mast : std::min(mast, fVT[vtFlange]);
    ReadRequiredTorques(fVT, doc);
    fVT[vtSTRBaO] = CalcValueOf(doc->STRbaReq());
    fVT[vtATRbaO] = CalcValueOf(doc->ATRbaReq());
    fVT[vtSTRBaC] = CalcValueOf(doc->STRbaEndReq());
    fVT[vtATRbaC] = CalcValueOf(doc->ATRbaEndReq());
    fThetaO = CalcValueOf(doc->Theta());
    fThetaC = CalcValueOf(doc->ThetaEnd());
    fDesOperatingTime = CalcValueOf(doc->DesOperatingTime());
    fVoltage = CalcValueOf(doc->Voltage());
    SetDesDriveMediumSI(StatusOf(doc->DesDriveMedium()));
    fDesEActuatorType = StatusOf(doc->DesEActuatorType());
    fDutyClass = EnumOf<teAvDutyClass>(StatusOf(doc->DesDutyClass()));
    const int32_t current = StatusOf(doc->DesCurrentType());
    fCurrentType = current >= ctAC3 && current <= ctDC ? current : -1;
    fCurrentFrequency = EnumOf<teCurrentFrequency>(StatusOf(doc->DesCurrentFrequency()));
    fExClassType = EnumOf<teExClassType>(StatusOf(doc->ExClassType()));
    fExClassNEC505IEC = EnumOf<teExClassNEC505IEC>(StatusOf(doc->DesExClassNEC505IEC()));
    fExClassNEC500 = EnumOf<teExClassNEC500>(StatusOf(doc->DesExClassNEC500()));
    fExClassTemp = EnumOf<teExClassTemp>(StatusOf(doc->DesExClassTemp()));
    fProtectionClassType = EnumOf<teProtectionClassType>(StatusOf(doc->ProtectionClassType()));
    FProtectionClassNEMA = EnumOf<teProtectionClassNEMA>(StatusOf(doc->DesProtectionClassNema()));
    FProtectionClassIEC = EnumOf<teProtectionClassIEC>(StatusOf(doc->DesProtectionClassIEC()));
    fCorrosionClass = EnumOf<teCorrosionClass>(StatusOf(doc->DesCorrosionClass()));
    fSilLevel = EnumOf<teSILLevel>(StatusOf(doc->DesSIL()));
    const bool stall = GetConsiderStall();
    ActionConsiderStall->setChecked(stall);
    CheckBoxConsiderStall->setChecked(stall);
    UpdateColumns();
    fCanFilter = fDutyClass != dcNA;
    for (TValveTorqueSet i : {vtSTS, vtSTR, vtSTE, vtATS, vtATR, vtATE})
        fCanFilter = fCanFilter && IsAvail(fVT[i]);
    ActionSuggestedActuator->setEnabled(fCanFilter);
    if (!fCanFilter) fFilterActuators = false;
    UpdateClassFields();
    UpdateActionVisibility();
    fInitialized = true;
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    GetManufacturers();
    FilterPropertiesChange(false);
}

void TFormSelEActValve::UpdateColumns() {
    const std::pair<TActuatorColumn, bool> shown[] = {
        {acExGroup, fExClassType != ectOhne},
        {acProtection, fProtectionClassType != pctOhne},
        {acCorrosion, fCorrosionClass != ccNA},
        {acSIL, fSilLevel != slNA}};
    const QString protection = fProtectionClassType == pctNEMA ? QStringLiteral("NEMA")
                               : fProtectionClassType == pctIECIP ? QStringLiteral("IP")
                                                                  : T(u"Protection");
    for (auto [grid, offset] : {std::pair{cxGridActuator, 0}, std::pair{cxGridCombined, 2}}) {
        UDeviceGrid::TDeviceGridModel* model = UDeviceGrid::ModelOf(grid);
        QStringList headers;
        for (int c = 0; c < model->columnCount(QModelIndex()); ++c)
            headers << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (headers.value(offset + acProtection) != protection) {
            headers[offset + acProtection] = protection;
            model->SetHeaders(headers);
        }
        for (auto [column, on] : shown)
            grid->setColumnHidden(offset + column, !on);
    }
}

QString TFormSelEActValve::NoFilterText() const {
    TSCMActValve* doc = GetSCM();
    return NoFilterTextFor(doc ? doc->DesCurrentType() : nullptr,
                           doc ? doc->DesDutyClass() : nullptr,
                           doc ? doc->DesOperatingTime() : nullptr);
}

void TFormSelEActValve::SetDesDriveMediumSI(int32_t Value) {
    if (Value == fDesDriveMediumSI) return;
    fDesDriveMediumSI = Value;
    const char16_t* names[] = {u"", u"Pneumatisch", u"Hydraulisch", u"Elektrisch"};
    const QString drive = Value >= 1 && Value <= 3 ? T(names[Value]) : QString();
    setWindowTitle(drive.isEmpty() ? T(u"Antriebsauswahl")
                                   : QStringLiteral("%1 - %2").arg(T(u"Antriebsauswahl"), drive));
}

// ---- setters -------------------------------------------------------------------------------

void TFormSelEActValve::SetFilterActuators(bool Value) {
    if (Value && !fCanFilter) Value = false;
    if (Value == fFilterActuators) return;
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    fFilterActuators = Value;
    GetManufacturers();
    FilterPropertiesChange(true);
}

void TFormSelEActValve::SetConsiderFlange(bool Value) {
    ActionConsiderFlange->setChecked(Value);
    CheckBoxConsiderFlange->setChecked(Value);
    if (Value == fConsiderFlange) return;
    fConsiderFlange = Value;
    FilterPropertiesChange(true);
}

void TFormSelEActValve::SetConsiderStall(bool Value) {
    ActionConsiderStall->setChecked(Value);
    CheckBoxConsiderStall->setChecked(Value);
    TSCMActValve* doc = GetSCM();
    if (!doc || !doc->ConsiderStallTorque() || Value == GetConsiderStall()) return;
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    doc->ConsiderStallTorque()->SetChecked(Value);
    FilterPropertiesChange(true);
}

void TFormSelEActValve::SetOnlySelfLocking(bool Value) {
    ActionOnlySelfLocking->setChecked(Value);
    CheckBoxOnlySelfLocking->setChecked(Value);
    if (Value == fOnlySelfLocking) return;
    fOnlySelfLocking = Value;
    FilterPropertiesChange(true);
}

void TFormSelEActValve::OptionsExecute(bool FavoritesPage) {
    const auto dialog = std::make_unique<TFormEditActSelOptionsDlg>(this);
    dialog->SetDriveMedium(drElectric);
    dialog->SetHelpFileName(fHelpFileName);
    dialog->SetFavorites(*fFavorites);
    if (!FavoritesPage) dialog->SetShowFavorites(ActionEditFavorites->isVisible());
    dialog->SetStartPage(FavoritesPage ? dialog->cxTabSheetFavorites
                                       : dialog->cxTabSheetThresholds);
    dialog->cxCheckBoxConsiderApp->setChecked(fConsiderApp);
    if (ExecuteOptions(*dialog) == QDialog::Accepted)
        TakeOptions(FavoritesPage, dialog->cxCheckBoxConsiderApp->isChecked(),
                    [this] { GetPrivateVar(); });
    // Only favourites with none would list nothing.
    if (FOnlyFavorites && fFavorites->Count() == 0) SetOnlyFavorites(false);
}

// ---- header, labels, visibility ------------------------------------------------------------

void TFormSelEActValve::UpdateHeader() {
    QString text;
    if (!fFilterActuators) {
        text = T(u"Die Auswahl enthaelt alle Antriebe der Datenbank und ist nicht gefiltert");
    } else {
        text = T(u"Die Auswahl ist auf geeignete Antriebe gefiltert");
        if (!GetConsiderStall())
            text += T(u" - Kippmoment nicht geprueft");
        else if (fConsiderFlange)
            text += T(u" - Flansch beruecksichtigt");
    }
    if (fCombinedView) text += QStringLiteral(" (%1)").arg(FAVActuator->RecordCount());
    cxFilteredListHeader->setText(text);
}

void TFormSelEActValve::UpdateActionVisibility() {
    const Extended flange = fVT[vtFlange], mast = fVT[vtMAST];
    ActionConsiderFlange->setVisible(fFilterActuators && IsAvail(flange) &&
                                     (!IsAvail(mast) || flange < mast));
    CheckBoxConsiderFlange->setVisible(ActionConsiderFlange->isVisible());
}

// ---- update bracket ------------------------------------------------------------------------

void TFormSelEActValve::SeriesDataChange() {
    cxMemoDescription->setPlainText(FAVActSeries->RecordCount() > 0
                                        ? Text(*FAVActSeries, "Description")
                                        : QString());
    FollowSeries();
}

// ---- the list logic ------------------------------------------------------------------------

namespace {

QString DutyClause(teAvDutyClass Duty) {
    switch (Duty) {
    case dcOnOff:
    case dcPositioning:
        return QStringLiteral("(Duty=1) or (Duty=2)");
    case dcModulating:
    case dcContinuousModulating:
        return QStringLiteral("(Duty=3) or (Duty=4)");
    default:
        return QString();
    }
}

// Switches a cursor's filter to Text when it changed or a record handler
// decides; only numbers go into the texts, written as program start wrote them.
void ApplyFilter(TClientDataSet* DataSet, const QString& Text) {
    if (!DataSet->OnFilterRecord && Text == DataSet->Filter() && DataSet->Filtered()) return;
    const TStartFormatSettingsScope format;
    DataSet->SetFiltered(false);
    DataSet->SetFilter(Text);
    DataSet->SetFiltered(true);
}

} // namespace

void TFormSelEActValve::SetGlobalFilter() {
    QString text;
    {
        const TStartFormatSettingsScope format;
        if (!fCombinedView) text = Rtl::Format(QStringLiteral("SID = %d"), {fSelSID});
        And(text, DutyClause(fDutyClass));
        if (fCurrentType >= 0)
            And(text, Rtl::Format(QStringLiteral("PowerSupply=%d"), {fCurrentType + 1}));
        if (fFilterActuators) {
            if (IsAvail(fVoltage))
                And(text, Rtl::Format(QStringLiteral("(MinVolt<=%g) and (MaxVolt>=%g)"),
                                      {fVoltage * Extended(1.15), fVoltage / Extended(1.15)}));
            if (fOnlySelfLocking) And(text, QStringLiteral("Selflocking=2"));
        }
    }
    if (!FAVActuator->OnFilterRecord && text == FAVActuator->Filter() && FAVActuator->Filtered())
        return;
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    ApplyFilter(FAVActuator, text);
}

void TFormSelEActValve::SetSeriesFilter(bool WithManufacturer) {
    QString text;
    {
        const TStartFormatSettingsScope format;
        if (WithManufacturer && !fCombinedView)
            text = Rtl::Format(QStringLiteral("MID = %d"), {Int(*AMan, "AMID")});
        And(text, DutyClause(fDutyClass));
        if (fCurrentType >= 0) {
            const int32_t n = fCurrentType + 1;
            And(text, Rtl::Format(QStringLiteral("Power%d"), {n}));
            if (fFilterActuators && IsAvail(fVoltage))
                And(text, Rtl::Format(QStringLiteral("(MinVolt%d<=%g) and (MaxVolt%d>=%g)"),
                                      {n, fVoltage * Extended(1.15), n, fVoltage / Extended(1.15)}));
        }
    }
    if (!FAVActSeries->OnFilterRecord && text == FAVActSeries->Filter() && FAVActSeries->Filtered())
        return;
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    ApplyFilter(FAVActSeries, text);
}

void TFormSelEActValve::FilterPropertiesChange(bool CheckCurrentActuator) {
    ActBeginUpdate();
    const auto end = qScopeGuard([this] {
        CheckCalcUnits();
        ActEndUpdate();
        UpdateActionVisibility();
    });
    const int32_t eid = FAVActuator->RecordCount() > 0 ? Int(*FAVActuator, "EID") : 0;
    const int32_t sid = FAVActSeries->RecordCount() > 0 ? Int(*FAVActSeries, "SID") : 0;
    if (fFilterActuators || FOnlyFavorites) {
        FAVActuator->OnFilterRecord = [this](TDataSet& D, bool& Accept) {
            ActuatorFilterRecord(D, Accept);
        };
        FAVActSeries->OnFilterRecord = [this](TDataSet& D, bool& Accept) {
            SeriesFilterRecord(D, Accept);
        };
    } else {
        FAVActuator->OnFilterRecord = nullptr;
        FAVActSeries->OnFilterRecord = nullptr;
    }
    SetGlobalFilter();
    SetSeriesFilter(true);
    if (CheckCurrentActuator) UpdateCurrentNotShown();
    if (sid > 0 && FAVActSeries->Locate(QStringLiteral("SID"), sid)) fSelSID = sid;
    if (fSelSID != Int(*FAVActSeries, "SID") && !fCombinedView) {
        fSelSID = Int(*FAVActSeries, "SID");
        SetGlobalFilter();
    }
    if (eid > 0 && FAVActuator->Locate(QStringLiteral("EID"), eid))
        fModelMark = FAVActuator->GetBookmark().RecordId;
    fSeriesMark = FAVActSeries->GetBookmark().RecordId;
}

bool TFormSelEActValve::IsFavorite(int32_t MID) const {
    for (int i = 0; i < fFavorites->Count(); ++i)
        if (const auto* no = dynamic_cast<const TManufacturerNo*>(fFavorites->Objects(i)))
            if (no->Value == MID) return true;
    return false;
}

bool TFormSelEActValve::ClassesPass(TDataSet& D) const {
    // The stored classes are codes of the class lists.
    const auto code = [&D](const char* Field) { return Int(D, Field); };
    if (!uActValveFormula::ValidCorrosion(fCorrosionClass,
                                          EnumOf<teCorrosionClass>(code("Corrosion"))))
        return false;
    if (!uActValveFormula::ValidSilLevel(fSilLevel, EnumOf<teSILLevel>(code("SIL")))) return false;
    if (!uActValveFormula::ValidExClass(fExClassType, fExClassNEC505IEC, fExClassNEC500,
                                        fExClassTemp, Text(D, "ExGroupIEC"), Text(D, "ExGroupNEC"),
                                        code("ExTempClass")))
        return false;
    return uActValveFormula::ValidProtection(
        fProtectionClassType, FProtectionClassNEMA, FProtectionClassIEC,
        EnumOf<teProtectionClassNEMA>(code("NEMAProtection")),
        EnumOf<teProtectionClassIEC>(code("IECProtection")));
}

void TFormSelEActValve::SeriesFilterRecord(TDataSet& D, bool& Accept) {
    Accept = !FOnlyFavorites || IsFavorite(Int(D, "MID"));
    if (Accept && fFilterActuators) Accept = ClassesPass(D);
}

void TFormSelEActValve::ActuatorFilterRecord(TDataSet& D, bool& Accept) {
    Accept = !FOnlyFavorites || IsFavorite(Int(D, "MID"));
    if (!Accept || !fFilterActuators) return;
    const TEActuatorTorques eat = TorquesOf(D);
    Extended minOpT, maxOpT;
    TimesOf(D, fCurrentFrequency, minOpT, maxOpT);
    // The torque the actuator delivers in the required duty.
    const Extended usable =
        Modulating() ? eat[etRun] : MathUtil::MaxExtAvail({eat[etMin], eat[etMax]});
    // The stem (or flange) limit with its tolerance: the actuator may not
    // reach it, with its stall torque when that counts.
    const Extended limit = fConsiderFlange ? fMaxTorque : fVT[vtMAST];
    if (IsAvail(limit)) {
        const Extended l =
            limit * (100 + uActValveFormula::ActuatorRating()->GetMastTolerance()) / 100;
        const Extended against = GetConsiderStall() ? eat[etStall] : usable;
        if (!IsAvail(against) || !(l > against)) {
            Accept = false;
            return;
        }
    }
    if (IsAvail(fDesOperatingTime) && IsAvail(minOpT) && minOpT > 2 * fDesOperatingTime) {
        Accept = false;
        return;
    }
    const Extended needed = MathUtil::MaxExtAvail(
        {fVT[vtSTS], fVT[vtSTR], fVT[vtSTE], fVT[vtATS], fVT[vtATR], fVT[vtATE]});
    if (IsAvail(needed) && (!IsAvail(usable) || usable < needed)) {
        Accept = false;
        return;
    }
    Accept = ClassesPass(D);
}

void TFormSelEActValve::GetManufacturers() {
    if (!fInitialized) return;
    const int32_t amid = AMan->RecordCount() > 0 ? Int(*AMan, "AMID") : 0;
    RefillManufacturers(amid, [&] {
        if (fFilterActuators || FOnlyFavorites)
            FAVActSeries->OnFilterRecord = [this](TDataSet& D, bool& Accept) {
                SeriesFilterRecord(D, Accept);
            };
        else
            FAVActSeries->OnFilterRecord = nullptr;
        SetSeriesFilter(false);
        TClientDataSet walk;
        walk.CloneCursor(FAVActSeries, false);
        walk.OnFilterRecord = FAVActSeries->OnFilterRecord;
        walk.SetFiltered(false);
        walk.SetFiltered(true);
        int32_t previous = std::numeric_limits<int32_t>::min();
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const int32_t mid = Int(walk, "MID");
            if (mid == previous) continue;
            previous = mid;
            const QVariant name = FAVActManufacturer->Lookup(QStringLiteral("ManufacturerID"), mid,
                                                             QStringLiteral("ManufacturerName"));
            if (!name.isValid() || name.isNull()) continue;
            if (FOnlyFavorites && !IsFavorite(mid)) continue;
            AddManufacturer(mid, name.toString());
        }
    });
}

void TFormSelEActValve::ReadRecord(TDataSet& D) {
    fEAT = TorquesOf(D);
    TimesOf(D, fCurrentFrequency, fMinOpT, fMaxOpT);
}

void TFormSelEActValve::InitializeRating() {
    uActValveFormula::ActuatorRating()->Initialize(
        teavDrive(std::clamp(fDesDriveMediumSI, 0, 3)), fVT, fEAT, fThetaO, fThetaC,
        GetConsiderStall(), fDutyClass, fMinOpT, fMaxOpT, fDesOperatingTime, fCurrentFrequency);
}

void TFormSelEActValve::FAVActuatorCalcFields(TDataSet& D) {
    TSCMActValve* doc = GetSCM();
    if (!fUnitsReady || !doc || !fInitialized) return;
    const auto set = [&D](const char* Name, const QVariant& Value) {
        D.FieldByName(QLatin1String(Name))->SetValue(Value);
    };
    const Extended weight = Num(D, "Weight");
    set("WeightDisplay",
        IsAvail(weight) ? Shown(doc->AWeight()->ConvertToUnit(weight), 3) : QVariant());
    // The torque of the duty: the maximum for on-off and positioning, the
    // running torque for modulating duty.
    const char* torqueField = fDutyClass == dcOnOff || fDutyClass == dcPositioning ? "MaxTorque"
                              : Modulating()                                       ? "RunTorque"
                                                                                   : nullptr;
    const Extended torque = torqueField ? Num(D, torqueField) : NA();
    set("CalcTorque", IsAvail(torque) ? Shown(doc->STS()->ConvertToUnit(torque), 5) : QVariant());

    // Operating time of a part-turn actuator in seconds, the speed of a
    // multi-turn one in revolutions.
    const TField* typeField = D.FindField(QStringLiteral("Type"));
    const int32_t type =
        typeField && !typeField->IsNull() ? typeField->AsInteger() : fDesEActuatorType;
    const QString unit = type == eatPartTurn    ? QStringLiteral("s")
                         : type == eatMultiturn ? QStringLiteral("r")
                                                : QString();
    QString speed;
    if (!unit.isEmpty()) {
        const Extended min50 = Num(D, "MinOpT50"), min60 = Num(D, "MinOpT60");
        const bool dc = Int(D, "PowerSupply") == ctDC + 1;
        const bool use50 = IsAvail(min50) && min50 > 0 &&
                           (dc || fCurrentFrequency == cf50Hz || !IsAvail(min60) || min60 == 0);
        const Extended lo = use50 ? min50 : min60;
        const Extended hi = use50 ? Num(D, "MaxOpT50") : Num(D, "MaxOpT60");
        if (IsAvail(lo))
            speed = IsAvail(hi) && hi > 0
                        ? QStringLiteral("%1-%2 %3").arg(Short(lo), Short(hi), unit)
                        : QStringLiteral("%1 %2").arg(Short(lo), unit);
    }
    set("CalcSpeed", speed);

    const Extended minVolt = Num(D, "MinVolt"), maxVolt = Num(D, "MaxVolt");
    QString voltage;
    if (IsAvail(minVolt) && (!IsAvail(maxVolt) || minVolt != maxVolt))
        voltage = IsAvail(maxVolt) ? QStringLiteral("%1-%2 V").arg(Short(minVolt), Short(maxVolt))
                                   : QStringLiteral("%1 V").arg(Short(minVolt));
    else if (IsAvail(maxVolt))
        voltage = QStringLiteral("%1 V").arg(Short(maxVolt));
    set("CalcVoltage", voltage);

    QString ex;
    if (fExClassType != ectOhne) {
        const QString nec = Text(D, "ExGroupNEC").trimmed();
        if (fExClassType == ectNEC500 && !nec.isEmpty()) {
            ex = nec;
        } else {
            ex = Text(D, "ExGroupIEC").trimmed();
            while (ex.startsWith(u';'))
                ex.remove(0, 1);
            while (ex.endsWith(u';'))
                ex.chop(1);
        }
        const int32_t temp = Int(D, "ExTempClass");
        if (temp > 0 && std::size_t(temp) < BasicDecl::cEnumCount<teExClassTemp>)
            ex = QStringLiteral("%1,%2").arg(
                ex, QString::fromUtf16(BasicDecl::cExClassTemp[teExClassTemp(temp)]));
    }
    set("CalcExGroup", ex);

    QString protection;
    if (fProtectionClassType != pctOhne) {
        const int32_t nema = Int(D, "NEMAProtection"), iec = Int(D, "IECProtection");
        if (fProtectionClassType == pctNEMA && nema > 0 &&
            std::size_t(nema) < BasicDecl::cEnumCount<teProtectionClassNEMA>) {
            protection = QStringLiteral("NEMA %1").arg(
                QString::fromUtf16(BasicDecl::cProtectionClassNEMA[teProtectionClassNEMA(nema)]));
        } else if (iec > 0 && std::size_t(iec) < BasicDecl::cEnumCount<teProtectionClassIEC>) {
            QString ip =
                QString::fromUtf16(BasicDecl::cProtectionClassIEC[teProtectionClassIEC(iec)]);
            if (ip.startsWith(QStringLiteral("IP"))) ip.remove(0, 2);
            protection = QStringLiteral("IP %1").arg(ip);
        }
    }
    set("CalcProtection", protection);

    QString corrosion;
    if (fCorrosionClass != ccNA) {
        const TField* f = D.FindField(QStringLiteral("Corrosion"));
        bool ok = f != nullptr;
        int32_t c = 0;
        if (ok && !f->IsNull()) {
            const QVariant v = f->Value();
            c = v.toInt(&ok);
        }
        if (!ok || c < 0 || std::size_t(c) >= BasicDecl::cEnumCount<teCorrosionClass>)
            corrosion = QStringLiteral("?");
        else if (c > 0)
            corrosion = QString::fromUtf16(BasicDecl::cCorrosionClass[teCorrosionClass(c)]);
    }
    set("CalcCorrosion", corrosion);

    // The rating of the record, on the record's own torques and times.
    const TEActuatorTorques eat = TorquesOf(D);
    Extended minOpT, maxOpT;
    TimesOf(D, fCurrentFrequency, minOpT, maxOpT);
    TActuatorRating* rating = uActValveFormula::ActuatorRating();
    rating->Initialize(teavDrive(std::clamp(fDesDriveMediumSI, 0, 3)), fVT, eat, fThetaO, fThetaC,
                       GetConsiderStall(), fDutyClass, minOpT, maxOpT, fDesOperatingTime,
                       fCurrentFrequency);
    const Extended q = rating->GetQualityIndex();
    set("Quality", IsAvail(q) ? QVariant(double(q)) : QVariant());
}

// ---- grids ---------------------------------------------------------------------------------

void TFormSelEActValve::RefreshGrids() {
    if (!fInitialized) return;
    TSCMActValve* doc = GetSCM();
    const QString man = doc ? doc->EAManufacturer()->GetText() : QString();
    const QString ser = doc ? doc->EASeries()->GetText() : QString();
    const QString mod = doc ? doc->EAModel()->GetText() : QString();
    const auto text = [](TDataSet& D, const char* F) {
        return D.FieldByName(QLatin1String(F))->DisplayText();
    };
    FillListGrids(man, ser, mod, false, true, [&](TDataSet& D) {
        return std::vector<QVariant>{
            text(D, "Model"),       text(D, "Quality"),     text(D, "CalcTorque"),
            text(D, "CalcSpeed"),   text(D, "CalcVoltage"), text(D, "CalcExGroup"),
            text(D, "CalcProtection"), text(D, "CalcCorrosion"), text(D, "SIL"),
            QVariant(Int(D, "SelfLocking") == 2), text(D, "WeightDisplay")};
    });
    for (QTableView* g : {cxGridManufacturer, cxGridSeries}) {
        g->resizeColumnsToContents();
        g->setColumnWidth(0, std::max(g->columnWidth(0) + 10, g->viewport()->width()));
    }
    for (QTableView* g : {cxGridActuator, cxGridCombined}) {
        const int first = g == cxGridCombined ? 2 : 0;
        // Room beyond the contents for the bold row of the document's actuator.
        const auto fit = [g](int c) {
            g->resizeColumnToContents(c);
            g->setColumnWidth(c, g->columnWidth(c) + 10);
        };
        for (int c = first + 1; c < first + acCount; ++c)
            if (!g->isColumnHidden(c)) fit(c);
        if (g == cxGridCombined) {
            fit(0);
            fit(1);
        }
    }
    UpdateHeader();
}

// ---- current actuator ----------------------------------------------------------------------

bool TFormSelEActValve::CheckCurrent() {
    TSCMActValve* doc = GetSCM();
    if (!fInitialized || !doc) return true;
    const QString man = doc->EAManufacturer()->GetText(), ser = doc->EASeries()->GetText();
    const int32_t eid = DocumentEID();
    if (man.isEmpty() || ser.isEmpty() || eid < 0) return true;
    // Looked up through cursors of their own: the lists keep their rows.
    TClientDataSet makers;
    makers.CloneCursor(AMan, false);
    if (!makers.Locate(QStringLiteral("AMName"), man, {loCaseInsensitive})) return false;
    const int32_t mid = Int(makers, "AMID");
    // The filters of the lists, on the document's manufacturer and series.
    const auto seriesFilter = [&](int32_t Mid) {
        QString text = Rtl::Format(QStringLiteral("MID = %d"), {Mid});
        And(text, DutyClause(fDutyClass));
        if (fCurrentType >= 0) {
            const int32_t n = fCurrentType + 1;
            And(text, Rtl::Format(QStringLiteral("Power%d"), {n}));
            if (fFilterActuators && IsAvail(fVoltage))
                And(text, Rtl::Format(QStringLiteral("(MinVolt%d<=%g) and (MaxVolt%d>=%g)"),
                                      {n, fVoltage * Extended(1.15), n, fVoltage / Extended(1.15)}));
        }
        return text;
    };
    TClientDataSet series;
    series.CloneCursor(FAVActSeries, true);
    series.SetIndexFieldNames(QStringLiteral("MID;SeriesName"));
    {
        const TStartFormatSettingsScope format;
        series.SetFilter(seriesFilter(mid));
        series.OnFilterRecord = FAVActSeries->OnFilterRecord;
        series.SetFiltered(true);
    }
    if (!series.Locate(QStringLiteral("SeriesName"), ser, {loCaseInsensitive})) return false;
    const int32_t sid = Int(series, "SID");
    QString text;
    {
        const TStartFormatSettingsScope format;
        text = Rtl::Format(QStringLiteral("SID = %d"), {sid});
        And(text, DutyClause(fDutyClass));
        if (fCurrentType >= 0)
            And(text, Rtl::Format(QStringLiteral("PowerSupply=%d"), {fCurrentType + 1}));
        if (fFilterActuators) {
            if (IsAvail(fVoltage))
                And(text, Rtl::Format(QStringLiteral("(MinVolt<=%g) and (MaxVolt>=%g)"),
                                      {fVoltage * Extended(1.15), fVoltage / Extended(1.15)}));
            if (fOnlySelfLocking) And(text, QStringLiteral("Selflocking=2"));
        }
    }
    TClientDataSet actuators;
    actuators.CloneCursor(FAVActuator, true);
    {
        const TStartFormatSettingsScope format;
        actuators.SetFilter(text);
        actuators.OnFilterRecord = FAVActuator->OnFilterRecord;
        actuators.SetFiltered(true);
    }
    return actuators.Locate(QStringLiteral("EID"), eid);
}

void TFormSelEActValve::SelectCurrentActuator() {
    TSCMActValve* doc = GetSCM();
    if (!doc) return;
    const QString man = doc->EAManufacturer()->GetText(), ser = doc->EASeries()->GetText();
    const int32_t eid = DocumentEID();
    if (man.isEmpty() || ser.isEmpty() || eid < 0) return;
    LocateManufacturer(man);
    const auto locateSeries = [&] {
        if (!fCombinedView) AMan->Locate(QStringLiteral("AMName"), man, {loCaseInsensitive});
        SetSeriesFilter(true);
        FAVActSeries->Locate(QStringLiteral("SeriesName"), ser, {loCaseInsensitive});
        if (!fCombinedView && Int(*FAVActSeries, "SID") != fSelSID) {
            fSelSID = Int(*FAVActSeries, "SID");
            SetGlobalFilter();
        }
    };
    locateSeries();
    // First the flange torques, then every filter.
    WidenUntilCurrent({[&] { if (fConsiderFlange) SetConsiderFlange(false); },
                       [&] { if (fFilterActuators) SetFilterActuators(false); }},
                      locateSeries);
    FAVActuator->Locate(QStringLiteral("EID"), eid);
    UpdateCurrentNotShown();
}

// ---- information area ----------------------------------------------------------------------

void TFormSelEActValve::ActuatorDataChange() {
    if (!fInitialized || fSeriesDataChange > 0 || fUpdating) return;
    TSCMActValve* doc = GetSCM();
    if (!doc) return;
    const int32_t eid = FAVActuator->RecordCount() > 0 ? Int(*FAVActuator, "EID") : 0;
    ActionOk->setEnabled(eid > 0);
    ActionApply->setEnabled(eid > 0);
    const QScopedValueRollback<bool> change(fActuatorDataChange, true);
    if (eid < 1) {
        uActValveFormula::ActuatorRating()->Storno();
        for (int i = 0; i < int(BasicDecl::cEnumCount<TEActuatorTorqueSet>); ++i)
            fEAT[TEActuatorTorqueSet(i)] = NA();
        EmptyInfo();
        doc->pMinActuatorSupply()->SetValue(NA());
        doc->pMaxActuatorSupply()->SetValue(NA());
        ActualizeCharts();
        return;
    }
    ReadRecord(*FAVActuator);
    InitializeRating();
    TActuatorRating* rating = uActValveFormula::ActuatorRating();
    const std::pair<QLineEdit*, TMarginsTorqueSet> margins[] = {
        {cxCurrencyEditSTS, mtSTS}, {cxCurrencyEditSTR, mtSTR},   {cxCurrencyEditSTE, mtSTE},
        {cxCurrencyEditATS, mtATS}, {cxCurrencyEditATR, mtATR},   {cxCurrencyEditATE, mtATE},
        {cxCurrencyEditMAST, mtMAST}, {cxCurrencyEditFlange, mtFlange}};
    for (auto [edit, set] : margins) {
        const Extended m = rating->GetMargins(set);
        Paint(edit, MarginText(m),
              IsAvail(m) ? rating->GetColorCode(set) : uActValveFormula::cRatingNone);
    }
    const auto torque = [doc](Extended v) -> QString {
        if (!IsAvail(v)) return QString();
        return QLocale().toString(
            double(MathUtil::RoundSignificant(doc->STS()->ConvertToUnit(v), 5)), 'g', 5);
    };
    const auto colour = [rating](Extended v, TMarginsTorqueSet Set) {
        return IsAvail(v) ? rating->GetColorCode(Set) : uActValveFormula::cRatingNone;
    };
    // The torque the actuator delivers in the required duty, each cell on
    // the grade of the valve torque beneath it.
    const Extended t = Modulating() ? fEAT[etRun] : fEAT[etMax];
    Paint(cxEditOpenClosed, torque(t), colour(t, mtSTS));
    Paint(cxEditOpenRun, torque(t), colour(t, mtSTR));
    Paint(cxEditOpenOpen, torque(t), colour(t, mtSTE));
    Paint(cxEditCloseClosed, torque(t), colour(t, mtATE));
    Paint(cxEditCloseRun, torque(t), colour(t, mtATR));
    Paint(cxEditCloseOpen, torque(t), colour(t, mtATS));
    const Extended stall = fEAT[etStall], mast = fVT[vtMAST];
    TColor stallColour = uActValveFormula::cRatingNone;
    if (GetConsiderStall())
        stallColour = colour(stall, mtMAST);
    else if (IsAvail(mast) && IsAvail(stall) && mast < stall)
        stallColour = cSilver;
    Paint(cxEditStall, torque(stall), stallColour);
    const std::pair<QLineEdit*, TValveTorqueSet> valve[] = {
        {cxEditSTSReq, vtSTS}, {cxEditSTRReq, vtSTR}, {cxEditSTEReq, vtSTE},
        {cxEditATEReq, vtATE}, {cxEditATRReq, vtATR}, {cxEditATSReq, vtATS}};
    for (auto [edit, set] : valve)
        Paint(edit, torque(fVT[set]), uActValveFormula::cRatingNone);
    Paint(cxEditMast, torque(mast), colour(mast, mtMAST));
    Paint(cxEditFlange, torque(fVT[vtFlange]), colour(fVT[vtFlange], mtFlange));
    ActualizeCharts();
}

void TFormSelEActValve::ActualizeCharts() {
    if (!fInitialized) return;
    TSCMActValve* doc = GetSCM();
    if (!doc) return;
    TFormAVChart* chart = fAVChart::FormAVChart();
    chart->SetDesDriveMedium(teavDrive(std::clamp(fDesDriveMediumSI, 0, 3)));
    chart->SetConsiderStall(GetConsiderStall());
    chart->SetDesDutyClass(fDutyClass);
    SetChartRequirements(chart, fVT, fThetaO, fThetaC);
    chart->SetTorqueUnitNo(doc->STS() ? doc->STS()->GetCalcUnitNo() : 0);
    const bool actuator = FAVActuator->RecordCount() > 0 && Int(*FAVActuator, "EID") > 0;
    chart->SetETorqueMin(actuator ? fEAT[etMin] : NA());
    chart->SetETorqueMax(actuator ? fEAT[etMax] : NA());
    chart->SetETorqueRun(actuator ? fEAT[etRun] : NA());
    chart->SetETorqueStall(actuator ? fEAT[etStall] : NA());
    chart->ActualizeValues();
}

// ---- recalculation, apply, close -----------------------------------------------------------

void TFormSelEActValve::CheckCalcUnits() {
    ShowTorqueUnit(GetSCM());
}

void TFormSelEActValve::CalcSourceCloneAfterCalculate(QObject* /*Sender*/) {
    if (!fInitialized || fActuatorDataChange) return;
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    GetPrivateVar();
    SetGlobalFilter();
    CheckCalcUnits();
    UpdateCurrentNotShown();
}

void TFormSelEActValve::ApplyValues() {
    TSCMActValve* doc = GetSCM();
    if (!doc || FAVActuator->RecordCount() == 0) return;
    StoreValues();
    ActBeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            const QString name = TDataModuleEActuator::GetModelName(FAVActuator);
            WriteCurrentActuator(doc, [&](const QString& Man, const QString& Ser,
                                          const QString& Mod) {
                doc->EAManufacturer()->SetText(Man);
                doc->EASeries()->SetText(Ser);
                doc->EAModel()->SetText(Mod);
                doc->EAModelName()->SetText(name);
            });
            ActionSelectedActuator->setEnabled(true);
            UpdateCurrentNotShown();
        },
        [&] { ActEndUpdate(); });
    // Cancel returns to the state applied now.
    doc->TakeSnapShot();
    TFormValueDialog::ApplyValues();
    try {
        SetStringInRegistry(rkFileDialog, ofAVEAManufacturer, doc->EAManufacturer()->GetText());
    } catch (const std::exception&) {
        // The manufacturer offered next time is a convenience only.
    }
}

void TFormSelEActValve::done(int Result) {
    fAVChart::ResetFormAVChart();
    fInitialized = false;
    // Every value edited in the dialog returns, not only the requirements
    // the list reads: the document goes back to its snapshot.
    if (Result != QDialog::Accepted) Restore();
    fUnitsReady = false;
    TFormValueDialog::done(Result);
}

void TFormSelEActValve::ODCExecute() {
    EditODCOptions(GetSCM(), fHelpFileName);
}
