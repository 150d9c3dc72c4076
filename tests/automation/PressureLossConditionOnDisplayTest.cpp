// The surface condition of the pressure-loss window as a person chooses it,
// on a real X display, over the shipped databases: the field "Beschaffenheit"
// opens its list by a click, by Alt+Down and by F4, the list holds the
// conditions of steel, and a condition chosen sets the roughness, which the
// pressure loss follows. Pictures are left in the build's test-artefacts
// folder.
#include "automation/UServerStart.h"
#include "base/declarations/MathUtil.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControlsEditList.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CDSSubstances.h"
#include "tests/automation/WindowInUse.h"
#include "windows/pressureloss/fMainPressureLoss.h"

#include <QListWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace PressureLossConditionOnDisplayTest {

namespace {

using namespace WindowInUse;

// The conditions of steel in the shipped roughness table.
constexpr int cSteelConditions = 15;

TFormDropDownList* ShownList() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* list = qobject_cast<TFormDropDownList*>(w); list && list->isVisible())
            return list;
    return nullptr;
}

// The window takes the input back once the list's window has gone, as a
// desktop's window manager gives it back (the private display has none):
// the focus is in the field again.
void BackInTheField(QLineEdit* Edit) {
    ASSERT_TRUE(WaitFor([] { return ShownList() == nullptr; })) << "the list stays open";
    Edit->window()->activateWindow();
    ASSERT_TRUE(WaitFor([Edit] { return Edit->hasFocus(); }))
        << "the focus is in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("nothing"));
}

// Clicks the row Text of the list shown.
void Choose(const QString& Text) {
    TFormDropDownList* list = ShownList();
    ASSERT_NE(list, nullptr);
    QListWidget* rows = list->CalcEditList()->ListBox();
    const QList<QListWidgetItem*> found = rows->findItems(Text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << Text.toStdString();
    ASSERT_TRUE(PersonInput::Click(rows->viewport(), rows->visualItemRect(found[0]).center()));
}

TCalcParameter* ParameterOf(TFormFluvonMain& Window, const char* Name) {
    auto* scm = qobject_cast<TSuperCalcModule*>(Window.SuperCalcModule());
    return scm ? scm->CalcParameterByName(QLatin1String(Name)) : nullptr;
}

} // namespace

TEST(PressureLossConditionOnDisplay, EveryWayOpensTheConditionsOfSteelAndTheLossFollowsTheChoice) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    for (const QString& report : UServerStart::LoadDatabases())
        ADD_FAILURE() << report.toStdString();
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    TAnsweredBoxes boxes(mrCancel);
    const TClassInfo* info = CalcTypes::CalcFormClass(ckPressureLoss);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    ASSERT_NE(window, nullptr);
    window->resize(1500, 1100);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(WaitFor([&window] { return window->isActiveWindow(); }));
    QWidget& page = *window->PageControlDialog->widget(0);

    // The condition is shown with all details.
    QToolButton* details = BarButton(*window, QStringLiteral("Alle Details anzeigen"));
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(PersonInput::Click(details, details->rect().center()));
    ClickAndType(page, "Fluidname", QStringLiteral("Water"));
    ClickAndType(page, "T1", QStringLiteral("20"));
    ClickAndType(page, "T2", QStringLiteral("20"));
    ClickAndType(page, "P1", QStringLiteral("10"));
    ClickAndType(page, "Qm", QStringLiteral("36000"));
    ClickAndType(page, "L", QStringLiteral("100"));
    // A pipe of 100 mm inside.
    TCalcRadioButton* inner = nullptr;
    for (TCalcRadioButton* r : page.findChildren<TCalcRadioButton*>())
        if (r->isVisible() && r->Caption().startsWith(QStringLiteral("Rohrinnendurchmesser")))
            inner = r;
    ASSERT_NE(inner, nullptr);
    WheelIntoView(page, inner);
    ASSERT_TRUE(PersonInput::Click(inner, QPoint(8, inner->height() / 2)));
    ClickAndType(page, "DiP", QStringLiteral("100"));

    QLineEdit* edit = EditOf(FieldOf(page, QStringLiteral("Condition")));
    ASSERT_NE(edit, nullptr) << "no field Beschaffenheit";
    TCalcParameter* k = ParameterOf(*window, "K");
    TCalcParameter* dp = ParameterOf(*window, "DP");
    ASSERT_TRUE(k && dp);
    // Each way opens the conditions of steel, and the one chosen gives the
    // roughness of the handbook.
    const struct {
        const char* Way;
        const char* Condition;
        double K;
    } choices[] = {{"click", "neu, ungebraucht", 0.1},
                   {"alt+Down", "Druckluftleitung", 0.8},
                   {"F4", "bituminiert", 0.04}};
    double loss[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto& c = choices[i];
        SCOPED_TRACE(c.Way);
        if (i == 0) {
            ASSERT_NE(OpenList(page, "Condition"), nullptr) << "no list opened";
        } else {
            BackInTheField(edit);
            ASSERT_TRUE(PersonInput::Key(QLatin1String(c.Way)));
            ASSERT_TRUE(WaitFor([] { return ShownList() != nullptr; })) << "no list opened";
        }
        EXPECT_EQ(ShownList()->CalcEditList()->ListBox()->count(), cSteelConditions);
        if (i == 0) Picture(*window, QStringLiteral("pressure-loss-conditions"));
        Choose(QLatin1String(c.Condition));
        EXPECT_TRUE(WaitFor([k, &c] { return std::abs(double(k->GetCalcValue()) - c.K) < 1E-12; }))
            << "k " << double(k->GetCalcValue()) << "\n"
            << MessagesOf(*window).toStdString();
        EXPECT_EQ(edit->text(), QLatin1String(c.Condition));
        ASSERT_TRUE(WaitFor([dp] { return MathUtil::IsAvail(dp->GetCalcValue()); }))
            << MessagesOf(*window).toStdString();
        loss[i] = double(dp->GetCalcValue());
    }
    // The rougher the wall, the more the line loses.
    EXPECT_GT(loss[1], 1.2 * loss[0]);
    EXPECT_LT(loss[2], loss[0]);
    Picture(*window, QStringLiteral("pressure-loss-condition-chosen"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

} // namespace PressureLossConditionOnDisplayTest
