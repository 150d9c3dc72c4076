#include "core/windows/FFluvon.h"

#include "tests/core/controls/CalcControlsTestDocument.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The test document with undo history, reset and active as a new
// calculation leaves it.
class TWindowDocument : public TControlsDocument {
    Q_OBJECT

public:
    explicit TWindowDocument(QObject* AOwner = nullptr) : TControlsDocument(AOwner) {}
    void AddToHistory() override { TSuperCalcModule::AddToHistory(); }
};

// A module window as a module library builds it: its document module, two
// pages with a numeric field for the pressure and a switch, then the
// creation steps. It counts what the refreshes after a calculation reach.
class TFakeModuleWindow : public TFormFluvonMain {
    Q_OBJECT

public:
    explicit TFakeModuleWindow(QWidget* AOwner = nullptr) : TFormFluvonMain(AOwner) {
        Document = new TWindowDocument(this);
        Field = new TCalcNumContainer(AddPage(QStringLiteral("Eingabe")));
        Field->setObjectName(QStringLiteral("FieldPressure"));
        Field->setGeometry(5, 10, 380, 24);
        Field->SetCalcSource(CalcSource);
        Field->SetCalcItemName(QStringLiteral("Pressure"));
        Heating = new TCalcCheckBox(AddPage(QStringLiteral("Optionen")));
        Heating->setObjectName(QStringLiteral("Heating"));
        Heating->setGeometry(5, 10, 200, 20);
        Heating->SetCalcSource(CalcSource);
        ItemControls::SetItemOfControl(Heating, QStringLiteral("Heating"));
        SetSuperCalcModule(Document);
        FormCreate();
        Document->Storno();
        Document->SetActive(true);
        Document->InitHistory();
        Document->Main()->Calculations = 0;
    }

    QWidget* AddPage(const QString& Name) {
        auto* sheet = new QWidget;
        PageControlDialog->addTab(sheet, Name);
        auto* scroll = new QScrollArea(sheet);
        scroll->resize(400, 300);
        auto* content = new QWidget;
        content->resize(400, 300);
        scroll->setWidget(content);
        auto* box = new TAutoAlignGroupBox(content);
        box->setObjectName(Name);
        box->setGeometry(0, 0, 400, 300);
        box->OnAfterAlign = [this](QObject*) { ++Alignments; };
        return box;
    }

    void RefreshEditColors() override { ++ColourRefreshes; }
    void RefreshGraphList() override { ++GraphRefreshes; }
    void DoNewJSROData(int32_t Kind) override { WebData << Kind; }

    TWindowDocument* Document = nullptr;
    TCalcNumContainer* Field = nullptr;
    TCalcCheckBox* Heating = nullptr;
    int Alignments = 0;
    int ColourRefreshes = 0;
    int GraphRefreshes = 0;
    QList<int32_t> WebData;
};

const TClassInfo cFakeModuleWindowInfo{
    QStringLiteral("TFormFluvonMainThermowells"), nullptr,
    [](QObject* Owner) { return new TFakeModuleWindow(qobject_cast<QWidget*>(Owner)); }};
const TClassInfo cNoWindowInfo{QStringLiteral("TFormFluvonMainLevel"), nullptr,
                               [](QObject* Owner) { return new QObject(Owner); }};

void TypeText(QWidget* W, const QString& Text) {
    for (QChar c : Text) {
        QKeyEvent event(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(W, &event);
    }
}

// A window made from the kind table, shown and active.
class KindTableWindow : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return mrOk;
        });
        ClassRegistry::RegisterClass(&cFakeModuleWindowInfo);
        // Owned by the shown main form.
        owner.show();
        TFormFluvonMain* created = FFluvon::CreateModuleWindow(
            CalcTypes::CalcKindOfForm(cFakeModuleWindowInfo.Name), &owner);
        window = dynamic_cast<TFakeModuleWindow*>(created);
        ASSERT_NE(window, nullptr);
        window->resize(420, 360);
        window->show();
        QApplication::setActiveWindow(window);
    }
    void TearDown() override {
        delete window;
        ClassRegistry::UnRegisterClass(&cFakeModuleWindowInfo);
        YRKComCtrls::SetMessageDlgHook({});
    }
    TInputParameter* Pressure() const { return window->Document->Main()->Pressure(); }
    int Calculations() const { return window->Document->Main()->Calculations; }

    QWidget owner;
    TFakeModuleWindow* window = nullptr;
    QStringList Messages;
};

} // namespace

