#include "automation/CoClassTemplates.h"

#include "core/windows/UMainOptions.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CoClassTemplatesTest {

using namespace AutomationBus;

namespace {

const QString cInterface = QStringLiteral("org.fluvon.COMFluvon11.ITemplates");
constexpr int tsAll = 0;
constexpr int tsPrivateOnly = 1;
constexpr int tsPublicOnly = 2;
constexpr int pmInternational = 0;
constexpr int pmLanguage = 1;
constexpr int pmNone = 2;

void Touch(const QString& FileName) {
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << FileName.toStdString();
}

QVariant Type(const QVariant& Value) {
    return QVariant::fromValue(QDBusVariant(Value));
}

// A templates object made by a client, two public and one private unit
// scheme, and one public significant-digit scheme.
class TemplatesObject : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        ASSERT_TRUE(fPublicDir.isValid());
        TMainOptions* options = UMainOptions::MainOptions();
        fOldPublic = options->PublicTemplatePath();
        options->SetPublicTemplatePath(fPublicDir.path() + u'/');
        fPublic = options->PublicTemplatePath();
        fPrivate = options->GetPrivateTemplatePath();
        ASSERT_FALSE(fPrivate.isEmpty());
        ASSERT_TRUE(QDir().mkpath(fPrivate));
        Touch(fPublic + QStringLiteral("SI.unt"));
        Touch(fPublic + QStringLiteral("US.unt"));
        Touch(fPublic + QStringLiteral("Standard.sgn"));
        Touch(fPrivate + QStringLiteral("Mine.unt"));
        const QDBusMessage created = Create(QStringLiteral("COMFluvon11.Templates"));
        ASSERT_EQ(created.type(), QDBusMessage::ReplyMessage);
        fPath = created.arguments().value(0).value<QDBusObjectPath>().path();
    }
    void TearDown() override {
        QFile::remove(fPrivate + QStringLiteral("Mine.unt"));
        UMainOptions::MainOptions()->SetPublicTemplatePath(fOldPublic);
        ServerFixture::TearDown();
    }

    QDBusMessage Templates(const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, fPath, cInterface, Member, Args);
    }
    static QVariant Out(const QDBusMessage& Reply, int Index = 0) {
        EXPECT_EQ(Reply.type(), QDBusMessage::ReplyMessage) << Reply.errorMessage().toStdString();
        return Reply.arguments().value(Index);
    }
    int Count(const QVariant& TemplateType, int Scope) {
        return Out(Templates(QStringLiteral("GetSchemeCount"), {Type(TemplateType), Scope}))
            .toInt();
    }
    QString Name(const QVariant& TemplateType, int Index, int Marker, int Scope) {
        return Out(Templates(QStringLiteral("GetSchemeName"),
                             {Type(TemplateType), Index, Marker, Scope}))
            .toString();
    }
    QString FileName(const QVariant& TemplateType, int Index, int Scope, bool WantPath) {
        return Out(Templates(QStringLiteral("GetFileName"),
                             {Type(TemplateType), Index, Scope, WantPath}))
            .toString();
    }

    QTemporaryDir fPublicDir;
    QString fOldPublic;
    QString fPublic;
    QString fPrivate;
    QString fPath;
};

TEST_F(TemplatesObject, TheSevenKindsHaveNamesAndExtensionsCountedFromOne) {
    EXPECT_EQ(Out(Templates(QStringLiteral("TypeCount"))).toInt(), 7);
    const QStringList names = {QStringLiteral("unit"),           QStringLiteral("signi"),
                               QStringLiteral("header"),         QStringLiteral("footer"),
                               QStringLiteral("additionaldata"), QStringLiteral("flowelementtable"),
                               QStringLiteral("simpleparamlist")};
    const QStringList extensions = {
        QStringLiteral("unt"), QStringLiteral("sgn"), QStringLiteral("lhd"), QStringLiteral("lft"),
        QStringLiteral("adt"), QStringLiteral("vtf"), QStringLiteral("spl")};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(Out(Templates(QStringLiteral("Types"), {i})).toString(), names[i - 1]);
        EXPECT_EQ(Out(Templates(QStringLiteral("TypeExtensions"), {i})).toString(),
                  extensions[i - 1]);
    }
    for (int outside : {0, 8, -1}) {
        EXPECT_EQ(Out(Templates(QStringLiteral("Types"), {outside})).toString(), QString());
        EXPECT_EQ(Out(Templates(QStringLiteral("TypeExtensions"), {outside})).toString(),
                  QString());
    }
}

