// Actuators typed in by hand: a series and an actuator through the record
// dialog, read by the actuated-valve calculation's actuator description and
// kept by a save.
#include "tests/editors/devicedb/DeviceDbEditorFixture.h"

#include "editors/devices/fDeviceRecord.h"
#include "modules/actuatedvalves/UDBActValveActuatorInterface.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace fDeviceDbExplorerRecordsTest {

// An editor window whose record dialog is filled in by the test. OnRecord calls accept or reject
// on the dialog itself, and the result found there afterwards is what the command acts on, so the
// dialog's own checks run just as they would for a user.
template <class TBase>
class TRecordProbe : public TBase {
public:
    // Fills the record dialog; cancelled without it.
    std::function<void(TFormDeviceRecord&)> OnRecord;
    int ExecuteDialog(QDialog& Dialog) override {
        auto* record = dynamic_cast<TFormDeviceRecord*>(&Dialog);
        // Any other dialog is cancelled too, so an unexpected one cannot block the test.
        if (!record || !OnRecord) return int(QDialog::Rejected);
        OnRecord(*record);
        return record->result();
    }
};

// qobject_cast gives null both for a field without an editor and for an editor of another kind,
// and either fails here with the field's name. The assertion leaves only this helper, not the
// calling test.
void Type(TFormDeviceRecord& Form, const char* Field, const QString& Text) {
    auto* edit = qobject_cast<QLineEdit*>(Form.Editor(QString::fromLatin1(Field)));
    ASSERT_TRUE(edit) << Field;
    edit->setText(Text);
}

// Picks the entry by its stored value and not by its text, so the tests do not depend on the
// wording. A value that is not offered gives index -1 and fails.
void Choose(TFormDeviceRecord& Form, const char* Field, int Value) {
    auto* combo = qobject_cast<QComboBox*>(Form.Editor(QString::fromLatin1(Field)));
    ASSERT_TRUE(combo) << Field;
    const int i = combo->findData(Value);
    ASSERT_GE(i, 0) << Field;
    combo->setCurrentIndex(i);
}

// A field without a combo box gives an empty list, which differs from a combo box that offers only
// its blank entry.
QStringList Texts(TFormDeviceRecord& Form, const char* Field) {
    QStringList texts;
    if (auto* combo = qobject_cast<QComboBox*>(Form.Editor(QString::fromLatin1(Field))))
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    return texts;
}

// Looks the record up by key in a clone without a filter, so it is found whichever series the
// window shows. The raw value is returned, so that a null field can be told from 0.
QVariant Stored(TClientDataSet* Table, const char* Key, int Id, const char* Field) {
    TClientDataSet c;
    c.CloneCursor(Table, true);
    c.SetFiltered(false);
    if (!c.Locate(QString::fromLatin1(Key), Id)) return QStringLiteral("<missing>");
    return c.FieldByName(QString::fromLatin1(Field))->Value();
}

int Rows(TClientDataSet* Table) {
    TClientDataSet c;
    c.CloneCursor(Table, true);
    c.SetFiltered(false);
    return c.RecordCount();
}

} // namespace fDeviceDbExplorerRecordsTest

using namespace fDeviceDbExplorerRecordsTest;

