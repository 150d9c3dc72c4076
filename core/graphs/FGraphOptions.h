// "Grafik Einstellungen": title and note of a stored dependency graph.
#pragma once

#include "base/forms/FMinMax.h"

class QLineEdit;
class QPlainTextEdit;
class TStdGraphSettings;

class TFormGraphOptions : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormGraphOptions(QWidget* AOwner = nullptr);

    TStdGraphSettings* StdSettings() const { return FStdSettings; }
    // Keeps the settings (not owned) and shows their caption and note.
    void SetStdSettings(TStdGraphSettings* Value);
    // Writes title and note back into the settings; an empty title keeps the caption.
    void UpdateSettings();

    QString GetGrCaption() const;
    void SetGrCaption(const QString& Value);
    QString GetGrDescription() const;
    void SetGrDescription(const QString& Value);

private:
    TStdGraphSettings* FStdSettings = nullptr;
    QLineEdit* EditTitle;
    QPlainTextEdit* MemoNote;
};
