/*
 * Runs the dialog in which a substance is picked from favourites, a database, mixtures, solutions
 * or a library of computed substances. The constructor builds the pages and reads the favourites,
 * InitCalcComponents then fills the lists, and the show event picks the first page and row. From
 * there the current page in fShowTab, together with fFavouriteRow, fMixtureSelection and
 * fAliasName, decides what GetSelName, GetSelFormula and GetSelCasNo return. CheckActions turns
 * that selection into enabled buttons, PerformOk writes it to the bound items, and done applies or
 * restores the values and stores the favourites. Search text takes a slower path: it is turned
 * into a filter at once, but a timer applies it after a pause.
 */
#include "core/substances/FSubstances.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncBasic.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSources.h"
#include "base/help/UHtmlHelp.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/uExtSubstances.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QCommandLinkButton>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QRegularExpression>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int32_t cHelpContextSubstances = 11;
constexpr int32_t cHelpContextMixtures = 14;
// The search is applied this long after the last change of its text.
constexpr qint64 cSearchDelayMs = 600;
// The timer polls more often than the delay lasts, so a search starts on the first tick more than
// 600 ms after the last change. With a change right at a tick, the ticks at 250 and 500 ms do
// nothing and the one at 750 ms applies it.
constexpr int cSearchTimerMs = 250;

// Item roles of the list models.
constexpr int cRoleType = Qt::UserRole + 1;
// Holds a letter such as "K", "U" or "E", or the COLLECTOR text of the base table; RowColours
// gives "U" a colour of its own.
constexpr int cRoleCollector = Qt::UserRole + 2;
// Affects the painting alone. A row marked this way can still be selected, and whether OK is
// offered is decided separately by AcceptFluid in CheckActions.
constexpr int cRoleDisabled = Qt::UserRole + 3;

QString Tr(const char16_t* Text) { return Rtl::Translate(QString::fromUtf16(Text)); }

// The enumerator is used directly as an index into the name table, so the two must keep the same
// order.
QString FieldName(teFQRegistryFields Field) {
    return QString::fromUtf16(BasicDecl::CRegistryFieldNames[Field]);
}

// The settings and favourites of this dialog are read and written under this one registry key.
QString Section() { return QString::fromUtf16(BasicDecl::CRegistryKeyNames[rkFileDialog]); }

// Doubles the apostrophes so that a search text stays inside its literal.
QString Quoted(const QString& Text) {
    // The name O'Neil becomes O''Neil, which the filter parser reads as one apostrophe instead of
    // the end of the literal.
    QString result = Text;
    return result.replace(u'\'', QStringLiteral("''"));
}

// The record of the stored favourites of a caller kind.
struct THistoryKeys {
    // Four parallel string lists: the entries at the same index in each belong to one favourite.
    teFQRegistryFields Names, Formulas, CasNo, Dates;
};

// The level caller keeps favourites of its own, while the other callers share one set. LoadHistory
// and SaveHistory both go through here, so they cannot end up using different sets.
THistoryKeys HistoryKeys(teSubstanceDialogCaller Caller) {
    if (Caller == sdcLevel)
        return {ofPropertyNamesLevel, ofPropertyFormulasLevel, ofPropertyCasNoLevel,
                ofPropertyDatesLevel};
    return {ofPropertyNames, ofPropertyFormulas, ofPropertyCasNo, ofPropertyDates};
}

// Maps the result of IsModifiedByUser to the collector letter. A result of 0 also gives "K" here;
// callers record that case separately by setting Valid to false.
QString CollectorOf(int32_t Modified) {
    switch (Modified) {
    case 1:
        return QStringLiteral("U");
    case 3:
        return QStringLiteral("E");
    default:
        return QStringLiteral("K");
    }
}

// Paints each row in the colours of its substance kind.
class TSubstanceRowDelegate : public QStyledItemDelegate {
public:
    // The delegate keeps a plain pointer to the form and asks it while painting, so a changed
    // favourite or OnlyRUB value takes effect at the next repaint without the model being touched.
    TSubstanceRowDelegate(QObject* Parent, const TFormSubstances* Form,
                          TFormSubstances::tShowTab Page)
        : QStyledItemDelegate(Parent), fForm(Form), fPage(Page) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        QStyleOptionViewItem option(Option);
        // Fills the copy with the text and state of the cell first; the changes below would be
        // overwritten if this ran after them.
        initStyleOption(&option, Index);
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const TFormSubstances::TRowColours colours = TFormSubstances::RowColours(
            static_cast<teSubstanceType>(Index.data(cRoleType).toInt()),
            Index.data(cRoleCollector).toString(), selected, Index.data(cRoleDisabled).toBool(),
            fPage, fForm->OnlyRUB());
        // Without a valid colour pair the cell keeps the look of the style, including its normal
        // selection. Otherwise the background is filled here and the selected state is removed,
        // because the style would paint its own highlight over the substance colour. Both text
        // colours are set so that the font is right in either state.
        if (colours.Valid) {
            Painter->fillRect(option.rect, colours.Background);
            option.state &= ~QStyle::State_Selected;
            option.backgroundBrush = colours.Background;
            option.palette.setColor(QPalette::Text, colours.Font);
            option.palette.setColor(QPalette::HighlightedText, colours.Font);
        }
        // Outside the favourites the names that are favourites stand out.
        if (fPage != TFormSubstances::stHistory &&
            fForm->IsFavourite(Index.siblingAtColumn(0).data().toString()))
            option.font.setBold(true);
        QStyledItemDelegate::paint(Painter, option, Index);
    }

private:
    const TFormSubstances* fForm;
    TFormSubstances::tShowTab fPage;
};

// The cast relies on FLists being filled by CreateListPage alone, which creates table views. The
// mixtures page has no entry, so code that may run there tests the pointer first.
QTableView* View(QWidget* List) { return static_cast<QTableView*>(List); }

// Rows are written to this model, while selections and row numbers come from the proxy above it.
// The two agree until the proxy is sorted, which happens for the database list. The favourites are
// left unsorted, so a view row there is also an index into fFavourites.
QStandardItemModel* SourceModel(QWidget* List) {
    auto* proxy = static_cast<QSortFilterProxyModel*>(View(List)->model());
    return static_cast<QStandardItemModel*>(proxy->sourceModel());
}

} // namespace