TEST_F(DeviceDbEditorTest, APneumaticActuatorTypedInIsReadByTheActuatedValveCalculation) {
    auto& form = Open<TRecordProbe<TFormAVActuatorExplorer>>();
    TDataModuleAVActuator* db = DMAVActuator::DataModuleAVActuator();
    ClickTree(QStringLiteral("Pneuma"));
    ASSERT_TRUE(form.ActionNewSeries->isVisible());
    EXPECT_EQ(form.ActionNewDevice->text(), QStringLiteral("Neuer Antrieb"));
    form.OnRecord = [](TFormDeviceRecord& D) {
        Type(D, "SeriesName", QStringLiteral("Handreihe"));
        Choose(D, "SerActing", 1);
        Choose(D, "SerDrive", 1);
        Choose(D, "SerATypeID", 2);
        D.accept();
    };
    form.ActionNewSeries->trigger();
    // The fixture has series 1 and 2, so the new one gets 3, and the window has moved on to it.
    // The next command relies on that, as it adds its actuator to the current series.
    ASSERT_EQ(form.SeriesId(), 3);
    EXPECT_EQ(Stored(db->FAVActSeries, "SID", 3, "MID").toInt(), 1);
    EXPECT_EQ(Stored(db->FAVActSeries, "SID", 3, "SeriesName").toString(), "Handreihe");
    EXPECT_TRUE(TreeRows().contains(QStringLiteral("Pneuma/Handreihe")));

    form.OnRecord = [](TFormDeviceRecord& D) {
        Type(D, "Model", QStringLiteral("H 1"));
        // A comma is accepted as the decimal sign: "12,5" must be read as 12.5. The electric
        // actuator's test types "7.5" for the other form.
        Type(D, "STS", QStringLiteral("12,5"));
        Type(D, "Apmin", QStringLiteral("3"));
        D.accept();
    };
    form.ActionNewDevice->trigger();
    // Neither series nor maker was typed in; both come from the selection in the tree, as do the
    // flag "U" and today's date from the command.
    EXPECT_EQ(Stored(db->FAVActuator, "AID", 3, "SID").toInt(), 3);
    EXPECT_EQ(Stored(db->FAVActuator, "AID", 3, "MID").toInt(), 1);
    EXPECT_EQ(Stored(db->FAVActuator, "AID", 3, "Flag").toString(), "U");
    EXPECT_EQ(Stored(db->FAVActuator, "AID", 3, "Created").toDate(), QDate::currentDate());
    // The style of its series, as the calculation reads it from the actuator.
    EXPECT_EQ(Stored(db->FAVActuator, "AID", 3, "Acting").toInt(), 1);
    // The values were chosen for the series, as SerActing 1 and SerATypeID 2, and must have been
    // copied into the actuator's own fields.
    EXPECT_EQ(Stored(db->FAVActuator, "AID", 3, "ATypeID").toInt(), 2);

    tActuatorDescription read;
    // Finds the actuator the way the calculation does, with maker 1, series 3 and actuator 3 and
    // their names. This shows that a record typed in by hand is complete enough for that reader.
    read.LocateModel(1, 3, 3, QStringLiteral("Pneuma"), QStringLiteral("Handreihe"),
                     QStringLiteral("H 1"));
    ASSERT_TRUE(read.GetModelFound());
    EXPECT_EQ(read.GetModel(), QStringLiteral("H 1"));
    EXPECT_DOUBLE_EQ(double(read.GetSTS()), 12.5);
    EXPECT_DOUBLE_EQ(double(read.GetApmin()), 3.0);
    EXPECT_EQ(read.GetActing(), 1);
    EXPECT_EQ(read.GetDrive(), 1);

    // The program finds a series by its maker and name, an actuator by its
    // series and model: a name taken is refused, the record's own is not.
    QString problem;
    form.OnRecord = [&](TFormDeviceRecord& D) {
        // Lower case and a trailing blank must not get round the check: "h 1 " counts as the
        // existing "H 1". The message quotes the text without the blank.
        Type(D, "Model", QStringLiteral("h 1 "));
        D.accept();
        problem = D.Problem();
    };
    form.ActionNewDevice->trigger();
    EXPECT_EQ(problem, QStringLiteral("Die Baureihe Handreihe hat schon h 1."));
    form.OnRecord = [&](TFormDeviceRecord& D) {
        // The model name stays "H 1", which is taken by this very record. The check has to leave
        // the edited record out, or no actuator could be edited without renaming it.
        Type(D, "STS", QStringLiteral("13"));
        D.accept();
        problem = D.Problem();
    };
    form.ActionEditDevice->trigger();
    EXPECT_EQ(problem, QString());
    EXPECT_DOUBLE_EQ(Stored(db->FAVActuator, "AID", 3, "STS").toDouble(), 13.0);
    form.OnRecord = [&](TFormDeviceRecord& D) {
        // Series names are compared without regard to case as well, so "feder" collides with
        // "Feder" of the same maker.
        Type(D, "SeriesName", QStringLiteral("feder"));
        D.accept();
        problem = D.Problem();
    };
    form.ActionNewSeries->trigger();
    EXPECT_EQ(problem, QStringLiteral("Der Hersteller Pneuma hat schon eine Baureihe feder."));
    EXPECT_EQ(fDeviceDbExplorerRecordsTest::Rows(db->FAVActSeries), 3);

    // A double-acting series offers no spring torques.
    ClickTree(QStringLiteral("Pneuma"), QStringLiteral("Doppel"));
    // Starts as true, so false at the end also proves that the dialog was opened and the callback
    // ran.
    bool springs = true;
    form.OnRecord = [&](TFormDeviceRecord& D) {
        springs = D.Editor(QStringLiteral("STS")) != nullptr;
        D.reject();
    };
    form.ActionNewDevice->trigger();
    EXPECT_FALSE(springs);

    form.ActionSaveDB->trigger();
    TDataModuleAVActuator saved;
    QString path = Folder;
    // A second module loads the files from the folder, so the checks below see what was written to
    // disk and not what the window holds in memory.
    ASSERT_TRUE(saved.LoadDatabase(path, true, true));
    EXPECT_EQ(Stored(saved.FAVActuator, "AID", 3, "Model").toString(), "H 1");
    EXPECT_EQ(Stored(saved.FAVActSeries, "SID", 3, "SeriesName").toString(), "Handreihe");
}

