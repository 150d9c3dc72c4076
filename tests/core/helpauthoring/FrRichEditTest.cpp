// The rich-text frame: its RTF keeps fonts, styles and alignment, text files
// stay plain, and the changed flag guards what was typed.
#include "base/forms/YRKComCtrls.h"
#include "core/helpauthoring/FrRichEdit.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

// One stretch of text with a single character format, reduced to the properties the RTF has to
// keep, so two documents can be compared field by field.
struct TRun {
    QString Text;
    QString Family;
    double Size;
    bool Bold, Italic, Underline;
};

// Walks the blocks and, in each, the fragments; Qt starts a new fragment where the character
// format changes. Paragraph breaks are not recorded, so callers compare toPlainText for those.
QList<TRun> Runs(const QTextDocument& ADocument) {
    QList<TRun> runs;
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Only the first family counts; value(0) gives an empty string when none is set.
            const QStringList families = f.fontFamilies().toStringList();
            // Weights above Bold count as bold too, as RTF has just on and off.
            runs << TRun{it.fragment().text(), families.value(0), f.fontPointSize(),
                         f.fontWeight() >= QFont::Bold, f.fontItalic(), f.fontUnderline()};
        }
    return runs;
}

void Insert(QTextCursor& ACursor, const QString& AText, const QString& AFamily, double ASize,
            bool ABold, bool AItalic, bool AUnderline) {
    // Starts from an empty format and sets each property, so no run takes over anything from the
    // one before it.
    QTextCharFormat f;
    f.setFontFamilies({AFamily});
    f.setFontPointSize(ASize);
    f.setFontWeight(ABold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(AItalic);
    f.setFontUnderline(AUnderline);
    ACursor.insertText(AText, f);
}

} // namespace

