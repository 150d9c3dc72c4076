// The print options as a component: owns the stored print options, runs the
// print options window on them (shown, or unseen so that the options pass
// through it before printing) and saves what the user confirmed.
#pragma once

#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>

class QDialog;
class TFormNormPrintOptions;
class TNormPrintOptions;

class TNormPrintOptionsDlg : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool WantApply READ WantApply WRITE SetWantApply)
    Q_PROPERTY(bool WantModuleSpecials READ WantModuleSpecials WRITE SetWantModuleSpecials)

public:
    explicit TNormPrintOptionsDlg(QObject* AOwner = nullptr);
    ~TNormPrintOptionsDlg() override;

    // Loads the options, shows the window modally and, on OK, takes over and
    // saves its options; true for OK.
    bool Execute();
    // The same without showing the window: the options pass through it and
    // are saved.
    void SetValues();
    // Takes over and saves the window's options while it stays open.
    void ApplyClick();

    bool WantApply() const { return FWantApply; }
    void SetWantApply(bool Value) { FWantApply = Value; }
    // Offers the pages that need a calculation window.
    bool WantModuleSpecials() const { return FWantModuleSpecials; }
    void SetWantModuleSpecials(bool Value) { FWantModuleSpecials = Value; }
    TNormPrintOptions* Options() const { return FOptions.get(); }
    // The calculation whose graphics are listed; null after creation.
    const QUuid& CalculationGUID() const { return FCalculationGUID; }
    void SetCalculationGUID(const QUuid& Value) { FCalculationGUID = Value; }
    // The window while it exists.
    TFormNormPrintOptions* Dialog() const { return FDialog; }

    // Shows the window in place of its own modal loop (tests, the module
    // window's dialog hook); the dialog's result.
    std::function<int(QDialog& Dialog)> OnExecDialog;

private:
    // Loads the options and makes the window with them.
    std::unique_ptr<TFormNormPrintOptions> Prepare();
    void TakeOver();

    bool FWantApply = true;
    bool FWantModuleSpecials = false;
    std::unique_ptr<TNormPrintOptions> FOptions;
    QUuid FCalculationGUID;
    TFormNormPrintOptions* FDialog = nullptr;
};
