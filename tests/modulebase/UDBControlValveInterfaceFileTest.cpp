// The valve description kept with a calculation: the tag form of calculation
// files, alone and through the valve-type switch, copies, and the older
// component-stream form with its defined properties.
#include "modulebase/UDBControlValveInterface.h"

#include "ModuleTestSupport.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/DB.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/UFQFile.h"

#include <QMetaProperty>
#include <QVariant>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDBControlValveInterfaceFileTest {

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// A description whose every value differs from a cleared one.
void Fill(tValveDescription& d) {
    const QMetaObject& meta = tValveDescription::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        const QMetaType t = p.metaType();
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
    d.SetCharacteristicType(ctMVLin);
    d.SetLowNoiseDesignGas(lnSilentPack);
    d.SetLowNoiseDesignLiq(lnUserDefined);
    d.InwardFlow = ifClosing;
    d.GlobeClass = gcDoubleGuided;
    d.ValveClass = vcMultiStageStd;
    d.HardClass = haCeramicTrim;
    d.SetLowNoise(lnYes);
    d.SetAntiCav(acNo);
    d.SetActuatorType(atManual);
    d.SetSeatSealing(sdClassIII);
    d.ValidGasStandards = (1u << 1) | (1u << 3);
    d.ValidLiqStandards = 1u << 2;
    for (int k = vmUndef; k <= vmSigma_mr; ++k) {
        taPolynom c{};
        for (int i = 0; i < 10; ++i)
            c[size_t(i)] = k + i / 10.0L;
        d.LoadByHand(teVMs(k), c, k % 2 == 0, 1 + k, k / 100.0L, uint8_t(k % 6));
        d.ValveFunction(teVMs(k)).SetPropertyId(k);
    }
    d.Storno(vmKc);
    trValveDataStore s;
    Extended v = 0.5L;
    for (Extended* x :
         {&s.f1, &s.f2, &s.g1, &s.g2, &s.fl2, &s.zy, &s.xt, &s.fd, &s.rw, &s.Stp, &s.Aeta, &s.AEtaL,
          &s.uMaxCav, &s.uMaxNoCav, &s.uMaxFlashing, &s.uMaxPartCav})
        *x = v += 1;
    for (int i = 0; i < 10; ++i) {
        s.flPoly[size_t(i)] = 0.1L * i;
        s.fdPoly[size_t(i)] = -0.2L * i;
    }
    d.SetValveDataStore(s);
    TClientDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("StateID"), ftSmallint);
    rows.FieldDefs().Add(QStringLiteral("dL(50%)"), ftFloat);
    rows.CreateDataSet();
    for (int i = 1; i <= 2; ++i) {
        rows.Append();
        rows.Fields(0)->SetAsInteger(i);
        rows.Fields(1)->SetAsFloat(-2.5 * i);
        rows.Post();
    }
    d.SetdLAFunctions(&rows);
}

