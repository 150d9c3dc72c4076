/*
 * Builds the substance database window and carries one substance at a time from the tables into
 * the fields of the calculation module. The name table leads: the base table follows it through a
 * master link, ProNameClone supplies the alias rows, and ShowSubstance loads the module from the
 * current record. fInitialized is false while the window fills the fields itself, so that its own
 * writes do not count as user changes. Moving to another substance, opening the solutions and
 * closing first go through QuerySaveSubstanceData. The constructor shows no data; Initialize loads
 * the database.
 */
#include "editors/PropertyDbEditor/fPropertyDbEditor.h"
#include "editors/PropertyDbEditor/fSolutions.h"
#include "editors/shared/ValueTables.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/FSubstances.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/UModuleWindowPages.h"
#include "core/windows/dmLanguage.h"
#include "core/windows/fAbout.h"
#include "editors/frame/UDbEditorFrame.h"
#include "modules/substanceconstants/SCMSubstanceConstants.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

TDateTime NowDateTime() {
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

// Settings section of the id "Last", which WriteLast stores and the constructor reads back.
const QString cSection = QStringLiteral("PropertyDbEditor");

} // namespace

// ---- The alias grid ----

// The rows of the alias clone: the name and the name of its language, read
// anew whenever the window refreshes the grid.
class TAliasGridModel : public QAbstractTableModel {
public:
    // A copy of what the grid needs, so that painting does not touch a table cursor. NameId is the
    // key by which SelectAlias finds the row in the tables again.
    struct TRow {
        int32_t NameId;
        QString Name;
        int32_t LanguageId;
    };

    TAliasGridModel(TFormPropertyDbEditor* Form) : QAbstractTableModel(Form), fForm(Form) {}

    // Null or closed Names give an empty grid, which is how LoadSubstanceDatabase clears it. The
    // model reset makes the view drop its selection, so RefreshAliasGrid has to select a row
    // afterwards.
    void Read(TClientDataSet* Names, const TDBLanguages& Languages) {
        beginResetModel();
        fRows.clear();
        fLanguages = Languages;
        if (Names && Names->Active()) {
            TClientDataSet rows;
            // The local clone is walked in place of Names, whose cursor marks the selected alias
            // and must stay put. With false it takes over the filter of Names, so the grid gets
            // the rows of the shown substance and not the whole table.
            rows.CloneCursor(Names, false);
            for (rows.First(); !rows.Eof(); rows.Next())
                fRows.push_back({rows.FieldByName(QStringLiteral("SubstanceNameId"))->AsInteger(),
                                 rows.FieldByName(QStringLiteral("SubstanceName"))->AsString(),
                                 rows.FieldByName(QStringLiteral("LanguageId"))->AsInteger()});
        }
        endResetModel();
    }
    const std::vector<TRow>& Rows() const { return fRows; }

    int rowCount(const QModelIndex& Parent = {}) const override {
        // Rows of a table have no children, so a valid parent has to report 0.
        return Parent.isValid() ? 0 : int(fRows.size());
    }
    int columnCount(const QModelIndex& Parent = {}) const override { return Parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& Index, int Role) const override {
        // Guards against an index the view still holds from a longer list.
        if (!Index.isValid() || Index.row() >= int(fRows.size())) return {};
        const TRow& row = fRows[size_t(Index.row())];
        if (Role == Qt::DisplayRole)
            return Index.column() == 0 ? row.Name : UDBLanguages::NameOf(fLanguages, row.LanguageId);
        return {};
    }
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
        if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return {};
        return Section == 0 ? T(u"Stoffname") : T(u"Sprache");
    }
    Qt::ItemFlags flags(const QModelIndex& Index) const override {
        return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    TFormPropertyDbEditor* fForm;
    std::vector<TRow> fRows;
    TDBLanguages fLanguages;
};

namespace {

// Draws each alias row in the colours of its substance kind, the main alias bold.
class TAliasRowDelegate : public QStyledItemDelegate {
public:
    TAliasRowDelegate(TFormPropertyDbEditor* Form) : QStyledItemDelegate(Form), fForm(Form) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        // The option passed in is const, so font, state and palette are changed on a copy.
        QStyleOptionViewItem option(Option);
        initStyleOption(&option, Index);
        QColor text, back, selText, selBack;
        bool bold = false;
        bool coloured = false;
        // Finding the colours asks the database. An exception must not pass through Qt's painting,
        // so it ends here and the row is drawn plain.
        try {
            coloured = fForm->AliasRowColours(Index.row(), text, back, selText, selBack, bold);
        } catch (const std::exception&) {
            // drawing goes on in the grid's own colours
        }
        if (bold) option.font.setBold(true);
        if (coloured) {
            const bool selected = option.state.testFlag(QStyle::State_Selected);
            const QColor fill = selected ? selBack : back;
            const QColor font = selected ? selText : text;
            // The colour is laid down directly, because the base paint fills its option from the
            // model again, and the model supplies no background.
            Painter->fillRect(option.rect, fill);
            // Without the selected state the style does not draw its own highlight over the colour
            // just filled in. The selection then shows through selBack and selText.
            option.state &= ~QStyle::State_Selected;
            option.backgroundBrush = fill;
            option.palette.setColor(QPalette::Text, font);
            option.palette.setColor(QPalette::HighlightedText, font);
        }
        QStyledItemDelegate::paint(Painter, option, Index);
    }

private:
    TFormPropertyDbEditor* fForm;
};

} // namespace

// ---- The window ----

TFormPropertyDbEditor::TFormPropertyDbEditor(QWidget* AOwner)
    : TFormDbEditor(QStringLiteral("PropertyDbEditor"), AOwner),
      fDM(CDSSubstances::CDSSubstance()),
      fMergeDatabase(std::make_unique<TDataModuleCDSSubstance>(nullptr, false)) {
    setObjectName(QStringLiteral("FormPropertyDbEditor"));
    DynamicViscosityUnit = 1;
    CDS1Copy = new TClientDataSet(this);
    CDS2Copy = new TClientDataSet(this);
    ValueTables::CreateGridTables(CDS1Copy, CDS2Copy);
    fAutomatic = false;
    fInsertSolution = false;
    // Curves are always read from the tables, never from the cache.
    fDM->SetUsePropertyFunction(false);
    fMessages = new TCalcMessageContainer(this);
    SCMSubstanceConstants1 = new TSCMSubstanceConstants(this);
    SCMSubstanceConstants1->setObjectName(QStringLiteral("SCMSubstanceConstants1"));
    SCMSubstanceConstants1->SetNoOptimization(true);
    SCMSubstanceConstants1->SetCalcMessages(fMessages);
    SCMSubstanceConstants1->SetActive(true);
    CalcSource1 = new TCalcSource(this);
    CalcSource1->setObjectName(QStringLiteral("CalcSource1"));
    CalcSource1->SetLinkedCalcModule(SCMSubstanceConstants1);
    // Both handlers hold a pointer to the window, so the destructor takes them off before anything
    // else.
    CalcSource1->OnAfterCalculate = [this](QObject*) { CalcSource1AfterCalculate(); };
    // Author and revisor mark the substance as changed right here, without waiting for a
    // calculation. fInitialized keeps out the values ShowSubstance writes.
    CalcSource1->OnAfterDataChange = [this](QObject*, TCalcItem* Field) {
        TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
        if (fInitialized && Field && (Field == m->Author() || Field == m->Revisor()))
            SetDataChanged(true);
    };
    // The actions must exist before the layout, which puts them into buttons, menus and the tool
    // bar.
    CreateActions();
    CreateClones();
    CreateLayout();
    setWindowTitle(T(u"Fluvon Stoffdatenexplorer"));
    resize(1000, 720);
    fFilterLanguages = true;
    // setChecked does not emit triggered, so this sets the tick without running the handler that
    // would turn the filter over again.
    ActionLanguageFilter->setChecked(true);
    // The default 0 means that no substance is stored; LoadSubstanceDatabase then leaves the
    // cursor where the load put it.
    fStartSubID = uRegisterOptions::RegReadInt(cSection, QStringLiteral("Last"), 0);
    fCopyMode = false;
    // Possible from here on: it writes to EditCollector, the constants group, the actions and the
    // alias model, which the steps above created.
    SetParKelvo(false);
    fImportDatabase.clear();
    const bool sql = UMainOptions::MainOptions()->UseSQLDB();
    ActionDBMode->setVisible(sql);
    ActionRefresh->setVisible(sql);
    FChangingDBMode = false;
    ActionDebug->setVisible(false);
}

