/*
 * Lets the user pick a control valve from the database through three linked lists, manufacturer,
 * series and valve, narrowed by a set of filters. Two internal documents back the window: one
 * holds the filter values as calculation items, the other shows the data of the focused valve,
 * while an optional linked document supplies the requirements of the running calculation. A cursor
 * move or a recalculation runs a handler that carries values between lists, filters and documents;
 * the flags fInitialized, fFiltering, fSynchronising, fWritingFilterItems and fRefreshingGrids
 * keep these handlers from answering each other. InitDialog has to run after construction, since
 * most handlers return at once until it has set fInitialized. Redrawing of the grids is put off to
 * a timer, so that a burst of changes costs one refresh.
 */
#include "modules/controlvalves/fControlValve4.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/GraphicProc.h"
#include "base/help/UHtmlHelp.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncVariant.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/controls/ItemControls.h"
#include "core/database/UDBInterface.h"
#include "core/database/FQDMInterface.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/print/UTemplates.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/UModuleWindowPages.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/DRiDetails.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMaValve.h"
#include "modules/controlvalves/ValveListViews.h"
#include "modules/controlvalves/fControlValve4Support.h"
#include "modules/controlvalves/fSeries.h"
#include "shared/dialogs/fEditFQFavoritiesDlg.h"
#include "shared/forms/FEditManufacturer.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>
#include <vector>

using namespace fControlValve4;
using namespace ValveListViews;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

TSettingsManager& Settings() {
    return uRegisterOptions::MainSettingsManager();
}

// Restores the first row of a list: the series and valves of a new
// manufacturer start there.
void FirstRow(TYRKClientDataSet* List) {
    // First is called on a list with rows; an empty one keeps its cursor as it is.
    if (!List->IsEmpty()) List->First();
}

} // namespace

// ---- creation ---------------------------------------------------------------------------

