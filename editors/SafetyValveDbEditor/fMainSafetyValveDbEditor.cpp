/*
 * Fits a shared device-database explorer window to safety valves: it hands the base class the
 * texts, key names and tables to work with, and adds its own commands, top panel, tool bars and
 * log pane. Selecting a series leads to SeriesRowChanged, which filters the size and curve tables,
 * refreshes the valve grid and ends in UpdateCommandStates. These tables belong to the global
 * module DMSiVDB::DataModuleSIVDB(), so a filter set here also decides what the grid's lookup
 * fields find. Construction has a fixed order: CreateOwnActions makes the commands, Build runs,
 * and CreateOwnLayout then places the commands in existing menus, bars and grids.
 */
#include "editors/SafetyValveDbEditor/fMainSafetyValveDbEditor.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DMSiVDB.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "modules/safetyvalves/DMSiV.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTextStream>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Translates at the moment of the call. Menus are later found by comparing their text with T() of
// the same literal, so such a literal must stay equal to the one the menu was made with.
QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// Gives Default for an invalid, null or non-numeric value. Null is tested apart from the
// conversion so that an empty field is not taken for a stored 0: CharName passes -1 and can tell
// the two apart.
int IntOf(const QVariant& V, int Default) {
    bool ok = false;
    const int i = V.toInt(&ok);
    return V.isValid() && !V.isNull() && ok ? i : Default;
}

TDeviceDbMember SafetyValveMember() {
    TDeviceDbMember m;
    m.Program = QStringLiteral("SafetyValveDbEditor");
    m.Caption = QStringLiteral("Sicherheitsventildatenbankexplorer");
    // The %d and %s in these texts are format placeholders and have to survive any rewording.
    m.DeviceCount = QStringLiteral("Ventile: %d");
    m.EmptyQuestion = QStringLiteral("Alle Ventile der Baureihe %s loeschen?");
    m.SaveQuestion = QStringLiteral("Aenderungen in der Ventildatenbank sichern?");
    m.SaveAsText = QStringLiteral("Sicherheitsventile");
    m.ImportCaption = QStringLiteral("Standarddatenbank importieren");
    m.ManufacturerKey = QStringLiteral("ManufacturerID");
    m.SeriesKey = QStringLiteral("SeriesID");
    m.DeviceSeriesKey = QStringLiteral("SeriesID");
    m.DeviceKey = QStringLiteral("ValveId");
    m.DeviceIndex = QStringLiteral("a0;API526Orifice;DN1Value;DN2Value;PN1Value;PN2Value;TypNo");
    m.HasEmptyDatabase = true;
    m.HasSortCategory = false;
    return m;
}

// The tables are borrowed from the global data module, not owned. The second TDataModuleSIVDB that
// the constructor creates is a separate instance, reached through aDMSIVDB().
TDeviceDbTables SafetyValveTables() {
    TDataModuleSIVDB* d = DMSiVDB::DataModuleSIVDB();
    TDeviceDbTables t;
    t.Module = d;
    t.Manufacturers = d->SIVManufacturer;
    t.Series = d->SIVSerie;
    t.Devices = d->SIVValve;
    // The nine tables one undo step sets back, in this order.
    t.Undoable = {d->SIVManufacturer, d->SIVSerie,   d->SIVMatCross, d->SIVMaterial, d->SIVPNTable,
                  d->SIVValve,        d->SIVDNTable, d->SIVCPoints,  d->SIVCurve};
    // All three also stand in Undoable. A table named here but not there would be emptied without
    // the undo step being able to set it back.
    t.EmptiedToo = {d->SIVMatCross, d->SIVCurve, d->SIVCPoints};
    return t;
}

// The valve clone: whoever edits a valve row marks the database changed first.
class TValveClone : public TYRKClientDataSet {
public:
    TValveClone(TFormMainSIVExplorer* Form) : TYRKClientDataSet(Form), fForm(Form) {}
    void Edit() override {
        // Only the step from browsing to editing counts: a second Edit() on a row already being
        // edited finds another state and marks nothing. The form is told before the inherited
        // Edit(), while the row still has its old values.
        if (State() == dsBrowse && Active()) fForm->SetDBChanged(true);
        TYRKClientDataSet::Edit();
    }

private:
    TFormMainSIVExplorer* fForm;
};

} // namespace

// The base class gets its valve dataset from here. The form is passed as the clone's owner, so the
// plain pointer back to the form is not meant to outlive it.
TYRKClientDataSet* TFormMainSIVExplorer::NewDeviceClone() {
    return new TValveClone(this);
}

