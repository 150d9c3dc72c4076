// The name dialogs of the substance editor: the names of a new substance
// per language, a further alias, and the link of a duplicate to another
// substance, each over the database of the editor's tests.
#include "tests/editors/propertydb/PropertyDbEditorFixture.h"

#include "editors/PropertyDbEditor/fLinkSubstances.h"
#include "editors/PropertyDbEditor/fNewAlias.h"
#include "editors/PropertyDbEditor/fNewName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

TEST_F(PropertyDbEditorTest, NewNamesTakeTheEnglishNameWhereALanguageIsLeftEmpty) {
    TProbe& f = Open();
    TFormNewName d(f.DBLanguages(), f.UnfilteredNamesClone);
    EXPECT_EQ(d.windowTitle(), u"Stoffnamen");
    ASSERT_EQ(d.StringGridLanguages->rowCount(), 2);
    // The fallback language first.
    EXPECT_EQ(d.StringGridLanguages->item(0, 0)->text(), u"English");
    EXPECT_EQ(d.StringGridLanguages->item(1, 0)->text(), u"Deutsch");
    for (const char* blank : {"", "   "}) {
        d.cxEditEnglish->setText(QString::fromLatin1(blank));
        EXPECT_FALSE(d.ButtonOK->isEnabled()) << '"' << blank << '"';
    }
    d.SetInitialSubstanceName(QStringLiteral("Xylene"));
    EXPECT_TRUE(d.ButtonOK->isEnabled());
    EXPECT_EQ(d.StringGridLanguages->item(0, 1)->text(), u"Xylene");
    EXPECT_EQ(d.SubstanceNames(2), u"Xylene");
    d.SetSubstanceNames(2, QStringLiteral("Xylol"));
    EXPECT_EQ(d.SubstanceNames(2), u"Xylol");
    d.SetSubstanceNames(3, QStringLiteral("Xylenes"));
    EXPECT_EQ(d.cxEditEnglish->text(), u"Xylenes");

    struct TCase {
        const char* English;
        const char* German;
        const char* Warning; // empty: the check passes
    };
    const TCase cases[] = {
        {"Aniline", "Neu", "Der Name 'Aniline' existiert bereits in der Sprache English."},
        // An empty German cell takes the English name, which German has.
        {"Xylol", "", "Der Name 'Xylol' existiert bereits in der Sprache Deutsch."},
        // Exactly: another case passes.
        {"ANILINE", "anilin", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.English);
        Messages.clear();
        d.cxEditEnglish->setText(QString::fromLatin1(c.English));
        d.StringGridLanguages->item(1, 1)->setText(QString::fromLatin1(c.German));
        EXPECT_EQ(d.CheckSubstanceNames(), QString::fromLatin1(c.Warning).isEmpty());
        EXPECT_EQ(Messages.value(0), QString::fromLatin1(c.Warning));
    }
    // A failing check keeps the dialog open on OK; CanClose lets it close.
    d.cxEditEnglish->setText(QStringLiteral("Aniline"));
    d.show();
    d.accept();
    EXPECT_TRUE(d.isVisible());
    d.CanClose = true;
    d.accept();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(PropertyDbEditorTest, ANewAliasNeedsANameThatItsLanguageDoesNotHaveExactly) {
    TProbe& f = Open();
    Show(QStringLiteral("Xylene"));
    f.OnDialog = [this](QDialog& D) -> int {
        auto* a = qobject_cast<TFormNewAlias*>(&D);
        if (!a) return QDialog::Rejected;
        EXPECT_EQ(a->windowTitle(), u"Neuer Alias");
        EXPECT_EQ(a->LanguageId(), 3);
        EXPECT_EQ(a->SubstanceName(), u"New substance");
        a->SetSubstanceName(QStringLiteral("   "));
        EXPECT_FALSE(a->ButtonOK->isEnabled());
        a->SetSubstanceName(QStringLiteral("Aniline"));
        a->show();
        a->accept();
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(Messages.value(0), u"Der Name 'Aniline' existiert bereits in der Sprache English.");
        a->SetLanguageId(2);
        a->SetSubstanceName(QStringLiteral("Dimethylbenzol"));
        a->accept();
        EXPECT_FALSE(a->isVisible());
        return a->result();
    };
    f.ActionInsertAliasExecute();
    EXPECT_EQ(Names(2, 2), (QStringList{"Xylol", "Dimethylbenzol"}));
    // The window's own check ignores the case.
    Messages.clear();
    EXPECT_FALSE(f.AddSubstanceName(QStringLiteral("XYLENE"), 2, 3));
    EXPECT_EQ(Messages.value(0), u"XYLENE existiert bereits");
}

TEST_F(PropertyDbEditorTest, TheLinkListFollowsTheFormulaOrTheManufacturerAndOkNeedsAChoice) {
    TProbe& f = Open();
    f.SetLanguageFilter(false);
    struct TCase {
        const char* Shown;
        int Sid;
        QStringList Listed;
    };
    const TCase cases[] = {
        // Same formula C6H7N.
        {"Nur Deutsch", 3, {"Aminobenzene", "Anilin", "Aniline"}},
        // No formula: the same manufacturer.
        {"Glykol", 6, {"Salzlake", "Sole"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shown);
        Show(QString::fromUtf8(c.Shown));
        TFormLinkSubstances d(DB());
        d.SetSID(c.Sid);
        EXPECT_TRUE(d.FormulaFilter());
        EXPECT_TRUE(d.ButtonForward->isEnabled());
        EXPECT_EQ(d.ListedNames(), c.Listed);
        d.SetFormulaFilter(false);
        EXPECT_FALSE(d.ButtonBack->isEnabled());
        // Every name but those of the substance to be replaced.
        EXPECT_EQ(d.ListedNames().size(), Rows(DB()->PROName) - 1);
        EXPECT_FALSE(d.ListedNames().contains(QString::fromUtf8(c.Shown)));
    }

    // OK without a choice deletes nothing.
    f.SetParKelvo(true);
    Show(QStringLiteral("Nur Deutsch"));
    const int names = Rows(DB()->PROName), bases = Rows(DB()->PROBase);
    f.OnDialog = [](QDialog& D) {
        D.accept();
        return D.result();
    };
    f.ActionLinkExecute();
    EXPECT_EQ(f.Dialogs, QStringList{QStringLiteral("TFormLinkSubstances")});
    EXPECT_EQ(Rows(DB()->PROName), names);
    EXPECT_EQ(Rows(DB()->PROBase), bases);

    // A choice: the duplicate goes and its name joins the chosen substance.
    f.OnDialog = [](QDialog& D) {
        auto* l = qobject_cast<TFormLinkSubstances*>(&D);
        const QList<QListWidgetItem*> found =
            l->DBLookupListBox1->findItems(QStringLiteral("Aniline"), Qt::MatchExactly);
        l->DBLookupListBox1->setCurrentItem(found.value(0));
        D.accept();
        return D.result();
    };
    f.ActionLinkExecute();
    EXPECT_FALSE(Base(3, "SUBSTANCESID").isValid());
    EXPECT_EQ(Names(1, 3), (QStringList{"Aniline", "Aminobenzene", "Nur Deutsch"}));
    EXPECT_EQ(f.SubID(), 1);
}
