// The safety-valve series window "Baureihe": name, manufacturer and
// standard, the design data and fields of application, the materials with
// their temperature limits and the descriptions and links of one series,
// edited in the data sets it is given under their save points, or shown
// read-only as the information view; and "Material", the small window
// through which a material is added to the series.
#pragma once

#include "base/forms/FMinMax.h"
#include "core/windows/FFluvon.h"

#include <QString>

#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class TClientDataSet;
class TDBFieldMapper;
class TDBGridModel;
class TFrameBaseButtons;

namespace UDeviceGrid {
class TListLink;
}

// Chooses a material of the database (or names a new one) with its
// temperature limits.
class TFormNewMaterial : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormNewMaterial(QWidget* AOwner = nullptr);
    ~TFormNewMaterial() override;

    // The German name of the material chosen, or the name typed when it is
    // none of the list; empty without a choice. Set by "Ok".
    const QString& NewMaterialName() const { return fNewMaterialName; }

    QComboBox* LookupMaterial() const { return fLookup; }
    QLineEdit* EditTMin() const { return fEditTMin; }
    QLineEdit* EditTMax() const { return fEditTMax; }
    QPushButton* ButtonOK() const { return fButtonOk; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }

    void ButtonMaterialFromDatabaseClick();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::unique_ptr<TClientDataSet> fMaterials;
    QString fNewMaterialName;
    bool fFormIsGerman = false;
    QComboBox* fLookup = nullptr;
    QLineEdit* fEditTMin = nullptr;
    QLineEdit* fEditTMax = nullptr;
    QPushButton* fButtonOk = nullptr;
    QPushButton* fButtonCancel = nullptr;
};

class TFormEditSiVSeries : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormEditSiVSeries(QWidget* AOwner = nullptr);
    ~TFormEditSiVSeries() override;

    // Binds the series data set and the series-material data set (which
    // carries the lookup fields GermanName and EnglishName of the
    // materials), takes the save points of both and of the database's
    // material table, and shows the current series' selections.
    void Init(TClientDataSet* aCdsSeries, TClientDataSet* aCdsMatCross);
    // Returns each of the three tables whose save point was taken to it.
    void UndoChanges();
    // The read-only information view.
    void JustRead();
    bool IsJustRead() const { return fJustRead; }
    bool OnlyRead() const { return fOnlyRead; }
    void SetOnlyRead(bool a);

    int32_t SavePoint() const { return fSavePoint; }
    int32_t SavePointMat() const { return fSavePointMat; }
    int32_t SavePointMatCross() const { return fSavePointMatCross; }

    // Adds a material through the material window; deletes the current one
    // after asking.
    void AddMaterial();
    void DeleteMaterial();
    // The material window for AddMaterial; a test may answer it instead.
    virtual bool ExecuteNewMaterial(TFormNewMaterial& Form);

    // ---- Screen ----
    QTabWidget* Pages() const { return fPages; }
    QLineEdit* EditSeriesName() const { return fEditSeriesName; }
    QComboBox* LookupManufacturer() const { return fLookupManufacturer; }
    // Read only unless the caller makes it editable (a new series).
    QComboBox* LookupStandard() const { return fLookupStandard; }
    QComboBox* ComboCharGas() const { return fComboCharGas; }
    QComboBox* ComboCharLiq() const { return fComboCharLiq; }
    QComboBox* ComboType() const { return fComboType; }
    QComboBox* ComboConnection() const { return fComboConnection; }
    QComboBox* ComboBellows() const { return fComboBellows; }
    QCheckBox* CheckAPI526() const { return fCheckAPI526; }
    QTableView* GridMaterial() const { return fGridMaterial; }
    QAction* ActionAddMat() const { return fActionAddMat; }
    QAction* ActionDelMat() const { return fActionDelMat; }
    // German (0) or English (1), in the order of the page.
    QGroupBox* GroupDescription(int32_t Language) const { return fDescriptionGroups[Language]; }
    QGroupBox* GroupLink(int32_t Language) const { return fLinkGroups[Language]; }
    QLineEdit* EditLink(int32_t Language) const { return fLinks[Language]; }
    QPushButton* ButtonLink(int32_t Language) const { return fLinkButtons[Language]; }
    QAction* ActionLink(int32_t Language) const { return fLinkActions[Language]; }
    QPushButton* ButtonOK() const;
    QPushButton* ButtonCancel() const;

    // The close checks of the edit view: OK refuses a name another series
    // under the data set's filter has and else posts; any other result
    // cancels the series' pending edit.
    void done(int Result) override;

protected:
    // Enter in a cell of the material grid ends the cell, not the window.
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void CreatePageValve(QWidget* Page);
    void CreatePageMaterials(QWidget* Page);
    void CreatePageDescription(QWidget* Page);
    void FillLookups();
    // The selectors and checks from the current series.
    void ShowSelections();
    void SeriesRowChanged();
    void MaterialRowsChanged();
    void SelectorChanged(QComboBox* Combo, const char* Field, bool NullForNone);
    QString FieldText(const char* Name) const;
    int32_t CurrentSeriesId() const;

    TClientDataSet* fSeries = nullptr;
    TClientDataSet* fMatCross = nullptr;
    std::unique_ptr<TDBFieldMapper> fMapper;
    std::unique_ptr<TClientDataSet> fManufacturers;
    std::unique_ptr<UDeviceGrid::TListLink> fMatCrossLink;
    TDBGridModel* fMaterialModel = nullptr;
    QSortFilterProxyModel* fMaterialSort = nullptr;
    int32_t fSavePoint = -1;
    int32_t fSavePointMat = -1;
    int32_t fSavePointMatCross = -1;
    bool fOnlyRead = false;
    bool fJustRead = false;
    bool fShowing = false;
    bool fClosing = false;

    QTabWidget* fPages = nullptr;
    QLineEdit* fEditSeriesName = nullptr;
    QComboBox* fLookupManufacturer = nullptr;
    QComboBox* fLookupStandard = nullptr;
    QComboBox* fComboCharGas = nullptr;
    QComboBox* fComboCharLiq = nullptr;
    QComboBox* fComboType = nullptr;
    QComboBox* fComboConnection = nullptr;
    QComboBox* fComboBellows = nullptr;
    QCheckBox* fCheckAPI526 = nullptr;
    QCheckBox* fApplication[6] = {};
    QTableView* fGridMaterial = nullptr;
    QAction* fActionAddMat = nullptr;
    QAction* fActionDelMat = nullptr;
    QGroupBox* fDescriptionGroups[2] = {};
    QGroupBox* fLinkGroups[2] = {};
    QLineEdit* fLinks[2] = {};
    QPushButton* fLinkButtons[2] = {};
    QAction* fLinkActions[2] = {};
    TFrameBaseButtons* fButtons = nullptr;
};
