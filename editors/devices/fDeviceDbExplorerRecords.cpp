// Typing series and devices in by hand: "Neue Baureihe", "Baureihe
// bearbeiten" and the member's new and edit device commands, each through
// the record dialog; nothing is written before its OK, and what OK writes is
// one undo point of the window.
#include "editors/devices/fDeviceDbExplorer.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DMPlainDevice.h"

#include <QAction>
#include <QDate>
#include <QTableView>

#include <algorithm>

namespace {

QString T(const char* Text) {
    return Rtl::Translate(QString::fromLatin1(Text));
}

// Covers both a key missing from the map and a null value. A number 0 is a value and does not
// count as unset.
bool IsUnset(const QVariant& V) {
    return !V.isValid() || V.isNull();
}

// The dialog's values into the record in edit: the fields the table has.
void WriteValues(TDataSet& Record, const QVariantMap& Values) {
    for (auto i = Values.begin(); i != Values.end(); ++i) {
        // Keys without a column in this table are passed over, so the map may carry additional
        // values, and calculated fields are never written.
        TField* f = Record.FindField(i.key());
        if (!f || f->Calculated()) continue;
        // An emptied entry clears the field, so that the old content does not remain in an edited
        // record.
        if (IsUnset(i.value()))
            f->Clear();
        else
            f->SetValue(i.value());
    }
}

// What a new record started with and the dialog does not show (its keys of
// other tables, defaults), into the record in insert.
void WriteProposals(TDataSet& Record, const QVariantMap& Proposed, const QVariantMap& Typed) {
    // Any key the dialog returned is skipped, even with a null value, so a field the user emptied
    // is not filled from the proposal again. With A=1 and B=2 proposed and A returned as null,
    // only B is written.
    for (auto i = Proposed.begin(); i != Proposed.end(); ++i)
        if (!Typed.contains(i.key()))
            if (TField* f = Record.FindField(i.key()); f && !IsUnset(i.value()))
                f->SetValue(i.value());
}

// A field the table does not have gets no entry in the map at all, rather than a null one.
QVariantMap ReadValues(const TDataSet& Record, const std::vector<TDeviceRecordField>& Fields) {
    QVariantMap values;
    for (const TDeviceRecordField& d : Fields)
        if (TField* f = Record.FindField(d.Field)) values.insert(d.Field, f->Value());
    return values;
}

// Whether another row of Table than the one keyed Id has Field Name (as
// typed, without regard to case) where the fields of Scope hold their values.
bool NameTaken(TClientDataSet* Table, const QString& Key, int Id, const QString& Field,
               const QString& Name, const QString& ScopeField, int Scope) {
    TClientDataSet c;
    c.CloneCursor(Table, true);
    // Searches on its own cursor without a filter, so a name held by a series or device hidden in
    // the window is found too.
    c.SetFiltered(false);
    TField* key = c.FindField(Key);
    TField* name = c.FindField(Field);
    TField* scope = c.FindField(ScopeField);
    if (!key || !name || !scope) return false;
    // Id excludes the record being edited, so saving it under its own name is no conflict; new
    // records pass -1. "DN 50 " and "dn 50" count as the same name, and rows with a null scope are
    // ignored.
    for (c.First(); !c.Eof(); c.Next())
        if (key->AsInteger() != Id && !scope->IsNull() && scope->AsInteger() == Scope &&
            name->AsString().trimmed().compare(Name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// One above the highest key in the whole table, filtered rows included, so a hidden record cannot
// cause a duplicate. Keys 1, 2 and 7 give 8, gaps are not filled, and an empty table gives 1.
int TFormDeviceDbExplorer::NextKey(TClientDataSet* Table, const QString& Key) {
    TClientDataSet c;
    c.CloneCursor(Table, true);
    c.SetFiltered(false);
    int highest = 0;
    TField* f = c.FindField(Key);
    if (!f) return 1;
    for (c.First(); !c.Eof(); c.Next())
        if (!f->IsNull()) highest = std::max(highest, f->AsInteger());
    return highest + 1;
}

void TFormDeviceDbExplorer::ActionNewSeriesExecute() {
    if (NothingToActOn(false)) return;
    RunSeriesDialog(true);
}

void TFormDeviceDbExplorer::ActionEditSeriesExecute() {
    if (NothingToActOn(true)) return;
    RunSeriesDialog(false);
}

void TFormDeviceDbExplorer::ActionNewDeviceExecute() {
    if (NothingToActOn(true)) return;
    RunDeviceDialog(true);
}

void TFormDeviceDbExplorer::ActionEditDeviceExecute() {
    if (NothingToActOn(true)) return;
    // With no device to edit, the command turns into entering a new one.
    if (DeviceClone->IsEmpty()) {
        RunDeviceDialog(true);
        return;
    }
    RunDeviceDialog(false);
}

// In the new case the values are proposals for the dialog, in the edit case the contents of the
// record. The new key is drawn only after OK, so a cancelled dialog uses none up.
void TFormDeviceDbExplorer::RunSeriesDialog(bool New) {
    const std::vector<TDeviceRecordField> fields = SeriesRecordFields();
    QVariantMap values;
    if (New) {
        values.insert(QStringLiteral("SeriesName"), T("Neue Baureihe"));
        NewSeriesValues(values);
    } else {
        if (!SeriesClone->Locate(fMember.SeriesKey, fSerId)) return;
        values = ReadValues(*SeriesClone, fields);
    }
    TFormDeviceRecord form(New ? T("Neue Baureihe") : T("Baureihe bearbeiten"), fields, values,
                           this);
    // The program finds a series by its maker and name: one name once a maker.
    const int self = New ? -1 : fSerId;
    // Returns an empty text when there is no objection, otherwise the message. An empty name is
    // not compared here. Only series of the selected manufacturer are searched, so two makers may
    // use the same series name.
    form.Validate = [this, self](const QVariantMap& Typed) {
        const QString name = Typed.value(QStringLiteral("SeriesName")).toString();
        if (!name.isEmpty() && NameTaken(fTables.Series, fMember.SeriesKey, self,
                                         QStringLiteral("SeriesName"), name,
                                         fMember.ManufacturerKey, fManId))
            return Rtl::Format(T("Der Hersteller %s hat schon eine Baureihe %s."),
                               {CurrentManufacturerName(), name});
        return QString();
    };
    if (ExecuteDialog(form) != QDialog::Accepted) return;
    const QVariantMap typed = form.Values();
    // Remembered before the record changes and taken as an undo point only after Post has
    // succeeded, so a failed write adds none.
    RememberDialogUndoPoint();
    const int manufacturer = fManId;
    int id = fSerId;
    if (New) {
        id = NextKey(fTables.Series, fMember.SeriesKey);
        SeriesClone->Append();
        SeriesClone->FieldByName(fMember.SeriesKey)->SetAsInteger(id);
        SeriesClone->FieldByName(fMember.ManufacturerKey)->SetAsInteger(manufacturer);
        // Written before the typed values, which therefore have the last word on a field.
        WriteProposals(*SeriesClone, values, typed);
    } else {
        SeriesClone->Edit();
    }
    try {
        WriteValues(*SeriesClone, typed);
        SeriesClone->Post();
    } catch (const std::exception& E) {
        // Takes the record out of insert or edit state, so that no half-written row is left in the
        // clone when the method returns.
        SeriesClone->Cancel();
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
        return;
    }
    TakeDialogUndoPoint(true);
    // Both keys are made invalid so that manufacturer and series are selected afresh, even when
    // their keys have not changed.
    fManId = fSerId = -2;
    SelectManufacturer(manufacturer);
    if (SeriesClone->Locate(fMember.SeriesKey, id)) SelectSeries(id);
    LocateTreeNode();
}

void TFormDeviceDbExplorer::RunDeviceDialog(bool New) {
    const std::vector<TDeviceRecordField> fields = DeviceRecordFields();
    QVariantMap values;
    if (New) {
        NewDeviceValues(values);
    } else {
        values = ReadValues(*DeviceClone, fields);
        // The key is added beside the dialog's fields so that ReadDeviceExtras has it in the map;
        // a new device has none yet.
        values.insert(fMember.DeviceKey, DeviceClone->FieldByName(fMember.DeviceKey)->Value());
        ReadDeviceExtras(values);
    }
    TFormDeviceRecord form(
        Rtl::Translate(New ? fMember.NewDeviceCaption : fMember.EditDeviceCaption), fields,
        values, this);
    // Without a configured name field there is no check for duplicates. With one, a name must be
    // unique within its series only.
    if (!fMember.DeviceNameField.isEmpty()) {
        const int self = New ? -1 : DeviceClone->FieldByName(fMember.DeviceKey)->AsInteger();
        form.Validate = [this, self](const QVariantMap& Typed) {
            const QString name = Typed.value(fMember.DeviceNameField).toString();
            if (!name.isEmpty() && NameTaken(fTables.Devices, fMember.DeviceKey, self,
                                             fMember.DeviceNameField, name,
                                             fMember.DeviceSeriesKey, fSerId))
                return Rtl::Format(T("Die Baureihe %s hat schon %s."),
                                   {CurrentSeriesName(), name});
            return QString();
        };
    }
    if (ExecuteDialog(form) != QDialog::Accepted) return;
    QVariantMap typed = form.Values();
    RememberDialogUndoPoint();
    int id = 0;
    if (New) {
        id = NextKey(fTables.Devices, fMember.DeviceKey);
        DeviceClone->Append();
        DeviceClone->FieldByName(fMember.DeviceKey)->SetAsInteger(id);
        DeviceClone->FieldByName(fMember.DeviceSeriesKey)->SetAsInteger(fSerId);
        // Not every device table needs this column or the date columns: FindField gives null for a
        // missing one and the step is skipped.
        if (TField* m = DeviceClone->FindField(fMember.ManufacturerKey)) m->SetAsInteger(fManId);
        if (TField* c = DeviceClone->FindField(QStringLiteral("Created")))
            c->SetValue(QDate::currentDate());
        WriteProposals(*DeviceClone, values, typed);
    } else {
        id = DeviceClone->FieldByName(fMember.DeviceKey)->AsInteger();
        DeviceClone->Edit();
    }
    try {
        WriteValues(*DeviceClone, typed);
        // A record typed outside maker mode is the user's.
        if (TField* flag = DeviceClone->FindField(QStringLiteral("Flag")))
            flag->SetAsString(ParKelvo() ? QStringLiteral("F") : QStringLiteral("U"));
        if (TField* m = DeviceClone->FindField(QStringLiteral("Modified")))
            m->SetValue(QDate::currentDate());
        // Runs after the typed values and before Post, while the record can still be changed. An
        // exception here cancels the whole record.
        DeviceValuesWritten(*DeviceClone, typed);
        DeviceClone->Post();
    } catch (const std::exception& E) {
        DeviceClone->Cancel();
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
        return;
    }
    // The key of a new device was assigned only after the dialog closed, so it is added for
    // DevicePosted. That call comes after a successful Post but before the undo point is taken.
    typed.insert(fMember.DeviceKey, id);
    DevicePosted(id, typed);
    TakeDialogUndoPoint(false);
    const int series = fSerId;
    // Forces the series to be selected again, although its key is the same, before the device is
    // looked up.
    fSerId = -2;
    SelectSeries(series);
    DeviceGridModel->Refresh();
    if (DeviceClone->Locate(fMember.DeviceKey, id)) {
        // RecNo counts from 1 and the model's rows from 0, so record 5 is row 4. A device the
        // filter hides is not located, and the grid's selection is then left alone.
        const int row = DeviceClone->RecNo() - 1;
        cxGrid1DBTableView1->setCurrentIndex(DeviceGridModel->index(row, 1));
        cxGrid1DBTableView1->selectRow(row);
    }
    SetActivePage(0);
}
