#include "RiSettingsFixture.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/FloatFormat.h"
#include "base/settings/Fluvon.Options.IniFiles.h"
#include "modulebase/fEditRiWeightFactors.h"
#include "modulebase/uReliability.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QValidator>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using uReliability::cDefaultTables;
using uReliability::CurrentTables;

// The dialog with a file dialog that answers with a given file name.
class TTestRiWeightFactors : public TfEditRiWeightFactors {
public:
    QString Answer;
    int FileDialogs = 0;

protected:
    QString ExecuteFileDialog(QFileDialog&) override {
        ++FileDialogs;
        return Answer;
    }
};

bool Near(Extended a, Extended b) {
    return std::fabs(a - b) <= 1e-13L * std::max<Extended>(1, std::fabs(b));
}

template <class TArray> bool NearAll(const TArray& a, const TArray& b) {
    auto j = std::begin(b);
    for (auto i = std::begin(a); i != std::end(a); ++i, ++j)
        if (!Near(*i, *j)) return false;
    return true;
}

bool NearPoly(const tRiPoly& a, const tRiPoly& b) {
    return a.Used == b.Used && NearAll(a.c, b.c);
}

// The tables agree up to the last digits of their number texts.
bool NearTables(const tRiTables& a, const tRiTables& b) {
    bool ok = NearAll(a.RiWeight, b.RiWeight) && NearAll(a.RigWeight, b.RigWeight) &&
              NearAll(a.RigTriggers, b.RigTriggers) && NearPoly(a.RiLpAePolyHRD, b.RiLpAePolyHRD) &&
              NearPoly(a.RiLpAePolyFTO, b.RiLpAePolyFTO) &&
              NearPoly(a.RiLpAePolyFTC, b.RiLpAePolyFTC) && NearPoly(a.RiHDPPoly, b.RiHDPPoly) &&
              NearPoly(a.RigLpAePolySTD, b.RigLpAePolySTD) &&
              NearPoly(a.RigLpAePolyHD, b.RigLpAePolyHD);
    for (std::size_t row = 0; row < a.RiTriggers.size(); ++row)
        ok = ok && NearAll(a.RiTriggers[row], b.RiTriggers[row]);
    const tRiMitigate& m = a.RiMitigate;
    const tRiMitigate& n = b.RiMitigate;
    ok = ok && Near(m.HardCav, n.HardCav) && Near(m.HeavyDuty, n.HeavyDuty) &&
         Near(m.MultiStage, n.MultiStage) && Near(m.Special, n.Special) &&
         Near(m.HardFlashV, n.HardFlashV) && Near(m.HardFlashP, n.HardFlashP) &&
         Near(m.StraightIn, n.StraightIn) && Near(m.AngleFlash, n.AngleFlash) &&
         Near(m.Standard, n.Standard) && Near(m.FlashNoPipe, n.FlashNoPipe) &&
         Near(m.Ceramic, n.Ceramic);
    return ok && Near(a.RigMitigate.Hard, b.RigMitigate.Hard) &&
           Near(a.RigMitigate.Ceramic, b.RigMitigate.Ceramic);
}

// Tables that differ from the defaults in every table.
tRiTables ChangedTables() {
    tRiTables t = cDefaultTables;
    t.RiWeight[riCAV] = 0.75L;
    t.RiWeight[riPOWER] = 0;
    t.RigWeight[rigSPL] = 1.25L;
    t.RiMitigate.Ceramic = 0.65L;
    t.RigMitigate.Hard = 0.9L;
    t.RiLpAePolyHRD.c = {1, 2, 3, 4, 5};
    t.RiLpAePolyFTO.c = {0.5L, 0, 0, 0, 0};
    t.RiLpAePolyFTC.c = {0, 0.25L, 0, 0, 0};
    t.RiHDPPoly.Used = true;
    t.RiHDPPoly.c[4] = 0.00001L;
    t.RigLpAePolySTD.c[0] = 7;
    t.RigLpAePolyHD.c[1] = 0.3L;
    t.RiTriggers[3][4] = 88;
    t.RigTriggers[rigMaxT] = 450;
    return t;
}

