// The valve database editor's maker tools: the "Master" menu that maker mode
// shows, the flag tests of the series-level properties, the material check,
// the deletion of the protected series, Cv rounding and valve flags, and the
// general switches beside them (search, column sorting, characteristic
// coefficients in workbook exports).
#include "editors/ValveDbEditor/fValveDbEditor.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DBScopes.h"
#include "core/database/DMMatDB.h"
#include "core/database/dmValveDB.h"
#include "core/windows/fAbout.h"
#include "modules/controlvalves/DMValves.h"
#include "modules/controlvalves/fControlValve4.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStyle>
#include <QTableView>

#include <exception>
#include <vector>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

TDataModuleValves& DAF() {
    if (!DMValves::DataModuleValves()) DMValves::Create();
    return *DMValves::DataModuleValves();
}

// The valve grid's display suspended for a scope.
class TControlsOff {
public:
    explicit TControlsOff(TDataSet* Table) : fTable(Table) { fTable->DisableControls(); }
    ~TControlsOff() { fTable->EnableControls(); }
    TControlsOff(const TControlsOff&) = delete;
    TControlsOff& operator=(const TControlsOff&) = delete;

private:
    TDataSet* fTable;
};

// A filter switch kept for a scope (the filter text stays as it is).
class TFilteredKeep {
public:
    explicit TFilteredKeep(TClientDataSet* Table) : fTable(Table), fFiltered(Table->Filtered()) {}
    ~TFilteredKeep() { fTable->SetFiltered(fFiltered); }
    TFilteredKeep(const TFilteredKeep&) = delete;
    TFilteredKeep& operator=(const TFilteredKeep&) = delete;

private:
    TClientDataSet* fTable;
    bool fFiltered;
};

const char16_t* const cTestCommands[] = {
    u"ValveClass pruefen",  u"TrimType pruefen", u"GlobeClass pruefen", u"Hardened pruefen",
    u"SeatSealing pruefen", u"AntiCav pruefen",  u"LowNoise pruefen",   u"ActuatorType pruefen"};
const char* const cTestNames[] = {"ActionTestValveClass",  "ActionTestTrimType",
                                  "ActionTestGlobeClass",  "ActionTestHardened",
                                  "ActionTestSeatSealing", "ActionTestAntiCav",
                                  "ActionTestLowNoise",    "ActionTestActuatorType"};

} // namespace

// ---- Construction ----

