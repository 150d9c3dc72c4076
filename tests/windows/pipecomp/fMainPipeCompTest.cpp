// The pipe-compensation window: made from its calculation kind, its
// document bound before the base steps, its page and detail level, and the
// help contexts of each fitting arrangement.
#include "tests/windows/pipecomp/PipeCompWindowFixture.h"

#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "shared/dialogs/FQDialogs.h"

#include <QApplication>
#include <QTabWidget>

namespace {

// The window whose controls answer a chosen help context, as the base
// resolves it for the focused control.
class TContextWindow : public TFormFluvonMainPipeComp {
public:
    using TFormFluvonMainPipeComp::TFormFluvonMainPipeComp;
    int32_t GetHelpContext(QWidget* AWinControl) const override {
        return ControlContext < 0 ? TFormFluvonMainPipeComp::GetHelpContext(AWinControl)
                                  : ControlContext;
    }
    int32_t ControlContext = -1;
};

// Focuses an edit of the page, as a click into a field does.
bool FocusField(TFormFluvonMain& Window, QWidget& Page, const QString& ItemName) {
    TCalcNumContainer* field = ModuleWindowChecks::ShownField(Page, ItemName);
    if (!field || !field->CalcNumEdit()) return false;
    field->CalcNumEdit()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    return Window.focusWidget() == field->CalcNumEdit();
}

} // namespace

TEST(PipeCompWindowClass, IsRegisteredAndMadeFromItsKind) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainPipeComp, TSCMPipeComp>(
        "TFormFluvonMainPipeComp", ckPipeComp);
}

TEST_F(PipeCompWindow, BindsItsDocumentFirstAndShowsItsPage) {
    EXPECT_TRUE(Window->BoundFirst()) << Window->Steps.join(' ').toStdString();
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMPipeComp);
    QTabWidget* pages = Window->PageControlDialog;
    ASSERT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->tabText(0), "Rohrleitungskompensation");
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheet1);
    EXPECT_EQ(Window->DPipeClass1->ItemNames()->PNclass(), "PNclass");
    EXPECT_EQ(Window->DMaterial1->ItemNames()->MatName(), "EN13480Name");
    EXPECT_EQ(Window->DMaterial1->ItemNames()->MatDINNo(), "EN13480No");
}

TEST(PipeCompWindowForm, EveryGroupAndControlIsMadeAtTheLowDetailLevel) {
    TFormFluvonMainPipeComp form;
    EXPECT_GE(ModuleWindowChecks::ControlsWithLevel(form), 50);
    EXPECT_EQ(ModuleWindowChecks::NotAtLevel(form, dlLow), QStringList());
}

TEST(PipeCompContexts, EachArrangementHasItsOwnPagesPastTheCommonOnes) {
    struct Case {
        int32_t Resolved;
        int32_t Fitting;
        int32_t Expected;
    };
    const Case cases[] = {{11005, fitStrain, 11005}, {11005, fitClamped, 11105},
                          {11005, fitL, 11205},      {11006, fitU, 11306},
                          {11004, fitU, 11304},      {11003, fitStrain, 11003},
                          {11003, fitClamped, 11003}, {11003, fitL, 11003},
                          {11003, fitU, 11003},      {11001, fitU, 11001},
                          {0, fitU, 0},              {11005, -1, 11005},
                          // A help's own numbering keeps one topic a group.
                          {400004, fitL, 400004},    {400006, fitU, 400006}};
    for (const Case& c : cases)
        EXPECT_EQ(TFormFluvonMainPipeComp::FittingContextId(c.Resolved, c.Fitting), c.Expected)
            << c.Resolved << " " << c.Fitting;
}

TEST(PipeCompContexts, TheWindowsHelpRequestFollowsTheDocumentsArrangement) {
    TContextWindow window;
    window.FormCreate();
    window.show();
    TSCMPipeComp* doc = window.GetMySCM();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(FocusField(window, *window.cxTabSheet1, QStringLiteral("L")));
    auto* fitting = qobject_cast<TCustomCalcMultiSwitch*>(doc->CalcItemByName(QStringLiteral("Fitting")));
    ASSERT_NE(fitting, nullptr);
    struct Case {
        int32_t Resolved;
        TEFitting Fitting;
        int32_t Expected;
    };
    const Case cases[] = {{11005, fitL, 11205}, {11005, fitStrain, 11005},
                          {11003, fitL, 11003}, {11003, fitU, 11003},
                          {11003, fitClamped, 11003}, {11003, fitStrain, 11003},
                          {11004, fitU, 11304}};
    for (const Case& c : cases) {
        fitting->SetSwitchStatus(c.Fitting);
        ASSERT_EQ(fitting->GetSwitchStatus(), c.Fitting);
        window.ControlContext = c.Resolved;
        int32_t context = -1;
        bool callHelp = true;
        EXPECT_TRUE(window.MyFormContextIdHelp(1, context, callHelp));
        EXPECT_EQ(context, c.Expected) << c.Resolved << " " << int(c.Fitting);
    }
    // The contexts the page itself gives its groups: the pipe's group moves
    // with the arrangement. Where the shipped help's context table beside the
    // program numbers the group, that one topic stays.
    window.ControlContext = -1;
    fitting->SetSwitchStatus(fitL);
    const int32_t resolved = window.GetHelpContext(window.focusWidget());
    int32_t context = -1;
    bool callHelp = true;
    EXPECT_TRUE(window.MyFormContextIdHelp(1, context, callHelp));
    if (resolved > 11000 && resolved < 11100) {
        EXPECT_EQ(resolved, 11004);
        EXPECT_EQ(context, 11204);
    } else {
        EXPECT_GT(resolved, 11100);
        EXPECT_EQ(context, resolved);
    }
}
