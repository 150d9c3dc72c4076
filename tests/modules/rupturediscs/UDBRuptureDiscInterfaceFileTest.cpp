// The rupture-disc record kept with a calculation: its tag form in
// calculation files with the two lists of condition groups, alone and
// through the disc switch, reset and copies, and the component-stream form
// of the lists with its damaged conditions.
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/QorBinaryAttributes.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "tests/core/document/StoredTagTestSupport.h"
#include "tests/modulebase/ModuleTestSupport.h"

#include <QMetaProperty>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDBRuptureDiscInterfaceFileTest {

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Two range groups (two conditions, one) and one tolerance group, with
// values that differ from the defaults and from each other.
void FillLists(tRDDescription& d) {
    // The first argument decides the grouping: true opens a new group, false appends to the last
    // one, so these calls give ranges of two and one conditions and one tolerance group of one.
    // Several tests hard-code these sizes and the values of the second condition, so a change here
    // has to be carried into them.
    d.AddRangeCondition(true, 10, 15, 1, 5, 25, 100, true, true, false, true, false,
                        QStringLiteral("1 bar bis 5 bar"));
    d.AddRangeCondition(false, -0.5L, 0.5L, 5, NA(), NA(), 100, false, false, true, false, true,
                        QStringLiteral("über 5 bar"));
    d.AddRangeCondition(true, 5, 5, NA(), NA(), 150, NA(), true, false, false, true, true,
                        QStringLiteral("ab DN 150"));
    // A tolerance takes one number less than a range: a single Tolerance stands where a range has
    // MinusRange and PlusRange.
    d.AddToleranceCondition(true, 0.14L, NA(), 2.76L, NA(), NA(), false, false, true, false, false,
                            QStringLiteral("bis 40 psi"));
}

// A record whose every value differs from a cleared one and from the others.
void Fill(tRDDescription& d) {
    const QMetaObject& meta = tRDDescription::staticMetaObject;
    // Starting at propertyOffset leaves out the properties inherited from the base class. Numbers
    // and texts are derived from the property index, so two mixed-up fields of the same kind show
    // as a difference, and every call of Fill writes the same values.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        const QMetaType t = p.metaType();
        // The fraction .25 is exact in binary, so the value comes back unchanged and can be
        // compared with EXPECT_EQ. The property with index 10, for example, gets 110.25.
        if (t == QMetaType::fromType<long double>())
            p.write(&d, QVariant::fromValue<long double>(100.25L + i));
        else if (t.id() == QMetaType::QString)
            p.write(&d, QStringLiteral("Text %1 ä").arg(i));
        else if (t.id() == QMetaType::Int)
            p.write(&d, 7 + i);
        else if (t.id() == QMetaType::Bool)
            p.write(&d, true);
        else if (t.id() == QMetaType::Double)
            p.write(&d, 45123.5);
        else if (t.id() == QMetaType::QChar)
            p.write(&d, QChar(u'F'));
        else
            ADD_FAILURE() << "no value for " << p.name();
    }
    // These come after the loop so that they replace whatever it wrote for the same fields; tests
    // check APIrdtRA, ISOrdtRS and -1 by value.
    d.SetAPIRDType(APIrdtRA);
    d.SetISORDType(ISOrdtRS);
    d.SetTempDepID(-1);
    // The lists are appended to, not replaced. A record that already holds groups would end up
    // with more than two range groups, so Fill expects empty lists.
    FillLists(d);
}

// Compares the conditions themselves through the pointers, since two records own separate objects.
// The size checks come first because the loops index b with the bounds of a. A failed ASSERT
// leaves only this function; the calling test goes on.
template <class C>
void ExpectSameList(const std::vector<std::vector<std::unique_ptr<C>>>& a,
                    const std::vector<std::vector<std::unique_ptr<C>>>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].size(), b[i].size()) << i;
        for (size_t j = 0; j < a[i].size(); ++j)
            EXPECT_TRUE(*a[i][j] == *b[i][j]) << i << ' ' << j;
    }
}

// The order matters: ACopyCarriesEverythingButTheDatabaseIds pairs these names by position with
// the numbers 3, 4, 5 and 6.
const char* const cIds[] = {"RDID", "SeriesID", "ManufacturerID", "MaterialID"};

// Every published value and both lists; Ids false leaves out the named ids.
void ExpectSame(const tRDDescription& a, const tRDDescription& b,
                std::initializer_list<const char*> Skip = {}) {
    // Walking the meta object brings a newly published property into the comparison without a
    // change here. Skip takes property names that are expected to differ.
    const QMetaObject& meta = tRDDescription::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        // qstrcmp compares the characters; a plain == on the two pointers would compare addresses.
        if (std::any_of(Skip.begin(), Skip.end(),
                        [&](const char* s) { return qstrcmp(s, p.name()) == 0; }))
            continue;
        EXPECT_EQ(p.read(&a), p.read(&b)) << p.name();
    }
    ExpectSameList(a.RangesList(), b.RangesList());
    ExpectSameList(a.TolerancesList(), b.TolerancesList());
}

