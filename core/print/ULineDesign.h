// A header or footer line design: three parts (left, centre, right), each a
// rich text (RTF) with placeholders and an optional picture of a printed
// height, stored in ".lhd" (header) and ".lft" (footer) files. A build may
// carry fixed designs and a logo as resources that replace the user's.
#pragma once

#include "base/rtl/Extended.h"
#include "base/rtl/Streams.h"

#include <QImage>
#include <QString>

#include <cstdint>

class TLineDesign {
public:
    // The marker in front of the version of files since 6001.
    static constexpr int32_t cMarker = 0x7FFFFFFF;
    // The version every file is written in.
    static constexpr int32_t cWriteVersion = 7003;
    static constexpr Extended cDefaultScale = 10;

    TLineDesign();

    // Empties the three text and the three picture streams.
    void InitStreams();
    // Reads a design at the stream's position; each stream is sized to its
    // length, filled and rewound. A length beyond the rest of the stream,
    // a truncated or foreign stream raise EReadError before anything of
    // that length is allocated.
    void LoadFromStream(TStream& AStream);
    // Reads the file (others may go on reading and writing it) and
    // remembers its name; EFOpenError when it cannot be opened.
    void LoadFromFile(const QString& AFileName);
    // Reads the fixed design of that resource name; EFOpenError without it.
    void LoadFromRessource(const QString& AResName);
    // Writes version 7003 (no text flags), replacing the file at once, and
    // remembers its name.
    void SaveToFile(const QString& AFileName);
    void SaveToStream(TStream& AStream) const;

    TMemoryStream LeftText, CenterText, RightText;
    TMemoryStream LeftImage, CenterImage, RightImage;
    Extended LeftScale = cDefaultScale;
    Extended CenterScale = cDefaultScale;
    Extended RightScale = cDefaultScale;
    // Flags of older files, kept but not used by printing.
    bool WantLeftText = false;
    bool WantCenterText = false;
    bool WantRightText = false;
    int32_t Version = 6000;

    // False only for a file name with the extension ".lft" (any case).
    bool IsHeadLine() const;
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
};

namespace ULineDesign {

// The resource names of the fixed designs and the logo.
QString rsFixPrintHeader();
QString rsFixPrintFooter();
QString rsFixPrintLogo();
// Where a fixed resource of that name lives among the program's resources.
QString FixResourcePath(const QString& AResName);
// Whether the program carries the fixed header, footer or logo.
bool WantFixPrintHeader();
bool WantFixPrintFooter();
bool WantFixLogo();
// The fixed logo; a null image without one.
QImage FixLogo();

} // namespace ULineDesign
