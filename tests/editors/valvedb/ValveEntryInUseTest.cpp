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
#include "tests/windows/controlvalves/CVWindowTestWindow.h"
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
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ValveEntryInUseTest {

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

// The field of an item, a shown one before one on a page not shown.
TCalcNumContainer* Field(QWidget* Window, const char* Item) {
    TCalcNumContainer* hidden = nullptr;
    for (TCalcNumContainer* f : Window->findChildren<TCalcNumContainer*>())
        if (f->CalcItemName().compare(QLatin1String(Item), Qt::CaseInsensitive) == 0) {
            if (f->isVisible()) return f;
            if (!hidden) hidden = f;
        }
    return hidden;
}

// Scrolls the boxes that hold Edit until it is in view: a box within a box
// first, then the page.
void ScrollTo(QWidget* Edit) {
    for (QWidget* p = Edit->parentWidget(); p; p = p->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(Edit);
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
    ScrollTo(edit);
    PersonInput::Settle();
    if (!PersonInput::Click(edit, QPoint(edit->width() / 3, edit->height() / 2))) return false;
    PersonInput::Settle();
    // A field one may also type into opens its list on Alt+Down only.
    if (!OpenList() && !PersonInput::Key(QStringLiteral("alt+Down"))) return false;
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
    void EnterAndSaveTheValve();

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
    ScrollTo(edit);
    const testing::AssertionResult typed = PersonInput::TypeInto(edit, Text);
    EXPECT_TRUE(typed) << Item;
    return typed && PersonInput::Key(QString::fromLatin1(Leave));
}

// The valve of DN 50, PN 16, Kvs 40, FL 0.9 and xT 0.7 entered as a person
// does under a new maker and series, and the database saved.
void ValveEntryInUse::EnterAndSaveTheValve() {
    TValveEntryEditor& editor = Open();
    // Maker and series with the names the dialogs propose.
    // The shipped valve database holds the typical valves of one maker: what
    // a maker needs is offered, and a new maker goes beside it.
    for (QAction* a : {editor.ActionNewManufacturer, editor.ActionEditManufacturer,
                       editor.ActionNewSeries})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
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
            EXPECT_TRUE(PersonInput::TypeInto(fl, QStringLiteral("0,9")));
            PersonInput::Key(QStringLiteral("Tab"));
            EXPECT_TRUE(TestWait::For(
                [m] { return std::fabs(double(m->fl2_75()->GetValue()) - 0.81) < 1e-12; },
                "FL² from the FL typed"));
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

}

TEST_F(ValveEntryInUse, OnDisplayAValveGetsItsSizeRatingAndFactorsAndKeepsThemAfterARestart) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (!PersonInput::Unavailable().isEmpty()) GTEST_SKIP() << PersonInput::Unavailable().toStdString();
    EnterAndSaveTheValve();
    if (HasFailure()) return;

    // A restart: the folder read anew.
    Form.reset();
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    db->Unlock();
    db->ClearValveDatabase();
    TDataModuleVDB again;
    QString path = Folder;
    bool readOnly = false;
    ASSERT_TRUE(again.LoadValveDatabase(path, readOnly, true, false, {}, false, true));
    // The one valve of the user's beside the shipped ones.
    TClientDataSet valves;
    valves.CloneCursor(again.FOVBase, true);
    valves.SetFilter(QStringLiteral("Flag = 'U'"));
    valves.SetFiltered(true);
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

// The shown field of an item on the control-valve window's current page.
TCalcNumContainer* PageField(TFormFluvonMain& Window, const char* Item) {
    QWidget* page = Window.PageControlDialog->currentWidget();
    for (TCalcNumContainer* f : page->findChildren<TCalcNumContainer*>())
        if (f->CalcItemName().compare(QLatin1String(Item), Qt::CaseInsensitive) == 0 &&
            f->isVisibleTo(&Window))
            return f;
    return nullptr;
}

// Shows the page of the window that holds the field of Item.
bool ShowPageOf(TFormFluvonMain& Window, const char* Item) {
    QTabWidget* pages = Window.PageControlDialog;
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        PersonInput::Settle();
        if (PageField(Window, Item)) return true;
    }
    return false;
}

void Picture(QWidget& Window, const QString& Name) {
    PersonInput::Settle();
    const QPixmap shot = Window.screen()->grabWindow(Window.winId());
    EXPECT_TRUE(shot.save(XvfbDisplay::ArtefactFolder() + u'/' + Name + QStringLiteral(".png")))
        << Name.toStdString();
}

// The valve entered in the editor, after a restart of the program: the
// control-valve window offers it under its maker and series by its size and
// Kvs, and it sizes the water case of the README (998.2 kg/m³, 36 t/h from
// 10 to 6 bar) with its own factors.
TEST_F(ValveEntryInUse, OnDisplayTheEnteredValveSizesTheWaterCaseInTheControlValveWindow) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (!PersonInput::Unavailable().isEmpty()) GTEST_SKIP() << PersonInput::Unavailable().toStdString();
    EnterAndSaveTheValve();
    if (HasFailure()) return;
    Form.reset();
    // A restart: the program loads the valve database of its folder anew.
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    db->Unlock();
    db->ClearValveDatabase();
    db->CDSFuncs()->ClearSavePoints();
    QString path = Folder;
    bool switched = false;
    ASSERT_TRUE(db->LoadValveDatabaseCheckDef(path, switched, true));
    EXPECT_FALSE(switched);

    TCVTestWindow window;
    window.resize(1150, 760);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(WaitFor([&window] { return window.isActiveWindow(); }));
    // The water case on the process page, typed as a person does.
    ASSERT_TRUE(ShowPageOf(window, "qm"));
    for (const auto& [item, typed] : {std::pair{"t1", "20"}, std::pair{"P1", "10"},
                                      std::pair{"p2", "6"}, std::pair{"qm", "36000"}}) {
        SCOPED_TRACE(item);
        ASSERT_NE(PageField(window, item), nullptr);
        ASSERT_TRUE(TypeInto(&window, item, QString::fromLatin1(typed)));
    }
    EXPECT_NEAR(double(window.Value("t1")), 20, 1e-9);
    EXPECT_NEAR(double(window.Value("P1")), 10, 1e-9);
    EXPECT_NEAR(double(window.Value("p2")), 6, 1e-9);
    EXPECT_NEAR(double(window.Value("qm")), 36000, 1e-9);
    // This program carries no property library: water's data at 20 °C as
    // that library would give them.
    window.Document->BeginSetValues();
    for (const auto& [item, value] : {std::pair{"Rho1", 998.2L}, std::pair{"Pv1", 0.02339L}})
        qobject_cast<TCalcParameter*>(window.Item(item))->OverruleValue(value, false);
    TCMControlValves* step = window.Document->CMControlValves(1);
    step->pc()->SetValue(220.64L);
    step->eta1()->SetValue(1.002E-3L);
    window.Document->EndSetValues();
    Picture(window, QStringLiteral("ValveEntry-cv-process"));

    // Maker, series and valve chosen from the lists of the valve page.
    ASSERT_TRUE(ShowPageOf(window, "VManufacturer"));
    Picture(window, QStringLiteral("ValveEntry-cv-valvepage"));
    EXPECT_TRUE(PickFrom(&window, "VManufacturer", QStringLiteral("Neuer Hersteller")));
    EXPECT_TRUE(PickFrom(&window, "VSeries", QStringLiteral("Neue Baureihe")));
    const char* valveList = PageField(window, "OnlyFittingValves") ? "OnlyFittingValves" : "AllValves";
    auto* valves = qobject_cast<TCustomCalcMultiSwitch*>(window.Item(valveList));
    ASSERT_NE(valves, nullptr);
    const QStringList offered = Values(valves);
    ASSERT_EQ(offered.size(), 1) << offered.join(u'|').toStdString();
    EXPECT_TRUE(offered.first().startsWith(QStringLiteral("Kvs: 40, DN 50, ")))
        << offered.first().toStdString();
    EXPECT_TRUE(PickFrom(&window, valveList, offered.first()));
    PersonInput::Settle();
    Picture(window, QStringLiteral("ValveEntry-cv-valve"));

    EXPECT_TRUE(qobject_cast<TCalcSwitch*>(window.Item("ValveFromDatabase"))->GetChecked());
    EXPECT_NEAR(double(window.Value("kvs")), 40, 1e-12);
    EXPECT_NEAR(double(window.Value("DNV")), 50, 1e-12);
    EXPECT_NEAR(double(window.Value("fl2_75")), 0.81, 1e-12);
    EXPECT_NEAR(double(window.Value("xt_75")), 0.7, 1e-12);
    // Kv of the README's case, and the opening in % of the equal-percentage
    // characteristic (theoretical rangeability 50) at Kv/Kvs = 18.02/40.
    const double kv = double(window.Value("kv"));
    EXPECT_NEAR(kv, 18.0162219028568, 1e-6);
    EXPECT_NEAR(double(window.Value("h")), 100 * (1 + std::log(kv / 40) / std::log(50.0)), 1e-6);
    EXPECT_NEAR(double(window.Value("h")), 79.6, 0.05);
    window.SetDataChanged(false);
}

} // namespace

} // namespace ValveEntryInUseTest
