// Every window of the program speaks one language as a person meets it with
// German chosen (the program's texts as written): each module window on
// every page at full detail, its page tree, menus, bars and message list,
// and every dialog and window its commands open; the compiled German help.
// A text fails that is the program's own English, an identifier instead of
// a caption, or German with umlauts where the program writes "ae", "oe",
// "ue" and "ss" (ShownTexts::Fault); terms of the trade the program keeps
// in English (docs/limits.md) pass. The failures name the text and where a
// person reads it.
#include "automation/UServerStart.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/windows/FFluvon.h"
#include "core/windows/YRKNavBar.h"
#include "core/windows/dmLanguage.h"
#include "tests/CommandWalk.h"
#include "tests/ShownTexts.h"
#include "tests/automation/WindowInUse.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <memory>

namespace OneLanguageTest {

namespace {

using ShownTexts::TCollector;
using ShownTexts::TCommandWalk;
using ShownTexts::TShown;

// Commands that end the window or the program, reach out of it (mail, the
// web, a printer) or change files beside the templates: not run here.
const QStringList cNotRun = QStringLiteral(
    "ActionClose ActionCloseAll ActionExit ActionSaveAndClose ActionHomepage ActionSupportMail "
    "ActionSendFile ActionSendPDF ActionDebug ActionFileViewer ActionMainWindow ActionPrint "
    "ActionInfoPrint ActionHelpPrint ActionHelpModule ActionHelpOperation ActionInfoTempDelete "
    "ActionIIRemove ActionIISelectImage ActionExportExcel")
                                .split(u' ');

// The media a medium field offers are the names of the substance
// database, which speaks every language it has.
bool IsDatabaseName(const TShown& Shown, const QSet<QString>& MediumChoices) {
    return MediumChoices.contains(Shown.Text);
}

struct TFreshInstallation {
    TFreshInstallation() { UServerStart::LoadDatabases(); }
    TDataModuleLanguages Languages;
};

class OneLanguage : public ::testing::TestWithParam<int> {};

TEST_P(OneLanguage, TheWindowItsPagesAndItsDialogsSpeakGerman) {
    // Every command of the window runs, and some change what the program
    // holds for the rest of the process (options, schemes, stored places):
    // the walk runs in a process of its own, on a display as a person sees it.
    FLUVON_RUN_ON_X_DISPLAY();
    const auto kind = TECalcKind(GetParam());
    TFreshInstallation installation;
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    const TClassInfo* info = CalcTypes::CalcFormClass(kind);
    if (!info) GTEST_SKIP() << "no window of this kind";
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    ASSERT_NE(window, nullptr);
    window->resize(1500, 1000);
    window->show();
    window->SetDetailLevel(dlHigh);
    TCollector texts;
    QSet<QString> media;
    {
        // The questions a page asks as it is shown are read too.
        TCommandWalk pages(*window, texts);
        for (int p = 0; p < window->PageControlDialog->count(); ++p) {
            window->PageControlDialog->setCurrentIndex(p);
            QCoreApplication::processEvents();
            window->RefreshHelp(window->PageControlDialog->currentWidget());
            texts.Widgets(window.get());
            for (TCalcNumContainer* field :
                 window->PageControlDialog->currentWidget()->findChildren<TCalcNumContainer*>())
                if (auto* names = qobject_cast<TFluidDataMultiSwitch*>(field->CalcItem()))
                    if (const TStringList* values = names->GetTranslatedValueList())
                        for (int i = 0; i < values->Count(); ++i) media.insert(values->Strings(i));
        }
        ShownTexts::MenusAndBars(*window, texts);
        pages.Run(cNotRun, {QStringLiteral("ActionNav")});
    }
    const QStringList faults =
        ShownTexts::Faults(texts, [&](const TShown& Shown) { return IsDatabaseName(Shown, media); });
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts of "
                                  << CalcTypes::ShownModuleCaption(kind).toStdString() << ":\n"
                                  << faults.join(u'\n').toStdString();
    window->SetDataChanged(false);
    QPointer<TFormFluvonMain> alive(window.get());
    window->close();
    if (!alive) window.release();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, OneLanguage,
                         ::testing::Range(0, int(BasicDecl::MaxCalcKind) + 1),
                         [](const ::testing::TestParamInfo<int>& Info) {
                             return CalcTypes::CalcName(TECalcKind(Info.param)).toStdString();
                         });

// The German help the build made beside the program: every topic's text.
TEST(OneLanguageHelp, TheGermanHelpTopicsSpeakGerman) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Hilfe/Source");
    ASSERT_TRUE(QFileInfo::exists(folder)) << "the build's help";
    QStringList faults;
    int topics = 0;
    for (QDirIterator it(folder, {QStringLiteral("*.htm")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ++topics;
        TCollector texts;
        texts.Add(QString::fromLatin1(file.readAll()), QFileInfo(file).fileName());
        for (const TShown& shown : texts.Texts)
            if (const QString fault = ShownTexts::Fault(shown.Text); !fault.isEmpty())
                faults << QStringLiteral("%1: \"%2\" (%3)").arg(fault, shown.Text, shown.Where);
    }
    EXPECT_GT(topics, 500);
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts:\n" << faults.join(u'\n').toStdString();
}

} // namespace

} // namespace OneLanguageTest
