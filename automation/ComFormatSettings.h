// The number format of the automation's clients. They read and write numbers
// with the separators the program started with (or that a client set through
// DecimalSeparator and ThousandSeparator), whatever regional format the
// engineer chooses for the windows later: a client's script must not break
// when someone picks another format in the language settings.
#pragma once

#include "base/rtl/FormatSettings.h"

#include <QChar>
#include <QString>

namespace ComFormat {

QChar DecimalSeparator();
QChar ThousandSeparator();
// A client's separators; when the new decimal separator equals the thousands
// separator the latter becomes its partner ("," for "." and "." otherwise),
// and the other way round. The program's format takes them as well.
void SetDecimalSeparator(QChar Value);
void SetThousandSeparator(QChar Value);

// The program's settings with the clients' separators.
TFormatSettings Settings();

// A number text of the program's format in the clients' format, and back.
// Texts that are no plain number (words, units, several values) and every
// text while both formats use the same separators stay as they are.
QString ToClient(const QString& ProgramText);
QString FromClient(const QString& ClientText);

} // namespace ComFormat