// Runs Action on the modal weight-factor dialog once it shows.
void OnDialog(std::function<void(TfEditRiWeightFactors&)> Action) {
    QTimer::singleShot(0, [Action] {
        if (auto* form = qobject_cast<TfEditRiWeightFactors*>(QApplication::activeModalWidget()))
            Action(*form);
    });
}

class RiWeightFactorsDialog : public RiSettingsTest {
protected:
    void SetUp() override {
        RiSettingsTest::SetUp();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Boxes.append(c.Text);
            Types.push_back(c.DlgType);
            return mrOk;
        });
    }
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook({});
        RiSettingsTest::TearDown();
    }

    QStringList Boxes;
    std::vector<TMsgDlgType> Types;
};

TEST_F(RiWeightFactorsDialog, FormHasItsCaptionSizesButtonsAndPages) {
    TfEditRiWeightFactors form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ri - Factors and Triggers"));
    EXPECT_EQ(form.SavePos(), spNever);
    EXPECT_EQ(form.SaveSize(), ssNever);
    EXPECT_EQ(form.minimumWidth(), 540);
    EXPECT_EQ(form.maximumWidth(), 540);
    EXPECT_EQ(form.minimumHeight(), 256);
    EXPECT_EQ(form.maximumHeight(), 912);
    ASSERT_EQ(form.PageControl()->count(), 2);
    EXPECT_EQ(form.PageControl()->tabText(0), QStringLiteral("Fluessigkeit"));
    EXPECT_EQ(form.PageControl()->tabText(1), QStringLiteral("Gas"));
    EXPECT_EQ(form.ButtonOpen()->text(), QStringLiteral("Oeffnen"));
    EXPECT_EQ(form.ButtonSave()->text(), QStringLiteral("Speichern"));
    EXPECT_EQ(form.ButtonStandard()->text(), QStringLiteral("Standard"));
    EXPECT_EQ(form.ButtonOK()->text(), QStringLiteral("OK"));
    EXPECT_EQ(form.ButtonCancel()->text(), QStringLiteral("Abbrechen"));
    EXPECT_TRUE(form.ButtonOK()->isDefault());
    for (QFileDialog* dialog : {form.OpenDialog(), form.SaveDialog()}) {
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("ini"));
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("ini (*.ini)")});
    }
    EXPECT_EQ(form.SaveDialog()->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(form.OpenDialog()->acceptMode(), QFileDialog::AcceptOpen);
}

TEST_F(RiWeightFactorsDialog, TheGasFlagOpensTheGasPage) {
    TfEditRiWeightFactors form;
    form.SetIsGas(true);
    EXPECT_TRUE(form.IsGas());
    EXPECT_EQ(form.PageControl()->currentWidget(), form.PageGas());
    form.SetIsGas(false);
    EXPECT_EQ(form.PageControl()->currentWidget(), form.PageLiquid());

    bool onGas = false;
    OnDialog([&](TfEditRiWeightFactors& f) {
        onGas = f.PageControl()->currentWidget() == f.PageGas();
        f.reject();
    });
    bool changed = true;
    fEditRiWeightFactors::EditWeightFactors(changed, true);
    EXPECT_TRUE(onGas);
    EXPECT_TRUE(changed) << "cancelled: the flag is left alone";

    bool onLiquid = false;
    OnDialog([&](TfEditRiWeightFactors& f) {
        onLiquid = f.PageControl()->currentWidget() == f.PageLiquid();
        f.reject();
    });
    fEditRiWeightFactors::EditWeightFactors(changed, false);
    EXPECT_TRUE(onLiquid);
}