TFormSubstances::TFormSubstances(QWidget* AOwner, teSubstanceDialogCaller ACaller)
    : TFormValueDialog(AOwner), fCaller(ACaller) {
    // SearchTextChanged stores a time from this clock and SearchTimerTick compares against it, so
    // both must read the same source, in milliseconds.
    fClock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    setWindowTitle(ACaller == sdcLevel
                       ? Tr(u"Stoffauswahl") + QStringLiteral(" - ") + Tr(u"Fluessigkeitssaeulen")
                       : Tr(u"Stoffauswahl"));
    auto* layout = new QVBoxLayout(this);
    // The field containers only name the items; they are never shown.
    auto* hidden = new QWidget(this);
    hidden->hide();
    CalcNumContainerName = new TCalcNumContainer(hidden);
    CalcNumContainerName->setObjectName(QStringLiteral("CalcNumContainerName"));
    CalcNumContainerName->SetCalcItemName(QStringLiteral("Fluidname"));
    CalcNumContainerCasNo = new TCalcNumContainer(hidden);
    CalcNumContainerCasNo->setObjectName(QStringLiteral("CalcNumContainerCasNo"));
    // Must come before the buttons and the history: the help button is connected to an action
    // created here, and LoadHistory writes into the favourites list created here.
    CreatePages();
    layout->addWidget(PageControl1);
    auto* buttons = new QDialogButtonBox(this);
    FButtonOk =
        buttons->addButton(Rtl::Translate(QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    FButtonCancel = buttons->addButton(Rtl::Translate(QStringLiteral("Abbrechen")),
                                       QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton(Tr(u"Hilfe"), QDialogButtonBox::HelpRole);
    connect(help, &QPushButton::clicked, FActionHelp, &QAction::trigger);
    // OK is connected by its click and not by the accepted signal of the button box, because
    // PerformOk has to check and store the selection before it calls accept itself.
    connect(FButtonOk, &QPushButton::clicked, this, &TFormSubstances::PerformOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    SetHelpContext(cHelpContextSubstances);

    // The stored count is forced into the range of the spin box, with 20 when nothing is stored. A
    // stored 3 becomes 5 and a stored 100 becomes 50.
    fHistoryCount = std::clamp(
        uRegisterOptions::RegReadInt(Section(), FieldName(ofPropertyHistoryCount), 20), 5, 50);
    // Read before LoadHistory, since the list refresh at its end hides or shows the date column by
    // this value.
    fShowDateColumn =
        uRegisterOptions::RegReadInt(Section(), FieldName(ofPropertyShowDate), 0) != 0;
    LoadHistory();
    // The controls were created with the values from before the registry was read, so they are
    // brought up to date here. The handlers they trigger just store the same values again.
    FSpinCount->setValue(fHistoryCount);
    FCheckDate->setChecked(fShowDateColumn);

    // Runs for as long as the dialog exists; a tick without a pending search returns without work.
    FTimerSearch = new QTimer(this);
    FTimerSearch->setInterval(cSearchTimerMs);
    connect(FTimerSearch, &QTimer::timeout, this, &TFormSubstances::SearchTimerTick);
    FTimerSearch->start();
    resize(560, 480);
}

TFormSubstances::~TFormSubstances() = default;

// Builds one page with toolbar and table. The page is returned, while the view goes out through
// the reference, which is the slot in FLists. The three actions are shared by the list pages, so
// enabling or disabling one changes it on each toolbar and popup menu.
QWidget* TFormSubstances::CreateListPage(QWidget*& List) {
    auto* page = new QWidget(PageControl1);
    auto* layout = new QVBoxLayout(page);
    auto* toolbar = new QToolBar(page);
    toolbar->addAction(FActionInsertInHistory);
    toolbar->addAction(FActionDeleteFromHistory);
    toolbar->addAction(FActionAlias);
    layout->addWidget(toolbar);
    auto* view = new QTableView(page);
    // Four columns on every list page, though the fourth, the date, is filled for the favourites
    // alone and starts hidden.
    auto* model = new QStandardItemModel(0, 4, view);
    model->setHorizontalHeaderLabels(
        {Tr(u"Name*"), Tr(u"Formel*"), Tr(u"CAS-Nr."), Tr(u"Datum*")});
    auto* proxy = new QSortFilterProxyModel(view);
    proxy->setSourceModel(model);
    view->setModel(proxy);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setColumnHidden(3, true);
    connect(view, &QTableView::doubleClicked, this, &TFormSubstances::PerformOk);
    // The lists share the popup menu of Add, Remove and Alias.
    auto* separator = new QAction(view);
    separator->setSeparator(true);
    view->addActions({FActionInsertInHistory, FActionDeleteFromHistory, separator, FActionAlias});
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Connected after setModel, because setting a model gives the view a new selection model. The
    // order inside matters: a new row first ends any alias choice, then CheckActions updates
    // fFavouriteRow, and UpdateAlias then reads the name of the new row through GetSelName.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        fAliasName.clear();
        CheckActions();
        UpdateAlias();
    });
    layout->addWidget(view);
    List = view;
    return page;
}

// Adds the settings panel to the favourites page. It expects a page made by CreateListPage, since
// it looks up the toolbar there and inserts the panel at position 1 of that layout.
void TFormSubstances::CreateOptionsPanel(QWidget* Page) {
    auto* toolbar = Page->findChild<QToolBar*>();
    FActionOptions = new QAction(Tr(u"Einstellungen"), this);
    FActionOptions->setToolTip(Tr(u"Einstellungen der Favoritenliste"));
    toolbar->addAction(FActionOptions);
    FPanelOptions = new QWidget(Page);
    auto* layout = new QHBoxLayout(FPanelOptions);
    layout->addWidget(new QLabel(Tr(u"Anzahl der Eintraege:"), FPanelOptions));
    FSpinCount = new QSpinBox(FPanelOptions);
    FSpinCount->setRange(5, 50);
    FSpinCount->setValue(fHistoryCount);
    layout->addWidget(FSpinCount);
    FCheckDate = new QCheckBox(Tr(u"Datumspalte anzeigen"), FPanelOptions);
    FCheckDate->setChecked(fShowDateColumn);
    layout->addWidget(FCheckDate);
    FCheckDefaults = new QCheckBox(Tr(u"Defaulteintraege anzeigen"), FPanelOptions);
    FCheckDefaults->setChecked(fUseDefaults);
    layout->addWidget(FCheckDefaults);
    layout->addStretch();
    // Below the favourites toolbar.
    static_cast<QVBoxLayout*>(Page->layout())->insertWidget(1, FPanelOptions);
    FPanelOptions->hide();
    // Tests isHidden and not isVisible: the first tells whether the panel itself was hidden, while
    // the second is also false when just the page around it is not showing.
    connect(FActionOptions, &QAction::triggered, this,
            [this] { FPanelOptions->setVisible(FPanelOptions->isHidden()); });
    // Connected after the first setValue, so creating the panel does not call back into
    // SetHistoryCount.
    connect(FSpinCount, &QSpinBox::valueChanged, this, &TFormSubstances::SetHistoryCount);
    connect(FCheckDate, &QCheckBox::toggled, this, [this](bool Checked) {
        fShowDateColumn = Checked;
        View(FLists[stHistory])->setColumnHidden(3, !Checked);
    });
    // Ticking marks or inserts the default entries. Unticking leaves them in the list but takes
    // away their mark, so from then on they count as ordinary favourites: they can be removed, and
    // SaveHistory writes them.
    connect(FCheckDefaults, &QCheckBox::toggled, this, [this](bool Checked) {
        fUseDefaults = Checked;
        if (Checked)
            AddDefaultEntries();
        else
            for (TFavourite& favourite : fFavourites) favourite.Default = false;
    });
}

// Creates the shared actions, the alias list and then the pages. The actions must exist before the
// loop, because CreateListPage places them on each toolbar.
void TFormSubstances::CreatePages() {
    PageControl1 = new QTabWidget(this);
    FActionInsertInHistory = new QAction(Tr(u"Hinzufuegen"), this);
    FActionInsertInHistory->setToolTip(Tr(u"Zu den Favoriten hinzufuegen"));
    connect(FActionInsertInHistory, &QAction::triggered, this,
            [this] { InsertInHistory(GetSelName(), GetSelFormula(), GetSelCasNo(), QString()); });
    FActionDeleteFromHistory = new QAction(Tr(u"Entfernen"), this);
    FActionDeleteFromHistory->setToolTip(Tr(u"Aus den Favoriten entfernen"));
    connect(FActionDeleteFromHistory, &QAction::triggered, this, [this] {
        const QString name = GetSelName();
        // Looks the favourite up by its name, so the action also works from the other pages. The
        // loop ends after the removal, as the indices have shifted by then.
        for (int i = 0; i < fFavourites.size(); ++i)
            if (fFavourites[i].SubstanceName == name) {
                DeleteFromHistory(i);
                break;
            }
    });

    FActionAlias = new QAction(Tr(u"Alias"), this);
    FActionAlias->setToolTip(Tr(u"Aliasse anzeigen/ausblenden"));
    FActionAlias->setCheckable(true);
    // The panel is moved to the current page and shown or hidden before it is filled, because
    // UpdateAlias leaves the list alone while aliases are off.
    connect(FActionAlias, &QAction::toggled, this, [this](bool Checked) {
        fShowAlias = Checked;
        MoveAliasPanel();
        UpdateAlias();
    });
    FActionHelp = new QAction(Tr(u"Hilfe"), this);
    FActionHelp->setToolTip(Tr(u"Hilfe"));
    connect(FActionHelp, &QAction::triggered, this, [this] {
        // The help object may be absent. The topic is taken at the moment of the call, so it
        // follows the page that is open then.
        if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContext(HelpContextOfPage(), true, true);
    });
    // Not on a toolbar: the opener or a later menu may offer it.
    FActionFilterExtSubstances = new QAction(Tr(u"Filter"), this);
    FActionFilterExtSubstances->setToolTip(Tr(u"Nur Stoffe mit erweiterter Berechnung anzeigen"));
    FActionFilterExtSubstances->setCheckable(true);
    // Rebuilds the database list with the filter now in force; text still waiting for the search
    // timer is not applied early.
    connect(FActionFilterExtSubstances, &QAction::toggled, this, [this](bool Checked) {
        FShowOnlyExtSubstances = Checked;
        ApplyFilter(fAppliedFilter);
    });
    // One list serves all pages. MoveAliasPanel gives it to the page that is open.
    FAliasList = new QListWidget(this);
    FAliasList->hide();
    connect(FAliasList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* Item) { ChooseAlias(FAliasList->row(Item)); });
    // The order here is the order of the tabs. The enumerator beside each caption is the index
    // into FPages and FLists, and need not equal the tab position.
    const std::pair<tShowTab, const char16_t*> pages[] = {{stHistory, u"Favoriten"},
                                                         {stDatabase, u"Reinstoffe"},
                                                         {stMixture, u"Stoffgemische"},
                                                         {stSolutions, u"Loesungen"},
                                                         {stThermo, u"Thermodynamik"}};
    for (const auto& [tab, caption] : pages) {
        QWidget* page;
        if (tab == stMixture) {
            page = new QWidget(PageControl1);
            // The methods keep the height their descriptions need; a window
            // too low for all of them scrolls instead of cutting them off.
            auto* scroll = new QScrollArea(page);
            scroll->setObjectName(QStringLiteral("ScrollBoxMixtures"));
            // Lets the content follow the width of the window, so that the descriptions wrap and
            // just the vertical direction scrolls.
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto* outer = new QVBoxLayout(page);
            outer->setContentsMargins(0, 0, 0, 0);
            outer->addWidget(scroll);
            auto* content = new QWidget(scroll);
            scroll->setWidget(content);
            auto* layout = new QVBoxLayout(content);
            auto* intro = new QLabel(
                Tr(u"Neben der Berechnung von Reinstoffen stehen Ihnen unterschiedliche "
                   u"Berechnungsmethoden fuer Stoffgemische zur Verfuegung.") +
                    u'\n' +
                    Tr(u"Klicken Sie auf die Berechnungsmethode, die Sie verwenden moechten."),
                content);
            intro->setWordWrap(true);
            layout->addWidget(intro);
            // Name points to the resource string and is translated when the link is used. The
            // translated text is what the selection returns as the substance name, whereas Caption
            // is for display.
            struct TLink {
                const char16_t* Caption;
                const char16_t* Description;
                const TResourceString* Name;
            };
            // The order has to match the array of flags in UpdatePageVisibility, which enables
            // these entries by index: GERG, AGA 8, gas mixture, liquid mixture, pulp.
            const TLink links[5] = {
                {u"Stoffgemisch GERG 2004",
                 u"Berechnung von Gemischen aus einer beschraenkten Anzahl von Stoffen. Berechnet "
                 u"werden Zustandsgroessen im Gas- und ueberkritischen Gebiet, in der "
                 u"Fluessigkeit und im Phasengleichgewicht Gas-Fluessigkeit.",
                 &BasicDecl::rsStoffGemisch},
                {u"Erdgas AGA 8",
                 u"Berechnung fuer Erdgas in Abhaengigkeit von Druck und Temperatur nach "
                 u"AGA8-1992. Die Berechnung beschraenkt sich auf die gasfoermige Phase, "
                 u"fluessiges Erdgas (LNG) kann nach GERG-2004 berechnet werden.",
                 &BasicDecl::rsErdgas},
                {u"Gasgemisch",
                 u"Gemische aus beliebigen Stoffen koennen definiert werden. Stoffe aus dem "
                 u"Thermodynamik-Paket werden ueber Zustandsgleichungen berechnet. Die "
                 u"Berechnung anderer Stoffe beruht auf Naeherungsverfahren und beschraenkt sich "
                 u"auf die gasfoermige Phase.",
                 &BasicDecl::rsStoffGemischGas},
                {u"Fluessigkeitsgemisch",
                 u"Gemische aus beliebigen Fluessigkeiten koennen definiert werden. Stoffe aus "
                 u"dem Thermodynamik-Paket werden ueber Zustandsgleichungen berechnet. Die "
                 u"Berechnung anderer Stoffe beschraenkt sich im Wesentlichen auf die Dichte des "
                 u"Fluessigkeitsgemischs.",
                 &BasicDecl::rsStoffGemischLiq},
                {u"Pulpe",
                 u"Zellstoffe, TMP oder Altpapier werden unter Pulpe angewaehlt und als Mischung "
                 u"mit Wasser unter Beruecksichtigung der Zellkonsistenz berechnet.",
                 &BasicDecl::rsPulpeNoTrans}};
            for (int i = 0; i < 5; ++i) {
                FLinks[i] =
                    new QCommandLinkButton(Tr(links[i].Caption), Tr(links[i].Description), content);
                // Copied out because the lambdas outlive the local array. They capture this
                // pointer by value, and it refers to a string declared outside this function.
                const TResourceString* name = links[i].Name;
                auto* action = new QAction(Tr(links[i].Caption), this);
                connect(action, &QAction::triggered, this,
                        [this, name] { ChooseMixture(Rtl::Translate(name->Text())); });
                // A click goes through the action, so button and action share one path to
                // ChooseMixture.
                connect(FLinks[i], &QCommandLinkButton::clicked, action, &QAction::trigger);
                // Pressing a method already makes it the selection.
                connect(FLinks[i], &QCommandLinkButton::pressed, this, [this, name] {
                    fMixtureSelection = Rtl::Translate(name->Text());
                    CheckActions();
                });
                FLinkActions[i] = action;
                // Index 1 is the AGA 8 entry of the table above.
                if (i == 1) FActionAGA8 = action;
                layout->addWidget(FLinks[i]);
            }
            layout->addStretch();
        } else {
            // The call sets FLists[tab] through its reference parameter, so the view can be used
            // from the next line on.
            page = CreateListPage(FLists[tab]);
            if (tab == stHistory) CreateOptionsPanel(page);
            // A view does not take ownership of its delegate; the view is passed as parent so that
            // the delegate is deleted with it.
            View(FLists[tab])->setItemDelegate(new TSubstanceRowDelegate(FLists[tab], this, tab));
            if (tab == stDatabase) {
                auto* row = new QHBoxLayout;
                row->addWidget(new QLabel(Tr(u"Suchtext: "), page));
                FSearchField = new QComboBox(page);
                // The index of the entry is cast to tSearchField, and it is also the column to
                // sort by, so these texts must stay in the order name, formula, CAS number.
                FSearchField->addItems({Tr(u"Name"), Tr(u"Formel"), Tr(u"Cas No.")});
                FSearchOptions = new QComboBox(page);
                // The index is cast to tSearchOption; the order must follow that enumeration.
                FSearchOptions->addItems({Tr(u"beginnt mit"), Tr(u"enthaelt")});
                FEditFilter = new QLineEdit(page);
                FEditFilter->setToolTip(Tr(u"Suchbegriffe durch Leerzeichen trennen"));
                FEditFilter->setClearButtonEnabled(true);
                row->addWidget(FSearchField);
                row->addWidget(FSearchOptions);
                row->addWidget(FEditFilter, 1);
                static_cast<QVBoxLayout*>(page->layout())->insertLayout(1, row);
                connect(FEditFilter, &QLineEdit::textChanged, this,
                        &TFormSubstances::SearchTextChanged);
                connect(FSearchOptions, &QComboBox::currentIndexChanged, this,
                        &TFormSubstances::SearchTextChanged);
                connect(FSearchField, &QComboBox::currentIndexChanged, this, [this](int Index) {
                    // Keeps the substance selected while the search starts anew.
                    const QString selected = GetSelName();
                    // Clearing the text fires SearchTextChanged if there was any text. The stored
                    // filter is emptied as well and the empty one applied at once, so the timer
                    // finds nothing left to do and the full list is there for SelectName.
                    FEditFilter->clear();
                    fSearchFilter.clear();
                    ApplyFilter(QString());
                    // Sorted by the searched column.
                    QTableView* view = View(FLists[stDatabase]);
                    view->sortByColumn(Index, Qt::AscendingOrder);
                    if (!selected.isEmpty()) SelectName(selected);
                });
                // A click on a column header searches that column.
                connect(View(FLists[stDatabase])->horizontalHeader(), &QHeaderView::sectionClicked,
                        this, [this](int Section) {
                            // Choosing the field that is already set sends no signal, so a second
                            // click on the same header neither clears the search nor changes the
                            // sorting through this path.
                            FSearchField->setCurrentIndex(Section == 1   ? sfFormula
                                                          : Section == 2 ? sfCasNo
                                                                         : sfName);
                        });
            }
        }
        FPages[tab] = page;
        PageControl1->addTab(page, Tr(caption));
    }
    // Connected after the pages were added, since adding the first tab already changes the current
    // index. SetShowTab switches pages through this handler too, and it has finished by the time
    // setCurrentWidget returns.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int Index) {
        // The page is found by its widget, because tab positions and enumerators can differ.
        for (int tab = 0; tab < stNone; ++tab)
            if (FPages[tab] == PageControl1->widget(Index)) {
                fShowTab = static_cast<tShowTab>(tab);
                break;
            }
        SetHelpContext(HelpContextOfPage());
        // Comes before UpdateAlias: on the favourites page the selected name depends on
        // fFavouriteRow, which is set in this call.
        CheckActions();
        MoveAliasPanel();
        UpdateAlias();
    });
}

