// A material entered in the material editor as a person does, on a real X
// display and a copy of the shipped databases: a group of its steel family
// made by the group command, the material's number, name, group and density
// typed into the record editor and its names dialog, the database saved, and
// the material found again with its group after a restart.
#include "editors/MaterialDbEditor/fEditMaterial.h"
#include "editors/MaterialDbEditor/fMatNames.h"
#include "editors/MaterialDbEditor/fMaterialDbEditor.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "core/database/DMMatDB.h"
#include "tests/PersonInput.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using WindowOnScreenChecks::WaitFor;

bool CopyShippedDatabases(const QString& Target) {
    const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/Data"));
    if (!shipped.exists(QStringLiteral("Material.CDS"))) return false;
    QDir().mkpath(Target);
    for (const QString& name : shipped.entryList(QDir::Files))
        if (!QFile::copy(shipped.filePath(name), Target + name)) return false;
    return true;
}

// The group dialog answered as a person does: the name typed, Return.
class TMaterialEntryWindow : public TFormMaterialDbEditor {
public:
    int ExecuteDialog(QDialog& Dialog) override {
        auto* input = qobject_cast<QInputDialog*>(&Dialog);
        if (!input) return QDialog::Rejected;
        QTimer::singleShot(0, input, [input] {
            // The person types once the dialog has taken the keys.
            QLineEdit* name = input->findChild<QLineEdit*>();
            ASSERT_NE(name, nullptr);
            ASSERT_TRUE(TestWait::Active(input));
            ASSERT_TRUE(TestWait::Focused(name));
            const QString typed = QStringLiteral("10.1 Duplex-Staehle");
            PersonInput::Type(typed);
            EXPECT_TRUE(TestWait::For([name, &typed] { return name->text() == typed; },
                                      "the group's name typed"))
                << name->text().toStdString();
            EXPECT_TRUE(input->grab().save(XvfbDisplay::ArtefactFolder() +
                                           QStringLiteral("/MaterialEntry-group.png")));
            PersonInput::Key(QStringLiteral("Return"));
        });
        return Dialog.exec();
    }
};

// Runs Action once a modal window of type W is shown, from the event loop
// that window runs.
template <class W>
void WhenModalShown(std::function<void(W&)> Action) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, Action] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window || !window->windowHandle() || !window->windowHandle()->isExposed()) return;
        timer->stop();
        timer->deleteLater();
        Action(*window);
    });
    timer->start();
}

// Clicks into the edit, waits for the focus there and selects what it holds.
void ClickInto(QWidget* Edit) {
    ASSERT_TRUE(PersonInput::ClickInto(Edit, QPoint(Edit->width() / 3, Edit->height() / 2)));
    PersonInput::Key(QStringLiteral("ctrl+a"));
}

// Types Text into the focused line edit and waits until it shows it.
void TypeInto(QLineEdit* Edit, const QString& Text) {
    PersonInput::Type(Text);
    EXPECT_TRUE(TestWait::For([Edit, &Text] { return Edit->text() == Text; },
                              "the text typed into " + TestWait::NameOf(Edit)))
        << Edit->text().toStdString();
}

