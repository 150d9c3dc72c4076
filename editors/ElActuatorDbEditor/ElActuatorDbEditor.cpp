// The electric-actuator database editor program.
#include "editors/ElActuatorDbEditor/EActuatorExchange.h"
#include "editors/devices/fElActuatorDbEditor.h"
#include "editors/frame/UDbEditorFrame.h"

#include <QApplication>

int main(int argc, char** argv) {
    UDbEditorFrame::BeforeApplication(argc, argv, QStringLiteral("ElActuatorDbEditor"));
    QApplication app(argc, argv);
    TFormAVEActuatorExplorer::SetExchangeFactory(NewEActuatorExchange);
    return UDbEditorFrame::Run(app, QStringLiteral("ElActuatorDbEditor"), [] { return new TFormAVEActuatorExplorer(); });
}
