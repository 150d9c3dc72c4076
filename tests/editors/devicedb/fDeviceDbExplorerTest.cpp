// The device database editors' shared window: the members' values, the tree
// and the series filter, the calculated texts and the column rules, the
// undo level, opening and saving with the folder lock, and the maker
// commands of the actuated-valve window.
#include "tests/editors/devicedb/DeviceDbEditorFixture.h"

#include "editors/frame/UDbEditorFrame.h"

#include <QFile>
#include <QImage>

namespace {

template <class TForm>
std::unique_ptr<TFormDeviceDbExplorer> Make() {
    return std::make_unique<TForm>();
}

int SeriesCount(TFormDeviceDbExplorer& F) {
    return F.SeriesClone->RecordCount();
}

} // namespace

TEST_F(DeviceDbEditorTest, EachMemberHasItsCaptionCountKeysIndexAndSettingsSection) {
    struct TCase {
        std::unique_ptr<TFormDeviceDbExplorer> (*Create)();
        const char* Caption;
        const char* Count;
        const char* Keys;
        const char* Index;
        const char* Section;
    };
    const TCase cases[] = {
        {&Make<TFormAVValveExplorer>, "AV Ventildatenbank", "Ventile: %d",
         "ManufacturerID;SeriesID;VSID", "VMID;VSID;DNValue;PNValue;VID", "AVVExplorer"},
        {&Make<TFormAVEActuatorExplorer>, "AV E-Antriebsdatenbank", "Antriebe: %d", "MID;SID;SID",
         "MID;SID;Model;PowerSupply;MaxVolt;MinOpT50;MaxOpT50;MinOpT60;MaxOpT60", "AVEExplorer"},
        {&Make<TFormAVActuatorExplorer>, "AV Antriebsdatenbank", "Antriebe: %d", "MID;SID;SID",
         "MID;SID;Model", "AVAExplorer"},
    };
    for (const TCase& c : cases) {
        Form = c.Create();
        Form->FormFluvonCreate();
        Form->Initialize(Folder, false);
        SCOPED_TRACE(c.Caption);
        const TDeviceDbMember& m = Form->Member();
        EXPECT_EQ(Form->windowTitle(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(m.DeviceCount, QString::fromUtf8(c.Count));
        EXPECT_EQ(m.ManufacturerKey + u';' + m.SeriesKey + u';' + m.DeviceSeriesKey,
                  QString::fromUtf8(c.Keys));
        EXPECT_EQ(Form->DeviceClone->IndexFieldNames(), QString::fromUtf8(c.Index));
        EXPECT_EQ(QString::fromUtf8(Form->Program().RegistryKey), QString::fromUtf8(c.Section));
        EXPECT_EQ(Status(1), QString(m.DeviceCount).replace(QStringLiteral("%d"),
                                                            QString::number(Form->DeviceClone->RecordCount())));
        EXPECT_TRUE(Form->TransferModule() != nullptr);
        Form.reset();
    }
}

TEST_F(DeviceDbEditorTest, TreeShowsEveryMakerAndFollowsTheMakerModeWithTheGrid) {
    GrantMakerMode(true);
    Open<TFormAVValveExplorer>();
    EXPECT_EQ(TreeRows(), (QStringList{"Alpha", "Alpha/A-Klappe", "Alpha/B-Kugel", "Alpha/D-Zehn",
                                       "Beta", "Leer"}));
    // Manufacturer keys lie above every series key.
    TClientDataSet* t = Form->SeriesTree;
    int maxSeries = 0, minMan = 1 << 30;
    for (t->First(); !t->Eof(); t->Next()) {
        const int key = t->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
        if (t->FieldByName(QStringLiteral("Parent"))->IsNull() ||
            t->FieldByName(QStringLiteral("Parent"))->AsString().isEmpty())
            minMan = std::min(minMan, key);
        else
            maxSeries = std::max(maxSeries, key);
    }
    EXPECT_GT(minMan, maxSeries);

    // The maker without series shows no series and no series commands.
    ClickTree(QStringLiteral("Leer"));
    EXPECT_EQ(Form->ActivePage(), 1);
    EXPECT_EQ(Status(0), QStringLiteral("Baureihen: 0"));
    for (QAction* a : {Form->ActionDeleteSeries, Form->ActionDeleteValveOfSeries,
                       Form->ActionExportSeriesToExcel, Form->ActionExportManufacturerToExcel})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // The maker whose series are all protected: a childless node, an empty grid.
    ClickTree(QStringLiteral("Beta"));
    EXPECT_EQ(SeriesCount(*Form), 0);
    ClickTree(QStringLiteral("Alpha"));
    EXPECT_EQ(SeriesCount(*Form), 3);
    EXPECT_TRUE(Form->ActionDeleteSeries->isEnabled());

    // Maker mode shows the protected series in tree and grid at once.
    Form->ActionKelvoMode->trigger();
    ASSERT_TRUE(Form->ParKelvo());
    EXPECT_EQ(TreeRows(), (QStringList{"Alpha", "Alpha/A-Klappe", "Alpha/B-Kugel",
                                       "Alpha/C-Geheim", "Alpha/D-Zehn", "Beta", "Beta/P-Geheim",
                                       "Leer"}));
    EXPECT_EQ(SeriesCount(*Form), 4);
    EXPECT_TRUE(Form->ActionEmptyDB->isVisible());
    EXPECT_TRUE(Form->ActionSetKelvo->isVisible());
    Form->ActionKelvoMode->trigger();
    EXPECT_FALSE(Form->ParKelvo());
    EXPECT_EQ(SeriesCount(*Form), 3);
    EXPECT_EQ(TreeRows().size(), 6);
    EXPECT_FALSE(Form->ActionEmptyDB->isVisible());
    EXPECT_FALSE(Form->ActionProtectManufacturer->isVisible());
}

TEST_F(DeviceDbEditorTest, SeriesFilterNamesTheMakerAndHidesProtectedSeriesOutsideMakerMode) {
    GrantMakerMode(true);
    Open<TFormAVValveExplorer>();
    Form->SelectManufacturer(5);
    EXPECT_EQ(Form->SeriesFilter(),
              QStringLiteral("(ManufacturerId =5) and ((SortCategory >= 0) or (SortCategory = NULL))"));
    Form->SetParKelvo(true);
    Form->SelectManufacturer(1);
    EXPECT_EQ(Form->SeriesFilter(), QStringLiteral("ManufacturerId =1"));
    Form->SelectManufacturer(-1);
    EXPECT_EQ(Form->SeriesFilter(), QStringLiteral("ManufacturerId = -1"));
    EXPECT_EQ(SeriesCount(*Form), 0);
    Form.reset();

    Open<TFormAVActuatorExplorer>();
    Form->SelectManufacturer(5);
    EXPECT_EQ(Form->SeriesFilter(),
              QStringLiteral("(MID =5) and ((SortCategory >= 0) or (SortCategory = NULL))"));
}

TEST_F(DeviceDbEditorTest, CalculatedTextsOfTheThreeMembers) {
    bool keep = false;
    EXPECT_EQ(TFormAVValveExplorer::ValveTypeText(12), QStringLiteral("Sonstige Ventile"));
    EXPECT_EQ(TFormAVValveExplorer::ValveTypeText(QVariant()), QStringLiteral("Sonstige Ventile"));
    EXPECT_EQ(TFormAVValveExplorer::ValveTypeText(4), QStringLiteral("Kugelhahn"));
    EXPECT_EQ(TFormAVValveExplorer::ValveDesignText(3, 13, keep), QStringLiteral("Exzentrisch"));
    EXPECT_FALSE(keep);
    EXPECT_EQ(TFormAVValveExplorer::ValveDesignText(3, 10, keep), QString());
    EXPECT_TRUE(keep);
    EXPECT_EQ(TFormAVValveExplorer::ValveDesignText(4, 2, keep),
              QStringLiteral("Beidseitig gelagert"));
    EXPECT_EQ(TFormAVValveExplorer::ValveDesignText(1, 2, keep), QString());
    EXPECT_FALSE(keep);
    EXPECT_EQ(TFormAVValveExplorer::SeatTypeText(2), QStringLiteral("Weichdichtend"));
    EXPECT_EQ(TFormAVValveExplorer::SeatTypeText(3), QString());

    const std::pair<int, const char*> supplies[] = {{1, "AC 3"}, {2, "AC 1"}, {3, "DC"}, {4, ""}};
    for (const auto& [v, text] : supplies)
        EXPECT_EQ(TFormAVEActuatorExplorer::PowerSupplyText(v), QString::fromUtf8(text)) << v;
    const std::pair<int, const char*> corrosion[] = {{1, "C1 "}, {8, "im2"}, {9, "???"}, {0, ""},
                                                     {-1, ""}};
    for (const auto& [v, text] : corrosion)
        EXPECT_EQ(TFormAVEActuatorExplorer::CorrosionText(v), QString::fromUtf8(text)) << v;
    EXPECT_EQ(TFormAVEActuatorExplorer::NEMAProtectionText(16), QStringLiteral("13"));
    EXPECT_EQ(TFormAVEActuatorExplorer::NEMAProtectionText(17), QStringLiteral("???"));
    EXPECT_EQ(TFormAVEActuatorExplorer::ExTempClassText(14), QStringLiteral("T6"));
    EXPECT_EQ(TFormAVEActuatorExplorer::ExGroupText(QStringLiteral(";IIA;IIB;")),
              QStringLiteral("IIA;IIB"));

    EXPECT_EQ(TFormAVActuatorExplorer::DriveText(3), QStringLiteral("Elektrisch"));
    EXPECT_EQ(TFormAVActuatorExplorer::ActingText(2), QStringLiteral("Doppeltwirkend"));
    EXPECT_EQ(TFormAVActuatorExplorer::TypeText(2), QStringLiteral("Zahnstange/Ritzel"));
    EXPECT_EQ(TFormAVActuatorExplorer::TypeText(5), QString());
}

TEST_F(DeviceDbEditorTest, SeriesGridsShowTheCalculatedTexts) {
    Open<TFormAVValveExplorer>();
    ClickTree(QStringLiteral("Alpha"));
    QTableView* g = Form->cxGrid2DBTableView1;
    EXPECT_EQ(Column(g, QStringLiteral("TranslatedValveDesign")),
              (QStringList{"Exzentrisch", "Beidseitig gelagert", ""}));
    EXPECT_EQ(Column(g, QStringLiteral("TranslatedSeatType")),
              (QStringList{"Weichdichtend", "Metallisch dichtend", ""}));
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Klappe"));
    EXPECT_EQ(Column(Form->cxGrid1DBTableView1, QStringLiteral("PN")),
              (QStringList{"PN 16", "PN 16"}));
    Form.reset();

    Open<TFormAVEActuatorExplorer>();
    ClickTree(QStringLiteral("Elektro"));
    g = Form->cxGrid2DBTableView1;
    EXPECT_EQ(Column(g, QStringLiteral("DCorrosion")), (QStringList{"im2", "C1 "}));
    EXPECT_EQ(Column(g, QStringLiteral("DNEMAProtection")), (QStringList{"???", ""}));
    EXPECT_EQ(Column(g, QStringLiteral("DExGroupIEC")), (QStringList{"IIA;IIB", ""}));
    ClickTree(QStringLiteral("Elektro"), QStringLiteral("AM"));
    EXPECT_EQ(Column(Form->cxGrid1DBTableView1, QStringLiteral("PSShort")),
              (QStringList{"AC 3", "DC"}));
    EXPECT_EQ(Status(1), QStringLiteral("Antriebe: 2"));
}

TEST_F(DeviceDbEditorTest, ColumnsShowWhereTheSeriesHasValues) {
    Open<TFormAVValveExplorer>();
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Klappe"));
    EXPECT_EQ(Status(1), QStringLiteral("Ventile: 2"));
    EXPECT_TRUE(Form->DeviceColumnShown(QStringLiteral("DNDIN")));
    EXPECT_FALSE(Form->DeviceColumnShown(QStringLiteral("DNANSI")));
    EXPECT_FALSE(Form->DeviceColumnShown(QStringLiteral("AddDescription")));
    EXPECT_FALSE(Form->DeviceColumnShown(QStringLiteral("Flag")));
    // The first valve has no addition, another one has: the column shows and
    // the cursor stays on the first.
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("B-Kugel"));
    EXPECT_FALSE(Form->DeviceColumnShown(QStringLiteral("DNDIN")));
    EXPECT_TRUE(Form->DeviceColumnShown(QStringLiteral("DNANSI")));
    EXPECT_TRUE(Form->DeviceColumnShown(QStringLiteral("AddDescription")));
    EXPECT_EQ(Form->DeviceClone->FieldByName(QStringLiteral("VID"))->AsInteger(), 4);
    EXPECT_EQ(Column(Form->cxGrid1DBTableView1, QStringLiteral("DNANSI")),
              (QStringList{"1\"", "2\""}));
    Form.reset();

    Open<TFormAVEActuatorExplorer>();
    ClickTree(QStringLiteral("Elektro"), QStringLiteral("AM"));
    EXPECT_TRUE(Form->DeviceColumnShown(QStringLiteral("MinTorque")));
    EXPECT_TRUE(Form->DeviceColumnShown(QStringLiteral("MaxOpT50")));
    EXPECT_FALSE(Form->DeviceColumnShown(QStringLiteral("MinOpT50")));
    EXPECT_FALSE(Form->DeviceColumnShown(QStringLiteral("MinOpT60")));
    ClickTree(QStringLiteral("Elektro"), QStringLiteral("BM"));
    EXPECT_FALSE(Form->DeviceColumnShown(QStringLiteral("MinTorque")));
    EXPECT_TRUE(Form->DeviceColumnShown(QStringLiteral("MinOpT50")));
    Form.reset();

    Open<TFormAVActuatorExplorer>();
    ClickTree(QStringLiteral("Pneuma"), QStringLiteral("Doppel"));
    for (const char* f : {"STS", "STR", "STE"})
        EXPECT_FALSE(Form->DeviceColumnShown(QString::fromLatin1(f))) << f;
    ClickTree(QStringLiteral("Pneuma"), QStringLiteral("Feder"));
    for (const char* f : {"STS", "STR", "STE"})
        EXPECT_TRUE(Form->DeviceColumnShown(QString::fromLatin1(f))) << f;
    EXPECT_EQ(Column(Form->cxGrid2DBTableView1, QStringLiteral("TranslatedActing")),
              (QStringList{"Doppeltwirkend", "Federwirkend"}));
}

TEST_F(DeviceDbEditorTest, UndoRevertsOnlyTheLastActionAndRestoresTheChangedMark) {
    Open<TFormAVEActuatorExplorer>();
    TClientDataSet* table = DMElAct::DataModuleEActuator()->FAEManufacturer;
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    RenameManufacturer(1, QStringLiteral("Erste"));
    EXPECT_TRUE(Form->DBChanged());
    RenameManufacturer(1, QStringLiteral("Zweite"));
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(StoredManufacturer(table, 1), QStringLiteral("Erste"));
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    // The mark before the second action: changed.
    EXPECT_TRUE(Form->DBChanged());
    EXPECT_TRUE(Form->ActionSaveDB->isEnabled());

    // Saving clears mark and undo.
    RenameManufacturer(1, QStringLiteral("Dritte"));
    Form->ActionSaveDB->trigger();
    EXPECT_FALSE(Form->DBChanged());
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    EXPECT_FALSE(Form->ActionSaveDB->isEnabled());
    // An action on a saved database and its undo: unchanged again.
    RenameManufacturer(1, QStringLiteral("Vierte"));
    Form->UndoLastAction();
    EXPECT_FALSE(Form->DBChanged());
    EXPECT_EQ(StoredManufacturer(table, 1), QStringLiteral("Dritte"));
    // Opening clears the undo point too.
    RenameManufacturer(1, QStringLiteral("Fuenfte"));
    Answers = {mrNo};
    ChosenFolder = Folder;
    Form->ActionOpenDB->trigger();
    EXPECT_EQ(StoredManufacturer(table, 1), QStringLiteral("Dritte"));
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    EXPECT_FALSE(Form->DBChanged());
}

TEST_F(DeviceDbEditorTest, HeldLockOpensReadOnlyAndFailedSavesKeepTheFolderLocked) {
    TDataModuleActValve* db = DMActValve::DataModuleActValve();
    const QString lock = Folder + db->LockFileName();
    bool otherReadOnly = true;
    int32_t otherHandle = -1;
    YRKProcs::GetAndSetLockDB(lock, QString(), false, false, otherReadOnly, otherHandle);
    ASSERT_FALSE(otherReadOnly);
    Open<TFormAVValveExplorer>();
    EXPECT_TRUE(Form->CdsReadOnly());
    EXPECT_EQ(Status(2), QStringLiteral("[nur lesen]"));
    RenameManufacturer(1, QStringLiteral("Neu"));
    EXPECT_FALSE(Form->ActionSaveDB->isEnabled());
    bool ro = true;
    YRKProcs::GetAndSetLockDB(QString(), lock, false, false, ro, otherHandle);
    Form.reset();

    // A failed "Speichern" makes the window read-only.
    Open<TFormAVValveExplorer>();
    ASSERT_FALSE(Form->CdsReadOnly());
    EXPECT_EQ(Status(2), QString());
    RenameManufacturer(1, QStringLiteral("Neu"));
    ASSERT_TRUE(Form->ActionSaveDB->isEnabled());
    db->Unlock();
    YRKProcs::GetAndSetLockDB(lock, QString(), false, false, otherReadOnly, otherHandle);
    ASSERT_FALSE(otherReadOnly);
    Messages.clear();
    Form->ActionSaveDB->trigger();
    EXPECT_TRUE(Form->CdsReadOnly());
    EXPECT_FALSE(Form->ActionSaveDB->isEnabled());
    EXPECT_EQ(Status(2), QStringLiteral("[nur lesen]"));
    YRKProcs::GetAndSetLockDB(QString(), lock, false, false, ro, otherHandle);
}

TEST_F(DeviceDbEditorTest, FailedSaveAsLocksTheOpenFolderAgainAndAnotherFolderAsksForTheOptions) {
    TDataModuleActValve* db = DMActValve::DataModuleActValve();
    Open<TFormAVValveExplorer>();
    EXPECT_EQ(db->LockPath(), Folder + db->LockFileName());
    RenameManufacturer(1, QStringLiteral("Neu"));
    // Into a folder another program holds: fails, the open folder stays locked.
    bool otherReadOnly = true;
    int32_t otherHandle = -1;
    const QString otherLock = OtherFolder + db->LockFileName();
    YRKProcs::GetAndSetLockDB(otherLock, QString(), false, false, otherReadOnly, otherHandle);
    ASSERT_FALSE(otherReadOnly);
    ChosenFolder = OtherFolder;
    Form->ActionSaveAs->trigger();
    EXPECT_FALSE(Form->CdsReadOnly());
    EXPECT_EQ(Form->DataBasePath(), Folder);
    EXPECT_EQ(db->LockPath(), Folder + db->LockFileName());
    EXPECT_TRUE(Form->DBChanged());
    bool ro = true;
    YRKProcs::GetAndSetLockDB(QString(), otherLock, false, false, ro, otherHandle);

    // Into another folder than the options' one: the question, Yes takes it.
    UMainOptions::MainOptions()->SetAVValvesDBPath(Folder);
    Messages.clear();
    Answers = {mrYes};
    Form->ActionSaveAs->trigger();
    EXPECT_FALSE(Form->DBChanged());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral(
        "Moechten Sie die neue Datenbank fuer die Automatisierte Armaturen Berechnung in Fluvon "
        "benutzten?\rOrdner: ")))
        << Messages[0].toStdString();
    EXPECT_EQ(QDir::cleanPath(UMainOptions::MainOptions()->AVValvesDBPath()),
              QDir::cleanPath(OtherFolder));
    EXPECT_FALSE(UMainOptions::MainOptions()->UseDefaultDBPath());
    // Into the options' folder: no question.
    RenameManufacturer(1, QStringLiteral("Noch einmal"));
    Messages.clear();
    Form->ActionSaveAs->trigger();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
}

