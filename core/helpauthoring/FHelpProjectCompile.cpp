// The help project editor's compile, checks, exports and import.
//
// The compile never edits the author's pages: the language's source folder
// is copied to a temporary folder, the changed pages are marked and the pages
// listed twice in the contents are duplicated there, and the help compiler
// runs on that copy directly (an argument list, no shell) before the copy is
// removed again. A crash can therefore leave at most a stray temporary folder,
// never a marked or duplicated page among the author's files.
#include "core/helpauthoring/FHelpProject.h"

#include "base/forms/FLinkErrors.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/HtmlHelpApi.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpFileList.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHelpTopic.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncLists.h"
#include "base/units/CalcTypes.h"
#include "core/helpauthoring/FFileCompare.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"
#include "core/helpauthoring/FHelpTreeDialogs.h"
#include "core/windows/dmLanguage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QString cCheckSumSection = QStringLiteral("HelpSource");
const QString cCompilerSection = QStringLiteral("Help");
const QString cCompilerKey = QStringLiteral("HelpCompiler");
// Prefix of the temporary page names. A number and the original name follow, so the first copy of
// page.htm is _Copied_for_TOC_1_page.htm.
const QString cCopiedForTOC = QStringLiteral("_Copied_for_TOC_");
const QString cCompileLog = QStringLiteral("compile.log");
const QString cMarkerPicture = QStringLiteral("images/modifiziert.gif");

QString Tr(const char* AText) {
    return Rtl::Translate(QString::fromUtf8(AText));
}

// Opens a log section and closes it when the scope ends, also by an exception.
class TCompileLogSection {
public:
    // The form is held by reference and has to outlive the section. The composed name is stored
    // because EndSection must get exactly the name that BeginSection got.
    TCompileLogSection(TFormHelpProject& AForm, const char* AMethod)
        : fForm(AForm), fName(QStringLiteral("TFormHelpProject.") + QLatin1String(AMethod)) {
        fForm.BeginSection(fName);
    }
    ~TCompileLogSection() { fForm.EndSection(fName); }
    TCompileLogSection(const TCompileLogSection&) = delete;
    TCompileLogSection& operator=(const TCompileLogSection&) = delete;

private:
    TFormHelpProject& fForm;
    QString fName;
};

// The hourglass for the scope.
class TWaitCursor {
public:
    TWaitCursor() {
        // Override cursors exist only in a process with a QApplication. Under a plain
        // QCoreApplication, or with no application object at all, the class does nothing, and fSet
        // tells the destructor so.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // Qt stacks override cursors, so scopes may nest, but each set needs its own restore.
            // Copying is deleted because a copy would restore a second time.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            fSet = true;
        }
    }
    ~TWaitCursor() {
        if (fSet) QApplication::restoreOverrideCursor();
    }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    bool fSet = false;
};

// Runs the work when the scope ends, whatever happens before.
class TFinally {
public:
    explicit TFinally(std::function<void()> AWork) : fWork(std::move(AWork)) {}
    ~TFinally() {
        // A destructor that lets an exception out ends the program, above all while another
        // exception is already unwinding the stack. The work's exceptions are therefore swallowed
        // here, and work that has to report a failure must do so itself.
        try {
            if (fWork) fWork();
        } catch (...) {
        }
    }
    TFinally(const TFinally&) = delete;
    TFinally& operator=(const TFinally&) = delete;

private:
    std::function<void()> fWork;
};

// Ends a progress when the scope ends.
class TCompileProgress {
public:
    TCompileProgress(TFormHelpProject& AForm, const QString& AText, int32_t ASteps) : fForm(AForm) {
        fForm.ProgressBegin(AText, ASteps);
    }
    ~TCompileProgress() { fForm.ProgressEnd(); }
    TCompileProgress(const TCompileProgress&) = delete;
    TCompileProgress& operator=(const TCompileProgress&) = delete;

private:
    TFormHelpProject& fForm;
};

