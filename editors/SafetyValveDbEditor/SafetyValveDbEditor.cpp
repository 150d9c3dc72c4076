// The safety-valve database editor program.
#include "editors/SafetyValveDbEditor/fMainSafetyValveDbEditor.h"
#include "editors/frame/UDbEditorFrame.h"

#include <QApplication>

// The form is built by the lambda handed to Run, so its constructor cannot run before the
// QApplication exists, which Qt requires for widgets.
int main(int argc, char** argv) {
    UDbEditorFrame::BeforeApplication(argc, argv, QStringLiteral("SafetyValveDbEditor"));
    QApplication app(argc, argv);
    return UDbEditorFrame::Run(app, QStringLiteral("SafetyValveDbEditor"),
                               [] { return new TFormMainSIVExplorer(); });
}
