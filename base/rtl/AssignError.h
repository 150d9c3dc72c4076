// The standard refusal of an assignment between objects of different kinds,
// shared by every Assign that takes only its own kind.
#pragma once

class QObject;

namespace Rtl {

// Raises EConvertError "Cannot assign a <source class> to a <Target>"
// ("nil" for no source).
[[noreturn]] void RaiseAssignError(const QObject* Source, const char* Target);

} // namespace Rtl
