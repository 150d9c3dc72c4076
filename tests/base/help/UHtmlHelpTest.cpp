#include "base/help/UHtmlHelp.h"

#include "base/forms/FMinMax.h"
#include "base/help/HtmlHelpApi.h"
#include "tests/base/help/HelpTestFolders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace HtmlHelpApi;

namespace {

struct TViewerCall {
    QString FileName;
    uint32_t Command;
    uint32_t Data;
};

// The help object with the viewer replaced by a record of its calls; the
// context command answers with a window only when MapsContexts is set.
class TRecordingHelp : public THtmlHelp {
public:
    std::vector<TViewerCall> Calls;
    bool MapsContexts = false;
    QWidget Window;

protected:
    QWidget* HtmlHelp(const QString& AFileName, uint32_t ACommand, uint32_t AData) override {
        Calls.push_back({AFileName, ACommand, AData});
        return ACommand == HH_HELP_CONTEXT && !MapsContexts ? nullptr : &Window;
    }
};

class HtmlHelpTest : public ::testing::Test {
protected:
    QString Help(const QString& Name) const { return fFolders.HelpDir() + Name; }
    QString General() const { return Help(QStringLiteral("FLUVON.CHM")); }

    THelpTestFolders fFolders;
    TRecordingHelp fHelp;
    QWidget fForm;
};

} // namespace

TEST_F(HtmlHelpTest, RegisteringKeepsNamesOnceAndReplacesTheHandler) {
    bool called = false;
    fHelp.RegisterForm(
        &fForm,
        {QStringLiteral("A.CHM"), QString(), QStringLiteral("a.chm"), QStringLiteral("B.CHM")},
        [&](uint16_t, int32_t&, bool&) { return called = true; });
    ASSERT_EQ(fHelp.Count(), 1);
    THHFormInfo* info = fHelp.InfoOfForm(&fForm);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->HelpFileNames(),
              QStringList({QStringLiteral("A.CHM"), QStringLiteral("B.CHM")}));
    EXPECT_TRUE(bool(info->HelpContextHandler()));

    fHelp.RegisterForm(&fForm, {QStringLiteral("C.CHM")}, TFQHelpEvent());
    EXPECT_EQ(fHelp.Count(), 1);
    EXPECT_EQ(info->HelpFileNames(), QStringList({QStringLiteral("A.CHM"), QStringLiteral("B.CHM"),
                                                  QStringLiteral("C.CHM")}));
    EXPECT_FALSE(bool(info->HelpContextHandler()));
    fHelp.ActivateForm(&fForm);
    fHelp.HelpContext(5, false, true);
    EXPECT_FALSE(called);
    EXPECT_EQ(fHelp.InfoOfForm(nullptr), nullptr);
}

TEST_F(HtmlHelpTest, AFormWithoutFilesOpensTheGeneralFileAtTheContext) {
    fHelp.RegisterForm(&fForm, {}, TFQHelpEvent());
    fHelp.ActivateForm(&fForm);
    EXPECT_EQ(fHelp.HelpContext(1200, false, true), 1);
    EXPECT_EQ(fHelp.HelpFileName(), General());
    // Not mapped: the contents open instead.
    ASSERT_EQ(fHelp.Calls.size(), 2u);
    EXPECT_EQ(fHelp.Calls[0].Command, HH_HELP_CONTEXT);
    EXPECT_EQ(fHelp.Calls[0].Data, 1200u);
    EXPECT_EQ(fHelp.Calls[0].FileName, General());
    EXPECT_EQ(fHelp.Calls[1].Command, HH_DISPLAY_TOC);
    EXPECT_EQ(fHelp.Calls[1].Data, 0u);
    EXPECT_EQ(fHelp.Calls[1].FileName, General());
    // A mapped id opens no contents.
    fHelp.Calls.clear();
    fHelp.MapsContexts = true;
    fHelp.HelpContext(1200, false, true);
    EXPECT_EQ(fHelp.Calls.size(), 1u);
}

