// The electric-actuator exchange data tests: a module of the test's own
// with its log, the program's electric-actuator database emptied and given
// two flanges, answers to the boxes, a progress stand-in, and the save
// dialog of the export answered with a file of the test's folder.
#pragma once

#include "editors/ElActuatorDbEditor/DMEActuatorXls.h"

#include "base/rtl/DBClient.h"
#include "core/database/DMElAct.h"
#include "modulebase/DBProcs.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace EAXlsFixture {

using SiVExchangeFixture::Add;
using SiVExchangeFixture::TBoxAnswers;
using SiVExchangeFixture::TNamed;
using SiVExchangeFixture::TProgressProbe;

// The fixture works on the program's own database through Db, so rows, filters and handlers set by
// one test would reach the next. SetUp therefore starts from emptied tables, and TearDown takes
// off what points back into the fixture.
class EAXls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Module.SetLogStringList(&Log);
        Module.EmptyDAF();
        // Filters and the BeforePost handler come off before the rows are removed, so that neither
        // can take part in the emptying or in the two inserts that follow.
        for (TClientDataSet* t : Tables()) {
            t->SetFiltered(false);
            t->SetFilter(QString());
            t->BeforePost = nullptr;
            t->EmptyDataSet();
        }
        Add(Db.FAVVFlange, {{"VFID", 1}, {"Name", "F10"}});
        Add(Db.FAVVFlange, {{"VFID", 2}, {"Name", "F14"}});
        // Folds the inserts into the base data, so that the flanges count as stored rows and not
        // as pending changes.
        for (TClientDataSet* t : Tables())
            t->MergeChangeLog();
        // Returning true stands for a confirmed dialog. The proposal is kept before it is
        // replaced, and each export of a test goes to the same export.xlsx, so a second one lands
        // on the path of the first. Saved stays empty until the dialog has been asked for.
        DBProcs::SetSaveDialogHook([this](QFileDialog&, QString& FileName) {
            Proposed << FileName;
            FileName = Saved = Path("export.xlsx");
            return true;
        });
        DBProcs::SetOpenFileHook([](const QString&) {});
    }
    void TearDown() override {
        for (TClientDataSet* t : Tables())
            t->BeforePost = nullptr;
        // The save hook captures this fixture, so it must be gone before the fixture is.
        DBProcs::SetSaveDialogHook(nullptr);
        DBProcs::SetOpenFileHook(nullptr);
    }
    std::vector<TClientDataSet*> Tables() const {
        return {Db.FAEManufacturer, Db.FAESeries, Db.FAEActuator, Db.FAEFlCross, Db.FAVVFlange};
    }
    QString Path(const char* Name) const { return QDir(Dir.path()).filePath(QLatin1String(Name)); }

    // An exchange series of MAKER and its number.
    int ExSeries(const QString& Caption, TNamed More = {}) {
        TNamed v{{"Manufacturer", "MAKER"},
                 {"Caption", Caption},
                 {"Type", 1},
                 {"Duty", 2},
                 {"UnitTorque", 0},
                 {"UnitWeight", 0},
                 {"UnitTemperature", 0},
                 {"UnitLength", 0}};
        // Values in More replace the defaults of the same name: {"Manufacturer", "OTHER"} gives a
        // series of OTHER, not of MAKER.
        for (auto& [k, x] : More)
            v[k] = x;
        Add(Module.DAFFAESeries, v);
        // The number is read from the current record, which relies on Add leaving the cursor on
        // the new row.
        return Module.DAFFAESeries->FieldByName(QStringLiteral("SID"))->AsInteger();
    }
    // An exchange actuator of the series and its number.
    int ExActuator(int Series, const QString& Model, TNamed More = {}) {
        TNamed v{{"SID", Series},    {"Model", Model},     {"PowerSupply", 1},
                 {"MinVolt", 380.0}, {"MaxVolt", 400.0},   {"MinOpT50", 20.0},
                 {"MaxOpT50", 30.0}, {"MaxTorque", 100.0}, {"Flag", "U"}};
        for (auto& [k, x] : More)
            v[k] = x;
        Add(Module.DAFFAEActuator, v);
        return Module.DAFFAEActuator->FieldByName(QStringLiteral("EID"))->AsInteger();
    }
    // The rows of a table whose Field holds Value (every row for an empty Field).
    static std::vector<TNamed> Rows(TClientDataSet* Table, const char* Field = nullptr,
                                    const QVariant& Value = QVariant()) {
        TClientDataSet view;
        // The clone has a cursor of its own, and its reset drops the filter and index taken from
        // the table, so all rows are seen and the table's position is not moved.
        view.CloneCursor(Table, true);
        std::vector<TNamed> rows;
        for (view.First(); !view.Eof(); view.Next()) {
            if (Field && view.FieldByName(QLatin1String(Field))->Value() != Value) continue;
            TNamed row;
            for (int i = 0; i < view.FieldCount(); ++i)
                row[view.Fields(i)->FieldName()] = view.Fields(i)->Value();
            rows.push_back(row);
        }
        return rows;
    }
    // Every row of the database, as text.
    QStringList Snapshot() const {
        QStringList all;
        for (TClientDataSet* t : Tables()) {
            TClientDataSet view;
            view.CloneCursor(t, true);
            QStringList rows;
            for (view.First(); !view.Eof(); view.Next()) {
                QStringList row;
                for (int i = 0; i < view.FieldCount(); ++i)
                    row << view.Fields(i)->AsString();
                rows << row.join(u'|');
            }
            // Sorted, so that two snapshots differ only when the contents do, not when the rows
            // merely stand in another order.
            rows.sort();
            all << t->Name() + u':' + rows.join(u'\n');
        }
        return all;
    }
    // Compares whole log entries; a part of a line does not count.
    bool Logged(const QString& Line) const { return Log.contains(Line); }

    QTemporaryDir Dir;
    TDataModuleEActuator& Db = *DMElAct::DataModuleEActuator();
    TDataModuleEActuatorXls Module;
    TBoxAnswers Boxes;
    TProgressProbe Progress;
    QStringList Log;
    QStringList Proposed;
    QString Saved;
};

} // namespace EAXlsFixture
