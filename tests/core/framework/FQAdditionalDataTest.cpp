/*
 * Exercises the additional data fields of a calculation, singly and in their list: values and
 * texts, definitions, storage, formulas, change events and bound controls. Fields are filled
 * through their setters, then sent through a tag, a disk file or a component stream into fresh
 * objects, whose content is compared with the source. The formula tests attach fields to an active
 * pump document, so that an edit of its flow first runs the calculation and then the field
 * formulas. Where events or undo records are counted, the fields are set up first, so that the
 * count concerns the edit under test and not the preparation.
 */
#include "CalcActiveDocument.h"
#include "CalcTestDocument.h"

#include "base/declarations/FQExceptions.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFormula.h"
#include "core/document/UParser.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FQAdditionalDataTest {

namespace {

// Saved to a file on disk and read back into a new file object.
std::unique_ptr<TFQFile> ThroughDisk(TFQFile& file) {
    // The directory and the file in it vanish when this function returns, while the returned
    // object lives on. Whatever a caller reads from it later must therefore have been taken in by
    // Load.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("adddata.fcv"));
    file.Save(name, true);
    auto back = std::make_unique<TFQFile>();
    back->Load(name);
    return back;
}

// The tag name has to match the one that the round-trip test looks up after reloading, so a change
// here must be made there too.
TQorBinaryTag* CalcTag(TFQFile& file) {
    return file.CalculationTag()->AddTag(QStringLiteral("AdditionalDatas"), nullptr, true, true);
}

void SetFormulaText(TFQAdditionalData* field, const QString& text) {
    // The formula object dies with this call, yet callers later read its text back through the
    // field's Formula(). They rely on the field having taken over the content and not the pointer.
    TFQFormula formula;
    formula.SetName(QStringLiteral("F"));
    formula.SetFormula(text);
    // The cast result is used unchecked, so the field must be of a kind derived from
    // TFQAddDataCaptions. Lines and headers do not qualify; for a line the cast would give null.
    qobject_cast<TFQAddDataCaptions*>(field)->SetFormula(&formula);
}

// The class record of a test kind derived from the text field.
template <class TKind> TFQAdditionalDataClass TextKind(const char* Name) {
    // Copies the text field's record and replaces name, parent and factory, so a property such as
    // HasFormula is inherited. The static exists once per TKind and is filled at the first call.
    // Later calls return the same address, which matters because class records are compared by
    // pointer.
    static const TFQAddDataClassInfo info = [&] {
        TFQAddDataClassInfo kind = *TFQAddDataStr::ClassInfo();
        kind.Name = QLatin1String(Name);
        kind.Parent = TFQAddDataStr::ClassInfo();
        kind.Factory = &CreateAddData<TKind>;
        return kind;
    }();
    return &info;
}

// A text field whose formula parser raises on unknown items.
class TStrictStr : public TFQAddDataStr {
public:
    using TFQAddDataStr::TFQAddDataStr;
    static TFQAdditionalDataClass ClassInfo() { return TextKind<TStrictStr>("TStrictStr"); }
    // Needed beside the static ClassInfo: a field held through a base pointer is asked for its
    // kind by this virtual call, and without the override the inherited one would answer.
    TFQAdditionalDataClass ClassType() const override { return ClassInfo(); }
    void InitFormulaParser(TExpressionParser* AParser) override {
        // With exceptions wanted, an unknown item name in param() breaks off the evaluation
        // instead of giving an undefined value. The test of failing formulas looks for the
        // resulting error text.
        AParser->SetWantExceptions(true);
    }
};

// A text field whose every formula result differs from the last one.
class TRestlessStr : public TFQAddDataStr {
public:
    using TFQAddDataStr::TFQAddDataStr;
    static TFQAdditionalDataClass ClassInfo() { return TextKind<TRestlessStr>("TRestlessStr"); }
    TFQAdditionalDataClass ClassType() const override { return ClassInfo(); }
    // The formula's result is ignored and the raised counter stored as text. Successive passes
    // give "1", "2", "3", so comparing a pass with the one before never shows a settled value.
    void SetValRec(const TValRec&) override { SetData(QString::number(++Evaluations)); }
    int Evaluations = 0;
};

} // namespace

// ---- the kinds ----------------------------------------------------------------------

TEST(FQAdditionalData, RegistryListsTheNineKindsInOrderWithTheirTypeNames) {
    // Both outputs run in parallel: the name at a position belongs to the class record at the same
    // position. The whole name list is compared, the records only at chosen positions.
    QStringList names;
    std::vector<TFQAdditionalDataClass> kinds;
    FQAdditionalData::GetAddDataTypes(names, kinds);
    EXPECT_EQ(names,
              (QStringList{"Ganze Zahl", "Fliesskommazahl", "Datum", "Wahrheitswert",
                           "Zeichenfolge", "Memo", "Parameter", "Trennlinie", "Ueberschrift"}));
    // Asserted and not merely expected, because the lines below read up to index 8 and would run
    // past the end of a shorter vector.
    ASSERT_EQ(kinds.size(), 9u);
    EXPECT_EQ(kinds[0], TFQAddDataInt::ClassInfo());
    EXPECT_EQ(kinds[6], TFQAddDataParameter::ClassInfo());
    EXPECT_EQ(kinds[8], TFQAddDataHeader::ClassInfo());
    // Files find them by class name.
    EXPECT_EQ(ClassRegistry::FindClass(QStringLiteral("TFQAddDataMemo")),
              TFQAddDataMemo::ClassInfo());
    // Formulas only where the kinds table has them.
    EXPECT_TRUE(TFQAddDataInt::ClassInfo()->HasFormula);
    EXPECT_FALSE(TFQAddDataDate::ClassInfo()->HasFormula);
    EXPECT_FALSE(TFQAddDataBool::ClassInfo()->WantLabel);
}

TEST(FQAdditionalData, AbstractOperationsOfTheBaseNameThemselves) {
    TFQAdditionalData base;
    // Caught by hand because the message is checked as well as the exception type. FAIL() covers
    // the case that the call returns without raising.
    try {
        (void)base.GetDataStr();
        FAIL();
    } catch (const EAbstractError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TFQAdditionalData.GetDataStr")));
    }
    EXPECT_THROW(base.Storno(), EAbstractError);
    EXPECT_THROW((void)base.GetTypeName(), EAbstractError);
}

