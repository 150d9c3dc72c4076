#include "core/framework/CalcMessager.h"

#include "base/forms/DMImages.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKComCtrlsWidgets.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLink.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CalcMessagerTest {

namespace {

using CalcMessager::rsMoreMessages;

// A message of any kind, the kinds without class (cmNoLink, cmNoError) included.
class TKindMessage : public TCalcMessage {
public:
    TKindMessage(tCalcMessageType Kind, int32_t No, const QString& Text) {
        fMessageType = Kind;
        fNo = No;
        SetRawMessage(Text);
    }
};

// A module reporting to a container, a source binding its items to edits on a form.
struct TMessagerBench {
    TMessagerBench() {
        Module.SetCalcMessages(&Container);
        Source.SetLinkedCalcModule(&Module);
        Form.resize(400, 300);
    }
    ~TMessagerBench() { Links.clear(); }
    TMessagerBench(const TMessagerBench&) = delete;
    TMessagerBench& operator=(const TMessagerBench&) = delete;

    TCalcParameter* Item(const QString& Name, const QString& Caption = QString()) {
        auto* item = new TCalcParameter(&Module, qNoUnit);
        item->SetName(Name);
        item->SetCaption(Caption.isEmpty() ? Name : Caption);
        Module.AddCalcItem(item);
        return item;
    }
    QLineEdit* Bind(TCalcItem* Item, QWidget* Parent = nullptr) {
        auto* edit = new QLineEdit(Parent ? Parent : &Form);
        auto link = std::make_unique<TFieldCalcLink>();
        link->SetCalcSource(&Source);
        link->SetCalcItemName(Item->Name());
        link->SetWinControl(edit);
        Links.push_back(std::move(link));
        return edit;
    }
    void Post(TCalcMessageClass Class, int32_t No, TCalcItem* Item, const QString& Text,
              int32_t ModuleNo = -1, int32_t HelpContext = -1) {
        std::vector<TCalcItem*> items;
        if (Item) items.push_back(Item);
        Container.CreateMessage(Class, No, 0, {}, items, &Module, Text, ModuleNo, HelpContext);
    }
    void PostKind(tCalcMessageType Kind, int32_t No, const QString& Text) {
        TCalcMessage* message = new TKindMessage(Kind, No, Text);
        Container.AddCalcMessage(message);
    }

    TCalcMessageContainer Container;
    TCalcModule Module;
    TCalcSource Source;
    QWidget Form;
    std::vector<std::unique_ptr<TFieldCalcLink>> Links;
};

QStringList Lines(const tCustomCalcMessager& M) {
    QStringList lines;
    for (int32_t i = 0; i < M.ListBoxError->count(); ++i)
        lines << M.ListBoxError->item(i)->text();
    return lines;
}

QStringList LinkLines(const tCustomCalcMessager& M) {
    QStringList lines;
    for (int32_t i = 0; i < M.ListBoxLinkII->count(); ++i)
        lines << M.ListBoxLinkII->item(i)->text();
    return lines;
}

// Counts what the messager reports to its owner.
struct TEventCounter {
    explicit TEventCounter(tCustomCalcMessager& M) {
        M.OnErrorOccured = [this](QObject*) { ++Occured; };
        M.OnNoMoreErrors = [this](QObject*) { ++NoMore; };
    }
    int Occured = 0;
    int NoMore = 0;
};

// Answers the message boxes and remembers their texts.
class CalcMessagerDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Dialogs << c.Text;
            return TModalResult(mrOk);
        });
    }
    void TearDown() override { YRKComCtrls::SetMessageDlgHook({}); }
    QStringList Dialogs;
};

// The options are the process's; each test that changes them puts them back.
struct TMessagesCountScope {
    explicit TMessagesCountScope(int32_t Value) {
        UMainOptions::MainOptions()->SetMessagesCount(Value);
    }
    ~TMessagesCountScope() { UMainOptions::MainOptions()->SetMessagesCount(5); }
};

} // namespace

