// The line-design editor: what it writes and reads, the overwrite question,
// the placeholder actions, pictures that cannot be loaded and the tab the
// fixed logo takes.
#include "core/print/FLineDesign.h"

#include "base/forms/YRKComCtrls.h"
#include "core/print/Fluvon.Print.RichText.h"
#include "core/print/ULineDesign.h"
#include "core/print/UPictureSaver.h"
#include "core/windows/UMainOptions.h"

#include "FixPrintTestPaths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QResource>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FLineDesignEditorTest {

namespace {

// Sends public designs to a temporary folder and answers message boxes without showing them. Texts
// of the boxes collect in Messages, so a test can tell whether a question was asked at all.
class LineDesignEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        TMainOptions* options = UMainOptions::MainOptions();
        // Has to be read before the next line replaces it, because TearDown puts it back into the
        // options shared by the whole program.
        OldPath = options->PublicTemplatePath();
        options->SetPublicTemplatePath(Dir.path() + u'/');
        options->PermissionsPublic().Init(Dir.path());
        // The hook holds a pointer to this fixture, so TearDown must remove it before the fixture
        // goes. Answer is read when a question comes up, not when the hook is set.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return Answer;
        });
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook({});
        UMainOptions::MainOptions()->SetPublicTemplatePath(OldPath);
    }
    QString Path(const QString& Name) const { return Dir.filePath(Name); }

    QTemporaryDir Dir;
    QString OldPath;
    QStringList Messages;
    // With No as the preset, an unexpected question overwrites nothing.
    TModalResult Answer = mrNo;
};

// An editor of public footer designs.
struct TEditor {
    // The suffix makes it a footer editor, as "lhd" makes one for headers. Not being private, it
    // works in the public template path, which the fixture has pointed at the temporary folder.
    TEditor() {
        Form.SetFileExt(QStringLiteral("lft"));
        Form.SetIsPrivate(false);
        Form.SetTitle(QStringLiteral("Fusszeile definieren"));
    }
    TFormLineDesign Form;
};

TEST_F(LineDesignEditor, SavedDesignReadsBackWithTextsPicturesAndHeights) {
    TEditor editor;
    TFormLineDesign& form = editor.Form;
    form.RichEdit(TFormLineDesign::lpLeft)->setPlainText(QStringLiteral("links"));
    form.RichEdit(TFormLineDesign::lpRight)->setPlainText(QStringLiteral("rechts"));
    // The sides differ on purpose: a picture read back as 4 x 8 would not pass.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString picture = Path(QStringLiteral("bild.png"));
    ASSERT_TRUE(image.save(picture));
    ASSERT_TRUE(form.LoadPicture(TFormLineDesign::lpCenter, picture));
    form.HeightEdit(TFormLineDesign::lpCenter)->setValue(25);
    EXPECT_TRUE(form.FileChanged());
    // The scheme name has neither path nor suffix. It ends up as Firma.lft in the public folder,
    // which is where the design is loaded from below.
    ASSERT_TRUE(form.SaveScheme(QStringLiteral("Firma"), false, false));
    EXPECT_TRUE(Messages.isEmpty());

    // Reads the file with TLineDesign directly, so the file itself is checked and not just that
    // the editor understands its own output.
    TLineDesign design;
    design.LoadFromFile(Path(QStringLiteral("Firma.lft")));
    EXPECT_EQ(design.Version, 7003);
    EXPECT_FALSE(design.IsHeadLine());
    EXPECT_EQ(design.CenterScale, Extended(25));
    // Only the centre height was set; a part left alone is stored with 10.
    EXPECT_EQ(design.LeftScale, Extended(10));
    TPicture read;
    UPictureSaver::ReadPictureFromStream(read, design.CenterImage);
    EXPECT_EQ(read.Image().size(), QSize(8, 4));
    QTextDocument right;
    // The text is stored as RTF, so it goes through a document and is compared as plain text.
    Fluvon::Print::RichText::LoadRtf(right, design.RightText.Bytes());
    EXPECT_EQ(right.toPlainText(), QStringLiteral("rechts"));
    // Saving normalises each part's paragraphs to its own alignment.
    EXPECT_TRUE(right.begin().blockFormat().alignment() & Qt::AlignRight);

    // A second editor starts without the texts and pictures of the first, so what it shows after
    // SetSchemeName comes from the file.
    TEditor other;
    other.Form.SetSchemeName(QStringLiteral("Firma"));
    EXPECT_EQ(other.Form.RichEdit(TFormLineDesign::lpLeft)->toPlainText(), QStringLiteral("links"));
    EXPECT_EQ(other.Form.HeightEdit(TFormLineDesign::lpCenter)->value(), 25);
    EXPECT_EQ(other.Form.Picture(TFormLineDesign::lpCenter).Image().size(), QSize(8, 4));
    EXPECT_TRUE(other.Form.Picture(TFormLineDesign::lpLeft).Empty());
    // Filling the edits from a scheme must not count as a change made by the user.
    EXPECT_FALSE(other.Form.FileChanged());
}

