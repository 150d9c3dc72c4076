// The valve database editor's import of the valve maker's curves: for the
// valves linked to the maker's product database, the Cv
// characteristic and the xT, FL² and Fd curves with their 75 % or 100 %
// values, for one valve, one series or every series of the maker, with the
// outcome counted per series and in total and a detailed log.
#include "editors/ValveDbEditor/fValveDbEditor.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/IntConvert.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/DBScopes.h"
#include "core/database/dmValveDB.h"
#include "editors/ValveDbEditor/dmFisher.h"
#include "editors/ValveDbEditor/fImportCurvesDialog.h"
#include "modules/controlvalves/DMValves.h"
#include "modules/controlvalves/uVDBConversion.h"

#include <QAction>
#include <QDateTime>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

TDataModuleValves& DAF() {
    if (!DMValves::DataModuleValves()) DMValves::Create();
    return *DMValves::DataModuleValves();
}

const QString cTestBanner = QStringLiteral(
    "#################### TEST IMPORT! (Imported into different curves) ####################");

bool SupportedMaker(const QString& Name) {
    const QString upper = Name.toUpper();
    return upper == QLatin1String("FISHER") || upper == QLatin1String("BAUMANN");
}

// The outcome of the valves of one series or of all.
class tImportCounts {
public:
    int OK = 0, OKWithCvIssue = 0, RefNotFound = 0, ValveNotFound = 0, CvIssue = 0, InvalidRef = 0,
        NoRef = 0, NoCurves = 0, MiscFaults = 0;
    void ResetCounts() { *this = tImportCounts(); }
    void AddCounts(const tImportCounts& O) {
        OK += O.OK, OKWithCvIssue += O.OKWithCvIssue, RefNotFound += O.RefNotFound;
        ValveNotFound += O.ValveNotFound, CvIssue += O.CvIssue, InvalidRef += O.InvalidRef;
        NoRef += O.NoRef, NoCurves += O.NoCurves, MiscFaults += O.MiscFaults;
    }
    void Count(int Result) {
        switch (Result) {
        case 1:
            ++OK;
            break;
        case 2:
            ++OKWithCvIssue;
            break;
        case 3:
            ++RefNotFound;
            break;
        case 4:
            ++ValveNotFound;
            break;
        case 5:
            ++NoCurves;
            break;
        case 6:
        case 7:
            ++CvIssue;
            break;
        default:
            ++MiscFaults;
        }
    }
};

// The curves an import replaced in one series.
class tCurveList {
public:
    int fSeriesId = -1;
    std::vector<int> Ids;
    void Add(int Id) {
        if (Id > 0 && std::find(Ids.begin(), Ids.end(), Id) == Ids.end()) Ids.push_back(Id);
    }
    void Clear() { Ids.clear(); }
};

Extended Round6(double Value) {
    return std::isnan(Value) ? Extended(-1) : MathUtil::RoundSignificant(Value, 6);
}

// One curve kind of a valve: where it goes and what the log says of it.
struct TKind {
    const char* Name;
    teCurveTypeIds Normal;
    const char* NormalSlot;
    const char* NormalFactor;
    teCurveTypeIds Test;
    const char* TestSlot;
    const char* TestFactor;
};
const TKind cXt{"Xt", ctXt, "XTCurve", "XT75", ctZy, "ZYCurve", "Z75"};
const TKind cFl2{"Fl2", ctFl2, "FL2Curve", "FLSQUARE75", ctkc, "KCCurve", "KC75"};
const TKind cFd{"Fd", ctFd, "FDCurve", "VFD100", ctSigma_mr, "Sigma_mrCurve", nullptr};

class TCurveImportRun {
public:
    TCurveImportRun(TDataModuleVDB& Vdb, TDataModuleFisherDB& Fisher, const tCurveImportOptions& O,
                    QStringList& Log, FormProgressLink::IProgress& Progress)
        : fVdb(Vdb), fFisher(Fisher), fO(O), fLog(Log), fProgress(Progress) {}

