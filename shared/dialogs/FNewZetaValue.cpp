/*
 * Two dialogs for entering a flow resistance as group, type, count and single value. The first
 * picks group and type from the lists of the zeta database: a chosen group fills the type list,
 * the chosen type brings its value, and while a ZetaItems row is being inserted or edited these
 * choices go straight into that row. The second edits the same four values as free text without a
 * database. Both read numbers through NumberOf and enable OK only while ValuesComplete holds.
 * Nothing here posts or cancels the row.
 */
#include "shared/dialogs/FNewZetaValue.h"

#include "base/controls/DBGridModel.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "core/database/cdsZeta.h"
#include "core/windows/UcxControlProcs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Captions are translated once, while a window is being built.
QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// The text may carry a local decimal separator; NumberOf accepts comma and point alike, so what is
// set here can be read back.
QString ValueText(Extended Value) {
    return Rtl::FloatToStr(Value);
}

// A read-only list with one selectable row. The model is set here because a view gets its
// selection model along with it; the constructor connects to that selection model afterwards, and
// a later setModel would lose those connections.
QTableView* NewList(QWidget* Parent, const char* Name, TDBGridModel* Model) {
    auto* list = new QTableView(Parent);
    list->setObjectName(QLatin1String(Name));
    list->setModel(Model);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    list->horizontalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the list instead of moving between cells, which the tab order set in the
    // constructor relies on.
    list->setTabKeyNavigation(false);
    return list;
}

// The number edits of both windows: either decimal separator, no spin buttons.
QLineEdit* NewNumberEdit(QWidget* Parent, const char* Name, bool Integer) {
    auto* edit = new QLineEdit(Parent);
    edit->setObjectName(QLatin1String(Name));
    // Only the decimal edit gets a validator. It restrains typing but not setText, and lets
    // incomplete input stand, so readers of either edit still have to go through NumberOf.
    if (!Integer) edit->setValidator(new TFloatTextValidator(edit, true));
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    return edit;
}

