#include "base/help/HtmlHelpViewer.h"
#include "FluvonTestPaths.h"

#include "base/forms/YRKComCtrls.h"
#include "base/help/ChmArchive.h"
#include "base/help/HtmlHelpApi.h"
#include "base/help/UHtmlHelp.h"
#include "tests/TestWait.h"
#include "tests/base/help/HelpTestFolders.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace HtmlHelpApi;

namespace {

// The help project of tests/data/chm-context compiled with chmcmd once:
// pages A (context 1200) and B (1300), B below A in the contents.
class CompiledHelpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fDir = std::make_unique<QTemporaryDir>();
        const QDir source(QStringLiteral(FLUVON_TEST_DATA "/chm-context"));
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), fDir->filePath(name));
        QProcess chmcmd;
        chmcmd.setWorkingDirectory(fDir->path());
        chmcmd.start(QStringLiteral("chmcmd"), {QStringLiteral("context.hhp")});
        fCompiled = chmcmd.waitForFinished(TestWait::Deadline()) &&
                    chmcmd.exitStatus() == QProcess::NormalExit && chmcmd.exitCode() == 0 &&
                    QFileInfo::exists(Chm());
        if (!fCompiled) fCompilerOutput = chmcmd.readAll() + chmcmd.errorString().toUtf8();
    }
    static void TearDownTestSuite() { fDir.reset(); }

    void SetUp() override { ASSERT_TRUE(fCompiled) << fCompilerOutput.toStdString(); }
    void TearDown() override { HtmlHelp(QString(), HH_CLOSE_ALL, 0); }

    static QString Chm() { return fDir->filePath(QStringLiteral("context.chm")); }
    static THtmlHelpViewer* Viewer() { return qobject_cast<THtmlHelpViewer*>(ViewerWindow()); }

    static inline std::unique_ptr<QTemporaryDir> fDir;
    static inline bool fCompiled = false;
    static inline QByteArray fCompilerOutput;
};

QStringList TreeTexts(const QTreeWidgetItem* AItem) {
    QStringList texts{AItem->text(0)};
    for (int i = 0; i < AItem->childCount(); ++i)
        for (const QString& t : TreeTexts(AItem->child(i)))
            texts << QStringLiteral("  ") + t;
    return texts;
}

} // namespace

TEST_F(CompiledHelpTest, ArchiveMapsContextsThroughTheStoredPagePaths) {
    TChmArchive archive;
    ASSERT_TRUE(archive.Open(Chm()));
    EXPECT_EQ(archive.Title(), QStringLiteral("Kontext-Test"));
    EXPECT_EQ(archive.DefaultTopic(), QStringLiteral("/a.htm"));
    EXPECT_EQ(archive.ContentsFile(), QStringLiteral("/context.hhc"));
    // chmcmd stores the full path it compiled from.
    EXPECT_EQ(archive.TopicOfContext(1200), QStringLiteral("/a.htm"));
    EXPECT_EQ(archive.TopicOfContext(1300), QStringLiteral("/b.htm"));
    EXPECT_EQ(archive.TopicOfContext(999), QString());
    EXPECT_TRUE(archive.ObjectData(QStringLiteral("b.htm")).contains("Kontext 1300"));
    EXPECT_TRUE(archive.ObjectData(QStringLiteral("/none.htm")).isEmpty());
    const std::vector<TChmContentsEntry> contents = archive.Contents();
    ASSERT_EQ(contents.size(), 1u);
    EXPECT_EQ(contents[0].Name, QStringLiteral("Seite A"));
    EXPECT_EQ(contents[0].Local, QStringLiteral("a.htm"));
    ASSERT_EQ(contents[0].Children.size(), 1u);
    EXPECT_EQ(contents[0].Children[0].Local, QStringLiteral("b.htm"));

    EXPECT_FALSE(archive.Open(fDir->filePath(QStringLiteral("context.hhp"))));
    EXPECT_FALSE(archive.IsOpen());
    EXPECT_FALSE(archive.Open(fDir->filePath(QStringLiteral("missing.chm"))));
}

