/*
 * Drives a module window through its menus, actions and dialogs, and checks which unit, digit,
 * field and calculation templates it finds and applies and how it imports values from another
 * calculation. TSchemesWindow overrides the two virtual functions that run dialogs, so a test
 * answers them with a lambda. WindowSchemes saves the shared program options, points the public
 * templates to a temporary folder and restores everything afterwards; WindowImport does the same
 * for the shared mapping file. Menus are filled on aboutToShow, so a test writes its files first,
 * then emits that signal, and only then looks up entries.
 */
#include "core/windows/FFluvon.h"
#include "core/windows/FSelectCalculation.h"

#include "tests/core/framework/CalcFileTestDocument.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/framework/FQAdditionalData.h"
#include "core/print/FSelectCalcTemp.h"
#include "core/windows/CalculationList.h"
#include "core/windows/UCalcMapping.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The calculation kind the test document stands for; its templates end in ".FWT".
constexpr TECalcKind cKind = ckWallThickness;
// The same address goes to RegisterClass, SetDefaultCalcTemplateSCM and UnRegisterClass, so this
// object has to outlive the whole fixture; as a namespace constant it does.
const TClassInfo cDocumentClass{QStringLiteral("TSCMWallThickness"), nullptr, nullptr};

// Differs from its base class only in the extension, which must match the "*.FWT" files the tests
// save and the pattern SetUp looks for. Q_OBJECT in a .cpp file needs the .moc include at the end
// of the file.
class TSchemeDocument : public TValveDocument {
    Q_OBJECT

public:
    explicit TSchemeDocument(QObject* AOwner = nullptr) : TValveDocument(AOwner) {}
    QString FileExtension() const override { return QStringLiteral("FWT"); }
};

// A module window whose modal dialogs are answered by Answer: it gets the
// dialog and returns the result.
class TSchemesWindow : public TFormFluvonMain {
    Q_OBJECT

public:
    // Kind is set before the body runs, so CalcKind() already gives the right kind when FormCreate
    // asks for it. The document is handed over and filled before FormCreate for the same reason:
    // the window is set up around a finished document.
    explicit TSchemesWindow(TECalcKind AKind = cKind) : Kind(AKind) {
        Document = new TSchemeDocument(this);
        SetSuperCalcModule(Document);
        Document->Storno();
        Document->SetActive(true);
        Document->Identifier()->SetText(QStringLiteral("W1"));
        FormCreate();
        // The window's own units and digits.
        Params = GlobalQuantityParams();
    }
    TECalcKind CalcKind() const override { return Kind; }

    TECalcKind Kind;
    // While this is empty, each dialog that reaches ExecuteDialog counts as rejected, so a test
    // that expects no dialog need not set it.
    std::function<int(QDialog&)> Answer;
    // Answers "Berechnung auswaehlen"; the presets it was given are kept.
    std::function<bool(TSelectCalculationChoice&)> Choose;
    // Shows the real "Berechnung auswaehlen", answered through Answer.
    bool RealDialog = false;
    TSelectCalculationChoice Given;
    // Counts the calls of ExecuteDialog. A choice answered by Choose does not pass through there
    // and is not counted.
    int Dialogs = 0;
    TSchemeDocument* Document;
    TGlobalQuantityParams* Params;

protected:
    bool ExecuteSelectCalculation(TSelectCalculationChoice& Choice) override {
        // Copied before anybody answers, so Given holds what the window preset and not what the
        // test chose. It is filled even when the choice is cancelled.
        Given = Choice;
        // RealDialog wins over Choose. The base class builds the dialog and comes back through
        // ExecuteDialog, where Answer takes over.
        if (RealDialog) return TFormFluvonMain::ExecuteSelectCalculation(Choice);
        // Without a Choose function the result is false, which the window sees as a cancelled
        // choice.
        return Choose && Choose(Choice);
    }
    int ExecuteDialog(QDialog& Dialog) override {
        ++Dialogs;
        return Answer ? Answer(Dialog) : QDialog::Rejected;
    }
};

// The texts of a menu's entries, separators as "|".
QStringList Texts(const QMenu& Menu) {
    QStringList result;
    for (const QAction* a : Menu.actions())
        result << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return result;
}

// Finds the entry by its text as shown, with an ampersand doubled. Occurrence counts down on
// matching texts only, because && skips the decrement for others: with "alpha" and 1, the first
// match compares 1 with 0 and lowers it to 0, the second match is returned. Gives nullptr when
// there are too few matches.
QAction* Entry(const QMenu& Menu, const QString& Text, int Occurrence = 0) {
    for (QAction* a : Menu.actions())
        if (a->text() == Text && Occurrence-- == 0) return a;
    return nullptr;
}

QStringList FieldNames(const TFQAdditionalDatas& Fields) {
    QStringList result;
    for (int32_t i = 0; i < Fields.Count(); ++i)
        result << Fields.Items(i)->Name();
    return result;
}

