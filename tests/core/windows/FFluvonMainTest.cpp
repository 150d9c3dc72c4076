#include "core/windows/FFluvon.h"

#include "tests/core/controls/CalcControlsTestDocument.h"

#include "base/forms/YRKComCtrls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkMessages.h"

#include <QAction>

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// A document that reports empty names, as a faulty module would.
class TNamelessDocument : public TControlsDocument {
    Q_OBJECT

public:
    using TControlsDocument::TControlsDocument;
    QString FileExtension() const override { return QString(); }
    QString GetModuleId() const override { return QString(); }
    QString HelpFileName() const override { return QString(); }
};

struct MessageBoxes {
    MessageBoxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Texts << c.Text;
            return mrOk;
        });
    }
    ~MessageBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    QStringList Texts;
};

} // namespace

TEST(ModuleWindow, BindingTakesNamesOfTheModuleAndBuildsTheFileFilter) {
    MessageBoxes boxes;
    TControlsDocument document;
    TFormFluvonMain window;
    window.SetSuperCalcModule(&document);
    EXPECT_TRUE(boxes.Texts.isEmpty());
    EXPECT_EQ(window.Extension(), QStringLiteral("FCT"));
    EXPECT_EQ(window.GetModuleName(), QStringLiteral("Steuerelemente"));
    EXPECT_EQ(window.HelpFileName(), QStringLiteral("Steuerelemente.CHM"));
    EXPECT_EQ(window.FileFilter(), QStringLiteral("FLUVON Steuerelemente|*.FCT"));
}

TEST(ModuleWindow, EmptyModulePropertiesAreReportedAndBindingGoesOn) {
    MessageBoxes boxes;
    TNamelessDocument document;
    TFormFluvonMain window;
    window.SetSuperCalcModule(&document);
    EXPECT_EQ(
        boxes.Texts,
        (QStringList{
            QStringLiteral("Fehlerhafte Eigenschaft ModuleFileExt von Objekt TNamelessDocument"),
            QStringLiteral("Fehlerhafte Eigenschaft ModuleName von Objekt TNamelessDocument"),
            QStringLiteral("Fehlerhafte Eigenschaft HelpFileName von Objekt TNamelessDocument")}));
    EXPECT_EQ(window.SuperCalcModule(), &document);
}

