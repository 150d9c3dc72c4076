/*
 * Keeps the list of export templates offered to the user and turns it into menu entries or item
 * callbacks. FIdents holds the offered identifiers, while the settings hold the reverse, the
 * templates left out; LoadFromReg and SaveToReg convert between the two by walking the folders.
 * Offers reloads the list, narrows it to one calculation kind and feeds both BuildMenu and
 * BuildItems. Because of that reload, changes made with Add or Delete must be stored with
 * SaveToReg before offers are built again, or they are lost.
 */
#include "core/export/UExportTemplates.h"

#include "base/forms/DMGui.h"
#include "base/rtl/Classes.h"
#include "base/settings/uRegisterOptions.h"
#include "core/export/Fluvon.Export.TempDataList.h"
#include "core/print/UTemplates.h"

#include <QAction>
#include <QMenu>

namespace {

const QString cSection = QStringLiteral("HotLists");
const QString cNotInMenu = QStringLiteral("ExportTemplateNotAddToMenu");

// The identifiers with marker of every template of the folders.
QStringList AllIdents() {
    TExpTempDataList list;
    list.SetIdentFormat(tdfFileNameWithMarker);
    list.BuildList();
    return list.ToStrings();
}

QStringList StoredNotInMenu() {
    TStringList stored;
    uRegisterOptions::RegReadStrings(cSection, cNotInMenu, stored);
    return stored.ToQStringList();
}

bool ContainsText(const QStringList& AList, const QString& S) {
    return AList.contains(S, Qt::CaseInsensitive);
}

} // namespace

int32_t TExportTemplateFileNameList::Add(const QString& AFileName, bool IsPrivate) {
    TTempData data;
    data.SetFN(AFileName);
    data.SetIsPrivate(IsPrivate);
    // An empty FN gives an empty identifier, so a marker without a file name never enters the list
    // and the caller gets -1.
    const QString ident = data.FN().isEmpty() ? QString() : data.FN() + data.MarkerStrInt();
    if (ident.isEmpty()) return -1;
    // A name that is already listed, even in other case, is not added twice; the index of the
    // existing entry is returned.
    const int32_t index = IndexOf(ident);
    if (index >= 0) return index;
    FIdents << ident;
    return Count() - 1;
}

int32_t TExportTemplateFileNameList::AddFullFileName(const QString& AFullFileName) {
    const QString ident = Fluvon::Export::TempDataList::IdentWithMarker(AFullFileName);
    if (ident.isEmpty()) return -1;
    const int32_t index = IndexOf(ident);
    if (index >= 0) return index;
    FIdents << ident;
    return Count() - 1;
}

void TExportTemplateFileNameList::Delete(const QString& AIdent) {
    const int32_t index = IndexOf(AIdent);
    if (index >= 0) FIdents.removeAt(index);
}

void TExportTemplateFileNameList::DeleteFullFileName(const QString& AFullFileName) {
    Delete(Fluvon::Export::TempDataList::IdentWithMarker(AFullFileName));
}

