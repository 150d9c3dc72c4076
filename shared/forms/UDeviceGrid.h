// The grids of the device database windows (makers, series and devices side
// by side): read-only rows of texts and check marks, the document's choice
// in bold, and a user's own database entries in their own colours, black on
// light green and, selected, white on green.
#pragma once

#include "base/rtl/DB.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QColor>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDialog;
class QPlainTextEdit;
class QModelIndex;
class QPushButton;
class QObject;
class QStyleOptionViewItem;
class QTableView;
class QWidget;
class TPipeClassSwitch;
// The fields of the program settings (base/declarations/BasicDecl.h).
enum teFQRegistryFields : uint8_t;
class TYRKClientDataSet;

namespace UDeviceGrid {

// Tells a window's handler when the rows of a list or its current row changed.
class TListLink : public TDataLink {
public:
    TListLink(TDataSet* DataSet, std::function<void()> Changed);
    void DataEvent(TDataEvent Event) override;

private:
    std::function<void()> fChanged;
};

// The colours of a user's own row, and the role a model answers it by.
QColor UserRowColor();
QColor UserRowSelectedColor();
constexpr int cUserRole = Qt::UserRole + 1;

// What a grid model answers for a row's font, colours and user role
// (invalid for every other role).
QVariant RowData(int Role, bool Bold, bool User);

// Puts the user row's selected colours into a view item's palette.
void StyleUserRow(QStyleOptionViewItem* Option, const QModelIndex& Index);
// The delegate of every device grid: a row whose model answers cUserRole
// true is drawn in the selected user colours when selected.
QStyledItemDelegate* NewUserRowDelegate(QObject* Parent);

// The rows of one list as its grid shows them.
class TDeviceGridModel : public QAbstractTableModel {
public:
    struct TRow {
        std::vector<QVariant> Cells; // QString, or bool for a check column
        bool Bold = false;
        bool User = false;
    };

    TDeviceGridModel(QStringList Headers, QObject* Parent);

    int rowCount(const QModelIndex& Parent) const override;
    int columnCount(const QModelIndex& Parent) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    void SetHeaders(const QStringList& Headers);
    void SetRows(std::vector<TRow> Rows);
    const std::vector<TRow>& Rows() const { return fRows; }

private:
    QStringList fHeaders;
    std::vector<TRow> fRows;
};

// A read-only grid over a TDeviceGridModel with the user-row delegate, one
// row selected at a time, the first column stretched. Sorted: a sort proxy
// stands between the view and the model, sorted ascending by the first
// column (the user may sort by any column).
QTableView* NewDeviceGrid(QWidget* Parent, const char* Name, const QStringList& Headers,
                          bool Sorted = false);
// The model of a grid made by NewDeviceGrid.
TDeviceGridModel* ModelOf(const QTableView* Grid);
// The model row of a view index (through the sort proxy); -1 for none.
int SourceRow(const QTableView* Grid, const QModelIndex& Index);
// The row of the grid's model shown as current (-1: none).
int CurrentSourceRow(const QTableView* Grid);

// Fills the grid from the rows of List, read through a cursor of its own (so
// that the list and its details stay), and makes List's current row the
// grid's current row. Row gives each row its cells and marks.
using TRowFiller = std::function<void(TDataSet& Rows, TDeviceGridModel::TRow& Row)>;
void FillGrid(QTableView* Grid, TYRKClientDataSet* List, const TRowFiller& Row);

// A read-only grid of the database editors over a table model: whole rows
// selected one at a time, no row header, the last column stretched and the
// others as wide as their contents.
QTableView* NewRecordGrid(QWidget* Parent, const QString& Name);
// The colours of a row of an editor's grid: false keeps the default look.
// Text and SelText come in black and white and need only be set where a row
// wants others.
using TRowColours = std::function<bool(int Row, QColor& Text, QColor& Back, QColor& SelText,
                                       QColor& SelBack)>;
// Draws each row in the colours Colours gives it; a row that cannot be read
// (Colours raises) keeps the default look.
QStyledItemDelegate* NewRowColourDelegate(QObject* Parent, TRowColours Colours);

// An action of a window with its translated caption and hint (none when
// Hint is null).
QAction* NewAction(QObject* Owner, const char* Name, const char16_t* Caption,
                   const char16_t* Hint = nullptr, bool Checkable = false);
// A push button in Row that runs Action and follows its enabled state;
// captioned Text, or the action's caption when Text is empty.
QPushButton* NewActionButton(QWidget* Parent, QBoxLayout* Row, const char* Name, QAction* Action,
                             const QString& Text = QString());

// ---- The device selection windows ----

// "Ok" and "Uebernehmen" (both disabled) and "Hilfe".
void NewChoiceActions(QObject* Owner, QAction*& Ok, QAction*& Apply, QAction*& Help);
// The information and homepage commands of manufacturer and series, all
// but the manufacturer's information disabled.
void NewLinkActions(QObject* Owner, QAction*& SeriesInfo, QAction*& ManufacturerInfo,
                    QAction*& SeriesHomepage, QAction*& ManufacturerHomepage);
// The manufacturer and series last applied, stored under the fields of
// the file dialog key; a choice that cannot be read is empty, one that
// cannot be stored stays unstored.
void ReadLastChoice(teFQRegistryFields ManufacturerField,
                    teFQRegistryFields SeriesField, QString& Manufacturer,
                    QString& Series);
void StoreLastChoice(teFQRegistryFields ManufacturerField,
                     teFQRegistryFields SeriesField, const QString& Manufacturer,
                     const QString& Series);
// The pipe class of the series' standard ("1": EN 1092 unless DIN is set,
// "2": ANSI); none leaves it.
void TakeSeriesStandard(TPipeClassSwitch* PipeClass, const QString& Standard);
// Checks or clears Box without its signals.
void SetChecked(QCheckBox* Box, bool Value);
// Makes the item of Data current without Combo's signals.
void SelectData(QComboBox* Combo, const QVariant& Data);
// Whether A is B, letter case ignored; never for an empty B.
bool SameName(const QString& A, const QString& B);
// The commands a device selection window enables from its selection.
struct TDeviceCommands {
    QAction* Ok;
    QAction* Apply;
    QAction* ManufacturerInfo;
    QAction* SeriesInfo;
    QAction* ManufacturerHomepage;
    QAction* SeriesHomepage;
};
// "Ok" and "Uebernehmen" with a device, the information commands with a
// current manufacturer or series, the homepages with a web link.
void EnableDeviceCommands(const TDeviceCommands& Commands, bool HasDevice,
                          TYRKClientDataSet* Manufacturers, TYRKClientDataSet* Series,
                          const QString& ManufacturerLink, const QString& SeriesLink);
// The manufacturer information (read only) and the two homepages; the
// functions give the list and the links at the time of the click.
void ConnectLinkCommands(QWidget* Owner, const TDeviceCommands& Commands,
                         std::function<TYRKClientDataSet*()> Manufacturers,
                         std::function<QString()> ManufacturerLink,
                         std::function<QString()> SeriesLink);
// The read-only box of the series information, three lines high.
QPlainTextEdit* NewSeriesMemo(QWidget* Parent);
// Shows Text in Memo unless it shows it already.
void ShowMemoText(QPlainTextEdit* Memo, const QString& Text);
// The row of "Hilfe", then on the right "Ok" (the default), "Abbrechen" and
// "Uebernehmen", added to Layout.
void AddDialogButtons(QDialog* Dialog, QBoxLayout* Layout, const TDeviceCommands& Commands,
                      QAction* Help);

} // namespace UDeviceGrid