// Public templates in a temporary folder, private ones in the user's folder
// (the files the test writes there are removed again); message boxes are
// answered with Answer and recorded.
class WindowSchemes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        ClassRegistry::RegisterClass(&cDocumentClass);
        Options = UMainOptions::MainOptions();
        // The old values have to be read before the setters below, since TearDown writes them back
        // to the options that the whole test program shares.
        OldPublic = Options->PublicTemplatePath();
        OldUnitScheme = Options->UnitScheme();
        OldSigniScheme = Options->SigniScheme();
        OldAddDataScheme = Options->DefaultAddDataScheme();
        // The list is changed in place by the options, so its contents are copied here; keeping
        // the pointer would keep the changed list.
        OldAddDataSchemes.Assign(*Options->DefaultAddDataSchemes());
        Options->SetPublicTemplatePath(Dir.path() + u'/');
        Private = Options->GetPrivateTemplatePath();
        // QDir treats an empty path as the current directory, so going on without a private folder
        // would create and check files in the wrong place.
        ASSERT_FALSE(Private.isEmpty());
        QDir().mkpath(Private);
        // As the program finds them at its start.
        Options->PermissionsPublic().Init(Dir.path());
        Options->PermissionsPrivate().Init(Private);
        // The private folder is the user's real one. Files already there would appear in the
        // expected menu texts, and WriteScheme could overwrite them, so the fixture stops instead.
        // After a fatal failure here the test body is skipped, but TearDown still runs.
        for (const char* pattern : {"*.unt", "*.sgn", "*.FWT"})
            ASSERT_TRUE(
                QDir(Private).entryList({QString::fromLatin1(pattern)}, QDir::Files).isEmpty())
                << "the user's private template folder holds " << pattern;
        // The hook captures this, so it must be taken away before the fixture goes. BoxAnswer is
        // read at each call, which lets a test change its answer between two questions.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Boxes << Content.Text;
            return BoxAnswer;
        });
        // Made last, so that the window already meets the test's template folders, the registered
        // class and the message hook while it is being built.
        Window = std::make_unique<TSchemesWindow>();
    }
    void TearDown() override {
        // The window goes first, while the message hook is still set: a question raised during its
        // destruction is then answered by the hook instead of waiting for a user.
        Window.reset();
        YRKComCtrls::SetMessageDlgHook(nullptr);
        // The hooks set by the tests capture local variables of the test body by reference, and
        // these no longer exist here.
        TFormSelectCalcTemp::SetExecHook(nullptr);
        for (const QString& file : Written)
            QFile::remove(file);
        // The default template is kept per document class, so it is reset before that class is
        // unregistered below.
        Options->SetDefaultCalcTemplateSCM(&cDocumentClass, QString());
        Options->SetUnitScheme(OldUnitScheme);
        Options->SetSigniScheme(OldSigniScheme);
        // The field designer makes its scheme the default one, and stores the
        // options with it: the stored options go back too, so that a later
        // test that reads them does not find that scheme.
        Options->SetDefaultAddDataScheme(OldAddDataScheme);
        Options->DefaultAddDataSchemes()->Assign(OldAddDataSchemes);
        Options->SetPublicTemplatePath(OldPublic);
        // Has to follow all the setters above, because it stores the options as they are at this
        // moment.
        Options->SaveToReg();
        ClassRegistry::UnRegisterClass(&cDocumentClass);
    }

    // Callers append the file name directly, so both results must end in a separator; the public
    // one gets it here, the private one has to bring it along.
    QString Folder(bool IsPrivate) const { return IsPrivate ? Private : Dir.path() + u'/'; }
    // A scheme file of 83 equal values.
    QString WriteScheme(const QString& Name, bool IsPrivate, int Value) {
        // With all values equal, reading back any single one tells which file was loaded: Value 4
        // writes "4 4 4 ...", and unit 0 or unit 1 then both read 4.
        const QString path = Folder(IsPrivate) + Name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < TUnitProp::cCount; ++i)
            file.write(QByteArray::number(Value) + ' ');
        // Recorded even if the file could not be opened; QFile::remove merely returns false for a
        // file that is missing. The QFile is closed on return, so callers can let the window read
        // the file at once.
        Written << path;
        return path;
    }
    // Writes one text field per name, in the given order, always to the public folder. The path is
    // not recorded here, so the caller adds the result to Written.
    QString WriteFieldScheme(const QString& Name, const QStringList& Fields) {
        TFQAdditionalDatas scheme;
        for (const QString& field : Fields)
            scheme.AddNewItem(TFQAddDataStr::ClassInfo(), field, field, field, nullptr, 0);
        const QString path = Folder(false) + Name + QStringLiteral(".adt");
        EXPECT_TRUE(scheme.SaveToFile(path));
        return path;
    }

    QTemporaryDir Dir;
    TMainOptions* Options = nullptr;
    QString OldPublic;
    QString OldUnitScheme;
    QString OldSigniScheme;
    QString OldAddDataScheme;
    TStringList OldAddDataSchemes;
    QString Private;
    QStringList Written;
    QStringList Boxes;
    // The default agrees to every question; a test that wants to refuse sets mrNo before the step
    // that asks.
    TModalResult BoxAnswer = mrYes;
    std::unique_ptr<TSchemesWindow> Window;
};

