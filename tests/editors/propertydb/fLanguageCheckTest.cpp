// The language check of the substance property editor: names missing in a
// database language come from the fallback language only, and a cancel
// stops before the next substance.
#include "tests/editors/propertydb/PropertyDbEditorFixture.h"

#include "base/forms/FormProgressLink.h"

#include <QAction>

namespace {

// A progress window whose user cancels once it was moved Steps times.
class TCancelAt : public FormProgressLink::IProgress {
public:
    explicit TCancelAt(int Steps) : fCancelAt(Steps) {}
    void Reset(bool, const QString&) override { fSteps = 0; }
    void SetCaption(const QString& Value) override { Captions << Value; }
    void SetProgress(Extended Value) override {
        fValue = Value;
        ++fSteps;
    }
    Extended Progress() const override { return fValue; }
    bool Canceled() override { return fCancelAt > 0 && fSteps >= fCancelAt; }
    void Show() override { fVisible = true; }
    void Close() override { fVisible = false; }
    bool Visible() const override { return fVisible; }
    QStringList Captions;

private:
    int fCancelAt;
    int fSteps = 0;
    Extended fValue = 0;
    bool fVisible = false;
};

class LanguageCheckTest : public PropertyDbEditorTest {
protected:
    void TearDown() override {
        FormProgressLink::SetProgress(nullptr);
        PropertyDbEditorTest::TearDown();
    }
};

TEST_F(LanguageCheckTest, MissingNamesComeFromTheFallbackLanguageOnly) {
    auto& f = Open();
    ASSERT_TRUE(f.ActionCheckLanguages->isEnabled());
    // Substance 6 loses its only (English) name.
    ASSERT_TRUE(f.UnfilteredNamesClone->Locate(QStringLiteral("SubstanceName"), QStringLiteral("Glykol")));
    f.UnfilteredNamesClone->Delete();
    TCancelAt progress(0);
    FormProgressLink::SetProgress(&progress);
    EXPECT_TRUE(f.ActionCheckLanguagesExecute());
    EXPECT_FALSE(progress.Visible());
    EXPECT_EQ(progress.Captions, QStringList{"Bezeichnungen pruefen - Deutsch"});
    // Substances with a German name keep it; the others get their first English one.
    EXPECT_EQ(Names(1, 2), QStringList{"Anilin"});
    EXPECT_EQ(Names(4, 2), QStringList{"Ammoniak"});
    EXPECT_EQ(Names(5, 2), QStringList{"Sole"});
    EXPECT_EQ(Names(7, 2), QStringList{"Water"});
    // Without an English name there is nothing to take.
    EXPECT_EQ(Names(6, 2), QStringList{});
    EXPECT_EQ(Names(6, 3), QStringList{});
    // Only the database languages are filled; the fallback language is not.
    EXPECT_EQ(Names(3, 3), QStringList{});
    EXPECT_EQ(Names(5, 9), QStringList{"Salzlake"});
    EXPECT_DOUBLE_EQ(double(progress.Progress()), 1.0);
}

TEST_F(LanguageCheckTest, ACancelStopsBeforeTheNextSubstance) {
    auto& f = Open();
    TCancelAt progress(6);
    FormProgressLink::SetProgress(&progress);
    EXPECT_FALSE(f.ActionCheckLanguagesExecute());
    // Substances 1 to 5 were checked, 6 and 7 not.
    EXPECT_EQ(Names(5, 2), QStringList{"Sole"});
    EXPECT_EQ(Names(6, 2), QStringList{});
    EXPECT_EQ(Names(7, 2), QStringList{});
}

} // namespace
