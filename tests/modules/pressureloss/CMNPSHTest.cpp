// The NPSH step module in a small document: what it hands the engine, what
// it writes back in suction and supply operation, the message on a height
// above the largest suction height, and nothing while NPSH is off.
#include "modules/pressureloss/CMNPSH.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/pressureloss/UNPSH.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

class TNPSHTestDocument : public TSuperCalcModule {
public:
    TNPSHTestDocument() {
        auto* main = new TMainCalcModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fModule = new TCMNPSH(this);
        fModule->setObjectName(QStringLiteral("fCMNPSH1"));
        Init();
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("FPR"); }
    QString GetModuleId() const override { return QStringLiteral("PressureLoss"); }
    QString ModuleDescription() const override { return QStringLiteral("Druckverlust"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}
    TCMNPSH* Module() const { return fModule; }

private:
    TCMNPSH* fModule;
};

struct TFixture {
    TFixture() : Document(std::make_unique<TNPSHTestDocument>()) {
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
        TCMNPSH* m = M();
        m->StartEdit();
        m->rho1()->SetValue(998.2L);
        m->pv1()->SetValue(0.02339L);
        m->ps()->SetValue(1.01325L);
        m->DPl()->SetValue(0.07L);
        m->DPZeta()->SetValue(0.03L);
        m->H()->SetValue(3);
        m->OperatingMode()->SetSwitchStatus(omSuction);
        m->ShowNPSH()->SetChecked(true);
        Document->SetActive(true);
    }
    ~TFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }
    TCMNPSH* M() const { return Document->Module(); }
    std::vector<std::vector<TCalcItem*>> Messages(int32_t No) const {
        std::vector<std::vector<TCalcItem*>> found;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i); m->GetNo() == No)
                found.push_back(m->GetCalcItems());
        return found;
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TNPSHTestDocument> Document;
};

} // namespace

TEST(CMNPSH, SuctionGivesTheThreeResultsWithoutMessage) {
    TFixture f;
    TCMNPSH* m = f.M();
    EXPECT_NEAR(double(m->Hvs()->GetValue()), 1.02156, 5E-6);
    EXPECT_NEAR(double(m->Hms()->GetValue()), 9.09041, 5E-6);
    EXPECT_NEAR(double(m->NPSH()->GetValue()), 6.09041, 5E-6);
    EXPECT_TRUE(f.Messages(934).empty());
    EXPECT_EQ(f.Container.GetMessageCount(), 0);
}

TEST(CMNPSH, AHeightAboveTheLargestSuctionHeightIsReported) {
    TFixture f;
    TCMNPSH* m = f.M();
    m->H()->SetValue(10);
    const std::vector<std::vector<TCalcItem*>> expected{{m->H(), m->H(), m->Hms()}};
    EXPECT_EQ(f.Messages(934), expected);
    EXPECT_NEAR(double(m->NPSH()->GetValue()), 6.09041 - 7, 5E-6);
    // Below it again, the message goes.
    m->H()->SetValue(9);
    EXPECT_TRUE(f.Messages(934).empty());
}

TEST(CMNPSH, SupplyLeavesTheSuctionHeightAsItWas) {
    TFixture f;
    TCMNPSH* m = f.M();
    const Extended hms = m->Hms()->GetValue();
    ASSERT_TRUE(IsAvail(hms));
    m->OperatingMode()->SetSwitchStatus(omSupply);
    EXPECT_NEAR(double(m->NPSH()->GetValue()), 12.09041, 5E-6);
    EXPECT_EQ(m->Hms()->GetValue(), hms);
    // A height far above the pump posts nothing in supply operation.
    m->H()->SetValue(50);
    EXPECT_TRUE(f.Messages(934).empty());
}

TEST(CMNPSH, WithNPSHOffTheResultsStayAsTheyWere) {
    TFixture f;
    TCMNPSH* m = f.M();
    const Extended npsh = m->NPSH()->GetValue(), hvs = m->Hvs()->GetValue();
    m->ShowNPSH()->SetChecked(false);
    m->DPl()->SetValue(0.5L);
    m->H()->SetValue(20);
    EXPECT_EQ(m->NPSH()->GetValue(), npsh);
    EXPECT_EQ(m->Hvs()->GetValue(), hvs);
    EXPECT_TRUE(f.Messages(934).empty());
}