void TFormValveDbEditor::CreateMakerActions() {
    const auto make = [this](const char* Name, const char16_t* Caption) {
        auto* a = new QAction(T(Caption), this);
        a->setObjectName(QString::fromLatin1(Name));
        return a;
    };
    ActionSyncWithExcel = make("ActionSyncWithExcel", u"Mit Excel-Datei abgleichen");
    connect(ActionSyncWithExcel, &QAction::triggered, this, [this] { ImportSpreadsheets(true); });
    for (int i = 0; i < int(ActionTestSV.size()); ++i) {
        ActionTestSV[i] = make(cTestNames[i], cTestCommands[i]);
        connect(ActionTestSV[i], &QAction::triggered, this, [this, i] { TestSeriesValveField(i); });
    }
    ActionTestAllSV = make("ActionTestAllSV", u"Alle pruefen");
    connect(ActionTestAllSV, &QAction::triggered, this, [this] { TestAllSeriesValveFields(); });
    ActionCheckMat = make("ActionCheckMat", u"Materialien pruefen");
    connect(ActionCheckMat, &QAction::triggered, this, [this] { CheckMaterials(); });
    ActionDeleteProtectedSeries =
        make("ActionDeleteProtectedSeries", u"Geschuetzte Baureihen loeschen");
    connect(ActionDeleteProtectedSeries, &QAction::triggered, this,
            [this] { DeleteProtectedSeries(); });
    ActionRoundCV = make("ActionRoundCV", u"CV-Werte runden");
    connect(ActionRoundCV, &QAction::triggered, this, [this] { RoundCVValues(); });
    ActionSetValveFlags = make("ActionSetValveFlags", u"Ventilflags setzen");
    ActionSetValveFlags->setToolTip(ActionSetValveFlags->text());
    connect(ActionSetValveFlags, &QAction::triggered, this,
            [this] { RunFillValveFlags(true, false); });
    ActionLinkFisherDB = make("ActionLinkFisherDB", u"Ventile mit Fisher-Datenbank verknuepfen");
    connect(ActionLinkFisherDB, &QAction::triggered, this, [this] { LinkFisherDBExecute(); });
    ActionFisherDb = make("ActionFisherDb", u"Fisher Datenbank");
    connect(ActionFisherDb, &QAction::triggered, this, [this] { ShowFisherDb(); });
    ActionImportFisherCurvesAll =
        make("ActionImportFisherCurvesAll", u"Alle Fisher Kurven importieren");
    connect(ActionImportFisherCurvesAll, &QAction::triggered, this,
            [this] { ImportFisherCurvesExecute(itAll); });
    ActionImportFisherCurvesSeries =
        make("ActionImportFisherCurvesSeries", u"Kurven der Baureihe importieren");
    connect(ActionImportFisherCurvesSeries, &QAction::triggered, this,
            [this] { ImportFisherCurvesExecute(itSeries); });
    ActionImportFisherCurvesValve =
        make("ActionImportFisherCurvesValve", u"Kurven des Ventils importieren");
    connect(ActionImportFisherCurvesValve, &QAction::triggered, this,
            [this] { ImportFisherCurvesExecute(itValve); });
    for (QAction* a : {ActionImportFisherCurvesSeries, ActionImportFisherCurvesValve})
        a->setEnabled(false);
    ActionFind = make("ActionFind", u"Suchen");
    ActionFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(ActionFind, &QAction::triggered, this, [this] { FindValve(); });
    ActionEnableSort = make("ActionEnableSort", u"Sortieren ermoeglichen");
    ActionEnableSort->setToolTip(ActionEnableSort->text());
    ActionEnableSort->setCheckable(true);
    connect(ActionEnableSort, &QAction::toggled, this, [this](bool On) { SetSortEnabled(On); });
    ActionCharCoeffs = make("ActionCharCoeffs", u"Kennlinienkoeffizienten exportieren");
    ActionCharCoeffs->setToolTip(T(u"Bei Excel-Export Kennlinienkoeffizienten uebertragen"));
    ActionCharCoeffs->setCheckable(true);
    connect(ActionCharCoeffs, &QAction::toggled, this, [this](bool On) {
        if (On != fCharCoeffs) SetCharCoeffs(On);
    });
    ActionHelp = make("ActionHelp", u"Hilfe");
    connect(ActionHelp, &QAction::triggered, this, [] {
        if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContent(true, false);
    });
    ActionInfo = make("ActionInfo", u"Info...");
    connect(ActionInfo, &QAction::triggered, this, [this] {
        if (fAbout::FormAbout) ExecuteRecordDialog(*fAbout::FormAbout);
    });
    ActionMakerMode->setToolTip(ActionMakerMode->text());
    ActionMakerMode->setIcon(style()->standardIcon(QStyle::SP_DialogNoButton));
    ActionMakerMode->setProperty("Glyph", QStringLiteral("Lock"));
}

