#include "core/document/fCustomDifferentFilename.h"

#include "base/rtl/Translate.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormCustomDifferentFileName::TFormCustomDifferentFileName(QWidget* AOwner)
    : TFormMinMax(AOwner),
      fLabelMessage(new QLabel(Rtl::Translate(QStringLiteral(
                                   "Der Dateiname und die Kennung der Berechnung stimmen nicht "
                                   "ueberein.")),
                               this)),
      fRadioGroup(new QGroupBox(Rtl::Translate(QStringLiteral("Sie koennen")), this)),
      fRadioLayout(new QGridLayout(fRadioGroup)), fButtons(new QButtonGroup(this)),
      fEditIdentifiedName(new QLineEdit(fRadioGroup)), fEditFileName(new QLineEdit(fRadioGroup)),
      fButtonOk(new QPushButton(Rtl::Translate(QStringLiteral("OK")), this)),
      fButtonCancel(new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), this)) {
    setObjectName(QStringLiteral("FormCustomDifferentFileName"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Hinweis")));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    fLabelMessage->setObjectName(QStringLiteral("LabelMessage"));
    fLabelMessage->setWordWrap(true);
    fRadioGroup->setObjectName(QStringLiteral("RadioGroup"));
    fEditIdentifiedName->setObjectName(QStringLiteral("EditIdentifiedName"));
    fEditIdentifiedName->setReadOnly(true);
    fEditFileName->setObjectName(QStringLiteral("EditFileName"));
    fEditFileName->setReadOnly(true);
    fButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    fButtonOk->setDefault(true);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    fRadioLayout->setColumnMinimumWidth(0, Scale(16));
    fRadioLayout->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fButtonOk);
    buttons->addWidget(fButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fLabelMessage);
    layout->addWidget(fRadioGroup);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(fButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(fButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) ItemIndexChanged();
    });

    SetItems({QStringLiteral("Die Datei unter dem Namen der Kennung speichern."),
              QStringLiteral("Keine Aenderung vornehmen.")});
    resize(Scale(420), sizeHint().height());
}

TFormCustomDifferentFileName::~TFormCustomDifferentFileName() = default;

void TFormCustomDifferentFileName::SetFileName(const QString& AValue) {
    FFileName = AValue;
    fEditFileName->setText(AValue);
}

void TFormCustomDifferentFileName::SetIdentifiedName(const QString& AValue) {
    FIdentifiedName = AValue;
    fEditIdentifiedName->setText(AValue);
}

tdfAnswer TFormCustomDifferentFileName::GetAnswer() const {
    return dfKeepAsItIs;
}

void TFormCustomDifferentFileName::SetAnswer(tdfAnswer) {}

QStringList TFormCustomDifferentFileName::Items() const {
    QStringList texts;
    for (const QRadioButton* button : fRadioButtons)
        texts.append(button->text());
    return texts;
}

int32_t TFormCustomDifferentFileName::ItemIndex() const {
    return fButtons->checkedId();
}

bool TFormCustomDifferentFileName::SetItemIndex(int32_t AIndex) {
    if (QRadioButton* button = RadioButton(AIndex)) {
        button->setChecked(true);
        return true;
    }
    // A group that must keep one button checked cannot be emptied otherwise.
    fButtons->setExclusive(false);
    for (QRadioButton* button : fRadioButtons)
        button->setChecked(false);
    fButtons->setExclusive(true);
    ItemIndexChanged();
    return false;
}

QRadioButton* TFormCustomDifferentFileName::RadioButton(int32_t AIndex) const {
    return AIndex >= 0 && AIndex < static_cast<int32_t>(fRadioButtons.size())
               ? fRadioButtons[static_cast<std::size_t>(AIndex)]
               : nullptr;
}

void TFormCustomDifferentFileName::SetItems(const QStringList& ATexts) {
    for (QRadioButton* button : fRadioButtons) {
        fButtons->removeButton(button);
        delete button;
    }
    fRadioButtons.clear();
    // Each name below the item that keeps it, indented.
    int row = 0;
    for (qsizetype i = 0; i < ATexts.size(); ++i) {
        auto* button = new QRadioButton(Rtl::Translate(ATexts.at(i)), fRadioGroup);
        button->setObjectName(QStringLiteral("RadioItem%1").arg(i));
        fButtons->addButton(button, static_cast<int>(i));
        fRadioLayout->addWidget(button, row++, 0, 1, 2);
        fRadioButtons.push_back(button);
        if (i == 0) fRadioLayout->addWidget(fEditIdentifiedName, row++, 1);
        if (i == 1) fRadioLayout->addWidget(fEditFileName, row++, 1);
    }
    ItemIndexChanged();
}
