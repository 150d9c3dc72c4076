#include "CalcTestModules.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcUnit.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/framework/uODCF.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uODCFTest {

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

TSettingsManager& Store() {
    return uRegisterOptions::MainSettingsManager();
}

QString Stored(const QString& Name, tRegReadMode Mode = rrmUserAndLM) {
    bool found = false;
    return Store().ReadString(uODCF::RegistrySection(), Name, QStringLiteral("<none>"), found,
                              Mode);
}

bool IsStored(const QString& Name) {
    return uRegisterOptions::KeyExists(uODCF::RegistrySection(), Name);
}

// Every value name the settings may write.
QStringList AllValueNames() {
    QStringList names;
    for (const char* id :
         {"Non-clean service", "Lubricating", "Slurries", "Sticky", "Chrystallizing", "Dry gas"})
        names << QString::fromLatin1(id) + "_Factor" << QString::fromLatin1(id) + "_Usage";
    for (const char* id : {"Long standstill 1", "Long standstill 2", "Min temp", "Max temp"})
        names << QString::fromLatin1(id) + "_Factor" << QString::fromLatin1(id) + "_Threshold"
              << QString::fromLatin1(id) + "_Usage";
    names << "ODCFluidMethod"
          << "ODCCombinedMethod"
          << "ODCTempUnitNo"
          << "ODCLSS1UnitNo"
          << "ODCLSS2UnitNo";
    return names;
}

// Each test starts and ends with nothing stored below "ActuatedValve".
class ODCF : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() { Store().DeleteKey(uODCF::RegistrySection(), rrmUserAndLM); }
};

// Saved to a file on disk and read back into a new file object.
std::unique_ptr<TFQFile> ThroughDisk(TFQFile& file) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("odcf.fav"));
    file.Save(name, true);
    auto back = std::make_unique<TFQFile>();
    back->Load(name);
    return back;
}

void ExpectBuiltInValues(const TODCFSettings& s) {
    const Extended fluid[] = {1.4L, 0.8L, 1.5L, 1.4L, 1.6L, 1.3L};
    for (int f = 0; f < 6; ++f) {
        const TODCFFluidItem* item = s.FluidItem(static_cast<TODCFFluid>(f));
        EXPECT_EQ(item->Factor(), fluid[f]) << f;
        EXPECT_TRUE(IsNA(item->Threshold())) << f;
        EXPECT_EQ(item->ODCFUsedAsString(), QStringLiteral("111111")) << f;
    }
    EXPECT_EQ(s.TimeItem(totShort)->Factor(), 1.3L);
    EXPECT_EQ(s.TimeItem(totShort)->Threshold(), 1);
    EXPECT_EQ(s.TimeItem(totLong)->Factor(), 1.5L);
    EXPECT_EQ(s.TimeItem(totLong)->Threshold(), 12);
    EXPECT_EQ(s.TimeItem(totShort)->ODCFUsedAsString(), QStringLiteral("o00c00"));
    EXPECT_EQ(s.TimeItem(totLong)->ODCFUsedAsString(), QStringLiteral("o00c00"));
    EXPECT_EQ(s.TempItem(totMin)->Factor(), 1.3L);
    EXPECT_EQ(s.TempItem(totMin)->Threshold(), -150);
    EXPECT_EQ(s.TempItem(totMax)->Factor(), 1.3L);
    EXPECT_EQ(s.TempItem(totMax)->Threshold(), 500);
    EXPECT_EQ(s.TempItem(totMin)->ODCFUsedAsString(), QStringLiteral("111111"));
    EXPECT_EQ(s.FluidMethod(), avcmSum);
    EXPECT_EQ(s.CombinedMethod(), avcmProduct);
    EXPECT_EQ(s.LSS1UnitNo(), TQuantityArray::GetDefaultUnit(qTimeMon));
    EXPECT_EQ(s.LSS2UnitNo(), TQuantityArray::GetDefaultUnit(qTimeMon));
}

// Settings that differ from the built-in defaults everywhere.
void MakeDifferent(TODCFSettings& s) {
    s.FluidItem(tomLubricating)->SetFactor(0.75L);
    s.FluidItem(tomLubricating)->SetODCFUsedAsString(QStringLiteral("c0c0c0"));
    s.FluidItem(tomNonLubricating)->SetFactor(1.25L);
    s.TimeItem(totLong)->SetThreshold(24);
    s.TimeItem(totLong)->SetFactor(1.7L);
    s.TempItem(totMax)->SetThreshold(400);
    s.TempItem(totMin)->SetODCFUsedAsString(QStringLiteral("1o1c00"));
    s.SetFluidMethod(avcmMax);
    s.SetCombinedMethod(avcmSum);
    s.SetTempUnitNo(2);
    s.SetLSS1UnitNo(1);
    s.SetLSS2UnitNo(3);
}