TFormControlValveDataBaseAdv::TFormControlValveDataBaseAdv(QWidget* AOwner)
    : TFormFluvon(AOwner), aDNMin(NA()), aDNMax(NA()), aKvMin(NA()), aKvMax(NA()), aSeatMin(NA()),
      aSeatMax(NA()), aStrokeMin(NA()), aStrokeMax(NA()), apMin(NA()), atMin(NA()), adpMin(NA()),
      fVSeat(NA()), fVSize(NA()), fVStroke(NA()), fVKvs(NA()), fVPmax(NA()), fVTmax(NA()),
      fVdPmax(NA()) {
    setObjectName(QStringLiteral("FormControlValveDataBaseAdv"));
    setWindowTitle(T(u"Stellventildaten"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    // The hold sits in a unique_ptr member, so it outlives the destructor body:
    // FormValueDialogDestroy still works under it, and it is released with the members afterwards.
    fDatabaseHold = std::make_unique<FQDMInterface::TDatabaseReadHold>();
    fDB = dmValveDB::DataModuleVDB();
    // The order matters. The controls bind to the calculation sources of CreateDocuments, the
    // grids capture the lists of CreateDataSets, and menus and buttons take the actions of
    // CreateActions. FormValueDialogCreate touches all of them and therefore comes last.
    CreateDocuments();
    CreateDataSets();
    CreateActions();
    CreateControls();
    FormValueDialogCreate();

    fSCMaValveFilter->SetCalcMessages(fCalcMessageContainerAValve);
    fValveFilterChange = false;
    fSelManufacturer.clear();
    fSelSeries.clear();
    fSelValve.clear();
    fSelValveId = -1;
    fVChar = fVFlowDir = fVFluidPhase = fVHardClass = fVGLobeClass = fVValveType = -1;
    // NA marks a measure without a value and minus one a coded value without a choice.
    // CalcSourceAValveFilterAfterCalculate compares the document's measures with these fields to
    // find out what has changed, so they have to start in a defined state.
    fVSeat = fVSize = fVStroke = fVKvs = fVPmax = fVTmax = fVdPmax = NA();
    fVRef1.clear();
    fVRef2.clear();
    fVDescription.clear();
}

// Creates the filter document and the data document with a message container each, so that
// messages about filter input stay apart from those about the displayed valve. Then come the
// calculation sources the fields bind to, and the shared unit and layout settings of the sheets.
void TFormControlValveDataBaseAdv::CreateDocuments() {
    fCalcMessageContainerAValve = new TCalcMessageContainer(this);
    fCalcMessageContainerAValve->setObjectName(QStringLiteral("CalcMessageContainerAValve"));
    fCalcMessageContainerAValveData = new TCalcMessageContainer(this);
    fCalcMessageContainerAValveData->setObjectName(
        QStringLiteral("CalcMessageContainerAValveData"));
    const auto document = [this](const char* Name, TCalcMessageContainer* Messages) {
        auto* d = new TSCMaValve(this);
        d->setObjectName(QLatin1String(Name));
        d->SetSuppressAutosave(true);
        d->SetCalcMessages(Messages);
        d->SetActive(true);
        return d;
    };
    fSCMaValveFilter = document("SCMaValveFilter", fCalcMessageContainerAValve);
    fSCMaValveData = document("SCMaValveData", fCalcMessageContainerAValveData);
    // A source made without a module stays unlinked. This is the case of fCalcSourceSCM, which
    // gets its document in SetSCM and loses it there again.
    const auto source = [this](const char* Name, TAncestorCalcModule* Module) {
        auto* s = new TCalcSource(this);
        s->setObjectName(QLatin1String(Name));
        if (Module) s->SetLinkedCalcModule(Module);
        return s;
    };
    fCalcSourceAValveFilter = source("CalcSourceAValveFilter", fSCMaValveFilter);
    fCalcSourceAValveData = source("CalcSourceAValveData", fSCMaValveData);
    fCalcSourceSCM = source("CalcSourceSCM", nullptr);
    fCalcSourceAValveFilter->OnAfterCalculate = [this](QObject*) {
        CalcSourceAValveFilterAfterCalculate();
    };
    // Both sources run the same handler, and it reads the filter document whichever of the two has
    // calculated. The flag fSynchronising inside it stops the nested calls that its own setters
    // cause.
    fCalcSourceAValveData->OnAfterCalculate = [this](QObject*) {
        CalcSourceAValveFilterAfterCalculate();
    };

    fGlobalQuantityParams = new TGlobalQuantityParams(this);
    fGlobalQuantityParams->setObjectName(QStringLiteral("GlobalQuantityParams"));
    fCalcNumContParam = new TCalcNumContParam(this);
    fCalcNumContParam->setObjectName(QStringLiteral("CalcNumContParam"));
    // The number fields reach the window's units through this link. LoadUnitScheme later changes
    // the units in fGlobalQuantityParams, and the sheets built with fCalcNumContParam follow them.
    fCalcNumContParam->SetGlobalQuantityParams(fGlobalQuantityParams);
    fCalcNumContAllign = new TCalcNumContAllign(this);
    fCalcNumContAllign->setObjectName(QStringLiteral("CalcNumContAllign"));
    // The sheets span the page: room for the long captions of the document.
    fCalcNumContAllign->SetWidth(680);
    // The dialog works on fCalcSourceSCM, so the source has to exist by now. AddSheetRows attaches
    // the dialog to the field of the item Relii when a linked document offers that item.
    fDRiDetails = NewCalcValueDialog<TDRiDetails>(this, "DRiDetails", fCalcSourceSCM,
                                                  {QStringLiteral("Relii")});
}

// Creates the lists without rows and wires their handlers; the rows arrive when
// FormValueDialogCreate clones the database tables. The two lists with Available in their names
// are views for working out what is on offer and have no grid. fCDSSeriesNames is a separate
// cursor for building valve names, so that this lookup does not move the series list on the
// screen.
void TFormControlValveDataBaseAdv::CreateDataSets() {
    const auto list = [this](const char* Name) { return NewList(this, Name); };
    fCDSManufacturer = list("CDSManufacturer");
    fCDSSeries = list("CDSSeries");
    fCDSBase = list("CDSBase");
    fCDSSeriesAvailable = list("fCDSSeriesAvailable");
    fCDSBaseAvailable = list("fCDSBaseAvailable");
    fCDSSeriesNames = list("CDSSeriesNames");
    fCDSReferences = list("cdsReferences");
    // The valve's display name, once the window is initialised.
    fCDSBase->AddCalcField(QStringLiteral("Caption"), ftWideString, 255);
    fCDSBase->SetAutoCalcFields(false);
    // Caption stays blank until InitDialog has set fInitialized. Rows computed before that can
    // still carry the blank, which is why TakeSelection builds the name itself when it finds none.
    fCDSBase->OnCalcFields = [this](TDataSet& DataSet) {
        DataSet.FieldByName(QStringLiteral("Caption"))
            ->SetAsString(fInitialized ? fDB->BuildValveName(DataSet, *fCDSSeriesNames)
                                       : QString());
    };
    fCDSSeries->OnFilterRecord = [this](TDataSet& DataSet, bool& Accept) {
        CDSSeriesFilterRecord(DataSet, Accept);
    };
    fCDSSeriesAvailable->OnFilterRecord = [this](TDataSet& DataSet, bool& Accept) {
        CDSSeriesAVFilterRecord(DataSet, Accept);
    };
    // Each link first lets its handler bring filters and dependent lists into line and then asks
    // for a redraw. The callbacks can fire as soon as the lists get rows during creation; until
    // the window is initialised the handlers return without doing anything.
    fDataSourceManufacturer = std::make_unique<TListLink>(fCDSManufacturer, [this] {
        DataSourceManufacturerDataChange();
        GridsChanged();
    });
    fDataSourceSeries = std::make_unique<TListLink>(fCDSSeries, [this] {
        DataSourceSeriesDataChange();
        GridsChanged();
    });
    fDataSourceBase = std::make_unique<TListLink>(fCDSBase, [this] {
        DataSourceBaseDataChange();
        GridsChanged();
    });

    // LoadReferences declares the same four integer fields for the table it reads from disk and
    // then moves the rows over to this one. A field added here has to be added there as well.
    auto& defs = fCDSReferences->FieldDefs();
    for (const char* field : {"SearchRefNo", "SearchLineNo", "RefNo", "LineNo"})
        defs.Add(QLatin1String(field), ftInteger);
    fCDSReferences->CreateDataSet();
    // The index leads with the searched reference and line number, so a row can be found by the
    // pair that is looked for and then yields the matching RefNo and LineNo.
    fCDSReferences->SetIndexFieldNames(QStringLiteral("SearchRefNo;SearchLineNo"));
}

// Creates the actions, connects them and sets their first state. Menus, toolbar, grids and buttons
// share these objects, so enabling or hiding an action in one place changes it wherever it is
// shown.
void TFormControlValveDataBaseAdv::CreateActions() {
    const auto action = [this](QAction*& Field, const char* Name, const char16_t* Caption,
                               const char16_t* Hint, bool Checkable = false) {
        Field = NewAction(this, Name, Caption, Hint, Checkable);
    };
    action(ActionEditFavorites, "ActionEditFavorites", u"Favoriten verwalten", nullptr);
    action(ActionApply, "ActionApply", u"Uebernehmen", nullptr);
    action(ActionOk, "ActionOk", u"Ok", nullptr);
    action(ActionShowFavorites, "ActionShowFavorites", u"Favoriten", nullptr, true);
    action(ActionSuggestedValve, "ActionSuggestedValve", u"Empfehlung",
           u"Die Ventilauswahl auf empfohlene Armaturen filtern");
    action(ActionCheckValve, "ActionCheckValve", u"Ueberpruefen",
           u"Das gewaehlte Ventil nachrechnen und auf Eignung pruefen");
    action(ActionSelectedValve, "ActionSelectedValve", u"Aktuelles Ventil",
           u"Das aktuelle Ventil der Berechnung anwaehlen und die Ventilauswahl auf aehnliche "
           u"Ventile filtern");
    action(ActionNoFilter, "ActionNoFilter", u"Kein Filter", u"Alle Ventile ungefiltert anzeigen");
    action(ActionManufacturerInfo, "ActionManufacturerInfo", u"Information",
           u"Informationen zum Hersteller");
    action(ActionSeriesInfo, "ActionSeriesInfo", u"Information", u"Informationen zur Baureihe");
    action(ActionManufacturerHomePage, "ActionManufacturerHomePage", u"Homepage",
           u"Herstellerinformationen im Internet");
    action(ActionSeriesHomePage, "ActionSeriesHomePage", u"Homepage",
           u"Baureiheninformationen im Internet");
    action(ActionHelp, "ActionHelp", u"Hilfe", u"Hilfe");
    action(ActionPreferCv, "ActionPreferCv", u"Prefer Cv", nullptr, true);
    action(ActionPreferANSI, "ActionPreferANSI", u"Prefer ANSI", nullptr, true);
    action(ActionFilterManufacturer, "ActionFilterManufacturer", u"Hersteller ausblenden",
           u"Hersteller ohne geeignete Produkte ausblenden", true);

    connect(ActionEditFavorites, &QAction::triggered, this,
            [this] { ActionEditFavoritesExecute(); });
    connect(ActionApply, &QAction::triggered, this, [this] { ActionApplyExecute(); });
    connect(ActionOk, &QAction::triggered, this, [this] { ActionOkExecute(); });
    // The check mark follows the option, which the handler decides.
    connect(ActionShowFavorites, &QAction::triggered, this, [this] {
        // Qt has already flipped the check mark when triggered arrives, so it is put back first.
        // With an empty favourites list, for example, a click turns the mark on, this line turns
        // it off, and if the edit dialog is cancelled the option stays off with the mark agreeing.
        ActionShowFavorites->setChecked(FOnlyFavorites);
        ActionShowFavoritesExecute();
    });
    connect(ActionSuggestedValve, &QAction::triggered, this, [this] { SuggestValve(); });
    connect(ActionNoFilter, &QAction::triggered, this, [this] { ResetFilter(); });
    connect(ActionManufacturerInfo, &QAction::triggered, this,
            [this] { ActionManufacturerInfoExecute(); });
    connect(ActionSeriesInfo, &QAction::triggered, this, [this] { ActionSeriesInfoExecute(); });
    connect(ActionManufacturerHomePage, &QAction::triggered, this,
            [this] { OpenLink(FManufacturerLink); });
    connect(ActionSeriesHomePage, &QAction::triggered, this, [this] { OpenLink(FSeriesLink); });
    connect(ActionHelp, &QAction::triggered, this, [this] {
        // Without a help system the action does nothing.
        if (UHtmlHelp::FQHtmlHelp)
            UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, true);
    });
    connect(ActionPreferCv, &QAction::triggered, this,
            [this](bool Checked) { SetPreferCv(Checked); });
    connect(ActionPreferANSI, &QAction::triggered, this,
            [this](bool Checked) { SetPreferANSI(Checked); });
    connect(ActionFilterManufacturer, &QAction::triggered, this, [this](bool Checked) {
        SetFilterManufacturer(Checked);
        // The setter may settle on another value than the one clicked, so the mark is read back
        // from the option. setChecked does not emit triggered, hence this does not call the
        // handler again.
        ActionFilterManufacturer->setChecked(FFilterManufacturer);
    });
    connect(ActionSelectedValve, &QAction::triggered, this, [this] { GotoSelectedValve(false); });
    connect(ActionCheckValve, &QAction::triggered, this, [this] { ActionCheckValveExecute(); });
    // They work with a linked document only.
    for (QAction* a : {ActionSelectedValve, ActionSuggestedValve, ActionCheckValve})
        a->setVisible(false);
    // These start disabled because no row is known yet. DataSourceBaseDataChange enables OK and
    // Apply once there is a valve, DataSourceSeriesDataChange the series information, and
    // TakeLinks the home pages for which a link exists.
    for (QAction* a : {ActionOk, ActionApply, ActionSeriesInfo, ActionManufacturerHomePage,
                       ActionSeriesHomePage})
        a->setEnabled(false);
    addActions({ActionEditFavorites, ActionApply, ActionOk, ActionShowFavorites,
                ActionSuggestedValve, ActionCheckValve, ActionSelectedValve, ActionNoFilter,
                ActionManufacturerInfo, ActionSeriesInfo, ActionManufacturerHomePage,
                ActionSeriesHomePage, ActionHelp, ActionPreferCv, ActionPreferANSI,
                ActionFilterManufacturer});
}

// Builds the window from top to bottom: toolbar, header lines, the three grids, the boxes of the
// current valve, the tabs and the buttons. The width is fixed, while the splitter with the grids
// has the stretch and takes up extra height.
void TFormControlValveDataBaseAdv::CreateControls() {
    setFixedWidth(780);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);

    auto* toolBar = new QToolBar(T(u"Main Menu"), this);
    toolBar->setObjectName(QStringLiteral("dxBarManagerMainMenu"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Makes one toolbar button with a drop-down menu; a null entry in the list of actions becomes
    // a separator.
    const auto group = [this, toolBar](const char16_t* Caption,
                                       std::initializer_list<QAction*> Actions) {
        auto* menu = new QMenu(this);
        for (QAction* a : Actions) {
            if (a)
                menu->addAction(a);
            else
                menu->addSeparator();
        }
        auto* button = new QToolButton(toolBar);
        button->setText(T(Caption));
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        toolBar->addWidget(button);
        return menu;
    };
    group(u"Optionen", {ActionPreferCv, ActionPreferANSI, nullptr, ActionShowFavorites,
                        ActionEditFavorites, ActionFilterManufacturer});
    group(u"Hersteller", {ActionManufacturerInfo, ActionManufacturerHomePage});
    group(u"Baureihe", {ActionSeriesInfo, ActionSeriesHomePage});
    group(u"Ventil",
          {ActionSuggestedValve, ActionSelectedValve, ActionCheckValve, nullptr, ActionNoFilter});
    toolBar->addSeparator();
    for (QAction* a : {ActionShowFavorites, ActionSuggestedValve, ActionNoFilter})
        toolBar->addAction(a);
    auto* stretch = new QWidget(toolBar);
    stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(stretch);
    toolBar->addAction(ActionHelp);
    layout->addWidget(toolBar);

    fFilteredListHeader = new QLabel(
        T(u"Die Liste ist auf Grund einer Empfehlung auf geeignete Armaturen gefiltert"), this);
    fFilteredListHeader->setObjectName(QStringLiteral("cxFilteredListHeader"));
    QFont bold = fFilteredListHeader->font();
    bold.setBold(true);
    fFilteredListHeader->setFont(bold);
    layout->addWidget(fFilteredListHeader);
    fLabelCurrentNotShown = new QLabel(this);
    fLabelCurrentNotShown->setObjectName(QStringLiteral("cxLabelCurrentNotShown"));
    fLabelCurrentNotShown->setWordWrap(true);
    fLabelCurrentNotShown->setVisible(false);
    // The label acts as a link to the filter page. Its clicks and its hover look are handled in
    // eventFilter, since a plain QLabel has no clicked signal.
    fLabelCurrentNotShown->installEventFilter(this);
    layout->addWidget(fLabelCurrentNotShown);

    fSplitter = new QSplitter(Qt::Horizontal, this);
    fSplitter->setObjectName(QStringLiteral("SplitterGrids"));
    fSplitter->setChildrenCollapsible(false);
    // The model comes back through the reference parameter, so the caller's member is set during
    // the call. The list is captured by value as a pointer and handed to RowClicked, which lets
    // the three grids share one handler.
    const auto grid = [this](const char* Name, TListModel*& Model, const char16_t* Header,
                             TYRKClientDataSet* List) {
        return NewListGrid(fSplitter, Name, T(Header), Model,
                           [this, List](int Row) { RowClicked(List, Row); });
    };
    fGridManufacturer =
        grid("cxGridManufacturer", fModelManufacturer, u"Hersteller", fCDSManufacturer);
    fGridSeries = grid("cxGridSeries", fModelSeries, u"Baureihe", fCDSSeries);
    fGridBase = grid("cxGridBase", fModelBase, u"Ventil", fCDSBase);
    fGridManufacturer->addActions(
        {ActionEditFavorites, ActionManufacturerInfo, ActionManufacturerHomePage});
    fGridSeries->addActions({ActionSeriesInfo, ActionSeriesHomePage});
    fGridBase->addAction(ActionCheckValve);
    fSplitter->setStretchFactor(0, 2);
    fSplitter->setStretchFactor(1, 2);
    fSplitter->setStretchFactor(2, 3);
    fSplitter->setSizes({220, 220, 320});
    // handle(1) is the grip between the manufacturer and the series grid. SetHideManufacturer
    // hides it together with the manufacturer grid.
    fSplitter1 = fSplitter->handle(1);
    fSplitter1->setObjectName(QStringLiteral("Splitter1"));
    fSplitter->setMinimumHeight(190);
    // A double click on a valve counts as OK. The enabled state is tested so that it does nothing
    // while no valve can be applied.
    connect(fGridBase, &QTableView::doubleClicked, this, [this](const QModelIndex& Index) {
        if (Index.isValid() && ActionOk->isEnabled()) ActionOk->trigger();
    });
    connect(fSplitter, &QSplitter::splitterMoved, this, [this] { PlaceCaptionBoxes(); });
    layout->addWidget(fSplitter, 1);

    auto* currentCaption = new QLabel(T(u"Aktuelles Ventil der Berechnung"), this);
    currentCaption->setObjectName(QStringLiteral("cxLabelCurrentValve"));
    layout->addWidget(currentCaption);
    // The boxes stand under the grids they belong to (PlaceCaptionBoxes).
    auto* current = new QWidget(this);
    current->setObjectName(QStringLiteral("PanelCurrentValve"));
    const auto box = [current](const char* Name) {
        auto* edit = new QLineEdit(current);
        edit->setObjectName(QLatin1String(Name));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus);
        return edit;
    };
    fCurrentManufacturer = box("cxTextEditManufacturer");
    fCurrentSeries = box("cxTextEditSeries");
    fCurrentValve = box("cxTextEditValve");
    // The boxes lie in no layout, so the panel cannot derive its height from them. It is set from
    // the hint of one box plus two pixels, and PlaceCaptionBoxes sets position and width.
    current->setFixedHeight(fCurrentManufacturer->sizeHint().height() + 2);
    layout->addWidget(current);

    fPages = new QTabWidget(this);
    fPages->setObjectName(QStringLiteral("cxPageControl"));
    fPageFilters = CreateFilterPage();
    fPages->addTab(fPageFilters, T(u"Erweiterte Filter"));
    fMemoSeries = new QPlainTextEdit(fPages);
    fMemoSeries->setObjectName(QStringLiteral("cxDBMemoSeries"));
    fMemoSeries->setReadOnly(true);
    fPages->addTab(fMemoSeries, T(u"Information zur Baureihe"));
    fPageData = CreateDataPage();
    fPages->addTab(fPageData, T(u"Ventildaten"));
    fPageCalculation = CreateCalculationPage();
    fPages->addTab(fPageCalculation, T(u"Berechnungsdaten"));
    // The calculation tab stays hidden until SetSCM links a document and fills it. The page is
    // created now, so that its place among the tabs is fixed.
    fPages->setTabVisible(fPages->indexOf(fPageCalculation), false);
    fPageDBLink = CreateDBLinkPage();
    fPages->addTab(fPageDBLink, T(u"DB Link"));
    fPages->setFixedHeight(330);
    // Connected after the tabs have been added, because QTabWidget reports a change of the current
    // page when it gets its first one.
    connect(fPages, &QTabWidget::currentChanged, this, [this](int Index) { TabChanged(Index); });
    layout->addWidget(fPages);

    auto* buttons = new QHBoxLayout;
    // A button takes its caption from its action; a button without an action needs the text
    // instead and is connected by hand, as Cancel is.
    const auto button = [this, buttons](const char* Name, QAction* Action, const char16_t* Text) {
        return NewActionButton(this, buttons, Name, Action, Action ? Action->text() : T(Text));
    };
    buttons->addStretch();
    fButtonOk = button("ButtonOk", ActionOk, nullptr);
    fButtonOk->setText(T(u"OK"));
    fButtonOk->setDefault(true);
    QPushButton* cancel = button("ButtonCancel", nullptr, u"Abbrechen");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    fButtonApply = button("ButtonApply", ActionApply, nullptr);
    button("ButtonHelp", ActionHelp, nullptr);
    layout->addLayout(buttons);

    fGridTimer = new QTimer(this);
    fGridTimer->setSingleShot(true);
    // A single shot of zero milliseconds fires once the pending events are done. Changes of
    // manufacturer, series and valve that follow from one click each restart it and so end in one
    // RefreshGrids.
    fGridTimer->setInterval(0);
    connect(fGridTimer, &QTimer::timeout, this, [this] { RefreshGrids(); });
    // Tab follows the order of creation: the lists, the pages, the buttons.
}

TYRKcxCheckbox* TFormControlValveDataBaseAdv::NewFilterCheckBox(QWidget* Page,
                                                                tFilterOptions Option,
                                                                const char* Name,
                                                                const QString& Caption) {
    auto* box = new TYRKcxCheckbox(Page);
    box->setObjectName(QLatin1String(Name));
    box->setText(Caption);
    // The box is registered under its option, so the filter code reaches it by tFilterOptions
    // value and not by name. toggled also fires when the program sets the mark, so
    // CheckBoxFilterClick runs for that as well.
    fFilters[Option].CheckBox = box;
    connect(box, &QCheckBox::toggled, this, [this, box] { CheckBoxFilterClick(box); });
    return box;
}

// Makes a field bound by name to an item of the filter document. What the user types goes into
// that item, the document recalculates, and CalcSourceAValveFilterAfterCalculate picks the value
// up as a filter.
TCalcNumContainer* TFormControlValveDataBaseAdv::NewFilterField(QWidget* Page,
                                                                tFilterOptions Option,
                                                                const char* Item, int Width) {
    // The filter document's item with its unit and only the trouble-maker icon.
    auto* field = new TCalcNumContainer(Page);
    field->setObjectName(QStringLiteral("CalcNumContainer") + QLatin1String(Item));
    field->SetLabelStyle(lsNone);
    field->SetCalcInfoIcons(TCalcInfoIcons{iiTroubleMaker});
    field->SetCalcSource(fCalcSourceAValveFilter);
    field->SetCalcItemName(QLatin1String(Item));
    // The minimum is ten less than the wanted width, which leaves the grid layout some room: a
    // field of 165 may shrink to 155.
    field->setMinimumWidth(Width - 10);
    field->SetWidth(Width);
    fFilters[Option].Control = field;
    return field;
}

// Lays the filters out in seven columns: check box, item field and tolerance slider in 0 to 2, a
// gap in 3, then check box, combination box and warning mark in 4 to 6. Creating the controls also
// registers them in fFilters, on which InitFilters and the setters depend.
QWidget* TFormControlValveDataBaseAdv::CreateFilterPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheetFilter"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);

    const auto trackBar = [this, page](tFilterOptions Option, const char* Name, int Maximum) {
        auto* bar = new QSlider(Qt::Horizontal, page);
        bar->setObjectName(QLatin1String(Name));
        bar->setRange(0, Maximum);
        bar->setPageStep(1);
        bar->setFixedWidth(60);
        bar->setToolTip(T(u"Toleranz"));
        connect(bar, &QSlider::valueChanged, this,
                [this, Option](int Position) { TrackBarChanged(Option, Position); });
        return bar;
    };
    const auto combo = [this, page](tFilterOptions Option, const char* Name,
                                    const char16_t* Empty) {
        auto* c = new TFilterComboBox(page);
        c->setObjectName(QLatin1String(Name));
        c->setPlaceholderText(T(Empty));
        c->setMinimumWidth(185);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        fFilters[Option].Control = c;
        // The test of fFillingCombos keeps a refill of the lists from looking like a choice by the
        // user, since clear and setCurrentIndex emit the same signal.
        connect(c, &QComboBox::currentIndexChanged, this, [this, Option](int Index) {
            if (!fFillingCombos) ComboChanged(Option, Index);
        });
        c->OnCloseUp = [this, c] { cxComboBoxPropertiesCloseUp(c); };
        return c;
    };
    const auto image = [this, page](tFilterOptions Option, const char* Name) {
        auto* label = new QLabel(page);
        label->setObjectName(QLatin1String(Name));
        label->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
        label->setFixedSize(18, 18);
        // The mark starts hidden and is kept by option in fWarningImages, so that a check can show
        // it next to the filter concerned.
        label->setVisible(false);
        fWarningImages[Option] = label;
        return label;
    };
    // One row a filter: its check box, the item field or combination box
    // that holds its value (none for the plain ones) and the warning mark
    // of the current-valve check.
    struct TFilterRow {
        tFilterOptions Option;
        const char* Box;
        const char16_t* Caption;
        const char* Control;
        const char16_t* Empty;
        const char* Image;
    };
    // Control names an item of the filter document in this table, whereas in the next one it is
    // the object name of a combination box. The nine rows here fill the left half of the page in
    // the order given.
    const TFilterRow values[] = {
        {foManufacturer, "CheckBoxFilterManufacturer", u"Hersteller", "VManufacturer", nullptr,
         nullptr},
        {foSeries, "CheckBoxFilterSeries", u"Baureihe", "VSeries", nullptr, nullptr},
        {foSize, "CheckBoxFilterSize", u"Nennweite", "DNV", nullptr, nullptr},
        {foKvs, "CheckBoxFilterKvs", u"Kvs", "kvs", nullptr, nullptr},
        {foSeat, "CheckBoxFilterSeat", u"Sitzdurchmesser", "Seat", nullptr, nullptr},
        {foStroke, "CheckBoxFilterStroke", u"Hub", "Stroke", nullptr, nullptr},
        {fopMax, "CheckboxFilterpmax", u"Max. Druck", "pMaxValve", nullptr, nullptr},
        {fotMax, "CheckboxFiltertmax", u"Max. Temperatur", "tMaxValve", nullptr, nullptr},
        {fodpMax, "CheckboxFilterdpmax", u"Max. Differenzdruck", "ValveDpmax", nullptr, nullptr},
    };
    const TFilterRow choices[] = {
        {foValveType, "CheckBoxFilterValveType", u"Ventiltyp", "cxComboBoxValveType",
         u"Ventiltyp...", "cxImageValveType"},
        {foGlobeClass, "CheckBoxFilterGlobeClass", u"Innengarnitur", "cxComboBoxGlobeClass",
         u"Innengarnituren...", "cxImageGlobeClass"},
        {foValveChar, "CheckBoxFilterValveChar", u"Kennlinie", "cxComboBoxValveChar",
         u"Kennlinienart...", "cxImageValveChar"},
        {foHardClass, "CheckBoxFilterHardClass", u"Schutzmaßnahmen", "cxComboBoxHardClass",
         u"Schutzmaßnahmen...", "cxImageHardClass"},
        {foFlowDirection, "CheckBoxFilterFlowdirection", u"Anstroemung", "cxComboBoxFlowDirection",
         u"Anstroemung...", "cxImageFlowDirection"},
        {foFluidPhase, "CheckBoxFilterFluidPhase", u"Medium", "cxComboBoxFluidPhase", u"Medium...",
         "cxImageFluidPhase"},
        {foStandard, "CheckBoxFilterStandard", u"Baulaenge nach", "cxLookupComboBoxStandard", u"",
         "cxImageStandard"},
        {foBalanced, "CheckBoxFilterBalanced", u"Nur druckentlaste Ventile", nullptr, nullptr,
         "cxImageBalanced"},
        {foMultistage, "CheckBoxFilterMultistage", u"Nur Mehrstufenventile", nullptr, nullptr,
         "cxImageMultistage"},
        {foLowNoise, "CheckBoxFilterLowNoise", u"Nur schallarm", nullptr, nullptr,
         "cxImageLowNoise"},
        {foAntiCav, "CheckBoxFilterAntiCav", u"Nur Anti-Kavitation", nullptr, nullptr,
         "cxImageAntiCav"},
    };
    // Created row by row, so that Tab walks each row from its check box to
    // its tolerance.
    int row = 0;
    for (const TFilterRow& r : values) {
        grid->addWidget(NewFilterCheckBox(page, r.Option, r.Box, T(r.Caption)), row, 0);
        grid->addWidget(NewFilterField(page, r.Option, r.Control, 165), row, 1);
        QSlider* bar = nullptr;
        // Three of the measures have a tolerance. The slider positions run from 0 to 2 for series
        // and size and from 0 to 3 for the Kvs value; the other rows leave the third column empty.
        if (r.Option == foSeries)
            bar = fTrackBarSeries = trackBar(foSeries, "cxTrackBarSeries", 2);
        else if (r.Option == foSize)
            bar = fTrackBarSize = trackBar(foSize, "cxTrackBarSize", 2);
        else if (r.Option == foKvs)
            bar = fTrackBarKvs = trackBar(foKvs, "cxTrackBarKvs", 3);
        if (bar) grid->addWidget(bar, row, 2);
        ++row;
    }
    for (const auto& [bar, position] :
         {std::pair{fTrackBarSeries, FVSeriesAccuracy}, std::pair{fTrackBarSize, FVSizeAccuracy},
          std::pair{fTrackBarKvs, FVKvsAccuracy}}) {
        // The sliders take over the stored tolerances. Their signal is blocked, because
        // TrackBarChanged would treat the first position as a change made by the user.
        const QSignalBlocker block(bar);
        bar->setValue(position);
    }
    row = 0;
    for (const TFilterRow& r : choices) {
        QCheckBox* box = NewFilterCheckBox(page, r.Option, r.Box, T(r.Caption));
        // A filter without a value of its own, such as the one for balanced valves, is just a yes
        // or no, so its box spans the columns of box and combination box.
        if (r.Control) {
            grid->addWidget(box, row, 4);
            grid->addWidget(combo(r.Option, r.Control, r.Empty), row, 5);
        } else {
            grid->addWidget(box, row, 4, 1, 2);
        }
        grid->addWidget(image(r.Option, r.Image), row, 6);
        ++row;
    }
    // The combination boxes were registered as plain controls, so they are cast back here. The
    // members have to be set before FillComboBoxes, which addresses the lists one by one.
    fComboValveType = qobject_cast<QComboBox*>(fFilters[foValveType].Control);
    fComboGlobeClass = qobject_cast<QComboBox*>(fFilters[foGlobeClass].Control);
    fComboValveChar = qobject_cast<QComboBox*>(fFilters[foValveChar].Control);
    fComboHardClass = qobject_cast<QComboBox*>(fFilters[foHardClass].Control);
    fComboFlowDirection = qobject_cast<QComboBox*>(fFilters[foFlowDirection].Control);
    fComboFluidPhase = qobject_cast<QComboBox*>(fFilters[foFluidPhase].Control);
    fComboStandard = qobject_cast<QComboBox*>(fFilters[foStandard].Control);
    fComboStandard->setToolTip(T(u"Nur Ventile mit Baulaenge nach"));
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(3, 8);
    // The row below the longer half takes the spare height and keeps the filters at the top. With
    // eleven choices against nine values this is row 11.
    grid->setRowStretch(std::max(row, 9), 1);
    fFilters[foGlobeClass].CheckBox->setVisible(false);
    fComboGlobeClass->setVisible(false);
    return page;
}