TFormPropertyDbEditor::~TFormPropertyDbEditor() {
    // With the handlers gone, switching the module off can no longer call into a window that is
    // being destroyed.
    CalcSource1->OnAfterCalculate = nullptr;
    CalcSource1->OnAfterDataChange = nullptr;
    // The database module was fetched, not created, by this window, so the link made by
    // RestoreMasterLink is taken out of its tables here.
    if (fDM->PROBase->MasterSource() == fDM->PROName) fDM->PROBase->SetMasterSource(nullptr);
    SCMSubstanceConstants1->SetActive(false);
    SCMSubstanceConstants1->SetCalcMessages(nullptr);
}

void TFormPropertyDbEditor::CreateActions() {
    // Common factory for the actions. A null Hint leaves the tool tip to Qt; a null Run leaves the
    // connection to the caller, as needed for handlers that take an argument or belong to another
    // class.
    const auto make = [this](const char* Name, const char16_t* Caption, const char16_t* Hint,
                             const QKeySequence& Key, void (TFormPropertyDbEditor::*Run)()) {
        auto* a = new QAction(T(Caption), this);
        a->setObjectName(QString::fromLatin1(Name));
        if (Hint) {
            a->setToolTip(T(Hint));
            a->setStatusTip(T(Hint));
        }
        if (!Key.isEmpty()) a->setShortcut(Key);
        if (Run) connect(a, &QAction::triggered, this, [this, Run] { (this->*Run)(); });
        // Adding the action to the window lets its shortcut work there, whether or not a menu or
        // tool bar shows it.
        addAction(a);
        return a;
    };
    using W = TFormPropertyDbEditor;
    ActionDBMode = make("ActionDBMode", u"Datenbank-Modus", u"Datenbank-Modus ein-/ausschalten", {},
                        &W::ActionDBModeExecute);
    ActionDBMode->setCheckable(true);
    ActionRefresh = make("ActionRefresh", u"Refresh", u"Datenbank neu einlesen", {},
                         &W::ActionRefreshExecute);
    ActionOpenDatabase = make("ActionOpenDatabase", u"Stoffdatenbank oeffnen",
                              u"Stoffdatenbank oeffnen", {}, &W::ActionOpenDatabaseExecute);
    ActionSaveDatabase = make("ActionSaveDatabase", u"Stoffdatenbank speichern",
                              u"Stoffdatenbank speichern", {}, &W::ActionSaveDatabaseExecute);
    ActionSaveDatabaseAs = make("ActionSaveDatabaseAs", u"Stoffdatenbank speichern unter ...",
                                u"Stoffdatenbank speichern unter ...", {},
                                &W::ActionSaveDatabaseAsExecute);
    ActionSynchronizeDB = make("ActionSynchronizeDB", u"Stoffdatenbank synchronisieren", nullptr,
                               {}, nullptr);
    connect(ActionSynchronizeDB, &QAction::triggered, this, [this] { SynchronizeWith(false); });
    ActionClose = make("ActionClose", u"Beenden", nullptr, {}, nullptr);
    connect(ActionClose, &QAction::triggered, this, &QWidget::close);
    ActionSearch = make("ActionSearch", u"Suchen", u"Suchen", {}, &W::ActionSearchExecute);
    ActionInsertData = make("ActionInsertData", u"Neuer Stoff", u"Einen neuen Stoff eintragen", {},
                            &W::ActionInsertDataExecute);
    ActionCopy = make("ActionCopy", u"Kopieren", u"Eine Kopie des Stoffes anlegen", {},
                      &W::ActionCopyExecute);
    ActionDeleteData = make("ActionDeleteData", u"Stoff loeschen",
                            u"Den Stoff aus der Datenbank loeschen", {}, &W::ActionDeleteDataExecute);
    ActionSaveData = make("ActionSaveData", u"Speichern", u"Den Stoff und die Stoffdatenbank speichern",
                          {}, &W::ActionSaveDataExecute);
    ActionEditSol = make("ActionEditSol", u"Loesungen bearbeiten", u"Loesungen bearbeiten", {},
                         nullptr);
    connect(ActionEditSol, &QAction::triggered, this, [this] { ActionEditSolExecute(); });
    ActionUndo = make("ActionUndo", u"Rueckgaengig", u"Die letze Aenderung rueckgaengig machen", {},
                      &W::ActionUndoExecute);
    ActionPrev = make("ActionPrev", u"Zurueck", u"Zurueck", {}, &W::ActionPrevExecute);
    ActionNext = make("ActionNext", u"Vorwaerts", u"Vorwaerts", {}, &W::ActionNextExecute);
    ActionInsertAlias = make("ActionInsertAlias", u"Neuer Alias", u"Einen neuen Alias anlegen", {},
                             &W::ActionInsertAliasExecute);
    ActionDeleteAlias = make("ActionDeleteAlias", u"Loeschen", u"Den gewaehlten Alias loeschen", {},
                             &W::ActionDeleteAliasExecute);
    ActionFirstAlias = make("ActionFirstAlias", u"Auszeichnen",
                            u"Den gewaehlten Alias zum Hauptalias machen", {},
                            &W::ActionFirstAliasExecute);
    ActionRenameAlias = make("ActionRenameAlias", u"Umbenennen", u"Den gewaehlten Alias umbenennen",
                             QKeySequence(Qt::Key_F2), &W::ActionRenameAliasExecute);
    ActionLanguage = make("ActionLanguage", u"Sprache...", u"Sprache...", {},
                          &W::ActionLanguageExecute);
    ActionLanguageFilter = make("Sprachenfilter1", u"Sprachenfilter", nullptr, {}, nullptr);
    ActionLanguageFilter->setCheckable(true);
    // Qt has already turned the tick when this runs. The handler goes by fFilterLanguages and then
    // writes the tick back from it, so the menu shows the state in force even if the filter was
    // not changed.
    connect(ActionLanguageFilter, &QAction::triggered, this, [this] {
        SetLanguageFilter(!fFilterLanguages);
        ActionLanguageFilter->setChecked(fFilterLanguages);
    });
    ActionCheckLanguages = make("ActionCheckLanguages", u"Sprachen pruefen", nullptr, {}, nullptr);
    connect(ActionCheckLanguages, &QAction::triggered, this,
            [this] { ActionCheckLanguagesExecute(); });
    ActionOptions = make("ActionOptions", u"Programmoptionen...", nullptr, {}, nullptr);
    ActionKelvoMode = make("ActionKelvoMode", u"Master-Modus", u"Master-Modus", {}, nullptr);
    SetUpMakerModeAction(ActionKelvoMode);
    ActionLink = make("ActionLink", u"Duplikate pruefen", u"Den Stoff mit einem anderen verknuepfen",
                      {}, &W::ActionLinkExecute);
    ActionDebug = make("ActionDebug", u"Debug", nullptr, {}, &W::ActionDebugExecute);
    ActionDebug->setCheckable(true);
    ActionOpenMergeDB = make("ActionOpenMergeDB", u"Datenaustauschformat laden", nullptr, {},
                             nullptr);
    connect(ActionOpenMergeDB, &QAction::triggered, this, [this] { ActionOpenMergeDBExecute(); });
    ActionEmptyMergeDB = make("ActionEmptyMergeDB", u"Datenaustauschformat leeren", nullptr, {},
                              nullptr);
    connect(ActionEmptyMergeDB, &QAction::triggered, this, [this] { ActionEmptyMergeDBExecute(); });
    ActionSaveMergeDB = make("ActionSaveMergeDB", u"Datenaustauschformat speichern", nullptr, {},
                             nullptr);
    connect(ActionSaveMergeDB, &QAction::triggered, this,
            [this] { ActionSaveMergeDBExecute(false); });
    ActionSaveAsMergeDB = make("ActionSaveAsMergeDB", u"Datenaustauschformat speichern unter ...",
                               nullptr, {}, nullptr);
    connect(ActionSaveAsMergeDB, &QAction::triggered, this,
            [this] { ActionSaveMergeDBExecute(true); });
    ActionAddSubstanceToMergeDB =
        make("ActionAddSubstanceToMergeDB", u"Stoff in Datenaustauschformat uebertragen", nullptr,
             {}, nullptr);
    connect(ActionAddSubstanceToMergeDB, &QAction::triggered, this,
            [this] { AddSubstanceToMergeDB(); });
    ActionMerge = make("ActionMerge", u"Abgleichen", nullptr, {}, nullptr);
    connect(ActionMerge, &QAction::triggered, this, [this] { MergeDatabases(false); });
    // The program options have no editor here.
    ActionOptions->setEnabled(false);
    UpdateMergeActions();
    ActionHelp = make("ActionHelp", u"Hilfe", nullptr, QKeySequence(Qt::CTRL | Qt::Key_H), nullptr);
    connect(ActionHelp, &QAction::triggered, this, [] {
        // Without a help object the command does nothing; the info dialog below is handled the
        // same way.
        if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContent(false, true);
    });
    ActionInfo = make("ActionInfo", u"Info...", nullptr, QKeySequence(Qt::CTRL | Qt::Key_I), nullptr);
    connect(ActionInfo, &QAction::triggered, this, [this] {
        if (fAbout::FormAbout) ExecuteDialog(*fAbout::FormAbout);
    });
    // Set by hand for the time before the first load, as SetDataChanged acts on a change of its
    // flag and not on the first state.
    ActionSaveData->setEnabled(false);
    ActionUndo->setEnabled(false);
}

