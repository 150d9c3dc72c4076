/*
 * Exercises the calculation data object as a client meets it: each fixture test makes bus calls on
 * an exported object over a small vessel document, then checks the replies and the document
 * itself. CalculationDataObject owns the server side: its helpers turn a member name into a call
 * and unpack the reply, while message boxes land in a list instead of on screen.
 * CalculationDataBytes leaves out the bus and drives the conversion of a document to bytes and
 * back directly, mostly with refused input. Both rest on TActive, which wires a document to its
 * message container before activating it. Separators, the mute flag, the outside factor and table
 * and the class table outlive a single test, so what a test changes there has to be put back
 * before it ends.
 */
#include "automation/CoClassCalculationData.h"
#include "automation/CoClassParameter.h"
#include "automation/ComFormatSettings.h"
#include "automation/ComServerState.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FormatSettings.h"
#include "base/units/CalcUnit.h"
#include "core/windows/UMainOptions.h"
#include "tests/automation/AutomationBus.h"
#include "tests/automation/CalculationDataTestDocument.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CoClassCalculationDataTest {

using namespace AutomationBus;
namespace Tlb = COMFluvon11_TLB;

namespace {

const QString cFailed = QString::fromLatin1(ComServ::cErrorFailed);
const QString cICalculationData = QStringLiteral("org.fluvon.COMFluvon11.ICalculationData");
const QString cIParameter = QStringLiteral("org.fluvon.COMFluvon11.IParameter");

// Class descriptions pair a name with a factory, so an object can be made from the class name
// found in a stream. The factory hands the owner on to the constructor, and the new object belongs
// to that owner.
const TClassInfo cVesselMainClass{
    QStringLiteral("TVesselMainModule"), nullptr,
    [](QObject* owner) -> QObject* { return new TVesselMainModule(owner); }};
// Registered for the whole run, since reading a vessel document back has to make its main module
// by name. The probe class below gets a description but no registration here; one test registers
// it for a short scope and depends on it being unknown outside that scope.
const TClassRegistration cVesselMainRegistration(&cVesselMainClass);
const TClassInfo cVesselProbeClass{
    QStringLiteral("TVesselProbe"), nullptr,
    [](QObject* owner) -> QObject* { return new TVesselProbe(owner); }};

// An active document as a calculation sets it up.
template <class TDocument> struct TActive {
    // The order matters: the container is attached and active before Storno and before the
    // document goes active, so messages raised by either step already have somewhere to go.
    TActive() {
        document.SetCalcMessages(&container);
        container.SetActive(true);
        document.Storno();
        document.SetActive(true);
    }
    // Declared before the document, so it is destroyed after it. The document holds a pointer to
    // this container and must not outlive it.
    TCalcMessageContainer container;
    TDocument document;
};

// The decimal separator of the process for one scope, set as a client sets
// it (the clients' numbers follow it, the program's too).
class TDecimalSeparator {
public:
    // All three old values are read in the initializers, before the body changes anything, so the
    // destructor can put back exactly what was there.
    explicit TDecimalSeparator(QChar Separator)
        : fProgram(Rtl::FormatSettings()), fDecimal(ComFormat::DecimalSeparator()),
          fThousand(ComFormat::ThousandSeparator()) {
        ComFormat::SetDecimalSeparator(Separator);
    }
    // The program's settings are restored last and as a whole, so whatever the two setters write
    // into them on the way is overwritten with the saved record.
    ~TDecimalSeparator() {
        ComFormat::SetThousandSeparator(fThousand);
        ComFormat::SetDecimalSeparator(fDecimal);
        Rtl::FormatSettings() = fProgram;
    }
    // A copy would restore the same settings a second time, at the end of some other scope.
    TDecimalSeparator(const TDecimalSeparator&) = delete;
    TDecimalSeparator& operator=(const TDecimalSeparator&) = delete;

private:
    TFormatSettings fProgram;
    QChar fDecimal;
    QChar fThousand;
};

// The fields of one line of the parameter dump: semicolons inside quoted
// texts and escaped characters do not part fields; quotes stay.
QStringList DumpFields(const QString& Line) {
    // Splits in one pass with a single flag for "inside quotes". The line "a;b";1 gives two
    // fields, "a;b" with its quotes and 1, because the first semicolon comes while the flag is
    // set.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < Line.size(); ++i) {
        const QChar c = Line.at(i);
        // A backslash inside quotes takes the next character with it, so an escaped quote does not
        // end the text: in "x\";y" the semicolon stays part of the field. Both characters are
        // kept, and the tests compare the escaped form. A backslash at the very end of the line
        // has no partner and falls through as an ordinary character.
        if (quoted && c == u'\\' && i + 1 < Line.size()) {
            field += c;
            field += Line.at(++i);
            continue;
        }
        if (c == u'"') quoted = !quoted;
        if (c == u';' && !quoted) {
            fields.append(field);
            field.clear();
            continue;
        }
        field += c;
    }
    // The last field has no semicolon after it and is added here. An empty line therefore gives
    // one empty field, and a line ending in a semicolon gives an empty field at its end.
    fields.append(field);
    return fields;
}

