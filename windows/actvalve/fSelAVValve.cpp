#include "windows/actvalve/fSelAVValve.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/help/UHtmlHelp.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncBasic.h"
#include "base/units/CalcUnit.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/database/DMActValve.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/actuatedvalves/MCMActValve.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"
#include "shared/dialogs/fEditFQFavoritiesDlg.h"
#include "shared/forms/UDeviceGrid.h"
#include "windows/actvalve/fSelActCommon.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

using namespace uRegisterOptions;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

const char* const cOriginalText = "OriginalText";
const char* const cOriginalHint = "OriginalHint";

using fSelActCommon::And;
using fSelActCommon::T;

int32_t Int(TDataSet& DataSet, const char* Field, int32_t Empty = -1) {
    const TField* f = DataSet.FindField(QLatin1String(Field));
    return !f || f->IsNull() ? Empty : f->AsInteger();
}

QString Str(TDataSet& DataSet, const char* Field) {
    const TField* f = DataSet.FindField(QLatin1String(Field));
    return !f || f->IsNull() ? QString() : f->AsString();
}

bool SameText(const QString& A, const QString& B) {
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// A text clause of the valve records: an empty text also finds the records
// that leave the field unset.
QString TextClause(const char* Field, const QString& Value) {
    const QString field = QLatin1String(Field);
    if (Value.isEmpty()) return QStringLiteral("(%1= '') or (%1 = NULL)").arg(field);
    return QStringLiteral("%1= %2").arg(field, DBCommon::FilterLiteral(Value));
}

// The entries of the filter lists and their codes.
struct TFilterEntry {
    int32_t Code;
    const char16_t* Text;
};

const TFilterEntry cStandards[] = {{1, u"DIN"}, {2, u"ANSI"}};
const TFilterEntry cSeatTypes[] = {{1, u"Metallisch dichtend"}, {2, u"Weichdichtend"}};
const TFilterEntry cValveTypes[] = {{1, u"Hubventil - Durchgang"},
                                    {2, u"Drehstellventil"},
                                    {3, u"Stellklappe"},
                                    {4, u"Kugelhahn"},
                                    {5, u"Sonstige Ventile"},
                                    {6, u"Gleitschieber"},
                                    {7, u"Axialventil"},
                                    {8, u"Hubventil - Schraegsitz"},
                                    {9, u"Hubventil - Eckventil"},
                                    {10, u"Membranventil"},
                                    {11, u"Kuekenhahn"}};
const TFilterEntry cDesigns[] = {{31, u"Zentrisch durchschlagend 70°"},
                                 {32, u"Gerippte Scheibe 70°"},
                                 {33, u"Exzentrisch"},
                                 {34, u"Zentrisch durchschlagend 60°"},
                                 {35, u"Double eccentric"},
                                 {36, u"Triple eccentric"},
                                 {37, u"Zentrisch durchschlagend 90°"},
                                 {38, u"Zentrisch verstaerkt"},
                                 {41, u"Schwimmend gelagert"},
                                 {42, u"Beidseitig gelagert"}};
const TFilterEntry cDirections[] = {
    {1, u"Bidirektional"}, {2, u"Unidirektional"}, {3, u"Schaftseitig"}, {4, u"Klappenseitig"}};
const TFilterEntry cPortTypes[] = {{1, u"Full port"}, {2, u"Reduced port"}};

struct TListFilter {
    const TFilterEntry* Entries;
    int Count;
    const char* Name;
    const char16_t* Empty;
    const char16_t* Hint;
    // The field of the series.
    const char* SeriesField;
};

const TListFilter cListFilters[TFormSelAVValve::cListFilterCount] = {
    {cStandards, 2, "cxComboBoxStandard", u"Standard...",
     u"Nur Ventile mit diesem Standard anzeigen:", "StandardID"},
    {cSeatTypes, 2, "cxComboBoxSeatType", u"Sitztyp...",
     u"Nur Ventile mit diesem Sitztyp anzeigen:", "SeatType"},
    {cValveTypes, 11, "cxComboBoxValveType", u"Ventiltyp...",
     u"Nur Ventile mit diesem Ventiltyp anzeigen:", "ValveTypeID"},
    {cDesigns, 10, "cxComboBoxDesign", u"Ventildesign...",
     u"Nur Ventile mit diesem Ventildesign anzeigen:", "Vdesign"},
    {cDirections, 4, "cxComboBoxDirection", u"Anstroemung...",
     u"Nur Ventile mit dieser Anstroemung anzeigen:", "Vdirection"},
    {cPortTypes, 2, "cxComboBoxPortType", u"Art der Ventiloeffnung...",
     u"Nur Ventile mit dieser Art der Ventiloeffnung anzeigen:", "Vporttype"},
};

QAction* Action(QObject* Owner, const char* Name, const char16_t* Caption,
                const char16_t* Hint = nullptr, bool Checkable = false) {
    QAction* a = UDeviceGrid::NewAction(Owner, Name, Caption, Hint, Checkable);
    a->setProperty(cOriginalText, QString::fromUtf16(Caption));
    if (Hint) a->setProperty(cOriginalHint, QString::fromUtf16(Hint));
    return a;
}

QLabel* Label(QWidget* Parent, const char* Name, const char16_t* Caption) {
    auto* l = new QLabel(T(Caption), Parent);
    l->setObjectName(QLatin1String(Name));
    l->setProperty(cOriginalText, QString::fromUtf16(Caption));
    return l;
}

QLineEdit* ValueEdit(QWidget* Parent, const char* Name) {
    auto* e = new QLineEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFocusPolicy(Qt::ClickFocus);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-00000.0E+00")) + 12);
    return e;
}

void SetBold(QWidget* Widget, bool Bold) {
    QFont f = Widget->font();
    if (f.bold() == Bold) return;
    f.setBold(Bold);
    Widget->setFont(f);
}

} // namespace

// Tells the dialog of the moves of one of its cursors.
class TFormSelAVValve::TCursorLink : public TDataLink {
public:
    TCursorLink(TDataSet* DataSet, std::function<void()> Changed) : fChanged(std::move(Changed)) {
        SetDataSet(DataSet);
    }
    void DataEvent(TDataEvent Event) override {
        if (Event == deDataSetChange || Event == deDataSetScroll) fChanged();
    }

private:
    std::function<void()> fChanged;
};

TFormSelAVValve::TFormSelAVValve(QWidget* AOwner) : TFormValueDialog(AOwner) {
    setObjectName(QStringLiteral("FormSelAVValve"));
    setWindowTitle(T(u"Ventilauswahl"));
    SetHelpContext(46);
    fHelpFileName = QStringLiteral("FLUVON.CHM");
    setMinimumSize(640, 520);
    resize(780, 600);
    fdp = ftmin = ftmax = NA();
    fFavorites = std::make_unique<TStringList>();
    fFavorites->SetOwnsObjects(true);
    {
        // The cursors are indexed and filtered with the numbers of program start.
        const TStartFormatSettingsScope format;
        CreateDataSets();
    }
    CreateActions();
    CreateControls();
    SetShowAddDescription(adNone);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ReadSettings();
}

TFormSelAVValve::~TFormSelAVValve() {
    fInitialized = false;
    WriteSettings();
    fManufacturerLink.reset();
    fSeriesLink.reset();
    fDNLink.reset();
    if (FAVVManufacturer) FAVVManufacturer->OnFilterRecord = nullptr;
}

TSCMActValve* TFormSelAVValve::GetSCM() const {
    return qobject_cast<TSCMActValve*>(CalcModuleClone());
}

// ---- data sets ---------------------------------------------------------------------------