TEST(FQAdditionalData, EveryKindStoresItselfInItsTagAndReadsItBack) {
    // One row per kind. A null Shown means that the reloaded text is compared with the source
    // field's text but with no fixed literal, as for the date, whose display format is not laid
    // down here.
    struct TCase {
        TFQAdditionalDataClass Kind;
        const char* Text; // given through DataStr; nullptr for kinds without value
        const char* Shown;
    };
    const TCase cases[] = {
        {TFQAddDataInt::ClassInfo(), "-42", "-42"},
        {TFQAddDataFloat::ClassInfo(), "1.25", "1.25"},
        {TFQAddDataDate::ClassInfo(), nullptr, nullptr},
        {TFQAddDataBool::ClassInfo(), "ja", "ja"},
        {TFQAddDataStr::ClassInfo(), "Pumpe 7 \u00fc", "Pumpe 7 \u00fc"},
        {TFQAddDataMemo::ClassInfo(), "eins\r\nzwei", "eins\r\nzwei"},
        {TFQAddDataParameter::ClassInfo(), "3.5", "3.5"},
        {TFQAddDataLine::ClassInfo(), nullptr, ""},
        {TFQAddDataHeader::ClassInfo(), nullptr, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind->Name.toStdString());
        // No list holds this field, so the unique_ptr owns it and frees it at the end of the
        // round.
        std::unique_ptr<TFQAdditionalData> field(TFQAdditionalData::CreateOfClass(c.Kind, nullptr));
        field->SetName(QStringLiteral("Feld"));
        field->SetNote(QStringLiteral("Notiz"));
        field->SetPermanentlyVisible(cbChecked);
        // The casts ask what a kind derives from, so one loop body serves kinds with different
        // sets of properties. A text field passes both this cast and the next, a line passes
        // neither.
        if (auto* f = qobject_cast<TFQAddDataLongCaption*>(field.get()))
            f->SetCaption(QStringLiteral("Lang"));
        if (auto* f = qobject_cast<TFQAddDataCaptions*>(field.get())) {
            f->SetShortCaption(QStringLiteral("K"));
            SetFormulaText(f, QStringLiteral("1 + 1"));
        }
        // The date is set from its fixed ISO form, which saves the table from having to hold a
        // text in the display format.
        if (auto* date = qobject_cast<TFQAddDataDate*>(field.get()))
            date->SetIsoDate(QStringLiteral("2026-03-31"));
        else if (c.Text)
            field->SetDataStr(QString::fromUtf8(c.Text));

        TFQFile file;
        TQorBinaryTag* tag =
            file.CalculationTag()->AddTag(QStringLiteral("Feld"), nullptr, true, true);
        field->SaveToTag(&file, tag);
        auto back = ThroughDisk(file);
        TQorBinaryTag* backTag =
            back->CalculationTag()->FindFirstTag(QStringLiteral("Feld"), nullptr, false, true);
        ASSERT_NE(backTag, nullptr);
        // The class name is stored along with the values. A list needs it on loading to decide
        // which kind of field to create for a tag.
        EXPECT_EQ(back->AttributeAsString(backTag, QStringLiteral("ClassName"), QString()),
                  c.Kind->Name);

        // A new field of the same kind does the reading, so any agreement found below can come
        // only from the file or from the kind's defaults.
        std::unique_ptr<TFQAdditionalData> read(TFQAdditionalData::CreateOfClass(c.Kind, nullptr));
        read->LoadFromTag(back.get(), backTag);
        EXPECT_EQ(read->Name(), QStringLiteral("Feld"));
        // Trimmed before comparing, so white space around the note, such as a closing line break,
        // is not part of this check.
        EXPECT_EQ(read->GetNote().trimmed(), QStringLiteral("Notiz"));
        EXPECT_EQ(read->PermanentlyVisible(), cbChecked);
        EXPECT_EQ(read->DataStr(), field->DataStr());
        if (c.Shown) {
            EXPECT_EQ(read->DataStr(), QString::fromUtf8(c.Shown));
        }
        EXPECT_TRUE(read->IsIdenticalDef(field.get()));
        if (auto* f = qobject_cast<TFQAddDataCaptions*>(read.get())) {
            EXPECT_EQ(f->Formula()->Formula(), QStringLiteral("1 + 1"));
        }
    }
}

TEST(FQAdditionalData, MissingAttributesKeepTheCurrentValues) {
    TFQAddDataInt field;
    field.SetName(QStringLiteral("N"));
    field.SetData(7);
    TFQFile file;
    TQorBinaryTag* empty = file.CalculationTag()->AddTag(QStringLiteral("X"), nullptr, true, true);
    // Reading tolerates both a tag without attributes and no tag at all, and leaves "N" and 7
    // standing. Writing is stricter: without a tag it raises, as checked below.
    field.LoadFromTag(&file, empty);
    field.LoadFromTag(&file, nullptr);
    EXPECT_EQ(field.Name(), QStringLiteral("N"));
    EXPECT_EQ(field.Data(), 7);
    try {
        field.SaveToTag(&file, nullptr);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Tag not Assigned!"));
    }
}

