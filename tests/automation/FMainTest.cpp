// The server's main window: what its creation shows, the tray's show and
// hide, keeping in front, closing with its question and the module windows'
// say, and the program options.
#include "automation/FMain.h"

#include "automation/fMainControlValves.h"

#include "automation/CoClassFluvon11.h"

#include "base/controls/YRKTrayIcon.h"
// This test program carries the version record that the server program
// carries, and is read as the server reads its own file.
#include "base/declarations/BasicDecl.h"
#include "base/declarations/FluvonVersion.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/forms/fStartFluvon.h"
#include "base/units/CalcTypes.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FFluvon.h"
#include "core/windows/FMainOptions.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/WindowProcs.h"
#include "core/windows/fAbout.h"
#include "shared/dialogs/fAboutFluvon.h"
#include "tests/automation/LeftOutWindow.h"
#include "tests/automation/WithoutNaturalGasLibraries.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// Records every box and answers with Answer.
struct TBoxRecorder {
    explicit TBoxRecorder(TModalResult AAnswer = mrOk) : Answer(AAnswer) {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            Types << Content.DlgType;
            return Answer;
        });
    }
    ~TBoxRecorder() { YRKComCtrls::SetMessageDlgHook({}); }
    void Clear() {
        Texts.clear();
        Types.clear();
    }
    TModalResult Answer;
    QStringList Texts;
    QList<TMsgDlgType> Types;
};

// A copy of the program's options as they stand.
std::unique_ptr<TMainOptions> SavedOptions() {
    auto copy = std::make_unique<TMainOptions>();
    copy->Assign(UMainOptions::MainOptions());
    return copy;
}

class TTestFormMain : public TFormMain {
public:
    using TFormMain::TFormMain;
    int ExecuteOptionsDialog(TFormMainOptions& Dialog) override {
        ++OptionsShown;
        if (!Confirm) return QDialog::Rejected;
        // As a person would: on the page; the caller takes what the pages collect.
        Dialog.ComboExpStep->setCurrentIndex((NewExpStep - 1) / 2);
        return QDialog::Accepted;
    }
    bool LoadModuleDataBases() override { return DatabasesChanged; }
    void CloseApplicationDialogs() override {
        ++DialogsClosed;
        VisibleWhenDialogsClosed = isVisible();
    }
    bool Confirm = false;
    bool DatabasesChanged = false;
    int32_t NewExpStep = 3;
    int OptionsShown = 0;
    int DialogsClosed = 0;
    bool VisibleWhenDialogsClosed = false;
};

// A module window that refuses closing while told to and counts the times
// it was asked.
class TAskedWindow : public TFormFluvonMain {
public:
    explicit TAskedWindow(QWidget* AOwner, bool ARefuse)
        : TFormFluvonMain(AOwner), Refuse(ARefuse) {
        COMOnBeforeClose = [this](QObject*, bool& CanClose) {
            ++Asked;
            CanClose = !Refuse;
        };
    }
    void RefreshCalculationCounted() {}
    bool Refuse;
    int Asked = 0;
};

TEST(FormMain, CreationShowsCaptionAndVersionWithoutABox) {
    TBoxRecorder boxes;
    // A module library missing does not stop the start.
    const TLeftOutWindow leftOut(ckSpanCalc);
    TTestFormMain form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("COM Fluvon ") + form.VersionText());
    EXPECT_FALSE(form.VersionText().isEmpty());
    EXPECT_TRUE(form.LabelVersion->text().startsWith(QStringLiteral("Version ")));
    EXPECT_TRUE(form.LabelVersion->text().contains(QStringLiteral(" (Build ")));
    EXPECT_EQ(WindowProcs::ApplicationMainForm(), &form);
    EXPECT_FALSE(
        CalcTypes::CheckModules(BasicDecl::MaxCalcKind, static_cast<TECalcKind>(0)).isEmpty());
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'\n').toStdString();
}