// Every published value, enumeration, set, curve, store value and row. The
// files leave out Cv100m, which a description never carries, and component
// streams the store, which the valve database module fills anew.
void ExpectSame(const tValveDescription& a, const tValveDescription& b, bool Cv100m,
                bool Store = true) {
    const QMetaObject& meta = tValveDescription::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        if (!Cv100m && QByteArray(p.name()) == "Cv100m") continue;
        EXPECT_EQ(p.read(&a), p.read(&b)) << p.name();
    }
    EXPECT_EQ(a.GetCharacteristicType(), b.GetCharacteristicType());
    EXPECT_EQ(a.GetLowNoiseDesignGas(), b.GetLowNoiseDesignGas());
    EXPECT_EQ(a.GetLowNoiseDesignLiq(), b.GetLowNoiseDesignLiq());
    EXPECT_EQ(a.InwardFlow, b.InwardFlow);
    EXPECT_EQ(a.GlobeClass, b.GlobeClass);
    EXPECT_EQ(a.ValveClass, b.ValveClass);
    EXPECT_EQ(a.HardClass, b.HardClass);
    EXPECT_EQ(a.GetLowNoise(), b.GetLowNoise());
    EXPECT_EQ(a.GetAntiCav(), b.GetAntiCav());
    EXPECT_EQ(a.GetActuatorType(), b.GetActuatorType());
    EXPECT_EQ(a.GetSeatSealing(), b.GetSeatSealing());
    for (int k = vmUndef; k <= vmSigma_mr; ++k) {
        const tValveFunctionDescription& x = a.ValveFunction(teVMs(k));
        const tValveFunctionDescription& y = b.ValveFunction(teVMs(k));
        EXPECT_EQ(x.Valid(), y.Valid()) << k;
        EXPECT_EQ(x.PropertyId(), y.PropertyId()) << k;
        EXPECT_TRUE(x.Coefficients() == y.Coefficients()) << k;
        EXPECT_EQ(x.Ylog(), y.Ylog()) << k;
        EXPECT_EQ(x.Tmax(), y.Tmax()) << k;
        EXPECT_EQ(x.Tmin(), y.Tmin()) << k;
        EXPECT_EQ(x.FunctionType(), y.FunctionType()) << k;
    }
    const trValveDataStore& s = a.GetValveDataStore();
    const trValveDataStore& t = b.GetValveDataStore();
    if (Store) {
        EXPECT_TRUE(s.flPoly == t.flPoly);
        EXPECT_TRUE(s.fdPoly == t.fdPoly);
        EXPECT_EQ(s.f1, t.f1);
        EXPECT_EQ(s.AEtaL, t.AEtaL);
        EXPECT_EQ(s.uMaxPartCav, t.uMaxPartCav);
    }
    ASSERT_EQ(a.MaterialList().size(), b.MaterialList().size());
    for (size_t i = 0; i < a.MaterialList().size(); ++i) {
        EXPECT_EQ(a.MaterialList()[i].MatName, b.MaterialList()[i].MatName);
        EXPECT_EQ(a.MaterialList()[i].MatNo, b.MaterialList()[i].MatNo);
        EXPECT_EQ(a.MaterialList()[i].tmin, b.MaterialList()[i].tmin);
        EXPECT_EQ(a.MaterialList()[i].tmax, b.MaterialList()[i].tmax);
    }
    TClientDataSet* x = a.GetdLAFunctions();
    TClientDataSet* y = b.GetdLAFunctions();
    ASSERT_EQ(x->Active(), y->Active());
    if (!x->Active()) return;
    ASSERT_EQ(x->RecordCount(), y->RecordCount());
    for (x->First(), y->First(); !x->Eof(); x->Next(), y->Next())
        EXPECT_EQ(x->FieldByName(QStringLiteral("dL(50%)"))->AsFloat(),
                  y->FieldByName(QStringLiteral("dL(50%)"))->AsFloat());
}

// The description's materials come from the database; in files they are
// read back through the tags, so a file with a list stands in here.
TQorBinaryTag* WithMaterials(TFQFile& File, TQorBinaryTag* Tag) {
    TQorBinaryTag* list = Tag->FindFirstTag(QStringLiteral("MaterialList"));
    File.AddLongIntAttr(list, QStringLiteral("Count"), 3);
    const auto item = [&](int i, const char* Name, const char* No) {
        TQorBinaryTag* t =
            File.AddTag(list, QStringLiteral("Value_%1").arg(i), nullptr, true, true);
        File.AddStrAttr(t, QStringLiteral("MatName"), QLatin1String(Name));
        File.AddStrAttr(t, QStringLiteral("MatNo"), QLatin1String(No));
        File.AddExtendedAttr(t, QStringLiteral("tmin"), -10 * i);
    };
    item(0, "GP240GH", "1.0619");
    // Item 1 is missing; item 2 has no upper temperature.
    item(2, "GX5CrNiMo19-11-2", "1.4408");
    return Tag;
}

