// The page "Auslegung und Auswahl" of the actuated-valve window as a person
// sees it: every field in view whole with its captions and unit, the torque
// grid with its column heads, typing reaching the document and Tab moving
// on to the next field below. A picture of the page is left in the build's
// test-artefacts folder. Runs on the platform it is given (offscreen in the
// test suite; on an X display when started there).
#include "windows/actvalve/fMainActValve.h"

#include "base/forms/YRKComCtrls.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fMainActValveDisplayTest {

namespace {

using WindowOnScreenChecks::ClippedBy;
using WindowOnScreenChecks::WaitFor;

TCalcNumContainer* FieldOf(QWidget& Page, const QString& ItemName) {
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0 &&
            field->isVisibleTo(&Page))
            return field;
    return nullptr;
}

TEST(ActValveWindowOnScreen, SizingPageCanBeUsed) {
    QStringList boxes;
    YRKComCtrls::SetMessageDlgHook([&boxes](YRKComCtrls::TMessageDlgContent& Content) {
        boxes << Content.Text;
        return TModalResult(mrOk);
    });
    auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });

    const TClassInfo* info = TFormFluvonMainActValve::ClassInfo();
    std::unique_ptr<TFormFluvonMainActValve> window(
        static_cast<TFormFluvonMainActValve*>(info->Create(nullptr)));
    TSCMActValve* doc = window->GetSCM();
    ASSERT_NE(doc, nullptr);
    // A calculation of a fail-close valve sets the fields of its direction.
    doc->FailSafe()->SetSwitchStatus(fsFC);
    window->SCMActValveAfterLastCalculate();
    window->resize(1300, 1100);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return window->isActiveWindow(); }));
    auto checkFields = [&window](QWidget* Page, const std::string& View) {
        return WindowOnScreenChecks::CheckFieldsInView(window.get(), Page, View);
    };
    QWidget* page = window->cxTabSheetSizing;
    window->PageControlDialog->setCurrentWidget(page);
    // In the reduced and in the full view.
    for (const char* view : {"ActionViewNoDetails", "ActionViewDetails"}) {
        window->FrameAction(QLatin1String(view))->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(
            QDir(XvfbDisplay::ArtefactFolder())
                .filePath(QStringLiteral("actvalve-sizing-%1.png").arg(QLatin1String(view)))));
        const int checked = checkFields(page, view);
        EXPECT_GE(checked, 20) << view;
        // A date of the header stands beside its field, never alone.
        for (QLineEdit* date : page->findChildren<QLineEdit*>()) {
            if (!date->property("CalcItemName").toString().startsWith(QLatin1String("When")) ||
                !date->isVisibleTo(window.get()))
                continue;
            bool beside = false;
            for (QWidget* other : date->parentWidget()->findChildren<TCalcNumContainer*>(
                     QString(), Qt::FindDirectChildrenOnly))
                beside |= other->isVisibleTo(window.get()) && other->y() == date->y() &&
                          other->x() < date->x();
            EXPECT_TRUE(beside) << view << " " << date->text().toStdString();
        }
    }
    // The data sheet of a pneumatic actuator.
    window->PageControlDialog->setCurrentWidget(window->cxTabSheetData);
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("actvalve-datasheet.png"))));
    EXPECT_GE(checkFields(window->cxTabSheetData, "Datenblatt"), 20);
    window->PageControlDialog->setCurrentWidget(page);
    QApplication::processEvents();

    // The torque grid heads its columns whole.
    ExtCalcControls::MakeControlVisible(window->CalcControlGrid2, true, true);
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("actvalve-torques.png"))));
    EXPECT_EQ(ClippedBy(window->CalcControlGrid2, page), QString());
    for (int c = 0; c < 2; ++c) {
        const QWidget* head = window->CalcControlGrid2->Rows().Items(0)->GetCalcControls(c);
        ASSERT_NE(head, nullptr);
        const QString caption = head->property("Caption").toString();
        EXPECT_GE(head->width(), QFontMetrics(head->font()).horizontalAdvance(caption) + 4)
            << caption.toStdString();
    }

    // The header: the dates beside author and reviser show whole, the data
    // sheet switch below them.
    ExtCalcControls::MakeControlVisible(window->CalcCheckBoxShowDataSheet, true, true);
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("actvalve-header.png"))));
    EXPECT_EQ(ClippedBy(window->CalcCheckBoxShowDataSheet, page), QString());
    int dates = 0;
    for (QLineEdit* date :
         window->CalcCheckBoxShowDataSheet->parentWidget()->findChildren<QLineEdit*>(
             QString(), Qt::FindDirectChildrenOnly)) {
        if (!date->inherits("TFQCalcEdit") || !date->isVisibleTo(window.get())) continue;
        ++dates;
        EXPECT_EQ(ClippedBy(date, page), QString());
        const QString text = date->text();
        EXPECT_GE(date->width(), QFontMetrics(date->font()).horizontalAdvance(text) + 4)
            << text.toStdString() << " is cut";
    }
    EXPECT_EQ(dates, 2);

    // Typing into the lowest supply pressure reaches the document; Tab
    // moves on to the highest below it.
    TCalcNumContainer* low = FieldOf(*page, QStringLiteral("pMinAirSupply"));
    TCalcNumContainer* high = FieldOf(*page, QStringLiteral("pMaxAirSupply"));
    ASSERT_TRUE(low && high && low->CalcNumEdit());
    ExtCalcControls::MakeControlVisible(low, true, true);
    TCalcNumEdit* edit = low->CalcNumEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {},
                      QPoint(edit->MaxLeftMargin() + 4, edit->height() / 2));
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    QTest::keyClicks(edit, QStringLiteral("4.5"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(WaitFor([doc] { return doc->pMinAirSupply()->GetDisplayValue() == 4.5L; }))
        << double(doc->pMinAirSupply()->GetDisplayValue());
    EXPECT_TRUE(WaitFor([high] { return high->isAncestorOf(QApplication::focusWidget()); }))
        << "Tab leaves the lowest supply pressure for the highest";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

} // namespace

} // namespace fMainActValveDisplayTest
