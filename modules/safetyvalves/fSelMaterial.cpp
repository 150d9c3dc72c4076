#include "modules/safetyvalves/fSelMaterial.h"

#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/database/DMSiVDB.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

TFormSelMaterial::TFormSelMaterial(QWidget* AOwner)
    : TFormMinMax(AOwner), fTable(DMSiVDB::DataModuleSIVDB()->SIVMaterial) {
    setObjectName(QStringLiteral("FormSelMaterial"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    setWindowTitle(T(u"Material nicht gefunden"));
    OldIndexFieldName = fTable->IndexFieldNames();
    fTable->SetIndexFieldNames(QStringLiteral("GermanName"));

    auto* layout = new QVBoxLayout(this);
    auto* explanation = new QLabel(
        T(u"Das von ihnen gewaehlte Material ist nicht in der Datenbank vorhanden. Sie koennen "
          u"entweder das Material in die Datenbank einfuegen, das Material aus der Datenbank "
          u"auswaehlen oder die Materialdaten verwerfen."),
        this);
    explanation->setObjectName(QStringLiteral("LabelExplanation"));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    auto* groupNew = new QGroupBox(T(u"Neues Material eintragen"), this);
    groupNew->setObjectName(QStringLiteral("GroupBoxNew"));
    auto* rowNew = new QHBoxLayout(groupNew);
    fEditMaterial = new QLineEdit(groupNew);
    fEditMaterial->setObjectName(QStringLiteral("EditMaterial"));
    fEditMaterial->setMinimumWidth(Scale(220));
    fButtonNew = NewButton(groupNew, "ButtonNew", T(u"Eintragen"));
    fButtonNew->setEnabled(false);
    rowNew->addWidget(fEditMaterial, 1);
    rowNew->addWidget(fButtonNew);
    layout->addWidget(groupNew);

    auto* groupDB = new QGroupBox(T(u"Material aus Datenbank benutzen"), this);
    groupDB->setObjectName(QStringLiteral("GroupBoxDB"));
    auto* rowDB = new QHBoxLayout(groupDB);
    auto* label = new QLabel(T(u"Material waehlen"), groupDB);
    label->setObjectName(QStringLiteral("LabelChoose"));
    fComboMaterial = new QComboBox(groupDB);
    fComboMaterial->setObjectName(QStringLiteral("ComboMaterial"));
    fComboMaterial->setMinimumWidth(Scale(220));
    fComboMaterial->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label->setBuddy(fComboMaterial);
    {
        TClientDataSet list;
        list.CloneCursor(fTable, true);
        list.SetIndexFieldNames(QStringLiteral("GermanName"));
        TField* name = list.FieldByName(QStringLiteral("GermanName"));
        for (list.First(); !list.Eof(); list.Next())
            if (!name->AsString().isEmpty()) fComboMaterial->addItem(name->AsString());
    }
    fComboMaterial->setCurrentIndex(-1);
    fButtonDB = NewButton(groupDB, "ButtonDB", T(u"OK"));
    // Without a choice there is no name to take.
    fButtonDB->setEnabled(false);
    rowDB->addWidget(label);
    rowDB->addWidget(fComboMaterial, 1);
    rowDB->addWidget(fButtonDB);
    layout->addWidget(groupDB);

    auto* groupSkip = new QGroupBox(T(u"Materialdaten verwerfen"), this);
    groupSkip->setObjectName(QStringLiteral("GroupBoxSkip"));
    auto* rowSkip = new QHBoxLayout(groupSkip);
    auto* labelSkip =
        new QLabel(T(u"Die Materialdaten werden nicht in die Datenbank eingetragen"), groupSkip);
    labelSkip->setObjectName(QStringLiteral("LabelSkip"));
    fButtonSkip = NewButton(groupSkip, "ButtonSkip", T(u"Uebergehen"));
    rowSkip->addWidget(labelSkip, 1);
    rowSkip->addWidget(fButtonSkip);
    layout->addWidget(groupSkip);
    layout->addStretch();

    connect(fEditMaterial, &QLineEdit::textChanged, this,
            [this] { fButtonNew->setEnabled(!MaterialName().isEmpty()); });
    connect(fComboMaterial, &QComboBox::currentIndexChanged, this,
            [this](int Index) { SelectMaterial(Index); });
    connect(fButtonNew, &QPushButton::clicked, this, [this] { ButtonNewClick(); });
    connect(fButtonDB, &QPushButton::clicked, this, [this] { ButtonDBClick(); });
    connect(fButtonSkip, &QPushButton::clicked, this, [this] { ButtonSkipClick(); });
    setTabOrder(fEditMaterial, fButtonNew);
    setTabOrder(fButtonNew, fComboMaterial);
    setTabOrder(fComboMaterial, fButtonDB);
    setTabOrder(fButtonDB, fButtonSkip);
    resize(Scale(520), sizeHint().height());
}

TFormSelMaterial::~TFormSelMaterial() {
    try {
        fTable->SetIndexFieldNames(OldIndexFieldName);
    } catch (const Exception&) {
        // A table whose order cannot be set back keeps the dialog's.
    }
}

QString TFormSelMaterial::MaterialName() const {
    return fEditMaterial->text().trimmed();
}

void TFormSelMaterial::SetMaterialName(const QString& Value) {
    fEditMaterial->setText(Value);
}

void TFormSelMaterial::SelectMaterial(int Index) {
    fButtonDB->setEnabled(Index >= 0);
    if (Index < 0) return;
    fTable->Locate(QStringLiteral("GermanName"), fComboMaterial->itemText(Index));
}

void TFormSelMaterial::ButtonNewClick() {
    if (MaterialName().isEmpty()) return;
    accept();
}

void TFormSelMaterial::ButtonDBClick() {
    if (fComboMaterial->currentIndex() < 0) return;
    SetMaterialName(fComboMaterial->currentText());
    accept();
}

void TFormSelMaterial::ButtonSkipClick() {
    reject();
}