TEST(FQAdditionalData, CheckBoxReadsNoFromAnyTextBeginningWithNOrF) {
    // The first character decides, without regard to case: "falsch" and "F" give false, "x" and
    // "1" give true. In " nein" the first character is the blank, so the result is true.
    const struct {
        const char* Text;
        bool Expected;
    } cases[] = {{"nein", false}, {"Nein", false}, {"ja", true},   {"falsch", false},
                 {"F", false},    {"wahr", true},  {"x", true},    {"", false},
                 {"no", false},   {"1", true},     {" nein", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TFQAddDataBool field;
        // Starting from the opposite value makes a row fail if SetDataStr leaves the field
        // untouched.
        field.SetData(!c.Expected);
        field.SetDataStr(QString::fromUtf8(c.Text));
        EXPECT_EQ(field.Data(), c.Expected);
    }
    TFQAddDataBool field;
    field.SetData(true);
    EXPECT_EQ(field.DataStr(), QStringLiteral("ja"));
    field.SetData(false);
    EXPECT_EQ(field.DataStr(), QStringLiteral("nein"));
}

TEST(FQAdditionalData, TextsBecomeValuesByKind) {
    TFQAddDataInt number;
    number.SetDataStr(QStringLiteral("12"));
    // A text that is no whole number in full is dropped without an exception: "13abc" does not
    // become 13, the field keeps 12. The floating-point kind below differs and raises
    // EConvertError for "zwei".
    number.SetDataStr(QStringLiteral("13abc"));
    EXPECT_EQ(number.Data(), 12);

    TFQAddDataFloat real;
    EXPECT_THROW(real.SetDataStr(QStringLiteral("zwei")), EConvertError);
    EXPECT_EQ(real.Data(), 0);
    // The undefined value (a failed formula) shows no number.
    real.SetData(MathUtil::NA());
    EXPECT_EQ(real.DataStr(), QString());
    EXPECT_TRUE(real.IsEmpty());
    real.SetDataStr(QStringLiteral("2.5"));
    // Feeds the field its own text, which must be readable by the same kind without changing the
    // value.
    real.SetDataStr(real.DataStr());
    EXPECT_EQ(real.Data(), 2.5L);
    // The undefined value shows as no text, and no text is read back as the undefined value.
    // Emptiness thus survives a pass through the text form and does not turn into 0.
    real.SetDataStr(QString());
    EXPECT_TRUE(MathUtil::IsNA(real.Data()));

    TFQAddDataMemo memo;
    memo.SetDataStr(QStringLiteral("a\r\nb\r\n\r\n"));
    // Line breaks at the end are dropped, while the one between the two lines stays.
    EXPECT_EQ(memo.DataStr(), QStringLiteral("a\r\nb"));
    EXPECT_FALSE(memo.IsEmpty());
    memo.SetDataStr(QStringLiteral(" \r\n "));
    // IsEmpty and ContainsData are not opposites. White space alone counts as empty although
    // something is stored, and the separator line below is neither empty nor does it contain data.
    // Code that chooses fields must ask the question it means.
    EXPECT_TRUE(memo.IsEmpty());
    EXPECT_TRUE(memo.ContainsData());

    TFQAddDataLine line;
    EXPECT_FALSE(line.IsEmpty());
    EXPECT_FALSE(line.ContainsData());
}

TEST(FQAdditionalData, DateZeroIsNoDateAndIsoTextsAreCheckedByShape) {
    TFQAddDataDate date;
    EXPECT_EQ(date.Data(), 0);
    // Not the 30th of December 1899.
    EXPECT_EQ(date.DataStr(), QString());
    EXPECT_TRUE(date.IsEmpty());
    date.SetIsoDate(QStringLiteral("2026-12-17"));
    EXPECT_EQ(date.Data(), Rtl::EncodeDate(2026, 12, 17));
    EXPECT_FALSE(date.IsEmpty());
    // The display text must lead back to the same day, whatever format it has.
    date.SetDataStr(date.DataStr());
    EXPECT_EQ(date.Data(), Rtl::EncodeDate(2026, 12, 17));
    date.SetDataStr(QString());
    EXPECT_EQ(date.Data(), 0);
    EXPECT_THROW(date.SetDataStr(QStringLiteral("kein Datum")), EConvertError);

    // The shape is four digits, a dash, two digits, a dash and two digits, with nothing after
    // them. The calendar is not consulted, so "2026-02-30" passes here and fails later in
    // SetIsoDate, while one trailing blank is enough to refuse a text.
    const struct {
        const char* Text;
        bool Iso;
    } shapes[] = {{"2026-02-30", true},  {"2026-2-03", false},  {"2026/02/03", false},
                  {"2026-02-3", false},  {"20260-2-03", false}, {"abcd-02-03", false},
                  {"2026-02-03 ", false}};
    for (const auto& s : shapes)
        EXPECT_EQ(TFQAddDataDate::IsIsoDate(QString::fromUtf8(s.Text)), s.Iso) << s.Text;
    // A text without the ISO shape raises nothing and the date stands at 0 afterwards. A
    // well-shaped text naming an impossible day or month raises EConvertError instead.
    date.SetIsoDate(QStringLiteral("17.12.2026"));
    EXPECT_EQ(date.Data(), 0);
    EXPECT_THROW(date.SetIsoDate(QStringLiteral("2026-02-30")), EConvertError);
    EXPECT_THROW(date.SetIsoDate(QStringLiteral("2026-13-01")), EConvertError);
}

TEST(FQAdditionalData, ValueChangesFireAroundTheStoreOnlyWhenTheValueChanges) {
    TFQAddDataStr field;
    QStringList seen;
    // The handlers read the field's value at the moment of the call, so the recorded texts prove
    // when the store happens: the old value is still there before, the new one already there
    // after.
    struct TRecorder : QObject {
        QStringList* Seen = nullptr;
        TFQAddDataStr* Field = nullptr;
        void Before(QObject*) { Seen->append(QStringLiteral("before ") + Field->Data()); }
        void After(QObject*) { Seen->append(QStringLiteral("after ") + Field->Data()); }
    } recorder;
    recorder.Seen = &seen;
    recorder.Field = &field;
    field.OnBeforeDataChange()->Add(&recorder, &TRecorder::Before);
    field.OnAfterDataChange()->Add(&recorder, &TRecorder::After);
    field.SetData(QStringLiteral("x"));
    // Setting the same "x" again must add nothing to the record. The expected four entries come
    // from the first SetData and from Storno alone.
    field.SetData(QStringLiteral("x"));
    field.Storno();
    EXPECT_EQ(seen, (QStringList{"before ", "after x", "before x", "after "}));
}

TEST(FQAdditionalData, ControlWritesWaitForTheLastUnlock) {
    TFQAddDataLine field;
    // The lock is a counter: without a lock an unlock raises, and after two locks two unlocks are
    // accepted and the third raises. Callers must therefore pair them exactly.
    EXPECT_THROW(field.UnlockWriteToControl(), EFQInternal);
    field.LockWriteToControl();
    field.LockWriteToControl();
    field.UnlockWriteToControl();
    field.UnlockWriteToControl();
    EXPECT_THROW(field.UnlockWriteToControl(), EFQInternal);

    auto control = std::make_unique<QObject>();
    auto label = std::make_unique<QObject>();
    field.Controls()->Add(control.get());
    field.AddLabel(control.get(), label.get());
    EXPECT_TRUE(field.Controls()->LabelIsInList(label.get()));
    // The label goes first, while its control is still registered, since Item(0) would not exist
    // afterwards. Both entries vanish through the destruction of the objects, without a removal
    // call, so no dead pointer stays in the list.
    label.reset();
    EXPECT_EQ(field.Controls()->Item(0)->LabelCount(), 0);
    control.reset();
    EXPECT_EQ(field.Controls()->Count(), 0);
}

// ---- names --------------------------------------------------------------------------

TEST(FQAdditionalDatas, DuplicateNamesGetTheLowestFreeNumber) {
    TFQAdditionalDatas list;
    TFQAdditionalData* a = list.Add(TFQAddDataStr::ClassInfo());
    TFQAdditionalData* b = list.Add(TFQAddDataInt::ClassInfo());
    TFQAdditionalData* c = list.Add(TFQAddDataMemo::ClassInfo());
    a->SetName(QStringLiteral("Projekt"));
    // Names are compared without regard to case, but the spelling given is kept. "Projekt" is
    // taken, so "PROJEKT" becomes "PROJEKT0". The next "projekt" finds 0 taken too and becomes
    // "projekt1".
    b->SetName(QStringLiteral("PROJEKT"));
    c->SetName(QStringLiteral("projekt"));
    EXPECT_EQ(a->Name(), QStringLiteral("Projekt"));
    EXPECT_EQ(b->Name(), QStringLiteral("PROJEKT0"));
    EXPECT_EQ(c->Name(), QStringLiteral("projekt1"));
    // The field still bears its old name while the new one is tested.
    a->SetName(QStringLiteral("projekt"));
    // The field's own "Projekt" counts as taken, and 0 and 1 belong to the other two, so 2 is the
    // lowest number left.
    EXPECT_EQ(a->Name(), QStringLiteral("projekt2"));
    // Inside a list an empty name is ignored and the former name stays.
    a->SetName(QString());
    EXPECT_EQ(a->Name(), QStringLiteral("projekt2"));
    // Outside a list the name is stored as it is.
    TFQAddDataStr alone;
    alone.SetName(QStringLiteral("Projekt"));
    EXPECT_EQ(alone.Name(), QStringLiteral("Projekt"));

    // FindName begins a search that FindNext carries on without arguments, so the two calls belong
    // together in this order. The single match at index 1 leaves nothing for FindNext.
    EXPECT_EQ(list.FindName(QStringLiteral("PROJEKT0")), 1);
    EXPECT_EQ(list.FindNext(), -1);
    EXPECT_EQ(list.FindName(QString()), -1);
    // The second argument asks for exact case. "projekt0" differs from "PROJEKT0" only in case, so
    // it is found with false and missed with true.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("projekt0"), true), -1);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("projekt0"), false), 1);
}

// ---- structure ----------------------------------------------------------------------

TEST(FQAdditionalDatas, StructuralEditsKeepOrderAndChangeKindKeepsTheDefinition) {
    TFQAdditionalDatas list;
    auto* text = qobject_cast<TFQAddDataStr*>(list.Add(TFQAddDataStr::ClassInfo()));
    text->SetName(QStringLiteral("Kunde"));
    text->SetCaption(QStringLiteral("Kundenname"));
    text->SetShortCaption(QStringLiteral("KN"));
    text->SetNote(QStringLiteral("wichtig"));
    text->SetData(QStringLiteral("ACME"));
    SetFormulaText(text, QStringLiteral("'x'"));
    text->SetWantSaveValue(true);
    // A position beyond the end appends: 99 in a list of one field puts the line at index 1.
    TFQAdditionalData* line = list.Insert(TFQAddDataLine::ClassInfo(), 99);
    EXPECT_EQ(list.Items(1), line);
    // With two entries the valid targets are 0 and 1, so 2 is refused and nothing moves. The next
    // call brings the line to the front, which shifts the text field to index 1 for the change of
    // kind below.
    EXPECT_FALSE(list.Move(0, 2));
    EXPECT_TRUE(list.Move(1, 0));
    EXPECT_EQ(list.Items(0), line);

    EXPECT_FALSE(list.ChangeType(5, TFQAddDataInt::ClassInfo()));
    // The entry at this index becomes an object of another class, so it is fetched anew from the
    // list. The old text pointer must not be used from here on.
    ASSERT_TRUE(list.ChangeType(1, TFQAddDataInt::ClassInfo()));
    auto* number = qobject_cast<TFQAddDataInt*>(list.Items(1));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Name(), QStringLiteral("Kunde"));
    EXPECT_EQ(number->Caption(), QStringLiteral("Kundenname"));
    EXPECT_EQ(number->ShortCaption(), QStringLiteral("KN"));
    EXPECT_EQ(number->Formula()->Formula(), QStringLiteral("'x'"));
    EXPECT_TRUE(number->WantSaveValue());
    // The value and the note are not carried over: "ACME" gives way to the new field's 0 and
    // "wichtig" to no note. Captions, formula and WantSaveValue are.
    EXPECT_EQ(number->Data(), 0);
    EXPECT_EQ(number->GetNote(), QString());
    EXPECT_EQ(list.Count(), 2);
}