void TFormSubstances::MoveAliasPanel() {
    // The mixtures page and the state without a page have no list for which aliases could be
    // shown.
    if (fShowTab >= stNone || !FLists[fShowTab]) {
        FAliasList->hide();
        return;
    }
    QWidget* page = FPages[fShowTab];
    // Giving a widget a new parent takes it out of the old layout and hides it. The move is
    // therefore made just when the page differs, and ShowAliasBox is called afterwards in either
    // case.
    if (FAliasList->parentWidget() != page) {
        FAliasList->setParent(page);
        static_cast<QVBoxLayout*>(page->layout())->addWidget(FAliasList);
    }
    ShowAliasBox(FAliasList, page, fShowAlias, nullptr);
}

void TFormSubstances::UpdateAlias() {
    // Nothing is looked up while the alias panel is off or before InitCalcComponents has created
    // the cloned name table.
    if (!fShowAlias || !fEnableAlias || !ClientDataSetAlias) return;
    // The substance of the selection, looked up by its name.
    const QString name = GetSelName();
    int id = -1;
    // Lifts the filter left by the previous call. Locate would otherwise search among the names of
    // the previously selected substance.
    ClientDataSetAlias->SetFiltered(false);
    if (!name.isEmpty() &&
        ClientDataSetAlias->Locate(QStringLiteral("SubstanceName"), name, {loCaseInsensitive}))
        id = ClientDataSetAlias->FieldByName(QStringLiteral("SubstancesId"))->AsInteger();
    FAliasList->clear();
    try {
        // Substances share an id across their names, so selecting one with id 17 lists the names
        // found by a filter ending in SubstancesID=17. An unknown name asks for id -1.
        ClientDataSetAlias->SetFilter(fAliasFilter + QString::number(id));
        ClientDataSetAlias->SetFiltered(true);
        for (ClientDataSetAlias->First(); !ClientDataSetAlias->Eof(); ClientDataSetAlias->Next())
            FAliasList->addItem(
                ClientDataSetAlias->FieldByName(QStringLiteral("SubstanceName"))->AsString());
    } catch (const std::exception&) {
        // A filter that fails leaves an empty alias list, not a half filled one.
        FAliasList->clear();
    }
}