TFormMainSIVExplorer::TFormMainSIVExplorer(QWidget* AOwner)
    : TFormDeviceDbExplorer(SafetyValveMember(), SafetyValveTables(),
                            std::make_unique<TDataModuleSIVDB>(), AOwner) {
    setObjectName(QStringLiteral("FormMainSIVExplorer"));
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(this,
                                            {QStringLiteral("Sicherheitsventildatenbank.chm")}, {});
    // Must come before CreateOwnLayout, which inserts these actions into menus, popups and bars
    // and would otherwise insert null pointers.
    CreateOwnActions();
    // Has to be called from this constructor body. During the base constructor a virtual call
    // still ends in the base version and not in overrides such as NewDeviceClone or DeviceColumns.
    Build();
    CreateOwnLayout();
    // The protection commands of the device editors have no meaning here.
    for (QAction* a : {ActionProtectManufacturer, ActionUnprotectManufacturer,
                       ActionChangeSeriesProtection, ActionDeleteProtectedSeries})
        a->setVisible(false);
    // Sets the starting state by hand: currentChanged fires only when the page changes, so without
    // PageChanged() both bars would show at first.
    ShowLog(false);
    PageChanged();
}

TFormMainSIVExplorer::~TFormMainSIVExplorer() = default;

// The cast holds because the constructor passes a TDataModuleSIVDB as the transfer module. Passing
// another type there would make it undefined behaviour.
TDataModuleSIVDB* TFormMainSIVExplorer::aDMSIVDB() const {
    return static_cast<TDataModuleSIVDB*>(TransferModule());
}

// A stored 0 gives a single blank, while null, text or an unknown number becomes -1 or falls to
// the default and gives an empty string. A 2 gives the translated "Vollhub".
QString TFormMainSIVExplorer::CharName(const QVariant& Value) {
    switch (IntOf(Value, -1)) {
    case 0:
        return QStringLiteral(" ");
    case 1:
        return T(u"Normal");
    case 2:
        return T(u"Vollhub");
    case 3:
        return T(u"Proportional");
    default:
        return {};
    }
}

// Same scheme as CharName: 2 gives the translated "Pilot-gesteuert", 0 a blank, and both 4 and
// null an empty string.
QString TFormMainSIVExplorer::TypeName(const QVariant& Value) {
    switch (IntOf(Value, -1)) {
    case 0:
        return QStringLiteral(" ");
    case 1:
        return T(u"Federbelastet");
    case 2:
        return T(u"Pilot-gesteuert");
    case 3:
        return T(u"Gewichtsbelastet");
    default:
        return {};
    }
}

// ---- Construction ----

void TFormMainSIVExplorer::CreateOwnActions() {
    // The form is the parent and deletes the actions. Without a Hint the tool tip is left alone,
    // and Qt then derives it from the caption.
    const auto make = [this](const char* Name, const char16_t* Caption,
                             const char16_t* Hint = nullptr) {
        auto* a = new QAction(T(Caption), this);
        a->setObjectName(QString::fromLatin1(Name));
        if (Hint) a->setToolTip(T(Hint));
        return a;
    };
    // The actions retitled here come from the base class. A QAction shares its text with each menu
    // and bar that shows it, so one call changes them all.
    ActionOpenDB->setText(T(u"&Oeffnen"));
    ActionOpenDB->setToolTip(T(u"Datenbank oeffnen"));
    ActionSaveDB->setText(T(u"&Speichern"));
    ActionSaveDB->setToolTip(T(u"Datenbank speichern"));
    ActionSaveAs->setText(T(u"Speichern unter"));
    ActionSaveAs->setToolTip(T(u"Datenbank speichern unter"));
    ActionImportDB->setToolTip(T(u"Sicherheitsventildatenbank importieren"));
    ActionImportExcel->setText(T(u"Exceldatenbank importieren"));
    ActionDBToExcel->setText(T(u"Nach Excel exportieren"));
    ActionUndoMain->setToolTip(T(u"Letzte Aenderung rueckgaengig machen"));
    ActionDeleteValveOfSeries->setText(T(u"Ventile der Baureihe loeschen"));
    ActionLanguage->setToolTip(T(u"Spracheinstellungen bearbeiten"));
    // A second name for the same action, not a copy: the object name set below, and any later
    // enabling or hiding, applies to both pointers.
    ActionImportModifiedDB = ActionImportDAF;
    ActionImportModifiedDB->setObjectName(QStringLiteral("ActionImportModifiedDB"));

    ActionNewSeries = make("ActionNewSeries", u"Neue Baureihe", u"Eine neue Baureihe einfuegen");
    ActionEditSeries = make("ActionEditSeries", u"Baureihe bearbeiten");
    ActionNewValve = make("ActionNewValve", u"Neues Ventil", u"Ein neues Ventil einfuegen");
    ActionNewValve->setShortcut(QKeySequence(Qt::Key_Insert));
    ActionEditValve = make("ActionEditValve", u"Ventil bearbeiten");
    ActionDeleteValve = make("ActionDeleteValve", u"Ventil loeschen");
    ActionCopyValve = make("ActionCopyValve", u"Ventil kopieren");
    ActionShowCurves = make("ActionShowCurves", u"Ventilkurven", u"Ventilkurven anzeigen");
    ActionCalcNewCurves = make("ActionCalcNewCurves", u"Kurven neu berechnen");
    ActionEditMaterialList =
        make("ActionEditMaterialList", u"Materialliste bearbeiten...", u"Materialliste bearbeiten");
    ActionSaveLog = make("ActionSaveLog", u"Protokoll speichern");
    connect(ActionSaveLog, &QAction::triggered, this, [this] { SaveLog(); });
    ActionClearLog = make("ActionClearLog", u"Protokoll loeschen");
    connect(ActionClearLog, &QAction::triggered, this, [this] { ClearLog(); });
    ActionHideLog = make("ActionHideLog", u"Protokoll anzeigen/ausblenden");
    connect(ActionHideLog, &QAction::triggered, this, [this] { ToggleLog(); });
    // After the shared window's language command: the description column
    // of the database language chosen now.
    connect(ActionLanguage, &QAction::triggered, this, [this] {
        // UpdateFormLanguage only reads the module's LanguageNo(), so the module has to check its
        // language first. LoadModule keeps the same order.
        DMSiVDB::DataModuleSIVDB()->CheckLanguage();
        UpdateFormLanguage();
    });
    {
        TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
        // Without a language module, or with no languages in it, the command stays disabled.
        ActionLanguage->setEnabled(languages && languages->GetLanguageCount() > 0);
    }
    ActionHelp = make("ActionHelp", u"Hilfe");
    connect(ActionHelp, &QAction::triggered, this, [] {
        if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContent(true, false);
    });
    // The series and valve commands get no handler above, unlike the log commands. This call must
    // follow their creation.
    ConnectRecordCommands();
    // Nothing is selected yet. UpdateCommandStates enables these commands once a manufacturer,
    // series or valve is current.
    for (QAction* a : {ActionNewSeries, ActionEditSeries, ActionNewValve, ActionEditValve,
                       ActionDeleteValve, ActionCopyValve, ActionShowCurves})
        a->setEnabled(false);
}

