// Runs a window's commands one by one as a person tries them and reads what
// each shows: every dialog or window one opens (closed again as a person
// would cancel it), and every question it asks (answered "Abbrechen"). The texts go to a ShownTexts collector, each with the
// command that showed it.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "tests/ShownTexts.h"

#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QSet>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace ShownTexts {

// Qt's own dialogs speak Qt's translation (installed or not), not the
// program's texts.
inline bool IsQtsOwn(const QWidget* W) {
    return qobject_cast<const QFileDialog*>(W) || qobject_cast<const QPrintDialog*>(W) ||
           qobject_cast<const QPrintPreviewDialog*>(W) || qobject_cast<const QColorDialog*>(W) ||
           qobject_cast<const QFontDialog*>(W) || qobject_cast<const QPageSetupDialog*>(W);
}

class TCommandWalk : public QObject {
public:
    TCommandWalk(QWidget& Window, TCollector& Texts) : fWindow(Window), fTexts(Texts) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) fBefore.insert(w);
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Box) {
            const QString where = fCommand + QStringLiteral(" > box");
            fTexts.Add(Box.Caption, where);
            fTexts.Add(Box.Text, where);
            for (const QString& b : Box.ButtonTexts) fTexts.Add(b, where);
            fTexts.Add(Box.CheckBoxText, where);
            for (const QString& c : Box.Choices) fTexts.Add(c, where);
            return TModalResult(mrCancel);
        });
        connect(&fTimer, &QTimer::timeout, this, [this] { ReadNewWindows(); });
        fTimer.start(20);
    }
    ~TCommandWalk() override {
        YRKComCtrls::SetMessageDlgHook({});
    }

    // Runs every enabled command of the window with a name, but those named
    // in NotRun and those whose name starts with one of SkippedPrefixes.
    // Step names where the walk stands, before each command's name.
    void Run(const QStringList& NotRun, const QStringList& SkippedPrefixes = {},
             const QString& Step = {}) {
        QList<QPointer<QAction>> actions;
        for (QAction* a : fWindow.findChildren<QAction*>()) actions << a;
        for (const QPointer<QAction>& a : actions) {
            if (!a || a->objectName().isEmpty() || a->menu() || !a->isEnabled() ||
                NotRun.contains(a->objectName()) ||
                std::any_of(SkippedPrefixes.begin(), SkippedPrefixes.end(),
                            [&](const QString& p) { return a->objectName().startsWith(p); }))
                continue;
            fCommand = Step + a->objectName();
            fRead.clear();
            // A switch of the view or an option is set back after it ran: the
            // window stores them when it closes, and the next window would
            // open as the walk left it (without its help pane, say).
            const bool checkable = a->isCheckable();
            const bool was = a->isChecked();
            QActionGroup* group = a->actionGroup();
            const QPointer<QAction> before =
                group && group->isExclusive() ? group->checkedAction() : nullptr;
            a->trigger();
            QCoreApplication::processEvents();
            ReadNewWindows();
            if (checkable) {
                if (before) {
                    if (!before->isChecked()) before->trigger();
                } else if (a && a->isChecked() != was) {
                    a->trigger();
                }
                QCoreApplication::processEvents();
                ReadNewWindows();
            }
            if (!fWindow.isVisible()) {
                ADD_FAILURE() << fCommand.toStdString() << " closed the window";
                return;
            }
        }
    }

    // Where the next texts are read: the command or step of the walk.
    void SetStep(const QString& Step) { fCommand = Step; }

    // Reads and closes every window that opened since the walk began.
    void ReadNewWindows() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (fBefore.contains(w) || fRead.contains(w) || !w->isVisible() || w == &fWindow)
                continue;
            fRead.insert(w);
            if (!IsQtsOwn(w)) {
                const QString where = fCommand + QStringLiteral(" > ") +
                                      QString::fromLatin1(w->metaObject()->className());
                TCollector texts;
                texts.Widgets(w);
                for (QMenu* m : w->findChildren<QMenu*>()) texts.Actions(m->actions(), QString());
                for (const TShown& t : texts.Texts) fTexts.Add(t.Text, where + u' ' + t.Where);
            }
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            else
                w->close();
        }
    }

private:
    QWidget& fWindow;
    TCollector& fTexts;
    QString fCommand;
    QSet<QWidget*> fBefore;
    QSet<QWidget*> fRead;
    QTimer fTimer;
};

// Every tab of every page of Window in turn, read as shown.
inline void Pages(QWidget& Window, ShownTexts::TCommandWalk& Walk, ShownTexts::TCollector& Texts,
                  const QString& Step) {
    Texts.Widgets(&Window);
    QList<QPointer<QTabWidget>> pages;
    for (QTabWidget* t : Window.findChildren<QTabWidget*>()) pages << t;
    for (const QPointer<QTabWidget>& tabs : pages) {
        if (!tabs) continue;
        const int was = tabs->currentIndex();
        for (int p = 0; p < tabs->count(); ++p) {
            if (!tabs->isTabEnabled(p) || !tabs->isTabVisible(p)) continue;
            tabs->setCurrentIndex(p);
            QCoreApplication::processEvents();
            Walk.SetStep(Step + QStringLiteral(" tab ") + tabs->tabText(p));
            Walk.ReadNewWindows();
            Texts.Widgets(&Window);
        }
        if (tabs) tabs->setCurrentIndex(was);
    }
}

// The entries of every menu of Window (its bars', context and sub-menus)
// and the names of its bars.
inline void MenusAndBars(QWidget& Window, TCollector& Texts) {
    for (QMenu* m : Window.findChildren<QMenu*>()) {
        Texts.Add(m->title(), QStringLiteral("menu ") + m->objectName());
        Texts.Actions(m->actions(), QStringLiteral("menu ") + m->objectName());
    }
    for (QToolBar* bar : Window.findChildren<QToolBar*>())
        Texts.Add(bar->windowTitle(), QStringLiteral("bar ") + bar->objectName());
}

// The faults of the texts collected (ShownTexts::Fault), each with where a
// person reads it, once each; Skip leaves out texts that are not the
// program's own (the names of a database).
template <typename TSkip>
QStringList Faults(const TCollector& Texts, TSkip Skip) {
    QStringList faults;
    for (const TShown& shown : Texts.Texts) {
        if (Skip(shown)) continue;
        if (const QString fault = Fault(shown.Text); !fault.isEmpty())
            faults << QStringLiteral("%1: \"%2\" (%3)").arg(fault, shown.Text, shown.Where);
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace ShownTexts
