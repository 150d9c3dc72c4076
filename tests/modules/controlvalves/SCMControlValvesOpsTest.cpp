// The control-valve document's published parameters and its operations on
// whole operating points, run without windows.
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Streams.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "modulebase/CMValveAids.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/throttling/CMResistor.h"
#include "modules/throttling/uResistor.h"
#include "tests/modules/controlvalves/WaterValveDocument.h"

#include <QMetaProperty>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// One row for each macro line of the parameter table. A CVD_BASE line has no stored column and
// counts as stored, while a CVD_OWN line brings its own flag.
struct TRow {
    const char* Name;
    const char* Class;
    bool Stored;
};

// The table as the document publishes it, read back for comparison.
const std::vector<TRow>& Rows() {
    // The table header is expanded inside this initializer, so both macros must be defined before
    // the include. They stringify the tokens, which makes Name and Class the exact spelling of the
    // table, capitals included.
    static const std::vector<TRow> rows = {
#define CVD_OWN(Name, Class, Stored, MainName) {#Name, #Class, Stored},
#define CVD_BASE(Name, Class, Accessor) {#Name, #Class, true},
#include "modules/controlvalves/SCMControlValvesParams.h"
#undef CVD_OWN
#undef CVD_BASE
    };
    return rows;
}

// The unpublished document: the inherited items only.
class TPlainDocument : public TCustomSCM3ControlValves {
public:
    // Init and AfterCreate are called here by hand, within the constructor, so the item list is
    // ready as soon as the object exists.
    TPlainDocument() {
        Init();
        AfterCreate();
    }
};

// A document whose move of the points fails at its first exchange.
class TFailingDocument : public TSCM3ControlValves {
public:
    // Counted so that a test can tell whether a bracket opened before the failure was closed
    // again.
    void EndSetValues() override {
        ++fEnds;
        TSCM3ControlValves::EndSetValues();
    }
    void BeginSetValues() override {
        // A negative fFailAt stops the evaluation before ++fBegins, so nothing is counted or
        // thrown. With fFailAt = 1 the first call gives 1 > 1 and passes, the second gives 2 > 1
        // and throws. The throw comes before the base call, so the failed bracket is not opened in
        // the base.
        if (fFailAt >= 0 && ++fBegins > fFailAt) throw std::runtime_error("failed");
        TSCM3ControlValves::BeginSetValues();
    }
    int fFailAt = -1;
    int fBegins = 0;
    int fEnds = 0;
};

// Builds a document in the order the tests rely on: the message container is attached first, then
// the document is switched on. The destructor goes the opposite way, so the document is off and
// detached before the members are destroyed.
template <class TDoc = TSCM3ControlValves> struct TFixture {
    TFixture() : Doc(std::make_unique<TDoc>()) {
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
        // The sort test takes the difference of two HistoryCount readings, which needs room below
        // this limit.
        Doc->SetMaxHistoryCount(1000);
    }
    ~TFixture() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TCalcItem* Item(const QString& Name) const { return Doc->CalcItemByName(Name); }
    // The expectation reports a wrong name or class but does not stop the test, and Value and Set
    // use the result unchecked. Pass names of TCalcParameter items here; for other items use Item.
    TCalcParameter* Param(const QString& Name) const {
        auto* p = qobject_cast<TCalcParameter*>(Item(Name));
        EXPECT_NE(p, nullptr) << Name.toStdString();
        return p;
    }
    Extended Value(const QString& Name) const { return Param(Name)->GetValue(); }
    void Set(const QString& Name, Extended Value) const { Param(Name)->SetValue(Value); }
    void SetNote(const QString& Name, const QString& Note) const {
        TStringList notes;
        notes.Add(Note);
        Item(Name)->AssignNotes(notes);
    }
    QString Note(const QString& Name) const {
        // The trimming removes the line end that the list's text carries, so a one-line note
        // compares equal to the string given to SetNote.
        return Item(Name)->GetStringListNotes()->Text().trimmed();
    }

    // Declared before Doc and therefore destroyed after it, so the container outlives the document
    // that points to it.
    TCalcMessageContainer Container;
    std::unique_ptr<TDoc> Doc;
};

// Records the message boxes instead of showing them.
struct TDlgScope {
    // The hook captures this object, so it must be taken out before the object goes; the
    // destructor does that. Answering mrOk lets the calling code continue without a user.
    TDlgScope() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Boxes.push_back(c);
            return mrOk;
        });
    }
    ~TDlgScope() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    std::vector<YRKComCtrls::TMessageDlgContent> Boxes;
};

} // namespace

