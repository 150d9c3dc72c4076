/*
 * Shows a set of curve import options in controls and puts the edited state back into the same
 * object when the window closes. The constructor builds the controls, loads them from the options
 * and connects the signals last, so loading sets off no handlers. While the window is open, small
 * handlers keep dependent controls in step: the curve boxes with the "All" box and the OK button,
 * the test import with the Cv box, the import type and the test logs with the detailed log. done()
 * calls WriteBack() before the base class ends the dialog.
 */
#include "editors/ValveDbEditor/fImportCurvesDialog.h"

#include "base/forms/YRKProcs.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "shared/forms/FrameButtons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString T(const char* Text) {
    return Rtl::Translate(QString::fromLatin1(Text));
}

// The "All" box: grey only as the four curve boxes make it, never by a click.
class TAllCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Qt calls this on a click before it emits clicked, so AllClicked already finds the new state.
    // From grey the box goes to ticked: with two of four curves on, one click selects the other
    // two as well.
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

} // namespace

// Options is held by reference and written again at closing, so it has to outlive the dialog.
TFormImportCurvesDialog::TFormImportCurvesDialog(tCurveImportOptions& Options, QWidget* AOwner)
    : TFormFluvon(AOwner), fOptions(Options), fAll(new QRadioButton(T("All Fisher valves"), this)),
      fSeries(new QRadioButton(T("Selected series"), this)),
      fValve(new QRadioButton(T("Selected valve"), this)), fCv(new QCheckBox(T("Cv"), this)),
      fXt(new QCheckBox(T("Xt"), this)), fFd(new QCheckBox(T("Fd"), this)),
      fFl2(new QCheckBox(T("FlSquare"), this)), fAllCurves(new TAllCheckBox(T("All"), this)),
      fDetailed(new QCheckBox(T("Detailed Log"), this)),
      fTestLog(new QCheckBox(T("Test log (values exceeding limits)"), this)),
      fTestLogAll(new QCheckBox(T("Test log (all values)"), this)),
      fTestImport(new QCheckBox(T("Import into different curves"), this)),
      fMinCv(new QLineEdit(this)), fMinCurve(new QLineEdit(this)), fMinFactor(new QLineEdit(this)),
      fButtons(new TFrameBaseButtons(this)) {
    setObjectName(QStringLiteral("FormImportCurvesDialog"));
    setWindowTitle(T("Kurven Importieren"));
    const int m = YRKProcs::Scale(8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window takes the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* inner = new QGridLayout();
    inner->setContentsMargins(m, m, m, 0);

    auto* type = new QGroupBox(T("Import Type"), this);
    type->setObjectName(QStringLiteral("GroupImportType"));
    auto* typeLayout = new QVBoxLayout(type);
    for (QRadioButton* r : {fAll, fSeries, fValve})
        typeLayout->addWidget(r);
    auto* curves = new QGroupBox(T("Curves"), this);
    curves->setObjectName(QStringLiteral("GroupCurves"));
    auto* curvesLayout = new QVBoxLayout(curves);
    for (QCheckBox* c : {fCv, fXt, fFd, fFl2, fAllCurves})
        curvesLayout->addWidget(c);
    fAllCurves->setTristate(true);
    auto* logging = new QGroupBox(T("Logging"), this);
    logging->setObjectName(QStringLiteral("GroupLogging"));
    auto* loggingLayout = new QVBoxLayout(logging);
    for (QCheckBox* c : {fDetailed, fTestLog, fTestLogAll})
        loggingLayout->addWidget(c);
    auto* limits = new QGroupBox(T("Limits"), this);
    limits->setObjectName(QStringLiteral("GroupLimits"));
    auto* limitsLayout = new QGridLayout(limits);
    const struct {
        QLineEdit* Edit;
        const char* Name;
        const char* Caption;
        const char* Hint;
        const char* Detail;
    } rows[] = {
        {fMinCv, "EditMinDiffCv", "Cv curve deviation", "Minimum Cv curve deviation for logging.",
         "Imported Cv curves deviating from the existing curve more than this percentage will be "
         "listed in the log."},
        {fMinCurve, "EditMinDiffCurve", "Other curves deviation",
         "Minimum curve deviation for logging.",
         "Imported curves deviating from the existing curve more than this percentage will be "
         "listed in the log."},
        {fMinFactor, "EditMinDiffFactor", "Factor deviation",
         "Minimum factor deviation for logging.",
         "Imported factors deviating from the existing factor more than this percentage will be "
         "listed in the log."}};
    int row = 0;
    for (const auto& r : rows) {
        auto* label = new QLabel(T(r.Caption), limits);
        label->setBuddy(r.Edit);
        r.Edit->setObjectName(QLatin1String(r.Name));
        r.Edit->setParent(limits);
        r.Edit->setToolTip(T(r.Hint) + QStringLiteral("\n\n") + T(r.Detail));
        r.Edit->setAlignment(Qt::AlignRight);
        // The width is measured with the window's font on a nine character sample. It limits what
        // is visible, not what can be typed.
        r.Edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000.00")));
        label->setToolTip(r.Edit->toolTip());
        limitsLayout->addWidget(label, row, 0);
        limitsLayout->addWidget(r.Edit, row, 1);
        // The row advances only here, after caption, edit and percent sign have shared it.
        limitsLayout->addWidget(new QLabel(QStringLiteral("%"), limits), row++, 2);
    }
    auto* different = new QWidget(this);
    auto* differentLayout = new QVBoxLayout(different);
    differentLayout->setContentsMargins(0, 0, 0, 0);
    differentLayout->addWidget(fTestImport);
    auto* note =
        new QLabel(T("xT curves into xFz") + u'\n' + T("Fd curves into xmr (without factor)") +
                       u'\n' + T("FL2 curves into Kc"),
                   different);
    note->setObjectName(QStringLiteral("LabelTestImportNote"));
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    note->setFrameShape(QFrame::StyledPanel);
    note->setContentsMargins(YRKProcs::Scale(4), YRKProcs::Scale(2), YRKProcs::Scale(4),
                             YRKProcs::Scale(2));
    differentLayout->addWidget(note);
    differentLayout->addStretch(1);

    inner->addWidget(type, 0, 0);
    // Spans two grid rows, so the curves stand beside both the import type and the logging group.
    inner->addWidget(curves, 0, 1, 2, 1);
    inner->addWidget(logging, 1, 0);
    inner->addWidget(limits, 2, 0);
    inner->addWidget(different, 2, 1);
    layout->addLayout(inner);
    layout->addWidget(fButtons);
    ButtonOK()->setDefault(true);

    // The options into the controls.
    (Options.CurveImportType == itValve    ? fValve
     : Options.CurveImportType == itSeries ? fSeries
                                           : fAll)
        ->setChecked(true);
    fCv->setChecked(Options.ImportCvCurve);
    fXt->setChecked(Options.ImportXtCurve);
    fFd->setChecked(Options.ImportFdCurve);
    fFl2->setChecked(Options.ImportFl2Curve);
    fDetailed->setChecked(Options.DetailedLog);
    fTestLog->setChecked(Options.TestLog);
    fTestLogAll->setChecked(Options.TestLogAll);
    fTestImport->setChecked(Options.TestImport);
    fMinCv->setText(Rtl::FloatToStr(Options.LogMinDiffCv));
    fMinCurve->setText(Rtl::FloatToStr(Options.LogMinDiffCurve));
    fMinFactor->setText(Rtl::FloatToStr(Options.LogMinDiffFactor));
    // No signal is connected yet, so the states that follow from the loaded values are worked out
    // by hand here and in the two calls below. Without them the "All" box, the OK button and the
    // lock on the detailed log would not match the options.
    fCv->setEnabled(!fTestImport->isChecked());
    ImportTypeChanged();
    CurveClicked();

    // clicked comes from the user and not from setChecked, so AllClicked and TestImportChanged can
    // change these boxes without calling CurveClicked for every single one. They call it once at
    // their end instead.
    for (QCheckBox* c : {fCv, fXt, fFd, fFl2})
        connect(c, &QCheckBox::clicked, this, [this] { CurveClicked(); });
    connect(fAllCurves, &QCheckBox::clicked, this, [this] { AllClicked(); });
    connect(fTestImport, &QCheckBox::toggled, this, [this] { TestImportChanged(); });
    // Switching emits toggled twice, for the button left and for the one chosen. ImportTypeChanged
    // works from the current state alone, so the second run does no harm.
    for (QRadioButton* r : {fAll, fSeries, fValve})
        connect(r, &QRadioButton::toggled, this, [this] { ImportTypeChanged(); });
    // The log levels hold one another.
    connect(fDetailed, &QCheckBox::toggled, this, [this](bool On) {
        if (!On) fTestLog->setChecked(false);
    });
    // The middle link of the chain: ticking fTestLogAll ticks fTestLog and through it fDetailed,
    // while clearing fDetailed clears fTestLog and through it fTestLogAll. toggled fires only on a
    // real change, so the chain comes to rest.
    connect(fTestLog, &QCheckBox::toggled, this, [this](bool On) {
        if (On)
            fDetailed->setChecked(true);
        else
            fTestLogAll->setChecked(false);
    });
    connect(fTestLogAll, &QCheckBox::toggled, this, [this](bool On) {
        if (On) fTestLog->setChecked(true);
    });
    // Each call links one pair. The order runs down the left column (type, logging, limits), then
    // down the right one, and ends at the buttons; a new control has to be linked between two
    // neighbours.
    setTabOrder(fAll, fSeries);
    setTabOrder(fSeries, fValve);
    setTabOrder(fValve, fDetailed);
    setTabOrder(fDetailed, fTestLog);
    setTabOrder(fTestLog, fTestLogAll);
    setTabOrder(fTestLogAll, fMinCv);
    setTabOrder(fMinCv, fMinCurve);
    setTabOrder(fMinCurve, fMinFactor);
    setTabOrder(fMinFactor, fCv);
    setTabOrder(fCv, fXt);
    setTabOrder(fXt, fFd);
    setTabOrder(fFd, fFl2);
    setTabOrder(fFl2, fAllCurves);
    setTabOrder(fAllCurves, fTestImport);
    setTabOrder(fTestImport, ButtonOK());
    setTabOrder(ButtonOK(), ButtonCancel());
}

QPushButton* TFormImportCurvesDialog::ButtonOK() const {
    return fButtons->ButtonOK();
}

QPushButton* TFormImportCurvesDialog::ButtonCancel() const {
    return fButtons->ButtonCancel();
}

// Derives the "All" box and the OK button from the four curve boxes: none ticked gives an empty
// box and no OK, one to three give grey, four give a tick.
void TFormImportCurvesDialog::CurveClicked() {
    int ticked = 0;
    for (const QCheckBox* c : {fCv, fXt, fFd, fFl2})
        ticked += c->isChecked() ? 1 : 0;
    // Setting the state by code emits no clicked, so AllClicked is not started from here.
    fAllCurves->setCheckState(ticked == 4  ? Qt::Checked
                              : ticked > 0 ? Qt::PartiallyChecked
                                           : Qt::Unchecked);
    ButtonOK()->setEnabled(ticked > 0);
}

// The state is read once at the start, because CurveClicked may set the "All" box anew at the end.
void TFormImportCurvesDialog::AllClicked() {
    const bool all = fAllCurves->checkState() == Qt::Checked;
    // Cv stays off during a test import, where TestImportChanged has also disabled its box.
    fCv->setChecked(all && !fTestImport->isChecked());
    for (QCheckBox* c : {fXt, fFd, fFl2})
        c->setChecked(all);
    CurveClicked();
}

// Leaving the test import enables Cv again but does not bring back an earlier tick. The closing
// call is needed because the tick is removed by code: if Cv was the only curve chosen, OK has to
// go grey.
void TFormImportCurvesDialog::TestImportChanged() {
    // The characteristic has no substitute slot.
    if (fTestImport->isChecked()) fCv->setChecked(false);
    fCv->setEnabled(!fTestImport->isChecked());
    CurveClicked();
}

// Importing a single valve forces the detailed log on and locks it, even over a stored false.
// Going back to another type unlocks the box and leaves it ticked.
void TFormImportCurvesDialog::ImportTypeChanged() {
    if (fValve->isChecked()) {
        fDetailed->setChecked(true);
        fDetailed->setEnabled(false);
    } else {
        fDetailed->setEnabled(true);
    }
}

void TFormImportCurvesDialog::WriteBack() {
    tCurveImportOptions& o = fOptions;
    o.CurveImportType = fValve->isChecked() ? itValve : fSeries->isChecked() ? itSeries : itAll;
    o.ImportCvCurve = fCv->isChecked();
    o.ImportXtCurve = fXt->isChecked();
    o.ImportFdCurve = fFd->isChecked();
    o.ImportFl2Curve = fFl2->isChecked();
    o.DetailedLog = fDetailed->isChecked();
    o.TestLog = fTestLog->isChecked();
    o.TestLogAll = fTestLogAll->isChecked();
    o.TestImport = fTestImport->isChecked();
    // A text that is no number keeps the limit it had.
    const auto number = [](const QLineEdit* Edit, Extended& Value) {
        // Parsed into a local first, so Value changes only after both tests pass. With a stored
        // limit of 2, the text "abc" leaves 2 in place.
        Extended v = 0;
        if (Rtl::TryStrToFloatAnySeparator(Edit->text(), v) && std::isfinite(double(v))) Value = v;
    };
    number(fMinCv, o.LogMinDiffCv);
    number(fMinCurve, o.LogMinDiffCurve);
    number(fMinFactor, o.LogMinDiffFactor);
}

// Both accept and reject of a QDialog end here. The options are written first, so they are up to
// date when the base class reports the result and the caller goes on.
void TFormImportCurvesDialog::done(int Result) {
    WriteBack();
    TFormFluvon::done(Result);
}
