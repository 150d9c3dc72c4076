#include "shared/forms/UDeviceGrid.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/DB.h"
#include "base/rtl/Translate.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "shared/forms/FEditManufacturer.h"
#include "shared/forms/UWebLink.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>

#include <utility>

namespace UDeviceGrid {

namespace {

class TUserRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
        QStyledItemDelegate::initStyleOption(Option, Index);
        StyleUserRow(Option, Index);
    }
};

class TRowColourDelegate : public QStyledItemDelegate {
public:
    TRowColourDelegate(QObject* Parent, TRowColours Colours)
        : QStyledItemDelegate(Parent), fColours(std::move(Colours)) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        QColor text(Qt::black), back, selText(Qt::white), selBack;
        bool coloured = false;
        try {
            coloured = fColours(Index.row(), text, back, selText, selBack);
        } catch (...) {
            coloured = false;
        }
        if (!coloured) {
            QStyledItemDelegate::paint(Painter, Option, Index);
            return;
        }
        QStyleOptionViewItem option(Option);
        initStyleOption(&option, Index);
        option.backgroundBrush = QBrush(back);
        option.palette.setColor(QPalette::Text, text);
        option.palette.setColor(QPalette::Highlight, selBack);
        option.palette.setColor(QPalette::HighlightedText, selText);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &option, Painter, widget);
    }

private:
    TRowColours fColours;
};

} // namespace

QTableView* NewRecordGrid(QWidget* Parent, const QString& Name) {
    auto* view = new QTableView(Parent);
    view->setObjectName(Name);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSortingEnabled(false);
    view->setTextElideMode(Qt::ElideRight);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSectionsMovable(false);
    view->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return view;
}

QStyledItemDelegate* NewRowColourDelegate(QObject* Parent, TRowColours Colours) {
    return new TRowColourDelegate(Parent, std::move(Colours));
}

TListLink::TListLink(TDataSet* DataSet, std::function<void()> Changed)
    : fChanged(std::move(Changed)) {
    SetDataSet(DataSet);
}

void TListLink::DataEvent(TDataEvent Event) {
    if (Event == deDataSetChange || Event == deDataSetScroll || Event == deRecordChange) fChanged();
}

QColor UserRowColor() {
    return QColor(226, 239, 218);
}

QColor UserRowSelectedColor() {
    return QColor(112, 173, 71);
}

QVariant RowData(int Role, bool Bold, bool User) {
    switch (Role) {
    case Qt::FontRole:
        if (Bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        return User ? QVariant(UserRowColor()) : QVariant();
    case Qt::ForegroundRole:
        return User ? QVariant(QColor(Qt::black)) : QVariant();
    case cUserRole:
        return User;
    default:
        return {};
    }
}

QStyledItemDelegate* NewUserRowDelegate(QObject* Parent) {
    return new TUserRowDelegate(Parent);
}

void StyleUserRow(QStyleOptionViewItem* Option, const QModelIndex& Index) {
    if (!Index.data(cUserRole).toBool()) return;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        Option->palette.setColor(group, QPalette::Highlight, UserRowSelectedColor());
        Option->palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
}

TDeviceGridModel::TDeviceGridModel(QStringList Headers, QObject* Parent)
    : QAbstractTableModel(Parent), fHeaders(std::move(Headers)) {}

int TDeviceGridModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : int(fRows.size());
}

int TDeviceGridModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : int(fHeaders.size());
}

QVariant TDeviceGridModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || size_t(Index.row()) >= fRows.size()) return {};
    const TRow& row = fRows[size_t(Index.row())];
    const QVariant cell =
        size_t(Index.column()) < row.Cells.size() ? row.Cells[size_t(Index.column())] : QVariant();
    const bool check = cell.typeId() == QMetaType::Bool;
    switch (Role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return check ? QVariant() : cell;
    case Qt::CheckStateRole:
        return check ? QVariant(cell.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
    default:
        return RowData(Role, row.Bold, row.User);
    }
}

QVariant TDeviceGridModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole && Section < fHeaders.size())
        return fHeaders[Section];
    return {};
}

void TDeviceGridModel::SetHeaders(const QStringList& Headers) {
    if (Headers.size() != fHeaders.size()) {
        beginResetModel();
        fHeaders = Headers;
        endResetModel();
        return;
    }
    fHeaders = Headers;
    if (!fHeaders.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(fHeaders.size()) - 1);
}

void TDeviceGridModel::SetRows(std::vector<TRow> Rows) {
    beginResetModel();
    fRows = std::move(Rows);
    endResetModel();
}

