// The title functions of the print manager: documents and printed pages of
// the same calculation are told apart by a number in brackets.
#pragma once

#include <QString>

#include <cstdint>

class TFQPrintManager {
public:
    // The title without a trailing " (" digits ")"; the whole title when it
    // has none or nothing stands before the bracket.
    static QString GetFirstPart(const QString& Title);
    // FirstPart followed by " (", N and ")".
    static QString BuildTitle(const QString& FirstPart, int32_t N);

    // The class of the window whose printouts the manager makes.
    const QString& FormClassName() const { return FFormClassName; }
    void SetFormClassName(const QString& Value) { FFormClassName = Value; }

private:
    QString FFormClassName;
};