QStringList TFormSubstances::AliasNames() const {
    QStringList names;
    if (!fShowAlias) return names;
    for (int i = 0; i < FAliasList->count(); ++i) names << FAliasList->item(i)->text();
    return names;
}

void TFormSubstances::ChooseAlias(int Row) {
    if (Row < 0 || Row >= FAliasList->count()) return;
    // The alias takes precedence in GetSelName, so PerformOk stores the alias as the name, while
    // formula and CAS number still come from the selected row. It is cleared afterwards so that a
    // choice that was not accepted does not stick to the row.
    fAliasName = FAliasList->item(Row)->text();
    PerformOk();
    fAliasName.clear();
}

// ---- what is offered ----

void TFormSubstances::SetOnlyRUB(bool Value) {
    // This setter and those after it store a flag and refresh tabs and links, but do not refill
    // the lists. Row types and the disabled mark are computed when rows are added, so OnlyRUB has
    // to be set before InitCalcComponents to reach the lists.
    FOnlyRUB = Value;
    UpdatePageVisibility();
}
void TFormSubstances::SetShowPulp(bool Value) {
    fShowPulp = Value;
    UpdatePageVisibility();
}
void TFormSubstances::SetShowGERG(bool Value) {
    FShowGERG = Value;
    UpdatePageVisibility();
}
void TFormSubstances::SetShowAGA(bool Value) {
    FShowAGA = Value;
    UpdatePageVisibility();
}
void TFormSubstances::SetShowGasMix(bool Value) {
    FShowGasMix = Value;
    UpdatePageVisibility();
}
void TFormSubstances::SetShowLiqMix(bool Value) {
    FShowLiqMix = Value;
    UpdatePageVisibility();
}
void TFormSubstances::SetHideSol(bool Value) {
    FHideSol = Value;
    UpdatePageVisibility();
}
void TFormSubstances::SetHideDatabase(bool Value) {
    FHideDatabase = Value;
    UpdatePageVisibility();
}
void TFormSubstances::SetHideRUB(bool Value) {
    FHideRUB = Value;
    UpdatePageVisibility();
}
void TFormSubstances::SetHideMixtures(bool Value) {
    FHideMixtures = Value;
    UpdatePageVisibility();
}
void TFormSubstances::SetHideDefaultEntries(bool Value) {
    FHideDefaultEntries = Value;
    if (FCheckDefaults) FCheckDefaults->setVisible(!Value);
    // Entries already inserted stay in the list as ordinary favourites, as when the box is
    // unticked.
    if (Value) {
        fUseDefaults = false;
        for (TFavourite& favourite : fFavourites) favourite.Default = false;
    }
}

// With none of the five methods offered the page would have nothing to choose, so it counts as
// hidden even without the explicit flag.
bool TFormSubstances::HideMixtures() const {
    return FHideMixtures || !(fShowPulp || FShowGERG || FShowAGA || FShowGasMix || FShowLiqMix);
}

// The one place that decides which pages are offered. The tabs, the redirection in SetShowTab, the
// filling of the lists and AcceptFluid follow it. The favourites page falls to the default and is
// not hidden.
bool TFormSubstances::PageHidden(tShowTab Tab) const {
    switch (Tab) {
    case stDatabase:
        // Only the library's substances: neither the pure substances nor
        // the solutions of the database are offered.
        return FHideDatabase || FOnlyRUB;
    case stSolutions:
        return FHideSol || FOnlyRUB;
    case stThermo:
        return FHideRUB;
    case stMixture:
        return HideMixtures();
    default:
        return false;
    }
}

// The range test comes first because stNone is no page, yet PageHidden would return false for it.
bool TFormSubstances::PageVisible(tShowTab Tab) const {
    return Tab < stNone && !PageHidden(Tab);
}

void TFormSubstances::UpdatePageVisibility() {
    if (!PageControl1) return;
    for (int tab = 0; tab < stNone; ++tab)
        PageControl1->setTabVisible(PageControl1->indexOf(FPages[tab]),
                                    !PageHidden(static_cast<tShowTab>(tab)));
    // Same order as the links built in CreatePages. With FShowGasMix set but
    // fMixturesOfLibraryOnly also set, the gas mixture link stays on the page but is disabled.
    const bool links[5] = {FShowGERG, FShowAGA && !fNaturalGasUnavailable,
                           FShowGasMix && !fMixturesOfLibraryOnly,
                           FShowLiqMix && !fMixturesOfLibraryOnly,
                           fShowPulp && !fMixturesOfLibraryOnly};
    for (int i = 0; i < 5; ++i) {
        FLinks[i]->setEnabled(links[i]);
        FLinkActions[i]->setEnabled(links[i]);
    }
    if (fShowTab != stNone && PageHidden(fShowTab)) {
        // The open page has just been hidden. Setting fShowTab to stNone first makes SetShowTab
        // run as if no page were open: it reads no selection and does not return early, and the
        // redirections choose the replacement.
        const tShowTab current = fShowTab;
        fShowTab = stNone;
        SetShowTab(current);
    }
}

// Replaces a hidden page by another before switching. A request for the database while it is
// hidden ends on the library page; one for hidden solutions ends there too, whereas hidden
// mixtures lead to the database.
void TFormSubstances::SetShowTab(tShowTab Value) {
    if (Value == stDatabase && PageHidden(stDatabase)) Value = stThermo;
    if (Value == stThermo && PageHidden(stThermo)) Value = stDatabase;
    if (Value == stMixture && PageHidden(stMixture)) Value = stDatabase;
    if (Value == stSolutions && PageHidden(stSolutions)) Value = stThermo;
    if (Value == fShowTab || Value >= stNone) return;
    const tShowTab previous = fShowTab;
    // Read before the switch, since GetSelName looks at the list of the page in fShowTab.
    const QString selected = previous < stNone ? GetSelName() : QString();
    // A search still in force could leave out the substance that is to be selected on the database
    // page, so the full list is restored first.
    if (Value == stDatabase && previous != stMixture && previous < stNone && !selected.isEmpty()) {
        FEditFilter->clear();
        ApplyFilter(QString());
    }
    PageControl1->setCurrentWidget(FPages[Value]);
    // The tab handler has normally set this already, but it sends nothing if the page was current
    // before, for example after fShowTab was reset to stNone. SelectName below relies on the new
    // value.
    fShowTab = Value;
    // The selection goes along to the new page.
    if (!selected.isEmpty() && previous != stMixture && Value != stMixture) SelectName(selected);
    if (FLists[Value]) FLists[Value]->setFocus();
    SetHelpContext(HelpContextOfPage());
    CheckActions();
}

// Selects the first row whose name matches without regard to case. It searches the model of the
// view, so the index is right for a sorted list too; without a match the selection stays as it
// was.
void TFormSubstances::SelectName(const QString& Name) {
    if (fShowTab >= stNone || !FLists[fShowTab]) return;
    QTableView* view = View(FLists[fShowTab]);
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, 0).data().toString().compare(Name, Qt::CaseInsensitive) ==
            0) {
            view->setCurrentIndex(view->model()->index(row, 0));
            if (fShowTab == stHistory) fFavouriteRow = row;
            return;
        }
}

// Called while painting cells. It compares the exact name and ignores the CAS number, unlike
// CheckActions, which compares both.
bool TFormSubstances::IsFavourite(const QString& Name) const {
    for (const TFavourite& favourite : fFavourites)
        if (favourite.SubstanceName == Name) return true;
    return false;
}

int32_t TFormSubstances::HelpContextOfPage() const {
    return fShowTab == stMixture ? cHelpContextMixtures : cHelpContextSubstances;
}

// ---- preparing ----

