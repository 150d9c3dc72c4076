// The dialogs "Ventilnennweite nicht gefunden" and "Nenndruckstufe nicht
// gefunden" as the valve database conversion uses them: the caller presets
// the text and value of a nominal size or pressure rating that its table
// lacks, runs the dialog and, on OK, reads the id and the text of the entry
// chosen. Without a screen, and until the dialog has its own controls, a run
// answers Cancel, which stops the conversion of the valve.
#pragma once

#include "base/forms/FMinMax.h"
#include "base/rtl/Extended.h"

#include <QString>

#include <cstdint>
#include <functional>

class TClientDataSet;

class TFormNewDN : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormNewDN(QWidget* AOwner = nullptr);
    ~TFormNewDN() override;

    // The modal result of a run (mrOk, mrCancel).
    int32_t Execute();

    // Texts without leading and trailing blanks; the ANSI value in inches
    // outside, millimetres (8 significant digits) inside.
    QString DNText() const { return fDNText.trimmed(); }
    void SetDNText(const QString& Value) { fDNText = Value; }
    Extended DNValue() const { return fDNValue; }
    void SetDNValue(Extended Value) { fDNValue = Value; }
    QString ANSIDNText() const { return fANSIDNText.trimmed(); }
    void SetANSIDNText(const QString& Value) { fANSIDNText = Value; }
    // Millimetres.
    Extended ANSIDNValue() const;
    // Inches, shown at 8 significant digits.
    void SetANSIDNValue(Extended Value);
    Extended ANSIDNInches() const { return fANSIDNInches; }
    int32_t DNID() const { return fDNID; }
    // The table the entries come from (default: the valve database's).
    TClientDataSet* DNClientDataSet() const { return fTable; }
    void SetDNClientDataSet(TClientDataSet* Value) { fTable = Value; }
    bool IgnoreVDB() const { return fIgnoreVDB; }
    void SetIgnoreVDB(bool Value) { fIgnoreVDB = Value; }

    // Takes the existing entry Id of the table: its names and values; false
    // when the table has no such row.
    bool Choose(int32_t Id);

    // Answers in place of the user (tests, automation); null restores the
    // dialog. Returns the previous hook.
    using THook = std::function<int32_t(TFormNewDN& Dialog)>;
    static THook SetHook(THook Hook);

private:
    QString fDNText;
    Extended fDNValue = 0;
    QString fANSIDNText;
    Extended fANSIDNInches = 0;
    int32_t fDNID = -1;
    TClientDataSet* fTable = nullptr;
    bool fIgnoreVDB = false;
};

class TFormNewPN : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormNewPN(QWidget* AOwner = nullptr);
    ~TFormNewPN() override;

    int32_t Execute();

    QString PNText() const { return fPNText.trimmed(); }
    void SetPNText(const QString& Value) { fPNText = Value; }
    Extended PNValue() const { return fPNValue; }
    void SetPNValue(Extended Value) { fPNValue = Value; }
    // 1 PN, 2 class.
    int32_t PNStandardID() const { return fPNStandardID; }
    void SetPNStandardID(int32_t Value) { fPNStandardID = Value; }
    int32_t PNID() const { return fPNID; }
    TClientDataSet* PNClientDataSet() const { return fTable; }
    void SetPNClientDataSet(TClientDataSet* Value) { fTable = Value; }
    bool IgnoreVDB() const { return fIgnoreVDB; }
    void SetIgnoreVDB(bool Value) { fIgnoreVDB = Value; }

    bool Choose(int32_t Id);

    using THook = std::function<int32_t(TFormNewPN& Dialog)>;
    static THook SetHook(THook Hook);

private:
    QString fPNText;
    Extended fPNValue = 0;
    int32_t fPNStandardID = 1;
    int32_t fPNID = -1;
    TClientDataSet* fTable = nullptr;
    bool fIgnoreVDB = false;
};
