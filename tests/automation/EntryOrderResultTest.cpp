// A result never depends on the order or the detours of the entries: for
// liquids near their boiling line, each case typed in a fresh document as a
// person gives it is compared, item by item and message by message, with the
// same case typed in another order and with the same case reached through a
// detour (an outlet pressure at which the liquid flashes, or one at which it
// does not, and back). In the control-valve document and in those with an
// outlet medium of their own: the safety valve, the rupture disc and the
// restriction orifice. The documents run in a process of their own with the
// databases of a fresh installation.
#include "tests/automation/MediumStateCases.h"

#include "automation/CoClassCalculation.h"
#include "base/units/CalcTypes.h"

#include <QMap>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace EntryOrderResultTest {

namespace {

using CoClassCalculation::TCalculation;
using namespace MediumStateCases;

// A case: the entries in the order a person gives them first, the same
// entries in another order, and a detour typed before the entries.
struct TCase {
    const char* Name;
    TECalcKind Kind;
    const char* Entries;
    const char* Reordered;
    const char* Detour;
};

const TCase cCases[] = {
    // Propane at 20 °C boils at 8.38 bar(a): 11 bar(a) behind the valve is
    // partial cavitation, 5 bar(a) flashing.
    {"valve-propane-cavitating", ckControlValves,
     "Fluidname\tPropan\nt1\t20\nP1\t15\nqm\t5000\np2\t11\n",
     "p2\t11\nqm\t5000\nP1\t15\nt1\t20\nFluidname\tPropan\n",
     "Fluidname\tPropan\nt1\t20\nP1\t15\nqm\t5000\np2\t5\n"},
    {"valve-propane-cavitating-12", ckControlValves,
     "Fluidname\tPropan\nt1\t20\nP1\t15\nqm\t5000\np2\t12\n",
     "qm\t5000\np2\t12\nFluidname\tPropan\nP1\t15\nt1\t20\n",
     "Fluidname\tPropan\nt1\t20\nP1\t15\nqm\t5000\np2\t5\np2\t8\n"},
    {"valve-propane-flashing", ckControlValves,
     "Fluidname\tPropan\nt1\t20\nP1\t15\nqm\t5000\np2\t5\n",
     "p2\t5\nqm\t5000\nP1\t15\nt1\t20\nFluidname\tPropan\n",
     "Fluidname\tPropan\nt1\t20\nP1\t15\nqm\t5000\np2\t11\n"},
    // Water at 150 °C boils at 4.76 bar(a).
    {"valve-water-cavitating", ckControlValves,
     "Fluidname\tWasser\nt1\t150\nP1\t10\nqm\t36000\np2\t5.5\n",
     "p2\t5.5\nP1\t10\nt1\t150\nqm\t36000\nFluidname\tWasser\n",
     "Fluidname\tWasser\nt1\t150\nP1\t10\nqm\t36000\np2\t3\n"},
    {"valve-water-flashing", ckControlValves,
     "Fluidname\tWasser\nt1\t150\nP1\t10\nqm\t36000\np2\t3\n",
     "p2\t3\nP1\t10\nt1\t150\nqm\t36000\nFluidname\tWasser\n",
     "Fluidname\tWasser\nt1\t150\nP1\t10\nqm\t36000\np2\t6\n"},
    // The safety valve relieves liquid propane into a back pressure below
    // or above its vapour pressure.
    {"safety-valve-propane", ckSafetyValves,
     "Fluidname\tPropan\nT1\t20\npsp\t10\npu\t1.01325\nQm\t5000\n",
     "Qm\t5000\npu\t1.01325\npsp\t10\nT1\t20\nFluidname\tPropan\n",
     "Fluidname\tPropan\nT1\t20\npsp\t10\npu\t9\nQm\t5000\nT1\t40\n"},
    {"safety-valve-propane-after-its-vapour", ckSafetyValves,
     "Fluidname\tPropan\nT1\t20\npsp\t10\npu\t1.01325\nQm\t5000\n",
     "Qm\t5000\nT1\t20\npu\t1.01325\nFluidname\tPropan\npsp\t10\n",
     "Fluidname\tPropan\nT1\t60\npsp\t10\npu\t1.01325\nQm\t5000\n"},
    {"rupture-disc-propane", ckRuptureDisc,
     "Fluidname\tPropan\nT1\t20\nP1\t12\npu\t1.01325\nQm\t5000\nUseFlowResistanceMethod\t0\n"
     "APIMarkedBP\t10\nAPINegMDR\t5\nAPIPosMDR\t5\npOperate\t5\n",
     "APIMarkedBP\t10\nAPINegMDR\t5\nAPIPosMDR\t5\npOperate\t5\nUseFlowResistanceMethod\t0\n"
     "Qm\t5000\npu\t1.01325\nP1\t12\nT1\t20\nFluidname\tPropan\n",
     "Fluidname\tPropan\nT1\t40\nP1\t12\npu\t10\nQm\t5000\n"},
    {"orifice-propane", ckOrificePlates,
     "Fluidname\tPropan\nT1\t20\nP1\t15\nEnterDi\t1\nDaP\t114.3\ntp\t6.02\nWhatToCalculate\t0\n"
     "Qm\t5000\nDp\t4\nEPlate\t3\n",
     "WhatToCalculate\t0\nEnterDi\t1\nEPlate\t3\nDp\t4\nQm\t5000\ntp\t6.02\nDaP\t114.3\n"
     "P1\t15\nT1\t20\nFluidname\tPropan\n",
     "Fluidname\tPropan\nT1\t20\nP1\t15\nEnterDi\t1\nDaP\t114.3\ntp\t6.02\nWhatToCalculate\t0\n"
     "Qm\t5000\nDp\t10\nEPlate\t3\n"},
};

// What a document of the case shows after the lines, typed one after the
// other; empty when a line named no item.
QMap<QString, QString> Typed(TECalcKind Kind, const std::vector<const char*>& Lines,
                             std::string& Refused) {
    auto calculation = std::make_unique<TCalculation>(CalcTypes::CalcSCM(Kind), nullptr, nullptr);
    TSuperCalcModule& document = *calculation->Document();
    for (const char* lines : Lines) {
        Refused = Apply(document, QString::fromUtf8(lines));
        if (!Refused.empty()) return {};
    }
    return Shown(document);
}

// One line a case: its name, then for the other order and the detour each
// the entries where they differ from the first document ("same" when none).
int Orders(const QStringList&) {
    const TFreshStart start;
    for (const TCase& c : cCases) {
        std::string refused;
        const QMap<QString, QString> first = Typed(c.Kind, {c.Entries}, refused);
        QStringList line{QString::fromLatin1(c.Name)};
        if (!refused.empty()) {
            line << QString::fromStdString(refused);
        } else {
            for (const std::vector<const char*>& other :
                 {std::vector{c.Reordered}, std::vector{c.Detour, c.Entries}}) {
                const QStringList differences = Differences(first, Typed(c.Kind, other, refused));
                line << (!refused.empty()        ? QString::fromStdString(refused)
                         : differences.isEmpty() ? QStringLiteral("same")
                                                 : differences.join(QLatin1String("; ")));
            }
        }
        WriteLine(line);
    }
    return 0;
}

inline constexpr char cOrdersRoutine[] = "entry-order-results";
const TestChild::TRegistration gOrders(cOrdersRoutine, &Orders);

class EntryOrderResult : public TFreshRoutineTest<cOrdersRoutine> {};

TEST_F(EntryOrderResult, TheChildRanWithoutAMessage) {
    ExpectACleanRun();
}

TEST_F(EntryOrderResult, AnotherOrderAndADetourGiveTheSameDocument) {
    for (const TCase& c : cCases) {
        SCOPED_TRACE(c.Name);
        const QStringList line = Lines.value(QLatin1String(c.Name));
        ASSERT_EQ(line.size(), 2) << line.join(u'\t').toStdString() << Errors.toStdString();
        EXPECT_EQ(line[0].toStdString(), "same") << "in another order";
        EXPECT_EQ(line[1].toStdString(), "same") << "after a detour";
    }
}

} // namespace

} // namespace EntryOrderResultTest