TEST_F(HtmlHelpTest, ContentsKeepTheFileOfThePreviousRequest) {
    fHelp.RegisterForm(&fForm, {}, TFQHelpEvent());
    fHelp.ActivateForm(&fForm);
    // The first request has no file: the viewer gets an empty name.
    fHelp.HelpContent(false, true);
    ASSERT_EQ(fHelp.Calls.size(), 1u);
    EXPECT_EQ(fHelp.Calls[0].FileName, QString());
    EXPECT_EQ(fHelp.Calls[0].Command, HH_DISPLAY_TOC);
    EXPECT_EQ(HtmlHelpApi::HtmlHelp(QString(), HH_DISPLAY_TOC, 0), nullptr);

    QWidget other;
    fHelp.RegisterForm(&other, {QStringLiteral("ControlValve.CHM")}, TFQHelpEvent());
    fHelp.ActivateForm(&other);
    fHelp.HelpContent(false, true);
    EXPECT_EQ(fHelp.HelpFileName(), Help(QStringLiteral("ControlValve.CHM")));
    fHelp.ActivateForm(&fForm);
    fHelp.HelpContent(false, true);
    EXPECT_EQ(fHelp.Calls.back().FileName, Help(QStringLiteral("ControlValve.CHM")));
    // Without an active form too.
    fHelp.DeactivateForm(&other);
    EXPECT_EQ(fHelp.ActiveForm(), nullptr);
    fHelp.HelpContext(7, false, true);
    EXPECT_EQ(fHelp.Calls.back().FileName, Help(QStringLiteral("ControlValve.CHM")));
    // The default file when asked for.
    fHelp.ActivateForm(&other);
    fHelp.HelpContent(true, false);
    EXPECT_EQ(fHelp.Calls.back().FileName, General());
}

TEST_F(HtmlHelpTest, DefaultFileStillCallsTheFormsHandler) {
    std::vector<int32_t> seen;
    fHelp.RegisterForm(&fForm, {QStringLiteral("ControlValve.CHM")},
                       [&](uint16_t Command, int32_t& Data, bool&) {
                           EXPECT_EQ(Command, 1);
                           seen.push_back(Data);
                           return true;
                       });
    fHelp.ActivateForm(&fForm);
    fHelp.HelpContext(1200, true, true);
    EXPECT_EQ(fHelp.Calls.front().FileName, General());
    fHelp.HelpContext(1200, false, true);
    EXPECT_EQ(fHelp.Calls.back().FileName, Help(QStringLiteral("ControlValve.CHM")));
    fHelp.HelpContext(1200, false, false);
    fHelp.HelpContent(false, true);
    EXPECT_EQ(seen, std::vector<int32_t>({1200, 1200, -1}));
}

TEST_F(HtmlHelpTest, HandlerChangesOrCancelsTheRequest) {
    fHelp.MapsContexts = true;
    fHelp.RegisterForm(&fForm, {QStringLiteral("ControlValve.CHM")},
                       [](uint16_t, int32_t& Data, bool&) {
                           if (Data == 1200) Data = 1300;
                           return true;
                       });
    fHelp.ActivateForm(&fForm);
    EXPECT_EQ(fHelp.HelpContext(1200, false, true), 1);
    ASSERT_EQ(fHelp.Calls.size(), 1u);
    EXPECT_EQ(fHelp.Calls[0].Data, 1300u);

    fHelp.Calls.clear();
    fHelp.RegisterForm(&fForm, {}, [](uint16_t, int32_t&, bool& CallHelp) {
        CallHelp = false;
        return true;
    });
    EXPECT_EQ(fHelp.HelpContext(1200, false, true), 0);
    fHelp.HelpContent(false, true);
    EXPECT_TRUE(fHelp.Calls.empty());
}

TEST_F(HtmlHelpTest, HelpFileNamesResolveInTheSourceFolderFirst) {
    const QString name = QStringLiteral("ControlValve.CHM");
    // In neither folder: the help folder.
    EXPECT_EQ(THtmlHelp::MakeHelpFileName(name), fFolders.HelpDir() + name);
    WriteHelpFile(fFolders.HelpDir() + name);
    EXPECT_EQ(THtmlHelp::MakeHelpFileName(name), fFolders.HelpDir() + name);
    WriteHelpFile(fFolders.SourceDir() + QStringLiteral("controlvalve.chm"));
    // In both: the source folder, spelt as on disk.
    EXPECT_EQ(THtmlHelp::MakeHelpFileName(name),
              fFolders.SourceDir() + QStringLiteral("controlvalve.chm"));
    // The name passes the dictionary first.
    Rtl::SetTranslator([](const QString& s) {
        if (s == QStringLiteral("Hilfe\\(n.t.)")) return QStringLiteral("Hilfe\\");
        if (s == QStringLiteral("Source\\(n.t.)")) return QStringLiteral("Source\\");
        return s == QStringLiteral("FLUVON.CHM") ? QStringLiteral("FLUVON_EN.CHM") : s;
    });
    EXPECT_EQ(THtmlHelp::MakeHelpFileName(QStringLiteral("FLUVON.CHM")),
              fFolders.HelpDir() + QStringLiteral("FLUVON_EN.CHM"));
}