// Decides by the suffix after the last dot, ignoring case: INDEX.HTM and a.html are pages,
// page.htm.bak is not.
bool IsPage(const QString& AFileName) {
    const QString suffix = QFileInfo(AFileName).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

// Every page below the folder, recursively.
QStringList PagesBelow(const QString& AFolder) {
    QStringList pages;
    QDirIterator it(AFolder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (IsPage(file)) pages << file;
    }
    // QDirIterator promises no order. Sorting gives the callers the same sequence on each run and
    // platform.
    pages.sort();
    return pages;
}

// The key of a page below "HelpSource": its path relative to the source
// folder of the compiled language, with "\\".
QString CheckSumKey(const QString& AFileName) {
    return StrFunc::RelPath(
        AFileName,
        HelpFunc::HlpInfoClass().HlpSourceDir(TFormHelpProject::CompileLanguage()), true);
}

// An empty result can mean an empty file or one that could not be opened. Callers that must tell
// the two apart pass AOk, as the compile does for the contents file and the log.
QByteArray ReadAll(const QString& AFileName, bool* AOk = nullptr) {
    QFile file(AFileName);
    const bool ok = file.open(QIODevice::ReadOnly);
    if (AOk) *AOk = ok;
    return ok ? file.readAll() : QByteArray();
}

// Creates the missing folders of the path first and replaces an existing file completely. A short
// write, for instance on a full disk, gives false as well as a failed open.
bool WriteAll(const QString& AFileName, const QByteArray& AData) {
    QDir().mkpath(QFileInfo(AFileName).absolutePath());
    QFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(AData) == AData.size() && file.flush();
}

// Copies the folder with its subfolders; false when a file could not be
// copied.
bool CopyFolder(const QString& ASource, const QString& ATarget) {
    // The target should be a fresh folder, since QFile::copy refuses to overwrite and a file
    // already there would turn the result to false. Folders are made on demand for the files in
    // them, so an empty subfolder does not appear in the copy.
    const QDir source(ASource);
    if (!source.exists() || !QDir().mkpath(ATarget)) return false;
    bool ok = true;
    QDirIterator it(ASource, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(ATarget).filePath(source.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // The copy stands before the && on purpose. The other way round, the first failure would
        // short-circuit the rest and leave all later files uncopied.
        ok = QFile::copy(file, target) && ok;
    }
    return ok;
}

// A path as the help's own platform compares paths: letter case ignored.
QString Comparable(const QString& AFileName) {
    // Turns C:\Help\A.htm into c:/help/a.htm. The result serves for comparing only: on a file
    // system that distinguishes letter case, the lowered path may not open the file.
    return QDir::cleanPath(QDir::fromNativeSeparators(QString(AFileName).replace(u'\\', u'/')))
        .toLower();
}

// Depth first, a parent before its children and siblings from top to bottom, just as a fully
// expanded tree reads. The compile depends on this order, because the first entry of a page keeps
// the page and later ones get copies. A null tree gives an empty list.
QList<QTreeWidgetItem*> ItemsInDisplayOrder(const QTreeWidget* ATree) {
    QList<QTreeWidgetItem*> items;
    // A std::function rather than auto, because the lambda has to call itself.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* AItem) {
        for (int i = 0; i < AItem->childCount(); ++i) {
            items << AItem->child(i);
            walk(AItem->child(i));
        }
    };
    if (ATree) walk(ATree->invisibleRootItem());
    return items;
}

// Counts the ancestors. QTreeWidgetItem::parent() is null for a top-level item, since the
// invisible root is not reported, so such an item has depth 0 and its child depth 1.
int32_t Depth(const QTreeWidgetItem* AItem) {
    int32_t depth = 0;
    for (const QTreeWidgetItem* p = AItem->parent(); p; p = p->parent())
        ++depth;
    return depth;
}

// A line of a project file that opens a section.
bool IsSectionHeader(const QString& ALine) {
    // Trimming also removes the carriage return that stays at the line's end when a file with
    // Windows line ends is split at the line feed.
    const QString line = ALine.trimmed();
    return line.startsWith(u'[') && line.endsWith(u']');
}

// The copy of a project file handed to the compiler: "[MAP]" lines with
// blanks where the project has tabs (chmcmd ignores a line whose name and
// number a tab separates), and the temporary pages added to "[FILES]".
QString CompilerProjectText(const QString& AText, const QStringList& AExtraFiles) {
    QStringList lines = AText.split(u'\n');
    QString section;
    // Without extra pages the section counts as done from the start, so no empty "[FILES]" section
    // is appended at the end.
    bool filesDone = AExtraFiles.isEmpty();
    for (int i = 0; i < lines.size(); ++i) {
        QString& line = lines[i];
        if (IsSectionHeader(line)) {
            section = line.trimmed().toUpper();
            if (section == QLatin1String("[FILES]") && !filesDone) {
                // The inserted lines take over the line end of the header. It must be read before
                // the first insert, because inserting can move the list's storage and make the
                // reference "line" invalid.
                const QString end = line.endsWith(u'\r') ? QStringLiteral("\r") : QString();
                for (int k = 0; k < AExtraFiles.size(); ++k)
                    lines.insert(i + 1 + k, QString(AExtraFiles[k]).replace(u'\\', u'/') + end);
                // Skips the lines just inserted, which already have their final form. With the
                // header at index 5 and two extra pages, they land at 6 and 7, i becomes 7, and
                // the loop goes on at 8.
                i += static_cast<int>(AExtraFiles.size());
                filesDone = true;
            }
            continue;
        }
        if (section == QLatin1String("[MAP]")) line.replace(u'\t', u' ');
        // chmcmd finds files only by paths with "/"; titles and window
        // captions keep their text.
        if (section == QLatin1String("[WINDOWS]")) continue;
        // The title is the one option whose text is kept. The other options fall through to the
        // replacement below, so a value such as sub\toc.hhc becomes sub/toc.hhc.
        const qsizetype eq = line.indexOf(u'=');
        if (section == QLatin1String("[OPTIONS]") && eq > 0 &&
            line.left(eq).trimmed().compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0)
            continue;
        line.replace(u'\\', u'/');
    }
    // The project has no "[FILES]" header, so the section is added at the end with the temporary
    // pages in it.
    if (!filesDone) {
        lines << QStringLiteral("[FILES]");
        for (const QString& file : AExtraFiles)
            lines << QString(file).replace(u'\\', u'/');
    }
    return lines.join(u'\n');
}

// The contents handed to the compiler: the pages' paths with "/".
QString CompilerContentsText(QString AText) {
    // Three groups: the text up to the opening quote, the path, and the closing quote. Static, so
    // that the expression is compiled once.
    static const QRegularExpression local(
        QStringLiteral("(<param\\s+name=\"Local\"\\s+value=\")([^\"]*)(\")"),
        QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype last = 0;
    for (auto it = local.globalMatch(AText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Copies the text between two paths unchanged and rewrites just the path, so backslashes
        // in entry names survive. For value="sub\page.htm" only the part between the quotes
        // becomes sub/page.htm. "last" marks the end of what has been taken over, and the rest
        // follows after the loop.
        result += AText.mid(last, match.capturedStart(2) - last);
        result += QString(match.captured(2)).replace(u'\\', u'/');
        last = match.capturedEnd(2);
    }
    return result + AText.mid(last);
}

// The value of an option of a project file's text; empty without one.
QString OptionOf(const QString& AText, const QString& AKey) {
    // The first line with the key wins, whatever section it stands in. Blanks around the key and
    // the value are dropped and the key's letter case is ignored: "compiled file = a.chm" gives
    // a.chm for "Compiled File".
    for (const QString& line : AText.split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed().compare(AKey, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

// One contents entry whose page occurs a second time during a compile.
struct TDoubleEntry {
    // Not owned. This is the entry's real topic, which is put back into the tree after the
    // contents for the compiler are written.
    THelpTopic* FOriginalHelpTopic = nullptr;
    // Owned here while the tree item merely points to it. The item must get its original topic
    // back before this entry is destroyed, or it would keep a dangling pointer. When the vector
    // grows, the pointer moves but the topic stays at its address.
    std::unique_ptr<THelpTopic> FCopiedHelpTopic;
    QTreeWidgetItem* FTreeNode = nullptr;
};

} // namespace

// ---- Commands ----

void TFormHelpProject::CreateCompileActions() {
    // Creates one action, stores it in the member passed by reference and appends it to
    // MenuExtras, so the order of the calls below is the order in the menu. MenuExtras, BarMain
    // and CheckBoxMarkChanged must exist before this method runs.
    auto action = [this](QAction*& AAction, const char* AName, const char* ACaption,
                         std::function<void()> AExecute, const char* AHint = nullptr) {
        AAction = new QAction(Tr(ACaption), this);
        AAction->setObjectName(QLatin1String(AName));
        if (AHint) AAction->setToolTip(Tr(AHint));
        // AExecute is captured by value, because the parameter is gone by the time the action is
        // triggered. With "this" as context object, the connection ends together with the form.
        connect(AAction, &QAction::triggered, this, [AExecute] { AExecute(); });
        MenuExtras->addAction(AAction);
    };
    MenuExtras->addSeparator();
    action(ActionCompile, "ActionCompile", "Projekt kompilieren",
           [this] { ActionCompileExecute(); });
    action(ActionCallHelpCompiler, "ActionCallHelpCompiler", "HelpCompiler starten",
           [this] { ActionCallHelpCompilerExecute(); });
    action(ActionCheckIDs, "ActionCheckIDs", "Context-IDs pruefen...", [this] { CheckIDs(); });
    action(ActionCheckForErrors, "ActionCheckForErrors", "Fehler suchen ...",
           [this] { ActionCheckForErrorsExecute(); });
    MenuExtras->addSeparator();
    action(ActionExport, "ActionExport", "Export in Controls.txt",
           [this] { ActionExportExecute(); });
    action(
        ActionExportUsedFiles, "ActionExportUsedFiles", "Verwendete Dateien kopieren",
        [this] { ActionExportUsedFilesExecute(); },
        "Alle in diesem Projekt verwendeten Dateien kopieren");
    action(
        ActionImport, "ActionImport", "Import", [this] { ActionImportExecute(); },
        "Import einer Text-Datei");
    BarMain->addAction(ActionCompile);

    // The checksum button sits on the page "Projekt" beside the marking choice.
    QWidget* page = CheckBoxMarkChanged->parentWidget();
    ButtonCreateCheckSums = new QPushButton(Tr("Checksummen erstellen..."), page);
    ButtonCreateCheckSums->setObjectName(QStringLiteral("ButtonCreateCheckSums"));
    if (auto* grid = qobject_cast<QGridLayout*>(page->layout())) {
        // The check box is taken out and put back in row 1 with a span of two columns, 1 and 2,
        // which leaves column 3 to the button. On a page with another kind of layout the button is
        // still a child of the page but gets no place from the layout.
        grid->removeWidget(CheckBoxMarkChanged);
        grid->addWidget(CheckBoxMarkChanged, 1, 1, 1, 2);
        grid->addWidget(ButtonCreateCheckSums, 1, 3);
    }
    connect(ButtonCreateCheckSums, &QPushButton::clicked, this, [this] { CreateCheckSums(); });
}

QString TFormHelpProject::ProgramFolder() const {
    return StrFunc::MakeFilePath(QCoreApplication::applicationDirPath());
}

QString TFormHelpProject::ListFolder() const {
    return HelpFunc::HelpFilesFolder();
}

void TFormHelpProject::OpenCompiledHelp(const QString& AFileName) {
    HtmlHelpApi::HtmlHelp(AFileName, HtmlHelpApi::HH_DISPLAY_TOC, 0);
}

QString TFormHelpProject::ChooseExportFolder() {
    // A cancelled dialog gives an empty string, which ActionExportUsedFilesExecute takes as "do
    // nothing".
    return QFileDialog::getExistingDirectory(this, Tr("Verwendete Dateien kopieren"));
}

void TFormHelpProject::RunLinkErrors(const QString& AModuleName, THelpContextIDs* AIDs) {
    TFormLinkErrors form(this);
    form.RunDlg(AModuleName, FHlpProj.data(), AIDs, false, false);
}

// Passes on the active language when it is 0 or 1. A missing language module and any other number,
// for example 2, give -1, which the path functions get for the current language's files.
int32_t TFormHelpProject::CompileLanguage() {
    const TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
    const int32_t active = languages ? languages->GetActiveLanguageNo() : -1;
    return active == 0 || active == 1 ? active : -1;
}

QString TFormHelpProject::HelpCompilerSetting() {
    const QString value =
        uRegisterOptions::RegReadStr(cCompilerSection, cCompilerKey, QStringLiteral("chmcmd"));
    // The default given to RegReadStr does not cover a stored value of blanks, so that case is
    // caught here too. The result may be a bare program name; the compile looks it up in the
    // search path.
    return value.trimmed().isEmpty() ? QStringLiteral("chmcmd") : value.trimmed();
}

// ---- Checksums ----

void TFormHelpProject::CreateCheckSums() {
    TCompileLogSection section(*this, "CreateCheckSums");
    TWaitCursor wait;
    // Records the present state of the pages as the base for PageChangedSinceCheckSums. Entries of
    // pages that have since been deleted are left as they are.
    for (const QString& page : PagesBelow(HelpFunc::HlpInfoClass().HlpSourceDir(CompileLanguage())))
        uRegisterOptions::RegWriteInt(cCheckSumSection, CheckSumKey(page),
                                      HelpFunc::CheckSumOfFile(page));
}

bool TFormHelpProject::PageChangedSinceCheckSums(const QString& AFileName) {
    const QString key = CheckSumKey(AFileName);
    // A page without a stored checksum counts as unchanged. Without this test the default 0 would
    // be compared, and pages added after the last run of CreateCheckSums would be marked as
    // changed.
    if (!uRegisterOptions::KeyExists(cCheckSumSection, key)) return false;
    return uRegisterOptions::RegReadInt(cCheckSumSection, key, 0) !=
           HelpFunc::CheckSumOfFile(AFileName);
}

// ---- Compiling ----

void TFormHelpProject::PrepareLanguageProject(const QString& ASource, const QString& ATarget,
                                              const QString& AHelpFileName) {
    try {
        // All changes are made in this list and saved at the end. An exception in between leaves
        // the target file as it was.
        TStringList target;
        if (QFileInfo::exists(ATarget)) target.LoadFromFile(ATarget, teANSI);
        // For language -1 both paths name the same file. There is nothing to merge then, and just
        // the "Compiled File" line is adapted below.
        if (Comparable(ASource) != Comparable(ATarget) && QFileInfo::exists(ASource)) {
            TStringList windows;
            TStringList options;
            // The target's own two sections must be set aside before the next load, because
            // LoadFromFile replaces the whole list. Everything else in the target then comes from
            // the source project.
            StrFunc::FindSection(QStringLiteral("WINDOWS"), target, windows);
            StrFunc::FindSection(QStringLiteral("OPTIONS"), target, options);
            target.LoadFromFile(ASource, teANSI);
            StrFunc::ReplaceSection(QStringLiteral("WINDOWS"), target, windows);
            StrFunc::ReplaceSection(QStringLiteral("OPTIONS"), target, options);
        }
        if (!AHelpFileName.isEmpty()) {
            for (int i = 0; i < target.Count(); ++i) {
                const QString line = target[i];
                const qsizetype eq = line.indexOf(u'=');
                // Rewrites an existing line only, none is added. With the help file name new.chm,
                // "compiled file = old.chm" becomes "Compiled File=new.chm".
                if (eq > 0 && line.left(eq).trimmed().compare(QLatin1String("Compiled File"),
                                                              Qt::CaseInsensitive) == 0)
                    target.Put(i, QStringLiteral("Compiled File=") + AHelpFileName);
            }
        }
        // An empty list means that neither file gave any text. Saving it would create an empty
        // project or overwrite one.
        if (target.Count() > 0) {
            THlpInfos::BackupFile(ATarget);
            target.SaveToFile(ATarget, teANSI);
        }
    } catch (const std::exception&) {
        // The compile reports a project it cannot read.
    }
}

void TFormHelpProject::ActionCompileExecute() {
    TCompileLogSection section(*this, "ActionCompileExecute");
    if (!FHlpProj) return;
    TFormConfirmCompile confirm(this);
    confirm.SetWantMarkModifications(CheckBoxMarkChanged->isChecked());
    // Nothing has been changed or saved up to here, so any answer but yes leaves the project as it
    // was.
    if (ExecModal(confirm) != mrYes) return;
    const bool mark = confirm.WantMarkModifications();
    // Has to come before SaveToFile, so that the refreshed list is the one that is saved.
    if (confirm.WantCleanFileList()) FHlpProj->RefreshFiles();
    FHlpProj->SaveToFile();

    const THlpInfos& infos = HelpFunc::HlpInfoClass();
    const QString projectName = FHlpProj->ProjectName();
    const int32_t language = CompileLanguage();
    const QString sourceDir = infos.HlpSourceDir(language);
    QString compiledFile;

    {
        // The inner block bounds the progress and the temporary folder. Both are gone before the
        // finished help is opened at the end of the method. The four steps fall after saving,
        // after preparing the pages, after reading the log and after the note is closed.
        TCompileProgress progress(*this, Tr("Das Projekt wird compiliert..."), 4);
        // Must run before the folder is copied, since the compiler sees just what is on disk at
        // that moment.
        ActionFileSaveExecute();
        ProgressStep();

        // The language's project file: the current language's project with
        // the target's own windows and options, and the editor's help file.
        const QString sourceHHP = infos.HHPFNPath(projectName, -1);
        const QString targetHHP = infos.HHPFNPath(projectName, language);
        PrepareLanguageProject(sourceHHP, targetHHP, FHelpFileName);

        // The temporary copy the compiler works on.
        QTemporaryDir work;
        const QString workDir = StrFunc::MakeFilePath(work.path());
        const bool copied = work.isValid() && CopyFolder(sourceDir, workDir);
        // Maps a path in the source folder to its counterpart in the copy: with a source of
        // /h/src/, the file /h/src/sub/a.htm becomes sub/a.htm below workDir. The parts are simply
        // joined, so workDir has to end with a separator.
        auto inWork = [&](const QString& AFile) {
            return workDir + QDir(sourceDir).relativeFilePath(AFile);
        };

        // Changed pages get the marker picture as their background.
        if (mark && copied) {
            TWaitCursor wait;
            const QString marker = sourceDir + cMarkerPicture;
            // The loop walks the author's pages, because the checksum keys are relative to the
            // source folder, but reads and writes the copies. The relative path to the picture is
            // valid in both places, since the copy has the same folder layout.
            for (const QString& page : PagesBelow(sourceDir)) {
                if (!PageChangedSinceCheckSums(page)) continue;
                const QString copy = inWork(page);
                QString text = QString::fromUtf8(ReadAll(copy));
                text.replace(QStringLiteral("<body "), QStringLiteral("<body background=\"") +
                                                           StrFunc::RelPath(marker, page, false) +
                                                           QStringLiteral("\" "));
                WriteAll(copy, text.toUtf8());
            }
        }

        // Pages listed a second time get a copy of their own for that entry,
        // so that the compiled contents can tell the entries apart.
        QStringList extraFiles;
        std::vector<TDoubleEntry> doubles;
        {
            // Declared after "doubles", so it runs before the vector is destroyed. It first gives
            // the items their own topics, then frees the copies, and last rebuilds the contents
            // from the restored tree. It runs at the end of this block, before the compiler
            // starts.
            TFinally restore([&] {
                if (doubles.empty()) return;
                for (TDoubleEntry& entry : doubles)
                    THelpProject::SetTopicOfItem(entry.FTreeNode, entry.FOriginalHelpTopic);
                doubles.clear();
                FHlpProj->BuildHHC(TreeViewTOC);
            });
            if (copied) {
                QSet<QString> seen;
                for (QTreeWidgetItem* item : ItemsInDisplayOrder(TreeViewTOC)) {
                    THelpTopic* topic = THelpProject::TopicOfItem(item);
                    // Entries without a page, such as mere headings, and entries whose page does
                    // not exist cannot be duplicated and keep their topic.
                    if (!topic || topic->GetFN().isEmpty()) continue;
                    const QString path = topic->GetFNPath();
                    if (!QFileInfo::exists(path)) continue;
                    // The first entry of a page is just remembered. For the sequence a.htm, b.htm,
                    // a.htm, the third entry alone gets a copy.
                    if (!seen.contains(Comparable(path))) {
                        seen.insert(Comparable(path));
                        continue;
                    }
                    const QString folder = StrFunc::MakeFilePath(QFileInfo(path).absolutePath());
                    QString copyPath;
                    for (int n = 1;; ++n) {
                        copyPath = folder + cCopiedForTOC + QString::number(n) + u'_' +
                                   QFileInfo(path).fileName();
                        // The name must be free in both folders. The source folder rules out a
                        // clash with an author's page, the working copy one with an earlier
                        // duplicate: a page listed three times gets the numbers 1 and 2.
                        if (!QFileInfo::exists(copyPath) && !QFileInfo::exists(inWork(copyPath)))
                            break;
                    }
                    // The working copy of the page is duplicated, not the original, so a marker
                    // set above shows in the duplicate too. It goes to the same subfolder, which
                    // keeps the page's relative links valid.
                    QFile::copy(inWork(path), inWork(copyPath));
                    TDoubleEntry entry;
                    entry.FOriginalHelpTopic = topic;
                    entry.FCopiedHelpTopic = std::make_unique<THelpTopic>();
                    entry.FCopiedHelpTopic->SetHlpProj(FHlpProj.data());
                    entry.FCopiedHelpTopic->SetTitle(topic->Title());
                    // Names a path in the source folder although the file exists in the working
                    // copy alone. The contents need paths relative to the source folder, and these
                    // fit the copy as well.
                    entry.FCopiedHelpTopic->SetFNPath(copyPath);
                    entry.FTreeNode = item;
                    THelpProject::SetTopicOfItem(item, entry.FCopiedHelpTopic.get());
                    extraFiles << infos.RelToSourceDir(copyPath, true);
                    doubles.push_back(std::move(entry));
                }
                // The contents with the copies go to the compiler's folder
                // only; the author's contents are written again from the
                // tree as soon as the entries point to their own pages.
                if (!doubles.empty()) {
                    FHlpProj->BuildHHC(TreeViewTOC);
                    const QString hhc = FHlpProj->HHCFileName(true);
                    const QString workHHC = workDir + infos.RelToSourceDir(hhc, false);
                    // QFile::copy does not overwrite, and the folder copy has already put a
                    // contents file there.
                    QFile::remove(workHHC);
                    QFile::copy(hhc, workHHC);
                }
            }
        }
        ProgressStep();

        {
            TWaitCursor wait;
            QString compiler = HelpCompilerSetting();
            if (!QFileInfo(compiler).isAbsolute())
                compiler = QStandardPaths::findExecutable(compiler);
            const QString workHHP = inWork(targetHHP);
            auto compilerMissing = [] {
                YRKComCtrls::YRKMessageDlg(
                    Tr("hhc.exe nicht gefunden!\r\rDie Hilfe kann nicht kompiliert werden!"),
                    mtError, TMsgDlgButtons{mbOK}, 0);
            };
            if (compiler.isEmpty() || !QFileInfo(compiler).isExecutable()) {
                compilerMissing();
            } else if (!copied || !QFileInfo::exists(workHHP)) {
                // Nothing to compile: the source folder or the language's
                // project file is missing.
                YRKComCtrls::YRKMessageDlg(QStringLiteral("Datei \"") +
                                               (copied ? targetHHP : sourceDir) +
                                               QStringLiteral("\" nicht gefunden!"),
                                           mtError, TMsgDlgButtons{mbOK}, 0);
            } else {
                const QString log = sourceDir + cCompileLog;
                // Removed first, so that a log found after the run cannot come from an earlier
                // compile.
                QFile::remove(log);
                // Latin-1 maps each byte to one character and back. Bytes above 127 therefore
                // reach the compiler unchanged, whatever code page the project is written in.
                const QString projectText = QString::fromLatin1(ReadAll(workHHP));
                WriteAll(workHHP, CompilerProjectText(projectText, extraFiles).toLatin1());
                // Taken from the text as it was before the conversion, as is the name of the
                // contents file below.
                compiledFile = OptionOf(projectText, QStringLiteral("Compiled File"));
                const QString contents = OptionOf(projectText, QStringLiteral("Contents File"));
                if (!contents.isEmpty()) {
                    const QString workContents = workDir + QString(contents).replace(u'\\', u'/');
                    bool read = false;
                    const QByteArray text = ReadAll(workContents, &read);
                    if (read)
                        WriteAll(workContents,
                                 CompilerContentsText(QString::fromLatin1(text)).toLatin1());
                }
                QProcess process;
                process.setWorkingDirectory(workDir);
                process.setProcessChannelMode(QProcess::MergedChannels);
                // With the merged channels the error output goes to this file too. The log lies in
                // the source folder, since the working folder is about to disappear.
                process.setStandardOutputFile(log);
                // The compiler gets the bare file name, which it resolves against the working
                // directory set above.
                process.start(compiler, {QFileInfo(workHHP).fileName()});
                if (!process.waitForStarted()) {
                    compilerMissing();
                } else {
                    // -1 waits without a limit. The default of 30 seconds could end the wait
                    // during a large project, and the result would be fetched too early.
                    process.waitForFinished(-1);
                    // The compiled help goes where the editor names it.
                    const QString destination =
                        sourceDir + (FHelpFileName.isEmpty() ? compiledFile : FHelpFileName);
                    const QString result = workDir + compiledFile;
                    // Success is judged by the file, not by the exit code. The old help is removed
                    // only when a new one exists, so a failed compile leaves the previous help in
                    // place.
                    if (!compiledFile.isEmpty() && QFileInfo::exists(result)) {
                        QFile::remove(destination);
                        QFile::copy(result, destination);
                    }
                    UHelpContextIDs::ActHelpContextIDs(projectName)
                        .Assign(UHelpContextIDs::DsgHelpContextIDs(projectName));
                    bool ok = false;
                    const QByteArray text = ReadAll(log, &ok);
                    if (ok)
                        MemoMessages->setPlainText(QString::fromUtf8(text));
                    else
                        MemoMessages->appendPlainText(Tr("Logdatei konnte nicht gefunden werden!"));
                    ProgressStep();
                    TFormInfoNote note(this);
                    note.SetNote(MemoMessages->toPlainText().split(u'\n'));
                    ExecModal(note);
                    ProgressStep();
                }
            }
        }
    }

    // No step marks the project's title, but an older marking may have.
    if (mark) {
        const QString hhp = infos.HHPFNPath(projectName, -1);
        const QString marked =
            QStringLiteral(" - ") + projectName + QStringLiteral(" (") + Tr("modifiziert") + u')';
        try {
            TStringList lines;
            lines.LoadFromFile(hhp, teANSI);
            QString text = lines.Text();
            // For a project Demo, and with the word left untranslated, " - Demo (modifiziert)"
            // goes back to " - Demo". Backup and saving are done just when the mark was found, so
            // an unmarked project file is not touched.
            if (text.contains(marked)) {
                text.replace(marked, QStringLiteral(" - ") + projectName);
                lines.SetText(text);
                THlpInfos::BackupFile(hhp);
                lines.SaveToFile(hhp, teANSI);
            }
        } catch (const std::exception&) {
        }
    }

    const QString opened = sourceDir + FHelpFileName;
    if (!FHelpFileName.isEmpty() && QFileInfo::exists(opened)) OpenCompiledHelp(opened);
}

void TFormHelpProject::ActionCallHelpCompilerExecute() {
    TCompileLogSection section(*this, "ActionCallHelpCompilerExecute");
    ActionFileSaveExecute();
    const QString program = ProgramFolder() + QStringLiteral("HelpCompiler");
    // startDetached lets the program go on by itself, even after this one ends. Both a missing
    // program and a failed start lead to the message.
    if (!QFileInfo(program).isExecutable() || !QProcess::startDetached(program, {}))
        YRKComCtrls::YRKMessageDlg(QStringLiteral("Datei \"") + program +
                                       QStringLiteral("\" nicht gefunden!"),
                                   mtError, TMsgDlgButtons{mbOK}, 0);
}

// ---- Checks ----

void TFormHelpProject::CheckIDs() {
    TCompileLogSection section(*this, "CheckIDs");
    auto form = std::make_unique<TFormCheckHelpIDs>(this);
    form->SetHelpProject(FHlpProj.data());
    form->Init();
}

void TFormHelpProject::ActionCheckForErrorsExecute() {
    TCompileLogSection section(*this, "ActionCheckForErrorsExecute");
    if (!FHlpProj || !CalcTypes::CalcSCM(FCalcKind)) return;
    const QString base = QFileInfo(FHlpProj->FileName()).completeBaseName();
    // The dialog runs before the wait cursor is set and the form is hidden. The trees are filled
    // again afterwards.
    RunLinkErrors(CalcTypes::CalcSCMName(FCalcKind), &UHelpContextIDs::DsgHelpContextIDs(base));
    TWaitCursor wait;
    const bool visible = isVisible();
    if (visible) hide();
    // Shows the form again also when filling a tree throws. A form that was not visible before
    // stays hidden.
    TFinally showAgain([this, visible] {
        if (visible) show();
    });
    FillControlTree();
    FillMessageTree();
}

// ---- Export ----

QString TFormHelpProject::ActionExportExecute() {
    TCompileLogSection section(*this, "ActionExportExecute");
    const THlpInfos& infos = HelpFunc::HlpInfoClass();
    QStringList lines;
    QString fileName;
    // With a control or message tree active its nodes are exported, otherwise the contents tree.
    // The text goes to a file and to the clipboard and is returned as well.
    if (QTreeView* tree = GetActTree()) {
        THelpTreeModel* model = ModelOf(tree);
        for (const QModelIndex& node : model->AllNodes()) {
            const TCtrlData* data = model->Data(node);
            QString line = data->Caption;
            if (!data->FileName.isEmpty()) {
                const QString relFile =
                    data->SubDir.isEmpty() ? data->FileName : data->SubDir + u'\\' + data->FileName;
                // Stays 0 when there is no project or its file list has no entry for this file.
                int32_t state = 0;
                if (FHlpProj) {
                    THelpFileList& list = FHlpProj->GetHelpFileList();
                    const int32_t at = list.IndexOfHelpFile(relFile);
                    if (THelpFile* file = list.HelpFile(at)) state = file->State();
                }
                // Tabs separate the columns caption, file, state and depended files. Caption Open,
                // folder menu, file open.htm and state 2 give "Open", "menu\open.htm", "2" and the
                // list, which stays empty when the page does not exist. A node without a file has
                // its caption alone.
                line +=
                    u'\t' + data->SubDir + u'\\' + data->FileName + u'\t' + QString::number(state);
                QStringList depended;
                const QString path = infos.HlpSourceDir(-1) + QString(relFile).replace(u'\\', u'/');
                if (QFileInfo::exists(path)) {
                    TStringList files;
                    infos.GetDependedFiles(files, relFile);
                    depended = files.ToQStringList();
                }
                line += u'\t' + depended.join(QStringLiteral(", "));
            }
            lines << line;
        }
        fileName = ListFolder() + QStringLiteral("Controls.txt");
    } else {
        for (const QTreeWidgetItem* item : ItemsInDisplayOrder(TreeViewTOC))
            lines << QString(4 * Depth(item), u' ') + item->text(0);
        fileName = ListFolder() + QStringLiteral("TOC.txt");
    }
    const QString text = lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
    WriteAll(fileName, text.toUtf8());
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
    return text;
}

void TFormHelpProject::ActionExportUsedFilesExecute() {
    TCompileLogSection section(*this, "ActionExportUsedFilesExecute");
    const QString folder = ChooseExportFolder();
    if (!folder.isEmpty()) ExportUsedFiles(folder);
}

void TFormHelpProject::ExportUsedFiles(const QString& AFolder) {
    if (!FHlpProj) return;
    TWaitCursor wait;
    const THlpInfos& infos = HelpFunc::HlpInfoClass();
    TStringList files;
    // A list of its own, so that the contents' files can be added without changing the project's
    // file list.
    files.AddStrings(FHlpProj->Files());
    try {
        FHlpProj->GetTOCFiles(files);
    } catch (const std::exception&) {
        // A project without contents copies its file list only.
    }
    const QString folder = StrFunc::MakeFilePath(AFolder);
    // Both languages are exported, each into its own relative folder below the target, whatever
    // language is active.
    for (int32_t language : {0, 1}) {
        const QString source = infos.HlpSourceDir(language);
        const QString target = folder + infos.RelHlpDir(language);
        for (int i = 0; i < files.Count(); ++i) {
            const QString rel = QString(files[i]).replace(u'\\', u'/');
            if (rel.isEmpty()) continue;
            const QString from = source + rel;
            const QString to = target + rel;
            // Skips names without a file in this language, and files already in the target folder.
            // A name listed twice is thus copied once, and an existing file in the chosen folder
            // is never replaced.
            if (!QFileInfo(from).isFile() || QFileInfo::exists(to)) continue;
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(from, to);
        }
    }
}

// ---- Import ----

void TFormHelpProject::ActionImportExecute() {
    TCompileLogSection section(*this, "ActionImportExecute");
    // The import renames contents entries, so it does nothing while a control or message tree is
    // active.
    if (GetActTree() != nullptr) return;
    if (const QClipboard* clipboard = QGuiApplication::clipboard())
        ImportTranslations(clipboard->text());
}

// Expects one pair per line, German, a tab, English, and sets the English text on the contents
// entries whose text equals the German one, ignoring case. Returns false when the user cancels a
// choice. Entries renamed before that keep their new text.
bool TFormHelpProject::ImportTranslations(const QString& AText) {
    struct TLine {
        QString German;
        QString English;
    };
    QList<TLine> lines;
    for (QString line : AText.split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            lines.append({QString(), line.trimmed()});
        else
            lines.append({line.left(tab).trimmed(), line.mid(tab + 1).trimmed()});
    }
    for (QTreeWidgetItem* item : ItemsInDisplayOrder(TreeViewTOC)) {
        const QString german = item->text(0);
        TStringList translations;
        // Collects the different translations for this entry. "Datei/File" given twice counts once
        // and is used without a question; "Datei/File" and "Datei/Data" make two, and the user
        // chooses.
        for (const TLine& line : lines)
            if (line.German.compare(german, Qt::CaseInsensitive) == 0 &&
                translations.IndexOf(line.English) < 0)
                translations.Add(line.English);
        if (translations.Count() == 0) continue;
        QString english = translations[0];
        if (translations.Count() > 1) {
            TFormMultiSelectTOCTranslation form(this);
            form.SetGermanText(german);
            form.AddTranslations(translations);
            if (ExecModal(form) != mrOk) return false;
            english = form.EnglishText();
        }
        // The text stands in up to three places that must agree: the tree item, its topic and, for
        // the selected entry, the edit field. An edit field left with the old caption would show a
        // name the entry no longer has.
        item->setText(0, english);
        if (THelpTopic* topic = THelpProject::TopicOfItem(item)) topic->SetTitle(english);
        ChangeTOCNode(item);
        if (item == FTOCSelected) EditTPCaption->setText(english);
    }
    return true;
}
