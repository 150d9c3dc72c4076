/*
 * Checks how a valve type is looked up by its name, how a type and its detail become a trim code,
 * and what a valve description answers before a valve is set. The last tests cover the switch that
 * owns such a description: once linked to a source, it hands out the source's description instead
 * of its own, so a change there shows through every linked switch.
 */
#include "modulebase/UDBControlValveInterface.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

// The text must match a whole name: other case, a trailing blank, a mere beginning or an empty
// text gives -1. Where two rows share a name, the later row is expected.
TEST(ValveTypeOfText, AnyLanguagesNameGivesItsRowExactlyTheLastOfTwo) {
    const struct {
        const char16_t* Text;
        int32_t Row;
    } cases[] = {
        {u"Hubventil", 0},          {u"Globe valve", 0},   {u"Vanne \u00e0 boule", 3},
        {u"Zaw\u00f3r kulowy", 3},  // rotary plug and ball valve share it
        {u"Inne zawory", 4},        {u"Zaw\u00f3r membranowy", 9},
        {u"hubventil", -1},         {u"Hubventil ", -1},   {u"Hub", -1},
        {u"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UDBControlValveInterface::ValveTypeOfText(QString::fromUtf16(c.Text)), c.Row)
            << QString::fromUtf16(c.Text).toStdString();
}

TEST(ValveDescription, APlainDescriptionHasNoValveAndNoCurves) {
    tValveDescription d;
    EXPECT_FALSE(d.GetValveFound());
    for (const teVMs kind : {vmUndef, vmXt, vmFl2, vmCharacteristic, vmSigma_mr}) {
        EXPECT_FALSE(d.GetCurveValid(kind));
        // Starts as true so that only a call that really writes the flag can pass.
        bool out = true;
        EXPECT_TRUE(MathUtil::IsNA(d.GetCurveValue(kind, 0.5L, out)));
        EXPECT_FALSE(out);
    }
    bool out = true;
    EXPECT_TRUE(MathUtil::IsNA(d.GetInvCurveValue(vmCharacteristic, 0.5L, out)));
}

TEST(ValveDescription, TrimCodesOfTheValveTypesAndTheirDetails) {
    // With a detail above 0 the code is the type's tens plus the detail: butterfly 8 gives 38.
    // Globe, angle and angle seat share the tens of 10, ball and sleeved plug those of 40. Without
    // a detail, or for a type without codes, it is 0.
    struct {
        int32_t Type, Detail, Code;
    } const cases[] = {
        {vtGlobe, 0, 0},
        {vtGlobe, -1, 0},
        {vtGlobe, 1, 11},
        {vtGlobe, 6, 16},
        {vtAngleSeat, 3, 13},
        {vtAngle, 2, 12},
        {vtRotary, 1, 21},
        {vtRotary, 3, 23},
        {vtButterfly, 8, 38},
        {vtBall, 2, 42},
        {vtSleevedPlugValves, 1, 41},
        {vtAxial, 2, 72},
        {vtOther, 3, 0},
        {vtSlideValve, 1, 0},
        {vtDiaphragmValve, 1, 0},
        {-1, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tValveDescription::GetValveTypedetails(c.Type, c.Detail), c.Code)
            << c.Type << " " << c.Detail;
}

TEST(DNVDataListSwitch, OwnsADescriptionAndALinkedSwitchAnswersWithItsSources) {
    TDNVDataListSwitch source, target, dataTarget;
    ASSERT_NE(source.GetValveDescription(), nullptr);
    EXPECT_NE(target.GetValveDescription(), source.GetValveDescription());
    EXPECT_FALSE(source.GetFromDataBase());
    target.SetSourceCalcItem(&source);
    dataTarget.SetDataSourceCalcItem(&source);
    EXPECT_EQ(target.GetValveDescription(), source.GetValveDescription());
    EXPECT_EQ(dataTarget.GetValveDescription(), source.GetValveDescription());
    source.GetValveDescription()->SetValveFound(true);
    EXPECT_TRUE(target.GetFromDataBase());
}

TEST(DNVDataListSwitch, IsRegisteredByItsClassName) {
    const TClassInfo* info = ClassRegistry::GetClass(QStringLiteral("TDNVDataListSwitch"));
    ASSERT_EQ(info, TDNVDataListSwitch::ClassInfo());
    EXPECT_TRUE(info->InheritsFrom(TCalcListSwitch::ClassInfo()));
}

} // namespace