void ExpectDifferent(const TODCFSettings& s) {
    EXPECT_EQ(s.FluidItem(tomLubricating)->Factor(), 0.75L);
    EXPECT_EQ(s.FluidItem(tomLubricating)->ODCFUsedAsString(), QStringLiteral("c0c0c0"));
    EXPECT_EQ(s.FluidItem(tomNonLubricating)->Factor(), 1.25L);
    EXPECT_EQ(s.TimeItem(totLong)->Threshold(), 24);
    EXPECT_EQ(s.TimeItem(totLong)->Factor(), 1.7L);
    EXPECT_EQ(s.TempItem(totMax)->Threshold(), 400);
    EXPECT_EQ(s.TempItem(totMin)->ODCFUsedAsString(), QStringLiteral("1o1c00"));
    EXPECT_EQ(s.FluidMethod(), avcmMax);
    EXPECT_EQ(s.CombinedMethod(), avcmSum);
    EXPECT_EQ(s.TempUnitNo(), 2);
    EXPECT_EQ(s.LSS1UnitNo(), 1);
    EXPECT_EQ(s.LSS2UnitNo(), 3);
}

} // namespace

// ---- settings store -------------------------------------------------------

TEST_F(ODCF, FreshSettingsOverAnEmptyStoreHoldTheBuiltInDefaults) {
    TODCFSettings s;
    ExpectBuiltInValues(s);
    EXPECT_EQ(s.TempUnitNo(), TQuantityArray::GetDefaultUnit(qTemperature));
    EXPECT_EQ(s.FluidItem(tomNonCleanService)->ODCFId(), QStringLiteral("Non-clean service"));
    EXPECT_EQ(s.FluidItem(tomNonLubricating)->ODCFCaption(),
              QStringLiteral("Trockenes, nicht schmierendes Gas"));
    EXPECT_EQ(s.TimeItem(totShort)->ODCFType(), totTime);
}

TEST_F(ODCF, SavingUnchangedDefaultsDeletesEveryStoredValue) {
    for (const QString& name : AllValueNames())
        Store().WriteString(uODCF::RegistrySection(), name, QStringLiteral("2"), rrmOnlyUser);
    TODCFSettings s;
    s.Clear();
    s.SaveAsDefault();
    for (const QString& name : AllValueNames())
        EXPECT_FALSE(IsStored(name)) << name.toStdString();
}

TEST_F(ODCF, OnlyValuesThatDifferAtThreeDigitsAreWrittenInUSFormat) {
    TODCFSettings s;
    s.FluidItem(tomNonCleanService)->SetFactor(1.4004L);
    s.FluidItem(tomLubricating)->SetFactor(0.75L);
    s.FluidItem(tomLubricating)->SetODCFUsedAsString(QStringLiteral("c0c0c0"));
    s.TempItem(totMin)->SetThreshold(-160.5L);
    s.SetCombinedMethod(avcmMax);
    s.SaveAsDefault();
    EXPECT_FALSE(IsStored(QStringLiteral("Non-clean service_Factor")));
    EXPECT_EQ(Stored(QStringLiteral("Lubricating_Factor")), QStringLiteral("0.75"));
    EXPECT_EQ(Stored(QStringLiteral("Lubricating_Usage")), QStringLiteral("c0c0c0"));
    EXPECT_EQ(Stored(QStringLiteral("Min temp_Threshold")), QStringLiteral("-160.5"));
    EXPECT_FALSE(IsStored(QStringLiteral("Min temp_Factor")));
    EXPECT_FALSE(IsStored(QStringLiteral("ODCFluidMethod")));
    EXPECT_EQ(uRegisterOptions::GetIntFromRegistry(rkActuatedValve, ofODCCombinedMethod, -1),
              static_cast<int32_t>(avcmMax));

    // The usages alone, and the values alone.
    s.SetCombinedMethod(avcmProduct);
    s.FluidItem(tomLubricating)->SetFactor(0.8L);
    s.WriteToRegistry(rwUsed);
    EXPECT_EQ(Stored(QStringLiteral("Lubricating_Factor")), QStringLiteral("0.75"));
    s.FluidItem(tomLubricating)->SetODCFUsedAsString(QStringLiteral("111111"));
    s.WriteToRegistry(rwValues);
    EXPECT_FALSE(IsStored(QStringLiteral("Lubricating_Factor")));
    EXPECT_EQ(Stored(QStringLiteral("Lubricating_Usage")), QStringLiteral("c0c0c0"));
    EXPECT_FALSE(IsStored(QStringLiteral("ODCCombinedMethod")));
}

