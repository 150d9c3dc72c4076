// The flow value table of a flow-element document: the steps of the
// differential pressure and their rows, the flow they give, the document as
// it was afterwards, and the headings and note of the table.
#include "base/declarations/MathUtil.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "core/framework/CompCalcLink.h"
#include "core/print/UValueList.h"
#include "modules/flowmeters/DMFlowMeters.h"
#include "modules/flowmeters/SCMFlowMeters.h"
#include "modules/flowmeters/uFlowMeters.h"
#include "tests/modules/flowmeters/FlowElementDocumentFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMFlowMetersValueTableTest {

namespace {

using FlowElementDocumentTest::TFlowElementDocumentFixture;
using FlowElementDocumentTest::Type;
using MathUtil::IsAvail;

struct TRow {
    int Nr;
    double Portion;
    double Dp;
    double Qm;
    bool Norm;
};

struct TDoc : TFlowElementDocumentFixture {
    // The water orifice with the table switched on, its flow sought from
    // Δp 100 mbar and d 50 mm.
    TDoc() {
        WaterOrifice(wtcQm, 50, 100, 0);
        M()->Table()->SetChecked(true);
    }
    std::vector<TRow> Fill() const {
        Doc->ValueTableList()->RefreshList();
        return Rows();
    }
    std::vector<TRow> Rows() const {
        std::vector<TRow> rows;
        TClientDataSet* t = Doc->DMFlowMeters()->CDSValueTable;
        for (t->First(); !t->Eof(); t->Next())
            rows.push_back({t->FieldByName("Nr")->AsInteger(), t->FieldByName("Portion")->AsFloat(),
                            t->FieldByName("dp")->AsFloat(), t->FieldByName("qm")->AsFloat(),
                            t->FieldByName("NormOK")->AsBoolean()});
        return rows;
    }
};

std::vector<double> Portions(const std::vector<TRow>& Rows) {
    std::vector<double> p;
    for (const TRow& r : Rows)
        p.push_back(r.Portion);
    return p;
}

TEST(SCMFlowMetersValueTable, StepsOfTheDifferentialPressure) {
    const std::vector<double> tens{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    struct TCase {
        Extended Inc;
        std::vector<double> Portions;
    } const cases[] = {
        {MathUtil::NA(), tens},
        {10, tens},
        {30, {30, 60, 90}},
        {0, tens},
        {-5, tens},
        {150, tens},
        {100, {100}},
        {25, {25, 50, 75, 100}},
    };
    for (const TCase& c : cases) {
        TDoc d;
        d.M()->TableInc()->SetValue(c.Inc);
        const std::vector<TRow> rows = d.Fill();
        const std::string label = "TableInc " + std::to_string(double(c.Inc));
        EXPECT_EQ(Portions(rows), c.Portions) << label;
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].Nr, int(i) + 1) << label;
    }
}

// The rows hold the flow at each share of Δp: through the same bore the flow
// goes nearly with the root of Δp (C changes a little with the Reynolds
// number, ε is 1 for a liquid), and the last row is the document's own flow.
TEST(SCMFlowMetersValueTable, RowsHoldTheFlowAtEachShare) {
    TDoc d;
    const Extended qm100 = d.M()->Qm()->GetValue();
    ASSERT_TRUE(IsAvail(qm100));
    const std::vector<TRow> rows = d.Fill();
    ASSERT_EQ(rows.size(), 10u);
    for (const TRow& r : rows) {
        EXPECT_NEAR(r.Dp, r.Portion, 1e-9) << r.Nr;
        EXPECT_NEAR(r.Qm / double(qm100), std::sqrt(r.Portion / 100), 0.01) << r.Nr;
        EXPECT_TRUE(r.Norm) << r.Nr;
    }
    EXPECT_NEAR(rows.back().Qm, double(qm100), 1e-6 * double(qm100));
    // A lower share gives less flow, row by row.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i - 1].Qm, rows[i].Qm);
}

