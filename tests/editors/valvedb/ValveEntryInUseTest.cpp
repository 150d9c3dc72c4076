// A valve entered in the valve editor as a person does, on a real X display
// and a copy of the shipped databases: maker, series and valve made with the
// editor's commands, the record window's size and rating lists filled from
// the shipped tables, DN, PN, Kvs, FL and xT typed in, Cv shown from Kv, the
// database saved, and after a restart the valve read back as entered.
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsIconEdit.h"
#include "core/controls/ExtCalcControlsEditList.h"
#include "core/controls/FDropDownList.h"
#include "core/database/FQDMInterface.h"
#include "core/database/dmValveDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/UMainOptions.h"
#include "editors/ValveDbEditor/fValveDbEditor.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMaValve.h"
#include "tests/PersonInput.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"
#include "windows/controlvalves/fEditValve.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using WindowOnScreenChecks::ClippedBy;
using WindowOnScreenChecks::WaitFor;

// The editor with its record dialogs shown for real and handed to a test
// routine while they are on the screen.
class TValveEntryEditor : public TFormValveDbEditor {
public:
    std::function<int(QDialog& Dialog)> OnDialog;
    int ExecuteRecordDialog(QDialog& Dialog) override {
        if (!OnDialog) return mrCancel;
        return OnDialog(Dialog);
    }
};

// The shipped databases, copied: the tests never write the build's folder.
bool CopyShipped(const QString& Target) {
    const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/Data"));
    if (!shipped.exists(QStringLiteral("FOVBase.CDS"))) return false;
    QDir().mkpath(Target);
    for (const QString& name : shipped.entryList(QDir::Files))
        if (!QFile::copy(shipped.filePath(name), Target + name)) return false;
    return true;
}

TCalcNumContainer* Field(QWidget* Window, const char* Item) {
    for (TCalcNumContainer* f : Window->findChildren<TCalcNumContainer*>())
        if (f->CalcItemName().compare(QLatin1String(Item), Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

QStringList Values(TCustomCalcMultiSwitch* Switch) {
    return Switch->GetValueList()->ToQStringList();
}

// Picks Entry in the list field of an item as a person does: a click opens
// the list, a click on the entry takes it.
TFormDropDownList* OpenList() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* list = qobject_cast<TFormDropDownList*>(w); list && list->isVisible()) return list;
    return nullptr;
}

bool PickFrom(QWidget* Window, const char* Item, const QString& Entry) {
    TCalcNumContainer* f = Field(Window, Item);
    if (!f || !f->CalcTextEdit()) return false;
    TCalcTextEdit* edit = f->CalcTextEdit();
    if (QScrollArea* scroll = Window->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(edit);
    PersonInput::Settle();
    if (!PersonInput::Click(edit, QPoint(edit->width() / 3, edit->height() / 2))) return false;
    if (!WaitFor([] { return OpenList() != nullptr; })) {
        ADD_FAILURE() << Item << ": no list opened";
        return false;
    }
    QListWidget* box = OpenList()->CalcEditList()->ListBox();
    const QList<QListWidgetItem*> hits = box->findItems(Entry, Qt::MatchExactly);
    if (hits.isEmpty()) {
        ADD_FAILURE() << Item << ": the list does not offer " << Entry.toStdString();
        PersonInput::Key(QStringLiteral("Escape"));
        return false;
    }
    box->scrollToItem(hits.first());
    PersonInput::Settle();
    const QRect at = box->visualItemRect(hits.first());
    PersonInput::Click(box->viewport(), at.center());
    PersonInput::Settle();
    WaitFor([] { return OpenList() == nullptr; });
    return edit->text() == Entry;
}

class ValveEntryInUse : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        Folder = fDir.path() + QStringLiteral("/db/");
        ASSERT_TRUE(CopyShipped(Folder)) << "the shipped databases are not built";
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return TModalResult(Content.DefaultButton == mbYes ? mrYes : mrOk);
        });
        YRKProcs::SetMessageHook(
            [this](const QString& Text, YRKProcs::TProcsMessageType) { Messages << Text; });
    }
    void TearDown() override {
        Form.reset();
        YRKComCtrls::SetMessageDlgHook(nullptr);
        YRKProcs::SetMessageHook(nullptr);
        TDataModuleVDB* db = dmValveDB::DataModuleVDB();
        db->Unlock();
        for (TClientDataSet* t : db->ClientDataSets()) {
            t->CheckBrowseMode();
            t->SetFiltered(false);
        }
        db->ClearValveDatabase();
        db->CDSFuncs()->ClearSavePoints();
    }
    TValveEntryEditor& Open() {
        Form = std::make_unique<TValveEntryEditor>();
        Form->Initialize(Folder, false);
        Form->show();
        return *Form;
    }

    QTemporaryDir fDir;
    QString Folder;
    QStringList Messages;
    std::unique_ptr<TValveEntryEditor> Form;
};