TEST_F(LineDesignEditor, SavingOverAnotherSchemeAsksButTheEditedOneDoesNot) {
    TLineDesign().SaveToFile(Path(QStringLiteral("Alt.lft")));
    TLineDesign().SaveToFile(Path(QStringLiteral("Andere.lft")));
    TEditor editor;
    TFormLineDesign& form = editor.Form;
    // This makes Alt the scheme being edited. Saving under that name then replaces its file
    // without a question, although the file exists.
    form.SetSchemeName(QStringLiteral("Alt"));
    form.RichEdit(TFormLineDesign::lpLeft)->setPlainText(QStringLiteral("neu"));
    ASSERT_TRUE(form.SaveScheme(QStringLiteral("Alt"), false, false));
    EXPECT_TRUE(Messages.isEmpty());

    // The answer No keeps the other scheme as it was.
    const QByteArray before = [&] {
        // The file object lives in the lambda only, so the file is closed again before SaveScheme
        // gets to work on it.
        QFile f(Path(QStringLiteral("Andere.lft")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_FALSE(form.SaveScheme(QStringLiteral("Andere"), false, false));
    ASSERT_EQ(Messages.size(), 1);
    // Line feeds in the text are turned into carriage returns first, so the comparison holds with
    // either line break.
    EXPECT_EQ(Messages[0].replace(u'\n', u'\r'),
              QStringLiteral("Das Schema existiert bereits.\rMoechten Sie das bestehende Schema "
                             "ueberschreiben?"));
    QFile f(Path(QStringLiteral("Andere.lft")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(LineDesignEditor, PlaceholderActionsReplaceTheSelectionOfTheCurrentPart) {
    TEditor editor;
    TFormLineDesign& form = editor.Form;
    const std::pair<QAction*, QString> actions[] = {
        {form.ActionPageNo(), QStringLiteral("&[PageNumber]")},
        {form.ActionPageCount(), QStringLiteral("&[PageCount]")},
        {form.ActionTime(), QStringLiteral("&[Time]")},
        {form.ActionDate(), QStringLiteral("&[Date]")},
        {form.ActionShortFileName(), QStringLiteral("&[OnlyFileName]")},
        {form.ActionFileName(), QStringLiteral("&[FileName]")},
        {form.ActionIdentifier(), QStringLiteral("&[Identifier]")},
        {form.ActionModuleName(), QStringLiteral("&[CalculationName]")},
    };
    EXPECT_EQ(form.ActionPageNo()->text(), QStringLiteral("Seitennummer"));
    QTextEdit* center = form.RichEdit(TFormLineDesign::lpCenter);
    // Names the part the actions write to. The form is not shown here, so the part is set by hand
    // and not by clicking into an edit.
    form.SetLastRichEdit(TFormLineDesign::lpCenter);
    for (const auto& [action, text] : actions) {
        // Each round starts from the same text, which removes the placeholder of the round before.
        // Positions 6 to 7 cover the X, so the page number action has to give "Seite
        // &[PageNumber]".
        center->setPlainText(QStringLiteral("Seite X"));
        QTextCursor cursor = center->textCursor();
        cursor.setPosition(6);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        // textCursor() returns a copy, so the selection takes effect only once the cursor is set
        // back.
        center->setTextCursor(cursor);
        action->trigger();
        EXPECT_EQ(center->toPlainText(), QStringLiteral("Seite ") + text);
    }
    // The placeholders must go to the centre part alone.
    EXPECT_TRUE(form.RichEdit(TFormLineDesign::lpLeft)->toPlainText().isEmpty());
}

TEST_F(LineDesignEditor, UnreadablePictureShowsTheErrorAndKeepsThePart) {
    TEditor editor;
    TFormLineDesign& form = editor.Form;
    const QString file = Path(QStringLiteral("kaputt.png"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no picture");
    // Closing writes the bytes to disk. The file then has the suffix of a picture but not the
    // contents of one, so it is the reading that fails and not the search for the file.
    f.close();
    EXPECT_FALSE(form.LoadPicture(TFormLineDesign::lpRight, file));
    EXPECT_EQ(Messages, QStringList{QStringLiteral(
                            "Bilddatei konnte nicht geladen werden. Ueberpruefen Sie das Bildformat.")});
    EXPECT_TRUE(form.Picture(TFormLineDesign::lpRight).Empty());
    // A failed load is no change, so the editor has nothing to save afterwards.
    EXPECT_FALSE(form.FileChanged());
}

TEST_F(LineDesignEditor, FixedLogoHidesTheLeftPictureTabOfHeaders) {
    const bool registered = QResource::registerResource(QStringLiteral(FIXPRINT_RCC));
    ASSERT_TRUE(registered);
    TFormLineDesign header;
    header.SetFileExt(QStringLiteral("lhd"));
    // The tabs are brought up to date by RefreshTabs, which is therefore called after the resource
    // is registered and again after it is gone.
    header.RefreshTabs();
    EXPECT_FALSE(header.PictureTabVisible(TFormLineDesign::lpLeft));
    EXPECT_TRUE(header.PictureTabVisible(TFormLineDesign::lpCenter));
    TEditor footer;
    footer.Form.RefreshTabs();
    // The fixed logo belongs to headers: with the same resource registered, a footer keeps its
    // left picture tab.
    EXPECT_TRUE(footer.Form.PictureTabVisible(TFormLineDesign::lpLeft));
    // Resources are registered for the whole program, so this also keeps the fixed designs out of
    // later tests.
    QResource::unregisterResource(QStringLiteral(FIXPRINT_RCC));
    header.RefreshTabs();
    EXPECT_TRUE(header.PictureTabVisible(TFormLineDesign::lpLeft));
}

} // namespace

} // namespace FLineDesignEditorTest
