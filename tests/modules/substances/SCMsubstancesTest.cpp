// The substance property document: its identity, the defaults of a new
// calculation, the items kept out of graphs, its class found by the kind
// table's spelling, and the diagram description stored with the document.
#include "modules/substances/SCMsubstances.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CustomMCMSubstances.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using MathUtil::IsNA;

namespace {

// The 50 items that no diagram offers.
const char* const cHidden[] = {
    "ChangePhase", "MessageIfChangePhase", "Fluidname", "ExtFluids", "Concentration",
    "GasMixture",  "LiqMixture",  "Phase",  "GasMedium", "PulpeType",  "DisplayPhase",
    "CalculatedPhase", "SubstanceType", "SaturatedPhase", "UseExtFluid", "HumidityType",
    "RhoNRiM", "StandardConditions", "TN0", "PN0", "ViscosityType", "Eta1", "Pv1", "Pl1",
    "Rho1", "Cf", "Kappa1", "Lambda1", "H1", "Sigma1", "Dhv", "dHvT", "dHvp", "RhoL", "RhoV",
    "rhoVp", "S1", "Cp1", "Tv1", "Tl1", "Ny1", "Tt", "CStar", "tStar", "pStar", "cfStar",
    "rhoStar", "Description", "Manufacturer", "Formula"};

std::unique_ptr<TSCMsubstances> NewDocument(TCalcMessageContainer& Container) {
    auto doc = std::make_unique<TSCMsubstances>();
    doc->SetCalcMessages(&Container);
    doc->SetActive(true);
    return doc;
}

} // namespace

TEST(SCMsubstances, NamesItsModuleAndItsFiles) {
    TSCMsubstances doc;
    EXPECT_EQ(doc.GetModuleId(), u"PropertyCalc");
    EXPECT_EQ(doc.FileExtension(), u"FSP");
    EXPECT_EQ(doc.Fq4FileName(), u"STOFFBER");
    EXPECT_EQ(doc.HelpFileName(), u"Stoffdatenberechnung.chm");
    EXPECT_EQ(doc.ModuleDescription(),
              u"Berechnung der druck- und temperaturabhaengigen Stoffwerte");
    Rtl::SetTranslator([](const QString& Text) {
        return Text.startsWith(u"Berechnung der druck") ? QStringLiteral("Substance properties")
                                                         : Text;
    });
    const auto restore = qScopeGuard([] { Rtl::SetTranslator(nullptr); });
    EXPECT_EQ(doc.ModuleDescription(), u"Substance properties");
    EXPECT_EQ(doc.MCMSubstances1()->objectName(), u"fMCMSubstances1");
}

TEST(SCMsubstances, TheKindTableFindsTheClassWhateverItsLetterCase) {
    EXPECT_EQ(ClassRegistry::FindClass(QStringLiteral("TSCMSubstances")),
              TSCMsubstances::ClassInfo());
    EXPECT_EQ(CalcTypes::CalcSCM(ckSubstances), TSCMsubstances::ClassInfo());
    std::unique_ptr<QObject> made(TSCMsubstances::ClassInfo()->Create(nullptr));
    EXPECT_NE(qobject_cast<TSCMsubstances*>(made.get()), nullptr);
}

TEST(SCMsubstances, ANewCalculationDescribesAGasByItsMolarMass) {
    TCalcMessageContainer container;
    auto doc = NewDocument(container);
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(doc->ChangePhase()->GetChecked());
        EXPECT_FALSE(doc->MessageIfChangePhase()->GetChecked());
        EXPECT_EQ(doc->RhoNRiM()->GetSwitchStatus(), 2);
        EXPECT_EQ(doc->RhoNRiM()->GetText(), u"M");
        for (TCustomCalcMultiSwitch* list : {static_cast<TCustomCalcMultiSwitch*>(doc->GasMedium()),
                                             static_cast<TCustomCalcMultiSwitch*>(doc->HumidityType()),
                                             static_cast<TCustomCalcMultiSwitch*>(doc->PulpeType()),
                                             static_cast<TCustomCalcMultiSwitch*>(doc->ViscosityType())})
            EXPECT_EQ(list->GetSwitchStatus(), 0) << list->Name().toStdString();
        EXPECT_EQ(doc->GasMedium()->GetText(), u"Gas, trocken (Normbedingungen)");
        EXPECT_EQ(doc->ViscosityType()->GetText(), u"Dynamisch");
        // A reset comes back to the same defaults.
        doc->ChangePhase()->SetChecked(false);
        doc->MessageIfChangePhase()->SetChecked(true);
        doc->RhoNRiM()->SetSwitchStatus(0);
        doc->ViscosityType()->SetSwitchStatus(1);
        doc->Storno();
    }
}

TEST(SCMsubstances, NoneOfTheMediumChoicesAndPropertiesIsOfferedForAGraph) {
    TSCMsubstances doc;
    int hidden = 0;
    for (const char* name : cHidden) {
        TCalcItem* item = doc.CalcItemByName(QLatin1String(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_FALSE(item->GetUseInGraphics()) << name;
        ++hidden;
    }
    EXPECT_EQ(hidden, 50);
    // The state the diagrams run over stays offered.
    for (const char* name : {"T1", "P1", "Z1", "Cv1"})
        EXPECT_TRUE(doc.CalcItemByName(QLatin1String(name))->GetUseInGraphics()) << name;
}

TEST(SCMsubstances, TheDiagramDescriptionIsStoredWithTheDocument) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("stoff.FSP"));
    TCalcMessageContainer container;
    auto doc = NewDocument(container);
    doc->P1()->SetValue(5);
    doc->T1()->SetValue(80);
    tGraphicsDescription* d = doc->GraphicsDescription();
    ASSERT_NE(d, nullptr);
    d->SetYParameter(QStringLiteral("Z1"));
    d->SetXParameter(QStringLiteral("P1"));
    d->SetZParameter(QStringLiteral("T1"));
    d->SetMinX(1.5L);
    d->SetMaxX(40);
    d->SetMinZ(-20);
    d->SetMaxZ(180.25L);
    ASSERT_TRUE(doc->SaveToFile(name, true));

    TCalcMessageContainer otherContainer;
    auto other = NewDocument(otherContainer);
    ASSERT_TRUE(other->ReadFromFile(name, true));
    const tGraphicsDescription* read = other->GraphicsDescription();
    EXPECT_EQ(read->YParameter(), u"Z1");
    EXPECT_EQ(read->XParameter(), u"P1");
    EXPECT_EQ(read->ZParameter(), u"T1");
    EXPECT_EQ(double(read->MinX()), 1.5);
    EXPECT_EQ(double(read->MaxX()), 40);
    EXPECT_EQ(double(read->MinZ()), -20);
    EXPECT_EQ(double(read->MaxZ()), 180.25);
    EXPECT_EQ(other->P1()->GetValue(), 5);

    // A description without ranges reads back without them.
    auto empty = NewDocument(container);
    empty->GraphicsDescription()->SetYParameter(QStringLiteral("Z1"));
    const QString second = dir.filePath(QStringLiteral("leer.FSP"));
    ASSERT_TRUE(empty->SaveToFile(second, true));
    ASSERT_TRUE(other->ReadFromFile(second, true));
    EXPECT_EQ(other->GraphicsDescription()->YParameter(), u"Z1");
    EXPECT_TRUE(other->GraphicsDescription()->XParameter().isEmpty());
    EXPECT_TRUE(IsNA(other->GraphicsDescription()->MinX()));
    EXPECT_TRUE(IsNA(other->GraphicsDescription()->MaxZ()));
}