void TFormMainSIVExplorer::CreateOwnLayout() {
    // Above the tree and the grids: what the chosen series serves, and the
    // names of manufacturer and series.
    TopPanel = new QWidget(BarWindow->centralWidget());
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    auto* row = new QHBoxLayout(TopPanel);
    row->setContentsMargins(6, 4, 6, 4);
    const auto box = [this, row](const char* Name, const char16_t* Caption) {
        auto* c = new QCheckBox(T(Caption), TopPanel);
        c->setObjectName(QString::fromLatin1(Name));
        // Shows the series; never edited here.
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Ignoring the mouse does not stop the space bar from toggling a focused box, so focus is
        // refused as well. The state then changes only through setChecked in SeriesRowChanged.
        c->setFocusPolicy(Qt::NoFocus);
        row->addWidget(c);
        return c;
    };
    cbGas = box("cbGas", u"Gas");
    cbLiquid = box("cbLiquid", u"Fluessigkeiten");
    cbSteam = box("cbSteam", u"Dampf");
    cbCorrosive = box("cbCorrosive", u"Korrosion");
    cbHeating = box("cbHeating", u"Heizung");
    row->addSpacing(12);
    edManufacturer = new QLineEdit(TopPanel);
    edManufacturer->setObjectName(QStringLiteral("edManufacturer"));
    edManufacturer->setReadOnly(true);
    edManufacturer->setMinimumWidth(180);
    edSeries = new QLineEdit(TopPanel);
    edSeries->setObjectName(QStringLiteral("edSeries"));
    edSeries->setReadOnly(true);
    edSeries->setMinimumWidth(180);
    row->addWidget(edManufacturer, 1);
    row->addWidget(edSeries, 1);
    // Index 0 puts the panel above everything else. If the central layout is not a QVBoxLayout the
    // cast gives null and the panel remains a child outside any layout.
    if (auto* layout = qobject_cast<QVBoxLayout*>(BarWindow->centralWidget()->layout()))
        layout->insertWidget(0, TopPanel);

    // Menus: the series and valve commands, the log and the lists.
    QMenuBar* bar = BarWindow->menuBar();
    // These stay null when the menu is not found, and the code below skips or replaces the part
    // that needs it.
    QMenu* series = nullptr;
    QMenu* extras = nullptr;
    QMenu* file = nullptr;
    for (QAction* a : bar->actions()) {
        if (!a->menu()) continue;
        // This menu and the file menu are recognised by translated caption, so they depend on the
        // language being the same as when the menus were built. The extras menu is recognised by
        // object name and does not.
        if (a->text() == T(u"Baureihe")) series = a->menu();
        if (a->text() == T(u"Datei")) file = a->menu();
        if (a->menu()->objectName() == u"MenuExtras") extras = a->menu();
    }
    if (file)
        for (QAction* a : file->actions())
            if (a->menu() && a->text() == T(u"Import"))
                for (QAction* i : a->menu()->actions())
                    if (i == ActionImportDB) i->setText(T(u"Sicherheitsventildatenbank"));
    if (series) {
        // value(0) gives null for an empty menu, and inserting before null appends, so an empty
        // menu needs no case of its own.
        QAction* first = series->actions().value(0);
        series->insertActions(first, {ActionNewSeries, ActionEditSeries});
        // Each insertion lands directly before the export command, so the calls read in menu
        // order: separator, delete valves of series, export.
        series->insertSeparator(ActionExportSeriesToExcel);
        series->insertAction(ActionExportSeriesToExcel, ActionDeleteValveOfSeries);
    }
    auto* valves = new QMenu(T(u"Ventil"), bar);
    valves->setObjectName(QStringLiteral("MenuValve"));
    valves->addActions({ActionNewValve, ActionEditValve, ActionDeleteValve, ActionShowCurves});
    valves->addSeparator();
    valves->addAction(ActionCopyValve);
    if (extras) {
        bar->insertMenu(extras->menuAction(), valves);
        extras->insertSeparator(ActionEditDN);
        extras->insertActions(ActionEditDN, {ActionEditMaterialList});
        ActionEditDN->setVisible(true);
        ActionEditPN->setVisible(true);
        // Every call inserts before ActionKelvoMode, so the result has the order of the calls:
        // separator, three log commands, separator, curve calculation, separator, ActionKelvoMode.
        // Swapping two calls swaps the entries.
        extras->insertSeparator(ActionKelvoMode);
        extras->insertActions(ActionKelvoMode, {ActionSaveLog, ActionClearLog, ActionHideLog});
        extras->insertSeparator(ActionKelvoMode);
        extras->insertActions(ActionKelvoMode, {ActionCalcNewCurves});
        extras->insertSeparator(ActionKelvoMode);
    } else {
        // Without an extras menu the valve menu goes to the end of the bar, and the material list,
        // log and curve commands get no menu entry.
        bar->addMenu(valves);
    }
    for (QAction* a : bar->actions())
        if (a->menu() && a->text() == u"?") a->menu()->insertAction(ActionInfo, ActionHelp);

    PopupMenuTreeList->insertActions(PopupMenuTreeList->actions().value(0),
                                     {ActionNewManufacturer});
    PopupMenuTreeList->removeAction(ActionNewManufacturer);
    PopupMenuTreeList->addAction(ActionNewSeries);
    PopupMenuTreeList->addAction(ActionEditSeries);
    PopupMenuTreeList->addSeparator();
    PopupMenuTreeList->addAction(ActionNewValve);
    cxGrid2DBTableView1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as a table view, Qt reports the position in viewport coordinates. It
    // must therefore be mapped through viewport(); mapping through the grid would be off by the
    // headers.
    connect(cxGrid2DBTableView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) {
                PopupMenuTreeList->popup(cxGrid2DBTableView1->viewport()->mapToGlobal(At));
            });
    auto* valveMenu = new QMenu(this);
    valveMenu->setObjectName(QStringLiteral("PopupMenuValves"));
    valveMenu->addActions({ActionNewValve, ActionEditValve, ActionDeleteValve});
    valveMenu->addSeparator();
    valveMenu->addActions({ActionCopyValve, ActionShowCurves});
    cxGrid1DBTableView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid1DBTableView1, &QWidget::customContextMenuRequested, this,
            [this, valveMenu](const QPoint& At) {
                valveMenu->popup(cxGrid1DBTableView1->viewport()->mapToGlobal(At));
            });

    // The bars: "Datei" of the shared window, then the valve bar on the
    // valve page and the series bar on the series page in its place.
    for (QToolBar* b : BarWindow->findChildren<QToolBar*>()) {
        if (b->objectName() == u"File") {
            b->setWindowTitle(T(u"Datei"));
            b->insertSeparator(ActionKelvoMode);
        } else {
            // The toggle action is hidden too, or the user could bring the bar back from the main
            // window's context menu. This loop has to run before BarValves and BarSeries are added
            // below, since it would hide them as well.
            b->hide();
            b->toggleViewAction()->setVisible(false);
        }
    }
    BarValves = BarWindow->addToolBar(T(u"Ventile"));
    BarValves->setObjectName(QStringLiteral("BarValves"));
    BarValves->addActions({ActionNewValve, ActionEditValve, ActionDeleteValve});
    BarValves->addSeparator();
    BarValves->addActions({ActionCopyValve, ActionShowCurves});
    BarSeries = BarWindow->addToolBar(T(u"Baureihen"));
    BarSeries->setObjectName(QStringLiteral("BarSeries"));
    BarSeries->addActions({ActionNewSeries, ActionEditSeries, ActionDeleteSeries});
    BarSeries->addSeparator();
    BarSeries->addAction(ActionNewValve);

    // The grids' own commands by mouse and key.
    connect(cxGrid1DBTableView1, &QTableView::doubleClicked, this, [this] { ValveGridDblClick(); });
    // Key presses go to the view that has the focus, so the filter sits on the three views
    // themselves. eventFilter compares Watched with these same pointers.
    for (QObject* o :
         {static_cast<QObject*>(cxGrid1DBTableView1), static_cast<QObject*>(cxGrid2DBTableView1),
          static_cast<QObject*>(cxDBTreeList1)})
        o->installEventFilter(this);
    // PageChanged uses the panel and the bars, so the signal is connected only after they exist.
    connect(cxPageControl1, &QStackedWidget::currentChanged, this, [this] { PageChanged(); });
    connect(MemoResults, &QPlainTextEdit::textChanged, this, [this] { MemoChange(); });
}

