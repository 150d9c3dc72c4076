// The pneumatic-actuator database editor program.
#include "editors/devices/fActuatorDbEditor.h"
#include "editors/frame/UDbEditorFrame.h"

#include <QApplication>

// The form is built inside the lambda, so no widget is created before app exists;
// BeforeApplication must precede that constructor.
int main(int argc, char** argv) {
    UDbEditorFrame::BeforeApplication(argc, argv, QStringLiteral("ActuatorDbEditor"));
    QApplication app(argc, argv);
    return UDbEditorFrame::Run(app, QStringLiteral("ActuatorDbEditor"), [] { return new TFormAVActuatorExplorer(); });
}
