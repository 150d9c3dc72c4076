// What the natural-gas composition editor computes: the conversion of the
// 21 shares between mole, mass and volume percent, and the check of a
// composition before it is stored.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class TCDSAGA;

// The unit the shares are shown in; the index is the stored ConcType.
enum eAGAConcentration : uint8_t { MolPercent, MassPercent, Vol0CPercent, Vol60FPercent };

namespace AGAConcentrationEdit {

using TShares = std::array<Extended, BasicDecl::cEnumCount<tAGAItems>>;

// "Mol %", "Massen %", "Vol % (0°C, 1013.25 mbar)", "Vol % (60°F, 14.696 psi)",
// translated, in the order of eAGAConcentration.
QStringList UnitNames();

// Converts the shares from one unit into another: each share is weighted
// by the molar mass (mass) or the real-gas factor (volume) of its component
// and the total is kept, every share rounded to 10 decimal places. Shares
// summing to 0, or weighing nothing, stay as they are.
void Convert(TShares& X, eAGAConcentration From, eAGAConcentration To);

// Every share times 100/sum, rounded to 10 decimal places; nothing for a
// sum of 0.
void Normalize(TShares& X);
Extended Sum(const TShares& X);

// The message that refuses a composition, empty when it may be stored:
// a name taken by another row (ignoring letter case; OwnRow is the row of
// the composition itself, -1 for a new one), then a sum other than 100 (to
// 8 digits), then a mole share above its limit (AGA8 limits in AGA8 mode,
// else 100). ComponentNames are the captions of the 21 components.
QString Validate(const TShares& X, eAGAConcentration Unit, bool AGA8, const QString& Name,
                 const QStringList& StoredNames, int OwnRow, const QStringList& ComponentNames);

} // namespace AGAConcentrationEdit

// "Gemisch bearbeiten": one composition of the natural-gas store in mole,
// mass or volume percent; checked before it is stored, always modal.
class TFormEditAGAConcentration : public QDialog {
    Q_OBJECT

public:
    TFormEditAGAConcentration(TCDSAGA& Module, QWidget* AOwner = nullptr);

    // A new composition, or the store's current row in its own unit.
    void InitialConvert(bool IsNew);

    eAGAConcentration Unit() const { return FUnit; }
    // Shows the shares in another unit.
    void SetUnit(eAGAConcentration Value);
    AGAConcentrationEdit::TShares Shares() const;
    void SetShares(const AGAConcentrationEdit::TShares& Values);
    bool Changed() const { return FChanged; }
    Extended Remainder() const { return FRemainder; }

    // "Rest zuweisen": the remainder to 100 onto the share last entered.
    void AssignRest();
    void NormalizeShares();
    // Checks and stores; closes with OK when stored.
    void ButtonOKClick();
    void reject() override;

    QLineEdit* EditName = nullptr;
    QComboBox* ComboUnit = nullptr;
    std::array<QLineEdit*, BasicDecl::cEnumCount<tAGAItems>> EditX{};
    QLineEdit* EditSum = nullptr;
    QPushButton* ButtonNormalize = nullptr;
    QAction* ActionNormalize = nullptr;
    QAction* ActionRest = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonHelp = nullptr;

private:
    // A share as shown: up to 8 decimals, nothing for 0.
    static QString ShareText(Extended Value);
    static Extended ShareValue(const QString& Text);
    void ShareEdited(int Index);
    void UpdateSum();

    TCDSAGA& FModule;
    eAGAConcentration FUnit = MolPercent;
    Extended FRemainder = 100;
    bool FAGA8 = false;
    bool FChanged = false;
    bool FIsNew = true;
    bool FInserted = false;
    bool FFilling = false;
    int FLastEntered = 0;
    // The names of the store's rows when the editor was prepared.
    QStringList FNames;
    int FOwnRow = -1;
};
