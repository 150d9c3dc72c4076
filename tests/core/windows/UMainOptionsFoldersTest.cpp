// The program options beyond what the framework reads: setters with rules of
// their own, the page formats, the stored forms, the locale defaults, the
// database folders, the hand-over of a moved folder, the template check and
// the SQL check-out and check-in.
#include "core/windows/UMainOptions.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"
#include "base/units/CalcUnit.h"
#include "core/database/UFolderChanger.h"
#include "core/document/Paths.h"
#include "core/print/FLineDesign.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/print/ULineDesign.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UMainOptionsFoldersTest {

namespace {

using namespace uRegisterOptions;

// Registry section in which SaveToReg leaves its values and from which LoadFromReg takes them. It
// outlives a single test, so a test that depends on its content clears it first or deletes what it
// wrote.
const QString cSection = QStringLiteral("MainOptions");

// Derives from QObject because the change event takes an object together with a member function.
// It counts signals only and ignores the sender, so one counter should be attached to one options
// object.
struct ChangeCounter : QObject {
    void Changed(QObject*) { ++Count; }
    int Count = 0;
};

// Message boxes answered by the test, their texts kept.
class AnsweredBoxes {
public:
    // The hook keeps a pointer to this object, so the object must stay where it was built for as
    // long as the hook is set. The answer is captured by value: every box of one test gets the
    // same one.
    explicit AnsweredBoxes(TModalResult Answer = mrOk) {
        YRKComCtrls::SetMessageDlgHook([this, Answer](YRKComCtrls::TMessageDlgContent& Content) {
            Texts.push_back(Content.Text);
            return Answer;
        });
    }
    // Runs before Texts is destroyed, so no later box can reach the lambda and write into a dead
    // vector.
    ~AnsweredBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    // In the order the boxes appeared. Tests assert the size before they index, because a box that
    // never came would otherwise be read out of range.
    std::vector<QString> Texts;
};

// One fake folder changer for the hand-over tests: records each change and
// answers as told.
class FakeChanger {
public:
    // Unlike AnsweredBoxes, this hook reads Answer through the object at each call, so a test can
    // accept one change and refuse the next. Only ModalResult is filled in; the other result
    // fields stay as the caller set them.
    explicit FakeChanger(TModalResult AAnswer) : Answer(AAnswer) {
        UFolderChanger::SetCopyFilesHook(
            [this](TFolderChanger& Changer, TFolderChangerResult& Result) {
                // The folders are copied at the moment of the call, so a test can still compare
                // them when the changer itself is gone.
                Calls.push_back({Changer.SourceFolder, Changer.DestFolder, Changer.DataFolder});
                Result.ModalResult = Answer;
            });
    }
    ~FakeChanger() { UFolderChanger::SetCopyFilesHook({}); }
    struct TCall {
        QString Source;
        QString Dest;
        TEDataFolder Folder;
    };
    TModalResult Answer;
    std::vector<TCall> Calls;
};

// Makes an empty file and empties an existing one. ASSERT_TRUE returns from this function only, so
// a failure is recorded but the calling test goes on. The folder must exist already.
void touch(const QString& FileName) {
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << FileName.toStdString();
}

TEST(MainOptionsSetters, FontSizeKnowsOnlyNineAndTen) {
    TMainOptions options;
    ChangeCounter counter;
    options.OnChange()->Add(&counter, &ChangeCounter::Changed);
    ASSERT_EQ(options.FontSize(), 9);
    // Setting the value already held gives no signal. The same holds for 8 below: it is turned
    // into 9, which is the current size, so the count stays 0. 12 becomes 10, a real change, and
    // gives the single signal.
    options.SetFontSize(9);
    EXPECT_EQ(counter.Count, 0);
    options.SetFontSize(8);
    EXPECT_EQ(options.FontSize(), 9);
    EXPECT_EQ(counter.Count, 0);
    options.SetFontSize(12);
    EXPECT_EQ(options.FontSize(), 10);
    EXPECT_EQ(counter.Count, 1);
}

TEST(MainOptionsSetters, MessagesCountIsAtLeastOne) {
    TMainOptions options;
    for (int32_t value : {0, -3}) {
        // Starts from 7 each time. Without it, -3 would find the 1 left behind by 0, and the test
        // would pass even if negative values were simply ignored.
        options.SetMessagesCount(7);
        options.SetMessagesCount(value);
        EXPECT_EQ(options.MessagesCount(), 1) << value;
    }
}

TEST(MainOptionsSetters, SwitchesThatCannotBeTurnedStillSignal) {
    TMainOptions options;
    ChangeCounter counter;
    options.OnChange()->Add(&counter, &ChangeCounter::Changed);
    // The three switches below keep their fixed value whatever is passed, yet each call signals
    // once. A listener therefore must not take a signal as proof that a value differs.
    options.SetShowAddDatas(false);
    EXPECT_TRUE(options.ShowAddDatas());
    EXPECT_EQ(counter.Count, 1);
    options.SetUseSQLDB(true);
    EXPECT_FALSE(options.UseSQLDB());
    EXPECT_EQ(counter.Count, 2);
    options.SetPDF4compatible(true);
    EXPECT_FALSE(options.PDF4compatible());
    EXPECT_EQ(counter.Count, 3);
}

TEST(MainOptionsSetters, TheTranslatedDefaultPrinterIsStoredUntranslated) {
    // The printer list and the translator are global to the program. Both are taken back at the
    // end so that later tests see the real printers and untranslated texts.
    TPrintTools::SetPrinterNamesHook([] {
        return QStringList{QStringLiteral("Laser"), QStringLiteral("Microsoft Print to PDF")};
    });
    Rtl::SetTranslator([](const QString& Text) {
        return Text == QStringLiteral("Microsoft Print to PDF")
                   ? QStringLiteral("Microsoft Drucken als PDF")
                   : Text;
    });
    TMainOptions options;
    EXPECT_EQ(TMainOptions::GetDefaultPDFPrinter(), QStringLiteral("Microsoft Print to PDF"));
    options.SetExportPrinter(QStringLiteral("Laser"));
    EXPECT_EQ(options.ExportPrinter(), QStringLiteral("Laser"));
    // The name goes in as the user sees it and comes out as the printer list spells it. The stored
    // value thus stays valid when the language changes, while "Laser", which has no translation,
    // passes through unchanged.
    options.SetExportPrinter(QStringLiteral("Microsoft Drucken als PDF"));
    EXPECT_EQ(options.ExportPrinter(), QStringLiteral("Microsoft Print to PDF"));
    // Mail output has no printer of its own here; it follows the export printer.
    EXPECT_EQ(options.PrinterNameOfContext(pdfcMail), options.ExportPrinter());
    EXPECT_FALSE(options.WantAmyUni(pdfcExport));
    // This name is not in the hooked list of two printers, and the answer is still true: the
    // decision rests on the printer's name, not on whether it is installed.
    options.SetPreviewPrinter(TMainOptions::GetPDFInterface());
    EXPECT_TRUE(options.WantAmyUni(pdfcPreview));
    Rtl::SetTranslator({});
    TPrintTools::SetPrinterNamesHook({});
}

// The product's PDF printer, however the printer list spells it, is the
// default PDF printer and makes its output go through the product's driver.
TEST(MainOptionsSetters, TheProductsPdfPrinterIsKnownInAnyLetterCase) {
    // First the spelling the program itself uses, then one that differs only in letter case. Both
    // must be found.
    for (const QString& installed :
         {TMainOptions::GetPDFInterface(), QStringLiteral("FLUVON PDF Interface")}) {
        SCOPED_TRACE(installed.toStdString());
        TPrintTools::SetPrinterNamesHook([installed] {
            return QStringList{QStringLiteral("Laser"), installed};
        });
        // The result is the spelling from the printer list, not the built-in one, so it can be
        // handed on as an installed printer's name.
        EXPECT_EQ(TPrintTools::FluvonPDFInterfaceName(), installed);
        TMainOptions options;
        // A new instance picks the installed PDF printer by itself, which is why the hook must be
        // in place before the options are built.
        EXPECT_EQ(options.PreviewPrinter(), installed);
        EXPECT_TRUE(options.WantAmyUni(pdfcPreview));
        options.SetExportPrinter(QStringLiteral("Laser"));
        EXPECT_FALSE(options.WantAmyUni(pdfcExport));
        // Letter case is ignored, but the whole name has to match. A copy with a suffix counts as
        // an ordinary printer.
        options.SetExportPrinter(installed + QStringLiteral(" (Kopie 1)"));
        EXPECT_FALSE(options.WantAmyUni(pdfcExport));
    }
    TPrintTools::SetPrinterNamesHook({});
}

TEST(MainOptionsDefaults, AFreshInstanceHasTheBuiltInPageFormats) {
    TMainOptions options;
    ASSERT_EQ(options.PageFormatList()->Count(), 14);
    // An entry is the name followed by two numbers, separated by semicolons. PFGetIndex compares
    // the name part alone and minds letter case: "Letter" is found at 7, "letter" gives -1.
    EXPECT_EQ(options.PageFormatList()->Strings(4), QStringLiteral("DIN A4;210200;297300"));
    EXPECT_EQ(options.PageFormatList()->Strings(13), QStringLiteral("Screen;165100;131500"));
    EXPECT_EQ(options.PFGetIndex(QStringLiteral("Letter")), 7);
    EXPECT_EQ(options.PFGetIndex(QStringLiteral("letter")), -1);
}

TEST(MainOptionsDefaults, SavingAFreshInstanceWritesNoValue) {
    // Values left by another test would show up among the names read below, so the section has to
    // be empty before saving.
    RegDelAllValues(cSection);
    TMainOptions options;
    options.SaveToReg();
    TStringList names;
    ReadKeyNames(cSection, names);
    // Values that equal the defaults are not written. The text of the name list goes into the
    // failure message to show which value was stored after all.
    EXPECT_EQ(names.Count(), 0) << names.Text().toStdString();
}

TEST(MainOptionsDefaults, MachineValuesOfAnInstallationBecomeTheDefaults) {
    // The machine values must be there before the options are constructed, because the defaults
    // are taken from them without any call to LoadFromReg.
    SetStringInRegistry(rkMainOptions, ofDefaultDB, QStringLiteral("/srv/fluvon/daten/"),
                        rrmOnlyLM);
    SetStringInRegistry(rkMainOptions, ofTemplatePath, QStringLiteral("/srv/fluvon/vorlagen"),
                        rrmOnlyLM);
    SetStringInRegistry(rkMainOptions, ofSigniScheme, QStringLiteral("Firma:public"), rrmOnlyLM);
    TMainOptions options;
    EXPECT_EQ(options.DefaultDBPath(), QStringLiteral("/srv/fluvon/daten/"));
    // No materials folder was given, so the machine's default database folder answers for it. The
    // template folder below was stored without a closing slash and comes back with one.
    EXPECT_EQ(options.MaterialsDBPath(), QStringLiteral("/srv/fluvon/daten/"));
    EXPECT_EQ(options.PublicTemplatePath(), QStringLiteral("/srv/fluvon/vorlagen/"));
    EXPECT_EQ(options.SigniScheme(), QStringLiteral("Firma:public"));
    EXPECT_EQ(TMainOptions::GetDefaultDefaultDBPath(false), QStringLiteral("/srv/fluvon/daten/"));
    // The checks above are EXPECTs and do not leave the test, so a mismatch still reaches these
    // deletions and the machine values do not leak into other tests.
    DeleteValueInRegistry(rkMainOptions, ofDefaultDB, rrmOnlyLM);
    DeleteValueInRegistry(rkMainOptions, ofTemplatePath, rrmOnlyLM);
    DeleteValueInRegistry(rkMainOptions, ofSigniScheme, rrmOnlyLM);
    // A second instance is needed: the first one took its defaults when it was built and says
    // nothing about the values now deleted.
    TMainOptions plain;
    EXPECT_EQ(plain.DefaultDBPath(), Paths::GetExePath() + QStringLiteral("Data/"));
    EXPECT_EQ(plain.RefPropPath(), Paths::GetExePath() + QStringLiteral("Data/REFPROP/"));
    EXPECT_EQ(plain.SigniScheme(), QStringLiteral("Standard:public"));
}

TEST(MainOptionsStorage, BareSchemeIdentifiersBecomeEntriesPerKind) {
    QStringList bare;
    // Two more than the 28 entries expected below, to show that surplus identifiers are dropped
    // rather than stored without a kind.
    for (int i = 0; i < 30; ++i)
        bare << QStringLiteral("Schema%1:public").arg(i);
    RegWriteStr(cSection, QStringLiteral("DefaultAddDataSchemes"), bare.join(u'|'));
    TMainOptions options;
    options.LoadFromReg();
    const TStringList& list = *options.DefaultAddDataSchemes();
    ASSERT_EQ(list.Count(), 28);
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ(list[i], CalcTypes::CalcSCMName(static_cast<TECalcKind>(i)) + u'=' + bare[i]);

    // A value already in the form "kind=scheme" is only split at the bars. Its second part has no
    // kind and stays as it is, so one entry with an equals sign is enough to keep the list from
    // being treated as bare identifiers.
    const QString current = QStringLiteral("TSCMFlowMeters=Messung:private|Zweites:public");
    RegWriteStr(cSection, QStringLiteral("DefaultAddDataSchemes"), current);
    options.LoadFromReg();
    ASSERT_EQ(options.DefaultAddDataSchemes()->Count(), 2);
    EXPECT_EQ(options.DefaultAddDataSchemes()->Strings(0),
              QStringLiteral("TSCMFlowMeters=Messung:private"));
    EXPECT_EQ(options.DefaultAddDataSchemes()->Strings(1), QStringLiteral("Zweites:public"));
    RegDeleteValue(cSection, QStringLiteral("DefaultAddDataSchemes"));
}

TEST(MainOptionsStorage, HeadlineStylesAndListsComeBack) {
    RegDelAllValues(cSection);
    TMainOptions stored;
    stored.SetHeadLineFontStyle(TMainOptions::fsBold | TMainOptions::fsItalic);
    stored.SetScrollMouseMode(smmTab);
    TStringList templates;
    templates.Add(QStringLiteral("TSCMSizing=Rohr:public"));
    stored.SetDefaultTemplates(templates);
    stored.SaveToReg();
    // The style set is stored as comma-separated names, not as a number, so the flag values can
    // change without spoiling stored settings; the names cannot.
    EXPECT_EQ(RegReadStr(cSection, QStringLiteral("HeadLineFontStyle"), QString()),
              QStringLiteral("fsBold,fsItalic"));
    // Loaded into a fresh instance, so that the values can only have come from the registry and
    // not from the object that was saved.
    TMainOptions loaded;
    loaded.LoadFromReg();
    EXPECT_EQ(loaded.HeadLineFontStyle(), TMainOptions::fsBold | TMainOptions::fsItalic);
    // Never set in this test: it keeps its own default, which shows that the two headline styles
    // are stored separately.
    EXPECT_EQ(loaded.HotHeadLineFontStyle(), TMainOptions::fsBold);
    EXPECT_EQ(loaded.ScrollMouseMode(), smmTab);
    ASSERT_EQ(loaded.DefaultTemplates()->Count(), 1);
    RegDelAllValues(cSection);
}

TEST(MainOptionsDefaults, TheUserLocaleChoosesSchemeAndReferenceUnits) {
    struct TCase {
        uint32_t Locale;
        const char16_t* Scheme;
        int32_t PN0, TN0, PEnv;
    };
    for (const TCase& c :
         {TCase{1033, u"U.S. units:public", 13, 2, 13}, TCase{0x0407, u"SI:public", 0, 0, 0}}) {
        // The override is in force only while the constructor runs. Setting it back to 0 at once
        // keeps it from reaching later tests, and it proves that the locale is read during
        // construction and not on later access.
        UMainOptions::SetUserLocaleIdOverride(c.Locale);
        TMainOptions options;
        UMainOptions::SetUserLocaleIdOverride(0);
        EXPECT_EQ(options.UnitScheme(), QString::fromUtf16(c.Scheme)) << c.Locale;
        EXPECT_EQ(options.PN0CalcUnit(), c.PN0) << c.Locale;
        EXPECT_EQ(options.TN0CalcUnit(), c.TN0) << c.Locale;
        EXPECT_EQ(options.PEnvCalcUnit(), c.PEnv) << c.Locale;
        EXPECT_EQ(options.StandardCondition(), 0);
        // The ambient pressure is the standard atmosphere in either unit.
        EXPECT_NEAR(double(CalcUnit::GetBasicUnitValue(options.PEnvValue(), options.PEnvCalcUnit(),
                                                       qPressureBar)),
                    1.01325, 1E-12)
            << c.Locale;
    }
}

TEST(MainOptionsDatabases, TheDefaultFolderStandsInForEveryDatabase) {
    TMainOptions options;
    options.SetDefaultDBPath(QStringLiteral("/srv/db"));
    EXPECT_EQ(options.DefaultDBPath(), QStringLiteral("/srv/db/"));
    // These two folders are stored although the default folder is in use. The getters hide them
    // until the switch is turned off below.
    options.SetMaterialsDBPath(QStringLiteral("/srv/werkstoffe"));
    options.SetOverflowDBPath(QStringLiteral("/srv/ueber"));
    // The loop below means something only while the switch is on, hence the ASSERT.
    ASSERT_TRUE(options.UseDefaultDBPath());
    for (const QString& path :
         {options.MaterialsDBPath(), options.PropertiesDBPath(), options.ControlValvesDBPath(),
          options.SafetyValvesDBPath(), options.RuptureDiscDBPath(), options.AVValvesDBPath(),
          options.AVActuatorsDBPath(), options.AVEActuatorsDBPath(), options.OverflowDBPath(),
          options.ZetaValuesDBPath(), options.FlowMeterDBPath(), options.PumpMotorDBPath()})
        EXPECT_EQ(path, QStringLiteral("/srv/db/"));
    // From here on each getter answers with its own folder, so "/srv/werkstoffe" appears at last,
    // with the closing slash added.
    options.SetUseDefaultDBPath(false);
    EXPECT_EQ(options.MaterialsDBPath(), QStringLiteral("/srv/werkstoffe/"));
    // The overflow folder is kept as given.
    EXPECT_EQ(options.OverflowDBPath(), QStringLiteral("/srv/ueber"));
    // No pump motor folder was ever set, so the default folder still stands in for it even with
    // the switch off.
    EXPECT_EQ(options.PumpMotorDBPath(), QStringLiteral("/srv/db/"));
}

// The shared options as a test found them, given back afterwards.
class SharedOptionsFolders : public ::testing::Test {
protected:
    // Checks that this is the main object, since only that one hands folders over. The object
    // belongs to the program and is neither created nor deleted here.
    void SetUp() override {
        fShared = UMainOptions::MainOptions();
        ASSERT_TRUE(fShared->IsMainObject());
        fPublic = fShared->PublicTemplatePath();
        fMaterials = fShared->MaterialsDBPath();
        fUseDefault = fShared->UseDefaultDBPath();
    }
    void TearDown() override {
        // The save switches go off before the folders are given back. The test's FakeChanger is
        // already destroyed at this point, so with a switch still on the restore itself would
        // start a real hand-over.
        fShared->SetSaveTemplatePaths(false);
        fShared->SetSaveDBPaths(false);
        fShared->SetPathUpdateCancelled(false);
        fShared->SetPublicTemplatePath(fPublic);
        fShared->SetMaterialsDBPath(fMaterials);
        fShared->SetUseDefaultDBPath(fUseDefault);
    }
    TMainOptions* fShared = nullptr;
    QString fPublic;
    QString fMaterials;
    bool fUseDefault = true;
};

TEST_F(SharedOptionsFolders, PublicTemplatesAreHandedOverOnlyByTheSharedOptions) {
    FakeChanger changer(mrOk);
    TMainOptions own;
    // The switch alone is not enough. Two folders are set in a row because the second is a true
    // move from a known folder, and a private instance still asks nobody.
    own.SetSaveTemplatePaths(true);
    own.SetPublicTemplatePath(QStringLiteral("/srv/a"));
    own.SetPublicTemplatePath(QStringLiteral("/srv/b"));
    EXPECT_TRUE(changer.Calls.empty());

    // Without SaveTemplatePaths the shared options only store the folder.
    fShared->SetPublicTemplatePath(QStringLiteral("/srv/a"));
    fShared->SetPublicTemplatePath(QStringLiteral("/srv/b"));
    EXPECT_TRUE(changer.Calls.empty());

    fShared->SetSaveTemplatePaths(true);
    // Brings the shared options to a known starting folder. Whether this step itself asks the
    // changer does not matter here, so its calls are thrown away.
    fShared->SetPublicTemplatePath(QStringLiteral("/srv/c"));
    changer.Calls.clear();
    EXPECT_EQ(fShared->OldPath(fPublicTemplates), QStringLiteral("/srv/c/"));
    // Marked as faulty by hand, so that the check below can show that an accepted move clears the
    // mark.
    fShared->FaultyMainPaths().Include(fPublicTemplates);
    fShared->SetPublicTemplatePath(QStringLiteral("/srv/d"));
    ASSERT_EQ(changer.Calls.size(), 1u);
    EXPECT_EQ(changer.Calls[0].Source, QStringLiteral("/srv/c/"));
    EXPECT_EQ(changer.Calls[0].Dest, QStringLiteral("/srv/d/"));
    EXPECT_EQ(changer.Calls[0].Folder, fPublicTemplates);
    EXPECT_EQ(fShared->PublicTemplatePath(), QStringLiteral("/srv/d/"));
    EXPECT_FALSE(fShared->FaultyMainPaths().Contains(fPublicTemplates));
    EXPECT_FALSE(fShared->PathUpdateCancelled());
}

TEST_F(SharedOptionsFolders, ACancelledHandOverKeepsTheOldFolder) {
    FakeChanger changer(mrOk);
    fShared->SetSaveTemplatePaths(true);
    // Accepted with mrOk to give the options a known folder. Only then does the answer change to
    // mrCancel, so the one refused move is the one from "/srv/alt/" to "/srv/neu/".
    fShared->SetPublicTemplatePath(QStringLiteral("/srv/alt"));
    changer.Calls.clear();
    changer.Answer = mrCancel;
    fShared->SetPublicTemplatePath(QStringLiteral("/srv/neu"));
    ASSERT_EQ(changer.Calls.size(), 1u);
    EXPECT_EQ(fShared->PublicTemplatePath(), QStringLiteral("/srv/alt/"));
    // The setter returns nothing, so this flag is how a caller learns that the new folder was
    // refused.
    EXPECT_TRUE(fShared->PathUpdateCancelled());

    // A database folder follows SaveDBPaths the same way.
    fShared->SetUseDefaultDBPath(false);
    fShared->SetSaveDBPaths(true);
    changer.Answer = mrOk;
    fShared->SetMaterialsDBPath(QStringLiteral("/srv/werkstoffe-alt"));
    changer.Calls.clear();
    changer.Answer = mrCancel;
    fShared->SetMaterialsDBPath(QStringLiteral("/srv/werkstoffe-neu"));
    ASSERT_EQ(changer.Calls.size(), 1u);
    EXPECT_EQ(changer.Calls[0].Folder, fMaterialsDB);
    EXPECT_EQ(fShared->MaterialsDBPath(), QStringLiteral("/srv/werkstoffe-alt/"));
}

TEST_F(SharedOptionsFolders, OverflowAndHelpFoldersAreNeverHandedOver) {
    FakeChanger changer(mrOk);
    fShared->SetSaveTemplatePaths(true);
    fShared->SetSaveDBPaths(true);
    // The fixture does not restore these two folders, so the test saves them here and gives them
    // back itself.
    const QString overflow = fShared->OverflowDBPath();
    const QString help = fShared->CHMHelpPath();
    // Two different folders, since the first might merely become the known one. The second would
    // be a move if these setters handed over at all.
    for (const char* folder : {"/srv/x", "/srv/y"}) {
        fShared->SetOverflowDBPath(QString::fromLatin1(folder));
        fShared->SetCHMHelpPath(QString::fromLatin1(folder));
    }
    EXPECT_TRUE(changer.Calls.empty());
    EXPECT_EQ(fShared->CHMHelpPath(), QStringLiteral("/srv/y/"));
    fShared->SetOverflowDBPath(overflow);
    fShared->SetCHMHelpPath(help);
}

TEST(MainOptionsFolders, InitPathOfAPrivateInstanceDoesNothing) {
    FakeChanger changer(mrOk);
    TMainOptions options;
    QString path = QStringLiteral("/srv/neu");
    QString old = QStringLiteral("/srv/alt/");
    TFilePermissions rights;
    // Path and old folder are both passed by reference. For a private instance neither is touched:
    // even the missing closing slash of the path is not added.
    options.InitPath(path, old, QStringLiteral("/srv/std/"), fInfoImages, rights, {});
    EXPECT_EQ(path, QStringLiteral("/srv/neu"));
    EXPECT_EQ(old, QStringLiteral("/srv/alt/"));
    EXPECT_TRUE(changer.Calls.empty());

    options.SetIsMainObject(true);
    // An old folder not known yet becomes known, nothing is handed over.
    QString first = QStringLiteral("/srv/erst");
    QString unknown;
    options.InitPath(first, unknown, QStringLiteral("/srv/std/"), fInfoImages, rights, {});
    EXPECT_TRUE(changer.Calls.empty());
    EXPECT_EQ(unknown, QStringLiteral("/srv/erst/"));
    // An empty path means the standard folder, the third argument. The old folder is still
    // "/srv/alt/" from the untouched first call, so this counts as a move: the changer is asked
    // once and the old folder then becomes "/srv/std/".
    QString empty;
    options.InitPath(empty, old, QStringLiteral("/srv/std/"), fInfoImages, rights, {});
    ASSERT_EQ(changer.Calls.size(), 1u);
    EXPECT_EQ(changer.Calls[0].Dest, QStringLiteral("/srv/std/"));
    EXPECT_EQ(old, QStringLiteral("/srv/std/"));
}

TEST(MainOptionsFolders, TheBuiltInChangerAcceptsAWritableFolderAndReloadsFromIt) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    touch(root.filePath(QStringLiteral("PROBase.CDS")));
    TFolderChanger changer;
    changer.SourceFolder = root.path() + u'/';
    // Does not exist yet. CopyFiles has to make it, as DestExists shows afterwards.
    changer.DestFolder = root.path() + QStringLiteral("/neu/");
    QStringList reloaded;
    // Stands in for reopening the database. It notes the path it is given, which must be the new
    // folder and not the source, and reports success.
    changer.LoadDatabase = [&](QString& Path) {
        reloaded << Path;
        return true;
    };
    TFolderChangerResult result;
    changer.CopyFiles(result);
    EXPECT_EQ(result.ModalResult, mrOk);
    EXPECT_TRUE(result.DestExists);
    EXPECT_TRUE(changer.DestPermissions.CanWrite);
    EXPECT_EQ(reloaded, QStringList{changer.DestFolder});
    // No file was moved without the user's choice.
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("PROBase.CDS"))));

    // With this set, ChangeAndLoadDb brings the database file into the new folder before it
    // reloads.
    changer.WantCopy = true;
    EXPECT_TRUE(changer.ChangeAndLoadDb());
    EXPECT_TRUE(QFile::exists(changer.DestFolder + QStringLiteral("PROBase.CDS")));

    // Has to be set before the failing call, because a failed reload opens a message box that
    // would otherwise wait for a user.
    AnsweredBoxes boxes;
    // A reload that reports failure turns the result into mrCancel, even though the folder itself
    // can be written. The same result object is used again, so its earlier mrOk must be
    // overwritten.
    changer.LoadDatabase = [](QString&) { return false; };
    changer.DataFolderName = QStringLiteral("Mediendatenbank");
    changer.CopyFiles(result);
    EXPECT_EQ(result.ModalResult, mrCancel);
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0],
              QStringLiteral("Mediendatenbank nicht gefunden in\r\n") + changer.DestFolder);
}

