// The calculation control grid: a table of calculation controls, one row per
// quantity and one column per operating point or section. The item table
// names the item of every cell; the grid finds its controls by a fixed naming
// rule, lays the rows out, keeps each row's unit and answers the printing.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/UsefulClasses.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ItemControls.h"
#include "core/print/Fluvon.Print.Decl.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QScrollArea;
class QTimer;
class TCalcCheckBox;
class TCalcItem;
class TCalcModule;
class TCalcRadioButton;
class TCalcSource;
class TCalcUnitButton;
class TCalcControlGrid;
class TEventList;
class TFormCcgRecreateControls;
class TFormUnitList;
class TFQCalcLabel;
class TGlobalQuantityParams;
class TYRKCustomLabel;

enum TEScrollerVisibility : uint8_t { svNever, svMouseInControl, svAlways };
enum TEFindControlMatchMode : uint8_t { fcmmName, fcmmItem, fcmmItemAndClass, fcmmAll };

using TGetCalcItemNameEvent =
    std::function<void(QObject* ASender, int32_t ACol, int32_t ARow, QString& AName)>;
// Receives every control of a grid that shows an item, with that item.
using TCalcItemControlProc =
    std::function<void(QObject* ASender, QWidget* AControl, TCalcItem* ACalcItem)>;

struct TCitColumn {
    QString Caption;
    QString HeaderSwitchName;
    QString ColName;
    TEPrintTableItemAlign HeaderAlignment = ptiaDefault;
};

struct TCitRow {
    QString CalcItemName;
    QString Caption;
    QString CalcSwitchName;
    QString RowName;
    QString RadioSwitchName;
    int32_t RadioSwitchState = 0;
    QString ShortCaption;
};

// Which calculation item belongs in which cell, by name templates and rows.
class TCalcItemTable : public QObject {
    Q_OBJECT

public:
    explicit TCalcItemTable(QObject* AOwner = nullptr);
    ~TCalcItemTable() override;

    bool AutoCol() const { return FAutoCol; }
    void SetAutoCol(bool Value) { FAutoCol = Value; }
    bool AutoRow() const { return FAutoRow; }
    void SetAutoRow(bool Value) { FAutoRow = Value; }
    const QString& CalcItemNameTemplate() const { return FCalcItemNameTemplate; }
    // Also writes the first-column template while the two are equal.
    void SetCalcItemNameTemplate(const QString& Value);
    const QString& CalcItemNameFirstColTemplate() const { return FCalcItemNameFirstColTemplate; }
    void SetCalcItemNameFirstColTemplate(const QString& Value) {
        FCalcItemNameFirstColTemplate = Value;
    }
    const QString& ControlNameTemplate() const { return FControlNameTemplate; }
    void SetControlNameTemplate(const QString& Value);
    const QString& ControlNameFirstColTemplate() const { return FControlNameFirstColTemplate; }
    void SetControlNameFirstColTemplate(const QString& Value) {
        FControlNameFirstColTemplate = Value;
    }
    TCalcSource* CalcSource() const { return FCalcSource; }
    void SetCalcSource(TCalcSource* Value);
    int32_t FirstColIndex() const { return FFirstColIndex; }
    void SetFirstColIndex(int32_t Value) { FFirstColIndex = Value; }
    int32_t FirstRowIndex() const { return FFirstRowIndex; }
    void SetFirstRowIndex(int32_t Value) { FFirstRowIndex = Value; }
    const std::vector<TCitColumn>& Columns() const { return FColumns; }
    void SetColumns(const std::vector<TCitColumn>& Value) { FColumns = Value; }
    const std::vector<TCitRow>& Rows() const { return FRows; }
    void SetRows(const std::vector<TCitRow>& Value) { FRows = Value; }

    // A row or column beyond the lists reads as an empty one.
    TCitRow RowAt(int32_t Row) const;
    TCitColumn ColumnAt(int32_t Col) const;

    QString GetCalcItemNames(int32_t Col, int32_t Row) const;
    QString GetCalcControlRootNames(int32_t Col, int32_t Row) const;
    TCalcItem* GetCalcItems(int32_t Col, int32_t Row) const;
    int32_t GetColCount();
    QString GetRowUserCaption(int32_t Col, int32_t Row) const;
    TCalcModule* GetCalcModule() const;

    void BeginUpdate();
    void EndUpdate();
    // Converts a table of an old file whose rows name no items yet.
    void Loaded();

