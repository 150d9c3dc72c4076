// Whole-document copies that keep the engineer's work recoverable: the
// snapshot a dialog restores on cancel, and the auto-save copies with the
// crash flag of the program run. The undo history itself belongs to the document.
#pragma once

#include "base/rtl/Streams.h"

#include <QString>
#include <QStringList>

class QObject;

// One stored state of an object as a component stream.
class TSnapShot {
public:
    explicit TSnapShot(QObject* AObject) : fObject(AObject) {}

    // Nothing without object; a failure leaves no snapshot.
    void Take();
    // False without snapshot or when it cannot be read.
    bool Restore(bool DoClear);
    void Clear();
    bool Available() const { return fSnapShotAvail; }

private:
    QObject* fObject;
    bool fSnapShotAvail = false;
    TMemoryStream fMemoryStream;
};

namespace CompCalcLink {

// Interval of the auto-save copies, in days (30 seconds).
inline constexpr double cAutoSaveInterval = 1.0 / 2880;

// The copy "<Name>.<Extension>" in the auto-save folder; empty without a folder.
QString AutoSaveFileNameOf(const QString& Name, const QString& Extension);
// Deletes the copy "<Name>.<Extension>" of the auto-save folder when auto-save
// is on; failures are swallowed.
void RemoveAutoSaveFile(const QString& Name, const QString& Extension);
// At the start of the shell: after a run that did not end properly, offers
// the folder of the copies (or to switch auto-save on); then sets the crash flag.
void OpenAutoSaveFolder(bool Flag);
// At an orderly end: clears the crash flag and deletes the copies this
// process wrote and still holds; other files of the folder stay.
void ClearAutoSaveFolder();
// The copies this process wrote and has not deleted, by full name.
QStringList WrittenAutoSaveFiles();
// Records a copy just written (auto-save routines only).
void AddWrittenAutoSaveFile(const QString& FileName);

} // namespace CompCalcLink
