// The substance property editor window on a small database: the language
// filter and the remembered substance, the alias rules, the main alias,
// the CAS number check, new and copied substances, the questions before
// leaving, the author fields written by a save, the read-only rules and the
// colours of the alias grid.
#include "tests/editors/propertydb/PropertyDbEditorFixture.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/FNameDialog.h"
#include "editors/PropertyDbEditor/fNewAlias.h"
#include "editors/PropertyDbEditor/fNewName.h"

#include <QAction>
#include <QToolBar>
#include <QLineEdit>
#include <QTableView>

namespace {

// Names the new-name dialog's English edit and presses OK, or cancels.
std::function<int(QDialog&)> NameWith(const QString& English) {
    // The text is captured by value, because the function runs long after the argument, often a
    // temporary, is gone. It returns the dialog code itself and does not call accept(), so the
    // dialog's own name check on OK is not run from here. An empty text, or a dialog of another
    // class, counts as Cancel.
    return [English](QDialog& D) -> int {
        auto* n = qobject_cast<TFormNewName*>(&D);
        if (!n || English.isEmpty()) return QDialog::Rejected;
        n->cxEditEnglish->setText(English);
        return QDialog::Accepted;
    };
}

QString Status(TFormPropertyDbEditor& F, int Panel) {
    return F.StatusBar1->Panels(Panel)->Text();
}

} // namespace

TEST_F(PropertyDbEditorTest, LanguageFilterDecidesWhichSubstancesTheSelectorListsAndLastReopens) {
    TProbe& f = Open();
    // Language 3 is English and 2 is German in this database. With the filter on, a substance that
    // has no English name is missing from the selector, and the grid drops its language column
    // because all rows would say the same.
    EXPECT_EQ(f.CurrentLanguageNo(), 3);
    EXPECT_TRUE(f.FilterLanguages());
    EXPECT_FALSE(Selector().contains(QStringLiteral("Nur Deutsch")));
    EXPECT_TRUE(Selector().contains(QStringLiteral("Aniline")));
    EXPECT_TRUE(f.cxGridAlias->isColumnHidden(1));
    Show(QStringLiteral("Sole"));
    EXPECT_EQ(f.AliasNames(), QStringList{QStringLiteral("Sole")});

    f.SetLanguageFilter(false);
    EXPECT_FALSE(f.FilterLanguages());
    EXPECT_TRUE(Selector().contains(QStringLiteral("Nur Deutsch")));
    EXPECT_FALSE(f.cxGridAlias->isColumnHidden(1));
    // The substance stays; its names of every language with their language.
    EXPECT_EQ(f.SCMSubstanceConstants1->Identifier()->GetText(), u"Sole");
    // The same substance now lists two names where the filter left one. ASSERT is used because the
    // following lines read row 1 of the grid.
    ASSERT_EQ(f.AliasNames(), (QStringList{"Sole", "Salzlake"}));
    EXPECT_EQ(f.cxGridAlias->model()->index(0, 1).data().toString(), u"English");
    EXPECT_EQ(f.cxGridAlias->model()->index(1, 1).data().toString(), u"-");
    Show(QStringLiteral("Nur Deutsch"));
    EXPECT_EQ(f.SubID(), 3);
    EXPECT_EQ(f.cxGridAlias->model()->index(0, 1).data().toString(), u"Deutsch");

    // Closing remembers the substance; the next window shows it first.
    Show(QStringLiteral("Xylene"));
    f.FormFluvonClose();
    // The first window is destroyed before the next one opens, so the substance can only come from
    // what closing has remembered. The reference f is dead from here on, which is why the rest
    // uses again.
    Form.reset();
    TProbe& again = Open();
    EXPECT_EQ(again.SubID(), 2);
    EXPECT_EQ(again.SCMSubstanceConstants1->Identifier()->GetText(), u"Xylene");
}

