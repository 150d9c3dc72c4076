// The restriction-orifice window as a person uses it, on a real X display,
// with key strokes and mouse clicks sent through the X server: water named
// in the medium field takes its properties, and the flow, inlet pressure and
// pressure loss typed on the orifice page size the bore. Pictures are left
// in the build's test-artefacts folder.
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FFluvon.h"
#include "tests/PersonInput.h"
#include "tests/automation/WindowInUse.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"
#include "core/controls/ExtCalcControlsEditList.h"
#include "core/controls/FDropDownList.h"
#include "core/controls/StdCalcControls.h"
#include "modules/throttling/MCMOrificePlates.h"
#include "modules/throttling/SCMOrificePlates.h"
#include "modules/throttling/uOrificePlates.h"
#include "windows/orificeplates/fMainOrificePlates.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QListWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace OrificeWindowInUseDisplayTest {

namespace {

using WindowOnScreenChecks::WaitFor;

std::unique_ptr<TFormFluvonMainOrificePlates> OpenOrificeWindow() {
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    const TClassInfo* info = CalcTypes::CalcFormClass(ckOrificePlates);
    if (!info) return nullptr;
    std::unique_ptr<TFormFluvonMainOrificePlates> window(
        qobject_cast<TFormFluvonMainOrificePlates*>(info->Create(nullptr)));
    if (!window) return nullptr;
    // Large enough for the pages to show whole: the list of what is sought
    // opens beside the flow's field, not over it, so that a click into the
    // flow reaches the field.
    window->resize(1500, 1100);
    window->show();
    window->activateWindow();
    if (!WaitFor([&window] { return window->isActiveWindow(); })) return nullptr;
    return window;
}

using namespace WindowInUse;

TCalcParameter* ParameterOf(TFormFluvonMain& Window, const char* Name) {
    TSuperCalcModule* scm = qobject_cast<TSuperCalcModule*>(Window.SuperCalcModule());
    return scm ? scm->CalcParameterByName(QLatin1String(Name)) : nullptr;
}

TEST(OrificeWindowInUseOnDisplay, WaterTypedInSizesTheBore) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    TAnsweredBoxes boxes(mrCancel);
    std::unique_ptr<TFormFluvonMainOrificePlates> window = OpenOrificeWindow();
    ASSERT_NE(window, nullptr);

    QWidget& medium = *window->cxTabSheetMedium;
    ASSERT_EQ(window->PageControlDialog->currentWidget(), &medium);
    ClickAndType(medium, "Fluidname", QStringLiteral("Water"));
    ClickAndType(medium, "T1", QStringLiteral("20"));
    ClickAndType(medium, "P1", QStringLiteral("10"));
    TCalcParameter* rho = ParameterOf(*window, "rho1");
    ASSERT_NE(rho, nullptr);
    // Water at 20 °C and 10 bar from the property library.
    EXPECT_TRUE(WaitFor([rho] { return std::abs(double(rho->GetCalcValue()) - 998.6) < 0.5; }))
        << "rho1 " << double(rho->GetCalcValue()) << "\n"
        << MessagesOf(*window).toStdString();
    Picture(*window, QStringLiteral("orifice-water-medium"));

    // All details, so that the pipe can be given by its outer diameter and wall.
    QToolButton* details = BarButton(*window, QStringLiteral("Alle Details anzeigen"));
    ASSERT_NE(details, nullptr);
    ASSERT_TRUE(PersonInput::Click(details, details->rect().center()));
    Picture(*window, QStringLiteral("orifice-water-details"));
    // A 4" pipe of schedule 40 by its outer diameter and wall.
    TCalcRadioButton* outer = nullptr;
    for (TCalcRadioButton* r : medium.findChildren<TCalcRadioButton*>())
        if (r->isVisible() && r->Caption().startsWith(QStringLiteral("Rohraussendurchmesser")))
            outer = r;
    ASSERT_NE(outer, nullptr);
    WheelIntoView(medium, outer);
    ASSERT_TRUE(PersonInput::Click(outer, QPoint(8, outer->height() / 2)));
    ASSERT_TRUE(WaitFor([&] {
        return window->GetMySCM()->MCMOrificePlates1()->EnterDi()->GetSwitchStatus() == edDoAndT;
    }));
    ClickAndType(medium, "DaP", QStringLiteral("114.3"));
    ClickAndType(medium, "tp", QStringLiteral("6.02"));

    window->PageControlDialog->setCurrentWidget(window->cxTabSheetOrifice);
    QWidget& orifice = *window->cxTabSheetOrifice;
    // "d" chosen from the list of what is sought.
    TFormDropDownList* list = OpenList(orifice, "WhatToCalculate");
    ASSERT_NE(list, nullptr) << "no list opened";
    QListWidget* rows = list->CalcEditList()->ListBox();
    const QList<QListWidgetItem*> found = rows->findItems(QStringLiteral("d"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    ASSERT_TRUE(PersonInput::Click(rows->viewport(), rows->visualItemRect(found[0]).center()));
    TMCMOrificePlates* m = window->GetMySCM()->MCMOrificePlates1();
    ASSERT_TRUE(WaitFor([m] { return m->WhatToCalculate()->GetSwitchStatus() == dcD; }))
        << "the bore is not sought";
    ClickAndType(orifice, "EPlate", QStringLiteral("5"));
    // The list opened once more and left by a click straight into the flow:
    // the closing list leaves the focus in the field clicked, and what is
    // typed lands there.
    ASSERT_NE(OpenList(orifice, "WhatToCalculate"), nullptr) << "no list opened";
    ClickAndType(orifice, "Qm", QStringLiteral("36000"));
    EXPECT_EQ(m->WhatToCalculate()->GetSwitchStatus(), dcD);
    ClickAndType(orifice, "Dp", QStringLiteral("4"));
    Picture(*window, QStringLiteral("orifice-water-sized"));
    TCalcParameter* bore = ParameterOf(*window, "D");
    TCalcParameter* beta = ParameterOf(*window, "betaT");
    TCalcParameter* velocity = ParameterOf(*window, "uo");
    ASSERT_TRUE(bore && beta && velocity);
    EXPECT_TRUE(WaitFor([bore] { return MathUtil::IsAvail(bore->GetCalcValue()); }))
        << MessagesOf(*window).toStdString();
    // The bore in the 102.26 mm pipe gives β, the volume flow through it
    // the velocity in the bore.
    const double d = double(bore->GetCalcValue());
    EXPECT_GT(d, 15);
    EXPECT_LT(d, 40);
    EXPECT_NEAR(double(beta->GetCalcValue()), d / (114.3 - 2 * 6.02), 1e-3);
    const double qv = 36000 / 3600.0 / double(rho->GetCalcValue());
    EXPECT_NEAR(double(velocity->GetCalcValue()), qv / (M_PI / 4 * d * d * 1e-6), 0.05);
    EXPECT_EQ(double(ParameterOf(*window, "p2")->GetCalcValue()), 6.0);
    const QString messages = MessagesOf(*window);
    EXPECT_FALSE(messages.contains(QStringLiteral("Bitte geben Sie einen Wert")))
        << messages.toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

} // namespace

} // namespace OrificeWindowInUseDisplayTest
