// The dialog "Hersteller nicht gefunden": the import of a valve series whose
// record names no manufacturer asks for one: a new name, one of the
// database's manufacturers, or skipping the series. The chosen name is left
// in Edit1 for the import.
#pragma once

#include "base/forms/FMinMax.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class TClientDataSet;
class TDBGridModel;

class TFormSelValveManufacturer : public TFormMinMax {
    Q_OBJECT

public:
    // SeriesCaption: the caption of the series record being imported. The
    // manufacturer table of the valve database is listed by name while the
    // dialog lives.
    explicit TFormSelValveManufacturer(const QString& SeriesCaption, QWidget* AOwner = nullptr);
    // Gives the manufacturer table its former order back.
    ~TFormSelValveManufacturer() override;

    QLabel* Memo1() const { return FMemo1; }
    QLineEdit* Edit1() const { return FEdit1; }
    QPushButton* ButtonEnter() const { return FButtonEnter; }
    QPushButton* ButtonOK() const { return FButtonOK; }
    QPushButton* ButtonSkip() const { return FButtonSkip; }
    QListView* ManufacturerList() const { return FList; }

private:
    // The current manufacturer's name into Edit1.
    void TakeCurrentManufacturer();
    void UpdateEnter();

    TClientDataSet* FManufacturers;
    QString FOldIndexFieldNames;
    QString FOldIndexName;
    TDBGridModel* FModel = nullptr;
    QLabel* FMemo1 = nullptr;
    QLineEdit* FEdit1 = nullptr;
    QPushButton* FButtonEnter = nullptr;
    QPushButton* FButtonOK = nullptr;
    QPushButton* FButtonSkip = nullptr;
    QListView* FList = nullptr;
};