TEST(MainOptions, MessagesCountIsFiveAndAtLeastOne) {
    TMainOptions options;
    EXPECT_EQ(options.MessagesCount(), 5);
    options.SetMessagesCount(12);
    EXPECT_EQ(options.MessagesCount(), 12);
    options.SetMessagesCount(0);
    EXPECT_EQ(options.MessagesCount(), 1);
    options.SetMessagesCount(-7);
    EXPECT_EQ(options.MessagesCount(), 1);
    EXPECT_EQ(options.property("MessagesCount").toInt(), 1);
}

TEST(CalcMessager, EmptyContainerOnlySizesTheControlAndHeightFollowsTheLines) {
    TMessagerBench bench;
    TCalcMessager messager;
    // Uncut, so that more than six lines can be listed.
    messager.SetSmartHideHints(false);
    TEventCounter events(messager);
    messager.SetAutoSize(true);
    messager.SetMessageContainer(&bench.Container);
    messager.Refresh();
    EXPECT_EQ(messager.height(), 0);
    EXPECT_TRUE(messager.GetEmpty());
    EXPECT_EQ(events.Occured + events.NoMore, 0);

    // Client height: the lines (at most six), the bottom strip and 6.
    for (int32_t lines : {1, 3, 6, 9}) {
        while (bench.Container.GetMessageCount() < lines)
            bench.Post(tceCalculationError::ClassType(), bench.Container.GetMessageCount() + 1,
                       nullptr, QStringLiteral("Fehler %1").arg(bench.Container.GetMessageCount()));
        messager.Refresh();
        ASSERT_EQ(messager.GetNoOfMessages(), lines);
        EXPECT_EQ(messager.height(), std::min(lines, 6) * 17 + 5 + 6) << lines;
    }
    bench.Container.RemoveAllMessages();
    messager.Refresh();
    EXPECT_EQ(messager.height(), 0);
    EXPECT_EQ(events.NoMore, 1);
}

TEST(CalcMessager, LongListsEndWithTheMoreLineUntilClickedOrPrinted) {
    const TMessagesCountScope count(10);
    TMessagerBench bench;
    for (int32_t i = 0; i < 60; ++i)
        bench.Post(tCalcWarning::ClassType(), i + 1, nullptr, QStringLiteral("Warnung %1").arg(i));
    TCalcMessager messager;
    TEventCounter events(messager);
    messager.SetMessageContainer(&bench.Container);
    messager.Refresh();
    ASSERT_EQ(messager.GetNoOfMessages(), 11);
    EXPECT_EQ(messager.ListBoxError->item(10)->text(), QString::fromUtf16(rsMoreMessages.Source));
    EXPECT_EQ(messager.LineMessage(10), nullptr);
    EXPECT_NE(messager.LineMessage(9), nullptr);
    EXPECT_EQ(events.Occured, 1);

    // The same lines again: no event.
    messager.Refresh();
    EXPECT_EQ(events.Occured, 1);

    // Clicking the more-messages line lists the full list, cut at 41.
    messager.ListBoxError->setCurrentRow(10);
    messager.ListBoxErrorClick(messager.ListBoxError);
    EXPECT_FALSE(messager.GetSmartHideHints());
    ASSERT_EQ(messager.GetNoOfMessages(), 41);
    EXPECT_FALSE(Lines(messager).contains(QString::fromUtf16(rsMoreMessages.Source)));
    EXPECT_EQ(events.Occured, 2);
    EXPECT_EQ(messager.ListBoxError->currentRow(), 0);

    // The container's Invalidate cuts again; a print never cuts.
    bench.Container.Invalidate();
    EXPECT_EQ(messager.GetNoOfMessages(), 11);
    messager.SetPrinting(true);
    EXPECT_EQ(messager.GetNoOfMessages(), 41);
    EXPECT_FALSE(Lines(messager).contains(QString::fromUtf16(rsMoreMessages.Source)));
    messager.SetPrinting(false);
    EXPECT_EQ(messager.GetNoOfMessages(), 11);
    EXPECT_EQ(events.Occured, 5);
    EXPECT_EQ(events.NoMore, 0);
}

