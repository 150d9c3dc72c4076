// The graph window's print, preview, PDF and picture export when the program
// runs web-virtualised: files go to the user's browser.
#include "base/forms/YRKComCtrls.h"
#include "base/qor/MiscFunc.h"
#include "base/text/StrFuncFiles.h"
#include "tests/core/graphs/GraphWindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

namespace {

// A graph window that runs on the web, or not, and records what it hands
// to the browser.
class TWebGraphWindow : public TFormShowGraphics {
public:
    // The overrides below read these fields at each call, so a test can change them while the
    // window is open.
    bool Web = true;
    bool PdfDownloads = true;
    int PrinterChoices = 0;
    QString PictureFolder;
    bool WriteFails = false;
    struct TDownload {
        QString RemoteName;
        qint64 Size;
    };
    std::vector<TDownload> Downloads;

protected:
    bool IsWebMode() const override { return Web; }
    bool WebUsePdfExportAsPrinter() const override { return PdfDownloads; }
    void DownloadToBrowser(const QString& LocalFile, const QString& RemoteName) override {
        // The size is read during the call, so the tests do not depend on the local file lasting
        // any longer. A file that does not exist would be recorded with size 0.
        Downloads.push_back({RemoteName, QFileInfo(LocalFile).size()});
    }
    bool SelectPrinter() override {
        // The count shows whether a printer was asked for at all; the answer false is that of a
        // cancelled dialog.
        ++PrinterChoices;
        return false;
    }
    QString SavePicture(const QString& FileName) override {
        // This comes before the check of the folder, so a test of the failure needs no
        // PictureFolder.
        if (WriteFails) throw std::runtime_error("Die Datei kann nicht geschrieben werden.");
        // No folder: the user cancelled the file dialog.
        if (PictureFolder.isEmpty()) return {};
        return Chart()->SaveAsBmp(QDir(PictureFolder).filePath(FileName + QStringLiteral(".png")),
                                  false, true);
    }
};

class GraphWindowWeb : public GraphWindow {
protected:
    TWebGraphWindow& OpenWeb() {
        auto* window = new TWebGraphWindow;
        // Window takes ownership. The reference returned gives access to the recording fields and
        // is valid until Window is reset or destroyed.
        Window.reset(window);
        EXPECT_TRUE(Window->InitParameters(
            &Source, qobject_cast<TCalcParameter*>(Document.CalcItemByName(QStringLiteral("Y"))),
            true));
        Choose("P");
        return *window;
    }
    void Trigger(const char* Action) {
        QAction* action = Window->FindAction(QLatin1String(Action));
        // ASSERT_NE leaves only this helper and not the test that called it. It also needs a
        // function that returns void.
        ASSERT_NE(action, nullptr) << Action;
        action->trigger();
    }
};

TEST_F(GraphWindowWeb, PrintPreviewAndPdfBecomePdfDownloadsWhenTheHostWantsThem) {
    TWebGraphWindow& window = OpenWeb();
    const QString name = StrFunc::ValidFileName(Window->GetPrintCaption(0)) + QStringLiteral(".pdf");
    for (const char* action : {"ActionPrint", "ActionPreview", "ActionExportPDF"}) {
        // Cleared for each action, so the count of one below belongs to this action alone.
        window.Downloads.clear();
        Trigger(action);
        ASSERT_EQ(window.Downloads.size(), 1u) << action;
        EXPECT_EQ(window.Downloads[0].RemoteName, name) << action;
        EXPECT_GT(window.Downloads[0].Size, 1000) << "a whole PDF: " << action;
    }
    EXPECT_EQ(window.PrinterChoices, 0) << "no printer dialog on the web";
}

TEST_F(GraphWindowWeb, WithoutPdfDownloadsTheWebPrintGoesToThePrinterWithoutAsking) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TWebGraphWindow& window = OpenWeb();
    window.PdfDownloads = false;
    // A reference to the program's own printer, not a copy: what is set here is what the window
    // prints with.
    QPrinter& printer = MiscFunc::Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printer.pdf")));
    Trigger("ActionPrint");
    EXPECT_TRUE(window.Downloads.empty());
    EXPECT_EQ(window.PrinterChoices, 0);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("printer.pdf"))).size(), 1000);
    // The printer outlives this test, so the path into the temporary folder is taken off before
    // that folder is deleted.
    printer.setOutputFileName(QString());
}

TEST_F(GraphWindowWeb, APictureWrittenOnTheWebIsHandedToTheBrowserUnderItsBareName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TWebGraphWindow& window = OpenWeb();
    window.PictureFolder = dir.path();
    // The picture is named after the window title, whereas the PDF gets its name from the print
    // caption.
    const QString file = StrFunc::ValidFileName(Window->windowTitle()) + QStringLiteral(".png");
    // The picture is written in both cases; only on the web is it handed to the browser as well,
    // under its name without the folder.
    const struct {
        bool Web;
        size_t Downloads;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases) {
        window.Web = c.Web;
        window.Downloads.clear();
        Trigger("ActionExportBMP");
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(file)));
        ASSERT_EQ(window.Downloads.size(), c.Downloads) << c.Web;
        if (c.Web) {
            EXPECT_EQ(window.Downloads[0].RemoteName, file);
            EXPECT_GT(window.Downloads[0].Size, 0);
        }
    }
    // No file chosen: nothing to hand over.
    window.PictureFolder.clear();
    window.Downloads.clear();
    Trigger("ActionExportBMP");
    EXPECT_TRUE(window.Downloads.empty());
}

TEST_F(GraphWindowWeb, APictureThatCannotBeWrittenIsReportedAndHandsNothingOver) {
    TWebGraphWindow& window = OpenWeb();
    window.WriteFails = true;
    QString told;
    // Starts as another kind than the one expected, so mtError can only have come from the
    // message.
    TMsgDlgType kind = mtInformation;
    // The hook answers in place of a dialog that would wait for a user. It refers to told and
    // kind, so it has to be removed before these go out of scope.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        told = Content.Text;
        kind = Content.DlgType;
        return mrOk;
    });
    // The exception thrown by SavePicture has to be caught inside the action, as Qt does not
    // support exceptions that leave a slot. Its text becomes the text of the error message.
    EXPECT_NO_THROW(Trigger("ActionExportBMP"));
    YRKComCtrls::SetMessageDlgHook(nullptr);
    EXPECT_EQ(told, QStringLiteral("Die Datei kann nicht geschrieben werden."));
    EXPECT_EQ(kind, mtError);
    EXPECT_TRUE(window.Downloads.empty());
}

} // namespace