// Splits at every single space and keeps empty parts, so each piece of a literal that continues on
// the next line must end in exactly one space. Without it two entries would run together, with two
// an empty entry would appear.
QStringList Split(const char* Text) {
    return QString::fromLatin1(Text).split(u' ');
}

// The format of calculation files, which older and newer releases read.
const QStringList cRecordAttributes = Split(
    "RDName:AnsiString Manufacturer:AnsiString Series:AnsiString RDFound:Boolean Liquid:Boolean "
    "Gas:Boolean VacuumResistant:Boolean Pulsating:Boolean NonFragmenting:Boolean "
    "Sanitary:Boolean OperatingRatio:Extended KrG:Extended KrL:Extended KdG:Extended "
    "KdL:Extended DN:Extended AnsiDN:Extended DNText:AnsiString ANSIText:AnsiString "
    "PipeClass:AnsiString StandardId:Longint PressureUnit:Longint SizeUnit:Longint "
    "TemperatureUnit:Longint SndDN:AnsiString Modified:DateTime KelvoFlag:AnsiChar "
    "tmax:Extended MNFA:Extended pMin:Extended TempDepID:Longint max_p:Extended "
    "Info:AnsiString InfoE:AnsiString Material:AnsiString MaterialID:Longint APIRDType:Longint "
    "ISORDType:Longint");
// The spelling counts, including the mix of "SMin" and "sMax": the names are compared as they
// stand in the file.
const QStringList cRangeAttributes =
    Split("MinusRange:Extended PlusRange:Extended pMin:Extended pMax:Extended SMin:Extended "
          "sMax:Extended ProcRange:Boolean EpMin:Boolean EpMax:Boolean ESMin:Boolean "
          "ESMax:Boolean CondStr:AnsiString");
const QStringList cToleranceAttributes =
    Split("Tolerance:Extended pMin:Extended pMax:Extended SMin:Extended sMax:Extended "
          "ProcTolerance:Boolean EpMin:Boolean EpMax:Boolean ESMin:Boolean ESMax:Boolean "
          "CondStr:AnsiString");

} // namespace