// The name typed into the first row of the names dialog, then OK.
void NameTheMaterial(TFormMatName& Names) {
    QTableView* grid = Names.Grid;
    QAbstractItemModel* model = grid->model();
    int column = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grid->isColumnHidden(c) &&
            model->headerData(c, Qt::Horizontal).toString().contains(QStringLiteral("Name")))
            column = c;
    ASSERT_GE(column, 0);
    ASSERT_GE(model->rowCount(), 1);
    const QRect cell = grid->visualRect(model->index(0, column));
    // A second click on the chosen cell opens its editor (a little beside
    // the first: the pointer must move for the tool to click again at
    // once); Tab takes what is typed.
    PersonInput::Click(grid->viewport(), cell.center());
    ASSERT_TRUE(TestWait::For(
        [grid, model, column] { return grid->currentIndex() == model->index(0, column); },
        "the name's cell chosen by the click"));
    PersonInput::Click(grid->viewport(), cell.center() + QPoint(4, 0));
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(TestWait::For(
        [grid, &editor] {
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return editor && grid->isAncestorOf(editor);
        },
        "the cell's editor opened by the second click"));
    PersonInput::Key(QStringLiteral("ctrl+a"));
    TypeInto(editor, QStringLiteral("X2CrNiMoN22-5-3"));
    PersonInput::Key(QStringLiteral("Tab"));
    EXPECT_TRUE(TestWait::For(
        [model, column] {
            return model->index(0, column).data().toString() == QStringLiteral("X2CrNiMoN22-5-3");
        },
        "the typed name in the grid"))
        << model->index(0, column).data().toString().toStdString();
    EXPECT_TRUE(Names.grab().save(XvfbDisplay::ArtefactFolder() +
                                  QStringLiteral("/MaterialEntry-names.png")));
    PersonInput::Click(Names.ButtonOk, Names.ButtonOk->rect().center());
    if (!WaitFor([&Names] { return !Names.isVisible(); })) {
        ADD_FAILURE() << "the names dialog stayed open";
        Names.reject();
    }
}

// Picks Text in the combo box as a person does: a click opens the list, a
// click on the entry takes it.
bool Pick(QComboBox* Combo, const QString& Text) {
    PersonInput::Click(Combo, Combo->rect().center());
    QAbstractItemView* list = Combo->view();
    if (!WaitFor([list] { return list->isVisible(); })) return false;
    const int row = Combo->findText(Text);
    if (row < 0) return false;
    const QModelIndex at = list->model()->index(row, Combo->modelColumn());
    list->scrollTo(at);
    PersonInput::Settle();
    PersonInput::Click(list->viewport(), list->visualRect(at).center());
    return WaitFor([Combo, &Text] { return Combo->currentText() == Text; });
}

// The record: number, name (names dialog), group and density, then OK.
void EnterTheRecord(TFormEditMaterial& Record) {
    ClickInto(Record.EditDINNo);
    TypeInto(Record.EditDINNo, QStringLiteral("1.4462"));
    WhenModalShown<TFormMatName>([](TFormMatName& Names) { NameTheMaterial(Names); });
    PersonInput::Click(Record.ButtonShortName, Record.ButtonShortName->rect().center());
    // The names dialog opened by the click has been answered.
    EXPECT_TRUE(TestWait::For(
        [&Record] { return Record.ButtonShortName->text() == QStringLiteral("X2CrNiMoN22-5-3"); },
        "the name from the names dialog"))
        << Record.ButtonShortName->text().toStdString();
    EXPECT_TRUE(Pick(Record.ComboGroup, QStringLiteral("10.1 Duplex-Staehle")));
    QLineEdit* density = Record.ValueEdit(QStringLiteral("rho20"));
    ClickInto(density);
    TypeInto(density, QStringLiteral("7800"));
    PersonInput::Key(QStringLiteral("Tab"));
    EXPECT_TRUE(Record.grab().save(XvfbDisplay::ArtefactFolder() +
                                   QStringLiteral("/MaterialEntry-record.png")));
    PersonInput::Click(Record.ButtonOk, Record.ButtonOk->rect().center());
    // A refused OK leaves the record open: the test ends it.
    if (!WaitFor([&Record] { return !Record.isVisible(); })) {
        ADD_FAILURE() << "the record editor stayed open";
        Record.reject();
    }
}