    TEventList* OnChange() const { return FOnChange.get(); }
    TEventList* OnStructureChange() const { return FOnStructureChange.get(); }
    TGetCalcItemNameEvent OnGetCalcItemName;

private:
    friend class TCalcControlGrid;
    QString ReplaceTemplate(QString Template, int32_t Col, int32_t Row,
                            const QString& ItemName) const;
    void SourceFreed(QObject* Sender);
    void BeforeModuleChange(QObject* Sender);
    void AfterModuleChange(QObject* Sender);
    void BeforeRefresh(QObject* Sender);
    void AfterRefresh(QObject* Sender);
    void RealignGrids(bool RefreshVisible);

    bool FAutoCol = true;
    bool FAutoRow = true;
    QString FCalcItemNameTemplate, FCalcItemNameFirstColTemplate, FControlNameTemplate,
        FControlNameFirstColTemplate;
    QPointer<TCalcSource> FCalcSource;
    int32_t FFirstColIndex = 0;
    int32_t FFirstRowIndex = 0;
    int32_t FColCount = 0;
    bool FDestroying = false;
    std::vector<TCitColumn> FColumns;
    std::vector<TCitRow> FRows;
    std::unique_ptr<TEventList> FOnChange, FOnStructureChange;
    std::vector<QPointer<TCalcControlGrid>> FGrids;
};

// The layout sizes of a grid, design values at 96 dots per inch.
struct TCcgDesignProperties {
    TCalcInfoIcons CalcInfoIcons{iiNote,       iiLookOverwritten, iiLookedUp, iiCalcOverwritten,
                                 iiCalculated, iiTroubleMaker};
    int32_t DefaultColumnWidth = 120;
    int32_t LongLabelWidth = 120;
    int32_t RowHeight = 22;
    int32_t ShortLabelWidth = 80;
    int32_t UnitButtonWidth = 90;
    int32_t VertSpc = 1;
    int32_t HorzSpc = 1;
    bool WantLongLabel = false;
    bool WantShortLabel = true;
    // A column widens beyond DefaultColumnWidth until every state text its
    // enabled cells can show (all texts of their items' state lists, not
    // only the one shown, in rows shown or hidden) fits whole beside the info
    // icons the cells can show, as far as the grid's parent has room beside
    // its margins; the columns share what room there is, and a text cut
    // beyond that ends in an ellipsis. A value typed, picked or calculated so
    // leaves the columns where they are; a cell enabled or disabled, another
    // language, font or parent width lays them out anew.
    bool FitColumnsToTexts = false;
    int32_t UserLabelWidth() const {
        return (WantLongLabel ? LongLabelWidth : 0) + (WantShortLabel ? ShortLabelWidth : 0);
    }
};

struct TCcgPrintOptions {
    // Printed around the table, in millimetres.
    TFrameProp Margins;
    QString Description;
    bool FormatLikeTable = false;
    TEPrintLabelStyle PrintLabelStyle = plsDefault;
    bool UseParameterFont = false;
    bool WantColCaptions = true;
};

// One table row of a grid with the controls found for it (owned by the form).
class TCcgRow {
public:
    explicit TCcgRow(TCalcControlGrid* AGrid) : Grid(AGrid) {}

    bool WantVisible(bool IgnoreDetailLevel) const;
    void RefreshVisible();
    int32_t CalcUnit() const { return FCalcUnit; }
    // Every parameter cell not yet in the unit follows it.
    void SetCalcUnit(int32_t Value);
    QString GetLongPrintCaption() const;
    QString GetShortPrintCaption() const;
    TEPrintLabelStyle PrintLabelStyleOfLabel(const TFQCalcLabel* Label) const;
    QWidget* GetCalcControls(int32_t Index) const;
    int32_t GetControlCount() const { return static_cast<int32_t>(Cells.size()); }
    bool HasControl(const QObject* Control) const;

    TCalcControlGrid* Grid;
    QString RowName, CalcItemName, RadioSwitchName;
    QPointer<TCalcRadioButton> RadioButton;
    QPointer<TYRKCustomLabel> UserLabel;
    QPointer<TFQCalcLabel> LongLabel, ShortLabel;
    QPointer<TCalcUnitButton> UnitButton;
    QPointer<TCalcCheckBox> CheckBox;
    std::vector<QPointer<QWidget>> Cells;
    bool Visible = true;

private:
    int32_t FCalcUnit = 0;
};

