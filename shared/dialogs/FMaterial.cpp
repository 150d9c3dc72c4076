/*
 * Builds and runs the material selection dialog: tabs for the caller's favourites, the material
 * database and the materials offered for the case, with an alias list that moves below the shown
 * tab. The grids read client data sets through models with the name in column 0, so a selection
 * can be carried between tabs by name. Tab and row changes end in RowChanged, which brings
 * actions, aliases and bold names up to date for fShowTab. Search input only sets a pending key,
 * which a timer applies later. OK puts the chosen name into the linked item and the favourites;
 * done then stores the favourites.
 */
#include "shared/dialogs/FMaterial.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/declarations/MathUtil.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Translate.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/DMMatDB.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int32_t cHelpContextMaterial = 12;
// The search is applied this long after the last change of its text.
constexpr qint64 cSearchDelayMs = 600;
// The tick is shorter than the delay, so a search takes effect at the first tick after the delay
// has passed. With ticks 250, 500 and 750 ms after the last change, it is the one at 750 ms that
// applies it.
constexpr int cSearchTimerMs = 250;
// Stands in when no count is stored or the stored text is not a number.
constexpr int32_t cDefaultHistoryCount = 20;

// The colours of a selected row, answered by the grid models for the delegate.
constexpr int cRoleSelectedFont = Qt::UserRole + 1;
constexpr int cRoleSelectedBack = Qt::UserRole + 2;

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// The three stored lists of a caller kind.
struct TFavoriteKeys {
    // The lists are parallel: line i of each describes the same favourite, so they have to be
    // written with the same number of lines and in the same order.
    teFQRegistryFields Names, DINNos, Dates;
};

// The caller selects where the favourites are kept, so a valve and an orifice have separate lists.
// A caller without a case of its own shares the general keys. LoadFavorites and SaveFavorites both
// ask here, which keeps reading and writing on the same keys.
TFavoriteKeys FavoriteKeys(teMaterialDialogCaller Caller) {
    switch (Caller) {
    case mdcValve:
        return {ofMaterialNamesValve, ofMaterialDINNosValve, ofMaterialDatesValve};
    case mdcOrifice:
        return {ofMaterialNamesOrifice, ofMaterialDINNosOrifice, ofMaterialDatesOrifice};
    case mdcThermowell:
        return {ofMaterialNamesThermowell, ofMaterialDINNosThermowell, ofMaterialDatesThermowell};
    default:
        return {ofMaterialNames, ofMaterialDINNos, ofMaterialDates};
    }
}

TSettingsManager& Settings() {
    return uRegisterOptions::MainSettingsManager();
}

// A stored list: one entry a line.
QStringList ReadList(teFQRegistryFields Field) {
    bool found = false;
    const QString text = Settings().ReadString(rkFileDialog, Field, QString(), found, rrmUserAndLM);
    // Splitting an empty text would give one empty line, not an empty list, hence the early
    // return.
    if (text.isEmpty()) return {};
    QString lines = text;
    // WriteList separates with CR LF; reducing that to LF first means lists with either line end
    // are split alike, with no CR left at the end of an entry.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines.split(u'\n');
}

void WriteList(teFQRegistryFields Field, const QStringList& Lines) {
    Settings().WriteString(rkFileDialog, Field, Lines.join(QStringLiteral("\r\n")), rrmOnlyUser);
}

// Favourites and the offered materials share their layout up to the
// temperatures.
std::unique_ptr<TClientDataSet> NewWorkingTable(bool Temperatures) {
    // The order of the fields matters to code that addresses columns by number: the name is 0 and
    // the DIN number 1 in both layouts, followed by the date at 2 for the favourites, or tmin at 2
    // and tmax at 3 for the offered materials. The grid columns are added in the same order.
    auto table = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = table->FieldDefs();
    defs.Add(QStringLiteral("SubstanceName"), ftWideString, 50);
    defs.Add(QStringLiteral("Formula"), ftWideString, 25);
    if (Temperatures) {
        defs.Add(QStringLiteral("tmin"), ftFloat);
        defs.Add(QStringLiteral("tmax"), ftFloat);
    } else {
        defs.Add(QStringLiteral("Date"), ftFloat);
    }
    defs.Add(QStringLiteral("Collector"), ftWideString, 1);
    defs.Add(QStringLiteral("Valid"), ftBoolean);
    table->CreateDataSet();
    // These tables are just working copies in memory; the favourites are stored by SaveFavorites,
    // so no log of changes is needed.
    table->SetLogChanges(false);
    if (Temperatures) {
        table->FieldByName(QStringLiteral("tmin"))->SetDisplayFormat(QStringLiteral("#.0##"));
        table->FieldByName(QStringLiteral("tmax"))->SetDisplayFormat(QStringLiteral("#.0##"));
    }
    return table;
}

// Collector and validity of a stored or offered material from the database's answer.
void SetState(TClientDataSet& Table, int32_t UserState) {
    // The state is split over two fields: 0 gives F and invalid, 1 gives U and valid, any other
    // number gives F and valid. RowColours and FocusedRowValid later work from the texts of these
    // fields.
    Table.FieldByName(QStringLiteral("Collector"))
        ->SetAsString(UserState == 1 ? QStringLiteral("U") : QStringLiteral("F"));
    Table.FieldByName(QStringLiteral("Valid"))->SetAsBoolean(UserState != 0);
}

// The rows of a working table or of the material list, with the row colours,
// the favourites in bold outside the favourites, dates as days and the
// material standard by its name.
class TMaterialGridModel : public TDBGridModel {
public:
    TMaterialGridModel(QObject* Owner, const TFormMaterial* Form, TFormMaterial::tShowTab Tab)
        : TDBGridModel(Owner), fForm(Form), fTab(Tab) {}

    // A column number of -1 means that the tab has no such column, and Raw then answers an empty
    // text. The database grid leaves ValidColumn at -1, so its rows are not greyed as invalid.
    int CollectorColumn = -1;
    int ValidColumn = -1;
    int DateColumn = -1;
    int StandardColumn = -1;
    QHash<int, QString> Standards;

    // The field's text as the base model gives it, before dates and standards are turned into
    // display text. It calls the base class on purpose: data() itself uses Raw, so going through
    // the override would recurse without end. Comparisons by name, flag or validity should use
    // this method.
    QString Raw(int Row, int Column) const {
        return Column < 0 ? QString() : TDBGridModel::data(index(Row, Column)).toString();
    }

    QVariant data(const QModelIndex& Index, int Role) const override {
        if (!Index.isValid()) return {};
        const int row = Index.row();
        switch (Role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            const QString text = Raw(row, Index.column());
            if (Index.column() == DateColumn && !text.isEmpty()) {
                // The cell holds a day number as text whose fraction is the time of day; the
                // format shows the day alone. Text that is no number falls through and is shown as
                // it stands.
                Extended day = 0;
                if (Rtl::TryStrToFloat(text, day))
                    return Rtl::FormatDateTime(QStringLiteral("dd.mm.yyyy"), double(day));
            }
            // A standard by its name; a number without one (a user's
            // material has none) shows nothing, never the number.
            if (Index.column() == StandardColumn) return Standards.value(text.toInt());
            return text;
        }
        case Qt::FontRole:
            // Works in all grids because column 0 is the name in each of them. The favourites tab
            // is left out, since there every row would be bold.
            if (fTab != TFormMaterial::stHistory && fForm->IsFavourite(Raw(row, 0))) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        case Qt::ForegroundRole:
        case Qt::BackgroundRole:
        case cRoleSelectedFont:
        case cRoleSelectedBack: {
            const bool selected = Role == cRoleSelectedFont || Role == cRoleSelectedBack;
            // One pair of colours serves four roles: the two standard roles ask for the normal
            // row, the two extra ones for the selected row. An invalid QVariant leaves the view
            // its own colours.
            const TFormMaterial::TRowColours colours = TFormMaterial::RowColours(
                Raw(row, CollectorColumn), Raw(row, ValidColumn), selected);
            if (!colours.Valid) return {};
            return Role == Qt::ForegroundRole || Role == cRoleSelectedFont ? colours.Font
                                                                           : colours.Background;
        }
        default:
            return TDBGridModel::data(Index, Role);
        }
    }

