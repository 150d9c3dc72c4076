// Helpers of the safety-valve exchange-data and reference-dialog tests
// and benchmark: answers to the message boxes, a progress stand-in and a
// safety-valve database of the test's own, filled row by row.
#pragma once

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/database/DMSiVDB.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace SiVExchangeFixture {

using TNamed = std::map<QString, QVariant>;

inline void Add(TClientDataSet* Table, const TNamed& Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(name)->SetValue(value);
    Table->Post();
}

// Answers the message boxes in turn (OK when none is left) and keeps their texts.
class TBoxAnswers {
public:
    TBoxAnswers() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts.push_back(Content.Text);
            Types.push_back(Content.DlgType);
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
    std::vector<TMsgDlgType> Types;
    std::vector<TMsgDlgButtons> Buttons;
};

// The progress window as an import sees it; cancelled from the given call
// of Canceled on (0: never).
class TProgressProbe final : public FormProgressLink::IProgress {
public:
    explicit TProgressProbe(int CancelAt = 0) : fCancelAt(CancelAt) {
        FormProgressLink::SetProgress(this);
    }
    ~TProgressProbe() override { FormProgressLink::SetProgress(nullptr); }
    void Reset(bool, const QString& Value) override { Title = Value; }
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

// A safety-valve database of the test's own, without a change log.
class TSIVDB {
public:
    TSIVDB() : DB(std::make_unique<TDataModuleSIVDB>()) {
        for (TClientDataSet* t :
             {DB->SIVManufacturer, DB->SIVSerie, DB->SIVMatCross, DB->SIVMaterial, DB->SIVDNTable,
              DB->SIVPNTable, static_cast<TClientDataSet*>(DB->SIVValve),
              static_cast<TClientDataSet*>(DB->SIVCurve)})
            t->SetLogChanges(false);
    }
    void Manufacturer(int Id, const QString& Name) {
        Add(DB->SIVManufacturer, {{"ManufacturerID", Id}, {"ManufacturerName", Name}});
    }
    void Series(int Id, int Manufacturer, const QString& Name, TNamed More = {}) {
        TNamed v{{"SeriesID", Id},        {"ManufacturerID", Manufacturer},
                 {"SeriesName", Name},    {"StandardId", 1},
                 {"Gas", true},           {"Liquid", false},
                 {"Info", "Series info"}, {"Connection", 2}};
        for (auto& [k, x] : More)
            v[k] = x;
        Add(DB->SIVSerie, v);
    }
    void Valve(int Id, int Series, TNamed More = {}) {
        TNamed v{{"ValveId", Id}, {"SeriesID", Series}, {"A0", 100.0 + Id}, {"Flag", "U"}};
        for (auto& [k, x] : More)
            v[k] = x;
        Add(DB->SIVValve, v);
    }
    // y = k0 + k1·x + … over [Tmin, Tmax].
    void Curve(int Id, double TMin, double TMax, std::vector<double> K, bool Ylog = false) {
        TNamed v{{"CurveID", Id}, {"Tmin", TMin}, {"Tmax", TMax}, {"Ylog", Ylog}};
        for (std::size_t i = 0; i < K.size(); ++i)
            v[QStringLiteral("K%1").arg(i)] = K[i];
        Add(DB->SIVCurve, v);
    }
    std::unique_ptr<TDataModuleSIVDB> DB;
};

} // namespace SiVExchangeFixture
