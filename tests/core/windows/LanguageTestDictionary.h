// What the tests of the languages module and of the language options object
// set up around it: a program dictionary written to a temporary file and
// opened, the stored language settings cleared, the language checks counted
// and message boxes answered OK. Close puts it all back, the program's number
// and date format too, which a chosen regional format changes.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/FormatSettings.h"
#include "base/settings/uRegisterOptions.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/windows/dmLanguage.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace LanguageTest {

// The settings the languages module stores.
inline constexpr teFQRegistryFields cStoredFields[] = {
    ofStartLangMode, ofStartLangISO,     ofStartLangNo, ofStartDBLangISO,
    ofStartDBLangNo, ofUseWindowsLocale, ofLocale};

inline void ClearSettings() {
    for (teFQRegistryFields f : cStoredFields)
        uRegisterOptions::DeleteValueInRegistry(rkLanguages, f);
}

class TDictionary {
public:
    // Call through ASSERT_NO_FATAL_FAILURE: a file that cannot be written fails the test.
    void Open(const QByteArray& Text) {
        ASSERT_TRUE(fDir.isValid());
        const QString file = fDir.filePath(QStringLiteral("test.MLD"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text);
        f.close();
        fDict = YRKComCtrls::YRKDictionary();
        fSavedFormat = Rtl::FormatSettings();
        fSavedLocale = fDict->Locale();
        fSavedFile = fDict->FileName();
        fDict->SetFileName(file);
        fDict->Open();
        ClearSettings();
        fSavedChecks = dmLanguage::LanguageChecks();
        dmLanguage::LanguageChecks() = {[this] { ++fChecks; }};
        YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    }
    // Nothing to put back when Open did not get to the dictionary.
    void Close() {
        if (!fDict) return;
        YRKComCtrls::SetMessageDlgHook({});
        dmLanguage::LanguageChecks() = fSavedChecks;
        ClearSettings();
        fDict->Close();
        fDict->SetFileName(fSavedFile);
        try {
            fDict->SetLocale(fSavedLocale);
        } catch (...) {
        }
        Rtl::FormatSettings() = fSavedFormat;
        FormatSettingsSwitcher().RefreshCurrentFormatSettings();
    }

    tYRKDictionary* Dict() const { return fDict; }
    // How often the language checks ran since Open.
    int Checks() const { return fChecks; }

private:
    QTemporaryDir fDir;
    tYRKDictionary* fDict = nullptr;
    QString fSavedFile;
    TFormatSettings fSavedFormat;
    uint32_t fSavedLocale = 0;
    std::vector<std::function<void()>> fSavedChecks;
    int fChecks = 0;
};

} // namespace LanguageTest
