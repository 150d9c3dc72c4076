// The plant-system window "Fluvon Anlagensystem": the operating points of a
// control-valve document in the plant the valve sits in. It works on the
// document itself: it takes a snapshot when it gets the document and keeps
// the document's history off while it is open, so that Restore can bring
// the document back when the caller cancels.
#pragma once

#include "base/forms/FMinMax.h"

#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class TCustomSCM3ControlValves;

class TFormKurzSchluss : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormKurzSchluss(QWidget* AOwner = nullptr);
    ~TFormKurzSchluss() override;

    // Takes the snapshot, switches the document's history off and loads
    // the operating points.
    void SetSCM(TCustomSCM3ControlValves* Value);
    TCustomSCM3ControlValves* SCM() const;
    // Brings the document back to the snapshot.
    void Restore();
    // "Hilfe" is there only with a help file.
    void SetHelpFileName(const QString& Value);
    const QString& HelpFileName() const { return fHelpFileName; }

    // The complete operating points of the document in a row from point 1:
    // 0 without p1, p2 or qm of point 1, else up to the first point that is
    // off or incomplete.
    int32_t GetNoOfAps() const;
    // The text of value Row (0 qm, 1 p1, 2 p2) of point Point (1 to 3).
    QString PointText(int32_t Point, int32_t Row) const;

    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonHelp = nullptr;

    static constexpr int32_t cHelpContext = 5004;

protected:
    // However the window closes, the document's history comes back.
    void done(int Result) override;

private:
    void UpdateValues();

    QPointer<QObject> fDocument;
    TCustomSCM3ControlValves* fSCM = nullptr;
    bool fStoreUseHistory = true;
    bool fHistoryStored = false;
    QString fHelpFileName;
    QLabel* fValues[3][3] = {};
};
