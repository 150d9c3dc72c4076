#include "core/substances/fEditGasMixConcentration.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/substances/FSubstances.h"
#include "core/substances/dmGasMix.h"
#include "core/substances/uGasMixture.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace {

constinit const TResourceFormat<QString> rsNameExists{
    {u"rsGasMixNameExists", u"Ein Stoffgemisch mit dem Namen '%s' existiert bereits."}};
constinit const TResourceString rsApplyChanges{u"rsEditMixApplyChanges",
                                               u"Wollen Sie die Aenderungen uebernehmen?"};
constinit const TResourceFormat<QString> rsDiscardChanges{
    {u"rsEditMixDiscardChanges", u"Moechten Sie alle Aenderungen an %s verwerfen?"}};
constinit const TResourceFormat<QString> rsNoMolarMass{
    {u"rsEditMixNoMolarMass", u"Die Molmasse von %s ist nicht bekannt."}};
constinit const TResourceString rsDeleteAll{u"rsEditMixDeleteAll",
                                            u"Moechten Sie alle Komponenten loeschen?"};

constexpr int32_t cHelpContext = 16;
constexpr int32_t cNameSize = 30;
constexpr Extended cMaxShare = 100;

QString Tr(const char16_t* Text) { return Rtl::Translate(QString::fromUtf16(Text)); }

QString ErrorText(const std::exception& E) { return QString::fromUtf8(E.what()); }

// Reads a share typed with a point or a comma.
bool ReadShare(const QString& Text, Extended& Value) {
    QString t = Text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    Value = v;
    return true;
}

} // namespace

// The list as a grid: "Komponente" (read-only) and "%".
class TMixFluidsModel : public QAbstractTableModel {
public:
    explicit TMixFluidsModel(TFormEditMixConcentration& Form)
        : QAbstractTableModel(&Form), fForm(Form) {}

