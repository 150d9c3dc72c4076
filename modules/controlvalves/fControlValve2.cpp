/*
 * Lets the user pick a control valve through three dependent lists: manufacturer, series and
 * valve. The lists are clones of the database tables, so moving or filtering them leaves the
 * tables' own cursors alone. Bounds read from the linked calculation document become filter texts
 * for the valves; a second valve cursor finds out which series still have a match. List changes
 * come back through links that reapply the valve filter, mirror the current row in the combo boxes
 * and start a timer that redraws the grids. Initialisation must preselect the document's valve
 * before the filters move the lists, and taking over writes the names back into the document.
 */
#include "modules/controlvalves/fControlValve2.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncBasic.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/controls/ItemControls.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/windows/UModuleWindowPages.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/ValveListViews.h"
#include "modules/controlvalves/fControlValve4.h"
#include "modules/controlvalves/fSeries.h"
#include "shared/forms/FEditManufacturer.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

using namespace ValveListViews;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// The German literal is what the translator is asked for, so rewording one in this file also
// changes the text that is looked up.
QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// Numbers in filter texts are written independent of the user's format.
QString G(Extended Value) {
    // %g keeps six significant digits and a decimal point: 9.5 stays "9.5" and 10.98294 becomes
    // "10.9829". The bounds in a filter are therefore rounded, which the tolerances in
    // AddValveConditions easily outweigh.
    return QString::asprintf("%g", double(Value));
}

// The last argument chooses how the term is joined: true here for conditions that must all hold,
// while anyOf in AddValveConditions passes false for alternatives.
void And(QString& Filter, const QString& Term) {
    StrFunc::AddToFilter(Filter, Term, true);
}

// A Cv-rated valve is compared by its Kv value: Kv = Cv / 1.156..., so a Kv
// bound b is the Cv bound b · 1.156...
constexpr Extended cCvPerKv = 1.15609922074612L;

// Either rating is enough, and the Null tests keep a missing rating from deciding. For a bound of
// 9.5 the text asks for KVS >= 9.5 or CVS >= 10.9829. It is an open "or" of two groups, so it must
// be joined to other terms through And and not by plain concatenation.
QString KvsAtLeast(Extended Bound) {
    return QStringLiteral("((KVS >= %1) and (KVS <> Null)) or ((CVS >= %2) and (CVS <> Null))")
        .arg(G(Bound), G(Bound * cCvPerKv));
}

// Counterpart of KvsAtLeast for the upper end: a bound of 30 gives KVS <= 30 or CVS <= 34.683.
QString KvsAtMost(Extended Bound) {
    return QStringLiteral("((KVS <= %1) and (KVS <> Null)) or ((CVS <= %2) and (CVS <> Null))")
        .arg(G(Bound), G(Bound * cCvPerKv));
}

// Qt keeps override cursors on a stack, so these scopes may nest, as when SetBaseFilter runs
// inside InitCalcComponents. A copy would pop the stack twice for one push, hence the deleted copy
// operations.
struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Runs Change with the controls of the lists disabled, enabling them again
// also after an error.
template <class F>
void WithControlsDisabled(std::initializer_list<TYRKClientDataSet*> Lists, F&& Change) {
    for (TYRKClientDataSet* list : Lists)
        list->DisableControls();
    // Change may return early, as the one in ApplyValues does; the guard still gives each list one
    // EnableControls for its one DisableControls.
    const auto enable = qScopeGuard([&Lists] {
        for (TYRKClientDataSet* list : Lists)
            list->EnableControls();
    });
    Change();
}

// The smaller of two sizes; an undefined one counts as larger than any other.
Extended SmallerSize(Extended A, Extended B) {
    // With both sizes undefined this returns B, which is undefined itself, so the caller's IsAvail
    // test still tells that there is no size.
    if (!IsAvail(A)) return B;
    if (!IsAvail(B)) return A;
    return std::min(A, B);
}

} // namespace

// The numeric bounds start undefined because AddValveConditions tests each with IsAvail: a bound
// that was not filled in adds no condition, whereas a zero would filter.
tCompactValveBounds::tCompactValveBounds()
    : MinDN(NA()), D(NA()), q(NA()), r(NA()), pDesign(NA()) {}

// ---- creation ---------------------------------------------------------------------------

