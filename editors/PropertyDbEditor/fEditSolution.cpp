/*
 * Edits the formula, constants and value tables of one solution and writes them to the database
 * tables only when accepted. InitSol must run first: it sets the solution number, fills the edits
 * and copies the stored value rows into ActMatValueTab. OpenTable lays out one property of that
 * copy in CDS1 and CDS2 for the table dialog and stores the result back into the copy. Save then
 * replaces the stored rows with the copy. ButtonOk doubles as the write permission: while it is
 * disabled, the form only displays.
 */
#include "editors/PropertyDbEditor/fEditSolution.h"

#include "base/rtl/DBClient.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "editors/PropertyDbEditor/fProValueTable.h"
#include "editors/shared/DialogParts.h"
#include "editors/shared/ValueTables.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "base/rtl/DateUtils.h"

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

struct TConstant {
    const char* Key;
    const char* Field;
    const char16_t* Caption;
    const char16_t* Symbol;
    int Row, Column;
};

// Two columns: temperature and pressure left, the molar masses right.
const TConstant cConstants[] = {
    {"Tc", "TC", u"Kritische Temperatur [°C]", u"Tc", 1, 0},
    {"MSolv", "MSolv", u"Molare Masse (Loesungsmittel) [kg/kmol]", u"M,S", 1, 1},
    {"Pc", "PC", u"Kritischer Druck [bar]", u"pc", 2, 0},
    {"MDiss", "MDiss", u"Molare Masse (geloeste Substanz) [kg/kmol]", u"M,D", 2, 1},
    {"Omega", "OMEGA", u"Azentrischer Faktor", u"ω", 3, 0},
};

// The order here is also the tab order of the buttons, set at the end of the constructor.
const DialogParts::TTableButton cTables[] = {{1, u"Rho", 1, true},    {3, u"Eta", 2, true},
                          {5, u"pv", 3, true},     {2, u"cp", 0, false},
                          {4, u"lambda", 5, false}, {6, u"tm", 0, false}};

// Stored rows of a solution and the working copy have the same fields in
// the same order; the copy carries the material names.
void CopyByPosition(TClientDataSet* From, TClientDataSet* To) {
    To->Append();
    for (int i = 0; i < From->FieldCount() && i < To->FieldCount(); ++i)
        To->Fields(i)->SetValue(From->Fields(i)->Value());
    To->Post();
}

} // namespace

