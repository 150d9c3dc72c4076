// The small pop-up that lists the units of a quantity below a numeric field:
// the recently used units first, the unit in force and the standard unit
// marked. It knows nothing of calculation items; the caller reads the unit
// in force when the window closes (an unchanged unit means no choice).
#pragma once

#include "base/forms/FMinMax.h"
#include "base/units/CalcUnit.h"

#include <QColor>

#include <cstdint>
#include <functional>
#include <memory>

class QListWidget;
class QFrame;

class TFormUnitList : public TFormMinMax {
    Q_OBJECT

public:
    // Marks drawn in front of a unit's name.
    enum TUnitMark : uint8_t { umNone, umKey, umPointer, umKeyPointer };

    explicit TFormUnitList(QWidget* AOwner = nullptr);
    ~TFormUnitList() override;

    // A new quantity replaces the unit object (unit 0).
    void SetQuantity(TQuantity Value);
    // qNoUnit without a unit object.
    TQuantity GetQuantity() const;
    // Also the unit marked with the pointer; both lists select it.
    void SetCalcUnit(int32_t Value);
    // -1 without a unit object.
    int32_t GetCalcUnit() const;
    void SetStdUnit(int32_t Value) { FStdUnit = Value; }
    int32_t GetStdUnit() const { return FStdUnit; }
    // The fallback of GetNumberOfTopUnits.
    void SetNumberOfTopUnits(int32_t Value) { FNumberOfTopUnits = Value; }
    // The options' RecentUnitCount; the fallback when they cannot be read.
    int32_t GetNumberOfTopUnits() const;
    // The recent units in a list of their own above the full list.
    void SetTwoListBoxes(bool Value) { FTwoListBoxes = Value; }
    bool GetTwoListBoxes() const { return FTwoListBoxes; }
    void SetDoubleSeparator(bool Value) { FLineOffset = Value ? 1 : 0; }
    bool GetDoubleSeparator() const { return FLineOffset == 1; }

    // Order of the full list; the caller sets it before showing.
    TSortMode FUnitSort = smAlphabet;
    // Fired once when the window closes, before it frees itself.
    std::function<void(TFormUnitList* Sender)> OnClose;

    QListWidget* ListBoxTop5() const { return FListBoxTop5; }
    QListWidget* ListBoxUnits() const { return FListBoxUnits; }
    // In one-list mode the index of the last recent unit; -1 for none.
    int32_t LinePos() const { return FLinePos; }
    int32_t RowHeight() const { return FRowHeight; }
    // What a row is drawn with: its background, mark and boldness.
    QColor RowBackground(const QListWidget* List, int32_t Row) const;
    TUnitMark RowMark(const QListWidget* List, int32_t Row) const;
    bool RowBold(const QListWidget* List, int32_t Row) const;
    // The unit number a row carries; -1 outside the list.
    static int32_t UnitOfRow(const QListWidget* List, int32_t Row);
    // Picks the unit selected in the list and closes.
    void PickFrom(QListWidget* List);

    // Background of the recent rows in one-list mode: $D9FFFF.
    static QColor RecentRowColor();

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool event(QEvent* Event) override;
    void PreviewKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift) override;
    void resizeEvent(QResizeEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TUnitListDelegate;
    void FillLists();
    void SizeAndPlace();
    void SelectUnitInForce(QListWidget* List);
    void LayoutLists();
    void AdjustRowHeight();
    // Once: tells the caller and frees the window.
    void Finish();

    std::unique_ptr<TCalcUnits> FCalcUnit;
    int32_t FFirstCalcUnit = -1;
    int32_t FStdUnit = 0;
    int32_t FNumberOfTopUnits = 6;
    bool FTwoListBoxes = false;
    int32_t FLinePos = -1;
    int32_t FLineOffset = 0;
    bool FCreated = false;
    bool FClosed = false;
    int32_t FRowHeight = 13;
    int32_t FTop5Height = 50;
    QFrame* FPanel = nullptr;
    QListWidget* FListBoxTop5 = nullptr;
    QListWidget* FListBoxUnits = nullptr;
};
