// The manufacturer dialog of the actuator and actuated-valve database
// editors: name, group, web link and description of the current record of
// the caller's manufacturer table, edited in place; everything since Init
// can be undone.
#pragma once

#include "core/windows/FFluvon.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TClientDataSet;
class TField;
class TFrameBaseButtons;

class TFormEditManufacturer2 : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormEditManufacturer2(QWidget* AOwner = nullptr);
    ~TFormEditManufacturer2() override;

    // Binds the editors to ADataSet's current record and remembers its save point.
    void Init(TClientDataSet* ADataSet);
    // Back to the save point of Init: every change since, posted or not.
    // Nothing without Init.
    void UndoChanges();
    int32_t SavePoint() const { return fSavePoint; }

    // "Gehe zu": the trimmed link, opened only as an http or https address.
    void ActionILinkEExecute();

    QLineEdit* EditName() const { return fName; }
    QLineEdit* EditGroup() const { return fGroup; }
    QLineEdit* EditLink() const { return fLink; }
    QPlainTextEdit* MemoDescription() const { return fDescription; }
    QPushButton* ButtonLink() const { return fLinkButton; }
    QPushButton* ButtonOK() const;
    QPushButton* ButtonCancel() const;
    QAction* ActionILinkE = nullptr;

protected:
    void done(int Result) override;

private:
    class TRecordLink;

    void RefreshFromRecord();
    void WriteField(const char* Field, const QString& Text);
    TField* FieldOf(const char* Field) const;
    // Locates the record again by its number, else inserts one, and puts the
    // remembered name and number back into it: the dialog stays open.
    void EditAgain(const QString& Name, const QVariant& Id);

    QLineEdit* fName;
    QLineEdit* fGroup;
    QLineEdit* fLink;
    QPushButton* fLinkButton;
    QPlainTextEdit* fDescription;
    TFrameBaseButtons* fButtons;
    TClientDataSet* fTable = nullptr;
    std::unique_ptr<TRecordLink> fRecordLink;
    int32_t fSavePoint = -1;
    bool fWriting = false;
    bool fFilling = false;
    bool fClosing = false;
};