// Creates the clones empty; AttachClones connects them to the tables at each load. They belong to
// the window, so pointers to them stay valid across a reload.
void TFormPropertyDbEditor::CreateClones() {
    const auto make = [this](const char* Name) {
        auto* c = new TClientDataSet(this);
        c->SetName(QString::fromLatin1(Name));
        return c;
    };
    ProNameClone = make("ProNameClone");
    UnfilteredNamesClone = make("UnfilteredNamesClone");
    ProBaseClone = make("ProBaseClone");
    UnfilteredBaseClone = make("UnfilteredBaseClone");
}

void TFormPropertyDbEditor::CreateLayout() {
    auto* central = new QWidget(BarWindow);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(4);

    // The name selector with the alias tool bar, the alias grid below.
    auto* left = new QWidget(central);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* selectorRow = new QHBoxLayout;
    auto* selectorLabel = new QLabel(T(u"Stoff:"), left);
    NameSelector = new QComboBox(left);
    NameSelector->setObjectName(QStringLiteral("NameSelector"));
    NameSelector->setMaxVisibleItems(25);
    NameSelector->setMinimumWidth(220);
    // eventFilter handles Home, End and the mouse press of this box.
    NameSelector->installEventFilter(this);
    selectorLabel->setBuddy(NameSelector);
    selectorRow->addWidget(selectorLabel);
    selectorRow->addWidget(NameSelector, 1);
    leftLayout->addLayout(selectorRow);
    // The alias commands as a row of buttons that never folds away.
    BarAlias = new QWidget(left);
    BarAlias->setObjectName(QStringLiteral("BarAlias"));
    auto* aliasRow = new QHBoxLayout(BarAlias);
    aliasRow->setContentsMargins(0, 0, 0, 0);
    aliasRow->setSpacing(2);
    for (QAction* a : {ActionInsertAlias, ActionDeleteAlias, ActionFirstAlias, ActionRenameAlias}) {
        auto* button = new QToolButton(BarAlias);
        button->setObjectName(QStringLiteral("Button") + a->objectName());
        // The button takes its text and enabled state from the action, so NameChanged has to
        // switch the actions alone.
        button->setDefaultAction(a);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        aliasRow->addWidget(button);
    }
    aliasRow->addStretch(1);
    leftLayout->addWidget(BarAlias);
    cxGridAlias = new QTableView(left);
    cxGridAlias->setObjectName(QStringLiteral("cxGridAlias"));
    AliasModel = new TAliasGridModel(this);
    cxGridAlias->setModel(AliasModel);
    // A view does not take ownership of its delegate; the window passed to the constructor is its
    // parent and deletes it.
    cxGridAlias->setItemDelegate(new TAliasRowDelegate(this));
    cxGridAlias->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridAlias->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridAlias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridAlias->verticalHeader()->hide();
    cxGridAlias->horizontalHeader()->setStretchLastSection(true);
    cxGridAlias->setColumnWidth(0, 220);
    cxGridAlias->installEventFilter(this);
    leftLayout->addWidget(cxGridAlias, 1);
    PopupMenuAlias = new QMenu(this);
    PopupMenuAlias->addActions({ActionInsertAlias, ActionDeleteAlias, ActionRenameAlias, ActionFirstAlias});
    cxGridAlias->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGridAlias, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        PopupMenuAlias->popup(cxGridAlias->viewport()->mapToGlobal(At));
    });
    // A single click moves the tables to the alias but leaves the name box alone. The double click
    // below brings the name box along as well.
    connect(cxGridAlias, &QTableView::clicked, this,
            [this](const QModelIndex& Index) { SelectAlias(Index.row()); });
    connect(cxGridAlias, &QTableView::doubleClicked, this, [this](const QModelIndex& Index) {
        SelectAlias(Index.row());
        SyncNameSelector();
    });
    // activated reports the user's choice and not setCurrentIndex; the flag is a second guard
    // while the list is being rebuilt.
    connect(NameSelector, &QComboBox::activated, this, [this](int Index) {
        if (fFillingSelector || Index < 0) return;
        SelectName(NameSelector->itemText(Index));
    });

    // The constants and the author data.
    auto* right = new QScrollArea(central);
    right->setObjectName(QStringLiteral("ScrollBoxConstants"));
    right->setWidgetResizable(true);
    right->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget(right);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    fCalcNumContParam = new TCalcNumContParam(this);
    fCalcNumContParam->setObjectName(QStringLiteral("CalcNumContParam"));
    fCalcNumContAllign = new TCalcNumContAllign(this);
    fCalcNumContAllign->setObjectName(QStringLiteral("CalcNumContAllign"));
    fCalcNumContAllign->SetWidth(520);
    // The tuples carry the address of each group member, so the loop can create the box and store
    // it in the right one. The four boxes share one parameter object and one alignment object.
    for (auto [group, name, caption] :
         {std::tuple{&GroupConstants, "GroupConstants", u"Stoffkonstanten"},
          std::tuple{&GroupAuthors, "GroupAuthors", u"Erfasserdaten"},
          std::tuple{&GroupCurvesLiq, "GroupCurvesLiq", u"Kurven - fluessig"},
          std::tuple{&GroupCurvesGas, "GroupCurvesGas", u"Kurven - gasfoermig"}}) {
        auto* box = new TAutoAlignGroupBox(inner);
        box->setObjectName(QString::fromLatin1(name));
        box->setProperty("Caption", T(caption));
        box->SetCalcNumContParam(fCalcNumContParam);
        box->SetCalcNumContAllign(fCalcNumContAllign);
        box->setMinimumWidth(540);
        innerLayout->addWidget(box);
        *group = box;
    }
    innerLayout->addStretch(1);
    right->setWidget(inner);
    // More than a display: its text, F or U, is what AuthorName and CalcSource1AfterCalculate test
    // to decide whose name is entered. SetParKelvo writes it even while the edit is hidden.
    EditCollector = new QLineEdit(central);
    EditCollector->setObjectName(QStringLiteral("EditCollector"));
    EditCollector->setReadOnly(true);
    EditCollector->setMaxLength(1);
    EditCollector->setMaximumWidth(30);

    auto* split = new QSplitter(Qt::Horizontal, central);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({380, 640});
    // Taken after the buttons are in place, so that the splitter cannot squeeze the row below
    // their width: a size hint of 300 gives a minimum of 308.
    left->setMinimumWidth(BarAlias->sizeHint().width() + 8);
    layout->addWidget(split, 1);
    auto* collectorRow = new QHBoxLayout;
    collectorRow->addStretch(1);
    collectorRow->addWidget(EditCollector);
    layout->addLayout(collectorRow);
    StatusBar1 = new TYRKdxStatusBar(central);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // In order: number of names, type of the substance, collector, change or read-only state, and
    // two panels that ShowDatabaseMode hands to the database functions. Code elsewhere uses these
    // positions as plain numbers.
    static const int widths[] = {60, 180, 90, 110, 110, 260};
    for (int i = 0; i < 6; ++i) {
        StatusBar1->AddPanel();
        StatusBar1->Panels(i)->SetWidth(widths[i]);
    }
    layout->addWidget(StatusBar1);
    BarWindow->setCentralWidget(central);
    // Needs the group boxes created above.
    BuildConstantControls();
    BuildCurveGroups();

    QMenuBar* menu = BarWindow->menuBar();
    QMenu* file = menu->addMenu(T(u"Datei"));
    file->addActions({ActionDBMode, ActionRefresh});
    file->addSeparator();
    file->addActions({ActionOpenDatabase, ActionSaveDatabase, ActionSaveDatabaseAs});
    file->addSeparator();
    file->addAction(ActionSynchronizeDB);
    file->addSeparator();
    QMenu* merge = file->addMenu(T(u"Abgleich"));
    merge->addActions({ActionOpenMergeDB, ActionEmptyMergeDB, ActionSaveMergeDB,
                       ActionSaveAsMergeDB});
    merge->addSeparator();
    merge->addAction(ActionAddSubstanceToMergeDB);
    merge->addSeparator();
    merge->addAction(ActionMerge);
    // The merge commands are brought up to date at the moment the menu opens.
    connect(merge, &QMenu::aboutToShow, this, [this] { UpdateMergeActions(); });
    file->addSeparator();
    file->addAction(ActionClose);
    QMenu* edit = menu->addMenu(T(u"Bearbeiten"));
    edit->addAction(ActionSearch);
    edit->addSeparator();
    edit->addActions({ActionInsertData, ActionCopy, ActionDeleteData, ActionSaveData});
    edit->addSeparator();
    edit->addAction(ActionEditSol);
    edit->addSeparator();
    edit->addAction(ActionUndo);
    edit->addSeparator();
    edit->addActions({ActionPrev, ActionNext});
    QMenu* alias = menu->addMenu(T(u"Alias"));
    alias->addActions({ActionInsertAlias, ActionDeleteAlias, ActionFirstAlias, ActionRenameAlias});
    QMenu* extras = menu->addMenu(T(u"Extras"));
    extras->addActions({ActionLanguage, ActionLanguageFilter});
    extras->addSeparator();
    extras->addAction(ActionCheckLanguages);
    extras->addSeparator();
    extras->addAction(ActionOptions);
    extras->addSeparator();
    extras->addAction(ActionKelvoMode);
    extras->addSeparator();
    extras->addAction(ActionLink);
    extras->addSeparator();
    extras->addAction(ActionDebug);
    QMenu* help = menu->addMenu(QStringLiteral("?"));
    help->addAction(ActionHelp);
    help->addSeparator();
    help->addAction(ActionInfo);
    BarMain = BarWindow->addToolBar(T(u"Toolbar"));
    BarMain->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    BarMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BarMain->addActions({ActionDBMode, ActionRefresh});
    BarMain->addSeparator();
    BarMain->addAction(ActionSearch);
    BarMain->addSeparator();
    BarMain->addActions({ActionInsertData, ActionDeleteData, ActionSaveData});
    BarMain->addSeparator();
    BarMain->addAction(ActionUndo);
    BarMain->addSeparator();
    BarMain->addAction(ActionKelvoMode);

    setTabOrder(NameSelector, cxGridAlias);
}