// The two reference filters have a tab of their own, which CheckDBLink shows or hides. They use
// the same helpers as the filter page and so are ordinary entries of fFilters.
QWidget* TFormControlValveDataBaseAdv::CreateDBLinkPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheetDBLink"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(NewFilterCheckBox(page, foRef1, "CheckBoxFilterRef1", QStringLiteral("Ref1")),
                    0, 0);
    grid->addWidget(NewFilterField(page, foRef1, "Ref1", 240), 0, 1);
    grid->addWidget(NewFilterCheckBox(page, foRef2, "CheckBoxFilterRef2", QStringLiteral("Ref2")),
                    1, 0);
    grid->addWidget(NewFilterField(page, foRef2, "Ref2", 240), 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    return page;
}

// Content becomes the parent of the sheet, and AddSheetRows relies on that when it resizes the
// parent to fit. The width comes from the shared alignment object, plus twelve pixels for the
// margin.
TCustomAutoAlignGroupBox* TFormControlValveDataBaseAdv::NewSheet(QWidget* Content,
                                                                 const char* Name) {
    // A page of item rows as the module pages lay them out.
    auto* box = new TAutoAlignGroupBox(Content);
    box->setObjectName(QLatin1String(Name));
    box->SetShowFrame({});
    box->SetCalcNumContParam(fCalcNumContParam);
    box->SetCalcNumContAllign(fCalcNumContAllign);
    box->setGeometry(0, 0, fCalcNumContAllign->ScaledWidth() + 12, 30);
    return box;
}

// Adds one read-only row for each named item, in the order of the names. A name the module does
// not know is skipped, so a list can name items that a given linked document lacks.
void TFormControlValveDataBaseAdv::AddSheetRows(TCustomAutoAlignGroupBox* Sheet,
                                                TCalcSource* Source, TCalcModule* Module,
                                                std::initializer_list<const char*> Names) {
    for (const char* name : Names) {
        TCalcItem* item = Module ? Module->CalcItemByName(QLatin1String(name)) : nullptr;
        if (!item) continue;
        // Switches show as fields too: the sheets only show.
        QWidget* control = ItemControls::NewControlOfItem(
            item, Source, QStringLiteral("TCalcNumContainer"), QString(), Sheet, this,
            fCalcNumContParam, fCalcNumContAllign, false);
        // The first attempt asks for a number container even for switches; an item that cannot be
        // shown this way gets its default control. If that fails too, the row is left out.
        if (!control)
            control = ItemControls::NewDefaultControlOfItem(
                item, Source, QString(), Sheet, this, fCalcNumContParam, fCalcNumContAllign, false);
        if (!control) continue;
        if (auto* field = qobject_cast<TCalcNumContainer*>(control)) {
            field->SetReadOnly(true);
            // This field opens the details dialog made in CreateDocuments. It reads the linked
            // document through fCalcSourceSCM.
            if (item->Name() == u"Relii") field->SetDialog(fDRiDetails);
        }
        UModuleWindowPages::AddControl(Sheet, control);
    }
    Sheet->Loaded();
    // The scroll areas do not resize their widget, so the size of the content decides what can be
    // scrolled to. It is taken after Loaded, when the rows of the sheet are in place.
    Sheet->parentWidget()->resize(Sheet->width() + 4, Sheet->height() + 4);
}

