// A medium whose outside library is not installed (natural gas of AGA8, the
// GERG mixtures, in an installation that lacks the libraries the build
// ships), as a person meets it on a real X display: nothing is shown before
// it is chosen; typed into the medium field of a shown window, one box says
// that its library is missing, once per choice.
#include "automation/fMainSubstances.h"

#include "base/forms/YRKComCtrls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsIconEdit.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/substances/CDSSubstances.h"
#include "tests/XvfbDisplay.h"
#include "tests/automation/AutomationBus.h"
#include "tests/automation/WithoutNaturalGasLibraries.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MissingLibraryChoiceTest {

namespace {

TCalcNumContainer* FieldOf(QWidget& Window, const QString& ItemName) {
    for (TCalcNumContainer* field : Window.findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0) return field;
    return nullptr;
}

TEST(MissingLibraryOnDisplay, ChoosingAMediumOfAMissingLibraryTellsSoOncePerChoice) {
    FLUVON_RUN_ON_X_DISPLAY();
    QStringList boxes;
    YRKComCtrls::SetMessageDlgHook([&boxes](YRKComCtrls::TMessageDlgContent& Content) {
        boxes << Content.Text;
        return TModalResult(mrOk);
    });
    auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    // The lists are built as at the start, where the libraries are missing.
    const TWithoutNaturalGasLibraries missing;
    const QStringList media = CDSSubstances::CDSSubstance()->MissingLibraries();
    ASSERT_EQ(media.size(), 2) << media.join(u'|').toStdString();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();

    TFormFluvonMainSubstances window;
    TCalcNumContainer* field = FieldOf(window, QStringLiteral("Fluidname"));
    ASSERT_NE(field, nullptr);
    TCalcItem* fluid = field->CalcItem();
    ASSERT_NE(fluid, nullptr);
    // Set while nobody sees the window: no box.
    fluid->SetText(media[0]);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    fluid->SetText(QStringLiteral("Wasser"));

    window.resize(1100, 900);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(AutomationBus::WaitFor([&window] { return window.isActiveWindow(); }));
    TCalcTextEdit* edit = field->CalcTextEdit();
    ASSERT_NE(edit, nullptr);
    const auto choose = [&](const QString& Medium) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
        ASSERT_TRUE(AutomationBus::WaitFor([edit] { return edit->hasFocus(); }));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, Medium);
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(AutomationBus::WaitFor([fluid, Medium] { return fluid->GetText() == Medium; }))
            << fluid->GetText().toStdString();
        // The box is posted for after the change: the events queued
        // meanwhile show it, or nothing.
        QApplication::processEvents();
    };
    const QString aga8 = TDataModuleCDSSubstance::MissingLibraryText(media[0]);
    const QString gerg = TDataModuleCDSSubstance::MissingLibraryText(media[1]);

    choose(media[0]);
    EXPECT_EQ(boxes, QStringList{aga8});
    // The same medium again, or a recalculation, says nothing new.
    choose(media[0]);
    EXPECT_EQ(boxes, QStringList{aga8});
    // A medium of the database, then the natural gas again: told again.
    choose(QStringLiteral("Wasser"));
    EXPECT_EQ(boxes, QStringList{aga8});
    choose(media[0]);
    EXPECT_EQ(boxes, (QStringList{aga8, aga8}));
    choose(media[1]);
    EXPECT_EQ(boxes, (QStringList{aga8, aga8, gerg}));
}

} // namespace

} // namespace MissingLibraryChoiceTest
