// A main window for the frame's tests: it writes down what the frame did to
// it and what the start looked like at each step, merges as told and can
// close itself once shown.
#pragma once

#include "base/forms/FQHintWindow.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "base/forms/fSplashFluvon.h"
#include "base/forms/fStartFluvon.h"
#include "base/forms/fStatusFluvon.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Exceptions.h"
#include "core/windows/dmLanguage.h"
#include "core/windows/fAbout.h"
#include "editors/frame/FDbEditor.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QStringList>
#include <QToolBar>

#include <cstdio>

// What the start had made when a step was reached.
struct TStartState {
    bool InitIsSplash = false;
    bool InitIsStatus = false;
    bool SplashAlive = false;
    bool SplashVisible = false;
    QString InitText;
    bool Progress = false;
    bool About = false;
    bool Help = false;
    bool Languages = false;

    // Reads the program's global forms without making any of them, so that it can be called at any
    // step of the start.
    static TStartState Now() {
        TStartState s;
        TFormInitFQModul* init = fStartFluvon::FormInitFQModul;
        // The current start form is told by its address: it can be the splash, the status form,
        // another one or none, and with none both flags stay false.
        s.InitIsSplash = init && init == fSplashFluvon::FormFLUVONSplash.data();
        s.InitIsStatus = init && init == fStatusFluvon::FormStatus.data();
        s.SplashAlive = !fSplashFluvon::FormFLUVONSplash.isNull();
        // Asks for visibility only when the splash still exists, since its pointer may already be
        // null.
        s.SplashVisible = s.SplashAlive && fSplashFluvon::FormFLUVONSplash->isVisible();
        s.InitText = init ? init->Text() : QString();
        s.Progress = !fCustomProgress::FormProgress.isNull();
        s.About = fAbout::FormAbout != nullptr;
        s.Help = UHtmlHelp::FQHtmlHelp != nullptr;
        s.Languages = dmLanguage::DataModuleLanguages() != nullptr;
        return s;
    }
};

// How the fake behaves.
struct TFakeBehaviour {
    bool CloseWhenShown = true;
    bool MergeSucceeds = true;
    // Raised as a Yes/No question while merging, when not empty.
    QString MergeQuestion;
    // Raised as an error box when the merge fails, when not empty.
    QString MergeError;
    // Raised by Initialize, when not empty.
    QString InitializeFailure;
    // Made left of and above the screen, as a stored place off the screen would put it.
    bool StartOffScreen = false;
};

// Settings and records are static: a test can set them before a window exists and read them after
// it is gone. They also carry over from one window to the next, so Reset must come between tests.
class TFormFakeDbEditor : public TFormDbEditor {
    Q_OBJECT

public:
    inline static QStringList Log;
    inline static TStartState AtCreation;
    inline static TStartState AtInitialize;
    inline static TStartState AtShow;
    inline static int HintDuration = 0;
    inline static bool AnyWindowShownAtMerge = false;
    inline static TModalResult QuestionAnswer = mrNone;
    inline static TFakeBehaviour Behaviour;
    // The frame and the screen's work area when the window was first shown.
    inline static QRect ShownFrame;
    inline static QRect ScreenArea;

    static void Reset() {
        Log.clear();
        AtCreation = AtInitialize = AtShow = TStartState();
        HintDuration = 0;
        AnyWindowShownAtMerge = false;
        QuestionAnswer = mrNone;
        Behaviour = TFakeBehaviour();
        ShownFrame = ScreenArea = QRect();
    }

    explicit TFormFakeDbEditor(const QString& Program) : TFormDbEditor(Program) {
        Log << QStringLiteral("create");
        AtCreation = TStartState::Now();
        Tools = BarWindow->addToolBar(QStringLiteral("Werkzeuge"));
        // Qt finds the toolbars of a saved window state by object name, so both names must be set
        // and stay the same between windows.
        Tools->setObjectName(QStringLiteral("dxBarManagerBar1"));
        Tools->addAction(QStringLiteral("Speichern"));
        Records = BarWindow->addToolBar(QStringLiteral("Datensaetze"));
        Records->setObjectName(QStringLiteral("dxBarManagerBar2"));
        Records->addAction(QStringLiteral("Neu"));
        BarWindow->setCentralWidget(new QLabel(QStringLiteral("Datenbank"), BarWindow));
        HintDuration = FQHintWindow::HintHidePause();
        setWindowTitle(QStringLiteral("Fake"));
        resize(640, 420);
        // At 640 by 420 the window then ends near -260 and -280, wholly outside a screen that
        // starts at 0, 0.
        if (Behaviour.StartOffScreen) move(-900, -700);
    }

    void FormFluvonCreate() override {
        TFormDbEditor::FormFluvonCreate();
        // Logged after the frame's own handler, so the entry shows that this has run through.
        Log << QStringLiteral("create-event");
    }

    void Initialize(const QString& DBPath, bool Automerge) override {
        // Logged and recorded before the failure is raised, so a failed start still leaves its
        // trace.
        Log << QStringLiteral("Initialize(%1,%2)")
                   .arg(DBPath, Automerge ? QStringLiteral("true") : QStringLiteral("false"));
        AtInitialize = TStartState::Now();
        if (!Behaviour.InitializeFailure.isEmpty()) throw Exception(Behaviour.InitializeFailure);
    }

    bool SetImportDatabase(const QString& Value) override {
        Log << QStringLiteral("ImportDatabase(%1)").arg(Value);
        // An empty name means there is nothing to merge: the call is logged, but the window stays
        // open.
        if (Value.isEmpty()) return true;
        // Looks at all top-level windows, this one included, and names each visible one on stderr,
        // so a failing test shows which it was.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                AnyWindowShownAtMerge = true;
                std::fprintf(stderr, "visible: %s\n", w->metaObject()->className());
            }
        if (!Behaviour.MergeQuestion.isEmpty())
            QuestionAnswer = YRKComCtrls::YRKMessageDlg(Behaviour.MergeQuestion, mtConfirmation,
                                                        {mbNo, mbYes}, 0);
        if (!Behaviour.MergeSucceeds && !Behaviour.MergeError.isEmpty())
            YRKComCtrls::YRKMessageDlg(Behaviour.MergeError, mtError, {mbOK}, 0);
        // The window closes itself after a merge, whether it succeeded or not; only the return
        // value tells the two apart.
        close();
        return Behaviour.MergeSucceeds;
    }

    void ShowAndScreenPos() override {
        Log << QStringLiteral("ShowAndScreenPos");
        TFormDbEditor::ShowAndScreenPos();
        // Taken after the frame has placed the window, so a start off the screen shows here in its
        // corrected position.
        ShownFrame = frameGeometry();
        if (screen()) ScreenArea = screen()->availableGeometry();
    }

    QToolBar* Tools = nullptr;
    QToolBar* Records = nullptr;

protected:
    void showEvent(QShowEvent* Event) override {
        TFormDbEditor::showEvent(Event);
        // Qt can send a show event again, for instance after hiding, but only the first counts as
        // the start.
        if (fShownOnce) return;
        fShownOnce = true;
        Log << QStringLiteral("shown");
        AtShow = TStartState::Now();
        std::fputs("shown\n", stdout);
        // Flushed at once, so that a process reading the output learns of the window while it is
        // still open.
        std::fflush(stdout);
        // Queued, so that the close runs from the event loop once the show event is finished, not
        // in the middle of it.
        if (Behaviour.CloseWhenShown)
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }

private:
    bool fShownOnce = false;
};
