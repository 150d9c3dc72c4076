// The server's substance window: its class is known by name, the diagram
// command needs a medium of the database with pressure and temperature, and
// a confirmed diagram keeps its settings with the calculation file, also
// when the file had no graph list yet.
#include "automation/fMainSubstances.h"

#include "base/units/CalcTypes.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/graphs/FShowGraphics.h"
#include "core/graphs/UStdGraphSettings.h"
#include "modules/substances/SCMsubstances.h"
#include "windows/substances/fSelectDiagramType.h"

#include <QAction>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// Drives the substance window with nobody at its dialog. The subclass makes the after-calculation
// step callable, writes parameters of the window's document by name and answers the diagram dialog
// itself. ShowGraphics comes to ExecuteSelectDiagramType, which counts the call and either refuses
// or picks the text in Parameter. A test therefore sets Parameter before it calls ShowGraphics,
// then looks at the file's graph list and at the graph windows among the window's children.
class TTestSubstancesWindow : public TFormFluvonMainSubstances {
public:
    using TFormFluvonMainSubstances::CalcSourceAfterCalculate;
    void SetValue(const char* Name, Extended Value) {
        auto* parameter =
            qobject_cast<TCalcParameter*>(SCMsubstances1->CalcItemByName(QLatin1String(Name)));
        // A failed ASSERT leaves only this helper; the calling test runs on with the value unset.
        ASSERT_NE(parameter, nullptr) << Name;
        parameter->SetValue(Value);
    }
    int ExecuteSelectDiagramType(TfSelectDiagramType& Dialog) override {
        ++Dialogs;
        // An empty Parameter plays the person who cancels.
        if (Parameter.isEmpty()) return QDialog::Rejected;
        Dialog.ComboParameter()->setCurrentIndex(Dialog.ComboParameter()->findText(Parameter));
        // Nothing runs the dialog's event loop here: accept() only sets the result, which the next
        // line hands back.
        Dialog.accept();
        return Dialog.result();
    }
    QString Parameter;
    int Dialogs = 0;
};

TEST(FormFluvonMainSubstances, RegisteredByClassNameForTheKind) {
    EXPECT_EQ(CalcTypes::CalcFormClass(ckSubstances), TFormFluvonMainSubstances::ClassInfo());
    EXPECT_EQ(CalcTypes::CalcSCM(ckSubstances), TSCMsubstances::ClassInfo());
    TFormFluvonMainSubstances window;
    EXPECT_EQ(window.SuperCalcModule(), window.SCMsubstances1);
    EXPECT_EQ(window.ActionChars()->text(), QStringLiteral("Diagramme"));
    EXPECT_EQ(window.ActionChars()->toolTip(), QStringLiteral("Diagramme berechnen und anzeigen"));
    EXPECT_FALSE(window.GetQueryPrintGraphics());
    EXPECT_TRUE(window.PrintGraphics());
}

TEST(FormFluvonMainSubstances, DiagramsNeedADatabaseMedium) {
    TTestSubstancesWindow window;
    window.SetValue("p1", 5);
    window.SetValue("t1", 80);
    TCalcItem* fluid = window.SCMsubstances1->CalcItemByName(QStringLiteral("Fluidname"));
    ASSERT_NE(fluid, nullptr);
    fluid->SetInputState(isUser);
    // Called by hand, so that the command's state is brought up to date whether or not a new input
    // state starts a calculation.
    window.CalcSourceAfterCalculate();
    EXPECT_FALSE(window.ActionChars()->isEnabled());
    fluid->SetInputState(isDataBase);
    window.CalcSourceAfterCalculate();
    EXPECT_TRUE(window.ActionChars()->isEnabled());
}

TEST(FormFluvonMainSubstances, ConfirmedDiagramJoinsANewGraphListOfTheFile) {
    TTestSubstancesWindow window;
    TFQFile* file = window.GetCurrentFQFile();
    ASSERT_NE(file, nullptr);
    auto* connector = UStdGraphSettings::SGSFileConnector();
    // With the list removed first, a list found after ShowGraphics must have been made by it.
    connector->DelFile(file);
    ASSERT_EQ(connector->ObjOfFile(file), nullptr);

    window.Parameter = QStringLiteral("Rho1");
    window.ShowGraphics(false);
    EXPECT_EQ(window.Dialogs, 1);
    TStdGraphSettingsList* list = connector->ObjOfFile(file);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Item(0)->YParameter, QStringLiteral("Rho1"));
    EXPECT_EQ(list->Item(0)->FileGUID, window.GetCurrentGUID());
    const QList<TFormShowGraphics*> graphs = window.findChildren<TFormShowGraphics*>();
    ASSERT_EQ(graphs.size(), 1);
    EXPECT_TRUE(graphs[0]->isVisible());
    EXPECT_FALSE(graphs[0]->Automatic());
    // The graph window works on the very settings object in the file's list, so both see the same
    // changes.
    EXPECT_EQ(graphs[0]->Settings(), list->Item(0));
}

TEST(FormFluvonMainSubstances, CancelledDiagramLeavesNoGraphWindow) {
    TTestSubstancesWindow window;
    // Parameter is still empty, so the dialog is shown once and refused.
    window.ShowGraphics(true);
    EXPECT_EQ(window.Dialogs, 1);
    EXPECT_TRUE(window.findChildren<TFormShowGraphics*>().isEmpty());
}

} // namespace