private:
    const TFormMaterial* fForm;
    TFormMaterial::tShowTab fTab;
};

// Draws a selected row in the selected colours its model gives.
class TMaterialRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A selected cell is painted with the palette's highlight colours, not with the model's
    // background role, so the row colour would vanish on selection. Replacing both highlight
    // colours in the option keeps a user material or an invalid one recognisable. Rows without
    // special colours keep the normal highlight.
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
        QStyledItemDelegate::initStyleOption(Option, Index);
        if (!Option->state.testFlag(QStyle::State_Selected)) return;
        const QVariant font = Index.data(cRoleSelectedFont);
        const QVariant back = Index.data(cRoleSelectedBack);
        if (!font.isValid() || !back.isValid()) return;
        Option->palette.setColor(QPalette::Highlight, back.value<QColor>());
        Option->palette.setColor(QPalette::HighlightedText, font.value<QColor>());
    }
};

} // namespace

// The order of the steps counts. The tables come first, because CreateControls ties the models to
// them; the controls come next, because the settings are put into the spin box, the check box and
// the grid; LoadFavorites then fills the table the favourites model already reads. No tab is
// chosen here: that waits for the first showEvent, so the caller can still link items and offer
// materials.
TFormMaterial::TFormMaterial(QWidget* AOwner, teMaterialDialogCaller ACaller)
    : TFormValueDialog(AOwner), fCaller(ACaller) {
    setObjectName(QStringLiteral("FormMaterial"));
    // Has to be set before the search boxes are given their start values below, since a change of
    // their index runs SearchChanged, which reads this clock.
    fClock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    QString caption = Tr(u"Werkstoffauswahl");
    switch (ACaller) {
    case mdcValve:
        caption += QStringLiteral(" - ") + Tr(u"Gehaeuse");
        break;
    case mdcOrifice:
        caption += QStringLiteral(" - ") + Tr(u"Blende");
        break;
    case mdcThermowell:
        caption += QStringLiteral(" - ") + Tr(u"Schutzrohr");
        break;
    default:
        break;
    }
    setWindowTitle(caption);
    setMinimumSize(480, 480);
    SetHelpContext(cHelpContextMaterial);

    FHistory = NewWorkingTable(false);
    FAvailableTable = NewWorkingTable(true);
    FAll = std::make_unique<TClientDataSet>();
    FAlias = std::make_unique<TClientDataSet>();
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    // With the material table closed, FAll stays inactive: the database grid then gets no data
    // set, and the search methods check for this before they touch the table.
    if (db->cdsAllMaterials->Active()) {
        FAll->CloneCursor(db->cdsAllMaterials, true);
        // The database language's names only, as the list itself shows them.
        if (db->cdsAllMaterials->Filtered()) FAll->SetFilter(db->cdsAllMaterials->Filter());
        FAll->SetIndexFieldNames(QStringLiteral("MatName"));
        // Runs for the records while the table is filtered. A record that arrives refused stays
        // refused, so the search can narrow the table's own filter but not widen it. It reads the
        // fApplied fields, not the controls, so text still being typed has no effect until
        // ApplyFilter takes it over.
        FAll->OnFilterRecord = [this](TDataSet& Rows, bool& Accept) {
            if (!Accept || fAppliedTerms.isEmpty()) return;
            Accept = MatchesSearch(Rows.FieldByName(QStringLiteral("MatName"))->AsString(),
                                   Rows.FieldByName(QStringLiteral("MatDinNo"))->AsString(),
                                   fAppliedField, fAppliedOption, fAppliedTerms);
        };
        FAll->SetFiltered(true);
    }

    CreateControls();

    // The favourites count and the date column, then the caller's favourites.
    try {
        bool found = false;
        const QString count =
            Settings().ReadString(rkFileDialog, ofMaterialHistoryCount,
                                  QString::number(cDefaultHistoryCount), found, rrmUserAndLM);
        bool ok = false;
        const int value = count.trimmed().toInt(&ok);
        // Same limits as the spin box. A stored 3 becomes 5, 80 becomes 50, and text such as "abc"
        // becomes the default of 20.
        fHistoryCount = std::clamp(ok ? value : cDefaultHistoryCount, 5, 50);
        fShowDate = Settings()
                        .ReadString(rkFileDialog, ofMaterialShowDate, QStringLiteral("0"), found,
                                    rrmUserAndLM)
                        .trimmed() == QStringLiteral("1");
    } catch (const std::exception&) {
    }
    FSpinCount->setValue(fHistoryCount);
    FCheckDate->setChecked(fShowDate);
    // Set directly as well, because setChecked sends no toggled signal when the box already has
    // that state, and the column would then stay visible.
    FGrids[stHistory]->setColumnHidden(2, !fShowDate);
    LoadFavorites();

    FSearchField->setCurrentIndex(sfNameOrNo);
    FSearchOption->setCurrentIndex(soContains);
    FTimerSearch = new QTimer(this);
    FTimerSearch->setInterval(cSearchTimerMs);
    connect(FTimerSearch, &QTimer::timeout, this, &TFormMaterial::SearchTimerTick);
    FTimerSearch->start();

    FBarManager->LoadFromFLUVONRegistry(RegKeyName(), -1);
    resize(560, 520);
}

// The models are children of the dialog and are deleted by the QObject base, which is after the
// tables held as members are gone. Detaching them here keeps them from reading a destroyed table.
// The filter callback captures this dialog, so it is taken off as well.
TFormMaterial::~TFormMaterial() {
    // The models read the tables until they go.
    for (TDBGridModel* model : FModels)
        if (model) model->SetDataSet(nullptr);
    if (FModelAlias) FModelAlias->SetDataSet(nullptr);
    if (FAll) FAll->OnFilterRecord = nullptr;
}

// ---- controls ----