// A calculation data object over a vessel document, handed to a client.
class CalculationDataObject : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // Every box is recorded and answered with OK at once, so a test neither blocks on a dialog
        // nor misses one. The hook captures this fixture and has to be removed before the fixture
        // goes.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fBoxes.push_back(Content);
            return TModalResult(mrOk);
        });
        fVessel = std::make_unique<TActive<TVesselDocument>>();
        // The fixture does not delete this object. It is exported for the client under fPath, and
        // a test that releases fPath must not use fData afterwards.
        fData = new TCalculationData(&Document(), nullptr, nullptr, nullptr, nullptr);
        fPath = fServer->Export(fData, fClient->baseService());
    }
    // The server goes first, because the exported object was built on a pointer to the document;
    // only then is the document destroyed. A test may already have reset fVessel, and resetting it
    // again does nothing. The hook is cleared last, so a box shown during the teardown is still
    // caught.
    void TearDown() override {
        // The flag is the whole server's.
        ComServerState::SetMuteExceptions(true);
        ServerFixture::TearDown();
        fVessel.reset();
        YRKComCtrls::SetMessageDlgHook({});
    }

    TVesselDocument& Document() const { return fVessel->document; }
    QDBusMessage D(const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, fPath, cICalculationData, Member, Args);
    }
    QDBusMessage P(const QString& Path, const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, Path, cIParameter, Member, Args);
    }
    // Calls without a result go through here as well, just to check that they succeeded. The check
    // does not stop the test: after an error reply, or one without arguments, the caller gets an
    // invalid variant or whatever the reply carries first.
    static QVariant Out(const QDBusMessage& Reply) {
        EXPECT_EQ(Reply.type(), QDBusMessage::ReplyMessage) << Reply.errorMessage().toStdString();
        return Reply.arguments().value(0);
    }
    // No object comes across the bus as the path "/", which the tests compare with directly.
    static QString PathOf(const QDBusMessage& Reply) {
        return Out(Reply).value<QDBusObjectPath>().path();
    }
    QString NameAt(const QString& Path) { return Out(P(Path, QStringLiteral("Name"))).toString(); }
    void SetParams(const QString& Lines) { Out(D(QStringLiteral("SetMultipleParams"), {Lines})); }
    // Each dump line ends with CR LF, the last one too. Cutting the final pair before the split
    // avoids an empty extra line, so the number of entries is the header plus one per parameter.
    QStringList DumpLines() {
        QString dump = Out(D(QStringLiteral("DetailedParamList"))).toString();
        EXPECT_TRUE(dump.endsWith(QStringLiteral("\r\n")));
        dump.chop(2);
        return dump.split(QStringLiteral("\r\n"));
    }

    std::unique_ptr<TActive<TVesselDocument>> fVessel;
    TCalculationData* fData = nullptr;
    QString fPath;
    std::vector<YRKComCtrls::TMessageDlgContent> fBoxes;
};

TEST_F(CalculationDataObject, ParamsByPositionInNameOrderOrCreationOrder) {
    const auto& sorted = Document().GetCalcItems();
    const auto& created = Document().GetCalcItemsUnsorted();
    ASSERT_GE(sorted.size(), 6u);
    // With the same item first in both orders the checks below could not tell the orders apart, so
    // the test stops here if the document ever changes that way.
    ASSERT_NE(sorted.front().Item, created.front());
    EXPECT_EQ(Out(D(QStringLiteral("ParamCount"))).toInt(), int(sorted.size()));
    EXPECT_TRUE(Out(D(QStringLiteral("WantOrderedList"))).toBool());

    // Outside the range: none, and no box even when not muted.
    fData->SetMuteExceptions(false);
    // Positions count from one: 1 to the number of items are valid, so 0 and the number plus one
    // are the nearest values outside on either side.
    EXPECT_EQ(PathOf(D(QStringLiteral("Params"), {0})), QStringLiteral("/"));
    EXPECT_EQ(PathOf(D(QStringLiteral("Params"), {int(sorted.size()) + 1})), QStringLiteral("/"));
    EXPECT_EQ(PathOf(D(QStringLiteral("ParamByName"), {QStringLiteral("Nichts")})),
              QStringLiteral("/"));
    EXPECT_TRUE(fBoxes.empty());

    const QString first = PathOf(D(QStringLiteral("Params"), {1}));
    // Position 1 maps to element 0 of the name-ordered list.
    EXPECT_EQ(NameAt(first), sorted.front().Name);
    // The objects are made once.
    EXPECT_EQ(PathOf(D(QStringLiteral("Params"), {1})), first);

    Out(D(QStringLiteral("SetWantOrderedList"), {false}));
    EXPECT_FALSE(Out(D(QStringLiteral("WantOrderedList"))).toBool());
    const QString firstCreated = PathOf(D(QStringLiteral("Params"), {1}));
    EXPECT_EQ(NameAt(firstCreated), created.front()->Name());
    // Follows from the precondition above: a different item comes first now, so a different object
    // has to be handed out.
    EXPECT_NE(firstCreated, first);
    // The index still counts in name order.
    const int32_t sortedPosition = Document().CalcItemIndexByName(created.front()->Name());
    // The document counts from zero and the client from one, hence the added 1. The order flag is
    // off at this point, yet the answer still refers to the name order, so it is not a position
    // for Params until the flag is on again.
    EXPECT_EQ(Out(D(QStringLiteral("IndexOfParam"), {created.front()->Name()})).toInt(),
              sortedPosition + 1);
    for (std::size_t i = 0; i < created.size(); ++i)
        EXPECT_EQ(NameAt(PathOf(D(QStringLiteral("Params"), {int(i) + 1}))), created[i]->Name());
    Out(D(QStringLiteral("SetWantOrderedList"), {true}));
    // The object goes with the item and not with the position: first reached as number 1 in
    // creation order, it is found again under its place in the name order.
    EXPECT_EQ(PathOf(D(QStringLiteral("Params"), {sortedPosition + 1})), firstCreated);
}

