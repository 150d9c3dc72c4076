// The text writers: the scan over meta texts and comments, the escaping of
// inserted values per kind, the encoding of template files and the saved
// result files.
#include "base/forms/YRKComCtrls.h"
#include "core/document/UFQFile.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "tests/core/export/ExportTestFiles.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace ExportTestFiles;
using Fluvon::Export::TempGlobalList::ExpTempGlobalList;

namespace {

// Fixture for the text templates. Each test hands Run a template body and calculation files
// already saved in Dir, then compares the result strings. Run may be called several times in one
// test under the same file name, so a later body must take effect over an earlier one.
class AsciiWritersTest : public ExportTestFiles::TExportTest {
protected:
    // Runs template AName with ABody over the calculations AFiles; its
    // results.
    TAsciiExpTemplate* Run(const QString& AName, const QByteArray& ABody,
                           const QStringList& AFiles, const QByteArray& ACount = "Continous",
                           const QByteArray& AExtra = QByteArray()) {
        // The cast gives null when the template found for the file name is not a text template.
        // Run passes this on as nullptr, so callers assert on it before they read results.
        auto* t = dynamic_cast<TAsciiExpTemplate*>(ExpTempGlobalList().TemplateOfFileName(
            MakeTemplate(Dir, AName, ABody, ACount, AExtra), true));
        if (!t) return nullptr;
        t->SetCalculationMode(etcmSelection);
        // Cleared first so that a result covers only AFiles, even if the template object has
        // already run in an earlier pass of the same test.
        t->ClearCalculations();
        for (const QString& file : AFiles)
            t->AddCalculation(file);
        t->Process(emExport);
        return t;
    }
};

TEST_F(AsciiWritersTest, CommentsVanishAndAnOpenMetaTakesTheRest) {
    const QString calc = SaveCalculation(Dir, QStringLiteral("a.FCV"), QStringLiteral("V1"));
    struct TCase {
        const char* Body;
        const char* Result;
    };
    // Every body is scanned with the same single calculation a.FCV, so each FileName that is
    // evaluated adds exactly "a.FCV". In the third case the text after the last "{" runs to the
    // end of the file and still evaluates as FileName.
    const TCase cases[] = {
        // A comment between two meta texts leaves neither itself nor its delimiters.
        {"<{FileName}>/* Kommentar {FileName} */<{FileName}>", "<a.FCV><a.FCV>"},
        // A comment over lines.
        {"x/* eins\r\nzwei */y", "xy"},
        // A missing end of the last meta text makes the rest of the file one meta text.
        {"X {FileName} Y {FileName", "X a.FCV Y a.FCV"},
        // An unterminated comment drops the rest of the template.
        {"vorher/* und der Rest {FileName}", "vorher"},
        // An end delimiter without opener is text.
        {"a } b */ c", "a } b */ c"},
    };
    for (const TCase& c : cases) {
        TAsciiExpTemplate* t = Run(QStringLiteral("scan.txt"), c.Body, {calc});
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->LastError(), QString()) << c.Body;
        EXPECT_EQ(t->ResultAsString(0), QString::fromUtf8(c.Result)) << c.Body;
    }
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
}

TEST_F(AsciiWritersTest, InsertedValuesAreEscapedForTheirKind) {
    const QString ident = QStringLiteral("a < b & c \"d\" 'e' \\ f\tg");
    const QString calc = SaveCalculation(Dir, QStringLiteral("a.FCV"), ident);
    struct TCase {
        const char* Name;
        const char* Body;
        const char* Result;
        const char* Settings = "";
    };
    // JSON braces are text, so its meta texts are written between "<<" and ">>".
    const QByteArray jsonMeta = "[Format]\r\nBeginMeta=<<\r\nEndMeta=>>\r\n";
    // The kinds differ in small points. The apostrophe becomes &apos; in XML but stays as it is in
    // HTML, and the tab stays a raw character everywhere except in JSON, where it becomes \t. HTML
    // meta texts stand between "{$" and "$}". The JSON case keeps a pointer into jsonMeta, which
    // therefore has to outlive the table.
    const TCase cases[] = {
        {"r.txt", "{Param(Identifier, DisplayText)}", "a < b & c \"d\" 'e' \\ f\tg"},
        {"r.html", "<p>{$Param(Identifier, DisplayText)$}</p>",
         "<p>a &lt; b &amp; c &quot;d&quot; 'e' \\ f\tg</p>"},
        {"r.xml", "<v a=\"{Param(Identifier, DisplayText)}\">{Param(Identifier, DisplayText)}</v>",
         "<v a=\"a &lt; b &amp; c &quot;d&quot; &apos;e&apos; \\ f\tg\">"
         "a &lt; b &amp; c &quot;d&quot; &apos;e&apos; \\ f\tg</v>"},
        {"r.json", "{\"v\": \"<<Param(Identifier, DisplayText)>>\"}",
         "{\"v\": \"a < b & c \\\"d\\\" 'e' \\\\ f\\tg\"}", jsonMeta.constData()},
    };
    for (const TCase& c : cases) {
        TAsciiExpTemplate* t = Run(QString::fromLatin1(c.Name), c.Body, {calc}, "Continous", c.Settings);
        ASSERT_NE(t, nullptr) << c.Name;
        EXPECT_EQ(t->ResultAsString(0), QString::fromUtf8(c.Result)) << c.Name;
    }

    // The documents stay readable and give the value back as it was.
    TAsciiExpTemplate* xml = Run(QStringLiteral("r.xml"), "<v>{Param(Identifier, DisplayText)}</v>", {calc});
    // The value is read back from element text, where a parser keeps a literal tab, so the
    // comparison with ident covers every special character in it.
    QXmlStreamReader reader(xml->ResultAsString(0));
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.readElementText(), ident);
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();

    TAsciiExpTemplate* json = Run(QStringLiteral("r.json"),
                                  "{\"v\": \"<<Param(Identifier, DisplayText)>>\"}", {calc},
                                  "Continous", jsonMeta);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json->ResultAsString(0).toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(doc.object().value(QStringLiteral("v")).toString(), ident);
}

