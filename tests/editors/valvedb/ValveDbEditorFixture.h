// A small control-valve database in a folder of the test, the editor window
// opened on it, and the answers of the message boxes and folder dialogs.
#pragma once

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/RegistryStore.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/FQDMInterface.h"
#include "core/database/dmValveDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/windows/UMainOptions.h"
#include "editors/ValveDbEditor/fValveDbEditor.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The window with the record commands written down, and run only when Run
// is set; the record dialogs answered by OnDialog (Cancel without one).
class TFormValveDbEditorProbe : public TFormValveDbEditor {
public:
    // Names of the record commands in call order. They are added whether or not Run is set, so a
    // test can check which command an action reached without the base command running.
    QStringList Ran;
    bool Run = false;
    std::function<int(QDialog& Dialog)> OnDialog;
    // Holds the class name of each record dialog and the word ShowAllCurves in one list, so the
    // order of dialogs and curve displays can be checked together.
    QStringList Dialogs;
// One argument gives both the name of the override and, through #Name, the text added to Ran:
// PROBE(NewValve) defines NewValve() and adds "NewValve". The entry is written before the base
// command runs, so a command called from within another one is listed after it. The qualified call
// is needed because a plain Name() would call the override again without end.
#define PROBE(Name)                                                                                \
    void Name() override {                                                                         \
        Ran << QStringLiteral(#Name);                                                              \
        if (Run) TFormValveDbEditor::Name();                                                       \
    }
    PROBE(EditValve)
    PROBE(NewValve)
    PROBE(EditSeries)
    PROBE(NewSeries)
    PROBE(EditManufacturer)
    PROBE(NewManufacturer)
    PROBE(DeleteValve)
    PROBE(DeleteSeries)
    PROBE(DeleteManufacturer)
#undef PROBE
    std::function<void(TFormEditValve& Dialog)> OnShowCurves;
    // The base version is not called, not even with Run set; a test that needs something done with
    // the dialog does it in OnShowCurves.
    void ShowAllCurves(TFormEditValve& Dialog) override {
        Dialogs << QStringLiteral("ShowAllCurves");
        if (OnShowCurves) OnShowCurves(Dialog);
    }
    // The dialog is not executed here. OnDialog receives it fully built, may fill it in, and
    // returns the modal result the calling command goes on with.
    int ExecuteRecordDialog(QDialog& Dialog) override {
        Dialogs << QString::fromLatin1(Dialog.metaObject()->className());
        return OnDialog ? OnDialog(Dialog) : int(mrCancel);
    }
    // The file dialogs: their titles, and the answers of OnFileDialog
    // (cancel without one).
    std::function<bool(QFileDialog& Dialog, QString& FileName)> OnFileDialog;
    QStringList FileDialogs;
    // The title is noted before the answer, so cancelled dialogs are listed too. OnFileDialog must
    // write FileName itself when it returns true.
    bool ExecuteFileDialog(QFileDialog& Dialog, QString& FileName) override {
        FileDialogs << Dialog.windowTitle();
        return OnFileDialog ? OnFileDialog(Dialog, FileName) : false;
    }
};

// Each test has its own folder and window, but the valve data module, the message hooks, the main
// options and the stored settings belong to the process. SetUp and TearDown therefore have to
// leave these as the next test expects them.
class ValveDbEditorTest : public ::testing::Test {
protected:
    using TValues = std::vector<std::pair<const char*, QVariant>>;

    // Adds one record. A field not named in Values is not touched, which is how the fixture gets
    // records without a Flag, a Cvs or a SortCategory.
    static void Add(TClientDataSet* Table, const TValues& Values) {
        Table->Append();
        for (const auto& [field, value] : Values)
            Table->FieldByName(QString::fromLatin1(field))->SetValue(value);
        Table->Post();
    }

