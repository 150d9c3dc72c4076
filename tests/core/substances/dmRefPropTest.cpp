// The REFPROP data module: the user's choice, loading the user's own library
// from the REFPROP folder, the fluid list read from the file headers, and the
// options it keeps.
#include "core/substances/dmRefProp.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/text/StrFuncFiles.h"
#include "core/substances/refprop_unit.h"
#include "core/substances/uDLLList.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/substances/FakeRefpropFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString cNotInPath = QStringLiteral(
    "Das Stoffdatenbank \"NIST-REFPROP\" befindet sich nicht im Pfad %1.\n\nBitte aendern Sie "
    "die entsprechenden Einstellungen in den Programmoptionen");

class RefpropModule : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        TMainOptions* options = UMainOptions::MainOptions();
        fSavedUse = options->UseRefProp();
        fSavedPath = options->RefPropPath();
        options->SetUseRefProp(urpUndef);
        options->SetRefPropPath(fDir.path());
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fShown.push_back(Content);
            return fAnswer;
        });
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook({});
        TMainOptions* options = UMainOptions::MainOptions();
        options->SetUseRefProp(fSavedUse);
        options->SetRefPropPath(fSavedPath);
        fStored.GiveBack();
    }
    // The user's REFPROP build in Folder.
    static void PutLibrary(const QString& Folder) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_LIBREFPROP),
                                QDir(Folder).filePath(QStringLiteral("librefprop.so"))));
    }
    static void PutFluids(const QString& Folder) {
        const QDir fixtures(QStringLiteral(REFPROP_FLUIDS_FOLDER));
        for (const QString& name : fixtures.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(fixtures.filePath(name), QDir(Folder).filePath(name)));
    }
    QString Field(TRefprop& Refprop, const char* Name) {
        return Refprop.PRORefProp()->FieldByName(QLatin1String(Name))->AsString();
    }
    double Value(TRefprop& Refprop, const char* Name) {
        return Refprop.PRORefProp()->FieldByName(QLatin1String(Name))->AsFloat();
    }

    FakeRefpropFolder::TStoredRefPropOptions fStored;
    QTemporaryDir fDir;
    // A list of its own for every test, never freed: the entry points bound
    // from it stay valid for the rest of the run.
    tDLLList* fLibraries = new tDLLList;
    std::vector<YRKComCtrls::TMessageDlgContent> fShown;
    TModalResult fAnswer = mrYes;
    TEUseRefProp fSavedUse = urpUndef;
    QString fSavedPath;
};

} // namespace

TEST_F(RefpropModule, ChoiceNoLoadsNothing) {
    PutLibrary(fDir.path());
    PutFluids(fDir.path());
    UMainOptions::MainOptions()->SetUseRefProp(urpNo);
    TRefprop refprop(nullptr, fLibraries);
    EXPECT_FALSE(refprop.GetDLLInitialized());
    EXPECT_FALSE(refprop.InitRefProp(true, false));
    EXPECT_FALSE(refprop.GetDLLInitialized());
    EXPECT_EQ(fLibraries->GetDLLEntry(QStringLiteral("Users5.CDS")), nullptr);
    EXPECT_TRUE(refprop.PRORefProp()->IsEmpty());
    EXPECT_TRUE(fShown.empty());
    EXPECT_EQ(UMainOptions::MainOptions()->UseRefProp(), urpNo);
}

TEST_F(RefpropModule, MissingLibraryLeavesTheChoiceOpenAndTheListEmptySilently) {
    PutFluids(fDir.path());
    UMainOptions::MainOptions()->SetUseRefProp(urpYes);
    TRefprop refprop(nullptr, fLibraries);
    EXPECT_FALSE(refprop.InitRefProp(true, false));
    EXPECT_FALSE(refprop.GetDLLInitialized());
    EXPECT_EQ(refprop.UseRefProp(), urpUndef);
    EXPECT_TRUE(refprop.PRORefProp()->IsEmpty());
    EXPECT_TRUE(fShown.empty());
    // The open choice is kept in the options.
    EXPECT_EQ(UMainOptions::MainOptions()->UseRefProp(), urpUndef);
}

