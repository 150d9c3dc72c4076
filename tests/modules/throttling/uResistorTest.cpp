#include "modules/throttling/uResistor.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"

#include <gtest/gtest.h>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

tAResistor::tGasValues Gas() {
    return {.t1 = 20, .p1 = 10, .p2 = 8, .kv = 12, .rho1 = 11.9L, .eta1 = 1.8E-5L,
            .kappa1 = 1.4L, .Z1 = 1, .rho2 = 9.6L, .xT = 0.6L, .FL2 = 0.7L, .Fd = 1,
            .ma = 0.2L, .dnx = 80, .dn03 = 65, .dn07 = 50, .dn10 = 40, .la = 85, .lpi = 120,
            .nB = 1, .dRes = 30, .nA = NA(), .nDN = 100, .nDNRes = 100, .nDNcalc = NA(),
            .eMinRes = 3, .Regime = re2, .Flowstate = fsNormal};
}

TEST(ResistorRecord, NewRecordHoldsZeroAndCountsAsChanged) {
    const tAResistor r;
    EXPECT_EQ(r.fkv, 0);
    EXPECT_EQ(r.fla, 0);
    EXPECT_EQ(r.flpe_fi[32], 0);
    EXPECT_EQ(r.fFlowstate, fsUndefined);
    EXPECT_EQ(r.fRegime, reUndef);
    EXPECT_TRUE(r.fConstructionChanged);
}

TEST(ResistorRecord, LiquidValuesTakeTheInletDensityAndForgetTheGasResults) {
    tAResistor r;
    r.SetValuesGas(Gas());
    r.SetValuesLiquid({.t1 = 20, .p1 = 10, .p2 = 7, .pv1 = 0.023L, .pv2 = 0.023L, .kv = 5,
                       .rho1 = 998, .eta1 = 1E-3L, .la = 70, .lpi = 110, .xFz = 0.3L,
                       .FL2 = 0.6L, .Fd = 1, .nB = 1, .dRes = 20, .nA = NA(), .nDN = 100,
                       .nDNRes = 100, .nDNcalc = NA(), .eMinRes = 2, .Flowstate = fsNormal});
    EXPECT_EQ(r.frho2, 998);
    EXPECT_EQ(r.fp2, 7);
    EXPECT_EQ(r.fxFz, 0.3L);
    for (Extended gasOnly : {r.fxT, r.fma, r.fdnx, r.fdn03, r.fdn07, r.fdn10})
        EXPECT_FALSE(IsAvail(gasOnly));
    EXPECT_EQ(r.fRegime, reUndef);
    // kappa1 and Z1 of the earlier gas values stay.
    EXPECT_EQ(r.fkappa1, 1.4L);
    EXPECT_EQ(r.fZ1, 1);
}

TEST(ResistorRecord, GasValuesLeaveTheVapourPressuresAndForgetxFz) {
    tAResistor r;
    r.fpv1 = 0.5L;
    r.fxFz = 0.4L;
    r.SetValuesGas(Gas());
    EXPECT_EQ(r.fpv1, 0.5L);
    EXPECT_FALSE(IsAvail(r.fxFz));
    EXPECT_EQ(r.frho2, 9.6L);
    EXPECT_EQ(r.fma, 0.2L);
    EXPECT_EQ(r.fdnx, 80);
    EXPECT_EQ(r.fRegime, re2);
}

