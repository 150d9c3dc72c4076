/*
 * Calls the formula automation objects over D-Bus as a client would and checks the replies against
 * the formula files on disk. The fixture writes a public file with two formulas and exports one
 * TFormulas object, whose path is the starting point of the calls. Formula and Add reply with
 * further object paths, which the tests keep across changes to see which ones still answer. The
 * template path and the dialog hook belong to the whole process, so setup redirects them and
 * teardown puts them back.
 */
#include "automation/CoClassFormulas.h"
#include "base/forms/YRKComCtrls.h"
#include "base/declarations/BasicDecl.h"
#include "core/document/Paths.h"
#include "core/document/UFQFormula.h"
#include "core/windows/UMainOptions.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusObjectPath>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CoClassFormulasTest {

using namespace AutomationBus;

namespace {

const QString cFailed = QString::fromLatin1(ComServ::cErrorFailed);
const QString cIFormulas = QStringLiteral("org.fluvon.COMFluvon11.IFormulas");
const QString cIFormula = QStringLiteral("org.fluvon.COMFluvon11.IFormula");

// A public formula file with two formulas, the formulas object of the
// application over it, handed to the client.
class FormulaObjects : public ServerFixture {
protected:
    void SetUp() override {
        // Has to run first, because fServer and fClient used below come from ServerFixture.
        ServerFixture::SetUp();
        ASSERT_TRUE(fPublic.isValid());
        fOldPath = UMainOptions::MainOptions()->PublicTemplatePath();
        UMainOptions::MainOptions()->SetPublicTemplatePath(fPublic.path() + u'/');
        // The next statement deletes this file, so its path is checked first; a failed ASSERT
        // leaves SetUp before anything is removed.
        ASSERT_TRUE(UFQFormula::FormulaFileName(true).startsWith(
            QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
        QFile::remove(UFQFormula::FormulaFileName(true));
        // Answers message dialogs with mrOk, so that none waits for a user while the test runs.
        YRKComCtrls::SetMessageDlgHook(
            [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrOk); });
        {
            // The list has a block of its own and is gone before TFormulas is made, so the object
            // can learn of both formulas only through the saved file.
            TFQFormulaList file(tsPublicOnly);
            file.Add(QStringLiteral("Eins"))->SetFormula(QStringLiteral("1 + 1"));
            file.Add(QStringLiteral("Zwei"))->SetFormula(QStringLiteral("2 * 2"));
            file.Save();
        }
        fObject = new TFormulas(nullptr);
        fFormulas = fServer->Export(fObject, fClient->baseService());
    }
    void TearDown() override {
        // The server is taken down first, while the dialog hook and the temporary template folder
        // are still in place.
        ServerFixture::TearDown();
        YRKComCtrls::SetMessageDlgHook({});
        QFile::remove(UFQFormula::FormulaFileName(true));
        // The options object outlives the test, and without this it would keep pointing into the
        // folder that fPublic deletes with the fixture.
        UMainOptions::MainOptions()->SetPublicTemplatePath(fOldPath);
    }

    QDBusMessage Formulas(const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, fFormulas, cIFormulas, Member, Args);
    }
    QDBusMessage Formula(const QString& Path, const QString& Member,
                         const QVariantList& Args = {}) {
        return Call(*fClient, Path, cIFormula, Member, Args);
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A reply
    // without arguments gives an invalid QVariant, so the caller goes on and the test still counts
    // as failed.
    static QVariant Out(const QDBusMessage& Reply) {
        EXPECT_EQ(Reply.type(), QDBusMessage::ReplyMessage) << Reply.errorMessage().toStdString();
        return Reply.arguments().value(0);
    }
    // A reply value that is no object path converts to an empty one, so the result is then an
    // empty string.
    static QString PathOf(const QDBusMessage& Reply) {
        return Out(Reply).value<QDBusObjectPath>().path();
    }
    int Count() { return Out(Formulas(QStringLiteral("FormulaCount"))).toInt(); }
    // Takes two calls: the first turns the position, counted from 1, into an object path, the
    // second reads the name from the object there.
    QString NameAt(int Index) {
        return Out(Formula(PathOf(Formulas(QStringLiteral("Formula"), {Index})),
                           QStringLiteral("Name")))
            .toString();
    }
    // The error name is compared as well, so an error that arrives under another name does not
    // pass as the refusal meant here.
    static void ExpectFailed(const QDBusMessage& Reply) {
        EXPECT_EQ(Reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(Reply.errorName(), cFailed);
        EXPECT_FALSE(Reply.errorMessage().isEmpty());
    }

    // Deletes itself and the public formula file in it when the fixture is destroyed, which is
    // after TearDown.
    QTemporaryDir fPublic;
    QString fOldPath;
    TFormulas* fObject = nullptr;
    QString fFormulas;
};

TEST_F(FormulaObjects, ListTheFormulasOfTheFilesAndFailOutsideTheList) {
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(NameAt(1), QStringLiteral("Eins"));
    EXPECT_EQ(NameAt(2), QStringLiteral("Zwei"));
    const QString first = PathOf(Formulas(QStringLiteral("Formula"), {1}));
    EXPECT_EQ(Out(Formula(first, QStringLiteral("Formula"))).toString(), QStringLiteral("1 + 1"));
    EXPECT_FALSE(Out(Formula(first, QStringLiteral("IsPrivate"))).toBool());
    EXPECT_FALSE(Out(Formula(first, QStringLiteral("IsEmpty"))).toBool());
    EXPECT_TRUE(Out(Formula(first, QStringLiteral("GUID"))).toString().startsWith(u'{'));
    // Positions run from 1 to the count. With two formulas, 0 and 3 lie just outside either end,
    // and both reading and deleting must fail there without changing the list.
    ExpectFailed(Formulas(QStringLiteral("Formula"), {0}));
    ExpectFailed(Formulas(QStringLiteral("Formula"), {3}));
    ExpectFailed(Formulas(QStringLiteral("Delete"), {0}));
    ExpectFailed(Formulas(QStringLiteral("Delete"), {3}));
    EXPECT_EQ(Count(), 2);
}

TEST_F(FormulaObjects, AddAppendsAFormulaOfNoFileUnderTheGivenOrTheDefaultName) {
    // An empty name is replaced by the default one, and the blanks around the formula text are
    // dropped, so " x " reads back as "x".
    const QString added =
        PathOf(Formulas(QStringLiteral("Add"), {QString(), QStringLiteral(" x ")}));
    ASSERT_EQ(Count(), 3);
    // Asking for the last position gives the path that Add returned, so the same formula is not
    // exported a second time under another path.
    EXPECT_EQ(PathOf(Formulas(QStringLiteral("Formula"), {Count()})), added);
    EXPECT_EQ(Out(Formula(added, QStringLiteral("Name"))).toString(),
              QStringLiteral("Neue Formel"));
    EXPECT_EQ(Out(Formula(added, QStringLiteral("Formula"))).toString(), QStringLiteral("x"));
    EXPECT_FALSE(Out(Formula(added, QStringLiteral("IsPrivate"))).toBool());

    Formulas(QStringLiteral("Add"), {QStringLiteral("Doppelt"), QStringLiteral("1")});
    // Add reloads the files: the unstored first formula is gone again.
    Formulas(QStringLiteral("Add"), {QStringLiteral("Doppelt"), QStringLiteral("2")});
    // Three formulas have been added by now, yet the count is two from the files plus the latest
    // one, 3 and not 5.
    ASSERT_EQ(Count(), 3);
    // Writes the value the property already has, just to get the formula stored. The next Add then
    // reloads three formulas and appends the fourth.
    Out(Formula(PathOf(Formulas(QStringLiteral("Formula"), {3})), QStringLiteral("SetIsPrivate"),
                {false}));
    Formulas(QStringLiteral("Add"), {QStringLiteral("Doppelt"), QStringLiteral("3")});
    ASSERT_EQ(Count(), 4);
    // Names need not be unique: the stored formula and the new one are both called Doppelt.
    EXPECT_EQ(NameAt(3), QStringLiteral("Doppelt"));
    EXPECT_EQ(NameAt(4), QStringLiteral("Doppelt"));
    // The earlier object's formula was freed by the reload.
    ExpectFailed(Formula(added, QStringLiteral("Name")));
}

TEST_F(FormulaObjects, DeleteIsNotStoredSoTheNextAddBringsTheFormulaBack) {
    const QString first = PathOf(Formulas(QStringLiteral("Formula"), {1}));
    const QString second = PathOf(Formulas(QStringLiteral("Formula"), {2}));
    // Removes the formula from the list in memory, and the second one moves up to position 1.
    Out(Formulas(QStringLiteral("Delete"), {1}));
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(NameAt(1), QStringLiteral("Zwei"));
    // Objects from before the rebuild fail, also those whose formula is left.
    ExpectFailed(Formula(first, QStringLiteral("Name")));
    // A write is tried as well as a read: had it gone through and stored the shortened list, Eins
    // could not come back below.
    ExpectFailed(Formula(second, QStringLiteral("SetFormula"), {QStringLiteral("9")}));
    Formulas(QStringLiteral("Add"), {QStringLiteral("Neu"), QString()});
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(NameAt(1), QStringLiteral("Eins"));
}

TEST_F(FormulaObjects, WritingPropertiesStoresTheFormulaFiles) {
    const QString first = PathOf(Formulas(QStringLiteral("Formula"), {1}));
    // The line breaks around the text are dropped; the public file holds "3 + 3" at the end of the
    // test.
    Out(Formula(first, QStringLiteral("SetFormula"), {QStringLiteral("\n3 + 3\n")}));
    // False does not last here: after a module name that leaves ModuleStr empty, WantAllModules
    // reads true again.
    Out(Formula(first, QStringLiteral("SetWantAllModules"), {false}));
    Out(Formula(first, QStringLiteral("SetModuleStr"), {QStringLiteral("TKeinDokument")}));
    EXPECT_TRUE(Out(Formula(first, QStringLiteral("WantAllModules"))).toBool());
    EXPECT_EQ(Out(Formula(first, QStringLiteral("ModuleStr"))).toString(), QString());
    // A new name rebuilds the objects, the one held goes on with its formula.
    Out(Formula(first, QStringLiteral("SetName"), {QStringLiteral("Drei")}));
    EXPECT_EQ(Out(Formula(first, QStringLiteral("Name"))).toString(), QStringLiteral("Drei"));
    EXPECT_EQ(NameAt(1), QStringLiteral("Drei"));

    const QString second = PathOf(Formulas(QStringLiteral("Formula"), {2}));
    // Changing this property moves the formula from the public file to the private one, which is
    // why both lists below hold exactly one.
    Out(Formula(second, QStringLiteral("SetIsPrivate"), {true}));
    EXPECT_TRUE(Out(Formula(second, QStringLiteral("IsPrivate"))).toBool());

    // Reads the files anew, so the checks see what was stored and not what the server holds in
    // memory.
    TFQFormulaList publicFile(tsPublicOnly);
    ASSERT_EQ(publicFile.Count(), 1);
    EXPECT_EQ(publicFile.Items(0)->Name(), QStringLiteral("Drei"));
    EXPECT_EQ(publicFile.Items(0)->Formula(), QStringLiteral("3 + 3"));
    EXPECT_TRUE(publicFile.Items(0)->WantAllModules());
    TFQFormulaList privateFile(tsPrivateOnly);
    ASSERT_EQ(privateFile.Count(), 1);
    EXPECT_EQ(privateFile.Items(0)->Name(), QStringLiteral("Zwei"));
}

using MachineWideFormulas = ServerFixture;

// Runs on the plain ServerFixture, because FormulaObjects replaces the public template path and
// this test is about the path the program starts with.
TEST_F(MachineWideFormulas, APublicFormulaLandsInTheFirstDataFolderNotInTheProgramFolder) {
    // The test run's own data folder comes first (see SettingsTestFolders.h).
    const QString first =
        qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts).value(0);
    // An unset variable or one without entries gives an empty text here and must stop the test
    // before it deletes or writes files.
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(first.startsWith(QStringLiteral("/usr"))) << first.toStdString();
    const QString folder = first + QStringLiteral("/fluvon/Templates/");
    TMainOptions* options = UMainOptions::MainOptions();
    ASSERT_EQ(options->PublicTemplatePath(), folder);
    const QString name = QString::fromUtf16(BasicDecl::rs_FormulaFileName.Source);
    const QString shipped = Paths::GetShippedTemplatePath() + name;
    // If the file were there from the start, the later check that the program folder stayed
    // untouched would prove nothing.
    ASSERT_FALSE(QFileInfo::exists(shipped));
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrOk); });
    // Set up before the first write, so the hook and both files are cleared away even when an
    // ASSERT returns early. It is declared after folder and name, which it uses by reference, and
    // so runs before they are destroyed.
    const auto restore = qScopeGuard([&] {
        YRKComCtrls::SetMessageDlgHook({});
        QFile::remove(folder + name);
        QFile::remove(UFQFormula::FormulaFileName(true));
    });
    // Leftovers of an earlier run would be loaded too and spoil the counts of 1 below.
    QFile::remove(folder + name);
    QFile::remove(UFQFormula::FormulaFileName(true));

    auto* object = new TFormulas(nullptr);
    const QString formulas = fServer->Export(object, fClient->baseService());
    const QDBusMessage added = Call(*fClient, formulas, cIFormulas, QStringLiteral("Add"),
                                    {QStringLiteral("Maschinenweit"), QStringLiteral("4 + 4")});
    ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
    const QString formula = added.arguments().value(0).value<QDBusObjectPath>().path();
    // Writing a property stores the formula in its file.
    const QDBusMessage stored =
        Call(*fClient, formula, cIFormula, QStringLiteral("SetIsPrivate"), {false});
    ASSERT_EQ(stored.type(), QDBusMessage::ReplyMessage) << stored.errorMessage().toStdString();

    EXPECT_TRUE(QFileInfo(folder + name).isFile());
    EXPECT_FALSE(QFileInfo::exists(shipped));
    TFQFormulaList publicFile(tsPublicOnly);
    ASSERT_EQ(publicFile.Count(), 1);
    EXPECT_EQ(publicFile.Items(0)->Name(), QStringLiteral("Maschinenweit"));
    EXPECT_EQ(publicFile.Items(0)->Formula(), QStringLiteral("4 + 4"));
    // The server reads it back.
    const QDBusMessage count = Call(*fClient, formulas, cIFormulas, QStringLiteral("FormulaCount"));
    ASSERT_EQ(count.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(count.arguments().value(0).toInt(), 1);
}

TEST_F(FormulaObjects, ObjectsOfTheClassFactoryHaveNoFormulasAndFail) {
    const QString own =
        Out(Create(QStringLiteral("COMFluvon11.Formulas"))).value<QDBusObjectPath>().path();
    // An object the client creates for itself has no formula list behind it, and says so with an
    // error instead of a count of 0.
    ExpectFailed(Call(*fClient, own, cIFormulas, QStringLiteral("FormulaCount")));
    ExpectFailed(Call(*fClient, own, cIFormulas, QStringLiteral("Add"), {QString(), QString()}));
    const QString formula =
        Out(Create(QStringLiteral("COMFluvon11.Formula"))).value<QDBusObjectPath>().path();
    ExpectFailed(Formula(formula, QStringLiteral("Name")));
    // The Tag member needs no formula and still answers, with its value wrapped as a D-Bus
    // variant.
    EXPECT_EQ(Out(Formula(formula, QStringLiteral("Tag"))).userType(), qMetaTypeId<QDBusVariant>());
}

} // namespace

} // namespace CoClassFormulasTest