TEST(SCMFlowMetersValueTable, NothingWithoutTheSwitchOrTheTwoValues) {
    {
        TDoc d;
        d.M()->Table()->SetChecked(false);
        EXPECT_TRUE(d.Fill().empty());
    }
    {
        // Rows of an earlier fill go as well.
        TDoc d;
        ASSERT_FALSE(d.Fill().empty());
        d.M()->Dp()->SetValue(MathUtil::NA());
        EXPECT_TRUE(d.Fill().empty());
    }
    {
        TDoc d;
        d.WaterOrifice(wtcDp, 50, 0, MathUtil::NA());
        EXPECT_FALSE(IsAvail(d.M()->Qm()->GetCalcValue()));
        EXPECT_TRUE(d.Fill().empty());
    }
}

// Whatever was sought, the document is back as it was: the three switches
// the fill turns, the sought and the given values. A document of an older
// build is not migrated a second time by the restore.
TEST(SCMFlowMetersValueTable, DocumentIsBackAsItWas) {
    for (const TEFMWhatToCalc what : {wtcD, wtcDp, wtcQm}) {
        TDoc d;
        TMCMFlowMeters* m = d.M();
        d.WaterOrifice(wtcQm, 50, 100, 0);
        const Extended qm = m->Qm()->GetValue();
        d.WaterOrifice(what, 50, 100, qm);
        m->CalcCAndEWith()->SetSwitchStatus(1);
        m->udpRelOrAbs()->SetSwitchStatus(1);
        d.Doc->SetFLUVONBuild(QStringLiteral("9.0.0.0"));
        const Extended dBefore = m->D()->GetValue();
        const Extended dpBefore = m->Dp()->GetValue();
        const Extended qmBefore = m->Qm()->GetValue();
        ASSERT_TRUE(IsAvail(dBefore) && IsAvail(dpBefore) && IsAvail(qmBefore)) << what;

        EXPECT_EQ(d.Fill().size(), 10u) << what;
        EXPECT_EQ(m->FMWhatToCalc()->GetSwitchStatus(), what);
        EXPECT_EQ(m->CalcCAndEWith()->GetSwitchStatus(), 1) << what;
        EXPECT_EQ(m->udpRelOrAbs()->GetSwitchStatus(), 1) << what;
        EXPECT_TRUE(MathUtil::Equal(m->D()->GetValue(), dBefore, 8)) << what;
        EXPECT_TRUE(MathUtil::Equal(m->Dp()->GetValue(), dpBefore, 8)) << what;
        EXPECT_TRUE(MathUtil::Equal(m->Qm()->GetValue(), qmBefore, 8)) << what;
        EXPECT_EQ(d.Doc->GetUpdateCounter(), 0) << what;
        EXPECT_TRUE(d.Doc->GetActive()) << what;
        // The rows stay for the window that asked for them.
        EXPECT_EQ(d.Rows().size(), 10u) << what;

        // Still calculating: a new bore gives a new result at once.
        if (what != wtcD) {
            Type(m->D(), 60);
            const Extended after = what == wtcQm ? m->Qm()->GetValue() : m->Dp()->GetValue();
            const Extended before = what == wtcQm ? qmBefore : dpBefore;
            EXPECT_FALSE(MathUtil::Equal(after, before, 3)) << what;
        }
    }
}

