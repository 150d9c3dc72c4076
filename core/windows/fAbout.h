// Base of the programs' about window; each program supplies the concrete one.
#pragma once

#include "base/forms/FMinMax.h"

#include <cstdint>

enum tUpdateInterval : uint8_t { uiDaily, uiWeekly, uiMonthly, uiNever, uiUndefined };

class TFormAbout : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormAbout(QWidget* AOwner = nullptr);

    virtual QString GetVersionNo() const = 0;
    virtual QString GetBuildNo() const = 0;
    virtual QString GetReleaseNo() const = 0;
    virtual bool GetUpdateMode() const = 0;
    virtual void SetUpdateMode(bool Value) = 0;
    // Opens "http://" + the translated home page in the default browser;
    // nothing without a control.
    static void ShowHomepage(QWidget* Control);
    // Runs the update check when due, at once with Force; whether it was due.
    virtual bool PerformScheduledUpdate(bool Force) = 0;

    QString VersionNo() const { return GetVersionNo(); }
    QString BuildNo() const { return GetBuildNo(); }
    QString ReleaseNo() const { return GetReleaseNo(); }
    bool UpdateMode() const { return GetUpdateMode(); }
};

namespace fAbout {
// The program's about form, set by the program before its first module window.
extern TFormAbout* FormAbout;
// The address ShowHomepage opens.
QString HomepageAddress();
} // namespace fAbout