void TFormMainSIVExplorer::FormFluvonCreate() {
    TFormDeviceDbExplorer::FormFluvonCreate();
    // Set again after the inherited call, so that this window's own state is the last one applied
    // whatever that call shows or hides.
    for (QAction* a : {ActionProtectManufacturer, ActionUnprotectManufacturer,
                       ActionChangeSeriesProtection, ActionDeleteProtectedSeries})
        a->setVisible(false);
    ShowLog(false);
    PageChanged();
}

// ---- Fields and columns ----

void TFormMainSIVExplorer::DeclareSeriesFields(TClientDataSet* DataSet) {
    // Not stored: the series' StandardId is searched in FluvonStandard and its StandardName shown.
    DataSet->AddLookupField(QStringLiteral("StandardText"), ftWideString, 60,
                            QStringLiteral("StandardId"),
                            DMSiVDB::DataModuleSIVDB()->FluvonStandard,
                            QStringLiteral("StandardId"), QStringLiteral("StandardName"));
    // Calculated fields hold nothing by themselves. Each name added here and below needs its
    // SetValue in SeriesCalcFields, and a rename must be made in both places.
    for (const char* name : {"CharLiqName", "CharGasName", "TypeName"})
        DataSet->AddCalcField(QString::fromLatin1(name), ftWideString, 40);
    DataSet->AddCalcField(QStringLiteral("API526Bool"), ftBoolean);
}