// The plain document supplies the length of the inherited part of the item list. Row i of the
// table must then stand at position inherited + i, so an inserted, removed or reordered row shows
// up from its place onwards.
TEST(SCMControlValvesParams, TheItemsFollowTheInheritedOnesInTheTablesOrderAndClasses) {
    TPlainDocument plain;
    TFixture<> f;
    const auto& items = f.Doc->GetCalcItemsUnsorted();
    const std::size_t inherited = plain.GetCalcItemsUnsorted().size();
    ASSERT_EQ(Rows().size(), 722u);
    // This has to be an ASSERT, since the loop below indexes items by the row number.
    ASSERT_EQ(items.size(), inherited + Rows().size());
    for (std::size_t i = 0; i < Rows().size(); ++i) {
        const TCalcItem* item = items[inherited + i];
        EXPECT_EQ(item->Name(), QLatin1String(Rows()[i].Name)) << i;
        EXPECT_TRUE(item->inherits(Rows()[i].Class)) << Rows()[i].Name;
    }
    // The class counts of the table.
    auto count = [](const char* Class) {
        int n = 0;
        for (const TRow& r : Rows())
            n += qstrcmp(r.Class, Class) == 0;
        return n;
    };
    // The fifteen counts add up to 722, the number of rows. A row changed to another class
    // therefore breaks two counts, and a row of a class not listed here cannot exist while they
    // hold.
    EXPECT_EQ(count("TOutputParameter"), 266);
    EXPECT_EQ(count("TOverruleParameter"), 159);
    EXPECT_EQ(count("TModifyParameter"), 86);
    EXPECT_EQ(count("TCalcListSwitch"), 61);
    EXPECT_EQ(count("TCalcSwitch"), 47);
    EXPECT_EQ(count("TInOutParameter"), 38);
    EXPECT_EQ(count("TInputParameter"), 24); // xPulp, the 25th, is the base's
    EXPECT_EQ(count("TDataListSwitch"), 9);
    EXPECT_EQ(count("tSoundOutputParameter"), 8);
    EXPECT_EQ(count("TDataMultiSwitch"), 6);
    EXPECT_EQ(count("tRiOutputParameter"), 5);
    EXPECT_EQ(count("TCalcRelevantString"), 5);
    EXPECT_EQ(count("TResistorOutputParameter"), 4);
    EXPECT_EQ(count("TMatDataMultiSwitch"), 2);
    EXPECT_EQ(count("TDNVDataListSwitch"), 2);

    // The comparison is case-sensitive, so Pl1Ap2 and pl1Ap3 below must be spelled exactly as the
    // table has them.
    auto named = [&](const char* Name) {
        for (const TCalcItem* item : items)
            if (item->Name() == QLatin1String(Name)) return true;
        return false;
    };
    for (const char* name : {"ApplicationOf", "ReliiApx", "Pl1Ap2", "pl1Ap3", "KvTot", "t2max",
                             "LAResAp2", "T1Ap2", "NoOfEnteredOps", "DNV"})
        EXPECT_TRUE(named(name)) << name;
    // None of these may be found as a calculation item. UseStoredValveData is a property all the
    // same, but a plain flag without an item behind it.
    for (const char* name :
         {"UseStoredValveData", "KvOrH", "hin", "hinAp2", "CiRHC", "a1", "SteamCooler"})
        EXPECT_FALSE(f.Doc->HasCalcItem(QLatin1String(name))) << name;
    EXPECT_FALSE(named("Application"));
    // propertyCount includes the inherited properties, so the superclass count is taken off to
    // leave the 722 rows and the flag.
    EXPECT_EQ(f.Doc->metaObject()->propertyCount() -
                  f.Doc->metaObject()->superClass()->propertyCount(),
              723); // with UseStoredValveData
}

// The document's property is a view of the main module's pointer: writing it exchanges the item
// itself and does not copy a value. That is why the checks compare addresses.
TEST(SCMControlValvesParams, WritingAParameterReplacesTheMainModulesItem) {
    TFixture<> f;
    TCustomMCM3ControlValves* m = f.Doc->MCMControlValves1();
    TInOutParameter* kv = m->kv();
    TInOutParameter* kvAp2 = m->kvAp2();
    ASSERT_TRUE(kv && kvAp2);
    EXPECT_EQ(f.Doc->property("kv").value<QObject*>(), kv);
    // setProperty returns true when the property exists and accepts the QObject pointer, so the
    // result also tests that the property is writable.
    EXPECT_TRUE(f.Doc->setProperty("kv", QVariant::fromValue<QObject*>(kvAp2)));
    EXPECT_EQ(f.Doc->property("kv").value<QObject*>(), kvAp2);
    EXPECT_EQ(m->kv(), kvAp2);
    // Puts the original item back, since until then kv and kvAp2 are one and the same object for
    // the main module.
    f.Doc->Setkv(kv);
    EXPECT_EQ(f.Doc->Getkv(), kv);
    // Through the module bases' accessors as well.
    TOverruleParameter* pl = f.Doc->pl1Ap2();
    EXPECT_EQ(f.Doc->property("Pl1Ap2").value<QObject*>(), pl);
    // The document's own flag.
    EXPECT_TRUE(f.Doc->setProperty("UseStoredValveData", true));
    EXPECT_TRUE(f.Doc->fUseStoredValveData);
}

TEST(SCMControlValvesParams, TheStreamHoldsEveryStoredParameterAndNoneOfTheNine) {
    TFixture<> f;
    TMemoryStream stream;
    ComponentStream::TWriteOptions options;
    // With defaults left out, a missing name could just mean an item at its default value. Writing
    // them makes absence mean that the parameter is not stored.
    options.WriteDefaults = true;
    ComponentStream::WriteComponent(stream, f.Doc.get(), options);
    const QByteArray bytes = stream.Bytes();
    // Each value goes out as "<property>.<item property>", a counted name.
    auto written = [&](const char* Name) {
        const QByteArray key = QByteArray(Name) + '.';
        // A hit counts when the byte before it cannot belong to a longer name or path. For "kv." a
        // match inside "Xkv." or "a.kv." is passed over and the search goes on one byte later. At
        // position 0 there is no such byte, and 0 stands in for it.
        for (qsizetype at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + 1)) {
            const char before = at > 0 ? bytes[at - 1] : 0;
            if (!QChar::isLetterOrNumber(uchar(before)) && before != '_' && before != '.')
                return true;
        }
        return false;
    };
    int stored = 0;
    for (const TRow& r : Rows()) {
        // Checks both directions: a stored row must appear in the stream and an unstored row must
        // not.
        EXPECT_EQ(written(r.Name), r.Stored) << r.Name;
        stored += r.Stored;
    }
    EXPECT_EQ(stored, 722 - 9);
    EXPECT_TRUE(bytes.contains("UseStoredValveData"));
}

