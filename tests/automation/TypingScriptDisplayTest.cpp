// Twenty entries typed into a module window as a person gives them, on a
// real X display: before each entry the person sees where the next row
// stands, types, leaves the field with Tab and clicks where that row stood
// (carried along with the whole form where Tab scrolled it to the next
// field).
// A value typed moves no row (only a switch the person changes may), so
// each click lands in the field aimed at and every value reaches its item:
// in the control-valve, orifice, heat-exchanger, condenser and thermowell
// windows. Values typed straight on with Tab between them reach the fields
// Tab goes to, and a result follows the values typed after the substance
// selection closed. Pictures are left in the build's test-artefacts folder.
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/FSubstances.h"
#include "base/declarations/MathUtil.h"
#include "tests/automation/WindowInUse.h"
#include "core/controls/ExtCalcControlsEditList.h"
#include <QListWidget>

#include <QAbstractItemModel>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QScrollArea>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TypingScriptDisplayTest {

namespace {

using namespace WindowInUse;

std::unique_ptr<TFormFluvonMain> OpenScriptWindow(TECalcKind Kind, QSize Size = {}) {
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    const TClassInfo* info = CalcTypes::CalcFormClass(Kind);
    if (!info) return nullptr;
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    if (!window) return nullptr;
    if (Size.isValid()) window->resize(Size);
    window->show();
    window->activateWindow();
    if (!WaitFor([&window] { return window->isActiveWindow(); })) return nullptr;
    return window;
}

struct TScriptEntry {
    int Page;
    const char* Item;
    const char* Typed;
};

struct TScript {
    TECalcKind Kind;
    const char* Name;
    std::vector<TScriptEntry> Entries;
};

// The name of the item whose field holds the focus, or what has it.
std::string FocusName() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return "nothing";
    for (QWidget* w = focus; w; w = w->parentWidget())
        if (auto* field = qobject_cast<TCalcNumContainer*>(w))
            return field->CalcItemName().toStdString();
    return focus->metaObject()->className() + std::string(" ") + focus->objectName().toStdString();
}

// What a page's rows move in: its scrolled form, or the page itself.
QWidget* FormOf(QWidget& Page) {
    auto* box = Page.findChild<QScrollArea*>();
    return box && box->widget() ? box->widget() : &Page;
}

// Where the person clicks into the item's field on the page as it stands
// now, in the page's form: a scroll of the whole form (as Tab brings the next
// field into view) carries the aim along, a row that moves in the form does
// not. A null point when there is no such field.
QRect gAimedRect;
QPoint AimAt(QWidget& Page, const char* Item) {
    QLineEdit* edit = EditOf(FieldOf(Page, QLatin1String(Item)));
    if (!edit) return {};
    QWidget* form = FormOf(Page);
    gAimedRect = QRect(edit->mapTo(form, QPoint(0, 0)), edit->size());
    return edit->mapTo(form, TextPoint(edit));
}

