// The scratch table in which a database conversion remembers the curves it
// has already written, so that a curve shared by several records of a series
// is stored once.
#pragma once

#include "base/rtl/Extended.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class TClientDataSet;

// Eleven sample values of a curve over its range.
using TCurveSamples = std::array<Extended, 11>;

class TDataModuleUsedCurves : public QObject {
    Q_OBJECT
public:
    explicit TDataModuleUsedCurves(QObject* Owner = nullptr);
    ~TDataModuleUsedCurves() override;

    // Starts a conversion: every remembered curve is forgotten.
    void EmptyCurves();
    // The id of the remembered curve of the series and curve type with the
    // same samples and range (compared at 12 significant digits); -1 for none.
    int32_t FindCurve(int32_t SeriesId, int32_t CurveTypeId, const TCurveSamples& y, Extended tMin,
                      Extended tMax);
    // Remembers a curve the conversion has written under CurveId.
    void AddCurve(int32_t SeriesId, int32_t CurveTypeId, const TCurveSamples& y, int32_t CurveId,
                  Extended tMin, Extended tMax);

    // "SeriesId", "CurveTypeId", "y0" … "y10", "CurveId", "tMin", "tMax".
    TClientDataSet* ClientDataSetCurves;

private:
    // The curve ids by their key values: a conversion asks for every curve
    // it writes, and thousands of curves would each be a search of the
    // table. Read anew from the table whenever its row count is not the
    // one indexed (rows taken back by an undo, rows added directly).
    void SyncIndex();
    QHash<QString, int32_t> fIndex;
    int fIndexedRows = 0;
};

namespace dmUsedCurves {
// The process's used-curve table, created on first use.
TDataModuleUsedCurves* DataModuleUsedCurves();
} // namespace dmUsedCurves