TEST(FQAdditionalDatas, ListenersHearOfDefinitionChangesWhenTheOutermostBracketCloses) {
    TFQAdditionalDatas list;
    QObject panel;
    int edits = 0;
    int afterDef = 0;
    // The second argument would listen for changes of values and is left out here. The third hears
    // of changes to the definition, with the list itself as sender.
    list.AddControlMsg(&panel, nullptr, [&](QObject* sender) {
        EXPECT_EQ(sender, &list);
        ++edits;
    });
    struct TCounter : QObject {
        int* Count = nullptr;
        void Hit(QObject*) { ++*Count; }
    } counter;
    counter.Count = &afterDef;
    list.OnAfterDefChange()->Add(&counter, &TCounter::Hit);

    // An empty list, nothing pending: only marked.
    list.Clear();
    // Clearing an empty list still raises OnAfterDefChange, but the registered listener is not
    // called because there was no pending change to report.
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(afterDef, 1);

    list.Add(TFQAddDataStr::ClassInfo());
    list.Add(TFQAddDataInt::ClassInfo());
    // The two Add calls have already notified, so both counters start anew. Clear then removes two
    // fields but reports once, because the removals share one bracket.
    edits = 0;
    afterDef = 0;
    list.Clear();
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(afterDef, 1);
    EXPECT_EQ(list.Count(), 0);
}

TEST(FQAdditionalDatas, ListingFiltersByEveryPartOfTheFilter) {
    TFQAdditionalDatas list;
    const struct {
        const char* Name;
        const char* Caption;
        const char* Short;
    } fields[] = {{"P1", "Pumpe Nord", "PN"}, {"P2", "Pumpe Sued", "PS"}, {"V1", "Ventil", ""}};
    for (const auto& f : fields) {
        auto* field = qobject_cast<TFQAddDataStr*>(list.Add(TFQAddDataStr::ClassInfo()));
        field->SetName(QString::fromUtf8(f.Name));
        field->SetCaption(QString::fromUtf8(f.Caption));
        field->SetShortCaption(QString::fromUtf8(f.Short));
    }
    list.Add(TFQAddDataLine::ClassInfo());
    TAddDataLines lines;
    // The filter is split at the semicolon, and a field must match both parts, without regard to
    // case or the blank after the separator. "Pumpe Sued" matches "pumpe" but not "nord", so P1
    // alone is left.
    list.GetAsStringList(lines, QStringLiteral("pumpe; nord"), plkCaptionName, false,
                         QStringLiteral(";"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, QStringLiteral("Pumpe Nord - PN [P1]"));
    EXPECT_EQ(lines[0].second, list.Items(0));

    // Without a filter text nothing is held back. The size is 3 and not 4, so the call replaces
    // the line left by the previous one instead of adding to it.
    list.GetAsStringList(lines, QString(), plkCaption, true, QString());
    ASSERT_EQ(lines.size(), 3u); // the line has no caption
    EXPECT_EQ(lines[2].first, QStringLiteral("Ventil"));
    list.GetAsStringList(lines, QStringLiteral("v1"), plkName, false, QString());
    ASSERT_EQ(lines.size(), 1u);
}

// ---- formulas -----------------------------------------------------------------------

namespace {

// A pump document that is active and reports to a container.
struct FormulaPump : TActiveDocument<TPumpDocument> {
    FormulaPump() { document.Forget(); }
};

} // namespace

TEST(FQAdditionalDatas, FormulaFieldShowsItsValueAfterTheDocumentsLastCalculation) {
    FormulaPump pump;
    TFQAdditionalDatas* list = pump.document.AdditionalDatas();
    ASSERT_NE(list, nullptr);
    // The list knows the document it belongs to. Formulas look up items such as 'Power' there, and
    // a formula's restriction to certain modules is judged against it.
    EXPECT_EQ(list->SuperCalcModule(), &pump.document);
    auto* power = qobject_cast<TFQAddDataFloat*>(list->Add(TFQAddDataFloat::ClassInfo()));
    power->SetName(QStringLiteral("Leistung"));
    SetFormulaText(power, QStringLiteral("param('Power') * 10"));
    auto* fixed = qobject_cast<TFQAddDataFloat*>(list->Add(TFQAddDataFloat::ClassInfo()));
    fixed->SetData(5);
    // WantSaveValue makes the value part of the definition. The formula would give 42 after the
    // calculation, but the field must keep the 5 set above.
    fixed->SetWantSaveValue(true);
    SetFormulaText(fixed, QStringLiteral("param('Power')"));

    int afterLast = 0;
    pump.document.AfterLastCalculate = [&](QObject*) {
        // The formulas have run when the document reports the end of the cycle.
        EXPECT_EQ(power->Data(), 420);
        ++afterLast;
    };
    // This edit starts the whole cycle: a flow of 21 gives a power of 42, and the formula
    // multiplies it to 420. The callback must see that result already, and must run once.
    pump.document.Flow()->SetText(QStringLiteral("21"));
    EXPECT_EQ(pump.document.Power()->GetText(), QStringLiteral("42"));
    EXPECT_EQ(power->DataStr(), QStringLiteral("420"));
    EXPECT_EQ(afterLast, 1);
    // Its value belongs to the definition.
    EXPECT_EQ(fixed->Data(), 5);
}

TEST(FQAdditionalDatas, FormulaThatFailsBecomesTheFieldsErrorText) {
    FormulaPump pump;
    auto* field = pump.document.AdditionalDatas()->Add(TStrictStr::ClassInfo());
    SetFormulaText(field, QStringLiteral("param('Unbekannt')"));
    field->Storno();
    EXPECT_TRUE(field->DataStr().startsWith(QStringLiteral("Fehler: ")))
        << field->DataStr().toStdString();
    // The prefix "Fehler: " has 8 characters, so a longer text shows that a message follows it.
    EXPECT_GT(field->DataStr().size(), 8);

    // Outside a document no item exists; the integer kind shows no number.
    TFQAdditionalDatas alone;
    auto* number = qobject_cast<TFQAddDataInt*>(alone.Add(TFQAddDataInt::ClassInfo()));
    // The 3 makes the failure visible. The formula cannot find 'Power', so the result record holds
    // the undefined value, and the field falls to 0 instead of keeping its old number.
    number->SetData(3);
    SetFormulaText(number, QStringLiteral("param('Power')"));
    alone.CalcFormulas();
    EXPECT_TRUE(MathUtil::IsNA(number->ValRec().FValFloat));
    EXPECT_EQ(number->Data(), 0);
}

TEST(FQAdditionalDatas, FormulaThatNeverSettlesStopsAfterBoundedPasses) {
    TFQAdditionalDatas list;
    // TRestlessStr declares no Q_OBJECT, so qobject_cast is not available for it. The static_cast
    // rests on the kind's factory having created exactly this type.
    auto* field = static_cast<TRestlessStr*>(list.Add(TRestlessStr::ClassInfo()));
    SetFormulaText(field, QStringLiteral("1"));
    // Setting the formula may already have evaluated it, so the count begins here.
    field->Evaluations = 0;
    list.CalcFormulas();
    // With one field in the list the upper bound is 1 + 1 = 2, so both checks together demand
    // exactly two passes. The first changes the value and calls for a second, and the bound stops
    // it there.
    EXPECT_GE(field->Evaluations, 2);
    EXPECT_LE(field->Evaluations, list.Count() + 1);
}

TEST(FQAdditionalDatas, FormulaForOtherKindsOfCalculationHidesTheField) {
    FormulaPump pump;
    auto* field = qobject_cast<TFQAddDataStr*>(
        pump.document.AdditionalDatas()->Add(TFQAddDataStr::ClassInfo()));
    TFQFormula formula;
    formula.SetFormula(QStringLiteral("'x'"));
    formula.SetWantAllModules(false);
    TStringList modules;
    modules.Add(QStringLiteral("TOtherDocument"));
    formula.SetModules(&modules);
    field->SetFormula(&formula);
    EXPECT_TRUE(field->WantHideParameter());
    // The module name is matched without regard to case. The longer list has to be handed on
    // twice, to the formula and then to the field, before the field is asked again.
    modules.Add(QStringLiteral("tpumpdocument"));
    formula.SetModules(&modules);
    field->SetFormula(&formula);
    EXPECT_FALSE(field->WantHideParameter());

    // A list of no document shows every field.
    TFQAdditionalDatas alone;
    auto* free = qobject_cast<TFQAddDataStr*>(alone.Add(TFQAddDataStr::ClassInfo()));
    modules.Clear();
    modules.Add(QStringLiteral("TOtherDocument"));
    formula.SetModules(&modules);
    free->SetFormula(&formula);
    EXPECT_FALSE(free->WantHideParameter());
}

// ---- the list in a file -------------------------------------------------------------

TEST(FQAdditionalDatas, ListRoundTripsThroughItsTag) {
    TFQAdditionalDatas list;
    auto* text = qobject_cast<TFQAddDataStr*>(list.Add(TFQAddDataStr::ClassInfo()));
    text->SetName(QStringLiteral("Kunde"));
    text->SetData(QStringLiteral("ACME"));
    auto* mark = qobject_cast<TFQAddDataBool*>(list.Add(TFQAddDataBool::ClassInfo()));
    mark->SetName(QStringLiteral("Geprueft"));
    mark->SetData(true);
    list.Add(TFQAddDataLine::ClassInfo())->SetName(QStringLiteral("Linie"));

    TFQFile file;
    list.SaveToTag(CalcTag(file));
    // The tag found below belongs to this file object, so it must stay alive until the list has
    // been read from the tag.
    auto back = ThroughDisk(file);
    TQorBinaryTag* tag = back->CalculationTag()->FindFirstTag(QStringLiteral("AdditionalDatas"),
                                                              nullptr, false, true);
    ASSERT_NE(tag, nullptr);
    // The file itself can find a saved field by name, here in another case than the stored
    // "Kunde".
    EXPECT_NE(back->AddParameterTag(QStringLiteral("kunde")), nullptr);

    TFQAdditionalDatas read;
    // A field is put in before loading to show that LoadFromTag replaces the content: the count
    // must be 3, not 4.
    read.Add(TFQAddDataInt::ClassInfo());
    read.LoadFromTag(tag);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.Items(0)->Name(), QStringLiteral("Kunde"));
    EXPECT_EQ(read.Items(0)->DataStr(), QStringLiteral("ACME"));
    EXPECT_EQ(read.Items(1)->ClassType(), TFQAddDataBool::ClassInfo());
    EXPECT_TRUE(qobject_cast<TFQAddDataBool*>(read.Items(1))->Data());
    EXPECT_EQ(read.Items(2)->ClassType(), TFQAddDataLine::ClassInfo());

    // A tag of no open file is written with the plain attribute kinds.
    TQorBinaryTag loose;
    list.SaveToTag(&loose);
    TFQAdditionalDatas fromLoose;
    fromLoose.LoadFromTag(&loose);
    EXPECT_EQ(fromLoose.Count(), 3);
    EXPECT_EQ(fromLoose.Items(1)->DataStr(), QStringLiteral("ja"));
}

