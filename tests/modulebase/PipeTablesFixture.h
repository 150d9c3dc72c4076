// A small set of pipe tables in the process's material database, for the
// tests of the standard-pipe module. The ANSI rows carry the dimensions of
// ASME B36.10M-2004 (NPS 2, 3 and 4; schedules STD, XS and 160) as
// python3-fluids 1.0.22 carries them (fluids/piping.py); every other row is
// made up to show the selection rules and is no pipe data.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/database/CDS.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

class PipeTables : public ::testing::Test {
protected:
    using Row = std::vector<QVariant>;

    void SetUp() override {
        Clear();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Boxes.append(c.Text);
            return mrOk;
        });
        TDataModuleMaterial* m = CDS::DataModuleMaterial();
        // PIPECLASSID, STANDARDID, PIPECLASSNAME
        Fill(m->MATPipeClasses, {{1, 2, "ANSI"}, {2, 1, "DIN"}, {3, 3, "EN"}, {4, 4, "Werksnorm"}});
        // NOMINALDIAMETERID, STANDARDID, DNNAME, DNVALUE (outer), DIVALUE (inner), mm
        Fill(m->MATDNTable, {{1, 2, "2\"", 60.3, 52.48},
                             {2, 2, "3\"", 88.9, 77.92},
                             {3, 2, "4\"", 114.3, 102.26},
                             {5, 1, "DN 80", 88, 80},
                             {11, 3, "DN 50", 60, 54},
                             {12, 3, "DN 65", 76, 70},
                             {13, 3, "DN 80", 88, 82},
                             {14, 3, "DN 100", 114, 106},
                             {21, 4, "DN 50", 60, 52},
                             {22, 4, "DN 80", 92, 84},
                             {23, 4, "DN 100", 110, 100}});
        // PressureClassId, PNName, StandardId, PNValue (gauge, bar; none for schedules)
        const QVariant none;
        Fill(m->MATPNTable, {{1, "STD", 2, none},
                             {2, "XS", 2, none},
                             {3, "160", 2, none},
                             {5, "PN 16", 1, 16},
                             {6, "PN 25", 1, 25},
                             {7, "PN 40", 1, 40},
                             {11, "PN 16", 3, 16},
                             {12, "PN 25", 3, 25},
                             {13, "PN 40", 3, 40},
                             {14, "PN 100", 3, 100},
                             {21, "PN 10", 4, 10},
                             {22, "PN 63", 4, 63},
                             {23, "PN 160", 4, 160}});
        // PipeClassId, NominalDiameterId, PressureClassId, s (mm)
        std::vector<Row> walls = {
            {1, 1, 1, 3.91},  {1, 1, 2, 5.54},  {1, 1, 3, 8.74},  {1, 2, 1, 5.49},
            {1, 2, 2, 7.62},  {1, 2, 3, 11.13}, {1, 3, 1, 6.02},  {1, 3, 2, 8.56},
            {1, 3, 3, 13.49}, {2, 5, 5, 2.0},   {2, 5, 6, 2.6},   {2, 5, 7, 3.2},
            {3, 11, 11, 2.0}, {3, 11, 12, 2.5}, {3, 11, 13, 3.0}, {3, 12, 11, 2.0},
            {3, 12, 13, 3.0}, {3, 13, 11, 2.5}, {3, 13, 12, 3.0}, {3, 13, 13, 3.5}};
        for (int dn : {21, 22, 23})
            for (int pn : {21, 22, 23})
                walls.push_back({4, dn, pn, pn - 19});
        Fill(m->MATPipeThickness, walls);
    }

    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook({});
        Clear();
    }

    static void Clear() {
        TDataModuleMaterial* m = CDS::DataModuleMaterial();
        for (TClientDataSet* t :
             {m->MATPipeClasses, m->MATDNTable, m->MATPNTable, m->MATPipeThickness}) {
            if (!t->Active()) t->Open();
            t->SetFiltered(false);
            t->EmptyDataSet();
        }
    }

    static void Fill(TClientDataSet* Table, const std::vector<Row>& Rows) {
        for (const Row& r : Rows) {
            Table->Append();
            for (size_t i = 0; i < r.size(); ++i)
                if (r[i].isValid()) Table->Fields(int(i))->SetAsString(r[i].toString());
            Table->Post();
        }
    }

    QStringList Boxes;
};
