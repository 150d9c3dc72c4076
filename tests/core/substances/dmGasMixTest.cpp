// The mixture stores: the stored form of a mixture with its summary columns,
// the sum check, comparing, merging another store file, the natural-gas
// import and a store file that cannot be read.
#include "core/substances/dmGasMix.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/DBClient.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/dmAGA.h"
#include "core/substances/dmAGADialogs.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uGasMixture.h"
#include "core/windows/UMainOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace dmGasMixTest {

namespace {

// Stands in for the user at message boxes while it lives: the hook records each box and answers it
// with one fixed button, so a test can count and inspect what would have been shown. The
// destructor sets an empty hook, not the one that was there before, so an outer TBoxes stops
// recording once an inner one is gone.
class TBoxes {
public:
    explicit TBoxes(TModalResult Answer = mrOk) {
        // The hook captures the object's own address, which is why copying is deleted. The content
        // is copied into Shown so that it can be read after the call that raised the box has
        // returned.
        YRKComCtrls::SetMessageDlgHook([this, Answer](YRKComCtrls::TMessageDlgContent& Content) {
            Shown.push_back(Content);
            return Answer;
        });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    TBoxes(const TBoxes&) = delete;
    TBoxes& operator=(const TBoxes&) = delete;
    std::vector<YRKComCtrls::TMessageDlgContent> Shown;
};

// Gives an empty array both for an empty file and for one that cannot be opened. A comparison with
// non-empty expected bytes therefore fails in either case.
QByteArray ReadAll(const QString& FileName) {
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets the components by name as fractions of 1, with the mixture switched inactive meanwhile and
// active again at the end. Callers should not count on getting the order of the list back: Propan
// and Butan at 0.5 each are read as Butan, Propan in the normalising test below.
void Fill(tCustomMixCalc& Mixture,
          std::initializer_list<std::pair<const char*, double>> Fractions) {
    Mixture.SetActive(false);
    for (const auto& [name, x] : Fractions)
        Mixture.SetMixtureComponent(QString::fromLatin1(name), x);
    Mixture.SetActive(true);
}

// Gives each test an empty folder of its own and points the public and the private permissions at
// it. Options, substances and the server flag are process-wide, so TearDown has to put them back
// or they would leak into the next test.
class MixtureStore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        // The trailing slash matters because the tests append file names directly to fFolder.
        fFolder = fDir.path() + u'/';
        CDSSubstances::Initialize();
        CDSSubstances::CDSSubstance()->FillNamesList();
        TFilePermissions rights;
        rights.Init(fFolder);
        // Both permissions are copied before the lines below overwrite them through the returned
        // references.
        fSavedPublic = UMainOptions::MainOptions()->PermissionsPublic();
        fSavedPrivate = UMainOptions::MainOptions()->PermissionsPrivate();
        UMainOptions::MainOptions()->PermissionsPublic() = rights;
        UMainOptions::MainOptions()->PermissionsPrivate() = rights;
    }
    void TearDown() override {
        UMainOptions::MainOptions()->PermissionsPublic() = fSavedPublic;
        UMainOptions::MainOptions()->PermissionsPrivate() = fSavedPrivate;
        // Reset here as well as in the tests, because a failed ASSERT leaves a test body before
        // its own reset is reached.
        UCheckComServer::CheckComServer().SetIsCOMServer(false);
        CDSSubstances::Finalize();
    }
    // Reads the field from the record the cursor stands on, so the result depends on the call
    // before it. The tests rely on InsertConcentration and GetConcentration leaving the cursor on
    // the record they handled.
    static QString Text(TCDSMixture& Store, const QString& Field) {
        return Store.ClientDataSetMixture()->FieldByName(Field)->AsString();
    }
    static double Number(TCDSMixture& Store, const QString& Field) {
        return Store.ClientDataSetMixture()->FieldByName(Field)->AsFloat();
    }

    // The folder and the store files in it are deleted when the fixture object is destroyed.
    QTemporaryDir fDir;
    QString fFolder;
    TFilePermissions fSavedPublic, fSavedPrivate;
};

} // namespace

TEST_F(MixtureStore, EachStoreWorksWithItsOwnKindOfMixture) {
    // The constructor flag picks the kind: true for liquid, false for gas. It decides the mixture
    // class as well as the file name, so both kinds can be kept in one folder.
    TCDSMixture liquid(true);
    TCDSMixture gas(false);
    EXPECT_NE(dynamic_cast<tLiqMixCalc*>(liquid.Mixture()), nullptr);
    EXPECT_NE(dynamic_cast<tGasMixCalc*>(gas.Mixture()), nullptr);
    EXPECT_EQ(liquid.FileName(), QStringLiteral("LiqMix.CDS"));
    EXPECT_EQ(gas.FileName(), QStringLiteral("GasMix.CDS"));
    // Both instances of the process share one lock.
    EXPECT_TRUE(dmGasMix::CDSMixLiq()->Liquid());
    EXPECT_FALSE(dmGasMix::CDSMixGas()->Liquid());
}