TEST_F(CalculationDataObject, ParamByNameIgnoresCaseAndUnknownIndexesAnswerMinusOne) {
    const QString p1 = PathOf(D(QStringLiteral("ParamByName"), {QStringLiteral("p1")}));
    EXPECT_EQ(NameAt(p1), QStringLiteral("p1"));
    EXPECT_EQ(PathOf(D(QStringLiteral("ParamByName"), {QStringLiteral("P1")})), p1);
    EXPECT_EQ(PathOf(D(QStringLiteral("ParamByName"), {QStringLiteral("TEMPERATUR")})),
              PathOf(D(QStringLiteral("ParamByName"), {QStringLiteral("Temperatur")})));
    // The lookup of the index ignores case as well: "P1" finds the item named p1.
    EXPECT_EQ(Out(D(QStringLiteral("IndexOfParam"), {QStringLiteral("P1")})).toInt(),
              Document().CalcItemIndexByName(QStringLiteral("p1")) + 1);

    // Muted, as the server starts: no box.
    EXPECT_EQ(Out(D(QStringLiteral("IndexOfParam"), {QStringLiteral("Nichts")})).toInt(), -1);
    EXPECT_TRUE(fBoxes.empty());
    fData->SetMuteExceptions(false);
    // The answer is -1 whether muted or not; the flag decides only about the box. Exactly one box
    // is expected, since the muted call before must not have added any.
    EXPECT_EQ(Out(D(QStringLiteral("IndexOfParam"), {QStringLiteral("Nichts")})).toInt(), -1);
    ASSERT_EQ(fBoxes.size(), 1u);
    EXPECT_EQ(fBoxes[0].Text, QStringLiteral("Index ausserhalb des zulaessigen Bereichs!"));
    EXPECT_EQ(fBoxes[0].DlgType, mtError);
}

TEST_F(CalculationDataObject, AReleasedParameterObjectIsStillHandedOut) {
    const QString first = PathOf(D(QStringLiteral("Params"), {1}));
    const QString p1 = PathOf(D(QStringLiteral("ParamByName"), {QStringLiteral("p1")}));
    const QString object = QString::fromLatin1(ComServ::cObjectInterface);
    // The client gives up its hold on both objects, one obtained by position and one by name, so
    // both ways of handing them out again are covered.
    Out(Call(*fClient, first, object, QStringLiteral("Release")));
    Out(Call(*fClient, p1, object, QStringLiteral("Release")));
    // The calculation data object still holds them: the same objects again.
    EXPECT_EQ(PathOf(D(QStringLiteral("Params"), {1})), first);
    EXPECT_EQ(NameAt(PathOf(D(QStringLiteral("ParamByName"), {QStringLiteral("p1")}))),
              QStringLiteral("p1"));
    EXPECT_EQ(PathOf(D(QStringLiteral("ParamByName"), {QStringLiteral("p1")})), p1);
}

TEST_F(CalculationDataObject, AHeldParameterObjectOutlivesTheCalculationData) {
    const QString p1 = PathOf(D(QStringLiteral("ParamByName"), {QStringLiteral("p1")}));
    Out(Call(*fClient, fPath, QString::fromLatin1(ComServ::cObjectInterface),
             QStringLiteral("Release")));
    // The path no longer leads to an object, which shows that the client's hold was the last one
    // on the calculation data. The parameter object still answers, as the client holds it
    // separately, and goes with its own release.
    ASSERT_EQ(fServer->ObjectOf(fPath), nullptr);
    EXPECT_EQ(NameAt(p1), QStringLiteral("p1"));
    Out(Call(*fClient, p1, QString::fromLatin1(ComServ::cObjectInterface),
             QStringLiteral("Release")));
    EXPECT_EQ(fServer->ObjectOf(p1), nullptr);
}

TEST_F(CalculationDataObject, ParamListFollowsTheChosenOrder) {
    QString byName;
    for (const TCalcItemEntry& entry : Document().GetCalcItems())
        byName += entry.Name + QStringLiteral("\r\n");
    QString byCreation;
    for (const TCalcItem* item : Document().GetCalcItemsUnsorted())
        byCreation += item->Name() + QStringLiteral("\r\n");
    // Guards the test's sense: with equal lists the flag could have no visible effect.
    ASSERT_NE(byName, byCreation);
    EXPECT_EQ(Out(D(QStringLiteral("ParamList"))).toString(), byName);
    Out(D(QStringLiteral("SetWantOrderedList"), {false}));
    EXPECT_EQ(Out(D(QStringLiteral("ParamList"))).toString(), byCreation);
}

