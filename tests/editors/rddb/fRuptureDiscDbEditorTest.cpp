// The rupture-disc member of the device editors' window: its values and
// commands, the columns in the units of the chosen series, the tree in and
// out of maker mode, deleting with a cancel in the progress window, the save
// questions, the manufacturer form, the size and material lists and the
// merge of the size tables.
#include "tests/editors/rddb/RuptureDiscDbEditorFixture.h"

#include "base/forms/fCustomProgress.h"
#include "editors/frame/UDbEditorFrame.h"
#include "modules/rupturediscs/DMRuptureDiscsXls.h"
#include "modules/rupturediscs/fRDNewDN.h"
#include "modules/rupturediscs/fRDNewMat.h"
#include "shared/forms/FEditManufacturer.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Texts in menu order, with "-" for a separator. Visibility is read from the action itself, so the
// menu need not be open.
QStringList VisibleTexts(const QList<QAction*>& Actions) {
    QStringList texts;
    for (QAction* a : Actions) {
        if (!a->isVisible()) continue;
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return texts;
}

// Matches the complete menu title and returns null if there is none; the caller asserts on that
// before using the menu.
QMenu* MenuNamed(QMainWindow* Bar, const QString& Text) {
    for (QAction* a : Bar->menuBar()->actions())
        if (a->menu() && a->text() == Text) return a->menu();
    return nullptr;
}

} // namespace

TEST_F(RuptureDiscDbEditorTest, MemberValuesCommandsAndMenus) {
    Open();
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Berstscheibendatenbankexplorer"));
    // A string view compares the characters; two plain char pointers would be compared by address.
    EXPECT_EQ(std::string_view(Form->Program().RegistryKey), "RuptureDiscDbEditor");
    EXPECT_EQ(Form->Program().ToolbarVersion, 1);
    EXPECT_EQ(std::string_view(Form->Program().WindowClass), "TFormRuptureDiscDbEditor");
    EXPECT_EQ(TreeRows(), (QStringList{"Acme", "Acme/A-DIN", "Acme/B-ANSI", "Acme/C-Mix-mm",
                                       "Acme/D-Mix-in", "Borg", "Borg/Borg-Serie", "Leer"}));
    // Acme has four series. The 2 beside it is the number of discs in one series, as in A-DIN; all
    // of Acme's series together have six.
    EXPECT_EQ(Status(0), QStringLiteral("Baureihen: 4"));
    EXPECT_EQ(Status(1), QStringLiteral("Berstscheiben: 2"));

    // Extras: no pressure-rating list, protection, emptying or layout update.
    QMenu* extras = MenuNamed(Form->BarWindow, QStringLiteral("Extras"));
    ASSERT_TRUE(extras);
    QStringList items = VisibleTexts(extras->actions());
    // Separators and the entry that depends on the maker right are taken out, so the comparison
    // covers the commands alone and not their grouping.
    items.removeAll(QStringLiteral("-"));
    items.removeAll(QStringLiteral("Kelvo-Modus")); // only with the maker right
    EXPECT_EQ(items, (QStringList{"Sprache...", "Rueckgaengig", "DN-Liste bearbeiten",
                                  "Materialliste bearbeiten"}));
    EXPECT_EQ(Probe().ActionEditMat->toolTip(), QStringLiteral("Materialliste bearbeiten"));
    EXPECT_EQ(Probe().ActionDeleteRDofSeries->text(), QStringLiteral("Baureihe leeren"));
    EXPECT_EQ(Form->ActionImportDB->text(), QStringLiteral("Berstscheibendatenbank"));
    EXPECT_EQ(Form->ActionImportDB->toolTip(),
              QStringLiteral("Berstscheibendatenbank importieren"));
    // Here the separator stays in the list, because it divides the maker commands from the series
    // commands.
    EXPECT_EQ(VisibleTexts(Form->PopupMenuTreeList->actions()),
              (QStringList{"Neuer Hersteller", "Hersteller bearbeiten", "Hersteller loeschen",
                           "Hersteller nach Excel exportieren", "-", "Neue Baureihe",
                           "Baureihe bearbeiten", "Neue Berstscheibe", "Baureihe loeschen",
                           "Baureihe nach Excel exportieren"}));
    // The transfers are offered.
    const std::vector<QAction*> transfers{
        Form->ActionImportExcel, Form->ActionImportDAF, Form->ActionImportDB,
        Form->ActionDBToExcel,   Form->ActionExportDAF, Form->ActionMergeDB,
        Form->ActionExportManufacturerToExcel, Form->ActionExportSeriesToExcel};
    // The object name in the message tells which action failed, as the check is the same for all
    // eight.
    for (QAction* a : transfers) {
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }
    // The series commands stay offered for a maker without series.
    ClickTree(QStringLiteral("Leer"));
    EXPECT_EQ(Status(0), QStringLiteral("Baureihen: 0"));
    // Enabled although there is nothing to act on: the commands answer with a message instead,
    // which OfferedCommandsWithNothingToActOnSayWhy checks.
    EXPECT_TRUE(Form->ActionDeleteSeries->isEnabled());
    EXPECT_TRUE(Form->ActionDeleteValveOfSeries->isEnabled());
    EXPECT_TRUE(Form->ActionExportSeriesToExcel->isEnabled());
    EXPECT_TRUE(Form->ActionExportManufacturerToExcel->isEnabled());
}