TEST_F(TemplatesObject, SchemesAreCountedAndNamedPublicFirstWithTheirMarkers) {
    EXPECT_EQ(Count(QStringLiteral("unt"), tsAll), 3);
    EXPECT_EQ(Count(QStringLiteral("unt"), tsPublicOnly), 2);
    EXPECT_EQ(Count(QStringLiteral("unt"), tsPrivateOnly), 1);
    EXPECT_EQ(Name(QStringLiteral("unt"), 1, pmInternational, tsAll), QStringLiteral("SI:public"));
    EXPECT_EQ(Name(QStringLiteral("unt"), 3, pmInternational, tsAll),
              QStringLiteral("Mine:private"));
    EXPECT_EQ(Name(QStringLiteral("unt"), 3, pmLanguage, tsAll), QStringLiteral("Mine [Privat]"));
    EXPECT_EQ(Name(QStringLiteral("unt"), 3, pmNone, tsAll), QStringLiteral("Mine"));
    EXPECT_EQ(Name(QStringLiteral("unt"), 1, pmInternational, tsPrivateOnly),
              QStringLiteral("Mine:private"));
    EXPECT_EQ(Name(QStringLiteral("unt"), 4, pmInternational, tsAll), QString());
    EXPECT_EQ(Name(QStringLiteral("unt"), 0, pmInternational, tsAll), QString());
    EXPECT_EQ(Out(Templates(QStringLiteral("GetSchemeNames"),
                            {Type(QStringLiteral("unt")), pmInternational, tsAll}))
                  .toString(),
              QStringLiteral("SI:public\r\nUS:public\r\nMine:private\r\n"));
    // The header design the program ships is a public one.
    EXPECT_EQ(Out(Templates(QStringLiteral("GetSchemeNames"),
                            {Type(QStringLiteral("lhd")), pmInternational, tsAll}))
                  .toString(),
              QStringLiteral("Standard:public\r\n"));
    EXPECT_EQ(Out(Templates(QStringLiteral("GetSchemeNames"),
                            {Type(QStringLiteral("lhd")), pmInternational, tsPrivateOnly}))
                  .toString(),
              QString());
}

TEST_F(TemplatesObject, NumericTypesFollowTheTemplateTypesOfTheLibrary) {
    // ttUnit 0; ttSigni 1 and the significant digits' position 2; 3 to 7 by position.
    EXPECT_EQ(Count(0, tsAll), 3);
    for (const QVariant& signi : {QVariant(1), QVariant(2), QVariant(QStringLiteral("sgn")),
                                  QVariant(2.0), QVariant::fromValue<uchar>(2)}) {
        EXPECT_EQ(Count(signi, tsAll), 1) << signi.toString().toStdString();
        EXPECT_EQ(Name(signi, 1, pmNone, tsAll), QStringLiteral("Standard"));
    }
    Touch(fPublic + QStringLiteral("Mine.adt"));
    EXPECT_EQ(Count(5, tsAll), 1);
    // A number that names no kind lists nothing.
    for (int none : {8, 9, -1})
        EXPECT_EQ(Count(none, tsAll), 0) << none;
    EXPECT_EQ(Count(QString(), tsAll), 0);
}

