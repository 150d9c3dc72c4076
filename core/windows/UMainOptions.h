// The program options read by the calculation framework: the undo limit, the
// old-file warning, the auto-save folder, the default ambient pressure, the
// template folders, the folder of the info templates and the default
// additional-data schemes. Stored through the
// settings manager; every change fires the options' OnChange list with the
// options as sender.
#pragma once

#include "base/settings/uRegisterOptions.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

struct TClassInfo;

class TMainOptions : public TRegComp {
    Q_OBJECT
    Q_PROPERTY(int UndoCount READ UndoCount WRITE SetUndoCount)
    Q_PROPERTY(bool OldFileWarning READ OldFileWarning WRITE SetOldFileWarning)
    Q_PROPERTY(double PEnvValue READ PEnvValue WRITE SetPEnvValue)
    Q_PROPERTY(int PEnvCalcUnit READ PEnvCalcUnit WRITE SetPEnvCalcUnit)
    Q_PROPERTY(QString PublicTemplatePath READ PublicTemplatePath WRITE SetPublicTemplatePath)
    Q_PROPERTY(QString InfoTemplatePath READ InfoTemplatePath WRITE SetInfoTemplatePath)
    Q_PROPERTY(bool OnlyOneDefaultADS READ OnlyOneDefaultADS WRITE SetOnlyOneDefaultADS)
    Q_PROPERTY(QString DefaultAddDataScheme READ DefaultAddDataScheme WRITE SetDefaultAddDataScheme)
    Q_PROPERTY(TStringList* DefaultAddDataSchemes READ DefaultAddDataSchemes)

public:
    Q_INVOKABLE explicit TMainOptions(QObject* AOwner = nullptr,
                                      const QString& ASection = QString(),
                                      const QString& AKey = QString());
    ~TMainOptions() override;

    void Init() override;

    // Undo states a document keeps besides its current one.
    int32_t UndoCount() const { return FUndoCount; }
    // Negative values count as 0.
    void SetUndoCount(int32_t Value);
    // Warn when a file of an older program version is opened.
    bool OldFileWarning() const { return FOldFileWarning; }
    void SetOldFileWarning(bool Value);
    // Empty while auto-save is off; else the user's auto-save folder, created
    // when missing. A folder that cannot be made switches auto-save off with a warning.
    QString GetAutoSaveFolder();
    // The default ambient pressure, in the unit PEnvCalcUnit of qPressureBar.
    double PEnvValue() const { return FPEnvValue; }
    void SetPEnvValue(double Value);
    int32_t PEnvCalcUnit() const { return FPEnvCalcUnit; }
    void SetPEnvCalcUnit(int32_t Value);
    // The folder of templates shared by all users, ending with "/"; when not
    // set, the program folder's "Templates/".
    QString PublicTemplatePath() const;
    void SetPublicTemplatePath(const QString& Value);
    // The folder of the info templates, ending with "/"; when not set, the
    // program folder's "InfoTemplates/".
    QString InfoTemplatePath() const;
    void SetInfoTemplatePath(const QString& Value);
    // The current user's own template folder, ending with "/"; empty while
    // the user's application-data folder is unknown.
    QString GetPrivateTemplatePath() const;
    // The private folder when Private and known, else the public one.
    QString TempPath(bool Private) const;

    // One additional-data scheme for all calculation kinds.
    bool OnlyOneDefaultADS() const { return FOnlyOneDefaultADS; }
    void SetOnlyOneDefaultADS(bool Value);
    // That scheme, as identifier with scope marker ("Tag:public").
    const QString& DefaultAddDataScheme() const { return FDefaultAddDataScheme; }
    void SetDefaultAddDataScheme(const QString& Value);
    // Per document class: the class name, "=", the scheme identifier.
    TStringList* DefaultAddDataSchemes() const { return FDefaultAddDataSchemes.get(); }
    // The scheme of the earliest entry of the class (name ignoring case); empty for none.
    QString GetDefaultAddDataSchemeSCM(const TClassInfo* SCMClass) const;
    // Replaces the class's entry in place, appends it, or deletes it for an
    // empty value; no change notification.
    void SetDefaultAddDataSchemeSCM(const TClassInfo* SCMClass, const QString& Value);

private:
    void SetDefaultSchemes();

    int32_t FUndoCount = 0;
    bool FOldFileWarning = true;
    double FPEnvValue = 0;
    int32_t FPEnvCalcUnit = 0;
    QString FPublicTemplatePath;
    QString FInfoTemplatePath;
    bool FOnlyOneDefaultADS = true;
    QString FDefaultAddDataScheme;
    std::unique_ptr<TStringList> FDefaultAddDataSchemes;
};

namespace UMainOptions {

// The process's options, loaded from the settings on first use.
TMainOptions* MainOptions();

} // namespace UMainOptions