TEST_F(KindTableWindow, TheKindsRegisteredWindowClassIsCreatedWithItsOwner) {
    EXPECT_EQ(window->parent(), &owner);
    EXPECT_EQ(window->SuperCalcModule(), window->Document);
    EXPECT_EQ(window->CalcModule(), window->Document);
    EXPECT_EQ(window->MainNavigationPageControl(), window->PageControlDialog);
    EXPECT_TRUE(window->CalcMessageContainer->GetActive());
    EXPECT_TRUE(Messages.isEmpty());

    // A kind without a registered class, or whose class is no module window.
    EXPECT_EQ(FFluvon::CreateModuleWindow(CalcTypes::CalcKindOfForm(cNoWindowInfo.Name), &owner),
              nullptr);
    ClassRegistry::RegisterClass(&cNoWindowInfo);
    const int children = owner.children().size();
    EXPECT_EQ(FFluvon::CreateModuleWindow(CalcTypes::CalcKindOfForm(cNoWindowInfo.Name), &owner),
              nullptr);
    EXPECT_EQ(owner.children().size(), children) << "the object that is no window is freed";
    ClassRegistry::UnRegisterClass(&cNoWindowInfo);
    EXPECT_EQ(FFluvon::CreateModuleWindow(CalcTypes::cNoCalcKind, &owner), nullptr);
}

TEST_F(KindTableWindow, ATypedValueRecalculatesOnceAndRefreshesTheWindow) {
    TCalcNumEdit* edit = window->Field->CalcNumEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(window->focusWidget(), edit);
    EXPECT_FALSE(window->ActionUndo->isEnabled());
    const int alignments = window->Alignments;
    TypeText(edit, QStringLiteral("5"));
    EXPECT_FALSE(window->ChangesPosted());
    EXPECT_EQ(Calculations(), 0) << "typing alone does not calculate";

    window->PostChanges();
    EXPECT_EQ(Calculations(), 1);
    EXPECT_EQ(Pressure()->GetValue(), 5.0L);
    EXPECT_TRUE(window->ChangesPosted());
    EXPECT_EQ(window->focusWidget(), edit) << "posting keeps the focus";
    EXPECT_GT(window->Alignments, alignments) << "the pages are re-aligned";
    EXPECT_GE(window->ColourRefreshes, 1);
    EXPECT_GE(window->GraphRefreshes, 1);
    EXPECT_TRUE(window->TimerHelpBrowser->isActive());
    EXPECT_TRUE(window->TimerParamInfosBrowser->isActive());
    EXPECT_TRUE(window->TimerInfoImage->isActive());
    EXPECT_EQ(window->ActionUndo->isEnabled(), window->Document->GetCanUndo());
    EXPECT_TRUE(window->ActionUndo->isEnabled());
    EXPECT_TRUE(window->updatesEnabled());
    EXPECT_TRUE(window->GetDataChanged());

    // While the window closes nothing is refreshed.
    window->TimerHelpBrowser->stop();
    window->TimerParamInfosBrowser->stop();
    window->TimerInfoImage->stop();
    window->SetClosing(true);
    const int colours = window->ColourRefreshes, graphs = window->GraphRefreshes;
    edit->setFocus(Qt::TabFocusReason);
    TypeText(edit, QStringLiteral("7"));
    window->PostChanges();
    EXPECT_EQ(Calculations(), 2);
    EXPECT_EQ(window->ColourRefreshes, colours);
    EXPECT_EQ(window->GraphRefreshes, graphs);
    EXPECT_FALSE(window->TimerHelpBrowser->isActive());
    EXPECT_FALSE(window->TimerParamInfosBrowser->isActive());
    EXPECT_FALSE(window->TimerInfoImage->isActive());
    EXPECT_TRUE(window->updatesEnabled());
    window->SetClosing(false);
}

TEST_F(KindTableWindow, AnUnpostedValueIsPostedBeforeTheFocusLeavesItsPage) {
    TCalcNumEdit* edit = window->Field->CalcNumEdit();
    edit->setFocus(Qt::TabFocusReason);
    TypeText(edit, QStringLiteral("3"));
    // The next input field lies on the second page.
    EXPECT_EQ(window->Navigate(jaReturn, true, true), nullptr);
    EXPECT_EQ(window->focusWidget(), edit);
    EXPECT_EQ(Calculations(), 1);
    EXPECT_EQ(Pressure()->GetValue(), 3.0L);
    EXPECT_EQ(window->Navigate(jaReturn, true, true), window->Heating);
    EXPECT_EQ(window->PageControlDialog->currentIndex(), 1);
}