// Builds the sheet for the data document. Its values come from FillSCMaValveData, which also hides
// the rows that say nothing about the focused valve.
QWidget* TFormControlValveDataBaseAdv::CreateDataPage() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("cxTabSheetValveData"));
    scroll->setWidgetResizable(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ValveDataContent"));
    fDataGroup = NewSheet(content, "AutoAlignGroupBoxValveData");
    AddSheetRows(fDataGroup, fCalcSourceAValveData, fSCMaValveData->GetMainCalcModuleaValve(),
                 {"ValveType",     "GlobeType",   "GlobeClass", "RotaryType", "BallValveType",
                  "ButterflyType", "ValveClass",  "HardClass",  "InwardFlow", "CharacteristicType",
                  "DNInlet",       "DNV",         "PN",         "PNclass",    "kvs",
                  "Seat",          "Stroke",      "tMinValve",  "tMaxValve",  "pMaxValve",
                  "ValveDpmax",    "SeatSealing", "nSt",        "LowNoise",   "AntiCav",
                  "BalancedTrim",  "Bellows",     "Ref1",       "Ref2"});
    scroll->setWidget(content);
    return scroll;
}

// The content stays empty, because its rows depend on the linked document. SetSCM creates them for
// a new document and deletes them before the next one.
QWidget* TFormControlValveDataBaseAdv::CreateCalculationPage() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("cxTabSheetCalculation"));
    scroll->setWidgetResizable(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("CalculationContent"));
    scroll->setWidget(content);
    return scroll;
}

void TFormControlValveDataBaseAdv::InitFilters() {
    // The check boxes and value controls were registered as they were made;
    // what stays is the description filter, which has neither.
    fFilters[foDescription] = {};
    for (tFilterItems& item : fFilters)
        item.Advanced = false;
    FillComboBoxes();
}

// Fills the choice lists with translated texts. Entries are in a fixed order and are addressed by
// position, so an insertion in the middle would shift the meaning of the entries after it.
void TFormControlValveDataBaseAdv::FillComboBoxes() {
    const QScopedValueRollback<bool> guard(fFillingCombos, true);
    const auto fill = [](QComboBox* Combo, const QStringList& Items) {
        // The position has to be read before clear, which resets it. It is restored if the new
        // list is long enough; otherwise nothing is chosen.
        const int index = Combo->currentIndex();
        Combo->clear();
        Combo->addItems(Items);
        Combo->setCurrentIndex(index < Combo->count() ? index : -1);
    };
    const auto tr = [](const char16_t* Text) { return Rtl::Translate(QString::fromUtf16(Text)); };
    fill(fComboValveChar, {tr(BasicDecl::cCharacteristicType[ctEqualPercentage]),
                           tr(BasicDecl::cCharacteristicType[ctLinear]),
                           tr(BasicDecl::cCharacteristicType[ctOnOff])});
    fill(fComboHardClass, {tr(BasicDecl::cCVHardClassShort[haNotHardened]),
                           tr(BasicDecl::cCVHardClassShort[haHardened]),
                           tr(BasicDecl::cCVHardClassShort[haHardOutlet]),
                           tr(BasicDecl::cCVHardClassShort[haSoftSeated]),
                           tr(BasicDecl::cCVHardClassShort[haCeramicTrim])});
    QStringList types;
    // Entry 0 is vtGlobe and each further entry is the next type, so a valve type is its position
    // plus vtGlobe.
    for (int t = vtGlobe; t <= vtSleevedPlugValves; ++t)
        types << tr(BasicDecl::cCVValveTypes[teCVValveTypes(t)]);
    fill(fComboValveType, types);
    fill(fComboGlobeClass,
         {BasicDecl::rsStandard(), tr(BasicDecl::cCVGlobeDetails[gdMultiholePlug]),
          tr(BasicDecl::cCVGlobeDetails[gdMultiChannel])});
    fill(fComboFlowDirection,
         {tr(BasicDecl::cCVInwardFlow[ifOpening]), tr(BasicDecl::cCVInwardFlow[ifClosing]),
          tr(BasicDecl::cCVInwardFlow[ifAny])});
    fill(fComboFluidPhase,
         {tr(BasicDecl::cCVApplication[apAll]), tr(BasicDecl::cCVApplication[apLiquid]),
          tr(BasicDecl::cCVApplication[apGasVapor])});
    // The building-length standards of the database, by key.
    const int32_t standard = VStandard();
    fComboStandard->clear();
    if (TClientDataSet* table = fDB->FluvonStandard; table && table->Active()) {
        // A clone has its own cursor, so walking the rows does not move the shared table.
        // FindField is used with a test, so a table without these two fields just leaves the list
        // empty.
        TYRKClientDataSet rows;
        rows.CloneCursor(table, true);
        const TField* id = rows.FindField(QStringLiteral("STANDARDID"));
        const TField* name = rows.FindField(QStringLiteral("STANDARDNAME"));
        if (id && name)
            for (rows.First(); !rows.Eof(); rows.Next())
                fComboStandard->addItem(name->AsString(), id->AsInteger());
    }
    fComboStandard->setCurrentIndex(fComboStandard->findData(standard));
}

void TFormControlValveDataBaseAdv::SetWarningText() {
    // The hint names the first tab, which is the filter page, so the pages must exist before this
    // runs. The translation is looked up with its %s still in place and the title is put in
    // afterwards.
    fLabelCurrentNotShown->setText(
        T(u"Die aktuelle Armatur erfuellt nicht alle selektierten Kriterien und wird daher nicht "
          u"angezeigt") +
        u' ' + T(u"(siehe: %s)").replace(QStringLiteral("%s"), fPages->tabText(0)));
}

void TFormControlValveDataBaseAdv::LoadUnitScheme() {
    // The program's unit scheme: the window's fields show its units, and
    // its units of the flow coefficient and the nominal size decide whether
    // Kv or Cv and DN or NPS come first.
    TUnitProp* units = fGlobalQuantityParams->GetUnitProp();
    try {
        TTempData scheme;
        scheme.SetIdentMarkerInt(UMainOptions::MainOptions()->UnitScheme());
        // An empty identification means that no scheme is chosen, and the units stay at their
        // defaults. The steps after the try block run in that case and after a failed load alike.
        if (!scheme.Ident().isEmpty())
            ExtCalcControls::LoadUnitScheme(scheme.Ident(), scheme.IsPrivate(), *units, false);
    } catch (const std::exception&) {
        // A scheme that cannot be read leaves the standard units.
    }
    fGlobalQuantityParams->ResetAllUnits();
    // Unit 0 of a quantity stands for Kv and for DN; another unit number selects Cv or NPS in the
    // database module. FormValueDialogCreate reads both answers back to set the two preferences.
    fDB->SetUseKv(units->BasicUnit(qKvCv) == 0);
    fDB->SetUseDIN(units->BasicUnit(qNominalDiameter) == 0);
}

QString TFormControlValveDataBaseAdv::ReferencesFile() {
    return Fluvon::Options::Base::PrivateAppDataFluvonPath() + QStringLiteral("/CDSReferences.cds");
}

QString TFormControlValveDataBaseAdv::MakerToolMarkerFile() {
    return Fluvon::Options::Base::PrivateAppDataFluvonPath() +
           QStringLiteral("/FisherSpecificationManager.mdb");
}

void TFormControlValveDataBaseAdv::CheckDBLink() {
    // The tab is shown when the marker file exists, whose content is not read, or when a reference
    // filter is already on. The test is repeated each time the window is shown, because a filter
    // can be set between creation and display.
    const bool visible = QFile::exists(MakerToolMarkerFile()) || FRef1() || FRef2();
    fPages->setTabVisible(fPages->indexOf(fPageDBLink), visible);
    TMCMaValve* data = fSCMaValveData->GetMainCalcModuleaValve();
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(data->Ref1()), static_cast<TCalcItem*>(data->Ref2())})
        if (!visible) item->SetDetailLevel(dlInvisible);
    if (visible) LoadReferences();
}

void TFormControlValveDataBaseAdv::LoadReferences() {
    const QString file = ReferencesFile();
    if (!QFile::exists(file)) return;
    // The table is read into its declared layout; a bad file is ignored.
    try {
        // The file goes into a scratch table first. If reading it throws, the move below is not
        // reached and fCDSReferences keeps what it had.
        TYRKClientDataSet read;
        auto& defs = read.FieldDefs();
        for (const char* field : {"SearchRefNo", "SearchLineNo", "RefNo", "LineNo"})
            defs.Add(QLatin1String(field), ftInteger);
        read.CreateDataSet();
        read.LoadFromFile(file);
        fCDSReferences->MoveDataFrom(read);
    } catch (const std::exception&) {
    }
}

// Brings the window into its starting state: units, preferences, tolerances and filters first,
// then the lists as clones of the database tables. Stored user settings are not read here but in
// InitDialog, so a caller can preset values in between.
void TFormControlValveDataBaseAdv::FormValueDialogCreate() {
    CheckDBLink();
    fFiltering = false;
    FSCM = nullptr;
    SetWarningText();

    LoadUnitScheme();
    // Both answers are taken before the setters run, because these write to fDB again. With Kv in
    // use, FPreferCv is first stored as true, so SetPreferCv(false) gets past its test for an
    // unchanged value and sets the units of the documents.
    const bool useKv = fDB->UseKv();
    const bool useDIN = fDB->UseDIN();
    // Stored as the opposite first, so that both setters act in full.
    FPreferANSI = useDIN;
    FPreferCv = useKv;
    SetPreferANSI(!useDIN);
    SetPreferCv(!useKv);

    FFilterManufacturer = false;
    FUnreferenced = false;
    // These tolerances, 1 for the series and 2 for size and Kvs, are the same ones SuggestValve
    // goes back to. A change of the defaults concerns both places.
    SetVSeriesAccuracy(1);
    SetVSizeAccuracy(2);
    SetVKvsAccuracy(2);
    TMCMaValve* filter = fSCMaValveFilter->GetMainCalcModuleaValve();
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(filter->Stroke()), static_cast<TCalcItem*>(filter->Ref1()),
          static_cast<TCalcItem*>(filter->Ref2())})
        item->SetDetailLevel(dlLow);

    InitFilters();
    fHideManufacturer = false;
    fFavorites = std::make_unique<TStringList>(true);
    fSuitableSeriesList.clear();
    // While the flag is off the lists are still being put together. The scope guard below turns it
    // on again, also when cloning throws.
    fDoSetBaseFilter = false;

    // The lists are cursors of their own; the tables' own filters stay off
    // while they are cloned.
    {
        const std::array<TClientDataSet*, 3> tables = {fDB->FOVManufacturer, fDB->FOVSeries,
                                                       fDB->FOVBase};
        // The former filter state of each table is remembered, as the tables are shared with the
        // rest of the program and must come out as they went in.
        std::array<bool, 3> filtered{};
        for (std::size_t i = 0; i < tables.size(); ++i) {
            filtered[i] = tables[i]->Filtered();
            tables[i]->SetFiltered(false);
        }
        const auto restore = qScopeGuard([&] {
            for (std::size_t i = 0; i < tables.size(); ++i)
                tables[i]->SetFiltered(filtered[i]);
            fDoSetBaseFilter = true;
        });
        if (fDB->FOVManufacturer->Active()) {
            // Unlike the other clones this one is made without a reset and takes over the settings
            // of the table. Filter and master are therefore cleared one by one before the list
            // gets its own sort order by name.
            fCDSManufacturer->CloneCursor(fDB->FOVManufacturer, false);
            fCDSManufacturer->SetFiltered(false);
            fCDSManufacturer->SetFilter(QString());
            fCDSManufacturer->SetMasterSource(nullptr);
            fCDSManufacturer->SetFilterOptions(TFilterOptions{foCaseInsensitive});
            fCDSManufacturer->SetIndexFieldNames(QStringLiteral("ManufacturerName"));
        }
        if (fDB->FOVSeries->Active()) {
            fCDSSeries->CloneCursor(fDB->FOVSeries, true);
            // The master link needs ManufacturerID as the leading index field; SeriesName behind
            // it sorts the series within a manufacturer. From here on, moving the manufacturer
            // cursor narrows the series list by itself.
            fCDSSeries->SetIndexFieldNames(QStringLiteral("ManufacturerID;SeriesName"));
            fCDSSeries->SetMasterFields(QStringLiteral("ManufacturerID"));
            fCDSSeries->SetMasterSource(fCDSManufacturer);
            fCDSSeries->SetFilterOptions(TFilterOptions{foCaseInsensitive});
            // The availability view and the list for names get no master, so they range over the
            // series of all manufacturers.
            fCDSSeriesAvailable->CloneCursor(fDB->FOVSeries, true);
            fCDSSeriesAvailable->SetFilterOptions(TFilterOptions{foCaseInsensitive});
            fCDSSeriesNames->CloneCursor(fDB->FOVSeries, true);
        }
        if (fDB->FOVBase->Active()) {
            fCDSBase->CloneCursor(fDB->FOVBase, true);
            // Valves are sorted by nominal size first and by flow coefficient within a size, then
            // by characteristic and pressure. The availability view uses SeriesID instead, because
            // it is asked by series.
            fCDSBase->SetIndexFieldNames(QStringLiteral("DNValue;Kvs;Cvs;CharTypeId;max_p"));
            fCDSBaseAvailable->CloneCursor(fDB->FOVBase, true);
            fCDSBaseAvailable->SetIndexFieldNames(QStringLiteral("SeriesID"));
            fCDSBaseAvailable->SetFilterOptions(TFilterOptions{foCaseInsensitive});
            // The handler is attached when the valve table carries the manufacturer's id.
            // ReadSettings ties the option to hide manufacturers to the same condition.
            if (fDB->ManIDinBase())
                fCDSBaseAvailable->OnFilterRecord = [this](TDataSet& DataSet, bool& Accept) {
                    CDSBaseAvailableFilterRecord(DataSet, Accept);
                };
        }
        for (TYRKClientDataSet* list :
             {fCDSSeries, fCDSBase, fCDSSeriesAvailable, fCDSBaseAvailable})
            if (list->Active()) FirstRow(list);
    }
    raise();
}

