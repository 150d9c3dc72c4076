// The substance selection as a person meets it on a fresh installation, on
// a real X display with key strokes and mouse clicks sent through the X
// server: the medium buttons of the tank and the property window open it,
// water and air of the property libraries are offered as pure substances
// under the names of the window's language and found by a search for them;
// the tank window says what its estimate of air let down from 10 bar into
// the atmosphere still waits for.
// Pictures are left in the build's test-artefacts folder.
#include "automation/UServerStart.h"
#include "automation/fDepressure.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/controls/ExtCalcControlsEditList.h"
#include "core/controls/FDropDownList.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/FSubstances.h"
#include "core/windows/dmLanguage.h"
#include "shared/dialogs/FQDialogs.h"
#include "modules/depressure/MCMDepressure.h"
#include "modules/depressure/SCMDepressure.h"
#include "tests/automation/WindowInUse.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SubstanceSelectionInUseDisplayTest {

namespace {

using namespace WindowInUse;

// The button at the right end of an edit that opens its value dialog.
QWidget* ValueButtonOf(QLineEdit* Edit) {
    QWidget* rightmost = nullptr;
    for (QWidget* child : Edit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && (!rightmost || child->x() > rightmost->x())) rightmost = child;
    return rightmost && rightmost->x() > Edit->width() / 2 ? rightmost : nullptr;
}

// Clicks into the edit Field of the window's page as a person does and waits,
// with a generous ceiling, until the window is active and the edit has the
// keyboard focus. A list of states closed by a click leaves no window active
// on a display without a window manager, so the first click into a field
// also activates the window, and the focus follows only once the window
// system has said so, late on a busy machine. Should the focus still not be
// in the field once the window is active, the click is given again, as a
// person would.
bool ClickInto(TFormFluvonMain& Window, QWidget& Page, QLineEdit* Field) {
    const QPoint at(Field->width() / 3, Field->height() / 2);
    for (int attempt = 0; attempt < 2; ++attempt) {
        WheelIntoView(Page, Field);
        if (!PersonInput::Click(Field, at)) return false;
        if (WaitFor([&Window, Field] { return Window.isActiveWindow() && Field->hasFocus(); }))
            return true;
        if (!WaitFor([&Window] { return Window.isActiveWindow(); })) return false;
    }
    return false;
}

// Runs Handle with the substance selection once it is shown (modally, from
// the click that opened it).
void WhenSelectionShows(std::function<void(TFormSubstances&)> Handle) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, Handle] {
        auto* form = qobject_cast<TFormSubstances*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        Handle(*form);
        if (form->isVisible()) form->reject();
    });
    timer->start();
}

QTableView* ListOfPage(TFormSubstances& Form, const QString& Caption) {
    QTabWidget* pages = Form.PageControl();
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == Caption && pages->isTabVisible(i))
            return pages->widget(i)->findChild<QTableView*>();
    return nullptr;
}

QStringList NamesIn(const QTableView* List) {
    QStringList names;
    const QAbstractItemModel* model = List->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

// Clicks the tab of the page Caption.
bool ShowPage(TFormSubstances& Form, const QString& Caption) {
    QTabBar* bar = Form.PageControl()->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == Caption)
            return PersonInput::Click(bar, bar->tabRect(i).center()) &&
                   WaitFor([&Form, i] { return Form.PageControl()->currentIndex() == i; });
    return false;
}