void TFormPropertyDbEditor::BuildConstantControls() {
    using UModuleWindowPages::TControlRow;
    // Each row is named after an item of the calculation module, which is reached through
    // CalcSource1. ShowSubstance fills the same items, so the controls need no loading of their
    // own.
    UModuleWindowPages::AddControls(
        this, CalcSource1, GroupConstants,
        {TControlRow{"Manufacturer"}, TControlRow{"Formula"}, TControlRow{"CANo"},
         TControlRow{"IsSolution", {UModuleWindowPages::coCheckBox}}, TControlRow{"M"},
         TControlRow{"Tc"}, TControlRow{"Pc"}, TControlRow{"RhoC"}, TControlRow{"Zc"},
         TControlRow{"Omega"}, TControlRow{"Ts"}, TControlRow{"Tt"}, TControlRow{"Zn"},
         TControlRow{"Cf"}, TControlRow{"My"}, TControlRow{"Rho25"}, TControlRow{"MSolv"},
         TControlRow{"MDiss"}, TControlRow{"RefNo", {UModuleWindowPages::coInteger}}},
        dlHigh);
    UModuleWindowPages::AddControls(
        this, CalcSource1, GroupAuthors,
        {TControlRow{"Author"},
         TControlRow{"WhenCreated", {UModuleWindowPages::coReadOnlyEdit, UModuleWindowPages::coSameRow}},
         TControlRow{"Revisor"},
         TControlRow{"WhenModified", {UModuleWindowPages::coReadOnlyEdit, UModuleWindowPages::coSameRow}}},
        dlHigh);
    for (TAutoAlignGroupBox* box : {GroupConstants, GroupAuthors}) {
        // Every field of a substance is shown.
        box->SetDetailLevel(dlHigh);
        // The height is read after the alignment, since childrenRect covers the controls where
        // they stand at that moment. A lower edge at 412 gives a minimum height of 420.
        box->Loaded();
        box->DefaultAlign();
        box->setMinimumHeight(box->childrenRect().bottom() + 8);
    }
}

// ---- Start-up and loading ----

void TFormPropertyDbEditor::FormFluvonCreate() {
    TFormDbEditor::FormFluvonCreate();
    TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
    // With one language or no languages module there is nothing to choose.
    ActionLanguage->setEnabled(languages && languages->GetLanguageCount() > 1);
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {QStringLiteral("Mediendatenbank.chm")}, {});
}

void TFormPropertyDbEditor::Initialize(const QString& DBPath, bool Automerge) {
    // An automatic run makes FormFluvonCloseQuery skip its questions. The path has to be set
    // before the load, which reads it from the member.
    fAutomatic = Automerge;
    fDataBasePath = DBPath;
    LoadSubstanceDatabase(true);
    const bool sql = UMainOptions::MainOptions()->UseSQLDB();
    ActionDBMode->setVisible(sql);
    ActionRefresh->setVisible(sql);
    fDM->DBFuncs().SetExplorerMode(true, windowTitle());
    ShowDatabaseMode();
}

bool TFormPropertyDbEditor::SetImportDatabase(const QString& Value) {
    // An empty path means there is nothing to import and counts as success, with the window left
    // open. Otherwise the window closes itself, and the result tells whether the merged database
    // was saved.
    if (Value.isEmpty()) return true;
    fAutomatic = true;
    fImportDatabase = Value;
    bool saved = false;
    // An import that does not load has nothing to merge: nothing is saved.
    if (SynchronizeWith(true)) {
        QString path = fImportDatabase;
        saved = fDM->SaveDatabase(path, true, ParKelvo(), true);
    }
    // The run is over whether or not it saved, so nothing may still be reported as changed when
    // the window closes.
    fDBChanged = false;
    fDataChanged = false;
    close();
    return saved;
}