// ---- destruction ------------------------------------------------------------------------

TFormControlValveDataBaseAdv::~TFormControlValveDataBaseAdv() {
    FormValueDialogDestroy();
}

// Takes the window apart in reverse order of dependence: settings, timer, linked document,
// controls, list links, sources, documents. fPages is set to null on the way, and methods that can
// still be called test it.
void TFormControlValveDataBaseAdv::FormValueDialogDestroy() {
    // This has to come before fInitialized is cleared, since WriteSettings returns at once for a
    // window that was not initialised. It also needs fFavorites, which is released last.
    WriteSettings();
    fInitialized = false;
    fGridTimer->stop();
    // Unlinking deletes the fields of the calculation page, so it has to happen while that page
    // still exists.
    SetSCM(nullptr);
    // The controls go while their sources and documents still exist.
    delete fPages;
    fPages = nullptr;
    fDataSourceManufacturer.reset();
    fDataSourceSeries.reset();
    fDataSourceBase.reset();
    for (TCalcSource* source : {fCalcSourceAValveFilter, fCalcSourceAValveData, fCalcSourceSCM}) {
        // The handler is dropped before the module is unlinked, so a last calculation cannot call
        // back into a window that is half gone.
        source->OnAfterCalculate = nullptr;
        source->SetLinkedCalcModule(nullptr);
    }
    // The documents go before the message containers they post to.
    for (TSCMaValve*& document : {std::ref(fSCMaValveFilter), std::ref(fSCMaValveData)}) {
        document->SetActive(false);
        document->SetCalcMessages(nullptr);
        delete document;
        document = nullptr;
    }
    fFavorites.reset();
}

void TFormControlValveDataBaseAdv::WriteSettings() {
    // Settings the window never read are not overwritten.
    if (!fInitialized) return;
    // Each setting has its own try block: a failure to write one neither stops the others nor
    // escapes into the destructor that called this.
    try {
        Settings().WriteString(rkFileDialog, ofCVOnlyFavorites,
                               QString::number(FOnlyFavorites ? 1 : 0), rrmOnlyUser);
    } catch (const std::exception&) {
    }
    if (fDB->ManIDinBase()) try {
            Settings().WriteInt(rkFileDialog, ofCVFilterManufacturer, FFilterManufacturer ? 1 : 0,
                                rrmOnlyUser);
        } catch (const std::exception&) {
        }
    try {
        QStringList names;
        for (int i = 0; i < fFavorites->Count(); ++i)
            names << fFavorites->Strings(i);
        // The favourites are stored by name, one to a line. The manufacturer ids are not written;
        // ReadFavorites looks them up again from the names.
        Settings().WriteString(rkFileDialog, ofCVFavorites, names.join(QStringLiteral("\r\n")),
                               rrmOnlyUser);
    } catch (const std::exception&) {
    }
}

// ---- the linked document and the options ---------------------------------------------------

TCustomSCM3ControlValves* TFormControlValveDataBaseAdv::SCM() const {
    return FSCM.data();
}

// Links the window to a calculation or, with null, releases it. The rows of the calculation page
// are rebuilt when the document really changes; caption and visibility of the actions are
// refreshed on each call.
void TFormControlValveDataBaseAdv::SetSCM(TCustomSCM3ControlValves* Value) {
    QWidget* content = fPages ? qobject_cast<QScrollArea*>(fPageCalculation)->widget() : nullptr;
    if (Value != FSCM.data() && content) {
        // The fields of the former document go before its source lets go.
        for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            delete child;
    }
    // The comparison is kept in a variable because FSCM is overwritten in the next line while the
    // result is still needed twice below.
    const bool changed = Value != FSCM.data();
    FSCM = Value;
    if (changed) fCalcSourceSCM->SetLinkedCalcModule(Value);
    BuildCaption();
    for (QAction* a : {ActionSelectedValve, ActionSuggestedValve, ActionCheckValve})
        a->setVisible(Value != nullptr);
    if (!fPages) return;
    fPages->setTabVisible(fPages->indexOf(fPageCalculation), Value != nullptr);
    if (!Value || !changed || !content) return;
    TCustomAutoAlignGroupBox* sheet = NewSheet(content, "AutoAlignGroupBoxCalculation");
    // The module is asked of the source and not of the document, so the link made above must be in
    // place. Names the document does not offer are skipped by AddSheetRows.
    AddSheetRows(sheet, fCalcSourceSCM, fCalcSourceSCM->GetCalcModule(),
                 {"MaxU1", "MaxU2", "MinDN", "kv", "KvsSuggOpt", "kvsSuggMin", "kvsSuggMax",
                  "RecommendedCharacteristic", "LpAa", "Relii", "FlowState"});
    // A child widget added to a parent that is already visible stays hidden until it is shown
    // explicitly.
    sheet->show();
}

void TFormControlValveDataBaseAdv::SetHideManufacturer(bool Value) {
    fHideManufacturer = Value;
    fGridManufacturer->setVisible(!Value);
    if (fSplitter1) fSplitter1->setVisible(!Value);
    PlaceCaptionBoxes();
}

// Switches between Kv and Cv as the leading flow coefficient. The choice reaches both internal
// documents, the kvs item of the linked document if it has one, and the database module; after
// that the valve filter is renewed, so this has to be the last step.
void TFormControlValveDataBaseAdv::SetPreferCv(bool Value) {
    if (Value == FPreferCv) return;
    FPreferCv = Value;
    ActionPreferCv->setChecked(Value);
    const int32_t unit = Value ? 1 : 0;
    for (TSCMaValve* document : {fSCMaValveFilter, fSCMaValveData})
        document->GetMainCalcModuleaValve()->kvs()->SetCalcUnitNo(unit);
    if (auto* kvs = DocItem<TCalcParameter>(SCM(), "kvs")) kvs->SetCalcUnitNo(unit);
    fDB->SetUseKv(!Value);
    RefreshBaseFilter(true);
}

// Switches between DIN and ANSI as the leading standard. Seat and stroke change their unit in both
// internal documents, the pipe class of the linked document may change, and the size list is
// rebuilt before the valve filter is renewed.
void TFormControlValveDataBaseAdv::SetPreferANSI(bool Value) {
    if (Value == FPreferANSI) return;
    FPreferANSI = Value;
    ActionPreferANSI->setChecked(Value);
    const int32_t unit = Value ? 1 : 0;
    for (TSCMaValve* document : {fSCMaValveFilter, fSCMaValveData}) {
        TMCMaValve* m = document->GetMainCalcModuleaValve();
        m->Seat()->SetCalcUnitNo(unit);
        m->Stroke()->SetCalcUnitNo(unit);
    }
    if (TCustomSCM3ControlValves* document = SCM())
        if (TPipeClassSwitch* pipeClass = document->PipeClass()) {
            // Turning the option on moves any other standard to ANSI. Turning it off changes ANSI
            // to EN 1092 but leaves a document that already follows another standard alone.
            const tPipeClass standard = pipeClass->GetStandardId();
            if (Value && standard != pcANSI)
                pipeClass->SetStandardId(pcANSI);
            else if (!Value && standard == pcANSI)
                pipeClass->SetStandardId(pcEN1092);
        }
    fDB->SetUseDIN(!Value);
    // FillDNList picks the names by FPreferANSI, so the option has to be stored before this call.
    FillDNList();
    RefreshBaseFilter(true);
}

void TFormControlValveDataBaseAdv::FillDNList() {
    TMCMaValve* m = fSCMaValveFilter->GetMainCalcModuleaValve();
    TDataListSwitch* sizes[] = {m->DNV(), m->DNInlet()};
    // The chosen positions of both size switches are kept here, because the choice is cleared
    // before the lists are emptied.
    const int32_t states[] = {sizes[0]->GetSwitchStatus(), sizes[1]->GetSwitchStatus()};
    {
        const QScopedValueRollback<bool> guard(fWritingFilterItems, true);
        // Scope guards run in reverse order of declaration: the choices are put back first, and
        // fWritingFilterItems is reset after that. So the filter handler sees neither the emptied
        // lists nor the restoring, and the size filter is not dropped for a moment.
        const auto restore = qScopeGuard([&] {
            for (int i = 0; i < 2; ++i)
                sizes[i]->SetSwitchStatus(states[i]);
        });
        for (TDataListSwitch* size : sizes) {
            size->SetSwitchStatus(-1);
            size->RemoveAllValues();
        }
        TClientDataSet* table = fDB->FOVDNTable;
        if (table->Active()) {
            // The index is set on the table before cloning, and the clone, made without a reset,
            // takes it over. The sizes therefore enter the lists in ascending order.
            table->SetIndexFieldNames(QStringLiteral("DNValue"));
            TYRKClientDataSet rows;
            rows.CloneCursor(table, false);
            const TField* name = rows.FieldByName(FPreferANSI ? QStringLiteral("ANSIDNName")
                                                              : QStringLiteral("DNName"));
            for (rows.First(); !rows.Eof(); rows.Next()) {
                const QString text = name->AsString();
                // A size that has no name in the chosen system is left out of both lists.
                if (text.isEmpty()) continue;
                for (TDataListSwitch* size : sizes)
                    size->AddValue(text);
            }
        }
    }
    // The size field reads its list anew.
    m->DNV()->SetReadOnly(true);
    m->DNV()->SetReadOnly(false);
}

void TFormControlValveDataBaseAdv::SetFilterMode(tFilterMode Value) {
    if (Value == fFilterMode) return;
    fFilterMode = Value;
    static constexpr const char16_t* cHeaders[] = {
        u"Die Ventilauswahl ist auf Grund einer Empfehlung auf geeignete Armaturen gefiltert",
        u"Die Ventilauswahl ist auf die Daten der aktuellen Armatur gefiltert",
        u"Die Ventilauswahl ist auf Grund manueller Einstellungen gefiltert",
        u"Die Ventilauswahl enthaelt alle Armaturen der Datenbank und ist nicht gefiltert",
    };
    // The text is picked by the numeric value of the mode, so the array has to follow the order of
    // tFilterMode and needs an entry for each of its values.
    fFilteredListHeader->setText(T(cHeaders[Value]));
}

// ---- initialisation and stored settings ----------------------------------------------------

void TFormControlValveDataBaseAdv::ReadFavorites() {
    try {
        fFavorites->Clear();
        bool hosted = false;
        try {
            const auto& saas = Fluvon::SaaS::Configuration::SaaSConfiguration();
            // In a hosted installation with a limited set of manufacturers the list is prescribed
            // and replaces the user's own. If it cannot be obtained, or an exception interrupts
            // it, whatever was already entered is cleared and the stored favourites are read.
            hosted = saas.UseLimitedManufacturers() &&
                     saas.AssignManufacturers(*fFavorites, cmanControlValves);
        } catch (const std::exception&) {
            hosted = false;
        }
        if (!hosted) {
            fFavorites->Clear();
            bool found = false;
            fFavorites->SetText(
                Settings().ReadString(rkFileDialog, ofCVFavorites, QString(), found, rrmOnlyUser));
        }
        for (int i = 0; i < fFavorites->Count(); ++i) {
            // The stored names are turned into ids against the manufacturer list, which must have
            // its rows by now. A name that is not found stays in the list without an id object.
            const QVariant id =
                fCDSManufacturer->Lookup(QStringLiteral("ManufacturerName"), fFavorites->Strings(i),
                                         QStringLiteral("ManufacturerID"));
            if (id.isValid() && !id.isNull())
                fFavorites->PutObject(i, new TManufacturerNo(id.toInt()));
        }
    } catch (const std::exception&) {
        fFavorites->Clear();
    }
}