void TFormSelAVValve::CreateDataSets() {
    TDataModuleActValve* db = DMActValve::DataModuleActValve();
    const auto clone = [this](TClientDataSet* Source, const char* Name, const char* Index) {
        auto* c = new TClientDataSet(this);
        c->SetName(QLatin1String(Name));
        c->CloneCursor(Source, true);
        c->SetIndexFieldNames(QLatin1String(Index));
        return c;
    };
    FAVVManufacturer = clone(db->FAVVManufacturer, "FAVVManufacturer", "ManufacturerName");
    FAVVManufacturer->OnFilterRecord = [this](TDataSet& D, bool& Accept) {
        Accept = IsFavorite(Int(D, "ManufacturerID"));
    };
    FAVVSeries = clone(db->FAVVSeries, "FAVVSeries", "ManufacturerID;SeriesName");
    FAVVSeries->SetMasterSource(FAVVManufacturer);
    FAVVSeries->SetMasterFields(QStringLiteral("ManufacturerID"));
    FAVVSeries->SetFiltered(true);
    FAVValve = clone(db->FAVValve, "FAVValve", "VMID;VSID;DNValue;PNValue;VID");
    FAVValve->SetFiltered(true);
    FAVDNTable = clone(db->FAVDNTable, "FAVDNTable", "DNValue");
    FAVPNTable = clone(db->FAVPNTable, "FAVPNTable", "StandardID;PNValue");
    FAVVStemMat = clone(db->FAVVStemMat, "FAVVStemMat", "VID;ID");
    FAVVStemMat->SetFiltered(true);

    CDSDN = new TClientDataSet(this);
    CDSDN->SetName(QStringLiteral("CDSDN"));
    CDSDN->FieldDefs().Add(QStringLiteral("DNID"), ftInteger);
    CDSDN->FieldDefs().Add(QStringLiteral("DNName"), ftWideString, 50);
    CDSDN->FieldDefs().Add(QStringLiteral("DNValue"), ftFloat);
    CDSDN->CreateDataSet();
    CDSDN->SetLogChanges(false);
    CDSDN->SetIndexFieldNames(QStringLiteral("DNValue"));
}

// ---- actions and controls ----------------------------------------------------------------

void TFormSelAVValve::CreateActions() {
    ActionApply = Action(this, "ActionApply", u"Uebernehmen");
    ActionOk = Action(this, "ActionOk", u"OK");
    ActionHelp = Action(this, "ActionHelp", u"Hilfe");
    ActionShowFavorites = Action(this, "ActionShowFavorites", u"Favoriten", nullptr, true);
    ActionEditFavorites = Action(this, "ActionEditFavorites", u"Favoriten verwalten");
    ActionCurrentValve = Action(this, "ActionCurrentValve", u"Aktuelles Ventil",
                                u"Das aktuelle Ventil der Berechnung anwaehlen");
    ActionNoFilter =
        Action(this, "ActionNoFilter", u"Kein Filter", u"Alle Ventile ungefiltert anzeigen");

    connect(ActionOk, &QAction::triggered, this, [this] {
        ApplyValues();
        accept();
    });
    connect(ActionApply, &QAction::triggered, this, [this] {
        ApplyValues();
        RefreshGrids();
        // The highlight and the lists below the rating follow the applied valve.
        if (fFillSeatMat) FillSeatMat();
    });
    connect(ActionHelp, &QAction::triggered, this, [this] {
        if (UHtmlHelp::FQHtmlHelp)
            UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, true);
    });
    connect(ActionShowFavorites, &QAction::triggered, this, [this] { ShowFavoritesExecute(); });
    connect(ActionEditFavorites, &QAction::triggered, this, [this] { EditFavoritesExecute(); });
    connect(ActionCurrentValve, &QAction::triggered, this, [this] { SelectCurrentValve(); });
    connect(ActionNoFilter, &QAction::triggered, this, [this] { SwitchAllFiltersOff(); });
}

void TFormSelAVValve::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);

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
    dxBarDatei->addAction(ActionCurrentValve);
    dxBarDatei->addAction(ActionNoFilter);
    BarWindow->addToolBar(dxBarDatei);
    dxBarManager = new TYRKdxBarManager(BarWindow);
    dxBarManager->setObjectName(QStringLiteral("dxBarManager"));
    dxBarManager->StoreOriginalCaptions();
    dxBarManager->TranslateCaptions();

    auto* body = new QWidget(BarWindow);
    body->setObjectName(QStringLiteral("PanelBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 2, 0, 0);
    bodyLayout->setSpacing(4);
    BarWindow->setCentralWidget(body);
    layout->addWidget(BarWindow, 1);

    SplitterGrids = new QSplitter(Qt::Horizontal, body);
    SplitterGrids->setObjectName(QStringLiteral("SplitterGrids"));
    SplitterGrids->setChildrenCollapsible(false);
    cxGridManufacturer =
        UDeviceGrid::NewDeviceGrid(SplitterGrids, "cxGridManufacturer", {T(u"Hersteller")});
    cxGridSeries = UDeviceGrid::NewDeviceGrid(SplitterGrids, "cxGridSeries", {T(u"Baureihe")});
    cxGridDN = UDeviceGrid::NewDeviceGrid(SplitterGrids, "cxGridDN", {T(u"Nennweite")});
    for (QTableView* grid : {cxGridManufacturer, cxGridSeries, cxGridDN}) {
        SplitterGrids->addWidget(grid);
        grid->setMinimumWidth(120);
        // Tab leaves a grid for the next control instead of walking its cells.
        grid->setTabKeyNavigation(false);
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, grid](const QModelIndex& Current) { GridRowChanged(grid, Current.row()); });
    }
    SplitterGrids->setSizes({260, 260, 220});
    bodyLayout->addWidget(SplitterGrids, 1);
    connect(SplitterGrids, &QSplitter::splitterMoved, this, [this] { LayoutLists(); });
    cxGridDN->installEventFilter(this);

    PanelLists = new QWidget(body);
    PanelLists->setObjectName(QStringLiteral("PanelLists"));
    LabelPN = Label(PanelLists, "LabelPN", u"Nenndruckstufe");
    LabelSeatMat = Label(PanelLists, "LabelSeatMat", u"Sitzmaterial");
    LabelAddDesc = Label(PanelLists, "LabelAddDesc", u"Zus. Bezeichnung");
    LabelStemMat = Label(PanelLists, "LabelStemMat", u"Spindelwerkstoff");
    const auto list = [this](const char* Name) {
        auto* c = new QComboBox(PanelLists);
        c->setObjectName(QLatin1String(Name));
        c->setEditable(false);
        c->setMaxVisibleItems(16);
        return c;
    };
    cxComboBoxPN = list("cxComboBoxPN");
    cxComboBoxSeatMat = list("cxComboBoxSeatMat");
    cxComboBoxAddDesc = list("cxComboBoxAddDesc");
    cxComboBoxStemMat = list("cxComboBoxStemMat");
    cxTextEditAddDesc = new QLineEdit(PanelLists);
    cxTextEditAddDesc->setObjectName(QStringLiteral("cxTextEditAddDesc"));
    cxTextEditAddDesc->setReadOnly(true);
    LabelPN->setBuddy(cxComboBoxPN);
    LabelSeatMat->setBuddy(cxComboBoxSeatMat);
    LabelStemMat->setBuddy(cxComboBoxStemMat);
    const int rowHeight = cxComboBoxPN->sizeHint().height();
    PanelLists->setFixedHeight(fontMetrics().height() + 4 + rowHeight + 2);
    PanelLists->installEventFilter(this);
    bodyLayout->addWidget(PanelLists);

    connect(cxComboBoxPN, &QComboBox::currentIndexChanged, this, [this] {
        if (FAVPNTable && cxComboBoxPN->currentIndex() >= 0)
            FAVPNTable->Locate(QStringLiteral("PressureClassID"), cxComboBoxPN->currentData());
        FillSeatMat();
    });
    connect(cxComboBoxSeatMat, &QComboBox::currentIndexChanged, this, [this] { FillAddDesc(); });
    connect(cxComboBoxAddDesc, &QComboBox::currentIndexChanged, this, [this] { FillStemMat(); });
    connect(cxComboBoxStemMat, &QComboBox::currentIndexChanged, this, [this] { UpdateDocument(); });

    cxPageControl = new QTabWidget(body);
    cxPageControl->setObjectName(QStringLiteral("cxPageControl"));
    cxTabSheetTorques = CreateTorquePage();
    cxTabSheetFilter = CreateFilterPage();
    cxPageControl->addTab(cxTabSheetTorques, T(u"Drehmomente [Nm]"));
    cxPageControl->addTab(cxTabSheetFilter, T(u"Filter"));
    bodyLayout->addWidget(cxPageControl);

    auto* buttons = new QHBoxLayout;
    ButtonHelp = UDeviceGrid::NewActionButton(this, buttons, "ButtonHelp", ActionHelp);
    buttons->addStretch();
    ButtonOK = UDeviceGrid::NewActionButton(this, buttons, "ButtonOK", ActionOk);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(T(u"Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setProperty(cOriginalText, QStringLiteral("Abbrechen"));
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ButtonCancel);
    ButtonApply = UDeviceGrid::NewActionButton(this, buttons, "ButtonApply", ActionApply);
    layout->addLayout(buttons);

    // Tab order: the grids left to right, the lists, the pages, the buttons.
    QWidget* order[] = {cxGridManufacturer, cxGridSeries,      cxGridDN,          cxComboBoxPN,
                        cxComboBoxSeatMat,  cxComboBoxAddDesc, cxTextEditAddDesc, cxComboBoxStemMat,
                        cxPageControl,      ButtonOK,          ButtonCancel,      ButtonApply};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    fManufacturerLink = std::make_unique<TCursorLink>(FAVVManufacturer, [this] {
        if (!fFilling) ManufacturerChange();
    });
    fSeriesLink = std::make_unique<TCursorLink>(FAVVSeries, [this] {
        if (!fFilling && fSeriesUpdate == 0) SeriesChange();
    });
    fDNLink = std::make_unique<TCursorLink>(CDSDN, [this] {
        if (fFilling) return;
        RefreshGrids();
        FillPN();
    });
}