TEST_F(RuptureDiscDbEditorTest, UnitsOfTheSeries) {
    struct TSize {
        int Standard, SizeUnit;
        const char* Unit;
    };
    // Standard 1 gives mm and standard 2 inches for both values of SizeUnit. Under 3 and 4
    // SizeUnit decides, 1 for mm and 2 for inches. The last row fixes the result for standard 0:
    // inches, even with SizeUnit 1.
    for (const TSize& c : {TSize{1, 1, "mm"}, TSize{1, 2, "mm"}, TSize{2, 1, "in"},
                           TSize{2, 2, "in"}, TSize{3, 1, "mm"}, TSize{3, 2, "in"},
                           TSize{4, 1, "mm"}, TSize{4, 2, "in"}, TSize{0, 1, "in"}})
        EXPECT_EQ(TFormRuptureDiscDbEditor::SizeUnitOf(c.Standard, c.SizeUnit),
                  QString::fromLatin1(c.Unit))
            << c.Standard << "/" << c.SizeUnit;
    EXPECT_EQ(TFormRuptureDiscDbEditor::PressureUnitOf(1), QStringLiteral("bar"));
    EXPECT_EQ(TFormRuptureDiscDbEditor::PressureUnitOf(2), QStringLiteral("psi"));
    EXPECT_EQ(TFormRuptureDiscDbEditor::TemperatureUnitOf(1), QStringLiteral("C"));
    EXPECT_EQ(TFormRuptureDiscDbEditor::TemperatureUnitOf(2), QStringLiteral("F"));
    // One bar in psi to six significant digits; undefined stays undefined.
    EXPECT_DOUBLE_EQ(TFormRuptureDiscDbEditor::PressureShown(1.0, QStringLiteral("psi")).toDouble(),
                     14.5038);
    // A value shown in bar passes through unchanged, since bar is the stored unit.
    EXPECT_DOUBLE_EQ(TFormRuptureDiscDbEditor::PressureShown(2.5, QStringLiteral("bar")).toDouble(),
                     2.5);
    EXPECT_TRUE(
        TFormRuptureDiscDbEditor::PressureShown(QVariant(), QStringLiteral("psi")).isNull());
    // 100 × 9 / 5 + 32 = 212. The check with -40, where both scales meet, would fail if the offset
    // were applied in the wrong place.
    EXPECT_DOUBLE_EQ(
        TFormRuptureDiscDbEditor::TemperatureShown(100.0, QStringLiteral("F")).toDouble(), 212);
    EXPECT_DOUBLE_EQ(
        TFormRuptureDiscDbEditor::TemperatureShown(-40.0, QStringLiteral("F")).toDouble(), -40);
    EXPECT_TRUE(
        TFormRuptureDiscDbEditor::TemperatureShown(QVariant(), QStringLiteral("C")).isNull());
}