TEST_F(WindowSchemes, UnitMenuListsPublicThenPrivateSchemesAndChecksTheCurrentOne) {
    // The four files below hold four different values, so the number read back later identifies
    // both the name and the scope of the scheme in use.
    ASSERT_NE(Window->Params, nullptr);
    WriteScheme(QStringLiteral("Zeta.unt"), false, 1);
    WriteScheme(QStringLiteral("b&c.unt"), false, 2);
    WriteScheme(QStringLiteral("alpha.unt"), false, 3);
    WriteScheme(QStringLiteral("alpha.unt"), true, 4);
    Window->Params->UnitScheme = QStringLiteral("alpha");
    Window->Params->IsPrivateUnitScheme = true;

    QMenu& menu = *Window->dxBarSubItemUnits;
    emit menu.aboutToShow();
    const QString pub = BasicDecl::rsOeffentlich();
    const QString priv = BasicDecl::rsPrivat();
    // The order does not follow that of writing: names are sorted without regard to case, so
    // "Zeta" comes after "b&&c". The ampersand is doubled because Qt takes a single one in a menu
    // text for a shortcut mark.
    EXPECT_EQ(Texts(menu), (QStringList{"|", "Bearbeiten...", "|", pub, "alpha", "b&&c", "Zeta",
                                        "|", priv, "alpha"}));
    QAction* header = Entry(menu, priv);
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->isEnabled());
    EXPECT_EQ(header->property("ImageIndex").toInt(), 25);
    QActionGroup* group = Entry(menu, QStringLiteral("Zeta"))->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    QStringList checked;
    // Headers, separators and the edit entry are passed over; what remains are schemes, which must
    // all share one exclusive group across both scopes.
    for (QAction* a : menu.actions()) {
        if (a->isSeparator() || a->text() == pub || a->text() == priv ||
            a->text() == QLatin1String("Bearbeiten..."))
            continue;
        EXPECT_EQ(a->actionGroup(), group) << a->text().toStdString();
        // The mark after the name shows the scope, "*" where data() is 1, for private. Both
        // entries are called "alpha", so the name alone could not tell which one is checked.
        if (a->isChecked()) checked << a->text() + (a->data() == 1 ? u'*' : u' ');
    }
    EXPECT_EQ(checked, QStringList{"alpha*"}) << "only the current name in the current scope";

    // A name with an ampersand is applied under its own name.
    Entry(menu, QStringLiteral("b&&c"))->trigger();
    EXPECT_EQ(Window->Params->UnitScheme, QStringLiteral("b&c"));
    EXPECT_FALSE(Window->Params->IsPrivateUnitScheme);
    EXPECT_EQ(Window->Params->GetUnitProp()->BasicUnit(TQuantity(0)), 2);

    // The public "alpha" vanishes after the menu was built: nothing changes.
    QFile::remove(Folder(false) + QStringLiteral("alpha.unt"));
    // The menu has not been shown again, so the entry of the removed file is still there, and
    // occurrence 0 is the public one.
    Entry(menu, QStringLiteral("alpha"))->trigger();
    EXPECT_EQ(Window->Params->UnitScheme, QStringLiteral("b&c"));
    EXPECT_EQ(Window->Params->GetUnitProp()->BasicUnit(TQuantity(0)), 2);
    EXPECT_FALSE(Window->SetUnitScheme(QStringLiteral("alpha"), false));

    // The private one is applied with its scope.
    Entry(menu, QStringLiteral("alpha"), 1)->trigger();
    // Occurrence 1 is the private entry. The value 4 below comes from the private file; the public
    // file of the same name held 3.
    EXPECT_EQ(Window->Params->UnitScheme, QStringLiteral("alpha"));
    EXPECT_TRUE(Window->Params->IsPrivateUnitScheme);
    EXPECT_EQ(Window->Params->GetUnitProp()->BasicUnit(TQuantity(0)), 4);
}

TEST_F(WindowSchemes, MenusWithoutSchemesOfAScopeShowNoHeaderForIt) {
    QMenu& dropDown = *Window->dxBarPopupMenuSigni;
    emit dropDown.aboutToShow();
    EXPECT_TRUE(Texts(dropDown).isEmpty()) << "no schemes, no edit entry in the drop-down";
    emit Window->dxBarSubItemSigins->aboutToShow();
    // The submenu and the toolbar drop-down list the same schemes, but only the submenu carries
    // the edit entry and its separator.
    EXPECT_EQ(Texts(*Window->dxBarSubItemSigins), (QStringList{"|", "Bearbeiten..."}));

    WriteScheme(QStringLiteral("Drei.sgn"), false, 3);
    // This is the second time the menu is shown; entries left from an earlier filling would make
    // the expected list below fail.
    emit dropDown.aboutToShow();
    EXPECT_EQ(Texts(dropDown), (QStringList{"|", BasicDecl::rsOeffentlich(), "Drei"}))
        << "rebuilt, not appended";
    Entry(dropDown, QStringLiteral("Drei"))->trigger();
    EXPECT_EQ(Window->Params->SigniScheme, QStringLiteral("Drei"));
    EXPECT_EQ(Window->Params->GetUnitProp()->SignificantDigits(TQuantity(0)), 3);
}