TEST(ResistorRecord, OnlyBoresDiametersPitchAndSizesMarkTheConstructionChanged) {
    tAResistor r;
    r.fnARes = 7; // a pitch that compares equal to itself
    auto values = Gas();
    values.nA = 7;
    r.SetValuesGas(values);
    r.fConstructionChanged = false;

    values.eMinRes = 5; // the thickness is no part of the check
    values.p2 = 6;
    r.SetValuesGas(values);
    EXPECT_FALSE(r.fConstructionChanged);

    struct {
        Extended tAResistor::tGasValues::* Field;
        Extended Value;
    } const cases[] = {{&tAResistor::tGasValues::nB, 2},
                       {&tAResistor::tGasValues::dRes, 31},
                       {&tAResistor::tGasValues::nA, 8},
                       {&tAResistor::tGasValues::nDN, 125},
                       {&tAResistor::tGasValues::nDNRes, 80},
                       // An undefined value never compares equal, so it counts as a change.
                       {&tAResistor::tGasValues::nA, NA()}};
    for (const auto& c : cases) {
        tAResistor s = r;
        auto changed = values;
        changed.*c.Field = c.Value;
        s.SetValuesGas(changed);
        EXPECT_TRUE(s.fConstructionChanged) << double(c.Value);
        // The setters never clear the flag.
        s.SetValuesGas(changed);
        EXPECT_TRUE(s.fConstructionChanged);
    }
}

TEST(ResistorRecord, StornoForgetsProcessValuesAndKeepsTheConstruction) {
    tAResistor r;
    r.SetValuesGas(Gas());
    r.flpif[0] = 90;
    r.Storno();
    for (Extended gone : {r.ft1, r.fp1, r.fp2, r.fkv, r.frho1, r.frho2, r.fma, r.fdnx, r.fla,
                          r.flpi})
        EXPECT_FALSE(IsAvail(gone));
    EXPECT_EQ(r.fFlowstate, fsUndefined);
    EXPECT_EQ(r.fRegime, reUndef);
    EXPECT_EQ(r.fdRes, 30);
    EXPECT_EQ(r.feMinRes, 3);
    EXPECT_EQ(r.fkappa1, 1.4L);
    EXPECT_EQ(r.fFL2, 0.7L);
    EXPECT_EQ(r.flpif[0], 90);
}

TEST(ResistorRecord, AssignConstructionCopiesTheConstructionOnly) {
    tAResistor source;
    source.SetValuesGas(Gas());
    tAResistor target;
    target.AssignConstruction(source);
    EXPECT_EQ(target.fdRes, 30);
    EXPECT_EQ(target.fnBores, 1);
    EXPECT_EQ(target.fnDN, 100);
    EXPECT_EQ(target.fnDNres, 100);
    EXPECT_EQ(target.fxT, 0.6L);
    EXPECT_EQ(target.feMinRes, 3);
    EXPECT_EQ(target.fp1, 0);
    EXPECT_EQ(target.fla, 0);
}

} // namespace

// ---- the list parameter -------------------------------------------------------------------

namespace {

tResistorList Stages(std::initializer_list<Extended> Kv) {
    tResistorList list;
    for (Extended kv : Kv) {
        tAResistor r;
        r.fkv = kv;
        r.fdRes = kv / 2;
        r.fConstructionChanged = false;
        list.push_back(r);
    }
    return list;
}

} // namespace

TEST(ResistorOutputParameter, ALinkedParameterShowsAndChangesTheRecordsOfItsRoot) {
    TResistorOutputParameter root, middle, target, fed;
    root.AssignResistorList(Stages({10, 20}));
    middle.AssignResistorList(Stages({1}));
    middle.SetSourceCalcItem(&root);
    target.SetSourceCalcItem(&middle);
    fed.SetDataSourceCalcItem(&target);
    for (const TResistorOutputParameter* p : {&middle, &target, &fed}) {
        EXPECT_EQ(&p->GetResistorList(), &root.GetResistorList());
        EXPECT_EQ(p->GetResistorList().size(), 2u);
    }
    // Written on a link target, the records are the source's.
    target.SetResistorList(Stages({5, 6, 7}));
    EXPECT_EQ(root.GetResistorList().size(), 3u);
    EXPECT_EQ(fed.GetResistorList()[2].fkv, 7);
    // Cleared through the target, the source's records are gone.
    target.ResistorList().clear();
    EXPECT_TRUE(root.GetResistorList().empty());
    // Unlinked, each shows its own again.
    target.SetSourceCalcItem(nullptr);
    middle.SetSourceCalcItem(nullptr);
    EXPECT_EQ(middle.GetResistorList().size(), 1u);
    EXPECT_TRUE(target.GetResistorList().empty());
}