TEST_F(ODCF, StoredDefaultsAreReadAndBadValuesKeepTheCurrentOnes) {
    TODCFSettings written;
    MakeDifferent(written);
    written.SaveAsDefault();
    TODCFSettings read;
    ExpectDifferent(read);

    const QString section = uODCF::RegistrySection();
    // The machine's value counts where the user has none.
    Store().WriteString(section, QStringLiteral("Sticky_Factor"), QStringLiteral("1.75"),
                        rrmOnlyLM);
    // Floats that do not parse, an empty usage, numbers out of range.
    Store().WriteString(section, QStringLiteral("Slurries_Factor"), QStringLiteral("abc"),
                        rrmOnlyUser);
    Store().WriteString(section, QStringLiteral("Min temp_Threshold"), QString(), rrmOnlyUser);
    Store().WriteString(section, QStringLiteral("Max temp_Usage"), QString(), rrmOnlyUser);
    Store().WriteInt(section, QStringLiteral("Dry gas_Factor"), 2, rrmOnlyUser);
    Store().WriteString(section, QStringLiteral("ODCCombinedMethod"), QStringLiteral("0"),
                        rrmOnlyUser);
    Store().WriteInt(section, QStringLiteral("ODCFluidMethod"), 7, rrmOnlyUser);
    Store().WriteInt(section, QStringLiteral("ODCTempUnitNo"), -3, rrmOnlyUser);
    Store().WriteInt(section, QStringLiteral("ODCLSS1UnitNo"), 39, rrmOnlyUser);
    TODCFSettings s;
    EXPECT_EQ(s.FluidItem(tomStickingService)->Factor(), 1.75L);
    EXPECT_EQ(s.FluidItem(tomSlurries)->Factor(), 1.5L);
    EXPECT_EQ(s.TempItem(totMin)->Threshold(), -150);
    EXPECT_EQ(s.TempItem(totMax)->ODCFUsedAsString(), QStringLiteral("111111"));
    EXPECT_EQ(s.FluidItem(tomNonLubricating)->Factor(), 1.3L);
    EXPECT_EQ(s.FluidMethod(), avcmSum);
    EXPECT_EQ(s.CombinedMethod(), avcmProduct);
    EXPECT_EQ(s.TempUnitNo(), TQuantityArray::GetDefaultUnit(qTemperature));
    EXPECT_EQ(s.LSS1UnitNo(), TQuantityArray::GetDefaultUnit(qTimeMon));
    EXPECT_EQ(s.LSS2UnitNo(), 3);
}

TEST_F(ODCF, DeletingAnItemsValuesRemovesFactorThresholdAndUsage) {
    TODCFSettings s;
    MakeDifferent(s);
    s.SaveAsDefault();
    ASSERT_TRUE(IsStored(QStringLiteral("Long standstill 2_Threshold")));
    s.TimeItem(totLong)->DeleteFromRegistry();
    s.FluidItem(tomLubricating)->DeleteFromRegistry();
    EXPECT_FALSE(IsStored(QStringLiteral("Long standstill 2_Threshold")));
    EXPECT_FALSE(IsStored(QStringLiteral("Long standstill 2_Factor")));
    EXPECT_FALSE(IsStored(QStringLiteral("Lubricating_Factor")));
    EXPECT_FALSE(IsStored(QStringLiteral("Lubricating_Usage")));
    EXPECT_TRUE(IsStored(QStringLiteral("Dry gas_Factor")));
}

TEST(ODCFUsage, TextsOfUnknownCharactersOrShortLengthKeepTheCurrentEntries) {
    const TODCFUsed current{{oaYes, oaYes, oaYes, oaYes, oaYes, oaYes}};
    struct TCase {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"o00c00", "o00c00"}, {"c0", "c01111"},       {"", "111111"},
        {"x0Co1?", "101o11"}, {"0000000o", "000000"},
    };
    for (const TCase& c : cases) {
        const TODCFUsed used = uODCF::UsedOfString(QString::fromLatin1(c.Text), current);
        EXPECT_EQ(uODCF::UsedToString(used), QString::fromLatin1(c.Expected)) << c.Text;
    }
}

