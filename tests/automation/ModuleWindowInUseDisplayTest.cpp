// The control-valve window as a person uses it, on a real X display, with
// key strokes and mouse clicks sent through the X server: values typed after
// a click land in the field clicked while the page stays where it is, also
// on a page scrolled with its scroll bar before and after; a focused result
// shows the value as the field shows it; closing a changed calculation asks
// first and "Abbrechen" keeps it, while a fresh window carries no changed
// mark; the pages of the windows that open stand whole with their labels
// beside the help pane and span the window without it; every window that
// opens comes up sized to its pages and help within the screen, or at the
// size it was left at, widened when its pages no longer fit that, with a
// page tree that shows its entries whole and a message list of six rows.
// Pictures are left in the build's test-artefacts folder.
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/HtmlHelpViewer.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FFluvon.h"
#include "core/windows/YRKNavBar.h"
#include "tests/PersonInput.h"
#include "tests/XvfbDisplay.h"
#include "tests/automation/WindowInUse.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QMap>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ModuleWindowInUseDisplayTest {

namespace {

using WindowOnScreenChecks::WaitFor;

// Forgets what an earlier window of the kind left behind: the next one opens
// as on a fresh installation.
void ForgetStoredPlace(TFormFluvonMain& Window) {
    for (const teFQRegistryFields field : {ofWinPosNormPos, ofWinPosShowCmd, ofWinPosMinMaxPos,
                                           ofWinPosFlags, ofTreeViewWidth, ofMessageHeight})
        uRegisterOptions::DelValueWindowInRegistry(Window, field);
}

// A module window of the kind as the server opens it for a dialog, as on a
// fresh installation whatever an earlier test's window of the kind left.
std::unique_ptr<TFormFluvonMain> OpenWindow(TECalcKind Kind, QSize Size = {}) {
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    const TClassInfo* info = CalcTypes::CalcFormClass(Kind);
    if (!info) return nullptr;
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    if (!window) return nullptr;
    ForgetStoredPlace(*window);
    if (Size.isValid()) window->resize(Size);
    window->show();
    window->activateWindow();
    if (!WaitFor([&window] { return window->isActiveWindow(); })) return nullptr;
    return window;
}

// The shown field of the item on the window's current page.
TCalcNumContainer* FieldOf(TFormFluvonMain& Window, const QString& ItemName) {
    QWidget* page = Window.PageControlDialog->currentWidget();
    for (TCalcNumContainer* field : page->findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0 &&
            field->isVisibleTo(&Window))
            return field;
    return nullptr;
}

QLineEdit* EditOf(TCalcNumContainer* Field) {
    if (!Field) return nullptr;
    if (Field->CalcNumEdit() && Field->CalcNumEdit()->isVisible()) return Field->CalcNumEdit();
    return Field->CalcTextEdit();
}

QScrollArea* PageScrollBox(TFormFluvonMain& Window) {
    return Window.PageControlDialog->currentWidget()->findChild<QScrollArea*>();
}

// The page as the X server shows it.
void Picture(QWidget& Window, const QString& Name) {
    QApplication::processEvents();
    const QPixmap shot = Window.screen()->grabWindow(Window.winId());
    EXPECT_TRUE(shot.save(QDir(XvfbDisplay::ArtefactFolder()).filePath(Name + ".png")))
        << Name.toStdString();
}

// Drags the page's scroll bar by Pixels of its handle, as a person does.
void DragScrollBar(QScrollArea& Box, int Pixels) {
    QScrollBar* bar = Box.verticalScrollBar();
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->value();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarSlider, bar);
    ASSERT_TRUE(PersonInput::Drag(bar, handle.center(), handle.center() + QPoint(0, Pixels)));
}

