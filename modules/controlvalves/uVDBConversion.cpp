#include "modules/controlvalves/uVDBConversion.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/DBWriteAllOrNothing.h"
#include "base/rtl/Dialogs.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/DBScopes.h"
#include "core/database/DMMatDB.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/PointSeries.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "modulebase/dmUsedCurves.h"
#include "modules/controlvalves/DMValves.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMaValve.h"
#include "modules/controlvalves/fNewDNPN.h"
#include "modules/regression/SCMRegression.h"

#include <QDate>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <vector>

using DBScopes::TFilterKeep;
using DBScopes::TFilterOff;
using MathUtil::IsAvail;

namespace {

// clang-format off
constinit const TResourceString rsUserCanceled{u"rsVDBUserCanceled",
    u"Konvertierung vom Benutzer abgebrochen"};
constinit const TResourceString rsStopSeries{u"rsVDBStopSeries",
    u"Soll die Konvertierung der Baureihe abgebrochen werden?"};
constinit const TResourceFormat<QString> rsIgnoreMinimumQuery{{u"rsVDBIgnoreMinimumQuery",
    u"Do you want to ignore the minimum values of the valve curves in the series %s?"}};
constinit const TResourceFormat<QString> rsMinimumIgnored{{u"rsVDBMinimumIgnored",
    u"Minimum values of the valve curves are ignored in the series %s"}};
constinit const TResourceFormat<QString> rsKvOrCvDiffers{{u"rsVDBKvOrCvDiffers",
    u"Ein Abgleich der Baureihe %s kann nicht stattfinden, da die Durchflusskoeffizienten "
    u"(Kv oder Cv) der Baureihen unterschiedlich sind."}};
constinit const TResourceString rsSLCTables{u"rsVDBSLCTables", u"Schallpegelkorrekturtabellen"};
constinit const TResourceString rsMatTables{u"rsVDBMatTables", u"Werkstofftabellen"};
constinit const TResourceFormat<QString> rsWarningSLC{{u"rsVDBWarningSLC",
    u"Warnung: \"%s\" bei Schallpegelkorrekturtabellen"}};
constinit const TResourceFormat<QString> rsWarningMat{{u"rsVDBWarningMat",
    u"Warnung: \"%s\" bei Materialtabellen"}};
constinit const TResourceFormat<QString> rsMaterialChangesIgnored{{u"rsVDBMaterialChangesIgnored",
    u"Aenderungen des Werkstoffs %s werden ignoriert."}};
constinit const TResourceFormat<QString> rsMaterialNotFound{{u"rsVDBMaterialNotFound",
    u"Werkstoff %s ist nicht in der Datenbank vorhanden."}};
// clang-format on

constexpr Extended cMissing = tVDBConversion::cMissing;
const QVariant cNull;

bool IsNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

TDataModuleVDB& VDB() {
    return *dmValveDB::DataModuleVDB();
}

TDataModuleValves& DAF() {
    if (!DMValves::DataModuleValves()) DMValves::Create();
    return *DMValves::DataModuleValves();
}

TField* Field(TClientDataSet* Table, const QString& Name) {
    return Table->FieldByName(Name);
}

// A value of the current exchange valve.
QVariant Src(const QString& Name) {
    return Field(DAF().ClientDataSetValves, Name)->Value();
}

QVariant Src(const char* Name) {
    return Src(QString::fromLatin1(Name));
}

// 6 significant digits, null stays null.
QVariant Rounded(const QVariant& v) {
    if (IsNull(v)) return cNull;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return cNull;
    return double(MathUtil::RoundSignificant(d, 6));
}

QVariant RoundedSrc(const char* Name) {
    return Rounded(Src(Name));
}

// The curve array entry of a column: rounded, the marker when null.
Extended CurveValue(const QString& Column) {
    const QVariant v = Rounded(Src(Column));
    return IsNull(v) ? cMissing : Extended(v.toDouble());
}

QString Percent(const QString& Prefix, int i) {
    return QStringLiteral("%1(%2%)").arg(Prefix).arg(i * 10);
}

QVariant IdOrNull(int32_t Id) {
    return Id > 0 ? QVariant(Id) : cNull;
}

QVariant TextOrNull(const QVariant& v) {
    if (IsNull(v)) return cNull;
    return v.toString();
}

Extended ToExt(const QVariant& v, Extended Default = 0) {
    if (IsNull(v)) return Default;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? Extended(d) : Default;
}

// The number of a text, 0 when it is none.
Extended NumberOf(QString Text) {
    Text.remove(u' ');
    bool ok = false;
    const double d = Text.toDouble(&ok);
    if (ok) return d;
    Text.replace(u',', u'.');
    const double e = Text.toDouble(&ok);
    return ok ? e : 0;
}

// The first row of Table (filter off) whose Field equals Text ignoring case.
bool LocateText(TClientDataSet* Table, const char* FieldName, const QString& Text) {
    return Table->Locate(QString::fromLatin1(FieldName), Text, {loCaseInsensitive});
}

// The first row of Table whose Field lies within a relative 1E-5 of d.
bool LocateNear(TClientDataSet* Table, const char* FieldName, Extended d) {
    if (!(d > 0)) return false;
    TField* f = Field(Table, QString::fromLatin1(FieldName));
    const Extended lo = d / 1.00001L, hi = d * 1.00001L;
    for (Table->First(); !Table->Eof(); Table->Next()) {
        if (f->IsNull()) continue;
        const Extended v = f->AsFloat();
        if (v > lo && v < hi) return true;
    }
    return false;
}

// Appends a row with the values and posts it; a failure cancels it.
void AppendFields(TDataSet& Table, const DBCommon::TFieldValues& Values) {
    Table.Append();
    DBCommon::PostFields(Table, Values);
}

int32_t AnswerOf(TModalResult r) {
    return int32_t(r);
}

} // namespace

// ---- life ------------------------------------------------------------------------------

tVDBConversion::tVDBConversion(QStringList* LogList)
    : fMessages(std::make_unique<TCalcMessageContainer>()),
      fSCMRegression(std::make_unique<TSCMRegression>()), fLog(LogList) {
    fSCMRegression->SetSuppressAutosave(true);
    fSCMRegression->SetCalcMessages(fMessages.get());
    dmUsedCurves::DataModuleUsedCurves()->EmptyCurves();
}

tVDBConversion::~tVDBConversion() {
    fSCMRegression->SetActive(false);
    fSCMRegression->SetCalcMessages(nullptr);
}

void tVDBConversion::AddToLog(const QString& Line) {
    if (fLog) fLog->append(Line);
}

void tVDBConversion::Decide(const QString& Line) {
    AddToLog(Line);
    if (!fDecisions.contains(Line)) fDecisions.append(Line);
}

int32_t tVDBConversion::Ask(const QString& Text, bool ToAll) {
    if (fUnattended) {
        // No one to ask: the answer that changes nothing of what is there.
        Decide(Text + QStringLiteral(" -> ") + Rtl::Translate(QStringLiteral("Nein")));
        return AnswerOf(ToAll ? mrNoToAll : mrNo);
    }
    TMsgDlgButtons buttons{mbYes, mbNo};
    if (ToAll) buttons = TMsgDlgButtons{mbYes, mbNo, mbNoToAll, mbYesToAll};
    return AnswerOf(YRKComCtrls::YRKMessageDlg(Text, mtConfirmation, buttons, 0));
}

// ---- curves ----------------------------------------------------------------------------

Extended tVDBConversion::SetBlankFromGrad(Extended Value, int32_t Index, int32_t Level) {
    return Index > Level ? 0 : Value;
}

void tVDBConversion::CalculateFunction(TSCMRegression& Regression, Extended UpperX,
                                       Extended& LowerX, const tFuncArray& Values,
                                       teCurveTypeIds /*CurveType*/, bool GivenCoeff,
                                       const tCoeff& Coeff, bool LogY) {
    int first = 0;
    if (LowerX == 0 && !GivenCoeff) {
        first = 11;
        for (int i = 0; i <= 10; ++i)
            if (Values[std::size_t(i)] != cMissing) {
                first = i;
                break;
            }
    }
    Regression.Automatic()->SetChecked(true);
    Regression.maxX()->SetValue(UpperX);
    if (LowerX == 0) LowerX = first * UpperX / 10;
    Regression.minX()->SetValue(LowerX);
    Regression.InputOf()->SetSwitchStatus(ioMeasuredValues);
    if (first < 10) {
        for (int i = first; i <= 10; ++i) {
            const Extended x = Extended(i - first) / (10 - first) * (UpperX - LowerX) + LowerX;
            const Extended y = Values[std::size_t(i)];
            if (y < cMissing) {
                try {
                    Regression.AddMeasuredValue(x, y);
                } catch (const std::exception&) {
                    // One point that the module refuses leaves the others.
                }
            }
        }
    } else if (first == 10 && Values[10] < cMissing) {
        try {
            Regression.AddMeasuredValue(LowerX, Values[10]);
        } catch (const std::exception&) {
        }
    }
    if (GivenCoeff) {
        Regression.InputOf()->SetSwitchStatus(ioCoefficiants);
        Regression.RegressionType()->SetSwitchStatus(rtPolynomial);
        int32_t level = 0;
        for (int i = 9; i >= 1 && level == 0; --i)
            if (Coeff[std::size_t(i)] != 0) level = i;
        for (int i = 0; i < 10; ++i)
            Regression.k(i)->SetValue(Coeff[std::size_t(i)]);
        Regression.Level()->SetValue(level);
        Regression.yAxisLog()->SetChecked(LogY);
    }
}

int32_t tVDBConversion::CurveAlreadyExists(int32_t SeriesId, teCurveTypeIds CurveType,
                                           Extended UpperX, Extended LowerX,
                                           const tFuncArray& Values) {
    TCurveSamples y;
    std::copy(Values.begin(), Values.end(), y.begin());
    return dmUsedCurves::DataModuleUsedCurves()->FindCurve(SeriesId, int32_t(CurveType), y, LowerX,
                                                           UpperX);
}

