// Small actuated-valve, electric-actuator and pneumatic-actuator databases
// in folders of the test, the editor windows opened on them, and the answers
// of the message boxes and folder dialogs.
#pragma once

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/settings/RegistryStore.h"
#include "core/database/DMAVActuator.h"
#include "core/database/DMActValve.h"
#include "core/database/DMElAct.h"
#include "core/database/FQDMInterface.h"
#include "core/windows/UMainOptions.h"
#include "editors/devices/fActValveDbEditor.h"
#include "editors/devices/fActuatorDbEditor.h"
#include "editors/devices/fElActuatorDbEditor.h"

#include <QAction>
#include <QDir>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <grp.h>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

// Writes three small device databases to a temporary folder and lets tests drive a real editor
// window on them without anyone at the screen. SetUp saves the tables, routes message boxes and
// the folder dialog to hooks, and remembers the global database paths; TearDown destroys the
// window before it removes the hooks and restores the shared state. A test calls Open, which hands
// the window to Form, then works through tree clicks and actions and compares what the window
// shows with what the data modules hold. Answers has to be filled before the command that asks,
// and Messages collects texts until a test clears it.
class DeviceDbEditorTest : public ::testing::Test {
protected:
    using TValues = std::vector<std::pair<const char*, QVariant>>;

    // Fields missing from Values are never assigned, so they stay null after Post. The tests rely
    // on this, for instance where a SortCategory that was left out must read as null and not as 0.
    static void Add(TClientDataSet* Table, const TValues& Values) {
        Table->Append();
        for (const auto& [field, value] : Values)
            Table->FieldByName(QString::fromLatin1(field))->SetValue(value);
        Table->Post();
    }