// Scrolls the page with its scroll bar until the control is in view whole.
void ScrollIntoViewByBar(QScrollArea& Box, QWidget* Control) {
    for (int i = 0; i < 12; ++i) {
        const QRect r(Control->mapTo(Box.viewport(), QPoint(0, 0)), Control->size());
        if (r.top() >= 0 && r.bottom() < Box.viewport()->height()) return;
        QScrollBar* bar = Box.verticalScrollBar();
        const int range = std::max(1, bar->maximum() - bar->minimum());
        const int track = std::max(1, bar->height() - 60);
        const int wanted = r.top() < 0 ? r.top() - 20 : r.bottom() - Box.viewport()->height() + 40;
        int pixels = wanted * track / range;
        if (pixels == 0) pixels = wanted < 0 ? -1 : 1;
        DragScrollBar(Box, pixels);
    }
}

struct TEntry {
    const char* Item;
    const char* Typed;
};

TEST(ModuleWindowInUseOnDisplay, TypedValuesLandInTheFieldsClickedOnAScrolledPage) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    WindowInUse::TAnsweredBoxes boxes(mrCancel);
    // Lower than its first page, so that the page scrolls.
    std::unique_ptr<TFormFluvonMain> window = OpenWindow(ckControlValves, QSize(1150, 720));
    ASSERT_NE(window, nullptr);
    QScrollArea* box = PageScrollBox(*window);
    ASSERT_NE(box, nullptr);
    QScrollBar* bar = box->verticalScrollBar();

    // The page scrolled down a little with its scroll bar before the first
    // click: the form follows the bar, no strip left blank.
    DragScrollBar(*box, 60);
    ASSERT_GT(bar->value(), 50);
    EXPECT_EQ(box->widget()->y(), -bar->value());
    Picture(*window, QStringLiteral("cv-typing-scrolled-before"));

    // Ten fields clicked and typed one after the other, each left by the
    // next click: each value lands in the field clicked.
    const TEntry entries[] = {{"Identifier", "Ventil 7"},
                              {"Fluidname", "Wasser"},
                              {"t1", "20"},
                              {"P1", "10"},
                              {"p2", "6"},
                              {"qm", "36000"},
                              {"Rho1", "998.2"},
                              {"Pv1", "0.0234"},
                              {"Cf", "1400"},
                              {"pDesign", "16"}};
    for (const TEntry& entry : entries) {
        SCOPED_TRACE(entry.Item);
        TCalcNumContainer* field = FieldOf(*window, QLatin1String(entry.Item));
        ASSERT_NE(field, nullptr);
        QLineEdit* edit = EditOf(field);
        ASSERT_NE(edit, nullptr);
        ScrollIntoViewByBar(*box, edit);
        const QPoint shown = edit->mapToGlobal(QPoint(0, 0));
        ASSERT_TRUE(PersonInput::Click(edit, QPoint(edit->width() / 3, edit->height() / 2)));
        ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }))
            << "the click leaves the focus in "
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : std::string("nothing"));
        // Select what the field holds, as a person does before typing over it.
        ASSERT_TRUE(PersonInput::Key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(PersonInput::Type(QLatin1String(entry.Typed)));
        EXPECT_TRUE(WaitFor([edit, &entry] { return edit->text() == QLatin1String(entry.Typed); }))
            << edit->text().toStdString();
        // The field stays where the person sees it (a page that got
        // shorter above it may close up by a pixel or two).
        EXPECT_LT((edit->mapToGlobal(QPoint(0, 0)) - shown).manhattanLength(), 6)
            << "the page moved while the value was typed";
    }
    ASSERT_TRUE(PersonInput::Key(QStringLiteral("Tab")));
    for (const TEntry& entry : entries) {
        TCalcNumContainer* field = FieldOf(*window, QLatin1String(entry.Item));
        ASSERT_NE(field, nullptr) << entry.Item;
        TCalcItem* item = field->CalcItem();
        ASSERT_NE(item, nullptr) << entry.Item;
        if (auto* parameter = qobject_cast<TCalcParameter*>(item)) {
            EXPECT_TRUE(WaitFor([parameter, &entry] {
                return double(parameter->GetDisplayValue()) == QByteArray(entry.Typed).toDouble();
            })) << entry.Item
                << " holds " << double(parameter->GetDisplayValue());
        } else if (QByteArray(entry.Item) == "Fluidname") {
            // The medium is taken under the name of its property library.
            EXPECT_FALSE(item->GetText().isEmpty()) << entry.Item;
        } else {
            EXPECT_EQ(item->GetText(), QLatin1String(entry.Typed)) << entry.Item;
        }
    }
    Picture(*window, QStringLiteral("cv-typing-done"));

    // Scrolled again afterwards, the form follows the bar both ways and a
    // field clicked there takes what is typed.
    DragScrollBar(*box, 60);
    EXPECT_EQ(box->widget()->y(), -bar->value());
    DragScrollBar(*box, -30);
    EXPECT_EQ(box->widget()->y(), -bar->value());
    Picture(*window, QStringLiteral("cv-typing-scrolled-after"));
    TCalcNumContainer* p1 = FieldOf(*window, QStringLiteral("P1"));
    QLineEdit* edit = EditOf(p1);
    ScrollIntoViewByBar(*box, edit);
    const int scrolled = bar->value();
    ASSERT_TRUE(PersonInput::Click(edit, QPoint(edit->width() * 3 / 4, edit->height() / 2)));
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    ASSERT_TRUE(PersonInput::Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(PersonInput::Type(QStringLiteral("12")));
    // Enter takes the value and moves on without moving the page under the
    // next click while the next field is in view.
    ASSERT_TRUE(PersonInput::Key(QStringLiteral("Return")));
    auto* pressure = qobject_cast<TCalcParameter*>(p1->CalcItem());
    EXPECT_TRUE(WaitFor([pressure] { return pressure->GetDisplayValue() == 12; }));
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    const QRect inView(next->mapTo(box->viewport(), QPoint(0, 0)), next->size());
    if (box->viewport()->rect().adjusted(0, 0, 0, -40).contains(inView)) {
        EXPECT_EQ(bar->value(), scrolled) << "Enter scrolled the page";
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST(ModuleWindowInUseOnDisplay, AFocusedResultShowsTheValueAsTheFieldShowsIt) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrCancel); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    std::unique_ptr<TFormFluvonMain> window = OpenWindow(ckControlValves);
    ASSERT_NE(window, nullptr);
    for (const TEntry& entry : {TEntry{"t1", "20"}, TEntry{"P1", "10"}, TEntry{"p2", "6"},
                                TEntry{"qm", "36000"}, TEntry{"Rho1", "998.2"}}) {
        QLineEdit* edit = EditOf(FieldOf(*window, QLatin1String(entry.Item)));
        ASSERT_NE(edit, nullptr) << entry.Item;
        ScrollIntoViewByBar(*PageScrollBox(*window), edit);
        ASSERT_TRUE(PersonInput::Click(edit, QPoint(edit->width() * 3 / 4, edit->height() / 2)));
        ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); })) << entry.Item;
        ASSERT_TRUE(PersonInput::Key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(PersonInput::Type(QLatin1String(entry.Typed)));
    }
    ASSERT_TRUE(PersonInput::Key(QStringLiteral("Tab")));
    TCalcNumContainer* qv = FieldOf(*window, QStringLiteral("qv"));
    ASSERT_NE(qv, nullptr);
    TCalcNumEdit* edit = qv->CalcNumEdit();
    ASSERT_TRUE(WaitFor([edit] { return !edit->text().isEmpty(); })) << "no volume flow";
    const QString shown = edit->DisplayText();
    ScrollIntoViewByBar(*PageScrollBox(*window), edit);
    ASSERT_TRUE(PersonInput::Click(edit, QPoint(edit->width() * 3 / 4, edit->height() / 2)));
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    EXPECT_EQ(edit->text(), shown) << "the calculated value shows other digits when focused";
    // An input shows its full digits once it is focused for editing.
    TCalcNumEdit* rho = FieldOf(*window, QStringLiteral("Rho1"))->CalcNumEdit();
    ScrollIntoViewByBar(*PageScrollBox(*window), rho);
    ASSERT_TRUE(PersonInput::Click(rho, QPoint(rho->width() * 3 / 4, rho->height() / 2)));
    ASSERT_TRUE(WaitFor([rho] { return rho->hasFocus(); }));
    EXPECT_EQ(rho->text().replace(u',', u'.').toDouble(), 998.2);
    Picture(*window, QStringLiteral("cv-focused-result"));
}

