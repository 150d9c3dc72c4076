// Headers and footers on the composed pages: the design of each page kind,
// the heights, the separator lines and the placeholders.
#include "core/print/Fluvon.Print.Main.h"

#include "base/forms/YRKComCtrls.h"

#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/Fluvon.Print.RichText.h"
#include "core/print/ULineDesign.h"
#include "core/print/UPictureSaver.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/framework/CalcTestDocument.h"

#include <gtest/gtest.h>

#include "FixPrintTestPaths.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonPrintMainHeadFootTest {

namespace {

// One page per component, a break between them.
class TPagePrint : public TCalcPrint {
public:
    // The break is made before the component is handled, so a component named "break" lands on the
    // page it opens, and the returned true lets the run go on with it.
    bool DoBeforeComponent(QObject* Component, QObject*) override {
        if (Component->objectName() == u"break") NextPage();
        return true;
    }
};

// The sides of a design hold RTF bytes, so a plain text is first put into a document and saved
// from there.
QByteArray Rtf(const QString& Text) {
    QTextDocument document;
    document.setPlainText(Text);
    return Fluvon::Print::RichText::SaveRtf(document);
}

// The way back from Rtf. Comparing the plain text keeps the expectations free of RTF markup and
// fonts.
QString PlainText(const QByteArray& Rtf) {
    QTextDocument document;
    Fluvon::Print::RichText::LoadRtf(document, Rtf);
    return document.toPlainText();
}

class HeadFoot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        // The template path belongs to the shared main options and not to this fixture, so the old
        // value is kept for TearDown; otherwise later tests would look for their designs in a
        // deleted folder.
        OldPath = UMainOptions::MainOptions()->PublicTemplatePath();
        // QTemporaryDir::path() ends without a separator, so one is appended. Design writes into
        // this same folder, which is how a scheme such as "Fuss:public" finds its file.
        UMainOptions::MainOptions()->SetPublicTemplatePath(Dir.path() + u'/');
        TNormPrintOptions* o = Print.Options();
        o->SetHeadFoot(true);
        // With automatic height off, the heights that a test sets are the ones that count, and the
        // positions can be checked against exact numbers.
        o->SetAutoHeight(false);
        // Sides that a test does not name stay empty.
        for (auto set : {&TNormPrintOptions::SetHeadHeight, &TNormPrintOptions::SetFootHeight,
                         &TNormPrintOptions::SetHeadHeight1, &TNormPrintOptions::SetFootHeight1,
                         &TNormPrintOptions::SetHeadHeight2, &TNormPrintOptions::SetFootHeight2})
            (o->*set)(0);
    }
    // Puts back the shared path saved in SetUp.
    void TearDown() override { UMainOptions::MainOptions()->SetPublicTemplatePath(OldPath); }
    // A public design of three texts.
    void Design(const QString& Name, const QString& Ext, const QString& Left,
                const QString& Center = QString(), const QString& Right = QString()) {
        // The left side is written even if its text is empty, while an empty centre or right side
        // gets no bytes at all, not even the RTF of an empty document. Ext picks the kind: the
        // tests use "lhd" for headers and "lft" for footers.
        TLineDesign design;
        design.LeftText.SetBytes(Rtf(Left));
        if (!Center.isEmpty()) design.CenterText.SetBytes(Rtf(Center));
        if (!Right.isEmpty()) design.RightText.SetBytes(Rtf(Right));
        design.SaveToFile(Dir.filePath(Name + u'.' + Ext));
    }
    void Pages(int Count) {
        for (int i = 0; i < Count; ++i) {
            // The composer receives a raw pointer. Holding the objects by unique_ptr keeps their
            // addresses valid when the vector grows, and the fixture stays the owner.
            Objects.push_back(std::make_unique<QObject>());
            // The first component gets no break because it uses the page the run starts with.
            // Pages(3) thus gives first, break, break and three pages.
            Objects.back()->setObjectName(i == 0 ? QStringLiteral("first")
                                                 : QStringLiteral("break"));
            Print.AddCalcElement(Objects.back().get());
        }
    }
    // The texts of the rich elements of a page, in order.
    QStringList Texts(int Page) const {
        // The order is that of the page's element list, where the header's text comes before the
        // footer's. Elements of other types fail the cast and are skipped.
        QStringList texts;
        const TPageElements& page = *Print.PageList()[std::size_t(Page)];
        for (int32_t i = 0; i < page.ElementCount(); ++i)
            if (auto* rich = dynamic_cast<const TRichElement*>(page.Elements(i)))
                texts << PlainText(rich->MemoryStream);
        return texts;
    }
    std::vector<const TLineElement*> Lines(int Page) const {
        // The pointers are borrowed from the page, so fetch them anew after another MakePageList
        // instead of keeping them.
        std::vector<const TLineElement*> lines;
        const TPageElements& page = *Print.PageList()[std::size_t(Page)];
        for (int32_t i = 0; i < page.ElementCount(); ++i)
            if (auto* line = dynamic_cast<const TLineElement*>(page.Elements(i)))
                lines.push_back(line);
        return lines;
    }

    // Declared first and therefore destroyed last, so the folder outlives the composer that reads
    // designs from it.
    QTemporaryDir Dir;
    QString OldPath;
    TPagePrint Print;
    std::vector<std::unique_ptr<QObject>> Objects;
};

