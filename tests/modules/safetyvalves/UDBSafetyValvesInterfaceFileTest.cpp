// The safety-valve record kept with a calculation: its tag form in
// calculation files, alone and through the valve switch, reset and copies,
// and the older component-stream form with its curve lists.
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"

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

#include <QMetaProperty>
#include <QVariant>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDBSafetyValvesInterfaceFileTest {

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// A record whose every value differs from a cleared one and from the
// others, with five distinct curves; curve 2 is invalid.
void Fill(tSIVDescription2& d) {
    // Starting at propertyOffset() leaves out the properties inherited from the base class, such
    // as objectName. The property index i goes into the numbers, texts and letters, which makes
    // two values of the same kind differ and lets a swap between fields show up in a comparison.
    const QMetaObject& meta = tSIVDescription2::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        const QMetaType t = p.metaType();
        // The types are compared one after the other, and a property whose type has no branch ends
        // in ADD_FAILURE. A new kind of property in the record therefore fails the tests until it
        // gets a value here. The TStringList pointers are let through, since the two texts are
        // filled after the loop.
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
            p.write(&d, QChar(u'A' + i % 20));
        else if (t != QMetaType::fromType<TStringList*>())
            ADD_FAILURE() << "no value for " << p.name();
    }
    d.GetInfo()->SetText(QStringLiteral("Zeile 1\nZeile 2"));
    d.GetInfoE()->SetText(QStringLiteral("Line 1"));
    // The arguments are ten coefficients, the logarithmic flag, upper limit, lower limit and
    // function type. Curve 3, for example, gets k0 = 3, k1 = 3.5, k9 = 6, the flag true, the range
    // 0.3 to 4 and type 3; its property id becomes 13.
    for (int c = aw2Undef; c <= aw2pGas; ++c) {
        tAlphaWFunctionDescription2& curve = *d.GetAlphaWFunction(teAWs2(c));
        curve.LoadByHand(c, 0.5L + c, 0, 0, 0, 0, 0, 0, 0, 9.0L - c, c % 2 == 1, 1 + c, c / 10.0L,
                         c);
        curve.SetPropertyId(10 + c);
    }
    // Storno takes away the validity but leaves the coefficients, so curve 2 still has values to
    // store and compare. One invalid curve among valid ones shows that the flag is kept per curve.
    d.GetAlphaWFunction(aw2hGas)->Storno();
}

// Every published value, the two texts and the five curves.
void ExpectSame(const tSIVDescription2& a, const tSIVDescription2& b, bool Ids = true) {
    const QMetaObject& meta = tSIVDescription2::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        // The list properties are pointers, and two records own different lists. Comparing the
        // pointers would fail even for equal texts, so the contents are compared after the loop.
        if (p.metaType() == QMetaType::fromType<TStringList*>()) continue;
        const QByteArray name = p.name();
        // With Ids false the four database ids are left out, because Assign keeps those of the
        // target record.
        if (!Ids && (name == "SIVValveId" || name == "SeriesID" || name == "MaterialID" ||
                     name == "ManufacturerID"))
            continue;
        EXPECT_EQ(p.read(&a), p.read(&b)) << p.name();
    }
    EXPECT_EQ(a.GetInfo()->Text(), b.GetInfo()->Text());
    EXPECT_EQ(a.GetInfoE()->Text(), b.GetInfoE()->Text());
    for (int c = aw2Undef; c <= aw2pGas; ++c) {
        const tAlphaWFunctionDescription2& x = *a.GetAlphaWFunction(teAWs2(c));
        const tAlphaWFunctionDescription2& y = *b.GetAlphaWFunction(teAWs2(c));
        EXPECT_EQ(x.Valid(), y.Valid()) << c;
        EXPECT_EQ(x.PropertyId(), y.PropertyId()) << c;
        EXPECT_TRUE(x.Coefficients() == y.Coefficients()) << c;
        EXPECT_EQ(x.Ylog(), y.Ylog()) << c;
        EXPECT_EQ(x.Tmax(), y.Tmax()) << c;
        EXPECT_EQ(x.Tmin(), y.Tmin()) << c;
        EXPECT_EQ(x.FunctionType(), y.FunctionType()) << c;
    }
}