bool TFormSubstances::InitCalcComponents(TCalcSource* Source, bool ConnectControls) {
    // Prepares the dialog for its caller: it settles what is offered, then fills the lists. The
    // flags have to be final before the lists are filled, because hidden pages are skipped and
    // OnlyRUB enters each row.
    FEditFilter->clear();
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    if (!Source) {
        // Without a source there are no items to write to. The result is then just the name in
        // fFluidName, and PerformOk and done skip the bound items.
        fUseName = true;
        FHideRUB = true;
        FHideMixtures = true;
        FHideSol = true;
        fMixturesOfLibraryOnly = true;
        fUseDefaults = false;
    } else {
        // A failure in the base class ends the preparation before any list is filled.
        if (!TFormValueDialog::InitCalcComponents(Source, ConnectControls)) return false;
        if (TSuperCalcModule* scm = SuperCalcModule()) scm->SetDetailLevel(dlHigh);
        // These are the two items that PerformOk writes and from which ActualizeView reads the
        // current substance.
        fFluidCalcItem = CalcNumContainerName->CalcItem();
        fCasNoCalcItem = CalcNumContainerCasNo->CalcItem();
        // A library list of 5 entries or fewer hides the library page, 6 keep it. If the database
        // page is hidden, the library page is left alone whatever its size.
        if (!FHideDatabase && db->ExtSubstancesList().Count() < 6) FHideRUB = true;
        // Only the library's substances: pulp and the approximated mixtures
        // are not offered.
        fMixturesOfLibraryOnly = FOnlyRUB;
        // Uses natural gas as a probe. If the library cannot compute it, the AGA 8 link is
        // disabled in UpdatePageVisibility and the default entries are switched off.
        const QString gas = Rtl::Translate(BasicDecl::rsErdgas.Text());
        if (db->IsExtFluid(gas, gas, true, false))
            fUseDefaults =
                uRegisterOptions::RegReadInt(Section(), FieldName(ofPropertyUseDefaults), 1) != 0;
        else {
            fNaturalGasUnavailable = true;
            fUseDefaults = false;
        }
    }
    // This may already insert the default entries, if the tick changes from off to on. The call
    // below covers the case in which it was set before; a repeated run finds the entries by name
    // and adds none twice.
    FCheckDefaults->setChecked(fUseDefaults);
    if (fUseDefaults && !FHideDefaultEntries) AddDefaultEntries();
    UpdatePageVisibility();
    // The lists: the library's substances, the solutions and the pure substances.
    auto fill = [&](tShowTab Tab, const QList<QStringList>& Rows) {
        // Each input row holds name, formula, CAS number and collector. The first three become
        // cells, and the fourth is stored as a role on every one of them, because the delegate
        // asks each cell on its own.
        QStandardItemModel* model = SourceModel(FLists[Tab]);
        model->setRowCount(0);
        for (const QStringList& row : Rows) {
            QList<QStandardItem*> items;
            const teSubstanceType type = db->CheckExtSubstances(row[0], row[2], !FOnlyRUB);
            for (int col = 0; col < 3; ++col) {
                auto* item = new QStandardItem(row[col]);
                item->setData(int(type), cRoleType);
                item->setData(row[3], cRoleCollector);
                // While OnlyRUB is set, standard substances are listed but painted as not
                // available.
                item->setData(FOnlyRUB && BasicProc::IsStandardSubstance(type), cRoleDisabled);
                items << item;
            }
            model->appendRow(items);
        }
    };
    if (!PageHidden(stThermo)) {
        QList<QStringList> rows;
        // These names stand for mixtures and pulp, which are offered as links on the mixtures page
        // and so are left out of the library list.
        const QStringList skipped{Rtl::Translate(BasicDecl::rsPulpeNoTrans.Text()),
                                  Rtl::Translate(BasicDecl::rsStoffGemischGas.Text()),
                                  Rtl::Translate(BasicDecl::rsStoffGemischLiq.Text())};
        const TStringList& list = db->ExtSubstancesList();
        for (int i = 0; i < list.Count(); ++i) {
            if (skipped.contains(list[i])) continue;
            // The try block surrounds a single entry, so one failing engine costs one row and not
            // the rest of the list. A missing engine is no failure: the substance is listed with
            // empty formula and CAS number.
            try {
                tExtSubstances* engine = db->GetExtSubstance(i);
                if (FForbidden.Contains(db->CheckExtSubstances(
                        list[i], engine ? engine->GetCasNo() : QString(), !FOnlyRUB)))
                    continue;
                rows << QStringList{list[i], engine ? engine->GetFormula() : QString(),
                                    engine ? engine->GetCasNo() : QString(),
                                    QStringLiteral("K")};
            } catch (const std::exception&) {
                // A substance its engine cannot describe is not offered.
            }
        }
        fill(stThermo, rows);
    }
    // Collects the pure library substances with formula and CAS number. ApplyFilter appends them
    // to the database list, so they must be gathered before its call at the end.
    fLibrarySubstances.clear();
    if (!PageHidden(stDatabase)) {
        const TStringList& list = db->ExtSubstancesList();
        for (int i = 0; i < list.Count(); ++i) {
            try {
                tExtSubstances* engine = db->GetExtSubstance(i);
                const QString cas = engine ? engine->GetCasNo() : QString();
                const teSubstanceType type = db->CheckExtSubstances(list[i], cas, true);
                // Keeps four kinds. Mixture types and substances of the database itself are passed
                // over.
                if (type != stWater && type != stAir && type != stRUBochum && type != stNISTpure)
                    continue;
                if (FForbidden.Contains(type)) continue;
                fLibrarySubstances << QStringList{list[i], engine ? engine->GetFormula() : QString(),
                                                  cas};
            } catch (const std::exception&) {
                // A substance its engine cannot describe is not offered.
            }
        }
    }
    if (!PageHidden(stSolutions)) {
        db->FillSolvantList();
        QList<QStringList> rows;
        const TStringList& list = db->SolvantList();
        for (int i = 0; i < list.Count(); ++i) {
            // A line holds name, formula and collector separated by tabs. A missing part gives an
            // empty text. The CAS number is left empty, as GetSelCasNo returns none on the
            // solutions page either.
            const QStringList parts = list[i].split(u'\t');
            rows << QStringList{parts.value(0), parts.value(1), QString(), parts.value(2)};
        }
        fill(stSolutions, rows);
    }
    fNamesFilter.clear();
    if (db->PROName->Active()) {
        ClientDataSetSubstances = new TClientDataSet(this);
        ClientDataSetSubstances->CloneCursor(db->PROName, true);
        ClientDataSetSubstances->SetIndexFieldNames(QStringLiteral("SubstanceName"));
        // Kept as text because the search sets filters of its own on the clone and has to combine
        // them with this one.
        if (db->PROName->Filtered()) fNamesFilter = db->PROName->Filter();
    }
    if (db->PROName->Active()) {
        ClientDataSetAlias = new TClientDataSet(this);
        ClientDataSetAlias->CloneCursor(db->PROName, true);
        // The id is appended later. The parentheses keep a condition containing "or" together: a
        // filter F gives (F) and SubstancesID=, followed by the number.
        fAliasFilter = db->PROName->Filtered() && !db->PROName->Filter().isEmpty()
                           ? QStringLiteral("(") + db->PROName->Filter() +
                                 QStringLiteral(") and SubstancesID=")
                           : QStringLiteral("SubstancesID=");
        fEnableAlias = true;
    }
    // Walks the base table once and keeps formula, CAS number and collector by id, so that
    // building a row does not need a search in the table. Missing columns give empty texts, and
    // without the id column nothing is stored.
    if (!PageHidden(stDatabase) && db->PROBase->Active()) {
        ClientDataSetFormulas = new TClientDataSet(this);
        ClientDataSetFormulas->CloneCursor(db->PROBase, true);
        TField* id = ClientDataSetFormulas->FindField(QStringLiteral("SUBSTANCESID"));
        TField* formula = ClientDataSetFormulas->FindField(QStringLiteral("FORMULA"));
        TField* cas = ClientDataSetFormulas->FindField(QStringLiteral("CaNo"));
        TField* collector = ClientDataSetFormulas->FindField(QStringLiteral("COLLECTOR"));
        if (id)
            for (ClientDataSetFormulas->First(); !ClientDataSetFormulas->Eof();
                 ClientDataSetFormulas->Next())
                fBaseRecords.insert(id->AsInteger(),
                                    {formula ? formula->AsString() : QString(),
                                     cas ? cas->AsString() : QString(),
                                     collector ? collector->AsString() : QString()});
    }
    // Comes last, since it needs the cloned tables, the stored base records and the library
    // substances.
    ApplyFilter(QString());
    return true;
}

// ---- the search ----

QString TFormSubstances::BuildSearchFilter(tSearchField Field, tSearchOption Option,
                                           const QString& Text) {
    // Turns the search text into a filter condition. Field selects the column by index into the
    // array, so its order must match tSearchField. An empty text gives an empty filter, which
    // means the full list.
    if (Text.isEmpty()) return QString();
    static const char16_t* const fields[] = {u"(SubstanceName) like ('", u"(Formula) like ('",
                                             u"(CaNo) like ('"};
    const QString prefix = QString::fromUtf16(fields[Field]);
    // The whole text is one pattern, spaces included: the text Wa gives (SubstanceName) like
    // ('Wa%').
    if (Option == soBeginsWith) return prefix + Quoted(Text) + QStringLiteral("%')");
    QString filter;
    // Here the words are separate: "sodium salt" gives one condition with %sodium% and one with
    // %salt%. A text of nothing but spaces has no words and leaves the filter empty.
    const QStringList words =
        Text.simplified().split(u' ', Qt::SkipEmptyParts);
    for (const QString& word : words)
        StrFunc::AddToFilter(filter, prefix + u'%' + Quoted(word) + QStringLiteral("%')"), true);
    return filter;
}