// In the open selection: the pure substances page (or the page Caption), a
// search for Search, then a double click on the substance of that name
// found. What the page listed before the search goes to Listed.
void ChooseBySearch(TFormSubstances& Form, const QString& Search, QStringList& Listed,
                    QStringList& Found, const QString& Caption = QStringLiteral("Reinstoffe")) {
    const QString& pure = Caption;
    ASSERT_TRUE(ShowPage(Form, pure)) << "no page " << pure.toStdString();
    QTableView* list = ListOfPage(Form, pure);
    ASSERT_NE(list, nullptr);
    Listed = NamesIn(list);
    Picture(Form, QStringLiteral("substances-pure"));
    // The database's page has a search field; a person picks from a page
    // without one straight away.
    QLineEdit* filter = Form.EditFilter();
    if (filter->isVisible()) {
        ASSERT_TRUE(PersonInput::Click(filter, filter->rect().center()));
        ASSERT_TRUE(TestWait::Focused(filter));
        ASSERT_TRUE(PersonInput::Type(Search));
        // The search applies once the typing has paused: the list then
        // holds only names that contain what was typed.
        EXPECT_TRUE(TestWait::For(
            [list, &Search] {
                const QStringList names = NamesIn(list);
                return !names.isEmpty() &&
                       std::all_of(names.begin(), names.end(), [&Search](const QString& Name) {
                           return Name.contains(Search, Qt::CaseInsensitive);
                       });
            },
            "the list searched for " + Search.toStdString()))
            << NamesIn(list).join(u',').toStdString();
    }
    Found = NamesIn(list);
    Picture(Form, QStringLiteral("substances-found"));
    // A search may find longer names too: the one named so is taken.
    const int exact = Found.indexOf(Search);
    if (exact < 0) return;
    list->scrollTo(list->model()->index(exact, 0));
    PersonInput::Settle();
    const QRect row = list->visualRect(list->model()->index(exact, 0));
    ASSERT_TRUE(PersonInput::Run({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                  QString::number(list->viewport()->mapToGlobal(row.center()).x()),
                                  QString::number(list->viewport()->mapToGlobal(row.center()).y()),
                                  QStringLiteral("click"), QStringLiteral("--repeat"),
                                  QStringLiteral("2"), QStringLiteral("1")}));
    PersonInput::Settle();
    WaitFor([&Form] { return !Form.isVisible(); });
}

// Clicks the value button of the medium's field and chooses Search there.
void ChooseMedium(TFormFluvonMain& Window, const QString& Search, QStringList& Listed,
                  QStringList& Found) {
    QWidget& page = *Window.PageControlDialog->currentWidget();
    QLineEdit* edit = EditOf(FieldOf(page, QStringLiteral("Fluidname")));
    ASSERT_NE(edit, nullptr);
    QWidget* button = ValueButtonOf(edit);
    ASSERT_NE(button, nullptr) << "the medium's field has no button";
    bool shown = false;
    WhenSelectionShows([&](TFormSubstances& Form) {
        shown = true;
        ChooseBySearch(Form, Search, Listed, Found);
    });
    ASSERT_TRUE(PersonInput::Click(button, button->rect().center()));
    EXPECT_TRUE(WaitFor([&shown] { return shown; })) << "the button opened no selection";

    // A selection that did not show leaves no waiting handler behind.
    for (QTimer* timer : qApp->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        delete timer;
}

struct TMediumCase {
    TECalcKind Kind;
    const char* Search;
    const char* Chosen;
};

TEST(SubstanceSelectionInUseOnDisplay, MediumButtonsOfferWaterAndAirOfTheLibraries) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrCancel); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    for (const TMediumCase& c : {TMediumCase{ckDepressure, "Luft", "Luft"},
                                 TMediumCase{ckSubstances, "Wasser", "Wasser"}}) {
        SCOPED_TRACE(c.Search);
        std::unique_ptr<TFormFluvonMain> window = OpenActiveWindow(c.Kind);
        ASSERT_NE(window, nullptr);
        QStringList listed, found;
        ChooseMedium(*window, QLatin1String(c.Search), listed, found);
        EXPECT_TRUE(listed.contains(QStringLiteral("Wasser"))) << listed.join(u',').toStdString();
        EXPECT_TRUE(listed.contains(QStringLiteral("Luft"))) << listed.join(u',').toStdString();
        EXPECT_EQ(found, QStringList{QLatin1String(c.Chosen)});
        auto* scm = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
        ASSERT_NE(scm, nullptr);
        TCalcItem* medium = scm->CalcItemByName(QStringLiteral("Fluidname"));
        ASSERT_NE(medium, nullptr);
        EXPECT_TRUE(WaitFor([medium, &c] { return medium->GetText() == QLatin1String(c.Chosen); }))
            << medium->GetText().toStdString();
        Picture(*window, QStringLiteral("medium-chosen-%1").arg(int(c.Kind)));
    }
}