TEST(FQAdditionalDatas, ComponentStreamCarriesTheFieldsAndPassesOverWhatItCannotRead) {
    TFQAdditionalDatas list;
    auto* number = qobject_cast<TFQAddDataInt*>(list.Add(TFQAddDataInt::ClassInfo()));
    number->SetName(QStringLiteral("Auftrag"));
    number->SetData(4711);
    auto* memo = qobject_cast<TFQAddDataMemo*>(list.Add(TFQAddDataMemo::ClassInfo()));
    memo->SetName(QStringLiteral("Notiz"));
    // The reloaded memo is compared with this memo's own DataStr and not with the literal, so the
    // check does not depend on which line break form the memo shows.
    memo->SetDataStr(QStringLiteral("Zeile 1\nZeile 2"));
    SetFormulaText(list.Add(TFQAddDataStr::ClassInfo()), QStringLiteral("1+1"));

    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &list);
    TFQAdditionalDatas read;
    read.Add(TFQAddDataBool::ClassInfo());
    // Writing leaves the stream position at the end, so it must go back to the start before
    // reading.
    stream.SetPosition(0);
    ComponentStream::ReadComponent(stream, &read);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.Items(0)->ClassType(), TFQAddDataInt::ClassInfo());
    EXPECT_EQ(qobject_cast<TFQAddDataInt*>(read.Items(0))->Data(), 4711);
    EXPECT_EQ(read.Items(1)->DataStr(), memo->DataStr());
    EXPECT_EQ(qobject_cast<TFQAddDataCaptions*>(read.Items(2))->Formula()->Formula(),
              QStringLiteral("1+1"));

    // A whole number and a yes/no mark carry their value always, other kinds
    // only when it is not the new field's.
    TFQAdditionalDatas fresh;
    fresh.Add(TFQAddDataInt::ClassInfo());
    fresh.Add(TFQAddDataBool::ClassInfo());
    fresh.Add(TFQAddDataFloat::ClassInfo());
    fresh.Add(TFQAddDataStr::ClassInfo());
    TFQAdditionalData* marked = fresh.Add(TFQAddDataLine::ClassInfo());
    // These two settings depart from a new field's values and so have to appear in the stream. The
    // fields added before them stay untouched and show what is written for a new field.
    marked->SetPermanentlyVisible(cbUnchecked);
    marked->SetWantSaveValue(true);
    TMemoryStream plain;
    ComponentStream::WriteComponent(plain, &fresh);
    // One of the literals below is split after \x0B on purpose: the letters c and b that follow
    // are hex digits and would otherwise be drawn into the escape.
    const QByteArray bytes = plain.Bytes();
    EXPECT_TRUE(bytes.contains("WantSaveValue\x09"));
    // The visibility rule by its member's name, as an identifier.
    EXPECT_TRUE(bytes.contains("PermanentlyVisible\x07\x0B"
                               "cbUnchecked"));
    TFQAdditionalDatas back;
    plain.SetPosition(0);
    ComponentStream::ReadComponent(plain, &back);
    ASSERT_EQ(back.Count(), 5);
    EXPECT_EQ(back.Items(4)->PermanentlyVisible(), cbUnchecked);
    EXPECT_TRUE(back.Items(4)->WantSaveValue());
    // The property name "Data" with its length byte, then integer 0 or false.
    const QByteArray data = QByteArray(1, '\x04') + "Data";
    // Five fields are written, but only the integer and the check box field store a value. The
    // float and the text still have a new field's value, and the line has no Data property.
    EXPECT_EQ(bytes.count(data), 2);
    // Class name, empty component name and Data must follow each other directly, so a new field
    // writes no other property, such as its caption, ahead of its value.
    EXPECT_TRUE(
        bytes.contains("TFQAddDataInt" + QByteArray(1, '\0') + data + QByteArray::fromHex("0200")));
    EXPECT_TRUE(
        bytes.contains("TFQAddDataBool" + QByteArray(1, '\0') + data + QByteArray::fromHex("08")));

    // A stream that names a class that is no field kind and a field with an
    // unknown property: both are passed over, the fields around them stay.
    ComponentStream::TWriteOptions options;
    TMemoryStream mixed;
    {
        // The writer has its own block so that it is finished and destroyed before the stream is
        // rewound and read.
        TWriter writer(mixed, options.TextStyle);
        writer.WriteSignature();
        writer.WriteStr(QStringLiteral("TFQAdditionalDatas"));
        writer.WriteStr(QString());
        writer.WritePropName(QStringLiteral("Items"));
        writer.WriteListBegin();
        // Four entries are announced: the number, a plain QObject, a text field with an unknown
        // property, and the memo. Two of them survive the reading, so the announced count must not
        // be taken as the final one.
        writer.WriteInteger(4);
        writer.WriteComponent(number);
        QObject stranger;
        writer.WriteComponent(&stranger);
        writer.WriteStr(QStringLiteral("TFQAddDataStr"));
        writer.WriteStr(QString());
        writer.WritePropName(QStringLiteral("NoSuchProperty"));
        writer.WriteInteger(1);
        // A component ends with two list ends, one for its properties and one for its children.
        // These close the handwritten text field, and a missing one would shift everything after
        // it.
        writer.WriteListEnd();
        writer.WriteListEnd();
        writer.WriteComponent(memo);
        // The first of these three closes the Items collection, the other two the properties and
        // children of the outer list.
        writer.WriteListEnd();
        writer.WriteListEnd();
        writer.WriteListEnd();
    }
    mixed.SetPosition(0);
    TFQAdditionalDatas partial;
    ComponentStream::ReadComponent(mixed, &partial);
    ASSERT_EQ(partial.Count(), 2);
    EXPECT_EQ(partial.Items(0)->Name(), QStringLiteral("Auftrag"));
    EXPECT_EQ(partial.Items(1)->Name(), QStringLiteral("Notiz"));
}