TEST(ODCFUsage, AppliesByFailSafeMode) {
    EXPECT_FALSE(uODCF::Applies(oaNo, fsFC));
    EXPECT_TRUE(uODCF::Applies(oaYes, fsUndef));
    EXPECT_TRUE(uODCF::Applies(oaFC, fsFC));
    EXPECT_TRUE(uODCF::Applies(oaFC, fsDALeft));
    EXPECT_FALSE(uODCF::Applies(oaFC, fsFO));
    EXPECT_TRUE(uODCF::Applies(oaFO, fsDARight));
    EXPECT_FALSE(uODCF::Applies(oaFO, fsUndef));
    EXPECT_EQ(uODCF::ODCFApplyCaption(oaNo), QStringLiteral("-"));
    EXPECT_EQ(uODCF::ODCFTypeCaption(totFluid), QStringLiteral("Mediumseigenschaften"));
    EXPECT_EQ(uODCF::TorqueSetName(ttBTC), QStringLiteral("BTC"));
}

TEST(ODCFUsage, CombineSkipsUndefinedValues) {
    EXPECT_EQ(uODCF::Combine(NA(), avcmSum, 1.4L), 1.4L);
    EXPECT_EQ(uODCF::Combine(1.4L, avcmProduct, NA()), 1.4L);
    EXPECT_EQ(uODCF::Combine(1.4L, avcmMax, 1.5L), 1.5L);
    EXPECT_EQ(uODCF::Combine(1.4L, avcmSum, 1.5L), 1.9L);
    EXPECT_EQ(uODCF::Combine(1.4L, avcmProduct, 1.5L), 1.4L * 1.5L);
    EXPECT_TRUE(IsNA(uODCF::Combine(NA(), avcmMax, NA())));
}

// ---- assignment and ownership ---------------------------------------------

TEST_F(ODCF, AssignCopiesEverythingAndApplySettingsLeavesUsagesAndTemperatureUnit) {
    TODCFSettings source;
    MakeDifferent(source);
    TODCFSettings copy;
    copy.Assign(&source);
    ExpectDifferent(copy);
    copy.Assign(nullptr);
    ExpectDifferent(copy);

    TODCFSettings applied;
    applied.ApplySettings(source);
    EXPECT_EQ(applied.FluidItem(tomLubricating)->Factor(), 0.75L);
    EXPECT_EQ(applied.TimeItem(totLong)->Threshold(), 24);
    EXPECT_EQ(applied.FluidMethod(), avcmMax);
    EXPECT_EQ(applied.LSS2UnitNo(), 3);
    EXPECT_EQ(applied.FluidItem(tomLubricating)->ODCFUsedAsString(), QStringLiteral("111111"));
    EXPECT_EQ(applied.TempUnitNo(), TQuantityArray::GetDefaultUnit(qTemperature));
    applied.RestoreODCFUsed(&source);
    EXPECT_EQ(applied.FluidItem(tomLubricating)->ODCFUsedAsString(), QStringLiteral("c0c0c0"));
    applied.Clear();
    ExpectBuiltInValues(applied);

    // A threshold is copied only between items of the same kind.
    TODCFTempItem temp(totMin);
    temp.Assign(source.TimeItem(totLong));
    EXPECT_EQ(temp.Factor(), 1.7L);
    EXPECT_TRUE(IsNA(temp.Threshold()));
}

TEST_F(ODCF, GivenSettingsAreCopiedAndStayTheCallers) {
    auto given = std::make_unique<TODCFSettings>();
    MakeDifferent(*given);
    TODCF calculator;
    TODCFSettings* own = calculator.Settings();
    calculator.SetSettings(given.get());
    EXPECT_EQ(calculator.Settings(), own);
    ExpectDifferent(*calculator.Settings());
    given->FluidItem(tomLubricating)->SetFactor(0.5L);
    EXPECT_EQ(calculator.Settings()->FluidItem(tomLubricating)->Factor(), 0.75L);
    given.reset();
    ExpectDifferent(*calculator.Settings());

    TTestModule module;
    auto parameter = std::make_unique<TODCFInputParameter>(&module, qNoUnit);
    TODCFSettings mine;
    MakeDifferent(mine);
    TODCFSettings* held = parameter->GetODCFDescription();
    parameter->SetODCFDescription(&mine);
    EXPECT_EQ(parameter->GetODCFDescription(), held);
    ExpectDifferent(*held);
    parameter.reset();
    // The caller's object outlives the parameter untouched.
    ExpectDifferent(mine);
}

// ---- calculator -----------------------------------------------------------

