// The program options dialog "Programmoptionen". Here the least its callers
// need: it holds its own working copy of the options and OK or Cancel; the
// option pages come with the dialog itself.
#pragma once

#include "base/forms/FMinMax.h"

#include <memory>

class TMainOptions;

class TFormMainOptions : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormMainOptions(QWidget* AOwner = nullptr);
    ~TFormMainOptions() override;

    // The dialog edits a copy of Value.
    void SetOptions(const TMainOptions* Value);
    // The working copy; the caller takes it over after OK.
    TMainOptions* Options() const { return FOptions.get(); }

private:
    std::unique_ptr<TMainOptions> FOptions;
};