void RunScript(const TScript& Script) {
    SCOPED_TRACE(Script.Name);
    std::unique_ptr<TFormFluvonMain> window = OpenScriptWindow(Script.Kind);
    ASSERT_NE(window, nullptr);
    auto* scm = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
    ASSERT_NE(scm, nullptr);
    QTabWidget* pages = window->PageControlDialog;
    QPoint aimed;
    std::map<std::string, const char*> last;
    for (size_t i = 0; i < Script.Entries.size(); ++i) {
        const TScriptEntry& entry = Script.Entries[i];
        SCOPED_TRACE(std::to_string(i + 1) + ". " + entry.Item + " = " + entry.Typed);
        if (pages->currentIndex() != entry.Page) {
            pages->setCurrentIndex(entry.Page);
            PersonInput::Settle();
            aimed = {};
        }
        QWidget& page = *pages->currentWidget();
        TCalcNumContainer* field = nullptr;
        WaitFor([&] { return (field = FieldOf(page, QLatin1String(entry.Item))) != nullptr; });
        ASSERT_NE(field, nullptr) << "no field";
        QLineEdit* edit = EditOf(field);
        ASSERT_NE(edit, nullptr);
        if (aimed.isNull()) aimed = AimAt(page, entry.Item);
        // Out of view: the person scrolls the form to the row first.
        WheelIntoView(page, edit);
        // The window itself in place (after its show it may still be placed
        // and laid out, late on a busy machine); the point stays the one
        // aimed at before the last entry was taken.
        ASSERT_TRUE(PersonInput::StandsStill(FormOf(page))) << "the window does not stand still";
        const QPoint at = FormOf(page)->mapToGlobal(aimed);
        ASSERT_TRUE(PersonInput::Run({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                      QString::number(at.x()), QString::number(at.y()),
                                      QStringLiteral("click"), QStringLiteral("1")}));
        PersonInput::Settle();
        if (!WaitFor([edit] { return edit->hasFocus(); })) {
            const QRect now(edit->mapTo(FormOf(page), QPoint(0, 0)), edit->size());
            ADD_FAILURE() << "the click where the row stood (" << aimed.x() << "," << aimed.y()
                          << " in the form) landed in " << FocusName() << "; the field stands at "
                          << now.x() << "," << now.y() << " " << now.width() << "x"
                          << now.height() << " (aimed at " << gAimedRect.x() << ","
                          << gAimedRect.y() << " " << gAimedRect.width() << "x"
                          << gAimedRect.height() << ")";
            Picture(*window, QStringLiteral("script-%1-missed-%2").arg(QLatin1String(Script.Name)).arg(i + 1));
            // The person clicks again where the row stands now.
            WheelIntoView(page, edit);
            ASSERT_TRUE(PersonInput::Click(edit, TextPoint(edit)));
            ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); })) << FocusName();
        }
        // The next row as the person sees it before this entry is taken.
        aimed = {};
        if (i + 1 < Script.Entries.size() && Script.Entries[i + 1].Page == entry.Page)
            aimed = AimAt(page, Script.Entries[i + 1].Item);
        ASSERT_TRUE(PersonInput::Key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(PersonInput::Type(QLatin1String(entry.Typed)));
        EXPECT_TRUE(WaitFor([edit, &entry] { return edit->text() == QLatin1String(entry.Typed); }))
            << "the field shows " << edit->text().toStdString();
        ASSERT_TRUE(PersonInput::Key(QStringLiteral("Tab")));
        last[entry.Item] = entry.Typed;
    }
    Picture(*window, QStringLiteral("script-%1-done").arg(QLatin1String(Script.Name)));
    // Every item holds what was typed into it last.
    for (const auto& [name, typed] : last) {
        SCOPED_TRACE(name);
        TCalcItem* item = scm->CalcItemByName(QString::fromStdString(name));
        ASSERT_NE(item, nullptr);
        if (auto* parameter = qobject_cast<TCalcParameter*>(item)) {
            const double wanted = QByteArray(typed).toDouble();
            EXPECT_TRUE(WaitFor([parameter, wanted] {
                return std::abs(double(parameter->GetDisplayValue()) - wanted) <=
                       1e-9 * std::abs(wanted);
            })) << "holds " << double(parameter->GetDisplayValue()) << " for " << typed;
        } else {
            EXPECT_EQ(item->GetText(), QLatin1String(typed));
        }
    }
}

class TypingScriptOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fBoxes << Content.Text;
            return TModalResult(mrCancel);
        });
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook({});
        EXPECT_TRUE(fBoxes.isEmpty()) << fBoxes.join(u'\n').toStdString();
    }
    QStringList fBoxes;
};

#define FLUVON_SCRIPT_TEST(Name, ...)                                                              \
    TEST_F(TypingScriptOnDisplay, Name) {                                                          \
        FLUVON_RUN_ON_X_DISPLAY();                                                                 \
        if (const QString why = PersonInput::Unavailable(); !why.isEmpty())                        \
            GTEST_SKIP() << why.toStdString();                                                     \
        RunScript(__VA_ARGS__);                                                                    \
    }

FLUVON_SCRIPT_TEST(TwentyEntriesLandInTheControlValveWindow,
                   TScript{ckControlValves,
                           "control-valve",
                           {{0, "Identifier", "Ventil 20"}, {0, "Fluidname", "Wasser"},
                            {0, "t1", "20"},                {0, "p1", "10"},
                            {0, "p2", "6"},                 {0, "qm", "36000"},
                            {0, "rho1", "998.2"},           {0, "pv1", "0.0234"},
                            {0, "Cf", "1400"},              {0, "tDesign", "120"},
                            {0, "pDesign", "16"},           {0, "t1", "25"},
                            {0, "p1", "12"},                {0, "p2", "7"},
                            {0, "qm", "30000"},             {0, "rho1", "997"},
                            {0, "pv1", "0.0317"},           {0, "Cf", "1450"},
                            {0, "tDesign", "130"},          {0, "pDesign", "25"}}})

