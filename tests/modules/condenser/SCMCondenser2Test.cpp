// The condenser document: identity and registration, the published items,
// the three media of a new document, the condensate following the vapour,
// the coolant and condensate evaluated at their mean temperatures, the
// units of the temperatures, and a whole condenser calculated.
#include "modules/condenser/SCMCondenser2.h"

#include "CalcMessageQueries.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CCMSubstances.h"
#include "modules/condenser/CMCondenser2.h"
#include "modules/condenser/CMCoolant.h"
#include "modules/condenser/UCondenser2.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

using MathUtil::IsAvail;

namespace {

// Active unless told: every change calculates.
struct TDoc {
    explicit TDoc(bool Active = true) : Doc(std::make_unique<TSCMCondenser2>()) {
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(Active);
    }
    ~TDoc() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TMCMCondenser2* M() const { return Doc->MCMCondenser(); }

    TCalcMessageContainer Container;
    std::unique_ptr<TSCMCondenser2> Doc;
};

} // namespace

TEST(SCMCondenser2, NamesItsModuleAndIsCreatedByClassName) {
    TSCMCondenser2 doc;
    EXPECT_EQ(doc.GetModuleId(), u"Condenser");
    EXPECT_EQ(doc.FileExtension(), u"FCO");
    EXPECT_EQ(doc.Fq4FileName(), u"KONDENSA");
    EXPECT_EQ(doc.HelpFileName(), u"Condenser.chm");
    EXPECT_EQ(doc.ModuleDescription(), u"Berechnung von fluessigkeitsgekuehlten Kondensatoren");
    const TClassInfo* info = CalcTypes::CalcSCM(ckCondenser);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<QObject> created(info->Create());
    EXPECT_NE(qobject_cast<TSCMCondenser2*>(created.get()), nullptr);
    // The modules are calculated in the order made: condensing side first.
    EXPECT_EQ(doc.CMCondenser()->objectName(), u"CMCondenser");
    EXPECT_EQ(doc.CMCoolant()->objectName(), u"CMCoolant");
    EXPECT_EQ(doc.MCMCondenser()->objectName(), u"MCMCondenser");
}

TEST(SCMCondenser2, PublishesTheMainModulesItems) {
    TDoc f;
    const char* names[] = {"t1K",    "QvK",    "RfK", "NuK", "QmD",  "RfD", "DtmD", "S",      "L",
                           "Lambda", "NU",     "NK",  "Gk",  "Dk",   "DD",  "DF",   "Da",     "Di",
                           "Q",      "QReal",  "Aa",  "t2K", "DtK",  "UK",  "ReK",  "AlphaK", "DPK",
                           "UStK",   "AlphaD", "KaD", "DtD", "UStD", "UStc"};
    EXPECT_EQ(std::size(names), 33u);
    for (const char* name : names) {
        const QVariant doc = f.Doc->property(name);
        ASSERT_TRUE(doc.isValid()) << name;
        EXPECT_EQ(doc.value<QObject*>(), f.M()->property(name).value<QObject*>()) << name;
        EXPECT_NE(doc.value<QObject*>(), nullptr) << name;
    }
    EXPECT_EQ(f.M()->Lambda()->GetUpperBound(), 1000);
    EXPECT_EQ(f.M()->T1()->GetCaption(), u"Mittlere Kuehlmitteltemperatur");
    EXPECT_EQ(f.M()->Dhv2()->GetShortCaption(), u"h,V-h,L");
    EXPECT_EQ(f.M()->Rho13()->GetShortCaption(), u"ϱ,L");
}

