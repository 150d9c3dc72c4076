// The rupture-disc database editor program.
#include "editors/RuptureDiscDbEditor/fRuptureDiscDbEditor.h"
#include "editors/frame/UDbEditorFrame.h"

#include <QApplication>

// BeforeApplication runs ahead of the QApplication constructor, and the window is handed over as a
// factory, so no widget is made before the application object exists.
int main(int argc, char** argv) {
    UDbEditorFrame::BeforeApplication(argc, argv, QStringLiteral("RuptureDiscDbEditor"));
    QApplication app(argc, argv);
    return UDbEditorFrame::Run(app, QStringLiteral("RuptureDiscDbEditor"),
                               [] { return new TFormRuptureDiscDbEditor(); });
}