namespace {

// Three points with their flows, one user entry and one note each.
template <class TDoc>
void EnterPoints(const TFixture<TDoc>& f, Extended Q1, Extended Q2, Extended Q3, int Entered) {
    // The main module counts the entered points from these switches.
    f.Doc->Use2ndOp()->SetChecked(Entered > 1);
    f.Doc->Use3rdOp()->SetChecked(Entered > 2);
    const QString suffix[] = {QString(), QStringLiteral("Ap2"), QStringLiteral("Ap3")};
    const Extended flows[] = {Q1, Q2, Q3};
    // All three points get a T1 of 10, 20 or 30 and a note n1, n2 or n3, even if fewer count as
    // entered. These marks tell after a sort where a point's entries came from.
    for (int i = 0; i < 3; ++i) {
        // A flow that is not available is not set at all, which leaves the item empty for the
        // cases with a gap.
        if (MathUtil::IsAvail(flows[i])) f.Set(QStringLiteral("Qm") + suffix[i], flows[i]);
        f.Set(QStringLiteral("T1") + suffix[i], 10.0 * (i + 1));
        f.SetNote(QStringLiteral("P1") + suffix[i], QStringLiteral("n%1").arg(i + 1));
    }
    f.Doc->NoOfEnteredOps()->SetValue(Entered);
}

// Flows 100, 300, 200 give From = 2, 3, 1: point 1 ends with the entries of point 2, so its T1
// reads 20. Step says whether the sort is expected to change the order and thus to leave a history
// step.
struct TSortCase {
    Extended Q1, Q2, Q3;
    int Entered;
    // The points (1-based) whose entries end at points 1, 2 and 3.
    int From1, From2, From3;
    bool Step;
};

} // namespace

TEST(SCMControlValvesOps, TheSortOrdersThePointsByDecreasingFlowWithTheirEntries) {
    const Extended na = MathUtil::NA();
    const TSortCase cases[] = {
        {100, 300, 200, 3, 2, 3, 1, true},  {100, 200, 300, 3, 3, 2, 1, true},
        {300, 200, 100, 3, 1, 2, 3, false}, {200, 200, 100, 3, 1, 2, 3, false}, // equal flows stay
        {100, na, 300, 3, 1, 2, 3, false}, // no comparison with point 2, and so none
        {100, na, 50, 3, 1, 2, 3, false},   {100, 300, 50, 1, 1, 2, 3, false}, // one entered point
        {100, 300, 50, 2, 2, 1, 3, true},
    };
    for (const TSortCase& c : cases) {
        TFixture<> f;
        EnterPoints(f, c.Q1, c.Q2, c.Q3, c.Entered);
        // Read after the entries, so that the difference below covers the sort alone.
        const int before = f.Doc->HistoryCount();
        f.Doc->SortOps();
        SCOPED_TRACE(testing::Message() << c.Q1 << " " << c.Q2 << " " << c.Q3 << " " << c.Entered);
        EXPECT_DOUBLE_EQ(double(f.Value("T1")), 10.0 * c.From1);
        EXPECT_DOUBLE_EQ(double(f.Value("T1Ap2")), 10.0 * c.From2);
        EXPECT_DOUBLE_EQ(double(f.Value("T1Ap3")), 10.0 * c.From3);
        EXPECT_EQ(f.Note("P1"), QStringLiteral("n%1").arg(c.From1));
        EXPECT_EQ(f.Note("P1Ap2"), QStringLiteral("n%1").arg(c.From2));
        EXPECT_EQ(f.Note("P1Ap3"), QStringLiteral("n%1").arg(c.From3));
        const Extended flows[] = {c.Q1, c.Q2, c.Q3};
        // The flow is compared only where the source point had one; an empty flow has no number to
        // compare.
        if (MathUtil::IsAvail(flows[c.From1 - 1])) {
            EXPECT_DOUBLE_EQ(double(f.Value("Qm")), double(flows[c.From1 - 1]));
        }
        // A changed order is a single step to undo, even for 2, 3, 1, which no single exchange of
        // two points can produce.
        EXPECT_EQ(f.Doc->HistoryCount() - before, c.Step ? 1 : 0);
        // The history must still be recording after the sort, also when nothing was moved.
        EXPECT_TRUE(f.Doc->GetUseHistory());
    }
}

// Two points are entered, but they are numbers 1 and 3. The gap is closed first, then flows 100
// and 300 are compared, so T1 goes from 10 and 30 to 30 and 10.
TEST(SCMControlValvesOps, PointThreeWithoutPointTwoMovesToPointTwo) {
    TFixture<> f;
    f.Doc->Use3rdOp()->SetChecked(true);
    f.Set("Qm", 100);
    f.Set("QmAp3", 300);
    f.Set("T1", 10);
    f.Set("T1Ap3", 30);
    // The count is 2 although the third point is the one switched on; the sort has to work out
    // from the switches which points are meant.
    f.Doc->NoOfEnteredOps()->SetValue(2);
    f.Doc->SortOps();
    EXPECT_TRUE(f.Doc->Use2ndOp()->Checked());
    EXPECT_FALSE(f.Doc->Use3rdOp()->Checked());
    // Point 3's entries went to point 2, then out-flowed point 1.
    EXPECT_DOUBLE_EQ(double(f.Value("T1")), 30.0);
    EXPECT_DOUBLE_EQ(double(f.Value("T1Ap2")), 10.0);
    EXPECT_DOUBLE_EQ(double(f.Value("Qm")), 300.0);
}

TEST(SCMControlValvesOps, AFailingSortStepIsReportedAndTheBracketAndHistoryAreRestored) {
    TDlgScope dlg;
    TFixture<TFailingDocument> f;
    EnterPoints(f, 100, 300, 200, 3);
    f.Doc->fBegins = 0;
    // fEnds counts from the creation of the document, so the brackets of the entries must be taken
    // out before the sort is measured.
    f.Doc->fEnds = 0;
    f.Doc->fFailAt = 1; // the sort's own bracket opens, the first move fails
    f.Doc->SortOps();
    // Switches the failure off again, so that brackets opened later, up to the teardown, do not
    // throw.
    f.Doc->fFailAt = -1;
    ASSERT_EQ(dlg.Boxes.size(), 1u);
    EXPECT_EQ(dlg.Boxes[0].Text,
              QStringLiteral("Beim Sortieren der Arbeitspunkte ist ein Fehler aufgetreten"));
    EXPECT_EQ(dlg.Boxes[0].DlgType, mtError);
    EXPECT_EQ(dlg.Boxes[0].Buttons, TMsgDlgButtons({mbOK}));
    // One end for the one bracket that was opened: the sort's own. The failed BeginSetValues must
    // not be matched by an end.
    EXPECT_EQ(f.Doc->fEnds, 1);
    EXPECT_TRUE(f.Doc->GetUseHistory());
}