TEST_F(RuptureDiscDbEditorTest, ColumnsFollowTheUnitsOfTheChosenSeries) {
    Open();
    QTableView* g = Form->cxGrid1DBTableView1;
    // One row for each series of Acme: the expected headers and the column texts, one text for
    // each disc of the series. Comparing whole lists also checks the number of discs shown.
    struct TCase {
        const char* Series;
        const char* Size;
        const char* Temperature;
        const char* Pressure;
        QStringList TMax, PMin, PMax;
    };
    const TCase cases[] = {
        // StandardID 1 in mm although its "SizeUnit" says inches.
        {"A-DIN", "d[mm]", "tmax[°C]", "bar", {"100", ""}, {"1", "1"}, {"2.5", "4"}},
        // ANSI in inches, psi and °F; an empty tmax stays empty.
        {"B-ANSI",
         "d[in]",
         "tmax[°F]",
         "psi",
         {"212", ""},
         {"14.5038", "29.0075"},
         {"", "87.0226"}},
        // The mixed standards follow "SizeUnit".
        {"C-Mix-mm", "d[mm]", "tmax[°C]", "bar", {"20"}, {"0.5"}, {"1"}},
        {"D-Mix-in", "d[in]", "tmax[°C]", "bar", {"20"}, {"0.5"}, {"1"}},
    };
    // The trace adds the series name to any failure inside the loop, including those in ClickTree.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Series);
        ClickTree(QStringLiteral("Acme"), QString::fromLatin1(c.Series));
        // Page 0 holds the discs of a series, page 1 the series of a maker; the kind of tree row
        // clicked decides which one is shown.
        EXPECT_EQ(Form->ActivePage(), 0);
        EXPECT_EQ(Header(g, QStringLiteral("DNOrigValue")), QString::fromUtf8(c.Size));
        EXPECT_EQ(Header(g, QStringLiteral("tMaxE")), QString::fromUtf8(c.Temperature));
        EXPECT_EQ(Header(g, QStringLiteral("pMinE")),
                  QStringLiteral("pMin[%1]").arg(QLatin1String(c.Pressure)));
        EXPECT_EQ(Header(g, QStringLiteral("pMaxE")),
                  QStringLiteral("pMax[%1]").arg(QLatin1String(c.Pressure)));
        EXPECT_EQ(Column(g, QStringLiteral("tMaxE")), c.TMax);
        // Rounding to six digits comes after the conversion. For 2 bar the text is 29.0075;
        // doubling the rounded 14.5038 would give 29.0076.
        EXPECT_EQ(Column(g, QStringLiteral("pMinE")), c.PMin);
        EXPECT_EQ(Column(g, QStringLiteral("pMaxE")), c.PMax);
    }
    // The stored values stay in bar and °C.
    ClickTree(QStringLiteral("Acme"), QStringLiteral("B-ANSI"));
    // Only the display is converted: the first disc of B-ANSI still holds 1.0 in the table while
    // the grid shows 14.5038.
    EXPECT_DOUBLE_EQ(Form->DeviceClone->FieldByName(QStringLiteral("pMin"))->AsFloat(), 1.0);
    EXPECT_EQ(Probe().SeriesPressureUnit(), QStringLiteral("psi"));
    EXPECT_EQ(Probe().SeriesTemperatureUnit(), QStringLiteral("F"));
    EXPECT_EQ(Probe().SeriesSizeUnit(), QStringLiteral("in"));
    // The user's disc is green, the series grid has no colours.
    ClickTree(QStringLiteral("Acme"), QStringLiteral("A-DIN"));
    // The column stays in the grid, so its value can still be read from the model, but the user
    // does not see it.
    EXPECT_TRUE(g->isColumnHidden(ColumnIndex(g, QStringLiteral("Flag"))));
    // The series grid with the services of each series.
    ClickTree(QStringLiteral("Acme"));
    EXPECT_EQ(Form->ActivePage(), 1);
    QTableView* s = Form->cxGrid2DBTableView1;
    EXPECT_EQ(Header(s, QStringLiteral("Liquid")), QStringLiteral("Fluessigkeiten"));
    EXPECT_EQ(Header(s, QStringLiteral("OperatingRatio")), QStringLiteral("Arbeitsverhaeltnis"));
    EXPECT_EQ(Column(s, QStringLiteral("SeriesName")),
              (QStringList{"A-DIN", "B-ANSI", "C-Mix-mm", "D-Mix-in"}));
}

