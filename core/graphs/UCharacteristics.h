// The characteristic curves of one calculation document. The curves are
// computed by a module's curve window; the window's side only needs to
// know whose they are, their title and whether they follow the document's
// current values.
#pragma once

#include <QString>
#include <QUuid>

class tCharacteristics {
public:
    virtual ~tCharacteristics() = default;
    bool IsCalculated() const { return FIsCalculated; }
    void SetIsCalculated(bool Value) { FIsCalculated = Value; }
    // The calculation document the curves belong to.
    QUuid GUID;
    QString Title;
    // The curves could be computed; only valid curves are listed.
    bool Valid = true;

private:
    bool FIsCalculated = false;
};