QWidget* TFormSelAVValve::CreateTorquePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheetTorques"));
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(6, 6, 6, 6);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    const struct {
        QLineEdit** Edit;
        const char* Name;
        const char16_t* Caption;
        int Row, Column;
    } cells[] = {
        {&cxEditBTO, "cxEditBTO", u"BTO", 0, 0},    {&cxEditRTO, "cxEditRTO", u"RTO", 0, 1},
        {&cxEditETO, "cxEditETO", u"ETO", 0, 2},    {&cxEditBTC, "cxEditBTC", u"BTC", 1, 0},
        {&cxEditRTC, "cxEditRTC", u"RTC", 1, 1},    {&cxEditETC, "cxEditETC", u"ETC", 1, 2},
        {&cxEditMAST, "cxEditMAST", u"MAST", 2, 0},
    };
    for (const auto& c : cells) {
        *c.Edit = ValueEdit(page, c.Name);
        QLabel* label = Label(page, (QByteArray("Label") + (c.Name + 6)).constData(), c.Caption);
        label->setBuddy(*c.Edit);
        grid->addWidget(label, c.Row, c.Column * 2);
        grid->addWidget(*c.Edit, c.Row, c.Column * 2 + 1);
    }
    grid->setRowStretch(3, 1);
    row->addLayout(grid);
    row->addSpacing(12);
    fCalcNumContParam = new TCalcNumContParam(this);
    fCalcNumContAllign = new TCalcNumContAllign(this);
    fCalcNumContAllign->SetWidth(330);
    GroupBoxVdp = new TAutoAlignGroupBox(page);
    GroupBoxVdp->setObjectName(QStringLiteral("GroupBoxVdp"));
    GroupBoxVdp->SetCalcNumContParam(fCalcNumContParam);
    GroupBoxVdp->SetCalcNumContAllign(fCalcNumContAllign);
    GroupBoxVdp->setMinimumWidth(340);
    // One field beside the torques needs no headline.
    GroupBoxVdp->SetShowFrame(TShowFrame());
    auto* right = new QVBoxLayout;
    right->addWidget(GroupBoxVdp);
    right->addStretch();
    row->addLayout(right, 1);
    return page;
}

QWidget* TFormSelAVValve::CreateFilterPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheetFilter"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    const char* boxes[cListFilterCount] = {"CheckBoxStandard",  "CheckBoxSeatType",
                                           "CheckBoxValveType", "CheckBoxDesign",
                                           "CheckBoxDirection", "CheckBoxPortType"};
    for (int i = 0; i < cListFilterCount; ++i) {
        const auto f = TAVFilter(i);
        auto* box = new QCheckBox(page);
        box->setObjectName(QLatin1String(boxes[i]));
        box->setToolTip(T(u"Filter"));
        auto* combo = new QComboBox(page);
        combo->setObjectName(QLatin1String(cListFilters[i].Name));
        combo->setToolTip(T(cListFilters[i].Hint));
        combo->setMaxVisibleItems(16);
        combo->setMinimumContentsLength(22);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->installEventFilter(this);
        fCheckBoxes[i] = box;
        fComboBoxes[i] = combo;
        FillFilterComboBox(f);
        const int r = i % 3, c = (i / 3) * 2;
        grid->addWidget(box, r, c);
        grid->addWidget(combo, r, c + 1);
        connect(box, &QCheckBox::clicked, this, [this, f](bool On) { SetFilterOn(f, On); });
        connect(combo, &QComboBox::activated, this, [this, f](int Index) {
            if (Index < 0) return;
            SetFilterValue(f, CodeOfComboIndex(f, Index));
            SetFilterOn(f, true);
        });
    }
    auto* dp = new QCheckBox(T(u"Differenzdruck"), page);
    dp->setObjectName(QStringLiteral("CheckBoxdp"));
    dp->setProperty(cOriginalText, QStringLiteral("Differenzdruck"));
    auto* t = new QCheckBox(T(u"Temperatur"), page);
    t->setObjectName(QStringLiteral("CheckBoxTemperature"));
    t->setProperty(cOriginalText, QStringLiteral("Temperatur"));
    fCheckBoxes[avfdp] = dp;
    fCheckBoxes[avfTemperature] = t;
    dp->setEnabled(false);
    t->setEnabled(false);
    auto* valves = new QHBoxLayout;
    valves->addWidget(dp);
    valves->addSpacing(12);
    valves->addWidget(t);
    valves->addStretch();
    grid->addLayout(valves, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    connect(dp, &QCheckBox::clicked, this, [this](bool On) { SetFilterOn(avfdp, On); });
    connect(t, &QCheckBox::clicked, this, [this](bool On) { SetFilterOn(avfTemperature, On); });
    return page;
}

void TFormSelAVValve::FillFilterComboBox(TAVFilter Filter) {
    QComboBox* combo = fComboBoxes[Filter];
    const QSignalBlocker block(combo);
    const int index = combo->currentIndex();
    combo->clear();
    const TListFilter& l = cListFilters[Filter];
    for (int i = 0; i < l.Count; ++i)
        combo->addItem(T(l.Entries[i].Text), l.Entries[i].Code);
    combo->setPlaceholderText(T(l.Empty));
    combo->setCurrentIndex(index);
}

void TFormSelAVValve::BuildBoundControls() {
    TSCMActValve* doc = GetSCM();
    TCalcSource* source = CalcSourceClone();
    if (!doc || !source || !doc->Vdp() || VdpField) return;
    QWidget* control = ItemControls::NewControlOfItem(
        doc->Vdp(), source, QStringLiteral("TCalcNumContainer"), QString(), GroupBoxVdp, this,
        fCalcNumContParam, fCalcNumContAllign, false);
    if (!control)
        control =
            ItemControls::NewDefaultControlOfItem(doc->Vdp(), source, QString(), GroupBoxVdp, this,
                                                  fCalcNumContParam, fCalcNumContAllign, false);
    if (!control) return;
    VdpField = control;
    UModuleWindowPages::AddControl(GroupBoxVdp, control);
    GroupBoxVdp->Loaded();
    GroupBoxVdp->setMinimumHeight(GroupBoxVdp->childrenRect().bottom() + 6);
    setTabOrder(cxPageControl, control);
}

void TFormSelAVValve::SetHelpFileName(const QString& Value) {
    fHelpFileName = Value;
    ButtonHelp->setVisible(!Value.isEmpty());
}

// ---- settings and favourites ---------------------------------------------------------------

bool TFormSelAVValve::HostedFavorites(TStringList& List) {
    if (OnHostedFavorites) return OnHostedFavorites(List);
    try {
        const auto& saas = Fluvon::SaaS::Configuration::SaaSConfiguration();
        return saas.AssignManufacturers(List, cmanActuatedValves);
    } catch (const std::exception&) {
        return false;
    }
}