    void Header(const QString& Caption, const QString& DatabasePath);
    // One valve; its result code.
    int ImportValve(int ValveId, int Ref, int Line, bool ClearOldCurves);
    // One series; false when the user stopped.
    bool ImportSeries(int SeriesId, const QString& SeriesName);
    void CounterLines(const tImportCounts& C, bool WithBanner);
    void WriteValveLine(int ValveId, int Ref, int Line);
    void DeleteUnusedOldCurves();
    void NewConversion() { fConversion = std::make_unique<tVDBConversion>(&fLog); }

    tImportCounts SeriesCounts, Totals;
    int Total = 1;
    int Done = 0;
    bool Stopped = false;

private:
    void Log(const QString& Line) { fLog << Line; }
    void AddItems(const QString& Kind, int NewId, int OldId, Extended Deviation,
                  Extended FactorDeviation, Extended Factor, Extended CurveLimit);

    TDataModuleVDB& fVdb;
    TDataModuleFisherDB& fFisher;
    const tCurveImportOptions& fO;
    QStringList& fLog;
    FormProgressLink::IProgress& fProgress;
    std::unique_ptr<tVDBConversion> fConversion;
    tCurveList fOldCurves;
    // The texts of the valve line: names, deviations, message, ids.
    QString fN, fD, fM, fI;
};

void TCurveImportRun::Header(const QString& Caption, const QString& DatabasePath) {
    Log(QString());
    Log(Caption);
    Log(QStringLiteral("Database: ") + DatabasePath);
    const QString mode = fO.TestLogAll    ? QStringLiteral("Test (all values)")
                         : fO.TestLog     ? QStringLiteral("Test (values exceeding limit)")
                         : fO.DetailedLog ? QStringLiteral("Detailed")
                                          : QStringLiteral("Standard");
    Log(Rtl::Format(QStringLiteral("Log: %s,    Limits:  %g%%,  %g%%,  %g%%  [Cv curves, other "
                                   "curves, valve factors]"),
                    {mode, fO.LogMinDiffCv, fO.LogMinDiffCurve, fO.LogMinDiffFactor}));
    QString importing = QStringLiteral("Importing:");
    if (fO.ImportCvCurve) importing += QStringLiteral("  Cv");
    if (fO.ImportXtCurve) importing += QStringLiteral("  Xt");
    if (fO.ImportFdCurve) importing += QStringLiteral("  Fd");
    if (fO.ImportFl2Curve) importing += QStringLiteral("  FlSquare");
    if (fO.TestImport) importing += QStringLiteral("  -  Test import into different curves!");
    Log(importing);
}

void TCurveImportRun::AddItems(const QString& Kind, int NewId, int OldId, Extended Deviation,
                               Extended FactorDeviation, Extended Factor, Extended CurveLimit) {
    if (fO.DetailedLog) {
        fN = Rtl::Format(Deviation >= 0 ? QStringLiteral("%s  %s") : QStringLiteral("%s  (%s)"),
                         {fN, Kind});
        if (NewId >= 0) fI = Rtl::Format(QStringLiteral("%s  %d"), {fI, NewId});
    }
    if (Deviation >= CurveLimit)
        fD = Rtl::Format(QStringLiteral("%s  %.1g%%(%s)"), {fD, Deviation, Kind});
    if (FactorDeviation >= fO.LogMinDiffFactor)
        fD = Factor >= 0 ? Rtl::Format(QStringLiteral("%s  %.1g%%(%s factor (%.3g))"),
                                       {fD, FactorDeviation, Kind, Factor})
                         : Rtl::Format(QStringLiteral("%s  %.1g%%(%s factor)"),
                                       {fD, FactorDeviation, Kind});
    if (OldId > 0 && NewId <= 0)
        fD = Rtl::Format(QStringLiteral("%s  (%s constant only)"), {fD, Kind});
}