// Answers the next message box as a person does: clicks its button Caption
// once the box is shown. What the box said goes to Said.
void AnswerNextBox(const QString& Caption, QStringList& Said) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, Caption, &Said] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        Said << box->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text().remove(u'&') == Caption) {
                PersonInput::Click(button, button->rect().center());
                return;
            }
        box->reject();
    });
    timer->start();
}

QToolButton* BarButtonOf(TFormFluvonMain& Window, QAction* Action) {
    for (QToolButton* button : Window.findChildren<QToolButton*>())
        if (button->defaultAction() == Action && button->isVisible()) return button;
    return nullptr;
}

// Clicks into the edit until it has the focus: under load the window may
// take the first click before it is ready for keys. Waits for the focus,
// with a limit far beyond any load, never for a fixed time.
bool ClickUntilFocused(QLineEdit* Edit) {
    QWidget* window = Edit->window();
    if (!WaitFor([window] { return window->isActiveWindow(); })) return false;
    QElapsedTimer timer;
    timer.start();
    while (!Edit->hasFocus()) {
        if (timer.elapsed() > 60000) return false;
        if (!PersonInput::Click(Edit, QPoint(Edit->width() * 3 / 4, Edit->height() / 2)))
            return false;
        WaitFor([Edit] { return Edit->hasFocus(); }, 1000);
    }
    return true;
}

