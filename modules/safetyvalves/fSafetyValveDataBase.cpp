/*
 * Lets the user choose a safety valve from three linked lists (manufacturer, series, valve) and
 * writes the choice into the calculation document. The state lives in fSelection: filter controls
 * write into it and redraw through RefreshGrids, and its own changes come back through OnChanged
 * to SelectionChanged. SyncControls copies that state into the controls, and RefreshGrids calls it
 * before it fills the grids. Three flags keep this circle from feeding itself: fSyncing while
 * controls are set, fRefreshing while grids are filled, fOpening while the document is linked. The
 * constructor builds the window without a document; InitCalcComponents then links one, adds its
 * data fields and reads the settings.
 */
#include "modules/safetyvalves/fSafetyValveDataBase.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/GraphicProc.h"
#include "base/help/UHtmlHelp.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/database/DMSiVDB.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/safetyvalves/MCMSafetyValves.h"
#include "modules/safetyvalves/SCMSafetyValves.h"
#include "modules/safetyvalves/USIVSelection.h"
#include "modules/safetyvalves/fEditSiVSeries.h"
#include "shared/dialogs/FQDialogs.h"
#include "shared/dialogs/fEditFQFavoritiesDlg.h"
#include "shared/forms/FEditManufacturer.h"
#include "shared/forms/UCloseUpComboBox.h"
#include "shared/forms/UDeviceGrid.h"
#include "shared/forms/UWebLink.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The text is translated at the moment of the call, so a caption set through this keeps its
// language until it is set again.
QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

using UDeviceGrid::FillGrid;
using UDeviceGrid::NewAction;
using UDeviceGrid::NewDeviceGrid;
using UDeviceGrid::SelectData;
using UDeviceGrid::SetChecked;
using UDeviceGrid::TCloseUpComboBox;

// A text the list lacks gives index -1, which leaves the box without a choice instead of on a
// wrong entry. Signals are blocked so that the change handlers do not write the value back into
// the selection.
void SelectText(QComboBox* Combo, const QString& Text) {
    const QSignalBlocker block(Combo);
    Combo->setCurrentIndex(Combo->findText(Text));
}

// Replaces the list but keeps the choice by its text, not its position: a text at position 3 of
// the old list and position 1 of the new one stays chosen, one that is gone leaves the box at -1.
// The text must be read before clear, which empties it.
void SetItems(QComboBox* Combo, const QStringList& Items) {
    const QSignalBlocker block(Combo);
    const QString text = Combo->currentText();
    Combo->clear();
    Combo->addItems(Items);
    Combo->setCurrentIndex(Combo->findText(text));
}


TSettingsManager& Settings() {
    return uRegisterOptions::MainSettingsManager();
}

} // namespace

// ---- creation ----------------------------------------------------------------------------