// The four template folders, each found or missing as a test asks.
class TemplateCheck : public ::testing::Test {
protected:
    // Clears both the user's and the machine's values: either one could name an existing folder
    // and make the check find what a test wants missing.
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        for (teFQRegistryFields field :
             {ofTemplatePath, ofInfoTemplatePath, ofInfoImagePath, ofRefPropPath}) {
            DeleteValueInRegistry(rkMainOptions, field, rrmOnlyUser);
            DeleteValueInRegistry(rkMainOptions, field, rrmOnlyLM);
        }
    }
    void TearDown() override {
        // Only the user's values are removed, since Provide writes no others.
        for (teFQRegistryFields field :
             {ofTemplatePath, ofInfoTemplatePath, ofInfoImagePath, ofRefPropPath})
            DeleteValueInRegistry(rkMainOptions, field, rrmOnlyUser);
    }
    // A folder holding one marker file, stored as the user's value of Field.
    QString Provide(teFQRegistryFields Field, const QString& Name, const QString& Marker) {
        const QString folder = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(folder);
        // The folder alone would not tell the check what it holds, so each test passes a file name
        // of the kind belonging to that field.
        touch(folder + Marker);
        // Must happen before the options under test are built, as the tests below do.
        SetStringInRegistry(rkMainOptions, Field, folder, rrmOnlyUser);
        return folder;
    }
    QTemporaryDir fRoot;
};