TEST_F(AsciiWritersTest, ControlCharactersOfAJsonValueAreEscaped) {
    EXPECT_EQ(Fluvon::Export::Ascii::JsonEscape(QStringLiteral("a\r\nb") + QChar(0x01) +
                                                QChar(0x1F) + QStringLiteral("/ä")),
              QStringLiteral("a\\r\\nb\\u0001\\u001f/ä"));
}

TEST_F(AsciiWritersTest, TemplateTextFollowsItsByteOrderMarkElseWindows1252) {
    const QString calc = SaveCalculation(Dir, QStringLiteral("a.FCV"), QStringLiteral("V1"));
    struct TCase {
        QByteArray Body;
        const char* Label;
    };
    // Both bodies spell "Maä", the meta text and the euro sign. Byte 0x80 is the euro sign in
    // Windows-1252 but a control character in Latin-1, so it tells the two apart. The mark itself
    // must not show up in the result.
    const TCase cases[] = {
        {QByteArray("Ma\xE4{FileName}\x80"), "Windows-1252 without mark"},
        {QByteArray("\xEF\xBB\xBFMa\xC3\xA4{FileName}\xE2\x82\xAC"), "UTF-8 with mark"},
    };
    for (const TCase& c : cases) {
        TAsciiExpTemplate* t = Run(QStringLiteral("enc.txt"), c.Body, {calc});
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->ResultAsString(0), QStringLiteral("Maäa.FCV€")) << c.Label;
    }
}

TEST_F(AsciiWritersTest, OneFilePerCalculationIsSavedUnderItsIdentifierInUtf8) {
    const QStringList calcs = {
        SaveCalculation(Dir, QStringLiteral("a.FCV"), QStringLiteral("Ventil Ä")),
        SaveCalculation(Dir, QStringLiteral("b.FCV"), QStringLiteral("Ventil B")),
        SaveCalculation(Dir, QStringLiteral("c.FCV"), QStringLiteral("Ventil C")),
    };
    TAsciiExpTemplate* t = Run(QStringLiteral("each.xml"),
                               "<v>{Param(Identifier, DisplayText)}</v>\r\n", calcs, "MultiFile");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->LastError(), QString());
    ASSERT_EQ(t->ExpFileCount(), 3);
    // The name is made fit for a file, "Ä" becoming "Ae", while the content keeps the identifier
    // unchanged.
    EXPECT_EQ(t->GetExpFiles(0)->Name(), QStringLiteral("Ventil Ae"));
    // The CR LF at the end of the template closes the line and adds no empty second one.
    EXPECT_EQ(t->GetExpFiles(2)->Lines(), QStringList(QStringLiteral("<v>Ventil C</v>")));

    QTemporaryDir out;
    // Saving twice into the same folder must not overwrite: the second round takes the next free
    // name, "Ventil B (1).xml" beside "Ventil B.xml".
    t->SaveResult(out.path(), false, QString());
    t->SaveResult(out.path(), false, QString());
    QStringList names = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    // A space sorts before a dot, so each numbered file comes ahead of its plain one.
    EXPECT_EQ(names, QStringList({"Ventil Ae (1).xml", "Ventil Ae.xml", "Ventil B (1).xml",
                                  "Ventil B.xml", "Ventil C (1).xml", "Ventil C.xml"}));
    // The file starts with the UTF-8 mark, holds "Ä" as the bytes C3 84 and ends its line with CR
    // LF as the template does.
    EXPECT_EQ(ReadBytes(out.filePath(QStringLiteral("Ventil Ae.xml"))),
              QByteArray("\xEF\xBB\xBF<v>Ventil \xC3\x84</v>\r\n"));
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
}

} // namespace
