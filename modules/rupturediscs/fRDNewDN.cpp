/*
 * Adds an ANSI name and an inch value to the base dialog's DIN name and millimetre value, and
 * supplies the checks and table access for such four-part sizes. A change in either ANSI box
 * refreshes the add button through CanAdd. A new size is tested by CheckNewEntry and written by
 * InsertNewEntry, while a row edited in place goes through CheckChangedRow; both tests end in
 * DoCheckValidity. The inch box feeds two fields, ANSIOrigDNValue in inches and ANSIDNValue in
 * millimetres, so the unit matters wherever one of them is read or set.
 */
#include "modules/rupturediscs/fRDNewDN.h"

#include "base/controls/DBGridModel.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DMRuptureDiscsDB.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>

using namespace BasicDecl;

namespace {

// The entries are matched by position, so one added or dropped in the middle shifts all that
// follow. The order of the four columns matters too: DoCheckValidity takes its captions for the
// messages from columns 0 to 3 and expects DIN name, DIN value, ANSI name and ANSI value there.
const TFormRefTableDialog::TConfig cConfig{
    "FormRDNewDN",
    "NominalDiameterID",
    "DNName",
    "DNValue",
    "DNID",
    "DNID",
    u"Nennweite nicht gefunden",
    u"Der Wert fuer die Nennweite DN ist nicht in der Datenbank vorhanden. Sie  koennen entweder "
    u"den Wert der Datenbank hinzufuegen, den Eintrag korrigieren, indem Sie einen Eintrag aus "
    u"der Datenbank waehlen, oder die Konvertierung abbrechen.",
    u"Neue Nennweite eintragen",
    u"Wert (DIN) [mm]:",
    u"DN Name",
    u"DN Wert",
    u"Nennweite aus der Datenbank benutzen",
    u"Vorhandenen Wert uebernehmen",
    u"Wert (DIN) [mm]",
    u"DIN",
    u"ANSI",
    u"Nennweiten",
    u"Nennweiten in der Datenbank",
    u"Nennweite loeschen",
    u"Die ausgewaehlte Nennweite aus der Datenbank loeschen",
    u"Nennweite bearbeiten",
    u"Die ausgewaehlte Nennweite bearbeiten",
    u"Die Nennweite kann nicht geloescht werden, da sie mindestens einer Berstscheibe in der "
    u"Datenbank zugeordnet ist.",
    u"Soll die ausgewaehlte Nennweite geloescht werden?",
    u"Die Nennweite kann nicht bearbeitet werden, da sie mindestens einer Berstscheibe in der "
    u"Datenbank zugeordnet ist.",
    true,
    true,
    false,
    false,
    u"Name (DIN):",
    {{{"DNName", u"Name (DIN)", false},
      {"DNValue", u"Wert (DIN) [mm]", true},
      {"ANSIDNName", u"Name (ANSI)", false},
      {"ANSIOrigDNValue", u"Wert (ANSI) [\"]", true}}},
    false,
    true,
    false,
    1,
};

// Eight significant digits drop the noise of the binary conversion but keep any realistic size
// intact: 0.3333333333 becomes 0.33333333.
Extended Round8(Extended Value) {
    return MathUtil::RoundSignificant(Value, 8);
}

// Takes the highest number in the field plus one: 1, 2 and 7 give 8, so gaps are not filled, and
// an empty table gives 1. Null fields are skipped.
int32_t NextOf(TClientDataSet* Table, const char* Field) {
    TClientDataSet all;
    // The scan runs on a clone with its own cursor, so the row selected in the dialog's table does
    // not move.
    all.CloneCursor(Table, true);
    TField* f = all.FieldByName(QLatin1String(Field));
    int32_t max = 0;
    for (all.First(); !all.Eof(); all.Next())
        if (!f->IsNull()) max = std::max(max, f->AsInteger());
    return max + 1;
}

} // namespace