TEST(RuptureDiscRecordFile, TheAttributesAndTagsOfTheFileInTheirOrderAndKinds) {
    tRDDescription d;
    Fill(d);
    TStoredRecord<tRDDescription> stored(d, QStringLiteral("RD"));
    ASSERT_NE(stored.Tag, nullptr);
    // Guards the expected list itself, so that an entry lost or merged while editing the literal
    // is noticed before the comparison.
    ASSERT_EQ(cRecordAttributes.size(), 38);
    EXPECT_EQ(AttributesOf(stored.Tag), cRecordAttributes);
    TFQFile& f = stored.Read;
    // The names in the file differ from those of the accessors, so these values are checked one by
    // one. The fallback 0 differs from what Fill wrote, so a missing attribute fails as well.
    EXPECT_EQ(f.AttributeAsFloat(stored.Tag, QStringLiteral("max_p"), 0), d.GetpMax());
    EXPECT_EQ(f.AttributeAsFloat(stored.Tag, QStringLiteral("tmax"), 0), d.GettMax());
    EXPECT_EQ(f.AttributeAsInteger(stored.Tag, QStringLiteral("APIRDType"), 0), APIrdtRA);
    EXPECT_EQ(f.AttributeAsInteger(stored.Tag, QStringLiteral("ISORDType"), 0), ISOrdtRS);

    // The lists are addressed by position: ranges first, tolerances second. The count is asserted
    // because Tags(0) and Tags(1) are used right after it.
    ASSERT_EQ(stored.Tag->TagCount(), 2);
    TQorBinaryTag* ranges = stored.Tag->Tags(0);
    TQorBinaryTag* tolerances = stored.Tag->Tags(1);
    EXPECT_EQ(ranges->TagName(), QStringLiteral("RangesList"));
    EXPECT_EQ(AttributesOf(ranges), Split("Count:Longint"));
    EXPECT_EQ(f.AttributeAsInteger(ranges, QStringLiteral("Count"), 0), 2);
    ASSERT_EQ(ranges->TagCount(), 2);
    // The sizes of the two range groups made by FillLists. Tag names carry these positions: the
    // second condition of the first group is "ConditionNo_0_1", the sole condition of the second
    // group is "ConditionNo_1_0".
    const int counts[] = {2, 1};
    for (int i = 0; i < 2; ++i) {
        TQorBinaryTag* group = ranges->Tags(i);
        EXPECT_EQ(group->TagName(), QStringLiteral("Range_%1").arg(i));
        EXPECT_EQ(AttributesOf(group), Split("ConditionCount:Longint"));
        EXPECT_EQ(f.AttributeAsInteger(group, QStringLiteral("ConditionCount"), 0), counts[i]);
        ASSERT_EQ(group->TagCount(), counts[i]);
        for (int j = 0; j < counts[i]; ++j) {
            EXPECT_EQ(group->Tags(j)->TagName(), QStringLiteral("ConditionNo_%1_%2").arg(i).arg(j));
            EXPECT_EQ(AttributesOf(group->Tags(j)), cRangeAttributes);
        }
    }
    // "sMax" holds the upper size bound.
    EXPECT_EQ(f.AttributeAsFloat(ranges->Tags(0)->Tags(1), QStringLiteral("sMax"), 0), 100);
    EXPECT_EQ(tolerances->TagName(), QStringLiteral("TolerancesList"));
    EXPECT_EQ(f.AttributeAsInteger(tolerances, QStringLiteral("Count"), 0), 1);
    ASSERT_EQ(tolerances->TagCount(), 1);
    EXPECT_EQ(tolerances->Tags(0)->TagName(), QStringLiteral("Tolerance_0"));
    EXPECT_EQ(AttributesOf(tolerances->Tags(0)), Split("TolConditionCount:Longint"));
    ASSERT_EQ(tolerances->Tags(0)->TagCount(), 1);
    EXPECT_EQ(tolerances->Tags(0)->Tags(0)->TagName(), QStringLiteral("TolConditionNo_0_0"));
    EXPECT_EQ(AttributesOf(tolerances->Tags(0)->Tags(0)), cToleranceAttributes);

    // Saving again, with fewer groups, replaces the lists instead of adding.
    d.ClearAndFreeRanges();
    // Both list tags remain after saving into the same tag, and the emptied list is written with a
    // count of 0. The fallback -1 in the last check tells a stored 0 from an absent count.
    d.SaveToTag(&f, stored.Tag);
    EXPECT_EQ(stored.Tag->TagCount(), 2);
    EXPECT_EQ(stored.Tag->Tags(0)->TagCount(), 0);
    EXPECT_EQ(f.AttributeAsInteger(stored.Tag->Tags(0), QStringLiteral("Count"), -1), 0);
}

TEST(RuptureDiscRecordFile, EveryStoredValueTravelsAndTheReadersIdsStay) {
    tRDDescription d;
    Fill(d);
    TStoredRecord<tRDDescription> stored(d, QStringLiteral("RD"));
    tRDDescription e;
    // Ids and a range group that are not in the file. The three ids have no attribute in the tag
    // form and must survive the load, while the group "alt" must give way to the stored ones.
    e.SetRDID(3);
    e.SetSeriesID(4);
    e.SetManufacturerID(5);
    e.AddRangeCondition(true, 1, 1, 1, 1, 1, 1, true, true, true, true, true,
                        QStringLiteral("alt"));
    e.LoadFromTag(&stored.Read, stored.Tag);
    // MaterialID is not skipped: unlike the other three ids it is stored in the file and therefore
    // overwritten by the load.
    ExpectSame(d, e, {"RDID", "SeriesID", "ManufacturerID"});
    EXPECT_EQ(e.GetRDID(), 3);
    EXPECT_EQ(e.GetSeriesID(), 4);
    EXPECT_EQ(e.GetManufacturerID(), 5);
    EXPECT_EQ(e.GetMaterialID(), d.GetMaterialID());
    EXPECT_EQ(e.GetTempDepID(), -1);
}