TEST(SCMCondenser2, ANewDocumentHasThreeMediaOfFixedPhase) {
    TDoc f;
    TSCMCondenser2& d = *f.Doc;
    for (TCalcConnector* c :
         {d.CalcConnectorCondenser(), d.CalcConnectorCoolant(), d.CalcConnectorCondensate()})
        EXPECT_TRUE(c->GetEnabled()) << c->objectName().toStdString();
    TMCMCondenser2* m = f.M();
    const struct {
        TCalcSwitch *Change, *Message;
        TCalcListSwitch* Phase;
        TEPhase Expected;
    } media[] = {{m->ChangePhase(), m->MessageIfChangePhase(), m->Phase(), phLiquid},
                 {m->ChangePhase2(), m->MessageIfChangePhase2(), m->Phase2(), phVapour},
                 {m->ChangePhase3(), m->MessageIfChangePhase3(), m->Phase3(), phLiquid}};
    for (const auto& medium : media) {
        SCOPED_TRACE(medium.Phase->Name().toStdString());
        EXPECT_EQ(medium.Phase->GetSwitchStatus(), medium.Expected);
        EXPECT_FALSE(medium.Change->GetChecked());
        EXPECT_FALSE(medium.Message->GetChecked());
        for (TCalcItem* item :
             std::initializer_list<TCalcItem*>{medium.Change, medium.Message, medium.Phase})
            EXPECT_TRUE(item->GetReadOnly()) << item->Name().toStdString();
    }
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{m->FluidName(), m->FluidName2(), m->t1K(), m->QvK(),
                                           m->T12(), m->QmD(), m->Q(), m->QReal()})
        EXPECT_TRUE(item->GetImportant()) << item->Name().toStdString();
}

TEST(SCMCondenser2, TheMediaOfferOnlyTheirSubstanceTypes) {
    TDoc f;
    const struct {
        TFluidDataMultiSwitch* Fluid;
        std::initializer_list<teSubstanceType> Forbidden, Allowed;
    } media[] = {
        {f.M()->FluidName(),
         {stPulpe, stGasMixStd, stLiqMixStd, stGasMixNist, stLiqMixNist},
         {stWater, stOthers, stSolution}},
        {f.M()->FluidName2(),
         {stPulpe, stLiqMixStd, stLiqMixNist, stSolution},
         {stWater, stOthers, stGasMixStd, stGasMixNist}},
    };
    for (const auto& medium : media) {
        SCOPED_TRACE(medium.Fluid->Name().toStdString());
        const teForbiddenSubstanceTypes types = medium.Fluid->GetForbiddenSubstanceTypes();
        for (teSubstanceType t : medium.Forbidden)
            EXPECT_TRUE(types.Contains(t)) << int(t);
        for (teSubstanceType t : medium.Allowed)
            EXPECT_FALSE(types.Contains(t)) << int(t);
    }
}

TEST(SCMCondenser2, TheCondensateIsTheVapoursSubstanceAtItsPressure) {
    TDoc f;
    TMCMCondenser2* m = f.M();
    m->P12()->SetValue(1.5L);
    EXPECT_EQ(m->P13()->GetValue(), 1.5L);
    for (const char* name : {"Wasser", "Ethanol"}) {
        m->FluidName2()->SetText(QString::fromLatin1(name));
        EXPECT_EQ(m->FluidName3()->GetText(), QString::fromLatin1(name));
    }
    EXPECT_EQ(m->Concentration3()->GetText(), m->Concentration2()->GetText());
    // The condensate's medium module takes the vapour's library choice and
    // concentration; the vapour's molar mass is an input of its medium.
    TSCMCondenser2& d = *f.Doc;
    const QStringList in3 =
        d.CCMSubstances3()->CalcConnectorSubstancesX()->InConnections()->ConnectionList();
    for (const char* entry : {"UseExtFluid2|UseExtFluid", "xConc2|xConc"})
        EXPECT_TRUE(in3.contains(QString::fromLatin1(entry))) << entry;
    for (const char* entry : {"UseExtFluid3|UseExtFluid", "xConc3|xConc"})
        EXPECT_FALSE(in3.contains(QString::fromLatin1(entry), Qt::CaseInsensitive)) << entry;
    TCalcConnector* molar = d.CCMSubstances2()->CalcConnectorEnterMX();
    EXPECT_EQ(molar->InConnections()->IndexOf(QStringLiteral("M2|M")), 0);
    EXPECT_LT(molar->InDataPump()->IndexOf(QStringLiteral("M2|M")), 0);
    EXPECT_EQ(d.CalcConnectorCondensate()->InDataPump()->ConnectionList(),
              (QStringList{QStringLiteral("RhoNRiM|RhoNRiM3"), QStringLiteral("M|M3"),
                           QStringLiteral("Zn|Zn3")}));
}

