#include "shared/dialogs/fAboutFluvon.h"

#include "base/forms/YRKProcs.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(FormAboutFluvon, GivesTheVersionOfTheRunningProgram) {
    QString version, release, build;
    YRKProcs::GetFLUVONVersion(version, release, build);
    TFormAboutFluvon form;
    EXPECT_EQ(form.VersionNo(), version);
    EXPECT_EQ(form.ReleaseNo(), release);
    EXPECT_EQ(form.BuildNo(), build);
    EXPECT_EQ(form.LabelVersion->text(),
              QStringLiteral("Version %1 (Build %2)").arg(version, release));
    EXPECT_FALSE(form.UpdateMode());
    EXPECT_FALSE(form.PerformScheduledUpdate(true));
}