TEST_F(PropertyDbEditorTest, AnAliasIsDeletedOnlyBesideAnotherOfItsLanguageAndRenamedUniquely) {
    TProbe& f = Open();
    Show(QStringLiteral("Xylene"));
    // Filter on: a single name of the language cannot be deleted.
    EXPECT_FALSE(f.ActionDeleteAlias->isEnabled());
    // Filter off: Xylol is the only German name.
    f.SetLanguageFilter(false);
    Pick(QStringLiteral("Xylol"));
    // The command is enabled because two names are listed, one in each language. Whether the
    // picked one is the last of its own language is found out on execution, so the refusal arrives
    // as a message and not as a disabled button.
    ASSERT_TRUE(f.ActionDeleteAlias->isEnabled());
    f.ActionDeleteAliasExecute();
    EXPECT_EQ(Messages.value(0),
              u"Alias kann nicht geloescht werden: Einziger Alias des Stoffes einer Sprache.");
    EXPECT_EQ(Names(2, 2), QStringList{QStringLiteral("Xylol")});

    // Aniline and Aminobenzene share English: one of them may go.
    f.SetLanguageFilter(true);
    // Both names are English, so the command is enabled with the filter on, unlike for Xylene
    // above.
    Show(QStringLiteral("Aminobenzene"));
    ASSERT_TRUE(f.ActionDeleteAlias->isEnabled());
    Pick(QStringLiteral("Aminobenzene"));
    f.ActionDeleteAliasExecute();
    EXPECT_EQ(Names(1, 3), QStringList{QStringLiteral("Aniline")});

    struct TCase {
        const char* From;
        const char* To;
        const char* Refusal; // empty: renamed
        QStringList After;
    };
    // The cases build on each other: the second renames "NH3 Gas" to "Ammoniak", and the third
    // starts from that name. The third would be refused if the check for an equal name, which
    // ignores case, did not leave out the alias being renamed.
    const TCase cases[] = {
        // The same language holds the name, in any case.
        {"NH3 Gas", "ammonia", "ammonia existiert bereits", {"Ammonia", "NH3 Gas"}},
        // Another language's name is no obstacle.
        {"NH3 Gas", "Ammoniak", "", {"Ammonia", "Ammoniak"}},
        // A name's own case may change.
        {"Ammoniak", "AMMONIAK", "", {"Ammonia", "AMMONIAK"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.To);
        Messages.clear();
        Show(QStringLiteral("Ammonia"));
        Pick(QString::fromLatin1(c.From));
        // The case is captured by reference, which holds because the hook runs inside
        // ActionRenameAliasExecute of the same round. A dialog of another class is rejected, so
        // the rename would not happen and the check of the names would fail.
        f.OnDialog = [&c](QDialog& D) {
            auto* n = qobject_cast<TFormNameDialog*>(&D);
            if (!n) return int(QDialog::Rejected);
            EXPECT_EQ(n->GetIdent(), QString::fromLatin1(c.From));
            n->SetIdent(QString::fromLatin1(c.To));
            return int(QDialog::Accepted);
        };
        f.ActionRenameAliasExecute();
        EXPECT_EQ(Messages.value(0), QString::fromLatin1(c.Refusal));
        // The whole list is compared, which also shows that a renamed alias keeps its place and
        // that a refused one leaves both names as they were.
        EXPECT_EQ(Names(4, 3), c.After);
    }
}

TEST_F(PropertyDbEditorTest, MarkingAnAliasSwapsTheNamesUnlessAnOutsideLibraryOwnsTheMainAlias) {
    TProbe& f = Open();
    // The substance is opened through its second name, yet FirstName gives the main alias. The
    // name that is shown or picked and the main alias are separate things.
    Show(QStringLiteral("Aminobenzene"));
    EXPECT_EQ(f.FirstName(), u"Aniline");
    Pick(QStringLiteral("Aminobenzene"));
    ASSERT_TRUE(f.ActionFirstAlias->isEnabled());
    f.ActionFirstAliasExecute();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    // The records keep their ids; the main record now carries the other name.
    EXPECT_EQ(Names(1, 3), (QStringList{"Aminobenzene", "Aniline"}));
    EXPECT_EQ(f.FirstName(), u"Aminobenzene");

    // Here the main alias "Ammonia" belongs to an outside library. The command answers with a
    // message and both records keep their names.
    Show(QStringLiteral("NH3 Gas"));
    Pick(QStringLiteral("NH3 Gas"));
    f.ActionFirstAliasExecute();
    EXPECT_EQ(Messages.value(0), u"Alias aus externer Datenbank muss ausgezeichnet bleiben.");
    EXPECT_EQ(Names(4, 3), (QStringList{"Ammonia", "NH3 Gas"}));
}

TEST_F(PropertyDbEditorTest, ACasNumberOfAnotherSubstanceIsRefusedAndTheOldNumberReturns) {
    struct TCase {
        const char* Substance;
        int Id;
        QVariant Old;
    };
    // One substance has a number to go back to and one has none. For Glykol the invalid QVariant
    // means an empty field in the table and, through toString(), an empty text in the window.
    const TCase cases[] = {{"Aniline", 1, QStringLiteral("62-53-3")}, {"Glykol", 6, QVariant()}};
    TProbe& f = Open();
    f.SetParKelvo(true);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Substance);
        Messages.clear();
        Show(QString::fromLatin1(c.Substance));
        TMCMSubstanceConstants* m = f.SCMSubstanceConstants1->GetMainCalcModuleProConst();
        // The number 108-88-3 is already taken by another substance. Entering it only marks the
        // data as changed; the clash is found when the substance is saved.
        m->CANo()->SetText(QStringLiteral("108-88-3"));
        EXPECT_TRUE(f.DataChanged());
        f.SaveSubstanceData();
        EXPECT_EQ(Messages.value(0),
                  u"Ein Stoff mit der CAS-Registrierungsnummer 108-88-3 existiert bereits.");
        // The refusal is checked in two places, since both have to return to the old number: the
        // record in the table and the text in the window.
        EXPECT_EQ(Base(c.Id, "CANo"), c.Old);
        EXPECT_EQ(m->CANo()->GetText(), c.Old.toString());
    }
    // A free number is taken.
    Messages.clear();
    Show(QStringLiteral("Glykol"));
    f.SCMSubstanceConstants1->GetMainCalcModuleProConst()->CANo()->SetText(QStringLiteral("107-21-1"));
    f.SaveSubstanceData();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Base(6, "CANo"), QStringLiteral("107-21-1"));
}