int32_t tVDBConversion::InsertCurveInTable(int32_t SeriesId, teCurveTypeIds CurveType,
                                           Extended UpperX, Extended LowerX,
                                           const tFuncArray& Values, bool ForceLowerToZero,
                                           int32_t& CharType, int32_t& NextCurveId, bool GivenCoeff,
                                           const tCoeff& Coeff, bool LogY) {
    tFuncArray values = Values;
    tCoeff coeff = Coeff;
    return InsertInCurve(SeriesId, CurveType, UpperX, ForceLowerToZero ? 0 : LowerX, values,
                         CharType, NextCurveId, GivenCoeff, coeff, LogY);
}

int32_t tVDBConversion::InsertInCurve(int32_t SeriesId, teCurveTypeIds CurveType, Extended UpperX,
                                      Extended LowerX, const tFuncArray& Values, int32_t& CharType,
                                      int32_t& NextCurveId, bool GivenCoeff, const tCoeff& Coeff,
                                      bool LogY) {
    TStartFormatSettingsScope format;
    TDataModuleVDB& db = VDB();
    int32_t id = CurveAlreadyExists(SeriesId, CurveType, UpperX, LowerX, Values);
    bool isNew = true;
    if (id >= 0 && db.FOVCurve->Locate(QStringLiteral("CurveId"), id)) {
        isNew = false;
    } else {
        id = NextCurveId++;
    }

    TSCMRegression& r = *fSCMRegression;
    if (isNew || CurveType == ctValve) {
        r.SetActive(true);
        r.Storno();
        r.BeginSetValues();
        CompCalcLink::TryFinally(
            [&] {
                r.PreventYAxisLog()->SetChecked(CurveType == ctValve);
                Extended lower = LowerX;
                CalculateFunction(r, UpperX, lower, Values, CurveType, GivenCoeff, Coeff, LogY);
            },
            [&] { r.EndSetValues(); });
        CharType = CurveType == ctValve ? int32_t(r.GetCharType()) + 1 : -1;
    }
    if (!isNew) return id;

    const auto defined = [](Extended v) { return IsAvail(v) ? QVariant(double(v)) : cNull; };
    tCoeff k{};
    for (int i = 0; i < 10; ++i)
        k[std::size_t(i)] = r.k(i)->GetValue();
    int32_t functionType = 0, level = 0;
    FunctionTypeAndLevel(tRegressionType(r.RegressionType()->GetSwitchStatus()),
                         r.Level()->GetValue(), k, functionType, level);

    TClientDataSet& c = *db.FOVCurve;
    c.Append();
    try {
        Field(&c, QStringLiteral("CurveId"))->SetAsInteger(id);
        Field(&c, QStringLiteral("FunctionTypeId"))->SetAsInteger(functionType);
        Field(&c, QStringLiteral("SeriesID"))->SetAsInteger(SeriesId);
        Field(&c, QStringLiteral("CurveTypeID"))->SetAsInteger(int32_t(CurveType));
        Field(&c, QStringLiteral("tmin"))
            ->SetValue(level == 0 ? QVariant(0.0) : defined(r.minX()->GetValue()));
        Field(&c, QStringLiteral("tmax"))
            ->SetValue(level == 0 ? QVariant(1.0) : defined(r.maxX()->GetValue()));
        for (int i = 0; i < 10; ++i)
            Field(&c, QStringLiteral("k%1").arg(i))
                ->SetValue(defined(SetBlankFromGrad(k[std::size_t(i)], i, level)));
        Field(&c, QStringLiteral("PolyLevel"))->SetAsInteger(level);
        Field(&c, QStringLiteral("Ylog"))->SetValue(r.yAxisLog()->GetChecked());
        Field(&c, QStringLiteral("MeanError"))->SetValue(defined(r.AvDeviation()->GetValue()));
        Field(&c, QStringLiteral("MaxError"))->SetValue(defined(r.MaxDeviation()->GetValue()));
        c.Post();
    } catch (...) {
        c.Cancel();
        throw;
    }
    if (level > 0) {
        const int32_t base = db.GetMaxMeasurePointID(id);
        const auto& points = r.MeasuredValues()->Points();
        for (std::size_t i = 0; i < points.size(); ++i)
            AppendFields(*db.FOVCPoints, {{"CurveId", id},
                                          {"MeasurePointId", base + int32_t(i)},
                                          {"x", double(points[i].X)},
                                          {"y", double(points[i].Y)}});
    }
    TCurveSamples y;
    std::copy(Values.begin(), Values.end(), y.begin());
    dmUsedCurves::DataModuleUsedCurves()->AddCurve(SeriesId, int32_t(CurveType), y, id, LowerX,
                                                   UpperX);
    return id;
}

void tVDBConversion::FunctionTypeAndLevel(tRegressionType Type, Extended FittedLevel,
                                          const tCoeff& k, int32_t& FunctionType,
                                          int32_t& PolyLevel) {
    switch (Type) {
    case rtPolynomial:
        FunctionType = 1;
        PolyLevel = IsAvail(FittedLevel) ? int32_t(std::trunc(FittedLevel)) : 0;
        break;
    case rtSpline:
        FunctionType = 2, PolyLevel = 9;
        break;
    case rtExponential:
    case rtLogarithmic:
    case rtPower:
        FunctionType = 1 + int32_t(Type), PolyLevel = 1;
        break;
    default:
        FunctionType = 0, PolyLevel = 0;
        break;
    }
    bool allZero = true;
    for (int i = 1; i < 10; ++i)
        if (IsAvail(k[std::size_t(i)]) && k[std::size_t(i)] != 0) allZero = false;
    if (allZero) PolyLevel = 0;
}

bool tVDBConversion::CheckConstCurve(tFuncArray& Values, bool IgnoreNegatives) {
    int j = 0;
    if (IgnoreNegatives)
        while (j < 10 && Values[std::size_t(j)] < 0)
            ++j;
    bool constant = true;
    for (int i = j + 1; i <= 10 && constant; ++i) {
        const Extended v = Values[std::size_t(i)];
        if (IgnoreNegatives && v < 0) continue;
        constant = MathUtil::Equal(v, Values[std::size_t(j)], 4);
    }
    if (constant && j > 0) Values[0] = Values[std::size_t(j)];
    return constant;
}

tCalcMessageType tVDBConversion::CheckAndConvertCv(Extended Cv100, Extended CvMax, Extended Cv11,
                                                   const tFuncArray& Percents,
                                                   Extended /*LogThreshold*/, tCoeff& CvValues,
                                                   tFuncArray& XArray, tFuncArray& CvArray,
                                                   QString& Message) {
    XArray.fill(-1);
    CvArray.fill(-1);
    // Without a positive reference the values cannot be normalised at all.
    if (!(CvMax > 0) || !(Cv100 > 0)) {
        Message =
            Rtl::Format(QStringLiteral("%s----  Cv: Cv100 and CvMax must be above 0 "), {Message});
        return cmCalculationError;
    }
    tCalcMessageType result = cmNoError;
    int counted = 0;
    for (Extended& cv : CvValues)
        if (cv >= 0) {
            cv /= CvMax;
            ++counted;
        }
    if (Cv11 >= 0) ++counted;
    if (counted < 4) {
        Message = Rtl::Format(QStringLiteral("%s----  Cv: Too few measuring points available "),
                              {Message});
        result = cmCalculationError;
    }
    const Extended deviation = std::fabs(CvMax - Cv100) / Cv100 * 100;
    // 0.1 % as the inputs give it, which the division may leave a hair below.
    if (deviation >= 0.1L - 1E-9L) {
        Message =
            Rtl::Format(QStringLiteral("%s----  Cv100 off by %.1g%%! "), {Message, deviation});
        // A fault that forbids the conversion stays the result.
        if (result != cmCalculationError) result = cmOutOfBounds;
    }
    Extended pmax = -1;
    for (int i = 0; i < 10; ++i)
        if (CvValues[std::size_t(i)] >= 0) pmax = std::max(pmax, Percents[std::size_t(i)]);
    if (Cv11 >= 0 && Percents[10] > pmax) pmax = Percents[10];
    int j = 0;
    while (j <= 10 && Percents[std::size_t(j)] < 0)
        ++j;
    std::size_t n = 0;
    for (int i = j; i <= 10; ++i) {
        if (Percents[std::size_t(i)] < 0) continue;
        CvArray[n] = i < 10 ? CvValues[std::size_t(i)] : Cv11 / CvMax;
        XArray[n] = pmax > 0 ? Percents[std::size_t(i)] / pmax : -1;
        ++n;
    }
    return result;
}

void tVDBConversion::WriteTestLogCurveHeader(teCurveTypeIds CurveType) {
    switch (CurveType) {
    case ctFl2:
        AddToLog(QStringLiteral("Fl2: ---------------------------------"));
        break;
    case ctXt:
        AddToLog(QStringLiteral("Xt: ---------------------------------"));
        break;
    case ctFd:
        AddToLog(QStringLiteral("Fd: ---------------------------------"));
        break;
    case ctValve:
        AddToLog(QStringLiteral("Cv: ---------------------------------"));
        break;
    default:
        AddToLog(QStringLiteral("(Curve type?): ---------------------------------"));
        break;
    }
}

