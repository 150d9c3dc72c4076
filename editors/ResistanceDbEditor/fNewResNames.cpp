/*
 * Builds the dialogs that ask for the names of a resistance group or type per database language
 * and, for a type, its zeta value. The shared base lays out an English edit above a two-column
 * language grid and copies the English text into row 0 while the user types. A descendant adds
 * fields through Body() and supplies CheckSubstanceNames, which done() consults on OK while
 * CanClose is false. The checks walk a clone of the name table, so the table's own cursor stays
 * put. The dialogs store nothing in the tables; their input is read through GetResNames and
 * ResValue.
 */
#include "editors/ResistanceDbEditor/fNewResNames.h"

#include "base/controls/NumEdit.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "core/database/cdsZeta.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

constexpr int cFallBackLanguage = 3;
constexpr int cFirstColumnWidth = 120;

} // namespace

// ---- Both dialogs ----

TFormNewResName::TFormNewResName(TDataModuleZeta* DM, const TLanguageItems& Languages,
                                 QWidget* AOwner)
    : TFormMinMax(AOwner), fDM(DM), fLanguages(Languages) {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    setWindowTitle(T(u"Stroemungswiderstand"));
    auto* layout = new QVBoxLayout(this);
    LabelEnglish = new QLabel(T(u"Englischer Name:"), this);
    LabelEnglish->setObjectName(QStringLiteral("LabelEnglish"));
    EditEnglish = new QLineEdit(this);
    EditEnglish->setObjectName(QStringLiteral("EditEnglish"));
    // The names are stored in fields of 50 characters.
    EditEnglish->setMaxLength(50);
    LabelEnglish->setBuddy(EditEnglish);
    layout->addWidget(LabelEnglish);
    layout->addWidget(EditEnglish);
    LabelLanguages = new QLabel(T(u"Weitere Sprachen (optional):"), this);
    LabelLanguages->setObjectName(QStringLiteral("LabelLanguages"));
    // One row per language in the order of fLanguages, so a row number is also an index into that
    // list; RowOf and the name checks rely on this.
    StringGrid1 = new QTableWidget(int(fLanguages.size()), 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(24);
    StringGrid1->setColumnWidth(0, cFirstColumnWidth);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < fLanguages.size(); ++r) {
        auto* language = new QTableWidgetItem(fLanguages[r].first);
        // Without the editable and selectable flags the language name stays fixed, and only column
        // 1 takes input.
        language->setFlags(Qt::ItemIsEnabled);
        StringGrid1->setItem(r, 0, language);
        // Each cell gets its item now, because the methods below call item(r, 1) without a null
        // test.
        StringGrid1->setItem(r, 1, new QTableWidgetItem);
    }
    LabelLanguages->setBuddy(StringGrid1);
    layout->addWidget(LabelLanguages);
    layout->addWidget(StringGrid1, 1);
    fBody = new QVBoxLayout;
    fBody->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fBody);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOK = new QPushButton(T(u"OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonOK->setEnabled(false);
    ButtonCancel = new QPushButton(T(u"Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(EditEnglish, &QLineEdit::textChanged, this, [this](const QString& Text) {
        ButtonOK->setEnabled(!Text.trimmed().isEmpty());
        // Typing an English name replaces whatever the cell of row 0 held. That cell can still be
        // edited afterwards without changing EditEnglish.
        if (StringGrid1->rowCount() > 0) StringGrid1->item(0, 1)->setText(Text);
    });
    setMinimumSize(400, 254);
    setMaximumSize(480, 640);
    resize(400, 320);
}

void TFormNewResName::SetInitialResName(const QString& Value) {
    // The cell is set directly as well, since setText sends no textChanged when the edit already
    // holds this text.
    if (StringGrid1->rowCount() > 0) StringGrid1->item(0, 1)->setText(Value);
    EditEnglish->setText(Value);
}

// Compares pointers, not language numbers, so Lid has to be one of the pointers in fLanguages;
// otherwise the result is -1.
int TFormNewResName::RowOf(const TLanguageItem* Lid) const {
    for (int r = 0; r < fLanguages.size(); ++r)
        if (fLanguages[r].second == Lid) return r;
    return -1;
}

QString TFormNewResName::GetResNames(const TLanguageItem* Lid) const {
    const int r = RowOf(Lid);
    // A language outside the list reads as an empty cell and so also yields the English name. With
    // "Bend" in English and nothing in row 2, the language of row 2 gives "Bend".
    const QString cell = r >= 0 ? StringGrid1->item(r, 1)->text() : QString();
    return cell.isEmpty() ? EditEnglish->text() : cell;
}

void TFormNewResName::SetResNames(const TLanguageItem* Lid, const QString& Value) {
    const int r = RowOf(Lid);
    if (r >= 0) StringGrid1->item(r, 1)->setText(Value);
    // The textChanged handler then writes Value into row 0 too, which fits because the fallback
    // language is listed first.
    if (Lid && Lid->DBLNo == cFallBackLanguage) EditEnglish->setText(Value);
}

void TFormNewResName::WarnDuplicate(const QString& Name, int Row) {
    YRKComCtrls::YRKMessageDlg(Rtl::Format(T(u"Der Name '%s' existiert bereits in der Sprache %s."),
                                           {Name, StringGrid1->item(Row, 0)->text()}),
                               mtWarning, {mbOK}, 0);
}

// OK ends up here, as QDialog::accept calls done(). While CanClose is false, a failed name check
// returns without calling the base, so the dialog stays open with its input; Cancel is not
// checked. With CanClose true, its initial value, the names are not checked, so a caller that
// wants the check has to call SetCanClose(false) first.
void TFormNewResName::done(int Result) {
    // A cell still being edited counts as typed.
    if (QWidget* editor = StringGrid1->focusWidget(); editor && editor != StringGrid1)
        StringGrid1->setFocus();
    if (Result == QDialog::Accepted && !fCanClose && !CheckSubstanceNames()) return;
    TFormMinMax::done(Result);
}

void TFormNewResName::FitColumns() {
    StringGrid1->setColumnWidth(0, cFirstColumnWidth);
    // The name column gets the rest of the width, but at least 40: a viewport of 370 leaves 250,
    // while one of 150 would leave 30 and gets 40.
    StringGrid1->setColumnWidth(1,
                                std::max(40, StringGrid1->viewport()->width() - cFirstColumnWidth));
}

void TFormNewResName::resizeEvent(QResizeEvent* Event) {
    TFormMinMax::resizeEvent(Event);
    FitColumns();
}

void TFormNewResName::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    FitColumns();
    EditEnglish->setFocus();
    EditEnglish->selectAll();
}