TEST(FormMain, MissingLibrariesAndModulesGoOnceToStandardErrorAndTheStartWindow) {
    // An installation without the natural-gas libraries.
    const TWithoutNaturalGasLibraries without;
    const QStringList media = CDSSubstances::CDSSubstance()->MissingLibraries();
    ASSERT_EQ(media.size(), 2) << media.join(u'|').toStdString();
    TBoxRecorder boxes;
    const TLeftOutWindow leftOut(ckSpanCalc);
    TFormInitFQModul start;
    const QPointer<TFormInitFQModul> savedStart = fStartFluvon::FormInitFQModul;
    fStartFluvon::FormInitFQModul = &start;
    auto restore = qScopeGuard([savedStart] { fStartFluvon::FormInitFQModul = savedStart; });
    testing::internal::CaptureStderr();
    { TTestFormMain form; }
    const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());

    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'\n').toStdString();
    for (const QString& medium : media) {
        const QString text = TDataModuleCDSSubstance::MissingLibraryText(medium);
        EXPECT_EQ(err.count(text), 1) << err.toStdString();
        EXPECT_EQ(start.Text().count(text), 1) << start.Text().toStdString();
    }
    const QStringList missing =
        CalcTypes::CheckModules(BasicDecl::MaxCalcKind, static_cast<TECalcKind>(0))
            .split(u'\r', Qt::SkipEmptyParts);
    ASSERT_FALSE(missing.isEmpty());
    EXPECT_EQ(err.count(QStringLiteral("Nicht eingebundene Mdule:\n\n") + missing.first() + u'\n'),
              1)
        << err.toStdString();
    for (const QString& name : missing)
        EXPECT_TRUE(err.contains(name + u'\n')) << name.toStdString();
    EXPECT_TRUE(start.Text().contains(QStringLiteral("Nicht eingebundene Mdule: ") + missing.first()))
        << start.Text().toStdString();
}

TEST(FormMain, ShowsTheProgramsVersionAsTheInfoWindowAndTheClientsSeeIt) {
    TBoxRecorder boxes;
    TFormAboutFluvon about;
    TFormAbout* const savedAbout = fAbout::FormAbout;
    fAbout::FormAbout = &about;
    auto restore = qScopeGuard([savedAbout] { fAbout::FormAbout = savedAbout; });
    TTestFormMain form;
    const QString version = QString::fromUtf16(FluvonVersion::cProductVersion);
    const QString build = YRKProcs::ShortBuildNo(QString::fromUtf16(FluvonVersion::cFileVersion));
    EXPECT_EQ(form.LabelVersion->text(),
              QStringLiteral("Version %1 (Build %2)").arg(version, build));
    EXPECT_EQ(about.LabelVersion->text(), form.LabelVersion->text());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("COM Fluvon ") + version);
    EXPECT_EQ(CoClassFluvon11::ProgramVersion(QCoreApplication::applicationFilePath()), version);
}

TEST(FormMain, FormMainIsForgottenWithTheWindow) {
    TBoxRecorder boxes;
    { TTestFormMain form; }
    EXPECT_EQ(WindowProcs::ApplicationMainForm(), nullptr);
}

TEST(FormMain, TrayClickAndActionToggleTheWindow) {
    TBoxRecorder boxes;
    TTestFormMain form;
    // The offscreen desktop has no tray: the window is shown at start.
    ASSERT_FALSE(form.TrayAvailable());
    EXPECT_TRUE(form.isVisible());
    form.YRKTrayIcon1Click();
    EXPECT_FALSE(form.isVisible());
    form.YRKTrayIcon1Click();
    EXPECT_TRUE(form.isVisible());
    form.ActionShowOrHide->trigger();
    EXPECT_FALSE(form.isVisible());
    form.ActionShowOrHide->trigger();
    EXPECT_TRUE(form.isVisible());
    // A left click in the tray reaches the window's handler.
    form.YRKTrayIcon1->HandleTrayMessage(cTrayLButtonDown);
    form.YRKTrayIcon1->HandleTrayMessage(cTrayLButtonUp);
    EXPECT_FALSE(form.isVisible());
}

// A desktop with a tray: the icon is shown and the window stays hidden.
class TTrayFormMain : public TTestFormMain {
public:
    bool TrayAvailable() const override { return true; }
    using TFormMain::ActivateTray;
};

TEST(FormMain, WithATrayOnlyTheIconShows) {
    TBoxRecorder boxes;
    TTrayFormMain form;
    form.hide();
    form.ActivateTray();
    EXPECT_TRUE(form.YRKTrayIcon1->Active());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.YRKTrayIcon1->PopupMenu(), form.PopupMenu1);
    EXPECT_EQ(form.YRKTrayIcon1->Hint(), QStringLiteral("Fluvon COM-Server laeuft..."));
    form.YRKTrayIcon1Click();
    EXPECT_TRUE(form.isVisible());
}

TEST(FormMain, StayInFrontTogglesStyleAndCheckMark) {
    TBoxRecorder boxes;
    TTestFormMain form;
    ASSERT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    form.ActionStayInFront->trigger();
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form.ActionStayInFront->isChecked());
    EXPECT_TRUE(form.isVisible());
    form.ActionStayInFront->trigger();
    EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form.ActionStayInFront->isChecked());
}

