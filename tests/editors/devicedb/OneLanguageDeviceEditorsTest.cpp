// The actuated-valve, pneumatic-actuator and electric-actuator database
// editors speak German where German is chosen: each window on the shipped
// databases, its pages, menus and bars, and every dialog and question its
// commands open.
#include "editors/ElActuatorDbEditor/EActuatorExchange.h"
#include "editors/devices/fActValveDbEditor.h"
#include "editors/devices/fActuatorDbEditor.h"
#include "editors/devices/fElActuatorDbEditor.h"
#include "tests/XvfbDisplay.h"
#include "tests/editors/devicedb/DeviceDbEditorFixture.h"
#include "tests/editors/EditorTextWalk.h"

#include <gtest/gtest.h>

namespace OneLanguageDeviceEditorsTest {

namespace {

// No actuated valves and no pneumatic actuators ship: their editors are
// walked on the small databases of the editors' tests, with makers, series
// and devices whose dialogs the commands open.
struct TSmallDatabases : DeviceDbEditorTest {
    static void Valves(const QString& Folder) { SaveFixture<TDataModuleActValve>(Folder, FillValves); }
    static void Pneumatic(const QString& Folder) {
        SaveFixture<TDataModuleAVActuator>(Folder, FillPneumatic);
    }
};

struct TEditor {
    const char* Name;
    TFormDbEditor* (*Make)();
    void (*Fill)(const QString& Folder);
};

const TEditor cEditors[] = {
    {"ActuatedValves", [] -> TFormDbEditor* { return new TFormAVValveExplorer(); },
     TSmallDatabases::Valves},
    {"PneumaticActuators", [] -> TFormDbEditor* { return new TFormAVActuatorExplorer(); },
     TSmallDatabases::Pneumatic},
    {"ElectricActuators",
     [] -> TFormDbEditor* {
         // As the electric-actuator program starts.
         TFormAVEActuatorExplorer::SetExchangeFactory(NewEActuatorExchange);
         return new TFormAVEActuatorExplorer();
     },
     nullptr},
};

class OneLanguageDeviceEditor : public ::testing::TestWithParam<TEditor> {};

TEST_P(OneLanguageDeviceEditor, TheEditorSpeaksGerman) {
    // The commands change what the process holds (options, stored places):
    // a process of its own, on a display as a person sees it.
    FLUVON_RUN_ON_X_DISPLAY();
    EditorTextWalk::TEditorStart start;
    ASSERT_TRUE(start.IsValid());
    if (GetParam().Fill) {
        GetParam().Fill(start.Folder());
        if (HasFatalFailure()) return;
    }
    const QStringList faults = EditorTextWalk::Walk(GetParam().Make(), start, EditorTextWalk::NotRun());
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " texts:\n" << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryMember, OneLanguageDeviceEditor, ::testing::ValuesIn(cEditors),
                         [](const ::testing::TestParamInfo<TEditor>& Info) { return std::string(Info.param.Name); });

} // namespace

} // namespace OneLanguageDeviceEditorsTest
