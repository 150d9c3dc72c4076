// DatabaseMerger [source folder [destination folder [program folder]]]:
// after an update, brings every database of the user's folder (or each in
// its own folder) to the delivered release in the source folder, carrying
// the user's own records over, and logs the run in "DataBaseUpdateLog.txt".
// Without a source folder it asks for one. No window; one error box at the
// end when something failed, and then the exit code 1. Run without a display
// it works on the offscreen platform: what a box would say goes to standard
// error, and a source folder it would have to ask for is an error.
#include "base/forms/UnattendedPlatform.h"
#include "tools/fAutoDatabaseMerger.h"
#include "tools/uMergeFunctions.h"

#include <QApplication>

int main(int argc, char** argv) {
    UnattendedPlatform::Choose();
    QApplication app(argc, argv);
    uMergeFunctions::Install();
    return fAutoDatabaseMerger::RunProgram(QCoreApplication::arguments().mid(1));
}