TEST_F(ODCF, TwoMediumKindsAddTheirExcessesOnEveryTorque) {
    TODCF c;
    c.SetFluidData(tomNonCleanService, true);
    c.SetFluidData(tomSlurries, true);
    EXPECT_EQ(c.GetODCFFluidFactor(tomNonCleanService), 1.4L);
    EXPECT_EQ(c.GetODCFFluidFactor(tomSlurries), 1.5L);
    EXPECT_TRUE(IsNA(c.GetODCFFluidFactor(tomLubricating)));
    for (int t = 0; t < 6; ++t) {
        const auto torque = static_cast<TTorqueSet>(t);
        c.SetNetValue(torque, 100 + t);
        EXPECT_NEAR(static_cast<double>(c.GetODCFactor(torque)), 1.9, 1e-15) << t;
        EXPECT_NEAR(static_cast<double>(c.GetGrossValue(torque)), 1.9 * (100 + t), 1e-12) << t;
    }
}

TEST_F(ODCF, LubricatingFailCloseValveByCombinationMethod) {
    TODCF c;
    c.SetFailSafe(fsFC);
    c.SetFluidData(tomLubricating, true);
    for (const tActValveCalcMethod method : {avcmSum, avcmProduct}) {
        c.Settings()->SetCombinedMethod(method);
        for (const Extended time : {NA(), Extended{0.5L}}) {
            c.SetLongStandStillTime(time);
            c.Recalculate();
            for (int t = 0; t < 6; ++t)
                EXPECT_NEAR(static_cast<double>(c.GetODCFactor(static_cast<TTorqueSet>(t))), 0.8,
                            1e-15)
                    << method << " " << t;
        }
    }
    c.Settings()->SetCombinedMethod(avcmMax);
    c.SetLongStandStillTime(NA());
    c.Recalculate();
    EXPECT_EQ(c.GetODCFTimeFactor(), 1);
    EXPECT_EQ(c.GetODCFactor(ttBTC), 1);
    EXPECT_EQ(c.GetODCFactor(ttBTO), 0.8L);
    c.SetLongStandStillTime(0.5L);
    EXPECT_TRUE(IsNA(c.GetODCFTimeFactor()));
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(c.GetODCFactor(static_cast<TTorqueSet>(t)), 0.8L) << t;
}

TEST_F(ODCF, TemperatureThresholdsAreStrict) {
    TODCF c;
    struct TCase {
        Extended TMin, TMax;
        bool MinFactor, MaxFactor;
    } cases[] = {
        {-150, 500, false, false}, {-151, 500, true, false},   {-150, 501, false, true},
        {-200, 600, true, true},   {NA(), NA(), false, false},
    };
    for (const TCase& k : cases) {
        c.SetTMin(k.TMin);
        c.SetTMax(k.TMax);
        EXPECT_EQ(IsNA(c.GetODCFTempFactor(totMin)), !k.MinFactor) << double(k.TMin);
        EXPECT_EQ(IsNA(c.GetODCFTempFactor(totMax)), !k.MaxFactor) << double(k.TMax);
        if (k.MinFactor) {
            EXPECT_EQ(c.GetODCFTempFactor(totMin), 1.3L);
        }
    }
    // Below the minimum only: the temperature factor raises every torque.
    c.SetTMin(-151);
    c.SetTMax(20);
    EXPECT_EQ(c.GetODCFactor(ttRTO), 1.3L);
    // A manual factor replaces both items' factors, but only where the test is met.
    c.SetManualTempCorrection(1.8L, true);
    EXPECT_EQ(c.GetODCFTempFactor(totMin), 1.8L);
    EXPECT_TRUE(IsNA(c.GetODCFTempFactor(totMax)));
    c.SetTMax(501);
    EXPECT_EQ(c.GetODCFTempFactor(totMax), 1.8L);
    c.SetManualTempCorrection(1.8L, false);
    EXPECT_EQ(c.GetODCFTempFactor(totMax), 1.3L);
}

TEST_F(ODCF, StandStillThresholdsAndUsageByFailSafeMode) {
    TODCF c;
    struct TCase {
        Extended Time;
        Extended Factor;
    } cases[] = {{12, 1.5L}, {13, 1.5L}, {11.9L, 1.3L}, {1, 1.3L}, {0.99L, NA()}, {0, NA()}};
    for (const TCase& k : cases) {
        c.SetLongStandStillTime(k.Time);
        EXPECT_EQ(c.GetODCFTimeFactor(), k.Factor) << double(k.Time);
    }
    c.SetLongStandStillTime(12);
    for (const teFailSafe mode : {fsUndef, fsFC, fsFO, fsDALeft}) {
        c.SetFailSafe(mode);
        for (int t = 0; t < 6; ++t) {
            const auto torque = static_cast<TTorqueSet>(t);
            const bool gets = (torque == ttBTC && (mode == fsFC || mode == fsDALeft)) ||
                              (torque == ttBTO && mode == fsFO);
            EXPECT_EQ(c.GetODCFactor(torque), gets ? 1.5L : 1) << mode << " " << t;
        }
    }
    c.SetFailSafe(fsFC);
    c.SetManualTimeCorrection(2, true);
    EXPECT_EQ(c.GetODCFactor(ttBTC), 2);
    c.SetLongStandStillTime(0.5L);
    EXPECT_EQ(c.GetODCFactor(ttBTC), 1);
}