    // Three makers: one with visible and protected series, one whose only
    // series is protected, one without series.
    static void FillValves(TDataModuleActValve& D) {
        Add(D.FAVVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Alpha"}});
        Add(D.FAVVManufacturer, {{"ManufacturerID", 2}, {"ManufacturerName", "Beta"}});
        Add(D.FAVVManufacturer, {{"ManufacturerID", 3}, {"ManufacturerName", "Leer"}});
        // SortCategory decides what is shown: the editor's filter takes values from 0 up and null.
        // Series 10 holds 0, series 11 and 13 leave it null, and series 12 and 20 hold -1, so
        // Alpha shows three of its four series normally and all four in maker mode.
        Add(D.FAVVSeries, {{"SeriesID", 10},
                           {"ManufacturerID", 1},
                           {"SeriesName", "A-Klappe"},
                           {"StandardID", 1},
                           {"ValveTypeID", 3},
                           {"Vdesign", 13},
                           {"SeatType", 2},
                           {"SortCategory", 0}});
        Add(D.FAVVSeries, {{"SeriesID", 11},
                           {"ManufacturerID", 1},
                           {"SeriesName", "B-Kugel"},
                           {"StandardID", 2},
                           {"ValveTypeID", 4},
                           {"Vdesign", 2},
                           {"SeatType", 1}});
        Add(D.FAVVSeries, {{"SeriesID", 12},
                           {"ManufacturerID", 1},
                           {"SeriesName", "C-Geheim"},
                           {"ValveTypeID", 12},
                           {"SortCategory", -1}});
        // No valve refers to series 13, which gives the deletion tests an empty series.
        Add(D.FAVVSeries, {{"SeriesID", 13},
                           {"ManufacturerID", 1},
                           {"SeriesName", "D-Zehn"},
                           {"ValveTypeID", 3},
                           {"Vdesign", 10}});
        Add(D.FAVVSeries, {{"SeriesID", 20},
                           {"ManufacturerID", 2},
                           {"SeriesName", "P-Geheim"},
                           {"SortCategory", -1}});
        // DN 50 is stored before DN 25 on purpose for the size lists: they are expected as DN 25,
        // DN 50, so a list that merely kept the record order would fail.
        Add(D.FAVDNTable, {{"NominalDiameterId", 1},
                           {"StandardId", 1},
                           {"DNName", "DN 50"},
                           {"DNValue", 50.0},
                           {"ANSIDNName", "2\""},
                           {"ANSIDNValue", 2.0}});
        Add(D.FAVDNTable, {{"NominalDiameterId", 2},
                           {"StandardId", 1},
                           {"DNName", "DN 25"},
                           {"DNValue", 25.0},
                           {"ANSIDNName", "1\""},
                           {"ANSIDNValue", 1.0}});
        // The only pressure class belongs to standard 1. A series of standard 2, such as 11,
        // therefore finds no class at all.
        Add(D.FAVPNTable,
            {{"PressureClassID", 1}, {"PNName", "PN 16"}, {"StandardId", 1}, {"PNValue", 16.0}});
        // Series 10 and 11 get two valves each and series 12 gets one. Only valve 1 is flagged "U"
        // and only valve 5 has no flag, so setting "F" changes one record in series 10 and
        // afterwards one more across all devices.
        Add(D.FAVValve, {{"VID", 1}, {"VMID", 1}, {"VSID", 10}, {"DNID", 1}, {"DNValue", 50.0},
                         {"PNID", 1}, {"PNValue", 16.0}, {"Flag", "U"}});
        Add(D.FAVValve, {{"VID", 2}, {"VMID", 1}, {"VSID", 10}, {"DNID", 2}, {"DNValue", 25.0},
                         {"PNID", 1}, {"PNValue", 16.0}, {"Flag", "F"}});
        Add(D.FAVValve, {{"VID", 3}, {"VMID", 1}, {"VSID", 11}, {"DNID", 1}, {"DNValue", 50.0},
                         {"AddDescription", "Sonderausfuehrung"}, {"Flag", "F"}});
        Add(D.FAVValve, {{"VID", 4}, {"VMID", 1}, {"VSID", 11}, {"DNID", 2}, {"DNValue", 25.0},
                         {"Flag", "F"}});
        Add(D.FAVValve, {{"VID", 5}, {"VMID", 1}, {"VSID", 12}, {"DNID", 2}, {"DNValue", 25.0}});
    }

    static void FillElectric(TDataModuleEActuator& D) {
        Add(D.FAEManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Elektro"}});
        Add(D.FAESeries, {{"SID", 1},
                          {"MID", 1},
                          {"SeriesName", "AM"},
                          {"Corrosion", 8},
                          {"NEMAProtection", 17},
                          {"ExGroupIEC", ";IIA;IIB;"},
                          {"ExTempClass", 0}});
        Add(D.FAESeries, {{"SID", 2}, {"MID", 1}, {"SeriesName", "BM"}, {"Corrosion", 1}});
        // The keys run from 1 to 3, so a record added by a test is expected under key 4.
        Add(D.FAEActuator,
            {{"EID", 1}, {"SID", 1}, {"MID", 1}, {"Model", "AM 05"}, {"PowerSupply", 1}});
        Add(D.FAEActuator, {{"EID", 2},
                            {"SID", 1},
                            {"MID", 1},
                            {"Model", "AM 10"},
                            {"PowerSupply", 3},
                            {"MinTorque", 5.0},
                            {"MaxOpT50", 30.0}});
        Add(D.FAEActuator, {{"EID", 3},
                            {"SID", 2},
                            {"MID", 1},
                            {"Model", "BM 1"},
                            {"PowerSupply", 2},
                            {"MinOpT50", 12.0}});
    }

    static void FillPneumatic(TDataModuleAVActuator& D) {
        Add(D.FAVActManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Pneuma"}});
        // The two series differ in SerActing. With 2 the record dialog has no editor for STS, with
        // 1 it has one, and the record tests depend on both cases.
        Add(D.FAVActSeries, {{"SID", 1},
                             {"MID", 1},
                             {"SeriesName", "Doppel"},
                             {"SerActing", 2},
                             {"SerDrive", 2},
                             {"SerATypeID", 4}});
        Add(D.FAVActSeries, {{"SID", 2},
                             {"MID", 1},
                             {"SeriesName", "Feder"},
                             {"SerActing", 1},
                             {"SerDrive", 1},
                             {"SerATypeID", 2}});
        Add(D.FAVActuator, {{"AID", 1}, {"SID", 1}, {"MID", 1}, {"Model", "D 1"}});
        Add(D.FAVActuator,
            {{"AID", 2}, {"SID", 2}, {"MID", 1}, {"Model", "F 1"}, {"STS", 10.0}, {"Flag", "U"}});
    }

    // Fills a module of its own, not the shared one the editors use, so the editor later gets the
    // rows only by loading the files. The function returns void because the ASSERT macros need
    // that.
    template <class TModule>
    static void SaveFixture(const QString& Folder, void (*Fill)(TModule&)) {
        TModule tables;
        // The change log is switched off before the rows go in, so they become base data and not
        // logged inserts.
        for (TClientDataSet* t : tables.ClientDataSets())
            t->SetLogChanges(false);
        Fill(tables);
        // A local copy, so the caller's folder stays as it is whatever the call does with its
        // argument.
        QString path = Folder;
        ASSERT_TRUE(tables.SaveDatabase(path, true, false, false, false));
    }

    // Maker mode hangs on the group name stored under MakerGroup. Granting stores the name of the
    // process's own effective group, so it works under whatever account runs the tests; refusing
    // stores an invented name. Tests call it before they open the window.
    static void GrantMakerMode(bool Grant) {
        TRegistry registry(BasicDecl::cRootKeyMachine);
        ASSERT_TRUE(registry.OpenKey(
            u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("General"), true));
        // The lookup gives null for a group id without an entry, and then the invented name is
        // stored even when Grant is true.
        const group* g = ::getgrgid(::getegid());
        registry.WriteString(QStringLiteral("MakerGroup"),
                             Grant && g ? QString::fromLocal8Bit(g->gr_name)
                                        : QStringLiteral("fluvon-keine-gruppe-4711"));
    }

    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        // Both folders end with a slash because file names are appended to such paths directly, as
        // the folder dialog's hook does.
        Folder = fDir.path() + QStringLiteral("/db/");
        OtherFolder = fDir.path() + QStringLiteral("/other/");
        ASSERT_TRUE(QDir().mkpath(Folder));
        ASSERT_TRUE(QDir().mkpath(OtherFolder));
        SaveFixture<TDataModuleActValve>(Folder, FillValves);
        SaveFixture<TDataModuleEActuator>(Folder, FillElectric);
        SaveFixture<TDataModuleAVActuator>(Folder, FillPneumatic);
        // Each text is recorded before it is answered. Answers are used up from the front; once
        // none is left, a box whose default button is Yes gets mrYes and every other box gets
        // mrOk. With Answers = {mrNo}, the first box gets No and a second one its fallback.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            if (Answers.empty()) return TModalResult(Content.DefaultButton == mbYes ? mrYes : mrOk);
            const TModalResult r = Answers.front();
            Answers.erase(Answers.begin());
            return r;
        });
        // These messages need no answer but land in the same list, so a count of Messages covers
        // both kinds.
        YRKProcs::SetMessageHook(
            [this](const QString& Text, YRKProcs::TProcsMessageType) { Messages << Text; });
        // An empty ChosenFolder stands for a cancelled dialog. Otherwise the hook names a file in
        // that folder, as if the user had picked it.
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog& Dialog) {
            if (ChosenFolder.isEmpty()) return false;
            Dialog.FileName = ChosenFolder + QStringLiteral("FAVValve.CDS");
            return true;
        });
        TMainOptions* o = UMainOptions::MainOptions();
        // The order is valves, electric, pneumatic. TearDown restores the paths by index and has
        // to keep the same order.
        fOldFolders = {o->AVValvesDBPath(), o->AVEActuatorsDBPath(), o->AVActuatorsDBPath()};
        fOldUseDefault = o->UseDefaultDBPath();
        GrantMakerMode(false);
    }

    void TearDown() override {
        // The window goes first, while the hooks and the data modules it works on are still in
        // place.
        Form.reset();
        // The hooks capture this test object, which googletest destroys after TearDown, so they
        // must not outlive it.
        FQDMInterface::SetDBFileDialogHook(nullptr);
        YRKComCtrls::SetMessageDlgHook(nullptr);
        YRKProcs::SetMessageHook(nullptr);
        for (TFQPlainDeviceDataModule* db :
             std::initializer_list<TFQPlainDeviceDataModule*>{DMActValve::DataModuleActValve(),
                                                              DMElAct::DataModuleEActuator(),
                                                              DMAVActuator::DataModuleAVActuator()}) {
            // The modules are shared by all tests in the process. A lock, a half-finished edit or
            // a filter left here would reach the next test.
            db->Unlock();
            for (TClientDataSet* t : db->ClientDataSets()) {
                // Ends an open edit or insert before the filter is touched.
                t->CheckBrowseMode();
                t->SetFiltered(false);
            }
        }
        TMainOptions* o = UMainOptions::MainOptions();
        o->SetUseDefaultDBPath(fOldUseDefault);
        o->SetAVValvesDBPath(fOldFolders[0]);
        o->SetAVEActuatorsDBPath(fOldFolders[1]);
        o->SetAVActuatorsDBPath(fOldFolders[2]);
        GrantMakerMode(false);
    }

    // An empty At means Folder. The reference stays valid until the next Open or TearDown, since
    // both replace the window in Form.
    template <class TForm>
    TForm& Open(const QString& At = QString()) {
        auto* form = new TForm();
        Form.reset(form);
        Form->FormFluvonCreate();
        Form->Initialize(At.isEmpty() ? Folder : At, false);
        return *form;
    }

    // The tree's rows: "Maker" and "Maker/Series".
    QStringList TreeRows() const {
        QStringList rows;
        QStandardItemModel* m = Form->TreeModel;
        for (int r = 0; r < m->rowCount(); ++r) {
            rows << m->item(r)->text();
            for (int c = 0; c < m->item(r)->rowCount(); ++c)
                rows << m->item(r)->text() + u'/' + m->item(r)->child(c)->text();
        }
        return rows;
    }
    // An empty Series asks for the maker's own row. If nothing matches, the index is invalid,
    // which ClickTree turns into a test failure.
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
        Form->cxDBTreeList1->setCurrentIndex(i);
        // Setting the current index does not emit clicked in Qt, so the signal is sent by hand to
        // make the window react as to a mouse click.
        emit Form->cxDBTreeList1->clicked(i);
    }
    // Returns the texts as displayed, in grid order, and an empty list if no column shows the
    // field. The cast holds only for views whose model is a TDBGridModel.
    static QStringList Column(QTableView* View, const QString& Field) {
        QStringList texts;
        auto* grid = static_cast<TDBGridModel*>(View->model());
        for (int c = 0; c < grid->ColumnCount(); ++c) {
            if (grid->ColumnFieldName(c).compare(Field, Qt::CaseInsensitive) != 0) continue;
            for (int r = 0; r < grid->rowCount(); ++r)
                texts << grid->index(r, c).data().toString();
        }
        return texts;
    }
    static int ColumnIndex(QTableView* View, const QString& Field) {
        auto* grid = static_cast<TDBGridModel*>(View->model());
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->ColumnFieldName(c).compare(Field, Qt::CaseInsensitive) == 0) return c;
        return -1;
    }
    QString Status(int Panel) const { return Form->StatusBar1->Panels(Panel)->Text(); }

    // Renames a manufacturer through the window's clone, after an undo point.
    void RenameManufacturer(int Id, const QString& Name) {
        Form->SetUndoPoint(false);
        TClientDataSet* m = Form->ManufacturerClone;
        // Stops here if the key is missing; otherwise the edit would rename whichever record the
        // cursor stands on.
        ASSERT_TRUE(m->Locate(QStringLiteral("ManufacturerID"), Id));
        m->Edit();
        m->FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(Name);
        m->Post();
    }
    // Reads through a separate clone, so the cursors of the window and the module do not move, and
    // the reset keeps the source's filter from hiding the record. "<missing>" tells a deleted
    // maker from one with an empty name.
    static QString StoredManufacturer(TClientDataSet* Table, int Id) {
        TClientDataSet c;
        c.CloneCursor(Table, true);
        if (!c.Locate(QStringLiteral("ManufacturerID"), Id)) return QStringLiteral("<missing>");
        return c.FieldByName(QStringLiteral("ManufacturerName"))->AsString();
    }

    QTemporaryDir fDir;
    QString Folder;
    QString OtherFolder;
    QString ChosenFolder;
    QStringList Messages;
    std::vector<TModalResult> Answers;
    std::unique_ptr<TFormDeviceDbExplorer> Form;
    // Valves, electric and pneumatic paths as they were before the test.
    std::vector<QString> fOldFolders;
    bool fOldUseDefault = true;
};
