// Every module window as a person first meets it on a fresh installation,
// on a real X display: it opens
// unchanged (no "*"), named in the program's language, and lists what it
// needs as missing inputs, not as errors; its page tree holds no text
// twice and no field of its pages is without a label; the header's dates
// read in the format of the program's language.
// Pictures are left in the build's test-artefacts folder.
#include "automation/UServerStart.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/FormatSettings.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/YRKNavBar.h"
#include "core/windows/dmLanguage.h"
#include "tests/automation/WindowInUse.h"
#include "tests/PersonInput.h"

#include <QDate>
#include <QHash>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace ModuleWindowFreshDisplayTest {

namespace {

using namespace WindowInUse;

// The databases of a fresh installation, loaded as the server's start does.
struct TFreshInstallation {
    TFreshInstallation() { Loaded = UServerStart::LoadDatabases(); }
    TDataModuleLanguages Languages;
    QStringList Loaded;
};

std::unique_ptr<TFormFluvonMain> OpenFresh(TECalcKind Kind) {
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    const TClassInfo* info = CalcTypes::CalcFormClass(Kind);
    if (!info) return nullptr;
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    if (!window) return nullptr;
    window->show();
    window->activateWindow();
    if (!WindowInUse::WaitFor([&window] { return window->isActiveWindow(); })) return nullptr;
    return window;
}

void CloseUnchanged(std::unique_ptr<TFormFluvonMain>& Window) {
    Window->SetDataChanged(false);
    QPointer<TFormFluvonMain> alive(Window.get());
    Window->close();
    WindowInUse::WaitFor([&alive] { return !alive || !alive->isVisible(); });
    if (!alive) Window.release();
    Window.reset();
}

QListWidget* MessageList(TFormFluvonMain& Window) {
    return Window.CalcMessager1 ? Window.CalcMessager1->findChild<QListWidget*>(
                                      QStringLiteral("ListBoxError"))
                                : nullptr;
}

// The message list shows the container's messages after its refresh delay,
// once no refresh is pending; a second refresh may follow from what the
// first calculation left queued, so the list counts as shown once the
// queued events are handled and still no refresh is pending.
void WaitForMessageList(TFormFluvonMain& Window) {
    QListWidget* list = MessageList(Window);
    const TCalcMessageContainer* container = Window.CalcMessageContainer;
    const QTimer* refresh = Window.CalcMessager1 ? Window.CalcMessager1->Timer() : nullptr;
    const auto shown = [&] {
        return list && container && refresh && !refresh->isActive() &&
               (list->count() > 0 || container->GetMessageCount() == 0);
    };
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(TestWait::For(shown, "the message list refreshed"));
        QApplication::processEvents();
    }
}

bool IsError(tCalcMessageType Type) {
    return Type == cmCalculationError || Type == cmOutOfBounds || Type == cmFatalWarning;
}

TEST(ModuleWindowFreshOnDisplay, EveryKindOpensUnchangedInGermanAndListsMissingInputsNotErrors) {
    FLUVON_RUN_ON_X_DISPLAY();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrNo); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    TFreshInstallation installation;
    int opened = 0;
    for (int k = 0; k <= int(BasicDecl::MaxCalcKind); ++k) {
        const auto kind = static_cast<TECalcKind>(k);
        std::unique_ptr<TFormFluvonMain> window = OpenFresh(kind);
        if (!window) continue;
        ++opened;
        SCOPED_TRACE(window->metaObject()->className());
        WaitForMessageList(*window);
        WindowInUse::Picture(*window, QStringLiteral("fresh-kind%1").arg(k + 1));
        const QString title = window->windowTitle();
        EXPECT_FALSE(title.contains(u'*')) << title.toStdString();
        EXPECT_FALSE(window->GetDataChanged());
        // The module is named as the program's language names it, not by
        // its identity.
        EXPECT_TRUE(title.startsWith(CalcTypes::ShownModuleCaption(kind))) << title.toStdString();
        if (CalcTypes::ShownModuleCaption(kind) != CalcTypes::CalcModuleCaption(kind))
            EXPECT_FALSE(title.contains(CalcTypes::CalcModuleCaption(kind))) << title.toStdString();
        const TCalcMessageContainer* container = window->CalcMessageContainer;
        ASSERT_NE(container, nullptr);
        int missing = 0;
        for (int32_t i = 0; i < container->GetMessageCount(); ++i) {
            const TCalcMessage* message = container->GetMessageItem(i);
            if (message->GetMessageType() == cmMissingParameter) ++missing;
            EXPECT_FALSE(IsError(message->GetMessageType()))
                << message->GetNo() << " " << message->GetMessageText().toStdString();
        }
        // What a new calculation needs is said (the material window needs
        // nothing: it shows the first material of its database).
        if (kind != ckMaterials) EXPECT_GT(missing, 0) << "no missing input named";
        CloseUnchanged(window);
    }
    EXPECT_EQ(opened, 26);
}

