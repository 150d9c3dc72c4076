// A substance entered in the substance editor as a person does, on a real X
// display and a copy of the shipped databases: "Neuer Stoff" with its name
// typed into the name dialog, its molar mass and formula typed into the
// constants, the database saved, and the substance found again with them
// after a restart.
#include "tests/PersonInput.h"
#include "tests/XvfbDisplay.h"
#include "tests/editors/propertydb/PropertyDbEditorFixture.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsIconEdit.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "editors/PropertyDbEditor/fNewName.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <cmath>

namespace {

using WindowOnScreenChecks::WaitFor;

// Copies the files of the Data folder beside the test program into Target. Target must end in a
// slash, since file names are appended to it directly, and must not yet hold files of these names,
// because QFile::copy refuses to overwrite. False when PROBase.CDS is missing or a copy fails.
bool CopyShippedSubstances(const QString& Target) {
    const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/Data"));
    if (!shipped.exists(QStringLiteral("PROBase.CDS"))) return false;
    QDir().mkpath(Target);
    for (const QString& name : shipped.entryList(QDir::Files))
        if (!QFile::copy(shipped.filePath(name), Target + name)) return false;
    return true;
}

// The field of Item among the constants, its editor brought into view.
QWidget* EditOf(TFormPropertyDbEditor& F, TCalcItem* Item) {
    for (TCalcNumContainer* field : F.GroupConstants->findChildren<TCalcNumContainer*>()) {
        if (ItemControls::ItemOfControl(field) != Item) continue;
        // The casts give both branches one type; a field without a number editor yields its text
        // editor.
        QWidget* edit = field->CalcNumEdit() ? static_cast<QWidget*>(field->CalcNumEdit())
                                             : static_cast<QWidget*>(field->CalcTextEdit());
        // Climbs to the nearest scroll area only. A null edit skips the loop and is returned as
        // null.
        for (QWidget* p = edit ? edit->parentWidget() : nullptr; p; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
                scroll->ensureWidgetVisible(edit);
                break;
            }
        PersonInput::Settle();
        return edit;
    }
    return nullptr;
}

// A failed ASSERT leaves only this helper, so the test itself runs on and its later value checks
// fail too.
void TypeInto(QWidget* Edit, const QString& Text) {
    ASSERT_TRUE(PersonInput::TypeInto(Edit, Text));
    PersonInput::Key(QStringLiteral("Tab"));
}

} // namespace

TEST_F(PropertyDbEditorTest, OnDisplayASubstanceIsEnteredOnTheShippedDatabaseAndFoundAfterARestart) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (!PersonInput::Unavailable().isEmpty()) GTEST_SKIP() << PersonInput::Unavailable().toStdString();
    const QString folder = fDir.path() + QStringLiteral("/shipped/");
    ASSERT_TRUE(CopyShippedSubstances(folder)) << "the shipped databases are not built";
    // Not Open(), which would load the fixture's small database from Folder. Form still owns the
    // window, so TearDown destroys it before the hooks and the substance store go.
    Form = std::make_unique<TProbe>();
    TProbe& f = *Form;
    f.Initialize(folder, false);
    f.resize(1100, 760);
    f.show();
    ASSERT_TRUE(WaitFor([&f] { return f.windowHandle() && f.windowHandle()->isExposed(); }));
    f.activateWindow();
    // Counted past the window's filters, as the baseline for the count after the restart.
    const int shipped = Rows(DB()->PROBase);
    ASSERT_GT(shipped, 0);

    // The name dialog, typed into as a person does.
    f.OnDialog = [](QDialog& D) -> int {
        auto* names = qobject_cast<TFormNewName*>(&D);
        EXPECT_NE(names, nullptr);
        // Any other dialog is recorded as a failure and cancelled, so the command still returns.
        if (!names) return QDialog::Rejected;
        // TProbe replaces the dialog's modal run, so it has to be shown here before it can take
        // input.
        D.show();
        EXPECT_TRUE(WaitFor([&D] { return D.windowHandle() && D.windowHandle()->isExposed(); }));
        TypeInto(names->cxEditEnglish, QStringLiteral("Testol"));
        EXPECT_TRUE(D.grab().save(XvfbDisplay::ArtefactFolder() +
                                  QStringLiteral("/SubstanceEntry-name.png")));
        // Preset so that Accepted can only come from the click on OK.
        D.setResult(QDialog::Rejected);
        PersonInput::Click(names->ButtonOK, names->ButtonOK->rect().center());
        WaitFor([&D] { return !D.isVisible(); });
        if (D.result() == QDialog::Accepted) return QDialog::Accepted;
        // Closes a dialog that the click left open.
        D.reject();
        return QDialog::Rejected;
    };
    f.ActionInsertDataExecute();
    ASSERT_EQ(f.SCMSubstanceConstants1->Identifier()->GetText(), u"Testol");
    const int id = f.SubID();
    TMCMSubstanceConstants* m = f.SCMSubstanceConstants1->GetMainCalcModuleProConst();
    TypeInto(EditOf(f, m->M()), QStringLiteral("100.2"));
    TypeInto(EditOf(f, m->Formula()), QStringLiteral("C7H16"));
    // Compared with a tolerance because 100.2 has no exact binary form.
    EXPECT_TRUE(WaitFor([m] { return std::abs(double(m->M()->GetValue()) - 100.2) < 1e-9; }))
        << double(m->M()->GetValue());
    EXPECT_EQ(m->Formula()->GetText(), u"C7H16");
    EXPECT_TRUE(f.DataChanged());
    EXPECT_TRUE(f.grab().save(XvfbDisplay::ArtefactFolder() +
                              QStringLiteral("/SubstanceEntry-window.png")));
    // "Speichern": the substance's data first, then the database.
    Answers = {mrYes};
    // Triggering a disabled action does nothing. The single mrYes answers the first question; any
    // further one would get mrNo from the hook.
    ASSERT_TRUE(f.ActionSaveDatabase->isEnabled());
    f.ActionSaveDatabase->trigger();
    EXPECT_FALSE(f.DataChanged());
    // Drops the question asked while saving, so that the list shows only what closing asks:
    // nothing, once all is saved.
    Messages.clear();
    EXPECT_TRUE(f.FormFluvonCloseQuery());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();

    // A restart: the folder read anew.
    Form.reset();
    // The reference f dangles from here on, while id is a plain copy and stays usable.
    DB()->Unlock();
    Form = std::make_unique<TProbe>();
    TProbe& again = *Form;
    again.Initialize(folder, false);
    EXPECT_EQ(Rows(DB()->PROBase), shipped + 1);
    // Exactly one name in language 3, so a duplicate alias would fail as well.
    EXPECT_EQ(Names(id, 3), QStringList{QStringLiteral("Testol")});
    // Base gives an invalid QVariant for a missing record, which reads as 0 and fails here.
    EXPECT_NEAR(Base(id, "M").toDouble(), 100.2, 1e-9);
    EXPECT_EQ(Base(id, "FORMULA").toString(), QStringLiteral("C7H16"));
    // Checks the value through the window too, not just in the table.
    again.SelectName(QStringLiteral("Testol"));
    EXPECT_NEAR(double(again.SCMSubstanceConstants1->GetMainCalcModuleProConst()->M()->GetValue()),
                100.2, 1e-9);
}