int32_t TFormPropertyDbEditor::CurrentLanguageNo() const {
    const int32_t no = fDM->LanguageNo();
    // Numbers of 0 or less mean that no language is set; the fallback language stands in, so
    // filters built from this get a usable number.
    return no > 0 ? no : TDataModuleLanguages::GetFallBackDBLanguageNo();
}

void TFormPropertyDbEditor::AttachClones() {
    ProNameClone->CloneCursor(fDM->PROName, true);
    ProNameClone->SetIndexFieldNames(QStringLiteral("SubstanceNameId"));
    // Keeps the alias clone on an id that stands for no substance until ShowSubstance sets the
    // real filter. Otherwise it would hold the names of the entire table.
    ProNameClone->SetFilter(QStringLiteral("SubstancesID = -1"));
    ProNameClone->SetFiltered(true);
    UnfilteredNamesClone->CloneCursor(fDM->PROName, true);
    UnfilteredNamesClone->SetIndexFieldNames(QStringLiteral("SubstanceNameID"));
    TClientDataSet* master = fDM->PROBase->MasterSource();
    // Under the master link the base clones could be limited to the current substance, while other
    // code needs to find any record in them. The former link, even a null one, is set again
    // afterwards.
    fDM->PROBase->SetMasterSource(nullptr);
    ProBaseClone->CloneCursor(fDM->PROBase, true);
    UnfilteredBaseClone->CloneCursor(fDM->PROBase, true);
    fDM->PROBase->SetMasterSource(master);
}

bool TFormPropertyDbEditor::LoadSubstanceDatabase(bool NoDialog) {
    // From here to the end of the table setup, writes to the module do not count as user input.
    fInitialized = false;
    // The grid is emptied before the tables under it are replaced.
    AliasModel->Read(nullptr, fDBLanguages);
    QString path = fDataBasePath;
    bool readOnly = fCdsReadOnly;
    bool loaded = false;
    fDM->PROBase->SetMasterSource(nullptr);
    try {
        // The path and the read-only flag go in as local variables and reach the members after a
        // successful load, so a failed one keeps the former values. An exception is treated like a
        // failed load.
        loaded = fDM->LoadDatabase(path, readOnly, NoDialog, false, true, false);
    } catch (const std::exception&) {
        loaded = false;
    }
    if (loaded) {
        fDataBasePath = path;
        fCdsReadOnly = readOnly;
        if (TDataModuleLanguages* l = dmLanguage::DataModuleLanguages()) {
            l->AssignLanguages(fDM->FluvonLanguages);
            // The languages come with the database, so the current language is checked again after
            // they have been assigned.
            fDM->CheckLanguage();
        }
        // Without the languages module the fallback language is the current one.
        if (fDM->LanguageNo() <= 0) fDM->SetLanguageNo(CurrentLanguageNo());
        fDBLanguages = UDBLanguages::DatabaseLanguages(fDM->FluvonLanguages);
    } else if (!fDM->CDSFuncs().LoadSuccessful()) {
        fDM->CDSFuncs().SetIsCheckedOut(false);
    }
    // Asks for an open table and not for loaded: tables that are open after a failed load still
    // need their clones and link. The index and filter are set first, and the master link comes
    // back last.
    if (fDM->PROName->Active()) {
        fDM->PROName->SetIndexFieldNames(QStringLiteral("SubstanceName"));
        fDM->PROName->SetFiltered(fFilterLanguages);
        fDM->PROBase->SetIndexFieldNames(QStringLiteral("SUBSTANCESID"));
        AttachClones();
        RestoreMasterLink();
        QStringList fluids;
        const TStringList& ext = fDM->ExtSubstancesList();
        for (int i = 0; i < ext.Count(); ++i)
            fluids << ext.Strings(i);
        TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
        // Emptied first, so that a second load does not list the same fluids twice.
        m->ExtFluids()->RemoveAllValues();
        for (const QString& f : fluids)
            m->ExtFluids()->AddValue(f);
    }
    fDBChanged = false;
    // SetDataChanged returns early when the value is the same. Setting the opposite first makes
    // sure that the Undo state and the save actions are refreshed.
    fDataChanged = true;
    SetDataChanged(false);
    fInitialized = true;
    if (fStartSubID > 0 && fDM->PROName->Active())
        fDM->PROName->Locate(QStringLiteral("SubstancesID"), fStartSubID);
    FillNameSelector();
    // Forced, since the module may still show a substance of the same name from the database
    // loaded before.
    ShowSubstance(true);
    SyncNameSelector();
    DataSourceNameDataChange();
    UpdateCaptionAndSaveState();
    ShowDatabaseMode();
    return loaded;
}

void TFormPropertyDbEditor::RemoveMasterLink() {
    fDM->PROBase->SetMasterSource(nullptr);
}

void TFormPropertyDbEditor::RestoreMasterLink() {
    if (!fDM->PROName->Active() || !fDM->PROBase->Active()) return;
    // The link compares the base index with the name's field. A name row with SubstancesId 17
    // leaves record 17 visible in the base table, and moving to another name moves the base table
    // along.
    fDM->PROBase->SetIndexFieldNames(QStringLiteral("SUBSTANCESID"));
    fDM->PROBase->SetMasterFields(QStringLiteral("SubstancesId"));
    fDM->PROBase->SetMasterSource(fDM->PROName);
}

// ---- Showing a substance ----

void TFormPropertyDbEditor::UpdateSubstanceFlags() {
    // Finds once per substance what the buttons and row colours ask for repeatedly. It has to run
    // before NameChanged and before the grid is painted, as both read these members.
    TClientDataSet* names = fDM->PROName;
    if (!names->Active() || names->IsEmpty()) {
        fIsExtFluid = fIsModifiedByUser = false;
        fFirstName.clear();
        return;
    }
    const QString name = names->FieldByName(QStringLiteral("SubstanceName"))->AsString();
    const QString cas = fDM->PROBase->Active() && !fDM->PROBase->IsEmpty()
                            ? fDM->PROBase->FieldByName(QStringLiteral("CANo"))->AsString()
                            : QString();
    fIsExtFluid = fDM->IsExtFluid(name, cas, true, true);
    fIsModifiedByUser = fDM->IsModifiedByUser(name, QString(), true) == 1;
    fFirstName = fDM->GetFirstNameofName(name, true);
}

bool TFormPropertyDbEditor::HasSubstance() const {
    // A name row whose substance id is null counts as no substance, just like an empty or closed
    // table.
    TClientDataSet* names = fDM->PROName;
    return names->Active() && !names->IsEmpty() &&
           !names->FieldByName(QStringLiteral("SubstancesId"))->IsNull();
}

