// "Iso-Linien": the list of z values at which a graph draws its curves,
// edited in the measured-values editor with one column of unique values
// kept in ascending order. Values come and go in internal units; the table
// shows them in the display unit given.
#pragma once

#include "base/units/CalcUnit.h"
#include "core/graphs/ThreadGraphics.h"
#include "core/graphs/fEditMeasuredValues.h"

#include <cstdint>

class TFormIsoLines : public TFormEditMeasuredValues {
    Q_OBJECT

public:
    // At most this many lines; more rows give the lowest values.
    static constexpr int32_t cMaxIsoLines = 100;

    explicit TFormIsoLines(QWidget* AOwner = nullptr);

    int32_t CalcUnitNo() const { return FCalcUnitNo; }
    void SetCalcUnitNo(int32_t Value) { FCalcUnitNo = Value; }
    TQuantity CalcQuantity() const { return FCalcQuantity; }
    void SetQuantity(TQuantity Value) { FCalcQuantity = Value; }
    int32_t NoOfIsoLines() const { return FNoOfIsoLines; }
    void SetNoOfIsoLines(int32_t Value);
    const tIsoLines& IsoLines() const { return FIsoLines; }
    // Fills the table with the first NoOfIsoLines values (internal units)
    // in the display unit; a value that cannot be shown is left out.
    void SetIsoLines(const tIsoLines& Value);
    // The caption of the value column.
    QString GetTitle() const;
    void SetTitle(const QString& Value);
    QString Title() const { return GetTitle(); }

    // "Ok": the rows, lowest first, give at most 100 values in internal
    // units and their number; the entries after them up to index 99 become
    // +infinity.
    void ReturnMeasuredValues() override;

protected:
    // A new row's hidden y follows its x; a value already listed, or a row
    // beyond the 100th, is refused.
    bool CompletePoint(QVariant& X, QVariant& Y) override;

private:
    void UpdateNewAction();

    int32_t FCalcUnitNo = 0;
    int32_t FNoOfIsoLines = 0;
    tIsoLines FIsoLines{};
    TQuantity FCalcQuantity = qNoUnit;
};
