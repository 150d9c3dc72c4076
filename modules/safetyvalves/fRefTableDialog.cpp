#include "modules/safetyvalves/fRefTableDialog.h"

#include "base/controls/DBGridModel.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/windows/UcxControlProcs.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace BasicDecl;
using YRKComCtrls::YRKMessageDlg;

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

QPushButton* NewButton(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* button = new QPushButton(Caption, Parent);
    button->setObjectName(QLatin1String(Name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Hears the table's notices as a data source does.
class TFormRefTableDialog::TTableLink : public TDataLink {
public:
    explicit TTableLink(TFormRefTableDialog* Form) : fForm(Form) {}
    void DataEvent(TDataEvent Event) override {
        if (Event == deFieldChange) return;
        fForm->GridDataChange();
    }

private:
    TFormRefTableDialog* fForm;
};

TFormRefTableDialog::TFormRefTableDialog(const TConfig& Config, TClientDataSet* Table,
                                         QWidget* AOwner)
    : TFormMinMax(AOwner), fConfig(Config), fLink(std::make_unique<TTableLink>(this)) {
    setObjectName(QLatin1String(Config.ObjectName));
    // The database dialogs keep no position of their own.
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    CreateControls();
    SetClientDataSet(Table);
}

TFormRefTableDialog::~TFormRefTableDialog() {
    fModel->SetDataSet(nullptr);
    fLink->SetDataSet(nullptr);
    if (fTable && fConfig.OrderByValue) {
        try {
            fTable->SetIndexFieldNames(fIndexFieldNamesStore);
        } catch (const Exception&) {
            // A table whose order cannot be set back keeps the dialog's.
        }
    }
}

void TFormRefTableDialog::CreateControls() {
    setWindowTitle(T(fConfig.Caption));
    auto* layout = new QVBoxLayout(this);

    fExplanation = new QLabel(T(fConfig.Explanation), this);
    fExplanation->setObjectName(QStringLiteral("LabelExplanation"));
    fExplanation->setWordWrap(true);
    layout->addWidget(fExplanation);

    fGroupNew = new QGroupBox(T(fConfig.NewGroup), this);
    fGroupNew->setObjectName(QStringLiteral("GroupBoxNew"));
    auto* grid = new QGridLayout(fGroupNew);
    fEntryGrid = grid;
    auto* labelName = new QLabel(T(fConfig.NameLabel), fGroupNew);
    labelName->setObjectName(QStringLiteral("LabelName"));
    fEditName = new QLineEdit(fGroupNew);
    fEditName->setObjectName(QStringLiteral("EditName"));
    if (fConfig.NameHint) fEditName->setToolTip(T(fConfig.NameHint));
    fEditName->setMinimumWidth(Scale(140));
    labelName->setBuddy(fEditName);
    auto* labelValue = new QLabel(T(fConfig.ValueLabel), fGroupNew);
    labelValue->setObjectName(QStringLiteral("LabelValue"));
    fEditValue = new QLineEdit(fGroupNew);
    fEditValue->setObjectName(QStringLiteral("EditValue"));
    fEditValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (fConfig.ValueHint) fEditValue->setToolTip(T(fConfig.ValueHint));
    fEditValue->setMinimumWidth(Scale(140));
    labelValue->setBuddy(fEditValue);
    fButtonNew = NewButton(fGroupNew, "ButtonNew", T(u"Hinzufuegen"));
    fButtonNew->setEnabled(false);
    auto* labelStandard = new QLabel(T(u"Standard"), fGroupNew);
    labelStandard->setObjectName(QStringLiteral("LabelStandard"));
    fStandard = new QComboBox(fGroupNew);
    fStandard->setObjectName(QStringLiteral("RadioGroupStandard"));
    fStandard->addItems({T(fConfig.Standard1), T(fConfig.Standard2)});
    fStandard->setEnabled(false);
    labelStandard->setBuddy(fStandard);
    grid->addWidget(labelName, 0, 0);
    grid->addWidget(fEditName, 0, 1);
    grid->addWidget(labelValue, fConfig.ValueRow, 0);
    grid->addWidget(fEditValue, fConfig.ValueRow, 1);
    grid->addWidget(labelStandard, 0, 2);
    grid->addWidget(fStandard, 1, 2);
    grid->addWidget(fButtonNew, fConfig.ValueRow, 3);
    grid->setColumnStretch(1, 1);
    if (!fConfig.HasStandard) {
        labelStandard->hide();
        fStandard->hide();
    }
    layout->addWidget(fGroupNew);

    fGroupDB = new QGroupBox(T(fConfig.DBGroup), this);
    fGroupDB->setObjectName(QStringLiteral("GroupBoxDB"));
    auto* dbLayout = new QVBoxLayout(fGroupDB);
    fToolBar = new QToolBar(fGroupDB);
    fToolBar->setObjectName(QStringLiteral("ToolBar"));
    fActionDelete = fToolBar->addAction(T(fConfig.DeleteAction));
    fActionDelete->setObjectName(QStringLiteral("ActionDelete"));
    fActionDelete->setToolTip(T(fConfig.DeleteHint));
    fActionEdit = fToolBar->addAction(T(fConfig.EditAction));
    fActionEdit->setObjectName(QStringLiteral("ActionEdit"));
    fActionEdit->setToolTip(T(fConfig.EditHint));
    fActionDiscard = fToolBar->addAction(T(u"Aenderung verwerfen"));
    fActionDiscard->setObjectName(QStringLiteral("ActionDiscard"));
    fActionDiscard->setToolTip(T(fConfig.EditHint));
    fActionDiscard->setEnabled(false);
    for (QAction* a : {fActionDelete, fActionEdit, fActionDiscard})
        a->setVisible(false);
    connect(fActionDelete, &QAction::triggered, this, [this] { ActionDeleteExecute(); });
    connect(fActionEdit, &QAction::triggered, this, [this] { ActionEditExecute(); });
    connect(fActionDiscard, &QAction::triggered, this, [this] { ActionDiscardExecute(); });
    fToolBar->hide();
    dbLayout->addWidget(fToolBar);

    fModel = new TDBGridModel(this);
    std::array<TColumnSpec, 4> columns = fConfig.Columns;
    if (!columns[0].Field)
        columns = {TColumnSpec{fConfig.NameField, u"Name", false},
                   TColumnSpec{fConfig.ValueField, fConfig.ValueColumn, true}};
    for (const TColumnSpec& c : columns) {
        if (!c.Field) break;
        const int column = fModel->AddColumn(QLatin1String(c.Field));
        fModel->SetColumnCaption(column, T(c.Caption));
    }
    fGrid = new QTableView(fGroupDB);
    fGrid->setObjectName(QStringLiteral("cxGrid"));
    fGrid->setModel(fModel);
    fGrid->setSortingEnabled(false);
    // Tab leaves the grid; the arrow keys move inside.
    fGrid->setTabKeyNavigation(false);
    fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    fGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGrid->verticalHeader()->hide();
    fGrid->horizontalHeader()->setStretchLastSection(true);
    fGrid->horizontalHeader()->setSectionsClickable(false);
    for (int c = 0; c < fModel->ColumnCount(); ++c) {
        fGrid->setColumnWidth(c, Scale(fModel->ColumnCount() > 2 ? 130 : 160));
        if (columns[std::size_t(c)].Spin) UcxControlProcs::ConvertToSpinEditColumn(*fGrid, c);
    }
    fGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* separator = new QAction(fGrid);
    separator->setSeparator(true);
    fGrid->addActions({fActionDelete, separator, fActionEdit, fActionDiscard});
    fGrid->installEventFilter(this);
    fGrid->setMinimumHeight(Scale(160));
    connect(fGrid, &QAbstractItemView::doubleClicked, this, [this] { GridDoubleClick(); });
    connect(fGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& Current) { MoveToGridRow(Current.row()); });
    connect(fModel, &QAbstractItemModel::modelReset, this, [this] { ShowCurrentRow(); });
    dbLayout->addWidget(fGrid, 1);
    fPanelDB = new QWidget(fGroupDB);
    fPanelDB->setObjectName(QStringLiteral("PanelDB"));
    auto* panel = new QHBoxLayout(fPanelDB);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addStretch();
    fButtonDB = NewButton(fPanelDB, "ButtonDB", T(u"OK"));
    if (fConfig.DBOkHint) fButtonDB->setToolTip(T(fConfig.DBOkHint));
    fButtonDB->setEnabled(false);
    panel->addWidget(fButtonDB);
    dbLayout->addWidget(fPanelDB);
    layout->addWidget(fGroupDB, 1);

    fGroupCancel = new QGroupBox(T(u"Konvertierung abbrechen"), this);
    fGroupCancel->setObjectName(QStringLiteral("GroupBoxCancel"));
    auto* cancel = new QHBoxLayout(fGroupCancel);
    fLabelCancel = new QLabel(T(u"Die Konvertierung wird abgebrochen"), fGroupCancel);
    fLabelCancel->setObjectName(QStringLiteral("LabelCancel"));
    cancel->addWidget(fLabelCancel);
    cancel->addStretch();
    fButtonOK = NewButton(fGroupCancel, "ButtonOK", T(u"OK"));
    fButtonOK->hide();
    fButtonCancel = NewButton(fGroupCancel, "ButtonCancel", T(u"Abbrechen"));
    cancel->addWidget(fButtonOK);
    cancel->addWidget(fButtonCancel);
    layout->addWidget(fGroupCancel);

    connect(fEditName, &QLineEdit::textChanged, this, [this] { UpdateNewButton(); });
    connect(fEditValue, &QLineEdit::textChanged, this, [this] { UpdateNewButton(); });
    connect(fButtonNew, &QPushButton::clicked, this, [this] { ButtonNewClick(); });
    connect(fButtonDB, &QPushButton::clicked, this, [this] { ButtonDBClick(); });
    connect(fButtonOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(fButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(fStandard, &QComboBox::activated, this, [this](int Index) { StandardSelected(Index); });

    setTabOrder(fEditName, fEditValue);
    setTabOrder(fEditValue, fStandard);
    setTabOrder(fStandard, fButtonNew);
    setTabOrder(fButtonNew, fGrid);
    setTabOrder(fGrid, fButtonDB);
    setTabOrder(fButtonDB, fButtonOK);
    setTabOrder(fButtonOK, fButtonCancel);
    resize(Scale(640), Scale(520));
}

void TFormRefTableDialog::SetClientDataSet(TClientDataSet* Table) {
    if (fTable && fTable != Table && fConfig.OrderByValue) {
        try {
            fTable->SetIndexFieldNames(fIndexFieldNamesStore);
        } catch (const Exception&) {
        }
    }
    fTable = Table;
    fModel->SetDataSet(nullptr);
    fLink->SetDataSet(nullptr);
    if (!fTable) return;
    fIndexFieldNamesStore = fTable->IndexFieldNames();
    if (fConfig.OrderByValue) fTable->SetIndexFieldNames(QLatin1String(fConfig.ValueField));
    fSavePoint = fTable->SavePoint();
    fModel->SetDataSet(fTable);
    fLink->SetDataSet(fTable);
    GridDataChange();
}

void TFormRefTableDialog::UndoChanges() {
    if (!fTable) return;
    const QScopedValueRollback<bool> busy(fBusy, true);
    fEditing = false;
    fTable->SetSavePoint(fSavePoint);
}

QString TFormRefTableDialog::Text() const {
    return fEditName->text().trimmed();
}

void TFormRefTableDialog::SetText(const QString& Value) {
    fEditName->setText(Value);
}

Extended TFormRefTableDialog::BoxValue(const QLineEdit* Box) {
    Extended value = 0;
    if (!Rtl::TryStrToFloat(Box->text().trimmed(), value)) return MathUtil::NA();
    return value;
}

void TFormRefTableDialog::SetBoxValue(QLineEdit* Box, Extended Value) {
    Box->setText(MathUtil::IsAvail(Value) ? Rtl::FloatToStr(Value) : QString());
}

Extended TFormRefTableDialog::Value() const {
    const Extended value = BoxValue(fEditValue);
    return MathUtil::IsAvail(value) ? value : 0;
}

void TFormRefTableDialog::SetValue(Extended Value) {
    SetBoxValue(fEditValue, Value);
}

bool TFormRefTableDialog::CanAdd() const {
    return Value() > 0 && (!fConfig.AddNeedsName || !Text().isEmpty());
}

void TFormRefTableDialog::UpdateNewButton() {
    fButtonNew->setEnabled(CanAdd());
}

void TFormRefTableDialog::ShowStandard(int Index) {
    const QSignalBlocker block(fStandard);
    fStandard->setCurrentIndex(Index);
}

void TFormRefTableDialog::SetEditFromValveDbEditor(bool Value) {
    if (!Value) return;
    fEditorMode = true;
    setWindowTitle(T(fConfig.EditorCaption));
    fGroupDB->setTitle(T(fConfig.EditorGroup));
    fGroupCancel->setTitle(QString());
    fLabelCancel->hide();
    fExplanation->hide();
    fPanelDB->hide();
    fToolBar->show();
    fButtonOK->show();
    fActionDelete->setVisible(true);
    fActionEdit->setVisible(true);
    fActionDiscard->setVisible(fConfig.ShowDiscard);
    fStandard->setEnabled(fConfig.HasStandard);
}

bool TFormRefTableDialog::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == fGrid && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete && fEditorMode && !fEditing) {
        ActionDeleteExecute();
        return true;
    }
    return TFormMinMax::eventFilter(Watched, Event);
}

// ---- Grid and table ----

void TFormRefTableDialog::MoveToGridRow(int Row) {
    if (fBusy || !fTable || !fTable->Active() || Row < 0 || Row >= fTable->RecordCount()) return;
    if (fTable->RecNo() != Row + 1) fTable->SetRecNo(Row + 1);
}

void TFormRefTableDialog::ShowCurrentRow() {
    if (!fTable || !fTable->Active()) return;
    const int row = fTable->RecNo() - 1;
    if (row < 0 || row >= fModel->rowCount()) return;
    const QScopedValueRollback<bool> busy(fBusy, true);
    const QModelIndex index = fModel->index(
        row, fGrid->currentIndex().isValid() ? std::max(0, fGrid->currentIndex().column()) : 0);
    if (fGrid->currentIndex().row() != row)
        fGrid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
}

bool TFormRefTableDialog::LocateId(int32_t Id) {
    return fTable->Locate(QLatin1String(fConfig.IdField), Id);
}

void TFormRefTableDialog::GridDataChange() {
    if (!fTable) return;
    const bool hasRow = fTable->Active() && fTable->RecNo() > 0;
    fButtonDB->setEnabled(hasRow && RowChosen());
    if (!fBusy) ShowCurrentRow();
    if (!fEditing || fBusy || fEndPending) return;
    const TDataSetState state = fTable->State();
    if (state == dsEdit || state == dsInsert) {
        fSawEdit = true;
        return;
    }
    const bool otherRow =
        hasRow && fTable->FieldByName(QLatin1String(fConfig.IdField))->AsInteger() != fEditID;
    if (!fSawEdit && !otherRow) return;
    // Ends once the table's own notice is done: the check changes the table.
    fEndPending = true;
    QTimer::singleShot(0, this, [this] {
        fEndPending = false;
        SetEditing(false);
    });
}

void TFormRefTableDialog::SetEditing(bool Value) {
    if (fEditing == Value) return;
    fEditing = Value;
    fActionDiscard->setEnabled(Value);
    fActionDelete->setEnabled(!Value);
    for (int c = 0; c < fModel->ColumnCount(); ++c)
        fModel->SetColumnEditable(c, Value);
    if (Value) {
        fSawEdit = false;
        fEditSavePoint = fTable->SavePoint();
        fGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
        fGrid->setEditTriggers(
            QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    } else {
        fGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        if (fSkipCheck)
            fSkipCheck = false;
        else
            CheckValidity();
    }
}

void TFormRefTableDialog::CheckValidity() {
    const QScopedValueRollback<bool> busy(fBusy, true);
    fTable->DisableControls();
    const auto resume = qScopeGuard([this] { fTable->EnableControls(); });
    const int32_t current =
        fTable->RecNo() > 0 ? fTable->FieldByName(QLatin1String(fConfig.IdField))->AsInteger() : -1;
    const auto fail = [this](const QString& Msg) {
        YRKMessageDlg(Msg, mtError, {mbOK}, 0);
        // The change in place is undone.
        fTable->SetSavePoint(fEditSavePoint);
    };
    try {
        if (fTable->State() != dsBrowse) fTable->Post();
        QString msg;
        if (LocateId(fEditID) && !CheckChangedRow(msg)) fail(msg);
    } catch (const Exception& e) {
        if (fTable->State() != dsBrowse) fTable->Cancel();
        fail(e.Message());
    }
    if (current >= 0) LocateId(current);
}

// ---- Tests and changes ----

bool TFormRefTableDialog::DoCheckValidity(const QString& Name, Extended Value, int AllowedCount,
                                          QString& Msg) {
    Msg.clear();
    const QString nameCaption = fModel->ColumnCaption(0);
    const QString valueCaption = fModel->ColumnCaption(1);
    if (Name.isEmpty()) {
        Msg = rsDarfNichtLeerBleiben(nameCaption);
        return false;
    }
    if (!(Value > 0) || MathUtil::IsNA(Value)) {
        Msg = rsMussGroesserAls0Sein(valueCaption);
        return false;
    }
    const QScopedValueRollback<bool> busy(fBusy, true);
    const QString filter = fTable->Filter();
    const bool filtered = fTable->Filtered();
    const TFilterOptions options = fTable->FilterOptions();
    fTable->DisableControls();
    const auto restore = qScopeGuard([&] {
        fTable->SetFiltered(false);
        fTable->SetFilterOptions(options);
        fTable->SetFilter(filter);
        fTable->SetFiltered(filtered);
        fTable->EnableControls();
    });
    const TStartFormatSettingsScope startFormat;
    QString quoted = Name;
    quoted.replace(u'\'', QStringLiteral("''"));
    QString byName = QStringLiteral("%1='%2'").arg(QLatin1String(fConfig.NameField), quoted);
    if (!fConfig.NameUniqueAcrossStandards)
        byName += QStringLiteral(" and StandardId=%1").arg(fStandardID);
    fTable->SetFiltered(true);
    fTable->SetFilterOptions({foCaseInsensitive});
    fTable->SetFilter(byName);
    if (fTable->RecordCount() > AllowedCount) {
        Msg = rsMussEindeutigSein(nameCaption);
        return false;
    }
    const QString field = QLatin1String(fConfig.ValueField);
    fTable->SetFilterOptions({});
    fTable->SetFilter(Rtl::Format(QStringLiteral("%s>%g and %s<%g and StandardId=%d"),
                                  {field, Value - 0.0001L, field, Value + 0.0001L, fStandardID}));
    if (fTable->RecordCount() > AllowedCount) {
        Msg = rsMussEindeutigSein(valueCaption);
        return false;
    }
    return true;
}

int TFormRefTableDialog::CountEqual(TClientDataSet* Table, const QString& Field,
                                    const QString& Text) {
    QString quoted = Text;
    quoted.replace(u'\'', QStringLiteral("''"));
    Table->SetFiltered(true);
    Table->SetFilterOptions({foCaseInsensitive});
    Table->SetFilter(QStringLiteral("%1='%2'").arg(Field, quoted));
    return Table->RecordCount();
}

int TFormRefTableDialog::CountNear(TClientDataSet* Table, const QString& Field, Extended Value) {
    const TStartFormatSettingsScope startFormat;
    Table->SetFiltered(true);
    Table->SetFilterOptions({});
    Table->SetFilter(Rtl::Format(QStringLiteral("%s>%g and %s<%g"),
                                 {Field, Value - 0.0001L, Field, Value + 0.0001L}));
    return Table->RecordCount();
}

int32_t TFormRefTableDialog::InsertInTable(const QString& Name, Extended Value) {
    const int32_t id = NextID();
    fTable->Append();
    try {
        fTable->FieldByName(QLatin1String(fConfig.IdField))->SetAsInteger(id);
        fTable->FieldByName(QLatin1String(fConfig.NameField))->SetAsString(Name);
        fTable->FieldByName(QStringLiteral("StandardId"))->SetAsInteger(fStandardID);
        fTable->FieldByName(QLatin1String(fConfig.ValueField))
            ->SetAsExtended(MathUtil::RoundSignificant(Value, 8));
        fTable->Post();
    } catch (...) {
        fTable->Cancel();
        throw;
    }
    return id;
}

bool TFormRefTableDialog::RowChosen() {
    return !fTable->FieldByName(QLatin1String(fConfig.ValueField))->IsNull();
}

bool TFormRefTableDialog::CheckChangedRow(QString& Msg) {
    TField* name = fTable->FieldByName(QLatin1String(fConfig.NameField));
    const QString trimmed = name->AsString().trimmed();
    fTable->Edit();
    name->SetAsString(trimmed);
    fTable->Post();
    const Extended value = fTable->FieldByName(QLatin1String(fConfig.ValueField))->AsExtended();
    return DoCheckValidity(trimmed, value, 1, Msg);
}

bool TFormRefTableDialog::CheckNewEntry(QString& Msg) {
    return DoCheckValidity(Text(), Value(), 0, Msg);
}

int32_t TFormRefTableDialog::InsertNewEntry() {
    return InsertInTable(Text(), Value());
}

void TFormRefTableDialog::CopyRowToBoxes() {
    const QString name = fTable->FieldByName(QLatin1String(fConfig.NameField))->AsString();
    const Extended value = fTable->FieldByName(QLatin1String(fConfig.ValueField))->AsExtended();
    SetText(name);
    SetValue(value);
}

bool TFormRefTableDialog::ReferredTo(int32_t Id) {
    TClientDataSet* valves = ValveTable();
    if (!valves) return false;
    // A cursor of its own: the referring table's filter and row stay.
    TClientDataSet all;
    all.CloneCursor(valves, true);
    return all.Locate(QLatin1String(fConfig.ValveField1), Id) ||
           all.Locate(QLatin1String(fConfig.ValveField2), Id);
}

bool TFormRefTableDialog::FoundInDB(int32_t& Id) {
    Id = fTable->RecNo() > 0 ? fTable->FieldByName(QLatin1String(fConfig.IdField))->AsInteger() : 0;
    if (fParKelvo) return false;
    if (Id <= 0) return true;
    const QScopedValueRollback<bool> busy(fBusy, true);
    fTable->DisableControls();
    const auto resume = qScopeGuard([this] { fTable->EnableControls(); });
    const bool found = ReferredTo(Id);
    if (fConfig.FilterOnAfterUseTest) fTable->SetFiltered(true);
    LocateId(Id);
    return found;
}

void TFormRefTableDialog::ButtonNewClick() {
    const QString filter = fTable->Filter();
    const bool filtered = fTable->Filtered();
    const auto keep = [&] {
        if (!fConfig.KeepFilterOnAdd) return;
        if (fTable->Filter() != filter) fTable->SetFilter(filter);
        fTable->SetFiltered(filtered);
    };
    QString msg;
    if (!CheckNewEntry(msg)) {
        keep();
        YRKMessageDlg(msg, mtError, {mbOK}, 0);
        return;
    }
    try {
        fID = InsertNewEntry();
    } catch (const Exception& e) {
        keep();
        YRKMessageDlg(e.Message(), mtError, {mbOK}, 0);
        return;
    }
    keep();
    LocateId(fID);
    if (!fEditorMode) accept();
}

void TFormRefTableDialog::ButtonDBClick() {
    if (!fTable->Active() || fTable->RecNo() <= 0) return;
    fID = fTable->FieldByName(QLatin1String(fConfig.IdField))->AsInteger();
    if (fID <= 0) return;
    CopyRowToBoxes();
    accept();
}

void TFormRefTableDialog::GridDoubleClick() {
    if (!fEditorMode) {
        ButtonDBClick();
        return;
    }
    if (!fTable->Active() || fTable->RecNo() <= 0) return;
    try {
        CopyRowToBoxes();
    } catch (const Exception&) {
        // The boxes keep what they held.
    }
}

void TFormRefTableDialog::ActionDeleteExecute() {
    if (!fTable->Active() || fTable->RecNo() <= 0 || fEditing) return;
    int32_t id = 0;
    if (FoundInDB(id)) {
        if (id > 0) YRKMessageDlg(T(fConfig.CannotDelete), mtInformation, {mbOK}, 0);
        return;
    }
    if (YRKMessageDlg(T(fConfig.DeleteQuery), mtConfirmation, {mbYes, mbNo}, 0) == mrYes)
        fTable->Delete();
}

void TFormRefTableDialog::ActionEditExecute() {
    if (!fTable->Active() || fTable->RecNo() <= 0 || fEditing) return;
    int32_t id = 0;
    if (!FoundInDB(id)) {
        fEditID = id;
        SetEditing(true);
    } else if (id > 0) {
        YRKMessageDlg(T(fConfig.CannotEdit), mtInformation, {mbOK}, 0);
    }
}

void TFormRefTableDialog::ActionDiscardExecute() {
    if (!fEditing) return;
    {
        const QScopedValueRollback<bool> busy(fBusy, true);
        if (fTable->State() != dsBrowse) fTable->Cancel();
        // What the grid posted of this change goes as well.
        fTable->SetSavePoint(fEditSavePoint);
    }
    fSkipCheck = true;
    SetEditing(false);
    if (LocateId(fEditID)) ShowCurrentRow();
}