// The format of calculation files, which older and newer releases read.
const QStringList cRecordAttributes =
    QStringLiteral(
        "SIVValveName:AnsiString Manufacturer:AnsiString Series:AnsiString Material:AnsiString "
        "SIVFound:Boolean DNValve1:Extended DNValve2:Extended DNv1:AnsiString DNv2:AnsiString "
        "PNValve1:Extended PNValve2:Extended PNv1:AnsiString PNv2:AnsiString AlphaWL:Extended "
        "AlphaWG:Extended kASMEL:Extended kASMEG:Extended maxdp2:Extended A0:Extended hL:Extended "
        "hG:Extended pap0:Extended pMin:Extended pMax:Extended tmin:Extended tmax:Extended "
        "Gas:Boolean Liquid:Boolean Water:Boolean SaturatedSteam:Boolean OverheatedSteam:Boolean "
        "Corrosive:Boolean HotWater:Boolean HeatTransfer:Boolean CleanService:Boolean "
        "CharIDLiq:Longint CharIDGas:Longint DIN1092ID:Longint OtherDINID:Longint "
        "ASME165ID:Longint API526Type:Longint Connection:Longint API526Orifice:AnsiChar "
        "API526:Boolean PRVType:Longint Bellows:Longint GUID:AnsiString Ref1:AnsiString "
        "Ref2:AnsiString Info:AnsiString InfoE:AnsiString Standard:AnsiString TypeNo:AnsiString "
        "MaterialID:Longint SIVValveId:Longint SeriesID:Longint ManufacturerID:Longint "
        "Modified:DateTime KelvoFlag:AnsiChar")
        .split(u' ');
// Sixteen values per curve. WriteEntry below writes the same sequence for component streams, where
// the values carry no names and the order alone tells them apart.
const QStringList cCurveAttributes =
    QStringLiteral("Valid:Boolean PropertyId:Longint K0:Extended K1:Extended K2:Extended "
                   "K3:Extended K4:Extended K5:Extended K6:Extended K7:Extended K8:Extended "
                   "K9:Extended YLog:Boolean tmax:Extended tmin:Extended FunctionType:Longint")
        .split(u' ');

// Both the order and the kind of the attributes are compared, so a reordered, renamed or retyped
// attribute fails here even when the record could still read its own output.
TEST(SafetyValveRecordFile, TheAttributesOfTheFileInTheirOrderAndKinds) {
    tSIVDescription2 d;
    Fill(d);
    TStoredRecord<tSIVDescription2> stored(d, QStringLiteral("SIV"));
    ASSERT_NE(stored.Tag, nullptr);
    // Guards the expected list itself: an entry lost from or added to the long string would
    // otherwise show up just as a mismatch with the file.
    ASSERT_EQ(cRecordAttributes.size(), 59);
    EXPECT_EQ(AttributesOf(stored.Tag), cRecordAttributes);
    ASSERT_EQ(stored.Tag->TagCount(), 1);
    TQorBinaryTag* list = stored.Tag->Tags(0);
    EXPECT_EQ(list->TagName(), QStringLiteral("AlphaWFunctionList"));
    EXPECT_EQ(list->Attributes()->Count(), 0);
    // The invalid curve 2 is stored too. The item number is the curve's index, so leaving out an
    // invalid curve must not shift the ones after it.
    ASSERT_EQ(list->TagCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list->Tags(i)->TagName(), QStringLiteral("Item_%1").arg(i));
        EXPECT_EQ(AttributesOf(list->Tags(i)), cCurveAttributes) << i;
    }
    // The lines of the series text as one text; the letters as 8-bit characters.
    EXPECT_EQ(stored.Read.AttributeAsString(stored.Tag, QStringLiteral("Info"), {}),
              QStringLiteral("Zeile 1\r\nZeile 2\r\n"));
    EXPECT_EQ(stored.Read.AttributeAsAnsiChar(stored.Tag, QStringLiteral("KelvoFlag"), 0),
              d.GetKelvoFlag().toLatin1());
    // Item_4 is the last curve, for which Fill set k9 to 9 - 4 = 5. This ties the item number to
    // the curve index and the attribute name to the last coefficient.
    EXPECT_EQ(stored.Read.AttributeAsFloat(list->Tags(4), QStringLiteral("K9"), 0), 9.0L - 4);

    // Saving again into the same tag replaces the curves instead of adding.
    d.SaveToTag(&stored.Read, stored.Tag);
    EXPECT_EQ(stored.Tag->TagCount(), 1);
    EXPECT_EQ(stored.Tag->Tags(0)->TagCount(), 5);
}

TEST(SafetyValveRecordFile, EveryValueTravelsThroughTheCalculationFile) {
    tSIVDescription2 d;
    Fill(d);
    TStoredRecord<tSIVDescription2> stored(d, QStringLiteral("SIV"));
    tSIVDescription2 e;
    e.LoadFromTag(&stored.Read, stored.Tag);
    ExpectSame(d, e);
    // Comparing the two records shows that they agree; these two checks also pin the absolute
    // state, so that records which are both all valid or both all invalid would not pass.
    EXPECT_FALSE(e.GetAlphaWFunction(aw2hGas)->Valid());
    EXPECT_TRUE(e.GetAlphaWFunction(aw2pGas)->Valid());
}