// The copy takes point 1's T1 of 40 into the empty T1Ap2, keeps the 7 already in P1Ap2 instead of
// writing 5, and leaves flow and kv empty. It also switches point 2 on.
TEST(SCMControlValvesOps, CopyFillsOnlyEmptyInputsAndClearResetsThePoint) {
    TFixture<> f;
    f.Doc->Use2ndOp()->SetChecked(false);
    f.Set("T1", 40);
    f.Set("P1", 5);
    f.Set("P1Ap2", 7);
    f.Set("Qm", 1000);
    f.Set("kv", 12);
    f.Doc->CopyOp2();
    EXPECT_TRUE(f.Doc->Use2ndOp()->Checked());
    EXPECT_DOUBLE_EQ(double(f.Value("T1Ap2")), 40.0);
    EXPECT_DOUBLE_EQ(double(f.Value("P1Ap2")), 7.0);
    EXPECT_TRUE(MathUtil::IsNA(f.Value("QmAp2")));
    EXPECT_TRUE(MathUtil::IsNA(f.Value("kvAp2")));

    // Gives point 2 a flow of its own, so that StornoOp2 has something to clear in the one input
    // the copy left empty.
    f.Set("QmAp2", 500);
    f.Doc->StornoOp2();
    EXPECT_FALSE(f.Doc->Use2ndOp()->Checked());
    for (const char* name : {"T1Ap2", "P1Ap2", "QmAp2"})
        EXPECT_TRUE(MathUtil::IsNA(f.Value(QLatin1String(name)))) << name;
    // Clearing point 2 must not reach over to the point it was copied from.
    EXPECT_DOUBLE_EQ(double(f.Value("T1")), 40.0);
}

// MoveOps is called directly here, without the flow comparison of SortOps, so the exchange of
// notes is seen by itself.
TEST(SCMControlValvesOps, MoveExchangesNotesAlsoWithoutExchangingValues) {
    TFixture<> f;
    // Neither item is a user entry: the values stay, the notes change places.
    TCalcItem* p = f.Item("dp");
    TCalcItem* q = f.Item("dpAp2");
    ASSERT_TRUE(p && q);
    // These two checks hold the precondition of the case: with a user entry on either side the
    // values could take part in the exchange.
    ASSERT_NE(p->GetInputState(), isUser);
    ASSERT_NE(q->GetInputState(), isUser);
    f.SetNote("dp", QStringLiteral("first"));
    f.Doc->MoveOps(TCustomSCM3ControlValves::om1and2);
    EXPECT_EQ(f.Note("dpAp2"), QStringLiteral("first"));
    // The exchange works in both directions: dp receives the empty note of dpAp2, so the text is
    // moved and not copied.
    EXPECT_TRUE(f.Note("dp").isEmpty());
}

TEST(SCMControlValvesOps, PointXsParametersTakenOutOfUseClearTooLargeKv) {
    TFixture<> f;
    f.Doc->SetApxParametersUsed(true);
    EXPECT_TRUE(f.Doc->UseXthOp()->Checked());
    // The flag runs opposite to the use of point X: false while its parameters are in use, true
    // once they are taken out.
    EXPECT_FALSE(f.Doc->CMControlValves(4)->ClearKvIfTooBigForQm());
    // kvApX takes its value from point X's sizing module, which holds the use mark.
    const TCalcItem* kvMark = f.Item("kvApX")->GetRootCalcItem();
    // If the root were kvApX itself, the use count and GetIsUsed below would speak of the same
    // item, and the difference between mark and link could not be seen.
    ASSERT_NE(kvMark, f.Item("kvApX"));
    EXPECT_GT(kvMark->GetXTimesInUse(), 0);
    EXPECT_TRUE(f.Item("kvApX")->GetIsUsed());
    f.Doc->SetApxParametersUsed(false);
    EXPECT_FALSE(f.Doc->UseXthOp()->Checked());
    EXPECT_TRUE(f.Doc->CMControlValves(4)->ClearKvIfTooBigForQm());
    // Point X's noise module still reads kvApX, so the item stays in use through
    // that link; the use mark itself is gone.
    EXPECT_EQ(kvMark->GetXTimesInUse(), 0);
    // Of two other point X items one goes out of use and one stays, so taking the parameters out
    // does not simply mark the whole group as unused.
    EXPECT_FALSE(f.Item("MaxUMD2ApX")->GetIsUsed());
    EXPECT_TRUE(f.Item("Eta1ApX")->GetIsUsed());
}

TEST(SCMControlValvesOps, TheControlQueriesFollowTheControlLoop) {
    // The first four fields are the switch settings, the last five the expected answers. With
    // Recommend on, Control 2 lets Pressure choose between Dp1, Dp2 and Ddp, while Control 0 lets
    // Measurement choose between flow and differential pressure. Control 1 or Recommend off gives
    // no answer at all, so a row holds at most one true.
    struct TCase {
        bool Recommend;
        int Control, Pressure, Measurement;
        bool Dp1, Dp2, Ddp, PropDP, PropFlow;
    };
    const TCase cases[] = {
        {true, 0, 0, 0, false, false, false, false, true},
        {true, 0, 0, 1, false, false, false, true, false},
        {true, 2, 0, 0, true, false, false, false, false},
        {true, 2, 1, 0, false, true, false, false, false},
        {true, 2, 2, 1, false, false, true, false, false},
        {true, 1, 0, 0, false, false, false, false, false},
        {false, 0, 0, 0, false, false, false, false, false},
        {false, 2, 0, 1, false, false, false, false, false},
    };
    // One document serves all rows. This works because each row sets all four switches, so nothing
    // is left over from the row before.
    TFixture<> f;
    for (const TCase& c : cases) {
        f.Doc->GetRecommendChar()->SetChecked(c.Recommend);
        f.Doc->GetControl()->SetSwitchStatus(c.Control);
        f.Doc->GetPressureControl()->SetSwitchStatus(c.Pressure);
        f.Doc->GetMeasurement()->SetSwitchStatus(c.Measurement);
        SCOPED_TRACE(testing::Message() << c.Recommend << c.Control << c.Pressure << c.Measurement);
        EXPECT_EQ(f.Doc->ShowDP1DH(), c.Dp1);
        EXPECT_EQ(f.Doc->ShowDP2DH(), c.Dp2);
        EXPECT_EQ(f.Doc->ShowDdPDH(), c.Ddp);
        EXPECT_EQ(f.Doc->ControlDP(), c.PropDP);
        EXPECT_EQ(f.Doc->GetControlFlow(), c.PropFlow);
    }
}