void TFormControlValveDataBaseAdv::ReadSettings() {
    ReadFavorites();
    bool found = false;
    // A manufacturer that was set before InitDialog takes precedence over the stored one. The
    // series is handled separately below: given a preset manufacturer but no series, the stored
    // series is still read.
    if (fVManufacturer.isEmpty()) {
        try {
            SetVManufacturer(Settings().ReadString(rkFileDialog, ofCVManufacturer, QString(), found,
                                                   rrmOnlyUser));
            SetVSeries(
                Settings().ReadString(rkFileDialog, ofCVSeries, QString(), found, rrmOnlyUser));
        } catch (const std::exception&) {
            SetVManufacturer(QString());
            SetVSeries(QString());
        }
    }
    if (fVSeries.isEmpty()) try {
            SetVSeries(
                Settings().ReadString(rkFileDialog, ofCVSeries, QString(), found, rrmOnlyUser));
        } catch (const std::exception&) {
        }
    int32_t only = 0;
    try {
        only = Settings()
                   .ReadString(rkFileDialog, ofCVOnlyFavorites, QStringLiteral("0"), found,
                               rrmOnlyUser)
                   .toInt();
    } catch (const std::exception&) {
    }
    // Stored as the opposite first, so that the setter acts in full.
    FOnlyFavorites = only == 0;
    // With a stored 1, FOnlyFavorites is first set to false and the setter then sees a change to
    // true; with 0 or an unreadable text it is the other way round.
    SetOnlyFavorites(only != 0);
    if (fDB->ManIDinBase()) {
        int32_t hide = 0;
        try {
            hide = Settings().ReadInt(rkFileDialog, ofCVFilterManufacturer, 0, found, rrmOnlyUser);
        } catch (const std::exception&) {
        }
        // Hiding manufacturers is taken over in combination with the favourites option. A stored 1
        // with FOnlyFavorites off therefore still gives false.
        SetFilterManufacturer(FOnlyFavorites && hide != 0);
        ActionFilterManufacturer->setEnabled(true);
    } else {
        SetFilterManufacturer(false);
        ActionFilterManufacturer->setEnabled(false);
    }
}

// Makes the window ready for use after creation: applies the filters, reads the settings and
// focuses a valve. It returns 0 when no valve is listed, 1 when each of the three lists holds a
// single row, and otherwise the number of rows in the availability view of the valves.
int32_t TFormControlValveDataBaseAdv::InitDialog() {
    SetManufacturerFilter(foAll, true);
    SetSeriesFilter(foAll, true);
    SetBaseFilter(foAll, true);
    ReadSettings();
    // The flag is set after the settings have been read, so the cursor moves they cause do not run
    // the handlers one by one. The handlers are called by hand further down.
    fInitialized = true;
    // Favourites and hiding read before the window was initialised reach
    // the availability views now.
    if (FOnlyFavorites || FFilterManufacturer)
        KeepRows([this] { SetBaseAvailableFilter(foAll, true); });
    // The manufacturer's id is noted as known, while the series id is set to minus one. The series
    // handler then sees a change if there is a series and builds the valve filter once.
    FActiveManId = CurrentId(fCDSManufacturer, "ManufacturerID");
    FActiveSerisId = -1;
    DataSourceSeriesDataChange();
    DataSourceBaseDataChange();

    int32_t result = 0;
    if (!fCDSBase->IsEmpty()) {
        fCDSBase->First();
        if (fCDSBase->RecordCount() == 1 && fCDSSeries->RecordCount() == 1 &&
            fCDSManufacturer->RecordCount() == 1)
            result = 1;
        else
            result = fCDSBaseAvailable->RecordCount();
    }
    // BuildCaption shows the selection taken here when no document is linked, so the two calls
    // must stay in this order.
    TakeSelection();
    BuildCaption();
    GridsChanged();
    return result;
}

void TFormControlValveDataBaseAdv::TakeSelection() {
    fSelManufacturer = CurrentText(fCDSManufacturer, "ManufacturerName");
    fSelSeries = CurrentText(fCDSSeries, "SeriesName");
    fSelValve = CurrentText(fCDSBase, "Caption");
    if (fSelValve.isEmpty() && !fCDSBase->IsEmpty())
        fSelValve = fDB->BuildValveName(*fCDSBase, *fCDSSeriesNames);
    // The id is minus one when no valve is focused, the same value the constructor starts with.
    fSelValveId = CurrentId(fCDSBase, "VALVEID");
}

void TFormControlValveDataBaseAdv::ResetFilter() {
    for (TYRKClientDataSet* list : {fCDSBase, fCDSSeries, fCDSManufacturer})
        list->DisableControls();
    {
        // Runs on every way out of the block. The batch is ended while the lists are still silent,
        // and their notifications come back after it, so the handlers meet the finished state and
        // not each step of it.
        const auto done = qScopeGuard([this] {
            SetFiltering(false);
            for (TYRKClientDataSet* list : {fCDSBase, fCDSSeries, fCDSManufacturer})
                list->EnableControls();
        });
        SetFiltering(true);
        for (const tFilterOptions option :
             {foSeries,     foManufacturer, foSize,      foKvs,       foSeat,       foStroke,
              foRef1,       foRef2,         fotMax,      fopMax,      fodpMax,      foDescription,
              foStandard,   foValveType,    foValveChar, foHardClass, foGlobeClass, foFlowDirection,
              foFluidPhase, foMultistage,   foBalanced,  foLowNoise,  foAntiCav})
            SetFiltered(option, false);
    }
    // The mode is set after the batch, so the header shows the state reached in the end and not
    // one of the steps.
    SetFilterMode(fmNoFilter);
    GridsChanged();
}

// Derives the filters from the requirements of the linked document and then looks for its current
// valve among what is left. It returns false without a document, or when the current valve does
// not pass the new filters; in the second case the hint label appears.
bool TFormControlValveDataBaseAdv::SuggestValve() {
    TCustomSCM3ControlValves* document = SCM();
    if (!document) return false;
    // The rows are remembered before the filters change, so that the user stays where he was if
    // those rows are still listed.
    const TBookmark manufacturer = fCDSManufacturer->GetBookmark();
    const TBookmark series = fCDSSeries->GetBookmark();
    const TBookmark valve = fCDSBase->GetBookmark();
    {
        fCDSManufacturer->DisableControls();
        fCDSSeries->DisableControls();
        const auto done = qScopeGuard([&] {
            fCDSManufacturer->EnableControls();
            fCDSSeries->EnableControls();
            SetFiltering(false);
            const auto back = [](TYRKClientDataSet* List, const TBookmark& Kept) {
                if (List->BookmarkValid(Kept))
                    List->GotoBookmark(Kept);
                else
                    FirstRow(List);
            };
            // From master to detail: moving the manufacturer changes which series are listed, so
            // the series can be restored only after it, and the valve last. A row that has been
            // filtered out is replaced by the first one.
            back(fCDSManufacturer, manufacturer);
            back(fCDSSeries, series);
            back(fCDSBase, valve);
        });
        SetFiltering(true);
        SetVSeriesAccuracy(1);
        SetVSizeAccuracy(2);
        SetVKvsAccuracy(2);
        SetFManufacturer(false);
        SetFSeries(false);

        // The smallest admissible size is preferred and the size in the document is the
        // substitute. If neither has a value, the size filter is switched off instead of filtering
        // by an NA.
        Extended size = DocValue(document, "MinDN");
        if (!IsAvail(size)) size = DocValue(document, "DNV");
        SetFSize(IsAvail(size));
        if (IsAvail(size)) SetVSize(size);

        // The first value available is used: the optimum suggestion, then its lower limit, then
        // the calculated coefficient. With no optimum, a lower limit of 25 and a calculated 18,
        // the filter is set to 25.
        Extended kvs = DocValue(document, "KvsSuggOpt");
        if (!IsAvail(kvs)) kvs = DocValue(document, "kvsSuggMin");
        if (!IsAvail(kvs)) kvs = DocValue(document, "kv");
        SetFKvs(IsAvail(kvs));
        if (IsAvail(kvs)) SetVKvs(kvs);

        SetFSeat(false);
        SetFStroke(false);
        SetFRef1(false);
        SetFRef2(false);

        // Temperature, pressure and differential pressure follow one pattern: a requirement that
        // is NA switches its filter off, another one becomes the filter value.
        const tValveRequirements requirements = document->ValveRequirements();
        SetFtMax(IsAvail(requirements.tMax));
        if (IsAvail(requirements.tMax)) SetVtMax(requirements.tMax);
        SetFpMax(IsAvail(requirements.pMax));
        if (IsAvail(requirements.pMax)) SetVpMax(requirements.pMax);
        SetFdpMax(IsAvail(requirements.dpMax));
        if (IsAvail(requirements.dpMax)) SetVdpMax(requirements.dpMax);

        SetFStandard(false);
        SetFValveType(false);

        // A flashing medium is neither plain liquid nor plain gas, so no filter on the medium is
        // set. A missing phase, reported as a negative status, is handled like a gas.
        if (DocChecked(document, "Flashing")) {
            SetFFluidPhase(false);
        } else {
            SetFFluidPhase(true);
            const int32_t phase = DocSwitchStatus(document, "Phase");
            SetVFluidPhase(phase >= 0 && BasicProc::TreatAsLiquid(TEPhase(phase)) ? 2 : 3);
        }

        const TCalcItem* recommended = DocItem<TCalcItem>(document, "RecommendedCharacteristic");
        // The characteristic is filtered when the document asks for a recommendation and the
        // recommended item is actually in use. A negative switch status then becomes rcUnknown.
        const bool withChar =
            DocChecked(document, "RecommendChar") && recommended && recommended->GetUtilized();
        SetFChar(withChar);
        if (withChar) {
            const int32_t status = DocSwitchStatus(document, "RecommendedCharacteristic");
            SetVChar(status >= 0 ? teRecommendedCharacteristic(status) : rcUnknown);
        }

        // haNotHardened means there is no demand; just the classes above it narrow the choice.
        SetFHardClass(requirements.SuggHardClass > haNotHardened);
        if (requirements.SuggHardClass > haNotHardened) SetVHardClass(requirements.SuggHardClass);

        SetFGlobeClass(false);
        SetFFlowDir(false);
        SetFMultiStage(BasicProc::IsMultiStage(requirements.SuggValveClass));
        SetFBalanced(false);
        SetFLowNoise(requirements.LowNoise);
        SetFAntiCav(requirements.AntiCav);
    }
    SetFilterMode(fmSuggested);

    const QString current = DocText(document, "OnlyFittingValves");
    // A document without a valve has nothing to miss, so this counts as success. Otherwise the
    // valve is sought by name together with the size the filter now holds.
    const bool result = current.isEmpty() || LocateBase(current, fVSize, true);
    fLabelCurrentNotShown->setVisible(!result);
    GridsChanged();
    return result;
}

// ---- rows and synchronisation -------------------------------------------------------------

int32_t TFormControlValveDataBaseAdv::CurrentId(TYRKClientDataSet* List, const char* Field) const {
    // A closed list, an empty one and a null field all give minus one, so callers can compare ids
    // without testing for rows first.
    if (!List->Active() || List->IsEmpty()) return -1;
    const TField* field = List->FieldByName(QString::fromLatin1(Field));
    return field->IsNull() ? -1 : field->AsInteger();
}

QString TFormControlValveDataBaseAdv::CurrentText(TYRKClientDataSet* List,
                                                  const char* Field) const {
    // Gives an empty text when the list is closed or has no rows; the callers compare it directly
    // with the texts of the document.
    if (!List->Active() || List->IsEmpty()) return QString();
    return List->FieldByName(QString::fromLatin1(Field))->AsString();
}

// Runs when the focused manufacturer changes or its list reports new data. When the user comes to
// the manufacturer of the linked document, the cursor of the series list is moved to the
// document's series as well.
void TFormControlValveDataBaseAdv::DataSourceManufacturerDataChange() {
    if (!fInitialized || fFiltering) return;
    TMCMaValve* filter = fSCMaValveFilter->GetMainCalcModuleaValve();
    if (FManufacturer()) filter->VManufacturer()->IsNotLongerCalculated();
    if (TCustomSCM3ControlValves* document = SCM()) {
        const QString name = CurrentText(fCDSManufacturer, "ManufacturerName");
        const QString series = DocText(document, "VSeries");
        if (DocText(document, "VManufacturer") == name &&
            series != CurrentText(fCDSSeries, "SeriesName"))
            fCDSSeries->Locate(QStringLiteral("SeriesName"), series,
                               TLocateOptions{loCaseInsensitive});
    }
    const int32_t id = CurrentId(fCDSManufacturer, "ManufacturerID");
    if (id == FActiveManId) return;
    // The id is noted before the filter is renewed, so a notification caused by the renewal finds
    // it unchanged and stops at the test above.
    FActiveManId = id;
    SetBaseAvailableFilter(foManufacturer, false);
}