TEST_F(RuptureDiscDbEditorTest, MakerModeKeepsTheTreeAndReachesTheExchangeData) {
    // Has to come before Open(), as SetUp has withdrawn the right and the window is created with
    // what is in the registry.
    GrantMakerMode(true);
    Open();
    ClickTree(QStringLiteral("Acme"), QStringLiteral("B-ANSI"));
    // Tree and selection are noted before the switch. A series below the first one is chosen, so a
    // jump back to the start of the tree would be noticed.
    const QStringList before = TreeRows();
    const int series = Form->SeriesId();
    // The exchange module has a maker flag of its own. It must follow the window's in both
    // directions, or transfers would run in the other mode.
    TDataModuleRuptureDiscsXls* x = TFormRuptureDiscDbEditor::ExchangeModule();
    ASSERT_TRUE(x);
    EXPECT_FALSE(x->ParKelvo());
    ASSERT_TRUE(Form->ActionKelvoMode->isVisible());
    // The same action switches the mode on here and off again near the end.
    Form->ActionKelvoMode->trigger();
    ASSERT_TRUE(Form->ParKelvo());
    EXPECT_TRUE(Form->ActionKelvoMode->isChecked());
    EXPECT_TRUE(x->ParKelvo());
    EXPECT_EQ(TreeRows(), before);
    EXPECT_EQ(Form->SeriesId(), series);
    EXPECT_EQ(Form->cxDBTreeList1->currentIndex().data().toString(), QStringLiteral("B-ANSI"));
    EXPECT_TRUE(Form->ActionSetKelvo->isVisible());
    EXPECT_TRUE(Form->ActionSetUser->isVisible());
    // These commands stay hidden in this editor even with maker mode on; only ActionSetKelvo and
    // ActionSetUser appear.
    for (QAction* a : {Form->ActionProtectManufacturer, Form->ActionUnprotectManufacturer,
                       Form->ActionChangeSeriesProtection, Form->ActionDeleteProtectedSeries,
                       Form->ActionEmptyDB, Form->ActionActualizeCDS, Form->ActionEditPN})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    // Opening again in maker mode shows no protection command either.
    EXPECT_TRUE(Form->OpenDatabase(Folder, true));
    EXPECT_FALSE(Form->ActionProtectManufacturer->isVisible());
    EXPECT_EQ(TreeRows(), before);
    Form->ActionKelvoMode->trigger();
    EXPECT_FALSE(Form->ParKelvo());
    EXPECT_FALSE(x->ParKelvo());
    EXPECT_FALSE(Form->ActionSetKelvo->isVisible());
    EXPECT_EQ(TreeRows(), before);
}

// Adds a progress window that the test controls. Deleting reports to it through a global pointer,
// and a cancel is set from inside the deletion, at an exact disc and without timing.
class RuptureDiscDeleteTest : public RuptureDiscDbEditorTest {
protected:
    void SetUp() override {
        RuptureDiscDbEditorTest::SetUp();
        // The pointer refers to a member of this fixture, so TearDown has to clear it before the
        // object is destroyed.
        fCustomProgress::FormProgress = &fProgress;
    }
    void TearDown() override {
        // The handler captures this fixture and hangs on a table that outlives it; left in place,
        // a deletion in a later test would call into a destroyed object.
        Db()->RDRuptureDiscs->AfterDelete = nullptr;
        fCustomProgress::FormProgress = nullptr;
        RuptureDiscDbEditorTest::TearDown();
    }
    // The progress window's cancel after the second disc deleted.
    void CancelAfterTwoDiscs() {
        // The count starts again with each call, so the cancel can be set up more than once in a
        // test.
        fDeleted = 0;
        // Called by the table after each deleted disc. At the second one the cancel flag is set,
        // which the running deletion then finds as if the button had been pressed.
        Db()->RDRuptureDiscs->AfterDelete = [this](TDataSet&) {
            if (++fDeleted == 2) fProgress.SetCanceled(true);
        };
    }
    TFormCustomProgress fProgress;
    int fDeleted = 0;
};

