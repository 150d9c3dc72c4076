// The substance-property document (the property window's calculation, kind
// 13 of the automation server) with a natural gas of the composition store:
// the only stored composition can be chosen like any other, and the
// document then gives density, Z and kappa of the pipeline gas from
// "Erdgas (AGA8)" and from "Stoffgemisch (GERG)" within 0.1 % of each other.
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/windows/UMainOptions.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/dmAGA.h"
#include "core/substances/uDLLList.h"
#include "core/substances/uExtSubstances.h"
#include "modules/substances/SCMsubstances.h"
#include "modules/thermodynamics/SCMRUB.h"
#include "tests/core/substances/gaslib/GasLibraries.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace NaturalGasDocumentTest {

using MathUtil::IsAvail;

namespace {

class NaturalGasDocument : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fMessages << Content.Text;
            return mrOk;
        });
        CDSSubstances::Finalize();
        uDLLList::DLLList()->SetLibraryFolder(QCoreApplication::applicationDirPath());
        CDSSubstances::Initialize();
        ASSERT_NE(CDSSubstances::CDSSubstance(), nullptr);
        CDSSubstances::CDSSubstance()->InitializeExtSubstancesList();
        // A store of one composition, the pipeline gas, in a folder of its own.
        ASSERT_TRUE(fDir.isValid());
        const QString folder = fDir.path() + u'/';
        TFilePermissions rights;
        rights.Init(folder);
        fSavedPublic = UMainOptions::MainOptions()->PermissionsPublic();
        fSavedPrivate = UMainOptions::MainOptions()->PermissionsPrivate();
        UMainOptions::MainOptions()->PermissionsPublic() = rights;
        UMainOptions::MainOptions()->PermissionsPrivate() = rights;
        fStore = std::make_unique<TCDSAGA>();
        ASSERT_TRUE(fStore->LoadFromFile(folder));
        tAGAConcentration c;
        const tProgramFractions x = PipelineGas();
        for (int i = 0; i < 21; ++i)
            c.SetC(tAGAItems(i), x[std::size_t(i)]);
        ASSERT_TRUE(fStore->InsertConcentration(QStringLiteral("Pipeline"), &c, false));
        ASSERT_TRUE(fStore->SaveToFile());
        fBefore = dmAGA::SetCDSAGA(fStore.get());
    }
    void TearDown() override {
        dmAGA::SetCDSAGA(fBefore);
        fStore.reset();
        UMainOptions::MainOptions()->PermissionsPublic() = fSavedPublic;
        UMainOptions::MainOptions()->PermissionsPrivate() = fSavedPrivate;
        CDSSubstances::Finalize();
        YRKComCtrls::SetMessageDlgHook({});
        EXPECT_TRUE(fMessages.isEmpty()) << fMessages.join(u'\n').toStdString();
    }

    QTemporaryDir fDir;
    TFilePermissions fSavedPublic, fSavedPrivate;
    std::unique_ptr<TCDSAGA> fStore;
    TCDSAGA* fBefore = nullptr;
    QStringList fMessages;
};

struct tValues {
    Extended Rho, Z, Kappa;
};

} // namespace

TEST_F(NaturalGasDocument, TheOnlyStoredCompositionIsChosenAndGivesTheSameGasFromBothEquations) {
    auto values = [&](const char* Medium) {
        TCalcMessageContainer container;
        TSCMsubstances doc;
        doc.SetCalcMessages(&container);
        // The window's fields use the values they show.
        for (TCalcItem* shown : std::initializer_list<TCalcItem*>{doc.Rho1(), doc.Z1(), doc.Kappa1()})
            shown->SetIsUsed(true);
        doc.SetActive(true);
        doc.Fluidname()->SetText(QString::fromLatin1(Medium));
        TDataListSwitch* concentration = doc.Concentration();
        EXPECT_EQ(concentration->GetValueList()->Count(), 1) << Medium;
        // One stored composition is a choice like any other: the field is
        // open for the user and the automation server.
        EXPECT_FALSE(concentration->GetReadOnly()) << Medium;
        EXPECT_EQ(concentration->GetDisplayState(), dsNormal) << Medium;
        concentration->SetText(QStringLiteral("Pipeline"));
        EXPECT_EQ(concentration->GetText(), u"Pipeline") << Medium;
        doc.T1()->SetValue(15);
        doc.P1()->SetValue(50);
        doc.Calculate();
        return tValues{doc.Rho1()->GetCalcValue(), doc.Z1()->GetCalcValue(), doc.Kappa1()->GetCalcValue()};
    };
    const tValues aga = values("*Erdgas (AGA8)");
    const tValues gerg = values("*Stoffgemisch (GERG)");
    for (const auto& [label, a, g] : {std::tuple{"rho", aga.Rho, gerg.Rho},
                                      {"Z", aga.Z, gerg.Z},
                                      {"kappa", aga.Kappa, gerg.Kappa}}) {
        ASSERT_TRUE(IsAvail(a) && IsAvail(g)) << label;
        EXPECT_TRUE(Within(double(a), double(g), 1e-3)) << label;
    }
}

TEST_F(NaturalGasDocument, AListOfOneStoredRecordStaysSettableWhereOtherListsOfOneDoNot) {
    TDataListSwitch plain;
    plain.AssignValues(QStringLiteral("Einzig"));
    EXPECT_TRUE(plain.GetReadOnly());
    TDataListSwitch stored;
    stored.SetOneValueSettable(true);
    stored.AssignValues(QStringLiteral("Einzig"));
    EXPECT_FALSE(stored.GetReadOnly());
    // An empty list has nothing to choose.
    stored.RemoveAllValues();
    EXPECT_TRUE(stored.GetReadOnly());
}

// The thermodynamics document (kind 21) offers the same store.
TEST_F(NaturalGasDocument, TheThermodynamicsDocumentTakesTheOnlyStoredComposition) {
    TCalcMessageContainer container;
    TSCMRUB doc;
    doc.SetCalcMessages(&container);
    doc.SetActive(true);
    doc.Fluidname()->SetText(QStringLiteral("*Erdgas (AGA8)"));
    TDataListSwitch* concentration = doc.Concentration();
    ASSERT_EQ(concentration->GetValueList()->Count(), 1);
    EXPECT_FALSE(concentration->GetReadOnly());
    concentration->SetText(QStringLiteral("Pipeline"));
    EXPECT_EQ(concentration->GetText(), u"Pipeline");
}

} // namespace NaturalGasDocumentTest
