#include "core/windows/UHelpAuthoring.h"

#include "base/help/UHelpProject.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkItems.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QDialogButtonBox* OkCancel(QDialog* ADialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, ADialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, ADialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, ADialog, &QDialog::reject);
    return buttons;
}

} // namespace

TFormHelpProject::TFormHelpProject(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("FormHelpProject"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Hilfeprojekt")));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    FLabel = new QLabel(this);
    FLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(FLabel);
}

void TFormHelpProject::SetHelpProject(THelpProject* Value) {
    FHelpProject = Value;
    Refresh();
}

void TFormHelpProject::SetHelpFileName(const QString& Value) {
    FHelpFileName = Value;
    Refresh();
}

void TFormHelpProject::SetActiveControl(QWidget* Value) {
    FActiveControl = Value;
    Refresh();
}

void TFormHelpProject::Refresh() {
    QStringList lines;
    if (FHelpProject) lines << FHelpProject->FileName();
    lines << FHelpFileName;
    if (FActiveControl) lines << FActiveControl->objectName();
    FLabel->setText(lines.join(u'\n'));
}

TFormEditInfoTemplateName::TFormEditInfoTemplateName(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("FormEditInfoTemplateName"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Name fuer die Vorlage eingeben")));
    auto* layout = new QVBoxLayout(this);
    FEdit = new QLineEdit(this);
    layout->addWidget(FEdit);
    layout->addWidget(OkCancel(this));
}

QString TFormEditInfoTemplateName::TemplateName() const {
    return FEdit->text().trimmed();
}

void TFormEditInfoTemplateName::SetTemplateName(const QString& Value) {
    FEdit->setText(Value);
}

TInfoTemplCalcModule::TInfoTemplCalcModule(QObject* AObject, QTextBrowser* ABrowser,
                                           const QString& ATemplateFile, const QString& ATempFile,
                                           const QString& AInfoImageFile, QWidget* AWindow)
    : FObject(AObject), FBrowser(ABrowser), FTemplateFile(ATemplateFile), FTempFile(ATempFile),
      FInfoImageFile(AInfoImageFile), FWindow(AWindow) {}

bool TInfoTemplCalcModule::Process(QString& ALastText, const QString& /*AProgramTemplateDir*/,
                                   bool /*AllowPrint*/) {
    QFile source(FTemplateFile);
    if (!source.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(source.readAll());
    if (FTempFile.isEmpty()) {
        QTemporaryFile temp(QDir::temp().filePath(QStringLiteral("fluvon_it_XXXXXX.htm")));
        temp.setAutoRemove(false);
        if (!temp.open()) return false;
        FTempFile = temp.fileName();
    }
    if (text == ALastText && QFile::exists(FTempFile)) return true;
    QSaveFile out(FTempFile);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(text.toUtf8());
    if (!out.commit()) return false;
    ALastText = text;
    if (FBrowser) {
        const QUrl url = QUrl::fromLocalFile(FTempFile);
        if (FBrowser->source() == url)
            FBrowser->reload();
        else
            FBrowser->setSource(url);
    }
    return true;
}
