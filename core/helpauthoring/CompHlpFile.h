// The help files a comparison walks through, each with its edit state.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TCompHlpFile {
public:
    TCompHlpFile() = default;
    TCompHlpFile(const QString& AFileName, int32_t AState) : FileName(AFileName), State(AState) {}

    // The full path in the help source folder of the active language.
    QString FileName;
    int32_t State = 0;
};

// An ordered list that owns its entries.
class TCompHlpFileList {
public:
    TCompHlpFile* Add(const QString& AFileName, int32_t AState);
    TCompHlpFile* Add();
    // Takes over the entry.
    TCompHlpFile* Add(TCompHlpFile* AEntry);
    TCompHlpFile* Insert(int32_t AIndex, const QString& AFileName, int32_t AState);
    TCompHlpFile* Insert(int32_t AIndex);
    TCompHlpFile* Insert(int32_t AIndex, TCompHlpFile* AEntry);
    void Delete(int32_t AIndex);
    void Delete(const TCompHlpFile* AEntry);
    void Delete(const QString& AFileName);
    void Clear() { FItems.clear(); }
    // The first entry of exactly that name (letter case counts); -1 for none.
    int32_t IndexOf(const QString& AFileName) const;
    int32_t IndexOf(const TCompHlpFile* AEntry) const;
    // nullptr for an index outside the list.
    TCompHlpFile* Items(int32_t AIndex) const;
    int32_t Count() const { return int32_t(FItems.size()); }

private:
    std::vector<std::unique_ptr<TCompHlpFile>> FItems;
};