void TFormControlValveDataBaseAdv::TakeLinks() {
    const bool german = fDB->LanguageNo() == 2;
    FManufacturerLink = RowLink(fCDSManufacturer, german);
    FSeriesLink = RowLink(fCDSSeries, german);
    // A series without a link of its own uses that of its manufacturer, so the series action stays
    // enabled as long as one of the two exists.
    if (FSeriesLink.isEmpty()) FSeriesLink = FManufacturerLink;
    ActionManufacturerHomePage->setEnabled(!FManufacturerLink.isEmpty());
    ActionSeriesHomePage->setEnabled(!FSeriesLink.isEmpty());
}

// Carries the data of the focused series into the filter items whose filters are off, then renews
// the valve list if the series is another one. It is also called directly, by InitDialog and after
// a calculation of the filter document.
void TFormControlValveDataBaseAdv::DataSourceSeriesDataChange() {
    if (!fInitialized || fFiltering) return;
    TMCMaValve* filter = fSCMaValveFilter->GetMainCalcModuleaValve();
    const bool rows = fCDSSeries->Active() && !fCDSSeries->IsEmpty();
    // Without a row there is no field, and intOr then returns its default. The code below thus
    // needs no test of its own for an empty series list.
    const auto field = [this, rows](const char* Name) -> const TField* {
        return rows ? fCDSSeries->FieldByName(QLatin1String(Name)) : nullptr;
    };
    const auto intOr = [&field](const char* Name, int32_t Default) {
        const TField* f = field(Name);
        return f && !f->IsNull() ? f->AsInteger() : Default;
    };
    if (FSeries()) filter->VSeries()->IsNotLongerCalculated();
    // The pattern repeats for each property: with an active filter the value belongs to the user
    // and is left alone; without one the item is marked as looked up and takes the value of the
    // series.
    if (FValveType()) {
        filter->ValveType()->IsNotLongerCalculated();
    } else {
        filter->ValveType()->IsLookedUpAgain(false);
        SetVValveType(intOr("ValveTypeId", -1));
    }
    if (!FStandard()) {
        // The standard has no item in the filter document, so the box is set directly. Its signal
        // is blocked, because ComboChanged would take this for a choice by the user.
        const QSignalBlocker block(fComboStandard);
        fComboStandard->setCurrentIndex(fComboStandard->findData(intOr("StandardId", -1)));
    }
    if (FFlowDir()) {
        filter->InwardFlow()->IsNotLongerCalculated();
    } else {
        filter->InwardFlow()->IsLookedUpAgain(false);
        const int32_t direction = intOr("FlowDirection", 0);
        // The table counts directions from one and the filter from zero: a stored 1 becomes 0, and
        // 0 or a missing value becomes minus one, no choice.
        SetVFlowDir(direction - 1);
    }
    if (FFluidPhase()) {
        filter->Application()->IsNotLongerCalculated();
    } else {
        filter->Application()->IsLookedUpAgain(false);
        SetVFluidPhase(intOr("Application", 0));
    }
    ActionSeriesInfo->setEnabled(rows);
    TakeLinks();
    fMemoSeries->setPlainText(SeriesDescription(fCDSSeries, fDB->LanguageNo() == 2));

    const int32_t id = CurrentId(fCDSSeries, "SeriesID");
    // The valve filter is rebuilt for another series, not for each notification. Storing the id
    // first keeps nested calls out, as with the manufacturer.
    if (id != FActiveSerisId) {
        FActiveSerisId = id;
        SetBaseFilter(foSeries, false);
    }
    // The flag is set while the call comes from a calculated filter value. Jumping to the valve of
    // the document would then pull the user away from what he is filtering for.
    if (fValveFilterChange) return;
    if (TCustomSCM3ControlValves* document = SCM()) {
        const QString valve = DocText(document, "OnlyFittingValves");
        // If manufacturer and series are those of the linked document, its valve is focused,
        // sought by name and size. The test against the present caption avoids a move when it is
        // already there.
        if (DocText(document, "VManufacturer") ==
                CurrentText(fCDSManufacturer, "ManufacturerName") &&
            DocText(document, "VSeries") == CurrentText(fCDSSeries, "SeriesName") &&
            valve != CurrentText(fCDSBase, "Caption"))
            LocateBase(valve, DocValue(document, "DNV"), true);
    }
}

// Runs for each change of the focused valve: it enables OK and Apply, refreshes the data sheet and
// passes the valve's properties to the filter items whose filters are off.
void TFormControlValveDataBaseAdv::DataSourceBaseDataChange() {
    if (!fInitialized) return;
    const bool rows = fCDSBase->Active() && !fCDSBase->IsEmpty();
    ActionApply->setEnabled(rows);
    ActionOk->setEnabled(rows);
    FillSCMaValveData();
    TMCMaValve* filter = fSCMaValveFilter->GetMainCalcModuleaValve();
    const std::pair<tFilterOptions, TCalcItem*> measures[] = {
        {foSize, filter->DNV()},       {foKvs, filter->kvs()},
        {foSeat, filter->Seat()},      {fopMax, filter->pMaxValve()},
        {fotMax, filter->tMaxValve()}, {fodpMax, filter->ValveDpmax()},
        {foStroke, filter->Stroke()}};
    // For the measures an active filter is just confirmed as user input. Their values are not
    // taken from the row, unlike the properties handled by follow below.
    for (const auto& [option, item] : measures)
        if (GetFiltered(option)) item->IsNotLongerCalculated();
    const auto intOf = [this, rows](const char* Name) {
        if (!rows) return -1;
        const TField* f = fCDSBase->FieldByName(QLatin1String(Name));
        return f->IsNull() ? -1 : f->AsInteger();
    };
    // With an active filter the item keeps the user's value; otherwise it is marked as looked up
    // and Take copies the value from the row. The mark comes first, so that the handler after the
    // calculation does not mistake the copy for typed input.
    const auto follow = [](bool Active, TCalcItem* Item, const std::function<void()>& Take) {
        if (Active) {
            Item->IsNotLongerCalculated();
        } else {
            Item->IsLookedUpAgain(false);
            Take();
        }
    };
    follow(FChar(), filter->CharacteristicType(), [&] {
        const int32_t id = intOf("CharTypeID");
        // The table counts from one: id 2 gives characteristic 1. A missing id, reported as minus
        // one, falls back to 0.
        SetVChar(teCharacteristicType(id > 0 ? id - 1 : 0));
    });
    follow(FHardClass(), filter->HardClass(), [&] {
        const int32_t id = intOf("Hardened");
        // An id outside the known classes, a missing one included, becomes 0, so the cast does not
        // produce a value beyond haCeramicBody.
        SetVHardClass(teCvHardClass(id > 0 && id <= haCeramicBody ? id : 0));
    });
    follow(FGlobeClass(), filter->GlobeClass(), [&] {
        const int32_t id = intOf("ValveTrimType");
        // The last decimal digit of the trim type carries the class: 21 is read as 1 and 20 as 0.
        // A missing type or a digit above gdMultiChannel gives 0.
        SetVGlobeClass(teCVGlobeDetails(id > 0 && id % 10 <= gdMultiChannel ? id % 10 : 0));
    });
    follow(FRef1(), filter->Ref1(), [&] { SetVRef1(CurrentText(fCDSBase, "Ref1")); });
    follow(FRef2(), filter->Ref2(), [&] { SetVRef2(CurrentText(fCDSBase, "Ref2")); });
    FActiveBaseId = intOf("VALVEID");
}

// Turns values entered in the filter document into filters. Each item is compared with the value
// stored in the window, and on a difference the setter takes it over; if the user typed it, the
// filter is switched on first.
void TFormControlValveDataBaseAdv::CalcSourceAValveFilterAfterCalculate() {
    // The filters it switches recalculate the documents: it runs once.
    if (!fInitialized || fWritingFilterItems || fSynchronising) return;
    const QScopedValueRollback<bool> once(fSynchronising, true);
    TMCMaValve* filter = fSCMaValveFilter->GetMainCalcModuleaValve();
    // A value the user entered is told apart from one copied out of a row by the input state. The
    // copied one is stored without switching a filter on.
    const auto typed = [](const TCalcItem* Item) { return Item->GetInputState() == isUser; };
    const auto text = [&](TCalcItem* Item, const QString& Current, tFilterOptions Option,
                          void (TFormControlValveDataBaseAdv::*Setter)(const QString&)) {
        const QString value = Item->GetText();
        if (value.isEmpty()) {
            // Clearing manufacturer or series switches the filter off, as there is nothing left to
            // filter by.
            SetFiltered(Option, false);
        } else if (value != Current) {
            if (typed(Item)) SetFiltered(Option, true);
            (this->*Setter)(value);
        }
    };
    text(filter->VManufacturer(), fVManufacturer, foManufacturer,
         &TFormControlValveDataBaseAdv::SetVManufacturer);
    text(filter->VSeries(), fVSeries, foSeries, &TFormControlValveDataBaseAdv::SetVSeries);

    const Extended size = StrFunc::GetDNValue(filter->DNV()->GetText());
    // Sizes are compared as numbers taken from the text, so the way a size is written does not
    // matter here. Three digits are enough for that; the measures below are compared to eight.
    if (!MathUtil::Equal(size, fVSize, 3)) {
        if (typed(filter->DNV())) SetFSize(true);
        SetVSize(size);
    }
    const auto number = [&](TCalcParameter* Item, Extended Current, tFilterOptions Option,
                            void (TFormControlValveDataBaseAdv::*Setter)(Extended)) {
        const Extended value = Item->GetValue();
        if (MathUtil::Equal(value, Current, 8)) return;
        if (typed(Item)) SetFiltered(Option, true);
        (this->*Setter)(value);
    };
    number(filter->kvs(), fVKvs, foKvs, &TFormControlValveDataBaseAdv::SetVKvs);
    number(filter->Seat(), fVSeat, foSeat, &TFormControlValveDataBaseAdv::SetVSeat);
    number(filter->Stroke(), fVStroke, foStroke, &TFormControlValveDataBaseAdv::SetVStroke);
    const auto reference = [&](TCalcItem* Item, const QString& Current, tFilterOptions Option,
                               void (TFormControlValveDataBaseAdv::*Setter)(const QString&)) {
        const QString value = Item->GetText();
        // Differs from the lambda for manufacturer and series: an emptied reference is passed on
        // like any other changed text and does not switch its filter off here.
        if (value == Current) return;
        if (typed(Item)) SetFiltered(Option, true);
        (this->*Setter)(value);
    };
    reference(filter->Ref1(), fVRef1, foRef1, &TFormControlValveDataBaseAdv::SetVRef1);
    reference(filter->Ref2(), fVRef2, foRef2, &TFormControlValveDataBaseAdv::SetVRef2);
    filter->Ref1()->SetDetailLevel(dlLow);
    filter->Ref2()->SetDetailLevel(dlLow);
    number(filter->pMaxValve(), fVPmax, fopMax, &TFormControlValveDataBaseAdv::SetVpMax);
    number(filter->tMaxValve(), fVTmax, fotMax, &TFormControlValveDataBaseAdv::SetVtMax);
    number(filter->ValveDpmax(), fVdPmax, fodpMax, &TFormControlValveDataBaseAdv::SetVdpMax);

    // Tells the series handler that it is called because of a filter value. It then updates the
    // properties and the valve list but does not move to the valve of the linked document.
    fValveFilterChange = true;
    const auto done = qScopeGuard([this] { fValveFilterChange = false; });
    DataSourceSeriesDataChange();
}

