// Shared pieces of the valve data module tests and benchmark: exchange tables
// written from rows, answers to the message boxes, a progress stand-in and a
// small valve database built row by row.
#pragma once

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/database/dmValveDB.h"
#include "modules/controlvalves/DMValves.h"

#include <QDate>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace DMValvesTestSupport {

using TValues = std::vector<std::pair<QString, QVariant>>;

inline void AddRow(TClientDataSet& Table, const TValues& Values) {
    Table.Append();
    for (const auto& [field, value] : Values)
        Table.FieldByName(field)->SetValue(value);
    Table.Post();
}

// A table file of the layout Defs holding Rows.
inline void WriteTable(const QString& File, const TFieldDefs& Defs,
                       const std::vector<TValues>& Rows) {
    TClientDataSet table;
    table.FieldDefs().Assign(Defs);
    table.CreateDataSet();
    for (const TValues& row : Rows)
        AddRow(table, row);
    table.SaveToFile(File);
}

// A value of field i that no other field of the row holds.
inline QVariant DistinctValue(const TFieldDef& Def, int i) {
    switch (Def.DataType) {
    case ftInteger:
    case ftSmallint:
        return 1000 + i;
    case ftFloat:
        return i + 0.25;
    case ftDate:
        return QDate(2020, 1, 1).addDays(i);
    case ftBoolean:
        return true;
    default:
        return QStringLiteral("v%1").arg(i).left(Def.Size > 0 ? Def.Size : 10);
    }
}

// Every field of Defs with its distinct value, then the given ones.
inline TValues FullRow(const TFieldDefs& Defs, const TValues& Fixed) {
    TValues row;
    for (int i = 0; i < Defs.Count(); ++i)
        row.emplace_back(Defs[i].Name, DistinctValue(Defs[i], i));
    for (const auto& [field, value] : Fixed) {
        bool set = false;
        for (auto& [name, v] : row)
            if (name.compare(field, Qt::CaseInsensitive) == 0) v = value, set = true;
        if (!set) row.emplace_back(field, value);
    }
    return row;
}

// Answers the message boxes in turn (OK when none is left) and keeps their texts.
class TBoxAnswers {
public:
    TBoxAnswers() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts.push_back(Content.Text);
            Buttons.push_back(Content.Buttons);
            if (Answers.empty()) return TModalResult(mrOk);
            const TModalResult answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    }
    ~TBoxAnswers() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    TBoxAnswers(const TBoxAnswers&) = delete;
    TBoxAnswers& operator=(const TBoxAnswers&) = delete;

    std::deque<TModalResult> Answers;
    QStringList Texts;
    std::vector<TMsgDlgButtons> Buttons;
};

// The progress window as the export sees it; cancelled from the given call
// of Canceled on (0: never).
class TProgressProbe final : public FormProgressLink::IProgress {
public:
    explicit TProgressProbe(int CancelAt = 0) : fCancelAt(CancelAt) {
        FormProgressLink::SetProgress(this);
    }
    ~TProgressProbe() override { FormProgressLink::SetProgress(nullptr); }
    void Reset(bool, const QString& Title) override { this->Title = Title; }
    void SetCaption(const QString& Value) override { Captions << Value; }
    void SetProgress(Extended Value) override { Position = Value; }
    Extended Progress() const override { return Position; }
    bool Canceled() override { return fCancelAt > 0 && ++fCalls >= fCancelAt; }
    void SetShowCancelButton(bool Value) override { CancelButton = Value; }
    void Show() override { Shown = true; }
    void Close() override { Closed = true; }
    bool Visible() const override { return Shown && !Closed; }

    QString Title;
    QStringList Captions;
    Extended Position = 0;
    int CancelButton = -1; // -1: never set
    bool Shown = false;
    bool Closed = false;

private:
    int fCancelAt;
    int fCalls = 0;
};

