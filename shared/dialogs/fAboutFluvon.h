// The about box of the programs: the program's version and build. The
// module list and the update check over the internet are not built yet.
#pragma once

#include "core/windows/fAbout.h"

#include <QString>

class QLabel;

class TFormAboutFluvon : public TFormAbout {
    Q_OBJECT

public:
    // Reads the version of the running program.
    explicit TFormAboutFluvon(QWidget* AOwner = nullptr);

    QString GetVersionNo() const override { return fVersionNo; }
    QString GetBuildNo() const override { return fBuildNo; }
    QString GetReleaseNo() const override { return fReleaseNo; }
    bool GetUpdateMode() const override { return false; }
    void SetUpdateMode(bool) override {}
    // No update check yet: never due.
    bool PerformScheduledUpdate(bool) override { return false; }

    QLabel* LabelVersion = nullptr;

private:
    QString fBuildNo;
    QString fVersionNo;
    QString fReleaseNo;
};