TEST_F(CalculationDataObject, SetMultipleParamsSetsNumbersTextsAndSwitches) {
    TVesselDocument& d = Document();
    // Unit 1 is not the basic unit 0, so a value stored without conversion would show up below.
    d.p1()->SetCalcUnitNo(1);
    // Starts away from the status expected later, so the line for this switch has to make a real
    // change.
    d.Richtung()->SetSwitchStatus(2);
    // The lines end in CR LF, LF, a lone CR and nothing at all, and each of them has to count as a
    // line. The spaces and the tab around the text are to be cut off, while the blank inside it
    // stays.
    SetParams(QStringLiteral("p1\t1.5e2\r\n"
                             "Bemerkung\t  Zulauf Nord \t\n"
                             "Richtung\t2\r"
                             "Drossel\tYes\n"
                             "Temperatur\t1,5"));
    const QString p1 = PathOf(D(QStringLiteral("ParamByName"), {QStringLiteral("p1")}));
    // 150 in the unit p1 shows, whatever its basic unit.
    EXPECT_DOUBLE_EQ(Out(P(p1, QStringLiteral("Value"))).toDouble(), 150.0);
    // The item stores its value in the basic unit, so 150 is converted from unit 1 to unit 0 for
    // the comparison. The tolerance covers rounding on the way.
    EXPECT_NEAR(double(d.p1()->GetValue()),
                double(TQuantityArray::ConvertFromTo(qPressureBar, 150.0, 1, 0)), 1e-9);
    EXPECT_EQ(d.p1()->GetInputState(), isUser);
    EXPECT_EQ(d.Bemerkung()->GetText(), QStringLiteral("Zulauf Nord"));
    // A switch line of 2 selects the first state.
    EXPECT_EQ(d.Richtung()->GetSwitchStatus(), 0);
    EXPECT_TRUE(d.Drossel()->GetChecked());
    // "1,5" is no number with a point: the item reads the text itself, which
    // under a point as decimal separator is no value.
    EXPECT_EQ(d.Temperatur()->GetText(), QStringLiteral("1,5"));

    {
        // Under a comma the item reads the same text as 1.5.
        const TDecimalSeparator comma(u',');
        // The number in a switch line is two above the status it selects: 2 gave status 0 before,
        // and 3 gives status 1 here. For a check box "nein" clears, while "Yes", "Ja" and 1 set
        // it.
        SetParams(QStringLiteral("Temperatur\t1,5\nRichtung\t3\nDrossel\tnein"));
        EXPECT_NEAR(double(d.Temperatur()->GetValue()), 1.5, 1e-12);
        EXPECT_EQ(d.Richtung()->GetSwitchStatus(), 1);
        EXPECT_FALSE(d.Drossel()->GetChecked());
    }
    // The switch acts on a calculated document; the outlet follows it.
    SetParams(QStringLiteral("Drossel\tJa\np1\t100"));
    // With the throttle on, the outlet is half the inlet value. Had the switch come too late for
    // the calculation, the outlet would equal p1.
    EXPECT_NEAR(double(d.Austritt()->GetValue()), double(d.p1()->GetValue()) / 2, 1e-9);
}

TEST_F(CalculationDataObject, SetMultipleParamsSkipsWhatIsNoPairOfAnItem) {
    TVesselDocument& d = Document();
    SetParams(QStringLiteral("p1\t5"));
    const QString before = d.p1()->GetText();
    d.Main()->Calculations = 0;
    // Five ways to be no pair: a blank instead of the tab, a tab in front and so an empty name, an
    // empty line, a name without a value, and a name no item has. None of them is an error.
    SetParams(QStringLiteral("p1 7\n\tp1\t7\n\np1\nNichts\t7\n"));
    EXPECT_EQ(d.p1()->GetText(), before);
    // The counter of open update brackets is back at zero, so the document calculates normally
    // after the call.
    EXPECT_EQ(d.OwnUpdateCounter(), 0);
}

TEST_F(CalculationDataObject, SetMultipleParamsCalculatesOnce) {
    TVesselDocument& d = Document();
    d.Main()->Calculations = 0;
    // Four lines, with p1 set twice, still cost a single calculation. It comes after the last
    // line, because the outlet matches the value p1 ends with.
    SetParams(QStringLiteral("p1\t4\nTemperatur\t20\nBemerkung\tA\np1\t6"));
    EXPECT_EQ(d.Main()->Calculations, 1);
    EXPECT_NEAR(double(d.Austritt()->GetValue()), double(d.p1()->GetValue()), 1e-9);
    EXPECT_EQ(d.OwnUpdateCounter(), 0);
}

// The same lines again take up what the calculation reads from outside the
// document and changed since, unseen by the document.
TEST_F(CalculationDataObject, TheSameLinesAgainTakeUpWhatChangedOutsideTheDocument) {
    TVesselDocument& d = Document();
    d.SetUseHistory(true);
    const QString lines = QStringLiteral("p1\t4\nTemperatur\t20\n");
    // The first set changes values and the following ones are repeats, so the document has settled
    // by the time the outside factor changes.
    for (int i = 0; i < 3; ++i)
        SetParams(lines);
    EXPECT_NEAR(double(d.Austritt()->GetValue()), 4.0, 1e-12);
    TVesselMainModule::SetOutsideFactor(2);
    SetParams(lines);
    // The factor is static and would carry over into other tests. The document keeps its result: 4
    // times the factor 2 gives the 8 expected below.
    TVesselMainModule::SetOutsideFactor(1);
    EXPECT_NEAR(double(d.Austritt()->GetValue()), 8.0, 1e-12);
}