TEST(FQAdditionalDatas, MissingTagLeavesAnEmptyListAndWritingToNoneIsAnError) {
    TFQAdditionalDatas list;
    list.Add(TFQAddDataInt::ClassInfo());
    // For the list a missing tag means no fields, so the one just added is removed. This differs
    // from a single field, which keeps its values when there is no tag.
    EXPECT_NO_THROW(list.LoadFromTag(nullptr));
    EXPECT_EQ(list.Count(), 0);
    list.Add(TFQAddDataInt::ClassInfo());
    TQorBinaryTag withoutItems;
    EXPECT_NO_THROW(list.LoadFromTag(&withoutItems));
    EXPECT_EQ(list.Count(), 0);
    // Reading must not create the items tag it fails to find, so the tag has no children
    // afterwards.
    EXPECT_EQ(withoutItems.TagCount(), 0);
    EXPECT_THROW(list.SaveToTag(nullptr), Exception);
}

TEST(FQAdditionalDatas, UnknownFieldClassInTheFileIsClassNotFound) {
    for (const char* className : {"TFQAddDataGibtsNicht", "TCalcSwitch", ""}) {
        SCOPED_TRACE(className);
        TFQFile file;
        TQorBinaryTag* tag = CalcTag(file);
        // The items tag does not exist in the new file and is used at once, so the lookup is asked
        // to create it. Lookups after a reload pass false at this place.
        TQorBinaryTag* items = tag->FindFirstTag(QStringLiteral("Items"), nullptr, true, true);
        // A good integer field precedes the bad entry, so the error arises in the middle of the
        // list. Unlike the component stream reader, this path does not pass over an entry whose
        // class it cannot resolve.
        file.AddStrAttr(items->AddTag(QStringLiteral("A"), nullptr, true, true),
                        QStringLiteral("ClassName"), QStringLiteral("TFQAddDataInt"));
        file.AddStrAttr(items->AddTag(QStringLiteral("B"), nullptr, true, true),
                        QStringLiteral("ClassName"), QString::fromUtf8(className));
        TFQAdditionalDatas list;
        EXPECT_THROW(list.LoadFromTag(&file, tag), EClassNotFound);
    }
}

TEST(FQAdditionalDatas, DocumentResetsItsFieldsAndCopiesGivenOnes) {
    FormulaPump pump;
    TFQAdditionalDatas given;
    auto* kept = qobject_cast<TFQAddDataStr*>(given.Add(TFQAddDataStr::ClassInfo()));
    kept->SetName(QStringLiteral("Schema"));
    kept->SetData(QStringLiteral("bleibt"));
    kept->SetWantSaveValue(true);
    auto* reset = qobject_cast<TFQAddDataStr*>(given.Add(TFQAddDataStr::ClassInfo()));
    reset->SetData(QStringLiteral("weg"));
    // The document makes fields of its own with the same content, as the differing pointers below
    // show. The given list keeps its fields and may be changed or destroyed independently.
    pump.document.SetAdditionalDatas(&given);
    TFQAdditionalDatas* own = pump.document.AdditionalDatas();
    ASSERT_EQ(own->Count(), 2);
    EXPECT_NE(own->Items(0), kept);
    EXPECT_EQ(own->Items(0)->DataStr(), QStringLiteral("bleibt"));
    pump.document.Storno();
    // The document resets every field.
    EXPECT_EQ(own->Items(0)->DataStr(), QString());
    EXPECT_EQ(own->Items(1)->DataStr(), QString());
    own->Items(0)->SetDataStr(QStringLiteral("wieder"));
    // Called with false, the list's own Storno leaves the value of the field that was marked with
    // WantSaveValue. The document's Storno above clears that field as well.
    own->Storno(false);
    EXPECT_EQ(own->Items(0)->DataStr(), QStringLiteral("wieder"));
}

TEST(FQAdditionalDatas, FieldChangeRefreshesTheDocumentWithoutCalculating) {
    FormulaPump pump;
    auto* text = qobject_cast<TFQAddDataStr*>(
        pump.document.AdditionalDatas()->Add(TFQAddDataStr::ClassInfo()));
    // Adding the field is a change in itself, so the document is told to forget it before the edit
    // that is to be measured.
    pump.document.Forget();
    int afterLast = 0;
    pump.document.AfterLastCalculate = [&](QObject*) { ++afterLast; };
    text->SetData(QStringLiteral("neu"));
    // A changed field reaches the document as the end of a cycle: one closing report and one undo
    // record, but no run of the calculation.
    EXPECT_EQ(afterLast, 1);
    EXPECT_EQ(pump.document.Main()->Calculations, 0);
    EXPECT_EQ(pump.document.HistoryRecords, 1);
    // The update counter must be back at 0. A remainder would mean that a bracket opened during
    // the change was never closed.
    EXPECT_EQ(pump.document.OwnUpdateCounter(), 0);
}

TEST(FQAdditionalData, CheckBoxControlShowsTheValueAndIsDisabledWhileAFormulaGivesIt) {
    TFQAddDataBool field;
    field.SetCaption(QStringLiteral("Geprueft"));
    QCheckBox box;
    QLineEdit other;
    field.Controls()->Add(&box);
    field.Controls()->Add(&other);
    field.SetData(true);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(box.text(), QStringLiteral("Geprueft"));
    // Not the kind's control: left alone.
    EXPECT_EQ(other.text(), QString());

    box.setChecked(false);
    field.ReadFromControl(&box);
    EXPECT_FALSE(field.Data());
    // The line edit is registered but not the control type of this kind, so reading from it must
    // leave the value alone, just as writing did above.
    field.ReadFromControl(&other);
    EXPECT_FALSE(field.Data());

    SetFormulaText(&field, QStringLiteral("1 = 1"));
    EXPECT_FALSE(box.isEnabled());
    field.SetFormula(nullptr);
    EXPECT_TRUE(box.isEnabled());
}