TFormSafetyValveDataBase::TFormSafetyValveDataBase(QWidget* AOwner)
    : TFormValueDialog(AOwner),
      fSelection(std::make_unique<TSIVSelection>(DMSiVDB::DataModuleSIVDB())) {
    setObjectName(QStringLiteral("FormSafetyValveDataBase"));
    setWindowTitle(T(u"Sicherheitsventildaten"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    // Must come before CreateControls, which puts these actions into the tool bar, the menus and
    // the grids.
    CreateActions();
    {
        // The controls tell nothing while they are filled.
        const QScopedValueRollback<bool> filling(fSyncing, true);
        CreateControls();
    }
    // Connected after the controls exist, since the handler sets nearly all of them.
    fSelection->OnChanged = [this] { SelectionChanged(); };
    // Stands outside the block above because SyncControls returns at once while fSyncing is set.
    SyncControls();
}

// The callback captures this window, and fSelection is destroyed only after this body has run;
// cutting it here keeps a late change from reaching a window that is half gone. WriteSettings
// still needs fSelection, so it has to stay in the body.
TFormSafetyValveDataBase::~TFormSafetyValveDataBase() {
    fGridTimer->stop();
    fSelection->OnChanged = nullptr;
    WriteSettings();
}

// The structure is filled by position, so the order here must match its fields. The actions must
// have been created before the first call.
UDeviceGrid::TDeviceCommands TFormSafetyValveDataBase::Commands() const {
    return {ActionOk,           ActionApply,          ActionManufacturerInfo,
            ActionSeriesInfo,   ActionManufacturerHomepage, ActionSeriesHomepage};
}

void TFormSafetyValveDataBase::CreateActions() {
    UDeviceGrid::NewChoiceActions(this, ActionOk, ActionApply, ActionHelp);
    ActionShowFavorites = NewAction(this, "ActionShowFavorites", u"Favoriten", nullptr, true);
    ActionEditFavorites = NewAction(this, "ActionEditFavorites", u"Favoriten verwalten");
    ActionSuggestedValve = NewAction(this, "ActionSuggestedValve", u"Empfehlung",
                                     u"Die Auswahl auf empfohlene Ventile filtern");
    ActionSelectedValve = NewAction(this, "ActionSelectedValve", u"Aktuelles Ventil",
                                    u"Das aktuellen Ventil der Berechnung anwaehlen");
    ActionNoFilter =
        NewAction(this, "ActionNoFilter", u"Kein Filter", u"Alle Ventile ungefiltert anzeigen");
    UDeviceGrid::NewLinkActions(this, ActionSeriesInfo, ActionManufacturerInfo,
                                ActionSeriesHomepage, ActionManufacturerHomepage);
    ActionShowSeriesDetails = NewAction(this, "ActionShowSeriesDetails", u"Details", nullptr, true);
    connect(ActionOk, &QAction::triggered, this, [this] { ActionOkExecute(); });
    connect(ActionApply, &QAction::triggered, this, [this] { ActionApplyExecute(); });
    connect(ActionHelp, &QAction::triggered, this, [this] { ActionHelpExecute(); });
    // A click has already flipped the check mark of a checkable action when triggered arrives.
    // SyncControls sets it to the real state of the filter, for example back to off when the user
    // closed the favourites dialog without choosing any.
    connect(ActionShowFavorites, &QAction::triggered, this, [this] {
        ActionShowFavoritesExecute();
        SyncControls();
    });
    connect(ActionEditFavorites, &QAction::triggered, this, [this] {
        ActionEditFavoritesExecute();
        SyncControls();
    });
    connect(ActionSuggestedValve, &QAction::triggered, this, [this] {
        fSelection->SuggestValve();
        RefreshGrids();
    });
    connect(ActionSelectedValve, &QAction::triggered, this,
            [this] { ActionSelectedValveExecute(); });
    connect(ActionNoFilter, &QAction::triggered, this, [this] {
        fSelection->NoFilter();
        RefreshGrids();
    });
    connect(ActionSeriesInfo, &QAction::triggered, this, [this] { ActionSeriesInfoExecute(); });
    // The manufacturer list and the two links are passed as functions, so they are read when they
    // are needed and follow the current row, instead of being fixed at the time of connecting.
    UDeviceGrid::ConnectLinkCommands(
        this, Commands(), [this] { return fSelection->CDSManufacturer(); },
        [this] { return fSelection->ManufacturerLink(); },
        [this] { return fSelection->SeriesLink(); });
    // Bound to toggled rather than triggered, so the columns also follow a change of the check
    // mark made by code.
    connect(ActionShowSeriesDetails, &QAction::toggled, this,
            [this](bool On) { SetShowSeriesDetails(On); });
}

// Runs once, from the constructor and with fSyncing set, so the handlers of the selector boxes
// connected on the way ignore the entries added to their lists. No document is linked yet; the
// data page therefore gets an empty group that BuildDataRows fills later.
void TFormSafetyValveDataBase::CreateControls() {
    setFixedWidth(720);
    setMinimumHeight(720);
    // The size is set before the move because the centre is taken from rect(). On a free screen
    // area of 1920 by 1040 the centres are (959, 519) and (359, 449), so the window goes to (600,
    // 70).
    resize(720, 900);
    // Centred on the screen until a stored position says otherwise.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);

    // The bar "Datei" and the options on its right.
    fToolBar = new QToolBar(T(u"Datei"), this);
    fToolBar->setObjectName(QStringLiteral("BarDatei"));
    fToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fToolBar->addAction(ActionShowFavorites);
    auto* favourites = new QMenu(this);
    favourites->addAction(ActionEditFavorites);
    // The tool bar makes the button for the action itself, so it has to be asked for it. With
    // MenuButtonPopup a click on the button still switches the filter, and only the arrow beside
    // it opens the menu.
    if (auto* button = qobject_cast<QToolButton*>(fToolBar->widgetForAction(ActionShowFavorites))) {
        button->setMenu(favourites);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    fToolBar->addAction(ActionSuggestedValve);
    fToolBar->addAction(ActionSelectedValve);
    fToolBar->addAction(ActionNoFilter);
    // An empty widget that takes all spare width and so pushes the options button to the right
    // edge.
    auto* spacer = new QWidget(fToolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    fToolBar->addWidget(spacer);
    auto* options = new QMenu(T(u"Optionen"), this);
    options->setObjectName(QStringLiteral("MenuOptionen"));
    options->addAction(ActionEditFavorites);
    QMenu* manufacturer = options->addMenu(T(u"Hersteller"));
    manufacturer->addActions({ActionManufacturerInfo, ActionManufacturerHomepage});
    QMenu* series = options->addMenu(T(u"Baureihe"));
    series->addActions({ActionSeriesInfo, ActionSeriesHomepage, ActionShowSeriesDetails});
    options->addAction(ActionHelp);
    auto* optionsButton = new QToolButton(fToolBar);
    optionsButton->setObjectName(QStringLiteral("ButtonOptionen"));
    optionsButton->setText(options->title());
    optionsButton->setMenu(options);
    optionsButton->setPopupMode(QToolButton::InstantPopup);
    fToolBar->addWidget(optionsButton);
    layout->addWidget(fToolBar);

    // The three lists side by side.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("SplitterGrids"));
    splitter->setChildrenCollapsible(false);
    fGridManufacturer = NewDeviceGrid(splitter, "cxGridManufacturer", {T(u"Hersteller")});
    // Columns 1 to 6 get their ticks in RefreshGrids from OverheatedSteam, Gas, Liquid,
    // HeatTransfer, Corrosive and CleanService, in this order. A column added or moved here must
    // be changed there and in the loop of SetShowSeriesDetails too.
    fGridSeries = NewDeviceGrid(splitter, "cxGridSeries",
                                {T(u"Baureihe"), QStringLiteral("V"), QStringLiteral("G"),
                                 QStringLiteral("L"), QStringLiteral("H"), QStringLiteral("R"),
                                 QStringLiteral("C")});
    auto* valvePanel = new QWidget(splitter);
    auto* valveLayout = new QVBoxLayout(valvePanel);
    valveLayout->setContentsMargins(0, 0, 0, 0);
    valveLayout->setSpacing(3);
    fGridBase = NewDeviceGrid(valvePanel, "cxGridBase", {T(u"Ventil"), T(u"Reserve")});
    fGridBase->horizontalHeader()->resizeSection(1, 70);
    valveLayout->addWidget(fGridBase, 1);
    auto* choice = new QGridLayout;
    choice->setContentsMargins(0, 0, 0, 0);
    auto* labelMaterial = new QLabel(T(u"Material"), valvePanel);
    fComboMaterial = new QComboBox(valvePanel);
    fComboMaterial->setObjectName(QStringLiteral("cxLookupComboBoxMaterial"));
    labelMaterial->setBuddy(fComboMaterial);
    fLabelPN = new QLabel(T(u"Nenndruckstufe"), valvePanel);
    fComboPN = new QComboBox(valvePanel);
    fComboPN->setObjectName(QStringLiteral("cxLookupComboBoxPN"));
    fLabelPN->setBuddy(fComboPN);
    choice->addWidget(labelMaterial, 0, 0);
    choice->addWidget(fComboMaterial, 0, 1);
    choice->addWidget(fLabelPN, 1, 0);
    choice->addWidget(fComboPN, 1, 1);
    choice->setColumnStretch(1, 1);
    valveLayout->addLayout(choice);
    splitter->addWidget(fGridManufacturer);
    splitter->addWidget(fGridSeries);
    splitter->addWidget(valvePanel);
    // 190 + 210 + 308 = 708, which is the fixed width of 720 less the side margins of 6 each; the
    // splitter adjusts the sizes for its handles.
    splitter->setSizes({190, 210, 308});
    fGridManufacturer->addActions(
        {ActionEditFavorites, ActionManufacturerInfo, ActionManufacturerHomepage});
    fGridSeries->addActions({ActionSeriesInfo, ActionSeriesHomepage, ActionShowSeriesDetails});
    // The row change of the selection model covers keyboard moves as well as clicks. Setting
    // another model on a view gives it a new selection model, so the grids must keep theirs from
    // here on or these connections are lost.
    for (QTableView* grid : {fGridManufacturer, fGridSeries, fGridBase})
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, grid](const QModelIndex& Current) { RowClicked(grid, Current.row()); });
    // The first click of the pair has already made the row current through RowClicked, so the
    // double click only has to trigger OK.
    connect(fGridBase, &QTableView::doubleClicked, this, [this](const QModelIndex& Index) {
        if (Index.isValid() && ActionOk->isEnabled()) ActionOk->trigger();
    });
    layout->addWidget(splitter, 1);
    SetShowSeriesDetails(false);

    connect(fComboMaterial, &QComboBox::currentIndexChanged, this, [this] {
        if (fSyncing) return;
        fSelection->SetMaterialChoice(fComboMaterial->currentData().toInt());
    });
    connect(fComboPN, &QComboBox::currentTextChanged, this, [this](const QString& Text) {
        if (!fSyncing) fSelection->SetPNText(Text);
    });

    fPages = new QTabWidget(this);
    fPages->setObjectName(QStringLiteral("PageControl"));
    // Its tab bar takes the focus.
    fPages->setFocusPolicy(Qt::NoFocus);
    fPages->addTab(CreateDataPage(), T(u"Ventildaten"));
    fPages->addTab(CreateFilterPage(), T(u"Filter"));
    layout->addWidget(fPages);

    auto* info = new QGroupBox(T(u"Information zur Baureihe"), this);
    info->setObjectName(QStringLiteral("GroupSeriesInfo"));
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(4, 2, 4, 4);
    fMemoSeries = UDeviceGrid::NewSeriesMemo(info);
    infoLayout->addWidget(fMemoSeries);
    layout->addWidget(info);

    UDeviceGrid::AddDialogButtons(this, layout, Commands(), ActionHelp);

    // Called here for the window without data fields; BuildDataRows calls it again once they
    // exist.
    SetTabOrder();
    // A single shot of 0 ms fires when control returns to the event loop. Several changes reported
    // by the selection in one go thus end in one redraw of the grids.
    fGridTimer = new QTimer(this);
    fGridTimer->setSingleShot(true);
    fGridTimer->setInterval(0);
    connect(fGridTimer, &QTimer::timeout, this, [this] { RefreshGrids(); });
}

QWidget* TFormSafetyValveDataBase::CreateDataPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageValveData"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    // These two objects are handed to every field that BuildDataRows creates as well as to the
    // group, so the rows share their parameters and alignment.
    fCalcNumContParam = new TCalcNumContParam(this);
    fCalcNumContParam->setObjectName(QStringLiteral("CalcNumContParam"));
    fCalcNumContAllign = new TCalcNumContAllign(this);
    fCalcNumContAllign->setObjectName(QStringLiteral("CalcNumContAllign"));
    fCalcNumContAllign->SetWidth(560);
    auto* box = new TAutoAlignGroupBox(page);
    box->setObjectName(QStringLiteral("AutoAlignGroupBoxData"));
    box->SetShowFrame({});
    box->SetCalcNumContParam(fCalcNumContParam);
    box->SetCalcNumContAllign(fCalcNumContAllign);
    fDataGroup = box;
    layout->addWidget(box);
    auto* checks = new QHBoxLayout;
    fCheckA0 = new QCheckBox(T(u"Groessenempfehlung fuer Ventile"), page);
    fCheckA0->setObjectName(QStringLiteral("CheckBoxA0Filter"));
    fCheckP = new QCheckBox(T(u"Druckbegrenzung beruecksichtigen"), page);
    fCheckP->setObjectName(QStringLiteral("CheckBoxPFilter"));
    checks->addWidget(fCheckA0);
    checks->addWidget(fCheckP);
    checks->addStretch();
    layout->addLayout(checks);
    layout->addStretch();
    // clicked comes from the user alone, not from setChecked. SyncControls can therefore set the
    // box without the setter being called again.
    connect(fCheckA0, &QCheckBox::clicked, this, [this](bool On) {
        fSelection->SetA0IsFiltered(On);
        RefreshGrids();
    });
    connect(fCheckP, &QCheckBox::clicked, this, [this](bool On) {
        fSelection->SetPIsFiltered(On);
        RefreshGrids();
    });
    return page;
}

// Builds pairs of a check box, which switches a filter, and a selector, which gives its value,
// using the two local helpers. All the lists but that of the nominal sizes are filled here once;
// SyncControls renews that one.
QWidget* TFormSafetyValveDataBase::CreateFilterPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageFilter"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(3);
    TSIVSelection* s = fSelection.get();
    // Makes a filter box, stores it in the member passed by reference and returns it for placing.
    // The click handler outlives this function, so it captures the selection and the setter by
    // value; the selection lives as long as the window's own fields.
    const auto check = [&](QCheckBox*& Box, const char* Name, const char16_t* Caption,
                           const char16_t* Hint, void (TSIVSelection::*Setter)(bool, bool)) {
        // A box without a caption of its own shows its hint, so that the
        // reader sees what it filters.
        Box = new QCheckBox(T(Caption ? Caption : Hint), page);
        Box->setObjectName(QLatin1String(Name));
        if (Hint) Box->setToolTip(T(Hint));
        connect(Box, &QCheckBox::clicked, this, [this, s, Setter](bool On) {
            (s->*Setter)(On, false);
            RefreshGrids();
        });
        return Box;
    };
    // Puts the selector in the column right of its box. The box is an argument and thus complete,
    // with its hint, when the selector copies that hint. Closing the list is reported to the
    // selection in addition to the change of value handled further below.
    const auto combo = [&](QComboBox*& Combo, const char* Name, QCheckBox* Box, int Row, int Column,
                           TSIVSelection::teSelector Selector) {
        auto* c = new TCloseUpComboBox(page);
        c->setObjectName(QLatin1String(Name));
        c->setToolTip(Box->toolTip());
        c->setMinimumContentsLength(16);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->OnCloseUp = [this, s, Selector] {
            s->SelectorClosed(Selector);
            RefreshGrids();
        };
        Combo = c;
        grid->addWidget(Box, Row, Column);
        grid->addWidget(c, Row, Column + 1);
    };
    using S = TSIVSelection;
    combo(fComboStandard, "cxLookupComboBoxStandard",
          check(fCheckStandard, "CheckBoxStandard", nullptr, u"Nur Ventile mit Baulaenge nach",
                &S::SetStandardFiltered),
          0, 0, S::selStandard);
    combo(fComboDN, "cxComboBoxDN",
          check(fCheckDN, "CheckBoxDN", nullptr, u"Nur Ventile mit Nennweite", &S::SetDNFiltered),
          1, 0, S::selDN);
    combo(fComboMatFilter, "cxComboBoxMaterialFilter",
          check(fCheckMat, "CheckBoxMaterial", nullptr, u"Nur Ventile aus Material",
                &S::SetMatFiltered),
          2, 0, S::selMat);
    combo(fComboConnection, "cxComboBoxConnection",
          check(fCheckConnection, "CheckBoxConnection", nullptr, u"Nur Ventile mit Anschluss",
                &S::SetConnectionFiltered),
          3, 0, S::selConnection);
    combo(fComboChar, "cxLookupComboBoxChar",
          check(fCheckChar, "CheckBoxChar", nullptr, u"Nur Ventile mit Oeffungscharacteristik",
                &S::SetValveTypeFiltered),
          4, 0, S::selChar);
    combo(fComboType, "cxComboBoxType",
          check(fCheckType, "CheckBoxType", nullptr, u"Ausfuehrung", &S::SetPRVTypeFiltered), 5, 0,
          S::selType);
    grid->addWidget(
        check(fCheckBellows, "CheckBoxBellows", u"Faltenbalg", nullptr, &S::SetBellowsFiltered), 0,
        2);
    grid->addWidget(check(fCheckPhase, "CheckBoxPhase", u"Nur geeignete Baureihen anzeigen",
                          nullptr, &S::SetPhaseIsFiltered),
                    1, 2);
    // The three boxes span rows 2 to 4 and are indented by 20 because they depend on the phase box
    // above them: SyncControls enables them only while that filter is on.
    auto* media = new QVBoxLayout;
    media->setContentsMargins(20, 0, 0, 0);
    media->setSpacing(3);
    media->addWidget(
        check(fCheckHeating, "CheckBoxHeating", u"Heizung", nullptr, &S::SetHeatingFiltered));
    media->addWidget(check(fCheckCorrosive, "CheckBoxCorrosive", u"Korrosionsschutz", nullptr,
                           &S::SetCorrosiveFiltered));
    media->addWidget(check(fCheckCleanService, "CheckBoxCleanService", u"Clean Service", nullptr,
                           &S::SetCleanServiceFiltered));
    grid->addLayout(media, 2, 2, 3, 1);
    fCheckShowAllSeries = new QCheckBox(T(u"Leere Baureihen anzeigen"), page);
    fCheckShowAllSeries->setObjectName(QStringLiteral("CheckBoxShowAllSeries"));
    fCheckShowAllSeries->setVisible(false);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 200);

    // The selectors' lists; a new value refilters while its filter is on.
    QStringList connections, types;
    // SetConnectionIndex and SetTypeIndex receive the position in the list, so both lists must
    // hold their entries in the order of the enumeration, with nothing inserted or sorted.
    for (int i = coUndef; i <= coClamp; ++i)
        connections << T(BasicDecl::cSIConnection[teSIConnection(i)]);
    for (int i = tyNa; i <= tyWeight; ++i)
        types << T(BasicDecl::cSIType[teSIType(i)]);
    fComboConnection->addItems(connections);
    fComboType->addItems(types);
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    // Fills a selector with the text of each row and keeps the key as the entry's data, which the
    // change handlers and SelectData use. A table that is missing or closed leaves the selector
    // empty.
    const auto fillKeyed = [](QComboBox* Combo, TClientDataSet* Table, const char* Key,
                              const char* Text) {
        if (!Table || !Table->Active()) return;
        // Reading through a clone leaves the current row of the shared table where it is.
        // Calculated fields and their handler are set up before the clone is opened, since the
        // text shown may be such a field.
        TYRKClientDataSet rows;
        if (Table->OnCalcFields)
            for (const TField* f : Table->AllFields())
                if (f->FieldKind() == fkCalculated)
                    rows.AddCalcField(f->FieldName(), f->DataType(), f->Size());
        rows.OnCalcFields = Table->OnCalcFields;
        rows.CloneCursor(Table, true);
        const TField* key = rows.FieldByName(QLatin1String(Key));
        const TField* text = rows.FieldByName(QLatin1String(Text));
        for (rows.First(); !rows.Eof(); rows.Next())
            Combo->addItem(text->AsString(), key->AsInteger());
    };
    fillKeyed(fComboStandard, db->FluvonStandard, "StandardId", "StandardName");
    fillKeyed(fComboChar, db->SIVCharacteristic, "CharId", "TranslatedCharName");
    // The key of the entry goes to the selection, not its position. Without a current entry the
    // data is invalid and toInt gives 0.
    connect(fComboStandard, &QComboBox::currentIndexChanged, this, [this] {
        if (fSyncing) return;
        fSelection->SetStandardKey(fComboStandard->currentData().toInt());
        RefreshGrids();
    });
    connect(fComboChar, &QComboBox::currentIndexChanged, this, [this] {
        if (fSyncing) return;
        fSelection->SetCharKey(fComboChar->currentData().toInt());
        RefreshGrids();
    });
    connect(fComboConnection, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (fSyncing) return;
        fSelection->SetConnectionIndex(Index);
        RefreshGrids();
    });
    connect(fComboType, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (fSyncing) return;
        fSelection->SetTypeIndex(Index);
        RefreshGrids();
    });
    // Handled by text because SetItems rebuilds this list; the same position may mean another size
    // afterwards.
    connect(fComboDN, &QComboBox::currentTextChanged, this, [this](const QString& Text) {
        if (fSyncing) return;
        fSelection->SetDNText(Text);
        RefreshGrids();
    });
    connect(fComboMatFilter, &QComboBox::currentTextChanged, this, [this](const QString& Text) {
        if (fSyncing) return;
        fSelection->SetMatFilterText(Text);
        RefreshGrids();
    });
    // An empty entry lets the material filter be switched off by choosing it.
    fComboMatFilter->addItem(QString());
    fComboMatFilter->addItems(fSelection->MaterialNames());
    return page;
}

