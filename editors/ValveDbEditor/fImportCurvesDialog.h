// "Kurven Importieren": the options of the import of the valve maker's
// curves: what is imported (all the maker's valves, a series, a valve),
// which curves, how much is logged, the limits of the log and whether the
// curves go into the substitute slots for comparison.
#pragma once

#include "base/rtl/Extended.h"
#include "core/windows/FFluvon.h"

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFrameBaseButtons;

enum teImportType : uint8_t { itAll, itSeries, itValve };

// The options of the curve import, kept by the editor's window.
struct tCurveImportOptions {
    teImportType CurveImportType = itAll;
    bool ImportCvCurve = false;
    bool ImportXtCurve = true;
    bool ImportFdCurve = true;
    bool ImportFl2Curve = true;
    bool DetailedLog = false;
    bool TestLog = false;
    bool TestLogAll = false;
    bool TestImport = false;
    // Percent.
    Extended LogMinDiffCv = 2;
    Extended LogMinDiffCurve = 2.5L;
    Extended LogMinDiffFactor = 10;
};

class TFormImportCurvesDialog : public TFormFluvon {
    Q_OBJECT

public:
    // The controls take the options; closing (OK or Cancel) writes them back.
    explicit TFormImportCurvesDialog(tCurveImportOptions& Options, QWidget* AOwner = nullptr);

    QRadioButton* RadioAll() const { return fAll; }
    QRadioButton* RadioSeries() const { return fSeries; }
    QRadioButton* RadioValve() const { return fValve; }
    QCheckBox* CheckCv() const { return fCv; }
    QCheckBox* CheckXt() const { return fXt; }
    QCheckBox* CheckFd() const { return fFd; }
    QCheckBox* CheckFlSquare() const { return fFl2; }
    QCheckBox* CheckAllCurves() const { return fAllCurves; }
    QCheckBox* CheckDetailedLog() const { return fDetailed; }
    QCheckBox* CheckTestLog() const { return fTestLog; }
    QCheckBox* CheckTestLogAll() const { return fTestLogAll; }
    QCheckBox* CheckTestImport() const { return fTestImport; }
    QLineEdit* EditMinDiffCv() const { return fMinCv; }
    QLineEdit* EditMinDiffCurve() const { return fMinCurve; }
    QLineEdit* EditMinDiffFactor() const { return fMinFactor; }
    QPushButton* ButtonOK() const;
    QPushButton* ButtonCancel() const;
    // The controls back into the options; closing does it too.
    void WriteBack();

protected:
    void done(int Result) override;

private:
    void CurveClicked();
    void AllClicked();
    void TestImportChanged();
    void ImportTypeChanged();

    tCurveImportOptions& fOptions;
    QRadioButton* fAll;
    QRadioButton* fSeries;
    QRadioButton* fValve;
    QCheckBox* fCv;
    QCheckBox* fXt;
    QCheckBox* fFd;
    QCheckBox* fFl2;
    QCheckBox* fAllCurves;
    QCheckBox* fDetailed;
    QCheckBox* fTestLog;
    QCheckBox* fTestLogAll;
    QCheckBox* fTestImport;
    QLineEdit* fMinCv;
    QLineEdit* fMinCurve;
    QLineEdit* fMinFactor;
    TFrameBaseButtons* fButtons;
};
