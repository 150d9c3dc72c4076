// What the tests of the valve selection window share: the rows of a list
// as a test reads them (through a cursor of its own with the list's record
// hook, so that walking the manufacturers leaves their series where they
// are), and a control-valve document to link.
#pragma once

#include "base/rtl/DBClient.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"

#include <QApplication>
#include <QList>
#include <QStringList>
#include <QTimer>

#include <functional>

#include <memory>
#include <utility>

#include <gtest/gtest.h>

inline QStringList Column(TClientDataSet* List, const char* Field) {
    QStringList values;
    TClientDataSet rows;
    if (List->OnCalcFields) {
        rows.AddCalcField("Caption", ftWideString, 255);
        rows.OnCalcFields = List->OnCalcFields;
    }
    rows.OnFilterRecord = List->OnFilterRecord;
    rows.CloneCursor(List, false);
    for (rows.First(); !rows.Eof(); rows.Next())
        values << rows.FieldByName(QString::fromLatin1(Field))->AsString();
    return values;
}

inline QList<int> Ids(TClientDataSet* List) {
    QList<int> ids;
    for (const QString& id : Column(List, "VALVEID"))
        ids << id.toInt();
    return ids;
}

// A control-valve document as a module window creates it.
class TSelectionDocument : public TCustomSCM3ControlValves {
public:
    TSelectionDocument() {
        Init();
        AfterCreate();
    }
};

// The item of that name of the document's main module, else of the document.
inline TCalcItem* DocumentItem(TCustomSCM3ControlValves& D, const char* Name) {
    TCalcItem* item = D.MCMControlValves1()->CalcItemByName(QString::fromLatin1(Name));
    if (!item) item = D.CalcItemByName(QString::fromLatin1(Name));
    EXPECT_NE(item, nullptr) << Name;
    return item;
}

inline void SetValue(TCustomSCM3ControlValves& D, const char* Name, Extended Value) {
    if (auto* p = qobject_cast<TCalcParameter*>(DocumentItem(D, Name))) p->SetValue(Value);
}

inline void SetStatus(TCustomSCM3ControlValves& D, const char* Name, int Value) {
    TCalcItem* item = DocumentItem(D, Name);
    if (auto* s = qobject_cast<TCalcSwitch*>(item))
        s->SetChecked(Value != 0);
    else if (auto* m = qobject_cast<TCustomCalcMultiSwitch*>(item))
        m->SetSwitchStatus(Value);
}

// Water at 20 °C from 14 to 10 bar, 36 t/h unless told: Kv 18.02, far
// enough from the vapour pressure that the style's typical valve factors
// see no cavitation (which would ask for a wider valve).
struct TWaterDocument {
    explicit TWaterDocument(Extended Qm = 36000) {
        TCustomSCM3ControlValves& d = *Document;
        d.SetNoOptimization(true);
        d.SetCalcMessages(&Container);
        d.SetActive(true);
        d.BeginSetValues();
        SetStatus(d, "WhatToCalculate", 0);
        SetStatus(d, "Phase", phLiquid);
        SetStatus(d, "ValveType", vtGlobe);
        SetValue(d, "t1", 20);
        SetValue(d, "P1", 14);
        SetValue(d, "p2", 10);
        SetValue(d, "qm", Qm);
        for (const auto& [name, value] : {std::pair{"Rho1", 998.2L}, std::pair{"Pv1", 0.02339L}})
            if (auto* p = qobject_cast<TCalcParameter*>(DocumentItem(d, name)))
                p->OverruleValue(value, false);
        d.EndSetValues();
    }
    ~TWaterDocument() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }
    TCalcMessageContainer Container;
    std::unique_ptr<TSelectionDocument> Document = std::make_unique<TSelectionDocument>();
};

// Runs a value dialog; Look sees its window of class TForm while it is
// shown and closes it (unless Look did). False when no such window showed.
template <class TForm, class TDialog>
bool RunModal(TDialog& Dialog, const std::function<void(TForm&)>& Look) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TForm*>(QApplication::activeModalWidget());
        if (!form) return;
        seen = true;
        Look(*form);
        if (form->isVisible()) form->reject();
    });
    Dialog.Execute(nullptr);
    return seen;
}
