// The concentrations object as a client drives it over the bus: the 21
// natural-gas components and their concentration types, the scheme lists of
// the public and the private folder, storing, loading and deleting schemes,
// and gas and liquid mixtures through the hidden mixture editor.
#include "automation/CoClassConcentrations.h"
#include "automation/ComServerState.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/dmAGA.h"
#include "core/substances/dmGasMix.h"
#include "core/substances/fEditGasMixConcentration.h"
#include "core/windows/UMainOptions.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CoClassConcentrationsTest {

using namespace AutomationBus;
namespace TLB = COMFluvon11_TLB;

namespace {

// Refused calls are recognised by this D-Bus error name, so a test can tell a refusal from an
// ordinary reply that merely answers false.
const QString cFailed = QString::fromLatin1(ComServ::cErrorFailed);
// The private folder is not a temporary directory of the fixture, so these files are removed by
// name before and after each test.
const QStringList cStoreFiles = {QStringLiteral("AGA.CDS"), QStringLiteral("GERGErrors.CDS"),
                                 QStringLiteral("GasMix.CDS"), QStringLiteral("LiqMix.CDS")};

// Fresh stores over a public folder of the test and the private template
// folder of the test run, and one concentrations object made by a client.
class ConcentrationsObject : public ServerFixture {
protected:
    // The stores, paths and rights are all in place before the client creates its object in the
    // last step. The settings replaced here are kept in the fSaved and fOld members, and TearDown
    // puts them back.
    void SetUp() override {
        ServerFixture::SetUp();
        ASSERT_TRUE(fPublic.isValid());
        TMainOptions* options = UMainOptions::MainOptions();
        fPrivateFolder = options->GetPrivateTemplatePath();
        ASSERT_FALSE(fPrivateFolder.isEmpty());
        ASSERT_TRUE(QDir().mkpath(fPrivateFolder));
        // Schemes left by an earlier run would be counted and listed with those of the test, and
        // expectations such as three private schemes would no longer hold.
        RemoveStoreFiles();
        fOldPublic = options->PublicTemplatePath();
        options->SetPublicTemplatePath(PublicFolder());
        // The rights are copied before Init works on the same objects; afterwards the earlier
        // state could no longer be read from the options.
        fSavedPublicRights = options->PermissionsPublic();
        fSavedPrivateRights = options->PermissionsPrivate();
        options->PermissionsPublic().Init(PublicFolder());
        options->PermissionsPrivate().Init(fPrivateFolder);
        CDSSubstances::Initialize();
        CDSSubstances::CDSSubstance()->FillNamesList();
        // Each setter hands back the store that was in use until now. The new ones are members of
        // the fixture, so the old pointers must be set again before the fixture is destroyed.
        fSavedAGA = dmAGA::SetCDSAGA(&fAGA);
        fSavedGas = dmGasMix::SetCDSMixGas(&fGas);
        fSavedLiquid = dmGasMix::SetCDSMixLiq(&fLiquid);
        // While muted, a failing call shows up as an error reply and opens no message box. Tests
        // that want the box switch this off themselves.
        ComServerState::SetMuteExceptions(true);
        // No box waits for a user here: the text is recorded and the answer is OK. Where the box
        // is a question, as on saving a gas whose sum is off, that answer counts as consent.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fBoxes << Content.Text;
            return TModalResult(mrOk);
        });
        fObject = PathOf(Create(QStringLiteral("COMFluvon11.Concentrations")));
        ASSERT_FALSE(fObject.isEmpty());
    }
    void TearDown() override {
        // The server frees the object, and with it its editor, before the stores go.
        ServerFixture::TearDown();
        // The hook captured this fixture by pointer and must not outlive it.
        YRKComCtrls::SetMessageDlgHook({});
        // Some tests unmute the server, so the muted state is set again whatever the test did.
        ComServerState::SetMuteExceptions(true);
        dmAGA::SetCDSAGA(fSavedAGA);
        dmGasMix::SetCDSMixGas(fSavedGas);
        dmGasMix::SetCDSMixLiq(fSavedLiquid);
        CDSSubstances::Finalize();
        TMainOptions* options = UMainOptions::MainOptions();
        options->SetPublicTemplatePath(fOldPublic);
        options->PermissionsPublic() = fSavedPublicRights;
        options->PermissionsPrivate() = fSavedPrivateRights;
        RemoveStoreFiles();
    }
    void RemoveStoreFiles() {
        for (const QString& file : cStoreFiles)
            QFile::remove(fPrivateFolder + file);
    }

    // An error reply or one without arguments gives an empty path, which the assertion at the end
    // of SetUp catches.
    static QString PathOf(const QDBusMessage& Reply) {
        if (Reply.type() != QDBusMessage::ReplyMessage || Reply.arguments().isEmpty())
            return QString();
        return Reply.arguments().first().value<QDBusObjectPath>().path();
    }
    // The trailing slash is needed because file names are appended directly, as in PublicFolder()
    // + "GasMix.CDS", and QTemporaryDir gives its path without one.
    QString PublicFolder() const { return fPublic.path() + u'/'; }

    // Returns the whole reply unchecked. Used where an error is expected or where more than the
    // first returned argument matters.
    QDBusMessage Conc(const char* Member, const QVariantList& Args = {}) {
        return Call(*fClient, fObject, QStringLiteral("org.fluvon.COMFluvon11.IConcentrations"),
                    QString::fromLatin1(Member), Args);
    }
    // For calls that must succeed: an error reply is recorded as a test failure naming the member,
    // and the test goes on. A reply without arguments gives an invalid QVariant, so methods that
    // return nothing can be called through here just for the check.
    QVariant Get(const char* Member, const QVariantList& Args = {}) {
        const QDBusMessage reply = Conc(Member, Args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << Member << ": " << reply.errorMessage().toStdString();
        return reply.arguments().value(0);
    }
    // Indexes on the bus count from 1, so 1 is methane and 21 is argon.
    double Value(int Index) { return Get("ItemValue", {Index}).toDouble(); }
    void SetValue(int Index, double Value) { Get("SetItemValue", {Index, Value}); }
    // A natural gas of pure methane stored under Name.
    void StoreMethane(const QString& Name, bool Private) {
        // Closing sets the values back to zero, so the 100 entered next is the whole sum. Without
        // it, components from an earlier step would push the total past 100 and the save would be
        // refused.
        Get("CloseScheme");
        SetValue(1, 100);
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Get("SaveScheme", {Name, Private}).toBool()) << Name.toStdString();
    }
    // The names stored in a folder's natural-gas file, read by a store of its own.
    static QStringList StoredNames(const QString& Folder) {
        // Reading the folder into a second store shows what is on disk, not what the store used by
        // the server holds in memory.
        TCDSAGA store;
        store.LoadFromFile(Folder);
        return store.ConcentrationList();
    }

    QTemporaryDir fPublic;
    QString fPrivateFolder;
    QString fOldPublic;
    TFilePermissions fSavedPublicRights, fSavedPrivateRights;
    TCDSAGA fAGA;
    // The flag separates the two mixture stores: false for gas, true for liquid.
    TCDSMixture fGas{false};
    TCDSMixture fLiquid{true};
    TCDSAGA* fSavedAGA = nullptr;
    TCDSMixture* fSavedGas = nullptr;
    TCDSMixture* fSavedLiquid = nullptr;
    QStringList fBoxes;
    QString fObject;
};

} // namespace

