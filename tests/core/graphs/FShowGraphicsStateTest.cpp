#include "base/declarations/FQExceptions.h"
#include "base/forms/YRKComCtrls.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/graphs/UStdGraphSettings.h"
#include "core/windows/FFluvon.h"
#include "base/forms/UPrintables.h"
#include "tests/core/graphs/GraphWindowFixture.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QtCharts/QChart>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FShowGraphicsStateTest {

namespace {

TEST_F(GraphWindow, TheWindowsOwnTagRoundTripsItsStateBesideTheGraphSettings) {
    TFQFile* file = UFQFile::FQFileList()->FileOfGUID(Document.GetGUID(), true);
    ASSERT_NE(file, nullptr);
    const auto cleanup = qScopeGuard([&] { UFQFile::FQFileList()->Delete(file, true); });
    // The file keeps one standard graph.
    TStdGraphSettingsList graphs;
    graphs.SetFQFile(file);
    graphs.Add()->Title = QStringLiteral("Kennlinie");
    graphs.SaveToTag(file, nullptr);

    Open();
    Choose("P", "N");
    Window->SetXmin(2);
    Window->SetXMax(14);
    Window->SetZmin(1);
    Window->SetZmax(4);
    ASSERT_TRUE(WaitForGraph(*Window));
    Window->SetShowLegend(false);
    Window->SetXinv(true);
    Window->SetActiveCurveIndex(2);
    Window->SetMaxNoOfPoints(30);
    Window->SetFixedRuler(true);
    Window->SetAutomatic(false);
    Window->SaveToTag(&Document);
    ASSERT_TRUE(WaitForGraph(*Window));

    TQorBinaryTag* windows = file->CalculationTag()->FindFirstTag(QStringLiteral("GraphWindows"));
    ASSERT_NE(windows, nullptr);
    ASSERT_EQ(windows->TagCount(), 1);
    EXPECT_EQ(windows->Tags(0)->TagName(), QStringLiteral("P - N - Y"));
    EXPECT_EQ(file->GraphicsTag()->TagCount(), 1) << "the graph settings stay as they were";

    // The list of graph settings reads its graph alone and keeps the state
    // tag when it writes the file again.
    TStdGraphSettingsList read;
    read.LoadFromTag(file, nullptr);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Item(0)->Title, QStringLiteral("Kennlinie"));
    read.SaveToTag(file, nullptr);
    EXPECT_EQ(file->CalculationTag()->FindFirstTag(QStringLiteral("GraphWindows")), windows);

    // A second window of the same graph takes the state over.
    Window.reset();
    Open();
    Choose("P", "N");
    ASSERT_TRUE(Window->ShowLegend());
    Window->LoadFromTag(&Document);
    ASSERT_TRUE(WaitForGraph(*Window));
    EXPECT_TRUE(Window->UseZAxis());
    EXPECT_EQ(Window->XMin(), 2);
    EXPECT_EQ(Window->XMax(), 14);
    EXPECT_EQ(Window->ZMin(), 1);
    EXPECT_EQ(Window->Zmax(), 4);
    EXPECT_FALSE(Window->ShowLegend());
    EXPECT_TRUE(Window->Xinv());
    EXPECT_EQ(Window->ActiveCurveIndex(), 2);
    EXPECT_EQ(Window->MaxNoOfPoints(), 30);
    EXPECT_TRUE(Window->FixedRuler());
    EXPECT_FALSE(Window->Automatic());
    EXPECT_FALSE(Window->ZoomMode());
}

TEST_F(GraphWindow, WithoutItsTagTheWindowKeepsItsStateAndSavingNeedsADocument) {
    TFQFile* file = UFQFile::FQFileList()->FileOfGUID(Document.GetGUID(), true);
    const auto cleanup = qScopeGuard([&] { UFQFile::FQFileList()->Delete(file, true); });
    Open();
    Choose("P");
    Window->SetShowLegend(false);
    Window->SaveToTag(&Document);
    // Another x has no state of its own.
    Window->SetXCalcParameter(Copy("T"));
    ASSERT_TRUE(WaitForGraph(*Window));
    Window->SetShowLegend(true);
    Window->LoadFromTag(&Document);
    EXPECT_TRUE(Window->ShowLegend());
    EXPECT_EQ(Window->XParameterName(), QStringLiteral("T"));
    EXPECT_THROW(Window->SaveToTag(nullptr), EFQInternal);
    EXPECT_NO_THROW(Window->LoadFromTag(nullptr));
}

