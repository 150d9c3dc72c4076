// The dialog in which the engineer edits the reliability tables (weight
// factors, mitigation coefficients, polynomials and thresholds) for liquids
// and gases, exports them to and imports them from ini files, and the
// routine that runs it and stores what was confirmed.
#pragma once

#include "base/forms/FMinMax.h"
#include "modulebase/uReliability.h"

#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QFileDialog;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QWidget;

// The six polynomials in the order of their rows.
enum teRiPolyRow : uint8_t { prHRD, prFTO, prFTC, prHDP, prSTDGas, prHDGas };

class TfEditRiWeightFactors : public TFormMinMax, public IRiWeightFactorsForm {
    Q_OBJECT

public:
    explicit TfEditRiWeightFactors(QWidget* AOwner = nullptr);
    ~TfEditRiWeightFactors() override;

    // Each getter reads the controls, each setter fills them. A text that is
    // no number reads as the value last set.
    tRiWeight RiWeight() const;
    // riPOWER is not shown; it reads as 0.
    void SetRiWeight(const tRiWeight& Value);
    tRiMitigate RiMitigate() const;
    void SetRiMitigate(const tRiMitigate& Value);
    tRigWeight RigWeight() const;
    void SetRigWeight(const tRigWeight& Value);
    tRigMitigate RigMitigate() const;
    void SetRigMitigate(const tRigMitigate& Value);
    // The sound-level polynomials read as used; the HDP polynomial as its check box says.
    tRiPoly Poly(teRiPolyRow Row) const;
    void SetPoly(teRiPolyRow Row, const tRiPoly& Value);
    tRiPoly RiLpAePolyHRD() const { return Poly(prHRD); }
    tRiPoly RiLpAePolyFTO() const { return Poly(prFTO); }
    tRiPoly RiLpAePolyFTC() const { return Poly(prFTC); }
    tRiPoly RiHDPPoly() const { return Poly(prHDP); }
    tRiPoly RigLpAePolySTD() const { return Poly(prSTDGas); }
    tRiPoly RigLpAePolyHD() const { return Poly(prHDGas); }
    // Read row by row from the top; from a row with an empty or unreadable
    // cell on, the rows keep the values last set.
    tRiTriggersArray RiTriggers() const;
    void SetRiTriggers(const tRiTriggersArray& Value);
    tRigTriggersArray RigTriggers() const;
    void SetRigTriggers(const tRigTriggersArray& Value);
    bool IsGas() const { return FIsGas; }
    // Shows the "Gas" or the "Fluessigkeit" page.
    void SetIsGas(bool Value);

    tRiTables GetRiTables() const override;
    void SetRiTables(const tRiTables& Tables) override;

    // False, with the focus on the field, while a number field holds no number.
    bool CheckInput();
    // Closes with OK only when every number field holds a number.
    void accept() override;

    QTabWidget* PageControl() const { return fPages; }
    QWidget* PageLiquid() const { return fPageLiquid; }
    QWidget* PageGas() const { return fPageGas; }
    QPushButton* ButtonOpen() const { return fButtonOpen; }
    QPushButton* ButtonSave() const { return fButtonSave; }
    QPushButton* ButtonStandard() const { return fButtonStandard; }
    QPushButton* ButtonOK() const { return fButtonOK; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }
    QLineEdit* EditRiWeight(teRiIndexes Index) const { return fEditRiWeight[Index]; }
    // By the field order of tRiMitigate.
    QLineEdit* EditRiMitigate(int Field) const { return fEditRiMitigate[std::size_t(Field)]; }
    QLineEdit* EditRigWeight(teRigIndexes Index) const { return fEditRigWeight[Index]; }
    QLineEdit* EditRigMitigate(int Field) const { return fEditRigMitigate[std::size_t(Field)]; }
    QLineEdit* EditPoly(teRiPolyRow Row, int Coefficient) const {
        return fEditPoly[Row][std::size_t(Coefficient)];
    }
    QCheckBox* CheckPoly(teRiPolyRow Row) const { return fCheckPoly[Row]; }
    QLineEdit* EditRigTrigger(teRigTriggerIndexes Index) const { return fEditRigTrigger[Index]; }
    QTableView* GridTriggers() const { return fGridTriggers; }
    QStandardItemModel* TableTriggers() const { return fTableTriggers; }
    QFileDialog* OpenDialog() const { return fOpenDialog; }
    QFileDialog* SaveDialog() const { return fSaveDialog; }

protected:
    // Runs a file dialog; the chosen file, or empty when none was chosen.
    virtual QString ExecuteFileDialog(QFileDialog& Dialog);

private:
    void StandardClick();
    void OpenClick();
    void SaveClick();
    QWidget* BuildLiquidPage();
    QWidget* BuildGasPage();
    QLineEdit* NewNumberEdit(QWidget* Parent, const QString& Name);
    std::vector<QLineEdit*> NumberEdits() const;

    bool FIsGas = false;
    // What the setters showed: read back where a field holds no number.
    tRiTables fShown;

    QTabWidget* fPages;
    QWidget* fPageLiquid;
    QWidget* fPageGas;
    QPushButton* fButtonOpen;
    QPushButton* fButtonSave;
    QPushButton* fButtonStandard;
    QPushButton* fButtonOK;
    QPushButton* fButtonCancel;
    TEnumArray<teRiIndexes, QLineEdit*, cRiWeightCount> fEditRiWeight{};
    std::array<QLineEdit*, 11> fEditRiMitigate{};
    TEnumArray<teRigIndexes, QLineEdit*, cRigWeightCount> fEditRigWeight{};
    std::array<QLineEdit*, 2> fEditRigMitigate{};
    std::array<std::array<QLineEdit*, 5>, 6> fEditPoly{};
    std::array<QCheckBox*, 6> fCheckPoly{};
    TEnumArray<teRigTriggerIndexes, QLineEdit*, cRigTriggerCount> fEditRigTrigger{};
    QTableView* fGridTriggers;
    QStandardItemModel* fTableTriggers;
    QFileDialog* fOpenDialog;
    QFileDialog* fSaveDialog;
};

namespace fEditRiWeightFactors {

// Shows the dialog with the current tables, on the gas page with Gas, and
// stores the tables when it is confirmed; Changed tells whether a stored
// table changed.
void EditWeightFactors(bool& Changed, bool Gas);

} // namespace fEditRiWeightFactors
