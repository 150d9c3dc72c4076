// The manufacturer editor "Ventilhersteller": the name, the English and
// German links and descriptions of the current record of a manufacturer
// table, edited under a save point of the table, or shown read-only with
// one description and one link in the language the valve database prefers.
#pragma once

#include "core/windows/FFluvon.h"

#include <QString>

#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QUrl;
class TClientDataSet;
class TField;
class TFrameBaseButtons;

class TFormEditManufacturer : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormEditManufacturer(QWidget* AOwner = nullptr);
    ~TFormEditManufacturer() override;

    // Binds the editors to Table's current record and remembers the table's
    // save point.
    void Init(TClientDataSet* Table);
    // Returns the table to the save point of Init; nothing without one.
    void UndoChanges();
    // The read-only view.
    void JustRead();
    bool IsJustRead() const { return fJustRead; }
    int32_t SavePoint() const { return fSavePoint; }

    // The address a link text opens (UWebLink::WebLink): an http or https
    // URL, else an empty one; nothing else is ever opened.
    static QUrl WebLink(const QString& Text);
    // "Gehe zu" of the English (0) or German (1) link.
    void GoToLink(int32_t Link);

    // One field with its label and editor; the rows lie in the window as
    // the layout rules place them.
    struct TRow {
        QWidget* Panel = nullptr;
        QLabel* Label = nullptr;
        QWidget* Editor = nullptr;
        QPushButton* Button = nullptr;
    };
    enum TERow : uint8_t {
        rName,
        rEnglishLink,
        rGermanLink,
        rEnglishDescription,
        rGermanDescription
    };
    const TRow& Row(TERow Which) const { return FRows[Which]; }
    QLineEdit* EditName() const;
    QLineEdit* EditLink(int32_t Link) const;
    QPlainTextEdit* MemoDescription(int32_t Language) const;
    QPushButton* ButtonLink(int32_t Link) const { return FRows[rEnglishLink + Link].Button; }
    QPushButton* ButtonOK() const;
    QPushButton* ButtonCancel() const;

protected:
    // The close checks of the edit view (Algorithms of the window).
    void done(int Result) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    class TRecordLink;

    void RefreshFromRecord();
    void RefreshLinks();
    void LayoutRows();
    void WriteField(TERow Which, const QString& Text);
    TField* FieldOf(TERow Which) const;
    // Locates the record again by its number, else inserts one, and puts the
    // remembered name and number back into it.
    void EditAgain(const QString& Name, const QVariant& Id);
    bool ShowsGerman(TERow English, TERow German) const;

    TRow FRows[5];
    TFrameBaseButtons* FButtons;
    TClientDataSet* FTable = nullptr;
    std::unique_ptr<TRecordLink> FLink;
    int32_t fSavePoint = -1;
    bool fJustRead = false;
    // Set while the window writes a field, resp. fills the editors.
    bool fWriting = false;
    bool fFilling = false;
    bool fClosing = false;
};
