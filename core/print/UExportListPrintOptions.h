// The stored options of a printed parameter list: how many document columns
// go side by side, page breaks around the list, a line between rows and the
// info icons.
#pragma once

#include "base/settings/uRegisterOptions.h"

#include <cstdint>

class TExportListPrintOptions : public TRegComp {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(bool WantNewPageBefore READ WantNewPageBefore WRITE SetWantNewPageBefore)
    Q_PROPERTY(bool WantNewPageAfter READ WantNewPageAfter WRITE SetWantNewPageAfter)
    Q_PROPERTY(bool WantLine READ WantLine WRITE SetWantLine)
    Q_PROPERTY(bool WantIcons READ WantIcons WRITE SetWantIcons)

public:
    Q_INVOKABLE explicit TExportListPrintOptions(QObject* AOwner = nullptr,
                                                 const QString& ASection = QString(),
                                                 const QString& AKey = QString());

    void Init() override;

    int32_t ColCount() const { return FColCount; }
    void SetColCount(int32_t Value) { Set(FColCount, Value); }
    bool WantNewPageBefore() const { return FWantNewPageBefore; }
    void SetWantNewPageBefore(bool Value) { Set(FWantNewPageBefore, Value); }
    bool WantNewPageAfter() const { return FWantNewPageAfter; }
    void SetWantNewPageAfter(bool Value) { Set(FWantNewPageAfter, Value); }
    bool WantLine() const { return FWantLine; }
    void SetWantLine(bool Value) { Set(FWantLine, Value); }
    bool WantIcons() const { return FWantIcons; }
    void SetWantIcons(bool Value) { Set(FWantIcons, Value); }

private:
    template <class T> void Set(T& Field, const T& Value) {
        if (Field == Value) return;
        Field = Value;
        DoChange();
    }

    int32_t FColCount = 4;
    bool FWantNewPageBefore = false;
    bool FWantNewPageAfter = true;
    bool FWantLine = false;
    bool FWantIcons = true;
};