// Points are numbered from 1, with 4 for point X, and a number outside gives nullptr. The
// addresses are compared because the result is the resistor module's own list, not a copy.
TEST(SCMControlValvesOps, TheResistorListsOfThePoints) {
    TFixture<> f;
    EXPECT_EQ(f.Doc->GetResistorList(0), nullptr);
    EXPECT_EQ(f.Doc->GetResistorList(5), nullptr);
    EXPECT_EQ(f.Doc->GetResistorList(1), &f.Doc->GetLARes()->GetResistorList());
    EXPECT_EQ(f.Doc->GetResistorList(4), &f.Doc->GetLAResApX()->GetResistorList());
}

namespace {

// Counts the update brackets, the change reports and the point-X calls.
class TCountingDocument : public TSCM3ControlValves {
public:
    void BeginUpdate() override {
        ++fBegins;
        TSCM3ControlValves::BeginUpdate();
    }
    // Default arguments go by the static type of the call, so they are declared again here for
    // calls made through this class.
    void EndUpdate(bool WithRefresh = true, bool Initializing = false) override {
        ++fEnds;
        TSCM3ControlValves::EndUpdate(WithRefresh, Initializing);
    }
    void SetOpXEnabled(bool Value) override {
        ++fOpXCalls;
        TSCM3ControlValves::SetOpXEnabled(Value);
    }
    void SetNoOfOps(teNoOs Value) override {
        ++fNoOfOpsCalls;
        TSCM3ControlValves::SetNoOfOps(Value);
    }
    // Sets the counters back to zero. Call it right before the step to be measured, since building
    // and preparing the document also passes through the counted methods.
    void Count() { fBegins = fEnds = fReports = fOpXCalls = fNoOfOpsCalls = 0; }
    int fBegins = 0, fEnds = 0, fReports = 0, fOpXCalls = 0, fNoOfOpsCalls = 0;

protected:
    // Unlike the other overrides this one does not pass the call on: the report is counted and
    // ends here.
    void ReportResistorChange() override { ++fReports; }
};

// Replaces the whole list of point 1. In the kv test the first number of a stage is the one
// compared, in the inlet pressure test the second.
void SetStages(TCustomSCM3ControlValves& Doc, std::initializer_list<tResistorStage> Stages) {
    Doc.GetLARes()->AssignResistorList(tResistorList(Stages));
}

} // namespace

TEST(SCMControlValvesDocOps, TheNumberOfPointsRoutesTheMessagesOfPointsTwoAndThree) {
    TFixture<TCountingDocument> f;
    f.Doc->SetNoOfOps(3);
    f.Doc->Count();
    // The same number again must return early, without opening an update bracket.
    f.Doc->SetNoOfOps(3);
    EXPECT_EQ(f.Doc->fBegins, 0);
    f.Doc->SetNoOfOps(2);
    EXPECT_EQ(f.Doc->fBegins, f.Doc->fEnds);
    // Nested brackets are allowed, so the test asks for at least one and, above, for as many ends
    // as begins.
    EXPECT_GE(f.Doc->fBegins, 1);
    EXPECT_EQ(f.Doc->CMControlValves(2)->GetCalcMessages(), &f.Container);
    // A point beyond the chosen number loses its message container, in its sizing module and in
    // its resistor module alike, so it posts nothing there. Going back to three points attaches it
    // again.
    EXPECT_EQ(f.Doc->CMControlValves(3)->GetCalcMessages(), nullptr);
    EXPECT_EQ(f.Doc->CMResistor(3)->GetCalcMessages(), nullptr);
    f.Doc->SetNoOfOps(3);
    EXPECT_EQ(f.Doc->CMControlValves(2)->GetCalcMessages(), &f.Container);
    EXPECT_EQ(f.Doc->CMControlValves(3)->GetCalcMessages(), &f.Container);
}

TEST(SCMControlValvesDocOps, PointXIsEnabledOnlyInAnActiveDocumentAndReappliedOnSwitchingOn) {
    TFixture<TCountingDocument> f;
    f.Doc->SetOpXEnabled(true);
    EXPECT_TRUE(f.Doc->OpXEnabled());
    EXPECT_EQ(f.Doc->CMControlValves(4)->GetCalcMessages(), &f.Container);
    f.Doc->SetActive(false);
    // Switched off and on again while the document is inactive: the request is not carried out, so
    // OpXEnabled stays false although the last call said true.
    f.Doc->SetOpXEnabled(false);
    f.Doc->SetOpXEnabled(true);
    EXPECT_FALSE(f.Doc->OpXEnabled());

    f.Doc->SetNoOfOps(3);
    // Reset after SetNoOfOps, so the counters show just what switching on does by itself.
    f.Doc->Count();
    f.Doc->SetActive(true);
    // Point X again (its stored state is flipped and set back), with three
    // points the number stays as it is.
    EXPECT_EQ(f.Doc->fOpXCalls, 1);
    EXPECT_EQ(f.Doc->fNoOfOpsCalls, 1);
    EXPECT_EQ(f.Doc->NoOfOps(), 3);
    EXPECT_EQ(f.Doc->fBegins, f.Doc->fEnds);
}

