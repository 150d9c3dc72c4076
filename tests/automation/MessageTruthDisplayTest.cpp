// The message list of every module window tells the truth after a worked
// case entered as a person enters it, on a real X display: no message that
// asks for a value, says it cannot be calculated or is not known names a
// field that shows that value (the field of its item, or that of the
// document's own item of its name, where its link leads). The heat exchanger
// shows the factor F below the mean temperature difference, and the pump
// motor the efficiency class and pole counts below each proposed motor.
// Pictures are left in the build's test-artefacts folder.
#include "automation/UServerStart.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/units/CalcTypes.h"
#include "core/windows/dmLanguage.h"
#include "tests/automation/WindowInUse.h"

#include <QAction>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <tuple>

namespace MessageTruthDisplayTest {

namespace {

using namespace WindowInUse;

TCalcNumContainer* ShownFieldOf(TFormFluvonMain& Window, const TCalcItem* Item) {
    if (!Item) return nullptr;
    for (TCalcNumContainer* field : Window.findChildren<TCalcNumContainer*>())
        if (field->CalcItem() == Item && EditOf(field)) return field;
    return nullptr;
}

// The messages that say a value is missing, cannot be calculated or is not
// known, each with the text of the field it names where that field shows one.
QStringList MessagesOfValuesShown(TFormFluvonMain& Window) {
    QStringList untrue;
    const TCalcMessageContainer* container = Window.CalcMessageContainer;
    for (int32_t i = 0; container && i < container->GetMessageCount(); ++i) {
        const TCalcMessage* m = container->GetMessageItem(i);
        const int32_t no = m->GetNo();
        // 101 asks for a value, 103 cannot calculate it, 107 knows no modulus
        // but an estimate, 150 has none for the medium.
        if (no != 101 && no != 103 && no != 107 && no != 150) continue;
        TCalcItem* item = m->GetCalcItem();
        TCalcNumContainer* field = ShownFieldOf(Window, item);
        if (!field) {
            item = CompCalcLink::DocumentsOwnItem(item);
            field = ShownFieldOf(Window, item);
        }
        QLineEdit* edit = EditOf(field);
        if (!edit || edit->text().trimmed().isEmpty()) continue;
        // An estimated modulus is what the hint says.
        if (const auto* p = qobject_cast<const TCalcParameter*>(item);
            no == 107 && p && p->GetIsApproximated())
            continue;
        untrue << QStringLiteral("\"%1\" beside %2 = \"%3\"")
                      .arg(m->GetMessageText(), item->Name(), edit->text());
    }
    return untrue;
}

struct TWorkedCase {
    TECalcKind Kind;
    std::initializer_list<TEntry> Entries;
    // A command run after the entries, and the result it waits for.
    const char* Action = nullptr;
    const char* Awaited = nullptr;
};

// One case for each window: its medium, its operating data and what its
// calculation needs, as a person enters them.
// clang-format off
const TWorkedCase cCases[] = {
    {ckControlValves,
     {{"Fluidname", "Wasser"}, {"T1", "20"}, {"P1", "10"}, {"p2", "6"}, {"Qm", "36000"}}},
    {ckOrificePlates,
     {{"Fluidname", "Wasser"}, {"T1", "20"}, {"P1", "10"}, {"PipeClass", "1"}, {"DN", "5"},
      {"PN", "2"}, {"EN13480NoRes", "1.4571"}, {"WhatToCalculate", "0"}, {"Qm", "36000"},
      {"Dp", "4"}, {"EPlate", "3"}}},
    {ckFlowMeters,
     {{"Fluidname", "Wasser"}, {"T1", "20"}, {"P1", "5"}, {"DN", "5"}, {"EN13480No", "1.4571"},
      {"EN13480NoRes", "1.4571"}, {"K", "0.05"}, {"Qm", "50000"}, {"Dp", "500"}}},
    {ckPipeComp, {{"T0", "20"}, {"T1", "200"}, {"L", "10"}, {"EN13480No", "1.0345"}}},
    {ckPressureLoss,
     {{"Fluidname", "Wasser"}, {"EN13480No", "1.0345"}, {"EnterDi", "2"}, {"DiP", "100"},
      {"K", "0.05"}, {"L", "100"}, {"T1", "20"}, {"T2", "20"}, {"P1", "10"}, {"Qm", "36000"}}},
    {ckPressureSurge,
     {{"Fluidname", "Methanol"}, {"T1", "20"}, {"P1", "10"}, {"Qv", "10"}, {"DN", "5"},
      {"L", "100"}, {"Kvs", "25"}, {"Ts1", "2"}}},
    {ckSizing,
     {{"Fluidname", "Wasser"}, {"T1", "20"}, {"P1", "10"}, {"Qm", "36000"}, {"L", "100"},
      {"DiP", "102.26"}}},
    {ckSpanCalc, {{"EN13480No", "1.0345"}, {"DN", "5"}, {"T1", "20"}}},
    {ckWallThickness, {{"T1", "20"}, {"EN13480No", "1.0345"}, {"DN", "5"}, {"P", "40"}}},
    {ckSafetyValves,
     {{"Fluidname", "Luft"}, {"T1", "20"}, {"psp", "10"}, {"pu", "1.01325"}, {"Qm", "10000"}}},
    {ckDepressure,
     {{"Fluidname", "Luft"}, {"Vol1", "10"}, {"T1", "20"}, {"p1V1", "10"}, {"atmosphere", "1"},
      {"ListDN", "2\""}, {"kvs", "10"}, {"Zeta1", "0"}, {"Len1", "1"}, {"K1", "0.05"},
      {"Zeta2", "0"}, {"Len2", "1"}, {"K", "0.05"}, {"tclose", "10"}},
     "ActionEstimation",
     "te"},
    {ckHeatExchanger,
     {{"Fluidname", "Wasser"}, {"P1", "5"}, {"T1", "20"}, {"T21", "60"}, {"Qm1", "3600"},
      {"Fluidname2", "Wasser"}, {"P12", "6"}, {"T12", "90"}, {"T22", "70"}}},
    {ckSubstances, {{"Fluidname", "Wasser"}, {"T1", "20"}, {"P1", "10"}}},
    {ckRegression, {}},
    {ckCondenser,
     {{"Fluidname", "Wasser"}, {"P1", "3"}, {"t1K", "20"}, {"QvK", "100"},
      {"Fluidname2", "Wasser"}, {"P12", "2"}, {"T12", "120"}, {"QmD", "1000"}}},
    {ckPumpMotor,
     {{"Fluidname", "Wasser"}, {"T1", "20"}, {"P1", "1"}, {"Dp", "4"}, {"Qm", "36000"},
      {"Eta", "70"}}},
    {ckActuator,
     {{"ValveType", "0"}, {"InwardFlow", "0"}, {"p1a", "10"}, {"p2a", "1"}, {"ds", "50"},
      {"dst", "12"}, {"p1_100", "8"}, {"p2_100", "6"}}},
    {ckSteamConverter,
     {{"Fluidname", "Wasser"}, {"T1", "300"}, {"P1", "40"}, {"p2", "10"}, {"Qm", "10000"},
      {"pwi", "50"}, {"twi", "20"}}},
    {ckControlValvesTwoPhase,
     {{"Fluidname", "Wasser"}, {"T1", "20"}, {"P1", "10"}, {"p2", "6"}, {"Qmlin", "10000"}}},
    {ckMaterials, {{"EN13480No", "1.0345"}, {"T1", "100"}}},
    {ckRUB, {{"Fluidname", "Wasser"}, {"P", "10"}, {"T", "20"}}},
    {ckRuptureDisc,
     {{"Fluidname", "Luft"}, {"T1", "20"}, {"P1", "12"}, {"pu", "1.01325"}, {"Qm", "10000"}}},
    {ckThermowells,
     {{"Fluidname", "Wasser"}, {"T1", "200"}, {"P1", "40"}, {"Qm", "50000"}, {"A", "25"},
      {"B", "20"}, {"d", "7"}, {"t", "5"}, {"L", "200"}}},
    {ckLevel,
     {{"Fluidname", "Methanol"}, {"T1", "20"}, {"P1", "10"}, {"FluidnameH", "Methanol"},
      {"FluidnameL", "Methanol"}, {"tHLeg", "20"}, {"tLLeg", "20"}}},
    {ckActValve, {{"t1Min", "-10"}, {"t1Max", "80"}, {"Vdp", "10"}}},
    // The injection water and the steam it cools.
    {ckSteamCooler,
     {{"Fluidname", "Wasser"}, {"T1", "20"}, {"P1", "60"}, {"p2", "45"}, {"qmS", "10000"},
      {"p1S", "40"}, {"t1S", "400"}, {"p2S", "10"}, {"t2S", "250"}}},
    {ckRUBWater, {{"Fluidname", "Wasser"}, {"P", "10"}, {"T", "200"}}},
};
// clang-format on

void RunAction(TFormFluvonMain& Window, const TWorkedCase& Case) {
    if (!Case.Action) return;
    QAction* action = Window.findChild<QAction*>(QLatin1String(Case.Action));
    ASSERT_NE(action, nullptr) << Case.Action;
    ASSERT_TRUE(WaitFor([action] { return action->isEnabled(); })) << Case.Action << " stays off";
    action->trigger();
    auto* document = qobject_cast<TSuperCalcModule*>(Window.SuperCalcModule());
    auto* awaited =
        qobject_cast<TCalcParameter*>(document->CalcItemByName(QLatin1String(Case.Awaited)));
    ASSERT_NE(awaited, nullptr) << Case.Awaited;
    EXPECT_TRUE(WaitFor([awaited] { return MathUtil::IsAvail(awaited->GetCalcValue()); }))
        << Case.Awaited << " after " << Case.Action;
}

TEST(MessageTruthOnDisplay, NoMessageOfAWorkedCaseNamesAFieldThatShowsItsValue) {
    FLUVON_RUN_ON_X_DISPLAY();
    TAnsweredBoxes boxes(mrOk);
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    int windows = 0;
    for (const TWorkedCase& c : cCases) {
        const QString name = QString::fromUtf16(BasicDecl::C_RegClassName[c.Kind]);
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<TFormFluvonMain> window = OpenWindow(c.Kind);
        ASSERT_NE(window, nullptr);
        ++windows;
        Enter(*window, c.Entries);
        RunAction(*window, c);
        window->CalcMessager1->Refresh();
        const QStringList untrue = MessagesOfValuesShown(*window);
        EXPECT_TRUE(untrue.isEmpty()) << untrue.join(u"; ").toStdString() << "\n"
                                      << MessagesOf(*window).toStdString();
        Picture(*window, QStringLiteral("message-truth-") + name);
        window->SetDataChanged(false);
    }
    EXPECT_EQ(windows, 27);
}

// The row below a field in its group, in the field's own form.
bool Below(QWidget* Lower, QWidget* Upper) {
    QWidget* form = Upper->window();
    const QRect upper(Upper->mapTo(form, QPoint(0, 0)), Upper->size());
    const QRect lower(Lower->mapTo(form, QPoint(0, 0)), Lower->size());
    return lower.top() >= upper.bottom() && lower.left() == upper.left();
}

TEST(MessageTruthOnDisplay, TheHeatExchangerShowsFBelowTheMeanTemperatureDifference) {
    FLUVON_RUN_ON_X_DISPLAY();
    TAnsweredBoxes boxes(mrOk);
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    std::unique_ptr<TFormFluvonMain> window = OpenWindow(ckHeatExchanger);
    ASSERT_NE(window, nullptr);
    // Two tube passes: the chart's factor of P = 1/2, R = 1 (0.802 after
    // Bowman, Mueller and Nagle) corrects the counter-current mean.
    Enter(*window, {{"Fluidname", "Wasser"},
                    {"P1", "5"},
                    {"T1", "20"},
                    {"T21", "60"},
                    {"Qm1", "3600"},
                    {"Fluidname2", "Wasser"},
                    {"P12", "6"},
                    {"T12", "100"},
                    {"T22", "60"},
                    {"NG", "1"}});
    auto* document = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
    auto* f = qobject_cast<TCalcParameter*>(document->CalcItemByName(QStringLiteral("F")));
    auto* dtm = qobject_cast<TCalcParameter*>(document->CalcItemByName(QStringLiteral("Dtm")));
    ASSERT_TRUE(f && dtm);
    EXPECT_NEAR(double(f->GetValue()), 0.802, 0.01);
    // Both ends 40 K apart: the counter-current mean is 40 K.
    EXPECT_NEAR(double(dtm->GetValue()), double(f->GetValue()) * 40, 1e-9);
    EXPECT_EQ(dtm->GetCaption(), QStringLiteral("Mittlere Temperaturdifferenz"));
    window->PageControlDialog->setCurrentWidget(
        window->PageControlDialog->widget(window->PageControlDialog->count() - 1));
    TCalcNumContainer* fField = ShownFieldOf(*window, f);
    TCalcNumContainer* dtmField = ShownFieldOf(*window, dtm);
    ASSERT_TRUE(fField && dtmField);
    ASSERT_TRUE(ExtCalcControls::MakeControlVisible(fField, true, false));
    ASSERT_TRUE(WaitFor([fField] { return fField->isVisible(); }));
    EXPECT_TRUE(Below(fField, dtmField));
    EXPECT_FALSE(EditOf(fField)->text().trimmed().isEmpty());
    Picture(*window, QStringLiteral("heat-exchanger-factor-F"));
    window->SetDataChanged(false);
}

TEST(MessageTruthOnDisplay, ThePumpMotorShowsTheClassAndPolesOfEachProposedMotor) {
    FLUVON_RUN_ON_X_DISPLAY();
    TAnsweredBoxes boxes(mrOk);
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    std::unique_ptr<TFormFluvonMain> window = OpenWindow(ckPumpMotor);
    ASSERT_NE(window, nullptr);
    // 36 t/h of water raised by 4 bar at 70 %: 5.7 kW, the motors of 7.5
    // and 11 kW, which the shipped table holds in IE3 for 2 to 8 poles.
    Enter(*window, {{"Fluidname", "Wasser"},
                    {"T1", "20"},
                    {"P1", "1"},
                    {"Dp", "4"},
                    {"Qm", "36000"},
                    {"Eta", "70"}});
    auto* document = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
    for (const auto& [tip, motor, rating] :
         {std::tuple{"PTip1", "PTip1Motor", 7.5}, std::tuple{"PTip2", "PTip2Motor", 11.0}}) {
        SCOPED_TRACE(tip);
        auto* p = qobject_cast<TCalcParameter*>(document->CalcItemByName(QLatin1String(tip)));
        TCalcItem* m = document->CalcItemByName(QLatin1String(motor));
        ASSERT_TRUE(p && m);
        EXPECT_DOUBLE_EQ(double(p->GetValue()), rating);
        TCalcNumContainer* tipField = ShownFieldOf(*window, p);
        TCalcNumContainer* motorField = ShownFieldOf(*window, m);
        ASSERT_TRUE(tipField && motorField);
        ASSERT_TRUE(ExtCalcControls::MakeControlVisible(motorField, true, false));
        EXPECT_TRUE(WaitFor([&] {
            return EditOf(motorField)->text() == u"IE3, Polzahl 2, 4, 6, 8";
        })) << EditOf(motorField)->text().toStdString();
        EXPECT_TRUE(Below(motorField, tipField));
    }
    Picture(*window, QStringLiteral("pump-motor-proposals"));
    window->SetDataChanged(false);
}

} // namespace

} // namespace MessageTruthDisplayTest
