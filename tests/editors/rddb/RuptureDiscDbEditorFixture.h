// A small rupture-disc database in a folder of the test, the editor window
// opened on it, and the answers of the message boxes and folder dialogs.
#pragma once

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/settings/RegistryStore.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/FQDMInterface.h"
#include "core/windows/UMainOptions.h"
#include "editors/RuptureDiscDbEditor/fRuptureDiscDbEditor.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <grp.h>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

// The window with its dialogs answered by OnDialog (cancelled without it).
class TRuptureDiscProbe : public TFormRuptureDiscDbEditor {
public:
    // Runs in place of a dialog's event loop: it gets the dialog the window has just built, may
    // fill in its editors and returns the modal result. It stays set until replaced, so a handler
    // left from one step also answers the dialogs of the next.
    std::function<int(QDialog&)> OnDialog;
    int ExecuteDialog(QDialog& Dialog) override {
        return OnDialog ? OnDialog(Dialog) : int(QDialog::Rejected);
    }
};

// GoogleTest builds a new fixture object for each test, so the temporary folder, the messages and
// the answers start fresh. The data module behind Db(), the options and the registry value are
// shared by the whole process, which is why TearDown has to put them back.
class RuptureDiscDbEditorTest : public ::testing::Test {
protected:
    using TValues = std::vector<std::pair<const char*, QVariant>>;

    // Appends one row and posts it. Fields not named in Values stay unset, and an empty QVariant
    // writes an undefined value. The table's cursor is left on the new row.
    static void Add(TClientDataSet* Table, const TValues& Values) {
        Table->Append();
        for (const auto& [field, value] : Values)
            Table->FieldByName(QString::fromLatin1(field))->SetValue(value);
        Table->Post();
    }