void TCurveImportRun::WriteValveLine(int ValveId, int Ref, int Line) {
    const auto prefix = [](const QString& Text, const QString& Head) {
        return Text.isEmpty() ? Text : Head + Text;
    };
    const QString n = prefix(fN, QStringLiteral("  ---"));
    const QString d = prefix(fD, QStringLiteral("  ---"));
    const QString m = prefix(fM, QStringLiteral("  ---"));
    const QString i = prefix(fI, QStringLiteral("  ---  ID:"));
    if (!fO.DetailedLog && n.isEmpty() && d.isEmpty() && m.isEmpty()) return;
    TClientDataSet valve;
    valve.CloneCursor(fVdb.FOVBase, true);
    QString ansi, din, kvs, cvs;
    if (valve.Locate(QStringLiteral("VALVEID"), ValveId)) {
        const QVariant size = valve.FieldByName(QStringLiteral("NominalDiameterId"))->Value();
        TClientDataSet sizes;
        sizes.CloneCursor(fVdb.FOVDNTable, true);
        if (size.isValid() && sizes.Locate(QStringLiteral("NominalDiameterId"), size)) {
            ansi = sizes.FieldByName(QStringLiteral("ANSIDNName"))->AsString();
            din = sizes.FieldByName(QStringLiteral("DNName"))->AsString();
        }
        kvs = valve.FieldByName(QStringLiteral("KVS"))->AsString();
        const QVariant calc =
            TFormValveDbEditor::CvsCalc(valve.FieldByName(QStringLiteral("Cvs"))->Value());
        if (calc.isValid() && !calc.isNull()) cvs = Rtl::FloatToStr(calc.toDouble());
    }
    if (kvs.isEmpty())
        Log(Rtl::Format(QStringLiteral("DN %s (%s), CVS %s ( Ref: %d, %d, ValveID=%d )%s%s%s%s"),
                        {ansi, din, cvs, Ref, Line, ValveId, n, d, m, i}));
    else
        Log(Rtl::Format(
            QStringLiteral("DN %s (%s), KVS %s, CVS %s ( Ref: %d, %d, ValveID=%d )%s%s%s%s"),
            {ansi, din, kvs, cvs, Ref, Line, ValveId, n, d, m, i}));
}

