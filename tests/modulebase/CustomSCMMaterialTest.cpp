// The material calculation: its registration and identity, a new document,
// the bounds, the items in play by calculation route, the check of a
// database material's values, and the conversion of old documents.
#include "modulebase/CustomSCMMaterial.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "modulebase/CCMMaterialData.h"
#include "modulebase/UDBMaterialInterface.h"
#include "tests/modulebase/MaterialTablesFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

class MaterialCalculation : public MaterialTables {
protected:
    std::unique_ptr<TSCMMaterial> Open(bool Activate = true) {
        auto d = std::make_unique<TSCMMaterial>();
        d->SetCalcMessages(&container);
        container.SetActive(true);
        d->Storno();
        if (Activate) d->SetActive(true);
        fMain = d->MCMMaterial1();
        return d;
    }

    // The items that messages of a missing input (101) or a failed value (103) name.
    std::set<TCalcItem*> Missing() const {
        const TCalcModule* Main = fMain;
        std::set<TCalcItem*> items;
        for (int32_t i = 0; i < container.GetMessageCount(); ++i) {
            const TCalcMessage* message = container.GetMessageItem(i);
            if ((message->GetNo() == 101 || message->GetNo() == 103) &&
                message->GetCalcModule() == Main && message->GetCalcItem())
                items.insert(message->GetCalcItem());
        }
        return items;
    }

    TCalcMessageContainer container;
    const TCalcModule* fMain = nullptr;
};

std::vector<TCalcParameter*> StoredValues(TCustomMCMMaterial* m) {
    return {m->SChar(),   m->Rp02(),    m->StMax(),   m->Rp10(),  m->SrTt(), m->RM(),
            m->Rp02_20(), m->Rp10_20(), m->SrTt_20(), m->Rm_20(), m->EM(),   m->Alpha(),
            m->LambdaM(), m->CPM(),     m->RhoM(),    m->CM(),    m->A()};
}

} // namespace