void TFormMainSIVExplorer::DeclareDeviceFields(TClientDataSet* DataSet) {
    TDataModuleSIVDB* d = DMSiVDB::DataModuleSIVDB();
    // The key "DN2" yields the field "DN2Name": its value is searched as NominalDiameterId and
    // shown as DNName. The lookup reads the global size table, so it depends on the filter that
    // SeriesRowChanged sets.
    for (const char* key : {"DN1", "DN2"})
        DataSet->AddLookupField(QString::fromLatin1(key) + QStringLiteral("Name"), ftWideString, 30,
                                QString::fromLatin1(key), d->SIVDNTable,
                                QStringLiteral("NominalDiameterId"), QStringLiteral("DNName"));
    for (const char* key : {"PN1", "PN2"})
        DataSet->AddLookupField(QString::fromLatin1(key) + QStringLiteral("Name"), ftWideString, 30,
                                QString::fromLatin1(key), d->SIVPNTable,
                                QStringLiteral("PressureClassId"), QStringLiteral("PNName"));
    // Filled by DeviceCalcFields, whose pairs must name the same four fields.
    for (const char* name : {"HasALiq", "HasAGas", "HasHLiq", "HasHGas"})
        DataSet->AddCalcField(QString::fromLatin1(name), ftBoolean);
}

void TFormMainSIVExplorer::SeriesCalcFields(TDataSet& D) {
    const auto value = [&D](const char* Name) {
        return D.FieldByName(QString::fromLatin1(Name))->Value();
    };
    D.FieldByName(QStringLiteral("CharLiqName"))->SetValue(CharName(value("CharIdLiq")));
    D.FieldByName(QStringLiteral("CharGasName"))->SetValue(CharName(value("CharIdGas")));
    D.FieldByName(QStringLiteral("TypeName"))->SetValue(TypeName(value("Type")));
    // Turns the stored number into a boolean: null and 0 give false, any other number true.
    D.FieldByName(QStringLiteral("API526Bool"))->SetValue(IntOf(value("API526"), 0) != 0);
}

void TFormMainSIVExplorer::DeviceCalcFields(TDataSet& D) {
    // Left is the calculated flag, right the stored number it is derived from. Only a number above
    // 0 sets the flag: AGasPoly 17 gives HasAGas true, while 0, -1 and null give false.
    static const char* const pairs[][2] = {{"HasALiq", "ALiqPoly"},
                                           {"HasAGas", "AGasPoly"},
                                           {"HasHLiq", "HLiqPoly"},
                                           {"HasHGas", "HGasPoly"}};
    for (const auto& p : pairs)
        D.FieldByName(QString::fromLatin1(p[0]))
            ->SetValue(IntOf(D.FieldByName(QString::fromLatin1(p[1]))->Value(), 0) > 0);
}

std::vector<TFormDeviceDbExplorer::TColumnSpec> TFormMainSIVExplorer::DeviceColumns() const {
    // "Flag" must stay first, because DeviceRowColours reads column 0 by position.
    // SeriesRowChanged puts the current cell into column 1, so the second entry should be a column
    // the user can see.
    return {{"Flag", nullptr, true},   {"TypNo", u"Zus. Bezeichnung"},   {"DN1Name", u"DN1"},
            {"DN2Name", u"DN2"},       {"PN1Name", u"PN1"},   {"PN2Name", u"PN2"},
            {"AlphaWLiquid", u"aW,L"}, {"KAPILiq", u"kdr,L"}, {"AlphaWGas", u"aW,G"},
            {"KAPIGas", u"kdr,G"},     {"A0", u"A0"},         {"pMin", u"pMin"},
            {"pMax", u"pMax"},         {"PA0_P0", u"PA0_P0"}, {"HasAGas", u"a,G"},
            {"HasHLiq", u"h,L"},       {"HasHGas", u"h,G"},   {"Modified", u"Geaendert"}};
}

