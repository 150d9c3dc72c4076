// Without a valve from the database the document takes the style's typical
// factors for the size its Kv asks for: after flow changes back and forth
// every point holds what a document filled once at the last flow holds,
// although the valve database step no longer calculates for the noise
// step's own Stp.
#include "modules/controlvalves/SCMControlValves.h"

#include "modulebase/CMValveDataBase.h"

#include "base/declarations/MathUtil.h"
#include "tests/modules/controlvalves/WaterValveDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using ControlValveTest::TWaterValve;

Extended TypicalDataValue(const TWaterValve& V, const QString& Name) {
    const TCalcParameter* p = V.Parameter(Name.toLatin1().constData());
    return p ? p->GetValue() : MathUtil::NA();
}

// The stems compared at every point.
constexpr const char* cTypicalDataStems[] = {"kv", "fl2", "zy", "xt", "Kc", "Stp", "LpAa", "p2"};
constexpr const char* cTypicalDataFactors[] = {"fl2_75", "zy_75", "xt_75", "Kc_75"};

std::vector<std::pair<QString, Extended>> TypicalDataResults(const TWaterValve& V) {
    std::vector<std::pair<QString, Extended>> results;
    for (const char* suffix : {"", "Ap2", "Ap3", "ApX"})
        for (const char* stem : cTypicalDataStems) {
            const QString name = QLatin1String(stem) + QLatin1String(suffix);
            results.emplace_back(name, TypicalDataValue(V, name));
        }
    for (const char* name : cTypicalDataFactors)
        results.emplace_back(QLatin1String(name), TypicalDataValue(V, QLatin1String(name)));
    return results;
}

void ExpectSameTypicalDataResults(const std::vector<std::pair<QString, Extended>>& A,
                const std::vector<std::pair<QString, Extended>>& B) {
    ASSERT_EQ(A.size(), B.size());
    int available = 0;
    for (std::size_t i = 0; i < A.size(); ++i) {
        const Extended a = A[i].second, b = B[i].second;
        if (MathUtil::IsNA(a) && MathUtil::IsNA(b)) continue;
        ++available;
        ASSERT_TRUE(MathUtil::IsAvail(a) && MathUtil::IsAvail(b)) << qPrintable(A[i].first);
        EXPECT_LE(std::fabs(double(b - a)), 1e-12 * std::fabs(double(a))) << qPrintable(A[i].first);
    }
    EXPECT_GE(available, 20);
}

TEST(SCMControlValvesTypicalData, AfterFlowChangesTheDocumentHoldsWhatTheValveDatabaseGives) {
    TWaterValve toggled;
    TWaterValve once;
    once.Parameter("qm")->SetValue(30000);
    const Extended fl2Before = TypicalDataValue(toggled, QStringLiteral("fl2_75"));
    for (const Extended qm : {30000, 36000, 24000, 36000, 30000})
        toggled.Parameter("qm")->SetValue(qm);
    // The size, and with it the typical factors, followed the flow.
    EXPECT_NE(TypicalDataValue(toggled, QStringLiteral("fl2_75")), fl2Before);
    const auto results = TypicalDataResults(toggled);
    ExpectSameTypicalDataResults(TypicalDataResults(once), results);
    // The valve database step asked again gives the document nothing new:
    // none of its calculations the changes asked for was left out.
    toggled.Document.GetCMValveDataBase()->Calculate();
    ExpectSameTypicalDataResults(results, TypicalDataResults(toggled));
}

} // namespace