// Clicks into the field of an item and types Text as a person does; Tab
// leaves the field.
bool TypeInto(QWidget* Window, const char* Item, const QString& Text, const char* Leave = "Tab") {
    TCalcNumContainer* f = Field(Window, Item);
    if (!f) return false;
    QWidget* edit = f->CalcTextEdit() ? static_cast<QWidget*>(f->CalcTextEdit())
                                      : static_cast<QWidget*>(f->CalcNumEdit());
    if (!edit || !edit->isVisible()) return false;
    if (QScrollArea* scroll = Window->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(edit);
    PersonInput::Settle();
    return PersonInput::Click(edit, QPoint(edit->width() / 3, edit->height() / 2)) &&
           PersonInput::Key(QStringLiteral("ctrl+a")) && PersonInput::Type(Text) &&
           PersonInput::Key(QString::fromLatin1(Leave));
}

TEST_F(ValveEntryInUse, OnDisplayAValveGetsItsSizeRatingAndFactorsAndKeepsThemAfterARestart) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (!PersonInput::Unavailable().isEmpty()) GTEST_SKIP() << PersonInput::Unavailable().toStdString();
    TValveEntryEditor& editor = Open();
    // Maker and series with the names the dialogs propose.
    editor.OnDialog = [](QDialog&) { return int(mrOk); };
    editor.NewManufacturer();
    editor.NewSeries();

    bool shown = false;
    editor.OnDialog = [&](QDialog& Dialog) {
        auto* record = dynamic_cast<TFormEditValve*>(&Dialog);
        EXPECT_NE(record, nullptr);
        if (!record) return int(mrCancel);
        record->show();
        record->activateWindow();
        EXPECT_TRUE(WaitFor([record] {
            return record->windowHandle() && record->windowHandle()->isExposed();
        }));
        shown = true;
        TMCMaValve* m = record->SCMaValve1()->GetMainCalcModuleaValve();
        // The lists of the shipped tables, offered as lists.
        EXPECT_TRUE(Values(m->DNV()).contains(QStringLiteral("DN 50")))
            << Values(m->DNV()).join(u'|').toStdString();
        EXPECT_TRUE(Values(m->PN()).contains(QStringLiteral("PN 16")))
            << Values(m->PN()).join(u'|').toStdString();
        EXPECT_FALSE(m->DNV()->GetReadOnly());
        EXPECT_FALSE(m->PN()->GetReadOnly());
        EXPECT_TRUE(PickFrom(record, "DNV", QStringLiteral("DN 50")));
        EXPECT_TRUE(PickFrom(record, "PN", QStringLiteral("PN 16")));
        EXPECT_TRUE(TypeInto(record, "kvs", QStringLiteral("40")));
        EXPECT_TRUE(TypeInto(record, "xt_75", QStringLiteral("0,7")));
        // FL as the maker's sheet gives it; FL² takes its square.
        QLineEdit* fl = record->EditFL();
        EXPECT_NE(fl, nullptr);
        if (fl) {
            if (QScrollArea* scroll = record->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(fl);
            PersonInput::Settle();
            EXPECT_TRUE(PersonInput::Click(fl, QPoint(fl->width() / 2, fl->height() / 2)));
            PersonInput::Key(QStringLiteral("ctrl+a"));
            PersonInput::Type(QStringLiteral("0,9"));
            PersonInput::Key(QStringLiteral("Tab"));
            PersonInput::Settle();
        }
        EXPECT_EQ(m->DNV()->GetText(), QStringLiteral("DN 50"));
        EXPECT_EQ(m->PN()->GetText(), QStringLiteral("PN 16"));
        EXPECT_NEAR(double(m->kvs()->GetValue()), 40, 1e-12);
        EXPECT_NEAR(double(m->fl2_75()->GetValue()), 0.81, 1e-12);
        EXPECT_NEAR(double(m->xt_75()->GetValue()), 0.7, 1e-12);
        // Cv from Kv: 40 m³/h are 46.24 Cv.
        EXPECT_NEAR(double(m->Cvs()->GetDisplayValue()), 40 * 1.15609922074612, 1e-6);
        if (QScrollArea* scroll = record->findChild<QScrollArea*>(); scroll && fl)
            scroll->ensureWidgetVisible(fl);
        PersonInput::Settle();
        EXPECT_TRUE(record->grab().save(XvfbDisplay::ArtefactFolder() +
                                        QStringLiteral("/ValveEntry-factors.png")));
        if (QScrollArea* scroll = record->findChild<QScrollArea*>())
            scroll->ensureWidgetVisible(Field(record, "kvs"));
        PersonInput::Settle();
        EXPECT_TRUE(record->grab().save(XvfbDisplay::ArtefactFolder() +
                                        QStringLiteral("/ValveEntry-record.png")));
        record->ButtonOKClick();
        return record->result() == QDialog::Accepted || !record->isVisible() ? int(mrOk)
                                                                                : int(mrCancel);
    };
    editor.NewValve();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(editor.grab().save(XvfbDisplay::ArtefactFolder() +
                                   QStringLiteral("/ValveEntry-editor.png")));
    editor.ActionSaveDataBase->trigger();
    EXPECT_FALSE(editor.DBChanged());
    EXPECT_EQ(Messages, QStringList());

    // A restart: the folder read anew.
    Form.reset();
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    db->Unlock();
    db->ClearValveDatabase();
    TDataModuleVDB again;
    QString path = Folder;
    bool readOnly = false;
    ASSERT_TRUE(again.LoadValveDatabase(path, readOnly, true, false, {}, false, true));
    TClientDataSet valves;
    valves.CloneCursor(again.FOVBase, true);
    ASSERT_EQ(valves.RecordCount(), 1);
    valves.First();
    EXPECT_NEAR(valves.FieldByName(QStringLiteral("KVS"))->AsFloat(), 40, 1e-12);
    EXPECT_NEAR(valves.FieldByName(QStringLiteral("FLSQUARE75"))->AsFloat(), 0.81, 1e-12);
    EXPECT_NEAR(valves.FieldByName(QStringLiteral("XT75"))->AsFloat(), 0.7, 1e-12);
    EXPECT_EQ(valves.FieldByName(QStringLiteral("Flag"))->AsString(), QStringLiteral("U"));
    const QVariant dn = again.FOVDNTable->Lookup(
        QStringLiteral("NominalDiameterId"), valves.FieldByName(QStringLiteral("NominalDiameterId"))->Value(),
        QStringLiteral("DNName"));
    EXPECT_EQ(dn.toString(), QStringLiteral("DN 50"));
    const QVariant pn = again.FOVPNTable->Lookup(
        QStringLiteral("PressureClassID"), valves.FieldByName(QStringLiteral("PressureClassId"))->Value(),
        QStringLiteral("PNName"));
    EXPECT_EQ(pn.toString(), QStringLiteral("PN 16"));
    again.Unlock();
}

} // namespace
