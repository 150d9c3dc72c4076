/*
 * Asks for one substance name and its language and keeps the dialog open while that pair already
 * exists. The text drives the OK button through UpdateOk, and done is the gate both buttons pass,
 * where an accepted name is checked against the name table unless CanClose is set. The result is
 * read back through SubstanceName and LanguageId.
 */
#include "editors/PropertyDbEditor/fNewAlias.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

} // namespace

TFormNewAlias::TFormNewAlias(const TDBLanguages& Languages, TClientDataSet* Names, QWidget* AOwner)
    : TFormMinMax(AOwner), fNames(Names) {
    setObjectName(QStringLiteral("FormNewAlias"));
    setWindowTitle(T(u"Stoffname"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    auto* layout = new QVBoxLayout(this);
    LabelName = new QLabel(T(u"Stoffname:"), this);
    cxEditName = new QLineEdit(this);
    cxEditName->setObjectName(QStringLiteral("cxEditName"));
    // The limit also cuts text set by SetSubstanceName, not just typed text.
    cxEditName->setMaxLength(60);
    LabelName->setBuddy(cxEditName);
    LabelLanguage = new QLabel(T(u"Sprache:"), this);
    ComboBoxLanguage = new QComboBox(this);
    ComboBoxLanguage->setObjectName(QStringLiteral("ComboBoxLanguage"));
    // The language number is kept as item data, so LanguageId does not depend on the order of the
    // list.
    for (const TDBLanguage& l : Languages)
        ComboBoxLanguage->addItem(l.Name, l.No);
    LabelLanguage->setBuddy(ComboBoxLanguage);
    layout->addWidget(LabelName);
    layout->addWidget(cxEditName);
    layout->addWidget(LabelLanguage);
    layout->addWidget(ComboBoxLanguage);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOK = new QPushButton(T(u"OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(T(u"Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);
    setTabOrder(cxEditName, ComboBoxLanguage);
    setTabOrder(ComboBoxLanguage, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancel);
    connect(cxEditName, &QLineEdit::textChanged, this, &TFormNewAlias::UpdateOk);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged has not been emitted for the empty edit, so OK has to be switched off by hand
    // here.
    UpdateOk();
    setMinimumWidth(350);
    setFixedHeight(210);
    resize(350, 210);
}

void TFormNewAlias::UpdateOk() {
    // Blanks alone do not count as a name, though SubstanceName returns the text untrimmed.
    ButtonOK->setEnabled(!cxEditName->text().trimmed().isEmpty());
}

QString TFormNewAlias::SubstanceName() const {
    return cxEditName->text();
}

void TFormNewAlias::SetSubstanceName(const QString& Value) {
    cxEditName->setText(Value);
    UpdateOk();
}

int32_t TFormNewAlias::LanguageId() const {
    return ComboBoxLanguage->currentIndex() >= 0 ? ComboBoxLanguage->currentData().toInt() : -1;
}

void TFormNewAlias::SetLanguageId(int32_t Value) {
    // findData gives -1 for a number not in the list. That clears the selection, and LanguageId
    // then returns -1 as well.
    ComboBoxLanguage->setCurrentIndex(ComboBoxLanguage->findData(Value));
}

void TFormNewAlias::done(int Result) {
    // Returning without the base call is what keeps the dialog open, with the text still in place
    // for correction. Cancel skips the check.
    if (!CanClose && Result == QDialog::Accepted &&
        UDBLanguages::NameExists(fNames, SubstanceName(), LanguageId())) {
        YRKComCtrls::YRKMessageDlg(Rtl::Format(T(u"Der Name '%s' existiert bereits in der Sprache %s."),
                                               {SubstanceName(), ComboBoxLanguage->currentText()}),
                                   mtWarning, {mbOK}, 0);
        return;
    }
    TFormMinMax::done(Result);
}