TEST_F(HeadFoot, PageNumberAndCountOfEveryPage) {
    // The centre spells its placeholder in lower case to show that case does not matter. Page 2
    // must read "2 / 3" on the left and "2" in the centre.
    Design(QStringLiteral("Fuss"), QStringLiteral("lft"),
           QStringLiteral("&[PageNumber] / &[PageCount]"), QStringLiteral("&[pagenumber]"));
    Print.Options()->SetFootScheme(QStringLiteral("Fuss:public"));
    Print.Options()->SetFootHeight(15000);
    Pages(3);
    ASSERT_TRUE(Print.MakePageList());
    ASSERT_EQ(Print.PageList().size(), 3u);
    // The count has to be 3 on the first page as well, so a composer that inserted the number of
    // pages reached so far would fail here.
    for (int page = 0; page < 3; ++page) {
        const QString n = QString::number(page + 1);
        EXPECT_EQ(Texts(page), QStringList({n + QStringLiteral(" / 3"), n}));
    }
}

// A damaged design file stops no printout: the run names it once and the
// pages go without that header; the footer still prints.
TEST_F(HeadFoot, ADamagedDesignIsNamedOnceAndThePagesPrintWithoutIt) {
    const QString damaged = Dir.filePath(QStringLiteral("Kaputt.lhd"));
    Design(QStringLiteral("Kaputt"), QStringLiteral("lhd"), QStringLiteral("head"));
    {
        // The inner scope closes the file before the run reads it. ReadWrite alone leaves the
        // content as it is; resize then cuts the valid design down to its first 11 bytes.
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(11));
    }
    Design(QStringLiteral("Fuss"), QStringLiteral("lft"), QStringLiteral("foot"));
    TNormPrintOptions* o = Print.Options();
    o->SetHeadScheme(QStringLiteral("Kaputt:public"));
    o->SetFootScheme(QStringLiteral("Fuss:public"));
    o->SetHeadHeight(10000);
    o->SetFootHeight(10000);
    QStringList boxes;
    // The hook takes the place of the message box, which would otherwise wait for a user. It notes
    // the text and answers with OK.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        boxes << Content.Text;
        return TModalResult(mrOk);
    });
    Pages(3);
    // The result is kept and asserted after the hook is gone: a failing ASSERT returns at once and
    // would leave a hook behind that refers to the dead local boxes.
    const bool made = Print.MakePageList();
    YRKComCtrls::SetMessageDlgHook({});
    ASSERT_TRUE(made);
    ASSERT_EQ(Print.PageList().size(), 3u);
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(Texts(page), QStringList{QStringLiteral("foot")}) << page;
    // Three pages use the damaged design, yet one box is expected, and it must name the full path
    // of the file.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(damaged)) << boxes[0].toStdString();
}