void TFormPropertyDbEditor::ShowSubstance(bool Force) {
    TClientDataSet* names = fDM->PROName;
    TYRKClientDataSet* base = fDM->PROBase;
    if (!HasSubstance()) {
        // Nothing to show (an empty database, the last substance deleted):
        // the fields are emptied and take no input, so that nothing typed
        // there could be stored as a substance of no name.
        fInitialized = false;
        // The module is made writable for the clearing; SetFluidReadOnly(true) at the end of this
        // branch locks it again.
        SCMSubstanceConstants1->SetReadOnly(false);
        SCMSubstanceConstants1->BeginSetValues();
        SCMSubstanceConstants1->Storno();
        SCMSubstanceConstants1->EndSetValues();
        fInitialized = true;
        SetDataChanged(false);
        SetFluidReadOnly(true);
        return;
    }
    // A base record that is being edited or inserted is left alone.
    if (base->State() != dsBrowse) return;
    const QString name = names->FieldByName(QStringLiteral("SubstanceName"))->AsString();
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    // The identifier holds the name last shown, so the same name is not loaded twice. Callers
    // whose data may have changed under an unchanged name have to pass Force.
    if (!Force && SCMSubstanceConstants1->Identifier() &&
        SCMSubstanceConstants1->Identifier()->GetText() == name)
        return;
    const int32_t id = names->FieldByName(QStringLiteral("SubstancesId"))->AsInteger();
    // For substance 17 and language 2 this becomes (SubstancesID = 17) and (LanguageID = 2).
    // Without the language filter the aliases of every language are listed.
    QString filter = QStringLiteral("(SubstancesID = %1)").arg(id);
    if (fFilterLanguages)
        filter += QStringLiteral(" and (LanguageID = %1)").arg(CurrentLanguageNo());
    UpdateSubstanceFlags();
    // A name without a base record still gives an id, taken from the name row.
    // ActionEditSolExecute uses it later.
    fSubID = base->IsEmpty() ? id : base->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger();
    if (ProNameClone->Filter() != filter) ProNameClone->SetFilter(filter);
    ProNameClone->SetFiltered(true);
    fDM->PROCross->SetFilter(QStringLiteral("SubstancesID = %1").arg(id));
    fDM->PROCross->SetFiltered(true);

    fInitialized = false;
    SCMSubstanceConstants1->SetReadOnly(false);
    // Brackets the many single writes. Each way out has to call EndSetValues and set fInitialized
    // again, which is why the handler below does both before it passes the exception on.
    SCMSubstanceConstants1->BeginSetValues();
    try {
        SCMSubstanceConstants1->Storno();
        SCMSubstanceConstants1->Identifier()->SetText(name);
        // The description is refreshed by name first, because the values below are read from it.
        m->Fluidname()->GetPropertyDescription()->RefreshDescription(name);
        m->Fluidname()->SetText(name);
        const tPropertyDescription* d = m->Fluidname()->GetPropertyDescription();
        const auto value = [](Extended V) { return V; };
        m->Manufacturer()->SetText(d->Manufacturer());
        m->IsSolution()->SetChecked(d->DataSubstanceType() == stSolution);
        m->Formula()->SetText(d->Formula());
        m->CANo()->SetText(d->CANo());
        const std::pair<TInputParameter*, Extended> values[] = {
            {m->Tc(), d->tc()},     {m->Pc(), d->pc()},   {m->Zc(), d->zc()},
            {m->RhoC(), d->rhoc()}, {m->M(), d->M()},     {m->Zn(), d->Zn()},
            {m->Omega(), d->omega()}, {m->Tt(), d->tt()}, {m->Ts(), d->ts()},
            {m->Cf(), d->cfliquid()}, {m->My(), d->my()}, {m->MSolv(), d->MSolv()},
            {m->MDiss(), d->MDiss()}};
        for (const auto& [item, v] : values)
            item->SetValue(value(v));
        // Reference number and density at 25 are read from the base record itself and not from the
        // description. Without a record they become NA, not zero.
        m->RefNo()->SetValue(base->IsEmpty()
                                 ? MathUtil::NA()
                                 : MathUtil::GetDBExtValue(*base->FieldByName(QStringLiteral("REFERENCEID"))));
        m->Rho25()->SetValue(base->IsEmpty()
                                 ? MathUtil::NA()
                                 : MathUtil::GetDBExtValue(*base->FieldByName(QStringLiteral("RHO25"))));
        fIsSolvant = m->IsSolution()->GetChecked();
        SCMSubstanceConstants1->SetOriginalAuthor(d->OriginalAuthor());
        SCMSubstanceConstants1->SetOriginalRevisor(d->OriginalRevisor());
        m->Author()->SetText(d->Author());
        // The flag is set after the text, from a comparison with the original. For the revisor it
        // matters later: CalcSource1AfterCalculate overwrites a revisor that is not marked as
        // modified.
        m->Author()->SetModified(d->Author() != d->OriginalAuthor());
        m->Revisor()->SetText(d->Revisor());
        m->Revisor()->SetModified(d->Revisor() != d->OriginalRevisor());
        m->WhenCreated()->SetValue(d->Created());
        m->WhenModified()->SetValue(d->Modified());
        fUpdateMeasuredValues = true;
        fSaveCurvesNecessary = false;
    } catch (...) {
        SCMSubstanceConstants1->EndSetValues();
        fInitialized = true;
        throw;
    }
    SCMSubstanceConstants1->EndSetValues();
    // Runs while fInitialized is still false, so the handler after the calculation aligns the
    // controls but does not mark the substance as changed.
    SCMSubstanceConstants1->Calculate();
    // A solution has no curves of its own.
    GroupCurvesLiq->SetInvisible(fIsSolvant);
    GroupCurvesGas->SetInvisible(fIsSolvant);
    FillCurveLists();
    RefreshAliasGrid();
    // The flag goes up after the grid and curves are filled and before SetDataChanged(false),
    // which records the freshly shown substance as unchanged.
    fInitialized = true;
    SetDataChanged(false);
    ActionDeleteData->setEnabled(ParKelvo() || !fIsExtFluid);
    SetFluidReadOnly(!ParKelvo() && (fIsExtFluid || fIsSolvant));
    NameChanged();
}

void TFormPropertyDbEditor::RefreshAliasGrid() {
    AliasModel->Read(ProNameClone, fDBLanguages);
    // Under the language filter the rows share one language, so its column would say nothing.
    cxGridAlias->setColumnHidden(1, fFilterLanguages);
    // The grid's selection follows the name table's current name.
    const QString current = fDM->PROName->Active() && !fDM->PROName->IsEmpty()
                                ? fDM->PROName->FieldByName(QStringLiteral("SubstanceName"))->AsString()
                                : QString();
    const int32_t currentId = fDM->PROName->Active() && !fDM->PROName->IsEmpty()
                                  ? fDM->PROName->FieldByName(QStringLiteral("SubstanceNameId"))->AsInteger()
                                  : -1;
    const auto& rows = AliasModel->Rows();
    int at = -1;
    // A matching id wins, even over an earlier row of the same name. If rows 0 and 1 have the same
    // name and row 1 has the current id, at is first 0 and then 1. The name alone decides when the
    // id is not among the rows.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].NameId == currentId || (at < 0 && rows[i].Name == current)) at = int(i);
    if (at >= 0) {
        // The signals are blocked so that setting the selection is not taken for a user action.
        // The view does not hear of it either, hence the explicit update of the viewport at the
        // end.
        const QSignalBlocker block(cxGridAlias->selectionModel());
        cxGridAlias->selectRow(at);
        // The clone has to follow the grid, since SelectedAlias reads the clone.
        ProNameClone->Locate(QStringLiteral("SubstanceNameId"), rows[size_t(at)].NameId);
    }
    cxGridAlias->viewport()->update();
}

QStringList TFormPropertyDbEditor::AliasNames() const {
    QStringList names;
    for (const auto& row : AliasModel->Rows())
        names << row.Name;
    return names;
}

QString TFormPropertyDbEditor::SelectedAlias() const {
    // The selection is the cursor of the clone and not that of the grid. Code that selects a row
    // must therefore move the clone too.
    if (!ProNameClone->Active() || ProNameClone->IsEmpty()) return {};
    return ProNameClone->FieldByName(QStringLiteral("SubstanceName"))->AsString();
}

bool TFormPropertyDbEditor::AliasRowColours(int Row, QColor& Text, QColor& Back, QColor& SelText,
                                            QColor& SelBack, bool& Bold) const {
    const auto& rows = AliasModel->Rows();
    if (Row < 0 || Row >= int(rows.size())) return false;
    const QString& name = rows[size_t(Row)].Name;
    // Set before the colours are known, so the main alias is drawn bold even when the function
    // returns false for lack of valid colours. A row out of range leaves the arguments untouched.
    Bold = name == fFirstName;
    const QString cas = fDM->PROBase->Active() && !fDM->PROBase->IsEmpty()
                            ? fDM->PROBase->FieldByName(QStringLiteral("CANo"))->AsString()
                            : QString();
    const teSubstanceType type = fDM->CheckExtSubstances(name, cas, true);
    const QString collector = fIsModifiedByUser ? QStringLiteral("U") : QStringLiteral("F");
    // The colours come from the substance selection dialog's own function, asked once for the
    // plain and once for the selected row, so both places show a substance alike.
    const TFormSubstances::TRowColours unselected = TFormSubstances::RowColours(
        type, collector, false, false, TFormSubstances::stDatabase, false);
    if (!unselected.Valid) return false;
    const TFormSubstances::TRowColours selected = TFormSubstances::RowColours(
        type, collector, true, false, TFormSubstances::stDatabase, false);
    Text = unselected.Font;
    Back = unselected.Background;
    SelText = selected.Font;
    SelBack = selected.Background;
    return true;
}