TEST(CalcMessager, AfterCalculateRebuildsWhenTheTimerFiresRefreshAtOnce) {
    TMessagerBench bench;
    bench.Post(tceCalculationError::ClassType(), 1, nullptr, QStringLiteral("eins"));
    TCalcMessager messager;
    QTimer* timer = messager.Timer();
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 500);

    // Attaching waits for the delay.
    messager.SetMessageContainer(&bench.Container);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(messager.GetNoOfMessages(), 0);
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    EXPECT_EQ(messager.GetNoOfMessages(), 1);
    EXPECT_FALSE(timer->isActive());

    bench.Post(tceCalculationError::ClassType(), 2, nullptr, QStringLiteral("zwei"));
    messager.AfterCalculate();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(messager.GetNoOfMessages(), 1);
    messager.Refresh();
    EXPECT_EQ(messager.GetNoOfMessages(), 2);
    EXPECT_FALSE(timer->isActive());

    // The container restarts the delay after a change.
    bench.Container.SetActive(true);
    bench.Post(tceCalculationError::ClassType(), 3, nullptr, QStringLiteral("drei"));
    bench.Container.Refresh(false);
    EXPECT_TRUE(timer->isActive());
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    EXPECT_EQ(messager.GetNoOfMessages(), 3);

    // Detaching empties the list at once.
    messager.SetMessageContainer(nullptr);
    EXPECT_TRUE(messager.GetEmpty());
    EXPECT_FALSE(timer->isActive());
}

TEST(CalcMessager, LinesLeadWithDirectFocusThenKindThenModuleNumber) {
    TMessagerBench bench;
    TCalcParameter* a = bench.Item(QStringLiteral("A"));
    TCalcParameter* b = bench.Item(QStringLiteral("B"));
    TCalcParameter* c = bench.Item(QStringLiteral("C"));
    TCalcParameter* unbound = bench.Item(QStringLiteral("D"));
    bench.Bind(a);
    bench.Bind(b);
    bench.Bind(c);
    bench.Post(tCalcHint::ClassType(), 1, a, QStringLiteral("Hinweis zu A"), 1);
    bench.Post(tceCalculationError::ClassType(), 2, nullptr, QStringLiteral("Ohne Parameter"));
    bench.Post(tceCalculationError::ClassType(), 3, b, QStringLiteral("Fehler zu B"), 5);
    bench.Post(tceCalculationError::ClassType(), 4, c, QStringLiteral("Fehler zu C"), 3);
    bench.Post(tCalcWarning::ClassType(), 5, nullptr, QStringLiteral("Ohne Parameter"));
    bench.Post(tCalcWarning::ClassType(), 6, unbound, QStringLiteral("Ohne Feld"));

    TCalcMessager messager;
    messager.SetMessageContainer(&bench.Container);
    messager.Refresh();
    // Equal texts give one line; the message without control is hidden.
    EXPECT_EQ(Lines(messager),
              (QStringList{QStringLiteral("Fehler zu C"), QStringLiteral("Fehler zu B"),
                           QStringLiteral("Hinweis zu A"), QStringLiteral("Ohne Parameter")}));
    EXPECT_EQ(messager.LineMessage(0)->GetFocusType(), ftDirectFocus);
    EXPECT_EQ(messager.LineColor(0), GraphicProc::RGBToColor(0, 0, 0x80));
    EXPECT_EQ(messager.LineMessage(3)->GetFocusType(), ftNoLink);
    EXPECT_EQ(messager.LineColor(3), GraphicProc::clGrayText);
    EXPECT_EQ(bench.Container.GetMessageItem(3)->GetFocusType(), ftNoFocus);
    EXPECT_EQ(bench.Container.CalcMessagesCount(cmCalculationError), 3);
    EXPECT_EQ(bench.Container.CalcMessagesCount(cmHint), 1);

    // Without cmNoLink among the hidden kinds it ends the list, in black.
    messager.SetHiddenMessages({});
    messager.Refresh();
    ASSERT_EQ(messager.GetNoOfMessages(), 5);
    EXPECT_EQ(messager.ListBoxError->item(4)->text(), QStringLiteral("Ohne Feld"));
    EXPECT_EQ(messager.LineColor(4), GraphicProc::clBlack);
    // A hidden kind is hidden whatever its focus.
    messager.SetHiddenMessages({cmCalculationError});
    messager.Refresh();
    EXPECT_EQ(Lines(messager),
              (QStringList{QStringLiteral("Hinweis zu A"), QStringLiteral("Ohne Parameter"),
                           QStringLiteral("Ohne Feld")}));
}