TEST_F(HeadFoot, FirstAndEvenPagesTakeTheirOwnDesigns) {
    Design(QStringLiteral("Std"), QStringLiteral("lhd"), QStringLiteral("standard"));
    Design(QStringLiteral("Erste"), QStringLiteral("lhd"), QStringLiteral("first"));
    Design(QStringLiteral("Gerade"), QStringLiteral("lhd"), QStringLiteral("even"));
    TNormPrintOptions* o = Print.Options();
    // These two switches turn on the separate design of the first page and that of the even pages.
    // Page 3 is neither and falls back to the standard one.
    o->SetHeadFoot1(true);
    o->SetHeadFoot2(true);
    o->SetHeadScheme(QStringLiteral("Std:public"));
    o->SetHeadScheme1(QStringLiteral("Erste:public"));
    o->SetHeadScheme2(QStringLiteral("Gerade:public"));
    o->SetHeadHeight(10000);
    o->SetHeadHeight1(12000);
    o->SetHeadHeight2(14000);
    Pages(3);
    ASSERT_TRUE(Print.MakePageList());
    ASSERT_EQ(Print.PageList().size(), 3u);
    EXPECT_EQ(Texts(0), QStringList{QStringLiteral("first")});
    EXPECT_EQ(Texts(1), QStringList{QStringLiteral("even")});
    EXPECT_EQ(Texts(2), QStringList{QStringLiteral("standard")});
    // Each page's separator follows its own height.
    const int32_t heights[] = {12000, 14000, 10000};
    // The footer heights are still 0 from SetUp, so each page has the header's line alone. It lies
    // 1000 above the lower edge of the header: at Top + 11000 on page 1, Top + 13000 on page 2 and
    // Top + 9000 on page 3.
    for (int page = 0; page < 3; ++page) {
        const auto lines = Lines(page);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->PaintRect.Top, Print.Rect.Top + heights[page] - 1000);
    }
}

TEST_F(HeadFoot, SeparatorLinesAndMissingDesigns) {
    TNormPrintOptions* o = Print.Options();
    // No file of this name is written to the template folder, for the header or for the footer.
    o->SetHeadScheme(QStringLiteral("Fehlt:public"));
    o->SetFootScheme(QStringLiteral("Fehlt:public"));
    o->SetHeadHeight(10000);
    o->SetFootHeight(8000);
    Pages(1);
    ASSERT_TRUE(Print.MakePageList());
    // No design: the sides stay empty, the lines are drawn all the same.
    EXPECT_TRUE(Texts(0).isEmpty());
    const auto lines = Lines(0);
    ASSERT_EQ(lines.size(), 2u);
    const TRect r = Print.Rect;
    for (const TLineElement* line : lines) {
        EXPECT_EQ(line->PenWidth, 200);
        EXPECT_EQ(line->PenColor, GraphicProc::clBlack);
        EXPECT_EQ(line->PenStyle, Qt::SolidLine);
        EXPECT_EQ(line->PaintRect.Left, r.Left);
        EXPECT_EQ(line->PaintRect.Right, r.Right);
    }
    // Both lines lie 1000 inside their area, on the side towards the body: Top + 9000 for the
    // header and Bottom - 7000 for the footer.
    EXPECT_EQ(lines[0]->PaintRect.Top, r.Top + 10000 - 1000);
    EXPECT_EQ(lines[1]->PaintRect.Top, r.Bottom - 8000 + 1000);
    EXPECT_EQ(Print.HeaderHeight, 10000);
    EXPECT_EQ(Print.FooterHeight, 8000);

    // The heights of 10000 and 8000 stay in the options, but with headers and footers switched off
    // the composer must reserve nothing and draw no line.
    o->SetHeadFoot(false);
    ASSERT_TRUE(Print.MakePageList());
    EXPECT_EQ(Print.HeaderHeight, 0);
    EXPECT_EQ(Print.FooterHeight, 0);
    EXPECT_TRUE(Lines(0).empty());
}