TEST_F(WindowSchemes, SchemeDialogsDisableTheirCommandWhileOpen) {
    for (const char* name : {"ActionViewUnits", "ActionViewSignis"}) {
        QAction* action = Window->FrameAction(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr);
        bool enabledWhileOpen = true;
        bool closed = false;
        // trigger() does not return until the dialog is closed. The timer is therefore started
        // beforehand and fires inside the dialog's own event loop, where it can look at the action
        // and close the dialog.
        QTimer::singleShot(0, [&] {
            enabledWhileOpen = action->isEnabled();
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                // The dialog is known only as a QWidget, so reject is called by name; the call
                // returns false if the widget has no such slot, and then closed stays false.
                closed = QMetaObject::invokeMethod(dialog, "reject");
            }
        });
        action->trigger();
        EXPECT_TRUE(closed) << name;
        EXPECT_FALSE(enabledWhileOpen) << name;
        // The command must come back after a rejected dialog too, otherwise it could be used only
        // once.
        EXPECT_TRUE(action->isEnabled()) << name;
    }
}

TEST_F(WindowSchemes, DefaultSchemesComeFromTheProgramOptions) {
    // The two schemes lie in different scopes and hold different values, so a mix-up of scope or
    // of units and digits shows in the checks: 5 stands for the private units, 6 for the public
    // digits.
    WriteScheme(QStringLiteral("Opt.unt"), true, 5);
    WriteScheme(QStringLiteral("Opt.sgn"), false, 6);
    Options->SetUnitScheme(QStringLiteral("Opt:private"));
    Options->SetSigniScheme(QStringLiteral("Opt:public"));
    // Changing the options does not touch the window by itself in this test; this call carries the
    // option values over into Params.
    Window->ResetUnitsAndSignis();
    EXPECT_EQ(Window->Params->UnitScheme, QStringLiteral("Opt"));
    EXPECT_TRUE(Window->Params->IsPrivateUnitScheme);
    EXPECT_FALSE(Window->Params->IsPrivateSigniScheme);
    EXPECT_EQ(Window->Params->GetUnitProp()->BasicUnit(TQuantity(1)), 5);
    EXPECT_EQ(Window->Params->GetUnitProp()->SignificantDigits(TQuantity(1)), 6);
}

TEST_F(WindowSchemes, ADefaultSchemeWithAPathIsNotReadFromOutsideTheTemplateFolders) {
    // As a client could store it before such names were refused.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // Both files are complete, with cCount values each. If they were read, the result would be 7,
    // so the values 3 and 4 at the end do not come from a mere format error.
    for (const char* name : {"Draussen.unt", "Draussen.sgn"}) {
        QFile file(elsewhere.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < TUnitProp::cCount; ++i)
            file.write("7 ");
    }
    WriteScheme(QStringLiteral("Opt.unt"), false, 3);
    WriteScheme(QStringLiteral("Opt.sgn"), false, 4);
    Options->SetUnitScheme(QStringLiteral("Opt"));
    Options->SetSigniScheme(QStringLiteral("Opt"));
    // Puts known schemes in place first, so that the second reset has something to keep.
    Window->ResetUnitsAndSignis();
    Options->SetUnitScheme(elsewhere.filePath(QStringLiteral("Draussen")));
    // The units name is given without a scope and the digits name with ":public", so both
    // spellings of an option are tried with a path.
    Options->SetSigniScheme(elsewhere.filePath(QStringLiteral("Draussen")) +
                            QStringLiteral(":public"));
    Window->ResetUnitsAndSignis();
    EXPECT_EQ(Window->Params->GetUnitProp()->BasicUnit(TQuantity(1)), 3);
    EXPECT_EQ(Window->Params->GetUnitProp()->SignificantDigits(TQuantity(1)), 4);
}

TEST_F(WindowSchemes, FieldSchemesAskOnlyWhenTheDocumentHasFields) {
    Written << WriteFieldScheme(QStringLiteral("Erste"), {QStringLiteral("F1")});
    Written << WriteFieldScheme(QStringLiteral("Zweite"), {QStringLiteral("F2")});
    TFQAdditionalDatas& fields = *Window->Document->AdditionalDatas();
    QMenu& menu = *Window->dxBarPopupMenuAddData;
    emit menu.aboutToShow();
    ASSERT_NE(Entry(menu, QStringLiteral("Erste")), nullptr);
    // Compares the action itself and not its text: the menu shows the frame's own command, so its
    // state is shared.
    EXPECT_EQ(Entry(menu, QStringLiteral("Benutzerdefinierte Felder entfernen")),
              Window->FrameAction(QStringLiteral("ActionDelAddDatas")));

    Entry(menu, QStringLiteral("Erste"))->trigger();
    EXPECT_EQ(Window->Dialogs, 0) << "without fields the scheme is merged without asking";
    EXPECT_EQ(FieldNames(fields), QStringList{"F1"});

    // Each answer presses one button of the task dialog.
    QString content;
    QStringList buttons;
    auto press = [&](const QString& Button) {
        // Button is captured by value because press() has returned long before the dialog opens.
        // The other variables belong to the test body and outlive the calls.
        Window->Answer = [&, Button](QDialog& Dialog) {
            // The cast to a reference throws if another kind of dialog arrives, so the test fails
            // there instead of pressing nothing.
            auto& box = dynamic_cast<QMessageBox&>(Dialog);
            content = box.text();
            buttons.clear();
            for (QAbstractButton* b : box.buttons())
                buttons << b->text();
            // An empty Button stands for Cancel, which is found by its standard role, as its text
            // depends on the language.
            for (QAbstractButton* b : box.buttons())
                if (b->text() == Button ||
                    (Button.isEmpty() && box.button(QMessageBox::Cancel) == b))
                    b->click();
            // The same value is returned for every button although the three answers have
            // different effects, so the window has to take the choice from the button pressed in
            // the box.
            return 0;
        };
    };
    press(QString());
    Entry(menu, QStringLiteral("Zweite"))->trigger();
    EXPECT_EQ(Window->Dialogs, 1);
    EXPECT_TRUE(content.contains(QStringLiteral("\"Zweite\""))) << content.toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Neue Felder hinzufuegen")));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Alte Daten loeschen")));
    EXPECT_EQ(FieldNames(fields), QStringList{"F1"}) << "Cancel leaves the fields";

    press(QStringLiteral("Neue Felder hinzufuegen"));
    Entry(menu, QStringLiteral("Zweite"))->trigger();
    // A merged field takes its place in the scheme.
    EXPECT_EQ(FieldNames(fields), (QStringList{"F2", "F1"})) << "100 merges";

    press(QStringLiteral("Alte Daten loeschen"));
    Entry(menu, QStringLiteral("Erste"))->trigger();
    // The fields were F2 and F1 before. A merge would have kept F2; its absence shows that the old
    // fields were cleared.
    EXPECT_EQ(FieldNames(fields), QStringList{"F1"}) << "101 clears, then loads";

    // Removing all fields asks first.
    BoxAnswer = mrNo;
    // This question goes through the message box hook and not through Answer, so it is BoxAnswer
    // that decides.
    Window->FrameAction(QStringLiteral("ActionDelAddDatas"))->trigger();
    EXPECT_EQ(fields.Count(), 1);
    BoxAnswer = mrYes;
    Window->FrameAction(QStringLiteral("ActionDelAddDatas"))->trigger();
    EXPECT_EQ(fields.Count(), 0);
    EXPECT_TRUE(Boxes.last().contains(QStringLiteral("alle benutzerdefinierten Daten")));
}

