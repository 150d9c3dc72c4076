// A graph window over the graph test document, with helpers that wait for
// its computation as the main thread of the program does.
#pragma once

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/settings/uRegisterOptions.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/graphs/FShowGraphics.h"
#include "tests/TestWait.h"
#include "tests/core/graphs/GraphTestDocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointF>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class GraphWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Counts a window of an earlier test stored on closing do not count.
        using namespace uRegisterOptions;
        SetStringInRegistry(rkGraphics, ofNoOfCurves, QString());
        SetStringInRegistry(rkGraphics, ofNoOfPoints, QString());
        Document.SetCalcMessages(&Messages);
        Messages.SetActive(true);
        Document.SetActive(true);
        Source.SetLinkedCalcModule(&Document);
    }
    void TearDown() override {
        Window.reset();
        Source.SetLinkedCalcModule(nullptr);
        Document.SetActive(false);
        Document.SetCalcMessages(nullptr);
    }

    // A graph window of the output Y.
    TFormShowGraphics* Open(const char* Y = "Y") {
        Window = std::make_unique<TFormShowGraphics>();
        auto* y = qobject_cast<TCalcParameter*>(Document.CalcItemByName(QLatin1String(Y)));
        EXPECT_TRUE(Window->InitParameters(&Source, y, true));
        return Window.get();
    }
    // The item of that name in the window's copy.
    TCalcItem* Copy(const char* Name) const {
        return Window->CalcModuleClone()->CalcItemByName(QLatin1String(Name));
    }
    // Processes events until the window's computation ended.
    static bool WaitForGraph(TFormShowGraphics& Form) {
        QElapsedTimer clock;
        clock.start();
        while (!Form.ThreadFinished() && clock.elapsed() < TestWait::Deadline())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Form.ThreadFinished();
    }
    // Chooses x (and z) as the user does and waits for the graph.
    void Choose(const char* X, const char* Z = nullptr) {
        Window->SetXCalcParameter(Copy(X));
        if (Z) {
            Window->SetUseZAxis(true);
            Window->SetZCalcParameter(Copy(Z));
        }
        ASSERT_TRUE(WaitForGraph(*Window));
    }
    static std::vector<QPointF> PointsOf(const QLineSeries* Series) {
        const QList<QPointF> points = Series->points();
        return {points.begin(), points.end()};
    }
    // The series that are shown.
    std::vector<QLineSeries*> Shown() const {
        std::vector<QLineSeries*> result;
        for (int32_t i = 0; Window->CurveSeries(i); ++i)
            if (Window->CurveSeries(i)->isVisible()) result.push_back(Window->CurveSeries(i));
        return result;
    }

    TCalcMessageContainer Messages;
    TGraphTestDocument Document;
    TCalcSource Source;
    std::unique_ptr<TFormShowGraphics> Window;
};