TEST(FQAdditionalDatas, EveryFieldKeepsItsOwnTagAcrossSaves) {
    TFQAdditionalDatas list;
    // Separator lines often stay unnamed; neither may overwrite the other.
    list.Add(TFQAddDataLine::ClassInfo());
    list.Add(TFQAddDataStr::ClassInfo())->SetDataStr(QStringLiteral("eins"));
    list.Add(TFQAddDataStr::ClassInfo())->SetDataStr(QStringLiteral("zwei"));
    TQorBinaryTag tag;
    list.SaveToTag(&tag);
    TFQAdditionalDatas read;
    read.LoadFromTag(&tag);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.Items(1)->DataStr(), QStringLiteral("eins"));
    EXPECT_EQ(read.Items(2)->DataStr(), QStringLiteral("zwei"));

    // A field deleted since the last save into the same tag stays deleted.
    list.Items(1)->SetName(QStringLiteral("A"));
    // The same tag is saved into repeatedly without being emptied in between, so SaveToTag itself
    // has to drop what an earlier save left. Otherwise the deleted field with "eins" would come
    // back on loading, and "zwei" would not be at index 1.
    list.SaveToTag(&tag);
    list.Delete(1);
    list.SaveToTag(&tag);
    read.LoadFromTag(&tag);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Items(1)->DataStr(), QStringLiteral("zwei"));
}

TEST(FQAdditionalData, PublishedPropertiesComeInTheirStoredOrder) {
    const struct {
        const QMetaObject* Class;
        QStringList Names;
    } cases[] = {
        {&TFQAddDataInt::staticMetaObject,
         {"Name", "Note", "WantSaveValue", "PermanentlyVisible", "Caption", "ShortCaption",
          "Formula", "Data"}},
        {&TFQAddDataMemo::staticMetaObject,
         {"Name", "Note", "WantSaveValue", "PermanentlyVisible", "Caption", "ShortCaption",
          "Formula", "Data"}},
        {&TFQAddDataHeader::staticMetaObject,
         {"Name", "Note", "WantSaveValue", "PermanentlyVisible", "Caption"}},
        {&TFQAddDataLine::staticMetaObject,
         {"Name", "Note", "WantSaveValue", "PermanentlyVisible"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Class->className());
        QStringList names;
        // Starts after QObject's own properties, which skips objectName. Qt lists inherited
        // properties first and then those of the class in order of declaration, so moving a
        // property or changing a base class alters this result.
        for (int i = QObject::staticMetaObject.propertyCount(); i < c.Class->propertyCount(); ++i)
            names.append(QLatin1String(c.Class->property(i).name()));
        EXPECT_EQ(names, c.Names);
    }
    TFQAddDataFloat real;
    // The return value matters: for an undeclared name Qt would only attach a dynamic property and
    // return false, leaving the field unchanged.
    ASSERT_TRUE(real.setProperty("Data", QVariant::fromValue<long double>(2.5L)));
    EXPECT_EQ(real.Data(), 2.5L);
}

TEST(FQAdditionalData, ClearedFormulaIsANewFieldsFormulaAndUnnamedFormulasReadBackUnnamed) {
    TFQAdditionalDatas list;
    auto* field = qobject_cast<TFQAddDataStr*>(list.Add(TFQAddDataStr::ClassInfo()));
    field->SetName(QStringLiteral("N"));
    // The reference field bears the same name, so the formula is the one difference that
    // IsIdenticalDef can find.
    TFQAddDataStr fresh;
    fresh.SetName(QStringLiteral("N"));
    SetFormulaText(field, QStringLiteral("'x'"));
    EXPECT_FALSE(field->IsIdenticalDef(&fresh));
    // Passing null resets the formula rather than removing it: Formula() still returns an object,
    // with neither the text nor the name "F" that the helper had given it.
    field->SetFormula(nullptr);
    EXPECT_EQ(field->Formula()->Name(), QString());
    EXPECT_EQ(field->Formula()->Formula(), QString());
    EXPECT_TRUE(field->IsIdenticalDef(&fresh));

    // Through the calculation file and through the component stream's text form.
    TQorBinaryTag tag;
    list.SaveToTag(&tag);
    TFQAdditionalDatas read;
    read.LoadFromTag(&tag);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(qobject_cast<TFQAddDataCaptions*>(read.Items(0))->Formula()->Name(), QString());
    EXPECT_TRUE(read.Items(0)->IsIdenticalDef(field));
    TFQFormula copy;
    copy.SetXMLStr(field->Formula()->XMLStr());
    EXPECT_EQ(copy.Name(), QString());
}

namespace {

// Counts only the undo records that the document would really keep.
class THistoryPump : public TPumpDocument {
public:
    // Replaces the inherited counting. A call made while history is switched off is left out,
    // which is how the results of formulas within a cycle can change fields without adding
    // records.
    void AddToHistory() override {
        if (GetUseHistory()) ++HistoryRecords;
    }
};

} // namespace

TEST(FQAdditionalDatas, FormulaResultsOfACycleMakeNoUndoRecordsOfTheirOwn) {
    TActiveDocument<THistoryPump> pump;
    THistoryPump& document = pump.document;
    TFQAdditionalDatas* list = document.AdditionalDatas();
    auto* power = qobject_cast<TFQAddDataFloat*>(list->Add(TFQAddDataFloat::ClassInfo()));
    SetFormulaText(power, QStringLiteral("param('Power') * 10"));
    auto* twice = qobject_cast<TFQAddDataFloat*>(list->Add(TFQAddDataFloat::ClassInfo()));
    SetFormulaText(twice, QStringLiteral("param('Power') * 20"));
    document.Forget();
    // The flow of 21 gives a power of 42, from which the two formulas make 420 and 840. Both
    // fields change within this one edit.
    document.Flow()->SetText(QStringLiteral("21"));
    EXPECT_EQ(power->DataStr(), QStringLiteral("420"));
    EXPECT_EQ(twice->DataStr(), QStringLiteral("840"));
    // One edit, one state to go back to: none with only some formulas updated.
    EXPECT_EQ(document.HistoryRecords, 1);
    EXPECT_EQ(document.Main()->Calculations, 1);
    // History must be switched on again once the cycle is over, or later edits would leave no undo
    // record.
    EXPECT_TRUE(document.GetUseHistory());
}

TEST(FQAdditionalDatas, FieldEditAndTheFormulaResultsItCausesAreOneChange) {
    TActiveDocument<THistoryPump> pump;
    THistoryPump& document = pump.document;
    TFQAdditionalDatas* list = document.AdditionalDatas();
    auto* customer = qobject_cast<TFQAddDataStr*>(list->Add(TFQAddDataStr::ClassInfo()));
    customer->SetName(QStringLiteral("Kunde"));
    // The first reads the second, which reads the edited field.
    auto* first = qobject_cast<TFQAddDataStr*>(list->Add(TFQAddDataStr::ClassInfo()));
    SetFormulaText(first, QStringLiteral("addparam('Zweites') & '!'"));
    auto* second = qobject_cast<TFQAddDataStr*>(list->Add(TFQAddDataStr::ClassInfo()));
    second->SetName(QStringLiteral("Zweites"));
    // Taken in list order, one pass is not enough: the first field is computed while 'Zweites'
    // still holds its old value, and only then does this one become "Meier". A further pass turns
    // the first into "Meier!".
    SetFormulaText(second, QStringLiteral("addparam('Kunde')"));
    document.Forget();
    struct TCounter : QObject {
        int Before = 0;
        int After = 0;
        void OnBefore(QObject*) { ++Before; }
        void OnAfter(QObject*) { ++After; }
    } counter;
    list->OnBeforeDataChange()->Add(&counter, &TCounter::OnBefore);
    list->OnAfterDataChange()->Add(&counter, &TCounter::OnAfter);

    // Three fields change through this one call, the edited one and two by formula, yet the list
    // raises its events once before and once after.
    customer->SetData(QStringLiteral("Meier"));
    EXPECT_EQ(second->DataStr(), QStringLiteral("Meier"));
    EXPECT_EQ(first->DataStr(), QStringLiteral("Meier!"));
    EXPECT_EQ(counter.Before, 1);
    EXPECT_EQ(counter.After, 1);
    EXPECT_EQ(document.HistoryRecords, 1);
}

TEST(FQAdditionalDatas, SettingAnEntryTakesOnlyAFieldThatNoListHolds) {
    TFQAdditionalDatas list;
    TFQAdditionalData* first = list.Add(TFQAddDataStr::ClassInfo());
    TFQAdditionalData* second = list.Add(TFQAddDataInt::ClassInfo());
    TFQAdditionalDatas other;
    TFQAdditionalData* foreign = other.Add(TFQAddDataStr::ClassInfo());
    // A field belongs to one list at a time, so a field already held here, one held elsewhere and
    // null are all refused. The checks that follow make sure that a refusal leaves both lists and
    // the field's List() as they were.
    EXPECT_THROW(list.SetItems(0, second), EFQInternal);
    EXPECT_THROW(list.SetItems(0, foreign), EFQInternal);
    EXPECT_THROW(list.SetItems(0, nullptr), EFQInternal);
    EXPECT_EQ(list.Items(0), first);
    EXPECT_EQ(list.Items(1), second);
    EXPECT_EQ(foreign->List(), &other);

    // Setting the field that already stands at this index is allowed and changes nothing.
    list.SetItems(0, first);
    EXPECT_EQ(list.Items(0), first);
    // Created without a list, so it may be taken in. It replaces the entry and belongs to the list
    // from then on, as List() shows, so nothing deletes it here.
    auto* free = TFQAdditionalData::CreateOfClass(TFQAddDataBool::ClassInfo(), nullptr);
    list.SetItems(0, free);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0), free);
    EXPECT_EQ(free->List(), &list);
}