TEST_F(WindowSchemes, FieldDesignerAppliesItsListToTheDocument) {
    Written << WriteFieldScheme(QStringLiteral("Dritte"),
                                {QStringLiteral("A"), QStringLiteral("B")});
    TFQAdditionalDatas& fields = *Window->Document->AdditionalDatas();
    ASSERT_TRUE(fields.LoadScheme(QStringLiteral("Dritte"), false));
    // Loading the scheme may itself count as a change. The flag is cleared afterwards, so that it
    // can be true at the end only because of the designer.
    Window->SetDataChanged(false);
    QAction* action = Window->FrameAction(QStringLiteral("ActionAddDatas"));
    bool enabledWhileOpen = true;
    Window->Answer = [&](QDialog& Dialog) {
        enabledWhileOpen = action->isEnabled();
        auto* list = Dialog.findChild<QTreeWidget*>(QStringLiteral("ListViewFields"));
        EXPECT_EQ(list->topLevelItemCount(), 2);
        // The delete command works on the current item, here the first field "A", which leaves
        // "B".
        list->setCurrentItem(list->topLevelItem(0));
        // "Loeschen", then OK.
        for (QAction* a : Dialog.findChildren<QAction*>())
            if (a->text() == QLatin1String("Loeschen")) a->trigger();
        // The signal runs whatever the dialog has connected to OK. Returning Accepted alone would
        // only report a result to the window.
        emit Dialog.findChild<QDialogButtonBox*>()->accepted();
        return QDialog::Accepted;
    };
    action->trigger();
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(FieldNames(fields), QStringList{"B"});
    EXPECT_TRUE(Window->GetDataChanged());
}

TEST_F(WindowSchemes, NewButtonHasItsTemplateMenuWhileTemplatesExist) {
    // The toolbar makes the button for the action itself, so the button has to be fetched through
    // the action.
    auto* button = qobject_cast<QToolButton*>(
        Window->Bar(QStringLiteral("Standard"))->widgetForAction(Window->ActionNew));
    ASSERT_NE(button, nullptr);
    Window->RefreshNewButtonList();
    EXPECT_EQ(button->menu(), nullptr);

    // Saving under a new name asks whether it becomes the default.
    const QString path = Folder(false) + QStringLiteral("Vorlage.FWT");
    Written << path;
    TFormSelectCalcTemp::SetExecHook([](TFormSelectCalcTemp& Chooser) {
        EXPECT_TRUE(Chooser.WantSave());
        Chooser.SetIsPrivate(false);
        Chooser.SetTempName(QStringLiteral("Vorlage"));
        return int(QDialog::Accepted);
    });
    // BoxAnswer is still mrYes, so the question about the default is agreed to and the new file
    // becomes the default template.
    Window->ActionSaveAsTemplate->trigger();
    const QString question =
        QStringLiteral("Moechten Sie das Schema als Voreinstellung verwenden?");
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(Boxes.count(question), 1);
    EXPECT_EQ(button->menu(), Window->dxBarPopupMenuCalcTemplate);
    // Compared as files, because the stored path may be spelled differently from the one built
    // here.
    EXPECT_TRUE(StrFunc::IsSameFile(Window->DefaultCalcTemplateFile(), path))
        << Window->DefaultCalcTemplateFile().toStdString();
    // The count looks for this one question text, so other boxes raised while overwriting do not
    // disturb it.
    Window->ActionSaveAsTemplate->trigger();
    EXPECT_EQ(Boxes.count(question), 1) << "over an existing template no question";

    // The template menu: the blank calculation, then the templates, the default checked.
    QMenu& menu = *Window->dxBarPopupMenuCalcTemplate;
    emit menu.aboutToShow();
    EXPECT_EQ(Texts(menu), (QStringList{"|", Window->ActionNewBlank->text(), "|",
                                        BasicDecl::rsOeffentlich(), "Vorlage"}));
    EXPECT_TRUE(Entry(menu, QStringLiteral("Vorlage"))->isChecked());

    // Removing the default through the chooser's handler.
    QString result = QStringLiteral("x");
    // result starts as "x", so an empty value afterwards proves that the handler wrote to it.
    Window->SetDefaultCalcTemplate(QString(), result);
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(Window->DefaultCalcTemplateFile().isEmpty());

    QFile::remove(path);
    // The button's menu follows the files on disk only when the list is refreshed, hence the call
    // after the removal.
    Window->RefreshNewButtonList();
    EXPECT_EQ(button->menu(), nullptr);
}