Extended tVDBConversion::CompareWithFOVCurve(int32_t StoredCurveId, teCurveTypeIds CurveType,
                                             const tFuncArray& Values, bool TestLog, bool LogAll,
                                             Extended LogThreshold, Extended& LowerX) {
    TSCMRegression& r = *fSCMRegression;
    const auto append = [](QString& Line, Extended Value) {
        Line = Rtl::Format(QStringLiteral("%s  %.3f"), {Line, Value});
    };
    if (CurveType != ctValve && (TestLog || StoredCurveId > 0)) {
        r.SetActive(true);
        r.Storno();
        r.BeginSetValues();
        CompCalcLink::TryFinally(
            [&] {
                r.PreventYAxisLog()->SetChecked(false);
                CalculateFunction(r, 1, LowerX, Values, CurveType, false, tCoeff{}, false);
            },
            [&] { r.EndSetValues(); });
    }
    QString xLine = QStringLiteral("x:      ");
    QString oldLine = QStringLiteral("Old:   ");
    QString newLine = QStringLiteral("New: ");
    if (StoredCurveId == 0 && TestLog && CurveType != ctValve) {
        for (int i = 0; i <= 20; ++i) {
            const Extended x = LowerX + i * (1 - LowerX) / 20;
            append(xLine, x);
            append(newLine, r.yValue(x));
        }
        WriteTestLogCurveHeader(CurveType);
        AddToLog(QStringLiteral("NEW"));
        AddToLog(xLine);
        AddToLog(newLine);
        return -1;
    }
    if (StoredCurveId < 1) return -1;
    TClientDataSet* curves = VDB().FOVCurve;
    {
        TFilterOff off(curves);
        if (!curves->Locate(QStringLiteral("CurveId"), StoredCurveId)) return -1;
    }
    Extended s = 0;
    int n = 10;
    if (CurveType != ctValve) {
        TFilterOff off(curves);
        curves->Locate(QStringLiteral("CurveId"), StoredCurveId);
        const Extended tmin = ToExt(Field(curves, QStringLiteral("tmin"))->Value(), 0);
        s = std::max(tmin, LowerX);
        n = 20;
    }
    Extended sum = 0;
    for (int k = 0; k <= n; ++k) {
        const Extended x = s + k * (1 - s) / n;
        const Extended fresh = CurveType == ctValve ? Values[std::size_t(k)] : r.yValue(x);
        const Extended old =
            TDataModuleVDB::GetValueFromFOVCurve(curves, StoredCurveId, double(x), true);
        sum += (old - fresh) * (old - fresh);
        if (TestLog) {
            append(xLine, x);
            append(oldLine, old);
            append(newLine, fresh);
        }
    }
    const Extended d = std::sqrt(sum / (n + 1)) * 100;
    if (LogAll || (TestLog && d > LogThreshold)) {
        WriteTestLogCurveHeader(CurveType);
        AddToLog(xLine);
        AddToLog(oldLine);
        AddToLog(newLine);
    }
    return d;
}

int32_t tVDBConversion::InsertCurve(int32_t SeriesId, int32_t StoredCurveId,
                                    teCurveTypeIds StoredCurveType,
                                    teCurveTypeIds DestinationCurveType, Extended StoredFactor,
                                    Extended NewCvFactor, bool TestLog, bool LogAll,
                                    Extended CurveLogThreshold, Extended FactorLogThreshold,
                                    tFuncArray& Values, TField* DestinationFactor, Extended& LowerX,
                                    Extended& Deviation, Extended& FactorDeviation,
                                    Extended& LogFactor, int32_t& NextCurveId) {
    const Extended referenceX =
        (DestinationCurveType == ctFd || DestinationCurveType == ctValve) ? 1.0L : 0.75L;
    int32_t result = -1;
    Extended factor = 0;
    const bool constant = CheckConstCurve(Values, true);
    if (constant) {
        Deviation = 0;
        factor = Values[0];
    } else {
        Deviation = CompareWithFOVCurve(StoredCurveId, StoredCurveType, Values, TestLog, LogAll,
                                        CurveLogThreshold, LowerX);
        const int16_t keep = fCurveOverwrite;
        fCurveOverwrite = 13;
        int32_t charType = -1;
        try {
            result = InsertCurveInTable(SeriesId, DestinationCurveType, 1, LowerX, Values, false,
                                        charType, NextCurveId, false, tCoeff{}, false);
        } catch (...) {
            fCurveOverwrite = keep;
            throw;
        }
        fCurveOverwrite = keep;
        factor = DestinationCurveType == ctValve
                     ? NewCvFactor
                     : Extended(TDataModuleVDB::GetValueFromFOVCurve(VDB().FOVCurve, result,
                                                                     double(referenceX), true));
    }
    LogFactor = -1;
    const Extended rounded = MathUtil::RoundSignificant(factor, 3);
    if (DestinationFactor)
        DestinationFactor->SetAsFloat(double(rounded));
    else
        LogFactor = rounded;
    FactorDeviation = StoredFactor > 0 ? std::fabs(StoredFactor - factor) / StoredFactor * 100 : 0;
    if (DestinationCurveType == ctValve && StoredFactor > 0) FactorDeviation /= StoredFactor;
    if (constant && TestLog && (LogAll || FactorDeviation >= FactorLogThreshold)) {
        WriteTestLogCurveHeader(DestinationCurveType);
        AddToLog(Rtl::Format(QStringLiteral("constant:   %.4f"), {factor}));
    }
    return result;
}

// ---- series ----------------------------------------------------------------------------

namespace {

// The name of the current exchange valve as the database names its valves.
QString ExchangeValveName() {
    const auto text = [](const char* Name) {
        const QVariant v = Src(Name);
        return IsNull(v) ? QString() : v.toString();
    };
    const int32_t charId = ToExt(Src("CharacteristicId"), 0) > 0
                               ? int32_t(ToExt(Src("CharacteristicId")))
                               : int32_t(ctMeasuredValues) + 1;
    return TDataModuleVDB::DoBuildValveName(
        ToExt(Src("Kvs"), MathUtil::NA()), ToExt(Src("Cvs"), MathUtil::NA()),
        ToExt(Src("Seat"), MathUtil::NA()), text("DN"), QString(), text("DNInlet"), QString(),
        text("DNBody"), QString(), QString(), text("PN"), text("Class"), text("AddDescription"),
        teCharacteristicType(std::clamp(charId - 1, 0, int32_t(ctMVMODEQ))), pcDIN, 1, true, true);
}

} // namespace

void tVDBConversion::ValveWarning(const QString& Text, bool WithName) {
    QString line = BasicDecl::rsErrorAtValve(Text, fValveNoInSeries);
    if (WithName) line += u' ' + ExchangeValveName();
    AddToLog(line);
}

void tVDBConversion::CreateSeries(const QString& AManufacturer, const QString& ASeries,
                                  bool Automatic) {
    TDataModuleVDB& db = VDB();
    fCanceled = false;
    fManufacturer = AManufacturer;
    db.FOVSeries->SetFiltered(false);
    db.FOVBase->SetFiltered(false);
    const QString name = AManufacturer + QStringLiteral(", ") + ASeries;
    // A merge that fails half-way would leave valves pointing at a deleted
    // temporary series: the tables go back to where they were before it.
    std::optional<TWriteAllOrNothing> merge;
    if (FMergeModus)
        merge.emplace(std::initializer_list<TClientDataSet*>{
            db.FOVManufacturer, db.FOVSeries, db.FOVBase, db.FOVCurve, db.FOVCPoints,
            db.FOVSoundLevelSeries, db.FOVMatCross, db.FOVDNTable, db.FOVPNTable});
    const auto finish = [&] {
        db.FOVSeries->SetFiltered(false);
        db.FOVBase->SetFiltered(false);
        AddToLog(QString());
    };
    try {
        int32_t manufacturerId = -1;
        if (db.FOVManufacturer->Locate(QStringLiteral("ManufacturerName"), AManufacturer,
                                       {loCaseInsensitive})) {
            manufacturerId =
                Field(db.FOVManufacturer, QStringLiteral("ManufacturerID"))->AsInteger();
        } else {
            manufacturerId = db.GetMaxManufacturerID();
            AppendFields(*db.FOVManufacturer, {{"ManufacturerID", manufacturerId},
                                               {"ManufacturerName", AManufacturer},
                                               {"EnglishDescription", cNull},
                                               {"GermanDescription", cNull},
                                               {"EnglishLink", cNull},
                                               {"GermanLink", cNull}});
        }
        db.FOVSeries->SetFilter(QStringLiteral("ManufacturerID=%1").arg(manufacturerId));
        db.FOVSeries->SetFiltered(true);
        if (manufacturerId > 0) {
            int32_t standard = -1, dependency = -1;
            const int32_t seriesId =
                InsertSeriesInTable(AManufacturer, ASeries, manufacturerId, standard, dependency);
            if (seriesId > 0) {
                AddToLog(QStringLiteral("-> ") + name);
                ConvertSeries(AManufacturer, ASeries, seriesId, standard, dependency, Automatic);
            }
        }
    } catch (const std::exception& e) {
        const QString text = BasicDecl::rsAddSeriesFailed(name, QString::fromUtf8(e.what()));
        AddToLog(text);
        finish();
        throw EConversion(text);
    }
    if (merge) merge->Commit();
    finish();
}

