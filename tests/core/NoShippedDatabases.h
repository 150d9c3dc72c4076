// The folder the core library's tests name in place of the program's folder
// for the default database search and the shipped templates: it holds no
// "Data" and no "Templates", so that the tests meet a program without
// shipped databases, export templates or print designs. The build's own,
// beside the program, are the automation tests' to load.
#pragma once

#include "base/text/StrFuncFiles.h"
#include "core/document/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace NoShippedDatabases {

// Below the temporary folder, never made.
inline QString Folder() {
    return QDir::tempPath() + QStringLiteral("/FqCmDataInterfaceTests-no-program-%1/")
                                  .arg(QCoreApplication::applicationPid());
}

inline void Install() {
    StrFunc::SetProgramDataFolder(Folder());
    Paths::SetShippedTemplateBase(Folder());
}

} // namespace NoShippedDatabases