// Adds one row to the data group for each listed item that the calculation module has; unknown
// names are passed over, so the list may name more than a module offers. Without a source or a
// document the group stays empty. It needs the document linked and is called once per
// InitCalcComponents.
void TFormSafetyValveDataBase::BuildDataRows() {
    TCalcSource* source = CalcSourceClone();
    TSCMSafetyValves* document = Document();
    if (!source || !document) return;
    TCalcModule* module = document->MCMSafetyValves();
    // The valve's own area (A0Valve) is the lookup's and never shown here.
    for (const char* name :
         {"OnlyFittingValves", "AlphaWGas", "kASMEGas", "AlphaWxGas", "AlphaWLiquid", "kASMELiquid",
          "AlphaWxLiquid", "A0Calc", "Qm", "QmT", "hgmax", "hlmax", "hMaxValve"}) {
        TCalcItem* item = module->CalcItemByName(QLatin1String(name));
        if (!item) continue;
        // Only the lift gets a switch item, UsehMax; for the other names the switch stays empty.
        const QString switchName =
            qstrcmp(name, "hMaxValve") == 0 ? QStringLiteral("UsehMax") : QString();
        // The numeric field is tried first and the item's default control second. An item for
        // which neither can be made gets no row.
        QWidget* control = ItemControls::NewControlOfItem(
            item, source, QStringLiteral("TCalcNumContainer"), switchName, fDataGroup, this,
            fCalcNumContParam, fCalcNumContAllign, false);
        if (!control)
            control =
                ItemControls::NewDefaultControlOfItem(item, source, switchName, fDataGroup, this,
                                                      fCalcNumContParam, fCalcNumContAllign, false);
        if (!control) continue;
        if (auto* field = qobject_cast<TCalcNumContainer*>(control)) {
            field->SetDetailLevel(dlHigh);
            if (qstrcmp(name, "hMaxValve") == 0) {
                // The suggested lift is taken over through its own window.
                if (!fDUseHOpt)
                    fDUseHOpt = NewCalcValueDialog<TDUseHOpt>(this, "DUseHOpt1", source,
                                                              {QStringLiteral("hMaxValve")});
                field->SetDialog(fDUseHOpt);
            }
            // The valve is chosen in the grid and written by ApplyValues, so its field here must
            // not be a second way to change it; Qm is shown for information as well.
            if (qstrcmp(name, "OnlyFittingValves") == 0 || qstrcmp(name, "Qm") == 0)
                field->SetReadOnly(true);
        }
        UModuleWindowPages::AddControl(fDataGroup, control);
    }
    // The group places its fields itself, again whenever a row comes or goes
    // (the lift with its limit switch): the checks below go under the last.
    fDataGroup->OnAfterAlign = [this](QObject*) {
        // The page's layout places the check boxes below the group by its minimum height, so that
        // has to follow the children: with the last one ending at 180 it becomes 184.
        fDataGroup->setMinimumHeight(fDataGroup->childrenRect().bottom() + 4);
    };
    fDataGroup->Loaded();
    fDataGroup->setMinimumHeight(fDataGroup->childrenRect().bottom() + 4);
    // The fields made above were not there at the first call and would otherwise be reached out of
    // order.
    SetTabOrder();
}

