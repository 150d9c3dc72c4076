// Global switches of the windows' output, declared apart from the shared
// declarations so that setting them needs no rebuild of every unit.
#pragma once

namespace BasicDecl {

// Printing and picture export of the windows; both start switched on.
extern bool cPrintEnabled;
extern bool cExportEnabled;

} // namespace BasicDecl