TEST_F(ODCF, ManualMediumFactorAndUndefinedNetTorque) {
    TODCF c;
    EXPECT_TRUE(IsNA(c.GetODCFactor(ttBTO)));
    c.SetNetValue(ttBTO, 50);
    c.SetFluidData(tomSlurries, true);
    c.SetManualFluidCorrection(2.5L, true, tomSlurries);
    EXPECT_EQ(c.GetODCFFluidFactor(tomSlurries), 2.5L);
    EXPECT_EQ(c.GetGrossValue(ttBTO), 125);
    // A manual factor of a medium kind that does not apply gives nothing.
    c.SetManualFluidCorrection(3, true, tomStickingService);
    EXPECT_TRUE(IsNA(c.GetODCFFluidFactor(tomStickingService)));
    c.SetManualFluidCorrection(2.5L, false, tomSlurries);
    EXPECT_EQ(c.GetGrossValue(ttBTO), 75);
    c.SetNetValue(ttBTO, NA());
    EXPECT_TRUE(IsNA(c.GetGrossValue(ttBTO)));
    EXPECT_EQ(c.GetODCFactor(ttBTO), 1.5L);
    EXPECT_TRUE(IsNA(c.GetGrossValue(ttETC)));
}

TEST_F(ODCF, RecalculateFollowsChangedSettings) {
    TODCF c;
    c.SetFluidData(tomNonCleanService, true);
    c.SetFluidData(tomSlurries, true);
    c.SetTMin(-1);
    c.Settings()->SetFluidMethod(avcmMax);
    c.Settings()->FluidItem(tomSlurries)->SetODCFUsedAsString(QStringLiteral("000111"));
    c.Settings()->FluidItem(tomSlurries)->SetFactor(1.6L);
    c.Settings()->TempItem(totMin)->SetThreshold(0);
    // Nothing changes before Recalculate.
    EXPECT_EQ(c.GetODCFFluidFactor(tomSlurries), 1.5L);
    EXPECT_NEAR(static_cast<double>(c.GetODCFactor(ttBTO)), 1.9, 1e-15);
    c.Recalculate();
    // Opening: non-clean and the temperature; closing: also slurries.
    EXPECT_EQ(c.GetODCFactor(ttBTO), 1.4L);
    EXPECT_EQ(c.GetODCFactor(ttBTC), 1.6L);
    EXPECT_EQ(c.GetODCFTempFactor(totMin), 1.3L);
}

// ---- calculation file -----------------------------------------------------

