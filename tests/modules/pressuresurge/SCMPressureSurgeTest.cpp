// The pressure-surge document and its main module: identity and
// registration, the published items, the defaults and connectors of a new
// document, what the main module resets at each calculation, the upgrade of
// old files, and a surge calculated through the whole document.
#include "modules/pressuresurge/SCMPressureSurge.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CMValveDataBase.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/pressuresurge/CMPressureSurge.h"
#include "modules/pressuresurge/UPressureSurge.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

#include <memory>

using MathUtil::IsAvail;

namespace {

struct TDoc {
    TDoc() : Doc(std::make_unique<TSCMPressureSurge>()) {
        // Every result is worked out, as for a window that shows them all.
        Doc->SetNoOptimization(true);
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TDoc() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TMCMPressureSurge* M() const { return Doc->MCMPressureSurge(); }
    TCMPressureSurge* S() const { return Doc->CMPressureSurge(); }
    // Loaded as the framework calls it after a read, for a file of Build.
    void LoadedAs(const char* Build) const {
        Doc->SetFLUVONBuild(QLatin1String(Build));
        Doc->Loaded();
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TSCMPressureSurge> Doc;
};

} // namespace

TEST(SCMPressureSurge, NamesItsModuleAndIsCreatedByClassName) {
    TSCMPressureSurge doc;
    EXPECT_EQ(doc.GetModuleId(), u"PressureSurge");
    EXPECT_EQ(doc.FileExtension(), u"FPS");
    EXPECT_EQ(doc.Fq4FileName(), u"DRUSTOSS");
    EXPECT_EQ(doc.HelpFileName(), u"PressureSurge.chm");
    EXPECT_EQ(doc.ModuleDescription(),
              u"Druckstossverlauf mit variablen Schliesszeiten und Ventilkennlinien");
    const TClassInfo* info = CalcTypes::CalcSCM(ckPressureSurge);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<QObject> created(info->Create());
    EXPECT_NE(qobject_cast<TSCMPressureSurge*>(created.get()), nullptr);
}

TEST(SCMPressureSurge, PublishesTheMainModulesItems) {
    TDoc f;
    const char* names[] = {"CalcKvP1P2",
                           "EnterCf",
                           "CharacteristicType",
                           "UseResolution",
                           "ValveFromDatabase",
                           "FilterValveDatabase",
                           "ValveFromFQ4Database",
                           "ValveType",
                           "VManufacturer",
                           "VSeries",
                           "OnlyFittingValves",
                           "AllValves",
                           "Pp",
                           "Pb",
                           "ER",
                           "L",
                           "Ts1",
                           "Resolution",
                           "cfR",
                           "Kvs",
                           "P2",
                           "U",
                           "P1Max",
                           "DpJ",
                           "TR",
                           "Dit",
                           "P1",
                           "T1",
                           "Rho1",
                           "Pv1",
                           "Ef",
                           "Cf",
                           "DiP",
                           "tp",
                           "Alpha",
                           "Qm",
                           "Qv",
                           "Qn"};
    for (const char* name : names) {
        const QVariant doc = f.Doc->property(name);
        const QVariant main = f.M()->property(name);
        ASSERT_TRUE(doc.isValid()) << name;
        EXPECT_EQ(doc.value<QObject*>(), main.value<QObject*>()) << name;
        EXPECT_NE(main.value<QObject*>(), nullptr) << name;
    }
    EXPECT_EQ(f.M()->FluidName()->GetCaption(), u"Medium - nur Fluessigkeiten");
    EXPECT_EQ(f.M()->P1()->GetCaption(), u"Absoluter Druck vor der Armatur");
    EXPECT_EQ(f.M()->DpJ()->GetShortCaption(), u"ΔpJ");
    EXPECT_EQ(f.Doc->GetTs1(), f.M()->Ts1());
    EXPECT_EQ(f.Doc->GetP1Max(), f.M()->P1Max());
}

TEST(SCMPressureSurge, ANewDocumentCalculatesP2WithTheModuliForLiquids) {
    TDoc f;
    TMCMPressureSurge* m = f.M();
    EXPECT_EQ(m->CalcKvP1P2()->GetText(), u"p2");
    EXPECT_EQ(m->EnterCf()->GetText(), u"EF, ER und s");
    EXPECT_EQ(m->CharacteristicType()->GetText(), u"Gleichprozentig");
    EXPECT_EQ(m->QmOrQv()->GetSwitchStatus(), 1);
    EXPECT_EQ(m->QmOrQv()->GetText(), u"Volumenstrom");
    EXPECT_EQ(m->EnterDi()->GetSwitchStatus(), 0);
    EXPECT_TRUE(m->FilterValveDatabase()->GetChecked());
    EXPECT_FALSE(m->ValveFromDatabase()->GetChecked());
    EXPECT_FALSE(m->ValveFromFQ4Database()->GetChecked());
    EXPECT_EQ(m->ValveType()->GetValueList()->Count(), 11);
    const teForbiddenSubstanceTypes types = m->FluidName()->GetForbiddenSubstanceTypes();
    for (teSubstanceType t : {stPulpe, stGasMixStd, stGasMixNist})
        EXPECT_TRUE(types.Contains(t)) << int(t);
    TSCMPressureSurge& d = *f.Doc;
    for (TCalcConnector* on :
         {d.CalcConnectorMain(), d.CalcConnectorP2(), d.CalcConnectorValveDataBase()})
        EXPECT_TRUE(on->GetEnabled()) << on->objectName().toStdString();
    for (TCalcConnector* off : {d.CalcConnectorP1(), d.CalcConnectorKvs()})
        EXPECT_FALSE(off->GetEnabled()) << off->objectName().toStdString();
    // The pipe material's modulus of elasticity is the pipe's.
    EXPECT_TRUE(
        d.CCMALphaLin1()->CalcConnectorAlphaLin1()->OutConnections()->ConnectionList().contains(
            QStringLiteral("EM|ER")));
}

TEST(SCMPressureSurge, TheCalculatedQuantityChoosesItsConnector) {
    TDoc f;
    TSCMPressureSurge& d = *f.Doc;
    struct Case {
        TEPSCalcKvP1P2 Mode;
        TCalcConnector* On;
    };
    for (const Case& c : {Case{pscP1, d.CalcConnectorP1()}, Case{pscKv, d.CalcConnectorKvs()},
                          Case{pscP2, d.CalcConnectorP2()}}) {
        f.M()->CalcKvP1P2()->SetSwitchStatus(c.Mode);
        for (TCalcConnector* connector :
             {d.CalcConnectorP1(), d.CalcConnectorP2(), d.CalcConnectorKvs()})
            EXPECT_EQ(connector->GetEnabled(), connector == c.On)
                << int(c.Mode) << " " << connector->objectName().toStdString();
    }
}

TEST(MCMPressureSurge, KeepsTheMediumLiquidAndTheDatabaseKvsAnInput) {
    TDoc f;
    TMCMPressureSurge* m = f.M();
    // Chosen while the document does not calculate; the next calculation resets it.
    f.Doc->SetActive(false);
    m->Phase()->SetSwitchStatus(1);
    ASSERT_EQ(m->Phase()->GetText(), u"Dampffoermig");
    f.Doc->SetActive(true);
    m->Calculate();
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), 0);
    EXPECT_EQ(m->Phase()->GetText(), u"Fluessig");