QTableView* NewDeviceGrid(QWidget* Parent, const char* Name, const QStringList& Headers,
                          bool Sorted) {
    auto* view = new QTableView(Parent);
    view->setObjectName(QLatin1String(Name));
    auto* model = new TDeviceGridModel(Headers, view);
    if (Sorted) {
        auto* proxy = new QSortFilterProxyModel(view);
        proxy->setSourceModel(model);
        proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
        view->setModel(proxy);
        view->setSortingEnabled(true);
        view->sortByColumn(0, Qt::AscendingOrder);
    } else {
        view->setModel(model);
    }
    view->setItemDelegate(NewUserRowDelegate(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(false);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->setWordWrap(false);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    return view;
}

TDeviceGridModel* ModelOf(const QTableView* Grid) {
    QAbstractItemModel* model = Grid->model();
    if (auto* proxy = qobject_cast<QSortFilterProxyModel*>(model)) model = proxy->sourceModel();
    return static_cast<TDeviceGridModel*>(model);
}

int SourceRow(const QTableView* Grid, const QModelIndex& Index) {
    if (!Index.isValid()) return -1;
    if (auto* proxy = qobject_cast<QSortFilterProxyModel*>(Grid->model()))
        return proxy->mapToSource(Index).row();
    return Index.row();
}

int CurrentSourceRow(const QTableView* Grid) {
    return SourceRow(Grid, Grid->selectionModel()->currentIndex());
}

void FillGrid(QTableView* Grid, TYRKClientDataSet* List, const TRowFiller& Row) {
    std::vector<TDeviceGridModel::TRow> rows;
    if (List->Active() && !List->IsEmpty()) {
        TYRKClientDataSet cursor;
        for (const TField* f : List->AllFields())
            if (f->FieldKind() == fkCalculated)
                cursor.AddCalcField(f->FieldName(), f->DataType(), f->Size())
                    ->SetDisplayFormat(f->DisplayFormat());
        cursor.SetAutoCalcFields(false);
        cursor.OnCalcFields = List->OnCalcFields;
        cursor.OnFilterRecord = List->OnFilterRecord;
        cursor.CloneCursor(List, false);
        for (cursor.First(); !cursor.Eof(); cursor.Next()) {
            TDeviceGridModel::TRow row;
            Row(cursor, row);
            rows.push_back(std::move(row));
        }
    }
    TDeviceGridModel* model = ModelOf(Grid);
    model->SetRows(std::move(rows));
    const int current = List->Active() ? List->RecNo() - 1 : -1;
    if (current >= 0 && current < model->rowCount({})) {
        QModelIndex index = model->index(current, 0);
        if (auto* proxy = qobject_cast<QSortFilterProxyModel*>(Grid->model()))
            index = proxy->mapFromSource(index);
        const QSignalBlocker block(Grid->selectionModel());
        Grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
        Grid->scrollTo(index);
    }
}

QAction* NewAction(QObject* Owner, const char* Name, const char16_t* Caption, const char16_t* Hint,
                   bool Checkable) {
    auto* action = new QAction(Rtl::Translate(QString::fromUtf16(Caption)), Owner);
    action->setObjectName(QLatin1String(Name));
    if (Hint) action->setToolTip(Rtl::Translate(QString::fromUtf16(Hint)));
    action->setCheckable(Checkable);
    return action;
}

QPushButton* NewActionButton(QWidget* Parent, QBoxLayout* Row, const char* Name, QAction* Action,
                             const QString& Text) {
    auto* button = new QPushButton(Text.isEmpty() && Action ? Action->text() : Text, Parent);
    button->setObjectName(QLatin1String(Name));
    if (Action) {
        button->setToolTip(Action->toolTip());
        QObject::connect(button, &QPushButton::clicked, Action, &QAction::trigger);
        QObject::connect(Action, &QAction::changed, button,
                         [button, Action] { button->setEnabled(Action->isEnabled()); });
        button->setEnabled(Action->isEnabled());
    }
    Row->addWidget(button);
    return button;
}

// ---- The device selection windows ----

void NewChoiceActions(QObject* Owner, QAction*& Ok, QAction*& Apply, QAction*& Help) {
    Ok = NewAction(Owner, "ActionOk", u"OK");
    Apply = NewAction(Owner, "ActionApply", u"Uebernehmen");
    Help = NewAction(Owner, "ActionHelp", u"Hilfe", u"Hilfe");
    Ok->setEnabled(false);
    Apply->setEnabled(false);
}

void NewLinkActions(QObject* Owner, QAction*& SeriesInfo, QAction*& ManufacturerInfo,
                    QAction*& SeriesHomepage, QAction*& ManufacturerHomepage) {
    SeriesInfo = NewAction(Owner, "ActionSeriesInfo", u"Information", u"Informationen zur Baureihe");
    ManufacturerInfo =
        NewAction(Owner, "ActionManufacturerInfo", u"Information", u"Informationen zum Hersteller");
    SeriesHomepage =
        NewAction(Owner, "ActionSeriesHomepage", u"Homepage", u"Baureiheninformationen im Internet");
    ManufacturerHomepage = NewAction(Owner, "ActionManufacturerHomepage", u"Homepage",
                                     u"Herstellerinformationen im Internet");
    for (QAction* a : {SeriesInfo, SeriesHomepage, ManufacturerHomepage})
        a->setEnabled(false);
}

void ReadLastChoice(teFQRegistryFields ManufacturerField,
                    teFQRegistryFields SeriesField, QString& Manufacturer,
                    QString& Series) {
    TSettingsManager& settings = uRegisterOptions::MainSettingsManager();
    try {
        bool found = false;
        Manufacturer = settings.ReadString(rkFileDialog, ManufacturerField, QString(),
                                           found, rrmUserAndLM);
        Series = settings.ReadString(rkFileDialog, SeriesField, QString(), found,
                                     rrmUserAndLM);
    } catch (const std::exception&) {
        // The last choice is a convenience only.
        Manufacturer.clear();
        Series.clear();
    }
}

void StoreLastChoice(teFQRegistryFields ManufacturerField,
                     teFQRegistryFields SeriesField, const QString& Manufacturer,
                     const QString& Series) {
    TSettingsManager& settings = uRegisterOptions::MainSettingsManager();
    try {
        settings.WriteString(rkFileDialog, ManufacturerField, Manufacturer,
                             rrmOnlyUser);
        settings.WriteString(rkFileDialog, SeriesField, Series, rrmOnlyUser);
    } catch (const std::exception&) {
        // A choice that cannot be stored is still the choice.
    }
}

void TakeSeriesStandard(TPipeClassSwitch* PipeClass, const QString& Standard) {
    if (!PipeClass) return;
    if (Standard == u"1" && PipeClass->GetStandardId() != pcDIN)
        PipeClass->SetStandardId(pcEN1092);
    else if (Standard == u"2")
        PipeClass->SetStandardId(pcANSI);
}

void SetChecked(QCheckBox* Box, bool Value) {
    const QSignalBlocker block(Box);
    Box->setChecked(Value);
}

void SelectData(QComboBox* Combo, const QVariant& Data) {
    const QSignalBlocker block(Combo);
    Combo->setCurrentIndex(Combo->findData(Data));
}

bool SameName(const QString& A, const QString& B) {
    return !B.isEmpty() && A.compare(B, Qt::CaseInsensitive) == 0;
}

void EnableDeviceCommands(const TDeviceCommands& Commands, bool HasDevice,
                          TYRKClientDataSet* Manufacturers, TYRKClientDataSet* Series,
                          const QString& ManufacturerLink, const QString& SeriesLink) {
    Commands.Ok->setEnabled(HasDevice);
    Commands.Apply->setEnabled(HasDevice);
    Commands.ManufacturerHomepage->setEnabled(UWebLink::IsWebLink(ManufacturerLink));
    Commands.SeriesHomepage->setEnabled(UWebLink::IsWebLink(SeriesLink));
    Commands.ManufacturerInfo->setEnabled(Manufacturers->Active() && !Manufacturers->IsEmpty());
    Commands.SeriesInfo->setEnabled(Series->Active() && !Series->IsEmpty());
}

void ConnectLinkCommands(QWidget* Owner, const TDeviceCommands& Commands,
                         std::function<TYRKClientDataSet*()> Manufacturers,
                         std::function<QString()> ManufacturerLink,
                         std::function<QString()> SeriesLink) {
    QObject::connect(Commands.ManufacturerInfo, &QAction::triggered, Owner,
                     [Owner, Manufacturers = std::move(Manufacturers)] {
                         TYRKClientDataSet* list = Manufacturers();
                         if (!list->Active() || list->IsEmpty()) return;
                         TFormEditManufacturer form(Owner);
                         form.Init(list);
                         form.JustRead();
                         form.exec();
                     });
    QObject::connect(Commands.SeriesHomepage, &QAction::triggered, Owner,
                     [SeriesLink = std::move(SeriesLink)] { UWebLink::OpenWebLink(SeriesLink()); });
    QObject::connect(Commands.ManufacturerHomepage, &QAction::triggered, Owner,
                     [ManufacturerLink = std::move(ManufacturerLink)] {
                         UWebLink::OpenWebLink(ManufacturerLink());
                     });
}

QPlainTextEdit* NewSeriesMemo(QWidget* Parent) {
    auto* memo = new QPlainTextEdit(Parent);
    memo->setObjectName(QStringLiteral("cxDBMemoSeries"));
    memo->setReadOnly(true);
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 3 + 12);
    return memo;
}

void ShowMemoText(QPlainTextEdit* Memo, const QString& Text) {
    if (Memo->toPlainText() != Text) Memo->setPlainText(Text);
}

void AddDialogButtons(QDialog* Dialog, QBoxLayout* Layout, const TDeviceCommands& Commands,
                      QAction* Help) {
    auto* buttons = new QHBoxLayout;
    NewActionButton(Dialog, buttons, "ButtonHelp", Help);
    buttons->addStretch();
    NewActionButton(Dialog, buttons, "ButtonOk", Commands.Ok)->setDefault(true);
    auto* cancel = new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), Dialog);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    QObject::connect(cancel, &QPushButton::clicked, Dialog, &QDialog::reject);
    buttons->addWidget(cancel);
    NewActionButton(Dialog, buttons, "ButtonApply", Commands.Apply);
    Layout->addLayout(buttons);
}

} // namespace UDeviceGrid
