// Rupture discs typed in by hand: a series under a maker without any, a disc
// with its size and material, saved, and found by the rupture-disc
// selection over the saved database.
#include "tests/editors/rddb/RuptureDiscDbEditorFixture.h"

#include "editors/devices/fDeviceRecord.h"
#include "modules/rupturediscs/URDSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace fRuptureDiscDbEditorRecordsTest {

// Types into the editor of a field. A field whose editor is not a line edit fails the assertion,
// which ends only this helper.
void Type(TFormDeviceRecord& Form, const char* Field, const QString& Text) {
    auto* edit = qobject_cast<QLineEdit*>(Form.Editor(QString::fromLatin1(Field)));
    ASSERT_TRUE(edit) << Field;
    edit->setText(Text);
}

// Selects by the stored value and not by the text shown: 1 under DNID picks the entry "DN 50
// (2\")". findData returns -1 for a value not offered, which the assertion catches.
void Choose(TFormDeviceRecord& Form, const char* Field, const QVariant& Value) {
    auto* combo = qobject_cast<QComboBox*>(Form.Editor(QString::fromLatin1(Field)));
    ASSERT_TRUE(combo) << Field;
    const int i = combo->findData(Value);
    ASSERT_GE(i, 0) << Field;
    combo->setCurrentIndex(i);
}

// All entries of a combo box, including the blank one at the top. An editor of another kind gives
// an empty list.
QStringList Texts(TFormDeviceRecord& Form, const char* Field) {
    QStringList texts;
    if (auto* combo = qobject_cast<QComboBox*>(Form.Editor(QString::fromLatin1(Field))))
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    return texts;
}

// Reads one field through a cursor of its own, so the row the window stands on does not change.
// Only the first row matching the key is read. The text "<missing>" tells an absent row from a row
// whose field is undefined, and turns into 0 under toInt.
QVariant Stored(TClientDataSet* Table, const char* Key, int Id, const char* Field) {
    TClientDataSet c;
    c.CloneCursor(Table, true);
    c.SetFiltered(false);
    if (!c.Locate(QString::fromLatin1(Key), Id)) return QStringLiteral("<missing>");
    return c.FieldByName(QString::fromLatin1(Field))->Value();
}

} // namespace fRuptureDiscDbEditorRecordsTest

using namespace fRuptureDiscDbEditorRecordsTest;

