// The control-valve database editor program.
#include "editors/ValveDbEditor/fValveDbEditor.h"
#include "editors/frame/UDbEditorFrame.h"

#include <QApplication>

int main(int argc, char** argv) {
    UDbEditorFrame::BeforeApplication(argc, argv, QStringLiteral("ValveDbEditor"));
    QApplication app(argc, argv);
    return UDbEditorFrame::Run(app, QStringLiteral("ValveDbEditor"),
                               [] { return new TFormValveDbEditor(); });
}