// Answers the message boxes and records their texts.
struct TAnswers {
    explicit TAnswers(TModalResult AAnswer) : Answer(AAnswer) {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            Buttons = Content.Buttons;
            return Answer;
        });
    }
    ~TAnswers() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    TModalResult Answer;
    QStringList Texts;
    TMsgDlgButtons Buttons;
};

TEST_F(GraphWindow, ClosingANewGraphAsksWhetherItStaysAndCancelKeepsTheWindowOpen) {
    struct TCase {
        TModalResult Answer;
        bool Closed, Kept;
    };
    for (const TCase& c :
         {TCase{mrCancel, false, true}, TCase{mrNo, true, false}, TCase{mrYes, true, true}}) {
        TStdGraphSettingsList list;
        QPointer<TStdGraphSettings> settings = list.Add();
        settings->YParameter = QStringLiteral("Y");
        settings->XParameterName = QStringLiteral("P");
        settings->IsNew = true;
        Open();
        Window->SetSettings(settings);
        settings->SetGraphForm(Window.get());
        ASSERT_TRUE(WaitForGraph(*Window));
        Window->show();
        TAnswers answers(c.Answer);
        EXPECT_EQ(Window->close(), c.Closed) << c.Answer;
        EXPECT_EQ(answers.Texts, QStringList(QStringLiteral(
                                     "Moechten Sie die Grafik mit der Berechnung speichern?")));
        EXPECT_EQ(answers.Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
        EXPECT_EQ(Window->isVisible(), !c.Closed);
        if (c.Closed) {
            // The module window lets the graph go from the closed window.
            answers.Texts.clear();
            settings->SetGraphForm(nullptr, [] { return true; });
            EXPECT_TRUE(answers.Texts.isEmpty()) << "asked once";
        }
        EXPECT_EQ(!settings.isNull(), c.Kept) << c.Answer;
        EXPECT_EQ(list.Count(), c.Kept ? 1 : 0);
        if (settings) {
            EXPECT_EQ(settings->IsNew, !c.Closed);
        }
        Window.reset();
    }
}

TEST_F(GraphWindow, ANewGraphJoinsItsFilesGraphsAndClosingKeepsOrReleasesItAsAnswered) {
    struct TCase {
        const char* Name;
        TModalResult Answer;
        bool WithX, Asked, Closed, Kept;
    };
    for (const TCase& c : {TCase{"cancel", mrCancel, true, true, false, false},
                           TCase{"no", mrNo, true, true, true, false},
                           TCase{"yes", mrYes, true, true, true, true},
                           TCase{"no x: nothing to keep", mrYes, false, false, true, false}}) {
        TFQFile* file = UFQFile::FQFileList()->FileOfGUID(Document.GetGUID(), true);
        ASSERT_NE(file, nullptr);
        const auto cleanup = qScopeGuard([&] {
            Window.reset();
            UFQFile::FQFileList()->Delete(file, true);
        });
        Open();
        if (c.WithX) Choose("P");
        Window->NewSettings();
        TStdGraphSettingsList* list = UStdGraphSettings::SGSFileConnector()->ObjOfFile(file);
        ASSERT_NE(list, nullptr) << c.Name;
        ASSERT_EQ(list->Count(), 1) << c.Name;
        QPointer<TStdGraphSettings> settings = list->Item(0);
        EXPECT_EQ(Window->Settings(), settings.data());
        EXPECT_TRUE(settings->IsNew);
        EXPECT_EQ(settings->GraphForm(), Window.get());
        EXPECT_EQ(settings->FileGUID, file->GUID());
        EXPECT_EQ(settings->YParameter, QStringLiteral("Y"));
        Window->show();
        TAnswers answers(c.Answer);
        EXPECT_EQ(Window->close(), c.Closed) << c.Name;
        EXPECT_EQ(answers.Texts.size(), c.Asked ? 1 : 0) << c.Name;
        if (!c.Closed) {
            // Still open, still new; a window that goes unclosed keeps nothing.
            EXPECT_TRUE(Window->isVisible());
            EXPECT_EQ(list->Count(), 1);
            Window.reset();
        }
        EXPECT_EQ(!settings.isNull(), c.Kept) << c.Name;
        EXPECT_EQ(list->Count(), c.Kept ? 1 : 0) << c.Name;
        if (settings) {
            EXPECT_FALSE(settings->IsNew);
            EXPECT_EQ(settings->GraphForm(), nullptr);
            // The window lets the kept graph go when it is destroyed.
            Window.reset();
            EXPECT_EQ(list->Count(), 1);
        }
    }
}

TEST_F(GraphWindow, ANewerGraphReplacesTheUnkeptOneAndADocumentWithoutFileKeepsItsOwn) {
    TFQFile* file = UFQFile::FQFileList()->FileOfGUID(Document.GetGUID(), true);
    const auto cleanup = qScopeGuard([&] {
        Window.reset();
        if (file) UFQFile::FQFileList()->Delete(file, true);
    });
    Open();
    Choose("P");
    Window->NewSettings();
    QPointer<TStdGraphSettings> first = Window->Settings();
    Window->NewSettings();
    TStdGraphSettingsList* list = UStdGraphSettings::SGSFileConnector()->ObjOfFile(file);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(first.isNull()) << "the first new graph was never kept";
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Item(0), Window->Settings());

    // Bound to a graph of the list, the window lets its own new one go.
    TStdGraphSettings* listed = list->Add();
    listed->YParameter = QStringLiteral("Y");
    Window->SetSettings(listed);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Item(0), listed);

    // A document without an open file: the window keeps the graph itself.
    Window.reset();
    UFQFile::FQFileList()->Delete(file, true);
    file = nullptr;
    Open();
    Window->NewSettings();
    ASSERT_NE(Window->Settings(), nullptr);
    EXPECT_TRUE(Window->Settings()->Lists().isEmpty());
    EXPECT_EQ(UFQFile::FQFileList()->FileOfGUID(Document.GetGUID(), false), nullptr)
        << "no file is made for the graph";
}