TEST_F(ConcentrationsObject, AFreshObjectHoldsTheTwentyOneComponentsAtZero) {
    EXPECT_EQ(Get("ItemCount").toInt(), 21);
    for (int i = 1; i <= 21; ++i)
        EXPECT_EQ(Value(i), 0.0) << i;
    EXPECT_EQ(Get("Sum").toDouble(), 0.0);
    EXPECT_EQ(Get("ConcentrationType").toInt(), 1);
    EXPECT_EQ(Get("MixType").toInt(), 0);
    EXPECT_EQ(Get("Name").toString(), QString());
    EXPECT_FALSE(Get("IsPrivate").toBool());
    EXPECT_EQ(Get("LastUsed").toDouble(), 0.0);

    EXPECT_EQ(Get("ItemName", {1}).toString(), QStringLiteral("Methan"));
    EXPECT_EQ(Get("ItemName", {19}).toString(), QStringLiteral("Schwefelwasserstoff"));
    EXPECT_EQ(Get("ItemCaption", {2}).toString(), QStringLiteral("Stickstoff* - N2"));
    EXPECT_EQ(Get("ItemCaption", {21}).toString(), QStringLiteral("Argon* - Ar"));

    // Outside 1 to 21: neutral answers, a write goes nowhere.
    EXPECT_EQ(Value(22), 0.0);
    EXPECT_EQ(Value(0), 0.0);
    EXPECT_EQ(Get("ItemName", {0}).toString(), QString());
    EXPECT_EQ(Get("ItemCaption", {22}).toString(), QString());
    SetValue(22, 5);
    SetValue(0, 5);
    EXPECT_EQ(Get("Sum").toDouble(), 0.0);
    // An index out of range opens no box while the server is muted.
    EXPECT_TRUE(fBoxes.isEmpty());

    // The client's tag is kept as text.
    Get("SetTag", {QVariant::fromValue(QDBusVariant(42))});
    EXPECT_EQ(Get("Tag").value<QDBusVariant>().variant().toString(), QStringLiteral("42"));

    // Adding and deleting items is for mixtures only.
    Get("AddItem", {QStringLiteral("Methan"), 10.0});
    Get("DeleteItem", {1});
    Get("ClearItems");
    EXPECT_EQ(Get("ItemCount").toInt(), 21);
}

