// The editor of the free-text note of a calculation item: opened beside its
// field, the caller hands the note in and takes it back on OK.
#pragma once

#include "base/forms/FMinMax.h"

#include <QPoint>
#include <QString>

class QAction;
class QFileDialog;
class QPlainTextEdit;
class QPushButton;

class TFormNote : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormNote(QWidget* AOwner = nullptr);
    ~TFormNote() override;

    void SetNoteStr(const QString& Value);
    QString GetNoteStr() const;
    // Places the window beside the control and shows it modally; the caller
    // frees the window after reading the text.
    int Execute(QWidget* AControl);
    // Below the control, or above it when that would reach the screen's
    // bottom, kept within the screen's left and right edges.
    QPoint PositionBeside(const QWidget* AControl) const;

    // Loading keeps the text when the file cannot be read (false).
    bool LoadFromFile(const QString& FileName);
    // UTF-8; false when the file cannot be written.
    bool SaveToFile(const QString& FileName) const;

    QPlainTextEdit* MemoNote() const { return FMemoNote; }
    QFileDialog* OpenDialog() const { return FOpenDialog; }
    QFileDialog* SaveDialog() const { return FSaveDialog; }
    QAction* Action(const QString& Name) const;

private:
    QPlainTextEdit* FMemoNote;
    QFileDialog* FOpenDialog;
    QFileDialog* FSaveDialog;
    QPushButton* FButtonDelete;
    QPushButton* FButtonOK;
    QPushButton* FButtonCancel;
};
