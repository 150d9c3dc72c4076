#include "CalcTestDocument.h"

#include "base/rtl/ComponentStream.h"
#include "base/rtl/Streams.h"
#include "base/units/CalcUnit.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFormula.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/FQAddDataTypes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TFQAddDataParameter* AddParameter(TFQAdditionalDatas& list, TQuantity quantity) {
    auto* field = qobject_cast<TFQAddDataParameter*>(list.Add(TFQAddDataParameter::ClassInfo()));
    field->CalcItem()->SetCalcQuantity(quantity);
    return field;
}

} // namespace

TEST(FQAddDataTypes, ParameterFieldHoldsParameterAOfItsOwnModule) {
    TFQAddDataParameter field;
    ASSERT_NE(field.CalcModule(), nullptr);
    EXPECT_EQ(field.CalcModule()->objectName(), QStringLiteral("CalcModule"));
    EXPECT_EQ(field.CalcSource()->objectName(), QStringLiteral("CalcSource"));
    EXPECT_EQ(field.CalcModule()->AddData(), &field);
    EXPECT_EQ(field.CalcModule()->CalcItemByName(QStringLiteral("a")), field.CalcItem());
    EXPECT_EQ(field.CalcItem()->GetDetailLevel(), dlLow);

    // Captions and the note live in the parameter.
    field.SetCaption(QStringLiteral("Druck"));
    field.SetShortCaption(QStringLiteral("p"));
    field.SetNote(QStringLiteral("gemessen"));
    EXPECT_EQ(field.CalcItem()->GetCaption(), QStringLiteral("Druck"));
    EXPECT_EQ(field.CalcItem()->GetShortCaption(), QStringLiteral("p"));
    EXPECT_EQ(field.CalcItem()->GetStringListNotes()->Text().trimmed(), QStringLiteral("gemessen"));

    field.SetDataStr(QStringLiteral("4"));
    EXPECT_EQ(field.DataStr(), QStringLiteral("4"));
    EXPECT_FALSE(field.IsEmpty());
    field.Storno();
    EXPECT_TRUE(field.IsEmpty());
}

TEST(FQAddDataTypes, FormulaResultIsTakenFromTheSIUnit) {
    TFQAdditionalDatas list;
    TFQAddDataParameter* field = AddParameter(list, qPressureBar);
    TFQFormula formula;
    formula.SetFormula(QStringLiteral("250000"));
    field->SetFormula(&formula);
    list.CalcFormulas();
    const Extended si = CalcUnit::GetSIValue(field->CalcItem()->GetValue(), 0, qPressureBar);
    EXPECT_NEAR(static_cast<double>(si), 250000.0, 1e-6);
}

TEST(FQAddDataTypes, ChangeOfTheParameterIsAChangeOfTheField) {
    TFQAdditionalDatas list;
    TFQAddDataParameter* field = AddParameter(list, qNoUnit);
    struct TCounter : QObject {
        int Before = 0;
        int After = 0;
        void OnBefore(QObject*) { ++Before; }
        void OnAfter(QObject*) { ++After; }
    } counter;
    list.OnBeforeDataChange()->Add(&counter, &TCounter::OnBefore);
    list.OnAfterDataChange()->Add(&counter, &TCounter::OnAfter);
    field->CalcSource()->OnAfterDataChange(field->CalcSource(), field->CalcItem());
    EXPECT_EQ(counter.Before, 1);
    EXPECT_EQ(counter.After, 1);
}

TEST(FQAddDataTypes, CopyCarriesTheParameterAndTheFileKeepsQuantityUnitAndBounds) {
    TFQAdditionalDatas list;
    TFQAddDataParameter* source = AddParameter(list, qPressureBar);
    source->SetName(QStringLiteral("P"));
    source->CalcItem()->SetCalcUnitNo(1);
    source->CalcItem()->SetLowerBound(-1);
    source->CalcItem()->SetUpperBound(7);
    source->CalcItem()->SetValue(3);

    TFQAddDataParameter copy;
    copy.Assign(source);
    EXPECT_EQ(copy.CalcItem()->GetCalcQuantity(), qPressureBar);
    EXPECT_EQ(copy.CalcItem()->GetCalcUnitNo(), 1);
    EXPECT_EQ(copy.CalcItem()->GetValue(), 3);

    TFQFile file;
    TQorBinaryTag* tag = file.CalculationTag()->AddTag(QStringLiteral("P"), nullptr, true, true);
    source->SaveToTag(&file, tag);
    TFQAddDataParameter read;
    read.LoadFromTag(&file, tag);
    EXPECT_EQ(read.CalcItem()->GetCalcQuantity(), qPressureBar);
    EXPECT_EQ(read.CalcItem()->GetCalcUnitNo(), 1);
    EXPECT_EQ(read.CalcItem()->GetLowerBound(), -1);
    EXPECT_EQ(read.CalcItem()->GetUpperBound(), 7);
    EXPECT_EQ(read.CalcItem()->GetValue(), 3);
    EXPECT_EQ(read.DataStr(), source->DataStr());
}

TEST(FQAddDataTypes, ComponentStreamCarriesTheParameter) {
    // Undo states and snapshots keep additional data in this form.
    TFQAdditionalDatas list;
    TFQAddDataParameter* source = AddParameter(list, qPressureBar);
    source->SetName(QStringLiteral("P"));
    source->CalcItem()->SetValue(3);
    source->SetNote(QStringLiteral("Notiz"));
    source->CalcItem()->SetOverruled(true);
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &list);
    TFQAdditionalDatas read;
    stream.SetPosition(0);
    ComponentStream::ReadComponent(stream, &read);
    ASSERT_EQ(read.Count(), 1);
    auto* back = qobject_cast<TFQAddDataParameter*>(read.Items(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Name(), QStringLiteral("P"));
    EXPECT_EQ(back->CalcItem()->GetCalcQuantity(), qPressureBar);
    EXPECT_EQ(back->CalcItem()->GetValue(), 3);
    EXPECT_TRUE(back->CalcItem()->GetOverruled());
    EXPECT_EQ(back->DataStr(), source->DataStr());
    EXPECT_EQ(back->GetNote(), source->GetNote());
}