void TFormSelAVValve::ReadFavorites() {
    try {
        fFavorites->Clear();
        fHostedFavorites = HostedFavorites(*fFavorites);
        if (!fHostedFavorites) {
            fFavorites->Clear();
            fFavorites->SetText(
                GetStringFromRegistry(rkActuatedValve, ofActValveFavorites, rrmOnlyUser));
        }
        for (int i = 0; i < fFavorites->Count(); ++i) {
            const QVariant id =
                FAVVManufacturer->Lookup(QStringLiteral("ManufacturerName"), fFavorites->Strings(i),
                                         QStringLiteral("ManufacturerID"));
            if (id.isValid() && !id.isNull())
                fFavorites->PutObject(i, new TManufacturerNo(id.toInt()));
        }
    } catch (const std::exception&) {
        fFavorites->Clear();
    }
}

void TFormSelAVValve::ReadSettings() {
    ReadFavorites();
    int32_t only = 0;
    try {
        only = GetIntFromStringRegistry(rkActuatedValve, ofActValveOnlyFavorites, 0, rrmOnlyUser);
    } catch (const std::exception&) {
        only = 0;
    }
    // Only favourites without any would show no manufacturer at all.
    SetOnlyFavorites(only != 0 && fFavorites->Count() > 0);
}

void TFormSelAVValve::WriteSettings() {
    const auto guarded = [](const std::function<void()>& Write) {
        try {
            Write();
        } catch (const std::exception&) {
            // A setting that cannot be stored is not worth an error.
        }
    };
    // A list prescribed by the hosted configuration is not the user's own:
    // unless the user edited it, it must not replace the stored favourites.
    if (!fHostedFavorites || fFavoritesEdited)
        guarded(
            [&] { SetStringInRegistry(rkActuatedValve, ofActValveFavorites, fFavorites->Text()); });
    guarded([&] {
        SetIntAsStringInRegistry(rkActuatedValve, ofActValveOnlyFavorites, FOnlyFavorites ? 1 : 0);
    });
}

bool TFormSelAVValve::IsFavorite(int32_t ManufacturerID) const {
    for (int i = 0; i < fFavorites->Count(); ++i)
        if (const auto* no = dynamic_cast<const TManufacturerNo*>(fFavorites->Objects(i));
            no && no->Value == ManufacturerID)
            return true;
    return false;
}

void TFormSelAVValve::ApplyManufacturerFilter() {
    const int32_t id = Int(*FAVVManufacturer, "ManufacturerID");
    {
        const TStartFormatSettingsScope format;
        const QScopedValueRollback<bool> filling(fFilling, true);
        FAVVManufacturer->SetFiltered(false);
        FAVVManufacturer->SetFiltered(FOnlyFavorites);
        if (id >= 0) FAVVManufacturer->Locate(QStringLiteral("ManufacturerID"), id);
    }
    ManufacturerChange();
}

void TFormSelAVValve::SetOnlyFavorites(bool Value) {
    if (Value != FOnlyFavorites) {
        FOnlyFavorites = Value;
        ApplyManufacturerFilter();
    }
    ActionShowFavorites->setChecked(FOnlyFavorites);
}

void TFormSelAVValve::ShowFavoritesExecute() {
    if (!FOnlyFavorites && fFavorites->Count() == 0) {
        EditFavoritesExecute();
        SetOnlyFavorites(fFavorites->Count() > 0);
        return;
    }
    SetOnlyFavorites(!FOnlyFavorites);
}

int TFormSelAVValve::ExecuteFavoritesDialog(TFormEditFQFavoritesDlg& Dialog) {
    return Dialog.exec();
}

void TFormSelAVValve::EditFavoritesExecute() {
    const auto after = qScopeGuard([this] {
        if (FOnlyFavorites && fFavorites->Count() == 0) SetOnlyFavorites(false);
        ActionShowFavorites->setChecked(FOnlyFavorites);
    });
    const auto dialog = std::make_unique<TFormEditFQFavoritesDlg>(this);
    dialog->InitCDS(DMActValve::DataModuleActValve()->FAVVManufacturer,
                    QStringLiteral("ManufacturerName"));
    dialog->SetFavorites(*fFavorites);
    if (ExecuteFavoritesDialog(*dialog) != QDialog::Accepted) return;
    fFavoritesEdited = true;
    if (FOnlyFavorites) ApplyManufacturerFilter();
    ProcessData();
}

// ---- opening -----------------------------------------------------------------------------

void TFormSelAVValve::ReadStore() {
    TSCMActValve* doc = GetSCM();
    if (!doc) return;
    const auto text = [](TCalcItem* Item) { return Item ? Item->GetText() : QString(); };
    fStore = {text(doc->VManufacturer()), text(doc->VSeries()),      text(doc->VSize()),
              text(doc->VPN()),           text(doc->SeatMaterial()), text(doc->AddDescription()),
              text(doc->VStemMaterial())};
    ActionCurrentValve->setEnabled(!fStore.VManufacturer.isEmpty() && !fStore.VSeries.isEmpty() &&
                                   !fStore.VSize.isEmpty());
}

bool TFormSelAVValve::InitCalcComponents(TCalcSource* Source, bool ConnectControls) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const bool result = TFormValueDialog::InitCalcComponents(Source, ConnectControls);
    TSCMActValve* doc = GetSCM();
    if (!result || !doc) return result;
    ReadStore();
    if (doc->BTO() && doc->BTOnet()) {
        CalcUnitsBTO = std::make_unique<TCalcUnits>(doc->BTO()->GetCalcQuantity());
        CalcUnitsBTO->SetCalcUnit(doc->BTOnet()->GetCalcUnitNo());
        cxPageControl->setTabText(
            cxPageControl->indexOf(cxTabSheetTorques),
            Rtl::Format(T(u"Drehmomente [%s]"), {CalcUnitsBTO->CalcUnitName()}));
    }
    BuildBoundControls();
    {
        const QScopedValueRollback<bool> filling(fFilling, true);
        if (!fStore.VManufacturer.isEmpty() &&
            FAVVManufacturer->Locate(QStringLiteral("ManufacturerName"), fStore.VManufacturer,
                                     {loCaseInsensitive}) &&
            !fStore.VSeries.isEmpty())
            FAVVSeries->Locate(QStringLiteral("SeriesName"), fStore.VSeries, {loCaseInsensitive});
    }
    fInitialized = true;
    fFillDN = fFillPN = fFillSeatMat = fFillAddDesc = fFillStemMat = true;
    {
        const QScopedValueRollback<bool> locating(fLocating, true);
        const QScopedValueRollback<bool> hold(fFillDN, false);
        SeriesChange();
    }
    {
        const QScopedValueRollback<bool> locating(fLocating, true);
        FillDN();
    }
    RefreshGrids();
    LayoutLists();
    return result;
}

// ---- filters -----------------------------------------------------------------------------

int32_t TFormSelAVValve::ComboIndexOfCode(TAVFilter Filter, int32_t Code) {
    if (Filter >= cListFilterCount || Code <= 0) return -1;
    if (Filter == avfDesign && Code <= 30) return -1;
    const TListFilter& l = cListFilters[Filter];
    for (int i = 0; i < l.Count; ++i)
        if (l.Entries[i].Code == Code) return i;
    return -1;
}

int32_t TFormSelAVValve::CodeOfComboIndex(TAVFilter Filter, int32_t Index) {
    if (Filter >= cListFilterCount || Index < 0 || Index >= cListFilters[Filter].Count) return -1;
    return cListFilters[Filter].Entries[Index].Code;
}

void TFormSelAVValve::ShowFilterValue(TAVFilter Filter) {
    if (Filter >= cListFilterCount) return;
    const QSignalBlocker block(fComboBoxes[Filter]);
    fComboBoxes[Filter]->setCurrentIndex(ComboIndexOfCode(Filter, fFilterValue[Filter]));
}

void TFormSelAVValve::SetFilterValue(TAVFilter Filter, int32_t Value) {
    if (Filter >= cListFilterCount || Value == fFilterValue[Filter]) return;
    fFilterValue[Filter] = Value;
    ShowFilterValue(Filter);
    if (!fFilterOn[Filter]) return;
    SetSeriesFilter();
    if (Filter == avfSeatType) SetValveFilter();
}

void TFormSelAVValve::SetFilterOn(TAVFilter Filter, bool Value) {
    SetFilterFlag(Filter, Value, true);
}

