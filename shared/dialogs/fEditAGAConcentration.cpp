#include "shared/dialogs/fEditAGAConcentration.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "core/substances/dmAGA.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constinit const TResourceFormat<QString> rsNameExists{
    {u"rsEditAGANameExists", u"Ein Stoffgemisch mit dem Namen '%s' existiert bereits."}};
constinit const TResourceFormat<QString, Extended, Extended> rsAboveLimit{
    {u"rsEditAGAAboveLimit",
     u"Der molare Anteil von %s darf hoechstens %n%% sein, ist aber %n%%."}};
constinit const TResourceFormat<QString> rsDiscard{
    {u"rsEditAGADiscard", u"Moechten Sie alle Aenderungen an %s verwerfen?"}};
constinit const TResourceFormat<Extended> rsSumNot100{
    {u"rsEditAGASumNot100", u"Die Summe der Stoffanteile muss 100%% sein, ist aber %n%%."}};

// The weight of a component in a unit: shares of the unit are mole shares
// times this weight (up to the common scale).
Extended Weight(eAGAConcentration Unit, std::size_t Index) {
    const auto item = tAGAItems(Index);
    switch (Unit) {
    case MassPercent:
        return cAGA8MolMasses[item];
    case Vol0CPercent:
        return cAGA8Z0C[item];
    case Vol60FPercent:
        return cAGA8Z60F[item];
    case MolPercent:
        break;
    }
    return 1;
}

Extended Round10(Extended Value) {
    return std::round(Value * 1e10L) / 1e10L;
}

} // namespace

namespace AGAConcentrationEdit {

QStringList UnitNames() {
    const QString vol = Rtl::Translate(QStringLiteral("Vol %"));
    return {Rtl::Translate(QStringLiteral("Mol %")), Rtl::Translate(QStringLiteral("Massen %")),
            vol + QStringLiteral(" (") + QString::fromUtf8("0°C, 1013.25 mbar") + QLatin1Char(')'),
            vol + QStringLiteral(" (") + QString::fromUtf8("60°F, 14.696 psi") + QLatin1Char(')')};
}

Extended Sum(const TShares& X) {
    Extended sum = 0;
    for (const Extended x : X) sum += x;
    return sum;
}

void Convert(TShares& X, eAGAConcentration From, eAGAConcentration To) {
    if (From == To) return;
    const Extended total = Sum(X);
    if (total == 0) return;
    TShares y{};
    for (std::size_t i = 0; i < X.size(); ++i) y[i] = X[i] / Weight(From, i) * Weight(To, i);
    const Extended weighed = Sum(y);
    if (weighed == 0) return;
    for (std::size_t i = 0; i < X.size(); ++i) X[i] = Round10(y[i] * total / weighed);
}

void Normalize(TShares& X) {
    const Extended total = Sum(X);
    if (total == 0) return;
    for (Extended& x : X) x = Round10(x * 100 / total);
}

QString Validate(const TShares& X, eAGAConcentration Unit, bool AGA8, const QString& Name,
                 const QStringList& StoredNames, int OwnRow, const QStringList& ComponentNames) {
    for (int row = 0; row < StoredNames.size(); ++row)
        if (row != OwnRow && StoredNames[row].compare(Name, Qt::CaseInsensitive) == 0)
            return rsNameExists(Name);
    const Extended total = Sum(X);
    if (!MathUtil::Equal(total, 100, 8)) return rsSumNot100(total);
    TShares mole = X;
    Convert(mole, Unit, MolPercent);
    for (std::size_t i = 0; i < mole.size(); ++i) {
        const Extended limit = AGA8 ? BasicDecl::cAGA8MaxValues[tAGAItems(i)] : Extended(100);
        if (mole[i] > limit)
            return rsAboveLimit(int(i) < ComponentNames.size() ? ComponentNames[int(i)]
                                                               : QStringLiteral("x%1").arg(i),
                                limit, mole[i]);
    }
    return {};
}

} // namespace AGAConcentrationEdit

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

} // namespace

using namespace AGAConcentrationEdit;