TEST(CalcMessager, FilteredListShowsOnlyTheItemsMessagesWithoutLimit) {
    TMessagerBench bench;
    TCalcParameter* a = bench.Item(QStringLiteral("A"));
    TCalcParameter* b = bench.Item(QStringLiteral("B"));
    bench.Bind(a);
    bench.Bind(b);
    for (int32_t i = 0; i < 50; ++i)
        bench.Post(tCalcWarning::ClassType(), 100 + i, a, QStringLiteral("A %1").arg(i));
    bench.Post(tceCalculationError::ClassType(), 1, b, QStringLiteral("B"));
    bench.Post(tceCalculationError::ClassType(), 2, nullptr, QStringLiteral("frei"));

    TFilteredCalcMessager filtered;
    EXPECT_FALSE(filtered.GetSmartHideHints());
    EXPECT_TRUE(filtered.GetShowHorizontalScrollBar());
    EXPECT_EQ(filtered.Splitter1->orientation(), Qt::Vertical);
    filtered.SetMessageContainer(&bench.Container);
    filtered.Refresh();
    EXPECT_EQ(Lines(filtered), QStringList{QStringLiteral("frei")});
    filtered.SetCalcItem(a);
    EXPECT_TRUE(filtered.Timer()->isActive());
    filtered.Refresh();
    EXPECT_EQ(filtered.GetNoOfMessages(), 50);
    EXPECT_FALSE(Lines(filtered).contains(QStringLiteral("B")));

    // The same container in a module window's list stops at 41.
    TCalcMessager all;
    all.SetSmartHideHints(false);
    all.SetMessageContainer(&bench.Container);
    all.Refresh();
    EXPECT_EQ(all.GetNoOfMessages(), 41);
}

TEST(CalcMessager, HintSwitchHidesHintsNoLinkAndNoErrorKeepingTheToolBar) {
    TMessagerBench bench;
    bench.PostKind(cmCalculationError, 1, QStringLiteral("Fehler"));
    bench.PostKind(cmHint, 2, QStringLiteral("Hinweis"));
    bench.PostKind(cmNoLink, 3, QStringLiteral("Ohne Verbindung"));
    bench.PostKind(cmNoError, 4, QStringLiteral("Kein Fehler"));
    TCalcMessager messager;
    messager.SetHiddenMessages({});
    messager.SetMessageContainer(&bench.Container);
    messager.Refresh();
    EXPECT_EQ(messager.GetNoOfMessages(), 4);
    EXPECT_TRUE(messager.ToolbarIcons->isHidden());
    EXPECT_FALSE(messager.PanelLeft->isHidden());
    QAction* hintItem = messager.MessageMenuItems[tiHint];
    EXPECT_EQ(hintItem->property("ImageIndex").toInt(), 6 + tiHint);

    // The menu entry toggles through its tag.
    hintItem->trigger();
    EXPECT_FALSE(messager.GetWantMessageClassVisible(tiHint));
    EXPECT_EQ(Lines(messager), QStringList{QStringLiteral("Fehler")});
    EXPECT_EQ(hintItem->property("ImageIndex").toInt(), 22 + tiHint);
    EXPECT_EQ(messager.ToolButonTroubleIcons[tiHint]->ImageIndex(), 22 + tiHint);
    EXPECT_FALSE(messager.GetWantMessageClassToggler());
    EXPECT_TRUE(messager.MessageClassTogglerVisible());
    EXPECT_FALSE(messager.ToolbarIcons->isHidden());
    EXPECT_TRUE(messager.PanelLeft->isHidden());

    // The tool button toggles it back.
    messager.ToolButonTroubleIcons[tiHint]->click();
    EXPECT_TRUE(messager.GetWantMessageClassVisible(tiHint));
    EXPECT_EQ(messager.GetNoOfMessages(), 4);
    EXPECT_EQ(hintItem->property("ImageIndex").toInt(), 6 + tiHint);
    EXPECT_TRUE(messager.ToolbarIcons->isHidden());

    // Wanted buttons show, and the menu entry carries the check mark.
    messager.ShowToolBarMenuItem->trigger();
    EXPECT_TRUE(messager.GetWantMessageClassToggler());
    EXPECT_TRUE(messager.ShowToolBarMenuItem->isChecked());
    EXPECT_FALSE(messager.ToolbarIcons->isHidden());
}

