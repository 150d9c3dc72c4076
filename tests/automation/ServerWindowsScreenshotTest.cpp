// Pictures of the server's main window and of the depressurisation window,
// written only when FLUVON_SCREENSHOT_DIR names a folder.
#include "automation/FMain.h"
#include "automation/fDepressure.h"

#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "modules/depressure/SCMDepressure.h"
#include "windows/depressure/fDepressureCurves.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

QString ScreenshotDir() {
    return qEnvironmentVariable("FLUVON_SCREENSHOT_DIR");
}

void Save(QWidget& Widget, const QString& Name) {
    QApplication::processEvents();
    const QString file = QDir(ScreenshotDir()).filePath(Name);
    ASSERT_TRUE(Widget.grab().save(file)) << qPrintable(file);
}

TEST(ServerWindowsScreenshot, TrayAndDepressurisationWindows) {
    if (ScreenshotDir().isEmpty()) GTEST_SKIP() << "FLUVON_SCREENSHOT_DIR not set";
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrOk); });
    auto reset = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    {
        TFormMain form;
        form.show();
        Save(form, QStringLiteral("tray-window.png"));
    }
    TFormMainDepressure window;
    for (const auto& [name, value] : {std::pair{"p1V1", 10.0L}, {"p2V2", 2.0L}, {"kvs", 25.0L}})
        qobject_cast<TCalcParameter*>(
            window.SCMDepressure1->GetMainCalcModule()->CalcItemByName(QLatin1String(name)))
            ->SetValue(value);
    window.resize(1100, 760);
    window.show();
    Save(window, QStringLiteral("depressurisation-window.png"));
    window.PageControlDialog->setCurrentIndex(1);
    Save(window, QStringLiteral("depressurisation-window-valve.png"));
    window.ShowGraphicsResult(true);
    Save(*window.FormCurves(), QStringLiteral("depressurisation-curves.png"));
}

} // namespace
