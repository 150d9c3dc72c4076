// The shell's wizard and dialog windows as a person sees them, on a real X
// display: a three-step wizard, the update page, "Connecting..." and
// "Fluvon: Neue Berechnung" show every label, check box and button text
// whole; typing reaches the user name, password and ticket edits, and the
// ticket edit refuses "|". Pictures go to the build's test-artefacts folder.
#include "core/windows/FExtWizard.h"
#include "core/windows/FNewCalcDialog.h"
#include "core/windows/fAutentication.h"
#include "core/windows/fUpdateWizzard.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/settings/uRegisterOptions.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ShellDialogsDisplayTest {

namespace {

// Texts that do not fit the control that shows them, and controls that stick
// out of their parent.
QStringList CutTexts(const QWidget& Window) {
    // Stays empty when nothing is wrong, so a test compares the result with an empty QStringList,
    // and a failing comparison prints the object name and text of each culprit.
    QStringList cut;
    const auto name = [](const QWidget* W, const QString& Text) {
        return QStringLiteral("%1 \"%2\"").arg(W->objectName(), Text);
    };
    for (const QAbstractButton* button : Window.findChildren<QAbstractButton*>()) {
        // What is hidden at the moment is not measured, so a window that changes its page or a
        // button text has to be checked again after the change.
        if (!button->isVisible() || button->text().isEmpty()) continue;
        // A wrapping step check box may well be narrower than its size hint, so its height
        // decides. Other buttons, and step boxes that do not wrap, fall through to the width
        // check.
        if (const auto* step = qobject_cast<const TWizardStepCheckBox*>(button);
            step && step->WordWrap()) {
            if (step->NeededHeight() > step->height())
                cut << name(button, button->text()) + QStringLiteral(" (wrapped)");
        } else if (button->sizeHint().width() > button->width()) {
            // A button 70 pixels wide with a size hint of 82 is reported as "(70 of 82)".
            cut << name(button, button->text()) + QStringLiteral(" (%1 of %2)")
                                                      .arg(button->width())
                                                      .arg(button->sizeHint().width());
        }
    }
    for (const QLabel* label : Window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QRect room = label->contentsRect();
        // A wrapped label must be tall enough for its text at the present width. A single line is
        // measured in pixels against the contents rectangle, which leaves out frame and margins.
        const bool fits =
            label->wordWrap()
                ? label->heightForWidth(label->width()) <= label->height()
                : label->fontMetrics().horizontalAdvance(label->text()) <= room.width();
        if (!fits) cut << name(label, label->text());
    }
    for (const QWidget* child : Window.findChildren<QWidget*>()) {
        // A child that is a window of its own has its geometry in screen coordinates, so comparing
        // it with the parent's rectangle would mean nothing.
        if (!child->isVisible() || !child->parentWidget() || child->isWindow()) continue;
        // Both rectangles are in the parent's coordinates, so a child that reaches even one pixel
        // over an edge is reported.
        if (!child->parentWidget()->rect().contains(child->geometry()))
            cut << name(child, QStringLiteral("outside its parent"));
    }
    return cut;
}

QString Artefact(const QString& Name) {
    return QDir(XvfbDisplay::ArtefactFolder()).absoluteFilePath(Name);
}

// An X server maps and activates windows asynchronously, so sizes and keyboard focus can be relied
// on only after both waits. ASSERT_TRUE leaves just this function; callers wrap the call in
// ASSERT_NO_FATAL_FAILURE so that the test itself stops too.
void ShowActive(QWidget& Window) {
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(TestWait::Exposed(&Window));
    ASSERT_TRUE(TestWait::Active(&Window));
}

// A wizard that builds its three steps in the constructor. Each sheet carries a label with the
// step's caption, which gives CutTexts something to measure on the page shown.
class TThreeSteps : public TFormExtWizard {
public:
    TThreeSteps() {
        SetTitle(QStringLiteral("Export einer Berechnung"));
        SetDescription(QStringLiteral("Dieser Assistent fuehrt Sie durch die Ausgabe der Werte."));
        for (const char* caption :
             {"Vorlage waehlen", "Parameter und Abschnitte auswaehlen", "Datei speichern"}) {
            QWidget* sheet = AddStep(QString::fromLatin1(caption));
            auto* text = new QLabel(QString::fromLatin1(caption), sheet);
            // Derived from the sheet's own name, so a report from CutTexts tells which step the
            // label belongs to.
            text->setObjectName(QStringLiteral("LabelOn%1").arg(sheet->objectName()));
            text->move(10, 10);
            // No layout manages this label, so it has to take the size of its text here; with a
            // default size the check could report a cut text that says nothing about the wizard.
            text->adjustSize();
        }
        SetWantStepHeader(true);
    }
    // Index 0 gives "Beschreibung des Schritts 1".
    QString StepDescription(int32_t Index) override {
        return QStringLiteral("Beschreibung des Schritts %1").arg(Index + 1);
    }
};

TEST(ShellDialogsOnDisplay, AThreeStepWizardShowsItsStepsAndButtonsWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    TThreeSteps wizard;
    ASSERT_NO_FATAL_FAILURE(ShowActive(wizard));
    EXPECT_EQ(CutTexts(wizard), QStringList());
    EXPECT_TRUE(wizard.grab().save(Artefact(QStringLiteral("wizard-step1.png"))));
    // The texts are checked once more after each click, because another page and another step
    // caption are then on show.
    wizard.ButtonNext->click();
    EXPECT_EQ(CutTexts(wizard), QStringList());
    // The long step caption is bold now and wraps.
    EXPECT_TRUE(wizard.CheckBoxes(1)->font().bold());
    wizard.ButtonNext->click();
    // Two clicks lead from the first to the last of three steps, where the same button carries a
    // different text that must fit as well.
    EXPECT_EQ(wizard.ButtonNext->text(), QStringLiteral("&Fertigstellen"));
    EXPECT_EQ(CutTexts(wizard), QStringList());
    EXPECT_TRUE(wizard.grab().save(Artefact(QStringLiteral("wizard-step3.png"))));
}

TEST(ShellDialogsOnDisplay, TheUpdatePageShowsEveryTextWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    // Has to come before the page is made, so that values left by an earlier run cannot change
    // what it shows.
    uRegisterOptions::RegDelAllValues(QStringLiteral("UpdateOptions"));
    TFormUpdateWizzard page;
    ASSERT_NO_FATAL_FAILURE(ShowActive(page));
    EXPECT_EQ(CutTexts(page), QStringList());
    EXPECT_TRUE(page.grab().save(Artefact(QStringLiteral("update-page.png"))));
    // Switching the immediate check off changes the button's text, hence the second look at the
    // same window.
    page.SetCheckNow(false);
    EXPECT_EQ(CutTexts(page), QStringList()) << "\"&Fertigstellen\" fits as well";
}

TEST(ShellDialogsOnDisplay, ConnectingTakesTheTypedCredentials) {
    FLUVON_RUN_ON_X_DISPLAY();
    TfAuthentication dialog;
    dialog.SetUserName(QStringLiteral("alice"));
    ASSERT_NO_FATAL_FAILURE(ShowActive(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Connecting..."));
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditUsername);
    // The name set before showing is selected, so the typed one replaces "alice" instead of being
    // added to it.
    dialog.EditUsername->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bob.meier"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.MaskEditPassword);
    // The keys go to whichever widget has the focus, so this also relies on the Tab above. Unlike
    // the ticket edit, the password takes "|".
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("s3cr|t!"));
    EXPECT_EQ(dialog.UserName(), QStringLiteral("bob.meier"));
    EXPECT_EQ(dialog.Password(), QStringLiteral("s3cr|t!"));
    // Seven characters typed, seven stars shown, while Password() still returns the plain text.
    EXPECT_EQ(dialog.MaskEditPassword->displayText(), QStringLiteral("*******"));
    EXPECT_EQ(CutTexts(dialog), QStringList());
    EXPECT_TRUE(dialog.grab().save(Artefact(QStringLiteral("connecting.png"))));
    // Return pressed inside the password edit must accept the dialog. It was opened with show(),
    // not exec(), so the outcome is read from result().
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

TEST(ShellDialogsOnDisplay, TheTicketEditTakesTypingButNoBar) {
    FLUVON_RUN_ON_X_DISPLAY();
    TFormNewCalculation dialog;
    ASSERT_NO_FATAL_FAILURE(ShowActive(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fluvon: Neue Berechnung"));
    EXPECT_EQ(QApplication::focusWidget(), dialog.EditTicketID);
    // The keys arrive one at a time, so the refused bar costs only itself: seven keys are sent and
    // six characters remain.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("AB|12-7"));
    EXPECT_EQ(dialog.EditTicketID->text(), QStringLiteral("AB12-7"));
    EXPECT_EQ(CutTexts(dialog), QStringList());
    EXPECT_TRUE(dialog.grab().save(Artefact(QStringLiteral("new-calculation.png"))));
}

} // namespace

} // namespace ShellDialogsDisplayTest