TEST(SCMControlValvesDocOps, ResistorKvValuesAreComparedOnlyWhenTheKvIsGiven) {
    TFixture<TCountingDocument> f;
    SetStages(*f.Doc, {{1.0, 5.0, 4.0}, {2.0, 4.0, 3.0}});
    // In these two kinds the given list is taken over without a report, even though 7.0 and 9.0
    // are far from the stages' 1.0 and 2.0.
    for (int kind : {0, 1}) {
        f.Doc->GetResistorCalcKind()->SetSwitchStatus(kind);
        f.Doc->Count();
        f.Doc->SetResistorKvValues({7.0, 8.0}, false);
        EXPECT_EQ(f.Doc->fReports, 0) << kind;
        f.Doc->SetResistorKvValues({7.0, 9.0}, true);
        EXPECT_EQ(f.Doc->fReports, 0) << kind;
        EXPECT_EQ(*f.Doc->ResistorKvList(), (std::vector<Extended>{7.0, 9.0}));
    }
    f.Doc->GetResistorCalcKind()->SetSwitchStatus(2);
    f.Doc->Count();
    f.Doc->SetResistorKvValues({1.00001, 2.0}, false); // equal in four digits
    EXPECT_EQ(f.Doc->fReports, 0);
    // In this kind the values are compared with the stages: 2.5 against 2.0 is a difference and
    // gives one report. The stored list is left alone when the flag is false, which is why the
    // last check still finds 7.0 and 9.0.
    f.Doc->SetResistorKvValues({1.0, 2.5}, false);
    EXPECT_EQ(f.Doc->fReports, 1);
    EXPECT_EQ(f.Doc->fBegins, f.Doc->fEnds);
    // Shorter than the stages: nothing changes, also not the stored list.
    f.Doc->SetResistorKvValues({3.0}, true);
    EXPECT_EQ(f.Doc->fReports, 1);
    EXPECT_EQ(*f.Doc->ResistorKvList(), (std::vector<Extended>{7.0, 9.0}));
    EXPECT_EQ(f.Doc->fBegins, f.Doc->fEnds);
}

TEST(SCMControlValvesDocOps, TheFirstStagesInletPressureIsTheValvesOutletPressure) {
    TFixture<TCountingDocument> f;
    SetStages(*f.Doc, {{1.0, 5.0, 4.0}, {2.0, 4.0, 3.0}});
    f.Doc->GetResistorCalcKind()->SetSwitchStatus(1);
    TOverruleParameter* p2 = f.Doc->Getp2();
    p2->SetValue(5.0);
    // Without a user entry at the start, the change to isCalculated below would prove nothing.
    ASSERT_EQ(p2->GetInputState(), isUser);
    *f.Doc->ResistorP1List() = {5.0, 4.0};
    f.Doc->Count();
    // The argument is the document's own list, so no value can differ and nothing is reported.
    // Still, p2 stops being a user entry, because its value now comes from the first stage; the
    // number 5.0 stays.
    f.Doc->SetResistorP1Values(*f.Doc->ResistorP1List(), false);
    EXPECT_EQ(p2->GetInputState(), isCalculated);
    EXPECT_DOUBLE_EQ(double(p2->GetValue()), 5.0);
    EXPECT_EQ(f.Doc->fReports, 0);
    // The first stage keeps 5.0 and the second goes from 4.0 to 3.0, so a difference in a later
    // stage is enough for the report.
    f.Doc->SetResistorP1Values({5.0, 3.0}, false);
    EXPECT_EQ(f.Doc->fReports, 1);
    EXPECT_EQ(f.Doc->fBegins, f.Doc->fEnds);
}

TEST(SCMControlValvesDocOps, TheTwoPhaseFlagTurnsTheMediasSaturationCheck) {
    TFixture<> f;
    // The check is the opposite of the flag: two-phase on means the saturation check is off. Both
    // values are set in turn, so a check left at its initial state cannot pass.
    auto checks = [&](bool Expected) {
        for (TCCMSubstances* c : {f.Doc->CCMSubstances1(), f.Doc->CCMSubstances2(),
                                  f.Doc->CCMSubstances3(), f.Doc->CCMSubstancesX()}) {
            ASSERT_TRUE(c && c->CMSubstancesX());
            EXPECT_EQ(c->CMSubstancesX()->SatT1Check(), Expected);
        }
    };
    f.Doc->SetIsPhaseMCM(true);
    EXPECT_TRUE(f.Doc->GetIsPhaseMCM());
    checks(false);
    f.Doc->SetIsPhaseMCM(false);
    checks(true);
}

TEST(SCMControlValvesDocOps, AfterCloningTheSizeListsCountAsModified) {
    TFixture<> f;
    // The flags are cleared first; otherwise a list already marked as modified would pass without
    // AfterClone doing anything. The casts give the braced list one common element type.
    for (TCalcItem* item : {static_cast<TCalcItem*>(f.Doc->GetListDN()),
                            static_cast<TCalcItem*>(f.Doc->GetListDNBody()),
                            static_cast<TCalcItem*>(f.Doc->GetListDN1())})
        item->SetModified(false);
    f.Doc->AfterClone();
    EXPECT_TRUE(f.Doc->GetListDN()->GetModified());
    EXPECT_TRUE(f.Doc->GetListDNBody()->GetModified());
    EXPECT_TRUE(f.Doc->GetListDN1()->GetModified());
}

namespace {

// A main module whose inlet-pressure calculation fails.
class TFailingMain : public TMCM3ControlValves {
    Q_OBJECT

public:
    using TMCM3ControlValves::TMCM3ControlValves;
    // Q_INVOKABLE enters the method into the meta-object, where it can be found by name. That
    // needs Q_OBJECT, and for a class defined in a source file also the .moc include further down.
    Q_INVOKABLE void DoP1Calculation() {
        ++fCalls;
        // Read before the throw, as this is the one moment at which the test can see the flag
        // during the calculation.
        fHistoryDuring = fDoc->GetUseHistory();
        throw std::runtime_error("p1");
    }
    // Not owned, and dereferenced without a check: it must be set before the calculation is
    // called.
    TSuperCalcModule* fDoc = nullptr;
    int fCalls = 0;
    // Starts as true, so a false afterwards shows that the method ran and found the history off.
    bool fHistoryDuring = true;
};

// A document that lends the failing main module for one call.
class TP1Document : public TSCM3ControlValves {
public:
    // The exchange lasts for the call only. The own module is put back on the normal path and on
    // the failing one, and the exception is passed on so that the caller can test for it.
    // Ownership of Main stays with the caller.
    void WithMain(TCustomMCM3ControlValves* Main, const std::function<void()>& Call) {
        TCustomMCM3ControlValves* own = fMCMControlValves1;
        fMCMControlValves1 = Main;
        try {
            Call();
        } catch (...) {
            fMCMControlValves1 = own;
            throw;
        }
        fMCMControlValves1 = own;
    }
};

} // namespace