TEST_F(WindowSchemes, TemplateEntriesOpenTheFileOfTheirOwnName) {
    const QString path = Folder(false) + QStringLiteral("A&B.FWT");
    Written << path;
    Window->Document->Inlet()->SetText(QStringLiteral("7"));
    ASSERT_TRUE(Window->SaveFile(dtYes, false, path, false));
    QMenu& menu = *Window->dxBarPopupMenuCalcTemplate;
    emit menu.aboutToShow();
    QAction* entry = Entry(menu, QStringLiteral("A&&B"));
    ASSERT_NE(entry, nullptr);
    const int32_t before = Window->CalculationList()->Count();
    entry->trigger();
    EXPECT_EQ(Window->CalculationList()->Count(), before + 1);
    EXPECT_EQ(Window->Document->Inlet()->GetText(), QStringLiteral("7"));

    QFile::remove(path);
    // The menu is not shown again, so the entry still stands for the removed file and has to cope
    // with its absence.
    entry->trigger();
    EXPECT_EQ(Window->CalculationList()->Count(), before + 1) << "a vanished template does nothing";
}

TEST_F(WindowSchemes, TheChooserOffersNoTemplateAndPreselectsTheDefault) {
    const QString path = Folder(false) + QStringLiteral("Basis.FWT");
    Written << path;
    Window->Document->Inlet()->SetText(QStringLiteral("8"));
    ASSERT_TRUE(Window->SaveFile(dtYes, false, path, false));
    QString stored;
    // The handler reports the stored default through its second argument, which the chooser would
    // use to update its display.
    Window->SetDefaultCalcTemplate(path, stored);
    EXPECT_TRUE(StrFunc::IsSameFile(stored, path)) << stored.toStdString();

    // "Keine Vorlage" gives no file, so the default template is used as with "Neu".
    QStringList shown;
    QString preselected;
    bool noneOffered = false;
    TFormSelectCalcTemp::SetExecHook([&](TFormSelectCalcTemp& Chooser) {
        EXPECT_FALSE(Chooser.WantSave());
        EXPECT_FALSE(Chooser.GetIsPrivate()) << "the tab of the default";
        QListWidget* list = Chooser.ListView();
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        preselected = list->currentItem() ? list->currentItem()->text() : QString();
        // isHidden asks whether the button was hidden on purpose. isVisible would also be false
        // simply because the dialog is not on the screen.
        noneOffered = !Chooser.NoTemplateButton()->isHidden();
        Chooser.NoTemplateButton()->click();
        EXPECT_TRUE(Chooser.GetFileName().isEmpty());
        return int(QDialog::Accepted);
    });
    const int32_t before = Window->CalculationList()->Count();
    // Differs from the 8 saved in the template, so the 8 found after "Neu" can come only from the
    // default template.
    Window->Document->Inlet()->SetText(QStringLiteral("1"));
    Window->ActionNewDlg->trigger();
    EXPECT_TRUE(noneOffered);
    EXPECT_EQ(shown, (QStringList{"Basis"}));
    EXPECT_EQ(preselected, QStringLiteral("Basis"));
    EXPECT_EQ(Window->CalculationList()->Count(), before + 1);
    EXPECT_EQ(Window->Document->Inlet()->GetText(), QStringLiteral("8"));

    // Managing: no "Keine Vorlage", no OK, "Schliessen".
    bool managed = false;
    TFormSelectCalcTemp::SetExecHook([&](TFormSelectCalcTemp& Chooser) {
        managed = Chooser.WantManage();
        EXPECT_TRUE(Chooser.OkButton()->isHidden());
        EXPECT_EQ(Chooser.CancelButton()->text(), QStringLiteral("Schliessen"));
        EXPECT_TRUE(Chooser.NoTemplateButton()->isHidden());
        EXPECT_EQ(Chooser.ListView()->count(), 1);
        return int(QDialog::Rejected);
    });
    Window->ActionCalcTempManagement->trigger();
    // The checks inside the hook would pass unnoticed if the hook never ran; this flag shows that
    // it did.
    EXPECT_TRUE(managed);
    EXPECT_EQ(Window->CalculationList()->Count(), before + 1);
}

