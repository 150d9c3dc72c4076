// The characteristic table "Wertetabelle": the values of the control valve
// along its stroke, one row per item of the ruler panel and one column per
// stroke step, computed on the characteristic's clone through the ruler of
// the pressure-curves window that owns it. The automation server reads
// single values at a stroke or at a relative flow through it.
#pragma once

#include "core/windows/FFluvon.h"

#include <QStringList>
#include <QVariant>

class QComboBox;
class QTableWidget;
class TCalcItem;
class TCalcSource;
class TCustomSCM3ControlValves;
class TFormPressureCurves;

class TFormCharAsTable : public TFormFluvon {
    Q_OBJECT

public:
    // The owner is the pressure-curves window whose ruler the table moves.
    explicit TFormCharAsTable(TFormPressureCurves* AOwner);
    ~TFormCharAsTable() override;

    // Linked to the characteristic's clone, the table's document.
    TCalcSource* CalcSourceRuler() const { return FCalcSourceRuler; }
    // None when nothing is linked.
    TCustomSCM3ControlValves* GetSCM() const;

    // Links the ruler source to the document, rebuilds the item list and
    // recalculates; Reset puts the step back to "25%".
    void FillTable(TCustomSCM3ControlValves* Document, bool Reset);
    // Links the ruler source to the document; the table is out of date.
    void LinkDocument(TCustomSCM3ControlValves* Document);
    // Rebuilds and recalculates when out of date.
    void RefreshTable();
    bool Complete() const { return FComplete; }
    // All items of the ruler panel instead of those of the low detail level.
    void SetComplete(bool Value);
    bool UpToDate() const { return fUpToDate; }

    int32_t GetCalcItemCount() const { return int32_t(fStringListShowCalcItems.size()); }
    // The document's item of the list entry Index (from 0); none outside.
    TCalcItem* GetCalcItems(int32_t Index) const;
    const QStringList& ItemNames() const { return fStringListShowCalcItems; }

    // The item's value with the ruler at the stroke (percent): its stored
    // number for a parameter with a display text, else its display text;
    // empty text for an item not shown normally or read-only, an unknown
    // name or any failure. The ruler stays there.
    QVariant GetVal(const QString& Name, double Stroke);
    // The same with the ruler at Fraction (0 to 1) of the flow at full stroke.
    QVariant GetValOfQ(const QString& Name, double Fraction);

    // The step entry: 0 "5%" ... 4 "25%".
    int32_t StepIndex() const;
    void SetStepIndex(int32_t Value);
    QTableWidget* Grid() const { return FGrid; }

private:
    void FillCheckListBox();
    void Calculate();
    QVariant ValueAtRuler(const QString& Name, const std::function<void()>& PlaceRuler);

    TFormPressureCurves* FOwner;
    TCalcSource* FCalcSourceRuler;
    QStringList fStringListShowCalcItems;
    bool fUpToDate = false;
    bool FComplete = false;
    QComboBox* FComboSteps;
    QTableWidget* FGrid;
};