TEST_F(DeviceDbEditorTest, AnElectricActuatorNeedsItsModelAndPowerSupplyAndIsEditedInPlace) {
    auto& form = Open<TRecordProbe<TFormAVEActuatorExplorer>>();
    TDataModuleEActuator* db = DMElAct::DataModuleEActuator();
    ClickTree(QStringLiteral("Elektro"), QStringLiteral("BM"));
    QStringList problems;
    // One dialog, three attempts: a refused accept leaves it open with its entries, and Problem
    // tells the reason. The missing power supply comes first, then the text that is no number, and
    // the third attempt gives an empty problem.
    form.OnRecord = [&](TFormDeviceRecord& D) {
        Type(D, "Model", QStringLiteral("BM 2"));
        D.accept();
        problems << D.Problem();
        Choose(D, "PowerSupply", 3);
        Type(D, "MaxVolt", QStringLiteral("24"));
        Type(D, "MinOpT50", QStringLiteral("x"));
        D.accept();
        problems << D.Problem();
        Type(D, "MinOpT50", QStringLiteral("7.5"));
        D.accept();
        problems << D.Problem();
    };
    form.ActionNewDevice->trigger();
    EXPECT_EQ(problems, (QStringList{"\"AC/DC\" muss angegeben werden.",
                                     "\"Min. Stellzeit 50 Hz [s]\" ist keine Zahl: x", ""}));
    // Despite three calls of accept there is one new record, with key 4 after the fixture's three.
    EXPECT_EQ(Stored(db->FAEActuator, "EID", 4, "SID").toInt(), 2);
    EXPECT_EQ(Stored(db->FAEActuator, "EID", 4, "MID").toInt(), 1);
    EXPECT_EQ(Stored(db->FAEActuator, "EID", 4, "PowerSupply").toInt(), 3);
    EXPECT_DOUBLE_EQ(Stored(db->FAEActuator, "EID", 4, "MinOpT50").toDouble(), 7.5);
    // The grid shows series BM only, now with the new actuator; the two AM models stay out.
    EXPECT_EQ(Column(form.cxGrid1DBTableView1, QStringLiteral("Model")),
              (QStringList{"BM 1", "BM 2"}));

    // "Antrieb bearbeiten" on the new one; cancelled, nothing changes.
    QString shownModel;
    form.OnRecord = [&](TFormDeviceRecord& D) {
        shownModel = qobject_cast<QLineEdit*>(D.Editor(QStringLiteral("Model")))->text();
        Type(D, "Model", QStringLiteral("BM 3"));
        D.reject();
    };
    form.ActionEditDevice->trigger();
    // The dialog opens on "BM 2", so the new record became the current one and not the first row
    // of the grid.
    EXPECT_EQ(shownModel, QStringLiteral("BM 2"));
    EXPECT_EQ(Stored(db->FAEActuator, "EID", 4, "Model").toString(), "BM 2");
    form.OnRecord = [&](TFormDeviceRecord& D) {
        // Emptying a number field has to store null. A 0 would be a real value to whoever reads
        // the record.
        Type(D, "MaxVolt", QString());
        D.accept();
    };
    form.ActionEditDevice->trigger();
    EXPECT_FALSE(Stored(db->FAEActuator, "EID", 4, "MaxVolt").isValid()) << "emptied, not 0";
    EXPECT_EQ(Stored(db->FAEActuator, "EID", 4, "EID").toInt(), 4) << "no second record";
    // Saving the edit set one undo point of its own, so a single undo brings back 24 and leaves
    // the record in place.
    form.ActionUndoMain->trigger();
    EXPECT_DOUBLE_EQ(Stored(db->FAEActuator, "EID", 4, "MaxVolt").toDouble(), 24.0);
}

