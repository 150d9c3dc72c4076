#include "CalcTestModules.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLink.h"

#include "base/rtl/ComponentStream.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CompCalcLinkTagsTest {

namespace {

TQorBinaryTag* ItemTag(TFQFile& file, const QString& name) {
    return file.ItemsTag()->AddTag(name, nullptr, true, true);
}

// Saved to a file on disk and read back into a new file object.
std::unique_ptr<TFQFile> ThroughDisk(TFQFile& file) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("items.fcv"));
    file.Save(name, true);
    auto back = std::make_unique<TFQFile>();
    back->Load(name);
    return back;
}

} // namespace

TEST(CompCalcLinkTags, ParameterWritesItsAttributesAndReadsItsValueBack) {
    TTestModule module;
    module.setObjectName(QStringLiteral("CMValve"));
    TInputParameter p(&module, qPressureBar);
    p.SetName(QStringLiteral("P1"));
    p.SetValue(2.5);
    p.SetCalcUnitNo(1);
    p.GetStringListNotes()->SetText(QStringLiteral("note one\r\nnote two"));

    TFQFile file;
    p.SaveToTag(&file, ItemTag(file, QStringLiteral("P1")));
    auto back = ThroughDisk(file);

    TQorBinaryTag* tag = back->ParameterTag(QStringLiteral("p1"));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(back->AttributeAsString(tag, QStringLiteral("ClassName"), QString()),
              QStringLiteral("TInputParameter"));
    EXPECT_TRUE(back->AttributeAsBoolean(tag, QStringLiteral("_ItemIsValid"), false));
    EXPECT_EQ(back->AttributeAsString(tag, QStringLiteral("Name"), QString()),
              QStringLiteral("P1"));
    EXPECT_EQ(back->AttributeAsInteger(tag, QStringLiteral("CalcQuantity"), -1),
              static_cast<int64_t>(qPressureBar));
    // Texts carry their wide copy.
    EXPECT_NE(tag->AttributeByName(QStringLiteral("DisplayText_UC")), nullptr);
    EXPECT_EQ(back->GetParamValue(QStringLiteral("P1")), p.GetValue());
    EXPECT_EQ(back->GetParamCalcUnit(QStringLiteral("P1")), 1);

    TTestModule other;
    TInputParameter q(&other, qPressureBar);
    q.LoadFromTag(back.get(), tag);
    EXPECT_EQ(q.GetValue(), p.GetValue());
    EXPECT_EQ(q.GetCalcUnitNo(), 1);
    EXPECT_EQ(q.GetValueState(), p.GetValueState());
    EXPECT_EQ(q.GetStringListNotes()->Text(), QStringLiteral("note one\r\nnote two\r\n"));
}

TEST(CompCalcLinkTags, UndefinedValueTravelsAsTheUndefinedValue) {
    TTestModule module;
    TOutputParameter p(&module, qNoUnit);
    p.SetName(QStringLiteral("Out"));
    TFQFile file;
    TQorBinaryTag* tag = ItemTag(file, QStringLiteral("Out"));
    p.SaveToTag(&file, tag);
    EXPECT_TRUE(MathUtil::IsNA(file.AttributeAsFloat(tag, QStringLiteral("Value"), 0)));
    TOutputParameter q(&module, qNoUnit);
    q.SetValue(3);
    q.LoadFromTag(&file, tag);
    EXPECT_TRUE(MathUtil::IsNA(q.GetValue()));
}

TEST(CompCalcLinkTags, StringReadsItsTextAndFlags) {
    TTestModule module;
    tCalcString s(&module);
    s.SetName(QStringLiteral("Author"));
    s.SetText(QStringLiteral("Jörg Ω"));
    s.SetOverruled(true);
    TFQFile file;
    s.SaveToTag(&file, ItemTag(file, QStringLiteral("Author")));
    auto back = ThroughDisk(file);
    tCalcString t(&module);
    t.LoadFromTag(back.get(), back->ParameterTag(QStringLiteral("Author")));
    EXPECT_EQ(t.GetText(), QStringLiteral("Jörg Ω"));
    EXPECT_TRUE(t.GetOverruled());
    EXPECT_EQ(back->GetParamDisplayText(QStringLiteral("Author")), s.GetDisplayText());
}

