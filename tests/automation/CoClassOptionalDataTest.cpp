/*
 * Drives the optional data object of a calculation document over D-Bus as a client would, then
 * compares the replies with the document's own fields and with scheme files on disk. The fixture
 * exports one object for one document, points the public scheme folder at a temporary directory
 * and records message boxes in a list. Tests send a call through O, unwrap the reply with Out or
 * PathOf, and then look at the document in the same process. Positions on the bus count from 1,
 * while Items of the document counts from 0. The box hook, the server flag and the folder path
 * outlive a single test, so TearDown sets them back.
 */
#include "automation/CoClassOptionalData.h"
#include "automation/CoClassParameter.h"
#include "automation/ComServerState.h"
#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"
#include "core/windows/UMainOptions.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CoClassOptionalDataTest {

using namespace AutomationBus;
namespace Tlb = COMFluvon11_TLB;

namespace {

const QString cIOptionalData = QStringLiteral("org.fluvon.COMFluvon11.IOptionalData");
const QString cIParameter = QStringLiteral("org.fluvon.COMFluvon11.IParameter");
const QString cIndexMessage = QStringLiteral("Index ausserhalb des zulaessigen Bereichs!");

// A document, its optional data object handed to the client, and a public
// scheme folder of its own; the program runs as the automation server.
class OptionalDataObject : public ServerFixture {
protected:
    // The base comes first because the export below needs its server and its client connection.
    void SetUp() override {
        ServerFixture::SetUp();
        ASSERT_TRUE(fSchemes.isValid());
        // Read before it is overwritten, so that TearDown can put the old folder back.
        fOldPath = UMainOptions::MainOptions()->PublicTemplatePath();
        UMainOptions::MainOptions()->SetPublicTemplatePath(fSchemes.path() + u'/');
        UCheckComServer::CheckComServer().SetIsCOMServer(true);
        // Each text that reaches the hook is noted and answered with No. The lambda holds this
        // fixture's pointer, so it must be taken out again before the fixture goes away.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fBoxes << Content.Text;
            return TModalResult(mrNo);
        });
        fDocument = std::make_unique<TSuperCalcModule>();
        fObject = new TOptionalData(fDocument.get(), nullptr, nullptr, nullptr);
        // The client's own bus name goes with the object, and the returned path is where O finds
        // it.
        fPath = fServer->Export(fObject, fClient->baseService());
    }
    void TearDown() override {
        // The flag is the whole server's.
        ComServerState::SetMuteExceptions(true);
        ServerFixture::TearDown();
        // The document outlives the base's teardown. A test may already have freed it; resetting
        // an empty pointer does nothing.
        fDocument.reset();
        YRKComCtrls::SetMessageDlgHook({});
        UCheckComServer::CheckComServer().SetIsCOMServer(false);
        UMainOptions::MainOptions()->SetPublicTemplatePath(fOldPath);
    }

    // Hands back the raw reply, so a test that expects an error can look at the message type
    // itself.
    QDBusMessage O(const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, fPath, cIOptionalData, Member, Args);
    }
    // An error reply is recorded as a failure but does not stop the test. A reply without
    // arguments gives an invalid QVariant, which reads as false, 0 or an empty string.
    static QVariant Out(const QDBusMessage& Reply) {
        EXPECT_EQ(Reply.type(), QDBusMessage::ReplyMessage) << Reply.errorMessage().toStdString();
        return Reply.arguments().value(0);
    }
    // A D-Bus object path cannot be empty, so "no object" arrives as "/". After an error reply the
    // result is an empty string instead, which does not pass for "/".
    static QString PathOf(const QDBusMessage& Reply) {
        return Out(Reply).value<QDBusObjectPath>().path();
    }
    // The caption is derived from the name: "F1" gets "F1 Text", which LongCaption is later
    // expected to return.
    bool Add(const QString& Name, int32_t Kind) {
        return Out(O(QStringLiteral("AddParam"), {Name, Name + QStringLiteral(" Text"), Kind}))
            .toBool();
    }
    // Each name is followed by CR LF, the last one too; without fields the string is empty.
    QString List() { return Out(O(QStringLiteral("ParamList"))).toString(); }
    int32_t Count() { return Out(O(QStringLiteral("ParamCount"))).toInt(); }
    QString SchemeFile(const QString& Name) const {
        return QDir(fSchemes.path()).filePath(Name + QStringLiteral(".adt"));
    }

    QTemporaryDir fSchemes;
    QString fOldPath;
    QStringList fBoxes;
    // Owned here, so that a test can free the document while the exported object is still
    // reachable.
    std::unique_ptr<TSuperCalcModule> fDocument;
    TOptionalData* fObject = nullptr;
    QString fPath;
};