class TCcgRows {
public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TCcgRow* Items(int32_t Index) const { return FItems[static_cast<std::size_t>(Index)].get(); }
    int32_t GetVisibleCount() const;
    // The last row that holds the control.
    TCcgRow* RowOfControl(const QObject* Control) const;
    void Clear() { FItems.clear(); }
    TCcgRow* Add(TCalcControlGrid* Grid);
    // Rows in order; a run of rows sharing one radio button hides it when
    // every row of the run is hidden.
    void RefreshVisible();

private:
    std::vector<std::unique_ptr<TCcgRow>> FItems;
    bool FRefreshing = false;
};

// An arrow button at one end of the grid's cell area: scrolls once on a
// press and repeats while held.
class TCcgScrollButton : public QWidget {
    Q_OBJECT

public:
    explicit TCcgScrollButton(QWidget* AParent = nullptr);
    ~TCcgScrollButton() override;

    TColor ArrowColor() const { return FArrowColor; }
    void SetArrowColor(TColor Value);
    TColor BgColor() const { return FBgColor; }
    void SetBgColor(TColor Value);
    bool WantSolidArrow() const { return FWantSolidArrow; }
    void SetWantSolidArrow(bool Value);
    bool IsLeft() const { return FIsLeft; }
    void SetIsLeft(bool Value);
    bool MouseInControl() const { return FMouseInControl; }
    // The repeat timer: 250 ms before the first repeat, then 100 ms.
    QTimer* Timer() const { return FTimer; }
    // Draws the button as a paint event would.
    void PaintTo(QPainter& Painter) const;
    // One repeat while the button is held: the timer's tick.
    void TimerTick();

    TNotifyEvent OnScroll;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    void Scroll();

    TColor FArrowColor;
    TColor FBgColor;
    bool FWantSolidArrow = false;
    bool FIsLeft = false;
    bool FMouseInControl = false;
    QTimer* FTimer;
};

