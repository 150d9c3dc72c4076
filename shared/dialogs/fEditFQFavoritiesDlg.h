// The choice of favourite manufacturers "Favoritenauswahl": the manufacturers
// of the caller's table in two sorted lists, the available ones and the
// favourites, with buttons that move names between them. The caller owns and
// stores the favourites; the dialog replaces them only on OK.
#pragma once

#include "base/rtl/Classes.h"
#include "core/print/FOptionsDlg.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class TClientDataSet;

// The manufacturer number that goes with a favourite's name.
class TManufacturerNo : public TObject {
public:
    explicit TManufacturerNo(int32_t AValue) : Value(AValue) {}
    int32_t Value;
};

// The page of the favourite manufacturers that the option dialogs share: a
// hint, the available manufacturers and the favourites in two sorted lists
// (each entry holding the manufacturer number), and the buttons that move
// entries between them. A child of its page.
class TFavoritesPage : public QObject {
    Q_OBJECT

public:
    explicit TFavoritesPage(QWidget* APage);

    // Every record of Table in its index order goes to the favourites when
    // Favorites names it, else to the available ones; names from NameField,
    // numbers from NumberField (the first field when empty).
    void Fill(TClientDataSet* Table, const QString& NameField, const TStringList* Favorites,
              const QString& NumberField = QString());
    // Replaces Favorites by the favourites' names, each with its
    // TManufacturerNo when the list owns its objects.
    void TakeInto(TStringList& Favorites) const;

    // The selected entries (the one at the topmost moved place is selected
    // afterwards, at most the last one) or every entry of From go to To.
    void MoveSelected(QListWidget* From, QListWidget* To);
    void MoveAll(QListWidget* From, QListWidget* To);
    void Include() { MoveSelected(Source, Dest); }
    void Exclude() { MoveSelected(Dest, Source); }
    void IncludeAll() { MoveAll(Source, Dest); }
    void ExcludeAll() { MoveAll(Dest, Source); }
    // The buttons that move out of a list are enabled exactly when it has entries.
    void UpdateButtons();

    QLabel* Hint;
    QLabel* SourceLabel;
    QLabel* DestLabel;
    QListWidget* Source;
    QListWidget* Dest;
    QPushButton* IncludeButton;
    QPushButton* IncludeAllButton;
    QPushButton* ExcludeButton;
    QPushButton* ExcludeAllButton;

private:
    // Focuses From and selects its entry at Index, at most its last one.
    void SelectAfterMove(QListWidget* From, int32_t Index);
};

class TFormEditFQFavoritesDlg : public TFormOptionsDlg {
    Q_OBJECT

public:
    explicit TFormEditFQFavoritesDlg(QWidget* AOwner = nullptr);
    ~TFormEditFQFavoritesDlg() override;

    // A cursor of its own on Table (without the caller's filter, range or
    // order), in the order of the field that holds the manufacturer's name;
    // the table's first field is the manufacturer number.
    void InitCDS(TClientDataSet* Table, const QString& ManufacturerFieldName);
    // Fills both lists; on OK Favorites is replaced by the names in
    // "Favoriten:", and when it owns its objects each name also carries its
    // TManufacturerNo. ActuatorProperties is not used.
    void SetFavorites(TStringList& Favorites, bool ActuatorProperties = false);
    TStringList* Favorites() const { return FFavorites; }

    QListWidget* ListBoxSource() const { return FPage->Source; }
    QListWidget* ListBoxDest() const { return FPage->Dest; }
    QPushButton* ButtonInclude() const { return FPage->IncludeButton; }
    QPushButton* ButtonIncludeAll() const { return FPage->IncludeAllButton; }
    QPushButton* ButtonExclude() const { return FPage->ExcludeButton; }
    QPushButton* ButtonExcludeAll() const { return FPage->ExcludeAllButton; }

    // ">" and "<": the selected entries; ">>" and "<<": every entry.
    void Include() { FPage->Include(); }
    void Exclude() { FPage->Exclude(); }
    void IncludeAll() { FPage->IncludeAll(); }
    void ExcludeAll() { FPage->ExcludeAll(); }

protected:
    void OkProcess() override;

private:
    void FillLists();

    TStringList* FFavorites = nullptr;
    QString FManufacturerFieldName;
    std::unique_ptr<TClientDataSet> FTable;
    TFavoritesPage* FPage;
};
