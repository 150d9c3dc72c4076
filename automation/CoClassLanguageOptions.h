// The language options object of the automation server: the program
// language, the start-language rule, the locale of number and date formats
// and the default language of database texts, read and set through the
// languages module of the program. Positions count from 1.
#pragma once

#include "automation/ComObj.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class TDataModuleLanguages;

class TLanguageOptions : public TAutoObject {
    Q_OBJECT

public:
    // With AWithLanguages the object keeps a copy of the languages offered
    // now; a client's own object made by the class factory has none, and
    // its language names and locale members fail.
    explicit TLanguageOptions(TAutoObject* AApplication, bool AWithLanguages = true);
    ~TLanguageOptions() override;

    // The members as the client calls them.
    int32_t LanguageCount() const;
    QString LanguageNames(int32_t Index) const;
    QString LanguageISONames(int32_t Index) const;
    int32_t LocaleCount();
    QString LocaleNames(int32_t Index);
    int32_t LanguageNo() const;
    void SetLanguageNo(int32_t Value);
    int32_t ActiveLanguageNo() const;
    int32_t StartLanguageNo() const;
    void SetStartLanguageNo(int32_t Value);
    int32_t LocaleNo() const;
    void SetLocaleNo(int32_t Value);
    bool UseWindowsLocale() const;
    void SetUseWindowsLocale(bool Value);
    int32_t DefaultDBLanguageNo() const;
    void SetDefaultDBLanguageNo(int32_t Value);
    int32_t StartLanguageMode() const;
    void SetStartLanguageMode(int32_t Value);
    int32_t DBLanguageCount() const;
    QString DBLanguageNames(int32_t Index) const;
    int32_t Locales(int32_t Index);
    int32_t LocaleCodepages(int32_t Index);

private:
    // A copy of one offered language: its translated English name and the
    // primary language identifier of its locales.
    struct TLanguageCopy {
        QString Name;
        uint32_t Primary = 0;
    };

    static TDataModuleLanguages* Languages();
    // The languages copy, or a failed call for an object without one.
    const QList<TLanguageCopy>& Copy() const;
    // Fills the module's locale list with those of the current program
    // language; false without languages module.
    bool FillLocales();

    std::optional<QList<TLanguageCopy>> FAvailableLanguages;
};