TEST(RuptureDiscRecordFile, MissingPartsOfAFile) {
    tRDDescription d;
    Fill(d);
    // A third range group, so that the middle one can go.
    d.AddRangeCondition(true, 7, 8, NA(), NA(), NA(), NA(), true, false, false, false, false,
                        QStringLiteral("dritte"));
    TStoredRecord<tRDDescription> stored(d, QStringLiteral("RD"));
    TFQFile& f = stored.Read;
    TQorBinaryTag* ranges = stored.Tag->FindFirstTag(QStringLiteral("RangesList"));
    ASSERT_EQ(f.AttributeAsInteger(ranges, QStringLiteral("Count"), 0), 3);
    // Count still says 3 while Range_1 is gone, so the reader has to step over the gap. Range_0
    // stays group 0 and Range_2 with the text "dritte" becomes group 1 of the loaded record.
    delete ranges->FindFirstTag(QStringLiteral("Range_1"));
    // A condition that lacks its values reads the defaults: no bounds, a
    // percentage, exclusive ends, no text.
    TQorBinaryTag* first = ranges->FindFirstTag(QStringLiteral("Range_0"));
    TQorBinaryTag* second = first->FindFirstTag(QStringLiteral("ConditionNo_0_1"));
    // ProcRange was stored as false and EpMax as true, the opposites of the defaults expected
    // below, so a value that was still read would show. The text goes under both of its names, so
    // that neither can supply it.
    for (const char* name :
         {"MinusRange", "pMax", "sMax", "ProcRange", "EpMax", "CondStr", "CondStr_UC"})
        delete f.AttributeByName(second, QLatin1String(name));
    // A tolerance group whose conditions are all gone is no group.
    TQorBinaryTag* tolerance = stored.Tag->FindFirstTag(QStringLiteral("TolerancesList"))
                                   ->FindFirstTag(QStringLiteral("Tolerance_0"));
    // The counts in the list and in the group still say 1; it is the lack of a readable condition
    // that makes the reader drop the group.
    delete tolerance->FindFirstTag(QStringLiteral("TolConditionNo_0_0"));

    tRDDescription e;
    e.LoadFromTag(&f, stored.Tag);
    ASSERT_EQ(e.RangesList().size(), 2u);
    ASSERT_EQ(e.RangesList()[0].size(), 2u);
    EXPECT_TRUE(*e.RangesList()[0][0] == *d.RangesList()[0][0]);
    const tRDRangeCondition& c = *e.RangesList()[0][1];
    EXPECT_TRUE(IsNA(c.MinusRange) && IsNA(c.pMax) && IsNA(c.SMax));
    // PlusRange and ESMax were left in the tag. They show that a missing value falls back on its
    // own and does not reset its neighbours.
    EXPECT_EQ(c.PlusRange, 0.5L);
    EXPECT_TRUE(c.ProcRange);
    EXPECT_FALSE(c.EpMax);
    EXPECT_TRUE(c.ESMax);
    EXPECT_TRUE(c.CondStr.isEmpty());
    ASSERT_EQ(e.RangesList()[1].size(), 1u);
    EXPECT_EQ(e.RangesList()[1][0]->CondStr, QStringLiteral("dritte"));
    EXPECT_TRUE(e.TolerancesList().empty());

    // An absent attribute keeps its value; absent lists read empty.
    for (const char* name : {"Series", "Series_UC", "max_p", "KelvoFlag", "Modified", "TempDepID",
                             "APIRDType", "RDFound"})
        delete f.AttributeByName(stored.Tag, QLatin1String(name));
    // This frees the groups and conditions below the list too, so the pointers ranges, first and
    // second must not be used from here on.
    delete stored.Tag->FindFirstTag(QStringLiteral("RangesList"));
    tRDDescription g;
    g.SetSeries(QStringLiteral("alt"));
    g.SetpMax(12.5);
    g.SetKelvoFlag(u'U');
    g.SetModified(40000.25);
    g.SetTempDepID(4);
    g.SetAPIRDType(APIrdtG);
    g.AddRangeCondition(true, 1, 1, 1, 1, 1, 1, true, true, true, true, true,
                        QStringLiteral("alt"));
    g.LoadFromTag(&f, stored.Tag);
    EXPECT_EQ(g.GetSeries(), QStringLiteral("alt"));
    EXPECT_EQ(g.GetpMax(), 12.5);
    EXPECT_EQ(g.GetKelvoFlag(), u'U');
    EXPECT_EQ(g.GetModified(), 40000.25);
    EXPECT_EQ(g.GetTempDepID(), 4);
    EXPECT_EQ(g.GetAPIRDType(), APIrdtG);
    EXPECT_FALSE(g.GetRDFound());
    // ISORDType was left in the tag and is read as usual, next to the absent APIRDType that keeps
    // its value.
    EXPECT_EQ(g.GetISORDType(), ISOrdtRS);
    EXPECT_TRUE(g.RangesList().empty());

    // A disc type the program does not know keeps the current one.
    f.AddLongIntAttr(stored.Tag, QStringLiteral("ISORDType"), 11);
    g.LoadFromTag(&f, stored.Tag);
    EXPECT_EQ(g.GetISORDType(), ISOrdtRS);

    // Nothing without a tag; saving without one is a fault.
    g.LoadFromTag(&f, nullptr);
    try {
        g.SaveToTag(&f, nullptr);
        // Reached only if SaveToTag returns normally. An exception of another type is not caught
        // here and fails the test through the framework.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tag not Assigned!"));
    }
}