void TFormPropertyDbEditor::FillNameSelector() {
    QScopedValueRollback guard(fFillingSelector, true);
    NameSelector->clear();
    TClientDataSet* names = fDM->PROName;
    if (!names->Active()) return;
    TClientDataSet rows;
    // Walking the name table itself would drag the base table along through the master link. The
    // clone takes over index and filter, so the box lists the names in table order and in the
    // filtered language.
    rows.CloneCursor(names, false, false);
    QStringList list;
    for (rows.First(); !rows.Eof(); rows.Next())
        list << rows.FieldByName(QStringLiteral("SubstanceName"))->AsString();
    NameSelector->addItems(list);
}

void TFormPropertyDbEditor::SyncNameSelector() {
    FillNameSelector();
    // The guard inside FillNameSelector has ended with that call, so the index is set under a
    // guard of its own.
    QScopedValueRollback guard(fFillingSelector, true);
    TClientDataSet* names = fDM->PROName;
    if (!names->Active() || names->IsEmpty()) {
        NameSelector->setCurrentIndex(-1);
        return;
    }
    NameSelector->setCurrentIndex(
        NameSelector->findText(names->FieldByName(QStringLiteral("SubstanceName"))->AsString(),
                               Qt::MatchExactly));
}

void TFormPropertyDbEditor::SelectName(const QString& Name) {
    if (!fDM->PROName->Active()) return;
    const QString current = fDM->PROName->IsEmpty()
                                ? QString()
                                : fDM->PROName->FieldByName(QStringLiteral("SubstanceName"))->AsString();
    if (current == Name) return;
    // If the user does not let go of unsaved data, the box already shows the new name while the
    // tables still stand on the old one. SyncNameSelector sets it back.
    if (fInitialized && !QuerySaveSubstanceData(true)) {
        SyncNameSelector();
        return;
    }
    LocateName(Name);
    ShowSubstance(false);
    SyncNameSelector();
    DataSourceNameDataChange();
}

bool TFormPropertyDbEditor::LocateName(const QString& Name) {
    return fDM->PROName->Active() &&
           fDM->PROName->Locate(QStringLiteral("SubstanceName"), Name, {loCaseInsensitive});
}

void TFormPropertyDbEditor::LocateSubstance(int32_t Id) {
    if (fDM->PROName->Active()) fDM->PROName->Locate(QStringLiteral("SubstancesID"), Id);
}

void TFormPropertyDbEditor::SelectAlias(int Row) {
    const auto& rows = AliasModel->Rows();
    if (Row < 0 || Row >= int(rows.size())) return;
    // The clone, the grid and the name table are moved one after the other to the same alias. It
    // belongs to the substance already shown, so nothing is reloaded and no question about saving
    // is asked.
    ProNameClone->Locate(QStringLiteral("SubstanceNameId"), rows[size_t(Row)].NameId);
    {
        const QSignalBlocker block(cxGridAlias->selectionModel());
        cxGridAlias->selectRow(Row);
    }
    // The name table follows the row's name; the substance stays.
    TClientDataSet* names = fDM->PROName;
    if (names->Active()) {
        const bool located = names->Locate(QStringLiteral("SubstanceNameId"), rows[size_t(Row)].NameId);
        // When the row's id is not found in the name table, a row of the same name is taken
        // instead.
        if (!located) LocateName(rows[size_t(Row)].Name);
    }
    NameChanged();
}

void TFormPropertyDbEditor::DataSourceNameDataChange() {
    TClientDataSet* names = fDM->PROName;
    const bool any = names->Active() && !names->IsEmpty();
    // RecNo counts from 1. Of 5 names the first allows forward, the fifth allows back and those
    // between allow both; an empty table gives 0 of 0 and switches both off.
    int recNo = any ? names->RecNo() : 0;
    const int count = any ? names->RecordCount() : 0;
    ActionNext->setEnabled(any && recNo < count);
    ActionPrev->setEnabled(any && recNo > 1);
}

void TFormPropertyDbEditor::NameChanged() {
    const QString selected = SelectedAlias();
    fIsExtAlias = !selected.isEmpty() && fDM->IsExtAlias(selected);
    const int rows = int(AliasModel->Rows().size());
    // Outside ParKelvo mode the last alias cannot be deleted, nor one that IsExtAlias reports.
    // With a single alias of the user's own, renaming is possible while deleting and choosing the
    // main alias are off. In ParKelvo mode one row is enough for each of them.
    ActionDeleteAlias->setEnabled(rows > 0 && (ParKelvo() || (rows >= 2 && !fIsExtAlias)));
    ActionFirstAlias->setEnabled(rows > 0 && (ParKelvo() || (rows >= 2 && !fIsExtFluid)));
    ActionRenameAlias->setEnabled(rows > 0 && (ParKelvo() || !fIsExtAlias));
    ActionInsertAlias->setEnabled(fDM->PROName->Active() && !fDM->PROName->IsEmpty());
    TClientDataSet* names = fDM->PROName;
    SetStatusText(0, QString::number(names->Active() ? names->RecordCount() : 0));
    // Choosing another alias refreshes the status texts on this way too.
    SetFluidReadOnly(!ParKelvo() && (fIsExtFluid || fIsSolvant));
}

bool TFormPropertyDbEditor::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (Watched == cxGridAlias) {
            const int row = cxGridAlias->currentIndex().row();
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Return true keeps the key from the grid, which would otherwise handle it itself.
                SelectAlias(row);
                SyncNameSelector();
                return true;
            case Qt::Key_Insert:
                // The key is used up even if the action is disabled.
                if (ActionInsertAlias->isEnabled()) ActionInsertAliasExecute();
                return true;
            case Qt::Key_Delete:
                // The row under the keyboard cursor is selected first, because that updates both
                // the alias to delete and the enabled state tested next.
                SelectAlias(row);
                if (ActionDeleteAlias->isEnabled()) ActionDeleteAliasExecute();
                return true;
            default:
                break;
            }
        } else if (Watched == NameSelector &&
                   (key->key() == Qt::Key_Home || key->key() == Qt::Key_End)) {
            // Home and End move through the name table and not through the box. If the user keeps
            // the unsaved data, the key is swallowed and nothing moves.
            if (!QuerySaveSubstanceData(true) || !fDM->PROName->Active()) return true;
            if (key->key() == Qt::Key_Home)
                fDM->PROName->First();
            else
                fDM->PROName->Last();
            ShowSubstance(false);
            SyncNameSelector();
            DataSourceNameDataChange();
            return true;
        }
    } else if (Event->type() == QEvent::KeyRelease && Watched == cxGridAlias) {
        // The arrow keys have moved the grid's cursor on the key press. On release the clone is
        // compared with that row and follows if the names differ, so the tables catch up once the
        // key is let go.
        const int row = cxGridAlias->currentIndex().row();
        if (row >= 0 && SelectedAlias() != (row < int(AliasModel->Rows().size())
                                                ? AliasModel->Rows()[size_t(row)].Name
                                                : QString()))
            SelectAlias(row);
    } else if (Event->type() == QEvent::MouseButtonPress && Watched == NameSelector && fDataChanged) {
        // Asks about unsaved data before the list opens. The answer does not stop the press, which
        // goes on to the base class.
        QuerySaveSubstanceData(false);
    }
    return TFormDbEditor::eventFilter(Watched, Event);
}

// ---- State and read-only rules ----

void TFormPropertyDbEditor::SetDataChanged(bool Value) {
    // The early return means the actions are refreshed on a real change; code that needs a refresh
    // regardless has to turn the flag first, as LoadSubstanceDatabase does.
    if (Value == fDataChanged) return;
    fDataChanged = Value;
    ActionUndo->setEnabled(Value);
    UpdateCaptionAndSaveState();
}