TEST_F(ODCF, ParameterStoresItsSettingsBelowItsTagAndReadsThemBack) {
    TTestModule module;
    TODCFInputParameter p(&module, qNoUnit);
    p.SetName(QStringLiteral("SSF"));
    p.SetValue(1.25L);
    MakeDifferent(*p.GetODCFDescription());
    TFQFile file;
    p.SaveToTag(&file, file.ItemsTag()->AddTag(QStringLiteral("SSF"), nullptr, true, true));
    auto back = ThroughDisk(file);

    TQorBinaryTag* tag = back->ParameterTag(QStringLiteral("SSF"));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(back->AttributeAsString(tag, QStringLiteral("ClassName"), QString()),
              QStringLiteral("TODCFInputParameter"));
    TQorBinaryTag* settings = tag->TagByPath(QStringLiteral("ODCFDescription\\ODCFSettings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(back->AttributeAsFloat(settings, QStringLiteral("Lubricating_Factor"), 0), 0.75L);
    EXPECT_EQ(back->AttributeAsString(settings, QStringLiteral("Lubricating_Usage"), QString()),
              QStringLiteral("c0c0c0"));
    EXPECT_EQ(back->AttributeAsFloat(settings, QStringLiteral("Max temp_Threshold"), 0), 400);
    EXPECT_EQ(back->AttributeAsInteger(settings, QStringLiteral("ODCFluidMethod"), -1),
              static_cast<int64_t>(avcmMax));
    EXPECT_EQ(back->AttributeAsInteger(settings, QStringLiteral("ODCLSS2UnitNo"), -1), 3);
    EXPECT_FALSE(back->AttributeExists(settings, QStringLiteral("Dry gas_Threshold")));

    TODCFInputParameter q(&module, qNoUnit);
    q.LoadFromTag(back.get(), tag);
    EXPECT_EQ(q.GetValue(), 1.25L);
    ExpectDifferent(*q.GetODCFDescription());
}

TEST_F(ODCF, MissingTagsOnLoadAndNoTagOnSave) {
    // The stored defaults differ from the built-in ones.
    TODCFSettings stored;
    stored.FluidItem(tomSlurries)->SetFactor(1.9L);
    stored.SaveAsDefault();

    TTestModule module;
    TODCFInputParameter p(&module, qNoUnit);
    MakeDifferent(*p.GetODCFDescription());
    TFQFile file;
    TQorBinaryTag* tag = file.ItemsTag()->AddTag(QStringLiteral("SSF"), nullptr, true, true);
    // No "ODCFDescription": the settings stay.
    p.LoadFromTag(&file, tag);
    ExpectDifferent(*p.GetODCFDescription());
    // An "ODCFDescription" without "ODCFSettings": built-in defaults, the temperature unit stays.
    tag->AddTag(QStringLiteral("ODCFDescription"), nullptr, true, false);
    p.LoadFromTag(&file, tag);
    ExpectBuiltInValues(*p.GetODCFDescription());
    EXPECT_EQ(p.GetODCFDescription()->TempUnitNo(), 2);
    // No tag at all changes nothing.
    MakeDifferent(*p.GetODCFDescription());
    p.LoadFromTag(&file, nullptr);
    p.GetODCFDescription()->LoadFromTag(&file, nullptr);
    ExpectDifferent(*p.GetODCFDescription());

    for (const auto& save : std::initializer_list<std::function<void()>>{
             [&] { p.SaveToTag(&file, nullptr); },
             [&] { p.GetODCFDescription()->SaveToTag(&file, nullptr); },
             [&] { p.GetODCFDescription()->FluidItem(tomSlurries)->SaveToTag(&file, nullptr); }}) {
        try {
            save();
            ADD_FAILURE() << "saved without a tag";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Tag not Assigned!"));
        }
    }
}

TEST_F(ODCF, AttributesMissingOrOutOfRangeKeepTheDefaults) {
    TTestModule module;
    TODCFInputParameter p(&module, qNoUnit);
    TFQFile file;
    TQorBinaryTag* tag = file.ItemsTag()->AddTag(QStringLiteral("SSF"), nullptr, true, true);
    TQorBinaryTag* settings =
        tag->TagByPath(QStringLiteral("ODCFDescription\\ODCFSettings"), QStringLiteral("\\"), true);
    file.AddExtendedAttr(settings, QStringLiteral("Slurries_Factor"), 1.8L);
    // Attribute names are case-sensitive.
    file.AddExtendedAttr(settings, QStringLiteral("sticky_Factor"), 2);
    file.AddStrAttr(settings, QStringLiteral("Min temp_Usage"), QStringLiteral("cc"));
    file.AddLongIntAttr(settings, QStringLiteral("ODCCombinedMethod"), 9);
    file.AddLongIntAttr(settings, QStringLiteral("ODCLSS1UnitNo"), 2);
    MakeDifferent(*p.GetODCFDescription());
    p.LoadFromTag(&file, tag);
    const TODCFSettings& s = *p.GetODCFDescription();
    EXPECT_EQ(s.FluidItem(tomSlurries)->Factor(), 1.8L);
    EXPECT_EQ(s.FluidItem(tomStickingService)->Factor(), 1.4L);
    EXPECT_EQ(s.FluidItem(tomLubricating)->Factor(), 0.8L);
    EXPECT_EQ(s.TempItem(totMin)->ODCFUsedAsString(), QStringLiteral("cc1111"));
    EXPECT_EQ(s.CombinedMethod(), avcmProduct);
    EXPECT_EQ(s.LSS1UnitNo(), 2);
    EXPECT_EQ(s.TempUnitNo(), 2);
}

TEST_F(ODCF, TargetUsesAndEditsItsSourcesSettings) {
    TTestModule module;
    TODCFInputParameter source(&module, qNoUnit);
    TODCFInputParameter target(&module, qNoUnit);
    target.SetSourceCalcItem(&source);
    EXPECT_EQ(target.GetODCFDescription(), source.GetODCFDescription());
    TODCFSettings edited;
    MakeDifferent(edited);
    target.SetODCFDescription(&edited);
    ExpectDifferent(*source.GetODCFDescription());
    target.SetSourceCalcItem(nullptr);
    ExpectBuiltInValues(*target.GetODCFDescription());

    // Assign copies the settings along; Storno returns to the user's defaults.
    TODCFInputParameter copy(&module, qNoUnit);
    copy.Assign(&source);
    ExpectDifferent(*copy.GetODCFDescription());
    copy.Storno();
    ExpectBuiltInValues(*copy.GetODCFDescription());
}

// ---- component stream -----------------------------------------------------

TEST_F(ODCF, ComponentStreamCarriesTheSettings) {
    TTestModule module;
    TODCFInputParameter p(&module, qNoUnit);
    MakeDifferent(*p.GetODCFDescription());
    p.GetODCFDescription()->TempItem(totMin)->SetFactor(NA());
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &p);
    stream.SetPosition(0);
    TODCFInputParameter q(&module, qNoUnit);
    ComponentStream::ReadComponent(stream, &q);
    ExpectDifferent(*q.GetODCFDescription());
    EXPECT_TRUE(IsNA(q.GetODCFDescription()->TempItem(totMin)->Factor()));

    // Methods equal to a fresh parameter's are written too, so they are restored.
    p.GetODCFDescription()->Clear();
    stream.Clear();
    ComponentStream::WriteComponent(stream, &p);
    stream.SetPosition(0);
    ComponentStream::ReadComponent(stream, &q);
    ExpectBuiltInValues(*q.GetODCFDescription());
    EXPECT_EQ(q.GetODCFDescription()->TempUnitNo(), p.GetODCFDescription()->TempUnitNo());
}

TEST_F(ODCF, ShortOrDamagedStreamListsLeaveTheRemainingItems) {
    const auto writeStream = [](TMemoryStream& stream, int fluidEntries, bool damagedTime) {
        TWriter writer(stream);
        writer.WriteSignature();
        writer.WriteStr(QStringLiteral("TODCFInputParameter"));
        writer.WriteStr(QString());
        writer.WritePropName(QStringLiteral("ODCFDescription.ODCFFluidItems"));
        writer.WriteListBegin();
        for (int i = 0; i < fluidEntries; ++i) {
            writer.WriteFloat(2 + i);
            writer.WriteString(QStringLiteral("0c0c0c"));
        }
        writer.WriteListEnd();
        writer.WritePropName(QStringLiteral("ODCFDescription.ODCFTimeItems"));
        writer.WriteListBegin();
        writer.WriteFloat(3);
        writer.WriteFloat(1.1L);
        writer.WriteString(QStringLiteral("111111"));
        if (damagedTime) {
            // The second entry breaks off after its threshold.
            writer.WriteFloat(30);
            writer.WriteString(QStringLiteral("oops"));
        }
        writer.WriteListEnd();
        writer.WritePropName(QStringLiteral("ODCFDescription.TempUnitNo"));
        writer.WriteInteger(2);
        writer.WriteListEnd();
        writer.WriteListEnd();
    };
    for (const bool damaged : {false, true}) {
        TMemoryStream stream;
        writeStream(stream, 4, damaged);
        stream.SetPosition(0);
        TTestModule module;
        TODCFInputParameter p(&module, qNoUnit);
        TODCFSettings& s = *p.GetODCFDescription();
        s.FluidItem(tomChrystallizing)->SetFactor(1.61L);
        s.TimeItem(totLong)->SetThreshold(13);
        ComponentStream::ReadComponent(stream, &p);
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(s.FluidItem(static_cast<TODCFFluid>(f))->Factor(), 2 + f) << f;
            EXPECT_EQ(s.FluidItem(static_cast<TODCFFluid>(f))->ODCFUsedAsString(),
                      QStringLiteral("0c0c0c"));
        }
        EXPECT_EQ(s.FluidItem(tomChrystallizing)->Factor(), 1.61L);
        EXPECT_EQ(s.FluidItem(tomNonLubricating)->Factor(), 1.3L);
        EXPECT_EQ(s.FluidItem(tomNonLubricating)->ODCFUsedAsString(), QStringLiteral("111111"));
        EXPECT_EQ(s.TimeItem(totShort)->Threshold(), 3);
        EXPECT_EQ(s.TimeItem(totShort)->Factor(), 1.1L);
        EXPECT_EQ(s.TimeItem(totLong)->Threshold(), 13) << damaged;
        EXPECT_EQ(s.TimeItem(totLong)->Factor(), 1.5L) << damaged;
        // The property after the lists is read as usual.
        EXPECT_EQ(s.TempUnitNo(), 2) << damaged;
    }
}

} // namespace uODCFTest