TEST_F(OptionalDataObject, AddParamMakesOneParameterObjectOfTheKind) {
    EXPECT_TRUE(Add(QStringLiteral("F1"), Tlb::odpkFloat));
    EXPECT_EQ(Count(), 1);
    // One call has to produce both the parameter object and the field in the document.
    EXPECT_EQ(fDocument->AdditionalDatas()->Count(), 1);
    const QString param = PathOf(O(QStringLiteral("ParamByName"), {QStringLiteral("F1")}));
    ASSERT_NE(param, QStringLiteral("/"));
    EXPECT_EQ(Out(Call(*fClient, param, cIParameter, QStringLiteral("ODParamType"))).toInt(),
              Tlb::odpkFloat);
    EXPECT_TRUE(Out(Call(*fClient, param, cIParameter, QStringLiteral("IsOptional"))).toBool());
    // Lookup by position and by name must lead to the same exported object, not to a fresh one per
    // call.
    EXPECT_EQ(PathOf(O(QStringLiteral("Params"), {1})), param);
    EXPECT_EQ(Out(Call(*fClient, param, cIParameter, QStringLiteral("LongCaption"))).toString(),
              QStringLiteral("F1 Text"));

    // Kind 9 is no kind: nothing is added.
    EXPECT_FALSE(Add(QStringLiteral("X"), 9));
    EXPECT_FALSE(Add(QStringLiteral("Y"), -1));
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(List(), QStringLiteral("F1\r\n"));
    EXPECT_EQ(Out(O(QStringLiteral("IndexOfParam"), {QStringLiteral("F1")})).toInt(), 1);
}