TEST_F(CompiledHelpTest, ViewerOpensAtTheContextOrAnswersNoWindow) {
    QWidget* window = HtmlHelp(Chm(), HH_HELP_CONTEXT, 1200);
    ASSERT_NE(window, nullptr);
    THtmlHelpViewer* viewer = Viewer();
    ASSERT_EQ(window, viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->parentWidget(), nullptr);
    EXPECT_EQ(viewer->CurrentTopic(), QStringLiteral("/a.htm"));
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("Kontext 1200")));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Kontext-Test"));
    // The same window serves the next request; an unmapped id opens none.
    EXPECT_EQ(HtmlHelp(Chm(), HH_HELP_CONTEXT, 1300), viewer);
    EXPECT_EQ(viewer->CurrentTopic(), QStringLiteral("/b.htm"));
    EXPECT_EQ(HtmlHelp(Chm(), HH_HELP_CONTEXT, 999), nullptr);
    EXPECT_EQ(HtmlHelp(fDir->filePath(QStringLiteral("missing.chm")), HH_HELP_CONTEXT, 1200),
              nullptr);
    EXPECT_EQ(viewer->CurrentTopic(), QStringLiteral("/b.htm"));
    EXPECT_EQ(HtmlHelp(QString(), HH_CLOSE_ALL, 0), nullptr);
    EXPECT_EQ(ViewerWindow(), nullptr);
}

TEST_F(CompiledHelpTest, ContentsAndLinksLeadToThePages) {
    HtmlHelp(Chm(), HH_DISPLAY_TOC, 0);
    THtmlHelpViewer* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->CurrentTopic(), QStringLiteral("/a.htm"));
    QTreeWidget* tree = viewer->ContentsTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(TreeTexts(tree->topLevelItem(0)),
              QStringList({QStringLiteral("Seite A"), QStringLiteral("  Seite B")}));
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    EXPECT_EQ(viewer->CurrentTopic(), QStringLiteral("/b.htm"));
    viewer->ShowTopic(QStringLiteral("/a.htm"));
    emit viewer->Browser()->anchorClicked(QUrl(QStringLiteral("b.htm")));
    EXPECT_EQ(viewer->CurrentTopic(), QStringLiteral("/b.htm"));
    // Addresses of other kinds are not followed inside the viewer.
    emit viewer->Browser()->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(viewer->CurrentTopic(), QStringLiteral("/b.htm"));
    EXPECT_FALSE(
        viewer->Browser()
            ->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("file:///etc/passwd")))
            .isValid());
}

TEST_F(CompiledHelpTest, AHelpThatDoesNotShipIsToldInAMessageWithoutAViewer) {
    QStringList boxes;
    YRKComCtrls::SetMessageDlgHook([&boxes](YRKComCtrls::TMessageDlgContent& Content) {
        boxes << Content.Text;
        return TModalResult(mrOk);
    });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    EXPECT_EQ(HtmlHelp(fDir->filePath(QStringLiteral("Stellventildatenbank.chm")), HH_DISPLAY_TOC, 0),
              nullptr);
    EXPECT_EQ(ViewerWindow(), nullptr);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Fuer dieses Fenster ist keine Hilfe installiert "
                                                "(Stellventildatenbank.chm fehlt).")});
}