TEST_F(RuptureDiscDeleteTest, EmptyingASeriesCancelledInTheProgressUndoes) {
    Open();
    ClickTree(QStringLiteral("Acme"), QStringLiteral("A-DIN"));
    // A-DIN has just two discs, so at the cancel both are already deleted, and only an undo can
    // bring the count back to 2.
    CancelAfterTwoDiscs();
    Answers = {mrYes};
    Form->ActionDeleteValveOfSeries->trigger();
    ASSERT_EQ(Messages.size(), 1) << Messages.join(u'|').toStdString();
    EXPECT_EQ(Messages[0], QStringLiteral("Alle Berstscheiben der Baureihe A-DIN loeschen?"));
    EXPECT_EQ(fProgress.Caption(), QStringLiteral("A-DIN wird geloescht"));
    EXPECT_TRUE(fProgress.ShowCancelButton());
    // Back at the undo point: discs, materials, ranges and tolerances.
    EXPECT_EQ(Rows(Db()->RDRuptureDiscs, "SeriesID", 10), 2);
    // The full count of five shows that the two material rows of discs 1 and 2 are back as well.
    EXPECT_EQ(Rows(Db()->RDMatCross), 5);
    EXPECT_EQ(Rows(Db()->RDDesignRange, "SeriesID", 10), 1);
    EXPECT_EQ(Rows(Db()->RDBurstTolerance, "SeriesID", 10), 1);
    // The flag that keeps a deletion running has to be down again after the cancel.
    EXPECT_FALSE(Form->ContDeleting());
    EXPECT_EQ(Status(1), QStringLiteral("Berstscheiben: 2"));

    // Without the cancel the series is emptied, and "Rueckgaengig" brings it back.
    Db()->RDRuptureDiscs->AfterDelete = nullptr;
    // The cancelled state stays in the progress window until it is cleared; otherwise the second
    // attempt would meet it too.
    fProgress.SetCanceled(false);
    Answers = {mrYes};
    Form->ActionDeleteValveOfSeries->trigger();
    EXPECT_EQ(Rows(Db()->RDRuptureDiscs, "SeriesID", 10), 0);
    // Five material rows less those of discs 1 and 2; the rows of discs 3, 7 and 8 belong to other
    // series.
    EXPECT_EQ(Rows(Db()->RDMatCross), 3);
    EXPECT_EQ(Rows(Db()->RDDesignRange, "SeriesID", 10), 0);
    EXPECT_EQ(Status(1), QStringLiteral("Berstscheiben: 0"));
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(Rows(Db()->RDRuptureDiscs, "SeriesID", 10), 2);
    EXPECT_EQ(Rows(Db()->RDDesignRange, "SeriesID", 10), 1);
}

TEST_F(RuptureDiscDeleteTest, DeletingAManufacturerStopsAtACancelAndKeepsIt) {
    Open();
    ClickTree(QStringLiteral("Acme"));
    // The cancel comes in the first series' deletion.
    CancelAfterTwoDiscs();
    // One answer is enough, since the command asks once for all series of the maker and not for
    // each of them.
    Answers = {mrYes};
    Form->ActionDeleteManufacturer->trigger();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Alle Baureihen des Herstellers Acme loeschen?"));
    // The counts over whole tables are those of the fixture: 3 makers, 5 series, 8 discs and 5
    // material rows. A partly deleted maker would show in one of them.
    EXPECT_EQ(Rows(Db()->RDManufacturer), 3);
    EXPECT_EQ(Rows(Db()->RDSeries), 5);
    EXPECT_EQ(Rows(Db()->RDRuptureDiscs), 8);
    EXPECT_EQ(Rows(Db()->RDMatCross), 5);
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Acme/A-DIN")));
    // The undo must also put the selection back on Acme, with its four series in the status bar.
    EXPECT_EQ(Form->ManufacturerId(), 1);
    EXPECT_EQ(Status(0), QStringLiteral("Baureihen: 4"));

    // Answered No after a deleted series: the manufacturer stays.
    Db()->RDRuptureDiscs->AfterDelete = nullptr;
    fProgress.SetCanceled(false);
    ClickTree(QStringLiteral("Acme"), QStringLiteral("D-Mix-in"));
    Answers = {mrYes};
    Form->ActionDeleteSeries->trigger();
    // One series is really gone before the next question, so the No below is tested on a changed
    // database: it must neither delete more nor bring D-Mix-in back.
    EXPECT_EQ(Rows(Db()->RDSeries), 4);
    EXPECT_FALSE(TreeRows().contains(QStringLiteral("Acme/D-Mix-in")));
    ClickTree(QStringLiteral("Acme"));
    Answers = {mrNo};
    Form->ActionDeleteManufacturer->trigger();
    EXPECT_EQ(Rows(Db()->RDManufacturer), 3);
    EXPECT_EQ(Rows(Db()->RDSeries), 4);

    // Yes without a cancel: every series with its discs, then the maker.
    Messages.clear();
    ClickTree(QStringLiteral("Borg"));
    Answers = {mrYes};
    Form->ActionDeleteManufacturer->trigger();
    // Comparing the whole list also proves that no further question came for the single series.
    EXPECT_EQ(Messages, QStringList{"Alle Baureihen des Herstellers Borg loeschen?"});
    EXPECT_EQ(Rows(Db()->RDManufacturer), 2);
    EXPECT_EQ(Rows(Db()->RDSeries, "SeriesID", 20), 0);
    // Discs 7 and 8 and the design range hang on series 20 by number alone; left behind, they
    // would have no series.
    EXPECT_EQ(Rows(Db()->RDRuptureDiscs, "SeriesID", 20), 0);
    EXPECT_EQ(Rows(Db()->RDDesignRange, "SeriesID", 20), 0);
    EXPECT_FALSE(TreeRows().contains(QStringLiteral("Borg")));
    // A manufacturer without series goes without a question.
    Messages.clear();
    ClickTree(QStringLiteral("Leer"));
    // No answer is prepared; the empty message list shows that none was needed.
    Form->ActionDeleteManufacturer->trigger();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Rows(Db()->RDManufacturer), 1);
}