void TFormSubstances::SearchTextChanged() {
    // Just records the new filter and the time. Each further key press moves the time forward, so
    // the list is not rebuilt while somebody is still typing.
    fSearchFilterChanged = fClock();
    fSearchFilter = BuildSearchFilter(static_cast<tSearchField>(FSearchField->currentIndex()),
                                      static_cast<tSearchOption>(FSearchOptions->currentIndex()),
                                      FEditFilter->text());
}

void TFormSubstances::SearchTimerTick() {
    if (fClock() - fSearchFilterChanged <= cSearchDelayMs) return;
    // The comparison keeps the ticks from rebuilding the list, and thereby losing the selected
    // row, when nothing has changed.
    if (fSearchFilter != fAppliedFilter) ApplyFilter(fSearchFilter);
}

// Rebuilds the database page: first the rows found by the data set, then matching library
// substances missing among them. The filter is stored before the listing, because
// ListDatabaseSubstances clears it again if it cannot be used.
void TFormSubstances::ApplyFilter(const QString& Filter) {
    fAppliedFilter = Filter;
    QStandardItemModel* model = SourceModel(FLists[stDatabase]);
    model->setRowCount(0);
    ListDatabaseSubstances(Filter);
    // The libraries' pure substances the database did not list, as far as
    // they match the search.
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    // Names are compared with their case folded, so a library substance does not appear twice
    // because of different capitals.
    QSet<QString> listed;
    for (int row = 0; row < model->rowCount(); ++row)
        listed.insert(model->item(row, 0)->text().toCaseFolded());
    const auto field = static_cast<tSearchField>(FSearchField->currentIndex());
    const auto option = static_cast<tSearchOption>(FSearchOptions->currentIndex());
    // Read after the listing on purpose: if the filter failed, fAppliedFilter is empty by now and
    // the library substances are added unfiltered, like the database rows.
    const QString search = fAppliedFilter.isEmpty() ? QString() : FEditFilter->text().simplified();
    // Repeats the search on plain strings, because the library substances are not in any data set.
    // Without "begins with", each word must occur somewhere in the value.
    const auto matches = [&](const QString& Value) {
        if (search.isEmpty()) return true;
        if (option == soBeginsWith) return Value.startsWith(search, Qt::CaseInsensitive);
        for (const QString& word : search.split(u' ', Qt::SkipEmptyParts))
            if (!Value.contains(word, Qt::CaseInsensitive)) return false;
        return true;
    };
    for (const QStringList& substance : fLibrarySubstances) {
        if (listed.contains(substance[0].toCaseFolded())) continue;
        // The stored texts are in the order name, formula, CAS number, so the searched field picks
        // index 0, 1 or 2.
        if (!matches(substance[field == sfFormula ? 1 : field == sfCasNo ? 2 : 0])) continue;
        const teSubstanceType type = db->CheckExtSubstances(substance[0], substance[2], !FOnlyRUB);
        QList<QStandardItem*> items;
        for (const QString& text : substance) {
            auto* item = new QStandardItem(text);
            item->setData(int(type), cRoleType);
            item->setData(QStringLiteral("K"), cRoleCollector);
            // The rows here are of the library types kept in InitCalcComponents, so OnlyRUB does
            // not rule them out.
            item->setData(false, cRoleDisabled);
            items << item;
        }
        model->appendRow(items);
    }
}

// Appends the matching rows to a model the caller has emptied. A name search filters the name
// table directly; a search for formula or CAS number first collects ids in the base table and then
// picks the names with those ids.
void TFormSubstances::ListDatabaseSubstances(const QString& Filter) {
    QStandardItemModel* model = SourceModel(FLists[stDatabase]);
    if (!ClientDataSetSubstances) return;
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    // Formulas and CAS numbers are searched in the base table; the names of
    // the substances found are listed.
    const bool byBase = FSearchField->currentIndex() != sfName && !Filter.isEmpty();
    QSet<int> found;
    // The names of the database's language only, the search within them.
    const auto showNames = [this](const QString& Search) {
        QString filter = fNamesFilter;
        // Both conditions are put in parentheses so that neither can regroup the other. The
        // two-argument form of arg replaces the markers in one pass, so a percent sign followed by
        // a digit in the search text is not taken for a marker.
        if (!Search.isEmpty())
            filter = filter.isEmpty() ? Search
                                      : QStringLiteral("(%1) and (%2)").arg(fNamesFilter, Search);
        ClientDataSetSubstances->SetFilterOptions({foCaseInsensitive});
        ClientDataSetSubstances->SetFilter(filter);
        ClientDataSetSubstances->SetFiltered(!filter.isEmpty());
    };
    try {
        // Clears what the previous search left, then sets the language filter alone. The base
        // table search keeps that view of the names, while a name search replaces it below.
        ClientDataSetSubstances->SetFiltered(false);
        if (ClientDataSetFormulas) ClientDataSetFormulas->SetFiltered(false);
        showNames(QString());
        if (byBase) {
            // Uses the handler below on purpose, so a missing base table has the same result as a
            // filter that fails.
            if (!ClientDataSetFormulas) throw std::runtime_error("no base table");
            ClientDataSetFormulas->SetFilterOptions({foCaseInsensitive});
            ClientDataSetFormulas->SetFilter(Filter);
            ClientDataSetFormulas->SetFiltered(true);
            for (ClientDataSetFormulas->First(); !ClientDataSetFormulas->Eof();
                 ClientDataSetFormulas->Next())
                found.insert(
                    ClientDataSetFormulas->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger());
        } else if (!Filter.isEmpty()) {
            showNames(Filter);
        }
    } catch (const std::exception&) {
        // A filter that does not parse gives the unfiltered list.
        fAppliedFilter.clear();
        ClientDataSetSubstances->SetFiltered(false);
        if (ClientDataSetFormulas) ClientDataSetFormulas->SetFiltered(false);
        // Ids may have been collected before the error, so they are dropped. The language filter
        // is then tried again on its own, and if that fails too the names are listed without any
        // filter.
        found.clear();
        try {
            showNames(QString());
        } catch (const std::exception&) {
            ClientDataSetSubstances->SetFiltered(false);
        }
    }
    // Evaluated after the error handling: a failed filter has emptied fAppliedFilter, and the
    // restriction is then off. Otherwise the emptied id set would leave no row at all. A search
    // that worked but found nothing does give an empty list.
    const bool restrict = byBase && !fAppliedFilter.isEmpty();
    TField* nameField = ClientDataSetSubstances->FindField(QStringLiteral("SubstanceName"));
    TField* idField = ClientDataSetSubstances->FindField(QStringLiteral("SubstancesId"));
    if (!nameField) return;
    for (ClientDataSetSubstances->First(); !ClientDataSetSubstances->Eof();
         ClientDataSetSubstances->Next()) {
        const int id = idField ? idField->AsInteger() : -1;
        if (restrict && !found.contains(id)) continue;
        // An id without a base record gives empty formula, CAS number and collector; the name is
        // still listed.
        const TBaseRecord base = fBaseRecords.value(id);
        const QString name = nameField->AsString();
        // Only the substances an outside engine computes.
        if (FShowOnlyExtSubstances && !db->IsExtFluid(name, base.CasNo, true, false)) continue;
        const teSubstanceType type = db->CheckExtSubstances(name, base.CasNo, !FOnlyRUB);
        QList<QStandardItem*> items;
        for (const QString& text : {name, base.Formula, base.CasNo}) {
            auto* item = new QStandardItem(text);
            item->setData(int(type), cRoleType);
            item->setData(base.Collector, cRoleCollector);
            item->setData(FOnlyRUB && BasicProc::IsStandardSubstance(type), cRoleDisabled);
            items << item;
        }
        model->appendRow(items);
    }
}

// ---- the selection ----

QString TFormSubstances::GetSelName() const {
    // The order sets the precedence: an alias being chosen, then the pressed mixture method, then
    // the row of the page. An empty text means that nothing is selected.
    if (!fAliasName.isEmpty()) return fAliasName;
    if (fShowTab == stMixture && !fMixtureSelection.isEmpty()) return fMixtureSelection;
    if (fShowTab == stHistory)
        return fFavouriteRow >= 0 && fFavouriteRow < fFavourites.size()
                   ? fFavourites[fFavouriteRow].SubstanceName
                   : QString();
    if (fShowTab >= stNone || !FLists[fShowTab]) return QString();
    // Without a current row the index is invalid, and its data converts to an empty text.
    return View(FLists[fShowTab])->currentIndex().siblingAtColumn(0).data().toString();
}

QString TFormSubstances::GetSelFormula() const {
    if (fShowTab == stMixture) return QString();
    if (fShowTab == stHistory)
        return fFavouriteRow >= 0 && fFavouriteRow < fFavourites.size()
                   ? fFavourites[fFavouriteRow].Formula
                   : QString();
    if (fShowTab >= stNone || !FLists[fShowTab]) return QString();
    return View(FLists[fShowTab])->currentIndex().siblingAtColumn(1).data().toString();
}