TEST(CalcMessager, LinkListHoldsElevenCandidatesWithControlsOnly) {
    TMessagerBench bench;
    TCalcParameter* result = bench.Item(QStringLiteral("R"), QStringLiteral("Ergebnis"));
    result->SetInputState(isCalculated);
    bench.Bind(result);
    std::vector<TCalcParameter*> inputs;
    for (int32_t i = 0; i < 15; ++i) {
        TCalcParameter* input = bench.Item(QStringLiteral("E%1").arg(i, 2, 10, QChar(u'0')));
        // One input has no control.
        if (i != 10) bench.Bind(input);
        bench.Post(tceCalculationError::ClassType(), 10 + i, input, QStringLiteral("E %1").arg(i));
        inputs.push_back(input);
    }
    bench.Post(tceCalculationError::ClassType(), 1, result, QStringLiteral("Ergebnis falsch"));

    TCalcMessager messager;
    messager.ListBoxLinkIIFill(result, false);
    // The newest eleven trouble makers, one without control; the result
    // itself gives way to the inputs that take the focus directly.
    EXPECT_EQ(messager.ListBoxLinkII->count(), 10);
    EXPECT_TRUE(LinkLines(messager).contains(QStringLiteral("E14")));
    EXPECT_TRUE(LinkLines(messager).contains(QStringLiteral("E04")));
    EXPECT_FALSE(LinkLines(messager).contains(QStringLiteral("E03")));
    EXPECT_FALSE(LinkLines(messager).contains(QStringLiteral("E10")));
    EXPECT_FALSE(LinkLines(messager).contains(QStringLiteral("Ergebnis")));
    EXPECT_TRUE(messager.ListBoxLinkII->isEnabled());
    for (int32_t i = 0; i < messager.ListBoxLinkII->count(); ++i)
        EXPECT_EQ(messager.LinkOfLine(i)->fFocusType, ftDirectFocus);

    // Alone the result links to itself.
    TMessagerBench single;
    TCalcParameter* own = single.Item(QStringLiteral("P"), QStringLiteral("Druck"));
    single.Bind(own);
    single.Post(tceCalculationError::ClassType(), 1, own, QStringLiteral("Druck fehlt"));
    messager.ListBoxLinkIIFill(own, true);
    EXPECT_EQ(LinkLines(messager), QStringList{QStringLiteral("Druck")});
    messager.ListBoxLinkIIFill(nullptr, true);
    EXPECT_EQ(messager.ListBoxLinkII->count(), 0);
    EXPECT_FALSE(messager.ListBoxLinkII->isEnabled());
}

TEST(CalcMessager, LinkListDropsTheOwnItemWhenAnotherTakesTheFocus) {
    TMessagerBench bench;
    TCalcParameter* result = bench.Item(QStringLiteral("R"), QStringLiteral("Ergebnis"));
    result->SetInputState(isCalculated);
    TCalcParameter* input = bench.Item(QStringLiteral("A"), QStringLiteral("Eingang"));
    TCalcParameter* mild = bench.Item(QStringLiteral("B"), QStringLiteral("Hinweisgeber"));
    bench.Bind(result);
    QLineEdit* inputEdit = bench.Bind(input);
    bench.Bind(mild);
    bench.Post(tCalcHint::ClassType(), 3, mild, QStringLiteral("nur ein Hinweis"));
    bench.Post(tceCalculationError::ClassType(), 2, input, QStringLiteral("Eingang falsch"));
    bench.Post(tceCalculationError::ClassType(), 1, result, QStringLiteral("Ergebnis falsch"));

    TCalcMessager messager;
    messager.SetMessageContainer(&bench.Container);
    messager.Refresh();
    // Line 0 is the result's message: its links lead to the input alone.
    ASSERT_EQ(messager.LineMessage(0)->GetCalcItem(), result);
    EXPECT_EQ(LinkLines(messager), QStringList{QStringLiteral("Eingang")});
    EXPECT_EQ(messager.LineMessage(0)->GetFocusType(), ftDirectFocus);

    // Without a direct way to the input the result keeps its own line.
    inputEdit->setEnabled(false);
    messager.ListBoxLinkIIFill(result, false);
    EXPECT_EQ(messager.ListBoxLinkII->count(), 2);
    EXPECT_TRUE(LinkLines(messager).contains(QStringLiteral("Ergebnis")));
    EXPECT_FALSE(LinkLines(messager).contains(QStringLiteral("Hinweisgeber")));
}