TEST_F(TemplateCheck, AllFourMissingGiveOneListOfThem) {
    AnsweredBoxes boxes;
    TMainOptions options;
    EXPECT_FALSE(options.CheckTemplatePaths());
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0],
              QStringLiteral("Folgende Vorlagen bzw. Daten wurden nicht gefunden:\n\n"
                             "      Oeffentliche Vorlagen und Schemata\n"
                             "      Vorlagen der Berechnungsinformationen\n"
                             "      Abbildungen der Berechnungsinformationen\n"
                             "      REFPROP-Datenbank\n"));
    // The check ran on a private instance, yet the missing folders are noted in the shared
    // options.
    const TDataFolders faulty = UMainOptions::MainOptions()->FaultyMainPaths();
    for (TEDataFolder folder : {fPublicTemplates, fInfoTemplates, fInfoImages, fRefProp})
        EXPECT_TRUE(faulty.Contains(folder)) << int(folder);
}

TEST_F(TemplateCheck, OnlyThePublicTemplatesMissingNamesThem) {
    // Three of the four folders are supplied. With a single one missing, the message is a sentence
    // about it instead of the list.
    const QString infos =
        Provide(ofInfoTemplatePath, QStringLiteral("infos"), QStringLiteral("a.tpl"));
    Provide(ofInfoImagePath, QStringLiteral("bilder"), QStringLiteral("b.ihs"));
    Provide(ofRefPropPath, QStringLiteral("refprop"), QStringLiteral("water.fld"));
    AnsweredBoxes boxes;
    TMainOptions options;
    EXPECT_FALSE(options.CheckTemplatePaths());
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0],
              QStringLiteral("Die Oeffentlichen Vorlagen und Schemata wurden nicht gefunden"));
    EXPECT_EQ(options.InfoTemplatePath(), infos);
    EXPECT_TRUE(UMainOptions::MainOptions()->DefaultMainPaths().IsEmpty());
}

