// The dialog "Spracheinstellungen": display language, regional format, start
// language and the alternative language of the databases.
#pragma once

#include "base/forms/FMinMax.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class TDataModuleLanguages;
class TLanguageItem;

class TFormLangageOptions : public TFormMinMax {
    Q_OBJECT
public:
    static constexpr int32_t cHelpContext = 22;

    explicit TFormLangageOptions(TDataModuleLanguages& Languages, QWidget* AOwner = nullptr);

    // Whether "Ok" or "Uebernehmen" was used.
    bool LanguageChanged() const { return fLanguageChanged; }

    QComboBox* ComboDisplayLanguage() const { return fDisplayLanguage; }
    QComboBox* ComboLocale() const { return fLocale; }
    QCheckBox* CheckWindowsLocale() const { return fWindowsLocale; }
    QRadioButton* RadioSystem() const { return fSystem; }
    QRadioButton* RadioLast() const { return fLast; }
    QRadioButton* RadioUser() const { return fUser; }
    QComboBox* ComboStartLanguage() const { return fStartLanguage; }
    QComboBox* ComboDBLanguage() const { return fDBLanguage; }
    QPushButton* ButtonOk() const { return fOk; }
    QPushButton* ButtonApply() const { return fApply; }

    // Applies the choices to the languages module ("Ok", "Uebernehmen").
    void ApplyChanges();

private:
    void FillLists();
    void FillLocales();
    void Changed();
    TLanguageItem* ItemOf(QComboBox* Combo) const;

    TDataModuleLanguages& fLanguages;
    bool fLanguageChanged = false;
    bool FUseWindowsLocale = true;
    bool fFilling = false;
    QComboBox* fDisplayLanguage;
    QComboBox* fLocale;
    QCheckBox* fWindowsLocale;
    QRadioButton* fSystem;
    QRadioButton* fLast;
    QRadioButton* fUser;
    QComboBox* fStartLanguage;
    QComboBox* fDBLanguage;
    QPushButton* fOk;
    QPushButton* fApply;
};