// A repeat that was seen to change nothing is only recorded, as often as it
// comes; a change outside the document after such a repeat (a record of a
// table the calculation reads edited, the program options changed) makes the
// next repeat calculate again. Once a repeat was seen to change nothing with
// what is outside now, the next one is only recorded again.
TEST_F(CalculationDataObject, AChangeOutsideTheDocumentAfterARecordedRepeatIsTakenUp) {
    TVesselDocument& d = Document();
    d.SetUseHistory(true);
    TClientDataSet table;
    table.FieldDefs().Add(QStringLiteral("Faktor"), ftFloat);
    table.CreateDataSet();
    table.Append();
    table.FieldByName(QStringLiteral("Faktor"))->SetAsFloat(1);
    table.Post();
    TVesselMainModule::OutsideTable = &table;
    // The pointer is static and the table is local, so it has to be cleared on every way out. The
    // guard is declared after the table and therefore runs before the table is destroyed.
    const auto noTable = qScopeGuard([] { TVesselMainModule::OutsideTable = nullptr; });
    const QString lines = QStringLiteral("p1\t4\nTemperatur\t20\n");
    // Sends the lines once more and tells whether that went without a calculation. Either way it
    // insists on exactly one more recorded state, so a repeat that is skipped still counts as an
    // undo step.
    const auto recordedOnly = [&] {
        const int calculations = d.Main()->Calculations;
        const uint64_t states = d.StatesRecorded();
        SetParams(lines);
        EXPECT_EQ(d.StatesRecorded(), states + 1) << "one undo step a set";
        return d.Main()->Calculations == calculations;
    };
    for (int i = 0; i < 3; ++i)
        SetParams(lines);
    EXPECT_TRUE(recordedOnly());
    EXPECT_NEAR(double(d.Austritt()->GetValue()), 4.0, 1e-12);

    table.Edit();
    table.FieldByName(QStringLiteral("Faktor"))->SetAsFloat(3);
    table.Post();
    EXPECT_FALSE(recordedOnly()) << "a record of the table edited";
    EXPECT_NEAR(double(d.Austritt()->GetValue()), 12.0, 1e-12);
    // The repeat just before calculated and changed the outlet from 4 to 12, so it could not show
    // that nothing changes. This one calculates again, finds the same 12, and from then on repeats
    // are just recorded.
    EXPECT_FALSE(recordedOnly()) << "the repeat that shows the document stays";
    EXPECT_TRUE(recordedOnly());
    EXPECT_NEAR(double(d.Austritt()->GetValue()), 12.0, 1e-12);

    // Reloaded or filtered anew, a table counts as changed too.
    table.SetFiltered(true);
    table.SetFiltered(false);
    // One calculation is enough here, unlike after the edit: the factor is still 3, the outlet
    // stays at 12, and this repeat already shows that nothing changes.
    EXPECT_FALSE(recordedOnly()) << "the table filtered and back";
    EXPECT_TRUE(recordedOnly()) << "the same result: the next repeat is recorded";

    TMainOptions* options = UMainOptions::MainOptions();
    const bool warning = options->OldFileWarning();
    options->SetOldFileWarning(!warning);
    // A changed option makes the next repeat calculate even though the outlet stays at 12. Setting
    // it back is a change of its own and costs another calculation, and it also leaves the shared
    // options as they were.
    EXPECT_FALSE(recordedOnly()) << "an option changed";
    options->SetOldFileWarning(warning);
    EXPECT_FALSE(recordedOnly()) << "the option back";
    EXPECT_TRUE(recordedOnly());
    EXPECT_NEAR(double(d.Austritt()->GetValue()), 12.0, 1e-12);
}

TEST_F(CalculationDataObject, AFailingLineFailsTheCallAndClosesTheBracket) {
    TVesselDocument& d = Document();
    SetParams(QStringLiteral("Temperatur\t10"));
    d.Main()->Calculations = 0;
    const QDBusMessage reply = D(QStringLiteral("SetMultipleParams"),
                                 {QStringLiteral("p1\t7\nBemerkung\tkaputt\nTemperatur\t30")});
    // Stops here if the call succeeded, because the error name and text below belong to an error
    // reply.
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), cFailed);
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Bemerkung nicht zulaessig"));
    // The line before stays set and was calculated; the one after never came.
    EXPECT_EQ(d.p1()->GetText(), QStringLiteral("7"));
    EXPECT_NEAR(double(d.Temperatur()->GetValue()), 10.0, 1e-12);
    EXPECT_EQ(d.OwnUpdateCounter(), 0);
    // The one calculation comes from closing the bracket on the way out with the error, and it
    // takes in the p1 of 7 set before the failing line.
    EXPECT_EQ(d.Main()->Calculations, 1);
    EXPECT_NEAR(double(d.Austritt()->GetValue()), double(d.p1()->GetValue()), 1e-9);
    // A failure after a switch line, with the bracket opened again, as well.
    const QDBusMessage afterSwitch =
        D(QStringLiteral("SetMultipleParams"), {QStringLiteral("Drossel\t1\nBemerkung\tkaputt")});
    EXPECT_EQ(afterSwitch.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(d.OwnUpdateCounter(), 0);
}