TEST(ModuleWindowInUseOnDisplay, ClosingAChangedCalculationAsksAndCancelKeepsIt) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // A fresh window carries no changed mark and closes without a question.
    {
        std::unique_ptr<TFormFluvonMain> fresh = OpenWindow(ckControlValves);
        ASSERT_NE(fresh, nullptr);
        EXPECT_FALSE(fresh->windowTitle().contains(u'*')) << fresh->windowTitle().toStdString();
        EXPECT_FALSE(fresh->GetDataChanged());
        QStringList said;
        AnswerNextBox(QStringLiteral("Abbrechen"), said);
        QPointer<TFormFluvonMain> alive(fresh.get());
        fresh->close();
        EXPECT_TRUE(WaitFor([&alive] { return !alive || !alive->isVisible(); }));
        EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
        if (!alive) fresh.release();
        // The waiting answer is not left for the next box.
        for (QTimer* timer : qApp->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            delete timer;
    }
    std::unique_ptr<TFormFluvonMain> window = OpenWindow(ckControlValves);
    ASSERT_NE(window, nullptr);
    TCalcNumContainer* p1 = FieldOf(*window, QStringLiteral("P1"));
    QLineEdit* edit = EditOf(p1);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(ClickUntilFocused(edit)) << "the field never took the focus";
    ASSERT_TRUE(PersonInput::Type(QStringLiteral("10")));
    ASSERT_TRUE(WaitFor([edit] { return edit->text() == QStringLiteral("10"); }))
        << edit->text().toStdString();
    ASSERT_TRUE(PersonInput::Key(QStringLiteral("Tab")));
    auto* pressure = qobject_cast<TCalcParameter*>(p1->CalcItem());
    ASSERT_TRUE(WaitFor([pressure] { return pressure->GetDisplayValue() == 10; }));
    EXPECT_TRUE(window->windowTitle().contains(u'*')) << window->windowTitle().toStdString();

    // "Schliessen" on the bar asks; "Abbrechen" keeps the calculation as it is.
    QToolButton* close = BarButtonOf(*window, window->ActionClose);
    ASSERT_NE(close, nullptr);
    QStringList said;
    AnswerNextBox(QStringLiteral("Abbrechen"), said);
    ASSERT_TRUE(PersonInput::Click(close, close->rect().center()));
    EXPECT_TRUE(WaitFor([&said] { return !said.isEmpty(); })) << "closing asked nothing";
    EXPECT_TRUE(said.value(0).contains(QStringLiteral("speichern?")))
        << said.value(0).toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(pressure->GetDisplayValue(), 10);
    EXPECT_TRUE(window->GetDataChanged());
    EXPECT_TRUE(window->windowTitle().contains(u'*'));

    // The window's own close asks too; "Abbrechen" keeps it open and changed.
    said.clear();
    AnswerNextBox(QStringLiteral("Abbrechen"), said);
    QPointer<TFormFluvonMain> alive(window.get());
    window->close();
    EXPECT_TRUE(WaitFor([&said] { return !said.isEmpty(); })) << "closing asked nothing";
    QApplication::processEvents();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(pressure->GetDisplayValue(), 10);
    EXPECT_TRUE(window->GetDataChanged());
    Picture(*window, QStringLiteral("cv-close-cancelled"));

    // "Nein" discards the changes and closes the window.
    said.clear();
    AnswerNextBox(QStringLiteral("Nein"), said);
    window->close();
    EXPECT_TRUE(WaitFor([&alive] { return !alive || !alive->isVisible(); }));
    EXPECT_EQ(said.size(), 1);
    if (!alive) window.release();
}