TEST_F(HeadFoot, AutomaticHeightAddsThePictureToTheTextLines) {
    // The header height of a one-page print under the design of that name.
    const auto composed = [](const QString& Scheme) {
        // A composer of its own for each measurement, since the fixture's Print has the automatic
        // height switched off. EXPECT is used because ASSERT does not compile in a lambda that
        // returns a value.
        TPagePrint print;
        print.Options()->SetHeadFoot(true);
        print.Options()->SetAutoHeight(true);
        print.Options()->SetHeadScheme(Scheme);
        QObject component;
        print.AddCalcElement(&component);
        EXPECT_TRUE(print.MakePageList());
        return print.HeaderHeight;
    };
    // Writes Auto.lhd anew on each call and returns the header height composed from it, so
    // successive calls differ in nothing but text and picture.
    const auto height = [&](const QString& Text, bool Picture) {
        TLineDesign design;
        design.CenterText.SetBytes(Rtf(Text));
        if (Picture) {
            TPicture picture;
            QImage image(40, 20, QImage::Format_RGB32);
            image.fill(Qt::red);
            picture.SetImage(image);
            UPictureSaver::WritePictureToStream(picture, design.CenterImage);
            // The scale is the picture's height in millimetres, and a millimetre is 1000 units: 20
            // gives 20000, whatever the 20 pixel rows of the image.
            design.CenterScale = 20;
        }
        design.SaveToFile(Dir.filePath(QStringLiteral("Auto.lhd")));
        return composed(QStringLiteral("Auto:public"));
    };
    // Taking off the fixed margin of 2000 leaves the bare height of the text, so that one and two
    // lines can be compared.
    const int32_t one = height(QStringLiteral("eins"), false) - 2000;
    const int32_t two = height(QStringLiteral("eins\nzwei"), false) - 2000;
    // A 9 pt line is measured a little larger than its font.
    EXPECT_GT(one, 3000);
    EXPECT_LT(one, 8000);
    // Each height is rounded to whole units, hence the tolerance of 2 when one line is doubled.
    EXPECT_NEAR(two, 2 * one, 2);
    EXPECT_EQ(height(QStringLiteral("eins\nzwei"), true), 20000 + two + 2000);
    // Without a design only the margin remains.
    EXPECT_EQ(composed(QStringLiteral("Keins:public")), 2000);
}

TEST_F(HeadFoot, PicturesSitAtTheirSideWithTheirHeight) {
    TLineDesign design;
    TPicture picture;
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    picture.SetImage(image);
    // The same picture goes to the three sides and no scale is set, so the default height of 10 mm
    // applies.
    for (TMemoryStream* s : {&design.LeftImage, &design.CenterImage, &design.RightImage})
        UPictureSaver::WritePictureToStream(picture, *s);
    design.RightText.SetBytes(Rtf(QStringLiteral("rechts")));
    design.SaveToFile(Dir.filePath(QStringLiteral("Bilder.lhd")));
    Print.Options()->SetHeadScheme(QStringLiteral("Bilder:public"));
    Print.Options()->SetHeadHeight(30000);
    Pages(1);
    ASSERT_TRUE(Print.MakePageList());
    const TPageElements& page = *Print.PageList()[0];
    std::vector<TRect> pictures;
    TRect text;
    for (int32_t i = 0; i < page.ElementCount(); ++i) {
        if (auto* bmp = dynamic_cast<const TBmpImageElement*>(page.Elements(i))) {
            ASSERT_NE(bmp->Bitmap, nullptr);
            // The ARGB source image has to arrive on the page as RGB888, without an alpha channel.
            EXPECT_EQ(bmp->Bitmap->format(), QImage::Format_RGB888);
            pictures.push_back(bmp->PaintRect);
        } else if (auto* rich = dynamic_cast<const TRichElement*>(page.Elements(i))) {
            text = rich->PaintRect;
        }
    }
    const TRect r = Print.Rect;
    // Height 10 mm, width by the aspect ratio.
    ASSERT_EQ(pictures.size(), 3u);
    // The image is 40 by 20 pixels, so a height of 10000 gives a width of 20000. The left picture
    // starts at the left edge, the centre one has half its width on either side of the middle, and
    // the right one ends at the right edge.
    EXPECT_EQ(pictures[0], (TRect{r.Left, r.Top, r.Left + 20000, r.Top + 10000}));
    EXPECT_EQ(pictures[1], (TRect{(r.Left + r.Right - 20000) / 2, r.Top,
                                  (r.Left + r.Right + 20000) / 2, r.Top + 10000}));
    EXPECT_EQ(pictures[2], (TRect{r.Right - 20000, r.Top, r.Right, r.Top + 10000}));
    // The text of a part begins below its picture and spans the area.
    EXPECT_EQ(text, (TRect{r.Left, r.Top + 10000, r.Right, r.Top + 30000 - 2000}));
}

