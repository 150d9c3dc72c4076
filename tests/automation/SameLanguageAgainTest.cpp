// "Ok" in "Spracheinstellungen" without a change applies the language the
// program already shows: the open control-valve window translates its
// document and calculates it again, and the person's water case keeps its
// results, gains no message and keeps the entries of its page tree.
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/database/CDS.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FFluvon.h"
#include "core/windows/FLanguages.h"
#include "core/windows/YRKNavBar.h"
#include "core/windows/dmLanguage.h"
#include "tests/core/windows/LanguageTestDictionary.h"

#include <QAction>
#include <QApplication>
#include <QMap>
#include <QPushButton>
#include <QScopeGuard>
#include <QStringList>

#include "tests/automation/CaseLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SameLanguageAgainTest {

namespace {

std::string Text(const QString& S) {
    return S.toStdString();
}

// What a person sees of the document: the text of every item of every
// module (the document's own values to 15 digits), the messages that ask
// for something or report a failure, with the module and the items they sit
// on, and the entries of the page tree. Notes (hints) are left out: which
// module posts them depends on the order the modules calculate in.
struct TSeen {
    QMap<QString, QString> Values;
    QStringList Messages;
    QStringList Tree;
};

TSeen Seen(TFormFluvonMain& Window, TSuperCalcModule& Document) {
    TSeen seen;
    for (const TCalcItemEntry& e : Document.GetCalcItems()) {
        auto* p = qobject_cast<TCalcParameter*>(e.Item);
        if (!p) continue;
        const Extended v = p->GetValue();
        seen.Values.insert(e.Name, MathUtil::IsNA(v) ? QStringLiteral("n/a")
                                                     : QString::number(double(v), 'g', 15));
    }
    for (TCalcItem* item : Document.findChildren<TCalcItem*>()) {
        QString key = item->Name();
        for (QObject* o = item->parent(); o && o != &Document; o = o->parent())
            key = o->objectName() + u'.' + key;
        seen.Values.insert(QStringLiteral("text of ") + key, item->GetText());
    }
    if (TCalcMessageContainer* messages = Window.CalcMessageContainer)
        for (int32_t i = 0; i < messages->GetMessageCount(); ++i) {
            const TCalcMessage* m = messages->GetMessageItem(i);
            if (m->GetMessageType() >= cmHint) continue;
            QString line = m->GetCalcModule() ? m->GetCalcModule()->objectName() : QString();
            for (TCalcItem* item : m->GetCalcItems())
                if (item) line += u' ' + item->Name() + u'=' + item->GetText();
            seen.Messages << line + QStringLiteral(": ") + m->GetMessageText();
        }
    if (const TYRKdxNavBar* tree = Window.dxNavBarGroups)
        for (int g = 0; g < tree->GroupCount(); ++g) {
            const TNavBarGroup* group = tree->Group(g);
            if (!group || !tree->GroupVisible(g)) continue;
            seen.Tree << group->Caption;
            for (int l = 0; l < group->LinkCount(); ++l)
                if (const TNavBarLink* link = group->Link(l); link && link->Item)
                    seen.Tree << QStringLiteral("  ") + link->Item->Caption;
        }
    return seen;
}

using CaseLines::TypeLines;

TEST(SameLanguageAgain, OkWithoutAChangeLeavesTheControlValveDocumentAsItWas) {
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrOk); });
    std::unique_ptr<TDataModuleLanguages> own;
    TDataModuleCDSSubstance* substances = CDSSubstances::CDSSubstance();
    const int32_t substanceLanguage = substances ? substances->LanguageNo() : -1;
    // The tests after this one find the languages as they were: no module of
    // this test's, no settings stored by "Ok", the substances' names in their language.
    const auto restore = qScopeGuard([&] {
        YRKComCtrls::SetMessageDlgHook({});
        FFluvon::SetLanguageCommandHook(nullptr);
        own.reset();
        LanguageTest::ClearSettings();
        if (substances) substances->SetLanguageNo(substanceLanguage);
    });
    if (!dmLanguage::DataModuleLanguages()) own = std::make_unique<TDataModuleLanguages>();
    TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
    ASSERT_NE(languages, nullptr);
    // As at the program's start: the databases number their languages in the
    // material database's table and take the program's language.
    languages->SetLanguagesTable(CDS::DataModuleMaterial()->FluvonLanguages);
    languages->UpdateAvailableLanguages();
    for (const auto& check : dmLanguage::LanguageChecks())
        if (check) check();
    if (substances) substances->InitializeExtSubstancesList();
    const TClassInfo* info = CalcTypes::CalcFormClass(ckControlValves);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    ASSERT_NE(window, nullptr);
    window->resize(1400, 1000);
    window->show();
    QApplication::processEvents();
    auto* document = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
    ASSERT_NE(document, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeLines(*document, "Fluidname\tWasser\nt1\t20\nP1\t10\np2\t6\n"
                                                 "qm\t36000\n"));
    QApplication::processEvents();
    const TSeen before = Seen(*window, *document);
    for (const char* name : {"Rho1", "Pv1", "Eta1"})
        ASSERT_NE(before.Values.value(QLatin1String(name)), QStringLiteral("n/a")) << name;

    // What the dialog's "Ok" does, the dialog left as it opened.
    FFluvon::SetLanguageCommandHook([languages](QWidget* Parent) {
        TFormLangageOptions dialog(*languages, Parent);
        dialog.ButtonOk()->click();
        return dialog.LanguageChanged();
    });
    QAction* language = window->FrameAction(QStringLiteral("ActionLanguage"));
    ASSERT_NE(language, nullptr);
    language->trigger();
    QApplication::processEvents();

    const TSeen after = Seen(*window, *document);
    EXPECT_EQ(after.Messages, before.Messages);
    EXPECT_EQ(after.Tree, before.Tree);
    EXPECT_FALSE(before.Tree.isEmpty());
    for (auto it = before.Values.cbegin(); it != before.Values.cend(); ++it)
        EXPECT_EQ(Text(after.Values.value(it.key())), Text(it.value())) << Text(it.key());
}

} // namespace

} // namespace SameLanguageAgainTest