TEST_F(CompiledHelpTest, UnreadableFileShowsItsErrorAtTheContents) {
    const QString broken = fDir->filePath(QStringLiteral("broken.chm"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no help file");
    file.close();
    QWidget* window = HtmlHelp(broken, HH_DISPLAY_TOC, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Viewer()->Browser()->toPlainText().contains(QStringLiteral("broken.chm")));
    EXPECT_EQ(Viewer()->ContentsTree()->topLevelItemCount(), 0);
}

TEST_F(CompiledHelpTest, EscapeClosesTheViewerWhereverItsFocusIs) {
    for (const bool inTree : {false, true}) {
        HtmlHelp(Chm(), HH_DISPLAY_TOC, 0);
        THtmlHelpViewer* viewer = Viewer();
        ASSERT_NE(viewer, nullptr);
        QWidget* focus = inTree ? static_cast<QWidget*>(viewer->ContentsTree())
                                : static_cast<QWidget*>(viewer->Browser());
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(viewer->isVisible()) << (inTree ? "contents" : "page");
        // Closed, it goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ViewerWindow(), nullptr) << (inTree ? "contents" : "page");
    }
    // As a pane of another window (a module window's help page) it stays.
    QWidget window;
    auto* pane = new THtmlHelpViewer;
    (new QVBoxLayout(&window))->addWidget(pane);
    window.show();
    ASSERT_FALSE(pane->isWindow());
    QTest::keyClick(pane->Browser(), Qt::Key_Escape);
    EXPECT_TRUE(pane->isVisible());
}

TEST_F(CompiledHelpTest, ViewerStaysUsableBesideAModalWindow) {
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    HtmlHelp(Chm(), HH_DISPLAY_TOC, 0);
    EXPECT_EQ(Viewer()->windowModality(), Qt::ApplicationModal);
    dialog.hide();
    HtmlHelp(Chm(), HH_HELP_CONTEXT, 1300);
    EXPECT_EQ(Viewer()->windowModality(), Qt::NonModal);
}

TEST_F(CompiledHelpTest, HelpObjectOpensTheFormsFileAndClosesItsViewer) {
    THelpTestFolders folders;
    ASSERT_TRUE(QFile::copy(Chm(), folders.HelpDir() + QStringLiteral("context.chm")));
    QWidget form;
    auto help = std::make_unique<THtmlHelp>();
    help->RegisterForm(&form, {QStringLiteral("CONTEXT.CHM")}, TFQHelpEvent());
    help->ActivateForm(&form);
    EXPECT_EQ(help->HelpContext(1200, false, true), 1);
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->FileName(), folders.HelpDir() + QStringLiteral("context.chm"));
    EXPECT_EQ(Viewer()->CurrentTopic(), QStringLiteral("/a.htm"));
    // Unmapped: the contents.
    EXPECT_EQ(help->HelpContext(4711, false, true), 1);
    THtmlHelpViewer* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->ContentsTree()->isVisible());
    EXPECT_EQ(viewer->ContentsTree()->topLevelItemCount(), 1);

    // A test artefact of the build, not of the source tree.
    viewer->resize(760, 420);
    const QImage shot = viewer->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(shot.save(temp.absoluteFilePath(QStringLiteral("HtmlHelpViewer.png"))));

    help.reset();
    EXPECT_EQ(ViewerWindow(), nullptr);
}

TEST(ChmSitemap, NestedListsHoldTheEntriesOfTheEntryBefore) {
    const std::vector<TChmContentsEntry> entries = ReadChmSitemap(QStringLiteral(
        "<OBJECT type=\"text/site properties\"><param name=\"Name\" value=\"no\"></OBJECT>"
        "<!-- <OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"hidden\"></OBJECT> -->"
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Local\" value=\"a.htm\">"
        "<param name=\"Name\" value=\"A\"><param name=\"Name\" value=\"merged\"></OBJECT>"
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"B\"></OBJECT></UL>"
        "<LI><OBJECT type=\"TEXT/SITEMAP\"><param name=\"Name\" value=\"C\"></OBJECT></UL>"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Name, QStringLiteral("A"));
    EXPECT_EQ(entries[0].Local, QStringLiteral("a.htm"));
    ASSERT_EQ(entries[0].Children.size(), 1u);
    EXPECT_EQ(entries[0].Children[0].Name, QStringLiteral("B"));
    EXPECT_EQ(entries[1].Name, QStringLiteral("C"));
    EXPECT_TRUE(entries[1].Children.empty());
}

TEST(ChmSitemap, PagesDecodeByTheirCharsetElseUtf8ElseWindows1252) {
    EXPECT_EQ(DecodeChmText(QByteArray("K\xc3\xa4lte")), u"K\u00e4lte");
    EXPECT_EQ(DecodeChmText(QByteArray("K\xe4lte")), u"K\u00e4lte");
    EXPECT_EQ(DecodeChmText(QByteArray("<meta charset=\"iso-8859-1\">\xe4")),
              u"<meta charset=\"iso-8859-1\">\u00e4");
    EXPECT_EQ(TChmArchive::ObjectPath(QStringLiteral("sub\\..\\a.htm")), QStringLiteral("/a.htm"));
}