TEST_F(TemplatesObject, FileNamesWithAndWithoutTheFolder) {
    EXPECT_EQ(FileName(QStringLiteral("unt"), 2, tsAll, false), QStringLiteral("US.unt"));
    EXPECT_EQ(FileName(QStringLiteral("unt"), 2, tsAll, true), fPublic + QStringLiteral("US.unt"));
    EXPECT_EQ(FileName(QStringLiteral("unt"), 3, tsAll, true),
              fPrivate + QStringLiteral("Mine.unt"));
    EXPECT_EQ(FileName(QStringLiteral("unt"), 4, tsAll, true), QString());
    EXPECT_EQ(Out(Templates(QStringLiteral("GetFileNames"),
                            {Type(QStringLiteral("unt")), tsPublicOnly, false}))
                  .toString(),
              QStringLiteral("SI.unt\r\nUS.unt\r\n"));
}

TEST_F(TemplatesObject, TheIdentifierOfAFileTellsItsTemplateFolder) {
    struct TCase {
        QString File;
        QString Ident;
        int Scope;
    };
    QString otherCase = fPrivate;
    otherCase[1] = otherCase[1].isUpper() ? otherCase[1].toLower() : otherCase[1].toUpper();
    const TCase cases[] = {
        {fPrivate + QStringLiteral("Mine.unt"), QStringLiteral("Mine"), tsPrivateOnly},
        {fPublic + QStringLiteral("SI.unt"), QStringLiteral("SI"), tsPublicOnly},
        {fPublic + QStringLiteral("sub/SI.unt"), QString(), tsAll},
        {QStringLiteral("/elsewhere/Mine.unt"), QString(), tsAll},
        {otherCase + QStringLiteral("Mine.unt"), QString(), tsAll},
        {QStringLiteral("Mine.unt"), QString(), tsAll},
    };
    for (const TCase& c : cases) {
        const QDBusMessage reply = Templates(QStringLiteral("GetIdentFromFile"), {c.File});
        EXPECT_EQ(Out(reply, 0).toString(), c.Ident) << c.File.toStdString();
        EXPECT_EQ(Out(reply, 1).toInt(), c.Scope) << c.File.toStdString();
    }
}

TEST_F(TemplatesObject, ScopesAndMarkersOutsideTheirEnumerationsFail) {
    const QVariant unit = Type(QStringLiteral("unt"));
    for (const QDBusMessage& reply :
         {Templates(QStringLiteral("GetSchemeCount"), {unit, 3}),
          Templates(QStringLiteral("GetSchemeName"), {unit, 1, 3, tsAll}),
          Templates(QStringLiteral("GetFileNames"), {unit, -1, true}),
          Templates(QStringLiteral("GetSchemeCount"), {Type(QVariantList{}), tsAll})})
        EXPECT_EQ(reply.errorName(), QLatin1StringView(ComServ::cErrorFailed));
}

TEST_F(TemplatesObject, ATypeIsAnExtensionOfAFileNameOrAnErrorAtOnce) {
    // A huge one once made every listing warn about its pattern for each file
    // of the folders, hundreds of megabytes on standard error.
    for (const QString& bad :
         {QString(1 << 20, u'A'), QString(251, u'u'), QStringLiteral("*"), QStringLiteral("u?t"),
          QStringLiteral("[u]nt"), QStringLiteral("unt/.."), QStringLiteral("u\\nt"),
          QStringLiteral("u\nnt")}) {
        SCOPED_TRACE(bad.left(20).toStdString());
        const QVariant type = Type(bad);
        for (const QDBusMessage& reply :
             {Templates(QStringLiteral("GetSchemeCount"), {type, tsAll}),
              Templates(QStringLiteral("GetSchemeName"), {type, 1, pmNone, tsAll}),
              Templates(QStringLiteral("GetFileName"), {type, 1, tsAll, true}),
              Templates(QStringLiteral("GetSchemeNames"), {type, pmNone, tsAll}),
              Templates(QStringLiteral("GetFileNames"), {type, tsAll, false})}) {
            EXPECT_EQ(reply.errorName(), QLatin1StringView(ComServ::cErrorFailed));
            EXPECT_LT(reply.errorMessage().size(), 200);
        }
    }
    // Leading points are no part of an extension.
    EXPECT_EQ(Count(QStringLiteral(".unt"), tsAll), 3);
}

} // namespace

} // namespace CoClassTemplatesTest
