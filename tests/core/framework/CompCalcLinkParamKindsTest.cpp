/*
 * Pins down how the kinds of calculation parameter differ in what a user, a database lookup or a
 * calculation may do to their value. A test builds parameters on a test module, drives them
 * through their setters and checks the value together with the input state, which moves between
 * isUser, isDataBase and isCalculated. The module counts calculations and events, and Forget drops
 * those counts so that a later check sees just the step under test. Further cases cover sound
 * spectra shared over a link, a component stream whose list ends too early, and items created
 * through ClassRegistry.
 */
#include "CalcTestModules.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Streams.h"
#include "core/framework/CompCalcLink.h"

#include <gtest/gtest.h>

namespace {

using MathUtil::IsNA;
using MathUtil::NA;

TEST(ParameterKinds, OverruleParameterBecomesUserValueAndReturnsWithRecalculation) {
    TTestModule module;
    TOverruleParameter p(&module, qNoUnit);
    EXPECT_EQ(p.GetInputState(), isCalculated);
    EXPECT_TRUE(p.GetCanModify());
    EXPECT_EQ(p.GetDisplayState(), dsNormal);

    // Storing a value with the state isUser is enough to make the parameter overruled;
    // SetOverruled is not called for it.
    p.SetValuesParallel(5, isUser, p.GetCalcUnitNo(), false);
    EXPECT_EQ(p.GetInputState(), isUser);
    EXPECT_TRUE(p.GetOverruled());
    EXPECT_EQ(p.GetValue(), 5);

    // Drops what the setup has logged, so the count of 1 below belongs to SetOverruled(false),
    // which hands the value back to the calculation.
    module.Forget();
    p.SetOverruled(false);
    EXPECT_EQ(p.GetInputState(), isCalculated);
    EXPECT_FALSE(p.GetOverruled());
    EXPECT_EQ(module.Calculations, 1);

    // A calculated result does not replace an overruling.
    p.OverruleValue(7, false);
    // An unused parameter ignores a result anyway. Marking it as used makes sure that the 9 is
    // turned away because of the overruling.
    p.SetIsUsed(true);
    p.AssignValue(9, 0, false);
    EXPECT_EQ(p.GetValue(), 7);
    EXPECT_EQ(p.GetInputState(), isUser);
}

TEST(ParameterKinds, ForcedRecalculationOfAnEmptyValueEndsCalculated) {
    TTestModule module;
    TOverruleParameter p(&module, qNoUnit);
    // Switched off beforehand to show that the forced calculation changes the input state but does
    // not make the parameter utilized again.
    p.SetUtilized(false);
    module.Forget();
    p.ForceRecalculation();
    EXPECT_GE(module.Calculations, 1);
    EXPECT_EQ(p.GetInputState(), isCalculated);
    EXPECT_FALSE(p.GetOverruled());
    EXPECT_FALSE(p.GetUtilized());
}

TEST(ParameterKinds, ModifyParameterMovesBetweenDatabaseAndUser) {
    TTestModule module;
    TModifyParameter used(&module, qNoUnit), unused(&module, qNoUnit);
    EXPECT_TRUE(used.GetCanBeModified());
    EXPECT_FALSE(used.GetCanBeOverruled());
    used.SetIsUsed(true);
    used.AssignValue(5, 0, false);
    // Same call as for the used parameter, but without SetIsUsed(true): the 5 is dropped, so the
    // value stays undefined and the state does not become isDataBase.
    unused.AssignValue(5, 0, false);
    EXPECT_EQ(used.GetInputState(), isDataBase);
    EXPECT_EQ(used.GetValue(), 5);
    EXPECT_EQ(unused.GetInputState(), isUser);
    EXPECT_TRUE(IsNA(unused.GetValue()));

    used.ModifyValue(6);
    EXPECT_EQ(used.GetInputState(), isUser);
    EXPECT_TRUE(used.GetModified());
    // A lookup leaves a modified value alone.
    used.AssignValue(8, 0, false);
    EXPECT_EQ(used.GetValue(), 6);

    // Gives the value back to the lookup: the state returns to isDataBase and the modified mark
    // goes, so a later lookup is no longer held off by the 6.
    used.IsLookedUpAgain(false);
    EXPECT_EQ(used.GetInputState(), isDataBase);
    EXPECT_FALSE(used.GetModified());
}

TEST(ParameterKinds, UndefinedLookupMakesTheValueTheUsersOrClearsIt) {
    TTestModule module;
    // The flag decides what an undefined lookup does to the 5 found before. With false the 5 stays
    // but now counts as the user's; with true it is cleared and the state stays isDataBase.
    for (const bool clear : {false, true}) {
        TModifyParameter p(&module, qNoUnit);
        p.SetIsUsed(true);
        p.AssignValue(5, 0, false);
        // Has to hold before the undefined lookup, otherwise the isUser or isDataBase expected
        // below would say nothing about AssignIfValid.
        ASSERT_EQ(p.GetInputState(), isDataBase);
        p.AssignIfValid(NA(), clear);
        if (clear) {
            EXPECT_TRUE(IsNA(p.GetValue()));
            EXPECT_EQ(p.GetInputState(), isDataBase);
        } else {
            EXPECT_EQ(p.GetValue(), 5);
            EXPECT_EQ(p.GetInputState(), isUser);
        }
    }
}

TEST(ParameterKinds, OutputParameterIsNeverEditable) {
    TTestModule module;
    TOutputParameter p(&module, qNoUnit);
    EXPECT_EQ(p.GetInputState(), isCalculated);
    EXPECT_TRUE(p.GetEnabled());
    EXPECT_TRUE(p.GetUtilized());
    EXPECT_FALSE(p.GetCanModify());
    EXPECT_EQ(p.GetDisplayState(), dsReadOnly);
}

TEST(ParameterKinds, CalculationMayNotAssignAPureInput) {
    TTestModule module;
    module.setObjectName(QStringLiteral("CMValve"));
    TInputParameter p(&module, qNoUnit);
    p.SetName(QStringLiteral("P1"));
    try {
        // The last argument makes an output store a result even when it is unused. Passing true
        // here means the refusal comes from the parameter being an input, not from its being
        // unused.
        p.AssignValue(1, 0, true);
        FAIL() << "result assigned to an input";
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Fehlerhafte Zuweisung von P1 [CMValve]"));
    }
    // The exception must leave no trace: the 1 may not have been stored before it was thrown.
    EXPECT_TRUE(IsNA(p.GetValue()));
}

TEST(ParameterKinds, HeaderParameterRaisesNoChangeEvents) {
    TTestModule module;
    tHeaderParameter created(&module, qDateTime);
    created.SetValue(45000);
    EXPECT_EQ(module.Count(ceValueFieldChange), 0);
    EXPECT_EQ(module.Count(ceFieldChange), 0);
    EXPECT_EQ(module.Calculations, 0);
    EXPECT_EQ(created.GetValue(), 45000);
}

TEST(ParameterKinds, NewQuantityResetsAChosenUnit) {
    tVarQuantityParameter p;
    EXPECT_EQ(p.GetCalcQuantity(), qNoUnit);
    p.SetCalcQuantity(qPressureBar);
    EXPECT_EQ(p.GetCalcUnitNo(), 0);
    // Moves the unit away from 0 first; otherwise the 0 expected after the change of quantity
    // would hold without any reset.
    p.SetCalcUnitNo(3);
    p.SetCalcQuantity(qTemperature);
    EXPECT_EQ(p.GetCalcUnitNo(), 0);
    EXPECT_EQ(p.GetLowerBound(), TQuantityArray::GetLowerBound(qTemperature));
    EXPECT_EQ(p.GetUpperBound(), TQuantityArray::GetUpperBound(qTemperature));
    EXPECT_EQ(p.GetCalcUnitName(), TQuantityArray::GetUnitName(qTemperature, 0));

    tVarQuantityParameter copy;
    copy.Assign(&p);
    EXPECT_EQ(copy.GetCalcQuantity(), qTemperature);
}

TEST(ParameterKinds, SoundSpectraBelongToTheSourceAndAreClearedByStorno) {
    TTestModule moduleA, moduleB;
    tSoundOutputParameter source(&moduleA), target(&moduleB);
    tTerzBand spectrum = BasicDecl::cClearfi;
    spectrum[10] = 65;
    // The link has to exist before the spectrum is set, because SetTL_fi on a target then writes
    // through to the source, and GetTL_fi on the target reads from there.
    target.SetSourceCalcItem(&source);
    target.SetTL_fi(spectrum);
    EXPECT_EQ(source.GetTL_fi(), spectrum);
    EXPECT_EQ(target.GetTL_fi(), spectrum);
    // Storno is called on the source alone, yet the target shows the cleared spectrum, as it reads
    // the one held by the source.
    source.Storno();
    EXPECT_EQ(target.GetTL_fi(), BasicDecl::cClearfi);
}

TEST(ParameterKinds, ShortBandListInAStreamClearsTheSpectra) {
    // Two whole bands, then the list ends, with and without a part of a third band.
    for (const int values : {6, 7}) {
        TMemoryStream stream;
        {
            // The inner block ends the writer's life before the stream is rewound and read.
            TWriter writer(stream);
            writer.WriteSignature();
            writer.WriteStr(QStringLiteral("TStreamTestModule"));
            writer.WriteStr(QString());
            writer.WritePropName(QStringLiteral("Sound.TerzBand"));
            writer.WriteListBegin();
            for (int i = 0; i < values; ++i)
                writer.WriteFloat(60 + i);
            writer.WriteListEnd();
            writer.WritePropName(QStringLiteral("Length.Text"));
            writer.WriteString(QStringLiteral("4"));
            // Two ends follow the properties: the first closes the property list, the second the
            // list of child components, which is empty.
            writer.WriteListEnd();
            writer.WriteListEnd();
        }
        TStreamTestModule module;
        tTerzBand spectrum = BasicDecl::cClearfi;
        // Gives the module a spectrum that is not clear, so that finding cClearfi after reading
        // proves the short list has wiped it.
        spectrum[0] = 1;
        module.Sound()->SetLpi_fi(spectrum);
        stream.SetPosition(0);
        ComponentStream::ReadComponent(stream, &module);
        EXPECT_EQ(module.Sound()->GetLpi_fi(), BasicDecl::cClearfi) << values;
        EXPECT_EQ(module.Sound()->GetLpe_fi(), BasicDecl::cClearfi) << values;
        // The property after the list is read as usual.
        EXPECT_EQ(module.Length()->GetValue(), 4) << values;
    }
}

TEST(ParameterKinds, ItemClassesAreCreatedByName) {
    TTestModule module;
    // Spelled in lower case on purpose: the lookup has to find TInputParameter whatever the case
    // of the name.
    const TClassInfo* info = ClassRegistry::FindClass(QStringLiteral("tinputparameter"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->InheritsFrom(TCalcParameter::ClassInfo()));
    EXPECT_TRUE(info->InheritsFrom(TCalcItem::ClassInfo()));
    EXPECT_FALSE(info->InheritsFrom(TCustomOutParameter::ClassInfo()));
    // The object handed to Create becomes the CalcModule of the new item, and the quantity starts
    // as qNoUnit because none can be passed this way.
    QObject* made = info->Create(&module);
    auto* input = qobject_cast<TInputParameter*>(made);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->CalcModule(), &module);
    EXPECT_EQ(input->GetCalcQuantity(), qNoUnit);
    for (const char* name : {"TCalcItem", "tCalcString", "THeaderString", "TCalcRelevantString",
                             "TCalcParameter", "TOverruleParameter", "TModifyParameter",
                             "tVarQuantityParameter", "tHeaderParameter", "TOutputParameter"})
        EXPECT_NE(ClassRegistry::GetClass(QLatin1String(name)), nullptr) << name;
}

} // namespace
