/*
 * Asks the user for an existing file to open or for a composition name. A hook set beforehand
 * answers in place of the dialog, and its result is passed on as it is. Without a hook, the
 * question counts as cancelled where no box may be shown. A cancelled dialog leaves the caller's
 * values untouched; an accepted one overwrites them.
 */
#include "core/substances/dmAGADialogs.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/windows/NameDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

// Built at the first call, so a hook can be set even during static initialization; the setter
// assigns through the returned reference.
dmAGADialogs::TFileDialogHook& FileHook() {
    static dmAGADialogs::TFileDialogHook hook;
    return hook;
}

dmAGADialogs::TNameDialogHook& NameHook() {
    static dmAGADialogs::TNameDialogHook hook;
    return hook;
}

// "Caption|pattern|Caption|pattern" as the dialog's "Caption (pattern)" lines;
// patterns separated by ";" become blanks.
QStringList NameFilters(const QString& Filter) {
    const QStringList parts = Filter.split(u'|');
    QStringList filters;
    // "A|*.x;*.y|B|*.z" gives "A (*.x *.y)" and "B (*.z)"; a last caption without a pattern is
    // dropped, and an empty Filter gives no lines.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters.append(parts[i] + QStringLiteral(" (") + patterns + u')');
    }
    return filters;
}

} // namespace

bool TAGAFileDialog::Execute() {
    if (FileHook()) return FileHook()(*this);
    if (!YRKComCtrls::CanShowBox()) return false;
    QFileDialog dialog(YRKComCtrls::DialogOwner(), Rtl::Translate(Title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = NameFilters(Rtl::Translate(Filter));
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    dialog.setDefaultSuffix(DefaultExt);
    const QFileInfo start(FileName);
    if (!FileName.isEmpty()) {
        // A relative name only presets the file name and leaves the dialog's starting folder
        // alone.
        if (start.isAbsolute()) dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty()) return false;
    FileName = chosen;
    // Back to counting from 1: the second filter has index 1 and gives 2, one not found gives -1
    // and so 0.
    FilterIndex = int32_t(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

namespace dmAGADialogs {

void SetFileDialogHook(TFileDialogHook Hook) {
    FileHook() = std::move(Hook);
}

void SetNameDialogHook(TNameDialogHook Hook) {
    NameHook() = std::move(Hook);
}

bool AskName(const QString& Caption, QString& Name, int32_t MaxLength) {
    if (NameHook()) return NameHook()(Caption, Name);
    if (!YRKComCtrls::CanShowBox()) return false;
    TNameDialog dialog;
    dialog.SetCaption(Caption);
    dialog.SetIdent(Name);
    dialog.SetMaxLength(MaxLength);
    // Composition names are no file names.
    dialog.SetNotAllowed(QString());
    if (!dialog.Execute()) return false;
    Name = dialog.Ident();
    return true;
}

} // namespace dmAGADialogs
