// The print options of the module windows: per window class, the sections
// (main group boxes) with their print marks, kept in the user's settings.
#pragma once

#include <QHash>
#include <QString>

class TEventList;

class TNormPrintOptions {
public:
    // The sections listed for the window class with their print marks.
    static QHash<QString, bool> CalcSections(const QString& WindowClass);
    // Stores the print mark of one section of the window class.
    static void SetCalcSection(const QString& WindowClass, const QString& Section, bool WantPrint);
    // Fired after the print options dialog changed the options; windows
    // take the new marks from there.
    static TEventList& OnChange();
};