// The shown fields of the page whose button opens the substance selection.
QStringList MediumFieldsOf(QWidget& Page) {
    QStringList names;
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->isVisibleTo(Page.window()) && qobject_cast<TDSubstances*>(field->Dialog()))
            names << field->CalcItemName();
    return names;
}

// Every medium button of every module window, on every page a person can
// show, opens the substance selection; the substance chosen there lands in
// the button's own field, and the selection is the window's language's.
TEST(SubstanceSelectionInUseOnDisplay, EveryMediumButtonOpensTheSelectionAndItsChoiceLandsInItsField) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrCancel); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    int buttons = 0;
    QStringList kindsWithButtons;
    for (int k = 0; k < cCalcKindCount; ++k) {
        const auto kind = TECalcKind(k);
        if (!CalcTypes::CalcFormClass(kind)) continue;
        SCOPED_TRACE(CalcTypes::CalcFormClassName(kind).toStdString());
        std::unique_ptr<TFormFluvonMain> window = OpenActiveWindow(kind);
        ASSERT_NE(window, nullptr);
        auto* scm = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
        ASSERT_NE(scm, nullptr);
        QTabWidget* pages = window->PageControlDialog;
        for (int p = 0; p < pages->count(); ++p) {
            if (!pages->isTabVisible(p)) continue;
            pages->setCurrentIndex(p);
            PersonInput::Settle();
            QWidget& page = *pages->widget(p);
            for (const QString& name : MediumFieldsOf(page)) {
                SCOPED_TRACE(name.toStdString());
                QLineEdit* edit = EditOf(FieldOf(page, name));
                if (!edit) continue; // hidden by the choice before
                WheelIntoView(page, edit);
                QWidget* button = ValueButtonOf(edit);
                ASSERT_NE(button, nullptr) << "the medium's field has no button";
                bool shown = false;
                QString chosen;
                QStringList listed, found;
                WhenSelectionShows([&](TFormSubstances& Form) {
                    shown = true;
                    // A selection of the property library's substances only
                    // shows them on a page of their own.
                    QString caption = QStringLiteral("Reinstoffe");
                    QTableView* pure = ListOfPage(Form, caption);
                    if (!pure) pure = ListOfPage(Form, caption = QStringLiteral("Thermodynamik"));
                    ASSERT_NE(pure, nullptr) << "no pure substances";
                    const QStringList names = NamesIn(pure);
                    EXPECT_FALSE(names.contains(QStringLiteral("Water")) ||
                                 names.contains(QStringLiteral("Air")))
                        << names.join(u',').toStdString();
                    chosen = names.contains(QStringLiteral("Wasser")) ? QStringLiteral("Wasser")
                             : names.contains(QStringLiteral("Luft"))  ? QStringLiteral("Luft")
                             : names.value(0);
                    ChooseBySearch(Form, chosen, listed, found, caption);
                });
                ASSERT_TRUE(PersonInput::Click(button, button->rect().center()));
                EXPECT_TRUE(WaitFor([&shown] { return shown; })) << "the button opened no selection";
                for (QTimer* timer : qApp->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
                    delete timer;
                if (!shown) continue;
                ++buttons;
                if (!kindsWithButtons.contains(CalcTypes::CalcFormClassName(kind)))
                    kindsWithButtons << CalcTypes::CalcFormClassName(kind);
                TCalcItem* item = scm->CalcItemByName(name);
                ASSERT_NE(item, nullptr);
                EXPECT_TRUE(WaitFor([item, &chosen] { return item->GetText() == chosen; }))
                    << "chose " << chosen.toStdString() << ", the field holds "
                    << item->GetText().toStdString();
                Picture(*window, QStringLiteral("medium-button-%1-%2").arg(k).arg(name));
            }
        }
    }
    // The windows with a medium: the control valve's among them.
    EXPECT_TRUE(kindsWithButtons.contains(QStringLiteral("TFormFluvonMainControlValves")))
        << kindsWithButtons.join(u',').toStdString();
    EXPECT_GE(buttons, 15) << kindsWithButtons.join(u',').toStdString();
    std::cout << buttons << " medium buttons in " << kindsWithButtons.join(u',').toStdString()
              << "\n";
}

} // namespace

