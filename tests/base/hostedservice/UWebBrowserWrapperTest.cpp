#include "base/hostedservice/UWebBrowserWrapper.h"

#include "base/declarations/FQExceptions.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UWebBrowserWrapperTest {

namespace {

const QString cText = QStringLiteral("Gr\u00FC\u00DFe \u20AC 50");

QString Page(const QString& Body) {
    return QStringLiteral("<html><body><p>") + Body + QStringLiteral("</p></body></html>");
}

void WriteFile(const QString& Name, const QByteArray& Bytes) {
    QFile file(Name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Bytes);
}

TEST(UWebBrowserWrapper, ResourceUrlEncodesEveryPart) {
    EXPECT_EQ(
        TWebBrowserWrapper::ResourceURL(QStringLiteral("C:\\Program Files\\Fluvon\\FLUVON.exe"),
                                        QStringLiteral("ABOUT.HTM"), 23),
        QStringLiteral("res://C%3A%5CProgram%20Files%5CFluvon%5CFLUVON.exe/%2323/ABOUT.HTM"));
    EXPECT_EQ(TWebBrowserWrapper::ResourceURL(QStringLiteral("/opt/fluvon/bin/FLUVON"), 101),
              QStringLiteral("res://%2Fopt%2Ffluvon%2Fbin%2FFLUVON/%23101"));
    // Characters beyond one byte keep their whole code.
    EXPECT_EQ(TWebBrowserWrapper::ResourceURL(QStringLiteral("a-b_c.d"),
                                              QStringLiteral("\u00E4\u20AC~"),
                                              QStringLiteral("HTML")),
              QStringLiteral("res://a-b_c.d/HTML/%E4%20AC%7E"));
}

TEST(UWebBrowserWrapper, ResourceUrlNeedsModuleAndName) {
    EXPECT_THROW(TWebBrowserWrapper::ResourceURL(QString(), QStringLiteral("A")), EFQInternal);
    EXPECT_THROW(TWebBrowserWrapper::ResourceURL(QStringLiteral("m"), TResourceIdent()),
                 EFQInternal);
    EXPECT_THROW(TWebBrowserWrapper::ResourceURL(QStringLiteral("m"), 0), EFQInternal);
    EXPECT_THROW(TResourceIdent(70000), EFQInternal);
    EXPECT_THROW(TResourceIdent(-1), EFQInternal);
}

class UWebBrowserWrapperTest : public ::testing::Test {
protected:
    QTextBrowser fBrowser;
    TWebBrowserWrapper fWrapper{&fBrowser};
    QTemporaryDir fDir;
};

TEST_F(UWebBrowserWrapperTest, ResourceNavigationLeavesThePageAlone) {
    fWrapper.LoadFromString(Page(QStringLiteral("vorher")), teUTF8);
    fWrapper.NavigateToResource(nullptr, QStringLiteral("ABOUT.HTM"), 23);
    EXPECT_EQ(fBrowser.toPlainText(), QStringLiteral("vorher"));
}

TEST_F(UWebBrowserWrapperTest, LocalFileNavigationShowsOnlyExistingFiles) {
    const QString page = QDir(fDir.path()).filePath(QStringLiteral("Seite #1 %20.html"));
    WriteFile(page, "\xEF\xBB\xBF" + Page(cText).toUtf8());
    fWrapper.LoadFromString(Page(QStringLiteral("vorher")), teUTF8);
    EXPECT_FALSE(fWrapper.NavigateToLocalFile(page + QStringLiteral(".fehlt")));
    EXPECT_EQ(fBrowser.toPlainText(), QStringLiteral("vorher"));

    EXPECT_TRUE(fWrapper.NavigateToLocalFile(page));
    EXPECT_EQ(fBrowser.toPlainText(), cText);
    EXPECT_EQ(fBrowser.source().toLocalFile(), page);
    const QString second = QDir(fDir.path()).filePath(QStringLiteral("b.html"));
    WriteFile(second, Page(QStringLiteral("zwei")).toUtf8());
    EXPECT_TRUE(fWrapper.NavigateToLocalFile(second));
    EXPECT_EQ(fBrowser.toPlainText(), QStringLiteral("zwei"));
    EXPECT_FALSE(fBrowser.isBackwardAvailable());
}

TEST_F(UWebBrowserWrapperTest, LoadFromStringKeepsTextInEveryEncoding) {
    for (TTextEncoding e : {teUTF8, teUTF16LE, teUTF16BE}) {
        fWrapper.LoadFromString(Page(cText), e);
        EXPECT_EQ(fBrowser.toPlainText(), cText) << int(e);
    }
    // The ANSI code page has the euro sign but no omega.
    fWrapper.LoadFromString(Page(cText + QStringLiteral(" \u03A9")));
    EXPECT_EQ(fBrowser.toPlainText(), cText + QStringLiteral(" ?"));
}

TEST_F(UWebBrowserWrapperTest, LoadFromStreamReadsFromItsPosition) {
    const QByteArray utf8 = Page(cText).toUtf8();
    TMemoryStream stream(QByteArray("Kopf") + QByteArray("\xEF\xBB\xBF") + utf8);
    stream.SetPosition(4);
    fWrapper.LoadFromStream(stream);
    EXPECT_EQ(fBrowser.toPlainText(), cText);
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST_F(UWebBrowserWrapperTest, LoadFromStreamWithoutMarkUsesCharsetElseAnsi) {
    TMemoryStream named(QByteArray("<html><head><meta charset=\"utf-8\"></head><body>") +
                        cText.toUtf8() + "</body></html>");
    fWrapper.LoadFromStream(named);
    EXPECT_EQ(fBrowser.toPlainText(), cText);

    TMemoryStream ansi(QByteArray("<p>\x80 \xFC</p>"));
    fWrapper.LoadFromStream(ansi);
    EXPECT_EQ(fBrowser.toPlainText(), QStringLiteral("\u20AC \u00FC"));
}

TEST_F(UWebBrowserWrapperTest, SaveWritesDocumentWithMarkAndMarksItClean) {
    fWrapper.LoadFromString(Page(cText), teUTF16LE);
    fBrowser.document()->setModified(true);
    TMemoryStream stream;
    fWrapper.SaveToStream(stream);
    EXPECT_TRUE(stream.Bytes().startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(QString::fromUtf8(stream.Bytes().mid(3)).contains(cText));
    EXPECT_FALSE(fBrowser.document()->isModified());
    EXPECT_EQ(fWrapper.GetDocumentEncoding(), teUTF8);
    EXPECT_TRUE(fWrapper.SaveToString().contains(cText));
    EXPECT_FALSE(fWrapper.SaveToString().startsWith(QChar(0xFEFF)));

    TMemoryStream utf16;
    fWrapper.SaveToStream(utf16, teUTF16BE);
    ASSERT_TRUE(utf16.Bytes().startsWith("\xFE\xFF"));
    TMemoryStream back(utf16.Bytes());
    fWrapper.LoadFromStream(back);
    EXPECT_EQ(fBrowser.toPlainText(), cText);
}

TEST_F(UWebBrowserWrapperTest, FilesRoundTripAndFileErrorsRaise) {
    const QString name = QDir(fDir.path()).filePath(QStringLiteral("seite.html"));
    fWrapper.LoadFromString(Page(cText), teUTF8);
    fWrapper.SaveToFile(name, teUTF16LE);
    fWrapper.LoadFromString(Page(QStringLiteral("anders")), teUTF8);
    fWrapper.LoadFromFile(name);
    EXPECT_EQ(fBrowser.toPlainText(), cText);
    EXPECT_THROW(fWrapper.LoadFromFile(name + QStringLiteral(".fehlt")), EFOpenError);
    EXPECT_THROW(fWrapper.SaveToFile(fDir.path() + QStringLiteral("/fehlt/x.html")), EFCreateError);
}

TEST(UWebBrowserWrapper, WithoutBrowserLoadAndSaveDoNothing) {
    auto browser = std::make_unique<QTextBrowser>();
    TWebBrowserWrapper wrapper(browser.get());
    browser.reset();
    EXPECT_EQ(wrapper.WebBrowser(), nullptr);
    wrapper.LoadFromString(Page(cText), teUTF8);
    wrapper.NavigateToURL(QStringLiteral("about:blank"));
    TMemoryStream stream;
    wrapper.SaveToStream(stream);
    wrapper.SaveToStream(stream, teUTF8);
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_TRUE(wrapper.SaveToString().isEmpty());
    EXPECT_THROW(wrapper.GetDocumentEncoding(), EFQInternal);
}

} // namespace

} // namespace UWebBrowserWrapperTest