TEST(SafetyValveRecordFile, MissingPartsOfAFile) {
    tSIVDescription2 d;
    Fill(d);
    TStoredRecord<tSIVDescription2> stored(d, QStringLiteral("SIV"));
    TFQFile& f = stored.Read;

    // Without the item of index 3 only that curve is invalid.
    TQorBinaryTag* list = stored.Tag->FindFirstTag(QStringLiteral("AlphaWFunctionList"));
    // Deleting a tag takes it out of its parent, which is how this test produces incomplete files.
    // The other items keep their names, so Item_4 still belongs to curve 4 and does not move up to
    // 3.
    delete list->FindFirstTag(QStringLiteral("Item_3"));
    tSIVDescription2 e;
    e.LoadFromTag(&f, stored.Tag);
    // Item_3 belongs to aw2pLiq. The loop below leaves out aw2hGas, which is invalid already
    // because Fill cancelled it.
    EXPECT_FALSE(e.GetAlphaWFunction(aw2pLiq)->Valid());
    for (teAWs2 c : {aw2Undef, aw2hLiq, aw2pGas})
        EXPECT_TRUE(e.GetAlphaWFunction(c)->Valid()) << c;

    // An absent text empties the list; any other absent attribute keeps its value.
    for (const char* name : {"Info", "Info_UC", "A0", "A0_UC", "SeriesID", "KelvoFlag", "Modified",
                             "Material", "Material_UC", "API526"})
        delete f.AttributeByName(stored.Tag, QLatin1String(name));
    // The preset values differ from those Fill stored, so a value that was kept can be told from
    // one that was read. The text InfoE is still in the file and must replace "old", while Info is
    // missing and must end up empty.
    tSIVDescription2 g;
    g.GetInfo()->SetText(QStringLiteral("alt"));
    g.GetInfoE()->SetText(QStringLiteral("old"));
    g.SetA0(12.5);
    g.SetSeriesID(77);
    g.SetKelvoFlag(u'F');
    g.SetModified(40000.25);
    g.SetMaterial(QStringLiteral("1.4408"));
    g.SetAPI526(false);
    g.LoadFromTag(&f, stored.Tag);
    EXPECT_EQ(g.GetInfo()->Count(), 0);
    EXPECT_EQ(g.GetInfoE()->Text(), d.GetInfoE()->Text());
    EXPECT_EQ(g.GetA0(), 12.5);
    EXPECT_EQ(g.GetSeriesID(), 77);
    EXPECT_EQ(g.GetKelvoFlag(), u'F');
    EXPECT_EQ(g.GetModified(), 40000.25);
    EXPECT_EQ(g.GetMaterial(), QStringLiteral("1.4408"));
    EXPECT_FALSE(g.GetAPI526());
    // TypeNo was not deleted from the file and shows that reading goes on past the missing
    // attributes.
    EXPECT_EQ(g.GetTypeNo(), d.GetTypeNo());

    // Without the list every curve is invalid; an item without values reads
    // its defaults.
    delete list;
    // Filling the record first gives it valid curves, so the loop after loading proves that a
    // missing list invalidates curves that were valid before, and does not merely leave a new
    // record as it was.
    tSIVDescription2 h;
    Fill(h);
    h.LoadFromTag(&f, stored.Tag);
    for (int c = aw2Undef; c <= aw2pGas; ++c)
        EXPECT_FALSE(h.GetAlphaWFunction(teAWs2(c))->Valid()) << c;
    // The inner call creates a new list tag in place of the deleted one, and the outer call puts a
    // single Item_1 into it. That item receives nothing but its Valid attribute.
    TQorBinaryTag* empty =
        f.AddTag(f.AddTag(stored.Tag, QStringLiteral("AlphaWFunctionList"), nullptr, true, true),
                 QStringLiteral("Item_1"), nullptr, true, true);
    ASSERT_NE(empty, nullptr);
    f.AddBooleanAttr(empty, QStringLiteral("Valid"), true);
    h.LoadFromTag(&f, stored.Tag);
    // Item_1 is aw2hLiq. In h this curve had k0 = 1 and property id 11 from Fill, so the defaults
    // checked here come from the load: unlike the record's plain attributes, missing curve values
    // do not keep what was there.
    const tAlphaWFunctionDescription2& c = *h.GetAlphaWFunction(aw2hLiq);
    EXPECT_TRUE(c.Valid());
    EXPECT_EQ(c.PropertyId(), 0);
    EXPECT_TRUE(IsNA(c.k(0)) && IsNA(c.k(9)) && IsNA(c.Tmax()) && IsNA(c.Tmin()));
    EXPECT_FALSE(c.Ylog());
    EXPECT_EQ(c.FunctionType(), fnNone);

    // Nothing without a tag; saving without one is a fault.
    h.LoadFromTag(&f, nullptr);
    // The exception is caught by hand because its message is checked as well as its type;
    // ADD_FAILURE covers the case that nothing is thrown.
    try {
        h.SaveToTag(&f, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tag not Assigned!"));
    }
}

// ---- reset and copies ----

TEST(SafetyValveRecord, ClearLeavesNoValveButKeepsTheMaterialAndTheParentIds) {
    // Fill comes first so that a field forgotten by Clear keeps a value that is recognisably not
    // the cleared one.
    tSIVDescription2 d;
    Fill(d);
    d.Clear();
    for (Extended v :
         {d.GetDNValve1(), d.GetDNValve2(), d.GetPNValve1(), d.GetPNValve2(), d.GetAlphaWL(),
          d.GetAlphaWG(), d.GetkASMEL(), d.GetkASMEG(), d.Getmaxdp2(), d.GetA0(), d.GethL(),
          d.GethG(), d.Getpap0(), d.Getpmin(), d.Getpmax(), d.Gettmin(), d.Gettmax()})
        EXPECT_TRUE(IsNA(v));
    for (const QString& s : {d.GetSIVValveName(), d.GetManufacturer(), d.GetSeries(), d.GetDNv1(),
                             d.GetDNv2(), d.GetPNv1(), d.GetPNv2(), d.GetGUID(), d.GetRef1(),
                             d.GetRef2(), d.GetStandard(), d.GetTypeNo()})
        EXPECT_TRUE(s.isEmpty()) << qPrintable(s);
    EXPECT_EQ(d.GetInfo()->Count() + d.GetInfoE()->Count(), 0);
    for (bool b : {d.GetSIVFound(), d.GetGas(), d.GetLiquid(), d.GetWater(), d.GetSaturatedSteam(),
                   d.GetOverheatedSteam(), d.GetCorrosive(), d.GetHotWater(), d.GetHeatTransfer(),
                   d.GetCleanService(), d.GetAPI526()})
        EXPECT_FALSE(b);
    for (int32_t id : {d.GetSIVValveId(), d.GetCharIDLiq(), d.GetCharIDGas(), d.GetDIN1092ID(),
                       d.GetOtherDINID(), d.GetASME165ID()})
        EXPECT_EQ(id, -1);
    for (int32_t n : {d.GetAPI526Type(), d.GetConnection(), d.GetPRVType(), d.GetBellows()})
        EXPECT_EQ(n, 0);
    // The two letters have different cleared values, a blank and U. Fill writes letters from A to
    // T at most, because of i % 20, so neither can be right by chance.
    EXPECT_EQ(d.GetAPI526Orifice(), u' ');
    EXPECT_EQ(d.GetKelvoFlag(), u'U');
    // Clear changes the date, but the test does not fix the new value; it just has to differ from
    // the one Fill wrote.
    EXPECT_NE(d.GetModified(), 45123.5);
    for (int c = aw2Undef; c <= aw2pGas; ++c)
        EXPECT_FALSE(d.GetAlphaWFunction(teAWs2(c))->Valid()) << c;
    // What the lookup of the next valve starts from.
    tSIVDescription2 filled;
    // Fill gives the same values on each call, so a second filled record supplies what the
    // material and the parent ids must still be after Clear.
    Fill(filled);
    EXPECT_EQ(d.GetMaterial(), filled.GetMaterial());
    EXPECT_EQ(d.GetMaterialID(), filled.GetMaterialID());
    EXPECT_EQ(d.GetSeriesID(), filled.GetSeriesID());
    EXPECT_EQ(d.GetManufacturerID(), filled.GetManufacturerID());
    // A new record is a cleared one.
    tSIVDescription2 fresh;
    EXPECT_EQ(fresh.GetKelvoFlag(), u'U');
    EXPECT_EQ(fresh.GetSIVValveId(), -1);
    // In a new record a curve's property id is its own index, here 4 for the last one, although
    // the curve is not valid yet.
    EXPECT_EQ(fresh.GetAlphaWFunction(aw2pGas)->PropertyId(), 4);
}

TEST(SafetyValveRecord, ACopyCarriesEverythingButTheDatabaseIds) {
    tSIVDescription2 d;
    Fill(d);
    tSIVDescription2 e;
    // Fill writes integers of at least 7, so the ids 3 to 6 set here cannot be mistaken for copied
    // ones.
    e.SetSIVValveId(3);
    e.SetSeriesID(4);
    e.SetMaterialID(5);
    e.SetManufacturerID(6);
    e.Assign(&d);
    ExpectSame(d, e, false);
    EXPECT_EQ(e.GetSIVValveId(), 3);
    EXPECT_EQ(e.GetSeriesID(), 4);
    EXPECT_EQ(e.GetMaterialID(), 5);
    EXPECT_EQ(e.GetManufacturerID(), 6);
    // The copy's texts are its own.
    d.GetInfo()->Clear();
    // Two lines remain, "Zeile 1" and "Zeile 2". A copy that shared the list with its source would
    // be empty now.
    EXPECT_EQ(e.GetInfo()->Count(), 2);
    // Null is accepted and changes nothing, whereas a record of the older class tSIVDescription is
    // refused with EInvalidCast.
    e.Assign(nullptr);
    EXPECT_EQ(e.GetSIVValveId(), 3);
    tSIVDescription older;
    EXPECT_THROW(e.Assign(&older), EInvalidCast);
}

TEST(SafetyValveRecord, CurveGettersNeedAFoundValveAndAValidCurve) {
    tSIVDescription2 d;
    tAlphaWFunctionDescription2& zero = *d.GetAlphaWFunction(aw2hLiq);
    zero.LoadByHand(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, 1, 0, fnPolynomial1);
    tAlphaWFunctionDescription2& line = *d.GetAlphaWFunction(aw2pGas);
    // The straight line y = 0.5 + 0.25·x on the range 0 to 1, used for the numbers below.
    line.LoadByHand(0.5L, 0.25L, 0, 0, 0, 0, 0, 0, 0, 0, false, 1, 0, fnPolynomial1);
    bool out = false;
    // Valid, but all-zero coefficients are no curve.
    EXPECT_TRUE(zero.Valid());
    EXPECT_FALSE(d.GetCurveValid(aw2hLiq));
    EXPECT_TRUE(d.GetCurveValid(aw2pGas));
    // This curve was not loaded, so it is still invalid as in a new record.
    EXPECT_FALSE(d.GetCurveValid(aw2hGas));
    // Without a found valve no value.
    EXPECT_TRUE(IsNA(d.GetCurveValue(aw2pGas, out, 0.5L)));
    EXPECT_TRUE(IsNA(d.GetInvCurveValue(aw2pGas, out, 0.6L)));
    d.SetSIVFound(true);
    // 0.5 + 0.25 · 0.4 = 0.6, inside the range, so the out flag stays false.
    EXPECT_NEAR(double(d.GetCurveValue(aw2pGas, out, 0.4L)), 0.6, 1e-15);
    EXPECT_FALSE(out);
    // x = 3 lies above the upper limit 1. The value is taken at the limit, 0.5 + 0.25 · 1 = 0.75
    // and not 1.25, and the flag reports that the range was left.
    EXPECT_NEAR(double(d.GetCurveValue(aw2pGas, out, 3)), 0.75, 1e-15);
    EXPECT_TRUE(out);
    out = false;
    // The way back: (0.6 - 0.5) / 0.25 = 0.4. The tolerance is wider than for the direct value.
    EXPECT_NEAR(double(d.GetInvCurveValue(aw2pGas, out, 0.6L)), 0.4, 1e-12);
    EXPECT_TRUE(IsNA(d.GetCurveValue(aw2hGas, out, 0.5L)));
    EXPECT_EQ(d.GetCurveMax(aw2pGas), 1);
    EXPECT_EQ(d.GetCurveMin(aw2pGas), 0);
    EXPECT_TRUE(IsNA(d.GetCurveMax(aw2hGas)) && IsNA(d.GetCurveMin(aw2hGas)));
    // No sixth curve.
    const teAWs2 beyond = teAWs2(aw2pGas + 1);
    // An index past the last curve yields null, and the value, limit and validity getters must
    // cope with that instead of following the pointer.
    EXPECT_EQ(d.GetAlphaWFunction(beyond), nullptr);
    EXPECT_FALSE(d.GetCurveValid(beyond));
    EXPECT_TRUE(IsNA(d.GetCurveValue(beyond, out, 0.5L)) && IsNA(d.GetCurveMax(beyond)));
    // The curve id counts only while the curve is valid.
    line.SetCurveID(12);
    EXPECT_EQ(line.GetCurveID(), 12);
    line.Storno();
    EXPECT_EQ(line.GetCurveID(), -1);
    // Storno hides the id behind -1 but does not erase the coefficients, so k must not be read as
    // a sign that a curve is valid.
    EXPECT_EQ(line.k(0), 0.5L);
}

// ---- the valve switch ----

TEST(SafetyValveSwitchFile, TheSwitchKeepsItsIndexAndItsRecord) {
    TSIVDataMultiSwitch2 s;
    s.SetSorted(false);
    for (const char* v : {"A0: 100", "A0: 200", "A0: 300"})
        s.AddValue(QLatin1String(v));
    // Index 2 is the last of the three values and differs from the default -1 that the attribute
    // is read with below.
    s.SetSwitchStatus(2);
    Fill(*s.GetSIVDescription2());
    TFQFile file;
    TQorBinaryTag* tag = file.CalculationTag();
    s.SaveToTag(&file, tag);
    EXPECT_EQ(file.AttributeAsInteger(tag, QStringLiteral("SwitchIndex"), -1), 2);
    TQorBinaryTag* child = tag->FindFirstTag(QStringLiteral("SIVDescription2"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(AttributesOf(child), cRecordAttributes);

    // The values themselves are added again by hand; the test expects the index and the record
    // from the tag.
    TSIVDataMultiSwitch2 t;
    t.SetSorted(false);
    for (const char* v : {"A0: 100", "A0: 200", "A0: 300"})
        t.AddValue(QLatin1String(v));
    t.LoadFromTag(&file, tag);
    EXPECT_EQ(t.GetSwitchStatus(), 2);
    ExpectSame(*s.GetSIVDescription2(), *t.GetSIVDescription2());
    // FromDatabase follows the record's SIVFound flag, which Fill set to true and which came
    // through the file.
    EXPECT_TRUE(t.FromDatabase());

    // No tag changes nothing; without the child the record stays.
    t.GetSIVDescription2()->SetSeries(QStringLiteral("kept"));
    t.LoadFromTag(&file, nullptr);
    EXPECT_EQ(t.GetSwitchStatus(), 2);
    delete child;
    t.LoadFromTag(&file, tag);
    EXPECT_EQ(t.GetSIVDescription2()->GetSeries(), QStringLiteral("kept"));
    try {
        t.SaveToTag(&file, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tag not Assigned!"));
    }
}

TEST(SafetyValveSwitch, LinksCopiesResetsAndHandedInRecords) {
    TSIVDataMultiSwitch2 a;
    Fill(*a.GetSIVDescription2());
    EXPECT_TRUE(a.FromDatabase());
    // A link target reads and writes its source's record.
    TSIVDataMultiSwitch2 target;
    target.SetSourceCalcItem(&a);
    // The same pointer, not an equal copy: what is changed through the link target is changed in
    // the source.
    EXPECT_EQ(target.GetSIVDescription2(), a.GetSIVDescription2());
    EXPECT_TRUE(target.FromDatabase());
    TFQFile file;
    target.SaveToTag(&file, file.CalculationTag());
    EXPECT_EQ(file.AttributeAsString(
                  file.CalculationTag()->FindFirstTag(QStringLiteral("SIVDescription2")),
                  QStringLiteral("Series"), {}),
              a.GetSIVDescription2()->GetSeries());
    tSIVDescription2 given;
    // Handing a record to the link target passes it on to the source a. The new record has no
    // found valve, so FromDatabase turns false.
    target.SetSIVDescription2(&given);
    EXPECT_EQ(a.GetSIVDescription2(), &given);
    EXPECT_FALSE(target.FromDatabase());
    tSIVDescription2* own = nullptr;
    {
        tSIVDescription2 shortLived;
        // The switch refers to a record it does not own. When the block ends and the record is
        // destroyed, the switch must let go of it, or the next access would follow a dangling
        // pointer.
        a.SetSIVDescription2(&shortLived);
        EXPECT_EQ(a.GetSIVDescription2(), &shortLived);
    }
    // The handed-in record is gone: the switch is back on its own.
    own = a.GetSIVDescription2();
    ASSERT_NE(own, nullptr);
    // Handing in null selects the switch's own record, which is already in use here, so the
    // pointer stays the same.
    a.SetSIVDescription2(nullptr);
    EXPECT_EQ(a.GetSIVDescription2(), own);

    // A copy takes the other switch's record; the valve counts as looked up anew.
    TSIVDataMultiSwitch2 b;
    Fill(*b.GetSIVDescription2());
    // With the flag cleared in the source, c must report no database valve after the copy, even
    // though all other values were filled.
    b.GetSIVDescription2()->SetSIVFound(false);
    TSIVDataMultiSwitch2 c;
    c.Assign(&b);
    EXPECT_EQ(c.GetSIVDescription2()->GetSeries(), b.GetSIVDescription2()->GetSeries());
    EXPECT_FALSE(c.FromDatabase());
    c.GetSIVDescription2()->SetSIVFound(true);
    tSIVDescription2 notAnItem;
    // A record is not a switch, so this Assign leaves c alone and the flag set just before
    // survives.
    c.Assign(&notAnItem);
    EXPECT_TRUE(c.FromDatabase());
    TDataListSwitch plain;
    // A plain list switch has no valve record. The copy clears the found flag, yet the series and
    // the other record values of c stay.
    c.Assign(&plain);
    EXPECT_FALSE(c.FromDatabase());
    EXPECT_EQ(c.GetSIVDescription2()->GetSeries(), b.GetSIVDescription2()->GetSeries());

    c.GetSIVDescription2()->SetSIVFound(true);
    c.GetSIVDescription2()->SetSeriesID(9);
    // Storno on the switch resets its record in the way Clear does: the series name goes, the
    // series id 9 stays.
    c.Storno();
    EXPECT_FALSE(c.FromDatabase());
    EXPECT_TRUE(c.GetSIVDescription2()->GetSeries().isEmpty());
    EXPECT_EQ(c.GetSIVDescription2()->GetSeriesID(), 9);
}

TEST(SafetyValveSwitch, FilesAndStreamsCreateItByItsClassName) {
    // The registered name starts with a small t, unlike the C++ class name. Files and streams look
    // the class up by this string, so it must not follow a renaming of the class.
    const TClassInfo* info = ClassRegistry::GetClass(QStringLiteral("tSIVDataMultiSwitch2"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->InheritsFrom(TDataListSwitch::ClassInfo()));
    // Create hands over a new object, which the unique_ptr frees.
    std::unique_ptr<QObject> item(info->Create());
    EXPECT_NE(qobject_cast<TSIVDataMultiSwitch2*>(item.get()), nullptr);
}

// ---- component streams ----

// Collects the boxes shown while it lives.
struct TBoxes {
    TBoxes() {
        // The hook answers OK at once, so no window blocks the test. It captures this, which is
        // why the destructor has to remove it: a later message box would otherwise write into a
        // destroyed object.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Texts << c.Text;
            return mrOk;
        });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    QStringList Texts;
};

// The curve list of a stream written by Write, in place of the one stored
// under Name in Source's own stream; the rest of the stream is Source's.
QByteArray WithCurveList(const QObject& Source, const QByteArray& Name,
                         const std::function<void(TWriter&)>& Write) {
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &Source, {tsCompact, true});
    QByteArray bytes = stream.Bytes();
    const QByteArray& name = Name;
    // The first occurrence of the name counts. A name that also appears earlier in the stream
    // would cut at the wrong place, so the switch test passes the full path with the record's name
    // in front.
    const qsizetype at = bytes.indexOf(name);
    EXPECT_GT(at, 0);
    // The list runs from its tag up to the closing null after the entries.
    TMemoryStream rest(bytes.mid(at + name.size()));
    {
        TReader r(rest);
        r.SkipValue();
    }
    // The skipped bytes are counted from just behind the name. With the name of 30 bytes at 100
    // and an old list of 50 bytes, end is 180: bytes 0 to 129 stay, the new list follows, then
    // everything from 180 on.
    const qsizetype end = at + name.size() + qsizetype(rest.Position());
    TMemoryStream list;
    {
        TWriter w(list);
        Write(w);
    }
    return bytes.left(at + name.size()) + list.Bytes() + bytes.mid(end);
}

// One complete curve entry with K0 as its single non-zero coefficient and the range 0 to 1. The
// caller writes the list's begin and end around the entries.
void WriteEntry(TWriter& w, bool Valid, int32_t Id, Extended K0) {
    w.WriteBoolean(Valid);
    w.WriteInteger(Id);
    for (int k = 0; k < 10; ++k)
        w.WriteFloat(k == 0 ? K0 : 0);
    w.WriteBoolean(false);
    w.WriteFloat(1);
    w.WriteFloat(0);
    w.WriteInteger(fnPolynomial1);
}

TEST(SafetyValveRecordStream, TheRecordReadsBackFromItsStream) {
    tSIVDescription2 d;
    Fill(d);
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &d, {tsCompact, true});
    // Writing leaves the position at the end of the stream; without going back there would be
    // nothing to read.
    stream.SetPosition(0);
    tSIVDescription2 e;
    TBoxes boxes;
    ComponentStream::ReadComponent(stream, &e);
    EXPECT_TRUE(boxes.Texts.isEmpty());
    ExpectSame(d, e);
}

TEST(SafetyValveRecordStream, ADamagedCurveShowsOneBoxAndTheRestStillReads) {
    // The third entry breaks off: a text where its coefficients begin, or
    // the list's end after its id.
    const std::function<void(TWriter&)> damages[] = {
        [](TWriter& w) { w.WriteString(QStringLiteral("kaputt")); },
        [](TWriter& w) { w.WriteListEnd(); },
    };
    for (const auto& damage : damages) {
        TSIVDataMultiSwitch2 s;
        for (const char* v : {"A0: 100", "A0: 200", "A0: 300"})
            s.AddValue(QLatin1String(v));
        s.SetSwitchStatus(2);
        s.GetSIVDescription2()->SetSeries(QStringLiteral("S 200"));
        const QByteArray bytes =
            WithCurveList(s, "SIVDescription2.AlphaWFunction", [&](TWriter& w) {
                w.WriteListBegin();
                WriteEntry(w, true, 0, 0.1L);
                WriteEntry(w, true, 1, 0.2L);
                // Entry 2 starts properly, with its valid flag and id, and is cut off by damage
                // where the first coefficient should follow.
                w.WriteBoolean(true);
                w.WriteInteger(2);
                damage(w);
                // Comparing addresses tells which damage is running. After the stray text an
                // intact entry and the list's end still follow; the second damage has closed the
                // list itself, so nothing more may be written into it.
                if (&damage == &damages[0]) {
                    WriteEntry(w, true, 3, 0.4L);
                    w.WriteListEnd();
                }
            });
        TMemoryStream stream(bytes);
        TSIVDataMultiSwitch2 t;
        for (const char* v : {"A0: 100", "A0: 200", "A0: 300"})
            t.AddValue(QLatin1String(v));
        tSIVDescription2& e = *t.GetSIVDescription2();
        // A k0 of 1 marks curve 3 as untouched. The intact entry after the stray text carries 0.4,
        // which would show here if reading had gone on.
        e.GetAlphaWFunction(aw2pLiq)->LoadByHand(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, 1, 0, 1);
        e.GetAlphaWFunction(aw2pGas)->LoadByHand(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, 1, 0, 1);
        TBoxes boxes;
        ComponentStream::ReadComponent(stream, &t);
        // An assertion that stops the test, since the next line reads the first text and needs it
        // to exist.
        ASSERT_EQ(boxes.Texts.size(), 1);
        EXPECT_EQ(boxes.Texts[0],
                  QStringLiteral("Falsches Dateiformat beim Lesen der Sicherheitsventilkurven.\r"
                                 "(Datei beschaedigt? Falsche Version? Falscher Dateityp?)"));
        EXPECT_TRUE(e.GetAlphaWFunction(aw2Undef)->Valid());
        EXPECT_EQ(e.GetAlphaWFunction(aw2hLiq)->k(0), 0.2L);
        // The entry had already delivered true as its valid flag; an entry that breaks off must
        // still leave its curve invalid.
        EXPECT_FALSE(e.GetAlphaWFunction(aw2hGas)->Valid());
        // The reading of entries ended there.
        EXPECT_EQ(e.GetAlphaWFunction(aw2pLiq)->k(0), 1);
        // The rest of the object: the record's values and the switch index
        // that follows the list.
        EXPECT_EQ(e.GetSeries(), QStringLiteral("S 200"));
        EXPECT_EQ(t.GetSwitchStatus(), 2);
    }
}

TEST(SafetyValveRecordStream, TheOlderRecordWritesPlaceholdersAndStopsSilently) {
    tSIVDescription old;
    old.fSeries = QStringLiteral("Alt");
    // A curve marked valid before writing, so that the false flags read back below prove that
    // placeholders are written instead of the curve's state.
    old.GetAlphaWFunction(awLiq)->SetValid(true);
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &old, {tsCompact, true});
    // Three placeholder entries, whatever the curves hold.
    const QByteArray bytes = stream.Bytes();
    const qsizetype at = bytes.indexOf("AlphaWFunction");
    ASSERT_GT(at, 0);
    // 14 is the length of "AlphaWFunction"; the list value begins right behind the name.
    TMemoryStream list(bytes.mid(at + 14));
    {
        TReader r(list);
        r.ReadListBegin();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(r.ReadBoolean());
            EXPECT_EQ(r.ReadInteger(), -1);
            for (int k = 0; k < 10; ++k)
                EXPECT_TRUE(IsNA(r.ReadFloat()));
            EXPECT_FALSE(r.ReadBoolean());
            EXPECT_TRUE(IsNA(r.ReadFloat()));
            EXPECT_TRUE(IsNA(r.ReadFloat()));
            EXPECT_EQ(r.ReadInteger(), 0);
        }
        EXPECT_TRUE(r.EndOfList());
    }

    // The text stands where the valid flag of the second entry belongs, after one intact entry.
    const QByteArray damaged = WithCurveList(old, "AlphaWFunction", [](TWriter& w) {
        w.WriteListBegin();
        WriteEntry(w, true, 0, 0.1L);
        w.WriteString(QStringLiteral("kaputt"));
        w.WriteListEnd();
    });
    TMemoryStream in(damaged);
    tSIVDescription back;
    // Valid before reading, so that the check below shows the damaged entry making it invalid.
    // Unlike the newer record, this one reports the damage with no message box.
    back.GetAlphaWFunction(awLiq)->SetValid(true);
    TBoxes boxes;
    ComponentStream::ReadComponent(in, &back);
    EXPECT_TRUE(boxes.Texts.isEmpty());
    EXPECT_TRUE(back.GetAlphaWFunction(awUndef)->Valid());
    EXPECT_FALSE(back.GetAlphaWFunction(awLiq)->Valid());
    // The series is still read, so the damaged list did not throw off the rest of the stream.
    EXPECT_EQ(back.fSeries, QStringLiteral("Alt"));
}

TEST(SafetyValveSwitchStream, TheSwitchStreamsBothRecords) {
    TSIVDataMultiSwitch2 s;
    s.GetSIVDescription2()->SetSeries(QStringLiteral("S 300"));
    s.GetSIVDescription2()->GetAlphaWFunction(aw2pGas)->LoadByHand(0.7L, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                   false, 1, 0, 1);
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &s, {tsCompact, true});
    stream.SetPosition(0);
    TSIVDataMultiSwitch2 t;
    TBoxes boxes;
    ComponentStream::ReadComponent(stream, &t);
    EXPECT_TRUE(boxes.Texts.isEmpty());
    EXPECT_EQ(t.GetSIVDescription2()->GetSeries(), QStringLiteral("S 300"));
    // An exact comparison: 0.7 has no finite binary form, so a coefficient stored with less
    // precision than Extended would come back different where long double is wider than double.
    EXPECT_EQ(t.GetSIVDescription2()->GetAlphaWFunction(aw2pGas)->k(0), 0.7L);
}

} // namespace

} // namespace UDBSafetyValvesInterfaceFileTest
