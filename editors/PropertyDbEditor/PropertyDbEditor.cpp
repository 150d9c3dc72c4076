// The substance property editor program.
#include "editors/PropertyDbEditor/fPropertyDbEditor.h"
#include "editors/frame/UDbEditorFrame.h"

#include <QApplication>

// The lambda delays creating the form until the QApplication exists, which widgets need;
// BeforeApplication has to run ahead of that constructor.
int main(int argc, char** argv) {
    UDbEditorFrame::BeforeApplication(argc, argv, QStringLiteral("PropertyDbEditor"));
    QApplication app(argc, argv);
    return UDbEditorFrame::Run(app, QStringLiteral("PropertyDbEditor"),
                               [] { return new TFormPropertyDbEditor(); });
}