TEST_F(WindowSchemes, FrameTwiceGivesEveryFieldItsBorderAndHeightBack) {
    auto* param = new TCalcNumContParam(Window.get());
    param->SetBorderStyle(bsSingle);
    // Only the first field is tied to the border parameter; the second shows that heights change
    // without one as well.
    auto* first = new TCalcNumContainer(Window->PanelMain);
    auto* second = new TCalcNumContainer(Window->PanelMain);
    first->SetCalcNumContParam(param);
    first->SetHeight(21);
    second->SetHeight(17);
    // One command switches each field between the two heights: 21 becomes 17 and 17 becomes 21,
    // while the shared border goes from bsSingle to bsNone. Run a second time, it leads each value
    // back to its start.
    Window->ActionFlatEdit->trigger();
    EXPECT_EQ(param->BorderStyle(), bsNone);
    EXPECT_EQ(first->height(), 17);
    EXPECT_EQ(second->height(), 21);
    Window->ActionFlatEdit->trigger();
    EXPECT_EQ(param->BorderStyle(), bsSingle);
    EXPECT_EQ(first->height(), 21);
    EXPECT_EQ(second->height(), 17);
}

// The program's mapping file read from a test file; emptied and read from its
// own place again afterwards.
class WindowImport : public WindowSchemes {
protected:
    void TearDown() override {
        // The mapping file object is shared by the whole program. Mappings and conditions are
        // cleared separately, so both calls are needed before the program's own file is read back.
        TCalcMapFile* main = UCalcMapping::MainCalcMapFile();
        main->Clear();
        main->ClearCond();
        main->LoadFromFile(UCalcMapping::DefaultFileName());
        WindowSchemes::TearDown();
    }
    // A mapping file of one mapping from Source to Dest (kind names) that
    // carries the inlet pressure, read as the program's mapping file.
    TCalcMap* UseMapping(const QString& Source, const QString& Dest) {
        // Built in a local object, saved and read again, so the mapping passes through the real
        // file format. The result points into the shared object and not into this local one, and
        // it must be fetched anew once the mapping file has been reloaded.
        TCalcMapFile file;
        TCalcMap* map = file.Add(QString(), Source, Dest);
        map->SetGUID(QStringLiteral("{6A0E5C5E-1111-4222-8333-944455556666}"));
        map->Add(QStringLiteral("Inlet"), QStringLiteral("Inlet"));
        const QString path = Dir.filePath(QStringLiteral("Test.ccm"));
        file.SaveToFile(path);
        TCalcMapFile* main = UCalcMapping::MainCalcMapFile();
        // Without this, mappings already loaded could remain, and Items(0) might not be the one
        // written here.
        main->Clear();
        main->LoadFromFile(path);
        // Gives nullptr when nothing was read, so callers check the result before using it.
        return main->Count() > 0 ? main->Items(0) : nullptr;
    }
};

TEST_F(WindowImport, ImportCommandIsHiddenForAModuleIntoWhichNoMappingLeads) {
    QAction* import = Window->ActionImportValues();
    ASSERT_NE(import, nullptr);
    UseMapping(QStringLiteral("SpanCalc"), QStringLiteral("Sizing"));
    // The command's visibility is worked out when the "Datei" menu opens, so the signal is sent
    // again after each change of the mapping.
    emit Window->SubMenu(QStringLiteral("Datei"))->aboutToShow();
    EXPECT_FALSE(import->isVisible());
    UseMapping(QStringLiteral("SpanCalc"), QStringLiteral("WallThickness"));
    emit Window->SubMenu(QStringLiteral("Datei"))->aboutToShow();
    EXPECT_TRUE(import->isVisible());
    // A cancelled choice changes nothing.
    Window->Document->Inlet()->SetText(QStringLiteral("3"));
    import->trigger();
    // Choose is empty, so the choice counts as cancelled, yet Given still shows the presets: the
    // source kinds that a mapping allows and this window's own kind as destination.
    EXPECT_TRUE(Window->Given.AllowedCalcKinds.Contains(ckSpanCalc));
    EXPECT_EQ(Window->Given.DestCalcKind, cKind);
    EXPECT_EQ(Window->Document->Inlet()->GetText(), QStringLiteral("3"));
}