void TFormSafetyValveDataBase::SetTabOrder() {
    // Tab follows the window from top to bottom: the lists and the choice
    // beside them, the pages with the fields built last, the series
    // information and the buttons.
    QList<QWidget*> chain;
    if (auto* options = findChild<QToolButton*>(QStringLiteral("ButtonOptionen"))) chain << options;
    chain << QList<QWidget*>{fGridManufacturer, fGridSeries, fGridBase,
                             fComboMaterial,    fComboPN,    fPages->tabBar()};
    // A field consists of several widgets; those that do not accept the Tab key are left out.
    for (QWidget* w : fDataGroup->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) chain << w;
    chain << QList<QWidget*>{
        fCheckA0,    fCheckP,       fCheckStandard,  fComboStandard,     fCheckDN,
        fComboDN,    fCheckMat,     fComboMatFilter, fCheckConnection,   fComboConnection,
        fCheckChar,  fComboChar,    fCheckType,      fComboType,         fCheckBellows,
        fCheckPhase, fCheckHeating, fCheckCorrosive, fCheckCleanService, fMemoSeries};
    for (const char* name : {"ButtonHelp", "ButtonOk", "ButtonCancel", "ButtonApply"})
        if (auto* button = findChild<QPushButton*>(QLatin1String(name))) chain << button;
    // setTabOrder only puts one widget behind another, so the chain has to be walked pair by pair
    // from its start: A to B, then B to C. Breaking the sequence would leave the later widgets in
    // the wrong place.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// ---- the linked document -------------------------------------------------------------------

TSCMSafetyValves* TFormSafetyValveDataBase::Document() const {
    // Null when no module is linked or it is of another class. Callers must test for it: the lists
    // and filters work without a document, while applying a choice and the data fields do not.
    return qobject_cast<TSCMSafetyValves*>(CalcModuleClone());
}

// Links the document and brings the window to its first state. The order matters: the base class
// links first, the selection gets the document before anything is read from it, and the settings
// come before the valve is located and suggested. If linking fails nothing else is touched and
// false is returned.
bool TFormSafetyValveDataBase::InitCalcComponents(TCalcSource* ACalcSource, bool ConnectControls) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const bool result = TFormValueDialog::InitCalcComponents(ACalcSource, ConnectControls);
    if (!result) return false;
    const QScopedValueRollback<bool> opening(fOpening, true);
    TSCMSafetyValves* document = Document();
    fSelection->SetDocument(document);
    BuildDataRows();
    // Comes before ReadSettings, which fills in the last manufacturer and series only where the
    // store is still empty.
    fSelection->TakeStore();
    ReadSettings();
    // From here on WriteSettings may store. Set any earlier, a window whose opening failed would
    // replace the user's favourites with an empty list.
    fInitialized = true;
    if (document) {
        fSelection->ComputeRequiredAEff();
        fSelection->GotoSelectedValve(false);
        fSelection->SuggestValve();
    }
    // The reserve column is shown only with a document to compare the valves with.
    fGridBase->setColumnHidden(1, !document);
    // SelectionChanged ignored the changes made during the opening, so controls and grids are
    // brought up to date here explicitly.
    SyncControls();
    RefreshGrids();
    return result;
}