namespace {

// Clicks the check box of the item on the page.
void Tick(QWidget& Page, const char* Item) {
    SCOPED_TRACE(Item);
    QWidget* box = nullptr;
    for (QAbstractButton* b : Page.findChildren<QAbstractButton*>())
        if (b->isVisible() &&
            b->property("CalcSwitchName").toString().compare(QLatin1String(Item),
                                                           Qt::CaseInsensitive) == 0)
            box = b;
    ASSERT_NE(box, nullptr) << "no check box";
    WheelIntoView(Page, box);
    ASSERT_TRUE(PersonInput::Click(box, QPoint(8, box->height() / 2)));
}

TEST(SubstanceSelectionInUseOnDisplay, TheTankWindowSaysWhatTheEstimateOfAirLetDownWaitsFor) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    TAnsweredBoxes boxes(mrOk);
    std::unique_ptr<TFormFluvonMain> window = OpenActiveWindow(ckDepressure);
    ASSERT_NE(window, nullptr);
    auto* tank = qobject_cast<TFormMainDepressure*>(window.get());
    ASSERT_NE(tank, nullptr);
    TSCMDepressure* doc = tank->GetSCMDepressure();
    QWidget& first = *window->PageControlDialog->widget(0);
    ClickAndType(first, "Fluidname", QStringLiteral("Luft"));
    ClickAndType(first, "Vol1", QStringLiteral("1"));
    ClickAndType(first, "t1", QStringLiteral("20"));
    ClickAndType(first, "p1v1", QStringLiteral("10"));
    Tick(first, "atmosphere");
    ClickAndType(first, "t2V2", QStringLiteral("20"));
    ClickAndType(first, "p2V2", QStringLiteral("1.01325"));
    Picture(*window, QStringLiteral("tank-air-vessel"));
    window->PageControlDialog->setCurrentWidget(window->PageControlDialog->widget(1));
    QWidget& second = *window->PageControlDialog->widget(1);
    ClickAndType(second, "kvs", QStringLiteral("10"));
    // The estimate, still disabled, says what it waits for.
    auto* missing = window->findChild<QLabel*>(QStringLiteral("LabelMissing"));
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(tank->ActionEstimation->isEnabled());
    EXPECT_TRUE(missing->isVisible());
    EXPECT_TRUE(missing->text().contains(QStringLiteral("Stellzeit tS"))) << missing->text().toStdString();
    EXPECT_EQ(tank->ActionEstimation->toolTip(), missing->text());
    ClickAndType(second, "tclose", QStringLiteral("10"));
    const std::pair<const char*, const char*> pipes[] = {
        {"fl2_75", "0.8"}, {"Zeta1", "0"}, {"len1", "1"}, {"K1", "0.05"},
        {"Zeta2", "0"},    {"len2", "1"},  {"K", "0.05"}};
    // A person types what the page shows: the valve's factors show only
    // where the chosen valve does not give them.
    for (const auto& [item, typed] : pipes)
        if (FieldOf(second, QLatin1String(item))) ClickAndType(second, item, QLatin1String(typed));
    // With the closing time given, the flow through the valve and its pipes
    // still lacks the pipes' diameters, which follow the valve's size: the
    // size is asked for, and the inputs asked for before are no longer named.
    EXPECT_TRUE(WaitFor([missing] {
        return missing->text().contains(QStringLiteral("Ventilnennweite"));
    })) << missing->text().toStdString() << "\n" << MessagesOf(*window).toStdString();
    EXPECT_FALSE(missing->text().contains(QStringLiteral("Rohrinnendurchmesser")))
        << missing->text().toStdString();
    EXPECT_FALSE(missing->text().contains(QStringLiteral("Stellzeit"))) << missing->text().toStdString();
    EXPECT_FALSE(missing->text().contains(QStringLiteral("l1"))) << missing->text().toStdString();
    Picture(*window, QStringLiteral("tank-air-waiting"));
    // The message stands whole between the note above it and the buttons
    // below it, however many lines it takes.
    auto* note = window->findChild<QLabel*>(QStringLiteral("LabelActualize"));
    auto* buttons = window->findChild<QWidget*>(QStringLiteral("PanelButtons"));
    ASSERT_TRUE(note && buttons);
    for (QLabel* label : {note, missing})
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << label->text().toStdString();
    EXPECT_GE(missing->y(), note->geometry().bottom());
    EXPECT_GE(buttons->y(), missing->geometry().bottom());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

} // namespace