TEST_F(DeviceDbEditorTest, CloseQuestionCancelKeepsTheWindowAndYesClosesOnlyAfterSaving) {
    Open<TFormAVActuatorExplorer>();
    RenameManufacturer(1, QStringLiteral("Geaendert"));
    Answers = {mrCancel};
    EXPECT_FALSE(Form->FormFluvonCloseQuery());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Aenderungen in der Ventildatenbank sichern?"));
    // Yes with a save that fails keeps it open.
    TDataModuleAVActuator* db = DMAVActuator::DataModuleAVActuator();
    const QString lock = Folder + db->LockFileName();
    db->Unlock();
    bool otherReadOnly = true;
    int32_t otherHandle = -1;
    YRKProcs::GetAndSetLockDB(lock, QString(), false, false, otherReadOnly, otherHandle);
    ASSERT_FALSE(otherReadOnly);
    Answers = {mrYes};
    EXPECT_FALSE(Form->FormFluvonCloseQuery());
    bool ro = true;
    YRKProcs::GetAndSetLockDB(QString(), lock, false, false, ro, otherHandle);
    // Yes with a save that works closes; the file holds the change.
    Answers = {mrYes};
    EXPECT_TRUE(Form->FormFluvonCloseQuery());
    TDataModuleAVActuator other;
    QString path = Folder;
    ASSERT_TRUE(other.LoadDatabase(path, true, true));
    EXPECT_EQ(StoredManufacturer(other.FAVActManufacturer, 1), QStringLiteral("Geaendert"));
}