TEST_F(CalcMessagerDialogs, JumpFocusesTheControlOnItsPage) {
    TMessagerBench bench;
    auto* layout = new QVBoxLayout(&bench.Form);
    auto* pages = new QStackedWidget;
    layout->addWidget(pages);
    auto* first = new QWidget;
    auto* second = new QWidget;
    pages->addWidget(first);
    pages->addWidget(second);
    TCalcParameter* item = bench.Item(QStringLiteral("P"), QStringLiteral("Druck"));
    QLineEdit* edit = bench.Bind(item, second);
    new QVBoxLayout(second);
    second->layout()->addWidget(edit);
    bench.Form.show();
    ASSERT_TRUE(second->isHidden());
    bench.Post(tceCalculationError::ClassType(), 1, item, QStringLiteral("Druck fehlt"), -1, 4711);

    TCalcMessager messager;
    EXPECT_EQ(messager.GetHelpContext(), -13);
    messager.SetMessageContainer(&bench.Container);
    messager.Refresh();
    EXPECT_EQ(messager.GetHelpContext(), 4711);
    EXPECT_EQ(messager.property("HelpContext").toInt(), 4711);
    // A field on a hidden page can be made visible: its page opens on the jump.
    ASSERT_EQ(LinkLines(messager), QStringList{QStringLiteral("Druck")});
    EXPECT_EQ(messager.LinkOfLine(0)->fFocusType, ftDirectFocus);
    EXPECT_EQ(messager.LineColor(0), GraphicProc::RGBToColor(0, 0, 0x80));
    messager.JumpToNextTroubleMaker(nullptr);
    EXPECT_EQ(pages->currentWidget(), second);
    EXPECT_EQ(bench.Form.focusWidget(), edit);
    EXPECT_TRUE(Dialogs.isEmpty());
}

TEST_F(CalcMessagerDialogs, UnreachableControlIsReportedDisabledOneIgnored) {
    TMessagerBench bench;
    auto* hiddenPanel = new QWidget(&bench.Form);
    TCalcParameter* item = bench.Item(QStringLiteral("T"), QStringLiteral("Temperatur"));
    QLineEdit* edit = bench.Bind(item, hiddenPanel);
    hiddenPanel->hide();
    edit->setProperty("CanActivate", true);
    edit->setProperty("Activate", 0);
    bench.Post(tceCalculationError::ClassType(), 1, item, QStringLiteral("zu hoch"));

    TCalcMessager messager;
    messager.SetMessageContainer(&bench.Container);
    messager.Refresh();
    ASSERT_EQ(LinkLines(messager), QStringList{QStringLiteral("Temperatur")});
    EXPECT_EQ(messager.GetHelpContext(), -1);
    messager.ListBoxLinkDblClick(messager.ListBoxLinkII);
    // The control was asked to activate itself, but stays out of reach.
    EXPECT_EQ(edit->property("Activate").toInt(), 1);
    EXPECT_EQ(Dialogs,
              QStringList{QStringLiteral("Temperatur kann nicht direkt geaendert werden.")});
    EXPECT_NE(bench.Form.focusWidget(), edit);

    // A disabled control does nothing.
    Dialogs.clear();
    hiddenPanel->show();
    edit->setEnabled(false);
    messager.Refresh();
    ASSERT_EQ(messager.ListBoxLinkII->count(), 1);
    messager.JumpToNextTroubleMaker(nullptr);
    EXPECT_TRUE(Dialogs.isEmpty());
    EXPECT_NE(bench.Form.focusWidget(), edit);
}