TEST(FQAdditionalDatas, CountsForPrintingSkipEmptyAndHiddenFields) {
    TFQAdditionalDatas list;
    TFQAdditionalData* text = list.Add(TFQAddDataStr::ClassInfo());
    text->SetDataStr(QStringLiteral("x"));
    TFQAdditionalData* blank = list.Add(TFQAddDataStr::ClassInfo());
    blank->SetDataStr(QStringLiteral("  "));
    TFQAdditionalData* line = list.Add(TFQAddDataLine::ClassInfo());
    TFQAdditionalData* number = list.Add(TFQAddDataInt::ClassInfo());
    // The text and the line are made visible. The other two keep the state of a new field, which
    // counts as hidden in the table below.
    text->SetVisible(true);
    line->SetVisible(true);

    // A blank text is something, but it is empty; a line is never empty and holds nothing.
    EXPECT_EQ(list.CountNotEmpty(), 3);
    // The number was never set, but its 0 counts as a value, so the text, the line and the number
    // make 3. Asking for empty fields brings in the blank one, yet visibility still applies: with
    // both flags it is missing because it is hidden.
    const struct {
        bool WantEmpty;
        bool OnlyVisible;
        std::vector<TFQAdditionalData*> Elements;
    } cases[] = {
        {false, false, {text, line, number}},
        {true, false, {text, blank, line, number}},
        {false, true, {text, line}},
        {true, true, {text, line}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.WantEmpty << c.OnlyVisible);
        ASSERT_EQ(list.CountElements(c.WantEmpty, c.OnlyVisible),
                  static_cast<int32_t>(c.Elements.size()));
        // The index counts within the filtered selection, not in the list. With both flags false,
        // element 1 is the line, although it stands at index 2 in the list. One past the end and
        // -1 give null.
        for (size_t i = 0; i < c.Elements.size(); ++i)
            EXPECT_EQ(list.GetElement(static_cast<int32_t>(i), c.WantEmpty, c.OnlyVisible),
                      c.Elements[i]);
        EXPECT_EQ(
            list.GetElement(static_cast<int32_t>(c.Elements.size()), c.WantEmpty, c.OnlyVisible),
            nullptr);
        EXPECT_EQ(list.GetElement(-1, c.WantEmpty, c.OnlyVisible), nullptr);
    }
}

TEST(FQAdditionalDatas, NewItemAndListenersAndControlsOfTheFields) {
    TFQAdditionalDatas list;
    QObject panel;
    int dataChanges = 0;
    list.AddControlMsg(
        &panel,
        [&](QObject* Sender) {
            EXPECT_EQ(Sender, &list);
            ++dataChanges;
        },
        nullptr);
    // A second registration for the same panel is ignored and the first callback stays in force,
    // so this one reports a failure if it is ever called.
    list.AddControlMsg(
        &panel, [&](QObject*) { ADD_FAILURE() << "registered twice"; }, nullptr);
    list.Add(TFQAddDataLine::ClassInfo());
    auto* field = qobject_cast<TFQAddDataStr*>(
        list.AddNewItem(TFQAddDataStr::ClassInfo(), QStringLiteral("Kunde"),
                        QStringLiteral("Kundenname"), QStringLiteral("Kd"), nullptr, 0));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Name(), QStringLiteral("Kunde"));
    EXPECT_EQ(field->Caption(), QStringLiteral("Kundenname"));
    EXPECT_EQ(field->ShortCaption(), QStringLiteral("Kd"));
    EXPECT_GE(dataChanges, 1);

    // Declared after the list and so destroyed before it. The child controls therefore go while
    // the field still exists and can drop them.
    QWidget left;
    QWidget right;
    auto* first = new QLineEdit(&left);
    auto* second = new QLineEdit(&right);
    auto* label = new QLabel(&right);
    field->Controls()->Add(first);
    field->Controls()->Add(second);
    field->AddLabel(second, label);
    EXPECT_EQ(list.IndexOfControl(second), 1);
    // A label is not a control in this lookup, while AddDataOfControl below does find the field
    // through its label.
    EXPECT_EQ(list.IndexOfControl(label), -1);
    EXPECT_EQ(list.AddDataOfControl(label), field);
    EXPECT_EQ(list.AddDataOfControl(&left), nullptr);
    // A field may be shown on several panels at once, and the lookup by parent picks the control
    // that sits on the given one.
    EXPECT_EQ(field->Controls()->ControlOfParent(&right), second);
    EXPECT_EQ(field->Controls()->FQControlOfParent(&left)->Control(), first);
    TAddDataControlLines lines;
    field->GetAnyConnectedWinControls(lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].second, second);
    EXPECT_TRUE(lines[1].first.isEmpty());

    // Controls and labels that go leave the field by themselves.
    delete label;
    EXPECT_EQ(field->Controls()->DataOfControl(second)->LabelCount(), 0);
    // Deleting a child widget by hand takes it out of its parent, so the panel does not delete it
    // a second time at the end.
    delete second;
    EXPECT_EQ(field->Controls()->Count(), 1);
    EXPECT_EQ(field->Controls()->ControlOfParent(&right), nullptr);
    // Writing the value reaches only the controls that are left.
    field->SetData(QStringLiteral("Schulze"));

    list.DelControlMsg(&panel);
    EXPECT_EQ(list.ControlMsgIndexOfControl(&panel), -1);
    // The baseline is taken after the listener has been removed. The explicit DataChange would
    // raise the count if the callback were still registered.
    const int before = dataChanges;
    list.DataChange();
    EXPECT_EQ(dataChanges, before);
}

} // namespace FQAdditionalDataTest