TEST_F(DeviceDbEditorTest, EmptyingTheDatabaseCanBeUndoneAndMarksItChanged) {
    GrantMakerMode(true);
    Open<TFormAVValveExplorer>();
    Form->SetParKelvo(true);
    ASSERT_TRUE(Form->ActionEmptyDB->isVisible());
    TDataModuleActValve* db = DMActValve::DataModuleActValve();
    Form->ActionEmptyDB->trigger();
    EXPECT_EQ(db->FAVValve->RecordCount(), 0);
    EXPECT_EQ(db->FAVVSeries->RecordCount(), 0);
    EXPECT_EQ(db->FAVVManufacturer->RecordCount(), 0);
    EXPECT_TRUE(TreeRows().isEmpty());
    // Never taken for the saved database.
    EXPECT_TRUE(Form->DBChanged());
    EXPECT_TRUE(Form->ActionSaveDB->isEnabled());
    ASSERT_TRUE(Form->ActionUndoMain->isEnabled());
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(db->FAVValve->RecordCount(), 5);
    EXPECT_EQ(db->FAVVManufacturer->RecordCount(), 3);
    EXPECT_FALSE(Form->DBChanged());
    EXPECT_EQ(TreeRows().size(), 8);
}

TEST_F(DeviceDbEditorTest, FailedOpenOffersTheLayoutUpdateWhichClosesTheWindowAfterConverting) {
    GrantMakerMode(true);
    // A folder whose valve file has the layout of release 10.
    const QString old = fDir.path() + QStringLiteral("/old/");
    ASSERT_TRUE(QDir().mkpath(old));
    for (const QString& f : QDir(Folder).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(Folder + f, old + f));
    {
        TDataModuleActValve current;
        QString p = old;
        ASSERT_TRUE(current.LoadDatabase(p, true, true));
        // Drop the newest field by writing a table of fewer fields.
        TClientDataSet fewer;
        for (int i = 0; i < current.FAVValve->FieldCount() - 1; ++i) {
            TField* f = current.FAVValve->Fields(i);
            fewer.FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
        }
        fewer.CreateDataSet();
        fewer.SaveToFile(old + QStringLiteral("FAVValve.CDS"));
    }
    Form.reset(new TFormAVValveExplorer());
    Form->FormFluvonCreate();
    Form->SetParKelvo(true);
    Form->Initialize(old, false);
    EXPECT_TRUE(Form->ActCDS());
    EXPECT_TRUE(Form->ActionActualizeCDS->isVisible());
    bool closed = false;
    QObject::connect(Form.get(), &TFormDbEditor::Closed, [&closed] { closed = true; });
    Form->show();
    Form->ActionActualizeCDS->trigger();
    EXPECT_TRUE(closed);
    TClientDataSet converted;
    converted.LoadFromFile(old + QStringLiteral("FAVValve.CDS"));
    EXPECT_EQ(converted.FieldCount(), DMActValve::DataModuleActValve()->FAVValve->FieldCount());
}