TEST_F(CalculationDataObject, SetMultipleUnitsChangesOnlyUnitsOfTheQuantity) {
    TVesselDocument& d = Document();
    SetParams(QStringLiteral("p1\t3"));
    // The stored value is compared exactly at the end, without a tolerance: changing the unit
    // shown must not touch it, not even by rounding.
    const Extended stored = d.p1()->GetValue();
    const int32_t unit = d.p1()->GetCalcUnitNo();
    // Picks a unit that differs from the current one in any case: 2 if the unit is 1, otherwise 1.
    const QString second = TQuantityArray::GetUnitName(qPressureBar, unit == 1 ? 2 : 1);
    const QString temperatureUnit = TQuantityArray::GetUnitName(qTemperature, 2);

    // A unit of another quantity, an unknown name and a text item: nothing.
    Out(D(QStringLiteral("SetMultipleUnits"),
          {QStringLiteral("p1\t") + temperatureUnit + QStringLiteral("\nNichts\tbar\nBemerkung\t") +
           second}));
    EXPECT_EQ(d.p1()->GetCalcUnitNo(), unit);

    // The blank before the unit's name is cut off like the blanks around a text in
    // SetMultipleParams.
    Out(D(
        QStringLiteral("SetMultipleUnits"),
        {QStringLiteral("p1\t ") + second + QStringLiteral("\r\nTemperatur\t") + temperatureUnit}));
    EXPECT_EQ(d.p1()->GetCalcUnitNo(), unit == 1 ? 2 : 1);
    EXPECT_EQ(d.Temperatur()->GetCalcUnitNo(), 2);
    EXPECT_EQ(d.p1()->GetValue(), stored);
}

TEST_F(CalculationDataObject, DetailedParamListHeaderNamesThe33Columns) {
    const QStringList lines = DumpLines();
    ASSERT_FALSE(lines.isEmpty());
    const QStringList header = DumpFields(lines.front());
    ASSERT_EQ(header.size(), 33);
    for (const QString& name : header) {
        EXPECT_TRUE(name.startsWith(u'"') && name.endsWith(u'"')) << name.toStdString();
        // Longer than two characters means that there is a name between the quotes.
        EXPECT_GT(name.size(), 2);
    }
    EXPECT_EQ(header.front(), QStringLiteral("\"ParamName\""));
    // The comma is part of the column's name, so a reader looking columns up by name has to
    // include it.
    EXPECT_EQ(header[12], QStringLiteral("\"SwitchState,\""));
    EXPECT_EQ(header[26], QStringLiteral("\"OOPramType\""));
    EXPECT_EQ(header.back(), QStringLiteral("\"DetailLevel\""));
    EXPECT_EQ(lines.size(), Out(D(QStringLiteral("ParamCount"))).toInt() + 1);
}

TEST_F(CalculationDataObject, DetailedParamListQuotesTextsAndWritesEveryParameter) {
    TVesselDocument& d = Document();
    const TDecimalSeparator comma(u',');
    d.p1()->SetCalcUnitNo(0);
    SetParams(QStringLiteral("p1\t1.5\nDrossel\tJa\nRichtung\t3"));
    d.p1()->GetStringListNotes()->SetText(QStringLiteral("Zeile 1\r\nZeile 2"));
    d.Bemerkung()->SetCaption(QStringLiteral("Wert \"A\" in C:\\Daten; neu"));
    d.Bemerkung()->GetStringListNotes()->SetText(QStringLiteral("a\nb"));

    Out(D(QStringLiteral("SetWantOrderedList"), {false}));
    const QStringList lines = DumpLines();
    const auto& created = d.GetCalcItemsUnsorted();
    ASSERT_EQ(lines.size(), int(created.size()) + 1);
    QHash<QString, QStringList> byName;
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = DumpFields(lines[i]);
        // Checked before any column is read by its index. A quote or semicolon written without
        // escaping would change this number.
        ASSERT_EQ(fields.size(), 33) << lines[i].toStdString();
        // In creation order, as Params gives them.
        EXPECT_EQ(fields[0], u'"' + created[std::size_t(i - 1)]->Name() + u'"');
        EXPECT_EQ(fields[25], QStringLiteral("False"));
        EXPECT_EQ(fields[26], QStringLiteral("0"));
        byName.insert(created[std::size_t(i - 1)]->Name(), fields);
    }

    const QStringList p1 = byName.value(QStringLiteral("p1"));
    ASSERT_EQ(p1.size(), 33);
    EXPECT_EQ(p1[1], QString::number(Tlb::ptParameter));
    // The value went in as 1.5 with a point and comes out with the comma set for this scope.
    EXPECT_EQ(p1[6], QStringLiteral("1,5"));
    // Quantities and units are listed counting from one, so unit 0 appears as 1 in column 11.
    EXPECT_EQ(p1[9], QString::number(int(qPressureBar) + 1));
    EXPECT_EQ(p1[11], QStringLiteral("1"));
    EXPECT_EQ(p1[10], u'"' + TQuantityArray::GetUnitName(qPressureBar, 0) + u'"');
    EXPECT_EQ(p1[13], QString::number(Tlb::isUser));
    // A line break in the notes becomes a backslash and the letter n, which keeps each parameter
    // on one line of the dump. CR LF here and the plain LF of the other item give the same two
    // characters.
    EXPECT_EQ(p1[16], QStringLiteral("\"Zeile 1\\nZeile 2\""));
    EXPECT_EQ(p1[24], QStringLiteral("True"));

    const QStringList remark = byName.value(QStringLiteral("Bemerkung"));
    ASSERT_EQ(remark.size(), 33);
    EXPECT_EQ(remark[1], QString::number(Tlb::ptString));
    // Quotes and backslashes each get a backslash in front. The semicolon needs none, since the
    // quotes around the text protect it.
    EXPECT_EQ(remark[2], QStringLiteral("\"Wert \\\"A\\\" in C:\\\\Daten; neu\""));
    EXPECT_EQ(remark[16], QStringLiteral("\"a\\nb\""));

    const QStringList throttle = byName.value(QStringLiteral("Drossel"));
    ASSERT_EQ(throttle.size(), 33);
    EXPECT_EQ(throttle[1], QString::number(Tlb::ptSwitch));
    // Switch states are listed counting from one as well. The line "Richtung 3" selected status 1,
    // which appears as 2, so the number in the dump differs from the one a set line takes.
    EXPECT_EQ(throttle[12], QStringLiteral("2"));
    EXPECT_EQ(byName.value(QStringLiteral("Richtung")).value(12), QStringLiteral("2"));
}

