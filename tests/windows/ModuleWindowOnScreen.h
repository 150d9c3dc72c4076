// Shared steps of the tests of single-document module windows on a real X
// display: the visible field of an item, a value typed into a field as a
// person types it, every headed group of every page brought into view and
// checked, and the detail level of every group and control of the pages.
#pragma once

#include "core/controls/AAGroupBox.h"
#include "core/controls/AAGroupBoxMultiSwitch.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/windows/FFluvon.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace ModuleWindowOnScreen {

// The shown field of the item on Page; none when it has no shown field.
inline TCalcNumContainer* FieldOf(QWidget& Page, const QString& ItemName) {
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0 &&
            field->isVisibleTo(&Page) && !field->Invisible())
            return field;
    return nullptr;
}

// Clicks into the field's edit, replaces its text by Text and leaves it
// with Tab; false when the edit took no focus.
inline bool TypeInto(TCalcNumContainer* Field, const QString& Text) {
    if (!Field || !Field->CalcNumEdit()) return false;
    ExtCalcControls::MakeControlVisible(Field, true, true);
    QApplication::processEvents();
    TCalcNumEdit* edit = Field->CalcNumEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {},
                      QPoint(edit->MaxLeftMargin() + 4, edit->height() / 2));
    if (!WindowOnScreenChecks::WaitFor([edit] { return edit->hasFocus(); })) return false;
    edit->selectAll();
    QTest::keyClicks(edit, Text);
    QTest::keyClick(edit, Qt::Key_Tab);
    return true;
}

// Shows the window on the display and waits until it is active.
inline bool ShowActive(TFormFluvonMain& Window, int Width, int Height) {
    Window.resize(Width, Height);
    Window.show();
    Window.activateWindow();
    return WindowOnScreenChecks::WaitFor([&] { return Window.isActiveWindow(); });
}

// Every headed group of every page brought into view in turn and its fields
// checked (CheckFieldsInView); a picture of each page named
// Prefix-page-N.png goes to the test artefacts. The number of field checks.
inline int CheckPages(TFormFluvonMain& Window, const QString& Prefix) {
    int fields = 0;
    QTabWidget* pages = Window.PageControlDialog;
    for (int p = 0; p < pages->count(); ++p) {
        QWidget* page = pages->widget(p);
        pages->setCurrentWidget(page);
        QApplication::processEvents();
        for (TAutoAlignGroupBox* group : page->findChildren<TAutoAlignGroupBox*>()) {
            if (!group->isVisibleTo(page) || group->Invisible() || group->Caption().isEmpty())
                continue;
            ExtCalcControls::MakeControlVisible(group, true, true);
            QApplication::processEvents();
            const std::string context = Prefix.toStdString() + " page " + std::to_string(p + 1) +
                                        " " + group->Caption().toStdString();
            fields += WindowOnScreenChecks::CheckFieldsInView(&Window, page, context);
            // Check boxes, of their own or of a field's switch, show their
            // text whole.
            for (QCheckBox* box : group->findChildren<QCheckBox*>()) {
                if (!box->isVisibleTo(&Window) || box->visibleRegion().isEmpty() ||
                    box->text().isEmpty())
                    continue;
                EXPECT_GE(box->width(), box->sizeHint().width())
                    << context << " " << box->text().toStdString() << " cuts its text";
            }
        }
        // The whole page as its scroll box holds it, beyond the part in view.
        const auto* scroll = page->findChild<QScrollArea*>();
        QWidget* content = scroll && scroll->widget() ? scroll->widget() : page;
        EXPECT_TRUE(content->grab().save(
            QDir(XvfbDisplay::ArtefactFolder())
                .filePath(QStringLiteral("%1-page-%2.png").arg(Prefix).arg(p + 1))));
    }
    pages->setCurrentIndex(0);
    return fields;
}

// The names of the groups and controls of the window's pages whose detail
// level is not Level, read on a window whose FormCreate has not run yet (the
// base steps put the groups at the detail the person chose last) (the controls a choice box makes
// for its states are the box's own and not counted); empty when all are at Level.
inline QStringList OtherDetailLevels(TFormFluvonMain& Window, TEDetailLevel Level) {
    QStringList other;
    QTabWidget* pages = Window.PageControlDialog;
    for (int p = 0; p < pages->count(); ++p)
        for (QWidget* w : pages->widget(p)->findChildren<QWidget*>()) {
            // The groups, and the controls placed in them (not the parts of
            // a field nor the fields a choice box makes).
            const QWidget* parent = w->parentWidget();
            const bool placed = qobject_cast<const TAutoAlignGroupBox*>(parent) &&
                                !qobject_cast<const TMultiSwitchGroupBox*>(parent);
            if (!placed && !qobject_cast<const TAutoAlignGroupBox*>(w)) continue;
            const QVariant level = w->property("DetailLevel");
            if (!level.isValid()) continue;
            if (level.value<TEDetailLevel>() != Level)
                other << QStringLiteral("%1 (%2)").arg(
                    w->objectName(), QString::fromLatin1(w->metaObject()->className()));
        }
    return other;
}

} // namespace ModuleWindowOnScreen