void TFormSelAVValve::SetFilterFlag(TAVFilter Filter, bool Value, bool Rebuild) {
    {
        const QSignalBlocker block(fCheckBoxes[Filter]);
        fCheckBoxes[Filter]->setChecked(Value);
    }
    if (Value == fFilterOn[Filter]) return;
    fFilterOn[Filter] = Value;
    if (!Rebuild) return;
    if (Filter < cListFilterCount) SetSeriesFilter();
    if (Filter == avfSeatType || Filter == avfdp || Filter == avfTemperature) SetValveFilter();
}

void TFormSelAVValve::SwitchAllFiltersOff() {
    bool series = false, valves = false;
    for (int i = 0; i < cFilterCount; ++i) {
        if (!fFilterOn[i]) continue;
        (i < cListFilterCount ? series : valves) = true;
        if (i == avfSeatType) valves = true;
        SetFilterFlag(TAVFilter(i), false, false);
    }
    if (series) SetSeriesFilter();
    if (valves) SetValveFilter();
}

void TFormSelAVValve::SetSeriesFilter() {
    QString text;
    {
        const TStartFormatSettingsScope format;
        const auto code = [this](TAVFilter F) { return fFilterValue[F]; };
        if (fFilterOn[avfStandard])
            text = Rtl::Format(QStringLiteral("StandardID = %d"), {code(avfStandard)});
        if (fFilterOn[avfSeatType] && code(avfSeatType) > 0)
            And(text, Rtl::Format(QStringLiteral("(SeatType = %d) or (SeatType = 0) or "
                                                 "(SeatType = NULL) "),
                                  {code(avfSeatType)}));
        if (fFilterOn[avfValveType] && code(avfValveType) > 0)
            And(text, Rtl::Format(QStringLiteral("ValveTypeID = %d"), {code(avfValveType)}));
        // Design codes up to 30 name no design.
        if (fFilterOn[avfDesign] && code(avfDesign) > 30)
            And(text, Rtl::Format(QStringLiteral("VDesign = %d"), {code(avfDesign)}));
        if (fFilterOn[avfDirection] && code(avfDirection) > 0)
            And(text, Rtl::Format(QStringLiteral("(VDirection = %d) or (VDirection = 0) or "
                                                 "(VDirection = NULL) "),
                                  {code(avfDirection)}));
        if (fFilterOn[avfPortType] && code(avfPortType) > 0)
            And(text, Rtl::Format(QStringLiteral("(VPortType = %d) or (VPortType = 0) or "
                                                 "(VPortType = NULL) "),
                                  {code(avfPortType)}));
    }
    const int32_t sid = CurrentSeriesID();
    {
        ++fSeriesUpdate;
        const auto end = qScopeGuard([this] { --fSeriesUpdate; });
        const TStartFormatSettingsScope format;
        FAVVSeries->SetFiltered(false);
        FAVVSeries->SetFilter(text);
        FAVVSeries->SetFiltered(true);
        if (sid > 0) FAVVSeries->Locate(QStringLiteral("SeriesID"), sid);
    }
    RefreshGrids();
    SeriesChange();
}

void TFormSelAVValve::SetValveFilter() {
    QString text;
    {
        const TStartFormatSettingsScope format;
        if (fFilterOn[avfdp] && IsAvail(fdp))
            text = Rtl::Format(QStringLiteral("DpMax > %g"), {fdp});
        if (fFilterOn[avfTemperature]) {
            if (IsAvail(ftmin))
                And(text, Rtl::Format(QStringLiteral("(x1 = Null) or (x1 < %g)"), {ftmin}));
            if (IsAvail(ftmax))
                And(text, Rtl::Format(QStringLiteral("(x2 = Null) or (x2 > %g)"), {ftmax}));
        }
        if (fFilterOn[avfSeatType] && fFilterValue[avfSeatType] >= 1)
            And(text, Rtl::Format(QStringLiteral("(VSeatType = %d) or (VSeatType = 0) or "
                                                 "(VSeatType = NULL) "),
                                  {fFilterValue[avfSeatType]}));
    }
    fdp_t_Filter = text;
    FillDN();
}

void TFormSelAVValve::FilterValveRecords(const QString& Clauses) {
    QString text = fdp_t_Filter;
    And(text, Clauses);
    const TStartFormatSettingsScope format;
    FAVValve->SetFiltered(false);
    FAVValve->SetFilter(text);
    FAVValve->SetFiltered(true);
}

void TFormSelAVValve::SetdpAndTemperature(Extended dp, Extended tmin, Extended tmax) {
    const auto same = [](Extended a, Extended b) {
        return IsAvail(a) ? IsAvail(b) && a == b : !IsAvail(b);
    };
    bool rebuild = false;
    if (!same(dp, fdp)) {
        fdp = dp;
        ShowTorques();
        fCheckBoxes[avfdp]->setEnabled(IsAvail(fdp));
        rebuild |= fFilterOn[avfdp];
    }
    if (!same(tmin, ftmin) || !same(tmax, ftmax)) {
        ftmin = tmin;
        ftmax = tmax;
        fCheckBoxes[avfTemperature]->setEnabled(IsAvail(ftmin));
        rebuild |= fFilterOn[avfTemperature];
    }
    if (rebuild && fInitialized) SetValveFilter();
}

void TFormSelAVValve::ProcessData() {
    TSCMActValve* doc = GetSCM();
    if (!doc) return;
    const auto value = [](const TCalcParameter* P) { return P ? P->GetValue() : NA(); };
    const Extended vdp = value(doc->Vdp());
    Extended a = value(doc->t1Min()), b = value(doc->t1Max());
    if (!IsAvail(a)) a = b;
    if (!IsAvail(b)) b = a;
    const bool t = IsAvail(a) && IsAvail(b);
    SetdpAndTemperature(IsAvail(vdp) ? Extended(0.99L) * vdp : NA(), t ? a + 2 : NA(),
                        t ? b - 2 : NA());
}

void TFormSelAVValve::CalcSourceCloneAfterCalculate(QObject* /*Sender*/) {
    // The document's own write reports when its bracket has closed; a change
    // of the process data from elsewhere refills the lists once the
    // calculation is over.
    if (fWriting) {
        fProcessPending = true;
        return;
    }
    if (!fInitialized) {
        ProcessData();
        return;
    }
    if (fProcessQueued) return;
    fProcessQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            fProcessQueued = false;
            if (fInitialized) ProcessData();
        },
        Qt::QueuedConnection);
}

// ---- the cascade ---------------------------------------------------------------------------

int32_t TFormSelAVValve::CurrentSeriesID() const {
    return FAVVSeries->RecordCount() > 0 ? Int(*FAVVSeries, "SeriesID") : -1;
}

int32_t TFormSelAVValve::CurrentDNID() const {
    return CDSDN->RecordCount() > 0 ? Int(*CDSDN, "DNID") : -1;
}

int32_t TFormSelAVValve::CurrentPNID() const {
    return cxComboBoxPN->currentIndex() >= 0 ? cxComboBoxPN->currentData().toInt() : -1;
}

void TFormSelAVValve::ManufacturerChange() {
    RefreshGrids();
    SeriesChange();
}

void TFormSelAVValve::SeriesChange() {
    const int32_t sid = CurrentSeriesID();
    // While a filter is off its list shows the attribute of the series the
    // user stands on.
    for (TAVFilter f : {avfStandard, avfDesign, avfDirection, avfPortType, avfValveType}) {
        if (fFilterOn[f]) continue;
        const int32_t v = sid > 0 ? Int(*FAVVSeries, cListFilters[f].SeriesField) : -1;
        SetFilterValue(f, v);
    }
    RefreshGrids();
    if (sid != fSelSID) FillDN();
}

void TFormSelAVValve::ChooseText(QComboBox* List, const QString& Previous, const QString& Stored,
                                 bool* Found) {
    const QString wanted = fLocating ? Stored : Previous;
    int index = -1;
    for (int i = 0; i < List->count() && index < 0; ++i)
        if (SameText(List->itemText(i), wanted)) index = i;
    if (Found) *Found = index >= 0;
    List->setCurrentIndex(index >= 0 ? index : List->count() > 0 ? 0 : -1);
}