// The texts a person reads in the page tree: the visible pages and the
// entries of their sections.
QStringList TreeTexts(TYRKdxNavBar& Tree) {
    QStringList texts;
    for (int g = 0; g < Tree.GroupCount(); ++g) {
        const TNavBarGroup* group = Tree.Group(g);
        if (!group || !Tree.GroupVisible(g)) continue;
        texts << group->Caption;
        for (int l = 0; l < group->LinkCount(); ++l)
            if (const TNavBarLink* link = group->Link(l); link && link->Item)
                texts << link->Item->Caption;
    }
    return texts;
}

// Every window's tree holds each text once, on every page as the window
// first shows it; every field a page shows has a label; the full view's
// header dates read as the program's language writes dates.
TEST(ModuleWindowFreshOnDisplay, TreesHoldEachTextOnceAndEveryFieldHasALabel) {
    FLUVON_RUN_ON_X_DISPLAY();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrNo); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    TFreshInstallation installation;
    // The program runs in German: the dates of the header read so.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QRegularExpression germanDate(QStringLiteral(R"(^\d\d\.\d\d\.\d{4})"));
    for (int k = 0; k <= int(BasicDecl::MaxCalcKind); ++k) {
        std::unique_ptr<TFormFluvonMain> window = OpenFresh(static_cast<TECalcKind>(k));
        if (!window) continue;
        SCOPED_TRACE(window->metaObject()->className());
        ASSERT_NE(window->dxNavBarGroups, nullptr);
        for (int p = 0; p < window->PageControlDialog->count(); ++p) {
            window->PageControlDialog->setCurrentIndex(p);
            QApplication::processEvents();
            QWidget* page = window->PageControlDialog->widget(p);
            if (!page->isVisibleTo(window.get()) && window->PageControlDialog->currentIndex() != p)
                continue;
            SCOPED_TRACE(window->PageControlDialog->tabText(p).toStdString());
            for (TCalcNumContainer* field : page->findChildren<TCalcNumContainer*>()) {
                if (!field->isVisibleTo(window.get())) continue;
                // In a grid a row reads its short caption; elsewhere a field
                // has its long caption or, beside a switch, its short one.
                const bool inGrid = ItemControls::CalcControlGridOf(field) != nullptr;
                const QString label =
                    inGrid ? field->ShortCaption() : field->LongCaption() + field->ShortCaption();
                EXPECT_FALSE(label.trimmed().isEmpty())
                    << field->CalcItemName().toStdString() << " has no label";
            }
        }
        window->PageControlDialog->setCurrentIndex(0);
        QApplication::processEvents();
        window->dxNavBarGroups->RefreshStructure(nullptr, false);
        const QStringList texts = TreeTexts(*window->dxNavBarGroups);
        QSet<QString> seen;
        for (const QString& text : texts) {
            EXPECT_FALSE(seen.contains(text)) << "twice in the tree: " << text.toStdString();
            seen.insert(text);
        }
        // The header's dates in the full view, beside author and revisor.
        window->SetDetailLevel(dlHigh);
        QApplication::processEvents();
        int dates = 0;
        for (TFQCalcEdit* edit : window->findChildren<TFQCalcEdit*>()) {
            if (!edit->CalcItem() || !edit->isVisibleTo(window.get())) continue;
            const QString name = edit->CalcItem()->Name();
            if (name != QLatin1String("WhenCreated") && name != QLatin1String("WhenModified"))
                continue;
            ++dates;
            // A new calculation is made today; the material window shows
            // a stored material, with the dates it was stored under.
            if (k == ckMaterials)
                EXPECT_TRUE(edit->text().isEmpty() || germanDate.match(edit->text()).hasMatch())
                    << "[" << edit->text().toStdString() << "]";
            else
                EXPECT_TRUE(edit->text().startsWith(today)) << "[" << edit->text().toStdString() << "]";
        }
        if (k == ckHeatExchanger) EXPECT_EQ(dates, 2);
        WindowInUse::Picture(*window, QStringLiteral("fresh-full-kind%1").arg(k + 1));
        window->SetDetailLevel(dlLow);
        CloseUnchanged(window);
    }
}

// A text a person reads that is an item's identifier where the item has a
// caption or symbol of its own ("DiP" for the field labelled "Di2").
bool ShowsIdentifier(const QString& Text, const TCalcItem* Item) {
    if (!Item || Item->Name().isEmpty() || Text.trimmed() != Item->Name()) return false;
    return Item->GetShortCaption() != Item->Name() && Item->GetCaption() != Item->Name();
}