// Every label of the column grid on the window's current page stands whole,
// and the fields keep room for value and unit inside the form.
void ExpectWholeLabels(TFormFluvonMain& Window, QScrollArea& Area) {
    for (TCalcNumContainer* field : Area.widget()->findChildren<TCalcNumContainer*>()) {
        if (!field->isVisibleTo(&Window) || !field->CalcNumContAllign()) continue;
        field->grab(); // paints its captions
        EXPECT_FALSE(field->PaintedLongCaption().endsWith(QStringLiteral("...")))
            << field->PaintedLongCaption().toStdString();
        const QRect shown(field->mapTo(Area.widget(), QPoint(0, 0)), field->size());
        EXPECT_LE(shown.right(), Area.widget()->width())
            << field->CalcItemName().toStdString() << " cut at the right";
        if (QWidget* edit = EditOf(field); edit && edit->isVisibleTo(field))
            EXPECT_GE(edit->width(), 60) << field->CalcItemName().toStdString();
    }
}

// Beside the help pane the pages take what the widest of them needs with
// its labels whole and the pane the rest; with "Life-Hilfe" off the form
// spans the page. Either way no page scrolls sideways and every label
// stands whole. A window narrower than its widest labels keeps the form it
// was built with.
TEST(ModuleWindowInUseOnDisplay, PagesStandWholeBesideTheHelpPaneAndSpanTheWindowWithoutIt) {
    FLUVON_RUN_ON_X_DISPLAY();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrCancel); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    for (const TECalcKind kind : {ckControlValves, ckOrificePlates, ckDepressure, ckSubstances}) {
        SCOPED_TRACE(int(kind) + 1);
        std::unique_ptr<TFormFluvonMain> window = OpenWindow(kind, QSize(1500, 900));
        if (!window) continue; // a kind without a window here
        for (const bool help : {true, false}) {
            SCOPED_TRACE(help ? "help shown" : "help off");
            window->SetShowHelp(help);
            if (help) {
                ASSERT_TRUE(WaitFor([&] { return window->PanelHelp->isVisible(); }))
                    << "no help pane beside the pages";
                EXPECT_GT(window->PanelHelp->width(), 150);
            } else {
                ASSERT_TRUE(WaitFor([&] { return !window->PanelHelp->isVisible(); }));
            }
            for (int page = 0; page < window->PageControlDialog->count(); ++page) {
                window->PageControlDialog->setCurrentIndex(page);
                QScrollArea* area = PageScrollBox(*window);
                if (!area || !area->widget()) continue;
                SCOPED_TRACE(
                    window->PageControlDialog->currentWidget()->objectName().toStdString());
                QApplication::processEvents();
                const int room =
                    area->width() - window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
                if (help) {
                    EXPECT_LE(area->widget()->width(), area->viewport()->width())
                        << "form " << area->widget()->width() << " in "
                        << area->viewport()->width();
                } else {
                    ASSERT_TRUE(WaitFor([&] { return area->widget()->width() >= room - 40; }))
                        << "form " << area->widget()->width() << " of " << room;
                }
                EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "the page scrolls sideways";
                ExpectWholeLabels(*window, *area);
            }
            window->PageControlDialog->setCurrentIndex(0);
            // The picture with the focused field's help in the pane.
            if (help) WaitFor([&] { return !window->KeyCtrl1->CurrentTopic().isEmpty(); });
            Picture(*window, QStringLiteral("wide-form-kind%1-%2")
                                 .arg(int(kind) + 1)
                                 .arg(help ? "help" : "nohelp"));
        }
        window->SetShowHelp(true);
        // Narrow: no room for the pane, the form as built.
        QScrollArea* area = PageScrollBox(*window);
        const QVariant built = area->widget()->property("DesignedWidth");
        ASSERT_TRUE(built.isValid());
        window->resize(700, 700);
        EXPECT_TRUE(WaitFor([&] {
            return !window->PanelHelp->isVisible() && area->widget()->width() == built.toInt();
        })) << "form " << area->widget()->width() << ", built " << built.toInt();
        window->SetDataChanged(false);
    }
}