    // The fixture database: three makers (one without series), a protected
    // series, user and implausible valves, a valve with an inlet size.
    static void Fill(TDataModuleVDB& D) {
        // Logging is switched off before the first record is added, so that the fixture's own rows
        // do not enter the change logs as edits.
        for (TClientDataSet* t : D.ClientDataSets())
            t->SetLogChanges(false);
        Add(D.FOVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Alpha Armaturen"}});
        Add(D.FOVManufacturer, {{"ManufacturerID", 2}, {"ManufacturerName", "Beta"}});
        // No series below refers to maker 3; series 10 to 13 belong to maker 1, and 20 and 21 to
        // maker 2.
        Add(D.FOVManufacturer, {{"ManufacturerID", 3}, {"ManufacturerName", "Leerer Hersteller"}});
        // The four series of maker 1 differ in KvOrCv: 1, 0, 2 and 4 in the order added. Series 10
        // holds valves 1 to 3 and series 11 holds valve 4; the others have no valves.
        Add(D.FOVSeries, {{"SeriesID", 10},
                          {"ManufacturerID", 1},
                          {"SeriesName", "Globe A"},
                          {"StandardId", 1},
                          {"ValveTypeId", 1},
                          {"FlowDirection", 1},
                          {"KvOrCv", 1},
                          {"SortCategory", 0}});
        Add(D.FOVSeries, {{"SeriesID", 11},
                          {"ManufacturerID", 1},
                          {"SeriesName", "Rotary B"},
                          {"StandardId", 1},
                          {"ValveTypeId", 0},
                          {"FlowDirection", 7},
                          {"KvOrCv", 0}});
        Add(D.FOVSeries, {{"SeriesID", 12},
                          {"ManufacturerID", 1},
                          {"SeriesName", "Cv Only"},
                          {"StandardId", 1},
                          {"ValveTypeId", 12},
                          {"KvOrCv", 2},
                          {"FlowDirection", 2}});
        Add(D.FOVSeries, {{"SeriesID", 13},
                          {"ManufacturerID", 1},
                          {"SeriesName", "Both Kv Cv"},
                          {"StandardId", 1},
                          {"ValveTypeId", 3},
                          {"KvOrCv", 4}});
        // The two series of maker 2 differ in SortCategory, -1 here and 0 in the next one.
        Add(D.FOVSeries, {{"SeriesID", 20},
                          {"ManufacturerID", 2},
                          {"SeriesName", "Geheim P"},
                          {"SortCategory", -1}});
        Add(D.FOVSeries, {{"SeriesID", 21},
                          {"ManufacturerID", 2},
                          {"SeriesName", "Offen"},
                          {"SortCategory", 0}});
        // The larger size has the smaller id, DN 50 with id 1 and DN 25 with id 2, so sorting by
        // id and sorting by DNValue give different orders.
        Add(D.FOVDNTable, {{"NominalDiameterId", 1},
                           {"StandardId", 1},
                           {"DNName", "DN 50"},
                           {"DNValue", 50.0},
                           {"ANSIDNName", "2\""},
                           {"ANSIDNValue", 2.0}});
        Add(D.FOVDNTable, {{"NominalDiameterId", 2},
                           {"StandardId", 1},
                           {"DNName", "DN 25"},
                           {"DNValue", 25.0},
                           {"ANSIDNName", "1\""},
                           {"ANSIDNValue", 1.0}});
        Add(D.FOVBase, {{"VALVEID", 1},
                        {"SeriesID", 10},
                        {"NominalDiameterId", 1},
                        {"DNValue", 50.0},
                        {"KVS", 10.0},
                        {"Cvs", 10.0},
                        {"CharTypeID", 5},
                        {"Flag", "U"}});
        // Same series and size as valve 1, so KVS (16 against 10), characteristic and flags tell
        // the two apart. This record also has no Cvs and is the only one with Valid set.
        Add(D.FOVBase, {{"VALVEID", 2},
                        {"SeriesID", 10},
                        {"NominalDiameterId", 1},
                        {"DNValue", 50.0},
                        {"KVS", 16.0},
                        {"CharTypeID", 0},
                        {"Valid", "I"},
                        {"Flag", "F"}});
        Add(D.FOVBase, {{"VALVEID", 3},
                        {"SeriesID", 10},
                        {"NominalDiameterId", 2},
                        {"DNValue", 25.0},
                        {"KVS", 4.0},
                        {"Cvs", 4.0},
                        {"CharTypeID", 1},
                        {"Flag", "F"}});
        // The only valve with DNInlet, and one without a Flag.
        Add(D.FOVBase, {{"VALVEID", 4},
                        {"SeriesID", 11},
                        {"NominalDiameterId", 1},
                        {"DNInlet", 2},
                        {"DNValue", 50.0},
                        {"KVS", 30.0},
                        {"CharTypeID", 2}});
    }

    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        // The folders end in a slash because file names are appended to them directly, as the
        // folder dialog hook does with ChosenFolder.
        Folder = fDir.path() + QStringLiteral("/db/");
        OtherFolder = fDir.path() + QStringLiteral("/other/");
        ASSERT_TRUE(QDir().mkpath(Folder));
        ASSERT_TRUE(QDir().mkpath(OtherFolder));
        {
            // The tables live only in this block. They are written to the folder and destroyed, so
            // the window later has to load its data from the files. The local path keeps Folder
            // unchanged whatever the call does with its argument.
            TDataModuleVDB tables;
            Fill(tables);
            QString path = Folder;
            ASSERT_TRUE(tables.SaveValveDatabase(path, true, false, false, false));
        }
        ForgetSettings();
        // Message boxes are answered from the front of Answers, one entry per box. With Answers
        // holding mrNo and mrCancel, the first box gets No and the second Cancel; a third gets Yes
        // if that is its default button, otherwise OK.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            if (Answers.empty()) return TModalResult(Content.DefaultButton == mbYes ? mrYes : mrOk);
            const TModalResult r = Answers.front();
            Answers.erase(Answers.begin());
            return TModalResult(r);
        });
        YRKProcs::SetMessageHook(
            [this](const QString& Text, YRKProcs::TProcsMessageType) { Messages << Text; });
        // ChosenFolder is read when the dialog is asked for, so a test can set or change it after
        // SetUp. Empty means cancelled.
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog& Dialog) {
            if (ChosenFolder.isEmpty()) return false;
            Dialog.FileName = ChosenFolder + QStringLiteral("FOVBase.CDS");
            return true;
        });
        fOldOptionsFolder = UMainOptions::MainOptions()->ControlValvesDBPath();
        fOldUseDefault = UMainOptions::MainOptions()->UseDefaultDBPath();
    }

    void TearDown() override {
        // The window goes first: its table clones must not outlive the cleared data, and the hooks
        // still answer any message raised while it closes.
        Form.reset();
        FQDMInterface::SetDBFileDialogHook(nullptr);
        YRKComCtrls::SetMessageDlgHook(nullptr);
        YRKProcs::SetMessageHook(nullptr);
        TDataModuleVDB* db = dmValveDB::DataModuleVDB();
        // The data module outlives the window. Locks, unfinished edits, filters, records and save
        // points are removed here so that none of them reaches the next test.
        db->Unlock();
        for (TClientDataSet* t : db->ClientDataSets()) {
            t->CheckBrowseMode();
            t->SetFiltered(false);
        }
        db->ClearValveDatabase();
        db->CDSFuncs()->ClearSavePoints();
        UMainOptions::MainOptions()->SetUseDefaultDBPath(fOldUseDefault);
        UMainOptions::MainOptions()->SetControlValvesDBPath(fOldOptionsFolder);
        // Runs after the window is gone, so settings stored during the test or on closing are
        // removed as well.
        ForgetSettings();
    }

    static void ForgetSettings() {
        for (const teFQRegistryFields field : {ofCVManufacturer, ofCVSeries})
            uRegisterOptions::MainSettingsManager().DeleteValue(rkFileDialog, field, rrmOnlyUser);
        uRegisterOptions::RegDelAllValues(QStringLiteral("ValveDbEditor"));
    }
    // Stores names, not ids, in the two values that ForgetSettings deletes. SetUp clears them, so
    // call this from the test itself.
    static void RememberLastSeries(const QString& Manufacturer, const QString& Series) {
        uRegisterOptions::MainSettingsManager().WriteString(rkFileDialog, ofCVManufacturer,
                                                            Manufacturer, rrmOnlyUser);
        uRegisterOptions::MainSettingsManager().WriteString(rkFileDialog, ofCVSeries, Series,
                                                            rrmOnlyUser);
    }

    // The fixture owns the window. A second call builds the new window before the old one is
    // destroyed, and references from the earlier call are then invalid. OnDialog and Run can be
    // set only after Initialize has finished.
    TFormValveDbEditorProbe& Open() {
        Form = std::make_unique<TFormValveDbEditorProbe>();
        Form->Initialize(Folder, false);
        return *Form;
    }

    // The tree's rows: "Maker" and "Maker/Series".
    QStringList TreeRows() const {
        // Each maker is followed directly by its series, as in "Alpha Armaturen", "Alpha
        // Armaturen/Globe A". A maker without series gives a single row.
        QStringList rows;
        QStandardItemModel* m = Form->TreeModel;
        for (int r = 0; r < m->rowCount(); ++r) {
            rows << m->item(r)->text();
            for (int c = 0; c < m->item(r)->rowCount(); ++c)
                rows << m->item(r)->text() + u'/' + m->item(r)->child(c)->text();
        }
        return rows;
    }
    // The series tree row of a series.
    QModelIndex TreeRow(const QString& Maker, const QString& Series = QString()) const {
        // Names must match exactly, including case. Without a Series the maker's own row is
        // returned; if nothing matches, the index is invalid, which ClickTree reports.
        QStandardItemModel* m = Form->TreeModel;
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->item(r)->text() != Maker) continue;
            if (Series.isEmpty()) return m->item(r)->index();
            for (int c = 0; c < m->item(r)->rowCount(); ++c)
                if (m->item(r)->child(c)->text() == Series) return m->item(r)->child(c)->index();
        }
        return {};
    }
    // Clicks a tree row as the user does.
    void ClickTree(const QString& Maker, const QString& Series = QString()) {
        const QModelIndex i = TreeRow(Maker, Series);
        ASSERT_TRUE(i.isValid()) << Maker.toStdString() << "/" << Series.toStdString();
        // Setting the current index does not emit clicked, so the signal is sent by hand, and only
        // afterwards, so that a handler reading the current row finds the new one. The assertion
        // above ends only this helper, not the calling test.
        Form->cxDBTreeList1->setCurrentIndex(i);
        emit Form->cxDBTreeList1->clicked(i);
    }
    // The texts a grid shows in one column, row by row.
    static QStringList Column(QTableView* View, const QString& Field) {
        // The view's model must be a TDBGridModel, as the cast is unchecked. An unknown field
        // gives an empty list, just like a grid without rows; ColumnIndex tells the two apart by
        // returning -1.
        QStringList texts;
        QAbstractItemModel* m = View->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            auto* grid = static_cast<TDBGridModel*>(m);
            if (grid->ColumnFieldName(c).compare(Field, Qt::CaseInsensitive) != 0) continue;
            for (int r = 0; r < m->rowCount(); ++r)
                texts << m->index(r, c).data().toString();
        }
        return texts;
    }
    static int ColumnIndex(QTableView* View, const QString& Field) {
        auto* grid = static_cast<TDBGridModel*>(View->model());
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->ColumnFieldName(c).compare(Field, Qt::CaseInsensitive) == 0) return c;
        return -1;
    }
    QString Status(int Panel) const { return Form->StatusBar->Panels(Panel)->Text(); }
    QString DataStatus(int Panel) const { return Form->StatusBarData->Panels(Panel)->Text(); }

    // A change through the window's valve clone, after its undo point.
    void EditKvs(int ValveId, double Kvs, const QString& Hint = QString()) {
        // The undo point comes before the edit so that undoing returns to the old KVS.
        Form->AddUndoPoint(false, Hint);
        TClientDataSet* v = Form->cdsBaseClone;
        ASSERT_TRUE(v->Locate(QStringLiteral("VALVEID"), ValveId));
        v->Edit();
        v->FieldByName(QStringLiteral("KVS"))->SetAsFloat(Kvs);
        v->Post();
    }
    static double StoredKvs(int ValveId) {
        TClientDataSet c;
        // A clone has its own cursor, so the search does not move the record position of the
        // shared table. EXPECT is used because ASSERT cannot be used in a function that returns a
        // value.
        c.CloneCursor(dmValveDB::DataModuleVDB()->FOVBase, true);
        EXPECT_TRUE(c.Locate(QStringLiteral("VALVEID"), ValveId));
        return c.FieldByName(QStringLiteral("KVS"))->AsFloat();
    }
    // The KVS of a valve as the table file in Dir holds it.
    static double KvsInFile(const QString& Dir, int ValveId) {
        // A separate module reads the files, leaving the editor's tables alone. After EditKvs(1,
        // 12.5) and before any save, StoredKvs(1) gives 12.5 while this still gives 10. The result
        // is -1 if the database cannot be loaded and -2 if it has no such valve.
        TDataModuleVDB other;
        QString path = Dir;
        bool readOnly = false;
        if (!other.LoadValveDatabase(path, readOnly, true, false, {}, false, true)) return -1;
        TClientDataSet c;
        c.CloneCursor(other.FOVBase, true);
        if (!c.Locate(QStringLiteral("VALVEID"), ValveId)) return -2;
        return c.FieldByName(QStringLiteral("KVS"))->AsFloat();
    }

    // Deletes the folder with its files when the fixture is destroyed, which is after TearDown has
    // closed the window.
    QTemporaryDir fDir;
    QString Folder;
    QString OtherFolder;
    QString ChosenFolder;
    QStringList Messages;
    std::vector<TModalResult> Answers;
    std::unique_ptr<TFormValveDbEditorProbe> Form;
    QString fOldOptionsFolder;
    bool fOldUseDefault = true;
};
