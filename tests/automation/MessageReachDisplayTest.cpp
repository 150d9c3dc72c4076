// Messages that ask for a missing input lead to it, on a real X display: in
// the fresh window of each kind the message list links every such message to
// a field the window can bring into view, and in the tank window a click on
// each message and one on its link focus the field of the input asked for,
// also after the field left before was calculated again; after entries (a
// value typed into each field of the first page in turn, and the entries of
// a case in six windows) every such message still leads to a field in view
// and names it as the field is labelled.
// Pictures are left in the build's test-artefacts folder.
#include "automation/UServerStart.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControls.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/dmLanguage.h"
#include "tests/automation/WindowInUse.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace MessageReachDisplayTest {

namespace {

// "Bitte geben Sie einen Wert fuer %s ein."
constexpr int32_t cMissingInputMessage = 101;

std::unique_ptr<TFormFluvonMain> OpenFreshWindow(TECalcKind Kind) {
    const TClassInfo* info = CalcTypes::CalcFormClass(Kind);
    if (!info) return nullptr;
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    if (!window) return nullptr;
    window->show();
    window->activateWindow();
    if (!WindowInUse::WaitFor([&window] { return window->isActiveWindow(); })) return nullptr;
    window->CalcMessager1->Refresh();
    return window;
}

// The missing-input messages of the window's list whose links lead to no
// field the window can bring into view.
// With CheckNames also those whose text does not name the input as its own
// field (the link to the item of its name) is labelled.
QStringList UnreachedInputs(TFormFluvonMain& Window, bool CheckNames = false) {
    TCalcMessager& messager = *Window.CalcMessager1;
    // Every message, as the line "more messages" shows them.
    messager.SetSmartHideHints(false);
    messager.Refresh();
    QStringList unreached;
    for (int32_t row = 0; row < messager.ListBoxError->count(); ++row) {
        const TCalcMessage* message = messager.LineMessage(row);
        if (!message || message->GetNo() != cMissingInputMessage) continue;
        messager.ListBoxError->setCurrentRow(row);
        messager.ListBoxErrorClick(messager.ListBoxError);
        bool reached = false;
        // A link to the input named (or to the document's item of its name).
        const QString named = message->GetCalcItem() ? message->GetCalcItem()->Name() : QString();
        for (int32_t link = 0; link < messager.ListBoxLinkII->count() && !reached; ++link)
            if (const tErrorLink* line = messager.LinkOfLine(link))
                reached = line->fCalcItem &&
                          line->fCalcItem->Name().compare(named, Qt::CaseInsensitive) == 0 &&
                          line->fWinControl &&
                          ExtCalcControls::MakeControlVisible(line->fWinControl, true, false);
        // An input that follows from others (a total flow from the flows of
        // its phases) leads to those.
        bool ownLink = false;
        for (int32_t link = 0; link < messager.ListBoxLinkII->count(); ++link)
            if (const tErrorLink* line = messager.LinkOfLine(link); line && line->fCalcItem)
                ownLink = ownLink || line->fCalcItem->Name().compare(named, Qt::CaseInsensitive) == 0;
        for (int32_t link = 0; link < messager.ListBoxLinkII->count() && !reached && !ownLink; ++link)
            if (const tErrorLink* line = messager.LinkOfLine(link))
                reached = line->fWinControl &&
                          ExtCalcControls::MakeControlVisible(line->fWinControl, true, false);
        // The message names the input as its own field is labelled.
        if (reached && CheckNames) {
            TCalcItem* field = nullptr;
            for (int32_t link = 0; link < messager.ListBoxLinkII->count() && !field; ++link)
                if (const tErrorLink* line = messager.LinkOfLine(link);
                    line && line->fCalcItem && line->fWinControl &&
                    line->fCalcItem->Name().compare(named, Qt::CaseInsensitive) == 0)
                    field = line->fCalcItem;
            if (field) {
                const QString symbol = field->GetShortCaption(), caption = field->GetCaption();
                const QString text = message->GetMessageText();
                // As a word of its own: "DiP" does not name the field "Di".
                const auto names = [&text](const QString& Label) {
                    return !Label.isEmpty() &&
                           text.contains(QRegularExpression(
                               QStringLiteral("(?<!\\w)%1(?!\\w)")
                                   .arg(QRegularExpression::escape(Label))));
                };
                if (!names(symbol) && !names(caption))
                    unreached << QStringLiteral("%1 (%2; the field reads \"%3\")")
                                     .arg(text, named, symbol.isEmpty() ? caption : symbol);
            }
        }
        if (!reached) {
            QStringList linked;
            for (int32_t link = 0; link < messager.ListBoxLinkII->count(); ++link)
                if (const tErrorLink* line = messager.LinkOfLine(link); line && line->fCalcItem)
                    linked << line->fCalcItem->Name();
            unreached << QStringLiteral("%1 (%2; links %3)")
                             .arg(message->GetMessageText(), named, linked.join(u','));
        }
    }
    return unreached;
}

// Windows whose fresh messages still name an input no field in view shows
// (docs/limits.md lists them); none at present.
const std::set<TECalcKind> cStillOutOfView{};

TEST(MessageReachOnDisplay, EveryMissingInputOfAFreshWindowLeadsToAFieldInView) {
    FLUVON_RUN_ON_X_DISPLAY();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrOk); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    int windows = 0;
    for (int k = 0; k <= int(ckProConst); ++k) {
        const auto kind = TECalcKind(k);
        std::unique_ptr<TFormFluvonMain> window = OpenFreshWindow(kind);
        if (!window) continue;
        ++windows;
        const QString name = QString::fromUtf16(BasicDecl::C_RegClassName[kind]);
        const QStringList unreached = UnreachedInputs(*window);
        if (cStillOutOfView.contains(kind)) {
            // Listed in docs/limits.md; a window that no longer does is taken off.
            EXPECT_FALSE(unreached.isEmpty()) << name.toStdString() << " leads to every input now";
            continue;
        }
        EXPECT_TRUE(unreached.isEmpty()) << name.toStdString() << ": "
                                         << unreached.join(u"; ").toStdString();
    }
    EXPECT_GE(windows, 26);
}