TFormControlValveDataBase::TFormControlValveDataBase(QWidget* AOwner) : TFormValueDialog(AOwner) {
    setObjectName(QStringLiteral("FormControlValveDataBase"));
    setWindowTitle(T(u"Stellventildaten"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    fDB = dmValveDB::DataModuleVDB();
    fHideManufacturer = false;
    FShowEnhancedInfo = true;
    // While this is false, SetBaseFilter and GetSuitableSeries return at once. InitCalcComponents
    // turns it on after the filter flags have their starting values.
    fDoSetBaseFilter = false;
    fSeriesRefresh = false;
    // The order matters: the grids capture the list pointers, and the buttons and grids take the
    // actions. The lists are opened last because their links can then fire, and the handlers reach
    // into the combo boxes, the memo and the grid timer.
    CreateDataSets();
    CreateActions();
    CreateControls();
    CloneLists();
    raise();
}

TFormControlValveDataBase::~TFormControlValveDataBase() {
    // The timer and the links hold handlers that use this window's members. They are stopped and
    // dropped here, while those members still exist, so that nothing that happens to the lists in
    // the base destructors calls back into them.
    fGridTimer->stop();
    fDataSourceManufacturer.reset();
    fDataSourceSeries.reset();
    fDataSourceBase.reset();
}

void TFormControlValveDataBase::CreateDataSets() {
    const auto list = [this](const char* Name) { return NewList(this, Name); };
    fCDSManufacturer = list("CDSManufacturer");
    fCDSSeries = list("CDSSeries");
    fCDSBase = list("CDSBase");
    // A second cursor over the valves: GetSuitableSeries walks it through all series without
    // moving the row the user sees in fCDSBase.
    fCDSSearchBase = list("fCDSSearchBase");
    fCDSSeriesNames = list("CDSSeriesNames");
    // The valve's display name; its series is looked up in a cursor of its
    // own so that naming a valve never moves the series list.
    fCDSBase->AddCalcField(QStringLiteral("Caption"), ftWideString, 255);
    fCDSBase->SetAutoCalcFields(false);
    fCDSBase->OnCalcFields = [this](TDataSet& DataSet) {
        DataSet.FieldByName(QStringLiteral("Caption"))
            ->SetAsString(fDB->BuildValveName(DataSet, *fCDSSeriesNames));
    };
    // A new manufacturer needs no work here beyond the redraw: fCDSSeries is its detail list (see
    // CloneLists), and the series link below does the rest.
    fDataSourceManufacturer =
        std::make_unique<TListLink>(fCDSManufacturer, [this] { GridsChanged(); });
    fDataSourceSeries = std::make_unique<TListLink>(fCDSSeries, [this] {
        DataSourceSeriesDataChange();
        GridsChanged();
    });
    // The valve row decides whether OK and Apply are enabled, so this link must exist before
    // fCDSBase is opened.
    fDataSourceBase = std::make_unique<TListLink>(fCDSBase, [this] {
        DataSourceBaseDataChange();
        GridsChanged();
    });
}

void TFormControlValveDataBase::CreateActions() {
    const auto action = [this](QAction*& Field, const char* Name, const char16_t* Caption,
                               const char16_t* Hint) {
        Field = NewAction(this, Name, Caption, Hint);
    };
    action(ActionOk, "ActionOk", u"OK", nullptr);
    action(ActionApply, "ActionApply", u"Uebernehmen", nullptr);
    action(ActionHelp, "ActionHelp", u"Hilfe", u"Hilfe");
    action(ActionSeriesInfo, "ActionSeriesInfo", u"Information", u"Informationen zur Baureihe");
    action(ActionManufacturerInfo, "ActionManufacturerInfo", u"Information",
           u"Informationen zum Hersteller");
    action(ActionSeriesHomePage, "ActionSeriesHomePage", u"Homepage",
           u"Baureiheninformationen im Internet");
    action(ActionManufacturerHomePage, "ActionManufacturerHomePage", u"Homepage",
           u"Herstellerinformationen im Internet");
    // These four start disabled because no row is current yet. The link setters enable the home
    // pages once there is an address, and DataSourceBaseDataChange enables OK and Apply once there
    // is a valve.
    ActionSeriesHomePage->setEnabled(false);
    ActionManufacturerHomePage->setEnabled(false);
    ActionOk->setEnabled(false);
    ActionApply->setEnabled(false);
    connect(ActionOk, &QAction::triggered, this, [this] { ActionOkExecute(); });
    connect(ActionApply, &QAction::triggered, this, [this] { ActionApplyExecute(); });
    connect(ActionHelp, &QAction::triggered, this, [this] { ActionHelpExecute(); });
    connect(ActionSeriesInfo, &QAction::triggered, this, [this] { ShowSeriesInfo(); });
    connect(ActionManufacturerInfo, &QAction::triggered, this,
            [this] { ShowReadOnly<TFormEditManufacturer>(this, fCDSManufacturer); });
    // The address is read when the action fires, not when it is connected, so it belongs to the
    // series that is current at that moment.
    connect(ActionSeriesHomePage, &QAction::triggered, this,
            [this] { TFormControlValveDataBaseAdv::OpenLink(FSeriesLink); });
    connect(ActionManufacturerHomePage, &QAction::triggered, this,
            [this] { TFormControlValveDataBaseAdv::OpenLink(FManufacturerLink); });
}

void TFormControlValveDataBase::CreateControls() {
    resize(640, 680);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    fSplitter = new QSplitter(Qt::Horizontal, this);
    fSplitter->setObjectName(QStringLiteral("SplitterGrids"));
    fSplitter->setChildrenCollapsible(false);
    // Builds one grid and ties it to its list. The list pointer is captured by value, so
    // CreateDataSets must have run before.
    const auto grid = [this](const char* Name, TListModel*& Model, const char16_t* Header,
                             TYRKClientDataSet* List) {
        return NewListGrid(fSplitter, Name, T(Header), Model,
                           [this, List](int Row) { RowClicked(List, Row); });
    };
    // The splitter shows the grids in the order they are created. SetHideManufacturer counts on
    // the manufacturers being the first, as it hides the handle after them by its index.
    fGridManufacturer =
        grid("cxGridManufacturer", fModelManufacturer, u"Hersteller", fCDSManufacturer);
    fGridSeries = grid("cxGridCDSSeries", fModelSeries, u"Baureihe", fCDSSeries);
    fGridBase = grid("cxGridCDSBase", fModelBase, u"Ventilauswahl", fCDSBase);
    fGridManufacturer->addActions({ActionManufacturerInfo, ActionManufacturerHomePage});
    fGridSeries->addActions({ActionSeriesInfo, ActionSeriesHomePage});
    // Only the valve grid has a stretch factor, so extra width of the window goes to it, while the
    // other two keep about the widths set below.
    fSplitter->setStretchFactor(0, 0);
    fSplitter->setStretchFactor(1, 0);
    fSplitter->setStretchFactor(2, 1);
    fSplitter->setSizes({150, 212, 266});
    // A double click goes through ActionOk, so it does nothing while the valve list has no row to
    // take over.
    connect(fGridBase, &QTableView::doubleClicked, this, [this](const QModelIndex& Index) {
        if (Index.isValid() && ActionOk->isEnabled()) ActionOk->trigger();
    });
    layout->addWidget(fSplitter, 1);

    fPanelInfos = new QWidget(this);
    fPanelInfos->setObjectName(QStringLiteral("PanelInfos"));
    fPanelInfos->setFixedHeight(309);
    auto* infos = new QGridLayout(fPanelInfos);
    infos->setContentsMargins(0, 0, 0, 0);
    infos->setSpacing(4);

    fPanelData = new QGroupBox(T(u"Ventildaten"), fPanelInfos);
    fPanelData->setObjectName(QStringLiteral("PanelData"));
    auto* data = new QVBoxLayout(fPanelData);
    data->setContentsMargins(4, 4, 4, 4);
    // These two objects are shared by the group box below and by the fields that BuildDataRows
    // adds later, which is why they are members and not locals.
    fCalcNumContParam = new TCalcNumContParam(this);
    fCalcNumContParam->setObjectName(QStringLiteral("CalcNumContParam"));
    fCalcNumContAllign = new TCalcNumContAllign(this);
    fCalcNumContAllign->setObjectName(QStringLiteral("CalcNumContAllign"));
    fCalcNumContAllign->SetWidth(370);
    auto* box = new TAutoAlignGroupBox(fPanelData);
    box->setObjectName(QStringLiteral("AutoAlignGroupBoxData"));
    box->SetShowFrame({});
    box->SetCalcNumContParam(fCalcNumContParam);
    box->SetCalcNumContAllign(fCalcNumContAllign);
    fDataGroup = box;
    data->addWidget(box);
    data->addStretch();
    infos->addWidget(fPanelData, 0, 0);

    fPanelOptions = CreateFilterGroup();
    fPanelOptions->setFixedWidth(232);
    infos->addWidget(fPanelOptions, 0, 1);

    fPanelSeriesInfo = new QGroupBox(T(u"Information zur Baureihe"), fPanelInfos);
    fPanelSeriesInfo->setObjectName(QStringLiteral("PanelSeriesInfo"));
    auto* seriesInfo = new QHBoxLayout(fPanelSeriesInfo);
    seriesInfo->setContentsMargins(4, 4, 4, 4);
    fMemoSeries = new QPlainTextEdit(fPanelSeriesInfo);
    fMemoSeries->setObjectName(QStringLiteral("cxDBMemoSeries"));
    fMemoSeries->setReadOnly(true);
    seriesInfo->addWidget(fMemoSeries, 1);
    auto* seriesButtons = new QVBoxLayout;
    // The button name is the action name with its six-letter prefix exchanged: "ActionSeriesInfo"
    // gives "ButtonSeriesInfo". An action added here must have a name that begins with "Action".
    for (QAction* a : {ActionSeriesInfo, ActionSeriesHomePage})
        NewActionButton(fPanelSeriesInfo, seriesButtons,
                        ("Button" + a->objectName().mid(6)).toLatin1().constData(), a, a->text());
    seriesButtons->addStretch();
    seriesInfo->addLayout(seriesButtons);
    fPanelSeriesInfo->setFixedHeight(81);
    infos->addWidget(fPanelSeriesInfo, 1, 0, 1, 2);
    infos->setRowStretch(0, 1);
    layout->addWidget(fPanelInfos);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* Name, QAction* Action, const QString& Text) {
        return NewActionButton(this, buttons, Name, Action, Text);
    };
    button("ButtonHelp", ActionHelp, ActionHelp->text());
    buttons->addStretch();
    QPushButton* ok = button("ButtonOk", ActionOk, T(u"OK"));
    ok->setDefault(true);
    QPushButton* cancel = button("ButtonCancel", nullptr, T(u"Abbrechen"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    button("ButtonApply", ActionApply, ActionApply->text());
    layout->addLayout(buttons);

    // A single shot with interval 0 fires when control returns to the event loop. Starting it
    // again before that only restarts it, so many list changes in one step end in one redraw.
    fGridTimer = new QTimer(this);
    fGridTimer->setSingleShot(true);
    fGridTimer->setInterval(0);
    connect(fGridTimer, &QTimer::timeout, this, [this] { RefreshGrids(); });
    FillComboBoxes();
    // Tab follows the order of creation: the lists, the data, the filters,
    // the series information, the buttons.
}

QWidget* TFormControlValveDataBase::CreateFilterGroup() {
    auto* group = new QGroupBox(T(u"Filter"), fPanelInfos);
    group->setObjectName(QStringLiteral("PanelOptions"));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    int row = 0;
    // Makes one filter check box and connects it to the setter of its flag. It does not place the
    // box in the grid; combo, line and the Kvs row do that.
    const auto check = [&](TYRKcxCheckbox*& Box, const char* Name, const char16_t* Caption,
                           const char16_t* Hint, void (TFormControlValveDataBase::*Setter)(bool)) {
        Box = new TYRKcxCheckbox(group);
        Box->setObjectName(QLatin1String(Name));
        if (Caption) Box->setText(T(Caption));
        if (Hint) Box->setToolTip(T(Hint));
        TYRKcxCheckbox* box = Box;
        // clicked fires for the user's clicks only and not for setChecked, so a setter that
        // updates its own box is not called a second time.
        connect(box, &QCheckBox::clicked, this,
                [this, box, Setter] { (this->*Setter)(box->isChecked()); });
        return box;
    };
    // Puts a check box and its combo box side by side and moves on to the next row; row is shared
    // with the rows added below.
    const auto combo = [&](TFilterComboBox*& Combo, const char* Name, const char16_t* Hint,
                           TYRKcxCheckbox* Box) {
        Combo = new TFilterComboBox(group);
        Combo->setObjectName(QLatin1String(Name));
        Combo->setToolTip(T(Hint));
        Combo->setMinimumContentsLength(18);
        Combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        grid->addWidget(Box, row, 0);
        grid->addWidget(Combo, row, 1);
        ++row;
    };
    TYRKcxCheckbox* box =
        check(fCheckBoxFilterStandard, "CheckBoxFilterStandard", nullptr,
              u"Nur Ventile mit Baulaenge nach", &TFormControlValveDataBase::SetStandardFiltered);
    combo(fComboBoxStandard, "cxLookupComboBoxStandard", u"Nur Ventile mit Baulaenge nach", box);
    box =
        check(fCheckBoxFilterValveType, "CheckBoxFilterValveType", nullptr,
              u"Nur diesen Ventiltyp anzeigen:", &TFormControlValveDataBase::SetValveTypeFiltered);
    combo(fComboBoxValveType, "cxComboBoxValveType", u"Nur diesen Ventiltyp anzeigen:", box);
    box = check(fCheckBoxFilterValveChar, "CheckBoxFilterValveChar", nullptr,
                u"Nur diese Kennlinienart anzeigen:",
                &TFormControlValveDataBase::SetValveCharFiltered);
    combo(fComboBoxValveChar, "cxComboBoxValveChar", u"Nur diese Kennlinienart anzeigen:", box);
    const auto line = [&](TYRKcxCheckbox*& Box, const char* Name, const char16_t* Caption,
                          void (TFormControlValveDataBase::*Setter)(bool)) {
        grid->addWidget(check(Box, Name, Caption, nullptr, Setter), row++, 0, 1, 2);
    };
    // The Kvs setter is virtual: derived windows may widen it.
    grid->addWidget(check(fCheckBoxKvsFilter, "CheckBoxKvsFilter", u"Kvs-Wertempfehlung", nullptr,
                          &TFormControlValveDataBase::SetKvsIsFiltered),
                    row++, 0, 1, 2);
    line(fCheckBoxDNFilter, "CheckBoxDNFilter", u"Nennweitenempfehlung",
         &TFormControlValveDataBase::SetDNisFiltered);
    line(fCheckBoxPNFilter, "CheckBoxPNFilter", u"Nenndruckstufe",
         &TFormControlValveDataBase::SetPNisFiltered);
    line(fCheckboxMultistage, "CheckboxMultistage", u"Mehrstufenventil",
         &TFormControlValveDataBase::SetMultiStageFiltered);
    line(fCheckBoxBalanced, "CheckBoxBalanced", u"Druckentlastung",
         &TFormControlValveDataBase::SetBalancedFiltered);
    fCheckboxShowAllSeries = new TYRKcxCheckbox(group);
    fCheckboxShowAllSeries->setObjectName(QStringLiteral("CheckboxShowAllSeries"));
    fCheckboxShowAllSeries->setText(T(u"Leere Baureihen anzeigen"));
    // toggled, unlike the clicked used above, also fires when the program changes the box.
    // InitCalcComponents relies on that when it unchecks the box at its end.
    connect(fCheckboxShowAllSeries, &QCheckBox::toggled, this,
            [this] { CheckBoxShowAllSeriesClick(); });
    grid->addWidget(fCheckboxShowAllSeries, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    // Closing a drop-down switches its filter on; a new value refilters
    // while the filter is on.
    fComboBoxValveType->OnCloseUp = [this] { SetValveTypeFiltered(true); };
    fComboBoxValveChar->OnCloseUp = [this] { SetValveCharFiltered(true); };
    fComboBoxStandard->OnCloseUp = [this] { SetStandardFiltered(true); };
    for (QComboBox* c :
         {static_cast<QComboBox*>(fComboBoxValveType), static_cast<QComboBox*>(fComboBoxStandard)})
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] {
            // With its filter off a combo box only mirrors the current series, so a new index must
            // not touch the lists.
            if ((c == fComboBoxValveType && fValveTypeFiltered) ||
                (c == fComboBoxStandard && fStandardFiltered))
                SetSeriesFilter();
        });
    // Handled apart from the two above because the characteristic belongs to the valve, not to the
    // series: it needs the valve filters and the list of suitable series renewed.
    connect(fComboBoxValveChar, &QComboBox::currentIndexChanged, this, [this] {
        if (fValveCharFiltered) ValveFilterChanged();
    });
    return group;
}

void TFormControlValveDataBase::FillComboBoxes() {
    const auto fill = [](QComboBox* Combo, const QStringList& Items) {
        // Signals stay blocked while the entries are replaced, since clearing and refilling change
        // the index and would refilter the lists.
        const QSignalBlocker block(Combo);
        // The choice is kept by position, as these entries have a fixed order. An index of -1
        // passes the test below and stays "nothing chosen".
        const int index = Combo->currentIndex();
        Combo->clear();
        Combo->addItems(Items);
        Combo->setCurrentIndex(index < Combo->count() ? index : -1);
    };
    QStringList types;
    // The entries follow the enumeration without gaps, and position plus one is used as
    // ValveTypeId: BuildSeriesFilter adds the one, DataSourceSeriesDataChange subtracts it.
    // Leaving out or reordering a type would break both.
    for (int t = vtGlobe; t <= vtSleevedPlugValves; ++t)
        types << T(BasicDecl::cCVValveTypes[teCVValveTypes(t)]);
    fill(fComboBoxValveType, types);
    // The positions 0, 1 and 2 are the cases in AddValveConditions and the results of
    // CharIndexOfCharType; all three places must change together.
    fill(fComboBoxValveChar,
         {T(BasicDecl::cCharacteristicType[ctEqualPercentage]),
          T(BasicDecl::cCharacteristicType[ctLinear]), T(BasicDecl::cCharacteristicType[ctOnOff])});
    // The building-length standards of the database, by key.
    const QSignalBlocker block(fComboBoxStandard);
    // Unlike the entries above, these come from a table and may shift, so the choice is remembered
    // by its key. If the key is gone, findData gives -1 and nothing is chosen.
    const QVariant standard = fComboBoxStandard->currentData();
    fComboBoxStandard->clear();
    if (TClientDataSet* table = fDB->FluvonStandard; table && table->Active()) {
        // A cursor of its own, so that reading the names does not move the table's current row.
        TYRKClientDataSet rows;
        rows.CloneCursor(table, true);
        const TField* id = rows.FindField(QStringLiteral("STANDARDID"));
        const TField* name = rows.FindField(QStringLiteral("STANDARDNAME"));
        if (id && name)
            for (rows.First(); !rows.Eof(); rows.Next())
                fComboBoxStandard->addItem(name->AsString(), id->AsInteger());
    }
    fComboBoxStandard->setCurrentIndex(standard.isValid() ? fComboBoxStandard->findData(standard)
                                                          : -1);
}

void TFormControlValveDataBase::CloneLists() {
    if (fDB->FOVManufacturer->Active()) {
        // The manufacturers keep the table's own index and filter settings.
        fCDSManufacturer->CloneCursor(fDB->FOVManufacturer, false);
        fCDSManufacturer->SetIndexFieldNames(QStringLiteral("ManufacturerName"));
    }
    // The series and valve tables' own filters stay off while they are cloned.
    const std::array<TClientDataSet*, 2> tables = {fDB->FOVSeries, fDB->FOVBase};
    // Remembers whether each table was filtered, so that the guard below can put that back, also
    // when cloning throws.
    std::array<bool, 2> filtered{};
    for (std::size_t i = 0; i < tables.size(); ++i) {
        filtered[i] = tables[i]->Filtered();
        tables[i]->SetFiltered(false);
    }
    const auto restore = qScopeGuard([&] {
        for (std::size_t i = 0; i < tables.size(); ++i)
            tables[i]->SetFiltered(filtered[i]);
    });
    if (fDB->FOVSeries->Active()) {
        // This clone gets no master, unlike fCDSSeries. It can therefore find the series of any
        // valve when a caption is built, whichever manufacturer is current.
        fCDSSeriesNames->CloneCursor(fDB->FOVSeries, true);
        fCDSSeries->CloneCursor(fDB->FOVSeries, true);
        // A detail list needs its link field at the head of the index, so ManufacturerID comes
        // first; the name behind it sorts the series within one manufacturer.
        fCDSSeries->SetIndexFieldNames(QStringLiteral("ManufacturerID;SeriesName"));
        fCDSSeries->SetMasterFields(QStringLiteral("ManufacturerID"));
        fCDSSeries->SetMasterSource(fCDSManufacturer);
    }
    if (fDB->FOVBase->Active()) {
        for (TYRKClientDataSet* list : {fCDSBase, fCDSSearchBase}) {
            list->CloneCursor(fDB->FOVBase, true);
            // DNValue must stay the first index field. LocateBase jumps to the first row of at
            // least a given size and walks forward from there, which only works when sizes ascend.
            list->SetIndexFieldNames(QStringLiteral("DNValue;Kvs;Cvs;CharTypeId;max_p"));
        }
    }
    // Manufacturers come first because moving them also changes the rows of their detail list.
    // fCDSSeriesNames is left out: it is only used for lookups.
    for (TYRKClientDataSet* list : {fCDSManufacturer, fCDSSeries, fCDSBase, fCDSSearchBase})
        if (list->Active() && !list->IsEmpty()) list->First();
}

void TFormControlValveDataBase::BuildDataRows() {
    TCalcSource* source = CalcSourceClone();
    TCustomSCM3ControlValves* document = Document();
    if (!source || !document) return;
    TCalcModule* module = document->MCMControlValves1();
    // The rows appear in this order. Each name is sought in the main module first and then in the
    // document; one that neither knows is left out without an error.
    for (const char* name : {"OnlyFittingValves", "MaxU1", "MaxU2", "MinDN", "kv", "KvsSuggOpt",
                             "kvsSuggMin", "kvsSuggMax", "RecommendedCharacteristic"}) {
        TCalcItem* item = module ? module->CalcItemByName(QLatin1String(name)) : nullptr;
        if (!item) item = document->CalcItemByName(QLatin1String(name));
        if (!item) continue;
        // Asks for a plain number field first and falls back to the item's default kind of control
        // when that gives none.
        QWidget* control = ItemControls::NewControlOfItem(
            item, source, QStringLiteral("TCalcNumContainer"), QString(), fDataGroup, this,
            fCalcNumContParam, fCalcNumContAllign, false);
        if (!control)
            control =
                ItemControls::NewDefaultControlOfItem(item, source, QString(), fDataGroup, this,
                                                      fCalcNumContParam, fCalcNumContAllign, false);
        if (!control) continue;
        if (auto* field = qobject_cast<TCalcNumContainer*>(control)) {
            field->SetDetailLevel(dlHigh);
            // The valve is chosen in the grids and written by ApplyValues, so its field only shows
            // the name.
            if (item->Name() == u"OnlyFittingValves") field->SetReadOnly(true);
        }
        UModuleWindowPages::AddControl(fDataGroup, control);
    }
    fDataGroup->Loaded();
}

// ---- the linked module ---------------------------------------------------------------------

TCustomSCM3ControlValves* TFormControlValveDataBase::Document() const {
    // Null when there is no cloned module or it is of another kind; callers must test the result.
    return qobject_cast<TCustomSCM3ControlValves*>(CalcModuleClone());
}

// Looks in three places, and the first hit wins: the document's main valve module, the caller's
// own module, then the cloned module itself. The later two also serve when the window was opened
// from something other than a control valve document. Null when no place knows the name.
TCalcItem* TFormControlValveDataBase::ModuleItem(const char* Name) const {
    const QString name = QString::fromLatin1(Name);
    TCalcItem* item = nullptr;
    if (TCustomSCM3ControlValves* document = Document())
        if (TCustomMCM3ControlValves* main = document->MCMControlValves1())
            item = main->CalcItemByName(name);
    if (!item)
        if (const TCalcSource* source = CallerCalcSource())
            if (const TCalcModule* module = source->GetCalcModule())
                item = module->CalcItemByName(name);
    if (!item)
        if (const TAncestorCalcModule* module = CalcModuleClone())
            item = module->CalcItemByName(name);
    return item;
}

// A missing item reads as empty text, which the callers take as "no choice in the document".
QString TFormControlValveDataBase::ItemText(const char* Name) const {
    const TCalcItem* item = ModuleItem(Name);
    return item ? item->GetText() : QString();
}

// Undefined when the item is missing or is not a parameter, a switch for example. Such a value
// then adds no filter condition.
Extended TFormControlValveDataBase::CalcValue(const char* Name) const {
    const auto* item = qobject_cast<const TCalcParameter*>(ModuleItem(Name));
    return item ? item->GetCalcValue() : NA();
}

// Empty for a closed or empty list, so callers need no test of their own before they compare or
// filter.
QString TFormControlValveDataBase::CurrentText(TYRKClientDataSet* List, const char* Field) const {
    if (!List->Active() || List->IsEmpty()) return QString();
    return List->FieldByName(QString::fromLatin1(Field))->AsString();
}

// ---- initialisation -----------------------------------------------------------------------

bool TFormControlValveDataBase::InitCalcComponents(TCalcSource* ACalcSource, bool ConnectControls) {
    const TAncestorCalcModule* linked = ACalcSource ? ACalcSource->GetLinkedCalcModule() : nullptr;
    // Without a control valve document there are no bounds to show or filter by. This must come
    // before the base call below, which connects the controls only if FShowEnhancedInfo is still
    // set.
    if (!qobject_cast<const TCustomSCM3ControlValves*>(linked)) SetShowEnhancedInfo(false);
    const TWaitCursor wait;
    // Mutes the valve filter while the flags are set one by one; otherwise each setter would
    // refilter the lists with a half-finished set of conditions.
    fDoSetBaseFilter = false;
    fDoLocateBase = false;
    const bool result =
        TFormValueDialog::InitCalcComponents(ACalcSource, ConnectControls && FShowEnhancedInfo);
    if (!result) return false;
    if (CalcSourceClone()) CalcSourceClone()->SetActive(FShowEnhancedInfo);
    if (FShowEnhancedInfo) BuildDataRows();
    TCustomSCM3ControlValves* document = Document();
    // True only when there is a document, which is why the call below uses the pointer without a
    // test of its own.
    const auto recommendChar = [this, document] {
        const auto* s = qobject_cast<const TCalcSwitch*>(ModuleItem("RecommendChar"));
        return document && s && s->GetChecked();
    };
    if (recommendChar()) document->CalculateQMax(true);

    // The document's names first, else the last ones taken.
    const auto stored = [](teFQRegistryFields Field) {
        // Settings that cannot be read count as empty, and the window then opens without a
        // preselection.
        try {
            bool found = false;
            return uRegisterOptions::MainSettingsManager().ReadString(
                rkFileDialog, Field, QString(), found, rrmUserAndLM);
        } catch (const std::exception&) {
            return QString();
        }
    };
    fCVManufacturer = ItemText("VManufacturer");
    if (fCVManufacturer.isEmpty()) fCVManufacturer = stored(ofCVManufacturer);
    fCVSeries = ItemText("VSeries");
    if (fCVSeries.isEmpty()) fCVSeries = stored(ofCVSeries);

    // Searches while the recommendation filters have not been applied yet, as they could hide the
    // very valve the document names.
    const bool located = Preselect();
    TBookmark seriesRow, valveRow;
    if (located) {
        // The three recommendation filters start from the document's state.
        {
            // Unchecked without a signal: the setters called below read the box in
            // ValveFilterChanged, but its own handler must not run yet.
            const QSignalBlocker block(fCheckboxShowAllSeries);
            fCheckboxShowAllSeries->setChecked(false);
        }
        // Both rows are remembered here because the filter changes that follow move the lists or
        // empty them for a while. They are restored at the end of this method.
        seriesRow = fCDSSeries->GetBookmark();
        valveRow = fCDSBase->GetBookmark();
        StartRecommendationFilters();
    } else {
        SetDNisFiltered(true);
        SetPNisFiltered(true);
        SetKvsIsFiltered(true);
        fDoLocateBase = true;
    }
    {
        // Checked silently so that unchecking it further down is a real change. Then toggled
        // fires, and CheckBoxShowAllSeriesClick settles whether empty series are hidden.
        const QSignalBlocker block(fCheckboxShowAllSeries);
        fCheckboxShowAllSeries->setChecked(true);
    }
    SetValveTypeFiltered(false);
    SetValveCharFiltered(false);
    SetStandardFiltered(false);
    SetBalancedFiltered(false);
    SetMultiStageFiltered(false);
    fDoSetBaseFilter = true;
    // The suitable series must be collected before SetSeriesFilter, whose record hook looks them
    // up; an empty collection would hide all series.
    GetSuitableSeries();
    if (FShowEnhancedInfo) fCheckboxShowAllSeries->setChecked(false);
    SetSeriesFilter();
    if (located) {
        try {
            // Series first: moving it refilters the valves, and only then can the valve's row be
            // found again.
            LocateSeries(seriesRow);
            LocateBase(valveRow);
        } catch (const std::exception&) {
            // The rows of the document are a convenience only.
        }
    }
    // Does nothing while the window is still hidden; showEvent then draws the grids for the first
    // time.
    RefreshGrids();
    return result;
}

bool TFormControlValveDataBase::Preselect() {
    if (!FShowEnhancedInfo) return false;
    TCustomSCM3ControlValves* document = Document();
    if (!document) return false;
    // The manufacturer has to be located first, because fCDSSeries holds only the series of the
    // current one. A failure stops the search, and a valve is not looked for in the wrong series.
    const bool manufacturer =
        fCDSManufacturer->Active() && fCDSManufacturer->Locate(QStringLiteral("ManufacturerName"),
                                                               fCVManufacturer, TLocateOptions{});
    const bool series =
        manufacturer && fCDSSeries->Active() &&
        fCDSSeries->Locate(QStringLiteral("SeriesName"), fCVSeries, TLocateOptions{});
    const QString valve = ItemText("OnlyFittingValves");
    if (!series || valve.isEmpty()) return false;
    fDoLocateBase = true;
    // The size is only a starting point for the walk upwards, so the smaller of the two candidates
    // is taken and cut to a whole number. With DNV 80 and 50 in the valve's description the walk
    // begins at DN 50; without any size it begins at the first row.
    Extended size = CalcValue("DNV");
    if (const auto* type = qobject_cast<const TDNVDataListSwitch*>(ModuleItem("ValveType")))
        if (const tValveDescription* description = type->GetValveDescription())
            size = SmallerSize(size, description->GetDN());
    if (IsAvail(size)) size = std::trunc(size);
    return LocateBase(valve, false, size);
}

// The filter starts on only if the document's own size lies in the range, so that opening the
// window does not hide the valve in use. With m = 40 and D = 80, a DNV of 50 starts it and 100
// does not. An undefined bound sets no limit, but an undefined DNV starts it off.
bool TFormControlValveDataBase::DNFilterStartsOn(Extended DNV, Extended m, Extended D) {
    if (!IsAvail(DNV)) return false;
    if (IsAvail(m) && DNV < m) return false;
    return !(IsAvail(D) && DNV > D);
}

// An undefined p1Max sets no limit, while an undefined PNV leaves the filter off.
bool TFormControlValveDataBase::PNFilterStartsOn(Extended PNV, Extended p1Max) {
    return IsAvail(PNV) && (!IsAvail(p1Max) || PNV <= p1Max);
}

// Unlike the other two, this one starts on when a value is missing. Otherwise the value must pass
// one of the two upper limits used in AddValveConditions. With q = 10 and r = 20, k = 9 is below
// 9.5 and gives off, 25 gives on because it is under 30, and 35 gives off. With r = 40, 35 gives
// on, being under 42.1.
bool TFormControlValveDataBase::KvsFilterStartsOn(Extended k, Extended q, Extended r) {
    if (!IsAvail(k) || !IsAvail(q) || !IsAvail(r)) return true;
    return !(k < 0.95L * q || (k > 3 * q && k > r / 0.95L));
}

void TFormControlValveDataBase::StartRecommendationFilters() {
    // Read once, before the first setter runs, so all three decisions rest on the same state of
    // the document.
    const tCompactValveBounds b = DocumentBounds();
    const auto* lineSize = qobject_cast<const TCalcSwitch*>(ModuleItem("LineSize"));
    // With LineSize checked the pipe diameter sets no upper limit; DocumentBounds makes the same
    // exception for the filter itself.
    const Extended D = lineSize && lineSize->GetChecked() ? NA() : CalcValue("DiP");
    SetDNisFiltered(DNFilterStartsOn(CalcValue("DNV"), b.MinDN, D));
    SetPNisFiltered(PNFilterStartsOn(CalcValue("PNV"), CalcValue("p1Max")));
    SetKvsIsFiltered(KvsFilterStartsOn(CalcValue("kvs"), b.q, b.r));
}

tCompactValveBounds TFormControlValveDataBase::DocumentBounds() const {
    tCompactValveBounds b;
    b.MinDN = CalcValue("MinDN");
    const TCalcItem* optimum = ModuleItem("KvsSuggOpt");
    // With the optimum in use, the range is built around that one value: an optimum of 10 gives q
    // = 10 and r = 30. Otherwise the document's own minimum and maximum are taken, and either may
    // be undefined.
    if (optimum && optimum->GetUtilized()) {
        b.q = CalcValue("KvsSuggOpt");
        b.r = IsAvail(b.q) ? 3 * b.q : NA();
    } else {
        b.q = CalcValue("kvsSuggMin");
        b.r = CalcValue("kvsSuggMax");
    }
    const auto* lineSize = qobject_cast<const TCalcSwitch*>(ModuleItem("LineSize"));
    if (!(lineSize && lineSize->GetChecked()))
        if (const auto* dip = qobject_cast<const TCalcParameter*>(ModuleItem("DiP")))
            b.D = dip->GetValue();
    b.pDesign = CalcValue("pDesign");
    // The switches are copied along with the numbers, so AddValveConditions can work from the
    // structure alone.
    b.CharFiltered = fValveCharFiltered;
    b.CharIndex = fComboBoxValveChar->currentIndex();
    b.DNFiltered = fDNisFiltered;
    b.KvsFiltered = fKvsIsFiltered;
    b.PNFiltered = fPNisFiltered;
    b.MultiStageFiltered = fMultiStageFiltered;
    return b;
}

// ---- valve filters ---------------------------------------------------------------------------

void TFormControlValveDataBase::AddValveConditions(const tCompactValveBounds& B, QString& F,
                                                   QString& F2) {
    // Joins the ids with "or", so {2, 7} gives a term that accepts either characteristic.
    const auto anyOf = [](std::initializer_list<int> Ids) {
        QString term;
        for (const int id : Ids)
            StrFunc::AddToFilter(term, QStringLiteral("(CharTypeID = %1)").arg(id), false);
        return term;
    };
    if (B.CharFiltered) {
        // The cases are positions in fComboBoxValveChar, and the id groups mirror
        // CharIndexOfCharType; an id moved in one place must move in the other. With nothing
        // chosen (-1) no condition is added.
        switch (B.CharIndex) {
        case 0:
            And(F, anyOf({1, 6, 3, 9, 5}));
            break;
        case 1:
            And(F, anyOf({2, 7}));
            break;
        case 2:
            And(F, anyOf({4, 8}));
            break;
        default:
            break;
        }
    }
    if (B.DNFiltered) {
        // Both ends get a tolerance of about 7 percent: MinDN 50 and D 80 give DNValue >= 46.5 and
        // DNValue <= 86.0215. The upper end is dropped when D is not above MinDN, since the
        // recommended range would then be reversed: with 80 and 50 only DNValue >= 74.4 remains.
        if (IsAvail(B.MinDN)) And(F, QStringLiteral("DNValue >= ") + G(0.93L * B.MinDN));
        if (IsAvail(B.D) && (!IsAvail(B.MinDN) || B.D > B.MinDN))
            And(F, QStringLiteral("DNValue <= ") + G(B.D / 0.93L));
    }
    if (B.KvsFiltered && IsAvail(B.q)) And(F, KvsAtLeast(0.95L * B.q));
    // A valve without a stated max_p is kept in the list rather than hidden.
    if (B.PNFiltered && IsAvail(B.pDesign))
        And(F, QStringLiteral("((max_p >= %1) or (max_p = NULL))").arg(G(B.pDesign)));
    // The valves are filtered by excluding classes 1 and 2, whereas BuildSeriesFilter asks the
    // series for class 3 directly.
    if (B.MultiStageFiltered)
        And(F, QStringLiteral("not ((VValveClass = 1) or (VValveClass = 2))"));
    // From here on the two texts differ only in the upper Kvs limit, so conditions meant for both
    // belong above this line. With q = 10 and r = 20, F ends at 21.0526 and F2 at 30;
    // ApplyBaseFilters turns to F2 when F shows no valve.
    F2 = F;
    if (B.KvsFiltered && IsAvail(B.r)) And(F, KvsAtMost(B.r / 0.95L));
    if (B.KvsFiltered && IsAvail(B.q)) And(F2, KvsAtMost(3 * B.q));
}

void TFormControlValveDataBase::GetBaseFilters(QString& F, QString& F2, bool NoSeries) {
    F.clear();
    F2.clear();
    // NoSeries leaves the series out, for the search over all of them. Otherwise a missing current
    // series gives the id -1, so that the list does not fall back to the valves of all series.
    if (!NoSeries) {
        const QString series = CurrentText(fCDSSeries, "SeriesID");
        F = series.isEmpty() ? QStringLiteral("(SeriesID = -1)")
                             : QStringLiteral("(SeriesID=%1)").arg(series);
    }
    if (!FShowEnhancedInfo) {
        F2 = F;
    } else {
        AddValveConditions(DocumentBounds(), F, F2);
    }
    // Comes last, when both texts are complete, and also without a document, so an addition here
    // applies in both cases. It should treat F and F2 alike, because either may end up as the
    // filter.
    ModifyBaseFilter(F, F2);
}

void TFormControlValveDataBase::ModifyBaseFilter(QString& /*F*/, QString& /*F2*/) {}

void TFormControlValveDataBase::CDSBaseFilterRecord(TDataSet& /*DataSet*/, bool& Accept) {
    Accept = true;
}

void TFormControlValveDataBase::ApplyBaseFilters(TYRKClientDataSet* View, const QString& F,
                                                 const TBookmark* Bookmark, const QString& F2) {
    // As a guard this also runs on the early returns below, so the kept row is restored whether or
    // not the filter changed. The search cursor passes no bookmark and is not repositioned.
    const auto locate = qScopeGuard([&] {
        if (fDoLocateBase && Bookmark) LocateBase(*Bookmark);
    });
    // A view that shows F2 keeps it while F and F2 stay the same.
    if (View->Filtered() && View->Filter() == F) return;
    if (View->Filtered() && View->Filter() == F2) return;
    WithControlsDisabled({View}, [&] {
        if (View->Filter() != F) View->SetFilter(F);
        View->SetFiltered(true);
        // The wider text is tried only after F has been applied and left nothing, and only with
        // the Kvs filter on, as that is where the two texts part.
        if (fKvsIsFiltered && View->IsEmpty() && View->Filter() != F2) View->SetFilter(F2);
    });
}

void TFormControlValveDataBase::SetBaseFilter() {
    // Needs the cloned module for the bounds, and waits until InitCalcComponents has set all
    // flags.
    if (!CalcModuleClone() || !fDoSetBaseFilter || !fCDSBase->Active()) return;
    // Taken before the filter changes, as the old row may be gone or moved afterwards.
    const TBookmark kept = fCDSBase->GetBookmark();
    const TWaitCursor wait;
    // Held until the filters have been applied and not only while the texts are built, since the
    // numbers in them, such as 46.5, are read again then.
    const TStartFormatSettingsScope format;
    QString f, f2;
    GetBaseFilters(f, f2, false);
    ApplyBaseFilters(fCDSBase, f, &kept, f2);
}

void TFormControlValveDataBase::GetSuitableSeries() {
    if (!fDoSetBaseFilter || !fCDSSearchBase->Active()) return;
    {
        const TStartFormatSettingsScope format;
        QString f, f2;
        GetBaseFilters(f, f2, true);
        // F2 is passed for both texts. A series whose valves appear only through the wider Kvs
        // limit must count as suitable, or it would vanish although its valve list is not empty.
        ApplyBaseFilters(fCDSSearchBase, f2, nullptr, f2);
        fSuitableSeriesList.clear();
        const TField* series = fCDSSearchBase->FieldByName(QStringLiteral("SeriesID"));
        for (fCDSSearchBase->First(); !fCDSSearchBase->Eof(); fCDSSearchBase->Next()) {
            if (series->IsNull()) continue;
            // The ids are kept as decimal text and without duplicates; CDSSeriesFilterRecord has
            // to build its key in the same way.
            const QString id = QString::number(series->AsInteger());
            if (!fSuitableSeriesList.contains(id)) fSuitableSeriesList << id;
        }
    }
    // The collection matters to the series list only while empty series are hidden, so otherwise
    // the list is left as it is.
    if (FHideEmptySeries) SeriesOnFilterRefresh();
}

void TFormControlValveDataBase::CDSSeriesFilterRecord(TDataSet& DataSet, bool& Accept) {
    const TField* id = DataSet.FieldByName(QStringLiteral("SeriesID"));
    // A series without an id is hidden too, since no valve can be counted for it.
    Accept = !id->IsNull() && fSuitableSeriesList.contains(QString::number(id->AsInteger()));
}

void TFormControlValveDataBase::SeriesOnFilterRefresh() {
    if (!fCDSSeries->Active()) return;
    // Keeps DataSourceSeriesDataChange quiet while the list passes through temporary rows, also
    // when the controls are enabled again. The callers must therefore bring the valve filter up to
    // date afterwards, as ValveFilterChanged does with SetBaseFilter.
    const QScopedValueRollback<bool> refresh(fSeriesRefresh, true);
    const TBookmark kept = fCDSSeries->GetBookmark();
    WithControlsDisabled({fCDSSeries}, [&] {
        // Off and on again asks the record hook anew.
        const bool filtered = fCDSSeries->Filtered();
        const TFilterRecordEvent hook = fCDSSeries->OnFilterRecord;
        fCDSSeries->SetFiltered(false);
        fCDSSeries->OnFilterRecord = nullptr;
        fCDSSeries->OnFilterRecord = hook;
        fCDSSeries->SetFiltered(filtered);
        // The kept series may just have been filtered out; the first remaining one then becomes
        // current.
        if (!LocateSeries(kept) && !fCDSSeries->IsEmpty()) fCDSSeries->First();
    });
}

void TFormControlValveDataBase::SetHideEmptySeries(bool Value) {
    if (Value == FHideEmptySeries) return;
    FHideEmptySeries = Value;
    // An empty collection would make the record hook reject each series, so it is filled before
    // the hook is installed.
    if (fSuitableSeriesList.isEmpty()) GetSuitableSeries();
    SetSeriesFilter();
}

// These four decide whether hiding empty series makes sense. The filters for type, standard, trim
// and multistage go through SetSeriesFilter and do not count here.
bool TFormControlValveDataBase::AnyValveFilter() const {
    return fKvsIsFiltered || fPNisFiltered || fDNisFiltered || fValveCharFiltered;
}

void TFormControlValveDataBase::CheckBoxShowAllSeriesClick() {
    SetHideEmptySeries(AnyValveFilter() && !fCheckboxShowAllSeries->isChecked());
}

void TFormControlValveDataBase::ValveFilterChanged() {
    // The order matters: first settle whether empty series are hidden, then collect the suitable
    // ones for the new conditions, and filter the valves last. The series row may have moved
    // silently in between, and SetBaseFilter picks up the new one.
    fCheckboxShowAllSeries->setEnabled(AnyValveFilter());
    SetHideEmptySeries(fCheckboxShowAllSeries->isEnabled() && !fCheckboxShowAllSeries->isChecked());
    GetSuitableSeries();
    SetBaseFilter();
}

namespace {

// Stores a filter flag with its check box; false when it was set already.
bool TakeFlag(bool& Flag, TYRKcxCheckbox* Box, bool Value) {
    // After a click the box already shows Value and only the flag lags behind; a call from the
    // program has to set both. An unchanged value returns false and spares the caller the
    // refiltering.
    if (Flag == Value) return false;
    {
        const QSignalBlocker block(Box);
        Box->setChecked(Value);
    }
    Flag = Value;
    return true;
}

} // namespace

void TFormControlValveDataBase::SetDNisFiltered(bool Value) {
    if (TakeFlag(fDNisFiltered, fCheckBoxDNFilter, Value)) ValveFilterChanged();
}

void TFormControlValveDataBase::SetPNisFiltered(bool Value) {
    if (TakeFlag(fPNisFiltered, fCheckBoxPNFilter, Value)) ValveFilterChanged();
}

void TFormControlValveDataBase::SetKvsIsFiltered(bool Value) {
    if (TakeFlag(fKvsIsFiltered, fCheckBoxKvsFilter, Value)) ValveFilterChanged();
}

void TFormControlValveDataBase::SetValveCharFiltered(bool Value) {
    if (TakeFlag(fValveCharFiltered, fCheckBoxFilterValveChar, Value)) ValveFilterChanged();
}

void TFormControlValveDataBase::SetValveTypeFiltered(bool Value) {
    if (TakeFlag(fValveTypeFiltered, fCheckBoxFilterValveType, Value)) SetSeriesFilter();
}

void TFormControlValveDataBase::SetStandardFiltered(bool Value) {
    const bool changed = TakeFlag(fStandardFiltered, fCheckBoxFilterStandard, Value);
    fStandardFiltered = Value;
    if (changed) SetSeriesFilter();
}

void TFormControlValveDataBase::SetBalancedFiltered(bool Value) {
    if (TakeFlag(fBalancedFiltered, fCheckBoxBalanced, Value)) SetSeriesFilter();
}

void TFormControlValveDataBase::SetMultiStageFiltered(bool Value) {
    // SetSeriesFilter is enough although this flag also adds a valve condition: it ends with
    // SetBaseFilter, which rebuilds the valve filter.
    if (TakeFlag(fMultiStageFiltered, fCheckboxMultistage, Value)) SetSeriesFilter();
}

void TFormControlValveDataBase::CalcSourceCloneAfterCalculate(QObject* Sender) {
    TFormValueDialog::CalcSourceCloneAfterCalculate(Sender);
    // A calculation can shift the size and pressure bounds, so the lists follow it while one of
    // these two filters is on. If the texts come out the same, ApplyBaseFilters leaves the valve
    // list as it is.
    if (!fDNisFiltered && !fPNisFiltered) return;
    GetSuitableSeries();
    SetBaseFilter();
}

// ---- series filter ---------------------------------------------------------------------------

void TFormControlValveDataBase::BuildSeriesFilter(QString& S) {
    // Entry 0 stands for ValveTypeId 1, so the third entry gives "ValveTypeId = 3". With nothing
    // chosen the filter adds no condition, even though its box is checked.
    if (fValveTypeFiltered && fComboBoxValveType->currentIndex() >= 0 &&
        !fComboBoxValveType->currentText().isEmpty())
        And(S, QStringLiteral("ValveTypeId = %1").arg(fComboBoxValveType->currentIndex() + 1));
    // Without a chosen entry the data is invalid and toInt gives 0, which the test below rejects.
    const int standard = fComboBoxStandard->currentData().toInt();
    // A series of standard 3 has both building lengths.
    if (fStandardFiltered && standard > 0 && !fComboBoxStandard->currentText().isEmpty())
        And(S, QStringLiteral("(StandardId = %1) or (StandardId = 3)").arg(standard));
    if (fBalancedFiltered) And(S, QStringLiteral("BalancedTrim = 1"));
    if (fMultiStageFiltered) And(S, QStringLiteral("Valveclass = 3"));
}

void TFormControlValveDataBase::SetSeriesFilter() {
    if (!fCDSSeries->Active()) return;
    // The row is kept by name, since the new filter may renumber or remove rows. If the name is
    // gone, the list stays where the filter leaves it.
    const QString name = CurrentText(fCDSSeries, "SeriesName");
    fCDSSeries->DisableControls();
    fCDSBase->DisableControls();
    // The steps have to run in this order: return to the old series, let the series report its
    // row, filter the valves for it, and only then let the valve list report. Enabling the valves
    // earlier would announce rows of the previous series.
    const auto done = qScopeGuard([&] {
        if (!name.isEmpty())
            fCDSSeries->Locate(QStringLiteral("SeriesName"), name, TLocateOptions{});
        fCDSSeries->EnableControls();
        SetBaseFilter();
        fCDSBase->EnableControls();
    });
    QString s;
    BuildSeriesFilter(s);
    if (FHideEmptySeries)
        fCDSSeries->OnFilterRecord = [this](TDataSet& DataSet, bool& Accept) {
            CDSSeriesFilterRecord(DataSet, Accept);
        };
    else
        fCDSSeries->OnFilterRecord = nullptr;
    // The record hook needs the list to be filtered, so hiding empty series switches filtering on
    // even when the text is empty.
    if (!s.isEmpty() || FHideEmptySeries) {
        // Off and on again asks the record hook anew.
        fCDSSeries->SetFiltered(false);
        fCDSSeries->SetFilter(s);
        fCDSSeries->SetFiltered(true);
    } else {
        fCDSSeries->SetFiltered(false);
    }
}

// ---- locating ---------------------------------------------------------------------------------

bool TFormControlValveDataBase::LocateBase(const QString& S, bool Partial, Extended DN) {
    if (S.isEmpty() || !fCDSBase->Active()) return false;
    TField* caption = fCDSBase->FieldByName(QStringLiteral("Caption"));
    // The wanted valve is current already, so neither the row nor the filter is touched. The
    // comparison ignores case.
    if (!fCDSBase->IsEmpty() && caption->AsString().compare(S, Qt::CaseInsensitive) == 0)
        return true;
    bool found = false;
    {
        fCDSBase->DisableControls();
        const auto enable = qScopeGuard([this] { fCDSBase->EnableControls(); });
        const QString series = CurrentText(fCDSSeries, "SeriesID");
        // A list without a filter is confined to the current series first, so that the walk cannot
        // stop at a valve of the same name in another series.
        if (fCDSBase->Filter().isEmpty() && !series.isEmpty())
            fCDSBase->SetFilter(QStringLiteral("(SeriesID=%1)").arg(series));
        fCDSBase->SetFiltered(true);
        {
            const TStartFormatSettingsScope format;
            // Without a size the walk starts at the top. With one it starts at the first valve of
            // at least that size, which skips the smaller ones because the list is sorted by
            // DNValue.
            if (!IsAvail(DN)) {
                fCDSBase->First();
                found = !fCDSBase->IsEmpty();
            } else {
                found = fCDSBase->LocateViaFilter(QStringLiteral("DNValue >= ") + G(DN), false);
            }
        }
        if (found) found = WalkToCaption(fCDSBase, S, !Partial);
        // After a failed walk the first valve becomes current instead of the end of the list, but
        // the result stays false.
        if (!found && !fCDSBase->IsEmpty()) fCDSBase->First();
    }
    GridsChanged();
    return found;
}

bool TFormControlValveDataBase::LocateBase(const TBookmark& Bookmark) {
    // A row that is no longer in the list makes the bookmark invalid; the list then stays where it
    // is and the caller learns it from the result.
    const bool valid = fCDSBase->Active() && fCDSBase->BookmarkValid(Bookmark);
    if (valid) fCDSBase->GotoBookmark(Bookmark);
    GridsChanged();
    return valid;
}

bool TFormControlValveDataBase::LocateSeries(const TBookmark& Bookmark) {
    // A false result lets SeriesOnFilterRefresh go to the first series instead.
    const bool valid = fCDSSeries->Active() && fCDSSeries->BookmarkValid(Bookmark);
    if (valid) fCDSSeries->GotoBookmark(Bookmark);
    return valid;
}

// ---- options ---------------------------------------------------------------------------------

void TFormControlValveDataBase::SetShowEnhancedInfo(bool Value) {
    if (TCalcSource* source = CalcSourceClone()) source->SetActive(Value);
    fPanelData->setVisible(Value);
    fPanelOptions->setVisible(Value);
    // The height changes only when the state does. Hiding takes the panel from 309 to 134, which
    // leaves room for the series information; a second subtraction would make it negative.
    if (Value != FShowEnhancedInfo)
        fPanelInfos->setFixedHeight(fPanelInfos->height() + (Value ? 175 : -175));
    FShowEnhancedInfo = Value;
}

void TFormControlValveDataBase::SetHideManufacturer(bool Value) {
    fHideManufacturer = Value;
    fGridManufacturer->setVisible(!Value);
    // In a QSplitter, handle 1 lies before the second widget, here between manufacturers and
    // series. It is hidden along with the first grid.
    fSplitter->handle(1)->setVisible(!Value);
}

void TFormControlValveDataBase::SetManufacturerLink(const QString& Value) {
    FManufacturerLink = Value;
    ActionManufacturerHomePage->setEnabled(!Value.isEmpty());
}

void TFormControlValveDataBase::SetSeriesLink(const QString& Value) {
    FSeriesLink = Value;
    ActionSeriesHomePage->setEnabled(!Value.isEmpty());
}

QComboBox* TFormControlValveDataBase::ComboBoxValveType() const {
    return fComboBoxValveType;
}

QComboBox* TFormControlValveDataBase::ComboBoxValveChar() const {
    return fComboBoxValveChar;
}

QComboBox* TFormControlValveDataBase::ComboBoxStandard() const {
    return fComboBoxStandard;
}

// ---- current rows --------------------------------------------------------------------------

int32_t TFormControlValveDataBase::CharIndexOfCharType(int32_t CharTypeID, int32_t Current) {
    // Reverses the id groups of AddValveConditions: 7 gives 1, 8 gives 2, and 1, 3, 5, 6 and 9
    // give 0. An id above 9 belongs to no group and keeps the present entry, while 0, used for a
    // missing id, gives entry 0.
    switch (CharTypeID) {
    case 2:
    case 7:
        return 1;
    case 4:
    case 8:
        return 2;
    default:
        return CharTypeID > 9 ? Current : 0;
    }
}

void TFormControlValveDataBase::DataSourceSeriesDataChange() {
    if (fSeriesRefresh) return;
    // Must come before the combo boxes are set: the valve type is shown only if the current valve
    // has a characteristic, and that valve has to belong to the new series.
    SetBaseFilter();
    const bool rows = fCDSSeries->Active() && !fCDSSeries->IsEmpty();
    const auto intOf = [this, rows](TYRKClientDataSet* List, const char* Name) {
        if (!rows || !List->Active() || List->IsEmpty()) return -1;
        const TField* f = List->FieldByName(QLatin1String(Name));
        return f->IsNull() ? -1 : f->AsInteger();
    };
    // A combo box follows the current row only while its filter is off. With the filter on it
    // holds the user's condition, which must not be overwritten.
    if (!fValveTypeFiltered) {
        const QSignalBlocker block(fComboBoxValveType);
        // ValveTypeId 3 selects entry 2. Without a valve whose CharTypeID is above 0 the box is
        // left without a choice.
        fComboBoxValveType->setCurrentIndex(
            intOf(fCDSBase, "CharTypeID") > 0 ? intOf(fCDSSeries, "ValveTypeId") - 1 : -1);
    }
    if (!fStandardFiltered) {
        const QSignalBlocker block(fComboBoxStandard);
        fComboBoxStandard->setCurrentIndex(
            fComboBoxStandard->findData(intOf(fCDSSeries, "StandardId")));
    }
    ActionSeriesInfo->setEnabled(rows);
    const bool german = fDB->LanguageNo() == 2;
    // The manufacturer's address is set first because a series without an address of its own
    // borrows it in the next step.
    SetManufacturerLink(RowLink(fCDSManufacturer, german));
    const QString series = RowLink(fCDSSeries, german);
    SetSeriesLink(series.isEmpty() ? FManufacturerLink : series);
    fMemoSeries->setPlainText(SeriesDescription(fCDSSeries, german));
}

void TFormControlValveDataBase::DataSourceBaseDataChange() {
    const bool rows = fCDSBase->Active() && !fCDSBase->IsEmpty();
    ActionOk->setEnabled(rows);
    ActionApply->setEnabled(rows);
    // The characteristic box mirrors the current valve only while it is not a filter; with no
    // valve its last entry stays.
    if (fValveCharFiltered || !rows) return;
    const TField* id = fCDSBase->FieldByName(QStringLiteral("CharTypeID"));
    const int32_t charType = id->IsNull() ? 0 : id->AsInteger();
    const QSignalBlocker block(fComboBoxValveChar);
    fComboBoxValveChar->setCurrentIndex(
        CharIndexOfCharType(charType, fComboBoxValveChar->currentIndex()));
}

// ---- take-over ------------------------------------------------------------------------------

void TFormControlValveDataBase::ApplyValues() {
    WithControlsDisabled({fCDSSeries, fCDSBase}, [this] {
        // The three names are read once, before anything is written, so the comparison, the
        // document and the stored settings agree on one choice.
        const QString manufacturer = CurrentText(fCDSManufacturer, "ManufacturerName");
        const QString series = CurrentText(fCDSSeries, "SeriesName");
        const QString valve = CurrentText(fCDSBase, "Caption");
        // Taking over the same valve again changes nothing, so it neither asks about manual
        // corrections nor recalculates.
        if (ItemText("VManufacturer") == manufacturer && ItemText("VSeries") == series &&
            ItemText("OnlyFittingValves") == valve)
            return;
        // Manual corrections would be lost with the new valve's data, so the user is asked first.
        // Any answer but Yes leaves the document as it was.
        auto* modified = qobject_cast<TCalcSwitch*>(ModuleItem("ValveCanBeModified"));
        if (modified && modified->GetChecked() &&
            YRKComCtrls::YRKMessageDlg(
                T(u"Sie haben manuellen Korrekturen an den Ventildaten vorgenommen.") +
                    QStringLiteral("\r\r") +
                    T(u"Sollen diese Aenderungen zurueckgenommen werden und durch die Daten des "
                      u"neu gewaehlten Ventils ersetzt werden?"),
                mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
            return;
        for (const auto& [name, text] :
             {std::pair{"VManufacturer", &manufacturer}, std::pair{"VSeries", &series},
              std::pair{"OnlyFittingValves", &valve}})
            if (TCalcItem* item = ModuleItem(name)) item->SetText(*text);
        // Cleared after the names are written: the data now belongs to the new valve, and the next
        // take-over need not ask.
        if (modified) modified->SetChecked(false);
        // The series' building length decides the pipe standard.
        if (auto* pipeClass = qobject_cast<TPipeClassSwitch*>(ModuleItem("PipeClass"))) {
            const TField* standard = fCDSSeries->Active() && !fCDSSeries->IsEmpty()
                                         ? fCDSSeries->FieldByName(QStringLiteral("StandardId"))
                                         : nullptr;
            const int32_t id = standard && !standard->IsNull() ? standard->AsInteger() : 0;
            // Standard 1 keeps DIN if that is set and otherwise selects EN 1092; standard 2
            // selects ANSI. Standard 3, which has both lengths, and a missing one leave the pipe
            // class alone.
            if (id == 1 && pipeClass->GetStandardId() != pcDIN)
                pipeClass->SetStandardId(pcEN1092);
            else if (id == 2)
                pipeClass->SetStandardId(pcANSI);
        }
        // Has to follow the writes above, so that the base class works with the new valve.
        TFormValueDialog::ApplyValues();
        TCustomSCM3ControlValves* document = Document();
        const auto* recommend = qobject_cast<const TCalcSwitch*>(ModuleItem("RecommendChar"));
        if (document && recommend && recommend->GetChecked()) document->CalculateQMax(true);
        // The new valve can shift the bounds, so the lists are filtered afresh, unless OK is about
        // to close the window anyway.
        if (!fClosing) {
            GetSuitableSeries();
            SetSeriesFilter();
        }
        try {
            TSettingsManager& settings = uRegisterOptions::MainSettingsManager();
            settings.WriteString(rkFileDialog, ofCVManufacturer, manufacturer, rrmOnlyUser);
            settings.WriteString(rkFileDialog, ofCVSeries, series, rrmOnlyUser);
        } catch (const std::exception&) {
            // A selection that cannot be stored is still the selection.
        }
    });
}

void TFormControlValveDataBase::ActionOkExecute() {
    {
        // Tells ApplyValues to skip refiltering the lists. The flag falls back also after an
        // error, in which case accept is not reached and the window stays open.
        const QScopedValueRollback<bool> closing(fClosing, true);
        ApplyValues();
    }
    accept();
}

void TFormControlValveDataBase::ActionApplyExecute() {
    ApplyValues();
    // Draws at once instead of waiting for the timer, so the bold rows move to the new choice.
    RefreshGrids();
}

void TFormControlValveDataBase::ActionHelpExecute() {
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, true);
}

void TFormControlValveDataBase::ShowSeriesInfo() {
    ShowReadOnly<TFormEditSeries>(this, fCDSSeries);
}

// ---- screen ------------------------------------------------------------------------------

void TFormControlValveDataBase::showEvent(QShowEvent* Event) {
    TFormValueDialog::showEvent(Event);
    // Changes made while the window was hidden were not drawn, so the grids are filled here.
    RefreshGrids();
}

void TFormControlValveDataBase::GridsChanged() {
    // A hidden window needs no timer, as showEvent fills the grids. Changes reported during a
    // refresh are ignored, or each redraw could start the next.
    if (isVisible() && !fRefreshingGrids) fGridTimer->start();
}

void TFormControlValveDataBase::RefreshGrids() {
    if (!isVisible() || fRefreshingGrids) return;
    // Set for the whole redraw: filling a grid also selects its current row, and RowClicked must
    // not take that for a click.
    const QScopedValueRollback<bool> refreshing(fRefreshingGrids, true);
    fGridTimer->stop();
    const QString docManufacturer = ItemText("VManufacturer");
    const QString docSeries = ItemText("VSeries");
    const QString docValve = ItemText("OnlyFittingValves");
    // A series name need not be unique across manufacturers, so the document's series is bold only
    // while the document's manufacturer is the current one.
    const bool manufacturerFocused =
        !docManufacturer.isEmpty() && CurrentText(fCDSManufacturer, "ManufacturerName")
                                              .compare(docManufacturer, Qt::CaseInsensitive) == 0;
    try {
        FillListGrid(fGridManufacturer, fModelManufacturer, fCDSManufacturer, "ManufacturerName",
                     [&](TDataSet&, TListModel::TRow& Row) {
                         Row.Bold = !docManufacturer.isEmpty() &&
                                    Row.Text.compare(docManufacturer, Qt::CaseInsensitive) == 0;
                     });
        FillListGrid(fGridSeries, fModelSeries, fCDSSeries, "SeriesName",
                     [&](TDataSet&, TListModel::TRow& Row) {
                         Row.Bold = manufacturerFocused && !docSeries.isEmpty() &&
                                    Row.Text.compare(docSeries, Qt::CaseInsensitive) == 0;
                     });
        FillListGrid(fGridBase, fModelBase, fCDSBase, "Caption",
                     [&](TDataSet& Rows, TListModel::TRow& Row) {
                         Row.Bold = !docValve.isEmpty() &&
                                    Row.Text.compare(docValve, Qt::CaseInsensitive) == 0;
                         Row.User = Rows.FieldByName(QStringLiteral("Flag"))->AsString() == u"U";
                     });
    } catch (const std::exception&) {
        // A list that cannot be drawn is drawn plainly the next time.
    }
    // Kept outside the try block so that the action matches the list even when drawing failed.
    ActionManufacturerInfo->setEnabled(fCDSManufacturer->Active() && !fCDSManufacturer->IsEmpty());
}

void TFormControlValveDataBase::RowClicked(TYRKClientDataSet* List, int Row) {
    // MoveToRow gives false when the list is on that row already, so selecting the same row again
    // does not start a redraw.
    if (!fRefreshingGrids && MoveToRow(List, Row)) GridsChanged();
}