int TCurveImportRun::ImportValve(int ValveId, int Ref, int Line, bool ClearOldCurves) {
    fN.clear(), fD.clear(), fM.clear(), fI.clear();
    int result = 0;
    int32_t nextId = fVdb.GetMaxCurveID();
    const auto end = [&](int Result, const char* Message) {
        fM += QLatin1String(Message);
        WriteValveLine(ValveId, Ref, Line);
        return Result;
    };
    if (!fFisher.CheckReferenceAndLineNo(QString::number(Ref), QString::number(Line)))
        return end(3, "---  Reference not found in Fisher DB ");
    fFisher.FilterFlowCoefficients(Ref, Line);
    TClientDataSet* rows = fFisher.FlowCoefficient;
    if (rows->IsEmpty()) return end(3, "---  No curves found in Fisher DB ");

    // Up to eleven openings; a missing one or one below 0 % is -1 throughout.
    tFuncArray percents, xt, fd, fl2;
    percents.fill(-1), xt.fill(-1), fd.fill(-1), fl2.fill(-1);
    tCoeff cvs;
    cvs.fill(-1);
    Extended cv11 = -1;
    Extended cvMax = 0;
    const auto unit = [](Extended V) { return V > 0 && V <= 1 ? V : Extended(-1); };
    std::size_t slot = 0;
    for (rows->First(); !rows->Eof() && slot <= 10; rows->Next(), ++slot) {
        const int percent = rows->FieldByName(QStringLiteral("PercentOpen"))->AsInteger();
        if (percent < 0) continue;
        const auto value = [&](const char* Field) {
            TField* f = rows->FieldByName(QLatin1String(Field));
            return f->IsNull() ? Extended(-1) : Round6(f->AsFloat());
        };
        percents[slot] = percent;
        const Extended cv = value("CvValveCoefficient");
        if (slot < 10)
            cvs[slot] = cv;
        else
            cv11 = cv;
        xt[slot] = unit(value("XtPressureDrop"));
        fd[slot] = unit(value("FdValveStyleMod"));
        const Extended fl = value("FlPressureRecov");
        fl2[slot] = unit(fl < 0 ? Extended(-1) : Round6(double(fl * fl)));
        if (cv >= 0) {
            if (cv < cvMax) {
                result = 6;
            } else if (cv > cvMax) {
                cvMax = cv;
                if (slot < 10) result = 0;
            }
        }
    }
    const bool firstMissing = percents[0] < 0;
    if (result == 6) fM += QStringLiteral("---  Cv100 not at max! ");

    // The valve table itself, so that its own handlers see the post.
    TClientDataSet& valve = *fVdb.FOVBase;
    DBScopes::TFilterOff unfiltered(&valve);
    if (!valve.Locate(QStringLiteral("VALVEID"), ValveId))
        return end(4, "---  Valve not found in Valve DB! ");
    if (fO.TestLog) Log(QString());
    const auto field = [&](const char* Name) { return valve.FieldByName(QLatin1String(Name)); };
    const auto intOf = [&](const char* Name) {
        TField* f = field(Name);
        return f->IsNull() ? 0 : f->AsInteger();
    };
    valve.Edit();
    try {
        const int seriesId = intOf("SeriesID");
        const Extended f = dmValveDB::cCvFactor;
        const Extended cv100 = (field("kv100m")->IsNull() ? field("KVS")->AsExtended()
                                                          : field("kv100m")->AsExtended()) *
                               f;
        if (ClearOldCurves) {
            fOldCurves.Clear();
            fOldCurves.fSeriesId = seriesId;
        }
        tFuncArray x, relCv;
        const tCalcMessageType check = fConversion->CheckAndConvertCv(
            cv100, cvMax, cv11, percents, fO.LogMinDiffCv, cvs, x, relCv, fM);
        if (check == cmCalculationError)
            result = 7;
        else if (check == cmOutOfBounds)
            result = 6;
        std::array<double, 10> fitX;
        std::array<double, 11> fitY;
        for (std::size_t i = 0; i < 10; ++i)
            fitX[i] = double(x[i]);
        for (std::size_t i = 0; i <= 10; ++i)
            fitY[i] = double(relCv[i]);
        // The zero point alone is no curve: a line without any Cv cannot be
        // fitted (the fit would hand the values back as they are).
        double lower = 0;
        if (!(cvMax > 0) || !DAF().ConvertCurve(fitX, fitY, lower, false, true, false))
            throw Exception(QStringLiteral("Cannot convert Cv curve!"));
        tFuncArray cvCurve;
        for (std::size_t i = 0; i <= 10; ++i)
            cvCurve[i] = fitY[i];

        bool imported = false;
        int newCvId = -1;
        if (result != 7) {
            const int oldId = intOf("Characteristic");
            Extended lowerX = lower, deviation = 0, factorDeviation = 0, logFactor = -1;
            if (fO.ImportCvCurve) {
                // "Cv100m" of a valve row carries its manufacturer, which the
                // table writes before every post: the Cv factor goes nowhere.
                newCvId = fConversion->InsertCurve(seriesId, oldId, ctValve, ctValve, cv100, cvMax,
                                                   fO.TestLog, fO.TestLogAll, fO.LogMinDiffCv,
                                                   fO.LogMinDiffFactor, cvCurve, nullptr, lowerX,
                                                   deviation, factorDeviation, logFactor, nextId);
                imported = true;
                AddItems(QStringLiteral("Cv"), newCvId, oldId, deviation, factorDeviation, -1,
                         fO.LogMinDiffCv);
                if (newCvId > 0) {
                    if (!fO.TestImport) fOldCurves.Add(oldId);
                    field("Characteristic")->SetAsInteger(newCvId);
                }
            } else {
                const Extended d = fConversion->CompareWithFOVCurve(
                    oldId, ctValve, cvCurve, fO.TestLog, fO.TestLogAll, fO.LogMinDiffCv, lowerX);
                if (d >= fO.LogMinDiffCv)
                    fM = Rtl::Format(QStringLiteral("%s---  Cv curve off by %.1g%%! "), {fM, d});
            }
        }

        // The relative Cv at the measured openings, from the valve's characteristic.
        tFuncArray openingCv = relCv;
        {
            TClientDataSet curves;
            curves.CloneCursor(fVdb.FOVCurve, true);
            const int charId = intOf("Characteristic");
            if (charId > 0 && curves.Locate(QStringLiteral("CurveID"), charId)) {
                const bool logY = intOf("CharTypeID") == -1;
                for (std::size_t i = 0; i < 10; ++i) {
                    if (x[i] < 0) {
                        openingCv[i] = -1;
                        continue;
                    }
                    Extended p = 0, power = 1;
                    for (int k = 0; k <= 9; ++k, power *= x[i]) {
                        TField* c = curves.FieldByName(QStringLiteral("k%1").arg(k));
                        p += (c->IsNull() ? 0 : c->AsExtended()) * power;
                    }
                    openingCv[i] = logY ? std::pow(10.0L, p) : p;
                }
                if (openingCv[0] < 0 && x[0] >= 0) openingCv[0] = 0;
                openingCv[10] = -1;
            }
        }
        std::array<double, 10> kindX;
        for (std::size_t i = 0; i < 10; ++i)
            kindX[i] = double(openingCv[i]);
        const struct {
            const TKind& Kind;
            bool Chosen;
            const tFuncArray& Values;
        } kinds[] = {{cXt, fO.ImportXtCurve, xt},
                     {cFl2, fO.ImportFl2Curve, fl2},
                     {cFd, fO.ImportFdCurve, fd}};
        for (const auto& k : kinds) {
            if (!k.Chosen) continue;
            std::array<double, 11> y;
            for (std::size_t i = 0; i <= 10; ++i)
                y[i] = double(k.Values[i]);
            std::array<double, 10> xs = kindX;
            double kindLower = 0;
            if (!DAF().ConvertCurve(xs, y, kindLower, false, false, firstMissing)) continue;
            tFuncArray values;
            for (std::size_t i = 0; i <= 10; ++i)
                values[i] = y[i];
            const TKind& kind = k.Kind;
            const int oldId = intOf(kind.NormalSlot);
            const char* slotName = fO.TestImport ? kind.TestSlot : kind.NormalSlot;
            const char* factorName = fO.TestImport ? kind.TestFactor : kind.NormalFactor;
            TField* oldFactor = field(kind.NormalFactor);
            Extended lowerX = kindLower, deviation = 0, factorDeviation = 0, logFactor = -1;
            const int newId = fConversion->InsertCurve(
                seriesId, oldId, kind.Normal, fO.TestImport ? kind.Test : kind.Normal,
                oldFactor->IsNull() ? Extended(0) : oldFactor->AsExtended(), 0, fO.TestLog,
                fO.TestLogAll, fO.LogMinDiffCurve, fO.LogMinDiffFactor, values,
                factorName ? field(factorName) : nullptr, lowerX, deviation, factorDeviation,
                logFactor, nextId);
            imported = true;
            AddItems(QLatin1String(kind.Name), newId, oldId, deviation, factorDeviation,
                     kind.TestFactor || !fO.TestImport ? Extended(-1) : logFactor,
                     fO.LogMinDiffCurve);
            if (newId > 0) {
                if (!fO.TestImport) fOldCurves.Add(oldId);
                field(slotName)->SetAsInteger(newId);
            }
        }

        if (imported) {
            result = result == 6 || result == 7 ? 2 : 1;
            if (fO.ImportCvCurve && newCvId > 0) {
                TClientDataSet curves;
                curves.CloneCursor(fVdb.FOVCurve, true);
                if (curves.Locate(QStringLiteral("CurveID"), newCvId)) {
                    const int type = TFormValveDbEditor::DetermineCharType(&curves, 0) + 1;
                    if (field("CharTypeID")->IsNull() || type != intOf("CharTypeID")) {
                        field("CharTypeID")->SetAsInteger(type);
                        fM += QStringLiteral("---  Renamed characteristic ");
                    }
                }
            }
            field("Modified")
                ->SetAsDateTime(Rtl::QDateTimeToDateTime(QDateTime::currentDateTime()));
            valve.Post();
        } else {
            result = 5;
            fM += QStringLiteral("---  No curves found! ");
            valve.Cancel();
        }
    } catch (...) {
        valve.Cancel();
        throw;
    }
    WriteValveLine(ValveId, Ref, Line);
    if (ClearOldCurves) DeleteUnusedOldCurves();
    return result;
}