TEST_F(ConcentrationsObject, AnUnmutedServerTellsOfAnIndexOutsideTheComponents) {
    ComServerState::SetMuteExceptions(false);
    // The answer is the same neutral zero as in the muted case; only the box is new.
    EXPECT_EQ(Value(22), 0.0);
    ASSERT_EQ(fBoxes.size(), 1);
    EXPECT_EQ(fBoxes[0], QStringLiteral("Index ausserhalb des zulaessigen Bereichs!"));
}

TEST_F(ConcentrationsObject, NormalizeNeedsAnOpenSchemeAndScalesToAHundred) {
    SetValue(1, 1);
    SetValue(2, 1);
    SetValue(3, 2);
    // Values can be entered without opening a scheme, but Normalize then answers false and leaves
    // them alone.
    EXPECT_FALSE(Get("Normalize").toBool());
    EXPECT_EQ(Value(3), 2.0);

    // A new scheme starts with all values at zero, which is why Normalize has nothing to work on
    // and the three values are entered again below.
    Get("NewScheme");
    EXPECT_FALSE(Get("Normalize").toBool()) << "nothing to scale";
    SetValue(1, 1);
    SetValue(2, 1);
    SetValue(3, 2);
    EXPECT_TRUE(Get("Normalize").toBool());
    // The sum is 4, so each value is multiplied by 25: 1, 1 and 2 become 25, 25 and 50. These
    // numbers are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(Value(1), 25.0);
    EXPECT_EQ(Value(2), 25.0);
    EXPECT_EQ(Value(3), 50.0);
    EXPECT_EQ(Get("Sum").toDouble(), 100.0);

    Get("CloseScheme");
    EXPECT_EQ(Get("Sum").toDouble(), 0.0);
}

TEST_F(ConcentrationsObject, ConcentrationTypesConvertAndComeBackWithTheSameTotal) {
    // Mole fractions in percent for components 1 to 4, adding up to 100, with their molar masses
    // in g/mol in the same order.
    const double x[] = {90, 5, 3, 2};
    const double molarMass[] = {16.043, 28.013, 44.01, 30.069};
    for (int i = 0; i < 4; ++i)
        SetValue(i + 1, x[i]);
    const double sum = Get("Sum").toDouble();

    Get("SetConcentrationType", {2});
    EXPECT_EQ(Get("ConcentrationType").toInt(), 2);
    EXPECT_NEAR(Get("Sum").toDouble(), sum, 1e-9);
    // The expected mass fractions are worked out here independently of the server. For methane, 90
    // * 16.043 = 1443.87 out of a total of 1776.103 gives about 81.29 percent.
    double massTotal = 0;
    for (int i = 0; i < 4; ++i)
        massTotal += x[i] * molarMass[i];
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Value(i + 1), x[i] * molarMass[i] / massTotal * sum, 1e-9) << i;
    // A component that is absent stays at exactly zero through the conversion.
    EXPECT_EQ(Value(5), 0.0);

    Get("SetConcentrationType", {1});
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Value(i + 1), x[i], 1e-10) << i;
    EXPECT_NEAR(Get("Sum").toDouble(), sum, 1e-10);

    // Through both volume types and back.
    for (const int type : {3, 4, 2, 1}) {
        SCOPED_TRACE(type);
        Get("SetConcentrationType", {type});
        EXPECT_EQ(Get("ConcentrationType").toInt(), type);
        EXPECT_NEAR(Get("Sum").toDouble(), sum, 1e-9);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Value(i + 1), x[i], 1e-9) << i;

    // Types outside 1 to 4 mean nothing and change nothing.
    EXPECT_EQ(Conc("SetConcentrationType", {5}).errorName(), cFailed);
    EXPECT_EQ(Conc("SetConcentrationType", {0}).errorName(), cFailed);
    EXPECT_EQ(Get("ConcentrationType").toInt(), 1);
}