// Ok and Cancel are handed back by reference; the dialog owns them. OK leads straight to accept
// without another check, so its enabled state is what keeps incomplete input out.
QDialogButtonBox* NewButtons(QDialog* Dialog, QPushButton*& Ok, QPushButton*& Cancel,
                             const char16_t* OkCaption) {
    auto* buttons = new QDialogButtonBox(Dialog);
    Ok = buttons->addButton(Tr(OkCaption), QDialogButtonBox::AcceptRole);
    Ok->setObjectName(QStringLiteral("ButtonOk"));
    Ok->setDefault(true);
    Cancel = buttons->addButton(Tr(u"Abbrechen"), QDialogButtonBox::RejectRole);
    Cancel->setObjectName(QStringLiteral("ButtonCancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, Dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, Dialog, &QDialog::reject);
    return buttons;
}

} // namespace

namespace FNewZetaValue {

// Turns typed text into a number: " 0,35 " is trimmed, becomes "0.35" and gives 0.35 whatever the
// system's separator. Unreadable text, infinity and NaN give 0, which ValuesComplete treats as
// missing, so callers need no separate error path.
Extended NumberOf(const QString& Text) {
    Extended value = 0;
    QString text = Text.trimmed();
    text.replace(u',', u'.');
    if (!Rtl::TryStrToFloat(text, value, TFormatSettings::Invariant()) ||
        !std::isfinite(double(value)))
        return 0;
    return value;
}

bool ValuesComplete(const QString& Group, const QString& Type, const QString& Count,
                    const QString& Value) {
    // Zero and negative numbers count as missing. The names are compared as they come, so a caller
    // that wants blanks to count as empty must trim them first.
    return NumberOf(Count) > 0 && !Group.isEmpty() && !Type.isEmpty() && NumberOf(Value) > 0;
}

} // namespace FNewZetaValue

using FNewZetaValue::NumberOf;

// ---- TFormNewZetaValue ----

TFormNewZetaValue::TFormNewZetaValue(QWidget* AOwner, TDataModuleZeta* Database)
    : TFormFluvon(AOwner), fDatabase(Database) {
    // Order matters below: the models and the OK button must exist before the signals are
    // connected, because the handlers end in CheckValues, which uses FButtonOk.
    setObjectName(QStringLiteral("FormNewZetaValue"));
    setWindowTitle(Tr(u"Neuer Stroemungswiderstand"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(346, 231);
    auto* layout = new QVBoxLayout(this);

    FModelGroups = new TDBGridModel(this);
    FModelGroups->AddColumn(QStringLiteral("ZetaGroupName"));
    FModelTypes = new TDBGridModel(this);
    FModelTypes->AddColumn(QStringLiteral("ZetaValueName"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    auto* groups = new QWidget(splitter);
    auto* groupsLayout = new QVBoxLayout(groups);
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    auto* groupsLabel = new QLabel(Tr(u"Widerstand:"), groups);
    FListGroups = NewList(groups, "cxListGroups", FModelGroups);
    groupsLabel->setBuddy(FListGroups);
    groupsLayout->addWidget(groupsLabel);
    groupsLayout->addWidget(FListGroups);
    auto* types = new QWidget(splitter);
    auto* typesLayout = new QVBoxLayout(types);
    typesLayout->setContentsMargins(0, 0, 0, 0);
    auto* typesLabel = new QLabel(Tr(u"Typ:"), types);
    FListTypes = NewList(types, "cxListTypes", FModelTypes);
    typesLabel->setBuddy(FListTypes);
    typesLayout->addWidget(typesLabel);
    typesLayout->addWidget(FListTypes);
    splitter->addWidget(groups);
    splitter->addWidget(types);
    layout->addWidget(splitter, 1);

    auto* fields = new QFormLayout;
    FEditCount = NewNumberEdit(this, "cxEditCount", true);
    FEditValue = NewNumberEdit(this, "cxEditValue", false);
    fields->addRow(Tr(u"Anzahl:"), FEditCount);
    fields->addRow(Tr(u"Einzelwert:"), FEditValue);
    layout->addLayout(fields);
    layout->addWidget(NewButtons(this, FButtonOk, FButtonCancel, u"OK"));

    // Without a database both lists stay empty, and names can only come in through the setters.
    if (fDatabase) {
        FModelGroups->SetDataSet(fDatabase->ZgName);
        FModelTypes->SetDataSet(fDatabase->ZvName);
    }
    connect(FListGroups->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& Index) { GroupChanged(Index.row()); });
    connect(FListTypes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& Index) { TypeChanged(Index.row()); });
    connect(FListGroups, &QTableView::doubleClicked, this, &TFormNewZetaValue::ConfirmIfComplete);
    connect(FListTypes, &QTableView::doubleClicked, this, &TFormNewZetaValue::ConfirmIfComplete);
    connect(FEditCount, &QLineEdit::textChanged, this, [this] {
        // The count follows each keystroke into the row. Text that is no number is written as 0;
        // if the field refuses the number, it is cleared.
        if (RowEditing()) {
            TField* count = fDatabase->ZetaItems->FieldByName(QStringLiteral("Count"));
            try {
                count->SetAsInteger(int32_t(NumberOf(FEditCount->text())));
            } catch (const std::exception&) {
                count->Clear();
            }
        }
        CheckValues();
    });
    // Unlike the count, a typed value is not copied into the row here; it is read through
    // ZetaValue.
    connect(FEditValue, &QLineEdit::textChanged, this, [this] { CheckValues(); });
    setTabOrder(FListGroups, FListTypes);
    setTabOrder(FListTypes, FEditCount);
    setTabOrder(FEditCount, FEditValue);
    setTabOrder(FEditValue, FButtonOk);
    setTabOrder(FButtonOk, FButtonCancel);
    resize(420, 300);
    CheckValues();
}

TFormNewZetaValue::~TFormNewZetaValue() {
    // The models are children of the window and die only in the base destructor. Detaching them
    // here ends their link to the database's tables while this object is still whole.
    FModelGroups->SetDataSet(nullptr);
    FModelTypes->SetDataSet(nullptr);
}

// Guards the writes to ZetaItems. The opener must have put that table into insert or edit state
// for the choices to reach a row; otherwise they stay in this window.
bool TFormNewZetaValue::RowEditing() const {
    if (!fDatabase) return false;
    const TDataSetState state = fDatabase->ZetaItems->State();
    return state == dsInsert || state == dsEdit;
}

void TFormNewZetaValue::GroupChanged(int Row) {
    // Row is -1 when the list loses its current row, for instance on a model reset; the last group
    // is then kept.
    if (!fDatabase || Row < 0) return;
    TClientDataSet* groups = fDatabase->ZgName;
    {
        const QScopedValueRollback<bool> selecting(fSelecting, true);
        // List rows count from 0, records from 1: row 0 is record 1.
        groups->SetRecNo(Row + 1);
        fGroup = groups->FieldByName(QStringLiteral("ZetaGroupName"))->AsString();
        if (RowEditing())
            fDatabase->ZetaItems->FieldByName(QStringLiteral("Group"))->SetAsString(fGroup);
    }
    // The types of the new group: its current type becomes the row's type.
    if (FModelTypes->rowCount() > 0) {
        FListTypes->setCurrentIndex(FModelTypes->index(0, 0));
        // Called directly as well, since setCurrentIndex sends no signal when row 0 is already
        // current. A second run for the same row gives the same result.
        TypeChanged(0);
    } else {
        // A group without types leaves no type chosen, so OK goes off.
        fType.clear();
        CheckValues();
    }
}

void TFormNewZetaValue::TypeChanged(int Row) {
    if (!fDatabase || Row < 0 || Row >= FModelTypes->rowCount()) return;
    TClientDataSet* types = fDatabase->ZvName;
    types->SetRecNo(Row + 1);
    fType = types->FieldByName(QStringLiteral("ZetaValueName"))->AsString();
    // No key is passed, so this relies on ZetaValue following the current record of ZvName; it
    // must be read after SetRecNo.
    TClientDataSet* values = fDatabase->ZetaValue;
    const bool known = values->Active() && !values->IsEmpty();
    const Extended value =
        known ? Extended(values->FieldByName(QStringLiteral("ZetaValue"))->AsFloat()) : 0;
    if (RowEditing()) {
        fDatabase->ZetaItems->FieldByName(QStringLiteral("Name"))->SetAsString(fType);
        if (known)
            fDatabase->ZetaItems->FieldByName(QStringLiteral("Value"))->SetAsFloat(double(value));
    }
    // A known value replaces whatever was typed; without one the edit keeps its text.
    if (known) FEditValue->setText(ValueText(value));
    CheckValues();
}

// Call this before SetZetaType, and SetZetaValue last: choosing a group selects its first type,
// and choosing a type overwrites the value.
void TFormNewZetaValue::SetZetaGroup(const QString& Value) {
    for (int row = 0; row < FModelGroups->rowCount(); ++row)
        if (FModelGroups->data(FModelGroups->index(row, 0)).toString() == Value) {
            // The current row would send no signal, so its handler is called by hand.
            if (FListGroups->currentIndex().row() == row)
                GroupChanged(row);
            else
                FListGroups->setCurrentIndex(FModelGroups->index(row, 0));
            return;
        }
    // A name not in the list is kept as given; list selection and row stay as they are.
    fGroup = Value;
    CheckValues();
}

void TFormNewZetaValue::SetZetaType(const QString& Value) {
    for (int row = 0; row < FModelTypes->rowCount(); ++row)
        if (FModelTypes->data(FModelTypes->index(row, 0)).toString() == Value) {
            if (FListTypes->currentIndex().row() == row)
                TypeChanged(row);
            else
                FListTypes->setCurrentIndex(FModelTypes->index(row, 0));
            return;
        }
    // As with the group, an unlisted type is only remembered here, and the value is left alone.
    fType = Value;
    CheckValues();
}

int32_t TFormNewZetaValue::ZetaCount() const {
    // The cast drops decimals: "2,7" gives 2.
    return int32_t(NumberOf(FEditCount->text()));
}

void TFormNewZetaValue::SetZetaCount(int32_t Value) {
    FEditCount->setText(QString::number(Value));
}

Extended TFormNewZetaValue::ZetaValue() const {
    return NumberOf(FEditValue->text());
}

void TFormNewZetaValue::SetZetaValue(Extended Value) {
    FEditValue->setText(ValueText(Value));
}

bool TFormNewZetaValue::CheckValues() {
    const bool complete =
        FNewZetaValue::ValuesComplete(fGroup, fType, FEditCount->text(), FEditValue->text());
    FButtonOk->setEnabled(complete);
    return complete;
}

void TFormNewZetaValue::ConfirmIfComplete() {
    // A double click bypasses the OK button, so completeness is tested again before closing.
    if (CheckValues()) accept();
}

// ---- TFormEditZetaValue ----

TFormEditZetaValue::TFormEditZetaValue(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormEditZetaValue"));
    setWindowTitle(Tr(u"Stroemungswiderstand bearbeiten"));
    // The hint gives the fixed dialog frame on Windows; the layout's size constraint below is what
    // fixes the size on every platform.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    FEditGroup = new QLineEdit(this);
    FEditGroup->setObjectName(QStringLiteral("cxEditGroup"));
    FEditType = new QLineEdit(this);
    FEditType->setObjectName(QStringLiteral("cxEditType"));
    for (QLineEdit* edit : {FEditGroup, FEditType})
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
    FEditCount = NewNumberEdit(this, "cxEditCount", true);
    FEditValue = NewNumberEdit(this, "cxEditValue", false);
    fields->addRow(Tr(u"Widerstand:"), FEditGroup);
    fields->addRow(Tr(u"Typ:"), FEditType);
    fields->addRow(Tr(u"Anzahl:"), FEditCount);
    fields->addRow(Tr(u"Einzelwert:"), FEditValue);
    layout->addLayout(fields);
    QPushButton* cancel = nullptr;
    layout->addWidget(NewButtons(this, FButtonOk, cancel, u"OK"));
    // Connected after NewButtons, because CheckValues needs FButtonOk.
    for (QLineEdit* edit : {FEditGroup, FEditType, FEditCount, FEditValue})
        connect(edit, &QLineEdit::textChanged, this, [this] { CheckValues(); });
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CheckValues();
}

QString TFormEditZetaValue::ZetaGroup() const {
    // Trimmed, so a group of blanks counts as empty in CheckValues and the caller gets the name
    // without outer spaces.
    return FEditGroup->text().trimmed();
}

void TFormEditZetaValue::SetZetaGroup(const QString& Value) {
    FEditGroup->setText(Value);
}

QString TFormEditZetaValue::ZetaType() const {
    return FEditType->text().trimmed();
}

void TFormEditZetaValue::SetZetaType(const QString& Value) {
    FEditType->setText(Value);
}

int32_t TFormEditZetaValue::ZetaCount() const {
    return int32_t(NumberOf(FEditCount->text()));
}

void TFormEditZetaValue::SetZetaCount(int32_t Value) {
    FEditCount->setText(QString::number(Value));
}

Extended TFormEditZetaValue::ZetaValue() const {
    return NumberOf(FEditValue->text());
}

void TFormEditZetaValue::SetZetaValue(Extended Value) {
    FEditValue->setText(ValueText(Value));
}

bool TFormEditZetaValue::CheckValues() {
    // Names go in through the trimming getters, numbers as raw text, since ValuesComplete converts
    // them itself.
    const bool complete = FNewZetaValue::ValuesComplete(ZetaGroup(), ZetaType(), FEditCount->text(),
                                                        FEditValue->text());
    FButtonOk->setEnabled(complete);
    return complete;
}
