// Help contexts of the forms, looked up by class in a per-language text file
// in the program's folder: one line per form class, the class name, a tab and
// the context number.
#pragma once

#include <cstdint>

class QObject;
struct QMetaObject;

namespace UFormHelpContext {

// The number of the class or of its nearest listed ancestor; 0 when none is
// listed or the file is missing. Names match ignoring case.
int32_t HelpContextOfForm(const QMetaObject* FormClass);
int32_t HelpContextOfForm(const QObject* Form);

} // namespace UFormHelpContext