TEST(ValveDescriptionFile, EveryValueTravelsThroughTheCalculationFile) {
    tValveDescription d;
    Fill(d);
    TFQFile file;
    TQorBinaryTag* tag =
        file.CalculationTag()->AddTag(QStringLiteral("Valve"), nullptr, true, true);
    d.SaveToTag(&file, tag);
    WithMaterials(file, tag);
    TMemoryStream stream;
    file.SaveToStream(stream, false);
    stream.SetPosition(0);
    TFQFile read;
    read.LoadFromStream(stream);
    TQorBinaryTag* back = read.CalculationTag()->FindFirstTag(QStringLiteral("Valve"));
    ASSERT_NE(back, nullptr);

    tValveDescription e;
    e.LoadFromTag(&read, back);
    ASSERT_EQ(e.MaterialList().size(), 2u);
    EXPECT_EQ(e.MaterialList()[1].MatNo, QStringLiteral("1.4408"));
    EXPECT_EQ(e.MaterialList()[1].tmin, -20);
    EXPECT_TRUE(IsNA(e.MaterialList()[1].tmax));
    // Compared without the materials, which came from the file.
    e.ClearAndFreeMaterials();
    ExpectSame(d, e, false);

    // The names of the file format.
    EXPECT_EQ(read.AttributeAsFloat(back, QStringLiteral("min_T"), NA()), d.GettMinValve());
    EXPECT_EQ(read.AttributeAsFloat(back, QStringLiteral("tmax"), NA()), d.GettMaxValveMat());
    EXPECT_EQ(read.AttributeAsInteger(back, QStringLiteral("n_holes"), 0), d.Getn0());
    EXPECT_EQ(read.AttributeAsFloat(back, QStringLiteral("hole_diameter"), NA()), d.Getdh());
    EXPECT_EQ(read.AttributeAsString(back, QStringLiteral("ValidGasStandards"), {}),
              QStringLiteral("[1,3]"));
    EXPECT_EQ(read.AttributeAsAnsiChar(back, QStringLiteral("KelvoFlag"), 0), 'F');
    EXPECT_TRUE(read.AttributeExists(back, QStringLiteral("dLAFunctions")));
    TQorBinaryTag* store = back->FindFirstTag(QStringLiteral("ValveDataStore"));
    ASSERT_NE(store, nullptr);
    TQorBinaryTag* fd = store->FindFirstTag(QStringLiteral("fdPoly"));
    ASSERT_NE(fd, nullptr);
    EXPECT_EQ(read.AttributeAsFloat(fd, QStringLiteral("Coefficient9"), NA()), -0.2L * 9);
    TQorBinaryTag* curves = back->FindFirstTag(QStringLiteral("ValveFunctionList"));
    ASSERT_NE(curves, nullptr);
    EXPECT_EQ(curves->TagCount(), 14);
    TQorBinaryTag* last = curves->FindFirstTag(QStringLiteral("Items_13"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(read.AttributeAsFloat(last, QStringLiteral("K9"), NA()), 13.9L);
    EXPECT_EQ(read.AttributeAsInteger(last, QStringLiteral("FunctionType"), -1), 13 % 6);
}

TEST(ValveDescriptionFile, MissingPartsOfOlderFiles) {
    tValveDescription d;
    Fill(d);
    TFQFile file;
    TQorBinaryTag* tag = file.CalculationTag();
    d.SaveToTag(&file, tag);
    delete tag->FindFirstTag(QStringLiteral("ValveFunctionList"));
    delete tag->FindFirstTag(QStringLiteral("ValveDataStore"));
    delete tag->AttributeByName(QStringLiteral("DN"));
    tValveDescription e;
    e.LoadByHand(vmFl2, {0.8L}, false, 1, 0, fnPolynomial1);
    e.SetDN(65);
    trValveDataStore store;
    store.f1 = 12;
    e.SetValveDataStore(store);
    e.LoadFromTag(&file, tag);
    for (int k = vmUndef; k <= vmSigma_mr; ++k)
        EXPECT_FALSE(e.ValveFunction(teVMs(k)).Valid()) << k;
    EXPECT_EQ(e.GetDN(), 65);
    EXPECT_EQ(e.GetValveDataStore().f1, 12);
    EXPECT_EQ(e.GetDNText(), d.GetDNText());
    // A store without values reads them as 0.
    TQorBinaryTag* empty = file.AddTag(tag, QStringLiteral("ValveDataStore"), nullptr, true, true);
    ASSERT_NE(empty, nullptr);
    e.LoadFromTag(&file, tag);
    EXPECT_EQ(e.GetValveDataStore().f1, 0);
    EXPECT_EQ(e.GetValveDataStore().fdPoly[3], 0);
    // Nothing without a tag; saving without one is a fault.
    e.LoadFromTag(&file, nullptr);
    EXPECT_THROW(e.SaveToTag(&file, nullptr), Exception);
}

TEST(ValveDescriptionFile, ACopyCarriesEverythingButCv100m) {
    tValveDescription d;
    Fill(d);
    ASSERT_FALSE(IsNA(d.GetCv100m()));
    tValveDescription e;
    e.Assign(&d);
    EXPECT_TRUE(IsNA(e.GetCv100m()));
    // The noise standards are decided again: without typical values the
    // sound rows alone count (none of the StateID-SLCStandardID kind here).
    EXPECT_EQ(e.ValidGasStandards, 0);
    e.ValidGasStandards = d.ValidGasStandards;
    e.ValidLiqStandards = d.ValidLiqStandards;
    e.ForceVDMA89Gas = d.ForceVDMA89Gas;
    e.ForceVDMA89Liq = d.ForceVDMA89Liq;
    ExpectSame(d, e, false);
    // The copy's rows are its own.
    d.GetdLAFunctions()->First();
    d.GetdLAFunctions()->Delete();
    EXPECT_EQ(e.GetdLAFunctions()->RecordCount(), 2);
}

TEST(ValveTypeSwitchFile, TheSwitchKeepsItsIndexAndItsValve) {
    TDNVDataListSwitch s;
    for (const auto* name : BasicDecl::cCVValveTypes.Items)
        s.AddValue(QString::fromUtf16(name));
    s.SetSwitchStatus(vtButterfly);
    Fill(*s.GetValveDescription());
    TFQFile file;
    TQorBinaryTag* tag = file.CalculationTag();
    s.SaveToTag(&file, tag);
    EXPECT_EQ(file.AttributeAsInteger(tag, QStringLiteral("SwitchIndex"), -1), vtButterfly);
    ASSERT_NE(tag->FindFirstTag(QStringLiteral("ValveDescription")), nullptr);

    TDNVDataListSwitch t;
    for (const auto* name : BasicDecl::cCVValveTypes.Items)
        t.AddValue(QString::fromUtf16(name));
    t.LoadFromTag(&file, tag);
    EXPECT_EQ(t.GetSwitchStatus(), vtButterfly);
    ExpectSame(*s.GetValveDescription(), *t.GetValveDescription(), false);
    EXPECT_TRUE(t.GetFromDataBase());

    // An index lost in the file comes back from the text in any language;
    // the Polish name of rotary plug and ball valves is the ball valve's.
    file.AddLongIntAttr(tag, QStringLiteral("SwitchIndex"), -1);
    file.AddStrAttr(tag, QStringLiteral("Text"), QString::fromUtf8("Zawór kulowy"));
    TDNVDataListSwitch u;
    for (const auto* name : BasicDecl::cCVValveTypes.Items)
        u.AddValue(QString::fromUtf16(name));
    u.LoadFromTag(&file, tag);
    EXPECT_EQ(u.GetSwitchStatus(), vtBall);
    EXPECT_EQ(u.IndexOfText(QString::fromUtf8("Zawór kulowy")), 3);
    EXPECT_EQ(u.IndexOfText(QStringLiteral("Butterfly valve")), vtButterfly);
    EXPECT_EQ(u.IndexOfText(QStringLiteral("Membranventil")), 9);
    EXPECT_EQ(u.IndexOfText(QStringLiteral("Kugelhahn")), vtBall);
    EXPECT_EQ(u.IndexOfText(QStringLiteral("Wasserhahn")), -1);
    // Without the sub-tag the description stays as it is.
    delete tag->FindFirstTag(QStringLiteral("ValveDescription"));
    u.GetValveDescription()->SetSeries(QStringLiteral("kept"));
    u.LoadFromTag(&file, tag);
    EXPECT_EQ(u.GetValveDescription()->GetSeries(), QStringLiteral("kept"));
}

TEST(ValveTypeSwitchFile, CopiesResetsAndHandedOverDescriptions) {
    TDNVDataListSwitch a, b;
    Fill(*a.GetValveDescription());
    b.GetValveDescription()->SetValveFound(true);
    b.Assign(&a);
    EXPECT_EQ(b.GetValveDescription()->GetSeries(), a.GetValveDescription()->GetSeries());
    EXPECT_TRUE(b.GetFromDataBase());
    a.Storno();
    EXPECT_FALSE(a.GetFromDataBase());
    EXPECT_TRUE(a.GetValveDescription()->GetSeries().isEmpty());
    // The reset keeps the curves and the series texts.
    EXPECT_TRUE(a.GetValveDescription()->ValveFunction(vmFl2).Valid());
    EXPECT_FALSE(a.GetValveDescription()->GetInfo().isEmpty());

    auto* given = new tValveDescription;
    tValveDescription* before = a.GetValveDescription();
    a.SetValveDescription(given);
    EXPECT_EQ(a.GetValveDescription(), given);
    delete before;
    // A link target hands it to its source.
    TDNVDataListSwitch target;
    target.SetSourceCalcItem(&a);
    auto* other = new tValveDescription;
    target.SetValveDescription(other);
    EXPECT_EQ(a.GetValveDescription(), other);
    delete given;
}

// ---- the component-stream form ----

TEST(ValveDescriptionStream, TheDescriptionReadsBackFromItsStream) {
    tValveDescription d;
    Fill(d);
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &d, {tsCompact, true});
    // Enumerations go by their member names, as older streams hold them.
    EXPECT_TRUE(stream.Bytes().contains("ctMVLin"));
    EXPECT_TRUE(stream.Bytes().contains("sdClassIII"));
    stream.SetPosition(0);
    tValveDescription e;
    ComponentStream::ReadComponent(stream, &e);
    e.ValidGasStandards = d.ValidGasStandards;
    e.ValidLiqStandards = d.ValidLiqStandards;
    e.ForceVDMA89Gas = d.ForceVDMA89Gas;
    e.ForceVDMA89Liq = d.ForceVDMA89Liq;
    ExpectSame(d, e, true, false);
    EXPECT_TRUE(IsNA(e.GetValveDataStore().f1));
}

TEST(ValveDescriptionStream, TheSetsAndTheSwitchsDescription) {
    TDNVDataListSwitch s;
    s.GetValveDescription()->ValidGasStandards = (1u << 2) | (1u << 4);
    s.GetValveDescription()->SetSeries(QStringLiteral("AX 100"));
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &s, {tsCompact, true});
    stream.SetPosition(0);
    TDNVDataListSwitch t;
    ComponentStream::ReadComponent(stream, &t);
    EXPECT_EQ(t.GetValveDescription()->GetSeries(), QStringLiteral("AX 100"));
    EXPECT_EQ(t.GetValveDescription()->ValidGasStandards, (1u << 2) | (1u << 4));
}