TEST_F(GraphWindow, ClosingAGraphTheFileKeepsAsksNothing) {
    TStdGraphSettingsList list;
    QPointer<TStdGraphSettings> settings = list.Add();
    settings->YParameter = QStringLiteral("Y");
    Open();
    Window->SetSettings(settings);
    settings->SetGraphForm(Window.get());
    Window->show();
    TAnswers answers(mrCancel);
    EXPECT_TRUE(Window->close());
    settings->SetGraphForm(nullptr);
    EXPECT_TRUE(answers.Texts.isEmpty());
    EXPECT_FALSE(settings.isNull()) << "no x yet, yet the file keeps it";
    EXPECT_EQ(list.Count(), 1);
    Window.reset();
}

TEST_F(GraphWindow, PinningTransparencyAndGlassFollowTheirActions) {
    Open();
    Window->NewSettings();
    QAction* pin = Window->FindAction(QStringLiteral("ActionPinForm"));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->toolTip(), QStringLiteral("Fenster nicht ausblenden"));
    pin->trigger();
    EXPECT_TRUE(Window->WantPin());
    EXPECT_TRUE(Window->Settings()->WantPin);
    pin->trigger();
    EXPECT_FALSE(Window->Settings()->WantPin);

    QAction* transparent = Window->FindAction(QStringLiteral("ActionTransparent"));
    QAction* glass = Window->FindAction(QStringLiteral("ActionGlass"));
    ASSERT_TRUE(transparent && glass);
    EXPECT_FALSE(transparent->isVisible());
    EXPECT_FALSE(glass->isVisible());
    transparent->trigger();
    EXPECT_LT(Window->windowOpacity(), 1.0);
    transparent->trigger();
    EXPECT_EQ(Window->windowOpacity(), 1.0);
    glass->trigger();
    EXPECT_EQ(Window->Chart()->chart()->plotAreaBackgroundBrush().color(), QColor(128, 128, 0));
    glass->trigger();
    EXPECT_EQ(Window->Chart()->chart()->plotAreaBackgroundBrush().color(), QColor(Qt::white));
}

} // namespace

