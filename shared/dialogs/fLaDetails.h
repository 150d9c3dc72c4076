// "Schalldetails": the third-octave spectra of a noise result (internal
// sound pressure level, transmission loss of the pipe wall and external
// sound pressure level) as a table of 33 bands, refilled after every
// calculation of the document, with copy and save of the table.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/windows/FFluvon.h"

#include <QPointer>
#include <QString>

class QAction;
class QFileDialog;
class QLabel;
class QPushButton;
class QTableView;
class QToolBar;
class TAncestorCalcModule;
class TCalcSource;
class TClientDataSet;
class TDBGridModel;
class TFormFluvonMain;
class TSuperCalcModule;

class TFormLaDetails : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormLaDetails(QWidget* AOwner = nullptr);
    ~TFormLaDetails() override;

    // The field name of a band: "f" and the centre frequency rounded to an
    // integer, halves to even ("f12" for 12.5 Hz, "f32" for 31.5 Hz).
    static QString BandFieldName(int Band);
    // The caption of a band ("12.5 Hz", "20000 Hz").
    static QString BandCaption(int Band);
    // A band value as the table keeps it: one decimal, the tenfold value
    // rounded to the nearest integer, halves to even.
    static double RoundBand(Extended Value);

    TSuperCalcModule* LinkedCalcModule() const;
    // Links the window's source to the document; the window then refreshes
    // after each of its calculations. The module window that owns the
    // document, when there is one, becomes the owner form.
    void SetLinkedCalcModule(TSuperCalcModule* Value);
    const QString& LaName() const { return FLaName; }
    void SetLaName(const QString& Value) { FLaName = Value; }
    TFormFluvonMain* OwnerForm() const;

    // Refills the table from the noise item; keeps it while the item has
    // no value.
    void Refresh();
    // "Kopieren": every row with the band captions on the clipboard.
    void ActionCopyExecute();
    // "Speichern als...": the grid in the format of the chosen extension.
    void ActionSaveExecute();
    // "AutoSize": the columns as wide as their contents.
    void ActionAutoSizeExecute();

    QToolBar* ToolBar = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionCopy = nullptr;
    QAction* ActionAutoSize = nullptr;
    QAction* ActionHelp = nullptr;
    QLabel* BandsLabel = nullptr;
    QTableView* Grid = nullptr;
    TClientDataSet* Table = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonHelp = nullptr;
    TDBGridModel* GridModel() const;
    // The band caption above the spectrum columns (the item's hint).
    const QString& BandsCaption() const { return FBandsCaption; }

protected:
    // Shows the save dialog modally; its result.
    virtual int ExecuteSaveDialog(QFileDialog& Dialog);

private:
    TCalcSource* FCalcSource = nullptr;
    QString FLaName;
    QString FBandsCaption;
    QPointer<TFormFluvonMain> FOwnerForm;
};