namespace {

struct TSizingCase {
    const char* Medium;
    bool Gas;
    // The state and flow a person types: °C, bar, bar, kg/h.
    const char* T1;
    const char* P1;
    const char* P2;
    const char* Qm;
};

// A fresh installation: the server's start loads the shipped databases, the
// medium button of the control-valve window opens the substance selection
// with the pure substances of the substance database, and a valve sized for
// one of them, a gas or a liquid, gets its Kv from the database's constants
// and curves alone.
TEST(SubstanceSelectionInUseOnDisplay, AControlValveIsSizedForNitrogenAndMethanolOfTheDatabase) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    TAnsweredBoxes boxes(mrCancel);
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    for (const TSizingCase& c : {TSizingCase{"Stickstoff", true, "20", "10", "6", "1000"},
                                 TSizingCase{"Methanol", false, "20", "10", "6", "36000"}}) {
        SCOPED_TRACE(c.Medium);
        std::unique_ptr<TFormFluvonMain> window = OpenActiveWindow(ckControlValves);
        ASSERT_NE(window, nullptr);
        // The button of the medium field opens the substance selection.
        QWidget& page = *window->PageControlDialog->currentWidget();
        QStringList listed, found;
        ChooseMedium(*window, QLatin1String(c.Medium), listed, found);
        // The pure substances under their German names.
        for (const char* name : {"Stickstoff", "Methanol", "Propan", "Ammoniak", "Kohlendioxid"})
            EXPECT_TRUE(listed.contains(QLatin1String(name))) << name;
        EXPECT_FALSE(listed.contains(QStringLiteral("Nitrogen")));
        EXPECT_TRUE(found.contains(QLatin1String(c.Medium))) << found.join(u',').toStdString();
        Picture(*window, QStringLiteral("cv-medium-%1").arg(QLatin1String(c.Medium)));
        auto* scm = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
        ASSERT_NE(scm, nullptr);
        TCalcItem* medium = scm->CalcItemByName(QStringLiteral("Fluidname"));
        ASSERT_NE(medium, nullptr);
        ASSERT_TRUE(WaitFor([medium, &c] { return medium->GetText() == QLatin1String(c.Medium); }))
            << medium->GetText().toStdString();
        // The operating data, typed into the grid's fields of the largest flow.
        for (const auto& [item, typed] : {std::pair{"t1", c.T1}, {"P1", c.P1}, {"p2", c.P2},
                                          {"qm", c.Qm}}) {
            SCOPED_TRACE(item);
            QLineEdit* field = EditOf(FieldOf(page, QLatin1String(item)));
            ASSERT_NE(field, nullptr);
            ASSERT_TRUE(ClickInto(*window, page, field))
                << "the click leaves the focus in "
                << (QApplication::focusWidget()
                        ? QApplication::focusWidget()->objectName().toStdString()
                        : std::string("nothing"));
            ASSERT_TRUE(PersonInput::Key(QStringLiteral("ctrl+a")));
            ASSERT_TRUE(PersonInput::Type(QLatin1String(typed)));
            ASSERT_TRUE(PersonInput::Key(QStringLiteral("Tab")));
        }
        // The medium's state from the database: the phase its vapour
        // pressure gives, the gas's isentropic exponent and real-gas factor.
        if (c.Gas) {
            TCalcItem* phase = scm->CalcItemByName(QStringLiteral("DisplayPhase"));
            ASSERT_NE(phase, nullptr);
            EXPECT_TRUE(WaitFor([phase] { return phase->GetText() == QLatin1String("Gasfoermig"); }))
                << phase->GetText().toStdString();
            auto* kappa = qobject_cast<TCalcParameter*>(scm->CalcItemByName(QStringLiteral("kappa1")));
            ASSERT_NE(kappa, nullptr);
            EXPECT_TRUE(WaitFor([kappa] { return std::fabs(double(kappa->GetValue()) - 1.400) < 0.002; }))
                << double(kappa->GetValue());
            // The molar mass is the database's, in the valve's own field.
            auto* molar = qobject_cast<TCalcParameter*>(scm->CalcItemByName(QStringLiteral("M")));
            ASSERT_NE(molar, nullptr);
            EXPECT_TRUE(WaitFor([molar] { return std::fabs(double(molar->GetValue()) - 28.0134) < 1e-3; }))
                << double(molar->GetValue());
        }
        auto* kv = qobject_cast<TCalcParameter*>(scm->CalcItemByName(QStringLiteral("kv")));
        ASSERT_NE(kv, nullptr);
        EXPECT_TRUE(WaitFor([kv] {
            const Extended v = kv->GetValue();
            return MathUtil::IsAvail(v) && v > 0;
        })) << MessagesOf(*window).toStdString();
        if (c.Gas) {
            // IEC 60534-2-1 by hand: ρ1 = p1·M/(Z·R·T) = 11.52 kg/m³ (Z 0.9976),
            // x = 0.4, xT 0.72 of the default valve style, Fγ = 1.000,
            // Y = 1 − x/(3·Fγ·xT) = 0.8148, Kv = W/(31.62·Y·√(x·p1·ρ1)) = 5.717 m³/h.
            EXPECT_NEAR(double(kv->GetValue()), 5.717, 0.01);
        }
        // No property of the medium is missing (the valve's own data, which no
        // database of a fresh installation has, may be).
        const QString messages = MessagesOf(*window);
        const QStringList properties{"Rho1", "Pv1", "Eta1", "Cf", "kappa1", "Z1", "M",
                                     "Tc",   "Pc",  "Cp1",  "Ny1", "rho2Star", "Tv1"};
        for (const QString& line : messages.split(u'\n')) {
            const QString item = line.section(u'@', 1).section(u':', 0, 0);
            if (!properties.contains(item, Qt::CaseInsensitive)) continue;
            EXPECT_FALSE(line.contains(QStringLiteral("kann nicht berechnet werden")) ||
                         line.contains(QStringLiteral("Bitte geben Sie einen Wert")))
                << line.toStdString();
        }
        Picture(*window, QStringLiteral("cv-sized-%1").arg(QLatin1String(c.Medium)));
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

} // namespace

namespace {

// Whether a page of the window shows a field of the item (when it is the
// page shown).
bool HasField(TFormFluvonMain& Window, const QString& Item) {
    for (int i = 0; i < Window.PageControlDialog->count(); ++i) {
        QWidget* page = Window.PageControlDialog->widget(i);
        for (TCalcNumContainer* field : page->findChildren<TCalcNumContainer*>())
            if (field->CalcItemName().compare(Item, Qt::CaseInsensitive) == 0 &&
                field->isVisibleTo(page))
                return true;
    }
    return false;
}

// A fresh installation: air let down from a vessel of 10 m³ at 10 bar into
// the atmosphere through a valve of the shipped typical data. The atmosphere
// gives vessel 2's pressure and temperature; what the estimate waits for is
// always something a field in view takes, each named once; the valve's flow
// state of the placeholder flow is not shown as if it were the let-down's.
TEST(SubstanceSelectionInUseOnDisplay, TheTankWindowEstimatesAirLetDownIntoTheAtmosphere) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    TAnsweredBoxes boxes(mrOk);
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    std::unique_ptr<TFormFluvonMain> window = OpenActiveWindow(ckDepressure);
    ASSERT_NE(window, nullptr);
    auto* tank = qobject_cast<TFormMainDepressure*>(window.get());
    ASSERT_NE(tank, nullptr);
    TSCMDepressure* doc = tank->GetSCMDepressure();
    auto* missing = window->findChild<QLabel*>(QStringLiteral("LabelMissing"));
    ASSERT_NE(missing, nullptr);
    // Every input the label names has a field, and none is named twice.
    const auto checkMissing = [&](const char* After) {
        SCOPED_TRACE(After);
        const QStringList named = doc->EstimationMissingItems();
        for (const QString& item : named)
            EXPECT_TRUE(HasField(*window, item)) << item.toStdString() << " has no field";
        EXPECT_EQ(QSet<QString>(named.begin(), named.end()).size(), named.size())
            << named.join(u',').toStdString();
        EXPECT_FALSE(missing->text().contains(QStringLiteral("DiP"))) << missing->text().toStdString();
    };
    QWidget& first = *window->PageControlDialog->widget(0);
    ClickAndType(first, "Fluidname", QStringLiteral("Luft"));
    ClickAndType(first, "Vol1", QStringLiteral("10"));
    ClickAndType(first, "t1", QStringLiteral("20"));
    ClickAndType(first, "p1v1", QStringLiteral("10"));
    Tick(first, "atmosphere");
    // The atmosphere is at standard pressure; the gas let into it leaves the
    // valve at the vessel's temperature.
    auto* p2 = qobject_cast<TCalcParameter*>(doc->CalcItemByName(QStringLiteral("p2V2")));
    auto* t2 = qobject_cast<TCalcParameter*>(doc->CalcItemByName(QStringLiteral("t2V2")));
    ASSERT_TRUE(p2 && t2);
    EXPECT_TRUE(WaitFor([p2] { return std::fabs(double(p2->GetValue()) - 1.01325) < 1e-9; }))
        << double(p2->GetValue());
    EXPECT_TRUE(WaitFor([t2] { return std::fabs(double(t2->GetValue()) - 20) < 1e-9; }))
        << double(t2->GetValue());
    checkMissing("vessels");
    Picture(*window, QStringLiteral("tank-atmosphere-vessels"));

