// The characteristic table "Wertetabelle": the values of the control valve
// along its stroke, one row per item of the ruler panel and one column per
// stroke step, computed on the characteristic's clone through the ruler of
// the pressure-curves window that owns it. The automation server reads
// single values at a stroke or at a relative flow through it.
#pragma once

#include "core/windows/FFluvon.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QFileDialog;
class QMainWindow;
class QTableView;
class QTableWidget;
class QToolBar;
class TCalcItem;
class TCalcSource;
class TCharTableGrid;
class TCustomSCM3ControlValves;
class TFormPressureCurves;
class TYRKdxBarManager;

class TFormCharAsTable : public TFormFluvon {
    Q_OBJECT

public:
    // The help context of the window.
    static constexpr int32_t cHelpContext = 116001;

    // The owner is the pressure-curves window whose ruler the table moves;
    // a tool window over it.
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
    // The document's change left the table as it is (true) or not.
    void SetUpToDate(bool Value) { fUpToDate = Value; }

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
    // The stroke columns (percent) a step entry fills, in their order.
    static const std::vector<int>& StepColumns(int32_t Step);
    QTableWidget* Grid() const;
    // The caption and unit columns that stay in place when the grid
    // scrolls sideways: a view over the grid's rows.
    QTableView* FrozenBand() const;

    // Column widths follow the width of the grid; the widths are fitted.
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    // "Details": the document's wish for the table with all details (status
    // 2) or with few (status 1); the list is rebuilt and recalculated.
    void ActionAllDetailsExecute();
    void ActionFewDetailsExecute();
    // Enables the "Details" command that switches away from the document's wish.
    void SetToolButtonsEnabled();
    // "Speichern als...": the grid to the file chosen in the save dialog.
    void ActionSaveExecute();
    // "Kopieren": every row of the grid as text on the clipboard.
    void ActionCopyExecute();
    void ActionHelpExecute();

    QMainWindow* BarWindow = nullptr;
    TYRKdxBarManager* dxBarManager1 = nullptr;
    QToolBar* dxBarManager1Bar1 = nullptr;
    QComboBox* dxBarComboSteps = nullptr;
    QAction* ActionRefresh = nullptr;
    QAction* ActionAllDetails = nullptr;
    QAction* ActionFewDetails = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionCopy = nullptr;
    QAction* ActionAutoSize = nullptr;
    QAction* ActionClose = nullptr;
    QAction* ActionHelp = nullptr;

signals:
    // A recalculation of the table ended (also after a failure).
    void Calculated();

protected:
    // The save dialog, modal; its result.
    virtual int ExecuteSaveDialog(QFileDialog& Dialog);
    // The text of an item's cell with the owner's ruler at the column's stroke.
    virtual QString CellText(const TCalcItem* Item) const;

    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    // Closing switches the owner's table off and stores the toolbar and the place.
    void reject() override;

private:
    void CreateActions();
    void FillCheckListBox();
    // Raises what the rows' ruler positions raise; the ruler, the watchdog,
    // the output checks and the cursor are restored in any case.
    void Calculate();
    // Calculate for a command of the window: a failure is shown.
    void CalculateShown();
    void CheckVisibleColumns();
    void FitColumns();
    void SetPrintTable(int32_t Status);
    QVariant ValueAtRuler(const QString& Name, const std::function<void()>& PlaceRuler);

    QPointer<TFormPressureCurves> FOwner;
    TCalcSource* FCalcSourceRuler;
    QStringList fStringListShowCalcItems;
    bool fUpToDate = false;
    bool FComplete = false;
    bool FAutoSize = false;
    TCharTableGrid* FGrid = nullptr;
};
