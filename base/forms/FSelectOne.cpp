/*
 * Builds a small modal list dialog whose entries a caller fills in, and keeps one shared instance
 * of it. OK and a double click on an entry both end in accept, Abbrechen ends in reject. Nothing
 * here empties the list between two uses, so a caller of the shared dialog clears the old options
 * before it adds new ones.
 */
#include "base/forms/FSelectOne.h"

#include "base/forms/YRKProcs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using YRKProcs::Scale;

TFormSelectOne::TFormSelectOne(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("FormSelectOne"));
    setWindowTitle(QStringLiteral("Auswahl"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(Scale(12));
    setFont(font);

    fListBox = new QListWidget(this);
    fListBox->setObjectName(QStringLiteral("ListBox"));
    fListBox->setMinimumSize(Scale(202), Scale(59));
    fListBox->setUniformItemSizes(true);
    fListBox->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(Scale(15)));
    fButtonOK = new QPushButton(QStringLiteral("OK"), this);
    fButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    fButtonOK->setDefault(true);
    fButtonCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(fButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(fButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fListBox, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fButtonOK);
    buttons->addWidget(fButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fListBox, 1);
    layout->addLayout(buttons);
    resize(Scale(337), Scale(252));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The top left corner goes to the centre of the free area minus half the dialog: at 337 by
        // 252 pixels on a free area of 1920 by 1040 that is (959 - 168, 519 - 125) = (791, 394).
        move(area.center() - rect().center());
    }
}

void TFormSelectOne::AddOption(const QString& Text) {
    fListBox->addItem(Text);
}

void TFormSelectOne::ClearOptions() {
    fListBox->clear();
}

QString TFormSelectOne::GetSelected() const {
    const QListWidgetItem* item = fListBox->currentItem();
    // The current item of a list can be unselected, so both conditions are tested.
    return item && item->isSelected() ? item->text() : QString();
}

namespace FSelectOne {

TFormSelectOne* FormSelectOne() {
    // The guarded pointer turns null when the dialog is deleted, and the next call then builds a
    // new one.
    static QPointer<TFormSelectOne> form;
    if (!form) {
        form = new TFormSelectOne;
        // Freed with the application, like the other shared windows.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form.data(), &QObject::deleteLater);
    }
    return form;
}

} // namespace FSelectOne