TFormRDNewDN::TFormRDNewDN(QWidget* AOwner)
    : TFormRefTableDialog(cConfig, DMRuptureDiscsDB::DataModuleRuptureDiscsDB()->RDDNTable,
                          AOwner) {
    QGridLayout* grid = EntryGrid();
    auto* labelName = new QLabel(Rtl::Translate(QStringLiteral("Name (ANSI):")), this);
    labelName->setObjectName(QStringLiteral("LabelANSIName"));
    fEditANSIName = new QLineEdit(this);
    fEditANSIName->setObjectName(QStringLiteral("EditANSIName"));
    fEditANSIName->setToolTip(Rtl::Translate(QStringLiteral("DN Name")));
    labelName->setBuddy(fEditANSIName);
    auto* labelValue = new QLabel(Rtl::Translate(QStringLiteral("Wert (ANSI) [\"]:")), this);
    labelValue->setObjectName(QStringLiteral("LabelANSIValue"));
    fEditANSIValue = new QLineEdit(this);
    fEditANSIValue->setObjectName(QStringLiteral("EditANSIValue"));
    fEditANSIValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fEditANSIValue->setToolTip(Rtl::Translate(QStringLiteral("DN Wert")));
    labelValue->setBuddy(fEditANSIValue);
    grid->addWidget(labelName, 2, 0);
    grid->addWidget(fEditANSIName, 2, 1);
    grid->addWidget(labelValue, 3, 0);
    grid->addWidget(fEditANSIValue, 3, 1);
    // "Hinzufuegen" below the last box.
    grid->removeWidget(ButtonNew());
    grid->addWidget(ButtonNew(), 3, 3);
    // CanAdd depends on both ANSI boxes, so each keystroke in them has to re-evaluate the button.
    for (QLineEdit* box : {fEditANSIName, fEditANSIValue})
        connect(box, &QLineEdit::textChanged, this, [this] { UpdateNewButton(); });
    setTabOrder(EditValue(), fEditANSIName);
    setTabOrder(fEditANSIName, fEditANSIValue);
    setTabOrder(fEditANSIValue, ButtonNew());
}

QString TFormRDNewDN::ANSIDNText() const {
    return fEditANSIName->text().trimmed();
}

void TFormRDNewDN::SetANSIDNText(const QString& Value) {
    fEditANSIName->setText(Value);
}

// The box content as typed, in inches; 2 stays 2. An unreadable box gives 0 rather than the
// not-available value, so callers can test it with a plain "> 0".
Extended TFormRDNewDN::ANSIOrigDNValue() const {
    const Extended inches = BoxValue(fEditANSIValue);
    return MathUtil::IsAvail(inches) ? Round8(inches) : 0;
}

// Converts before rounding, so the stored millimetres carry no conversion noise: 2 inches give
// 50.8.
Extended TFormRDNewDN::ANSIDNValue() const {
    const Extended inches = BoxValue(fEditANSIValue);
    return MathUtil::IsAvail(inches) ? Round8(MathUtil::InchTomm(inches)) : 0;
}

// Expects inches although ANSIDNValue() returns millimetres, so feeding the getter's result back
// in would convert twice. The not-available value is passed on unrounded.
void TFormRDNewDN::SetANSIDNValue(Extended Inches) {
    SetBoxValue(fEditANSIValue, MathUtil::IsAvail(Inches) ? Round8(Inches) : Inches);
}

// Demands only that everything is filled in; whether the size is unique is left to
// DoCheckValidity. An ANSI box without a number counts as 0 and keeps the button off.
bool TFormRDNewDN::CanAdd() const {
    return DNValue() > 0 && ANSIDNValue() > 0 && !DNText().isEmpty() && !ANSIDNText().isEmpty();
}

bool TFormRDNewDN::DoCheckValidity(const QString& DINName, const QString& ANSIName,
                                   Extended DINValue, Extended ANSIValue, int AllowedCount,
                                   QString& Msg) {
    // An empty Msg stands for success at the end, so a text left over from an earlier call would
    // make a valid size fail.
    Msg.clear();
    const TDBGridModel* m = Model();
    const QString dinName = m->ColumnCaption(0), dinValue = m->ColumnCaption(1),
                  ansiName = m->ColumnCaption(2), ansiValue = m->ColumnCaption(3);
    const auto positive = [](Extended v) { return MathUtil::IsAvail(v) && v > 0; };
    // The first failure wins and the others are not reported. These tests need no table access and
    // therefore come before the counting.
    if (DINName.isEmpty())
        Msg = rsDarfNichtLeerBleiben(dinName);
    else if (ANSIName.isEmpty())
        Msg = rsDarfNichtLeerBleiben(ansiName);
    else if (!positive(DINValue))
        Msg = rsMussGroesserAls0Sein(dinValue);
    else if (!positive(ANSIValue))
        Msg = rsMussGroesserAls0Sein(ansiValue);
    // Leaving here happens before the table is touched, so its filter stays as it was.
    if (!Msg.isEmpty()) return false;
    TClientDataSet* table = ClientDataSet();
    const TFilterOptions options = table->FilterOptions();
    table->DisableControls();
    // Runs on every way out, including an exception from the counting, so the controls cannot stay
    // disabled. The filter options return to their former value, but filtering is switched off
    // even if it was on before.
    const auto off = qScopeGuard([&] {
        table->SetFiltered(false);
        table->SetFilterOptions(options);
        table->EnableControls();
    });
    // The count includes the row under test once it is stored. A new size is therefore checked
    // with 0 allowed, a stored one with 1: its own match gives 1 > 1, which passes, and a second
    // row makes it 2 > 1. ANSIValue is compared in millimetres with ANSIDNValue, although the
    // caption in the message is that of the inch column.
    if (CountEqual(table, QStringLiteral("DNName"), DINName) > AllowedCount)
        Msg = rsMussEindeutigSein(dinName);
    else if (CountEqual(table, QStringLiteral("ANSIDNName"), ANSIName) > AllowedCount)
        Msg = rsMussEindeutigSein(ansiName);
    else if (CountNear(table, QStringLiteral("DNValue"), DINValue) > AllowedCount)
        Msg = rsMussEindeutigSein(dinValue);
    else if (CountNear(table, QStringLiteral("ANSIDNValue"), ANSIValue) > AllowedCount)
        Msg = rsMussEindeutigSein(ansiValue);
    return Msg.isEmpty();
}