// Takes the favourites from the hosted service's configuration if that limits the manufacturers,
// otherwise from the stored settings. Each group of settings has its own error handling, so one
// that cannot be read falls back to its default and does not stop the others or the opening.
void TFormSafetyValveDataBase::ReadSettings() {
    QStringList favourites;
    try {
        TStringList list(true);
        bool hosted = false;
        try {
            const auto& saas = Fluvon::SaaS::Configuration::SaaSConfiguration();
            hosted =
                saas.UseLimitedManufacturers() && saas.AssignManufacturers(list, cmanSafetyValves);
        } catch (const std::exception&) {
            hosted = false;
        }
        if (!hosted) {
            bool found = false;
            // The failed attempt above may already have put names into the list.
            list.Clear();
            list.SetText(
                Settings().ReadString(rkFileDialog, ofSVFavorites, QString(), found, rrmUserAndLM));
        }
        for (int i = 0; i < list.Count(); ++i)
            favourites << list.Strings(i);
    } catch (const std::exception&) {
        // Names read before the error are dropped, so the favourites are either complete or empty.
        favourites.clear();
    }
    fSelection->SetFavorites(favourites);
    tStore& store = fSelection->Store();
    bool found = false;
    try {
        // A name already in the store wins over the last choice from the settings; the same holds
        // for the series.
        if (store.VManufacturer.isEmpty())
            store.VManufacturer = Settings().ReadString(rkFileDialog, ofSVManufacturer, QString(),
                                                        found, rrmUserAndLM);
        if (store.VSeries.isEmpty())
            store.VSeries =
                Settings().ReadString(rkFileDialog, ofSVSeries, QString(), found, rrmUserAndLM);
    } catch (const std::exception&) {
        // The last choice is a convenience only.
    }
    // Text that is no number also converts to 0, so the filter is on only for a stored number
    // other than 0. It is set after the favourites because it works on them.
    int32_t only = 0;
    try {
        only = Settings()
                   .ReadString(rkFileDialog, ofSVOnlyFavorites, QStringLiteral("0"), found,
                               rrmUserAndLM)
                   .toInt();
    } catch (const std::exception&) {
        only = 0;
    }
    fSelection->SetOnlyFavorites(only != 0, true);
}