FLUVON_SCRIPT_TEST(TwentyEntriesLandInTheOrificeWindow,
                   TScript{ckOrificePlates,
                           "orifice",
                           {{0, "Identifier", "Blende 3"}, {0, "Fluidname", "Wasser"},
                            {0, "T1", "20"},               {0, "P1", "10"},
                            {0, "Rho1", "998.2"},          {0, "Eta1", "1.002"},
                            {0, "Pv1", "0.0234"},          {1, "EPlate", "5"},
                            {1, "D", "30"},                {1, "Qm", "36000"},
                            {1, "EPlate", "6"},            {1, "D", "32"},
                            {1, "Qm", "30000"},            {0, "T1", "25"},
                            {0, "P1", "12"},               {0, "Rho1", "997"},
                            {0, "Eta1", "0.89"},           {0, "Pv1", "0.0317"},
                            {0, "Identifier", "Blende 4"}, {0, "T1", "30"}}})

FLUVON_SCRIPT_TEST(TwentyEntriesLandInTheHeatExchangerWindow,
                   TScript{ckHeatExchanger,
                           "heat-exchanger",
                           {{0, "Identifier", "WT 1"},   {0, "Fluidname", "Wasser"},
                            {0, "P1", "5"},              {0, "T1", "20"},
                            {0, "T21", "60"},            {0, "Qm1", "3600"},
                            {0, "Rho1", "990"},          {0, "Eta1", "0.8"},
                            {0, "Cp1", "4.18"},          {0, "Fluidname2", "Wasser"},
                            {0, "P12", "6"},             {0, "T12", "90"},
                            {0, "T22", "70"},            {0, "Rho12", "970"},
                            {0, "P1", "4"},              {0, "T1", "15"},
                            {0, "T21", "55"},            {0, "Qm1", "3000"},
                            {0, "T12", "95"},            {0, "T22", "75"}}})

FLUVON_SCRIPT_TEST(TwentyEntriesLandInTheCondenserWindow,
                   TScript{ckCondenser,
                           "condenser",
                           {{0, "Identifier", "Kondensator 1"}, {0, "Fluidname", "Wasser"},
                            {0, "P1", "3"},                     {0, "t1K", "20"},
                            {0, "Rho1", "998"},                 {0, "Eta1", "1.0"},
                            {0, "Cp1", "4.18"},                 {0, "Lambda1", "0.6"},
                            {0, "QvK", "100"},                  {0, "RfK", "0.0001"},
                            {0, "P12", "2"},                    {0, "T12", "120"},
                            {0, "QmD", "1000"},                 {0, "RfD", "0.0002"},
                            {0, "P1", "4"},                     {0, "t1K", "25"},
                            {0, "QvK", "120"},                  {0, "P12", "2.5"},
                            {0, "T12", "127"},                  {0, "QmD", "1200"}}})

FLUVON_SCRIPT_TEST(TwentyEntriesLandInTheThermowellWindow,
                   TScript{ckThermowells,
                           "thermowell",
                           {{0, "Identifier", "Schutzrohr 1"}, {0, "Fluidname", "Wasser"},
                            {0, "T1", "200"},                  {0, "P1", "40"},
                            {0, "Rho1", "870"},                {0, "Eta1", "0.13"},
                            {0, "Qm", "50000"},                {1, "A", "25"},
                            {1, "B", "20"},                    {1, "d", "7"},
                            {1, "t", "5"},                     {1, "L", "200"},
                            {0, "T1", "210"},                  {0, "P1", "45"},
                            {0, "Qm", "60000"},                {0, "Eta1", "0.14"},
                            {1, "A", "26"},                    {1, "B", "19"},
                            {1, "L", "180"},                   {0, "Identifier", "Schutzrohr 2"}}})

// ---- keys typed straight on, and a result after the substance selection ----

TCalcParameter* ParameterNamed(TFormFluvonMain& Window, const char* Name) {
    auto* scm = qobject_cast<TSuperCalcModule*>(Window.SuperCalcModule());
    return scm ? qobject_cast<TCalcParameter*>(scm->CalcItemByName(QLatin1String(Name))) : nullptr;
}

