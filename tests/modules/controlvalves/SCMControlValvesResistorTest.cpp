// The resistor step of every operating point of the control-valve document:
// its place and lists in the document, the links that feed it once resistors
// are in use, and the document's questions to it.
#include "core/framework/CompCalcLink.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/throttling/CMResistor.h"

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMControlValvesResistorTest {

namespace {

class TDocument : public TCustomSCM3ControlValves {
public:
    TDocument() {
        Init();
        AfterCreate();
    }
    TCalcItem* Item(const char* Name) const {
        return MCMControlValves1()->CalcItemByName(QString::fromLatin1(Name));
    }
};

struct TFixture {
    TFixture() : Document(std::make_unique<TDocument>()) {
        Document->SetCalcMessages(&Container);
        Document->SetActive(true);
    }
    ~TFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }
    void UseResistors(bool Value) const {
        auto* use = qobject_cast<TCalcSwitch*>(Document->Item("UseResistors"));
        ASSERT_NE(use, nullptr);
        use->SetChecked(Value);
    }
    TCalcMessageContainer Container;
    std::unique_ptr<TDocument> Document;
};

// The root of an item's link chain.
const TCalcItem* Root(const TCalcItem* Item) {
    return Item->GetRootCalcItem();
}

} // namespace

TEST(SCMControlValvesResistor, EveryPointsResistorStandsBehindItsSizingStep) {
    TFixture f;
    for (int op = 1; op <= TCustomSCM3ControlValves::cPointX; ++op) {
        SCOPED_TRACE(op);
        TCMResistor* r = f.Document->CMResistor(op);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->CMThrottle(), static_cast<TCMThrottle*>(f.Document->CMControlValves(op)));
        EXPECT_TRUE(r->BehindValve());
        EXPECT_EQ(r->pSet(), r->p2());
        EXPECT_EQ(r->pCalc(), r->p1());
    }
}

TEST(SCMControlValvesResistor, WithResistorsInUseThePointsResistorReceivesTheLinkedValues) {
    TFixture f;
    TDocument& d = *f.Document;
    f.UseResistors(true);
    TCMResistor* r = d.CMResistor(1);
    ASSERT_TRUE(r->UseResistors()->GetChecked());

    // Shared, per-point and point-1 inputs and the point-1 results.
    EXPECT_EQ(Root(r->UseResistors()), d.Item("UseResistors"));
    EXPECT_EQ(Root(r->ResistorType()), d.Item("ResistorType"));
    EXPECT_EQ(Root(r->qm()), d.Item("qm"));
    // The document's outlet temperature, which the water injection gives.
    EXPECT_EQ(Root(r->t1()), Root(d.Item("t2")));
    EXPECT_EQ(Root(r->p1()), d.Item("p2"));
    EXPECT_EQ(Root(r->p2()), d.Item("p2Res"));
    EXPECT_EQ(Root(r->ResistorCalcKind()), d.Item("ResistorCalcKind"));
    EXPECT_EQ(Root(d.Item("kvRes")), r->kvRes());
    EXPECT_EQ(Root(d.Item("KvTot")), r->kvTot());

    // Point 2 reads the values of its own point.
    TCMResistor* r2 = d.CMResistor(2);
    EXPECT_EQ(Root(r2->qm()), d.Item("qmAp2"));
    EXPECT_EQ(Root(d.Item("KvTotAp2")), r2->kvTot());

    // A value entered in the main module is the resistor's.
    auto* p2Res = qobject_cast<TCalcParameter*>(d.Item("p2Res"));
    ASSERT_NE(p2Res, nullptr);
    p2Res->SetValue(3.5L);
    EXPECT_EQ(r->p2()->GetValue(), 3.5L);
}

TEST(SCMControlValvesResistor, TheStageKvValuesOfTheMainModuleGiveTheResistorsKv) {
    TFixture f;
    TDocument& d = *f.Document;
    d.SetNoOptimization(true);
    f.UseResistors(true);
    TCMResistor* r = d.CMResistor(1);
    auto* type = qobject_cast<TCustomCalcMultiSwitch*>(d.Item("ResistorType"));
    auto* kind = qobject_cast<TCustomCalcMultiSwitch*>(d.Item("ResistorCalcKind"));
    ASSERT_NE(type, nullptr);
    ASSERT_NE(kind, nullptr);
    type->SetSwitchStatus(rtSingleHole);
    kind->SetSwitchStatus(rkRecalc);
    r->Recalculation()->SetChecked(true);
    r->NRes()->SetValue(2);
    ASSERT_FALSE(r->Designing());
    d.MCMControlValves1()->ResistorKvList() = {10, 10};
    r->Calculate();
    EXPECT_NEAR(double(r->kvRes()->GetValue()), 7.0711, 1e-4);
    auto* kvRes = qobject_cast<TCalcParameter*>(d.Item("kvRes"));
    ASSERT_NE(kvRes, nullptr);
    EXPECT_NEAR(double(kvRes->GetValue()), 7.0711, 1e-4);
}

TEST(SCMControlValvesResistor, TheDocumentAsksWhetherAPointsResistorFlashes) {
    TFixture f;
    TDocument& d = *f.Document;
    TCMResistor* r = d.CMResistor(1);
    const auto flashing = [&](int Index) {
        bool result = false;
        EXPECT_TRUE(QMetaObject::invokeMethod(&d, "GetResistorIsFlashing", Qt::DirectConnection,
                                              Q_RETURN_ARG(bool, result), Q_ARG(int, Index)));
        return result;
    };
    // Without the links the resistor's own items decide.
    r->Phase()->SetSwitchStatus(phLiquid);
    r->p2()->SetValue(1);
    r->pv1()->SetValue(2);
    ASSERT_TRUE(r->IsFlashing());
    EXPECT_FALSE(flashing(1)); // resistors not in use
    EXPECT_FALSE(flashing(0));
    EXPECT_FALSE(flashing(5));
    f.UseResistors(true);
    r->Phase()->SetSwitchStatus(phLiquid);
    r->p2()->SetValue(1);
    r->pv1()->SetValue(2);
    EXPECT_EQ(flashing(1), r->IsFlashing());
    EXPECT_TRUE(flashing(1));
}

TEST(SCMControlValvesResistor, TheResistorKeepsAPrivateCopyOfTheDocumentsMedium) {
    TFixture f;
    TDocument& d = *f.Document;
    TCMResistor* r = d.CMResistor(1);
    // A new document carries none while its resistors have not calculated.
    EXPECT_EQ(r->CMSubstances(), nullptr);
    TCMSubstances* source = d.CCMSubstances1()->CMSubstancesX();
    ASSERT_NE(source, nullptr);

    TCMSubstances* own = nullptr;
    r->CheckCMSubstances(own);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, source);
    EXPECT_EQ(own->parent(), r);
    EXPECT_EQ(own->FluidName()->GetText(), source->FluidName()->GetText());
    EXPECT_TRUE(own->Approximate());
    EXPECT_TRUE(own->z1()->GetUtilized());

    // The same medium keeps the copy.
    TCMSubstances* kept = own;
    r->CheckCMSubstances(kept);
    EXPECT_EQ(kept, own);
    // The external-library switch follows the document's.
    source->UseExtFluid()->SetChecked(!own->UseExtFluid()->GetChecked());
    r->CheckCMSubstances(kept);
    EXPECT_EQ(kept->UseExtFluid()->GetChecked(), source->UseExtFluid()->GetChecked());
}

} // namespace SCMControlValvesResistorTest