QTableView* TFormMaterial::NewGrid(QWidget* Parent, const char* Name, TDBGridModel* Model,
                                   tShowTab Tab) {
    // Expects the four actions to exist and the model to have its columns already: the context
    // menu is made from the actions, and the resize mode of section 0 can be set only once that
    // section is there.
    auto* grid = new QTableView(Parent);
    grid->setObjectName(QLatin1String(Name));
    grid->setModel(Model);
    grid->setItemDelegate(new TMaterialRowDelegate(grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->setTabKeyNavigation(false);
    auto* separator = new QAction(grid);
    separator->setSeparator(true);
    grid->addActions({FActionAdd, FActionRemove, separator, FActionAlias});
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(grid, &QTableView::doubleClicked, this, [this] { PerformOk(); });
    // The selection model belongs to the model set above; giving the grid another model later
    // would replace it and lose this connection. Grids of hidden tabs also change rows when their
    // tables are refilled, so only the shown tab may pass the change on.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, Tab] {
        if (Tab == fShowTab) RowChanged();
    });
    // A refill keeps the focused row on the first row at least.
    connect(Model, &QAbstractItemModel::modelReset, this, [this, grid, Tab] {
        // The view was connected to the model before this handler and has dropped its current
        // index by now. Without a new one, GetSelName would be empty after a refill although the
        // grid has rows.
        if (grid->model()->rowCount() > 0 && !grid->currentIndex().isValid())
            grid->setCurrentIndex(grid->model()->index(0, 0));
        if (Tab == fShowTab) RowChanged();
    });
    return grid;
}

