// RegistrationRepair: connects the calculation files again and registers the
// automation server of the older release, from the tool's own folder. No
// window; arguments are ignored. Exit code 740 without the administrator
// right, 1 when a step failed, else 0.
#include "tools/URegistrationRepair.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return URegistrationRepair::Run(QCoreApplication::applicationDirPath());
}