TEST_F(DeviceDbEditorTest, UserDevicesAndProtectedSeriesAreDrawnInTheirColours) {
    GrantMakerMode(true);
    Open<TFormAVValveExplorer>();
    Form->resize(1000, 600);
    Form->show();
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Klappe"));
    QTableView* g = Form->cxGrid1DBTableView1;
    const int pn = ColumnIndex(g, QStringLiteral("SeatMaterial"));
    const auto colour = [](QTableView* View, int Row, int Col) {
        const QRect r = View->visualRect(View->model()->index(Row, Col));
        return View->viewport()->grab().toImage().pixelColor(r.right() - 2, r.center().y());
    };
    // Row order by size: DN 25 (maker) first, DN 50 (user) second.
    g->clearSelection();
    g->selectionModel()->clearCurrentIndex();
    EXPECT_EQ(colour(g, 1, pn), QColor(226, 239, 218));
    EXPECT_NE(colour(g, 0, pn), QColor(226, 239, 218));
    g->selectRow(1);
    EXPECT_EQ(colour(g, 1, pn), QColor(112, 173, 71));

    Form->SetParKelvo(true);
    ClickTree(QStringLiteral("Alpha"));
    QTableView* s = Form->cxGrid2DBTableView1;
    const int name = ColumnIndex(s, QStringLiteral("SeriesName"));
    const int row = Column(s, QStringLiteral("SeriesName")).indexOf(QStringLiteral("C-Geheim"));
    ASSERT_GE(row, 0);
    s->clearSelection();
    s->selectionModel()->clearCurrentIndex();
    EXPECT_EQ(colour(s, row, name), QColor(252, 228, 214));
    s->selectRow(row);
    EXPECT_EQ(colour(s, row, name), QColor(237, 125, 49));
}