    window->PageControlDialog->setCurrentWidget(window->PageControlDialog->widget(1));
    QWidget& second = *window->PageControlDialog->widget(1);
    checkMissing("valve page");
    // The valve's size, chosen from its list.
    const char* sizeItem = FieldOf(second, QStringLiteral("ListDN")) ? "ListDN" : "ListDN1";
    TFormDropDownList* list = OpenList(second, sizeItem);
    ASSERT_NE(list, nullptr) << "the valve size opens no list";
    QListWidget* rows = list->CalcEditList()->ListBox();
    const QList<QListWidgetItem*> row = rows->findItems(QStringLiteral("2\""), Qt::MatchExactly);
    ASSERT_EQ(row.size(), 1);
    rows->scrollToItem(row[0]);
    PersonInput::Settle();
    ASSERT_TRUE(PersonInput::Click(rows->viewport(), rows->visualItemRect(row[0]).center()));
    TCalcItem* size = doc->CalcItemByName(QLatin1String(sizeItem));
    ASSERT_TRUE(WaitFor([size] { return size->GetText() == QStringLiteral("2\""); }))
        << size->GetText().toStdString();
    checkMissing("size");
    const std::pair<const char*, const char*> inputs[] = {
        {"kvs", "10"}, {"Zeta1", "0"}, {"len1", "1"}, {"K1", "0.05"},
        {"Zeta2", "0"}, {"len2", "1"},  {"K", "0.05"}, {"tclose", "10"}};
    for (const auto& [item, typed] : inputs) {
        ClickAndType(second, item, QLatin1String(typed));
        checkMissing(item);
    }
    ASSERT_TRUE(WaitFor([tank] { return tank->ActionEstimation->isEnabled(); }))
        << missing->text().toStdString() << "\n" << MessagesOf(*window).toStdString();
    EXPECT_FALSE(missing->isVisible()) << missing->text().toStdString();
    // The valve and pipe states of the placeholder flow say nothing of the
    // let-down (10 bar into the atmosphere is no normal, subcritical flow).
    const QString before = MessagesOf(*window);
    for (const char* text : {"Normale Stroemung", "laminar", "Uebergangsbereich"})
        EXPECT_FALSE(before.contains(QLatin1String(text))) << before.toStdString();

