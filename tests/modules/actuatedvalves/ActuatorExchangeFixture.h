// Helpers of the actuator exchange-data and merge tests: an actuator
// database of the test's own, filled row by row, a view of a whole table and
// answers to the message boxes and the progress window.
#pragma once

#include "base/rtl/DBClient.h"
#include "core/database/DMAVActuator.h"
#include "core/windows/dmMessages.h"
#include "tests/modules/actuatedvalves/ActValveDatabaseFixture.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace ActuatorExchange {

using SiVExchangeFixture::TNamed;

inline void Add(TClientDataSet* Table, const TNamed& Values) {
    SiVExchangeFixture::Add(Table, Values);
}

// The process's message catalogue reports a missing file of its own in a
// box that waits for the event loop; the loops of a transfer would show it
// in the middle of a test. It is made and its box shown here, beforehand.
inline void ShowPendingBoxes(SiVExchangeFixture::TBoxAnswers& Answers) {
    dmMessages::DataModuleMessages();
    QCoreApplication::processEvents();
    Answers.Texts.clear();
    Answers.Types.clear();
    Answers.Buttons.clear();
}

// An actuator database without change logs.
inline std::unique_ptr<TDataModuleAVActuator> NewDatabase() {
    auto db = std::make_unique<TDataModuleAVActuator>();
    for (TClientDataSet* t : db->ClientDataSets())
        t->SetLogChanges(false);
    return db;
}

inline void Maker(TDataModuleAVActuator& Db, int Id, const QString& Name) {
    Add(Db.FAVActManufacturer, {{"ManufacturerID", Id}, {"ManufacturerName", Name}});
}

inline void Series(TDataModuleAVActuator& Db, int Id, int Maker, const QString& Name,
                   TNamed More = {}) {
    TNamed v{{"SID", Id},       {"MID", Maker},  {"SeriesName", Name}, {"SerActing", 1},
             {"SerATypeID", 2}, {"SerDrive", 1}, {"UnitPressure", 3},  {"Description", "d"}};
    for (auto& [k, x] : More)
        v[k] = x;
    Add(Db.FAVActSeries, v);
}

// An actuator with the lines ATS = 10·p, ATR = 5·p, ATE = 7.5·p.
inline void Actuator(TDataModuleAVActuator& Db, int Id, int Series, const QString& Model,
                     const char* Flag, TNamed More = {}) {
    TNamed v{{"AID", Id},          {"SID", Series},  {"MID", 1},
             {"Model", Model},     {"Flag", Flag},   {"Apmin", 2.0},
             {"Apmax", 6.0},       {"mATS", 10.0},   {"mATR", 5.0},
             {"mATE", 7.5},        {"p0ATS", 0.0},   {"p0ATR", 0.0},
             {"p0ATE", 0.0},       {"STS", 100.0},   {"Weight", 1.0},
             {"FailDirection", 1}, {"ATDetails", 1}, {"Modified", QDate(2025, 1, 1)}};
    for (auto& [k, x] : More)
        v[k] = x;
    Add(Db.FAVActuator, v);
}

inline void Torque(TDataModuleAVActuator& Db, int Id, int Actuator, int Series, double p) {
    Add(Db.FAVActTorques, {{"ATID", Id},
                           {"AID", Actuator},
                           {"SID", Series},
                           {"AirPressure", p},
                           {"ATS", 10 * p},
                           {"ATR", 5 * p},
                           {"ATE", 7.5 * p}});
}

// Every row of a table, whatever its filter, with Filter of its own.
class TAll {
public:
    TAll(TClientDataSet* Table, const QString& Filter = QString(),
         const QString& Index = QString()) {
        fView.CloneCursor(Table, true);
        if (!Index.isEmpty()) fView.SetIndexFieldNames(Index);
        if (!Filter.isEmpty()) {
            fView.SetFilter(Filter);
            fView.SetFiltered(true);
        }
        fView.First();
    }
    int Count() { return fView.RecordCount(); }
    bool Find(const char* Field, const QVariant& Value) {
        return fView.Locate(QLatin1String(Field), Value);
    }
    QVariant operator[](const char* Field) {
        return fView.FieldByName(QLatin1String(Field))->Value();
    }
    TClientDataSet& View() { return fView; }

private:
    TClientDataSet fView;
};

} // namespace ActuatorExchange