TEST_F(ConcentrationsObject, SchemeListsCountThePublicFolderFirst) {
    // Across both folders the indexes are 1 Nordsee, 2 Russland, 3 Eigen A, 4 Eigen B and 5 Eigen
    // C. The checks below rely on this order.
    StoreMethane(QStringLiteral("Nordsee"), false);
    StoreMethane(QStringLiteral("Russland"), false);
    StoreMethane(QStringLiteral("Eigen A"), true);
    StoreMethane(QStringLiteral("Eigen B"), true);
    StoreMethane(QStringLiteral("Eigen C"), true);
    EXPECT_TRUE(fBoxes.isEmpty()) << fBoxes.join(u'\n').toStdString();

    EXPECT_EQ(Get("GetSchemeCount", {int(TLB::tsAll)}).toInt(), 5);
    EXPECT_EQ(Get("GetSchemeCount", {int(TLB::tsPublicOnly)}).toInt(), 2);
    EXPECT_EQ(Get("GetSchemeCount", {int(TLB::tsPrivateOnly)}).toInt(), 3);

    // The last two arguments are passed in and come back in the reply as the name and the private
    // flag. Index 3 is the first private scheme, after the two public ones.
    const QDBusMessage infos = Conc("GetSchemeInfos", {3, int(TLB::tsAll), QString(), false});
    ASSERT_EQ(infos.type(), QDBusMessage::ReplyMessage) << infos.errorMessage().toStdString();
    EXPECT_EQ(infos.arguments().value(0).toString(), QStringLiteral("Eigen A"));
    EXPECT_TRUE(infos.arguments().value(1).toBool());
    // Only two public schemes exist, so index 3 is out of range. The values passed in, "x" and
    // true, must be replaced by an empty name and false, not handed back.
    const QDBusMessage publicOnly =
        Conc("GetSchemeInfos", {3, int(TLB::tsPublicOnly), QStringLiteral("x"), true});
    EXPECT_EQ(publicOnly.arguments().value(0).toString(), QString());
    EXPECT_FALSE(publicOnly.arguments().value(1).toBool());
    // With a single folder chosen the index counts within that folder: 2 is Eigen B here, though
    // it is number 4 in the full list.
    const QDBusMessage privateOnly =
        Conc("GetSchemeInfos", {2, int(TLB::tsPrivateOnly), QString(), false});
    EXPECT_EQ(privateOnly.arguments().value(0).toString(), QStringLiteral("Eigen B"));

    // The marker picks the suffix: a colon with an English word, a German word in brackets, or
    // none. An unknown marker such as 7 acts like pmNone. An index without a scheme gives an empty
    // text, with no suffix either.
    struct TCase {
        int Index;
        int Marker;
        const char* Name;
    } cases[] = {
        {1, TLB::pmInternational, "Nordsee:public"},
        {5, TLB::pmInternational, "Eigen C:private"},
        {2, TLB::pmLanguage, "Russland (Oeffentlich)"},
        {4, TLB::pmLanguage, "Eigen B (Privat)"},
        {1, TLB::pmNone, "Nordsee"},
        {1, 7, "Nordsee"},
        {6, TLB::pmInternational, ""},
        {0, TLB::pmInternational, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Get("GetSchemeName", {c.Index, c.Marker, int(TLB::tsAll)}).toString(),
                  QString::fromUtf8(c.Name));
    }
    EXPECT_FALSE(Get("GetSchemeIsPrivate", {2}).toBool());
    EXPECT_TRUE(Get("GetSchemeIsPrivate", {3}).toBool());
    // False is also the answer for an index past the end, so it does not prove that a public
    // scheme exists there.
    EXPECT_FALSE(Get("GetSchemeIsPrivate", {6}).toBool()) << "no scheme there";

    // The files hold what was stored.
    EXPECT_EQ(StoredNames(PublicFolder()),
              (QStringList{QStringLiteral("Nordsee"), QStringLiteral("Russland")}));
    EXPECT_EQ(StoredNames(fPrivateFolder).size(), 3);
}