// Values typed one after the other with Tab between them, as fast as a
// person types: no key is lost while the window takes the value before.
TEST_F(TypingScriptOnDisplay, KeysTypedStraightOnAfterTabReachTheNextField) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    std::unique_ptr<TFormFluvonMain> window = OpenScriptWindow(ckControlValves);
    ASSERT_NE(window, nullptr);
    QWidget& page = *window->PageControlDialog->currentWidget();
    ClickAndType(page, "Fluidname", QStringLiteral("Wasser"));
    QLineEdit* t1 = EditOf(FieldOf(page, QStringLiteral("t1")));
    ASSERT_NE(t1, nullptr);
    WheelIntoView(page, t1);
    ASSERT_TRUE(PersonInput::Click(t1, TextPoint(t1)));
    ASSERT_TRUE(WaitFor([t1] { return t1->hasFocus(); }));
    // One stroke after the other, with no pause for the window between them.
    ASSERT_TRUE(PersonInput::Run({QStringLiteral("type"), QStringLiteral("--delay"),
                                  QStringLiteral("15"), QStringLiteral("20\t10\t6\t")}));
    PersonInput::Settle();
    for (const auto& [name, wanted] : {std::pair{"t1", 20.0}, {"p1", 10.0}, {"p2", 6.0}}) {
        TCalcParameter* p = ParameterNamed(*window, name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_TRUE(WaitFor([p, wanted] { return double(p->GetDisplayValue()) == wanted; }))
            << name << " holds " << double(p->GetDisplayValue());
    }
    Picture(*window, QStringLiteral("script-typed-straight-on"));
}

// Runs Handle with the substance selection once it is shown (modally, from
// the click that opened it).
void WhenTheSelectionShows(std::function<void(TFormSubstances&)> Handle) {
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

// In the open selection: the pure substances, a search for Name and a
// double click on the substance of that name.
void PickPureSubstance(TFormSubstances& Form, const QString& Name) {
    QTabWidget* pages = Form.PageControl();
    QTableView* list = nullptr;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == QStringLiteral("Reinstoffe")) {
            QTabBar* bar = pages->tabBar();
            ASSERT_TRUE(PersonInput::Click(bar, bar->tabRect(i).center()));
            list = pages->widget(i)->findChild<QTableView*>();
        }
    ASSERT_NE(list, nullptr);
    QLineEdit* filter = Form.EditFilter();
    ASSERT_TRUE(PersonInput::Click(filter, filter->rect().center()));
    ASSERT_TRUE(TestWait::Focused(filter));
    ASSERT_TRUE(PersonInput::Type(Name));
    int row = -1;
    WaitFor([&] {
        const QAbstractItemModel* model = list->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, 0).data().toString() == Name) row = r;
        return row >= 0 && model->rowCount() < 5;
    });
    ASSERT_GE(row, 0) << "no " << Name.toStdString();
    list->scrollTo(list->model()->index(row, 0));
    PersonInput::Settle();
    const QPoint at = list->viewport()->mapToGlobal(list->visualRect(list->model()->index(row, 0)).center());
    ASSERT_TRUE(PersonInput::Run({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                  QString::number(at.x()), QString::number(at.y()),
                                  QStringLiteral("click"), QStringLiteral("--repeat"),
                                  QStringLiteral("2"), QStringLiteral("1")}));
    PersonInput::Settle();
    WaitFor([&Form] { return !Form.isVisible(); });
}

// The button at the right end of an edit that opens its value dialog.
QWidget* DialogButtonOf(QLineEdit* Edit) {
    QWidget* rightmost = nullptr;
    for (QWidget* child : Edit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && (!rightmost || child->x() > rightmost->x())) rightmost = child;
    return rightmost && rightmost->x() > Edit->width() / 2 ? rightmost : nullptr;
}

