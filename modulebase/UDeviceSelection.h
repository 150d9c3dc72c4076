// Pieces of the device selections (rupture discs, safety valves) over
// cursors of their own on a device database: the list link, the suspended
// views, filter terms and the filters applied, cloned tables and the
// preferred web link of a list's row.
#pragma once

#include "base/rtl/DB.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <initializer_list>
#include <vector>

class TClientDataSet;
class TYRKClientDataSet;

namespace UDeviceSelection {

// Tells a selection when the rows of a list or its current row changed;
// a change the handler makes itself is not told again.
class TListLink : public TDataLink {
public:
    TListLink(TDataSet* DataSet, std::function<void()> Changed);
    void DataEvent(TDataEvent Event) override;

private:
    std::function<void()> fChanged;
    bool fInside = false;
};

// Suspends the bound views of the lists, resuming them also after an error.
class TSuspend {
public:
    explicit TSuspend(std::initializer_list<TYRKClientDataSet*> Lists);
    ~TSuspend();
    TSuspend(const TSuspend&) = delete;
    TSuspend& operator=(const TSuspend&) = delete;

private:
    std::vector<TYRKClientDataSet*> fLists;
};

// A list of the selection's own, named Name.
std::unique_ptr<TYRKClientDataSet> NewList(const char* Name);
// Adds Term to Filter with "and".
void And(QString& Filter, const QString& Term);
// The series term of a list's filter; no series matches none.
QString SeriesTerm(const QString& Id);
// Clone becomes a cursor on Table (ordered by Index where given) with
// Table's own filter off meanwhile; an inactive table leaves Clone.
void CloneUnfiltered(TYRKClientDataSet* Clone, TClientDataSet* Table, const char* Index);
// The filter of the devices in the start format settings: the document's
// where there is one (DocumentFilter), else only the current series'
// (SeriesId), with SeriesUndefined telling whether there is none.
QString DeviceFilter(const std::function<QString()>& DocumentFilter,
                     const std::function<QString()>& SeriesId, bool& SeriesUndefined);
// Resets the links in the order given: they go before the lists they watch.
template <class... L>
void ResetLinks(L&... Links) {
    (Links.reset(), ...);
}
// Filters DataSet by Text (anew with Refresh, its views suspended); a new
// filter goes back to Bookmark where Locate and it is still valid.
void ApplyFilter(TYRKClientDataSet* DataSet, const QString& Text, bool Refresh,
                 const TBookmark* Bookmark, bool Locate);
// Filters List anew; true when its row was kept.
bool Refilter(TYRKClientDataSet* List);
// The term of the document's phase: "Liquid" for a liquid, "Gas" for a
// gas, Vapour for a vapour, none else.
void AndPhase(QString& Filter, int32_t Phase, const QString& Vapour);
// The links of the current manufacturer and series; the series without one
// has the manufacturer's.
void TakeLinks(QString& ManufacturerLink, QString& SeriesLink, TYRKClientDataSet* Manufacturers,
               TYRKClientDataSet* Series, bool German);
// The link of List's current row in the language of the form (German:
// "GermanLink"), else in the other; empty without a row.
QString PreferredLink(TYRKClientDataSet* List, bool German);

} // namespace UDeviceSelection