// The actions are created first because the tool bar and NewGrid use them. In each page the model
// gets its columns before its grid, since the column modes and hidden columns are set by number.
// The page change is connected only when all pages stand.
void TFormMaterial::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);

    FActionAdd = new QAction(Tr(u"Hinzufuegen"), this);
    FActionAdd->setObjectName(QStringLiteral("ActionAdd"));
    FActionAdd->setToolTip(Tr(u"Zu den Favoriten hinzufuegen"));
    connect(FActionAdd, &QAction::triggered, this, &TFormMaterial::AddToFavorites);
    FActionRemove = new QAction(Tr(u"Entfernen"), this);
    FActionRemove->setObjectName(QStringLiteral("ActionRemove"));
    FActionRemove->setToolTip(Tr(u"Aus den Favoriten entfernen"));
    connect(FActionRemove, &QAction::triggered, this, &TFormMaterial::RemoveFromFavorites);
    FActionSettings = new QAction(Tr(u"Einstellungen"), this);
    FActionSettings->setObjectName(QStringLiteral("ActionSettings"));
    FActionSettings->setToolTip(Tr(u"Einstellungen der Favoritenliste"));
    FActionSettings->setCheckable(true);
    FActionAlias = new QAction(Tr(u"Alias"), this);
    FActionAlias->setObjectName(QStringLiteral("ActionAlias"));
    FActionAlias->setToolTip(Tr(u"Aliasse anzeigen/ausblenden"));
    FActionAlias->setCheckable(true);
    connect(FActionAlias, &QAction::toggled, this, &TFormMaterial::SetShowAlias);
    FActionHelp = new QAction(Tr(u"Hilfe"), this);
    FActionHelp->setObjectName(QStringLiteral("ActionHelp"));
    FActionHelp->setToolTip(Tr(u"Hilfe"));
    connect(FActionHelp, &QAction::triggered, this, [this] {
        if (UHtmlHelp::FQHtmlHelp)
            UHtmlHelp::FQHtmlHelp->HelpContext(cHelpContextMaterial, true, true);
    });
    // Offered by no bar: the restriction to one standard is not in use.
    FActionFilter = new QAction(Tr(u"Filter"), this);
    FActionFilter->setObjectName(QStringLiteral("ActionFilter"));
    FActionFilter->setToolTip(Tr(u"Nur Materialien nach EN 13480 anzeigen"));
    FActionFilter->setVisible(false);

    // A main window only to carry the bar, inside the dialog.
    FBarWindow = new QMainWindow(this);
    // A QMainWindow is a top-level window by default, even with a parent; this flag makes it an
    // ordinary child that the layout can hold.
    FBarWindow->setWindowFlags(Qt::Widget);
    FBarWindow->setObjectName(QStringLiteral("BarWindow"));
    FToolBar = new QToolBar(FBarWindow);
    FToolBar->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    FToolBar->setWindowTitle(QStringLiteral("Favoriten"));
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FToolBar->addActions({FActionAdd, FActionRemove, FActionSettings});
    FToolBar->addSeparator();
    FToolBar->addActions({FActionAlias, FActionHelp});
    FBarWindow->addToolBar(FToolBar);
    FBarManager = new TYRKdxBarManager(FBarWindow);
    FBarManager->setObjectName(QStringLiteral("dxBarManager1"));
    FBarManager->StoreOriginalCaptions();
    FBarManager->TranslateCaptions();

    FPageControl = new QTabWidget(FBarWindow);
    FPageControl->setObjectName(QStringLiteral("PageControl"));
    FBarWindow->setCentralWidget(FPageControl);
    layout->addWidget(FBarWindow, 1);

    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    // The pages must be added in the order of the enum values: setTabVisible is called with
    // stAvailable as the tab index, and FModels, FGrids and FPages are indexed by the same values.
    const std::pair<tShowTab, const char16_t*> pages[] = {{stHistory, u"Favoriten"},
                                                          {stDatabase, u"Werkstoffdatenbank"},
                                                          {stAvailable, u"Verfuegbar"}};
    for (const auto& [tab, caption] : pages) {
        auto* page = new QWidget(FPageControl);
        page->setObjectName(QStringLiteral("TabSheet%1").arg(int(tab)));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(4, 4, 4, 4);
        auto* model = new TMaterialGridModel(this, this, tab);
        const char* gridName = "cxGridFavorites";
        if (tab == stDatabase) {
            gridName = "cxGridDatabase";
            const int name = model->AddColumn(QStringLiteral("MatName"));
            const int din = model->AddColumn(QStringLiteral("MatDinNo"));
            model->StandardColumn = model->AddColumn(QStringLiteral("MatStandardNo"));
            model->CollectorColumn = model->AddColumn(QStringLiteral("Flag"));
            model->SetColumnCaption(name, Tr(u"Name"));
            model->SetColumnCaption(din, Tr(u"DIN Nr."));
            model->SetColumnCaption(model->StandardColumn, Tr(u"Norm"));
            if (db->MatStandard->Active()) {
                // The loop moves the cursor of a clone, so the position of the shared table in the
                // data module stays where other users of it left it.
                TClientDataSet standards;
                standards.CloneCursor(db->MatStandard, true);
                for (standards.First(); !standards.Eof(); standards.Next())
                    model->Standards.insert(
                        standards.FieldByName(QStringLiteral("MatStandardNo"))->AsInteger(),
                        standards.FieldByName(QStringLiteral("Name"))->AsString());
            }
            // The material editor's name of the number -1, where the
            // database names it nothing.
            if (!model->Standards.contains(-1))
                model->Standards.insert(-1, Tr(u"Normunabhaengig"));
            model->SetDataSet(FAll->Active() ? FAll.get() : nullptr);
        } else {
            const int name = model->AddColumn(QStringLiteral("SubstanceName"));
            const int din = model->AddColumn(QStringLiteral("Formula"));
            model->SetColumnCaption(name, Tr(u"Name"));
            model->SetColumnCaption(din, Tr(u"DIN Nr."));
            if (tab == stHistory) {
                model->DateColumn = model->AddColumn(QStringLiteral("Date"));
                model->SetColumnCaption(model->DateColumn, Tr(u"Datum"));
            } else {
                gridName = "cxGridAvailable";
                model->SetColumnCaption(model->AddColumn(QStringLiteral("tmin")),
                                        QStringLiteral("t,min [\u00b0C]"));
                model->SetColumnCaption(model->AddColumn(QStringLiteral("tmax")),
                                        QStringLiteral("t,max [\u00b0C]"));
            }
            model->CollectorColumn = model->AddColumn(QStringLiteral("Collector"));
            model->ValidColumn = model->AddColumn(QStringLiteral("Valid"));
            model->SetDataSet(tab == stHistory ? FHistory.get() : FAvailableTable.get());
        }
        FModels[tab] = model;

        if (tab == stDatabase) {
            auto* row = new QHBoxLayout;
            auto* label = new QLabel(Tr(u"Suchtext: "), page);
            FSearchField = new QComboBox(page);
            FSearchField->setObjectName(QStringLiteral("cxComboBoxSearchField"));
            // The position in the box is cast to tSearchField, so the entries have to keep the
            // order of that enum. The same holds for the entries of the search option below and
            // tSearchOption.
            FSearchField->addItems({Tr(u"Name oder Nr."), Tr(u"Name"), Tr(u"DIN Nr.")});
            FSearchOption = new QComboBox(page);
            FSearchOption->setObjectName(QStringLiteral("cxComboBoxSearchOption"));
            FSearchOption->addItems({Tr(u"beginnt mit"), Tr(u"enthaelt")});
            FEditSearch = new QLineEdit(page);
            FEditSearch->setObjectName(QStringLiteral("cxTextEditSearch"));
            FEditSearch->setToolTip(Tr(u"Suchbegriffe durch Leerzeichen trennen"));
            FEditSearch->setClearButtonEnabled(true);
            label->setBuddy(FEditSearch);
            row->addWidget(label);
            row->addWidget(FEditSearch, 1);
            row->addWidget(FSearchField);
            row->addWidget(FSearchOption);
            pageLayout->addLayout(row);
            connect(FEditSearch, &QLineEdit::textChanged, this, &TFormMaterial::SearchChanged);
            connect(FSearchOption, &QComboBox::currentIndexChanged, this,
                    &TFormMaterial::SearchChanged);
            connect(FSearchField, &QComboBox::currentIndexChanged, this,
                    &TFormMaterial::SearchFieldChanged);
        }
        if (tab == stHistory) {
            FPanelOptions = new QWidget(page);
            FPanelOptions->setObjectName(QStringLiteral("PanelOptions"));
            auto* options = new QHBoxLayout(FPanelOptions);
            options->setContentsMargins(0, 0, 0, 0);
            auto* label = new QLabel(Tr(u"Anzahl der Eintraege:"), FPanelOptions);
            FSpinCount = new QSpinBox(FPanelOptions);
            FSpinCount->setObjectName(QStringLiteral("cxSpinEditCount"));
            FSpinCount->setRange(5, 50);
            label->setBuddy(FSpinCount);
            FCheckDate = new QCheckBox(Tr(u"Datumspalte anzeigen"), FPanelOptions);
            FCheckDate->setObjectName(QStringLiteral("cxCheckBoxDate"));
            options->addWidget(label);
            options->addWidget(FSpinCount);
            options->addWidget(FCheckDate);
            options->addStretch();
            pageLayout->addWidget(FPanelOptions);
            FPanelOptions->hide();
            connect(FActionSettings, &QAction::toggled, FPanelOptions, &QWidget::setVisible);
            connect(FSpinCount, &QSpinBox::valueChanged, this, &TFormMaterial::SetHistoryCount);
            // Column 2 is the date in the favourites grid. The flag is kept in step here because
            // SaveFavorites writes fShowDate, not the state of the box.
            connect(FCheckDate, &QCheckBox::toggled, this, [this](bool Checked) {
                fShowDate = Checked;
                FGrids[stHistory]->setColumnHidden(2, !Checked);
            });
        }
        FSplitters[tab] = new QSplitter(Qt::Vertical, page);
        FSplitters[tab]->setChildrenCollapsible(false);
        FGrids[tab] = NewGrid(FSplitters[tab], gridName, model, tab);
        FSplitters[tab]->addWidget(FGrids[tab]);
        pageLayout->addWidget(FSplitters[tab], 1);
        // Hidden in the grid but kept in the model, because the row colours and the check for a
        // valid row read them. A column of -1 does not exist in this tab and is skipped.
        for (int column : {model->CollectorColumn, model->ValidColumn})
            if (column >= 0) FGrids[tab]->setColumnHidden(column, true);
        for (int c = 1; c < model->ColumnCount(); ++c)
            FGrids[tab]->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        FPages[tab] = page;
        FPageControl->addTab(page, Tr(caption));
    }
    FPageControl->setTabVisible(stAvailable, false);
    // Connected after the pages are added, as adding the first one already changes the current
    // index. When SetShowTab itself turns the page, fShowTab has its new value by then, so the
    // comparison stops a second call; only a change made on the tab bar gets through.
    connect(FPageControl, &QTabWidget::currentChanged, this, [this](int Index) {
        for (int tab = 0; tab < stNone; ++tab)
            if (FPages[tab] == FPageControl->widget(Index) && tab != fShowTab) {
                SetShowTab(static_cast<tShowTab>(tab));
                break;
            }
    });

    FModelAlias = new TDBGridModel(this);
    FModelAlias->SetColumnCaption(FModelAlias->AddColumn(QStringLiteral("Name")), Tr(u"Alias"));
    FGridAlias = new QTableView(this);
    FGridAlias->setObjectName(QStringLiteral("cxGridAlias"));
    FGridAlias->setModel(FModelAlias);
    FGridAlias->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGridAlias->setSelectionMode(QAbstractItemView::SingleSelection);
    FGridAlias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGridAlias->verticalHeader()->hide();
    FGridAlias->horizontalHeader()->setStretchLastSection(true);
    FGridAlias->setTabKeyNavigation(false);
    FGridAlias->hide();
    connect(FGridAlias, &QTableView::doubleClicked, this,
            [this](const QModelIndex& Index) { ChooseAlias(Index.row()); });

    auto* buttons = new QDialogButtonBox(this);
    FButtonOk = buttons->addButton(Tr(u"OK"), QDialogButtonBox::AcceptRole);
    FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    FButtonCancel = buttons->addButton(Tr(u"Abbrechen"), QDialogButtonBox::RejectRole);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    QPushButton* help = buttons->addButton(Tr(u"Hilfe"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("ButtonHelp"));
    connect(help, &QPushButton::clicked, FActionHelp, &QAction::trigger);
    connect(FButtonOk, &QPushButton::clicked, this, &TFormMaterial::PerformOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// ---- items and the offered materials ----

int32_t TFormMaterial::UserState(const QString& Name) const {
    // A failed lookup counts as 0, which SetState turns into an invalid row. The material stays in
    // the list, greyed, and loading goes on with the next one.
    try {
        return DMMatDB::DataModuleMatDB()->IsModifiedByUser(Name, false);
    } catch (const std::exception&) {
        return 0;
    }
}

// Replaces the offered materials and shows their tab only if there are some. Temperatures are
// converted with the linked parameters at the time of the call, so these should be linked
// beforehand; without them the values are taken as given and the captions say °C. Called before
// the first show, it also decides the start tab, since ActualizeView prefers this one when it is
// not hidden.
void TFormMaterial::SetAvailableMaterials(const std::vector<tMaterialListItem>& Value) {
    FAvailable = Value;
    fAvailableHidden = Value.empty();
    TClientDataSet& table = *FAvailableTable;
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    table.DisableControls();
    try {
        table.EmptyDataSet();
        for (tMaterialListItem& material : FAvailable) {
            try {
                // The translated name goes back into fAvailable too, so the stored list and the
                // grid agree on the name.
                material.MatName = db->TranslateEN13480Name(material.MatName.trimmed());
                table.Append();
                table.FieldByName(QStringLiteral("SubstanceName"))->SetAsString(material.MatName);
                table.FieldByName(QStringLiteral("Formula"))->SetAsString(material.MatNo);
                const std::pair<const char*, std::pair<TCalcParameter*, Extended>> temperatures[] =
                    {{"tmin", {FTMin.data(), material.tmin}},
                     {"tmax", {FTMax.data(), material.tmax}}};
                for (const auto& [field, pair] : temperatures) {
                    const auto& [parameter, value] = pair;
                    TField* f = table.FieldByName(QLatin1String(field));
                    // A limit that is not available is cleared instead of being stored as 0, which
                    // would read as a real limit of 0 degrees.
                    if (MathUtil::IsAvail(value))
                        f->SetAsFloat(double(parameter ? parameter->ConvertToUnit(value) : value));
                    else
                        f->Clear();
                }
                SetState(table, UserState(material.MatName));
                table.Post();
            } catch (const std::exception&) {
                // An error between Append and Post leaves the row half filled; cancelling drops
                // just this material and frees the table for the next one.
                if (table.State() != dsBrowse) table.Cancel();
            }
        }
    } catch (const std::exception&) {
        table.EmptyDataSet();
    }
    table.EnableControls();
    FModels[stAvailable]->Refresh();
    const QString minUnit = FTMin ? FTMin->GetCalcUnitName() : QStringLiteral("\u00b0C");
    const QString maxUnit = FTMax ? FTMax->GetCalcUnitName() : QStringLiteral("\u00b0C");
    FModels[stAvailable]->SetColumnCaption(2, QStringLiteral("t,min [%1]").arg(minUnit));
    FModels[stAvailable]->SetColumnCaption(3, QStringLiteral("t,max [%1]").arg(maxUnit));
    FPageControl->setTabVisible(stAvailable, !fAvailableHidden);
}

// The alias table is opened only here, and fAliasOpen records it: until then, or if the name table
// of the database is closed, UpdateAlias returns at once and the alias grid stays empty.
bool TFormMaterial::InitCalcComponents(TCalcSource* Source, bool ConnectControls) {
    if (!TFormValueDialog::InitCalcComponents(Source, ConnectControls)) return false;
    if (TSuperCalcModule* document = SuperCalcModule()) document->SetDetailLevel(dlHigh);
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    if (db->MatName->Active()) {
        FAlias->CloneCursor(db->MatName, true);
        FModelAlias->SetDataSet(FAlias.get());
        fAliasOpen = true;
    }
    return true;
}

// ---- tabs ----

void TFormMaterial::SetShowTab(tShowTab Value) {
    // A hidden tab cannot be shown, so a request for the offered materials falls back to the
    // database.
    if (Value == stAvailable && fAvailableHidden) Value = stDatabase;
    if (Value >= stNone) return;
    const tShowTab previous = fShowTab;
    // Has to be read before fShowTab changes, since GetSelName asks the grid of the tab in
    // fShowTab.
    const QString selected = previous < stNone ? GetSelName() : QString();
    fShowTab = Value;
    if (Value == stDatabase && previous != stDatabase) {
        // Entering the database tab starts with the full list. The blocked signals keep
        // SearchChanged from running, so the pending key is emptied by hand; otherwise the next
        // timer tick would find it different from the applied one and filter again. The filter
        // must be gone before SelectName below, which cannot find a row that is filtered out.
        const QSignalBlocker block(FEditSearch);
        FEditSearch->clear();
        fSearchFilter.clear();
        ApplyFilter(QString());
    }
    if (FPageControl->currentWidget() != FPages[Value])
        FPageControl->setCurrentWidget(FPages[Value]);
    // If the new tab lacks this material, its own focused row stays.
    if (!selected.isEmpty()) SelectName(Value, selected);
    MoveAliasPanel();
    if (Value == stDatabase)
        FEditSearch->setFocus();
    else
        FGrids[Value]->setFocus();
    RowChanged();
}

void TFormMaterial::showEvent(QShowEvent* Event) {
    TFormValueDialog::showEvent(Event);
    // Only the first show picks a tab and rows; after hiding and showing again the user's tab and
    // selection are left alone.
    if (fShown) return;
    fShown = true;
    ActualizeView();
}

void TFormMaterial::ActualizeView() {
    // Offered materials win, then the favourites, but only if there are some and the current
    // material is among them or no material is set. Example: with favourites present and a current
    // material that is not one of them, the dialog opens on the database with that material
    // focused.
    const QString name = FMatNameItem ? FMatNameItem->GetText() : QString();
    tShowTab start;
    if (!fAvailableHidden)
        start = stAvailable;
    else if (FHistory->IsEmpty())
        start = stDatabase;
    else if (name.isEmpty() || IsFavourite(name))
        start = stHistory;
    else
        start = stDatabase;
    // With no previous tab, SetShowTab carries no selection over and treats a start on the
    // database as entering it, so the search is reset.
    fShowTab = stNone;
    SetShowTab(start);
    for (tShowTab tab : {stHistory, stDatabase, stAvailable}) {
        // Without a current material, the favourites and the offered materials focus the one used
        // last. The database tab gets no such hint and keeps its row.
        const QString wanted = name.isEmpty() && tab != stDatabase ? fLastUsedName : name;
        if (!wanted.isEmpty()) SelectName(tab, wanted);
    }
    RowChanged();
}

// ---- the search ----

QStringList TFormMaterial::SearchTerms(tSearchOption Option, const QString& Text) {
    // For "begins with" the whole text is one term, blanks included, so "St 37" must open the name
    // as it stands. For "contains" it is split: "x6  1.43" gives the two terms "x6" and "1.43",
    // and a text of blanks alone gives none.
    if (Text.isEmpty()) return {};
    if (Option == soBeginsWith) return {Text};
    QString text = Text;
    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text.split(u' ', Qt::SkipEmptyParts);
}

// All terms have to hit, but with sfNameOrNo each may hit either field. With "contains" and the
// terms "x6" and "1.43", a material named X6CrNi18-10 with the number 1.4301 passes: the first
// term is found in the name, the second in the number. Case is ignored, and an empty list of terms
// accepts the record.
bool TFormMaterial::MatchesSearch(const QString& Name, const QString& DinNo, tSearchField Field,
                                  tSearchOption Option, const QStringList& Terms) {
    const auto matches = [Option](const QString& Value, const QString& Term) {
        return Option == soBeginsWith ? Value.startsWith(Term, Qt::CaseInsensitive)
                                      : Value.contains(Term, Qt::CaseInsensitive);
    };
    for (const QString& term : Terms) {
        bool hit = false;
        if (Field != sfDinNo) hit = matches(Name, term);
        if (!hit && Field != sfName) hit = matches(DinNo, term);
        if (!hit) return false;
    }
    return true;
}

// Notes the time and the pending key without touching the table; SearchTimerTick does the
// filtering once the input has rested. As each change restarts the delay, fast typing costs one
// filter run, not one per letter. Text without any term gives an empty key, which stands for no
// search.
void TFormMaterial::SearchChanged() {
    fSearchChanged = fClock();
    const auto option = static_cast<tSearchOption>(FSearchOption->currentIndex());
    const QStringList terms = SearchTerms(option, FEditSearch->text());
    if (terms.isEmpty()) {
        fSearchFilter.clear();
        return;
    }
    // A key of the search, only to tell whether it changed.
    fSearchFilter = QStringLiteral("%1|%2|").arg(FSearchField->currentIndex()).arg(int(option)) +
                    terms.join(QChar(0x1f));
}

// The field also decides the sort order, so the grid is reordered at once while the search itself
// waits for the delay. The key is read before the index changes, since afterwards the focused row
// may hold another material; the first row beginning with that key is then focused. SearchChanged
// comes last because the field is part of the search key.
void TFormMaterial::SearchFieldChanged() {
    const auto field = static_cast<tSearchField>(FSearchField->currentIndex());
    const int row = FocusedRow(stDatabase);
    const QString key = row < 0 ? QString() : Cell(stDatabase, field == sfDinNo ? 1 : 0);
    try {
        if (FAll->Active())
            FAll->SetIndexFieldNames(field == sfNameOrNo ? QStringLiteral("MatName;MatDinNo")
                                     : field == sfName   ? QStringLiteral("MatName")
                                                         : QStringLiteral("MatDinNo"));
    } catch (const std::exception&) {
    }
    if (!key.isEmpty()) {
        QTableView* grid = FGrids[stDatabase];
        auto* model = static_cast<TMaterialGridModel*>(FModels[stDatabase]);
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->Raw(r, field == sfDinNo ? 1 : 0).startsWith(key, Qt::CaseInsensitive)) {
                grid->setCurrentIndex(model->index(r, 0));
                break;
            }
    }
    SearchChanged();
}

void TFormMaterial::SearchTimerTick() {
    // The difference has to exceed the delay, so exactly 600 ms still waits. Comparing the keys
    // keeps the idle timer from filtering the table again at each tick.
    if (fClock() - fSearchChanged <= cSearchDelayMs) return;
    if (fSearchFilter != fAppliedFilter) ApplyFilter(fSearchFilter);
}

// Applies the pending search at once, without waiting for the timer.
void TFormMaterial::ApplySearch() {
    ApplyFilter(fSearchFilter);
}

// Filter is only the key to remember, and empty means no search; the terms are taken afresh from
// the controls. The fApplied fields must be set before the table is filtered, as the record
// callback reads them.
void TFormMaterial::ApplyFilter(const QString& Filter) {
    // Remembered by name because row numbers change with the filter; the name is looked up again
    // at the end.
    const QString focused = FocusedRow(stDatabase) >= 0 ? Cell(stDatabase, 0) : QString();
    fAppliedFilter = Filter;
    fAppliedField = static_cast<tSearchField>(std::max(0, FSearchField->currentIndex()));
    fAppliedOption = static_cast<tSearchOption>(std::max(0, FSearchOption->currentIndex()));
    fAppliedTerms =
        Filter.isEmpty() ? QStringList() : SearchTerms(fAppliedOption, FEditSearch->text());
    if (!FAll->Active()) return;
    try {
        // Switching the filter off and on makes the table ask the callback again for its records;
        // the changed terms alone would not alter what it shows.
        FAll->SetFiltered(false);
        FAll->SetFiltered(true);
    } catch (const std::exception&) {
        // A search the table cannot apply is dropped.
        fAppliedTerms.clear();
        fAppliedFilter.clear();
        try {
            FAll->SetFiltered(false);
            FAll->SetFiltered(true);
        } catch (const std::exception&) {
        }
    }
    if (!focused.isEmpty()) SelectName(stDatabase, focused);
}

// ---- selection ----

int TFormMaterial::FocusedRow(tShowTab Tab) const {
    // The answer is -1 for stNone and for a grid without a current row. Cell passes this on as an
    // empty text, so GetSelName and GetSelDinNo can be called at any time, even before a tab is
    // chosen.
    if (Tab >= stNone) return -1;
    const QModelIndex index = FGrids[Tab]->currentIndex();
    return index.isValid() ? index.row() : -1;
}

QString TFormMaterial::Cell(tShowTab Tab, int Column) const {
    const int row = FocusedRow(Tab);
    if (row < 0) return {};
    // The cast holds because CreateControls puts nothing but TMaterialGridModel objects into
    // FModels. The alias model is of the base type and is kept outside that array for itself.
    return static_cast<const TMaterialGridModel*>(FModels[Tab])->Raw(row, Column);
}

QString TFormMaterial::GetSelName() const {
    return Cell(fShowTab, 0);
}

QString TFormMaterial::GetSelDinNo() const {
    return Cell(fShowTab, 1);
}

// Focuses the first row with this name, whatever its case, and says whether there was one. On
// failure the current row is left as it was. Two rows that differ only in the DIN number cannot be
// told apart here; the upper one is taken.
bool TFormMaterial::SelectName(tShowTab Tab, const QString& Name) {
    if (Tab >= stNone || Name.isEmpty()) return false;
    auto* model = static_cast<TMaterialGridModel*>(FModels[Tab]);
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->Raw(row, 0).compare(Name, Qt::CaseInsensitive) == 0) {
            FGrids[Tab]->setCurrentIndex(model->index(row, 0));
            return true;
        }
    return false;
}