// Runs three sums through the check. 0.49 + 0.49 = 0.98 raises a warning whose answer decides,
// while 0.45 + 0.45 = 0.90 raises an error and is refused even though the answer is mrOk.
TEST_F(MixtureStore, SumNear100AsksToNormaliseAndOtherSumsAreRefused) {
    TCDSMixture store(true);
    // Catches any box raised while loading. Its recording ends with the first pass of the loop,
    // whose own TBoxes takes over the hook.
    TBoxes quiet;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    const struct {
        const char* Name;
        double A, B;
        TModalResult Answer;
        bool Stored;
        TMsgDlgType Type;
    } cases[] = {{"Fast voll", 0.49, 0.49, mrOk, true, mtWarning},
                 {"Abgelehnt", 0.49, 0.49, mrCancel, false, mtWarning},
                 {"Zu wenig", 0.45, 0.45, mrOk, false, mtError}};
    for (const auto& c : cases) {
        tLiqMixCalc mixture;
        Fill(mixture, {{"Wasser", c.A}, {"Ethanol", c.B}});
        // A fresh recorder for each case, so the count of one below belongs to this insertion
        // alone.
        TBoxes boxes(c.Answer);
        EXPECT_EQ(store.InsertConcentration(QString::fromLatin1(c.Name), &mixture, false, false),
                  c.Stored)
            << c.Name;
        // ASSERT rather than EXPECT, since the following lines index the first element.
        ASSERT_EQ(boxes.Shown.size(), 1u) << c.Name;
        EXPECT_EQ(boxes.Shown[0].DlgType, c.Type) << c.Name;
        EXPECT_TRUE(boxes.Shown[0].Text.startsWith(
            QStringLiteral("Die Summe der Stoffanteile muss 100% sein, ist aber ")))
            << c.Name;
        EXPECT_EQ(store.ConcentrationList().contains(QString::fromLatin1(c.Name)), c.Stored);
    }
    // Stored divided by the sum.
    tLiqMixCalc read;
    // The different spelling shows that names are looked up without regard to case.
    ASSERT_TRUE(store.GetConcentration(QStringLiteral("fast VOLL"), &read));
    ASSERT_EQ(read.GetCount(), 2);
    // Accepting the warning scales the shares: 0.49 / 0.98 = 0.5 for each of the two.
    EXPECT_NEAR(double(read.GetMixtureComponent(0)->x()), 0.49 / 0.98, 1e-12);
    EXPECT_NEAR(double(read.GetMixtureComponent(1)->x()), 0.49 / 0.98, 1e-12);
    // GetCSum is the deviation from a full mixture, not the sum itself, so 0 is the value for
    // shares adding up to 1.
    EXPECT_NEAR(double(read.GetCSum()), 0, 1e-12);

    // The automation server refuses without a box.
    UCheckComServer::CheckComServer().SetIsCOMServer(true);
    tLiqMixCalc low;
    // A single component of 0.9 misses the sum by as much as the third case above, which did raise
    // an error box.
    Fill(low, {{"Wasser", 0.9}});
    TBoxes none;
    EXPECT_FALSE(store.InsertConcentration(QStringLiteral("Server"), &low, false, false));
    EXPECT_TRUE(none.Shown.empty());
    EXPECT_FALSE(store.ConcentrationList().contains(QStringLiteral("Server")));
}

