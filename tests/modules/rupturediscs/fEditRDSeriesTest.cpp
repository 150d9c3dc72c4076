// The rupture-disc series window over the process's database: the disc type
// shown by its number, the description and link the information view
// chooses, the link buttons and the width of the link editors, the
// manufacturer in maker mode, and the links it opens.
#include "modules/rupturediscs/fEditRDSeries.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "tests/modules/rupturediscs/RDSelectionDatabase.h"
#include "tests/shared/forms/OpenedWebLinks.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fEditRDSeriesTest {

using namespace RDSelectionTest;

namespace {

// Opens the series window on one record at a time and compares its controls with what that record
// holds. Open() adds a series, moves the shared cursor Series to it and binds a new window to that
// cursor. The tests then change the mode, click or type, and read the result from the widgets or
// back from Series. The window is never shown, so visibility is judged by isHidden().
class RDSeriesWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Data.Manufacturer(1, "Alpha");
        Data.Manufacturer(2, "Beta");
        // The cursor is cloned before there is a series; Open() relies on it finding records that
        // are added to the table later.
        Series.CloneCursor(Data.DB->RDSeries, true);
    }
    // The window works on Series through the pointer given to Init(), so it goes before the cursor
    // and the database do.
    void TearDown() override { Form.reset(); }

    // Each call in a test needs an Id of its own. The series belongs to manufacturer 2, "Beta". A
    // second call replaces the window, so a reference returned earlier is dead from then on.
    TFormEditRDSeries& Open(int Id, const TNamed& Values) {
        Data.Series(Id, 2, "S", Values);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(Series.Locate(QStringLiteral("SeriesID"), Id));
        Form = std::make_unique<TFormEditRDSeries>();
        Form->Init(&Series);
        return *Form;
    }

    TSelectionDatabase Data;
    TClientDataSet Series;
    std::unique_ptr<TFormEditRDSeries> Form;
};

} // namespace

TEST_F(RDSeriesWindow, TheDiscTypeShowsInTheSelectorOfItsStandard) {
    // Types from 11 on belong to the ISO selector, the others to the API one. The entry is the
    // number less the first of its range: 6 gives 6 - 1 = 5, and 21 gives 21 - 11 = 10. A number
    // beyond the list, such as 10 or 25, falls back to entry 0, as do 0 and a null type.
    const struct {
        QVariant TypeID;
        bool ISO;
        int Entry;
    } cases[] = {
        {0, false, 0}, {1, false, 0}, {6, false, 5},  {10, false, 0}, {QVariant(), false, 0},
        {11, true, 0}, {13, true, 2}, {21, true, 10}, {25, true, 0},
    };
    int id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.TypeID.isValid() ? c.TypeID.toInt() : -1);
        TFormEditRDSeries& w = Open(id++, {{"TypeID", c.TypeID}});
        // isVisible() would be false for both selectors here, as their window is not on screen;
        // isHidden() tells which one was hidden on purpose.
        EXPECT_EQ(w.ComboISOType()->isHidden(), !c.ISO);
        EXPECT_EQ(w.ComboAPIType()->isHidden(), c.ISO);
        EXPECT_EQ((c.ISO ? w.ComboISOType() : w.ComboAPIType())->currentIndex(), c.Entry);
    }
    // The list lengths set the ranges above: types 1 to 6 and 11 to 21.
    EXPECT_EQ(Form->ComboAPIType()->count(), 6);
    EXPECT_EQ(Form->ComboISOType()->count(), 11);
}

TEST_F(RDSeriesWindow, TheInformationViewShowsOneDescriptionAndOneLink) {
    // Language 2 prefers German and language 1 English, but an empty preferred text gives way to
    // the other one. With both empty, English stays.
    const struct {
        int Language;
        const char *English, *German;
        bool ShowsGerman;
    } cases[] = {
        {2, "English only", "", false}, {2, "both", "beide", true}, {1, "both", "beide", false},
        {1, "", "nur Deutsch", true},   {1, "", "", false},
    };
    int id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Language) + " " + c.English + "/" + c.German);
        Data.DB->SetLanguageNo(c.Language);
        // A link is given just where its description has text, so both choices must fall on the
        // same language.
        TFormEditRDSeries& w = Open(id++, {{"EnglishDescription", c.English},
                                           {"GermanDescription", c.German},
                                           {"EnglishLink", *c.English ? "https://a.example" : ""},
                                           {"GermanLink", *c.German ? "https://b.example" : ""}});
        w.JustRead();
        // Index 0 is English and 1 German in these accessors, so 1 - shown is the language left
        // out.
        const int shown = c.ShowsGerman ? 1 : 0;
        EXPECT_FALSE(w.MemoDescription(shown)->isHidden());
        EXPECT_TRUE(w.MemoDescription(1 - shown)->isHidden());
        EXPECT_FALSE(w.EditLink(shown)->isHidden());
        EXPECT_TRUE(w.EditLink(1 - shown)->isHidden());
        EXPECT_TRUE(w.ButtonLink(1 - shown)->isHidden());
        for (int l = 0; l < 2; ++l) {
            EXPECT_TRUE(w.LabelDescription(l)->isHidden());
            EXPECT_TRUE(w.LabelLink(l)->isHidden());
        }
        // The memo shown stands where the first label stood.
        EXPECT_EQ(w.MemoDescription(shown)->y(), w.LabelDescription(0)->y());
        EXPECT_EQ(w.GroupInformation()->height(), 120);
        EXPECT_TRUE(w.ButtonCancel()->isHidden());
        EXPECT_TRUE(w.ButtonOK()->isEnabled());
        EXPECT_TRUE(w.OnlyRead());
        w.ButtonOK()->click();
        EXPECT_EQ(w.result(), int(QDialog::Rejected)) << "Ok closes as Abbrechen";
    }
}