// The steps build on each other: the series created first is the parent of the disc, the undo
// removes only the disc, and the disc typed in again is the one that is edited, saved and searched
// for.
TEST_F(RuptureDiscDbEditorTest, ASeriesAndADiscTypedInAreFoundByTheSelectionAfterSaving) {
    Open();
    ClickTree(QStringLiteral("Leer"));
    ASSERT_TRUE(Form->ActionNewSeries->isVisible());

    // "Neue Baureihe": nothing is written when the dialog is cancelled.
    QString title;
    // The handler captures by reference, so what it reads from the dialog can be checked after the
    // command has returned.
    Probe().OnDialog = [&](QDialog& D) {
        title = D.windowTitle();
        return int(QDialog::Rejected);
    };
    Form->ActionNewSeries->trigger();
    EXPECT_EQ(title, QStringLiteral("Neue Baureihe"));
    EXPECT_EQ(Rows(Db()->RDSeries), 5);

    Probe().OnDialog = [&](QDialog& D) {
        // Casting to a reference throws if the command opened another kind of dialog, so the
        // handler never works on a wrong form.
        auto& form = dynamic_cast<TFormDeviceRecord&>(D);
        EXPECT_EQ(qobject_cast<QLineEdit*>(form.Editor(QStringLiteral("SeriesName")))->text(),
                  QStringLiteral("Neue Baureihe"));
        Type(form, "SeriesName", QStringLiteral("Handserie"));
        // PressureUnit 2 is psi; the header check after the dialog shows that the grid has
        // switched to the new series.
        Choose(form, "PressureUnit", 2);
        qobject_cast<QCheckBox*>(form.Editor(QStringLiteral("Gas")))->setChecked(true);
        qobject_cast<QCheckBox*>(form.Editor(QStringLiteral("VacuumResistant")))->setChecked(true);
        // A decimal comma is accepted here and a point in pMax below; both have to reach the table
        // as the same kind of number.
        Type(form, "OperatingRatio", QStringLiteral("0,9"));
        form.accept();
        // accept() may refuse and leave the dialog open, so the form's own result is returned and
        // not a fixed Accepted.
        return form.result();
    };
    Form->ActionNewSeries->trigger();
    ASSERT_EQ(Rows(Db()->RDSeries), 6);
    const int series = Form->SeriesId();
    // One above the highest SeriesID of the fixture, 20.
    EXPECT_EQ(series, 21);
    EXPECT_EQ(Stored(Db()->RDSeries, "SeriesID", series, "ManufacturerID").toInt(), 3);
    EXPECT_EQ(Stored(Db()->RDSeries, "SeriesID", series, "SeriesName").toString(), "Handserie");
    // StandardID was not touched in the dialog, so 1 is its preset value; Liquid likewise stays
    // false.
    EXPECT_EQ(Stored(Db()->RDSeries, "SeriesID", series, "StandardID").toInt(), 1);
    EXPECT_EQ(Stored(Db()->RDSeries, "SeriesID", series, "PressureUnit").toInt(), 2);
    EXPECT_TRUE(Stored(Db()->RDSeries, "SeriesID", series, "Gas").toBool());
    EXPECT_FALSE(Stored(Db()->RDSeries, "SeriesID", series, "Liquid").toBool());
    EXPECT_TRUE(Stored(Db()->RDSeries, "SeriesID", series, "VacuumResistant").toBool());
    EXPECT_DOUBLE_EQ(Stored(Db()->RDSeries, "SeriesID", series, "OperatingRatio").toDouble(), 0.9);
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Leer/Handserie")));
    EXPECT_EQ(Header(Form->cxGrid1DBTableView1, QStringLiteral("pMaxE")),
              QStringLiteral("pMax[psi]"));

    // "Neue Berstscheibe": the DN list and the materials to choose from; OK
    // is refused while a limit is missing or no number.
    QStringList sizes, materials, problems;
    Probe().OnDialog = [&](QDialog& D) {
        auto& form = dynamic_cast<TFormDeviceRecord&>(D);
        title = form.windowTitle();
        sizes = Texts(form, "DNID");
        materials = Texts(form, "MaterialID");
        Choose(form, "DNID", 1);
        Choose(form, "MaterialID", 1);
        Type(form, "Type", QStringLiteral("Handtyp"));
        Type(form, "tMax", QStringLiteral("120"));
        Type(form, "pMin", QStringLiteral("1,5"));
        // pMax is still empty, so this attempt must be refused. Three attempts follow each other
        // in one dialog: missing, not a number, valid. Problem() is read after each and is empty
        // after the last.
        form.accept();
        problems << form.Problem();
        Type(form, "pMax", QStringLiteral("drei"));
        form.accept();
        problems << form.Problem();
        // Checked before the valid value is entered, since the third accept() sets the result to
        // Accepted.
        EXPECT_NE(form.result(), int(QDialog::Accepted));
        Type(form, "pMax", QStringLiteral("3.25"));
        form.accept();
        problems << form.Problem();
        return form.result();
    };
    Form->ActionNewDevice->trigger();
    EXPECT_EQ(title, QStringLiteral("Neue Berstscheibe"));
    EXPECT_EQ(sizes, (QStringList{"", "DN 50 (2\")"})) << "unset until chosen";
    EXPECT_EQ(materials, (QStringList{"", "Nickel"}));
    // The dialog asks for pressure in bar although this series is shown in psi, so 3.25 is stored
    // unchanged.
    EXPECT_EQ(problems, (QStringList{"\"pMax [bar]\" muss angegeben werden.",
                                     "\"pMax [bar]\" ist keine Zahl: drei", ""}));
    // One above the highest RDID of the fixture, 8.
    const int disc = 9;
    ASSERT_EQ(Stored(Db()->RDRuptureDiscs, "RDID", disc, "SeriesID").toInt(), series);
    EXPECT_EQ(Stored(Db()->RDRuptureDiscs, "RDID", disc, "DNID").toInt(), 1);
    // The size comes from the chosen row of the DN list: for standard 1 it is the 50.0 of DNValue
    // and not the 50.8 of ANSIDNValue.
    EXPECT_DOUBLE_EQ(Stored(Db()->RDRuptureDiscs, "RDID", disc, "DNValue").toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(Stored(Db()->RDRuptureDiscs, "RDID", disc, "DNOrigValue").toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(Stored(Db()->RDRuptureDiscs, "RDID", disc, "pMin").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(Stored(Db()->RDRuptureDiscs, "RDID", disc, "pMax").toDouble(), 3.25);
    // Maker mode was not switched on, and the new disc carries "U", like disc 1 of the fixture.
    EXPECT_EQ(Stored(Db()->RDRuptureDiscs, "RDID", disc, "Flag").toString(), "U");
    // Its material row carries the limits the selection filters on.
    EXPECT_EQ(Stored(Db()->RDMatCross, "RDID", disc, "MaterialID").toInt(), 1);
    // Series, tMax and pMax are repeated in the material row, so editing a disc has to update both
    // tables.
    EXPECT_EQ(Stored(Db()->RDMatCross, "RDID", disc, "SeriesID").toInt(), series);
    EXPECT_DOUBLE_EQ(Stored(Db()->RDMatCross, "RDID", disc, "tMax").toDouble(), 120.0);
    EXPECT_DOUBLE_EQ(Stored(Db()->RDMatCross, "RDID", disc, "pMax").toDouble(), 3.25);
    EXPECT_EQ(Column(Form->cxGrid1DBTableView1, QStringLiteral("Type")), QStringList{"Handtyp"});

    // One undo takes back the disc with its material row.
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(Stored(Db()->RDRuptureDiscs, "RDID", disc, "RDID"), QVariant("<missing>"));
    EXPECT_EQ(Stored(Db()->RDMatCross, "RDID", disc, "RDID"), QVariant("<missing>"));
    // The series was an earlier step with an undo point of its own, so it survives this undo.
    EXPECT_EQ(Rows(Db()->RDSeries), 6);

    // Typed again and edited: the edit shows what was stored.
    Probe().OnDialog = [&](QDialog& D) {
        auto& form = dynamic_cast<TFormDeviceRecord&>(D);
        Choose(form, "DNID", 1);
        Choose(form, "MaterialID", 1);
        Type(form, "tMax", QStringLiteral("120"));
        Type(form, "pMin", QStringLiteral("1,5"));
        Type(form, "pMax", QStringLiteral("3.25"));
        form.accept();
        return form.result();
    };
    // After the undo the number 9 is free again and is given to this disc, so the constant above
    // still fits.
    Form->ActionNewDevice->trigger();
    QString shownMaterial, shownMax;
    Probe().OnDialog = [&](QDialog& D) {
        auto& form = dynamic_cast<TFormDeviceRecord&>(D);
        title = form.windowTitle();
        shownMaterial = qobject_cast<QComboBox*>(form.Editor(QStringLiteral("MaterialID")))->currentText();
        shownMax = qobject_cast<QLineEdit*>(form.Editor(QStringLiteral("pMax")))->text();
        Type(form, "pMax", QStringLiteral("4"));
        form.accept();
        return form.result();
    };
    Form->ActionEditDevice->trigger();
    EXPECT_EQ(title, QStringLiteral("Berstscheibe bearbeiten"));
    EXPECT_EQ(shownMaterial, QStringLiteral("Nickel"));
    // The decimal separator of the display is left open; only the value matters.
    EXPECT_TRUE(shownMax == QStringLiteral("3.25") || shownMax == QStringLiteral("3,25"))
        << shownMax.toStdString();
    EXPECT_DOUBLE_EQ(Stored(Db()->RDMatCross, "RDID", disc, "pMax").toDouble(), 4.0);
    // The material row was updated in place: pMax is 4 and there is still one row, not an old and
    // a new one.
    EXPECT_EQ(Rows(Db()->RDMatCross, "RDID", disc), 1);

    // Saved, the selection over the database finds maker, series and disc.
    Form->ActionSaveDB->trigger();
    EXPECT_FALSE(Form->DBChanged());
    // A second module loads the files just written, so the selection sees only what reached the
    // disk and not the editor's tables in memory. It is declared before the selection, which keeps
    // a pointer to it, and is therefore destroyed after it.
    TDataModuleRuptureDiscsDB saved;
    QString path = Folder;
    ASSERT_TRUE(saved.LoadDatabase(path, true, true));
    TRDSelection selection(&saved);
    EXPECT_TRUE(selection.SuitableRD().contains(QStringLiteral("9")))
        << selection.SuitableRD().join(u' ').toStdString();
    // The cursors are placed from maker to series before the counts are read; with both set, the
    // one disc entered by hand is left in CDSBase.
    ASSERT_TRUE(selection.CDSManufacturer()->Locate(QStringLiteral("ManufacturerName"),
                                                     QStringLiteral("Leer")));
    ASSERT_TRUE(selection.CDSSeries()->Locate(QStringLiteral("SeriesName"),
                                               QStringLiteral("Handserie")));
    ASSERT_EQ(selection.CDSBase()->RecordCount(), 1);
    EXPECT_EQ(TRDSelection::Current(selection.CDSBase(), "RDID"), QStringLiteral("9"));
    EXPECT_EQ(selection.CDSMatCross()->RecordCount(), 1);
}

TEST_F(RuptureDiscDbEditorTest, AnEmptySizeOrMaterialListIsNamedInTheDiscDialog) {
    Open();
    for (TClientDataSet* t : {Db()->RDDNTable, Db()->RDMaterial}) {
        // A filter would hide rows from IsEmpty(), and the loop would end with some of them still
        // in the table.
        t->SetFiltered(false);
        while (!t->IsEmpty()) {
            t->First();
            t->Delete();
        }
    }
    ClickTree(QStringLiteral("Acme"), QStringLiteral("A-DIN"));
    QStringList hints;
    // The labels are looked up by object name. A missing one adds nothing, so the comparison below
    // fails instead of the handler crashing.
    Probe().OnDialog = [&](QDialog& D) {
        for (const char* name : {"DNIDHint", "MaterialIDHint"})
            if (auto* l = D.findChild<QLabel*>(QString::fromLatin1(name))) hints << l->text();
        return int(QDialog::Rejected);
    };
    Form->ActionNewDevice->trigger();
    // The order follows the names in the handler, size before material, and each text names the
    // command that fills the list.
    EXPECT_EQ(hints, (QStringList{
                         "Die DN-Liste ist leer; \"DN-Liste bearbeiten\" (Extras) fuellt sie.",
                         "Die Materialliste ist leer; \"Materialliste bearbeiten\" (Extras) "
                         "fuellt sie."}));
}