TEST(SCMControlValvesDocOps, TheInletPressureCalculationRestoresTheHistoryFlagWhenItFails) {
    TFixture<TP1Document> f;
    // Destroyed before the fixture, which is in order because WithMain has put the document's own
    // module back by then.
    auto owned = std::make_unique<TFailingMain>();
    TFailingMain* main = owned.get();
    main->fDoc = f.Doc.get();
    ASSERT_TRUE(f.Doc->GetUseHistory());
    // In contrast to the sort, the exception is not turned into a message box but reaches the
    // caller, after the history flag has been restored.
    EXPECT_THROW(f.Doc->WithMain(main, [&] { f.Doc->DoP1Calculation(); }), std::runtime_error);
    EXPECT_EQ(main->fCalls, 1);
    EXPECT_FALSE(main->fHistoryDuring);
    EXPECT_TRUE(f.Doc->GetUseHistory());
}

#include "SCMControlValvesOpsTest.moc"

TEST(SCMControlValvesDocOps, ACloneIsAControlValveDocumentWithTheSameEntries) {
    TFixture<> f;
    f.Set("aMin", 20);
    f.Set("T1Ap2", 20);
    TAncestorCalcModule* clone = nullptr;
    f.Doc->Clone(nullptr, clone, nullptr);
    // The clone comes back through the reference and belongs to the caller. It is taken over
    // before the first ASSERT, which could leave the test early.
    std::unique_ptr<TAncestorCalcModule> owned(clone);
    auto* doc = qobject_cast<TSCM3ControlValves*>(clone);
    ASSERT_NE(doc, nullptr);
    auto value = [&](const char* Name) {
        auto* p = qobject_cast<TCalcParameter*>(doc->CalcItemByName(QLatin1String(Name)));
        // A missing item gives -1.0, which matches none of the expected values, so the test fails
        // instead of dereferencing null.
        return p ? double(p->GetValue()) : -1.0;
    };
    // The user's entries travel; results such as kv are recalculated by the clone.
    EXPECT_DOUBLE_EQ(value("aMin"), 20.0);
    EXPECT_DOUBLE_EQ(value("T1Ap2"), 20.0);
}

namespace {

// Water at point 1 as a user enters it: the flow, both pressures and the
// medium data, all of them items that the document's bases publish except p2.
const char* const cWaterInputs[] = {"Qm", "P1", "T1", "Rho1", "Pv1", "p2"};

// The whole set lies in one bracket, so EndSetValues must stay behind the last entry.
void EnterWater(const TFixture<>& f) {
    f.Doc->BeginSetValues();
    f.Doc->Phase()->SetSwitchStatus(phLiquid);
    f.Set("T1", 89.85L);
    f.Set("P1", 6.8L);
    f.Set("p2", 2.2L);
    f.Set("Qm", 347544);
    // The medium data overrule what the substance module would calculate.
    f.Param("Rho1")->OverruleValue(965.4L, false);
    // The undo test compares Rho1 and Pv1 without a tolerance against the same literals; keep the
    // numbers and their L suffix alike in both places.
    f.Param("Pv1")->OverruleValue(0.701L, false);
    f.Doc->EndSetValues();
}

// Every item the document's bases publish has the same text in both
// documents; the inputs also the same value.
void ExpectSameBaseItems(const TSCM3ControlValves& Source, const TSCM3ControlValves& Copy) {
    auto param = [](const TSCM3ControlValves& Doc, const char* Name) {
        return qobject_cast<TCalcParameter*>(Doc.CalcItemByName(QLatin1String(Name)));
    };
    for (const char* name : cWaterInputs) {
        ASSERT_TRUE(param(Source, name) && param(Copy, name)) << name;
        // Without this check an input that was lost on both sides could pass as equal.
        EXPECT_TRUE(MathUtil::IsAvail(param(Source, name)->GetValue())) << name;
        EXPECT_EQ(param(Copy, name)->GetValue(), param(Source, name)->GetValue()) << name;
    }
    const QMetaObject* mo = Source.metaObject();
    int compared = 0;
    // propertyOffset is the index of the first property the class itself declares, so the loop
    // covers the inherited ones and stops before the table's rows. The input p2 is one of those
    // rows and is covered by the loop above.
    for (int i = 0; i < TSCM3ControlValves::staticMetaObject.propertyOffset(); ++i) {
        const QMetaProperty prop = mo->property(i);
        auto* item = qobject_cast<TCalcItem*>(prop.read(&Source).value<QObject*>());
        auto* copied = qobject_cast<TCalcItem*>(prop.read(&Copy).value<QObject*>());
        // Properties that hold no item, or that are not stored, do not travel with the document
        // and are left out.
        if (!item || !prop.isStored()) continue;
        ASSERT_NE(copied, nullptr) << prop.name();
        EXPECT_EQ(copied->GetText(), item->GetText()) << prop.name();
        ++compared;
    }
    // A lower limit, so that the test cannot pass because the loop skipped nearly everything.
    EXPECT_GT(compared, 150);
}

} // namespace

TEST(SCMControlValvesStream, ACloneOfAWaterDocumentHasTheInputsOfTheDocumentsBases) {
    TFixture<> f;
    EnterWater(f);
    TAncestorCalcModule* clone = nullptr;
    f.Doc->Clone(nullptr, clone, nullptr);
    std::unique_ptr<TAncestorCalcModule> owned(clone);
    auto* doc = qobject_cast<TSCM3ControlValves*>(clone);
    ASSERT_NE(doc, nullptr);
    ExpectSameBaseItems(*f.Doc, *doc);
}