TEST_F(HtmlHelpTest, F1AndWhatsThisAskForTheNearestHelpContext) {
    fHelp.MapsContexts = true;
    QWidget window;
    window.setProperty("HelpContext", 1200);
    auto* group = new QWidget(&window);
    auto* edit = new QLineEdit(group);
    auto* own = new QLineEdit(group);
    own->setProperty("HelpContext", 1300);
    fHelp.RegisterForm(&window, {QStringLiteral("ControlValve.CHM")}, TFQHelpEvent());
    fHelp.ActivateForm(&window);

    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(edit, &f1);
    QKeyEvent ownF1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(own, &ownF1);
    QHelpEvent whatsThis(QEvent::WhatsThis, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(own, &whatsThis);
    // Other keys and F1 with a modifier are the controls' own.
    QKeyEvent ctrlF1(QEvent::KeyPress, Qt::Key_F1, Qt::ControlModifier);
    QApplication::sendEvent(edit, &ctrlF1);
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(edit, &a);

    ASSERT_EQ(fHelp.Calls.size(), 3u);
    EXPECT_EQ(fHelp.Calls[0].Data, 1200u);
    EXPECT_EQ(fHelp.Calls[0].FileName, Help(QStringLiteral("ControlValve.CHM")));
    EXPECT_EQ(fHelp.Calls[1].Data, 1300u);
    EXPECT_EQ(fHelp.Calls[2].Data, 1300u);
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
    EXPECT_EQ(THookHelpSystem::WidgetHelpContext(new QWidget(edit)), 1200);
    QWidget lone;
    EXPECT_EQ(THookHelpSystem::WidgetHelpContext(&lone), 0);
}

TEST_F(HtmlHelpTest, BaseFormsRegisterAndHandOverTheirActivation) {
    auto form = std::make_unique<TFormMinMax>();
    THHFormInfo* info = fHelp.InfoOfForm(form.get());
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->HelpFileNames().isEmpty());
    EXPECT_FALSE(bool(info->HelpContextHandler()));
    // A module window's own registration is kept.
    fHelp.RegisterForm(form.get(), {QStringLiteral("ControlValve.CHM")}, TFQHelpEvent());
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form.get(), &activate);
    EXPECT_EQ(fHelp.ActiveForm(), form.get());
    EXPECT_EQ(info->HelpFileNames(), QStringList{QStringLiteral("ControlValve.CHM")});
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(form.get(), &deactivate);
    EXPECT_EQ(fHelp.ActiveForm(), nullptr);

    // A destroyed form leaves its registration, which no longer matches.
    fHelp.ActivateForm(form.get());
    const int32_t count = fHelp.Count();
    form.reset();
    EXPECT_EQ(fHelp.Count(), count);
    EXPECT_EQ(info->Form(), nullptr);
    EXPECT_EQ(fHelp.ActiveForm(), nullptr);
    EXPECT_EQ(fHelp.InfoOfForm(nullptr), nullptr);
}

TEST(HtmlHelpObject, GoesWithItsLinksAndGlobal) {
    THelpTestFolders folders;
    UHtmlHelp::FQHtmlHelp = new THtmlHelp;
    EXPECT_EQ(UHtmlHelp::FQHtmlHelp->DefaultHelpFile(),
              folders.HelpDir() + QStringLiteral("FLUVON.CHM"));
    EXPECT_TRUE(bool(FMinMax::HelpLink().RegisterForm));
    delete UHtmlHelp::FQHtmlHelp;
    EXPECT_EQ(UHtmlHelp::FQHtmlHelp, nullptr);
    EXPECT_FALSE(bool(FMinMax::HelpLink().RegisterForm));
    EXPECT_FALSE(bool(FMinMax::HelpLink().ActivateForm));
    TFormMinMax form;
}
