// What the two valve selection windows share on screen: the grids over the
// manufacturer, series and valve lists (one text column, the document's
// choice in bold, a user's own valves in green), the link that reports
// changes of a list, a combo box that tells when its drop-down closes and
// the read-only editors of the current manufacturer or series.
#pragma once

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DB.h"
#include "shared/forms/UDeviceGrid.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QBoxLayout;
class QPushButton;
class QSplitter;
class QTableView;
class QWidget;

namespace ValveListViews {

// Tells a window's handler when the rows of a list or its current row changed.
using TListLink = UDeviceGrid::TListLink;

// The rows of one list as a grid shows them: the text, bold, a user's own.
class TListModel : public QAbstractTableModel {
public:
    struct TRow {
        QString Text;
        bool Bold = false;
        bool User = false;
    };

    TListModel(const QString& Header, QObject* Parent);

    int rowCount(const QModelIndex& Parent) const override;
    int columnCount(const QModelIndex& Parent) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    void SetHeader(const QString& Header);
    void SetRows(std::vector<TRow> Rows);
    const std::vector<TRow>& Rows() const { return fRows; }

private:
    QString fHeader;
    std::vector<TRow> fRows;
};

// A read-only single-column grid over Model, whose rows a user's own
// records colour also when selected, added to Splitter; RowChanged hears the
// grid's new current row.
QTableView* NewListGrid(QSplitter* Splitter, const char* Name, const QString& Header,
                        TListModel*& Model, const std::function<void(int)>& RowChanged);

// Fills Model from the rows of List, read through a cursor of its own (walking
// the manufacturers would move their series), and selects List's current row.
// Row marks each row (bold, user's own) from the cursor's record.
using TRowMarker = std::function<void(TDataSet& Rows, TListModel::TRow& Row)>;
void FillListGrid(QTableView* Grid, TListModel* Model, TYRKClientDataSet* List, const char* Field,
                  const TRowMarker& Row);

// A combo box that tells when its drop-down list closes. Qt also asks a
// hidden combo box to close its list (leaving the page): that is no close-up.
class TFilterComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> OnCloseUp;

    void showPopup() override;
    void hidePopup() override;

private:
    bool fDroppedDown = false;
};

// A list of the window, named for its handlers.
TYRKClientDataSet* NewList(QObject* Owner, const char* Name);

// The actions of the window and their buttons.
using UDeviceGrid::NewAction;
using UDeviceGrid::NewActionButton;

// Moves List to the row of the grid's Row (0-based); false when it is there
// already or there is no such row.
bool MoveToRow(TYRKClientDataSet* List, int Row);

// The web address of the current row of a manufacturer or series list: the
// database's language first (German for language number 2), else the other.
QString RowLink(TYRKClientDataSet* List, bool German);

// The description of the current series: the German one when it is there
// and either the English one is empty or the database is German.
QString SeriesDescription(TYRKClientDataSet* Series, bool German);

// Walks the valve list from its current row to the first whose "Caption"
// equals Caption (Whole) or contains it, ignoring case; false at the end.
bool WalkToCaption(TYRKClientDataSet* Valves, const QString& Caption, bool Whole);

// Shows the current row of a list in its editor, read only.
template <class TEditor> void ShowReadOnly(QWidget* Owner, TYRKClientDataSet* List) {
    if (!List->Active() || List->IsEmpty()) return;
    TEditor form(Owner);
    form.Init(List);
    form.JustRead();
    form.exec();
}

} // namespace ValveListViews