std::vector<TFormDeviceDbExplorer::TColumnSpec> TFormMainSIVExplorer::SeriesColumns() const {
    // "Info" and "InfoE" share one caption because SetFormIsGerman shows just one of them. They
    // are found by field name, so the order may change here.
    return {{"SeriesName", u"Baureihe"},
            {"StandardText", u"Standard"},
            {"TypeName", u"Typ"},
            {"CharLiqName", u"Char. (F)"},
            {"CharGasName", u"Char. (G)"},
            {"API526Bool", u"API 526"},
            {"OverheatedSteam", u"V"},
            {"Liquid", u"L"},
            {"Gas", u"G"},
            {"Corrosive", u"C"},
            {"HeatTransfer", u"H"},
            {"Info", u"Beschreibung"},
            {"InfoE", u"Beschreibung", true}};
}

void TFormMainSIVExplorer::ClonesAttached() {
    // Affects only the display: 7 appears as 7.0, while the stored value keeps its digits. A field
    // missing from the clone is skipped.
    for (const char* name : {"A0", "pMin", "pMax"})
        if (TField* f = DeviceClone->FindField(QString::fromLatin1(name)))
            f->SetDisplayFormat(QStringLiteral("0.0"));
}

// Answers -1 when no column shows the field, which callers have to test before using the result as
// an index.
int TFormMainSIVExplorer::SeriesColumnOf(const QString& Field) const {
    for (int c = 0; c < SeriesGridModel->ColumnCount(); ++c)
        if (SeriesGridModel->ColumnFieldName(c) == Field) return c;
    return -1;
}

// The two description columns are always set oppositely: German shows "Info" and hides "InfoE",
// otherwise the reverse. A column that is not in the grid is passed over.
void TFormMainSIVExplorer::SetFormIsGerman(bool Value) {
    fFormIsGerman = Value;
    const int info = SeriesColumnOf(QStringLiteral("Info"));
    const int infoE = SeriesColumnOf(QStringLiteral("InfoE"));
    if (info >= 0) cxGrid2DBTableView1->setColumnHidden(info, !Value);
    if (infoE >= 0) cxGrid2DBTableView1->setColumnHidden(infoE, Value);
}

void TFormMainSIVExplorer::UpdateFormLanguage() {
    // Language number 2 counts as German; any other number shows the English description.
    SetFormIsGerman(DMSiVDB::DataModuleSIVDB()->LanguageNo() == 2);
}

// ---- Module ----

bool TFormMainSIVExplorer::LoadModule(QString& Folder, bool& ReadOnly, bool NoDialog) {
    // Points loaded, lock wanted, the open dialog allowed.
    const bool loaded = DMSiVDB::DataModuleSIVDB()->LoadValveDatabase(Folder, ReadOnly, NoDialog,
                                                                      false, true, false);
    // After a failed or cancelled load the column choice stays as it was.
    if (loaded) {
        DMSiVDB::DataModuleSIVDB()->CheckLanguage();
        UpdateFormLanguage();
    }
    return loaded;
}

bool TFormMainSIVExplorer::ModuleDeleteDevicesOfSeries(int SeriesId, bool /*Abort*/) {
    // The Abort argument has no effect for valves. The answer is the module's own result.
    return DMSiVDB::DataModuleSIVDB()->DeleteValvesOfSeries(SeriesId);
}

int TFormMainSIVExplorer::NextManufacturerId() {
    return DMSiVDB::DataModuleSIVDB()->GetMaxManufacturerID();
}

QString TFormMainSIVExplorer::OptionsFolder() const {
    return UMainOptions::MainOptions()->SafetyValvesDBPath();
}

void TFormMainSIVExplorer::SetOptionsFolder(const QString& Folder) {
    UMainOptions::MainOptions()->SetSafetyValvesDBPath(Folder);
}

// ---- Selection ----

