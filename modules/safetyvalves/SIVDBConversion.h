// The conversion of one series of the safety-valve exchange data into the
// safety-valve database: manufacturer, series, valves with their
// coefficient curves fitted as polynomials (or the fitter's other curve
// kinds), the nominal sizes and pressure classes the database lacks
// (asked for through the reference dialogs) and the series materials. In
// merge mode a series the database has already is merged valve by valve
// into the existing one. A series that fails leaves the database as it was
// before the series began.
#pragma once

#include <QString>
#include <QStringList>
#include <QSet>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TClientDataSet;
class TDataModuleSIVDB;
class TDataModuleSiV;
class TFormNewDNSiV;
class TFormNewPNSiV;
class TFormSelMaterial;
class TSCMRegression;

class tSIVDBConversion {
public:
    // LogList (not owned, may be null) receives the log lines. The curves
    // remembered by an earlier converter are forgotten, so that equal
    // curves are shared only within the life of one converter.
    explicit tSIVDBConversion(QStringList* LogList);
    ~tSIVDBConversion();
    tSIVDBConversion(const tSIVDBConversion&) = delete;
    tSIVDBConversion& operator=(const tSIVDBConversion&) = delete;

    // Converts the exchange series ASeries of AManufacturer (an empty
    // manufacturer: the first series of that name) into the database.
    // Automatic hides the progress window's cancel button. Raises
    // EConversion when the series fails; the database is then as before.
    void CreateSeries(const QString& AManufacturer, const QString& ASeries, bool Automatic);

    bool Canceled() const { return fCanceled; }
    bool MergeModus() const { return FMergeModus; }
    void SetMergeModus(bool Value) { FMergeModus = Value; }
    // Unattended (a merge that no one watches): no question and no dialog;
    // a valve that fails, or a size, class or material a dialog would ask
    // for, fails its series.
    bool Unattended() const { return fUnattended; }
    void SetUnattended(bool Value) { fUnattended = Value; }
    bool OvertakeMat() const { return fOvertakeMat; }

    // The curve table's FunctionTypeID of a fit of the regression type
    // (0 polynomial, 1 spline, 2 exponential, 3 logarithmic, 4 power) and
    // its PolyLevel: the fitted level of a polynomial, 9 for a spline, 1
    // for the others; 0 and 0 for any other type.
    static int32_t FunctionTypeOf(int32_t RegressionType, int32_t FittedLevel,
                                  int32_t& PolyLevel);

    // Test hooks for the three dialogs of missing entries: they get the
    // prepared dialog and answer whether it was closed with OK. Each setter
    // returns the hook set before; none shows the dialog.
    using TDNDialogHook = std::function<bool(TFormNewDNSiV& Dialog)>;
    using TPNDialogHook = std::function<bool(TFormNewPNSiV& Dialog)>;
    using TMaterialDialogHook = std::function<bool(TFormSelMaterial& Dialog)>;
    static TDNDialogHook SetDNDialogHook(TDNDialogHook Hook);
    static TPNDialogHook SetPNDialogHook(TPNDialogHook Hook);
    static TMaterialDialogHook SetMaterialDialogHook(TMaterialDialogHook Hook);

private:
    struct TSeriesInfo;

    int32_t Series(TSeriesInfo& S);
    void ConvertValves(TSeriesInfo& S, bool Automatic);
    void ConvertValve(TSeriesInfo& S, int32_t No, int32_t& TakenOver);
    void Materials(TSeriesInfo& S);
    void Merge(TSeriesInfo& S);
    // The database id of an exchange DN or PN text; null for a text naming none.
    QVariant DNId(const TSeriesInfo& S, const QString& Text);
    QVariant PNId(const TSeriesInfo& S, const QString& Text);
    // The id of the stored curve through the values (1E10: none) over [XMin, XMax].
    int32_t Curve(int32_t SeriesID, int32_t CurveType, const std::array<double, 11>& Values,
                  double XMin, double XMax);
    static QString ValveKey(const QVariant& A0, const QVariant& DN1, const QVariant& DN2,
                            const QVariant& TypeNo);
    void Warn(const QString& Text, int32_t No);
    void Log(const QString& Text);

    QStringList* fLog;
    int32_t fSeriesOverwrite;
    std::unique_ptr<TSCMRegression> fSCMRegression;
    QStringList fDNList;
    QStringList fPNList;
    bool fCanceled = false;
    bool FMergeModus = false;
    bool fUnattended = false;
    int32_t fMergeSeriesID = -1;
    bool fMergeNecessary = false;
    bool fOvertakeMat = false;
    // The next free valve and curve ids while a series' valves are
    // converted (the tables are read once, then counted on), and the
    // largest curve id any measured point names.
    int32_t fNextValveID = 1;
    int32_t fNextCurveID = 1;
    int32_t fLastPointCurveID = 0;
    // The key values (area, sizes, type) of the valves of the series being
    // converted: only a valve whose key is among them can match one.
    QSet<QString> fValveKeys;
    // The curves written while the series' valves are converted.
    QSet<int32_t> fCurvesWritten;
};