void TFormSelAVValve::FillDN() {
    if (!fFillDN) return;
    fFillPN = false;
    // The next step runs also after a failure of this one.
    CompCalcLink::TryFinally([this] { FillDNStep(); },
                             [this] {
                                 fFillPN = true;
                                 RefreshGrids();
                                 FillPN();
                             });
}

void TFormSelAVValve::FillDNStep() {
    const TStartFormatSettingsScope format;
    const QScopedValueRollback<bool> filling(fFilling, true);
    const int32_t previous = CurrentDNID();
    CDSDN->EmptyDataSet();
    const int32_t sid = CurrentSeriesID();
    fSelSID = sid;
    if (fLocating) fValveFound = false;
    if (sid <= 0) return;
    FilterValveRecords(Rtl::Format(QStringLiteral("(VSID = %d)"), {sid}));
    const bool din = fFilterValue[avfStandard] == 1;
    std::set<int32_t> listed;
    int32_t last = -1;
    bool first = true;
    for (FAVValve->First(); !FAVValve->Eof(); FAVValve->Next()) {
        const int32_t dnid = Int(*FAVValve, "DNID");
        if (!first && dnid == last) continue;
        first = false;
        last = dnid;
        if (!listed.insert(dnid).second) continue;
        if (!FAVDNTable->Locate(QStringLiteral("NominalDiameterId"), dnid)) continue;
        CDSDN->Append();
        CDSDN->FieldByName(QStringLiteral("DNID"))->SetAsInteger(dnid);
        CDSDN->FieldByName(QStringLiteral("DNName"))
            ->SetAsString(Str(*FAVDNTable, din ? "DNName" : "ANSIDNName"));
        const TField* value = FAVValve->FieldByName(QStringLiteral("DNValue"));
        if (!value->IsNull())
            CDSDN->FieldByName(QStringLiteral("DNValue"))->SetAsFloat(value->AsFloat());
        CDSDN->Post();
    }
    bool found = false;
    if (fLocating) {
        found = !fStore.VSize.isEmpty() &&
                CDSDN->Locate(QStringLiteral("DNName"), fStore.VSize, {loCaseInsensitive});
        fValveFound = found;
    } else if (previous >= 0) {
        found = CDSDN->Locate(QStringLiteral("DNID"), previous);
    }
    if (!found) CDSDN->First();
}

void TFormSelAVValve::FillPN() {
    if (!fFillPN) return;
    fFillSeatMat = false;
    // The next step runs also after a failure of this one.
    CompCalcLink::TryFinally([this] { FillPNStep(); },
                             [this] {
                                 fFillSeatMat = true;
                                 FillSeatMat();
                             });
}

void TFormSelAVValve::FillPNStep() {
    const TStartFormatSettingsScope format;
    const QString previous = cxComboBoxPN->currentText();
    const QSignalBlocker block(cxComboBoxPN);
    cxComboBoxPN->clear();
    const int32_t sid = CurrentSeriesID(), dnid = CurrentDNID();
    if (sid <= 0 || CDSDN->RecordCount() == 0) return;
    FilterValveRecords(Rtl::Format(QStringLiteral("(VSID = %d) and (DNID = %d)"), {sid, dnid}));
    int32_t last = -1;
    bool first = true;
    for (FAVValve->First(); !FAVValve->Eof(); FAVValve->Next()) {
        const int32_t pnid = Int(*FAVValve, "PNID");
        if (!first && pnid == last) continue;
        first = false;
        last = pnid;
        const QVariant name =
            FAVPNTable->Lookup(QStringLiteral("PressureClassID"), pnid, QStringLiteral("PNName"));
        if (!name.isValid() || name.isNull()) continue;
        if (cxComboBoxPN->findData(pnid) >= 0) continue;
        cxComboBoxPN->addItem(name.toString(), pnid);
    }
    bool found = false;
    ChooseText(cxComboBoxPN, previous, fStore.VPN, &found);
    if (fLocating) fValveFound = fValveFound && found;
    if (cxComboBoxPN->currentIndex() >= 0)
        FAVPNTable->Locate(QStringLiteral("PressureClassID"), cxComboBoxPN->currentData());
}

void TFormSelAVValve::FillSeatMat() {
    if (!fFillSeatMat) return;
    fFillAddDesc = false;
    // The next step runs also after a failure of this one.
    CompCalcLink::TryFinally([this] { FillSeatMatStep(); },
                             [this] {
                                 fFillAddDesc = true;
                                 FillAddDesc();
                             });
}

void TFormSelAVValve::FillSeatMatStep() {
    const TStartFormatSettingsScope format;
    const QString previous = cxComboBoxSeatMat->currentText();
    const QSignalBlocker block(cxComboBoxSeatMat);
    cxComboBoxSeatMat->clear();
    const int32_t sid = CurrentSeriesID(), dnid = CurrentDNID(), pnid = CurrentPNID();
    if (sid <= 0 || CDSDN->RecordCount() == 0 || cxComboBoxPN->currentIndex() < 0) return;
    FilterValveRecords(Rtl::Format(QStringLiteral("(VSID = %d) and (DNID = %d) and (PNID = %d)"),
                                   {sid, dnid, pnid}));
    QStringList listed;
    for (FAVValve->First(); !FAVValve->Eof(); FAVValve->Next()) {
        const QString seat = Str(*FAVValve, "SeatMaterial");
        if (listed.contains(seat)) continue;
        listed << seat;
        cxComboBoxSeatMat->addItem(seat);
    }
    bool found = false;
    ChooseText(cxComboBoxSeatMat, previous, fStore.SeatMaterial, &found);
    if (fLocating) fValveFound = fValveFound && found;
}

void TFormSelAVValve::FillAddDesc() {
    if (!fFillAddDesc) return;
    fFillStemMat = false;
    // The next step runs also after a failure of this one.
    CompCalcLink::TryFinally([this] { FillAddDescStep(); },
                             [this] {
                                 fFillStemMat = true;
                                 FillStemMat();
                             });
}

void TFormSelAVValve::FillAddDescStep() {
    const TStartFormatSettingsScope format;
    const QString previous = AddDescriptionText();
    const QSignalBlocker block(cxComboBoxAddDesc);
    cxComboBoxAddDesc->clear();
    cxTextEditAddDesc->clear();
    TAddDescriptionControl shown = adNone;
    const auto show = qScopeGuard([this, &shown] { SetShowAddDescription(shown); });
    const int32_t sid = CurrentSeriesID(), dnid = CurrentDNID(), pnid = CurrentPNID();
    if (sid <= 0 || CDSDN->RecordCount() == 0 || cxComboBoxPN->currentIndex() < 0 ||
        cxComboBoxSeatMat->currentIndex() < 0)
        return;
    QString clauses = Rtl::Format(QStringLiteral("(VSID = %d) and (DNID = %d) and (PNID = %d)"),
                                  {sid, dnid, pnid});
    And(clauses, TextClause("SeatMaterial", cxComboBoxSeatMat->currentText()));
    FilterValveRecords(clauses);
    const int count = FAVValve->RecordCount();
    for (FAVValve->First(); !FAVValve->Eof(); FAVValve->Next())
        cxComboBoxAddDesc->addItem(Str(*FAVValve, "AddDescription"));
    bool found = false;
    if (count > 1) {
        shown = adList;
        ChooseText(cxComboBoxAddDesc, previous, fStore.AddDescription, &found);
    } else {
        FAVValve->First();
        const QString text = count == 1 ? Str(*FAVValve, "AddDescription") : QString();
        if (!text.isEmpty()) {
            shown = adEdit;
            cxTextEditAddDesc->setText(text);
            cxComboBoxAddDesc->setCurrentIndex(0);
        }
        found = SameText(text, fLocating ? fStore.AddDescription : previous);
    }
    if (fLocating) fValveFound = fValveFound && found;
}

QString TFormSelAVValve::AddDescriptionText() const {
    switch (fShowAddDescription) {
    case adList:
        return cxComboBoxAddDesc->currentText();
    case adEdit:
        return cxTextEditAddDesc->text();
    case adNone:
        break;
    }
    return QString();
}