void TFormMainSIVExplorer::SeriesRowChanged() {
    TDataModuleSIVDB* d = DMSiVDB::DataModuleSIVDB();
    // Guards every read of SeriesClone below. The tests run from left to right, so SeriesId() is
    // asked only when the clone is open and has a row.
    const bool series = SeriesClone->Active() && !SeriesClone->IsEmpty() && SeriesId() >= 0;
    QString standard =
        series ? SeriesClone->FieldByName(QStringLiteral("StandardId"))->AsString() : QString();
    // Covers both no series and a series without a standard. An empty string would leave the
    // filter below as the unfinished expression "StandardId =".
    if (standard.isEmpty()) standard = QStringLiteral("-1");
    // The size lists of the series' standard, and the curves of the series
    // with the general ones.
    if (d->FluvonStandard->Active())
        d->FluvonStandard->Locate(QStringLiteral("StandardId"), standard.toInt());
    // Standard 3 gives the filter "StandardId =3", which leaves only the sizes of that standard in
    // the global tables. Other users of these tables see the same reduced list.
    for (TClientDataSet* t : {d->SIVDNTable, d->SIVPNTable}) {
        if (!t->Active()) continue;
        t->SetFilter(QStringLiteral("StandardId =") + standard);
        t->SetFiltered(true);
    }
    if (d->SIVCurve->Active()) {
        if (series) {
            // For series 12 this gives "(SeriesID < 0) or (SeriesId =12)": the general curves
            // carry a negative series id and stay visible next to the series' own. Without a
            // series the filter is switched off and all curves show.
            d->SIVCurve->SetFilter(QStringLiteral("(SeriesID < 0) or (SeriesId =") +
                                   QString::number(SeriesId()) + u')');
            d->SIVCurve->SetFiltered(true);
        } else {
            d->SIVCurve->SetFiltered(false);
        }
    }
    // With no series the && stops before the field is read, and the box is cleared.
    const auto flag = [&](QCheckBox* Box, const char* Field) {
        Box->setChecked(series &&
                        SeriesClone->FieldByName(QString::fromLatin1(Field))->AsBoolean());
    };
    flag(cbGas, "Gas");
    flag(cbLiquid, "Liquid");
    flag(cbSteam, "OverheatedSteam");
    flag(cbCorrosive, "Corrosive");
    flag(cbHeating, "HeatTransfer");
    edSeries->setText(series ? SeriesClone->FieldByName(QStringLiteral("SeriesName"))->AsString()
                             : QString());
    // Lookup fetches the name without moving the clone's current record. An id that is not found
    // gives an invalid value and so an empty text.
    edManufacturer->setText(ManufacturerId() > 0 && ManufacturerClone->Active()
                                ? ManufacturerClone
                                      ->Lookup(QStringLiteral("ManufacturerID"), ManufacturerId(),
                                               QStringLiteral("ManufacturerName"))
                                      .toString()
                                : QString());
    UpdateFormLanguage();
    if (ActivePage() == 1) SetStatusText(1, QString());
    // The size names are looked up through the lists just filtered.
    DeviceGridModel->Refresh();
    if (DeviceClone->Active() && !DeviceClone->IsEmpty()) {
        // Putting the selection back follows the dataset and is not a choice by the user.
        // Unblocked, the selection model would report it as one.
        const QSignalBlocker block(cxGrid1DBTableView1->selectionModel());
        // RecNo counts from 1 and grid rows from 0: record 5 is row 4. The IsEmpty() test above
        // keeps this from becoming negative.
        const int row = DeviceClone->RecNo() - 1;
        cxGrid1DBTableView1->setCurrentIndex(DeviceGridModel->index(row, 1));
        cxGrid1DBTableView1->selectRow(row);
    }
    UpdateCommandStates();
}

// The commands depend on each other in steps: a manufacturer allows a new series, a series allows
// a new valve, and an existing valve allows the rest. With an empty series "new valve" is enabled,
// but edit, copy and delete are not.
void TFormMainSIVExplorer::UpdateCommandStates() {
    const bool man = ManufacturerId() > 0;
    const bool ser = SeriesId() > 0;
    const bool valves = ser && DeviceClone->Active() && !DeviceClone->IsEmpty();
    const bool valvePage = ActivePage() == 0;
    for (QAction* a : {ActionEditManufacturer, ActionDeleteManufacturer, ActionNewSeries})
        a->setEnabled(man);
    for (QAction* a : {ActionEditSeries, ActionDeleteSeries, ActionNewValve})
        a->setEnabled(ser);
    // These act on the current valve row, so they also need page 0, where that row is visible.
    // Deleting all valves of a series works from both pages.
    for (QAction* a : {ActionEditValve, ActionDeleteValve, ActionCopyValve, ActionShowCurves})
        a->setEnabled(valves && valvePage);
    ActionDeleteValveOfSeries->setEnabled(valves);
}

void TFormMainSIVExplorer::PageChanged() {
    const bool valvePage = ActivePage() == 0;
    // Page 0 is the valve page. The manufacturer's name is not in this list and therefore stays
    // visible on the series page too.
    for (QWidget* w : {static_cast<QWidget*>(cbGas), static_cast<QWidget*>(cbLiquid),
                       static_cast<QWidget*>(cbSteam), static_cast<QWidget*>(cbCorrosive),
                       static_cast<QWidget*>(cbHeating), static_cast<QWidget*>(edSeries)})
        w->setVisible(valvePage);
    if (BarValves) BarValves->setVisible(valvePage);
    if (BarSeries) BarSeries->setVisible(!valvePage);
    // A closed clone has no record count to ask for, so 0 is shown instead.
    if (valvePage)
        SetStatusText(1, Rtl::Format(T(u"Ventile: %d"),
                                     {DeviceClone->Active() ? DeviceClone->RecordCount() : 0}));
    else
        SetStatusText(1, QString());
    UpdateCommandStates();
}

// ---- Colours ----

bool TFormMainSIVExplorer::DeviceRowColours(int Row, QColor& Back, QColor& Selected) {
    // Valves the maker delivered: any flag but "U".
    const QVariant flag = DeviceGridModel->index(Row, 0).data();
    // No flag at all is treated like "U". Returning false leaves both colours untouched, so the
    // caller must not use them then.
    if (!flag.isValid() || flag.isNull() || flag.toString().isEmpty() || flag.toString() == u"U")
        return false;
    Back = QColor(226, 239, 218);
    Selected = QColor(112, 173, 71);
    return true;
}

// ---- Maker mode ----

