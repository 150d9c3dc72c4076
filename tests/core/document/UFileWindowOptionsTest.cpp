#include "core/document/UFileWindowOptions.h"

#include "base/declarations/BasicClasses.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UFileWindowOptionsTest {

namespace {

const QString cFileMenu = QStringLiteral("FileMenu");

struct TChangeCounter {
    void Changed(QObject*) { ++Count; }
    int Count = 0;
};

class FileWindowOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        TFileWindowOptions options(nullptr, cFileMenu);
        uRegisterOptions::MainSettingsManager().DeleteKey(options.Section(), rrmUserAndLM);
    }
};

TEST_F(FileWindowOptionsTest, StartsEmptyOnTheDefaultPage) {
    TFileWindowOptions options(nullptr, cFileMenu);
    EXPECT_TRUE(options.LastExamplesPath().isEmpty());
    EXPECT_EQ(options.LastPageSelection(), TEPageSelection::psDefault);
}

TEST_F(FileWindowOptionsTest, OnlyADifferentValueAnnouncesAChange) {
    TFileWindowOptions options(nullptr, cFileMenu);
    TChangeCounter counter;
    options.OnChange()->Add(&counter, &TChangeCounter::Changed);

    options.SetLastExamplesPath(QStringLiteral("/ex/English/"));
    options.SetLastExamplesPath(QStringLiteral("/ex/English/"));
    EXPECT_EQ(counter.Count, 1);
    options.SetLastPageSelection(TEPageSelection::psExamples);
    options.SetLastPageSelection(TEPageSelection::psExamples);
    EXPECT_EQ(counter.Count, 2);
    EXPECT_EQ(options.LastExamplesPath(), QStringLiteral("/ex/English/"));
    EXPECT_EQ(options.LastPageSelection(), TEPageSelection::psExamples);

    // One bracket, one announcement.
    options.Init();
    EXPECT_EQ(counter.Count, 3);
    EXPECT_TRUE(options.LastExamplesPath().isEmpty());
    EXPECT_EQ(options.LastPageSelection(), TEPageSelection::psDefault);
    options.Init();
    EXPECT_EQ(counter.Count, 3);
    options.OnChange()->Delete(&counter, &TChangeCounter::Changed);
}

TEST_F(FileWindowOptionsTest, SavedOptionsComeBack) {
    {
        TFileWindowOptions options(nullptr, cFileMenu);
        options.SetLastExamplesPath(QStringLiteral("/ex/Deutsch/"));
        options.SetLastPageSelection(TEPageSelection::psExamples);
        options.SaveToReg();
    }
    TFileWindowOptions options(nullptr, cFileMenu);
    options.LoadFromReg();
    EXPECT_EQ(options.LastExamplesPath(), QStringLiteral("/ex/Deutsch/"));
    EXPECT_EQ(options.LastPageSelection(), TEPageSelection::psExamples);

    // Back to the defaults: loading gives the defaults again, whatever was held.
    TFileWindowOptions reset(nullptr, cFileMenu);
    reset.SaveToReg();
    options.LoadFromReg();
    EXPECT_TRUE(options.LastExamplesPath().isEmpty());
    EXPECT_EQ(options.LastPageSelection(), TEPageSelection::psDefault);
}

TEST_F(FileWindowOptionsTest, AStoredPageBeyondThePagesIsIgnored) {
    TFileWindowOptions options(nullptr, cFileMenu);
    TSettingsManager& settings = uRegisterOptions::MainSettingsManager();
    settings.WriteString(options.Section(), QStringLiteral("LastExamplesPath"),
                         QStringLiteral("/ex/"), rrmOnlyUser);
    settings.WriteInt(options.Section(), QStringLiteral("LastPageSelection"), 7, rrmOnlyUser);
    options.LoadFromReg();
    EXPECT_EQ(options.LastExamplesPath(), QStringLiteral("/ex/"));
    EXPECT_EQ(options.LastPageSelection(), TEPageSelection::psDefault);
    settings.WriteInt(options.Section(), QStringLiteral("LastPageSelection"), 1, rrmOnlyUser);
    options.LoadFromReg();
    EXPECT_EQ(options.LastPageSelection(), TEPageSelection::psExamples);
}

} // namespace

} // namespace UFileWindowOptionsTest