// "number|name|group|density" of a material of the database by its number.
QString Stored(TDataModuleMatDB& Db, const QString& DinNo) {
    TClientDataSet materials, names, groups;
    materials.CloneCursor(Db.Material, true);
    materials.SetFiltered(false);
    names.CloneCursor(Db.MatName, true);
    names.SetFiltered(false);
    groups.CloneCursor(Db.MatGroup, true);
    groups.SetFiltered(false);
    if (!materials.Locate(QStringLiteral("DINNo"), DinNo)) return QStringLiteral("<missing>");
    const int number = materials.FieldByName(QStringLiteral("MatNo"))->AsInteger();
    QString name;
    for (names.First(); !names.Eof(); names.Next())
        if (names.FieldByName(QStringLiteral("MatNo"))->AsInteger() == number &&
            names.FieldByName(QStringLiteral("MatNameNo"))->AsInteger() == 1)
            name = names.FieldByName(QStringLiteral("Name"))->AsString();
    const QString group =
        groups.Locate(QStringLiteral("GroupNo"),
                      materials.FieldByName(QStringLiteral("GroupNo"))->AsInteger())
            ? groups.FieldByName(QStringLiteral("GroupName"))->AsString()
            : QString();
    return DinNo + u'|' + name + u'|' + group + u'|' +
           materials.FieldByName(QStringLiteral("rho20"))->AsString();
}

TEST(MaterialEntryInUse, OnDisplayAMaterialWithANewGroupIsStoredAndFoundAfterARestart) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (!PersonInput::Unavailable().isEmpty()) GTEST_SKIP() << PersonInput::Unavailable().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/db/");
    ASSERT_TRUE(CopyShippedDatabases(folder)) << "the shipped databases are not built";
    QStringList messages;
    YRKComCtrls::SetMessageDlgHook([&messages](YRKComCtrls::TMessageDlgContent& Content) {
        messages << Content.Text;
        return TModalResult(Content.DefaultButton == mbYes ? mrYes : mrOk);
    });
    YRKProcs::SetMessageHook(
        [&messages](const QString& Text, YRKProcs::TProcsMessageType) { messages << Text; });
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    db->LoadOldDB = false;
    int shipped = 0;
    {
        TMaterialEntryWindow window;
        window.Initialize(folder, false);
        window.resize(1000, 600);
        window.show();
        ASSERT_TRUE(WaitFor([&window] {
            return window.windowHandle() && window.windowHandle()->isExposed();
        }));
        shipped = window.MaterialClone->RecordCount();
        ASSERT_GT(shipped, 0);
        window.ActionNewGroup->trigger();
        WhenModalShown<TFormEditMaterial>([](TFormEditMaterial& Record) { EnterTheRecord(Record); });
        window.ActionInsertMaterial->trigger();
        EXPECT_EQ(window.MaterialClone->RecordCount(), shipped + 1);
        EXPECT_TRUE(window.grab().save(XvfbDisplay::ArtefactFolder() +
                                       QStringLiteral("/MaterialEntry-window.png")));
        ASSERT_TRUE(window.ActionSaveDB->isEnabled());
        window.ActionSaveDB->trigger();
        EXPECT_FALSE(window.DBChanged());
        const qsizetype asked = messages.size();
        EXPECT_TRUE(window.close());
        EXPECT_EQ(messages.size(), asked);
    }
    EXPECT_EQ(messages, QStringList());

    // A restart: the folder read anew.
    db->Unlock();
    {
        TMaterialEntryWindow again;
        again.Initialize(folder, false);
        EXPECT_EQ(again.MaterialClone->RecordCount(), shipped + 1);
        EXPECT_EQ(Stored(*db, QStringLiteral("1.4462")),
                  QStringLiteral("1.4462|X2CrNiMoN22-5-3|10.1 Duplex-Staehle|7800"));
        // A shipped material keeps its group.
        EXPECT_EQ(Stored(*db, QStringLiteral("1.4571")).section(u'|', 2, 2),
                  QStringLiteral("8.1 austenitische Stähle, Cr bis 19 %"));
    }
    db->Unlock();
    YRKComCtrls::SetMessageDlgHook(nullptr);
    YRKProcs::SetMessageHook(nullptr);
}

} // namespace
