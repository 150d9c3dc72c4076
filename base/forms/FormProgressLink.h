// The program's progress window as calculation code drives it, without a
// widget header: a long computation reports its fraction done and asks for
// a cancel through this interface. Without a progress window (automation
// clients, tests, benchmarks) a silent stand-in answers that is never
// cancelled.
#pragma once

#include "base/rtl/Extended.h"

#include <QString>

namespace FormProgressLink {

class IProgress {
public:
    virtual ~IProgress() = default;
    // Ready for the next operation: not cancelled, fraction 0, the title
    // translated by the window.
    virtual void Reset(bool ShowCountDown, const QString& Title) = 0;
    virtual void SetCaption(const QString& Value) = 0;
    virtual void SetProgress(Extended Value) = 0;
    virtual Extended Progress() const = 0;
    virtual bool Canceled() = 0;
    // Sets or clears the cancel flag (work that goes on after the user
    // declined to stop clears it).
    virtual void SetCanceled(bool Value) { (void)Value; }
    // Whether the user may cancel; work that must run to its end hides the button.
    virtual void SetShowCancelButton(bool Value) { (void)Value; }
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual bool Visible() const = 0;
};

// The replacement set by SetProgress, else the program's progress window
// (fCustomProgress::FormProgress), else the silent stand-in.
IProgress& Progress();
// Null restores the program's window.
void SetProgress(IProgress* Value);

} // namespace FormProgressLink
