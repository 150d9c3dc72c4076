// The server's control-valve window: its class is known by name, it owns its
// control-valve document, and no calculation leaves the water-injection
// command or its group on show.
#include "automation/fMainControlValves.h"

#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"

#include <QAction>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fMainControlValvesTest {

namespace {

TEST(FormFluvonMainControlValves, RegisteredByClassNameForTheKind) {
    EXPECT_EQ(ClassRegistry::GetClass(QStringLiteral("TFormFluvonMainControlValves")),
              TFormFluvonMainControlValves::ClassInfo());
    EXPECT_EQ(CalcTypes::CalcFormClass(ckControlValves), TFormFluvonMainControlValves::ClassInfo());
    QObject* made = TFormFluvonMainControlValves::ClassInfo()->Create(nullptr);
    auto* window = qobject_cast<TFormFluvonMainControlValves*>(made);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->SuperCalcModule(), window->SCM3ControlValves1);
    EXPECT_EQ(window->GetMySCM(), window->SCM3ControlValves1);
    delete made;
}

TEST(FormFluvonMainControlValves, CalculationHidesWaterInjection) {
    TFormFluvonMainControlValves window;
    auto* group = new TAutoAlignGroupBox(&window);
    window.AutoAlignGroupBoxInjection = group;
    window.ActionWaterInjection->setVisible(true);
    window.ActionWaterInjection->setEnabled(true);
    ASSERT_FALSE(group->Invisible());
    auto* p1 = qobject_cast<TCalcParameter*>(
        window.SCM3ControlValves1->MCMControlValves1()->CalcItemByName(QStringLiteral("P1")));
    ASSERT_NE(p1, nullptr);
    const int32_t before = window.AfterCalculationRefreshes();
    p1->SetValue(12);
    EXPECT_GT(window.AfterCalculationRefreshes(), before);
    EXPECT_FALSE(window.ActionWaterInjection->isVisible());
    EXPECT_FALSE(window.ActionWaterInjection->isEnabled());
    EXPECT_TRUE(group->Invisible());
}

} // namespace

} // namespace fMainControlValvesTest