// The width the page tree needs to paint its longest entry whole: a page's
// caption 6 pixels in and 4 before the edge, a group's entry 10 in and 2
// before its end, bold when chosen.
int TreeEntriesWidth(const TYRKdxNavBar& Bar) {
    QFont bold = Bar.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int width = 0;
    for (int g = 0; g < Bar.GroupCount(); ++g) {
        const TNavBarGroup* group = Bar.Group(g);
        if (!group || !Bar.GroupVisible(g)) continue;
        width = std::max(width, metrics.horizontalAdvance(group->Caption) + 10);
        for (int l = 0; l < group->LinkCount(); ++l)
            if (const TNavBarLink* link = group->Link(l); link && link->Item)
                width = std::max(width, metrics.horizontalAdvance(link->Item->Caption) + 12);
    }
    return width;
}

// A window of the kind shown as the program shows it, after Prepare.
std::unique_ptr<TFormFluvonMain> ShowWindow(TECalcKind Kind,
                                            const std::function<void(TFormFluvonMain&)>& Prepare) {
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    const TClassInfo* info = CalcTypes::CalcFormClass(Kind);
    if (!info) return nullptr;
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    if (!window) return nullptr;
    if (Prepare) Prepare(*window);
    window->show();
    window->activateWindow();
    if (!WaitFor([&window] { return window->isActiveWindow(); })) return nullptr;
    // A busy machine lays the window out anew some rounds after its show:
    // what is measured is the window once it stands still.
    if (!PersonInput::StandsStill(window.get())) return nullptr;
    return window;
}

