// The templates object of the automation server: the template kinds and, per
// kind, the names and files of the user templates in the public and the
// private template folder. It only reads.
#pragma once

#include "automation/ComObj.h"

#include <QString>

#include <cstdint>

class TTemplates : public TAutoObject {
    Q_OBJECT

public:
    explicit TTemplates(TAutoObject* AApplication);
    ~TTemplates() override;

    static constexpr int32_t cTypeCount = 7;
    // The kind's name ("unit") and file extension ("unt") at the position
    // counted from 1; empty text outside 1 to 7.
    static QString TypeName(int32_t Index);
    static QString TypeExtension(int32_t Index);
    // The extension a client's template type names: a text is the extension
    // itself (one with a folder, a pattern or control characters, or longer
    // than 250 characters, raises); a number follows the template types of
    // the type library (0 unit schemes, 1 and 2 significant-digit schemes, 3
    // to 7 as the kinds' positions); any other number gives none, which lists
    // nothing.
    static QString ExtensionOfType(const QVariant& TemplateType);
    // The name of a template file without folder and extension, with its
    // scope: tsPrivateOnly or tsPublicOnly when its folder is exactly (letter
    // case counting) the private or the public template folder; else empty
    // text and tsAll.
    static QString IdentFromFile(const QString& AFileName, int32_t& TempScope);
};
