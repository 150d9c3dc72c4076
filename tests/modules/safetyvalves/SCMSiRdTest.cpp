// The document base of safety valves and rupture discs: a document that
// leaves one of the three isentropic operations out fails loudly when the
// shared sizing functions call it.
#include "modules/safetyvalves/SCMSiRd.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMSiRdTest {

namespace {

// Overrides only the entropy check.
class TPartialSiRdDocument : public TSCMSiRd {
public:
    bool CheckEntropy(Extended, Extended, Extended, Extended, Extended) override { return true; }
};

TEST(SCMSiRd, AnOperationNotOverriddenRaisesTheAbstractCallError) {
    TPartialSiRdDocument doc;
    TSCMSiRd& base = doc;
    Extended rho = 1, t = 2;
    const Extended p = 5, s = 1.5L;
    try {
        base.CalculateRhoIsentrop2(rho, t, p, s, MathUtil::NA());
        ADD_FAILURE() << "no exception";
    } catch (const EAbstractError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Abstract Error: TSCMSiRd.CalculateRhoIsentrop2"));
    }
    EXPECT_THROW(base.CalculateRhoIsentropV(rho, t, p, s), EAbstractError);
    // The out-values stay as they were.
    EXPECT_EQ(rho, 1);
    EXPECT_EQ(t, 2);
    EXPECT_TRUE(base.CheckEntropy(20, p, p, s, s));
}

} // namespace

} // namespace SCMSiRdTest
