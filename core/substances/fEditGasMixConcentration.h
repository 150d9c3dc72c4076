// The composition editor of a user-defined gas or liquid mixture: a name and
// a list of components of the substance database with their shares in mole
// or mass percent. It changes the caller's mixture in place; storing it is
// the caller's business. The automation server drives it hidden in mute mode.
#pragma once

#include "base/rtl/Extended.h"
#include "core/substances/uExtSubstances.h"
#include "core/windows/FFluvon.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TCDSMixture;
class TMixFluidsModel;
class tCustomMixCalc;

class TFormEditMixConcentration : public TFormFluvon {
    Q_OBJECT

public:
    // One component of the list.
    struct TFluidRow {
        int32_t No = 0;
        QString FluidName;
        Extended x = 0; // percent; null when !HasX
        bool HasX = false;
        bool Found = false;
    };

    TFormEditMixConcentration(QWidget* AOwner, bool IsLiquid);
    ~TFormEditMixConcentration() override;

    bool Liquid() const { return fLiquid; }
    tCustomMixCalc* Mixture() const { return fMixture; }
    // Shows the mixture; the freshly filled list counts as unchanged.
    void SetMixture(tCustomMixCalc* Value);
    QString MixtureName() const;
    void SetMixtureName(const QString& Value);
    bool MuteMode() const { return FMuteMode; }
    void SetMuteMode(bool Value) { FMuteMode = Value; }
    const QString& LastMessage() const { return FLastMessage; }
    TFractionType FractionType() const;
    void SetFractionType(TFractionType Value);

    // The list into the mixture, for the automation server.
    void ApplyForCOM();
    // Changes of the list for the automation server, without any dialog. The
    // list stays sorted by name; a share is in percent from 0 to 100 (other
    // values raise).
    void AddComponentForCOM(const QString& FluidName, Extended Share);
    void SetShareForCOM(int32_t Row, Extended Share);
    void DeleteComponentForCOM(int32_t Row);
    void ClearComponentsForCOM();
    // Scales the shares so that they add up to 100; false when they add up
    // to 0 and nothing can be scaled.
    bool NormalizeForCOM();
    // Copies the names of the matching store for the duplicate check.
    void FormFluvonActivate(QObject* Sender = nullptr);
    // CDSMixLiq for a liquid editor, CDSMixGas otherwise.
    TCDSMixture* GetCDSMix() const;

    // Whether the name is taken by another stored mixture; Message then
    // holds the text to show.
    bool NameDouble(QString& Message);
    // The list into the mixture in the form it is shown in.
    void ApplyToMixture();
    // Whether the list was changed since it was filled.
    bool Modified() const { return fModified; }

    // Chooses one component name; false when cancelled. Replaceable for
    // tests; by default the medium selection dialog in name mode.
    using TComponentChooser = std::function<bool(QString& Name)>;
    void SetComponentChooser(TComponentChooser Chooser) { fChooser = std::move(Chooser); }

    // The list and the current row.
    const std::vector<TFluidRow>& Rows() const;
    int32_t CurrentRow() const;
    void SetCurrentRow(int32_t Row);
    // Edits a share as the grid does; false for an unreadable value.
    bool EditShare(int32_t Row, const QString& Text);
    Extended Sum() const { return fSum; }
    Extended Remains() const { return fRemains; }

    QLineEdit* EditName() const { return fEditName; }
    QLineEdit* EditSum() const { return fEditSum; }
    QComboBox* ComboBoxParts() const { return fComboBoxParts; }
    QTableView* Grid() const { return fGrid; }
    QPushButton* ButtonOk() const { return fButtonOk; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }
    QPushButton* ButtonApply() const { return fButtonApply; }
    QAction* ActionNormalize() const { return fActionNormalize; }
    QAction* ActionAssignRemains() const { return fActionAssignRemains; }
    QAction* ActionHelp() const { return fActionHelp; }
    QAction* ActionAdd() const { return fActionAdd; }
    QAction* ActionDelete() const { return fActionDelete; }
    QAction* ActionDeleteAll() const { return fActionDeleteAll; }

    // "0.########" without a text for zero.
    static QString FormatShare(Extended Value, int MinDecimals = 0);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    // The names of the store are copied again whenever the form is activated.
    void changeEvent(QEvent* Event) override;

private:
    friend class TMixFluidsModel;
    void BuildControls();
    void UpdateSum();
    void ShowMsg(const QString& Text);
    void PostRecords();
    void Add();
    void Delete();
    void DeleteAll();
    void Normalize();
    void AssignRemains();
    void FractionChanged();
    // OK and Apply: false keeps the dialog open.
    bool DoOk();
    void OkClick();
    void CancelClick();
    void ApplyClick();
    void Changed();
    using TComposition = std::vector<std::pair<QString, Extended>>;
    TComposition Composition() const;
    // Gives the mixture this composition and fraction type again.
    void Restore(const TComposition& Composition, TFractionType Type);
    // Closing without taking the list: the mixture as the caller gave it.
    void Discard();

    Extended fRemains;
    tCustomMixCalc* fMixture = nullptr;
    bool fIterationStarts = false;
    bool fNoSubstanceDialog = false;
    bool fLiquid;
    bool FMuteMode = false;
    QString FLastMessage;

    Extended fSum = 0;
    bool fModified = false;
    bool fClosing = false;
    bool fFilling = false;
    // The mixture as the caller gave it or as last confirmed; switching the
    // fraction box writes into the mixture before the user confirms.
    TComposition fConfirmed;
    TFractionType fConfirmedType = ftMolar;
    bool fRefilling = false;
    bool fWritten = false;
    // ConcNo and ConcName of every stored mixture.
    std::vector<std::pair<int32_t, QString>> fCopyOfCDSGasMix;
    TComponentChooser fChooser;

    TMixFluidsModel* fModel;
    QLineEdit* fEditName;
    QLineEdit* fEditSum;
    QComboBox* fComboBoxParts;
    QTableView* fGrid;
    QPushButton* fButtonOk;
    QPushButton* fButtonCancel;
    QPushButton* fButtonApply;
    QPushButton* fButtonHelp;
    QPushButton* fButtonNormalize;
    QPushButton* fButtonAdd;
    QPushButton* fButtonDelete;
    QAction* fActionNormalize;
    QAction* fActionAssignRemains;
    QAction* fActionHelp;
    QAction* fActionAdd;
    QAction* fActionDelete;
    QAction* fActionDeleteAll;
};