void TCurveImportRun::DeleteUnusedOldCurves() {
    TClientDataSet valves;
    valves.CloneCursor(fVdb.FOVBase, true);
    for (const int id : fOldCurves.Ids) {
        valves.SetFilter(QStringLiteral("(SeriesID=%1) and (XTCurve=%2 or FL2Curve=%2 or "
                                        "FDCurve=%2 or Characteristic=%2)")
                             .arg(fOldCurves.fSeriesId)
                             .arg(id));
        valves.SetFiltered(true);
        if (valves.IsEmpty()) fVdb.DeleteCurveAndPoints(id);
    }
    fOldCurves.Clear();
}

bool TCurveImportRun::ImportSeries(int SeriesId, const QString& SeriesName) {
    NewConversion();
    fOldCurves.Clear();
    fOldCurves.fSeriesId = SeriesId;
    SeriesCounts.ResetCounts();
    const QString description = Rtl::Format(T(u"Baureihe: %s"), {SeriesName});
    fProgress.SetCaption(description);
    Log(QString());
    Log(QStringLiteral("---- ") + description);
    struct TValve {
        int Id;
        QString Ref1, Ref2;
    };
    std::vector<TValve> valves;
    {
        TClientDataSet all;
        all.CloneCursor(fVdb.FOVBase, true);
        all.SetFilter(QStringLiteral("SeriesID = %1").arg(SeriesId));
        all.SetFiltered(true);
        all.SetIndexFieldNames(QStringLiteral("VALVEID"));
        for (all.First(); !all.Eof(); all.Next())
            valves.push_back({all.FieldByName(QStringLiteral("VALVEID"))->AsInteger(),
                              all.FieldByName(QStringLiteral("Ref1"))->AsString(),
                              all.FieldByName(QStringLiteral("Ref2"))->AsString()});
    }
    for (const TValve& v : valves) {
        if (v.Ref1.isEmpty() || v.Ref2.isEmpty()) {
            ++SeriesCounts.NoRef;
            continue;
        }
        int32_t ref = 0, line = 0;
        if (!Rtl::TryStrToInt(v.Ref1, ref) || !Rtl::TryStrToInt(v.Ref2, line)) {
            Log(Rtl::Format(QStringLiteral("---------- Invalid reference! (Ref: %s, %s)"),
                            {v.Ref1, v.Ref2}));
            ++SeriesCounts.InvalidRef;
            continue;
        }
        if (ref <= 0) continue;
        SeriesCounts.Count(ImportValve(v.Id, ref, line, false));
        fProgress.SetProgress(Extended(++Done) / Total);
        if (fProgress.Canceled()) {
            Stopped = true;
            break;
        }
    }
    DeleteUnusedOldCurves();
    if (SeriesCounts.NoRef < int(valves.size())) CounterLines(SeriesCounts, fO.TestImport);
    return !Stopped;
}