TEST_F(RuptureDiscDbEditorTest, SaveQuestionsNameTheRuptureDiscDatabase) {
    Open();
    ClickTree(QStringLiteral("Acme"), QStringLiteral("A-DIN"));
    // Setting an undo point is enough to make the database count as changed, so no record has to
    // be edited to get the save question.
    Form->SetUndoPoint(false);
    ASSERT_TRUE(Form->DBChanged());
    // Cancel has to stop the closing, so the close query returns false and the changes stay
    // unsaved.
    Answers = {mrCancel};
    EXPECT_FALSE(Form->FormFluvonCloseQuery());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Aenderungen in der Berstscheibendatenbank sichern?"));

    // "Speichern als" elsewhere asks whether the calculations shall use it.
    TMainOptions* o = UMainOptions::MainOptions();
    // Makes the opened folder the one the calculations use, so that saving to another folder is a
    // real change of database.
    o->SetRuptureDiscDBPath(Folder);
    Messages.clear();
    // From here on the file dialog hook answers with this folder instead of cancelling.
    ChosenFolder = OtherFolder;
    Answers = {mrYes};
    Form->ActionSaveAs->trigger();
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(
        QStringLiteral("Moechten Sie die neue Datenbank fuer die Rupture discs Berechnung")))
        << Messages[0].toStdString();
    EXPECT_TRUE(QFile::exists(OtherFolder + QStringLiteral("RDRuptureDiscs.CDS")));
    // Taking over the new folder also switches off the default path; the stored path alone would
    // not be used otherwise.
    EXPECT_FALSE(o->UseDefaultDBPath());
    // Both paths are cleaned, so a trailing slash makes no difference.
    EXPECT_EQ(QDir::cleanPath(o->RuptureDiscDBPath()), QDir::cleanPath(OtherFolder));
    EXPECT_FALSE(Form->DBChanged());
}

TEST_F(RuptureDiscDbEditorTest, ManufacturersThroughTheSharedManufacturerForm) {
    Open();
    QString title, shown;
    Probe().OnDialog = [&](QDialog& D) {
        auto* form = dynamic_cast<TFormEditManufacturer*>(&D);
        EXPECT_TRUE(form);
        // EXPECT does not stop the handler, so a wrong dialog is rejected here before the pointer
        // is used.
        if (!form) return int(QDialog::Rejected);
        title = form->windowTitle();
        shown = form->EditName()->text();
        form->EditName()->setText(QStringLiteral("Zeta"));
        // setText does not emit textEdited, which Qt sends only for input by the user, so the
        // signal is sent by hand for the form to take the change.
        emit form->EditName()->textEdited(QStringLiteral("Zeta"));
        form->EditLink(0)->setText(QStringLiteral("https://zeta.example"));
        emit form->EditLink(0)->textEdited(QStringLiteral("https://zeta.example"));
        form->accept();
        return form->result();
    };
    Form->ActionNewManufacturer->trigger();
    EXPECT_EQ(title, QStringLiteral("Hersteller"));
    EXPECT_EQ(shown, QStringLiteral("Neuer Hersteller"));
    ASSERT_EQ(Rows(Db()->RDManufacturer), 4);
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Zeta")));
    // The new maker is selected and has the number after the fixture's highest, 3.
    EXPECT_EQ(Form->ManufacturerId(), 4);
    {
        // The block ends the clone's life before the undo changes the table under it.
        TClientDataSet c;
        c.CloneCursor(Db()->RDManufacturer, true);
        ASSERT_TRUE(c.Locate(QStringLiteral("ManufacturerID"), 4));
        EXPECT_EQ(c.FieldByName(QStringLiteral("ManufacturerName"))->AsString(), "Zeta");
        EXPECT_EQ(c.FieldByName(QStringLiteral("EnglishLink"))->AsString(), "https://zeta.example");
    }
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(Rows(Db()->RDManufacturer), 3);
    EXPECT_FALSE(TreeRows().contains(QStringLiteral("Zeta")));

    // Cancelled, the edit is discarded.
    ClickTree(QStringLiteral("Borg"));
    // The name is changed in the form just as above, so the only difference is the reject() at the
    // end; the table must still say "Borg".
    Probe().OnDialog = [&](QDialog& D) {
        auto& form = static_cast<TFormEditManufacturer&>(D);
        form.EditName()->setText(QStringLiteral("Omega"));
        emit form.EditName()->textEdited(QStringLiteral("Omega"));
        form.reject();
        return form.result();
    };
    Form->ActionEditManufacturer->trigger();
    TClientDataSet c;
    c.CloneCursor(Db()->RDManufacturer, true);
    ASSERT_TRUE(c.Locate(QStringLiteral("ManufacturerID"), 2));
    EXPECT_EQ(c.FieldByName(QStringLiteral("ManufacturerName"))->AsString(), "Borg");
}