TEST_F(CalculationDataObject, DetailedParamListFailsOnceTheDocumentIsGone) {
    // The document goes while the client still holds the calculation data object, which then has
    // to answer without it. The lists fail as calls, but the count still gives an answer.
    fVessel.reset();
    const QDBusMessage reply = D(QStringLiteral("DetailedParamList"));
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), cFailed);
    EXPECT_EQ(D(QStringLiteral("ParamList")).type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(Out(D(QStringLiteral("ParamCount"))).toInt(), int(fData->ParamCount()));
}

// The bytes as a client holds them: a byte array in a variant that crossed
// the bus both ways reads back into another document.
TEST_F(CalculationDataObject, BytesThatCrossedTheBusReadBack) {
    Document().p1()->SetText(QStringLiteral("12"));
    Document().Bemerkung()->SetText(QStringLiteral("über den Bus"));
    fData->SetTag(CoClassCalculationData::DocumentToBytes(&Document()));
    const QVariant held = Out(D(QStringLiteral("Tag"))).value<QDBusVariant>().variant();
    ASSERT_EQ(held.metaType(), QMetaType::fromType<QByteArray>());
    // Emptying the tag makes sure that the bytes read below are the ones the client sent back, and
    // not those left from before.
    fData->SetTag(QVariant());
    // A variant argument travels wrapped in a QDBusVariant, just as the reply above had to be
    // unwrapped.
    Out(D(QStringLiteral("SetTag"), {QVariant::fromValue(QDBusVariant(held))}));

    TActive<TVesselDocument> target;
    CoClassCalculationData::BytesToDocument(fData->Tag(), &target.document);
    EXPECT_EQ(target.document.p1()->GetText(), QStringLiteral("12"));
    EXPECT_EQ(target.document.Bemerkung()->GetText(), QStringLiteral("über den Bus"));
}

// The document as bytes and back.
class CalculationDataBytes : public ::testing::Test {
protected:
    void Fill(TVesselDocument& D) {
        D.Identifier()->SetText(QStringLiteral("B-7 Vorlage"));
        D.p1()->SetCalcUnitNo(1);
        D.p1()->SetText(QStringLiteral("8"));
        D.Temperatur()->SetText(QStringLiteral("40"));
        D.Bemerkung()->SetText(QStringLiteral("mit \"Haube\""));
        D.Drossel()->SetChecked(true);
        D.Richtung()->SetSwitchStatus(2);
    }
    // The document's state without its undo history, which every read extends.
    static QByteArray State(TVesselDocument& D) {
        D.ClearHistory();
        return CoClassCalculationData::DocumentToBytes(&D);
    }
    // Takes the state before and after the refused read and compares the bytes, so a half-applied
    // stream shows wherever it left a trace. The document must also be active again with no
    // bracket open. Only an Exception counts as a refusal; anything else thrown leaves this
    // function and fails the test.
    static void ExpectRefused(const QVariant& Data, TVesselDocument& Target,
                              const QString& Reason) {
        const QByteArray before = State(Target);
        try {
            CoClassCalculationData::BytesToDocument(Data, &Target);
            ADD_FAILURE() << "read";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(Reason)) << e.Message().toStdString();
        }
        EXPECT_EQ(State(Target), before);
        EXPECT_TRUE(Target.GetActive());
        EXPECT_EQ(Target.OwnUpdateCounter(), 0);
    }
};