TEST(FormMain, PopupMenuHoldsTheActionsInOrder) {
    TBoxRecorder boxes;
    TTestFormMain form;
    QStringList names;
    for (QAction* action : form.PopupMenu1->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(names, (QStringList{"ActionShowOrHide", "ActionStayInFront", "-", "ActionSettings",
                                  "ActionLanguage", "-", "ActionAbout", "-", "ActionClose"}));
    EXPECT_EQ(form.ActionClose->text(), QStringLiteral("Beenden"));
}

TEST(FormMain, CloseAnsweredNoKeepsEverythingOpen) {
    TBoxRecorder boxes;
    TTestFormMain form;
    auto* window = new TAskedWindow(&form, false);
    window->show();
    boxes.Clear();
    boxes.Answer = mrNo;
    form.ActionClose->trigger();
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(boxes.Texts[0],
              QStringLiteral("Moechten Sie den COM-Server wirklich schliessen?\r"
                             "Alle nicht gespeicherten Daten gehen damit verloren!"));
    EXPECT_EQ(boxes.Types[0], mtConfirmation);
    EXPECT_EQ(form.DialogsClosed, 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Asked, 0);
}

TEST(FormMain, CloseAnsweredYesClosesDialogsThenTheWindow) {
    TBoxRecorder boxes(mrYes);
    TTestFormMain form;
    ASSERT_TRUE(form.isVisible());
    form.ActionClose->trigger();
    EXPECT_EQ(form.DialogsClosed, 1);
    EXPECT_TRUE(form.VisibleWhenDialogsClosed);
    EXPECT_FALSE(form.isVisible());
}

TEST(FormMain, RefusingModuleWindowStopsTheAsking) {
    TBoxRecorder boxes(mrYes);
    TTestFormMain form;
    auto* first = new TAskedWindow(&form, false);
    auto* refusing = new TAskedWindow(&form, true);
    auto* last = new TAskedWindow(&form, false);
    EXPECT_FALSE(form.FormMinMaxClose());
    EXPECT_EQ(first->Asked, 1);
    EXPECT_EQ(refusing->Asked, 1);
    EXPECT_EQ(last->Asked, 0);
    // Closing the window itself asks the same way and stays open.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    refusing->Refuse = false;
    EXPECT_TRUE(form.close());
    EXPECT_EQ(last->Asked, 1);
}

TEST(FormMain, ConfirmedOptionsAreStoredAndRefreshOwnedWindows) {
    TBoxRecorder boxes;
    TTestFormMain form;
    TMainOptions* options = UMainOptions::MainOptions();
    const int32_t before = options->ExpStep();
    // Confirming the dialog takes every page, not only the one changed here
    // (the reference values of a standard condition become undefined, say):
    // every option goes back, or later documents start differently.
    const auto saved = SavedOptions();
    auto restore = qScopeGuard([&] {
        options->Assign(saved.get());
        options->SaveToReg();
    });
    auto* window = new TFormFluvonMain(&form);
    const int32_t refreshes = window->AfterCalculationRefreshes();

    form.Confirm = true;
    form.NewExpStep = before == 1 ? 3 : 1;
    form.DatabasesChanged = false;
    form.ActionSettings->trigger();
    EXPECT_EQ(form.OptionsShown, 1);
    options->SetExpStep(before);
    options->LoadFromReg();
    EXPECT_EQ(options->ExpStep(), form.NewExpStep);
    EXPECT_EQ(window->AfterCalculationRefreshes(), refreshes);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(FormMain, ChangedDatabasesRefreshOwnedModuleWindows) {
    TBoxRecorder boxes;
    TTestFormMain form;
    auto* window = new TFormFluvonMainControlValves(&form);
    TMainOptions* options = UMainOptions::MainOptions();
    const int32_t before = options->ExpStep();
    // Confirming the dialog takes every page, not only the one changed here
    // (the reference values of a standard condition become undefined, say):
    // every option goes back, or later documents start differently.
    const auto saved = SavedOptions();
    auto restore = qScopeGuard([&] {
        options->Assign(saved.get());
        options->SaveToReg();
    });
    form.Confirm = true;
    form.NewExpStep = before;
    form.DatabasesChanged = true;
    const int32_t refreshes = window->AfterCalculationRefreshes();
    form.ActionSettings->trigger();
    EXPECT_GT(window->AfterCalculationRefreshes(), refreshes);
}

TEST(FormMain, CancelledOptionsStoreNothing) {
    TBoxRecorder boxes;
    TTestFormMain form;
    TMainOptions* options = UMainOptions::MainOptions();
    const int32_t before = options->ExpStep();
    form.Confirm = false;
    form.NewExpStep = before == 1 ? 3 : 1;
    form.ActionSettings->trigger();
    EXPECT_EQ(form.OptionsShown, 1);
    options->LoadFromReg();
    EXPECT_EQ(options->ExpStep(), before);
}

TEST(FormMain, ExceptionsBeforeTheFirstApplicationObjectShowNothing) {
    TBoxRecorder boxes;
    TTestFormMain form;
    boxes.Clear();
    ASSERT_TRUE(TFluvon11::ApplicationList().empty());
    TFluvon11::HandleException(QStringLiteral("plain"));
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

} // namespace