TEST_F(ConcentrationsObject, LoadingOpensASchemeThatKeepsItsKindUntilClosed) {
    SetValue(1, 95);
    SetValue(2, 5);
    Get("SetConcentrationType", {1});
    ASSERT_TRUE(Get("SaveScheme", {QStringLiteral("Nordsee"), false}).toBool());
    EXPECT_EQ(Get("Name").toString(), QStringLiteral("Nordsee"));
    Get("CloseScheme");
    EXPECT_EQ(Get("Name").toString(), QString());

    // A scheme that is not found is an ordinary false, not an error reply.
    EXPECT_FALSE(Get("LoadScheme", {QStringLiteral("Ostsee"), false}).toBool());
    EXPECT_FALSE(Get("LoadScheme", {QStringLiteral("Nordsee"), true}).toBool()) << "other folder";
    // Names are matched without regard to case, and the object then reports the spelling that was
    // stored.
    ASSERT_TRUE(Get("LoadScheme", {QStringLiteral("NORDSEE"), false}).toBool());
    EXPECT_EQ(Get("Name").toString(), QStringLiteral("Nordsee"));
    EXPECT_FALSE(Get("IsPrivate").toBool());
    EXPECT_EQ(Value(1), 95.0);
    EXPECT_EQ(Value(2), 5.0);
    EXPECT_EQ(Value(3), 0.0);
    // A fresh object answers 0 here, so this shows that the time of use is filled in.
    EXPECT_GT(Get("LastUsed").toDouble(), 40000.0);
    EXPECT_TRUE(Get("IsAGA8").toBool());
    EXPECT_TRUE(Get("IsGERG2004").toBool());

    // Open: the kind stays, without an error, and nothing else is loaded.
    const QDBusMessage kind = Conc("SetMixType", {int(TLB::mixtypGas)});
    EXPECT_EQ(kind.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Get("MixType").toInt(), 0);
    StoreMethane(QStringLiteral("Methan"), false);
    // Saving has set the name to Methan, but that does not block this load. A scheme that was
    // loaded does block the next one, which is refused with false and leaves the values of Nordsee
    // in place.
    ASSERT_TRUE(Get("LoadScheme", {QStringLiteral("Nordsee"), false}).toBool());
    EXPECT_FALSE(Get("LoadScheme", {QStringLiteral("Methan"), false}).toBool());
    EXPECT_EQ(Value(1), 95.0);

    // Saving under the open name overwrites the record.
    SetValue(1, 90);
    SetValue(2, 10);
    // An empty name stands for the current scheme, Nordsee. The count stays at two, Nordsee and
    // Methan, because the record is replaced and not added.
    ASSERT_TRUE(Get("SaveScheme", {QString(), false}).toBool());
    EXPECT_EQ(Get("GetSchemeCount", {int(TLB::tsPublicOnly)}).toInt(), 2);
    TCDSAGA reader;
    reader.LoadFromFile(PublicFolder());
    TCDSAGA::TStoredComposition stored;
    ASSERT_TRUE(reader.ReadComposition(QStringLiteral("nordsee"), stored));
    // The stored array counts from 0, so X[0] is component 1 on the bus.
    EXPECT_EQ(double(stored.X[0]), 90.0);
    EXPECT_EQ(double(stored.X[1]), 10.0);

    // A name longer than the stores keep is stored and remembered cut.
    const QString longName = QStringLiteral("Erdgas aus einer sehr langen Leitung");
    StoreMethane(longName, false);
    // Thirty characters are kept, so this name ends as "Erdgas aus einer sehr langen L".
    EXPECT_EQ(Get("Name").toString(), longName.left(30));
    EXPECT_EQ(StoredNames(PublicFolder()).last(), longName.left(30));

    // Only after closing does the change of kind take effect. A mixture then reports concentration
    // type 0, outside the 1 to 4 of natural gas.
    Get("CloseScheme");
    Get("SetMixType", {int(TLB::mixtypGas)});
    EXPECT_EQ(Get("MixType").toInt(), int(TLB::mixtypGas));
    EXPECT_EQ(Get("ConcentrationType").toInt(), 0);
    EXPECT_EQ(Conc("SetMixType", {1}).errorName(), cFailed);
}