bool TFormMaterial::FocusedRowValid() const {
    const int row = FocusedRow(fShowTab);
    if (row < 0) return false;
    const QString valid =
        static_cast<const TMaterialGridModel*>(FModels[fShowTab])
            ->Raw(row, static_cast<const TMaterialGridModel*>(FModels[fShowTab])->ValidColumn);
    // Only the text "False" counts as invalid. An empty text, as from a grid without a Valid
    // column, passes.
    return valid != QStringLiteral("False");
}

// Compares with case, unlike SelectName, and looks at the name alone. It reads the list of names
// instead of the table because the grids ask for each cell they draw.
bool TFormMaterial::IsFavourite(const QString& Name) const {
    return !Name.isEmpty() && fFavoriteNames.contains(Name);
}

// The common end of changes to the tab, the row or the favourites; whoever changes one of these
// without a signal from the grid has to call it. An alias name is kept only while ChooseAlias is
// at work, since refreshing the favourites can lead here before the name has been used.
void TFormMaterial::RowChanged() {
    if (!fAliasDoubleClick) fAliasName.clear();
    CheckActions();
    UpdateAlias();
    // The bold names follow the favourites.
    for (QTableView* grid : FGrids)
        if (grid) grid->viewport()->update();
}

void TFormMaterial::CheckActions() {
    const QString name = GetSelName();
    const bool favourite = IsFavourite(name);
    FActionRemove->setEnabled(favourite);
    FActionAdd->setEnabled(!favourite && !name.isEmpty());
    FActionSettings->setVisible(fShowTab == stHistory);
    // Unchecking the action also hides the options panel, which follows its toggled signal.
    if (fShowTab != stHistory && FActionSettings->isChecked()) FActionSettings->setChecked(false);
    // In the database tab OK stays enabled even without a focused row: PerformOk then closes the
    // dialog and leaves the material unchanged. In the other tabs a valid row is required.
    FButtonOk->setEnabled(fShowTab == stDatabase || (fShowTab < stNone && FocusedRowValid()));
}