TEST(MessageReachOnDisplay, AClickOnAMessageAndOnItsLinkFocusesTheTankWindowsInput) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    WindowInUse::TAnsweredBoxes boxes(mrOk);
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    std::unique_ptr<TFormFluvonMain> window = OpenFreshWindow(ckDepressure);
    ASSERT_NE(window, nullptr);
    TCalcMessager& messager = *window->CalcMessager1;
    int clicked = 0;
    for (int32_t row = 0; row < messager.ListBoxError->count(); ++row) {
        const TCalcMessage* message = messager.LineMessage(row);
        if (!message || message->GetNo() != cMissingInputMessage) continue;
        const QRect line = messager.ListBoxError->visualItemRect(messager.ListBoxError->item(row));
        if (!messager.ListBoxError->viewport()->rect().contains(line)) continue;
        SCOPED_TRACE(message->GetMessageText().toStdString());
        ASSERT_TRUE(PersonInput::Click(messager.ListBoxError->viewport(), line.center()));
        ASSERT_TRUE(WindowInUse::WaitFor([&] { return messager.ListBoxError->currentRow() == row; }));
        PersonInput::Settle();
        ASSERT_GT(messager.ListBoxLinkII->count(), 0);
        const tErrorLink* link = messager.LinkOfLine(0);
        ASSERT_NE(link, nullptr);
        TCalcItem* item = link->fCalcItem;
        QListWidget* links = messager.ListBoxLinkII;
        ASSERT_TRUE(PersonInput::Click(links->viewport(),
                                       links->visualItemRect(links->item(0)).center()));
        // The focus is in a field of the input asked for, on the page shown.
        EXPECT_TRUE(WindowInUse::WaitFor([&] {
            QWidget* focus = QApplication::focusWidget();
            for (QWidget* w = focus; w; w = w->parentWidget())
                if (auto* field = qobject_cast<TCalcNumContainer*>(w))
                    return field->CalcItemName().compare(item->Name(), Qt::CaseInsensitive) == 0 &&
                           field->isVisible();
            return false;
        })) << item->Name().toStdString() << " focus in "
            << [] {
                   for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
                       if (auto* field = qobject_cast<TCalcNumContainer*>(w))
                           return field->CalcItemName().toStdString();
                   return std::string("no field");
               }();
        ++clicked;
        if (row == 0) WindowInUse::Picture(*window, QStringLiteral("tank-message-followed"));
    }
    EXPECT_GT(clicked, 2);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

using WindowInUse::Enter;
using WindowInUse::TEntry;