bool TFormPropertyDbEditor::PDBChanged() const {
    // Counts the changes logged in the open tables, which catches edits made without fDBChanged.
    // The cast gives the list one common pointer type.
    for (TClientDataSet* t : {static_cast<TClientDataSet*>(fDM->PROBase), fDM->PROName, fDM->PROCross,
                              fDM->PROCurve, fDM->PROCPoints, fDM->PROValueTab})
        if (t->Active() && t->ChangeCount() > 0) return true;
    return false;
}

void TFormPropertyDbEditor::SetFluidReadOnly(bool Value) {
    // Without a substance the fields stay locked, whatever the caller asks for.
    Value = Value || !HasSubstance();
    fFluidReadOnly = Value;
    if (SCMSubstanceConstants1->GetReadOnly() != Value) {
        // The module's own refresh is no change of the substance.
        QScopedValueRollback keep(fInitialized, false);
        SCMSubstanceConstants1->SetReadOnly(Value);
    }
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    const tPropertyDescription* d = m->Fluidname()->GetPropertyDescription();
    SetStatusText(1, d && fDM->PROName->Active() && !fDM->PROName->IsEmpty()
                         ? T(BasicDecl::cSubstanceType[d->DataSubstanceType()])
                         : QString());
    QString collector;
    if (fDM->PROBase->Active() && !fDM->PROBase->IsEmpty())
        collector = fDM->PROBase->FieldByName(QStringLiteral("COLLECTOR"))->AsString();
    SetStatusText(2, collector == QLatin1String("U") ? T(u"Benutzer") : QString());
}

void TFormPropertyDbEditor::SetParKelvo(bool Value) {
    TFormDbEditor::SetParKelvo(Value);
    // Read back after the base call, so the rest follows the mode in force and not the one asked
    // for.
    const bool on = ParKelvo();
    EditCollector->setText(on ? QStringLiteral("F") : QStringLiteral("U"));
    EditCollector->setVisible(on);
    ActionKelvoMode->setChecked(on);
    ActionDebug->setVisible(on);
    ActionLink->setVisible(on);
    // The debug command is about to be hidden, so it must not stay on. setChecked does not emit
    // triggered; its handler is called by hand.
    if (!on && ActionDebug->isChecked()) {
        ActionDebug->setChecked(false);
        ActionDebugExecute();
    }
    UpdateActions();
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    // The control of the reference number is found through the item it shows and is visible in
    // this mode alone. The group is aligned afterwards to close or open the gap.
    for (QObject* child : GroupConstants->findChildren<QObject*>())
        if (auto* field = qobject_cast<TCalcNumContainer*>(child))
            if (ItemControls::ItemOfControl(field) == m->RefNo()) field->SetInvisible(!on);
    GroupConstants->DefaultAlign();
}

void TFormPropertyDbEditor::UpdateActions() {
    ActionDeleteData->setEnabled(ParKelvo() || !fIsExtFluid);
    NameChanged();
    UpdateCurveButtons();
}

QString TFormPropertyDbEditor::AuthorName() const {
    return EditCollector->text() == QLatin1String("F") ? QString::fromUtf16(BasicDecl::cCompanyNameKelvo)
                                                       : YRKProcs::GetWindowsNetUserName();
}

void TFormPropertyDbEditor::UpdateCaptionAndSaveState() {
    // Saving the database needs a change, a writable database and a successful load. The substance
    // can be saved on its own change too, so a read-only database leaves ActionSaveData enabled
    // while fDataChanged is set.
    ActionSaveDatabase->setEnabled((fDataChanged || fDBChanged || PDBChanged()) && !fCdsReadOnly &&
                                   fDM->CDSFuncs().LoadSuccessful());
    ActionSaveData->setEnabled(fDataChanged || ActionSaveDatabase->isEnabled());
    setWindowTitle(T(u"Fluvon Stoffdatenexplorer"));
    // A pending change takes precedence over the read-only note in the one panel they share.
    if (fDataChanged)
        SetStatusText(3, T(u"Geaendert"));
    else if (fCdsReadOnly)
        SetStatusText(3, T(u" [nur lesen]").trimmed());
    else
        SetStatusText(3, QString());
}

void TFormPropertyDbEditor::ShowDatabaseMode() {
    fDM->DBFuncs().ShowDBMode(ActionDBMode, ActionRefresh, StatusBar1->Panels(4),
                              StatusBar1->Panels(5), fDataBasePath);
    const bool sql = UMainOptions::MainOptions()->UseSQLDB();
    ActionDBMode->setVisible(sql);
    ActionRefresh->setVisible(sql);
}

void TFormPropertyDbEditor::SetStatusText(int Panel, const QString& Text) {
    if (TYRKStatusPanel* p = StatusBar1->Panels(Panel)) p->SetText(Text);
    StatusBar1->update();
}

void TFormPropertyDbEditor::CalcSource1AfterCalculate() {
    if (fInAfterCalculate) return;
    // The writes below can set off another calculation; the flag ends such a nested call at once.
    QScopedValueRollback guard(fInAfterCalculate, true);
    GroupConstants->DefaultAlign();
    // Only what the user changes counts, not the window's own filling.
    if (!fInitialized) return;
    SetDataChanged(true);
    TMCMSubstanceConstants* m = SCMSubstanceConstants1->GetMainCalcModuleProConst();
    // The whole part of a TDateTime is the day, so floor drops the time: 45000.75 becomes 45000.
    m->WhenModified()->SetValue(std::floor(double(NowDateTime())));
    if (EditCollector->text() == QLatin1String("F")) {
        const QString company = QString::fromUtf16(BasicDecl::cCompanyNameKelvo);
        m->Revisor()->SetText(company);
        m->Author()->SetText(company);
        m->Revisor()->SetModified(false);
        m->Author()->SetModified(false);
    } else if (!m->Revisor()->GetModified()) {
        m->Revisor()->SetText(YRKProcs::GetWindowsNetUserName());
        m->Revisor()->SetModified(false);
    }
}

int TFormPropertyDbEditor::ExecuteDialog(QDialog& Dialog) {
    return Dialog.exec();
}

void TFormPropertyDbEditor::WriteLast() {
    // With no current name the id stored earlier remains.
    if (fDM->PROName->Active() && !fDM->PROName->IsEmpty())
        uRegisterOptions::RegWriteInt(cSection, QStringLiteral("Last"),
                                      fDM->PROName->FieldByName(QStringLiteral("SubstancesId"))->AsInteger());
}

bool TFormPropertyDbEditor::FormFluvonCloseQuery() {
    // The substance is asked about first, because saving it changes the database the second
    // question is about. A refusal of either keeps the window open and leaves out the Unlock
    // below.
    if (!fAutomatic && !(QuerySaveSubstanceData(true) && QuerySaveDatabase())) return false;
    fDM->Unlock();
    return true;
}

void TFormPropertyDbEditor::FormFluvonClose() {
    // Needs the current name row, so it runs before the base class closes.
    WriteLast();
    TFormDbEditor::FormFluvonClose();
}

void TFormPropertyDbEditor::ActionEditSolExecute() {
    // The dialog works on the same tables, so pending input is settled before it opens.
    if (!QuerySaveSubstanceData(true)) return;
    TFormSolutions solutions(this, this);
    solutions.SetParKelvo(ParKelvo());
    const bool isSolution = ProBaseClone->Active() && !ProBaseClone->IsEmpty() &&
                            ProBaseClone->FieldByName(QStringLiteral("SolutionType"))->AsInteger() == 1;
    solutions.InitSol(fSubID, isSolution);
    ExecuteDialog(solutions);
    // The main window shows the solution the list stood on.
    const int32_t sid = solutions.CurrentSolNo();
    // Shows the chosen solution. If there is none or it cannot be shown, the current substance is
    // loaded again by force, since its record may have changed under the same name.
    if (sid < 0 || !ShowSubstanceID(sid)) ShowSubstance(true);
    SyncNameSelector();
}