// ---- favourites ----

void TFormMaterial::SetHistoryCount(int32_t Value) {
    // Setting the spin box sends its signal back here, but with an equal value the second call
    // changes nothing and the loop ends. The grid is not shortened; the count takes effect when
    // SaveFavorites cuts the list.
    fHistoryCount = std::clamp(Value, 5, 50);
    if (FSpinCount->value() != fHistoryCount) FSpinCount->setValue(fHistoryCount);
}

// Rebuilds the table and fFavoriteNames together from the three stored lists; the two must stay in
// step, because the table feeds the grid and the names decide about bold type and the actions. An
// error empties both, so no half-loaded list remains.
void TFormMaterial::LoadFavorites() {
    TClientDataSet& table = *FHistory;
    fFavoriteNames.clear();
    table.DisableControls();
    try {
        const TFavoriteKeys keys = FavoriteKeys(fCaller);
        const QStringList names = ReadList(keys.Names);
        const QStringList dins = ReadList(keys.DINNos);
        const QStringList dates = ReadList(keys.Dates);
        TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
        for (int i = 0; i < names.size(); ++i) {
            QString name = names[i];
            while (name.startsWith(u' '))
                name.remove(0, 1);
            if (name.isEmpty()) continue;
            name = db->TranslateEN13480Name(name);
            // SaveFavorites writes the newest entry first, so the first name found is the material
            // used last. It is taken even if its date cannot be read and the entry itself is
            // skipped below.
            if (fLastUsedName.isEmpty()) fLastUsedName = name;
            Extended day = 0;
            // An entry without a readable date is left out, as the date decides the order on
            // saving. The number is stored in the invariant format, so it reads the same under any
            // decimal separator.
            if (i >= dates.size() ||
                !Rtl::TryStrToFloat(dates[i].trimmed(), day, TFormatSettings::Invariant()))
                continue;
            QString din = i < dins.size() ? dins[i] : QString();
            // "~" is how SaveFavorites writes a missing DIN number.
            if (din == QStringLiteral("~")) din.clear();
            table.Append();
            table.FieldByName(QStringLiteral("SubstanceName"))->SetAsString(name);
            table.FieldByName(QStringLiteral("Formula"))->SetAsString(din);
            table.FieldByName(QStringLiteral("Date"))->SetAsFloat(double(day));
            SetState(table, UserState(name));
            table.Post();
            fFavoriteNames << name;
        }
        table.SetIndexFieldNames(QStringLiteral("SubstanceName"));
    } catch (const std::exception&) {
        if (table.State() != dsBrowse) table.Cancel();
        table.EmptyDataSet();
        fFavoriteNames.clear();
    }
    table.EnableControls();
    FModels[stHistory]->Refresh();
}