// After the entries a person makes, every message that asks for an input
// leads to a field in view and names it as the field is labelled: the
// orifice's pipe entered by class and size, the surge's valve, the
// condenser's cooling flow, the level's leg media from the database, the
// control valve's liquid case (its valve factors), and the sizing window, whose look-up of standard dimensions asked for "DiP" while
// the window labels the inner diameter "Di".
TEST(MessageReachOnDisplay, MissingInputsAfterEntriesLeadToTheirFieldsByTheirLabels) {
    FLUVON_RUN_ON_X_DISPLAY();
    WindowInUse::TAnsweredBoxes boxes(mrOk);
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    struct TCase {
        TECalcKind Kind;
        std::initializer_list<TEntry> Entries;
    };
    const TCase cases[] = {
        {ckOrificePlates,
         {{"Fluidname", "Methanol"}, {"T1", "20"}, {"P1", "10"}, {"Qm", "1000"}, {"EnterDi", "0"},
          {"PipeClass", "1"}, {"DN", "5"}, {"PN", "2"}}},
        {ckPressureSurge,
         {{"Fluidname", "Methanol"}, {"T1", "20"}, {"P1", "10"}, {"Qv", "10"}, {"DN", "5"},
          {"L", "100"}}},
        {ckCondenser,
         {{"Fluidname", "Methanol"}, {"Fluidname2", "Methanol"}, {"P1", "10"}, {"T1", "20"},
          {"P12", "1"}, {"T12", "120"}, {"QmD", "1000"}}},
        {ckLevel,
         {{"Fluidname", "Methanol"}, {"T1", "20"}, {"P1", "10"}, {"FluidnameH", "Methanol"},
          {"FluidnameL", "Methanol"}, {"tHLeg", "20"}, {"tLLeg", "20"}}},
        {ckSizing, {{"Fluidname", "Methanol"}, {"T1", "20"}, {"L", "100"}}},
        {ckControlValves,
         {{"Fluidname", "Methanol"}, {"T1", "20"}, {"P1", "10"}, {"p2", "6"}, {"Qm", "36000"}}},
    };
    for (const TCase& c : cases) {
        const QString name = QString::fromUtf16(BasicDecl::C_RegClassName[c.Kind]);
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<TFormFluvonMain> window = OpenFreshWindow(c.Kind);
        ASSERT_NE(window, nullptr);
        Enter(*window, c.Entries);
        const QStringList unreached = UnreachedInputs(*window, true);
        EXPECT_TRUE(unreached.isEmpty()) << unreached.join(u"; ").toStdString();
        WindowInUse::Picture(*window, QStringLiteral("messages-after-entries-") + name);
    }
}

// In each window, after each value typed into an empty field of its first
// page, the messages that ask for an input lead to a field in view that bears
// the name they give.
TEST(MessageReachOnDisplay, AfterEachValueTypedTheMissingInputsLeadToTheirFields) {
    FLUVON_RUN_ON_X_DISPLAY();
    WindowInUse::TAnsweredBoxes boxes(mrOk);
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    int typed = 0;
    for (int k = 0; k <= int(ckProConst); ++k) {
        const auto kind = TECalcKind(k);
        std::unique_ptr<TFormFluvonMain> window = OpenFreshWindow(kind);
        if (!window) continue;
        const QString name = QString::fromUtf16(BasicDecl::C_RegClassName[kind]);
        QWidget* page =
            window->PageControlDialog ? window->PageControlDialog->currentWidget() : window.get();
        std::set<QString> done;
        for (TCalcNumContainer* field : page->findChildren<TCalcNumContainer*>()) {
            auto* item = qobject_cast<TCalcParameter*>(field->CalcItem());
            TCalcNumEdit* edit = field->CalcNumEdit();
            if (!item || !edit || !edit->isVisibleTo(window.get()) || !edit->isEnabled() ||
                edit->isReadOnly() || qobject_cast<TCustomOutParameter*>(item) ||
                !edit->text().trimmed().isEmpty() || !done.insert(field->CalcItemName()).second)
                continue;
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QStringLiteral("10"));
            QTest::keyClick(edit, Qt::Key_Return);
            QApplication::processEvents();
            ++typed;
            const QStringList unreached = UnreachedInputs(*window, true);
            EXPECT_TRUE(unreached.isEmpty())
                << name.toStdString() << " after " << field->CalcItemName().toStdString() << ": "
                << unreached.join(u"; ").toStdString();
        }
    }
    EXPECT_GT(typed, 50);
}

} // namespace

} // namespace MessageReachDisplayTest
