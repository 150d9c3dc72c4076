// Writes the messages table that ships beside the program from the message
// records built into the core library, so that a start finds its table.
//
//     FluvonMakeMessages <table file>
//
// Exit code 1 when the table cannot be written.
#include "base/rtl/Exceptions.h"
#include "core/windows/dmMessages.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: FluvonMakeMessages <table file>\n", stderr);
        return 1;
    }
    try {
        TDataModuleMessages messages;
        messages.AppendFrameworkMessages();
        messages.SaveDatabase(arguments[1]);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