// Every window names its items as it shows them: no tree entry is an
// identifier glued from words ("EnterDi"), no label an item's identifier,
// no message names an item by its identifier, and a request for an input
// shown on a page names it by the symbol or caption its field shows; the
// numbers of the fields read in the program's number format.
TEST(ModuleWindowFreshOnDisplay, WindowsNameTheirItemsAsTheyShowThem) {
    FLUVON_RUN_ON_X_DISPLAY();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrNo); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    TFreshInstallation installation;
    // A word glued from words, as identifiers are and captions are not.
    const QRegularExpression glued(QStringLiteral(R"(^[A-Za-z]*[a-z][A-Z][A-Za-z0-9]*$)"));
    const TFormatSettings& format = Rtl::FormatSettings();
    const QRegularExpression number(
        QStringLiteral(R"(^-?\d{1,3}(%1\d{3})*(%2\d+)?([eE][-+]?\d+)?$|^-?\d+(%2\d+)?([eE][-+]?\d+)?$)")
            .arg(QRegularExpression::escape(QString(format.ThousandSeparator)),
                 QRegularExpression::escape(QString(format.DecimalSeparator))));
    for (int k = 0; k <= int(BasicDecl::MaxCalcKind); ++k) {
        std::unique_ptr<TFormFluvonMain> window = OpenFresh(static_cast<TECalcKind>(k));
        if (!window) continue;
        SCOPED_TRACE(window->metaObject()->className());
        WaitForMessageList(*window);
        // The fields of every page as the window shows them, by item.
        QHash<const TCalcItem*, QStringList> shownAs;
        for (int p = 0; p < window->PageControlDialog->count(); ++p) {
            QWidget* page = window->PageControlDialog->widget(p);
            for (TCalcNumContainer* field : page->findChildren<TCalcNumContainer*>()) {
                if (!field->isVisibleTo(window.get()) || !field->CalcItem()) continue;
                const bool inGrid = ItemControls::CalcControlGridOf(field) != nullptr;
                for (const QString& label :
                     inGrid ? QStringList{field->ShortCaption()}
                            : QStringList{field->LongCaption(), field->ShortCaption()}) {
                    if (label.trimmed().isEmpty()) continue;
                    EXPECT_FALSE(ShowsIdentifier(label, field->CalcItem()))
                        << "label " << label.toStdString();
                    shownAs[field->CalcItem()] << label.trimmed();
                }
                if (TCalcNumEdit* edit = field->CalcNumEdit();
                    edit && edit->isVisibleTo(window.get()) && !edit->text().isEmpty())
                    EXPECT_TRUE(number.match(edit->text().trimmed()).hasMatch())
                        << field->CalcItemName().toStdString() << " reads ["
                        << edit->text().toStdString() << "]";
            }
        }
        for (const QString& text : TreeTexts(*window->dxNavBarGroups))
            EXPECT_FALSE(glued.match(text).hasMatch()) << "tree entry " << text.toStdString();
        const TCalcMessageContainer* container = window->CalcMessageContainer;
        ASSERT_NE(container, nullptr);
        for (int32_t i = 0; i < container->GetMessageCount(); ++i) {
            const TCalcMessage* message = container->GetMessageItem(i);
            const QString text = message->GetMessageText();
            std::vector<TCalcItem*> items = message->GetCalcItems();
            items.push_back(message->GetCalcItem());
            for (TCalcItem* item : items) {
                if (!item) continue;
                TCalcItem* named = CompCalcLink::Representative(item);
                // The identifier as a word of its own in the text.
                const QRegularExpression word(
                    QStringLiteral(R"((^|[^\w,])%1($|[^\w,]))")
                        .arg(QRegularExpression::escape(named->Name())));
                if (named->GetShortCaption() != named->Name() &&
                    named->GetCaption() != named->Name())
                    EXPECT_FALSE(word.match(text).hasMatch())
                        << "message " << text.toStdString() << " names " << named->Name().toStdString();
                // A request for an input names the input as its field shows it.
                const QStringList labels = shownAs.value(named);
                if (labels.isEmpty() || message->GetMessageType() != cmMissingParameter) continue;
                bool said = false;
                for (const QString& label : labels) said = said || text.contains(label);
                EXPECT_TRUE(said) << "message " << text.toStdString() << " does not name "
                                  << labels.join(QStringLiteral(" / ")).toStdString();
            }
        }
        CloseUnchanged(window);
    }
}

// A medium's name typed as the picker shows it takes that medium: "Wasser"
// is water, not the first substance whose name begins so (hydrogen).
TEST(ModuleWindowFreshOnDisplay, AMediumTypedAsThePickerNamesItIsTaken) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrNo); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    TFreshInstallation installation;
    for (const TECalcKind kind : {ckControlValves, ckSubstances}) {
        std::unique_ptr<TFormFluvonMain> window = OpenFresh(kind);
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->metaObject()->className());
        QWidget* page = window->PageControlDialog->currentWidget();
        for (const char* typed : {"Wasser", "Pulpe", "Luft"}) {
            WindowInUse::ClickAndType(*page, "Fluidname", QString::fromUtf8(typed));
            TCalcNumContainer* field = WindowInUse::FieldOf(*page, QStringLiteral("Fluidname"));
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(WindowInUse::WaitFor(
                [field, typed] { return field->CalcItem()->GetText() == QLatin1String(typed); }))
                << typed << " became " << field->CalcItem()->GetText().toStdString();
        }
        WindowInUse::Picture(*window, QStringLiteral("medium-typed-kind%1").arg(int(kind) + 1));
        CloseUnchanged(window);
    }
}

} // namespace

} // namespace ModuleWindowFreshDisplayTest
