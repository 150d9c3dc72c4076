// Folders of the program: the folder of the running executable, the
// scheme folder beside it (unit, significance, additional-data and line
// design schemes), and the machine-wide data folder, which the program's
// own folder cannot be: an installation keeps that read-only.
#pragma once

#include <QString>

namespace Paths {

// The executable's folder with a trailing "/".
QString GetExePath();
// Each: GetExePath + "Schemata/", created (one level) when missing; a folder
// that cannot be created is still answered.
QString GetBasicUnitPath();
QString GetSigniPath();
QString GetAddDataTempPath();
QString GetLineDesignPath();

// The machine-wide data folder with a trailing "/": "fluvon/" below the
// first folder of $XDG_DATA_DIRS (/usr/local/share without one).
QString GetMachineDataPath();
// Its template folder, where public templates, formulas and schemes are
// written ("Templates/" below it); not created here.
QString GetMachineTemplatePath();
// The template folder the program ships beside the executable: its files
// are read as defaults, never written.
QString GetShippedTemplatePath();
// Names the folder that stands for the program's folder in
// GetShippedTemplatePath: a test program whose tests need a program
// without shipped templates names an empty one; an empty name restores the
// executable's folder.
void SetShippedTemplateBase(const QString& Folder);

} // namespace Paths