TEST_F(DeviceDbEditorTest, AnActuatedValveTypedInTakesItsSizeAndClassFromTheListsOfItsStandard) {
    auto& form = Open<TRecordProbe<TFormAVValveExplorer>>();
    TDataModuleActValve* db = DMActValve::DataModuleActValve();
    ClickTree(QStringLiteral("Leer"));
    // The callback refers to Name and Standard by reference, and both end with this call. That
    // works because the action is triggered in here; each later dialog needs an OnRecord of its
    // own.
    const auto series = [&](const QString& Name, int Standard) {
        form.OnRecord = [&](TFormDeviceRecord& D) {
            Type(D, "SeriesName", Name);
            Choose(D, "StandardID", Standard);
            Choose(D, "ValveTypeID", 4);
            D.accept();
        };
        form.ActionNewSeries->trigger();
    };
    // An ANSI series: the sizes in inches; no pressure class of its
    // standard, which the dialog names, and OK is refused.
    series(QStringLiteral("Handkugel"), 2);
    QStringList sizes, classes, problems;
    QString hint;
    form.OnRecord = [&](TFormDeviceRecord& D) {
        sizes = Texts(D, "DNID");
        classes = Texts(D, "PNID");
        if (auto* l = D.findChild<QLabel*>(QStringLiteral("PNIDHint"))) hint = l->text();
        // With the size chosen, the pressure class is the only required entry left, so the refusal
        // can be traced to it alone.
        Choose(D, "DNID", 1);
        D.accept();
        problems << D.Problem();
    };
    form.ActionNewDevice->trigger();
    EXPECT_EQ(form.ActionNewDevice->text(), QStringLiteral("Neues Ventil"));
    // The size records belong to standard 1 but are offered here under their inch names, from
    // small to large, 1" before 2". The blank first entry means nothing is chosen yet.
    EXPECT_EQ(sizes, (QStringList{"", "1\"", "2\""}));
    EXPECT_EQ(classes, QStringList{""});
    EXPECT_EQ(hint, QStringLiteral("Die PN-Liste ist leer; \"PN-Liste bearbeiten\" (Extras) fuellt sie."));
    EXPECT_EQ(problems, QStringList{"\"Nenndruckstufe\" muss angegeben werden."});
    // The refused dialog left no half-filled valve behind.
    EXPECT_EQ(fDeviceDbExplorerRecordsTest::Rows(db->FAVValve), 5);

    // A DIN series: PN 16; the valve with its maker, size and class values.
    series(QStringLiteral("Handklappe"), 1);
    // The key is taken from the window and not written as a number, because the two new series are
    // not the subject of this test.
    const int id = form.SeriesId();
    form.OnRecord = [&](TFormDeviceRecord& D) {
        sizes = Texts(D, "DNID");
        Choose(D, "DNID", 2);
        Choose(D, "PNID", 1);
        Type(D, "SeatMaterial", QStringLiteral("PTFE"));
        Type(D, "DpMax", QStringLiteral("10"));
        D.accept();
    };
    form.ActionNewDevice->trigger();
    EXPECT_EQ(sizes, (QStringList{"", "DN 25", "DN 50"}));
    ASSERT_EQ(fDeviceDbExplorerRecordsTest::Rows(db->FAVValve), 6);
    EXPECT_EQ(Stored(db->FAVValve, "VID", 6, "VMID").toInt(), 3);
    EXPECT_EQ(Stored(db->FAVValve, "VID", 6, "VSID").toInt(), id);
    // Only the list entries were chosen. The numbers are copied from their records: size 2 gives
    // 25 and class 1 gives 16.
    EXPECT_DOUBLE_EQ(Stored(db->FAVValve, "VID", 6, "DNValue").toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(Stored(db->FAVValve, "VID", 6, "PNValue").toDouble(), 16.0);
    EXPECT_EQ(Column(form.cxGrid1DBTableView1, QStringLiteral("DNDIN")), QStringList{"DN 25"});

    tActValveDescription read;
    // Looks the valve up as the calculation does, by keys and displayed names together, so the
    // stored texts and values have to agree with what that reader expects.
    read.LocateValve(3, id, 6, QStringLiteral("Leer"), QStringLiteral("Handklappe"),
                     QStringLiteral("PN 16"), QStringLiteral("DN 25"), QStringLiteral("PTFE"),
                     QString());
    EXPECT_TRUE(read.GetValveFound());
    EXPECT_DOUBLE_EQ(double(read.GetDNValue()), 25.0);
    EXPECT_DOUBLE_EQ(double(read.GetPNValue()), 16.0);
}
