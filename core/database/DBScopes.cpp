#include "core/database/DBScopes.h"

#include "base/rtl/DBClient.h"
#include "core/framework/CompCalcLinkModules.h"

namespace DBScopes {

THourglass::THourglass() : fOld(CompCalcLink::ScreenCursor()) {
    CompCalcLink::SetScreenCursor(Qt::WaitCursor);
}

THourglass::~THourglass() {
    CompCalcLink::SetScreenCursor(fOld);
}

TFilterOff::TFilterOff(TClientDataSet* Table) : fTable(Table), fFiltered(Table->Filtered()) {
    fTable->SetFiltered(false);
}

TFilterOff::~TFilterOff() {
    try {
        fTable->SetFiltered(fFiltered);
    } catch (...) {
        // the filter was valid when the scope began; the table stays unfiltered
    }
}

TFilterKeep::TFilterKeep(TClientDataSet* Table)
    : fTable(Table), fFilter(Table->Filter()), fFiltered(Table->Filtered()) {}

TFilterKeep::~TFilterKeep() {
    try {
        // The rows are read once: unfiltered first when the filter was off,
        // else the old text in force at once.
        if (!fFiltered) fTable->SetFiltered(false);
        fTable->SetFilter(fFilter);
        fTable->SetFiltered(fFiltered);
    } catch (...) {
        try {
            fTable->SetFiltered(false);
        } catch (...) {
        }
        // the filter was valid when the scope began; the table stays unfiltered
    }
}

TFilterScope::TFilterScope(TClientDataSet* Table, const QString& Filter, TFilterOptions Options)
    : fTable(Table), fFilter(Table->Filter()), fFiltered(Table->Filtered()),
      fOptions(Table->FilterOptions()) {
    fTable->SetFilterOptions(Options);
    fTable->SetFilter(Filter);
    fTable->SetFiltered(true);
}

TFilterScope::~TFilterScope() {
    try {
        fTable->SetFiltered(false);
        fTable->SetFilterOptions(fOptions);
        fTable->SetFilter(fFilter);
        fTable->SetFiltered(fFiltered);
    } catch (...) {
        // the filter was valid when the scope began; the table stays unfiltered
    }
}

TMasterOff::TMasterOff(TClientDataSet* Table) : fTable(Table), fMaster(Table->MasterSource()) {
    if (fMaster) fTable->SetMasterSource(nullptr);
}

TMasterOff::~TMasterOff() {
    if (!fMaster) return;
    try {
        fTable->SetMasterSource(fMaster);
    } catch (...) {
    }
}

TSavePoints::TSavePoints(const std::vector<TClientDataSet*>& Tables) {
    for (TClientDataSet* t : Tables) {
        if (!t || !t->Active()) continue;
        TPoint p{t, t->LogChanges(), t->ChangeCount(), 0};
        if (!p.Logged) t->SetLogChanges(true);
        p.Position = t->SavePoint();
        fPoints.push_back(p);
    }
}

TSavePoints::~TSavePoints() {
    for (const TPoint& p : fPoints) {
        if (p.Logged) continue;
        try {
            if (p.Count == 0) p.Table->MergeChangeLog();
            p.Table->SetLogChanges(false);
        } catch (...) {
        }
    }
}

void TSavePoints::Undo() {
    for (auto it = fPoints.rbegin(); it != fPoints.rend(); ++it) {
        try {
            it->Table->SetSavePoint(it->Position);
        } catch (...) {
        }
    }
}

} // namespace DBScopes
