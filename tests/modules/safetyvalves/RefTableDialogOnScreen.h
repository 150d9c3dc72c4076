// What the on-screen tests of the reference-table dialogs of the
// safety-valve and rupture-disc databases check: every visible control
// shown whole with its text, tool bars with room for their actions, grid
// columns wide enough for captions and cells, the Tab order, and a picture
// of the dialog as an artefact.
#pragma once

#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>

namespace RefTableDialogOnScreen {

// The width checks in CheckControls compare pixels with font metrics, so they depend on the font.
// Fixing family and size here keeps the desktop's default font out of the results. The setting
// holds for the whole application and is not put back.
inline void UseTestFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    QApplication::setFont(font);
}

// A failed ASSERT leaves only this function, so the caller runs on unless it checks for a fatal
// failure itself. The wait for the active window matters to TabOrder, because a widget has
// keyboard focus only inside the active window.
inline void ShowAndWait(QWidget& Window) {
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(TestWait::Exposed(&Window));
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return Window.isActiveWindow(); }));
}

// Every visible control of Window: shown whole, its text not cut. The
// number of controls checked.
inline int CheckControls(QWidget& Window, const std::string& Context) {
    // Labels and buttons without text, editors inside combo boxes and widgets of other classes
    // leave the loop before the count. A result of 0 therefore means that no control was examined.
    int checked = 0;
    for (QWidget* w : Window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&Window) || w->visibleRegion().isEmpty()) continue;
        const std::string name = Context + " " + w->objectName().toStdString();
        const QFontMetrics fm(w->font());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty()) continue;
            if (!label->wordWrap()) {
                EXPECT_GE(label->contentsRect().width(), fm.horizontalAdvance(label->text()))
                    << name << " cuts " << label->text().toStdString();
            } else {
                // A wrapped label breaks its text to fit the width, so a cut shows in the height
                // instead.
                EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                    << name << " cuts " << label->text().toStdString();
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // An editable combo box holds a line edit as its child; the combo branch measures that
            // text.
            if (w->parentWidget() && qobject_cast<QComboBox*>(w->parentWidget())) continue;
            // The sample of 11 characters stands in for the edit's own text, so an empty edit is
            // held to the same width.
            EXPECT_GE(edit->width(), fm.horizontalAdvance(QStringLiteral("-1234,56789")) + 8)
                << name;
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // Measuring the whole list, not just the current entry, keeps the text readable after
            // another choice.
            for (int i = 0; i < combo->count(); ++i)
                EXPECT_GE(combo->width(), fm.horizontalAdvance(combo->itemText(i)) + 24)
                    << name << " " << combo->itemText(i).toStdString();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty()) continue;
            EXPECT_GE(button->width(), button->sizeHint().width()) << name;
        } else if (auto* bar = qobject_cast<QToolBar*>(w)) {
            // No action hides behind the bar's extension button.
            for (QAction* a : bar->actions()) {
                if (!a->isVisible() || a->isSeparator()) continue;
                EXPECT_TRUE(bar->widgetForAction(a) && bar->widgetForAction(a)->isVisible())
                    << name << " hides " << a->text().toStdString();
            }
        } else if (auto* grid = qobject_cast<QTableView*>(w)) {
            const QAbstractItemModel* model = grid->model();
            for (int c = 0; c < model->columnCount(); ++c) {
                // A hidden column reports width 0 and would fail the comparisons below.
                if (grid->isColumnHidden(c)) continue;
                const QString header = model->headerData(c, Qt::Horizontal).toString();
                EXPECT_GE(grid->columnWidth(c),
                          QFontMetrics(grid->horizontalHeader()->font()).horizontalAdvance(header) +
                              8)
                    << name << " column " << header.toStdString();
                // Rows come from the model, so cells scrolled out of view count too.
                for (int r = 0; r < model->rowCount(); ++r)
                    EXPECT_GE(grid->columnWidth(c), grid->fontMetrics().horizontalAdvance(
                                                        model->index(r, c).data().toString()) +
                                                        6)
                        << name << " cell " << r << "," << c;
            }
        } else {
            continue;
        }
        EXPECT_EQ(WindowOnScreenChecks::ClippedBy(w, &Window), QString()) << name;
        ++checked;
    }
    return checked;
}

// The result names the widgets reached after each Tab, without the start: from A with Count 2 it
// gives B and C if they follow A.
inline QStringList TabOrder(QWidget* From, int Count) {
    From->setFocus();
    EXPECT_TRUE(WindowOnScreenChecks::WaitFor([&] { return From->hasFocus(); }));
    QStringList order;
    for (int i = 0; i < Count; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    return order;
}

// The file format follows from the suffix of Name.
inline void SavePicture(QWidget& Window, const QString& Name) {
    const QImage picture = Window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QDir(XvfbDisplay::ArtefactFolder()).filePath(Name)));
}

} // namespace RefTableDialogOnScreen