TEST(SCMControlValvesStream, TheDocumentsStreamReadIntoAFreshDocumentGivesTheSameItems) {
    TFixture<> f;
    EnterWater(f);
    f.Doc->Identifier()->SetText(QStringLiteral("LV-101"));
    // The stream is read back once without and once with the default values written; the result
    // must not depend on that choice.
    for (const bool defaults : {false, true}) {
        TMemoryStream stream;
        ComponentStream::WriteComponent(stream, f.Doc.get(), {tsCompact, defaults});
        // A new document for each round, so the second cannot profit from what the first has read.
        TFixture<> fresh;
        // Writing leaves the position at the end, so the stream has to be rewound before it is
        // read.
        stream.SetPosition(0);
        ASSERT_TRUE(fresh.Doc->ReadFromStream(stream, false)) << defaults;
        // The reader must consume exactly what was written; bytes left over would mean that the
        // two disagree about the format.
        EXPECT_EQ(stream.Position(), stream.Size());
        ExpectSameBaseItems(*f.Doc, *fresh.Doc);
        // The header items come from the document's own base.
        EXPECT_EQ(fresh.Doc->Identifier()->GetText(), QStringLiteral("LV-101"));
    }
}

TEST(SCMControlValvesStream, UndoOfAFlowChangeRestoresTheFlow) {
    TFixture<> f;
    EnterWater(f);
    // Started after the entries, so the water data are the state that the undo returns to.
    f.Doc->InitHistory();
    const Extended entered = f.Value("Qm");
    f.Set("Qm", 100000);
    // Makes sure that the change took effect; otherwise the flow would equal the entered one even
    // if the undo did nothing.
    ASSERT_EQ(f.Value("Qm"), 100000);
    ASSERT_TRUE(f.Doc->UnDo());
    EXPECT_EQ(f.Value("Qm"), entered);
    EXPECT_EQ(f.Value("Rho1"), 965.4L);
    EXPECT_EQ(f.Value("Pv1"), 0.701L);
}

TEST(SCMControlValvesDocOps, AStagesNominalDiameterIsTheSameAtEveryPoint) {
    TFixture<TCountingDocument> f;
    SetStages(*f.Doc, {{1.0, 5.0, 4.0, 50.0}, {2.0, 4.0, 3.0, 50.0}});
    f.Doc->GetLAResAp2()->AssignResistorList({{1.0, 5.0, 4.0, 50.0}});
    f.Doc->Count();
    // The values are given by stage and applied to all points: point 1 gets 80 and 100, point 2
    // with its single stage gets just 80, and point 3 stays empty. Together this counts as one
    // change and gives one report.
    f.Doc->SetResistorDNValues({80.0, 100.0}, true);
    EXPECT_EQ(f.Doc->fReports, 1);
    EXPECT_EQ(f.Doc->fBegins, f.Doc->fEnds);
    EXPECT_DOUBLE_EQ(double((*f.Doc->GetResistorList(1))[0].fnDN), 80.0);
    EXPECT_DOUBLE_EQ(double((*f.Doc->GetResistorList(1))[1].fnDN), 100.0);
    // No stage may be added to a shorter list, and the index below needs the one that is there.
    ASSERT_EQ(f.Doc->GetResistorList(2)->size(), 1u);
    EXPECT_DOUBLE_EQ(double((*f.Doc->GetResistorList(2))[0].fnDN), 80.0);
    EXPECT_TRUE(f.Doc->GetResistorList(3)->empty());
    // The same values again change nothing.
    f.Doc->SetResistorDNValues(*f.Doc->ResistorDNList(), false);
    EXPECT_EQ(f.Doc->fReports, 1);
    // Shorter than the stages of point 1: nothing changes.
    f.Doc->SetResistorDNValues({25.0}, true);
    // One value for the two stages of point 1 is refused as a whole, so not even the first stage
    // takes the 25.
    EXPECT_EQ(*f.Doc->ResistorDNList(), (std::vector<Extended>{80.0, 100.0}));
    EXPECT_DOUBLE_EQ(double((*f.Doc->GetResistorList(1))[0].fnDN), 80.0);
    EXPECT_EQ(f.Doc->fBegins, f.Doc->fEnds);
}

namespace {

// The main module switches the outlet media off where nothing needs them
// (a liquid of entered density, no flashing). Switching the document off and
// on, as every bulk set of values does, must not switch them on again: they
// would post messages about the inputs they lack, which a set changing a
// value would then take back and a set changing nothing would bring again.
TEST(SCMControlValvesOps, SwitchingTheDocumentOnAgainKeepsTheOutletMediaAsTheMainModuleLeftThem) {
    // Declared before the document, so that it is destroyed after it.
    TCalcMessageContainer container;
    TSCM3ControlValves document;
    document.SetCalcMessages(&container);
    container.SetActive(true);
    document.SetActive(true);
    document.SetUseHistory(false);
    ControlValveTest::SetWaterThroughGlobeValve(document);
    const auto messages = [&] {
        QStringList texts;
        for (int32_t i = 0; i < container.GetMessageCount(); ++i)
            texts.append(container.GetMessageItem(i)->GetMessageText());
        // Sorted because the test asks which messages exist and how often, not in which order they
        // were posted.
        texts.sort();
        return texts;
    };
    // The starting condition: if the outlet media were on here, the rounds below would not test
    // what they are meant to.
    ASSERT_FALSE(document.GetCalcSubstances2());
    const QStringList before = messages();
    const Extended kv = document.CMControlValves(1)->Kv()->GetValue();
    // The second round catches a state that goes wrong only when the document is switched on
    // repeatedly.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        document.SetActive(false);
        document.SetActive(true);
        for (int op = 1; op <= TCustomSCM3ControlValves::cPointX; ++op)
            EXPECT_FALSE(document.CMSubstances2(op)->GetActive()) << op;
        EXPECT_EQ(messages(), before);
        // Compared without a tolerance: switching off and on must give exactly the same result,
        // not just a close one.
        EXPECT_EQ(document.CMControlValves(1)->Kv()->GetValue(), kv);
    }
}

} // namespace