void TFormSafetyValveDataBase::WriteSettings() {
    // Settings the window never read are not overwritten.
    if (!fInitialized) return;
    // This runs in the destructor, where an exception that escaped would end the program, so it
    // must be caught here.
    try {
        // One name per line: the favourites "A" and "B" are stored as two lines, and SetText
        // splits them again in ReadSettings.
        Settings().WriteString(rkFileDialog, ofSVFavorites,
                               fSelection->Favorites().join(QStringLiteral("\r\n")), rrmOnlyUser);
        Settings().WriteString(rkFileDialog, ofSVOnlyFavorites,
                               QString::number(fSelection->OnlyFavorites() ? 1 : 0), rrmOnlyUser);
    } catch (const std::exception&) {
        // Favourites that cannot be stored are chosen again next time.
    }
}

// ---- the choice ----------------------------------------------------------------------------

void TFormSafetyValveDataBase::ApplyValues() {
    // Without a document there is nothing to write, and OK then merely closes the window.
    TSCMSafetyValves* document = Document();
    if (!document) return;
    TSIVSelection& s = *fSelection;
    const auto text = [](TYRKClientDataSet* List, const char* Field) {
        return TSIVSelection::Current(List, Field);
    };
    // The writes are bracketed so that the document treats them as one change. TryFinally calls
    // EndSetValues even if one of the writes throws, otherwise the document would stay in this
    // state. Inside, the order runs from the manufacturer over the series to the valve and then
    // its material and pressure class.
    document->BeginSetValues();
    CompCalcLink::TryFinally(
        [&] {
            // The series' standard sets the pipe class.
            UDeviceGrid::TakeSeriesStandard(document->PipeClass(), text(s.CDSSeries(), "StandardId"));
            document->VManufacturer()->SetText(text(s.CDSManufacturer(), "ManufacturerName"));
            document->VSeries()->SetText(text(s.CDSSeries(), "SeriesName"));
            document->OnlyFittingValves()->SetText(text(s.CDSBase(), "Caption"));
            document->VMaterial()->SetText(s.MaterialChoiceText());
            if (s.PNSelectable()) {
                // A class the lookup lists only for the new valve is kept
                // as text until the calculation lists it.
                document->ListPN()->SetText(s.PNText());
                document->ListPN()->SetTextOnly(s.PNText());
            }
            // Taken after all texts are written, while the bracket is still open.
            s.TakeStore();
        },
        [&] { document->EndSetValues(); });
    // The base class comes after EndSetValues and so works on the finished set of values.
    TFormValueDialog::ApplyValues();
    s.SetBaseFilter();
    s.SetMaterialFilter();
    // The names are read back from the document, so what is remembered is what it accepted.
    // ReadSettings offers them again when the store names no manufacturer or series.
    UDeviceGrid::StoreLastChoice(ofSVManufacturer, ofSVSeries, document->VManufacturer()->GetText(),
                                 document->VSeries()->GetText());
}