TEST(MainOptionsSQLMode, DeclinedCheckOutFailsAndDeclinedCheckInSucceeds) {
    AnsweredBoxes boxes(mrNo);
    TMainOptions options;
    // Declining means different things: a refused check-out counts as failure, a refused check-in
    // as success. A caller cannot tell from CheckInAll whether anything was checked in.
    EXPECT_FALSE(options.CheckOutAll());
    EXPECT_TRUE(options.CheckInAll());
    ASSERT_EQ(boxes.Texts.size(), 2u);
    EXPECT_EQ(boxes.Texts[0],
              QStringLiteral("Dateien in Standardpfaden werden ueberschrieben! Fortfahren?"));
    EXPECT_EQ(boxes.Texts[1],
              QStringLiteral("Dateien aus Standardpfaden werden eingecheckt. Fortfahren?"));
}

TEST(MainOptionsSQLMode, DatabasesNotInSQLModeCountAsCheckedOut) {
    AnsweredBoxes boxes(mrYes);
    TMainOptions options;
    EXPECT_TRUE(options.CheckOutAll());
    // The first box is the question, confirmed with mrYes. Being checked out already is reported
    // in a box but does not make the call fail.
    ASSERT_EQ(boxes.Texts.size(), 3u);
    EXPECT_TRUE(boxes.Texts[1].endsWith(QStringLiteral(" ist bereits ausgecheckt")));
}