TEST_F(RiWeightFactorsDialog, SetAndGetTablesRoundTrip) {
    TfEditRiWeightFactors form;
    const tRiTables tables = ChangedTables();
    form.SetRiTables(tables);
    EXPECT_TRUE(NearTables(form.GetRiTables(), tables));
    EXPECT_EQ(form.EditRiWeight(riCAV)->text(), QStringLiteral("0.75"));
    EXPECT_EQ(form.EditPoly(prHRD, 4)->text(), QStringLiteral("5"));
    EXPECT_TRUE(form.CheckPoly(prHDP)->isChecked());
    form.CheckPoly(prHDP)->setChecked(false);
    EXPECT_FALSE(form.RiHDPPoly().Used);
    EXPECT_TRUE(form.RiLpAePolyHRD().Used);

    form.SetRiTables(cDefaultTables);
    tRiTables defaults = cDefaultTables;
    defaults.RiWeight[riPOWER] = 0;
    EXPECT_TRUE(NearTables(form.GetRiTables(), defaults));
}

TEST_F(RiWeightFactorsDialog, StandardThenCancelChangesNeitherTablesNorSettings) {
    CurrentTables() = ChangedTables();
    bool changed = false;
    uReliability::WriteToRegistry(changed, nullptr, QString());
    ASSERT_TRUE(changed);
    const QString storedWeights = Stored(QStringLiteral("Ri Weight Factors"));
    ASSERT_NE(storedWeights, QStringLiteral("<none>"));

    bool showedDefaults = false;
    OnDialog([&](TfEditRiWeightFactors& f) {
        EXPECT_EQ(f.EditRiWeight(riCAV)->text(), QStringLiteral("0.75"));
        f.ButtonStandard()->click();
        showedDefaults = f.EditRiWeight(riCAV)->text() == QStringLiteral("0.5");
        EXPECT_EQ(CurrentTables().RiWeight[riCAV], 0.75L) << "untouched until OK";
        f.ButtonCancel()->click();
    });
    changed = true;
    fEditRiWeightFactors::EditWeightFactors(changed, false);
    EXPECT_TRUE(showedDefaults);
    EXPECT_EQ(CurrentTables().RiWeight[riCAV], 0.75L);
    EXPECT_EQ(Stored(QStringLiteral("Ri Weight Factors")), storedWeights);
}

TEST_F(RiWeightFactorsDialog, OkStoresTheShownTables) {
    OnDialog([](TfEditRiWeightFactors& f) {
        f.EditRiWeight(riCAV)->setText(QStringLiteral("0,8"));
        f.EditRigTrigger(rigMaxT)->setText(QStringLiteral("420"));
        f.ButtonOK()->click();
    });
    bool changed = false;
    fEditRiWeightFactors::EditWeightFactors(changed, false);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(Near(CurrentTables().RiWeight[riCAV], 0.8L));
    EXPECT_EQ(CurrentTables().RigTriggers[rigMaxT], 420);
    EXPECT_NE(Stored(QStringLiteral("Ri Weight Factors")), QStringLiteral("<none>"));
    EXPECT_NE(Stored(QStringLiteral("Ri Triggers Gas")), QStringLiteral("<none>"));
    EXPECT_EQ(Stored(QStringLiteral("Ri Mitigation Factors")), QStringLiteral("<none>"))
        << "a table at its defaults is not stored";

    // Unchanged a second time: the stored texts stay; the tables at their
    // defaults find no stored value, which counts as a change.
    const QString weights = Stored(QStringLiteral("Ri Weight Factors"));
    OnDialog([](TfEditRiWeightFactors& f) { f.ButtonOK()->click(); });
    fEditRiWeightFactors::EditWeightFactors(changed, false);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Stored(QStringLiteral("Ri Weight Factors")), weights);
    EXPECT_EQ(Stored(QStringLiteral("Ri Mitigation Factors")), QStringLiteral("<none>"));
}