TEST(SCMCondenser2, TheUnitOfT1DrivesEveryTemperature) {
    TDoc f;
    TMCMCondenser2* m = f.M();
    m->T1()->ChangeUnit(m->T1()->GetCalcUnitNo() + 1, false);
    const int32_t unit = m->T1()->GetCalcUnitNo();
    for (TCalcParameter* p :
         std::initializer_list<TCalcParameter*>{m->T12(), m->T13(), m->t1K(), m->t2K(), m->Tc(),
                                                m->Tc2(), m->Tc3(), m->Tv1(), m->Tv12(), m->Tv13()})
        EXPECT_EQ(p->GetCalcUnitNo(), unit) << p->Name().toStdString();
    m->P1()->ChangeUnit(m->P1()->GetCalcUnitNo() + 1, false);
    for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{
             m->P12(), m->P13(), m->Pv1(), m->Pv12(), m->Pv13(), m->Pc(), m->Pc2(), m->Pc3()})
        EXPECT_EQ(p->GetCalcUnitNo(), m->P1()->GetCalcUnitNo()) << p->Name().toStdString();
    m->DtD()->ChangeUnit(m->DtD()->GetCalcUnitNo() + 1, false);
    EXPECT_EQ(m->DtK()->GetCalcUnitNo(), m->DtD()->GetCalcUnitNo());
    EXPECT_EQ(m->DtmD()->GetCalcUnitNo(), m->DtD()->GetCalcUnitNo());
}

namespace {

// Water of 20 °C cooling 500 kg/h of steam at 100 °C on four rows of 25 x 2
// mm tubes, 2 m long, 20 per pass and 2 passes; the medium properties
// overruled, so that no substance database is needed.
void Condenser(TMCMCondenser2* m) {
    // As shown in the window.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m->t2K(), m->DtK(), m->UK(), m->ReK(), m->AlphaK(), m->DPK(), m->UStK(), m->AlphaD(),
             m->KaD(), m->DtD(), m->UStD(), m->UStc(), m->Di()})
        item->SetIsUsed(true);
    for (const auto& [item, value] : {std::pair<TOverruleParameter*, Extended>{m->Rho1(), 998},
                                      {m->Eta1(), 0.001L},
                                      {m->Lambda1(), 0.6L},
                                      {m->Cp1(), 4.18L},
                                      {m->Tv1(), 150},
                                      {m->Rho12(), 0.6L},
                                      {m->Dhv2(), 2257},
                                      {m->Tv12(), 100},
                                      {m->Rho13(), 958},
                                      {m->Lambda3(), 0.68L},
                                      {m->Eta13(), 2.82E-4L}})
        item->OverruleValue(value, false);
    m->Tt()->SetValue(0);
    m->Tt3()->SetValue(0);
    for (const auto& [item, value] : {std::pair<TCalcParameter*, Extended>{m->t1K(), 20},
                                      {m->P1(), 5},
                                      {m->QvK(), 20},
                                      {m->RfK(), 0},
                                      {m->RfD(), 0},
                                      {m->Da(), 25},
                                      {m->S(), 2},
                                      {m->L(), 2},
                                      {m->Lambda(), 50},
                                      {m->NU(), 4},
                                      {m->NK(), 20},
                                      {m->Gk(), 2},
                                      {m->Dk(), 100},
                                      {m->DD(), 150},
                                      {m->DF(), 40},
                                      {m->T12(), 100},
                                      {m->P12(), 1},
                                      {m->QmD(), 500}})
        item->SetValue(value);
}

} // namespace