// Every window that opens: on a fresh installation it comes up sized to its
// pages and within the screen, the page tree as wide as its longest entry up
// to a third of the window, the message list six rows high; resized and
// closed, the next window of its kind opens at the size it was left at.
TEST(ModuleWindowInUseOnDisplay, WindowsOpenSizedToTheirPagesWithTheWholeTreeAndSixMessageRows) {
    FLUVON_RUN_ON_X_DISPLAY();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrNo); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    int opened = 0;
    for (int k = 0; k <= int(BasicDecl::MaxCalcKind); ++k) {
        const auto kind = static_cast<TECalcKind>(k);
        std::unique_ptr<TFormFluvonMain> window = ShowWindow(kind, ForgetStoredPlace);
        if (!window) continue; // a kind without a window here
        ++opened;
        const QString name = QString::fromLatin1(window->metaObject()->className());
        SCOPED_TRACE(name.toStdString());
        Picture(*window, QStringLiteral("opened-%1").arg(name));

        // Within the screen, and no wider or higher than its pages need: the
        // widest page fits its form without a horizontal scroll bar.
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << "window " << frame.x() << "," << frame.y() << " "
                                            << frame.width() << "x" << frame.height();
        EXPECT_NE(window->size(), QSize(1244, 708)) << "opened at the default size";
        if (QScrollArea* area = PageScrollBox(*window); area && area->widget()) {
            const bool screenWide = frame.width() >= screen.width() - 40;
            if (!screenWide)
                EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
                    << "form " << area->widget()->width() << " in " << area->viewport()->width();
        }

        // The page tree: its entries whole, up to a third of the window.
        TYRKdxNavBar* tree = window->dxNavBarGroups;
        if (tree && tree->isVisible() && PersonInput::StandsStill(tree)) {
            const int entries = TreeEntriesWidth(*tree);
            const int third = window->width() / 3;
            EXPECT_GE(tree->width(), std::min(entries, third))
                << "tree " << tree->width() << " for entries of " << entries;
            EXPECT_LE(tree->width(), std::max(third, 180) + 2) << "tree " << tree->width();
        }

        // The message list: at least six rows of messages.
        QListWidget* messages =
            window->CalcMessager1 ? window->CalcMessager1->findChild<QListWidget*>(
                                        QStringLiteral("ListBoxError"))
                                  : nullptr;
        if (messages && window->CalcMessager1->isVisible())
            EXPECT_GE(messages->viewport()->height(), 6 * CalcMessager::cLineHeight)
                << "message list " << messages->viewport()->height() << " pixels";

        // Left at another size, the next window of the kind opens at it.
        const QSize left(std::min(screen.width() - 100, 1320), std::min(screen.height() - 100, 820));
        window->resize(left);
        ASSERT_TRUE(WaitFor([&] { return window->size() == left; }));
        window->SetDataChanged(false);
        QPointer<TFormFluvonMain> alive(window.get());
        window->close();
        WaitFor([&alive] { return !alive || !alive->isVisible(); });
        if (!alive) window.release();
        window.reset();
        std::unique_ptr<TFormFluvonMain> again = ShowWindow(kind, {});
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->size(), left) << again->width() << "x" << again->height();
        again->SetDataChanged(false);
        QPointer<TFormFluvonMain> last(again.get());
        again->close();
        WaitFor([&last] { return !last || !last->isVisible(); });
        if (!last) again.release();
        again.reset();
        // The other tests open their windows as on a fresh installation.
        std::unique_ptr<QObject> unshown(CalcTypes::CalcFormClass(kind)->Create(nullptr));
        if (auto* form = qobject_cast<TFormFluvonMain*>(unshown.get())) ForgetStoredPlace(*form);
    }
    EXPECT_GE(opened, 4);
}

// Closes the window as a person does, without a question; it stores its place.
void CloseWindow(std::unique_ptr<TFormFluvonMain>& Window) {
    Window->SetDataChanged(false);
    QPointer<TFormFluvonMain> alive(Window.get());
    Window->close();
    WaitFor([&alive] { return !alive || !alive->isVisible(); });
    if (!alive) Window.release();
    Window.reset();
}