int32_t TExportTemplateFileNameList::IndexOf(const QString& AIdent) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (FIdents[i].compare(AIdent, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int32_t TExportTemplateFileNameList::IndexOfFullFileName(const QString& AFullFileName) const {
    const QString ident = Fluvon::Export::TempDataList::IdentWithMarker(AFullFileName);
    return ident.isEmpty() ? -1 : IndexOf(ident);
}

QString TExportTemplateFileNameList::GetFileNames(int32_t AIndex) const {
    return AIndex >= 0 && AIndex < Count() ? FIdents[AIndex] : QString();
}

QString TExportTemplateFileNameList::GetFullFileNames(int32_t AIndex) const {
    return Fluvon::Export::TempDataList::FullFileNameOfIdent(GetFileNames(AIndex));
}

// Example: the folders hold A, B and C, and B is stored as left out, so the list becomes A, C. A
// template about which nothing is stored is therefore offered.
void TExportTemplateFileNameList::LoadFromReg() {
    const QStringList removed = StoredNotInMenu();
    FIdents.clear();
    for (const QString& ident : AllIdents())
        if (!ContainsText(removed, ident) && IndexOf(ident) < 0) FIdents << ident;
}

// Walks the folders, not FIdents, so an identifier whose file is gone from the folders also
// disappears from the settings here.
void TExportTemplateFileNameList::SaveToReg() const {
    TStringList removed;
    for (const QString& ident : AllIdents())
        if (IndexOf(ident) < 0) removed.Add(ident);
    uRegisterOptions::RegWriteStrings(cSection, cNotInMenu, removed);
}

std::vector<TExportTemplateOffer> TExportTemplateFileNameList::Offers(TECalcKind AKind) {
    // A kind out of range returns before the reload, so FIdents stays as it was.
    if (AKind >= cCalcKindCount) return {};
    LoadFromReg();
    TExpTempDataList list;
    TCalcKinds kinds;
    kinds.Include(AKind);
    list.SetCalcKinds(kinds);
    list.BuildList();
    std::vector<TExportTemplateOffer> offers;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TTemplDataForList* data = list.GetTemplate(i);
        // Templates without a class, or whose identifier is not in FIdents, are passed over.
        if (!data->TemplClass() || IndexOfFullFileName(data->FileName()) < 0) continue;
        TExportTemplateOffer offer;
        offer.Caption = list.GetIdent(i);
        offer.FileName = data->FileName();
        offer.Kind = data->TemplKind();
        offer.ImageIndex = DMGui::CExpTempTypeMainImageIndex[offer.Kind];
        offer.IconName = QString::fromUtf16(DMGui::CExpTempTypeMainImageName[offer.Kind]);
        offers.push_back(offer);
        // The PDF entry is the same offer with flag and picture replaced, so it keeps caption,
        // file and kind and directly follows its plain entry.
        if (data->WantOfferPdf()) {
            offer.IsPdf = true;
            offer.ImageIndex = 128;
            offer.IconName = QStringLiteral("0128 ExportPdf.ico");
            offers.push_back(offer);
        }
    }
    return offers;
}

int32_t TExportTemplateFileNameList::BuildMenu(
    TECalcKind AKind, QMenu* AMenu, bool WantSeparator,
    const std::function<void(const QString& FileName, bool WantPDF)>& OnClick) {
    if (!AMenu) return 0;
    int32_t made = 0;
    for (const TExportTemplateOffer& offer : Offers(AKind)) {
        // The separator waits for the first offer, so a kind without templates adds nothing to the
        // menu.
        if (made == 0 && WantSeparator) AMenu->addSeparator();
        // A caption's "&" is shown, not taken as a shortcut.
        QAction* action = AMenu->addAction(QString(offer.Caption).replace(u'&', QStringLiteral("&&")));
        action->setToolTip(offer.FileName);
        action->setData(offer.FileName);
        action->setProperty("Tag", offer.IsPdf ? 1 : 0);
        action->setProperty("ImageIndex", offer.ImageIndex);
        const QString file = offer.FileName;
        const bool pdf = offer.IsPdf;
        // The click comes after this loop has ended, so callback, file and flag are captured by
        // value. With AMenu as context the connection ends when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, AMenu, [OnClick, file, pdf] {
            if (OnClick) OnClick(file, pdf);
        });
        ++made;
    }
    return made;
}

void TExportTemplateFileNameList::BuildItems(
    TECalcKind AKind, const std::function<void(const TExportTemplateOffer&)>& AddItem) {
    if (!AddItem) return;
    // Each offer is copied because its caption may be changed here.
    for (TExportTemplateOffer offer : Offers(AKind)) {
        if (offer.IsPdf) offer.Caption += QStringLiteral(" (pdf)");
        AddItem(offer);
    }
}

namespace UExportTemplates {

TExportTemplateFileNameList& DefaultExportTemplateFiles() {
    // Initialised once. All callers share this object, so a change made through the reference is
    // seen by the others.
    static TExportTemplateFileNameList list = [] {
        TExportTemplateFileNameList made;
        made.LoadFromReg();
        return made;
    }();
    return list;
}

} // namespace UExportTemplates
