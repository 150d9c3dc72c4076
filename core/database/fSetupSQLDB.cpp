#include "core/database/fSetupSQLDB.h"

#include "base/rtl/Translate.h"
#include "core/windows/UMainOptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct TOptionBinding {
    const char16_t* Caption;
    bool (TMainOptions::*Get)() const;
    void (TMainOptions::*Set)(bool);
};

const std::array<TOptionBinding, 8> cOptions{{
    {u"Mediendatenbank", &TMainOptions::PropertiesSQLOnline, &TMainOptions::SetPropertiesSQLOnline},
    {u"Werkstoffdatenbank", &TMainOptions::MaterialsSQLOnline,
     &TMainOptions::SetMaterialsSQLOnline},
    {u"Stellventildatenbank", &TMainOptions::ControlValvesSQLOnline,
     &TMainOptions::SetControlValvesSQLOnline},
    {u"Wirkdruckgeberdatenbank", &TMainOptions::FlowMeterSQLOnline,
     &TMainOptions::SetFlowMeterSQLOnline},
    {u"Sicherheitsventildatenbank", &TMainOptions::SafetyValvesSQLOnline,
     &TMainOptions::SetSafetyValvesSQLOnline},
    {u"Rohrleitungswiderstaende", &TMainOptions::ZetaValuesSQLOnline,
     &TMainOptions::SetZetaValuesSQLOnline},
    {u"Berstscheibendatenbank", &TMainOptions::RuptureDiscSQLOnline,
     &TMainOptions::SetRuptureDiscSQLOnline},
    {u"Normmotorentabelle", &TMainOptions::PumpMotorSQLOnline,
     &TMainOptions::SetPumpMotorSQLOnline},
}};

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

} // namespace

TFormSetupSQLDB::TFormSetupSQLDB(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormSetupSQLDB"));
    setWindowTitle(T(u"SQL Setup"));
    TMainOptions* options = UMainOptions::MainOptions();
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(T(u"SQL-Datenbank als Quelle"), this);
    auto* boxes = new QVBoxLayout(group);
    for (size_t i = 0; i < cOptions.size(); ++i) {
        CheckBoxes[i] = new QCheckBox(T(cOptions[i].Caption), group);
        CheckBoxes[i]->setChecked((options->*cOptions[i].Get)());
        boxes->addWidget(CheckBoxes[i]);
    }
    layout->addWidget(group);
    layout->addWidget(new QLabel(T(u"Datenbank-Pfad"), this));
    EditDBPath = new QLineEdit(options->SQLDBPath(), this);
    layout->addWidget(EditDBPath);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ButtonOK = new QPushButton(T(u"OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(T(u"Abbrechen"), this);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSetupSQLDB::~TFormSetupSQLDB() = default;

void TFormSetupSQLDB::done(int Result) {
    if (Result == QDialog::Accepted) {
        TMainOptions* options = UMainOptions::MainOptions();
        options->BeginUpdate();
        for (size_t i = 0; i < cOptions.size(); ++i)
            (options->*cOptions[i].Set)(CheckBoxes[i]->isChecked());
        options->SetSQLDBPath(EditDBPath->text());
        options->EndUpdate();
    }
    TFormMinMax::done(Result);
}
