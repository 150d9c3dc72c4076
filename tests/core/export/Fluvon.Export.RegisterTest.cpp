// The export formats registry: one entry per identifier, exact look-ups,
// and one registry per process.
#include "base/declarations/FQExceptions.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.Register.h"

#include <gtest/gtest.h>

using Fluvon::Export::Register::ExportFormats;

TEST(ExportFormatsRegistry, TheWritersAreRegisteredUnderTheirIdentifiers) {
    TExportFormats& formats = ExportFormats();
    struct TCase {
        const char* Ident;
        std::type_index Type;
        const char* Ext;
    };
    const TCase cases[] = {
        {"HTML", typeid(THtmlExpTemplate), "htm"},
        {"TXT", typeid(TTxtExpTemplate), "TXT"},
        {"XML", typeid(TXmlExpTemplate), ".xml"},
        {"JSON", typeid(TJsonExpTemplate), "json"},
    };
    for (const TCase& c : cases) {
        const int32_t index = formats.IndexOfIdent(QString::fromLatin1(c.Ident));
        ASSERT_GE(index, 0) << c.Ident;
        EXPECT_EQ(formats.Items(index).TemplateType, c.Type) << c.Ident;
        EXPECT_EQ(formats.IndexOfClass(c.Type), index) << c.Ident;
        EXPECT_TRUE(bool(formats.TempClassOfExt(QString::fromLatin1(c.Ext)))) << c.Ext;
    }
    EXPECT_EQ(formats.IndexOfIdent(QStringLiteral("txt")), -1);
    EXPECT_FALSE(bool(formats.TempClassOfExt(QStringLiteral("csv"))));
    // A descendant is not its base class.
    EXPECT_EQ(formats.IndexOfClass(typeid(TAsciiExpTemplate)), -1);
}

TEST(ExportFormatsRegistry, RegisteringAnIdentifierAgainReplacesItsClass) {
    TExportFormats& formats = ExportFormats();
    const int32_t count = formats.Count();
    const int32_t index = formats.IndexOfIdent(QStringLiteral("TXT"));
    formats.RegisterTemplateClass<TXmlExpTemplate>(QStringLiteral("TXT"), etkText);
    EXPECT_EQ(formats.Count(), count);
    EXPECT_EQ(formats.Items(index).TemplateType, std::type_index(typeid(TXmlExpTemplate)));
    formats.RegisterTemplateClass<TTxtExpTemplate>(QStringLiteral("TXT"), etkText);
    EXPECT_EQ(formats.Count(), count);
    EXPECT_EQ(formats.Items(index).TemplateType, std::type_index(typeid(TTxtExpTemplate)));
}

TEST(ExportFormatsRegistry, ASecondRegistryIsRefused) {
    ExportFormats();
    try {
        TExportFormats second;
        FAIL() << "a second registry was made";
    } catch (const ESingletonException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TExportFormats cannot be created more than once!"));
    }
    // The refused one did not unregister the first.
    EXPECT_GE(ExportFormats().IndexOfIdent(QStringLiteral("HTML")), 0);
}