TEST_F(RiWeightFactorsDialog, ACoefficientThatIsNoNumberIsRefused) {
    TfEditRiWeightFactors form;
    form.SetRiTables(cDefaultTables);
    QLineEdit* edit = form.EditPoly(prFTC, 2);
    const QValidator* validator = edit->validator();
    ASSERT_NE(validator, nullptr);
    QString text = QStringLiteral("1.5x");
    int pos = 0;
    EXPECT_EQ(validator->validate(text, pos), QValidator::Invalid);
    text = QStringLiteral("-2,5E-3");
    EXPECT_EQ(validator->validate(text, pos), QValidator::Acceptable);

    form.show();
    form.SetIsGas(true);
    edit->setText(QStringLiteral("1e"));
    EXPECT_FALSE(edit->hasAcceptableInput());
    EXPECT_FALSE(form.CheckInput());
    EXPECT_EQ(form.PageControl()->currentWidget(), form.PageLiquid());
    EXPECT_EQ(form.focusWidget(), edit);
    form.accept();
    EXPECT_TRUE(form.isVisible()) << "OK refused while a field holds no number";
    EXPECT_EQ(form.result(), 0);
    EXPECT_TRUE(Near(form.RiLpAePolyFTC().c[2], cDefaultTables.RiLpAePolyFTC.c[2]));

    edit->setText(QStringLiteral("0,5"));
    EXPECT_TRUE(form.CheckInput());
    form.accept();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(form.RiLpAePolyFTC().c[2], 0.5L);
}

TEST_F(RiWeightFactorsDialog, TheGridHoldsEightRowsWithFixedValveTypes) {
    TfEditRiWeightFactors form;
    form.SetRiTables(cDefaultTables);
    QStandardItemModel* model = form.TableTriggers();
    ASSERT_EQ(model->rowCount(), 8);
    ASSERT_EQ(model->columnCount(), 8);
    for (int row = 0; row < 8; ++row) {
        EXPECT_FALSE(model->flags(model->index(row, 0)) & Qt::ItemIsEditable) << row;
        EXPECT_FALSE(model->data(model->index(row, 0)).toString().isEmpty()) << row;
        for (int column = 1; column < 8; ++column) {
            EXPECT_TRUE(model->flags(model->index(row, column)) & Qt::ItemIsEditable);
            EXPECT_TRUE(Near(Rtl::StrToFloat(model->data(model->index(row, column)).toString()),
                             cDefaultTables.RiTriggers[std::size_t(row)][std::size_t(column - 1)]));
        }
    }
    // The number columns are edited by a plain line edit that takes an empty text.
    QTableView* view = form.GridTriggers();
    for (int column = 1; column < 8; ++column)
        EXPECT_NE(view->itemDelegateForColumn(column), nullptr) << column;
}

TEST_F(RiWeightFactorsDialog, AnEmptiedCellStopsReadingTheTriggers) {
    TfEditRiWeightFactors form;
    tRiTables tables = cDefaultTables;
    form.SetRiTables(tables);
    QStandardItemModel* model = form.TableTriggers();
    model->setData(model->index(1, 1), QStringLiteral("3,5"));
    model->setData(model->index(4, 3), QString());
    model->setData(model->index(6, 2), QStringLiteral("99"));
    const tRiTriggersArray read = form.RiTriggers();
    EXPECT_EQ(read[1][0], 3.5L);
    for (std::size_t row = 4; row < 8; ++row)
        EXPECT_TRUE(NearAll(read[row], tables.RiTriggers[row])) << row;
}

TEST_F(RiWeightFactorsDialog, AnIniFileWithABrokenPolynomialShowsItsDefaults) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("Ri Options.ini"));
    {
        TMemIniFile ini(fileName);
        ini.WriteString(Dialogs(), QStringLiteral("Ri LpAe Poly Hard"),
                        QStringLiteral("1|1|zwei|3|4|5|"));
        ini.WriteString(Dialogs(), QStringLiteral("Ri LpAe Poly Std FTO"),
                        QStringLiteral("1|1|2|3|4|5|"));
        ini.UpdateFile();
    }
    TTestRiWeightFactors form;
    form.SetRiTables(ChangedTables());
    form.Answer = fileName;
    form.ButtonOpen()->click();
    EXPECT_EQ(form.FileDialogs, 1);
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_TRUE(NearPoly(form.RiLpAePolyHRD(), cDefaultTables.RiLpAePolyHRD));
    EXPECT_EQ(form.EditPoly(prFTO, 1)->text(), QStringLiteral("2"));
    EXPECT_TRUE(NearPoly(CurrentTables().RiLpAePolyFTO, tRiPoly{true, {1, 2, 3, 4, 5}}))
        << "opening takes the file over at once";
}