// The record has columns for five components, while the complete mixture is kept in a blob. Seven
// components show that the summary is cut off without the mixture losing anything.
TEST_F(MixtureStore, SevenComponentsShowFiveInTheSummaryAndReadBackWhole) {
    TCDSMixture store(false);
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tGasMixCalc mixture;
    // The shares add up to exactly 100 %, so no question about the sum may appear, and they fall
    // from A to G, so the expected order is unambiguous.
    Fill(mixture, {{"A", 0.30},
                   {"B", 0.20},
                   {"C", 0.15},
                   {"D", 0.12},
                   {"E", 0.10},
                   {"F", 0.08},
                   {"G", 0.05}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Sieben"), &mixture, false, false));
    EXPECT_TRUE(boxes.Shown.empty());
    // The cursor stays on the stored record.
    EXPECT_EQ(Text(store, QStringLiteral("ConcName")), QStringLiteral("Sieben"));
    // The count is that of the whole mixture, not of the five components that fit into the
    // columns.
    EXPECT_EQ(Number(store, QStringLiteral("ConcCount")), 7);
    const char* names[] = {"A", "B", "C", "D", "E"};
    const double percent[] = {30, 20, 15, 12, 10};
    // Column names count from 1 and the arrays from 0. The columns hold percent where the mixture
    // holds fractions, so 0.30 for A is expected as 30.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(Text(store, QStringLiteral("Conc%1").arg(k)), QLatin1String(names[k - 1]));
        EXPECT_NEAR(Number(store, QStringLiteral("Conc%1x").arg(k)), percent[k - 1], 1e-9);
    }
    // Unlike the percent columns, XSum is a fraction, and it holds what is missing from the full
    // sum.
    EXPECT_NEAR(Number(store, QStringLiteral("XSum")), 0, 1e-12);

    // Saved and read by another store: all seven come back in order.
    ASSERT_TRUE(store.SaveToFile());
    // A second store object has nothing in memory, so what it finds must have come from the file.
    TCDSMixture other(false);
    ASSERT_TRUE(other.LoadFromFile(fFolder));
    tGasMixCalc read;
    ASSERT_TRUE(other.GetConcentration(QStringLiteral("sieben"), &read));
    ASSERT_EQ(read.GetCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(read.GetMixtureComponent(i)->FluidName(), QString(QChar(u'A' + i)));
    // Compared without a tolerance: writing and reading must keep the full precision of the share.
    // G is one of the two components that have no summary column.
    EXPECT_EQ(read.GetMixtureComponent(6)->x(), mixture.GetMixtureComponent(6)->x());
    // GetX counts from 0 in the mixture the store itself has loaded, so 6 is the last valid index
    // and 7 gives a null pointer.
    EXPECT_EQ(other.GetX(6)->FluidName(), QStringLiteral("G"));
    EXPECT_EQ(other.GetX(7), nullptr);
    EXPECT_FALSE(other.GetConcentration(QStringLiteral("Acht"), &read));
}

// Writes a record straight into the table, bypassing InsertConcentration, so that its blob stays
// empty and the mixture can come only from the Conc columns.
TEST_F(MixtureStore, EmptyBlobIsRebuiltFromTheSummaryColumns) {
    TCDSMixture store(false);
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    TClientDataSet* table = store.ClientDataSetMixture();
    table->Append();
    table->FieldByName(QStringLiteral("ConcName"))->SetAsString(QStringLiteral("Ohne Blob"));
    // Three of the five column pairs are filled, and the rebuilt mixture is expected to have this
    // count, without empty entries for the other two.
    table->FieldByName(QStringLiteral("ConcCount"))->SetAsInteger(3);
    table->FieldByName(QStringLiteral("XSum"))->SetAsFloat(0);
    const std::pair<const char*, double> rows[] = {{"Methan", 50}, {"Ethan", 30}, {"Propan", 20}};
    for (int k = 1; k <= 3; ++k) {
        table->FieldByName(QStringLiteral("Conc%1").arg(k))
            ->SetAsString(QLatin1String(rows[k - 1].first));
        table->FieldByName(QStringLiteral("Conc%1x").arg(k))->SetAsFloat(rows[k - 1].second);
    }
    table->Post();
    // The test does not set ConcNo; the table numbers the new record by itself, starting at 1.
    EXPECT_EQ(table->FieldByName(QStringLiteral("ConcNo"))->AsInteger(), 1);

    tGasMixCalc read;
    ASSERT_TRUE(store.GetConcentration(QStringLiteral("Ohne Blob"), &read));
    ASSERT_EQ(store.Mixture()->GetCount(), 3);
    EXPECT_EQ(store.GetX(0)->FluidName(), QStringLiteral("Methan"));
    // The percent value is turned back into a fraction: 30 in Conc2x becomes 0.3.
    EXPECT_NEAR(double(store.GetX(1)->x()), 0.3, 1e-12);
    EXPECT_EQ(store.GetX(2)->FluidName(), QStringLiteral("Propan"));
    // The caller gets the rebuilt mixture too.
    EXPECT_EQ(read.GetCount(), 3);
    EXPECT_TRUE(boxes.Shown.empty());
}

// Covers the combinations of a known or unknown name with an empty or filled mixture. The return
// value says whether there is no conflict, and found says separately whether the name exists.
TEST_F(MixtureStore, ComparingTellsFoundAndEqual) {
    TCDSMixture store(false);
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tGasMixCalc stored;
    Fill(stored, {{"Methan", 0.75}, {"Stickstoff", 0.25}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &stored, false, false));

    // Starts as true so that the first call has to write false itself.
    bool found = true;
    tGasMixCalc empty;
    // An empty mixture has nothing that could differ, so the result is true for the unknown name
    // and for the known one alike.
    EXPECT_TRUE(store.CheckConcentration(QStringLiteral("Unbekannt"), &empty, found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(store.CheckConcentration(QStringLiteral("Gas"), &empty, found));
    EXPECT_TRUE(found);

    tGasMixCalc same;
    Fill(same, {{"Methan", 0.75}, {"Stickstoff", 0.25}});
    EXPECT_TRUE(store.CheckConcentration(QStringLiteral("GAS"), &same, found));
    tGasMixCalc other;
    Fill(other, {{"Methan", 0.7}, {"Stickstoff", 0.3}});
    // 0.70 against the stored 0.75 counts as different, although both mixtures have the same
    // components.
    EXPECT_FALSE(store.CheckConcentration(QStringLiteral("Gas"), &other, found));
    EXPECT_TRUE(found);
    // With a filled mixture an unknown name gives false, just as a differing one does. A caller
    // needs found to tell the two apart.
    EXPECT_FALSE(store.CheckConcentration(QStringLiteral("Unbekannt"), &same, found));
    EXPECT_FALSE(found);
}

TEST_F(MixtureStore, ReplaceOverwritesTheRecordOfTheNameWhereverTheCursorIs) {
    TCDSMixture store(false);
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tGasMixCalc a, b;
    Fill(a, {{"Methan", 1}});
    Fill(b, {{"Ethan", 1}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Erstes"), &a, false, false));
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Zweites"), &b, false, false));
    // A taken name without a suffix is refused.
    EXPECT_FALSE(store.InsertConcentration(QStringLiteral("erstes"), &b, false, false));
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text,
              QStringLiteral("Ein Stoffgemisch mit dem Namen 'erstes' existiert bereits."));

    // Puts the cursor on Zweites, so that a replacement made at the cursor instead of by name
    // would destroy the wrong record and show up below.
    store.ClientDataSetMixture()->Last();
    tGasMixCalc changed;
    Fill(changed, {{"Propan", 1}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Erstes"), &changed, true, false));
    // Still two names in the same order: replacing neither appends a record nor moves the old one.
    EXPECT_EQ(store.ConcentrationList(),
              QStringList({QStringLiteral("Erstes"), QStringLiteral("Zweites")}));
    tGasMixCalc read;
    ASSERT_TRUE(store.GetConcentration(QStringLiteral("Erstes"), &read));
    // Read right after GetConcentration, which has put the cursor on Erstes. The number stays the
    // one given at the first insertion.
    EXPECT_EQ(Number(store, QStringLiteral("ConcNo")), 1);
    EXPECT_EQ(read.GetMixtureComponent(0)->FluidName(), QStringLiteral("Propan"));
    ASSERT_TRUE(store.GetConcentration(QStringLiteral("Zweites"), &read));
    EXPECT_EQ(read.GetMixtureComponent(0)->FluidName(), QStringLiteral("Ethan"));
}

// Merges the same file twice: first when its one name is already taken, then after a new name has
// been added to it. Each run ends with a message giving the number of records added.
TEST_F(MixtureStore, MergingAddsOnlyNewNamesAndReportsTheCount) {
    QTemporaryDir otherDir;
    ASSERT_TRUE(otherDir.isValid());
    TBoxes boxes;
    {
        // The inner block ends the other store's life after saving, so the merge below works from
        // the file.
        TCDSMixture other(false);
        ASSERT_TRUE(other.LoadFromFile(otherDir.path()));
        tGasMixCalc m;
        Fill(m, {{"Methan", 1}});
        ASSERT_TRUE(other.InsertConcentration(QStringLiteral("Gemeinsam"), &m, false, false));
        ASSERT_TRUE(other.SaveToFile());
    }
    TCDSMixture store(false);
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tGasMixCalc m;
    Fill(m, {{"Ethan", 1}});
    // Same name in lower case with a different mixture, so the merge has to recognise a duplicate
    // regardless of case.
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("gemeinsam"), &m, false, false));
    boxes.Shown.clear();

    QString picked;
    // Plays the user's part in the file dialog: it notes the filter offered and picks the other
    // folder's file. The hook refers to local variables and is therefore removed right after use.
    dmAGADialogs::SetFileDialogHook([&](TAGAFileDialog& Dialog) {
        picked = Dialog.Filter;
        Dialog.FileName = otherDir.filePath(QStringLiteral("GasMix.CDS"));
        return true;
    });
    // Finding nothing to add still counts as success; the 0 in the message is the only sign of it.
    EXPECT_TRUE(store.GasMixMerge());
    dmAGADialogs::SetFileDialogHook({});
    EXPECT_EQ(picked, QStringLiteral("ClientDataSet|*.cds"));
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].DlgType, mtInformation);
    EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("Die Stoffgemische wurden erfolgreich "
                                                  "importiert.\rEs wurden 0 Stoffgemische "
                                                  "hinzugefuegt."));
    // The store's own spelling survives, so the record from the file has neither replaced it nor
    // been added beside it.
    EXPECT_EQ(store.ConcentrationList(), QStringList({QStringLiteral("gemeinsam")}));

    // A new name is added with the next number, its mixture intact.
    {
        TCDSMixture other(false);
        ASSERT_TRUE(other.LoadFromFile(otherDir.path()));
        tGasMixCalc n;
        Fill(n, {{"Propan", 0.6}, {"Butan", 0.4}});
        ASSERT_TRUE(other.InsertConcentration(QStringLiteral("Neu"), &n, false, false));
        ASSERT_TRUE(other.SaveToFile());
    }
    boxes.Shown.clear();
    // The two steps behind a merge without a file dialog: the first reads the file into a separate
    // table, the second adds its new records to the store.
    ASSERT_TRUE(store.MergeCDSFromFile(otherDir.filePath(QStringLiteral("GasMix.CDS"))));
    EXPECT_TRUE(store.Merge());
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_TRUE(
        boxes.Shown[0].Text.endsWith(QStringLiteral("Es wurden 1 Stoffgemische hinzugefuegt.")));
    tGasMixCalc read;
    ASSERT_TRUE(store.GetConcentration(QStringLiteral("Neu"), &read));
    // Numbered 2 after the one record already here; Gemeinsam, which is also in the file, is
    // skipped again and uses up no number.
    EXPECT_EQ(Number(store, QStringLiteral("ConcNo")), 2);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetMixtureComponent(1)->FluidName(), QStringLiteral("Butan"));
}

// Imports one composition each by mole, mass and volume. The import takes no argument; it works on
// the registered natural-gas store, whose cursor stands on the record inserted last.
TEST_F(MixtureStore, NaturalGasImportsAsAMixtureOfMoleFractions) {
    TBoxes boxes;
    TCDSAGA aga;
    // Registers the local store and keeps the former one, which has to be put back before aga goes
    // out of scope.
    TCDSAGA* beforeAGA = dmAGA::SetCDSAGA(&aga);
    ASSERT_TRUE(aga.LoadFromFile(fFolder));
    tAGAConcentration molar;
    molar.SetC(AGAMethan, 0.9);
    molar.SetC(AGAStickstoff, 0.1);
    ASSERT_TRUE(aga.InsertConcentration(QStringLiteral("Erdgas"), &molar, false));

    TCDSMixture store(false);
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    store.AGAGERGImport();
    tGasMixCalc read;
    ASSERT_TRUE(store.GetConcentration(QStringLiteral("Erdgas"), &read));
    ASSERT_EQ(read.GetCount(), 2);
    // The component names are taken from the natural-gas store rather than written out, so the
    // test does not depend on their spelling.
    EXPECT_EQ(read.GetMixtureComponent(0)->FluidName(), aga.GetComponentName(AGAMethan));
    EXPECT_NEAR(double(read.GetMixtureComponent(0)->x()), 0.9, 1e-12);
    EXPECT_EQ(read.GetMixtureComponent(1)->FluidName(), aga.GetComponentName(AGAStickstoff));
    EXPECT_EQ(read.FractionType(), ftMolar);

    // The name is taken: stored under a free one (the automation server asks no one).
    UCheckComServer::CheckComServer().SetIsCOMServer(true);
    store.AGAGERGImport();
    EXPECT_EQ(store.ConcentrationList(),
              QStringList({QStringLiteral("Erdgas"), QStringLiteral("Erdgas(0)")}));
    UCheckComServer::CheckComServer().SetIsCOMServer(false);

    // Half and half by mass: x = (w/M) / Σ(w/M) with the molar masses of the
    // natural-gas components.
    tAGAConcentration mass;
    // Type 1 marks the values as mass fractions; the concentration above, with no type set, was
    // imported as molar.
    mass.SetCType(1);
    mass.SetC(AGAMethan, 0.5);
    mass.SetC(AGAStickstoff, 0.5);
    ASSERT_TRUE(aga.InsertConcentration(QStringLiteral("Nach Masse"), &mass, false));
    store.AGAGERGImport();
    ASSERT_TRUE(store.GetConcentration(QStringLiteral("Nach Masse"), &read));
    ASSERT_EQ(read.GetCount(), 2);
    // With molar masses of about 16.04 and 28.01, 0.5 / 16.04 = 0.03117 and 0.5 / 28.01 = 0.01785,
    // which makes 0.03117 / 0.04902, about 0.636. The tolerance matches the five decimals written
    // here.
    EXPECT_NEAR(double(read.GetMixtureComponent(0)->x()), 0.63585, 5e-6);
    EXPECT_NEAR(double(read.GetCSum()), 0, 1e-12);
    // The shares are already mole fractions, yet the type still records that the composition was
    // given by mass.
    EXPECT_EQ(read.FractionType(), ftMass);

    // Volume fractions at 0 °C weigh by the compressibility factors.
    tAGAConcentration volume;
    // Type 2 marks volume fractions. Unlike the mass case, the imported mixture is labelled molar.
    volume.SetCType(2);
    volume.SetC(AGAMethan, 0.5);
    volume.SetC(AGAStickstoff, 0.5);
    ASSERT_TRUE(aga.InsertConcentration(QStringLiteral("Nach Volumen"), &volume, false));
    store.AGAGERGImport();
    ASSERT_TRUE(store.GetConcentration(QStringLiteral("Nach Volumen"), &read));
    // Each share is divided by its component's factor and then scaled to a sum of 1. Methan has
    // the smaller factor and so ends slightly above one half, at about 0.50048.
    const double a = 0.5 / 0.997613277, b = 0.5 / 0.999543528;
    EXPECT_NEAR(double(read.GetMixtureComponent(0)->x()), a / (a + b), 1e-9);
    EXPECT_EQ(read.FractionType(), ftMolar);
    dmAGA::SetCDSAGA(beforeAGA);
    EXPECT_TRUE(boxes.Shown.empty());
}

// Loading fails with a single error message, and the store then blocks saving, so that the
// unreadable file is not replaced by an empty or partial list.
TEST_F(MixtureStore, DamagedFileKeepsItsBytesAndIsReported) {
    const QByteArray damaged("kein Datenpaket");
    {
        // The block closes the file, which brings the bytes to disk before the store tries to read
        // them.
        QFile f(fFolder + QStringLiteral("GasMix.CDS"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    TCDSMixture store(false);
    TBoxes boxes;
    EXPECT_FALSE(store.LoadFromFile(fFolder));
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].DlgType, mtError);
    EXPECT_TRUE(boxes.Shown[0].Text.startsWith(
        QStringLiteral("Die Liste der Stoffgemische kann nicht gelesen werden.")));
    EXPECT_TRUE(store.ConcentrationList().isEmpty());
    EXPECT_FALSE(store.CanSave());
    // What is stored meanwhile is not written over the file.
    tGasMixCalc m;
    Fill(m, {{"Methan", 1}});
    // The store stays usable in memory after the failed load; what is refused is the saving.
    EXPECT_TRUE(store.InsertConcentration(QStringLiteral("Neu"), &m, false, false));
    EXPECT_FALSE(store.SaveToFile());
    EXPECT_EQ(ReadAll(fFolder + QStringLiteral("GasMix.CDS")), damaged);

    // A missing file becomes an empty store written to the folder.
    TCDSMixture liquid(true);
    // The liquid store looks for LiqMix.CDS, so the damaged gas file in the same folder does not
    // affect it.
    EXPECT_TRUE(liquid.LoadFromFile(fFolder));
    EXPECT_TRUE(QFile::exists(fFolder + QStringLiteral("LiqMix.CDS")));
}

// Holds the write lock while calling store operations on the same thread. The lock must be
// re-entrant for operations that take it themselves; otherwise the test would hang instead of
// failing.
TEST_F(MixtureStore, OperationsNestInsideTheSharedLock) {
    TCDSMixture store(false);
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    TSyncWriteLocker lock(dmGasMix::ThreadSyncGasMix());
    tGasMixCalc m;
    Fill(m, {{"Methan", 1}});
    EXPECT_TRUE(store.InsertConcentration(QStringLiteral("Gesperrt"), &m, false, false));
    // A null mixture is allowed when the caller wants just the record to be selected, here as the
    // one for CopyConcentration to copy.
    EXPECT_TRUE(store.GetConcentration(QStringLiteral("Gesperrt"), nullptr));
    EXPECT_TRUE(store.CopyConcentration());
    EXPECT_TRUE(store.ConcentrationList().contains(QStringLiteral("Kopie von Gesperrt")));
}

namespace {

// Answers the reconciling question with a choice, or cancels it.
class TChoice {
public:
    // Works like TBoxes but also writes the chosen index back through the reference. The content
    // is recorded before that, so Shown holds the box as it was offered.
    TChoice(int32_t Choice, TModalResult Answer = mrOk) {
        YRKComCtrls::SetMessageDlgHook([this, Choice, Answer](YRKComCtrls::TMessageDlgContent& C) {
            Shown.push_back(C);
            C.ChoiceIndex = Choice;
            return Answer;
        });
    }
    ~TChoice() { YRKComCtrls::SetMessageDlgHook({}); }
    TChoice(const TChoice&) = delete;
    TChoice& operator=(const TChoice&) = delete;
    std::vector<YRKComCtrls::TMessageDlgContent> Shown;
};

} // namespace

// Goes through the answers in one store, and the order of the blocks matters: the stored 0.75 must
// still be there for choice 2, and choice 1 then replaces it with 0.7, which the last block needs.
TEST_F(MixtureStore, DifferingMixtureIsReconciledByTheUsersChoice) {
    TCDSMixture store(false);
    {
        TBoxes boxes;
        ASSERT_TRUE(store.LoadFromFile(fFolder));
        tGasMixCalc stored;
        Fill(stored, {{"Methan", 0.75}, {"Stickstoff", 0.25}});
        ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Gas"), &stored, false, false));
    }
    // The name dialog is not confirmed: the proposed free name is taken.
    dmAGADialogs::SetNameDialogHook([](const QString&, QString&) { return false; });
    // Builds a new mixture for each block, because choice 2 overwrites the one passed in.
    const auto calculation = [] {
        auto mixture = std::make_unique<tGasMixCalc>();
        Fill(*mixture, {{"Methan", 0.7}, {"Stickstoff", 0.3}});
        return mixture;
    };
    // Set to true so that the first block proves the call clears it.
    bool cancel = true;
    {
        // As a new record under a free name.
        TChoice choice(0);
        QString name = QStringLiteral("Gas");
        auto mixture = calculation();
        EXPECT_TRUE(store.MergeConcentrations(name, mixture.get(), cancel));
        EXPECT_FALSE(cancel);
        // The name is passed by reference and comes back as the one under which the mixture was
        // stored.
        EXPECT_EQ(name, QStringLiteral("Gas(0)"));
        ASSERT_EQ(choice.Shown.size(), 1u);
        EXPECT_EQ(choice.Shown[0].Choices.size(), 3);
        EXPECT_TRUE(choice.Shown[0].Text.startsWith(
            QStringLiteral("Die Stoffzusammensetzung Gas Ihrer Berechnung stimmt nicht")));
    }
    {
        // Cancelled: nothing changes.
        TChoice choice(0, mrCancel);
        QString name = QStringLiteral("Gas");
        auto mixture = calculation();
        // The call returns true even when the user cancels; cancel alone tells the two outcomes
        // apart.
        EXPECT_TRUE(store.MergeConcentrations(name, mixture.get(), cancel));
        EXPECT_TRUE(cancel);
        // Gas and the Gas(0) of the first block, with nothing added by the cancelled call.
        EXPECT_EQ(store.ConcentrationList().size(), 2);
    }
    {
        // The calculation takes the stored values.
        TChoice choice(2);
        QString name = QStringLiteral("gas");
        auto mixture = calculation();
        EXPECT_TRUE(store.MergeConcentrations(name, mixture.get(), cancel));
        EXPECT_FALSE(cancel);
        // The caller's name is brought to the stored spelling.
        EXPECT_EQ(name, QStringLiteral("Gas"));
        // The passed mixture had 0.70 and now carries the stored 0.75.
        EXPECT_NEAR(double(mixture->GetMixtureComponent(0)->x()), 0.75, 1e-12);
    }
    {
        // The stored record is overwritten in place and keeps its number.
        TChoice choice(1);
        QString name = QStringLiteral("gas");
        auto mixture = calculation();
        EXPECT_TRUE(store.MergeConcentrations(name, mixture.get(), cancel));
        EXPECT_FALSE(cancel);
        EXPECT_EQ(name, QStringLiteral("Gas"));
        tGasMixCalc read;
        ASSERT_TRUE(store.GetConcentration(QStringLiteral("Gas"), &read));
        // Keeping number 1 shows that the record was changed in place and not deleted and added
        // again.
        EXPECT_EQ(Number(store, QStringLiteral("ConcNo")), 1);
        EXPECT_NEAR(double(read.GetMixtureComponent(0)->x()), 0.7, 1e-12);
        EXPECT_EQ(store.ConcentrationList().size(), 2);
    }
    {
        // Equal now: no question.
        TChoice choice(0);
        QString name = QStringLiteral("Gas");
        auto mixture = calculation();
        EXPECT_TRUE(store.MergeConcentrations(name, mixture.get(), cancel));
        EXPECT_TRUE(choice.Shown.empty());
    }
    dmAGADialogs::SetNameDialogHook({});
}

// Leaves the store's own mixture, pure Methan, loaded before the merge. Normalising that one
// instead of the record being merged would put Methan into Fast.
TEST_F(MixtureStore, MergedRecordIsNormalisedWithItsOwnMixture) {
    QTemporaryDir otherDir;
    ASSERT_TRUE(otherDir.isValid());
    TBoxes boxes;
    {
        TCDSMixture other(false);
        ASSERT_TRUE(other.LoadFromFile(otherDir.path()));
        tGasMixCalc y;
        Fill(y, {{"Propan", 0.5}, {"Butan", 0.5}});
        ASSERT_TRUE(other.InsertConcentration(QStringLiteral("Fast"), &y, false, false));
        ASSERT_TRUE(other.SaveToFile());
    }
    TCDSMixture store(false);
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tGasMixCalc x;
    Fill(x, {{"Methan", 1}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Eigenes"), &x, false, false));
    ASSERT_TRUE(store.MergeCDSFromFile(otherDir.filePath(QStringLiteral("GasMix.CDS"))));
    // The file's summary says 2 % are missing.
    TClientDataSet* merge = store.MergeCDS();
    merge->First();
    merge->Edit();
    // The two shares add up to 1, but the summary now claims 0.98. That is close enough to full to
    // ask for normalising instead of refusing the record.
    merge->FieldByName(QStringLiteral("XSum"))->SetAsFloat(0.02);
    merge->Post();
    boxes.Shown.clear();
    EXPECT_TRUE(store.Merge());
    // The warning about the sum comes first, followed by the message that closes the merge.
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[0].DlgType, mtWarning);
    tGasMixCalc read;
    ASSERT_TRUE(store.GetConcentration(QStringLiteral("Fast"), &read));
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetMixtureComponent(0)->FluidName(), QStringLiteral("Butan"));
    EXPECT_EQ(read.GetMixtureComponent(1)->FluidName(), QStringLiteral("Propan"));
    EXPECT_NEAR(Number(store, QStringLiteral("XSum")), 0, 1e-12);
}

TEST_F(MixtureStore, ImportFromTheOtherStoreTakesItsCurrentComposition) {
    TBoxes boxes;
    TCDSMixture gas(false);
    TCDSMixture liquid(true);
    // GasMixImport has no parameter for its source and reaches the gas store through the
    // registered instance, so both local stores are registered and the former ones kept.
    TCDSMixture* beforeGas = dmGasMix::SetCDSMixGas(&gas);
    TCDSMixture* beforeLiq = dmGasMix::SetCDSMixLiq(&liquid);
    ASSERT_TRUE(gas.LoadFromFile(fFolder));
    ASSERT_TRUE(liquid.LoadFromFile(fFolder));
    tGasMixCalc m;
    Fill(m, {{"Wasser", 0.6}, {"Methanol", 0.4}});
    ASSERT_TRUE(gas.InsertConcentration(QStringLiteral("Dampf"), &m, false, false));
    // Takes the record on which the gas store's cursor stands, which is the Dampf just inserted.
    liquid.GasMixImport();
    tLiqMixCalc read;
    ASSERT_TRUE(liquid.GetConcentration(QStringLiteral("Dampf"), &read));
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetMixtureComponent(1)->FluidName(), QStringLiteral("Methanol"));
    // The components are created anew as the liquid kind; gas components are not carried over.
    EXPECT_NE(dynamic_cast<tLiqMixtureComponent*>(liquid.GetX(0)), nullptr);
    dmGasMix::SetCDSMixGas(beforeGas);
    dmGasMix::SetCDSMixLiq(beforeLiq);
    EXPECT_TRUE(boxes.Shown.empty());
}

// Starts twice, first with a usable public folder, then with one of its two files damaged. The
// stores are expected to end up in the same folder, even though the gas file could still be read.
TEST_F(MixtureStore, StartLoadsBothFromThePublicFolderOrBothFromThePrivateOne) {
    TMainOptions* options = UMainOptions::MainOptions();
    const QString savedPublic = options->PublicTemplatePath();
    options->SetPublicTemplatePath(fFolder);
    const QString privateFolder = options->GetPrivateTemplatePath();
    ASSERT_TRUE(QDir().mkpath(privateFolder));
    TFilePermissions rights;
    rights.Init(privateFolder);
    options->PermissionsPrivate() = rights;
    // Run before and after the test, so that private store files from an earlier run do not
    // influence it and none are left behind.
    const auto removePrivate = [&] {
        QFile::remove(privateFolder + QStringLiteral("GasMix.CDS"));
        QFile::remove(privateFolder + QStringLiteral("LiqMix.CDS"));
    };
    removePrivate();
    TBoxes boxes;
    {
        TCDSMixture gas(false), liquid(true);
        TCDSMixture* beforeGas = dmGasMix::SetCDSMixGas(&gas);
        TCDSMixture* beforeLiq = dmGasMix::SetCDSMixLiq(&liquid);
        // The public folder is still empty here. An absent file is no reason to switch, since
        // loading creates an empty store in its place.
        dmGasMix::Initialize();
        EXPECT_FALSE(gas.PrivateStored());
        EXPECT_FALSE(liquid.PrivateStored());
        EXPECT_EQ(gas.DBPath(), fFolder);
        EXPECT_EQ(liquid.DBPath(), fFolder);
        // Done before the block ends, because the registered pointers refer to local stores.
        dmGasMix::SetCDSMixGas(beforeGas);
        dmGasMix::SetCDSMixLiq(beforeLiq);
    }
    {
        // One unreadable public file sends both to the private folder.
        QFile f(fFolder + QStringLiteral("LiqMix.CDS"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("beschaedigt");
    }
    {
        // New objects, so the result comes from this start and not from what the first one left in
        // the stores.
        TCDSMixture gas(false), liquid(true);
        TCDSMixture* beforeGas = dmGasMix::SetCDSMixGas(&gas);
        TCDSMixture* beforeLiq = dmGasMix::SetCDSMixLiq(&liquid);
        dmGasMix::Initialize();
        EXPECT_TRUE(gas.PrivateStored());
        EXPECT_TRUE(liquid.PrivateStored());
        EXPECT_EQ(gas.DBPath(), privateFolder);
        EXPECT_EQ(liquid.DBPath(), privateFolder);
        dmGasMix::SetCDSMixGas(beforeGas);
        dmGasMix::SetCDSMixLiq(beforeLiq);
    }
    removePrivate();
    options->SetPublicTemplatePath(savedPublic);
}

TEST_F(MixtureStore, TakenNameProposesAFreeNameInTheDialogOfTheStoresKind) {
    TCDSMixture store(true);
    TBoxes boxes;
    ASSERT_TRUE(store.LoadFromFile(fFolder));
    tLiqMixCalc m;
    Fill(m, {{"Wasser", 1}});
    ASSERT_TRUE(store.InsertConcentration(QStringLiteral("Sole"), &m, false, false));
    QString caption, proposed;
    // Notes the proposed name before replacing it through the reference, as a user typing another
    // one would.
    dmAGADialogs::SetNameDialogHook([&](const QString& Caption, QString& Name) {
        caption = Caption;
        proposed = Name;
        Name = QStringLiteral("Sole neu");
        return true;
    });
    // The fourth argument sends a taken name to the name dialog, where the replacing test above,
    // with false, got a message instead.
    EXPECT_TRUE(store.InsertConcentration(QStringLiteral("SOLE"), &m, false, true));
    dmAGADialogs::SetNameDialogHook({});
    EXPECT_EQ(caption, QStringLiteral("Neues Fluessigkeitsgemisch"));
    // The proposal keeps the caller's spelling and adds the first free number, although the stored
    // name is Sole.
    EXPECT_EQ(proposed, QStringLiteral("SOLE(0)"));
    EXPECT_EQ(store.ConcentrationList(),
              QStringList({QStringLiteral("Sole"), QStringLiteral("Sole neu")}));
    EXPECT_TRUE(boxes.Shown.empty());
}

// Follows one mixture from the public store to the private one. The same store object serves both,
// with SetPrivateStored selecting which of them it works on.
TEST_F(MixtureStore, CompareStoresANewMixtureAndMoveTakesItToTheOtherStore) {
    TMainOptions* options = UMainOptions::MainOptions();
    const QString savedPublic = options->PublicTemplatePath();
    options->SetPublicTemplatePath(fFolder);
    const QString privateFolder = options->GetPrivateTemplatePath();
    ASSERT_TRUE(QDir().mkpath(privateFolder));
    TFilePermissions rights;
    rights.Init(privateFolder);
    options->PermissionsPrivate() = rights;
    const QString privateFile = privateFolder + QStringLiteral("GasMix.CDS");
    // A private file from an earlier run might already contain Vergleich, and the comparison would
    // then find it instead of storing it.
    QFile::remove(privateFile);
    TBoxes boxes;
    {
        TCDSMixture store(false);
        store.SetPrivateStored(false);
        tGasMixCalc m;
        Fill(m, {{"Methan", 0.8}, {"Ethan", 0.2}});
        QString name = QStringLiteral("Vergleich");
        bool cancel = true;
        store.CompareConcentrations(name, &m, cancel);
        EXPECT_FALSE(cancel);
        // Not found in either store: stored in the public one, which may be written.
        EXPECT_FALSE(store.PrivateStored());
        // Also makes Vergleich the current record, which is the one MoveConcentration takes.
        ASSERT_TRUE(store.GetConcentration(name, nullptr));

        EXPECT_TRUE(store.MoveConcentration());
        // Moving changes the place of the record but not the selection: the store still works on
        // the public list, from which the name is now gone.
        EXPECT_FALSE(store.PrivateStored());
        EXPECT_FALSE(store.ConcentrationList().contains(name));
        store.SetPrivateStored(true);
        tGasMixCalc read;
        ASSERT_TRUE(store.GetConcentration(name, &read));
        EXPECT_EQ(read.GetCount(), 2);
    }
    EXPECT_TRUE(boxes.Shown.empty());
    // Removed after the block has ended the store's life, so that the next run starts without it.
    QFile::remove(privateFile);
    options->SetPublicTemplatePath(savedPublic);
}

} // namespace dmGasMixTest