TEST(ValveDescriptionStream, AStreamCutInsideTheCurvesShowsOneBox) {
    tValveDescription d;
    Fill(d);
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &d, {tsCompact, true});
    const qsizetype at = stream.Bytes().indexOf("ValveFunction");
    ASSERT_GT(at, 0);
    // Into the third curve: the name, the list tag and two entries of 138 bytes.
    QByteArray cut = stream.Bytes().left(at + 13 + 1 + 2 * 138 + 20);
    TMemoryStream shortStream(cut);
    tValveDescription e;
    TBoxes boxes;
    EXPECT_THROW(ComponentStream::ReadComponent(shortStream, &e), EReadError);
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(boxes.Texts[0],
              QStringLiteral("Falsches Dateiformat beim Lesen der Stellventilkurven.\n"
                             "(Datei beschaedigt? Falsche Version? Falscher Dateityp?)"));
    EXPECT_TRUE(e.ValveFunction(vmUndef).Valid());
    EXPECT_TRUE(e.ValveFunction(vmXt).Valid());
    EXPECT_FALSE(e.ValveFunction(vmFl2).Valid());
}

TEST(ValveDescriptionStream, ADamagedMaterialEntryIsPassedOver) {
    // A material list whose second entry holds a number where a text belongs.
    tValveDescription d;
    d.SetSeries(QStringLiteral("AX"));
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &d, {tsCompact, true});
    QByteArray bytes = stream.Bytes();
    const qsizetype at = bytes.indexOf("MaterialList");
    ASSERT_GT(at, 0);
    TMemoryStream list;
    {
        TWriter w(list);
        w.WriteListBegin();
        w.WriteInteger(2);
        w.WriteString(QStringLiteral("GP240GH"));
        w.WriteString(QStringLiteral("1.0619"));
        w.WriteFloat(-10);
        w.WriteFloat(400);
        w.WriteInteger(5);
        w.WriteString(QStringLiteral("1.4408"));
        w.WriteFloat(-196);
        w.WriteFloat(550);
        w.WriteListEnd();
    }
    // The empty list written (list, count 0, end) is replaced.
    const qsizetype value = at + 12;
    bytes.replace(value, 4, list.Bytes());
    TMemoryStream damaged(bytes);
    tValveDescription e;
    TBoxes boxes;
    ComponentStream::ReadComponent(damaged, &e);
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith(
        QStringLiteral("Falsches Dateiformat beim Lesen der Gehaeusewerkstoffe.")));
    ASSERT_EQ(e.MaterialList().size(), 1u);
    EXPECT_EQ(e.MaterialList()[0].MatNo, QStringLiteral("1.0619"));
    EXPECT_EQ(e.GetSeries(), QStringLiteral("AX"));
}

} // namespace

} // namespace UDBControlValveInterfaceFileTest