void TFormSafetyValveDataBase::ActionOkExecute() {
    ApplyValues();
    accept();
}

void TFormSafetyValveDataBase::ActionApplyExecute() {
    ApplyValues();
    // The window stays open, so its result is kept at 0, the value of a rejected dialog; only
    // accept in ActionOkExecute makes it an accepted one. The redraw moves the bold type to the
    // rows just written to the document.
    setResult(0);
    RefreshGrids();
}

void TFormSafetyValveDataBase::ActionHelpExecute() {
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, true);
}

// Returns whether the favourites were confirmed; on cancel they stay as they were. The edited
// names are read back from the same list that was handed to the dialog, so it must exist until
// after that loop.
bool TFormSafetyValveDataBase::EditFavorites() {
    TFormEditFQFavoritesDlg dialog(this);
    dialog.InitCDS(DMSiVDB::DataModuleSIVDB()->SIVManufacturer, QStringLiteral("ManufacturerName"));
    TStringList list(true);
    for (const QString& name : fSelection->Favorites())
        list.Add(name);
    dialog.SetFavorites(list);
    if (dialog.exec() != QDialog::Accepted) return false;
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << list.Strings(i);
    fSelection->SetFavorites(names);
    return true;
}

// Switches the filter over, but asks for favourites first when it is to be switched on and there
// are none. If the user picks two, the filter goes on; if he cancels, the list is still empty and
// the filter stays off.
void TFormSafetyValveDataBase::ActionShowFavoritesExecute() {
    TSIVSelection& s = *fSelection;
    if (!s.OnlyFavorites() && s.Favorites().isEmpty()) {
        EditFavorites();
        s.SetOnlyFavorites(!s.Favorites().isEmpty());
    } else {
        s.SetOnlyFavorites(!s.OnlyFavorites());
    }
    RefreshGrids();
}

void TFormSafetyValveDataBase::ActionEditFavoritesExecute() {
    EditFavorites();
    // If the last favourite was removed, the filter goes off with it, in keeping with
    // ActionShowFavoritesExecute, which does not switch it on for an empty list.
    if (fSelection->OnlyFavorites() && fSelection->Favorites().isEmpty())
        fSelection->SetOnlyFavorites(false);
    RefreshGrids();
}

void TFormSafetyValveDataBase::ActionSelectedValveExecute() {
    fSelection->GotoSelectedValve(true);
    RefreshGrids();
}

// ---- screen ------------------------------------------------------------------------------

void TFormSafetyValveDataBase::SelectionChanged() {
    // The opening changes many states; the controls follow once at its end.
    if (fOpening) return;
    SyncControls();
    // The controls follow at once, the grids through the timer. A hidden window needs no redraw
    // because showEvent makes one, and during RefreshGrids a new start would only ask for another
    // round.
    if (isVisible() && !fRefreshing) fGridTimer->start();
}

// Copies the state of the selection into the controls and never the other way. The flag stops both
// a nested call and the change handlers; boxes whose lists are rebuilt also block their signals.
void TFormSafetyValveDataBase::SyncControls() {
    if (fSyncing) return;
    const QScopedValueRollback<bool> syncing(fSyncing, true);
    const TSIVSelection& s = *fSelection;
    SetChecked(fCheckPhase, s.PhaseIsFiltered());
    SetChecked(fCheckHeating, s.HeatingFiltered());
    SetChecked(fCheckCorrosive, s.CorrosiveFiltered());
    SetChecked(fCheckCleanService, s.CleanServiceFiltered());
    for (QCheckBox* b : {fCheckHeating, fCheckCorrosive, fCheckCleanService})
        b->setEnabled(s.PhaseIsFiltered());
    SetChecked(fCheckA0, s.A0IsFiltered());
    SetChecked(fCheckP, s.PIsFiltered());
    SetChecked(fCheckStandard, s.StandardFiltered());
    SetChecked(fCheckDN, s.DNFiltered());
    SetChecked(fCheckMat, s.MatFiltered());
    SetChecked(fCheckConnection, s.ConnectionFiltered());
    SetChecked(fCheckChar, s.ValveTypeFiltered());
    SetChecked(fCheckType, s.PRVTypeFiltered());
    SetChecked(fCheckBellows, s.BellowsFiltered());
    SetChecked(fCheckShowAllSeries, s.ShowAllSeries());
    SelectData(fComboStandard, s.StandardKey());
    SelectData(fComboChar, s.CharKey());
    {
        // An index equal to the number of entries is already past the end, so anything from there
        // on shows no choice.
        const QSignalBlocker block(fComboConnection);
        fComboConnection->setCurrentIndex(
            s.ConnectionIndex() < fComboConnection->count() ? s.ConnectionIndex() : -1);
    }
    {
        const QSignalBlocker block(fComboType);
        fComboType->setCurrentIndex(s.TypeIndex() < fComboType->count() ? s.TypeIndex() : -1);
    }
    // SetItems keeps the text shown so far; the next line then replaces it by the one the
    // selection holds.
    SetItems(fComboDN, s.DNNames());
    SelectText(fComboDN, s.DNText());
    SelectText(fComboMatFilter, s.MatFilterText());
    // The material choice: the series' materials.
    {
        const QSignalBlocker block(fComboMaterial);
        fComboMaterial->clear();
        TYRKClientDataSet* cross = s.CDSMatCross();
        if (cross->Active()) {
            // The clone lets the loop run without moving the row of the selection's own table.
            // That table gives the material's identifier, and the two lookup fields fetch its
            // names from the material table; they are declared before the clone is opened.
            TYRKClientDataSet rows;
            for (const char* name : {"GermanName", "EnglishName"})
                rows.AddLookupField(QLatin1String(name), ftWideString, 40,
                                    QStringLiteral("MaterialId"), s.CDSMaterial(),
                                    QStringLiteral("MaterialId"), QLatin1String(name));
            rows.CloneCursor(cross, false);
            const char* field = s.IsGerman() ? "GermanName" : "EnglishName";
            for (rows.First(); !rows.Eof(); rows.Next())
                fComboMaterial->addItem(
                    rows.FieldByName(QLatin1String(field))->AsString(),
                    rows.FieldByName(QStringLiteral("MaterialId"))->AsInteger());
        }
        // The choice is found by the material's identifier, so it survives the rebuilt list. A
        // material this series does not offer gives -1 and an empty box.
        fComboMaterial->setCurrentIndex(fComboMaterial->findData(s.MaterialChoice()));
    }
    // Label and box appear together, and only when the selection allows a pressure class to be
    // chosen. ApplyValues uses the same test, so a hidden box is never written to the document.
    const bool pn = s.PNSelectable();
    fLabelPN->setVisible(pn);
    fComboPN->setVisible(pn);
    {
        const QSignalBlocker block(fComboPN);
        fComboPN->clear();
        fComboPN->addItems(s.PNNames());
        fComboPN->setCurrentIndex(fComboPN->findText(s.PNText()));
    }
    ActionShowFavorites->setChecked(s.OnlyFavorites());
    UDeviceGrid::EnableDeviceCommands(Commands(), s.HasValve(), s.CDSManufacturer(),
                                      s.CDSSeries(), s.ManufacturerLink(), s.SeriesLink());
    UDeviceGrid::ShowMemoText(fMemoSeries, s.SeriesInformation());
}

