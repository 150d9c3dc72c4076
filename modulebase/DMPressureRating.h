// The flange rating tables: ASME B16.5 pressure-temperature ratings, the
// DIN 2401 materials with their PN curves and the EN 1092-1 strength curves.
// The rows are compiled in and loaded when the module is created.
#pragma once

#include <QObject>

class TClientDataSet;

class TDataModulePressureRating : public QObject {
    Q_OBJECT
public:
    explicit TDataModulePressureRating(QObject* Owner = nullptr);
    ~TDataModulePressureRating() override;

    // Refills every table with the compiled-in rows.
    void LoadRows();

    TClientDataSet* ASMEB165;
    TClientDataSet* SIModStandardMaterialRatings;
    TClientDataSet* SIModStandardMaterialRatingCurves;
    TClientDataSet* SIEN1092MaterialRatings;
    TClientDataSet* SIEN1092MaterialRatingCurves;
};

namespace DMPressureRating {
// The process's rating tables, created on first use.
TDataModulePressureRating* DataModulePressureRating();
} // namespace DMPressureRating
