#include "core/print/NormPrintOptions.h"

#include "base/declarations/BasicClasses.h"
#include "base/settings/uRegisterOptions.h"

#include <QStringList>

namespace {

const QString cSection = QStringLiteral("PrintOptions\\CalcSections");

// "Name=1|Other=0"; a name holding "|" or "=" cannot be a group box name.
QString Join(const QHash<QString, bool>& Sections) {
    QStringList parts;
    for (auto it = Sections.cbegin(); it != Sections.cend(); ++it)
        parts << it.key() + (it.value() ? QStringLiteral("=1") : QStringLiteral("=0"));
    parts.sort();
    return parts.join(u'|');
}

} // namespace

QHash<QString, bool> TNormPrintOptions::CalcSections(const QString& WindowClass) {
    QHash<QString, bool> result;
    const QString stored = uRegisterOptions::RegReadStr(cSection, WindowClass, QString());
    for (const QString& part : stored.split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.lastIndexOf(u'=');
        if (eq > 0) result.insert(part.left(eq), part.mid(eq + 1) != QStringLiteral("0"));
    }
    return result;
}

void TNormPrintOptions::SetCalcSection(const QString& WindowClass, const QString& Section,
                                       bool WantPrint) {
    if (Section.isEmpty() || Section.contains(u'|') || Section.contains(u'=')) return;
    QHash<QString, bool> sections = CalcSections(WindowClass);
    sections.insert(Section, WantPrint);
    uRegisterOptions::RegWriteStr(cSection, WindowClass, Join(sections));
}

TEventList& TNormPrintOptions::OnChange() {
    // Never freed: windows may still leave the list while the program ends.
    static auto* list = new TEventList;
    return *list;
}