    QToolButton* estimate = window->findChild<QToolButton*>(QStringLiteral("ButtonEstimation"));
    ASSERT_NE(estimate, nullptr);
    WheelIntoView(second, estimate);
    ASSERT_TRUE(PersonInput::Click(estimate, estimate->rect().center()));
    auto value = [doc](const char* Name) {
        auto* p = qobject_cast<TCalcParameter*>(doc->CalcItemByName(QLatin1String(Name)));
        return p ? double(p->GetValue()) : std::nan("");
    };
    ASSERT_TRUE(WaitFor([&] { return std::isfinite(value("te")) && value("te") > 0; }))
        << MessagesOf(*window).toStdString();
    // Choked air (IEC 60534-2-1): W = 31.62·Kv·Y·√(xT·p1·ρ1) with Y = 2/3, xT
    // about 0.72 of a globe valve, ρ1 11.93 kg/m³: about 1950 kg/h.
    const double qm = value("qmMax");
    EXPECT_GT(qm, 1600);
    EXPECT_LT(qm, 2300);
    EXPECT_NEAR(value("pe"), 1.01325, 1e-9);
    // The estimate: the mass above atmospheric, (1 − pe/p1)·ρ1·V1, moved at
    // the largest flow, (4/1.4)·(1 − √(Δp,r/(p1 − pe))) times as long, and
    // the actuating time on top.
    const double rho1 = value("rho1V1");
    const double mass = (1 - 1.01325 / 10) * rho1 * 10;
    const double te = mass / qm * 3600 * 4 / 1.4 * (1 - std::sqrt(0.1 / (10 - 1.01325))) + 10;
    EXPECT_NEAR(value("te"), te, te * 1e-3) << "rho1 " << rho1 << " qm " << qm;
    Picture(*window, QStringLiteral("tank-atmosphere-estimated"));
    const QString after = MessagesOf(*window);
    EXPECT_FALSE(after.contains(QStringLiteral("Normale Stroemung"))) << after.toStdString();
    // The estimate takes the valve's typical factors: it asks for no seat.
    EXPECT_FALSE(after.contains(QStringLiteral("Wert fuer d ein"))) << after.toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

} // namespace

} // namespace SubstanceSelectionInUseDisplayTest