TEST_F(RDSeriesWindow, LinkButtonsShowForLinksAndTheEditorsTakeTheRestOfTheWidth) {
    TOpenedWebLinks opened;
    TFormEditRDSeries& w = Open(
        1, {{"EnglishLink", " https://disc.example/s "}, {"GermanLink", "file:///etc/passwd"}});
    w.resize(600, 500);
    for (int l = 0; l < 2; ++l) {
        EXPECT_TRUE(w.ActionLink(l)->isEnabled());
        EXPECT_FALSE(w.ButtonLink(l)->isHidden());
        // A visible button takes its width from the editor: editor, button and 34 pixels together
        // make up the group's width.
        EXPECT_EQ(w.EditLink(l)->width(), w.GroupLinks()->width() - w.ButtonLink(l)->width() - 34);
        EXPECT_LE(w.EditLink(l)->geometry().right(), w.ButtonLink(l)->x());
    }
    // Only web addresses open, trimmed.
    w.ActionLink(0)->trigger();
    // An enabled action does not mean that the link opens: the second one is no web address, so
    // triggering it adds nothing to Urls.
    w.ActionLink(1)->trigger();
    EXPECT_EQ(opened.Urls, QStringList{"https://disc.example/s"});

    Form.reset();
    // Blanks count as no link, just like the German field that is not given at all.
    TFormEditRDSeries& bare = Open(2, {{"EnglishLink", "  "}});
    bare.resize(600, 500);
    for (int l = 0; l < 2; ++l) {
        EXPECT_FALSE(bare.ActionLink(l)->isEnabled());
        EXPECT_TRUE(bare.ButtonLink(l)->isHidden());
        EXPECT_EQ(bare.EditLink(l)->width(), bare.MemoDescription(0)->width());
    }
    // Typing a link brings its button.
    QTest::keyClicks(bare.EditLink(1), QStringLiteral("https://x.example"));
    // The link is in the record while its editor is still being typed in, unlike the numbers,
    // which wait until editing ends.
    EXPECT_EQ(Series.FieldByName("GermanLink")->AsString(), "https://x.example");
    EXPECT_FALSE(bare.ButtonLink(1)->isHidden());
    EXPECT_LT(bare.EditLink(1)->width(), bare.MemoDescription(0)->width());
}

TEST_F(RDSeriesWindow, TheManufacturerChangesOnlyInMakerModeAndNotReadOnly) {
    TFormEditRDSeries& w = Open(1, {});
    EXPECT_EQ(w.LookupManufacturer()->currentText(), "Beta");
    EXPECT_EQ(w.LookupManufacturer()->count(), 2);
    // Of the four combinations just maker mode without read-only enables the manufacturer; the
    // other two controls follow read-only alone.
    for (const bool maker : {false, true})
        for (const bool readOnly : {false, true}) {
            w.SetParKelvo(maker);
            w.SetOnlyRead(readOnly);
            EXPECT_EQ(w.LookupManufacturer()->isEnabled(), maker && !readOnly) << maker << readOnly;
            EXPECT_EQ(w.ButtonOK()->isEnabled(), !readOnly);
            EXPECT_EQ(w.EditSeriesName()->isReadOnly(), readOnly);
        }
    // The loop ends with read-only on, which would block the edits below.
    w.SetOnlyRead(false);
    w.SetParKelvo(true);
    w.LookupManufacturer()->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // test emits it.
    emit w.LookupManufacturer()->activated(0);
    EXPECT_EQ(Series.FieldByName("ManufacturerID")->AsInteger(), 1);
    // Numbers are written when their editor is left.
    w.EditNumber(0)->selectAll();
    QTest::keyClicks(w.EditNumber(0), QStringLiteral("0.9"));
    QTest::keyClick(w.EditNumber(0), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Series.FieldByName("OperatingRatio")->AsFloat(), 0.9);
}

} // namespace fEditRDSeriesTest
