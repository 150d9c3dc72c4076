// The design wizard that chooses calculation sources, items, a control type,
// a field parameter set, an alignment object and a naming convention for new
// controls. The auto-aligning group box's source expert runs it: the wizard
// installs itself as the group box's chooser when the library is loaded.
#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class TCalcItem;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCalcSource;
class TYRKRadioGroup;

// Which pages the wizard walks.
enum TDlgTyp : uint8_t { dtCalcSourceImport, dtOneParameter, dtMoreParameter };

namespace FSelectCalcSource {

// The walk of a wizard's pages: a page takes part while its "Tag" property
// is 1, and its window title is its caption.
// The next page from From in the direction, wrapping around, up to a page
// that takes part; -1 when none lies beyond From in that direction.
int32_t NextPage(const QStackedWidget& Pages, int32_t From, bool Forward);
// The first page that takes part; -1 when none does.
int32_t FirstPage(const QStackedWidget& Pages);
void SetTakesPart(QWidget* Page, bool Value);
// Appends a page with the name, the caption as its window title and an
// empty column layout.
QWidget* AddPage(QStackedWidget& Pages, const QString& Name, const QString& Caption);
bool TakesPart(const QWidget* Page);
// Makes the next page in the direction the active one; false when there is none.
bool MovePage(QStackedWidget& Pages, bool Forward);
// The buttons "< Zurueck" (hidden at first), "Weiter >" (the default) and
// "Abbrechen" (rejects the dialog) in a row below the pages, which fill the
// dialog above them. "< Zurueck" calls GoNextPage(false); the forward button
// accepts the dialog on the last page and else calls GoNextPage(true).
struct TWalkButtons {
    QPushButton* Back;
    QPushButton* OK;
    QPushButton* Cancel;
};
TWalkButtons AddWalkButtons(QDialog& Dialog, QStackedWidget& Pages,
                            std::function<void(bool Forward)> GoNextPage);
// The dialog takes the active page's caption as its title. "< Zurueck"
// shows while a page lies before the active one; on the last page the
// forward button reads "Fertigstellen" and ends the dialog (its
// "ModalResult" property is QDialog::Accepted), else "Weiter >".
void RefreshWalk(QDialog& Dialog, const QStackedWidget& Pages, QPushButton* ButtonBack,
                 QPushButton* ButtonOK);
// The naming conventions of ItemControls::GetControlPostfix, kind 0 to 4,
// as a source "CalcSourceSubst" and an item "T1" would name a control.
QStringList NamingConventions();
// A group "Benennung: CalcSourceSubst, T1" of the naming conventions, the
// one of ItemIndex chosen, added to the page's layout.
TYRKRadioGroup* AddNamingGroup(QWidget* Page, const QString& Name, int32_t ItemIndex);

// ---- The choice lists of the wizards ----

// The object an entry carries.
QObject* EntryObject(const QListWidgetItem* Entry);
QListWidgetItem* AddEntry(QListWidget* List, const QString& Text, QObject* Object);
// The first selected entry, or none.
QListWidgetItem* SelectedEntry(const QListWidget* List);
// Every calculation source of the form in component order; the first is chosen.
void FillCalcSources(QListWidget* List, const QWidget* Form);
// None (the text "<n.a.>" or the like, without object), then every field
// parameter set of the form by name; the first set is chosen when there is one.
void FillCalcNumContParams(QListWidget* List, const QWidget* Form, const QString& None);
void FillCalcNumContAlligns(QListWidget* List, const QWidget* Form, const QString& None);

} // namespace FSelectCalcSource

class TFormSelectCalcSource : public QDialog {
    Q_OBJECT

public:
    explicit TFormSelectCalcSource(QWidget* Parent = nullptr);
    ~TFormSelectCalcSource() override;