int32_t tVDBConversion::InsertSeriesInTable(const QString& AManufacturer, const QString& ASeries,
                                            int32_t ManufacturerId, int32_t& StandardId,
                                            int32_t& Dependency) {
    TDataModuleVDB& db = VDB();
    TClientDataSet* src = DAF().ClientDataSetSeries;
    fOvertakeSLC = true;
    const QString name = AManufacturer + QStringLiteral(", ") + ASeries;
    const bool found = src->Locate(QStringLiteral("Caption;ManufacturerName"),
                                   QVariantList{ASeries, AManufacturer}, {loCaseInsensitive});
    const auto value = [&](const char* Name) {
        return found ? Field(src, QString::fromLatin1(Name))->Value() : cNull;
    };
    const auto integer = [&](const char* Name, int32_t Default) {
        const QVariant v = value(Name);
        return IsNull(v) ? Default : v.toInt();
    };
    StandardId = integer("StandardID", -1);
    Dependency = integer("Dependency", -1);
    const int32_t kvOrCv = integer("KVorCV", 0);

    const auto seriesFields = [&](int32_t Id, int32_t Standard) {
        DBCommon::TFieldValues f{{"SeriesID", Id},
                                 {"StandardId", Standard},
                                 {"ValveTypeId", integer("ValveTypeID", -1)},
                                 {"ManufacturerID", ManufacturerId},
                                 {"SeriesName", ASeries},
                                 {"FlowDirection", integer("FlowDirection", 0)},
                                 {"KvOrCv", kvOrCv},
                                 {"ValveTypeDetails", value("TrimType")}};
        for (const char* same : {"EnglishDescription",
                                 "GermanDescription",
                                 "EnglishLink",
                                 "GermanLink",
                                 "rw",
                                 "ReferenceUnit",
                                 "cvr",
                                 "dr",
                                 "pr",
                                 "a",
                                 "b",
                                 "VFStandardID",
                                 "ValveClass",
                                 "ActuatorType",
                                 "StP",
                                 "AEta",
                                 "GlobeClass",
                                 "SHardened",
                                 "BalancedTrim",
                                 "Bellows",
                                 "SteamConditioning",
                                 "SSeatSealing",
                                 "LowNoise",
                                 "AntiCav",
                                 "SortCategory",
                                 "AEtaLiq",
                                 "Application"})
            f.emplace_back(same, value(same));
        return f;
    };

    int32_t result = -1;
    const int32_t existing = db.SeriesAlreadyExists(ManufacturerId, ASeries);
    if (existing < 0) {
        result = db.GetMaxSeriesID();
        AppendFields(*db.FOVSeries, seriesFields(result, StandardId));
        fMergeNecessary = false;
    } else if (FMergeModus) {
        fOvertakeSLC = false;
        const int32_t oldKvOrCv = Field(db.FOVSeries, QStringLiteral("KvOrCv"))->AsInteger();
        if (oldKvOrCv == kvOrCv) {
            StandardId = Field(db.FOVSeries, QStringLiteral("StandardId"))->AsInteger();
            fMergeSeriesID = existing;
            result = db.GetMaxSeriesID();
            AppendFields(*db.FOVSeries, seriesFields(result, StandardId));
            fMergeNecessary = true;
        } else {
            fAllValvesOvertaken = false;
            AddToLog(rsKvOrCvDiffers(name));
            result = -1;
        }
    } else {
        if (fSeriesOverwrite != 5 && fSeriesOverwrite != 12 && fSeriesOverwrite != 13 &&
            fSeriesOverwrite != 14)
            fSeriesOverwrite = int16_t(Ask(BasicDecl::rsOverwriteSeriesQuery(name), true));
        if (fSeriesOverwrite == 6 || fSeriesOverwrite == 12 || fSeriesOverwrite == 14) {
            db.DeleteValvesOfSeries(existing, false);
            AddToLog(BasicDecl::rsDoOverwriteSeries(name));
            db.FOVSeries->Locate(QStringLiteral("SeriesID"), existing);
            db.FOVSeries->Edit();
            DBCommon::PostFields(*db.FOVSeries, seriesFields(existing, StandardId));
            result = existing;
        } else {
            AddToLog(BasicDecl::rsIgnoreSeriesChanges(name));
            result = -1;
        }
    }
    for (TClientDataSet* t : {static_cast<TClientDataSet*>(db.FOVBase), db.FOVCurve}) {
        t->SetFilter(QStringLiteral("SeriesID=%1").arg(result));
        t->SetFiltered(true);
    }
    if (result > 0) db.FOVSeries->Locate(QStringLiteral("SeriesID"), result);
    return result;
}

void tVDBConversion::ConvertSeries(const QString& AManufacturer, const QString& ASeries,
                                   int32_t SeriesId, int32_t StandardId, int32_t Dependency,
                                   bool Automatic) {
    TDataModuleVDB& db = VDB();
    TDataModuleValves& daf = DAF();
    TClientDataSet* series = daf.ClientDataSetSeries;
    TClientDataSet* valves = daf.ClientDataSetValves;
    if (!series->Locate(QStringLiteral("Caption;ManufacturerName"),
                        QVariantList{ASeries, AManufacturer}, {loCaseInsensitive}))
        return;
    const QString filter =
        QStringLiteral("SeriesID = %1").arg(Field(series, QStringLiteral("SeriesID"))->AsInteger());
    for (TClientDataSet* t :
         {static_cast<TClientDataSet*>(valves), static_cast<TClientDataSet*>(daf.ClientDataSetSLC),
          static_cast<TClientDataSet*>(daf.ClientDataSetMaterials)}) {
        t->SetFilter(filter);
        t->SetFiltered(true);
    }
    TRunningCounters counters;
    counters.NextValveId = db.GetMaxValveID();
    counters.NextCurveId = db.GetMaxCurveID();

    CheckValveData(StandardId);

    fValveOverwrite = 13;
    fCurveOverwrite = 13;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    const QString description = BasicDecl::rsConversion(AManufacturer, ASeries);
    progress.Reset(false, description);
    progress.SetCaption(description);
    const int32_t count = valves->RecordCount();
    if (count > 10) progress.Show();
    progress.SetShowCancelButton(!Automatic);

    const auto stopQuestion = [&](const QString& Warning) {
        AddToLog(Warning);
        // Unattended, one valve that fails stops neither its series nor the run.
        if (fUnattended) {
            Decide(Warning + u' ' + ExchangeValveName());
            return false;
        }
        if (YRKComCtrls::YRKMessageDlg(Warning + u'\n' + rsStopSeries(), mtConfirmation,
                                       {mbYes, mbNo}, 0) == mrYes) {
            fCanceled = true;
            return true;
        }
        // A No goes on; the cancel of the progress window is forgotten.
        progress.Reset(false, description);
        progress.SetCaption(description);
        return false;
    };
    const auto checkCancel = [&] {
        if (!Automatic && progress.Canceled()) throw EConversion(rsUserCanceled());
    };

    valves->First();
    const bool makerData =
        !valves->Eof() && Field(valves, QStringLiteral("Flag"))->AsString() != u"U";
    bool ignoreMinimum = false;
    bool asked = false;
    bool logged = false;
    fValveNoInSeries = 0;
    for (valves->First(); !valves->Eof() && !fCanceled; valves->Next()) {
        ++fValveNoInSeries;
        try {
            if (makerData && !ignoreMinimum) {
                bool large = false;
                for (const char* m : {"g2Min", "g1Min", "f2Min", "f1Min", "Sigma_mrMin", "FdMin",
                                      "KcMin", "XtMin", "XfzMin", "FLSquareMin"})
                    if (ToExt(Src(m), 0) > 0.4L) large = true;
                if (large) {
                    if (!asked && fIgnoreMinValveCurveValues != 13 &&
                        fIgnoreMinValveCurveValues != 14) {
                        asked = true;
                        fIgnoreMinValveCurveValues = Ask(rsIgnoreMinimumQuery(ASeries), true);
                    }
                    ignoreMinimum =
                        fIgnoreMinValveCurveValues == 6 || fIgnoreMinValveCurveValues == 14;
                }
            }
            if (ignoreMinimum && !logged) {
                logged = true;
                AddToLog(rsMinimumIgnored(ASeries));
            }
            InsertValveInTable(SeriesId, StandardId, Dependency, ignoreMinimum, counters);
            progress.SetProgress(Extended(fValveNoInSeries) / std::max(count, 1));
            checkCancel();
        } catch (const std::exception& e) {
            if (stopQuestion(
                    BasicDecl::rsErrorAtValve(QString::fromUtf8(e.what()), fValveNoInSeries)))
                break;
        }
    }

    if (fOvertakeSLC && daf.ClientDataSetSLC->RecordCount() > 0) {
        progress.SetCaption(description + QStringLiteral(" - ") + rsSLCTables());
        for (daf.ClientDataSetSLC->First(); !daf.ClientDataSetSLC->Eof() && !fCanceled;
             daf.ClientDataSetSLC->Next()) {
            try {
                InsertSLCInTable(SeriesId);
                checkCancel();
            } catch (const std::exception& e) {
                if (stopQuestion(rsWarningSLC(QString::fromUtf8(e.what())))) break;
            }
        }
    }
    if (fOvertakeSLC && daf.ClientDataSetMaterials->RecordCount() > 0) {
        progress.SetCaption(description + QStringLiteral(" - ") + rsMatTables());
        for (daf.ClientDataSetMaterials->First(); !daf.ClientDataSetMaterials->Eof() && !fCanceled;
             daf.ClientDataSetMaterials->Next()) {
            try {
                InsertMatInTable(SeriesId);
                checkCancel();
            } catch (const std::exception& e) {
                if (stopQuestion(rsWarningMat(QString::fromUtf8(e.what())))) break;
            }
        }
    }
    if (FMergeModus && fMergeNecessary) MergeSeries(AManufacturer, ASeries, SeriesId);
    // Valves left out for any reason (a size or rating the database lacks, a
    // stop, a valve it has already) are valves not taken over.
    if (counters.Inserted < count) fAllValvesOvertaken = false;
    AddToLog(BasicDecl::rsXValvesTookOver(counters.Inserted, count));
    progress.Close();
}

