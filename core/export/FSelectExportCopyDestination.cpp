/*
 * Offers the private and the public template folder as the target of a copy and turns the choice
 * into a path. The constructor enables each button by the folder's permissions and then preselects
 * one through SelectPrivate. GetCopyPath reads the buttons and asks the main options for the path
 * anew at each call, whether or not the dialog was accepted.
 */
#include "core/export/FSelectExportCopyDestination.h"

#include "base/rtl/Translate.h"
#include "core/windows/UMainOptions.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Both rights are needed: a folder that lets files be changed but not created, or the reverse,
// cannot be chosen.
bool Writable(TFilePermissions& P) { return P.CanWrite && P.CanCreate; }
} // namespace

TFormSelectExportCopyDestination::TFormSelectExportCopyDestination(QWidget* Parent)
    : QDialog(Parent) {
    setObjectName(QStringLiteral("FormSelectExportCopyDestination"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Ziel waehlen")));
    auto* layout = new QVBoxLayout(this);
    FPrivate = new QRadioButton(Rtl::Translate(QStringLiteral("Privater Vorlagenordner")), this);
    FPrivate->setObjectName(QStringLiteral("RadioButtonPrivate"));
    FPublic = new QRadioButton(Rtl::Translate(QStringLiteral("Oeffentlicher Vorlagenordner")), this);
    FPublic->setObjectName(QStringLiteral("RadioButtonPublic"));
    TMainOptions* options = UMainOptions::MainOptions();
    FPrivate->setEnabled(Writable(options->PermissionsPrivate()));
    FPublic->setEnabled(Writable(options->PermissionsPublic()));
    layout->addWidget(FPrivate);
    layout->addWidget(FPublic);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Rtl::Translate(QStringLiteral("OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(Rtl::Translate(QStringLiteral("Abbrechen")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Has to follow the setEnabled calls, because SelectPrivate looks at the enabled state. With
    // both folders refused nothing gets checked, and GetCopyPath returns an empty string even
    // after OK.
    SelectPrivate(true);
}

void TFormSelectExportCopyDestination::SelectPrivate(bool Private) {
    QRadioButton* wanted = Private ? FPrivate : FPublic;
    QRadioButton* other = Private ? FPublic : FPrivate;
    // Falls back to the other folder when the wanted one is disabled. The buttons share a parent
    // and so exclude each other: checking one unchecks the other.
    if (wanted->isEnabled()) wanted->setChecked(true);
    else if (other->isEnabled()) other->setChecked(true);
}

QString TFormSelectExportCopyDestination::GetCopyPath() const {
    TMainOptions* options = UMainOptions::MainOptions();
    QString path;
    if (FPrivate->isChecked() && FPrivate->isEnabled()) path = options->TempPath(true);
    else if (FPublic->isChecked() && FPublic->isEnabled()) path = options->TempPath(false);
    // The test for an empty path cannot be dropped, since a QDir made from an empty string means
    // the current directory, which would pass as existing.
    if (path.isEmpty() || !QDir(path).exists()) return {};
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}
