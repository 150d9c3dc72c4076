/*
 * Sorts the arguments, picks a command, checks the target program and then writes the extension
 * list as that command leaves it. A refusal puts its text into one shared message variable, so a
 * single warning at the end serves all of them. The machine-wide switch is set before the
 * associations object is made and is put back when the pass returns.
 */
#include "tools/UFileAssociator.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Dialogs.h"
#include "base/settings/uRegisterOptions.h"
#include "core/windows/UFileAssociations.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace UFileAssociator {

QString UsageLine() {
    return QStringLiteral("Usage \"FileAssociator /Connect:[All/Free/Del] {program name}\"");
}

int Run(const QStringList& AArguments, const QString& ToolFolder) {
    // "/AllUsers" anywhere: the machine's associations, for every user.
    QStringList Arguments;
    // The switch is taken out of the list so that the others keep their places: "/AllUsers
    // /Connect:Del fluvon" still has the command at 0 and the program at 1.
    bool allUsers = false;
    for (const QString& argument : AArguments) {
        // The size test comes first because an empty argument has no character 0 to read.
        if (argument.size() > 1 && (argument[0] == u'/' || argument[0] == u'-') &&
            argument.mid(1).compare(QStringLiteral("AllUsers"), Qt::CaseInsensitive) == 0)
            allUsers = true;
        else
            Arguments << argument;
    }
    UFileAssociations::SetMachineWide(allUsers);
    // Runs on every return below, and sets the switch to false rather than to its earlier value.
    const auto scope = qScopeGuard([] { UFileAssociations::SetMachineWide(false); });
    // Free also holds when "/AllUsers" was the only argument. A program name in first place counts
    // as an unknown command.
    enum { cmdAll, cmdFree, cmdDel, cmdUnknown } command = cmdFree;
    if (!Arguments.isEmpty()) {
        const QString& first = Arguments.first();
        // Letter case must not matter: the registration repair passes "/connect:all".
        if (first.compare(QStringLiteral("/Connect:All"), Qt::CaseInsensitive) == 0)
            command = cmdAll;
        else if (first.compare(QStringLiteral("/Connect:Free"), Qt::CaseInsensitive) == 0)
            command = cmdFree;
        else if (first.compare(QStringLiteral("/Connect:Del"), Qt::CaseInsensitive) == 0)
            command = cmdDel;
        else
            command = cmdUnknown;
    }
    QString message;
    bool written = true;
    if (command == cmdUnknown) {
        message = QStringLiteral("Unknown command.");
    } else {
        // Only a program beside the tool is connected, whatever folder was named.
        const QString name = Arguments.size() > 1 ? QFileInfo(Arguments.at(1)).fileName()
                                                  : QStringLiteral("fluvon");
        const QFileInfo program(QDir(ToolFolder).filePath(name));
        // A name ending in a separator has an empty file name, and the path would then be the tool
        // folder itself.
        if (name.isEmpty() || !program.isFile()) {
            message = QStringLiteral("Specified program not found.");
        } else {
            TFileExtAssociations associations;
            associations.SetProgramName(program.absoluteFilePath());
            if (associations.CanModifyFileExtensions()) {
                TFileExtCatList& list = associations.FQFileExt();
                if (command == cmdAll) list.CheckAll();
                if (command == cmdDel) list.UncheckAll();
                if (command == cmdFree) associations.SelectAllFreeExtensions();
                // A kind whose entry could not be written clears the right.
                written = associations.WriteFileExt() && associations.CanModifyFileExtensions();
                uRegisterOptions::RegWriteBool(QStringLiteral("General"),
                                               QStringLiteral("AskForFileAssociationsP"), false);
            } else {
                message = QStringLiteral("No permission to modify file extensions.");
            }
        }
    }
    if (!message.isEmpty()) {
        YRKComCtrls::YRKMessageDlg(message + u'\n' + UsageLine(), mtWarning, {mbOK}, 0);
        return 1;
    }
    // A failed write has set no message, so here it shows only in the exit code.
    return written ? 0 : 1;
}

} // namespace UFileAssociator
