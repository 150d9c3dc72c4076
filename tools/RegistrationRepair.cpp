// RegistrationRepair [/AllUsers]: connects the calculation files again and
// registers the automation server of the older release, from the tool's own
// folder, for the user or with "/AllUsers" for every user of the machine. No
// window; other arguments are ignored. Exit code 740 for all users without
// the administrator right, 1 when a step failed, else 0.
#include "tools/URegistrationRepair.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return URegistrationRepair::Run(
        QCoreApplication::applicationDirPath(),
        URegistrationRepair::WantsAllUsers(QCoreApplication::arguments().mid(1)));
}