class TCalcControlGrid : public QWidget, public ICalcControlGrid {
    Q_OBJECT
    Q_PROPERTY(TEDetailLevel DetailLevel READ GetDetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TCalcControlGrid(QWidget* AParent = nullptr);
    ~TCalcControlGrid() override;

    // The caption of the printed table.
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    bool AutoRenameControls() const { return FAutoRenameControls; }
    void SetAutoRenameControls(bool Value) { FAutoRenameControls = Value; }
    TCalcItemTable* CalcItemTable() const { return FCalcItemTable; }
    void SetCalcItemTable(TCalcItemTable* Value);
    TCcgDesignProperties& DesignProperties() { return FDesignProperties; }
    TCcgPrintOptions& PrintOptions() { return FPrintOptions; }
    bool WantHorzTabOrder() const { return FWantHorzTabOrder; }
    void SetWantHorzTabOrder(bool Value);
    bool InVisible() const { return FInVisible; }
    void SetInVisible(bool Value) { FInVisible = Value; }
    // Designer mode lays every row out and leaves visibility alone.
    bool Designing() const { return FDesigning; }
    void SetDesigning(bool Value) { FDesigning = Value; }
    bool Loading() const { return FLoading; }
    void SetLoading(bool Value) { FLoading = Value; }
    TEDetailLevel GetDetailLevel() const { return FDetailLevel; }
    // Inside an auto-aligning group box the box's level wins; every child
    // control follows the grid's level.
    void SetDetailLevel(TEDetailLevel Value);
    TGlobalQuantityParams* GlobalQuantityParams() const;
    void SetGlobalQuantityParams(TGlobalQuantityParams* Value);
    TEScrollerVisibility ScrollerVisibility() const { return FScrollerVisibility; }
    void SetScrollerVisibility(TEScrollerVisibility Value);
    int32_t ScrollerWidth() const { return FScrollerWidth; }
    void SetScrollerWidth(int32_t Value);
    bool WantColumnScrollStep() const { return FWantColumnScrollStep; }
    void SetWantColumnScrollStep(bool Value);
    int32_t Version() const { return 0; }
    void SetVersion(int32_t Value) {
        if (FLoading) FLoadedVersion = Value;
    }
    int32_t LoadedVersion() const { return FLoadedVersion; }

    TCalcSource* GetCalcSource() const;
    TCalcItem* GetCalcItems(int32_t Col, int32_t Row) const;
    QString GetCalcItemNames(int32_t Col, int32_t Row) const;
    QString GetCalcControlRootNames(int32_t Col, int32_t Row) const;
    // The class name of the cell's default control; "TPanel" without item.
    QString GetCalcControlClass(int32_t Col, int32_t Row) const;
    int32_t GetColCount();

    QString MainName(const QString& Name) const;
    QString GenControlName(const QString& Kind, const QString& Root,
                           const QString& GridName = QString()) const;
    QString RadioName(int32_t Row) const;
    // Kind is a class name or a fixed kind; leading "T"s are dropped.
    QWidget* FindControl(const QString& Kind, const QString& Root, TEFindControlMatchMode Mode,
                         const QString& ItemName, QWidget* Parent) const;
    TCcgRow* CcgRowOfControl(const QObject* Control) const { return FRows.RowOfControl(Control); }

    void RefreshRows();
    void RealignControls(bool WantInit);
    // The control recreation planner: plans the steps that bring the
    // controls in line with the item table, lets the user tick them in the
    // dialog and, on OK, carries out the ticked ones and rebuilds the rows.
    // Nothing without a scroll box.
    void RecreateControls();
    virtual void MainOptionsChange();
    // The most detailed level an item of a cell asks for; dlHigh in the
    // designer, while loading and without child controls.
    virtual TEDetailLevel GetMostDetails();
    void IterateAllCalcItemControls(const TCalcItemControlProc& Proc);
    // Frees every child control of the grid, the last child first.
    void FreeAllControls();
    // The focus order: row by row, or column by column with each row's
    // radio button and check box before its first cell.
    std::vector<QWidget*> GetTabOrderList() const;
    void RefreshScrollButtons();
    // Flat unit buttons unless the classic style is wanted.
    void RefreshUnitButtons();
    TCcgScrollButton* LeftScrollButton() const { return FLeftButton; }
    TCcgScrollButton* RightScrollButton() const { return FRightButton; }
    void RefreshVisible() override;
    void Hoover(QWidget* Control, TColor Color) override;
    void BeginUpdate() { ++FUpdateCounter; }
    void EndUpdate();
    void ReorderTabs();
    // Renames the grid; with AutoRenameControls its controls follow.
    void SetName(const QString& Value);
    void Loaded();

    void ChangeUnit(TCcgRow* Row, int32_t Unit);
    // A left press on a unit button: a click right after the list closed is
    // the one that closed it and is refused. The clock is the numeric
    // edit's (TCalcNumEdit::TickCount).
    void UnitButtonMouseDown();
    bool NextClickAccepted() const { return FClickAccepted; }
    // Opens the unit list below the button for the button's row.
    virtual void ChooseUnit(TCalcUnitButton* Button, bool ClickAccepted);
    // The open unit list, or nullptr.
    TFormUnitList* UnitList() const;
    // The row the open list serves, or nullptr.
    TCcgRow* UnitListRow() const;
    // The unit list has closed with the chosen unit for the remembered row.
    void UnitListClosed(TCcgRow* Row, int32_t Unit);
    // Every row whose standard unit differs in the window's scheme moves to it.
    void UnitSchemeChange(QObject* Sender = nullptr);

    QString GetPrintCaption(int32_t Col) const;
    bool WantPrintCol(int32_t Col) const;
    bool WantPrintRow(int32_t Row) const;

    QScrollArea* ScrollBox();
    QWidget* CellParent();
    TCcgRows& Rows() { return FRows; }
    // The scaled pitch of a column and its left edge in the cell area, as
    // last laid out (Scale(DefaultColumnWidth) for a column not laid out).
    int32_t ColumnWidth(int32_t Col) const;
    int32_t ColumnLeft(int32_t Col) const;
    // The pitches the columns take now: each wide enough for its cells'
    // texts with FitColumnsToTexts, within the room of the grid's parent;
    // those of the lead's columns while the grid follows one of as many.
    std::vector<int32_t> FittedColumnWidths();
    // The width the grid's parent must have for every column to show its
    // cells' texts whole with FitColumnsToTexts; 0 without the option or
    // while the grid follows a lead.
    int32_t WholeTextsWidth();
    // The columns take the widths of Lead's columns (nullptr: their own), so
    // that grids of the same points on one page stand in one line; they
    // follow each new layout of the lead's columns. Once the lead is gone the
    // grid's next layout takes the design pitch.
    void FollowColumnsOf(TCalcControlGrid* Lead);
    TCalcControlGrid* ColumnLead() const { return FColumnLead; }

    TGetCalcItemNameEvent OnGetCalcItemName;
    std::function<void(QObject* Sender, int32_t AColIndex, QString& ColCaption)>
        OnGetColPrintCaption;
    std::function<void(QObject* ASender, TCcgRow* Row, bool& Visible)> OnRowVisible;
    std::function<void(QObject* Sender, int32_t AColIndex, bool& WantPrint)> OnWantPrintCol;
    TNotifyEvent OnDetailLevelChange;
    std::function<void(QObject* Sender, int32_t ARowIndex, bool& WantPrint)> OnWantPrintRow;
    // The columns were laid out with other widths.
    TNotifyEvent OnColumnsResize;

protected:
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TCcgRow;
    friend class TCalcItemTable;
    void UnitListClose(TFormUnitList* Sender);
    void GlobalQuantityParamsFreed(QObject* Sender);
    void ScrollButtonScroll(QObject* Sender);
    bool WantScrollers() const;
    void StructureChange(QObject* Sender);
    void TableChange(QObject* Sender);
    void NumContainerUnitChange(QObject* Sender);
    void AlignScrollBox();
    int32_t ScrollBoxHeight() const;
    // A shown state text changed: after a change of language the state lists
    // hold other texts, and the columns follow at once, or at the end of the
    // update bracket. Another state of the same list changes nothing.
    void CellTextChanged();
    // Lays the grid out again when its columns would take other widths.
    void RefitColumns();
    // The columns take other widths than the design pitch.
    bool FitsColumns() const;
    // What each column lacks beyond the design pitch for its cells' texts.
    std::vector<int32_t> LackingWidths();
    int32_t ParentWidth() const;

    QString FCaption;
    bool FAutoRenameControls = false;
    QPointer<TCalcItemTable> FCalcItemTable;
    TCcgDesignProperties FDesignProperties;
    TCcgPrintOptions FPrintOptions;
    bool FInVisible = false;
    bool FWantHorzTabOrder = false;
    bool FWantColumnScrollStep = true;
    bool FDesigning = false;
    bool FLoading = false;
    TCcgRows FRows;
    QPointer<QScrollArea> FScrollBox;
    int32_t FUpdateCounter = 0;
    bool FPendingRealign = false;
    bool FPendingVisible = false;
    bool FRefreshing = false;
    int32_t FColCount = 0;
    // The scaled column pitches of the last layout.
    std::vector<int32_t> FColumnWidths;
    // The grid's width while no column is widened.
    int32_t FUnfittedWidth = 0;
    // The parent's width at the last layout, -1 without a parent.
    int32_t FLaidOutParentWidth = -1;
    // The grid whose column widths this one takes, and those that take its.
    QPointer<TCalcControlGrid> FColumnLead;
    std::vector<QPointer<TCalcControlGrid>> FColumnFollowers;
    int64_t FLastListClose = 0;
    bool FListClosed = false;
    bool FClickAccepted = true;
    bool FMouseInside = false;
    TEDetailLevel FDetailLevel = dlHigh;
    TEScrollerVisibility FScrollerVisibility = svNever;
    int32_t FScrollerWidth = 12;
    int32_t FLoadedVersion = 0;
    QPointer<TGlobalQuantityParams> FGlobalQuantityParams;
    QPointer<TFormUnitList> FUnitList;
    // The row of the open list is found again through its button when the
    // list closes: the rows may have been rebuilt meanwhile.
    QPointer<TCalcUnitButton> FUnitListButton;
    QPointer<TCcgScrollButton> FLeftButton;
    QPointer<TCcgScrollButton> FRightButton;
};

namespace CalcControlGrid {

// Shows the planner's dialog and tells whether it closed with OK. By
// default the dialog runs modally where boxes can be shown and counts as
// cancelled elsewhere; tests answer in its place.
using TRecreateControlsDialog = std::function<bool(TFormCcgRecreateControls& Dialog)>;
// Replaces the way the dialog is shown (empty: the default) and returns the previous one.
TRecreateControlsDialog SetRecreateControlsDialog(TRecreateControlsDialog Dialog);

// The pixels each column gets of Room for what it lacks (Lacking, one entry
// per column, 0 for none): the column lacking least first, each at most an
// equal share of what is left, none more than it lacks.
std::vector<int32_t> ShareColumnRoom(const std::vector<int32_t>& Lacking, int32_t Room);

} // namespace CalcControlGrid
