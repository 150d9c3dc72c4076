// Shared set-up of the reliability tests: the current tables start at their
// defaults, the stored tables and the release are removed, and the stored
// release is one that reads stored tables unless a test says otherwise.
#pragma once

#include "base/rtl/Classes.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "modulebase/uReliability.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class RiSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        SetRelease(QStringLiteral("11.0.0.0"));
        uReliability::CurrentTables() = uReliability::cDefaultTables;
    }
    void TearDown() override {
        Clean();
        uReliability::CurrentTables() = uReliability::cDefaultTables;
    }

    static TSettingsManager& Settings() { return uRegisterOptions::MainSettingsManager(); }
    static QString Dialogs() { return QStringLiteral("Dialogs"); }
    static void Clean() {
        Settings().DeleteKey(Dialogs(), rrmUserAndLM);
        Settings().DeleteValue(QStringLiteral("General"), QStringLiteral("Release"), rrmUserAndLM);
    }
    static void SetRelease(const QString& Release) {
        Settings().WriteString(QStringLiteral("General"), QStringLiteral("Release"), Release,
                               rrmOnlyUser);
    }
    // Stores the raw text of a value for the user or the machine.
    static void Store(const QString& Name, const QString& Text, tRegReadMode Mode = rrmOnlyUser) {
        Settings().WriteString(Dialogs(), Name, Text, Mode);
    }
    // The raw stored text, "<none>" when there is none.
    static QString Stored(const QString& Name, tRegReadMode Mode = rrmOnlyUser) {
        bool found = false;
        const QString text = Settings().ReadString(Dialogs(), Name, QString(), found, Mode);
        return found ? text : QStringLiteral("<none>");
    }
};