// ---- Group names ----

TFormNewGName::TFormNewGName(TDataModuleZeta* DM, const TLanguageItems& Languages, QWidget* AOwner)
    : TFormNewResName(DM, Languages, AOwner) {
    setObjectName(QStringLiteral("FormNewGName"));
    setTabOrder(EditEnglish, StringGrid1);
    setTabOrder(StringGrid1, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancel);
}

// Compares the name of each language with the rows of that language in ZgName. With GroupId 5 the
// rows of group 5 are passed over, so a group may keep its names or change their letter case.
// GroupId therefore has to be set before OK. The first clash is reported and ends the check.
bool TFormNewGName::CheckSubstanceNames() {
    // A cursor of its own sees every row whatever the window's filters.
    TClientDataSet all;
    all.CloneCursor(fDM->ZgName, true);
    for (int r = 0; r < fLanguages.size(); ++r) {
        const TLanguageItem* lid = fLanguages[r].second;
        const QString name = GetResNames(lid);
        for (all.First(); !all.Eof(); all.Next()) {
            if (all.FieldByName(QStringLiteral("LanguageId"))->AsInteger() != lid->DBLNo) continue;
            if (all.FieldByName(QStringLiteral("ZetaGroupName"))
                    ->AsString()
                    .compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (all.FieldByName(QStringLiteral("ZGroupId"))->AsInteger() == GroupId()) continue;
            WarnDuplicate(name, r);
            return false;
        }
    }
    return true;
}

// ---- Type names and value ----

TFormNewResType::TFormNewResType(TDataModuleZeta* DM, const TLanguageItems& Languages,
                                 QWidget* AOwner)
    : TFormNewResName(DM, Languages, AOwner) {
    setObjectName(QStringLiteral("FormNewResType"));
    LabelZeta = new QLabel(T(u"Zeta-Wert:"), this);
    LabelZeta->setObjectName(QStringLiteral("LabelZeta"));
    EditZeta = new TFQNumEdit(this);
    EditZeta->setObjectName(QStringLiteral("EditZeta"));
    // What is shown can be coarser than what was typed: 5 significant digits for display against
    // 11 for entry.
    TDisplayNumFormat* display = EditZeta->DisplayFormat();
    display->SetNumberFormat(nfScientific);
    display->SetSignificantDigits(5);
    display->SetMinDigits(2);
    display->SetMaxDigits(10);
    TEditNumFormat* entry = EditZeta->EditFormat();
    entry->SetNumberFormat(nfScientific);
    entry->SetSignificantDigits(11);
    entry->SetExpStep(3);
    EditZeta->SetMinValue(-9E99L);
    EditZeta->SetMaxValue(9E99L);
    EditZeta->SetMaxLength(26);
    // The check on OK reports a value that is not above 0.
    EditZeta->SetWarn(false);
    LabelZeta->setBuddy(EditZeta);
    auto* row = new QHBoxLayout;
    row->addWidget(EditZeta);
    row->addStretch(1);
    Body()->addWidget(LabelZeta);
    Body()->addLayout(row);
    EditZeta->setMinimumWidth(std::max(EditZeta->MinWidth(), 140));
    // The field starts empty: no value yet.
    EditZeta->SetNoValue();
    // The base creates the grid and the buttons before EditZeta, so without these calls Tab would
    // reach the value field last.
    setTabOrder(EditEnglish, StringGrid1);
    setTabOrder(StringGrid1, EditZeta);
    setTabOrder(EditZeta, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancel);
    resize(400, 380);
}

// 0 stands for "no value", which CheckSubstanceNames refuses just like an entered zero or a
// negative number.
Extended TFormNewResType::ResValue() const {
    // An empty field counts as 0.
    return EditZeta->NoValue() || EditZeta->text().trimmed().isEmpty() ? Extended(0)
                                                                        : EditZeta->Value();
}

void TFormNewResType::SetResValue(Extended Value) {
    EditZeta->SetValue(Value);
    EditZeta->RefreshText(true);
}

// The value is checked before the names, so an empty value field is reported first. Unlike the
// check for groups, only rows of GroupId() count, and the type passed over is the one with
// ValueId(). With GroupId 5, a type "90 Grad" in group 6 is no obstacle, while the same name in
// group 5 under another ZvalueID is refused.
bool TFormNewResType::CheckSubstanceNames() {
    const Extended value = ResValue();
    // Also a value that cannot be compared (not a number) is refused.
    if (!(value > 0)) {
        YRKComCtrls::YRKMessageDlg(T(u"Bitte geben Sie Werte groesser 0 ein"), mtWarning, {mbOK},
                                   0);
        return false;
    }
    TClientDataSet all;
    all.CloneCursor(fDM->ZvName, true);
    for (int r = 0; r < fLanguages.size(); ++r) {
        const TLanguageItem* lid = fLanguages[r].second;
        const QString name = GetResNames(lid);
        for (all.First(); !all.Eof(); all.Next()) {
            if (all.FieldByName(QStringLiteral("ZGroupId"))->AsInteger() != GroupId()) continue;
            if (all.FieldByName(QStringLiteral("LanguageId"))->AsInteger() != lid->DBLNo) continue;
            if (all.FieldByName(QStringLiteral("ZetaValueName"))
                    ->AsString()
                    .compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (all.FieldByName(QStringLiteral("ZvalueID"))->AsInteger() == ValueId()) continue;
            WarnDuplicate(name, r);
            return false;
        }
    }
    return true;
}
