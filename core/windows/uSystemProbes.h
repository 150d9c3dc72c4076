// Small probes of the computer for the system summary and the system
// information: registry texts, locale names, byte counts. The management
// interface of the other platform (WMI) does not exist here: it counts as
// unavailable, and its reads give their defaults.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace uSystemProbes {

// Always false here.
bool WMIAvailable();
// Without the management interface: status 0, no rows, no instances.
int32_t GetWMIInfo(const QString& Query, QList<QStringList>& Rows, int32_t& InstanceCount);
// One property of a management class as text: the default here.
QString WMIFieldText(const QString& Class, const QString& Field, const QString& Condition = {},
                     const QString& Default = {});
// A value of the key store as text: a text unchanged, a number in decimal,
// anything else (and any failure) empty.
QString RegistryValueText(BasicDecl::TRootKey Root, const QString& Key, const QString& Value);
// The locale identifier text (hexadecimal "0407" or decimal "1031") followed
// by " (" culture name ")" when the identifier is known; empty for empty.
QString LocaleText(const QString& Code);
// Count in readable units ("#,##0.0" in the program's number format, a
// blank, "Bytes", "KB", ... "YB"), dividing while the value exceeds 1024
// (Binary) or 1000; empty for a negative count.
QString BytesText(int64_t Count, bool Binary = true);

} // namespace uSystemProbes
