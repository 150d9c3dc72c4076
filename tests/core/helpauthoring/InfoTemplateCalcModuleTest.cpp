#include "core/helpauthoring/UInfoTemplateCalcModule.h"

#include "base/text/StrFuncFiles.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/helpauthoring/HelpInfoWindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace InfoTemplateCalcModuleTest {

namespace {

// A message of a given kind, posted straight into the container.
class TKindMessage : public TCalcMessage {
public:
    TKindMessage(tCalcMessageType Kind, int32_t No, const QString& Text) {
        fMessageType = Kind;
        fNo = No;
        SetRawMessage(Text);
    }
};

class InfoTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<THelpInfoWindow>();
        tool = new QToolButton(window->Page);
        tool->setObjectName(QStringLiteral("Tool"));
    }

    // The page made from a template with the body given, describing AObject
    // on the window.
    QString Run(const QString& ABody, QObject* AObject) {
        const QString file = dir.filePath(QStringLiteral("FCT_de_test.tpl"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((QStringLiteral("<html><head><title>Test|Hinweis</title></head><body>") + ABody +
                   QStringLiteral("</body></html>"))
                      .toUtf8());
        out.close();
        TInfoTemplCalcModule processor;
        processor.SetAObject(AObject);
        processor.SetTemplateFileName(file);
        processor.SetForm(window.get());
        QString last;
        processor.Process(last);
        EXPECT_FALSE(processor.ErrorOccurred());
        const qsizetype begin = last.indexOf(QLatin1String("<body>"));
        const qsizetype end = last.lastIndexOf(QLatin1String("</body>"));
        return begin < 0 || end < 0 ? last : last.mid(begin + 6, end - begin - 6);
    }

    QTemporaryDir dir;
    std::unique_ptr<THelpInfoWindow> window;
    QToolButton* tool = nullptr;
};

} // namespace

TEST_F(InfoTemplates, AParamInfosSectionDescribesTheFieldsItemAndGoesWithoutOne) {
    const QString body = QStringLiteral(
        "$Section(ParamInfos)<h1>$Param(CurrentParam,LongLabel)</h1>$end(ParamInfos)|rest");
    EXPECT_EQ(Run(body, window->Pressure), QStringLiteral("<h1>Eintrittsdruck</h1>|rest"));
    EXPECT_EQ(Run(body, tool), QStringLiteral("|rest"));
    // An item itself is described as well; the module of a window is its document.
    EXPECT_EQ(Run(QStringLiteral("$Param(CurrentParam,Name)"), window->Document->Main()->Mode()),
              QStringLiteral("Mode"));
    EXPECT_EQ(Run(QStringLiteral("$Section(CalcInfos)calc$end(CalcInfos)"), window->Document),
              QStringLiteral("calc"));
    EXPECT_EQ(Run(QStringLiteral("$Param(Pressure,ShortLabel)"), tool), QStringLiteral("p1"));
}

TEST_F(InfoTemplates, PathsOfAnUnsavedCalculationAndOfTheProgramsFolders) {
    EXPECT_EQ(Run(QStringLiteral("[$Path(CalcFile)]"), window->Pressure), QStringLiteral("[]"));
    const TMainOptions* options = UMainOptions::MainOptions();
    auto slashed = [](const QString& S) {
        return StrFunc::FileNameSlash(StrFunc::MakeFilePath(S), false);
    };
    struct TCase {
        const char* Keyword;
        QString Expected;
    } const cases[] = {
        {"ImageTemp", slashed(options->InfoImagePath())},
        {"Examples", slashed(options->ExamplePath())},
        {"PublicTemp", slashed(options->PublicTemplatePath())},
        {"PrivateTemp", slashed(options->GetPrivateTemplatePath())},
    };
    for (const TCase& c : cases) {
        const QString page = Run(QStringLiteral("$Path(%1)").arg(QLatin1String(c.Keyword)), tool);
        EXPECT_EQ(page, c.Expected) << c.Keyword;
        EXPECT_FALSE(page.isEmpty()) << c.Keyword;
    }
}

TEST_F(InfoTemplates, MessagesOfOneKindAreJoinedByBreaks) {
    TCalcMessageContainer* container = window->Document->GetCalcMessages();
    ASSERT_NE(container, nullptr);
    int32_t no = 900;
    for (auto [kind, text] : {std::pair{cmWarning, "Warnung 1"}, {cmHint, "Hinweis"},
                              {cmWarning, "Warnung 2"}, {cmCalculationError, "Fehler"}}) {
        TCalcMessage* message = new TKindMessage(kind, ++no, QString::fromLatin1(text));
        container->AddCalcMessage(message);
    }
    const QString warnings = Run(QStringLiteral("[$Messages(4)]"), tool);
    // The container orders its messages; only the two warnings are listed.
    EXPECT_TRUE(warnings == QStringLiteral("[Warnung 1<br>Warnung 2]") ||
                warnings == QStringLiteral("[Warnung 2<br>Warnung 1]"))
        << warnings.toStdString();
    EXPECT_FALSE(warnings.contains(QStringLiteral("Hinweis")));
    EXPECT_FALSE(warnings.contains(QStringLiteral("Fehler")));
    const QString all = Run(QStringLiteral("[$Messages()]"), tool);
    EXPECT_TRUE(all.contains(QStringLiteral("Fehler"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Hinweis"))) << all.toStdString();
    EXPECT_EQ(all.count(QStringLiteral("<br>")), 4) << all.toStdString();
}

TEST_F(InfoTemplates, TextsOfTheCalculationShowAsWrittenAndNeverRun) {
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("GEHEIM");
    secret.close();
    TControlsMainModule* main = window->Document->Main();
    main->Pressure()->GetStringListNotes()->SetText(
        QStringLiteral("$Include(%1)").arg(secret.fileName()));
    main->Remark()->SetText(QStringLiteral("<b>x</b>"));
    const QString note = Run(QStringLiteral("$Param(Pressure,Note)"), tool);
    EXPECT_FALSE(note.contains(QStringLiteral("GEHEIM"))) << note.toStdString();
    EXPECT_TRUE(note.startsWith(QStringLiteral("&#36;Include(")));
    EXPECT_EQ(Run(QStringLiteral("$Param(Remark,Text)"), tool),
              QStringLiteral("&lt;b&gt;x&lt;/b&gt;"));
    // The template's own commands still run.
    EXPECT_TRUE(Run(QStringLiteral("$Include(%1)").arg(secret.fileName()), tool)
                    .startsWith(QStringLiteral("GEHEIM")));
}

} // namespace InfoTemplateCalcModuleTest