TEST(CalcMessager, PopupMenuIsTranslatedAgainAfterALanguageChange) {
    TCalcMessager messager;
    QStringList captions;
    for (QAction* item : messager.PopupMenu1->actions())
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Hilfe zur Meldung anzeigen"),
                           QStringLiteral("Zum naechsten Fehlerverursacher springen"),
                           QStringLiteral("-"), QStringLiteral("Fehler"), QStringLiteral("Alarm"),
                           QStringLiteral("Warnung"), QStringLiteral("Hinweis"),
                           QStringLiteral("Korrekt"), QStringLiteral("Fehlende Eingabe"),
                           QStringLiteral("-"), QStringLiteral("Auswahlknoepfe")}));
    EXPECT_EQ(messager.HelpMenuItem->property("ImageIndex").toInt(), 15);
    EXPECT_EQ(messager.JumpMenuItem->property("ImageIndex").toInt(), 12);
    for (int32_t i = tiError; i <= tiMissingParameter; ++i)
        EXPECT_EQ(messager.MessageMenuItems[TTroubleIcon(i)]->property("Tag").toInt(), i);

    Rtl::SetTranslator([](const QString& Text) {
        if (Text == QStringLiteral("Auswahlknoepfe")) return QStringLiteral("Selection buttons");
        if (Text == QStringLiteral("Warnung")) return QStringLiteral("Warning");
        if (Text == QStringLiteral("Hilfe zur Meldung anzeigen"))
            return QStringLiteral("Show help on message");
        return Text;
    });
    messager.DoAfterTranslate();
    Rtl::SetTranslator({});
    EXPECT_EQ(messager.ShowToolBarMenuItem->text(), QStringLiteral("Selection buttons"));
    EXPECT_EQ(messager.MessageMenuItems[tiWarning]->text(), QStringLiteral("Warning"));
    EXPECT_EQ(messager.ToolButonTroubleIcons[tiWarning]->Hint(), QStringLiteral("Warning"));
    EXPECT_EQ(messager.HelpMenuItem->text(), QStringLiteral("Show help on message"));
    EXPECT_EQ(messager.HelpMenuItem->toolTip(), QStringLiteral("Show help on message"));
}

TEST(CalcMessager, RendersMessagesAndLinksOffscreen) {
    TMessagerBench bench;
    TCalcParameter* pressure = bench.Item(QStringLiteral("P"), QStringLiteral("Eingangsdruck"));
    TCalcParameter* flow = bench.Item(QStringLiteral("Q"), QStringLiteral("Durchfluss"));
    bench.Bind(pressure);
    bench.Bind(flow);
    bench.Post(tceCalculationError::ClassType(), 1, pressure,
               QStringLiteral("Der Eingangsdruck ist kleiner als der Ausgangsdruck."));
    bench.Post(tCalcWarning::ClassType(), 2, flow,
               QStringLiteral("Der Durchfluss ist sehr klein."));
    bench.Post(tCalcHint::ClassType(), 3, nullptr,
               QStringLiteral("Die Berechnung folgt IEC 60534."));

    TCalcMessager messager;
    messager.SetImages(&DMImages::DataModuleImages().ImageListInfoIcon());
    messager.SetWantMessageClassToggler(true);
    messager.resize(640, 90);
    messager.SetMessageContainer(&bench.Container);
    messager.Refresh();
    messager.show();
    const QImage shot = messager.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width(), messager.width());
    EXPECT_GT(messager.TextWidth(), 0);

    // A test artefact of the build, not of the source tree.
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    const QString file = temp.absoluteFilePath(QStringLiteral("CalcMessager.png"));
    EXPECT_TRUE(shot.save(file));
    EXPECT_TRUE(QFileInfo::exists(file));
}

} // namespace CalcMessagerTest
