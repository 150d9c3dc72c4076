// Pictures of the server's main window and of the depressurisation window,
// written only when FLUVON_SCREENSHOT_DIR names a folder.
#include "automation/FMain.h"
#include "automation/fDepressure.h"

#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "modules/depressure/MCMDepressure.h"
#include "modules/depressure/SCMDepressure.h"
#include "windows/depressure/fDepressureCurves.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ServerWindowsScreenshotTest {

namespace {

// Unset and set-but-empty both come back as an empty string, so the test's isEmpty() check skips
// in either case.
QString ScreenshotDir() {
    return qEnvironmentVariable("FLUVON_SCREENSHOT_DIR");
}

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this function, so
// the test goes on to the next picture. The suffix of Name picks the image format, here PNG.
void Save(QWidget& Widget, const QString& Name) {
    // Handles pending layout and paint events first, so that the picture shows the changes made
    // just before the call.
    QApplication::processEvents();
    // filePath() only joins the names and creates no folder; if the folder is missing, save()
    // returns false and the assertion reports the path.
    const QString file = QDir(ScreenshotDir()).filePath(Name);
    ASSERT_TRUE(Widget.grab().save(file)) << qPrintable(file);
}

TEST(ServerWindowsScreenshot, TrayAndDepressurisationWindows) {
    if (ScreenshotDir().isEmpty()) GTEST_SKIP() << "FLUVON_SCREENSHOT_DIR not set";
    // Answers message boxes with OK, since nobody is there to close one during the run.
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrOk); });
    // Declared before both windows and therefore destroyed after them, so the hook still answers
    // boxes raised while they close.
    auto reset = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    {
        TFormMain form;
        form.show();
        Save(form, QStringLiteral("tray-window.png"));
    }
    TFormMainDepressure window;
    // The user's ideal gas of air's data from 10 bar into a vessel at 2 bar,
    // simulated.
    TCustomMCMDepressure* m = window.SCMDepressure1->MCMDepressure1();
    m->FluidName()->SetText(QStringLiteral("Luftgemisch"));
    m->GasMedium()->SetSwitchStatus(gmGasOp);
    m->RhoNRiM()->SetSwitchStatus(rrmM);
    m->kappa1V1()->OverruleValue(1.4L, false);
    m->CalcType()->SetSwitchStatus(ctSimulation);
    // The first entry spells out std::pair to fix the element type for the bare braces after it.
    // Each name must belong to a TCalcParameter, as the cast's result is used directly.
    for (const auto& [name, value] : {std::pair{"Tc", -140.5L},
                                      {"Pc", 37.9L},
                                      {"M", 28.96L},
                                      {"T1", 20.0L},
                                      {"t2V2", 20.0L},
                                      {"Vol1", 1.0L},
                                      {"Vol2", 1.0L},
                                      {"Len1", 10.0L},
                                      {"Len2", 10.0L},
                                      {"DiP1", 100.0L},
                                      {"DiP", 100.0L},
                                      {"K1", 0.05L},
                                      {"K", 0.05L},
                                      {"Zeta1", 0.0L},
                                      {"Zeta2", 0.0L},
                                      {"DNV", 100.0L},
                                      {"tclose", 10.0L},
                                      {"Resolution", 20.0L},
                                      {"p1V1", 10.0L},
                                      {"p2V2", 2.0L},
                                      {"kvs", 25.0L}})
        qobject_cast<TCalcParameter*>(m->CalcItemByName(QLatin1String(name)))->SetValue(value);
    // Fixes the size for both pictures of this window: 1100 by 760, or 2200 by 1520 pixels at a
    // device pixel ratio of 2.
    window.resize(1100, 760);
    window.show();
    Save(window, QStringLiteral("depressurisation-window.png"));
    // Page indexes count from zero, so this is the second page.
    window.PageControlDialog->setCurrentIndex(1);
    Save(window, QStringLiteral("depressurisation-window-valve.png"));
    window.ShowGraphicsResult(true);
    // The curves are a widget of their own, so they are grabbed separately from the window.
    Save(*window.FormCurves(), QStringLiteral("depressurisation-curves.png"));
}

} // namespace

} // namespace ServerWindowsScreenshotTest
