#include "core/controls/FormPageFormat.h"

#include "base/controls/NumEdit.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/rtl/Translate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}
} // namespace

TFormPageFormat::TFormPageFormat(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("FormPageFormat"));
    setWindowTitle(Tr("Seitenformat definieren"));
    EditName = new TYRKFilteredEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->SetNotAllowed(QStringLiteral("<>:\"/\\|?*"));
    EditWidth = new TFQNumEdit(this);
    EditWidth->setObjectName(QStringLiteral("EditWidth"));
    EditHeight = new TFQNumEdit(this);
    EditHeight->setObjectName(QStringLiteral("EditHeight"));
    auto* grid = new QGridLayout;
    auto label = [this](const char* Text, QWidget* Buddy) {
        auto* l = new QLabel(Tr(Text), this);
        l->setBuddy(Buddy);
        return l;
    };
    grid->addWidget(label("&Name:", EditName), 0, 0);
    grid->addWidget(EditName, 0, 1, 1, 2);
    grid->addWidget(label("&Breite:", EditWidth), 1, 0);
    grid->addWidget(EditWidth, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("cm"), this), 1, 2);
    grid->addWidget(label("&Hoehe:", EditHeight), 2, 0);
    grid->addWidget(EditHeight, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("cm"), this), 2, 2);
    ButtonOK = new QPushButton(Tr("&OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("&Abbrechen"), this);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}