TEST_F(CalculationDataBytes, ReadAndPutBackGivesAnEqualDocument) {
    TActive<TVesselDocument> source;
    Fill(source.document);
    const QByteArray bytes = State(source.document);
    ASSERT_TRUE(bytes.startsWith("TPF0"));

    TActive<TVesselDocument> target;
    CoClassCalculationData::BytesToDocument(QVariant(bytes), &target.document);
    TVesselDocument& d = target.document;
    EXPECT_EQ(d.Identifier()->GetText(), QStringLiteral("B-7 Vorlage"));
    EXPECT_EQ(d.p1()->GetCalcUnitNo(), 1);
    EXPECT_EQ(d.p1()->GetValue(), source.document.p1()->GetValue());
    EXPECT_EQ(d.Bemerkung()->GetText(), QStringLiteral("mit \"Haube\""));
    EXPECT_TRUE(d.Drossel()->GetChecked());
    // The stream keeps the status as it is, without the offset of the set lines: 2 goes in and 2
    // comes out.
    EXPECT_EQ(d.Richtung()->GetSwitchStatus(), 2);
    EXPECT_NEAR(double(d.Austritt()->GetValue()), double(d.p1()->GetValue()) / 2, 1e-9);
    // Writing the copy again must give the same bytes, which also covers whatever the single
    // checks above leave out.
    EXPECT_EQ(State(d), bytes);
    EXPECT_TRUE(d.GetActive());
}

TEST_F(CalculationDataBytes, AStreamThatDoesNotFitLeavesTheDocumentUnchanged) {
    TActive<TVesselDocument> source;
    Fill(source.document);
    const QByteArray bytes = CoClassCalculationData::DocumentToBytes(&source.document);
    TActive<TTankDocument> tank;
    const QByteArray tankBytes = CoClassCalculationData::DocumentToBytes(&tank.document);

    // The tag of the version number's value made unknown.
    QByteArray garbled = bytes;
    const qsizetype version = garbled.indexOf("VersionNo");
    ASSERT_GT(version, 0);
    // The name has nine characters, so this is the byte right behind it, where the value begins.
    // The check before rules out -1, the answer for a name not found.
    garbled[version + 9] = char(0xEE);
    QByteArray wrongSignature = bytes;
    wrongSignature[0] = 'X';
    // A text's length beyond the end of the array.
    QByteArray overlong = bytes;
    const qsizetype text = overlong.indexOf("B-7 Vorlage");
    ASSERT_GT(text, 2);
    // The byte before the text holds its length, 11 here. It now claims 127, while the cut below
    // leaves 20 bytes from the start of the text, so reading it would run past the end.
    overlong[text - 1] = char(0x7F);
    overlong.truncate(text + 20);

    const QString damaged = QStringLiteral("beschädigt");
    const QString noStream = QStringLiteral("kein Datenstrom");
    // Three kinds of refusal are told apart by the message: a damaged stream, data that is no
    // stream at all, and a sound stream that does not belong here. The two zero bytes are given
    // with their length, because a plain C string would end at the first one. The last case holds
    // the same bytes as a text and fails by its type.
    const struct {
        const char* Name;
        QVariant Data;
        QString Reason;
    } cases[] = {
        {"garbled", QVariant(garbled), damaged},
        {"truncated", QVariant(bytes.left(bytes.size() - 7)), damaged},
        {"half", QVariant(bytes.left(bytes.size() / 2)), damaged},
        {"overlong text", QVariant(overlong), damaged},
        {"signature", QVariant(wrongSignature), noStream},
        {"empty", QVariant(QByteArray()), noStream},
        {"bytes after the stream", QVariant(bytes + QByteArray("\x00\x00", 2)),
         QStringLiteral("weitere Bytes")},
        {"another document class", QVariant(tankBytes), QStringLiteral("TTankDocument")},
        {"no array", QVariant(QString::fromLatin1(bytes)), QStringLiteral("Feld von Bytes")},
    };
    // One target serves all cases, so each refusal also has to leave it fit for the next read. Its
    // p1 of 3 differs from the 8 in the source, which makes a value taken over visible.
    TActive<TVesselDocument> target;
    target.document.p1()->SetText(QStringLiteral("3"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectRefused(c.Data, target.document, c.Reason);
        EXPECT_EQ(target.document.p1()->GetText(), QStringLiteral("3"));
    }
}

TEST_F(CalculationDataBytes, AClassOutsideTheClassTableIsNotMade) {
    QByteArray bytes;
    {
        // Registered before the source document is made and gone after it, at the closing brace.
        // The bytes outlive the scope, so they are read back when the class is unknown again.
        const TClassRegistration probeKnown(&cVesselProbeClass);
        TActive<TVesselDocument> source;
        Fill(source.document);
        // The document owns the probe as a child object, so it is written into the stream and
        // destroyed with the document.
        auto* probe = new TVesselProbe(&source.document);
        probe->setObjectName(QStringLiteral("Probe"));
        probe->SetDepth(4);
        bytes = CoClassCalculationData::DocumentToBytes(&source.document);
        // Without the class name in the bytes, the refusal below would prove nothing about unknown
        // classes.
        ASSERT_TRUE(bytes.contains("TVesselProbe"));
    }
    TActive<TVesselDocument> target;
    target.document.p1()->SetText(QStringLiteral("3"));
    ExpectRefused(QVariant(bytes), target.document, QStringLiteral("beschädigt"));
    EXPECT_EQ(target.document.p1()->GetText(), QStringLiteral("3"));
    // No probe may be left among the target's children, so the refused read has not added one on
    // the way.
    EXPECT_EQ(target.document.findChild<TVesselProbe*>(), nullptr);
}

} // namespace

} // namespace CoClassCalculationDataTest