TEST(ResistorOutputParameter, CopiedRecordsAreNewAndMarkedChanged) {
    TResistorOutputParameter source, target;
    source.AssignResistorList(Stages({10, 20}));
    // New copies count as changed; clearing reaches every record.
    EXPECT_TRUE(source.GetConstructionChanged());
    source.SetConstructionChanged(false);
    EXPECT_FALSE(source.GetConstructionChanged());
    source.ResistorList()[1].fConstructionChanged = true;
    EXPECT_TRUE(source.GetConstructionChanged());
    // An empty list has nothing changed.
    EXPECT_FALSE(target.GetConstructionChanged());
    target.SetConstructionChanged(true);
    EXPECT_FALSE(target.GetConstructionChanged());

    source.SetValue(80);
    target.Assign(&source);
    ASSERT_EQ(target.GetResistorList().size(), 2u);
    EXPECT_EQ(target.GetResistorList()[1].fkv, 20);
    EXPECT_EQ(target.GetValue(), 80);
    EXPECT_TRUE(target.GetResistorList()[0].fConstructionChanged);
    // The copies are the target's own.
    source.ResistorList()[0].fkv = 99;
    EXPECT_EQ(target.GetResistorList()[0].fkv, 10);

    // A list assigned onto itself stays.
    target.AssignResistorList(target.GetResistorList());
    EXPECT_EQ(target.GetResistorList().size(), 2u);
    target.Storno();
    EXPECT_TRUE(target.GetResistorList().empty());
}

TEST(ResistorOutputParameter, AConstructionGoesIntoTheRecordsOfTheSameIndex) {
    TResistorOutputParameter p;
    p.AssignResistorList(Stages({1, 2, 3, 4, 5}));
    for (tAResistor& r : p.ResistorList())
        r.fp1 = 7;
    p.AssignConstruction(Stages({10, 20, 30}));
    const tResistorList& records = p.GetResistorList();
    ASSERT_EQ(records.size(), 5u);
    // The construction is the given one, the process values stay.
    EXPECT_EQ(records[2].fdRes, 15);
    EXPECT_EQ(records[2].fkv, 3);
    EXPECT_EQ(records[2].fp1, 7);
    // Records beyond the given list are kept.
    EXPECT_EQ(records[3].fdRes, 2);
    EXPECT_EQ(records[4].fdRes, 2.5L);
    // Missing records are appended.
    TResistorOutputParameter empty;
    empty.AssignConstruction(Stages({10, 20}));
    ASSERT_EQ(empty.GetResistorList().size(), 2u);
    EXPECT_EQ(empty.GetResistorList()[1].fdRes, 10);
    EXPECT_EQ(empty.GetResistorList()[1].fkv, 0);
}

// ---- the stored form ----------------------------------------------------------------------