TEST_F(RuptureDiscDbEditorTest, SizeAndMaterialListsUnderTheDialogUndoPoint) {
    Open();
    QString dnCaption, dnGroup, matCaption;
    Probe().OnDialog = [&](QDialog& D) {
        auto* dn = dynamic_cast<TFormRDNewDN*>(&D);
        EXPECT_TRUE(dn);
        if (!dn) return int(QDialog::Rejected);
        dnCaption = dn->windowTitle();
        // isVisibleTo asks whether the box would be visible if the dialog were shown. isVisible
        // would be false here, because the dialog is never opened.
        for (QGroupBox* g : dn->findChildren<QGroupBox*>())
            if (g->isVisibleTo(dn) && g->title().contains(QStringLiteral("Datenbank")))
                dnGroup = g->title();
        // An entry written straight into the table, as the dialog does.
        Add(Db()->RDDNTable, {{"NominalDiameterID", 2},
                              {"StandardID", 1},
                              {"DNName", "DN 80"},
                              {"DNValue", 80.0},
                              {"ANSIDNName", "3\""},
                              {"ANSIDNValue", 76.2}});
        // The row is already in the table when the dialog is rejected, so cancelling has to take
        // it out again.
        return int(QDialog::Rejected);
    };
    Form->ActionEditDN->trigger();
    EXPECT_EQ(dnCaption, QStringLiteral("Nennweiten"));
    EXPECT_EQ(dnGroup, QStringLiteral("Nennweiten in der Datenbank"));
    // Cancelled: the dialog's own undo; no undo point of the window.
    EXPECT_EQ(Rows(Db()->RDDNTable), 1);
    // The undo point set for the dialog must be gone as well, or the user could undo a step that
    // never happened.
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());

    Probe().OnDialog = [&](QDialog& D) {
        auto* mat = dynamic_cast<TFormRDNewMat*>(&D);
        EXPECT_TRUE(mat);
        if (!mat) return int(QDialog::Rejected);
        matCaption = mat->windowTitle();
        Add(Db()->RDMaterial,
            {{"MaterialID", 2}, {"EnglishName", "Graphite"}, {"GermanName", "Graphit"}});
        // Accepted this time: the row stays, the database counts as changed, and the dialog's undo
        // point becomes an ordinary step that takes the material out again.
        return int(QDialog::Accepted);
    };
    Probe().ActionEditMat->trigger();
    EXPECT_EQ(matCaption, QStringLiteral("Materialien"));
    EXPECT_EQ(Rows(Db()->RDMaterial), 2);
    EXPECT_TRUE(Form->DBChanged());
    ASSERT_TRUE(Form->ActionUndoMain->isEnabled());
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(Rows(Db()->RDMaterial), 1);
}