// The favourites as text, one "name|DIN|collector|valid" per row, sorted by name and then by DIN
// number. The sorting is done on a clone, so the grid's order and position are not disturbed.
QStringList TFormMaterial::Favourites() const {
    QStringList rows;
    TClientDataSet view;
    view.CloneCursor(FHistory.get(), true);
    view.SetIndexFieldNames(QStringLiteral("SubstanceName;Formula"));
    for (view.First(); !view.Eof(); view.Next())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(view.FieldByName(QStringLiteral("SubstanceName"))->AsString(),
                         view.FieldByName(QStringLiteral("Formula"))->AsString(),
                         view.FieldByName(QStringLiteral("Collector"))->AsString(),
                         view.FieldByName(QStringLiteral("Valid"))->AsString());
    return rows;
}

// Also runs on OK, for a material that is already a favourite: its row with the same name and DIN
// number is deleted and appended again with the present time, which makes it the newest. Example:
// with A/1 and A/2 in the list, adding A/1 renews that row and leaves A/2 as it is. A chosen alias
// is entered under its own name with the DIN number of the focused row.
void TFormMaterial::AddToFavorites() {
    const QString name = fAliasDoubleClick && !fAliasName.isEmpty() ? fAliasName : GetSelName();
    const QString din = GetSelDinNo();
    if (name.isEmpty()) return;
    // While the table is walked and refreshed the focused row can change; this keeps UpdateAlias
    // from filtering the alias list along with it. The old value returns at the end of the method,
    // also on an early exit.
    const QScopedValueRollback<bool> follows(fAliasFollows, false);
    const QString collector =
        static_cast<TMaterialGridModel*>(FModels[stDatabase])->Raw(FocusedRow(stDatabase), 3);
    TClientDataSet& table = *FHistory;
    table.DisableControls();
    try {
        // Next is called only if nothing was deleted: after Delete the cursor already stands on
        // the following record, and another step would skip it.
        for (table.First(); !table.Eof();) {
            if (table.FieldByName(QStringLiteral("SubstanceName"))->AsString() == name &&
                table.FieldByName(QStringLiteral("Formula"))->AsString() == din)
                table.Delete();
            else
                table.Next();
        }
        table.Append();
        table.FieldByName(QStringLiteral("SubstanceName"))->SetAsString(name);
        table.FieldByName(QStringLiteral("Formula"))->SetAsString(din);
        table.FieldByName(QStringLiteral("Date"))
            ->SetAsFloat(Rtl::QDateTimeToDateTime(QDateTime::currentDateTime()));
        table.FieldByName(QStringLiteral("Collector"))
            ->SetAsString(collector == QStringLiteral("U") ? collector : QStringLiteral("F"));
        table.FieldByName(QStringLiteral("Valid"))->SetAsBoolean(true);
        table.Post();
    } catch (const std::exception&) {
        if (table.State() != dsBrowse) table.Cancel();
    }
    table.EnableControls();
    if (!fFavoriteNames.contains(name)) fFavoriteNames << name;
    FModels[stHistory]->Refresh();
    RowChanged();
}

// Goes by the name alone, so A/1 and A/2 are both removed when A is selected. That fits
// fFavoriteNames, which knows no DIN numbers: if one row stayed, the name would be missing there
// although the table still had it. The name is read first, since deleting rows can move the
// selection.
void TFormMaterial::RemoveFromFavorites() {
    const QString name = GetSelName();
    if (name.isEmpty()) return;
    const QScopedValueRollback<bool> follows(fAliasFollows, false);
    TClientDataSet& table = *FHistory;
    table.DisableControls();
    for (table.First(); !table.Eof();) {
        if (table.FieldByName(QStringLiteral("SubstanceName"))->AsString() == name)
            table.Delete();
        else
            table.Next();
    }
    table.EnableControls();
    fFavoriteNames.removeAll(name);
    FModels[stHistory]->Refresh();
    RowChanged();
}