TEST_F(WindowImport, ValuesOfAnOpenCalculationOrAFileReachTheDocument) {
    // A second window of another kind stands for the source calculation; it must stay alive while
    // Choice.OpenCalc points to its item.
    TSchemesWindow source(ckSpanCalc);
    // Windows read the mapping file again when they are made: the mapping after that.
    TCalcMap* map = UseMapping(QStringLiteral("SpanCalc"), QStringLiteral("WallThickness"));
    ASSERT_NE(map, nullptr);
    source.Document->Inlet()->SetText(QStringLiteral("12"));
    Window->Choose = [&](TFormFluvonMain::TSelectCalculationChoice& Choice) {
        Choice.WantOpenCalculations = true;
        Choice.OpenCalc = source.CalculationList()->Item();
        Choice.CalcMapping = map;
        return true;
    };
    Window->ImportValues();
    EXPECT_EQ(Window->Document->Inlet()->GetText(), QStringLiteral("12"));
    // The import leaves the GUID of its mapping in the calculation's tag, which lets it be
    // recognised later.
    TFQFile* file = Window->GetCurrentFQFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(UCalcMapping::ReadStr(file->CalculationTag(), QStringLiteral("CalcMapping")),
              map->GUID());

    // From a saved calculation; the next import starts from that file and mapping.
    const QString path = Dir.filePath(QStringLiteral("Quelle.FWT"));
    source.Document->Inlet()->SetText(QStringLiteral("4"));
    ASSERT_TRUE(source.SaveFile(dtYes, false, path, false));
    // The open window now says 99 while the file says 4, so the 4 that arrives must have been read
    // from the file.
    source.Document->Inlet()->SetText(QStringLiteral("99"));
    Window->Choose = [&](TFormFluvonMain::TSelectCalculationChoice& Choice) {
        Choice.WantOpenCalculations = false;
        Choice.CalcFileName = path;
        Choice.CalcMapping = map;
        return true;
    };
    Window->ImportValues();
    EXPECT_EQ(Window->Document->Inlet()->GetText(), QStringLiteral("4"));
    // Imported after the source's last change: reading the document asks nothing.
    Boxes.clear();
    Window->CheckMappingSource();
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
    {
        // The source changes later: the question comes.
        QFile changed(path);
        // ReadWrite keeps the contents, and setFileTime needs an open file. The time lies 3600
        // seconds ahead, so the file counts as newer than the import whatever the resolution of
        // the file times. The block closes the file before the window looks at it.
        ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
        ASSERT_TRUE(changed.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                        QFileDevice::FileModificationTime));
    }
    // Refusing is enough here: the test wants the question itself, not another import.
    BoxAnswer = mrNo;
    Window->CheckMappingSource();
    EXPECT_EQ(Boxes, QStringList{"Die Quelldatei hat sich geaendert! Moechten Sie die Daten neu "
                                 "importieren?"});
    BoxAnswer = mrYes;
    // The import is cancelled at once; what matters are the presets in Given, which repeat the
    // file and mapping of the previous import.
    Window->Choose = nullptr;
    Window->ImportValues();
    EXPECT_EQ(Window->Given.CalcFileName, path);
    EXPECT_EQ(Window->Given.CalcMappingGUID, map->GUID());

    // A source file that cannot be read is reported; the document keeps its values.
    Window->Choose = [&](TFormFluvonMain::TSelectCalculationChoice& Choice) {
        Choice.CalcFileName = Dir.filePath(QStringLiteral("fehlt.FWT"));
        Choice.CalcMapping = map;
        return true;
    };
    Boxes.clear();
    emit Window->SubMenu(QStringLiteral("Datei"))->aboutToShow();
    ASSERT_TRUE(Window->ActionImportValues()->isVisible());
    // The menu read the mapping file again.
    map = UCalcMapping::MainCalcMapFile()->Items(0);
    // The lambda holds map by reference, so it sees the pointer fetched again just above. One box
    // must appear, and the command must be enabled again although the import failed.
    Window->ActionImportValues()->trigger();
    EXPECT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Window->ActionImportValues()->isEnabled());
    EXPECT_EQ(Window->Document->Inlet()->GetText(), QStringLiteral("4"));
}

TEST_F(WindowImport, TheDialogBerechnungAuswaehlenCarriesTheChosenFileAndMapping) {
    TSchemesWindow source(ckSpanCalc);
    TCalcMap* map = UseMapping(QStringLiteral("SpanCalc"), QStringLiteral("WallThickness"));
    ASSERT_NE(map, nullptr);
    // Kept as text, because the pointer is good only until the mapping file is read again.
    const QString guid = map->GUID();
    // The dialog takes the source module from the file's extension, so the
    // saved source goes under the extension of its kind.
    const QString saved = Dir.filePath(QStringLiteral("Quelle.FWT"));
    const QString path = Dir.filePath(QStringLiteral("Quelle.") + CalcTypes::CalcFileExt(ckSpanCalc));
    // Saves under the document's own extension and then copies to the name the dialog needs.
    // QFile::copy does not overwrite, so the old copy is removed first. The lambda returns nothing
    // because ASSERT_TRUE leaves it with a plain return.
    const auto saveSource = [&](const char* Inlet) {
        source.Document->Inlet()->SetText(QLatin1String(Inlet));
        ASSERT_TRUE(source.SaveFile(dtYes, false, saved, false));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(saved, path));
    };
    saveSource("7");
    Window->RealDialog = true;
    QString shown;
    Window->Answer = [&](QDialog& Dialog) {
        auto* select = qobject_cast<TFormSelectCalculation*>(&Dialog);
        // Any other dialog is refused, and shown then stays empty, which the check after the
        // import reports.
        if (!select) return int(QDialog::Rejected);
        shown = select->windowTitle();
        select->SetWantOpenCalculations(false);
        select->SetCalcFileName(path);
        select->SetCalcMappingGUID(guid);
        // Accepts only if the dialog has found a mapping for the file and GUID just set; otherwise
        // the import is cancelled and the value check fails.
        return select->GetCalcMapping() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    Window->ImportValues();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(Window->Document->Inlet()->GetText(), QStringLiteral("7"));
    // Cancelled: nothing changes.
    saveSource("8");
    // The file now holds 8, so the 7 still in the document shows that a cancelled dialog does not
    // lead to a new reading.
    Window->Answer = [](QDialog&) { return int(QDialog::Rejected); };
    Window->ImportValues();
    EXPECT_EQ(Window->Document->Inlet()->GetText(), QStringLiteral("7"));
}

} // namespace

#include "FFluvonSchemesTest.moc"