TEST(CompCalcLinkTags, MissingTagRaisesOnSaveAndIsIgnoredOnLoad) {
    TTestModule module;
    tCalcString s(&module);
    s.SetText(QStringLiteral("keep"));
    TFQFile file;
    try {
        s.SaveToTag(&file, nullptr);
        FAIL() << "saved without a tag";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tag not Assigned!"));
    }
    s.LoadFromTag(&file, nullptr);
    EXPECT_EQ(s.GetText(), QStringLiteral("keep"));
}

TEST(CompCalcLinkTags, VariableQuantityAndSoundBands) {
    TTestModule module;
    tVarQuantityParameter v(&module);
    v.SetCalcQuantity(qTemperature);
    tSoundOutputParameter sound(&module, qNoUnit);
    tTerzBand spectrum = BasicDecl::cClearfi;
    spectrum[7] = 42; // 63 Hz
    sound.SetLpi_fi(spectrum);

    TFQFile file;
    TQorBinaryTag* vTag = ItemTag(file, QStringLiteral("V"));
    TQorBinaryTag* sTag = ItemTag(file, QStringLiteral("S"));
    v.SaveToTag(&file, vTag);
    sound.SaveToTag(&file, sTag);
    TQorBinaryTag* lpif = sTag->FindFirstTag(QStringLiteral("lpif"));
    ASSERT_NE(lpif, nullptr);
    EXPECT_EQ(lpif->Attributes()->Count(), 33);
    EXPECT_EQ(lpif->Attributes()->Items(0)->ItemName(), QStringLiteral("lpif12"));
    EXPECT_EQ(lpif->Attributes()->Items(32)->ItemName(), QStringLiteral("lpif20000"));
    EXPECT_EQ(file.AttributeAsFloat(lpif, QStringLiteral("lpif63"), 0), 42);

    tVarQuantityParameter v2(&module);
    v2.LoadFromTag(&file, vTag);
    EXPECT_EQ(v2.GetCalcQuantity(), qTemperature);

    // The display unit belongs to the quantity read after it: it must survive.
    tVarQuantityParameter bar(&module);
    bar.SetCalcQuantity(qPressureBar);
    bar.SetCalcUnitNo(18);
    bar.SetValue(2);
    TQorBinaryTag* barTag = ItemTag(file, QStringLiteral("Bar"));
    bar.SaveToTag(&file, barTag);
    tVarQuantityParameter barRead(&module);
    barRead.LoadFromTag(&file, barTag);
    EXPECT_EQ(barRead.GetCalcQuantity(), qPressureBar);
    EXPECT_EQ(barRead.GetCalcUnitNo(), 18);
    EXPECT_EQ(barRead.GetValue(), 2);
    // The same in a component stream (undo states, snapshots).
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &bar);
    stream.SetPosition(0);
    tVarQuantityParameter barStreamed(&module);
    ComponentStream::ReadComponent(stream, &barStreamed);
    EXPECT_EQ(barStreamed.GetCalcQuantity(), qPressureBar);
    EXPECT_EQ(barStreamed.GetCalcUnitNo(), 18);
    EXPECT_EQ(barStreamed.GetValue(), 2);

    // Missing bands read as undefined.
    delete lpif->AttributeByName(QStringLiteral("lpif63"));
    tSoundOutputParameter sound2(&module, qNoUnit);
    sound2.LoadFromTag(&file, sTag);
    EXPECT_TRUE(MathUtil::IsNA(sound2.GetLpi_fi()[7]));
}

} // namespace CompCalcLinkTagsTest