void tVDBConversion::CheckValveDataConstistence() {
    TClientDataSet* v = DAF().ClientDataSetValves;
    const auto set = [&](const QString& Name) { return !Field(v, Name)->IsNull(); };
    const auto side = [&](const char* a, const char* b, const char* dl, const char* one,
                          const char* two, const char* lowNoise, const char16_t* bothText,
                          const char16_t* lowNoiseText) {
        const QString A = QString::fromLatin1(a), B = QString::fromLatin1(b);
        const QString DL = QString::fromLatin1(dl);
        v->Edit();
        try {
            if (!set(A + QStringLiteral("(90%)")) && !set(B + QStringLiteral("(90%)")) &&
                (set(DL + QStringLiteral("(0%)")) || set(DL + QStringLiteral("(100%)")))) {
                Field(v, DL)->SetValue(Field(v, DL + QStringLiteral("(100%)"))->Value());
                if (set(QString::fromLatin1(one)) || set(QString::fromLatin1(two))) {
                    AddToLog(
                        BasicDecl::rsErrorAtValve(QString::fromUtf16(bothText), fValveNoInSeries));
                    Field(v, QString::fromLatin1(one))->SetValue(cNull);
                    Field(v, QString::fromLatin1(two))->SetValue(cNull);
                }
            }
            bool curve = false;
            for (int i = 0; i <= 10 && !curve; ++i)
                curve = set(Percent(A, i)) || set(Percent(B, i));
            if (curve) {
                Field(v, DL)->SetValue(cNull);
                const int32_t ln = int32_t(ToExt(Field(v, QString::fromLatin1(lowNoise))->Value()));
                if (ln == 1 || ln == 2 || set(DL + QStringLiteral("(0%)"))) {
                    AddToLog(BasicDecl::rsErrorAtValve(QString::fromUtf16(lowNoiseText),
                                                       fValveNoInSeries));
                    Field(v, QString::fromLatin1(lowNoise))->SetValue(cNull);
                }
            }
            v->Post();
        } catch (const std::exception&) {
            v->Cancel();
        }
    };
    side("f1", "f2", "DLaLiq", "F1", "F2", "LowNoiseLiq",
         u"F1 und F2 nicht zusammen mit Schallkorrekturkurve erlaubt.",
         u"Schallarme Ausfuehrungen nicht zusammen mit F1- und F2-Kurven erlaubt.");
    side("g1", "g2", "DLaGas", "G1", "G2", "LowNoiseGas",
         u"G1 und G2 nicht zusammen mit Schallkorrekturkurve erlaubt.",
         u"Schallarme Ausfuehrungen nicht zusammen mit G1- und G2-Kurven erlaubt.");
}

void tVDBConversion::CheckValveData(int32_t StandardId) {
    TClientDataSet* v = DAF().ClientDataSetValves;
    fValveNoInSeries = 0;
    const auto resolve = [&](const char* Column, QHash<QString, tstring>& List,
                             const QString& Prefix, const std::function<void(QString&)>& Look) {
        TField* f = Field(v, QString::fromLatin1(Column));
        if (f->IsNull()) return;
        const QString read = f->AsString();
        const QString key = Prefix + read;
        QString text = List.contains(key) ? List.value(key).Text : read;
        Look(text);
        if (text != read) {
            List.insert(key, tstring{text});
            v->Edit();
            try {
                f->SetAsString(text);
                v->Post();
            } catch (const std::exception&) {
                v->Cancel();
            }
        }
    };
    for (v->First(); !v->Eof(); v->Next()) {
        ++fValveNoInSeries;
        CheckValveDataConstistence();
        // A size or rating that is not taken stops only its valve, later.
        try {
            resolve("DN", fModifiedDNList, QStringLiteral("%1~").arg(StandardId),
                    [&](QString& Text) { GetDNId(Text, StandardId); });
            Extended pressure = 0;
            for (const char* c : {"PN", "MinPN"})
                resolve(c, fModifiedPNList, QStringLiteral("1~"),
                        [&](QString& Text) { GetPNId(Text, 1, pressure); });
            for (const char* c : {"Class", "MinClass"})
                resolve(c, fModifiedPNList, QStringLiteral("2~"),
                        [&](QString& Text) { GetPNId(Text, 2, pressure); });
        } catch (const EConversion&) {
        }
    }
}

int32_t tVDBConversion::GetDNId(QString& Text, int32_t StandardId) {
    TStartFormatSettingsScope format;
    TClientDataSet* t = VDB().FOVDNTable;
    TFilterOff off(t);
    Extended d1 = 0, d2 = 0;
    if (!LocateText(t, "DNName", Text) && !LocateText(t, "ANSIDNName", Text)) {
        if (Text.contains(QStringLiteral("DN"))) {
            QString n = Text;
            n.remove(QStringLiteral("DN"));
            d1 = NumberOf(n);
        } else if (Text.contains(u'"')) {
            QString n = Text;
            n.remove(u'"');
            d1 = MathUtil::InchTomm(NumberOf(n));
            // "11/2"" stands for one and a half inches.
            const int p = int(Text.indexOf(u'/')) + 1;
            if (p > 2 && Text.at(p - 3) != u' ') Text.insert(p - 2, u' ');
        } else {
            const Extended x = NumberOf(Text);
            if (StandardId == 2) {
                d1 = MathUtil::InchTomm(x);
                d2 = x;
            } else {
                d1 = x;
                d2 = MathUtil::InchTomm(x);
            }
        }
    }
    if (LocateText(t, "DNName", Text) || LocateText(t, "ANSIDNName", Text) ||
        LocateNear(t, "ANSIDNValue", d1) || LocateNear(t, "DNValue", d1) ||
        LocateNear(t, "ANSIDNValue", d2) || LocateNear(t, "DNValue", d2))
        return Field(t, QStringLiteral("NominalDiameterId"))->AsInteger();

    if (fUnattended) {
        // Kept without a size; the caller names the valve.
        if (!Text.isEmpty()) Decide(BasicDecl::rsNominalDiameterNotFound(Text));
        return -1;
    }
    const QString refusedKey = QStringLiteral("%1~%2").arg(StandardId).arg(Text);
    if (fRefusedDN.contains(refusedKey))
        throw EConversion(BasicDecl::rsNominalDiameterNotFound(Text));
    TFormNewDN dialog;
    if (Text.contains(u'"') || StandardId == 2) {
        dialog.SetANSIDNText(Text);
        dialog.SetANSIDNValue(MathUtil::RoundSignificant(d1 / 25.4L, 6));
    } else {
        dialog.SetDNText(Text);
        dialog.SetDNValue(d1);
    }
    if (dialog.Execute() == mrOk && dialog.DNID() > 0) {
        Text = dialog.DNText();
        return dialog.DNID();
    }
    fRefusedDN.insert(refusedKey);
    throw EConversion(BasicDecl::rsNominalDiameterNotFound(Text));
}

int32_t tVDBConversion::GetPNId(QString& Text, int32_t StandardId, Extended& Pressure) {
    TStartFormatSettingsScope format;
    TClientDataSet* t = VDB().FOVPNTable;
    TFilterKeep keep(t);
    Pressure = 0;
    t->SetFiltered(false);
    Extended value = 0;
    if (!t->Locate(QStringLiteral("StandardID;PNName"), QVariantList{StandardId, Text},
                   {loCaseInsensitive})) {
        QString n = Text.toLower();
        n.remove(QStringLiteral("class"));
        n.remove(QStringLiteral("pn"));
        value = NumberOf(n);
        if (StandardId != 1) {
            Text = Text.toLower();
            if (!Text.contains(QStringLiteral("class")))
                Text = value > 0 ? Rtl::Format(QStringLiteral("class %g"), {value})
                                 : QStringLiteral("class ") + Text;
        } else if (!Text.contains(QStringLiteral("PN"), Qt::CaseInsensitive)) {
            Text = QStringLiteral("PN ") + Text;
        }
    }
    t->SetFilter(QStringLiteral("(StandardId = %1)").arg(StandardId));
    t->SetFiltered(true);
    bool hit = LocateText(t, "PNName", Text);
    if (!hit && value > 0) {
        TField* f = Field(t, QStringLiteral("PNValue"));
        for (t->First(); !t->Eof(); t->Next())
            if (!f->IsNull() && f->AsFloat() == double(value)) {
                hit = true;
                break;
            }
    }
    if (hit) {
        Text = Field(t, QStringLiteral("PNName"))->AsString();
        Pressure = ToExt(Field(t, QStringLiteral("PNValue"))->Value()) + 1;
        return Field(t, QStringLiteral("PressureClassID"))->AsInteger();
    }
    if (fUnattended) {
        if (!Text.isEmpty()) Decide(BasicDecl::rsPressureClassNotFound(Text));
        return -1;
    }
    const QString refusedKey = QStringLiteral("%1~%2").arg(StandardId).arg(Text);
    if (fRefusedPN.contains(refusedKey))
        throw EConversion(BasicDecl::rsPressureClassNotFound(Text));
    TFormNewPN dialog;
    dialog.SetPNText(Text);
    dialog.SetPNValue(StandardId == 2 ? MathUtil::RoundSignificant(value / 6, 2) : value);
    dialog.SetPNStandardID(StandardId);
    if (dialog.Execute() == mrOk && dialog.PNID() > 0) {
        Text = dialog.PNText();
        Pressure = dialog.PNValue();
        return dialog.PNID();
    }
    fRefusedPN.insert(refusedKey);
    throw EConversion(BasicDecl::rsPressureClassNotFound(Text));
}

// ---- valves ----------------------------------------------------------------------------

namespace {

// A curve of the valve coefficients: its columns in the exchange table, its
// type, the scalar of the valve record it feeds and the check of its values.
struct TCoefficientCurve {
    const char* Prefix;
    const char* MinColumn;
    teCurveTypeIds Type;
    const char* CurveField;  // the valve's curve reference, null: none
    const char* ScalarField; // the valve's scalar, null: none
    const char* ScalarColumn;
    Extended At;
    bool Limited;
    const char16_t* Label; // null: no check
};

constexpr TCoefficientCurve cCoefficientCurves[] = {
    {"flsquare", "FLSquareMin", ctFl2, "FL2Curve", "FLSQUARE75", "FLsquare75", 0.75L, true, u"FL2"},
    {"xfz", "XfzMin", ctZy, "ZYCurve", "Z75", "xfz75", 0.75L, true, u"xFz"},
    {"xt", "XtMin", ctXt, "XTCurve", "XT75", "xt75", 0.75L, true, u"xT"},
    {"kc", "KcMin", ctkc, "KCCurve", "KC75", "kc75", 0.75L, true, u"Kc"},
    {"fd", "FdMin", ctFd, "FDCurve", "VFD100", "fd100", 1.0L, true, u"Fd"},
    {"Sigma_mr", "Sigma_mrMin", ctSigma_mr, "Sigma_mrCurve", nullptr, nullptr, 0, false, nullptr},
    {"f1", "f1Min", ctF1, "f1Curve", "f1Value", "f1", 0.75L, false, nullptr},
    {"f2", "f2Min", ctF2, "f2Curve", "f2Value", "f2", 0.75L, false, nullptr},
    {"g1", "g1Min", ctG1, "g1Curve", "g1Value", "g1", 0.75L, false, nullptr},
    {"g2", "g2Min", ctG2, "g2Curve", "g2Value", "g2", 0.75L, false, nullptr},
};

// The text of a set column, else empty.
QString TextOf(const char* Name) {
    const QVariant v = Src(Name);
    return IsNull(v) ? QString() : v.toString();
}

} // namespace