    // The components and, last, the row that adds a new one.
    int rowCount(const QModelIndex& Parent = {}) const override {
        return Parent.isValid() ? 0 : int(Rows.size()) + 1;
    }
    bool IsNewItemRow(int Row) const { return Row == int(Rows.size()); }
    int columnCount(const QModelIndex& Parent = {}) const override { return Parent.isValid() ? 0 : 2; }
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
        if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return {};
        return Section == 0 ? Tr(u"Komponente") : QStringLiteral("%");
    }
    Qt::ItemFlags flags(const QModelIndex& Index) const override {
        if (!Index.isValid()) return Qt::NoItemFlags;
        if (IsNewItemRow(Index.row())) return Qt::ItemIsEnabled;
        if (Index.column() == 0) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
    QVariant data(const QModelIndex& Index, int Role) const override {
        if (!Index.isValid()) return {};
        if (IsNewItemRow(Index.row())) {
            if (Index.column() != 0) return {};
            if (Role == Qt::DisplayRole) return Tr(u"Click here to add a new component");
            if (Role == Qt::ForegroundRole) return QColor(Qt::gray);
            return {};
        }
        if (Index.row() > int(Rows.size())) return {};
        const auto& row = Rows[std::size_t(Index.row())];
        if (Role == Qt::DisplayRole) {
            if (Index.column() == 0) return row.FluidName;
            return row.HasX ? TFormEditMixConcentration::FormatShare(row.x, 1) : QString();
        }
        if (Role == Qt::EditRole)
            return Index.column() == 0 ? row.FluidName
                                       : (row.HasX ? QString::number(double(row.x), 'g', 15)
                                                   : QString());
        if (Role == Qt::TextAlignmentRole && Index.column() == 1)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override {
        if (Role != Qt::EditRole || Index.column() != 1 || IsNewItemRow(Index.row())) return false;
        return fForm.EditShare(Index.row(), Value.toString());
    }
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    void Append(const TFormEditMixConcentration::TFluidRow& Row) {
        const int at = int(Rows.size()); // before the new-item row
        beginInsertRows({}, at, at);
        Rows.push_back(Row);
        endInsertRows();
    }
    void Remove(int Row) {
        beginRemoveRows({}, Row, Row);
        Rows.erase(Rows.begin() + Row);
        endRemoveRows();
    }
    // The grid shows the components by name.
    void SortByName() {
        std::stable_sort(Rows.begin(), Rows.end(), [](const auto& A, const auto& B) {
            return A.FluidName.compare(B.FluidName, Qt::CaseInsensitive) < 0;
        });
    }
    void RowChanged(int Row) { emit dataChanged(index(Row, 0), index(Row, 1)); }

    std::vector<TFormEditMixConcentration::TFluidRow> Rows;

private:
    TFormEditMixConcentration& fForm;
};

TFormEditMixConcentration::TFormEditMixConcentration(QWidget* AOwner, bool IsLiquid)
    : TFormFluvon(AOwner), fRemains(MathUtil::NA()), fLiquid(IsLiquid) {
    setObjectName(QStringLiteral("FormEditMixConcentration"));
    setWindowTitle(Tr(u"Stoffzusammensetzung bearbeiten"));
    SetHelpContext(cHelpContext);
    fModel = new TMixFluidsModel(*this);
    BuildControls();
    fButtonApply->setVisible(false);
    fIterationStarts = false;
    fNoSubstanceDialog = false;
    if (TCDSMixture* store = GetCDSMix()) store->InitFloatFields();
    UpdateSum();
}

TFormEditMixConcentration::~TFormEditMixConcentration() = default;

void TFormEditMixConcentration::BuildControls() {
    auto action = [this](const char16_t* Caption, const char16_t* Hint, void (TFormEditMixConcentration::*Slot)()) {
        auto* a = new QAction(Tr(Caption), this);
        a->setToolTip(Tr(Hint));
        a->setStatusTip(Tr(Hint));
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    fActionNormalize = action(u"Normalisieren", u"Stoffzusammensetzung auf 100% normalisieren",
                              &TFormEditMixConcentration::Normalize);
    fActionAssignRemains = action(u"Rest zuweisen", u"Verbleibenden Rest zu 100% zuweisen",
                                  &TFormEditMixConcentration::AssignRemains);
    fActionHelp = new QAction(Tr(u"Hilfe"), this);
    fActionHelp->setToolTip(Tr(u"Hilfe"));
    connect(fActionHelp, &QAction::triggered, this, [this] {
        if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContext(HelpContext(), true, true);
    });
    fActionAdd = action(u"Hinzufuegen", u"Eine neue Komponente hinzufuegen",
                        &TFormEditMixConcentration::Add);
    fActionAdd->setShortcut(QKeySequence(Qt::Key_Insert));
    fActionDelete = action(u"Entfernen", u"Die ausgewaehlte Komponente loeschen",
                           &TFormEditMixConcentration::Delete);
    fActionDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    fActionDeleteAll = action(u"Alle loeschen", u"Alle Komponenten loeschen",
                              &TFormEditMixConcentration::DeleteAll);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    fEditName = new QLineEdit(this);
    fEditName->setObjectName(QStringLiteral("EditName"));
    fEditName->setMaxLength(cNameSize);
    fEditSum = new QLineEdit(this);
    fEditSum->setObjectName(QStringLiteral("EditSum"));
    fEditSum->setReadOnly(true);
    fEditSum->setAlignment(Qt::AlignRight);
    fComboBoxParts = new QComboBox(this);
    fComboBoxParts->setObjectName(QStringLiteral("ComboBoxParts"));
    fComboBoxParts->addItem(Tr(u"Mol %"));
    fComboBoxParts->addItem(Tr(u"Massen %"));
    fComboBoxParts->setCurrentIndex(ftMolar);
    connect(fComboBoxParts, &QComboBox::activated, this, [this] { FractionChanged(); });
    top->addWidget(new QLabel(Tr(u"Name"), this), 0, 0);
    top->addWidget(fEditName, 0, 1, 1, 3);
    top->addWidget(new QLabel(Tr(u"Summe"), this), 1, 0);
    top->addWidget(fEditSum, 1, 1);
    top->addWidget(fComboBoxParts, 1, 2);
    layout->addLayout(top);

    fGrid = new QTableView(this);
    fGrid->setObjectName(QStringLiteral("cxGrid1"));
    fGrid->setModel(fModel);
    fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    fGrid->verticalHeader()->setVisible(false);
    fGrid->setWordWrap(false);
    fGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    connect(fGrid, &QTableView::clicked, this, [this](const QModelIndex& Index) {
        if (Index.isValid() && fModel->IsNewItemRow(Index.row())) fActionAdd->trigger();
    });
    fGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    fGrid->addActions({fActionAdd, fActionDelete, fActionDeleteAll, separator, fActionNormalize,
                       fActionAssignRemains});

    auto* body = new QHBoxLayout;
    body->addWidget(fGrid, 1);
    auto* side = new QVBoxLayout;
    auto button = [this, side](QAction* Action) {
        auto* b = new QPushButton(Action->text(), this);
        b->setToolTip(Action->toolTip());
        connect(b, &QPushButton::clicked, Action, &QAction::trigger);
        connect(Action, &QAction::changed, b, [b, Action] { b->setEnabled(Action->isEnabled()); });
        side->addWidget(b);
        return b;
    };
    fButtonAdd = button(fActionAdd);
    fButtonDelete = button(fActionDelete);
    fButtonNormalize = button(fActionNormalize);
    side->addStretch(1);
    body->addLayout(side);
    layout->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    fButtonHelp = new QPushButton(Tr(u"Hilfe"), this);
    connect(fButtonHelp, &QPushButton::clicked, fActionHelp, &QAction::trigger);
    bottom->addWidget(fButtonHelp);
    bottom->addStretch(1);
    fButtonOk = new QPushButton(Tr(u"OK"), this);
    fButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    fButtonOk->setDefault(true);
    fButtonCancel = new QPushButton(Tr(u"Abbrechen"), this);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    fButtonApply = new QPushButton(Tr(u"Uebernehmen"), this);
    fButtonApply->setObjectName(QStringLiteral("ButtonApply"));
    connect(fButtonOk, &QPushButton::clicked, this, &TFormEditMixConcentration::OkClick);
    connect(fButtonCancel, &QPushButton::clicked, this, &TFormEditMixConcentration::CancelClick);
    connect(fButtonApply, &QPushButton::clicked, this, &TFormEditMixConcentration::ApplyClick);
    bottom->addWidget(fButtonOk);
    bottom->addWidget(fButtonCancel);
    bottom->addWidget(fButtonApply);
    layout->addLayout(bottom);
    resize(420, 360);
}

QString TFormEditMixConcentration::FormatShare(Extended Value, int MinDecimals) {
    if (!MathUtil::IsAvail(Value) || Value == 0) return {};
    QString s = QString::number(double(Value), 'f', 8);
    const int point = int(s.indexOf(u'.'));
    int keep = int(s.size());
    while (keep > point + 1 + MinDecimals && s[keep - 1] == u'0') --keep;
    if (keep == point + 1) --keep; // no decimals left: drop the point
    s.truncate(keep);
    return s;
}

TCDSMixture* TFormEditMixConcentration::GetCDSMix() const {
    return fLiquid ? dmGasMix::CDSMixLiq() : dmGasMix::CDSMixGas();
}

const std::vector<TFormEditMixConcentration::TFluidRow>& TFormEditMixConcentration::Rows() const {
    return fModel->Rows;
}

int32_t TFormEditMixConcentration::CurrentRow() const {
    const QModelIndex current = fGrid->currentIndex();
    return current.isValid() && !fModel->IsNewItemRow(current.row()) ? current.row() : -1;
}

void TFormEditMixConcentration::SetCurrentRow(int32_t Row) {
    // Chosen by the program: the selection must not follow whatever modifier
    // keys the last input event carried (Ctrl would toggle, Shift extend).
    fGrid->selectionModel()->setCurrentIndex(
        fModel->index(Row, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString TFormEditMixConcentration::MixtureName() const { return fEditName->text(); }

void TFormEditMixConcentration::SetMixtureName(const QString& Value) { fEditName->setText(Value); }

TFractionType TFormEditMixConcentration::FractionType() const {
    const int index = fComboBoxParts->currentIndex();
    return index == ftMass ? ftMass : ftMolar;
}

void TFormEditMixConcentration::SetFractionType(TFractionType Value) {
    fComboBoxParts->setCurrentIndex(Value == ftMass ? ftMass : ftMolar);
}

void TFormEditMixConcentration::ShowMsg(const QString& Text) {
    if (FMuteMode)
        FLastMessage = Text;
    else
        YRKComCtrls::YRKMessageDlg(Text, mtInformation, {mbOK}, 0);
}

void TFormEditMixConcentration::Changed() {
    if (!fFilling) fModified = true;
}

void TFormEditMixConcentration::UpdateSum() {
    if (fIterationStarts) return;
    Extended sum = 0;
    try {
        for (const TFluidRow& row : fModel->Rows)
            if (row.HasX) sum += row.x;
        if (!std::isfinite(double(sum))) sum = 0;
    } catch (const std::exception&) {
        sum = 0;
    }
    fSum = sum;
    fEditSum->setText(FormatShare(sum));
    const Extended remains = cMaxShare - sum;
    if (!MathUtil::IsAvail(fRemains) || remains != fRemains) {
        fRemains = remains;
        fActionAssignRemains->setEnabled(fRemains > 0 && fRemains <= cMaxShare);
        fActionNormalize->setEnabled(sum != 0);
    }
    const bool ok = sum > 99 && sum < 101;
    fButtonOk->setEnabled(ok);
    fButtonApply->setEnabled(ok);
}

void TFormEditMixConcentration::SetMixture(tCustomMixCalc* Value) {
    fMixture = Value;
    if (!fRefilling) {
        fConfirmed = Composition();
        fConfirmedType = fMixture ? fMixture->FractionType() : ftMolar;
        fWritten = false;
    }
    fModel->Rows.clear();
    fNoSubstanceDialog = true;
    fFilling = true;
    if (fMixture) {
        SetFractionType(fMixture->FractionType());
        fEditSum->setText(QString());
        const Extended s = MathUtil::RoundSignificant((1 - fMixture->GetCSum()) * 100, 8);
        const bool mass = fMixture->FractionType() == ftMass;
        for (int32_t i = 0; i < fMixture->GetCount(); ++i) {
            try {
                const tMixtureComponent* c = fMixture->GetMixtureComponent(i);
                TFluidRow row;
                row.No = i;
                row.FluidName = c->FluidName();
                row.x = mass ? s * c->w() : c->x() * 100;
                row.HasX = MathUtil::IsAvail(row.x);
                if (!row.HasX) row.x = 0;
                row.Found = c->GetFluidFound();
                fModel->Rows.push_back(row);
            } catch (const std::exception& E) {
                ShowMsg(ErrorText(E));
            }
        }
    }
    fModel->SortByName();
    fModel->Reset();
    if (!fModel->Rows.empty()) SetCurrentRow(0);
    fNoSubstanceDialog = false;
    fFilling = false;
    fModified = false;
    UpdateSum();
}

bool TFormEditMixConcentration::EditShare(int32_t Row, const QString& Text) {
    if (Row < 0 || Row >= int32_t(fModel->Rows.size())) return false;
    TFluidRow& row = fModel->Rows[std::size_t(Row)];
    if (Text.trimmed().isEmpty()) {
        row.HasX = false;
        row.x = 0;
    } else {
        Extended v = 0;
        if (!ReadShare(Text, v) || v < 0 || v > cMaxShare) return false;
        row.x = v;
        row.HasX = true;
    }
    fModel->RowChanged(Row);
    Changed();
    UpdateSum();
    return true;
}

void TFormEditMixConcentration::PostRecords() {
    // A pending edit of the grid is committed; rows without a name go.
    // Leaving an open editor commits its value.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != fGrid && fGrid->isAncestorOf(focus)) fGrid->setFocus();
    auto& rows = fModel->Rows;
    const auto before = rows.size();
    std::erase_if(rows, [](const TFluidRow& r) { return r.FluidName.trimmed().isEmpty(); });
    if (rows.size() != before) fModel->Reset();
}

void TFormEditMixConcentration::Add() {
    PostRecords();
    if (fNoSubstanceDialog || FMuteMode) {
        UpdateSum();
        return;
    }
    QString name;
    bool chosen = false;
    if (fChooser) {
        chosen = fChooser(name);
    } else {
        std::unique_ptr<TFormSubstances> form;
        {
            // An hourglass while the dialog is being prepared.
            struct TWait {
                TWait() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
                ~TWait() { QGuiApplication::restoreOverrideCursor(); }
            } wait;
            form = std::make_unique<TFormSubstances>(this, sdcStandard);
            form->setWindowTitle(Tr(u"Eine neue Komponente hinzufuegen"));
            if (!form->InitCalcComponents(nullptr, true)) form.reset();
        }
        if (form && form->exec() == mrOk) {
            name = form->FluidName();
            chosen = true;
        }
        FormFluvonActivate(this);
    }
    if (chosen && !name.trimmed().isEmpty()) {
        TFluidRow row;
        int32_t no = 0;
        for (const TFluidRow& r : fModel->Rows) no = std::max(no, r.No + 1);
        row.No = no;
        row.FluidName = name.left(50);
        row.Found = true;
        if (fRemains > 1e-4 && fRemains < cMaxShare) {
            row.x = fRemains;
            row.HasX = true;
        }
        fModel->Append(row);
        fModel->SortByName();
        fModel->Reset();
        for (int i = 0; i < int(fModel->Rows.size()); ++i)
            if (fModel->Rows[std::size_t(i)].No == no) SetCurrentRow(i);
        Changed();
    }
    UpdateSum();
}

void TFormEditMixConcentration::Delete() {
    PostRecords();
    const int32_t current = CurrentRow();
    if (current < 0) return;
    QStringList lines;
    const QModelIndexList selected = fGrid->selectionModel()->selectedRows();
    for (const QModelIndex& index : selected) {
        if (fModel->IsNewItemRow(index.row())) continue;
        const TFluidRow& r = fModel->Rows[std::size_t(index.row())];
        lines << r.FluidName + u'\t' + (r.HasX ? FormatShare(r.x, 1) : QString());
    }
    if (lines.isEmpty()) {
        const TFluidRow& r = fModel->Rows[std::size_t(current)];
        lines << r.FluidName + u'\t' + (r.HasX ? FormatShare(r.x, 1) : QString());
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(lines.join(u'\n'));
    fModel->Remove(current);
    Changed();
    UpdateSum();
}

void TFormEditMixConcentration::DeleteAll() {
    PostRecords();
    if (YRKComCtrls::YRKMessageDlg(rsDeleteAll(), mtConfirmation, {mbYes, mbNo}, 0) != mrYes) return;
    if (!fModel->Rows.empty()) Changed();
    fModel->Rows.clear();
    fModel->Reset();
    UpdateSum();
}

void TFormEditMixConcentration::Normalize() {
    PostRecords();
    const Extended v = fSum;
    if (v == 0 || !MathUtil::IsAvail(v)) return;
    fIterationStarts = true;
    for (TFluidRow& row : fModel->Rows)
        if (row.HasX) row.x = row.x * 100 / v;
    fIterationStarts = false;
    fModel->Reset();
    Changed();
    UpdateSum();
}

void TFormEditMixConcentration::AssignRemains() {
    const int32_t current = CurrentRow();
    if (current < 0) return;
    TFluidRow& row = fModel->Rows[std::size_t(current)];
    const Extended x = (row.HasX ? row.x : Extended(0)) + fRemains;
    if (x > 0) {
        row.x = x;
        row.HasX = true;
        fModel->RowChanged(current);
        Changed();
    }
    UpdateSum();
}

void TFormEditMixConcentration::ApplyToMixture() {
    PostRecords();
    if (!fMixture) return;
    fGrid->setUpdatesEnabled(false);
    fMixture->SetActive(false);
    struct TRestore {
        TFormEditMixConcentration& Form;
        ~TRestore() {
            Form.fMixture->SetActive(true);
            Form.fGrid->setUpdatesEnabled(true);
        }
    } restore{*this};
    const TFractionType newType = FractionType();
    const TFractionType previous = fMixture->FractionType();
    // What the mixture held, put back when the list cannot be written.
    const TComposition before = Composition();
    try {
        fMixture->Clear();
        fMixture->SetFractionType(newType);
        const Extended v = fSum;
        Extended total = 0;
        for (const TFluidRow& row : fModel->Rows) {
            const int32_t index = fMixture->IndexOf(row.FluidName);
            tMixtureComponent* c = index >= 0 ? fMixture->GetMixtureComponent(index)
                                              : fMixture->SetMixtureComponent(row.FluidName, 0, true);
            if (!c) continue;
            Extended a = (row.HasX ? row.x : Extended(0)) / 100;
            if (previous == ftMass) {
                // Mass shares become moles through the molar mass; without
                // one the shares would turn into undefined fractions.
                const Extended m = c->GetM();
                if (!MathUtil::IsAvail(m) || m <= 0) throw Exception(rsNoMolarMass(row.FluidName));
                a /= m;
            }
            c->Setx(c->x() + a);
            total += a;
        }
        if (total > 0)
            for (int32_t i = 0; i < fMixture->GetCount(); ++i) {
                tMixtureComponent* c = fMixture->GetMixtureComponent(i);
                c->Setx((v / 100) * c->x() / total);
            }
        fMixture->SortComponents();
    } catch (...) {
        Restore(before, previous);
        throw;
    }
    fWritten = true;
}

TFormEditMixConcentration::TComposition TFormEditMixConcentration::Composition() const {
    TComposition result;
    if (fMixture)
        for (int32_t i = 0; i < fMixture->GetCount(); ++i) {
            const tMixtureComponent* c = fMixture->GetMixtureComponent(i);
            result.emplace_back(c->FluidName(), c->x());
        }
    return result;
}

void TFormEditMixConcentration::Restore(const TComposition& Composition, TFractionType Type) {
    if (!fMixture) return;
    const bool active = fMixture->Active();
    fMixture->SetActive(false);
    fMixture->Clear();
    fMixture->SetFractionType(Type);
    for (const auto& [name, x] : Composition)
        if (tMixtureComponent* c = fMixture->SetMixtureComponent(name, 0, true)) c->Setx(x);
    fMixture->SetActive(active);
}

void TFormEditMixConcentration::Discard() {
    if (fWritten) Restore(fConfirmed, fConfirmedType);
    fWritten = false;
}

void TFormEditMixConcentration::ApplyForCOM() { ApplyToMixture(); }

namespace {

constinit const TResourceFormat<QString> rsShareRange{
    {u"rsEditMixShareRange", u"Der Anteil %s liegt nicht zwischen 0 und 100%%."}};

void CheckShare(Extended Share) {
    if (!std::isfinite(double(Share)) || Share < 0 || Share > cMaxShare)
        throw EConvertError(rsShareRange(QString::number(double(Share), 'g', 15)));
}

} // namespace

void TFormEditMixConcentration::AddComponentForCOM(const QString& FluidName, Extended Share) {
    CheckShare(Share);
    PostRecords();
    const QString name = FluidName.trimmed().left(50);
    if (name.isEmpty()) return;
    TFluidRow row;
    for (const TFluidRow& r : fModel->Rows)
        row.No = std::max(row.No, r.No + 1);
    row.FluidName = name;
    row.Found = true;
    row.x = Share;
    row.HasX = Share != 0;
    fModel->Append(row);
    fModel->SortByName();
    fModel->Reset();
    Changed();
    UpdateSum();
}

void TFormEditMixConcentration::SetShareForCOM(int32_t Row, Extended Share) {
    CheckShare(Share);
    if (Row < 0 || Row >= int32_t(fModel->Rows.size())) return;
    TFluidRow& row = fModel->Rows[std::size_t(Row)];
    row.x = Share;
    row.HasX = Share != 0;
    fModel->RowChanged(Row);
    Changed();
    UpdateSum();
}

void TFormEditMixConcentration::DeleteComponentForCOM(int32_t Row) {
    if (Row < 0 || Row >= int32_t(fModel->Rows.size())) return;
    fModel->Remove(Row);
    Changed();
    UpdateSum();
}

void TFormEditMixConcentration::ClearComponentsForCOM() {
    if (!fModel->Rows.empty()) Changed();
    fModel->Rows.clear();
    fModel->Reset();
    UpdateSum();
}

bool TFormEditMixConcentration::NormalizeForCOM() {
    PostRecords();
    if (fSum == 0 || !MathUtil::IsAvail(fSum)) return false;
    Normalize();
    return true;
}

void TFormEditMixConcentration::FractionChanged() {
    try {
        ApplyToMixture();
    } catch (const std::exception& E) {
        ShowMsg(ErrorText(E));
    }
    const TFractionType chosen = FractionType();
    const bool modified = fModified;
    fRefilling = true;
    SetMixture(fMixture);
    fRefilling = false;
    SetFractionType(chosen);
    fModified = modified;
}

void TFormEditMixConcentration::FormFluvonActivate(QObject* /*Sender*/) {
    TCDSMixture* store = GetCDSMix();
    if (!store) return;
    TSyncWriteLocker lock(dmGasMix::ThreadSyncGasMix());
    fCopyOfCDSGasMix.clear();
    try {
        TClientDataSet copy;
        copy.CloneCursor(store->ClientDataSetMixture(), true);
        for (copy.First(); !copy.Eof(); copy.Next())
            fCopyOfCDSGasMix.emplace_back(copy.FieldByName(QStringLiteral("ConcNo"))->AsInteger(),
                                          copy.FieldByName(QStringLiteral("ConcName"))->AsString());
    } catch (const std::exception& E) {
        ShowMsg(ErrorText(E));
    }
}

bool TFormEditMixConcentration::NameDouble(QString& Message) {
    PostRecords();
    Message.clear();
    try {
        TCDSMixture* store = GetCDSMix();
        TSyncWriteLocker lock(dmGasMix::ThreadSyncGasMix());
        int32_t currentNo = 0;
        if (store) {
            TClientDataSet* table = store->ClientDataSetMixture();
            if (table && table->Active() && !table->IsEmpty())
                currentNo = table->FieldByName(QStringLiteral("ConcNo"))->AsInteger();
        }
        // Compared here rather than through a filter expression, so that any
        // character of a name (an apostrophe too) is taken as written.
        const QString name = fEditName->text();
        for (const auto& [no, stored] : fCopyOfCDSGasMix)
            if (no != currentNo && stored.compare(name, Qt::CaseInsensitive) == 0) {
                Message = rsNameExists(name);
                return true;
            }
    } catch (const std::exception& E) {
        ShowMsg(ErrorText(E));
    }
    return false;
}

bool TFormEditMixConcentration::DoOk() {
    QString message;
    if (NameDouble(message)) {
        ShowMsg(message);
        return false;
    }
    try {
        ApplyToMixture();
    } catch (const std::exception& E) {
        ShowMsg(ErrorText(E));
        return false;
    }
    fConfirmed = Composition();
    fConfirmedType = fMixture ? fMixture->FractionType() : ftMolar;
    fWritten = false;
    return true;
}

void TFormEditMixConcentration::OkClick() {
    PostRecords();
    if (!fButtonOk->isEnabled()) return;
    if (!DoOk()) return;
    fModified = false;
    fClosing = true;
    done(mrOk);
    fClosing = false;
}

void TFormEditMixConcentration::ApplyClick() {
    PostRecords();
    if (!fButtonApply->isEnabled()) return;
    if (DoOk()) fModified = false;
}

void TFormEditMixConcentration::CancelClick() {
    PostRecords();
    if (fModified &&
        YRKComCtrls::YRKMessageDlg(rsDiscardChanges(fEditName->text()), mtConfirmation,
                                   {mbYes, mbNo}, 0) != mrYes)
        return;
    Discard();
    fModified = false;
    fClosing = true;
    done(mrCancel);
    fClosing = false;
}

void TFormEditMixConcentration::reject() {
    if (fClosing) {
        TFormFluvon::reject();
        return;
    }
    CancelClick();
}

void TFormEditMixConcentration::closeEvent(QCloseEvent* Event) {
    if (fClosing) {
        TFormFluvon::closeEvent(Event);
        return;
    }
    PostRecords();
    TModalResult closeAs = mrCancel;
    if (fModified) {
        if (fButtonOk->isEnabled()) {
            const TModalResult answer = YRKComCtrls::YRKMessageDlg(
                rsApplyChanges(), mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
            if (answer == mrCancel || (answer == mrYes && !DoOk())) {
                Event->ignore();
                return;
            }
            if (answer == mrYes) closeAs = mrOk;
        } else if (YRKComCtrls::YRKMessageDlg(rsDiscardChanges(fEditName->text()), mtConfirmation,
                                              {mbYes, mbNo}, 0) != mrYes) {
            Event->ignore();
            return;
        }
    }
    if (closeAs != mrOk) Discard();
    fModified = false;
    fClosing = true;
    done(closeAs);
    fClosing = false;
    Event->accept();
}

void TFormEditMixConcentration::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    FormFluvonActivate(this);
}

void TFormEditMixConcentration::changeEvent(QEvent* Event) {
    TFormFluvon::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow()) FormFluvonActivate(this);
}