TEST(ResistorStoredForm, RecordsComeBackFromTheCalculationFileAndFromAStream) {
    tResistorList list(2);
    list[0].SetValuesGas(Gas());
    list[0].flpi_fi[0] = 81;  // 12.5 Hz
    list[0].flpi_fi[4] = 82;  // 31.5 Hz
    list[0].ftlf[2] = 33;
    list[1].SetValuesLiquid({.t1 = 20, .p1 = 8, .p2 = 6, .pv1 = 0.023L, .pv2 = 0.023L, .kv = 30,
                             .rho1 = 998.2L, .eta1 = 1E-3L, .la = 70, .lpi = 110, .xFz = 0.3L,
                             .FL2 = 0.6L, .Fd = 1, .nB = 1, .dRes = 20, .nA = NA(), .nDN = 100,
                             .nDNRes = 100, .nDNcalc = NA(), .eMinRes = 2,
                             .Flowstate = fsPartialCavitation});

    TFQFile file;
    TQorBinaryTag* tag = file.StreamData()->FindFirstTag(QStringLiteral("LARes"), nullptr, true);
    tAResistor::SaveResistorListToTag(list, &file, tag);
    TQorBinaryTag* data = tag->FindFirstTag(QStringLiteral("ResistorData"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(file.AttributeAsInteger(data, QStringLiteral("Count"), 0), 2);
    TQorBinaryTag* first = data->FindFirstTag(QStringLiteral("Value_0"));
    ASSERT_NE(first, nullptr);
    TQorBinaryTag* lpif = first->FindFirstTag(QStringLiteral("lpif"));
    ASSERT_NE(lpif, nullptr);
    EXPECT_EQ(file.AttributeAsFloat(lpif, QStringLiteral("lpif12"), 0), 81);
    EXPECT_EQ(file.AttributeAsFloat(lpif, QStringLiteral("lpif32"), 0), 82);
    EXPECT_EQ(file.AttributeAsFloat(first, QStringLiteral("sMin"), 0), 3);

    const auto same = [](const tResistorList& back, const tResistorList& list) {
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[0].fkv, 12);
        EXPECT_EQ(back[0].fkappa1, 1.4L);
        EXPECT_EQ(back[0].fRegime, re2);
        EXPECT_EQ(back[0].flpi_fi[4], 82);
        EXPECT_EQ(back[0].ftlf[2], 33);
        EXPECT_EQ(back[0].feMinRes, 3);
        // A liquid stage: the outlet density is the inlet's, no xT, no regime.
        EXPECT_EQ(back[1].frho2, 998.2L);
        EXPECT_FALSE(IsAvail(back[1].fxT));
        EXPECT_EQ(back[1].fRegime, reUndef);
        EXPECT_EQ(back[1].fFlowstate, fsPartialCavitation);
        EXPECT_EQ(back[1].fp1, list[1].fp1);
    };
    tResistorList back(5);
    tAResistor::LoadResistorListFromTag(back, &file, tag);
    same(back, list);

    TMemoryStream stream;
    tAResistor::SaveResistorListToStream(list, stream);
    stream.SetPosition(0);
    tResistorList streamed;
    tAResistor::LoadResistorListFromStream(streamed, stream);
    same(streamed, list);
    // The stream form goes into every undo state: it carries no save date, so
    // an unchanged list writes the same bytes whenever it is written.
    EXPECT_FALSE(stream.Bytes().contains("SaveDate"));
    // A damaged stream gives no stages.
    TMemoryStream damaged;
    damaged.WriteBuffer("FQ", 2);
    damaged.SetPosition(0);
    tAResistor::LoadResistorListFromStream(streamed, damaged);
    EXPECT_TRUE(streamed.empty());
}

TEST(ResistorStoredForm, AnEmptyListWritesNoTagAndAMissingTagReadsNothing) {
    TFQFile file;
    TQorBinaryTag* tag = file.StreamData()->FindFirstTag(QStringLiteral("LARes"), nullptr, true);
    tAResistor::SaveResistorListToTag({}, &file, tag);
    EXPECT_EQ(tag->FindFirstTag(QStringLiteral("ResistorData")), nullptr);
    tResistorList list(3);
    tAResistor::LoadResistorListFromTag(list, &file, nullptr);
    EXPECT_EQ(list.size(), 3u);
    tAResistor::LoadResistorListFromTag(list, &file, tag);
    EXPECT_TRUE(list.empty());
    try {
        tAResistor::SaveResistorListToTag({}, &file, nullptr);
        FAIL() << "saved without a tag";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tag not Assigned!"));
    }
    // More records counted than stored stops the read.
    TQorBinaryTag* data = tag->FindFirstTag(QStringLiteral("ResistorData"), nullptr, true);
    file.AddLongIntAttr(data, QStringLiteral("Count"), 2);
    data->AddTag(QStringLiteral("Value_0"), nullptr, true, true);
    EXPECT_ANY_THROW(tAResistor::LoadResistorListFromTag(list, &file, tag));
}

TEST(ResistorStoredForm, TheParameterKeepsItsRecordsInItsOwnTag) {
    TResistorOutputParameter p;
    p.AssignResistorList(tResistorList(2));
    p.ResistorList()[1].fkv = 40;
    TFQFile file;
    TQorBinaryTag* tag = file.StreamData()->FindFirstTag(QStringLiteral("LARes"), nullptr, true);
    p.SaveToTag(&file, tag);
    TResistorOutputParameter back;
    back.LoadFromTag(&file, tag);
    ASSERT_EQ(back.GetResistorList().size(), 2u);
    EXPECT_EQ(back.GetResistorList()[1].fkv, 40);
}

namespace {

// Counts what the open-file list tells of freed files.
struct TRemovals {
    int Before = 0;
    int After = 0;
    void BeforeRemoval(QObject*) { ++Before; }
    void AfterRemoval(QObject*) { ++After; }
};

QByteArray Streamed(const tResistorList& List) {
    TMemoryStream stream;
    tAResistor::SaveResistorListToStream(List, stream);
    return stream.Bytes();
}

} // namespace

// Writing the list makes a calculation file for the records; where nobody
// could see it come and go, an empty list writes its document without one.
// Whoever listens to the open-file list still hears of it, and the bytes are
// the same either way.
TEST(ResistorStoredForm, TheStreamFormIsTheSameWhoeverListensToTheOpenFiles) {
    TFQFileList* files = UFQFile::FQFileList();
    ASSERT_NE(files, nullptr);
    const int open = files->Count();
    for (const tResistorList& list : {tResistorList(), Stages({12, 30})}) {
        SCOPED_TRACE(list.size());
        const QByteArray unheard = Streamed(list);
        EXPECT_EQ(files->Count(), open);
        for (const bool before : {true, false}) {
            TRemovals heard;
            if (before)
                files->OnBeforeDelFile()->Add(&heard, &TRemovals::BeforeRemoval);
            else
                files->OnDelFile()->Add(&heard, &TRemovals::AfterRemoval);
            EXPECT_EQ(Streamed(list), unheard);
            files->OnBeforeDelFile()->Delete(&heard, &TRemovals::BeforeRemoval);
            files->OnDelFile()->Delete(&heard, &TRemovals::AfterRemoval);
            EXPECT_EQ(heard.Before, before ? 1 : 0);
            EXPECT_EQ(heard.After, before ? 0 : 1);
            EXPECT_EQ(files->Count(), open);
        }
        tResistorList back(1);
        TMemoryStream stream;
        stream.WriteBytes(unheard);
        stream.SetPosition(0);
        tAResistor::LoadResistorListFromStream(back, stream);
        EXPECT_EQ(back.size(), list.size());
    }
}

namespace {

// Writes an empty list (as an undo state does) when its file is freed.
struct TWriteOnFree {
    QByteArray Written;
    void Freed(QObject*) { Written = Streamed({}); }
};

} // namespace

// While the open-file list frees a file, a file made and freed meanwhile
// cannot leave the list (the list ignores removals during its own): an empty
// list written then must leave no freed file behind in it.
TEST(ResistorStoredForm, AnEmptyListWrittenWhileTheListFreesAFileLeavesNoFileBehind) {
    TFQFileList* files = UFQFile::FQFileList();
    ASSERT_NE(files, nullptr);
    TFQFile* file = files->Add();
    TWriteOnFree writer;
    file->OnFree()->Add(&writer, &TWriteOnFree::Freed);
    const int open = files->Count();
    files->Delete(files->IndexOf(file));
    EXPECT_EQ(files->Count(), open - 1);
    EXPECT_EQ(writer.Written, Streamed({}));
}