int32_t tVDBConversion::InsertValveInTable(int32_t SeriesId, int32_t StandardId, int32_t Dependency,
                                           bool IgnoreMinimum, TRunningCounters& Counters) {
    TDataModuleVDB& db = VDB();
    std::map<QString, QVariant> rec;

    // Sizes and ratings.
    QString dnText = TextOf("DN");
    const int32_t dnId = fUnattended && dnText.trimmed().isEmpty() ? -1 : GetDNId(dnText, StandardId);
    if (fUnattended && dnId <= 0)
        Decide(Rtl::Format(Rtl::Translate(QStringLiteral(
                               "%s: das Ventil %s wird ohne Nennweite uebernommen.")),
                           {fManufacturer, ExchangeValveName()}));
    QVariant dnValue;
    {
        TFilterOff off(db.FOVDNTable);
        if (db.FOVDNTable->Locate(QStringLiteral("NominalDiameterId"), dnId))
            dnValue = Field(db.FOVDNTable, QStringLiteral("DNValue"))->Value();
    }
    const auto sizeId = [&](const char* Column) -> int32_t {
        QString text = TextOf(Column);
        return text.isEmpty() ? -1 : GetDNId(text, StandardId);
    };
    const int32_t inletId = sizeId("DNInlet");
    const int32_t bodyId = sizeId("DNBody");
    Extended pressure = 0;
    const auto ratingId = [&](const char* Column, int32_t Standard, Extended& P) -> int32_t {
        QString text = TextOf(Column);
        return text.isEmpty() ? -1 : GetPNId(text, Standard, P);
    };
    const int32_t pnId = ratingId("PN", 1, pressure);
    Extended p2 = 0;
    const int32_t classId = ratingId("Class", 2, p2);
    if (p2 > pressure) pressure = p2;
    Extended unused = 0;
    const int32_t minPnId = ratingId("MinPN", 1, unused);
    const int32_t minClassId = ratingId("MinClass", 2, unused);

    // Flow coefficients.
    const auto perCv = [](const QVariant& v) {
        return IsNull(v) ? cNull : QVariant(double(ToExt(v) / dmValveDB::cCvFactor));
    };
    const QVariant kvs = RoundedSrc("KVS");
    const QVariant cvs = perCv(Src("Cvs"));
    QVariant kv100 = RoundedSrc("Kv100");
    if (IsNull(kv100)) kv100 = perCv(Src("Cv100"));
    if (IsNull(kv100)) kv100 = kvs;
    if (IsNull(kv100)) kv100 = cvs;

    // Characteristic.
    int32_t charType = -1;
    QVariant characteristic;
    const int32_t charId = IsNull(Src("CharacteristicId")) ? 0 : Src("CharacteristicId").toInt();
    if (charId != 0 && charId != -1) {
        charType = (charId >= -5 && charId <= -2) ? 1 : charId;
        characteristic = -charType;
    } else {
        tFuncArray values{};
        tCoeff coeff{};
        bool given = false, logY = false;
        Extended dead = 0, maxAngle = 1;
        if (Dependency == 3) {
            std::array<double, 11> v{};
            std::array<double, 10> k{};
            double d = 0, m = 1;
            int32_t proof = 0;
            DAF().GetCharMV(v, k, d, m, logY, proof);
            std::copy(v.begin(), v.end(), values.begin());
            std::copy(k.begin(), k.end(), coeff.begin());
            dead = d, maxAngle = m, given = true;
            if (proof != 0)
                ValveWarning(QStringLiteral("Polynomkoeffizienten der Kennlinie pruefen."), true);
        } else {
            dead = ToExt(Src("DeadAngle"), 0);
            maxAngle = ToExt(Src("MaxAngle"), 0);
            if (maxAngle == 0 || maxAngle <= dead) maxAngle = 1;
            for (int i = 0; i < 10; ++i)
                values[std::size_t(i)] = CurveValue(Percent(QStringLiteral("cv/cv100"), i));
            values[10] = 1;
        }
        const int32_t id = InsertCurveInTable(SeriesId, ctValve, maxAngle, dead, values, false,
                                              charType, Counters.NextCurveId, given, coeff, logY);
        characteristic = id;
        if (values[0] == cMissing)
            ValveWarning(QStringLiteral("Wert fuer minimalen Hub fehlt bei Kennlinie."), true);
        bool rising = true, above = false, below = false;
        for (int i = 0; i <= 10; ++i) {
            const Extended a = values[std::size_t(i)];
            if (i < 10) {
                const Extended b = values[std::size_t(i + 1)];
                if (a != cMissing && b != cMissing && a > b) rising = false;
            }
            if (a == cMissing) continue;
            if (a > 1.001L) above = true;
            if ((i == 0 && a < -0.01L) || (i > 0 && a < -0.001L)) below = true;
        }
        if (!rising) ValveWarning(QStringLiteral("Kennlinie ist nicht monoton steigend."), true);
        if (above) ValveWarning(QStringLiteral("Werte groesser als 1 bei Kennlinie."), true);
        if (below) ValveWarning(QStringLiteral("Werte kleiner als 0 bei Kennlinie."), true);
    }

    // Curves of the valve coefficients.
    std::map<QString, int32_t> curveIds;
    for (const TCoefficientCurve& c : cCoefficientCurves) {
        const QString prefix = QString::fromLatin1(c.Prefix);
        int32_t id = -1;
        QVariant scalar = c.ScalarColumn ? RoundedSrc(c.ScalarColumn) : cNull;
        if (!IsNull(Src(Percent(prefix, 9)))) {
            tFuncArray values{};
            for (int i = 0; i <= 10; ++i)
                values[std::size_t(i)] = CurveValue(Percent(prefix, i));
            tFuncArray probe = values;
            const bool noise = c.Type == ctF1 || c.Type == ctF2 || c.Type == ctG1 || c.Type == ctG2;
            if (noise && CheckConstCurve(probe, false)) {
                scalar = Rounded(Src(Percent(prefix, 9)));
            } else {
                int32_t ct = -1;
                id = InsertCurveInTable(SeriesId, c.Type, 1, ToExt(RoundedSrc(c.MinColumn), 0),
                                        values, IgnoreMinimum, ct, Counters.NextCurveId, false,
                                        tCoeff{}, false);
                if (c.ScalarField) {
                    const double at = TDataModuleVDB::GetValueFromFOVCurve(db.FOVCurve, id,
                                                                           double(c.At), c.Limited);
                    if (std::isfinite(at)) scalar = double(MathUtil::RoundSignificant(at, 3));
                }
            }
            if (c.Label) {
                bool above = false, below = false;
                for (const Extended v : values) {
                    if (v == cMissing) continue;
                    if (v > 1.001L) above = true;
                    if (v < -0.001L) below = true;
                }
                const QString label = QString::fromUtf16(c.Label);
                if (above)
                    ValveWarning(
                        Rtl::Format(QStringLiteral("Werte groesser als 1 bei Kurve fuer %s."),
                                    {label}),
                        true);
                if (below)
                    ValveWarning(
                        Rtl::Format(QStringLiteral("Werte kleiner als 0 bei Kurve fuer %s."),
                                    {label}),
                        true);
            }
        }
        curveIds[QString::fromLatin1(c.CurveField)] = id;
        rec[QString::fromLatin1(c.CurveField)] = IdOrNull(id);
        if (c.ScalarField) rec[QString::fromLatin1(c.ScalarField)] = scalar;
        if (c.Type == ctkc && !db.CheckFL2Xfz(curveIds[QStringLiteral("ZYCurve")],
                                              curveIds[QStringLiteral("FL2Curve")], id))
            ValveWarning(QStringLiteral("Es gilt nicht fuer alle Auslastungen FL² > xFz."), true);
    }

    // Sound curves.
    const bool liqNoiseCurves =
        curveIds[QStringLiteral("f1Curve")] > 0 || curveIds[QStringLiteral("f2Curve")] > 0;
    const bool gasNoiseCurves =
        curveIds[QStringLiteral("g1Curve")] > 0 || curveIds[QStringLiteral("g2Curve")] > 0;
    const auto sound = [&](bool NoiseCurves, const char* Prefix, teCurveTypeIds Type,
                           const char* LowNoise, const char* Field, const char16_t* Ignored) {
        QVariant ref;
        if (NoiseCurves) return ref;
        const QString prefix = QString::fromLatin1(Prefix);
        const int32_t lowNoise = int32_t(ToExt(Src(LowNoise), 0));
        int32_t id = -1;
        if (!IsNull(Src(Percent(prefix, 0)))) {
            tFuncArray values{};
            for (int i = 0; i <= 10; ++i)
                values[std::size_t(i)] = CurveValue(Percent(prefix, i));
            tFuncArray probe = values;
            if (!CheckConstCurve(probe, false)) {
                int32_t ct = -1;
                id = InsertInCurve(SeriesId, Type, 1, 0, values, ct, Counters.NextCurveId, false,
                                   tCoeff{}, false);
                ref = id;
                if (lowNoise > 0) AddToLog(QString::fromUtf16(Ignored));
            }
        }
        if (id <= 0) {
            if (lowNoise == 1) ref = -3;
            if (lowNoise == 2) ref = -2;
        }
        (void)Field;
        return ref;
    };
    rec[QStringLiteral("LiqSoundCurve")] =
        sound(liqNoiseCurves, "dLALiq", ctLiqSound, "LowNoiseLiq", "LiqSoundCurve",
              u"Wert von LowNoiseLiq wegen gefundener Messwerte ignoriert");
    rec[QStringLiteral("GasSoundCurve")] =
        sound(gasNoiseCurves, "dLAGas", ctGasSound, "LowNoiseGas", "GasSoundCurve",
              u"Wert von LowNoiseGas wegen gefundener Messwerte ignoriert");

    // Codes the database has no names for are kept, but reported.
    const auto codeCheck = [&](const char* Column, int32_t Lo, int32_t Hi, const char16_t* Text) {
        const QVariant v = Src(Column);
        if (IsNull(v)) return;
        const int32_t code = v.toInt();
        if (code < Lo || code > Hi) ValveWarning(QString::fromUtf16(Text), false);
    };
    if (!IsNull(Src("ValveTrimType")) &&
        TDataModuleVDB::GetValvetypeDetailName(Src("ValveTrimType").toInt()).isEmpty())
        ValveWarning(QStringLiteral("Ungueltiger Drosselkoerper"), false);
    codeCheck("VValveClass", 0, 5, u"Ungueltige Ventilleistungsklasse");
    codeCheck("VGlobeClass", 0, 3, u"Ungueltige Ventilausfuehrung");
    codeCheck("Hardened", 0, 8, u"Ungueltige Schutzeinrichtung");

    // The same valve in the series already.
    const QVariant sndDn = TextOrNull(Src("AddDescription"));
    const QVariant seat = RoundedSrc("Seat");
    QString filter;
    {
        TStartFormatSettingsScope format;
        filter = TSCMaValve::ValveFilter(
            SeriesId, kvs, cvs, IdOrNull(dnId), IdOrNull(inletId), IdOrNull(bodyId), IdOrNull(pnId),
            charType > 0 ? QVariant(charType) : cNull, sndDn, seat, cNull);
    }
    TYRKClientDataSet found;
    if (MCMaValve::LocateRow(db.FOVBase, filter, found)) {
        fAllValvesOvertaken = false;
        AddToLog(BasicDecl::rsIgnoreValveChanges(ExchangeValveName()));
        return Field(&found, QStringLiteral("VALVEID"))->AsInteger();
    }

    const int32_t valveId = Counters.NextValveId++;
    ++Counters.Inserted;
    QVariant modified = Src("Modified");
    if (IsNull(modified)) modified = QDate::currentDate();
    QVariant maxP = RoundedSrc("max_p");
    if (IsNull(maxP) && pressure > 0) maxP = double(pressure);

    const auto same = [&](const char* Name) { return Src(Name); };
    DBCommon::TFieldValues f{{"VALVEID", valveId},
                             {"PressureClassId", IdOrNull(pnId)},
                             {"KVS", kvs},
                             {"SEAT", seat},
                             {"NominalDiameterId", dnId},
                             {"Z75", rec[QStringLiteral("Z75")]},
                             {"XT75", rec[QStringLiteral("XT75")]},
                             {"SeriesID", SeriesId},
                             {"FLSQUARE75", rec[QStringLiteral("FLSQUARE75")]},
                             {"VFD100", rec[QStringLiteral("VFD100")]},
                             {"Characteristic", characteristic},
                             {"ZYCurve", rec[QStringLiteral("ZYCurve")]},
                             {"FDCurve", rec[QStringLiteral("FDCurve")]},
                             {"FL2Curve", rec[QStringLiteral("FL2Curve")]},
                             {"XTCurve", rec[QStringLiteral("XTCurve")]},
                             {"LiqSoundCurve", rec[QStringLiteral("LiqSoundCurve")]},
                             {"GasSoundCurve", rec[QStringLiteral("GasSoundCurve")]},
                             {"f1Curve", rec[QStringLiteral("f1Curve")]},
                             {"f2Curve", rec[QStringLiteral("f2Curve")]},
                             {"g1Curve", rec[QStringLiteral("g1Curve")]},
                             {"g2Curve", rec[QStringLiteral("g2Curve")]},
                             {"DNValue", dnValue},
                             {"Stroke", RoundedSrc("Stroke")},
                             {"Strut", RoundedSrc("Stem")},
                             {"DeadAngle", RoundedSrc("DeadAngle")},
                             {"SND_DN", sndDn},
                             {"Flag", same("Flag")},
                             {"Modified", modified},
                             {"CharTypeID", charType > 0 ? QVariant(charType) : cNull},
                             {"Valid", cNull},
                             {"kv100m", kv100},
                             {"Cvs", cvs},
                             {"Cv100m", cNull},
                             {"KC75", rec[QStringLiteral("KC75")]},
                             {"KCCurve", rec[QStringLiteral("KCCurve")]},
                             {"DNInlet", IdOrNull(inletId)},
                             {"ANSIclassID", IdOrNull(classId)},
                             {"f1Value", rec[QStringLiteral("f1Value")]},
                             {"f2Value", rec[QStringLiteral("f2Value")]},
                             {"dlaLiqValue", RoundedSrc("dlaLiq")},
                             {"g1Value", rec[QStringLiteral("g1Value")]},
                             {"g2Value", rec[QStringLiteral("g2Value")]},
                             {"dlaGasValue", RoundedSrc("dlaGas")},
                             {"ValveTrimType", same("ValveTrimType")},
                             {"UMaxNoCav", RoundedSrc("UMaxNoCav")},
                             {"UMaxPartCav", RoundedSrc("UMaxPartCav")},
                             {"UMaxCav", RoundedSrc("UMaxCav")},
                             {"UMaxFlashing", RoundedSrc("UMaxFlashing")},
                             {"Sigma_mrCurve", rec[QStringLiteral("Sigma_mrCurve")]},
                             {"Cv_Ratio", RoundedSrc("CV_Ratio")},
                             {"min_T", RoundedSrc("min_T")},
                             {"max_T", RoundedSrc("max_T")},
                             {"max_p", maxP},
                             {"n_holes", same("n_holes")},
                             {"hole_diameter", RoundedSrc("hole_diameter")},
                             {"MinPressureClassID", IdOrNull(minPnId)},
                             {"MinANSIClassID", IdOrNull(minClassId)},
                             {"VGlobeClass", same("VGlobeClass")},
                             {"VValveClass", same("VValveClass")},
                             {"Hardened", same("Hardened")},
                             {"ValveActuatorType", same("ValveActuatorType")},
                             {"Shaft", RoundedSrc("Shaft")},
                             {"SeatSupport", RoundedSrc("SeatSupport")},
                             {"Cn", RoundedSrc("Cn")},
                             {"An", RoundedSrc("An")},
                             {"FL2n", RoundedSrc("FL2n")},
                             {"nSt", same("nSt")},
                             {"Lch", RoundedSrc("Lch")},
                             {"dpp1", RoundedSrc("dpp1")},
                             {"dpp1Min", RoundedSrc("dpp1Min")},
                             {"dp", RoundedSrc("dp")},
                             {"BellowDiameter", RoundedSrc("BellowDiameter")},
                             {"CageDiameter", RoundedSrc("CageDiameter")},
                             {"SeatSealing", same("SeatSealing")},
                             {"ModelCode", TextOrNull(Src("ModelCode"))},
                             {"VLowNoise", same("vLowNoise")},
                             {"vAntiCav", same("vAntiCav")},
                             {"GUID", TextOrNull(Src("GUID"))},
                             {"Ref1", TextOrNull(Src("Ref1"))},
                             {"Ref2", TextOrNull(Src("Ref2"))},
                             {"DNBody", IdOrNull(bodyId)}};
    TClientDataSet& base = *db.FOVBase;
    base.Append();
    try {
        for (const auto& [name, value] : f)
            Field(&base, QString::fromLatin1(name))->SetValue(value);
        TDataModuleVDB::ApplySeriesData(base, *db.FOVSeries, false);
        base.Post();
    } catch (...) {
        base.Cancel();
        throw;
    }
    return valveId;
}

