#include "base/forms/fCustomProgress.h"

#include "base/forms/FProgress.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Translate.h"

#include "tests/base/forms/CustomizedConfiguration.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Lets a test put the start of the time measurement into the past instead of waiting.
class TTestProgress : public TFormCustomProgress {
public:
    using TFormCustomProgress::TFormCustomProgress;
    void StartedSecondsAgo(double Seconds) {
        fStartTime =
            Rtl::QDateTimeToDateTime(QDateTime::currentDateTime()) - Seconds / Rtl::SecsPerDay;
    }
};

// A click as the user gives it, queued like the window system's events.
void PostClick(QWidget* Button) {
    const QPointF inside(Button->width() / 2.0, Button->height() / 2.0);
    const QPointF global = Button->mapToGlobal(inside);
    QCoreApplication::postEvent(Button,
                                new QMouseEvent(QEvent::MouseButtonPress, inside, global,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(Button,
                                new QMouseEvent(QEvent::MouseButtonRelease, inside, global,
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

} // namespace

TEST(ProgressWindow, RemainingTimeUsesRoundNumbersAndTheLargestFittingUnit) {
    const struct {
        int64_t Seconds;
        const char* Text;
    } cases[] = {
        {0, "1 Sekunden"},   {1, "2 Sekunden"},        {3, "3 Sekunden"},    {6, "5 Sekunden"},
        {12, "10 Sekunden"}, {13, "15 Sekunden"},      {24, "20 Sekunden"},  {39, "30 Sekunden"},
        {40, "45 Sekunden"}, {60, "60 Sekunden"},      {75, "90 Sekunden"},  {99, "90 Sekunden"},
        {100, "2 Minuten"},  {150, "2 Minuten"},       {5999, "90 Minuten"}, {6000, "2 Stunden"},
        {7200, "2 Stunden"}, {400000, "> 90 Stunden"}, {-5, "1 Sekunden"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fCustomProgress::RemainingTimeText(c.Seconds), QString::fromUtf8(c.Text))
            << c.Seconds;

    Rtl::SetTranslator([](const QString& s) {
        return s == QStringLiteral("Minuten") ? QStringLiteral("minutes") : s;
    });
    EXPECT_EQ(fCustomProgress::RemainingTimeText(150), QStringLiteral("2 minutes"));
    Rtl::SetTranslator(nullptr);
}

TEST(ProgressWindow, EstimateFollowsElapsedTimeAndFraction) {
    TTestProgress form;
    form.Reset(true, QString());
    EXPECT_TRUE(form.LabelTime->isHidden());

    // Setting 0 restarts the measurement: within 10 seconds there is no estimate.
    form.SetProgress(0);
    form.SetProgress(0.5);
    EXPECT_TRUE(form.LabelTime->isHidden());
    form.StartedSecondsAgo(10);
    form.SetProgress(0.5);
    EXPECT_TRUE(form.LabelTime->isHidden());

    const struct {
        double Elapsed;
        double Fraction;
        const char* Text;
    } cases[] = {
        {20, 0.25, "Verbleibende Zeit: 60 Sekunden"},
        {50, 0.25, "Verbleibende Zeit: 2 Minuten"},
        {100000, 0.2, "Verbleibende Zeit: > 90 Stunden"},
        // Beyond the end there is nothing left to wait for.
        {20, 2.0, "Verbleibende Zeit: 1 Sekunden"},
    };
    for (const auto& c : cases) {
        form.StartedSecondsAgo(c.Elapsed);
        form.SetProgress(c.Fraction);
        EXPECT_EQ(form.LabelTime->text(), QString::fromUtf8(c.Text)) << c.Elapsed;
        EXPECT_FALSE(form.LabelTime->isHidden()) << c.Elapsed;
    }
    EXPECT_EQ(form.ProgressBar1->value(), form.ProgressBar1->maximum());

    form.StartedSecondsAgo(20);
    form.SetProgress(0.25);
    EXPECT_EQ(form.ProgressBar1->value(), 25);
    EXPECT_EQ(form.Progress(), 0.25L);

    // Without the count-down the text is kept up to date but not shown.
    form.SetShowCountDown(false);
    EXPECT_TRUE(form.LabelTime->isHidden());
    form.StartedSecondsAgo(50);
    form.SetProgress(0.25);
    EXPECT_TRUE(form.LabelTime->isHidden());
    EXPECT_EQ(form.LabelTime->text(), QStringLiteral("Verbleibende Zeit: 2 Minuten"));

    // A fraction of 0 gives no estimate at all.
    form.SetShowCountDown(true);
    form.SetProgress(0);
    EXPECT_TRUE(form.LabelTime->isHidden());
}

TEST(ProgressWindow, MarqueeShowsPleaseWaitInsteadOfAnEstimate) {
    TTestProgress form;
    form.SetMarquee(true);
    EXPECT_EQ(form.ProgressBar1->maximum(), 0);
    EXPECT_FALSE(form.LabelTime->isHidden());
    EXPECT_EQ(form.LabelTime->text(), QStringLiteral("Please wait..."));
    form.StartedSecondsAgo(20);
    form.SetProgress(0.25);
    EXPECT_EQ(form.LabelTime->text(), QStringLiteral("Please wait..."));
    form.SetShowCountDown(false);
    EXPECT_FALSE(form.LabelTime->isHidden());

    form.SetMarquee(false);
    EXPECT_TRUE(form.LabelTime->isHidden());
    EXPECT_EQ(form.ProgressBar1->maximum(), 100);
    form.SetProgress(0.5);
    EXPECT_EQ(form.ProgressBar1->value(), 50);
}

TEST(ProgressWindow, CancelClickIsSeenByTheRunningWork) {
    TFormCustomProgress form;
    form.Reset(true, QStringLiteral("Export"));
    form.show();
    ASSERT_TRUE(form.isVisible());
    ASSERT_TRUE(form.IsModal());

    int stoppedAt = -1;
    for (int step = 0; step <= 100; ++step) {
        form.SetProgress(step / 100.0);
        if (step == 30) PostClick(form.BitBtn1);
        if (form.Canceled()) {
            stoppedAt = step;
            break;
        }
    }
    EXPECT_EQ(stoppedAt, 30);
    EXPECT_FALSE(form.LabelWaitForCancel->isHidden());
    EXPECT_FALSE(form.ShowCountDown());
    EXPECT_TRUE(form.LabelTime->isHidden());
    EXPECT_TRUE(form.ActionCancel->isChecked());
    EXPECT_FALSE(form.ActionCancel->isEnabled());
    EXPECT_FALSE(form.BitBtn1->isEnabled());

    // Hiding resets the window for the next operation.
    form.hide();
    EXPECT_FALSE(form.Canceled());
    EXPECT_TRUE(form.LabelWaitForCancel->isHidden());
    EXPECT_TRUE(form.ActionCancel->isEnabled());
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    EXPECT_TRUE(form.ShowCountDown());
    EXPECT_EQ(form.Title(), QString());
}

TEST(ProgressWindow, CancelNeedsTheCancelButton) {
    TFormCustomProgress form;
    form.SetShowCancelButton(false);
    EXPECT_FALSE(form.ShowCancelButton());
    form.SetCanceled(true);
    EXPECT_FALSE(form.Canceled());
    EXPECT_TRUE(form.LabelWaitForCancel->isHidden());

    form.SetShowCancelButton(true);
    form.SetCanceled(true);
    EXPECT_TRUE(form.Canceled());
    // A reset clears the cancel even when the button was hidden meanwhile.
    form.SetShowCancelButton(false);
    form.Reset();
    EXPECT_FALSE(form.Canceled());
    EXPECT_TRUE(form.ShowCancelButton());
    EXPECT_TRUE(form.ActionCancel->isEnabled());
}

TEST(ProgressWindow, TitleAndCaptionShowAmpersandsAndMarkupAsWritten) {
    TFormCustomProgress form;
    EXPECT_EQ(form.Title(), QStringLiteral("Fortschrittsanzeige"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("FLUVON"));
    const QString title = QStringLiteral("Laden & Speichern");
    form.SetTitle(title);
    EXPECT_EQ(form.Title(), title);
    EXPECT_EQ(form.LabelTitle->text(), title);
    EXPECT_EQ(form.LabelTitle->textFormat(), Qt::PlainText);
    const QString caption = QStringLiteral("<b>A&B</b>");
    form.SetCaption(caption);
    EXPECT_EQ(form.Caption(), caption);
    EXPECT_EQ(form.LabelDescription->textFormat(), Qt::PlainText);

    // Reset translates the title; an empty one stays empty.
    Rtl::SetTranslator([](const QString& s) {
        return s == QStringLiteral("Drucken") ? QStringLiteral("Printing") : s;
    });
    form.Reset(true, QStringLiteral("Drucken"));
    EXPECT_EQ(form.Title(), QStringLiteral("Printing"));
    form.Reset(true, QString());
    EXPECT_EQ(form.Title(), QString());
    Rtl::SetTranslator(nullptr);
}

TEST(ProgressWindow, ModalWindowDisablesExactlyTheWindowsItReenables) {
    QWidget enabledWindow;
    QWidget disabledWindow;
    enabledWindow.show();
    disabledWindow.show();
    disabledWindow.setEnabled(false);
    auto form = std::make_unique<TFormProgress>();
    form->Reset(true, QStringLiteral("Laden"));

    form->show();
    EXPECT_FALSE(enabledWindow.isEnabled());
    EXPECT_FALSE(disabledWindow.isEnabled());
    EXPECT_TRUE(form->isEnabled());
    form->hide();
    EXPECT_TRUE(enabledWindow.isEnabled());
    EXPECT_FALSE(disabledWindow.isEnabled());
    EXPECT_EQ(form->Title(), QString());

    // Switching modality while shown takes effect at once.
    form->show();
    EXPECT_FALSE(enabledWindow.isEnabled());
    form->SetIsModal(false);
    EXPECT_TRUE(enabledWindow.isEnabled());
    form->SetIsModal(true);
    EXPECT_FALSE(enabledWindow.isEnabled());
    // A window freed while shown leaves nothing disabled.
    form.reset();
    EXPECT_TRUE(enabledWindow.isEnabled());
    EXPECT_FALSE(disabledWindow.isEnabled());

    // Not modal, it blocks nothing.
    TFormProgress modeless;
    modeless.SetIsModal(false);
    modeless.show();
    EXPECT_TRUE(enabledWindow.isEnabled());
}

TEST(ProgressWindow, ShownCentredOnTheScreenWithoutBorder) {
    TFormProgress form;
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form.SavePos(), spNever);
    EXPECT_EQ(form.SaveSize(), ssNever);
    form.show();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(form.frameGeometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(form.frameGeometry().center().y() - area.center().y()), 1);
    form.hide();
}

TEST(ProgressWindow, CreateAsMakesAWindowOfTheMastersClass) {
    QWidget owner;
    TFormProgress master;
    std::unique_ptr<TFormCustomProgress> second(TFormCustomProgress::CreateAs(&owner, &master));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second.get(), &master);
    EXPECT_NE(qobject_cast<TFormProgress*>(second.get()), nullptr);
    EXPECT_EQ(second->parent(), &owner);
    second.reset();

    std::unique_ptr<TFormCustomProgress> plain(TFormCustomProgress::CreateAs(nullptr, nullptr));
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->metaObject()->className(), "TFormCustomProgress");
}

TEST(ProgressWindow, ConfiguredHeaderColoursAreApplied) {
    TFormProgress form;
    const QColor designedTitle = form.LabelTitle->palette().color(QPalette::WindowText);
    const QColor designedPanel = form.PanelHeader->palette().color(QPalette::Window);

    {
        // Only the panel colour is configured: the title keeps its colour.
        const TCustomizedConfiguration c(R"("CustomColors": {"FluvonHeaderPanel": 65280})");
        ASSERT_TRUE(c.Configuration().UseCustomization());
        form.ApplyCustomization(c.Configuration());
        EXPECT_EQ(form.LabelTitle->palette().color(QPalette::WindowText), designedTitle);
        EXPECT_EQ(form.PanelHeader->palette().color(QPalette::Window), QColor(0, 255, 0));
    }
    const TCustomizedConfiguration c(R"("CustomColors": {"FluvonHeaderLabel": 255,
                                                         "FluvonHeaderPanel": 16711680})");
    form.ApplyCustomization(c.Configuration());
    EXPECT_EQ(form.LabelTitle->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(form.PanelHeader->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_NE(designedPanel, QColor(0, 0, 255));
}