// ---- reset, lists and copies ----

TEST(RuptureDiscRecord, ANewRecordIsNotClearedAndClearKeepsTheIdsAndLists) {
    tRDDescription fresh;
    // A new record starts at 0, whereas Clear sets DN to NA and TempDepID to -1. Code that needs
    // the "no value" state has to call Clear and can't rely on construction.
    EXPECT_EQ(fresh.GetDN(), 0);
    EXPECT_EQ(fresh.GetRDID(), 0);
    EXPECT_EQ(fresh.GetTempDepID(), 0);
    EXPECT_TRUE(fresh.RangesList().empty() && fresh.TolerancesList().empty());

    tRDDescription d;
    Fill(d);
    d.Clear();
    for (Extended v : {d.GetDN(), d.GetAnsiDN(), d.GettMax(), d.GetMNFA(), d.GetpMin(), d.GetpMax(),
                       d.GetOperatingRatio(), d.GetKrG(), d.GetKrL(), d.GetKdG(), d.GetKdL()})
        EXPECT_TRUE(IsNA(v));
    for (const QString& s :
         {d.GetRDName(), d.GetManufacturer(), d.GetSeries(), d.GetMaterial(), d.GetDNText(),
          d.GetANSIText(), d.GetPipeClass(), d.GetSndDN(), d.GetInfo(), d.GetInfoE()})
        EXPECT_TRUE(s.isEmpty());
    for (bool b : {d.GetRDFound(), d.GetLiquid(), d.GetGas(), d.GetVacuumResistant(),
                   d.GetPulsating(), d.GetNonFragmenting(), d.GetSanitary()})
        EXPECT_FALSE(b);
    for (int32_t n :
         {d.GetStandardId(), d.GetPressureUnit(), d.GetSizeUnit(), d.GetTemperatureUnit()})
        EXPECT_EQ(n, 0);
    EXPECT_EQ(d.GetTempDepID(), -1);
    EXPECT_EQ(d.GetKelvoFlag(), u'U');
    // Checks only that the filled date is gone, not which value replaces it.
    EXPECT_NE(d.GetModified(), 45123.5);
    EXPECT_EQ(d.GetAPIRDType(), APIrdtFAM);
    EXPECT_EQ(d.GetISORDType(), ISOrdtF);
    // Fill depends on nothing but the property index, so a second record filled the same way
    // serves as the state before Clear.
    tRDDescription filled;
    Fill(filled);
    for (const char* id : cIds)
        EXPECT_EQ(d.property(id), filled.property(id)) << id;
    ExpectSameList(d.RangesList(), filled.RangesList());

    // No group to append to: nothing added.
    tRDDescription empty;
    // With false as first argument a condition needs an existing group. On an empty list the call
    // returns null and creates nothing, so callers have to test the result or open a group first.
    EXPECT_EQ(empty.AddRangeCondition(false, 1, 1, 1, 1, 1, 1, true, true, true, true, true, {}),
              nullptr);
    EXPECT_EQ(empty.AddToleranceCondition(false, 1, 1, 1, 1, 1, true, true, true, true, true, {}),
              nullptr);
    EXPECT_TRUE(empty.RangesList().empty() && empty.TolerancesList().empty());
    // True opens the group and the following false appends to it, which leaves one group with two
    // conditions.
    EXPECT_NE(empty.AddToleranceCondition(true, 1, 1, 1, 1, 1, true, true, true, true, true, {}),
              nullptr);
    EXPECT_NE(empty.AddToleranceCondition(false, 2, 1, 1, 1, 1, true, true, true, true, true, {}),
              nullptr);
    ASSERT_EQ(empty.TolerancesList().size(), 1u);
    EXPECT_EQ(empty.TolerancesList()[0].size(), 2u);
    empty.ClearAndFree();
    EXPECT_TRUE(empty.TolerancesList().empty());
}

TEST(RuptureDiscRecord, ACopyCarriesEverythingButTheDatabaseIds) {
    tRDDescription d;
    Fill(d);
    tRDDescription e;
    e.SetRDID(3);
    e.SetSeriesID(4);
    e.SetManufacturerID(5);
    e.SetMaterialID(6);
    e.Assign(&d);
    // All four ids are skipped, MaterialID included. This differs from loading a tag, where
    // MaterialID is taken over.
    ExpectSame(d, e, {"RDID", "SeriesID", "ManufacturerID", "MaterialID"});
    const int32_t ids[] = {3, 4, 5, 6};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(e.property(cIds[i]).toInt(), ids[i]) << cIds[i];
    // The copy's conditions are its own.
    d.ClearAndFree();
    // Shows a deep copy: with shared conditions, clearing d would have emptied or invalidated the
    // lists of e.
    EXPECT_EQ(e.RangesList().size(), 2u);
    // Nothing from anything else.
    TDataListSwitch other;
    // A source of another type and a null source are both ignored without an exception, and the
    // lists stay as they were.
    e.Assign(&other);
    e.Assign(nullptr);
    EXPECT_EQ(e.RangesList().size(), 2u);
}