// A step whose flow cannot be had for the calculation (here: below the
// lower bound of the flow) leaves its number out; an exception in a step still
// brings the document back and closes its bracket.
TEST(SCMFlowMetersValueTable, FailingStepsLeaveGapsAndExceptionsRestore) {
    TDoc d;
    TMCMFlowMeters* m = d.M();
    const Extended qmBefore = m->Qm()->GetValue();
    const Extended lower = m->Qm()->GetLowerBound(), upper = m->Qm()->GetUpperBound();
    m->Qm()->SetLowerBound(0.5L * qmBefore);
    std::vector<int> numbers;
    for (const TRow& r : d.Fill())
        numbers.push_back(r.Nr);
    EXPECT_EQ(numbers, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    m->Qm()->SetLowerBound(lower);
    m->Qm()->SetUpperBound(upper);

    d.Doc->AfterCalculate = [&](QObject*) {
        if (MathUtil::Equal(m->Dp()->GetValue(), 50, 8)) throw std::runtime_error("step");
    };
    EXPECT_THROW(d.Fill(), std::runtime_error);
    d.Doc->AfterCalculate = {};
    EXPECT_EQ(d.Doc->GetUpdateCounter(), 0);
    EXPECT_EQ(m->FMWhatToCalc()->GetSwitchStatus(), wtcQm);
    EXPECT_TRUE(MathUtil::Equal(m->Dp()->GetValue(), 100, 8));
    EXPECT_TRUE(MathUtil::Equal(m->Qm()->GetValue(), qmBefore, 8));
    EXPECT_FALSE(d.Doc->DMFlowMeters()->CDSValueTable->ControlsDisabled());
    Type(m->Dp(), 50);
    EXPECT_NEAR(double(m->Qm()->GetValue() / qmBefore), std::sqrt(0.5), 0.01);
}

// A window that refreshes the table after every cycle of the document asks
// for a fill while one runs: that one fills alone, and the document is back.
TEST(SCMFlowMetersValueTable, AFillAskedForDuringAFillIsLeftOut) {
    TDoc d;
    TMCMFlowMeters* m = d.M();
    const Extended qmBefore = m->Qm()->GetValue();
    // The last step (90 %) is not the document's own differential pressure.
    m->TableInc()->SetValue(30);
    int asked = 0;
    d.Doc->AfterLastCalculate = [&](QObject*) {
        ++asked;
        d.Doc->ValueTableList()->RefreshList();
    };
    const std::vector<TRow> rows = d.Fill();
    d.Doc->AfterLastCalculate = {};
    EXPECT_GT(asked, 0);
    EXPECT_EQ(Portions(rows), (std::vector<double>{30, 60, 90}));
    EXPECT_TRUE(MathUtil::Equal(m->Dp()->GetValue(), 100, 8));
    EXPECT_TRUE(MathUtil::Equal(m->Qm()->GetValue(), qmBefore, 8));
    EXPECT_EQ(d.Doc->GetUpdateCounter(), 0);
}

TEST(SCMFlowMetersValueTable, HeadingsNoteAndColumns) {
    TSCMFlowMeters doc;
    TValList* list = doc.ValueTableList();
    EXPECT_EQ(list->GetCaption(0), QStringLiteral("Nr."));
    EXPECT_EQ(list->GetCaption(1), QStringLiteral("Δp [%]"));
    EXPECT_EQ(list->GetCaption(list->IndexOfParam(QStringLiteral("NormOK"))),
              QStringLiteral("Norm erfuellt?"));
    EXPECT_EQ(list->GetCaption(list->IndexOfParam(QStringLiteral("qm"))),
              doc.MCMFlowMeters()->Qm()->GetShortCaption() + QStringLiteral(" [") +
                  doc.MCMFlowMeters()->Qm()->GetCalcUnitName() + u']');
    EXPECT_EQ(list->Description,
              QStringLiteral("Beachten Sie bitte, dass sich die Werte der Tabelle immer auf den "
                             "Berechnungsbezug qm und nicht 2/3 qm beziehen."));
    EXPECT_EQ(list->SelParams(),
              (QStringList{"Nr", "Portion", "dp", "qm", "qv", "qn", "UP", "NormOk"}));
    EXPECT_TRUE(list->GetIsFixByName(QStringLiteral("Nr")));
    EXPECT_TRUE(list->GetIsFixByName(QStringLiteral("portion")));
    EXPECT_FALSE(list->GetIsFixByName(QStringLiteral("qm")));
    EXPECT_EQ(list->SchemeExt, QStringLiteral("vtf"));
}

} // namespace

} // namespace SCMFlowMetersValueTableTest
