// FileAssociator [/Connect:All | /Connect:Free | /Connect:Del] [program]:
// connects the calculation file extensions with a program beside the tool
// (the main program "fluvon" unless named), or releases them. No window; a
// message box only when something is wrong, and then the exit code 1.
#include "tools/UFileAssociator.h"
#include "tools/uDDE.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The conversation lives as long as the program; no handler is set, so
    // what a client sends is only queued.
    tFluvonDdeInterface conversation;
    const int code = UFileAssociator::Run(QCoreApplication::arguments().mid(1),
                                          QCoreApplication::applicationDirPath());
    QCoreApplication::processEvents();
    return code;
}