void TFormValveDbEditor::CreateMasterMenu(QMenu* Extras) {
    MenuMaster = new QMenu(T(u"Master"), this);
    MenuMaster->setObjectName(QStringLiteral("MenuMaster"));
    MenuMaster->addAction(ActionSort);
    MenuMaster->addSeparator();
    MenuMaster->addActions({ActionSetKelvo, ActionSetUser});
    MenuMaster->addSeparator();
    MenuMaster->addActions({ActionSetValveFlags, ActionProoveFl2Xfz, ActionCheckMat, ActionRoundCV,
                            ActionDelNotUsedPoints, ActionSyncWithExcel, ActionEmptyDB});
    MenuMaster->addSeparator();
    for (const teSeriesValveFields f :
         {svValveTypeDetails, svValveClass, svGlobeClass, svSeatSealing, svLowNoise, svAntiCav,
          svHardened, svActuatorType})
        MenuMaster->addAction(ActionTestSV[f]);
    MenuMaster->addAction(ActionTestAllSV);
    MenuMaster->addSeparator();
    MenuMaster->addAction(ActionDeleteProtectedSeries);
    MenuMaster->addSeparator();
    MenuMaster->addAction(ActionLinkFisherDB);
    MenuFisherCurves = MenuMaster->addMenu(T(u"Kurven importieren"));
    MenuFisherCurves->setObjectName(QStringLiteral("MenuFisherCurves"));
    MenuFisherCurves->addActions({ActionImportFisherCurvesAll, ActionImportFisherCurvesSeries,
                                  ActionImportFisherCurvesValve});
    (void)Extras;
    QMenu* help = BarWindow->menuBar()->addMenu(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    help->addActions({ActionHelp, ActionInfo});
    BarWindow->menuBar()->addMenu(MenuMaster);
    ShowMakerCommands(false);
}

// ---- Maker mode ----

void TFormValveDbEditor::ShowMakerCommands(bool On) {
    MenuMaster->menuAction()->setVisible(On);
    for (QAction* a :
         {ActionProoveFl2Xfz, ActionSetUser, ActionSetKelvo, ActionDelNotUsedPoints, ActionSort,
          ActionSyncWithExcel, ActionSetValveFlags, ActionRoundCV, ActionTestAllSV, ActionEmptyDB,
          ActionClearCV100, ActionClearRefNosManufacturer, ActionClearRefNosSeries,
          ActionClearRefNosValve, ActionDeleteProtectedSeries, ActionCheckMat})
        a->setVisible(On);
    for (QAction* a : ActionTestSV)
        a->setVisible(On);
    for (int c = 0; c < ValveGridModel->ColumnCount(); ++c) {
        const QString field = ValveGridModel->ColumnFieldName(c);
        if (field.compare(QStringLiteral("Ref1"), Qt::CaseInsensitive) == 0 ||
            field.compare(QStringLiteral("Ref2"), Qt::CaseInsensitive) == 0)
            cxGrid1DBTableView1->setColumnHidden(c, !On);
    }
    // The manufacturer-database commands only where the user's own marker
    // file exists when the mode is switched on; never a shared folder.
    fMakerDbTools = On && QFileInfo::exists(TFormControlValveDataBaseAdv::MakerToolMarkerFile());
    for (QAction* a : {ActionLinkFisherDB, ActionFisherDb, ActionImportFisherCurvesAll,
                       ActionImportFisherCurvesSeries, ActionImportFisherCurvesValve})
        a->setVisible(fMakerDbTools);
    MenuFisherCurves->menuAction()->setVisible(fMakerDbTools);
    ActionMakerMode->setIcon(
        style()->standardIcon(On ? QStyle::SP_DialogYesButton : QStyle::SP_DialogNoButton));
    ActionMakerMode->setProperty("Glyph", On ? QStringLiteral("Unlock") : QStringLiteral("Lock"));
}

void TFormValveDbEditor::SetCharCoeffs(bool Value) {
    fCharCoeffs = Value;
    DAF().SetExpCharCoeffs(Value);
    if (ActionCharCoeffs && ActionCharCoeffs->isChecked() != Value) {
        const QSignalBlocker block(ActionCharCoeffs);
        ActionCharCoeffs->setChecked(Value);
    }
}

// ---- Flag tests ----

void TFormValveDbEditor::TestSeriesValveField(int Field) {
    if (Field < 0 || Field >= int(cSeriesValveFieldCount)) return;
    AddUndoPoint(false, ActionTestSV[Field]->text());
    BeginLogHandOver();
    fVDB->SetLogStringList(&fLogLines);
    const auto end = qScopeGuard([this] {
        fVDB->SetLogStringList(nullptr);
        EndLogHandOver();
        for (TDBGridModel* m : {ValveGridModel, SeriesGridModel})
            m->Refresh();
    });
    TControlsOff off(cdsBaseClone);
    fVDB->TestVSField(teSeriesValveFields(Field));
}

void TFormValveDbEditor::TestAllSeriesValveFields() {
    AddUndoPoint(false, ActionTestAllSV->text());
    BeginLogHandOver();
    fVDB->SetLogStringList(&fLogLines);
    const auto end = qScopeGuard([this] {
        fVDB->SetLogStringList(nullptr);
        EndLogHandOver();
        for (TDBGridModel* m : {ValveGridModel, SeriesGridModel})
            m->Refresh();
    });
    TControlsOff off(cdsBaseClone);
    for (std::size_t f = 0; f < cSeriesValveFieldCount; ++f)
        fVDB->TestVSField(teSeriesValveFields(f));
}

// ---- Material check ----

void TFormValveDbEditor::CheckMaterials() {
    TDataModuleMatDB* matDb = DMMatDB::DataModuleMatDB();
    TClientDataSet* materials = matDb->Material;
    TClientDataSet* names = matDb->MatName;
    TClientDataSet* cross = fVDB->FOVMatCross;
    AddUndoPoint(false, ActionCheckMat->text());
    TFilteredKeep keepMakers(cdsManufacturerClone);
    TFilteredKeep keepSeries(cdsSeriesClone);
    TFilteredKeep keepMaterials(materials);
    TFilteredKeep keepNames(names);
    TFilteredKeep keepCross(cross);
    // A clone of the series, so that the window's view keeps its position.
    TClientDataSet series;
    series.CloneCursor(fVDB->FOVSeries, true);
    series.SetFiltered(false);
    for (TClientDataSet* t : std::initializer_list<TClientDataSet*>{
             cdsManufacturerClone, cdsSeriesClone, materials, names, cross})
        t->SetFiltered(false);
    const QString caption = T(u"Materialien pruefen");
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(false, caption);
    progress.SetShowCancelButton(false);
    progress.Show();
    BeginLogHandOver();
    const auto end = qScopeGuard([&] {
        fLogLines << QString();
        progress.Close();
        EndLogHandOver();
        for (TDBGridModel* m : {ValveGridModel, SeriesGridModel})
            m->Refresh();
    });
    fLogLines << caption << QString();

    // Maker and series texts of a material row.
    const auto where = [&](int SeriesId, QString& Maker, QString& Name) {
        if (!series.Locate(QStringLiteral("SeriesID"), SeriesId)) {
            Maker.clear();
            Name = QStringLiteral("SID %1").arg(SeriesId);
            return;
        }
        Name = series.FieldByName(QStringLiteral("SeriesName"))->AsString();
        const QVariant manId = series.FieldByName(QStringLiteral("ManufacturerID"))->Value();
        const QVariant maker = cdsManufacturerClone->Lookup(QStringLiteral("ManufacturerID"), manId,
                                                            QStringLiteral("ManufacturerName"));
        Maker = maker.isValid() && !maker.isNull() ? maker.toString()
                                                   : QStringLiteral("MID ") + manId.toString();
    };
    const QString numberLine = T(u"%s %s: Werkstoffnummer %s => %s");
    const QString nameLine = T(u"%s %s: Werkstoffname %s => %s");
    const QString missingLine = T(u"%s %s: Werkstoffname %s, Werkstoffnummer %s nicht gefunden.");

    const int count = cross->RecordCount();
    QString cachedName;
    bool cached = false;
    bool found = false;
    QString dinNo;
    int done = 0;
    for (cross->First(); !cross->Eof(); cross->Next(), ++done) {
        const QString name = cross->FieldByName(QStringLiteral("MatName"))->AsString();
        const QString number = cross->FieldByName(QStringLiteral("MatNo"))->AsString();
        if (!cached || name != cachedName) {
            cached = true;
            cachedName = name;
            found = false;
            dinNo.clear();
            if (names->Locate(QStringLiteral("Name"), name, {loCaseInsensitive}) &&
                materials->Locate(QStringLiteral("MatNo"),
                                  names->FieldByName(QStringLiteral("MatNo"))->Value())) {
                found = true;
                dinNo = materials->FieldByName(QStringLiteral("DinNo"))->AsString();
            }
        }
        QString maker, seriesName;
        where(cross->FieldByName(QStringLiteral("SeriesID"))->AsInteger(), maker, seriesName);
        if (found) {
            if (number.toUpper() != dinNo.toUpper()) {
                fLogLines << Rtl::Format(numberLine, {maker, seriesName, number, dinNo});
                cross->Edit();
                cross->FieldByName(QStringLiteral("MatNo"))->SetAsString(dinNo);
                cross->Post();
            }
        } else {
            bool named = false;
            if (materials->Locate(QStringLiteral("DinNo"), number, {loCaseInsensitive}) &&
                names->Locate(
                    QStringLiteral("MatNo;MatNameNo"),
                    QVariantList{materials->FieldByName(QStringLiteral("MatNo"))->Value(), 1})) {
                const QString known = names->FieldByName(QStringLiteral("Name"))->AsString();
                fLogLines << Rtl::Format(nameLine, {maker, seriesName, name, known});
                cross->Edit();
                cross->FieldByName(QStringLiteral("MatName"))->SetAsString(known);
                cross->Post();
                named = true;
            }
            if (!named) fLogLines << Rtl::Format(missingLine, {maker, seriesName, name, number});
        }
        progress.SetProgress(double(done + 1) / (count + 1));
    }
}

// ---- Protected series ----

void TFormValveDbEditor::DeleteProtectedSeries() {
    fDelProt = true;
    const auto end = qScopeGuard([this] {
        fDelProt = false;
        fContDeleting = false;
        RememberSelection();
        BuildSeriesTree();
        RestoreSelection();
        for (TDBGridModel* m : {ValveGridModel, SeriesGridModel})
            m->Refresh();
    });
    TClientDataSet series;
    series.CloneCursor(fVDB->FOVSeries, true);
    series.SetFilter(QStringLiteral("SortCategory < 0"));
    series.SetFiltered(true);
    if (series.IsEmpty()) return;
    AddUndoPoint(true, ActionDeleteProtectedSeries->text());
    fContDeleting = true;
    DBScopes::THourglass hourglass;
    TControlsOff off(cdsBaseClone);
    while (!series.IsEmpty() && fContDeleting) {
        series.First();
        const int id = series.FieldByName(QStringLiteral("SeriesID"))->AsInteger();
        fContDeleting = fVDB->DeleteValvesOfSeries(id, fAbortDeleting);
        if (!fContDeleting) {
            UndoLastSavePoint(false);
            break;
        }
        TClientDataSet valves;
        valves.CloneCursor(fVDB->FOVBase, true);
        valves.SetFilter(QStringLiteral("SeriesID = %1").arg(id));
        valves.SetFiltered(true);
        if (!valves.IsEmpty()) break;
        series.Delete();
    }
    SetDBChanged(fDBChanged || fContDeleting);
}

// ---- Search and the switches ----

void TFormValveDbEditor::FindValve() {
    TFormControlValveDataBaseAdv dialog(this);
    dialog.SetVManufacturer(CurrentManufacturerName());
    dialog.SetVSeries(CurrentSeriesName());
    dialog.InitDialog();
    dialog.ResetFilter();
    if (ExecuteRecordDialog(dialog) != mrOk) return;
    const QString maker = dialog.SelManufacturer();
    const QString name = dialog.SelSeries();
    const int valve = dialog.SelValveId();
    if (!cdsManufacturerClone->Locate(QStringLiteral("ManufacturerName"), maker,
                                      {loCaseInsensitive}))
        return;
    fManId = fSerId = -2;
    SelectManufacturer(
        cdsManufacturerClone->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger());
    if (cdsSeriesClone->Locate(QStringLiteral("SeriesName"), name, {loCaseInsensitive})) {
        SelectSeries(cdsSeriesClone->FieldByName(QStringLiteral("SeriesID"))->AsInteger());
        cdsBaseClone->Locate(QStringLiteral("VALVEID"), valve);
    }
    ValveDataChange();
    LocateTreeRow(CurrentManufacturerName(), CurrentSeriesName());
    SetActivePage(0);
}

void TFormValveDbEditor::SetSortEnabled(bool Value) {
    fSortEnabled = Value;
    if (ActionEnableSort->isChecked() != Value) {
        const QSignalBlocker block(ActionEnableSort);
        ActionEnableSort->setChecked(Value);
    }
    QHeaderView* header = cxGrid1DBTableView1->horizontalHeader();
    header->setSectionsClickable(Value);
    header->setSortIndicatorShown(Value);
    if (!Value && cdsBaseClone->Active()) {
        cdsBaseClone->SetIndexFieldNames(QStringLiteral("DNValue;kvs;Cvs;Characteristic;Snd_dn"));
        ValveGridModel->Refresh();
    }
}

void TFormValveDbEditor::ValveHeaderClicked(int Column) {
    if (!fSortEnabled || !cdsBaseClone->Active()) return;
    const QString field = ValveGridModel->ColumnFieldName(Column);
    if (field.isEmpty() || !cdsBaseClone->FindField(field)) return;
    TField* f = cdsBaseClone->FindField(field);
    if (f->FieldKind() != fkData) return;
    cdsBaseClone->SetIndexFieldNames(field);
    cxGrid1DBTableView1->horizontalHeader()->setSortIndicator(Column, Qt::AscendingOrder);
    ValveGridModel->Refresh();
}
