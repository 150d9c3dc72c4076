// The walk of a database editor's texts with German chosen, as a person
// meets them after a fresh installation: the main window on a copy of the
// shipped databases, every tab of every page, its menus, context menus and
// bars, then every command with the dialogs and questions it opens (each
// cancelled), and the window again with what the commands wrote into it.
// Walk gives each text that is the program's own English or an identifier
// (ShownTexts::Fault) with where a person reads it.
#pragma once

#include "base/forms/FProgress.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/WindowProcs.h"
#include "core/windows/dmLanguage.h"
#include "core/windows/fAbout.h"
#include "editors/frame/FDbEditor.h"
#include "editors/frame/UDbEditorFrame.h"
#include "shared/dialogs/fAboutFluvon.h"
#include "tests/CommandWalk.h"
#include "tests/ShownTexts.h"
#include "tests/TestWait.h"
#include "tests/shared/ShippedDataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeView>

#include <functional>
#include <memory>

namespace EditorTextWalk {

// Commands every editor keeps from the walk: they end the window or the
// program, or reach out of it (mail, the web, a printer, the debugger).
inline QStringList NotRun(const QStringList& More = {}) {
    QStringList names = QStringLiteral("ActionClose ActionExit ActionSaveAndClose ActionDebug "
                                       "ActionHelp ActionHomepage ActionSupportMail ActionPrint")
                            .split(u' ');
    names << More;
    return names;
}

// A name of the shipped databases as a list or grid shows a record
// ("Essigsäure", a material group): written as its source writes it, and
// stored files name it so; only umlauts pass, English is still a fault.
inline bool IsRecordNameWithUmlaut(const ShownTexts::TShown& Shown) {
    if (ShownTexts::Fault(Shown.Text) != QStringLiteral("umlaut") ||
        Shown.Where.endsWith(QStringLiteral(" header")))
        return false;
    for (const char* view : {"QTableView:", "QHeaderView:", "QTreeView:", "QComboBox:", "QListView:"})
        if (Shown.Where.contains(QLatin1String(view))) return true;
    return false;
}

// What the editor program makes before its main window (the frame's start),
// and the databases: the shipped ones copied below a folder of the walk, so
// that nothing the commands do reaches the build's own.
class TEditorStart {
public:
    TEditorStart() {
        const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/Data");
        fValid = fDir.isValid() && fShipped.IsValid() && fShipped.Fill(built) &&
                 QDir().mkpath(Folder());
        for (const QString& name : QDir(built).entryList(QDir::Files))
            fValid = fValid && QFile::copy(built + u'/' + name, Folder() + name);
        fCustomProgress::FormProgress = &fProgress;
        fAbout::FormAbout = &fAbout;
        // The program options name the copy, as an installation's name its
        // data folder: a window opens it by itself.
        TMainOptions* options = UMainOptions::MainOptions();
        fOldFolder = options->DefaultDBPath();
        fOldUseDefault = options->UseDefaultDBPath();
        options->SetDefaultDBPath(Folder());
        options->SetUseDefaultDBPath(true);
    }
    ~TEditorStart() {
        UMainOptions::MainOptions()->SetDefaultDBPath(fOldFolder);
        UMainOptions::MainOptions()->SetUseDefaultDBPath(fOldUseDefault);
        if (fAbout::FormAbout == &fAbout) fAbout::FormAbout = nullptr;
        if (fCustomProgress::FormProgress == &fProgress) fCustomProgress::FormProgress = nullptr;
    }

    bool IsValid() const { return fValid; }
    // The copy of the shipped databases the window opens.
    QString Folder() const { return fDir.path() + QStringLiteral("/db/"); }

private:
    QTemporaryDir fDir;
    TShippedDataFolder fShipped;
    TDataModuleLanguages fLanguages;
    TFormProgress fProgress;
    TFormAboutFluvon fAbout;
    QString fOldFolder;
    bool fOldUseDefault = true;
    bool fValid = false;
};

// How many levels Index stands below the top of its tree, counting from 1.
inline int Depth(QModelIndex Index) {
    int depth = 0;
    for (; Index.isValid(); Index = Index.parent()) ++depth;
    return depth;
}

// Opens Window (made by the caller, owned here, after Start) on Start's
// folder as the editor program does, and walks it. NotRunNames: the
// commands left out; Skip: texts that are not the program's own (names and
// values of the databases).
inline QStringList Walk(TFormDbEditor* Window, const TEditorStart& Start,
                        const QStringList& NotRunNames,
                        const std::function<bool(const ShownTexts::TShown&)>& Skip = {}) {
    using ShownTexts::TCollector;
    std::unique_ptr<TFormDbEditor> window(Window);
    QPointer<TFormDbEditor> alive(Window);
    WindowProcs::SetApplicationMainForm(Window);
    TCollector texts;
    {
        ShownTexts::TCommandWalk walk(*Window, texts);
        walk.SetStep(QStringLiteral("start"));
        Window->FormFluvonCreate();
        // The frame opens the folder itself only for a program that merges.
        if (Window->Program().MergeMode) Window->Initialize(Start.Folder(), false);
        Window->resize(1400, 950);
        Window->show();
        EXPECT_TRUE(TestWait::Exposed(Window));
        QCoreApplication::processEvents();
        walk.ReadNewWindows();
        // The pages and commands as the window opened, then with the first
        // record of each level of its tree chosen (a maker, its series, a
        // device), whose pages and commands differ.
        QPointer<QTreeView> tree;
        for (QTreeView* t : Window->findChildren<QTreeView*>())
            if (t->isVisibleTo(Window) && t->model() && t->model()->rowCount() > 0) {
                tree = t;
                break;
            }
        for (int level = 0; level < 5 && alive; ++level) {
            QString step = QStringLiteral("pages");
            if (level > 0) {
                if (!tree) break;
                // From the top each time: a command may have rebuilt the tree.
                QModelIndex node;
                for (int down = 0; down < level; ++down) {
                    const QModelIndex next = tree->model()->index(0, 0, node);
                    if (!next.isValid()) break;
                    node = next;
                }
                if (Depth(node) < level) break;
                tree->setCurrentIndex(node);
                QCoreApplication::processEvents();
                step = QStringLiteral("tree level %1").arg(level);
            }
            walk.SetStep(step);
            walk.ReadNewWindows();
            ShownTexts::Pages(*Window, walk, texts, step);
            if (level == 0) ShownTexts::MenusAndBars(*Window, texts);
            walk.Run(NotRunNames, {}, step + QStringLiteral(": "));
            if (!alive || !tree) break;
        }
        walk.SetStep(QStringLiteral("after the commands"));
        if (alive) texts.Widgets(Window);
    }
    // Leaving asks nothing more: a question whether to save is answered no.
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrNo); });
    if (WindowProcs::ApplicationMainForm() == Window) WindowProcs::SetApplicationMainForm(nullptr);
    if (!alive) window.release();
    window.reset();
    YRKComCtrls::SetMessageDlgHook({});
    return ShownTexts::Faults(texts, [&](const ShownTexts::TShown& Shown) { return Skip && Skip(Shown); });
}

} // namespace EditorTextWalk