void TFormSafetyValveDataBase::ActionSeriesInfoExecute() {
    TYRKClientDataSet* series = fSelection->CDSSeries();
    // Without a current series there is nothing to show.
    if (!series->Active() || series->IsEmpty()) return;
    TFormEditSiVSeries form(this);
    form.Init(series, fSelection->CDSMatCross());
    form.JustRead();
    form.exec();
}

// Redraws all three grids from the lists of the selection. Filling a grid changes its current row,
// which would lead through RowClicked back into this method; fRefreshing stops that. A redraw
// still waiting in the timer is cancelled, since this one does its work.
void TFormSafetyValveDataBase::RefreshGrids() {
    if (fRefreshing) return;
    const QScopedValueRollback<bool> refreshing(fRefreshing, true);
    fGridTimer->stop();
    SyncControls();
    TSCMSafetyValves* document = Document();
    // Bold type marks what the document holds, which may differ from the current row while the
    // user looks around. The names are read once, before the rows are compared with them; without
    // a document they are empty.
    const QString docManufacturer = document ? document->VManufacturer()->GetText() : QString();
    const QString docSeries = document ? document->VSeries()->GetText() : QString();
    const QString docValve = document ? document->OnlyFittingValves()->GetText() : QString();
    try {
        FillGrid(fGridManufacturer, fSelection->CDSManufacturer(), [&](TDataSet& R, auto& Row) {
            const QString name = R.FieldByName(QStringLiteral("ManufacturerName"))->AsString();
            Row.Cells = {name};
            Row.Bold = UDeviceGrid::SameName(name, docManufacturer);
        });
        FillGrid(fGridSeries, fSelection->CDSSeries(), [&](TDataSet& R, auto& Row) {
            const QString name = R.FieldByName(QStringLiteral("SeriesName"))->AsString();
            Row.Cells = {name};
            // One cell per flag, in the order of the headings given in CreateControls.
            for (const char* flag :
                 {"OverheatedSteam", "Gas", "Liquid", "HeatTransfer", "Corrosive", "CleanService"})
                Row.Cells.push_back(R.FieldByName(QLatin1String(flag))->AsBoolean());
            Row.Bold = UDeviceGrid::SameName(name, docSeries);
        });
        FillGrid(fGridBase, fSelection->CDSBase(), [&](TDataSet& R, auto& Row) {
            const QString caption = R.FieldByName(QStringLiteral("Caption"))->AsString();
            // DisplayText gives the reserve as the field formats it, not the bare number. Below,
            // an entry whose Flag is U is marked as a user's row.
            Row.Cells = {caption, R.FieldByName(QStringLiteral("Res"))->DisplayText()};
            Row.Bold = UDeviceGrid::SameName(caption, docValve);
            Row.User = R.FieldByName(QStringLiteral("Flag"))->AsString() == u"U";
        });
    } catch (const std::exception&) {
        // A list that cannot be drawn is drawn plainly the next time.
    }
}

// Moves the list behind the grid to the chosen row and redraws, since the lists to its right may
// depend on it. Any grid other than the first two is taken for the valve grid. Row changes that
// come from filling a grid are ignored.
void TFormSafetyValveDataBase::RowClicked(QTableView* Grid, int Row) {
    if (fRefreshing || Row < 0) return;
    TYRKClientDataSet* list = Grid == fGridManufacturer ? fSelection->CDSManufacturer()
                              : Grid == fGridSeries     ? fSelection->CDSSeries()
                                                        : fSelection->CDSBase();
    // Grid rows count from 0 and records from 1, so row 4 belongs to record 5. A row that is
    // already current needs no redraw. This relies on the grid showing the records in the order of
    // the list.
    if (!list->Active() || Row >= list->RecordCount() || list->RecNo() == Row + 1) return;
    list->SetRecNo(Row + 1);
    RefreshGrids();
}

// Shows or hides the six flag columns; the name in column 0 always stays. At 22 each they take 132
// of the 210 the series grid starts with and leave about 78 for the name, which is why they start
// hidden.
void TFormSafetyValveDataBase::SetShowSeriesDetails(bool Value) {
    FShowSeriesDetails = Value;
    for (int column = 1; column <= 6; ++column) {
        fGridSeries->setColumnHidden(column, !Value);
        if (Value) fGridSeries->horizontalHeader()->resizeSection(column, 22);
    }
}

// Changes made while the window was hidden did not start the timer, so the grids catch up here.
void TFormSafetyValveDataBase::showEvent(QShowEvent* Event) {
    TFormValueDialog::showEvent(Event);
    RefreshGrids();
}