void TFormMainSIVExplorer::SetParKelvo(bool Value) {
    // The inherited call goes first, because ParKelvo() is read back below and the protection
    // commands have to end up hidden in either mode.
    TFormDeviceDbExplorer::SetParKelvo(Value);
    for (QAction* a : {ActionProtectManufacturer, ActionUnprotectManufacturer,
                       ActionChangeSeriesProtection, ActionDeleteProtectedSeries})
        a->setVisible(false);
    // The calculation module may not exist, in which case there is nothing to pass the mode on to.
    if (TDataModuleSiV* x = DMSiV::DataModuleSiV()) x->SetParKelvo(ParKelvo());
}

// ---- Mouse and keys ----

void TFormMainSIVExplorer::ValveGridDblClick() {
    // The order is the rule: the first enabled command wins. On a valve that is editing; in an
    // empty series it is a new valve, and without a series a new series. The return matters
    // because the triggered command can enable others further down the list.
    for (QAction* a : {ActionEditValve, ActionNewValve, ActionNewSeries, ActionNewManufacturer})
        if (a->isEnabled()) {
            a->trigger();
            return;
        }
}

void TFormMainSIVExplorer::DeleteKey(QObject* Control) {
    QAction* a = nullptr;
    if (Control == cxGrid1DBTableView1)
        a = ActionDeleteValve;
    else if (Control == cxGrid2DBTableView1)
        a = ActionDeleteSeries;
    else if (Control == cxDBTreeList1)
        a = cxDBTreeList1->currentIndex().parent().isValid() ? ActionDeleteSeries
                                                             : ActionDeleteManufacturer;
    if (a && a->isEnabled()) a->trigger();
}

bool TFormMainSIVExplorer::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete &&
        (Watched == cxGrid1DBTableView1 || Watched == cxGrid2DBTableView1 ||
         Watched == cxDBTreeList1)) {
        // The key is consumed even when the command is disabled, so it never reaches the view's
        // own key handling.
        DeleteKey(Watched);
        return true;
    }
    return TFormDeviceDbExplorer::eventFilter(Watched, Event);
}

// ---- Log ----

QStringList TFormMainSIVExplorer::LogLines() const {
    const QString text = MemoResults->toPlainText();
    // Splitting an empty text would give one empty line instead of none, and SaveLog would write
    // it.
    if (text.isEmpty()) return {};
    return text.split(u'\n');
}

void TFormMainSIVExplorer::AddLog(const QString& Line) {
    // Appending raises textChanged, and through it MemoChange shows the pane, unless ToggleLog has
    // switched that off.
    MemoResults->appendPlainText(Line);
}

bool TFormMainSIVExplorer::LogShown() const {
    // isHidden() tells only whether the pane itself was hidden. isVisible() would also be false
    // while the window around it is not shown.
    return !MemoResults->isHidden();
}

void TFormMainSIVExplorer::MemoChange() {
    if (!fLogChangeConnected) return;
    // Follows the text in both directions: the first line shows the pane, emptying it hides the
    // pane again.
    ShowLog(!MemoResults->toPlainText().isEmpty());
}

void TFormMainSIVExplorer::ShowLog(bool Visible) {
    ShowLogPane(MemoResults, Visible);
}

void TFormMainSIVExplorer::ClearLog() {
    MemoResults->clear();
    // clear() may already have led here through textChanged. A second run does no harm, since
    // MemoChange derives the visibility from the text alone.
    if (fLogChangeConnected) MemoChange();
}

void TFormMainSIVExplorer::ToggleLog() {
    // From now on new lines no longer show the log by themselves.
    fLogChangeConnected = false;
    ShowLog(MemoResults->isHidden());
}

bool TFormMainSIVExplorer::ExecuteFileDialog(QFileDialog& Dialog, QString& FileName) {
    // FileName goes both ways: it brings the suggested name and takes the chosen one. After a
    // cancelled dialog it is unchanged and the answer is false.
    if (!FileName.isEmpty()) Dialog.selectFile(FileName);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return false;
    FileName = Dialog.selectedFiles().constFirst();
    return true;
}

// True means the log was written in full. False stands for a cancelled dialog, a file that cannot
// be opened, which is reported, or an error while writing, which is left to the caller.
bool TFormMainSIVExplorer::SaveLog() {
    QFileDialog dialog(this, T(u"Protokoll speichern unter"), DataBasePath(),
                       T(u"Logdatei") + QStringLiteral(" (*.txt)"));
    dialog.setObjectName(QStringLiteral("SaveLogDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one: "import" becomes "import.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    QString file = QStringLiteral("SIVImportLog.txt");
    if (!ExecuteFileDialog(dialog, file)) return false;
    QFile out(file);
    // Truncate drops the old content of a chosen file, and Text turns each '\n' written below into
    // the platform's line ending.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Format(T(u"Die Datei %s kann nicht geschrieben werden."), {file}), mtError, {mbOK},
            0);
        return false;
    }
    QTextStream stream(&out);
    for (const QString& line : LogLines())
        stream << line << '\n';
    // The stream buffers its output, so an error such as a full disk may appear only now. Asking
    // out.error() before the flush could report success too early.
    stream.flush();
    return out.error() == QFile::NoError;
}
