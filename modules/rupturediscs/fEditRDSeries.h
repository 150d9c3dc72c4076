// The rupture-disc series window "Baureihe": name, manufacturer, disc type,
// operating ratio, flow resistances and discharge coefficients, descriptions
// and links of the current record of a series table; editable, or as the
// read-only information view with one description and one link in the
// language the database prefers. The disc type is shown, never changed.
#pragma once

#include "base/forms/FMinMax.h"

#include <QString>
#include <QStringList>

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
class QScrollArea;
class TClientDataSet;
class TDBFieldMapper;
class TFrameBaseButtons;

class TFormEditRDSeries : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormEditRDSeries(QWidget* AOwner = nullptr);
    ~TFormEditRDSeries() override;

    // Binds the editors to the current record of the series table and shows
    // its disc type.
    void Init(TClientDataSet* aCdsSeries);
    // The read-only information view.
    void JustRead();
    bool IsJustRead() const { return fJustRead; }

    bool OnlyRead() const { return fOnlyRead; }
    void SetOnlyRead(bool a);
    // Maker maintenance: the manufacturer may be changed.
    bool ParKelvo() const { return FParKelvo; }
    void SetParKelvo(bool Value);

    // ---- Screen ----
    QLineEdit* EditSeriesName() const { return fEditSeriesName; }
    QComboBox* LookupManufacturer() const { return fLookupManufacturer; }
    QComboBox* ComboAPIType() const { return fComboAPIType; }
    QComboBox* ComboISOType() const { return fComboISOType; }
    // OperatingRatio, KrG, KrL, KdG, KdL in that order.
    QLineEdit* EditNumber(int32_t Index) const { return fNumbers[Index]; }
    // English (0) or German (1).
    QPlainTextEdit* MemoDescription(int32_t Language) const { return fMemos[Language]; }
    QLineEdit* EditLink(int32_t Language) const { return fLinks[Language]; }
    QPushButton* ButtonLink(int32_t Language) const { return fLinkButtons[Language]; }
    QAction* ActionLink(int32_t Language) const { return fLinkActions[Language]; }
    QLabel* LabelDescription(int32_t Language) const { return fMemoLabels[Language]; }
    QLabel* LabelLink(int32_t Language) const { return fLinkLabels[Language]; }
    QGroupBox* GroupData() const { return fGroupData; }
    QGroupBox* GroupInformation() const { return fGroupInfo; }
    QGroupBox* GroupLinks() const { return fGroupLinks; }
    QPushButton* ButtonOK() const;
    QPushButton* ButtonCancel() const;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    void SeriesRowChanged();
    void ShowManufacturer();
    void ShowType();
    void Relayout();
    void SetMaxHeight();
    void PlaceLinks();
    // Whether the German text of the pair is the one the view shows.
    bool ShowsGerman(const QString& English, const QString& German) const;
    QString FieldText(const char* Name) const;

    TClientDataSet* fSeries = nullptr;
    std::unique_ptr<TDBFieldMapper> fMapper;
    std::unique_ptr<TClientDataSet> fManufacturers;
    bool fJustRead = false;
    bool fOnlyRead = false;
    bool FParKelvo = false;
    bool fShowing = false;
    // In the information view: which memo and link are shown.
    bool fGermanText = false;
    bool fGermanLink = false;

    QScrollArea* fScroll = nullptr;
    QWidget* fContent = nullptr;
    QGroupBox* fGroupData = nullptr;
    QGroupBox* fGroupInfo = nullptr;
    QGroupBox* fGroupLinks = nullptr;
    QLineEdit* fEditSeriesName = nullptr;
    QComboBox* fLookupManufacturer = nullptr;
    QComboBox* fComboAPIType = nullptr;
    QComboBox* fComboISOType = nullptr;
    QLineEdit* fNumbers[5] = {};
    // The labels of the two columns of "Kenndaten", left column first.
    QLabel* fDataLabels[8] = {};
    QPlainTextEdit* fMemos[2] = {};
    QLabel* fMemoLabels[2] = {};
    QLineEdit* fLinks[2] = {};
    QLabel* fLinkLabels[2] = {};
    QPushButton* fLinkButtons[2] = {};
    QAction* fLinkActions[2] = {};
    TFrameBaseButtons* fButtons = nullptr;
};

namespace FEditRDSeries {

// The translated texts of the ISO or of the API disc types, in the order of
// their type numbers.
QStringList DiscTypeTexts(bool ISO);

} // namespace FEditRDSeries