// Writes the newest fHistoryCount favourites as three parallel lists and then the two display
// settings. Those have one key for all callers, while the lists are kept per caller. Rows beyond
// the count are not stored: with 7 rows and a count of 5, the two oldest are gone at the next
// opening.
void TFormMaterial::SaveFavorites() {
    const QScopedValueRollback<bool> follows(fAliasFollows, false);
    struct TEntry {
        QString Name, DinNo;
        double Date;
    };
    std::vector<TEntry> entries;
    {
        TClientDataSet view;
        view.CloneCursor(FHistory.get(), true);
        for (view.First(); !view.Eof(); view.Next())
            entries.push_back({view.FieldByName(QStringLiteral("SubstanceName"))->AsString(),
                               view.FieldByName(QStringLiteral("Formula"))->AsString(),
                               view.FieldByName(QStringLiteral("Date"))->AsFloat()});
    }
    // Newest first is not only for the cut below: LoadFavorites relies on it to find the last used
    // material. Entries with equal dates keep their order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TEntry& A, const TEntry& B) { return A.Date > B.Date; });
    QStringList names, dins, dates;
    for (std::size_t i = 0; i < entries.size() && int(i) < fHistoryCount; ++i) {
        names << entries[i].Name;
        // The mark keeps the line from being empty. A single favourite without a number would
        // otherwise be stored as an empty text, which ReadList takes for no list at all.
        dins << (entries[i].DinNo.isEmpty() ? QStringLiteral("~") : entries[i].DinNo);
        dates << Rtl::FloatToStr(entries[i].Date, TFormatSettings::Invariant());
    }
    const TFavoriteKeys keys = FavoriteKeys(fCaller);
    WriteList(keys.Names, names);
    WriteList(keys.DINNos, dins);
    WriteList(keys.Dates, dates);
    try {
        Settings().WriteString(rkFileDialog, ofMaterialHistoryCount, QString::number(fHistoryCount),
                               rrmOnlyUser);
    } catch (const std::exception&) {
    }
    try {
        Settings().WriteString(rkFileDialog, ofMaterialShowDate,
                               fShowDate ? QStringLiteral("1") : QStringLiteral("0"), rrmOnlyUser);
    } catch (const std::exception&) {
    }
}

// ---- aliases ----

void TFormMaterial::SetShowAlias(bool Value) {
    // The action's toggled signal leads here and setChecked leads back to it, so the state is
    // compared first. fShowAlias must be set before the two calls below, as both read it.
    fShowAlias = Value;
    if (FActionAlias->isChecked() != Value) FActionAlias->setChecked(Value);
    MoveAliasPanel();
    UpdateAlias();
}

// There is one alias grid for all tabs. Adding it to the splitter of the shown tab takes it out of
// the former one, so this has to run after each change of fShowTab.
void TFormMaterial::MoveAliasPanel() {
    if (fShowTab >= stNone) return;
    QSplitter* splitter = FSplitters[fShowTab];
    if (FGridAlias->parentWidget() != splitter) splitter->addWidget(FGridAlias);
    FGridAlias->setVisible(fShowAlias);
    if (fShowAlias) {
        // At most half the height of the tab.
        const int height = std::max(splitter->height(), 2);
        // The aliases get a third of the height: 300 pixels are split into 200 and 100, with an
        // upper limit of 150. In a low tab the limit does not fall below 60, so at 90 pixels it is
        // 60, not 45.
        splitter->setSizes({height - height / 3, height / 3});
        FGridAlias->setMaximumHeight(std::max(height / 2, 60));
    }
}

// Narrows the alias table to the focused material, finding its number by name in the material
// table. It does nothing while the panel is hidden, the table is not open, or another method has
// fAliasFollows switched off.
void TFormMaterial::UpdateAlias() {
    if (!fShowAlias || !fAliasOpen || !fAliasFollows) return;
    // Remains -1 if nothing is focused or the name is not found. The filter is then set with MatNo
    // = -1, instead of leaving the previous material's aliases in view.
    int32_t id = -1;
    const QString name = GetSelName();
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    if (!name.isEmpty() && db->cdsAllMaterials->Active()) {
        TClientDataSet lookup;
        // Searching moves the cursor, so it is done on a clone and not on the shared table, whose
        // position stays as it is.
        lookup.CloneCursor(db->cdsAllMaterials, true);
        if (lookup.Locate(QStringLiteral("MatName"), name, {loCaseInsensitive}))
            id = lookup.FieldByName(QStringLiteral("NewMatId"))->AsInteger();
    }
    // The filter of the shared name table is joined with the material's number. The brackets
    // matter: for "A or B" and number 42 the result is "(A or B) and MatNo = 42"; without them
    // "and" would bind to B alone.
    const QString source = db->MatName->Filtered() ? db->MatName->Filter() : QString();
    const QString filter = source.isEmpty()
                               ? QStringLiteral("MatNo = %1").arg(id)
                               : QStringLiteral("(%1) and MatNo = %2").arg(source).arg(id);
    try {
        FAlias->SetFilter(filter);
        FAlias->SetFiltered(true);
    } catch (const std::exception&) {
        FAlias->SetFiltered(false);
    }
}

QStringList TFormMaterial::AliasNames() const {
    QStringList names;
    // A hidden panel is not kept up to date by UpdateAlias, so its rows could belong to an earlier
    // material; the answer is then an empty list.
    if (!fShowAlias) return names;
    for (int row = 0; row < FModelAlias->rowCount(); ++row)
        names << FModelAlias->data(FModelAlias->index(row, 0)).toString();
    return names;
}

// Takes an alias as if its material had been confirmed with OK. If OK is disabled for the focused
// row, the choice is ignored. The flag must be set before PerformOk, which uses fAliasName only
// while it is on, and it falls back by itself on return.
void TFormMaterial::ChooseAlias(int Row) {
    if (Row < 0 || Row >= FModelAlias->rowCount()) return;
    CheckActions();
    if (!FButtonOk->isEnabled()) return;
    const QScopedValueRollback<bool> alias(fAliasDoubleClick, true);
    fAliasName = FModelAlias->data(FModelAlias->index(Row, 0)).toString();
    PerformOk();
}

// ---- closing ----

void TFormMaterial::PerformOk() {
    // Double clicks come here without passing the button, so its state is brought up to date and
    // checked first; an invalid favourite cannot be taken this way.
    CheckActions();
    if (!FButtonOk->isEnabled()) return;
    // Read before AddToFavorites, which rebuilds the favourites grid and can move its focused row
    // to another material.
    const QString name = fAliasDoubleClick && !fAliasName.isEmpty() ? fAliasName : GetSelName();
    // Nothing focused (a search that found nothing): the material stays.
    if (!name.isEmpty()) {
        AddToFavorites();
        if (FMatNameItem) {
            FMatNameItem->SetText(name);
            ApplyValues();
        }
    }
    // Leads to done, which stores the favourites, so the material has to be entered in them before
    // this call.
    accept();
}

// Both accept and reject of a QDialog end here, so favourites added or removed are stored even if
// the dialog is cancelled. The timer is stopped and the alias list held still first, so no filter
// runs while the favourites are read. An error in saving the tool bar does not keep the dialog
// from closing.
void TFormMaterial::done(int Result) {
    fAliasFollows = false;
    FTimerSearch->stop();
    SaveFavorites();
    try {
        FBarManager->SaveToFLUVONRegistry();
    } catch (const std::exception&) {
    }
    TFormValueDialog::done(Result);
}

TFormMaterial::TRowColours TFormMaterial::RowColours(const QString& Collector, const QString& Valid,
                                                     bool Selected) {
    // Checked before the collector, so an invalid row is grey even if it also carries a U. The
    // third value marks the colours as set.
    if (Valid == QStringLiteral("False"))
        return Selected ? TRowColours{Qt::white, Qt::gray, true}
                        : TRowColours{QColor(192, 192, 192), Qt::white, true};
    if (Collector == QStringLiteral("U"))
        return Selected ? TRowColours{Qt::white, QColor(112, 173, 71), true}
                        : TRowColours{Qt::black, QColor(226, 239, 218), true};
    // No colours of its own: Valid is false, and the model answers the colour roles with nothing.
    return {};
}