void TFormSelAVValve::SetShowAddDescription(TAddDescriptionControl Value) {
    const bool changed = Value != fShowAddDescription;
    fShowAddDescription = Value;
    cxComboBoxAddDesc->setVisible(Value == adList);
    cxTextEditAddDesc->setVisible(Value == adEdit);
    LabelAddDesc->setVisible(Value != adNone);
    LabelAddDesc->setBuddy(Value == adEdit ? static_cast<QWidget*>(cxTextEditAddDesc)
                                           : static_cast<QWidget*>(cxComboBoxAddDesc));
    if (changed) LayoutLists();
}

void TFormSelAVValve::FillStemMat() {
    if (!fFillStemMat) return;
    // The next step runs also after a failure of this one.
    CompCalcLink::TryFinally([this] { FillStemMatStep(); }, [this] { UpdateDocument(); });
}

void TFormSelAVValve::FillStemMatStep() {
    const TStartFormatSettingsScope format;
    const QString previous = cxComboBoxStemMat->currentText();
    const QSignalBlocker block(cxComboBoxStemMat);
    cxComboBoxStemMat->clear();
    const int32_t sid = CurrentSeriesID(), dnid = CurrentDNID(), pnid = CurrentPNID();
    const bool chosen = sid > 0 && CDSDN->RecordCount() > 0 && cxComboBoxPN->currentIndex() >= 0 &&
                        cxComboBoxSeatMat->currentIndex() >= 0;
    if (chosen) {
        QString clauses = Rtl::Format(QStringLiteral("(VSID = %d) and (DNID = %d) and (PNID = %d)"),
                                      {sid, dnid, pnid});
        And(clauses, TextClause("SeatMaterial", cxComboBoxSeatMat->currentText()));
        if (fShowAddDescription != adNone)
            And(clauses, TextClause("AddDescription", AddDescriptionText()));
        FilterValveRecords(clauses);
    }
    if (!fFilterOn[avfSeatType]) {
        FAVValve->First();
        int32_t seatType = chosen && FAVValve->RecordCount() > 0 ? Int(*FAVValve, "VSeatType") : -1;
        if (seatType <= 0) seatType = sid > 0 ? Int(*FAVVSeries, "SeatType") : -1;
        SetFilterValue(avfSeatType, seatType);
    }
    if (!chosen || FAVValve->RecordCount() != 1) return;
    FAVValve->First();
    FAVVStemMat->SetFiltered(false);
    FAVVStemMat->SetFilter(Rtl::Format(QStringLiteral("VID=%d"), {Int(*FAVValve, "VID")}));
    FAVVStemMat->SetFiltered(true);
    for (FAVVStemMat->First(); !FAVVStemMat->Eof(); FAVVStemMat->Next())
        cxComboBoxStemMat->addItem(Str(*FAVVStemMat, "StemMaterial"));
    ChooseText(cxComboBoxStemMat, previous, fStore.VStemMaterial, nullptr);
}

void TFormSelAVValve::UpdateDocument() {
    TSCMActValve* doc = GetSCM();
    if (!fInitialized || !fFillStemMat || !doc) return;
    // Without any manufacturer to choose from (an empty database, or no
    // favourite in it) nothing was chosen: the document keeps its valve.
    if (FAVVManufacturer->RecordCount() == 0) return;
    const QString manufacturer = FAVVManufacturer->RecordCount() > 0
                                     ? Str(*FAVVManufacturer, "ManufacturerName")
                                     : QString();
    const QString series = CurrentSeriesID() > 0 ? Str(*FAVVSeries, "SeriesName") : QString();
    const QString size = CDSDN->RecordCount() > 0 ? Str(*CDSDN, "DNName") : QString();
    const QString pn = cxComboBoxPN->currentText();
    const QString seat = cxComboBoxSeatMat->currentText();
    const QString add = AddDescriptionText();
    const QString stem = cxComboBoxStemMat->currentText();
    {
        const QScopedValueRollback<bool> writing(fWriting, true);
        doc->BeginSetValues();
        CompCalcLink::TryFinally(
            [&] {
                const auto set = [](TCalcItem* Item, const QString& Text) {
                    if (Item) Item->SetText(Text);
                };
                set(doc->VManufacturer(), manufacturer);
                set(doc->VSeries(), series);
                set(doc->VSize(), size);
                set(doc->VPN(), pn);
                set(doc->SeatMaterial(), seat);
                set(doc->AddDescription(), add);
                set(doc->VStemMaterial(), stem);
            },
            [&] { doc->EndSetValues(); });
    }
    if (fProcessPending) {
        fProcessPending = false;
        ProcessData();
    }
    ShowTorques();
    RefreshListFonts();
}

void TFormSelAVValve::ShowTorques() {
    TSCMActValve* doc = GetSCM();
    const std::pair<QLineEdit*, TCalcParameter*> values[] = {
        {cxEditBTO, doc ? doc->BTOnet() : nullptr}, {cxEditRTO, doc ? doc->RTOnet() : nullptr},
        {cxEditETO, doc ? doc->ETOnet() : nullptr}, {cxEditBTC, doc ? doc->BTCnet() : nullptr},
        {cxEditRTC, doc ? doc->RTCnet() : nullptr}, {cxEditETC, doc ? doc->ETCnet() : nullptr},
        {cxEditMAST, doc ? doc->MAST() : nullptr}};
    for (const auto& [edit, item] : values) {
        const Extended v = item && CalcUnitsBTO ? item->GetValue() : NA();
        edit->setText(IsAvail(v)
                          ? Rtl::FloatToStrF(CalcUnitsBTO->ConvertToBasic(v), ffGeneral, 5, 0)
                          : QString());
        edit->setCursorPosition(0);
    }
}

// ---- "Aktuelles Ventil" --------------------------------------------------------------------

void TFormSelAVValve::SelectCurrentValve() {
    if (fStore.VManufacturer.isEmpty() || fStore.VSeries.isEmpty() || fStore.VSize.isEmpty())
        return;
    {
        const QScopedValueRollback<bool> hold(fFillDN, false);
        const auto locateManufacturer = [this] {
            return FAVVManufacturer->Locate(QStringLiteral("ManufacturerName"),
                                            fStore.VManufacturer, {loCaseInsensitive});
        };
        if (!locateManufacturer() && FOnlyFavorites) {
            SetOnlyFavorites(false);
            locateManufacturer();
        }
        const auto locateSeries = [this] {
            return FAVVSeries->Locate(QStringLiteral("SeriesName"), fStore.VSeries,
                                      {loCaseInsensitive});
        };
        if (!locateSeries()) {
            SwitchAllFiltersOff();
            locateSeries();
        }
    }
    const QScopedValueRollback<bool> locating(fLocating, true);
    FillDN();
    if (!fValveFound) {
        SwitchAllFiltersOff();
        FillDN();
    }
}

// ---- grids, highlighting, layout -----------------------------------------------------------

QStringList TFormSelAVValve::Entries(const QComboBox* List) {
    QStringList entries;
    for (int i = 0; i < List->count(); ++i)
        entries << List->itemText(i);
    return entries;
}

QStringList TFormSelAVValve::Sizes() const {
    QStringList sizes;
    for (const auto& row : UDeviceGrid::ModelOf(cxGridDN)->Rows())
        sizes << row.Cells.front().toString();
    return sizes;
}

bool TFormSelAVValve::ChooseSize(const QString& Name) {
    const QStringList sizes = Sizes();
    const qsizetype row = sizes.indexOf(Name);
    if (row < 0) return false;
    cxGridDN->setCurrentIndex(cxGridDN->model()->index(int(row), 0));
    return true;
}

bool TFormSelAVValve::ChooseEntry(QComboBox* List, const QString& Text) {
    const int index = List->findText(Text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) return false;
    List->setCurrentIndex(index);
    return true;
}