    struct Case {
        bool FromDatabase;
        TEPSCalcKvP1P2 Mode;
        bool KvsDB;
    };
    const Case cases[] = {{false, pscP2, false},
                          {true, pscP2, true},
                          {true, pscP1, true},
                          {true, pscKv, false},
                          {false, pscKv, false}};
    // The choice is made by hand here: with the valve-database module linked
    // and no database loaded, it would find no valve and take the choice back.
    f.Doc->CalcConnectorValveDataBase()->SetEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        m->ValveFromDatabase()->SetChecked(c.FromDatabase);
        ASSERT_EQ(m->ValveFromDatabase()->GetChecked(), c.FromDatabase);
        m->CalcKvP1P2()->SetSwitchStatus(c.Mode);
        m->Calculate();
        EXPECT_EQ(f.Doc->CalcConnectorKvsDB()->GetEnabled(), c.KvsDB);
    }
}

TEST(SCMPressureSurge, AnOldFileMovesAnEnteredSoundSpeedToThePipe) {
    struct Case {
        const char* Build;
        TEEnterCf EnterCf;
        bool Moved;
    };
    const Case cases[] = {
        {"7.5.2.0", ecCf, true}, {"8.0.0.0", ecCf, false}, {"7.5.2.0", ecEFER, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Build);
        TDoc f;
        TMCMPressureSurge* m = f.M();
        m->EnterCf()->SetSwitchStatus(c.EnterCf);
        m->Cf()->OverruleValue(1234, false);
        ASSERT_EQ(m->Cf()->GetInputState(), isUser);
        f.LoadedAs(c.Build);
        EXPECT_EQ(m->Cf()->GetOverruled(), !c.Moved);
        EXPECT_EQ(m->cfR()->GetOverruled(), c.Moved);
        if (c.Moved) {
            EXPECT_EQ(m->cfR()->GetValue(), 1234);
        }
    }
}

TEST(SCMPressureSurge, ValuesReachTheStepModuleAndResultsComeBack) {
    TDoc f;
    TMCMPressureSurge* m = f.M();
    m->EnterDi()->SetSwitchStatus(2);
    m->DiP()->SetValue(100);
    m->Alpha()->ModifyValue(0);
    m->Pp()->SetValue(10);
    m->Pb()->SetValue(10);
    m->P1()->SetValue(10);
    m->Kvs()->SetValue(36);
    m->L()->SetValue(1000);
    m->Ts1()->SetValue(0);
    m->Rho1()->OverruleValue(1000, false);
    m->Qv()->SetValue(36);
    m->EnterCf()->SetSwitchStatus(ecCf);
    m->cfR()->OverruleValue(1000, false);
    TCMPressureSurge* s = f.S();
    EXPECT_EQ(s->Pp()->GetValue(), 10);
    EXPECT_NEAR(double(m->TR()->GetValue()), 2, 1e-12);
    EXPECT_NEAR(double(m->U()->GetValue()), 1.27324, 5e-6);
    EXPECT_NEAR(double(m->P2()->GetValue()), 9, 1e-9);
    EXPECT_NEAR(double(m->DpJ()->GetValue()), 12.7324, 5e-5);
    EXPECT_NEAR(double(m->P1Max()->GetValue()), 22.7324, 5e-5);
    EXPECT_TRUE(f.Doc->GetSeriesValid());
    EXPECT_EQ(&f.Doc->GetSeriesP(), &s->GetSeriesP());
    EXPECT_GT(f.Doc->GetSeriesPDisplay().Count(), 100);
}