void TCurveImportRun::CounterLines(const tImportCounts& C, bool WithBanner) {
    Log(Rtl::Format(QStringLiteral("Imported valves:   %d"), {C.OK}));
    const struct {
        const char* Text;
        int Count;
    } lines[] = {{"Imported with Cv Issues:   %d", C.OKWithCvIssue},
                 {"Missing reference:   %d", C.NoRef},
                 {"Invalid reference:   %d", C.InvalidRef},
                 {"Reference not found in Fisher DB:   %d", C.RefNotFound},
                 {"Valve not found in Valve DB:   %d", C.ValveNotFound},
                 {"No curves:   %d", C.NoCurves},
                 {"Cv100 value off or not at max opening:   %d", C.CvIssue},
                 {"Misc faults:   %d", C.MiscFaults}};
    for (const auto& l : lines)
        if (l.Count != 0) Log(Rtl::Format(QLatin1String(l.Text), {l.Count}));
    if (WithBanner && C.OK > 0) Log(cTestBanner);
}

QString Duration(qint64 Seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(Seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(Seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(Seconds % 60, 2, 10, QLatin1Char('0'));
}

QString TimeText(const QDateTime& At) {
    return Rtl::DateTimeToStr(Rtl::QDateTimeToDateTime(At));
}

} // namespace

void TFormValveDbEditor::UpdateFisherCurveActions() {
    if (!ActionImportFisherCurvesSeries) return;
    const bool supported = SupportedMaker(CurrentManufacturerName());
    const bool series = cdsSeriesClone->Active() && !cdsSeriesClone->IsEmpty();
    const bool valve = cdsBaseClone->Active() && !cdsBaseClone->IsEmpty();
    ActionImportFisherCurvesSeries->setEnabled(supported && series);
    ActionImportFisherCurvesValve->setEnabled(
        supported && valve &&
        !cdsBaseClone->FieldByName(QStringLiteral("Ref1"))->AsString().isEmpty() &&
        !cdsBaseClone->FieldByName(QStringLiteral("Ref2"))->AsString().isEmpty());
}

void TFormValveDbEditor::ImportFisherCurvesExecute(teImportType Type) {
    tCurveImportOptions& o = fCurveImport;
    o.CurveImportType = Type;
    const auto number = [](const QString& Text, Extended Default) {
        Extended v = 0;
        return Rtl::TryStrToFloatAnySeparator(Text, v) ? v : Default;
    };
    o.LogMinDiffCv = number(fLogMinDiffCv, 2);
    o.LogMinDiffCurve = number(fLogMinDiffCurve, 2.5L);
    o.LogMinDiffFactor = number(fLogMinDiffFactor, 10);
    int result = mrCancel;
    {
        TFormImportCurvesDialog dialog(o, this);
        result = ExecuteRecordDialog(dialog);
        dialog.WriteBack();
    }
    const auto text = [](Extended V) { return QString::number(double(V), 'g', 15); };
    fLogMinDiffCv = text(o.LogMinDiffCv);
    fLogMinDiffCurve = text(o.LogMinDiffCurve);
    fLogMinDiffFactor = text(o.LogMinDiffFactor);
    if (result == mrOk) ImportFisherCurves();
}

void TFormValveDbEditor::ImportFisherCurves() {
    const tCurveImportOptions& o = fCurveImport;
    const QDateTime start = QDateTime::currentDateTime();
    const int manId = fManId, serId = fSerId;
    const QString caption = T(u"Import der Ventilkurven aus der Fisher-Datenbank");
    AddUndoPoint(false, caption);
    const QString valveFilter = cdsBaseClone->Filter(), seriesFilter = cdsSeriesClone->Filter();
    const bool valveFiltered = cdsBaseClone->Filtered(),
               seriesFiltered = cdsSeriesClone->Filtered();
    const int valveId = cdsBaseClone->Active() && !cdsBaseClone->IsEmpty()
                            ? cdsBaseClone->FieldByName(QStringLiteral("VALVEID"))->AsInteger()
                            : -1;
    const QString maker = CurrentManufacturerName();
    const QString seriesName = CurrentSeriesName();
    cdsBaseClone->DisableControls();
    cdsSeriesClone->DisableControls();
    fStopp = false;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(false, caption);
    progress.Show();
    BeginLogHandOver();
    QString error;
    {
        TDataModuleFisherDB* data = nullptr;
        const auto cleanUp = qScopeGuard([&] {
            if (data) data->AttachFlowCoefficients();
            progress.Close();
            EndLogHandOver();
            cdsSeriesClone->SetFilter(seriesFilter);
            cdsSeriesClone->SetFiltered(seriesFiltered);
            cdsBaseClone->SetFilter(valveFilter);
            cdsBaseClone->SetFiltered(valveFiltered);
            fManId = fSerId = -2;
            SelectManufacturer(manId);
            SelectSeries(serId);
            if (valveId >= 0) cdsBaseClone->Locate(QStringLiteral("VALVEID"), valveId);
            cdsSeriesClone->EnableControls();
            cdsBaseClone->EnableControls();
            for (TDBGridModel* m : {ValveGridModel, SeriesGridModel})
                m->Refresh();
            ValveDataChange();
        });
        // The run; a return leaves it for the clean-up and the error box.
        const auto run = [&] {
            data = FisherDB();
            if (!data->Connected()) {
                fLogLines << T(u"Die Fisher-Datenbank konnte nicht geoeffnet werden");
                return;
            }
            TCurveImportRun import(*fVDB, *data, o, fLogLines, progress);
            import.Header(caption, fDatabasePath);
            if (o.CurveImportType == itValve) {
                int32_t ref = 0, line = 0;
                const QString r1 =
                    cdsBaseClone->IsEmpty()
                        ? QString()
                        : cdsBaseClone->FieldByName(QStringLiteral("Ref1"))->AsString();
                const QString r2 =
                    cdsBaseClone->IsEmpty()
                        ? QString()
                        : cdsBaseClone->FieldByName(QStringLiteral("Ref2"))->AsString();
                if (valveId < 0 || !Rtl::TryStrToInt(r1, ref) || !Rtl::TryStrToInt(r2, line)) {
                    error = T(u"Invalid reference information");
                    return;
                }
                fLogLines << QString()
                          << QStringLiteral("---- ") +
                                 Rtl::Format(T(u"Baureihe: %s"), {seriesName});
                import.NewConversion();
                const int result = import.ImportValve(valveId, ref, line, true);
                if ((result == 1 || result == 2) && o.TestImport) fLogLines << cTestBanner;
                return;
            }
            if (!SupportedMaker(maker)) {
                error = Rtl::Format(T(u"The selected manufacturer %s is not supported."), {maker});
                return;
            }
            if (o.DetailedLog || o.CurveImportType == itAll)
                fLogLines << QStringLiteral("Started: ") + TimeText(start);
            struct TSeries {
                int Id;
                QString Name;
            };
            std::vector<TSeries> series;
            {
                TClientDataSet view;
                view.CloneCursor(cdsSeriesClone, false);
                view.SetFilter(QStringLiteral("ManufacturerId = %1").arg(manId));
                view.SetFiltered(true);
                for (view.First(); !view.Eof(); view.Next()) {
                    const int id = view.FieldByName(QStringLiteral("SeriesID"))->AsInteger();
                    if (o.CurveImportType == itSeries && id != serId) continue;
                    series.push_back(
                        {id, view.FieldByName(QStringLiteral("SeriesName"))->AsString()});
                }
            }
            if (o.CurveImportType == itAll) progress.SetCaption(QStringLiteral("Intializing..."));
            int total = 0;
            {
                TClientDataSet valves;
                valves.CloneCursor(fVDB->FOVBase, true);
                for (valves.First(); !valves.Eof(); valves.Next()) {
                    const int sid = valves.FieldByName(QStringLiteral("SeriesID"))->AsInteger();
                    if (std::none_of(series.begin(), series.end(),
                                     [sid](const TSeries& S) { return S.Id == sid; }))
                        continue;
                    if (!valves.FieldByName(QStringLiteral("Ref1"))->AsString().isEmpty()) ++total;
                }
            }
            import.Total = std::max(1, total);
            for (const TSeries& s : series) {
                const bool goOn = import.ImportSeries(s.Id, s.Name);
                if (o.CurveImportType == itAll) import.Totals.AddCounts(import.SeriesCounts);
                if (!goOn) break;
            }
            fStopp = import.Stopped;
            if (import.Stopped) {
                fLogLines << QString() << T(u"Der Vorgang wurde durch den Benutzer abgebrochen");
            }
            if (o.CurveImportType == itAll) {
                fLogLines << QString() << QStringLiteral("Totals:");
                import.CounterLines(import.Totals, false);
                fLogLines << QString();
            }
            if (o.DetailedLog || o.CurveImportType == itAll) {
                const QDateTime finish = QDateTime::currentDateTime();
                fLogLines << QStringLiteral("Finished: ") + TimeText(finish) +
                                 QStringLiteral("  -  elapsed time: ") +
                                 Duration(start.secsTo(finish));
            }
        };
        try {
            run();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    if (!error.isEmpty()) YRKComCtrls::YRKMessageDlg(error, mtError, {mbOK}, 0);
}