TEST_F(ConcentrationsObject, DeletingAnUnknownNameKeepsEveryScheme) {
    StoreMethane(QStringLiteral("Eins"), true);
    StoreMethane(QStringLiteral("Zwei"), true);
    // An unknown name must not lead to some other record being deleted, such as the current or the
    // last one; the counts below check this in the store and on disk.
    EXPECT_FALSE(Get("DeleteScheme", {QStringLiteral("Drei"), true}).toBool());
    EXPECT_FALSE(Get("DeleteScheme", {QStringLiteral("Eins"), false}).toBool()) << "other folder";
    EXPECT_EQ(Get("GetSchemeCount", {int(TLB::tsAll)}).toInt(), 2);
    EXPECT_EQ(StoredNames(fPrivateFolder).size(), 2);

    ASSERT_TRUE(Get("LoadScheme", {QStringLiteral("Zwei"), true}).toBool());
    EXPECT_TRUE(Get("DeleteScheme", {QStringLiteral("eins"), true}).toBool());
    EXPECT_EQ(Get("Name").toString(), QStringLiteral("Zwei")) << "the open scheme stays open";
    EXPECT_EQ(StoredNames(fPrivateFolder), QStringList{QStringLiteral("Zwei")});
    // Without a name, the open one.
    EXPECT_TRUE(Get("DeleteScheme", {QString(), false}).toBool());
    EXPECT_EQ(StoredNames(fPrivateFolder), QStringList());
}

