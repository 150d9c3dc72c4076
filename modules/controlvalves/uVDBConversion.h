// The conversion of valve series from the data exchange tables into the
// valve database: manufacturer, series, valves with their sizes, ratings,
// flow coefficients and curves, sound-level corrections and materials, with
// warnings in a log list. The curves are fitted by the regression module,
// stored once per series and compared with stored curves. In merge mode a
// series the database has already is converted into a temporary series and
// merged into it valve by valve.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/database/dmValveDB.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>

class TCalcMessageContainer;
class TClientDataSet;
class TField;
class TSCMRegression;

// Curve values at 0, 10, ..., 100 % opening; 1E10 marks a missing value.
using tFuncArray = std::array<Extended, 11>;
// The coefficients k0 .. k9 of a polynomial (also ten Cv values).
using tCoeff = std::array<Extended, 10>;

// A remembered text replacement of the size and rating look-ups.
struct tstring {
    QString Text;
};

class tVDBConversion {
public:
    // The marker of a missing curve value.
    static constexpr Extended cMissing = 1E10L;

    // LogList may be null (nothing is logged); it is not owned.
    explicit tVDBConversion(QStringList* LogList);
    ~tVDBConversion();
    tVDBConversion(const tVDBConversion&) = delete;
    tVDBConversion& operator=(const tVDBConversion&) = delete;

    // Converts the exchange series ASeries of AManufacturer into the valve
    // database. Raises EConversion when the series cannot be created, and in
    // merge mode when the merge failed (the tables are then as before the series).
    void CreateSeries(const QString& AManufacturer, const QString& ASeries, bool Automatic);
    void Convert(const QString& AManufacturer) { (void)AManufacturer; }

    bool Canceled() const { return fCanceled; }
    bool MergeModus() const { return FMergeModus; }
    void SetMergeModus(bool Value) { FMergeModus = Value; }
    // Unattended (a merge that no one watches): no question and no dialog.
    // Each question is answered by its rule (No), a size or rating the
    // database does not know leaves the valve without it, and every such
    // decision is written to Decisions().
    bool Unattended() const { return fUnattended; }
    void SetUnattended(bool Value) { fUnattended = Value; }
    const QStringList& Decisions() const { return fDecisions; }
    bool OvertakeSLC() const { return fOvertakeSLC; }
    void SetOvertakeSLC(bool Value) { fOvertakeSLC = Value; }
    bool AllValvesOvertaken() const { return fAllValvesOvertaken; }
    void SetAllValvesOvertaken(bool Value) { fAllValvesOvertaken = Value; }
    bool AllMatOvertaken() const { return fAllMatOvertaken; }
    void SetAllMatOvertaken(bool Value) { fAllMatOvertaken = Value; }

    // ---- Curves ----
    // Stores (or reuses) a fitted curve of the series; with ForceLowerToZero
    // the lower x is 0. The curve id.
    int32_t InsertCurveInTable(int32_t SeriesId, teCurveTypeIds CurveType, Extended UpperX,
                               Extended LowerX, const tFuncArray& Values, bool ForceLowerToZero,
                               int32_t& CharType, int32_t& NextCurveId, bool GivenCoeff,
                               const tCoeff& Coeff, bool LogY);
    int32_t InsertInCurve(int32_t SeriesId, teCurveTypeIds CurveType, Extended UpperX,
                          Extended LowerX, const tFuncArray& Values, int32_t& CharType,
                          int32_t& NextCurveId, bool GivenCoeff, const tCoeff& Coeff, bool LogY);
    // Loads the regression module with the values or the given coefficients;
    // a lower x of 0 becomes the x of the first value there is.
    static void CalculateFunction(TSCMRegression& Regression, Extended UpperX, Extended& LowerX,
                                  const tFuncArray& Values, teCurveTypeIds CurveType,
                                  bool GivenCoeff, const tCoeff& Coeff, bool LogY);
    // The id of the curve this object stored with these inputs, else -1.
    static int32_t CurveAlreadyExists(int32_t SeriesId, teCurveTypeIds CurveType, Extended UpperX,
                                      Extended LowerX, const tFuncArray& Values);
    // Whether the values after the first usable one are equal at 4
    // significant digits (negatives count as equal with IgnoreNegatives);
    // then the first usable value is copied into position 0.
    static bool CheckConstCurve(tFuncArray& Values, bool IgnoreNegatives);
    // Normalises manufacturer Cv values (Cv values 0..9 in CvValues, the
    // eleventh in Cv11; Percents negative where there is no point) by CvMax
    // into the arrays x and Cv (filled with -1 after the last point).
    tCalcMessageType CheckAndConvertCv(Extended Cv100, Extended CvMax, Extended Cv11,
                                       const tFuncArray& Percents, Extended LogThreshold,
                                       tCoeff& CvValues, tFuncArray& XArray, tFuncArray& CvArray,
                                       QString& Message);
    // The deviation in percent of the new values from the stored curve;
    // -1 when there is nothing to compare.
    Extended CompareWithFOVCurve(int32_t StoredCurveId, teCurveTypeIds CurveType,
                                 const tFuncArray& Values, bool TestLog, bool LogAll,
                                 Extended LogThreshold, Extended& LowerX);
    // Recalculates one curve of a valve; the new curve id or -1 for a constant.
    // DestinationFactor may be null.
    int32_t InsertCurve(int32_t SeriesId, int32_t StoredCurveId, teCurveTypeIds StoredCurveType,
                        teCurveTypeIds DestinationCurveType, Extended StoredFactor,
                        Extended NewCvFactor, bool TestLog, bool LogAll, Extended CurveLogThreshold,
                        Extended FactorLogThreshold, tFuncArray& Values, TField* DestinationFactor,
                        Extended& LowerX, Extended& Deviation, Extended& FactorDeviation,
                        Extended& LogFactor, int32_t& NextCurveId);
    void WriteTestLogCurveHeader(teCurveTypeIds CurveType);
    // The stored function type and level of a fit: polynomial 1 with its
    // level, spline 2 with 9, exponential, logarithmic and power 3, 4, 5
    // with 1, undefined 0 with 0; level 0 when k1 .. k9 are all 0.
    static void FunctionTypeAndLevel(tRegressionType Type, Extended FittedLevel, const tCoeff& k,
                                     int32_t& FunctionType, int32_t& PolyLevel);
    static Extended SetBlankFromGrad(Extended Value, int32_t Index, int32_t Level);