TEST_F(HeadFoot, ParameterPlaceholdersAndTextsThatHoldPlaceholders) {
    QTextDocument document;
    // Page and PageCount are set by hand, so ReplacePlaceholders can be checked without composing
    // pages.
    Print.Page = 4;
    Print.PageCount = 9;
    struct TCase {
        QString Text;
        QString Expected;
    };
    // Names and prefixes match in either case: "&[PAGECOUNT]" gives 9, and "&[p_x]" vanishes just
    // like "&[P_y]". The text around a vanished placeholder is kept, blanks included.
    const TCase cases[] = {
        {QStringLiteral("S. &[PageNumber]/&[PAGECOUNT]"), QStringLiteral("S. 4/9")},
        // Without a document the names are unknown and vanish.
        {QStringLiteral("a&[P_x]b&[PL_y]c&[PS_z]d&[AD_w]e"), QStringLiteral("abcde")},
        {QStringLiteral("&[p_x] und &[P_y]"), QStringLiteral(" und ")},
        // A prefix without its closing bracket stays as it is.
        {QStringLiteral("&[P_offen"), QStringLiteral("&[P_offen")},
        {QStringLiteral("&[Identifier]&[CalculationName]&[FileName]"), QString()},
    };
    for (const TCase& c : cases) {
        document.setPlainText(c.Text);
        Print.ReplacePlaceholders(document);
        EXPECT_EQ(document.toPlainText(), c.Expected) << c.Text.toStdString();
    }
}

TEST_F(HeadFoot, ItemPlaceholdersTakeTheDocumentsItems) {
    TPumpDocument document;
    Print.SetSuperCalcModule(&document);
    TCalcItem* flow = document.CalcItemByName(QStringLiteral("Flow"));
    ASSERT_NE(flow, nullptr);
    flow->SetCaption(QStringLiteral("Durchfluss"));
    QTextDocument text;
    // The plain brackets around the first placeholder must survive, so the search may not take "["
    // alone for a start. P_ gives the display text, PL_ the caption and PS_ the symbol Q; the
    // document has no item x, so the last one becomes empty.
    text.setPlainText(QStringLiteral("[&[P_Flow]] &[PL_Flow] (&[PS_Flow]) &[P_x]!"));
    Print.ReplacePlaceholders(text);
    EXPECT_EQ(text.toPlainText(), QStringLiteral("[") + flow->GetDisplayText() +
                                      QStringLiteral("] Durchfluss (Q) !"));
    // A caption that holds the placeholder itself is inserted once.
    flow->SetCaption(QStringLiteral("&[PL_Flow]"));
    // The search has to go on behind the inserted text. If it looked at the insertion again, it
    // would find the same placeholder each time and never finish.
    text.setPlainText(QStringLiteral("&[PL_Flow]"));
    Print.ReplacePlaceholders(text);
    EXPECT_EQ(text.toPlainText(), QStringLiteral("&[PL_Flow]"));
    // The document is a local that ends before the fixture's Print, so the composer must let go of
    // it here.
    Print.SetSuperCalcModule(nullptr);
}