TEST_F(KindTableWindow, MessagesEnableTheTroubleMakerCommandAndUnlockDrawing) {
    // The pressure is missing while it has no value.
    window->setUpdatesEnabled(false);
    window->Document->Calculate();
    EXPECT_GT(window->CalcMessageContainer->GetMessageCount(), 0);
    EXPECT_TRUE(window->ActionNextTroubleMaker->isEnabled());
    EXPECT_TRUE(window->updatesEnabled());

    Pressure()->SetValuesParallel(2, isUser, Pressure()->GetCalcUnitNo(), false);
    window->Document->Calculate();
    EXPECT_EQ(window->CalcMessageContainer->GetMessageCount(), 0);
    EXPECT_FALSE(window->ActionNextTroubleMaker->isEnabled());
}

TEST_F(KindTableWindow, TimersDeferTheRefreshesAndStopWhileClosingOrOpening) {
    {
        TFormFluvonMain fresh;
        EXPECT_FALSE(fresh.TimerHelpBrowser->isActive()) << "all three are off at the start";
        EXPECT_FALSE(fresh.TimerParamInfosBrowser->isActive());
        EXPECT_FALSE(fresh.TimerInfoImage->isActive());
    }
    window->TimerParamInfosBrowser->stop();
    EXPECT_EQ(window->TimerHelpBrowser->interval(), 100);
    EXPECT_EQ(window->TimerParamInfosBrowser->interval(), 150);
    EXPECT_EQ(window->TimerInfoImage->interval(), 150);
    EXPECT_TRUE(window->TimerHelpBrowser->isSingleShot());

    // A locale change refreshes the info page.
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(window, &change);
    EXPECT_TRUE(window->TimerParamInfosBrowser->isActive());

    window->RequestRefreshHelp(window->Heating);
    window->SetOpening(true);
    EXPECT_FALSE(window->TimerHelpBrowser->isActive());
    EXPECT_FALSE(window->TimerParamInfosBrowser->isActive());
    EXPECT_TRUE(window->DenyClosing());
    window->SetOpening(false);
    window->RequestRefreshHelp(window->Heating);
    window->SetClosing(true);
    EXPECT_FALSE(window->TimerHelpBrowser->isActive());
    window->RequestRefreshHelp(window->Heating);
    EXPECT_FALSE(window->TimerHelpBrowser->isActive()) << "a closing window asks for nothing";
    window->SetClosing(false);
}

TEST_F(KindTableWindow, QueuedCallsRunAfterTheCurrentEvent) {
    QLineEdit* target = window->Field->CalcNumEdit();
    // Creation focuses the first field of the first page.
    target->clearFocus();
    window->PostFocusControl(target);
    window->PostNewJSROData(2);
    EXPECT_NE(window->focusWidget(), target);
    EXPECT_TRUE(window->WebData.isEmpty());
    QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
    EXPECT_EQ(window->focusWidget(), target);
    EXPECT_EQ(window->WebData, QList<int32_t>{2});
}

TEST_F(KindTableWindow, ActivationGivesTheWindowTheItemFontOfTheProgramOptions) {
    TMainOptions* options = UMainOptions::MainOptions();
    const QString name = options->ItemFontName();
    const int32_t size = options->FontSize();
    // The options offer 9 and 10 points.
    const int32_t other = size == 9 ? 10 : 9;
    options->SetFontSize(other);
    window->TimerParamInfosBrowser->stop();
    ASSERT_TRUE(window->isActiveWindow());
    QEvent activate(QEvent::ActivationChange);
    QApplication::sendEvent(window, &activate);
    EXPECT_EQ(window->font().pointSize(), other);
    if (!name.isEmpty()) {
        EXPECT_EQ(window->font().family(), name);
    }
    EXPECT_TRUE(window->TimerParamInfosBrowser->isActive()) << "the info page is refreshed";
    options->SetFontSize(size);
}

TEST(ModuleWindowCalcModule, AFreedModuleIsForgottenAndOnlyTheCurrentOneNotifies) {
    TFormFluvonBasic window;
    auto* first = new TControlsDocument;
    TControlsDocument second;
    const int32_t handlers = second.OnFree()->Count();
    window.SetCalcModule(first);
    EXPECT_EQ(window.CalcModule(), first);
    window.SetCalcModule(&second);
    EXPECT_EQ(second.OnFree()->Count(), handlers + 1);
    window.SetCalcModule(first);
    EXPECT_EQ(second.OnFree()->Count(), handlers) << "the notification moves to the new module";
    delete first;
    EXPECT_EQ(window.CalcModule(), nullptr);
}

#include "FFluvonModuleWindowTest.moc"