// ---- the disc switch ----

TEST(RuptureDiscSwitchFile, TheSwitchKeepsItsIndexAndItsRecord) {
    TRDDataMultiSwitch s;
    s.SetSorted(false);
    for (const char* v : {"DN 25", "DN 50", "DN 80"})
        s.AddValue(QLatin1String(v));
    s.SetSwitchStatus(2);
    Fill(*s.GetRDDescription());
    TFQFile file;
    TQorBinaryTag* tag = file.CalculationTag();
    s.SaveToTag(&file, tag);
    // Index 2 is the last of the three entries. The fallback -1 differs from it, so a missing
    // attribute fails the check.
    EXPECT_EQ(file.AttributeAsInteger(tag, QStringLiteral("SwitchIndex"), -1), 2);
    TQorBinaryTag* child = tag->FindFirstTag(QStringLiteral("RDDescription"));
    ASSERT_NE(child, nullptr);
    // The record below the switch has the same layout as one saved alone, so both forms share one
    // list of attributes.
    EXPECT_EQ(AttributesOf(child), cRecordAttributes);

    TRDDataMultiSwitch t;
    t.SetSorted(false);
    for (const char* v : {"DN 25", "DN 50", "DN 80"})
        t.AddValue(QLatin1String(v));
    t.LoadFromTag(&file, tag);
    EXPECT_EQ(t.GetSwitchStatus(), 2);
    ExpectSame(*s.GetRDDescription(), *t.GetRDDescription(),
               {"RDID", "SeriesID", "ManufacturerID"});
    // Follows from the record: RDFound was stored as true and came back with it.
    EXPECT_TRUE(t.FromDatabase());

    // No tag changes nothing; without the child the record stays.
    t.GetRDDescription()->SetSeries(QStringLiteral("kept"));
    t.LoadFromTag(&file, nullptr);
    delete child;
    t.LoadFromTag(&file, tag);
    EXPECT_EQ(t.GetRDDescription()->GetSeries(), QStringLiteral("kept"));
    try {
        t.SaveToTag(&file, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tag not Assigned!"));
    }
}

TEST(RuptureDiscSwitch, LinksCopiesResetsAndHandedInRecords) {
    TRDDataMultiSwitch a;
    Fill(*a.GetRDDescription());
    EXPECT_TRUE(a.FromDatabase());
    // A link target reads and writes its source's record.
    TRDDataMultiSwitch target;
    target.SetSourceCalcItem(&a);
    EXPECT_EQ(target.GetRDDescription(), a.GetRDDescription());
    EXPECT_TRUE(target.FromDatabase());
    tRDDescription given;
    // Setting a record on the link target replaces the one of its source. FromDatabase turns false
    // because the new record's RDFound is false, although the record filled above had it set.
    target.SetRDDescription(&given);
    EXPECT_EQ(a.GetRDDescription(), &given);
    EXPECT_FALSE(target.FromDatabase());
    {
        // The switch doesn't own a handed-in record: this one lives on the stack and ends with the
        // block. The switch must notice its destruction, or the next GetRDDescription would return
        // a dangling pointer.
        tRDDescription shortLived;
        a.SetRDDescription(&shortLived);
        EXPECT_EQ(a.GetRDDescription(), &shortLived);
    }
    // The handed-in record is gone: the switch is back on its own.
    tRDDescription* own = a.GetRDDescription();
    ASSERT_NE(own, nullptr);
    // RDFound is true only in the record filled at the start, not in given. So the switch falls
    // back to its own, unchanged record and not to the one handed in before.
    EXPECT_TRUE(own->GetRDFound());

    // A copy takes the other switch's record; the disc counts as looked up anew.
    TRDDataMultiSwitch b;
    Fill(*b.GetRDDescription());
    b.GetRDDescription()->SetRDFound(false);
    TRDDataMultiSwitch c;
    c.Assign(&b);
    EXPECT_EQ(c.GetRDDescription()->GetSeries(), b.GetRDDescription()->GetSeries());
    EXPECT_EQ(c.GetRDDescription()->RangesList().size(), 2u);
    EXPECT_FALSE(c.FromDatabase());
    c.GetRDDescription()->SetRDFound(true);
    // RDFound is traced through two assignments: it is set to true, survives a source that is no
    // switch, and is reset by a plain list switch even though that one has no record to copy.
    tRDDescription notAnItem;
    c.Assign(&notAnItem);
    EXPECT_TRUE(c.FromDatabase());
    TDataListSwitch plain;
    c.Assign(&plain);
    EXPECT_FALSE(c.FromDatabase());

    c.GetRDDescription()->SetRDFound(true);
    c.GetRDDescription()->SetSeriesID(9);
    // Storno acts on the record as Clear does: texts and RDFound are reset, while SeriesID and the
    // range groups remain.
    c.Storno();
    EXPECT_FALSE(c.FromDatabase());
    EXPECT_TRUE(c.GetRDDescription()->GetSeries().isEmpty());
    EXPECT_EQ(c.GetRDDescription()->GetSeriesID(), 9);
    EXPECT_EQ(c.GetRDDescription()->RangesList().size(), 2u);
}

TEST(RuptureDiscSwitch, FilesAndStreamsCreateItByItsClassName) {
    const TClassInfo* info = ClassRegistry::GetClass(QStringLiteral("TRDDataMultiSwitch"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->InheritsFrom(TDataListSwitch::ClassInfo()));
    // The caller owns the created object, hence the unique_ptr. The cast proves that the
    // registered name yields this class and not merely its base.
    std::unique_ptr<QObject> item(info->Create());
    EXPECT_NE(qobject_cast<TRDDataMultiSwitch*>(item.get()), nullptr);
}

// ---- component streams ----

namespace {

// The record's stream with the list stored under Name written by Write.
QByteArray WithList(const QObject& Source, const QByteArray& Name,
                    const std::function<void(TWriter&)>& Write) {
    // Works by splicing bytes: everything up to and including the property name stays, the one
    // value after it is replaced, and the rest follows unchanged. With the name at 100, 24
    // characters long, and a value of 50 bytes, the result is bytes 0 to 123, the new list, then
    // everything from 174.
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &Source, {tsCompact, true});
    QByteArray bytes = stream.Bytes();
    // Takes the first occurrence, so Name must not appear earlier in the stream. The check can't
    // be an ASSERT, because that needs a function returning void.
    const qsizetype at = bytes.indexOf(Name);
    EXPECT_GT(at, 0);
    TMemoryStream rest(bytes.mid(at + Name.size()));
    {
        // The reader ends with its block before the position of the stream is taken, and the
        // writer below before its bytes are taken, so nothing they settle only on destruction is
        // missed.
        TReader r(rest);
        r.SkipValue();
    }
    const qsizetype end = at + Name.size() + qsizetype(rest.Position());
    TMemoryStream list;
    {
        TWriter w(list);
        Write(w);
    }
    return bytes.left(at + Name.size()) + list.Bytes() + bytes.mid(end);
}

// Damaged: a text where the first number belongs.
void WriteFirst(TWriter& w, Extended Value, bool Damaged) {
    // The item keeps its place but has the wrong type, so the fault shows at the first value of
    // the condition.
    if (Damaged)
        w.WriteString(QStringLiteral("kaputt"));
    else
        w.WriteFloat(Value);
}

// One condition in stream form: six numbers, five booleans and the text. A damaged one still
// writes all values after the first, which the reader has to get past before the next group.
void WriteRange(TWriter& w, Extended MinusRange, const QString& Text, bool Damaged) {
    WriteFirst(w, MinusRange, Damaged);
    for (Extended v : {Extended(2), Extended(3), Extended(4), Extended(5), Extended(6)})
        w.WriteFloat(v);
    for (bool b : {false, true, false, true, false})
        w.WriteBoolean(b);
    w.WriteString(Text);
}

// Has the same parameters as WriteRange so that the stream test can call either through one
// function type; it writes five numbers instead of six.
void WriteTolerance(TWriter& w, Extended Tolerance, const QString& Text, bool Damaged) {
    WriteFirst(w, Tolerance, Damaged);
    for (Extended v : {Extended(2), Extended(3), Extended(4), Extended(5)})
        w.WriteFloat(v);
    for (bool b : {true, false, false, true, true})
        w.WriteBoolean(b);
    w.WriteString(Text);
}

const QString cFormatHint =
    QStringLiteral("(Datei beschaedigt? Falsche Version? Falscher Dateityp?)");

} // namespace

TEST(RuptureDiscRecordStream, TheRecordWithBothListsReadsBackFromItsStream) {
    TRDDataMultiSwitch s;
    Fill(*s.GetRDDescription());
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &s, {tsCompact, true});
    // Writing leaves the position at the end, so reading would find nothing without this.
    stream.SetPosition(0);
    TRDDataMultiSwitch t;
    t.GetRDDescription()->AddRangeCondition(true, 1, 1, 1, 1, 1, 1, true, true, true, true, true,
                                            QStringLiteral("alt"));
    // Has to exist before the read, since it collects the texts of the message boxes shown
    // meanwhile; an empty list means that the read raised no complaint.
    TBoxes boxes;
    ComponentStream::ReadComponent(stream, &t);
    EXPECT_TRUE(boxes.Texts.isEmpty());
    // Nothing is skipped here: the component stream carries all four ids, unlike the tag form and
    // Assign. The group "alt" added before the read must be gone as well.
    ExpectSame(*s.GetRDDescription(), *t.GetRDDescription());
}