void TFormSelAVValve::RefreshGrid(QTableView* Grid, TClientDataSet* List,
                                  std::vector<uint64_t>& Rows, const char* NameField,
                                  const QString& Stored) {
    const char* key = List == FAVVManufacturer ? "ManufacturerID"
                      : List == FAVVSeries     ? "SeriesID"
                                               : "DNID";
    std::vector<UDeviceGrid::TDeviceGridModel::TRow> shown;
    Rows.clear();
    {
        // A cursor of its own: the list and its details stay where they are.
        TClientDataSet walk;
        walk.CloneCursor(List, true);
        walk.SetIndexFieldNames(List->IndexFieldNames());
        if (List == FAVVSeries) {
            walk.SetFilter(List->Filter());
            walk.SetFiltered(true);
        }
        const int32_t master = List == FAVVSeries && FAVVManufacturer->RecordCount() > 0
                                   ? Int(*FAVVManufacturer, "ManufacturerID")
                                   : -1;
        for (walk.First(); !walk.Eof(); walk.Next()) {
            if (List == FAVVManufacturer && FOnlyFavorites &&
                !IsFavorite(Int(walk, "ManufacturerID")))
                continue;
            if (List == FAVVSeries && Int(walk, "ManufacturerID") != master) continue;
            UDeviceGrid::TDeviceGridModel::TRow row;
            const QString name = Str(walk, NameField);
            row.Cells = {name};
            row.Bold = !Stored.isEmpty() && SameText(name, Stored);
            shown.push_back(std::move(row));
            Rows.push_back(uint64_t(uint32_t(Int(walk, key))));
        }
    }
    const QScopedValueRollback<bool> filling(fFilling, true);
    UDeviceGrid::ModelOf(Grid)->SetRows(std::move(shown));
    const uint64_t current = List->RecordCount() > 0 ? uint64_t(uint32_t(Int(*List, key))) : 0;
    const auto it = std::find(Rows.begin(), Rows.end(), current);
    if (List->RecordCount() > 0 && it != Rows.end())
        Grid->setCurrentIndex(Grid->model()->index(int(it - Rows.begin()), 0));
    else
        Grid->setCurrentIndex(QModelIndex());
}

void TFormSelAVValve::RefreshGrids() {
    if (!fInitialized) return;
    // The stored series and size are bold only under the stored manufacturer
    // and series.
    const bool maker = FAVVManufacturer->RecordCount() > 0 &&
                       SameText(Str(*FAVVManufacturer, "ManufacturerName"), fStore.VManufacturer);
    const bool series =
        maker && CurrentSeriesID() > 0 && SameText(Str(*FAVVSeries, "SeriesName"), fStore.VSeries);
    RefreshGrid(cxGridManufacturer, FAVVManufacturer, fRowsManufacturer, "ManufacturerName",
                fStore.VManufacturer);
    RefreshGrid(cxGridSeries, FAVVSeries, fRowsSeries, "SeriesName",
                maker ? fStore.VSeries : QString());
    RefreshGrid(cxGridDN, CDSDN, fRowsDN, "DNName", series ? fStore.VSize : QString());
    RefreshListFonts();
}

void TFormSelAVValve::RefreshListFonts() {
    SetBold(cxComboBoxPN,
            !fStore.VPN.isEmpty() && SameText(cxComboBoxPN->currentText(), fStore.VPN));
    SetBold(cxComboBoxSeatMat, cxComboBoxSeatMat->currentIndex() >= 0 &&
                                   SameText(cxComboBoxSeatMat->currentText(), fStore.SeatMaterial));
    SetBold(cxComboBoxAddDesc,
            cxComboBoxAddDesc->currentIndex() >= 0 &&
                SameText(cxComboBoxAddDesc->currentText(), fStore.AddDescription));
    SetBold(cxTextEditAddDesc, SameText(cxTextEditAddDesc->text(), fStore.AddDescription));
    SetBold(cxComboBoxStemMat,
            !fStore.VStemMaterial.isEmpty() &&
                SameText(cxComboBoxStemMat->currentText(), fStore.VStemMaterial));
}

void TFormSelAVValve::GridRowChanged(QTableView* Grid, int Row) {
    if (fFilling || Row < 0) return;
    const auto go = [Row](TClientDataSet* List, const std::vector<uint64_t>& Rows,
                          const char* Key) {
        if (Row >= int(Rows.size())) return;
        List->Locate(QLatin1String(Key), int32_t(Rows[size_t(Row)]));
    };
    if (Grid == cxGridManufacturer) go(FAVVManufacturer, fRowsManufacturer, "ManufacturerID");
    if (Grid == cxGridSeries) go(FAVVSeries, fRowsSeries, "SeriesID");
    if (Grid == cxGridDN) go(CDSDN, fRowsDN, "DNID");
}

void TFormSelAVValve::LayoutLists() {
    if (!PanelLists) return;
    const int labelHeight = fontMetrics().height() + 2;
    const int top = labelHeight + 2;
    const int height = cxComboBoxPN->sizeHint().height();
    const auto place = [&](QLabel* Label, QWidget* Control, int Left, int Width) {
        Label->setGeometry(Left, 0, Width, labelHeight);
        Control->setGeometry(Left, top, Width, height);
    };
    if (fShowAddDescription != adNone) {
        const int w = (PanelLists->width() - 15) / 4;
        place(LabelPN, cxComboBoxPN, 0, w);
        place(LabelSeatMat, cxComboBoxSeatMat, w + 5, w);
        QWidget* add = fShowAddDescription == adEdit ? static_cast<QWidget*>(cxTextEditAddDesc)
                                                     : static_cast<QWidget*>(cxComboBoxAddDesc);
        place(LabelAddDesc, add, 2 * (w + 5), w);
        place(LabelStemMat, cxComboBoxStemMat, 3 * (w + 5), w);
        return;
    }
    const auto under = [&](QLabel* Label, QWidget* Control, QWidget* Grid) {
        const int left =
            Grid->mapTo(this, QPoint(0, 0)).x() - PanelLists->mapTo(this, QPoint(0, 0)).x();
        place(Label, Control, left, Grid->width());
    };
    under(LabelPN, cxComboBoxPN, cxGridManufacturer);
    under(LabelSeatMat, cxComboBoxSeatMat, cxGridSeries);
    under(LabelStemMat, cxComboBoxStemMat, cxGridDN);
}

void TFormSelAVValve::resizeEvent(QResizeEvent* Event) {
    TFormValueDialog::resizeEvent(Event);
    LayoutLists();
}

bool TFormSelAVValve::eventFilter(QObject* Watched, QEvent* Event) {
    if ((Watched == cxGridDN || Watched == PanelLists) &&
        (Event->type() == QEvent::Resize || Event->type() == QEvent::Move))
        LayoutLists();
    // Leaving a filter list with an entry chosen takes its value only.
    if (Event->type() == QEvent::FocusOut)
        for (int i = 0; i < cListFilterCount; ++i)
            if (Watched == fComboBoxes[i] && fComboBoxes[i]->currentIndex() >= 0)
                SetFilterValue(TAVFilter(i),
                               CodeOfComboIndex(TAVFilter(i), fComboBoxes[i]->currentIndex()));
    return TFormValueDialog::eventFilter(Watched, Event);
}

// ---- language ----------------------------------------------------------------------------

void TFormSelAVValve::Retranslate() {
    setWindowTitle(T(u"Ventilauswahl"));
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
    for (int i = 0; i < cListFilterCount; ++i) {
        fComboBoxes[i]->setToolTip(T(cListFilters[i].Hint));
        FillFilterComboBox(TAVFilter(i));
    }
    cxPageControl->setTabText(cxPageControl->indexOf(cxTabSheetFilter), T(u"Filter"));
    cxPageControl->setTabText(
        cxPageControl->indexOf(cxTabSheetTorques),
        Rtl::Format(T(u"Drehmomente [%s]"),
                    {CalcUnitsBTO ? CalcUnitsBTO->CalcUnitName() : QStringLiteral("Nm")}));
}

void TFormSelAVValve::changeEvent(QEvent* Event) {
    // The untranslated captions of the bar are kept before the first change.
    if (Event->type() == QEvent::LanguageChange && dxBarManager) {
        dxBarManager->StoreOriginalCaptions();
        Retranslate();
    }
    TFormValueDialog::changeEvent(Event);
}

// ---- apply, close ------------------------------------------------------------------------

void TFormSelAVValve::ApplyValues() {
    TSCMActValve* doc = GetSCM();
    if (!doc) return;
    doc->TakeSnapShot();
    ReadStore();
    TFormValueDialog::ApplyValues();
    RefreshListFonts();
}

void TFormSelAVValve::done(int Result) {
    fInitialized = false;
    if (Result != QDialog::Accepted) Restore();
    CalcUnitsBTO.reset();
    TFormValueDialog::done(Result);
}
