// A result that depends on a missing input is not shown: for a worked case
// of a module's document, each input a person entered (or that came as a
// default a person may change) is blanked in turn on a fresh document, and
// the module's main results are then either undefined or the same as
// before, when the input did not matter. A blanked input that the
// calculation fills again (a density from the medium, a looked-up value)
// is not missing and is left out.
#include "automation/CoClassCalculation.h"
#include "base/declarations/MathUtil.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CDSSubstances.h"
#include "tests/automation/TypedEntries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MissingInputResultTest {

namespace {

using CoClassCalculation::TCalculation;
using TypedEntries::Apply;

// A worked case: the lines a person types, in order ("name\tvalue"; a whole
// number on a switch is its status, on a check box 0 or 1), the names of the
// module's main results, separated by spaces, and the pairs "input>result"
// of a result that rightly does without that input.
struct TCase {
    TECalcKind Kind;
    const char* Results;
    const char* Lines;
    const char* Spared = "";
};

void PrintTo(const TCase& Case, std::ostream* Out) {
    *Out << Case.Results;
}

QStringList ResultsOf(const TCase& Case) {
    return QString::fromLatin1(Case.Results).split(u' ', Qt::SkipEmptyParts);
}

// The document of a case as a client without a window has it: every result
// counts.
std::unique_ptr<TCalculation> NewCalculation(TECalcKind Kind) {
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    return std::make_unique<TCalculation>(CalcTypes::CalcSCM(Kind), nullptr, nullptr);
}

Extended ResultOf(TSuperCalcModule& Document, const QString& Name) {
    auto* p = qobject_cast<TCalcParameter*>(Document.CalcItemByName(Name));
    return p ? p->GetCalcValue() : MathUtil::NA();
}

// The inputs a person may blank: parameters with a value entered or given
// as a default, in play and editable; and the medium's name.
std::vector<QString> BlankableInputs(const TSuperCalcModule& Document) {
    std::vector<QString> names;
    for (const TCalcItemEntry& entry : Document.GetCalcItems()) {
        TCalcItem* item = entry.Item;
        if (!item->GetUtilized() || !item->GetEnabled() || !item->GetCanModify() ||
            item->GetDetailLevel() == dlInvisible)
            continue;
        if (auto* p = qobject_cast<TCalcParameter*>(item)) {
            if (p->GetInputState() == isUser && MathUtil::IsAvail(p->GetCalcValue()))
                names.push_back(entry.Name);
        } else if (entry.Name.compare(QLatin1String("Fluidname"), Qt::CaseInsensitive) == 0 &&
                   !item->GetText().isEmpty()) {
            // The medium's name is looked up, but a person types it.
            names.push_back(entry.Name);
        }
    }
    return names;
}

bool StillMissing(const TCalcItem* Item) {
    if (auto* p = qobject_cast<const TCalcParameter*>(Item))
        return !MathUtil::IsAvail(p->GetCalcValue());
    return Item->GetText().isEmpty();
}

bool Agree(Extended A, Extended B) {
    return std::fabs(A - B) <= 1e-9L * std::max<Extended>(1, std::max(std::fabs(A), std::fabs(B)));
}

class MissingInput : public ::testing::TestWithParam<TCase> {};

TEST_P(MissingInput, LeavesTheMainResultUndefinedOrUnchanged) {
    const TCase& c = GetParam();
    std::unique_ptr<TCalculation> reference = NewCalculation(c.Kind);
    TSuperCalcModule& document = *reference->Document();
    const std::string refused = Apply(document, QString::fromUtf8(c.Lines));
    ASSERT_TRUE(refused.empty()) << refused;
    const QStringList results = ResultsOf(c);
    std::vector<Extended> expected;
    for (const QString& r : results) {
        expected.push_back(ResultOf(document, r));
        ASSERT_TRUE(MathUtil::IsAvail(expected.back())) << r.toStdString() << " of the worked case";
    }
    const std::vector<QString> inputs = BlankableInputs(document);
    EXPECT_FALSE(inputs.empty());
    int blanked = 0;
    for (const QString& name : inputs) {
        std::unique_ptr<TCalculation> calculation = NewCalculation(c.Kind);
        TSuperCalcModule& d = *calculation->Document();
        Apply(d, QString::fromUtf8(c.Lines));
        TCalcItem* item = d.CalcItemByName(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        item->SetText(QString());
        if (!StillMissing(item)) continue;
        ++blanked;
        const QStringList spared = QString::fromLatin1(c.Spared).split(u' ', Qt::SkipEmptyParts);
        for (qsizetype k = 0; k < results.size(); ++k) {
            if (spared.contains(name + u'>' + results[k])) continue;
            const Extended result = ResultOf(d, results[k]);
            EXPECT_TRUE(!MathUtil::IsAvail(result) || Agree(result, expected[std::size_t(k)]))
                << "without " << name.toStdString() << ", " << results[k].toStdString()
                << " is " << double(result) << " instead of "
                << double(expected[std::size_t(k)]) << " or nothing";
        }
    }
    EXPECT_GT(blanked, 0);
}

// Without its valve's Kvs a control valve is sized for Kv with the factors
// of three quarters of the stroke (the style's typical ones, or those given):
// a gas's or a two-phase flow's Kv moves a little once the Kvs gives the
// point's own factors, and the stroke waits for the Kvs.
constexpr const char* cKvWithoutKvs = "kvs>kv";

const TCase cCases[] = {
    {ckControlValves, "kv h",
     "Fluidname\tWasser\nt1\t20\nP1\t10\np2\t6\nqm\t36000\nEnterDi\t2\nDiP\t50\n"
     "EnterDi1\t2\nDiP1\t50\nDNV\t50\nkvs\t25\nSeat\t40\nfl2_75\t0.81\nKc_75\t0.6\n"
     "zy_75\t0.5\nfd_75\t0.46\n",
     cKvWithoutKvs},
    {ckSteamConverter, "kv h qmwi",
     "Fluidname\tWasser\nt1\t300\nP1\t40\np2\t10\nqm\t10000\nEnterDi\t2\nDiP\t100\n"
     "EnterDi1\t2\nDiP1\t100\nDNV\t100\nkvs\t60\npwi\t50\ntwi\t20\n",
     cKvWithoutKvs},
    {ckOrificePlates, "D",
     "Fluidname\tWasser\nT1\t20\nP1\t10\nEnterDi\t1\nDaP\t114.3\ntp\t6.02\n"
     "WhatToCalculate\t0\nQm\t36000\nDp\t4\nEPlate\t3\n"},
    {ckSafetyValves, "A0Calc", "Fluidname\tLuft\nT1\t20\npsp\t10\npu\t1.01325\nQm\t10000\n"},
    {ckRuptureDisc, "A0Calc",
     "Fluidname\tLuft\nT1\t20\nP1\t12\npu\t1.01325\nQm\t10000\n"
     "UseFlowResistanceMethod\t0\nAPIMarkedBP\t10\nAPINegMDR\t5\nAPIPosMDR\t5\n"
     "pOperate\t5\n"},
    {ckSubstances, "rho1 eta1", "Fluidname\tWasser\nT1\t20\np1\t10\n"},
    {ckSizing, "U DpJ",
     "Fluidname\tWasser\nT1\t20\np1\t10\nQm\t36000\nDiP\t102.26\nL\t100\ntp\t6\n"},
    {ckPumpMotor, "P",
     "Fluidname\tWasser\nT1\t20\np1\t10\nQm\t36000\nDp\t4\nEta\t70\n"},
};

std::string CaseName(const ::testing::TestParamInfo<TCase>& Info) {
    return CalcTypes::CalcSCM(Info.param.Kind)->Name.mid(4).toStdString() + "_" +
           QString::fromLatin1(Info.param.Results).replace(u' ', u'_').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryModule, MissingInput, ::testing::ValuesIn(cCases), CaseName);

} // namespace

} // namespace MissingInputResultTest