TEST(SCMCondenser2, ACondenserCalculatedThroughBothSides) {
    TDoc f;
    TMCMCondenser2* m = f.M();
    Condenser(m);
    tCMCoolant* k = f.Doc->CMCoolant();
    TCMCondenser2* c = f.Doc->CMCondenser();
    // The coolant side: the duty of the steam and the outlet it gives.
    EXPECT_NEAR(double(m->Q()->GetValue()), 500 * 2257, 1e-6);
    EXPECT_EQ(m->Di()->GetValue(), 21);
    const double rise = 500 * 2257 / (998 * 4.18 * 20);
    EXPECT_NEAR(double(m->DtK()->GetValue()), rise, 1e-9);
    EXPECT_NEAR(double(m->t2K()->GetValue()), 20 + rise, 1e-9);
    // The coolant is evaluated at its mean temperature, the condensate at
    // the mean film temperature.
    EXPECT_NEAR(double(m->T1()->GetValue()), 20 + rise / 2, 1e-9);
    EXPECT_EQ(m->T1()->GetValue(), k->tmk()->GetValue());
    EXPECT_EQ(m->T13()->GetValue(), c->tmC()->GetValue());
    // The condensing side reads the coolant side's results.
    EXPECT_EQ(c->t2k()->GetValue(), m->t2K()->GetValue());
    EXPECT_EQ(c->alphaK()->GetValue(), m->AlphaK()->GetValue());
    EXPECT_EQ(c->DiP()->GetValue(), 21);
    EXPECT_EQ(c->Td()->GetValue(), 100);
    EXPECT_EQ(c->SubstanceType()->GetSwitchStatus(), m->SubstanceType2()->GetSwitchStatus());
    ASSERT_TRUE(IsAvail(m->QReal()->GetValue()));
    ASSERT_TRUE(IsAvail(m->DtD()->GetValue()));
    EXPECT_NEAR(double(m->Aa()->GetValue()), 0.025 * M_PI * 2 * 20 * 2, 1e-12);
    EXPECT_NEAR(double(m->T13()->GetValue()), 100 - double(m->DtD()->GetValue()) / 2, 1e-9);
    // The film and the coolant side carry the same flux.
    const TCondenser2& e = *c->Condenser2();
    EXPECT_NEAR(double(m->AlphaD()->GetValue() * m->DtD()->GetValue()),
                double(m->KaD()->GetValue() * m->DtmD()->GetValue()),
                1e-4 * double(m->KaD()->GetValue() * m->DtmD()->GetValue()));
    EXPECT_TRUE(e.CalcSet().GetValid(TCondenser2::cidtD));
}

TEST(MCMCondenser2, TheHeatDutyOfTheCondenserAgainstTheRequiredOne) {
    const Extended na = MathUtil::NA();
    const struct {
        const char* What;
        Extended Q, QReal;
        int Posted; // 2315, 2318 or 0
    } cases[] = {
        {"30 % spare", 1000, 1.3L * 1000, 2315}, {"more", 1000, 2000, 2315},
        {"less spare", 1000, 1299, 0},           {"exactly enough", 1000, 1000, 0},
        {"too small", 1000, 999, 2318},          {"no duty", na, 1000, 0},
        {"no condenser duty", 1000, na, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        TDoc f(false);
        TMCMCondenser2* m = f.M();
        m->Q()->AssignValue(k.Q, 0, false);
        m->QReal()->AssignValue(k.QReal, 0, false);
        f.Container.RemoveAllMessages();
        m->CheckHeatDuty();
        using CalcMessageQueries::Count;
        using CalcMessageQueries::Has;
        EXPECT_EQ(f.Container.GetMessageCount(), k.Posted ? 6 : 0);
        if (k.Posted == 2315) {
            for (TCalcItem* item :
                 std::initializer_list<TCalcItem*>{m->QReal(), m->Gk(), m->NK(), m->L(), m->T12()})
                EXPECT_TRUE(Has(f.Container, 2315, {item})) << item->Name().toStdString();
            EXPECT_TRUE(Has(f.Container, 2316, {m->t1K()}));
        } else if (k.Posted == 2318) {
            EXPECT_TRUE(Has(f.Container, 2318, {m->QReal(), m->Q()}));
            for (TCalcItem* item :
                 std::initializer_list<TCalcItem*>{m->Gk(), m->NK(), m->L(), m->T12()})
                EXPECT_TRUE(Has(f.Container, 2318, {item})) << item->Name().toStdString();
            EXPECT_TRUE(Has(f.Container, 2317, {m->t1K()}));
        }
    }
}

TEST(MCMCondenser2, AnInactiveModuleKeepsItsMessages) {
    TDoc f(false);
    TMCMCondenser2* m = f.M();
    m->Q()->AssignValue(1000, 0, false);
    m->QReal()->AssignValue(999, 0, false);
    m->CheckHeatDuty();
    const int32_t posted = f.Container.GetMessageCount();
    ASSERT_EQ(CalcMessageQueries::Count(f.Container, 2318), 5);
    m->SetActive(false);
    m->QReal()->AssignValue(1100, 0, false);
    m->Calculate();
    EXPECT_EQ(f.Container.GetMessageCount(), posted);
    EXPECT_EQ(CalcMessageQueries::Count(f.Container, 2318), 5);
    m->SetActive(true);
    m->Calculate();
    EXPECT_EQ(CalcMessageQueries::Count(f.Container, 2318), 0);
}