TEST_F(RefpropModule, FoundLibraryAsksOnceAndListsTheFluidFiles) {
    // The library file is found whatever its letter case in the folder.
    PutLibrary(fDir.path());
    ASSERT_TRUE(QFile::rename(fDir.filePath(QStringLiteral("librefprop.so")),
                              fDir.filePath(QStringLiteral("LibRefprop.so"))));
    PutFluids(fDir.path());
    refprop_unit::SETUPdll = nullptr;
    TRefprop refprop(nullptr, fLibraries);
    ASSERT_TRUE(refprop.InitRefProp(true, false));
    EXPECT_TRUE(refprop.GetDLLInitialized());
    ASSERT_EQ(fShown.size(), 1u);
    EXPECT_EQ(fShown[0].DlgType, mtConfirmation);
    EXPECT_TRUE(fShown[0].Text.startsWith(
        QStringLiteral("Fluvon hat eine Installation der \"NIST-REFPROP\" Stoffdatenbank "
                       "gefunden. Moechten Sie dessen Berechnung thermodynamischer Groessen in "
                       "Fluvon verwenden?")));
    EXPECT_EQ(fShown[0].Buttons, mbYesNo);
    // The answer is kept in the options, and the entry points are bound.
    EXPECT_EQ(UMainOptions::MainOptions()->UseRefProp(), urpYes);
    EXPECT_NE(refprop_unit::SETUPdll, nullptr);

    // The fluid file and the pseudo-pure air file; the short header is skipped.
    TClientDataSet* list = refprop.PRORefProp();
    ASSERT_EQ(list->RecordCount(), 2);
    ASSERT_TRUE(list->Locate(QStringLiteral("DLLName"), QStringLiteral("TESTGAS.FLD")));
    EXPECT_EQ(Field(refprop, "ShortName"), QStringLiteral("Testgas"));
    EXPECT_EQ(Field(refprop, "FullName"), QStringLiteral("Testgas methane"));
    EXPECT_EQ(Field(refprop, "Synonym"), QStringLiteral("R-50"));
    EXPECT_EQ(Field(refprop, "Formula"), QStringLiteral("CH4"));
    EXPECT_EQ(Field(refprop, "CASNo"), QStringLiteral("74-82-8"));
    EXPECT_FALSE(list->FieldByName(QStringLiteral("Mixture"))->AsBoolean());
    EXPECT_DOUBLE_EQ(Value(refprop, "M"), 16);
    EXPECT_NEAR(Value(refprop, "TC"), -83.15, 1e-12);
    EXPECT_NEAR(Value(refprop, "TM"), 90 - 273.15, 1e-12);
    EXPECT_NEAR(Value(refprop, "TS"), 111 - 273.15, 1e-12);
    EXPECT_DOUBLE_EQ(Value(refprop, "PC"), 46);
    EXPECT_DOUBLE_EQ(Value(refprop, "RhoC"), 160);
    EXPECT_DOUBLE_EQ(Value(refprop, "Omega"), 0.011);
    EXPECT_EQ(refprop.FluidFileName(QStringLiteral("TESTGAS.FLD")),
              fDir.filePath(QStringLiteral("testgas.fld")));

    ASSERT_TRUE(list->Locate(QStringLiteral("DLLName"), QStringLiteral("AIR.PPF")));
    EXPECT_EQ(Field(refprop, "CASNo"), QStringLiteral("132259-10-0"));
    EXPECT_TRUE(list->FieldByName(QStringLiteral("Mixture"))->AsBoolean());
    EXPECT_DOUBLE_EQ(Value(refprop, "RhoC"), 11.0 * 29.0);

    // Once the answer is yes, it is not asked again.
    EXPECT_TRUE(refprop.InitRefProp(true, false));
    EXPECT_EQ(fShown.size(), 1u);
}

TEST_F(RefpropModule, AnswerNoIsKeptAndStopsLaterChecks) {
    PutLibrary(fDir.path());
    PutFluids(fDir.path());
    fAnswer = mrNo;
    TRefprop refprop(nullptr, fLibraries);
    // The check of this call still succeeds.
    EXPECT_TRUE(refprop.InitRefProp(true, false));
    EXPECT_EQ(UMainOptions::MainOptions()->UseRefProp(), urpNo);
    EXPECT_FALSE(refprop.InitRefProp(true, false));
    EXPECT_TRUE(refprop.PRORefProp()->IsEmpty());
    EXPECT_EQ(fShown.size(), 1u);

    // Closing the question otherwise leaves the choice open.
    UMainOptions::MainOptions()->SetUseRefProp(urpUndef);
    fAnswer = mrCancel;
    EXPECT_FALSE(refprop.InitRefProp(true, false));
    EXPECT_EQ(UMainOptions::MainOptions()->UseRefProp(), urpUndef);
}

TEST_F(RefpropModule, LibraryWithoutFluidFilesWarnsAndAnotherFolderReadsTheListAgain) {
    PutLibrary(fDir.path());
    TRefprop refprop(nullptr, fLibraries);
    EXPECT_FALSE(refprop.InitRefProp(true, false));
    EXPECT_TRUE(refprop.GetDLLInitialized());
    ASSERT_EQ(fShown.size(), 2u);
    EXPECT_EQ(fShown[1].DlgType, mtWarning);
    EXPECT_EQ(fShown[1].Text, cNotInPath.arg(fDir.path() + u'/'));
    // Without the warning when the caller asks so.
    EXPECT_FALSE(refprop.InitRefProp(false, true));
    EXPECT_EQ(fShown.size(), 2u);

    // The same folder again does nothing.
    refprop.SetRefPropPath(fDir.path() + u'/');
    EXPECT_EQ(fShown.size(), 2u);

    // Another folder is taken, read and saved into the options; the library
    // stays loaded.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    PutFluids(other.path());
    refprop.SetRefPropPath(other.path());
    EXPECT_EQ(fShown.size(), 2u);
    EXPECT_EQ(refprop.PRORefProp()->RecordCount(), 2);
    EXPECT_EQ(refprop.GetRefPropPathFluids(), other.path() + u'/');
    EXPECT_EQ(StrFunc::MakeFilePath(UMainOptions::MainOptions()->RefPropPath()),
              other.path() + u'/');
}