void tVDBConversion::InsertSLCInTable(int32_t SeriesId) {
    TDataModuleVDB& db = VDB();
    TClientDataSet* s = DAF().ClientDataSetSLC;
    const auto value = [&](const QString& Name) { return Field(s, Name)->Value(); };
    const int32_t state = int32_t(ToExt(value(QStringLiteral("StateID")), 0));
    const int32_t standard = int32_t(ToExt(value(QStringLiteral("SLCStandardID")), 0));
    if (state != 1 && state != 2) return;
    if (standard <= 0 || (state == 1 && standard > 4) || (state == 2 && standard > 5)) return;
    if (IsNull(value(QStringLiteral("x"))) || IsNull(value(QStringLiteral("dL(0%)"))) ||
        IsNull(value(QStringLiteral("dL(100%)"))))
        return;
    TClientDataSet* t = db.FOVSoundLevelSeries;
    TFilterOff off(t);
    const double x = value(QStringLiteral("x")).toDouble();
    for (t->First(); !t->Eof(); t->Next())
        if (Field(t, QStringLiteral("SeriesID"))->AsInteger() == SeriesId &&
            Field(t, QStringLiteral("StateID"))->AsInteger() == state &&
            Field(t, QStringLiteral("SLCStandardID"))->AsInteger() == standard &&
            Field(t, QStringLiteral("x"))->AsFloat() == x)
            return;
    const int32_t id = db.GetMaxSLCID();
    t->Append();
    try {
        Field(t, QStringLiteral("SLCID"))->SetAsInteger(id);
        Field(t, QStringLiteral("SeriesID"))->SetAsInteger(SeriesId);
        // The remaining fields follow in the same order in both tables.
        const int32_t from = s->FieldByName(QStringLiteral("StateID"))->Index();
        const int32_t to = t->FieldByName(QStringLiteral("StateID"))->Index();
        for (int32_t i = 0; to + i < t->FieldCount() && from + i < s->FieldCount(); ++i)
            t->Fields(to + i)->SetValue(s->Fields(from + i)->Value());
        t->Post();
    } catch (...) {
        t->Cancel();
        throw;
    }
}

