#include "base/forms/CommonDialogFolders.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace CommonDialogFolders {
namespace {

QString& LastFolder() {
    static QString folder;
    return folder;
}

bool SameFolder(const QDir& A, const QString& B) {
    return QFileInfo(A.absolutePath()).canonicalFilePath() == QFileInfo(B).canonicalFilePath();
}

// Sets the start of each file dialog as it is shown and notes what is chosen.
class TWatcher : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(Watched)) Prepare(*dialog);
        return false;
    }

private:
    void Prepare(QFileDialog& Dialog) {
        if (Dialog.property(cPrepared).toBool()) return;
        Dialog.setProperty(cPrepared, true);
        connect(&Dialog, &QFileDialog::filesSelected, &Dialog,
                [](const QStringList& Files) {
                    if (!Files.isEmpty()) Remember(Files.first());
                });
        connect(&Dialog, &QFileDialog::fileSelected, &Dialog,
                [](const QString& File) { Remember(File); });
        const QDir shown = Dialog.directory();
        if (!SameFolder(shown, QDir::currentPath()) &&
            !SameFolder(shown, QCoreApplication::applicationDirPath()))
            return;
        const QStringList proposed = Dialog.selectedFiles();
        Dialog.setDirectory(StartFolder());
        if (Dialog.fileMode() != QFileDialog::Directory && !proposed.isEmpty())
            if (const QFileInfo file(proposed.first()); !file.isDir())
                Dialog.selectFile(file.fileName());
    }

    static constexpr const char* cPrepared = "StartFolderPrepared";
};

} // namespace

QString StartFolder() {
    if (const QString& last = LastFolder(); !last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void Remember(const QString& FileOrFolder) {
    if (FileOrFolder.isEmpty()) return;
    const QFileInfo info(FileOrFolder);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (QFileInfo(folder).isDir()) LastFolder() = folder;
}

void Install() {
    static QPointer<TWatcher> watcher;
    if (watcher || !qApp) return;
    watcher = new TWatcher(qApp);
    qApp->installEventFilter(watcher);
}

} // namespace CommonDialogFolders