TEST_F(ConcentrationsObject, ANaturalGasThatDoesNotAddUpFailsWhileMutedAndStoresNothing) {
    StoreMethane(QStringLiteral("Vorher"), true);
    // The raw bytes are kept so that the comparison after the failed saves notices any rewriting
    // of the file, even one that leaves the list of names the same.
    const QByteArray before = [this] {
        QFile f(fPrivateFolder + QStringLiteral("AGA.CDS"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // One sum is far from 100 and one is close. Both are refused, so half a percent is not rounded
    // away for a natural gas.
    for (const double methane : {90.0, 99.5}) {
        SCOPED_TRACE(methane);
        Get("CloseScheme");
        SetValue(1, methane);
        const QDBusMessage reply = Conc("SaveScheme", {QStringLiteral("Neu"), true});
        EXPECT_EQ(reply.errorName(), cFailed);
        EXPECT_TRUE(reply.errorMessage().startsWith(
            QStringLiteral("Die Summe der Stoffanteile muss 100% sein, ist aber ")))
            << reply.errorMessage().toStdString();
        // The message quotes the actual sum. For 99.5 only the whole part is looked for, so the
        // way decimals are written does not matter.
        EXPECT_TRUE(reply.errorMessage().contains(methane == 90 ? u"90" : u"99"));
        EXPECT_TRUE(fBoxes.isEmpty()) << fBoxes.join(u'\n').toStdString();
        EXPECT_EQ(Get("GetSchemeCount", {int(TLB::tsPrivateOnly)}).toInt(), 1);
        // A failed save must not leave its name behind as that of the current scheme.
        EXPECT_EQ(Get("Name").toString(), QString());
    }
    QFile f(fPrivateFolder + QStringLiteral("AGA.CDS"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    // Unmuted, the store asks on the server's screen; the answer normalises.
    ComServerState::SetMuteExceptions(false);
    // The 99.5 from the last round is still in the object, since a refused save does not clear the
    // values. The hook answers the question with OK and the gas is stored beside Vorher.
    EXPECT_TRUE(Get("SaveScheme", {QStringLiteral("Neu"), true}).toBool());
    ASSERT_EQ(fBoxes.size(), 1);
    EXPECT_TRUE(fBoxes[0].contains(QStringLiteral("normalisieren")));
    EXPECT_EQ(StoredNames(fPrivateFolder).size(), 2);
}

TEST_F(ConcentrationsObject, ModelFlagsFollowTheCompositionAndTheModelSwitch) {
    EXPECT_FALSE(Get("AGA8").toBool());
    SetValue(1, 80);
    SetValue(5, 20);
    // Component 5 is propane; at 20 percent the mixture is outside the range of AGA8 but still
    // within that of GERG-2004.
    EXPECT_FALSE(Get("IsAGA8").toBool()) << "propane above 12 %";
    EXPECT_TRUE(Get("IsGERG2004").toBool());
    SetValue(5, 10);
    SetValue(1, 90);
    EXPECT_TRUE(Get("IsAGA8").toBool());

    // The AGA8 model refuses a fraction above its maximum.
    Get("SetAGA8", {true});
    EXPECT_TRUE(Get("AGA8").toBool());
    // The switch acts on the store that SetUp installed, not just on the object the client holds.
    EXPECT_TRUE(fAGA.AGA8());
    SetValue(5, 20);
    SetValue(1, 80);
    // With the AGA8 model switched on, the same mixture gives an error, where the check above
    // simply answered false.
    EXPECT_EQ(Conc("IsAGA8").errorName(), cFailed);
    EXPECT_EQ(Conc("SaveScheme", {QStringLiteral("Propanreich"), false}).errorName(), cFailed);
    EXPECT_EQ(Get("GetSchemeCount", {int(TLB::tsAll)}).toInt(), 0);
    Get("SetAGA8", {false});
    ASSERT_TRUE(Get("SaveScheme", {QStringLiteral("Propanreich"), false}).toBool());
    EXPECT_EQ(Get("GetSchemeCount", {int(TLB::tsAll)}).toInt(), 1);
    // Only compositions that fit the chosen model are listed.
    Get("SetAGA8", {true});
    // The count drops from one to zero through the switch alone; no scheme has been deleted in
    // between.
    EXPECT_EQ(Get("GetSchemeCount", {int(TLB::tsAll)}).toInt(), 0);
    Get("SetAGA8", {false});
}

TEST_F(ConcentrationsObject, AGasMixtureIsEditedInTheHiddenEditorAndStoredAsEntered) {
    Get("SetMixType", {int(TLB::mixtypGas)});
    EXPECT_EQ(Get("ItemCount").toInt(), 0) << "no scheme open";
    // Without an open scheme saving a mixture is an error, while adding an item is silently
    // ignored.
    EXPECT_EQ(Conc("SaveScheme", {QStringLiteral("Gemisch"), false}).errorName(), cFailed);
    Get("AddItem", {QStringLiteral("Methan"), 30.0});
    EXPECT_EQ(Get("ItemCount").toInt(), 0);

    Get("NewScheme");
    // The server runs in this process, so the object behind the bus path can be fetched and its
    // editor looked at directly.
    auto* object = qobject_cast<TConcentrations*>(fServer->ObjectOf(fObject));
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->MixForm(), nullptr);
    EXPECT_FALSE(object->MixForm()->isVisible());
    Get("AddItem", {QStringLiteral("Methan"), 30.0});
    Get("AddItem", {QStringLiteral("Ethan"), 70.0});
    ASSERT_EQ(Get("ItemCount").toInt(), 2);
    // The editor keeps its rows by name.
    EXPECT_EQ(Get("ItemName", {1}).toString(), QStringLiteral("Ethan"));
    EXPECT_EQ(Get("ItemCaption", {1}).toString(), QStringLiteral("Ethan"));
    EXPECT_EQ(Get("ItemCaption", {2}).toString(), Get("ItemName", {2}).toString());
    // Methan was added first but sorts after Ethan, so its 30 is now at index 2. An index is only
    // good until the next row is added or deleted.
    EXPECT_EQ(Value(2), 30.0);
    EXPECT_EQ(Value(3), 0.0);
    EXPECT_EQ(Get("ItemName", {3}).toString(), QString());
    EXPECT_EQ(Get("Sum").toDouble(), 0.0) << "the natural-gas sum";
    // A single share above 100 is refused, and no row is left behind for it.
    EXPECT_EQ(Conc("AddItem", {QStringLiteral("Propan"), 150.0}).errorName(), cFailed);
    EXPECT_EQ(Get("ItemCount").toInt(), 2);

    ASSERT_TRUE(Get("SaveScheme", {QStringLiteral("Gemisch"), false}).toBool());
    EXPECT_TRUE(fBoxes.isEmpty()) << fBoxes.join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(PublicFolder() + QStringLiteral("GasMix.CDS")));
    Get("CloseScheme");
    // Closing frees the editor with its rows, so the load that follows has to bring them back from
    // the store.
    EXPECT_EQ(object->MixForm(), nullptr);
    ASSERT_TRUE(Get("LoadScheme", {QStringLiteral("gemisch"), false}).toBool());
    EXPECT_EQ(Get("Name").toString(), QStringLiteral("Gemisch"));
    EXPECT_GT(Get("LastUsed").toDouble(), 40000.0);
    ASSERT_EQ(Get("ItemCount").toInt(), 2);
    EXPECT_NEAR(Value(1), 70.0, 1e-9);
    EXPECT_NEAR(Value(2), 30.0, 1e-9);

    // Rows that do not add up to 100 are normalised on saving.
    SetValue(1, 50);
    SetValue(2, 50);
    Get("AddItem", {QStringLiteral("Stickstoff"), 100.0});
    // Saving under another name and folder makes that copy the current scheme; Gemisch stays in
    // the public store.
    ASSERT_TRUE(Get("SaveScheme", {QStringLiteral("Drei"), true}).toBool());
    EXPECT_EQ(Get("Name").toString(), QStringLiteral("Drei"));
    EXPECT_TRUE(Get("IsPrivate").toBool());
    EXPECT_NEAR(Value(3), 50.0, 1e-9);
    Get("CloseScheme");
    ASSERT_TRUE(Get("LoadScheme", {QStringLiteral("Drei"), true}).toBool());
    EXPECT_NEAR(Value(1), 25.0, 1e-9);
    EXPECT_NEAR(Value(2), 25.0, 1e-9);
    EXPECT_EQ(Get("ItemName", {3}).toString(), QStringLiteral("Stickstoff"));
    EXPECT_NEAR(Value(3), 50.0, 1e-9);

    EXPECT_EQ(Get("GetSchemeCount", {int(TLB::tsAll)}).toInt(), 2);
    EXPECT_EQ(Get("GetSchemeName", {2, int(TLB::pmInternational), int(TLB::tsAll)}).toString(),
              QStringLiteral("Drei:private"));

    // The rows behind a deleted one move up, so Methan goes from index 2 to index 1.
    Get("DeleteItem", {1});
    EXPECT_EQ(Get("ItemCount").toInt(), 2);
    EXPECT_EQ(Get("ItemName", {1}).toString(), QStringLiteral("Methan"));
    Get("ClearItems");
    EXPECT_EQ(Get("ItemCount").toInt(), 0);
    EXPECT_EQ(Conc("SaveScheme", {QString(), true}).errorName(), cFailed) << "nothing to store";
    // Emptying the rows does not detach the scheme: an empty name still means Drei, which is
    // deleted, and only Gemisch remains.
    EXPECT_TRUE(Get("DeleteScheme", {QString(), true}).toBool());
    EXPECT_EQ(Get("GetSchemeCount", {int(TLB::tsAll)}).toInt(), 1);
}

TEST_F(ConcentrationsObject, ALiquidMixtureUsesTheLiquidStore) {
    Get("SetMixType", {int(TLB::mixtypLiquid)});
    Get("NewScheme");
    Get("AddItem", {QStringLiteral("Wasser"), 100.0});
    ASSERT_TRUE(Get("SaveScheme", {QStringLiteral("Nur Wasser"), false}).toBool());
    EXPECT_TRUE(QFile::exists(PublicFolder() + QStringLiteral("LiqMix.CDS")));
    // Both stores are members of the fixture, so they can be asked directly whether the scheme
    // went to the liquid one alone.
    EXPECT_EQ(fLiquid.ConcentrationList(), QStringList{QStringLiteral("Nur Wasser")});
    EXPECT_TRUE(fGas.ConcentrationList().isEmpty());
}

TEST_F(ConcentrationsObject, RowsThatAddUpToAHundredAreNotRescaled) {
    Get("SetMixType", {int(TLB::mixtypGas)});
    Get("NewScheme");
    // 100 to eight digits, though not exactly.
    Get("AddItem", {QStringLiteral("Ethan"), 60.0});
    // The sum is 99.9999999996. Rescaling would raise 60 by about 2.4e-10 and the second row by
    // about 1.6e-10, both well beyond the tolerance of 2e-11, so the checks below would notice it.
    Get("AddItem", {QStringLiteral("Methan"), 39.9999999996});
    ASSERT_TRUE(Get("SaveScheme", {QStringLiteral("Fast hundert"), false}).toBool());
    EXPECT_NEAR(Value(2), 39.9999999996, 2e-11);
    Get("CloseScheme");
    ASSERT_TRUE(Get("LoadScheme", {QStringLiteral("Fast hundert"), false}).toBool());
    EXPECT_NEAR(Value(1), 60.0, 2e-11);
    EXPECT_NEAR(Value(2), 39.9999999996, 2e-11);
}

} // namespace CoClassConcentrationsTest