// A window left narrower than its pages need (on a smaller screen, before
// its help came) opens again wide enough for its widest page with the labels
// whole, at the height it was left at: no page scrolls sideways.
TEST(ModuleWindowInUseOnDisplay, AWindowLeftTooNarrowOpensWithItsPagesWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrNo); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    for (const TECalcKind kind : {ckControlValves, ckOrificePlates, ckPressureLoss, ckSubstances}) {
        SCOPED_TRACE(int(kind) + 1);
        std::unique_ptr<TFormFluvonMain> window = OpenWindow(kind);
        if (!window) continue; // a kind without a window here
        const QSize left(window->minimumWidth() > 0 ? window->minimumWidth() : 640, 700);
        window->resize(left);
        ASSERT_TRUE(WaitFor([&] { return window->size() == left; }));
        CloseWindow(window);

        std::unique_ptr<TFormFluvonMain> again = ShowWindow(kind, {});
        ASSERT_NE(again, nullptr);
        EXPECT_GT(again->width(), left.width());
        EXPECT_EQ(again->height(), left.height());
        for (int page = 0; page < again->PageControlDialog->count(); ++page) {
            again->PageControlDialog->setCurrentIndex(page);
            QScrollArea* area = PageScrollBox(*again);
            if (!area || !area->widget()) continue;
            SCOPED_TRACE(again->PageControlDialog->currentWidget()->objectName().toStdString());
            QApplication::processEvents();
            EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
                << "form " << area->widget()->width() << " in " << area->viewport()->width();
            ExpectWholeLabels(*again, *area);
        }
        again->PageControlDialog->setCurrentIndex(0);
        Picture(*again, QStringLiteral("reopened-narrow-kind%1").arg(int(kind) + 1));
        CloseWindow(again);
        // The other tests open their windows as on a fresh installation.
        std::unique_ptr<QObject> unshown(CalcTypes::CalcFormClass(kind)->Create(nullptr));
        if (auto* form = qobject_cast<TFormFluvonMain*>(unshown.get())) ForgetStoredPlace(*form);
    }
}

// Every command of the bars stays in view, at 1600 pixels as on a narrower
// screen: a bar that does not fit beside the others starts a row of its own
// instead of hiding commands behind its overflow button, and only then.
TEST(ModuleWindowInUseOnDisplay, TheBarsShowEveryCommandAtAnyWidth) {
    FLUVON_RUN_ON_X_DISPLAY();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrNo); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    std::unique_ptr<TFormFluvonMain> window = OpenWindow(ckControlValves, QSize(1600, 900));
    ASSERT_NE(window, nullptr);
    const QStringList bars{QStringLiteral("Standard"), QStringLiteral("Extras"),
                           QStringLiteral("Kennung")};
    for (const int width : {1600, 1200, 1100, 1600}) {
        SCOPED_TRACE(width);
        window->resize(width, 900);
        ASSERT_TRUE(WaitFor([&] { return window->width() == width; }));
        QApplication::processEvents();
        // Each row's bars by their left edge: a bar starts a row only where it
        // would not have fitted after the bars before it.
        QMap<int, int> rowWidth;
        for (const QString& caption : bars) {
            QToolBar* bar = window->Bar(caption);
            ASSERT_NE(bar, nullptr) << caption.toStdString();
            if (!bar->isVisible()) continue;
            if (bar->x() < 8 && !rowWidth.isEmpty()) {
                EXPECT_GT(rowWidth.last() + bar->sizeHint().width(), window->width())
                    << caption.toStdString() << " starts a row though it fits beside the others";
            }
            if (bar->x() < 8) rowWidth.insert(bar->y(), 0);
            rowWidth[bar->y()] += bar->sizeHint().width();
            for (QToolButton* button : bar->findChildren<QToolButton*>(
                     QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly))
                EXPECT_FALSE(button->isVisible()) << caption.toStdString() << " overflows";
            for (QAction* action : bar->actions()) {
                if (!action->isVisible() || action->isSeparator()) continue;
                QWidget* shown = bar->widgetForAction(action);
                ASSERT_NE(shown, nullptr) << action->objectName().toStdString();
                EXPECT_TRUE(shown->isVisible()) << action->objectName().toStdString();
                EXPECT_LE(shown->mapTo(window.get(), shown->rect().bottomRight()).x(),
                          window->width())
                    << action->objectName().toStdString();
            }
        }
        if (width == 1600) Picture(*window, QStringLiteral("bars-at-1600"));
    }
}

} // namespace

} // namespace ModuleWindowInUseDisplayTest
