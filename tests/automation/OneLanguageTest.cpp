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
#include "base/help/UHelpProject.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/print/FQPrintManager.h"
#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/Fluvon.Print.Main.h"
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

#include <algorithm>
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

// The help pane's entries of a page as the help beside the program gives
// them: each group topic's table names each field once, with the caption of
// the field it leads to, and a label that is a word belongs to its own
// field's caption (not crossed with a neighbour's).
QStringList HelpPaneFaults(TFormFluvonMain& Window, QWidget* Page) {
    QStringList faults;
    const THelpProject* project = Window.HelpProject();
    if (!project) return {QStringLiteral("no help project")};
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Hilfe/Source/");
    const auto read = [&folder](const QString& Topic) {
        QFile file(folder + Topic);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    };
    const QString pageTopic = project->FNOfId(Window.GetHelpContext(Page));
    const QString pageHtml = read(pageTopic);
    if (pageHtml.isEmpty()) return {QStringLiteral("no topic \"%1\" of the page").arg(pageTopic)};
    const QString topicFolder = QFileInfo(pageTopic).path() + u'/';
    for (const QString& link : ShownTexts::HelpLinks(pageHtml)) {
        const QString group = topicFolder + link;
        const QList<ShownTexts::THelpEntry> entries = ShownTexts::HelpEntries(read(group));
        QStringList names;
        for (const ShownTexts::THelpEntry& e : entries) names << e.Name;
        QSet<QString> seen;
        for (const ShownTexts::THelpEntry& e : entries) {
            const QString where = QStringLiteral("%1 \"%2\"").arg(group, e.Name);
            if (seen.contains(e.Name + u'\t' + e.Symbol)) faults << where + QStringLiteral(" twice");
            seen.insert(e.Name + u'\t' + e.Symbol);
            auto* field = Window.findChild<TCalcNumContainer*>(e.Field);
            if (!field || !field->CalcItem()) {
                faults << where + QStringLiteral(" leads to no field ") + e.Field;
                continue;
            }
            const TCalcItem* item = field->CalcItem();
            QString caption = item->GetCaption();
            if (caption.isEmpty() || caption == item->Name()) caption = item->GetShortCaption();
            // The topic is HTML: runs of spaces read as one.
            caption = caption.simplified();
            const QString name = e.Name.simplified();
            if (name != caption && !name.startsWith(caption + QStringLiteral(" (")))
                faults << where + QStringLiteral(" names the field \"%1\"").arg(caption);
            const QString fieldTopic =
                QFileInfo(project->FNOfId(Window.GetHelpContext(field))).fileName();
            if (e.Topic != fieldTopic)
                faults << where + QStringLiteral(" leads to %1, its field's topic is %2").arg(e.Topic, fieldTopic);
            QStringList others = names;
            others.removeAll(e.Name);
            if (ShownTexts::CrossedLabel(field->ShortCaption(), e.Name, others))
                faults << where + QStringLiteral(" labelled \"%1\" in the window").arg(field->ShortCaption());
        }
    }
    return faults;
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
    QStringList helpFaults;
    {
        // The questions a page asks as it is shown are read too.
        TCommandWalk pages(*window, texts);
        for (int p = 0; p < window->PageControlDialog->count(); ++p) {
            window->PageControlDialog->setCurrentIndex(p);
            QCoreApplication::processEvents();
            window->RefreshHelp(window->PageControlDialog->currentWidget());
            texts.Widgets(window.get());
            for (const QString& fault :
                 HelpPaneFaults(*window, window->PageControlDialog->currentWidget()))
                helpFaults << QStringLiteral("page %1: %2").arg(p).arg(fault);
            for (TCalcNumContainer* field :
                 window->PageControlDialog->currentWidget()->findChildren<TCalcNumContainer*>())
                if (auto* names = qobject_cast<TFluidDataMultiSwitch*>(field->CalcItem()))
                    if (const TStringList* values = names->GetTranslatedValueList())
                        for (int i = 0; i < values->Count(); ++i) media.insert(values->Strings(i));
        }
        ShownTexts::MenusAndBars(*window, texts);
        pages.Run(cNotRun, {QStringLiteral("ActionNav")});
    }
    // The printout as the PDF export composes it: its header names the
    // kind in German, and each of its texts is read as the window's are.
    if (TFQPrintManager* print = window->PreparedPrintManager()) {
        const std::unique_ptr<TCalcPrint> composed = print->Compose();
        EXPECT_NE(composed, nullptr);
        QStringList printed;
        static const std::vector<std::unique_ptr<TPageElements>> none;
        for (const auto& page : composed ? composed->PageList() : none)
            for (int32_t i = 0; i < page->ElementCount(); ++i)
                if (const auto* label = dynamic_cast<const TLabelElement*>(page->Elements(i)))
                    printed << label->Text;
        // The caption the pages are printed and the PDF titled with.
        printed << print->PrintCaption();
        for (const QString& text : printed) texts.Add(text, QStringLiteral("printout"));
        EXPECT_TRUE(print->PrintCaption().startsWith(CalcTypes::ShownModuleCaption(kind)))
            << "the printout is headed \"" << print->PrintCaption().toStdString() << "\", not by \""
            << CalcTypes::ShownModuleCaption(kind).toStdString() << '"';
        // A label's tail cut off where it did not fit ("-" stands for a unit).
        for (const QString& text : printed)
            if (!text.trimmed().isEmpty() &&
                std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }) &&
                std::any_of(text.begin(), text.end(), [](QChar c) { return QStringView(u"()[],.;:").contains(c); }))
                ADD_FAILURE() << "a printed line of punctuation only: \"" << text.toStdString() << '"';
    }
    const QStringList faults =
        ShownTexts::Faults(texts, [&](const TShown& Shown) { return IsDatabaseName(Shown, media); });
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts of "
                                  << CalcTypes::ShownModuleCaption(kind).toStdString() << ":\n"
                                  << faults.join(u'\n').toStdString();
    helpFaults.removeDuplicates();
    EXPECT_TRUE(helpFaults.isEmpty()) << helpFaults.size() << " entries of the help pane of "
                                      << CalcTypes::ShownModuleCaption(kind).toStdString() << ":\n"
                                      << helpFaults.join(u'\n').toStdString();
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
