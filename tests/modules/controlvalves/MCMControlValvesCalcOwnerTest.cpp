// The control-valve document as the owner the main module asks.
#include "modules/controlvalves/MCMControlValves.h"
#include "tests/modules/controlvalves/WaterValveDocument.h"
#include "MCMControlValvesTestDocument.h"

#include "modules/controlvalves/IControlValveOwner.h"

#include <gtest/gtest.h>

TEST(MCMControlValvesCalcOwner, TheControlValveDocumentTakesPartAsOwner) {
    ControlValveTest::TWaterValve valve;
    EXPECT_EQ(IControlValveOwner::Of(&valve.Document),
              static_cast<IControlValveOwner*>(&valve.Document));
    EXPECT_EQ(IControlValveOwner::Of(nullptr), nullptr);
    // Another class with the interface, and an object without it.
    TCVBuildDocument other;
    EXPECT_EQ(IControlValveOwner::Of(&other), static_cast<IControlValveOwner*>(&other));
    QObject plain;
    EXPECT_EQ(IControlValveOwner::Of(&plain), nullptr);
}
