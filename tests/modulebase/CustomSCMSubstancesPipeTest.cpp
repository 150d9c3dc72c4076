// The substance and pipe module bases, one- and three-point, and the flow
// variant: the start of a new document, the pipe class's units, the reduced
// view by the entry route, and the conversion of documents of old builds.
#include "modulebase/CustomSCMSubstancesPipe.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/UMainOptions.h"
#include "modulebase/CCMAllFLOW.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CustomSCMSubstancesPipeFlow.h"
#include "modulebase/UDBMaterialInterface.h"
#include "tests/modulebase/MaterialTablesFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CustomSCMSubstancesPipeTest {

using MathUtil::IsAvail;

namespace {

template <class TBase> class TNamed : public TBase {
public:
    using TBase::TBase;
    QString FileExtension() const override { return QStringLiteral("FSP"); }
    QString GetModuleId() const override { return QStringLiteral("SubstancesPipe"); }
    QString ModuleDescription() const override { return QStringLiteral("SubstancesPipe"); }
};

using TPipeFlowDocument = TNamed<TSCMSubstancesPipeFlow>;

class TPipeMain : public TCustomMCMSubstancesPipe {
public:
    explicit TPipeMain(QObject* AOwner) : TCustomMCMSubstancesPipe(AOwner) { BuildParameterList(); }
};

class TPipeDocumentBase : public TCustomSCMSubstancesPipe {
public:
    explicit TPipeDocumentBase(QObject* AOwner = nullptr) : TCustomSCMSubstancesPipe(AOwner) {
        auto* main = new TPipeMain(this);
        main->setObjectName(QStringLiteral("fMCMSubstances1"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
};
using TPipeDocument = TNamed<TPipeDocumentBase>;

class TPipe3Main : public TCustomMCM3SubstancesPipe {
public:
    explicit TPipe3Main(QObject* AOwner) : TCustomMCM3SubstancesPipe(AOwner) {
        BuildParameterList();
    }
};

class TPipe3DocumentBase : public TCustomSCM3SubstancesPipe {
public:
    explicit TPipe3DocumentBase(QObject* AOwner = nullptr) : TCustomSCM3SubstancesPipe(AOwner) {
        auto* main = new TPipe3Main(this);
        main->setObjectName(QStringLiteral("fMCMSubstances1"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
};
using TPipe3Document = TNamed<TPipe3DocumentBase>;

// The material tables (with the stored numbers 1.0038 and 1.4571), the
// process's substance database (empty) and the options' pipe class,
// restored afterwards.
class SubstancesPipeBases : public MaterialTables {
protected:
    void SetUp() override {
        MaterialTables::SetUp();
        CDSSubstances::Initialize();
        CDSSubstances::CDSSubstance()->FillNamesList();
        fPipeClass = UMainOptions::MainOptions()->PreferredPipeClass();
    }
    void TearDown() override {
        UMainOptions::MainOptions()->SetPreferredPipeClass(fPipeClass);
        CDSSubstances::Finalize();
        MaterialTables::TearDown();
    }

    template <class TDocument> std::unique_ptr<TDocument> Open() {
        auto document = std::make_unique<TDocument>();
        document->SetCalcMessages(&container);
        container.SetActive(true);
        document->Storno();
        document->SetActive(true);
        return document;
    }

    TCalcMessageContainer container;

private:
    tPipeClass fPipeClass = pcUnknown;
};

// An old document: gas at normal conditions, the normal density chosen but
// not stored, the operating density 1.2 kg/m³ at 1.01325 bar and 0 °C.
// The document does not calculate, as while it is read.
void SetOldGasDocument(TCustomSCMSubstancesPipeFlow* d) {
    TCustomMCMSubstancesPipeFlow* m = d->GetMCMSubstancesPipeFow();
    d->SetActive(false);
    d->SetFLUVONBuild(QStringLiteral("6.2.1.0"));
    m->Phase()->SetSwitchStatus(phGas);
    m->GasMedium()->SetSwitchStatus(gmGas);
    m->RhoNRiM()->SetSwitchStatus(rrmRhoN);
    m->RhoN()->SetValue(MathUtil::NA());
    m->Rho1()->SetValue(1.2L);
    m->P1()->SetValue(1.01325L);
    m->T1()->SetValue(0);
    m->Z1()->SetValue(MathUtil::NA());
    m->Zn()->SetValue(MathUtil::NA());
    m->Qm()->SetValue(MathUtil::NA());
}

} // namespace

TEST_F(SubstancesPipeBases, NewDocumentChecksThePressureAndTakesThePreferredClass) {
    for (tPipeClass preferred : {pcANSI, pcDIN}) {
        UMainOptions::MainOptions()->SetPreferredPipeClass(preferred);
        auto d = Open<TPipeDocument>();
        TCustomMCMSubstancesPipe* m = d->GetMainCalcModuleSubstancesPipe();
        ASSERT_NE(m, nullptr);
        m->NormInput()->SetSwitchStatus(1);
        m->CheckP1()->SetChecked(false);
        m->NoPNFilter()->SetChecked(true);
        m->Condition()->SetSwitchStatus(1);
        d->Storno();
        EXPECT_TRUE(m->CheckP1()->GetChecked());
        EXPECT_FALSE(m->NoPNFilter()->GetChecked());
        EXPECT_EQ(m->PipeClass()->GetStandardId(), preferred);
        // The reset's class is no choice of the user's: the diameters keep their units.
        for (TCalcParameter* p :
             std::vector<TCalcParameter*>{m->DaP(), m->DiP(), m->DNV(), m->tp()})
            EXPECT_EQ(p->GetCalcUnitNo(), 0) << p->Name().toStdString();
        EXPECT_EQ(m->Condition()->GetSwitchStatus(), 0);
        EXPECT_EQ(m->EnterDi()->GetText(), QStringLiteral("Rohrklasse, DN und PN"));
        // The route is left to the framework's reset (its first choice), not
        // set to the empty third one as in the material and pipe base.
        EXPECT_EQ(m->NormInput()->GetSwitchStatus(), 0);
        EXPECT_TRUE(m->NormInput()->GetReadOnly());
        EXPECT_TRUE(m->Material()->GetReadOnly());
        EXPECT_EQ(m->Material()->GetDetailLevel(), dlInvisible);
        EXPECT_FALSE(m->DaP()->GetCanBeOverruled());
        EXPECT_FALSE(m->tp()->GetCanBeOverruled());

        EXPECT_EQ(d->CCMNormPipeThickness1()->objectName(),
                  QStringLiteral("FCCMNormPipeThickness1"));
        EXPECT_EQ(d->CCMALphaLin1()->objectName(), QStringLiteral("FCCMALphaLin1"));
        EXPECT_EQ(d->CCMALphaLin1()->GetCalcSource(), d->CalcSourceCustomMCM1());
        EXPECT_EQ(d->CalcItemByName(QStringLiteral("tp")), m->tp());
        EXPECT_EQ(d->DNV(), m->DNV());
    }

    auto d3 = Open<TPipe3Document>();
    TCustomMCM3SubstancesPipe* m3 = d3->GetMainCalcModuleSubstancesPipe();
    ASSERT_NE(m3, nullptr);
    EXPECT_TRUE(m3->CheckP1()->GetChecked());
    EXPECT_EQ(m3->PipeClass()->GetStandardId(), pcDIN);
    EXPECT_EQ(m3->EnterDi()->GetSwitchStatus(), edDnAndPn);
    // The three-point document does not publish the rating items.
    EXPECT_EQ(d3->metaObject()->indexOfProperty("PNValue"), -1);
    EXPECT_EQ(d3->metaObject()->indexOfProperty("CheckP1"), -1);
    EXPECT_NE(d3->metaObject()->indexOfProperty("DaP"), -1);
}

TEST_F(SubstancesPipeBases, AnAnsiClassSwitchesTheUnitsWhateverTheEntryButNotWhileLoading) {
    UMainOptions::MainOptions()->SetPreferredPipeClass(pcDIN);
    auto d = Open<TPipeDocument>();
    auto d3 = Open<TPipe3Document>();
    TCustomMCMSubstancesPipe* m = d->GetMainCalcModuleSubstancesPipe();
    TCustomMCM3SubstancesPipe* m3 = d3->GetMainCalcModuleSubstancesPipe();
    const std::vector<TCalcParameter*> sizes{m->DaP(), m->DiP(), m->DNV(), m->tp()};
    const std::vector<TCalcParameter*> sizes3{m3->DaP(), m3->DiP(), m3->tp()};
    for (int32_t enterDi : {int32_t(edDnAndPn), int32_t(edDoAndT), int32_t(edDi)}) {
        m->EnterDi()->SetSwitchStatus(enterDi);
        m3->EnterDi()->SetSwitchStatus(enterDi);
        m->PipeClass()->SetStandardId(pcANSI);
        m3->PipeClass()->SetStandardId(pcANSI);
        for (TCalcParameter* p : sizes)
            EXPECT_EQ(p->GetCalcUnitNo(), 1) << enterDi << p->Name().toStdString();
        for (TCalcParameter* p : sizes3)
            EXPECT_EQ(p->GetCalcUnitNo(), 1) << enterDi << p->Name().toStdString();
        EXPECT_EQ(m3->DNV()->GetCalcUnitNo(), 0);
        EXPECT_EQ(m->PN()->GetShortCaption(), QStringLiteral("SCH"));
        m->PipeClass()->SetStandardId(pcDIN);
        m3->PipeClass()->SetStandardId(pcDIN);
        for (TCalcParameter* p : sizes)
            EXPECT_EQ(p->GetCalcUnitNo(), 0) << enterDi << p->Name().toStdString();
        for (TCalcParameter* p : sizes3)
            EXPECT_EQ(p->GetCalcUnitNo(), 0) << enterDi << p->Name().toStdString();
    }

    // While the document is loading the units stay; the captions follow.
    d->SetIsFileLoading(true);
    d3->SetIsFileLoading(true);
    m->PipeClass()->SetStandardId(pcANSI);
    m3->PipeClass()->SetStandardId(pcANSI);
    d->SetIsFileLoading(false);
    d3->SetIsFileLoading(false);
    for (TCalcParameter* p : sizes)
        EXPECT_EQ(p->GetCalcUnitNo(), 0) << p->Name().toStdString();
    for (TCalcParameter* p : sizes3)
        EXPECT_EQ(p->GetCalcUnitNo(), 0) << p->Name().toStdString();
    EXPECT_EQ(m->PN()->GetShortCaption(), QStringLiteral("SCH"));
}

TEST_F(SubstancesPipeBases, ThreePointEntryRouteDecidesTheReducedView) {
    auto d = Open<TPipe3Document>();
    TCustomMCM3SubstancesPipe* m = d->GetMainCalcModuleSubstancesPipe();
    const struct {
        TEEnterDi EnterDi;
        std::vector<TCalcItem*> Low, High;
    } cases[] = {
        {edDnAndPn, {m->PipeClass(), m->DN(), m->PN()}, {m->DaP(), m->tp(), m->DiP()}},
        {edDoAndT, {m->DaP(), m->tp()}, {m->PipeClass(), m->DN(), m->PN(), m->DiP()}},
        {edDi, {m->DiP()}, {m->PipeClass(), m->DN(), m->PN(), m->DaP(), m->tp()}},
    };
    for (const auto& c : cases) {
        m->EnterDi()->SetSwitchStatus(c.EnterDi);
        m->Calculate();
        for (TCalcItem* item : c.Low)
            EXPECT_EQ(item->GetDetailLevel(), dlLow) << c.EnterDi << item->Name().toStdString();
        for (TCalcItem* item : c.High)
            EXPECT_EQ(item->GetDetailLevel(), dlHigh) << c.EnterDi << item->Name().toStdString();
    }
}

TEST_F(SubstancesPipeBases, OldGasDocumentWithoutMassFlowGetsItsNormalDensity) {
    auto d = Open<TPipeFlowDocument>();
    TCustomMCMSubstancesPipeFlow* m = d->GetMCMSubstancesPipeFow();
    SetOldGasDocument(d.get());
    d->Loaded();
    EXPECT_NEAR(double(m->RhoN()->GetValue()), 1.2, 1e-12);
    EXPECT_EQ(m->GasMedium()->GetSwitchStatus(), gmGas);
    EXPECT_EQ(m->RhoNRiM()->GetSwitchStatus(), rrmRhoN);

    // At 2.0265 bar and 273.15 °C the same gas is at half the density of normal conditions.
    SetOldGasDocument(d.get());
    m->P1()->SetValue(2.0265L);
    m->T1()->SetValue(273.15L);
    d->Loaded();
    EXPECT_NEAR(double(m->RhoN()->GetValue()), 1.2, 1e-12);

    // The molar mass chosen and missing: the normal density is chosen and derived.
    SetOldGasDocument(d.get());
    m->RhoNRiM()->SetSwitchStatus(rrmM);
    m->M()->SetValue(MathUtil::NA());
    d->Loaded();
    EXPECT_EQ(m->RhoNRiM()->GetSwitchStatus(), rrmRhoN);
    EXPECT_NEAR(double(m->RhoN()->GetValue()), 1.2, 1e-12);
}

TEST_F(SubstancesPipeBases, OldGasDocumentWithMassFlowIsTakenAtOperatingConditions) {
    auto d = Open<TPipeFlowDocument>();
    TCustomMCMSubstancesPipeFlow* m = d->GetMCMSubstancesPipeFow();
    const struct {
        TEGasMedium Before, After;
    } cases[] = {{gmGas, gmGasOp}, {gmGasMoist, gmGasMoistOp}};
    for (const auto& c : cases) {
        SetOldGasDocument(d.get());
        m->GasMedium()->SetSwitchStatus(c.Before);
        m->Qm()->SetValue(1000);
        d->Loaded();
        EXPECT_EQ(m->GasMedium()->GetSwitchStatus(), c.After);
        EXPECT_FALSE(IsAvail(m->RhoN()->GetValue()));
    }
}

TEST_F(SubstancesPipeBases, OnlyOldGasDocumentsWithoutTheirNormalPropertyAreConverted) {
    auto d = Open<TPipeFlowDocument>();
    TCustomMCMSubstancesPipeFlow* m = d->GetMCMSubstancesPipeFow();
    // A current build, a liquid, a stored normal density, no operating density.
    SetOldGasDocument(d.get());
    d->SetFLUVONBuild(QStringLiteral("7.0.0.0"));
    d->Loaded();
    EXPECT_FALSE(IsAvail(m->RhoN()->GetValue()));
    SetOldGasDocument(d.get());
    m->Phase()->SetSwitchStatus(phLiquid);
    d->Loaded();
    EXPECT_FALSE(IsAvail(m->RhoN()->GetValue()));
    SetOldGasDocument(d.get());
    m->RhoN()->SetValue(0.9L);
    d->Loaded();
    EXPECT_EQ(m->RhoN()->GetValue(), 0.9L);
    SetOldGasDocument(d.get());
    m->Rho1()->SetValue(MathUtil::NA());
    d->Loaded();
    EXPECT_FALSE(IsAvail(m->RhoN()->GetValue()));
    // A missing pressure leaves the normal density undefined.
    SetOldGasDocument(d.get());
    m->P1()->SetValue(MathUtil::NA());
    d->Loaded();
    EXPECT_FALSE(IsAvail(m->RhoN()->GetValue()));
    EXPECT_EQ(m->GasMedium()->GetSwitchStatus(), gmGas);
}

TEST_F(SubstancesPipeBases, OldDocumentTakesItsMaterialNumberFromTheMaterialText) {
    auto d = Open<TPipeFlowDocument>();
    TCustomMCMSubstancesPipeFlow* m = d->GetMCMSubstancesPipeFow();
    const struct {
        const char* Material;
        const char* Number;
        bool FromDatabase;
    } cases[] = {{"1.0038 S235JR", "1.0038", true}, {"9.9999 unbekannt", "9.9999", false}};
    d->SetActive(false);
    for (const auto& c : cases) {
        d->SetFLUVONBuild(QStringLiteral("6.9.9.9"));
        m->NormInput()->SetSwitchStatus(2);
        m->EN13480No()->SetTextOnly(QString());
        m->EN13480No()->SetInputState(isUser);
        m->Material()->SetTextOnly(QString::fromUtf8(c.Material));
        d->Loaded();
        EXPECT_EQ(m->EN13480No()->GetText(), QString::fromUtf8(c.Number)) << c.Material;
        EXPECT_EQ(m->EN13480No()->GetInputState() == isDataBase, c.FromDatabase) << c.Material;
        // Not taken from the database: the VDI/VDE route.
        EXPECT_EQ(m->NormInput()->GetSwitchStatus() == 1, !c.FromDatabase) << c.Material;
    }

    // A number already set stays; one from the database keeps the route.
    m->NormInput()->SetSwitchStatus(0);
    m->EN13480No()->SetTextOnly(QStringLiteral("1.4571"));
    m->EN13480No()->SetInputState(isDataBase);
    m->Material()->SetTextOnly(QStringLiteral("1.0038 S235JR"));
    d->Loaded();
    EXPECT_EQ(m->EN13480No()->GetText(), QStringLiteral("1.4571"));
    EXPECT_EQ(m->NormInput()->GetSwitchStatus(), 0);

    // A current build or a stream being read: nothing converted.
    for (bool fileLoading : {false, true}) {
        d->SetFLUVONBuild(fileLoading ? QStringLiteral("6.0.0.0") : QStringLiteral("7.1.0.0"));
        d->SetIsFileLoading(fileLoading);
        m->EN13480No()->SetTextOnly(QString());
        m->EN13480No()->SetInputState(isUser);
        m->NormInput()->SetSwitchStatus(2);
        d->Loaded();
        d->SetIsFileLoading(false);
        EXPECT_TRUE(m->EN13480No()->GetText().isEmpty());
        EXPECT_EQ(m->NormInput()->GetSwitchStatus(), 2);
    }
}

TEST_F(SubstancesPipeBases, FlowDocumentWiresTheFlowModuleAndItsInputs) {
    auto d = Open<TPipeFlowDocument>();
    TCustomMCMSubstancesPipeFlow* m = d->GetMCMSubstancesPipeFow();
    EXPECT_EQ(m->objectName(), QStringLiteral("fMCMSubstances1"));
    EXPECT_EQ(d->CCMFlow1()->objectName(), QStringLiteral("FCCMFlow1"));
    EXPECT_EQ(d->CCMFlow1()->GetCalcSource(), d->CalcSourceCustomMCM1());
    EXPECT_EQ(m->QmOrQv()->GetSwitchStatus(), qoqQm);
    EXPECT_EQ(m->QmOrQvMoist()->GetSwitchStatus(), qqmQm);
    EXPECT_EQ(m->QmOrQv()->GetShortCaption(), QStringLiteral("qm,qn,qv"));
    EXPECT_EQ(d->Qm(), m->Qm());
    EXPECT_TRUE(d->CCMFlowActive());
    d->SetCCMFlowActive(false);
    EXPECT_FALSE(d->CCMFlowActive());
}

} // namespace CustomSCMSubstancesPipeTest