TEST_F(PropertyDbEditorTest, CancelledNewAndCopiedSubstancesLeaveNothingAndAKeptCopyHasAllButTheCas) {
    TProbe& f = Open();
    Show(QStringLiteral("Aniline"));
    // Counts of four tables are taken before the two cancelled commands. Comparing them afterwards
    // finds records left behind in any of these tables, not just a stray substance.
    const int bases = Rows(DB()->PROBase), crosses = Rows(DB()->PROCross),
              curves = Rows(DB()->PROCurve), points = Rows(DB()->PROCPoints);
    f.OnDialog = NameWith({});
    f.ActionInsertDataExecute();
    f.ActionCopyExecute();
    EXPECT_EQ(f.Dialogs, (QStringList{"TFormNewName", "TFormNewName"}));
    EXPECT_EQ(Rows(DB()->PROBase), bases);
    EXPECT_EQ(Rows(DB()->PROCross), crosses);
    EXPECT_EQ(Rows(DB()->PROCurve), curves);
    EXPECT_EQ(Rows(DB()->PROCPoints), points);
    // -1 says that no inserted substance is being kept track of. After a successful insert or copy
    // the same method gives the new id.
    EXPECT_EQ(f.SolInsertSID(), -1);
    EXPECT_EQ(f.SCMSubstanceConstants1->Identifier()->GetText(), u"Aniline");

    f.OnDialog = NameWith(QStringLiteral("Aniline copy"));
    f.ActionCopyExecute();
    // The ids in use end at 7, so the copy gets 8 and the new substance below gets 9.
    EXPECT_EQ(f.SolInsertSID(), 8);
    EXPECT_EQ(f.SubID(), 8);
    EXPECT_EQ(Names(8, 3), QStringList{QStringLiteral("Aniline copy")});
    // Without a German name of its own the English one serves there too.
    EXPECT_EQ(Names(8, 2), QStringList{QStringLiteral("Aniline copy")});
    for (const char* field : {"FORMULA", "MANUFACTURER", "M", "TC", "PC", "RHO25"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(Base(8, field), Base(1, field));
    }
    // A CAS number may belong to one substance only, so the copy starts without one, while
    // formula, manufacturer and constants are equal to the source.
    EXPECT_FALSE(Base(8, "CANo").isValid());
    // The copy has two cross records, one for each curve of Aniline. The curves come with points
    // of their own, 3 in all, so a change to the copy's measured values does not reach the source.
    EXPECT_EQ(Rows(DB()->PROCross, QStringLiteral("SubstancesId"), 8), 2);
    EXPECT_EQ(Rows(DB()->PROCPoints), points + 3);

    f.OnDialog = NameWith(QStringLiteral("Neu 1"));
    f.ActionInsertDataExecute();
    EXPECT_EQ(f.SolInsertSID(), 9);
    // A substance inserted outside the maker mode is marked "U" from the start, before any save of
    // its data.
    EXPECT_EQ(Base(9, "COLLECTOR"), QStringLiteral("U"));
    EXPECT_EQ(f.SCMSubstanceConstants1->Identifier()->GetText(), u"Neu 1");
}

TEST_F(PropertyDbEditorTest, TheToolbarsSaveWritesANewSubstanceIntoTheDatabaseFolder) {
    TProbe& f = Open();
    QString title, proposed;
    // The hook writes title and proposed through references to this test's locals, so they can be
    // checked after the command has returned.
    f.OnDialog = [&](QDialog& D) -> int {
        auto* n = qobject_cast<TFormNewName*>(&D);
        if (!n) return QDialog::Rejected;
        title = n->windowTitle();
        proposed = n->cxEditEnglish->text();
        n->cxEditEnglish->setText(QStringLiteral("Testol"));
        return QDialog::Accepted;
    };
    f.ActionInsertDataExecute();
    // Asked in the program's language.
    EXPECT_EQ(title, u"Neuer Stoff");
    EXPECT_EQ(proposed, u"Neuer Stoff");
    TMCMSubstanceConstants* m = f.SCMSubstanceConstants1->GetMainCalcModuleProConst();
    // The insert alone is not enough for this test: a constant is changed as well, so the save has
    // both a new record and a pending edit to write.
    m->M()->SetValue(50.5);
    ASSERT_TRUE(f.DataChanged());

    // The toolbar's "Speichern": the substance and the database, in its folder.
    QAction* save = nullptr;
    // The action is found by its caption, so the test goes through the button the user presses and
    // not through a handler called directly.
    for (QAction* a : f.BarMain->actions())
        if (a->text() == u"Speichern") save = a;
    ASSERT_NE(save, nullptr);
    // Checked first, because trigger() does nothing on a disabled action, and the failure would
    // then show up only further down, in the files.
    ASSERT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_FALSE(f.DataChanged());
    EXPECT_FALSE(f.PDBChanged());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    // A second data module loads the folder anew. Its content comes from the written files and not
    // from the tables the window holds in memory.
    TDataModuleCDSSubstance saved;
    QString path = Folder;
    ASSERT_TRUE(saved.LoadDatabase(path, true, true, true));
    // With the filter off, Locate searches all names and not just those a filter lets through. The
    // same is done for the base table below.
    saved.PROName->SetFiltered(false);
    ASSERT_TRUE(saved.PROName->Locate(QStringLiteral("SubstanceName"), QStringLiteral("Testol")));
    // The id is read from the saved name record, so the check also proves that the name and the
    // base record belong together in the files.
    const QVariant id = saved.PROName->FieldByName(QStringLiteral("SubstancesId"))->Value();
    saved.PROBase->SetFiltered(false);
    ASSERT_TRUE(saved.PROBase->Locate(QStringLiteral("SUBSTANCESID"), id));
    EXPECT_DOUBLE_EQ(saved.PROBase->FieldByName(QStringLiteral("M"))->AsFloat(), 50.5);
}

TEST_F(PropertyDbEditorTest, SavingAfterTheSelectorMovedOnWritesTheSubstanceThatWasShown) {
    TProbe& f = Open();
    Show(QStringLiteral("Xylene"));
    TMCMSubstanceConstants* m = f.SCMSubstanceConstants1->GetMainCalcModuleProConst();
    m->M()->SetValue(100.5);
    ASSERT_TRUE(f.DataChanged());
    // The name table moves first; the changed substance is saved on the way.
    Answers = {mrYes};
    DB()->PROName->Locate(QStringLiteral("SubstanceName"), QStringLiteral("Glykol"));
    f.SaveSubstanceData();
    EXPECT_DOUBLE_EQ(Base(2, "M").toDouble(), 100.5);
    // Glykol is the current record of the name table when the save runs. Its unchanged 62.07 shows
    // that the write goes by the substance in the window and not by the table's position.
    EXPECT_DOUBLE_EQ(Base(6, "M").toDouble(), 62.07);
    EXPECT_FALSE(f.DataChanged());
}

TEST_F(PropertyDbEditorTest, LeavingAChangedSubstanceOrDatabaseAsksAndSavesWriteTheAuthorFields) {
    TProbe& f = Open();
    Show(QStringLiteral("Xylene"));
    TMCMSubstanceConstants* m = f.SCMSubstanceConstants1->GetMainCalcModuleProConst();
    // Xylene's stored value is 92.14. The change to 93 is what the question is about, and what No
    // has to take back.
    m->M()->SetValue(93.0);
    // Cancel keeps the substance, No drops the change.
    Answers = {mrCancel};
    // The result tells the caller whether it may go on: false after Cancel, with the change kept,
    // and true after No, with the stored value shown again.
    EXPECT_FALSE(f.QuerySaveSubstanceData(true));
    EXPECT_EQ(Messages.value(0), u"Daten des Stoffs \"Xylene\" speichern?");
    EXPECT_TRUE(f.DataChanged());
    Answers = {mrNo};
    EXPECT_TRUE(f.QuerySaveSubstanceData(false));
    EXPECT_FALSE(f.DataChanged());
    EXPECT_DOUBLE_EQ(double(m->M()->GetValue()), 92.14);

    // A user's save of the substance into the tables (the database stays
    // unsaved): the user's name, and the typed revisor.
    const QString user = YRKProcs::GetWindowsNetUserName();
    // Typed: marked as the user's before the text arrives.
    m->Revisor()->SetModified(true);
    m->Revisor()->SetText(QStringLiteral("Prüfer"));
    m->M()->SetValue(93.0);
    f.SaveSubstanceData();
    EXPECT_EQ(Base(2, "Editor"), QStringLiteral("Prüfer"));
    EXPECT_EQ(Base(2, "OriginalEditor"), user);
    EXPECT_EQ(Base(2, "COLLECTOR"), QStringLiteral("U"));
    EXPECT_TRUE(Base(2, "Modified").isValid());
    // The pointer m stays in use over the change of substance: the window has one calculation
    // module, which now carries Glykol's values.
    Show(QStringLiteral("Glykol"));
    m->M()->SetValue(62.5);
    f.SaveSubstanceData();
    // No revisor was typed this time, so Editor takes the user's name. For Xylene above the typed
    // text went there, and the user's name stood in OriginalEditor only.
    EXPECT_EQ(Base(6, "Editor"), user);

    // A maker's save: the company in all four fields; RHON stays.
    f.SetParKelvo(true);
    Show(QStringLiteral("Aniline"));
    m->M()->SetValue(78.2);
    f.SaveSubstanceData();
    for (const char* field : {"Author", "Editor", "OriginalAuthor", "OriginalEditor"})
        EXPECT_EQ(Base(1, field), QStringLiteral("Kelvo GmbH")) << field;
    // The collector mark follows the mode of the save: "F" for a maker's save, "U" for the user's
    // save above.
    EXPECT_EQ(Base(1, "COLLECTOR"), QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(Base(1, "RHON").toDouble(), 3.49);
    EXPECT_DOUBLE_EQ(Base(1, "M").toDouble(), 78.2);

    // Leaving the database asks to save it.
    Messages.clear();
    // The substances are saved into the tables by now, but the tables are not yet in the files. So
    // the question is about the database, not about a substance. Cancel stops the closing and No
    // lets it go on without saving.
    Answers = {mrCancel};
    EXPECT_FALSE(f.FormFluvonCloseQuery());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Aenderungen in der Stoffdatenbank sichern?")});
    Answers = {mrNo};
    EXPECT_TRUE(f.FormFluvonCloseQuery());
}

TEST_F(PropertyDbEditorTest, OutsideMakerModeLibrarySubstancesAndSolutionsAreReadOnly) {
    TProbe& f = Open();
    // The units start at -1, which means that none has been remembered. Dynamic viscosity is the
    // exception and starts at 1.
    EXPECT_EQ(f.DynamicViscosityUnit, 1);
    for (int unit : {f.TemperatureUnit, f.DensityUnit, f.PressureBarUnit, f.HeatConductivityUnit,
                     f.HeatCapacityUnit, f.CopyPropNo})
        EXPECT_EQ(unit, -1);
    struct TCase {
        const char* Substance;
        bool ReadOnly;
        bool Deletable;
        const char* Panel2;
    };
    // Read-only and deletable are separate rules. A solution such as Sole cannot be edited but can
    // be deleted; Water, from an outside library, allows neither. Xylene and Aniline allow both
    // and differ in the status panel, which marks the user's own substance.
    const TCase cases[] = {{"Sole", true, true, ""},
                           {"Water", true, false, ""},
                           {"Xylene", false, true, "Benutzer"},
                           {"Aniline", false, true, ""}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Substance);
        Show(QString::fromLatin1(c.Substance));
        EXPECT_EQ(f.FluidReadOnly(), c.ReadOnly);
        EXPECT_EQ(f.SCMSubstanceConstants1->GetReadOnly(), c.ReadOnly);
        EXPECT_EQ(f.ActionDeleteData->isEnabled(), c.Deletable);
        EXPECT_EQ(Status(f, 2), QString::fromLatin1(c.Panel2));
    }
    // A substance of the outside libraries stays whatever the command says.
    Show(QStringLiteral("Water"));
    // Showing a read-only substance is no change of it.
    EXPECT_FALSE(f.DataChanged());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    // A Yes is laid ready, so the substance would be lost if the command did ask. The empty
    // message list shows that it stops before any question.
    Answers = {mrYes};
    f.ActionDeleteDataExecute();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    EXPECT_TRUE(Base(7, "SUBSTANCESID").isValid());
    Show(QStringLiteral("Sole"));
    EXPECT_FALSE(Status(f, 1).isEmpty());
    f.SetParKelvo(true);
    // Shown again after the change of mode, so that the read-only state is read for a substance
    // opened in maker mode.
    Show(QStringLiteral("Sole"));
    EXPECT_FALSE(f.FluidReadOnly());
    Show(QStringLiteral("Water"));
    EXPECT_FALSE(f.FluidReadOnly());
    EXPECT_TRUE(f.ActionDeleteData->isEnabled());
    EXPECT_TRUE(f.ActionLink->isVisible());
    EXPECT_TRUE(f.ActionDebug->isVisible());
    // The command's visibility follows the mode at once; no substance has to be shown again in
    // between.
    f.SetParKelvo(false);
    EXPECT_FALSE(f.ActionLink->isVisible());
}

TEST_F(PropertyDbEditorTest, TheAliasGridColoursRowsByKindAndSetsTheMainAliasBold) {
    TProbe& f = Open();
    struct TCase {
        const char* Substance;
        const char* Row;
        bool Coloured;
        QColor Text, Back, SelText, SelBack;
        bool Bold;
    };
    // The colour depends on the kind of substance: one pair each for the user's own, a solution
    // and one of an outside library. Aniline is none of these and has no colours. Bold is
    // independent of that and marks the main alias, so it is found on an uncoloured row as well.
    const TCase cases[] = {
        {"Aniline", "Aminobenzene", false, {}, {}, {}, {}, false},
        {"Aniline", "Aniline", false, {}, {}, {}, {}, true},
        {"Xylene", "Xylene", true, Qt::black, QColor(0xE2EFDA), Qt::white, QColor(0x70AD47), true},
        {"Sole", "Sole", true, Qt::black, QColor(0xDDEBF7), Qt::white, QColor(0x5B9BD5), true},
        {"Water", "Water", true, Qt::black, QColor(0xFCE4D6), Qt::white, QColor(0xED7D31), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Row);
        Show(QString::fromLatin1(c.Substance));
        const int row = int(f.AliasNames().indexOf(QString::fromLatin1(c.Row)));
        // indexOf gives -1 for a name that is not listed. The test stops here rather than asking
        // for the colours of a row that does not exist.
        ASSERT_GE(row, 0);
        QColor text, back, selText, selBack;
        bool bold = false;
        const bool coloured = f.AliasRowColours(row, text, back, selText, selBack, bold);
        // Compared before the loop skips uncoloured rows, because bold is set for those too. The
        // four colours are compared only when the method has returned true.
        EXPECT_EQ(bold, c.Bold);
        ASSERT_EQ(coloured, c.Coloured);
        if (!coloured) continue;
        EXPECT_EQ(text, c.Text);
        EXPECT_EQ(back, c.Back);
        EXPECT_EQ(selText, c.SelText);
        EXPECT_EQ(selBack, c.SelBack);
    }
}

TEST_F(PropertyDbEditorTest, ChoosingAnotherNameAsksFirstAndCancelKeepsTheChangedSubstance) {
    TProbe& f = Open();
    Show(QStringLiteral("Xylene"));
    f.SCMSubstanceConstants1->GetMainCalcModuleProConst()->M()->SetValue(95.0);
    ASSERT_TRUE(f.DataChanged());
    Answers = {mrCancel};
    // This goes through the selector, as the user would. After Cancel the selector has to show the
    // old name again as well; otherwise its text and the constants below it would belong to
    // different substances.
    f.SelectName(QStringLiteral("Glykol"));
    EXPECT_EQ(Messages.value(0), u"Daten des Stoffs \"Xylene\" speichern?");
    EXPECT_EQ(f.SCMSubstanceConstants1->Identifier()->GetText(), u"Xylene");
    EXPECT_EQ(f.NameSelector->currentText(), u"Xylene");
    EXPECT_TRUE(f.DataChanged());
    Answers = {mrYes};
    f.SelectName(QStringLiteral("Glykol"));
    EXPECT_EQ(f.SCMSubstanceConstants1->Identifier()->GetText(), u"Glykol");
    // Yes saves before the change: record 2 holds 95 although the window already shows Glykol.
    EXPECT_DOUBLE_EQ(Base(2, "M").toDouble(), 95.0);
}

TEST_F(PropertyDbEditorTest, DeletingASubstanceAsksAndTakesItsNamesAndCurvesAlong) {
    TProbe& f = Open();
    Show(QStringLiteral("Aniline"));
    Answers = {mrNo};
    f.ActionDeleteDataExecute();
    EXPECT_EQ(Messages.value(0), u"Den Stoff \"Aniline\" aus der Stoffdatenbank loeschen?");
    EXPECT_TRUE(Base(1, "SUBSTANCESID").isValid());
    Answers = {mrYes};
    f.ActionDeleteDataExecute();
    EXPECT_FALSE(Base(1, "SUBSTANCESID").isValid());
    // Names and cross records are looked up by the deleted id. A record left there would point to
    // a substance that no longer exists.
    EXPECT_EQ(Rows(DB()->PROName, QStringLiteral("SubstancesId"), 1), 0);
    EXPECT_EQ(Rows(DB()->PROCross, QStringLiteral("SubstancesId"), 1), 0);
    // Water's shared density curve stays.
    EXPECT_EQ(Rows(DB()->PROCPoints, QStringLiteral("CURVEID"), 10), 2);
    EXPECT_FALSE(Selector().contains(QStringLiteral("Aniline")));
    // The deletion changes the tables in memory. The files still hold Aniline until the database
    // itself is saved, so that command has to be enabled.
    EXPECT_TRUE(f.ActionSaveDatabase->isEnabled());
}

// With no substance to show, the constants take no input: nothing typed
// there can end up as a substance of no name, and nothing asks to save one.
TEST_F(PropertyDbEditorTest, WithoutASubstanceTheConstantsTakeNoInputAndNothingAsksToSaveOne) {
    const QString empty = fDir.path() + QStringLiteral("/empty/");
    ASSERT_TRUE(QDir().mkpath(empty));
    {
        // The database is written with two languages and no substance at all. The block ends the
        // data module before a window opens the folder.
        TDataModuleCDSSubstance db;
        PropertyDbTest::Add(db.FluvonLanguages, {{"LANGUAGEID", 2}, {"LANGUAGETEXT", "Deutsch"}});
        PropertyDbTest::Add(db.FluvonLanguages, {{"LANGUAGEID", 3}, {"LANGUAGETEXT", "English"}});
        QString path = empty;
        ASSERT_TRUE(db.SaveDatabase(path, true, false, false));
    }
    // Both blocks below use the same check, since a window that never had a substance and one that
    // has lost its last must behave alike. It looks at the window's state and also at single
    // items, because a read-only window does not by itself prove that an item refuses input.
    const auto noInput = [](TProbe& F) {
        TMCMSubstanceConstants* m = F.SCMSubstanceConstants1->GetMainCalcModuleProConst();
        EXPECT_TRUE(F.FluidReadOnly());
        EXPECT_TRUE(F.SCMSubstanceConstants1->GetReadOnly());
        // The casts give the three items one common type, without which the braced list could not
        // be looped over.
        for (TCalcItem* item : {static_cast<TCalcItem*>(m->Tc()), static_cast<TCalcItem*>(m->M()),
                                static_cast<TCalcItem*>(m->Formula())})
            EXPECT_FALSE(item->GetCanModify()) << item->objectName().toStdString();
        EXPECT_FALSE(F.DataChanged());
    };
    {
        SCOPED_TRACE("an empty database");
        // The window is built here directly, as it has to open the empty folder prepared above.
        Form = std::make_unique<TProbe>();
        Form->Initialize(empty, false);
        noInput(*Form);
        EXPECT_FALSE(Form->ActionSaveDatabase->isEnabled());
        EXPECT_TRUE(Form->FormFluvonCloseQuery());
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
        // A new substance there takes its constants.
        Form->OnDialog = NameWith(QStringLiteral("Testol"));
        // Proves that the lock belongs to the missing substance and not to the database: as soon
        // as one exists, its constants can be changed.
        Form->ActionInsertDataExecute();
        EXPECT_EQ(Form->SCMSubstanceConstants1->Identifier()->GetText(), u"Testol");
        EXPECT_FALSE(Form->FluidReadOnly());
        EXPECT_TRUE(Form->SCMSubstanceConstants1->GetMainCalcModuleProConst()->Tc()->GetCanModify());
        // Destroyed here so that the next block starts with a window of its own.
        Form.reset();
    }
    // A database whose last substance is deleted: the deleted one is no
    // longer shown, and leaving asks about the database only.
    {
        SCOPED_TRACE("the last substance deleted");
        TProbe& f = Open();
        // Maker mode deletes the substances of the outside libraries too.
        f.SetParKelvo(true);
        // The database has seven substances, and each deletion makes another one current for the
        // next round. The fixed bound ends the loop even if a deletion fails, and the assertion
        // below then reports the names left over. The Yes is set anew in each round for that
        // round's question.
        for (int i = 0; i < 7 && DB()->PROName->RecordCount() > 0; ++i) {
            Answers = {mrYes};
            f.ActionDeleteDataExecute();
        }
        // The maker mode was needed for the deletions only. The check runs in the ordinary mode,
        // like the one on the empty database.
        f.SetParKelvo(false);
        ASSERT_EQ(DB()->PROName->RecordCount(), 0);
        noInput(f);
        // The formula is looked at because it would still show the last deleted substance if the
        // window had not been emptied.
        EXPECT_TRUE(f.SCMSubstanceConstants1->GetMainCalcModuleProConst()->Formula()->GetText().isEmpty());
        // The questions asked by the deletions are dropped, so the comparison below covers the
        // closing alone. A single message is allowed there, the one about the database.
        Messages.clear();
        Answers = {mrNo};
        EXPECT_TRUE(f.FormFluvonCloseQuery());
        EXPECT_EQ(Messages, QStringList{QStringLiteral("Aenderungen in der Stoffdatenbank sichern?")});
    }
}