// Mixtures and solutions are identified by their name alone, so no CAS number is returned for them
// even if a row is selected.
QString TFormSubstances::GetSelCasNo() const {
    if (fShowTab == stMixture || fShowTab == stSolutions) return QString();
    if (fShowTab == stHistory)
        return fFavouriteRow >= 0 && fFavouriteRow < fFavourites.size()
                   ? fFavourites[fFavouriteRow].CasNo
                   : QString();
    if (fShowTab >= stNone || !FLists[fShowTab]) return QString();
    return View(FLists[fShowTab])->currentIndex().siblingAtColumn(2).data().toString();
}

// Selects a favourite even while another page is open. The row is stored directly, because
// CheckActions takes it from the view just on the favourites page.
void TFormSubstances::SelectFavourite(int Row) {
    fFavouriteRow = Row;
    QTableView* view = View(FLists[stHistory]);
    view->setCurrentIndex(view->model()->index(Row, 0));
    CheckActions();
}

// Decides whether a substance may be chosen under the current restrictions. It serves OK and also
// the greying of favourites, which may come from a caller that offered more than this one.
bool TFormSubstances::AcceptFluid(const QString& Name, const QString& CasNo) const {
    const teSubstanceType type = CDSSubstances::CDSSubstance()->CheckExtSubstances(Name, CasNo, false);
    if (FOnlyRUB && type != stWater && type != stRUBochum && type != stAGA && type != stGERG &&
        type != stAir && type != stNISTpure && type != stNISTmix)
        return false;
    // A favourite can name a mixture even when the mixtures page is not offered; this refuses it
    // by its type.
    if (HideMixtures() && (type == stAGA || type == stGERG || type == stGasMixStd ||
                           type == stLiqMixStd || type == stGasMixNist || type == stLiqMixNist))
        return false;
    if (PageHidden(stSolutions) &&
        CDSSubstances::CDSSubstance()->StandardSubstanceType(Name, QString(), true) == stSolution)
        return false;
    return true;
}

// Brings the actions and OK in line with the selection. It has to run after any change of page,
// row or favourites, and first takes the row of the favourites view over into fFavouriteRow, on
// which the getters depend.
void TFormSubstances::CheckActions() {
    if (fShowTab == stHistory) {
        const QModelIndex current = View(FLists[stHistory])->currentIndex();
        fFavouriteRow = current.isValid() ? current.row() : -1;
    }
    const QString name = GetSelName();
    const QString cas = GetSelCasNo();
    // Name and CAS number must both agree. The result enables either Remove or Add but not both,
    // and Add also needs a name.
    bool isFavourite = false;
    for (const TFavourite& favourite : fFavourites)
        if (favourite.SubstanceName == name && favourite.CasNo == cas) isFavourite = true;
    FActionDeleteFromHistory->setEnabled(isFavourite);
    FActionInsertInHistory->setEnabled(!isFavourite && !name.isEmpty());
    FActionOptions->setVisible(fShowTab == stHistory);
    bool ok = false;
    switch (fShowTab) {
    case stHistory:
        // Valid is false for a favourite for which IsModifiedByUser returned 0; such an entry
        // stays in the list but cannot be accepted.
        ok = fFavouriteRow >= 0 && fFavourites[fFavouriteRow].Valid && AcceptFluid(name, cas);
        break;
    case stDatabase:
    case stThermo:
        ok = AcceptFluid(name, cas);
        break;
    case stSolutions:
        ok = AcceptFluid(name, QString());
        break;
    case stMixture:
        // Enabled even before a method has been pressed. PerformOk then gets an empty name and
        // leaves favourites and bound items unchanged.
        ok = true;
        break;
    case stNone:
        break;
    }
    FButtonOk->setEnabled(ok);
}

// ---- choosing ----

void TFormSubstances::ChooseMixture(const QString& SpecialName) {
    // The page comes first, because GetSelName returns fMixtureSelection just while the mixtures
    // page is open.
    SetShowTab(stMixture);
    fMixtureSelection = SpecialName;
    PerformOk();
}

void TFormSubstances::PerformOk() {
    // A double click or an alias gets here without the button, so the state is computed anew and a
    // disabled OK also stops these ways.
    CheckActions();
    if (!FButtonOk->isEnabled()) return;
    // Taken before InsertInHistory, which rebuilds the favourites list. On that page the rebuild
    // drops the current row, and the getters would then return empty texts.
    const QString name = GetSelName();
    const QString cas = GetSelCasNo();
    if (!name.isEmpty()) InsertInHistory(name, GetSelFormula(), cas, QString());
    fFluidName = name;
    if (!fUseName && !name.isEmpty()) {
        // The CAS number is written first, so it already belongs to the new substance at the
        // moment the name changes.
        if (fCasNoCalcItem) fCasNoCalcItem->SetText(cas);
        if (fFluidCalcItem) fFluidCalcItem->SetText(name);
    }
    accept();
}

void TFormSubstances::done(int Result) {
    // Accepting and rejecting both end here. Bound items are applied or put back according to the
    // result; without a source there is nothing to apply.
    if (!fUseName) {
        if (Result == QDialog::Accepted)
            ApplyValues();
        else
            Restore();
    }
    // Stored on cancel as well, so changes to favourites and their settings remain even if no
    // substance was chosen.
    SaveHistory();
    TFormValueDialog::done(Result);
}

void TFormSubstances::showEvent(QShowEvent* Event) {
    TFormValueDialog::showEvent(Event);
    ActualizeView();
}

// Chooses the first page and row from the current substance. The lists must have been filled
// before, or there is no row to select.
void TFormSubstances::ActualizeView() {
    const QString name = fFluidCalcItem ? fFluidCalcItem->GetText() : QString();
    bool listed = false;
    int row = -1;
    for (int i = 0; i < fFavourites.size(); ++i)
        if (fFavourites[i].SubstanceName == name) {
            listed = true;
            row = i;
        }
    tShowTab start = PageHidden(stDatabase) ? stThermo : stDatabase;
    // Favourites open first if there are any and the current substance is among them, or if there
    // is no current substance. The property editor starts on the database or library page instead.
    if (fCaller != sdcPropertyDbEditor && !fFavourites.isEmpty() && (listed || name.isEmpty()))
        start = stHistory;
    // Makes SetShowTab carry out the switch in full even if the page is already open, and keeps an
    // old selection from being carried over.
    fShowTab = stNone;
    SetShowTab(start);
    if (start != stHistory && !name.isEmpty()) SelectName(name);
    // Also done when another page opens, so that the favourites already have a row when somebody
    // changes to them: the current substance if listed, otherwise the first.
    if (!fFavourites.isEmpty()) SelectFavourite(row >= 0 ? row : 0);
    if (start != stHistory) PageControl1->setCurrentWidget(FPages[start]);
    CheckActions();
}

void TFormSubstances::AddDefaultEntries() {
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    // Dated at the end of today, so that they stand above today's choices.
    const QDateTime endOfToday =
        QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)).addSecs(-1);
    for (const TFavourite& entry : DefaultHistory) {
        // Stored favourites carry translated names where possible, so the default has to be
        // translated before it can be found among them.
        const QString name = db->TranslatedSubstanceName(entry.SubstanceName, entry.CasNo);
        bool found = false;
        for (TFavourite& favourite : fFavourites)
            if (favourite.SubstanceName == name) {
                // A favourite with this name is marked and moved to the end of today, so the
                // default does not appear a second time.
                favourite.Default = true;
                favourite.Date = endOfToday;
                found = true;
            }
        if (found) continue;
        TFavourite favourite = entry;
        favourite.SubstanceName = name;
        favourite.Date = endOfToday;
        // A result of 0 makes the entry invalid: it is listed greyed and OK stays disabled for it.
        const int32_t modified = db->IsModifiedByUser(name, entry.CasNo, true);
        favourite.Collector = CollectorOf(modified);
        favourite.Valid = modified != 0;
        favourite.Default = true;
        // Each new entry goes to the top, so the defaults end up in the reverse of the order in
        // DefaultHistory.
        fFavourites.prepend(favourite);
    }
    RefreshHistoryList();
}

// ---- favourites ----

void TFormSubstances::SetHistoryCount(int32_t Value) {
    // The limit takes effect when the favourites are saved; the list on the screen is not
    // shortened. A value of 60 is stored as 50.
    fHistoryCount = std::clamp(Value, 5, 50);
    // Changing the spin box calls this method again, but with the stored value, so the comparison
    // ends the exchange after one round.
    if (FSpinCount && FSpinCount->value() != fHistoryCount) FSpinCount->setValue(fHistoryCount);
}