TFormEditAGAConcentration::TFormEditAGAConcentration(TCDSAGA& Module, QWidget* AOwner)
    : QDialog(AOwner), FModule(Module) {
    setObjectName(QStringLiteral("FormEditAGAConcentration"));
    setWindowTitle(Tr("Gemisch bearbeiten"));
    setWindowFlag(Qt::Tool, true);
    setModal(true);
    FAGA8 = Module.AGA8();

    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* nameLabel = new QLabel(Tr("Name"), this);
    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setMaxLength(30);
    EditName->setMinimumWidth(YRKProcs::Scale(220));
    nameLabel->setBuddy(EditName);
    auto* unitLabel = new QLabel(Tr("Eingabe"), this);
    ComboUnit = new QComboBox(this);
    ComboUnit->setObjectName(QStringLiteral("ComboUnit"));
    ComboUnit->addItems(UnitNames());
    ComboUnit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    unitLabel->setBuddy(ComboUnit);
    head->addWidget(nameLabel);
    head->addWidget(EditName, 1);
    head->addSpacing(YRKProcs::Scale(12));
    head->addWidget(unitLabel);
    head->addWidget(ComboUnit);
    layout->addLayout(head);

    ActionNormalize = new QAction(Tr("Normalisieren"), this);
    ActionNormalize->setToolTip(Tr("Stoffzusammensetzung auf 100% normalisieren"));
    ActionRest = new QAction(Tr("Rest zuweisen"), this);
    ActionRest->setToolTip(Tr("Verbleibenden Rest zu 100 % zuweisen"));

    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < EditX.size(); ++i) {
        const auto item = tAGAItems(i);
        const int column = int(i) / 7;
        const int row = int(i) % 7;
        auto* label = new QLabel(Module.GetComponentName(item) + QStringLiteral(" - ") +
                                     QString::fromUtf16(BasicDecl::cAGACFItems[item]),
                                 this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("EditX%1").arg(i));
        edit->setAlignment(Qt::AlignRight);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("100.00000000")) +
                              YRKProcs::Scale(12));
        edit->setContextMenuPolicy(Qt::ActionsContextMenu);
        edit->addAction(ActionNormalize);
        edit->addAction(ActionRest);
        label->setBuddy(edit);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(edit, row, column * 2 + 1);
        EditX[i] = edit;
        connect(edit, &QLineEdit::textEdited, this, [this, i] {
            FLastEntered = int(i);
            if (!FFilling) {
                FChanged = true;
                UpdateSum();
            }
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, i] { ShareEdited(int(i)); });
    }
    layout->addLayout(grid);

    auto* sumRow = new QHBoxLayout;
    auto* sumLabel = new QLabel(Tr("Summe der Anteile"), this);
    EditSum = new QLineEdit(this);
    EditSum->setObjectName(QStringLiteral("EditSum"));
    EditSum->setReadOnly(true);
    EditSum->setFocusPolicy(Qt::NoFocus);
    EditSum->setAlignment(Qt::AlignRight);
    sumLabel->setBuddy(EditSum);
    ButtonNormalize = new QPushButton(ActionNormalize->text(), this);
    ButtonNormalize->setObjectName(QStringLiteral("ButtonNormalize"));
    ButtonNormalize->setToolTip(ActionNormalize->toolTip());
    ButtonNormalize->setAutoDefault(false);
    sumRow->addWidget(sumLabel);
    sumRow->addWidget(EditSum);
    sumRow->addWidget(ButtonNormalize);
    sumRow->addStretch(1);
    layout->addLayout(sumRow);

    auto* buttons = new QHBoxLayout;
    ButtonHelp = new QPushButton(Tr("Hilfe"), this);
    ButtonOK = new QPushButton(Tr("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonHelp->setAutoDefault(false);
    ButtonCancel->setAutoDefault(false);
    ButtonOK->setDefault(true);
    buttons->addWidget(ButtonHelp);
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);

    connect(EditName, &QLineEdit::textEdited, this, [this] {
        if (!FFilling) FChanged = true;
    });
    connect(ComboUnit, &QComboBox::activated, this,
            [this](int Index) { SetUnit(eAGAConcentration(Index)); });
    connect(ActionNormalize, &QAction::triggered, this, [this] { NormalizeShares(); });
    connect(ButtonNormalize, &QPushButton::clicked, ActionNormalize, &QAction::trigger);
    connect(ActionRest, &QAction::triggered, this, [this] { AssignRest(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormEditAGAConcentration::reject);

    // Down the columns, then the sum's button and the buttons.
    QWidget* previous = ComboUnit;
    setTabOrder(EditName, ComboUnit);
    for (QLineEdit* edit : EditX) {
        setTabOrder(previous, edit);
        previous = edit;
    }
    setTabOrder(previous, ButtonNormalize);
    setTabOrder(ButtonNormalize, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancel);
    setTabOrder(ButtonCancel, ButtonHelp);
    InitialConvert(true);
}

QString TFormEditAGAConcentration::ShareText(Extended Value) {
    if (Value == 0 || !MathUtil::IsAvail(Value)) return {};
    QString text = QLocale().toString(double(Value), 'f', 8);
    const QChar point = QLocale().decimalPoint().at(0);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(point)) text.chop(1);
    return text;
}

Extended TFormEditAGAConcentration::ShareValue(const QString& Text) {
    bool ok = false;
    double value = QLocale().toDouble(Text.trimmed(), &ok);
    if (!ok) value = QLocale::c().toDouble(Text.trimmed(), &ok);
    return ok && std::isfinite(value) ? Extended(value) : 0;
}

TShares TFormEditAGAConcentration::Shares() const {
    TShares x{};
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = ShareValue(EditX[i]->text());
    return x;
}

void TFormEditAGAConcentration::SetShares(const TShares& Values) {
    FFilling = true;
    for (std::size_t i = 0; i < Values.size(); ++i) EditX[i]->setText(ShareText(Values[i]));
    FFilling = false;
    UpdateSum();
}

void TFormEditAGAConcentration::ShareEdited(int Index) {
    // Anything that is no number is 0, without a word.
    QLineEdit* edit = EditX[std::size_t(Index)];
    const Extended value = ShareValue(edit->text());
    if (value == 0 && !edit->text().isEmpty()) {
        FFilling = true;
        edit->clear();
        FFilling = false;
    }
    UpdateSum();
}

void TFormEditAGAConcentration::UpdateSum() {
    const Extended sum = Sum(Shares());
    EditSum->setText(QLocale().toString(double(sum), 'f', 8));
    FRemainder = 100 - sum;
    ActionRest->setEnabled(FRemainder > 0 && FRemainder <= 100);
    ActionNormalize->setEnabled(sum != 0);
    ButtonNormalize->setEnabled(sum != 0);
}

void TFormEditAGAConcentration::SetUnit(eAGAConcentration Value) {
    if (Value != FUnit) {
        TShares x = Shares();
        Convert(x, FUnit, Value);
        FUnit = Value;
        SetShares(x);
    }
    if (ComboUnit->currentIndex() != int(Value)) ComboUnit->setCurrentIndex(int(Value));
}

void TFormEditAGAConcentration::InitialConvert(bool IsNew) {
    FIsNew = IsNew;
    FInserted = false;
    TClientDataSet* table = FModule.ClientDataSetAGA();
    // The names of every row, for the check of a taken name.
    FNames.clear();
    FOwnRow = -1;
    if (table && table->Active()) {
        const TBookmark mark = table->GetBookmark();
        const int own = IsNew ? -1 : table->RecNo();
        table->DisableControls();
        table->First();
        while (!table->Eof()) {
            if (table->RecNo() == own) FOwnRow = int(FNames.size());
            FNames << table->FieldByName(QStringLiteral("ConcName"))->AsString();
            table->Next();
        }
        // An empty table has no row to return to.
        if (!mark.IsNull() && table->BookmarkValid(mark)) table->GotoBookmark(mark);
        table->EnableControls();
    }
    FUnit = MolPercent;
    if (IsNew || !table || table->IsEmpty()) {
        FFilling = true;
        EditName->setText(Tr("Neues Stoffgemisch"));
        FFilling = false;
        ComboUnit->setCurrentIndex(int(MolPercent));
        SetShares(TShares{});
    } else {
        TShares x{};
        for (std::size_t i = 0; i < x.size(); ++i) x[i] = FModule.GetX(tAGAItems(i));
        const int type = table->FieldByName(QStringLiteral("ConcType"))->AsInteger();
        const auto unit = type >= 0 && type <= int(Vol60FPercent) ? eAGAConcentration(type)
                                                                   : MolPercent;
        Convert(x, MolPercent, unit);
        FUnit = unit;
        ComboUnit->setCurrentIndex(int(unit));
        FFilling = true;
        EditName->setText(table->FieldByName(QStringLiteral("ConcName"))->AsString());
        FFilling = false;
        SetShares(x);
    }
    FChanged = false;
}

void TFormEditAGAConcentration::AssignRest() {
    QLineEdit* edit = EditX[std::size_t(FLastEntered)];
    const Extended value = ShareValue(edit->text()) + FRemainder;
    edit->setText(ShareText(value));
    FChanged = true;
    UpdateSum();
}

void TFormEditAGAConcentration::NormalizeShares() {
    TShares x = Shares();
    Normalize(x);
    SetShares(x);
    FChanged = true;
}

void TFormEditAGAConcentration::ButtonOKClick() {
    QStringList components;
    for (std::size_t i = 0; i < EditX.size(); ++i)
        components << FModule.DisplayLabel(QStringLiteral("X%1").arg(i));
    const TShares x = Shares();
    const QString message =
        Validate(x, FUnit, FAGA8, EditName->text(), FNames, FOwnRow, components);
    if (!message.isEmpty()) {
        YRKComCtrls::YRKMessageDlg(message, mtError, {mbOK}, 0);
        return;
    }
    TClientDataSet* table = FModule.ClientDataSetAGA();
    try {
        if (FIsNew && !FInserted) {
            table->Append();
            FInserted = true;
        }
        FModule.CheckDataSetState();
        table->FieldByName(QStringLiteral("ConcType"))->SetAsInteger(int(FUnit));
        table->FieldByName(QStringLiteral("ConcName"))->SetAsString(EditName->text());
        TShares mole = x;
        Convert(mole, FUnit, MolPercent);
        for (std::size_t i = 0; i < mole.size(); ++i) FModule.SetX(tAGAItems(i), mole[i]);
        table->Post();
    } catch (const std::exception& E) {
        if (table->State() == dsEdit || table->State() == dsInsert) table->Cancel();
        FInserted = false;
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
        return;
    }
    FChanged = false;
    accept();
}

void TFormEditAGAConcentration::reject() {
    if (FChanged &&
        YRKComCtrls::YRKMessageDlg(rsDiscard(EditName->text()), mtConfirmation, {mbYes, mbNo}, 0) !=
            mrYes)
        return;
    FChanged = false;
    QDialog::reject();
}
