// The wall-thickness window: made from its calculation kind, its document
// bound before the base steps, its page and detail level, and the input
// group of each standard.
#include "tests/windows/wallthickness/WallThicknessWindowFixture.h"

#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "shared/dialogs/FQDialogs.h"

#include <QTabWidget>

TEST(WallThicknessWindowClass, IsRegisteredAndMadeFromItsKind) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainWallThickness, TSCMWallThickness>(
        "TFormFluvonMainWallThickness", ckWallThickness);
}

TEST_F(WallThicknessWindow, BindsItsDocumentFirstAndShowsItsPage) {
    EXPECT_TRUE(Window->BoundFirst()) << Window->Steps.join(' ').toStdString();
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMWallThickness);
    QTabWidget* pages = Window->PageControlDialog;
    ASSERT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->tabText(0), "Rohrwanddicke");
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheet1);
    // The material dialog fills in the material's number, name and limits.
    EXPECT_EQ(Window->DMaterial->ItemNames()->MatName(), "EN13480Name");
    EXPECT_EQ(Window->DMaterial->ItemNames()->MatDINNo(), "EN13480No");
    EXPECT_EQ(Window->DMaterial->ItemNames()->tmin(), "tMatMin");
    EXPECT_EQ(Window->DMaterial->ItemNames()->tmax(), "tMatMax");
}

TEST(WallThicknessWindowForm, EveryGroupAndControlIsMadeAtTheHighDetailLevel) {
    // As the form makes them: the window's own steps then show the level
    // the user chose, which every control follows.
    TFormFluvonMainWallThickness form;
    EXPECT_GE(ModuleWindowChecks::ControlsWithLevel(form), 70);
    EXPECT_EQ(ModuleWindowChecks::NotAtLevel(form, dlHigh), QStringList());
}

TEST_F(WallThicknessWindow, EachStandardShowsItsOwnInputGroup) {
    struct Case {
        TEWTNorm Norm;
        QList<bool> Shown; // DIN, EN, ASME
    };
    const Case cases[] = {{wtnDIN93, {true, false, false}},   {wtnDIN72, {true, false, false}},
                          {wtnEN13480, {false, true, false}}, {wtnDIN2011, {true, false, false}},
                          {wtnASMEB31, {false, false, true}},
                          // Calculated as ASME B31, so with its inputs.
                          {wtnAPI521, {false, false, true}}};
    for (const Case& c : cases) {
        Doc->Norm()->SetSwitchStatus(c.Norm);
        ASSERT_EQ(Doc->Norm()->GetSwitchStatus(), c.Norm);
        EXPECT_EQ(Inputs(), c.Shown) << int(c.Norm);
        EXPECT_EQ(Offered(), c.Shown) << int(c.Norm);
    }
}

TEST_F(WallThicknessWindow, FromEN13480ToDIN2011TheDINGroupReplacesTheENGroup) {
    Doc->Norm()->SetSwitchStatus(wtnEN13480);
    ASSERT_EQ(Inputs(), (QList<bool>{false, true, false}));
    Doc->Norm()->SetSwitchStatus(wtnDIN2011);
    EXPECT_EQ(Inputs(), (QList<bool>{true, false, false}));
}

TEST_F(WallThicknessWindow, TheWindowOpensWithTheInputsOfTheDocumentsStandard) {
    // Nothing calculated since the window was made.
    EXPECT_EQ(Inputs().count(true), 1);
}