bool TFormRDNewDN::CheckNewEntry(QString& Msg) {
    return DoCheckValidity(DNText(), ANSIDNText(), DNValue(), ANSIDNValue(), 0, Msg);
}

// Writes the boxes as they stand, without any check, so CheckNewEntry has to come first. Returns
// the ID given to the new row.
int32_t TFormRDNewDN::InsertNewEntry() {
    TClientDataSet* table = ClientDataSet();
    // Determined before Append, while the table does not yet hold a half-filled row.
    const int32_t id = NextID();
    table->Append();
    try {
        table->FieldByName(QStringLiteral("NominalDiameterID"))->SetAsInteger(id);
        table->FieldByName(QStringLiteral("StandardID"))->SetAsInteger(3);
        table->FieldByName(QStringLiteral("DNName"))->SetAsString(DNText());
        table->FieldByName(QStringLiteral("DNValue"))->SetAsExtended(DNValue());
        table->FieldByName(QStringLiteral("ANSIDNName"))->SetAsString(ANSIDNText());
        table->FieldByName(QStringLiteral("ANSIDNValue"))->SetAsExtended(ANSIDNValue());
        table->FieldByName(QStringLiteral("ANSIOrigDNValue"))->SetAsExtended(ANSIOrigDNValue());
        table->Post();
    } catch (...) {
        // Discards the unfinished row, so that the table does not stay in insert mode, and leaves
        // the error to the caller.
        table->Cancel();
        throw;
    }
    return id;
}

// The edited row is already in the table when it is tested, hence the allowed count of 1.
bool TFormRDNewDN::CheckChangedRow(QString& Msg) {
    TClientDataSet* table = ClientDataSet();
    TField* din = table->FieldByName(QStringLiteral("DNName"));
    TField* ansi = table->FieldByName(QStringLiteral("ANSIDNName"));
    const QString dinName = din->AsString().trimmed(), ansiName = ansi->AsString().trimmed();
    // The trimmed names are posted before the test. If a stray blank stayed in the stored name,
    // the row might not be counted as its own match, and a real duplicate would then use up the
    // one allowed hit.
    table->Edit();
    din->SetAsString(dinName);
    ansi->SetAsString(ansiName);
    table->Post();
    // A null number is read as 0 and so fails the above-0 test instead of needing a case of its
    // own.
    const auto value = [table](const char* Field) {
        const TField* f = table->FieldByName(QLatin1String(Field));
        return f->IsNull() ? Extended(0) : f->AsExtended();
    };
    return DoCheckValidity(dinName, ansiName, value("DNValue"), value("ANSIDNValue"), 1, Msg);
}

// Reads all fields before it fills the first box, so nothing triggered by a changing box can alter
// what is copied.
void TFormRDNewDN::CopyRowToBoxes() {
    TClientDataSet* table = ClientDataSet();
    const QString din = table->FieldByName(QStringLiteral("DNName"))->AsString();
    const Extended dinValue = table->FieldByName(QStringLiteral("DNValue"))->AsExtended();
    const QString ansi = table->FieldByName(QStringLiteral("ANSIDNName"))->AsString();
    // The inch field is the right source because the box holds inches; 50.8 from ANSIDNValue would
    // be taken as 50.8 inches. A null field is shown as not available, not as 0.
    const TField* inches = table->FieldByName(QStringLiteral("ANSIOrigDNValue"));
    const Extended ansiValue = inches->IsNull() ? MathUtil::NA() : inches->AsExtended();
    SetDNText(din);
    SetDNValue(dinValue);
    SetANSIDNText(ansi);
    SetANSIDNValue(ansiValue);
}

int32_t TFormRDNewDN::NextID() {
    return NextOf(ClientDataSet(), "NominalDiameterID");
}

// Hands the base class the table of the discs themselves, not the table of sizes being edited.
TClientDataSet* TFormRDNewDN::ValveTable() {
    return DMRuptureDiscsDB::DataModuleRuptureDiscsDB()->RDRuptureDiscs;
}