TEST_F(RuptureDiscDbEditorTest, MergeSizeTablesBringsNominalSizesAndMaterials) {
    // The other database holds the same rows as the opened one and one more size and material. The
    // merge has to add the new ones without doubling "DN 50" and "Nickel".
    SaveFixture(OtherFolder, [](TDataModuleRuptureDiscsDB& D) {
        Fill(D);
        Add(D.RDDNTable, {{"NominalDiameterID", 7},
                          {"StandardID", 1},
                          {"DNName", "DN 100"},
                          {"DNValue", 100.0},
                          {"ANSIDNName", "4\""},
                          {"ANSIDNValue", 101.6},
                          {"ANSIOrigDNValue", 4.0}});
        Add(D.RDMaterial, {{"MaterialID", 9},
                           {"EnglishName", "Tantalum"},
                           {"GermanName", "Tantal"},
                           {"TypicalMaxTemperature", 250.0},
                           {"TemperatureDependenceID", 2}});
    });
    Open();
    QString path = OtherFolder;
    bool readOnly = false;
    // The source is loaded into the window's transfer instance first, since MergeSizeTables reads
    // from there and takes no argument.
    ASSERT_TRUE(Probe().aDMRDDB()->LoadDatabase(path, readOnly, true, false, false));
    Probe().MergeSizeTables();
    // Sorted, so the order in which the merge appends rows does not matter. The order is that of
    // text: "DN 100" comes before "DN 50".
    const auto names = [](TClientDataSet* Table, const char* Field) {
        QStringList list;
        TClientDataSet c;
        c.CloneCursor(Table, true);
        for (c.First(); !c.Eof(); c.Next())
            list << c.FieldByName(QString::fromLatin1(Field))->AsString();
        list.sort();
        return list;
    };
    EXPECT_EQ(names(Db()->RDDNTable, "DNName"), (QStringList{"DN 100", "DN 50"}));
    EXPECT_EQ(names(Db()->RDMaterial, "EnglishName"), (QStringList{"Nickel", "Tantalum"}));
    // The transfer instance is never the opened database.
    EXPECT_NE(static_cast<void*>(Probe().aDMRDDB()), static_cast<void*>(Db()));
}

// The commands offered whatever there is to act on say why they cannot
// act, on a maker without series and on an empty database, and change
// nothing.
TEST_F(RuptureDiscDbEditorTest, OfferedCommandsWithNothingToActOnSayWhy) {
    Open();
    ClickTree(QStringLiteral("Leer"));
    // The counts are taken before the loop and compared after it, so a deletion by any of the four
    // commands would show.
    const int series = Rows(Db()->RDSeries), makers = Rows(Db()->RDManufacturer);
    for (QAction* a : {Form->ActionDeleteSeries, Form->ActionDeleteValveOfSeries,
                       Form->ActionExportSeriesToExcel, Form->ActionExportManufacturerToExcel}) {
        SCOPED_TRACE(a->objectName().toStdString());
        // Cleared for each command, so that each must give the message itself and exactly once.
        Messages.clear();
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_EQ(Messages, QStringList{QStringLiteral("Der Hersteller Leer hat keine Baureihe.")});
    }
    EXPECT_EQ(Rows(Db()->RDSeries), series);
    EXPECT_EQ(Rows(Db()->RDManufacturer), makers);
    EXPECT_FALSE(Form->DBChanged());

    const QString empty = fDir.path() + QStringLiteral("/empty/");
    ASSERT_TRUE(QDir().mkpath(empty));
    SaveFixture(empty, [](TDataModuleRuptureDiscsDB&) {});
    // The window is destroyed and the lock released before the database is opened again from
    // another folder; Open() reads Folder, so that is changed first.
    Form.reset();
    Db()->Unlock();
    Folder = empty;
    Open();
    EXPECT_TRUE(TreeRows().isEmpty());
    for (QAction* a : {Form->ActionEditManufacturer, Form->ActionDeleteManufacturer,
                       Form->ActionDeleteSeries, Form->ActionExportSeriesToExcel,
                       Form->ActionExportManufacturerToExcel, Form->ActionDBToExcel}) {
        SCOPED_TRACE(a->objectName().toStdString());
        Messages.clear();
        // On an empty database a command may also be disabled. Only an enabled one has to explain
        // itself, with exactly one message.
        if (!a->isEnabled()) continue;
        a->trigger();
        EXPECT_EQ(Messages.size(), 1) << Messages.join(u'|').toStdString();
        // Which of the two texts appears is left open. value(0) gives an empty string when no
        // message came, so the check fails without reading past the end.
        EXPECT_TRUE(Messages.value(0) == u"Die Datenbank enthaelt keinen Hersteller." ||
                    Messages.value(0) == u"Die Datenbank enthaelt keine Baureihe.")
            << Messages.join(u'|').toStdString();
    }
    EXPECT_FALSE(Form->DBChanged());
}