    // The regression module the curves are fitted with.
    TSCMRegression& Regression() { return *fSCMRegression; }

private:
    struct TRunningCounters {
        int32_t Inserted = 0;
        int32_t NextValveId = 0;
        int32_t NextCurveId = 0;
    };

    void AddToLog(const QString& Line);
    // A decision of an unattended run: into the log and into Decisions().
    void Decide(const QString& Line);
    void ValveWarning(const QString& Text, bool WithName);
    int32_t InsertSeriesInTable(const QString& AManufacturer, const QString& ASeries,
                                int32_t ManufacturerId, int32_t& StandardId, int32_t& Dependency);
    void ConvertSeries(const QString& AManufacturer, const QString& ASeries, int32_t SeriesId,
                       int32_t StandardId, int32_t Dependency, bool Automatic);
    void CheckValveData(int32_t StandardId);
    void CheckValveDataConstistence();
    int32_t GetDNId(QString& Text, int32_t StandardId);
    int32_t GetPNId(QString& Text, int32_t StandardId, Extended& Pressure);
    int32_t InsertValveInTable(int32_t SeriesId, int32_t StandardId, int32_t Dependency,
                               bool IgnoreMinimum, TRunningCounters& Counters);
    void InsertSLCInTable(int32_t SeriesId);
    void InsertMatInTable(int32_t SeriesId);
    void MergeSeries(const QString& AManufacturer, const QString& ASeries, int32_t TempSeriesId);
    void SetMergeSeriesID(int32_t ValveId);
    void GetNewCurveIDs(int32_t ValveId);
    // The message box of the conversion; the answer.
    int32_t Ask(const QString& Text, bool ToAll);

    // The messages of the fits; outlives the regression module.
    std::unique_ptr<TCalcMessageContainer> fMessages;
    std::unique_ptr<TSCMRegression> fSCMRegression;
    QString fManufacturer;
    QStringList* fLog = nullptr;
    int16_t fManufacturerOverwrite = 7;
    int16_t fSeriesOverwrite = 7;
    int16_t fValveOverwrite = 13;
    int16_t fCurveOverwrite = 13;
    // Key "standard~text" (sizes) or "1~text" / "2~text" (ratings).
    QHash<QString, tstring> fModifiedDNList;
    QHash<QString, tstring> fModifiedPNList;
    // Sizes and ratings the user declined to enter (same keys): not asked again.
    QSet<QString> fRefusedDN;
    QSet<QString> fRefusedPN;
    bool fCanceled = false;
    bool FMergeModus = false;
    bool fUnattended = false;
    QStringList fDecisions;
    int32_t fMergeSeriesID = -1;
    bool fMergeNecessary = false;
    QString fFilter;
    int32_t fValveNoInSeries = 0;
    bool fOvertakeSLC = true;
    bool fAllValvesOvertaken = true;
    bool fAllMatOvertaken = true;
    int32_t fIgnoreMinValveCurveValues = 7;
};
