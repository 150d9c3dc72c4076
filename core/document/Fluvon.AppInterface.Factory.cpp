#include "core/document/Fluvon.AppInterface.Factory.h"

#include "base/declarations/FQExceptions.h"

void TAppIntfFactory::RegisterClass(TAppIntfBaseClass AClass, const QString& Purpose) {
    if (!AClass)
        throw EFQInternal(
            QStringLiteral("TAppIntfFactory.RegisterClass: keine Klasse fuer \"%1\"").arg(Purpose));
    FRegisteredClasses.insert(Purpose, AClass);
}

void TAppIntfFactory::RegisterClass(TAppIntfBaseClass AClass, const QStringList& Purposes) {
    for (const QString& purpose : Purposes)
        RegisterClass(AClass, purpose);
}

void TAppIntfFactory::UnRegisterClass(TAppIntfBaseClass AClass) {
    FRegisteredClasses.removeIf([AClass](const auto& entry) { return entry.value() == AClass; });
}

TAppIntfBaseClass TAppIntfFactory::GetClass(const QString& Purpose) const {
    const auto found = FRegisteredClasses.constFind(Purpose);
    if (found == FRegisteredClasses.cend())
        throw EFQInternal(QStringLiteral("Fuer \"%1\" ist keine Klasse registriert").arg(Purpose));
    return found.value();
}

std::unique_ptr<TAppIntfBase> TAppIntfFactory::CreateInstance(const QString& Purpose) const {
    const TAppIntfBaseClass cls = GetClass(Purpose);
    if (!cls->Create)
        throw EFQInternal(QStringLiteral("%1 kann nicht erzeugt werden").arg(cls->ClassName()));
    return std::unique_ptr<TAppIntfBase>(cls->Create());
}

namespace Fluvon::AppInterface::Factory {

TAppIntfFactory* AppIntfFactory() {
    static TAppIntfFactory factory;
    return &factory;
}

} // namespace Fluvon::AppInterface::Factory