// A valve database in memory, filled row by row.
class TValveDB {
public:
    TValveDB() : DB(std::make_unique<TDataModuleVDB>()) {
        for (TClientDataSet* t : DB->ClientDataSets())
            t->SetLogChanges(false);
    }
    void Manufacturer(int Id, const QString& Name) {
        AddRow(*DB->FOVManufacturer, {{"ManufacturerID", Id}, {"ManufacturerName", Name}});
    }
    void Series(const TValues& Values) { AddRow(*DB->FOVSeries, Values); }
    void Valve(const TValues& Values) { AddRow(*DB->FOVBase, Values); }
    // y = k0 + k1·x (+ k2·x²) over [tmin, tmax].
    void Curve(int Id, double TMin, double TMax, std::vector<double> K, bool Ylog = false) {
        TValues v{{"CurveId", Id}, {"tmin", TMin}, {"tmax", TMax}, {"Ylog", Ylog}};
        for (std::size_t i = 0; i < K.size(); ++i)
            v.emplace_back(QStringLiteral("k%1").arg(i), K[i]);
        AddRow(*DB->FOVCurve, v);
    }
    std::unique_ptr<TDataModuleVDB> DB;
};

// A database of SeriesCount series of one maker sharing ValveCount valves
// evenly, valves whose characteristic, xFz, FL² and gas sound curves are stored,
// sizes and pressure classes from the tables, a sound-level row and a
// material.
inline void FillLargeDatabase(TValveDB& Db, int SeriesCount, int ValveCount) {
    TDataModuleVDB& db = *Db.DB;
    Db.Manufacturer(1, "Maker");
    for (int i = 1; i <= 20; ++i)
        AddRow(*db.FOVDNTable, {{"NominalDiameterId", i},
                                {"StandardId", 1},
                                {"DNName", QStringLiteral("DN %1").arg(i * 10)},
                                {"DNValue", i * 10},
                                {"ANSIDNName", QStringLiteral("%1\"").arg(i)},
                                {"ANSIDNValue", i * 25.4}});
    for (int i = 1; i <= 5; ++i)
        AddRow(*db.FOVPNTable,
               {{"PressureClassID", i}, {"PNName", QStringLiteral("PN %1").arg(i * 10)}});
    int valve = 0;
    int curve = 0;
    for (int s = 1; s <= SeriesCount; ++s) {
        Db.Series({{"SeriesID", s},
                   {"StandardId", 1 + s % 2},
                   {"ValveTypeId", 1},
                   {"ManufacturerID", 1},
                   {"SeriesName", QStringLiteral("Series %1").arg(s)},
                   {"KvOrCv", 1 + s % 2},
                   {"FlowDirection", 1}});
        AddRow(*db.FOVSoundLevelSeries,
               {{"SLCID", s}, {"SeriesID", s}, {"StateID", 1}, {"x", 0.5}});
        AddRow(*db.FOVMatCross, {{"MCID", s}, {"SeriesID", s}, {"MatName", "1.4408"}});
        const int first = curve + 1;
        Db.Curve(++curve, 0.05, 1, {0, 0.2, 0.8});
        Db.Curve(++curve, 0, 1, {0.6, -0.1});
        Db.Curve(++curve, 0, 1, {0.9, -0.05});
        Db.Curve(++curve, 0.1, 1, {-5, 2});
        const int valves = ValveCount * s / SeriesCount - ValveCount * (s - 1) / SeriesCount;
        for (int v = 0; v < valves; ++v)
            Db.Valve({{"VALVEID", ++valve},
                      {"SeriesID", s},
                      {"NominalDiameterId", 1 + v % 20},
                      {"DNValue", (1 + v % 20) * 10},
                      {"PressureClassId", 1 + v % 5},
                      {"KVS", 1.0 + v},
                      {"kv100m", 1.0 + v},
                      {"Cvs", 1.0 + v},
                      {"Characteristic", first},
                      {"ZYCurve", first + 1},
                      {"FL2Curve", first + 2},
                      {"GasSoundCurve", first + 3},
                      {"LiqSoundCurve", -2},
                      {"Flag", "U"},
                      {"SND_DN", "M"}});
    }
}

} // namespace DMValvesTestSupport
