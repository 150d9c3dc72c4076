#include "core/helpauthoring/CompHlpFile.h"

#include <algorithm>

TCompHlpFile* TCompHlpFileList::Add(const QString& AFileName, int32_t AState) {
    return Add(new TCompHlpFile(AFileName, AState));
}

TCompHlpFile* TCompHlpFileList::Add() {
    return Add(new TCompHlpFile());
}

TCompHlpFile* TCompHlpFileList::Add(TCompHlpFile* AEntry) {
    FItems.emplace_back(AEntry);
    return AEntry;
}

TCompHlpFile* TCompHlpFileList::Insert(int32_t AIndex, const QString& AFileName, int32_t AState) {
    return Insert(AIndex, new TCompHlpFile(AFileName, AState));
}

TCompHlpFile* TCompHlpFileList::Insert(int32_t AIndex) {
    return Insert(AIndex, new TCompHlpFile());
}

TCompHlpFile* TCompHlpFileList::Insert(int32_t AIndex, TCompHlpFile* AEntry) {
    const int32_t index = std::clamp(AIndex, 0, Count());
    FItems.emplace(FItems.begin() + index, AEntry);
    return AEntry;
}

void TCompHlpFileList::Delete(int32_t AIndex) {
    if (AIndex >= 0 && AIndex < Count()) FItems.erase(FItems.begin() + AIndex);
}

void TCompHlpFileList::Delete(const TCompHlpFile* AEntry) {
    Delete(IndexOf(AEntry));
}

void TCompHlpFileList::Delete(const QString& AFileName) {
    Delete(IndexOf(AFileName));
}

int32_t TCompHlpFileList::IndexOf(const QString& AFileName) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (FItems[size_t(i)]->FileName == AFileName) return i;
    return -1;
}

int32_t TCompHlpFileList::IndexOf(const TCompHlpFile* AEntry) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (FItems[size_t(i)].get() == AEntry) return i;
    return -1;
}

TCompHlpFile* TCompHlpFileList::Items(int32_t AIndex) const {
    return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)].get() : nullptr;
}
