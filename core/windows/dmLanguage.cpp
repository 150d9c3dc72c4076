#include "core/windows/dmLanguage.h"

#include "base/rtl/DBClient.h"

#include <QVariantList>

namespace {

TDataModuleLanguages*& Instance() {
    static TDataModuleLanguages* instance = nullptr;
    return instance;
}

} // namespace

TDataModuleLanguages::TDataModuleLanguages(QObject* Owner) : QObject(Owner) {
    if (!Instance()) Instance() = this;
}

TDataModuleLanguages::~TDataModuleLanguages() {
    if (Instance() == this) Instance() = nullptr;
}

void TDataModuleLanguages::UpdateAvailableLanguages() {
    FAvailable.clear();
    if (!FLanguagesTable || !FLanguagesTable->Active() || FLanguagesTable->FieldCount() == 0)
        return;
    const TBookmark mark = FLanguagesTable->GetBookmark();
    TField* id = FLanguagesTable->Fields(0);
    for (FLanguagesTable->First(); !FLanguagesTable->Eof(); FLanguagesTable->Next())
        if (!id->IsNull()) FAvailable.append(id->AsInteger());
    if (FLanguagesTable->BookmarkValid(mark)) FLanguagesTable->GotoBookmark(mark);
}

void TDataModuleLanguages::TranslateName(TClientDataSet* Table, const QString& IdField,
                                         QString& Result, const QString& LanguageField,
                                         int32_t LanguageNo, const QString& Name,
                                         const QString& NameField) {
    Result = Name;
    if (!Table || !Table->Active() || Name.isEmpty()) return;
    const TBookmark mark = Table->GetBookmark();
    const bool filtered = Table->Filtered();
    try {
        if (!Table->Locate(NameField, Name, {loCaseInsensitive})) {
            Table->SetFiltered(false);
            if (Table->Locate(NameField, Name, {loCaseInsensitive})) {
                const QVariant id = Table->FieldByName(IdField)->Value();
                const QVariant found = Table->Lookup(IdField + u';' + LanguageField,
                                                     QVariantList{id, LanguageNo}, NameField);
                if (found.isValid() && !found.isNull()) Result = found.toString();
            }
        }
    } catch (...) {
        Result = Name;
    }
    Table->SetFiltered(filtered);
    if (Table->BookmarkValid(mark)) Table->GotoBookmark(mark);
}

namespace dmLanguage {

TDataModuleLanguages* DataModuleLanguages() {
    return Instance();
}

} // namespace dmLanguage
