// The automation server COMFluvon: offers the calculation kinds to other
// programs on the session bus.
#include "automation/UServerStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return UServerStart::Run(app);
}
