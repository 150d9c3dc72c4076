// What the tests of the series editor and its dialogs share: a small valve
// database in the process's data module (two makers, three series, sound
// corrections and materials) with every change logged, the messages the
// windows would show collected instead, and a way to act on a modal window.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/database/dmValveDB.h"
#include "tests/shared/ArtefactFile.h"
#include "tests/shared/forms/OpenedWebLinks.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

class SeriesDatabase : public ::testing::Test {
protected:
    using TValues = std::vector<std::pair<const char*, QVariant>>;

    static void Add(TClientDataSet* Table, const TValues& Values) {
        Table->Append();
        for (const auto& [field, value] : Values)
            Table->FieldByName(QString::fromLatin1(field))->SetValue(value);
        Table->Post();
    }

    void SetUp() override {
        DB = dmValveDB::DataModuleVDB();
        DB->ClearValveDatabase();
        for (TClientDataSet* t : DB->ClientDataSets()) {
            fLogging.emplace_back(t, t->LogChanges());
            t->SetLogChanges(true);
        }
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return mrOk;
        });
        Add(DB->FOVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Alpha"}});
        Add(DB->FOVManufacturer, {{"ManufacturerID", 2}, {"ManufacturerName", "Beta"}});
        Add(DB->FOVSeries, {{"SeriesID", 10},
                            {"ManufacturerID", 1},
                            {"StandardId", 1},
                            {"SeriesName", "Globe A"},
                            {"ValveTypeId", 1},
                            {"ValveTypeDetails", 13},
                            {"FlowDirection", 1},
                            {"KvOrCv", 1},
                            {"VFStandardID", 1},
                            {"ValveClass", 2},
                            {"GlobeClass", 1},
                            {"SHardened", 2},
                            {"ReferenceUnit", 1},
                            {"cvr", 40.0},
                            {"dr", 50.0},
                            {"pr", 2.5},
                            {"SortCategory", 0},
                            {"EnglishLink", "http://maker.example/globe"},
                            {"GermanLink", "file:///etc/passwd"},
                            {"GermanDescription", "Durchgangsventil"}});
        Add(DB->FOVSeries, {{"SeriesID", 11},
                            {"ManufacturerID", 1},
                            {"SeriesName", "Rotary B"},
                            {"ValveTypeId", 2},
                            {"ReferenceUnit", 2}});
        Add(DB->FOVSeries, {{"SeriesID", 20}, {"ManufacturerID", 2}, {"SeriesName", "Other C"}});
        Add(DB->FOVSoundLevelSeries, {{"SLCID", 1},
                                      {"SeriesID", 10},
                                      {"StateID", 1},
                                      {"SLCStandardID", 2},
                                      {"x", 0.5},
                                      {"dL0", -3.0}});
        Add(DB->FOVSoundLevelSeries, {{"SLCID", 2},
                                      {"SeriesID", 10},
                                      {"StateID", 1},
                                      {"SLCStandardID", 1},
                                      {"x", 0.3},
                                      {"dL50", 1.5}});
        Add(DB->FOVSoundLevelSeries,
            {{"SLCID", 7}, {"SeriesID", 11}, {"StateID", 2}, {"SLCStandardID", 3}, {"x", 0.8}});
        Add(DB->FOVMatCross, {{"MCID", 1},
                              {"SeriesID", 10},
                              {"MatNo", "1.0619"},
                              {"MatName", "GP240GH"},
                              {"tMin", -10.0},
                              {"tMax", 400.0}});
        Add(DB->FOVMatCross, {{"MCID", 2},
                              {"SeriesID", 11},
                              {"MatNo", "1.4408"},
                              {"MatName", "GX5CrNiMo19-11-2"},
                              {"tMin", -196.0},
                              {"tMax", 550.0}});
        // The fixture is the stored state: the tests' changes start the logs.
        for (TClientDataSet* t : DB->ClientDataSets())
            t->MergeChangeLog();
    }

    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        for (TClientDataSet* t : {DB->FOVSoundLevelSeries, DB->FOVMatCross, DB->FOVSeries}) {
            t->CheckBrowseMode();
            t->SetFiltered(false);
            t->SetFilter(QString());
        }
        DB->ClearValveDatabase();
        for (const auto& [table, logging] : fLogging)
            table->SetLogChanges(logging);
    }

    // Moves the series table to the series.
    TClientDataSet* Series(int Id) {
        EXPECT_TRUE(DB->FOVSeries->Locate(QStringLiteral("SeriesID"), Id));
        return DB->FOVSeries;
    }
    // A value of the series, as being edited when it is the current record.
    QVariant SeriesValue(int Id, const char* Field) {
        TClientDataSet* t = DB->FOVSeries;
        if (t->FieldByName(QStringLiteral("SeriesID"))->AsInteger() == Id)
            return t->FieldByName(QString::fromLatin1(Field))->Value();
        return t->Lookup(QStringLiteral("SeriesID"), Id, QString::fromLatin1(Field));
    }
    // The values of a field in every row of a table, in its order and
    // without its filter.
    static QStringList Column(TClientDataSet* Table, const char* Field) {
        QStringList values;
        TClientDataSet rows;
        rows.CloneCursor(Table, true);
        rows.SetIndexFieldNames(Table->Fields(0)->FieldName());
        for (rows.First(); !rows.Eof(); rows.Next())
            values << rows.FieldByName(QString::fromLatin1(Field))->AsString();
        return values;
    }

    TDataModuleVDB* DB = nullptr;
    QStringList Messages;

private:
    std::vector<std::pair<TClientDataSet*, bool>> fLogging;
};

// Acts on the modal window of class TForm as soon as it shows; any other
// modal window is rejected, so that a test never waits for ever.
template <class TForm> void WhenModal(std::function<void(TForm&)> Act) {
    QTimer::singleShot(0, [Act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* form = qobject_cast<TForm*>(modal)) {
            Act(*form);
            if (form->isVisible()) form->reject();
            return;
        }
        ADD_FAILURE() << "no modal window of the expected class";
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
}
