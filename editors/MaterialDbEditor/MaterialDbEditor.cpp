// The material database editor program.
#include "editors/MaterialDbEditor/fMaterialDbEditor.h"
#include "editors/frame/UDbEditorFrame.h"

#include <QApplication>

// Calls BeforeApplication while no QApplication exists yet, then passes Run a factory that creates
// the main form, and returns Run's exit code.
int main(int argc, char** argv) {
    UDbEditorFrame::BeforeApplication(argc, argv, QStringLiteral("MaterialDbEditor"));
    QApplication app(argc, argv);
    return UDbEditorFrame::Run(app, QStringLiteral("MaterialDbEditor"),
                               [] { return new TFormMaterialDbEditor(); });
}