// The program carries the fixed designs and the logo while the object lives.
struct TFixedDesigns {
    TFixedDesigns() { Registered = QResource::registerResource(QStringLiteral(FIXPRINT_RCC)); }
    ~TFixedDesigns() {
        if (Registered) QResource::unregisterResource(QStringLiteral(FIXPRINT_RCC));
    }
    bool Registered = false;
};

TEST_F(HeadFoot, FixedDesignsReplaceTheUsersAndTheLogoTakesTheLeftPicture) {
    // Without the resource none of the three may be wanted; the first run then shows that the
    // user's designs print.
    EXPECT_FALSE(ULineDesign::WantFixPrintHeader());
    EXPECT_FALSE(ULineDesign::WantFixPrintFooter());
    EXPECT_FALSE(ULineDesign::WantFixLogo());
    Design(QStringLiteral("Eigen"), QStringLiteral("lhd"), QStringLiteral("eigener Kopf"));
    Design(QStringLiteral("Eigen"), QStringLiteral("lft"), QStringLiteral("eigener Fuss"));
    Print.Options()->SetHeadScheme(QStringLiteral("Eigen:public"));
    Print.Options()->SetFootScheme(QStringLiteral("Eigen:public"));
    Print.Options()->SetHeadHeight(25000);
    Print.Options()->SetFootHeight(15000);
    Pages(1);
    ASSERT_TRUE(Print.MakePageList());
    EXPECT_EQ(Texts(0), QStringList({QStringLiteral("eigener Kopf"),
                                     QStringLiteral("eigener Fuss")}));

    TFixedDesigns fixed;
    ASSERT_TRUE(fixed.Registered);
    EXPECT_TRUE(ULineDesign::WantFixPrintHeader());
    EXPECT_TRUE(ULineDesign::WantFixPrintFooter());
    EXPECT_TRUE(ULineDesign::WantFixLogo());
    // The options still name the user's schemes. The same composer must now print the fixed texts
    // instead, without any change to its options.
    ASSERT_TRUE(Print.MakePageList());
    EXPECT_EQ(Texts(0), QStringList({QStringLiteral("Fester Kopf"), QStringLiteral("Fester Fuss")}));
    // The fixed designs size their sides themselves: the logo's 10 mm above
    // the text of the header.
    EXPECT_GT(Print.HeaderHeight, 10000 + 2000);
    const TPageElements& page = *Print.PageList()[0];
    int logos = 0;
    for (int32_t i = 0; i < page.ElementCount(); ++i)
        if (auto* bmp = dynamic_cast<const TBmpImageElement*>(page.Elements(i))) {
            ++logos;
            EXPECT_EQ(bmp->Align, alLeft);
            EXPECT_EQ(bmp->ResName, ULineDesign::rsFixPrintLogo());
            EXPECT_EQ(bmp->PaintRect.Bottom - bmp->PaintRect.Top, 10000);
            ASSERT_NE(bmp->Bitmap, nullptr);
            EXPECT_EQ(bmp->Bitmap->size(), QSize(30, 10));
        }
    EXPECT_EQ(logos, 1);
}

TEST_F(HeadFoot, ReplacementKeepsTheFormatOfThePlaceholder) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Seite "));
    // The placeholder is inserted as a bold run of its own behind a plain one, so the two formats
    // meet exactly at its start.
    cursor.insertText(QStringLiteral("&[PageNumber]"), bold);
    Print.Page = 12;
    Print.ReplacePlaceholders(document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Seite 12"));
    QTextCursor probe(&document);
    // A cursor reports the format of the character before it. "Seite " has six characters, so
    // position 7 probes the "1" of the inserted 12, while position 3 below probes a letter of the
    // plain word.
    probe.setPosition(7);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);
    probe.setPosition(3);
    EXPECT_NE(probe.charFormat().fontWeight(), QFont::Bold);
}

} // namespace

} // namespace FluvonPrintMainHeadFootTest