TEST_F(MaterialCalculation, IsCreatedByNameAndFoundForItsFileKind) {
    const TClassInfo* info = ClassRegistry::FindClass(QStringLiteral("TSCMMaterial"));
    ASSERT_NE(info, nullptr);
    std::unique_ptr<QObject> created(info->Create());
    auto* d = qobject_cast<TSCMMaterial*>(created.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(CalcTypes::CalcKindOfFileExt(QStringLiteral("FMC")), ckMaterials);
    EXPECT_EQ(CalcTypes::CalcSCM(ckMaterials), info);
    EXPECT_EQ(d->GetModuleId(), QStringLiteral("MaterialCalc"));
    EXPECT_EQ(d->FileExtension(), QStringLiteral("FMC"));
    EXPECT_EQ(d->HelpFileName(), QStringLiteral("Werkstoffberechnung.chm"));
    EXPECT_TRUE(d->Fq4FileName().isEmpty());
    EXPECT_EQ(d->ModuleDescription(),
              QStringLiteral("Berechnung der Eigenschaften von Rohr- und Geraetewerkstoffen"));
    ASSERT_NE(d->MCMMaterial1(), nullptr);
    EXPECT_NE(qobject_cast<TMCMMaterial*>(d->MCMMaterial1()), nullptr);
    EXPECT_EQ(d->MCMMaterial1()->objectName(), QStringLiteral("FMCMMaterial1"));
    EXPECT_EQ(d->CCMMaterialData1()->objectName(), QStringLiteral("FCCMMaterialData1"));
}

TEST_F(MaterialCalculation, NewDocumentHasNoRouteAndReadOnlySelections) {
    auto d = Open();
    TCustomMCMMaterial* m = d->MCMMaterial1();
    m->NormInput()->SetReadOnly(false);
    m->NormInput()->SetSwitchStatus(0);
    m->Condition()->SetSwitchStatus(1);
    d->Storno();
    EXPECT_EQ(m->NormInput()->GetSwitchStatus(), 2);
    EXPECT_EQ(m->Condition()->GetSwitchStatus(), 0);
    for (TCalcItem* item : std::vector<TCalcItem*>{m->NormInput(), m->Material(),
                                                   m->ExpansionClass(), m->MaterialClass()})
        EXPECT_TRUE(item->GetReadOnly()) << item->Name().toStdString();
    EXPECT_EQ(m->T1()->GetCaption(), QStringLiteral("Betriebstemperatur"));
    EXPECT_EQ(d->tP(), m->tp());
    EXPECT_EQ(d->CalcItemByName(QStringLiteral("StMax")), m->StMax());
    // The ready calculation shows the database's values as they are.
    EXPECT_FALSE(m->StMax()->GetCanBeOverruled());
    EXPECT_FALSE(m->K()->GetCanModify());
    EXPECT_EQ(m->tp()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->Alpha()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->Material()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(d->CCMMaterialData1()->GetCalcSource(), d->CalcSourceCustomMCM1());
}

TEST_F(MaterialCalculation, NominalPressureAndRoughnessHaveTheirBounds) {
    auto d = Open();
    TCustomMCMMaterial* m = d->MCMMaterial1();
    const struct {
        TCalcParameter* Item;
        Extended Value;
        bool InBounds;
    } cases[] = {
        {m->PNValue(), 0.99L, false},   {m->PNValue(), 1, true}, {m->PNValue(), 1000, true},
        {m->PNValue(), 1000.1L, false}, {m->K(), 5, true},       {m->K(), 5.01L, false}};
    for (const auto& c : cases) {
        c.Item->SetValue(c.Value);
        EXPECT_EQ(c.Item->GetInBounds(), c.InBounds)
            << c.Item->Name().toStdString() << " " << double(c.Value);
    }
}

TEST_F(MaterialCalculation, VdiVdeWithoutDatabaseMaterialChecksOnlyTheSelection) {
    auto d = Open();
    TCustomMCMMaterial* m = d->MCMMaterial1();
    m->NormInput()->SetSwitchStatus(1);
    // The group's default material is the database's: the user's own instead.
    m->Material()->SetTextOnly(QStringLiteral("Eigener Werkstoff"));
    m->Material()->SetInputState(isUser);
    m->T1()->SetValue(100);
    container.RemoveAllMessages();
    m->Calculate();
    for (TCalcItem* item :
         std::vector<TCalcItem*>{m->Rp10(), m->SrTt(), m->Rp02_20(), m->Rp10_20(), m->Rm_20(),
                                 m->SrTt_20(), m->LambdaM(), m->CPM(), m->A()})
        EXPECT_FALSE(item->GetEnabled()) << item->Name().toStdString();
    for (TCalcItem* item : std::vector<TCalcItem*>{m->tp(), m->hz(), m->PipeClass()})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
    for (TCalcItem* item : Missing())
        EXPECT_TRUE(item == m->T1() || item == m->EN13480No() || item == m->EN13480Name())
            << item->Name().toStdString();
    EXPECT_EQ(Missing().count(m->StMax()), 0u);

    // The group's material from the database: its values must be there too.
    m->Material()->SetInputState(isDataBase);
    m->StMax()->SetValue(MathUtil::NA());
    container.RemoveAllMessages();
    m->Calculate();
    // Its maximum load waits for the inputs still missing (the pressure
    // stage, the wall): those are asked for, the load's failure is not yet.
    EXPECT_FALSE(Missing().empty());
    EXPECT_EQ(Missing().count(m->StMax()), 0u);

    // Under EN 13480 the nine take part again.
    m->NormInput()->SetSwitchStatus(0);
    m->Calculate();
    EXPECT_TRUE(m->Rp10()->GetEnabled());
    EXPECT_TRUE(m->hz()->GetUtilized());
}

TEST_F(MaterialCalculation, En13480WithADatabaseShortNameReportsAMissingMaximumLoad) {
    auto d = Open();
    TCustomMCMMaterial* m = d->MCMMaterial1();
    m->NormInput()->SetSwitchStatus(0);
    m->T1()->SetValue(100);
    m->EN13480Name()->SetInputState(isDataBase);
    m->StMax()->SetValue(MathUtil::NA());
    container.RemoveAllMessages();
    m->Calculate();
    // Its maximum load waits for the inputs still missing (the pressure
    // stage, the wall): those are asked for, the load's failure is not yet.
    EXPECT_FALSE(Missing().empty());
    EXPECT_EQ(Missing().count(m->StMax()), 0u);

    // Without the operating temperature the values are not asked for.
    m->T1()->SetValue(MathUtil::NA());
    m->EN13480Name()->SetInputState(isDataBase);
    container.RemoveAllMessages();
    m->Calculate();
    EXPECT_EQ(Missing().count(m->StMax()), 0u);
    EXPECT_EQ(Missing().count(m->T1()), 1u);
}

TEST_F(MaterialCalculation, OldDocumentOverrulesItsStoredValuesAndTakesItsNumber) {
    auto d = Open(false);
    TCustomMCMMaterial* m = d->MCMMaterial1();
    const std::vector<TCalcParameter*> values = StoredValues(m);
    for (size_t i = 0; i < values.size(); ++i)
        values[i]->SetValue(Extended(i + 1));
    m->Rp10()->SetValue(MathUtil::NA());
    m->Material()->SetTextOnly(QStringLiteral("9.9999 unbekannt"));
    m->NormInput()->SetSwitchStatus(0);
    d->SetFLUVONBuild(QStringLiteral("6.4.0.0"));
    d->Loaded();
    // Every value the document holds stays in force against the database's,
    // even where the calculation does not let the user overrule.
    for (size_t i = 0; i < values.size(); ++i) {
        TCalcParameter* p = values[i];
        if (p == m->Rp10()) {
            EXPECT_FALSE(p->GetOverruled());
            continue;
        }
        EXPECT_TRUE(p->GetOverruled()) << p->Name().toStdString();
        EXPECT_EQ(p->GetCalcValue(), Extended(i + 1)) << p->Name().toStdString();
    }
    EXPECT_EQ(m->EN13480No()->GetText(), QStringLiteral("9.9999"));
    EXPECT_EQ(m->NormInput()->GetSwitchStatus(), 1);

    // A document of a current build is read as it is.
    auto current = Open(false);
    TCustomMCMMaterial* c = current->MCMMaterial1();
    c->SChar()->SetValue(100);
    c->Material()->SetTextOnly(QStringLiteral("9.9999 unbekannt"));
    current->SetFLUVONBuild(QStringLiteral("7.0.0.0"));
    current->Loaded();
    EXPECT_FALSE(c->SChar()->GetOverruled());
    EXPECT_TRUE(c->EN13480No()->GetText().isEmpty());
    EXPECT_EQ(c->NormInput()->GetSwitchStatus(), 2);
}