namespace {

// A module window whose document is linked to its component "CalcSource".
class TDocumentWindow : public TFormFluvonMainAbstract {
public:
    explicit TDocumentWindow(TAncestorCalcModule* Document) {
        Source = new TCalcSource(this);
        Source->setObjectName(QStringLiteral("CalcSource"));
        Source->SetLinkedCalcModule(Document);
    }
    ~TDocumentWindow() override { Source->SetLinkedCalcModule(nullptr); }
    QString GetModuleName() const override { return QStringLiteral("Test"); }
    void AddToCalcWindowsList(QWidget*) override {}
    void DeleteFromCalcWindowsList(QWidget*) override {}
    TCalcSource* Source;
};

// True when the image holds anything but white.
bool Drawn(const QImage& Image) {
    for (int y = 0; y < Image.height(); y += 3)
        for (int x = 0; x < Image.width(); x += 3)
            if (Image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

TEST_F(GraphWindow, SettingsPrintTheirWindowsGraphAfterASuccessfulComputationOnly) {
    TStdGraphSettingsList list;
    TStdGraphSettings* settings = list.Add();
    settings->YParameter = QStringLiteral("Y");
    Open();
    Window->SetSettings(settings);
    EXPECT_EQ(settings->GraphForm(), Window.get());
    EXPECT_EQ(UPrintables::PrintableOf(Window.get()), static_cast<IFQPrintable*>(Window.get()));
    EXPECT_EQ(Window->Get_CalculationID(), Document.GetGUID());
    EXPECT_EQ(Window->Get_PrintableKind(), pkGraphic);
    EXPECT_FALSE(Window->Get_WantPrintDefault());
    EXPECT_FALSE(Window->Get_CanPrint()) << "no x yet";
    // Out of date: refreshing for the print computes and waits for it.
    Window->SetAutomatic(false);
    Window->SetXCalcParameter(Copy("P"));
    EXPECT_TRUE(Window->CalculationChanged());
    settings->RefreshForPrint();
    EXPECT_TRUE(Window->ThreadFinished());
    EXPECT_TRUE(Window->ThreadSuccessful());
    EXPECT_FALSE(Window->CalculationChanged());
    EXPECT_TRUE(Window->Get_CanPrint());

    const auto print = [&] {
        QImage page(800, 600, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        TFQPrintableMeta meta;
        meta.Canvas = &painter;
        meta.Rect = TRect{50, 50, 750, 550};
        meta.PageWidth = 800;
        meta.RealPageWidthMm = 200;
        settings->PrintRect(meta);
        painter.end();
        return page;
    };
    const QSize size = Window->Chart()->size();
    EXPECT_TRUE(Drawn(print()));
    EXPECT_EQ(Window->Chart()->size(), size) << "the chart's size is given back";
    Window->SetThreadSuccessful(false);
    EXPECT_FALSE(Drawn(print()));
}

TEST_F(GraphWindow, FreedSettingsCloseTheirWindow) {
    auto list = std::make_unique<TStdGraphSettingsList>();
    QPointer<TStdGraphSettings> settings = list->Add();
    settings->YParameter = QStringLiteral("Y");
    Open();
    Window->show();
    Window->SetSettings(settings);
    list.reset();
    ASSERT_TRUE(settings.isNull());
    EXPECT_FALSE(Window->isVisible());
    EXPECT_EQ(Window->Settings(), nullptr);
}

TEST_F(GraphWindow, AWindowOpenedForSettingsTakesTheCallingWindowsDocument) {
    TDocumentWindow module(&Document);
    auto* window = new TFormShowGraphics(&module);
    TStdGraphSettingsList list;
    TStdGraphSettings* settings = list.Add();
    settings->YParameter = QStringLiteral("Y");
    settings->XParameterName = QStringLiteral("P");
    window->SetSettings(settings);
    EXPECT_EQ(window->CalcModuleOriginal(), &Document);
    EXPECT_EQ(window->YParameterName(), QStringLiteral("Y"));
    EXPECT_EQ(window->XParameterName(), QStringLiteral("P"));
    EXPECT_TRUE(WaitForGraph(*window));
    window->SetSettings(nullptr);
    EXPECT_EQ(settings->GraphForm(), nullptr);
    delete window;
}

} // namespace

namespace {

TEST_F(GraphWindow, WithoutASourceDocumentThePrintIsNamedAfterTheSettingsCalculation) {
    Document.Identifier()->SetText(QStringLiteral("Anlage 9"));
    TStdGraphSettingsList list;
    list.SetSCM(&Document);
    TStdGraphSettings* settings = list.Add();
    settings->Title = QStringLiteral("Kennlinie");
    TFormShowGraphics window;
    EXPECT_EQ(window.GetPrintCaption(1), QString()) << "neither document";
    window.SetSettings(settings);
    EXPECT_EQ(window.GetPrintCaption(1), QStringLiteral("Anlage 9"));
    EXPECT_EQ(window.GetPrintCaption(0), QStringLiteral("Anlage 9 - Kennlinie"));
    window.SetSettings(nullptr);
}

} // namespace

} // namespace FShowGraphicsStateTest
