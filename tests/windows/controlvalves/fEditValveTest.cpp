// The valve edit window on the valve of a control-valve document: what it
// loads, which flow coefficients it shows, and what OK and "Abbrechen" keep.
#include "windows/controlvalves/fEditValve.h"

#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMaValve.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/controlvalves/CVWindowTestWindow.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

class EditValveWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TCVTestWindow>();
        window->EnterLiquidCase();
        m = window->Document->MCMControlValves1();
        window->Document->BeginSetValues();
        qobject_cast<TCalcParameter*>(window->Item("kvs"))->SetValue(25);
        window->Document->EndSetValues();
        // As the window's action does for a valve of the user's own.
        tValveDescription& d = *m->ValveType()->GetValveDescription();
        TFormEditValve::RefreshValveDescription(d, *window->Document);
        d.SetValveFound(true);
    }
    TCalcNumContainer* Field(TFormEditValve& Form, const char* Item) const {
        for (TCalcNumContainer* field : Form.findChildren<TCalcNumContainer*>())
            if (field->CalcItemName().compare(QLatin1String(Item), Qt::CaseInsensitive) == 0)
                return field;
        return nullptr;
    }
    TCalcParameter* Param(TFormEditValve& Form, const char* Item) const {
        return qobject_cast<TCalcParameter*>(
            Form.SCMaValve1()->CalcItemByName(QLatin1String(Item)));
    }

    std::unique_ptr<TCVTestWindow> window;
    TCustomMCM3ControlValves* m = nullptr;
};

} // namespace

TEST_F(EditValveWindow, TheRecordOfTheDocumentIsShownInItsFields) {
    TFormEditValve form;
    form.SetParKelvo(false);
    form.InitSCM(window->Document, 3);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ventildaten"));
    EXPECT_EQ(form.HelpContext(), TFormEditValve::cHelpContext);
    EXPECT_EQ(double(Param(form, "kvs")->GetValue()), 25.0) << "the document's valve";
    EXPECT_EQ(form.SCMaValve1()->GetMainCalcModuleaValve()->ValveType()->GetSwitchStatus(),
              m->ValveType()->GetSwitchStatus());
    for (const char* item : {"DNV", "PN", "kvs", "Cvs", "kv100m", "CharacteristicType", "phi0",
                             "dLaCoLiq", "dLaCoGas", "xt_75", "fl2_75", "uMaxCav", "nSt", "Seat",
                             "Stroke", "GlobeType", "EnteredCurves"}) {
        TCalcNumContainer* field = Field(form, item);
        ASSERT_NE(field, nullptr) << item;
        EXPECT_EQ(field->CalcSource(), form.CalcSource1()) << item;
    }
    EXPECT_TRUE(form.ButtonOK()->isEnabled());
    EXPECT_FALSE(form.SCMaValve1()->GetReadOnly());
}

TEST_F(EditValveWindow, KvOrCvChoosesTheCoefficientsShown) {
    const struct {
        int32_t KVorCV;
        bool Kv, Cv;
    } cases[] = {{0, true, false}, {1, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        TFormEditValve form;
        form.InitSCM(window->Document, c.KVorCV);
        EXPECT_EQ(!Field(form, "kvs")->Invisible(), c.Kv) << c.KVorCV;
        EXPECT_EQ(!Field(form, "Cvs")->Invisible(), c.Cv) << c.KVorCV;
    }
}

TEST_F(EditValveWindow, OkKeepsTheEditsInTheRecordAndCancelLeavesIt) {
    for (const bool ok : {false, true}) {
        TFormEditValve form;
        form.InitSCM(window->Document, 3);
        tValveDescription& d = *form.SCMaValve1()->GetMainCalcModuleaValve()->GetValveDescription();
        form.SCMaValve1()->BeginSetValues();
        Param(form, "Stroke")->SetValue(42);
        form.SCMaValve1()->EndSetValues();
        (ok ? form.ButtonOK() : form.ButtonCancel())->click();
        EXPECT_EQ(form.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        EXPECT_EQ(d.GetStroke() == 42, ok) << "only OK writes the edits into the record";
    }
}

TEST_F(EditValveWindow, AMakerRecordStaysUnchangedOutsideMakerMode) {
    TFormEditValve form;
    form.SetParKelvo(false);
    form.SetValveByKelvo(true);
    form.InitSCM(window->Document, 3);
    EXPECT_FALSE(form.ButtonOK()->isEnabled());
    EXPECT_TRUE(form.SCMaValve1()->GetReadOnly());
    form.SetParKelvo(true);
    EXPECT_TRUE(form.ButtonOK()->isEnabled());
    EXPECT_FALSE(form.SCMaValve1()->GetReadOnly());
}

TEST_F(EditValveWindow, ARecordInBothStandardsKeepsThemAfterLoading) {
    m->ValveType()->GetValveDescription()->SetStandardId(3);
    TFormEditValve form;
    form.InitSCM(window->Document, 3);
    EXPECT_EQ(form.SCMaValve1()->GetMainCalcModuleaValve()->GetValveDescription()->GetStandardId(),
              3);
}

TEST_F(EditValveWindow, AScreenshotShowsTheValveData) {
    FLUVON_RUN_ON_X_DISPLAY();
    TFormEditValve form;
    form.InitSCM(window->Document, 3);
    form.show();
    QApplication::processEvents();
    const QImage picture = form.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("fEditValve.png"))));
}
