// The take-over windows: each shows a value the calculation derived, read
// only, beside the field it was opened from; "Ok" copies it into an input of
// the same document (the vapour pressure into the inlet pressure, the
// boiling temperature into the inlet temperature, the subcritical raised
// outlet pressure into the outlet pressure) as one undo step.
#pragma once

#include "core/substances/FValueDialog.h"

class QPushButton;
class QShowEvent;
class TAutoAlignGroupBox;
class TCalcNumContainer;

// The common window: one read-only field and "Ok"/"Abbrechen".
class TFormUseValue : public TFormValueDialog {
    Q_OBJECT

public:
    explicit TFormUseValue(QWidget* AOwner = nullptr);

    TAutoAlignGroupBox* GroupBox() const { return FGroupBox; }
    // The field of the shown item.
    TCalcNumContainer* CalcNumContainer() const { return FField; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

    // Binds as the base does and lays the group box out so the field fits.
    bool InitCalcComponents(TCalcSource* Source, bool ConnectControls) override;
    // Copies the shown value into the target when both items exist and the
    // value is available, and records that as one undo step; else nothing.
    void ApplyValues() override;

protected:
    void showEvent(QShowEvent* Event) override;
    // The names of the shown and the target item.
    virtual QString ShownName() const;
    virtual QString TargetName() const = 0;
    // Number (true) or display text (false).
    virtual bool CopyAsNumber() const { return false; }

private:
    TAutoAlignGroupBox* FGroupBox = nullptr;
    TCalcNumContainer* FField = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
};

// The vapour pressure, copied as the exact number.
class TFormUsePv : public TFormUseValue {
    Q_OBJECT

public:
    explicit TFormUsePv(QWidget* AOwner = nullptr);
    QString pv1Name() const;
    void Setpv1Name(const QString& Value);
    const QString& p1Name() const { return Fp1Name; }
    void Setp1Name(const QString& Value) { Fp1Name = Value; }

protected:
    QString TargetName() const override { return Fp1Name; }
    bool CopyAsNumber() const override { return true; }

private:
    QString Fp1Name = QStringLiteral("p1");
};

// The boiling temperature, copied as the text shown.
class TFormUseTv : public TFormUseValue {
    Q_OBJECT

public:
    explicit TFormUseTv(QWidget* AOwner = nullptr);
    QString tv1Name() const;
    void Settv1Name(const QString& Value);
    const QString& t1Name() const { return Ft1Name; }
    void Sett1Name(const QString& Value) { Ft1Name = Value; }

protected:
    QString TargetName() const override { return Ft1Name; }

private:
    QString Ft1Name = QStringLiteral("t1");
};

// The subcritical raised outlet pressure "p2nc" into "P2", as the text shown.
class TFormUsePnc : public TFormUseValue {
    Q_OBJECT

public:
    explicit TFormUsePnc(QWidget* AOwner = nullptr);

protected:
    QString TargetName() const override { return QStringLiteral("P2"); }
};

// The suggested lift into the valve's maximum lift, copied as the exact number.
class TFormUsehOpt : public TFormUseValue {
    Q_OBJECT

public:
    explicit TFormUsehOpt(QWidget* AOwner = nullptr);
    QString hOptName() const;
    void SethOptName(const QString& Value);
    const QString& hMaxValveName() const { return FhMaxValveName; }
    void SethMaxValveName(const QString& Value) { FhMaxValveName = Value; }

protected:
    QString TargetName() const override { return FhMaxValveName; }
    bool CopyAsNumber() const override { return true; }

private:
    QString FhMaxValveName = QStringLiteral("hMaxValve");
};