TEST(RuptureDiscRecordStream, ADamagedConditionSkipsItsGroupAndTheRestReads) {
    struct TCase {
        const char* List;
        QString Message;
        std::function<void(TWriter&, Extended, const QString&, bool)> Write;
    };
    // Each case pairs the stored name of a list with its own message and the writer for its
    // conditions; the steps below are the same for both.
    const TCase cases[] = {
        {"RDDescription.RangesList",
         QStringLiteral("Falsches Dateiformat beim Lesen der Herstellerbereiche."), WriteRange},
        {"RDDescription.TolerancesList",
         QStringLiteral("Falsches Dateiformat beim Lesen der Bersttoleranzen."), WriteTolerance},
    };
    for (const TCase& c : cases) {
        TRDDataMultiSwitch s;
        for (const char* v : {"DN 25", "DN 50", "DN 80"})
            s.AddValue(QLatin1String(v));
        s.SetSwitchStatus(2);
        FillLists(*s.GetRDDescription());
        s.GetRDDescription()->SetSeries(QStringLiteral("S 7"));
        // The second condition of the second group is damaged.
        const QByteArray bytes = WithList(s, c.List, [&](TWriter& w) {
            // The list holds the number of groups, then for each group its number of conditions
            // followed by the conditions. Here the groups have 1, 3, 0 and 1 conditions.
            w.WriteListBegin();
            w.WriteInteger(4);
            w.WriteInteger(1);
            c.Write(w, 1, QStringLiteral("eins"), false);
            w.WriteInteger(3);
            c.Write(w, 2, QStringLiteral("zwei"), false);
            c.Write(w, 3, QStringLiteral("drei"), true);
            c.Write(w, 4, QStringLiteral("vier"), false); // dropped with its group's rest
            w.WriteInteger(0);                            // no group
            w.WriteInteger(1);
            c.Write(w, 5, QStringLiteral("fünf"), false);
            w.WriteListEnd();
        });
        TMemoryStream stream(bytes);
        TRDDataMultiSwitch t;
        for (const char* v : {"DN 25", "DN 50", "DN 80"})
            t.AddValue(QLatin1String(v));
        TBoxes boxes;
        ComponentStream::ReadComponent(stream, &t);
        ASSERT_EQ(boxes.Texts.size(), 1) << c.List;
        // One damaged condition gives exactly one message, made of the text for the list, a
        // carriage return and the general hint.
        EXPECT_EQ(boxes.Texts[0], c.Message + u'\r' + cFormatHint);
        const tRDDescription& e = *t.GetRDDescription();
        // Turns each group into one string with its texts joined by commas. A group that had kept
        // two conditions would show as "zwei,vier", so the grouping is compared along with the
        // texts.
        const auto texts = [&](const auto& List) {
            QStringList out;
            for (const auto& group : List) {
                QStringList g;
                for (const auto& condition : group)
                    g << condition->CondStr;
                out << g.join(u',');
            }
            return out;
        };
        // The string_view makes this a comparison of characters; List is a plain pointer.
        const bool ranges = c.List == std::string_view("RDDescription.RangesList");
        const QStringList read = ranges ? texts(e.RangesList()) : texts(e.TolerancesList());
        // The damaged group keeps the condition read before the damage.
        EXPECT_EQ(read, QStringList({QStringLiteral("eins"), QStringLiteral("zwei"),
                                     QStringLiteral("fünf")}))
            << c.List;
        // The other list and the rest of the object still read.
        const QStringList other = ranges ? texts(e.TolerancesList()) : texts(e.RangesList());
        // The sizes come from FillLists: one tolerance group while the ranges are damaged, two
        // range groups while the tolerances are.
        EXPECT_EQ(other.size(), ranges ? 1 : 2) << c.List;
        EXPECT_EQ(e.GetSeries(), QStringLiteral("S 7"));
        EXPECT_EQ(t.GetSwitchStatus(), 2);
    }
}

} // namespace UDBRuptureDiscInterfaceFileTest
