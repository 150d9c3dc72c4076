/*
 * Collects the names of a new substance in a grid with one row per language and checks them
 * against the name table before OK may close the dialog. The English edit is the master:
 * EnglishChanged copies it into the first row and switches OK, and SubstanceNames falls back on it
 * for a row left blank. Because the check reads through SubstanceNames too, it tests the names a
 * caller would get, not the bare cells.
 */
#include "editors/PropertyDbEditor/fNewName.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/windows/dmLanguage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

} // namespace

TFormNewName::TFormNewName(const TDBLanguages& Languages, TClientDataSet* Names, QWidget* AOwner)
    : TFormMinMax(AOwner), fLanguages(Languages), fNames(Names) {
    setObjectName(QStringLiteral("FormNewName"));
    setWindowTitle(T(u"Stoffnamen"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    auto* layout = new QVBoxLayout(this);
    LabelEnglish = new QLabel(T(u"Englischer Stoffname:"), this);
    cxEditEnglish = new QLineEdit(this);
    cxEditEnglish->setObjectName(QStringLiteral("cxEditEnglish"));
    cxEditEnglish->setMaxLength(60);
    LabelEnglish->setBuddy(cxEditEnglish);
    LabelLanguages = new QLabel(T(u"Weitere Sprachen (optional):"), this);
    // Row numbers equal the indexes in fLanguages; RowOf and CheckSubstanceNames rely on that, so
    // the grid must not be sorted or rearranged.
    StringGridLanguages = new QTableWidget(int(fLanguages.size()), 2, this);
    StringGridLanguages->setObjectName(QStringLiteral("StringGridLanguages"));
    StringGridLanguages->horizontalHeader()->hide();
    StringGridLanguages->verticalHeader()->hide();
    StringGridLanguages->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGridLanguages->setColumnWidth(0, 120);
    StringGridLanguages->horizontalHeader()->setStretchLastSection(true);
    LabelLanguages->setBuddy(StringGridLanguages);
    for (int row = 0; row < fLanguages.size(); ++row) {
        auto* language = new QTableWidgetItem(fLanguages[row].Name);
        language->setFlags(Qt::ItemIsEnabled);
        StringGridLanguages->setItem(row, 0, language);
        auto* name = new QTableWidgetItem;
        // The first row shows the English edit's text.
        name->setFlags(row == 0 ? Qt::ItemIsEnabled
                                : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        StringGridLanguages->setItem(row, 1, name);
    }
    layout->addWidget(LabelEnglish);
    layout->addWidget(cxEditEnglish);
    layout->addWidget(LabelLanguages);
    layout->addWidget(StringGridLanguages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOK = new QPushButton(T(u"OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    // Stays off until EnglishChanged sees a text that is more than blanks.
    ButtonOK->setEnabled(false);
    ButtonCancel = new QPushButton(T(u"Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);
    setTabOrder(cxEditEnglish, StringGridLanguages);
    setTabOrder(StringGridLanguages, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancel);
    connect(cxEditEnglish, &QLineEdit::textChanged, this, &TFormNewName::EnglishChanged);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumSize(400, 254);
    setMaximumSize(480, 640);
    resize(400, 300);
}

void TFormNewName::EnglishChanged(const QString& Text) {
    ButtonOK->setEnabled(!Text.trimmed().isEmpty());
    // The first row is taken as the English one by its position, without a look at its language
    // number. An empty language list has no such row, hence the test.
    if (StringGridLanguages->rowCount() > 0) StringGridLanguages->item(0, 1)->setText(Text);
}

void TFormNewName::resizeEvent(QResizeEvent* Event) {
    // The base class goes first. The name column then gets what the language column leaves: a
    // viewport of 380 with a first column of 120 gives 260, and a viewport narrower than the first
    // column gives 0, not a negative width.
    TFormMinMax::resizeEvent(Event);
    StringGridLanguages->setColumnWidth(
        1, std::max(0, StringGridLanguages->viewport()->width() - StringGridLanguages->columnWidth(0)));
}

int TFormNewName::RowOf(int32_t LanguageNo) const {
    for (int row = 0; row < fLanguages.size(); ++row)
        if (fLanguages[row].No == LanguageNo) return row;
    return -1;
}

void TFormNewName::SetInitialSubstanceName(const QString& Value) {
    cxEditEnglish->setText(Value);
    // setText emits nothing when the text is unchanged, so the row and the OK button are brought
    // up to date by a direct call.
    EnglishChanged(Value);
}

QString TFormNewName::SubstanceNames(int32_t LanguageNo) const {
    // A number without a row ends in the English name, just as a blank cell does. A name with
    // surrounding blanks is returned as it was entered.
    const int row = RowOf(LanguageNo);
    const QString name = row >= 0 ? StringGridLanguages->item(row, 1)->text() : QString();
    return name.trimmed().isEmpty() ? cxEditEnglish->text() : name;
}

void TFormNewName::SetSubstanceNames(int32_t LanguageNo, const QString& Value) {
    // An unknown number that is not the fallback language changes nothing. For the fallback
    // language the edit is written as well, and its signal carries the text on into the first row.
    if (const int row = RowOf(LanguageNo); row >= 0)
        StringGridLanguages->item(row, 1)->setText(Value);
    if (LanguageNo == TDataModuleLanguages::GetFallBackDBLanguageNo()) cxEditEnglish->setText(Value);
}

bool TFormNewName::CheckSubstanceNames() {
    for (int row = 0; row < fLanguages.size(); ++row) {
        // With Water as the English name and an empty second row, Water is looked up in the second
        // language too. The first name found ends the check, so there is one warning at a time.
        const QString name = SubstanceNames(fLanguages[row].No);
        if (UDBLanguages::NameExists(fNames, name, fLanguages[row].No)) {
            YRKComCtrls::YRKMessageDlg(
                Rtl::Format(T(u"Der Name '%s' existiert bereits in der Sprache %s."),
                            {name, StringGridLanguages->item(row, 0)->text()}),
                mtWarning, {mbOK}, 0);
            return false;
        }
    }
    return true;
}

void TFormNewName::done(int Result) {
    // Leaving before the base call keeps the dialog open after a failed check.
    if (!CanClose && Result == QDialog::Accepted && !CheckSubstanceNames()) return;
    TFormMinMax::done(Result);
}
