// Folders of the program: the folder of the running executable and the
// scheme folder beside it (unit, significance, additional-data and line
// design schemes).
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

} // namespace Paths
