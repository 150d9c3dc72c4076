// Checks shared by the tests of the module windows built from tables: the
// detail level of every group and control of the pages, a visible field by
// its item, a value typed into a field as a person types it, and every page
// of a window in view on a real X display with its picture.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/windows/FFluvon.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace ModuleWindowChecks {

// A module window of class T that records the order of the binding of its
// document ("bind") and of the base steps ("base").
template <class T> class TStepProbe : public T {
public:
    using T::T;
    void SetSuperCalcModule(TAncestorCalcModule* Value) override {
        Steps << QStringLiteral("bind");
        T::SetSuperCalcModule(Value);
    }
    void DoLoadFromRegistry() override {
        Steps << QStringLiteral("base");
        T::DoLoadFromRegistry();
    }
    // The document was bound first, and before the base steps.
    bool BoundFirst() const {
        return !Steps.isEmpty() && Steps.first() == QLatin1String("bind") &&
               Steps.indexOf(QStringLiteral("base")) > 0;
    }

    QStringList Steps;
};

// The group boxes of the window's pages and the controls they place (not
// the parts of a control) that have a detail level.
inline QList<QWidget*> LevelledControls(const TFormFluvonMain& Window) {
    QList<QWidget*> controls;
    for (QWidget* w : Window.PageControlDialog->findChildren<QWidget*>()) {
        if (w->metaObject()->indexOfProperty("DetailLevel") < 0) continue;
        if (qobject_cast<TCustomAutoAlignGroupBox*>(w) ||
            qobject_cast<TCustomAutoAlignGroupBox*>(w->parentWidget()))
            controls << w;
    }
    return controls;
}

// Those of them that have a detail level other than Level, by name.
inline QStringList NotAtLevel(const TFormFluvonMain& Window, TEDetailLevel Level) {
    QStringList wrong;
    for (QWidget* page : LevelledControls(Window)) {
        const auto level = page->property("DetailLevel").value<TEDetailLevel>();
        if (level != Level)
            wrong << QStringLiteral("%1 (%2)").arg(page->objectName()).arg(int(level));
    }
    return wrong;
}

// The controls of the window's pages with a detail level: how many.
inline int ControlsWithLevel(const TFormFluvonMain& Window) {
    return int(LevelledControls(Window).size());
}

// The field of the item that is not hidden in Page; none when there is none.
inline TCalcNumContainer* ShownField(QWidget& Page, const QString& ItemName) {
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0 &&
            field->isVisibleTo(&Page))
            return field;
    return nullptr;
}

// Clicks into the field's edit, replaces its text by Text and leaves it
// with Tab, as a person does; false when the edit takes no focus.
inline bool TypeInto(TCalcNumContainer* Field, const QString& Text) {
    if (!Field || !Field->CalcNumEdit()) return false;
    ExtCalcControls::MakeControlVisible(Field, true, true);
    TCalcNumEdit* edit = Field->CalcNumEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {},
                      QPoint(edit->MaxLeftMargin() + 4, edit->height() / 2));
    if (!WindowOnScreenChecks::WaitFor([edit] { return edit->hasFocus(); })) return false;
    edit->selectAll();
    QTest::keyClicks(edit, Text);
    QTest::keyClick(edit, Qt::Key_Tab);
    return true;
}

// Shows the window on the display with every detail; false when it does
// not become active.
inline bool ShowOnDisplay(TFormFluvonMain& Window, int Width, int Height) {
    Window.resize(Width, Height);
    Window.show();
    Window.activateWindow();
    if (!WindowOnScreenChecks::WaitFor([&] { return Window.isActiveWindow(); })) return false;
    Window.FrameAction(QStringLiteral("ActionViewDetails"))->trigger();
    QApplication::processEvents();
    return true;
}

// Every headed group of every page scrolled into view in turn, its fields
// checked whole, a picture of each page named Prefix-page-N.png in the
// build's test artefacts. The number of field views checked.
inline int CheckPagesOnScreen(TFormFluvonMain& Window, const QString& Prefix) {
    int fields = 0;
    for (int p = 0; p < Window.PageControlDialog->count(); ++p) {
        QWidget* page = Window.PageControlDialog->widget(p);
        Window.PageControlDialog->setCurrentWidget(page);
        QApplication::processEvents();
        for (TAutoAlignGroupBox* group : page->findChildren<TAutoAlignGroupBox*>()) {
            if (!group->isVisibleTo(page) || group->Caption().isEmpty()) continue;
            ExtCalcControls::MakeControlVisible(group, true, true);
            QApplication::processEvents();
            fields += WindowOnScreenChecks::CheckFieldsInView(
                &Window, page,
                Prefix.toStdString() + " page " + std::to_string(p + 1) + " " +
                    group->Caption().toStdString());
        }
        ExtCalcControls::MakeControlVisible(page->findChild<TAutoAlignGroupBox*>(), false, true);
        QApplication::processEvents();
        EXPECT_TRUE(Window.grab().save(QDir(XvfbDisplay::ArtefactFolder())
                                           .filePath(QStringLiteral("%1-page-%2.png")
                                                         .arg(Prefix)
                                                         .arg(p + 1))));
    }
    Window.PageControlDialog->setCurrentIndex(0);
    QApplication::processEvents();
    return fields;
}

} // namespace ModuleWindowChecks