// A new installation has no machine-wide template folder yet: the options
// take it as writable when it can be made, and the first public file written
// there makes it.
TEST(MainOptionsTemplates, AFolderNotMadeYetIsWritableAndComesWithItsFirstFile) {
    QTemporaryDir dir;
    // None of the three levels exists, so the rights have to be judged from the nearest folder
    // that does, and the missing ones made in one go later.
    const QString folder = dir.path() + QStringLiteral("/share/fluvon/Templates/");
    TMainOptions options;
    options.SetSaveTemplatePaths(true);
    options.SetPublicTemplatePath(folder);
    EXPECT_TRUE(options.PermissionsPublic().CanWrite);
    EXPECT_TRUE(options.PermissionsPublic().CanCreate);
    EXPECT_FALSE(QFileInfo::exists(folder)) << "not made before a file is written";
    // Below a plain file no folder can be made.
    touch(dir.path() + QStringLiteral("/plain"));
    options.SetPublicTemplatePath(dir.path() + QStringLiteral("/plain/Templates/"));
    EXPECT_FALSE(options.PermissionsPublic().CanWrite);
    EXPECT_FALSE(options.PermissionsPublic().CanCreate);

    // LineDesignFile is given no options object and takes the public folder from the shared ones,
    // so the rest of the test has to work on those.
    TMainOptions* main = UMainOptions::MainOptions();
    const QString old = main->PublicTemplatePath();
    const TFilePermissions oldRights = main->PermissionsPublic();
    main->SetPublicTemplatePath(folder);
    const QString file = FLineDesign::LineDesignFile(QStringLiteral("Kopf"), false,
                                                     QStringLiteral("lhd"), true);
    ASSERT_EQ(file, folder + QStringLiteral("Kopf.lhd"));
    TLineDesign design;
    // Saving makes the missing folders on its way. The rights checked afterwards describe the
    // folder that now exists.
    EXPECT_NO_THROW(design.SaveToFile(file));
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_TRUE(main->PermissionsPublic().CanWrite);
    EXPECT_TRUE(main->PermissionsPublic().CanDelete);
    main->SetPublicTemplatePath(old);
    // Comes after the folder is set back, because setting a folder works out its rights anew and
    // would overwrite the saved ones.
    main->PermissionsPublic() = oldRights;
}

} // namespace

} // namespace UMainOptionsFoldersTest