// The three tables passed in stay with the caller; the working tables created here are children of
// the form and go with it.
TFormEditSolution::TFormEditSolution(TProTableState& State, TClientDataSet* BaseClone,
                                     TClientDataSet* ValueTabClone, TClientDataSet* Names,
                                     QWidget* AOwner)
    : TFormMinMax(AOwner), fState(State), fBase(BaseClone), fValues(ValueTabClone),
      fNames(Names) {
    setObjectName(QStringLiteral("FormEditSolution"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    ActMatValueTab = new TClientDataSet(this);
    ValueTables::CreateValueRows(ActMatValueTab);
    CDS1 = new TClientDataSet(this);
    CDS2 = new TClientDataSet(this);
    ValueTables::CreateGridTables(CDS1, CDS2);

    auto* layout = new QVBoxLayout(this);
    auto* values = new QGroupBox(T(u"Werte"), this);
    auto* grid = new QGridLayout(values);
    const int number = fontMetrics().horizontalAdvance(QStringLiteral("888888,888")) + 16;
    auto addEdit = [&](const QString& Key, const QString& Caption, const QString& Symbol, int Row,
                       int Column) {
        auto* label = new QLabel(Caption, values);
        auto* symbol = new QLabel(Symbol, values);
        auto* edit = new QLineEdit(values);
        edit->setObjectName(QStringLiteral("cxDBSpinEdit") + Key);
        edit->setMinimumWidth(number);
        label->setBuddy(edit);
        // Each entry takes three grid columns for caption, symbol and edit, so column 1 of the
        // constants lands in grid columns 3, 4 and 5.
        grid->addWidget(label, Row, Column * 3);
        grid->addWidget(symbol, Row, Column * 3 + 1);
        grid->addWidget(edit, Row, Column * 3 + 2);
        fEdits[Key] = edit;
    };
    addEdit(QStringLiteral("Formel"), T(u"Formel"), QString(), 0, 0);
    fEdits[QStringLiteral("Formel")]->setMaxLength(25);
    for (const TConstant& c : cConstants)
        addEdit(QLatin1String(c.Key), T(c.Caption), QString::fromUtf16(c.Symbol), c.Row, c.Column);
    for (const TConstant& c : cConstants)
        if (QLatin1String(c.Key) != QLatin1String("Formel"))
            fEdits[QLatin1String(c.Key)]->setAlignment(Qt::AlignRight);
    layout->addWidget(values);

    layout->addWidget(DialogParts::AddTableButtons(
        *this, this, T(u"Tabellen"), cTables, [this](int Type) { OpenTable(Type); }, fButtons));
    for (const DialogParts::TTableButton& t : cTables)
        SetFilled(t.PropType, false);
    layout->addStretch(1);
    const DialogParts::TOkCancel buttons =
        DialogParts::AddOkCancelRow(*this, *layout, T(u"OK"), T(u"Abbrechen"));
    ButtonOk = buttons.Ok;
    ButtonCancel = buttons.Cancel;
    auto* ok = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    // The shortcut bypasses the button, so it has to check the write permission itself.
    connect(ok, &QShortcut::activated, this, [this] {
        if (ButtonOk->isEnabled()) accept();
    });
    QWidget* previous = fEdits[QStringLiteral("Formel")];
    // Tabbing runs down the left column and then down the right one, whereas cConstants is listed
    // row by row; hence the separate list of keys.
    for (const char* key : {"Tc", "Pc", "Omega", "MSolv", "MDiss"}) {
        setTabOrder(previous, fEdits[QLatin1String(key)]);
        previous = fEdits[QLatin1String(key)];
    }
    for (const DialogParts::TTableButton& t : cTables) {
        setTabOrder(previous, fButtons[t.PropType]);
        previous = fButtons[t.PropType];
    }
    setTabOrder(previous, ButtonOk);
    setTabOrder(ButtonOk, ButtonCancel);
}

TFormEditSolution::~TFormEditSolution() = default;

// Keeps the flag and the look of the button together. OpenTable reads the flag to refuse empty
// tables while the form is read-only. The property type must have a button, since at() throws
// otherwise.
void TFormEditSolution::SetFilled(int PropType, bool Filled) {
    fFilled[PropType] = Filled;
    fButtons.at(PropType)->setStyleSheet(
        Filled ? QStringLiteral("QPushButton { background: palette(base); color: palette(text); "
                                "text-align: left; padding: 3px 6px; }")
               : QStringLiteral("QPushButton { background: palette(button); color: palette(mid); "
                                "text-align: left; padding: 3px 6px; }"));
}

QString TFormEditSolution::NameOf(int SolNo) const {
    if (!fNames || !fNames->Active()) return {};
    TClientDataSet names;
    names.CloneCursor(fNames, true, true);
    // Sorting by name number makes the choice definite when a solution has several names: of
    // numbers 7 and 12, the name with 7 is returned.
    names.SetIndexFieldNames(QStringLiteral("SubstanceNameID"));
    for (names.First(); !names.Eof(); names.Next())
        if (names.FieldByName(QStringLiteral("SubstancesId"))->AsInteger() == SolNo)
            return names.FieldByName(QStringLiteral("SubstanceName"))->AsString();
    return {};
}

// Expects fBase on the solution to show. With NewSolNo above 0, that solution serves as the
// template: its values fill the form, and then the form switches to the row NewSolNo, which must
// already exist, so that Save writes there.
void TFormEditSolution::InitSol(int NewSolNo) {
    fSolNo = fBase->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger();
    setWindowTitle(NameOf(fSolNo));
    // The edits take over the state of ButtonOk at this moment, so the caller has to enable or
    // disable the button before this call.
    for (auto& [key, edit] : fEdits)
        edit->setEnabled(ButtonOk->isEnabled());
    fValues->SetFilter(QStringLiteral("SubstancesID=%1").arg(fSolNo));
    fValues->SetFiltered(true);
    ActMatValueTab->EmptyDataSet();
    for (fValues->First(); !fValues->Eof(); fValues->Next()) {
        CopyByPosition(fValues, ActMatValueTab);
        if (NewSolNo > 0) {
            ActMatValueTab->Last();
            ActMatValueTab->Edit();
            // Copied rows still carry the template's number and are given the new one here.
            ActMatValueTab->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(NewSolNo);
            ActMatValueTab->Post();
        }
    }
    for (auto& [type, button] : fButtons)
        SetFilled(type, ValueTables::HasRows(ActMatValueTab, type));
    fEdits[QStringLiteral("Formel")]->setText(
        fBase->FieldByName(QStringLiteral("FORMULA"))->AsString());
    for (const TConstant& c : cConstants) {
        TField* f = fBase->FieldByName(QLatin1String(c.Field));
        // Null shows as an empty edit, not as 0, and Save turns an empty edit back into null.
        fEdits[QLatin1String(c.Key)]->setText(f->IsNull() ? QString() : Rtl::FloatToStr(f->AsFloat()));
    }
    // Comes last because the Locate leaves the template row, from which formula and constants were
    // read above.
    if (NewSolNo > 0) {
        fBase->Locate(QStringLiteral("SUBSTANCESID"), NewSolNo);
        setWindowTitle(NameOf(NewSolNo));
        fSolNo = NewSolNo;
        fValues->SetFilter(QStringLiteral("SubstancesID=%1").arg(fSolNo));
    }
}

void TFormEditSolution::SetActPropTypeNo(int PropType) {
    const ValueTables::TTableLayout* table = ValueTables::Layout(PropType);
    ValueTables::TFillTexts texts;
    texts.ZCaption = table ? T(table->ZCaption) : QString();
    ValueTables::FillValueTable(ActMatValueTab, PropType, CDS1, CDS2, texts, std::nullopt,
                                std::nullopt);
}

// Returns whether the dialog was shown, not whether anything was changed: a cancelled dialog also
// gives true. False means an unknown property type, or a table without rows while the form is
// read-only.
bool TFormEditSolution::OpenTable(int PropType) {
    const ValueTables::TTableLayout* table = ValueTables::Layout(PropType);
    if (!table || PropType > 6 || !(ButtonOk->isEnabled() || fFilled[PropType])) return false;
    SetActPropTypeNo(PropType);
    TFormProValueTable dialog(fState, CDS1, CDS2, this);
    dialog.setWindowTitle(windowTitle());
    dialog.SetSaveOK(ButtonOk->isEnabled());
    dialog.Labelx->setText(T(table->XCaption));
    dialog.Labely->setText(T(table->TableCaption));
    dialog.SetPT(PropType);
    dialog.InitProValueTable();
    // Nothing needs undoing here: the dialog worked on CDS1 and CDS2, which are filled again from
    // ActMatValueTab at the next opening.
    if (dialog.exec() != QDialog::Accepted || !ButtonOk->isEnabled()) return true;
    // The button follows the result of storing, so its look changes as soon as a table gains its
    // first rows or loses its last.
    SetFilled(PropType,
              ValueTables::StoreValueTable(ActMatValueTab, PropType, fSolNo, CDS1, CDS2));
    return true;
}

// The OK button and the shortcut both end here, which makes it the one place that saves. An accept
// without write permission neither saves nor closes the form.
void TFormEditSolution::done(int Result) {
    if (Result == QDialog::Accepted) {
        if (!ButtonOk->isEnabled()) return;
        Save();
    }
    TFormMinMax::done(Result);
}

void TFormEditSolution::Save() {
    // The cursor of fBase may have moved while the dialog was open; without this, the edit would
    // go to another substance.
    if (fBase->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger() != fSolNo)
        fBase->Locate(QStringLiteral("SUBSTANCESID"), fSolNo);
    fBase->Edit();
    fBase->FieldByName(QStringLiteral("FORMULA"))
        ->SetAsString(fEdits[QStringLiteral("Formel")]->text());
    for (const TConstant& c : cConstants) {
        const QString text = fEdits[QLatin1String(c.Key)]->text().trimmed();
        Extended value = 0;
        // Text that is empty or cannot be read as a number clears the field to null.
        if (!text.isEmpty() && Rtl::TryStrToFloatAnySeparator(text, value))
            fBase->FieldByName(QLatin1String(c.Field))->SetAsFloat(double(value));
        else
            fBase->FieldByName(QLatin1String(c.Field))->Clear();
    }
    fBase->FieldByName(QStringLiteral("Modified"))
        ->SetAsDateTime(Rtl::QDateTimeToDateTime(QDateTime::currentDateTime()));
    fBase->FieldByName(QStringLiteral("COLLECTOR"))
        ->SetAsString(fParKelvo ? QStringLiteral("F") : QStringLiteral("U"));
    fBase->Post();
    // The filter must be in place before the loop below, which deletes every row it can see.
    fValues->SetFilter(QStringLiteral("SubstancesID=%1").arg(fSolNo));
    fValues->SetFiltered(true);
    fValues->First();
    // Delete moves on to the following row by itself, so there is no Next; calling it would skip
    // every second row.
    while (!fValues->Eof())
        fValues->Delete();
    // Has to follow the deletion, or the rows just written would match the filter and be deleted
    // as well.
    ValueTables::AppendRenumbered(ActMatValueTab, fValues);
}