// Shows the focused valve on the data tab: its description is located in the database, written
// into the data document, and rows without content are hidden. It does nothing while another tab
// is in front; TabChanged calls it when the data tab is opened.
void TFormControlValveDataBaseAdv::FillSCMaValveData() {
    if (!fInitialized || !fPages || fPages->currentWidget() != fPageData) return;
    fCalcSourceAValveData->BeginUpdate();
    // The rows show or hide themselves when the update ends; only then can
    // the sheet close its gaps.
    const auto done = qScopeGuard([this] {
        fCalcSourceAValveData->EndUpdate(true);
        fDataGroup->RefreshVisible();
        fDataGroup->DefaultAlign();
        fDataGroup->parentWidget()->resize(fDataGroup->width() + 4, fDataGroup->height() + 4);
    });
    TMCMaValve* m = fSCMaValveData->GetMainCalcModuleaValve();
    tValveDescription& d = *m->GetValveDescription();
    const int32_t valve = CurrentId(fCDSBase, "VALVEID");
    try {
        // The exceptions lead to the handler below, so that no focused valve, a valve that is not
        // found and an error in the database all end in the same empty sheet.
        if (valve < 0) throw EDBInterface(QStringLiteral("no valve"));
        // The last two arguments hand over the preferences in reverse, as use of DIN and of Kv,
        // which matches SetUseDIN and SetUseKv in the setters.
        d.LocateValve(CurrentId(fCDSManufacturer, "ManufacturerID"),
                      CurrentId(fCDSSeries, "SeriesID"), valve, m->VManufacturer()->GetText(),
                      m->VSeries()->GetText(), fSCMaValveData->Identifier()->GetText(), QString(),
                      QString(), false, !FPreferANSI, !FPreferCv);
        if (!d.GetValveFound()) throw EDBInterface(QStringLiteral("no valve"));
        if (FPreferANSI) d.SetStandardId(2);
        fSCMaValveData->BeginSetValues();
        fSCMaValveData->SetDataByValveDescription();
    } catch (const std::exception&) {
        // Without a valve the sheet is empty.
        fSCMaValveData->Storno();
        return;
    }
    // A valve known by its Cvs alone shows it in the Kv base unit; the
    // display unit shows Cv when Cv is preferred.
    const Extended kvs = d.Getkvs();
    const Extended cvs = d.GetCvs();
    // Without a preference for Cv, a valve with Kvs 25 and Cvs 30 shows the 25. If Kvs is missing,
    // or Cv is preferred and available, the Cvs divided by the factor is stored, which is the same
    // quantity in the Kv unit.
    m->kvs()->SetValue((FPreferCv && IsAvail(cvs)) || !IsAvail(kvs) ? cvs / dmValveDB::cCvFactor
                                                                    : kvs);
    const auto show = [](TCalcItem* Item, bool Visible) {
        Item->SetDetailLevel(Visible ? dlLow : dlInvisible);
    };
    // A blank, as of a list's element "none", says nothing either.
    const auto told = [](const TCalcItem* Item) { return !Item->GetText().trimmed().isEmpty(); };
    // Pressure rating and pressure class exclude each other: the one of the system not in use is
    // hidden, the other appears if it has a text.
    if (FPreferANSI) {
        show(m->PN(), false);
        show(m->PNclass(), told(m->PNclass()));
    } else {
        show(m->PNclass(), false);
        show(m->PN(), told(m->PN()));
    }
    // The trim details of the other valve types have no text.
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(m->GlobeType()), static_cast<TCalcItem*>(m->RotaryType()),
          static_cast<TCalcItem*>(m->BallValveType()), static_cast<TCalcItem*>(m->ButterflyType()),
          static_cast<TCalcItem*>(m->ValveClass()), static_cast<TCalcItem*>(m->GlobeClass()),
          static_cast<TCalcItem*>(m->Seat()), static_cast<TCalcItem*>(m->Stroke()),
          static_cast<TCalcItem*>(m->Ref1()), static_cast<TCalcItem*>(m->Ref2()),
          static_cast<TCalcItem*>(m->tMinValve()), static_cast<TCalcItem*>(m->tMaxValve()),
          static_cast<TCalcItem*>(m->pMaxValve()), static_cast<TCalcItem*>(m->ValveDpmax()),
          static_cast<TCalcItem*>(m->BalancedTrim()), static_cast<TCalcItem*>(m->Bellows()),
          static_cast<TCalcItem*>(m->nSt()), static_cast<TCalcItem*>(m->SeatSealing())})
        show(item, told(item));
    // These two switches show a dash when they have nothing to say, so they are tested for it and
    // not for an empty text.
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(m->LowNoise()), static_cast<TCalcItem*>(m->AntiCav())})
        show(item, item->GetText() != u"-");
    // The references belong to the tab that is shown only with them.
    if (!fPages->isTabVisible(fPages->indexOf(fPageDBLink))) {
        // This has to follow the general loop, which shows the references as soon as they have a
        // text.
        show(m->Ref1(), false);
        show(m->Ref2(), false);
    }
}

void TFormControlValveDataBaseAdv::TabChanged(int Index) {
    if (!fInitialized) return;
    QWidget* page = fPages->widget(Index);
    if (page == fPageData) {
        FillSCMaValveData();
    } else if (page == fPageFilters && !FIsCOMServer) {
        // The reference filters have their controls on another tab. Going to the filter page drops
        // them, so that no filter acts unseen there; under COM control they are kept.
        SetFRef1(false);
        SetFRef2(false);
    }
}

// Fills the boxes below the grids. With a linked document they name its valve and stay empty if
// that valve does not come from the database; without one they show the selection noted by
// TakeSelection.
void TFormControlValveDataBaseAdv::BuildCaption() {
    QString texts[3];
    if (TCustomSCM3ControlValves* document = SCM()) {
        if (DocChecked(document, "ValveFromDatabase")) {
            texts[0] = DocText(document, "VManufacturer");
            texts[1] = DocText(document, "VSeries");
            texts[2] = DocText(document, "OnlyFittingValves");
        }
    } else {
        texts[0] = fSelManufacturer;
        texts[1] = fSelSeries;
        texts[2] = fSelValve;
    }
    QLineEdit* boxes[] = {fCurrentManufacturer, fCurrentSeries, fCurrentValve};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->setText(texts[i]);
        // A long name is shown from its beginning and not from its end; the tooltip holds it in
        // full.
        boxes[i]->setCursorPosition(0);
        boxes[i]->setToolTip(texts[i]);
    }
}

void TFormControlValveDataBaseAdv::PlaceCaptionBoxes() {
    // Each box stands under its grid, as wide as it.
    QWidget* panel = fCurrentManufacturer->parentWidget();
    const int height = fCurrentManufacturer->sizeHint().height();
    const auto under = [panel, height](QLineEdit* Box, const QTableView* Grid) {
        // Grid and panel have different parents, so both positions are mapped to the window and
        // subtracted. A grid at 232 with the panel at 6 puts the box at 226.
        const int x = Grid->mapTo(Grid->window(), QPoint(0, 0)).x() -
                      panel->mapTo(panel->window(), QPoint(0, 0)).x();
        Box->setGeometry(x, 0, Grid->width(), height);
    };
    fCurrentManufacturer->setVisible(!fHideManufacturer);
    // A hidden manufacturer grid has no useful position, so its box is hidden with it and left
    // where it is.
    if (!fHideManufacturer) under(fCurrentManufacturer, fGridManufacturer);
    under(fCurrentSeries, fGridSeries);
    under(fCurrentValve, fGridBase);
}

// ---- the grids --------------------------------------------------------------------------

void TFormControlValveDataBaseAdv::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    // A reference filter or the marker file may have come since the window was created, so the tab
    // is checked again before it is seen.
    CheckDBLink();
    // Requests for a redraw are dropped while the window is hidden. The grids are therefore filled
    // here directly and do not wait for the next change.
    RefreshGrids();
    PlaceCaptionBoxes();
}

void TFormControlValveDataBaseAdv::resizeEvent(QResizeEvent* Event) {
    TFormFluvon::resizeEvent(Event);
    PlaceCaptionBoxes();
}

bool TFormControlValveDataBaseAdv::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == fLabelCurrentNotShown) {
        // The label looks like a link as long as another page is in front. On the filter page
        // itself there is nowhere to go, so the hover look is left out.
        const bool other = fPages && fPages->currentWidget() != fPageFilters;
        QFont font = fLabelCurrentNotShown->font();
        switch (Event->type()) {
        case QEvent::MouseButtonRelease:
            if (fPages) fPages->setCurrentWidget(fPageFilters);
            break;
        case QEvent::Enter:
            if (other) {
                fLabelCurrentNotShown->setCursor(Qt::PointingHandCursor);
                font.setUnderline(true);
                fLabelCurrentNotShown->setFont(font);
                fLabelCurrentNotShown->setStyleSheet(QStringLiteral("color: palette(highlight);"));
            }
            break;
        case QEvent::Leave:
            // The look is reset without asking which page is shown, because a click may have
            // changed the page since the pointer entered.
            fLabelCurrentNotShown->unsetCursor();
            font.setUnderline(false);
            fLabelCurrentNotShown->setFont(font);
            fLabelCurrentNotShown->setStyleSheet(QStringLiteral("color: palette(link);"));
            break;
        default:
            break;
        }
    }
    // The events are passed on in each case; the filter reacts to them but does not consume them.
    return TFormFluvon::eventFilter(Watched, Event);
}

void TFormControlValveDataBaseAdv::GridsChanged() {
    // Asks for a redraw without doing it. A hidden window is skipped, since showEvent fills the
    // grids anyway, and so are requests that come from the redraw itself.
    if (isVisible() && !fRefreshingGrids) fGridTimer->start();
}

void TFormControlValveDataBaseAdv::RefreshGrids() {
    // A window nobody sees is not redrawn.
    if (!isVisible() || fRefreshingGrids) return;
    // Filling a grid can set off further notifications and selection changes. The flag keeps
    // GridsChanged from starting the timer again and RowClicked from moving a list.
    fRefreshingGrids = true;
    const auto done = qScopeGuard([this] { fRefreshingGrids = false; });
    // A direct call, as from showEvent, makes a waiting request superfluous.
    fGridTimer->stop();
    TCustomSCM3ControlValves* document = SCM();
    const QString docManufacturer = DocText(document, "VManufacturer");
    const QString docSeries = DocText(document, "VSeries");
    const QString docValve = DocText(document, "OnlyFittingValves");
    // The series of the document is set in bold under its own manufacturer alone, because another
    // manufacturer may have a series of the same name.
    const bool docManufacturerFocused =
        document && CurrentText(fCDSManufacturer, "ManufacturerName") == docManufacturer;
    FillListGrid(fGridManufacturer, fModelManufacturer, fCDSManufacturer, "ManufacturerName",
                 [&](TDataSet&, TListModel::TRow& Row) {
                     Row.Bold = document && Row.Text == docManufacturer;
                 });
    FillListGrid(fGridSeries, fModelSeries, fCDSSeries, "SeriesName",
                 [&](TDataSet&, TListModel::TRow& Row) {
                     Row.Bold = docManufacturerFocused && Row.Text == docSeries;
                 });
    FillListGrid(
        fGridBase, fModelBase, fCDSBase, "Caption", [&](TDataSet& Rows, TListModel::TRow& Row) {
            // Valve names are compared without regard to case. The empty text is ruled out first,
            // otherwise a row without a caption would count as the valve of a document that has
            // none.
            Row.Bold = !docValve.isEmpty() && Row.Text.compare(docValve, Qt::CaseInsensitive) == 0;
            Row.User = Rows.FieldByName(QStringLiteral("Flag"))->AsString() == u"U";
        });
    ActionManufacturerInfo->setEnabled(fCDSManufacturer->Active() && !fCDSManufacturer->IsEmpty());
    PlaceCaptionBoxes();
}

void TFormControlValveDataBaseAdv::RowClicked(TYRKClientDataSet* List, int Row) {
    // A click on the row that is already current needs no redraw, so one is requested when
    // MoveToRow reports a move.
    if (!fRefreshingGrids && MoveToRow(List, Row)) GridsChanged();
}

// ---- actions ----------------------------------------------------------------------------

bool TFormControlValveDataBaseAdv::OpenLink(const QString& Link) {
    // Links come from a table that users edit and import: only web
    // addresses are opened, never files or programs.
    const QUrl url = TFormEditManufacturer::WebLink(Link);
    // A link that is refused comes back as an invalid address; nothing is opened then and the
    // result is false.
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool TFormControlValveDataBaseAdv::EditFavorites() {
    TFormEditFQFavoritesDlg dialog(this);
    dialog.InitCDS(fDB->FOVManufacturer, QStringLiteral("ManufacturerName"));
    dialog.SetFavorites(*fFavorites);
    return dialog.exec() == QDialog::Accepted;
}

// Three cases: with the option on it is turned off; with it off and favourites present it is
// turned on; with no favourites yet the dialog opens first, and the option follows whether the
// list then has entries.
void TFormControlValveDataBaseAdv::ActionShowFavoritesExecute() {
    if (!FOnlyFavorites && fFavorites->IsEmpty()) {
        EditFavorites();
        SetOnlyFavorites(!fFavorites->IsEmpty());
    } else {
        SetOnlyFavorites(!FOnlyFavorites);
    }
}

void TFormControlValveDataBaseAdv::ActionEditFavoritesExecute() {
    if (!EditFavorites()) return;
    const bool was = FOnlyFavorites;
    // Turning the option off and on again makes the setter work with the edited list, as the value
    // alone would not have changed. If the list is now empty, the option stays off, since it would
    // hide all manufacturers.
    SetOnlyFavorites(false);
    if (was && !fFavorites->IsEmpty()) SetOnlyFavorites(true);
}

void TFormControlValveDataBaseAdv::ActionManufacturerInfoExecute() {
    ShowReadOnly<TFormEditManufacturer>(this, fCDSManufacturer);
}

void TFormControlValveDataBaseAdv::ActionSeriesInfoExecute() {
    ShowReadOnly<TFormEditSeries>(this, fCDSSeries);
}

void TFormControlValveDataBaseAdv::ActionOkExecute() {
    // The window closes when the valve could be applied. After a failure it stays open with a
    // result of 0, so the user can choose another one.
    if (ApplyValues())
        accept();
    else
        setResult(0);
}

void TFormControlValveDataBaseAdv::ActionApplyExecute() {
    // Applying leaves the window open. The result is set back to 0, which is QDialog::Rejected, so
    // that closing it later does not count as OK by itself.
    setResult(0);
    ApplyValues();
}