// Air chosen in the selection, then its pressure typed twice: the density
// follows each pressure typed, also the first after the selection closed.
TEST_F(TypingScriptOnDisplay, AResultFollowsTheValuesTypedAfterTheSelectionClosed) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    std::unique_ptr<TFormFluvonMain> window = OpenScriptWindow(ckControlValves);
    ASSERT_NE(window, nullptr);
    QWidget& page = *window->PageControlDialog->currentWidget();
    ClickAndType(page, "t1", QStringLiteral("20"));
    ClickAndType(page, "p1", QStringLiteral("10"));
    QLineEdit* medium = EditOf(FieldOf(page, QStringLiteral("Fluidname")));
    ASSERT_NE(medium, nullptr);
    WheelIntoView(page, medium);
    QWidget* button = DialogButtonOf(medium);
    ASSERT_NE(button, nullptr);
    bool shown = false;
    WhenTheSelectionShows([&shown](TFormSubstances& Form) {
        shown = true;
        PickPureSubstance(Form, QStringLiteral("Luft"));
    });
    ASSERT_TRUE(PersonInput::Click(button, button->rect().center()));
    ASSERT_TRUE(WaitFor([&shown] { return shown; })) << "no selection";
    TCalcItem* name = FieldOf(page, QStringLiteral("Fluidname"))->CalcItem();
    ASSERT_TRUE(WaitFor([name] { return name->GetText() == QStringLiteral("Luft"); }))
        << name->GetText().toStdString();
    TCalcParameter* rho = ParameterNamed(*window, "rho1");
    ASSERT_NE(rho, nullptr);
    // Air at 20 °C: ρ = p·M/(Z·R·T), 11.9 kg/m³ at 10 bar, 1.19 at 1 bar.
    for (const auto& [typed, wanted] : {std::pair{"10", 11.9}, {"1", 1.19}, {"5", 5.95}}) {
        SCOPED_TRACE(typed);
        ClickAndType(page, "p1", QLatin1String(typed));
        EXPECT_TRUE(WaitFor([rho, wanted = wanted] {
            return MathUtil::IsAvail(rho->GetValue()) &&
                   std::abs(double(rho->GetValue()) - wanted) < 0.02 * wanted;
        })) << "rho1 " << double(rho->GetValue());
        QLineEdit* shownRho = EditOf(FieldOf(page, QStringLiteral("rho1")));
        ASSERT_NE(shownRho, nullptr);
        EXPECT_TRUE(WaitFor([shownRho, wanted = wanted] {
            return std::abs(shownRho->text().remove(u',').toDouble() - wanted) < 0.02 * wanted;
        })) << "the field shows " << shownRho->text().toStdString();
    }
    Picture(*window, QStringLiteral("script-air-after-selection"));
}

// The rows of a page, each with where it stands.
QStringList RowsOf(QWidget& Page) {
    QStringList rows;
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->isVisibleTo(&Page))
            rows << QStringLiteral("%1@%2").arg(field->CalcItemName()).arg(
                        field->mapTo(&Page, QPoint(0, 0)).y());
    return rows;
}

// The orifice sized for its bore: once the bore is chosen as what is sought,
// the thickness, the flow and the pressure loss typed leave every row of the
// page where it stood (the differential pressure "Wirkdruck" neither comes
// nor goes with them).
TEST_F(TypingScriptOnDisplay, TheOrificeRowsHoldStillWhileItsValuesAreTyped) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    std::unique_ptr<TFormFluvonMain> window = OpenScriptWindow(ckOrificePlates);
    ASSERT_NE(window, nullptr);
    QWidget& medium = *window->PageControlDialog->widget(0);
    ClickAndType(medium, "Fluidname", QStringLiteral("Wasser"));
    ClickAndType(medium, "T1", QStringLiteral("20"));
    ClickAndType(medium, "P1", QStringLiteral("10"));
    window->PageControlDialog->setCurrentIndex(1);
    PersonInput::Settle();
    QWidget& page = *window->PageControlDialog->widget(1);
    TFormDropDownList* list = OpenList(page, "WhatToCalculate");
    ASSERT_NE(list, nullptr) << "no list opened";
    QListWidget* states = list->CalcEditList()->ListBox();
    const QList<QListWidgetItem*> bore = states->findItems(QStringLiteral("d"), Qt::MatchExactly);
    ASSERT_EQ(bore.size(), 1);
    ASSERT_TRUE(PersonInput::Click(states->viewport(), states->visualItemRect(bore[0]).center()));
    const QStringList chosen = RowsOf(page);
    for (const auto& [item, typed] : {std::pair{"EPlate", "5"}, {"Qm", "36000"}, {"Dp", "4"}}) {
        SCOPED_TRACE(item);
        ClickAndType(page, item, QLatin1String(typed));
        EXPECT_EQ(RowsOf(page).join(u' ').toStdString(), chosen.join(u' ').toStdString());
    }
    Picture(*window, QStringLiteral("script-orifice-rows"));
}

} // namespace

} // namespace TypingScriptDisplayTest
