// The valve data module: the staging area through which valve data leaves
// and enters the system beside the valve database. One instance lives while
// the control-valve library is loaded.
#pragma once

#include <QObject>

class TDataModuleValves : public QObject {
    Q_OBJECT

public:
    explicit TDataModuleValves(QObject* Owner = nullptr);
    ~TDataModuleValves() override;
};

namespace DMValves {

// The library's data module; null before the library has started and after
// it has unloaded.
TDataModuleValves* DataModuleValves();
// Creates the data module without an owner (once; a second call keeps it).
void Create();
// Frees the data module and clears the global.
void Free();

} // namespace DMValves