TEST(RichEdit, RtfKeepsFontsStylesAndAlignment) {
    QTextDocument source;
    QTextCursor cursor(&source);
    // Braces and backslash are RTF's own syntax and must be escaped. The trailing space must
    // survive too, although a space after a control word is swallowed as its delimiter.
    Insert(cursor, QStringLiteral("Druck {p} \\ "), QStringLiteral("DejaVu Sans"), 10, true,
           false, false);
    // The umlaut, the sharp s and the euro sign need escapes in seven-bit text. RTF counts font
    // sizes in half points, so 12.5 is written as 25 and stays exact.
    Insert(cursor, QStringLiteral("Grüße €"), QStringLiteral("DejaVu Serif"), 12.5, false, true,
           true);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The alignment belongs to the paragraph, so it is given with the new block and not with the
    // text.
    cursor.insertBlock(centred);
    Insert(cursor, QStringLiteral("Mitte\tTab"), QStringLiteral("DejaVu Sans"), 8, false, false,
           false);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    Insert(cursor, QStringLiteral("rechts"), QStringLiteral("DejaVu Sans"), 8, true, true, true);

    const QByteArray rtf = FrRichEdit::DocumentToRtf(source);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.constData();
    // Without the cast, a byte such as 0xFC would be negative where char is signed and would pass
    // the comparison.
    for (const char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is seven-bit text";
    QTextDocument read;
    FrRichEdit::RtfToDocument(rtf, read);
    EXPECT_EQ(read.toPlainText(), source.toPlainText());
    const QList<TRun> expected = Runs(source);
    const QList<TRun> got = Runs(read);
    // The loop below indexes both lists with one count, so a difference must stop the test here.
    ASSERT_EQ(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(expected[i].Text.toStdString());
        EXPECT_EQ(got[i].Text, expected[i].Text);
        EXPECT_EQ(got[i].Family, expected[i].Family);
        EXPECT_DOUBLE_EQ(got[i].Size, expected[i].Size);
        EXPECT_EQ(got[i].Bold, expected[i].Bold);
        EXPECT_EQ(got[i].Italic, expected[i].Italic);
        EXPECT_EQ(got[i].Underline, expected[i].Underline);
    }
    QList<Qt::Alignment> alignments;
    // The mask drops the vertical flags. The first paragraph never had an alignment set and has to
    // come back as left.
    for (QTextBlock block = read.begin(); block.isValid(); block = block.next())
        alignments << (block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    EXPECT_EQ(alignments, (QList<Qt::Alignment>{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}));
}

TEST(RichEdit, ForeignRtfReadsItsTextAndSkipsWhatItDoesNotEdit) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
        "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator Writer;}"
        "{\\info{\\title Ein Titel}}\\pard\\qj\\f1\\fs20 Sch\\'f6n \\b fett\\b0 , "
        "\\ul unter\\ulnone\\u8364?{\\pict\\pngblip 89504e47}\\par\\pard Ende}";
    QTextDocument doc;
    FrRichEdit::RtfToDocument(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Schön fett, unter€\nEnde"));
    const QList<TRun> runs = Runs(doc);
    // Only the first two runs are read: "Schön " and the bold "fett".
    ASSERT_GE(runs.size(), 3);
    EXPECT_EQ(runs[0].Family, QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(runs[0].Size, 10.0);
    EXPECT_TRUE(runs[1].Bold);
    EXPECT_EQ(runs[1].Text, QStringLiteral("fett"));
    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    // \pard resets the paragraph, so "Ende" does not inherit the justified setting.
    EXPECT_EQ(doc.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
}

TEST(RichEdit, FilesAndTheChangedFlag) {
    QTemporaryDir dir;
    TFrameRichEdit frame;
    EXPECT_FALSE(frame.Changed());
    EXPECT_FALSE(frame.ActionSave->isEnabled());
    frame.RichEdit->setPlainText(QStringLiteral("eins"));
    QTextCursor cursor(frame.RichEdit->document());
    // The whole text is selected and handed to the editor, since the actions work on the editor's
    // cursor and not on this local one.
    cursor.select(QTextCursor::Document);
    frame.RichEdit->setTextCursor(cursor);
    frame.ActionBold->trigger();
    EXPECT_TRUE(frame.ActionBold->isChecked());
    frame.ActionAlignRight->trigger();
    EXPECT_TRUE(frame.ActionAlignRight->isChecked());
    // The alignment buttons exclude each other, so checking one releases the other.
    EXPECT_FALSE(frame.ActionAlignLeft->isChecked());
    EXPECT_TRUE(frame.Changed());
    EXPECT_TRUE(frame.ActionSave->isEnabled());

    const QString rtf = dir.filePath(QStringLiteral("n.rtf"));
    const QString txt = dir.filePath(QStringLiteral("n.txt"));
    // The extension decides the format: the .rtf file keeps bold and right alignment, while the
    // .txt file below holds just the four bytes "eins".
    ASSERT_TRUE(frame.SaveToFile(rtf));
    EXPECT_FALSE(frame.Changed());
    ASSERT_TRUE(frame.SaveToFile(txt));
    QFile text(txt);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), QByteArray("eins"));

    // New asks before the typed text is dropped.
    QStringList asked;
    TModalResult answer = mrNo;
    // The lambda refers to asked and answer, so a later change of answer takes effect, and the
    // hook must be removed before these locals go.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        asked << Content.Text;
        return answer;
    });
    // Saving cleared the changed flag, so it takes a new edit to make New ask.
    frame.RichEdit->append(QStringLiteral("zwei"));
    frame.ActionNew->trigger();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Moechten Sie die Aenderungen verwerfen?")});
    EXPECT_TRUE(frame.RichEdit->toPlainText().contains(QStringLiteral("zwei")));
    answer = mrYes;
    frame.ActionNew->trigger();
    EXPECT_EQ(frame.RichEdit->toPlainText(), QString());
    EXPECT_FALSE(frame.Changed());
    YRKComCtrls::SetMessageDlgHook(nullptr);

    // The file was saved before "zwei" was added, so only "eins" comes back.
    ASSERT_TRUE(frame.LoadFromFile(rtf));
    EXPECT_EQ(frame.RichEdit->toPlainText(), QStringLiteral("eins"));
    EXPECT_FALSE(frame.Changed());
    // The buttons show the format at the cursor; at the end that is the bold, right-aligned text
    // read from the file.
    frame.RichEdit->moveCursor(QTextCursor::End);
    EXPECT_TRUE(frame.ActionBold->isChecked());
    EXPECT_TRUE(frame.ActionAlignRight->isChecked());
    ASSERT_TRUE(frame.LoadFromFile(txt));
    EXPECT_EQ(frame.RichEdit->toPlainText(), QStringLiteral("eins"));
}