    QWidget* Form() const { return FForm.data(); }
    // A different form refills the source, parameter-set and alignment lists.
    void SetForm(QWidget* Value);
    TCalcItem* CalcItem() const { return FCalcItem.data(); }
    // A different item refills the control types.
    void SetCalcItem(TCalcItem* Value);
    TCalcSource* CalcSource() const { return FCalcSource.data(); }
    void SetCalcSource(TCalcSource* Value) { FCalcSource = Value; }
    TDlgTyp DlgTyp() const { return FDlgTyp; }
    // Sets which pages take part and shows the first of them.
    void SetDlgTyp(TDlgTyp Value);

    // Moves to the next page in the direction that takes part.
    void GoNextPage(bool Forward);

    // ---- Results, read after the OK result ----

    // The chosen items as source name and item name, in list order.
    QList<QPair<QString, QString>> SelectedParameters() const;
    QList<TCalcItem*> SelectedItems() const;
    // None for "<n.a.>".
    TCalcNumContParam* SelectedCalcNumContParam() const;
    TCalcNumContAllign* SelectedCalcNumContAllign() const;
    // The naming convention of the naming page.
    int32_t NamingKind() const;
    // For one parameter: the chosen control class and name.
    QString SelectedControlClass() const;
    QString ControlName() const;

    QStackedWidget* PageControl() const { return FPageControl; }
    QWidget* TabSheetControlType() const { return FTabSheetControlType; }
    QWidget* TabSheetCalcSource() const { return FTabSheetCalcSource; }
    QWidget* TabSheetCalcNumContParam() const { return FTabSheetCalcNumContParam; }
    QWidget* TabSheetCalcNumContAllign() const { return FTabSheetCalcNumContAllign; }
    QWidget* TabSheetParameter() const { return FTabSheetParameter; }
    QWidget* TabSheetNames() const { return FTabSheetNames; }
    QWidget* TabSheetName() const { return FTabSheetName; }
    QListWidget* ListBoxControlTypes() const { return FListBoxControlTypes; }
    QListWidget* ListBoxCalcSources() const { return FListBoxCalcSources; }
    QListWidget* ListBoxCalcNumContParam() const { return FListBoxCalcNumContParam; }
    QListWidget* ListBoxCalcNumContAllign() const { return FListBoxCalcNumContAllign; }
    QListWidget* ListBoxParameter() const { return FListBoxParameter; }
    TYRKRadioGroup* RadioGroupNames() const { return FRadioGroupNames; }
    TYRKRadioGroup* RadioGroupName() const { return FRadioGroupName; }
    QLineEdit* EditName() const { return FEditName; }
    QPushButton* ButtonOK() const { return FButtonOK; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QPushButton* ButtonBack() const { return FButtonBack; }

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QWidget* AddPage(const QString& Name, const QString& Caption);
    void FillLists();
    void FillControlTypes();
    void FillParameters();
    void IndexChange();
    void RefreshEditName();

    QPointer<QWidget> FForm;
    QPointer<TCalcItem> FCalcItem;
    QPointer<TCalcSource> FCalcSource;
    TDlgTyp FDlgTyp = dtCalcSourceImport;
    // Set while the name is written by the wizard itself.
    bool FRefreshingName = false;

    QStackedWidget* FPageControl;
    QWidget* FTabSheetControlType;
    QWidget* FTabSheetCalcSource;
    QWidget* FTabSheetCalcNumContParam;
    QWidget* FTabSheetCalcNumContAllign;
    QWidget* FTabSheetParameter;
    QWidget* FTabSheetNames;
    QWidget* FTabSheetName;
    QListWidget* FListBoxControlTypes;
    QListWidget* FListBoxCalcSources;
    QListWidget* FListBoxCalcNumContParam;
    QListWidget* FListBoxCalcNumContAllign;
    QListWidget* FListBoxParameter;
    TYRKRadioGroup* FRadioGroupNames;
    TYRKRadioGroup* FRadioGroupName;
    QLineEdit* FEditName;
    QPushButton* FButtonOK;
    QPushButton* FButtonCancel;
    QPushButton* FButtonBack;
};
