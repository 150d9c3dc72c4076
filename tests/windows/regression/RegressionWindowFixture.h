// The regression window and its dialogs with every modal step answered by
// the test: the measured-value editor, the properties of x and y, the range
// of the value table and the value table itself, and the context menus
// recorded instead of opened.
#pragma once

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "core/framework/PointSeries.h"
#include "core/graphs/FValueTable.h"
#include "core/graphs/fEditMeasuredValues.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/regression/SCMRegression.h"
#include "windows/regression/fEditXYProperties.h"
#include "windows/regression/fMainRegression.h"
#include "windows/regression/fStartValueTable.h"

#include <QMenu>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// The value table's rows as (x, y) in the units listed.
using TRows = std::vector<std::pair<double, double>>;

inline TRows RowsOf(TFormValueTable& Table) {
    TRows rows;
    TClientDataSet* data = Table.ClientDataSet();
    for (data->First(); !data->Eof(); data->Next())
        rows.emplace_back(data->Fields(0)->AsFloat(), data->Fields(1)->AsFloat());
    return rows;
}

// The range dialog with its value table kept instead of shown.
class TSelectionTestDialog : public TFormSelection {
public:
    using TFormSelection::TFormSelection;
    int Shown = 0;
    TRows Rows;
    QString XCaption;
    QString YCaption;

protected:
    int ExecuteValueTable(TFormValueTable& Table) override {
        ++Shown;
        Rows = RowsOf(Table);
        XCaption = Table.ClientDataSet()->Fields(0)->DisplayLabel();
        YCaption = Table.ClientDataSet()->Fields(1)->DisplayLabel();
        return int(QDialog::Accepted);
    }
};

class TRegressionTestWindow : public TFormMainRegression {
public:
    using TFormMainRegression::TFormMainRegression;
    std::function<int(TFormEditMeasuredValues&)> Edit;
    std::function<int(TFormXYProperties&)> Properties;
    std::function<int(TFormSelection&)> Selection;
    QMenu* Popup = nullptr;
    QPoint PopupAt;
    int Popups = 0;

protected:
    int ExecuteEditMeasuredValues(TFormEditMeasuredValues& Editor) override {
        return Edit ? Edit(Editor) : int(mrCancel);
    }
    int ExecuteXYProperties(TFormXYProperties& Dialog) override {
        return Properties ? Properties(Dialog) : int(mrCancel);
    }
    int ExecuteSelection(TFormSelection& Dialog) override {
        return Selection ? Selection(Dialog) : int(mrCancel);
    }
    // Recorded, not opened: a test that opens a menu sends no release after
    // the press, as the open menu would take it.
    void ShowPopup(QMenu* Menu, const QPoint& GlobalPos) override {
        Popup = Menu;
        PopupAt = GlobalPos;
        ++Popups;
    }
};

class RegressionWindow : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Boxes.append(C.Text);
            return Answer;
        });
        Window.reset(static_cast<TRegressionTestWindow*>(
            UModuleWindowPages::NewModuleWindow<TRegressionTestWindow>(nullptr)));
        Doc = Window->CurrentSCM();
        ASSERT_NE(Doc, nullptr);
        Doc->SetActive(true);
    }
    void TearDown() override {
        if (Doc) Doc->SetActive(false);
        Window.reset();
        YRKComCtrls::SetMessageDlgHook({});
    }

    // Measured points fitted by a polynomial of the given level.
    void Points(std::initializer_list<std::pair<Extended, Extended>> Values, Extended Level = 2) {
        TModuleUpdateScope update(Doc, true);
        Doc->InputOf()->SetSwitchStatus(ioMeasuredValues);
        Doc->Automatic()->SetChecked(false);
        Doc->RegressionType()->SetSwitchStatus(rtPolynomial);
        Doc->Level()->SetValue(Level);
        for (const auto& [x, y] : Values)
            Doc->AddMeasuredValue(x, y);
    }
    // Entered coefficients of a curve type (a polynomial's level is its degree).
    void Curve(tRegressionType Type, std::initializer_list<Extended> K, Extended Level = 9) {
        TModuleUpdateScope update(Doc, true);
        Doc->InputOf()->SetSwitchStatus(ioCoefficiants);
        Doc->Automatic()->SetChecked(false);
        Doc->RegressionType()->SetSwitchStatus(Type);
        Doc->Level()->SetValue(Level);
        int32_t i = 0;
        for (Extended k : K)
            Doc->k(i++)->SetValue(k);
    }
    std::vector<std::pair<double, double>> DocPoints() const {
        std::vector<std::pair<double, double>> points;
        for (const TPointSeries::TPoint& p : Doc->MeasuredValues()->Points())
            points.emplace_back(double(p.X), double(p.Y));
        return points;
    }

    QStringList Boxes;
    TModalResult Answer = mrYes;
    std::unique_ptr<TRegressionTestWindow> Window;
    TSCMRegression* Doc = nullptr;
};
