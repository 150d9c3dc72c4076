// The actuated-valve database editor program.
#include "editors/devices/fActValveDbEditor.h"
#include "editors/frame/UDbEditorFrame.h"

#include <QApplication>

// BeforeApplication has to run ahead of the QApplication constructor; the lambda delays the form
// until Run, when app already exists.
int main(int argc, char** argv) {
    UDbEditorFrame::BeforeApplication(argc, argv, QStringLiteral("ActValveDbEditor"));
    QApplication app(argc, argv);
    return UDbEditorFrame::Run(app, QStringLiteral("ActValveDbEditor"), [] { return new TFormAVValveExplorer(); });
}
