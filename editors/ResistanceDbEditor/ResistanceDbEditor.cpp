// The resistance (zeta-value) database editor program.
#include "editors/ResistanceDbEditor/fResExplorer.h"
#include "editors/frame/UDbEditorFrame.h"

#include <QApplication>

// Starts the resistance editor: BeforeApplication runs ahead of the QApplication, then Run gets a
// function that makes the explorer window.
int main(int argc, char** argv) {
    UDbEditorFrame::BeforeApplication(argc, argv, QStringLiteral("ResistanceDbEditor"));
    QApplication app(argc, argv);
    return UDbEditorFrame::Run(app, QStringLiteral("ResistanceDbEditor"),
                               [] { return new TFormResExplorer(); });
}
