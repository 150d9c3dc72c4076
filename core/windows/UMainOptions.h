// The program options read by the calculation framework and the calculation
// controls: the undo limit, the old-file warning, the auto-save folder, the
// default ambient pressure, the template folders, the folder of the info
// templates, the font of the controls and the caption colours of missing and
// important values. Stored through the
// settings manager; every change fires the options' OnChange list with the
// options as sender.
#pragma once

#include "base/forms/GraphicProc.h"
#include "base/settings/uRegisterOptions.h"

#include <QObject>
#include <QString>

#include <cstdint>

class TMainOptions : public TRegComp {
    Q_OBJECT
    Q_PROPERTY(int UndoCount READ UndoCount WRITE SetUndoCount)
    Q_PROPERTY(bool OldFileWarning READ OldFileWarning WRITE SetOldFileWarning)
    Q_PROPERTY(double PEnvValue READ PEnvValue WRITE SetPEnvValue)
    Q_PROPERTY(int PEnvCalcUnit READ PEnvCalcUnit WRITE SetPEnvCalcUnit)
    Q_PROPERTY(QString PublicTemplatePath READ PublicTemplatePath WRITE SetPublicTemplatePath)
    Q_PROPERTY(QString InfoTemplatePath READ InfoTemplatePath WRITE SetInfoTemplatePath)
    Q_PROPERTY(int FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(QString ItemFontName READ ItemFontName WRITE SetItemFontName)
    Q_PROPERTY(bool WantMissing READ WantMissing WRITE SetWantMissing)
    Q_PROPERTY(int EditTxColorMissing READ EditTxColorMissing WRITE SetEditTxColorMissing)
    Q_PROPERTY(bool WantImportant READ WantImportant WRITE SetWantImportant)
    Q_PROPERTY(int EditTxColorImportant READ EditTxColorImportant WRITE SetEditTxColorImportant)

public:
    Q_INVOKABLE explicit TMainOptions(QObject* AOwner = nullptr,
                                      const QString& ASection = QString(),
                                      const QString& AKey = QString());

    void Init() override;
    // The defaults of the font and colours of the calculation controls.
    void SetDefaultDialogOptions();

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

    // Font size of the calculation controls: only 9 and 10 occur, a value up
    // to 9 stores 9, any larger one 10.
    int32_t FontSize() const { return FFontSize; }
    void SetFontSize(int32_t Value);
    // Font name of the calculation controls.
    const QString& ItemFontName() const { return FItemFontName; }
    void SetItemFontName(const QString& Value);
    // Captions of user inputs that are missing take EditTxColorMissing.
    bool WantMissing() const { return FWantMissing; }
    void SetWantMissing(bool Value);
    TColor EditTxColorMissing() const { return FEditTxColorMissing; }
    void SetEditTxColorMissing(TColor Value);
    // Captions of important values take EditTxColorImportant.
    bool WantImportant() const { return FWantImportant; }
    void SetWantImportant(bool Value);
    TColor EditTxColorImportant() const { return FEditTxColorImportant; }
    void SetEditTxColorImportant(TColor Value);

private:
    int32_t FUndoCount = 0;
    bool FOldFileWarning = true;
    double FPEnvValue = 0;
    int32_t FPEnvCalcUnit = 0;
    QString FPublicTemplatePath;
    QString FInfoTemplatePath;
    int32_t FFontSize = 9;
    QString FItemFontName;
    bool FWantMissing = true;
    TColor FEditTxColorMissing = GraphicProc::clBlack;
    bool FWantImportant = false;
    TColor FEditTxColorImportant = GraphicProc::clBlack;
};

namespace UMainOptions {

// The process's options, loaded from the settings on first use.
TMainOptions* MainOptions();

} // namespace UMainOptions
