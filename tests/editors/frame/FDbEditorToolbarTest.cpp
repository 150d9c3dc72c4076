/*
 * Checks when a database editor keeps the toolbar layout a user left behind and when it falls back
 * to the designed one. Closing a window stores its layout under the name of the window class,
 * while the version number lies under each program's own key. The create event restores the layout
 * only if the stored number equals the program's; otherwise it stores the designed layout and the
 * current number. The cases therefore close an arranged window, change the stored number and look
 * at the next window.
 */
#include "tests/editors/frame/FrameFixture.h"

#include "base/declarations/BasicDecl.h"
#include "base/settings/RegistryStore.h"
#include "base/settings/uRegisterOptions.h"

#include <iterator>
#include <optional>

namespace {

using namespace uRegisterOptions;

QString Section(const UDbEditorFrame::TDbEditorProgram& P) {
    return QString::fromLatin1(P.RegistryKey);
}
const QString cVersionNo = QStringLiteral("VersionNo");

// The layout the window stored, by its class name.
bool LayoutStored() {
    TRegistry registry(BasicDecl::cRootKey);
    registry.SetAccess(raRead);
    // The layout key is the same for every program, since they all use the one fake window class
    // here.
    return registry.OpenKeyReadOnly(u'\\' + BasicDecl::rsProgramKey.Text() +
                                    QStringLiteral("Toolbars\\TFormFakeDbEditor")) &&
           registry.ValueExists(QStringLiteral("Layout"));
}

// A user's arrangement, stored by closing the window: the record bar hidden.
void StoreArrangedLayout(const UDbEditorFrame::TDbEditorProgram& P) {
    // The order matters: the version must fit before the create event runs, and the bar is hidden
    // only after it, because that event sets up the toolbars. Closing then stores the hidden bar.
    RegWriteInt(Section(P), cVersionNo, P.ToolbarVersion);
    TFormFakeDbEditor w(QString::fromLatin1(P.Name));
    w.FormFluvonCreate();
    w.Records->setVisible(false);
    w.close();
}

TEST_F(FrameFixture, ToolbarVersionOfEveryProgramGuardsItsStoredLayout) {
    // In the order of Programs(). A raised version or an added program needs its number here too,
    // and the size check keeps the loop from pairing past either end.
    const int versions[] = {5, 3, 1, 2, 4, 2, 1, 1, 2, 2};
    ASSERT_EQ(UDbEditorFrame::Programs().size(), std::size(versions));
    for (size_t n = 0; n < std::size(versions); ++n) {
        const UDbEditorFrame::TDbEditorProgram& p = UDbEditorFrame::Programs()[n];
        EXPECT_EQ(p.ToolbarVersion, versions[n]) << p.Name;
        // Absent, older, newer and equal versions: only the equal one keeps
        // the user's arrangement.
        struct TCase {
            const char* What;
            std::optional<int> Stored;
            bool Keeps;
        };
        // For a program at version 1 the older case stores 0, which differs from the absent case
        // in that the entry exists.
        const TCase cases[] = {{"absent", std::nullopt, false},
                               {"older", p.ToolbarVersion - 1, false},
                               {"newer", p.ToolbarVersion + 1, false},
                               {"equal", p.ToolbarVersion, true}};
        for (const TCase& c : cases) {
            const std::string name = std::string(p.Name) + " " + c.What;
            // Repeated for each case, because a case that does not keep the arrangement leaves the
            // designed layout in the store.
            StoreArrangedLayout(p);
            ASSERT_TRUE(LayoutStored()) << name;
            if (c.Stored)
                RegWriteInt(Section(p), cVersionNo, *c.Stored);
            else
                RegDeleteValue(Section(p), cVersionNo);
            TFormFakeDbEditor w(QString::fromLatin1(p.Name));
            w.FormFluvonCreate();
            // The window is never shown, so isVisible would be false either way; isHidden tells
            // whether the bar itself was hidden.
            EXPECT_EQ(w.Records->isHidden(), c.Keeps) << name;
            EXPECT_EQ(RegReadInt(Section(p), cVersionNo, 0), p.ToolbarVersion) << name;
            EXPECT_TRUE(LayoutStored()) << name;
            // The designed layout was stored at once: the next start with the
            // version now written shows it too.
            if (!c.Keeps) {
                // The window before it has not been closed, so the layout found here comes from
                // its create event.
                TFormFakeDbEditor again(QString::fromLatin1(p.Name));
                again.FormFluvonCreate();
                EXPECT_FALSE(again.Records->isHidden()) << name;
            }
        }
    }
}

TEST_F(FrameFixture, ClosingTheWindowStoresTheLayoutAgain) {
    const UDbEditorFrame::TDbEditorProgram& p =
        UDbEditorFrame::Program(QStringLiteral("PitotDbEditor"));
    {
        TFormFakeDbEditor w(QStringLiteral("PitotDbEditor"));
        w.FormFluvonCreate();
        EXPECT_FALSE(w.Records->isHidden());
        w.BarWindow->addToolBar(Qt::LeftToolBarArea, w.Tools);
        // The close stores the toolbar's new place, and the end of the scope removes the window
        // before the next one is made.
        w.close();
    }
    EXPECT_EQ(RegReadInt(Section(p), cVersionNo, 0), 2);
    TFormFakeDbEditor again(QStringLiteral("PitotDbEditor"));
    again.FormFluvonCreate();
    EXPECT_EQ(again.BarWindow->toolBarArea(again.Tools), Qt::LeftToolBarArea);
    // The close tells the frame, which ends the program on it.
    bool closed = false;
    QObject::connect(&again, &TFormDbEditor::Closed, [&closed] { closed = true; });
    // The signal reaches the lambda directly, so the flag is already set when close returns.
    again.close();
    EXPECT_TRUE(closed);
}

} // namespace
