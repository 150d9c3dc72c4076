// The help file pack "fq.hp" beside the program: the help context files, help
// project files and tables of contents of all modules in one raw-deflated
// file, read by an installed program instead of its help folders.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TStringList;

// Kinds of stored files, always handled in this order.
enum TERTHelpFile : uint8_t { hfCcx, hfHhp, hfHhc };

// The stored contents, one string list per file.
using TRTHelpFileContents = std::vector<std::unique_ptr<TStringList>>;

// Stored names are paths relative to the program's folder with "/"; for each
// kind the contents run parallel to the names.
class TRTHelpFiles {
public:
    TRTHelpFiles();
    ~TRTHelpFiles();
    TRTHelpFiles(const TRTHelpFiles&) = delete;
    TRTHelpFiles& operator=(const TRTHelpFiles&) = delete;

    // A missing file only sets NoFileLoaded. Otherwise each kind is replaced
    // as it is read; a damaged pack raises EZDecompressionError or EReadError,
    // keeping what was read and NoFileLoaded as it was.
    void LoadFromFile(const QString& AFileName);
    // Replaces the file as a whole: a failure leaves the previous pack.
    // Raises EFCreateError.
    void SaveToFile(const QString& AFileName) const;
    // Appends an existing file (byte-order mark, else Windows-1252); a missing
    // one is passed over. Duplicates are kept; path lines are not refreshed.
    void AddFile(const QString& AFileName, TERTHelpFile AKind);
    // The first stored file of the kind whose name has AFileName as a whole
    // part (after its start, "/" or "_", before its end or "."), exact case;
    // the pack's own list, nullptr when none.
    TStringList* CcxOfFile(const QString& AFileName) const;
    TStringList* HhpOfFile(const QString& AFileName) const;
    TStringList* HhcOfFile(const QString& AFileName) const;
    // Empties the names and contents of all kinds.
    void Clear();
    // Reads each stored file again from the current folder; a missing one
    // gets an empty content.
    void RefreshFiles();
    // One line per sitemap entry of each stored table of contents: the links
    // of its ancestors and of itself joined by " | ". Raises EListError for a
    // param without "name" or a name or local param without "value".
    void RefreshTOCPathList();

    const TRTHelpFileContents& Ccx() const { return FCcx; }
    TStringList* CcxFileNames() const { return FCcxFileNames.get(); }
    const TRTHelpFileContents& Hhp() const { return FHhp; }
    TStringList* HhpFileNames() const { return FHhpFileNames.get(); }
    const TRTHelpFileContents& Hhc() const { return FHhc; }
    TStringList* HhcFileNames() const { return FHhcFileNames.get(); }
    const TRTHelpFileContents& TOCPathList() const { return FTOCPathList; }
    QString Dir() const { return FDir; }
    void SetDir(const QString& Value) { FDir = Value; }
    bool NoFileLoaded() const { return FNoFileLoaded; }

private:
    TRTHelpFileContents& Contents(TERTHelpFile AKind);
    const TRTHelpFileContents& Contents(TERTHelpFile AKind) const;
    TStringList& FileNames(TERTHelpFile AKind) const;
    TStringList* FileOfKind(TERTHelpFile AKind, const QString& AFileName) const;

    TRTHelpFileContents FCcx;
    std::unique_ptr<TStringList> FCcxFileNames;
    QString FDir;
    TRTHelpFileContents FHhp;
    TRTHelpFileContents FHhc;
    std::unique_ptr<TStringList> FHhcFileNames;
    std::unique_ptr<TStringList> FHhpFileNames;
    bool FNoFileLoaded = false;
    TRTHelpFileContents FTOCPathList;
};

namespace UHelpFilePack {

// The pack of the process: made on the first call, which loads "fq.hp" from
// the program's folder (and raises what that load raises); freed when the
// library unloads.
TRTHelpFiles& RTHelpFiles();

} // namespace UHelpFilePack