void TFormSubstances::LoadHistory() {
    // Rebuilds the favourites from four stored lists joined by index. The names decide the number
    // of entries; the other lists may be shorter.
    fFavourites.clear();
    try {
        const THistoryKeys keys = HistoryKeys(fCaller);
        TStringList names(false), formulas(false), cas(false), dates(false);
        uRegisterOptions::RegReadStrings(Section(), FieldName(keys.Names), names);
        uRegisterOptions::RegReadStrings(Section(), FieldName(keys.Formulas), formulas);
        uRegisterOptions::RegReadStrings(Section(), FieldName(keys.CasNo), cas);
        uRegisterOptions::RegReadStrings(Section(), FieldName(keys.Dates), dates);
        TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
        // A tilde stands for an empty text, as SaveHistory writes it, and keeps the lines of the
        // lists aligned. A line beyond the end of a list counts as empty too.
        auto line = [](const TStringList& List, int I) {
            const QString text = I < List.Count() ? List[I] : QString();
            return text == QStringLiteral("~") ? QString() : text;
        };
        QStringList seen;
        for (int i = 0; i < names.Count(); ++i) {
            if (names[i].isEmpty()) continue;
            TFavourite favourite;
            favourite.CasNo = line(cas, i);
            const QString translated = db->TranslatedSubstanceName(names[i], favourite.CasNo);
            // Two stored names can translate to the same text. The first takes the translation and
            // the second keeps its stored name, so they stay distinguishable.
            favourite.SubstanceName = seen.contains(translated) ? names[i] : translated;
            seen << favourite.SubstanceName;
            bool ok = false;
            const double date = line(dates, i).toDouble(&ok);
            // A missing or unreadable date is replaced by the present time, so the entry sorts as
            // recent and is not pushed out first.
            favourite.Date = ok ? Rtl::DateTimeToQDateTime(date) : QDateTime::currentDateTime();
            favourite.Formula = line(formulas, i);
            const int32_t modified =
                db->IsModifiedByUser(favourite.SubstanceName, favourite.CasNo, true);
            favourite.Collector = CollectorOf(modified);
            favourite.Valid = modified != 0;
            fFavourites << favourite;
        }
        if (!fFavourites.isEmpty()) fLastUsedName = fFavourites.first().SubstanceName;
    } catch (const std::exception&) {
        // After an error the list is emptied, so no partly read favourites are shown.
        fFavourites.clear();
    }
    RefreshHistoryList();
}

void TFormSubstances::RefreshHistoryList() {
    if (!FLists[stHistory]) return;
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    QStandardItemModel* model = SourceModel(FLists[stHistory]);
    // Clearing the rows also drops the current row. The list is not reselected here; a caller that
    // needs a selection has to set one, as ActualizeView does.
    model->setRowCount(0);
    for (const TFavourite& favourite : fFavourites) {
        const teSubstanceType type =
            db->CheckExtSubstances(favourite.SubstanceName, favourite.CasNo, !FOnlyRUB);
        // Three reasons for greying: the substance is not valid, the present restrictions refuse
        // it, or OnlyRUB is set and it is a standard substance.
        const bool disabled = !favourite.Valid ||
                              !AcceptFluid(favourite.SubstanceName, favourite.CasNo) ||
                              (FOnlyRUB && BasicProc::IsStandardSubstance(type));
        QList<QStandardItem*> items;
        for (const QString& text : {favourite.SubstanceName, favourite.Formula, favourite.CasNo,
                                    favourite.Date.toString(QStringLiteral("dd.MM.yyyy"))}) {
            auto* item = new QStandardItem(text);
            item->setData(int(type), cRoleType);
            item->setData(favourite.Collector, cRoleCollector);
            item->setData(disabled, cRoleDisabled);
            items << item;
        }
        model->appendRow(items);
    }
    View(FLists[stHistory])->setColumnHidden(3, !fShowDateColumn);
}

void TFormSubstances::InsertInHistory(const QString& Name, const QString& Formula,
                                      const QString& CasNo, const QString& Collector) {
    if (Name.isEmpty()) return;
    // Runs backwards because a removal shifts the entries behind it. Older entries with the same
    // name and CAS number go, so the substance appears once with its new date; default entries are
    // kept.
    for (int i = fFavourites.size() - 1; i >= 0; --i)
        if (fFavourites[i].SubstanceName == Name && fFavourites[i].CasNo == CasNo &&
            !fFavourites[i].Default)
            fFavourites.removeAt(i);
    TFavourite favourite;
    favourite.SubstanceName = Name;
    favourite.Formula = Formula;
    favourite.CasNo = CasNo;
    favourite.Date = QDateTime::currentDateTime();
    favourite.Collector = Collector.isEmpty() ? QStringLiteral("K") : Collector;
    // New entries go to the top. The number may exceed the limit until SaveHistory cuts it.
    fFavourites.prepend(favourite);
    fLastUsedName = Name;
    RefreshHistoryList();
}

// A row outside the list is ignored, and an entry marked as default is kept and a message shown
// instead.
void TFormSubstances::DeleteFromHistory(int Row) {
    if (Row < 0 || Row >= fFavourites.size()) return;
    if (fFavourites[Row].Default) {
        YRKComCtrls::YRKMessageDlg(Tr(u"Default-Eintraege koennen nicht geloescht werden."),
                                   mtInformation, {mbOK}, 0);
        return;
    }
    fFavourites.removeAt(Row);
    RefreshHistoryList();
    // While another page is open, the refresh leaves fFavouriteRow unchanged, so it is limited
    // here. With three entries and row 2, a removal gives 1; removing the last remaining entry
    // gives -1, meaning none.
    if (fFavouriteRow >= fFavourites.size()) fFavouriteRow = int(fFavourites.size()) - 1;
    CheckActions();
}

void TFormSubstances::SaveHistory() {
    uRegisterOptions::RegWriteInt(Section(), FieldName(ofPropertyHistoryCount), fHistoryCount);
    uRegisterOptions::RegWriteInt(Section(), FieldName(ofPropertyShowDate), fShowDateColumn);
    uRegisterOptions::RegWriteInt(Section(), FieldName(ofPropertyUseDefaults), fUseDefaults);
    // Entries marked as default are not stored; AddDefaultEntries puts them back from
    // DefaultHistory when they are wanted.
    QList<TFavourite> ordered;
    for (const TFavourite& favourite : fFavourites)
        if (!favourite.Default) ordered << favourite;
    // Newest first, so that the limit below cuts the oldest. The stable sort keeps the order of
    // the list among equal dates.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TFavourite& A, const TFavourite& B) { return A.Date > B.Date; });
    TStringList names(false), formulas(false), cas(false), dates(false);
    // With 25 favourites and a count of 20, the five oldest are not written.
    for (int i = 0; i < ordered.size() && i < fHistoryCount; ++i) {
        names.Add(ordered[i].SubstanceName);
        // The tilde fills the place of an empty text so that the lines keep matching; LoadHistory
        // turns it back. Names need none, because neither LoadHistory nor InsertInHistory takes an
        // empty one.
        formulas.Add(ordered[i].Formula.isEmpty() ? QStringLiteral("~") : ordered[i].Formula);
        cas.Add(ordered[i].CasNo.isEmpty() ? QStringLiteral("~") : ordered[i].CasNo);
        dates.Add(QString::number(Rtl::QDateTimeToDateTime(ordered[i].Date), 'f', 8));
    }
    const THistoryKeys keys = HistoryKeys(fCaller);
    uRegisterOptions::RegWriteStrings(Section(), FieldName(keys.Names), names);
    uRegisterOptions::RegWriteStrings(Section(), FieldName(keys.Formulas), formulas);
    uRegisterOptions::RegWriteStrings(Section(), FieldName(keys.CasNo), cas);
    uRegisterOptions::RegWriteStrings(Section(), FieldName(keys.Dates), dates);
}

// ---- colours ----

TFormSubstances::TRowColours TFormSubstances::RowColours(teSubstanceType Type,
                                                         const QString& Collector, bool Selected,
                                                         bool Disabled, tShowTab Page,
                                                         bool OnlyRUB) {
    // Picks the pair for the selected or the normal state and marks it as valid. The first two
    // colours are for a selected row.
    auto pair = [Selected](QColor SelectedFont, QColor SelectedBack, QColor Font, QColor Back) {
        return Selected ? TRowColours{SelectedFont, SelectedBack, true}
                        : TRowColours{Font, Back, true};
    };
    // On the library page the collector is ignored, so no row there gets the green of a user's
    // entry.
    const QString collector = Page == stThermo ? QStringLiteral("K") : Collector;
    // Tested first, so a row that is not available is grey whatever its substance kind.
    if (Disabled) return pair(Qt::white, Qt::gray, QColor(192, 192, 192), Qt::white);
    const bool library = Type == stWater || Type == stAGA || Type == stGERG ||
                         Type == stNISTpure || Type == stNISTmix || Type == stRUBochum ||
                         Type == stAir;
    // On the library's own page its substances stand plain.
    const bool hiddenOnThermo = (Type == stRUBochum || Type == stAir) ? !OnlyRUB : true;
    if (library && !(Page == stThermo && hiddenOnThermo))
        return pair(Qt::white, QColor(237, 125, 49), Qt::black, QColor(252, 228, 214));
    // A solution marked "U" is green on any page but the library's. Others are blue where they
    // stand among different substances and plain on their own page.
    if (Type == stSolution) {
        if (collector == QStringLiteral("U"))
            return pair(Qt::white, QColor(112, 173, 71), Qt::black, QColor(226, 239, 218));
        if (Page != stSolutions)
            return pair(Qt::white, QColor(91, 155, 213), Qt::black, QColor(221, 235, 247));
        return {};
    }
    if (collector == QStringLiteral("U"))
        return pair(Qt::white, QColor(112, 173, 71), Qt::black, QColor(226, 239, 218));
    // An empty result is not valid, and the delegate then leaves the row in the colours of the
    // style.
    return {};
}