    // Two makers with series of every standard and unit, one without series.
    static void Fill(TDataModuleRuptureDiscsDB& D) {
        Add(D.RDManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Acme"}});
        Add(D.RDManufacturer, {{"ManufacturerID", 2}, {"ManufacturerName", "Borg"}});
        Add(D.RDManufacturer, {{"ManufacturerID", 3}, {"ManufacturerName", "Leer"}});
        // The services and the operating ratio are the same for each series; only standard and
        // units vary, because the column tests depend on them.
        const auto series = [&D](int Id, int Man, const char* Name, int Standard, int Size,
                                 int Pressure, int Temperature) {
            Add(D.RDSeries, {{"SeriesID", Id},
                             {"ManufacturerID", Man},
                             {"SeriesName", Name},
                             {"StandardID", Standard},
                             {"SizeUnit", Size},
                             {"PressureUnit", Pressure},
                             {"TemperatureUnit", Temperature},
                             {"Gas", true},
                             {"Liquid", false},
                             {"OperatingRatio", 0.9}});
        };
        // SizeUnit deliberately contradicts the standard in the first two series: standard 1 is
        // shown in mm although SizeUnit is 2, standard 2 in inches although it is 1. Standards 3
        // and 4 follow SizeUnit.
        series(10, 1, "A-DIN", 1, 2, 1, 1);
        series(11, 1, "B-ANSI", 2, 1, 2, 2);
        series(12, 1, "C-Mix-mm", 3, 1, 1, 1);
        series(13, 1, "D-Mix-in", 4, 2, 1, 1);
        // The highest SeriesID is 20, so a series added by the editor is expected to become 21.
        series(20, 2, "Borg-Serie", 1, 1, 1, 1);
        // Size goes into both DNValue and DNOrigValue. The limits are variants so that a disc can
        // leave one undefined.
        const auto disc = [&D](int Id, int Series, double Size, const QVariant& TMax,
                               const QVariant& PMin, const QVariant& PMax, const char* Type,
                               const char* Flag) {
            Add(D.RDRuptureDiscs, {{"RDID", Id},
                                   {"SeriesID", Series},
                                   {"DNID", 1},
                                   {"DNValue", Size},
                                   {"DNOrigValue", Size},
                                   {"tMax", TMax},
                                   {"pMin", PMin},
                                   {"pMax", PMax},
                                   {"Type", Type},
                                   {"Flag", Flag}});
        };
        const QVariant none;
        disc(1, 10, 50, 100.0, 1.0, 2.5, "Typ A", "U");
        disc(2, 10, 80, none, 1.0, 4.0, "Typ B", "F");
        // Limits are stored in bar and °C even for the psi and °F series B-ANSI: pMin 1.0 is shown
        // there as 14.5038 and tMax 100 as 212.
        disc(3, 11, 2, 100.0, 1.0, none, "Typ A", "F");
        disc(4, 11, 3, none, 2.0, 6.0, "Typ B", "F");
        disc(5, 12, 25, 20.0, 0.5, 1.0, "Typ A", "F");
        disc(6, 13, 1, 20.0, 0.5, 1.0, "Typ A", "F");
        disc(7, 20, 100, 150.0, 3.0, 5.0, "Typ C", "F");
        disc(8, 20, 150, 150.0, 3.0, 5.0, "Typ C", "F");
        // Discs 4, 5 and 6 get no material row, so RDMatCross holds five rows, two of them for
        // series 10; emptying that series must leave three. The first pair is spelled out because
        // the loop's element type is deduced from it.
        for (const auto& [id, series] : {std::pair{1, 10}, {2, 10}, {3, 11}, {7, 20}, {8, 20}})
            Add(D.RDMatCross, {{"MatCrossID", id},
                               {"RDID", id},
                               {"SeriesID", series},
                               {"MaterialID", 1},
                               {"tMax", 100.0}});
        Add(D.RDMaterial, {{"MaterialID", 1},
                           {"EnglishName", "Nickel"},
                           {"GermanName", "Nickel"},
                           {"TypicalMaxTemperature", 400.0},
                           {"TemperatureDependenceID", 1}});
        Add(D.RDDNTable, {{"NominalDiameterID", 1},
                          {"StandardID", 1},
                          {"DNName", "DN 50"},
                          {"DNValue", 50.0},
                          {"ANSIDNName", "2\""},
                          {"ANSIDNValue", 50.8},
                          {"ANSIOrigDNValue", 2.0}});
        // Only series 10 and 20 get a design range and a burst tolerance. They are the ones the
        // delete tests empty or remove, and these dependent rows have to go and come back with
        // them.
        for (int series : {10, 20}) {
            Add(D.RDDesignRange, {{"DesignRangeID", series},
                                  {"SeriesID", series},
                                  {"RangeNo", 1},
                                  {"DesignRange", "P5/10"}});
            Add(D.RDBurstTolerance, {{"BurstToleranceID", series},
                                     {"SeriesID", series},
                                     {"ToleranceNo", 1},
                                     {"BurstTolerance", "5"}});
        }
    }

    // Builds the database in a module of its own and writes it to Folder, so the shared module
    // behind Db() is not touched and the window later reads real files.
    static void SaveFixture(const QString& Folder,
                            const std::function<void(TDataModuleRuptureDiscsDB&)>& Fill) {
        TDataModuleRuptureDiscsDB tables;
        // Without the change log the rows go in as plain data, so the saved tables do not start
        // with a list of pending insertions.
        for (TClientDataSet* t : tables.ClientDataSets())
            t->SetLogChanges(false);
        Fill(tables);
        QString path = Folder;
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_TRUE(tables.SaveDatabase(path, true, false, false, false));
    }

    // Writes the group name the maker right depends on. Granting uses the effective group of the
    // running process, refusing a name meant to match no group. Call it before Open(), as the
    // maker mode test does.
    static void GrantMakerMode(bool Grant) {
        TRegistry registry(BasicDecl::cRootKeyMachine);
        ASSERT_TRUE(registry.OpenKey(
            u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("General"), true));
        // The result is null when the group id has no entry; the refusing name is then written
        // even if Grant is true.
        const group* g = ::getgrgid(::getegid());
        registry.WriteString(QStringLiteral("MakerGroup"),
                             Grant && g ? QString::fromLocal8Bit(g->gr_name)
                                        : QStringLiteral("fluvon-keine-gruppe-4711"));
    }

    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        // The trailing slash matters: file names are appended directly, as in ChosenFolder +
        // "RDRuptureDiscs.CDS".
        Folder = fDir.path() + QStringLiteral("/db/");
        OtherFolder = fDir.path() + QStringLiteral("/other/");
        ASSERT_TRUE(QDir().mkpath(Folder));
        ASSERT_TRUE(QDir().mkpath(OtherFolder));
        SaveFixture(Folder, Fill);
        // The hooks capture this fixture, so TearDown must remove them before the object goes
        // away. This one records the text and answers in the place of the user.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            // The message table's one report, once a process, that the test
            // program has no table of its own beside it.
            if (Content.Text.endsWith(QStringLiteral("FLUVONMessages.CDS not found!")))
                return TModalResult(mrOk);
            Messages << Content.Text;
            // Without a prepared answer a question whose default button is Yes is answered Yes,
            // everything else OK. A test that needs No or Cancel has to fill Answers first.
            if (Answers.empty()) return TModalResult(Content.DefaultButton == mbYes ? mrYes : mrOk);
            // Answers are used up from the front, one for each recorded message box.
            const TModalResult r = Answers.front();
            Answers.erase(Answers.begin());
            return r;
        });
        YRKProcs::SetMessageHook(
            [this](const QString& Text, YRKProcs::TProcsMessageType) { Messages << Text; });
        // An empty ChosenFolder acts as a cancelled file dialog. Otherwise the dialog returns the
        // disc table's file in that folder.
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog& Dialog) {
            if (ChosenFolder.isEmpty()) return false;
            Dialog.FileName = ChosenFolder + QStringLiteral("RDRuptureDiscs.CDS");
            return true;
        });
        // The save test changes both options, so their old values are kept here for TearDown.
        TMainOptions* o = UMainOptions::MainOptions();
        fOldFolder = o->RuptureDiscDBPath();
        fOldUseDefault = o->UseDefaultDBPath();
        GrantMakerMode(false);
    }

    void TearDown() override {
        // The window goes first, while the hooks it may call and the tables it shows are still in
        // place.
        Form.reset();
        FQDMInterface::SetDBFileDialogHook(nullptr);
        YRKComCtrls::SetMessageDlgHook(nullptr);
        YRKProcs::SetMessageHook(nullptr);
        TDataModuleRuptureDiscsDB* db = DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
        // The data module outlives the window, so its lock, open edits and filters are cleared by
        // hand; otherwise the next test would start with them.
        db->Unlock();
        for (TClientDataSet* t : db->ClientDataSets()) {
            t->CheckBrowseMode();
            t->SetFiltered(false);
        }
        TMainOptions* o = UMainOptions::MainOptions();
        o->SetUseDefaultDBPath(fOldUseDefault);
        o->SetRuptureDiscDBPath(fOldFolder);
        GrantMakerMode(false);
    }

    // Opens the window on the current value of Folder, which a test may change beforehand. The
    // form has to be created before it is initialized. Any earlier window is destroyed by the
    // reset.
    TRuptureDiscProbe& Open() {
        auto* form = new TRuptureDiscProbe();
        Form.reset(form);
        Form->FormFluvonCreate();
        Form->Initialize(Folder, false);
        return *form;
    }
    TRuptureDiscProbe& Probe() { return *Form; }
    // The module the window edits, as opposed to the separate instances used for saving and for
    // checking saved files.
    static TDataModuleRuptureDiscsDB* Db() { return DMRuptureDiscsDB::DataModuleRuptureDiscsDB(); }

    // The tree's rows: "Maker" and "Maker/Series".
    QStringList TreeRows() const {
        QStringList rows;
        // Walks the two levels in display order: a maker, then its series. A maker without series
        // gives a single row, such as "Leer".
        QStandardItemModel* m = Form->TreeModel;
        for (int r = 0; r < m->rowCount(); ++r) {
            rows << m->item(r)->text();
            for (int c = 0; c < m->item(r)->rowCount(); ++c)
                rows << m->item(r)->text() + u'/' + m->item(r)->child(c)->text();
        }
        return rows;
    }
    // Without a series name the maker's own row is returned. The index is invalid when nothing
    // matches, which ClickTree checks.
    QModelIndex TreeRow(const QString& Maker, const QString& Series = QString()) const {
        QStandardItemModel* m = Form->TreeModel;
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->item(r)->text() != Maker) continue;
            if (Series.isEmpty()) return m->item(r)->index();
            for (int c = 0; c < m->item(r)->rowCount(); ++c)
                if (m->item(r)->child(c)->text() == Series) return m->item(r)->child(c)->index();
        }
        return {};
    }
    void ClickTree(const QString& Maker, const QString& Series = QString()) {
        const QModelIndex i = TreeRow(Maker, Series);
        ASSERT_TRUE(i.isValid()) << Maker.toStdString() << "/" << Series.toStdString();
        // Setting the current index does not emit clicked, so the signal is sent by hand after it,
        // in the order of a real click.
        Form->cxDBTreeList1->setCurrentIndex(i);
        emit Form->cxDBTreeList1->clicked(i);
    }
    // Field names are compared without regard to case. The result is -1 when the grid has no such
    // column; the cast requires a view whose model is a TDBGridModel.
    static int ColumnIndex(QTableView* View, const QString& Field) {
        auto* grid = static_cast<TDBGridModel*>(View->model());
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->ColumnFieldName(c).compare(Field, Qt::CaseInsensitive) == 0) return c;
        return -1;
    }
    // The displayed texts from top to bottom, after unit conversion; an undefined value is an
    // empty string. A missing column gives an empty list, just as a grid without rows does.
    static QStringList Column(QTableView* View, const QString& Field) {
        QStringList texts;
        const int c = ColumnIndex(View, Field);
        if (c < 0) return texts;
        for (int r = 0; r < View->model()->rowCount(); ++r)
            texts << View->model()->index(r, c).data().toString();
        return texts;
    }
    static QString Header(QTableView* View, const QString& Field) {
        return View->model()->headerData(ColumnIndex(View, Field), Qt::Horizontal).toString();
    }
    // Panel 0 counts the series of the chosen maker, panel 1 the discs.
    QString Status(int Panel) const { return Form->StatusBar1->Panels(Panel)->Text(); }
    static int Rows(TClientDataSet* Table, const char* Field = nullptr, int Value = 0) {
        TClientDataSet c;
        // Counting on a clone leaves the table's own cursor alone. Reset drops the filter and
        // index settings of the source, so rows hidden by the window's current selection are
        // counted too.
        c.CloneCursor(Table, true);
        int n = 0;
        // Without Field each row counts and Value is ignored.
        for (c.First(); !c.Eof(); c.Next())
            if (!Field || c.FieldByName(QString::fromLatin1(Field))->AsInteger() == Value) ++n;
        return n;
    }

    QTemporaryDir fDir;
    QString Folder;
    QString OtherFolder;
    QString ChosenFolder;
    // Texts from both message hooks in the order they came. Tests clear it between steps to check
    // one command at a time.
    QStringList Messages;
    std::vector<TModalResult> Answers;
    std::unique_ptr<TRuptureDiscProbe> Form;
    QString fOldFolder;
    bool fOldUseDefault = true;
};