TEST_F(OptionalDataObject, MoveAndChangeReorderAndRetypeTheFields) {
    for (const char* name : {"A", "B", "C"})
        ASSERT_TRUE(Add(QString::fromLatin1(name), Tlb::odpkString));
    // A is taken out, leaving B, C, and goes back in as third: B, C, A. Swapping the two positions
    // would give C, B, A instead.
    EXPECT_TRUE(Out(O(QStringLiteral("MoveParam"), {1, 3})).toBool());
    EXPECT_EQ(List(), QStringLiteral("B\r\nC\r\nA\r\n"));
    // The parameter objects were made again in the new order.
    EXPECT_EQ(Out(Call(*fClient, PathOf(O(QStringLiteral("Params"), {3})), cIParameter,
                       QStringLiteral("LongCaption")))
                  .toString(),
              QStringLiteral("A Text"));
    // With three fields the positions run from 1 to 3, so 0 as the source and 4 as the target are
    // both refused.
    EXPECT_FALSE(Out(O(QStringLiteral("MoveParam"), {0, 1})).toBool());
    EXPECT_FALSE(Out(O(QStringLiteral("MoveParam"), {1, 4})).toBool());
    EXPECT_EQ(List(), QStringLiteral("B\r\nC\r\nA\r\n"));

    // The headline kind on a string field changes the kind.
    EXPECT_TRUE(Out(O(QStringLiteral("ChangeParam"),
                      {1, QStringLiteral("Kopf"), QStringLiteral("Oben"), int(Tlb::odpkHeadLine)}))
                    .toBool());
    // Position 1 on the bus is Items(0), the former B. It is fetched after the call because the
    // new kind is a field of another class.
    TFQAdditionalData* head = fDocument->AdditionalDatas()->Items(0);
    ASSERT_NE(qobject_cast<TFQAddDataHeader*>(head), nullptr);
    EXPECT_EQ(head->Name(), QStringLiteral("Kopf"));
    EXPECT_EQ(qobject_cast<TFQAddDataHeader*>(head)->Caption(), QStringLiteral("Oben"));
    const QString param = PathOf(O(QStringLiteral("Params"), {1}));
    EXPECT_EQ(Out(Call(*fClient, param, cIParameter, QStringLiteral("ODParamType"))).toInt(),
              Tlb::odpkHeadLine);

    // Its own kind: renamed and captioned, the same field.
    TFQAdditionalData* c = fDocument->AdditionalDatas()->Items(1);
    EXPECT_TRUE(Out(O(QStringLiteral("ChangeParam"),
                      {2, QStringLiteral("C2"), QStringLiteral("Neu"), int(Tlb::odpkString)}))
                    .toBool());
    // The same pointer as before the call shows that the field was edited in place and not
    // replaced.
    EXPECT_EQ(fDocument->AdditionalDatas()->Items(1), c);
    EXPECT_EQ(c->Name(), QStringLiteral("C2"));
    EXPECT_EQ(qobject_cast<TFQAddDataStr*>(c)->Caption(), QStringLiteral("Neu"));

    // An unknown kind fails and changes nothing.
    const QDBusMessage bad =
        O(QStringLiteral("ChangeParam"), {2, QStringLiteral("C3"), QString(), 9});
    // Unlike AddParam, which answers false for an unknown kind, this call replies with an error.
    // That is why the reply does not go through Out.
    EXPECT_EQ(bad.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(c->Name(), QStringLiteral("C2"));
    EXPECT_EQ(List(), QStringLiteral("Kopf\r\nC2\r\nA\r\n"));
}

TEST_F(OptionalDataObject, PositionsOutsideTheFieldsShowTheIndexMessageOnlyUnmuted) {
    ASSERT_TRUE(Add(QStringLiteral("F1"), Tlb::odpkInteger));
    EXPECT_EQ(PathOf(O(QStringLiteral("Params"), {0})), QStringLiteral("/"));
    EXPECT_EQ(PathOf(O(QStringLiteral("Params"), {2})), QStringLiteral("/"));
    EXPECT_FALSE(Out(O(QStringLiteral("DeleteParam"), {2})).toBool());
    // Muting is in force at the start, so the three failed calls above leave no text behind.
    EXPECT_TRUE(fBoxes.isEmpty());

    // Set directly on the object, not over the bus. TearDown mutes again for the tests that
    // follow.
    fObject->SetMuteExceptions(false);
    EXPECT_EQ(PathOf(O(QStringLiteral("Params"), {0})), QStringLiteral("/"));
    EXPECT_EQ(PathOf(O(QStringLiteral("ParamByName"), {QStringLiteral("Nix")})),
              QStringLiteral("/"));
    EXPECT_FALSE(Out(O(QStringLiteral("ClearParam"), {5})).toBool());
    // One box per failed call: position 0, the unknown name, and position 5 where there is one
    // field.
    EXPECT_EQ(fBoxes, QStringList({cIndexMessage, cIndexMessage, cIndexMessage}));
    // IndexOfParam never shows it.
    EXPECT_EQ(Out(O(QStringLiteral("IndexOfParam"), {QStringLiteral("Nix")})).toInt(), -1);
    EXPECT_EQ(fBoxes.size(), 3);
}

TEST_F(OptionalDataObject, DeleteClearAndClearAllChangeFieldsAndValues) {
    ASSERT_TRUE(Add(QStringLiteral("S"), Tlb::odpkString));
    ASSERT_TRUE(Add(QStringLiteral("I"), Tlb::odpkInteger));
    ASSERT_TRUE(Add(QStringLiteral("T"), Tlb::odpkString));
    auto* s = qobject_cast<TFQAddDataStr*>(fDocument->AdditionalDatas()->Items(0));
    auto* t = qobject_cast<TFQAddDataStr*>(fDocument->AdditionalDatas()->Items(2));
    // Stops here if a cast failed, since both pointers are used from now on.
    ASSERT_TRUE(s && t);
    s->SetData(QStringLiteral("eins"));
    t->SetData(QStringLiteral("drei"));
    t->SetWantSaveValue(true);

    EXPECT_TRUE(Out(O(QStringLiteral("ClearParam"), {1})).toBool());
    EXPECT_EQ(s->Data(), QString());
    // Filled again so that ClearAll has two values to remove, one of them marked to be kept.
    s->SetData(QStringLiteral("eins"));
    // Also the values kept as defaults go.
    EXPECT_TRUE(Out(O(QStringLiteral("ClearAll"))).toBool());
    EXPECT_EQ(s->Data(), QString());
    EXPECT_EQ(t->Data(), QString());

    EXPECT_TRUE(Out(O(QStringLiteral("DeleteParam"), {2})).toBool());
    // Removing position 2 takes out I, and T moves up from 3 to 2.
    EXPECT_EQ(List(), QStringLiteral("S\r\nT\r\n"));
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(Out(O(QStringLiteral("DeleteAll"))).toBool());
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(List(), QString());
}

TEST_F(OptionalDataObject, AfterTheDocumentIsFreedOnlyTheLastCountRemains) {
    ASSERT_TRUE(Add(QStringLiteral("A"), Tlb::odpkString));
    ASSERT_TRUE(Add(QStringLiteral("B"), Tlb::odpkBoolean));
    // Fetched while the document is alive, to be called after it is gone.
    const QString held = PathOf(O(QStringLiteral("Params"), {1}));
    // SaveAs returns no value, so a successful reply unwraps to a null QVariant.
    ASSERT_TRUE(Out(O(QStringLiteral("SaveAs"), {QStringLiteral("Alt"), false})).isNull());
    // Without this the last check of the test would also hold if the file had never been written.
    ASSERT_TRUE(QFile::exists(SchemeFile(QStringLiteral("Alt"))));

    fDocument.reset();
    // The count still answers 2 although the list below is already empty.
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(List(), QString());
    EXPECT_FALSE(Add(QStringLiteral("C"), Tlb::odpkString));
    EXPECT_FALSE(Out(O(QStringLiteral("ClearAll"))).toBool());
    EXPECT_EQ(Out(O(QStringLiteral("IndexOfParam"), {QStringLiteral("A")})).toInt(), -1);
    EXPECT_EQ(PathOf(O(QStringLiteral("Params"), {1})), QStringLiteral("/"));
    // A parameter object held from before fails instead of reaching the field.
    EXPECT_EQ(Call(*fClient, held, cIParameter, QStringLiteral("Text")).type(),
              QDBusMessage::ErrorMessage);

    // Deleting a scheme needs no document.
    O(QStringLiteral("DeleteTemplate"), {QStringLiteral("Alt"), false});
    EXPECT_FALSE(QFile::exists(SchemeFile(QStringLiteral("Alt"))));
}

TEST_F(OptionalDataObject, SchemesAreSavedOverwrittenWithoutABoxMergedAndKeptInTheirFolder) {
    ASSERT_TRUE(Add(QStringLiteral("Erster"), Tlb::odpkString));
    // With false as the second argument the file lands in the public folder, here the temporary
    // one.
    O(QStringLiteral("SaveAs"), {QStringLiteral("Plan"), false});
    const QString file = SchemeFile(QStringLiteral("Plan"));
    ASSERT_TRUE(QFile::exists(file));

    // Over the existing scheme: written as the call says, nobody asked.
    ASSERT_TRUE(Add(QStringLiteral("Zweiter"), Tlb::odpkFloat));
    Out(O(QStringLiteral("SaveAs"), {QStringLiteral("Plan"), false}));
    EXPECT_TRUE(fBoxes.isEmpty());
    TFQAdditionalDatas stored;
    ASSERT_TRUE(stored.LoadFromFile(file, false));
    // Read straight from disk: 2 fields mean the second save replaced the first, which held one.
    EXPECT_EQ(stored.Count(), 2);

    // Merged into another document.
    auto other = std::make_unique<TSuperCalcModule>();
    auto* merging = new TOptionalData(other.get(), nullptr, nullptr, nullptr);
    const QString mergingPath = fServer->Export(merging, fClient->baseService());
    EXPECT_TRUE(Out(Call(*fClient, mergingPath, cIOptionalData, QStringLiteral("AddTemplate"),
                         {QStringLiteral("Plan"), false}))
                    .toBool());
    EXPECT_EQ(
        Out(Call(*fClient, mergingPath, cIOptionalData, QStringLiteral("ParamList"))).toString(),
        QStringLiteral("Erster\r\nZweiter\r\n"));
    EXPECT_EQ(
        Out(Call(*fClient, mergingPath, cIOptionalData, QStringLiteral("ParamCount"))).toInt(), 2);
    // A scheme that does not exist is answered with false, not with an error.
    EXPECT_FALSE(Out(Call(*fClient, mergingPath, cIOptionalData, QStringLiteral("AddTemplate"),
                          {QStringLiteral("Fehlt"), false}))
                     .toBool());
    // The second document is destroyed when the test body ends, before TearDown runs, so its
    // object is released first.
    fServer->Release(merging, fClient->baseService());

    // A name with a path names no file of the scheme folder.
    for (const QString& name : {QStringLiteral("../Plan"), QStringLiteral("/tmp/Plan")}) {
        // One name climbs out of the folder and one is absolute; saving and deleting must refuse
        // both with an error.
        EXPECT_EQ(O(QStringLiteral("SaveAs"), {name, false}).type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(O(QStringLiteral("DeleteTemplate"), {name, false}).type(),
                  QDBusMessage::ErrorMessage);
    }
    EXPECT_TRUE(QFile::exists(file));
    // Exactly one file remains, so the refused calls neither removed the scheme nor left another
    // file beside it.
    EXPECT_EQ(QDir(fSchemes.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("Plan.adt")}));
}

} // namespace

} // namespace CoClassOptionalDataTest
