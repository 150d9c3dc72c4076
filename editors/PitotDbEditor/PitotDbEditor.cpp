// The pitot-tube database editor program.
#include "editors/PitotDbEditor/fPitotsExplorer.h"
#include "editors/frame/UDbEditorFrame.h"

#include <QApplication>

// The window comes from a factory, so it is built inside Run, after BeforeApplication and the
// QApplication constructor have run.
int main(int argc, char** argv) {
    UDbEditorFrame::BeforeApplication(argc, argv, QStringLiteral("PitotDbEditor"));
    QApplication app(argc, argv);
    return UDbEditorFrame::Run(app, QStringLiteral("PitotDbEditor"), [] { return new TFormPitotsExplorer(); });
}