TEST_F(RiWeightFactorsDialog, SavingWritesTheShownTablesToTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("Ri Options.ini"));
    TTestRiWeightFactors form;
    form.SetRiTables(ChangedTables());
    form.Answer = fileName;
    form.ButtonSave()->click();
    EXPECT_TRUE(Boxes.isEmpty());
    ASSERT_TRUE(QFile::exists(fileName));
    EXPECT_TRUE(NearTables(CurrentTables(), form.GetRiTables()));

    TTestRiWeightFactors other;
    other.SetRiTables(cDefaultTables);
    other.Answer = fileName;
    other.ButtonOpen()->click();
    EXPECT_TRUE(NearTables(other.GetRiTables(), form.GetRiTables()));

    // No file chosen: nothing happens.
    CurrentTables() = cDefaultTables;
    form.Answer.clear();
    form.ButtonSave()->click();
    form.ButtonOpen()->click();
    EXPECT_EQ(form.FileDialogs, 3);
    EXPECT_EQ(CurrentTables(), cDefaultTables);
}

TEST_F(RiWeightFactorsDialog, AFailedSaveNamesTheFileAndStoresInTheSettings) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("missing/folder/Ri Options.ini"));
    TTestRiWeightFactors form;
    form.SetRiTables(ChangedTables());
    form.Answer = fileName;
    form.ButtonSave()->click();
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].contains(fileName)) << Boxes[0].toStdString();
    EXPECT_EQ(Types[0], mtError);
    EXPECT_TRUE(NearTables(CurrentTables(), form.GetRiTables()));
    EXPECT_NE(Stored(QStringLiteral("Ri Weight Factors")), QStringLiteral("<none>"));
}

TEST_F(RiWeightFactorsDialog, AFailedOpenNamesTheFileAndLoadsTheSettings) {
    CurrentTables() = ChangedTables();
    bool changed = false;
    uReliability::WriteToRegistry(changed, nullptr, QString());
    CurrentTables() = cDefaultTables;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("Kein Ri.ini"));
    TTestRiWeightFactors form;
    form.SetRiTables(cDefaultTables);
    form.Answer = fileName;
    form.ButtonOpen()->click();
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].contains(fileName)) << Boxes[0].toStdString();
    EXPECT_EQ(Types[0], mtError);
    EXPECT_TRUE(NearTables(CurrentTables(), ChangedTables()));
}

TEST_F(RiWeightFactorsDialog, BothPagesRender) {
    TfEditRiWeightFactors form;
    form.SetRiTables(cDefaultTables);
    form.show();
    // Long coefficients show their leading digits ("-0.000711..", not "..0711").
    EXPECT_EQ(form.EditPoly(prSTDGas, 2)->cursorPosition(), 0);
    // Screenshots for a look at the layout, not compared.
    const QString folder = qEnvironmentVariableIsEmpty("FLUVON_ARTEFACT_DIR")
                               ? QDir::temp().filePath(QStringLiteral("fluvon-artefacts"))
                               : qEnvironmentVariable("FLUVON_ARTEFACT_DIR");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (bool gas : {false, true}) {
        form.SetIsGas(gas);
        QApplication::processEvents();
        const QImage image = form.grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), form.width());
        EXPECT_TRUE(
            image.save(QDir(folder).filePath(gas ? QStringLiteral("RiWeightFactorsGas.png")
                                                 : QStringLiteral("RiWeightFactorsLiquid.png"))));
    }
}

} // namespace