TEST(ModuleWindow, CaptionShowsModuleFileChangedAndReadOnly) {
    TControlsDocument document;
    TFormFluvonMain window;
    window.SetSuperCalcModule(&document);
    window.RefreshCaption();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Steuerelemente"));
    window.SetFileName(QStringLiteral("/data/calc/Ventil 1.FCT"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Steuerelemente - Ventil 1.FCT"));
    window.SetDataChanged(true);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Steuerelemente - Ventil 1.FCT *"));
    window.SetReadOnly(true);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Steuerelemente - Ventil 1.FCT * [nur lesen]"));
    window.SetCanEditInfoTemp(true);
    window.SetReadOnly(false);
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("Steuerelemente (Steuerelemente, FCT) - Ventil 1.FCT *"));
    window.SetFileName(QString());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Steuerelemente (Steuerelemente, FCT) *"));
}

TEST(ModuleWindow, CloseIsRefusedSilentlyWhileDeniedRefreshingOrVetoed) {
    MessageBoxes boxes;
    auto* window = new TFormFluvonMain;
    QPointer<TFormFluvonMain> alive(window);
    int vetoes = 0;
    window->show();
    window->SetDenyClosing(true);
    EXPECT_FALSE(window->close());
    window->SetDenyClosing(false);
    window->SetRefreshingInfos(true);
    EXPECT_FALSE(window->close());
    window->SetRefreshingInfos(false);
    window->COMOnBeforeClose = [&](QObject*, bool& CanClose) {
        ++vetoes;
        CanClose = false;
    };
    EXPECT_FALSE(window->close());
    EXPECT_EQ(vetoes, 1);
    EXPECT_FALSE(window->Closing()) << "a refused close leaves the window open";
    EXPECT_TRUE(boxes.Texts.isEmpty());

    window->COMOnBeforeClose = {};
    TFormFluvonMain* fired = nullptr;
    window->CloseEvent.push_back([&](TFormFluvonMain* Sender) { fired = Sender; });
    EXPECT_TRUE(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "without documents closing frees the window";
    EXPECT_EQ(fired, window);
}

TEST(ModuleWindow, ClosingClosesChildWindowsAndSavesSettings) {
    struct TSavingWindow : TFormFluvonMain {
        int* Saves;
        explicit TSavingWindow(int* S) : Saves(S) {}
        void DoSaveToRegistry() override { ++*Saves; }
    };
    int saves = 0;
    auto* window = new TSavingWindow(&saves);
    auto* child = new QDialog(window);
    child->show();
    window->AddToCalcWindowsList(child);
    window->show();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(window->CalcWindowsCount(), 0);
    EXPECT_FALSE(child->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ModuleWindow, SecondaryWindowThroughADialogSharesTheUnitSettings) {
    TFormFluvonMain window;
    TGlobalQuantityParams units(&window);
    window.SetGlobalQuantityParams(&units);
    auto* own = new TCalcNumContParam(&window);
    TGlobalQuantityParams other;
    auto* connected = new TCalcNumContParam(&window);
    connected->SetGlobalQuantityParams(&other);
    window.ConnectAllCNCParams(true);
    EXPECT_EQ(own->GlobalQuantityParams(), &units);
    EXPECT_EQ(connected->GlobalQuantityParams(), &other) << "connected sets are left alone";

    QDialog dialog(&window);
    QDialog secondary(&dialog);
    auto* param = new TCalcNumContParam(&secondary);
    FFluvon::RegisterFormForUnits(&secondary);
    EXPECT_EQ(param->GlobalQuantityParams(), &units);
    ASSERT_EQ(window.FormListForUnits().size(), 1);
    EXPECT_EQ(window.FormListForUnits()[0], &secondary);

    window.ConnectAllCNCParams(false);
    EXPECT_EQ(connected->GlobalQuantityParams(), &units);
    connected->SetGlobalQuantityParams(nullptr);
}

// A document with undo history, set up as a window sets it up.
class TUndoDocument : public TControlsDocument {
    Q_OBJECT

public:
    explicit TUndoDocument(TCalcMessageContainer* Container) {
        SetCalcMessages(Container);
        Container->SetActive(true);
        Storno();
        SetActive(true);
        SetUseHistory(true);
        InitHistory();
    }
    void AddToHistory() override { TSuperCalcModule::AddToHistory(); }
};

TEST(ModuleWindow, ClickOnABoundControlRecalculatesOnceAndRefreshesTheWindow) {
    TCalcMessageContainer container;
    TUndoDocument document(&container);
    TFormFluvonMain window;
    window.SetSuperCalcModule(&document);
    auto* check = new TCalcCheckBox(&window);
    check->SetCalcSource(window.CalcSource);
    ItemControls::SetItemOfControl(check, QStringLiteral("Heating"));
    document.Main()->Calculations = 0;
    EXPECT_FALSE(window.ActionUndo->isEnabled());
    check->click();
    EXPECT_EQ(document.Main()->Calculations, 1);
    EXPECT_GE(window.AfterCalculationRefreshes(), 1);
    EXPECT_EQ(window.ActionUndo->isEnabled(), document.GetCanUndo());
    EXPECT_TRUE(window.ActionUndo->isEnabled());
    EXPECT_TRUE(window.updatesEnabled()) << "drawing is unlocked after the calculation";

    document.ClearHistory();
    check->click();
    EXPECT_EQ(window.ActionUndo->isEnabled(), document.GetCanUndo());

    window.SetClosing(true);
    const int refreshes = window.AfterCalculationRefreshes();
    check->click();
    EXPECT_EQ(document.Main()->Calculations, 3);
    EXPECT_EQ(window.AfterCalculationRefreshes(), refreshes)
        << "a closing window refreshes nothing";
    EXPECT_TRUE(window.updatesEnabled());
}

#include "FFluvonMainTest.moc"