void tVDBConversion::InsertMatInTable(int32_t SeriesId) {
    TDataModuleVDB& db = VDB();
    TClientDataSet* m = DAF().ClientDataSetMaterials;
    const QString text = Field(m, QStringLiteral("Material"))->AsString().trimmed();
    if (text.isEmpty()) return;
    TDataModuleMatDB& mat = *DMMatDB::DataModuleMatDB();
    QString name, designation;
    const auto byName = [&]() {
        if (!mat.MatName->Locate(QStringLiteral("Name"), text, {loCaseInsensitive})) return false;
        name = Field(mat.MatName, QStringLiteral("Name"))->AsString();
        const QVariant no = Field(mat.MatName, QStringLiteral("MatNo"))->Value();
        TFilterOff off(mat.Material);
        if (mat.Material->Locate(QStringLiteral("MatNo"), no))
            designation = Field(mat.Material, QStringLiteral("DINNo"))->AsString();
        return true;
    };
    if (!byName()) {
        TFilterOff offMaterial(mat.Material);
        if (mat.Material->Locate(QStringLiteral("DINNo"), text, {loCaseInsensitive})) {
            designation = Field(mat.Material, QStringLiteral("DINNo"))->AsString();
            const QVariant no = Field(mat.Material, QStringLiteral("MatNo"))->Value();
            if (mat.MatName->Locate(QStringLiteral("MatNo;MatNameNo"), QVariantList{no, 1}) ||
                mat.MatName->Locate(QStringLiteral("MatNo"), no))
                name = Field(mat.MatName, QStringLiteral("Name"))->AsString();
        } else if (mat.MatName->Filtered()) {
            TFilterOff offName(mat.MatName);
            byName();
        }
    }
    if (designation.isEmpty()) {
        AddToLog(rsMaterialNotFound(text));
        fAllMatOvertaken = false;
        return;
    }
    TClientDataSet* t = db.FOVMatCross;
    TFilterOff off(t);
    if (t->Locate(QStringLiteral("SeriesID;MatNo"), QVariantList{SeriesId, designation})) {
        AddToLog(rsMaterialChangesIgnored(designation));
        fAllMatOvertaken = false;
        return;
    }
    QVariant tMin = Field(m, QStringLiteral("tMin"))->Value();
    QVariant tMax = Field(m, QStringLiteral("tMax"))->Value();
    if (!IsNull(tMin) && !IsNull(tMax) && tMin.toDouble() > tMax.toDouble()) std::swap(tMin, tMax);
    AppendFields(*t, {{"MCID", db.GetMaxMCID()},
                      {"SeriesID", SeriesId},
                      {"MatNo", designation},
                      {"MatName", name},
                      {"tMin", tMin},
                      {"tMax", tMax}});
}

// ---- merge -----------------------------------------------------------------------------

namespace {

constexpr const char* cCurveFields[] = {
    "Characteristic", "ZYCurve", "FDCurve", "FL2Curve", "XTCurve", "KcCurve",      "LiqSoundCurve",
    "GasSoundCurve",  "f1Curve", "f2Curve", "g1Curve",  "g2Curve", "Sigma_mrCurve"};

} // namespace

void tVDBConversion::MergeSeries(const QString& AManufacturer, const QString& ASeries,
                                 int32_t TempSeriesId) {
    TDataModuleVDB& db = VDB();
    const int32_t t = TempSeriesId, m = fMergeSeriesID;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    const QString description = BasicDecl::rsMergeSeries(AManufacturer, ASeries);
    progress.Reset(false, description);
    progress.SetCaption(description);
    progress.SetShowCancelButton(false);

    TClientDataSet& base = *db.FOVBase;
    base.SetFilter(QStringLiteral("(SeriesID = %1) or (SeriesID = %2)").arg(t).arg(m));
    base.SetFiltered(true);
    const QString oldIndex = base.IndexFieldNames();
    base.SetIndexFieldNames(QStringLiteral("SeriesID;ValveID"));
    const auto restore = qScopeGuard([&] {
        base.SetIndexFieldNames(oldIndex);
        progress.Close();
    });
    TField* series = Field(&base, QStringLiteral("SeriesID"));
    const int32_t total = std::max(base.RecordCount(), 1);
    int32_t done = 0;
    while (base.Locate(QStringLiteral("SeriesID"), t)) {
        ++done;
        progress.SetProgress(Extended(done) / total);
        const QString caption = Field(&base, QStringLiteral("Caption"))->AsString();
        const bool newMaker = Field(&base, QStringLiteral("Flag"))->AsString() != u"U";
        const double newModified = Field(&base, QStringLiteral("Modified"))->AsFloat();
        const int32_t newId = Field(&base, QStringLiteral("VALVEID"))->AsInteger();
        int32_t oldId = -1;
        bool oldMaker = false;
        double oldModified = 0;
        for (base.First(); !base.Eof(); base.Next()) {
            if (series->AsInteger() != m) continue;
            if (Field(&base, QStringLiteral("Caption"))->AsString() == caption) {
                oldId = Field(&base, QStringLiteral("VALVEID"))->AsInteger();
                oldMaker = Field(&base, QStringLiteral("Flag"))->AsString() != u"U";
                oldModified = Field(&base, QStringLiteral("Modified"))->AsFloat();
                break;
            }
        }
        if (oldId > 0) {
            if ((oldMaker == newMaker && oldModified >= newModified) || (oldMaker && !newMaker)) {
                if (!db.DeleteValveAndCurves(newId))
                    throw EConversion(QStringLiteral("DeleteValveAndCurves %1").arg(newId));
                continue;
            }
            if (!db.DeleteValveAndCurves(oldId))
                throw EConversion(QStringLiteral("DeleteValveAndCurves %1").arg(oldId));
        }
        SetMergeSeriesID(newId);
    }
    {
        TFilterOff off(db.FOVSeries);
        if (db.FOVSeries->Locate(QStringLiteral("SeriesID"), t)) db.FOVSeries->Delete();
    }
    TClientDataSet& curves = *db.FOVCurve;
    curves.SetFilter(QStringLiteral("SeriesID= %1").arg(t));
    curves.SetFiltered(true);
    while (!curves.IsEmpty()) {
        curves.First();
        const int32_t id = Field(&curves, QStringLiteral("CurveId"))->AsInteger();
        if (!db.DeleteCurveAndPoints(id))
            throw EConversion(QStringLiteral("DeleteCurveAndPoints %1").arg(id));
    }
}

void tVDBConversion::SetMergeSeriesID(int32_t ValveId) {
    TClientDataSet& base = *VDB().FOVBase;
    if (!base.Locate(QStringLiteral("VALVEID"), ValveId))
        throw EConversion(QStringLiteral("SetMergeSeriesID %1").arg(ValveId));
    base.Edit();
    try {
        Field(&base, QStringLiteral("SeriesID"))->SetAsInteger(fMergeSeriesID);
        base.Post();
    } catch (...) {
        base.Cancel();
        throw;
    }
    GetNewCurveIDs(ValveId);
}

void tVDBConversion::GetNewCurveIDs(int32_t ValveId) {
    TDataModuleVDB& db = VDB();
    TClientDataSet& base = *db.FOVBase;
    TClientDataSet& curves = *db.FOVCurve;
    TFilterKeep keep(&curves);
    curves.SetFiltered(false);
    const QStringList compared = [] {
        QStringList l;
        for (int i = 0; i < 10; ++i)
            l << QStringLiteral("k%1").arg(i);
        l << QStringLiteral("Ylog") << QStringLiteral("FunctionTypeID")
          << QStringLiteral("CurveTypeID");
        return l;
    }();
    for (const char* name : cCurveFields) {
        if (!base.Locate(QStringLiteral("VALVEID"), ValveId))
            throw EConversion(QStringLiteral("GetNewCurveIDs %1").arg(ValveId));
        TField* ref = Field(&base, QString::fromLatin1(name));
        const int32_t id = ref->IsNull() ? 0 : ref->AsInteger();
        if (id <= 0 || !curves.Locate(QStringLiteral("CurveId"), id)) continue;
        std::vector<QVariant> values;
        for (const QString& f : compared)
            values.push_back(Field(&curves, f)->Value());
        int32_t match = -1;
        for (curves.First(); !curves.Eof() && match < 0; curves.Next()) {
            if (Field(&curves, QStringLiteral("SeriesID"))->AsInteger() != fMergeSeriesID) continue;
            bool equal = true;
            for (int i = 0; i < compared.size() && equal; ++i) {
                const QVariant a = Field(&curves, compared[i])->Value();
                equal = IsNull(a) == IsNull(values[std::size_t(i)]) &&
                        (IsNull(a) || a == values[std::size_t(i)]);
            }
            if (equal) match = Field(&curves, QStringLiteral("CurveId"))->AsInteger();
        }
        if (match > 0) {
            if (match == id) continue;
            base.Edit();
            try {
                ref->SetAsInteger(match);
                base.Post();
            } catch (...) {
                base.Cancel();
                throw;
            }
        } else if (curves.Locate(QStringLiteral("CurveId"), id)) {
            curves.Edit();
            try {
                Field(&curves, QStringLiteral("SeriesID"))->SetAsInteger(fMergeSeriesID);
                curves.Post();
            } catch (...) {
                curves.Cancel();
                throw;
            }
        }
    }
}
