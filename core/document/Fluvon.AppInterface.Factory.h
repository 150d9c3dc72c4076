// The factory of the application interface classes: which class handles a
// purpose such as "FileSave.Default". Units register their classes when the
// library loads; a later registration of a purpose replaces the earlier one,
// so that the hosted (web) classes take the desktop classes' place.
#pragma once

#include "core/document/Fluvon.AppInterface.Base.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class TAppIntfFactory {
public:
    // Maps the purpose (exact text) to the class, replacing an earlier mapping.
    void RegisterClass(TAppIntfBaseClass AClass, const QString& Purpose);
    void RegisterClass(TAppIntfBaseClass AClass, const QStringList& Purposes);
    // Removes every purpose mapped to the class.
    void UnRegisterClass(TAppIntfBaseClass AClass);
    // Raises EFQInternal for a purpose no class is registered for.
    TAppIntfBaseClass GetClass(const QString& Purpose) const;
    // A new object of the class of the purpose; raises as GetClass.
    std::unique_ptr<TAppIntfBase> CreateInstance(const QString& Purpose) const;

private:
    QHash<QString, TAppIntfBaseClass> FRegisteredClasses;
};

namespace Fluvon::AppInterface::Factory {

// The process's factory, made on the earliest call and freed when the
// library unloads.
TAppIntfFactory* AppIntfFactory();

} // namespace Fluvon::AppInterface::Factory
