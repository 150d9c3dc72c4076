#include "core/windows/fAutentication.h"

#include "base/rtl/Translate.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromLatin1(Text));
}

} // namespace

TfAuthentication::TfAuthentication(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("fAuthentication"));
    setWindowTitle(Tr("Connecting..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    const int icon = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(icon, icon));
    LabelHeader = new QLabel(Tr("Authentication for proxy server "), this);
    LabelHeader->setObjectName(QStringLiteral("LabelHeader"));
    QFont bold = LabelHeader->font();
    bold.setBold(true);
    LabelHeader->setFont(bold);

    LabelUsername = new QLabel(Tr("Username:"), this);
    LabelUsername->setObjectName(QStringLiteral("LabelUsername"));
    EditUsername = new QLineEdit(this);
    EditUsername->setObjectName(QStringLiteral("EditUsername"));
    LabelUsername->setBuddy(EditUsername);
    LabelPassword = new QLabel(Tr("Password:"), this);
    LabelPassword->setObjectName(QStringLiteral("LabelPassword"));
    MaskEditPassword = new QLineEdit(this);
    MaskEditPassword->setObjectName(QStringLiteral("MaskEditPassword"));
    MaskEditPassword->setEchoMode(QLineEdit::Password);
    MaskEditPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    LabelPassword->setBuddy(MaskEditPassword);
    for (QLineEdit* edit : {EditUsername, MaskEditPassword})
        edit->setMinimumWidth(Scale(200));

    ButtonOK = new QPushButton(Tr("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setAutoDefault(false);
    for (QPushButton* button : {ButtonOK, ButtonCancel})
        button->setMinimumWidth(Scale(80));
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* header = new QHBoxLayout;
    header->addWidget(Image1);
    header->addWidget(LabelHeader, 1);
    auto* fields = new QGridLayout;
    fields->addWidget(LabelUsername, 0, 0);
    fields->addWidget(EditUsername, 0, 1);
    fields->addWidget(LabelPassword, 1, 0);
    fields->addWidget(MaskEditPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(header);
    layout->addLayout(fields);
    layout->addSpacing(Scale(6));
    layout->addLayout(buttons);
}

QString TfAuthentication::UserName() const {
    return EditUsername->text();
}

void TfAuthentication::SetUserName(const QString& Value) {
    EditUsername->setText(Value);
}

QString TfAuthentication::Password() const {
    return MaskEditPassword->text();
}

void TfAuthentication::SetPassword(const QString& Value) {
    MaskEditPassword->setText(Value);
}

void TfAuthentication::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    EditUsername->setFocus();
    QApplication::alert(this, 1000);
}
