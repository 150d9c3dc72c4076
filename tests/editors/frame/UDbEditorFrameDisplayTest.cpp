// The start as a person sees it, on a real X display: the splash with its
// start text whole, and the control-valve editor's window moved fully onto
// the screen.
#include "tests/XvfbDisplay.h"
#include "tests/editors/frame/FrameFixture.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

using WindowOnScreenChecks::ClippedBy;
using WindowOnScreenChecks::WaitFor;

// The splash is gone once RunFrame returns, so its checks run inside the component check, while it
// is still up. The position of the main window is read afterwards from what the fake recorded.
TEST_F(FrameFixture, StartOnDisplay) {
    FLUVON_RUN_ON_X_DISPLAY();
    bool pictured = false;
    // Replaces the fixture's logging check for this start. The saved factory still does the real
    // work, so the start goes on normally.
    uCheckActiveXs::CheckIE4Factory() = [this, &pictured] {
        TFormFLUVONSplash* splash = fSplashFluvon::FormFLUVONSplash;
        EXPECT_NE(splash, nullptr);
        // EXPECT_NE does not stop the lambda, so a missing splash has to leave here before it is
        // used.
        if (!splash) return fSavedIE4();
        EXPECT_TRUE(WaitFor(
            [splash] { return splash->windowHandle() && splash->windowHandle()->isExposed(); }));
        QLabel* text = splash->LabelSearch;
        EXPECT_EQ(text->text(), QStringLiteral("Fluvon wird gestartet..."));
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(ClippedBy(text, splash), QString());
        // ClippedBy compares the label with the splash. This line covers text that is wider than
        // its own label.
        EXPECT_GE(text->width(), QFontMetrics(text->font()).horizontalAdvance(text->text()));
        for (QLabel* label : splash->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                EXPECT_EQ(ClippedBy(label, splash), QString()) << label->objectName().toStdString();
            }
        }
        pictured = splash->grab().save(XvfbDisplay::ArtefactFolder() +
                                       QStringLiteral("/DbEditorFrame-splash.png"));
        return fSavedIE4();
    };
    TFormFakeDbEditor::Behaviour.StartOffScreen = true;
    EXPECT_EQ(RunFrame("ValveDbEditor", {QStringLiteral("-o"), D()}), 0);
    // Fails when the check never ran or the picture could not be saved.
    EXPECT_TRUE(pictured);
    ASSERT_FALSE(TFormFakeDbEditor::ScreenArea.isEmpty());
    EXPECT_TRUE(TFormFakeDbEditor::ScreenArea.contains(TFormFakeDbEditor::ShownFrame))
        << TFormFakeDbEditor::ShownFrame.x() << "," << TFormFakeDbEditor::ShownFrame.y();
}

} // namespace
