// The reliability windows as a person sees them on a real X display: the
// analysis window with its bars and the two subclass maps with a marked
// subclass, their texts not cut. Pictures go to the test artefacts.
#include "modules/controlvalves/fRiDetails.h"
#include "modules/controlvalves/fRiSubclassMap.h"
#include "modules/controlvalves/fRiSubclassMapGas.h"

#include "base/settings/uRegisterOptions.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using WindowOnScreenChecks::WaitFor;

QString Artefact(const char* Name) {
    return QDir(XvfbDisplay::ArtefactFolder()).filePath(QLatin1String(Name));
}

// Shown and painted on the display (tool windows are not activated).
bool Exposed(const QWidget& Window) {
    return Window.isVisible() && Window.windowHandle() && Window.windowHandle()->isExposed();
}

// Every shown label of Window shows its text whole.
void ExpectLabelsWhole(QWidget& Window, const char* Context) {
    for (QLabel* label : Window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&Window) || label->text().isEmpty()) continue;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << Context << " " << label->objectName().toStdString() << " "
            << label->text().toStdString();
    }
}

TEST(RiWindowsOnScreen, TheAnalysisWindowAndBothMaps) {
    FLUVON_RUN_ON_X_DISPLAY();
    for (const char* key : {"Ri Show Details", "Ri Show Valve Data", "Ri Show Map"})
        uRegisterOptions::RegDeleteValue(QStringLiteral("Dialogs"), QLatin1String(key));
    TFormRiDetails w;
    tRiInfos info;
    info.RiValue = 1.3L;
    info.RiItems[riCDAM] = {true, 0, 0.6L};
    info.RiItems[riSPL] = {true, 0, 0.3L};
    info.RiItems[riU2] = {true, 0, 0.1L};
    info.ValveClass = vcHeavyDuty;
    info.HardClass = haHardened;
    info.SC = {2, 3};
    w.SetRiInfo(info);
    w.SetRiCharInfo(info);
    w.SetCurrentValveClass(QStringLiteral("Heavy duty"));
    w.resize(520, w.height());
    w.show();
    ASSERT_TRUE(WaitFor([&w] { return Exposed(w); }));
    QApplication::processEvents();
    ExpectLabelsWhole(w, "analysis");
    EXPECT_TRUE(w.grab().save(Artefact("reliability-analysis.png")));

    TFormRiSubclassMap liquid;
    liquid.SetRiInfo(info);
    liquid.show();
    ASSERT_TRUE(WaitFor([&liquid] { return Exposed(liquid); }));
    QApplication::processEvents();
    ExpectLabelsWhole(liquid, "liquid map");
    EXPECT_TRUE(liquid.grab().save(Artefact("reliability-map-liquid.png")));

    TFormRiSubclassmapGas gas;
    info.Liquid = false;
    info.SC = {1, 2};
    gas.SetRigInfo(info);
    gas.show();
    ASSERT_TRUE(WaitFor([&gas] { return Exposed(gas); }));
    QApplication::processEvents();
    ExpectLabelsWhole(gas, "gas map");
    EXPECT_TRUE(gas.grab().save(Artefact("reliability-map-gas.png")));
}

} // namespace
