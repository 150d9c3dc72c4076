// One export template of a list shown to the user: its file, caption,
// scope and kind, taken from the template object once one is attached.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <QPointer>
#include <QString>

#include <typeinfo>

class TExportTemplate;
class TExportTemplateBase;

class TTemplDataForList {
public:
    // The object's caption while one is attached, else the stored one.
    QString Caption() const;
    void SetCaption(const QString& Value) { FCaption = Value; }
    // Full file name of the template file; the object's while attached.
    QString FileName() const;
    void SetFileName(const QString& Value) { FFileName = Value; }
    bool IsChanged() const { return FIsChanged; }
    void SetIsChanged(bool Value) { FIsChanged = Value; }
    // The template lies in the user's private folder, not the public one.
    bool IsPrivate() const { return FIsPrivate; }
    void SetIsPrivate(bool Value) { FIsPrivate = Value; }
    bool IsPublic() const { return !FIsPrivate; }
    void SetIsPublic(bool Value) { FIsPrivate = !Value; }
    // The template object of the global list (not owned); none when it
    // could not be made or was freed. Attaching copies caption, file name,
    // kind and class from it.
    TExportTemplateBase* TemplateObj() const;
    void SetTemplateObj(TExportTemplateBase* Value);
    // The exact class of the template object; none when no object could be made.
    const std::type_info* TemplClass() const { return FTemplClass; }
    void SetTemplClass(const std::type_info* Value) { FTemplClass = Value; }
    TEExportTemplateKind TemplKind() const;
    void SetTemplKind(TEExportTemplateKind Value) { FTemplKind = Value; }
    // A workbook object's offer of PDF results, else the stored flag.
    bool WantOfferPdf() const;
    void SetWantOfferPdf(bool Value) { FWantOfferPdf = Value; }
    // Write and delete permission of the template folder of the scope; none
    // for a template the program ships, which is read, never written.
    bool CanEdit() const;
    bool CanDelete() const;
    // The file lies in the program's own template folder.
    bool IsShipped() const;

    // Attaches the global list's object of AFileName, made when missing;
    // an object that cannot be made leaves the entry without class.
    void ProduceData(const QString& AFileName);

private:
    QString FCaption;
    QString FFileName;
    bool FIsChanged = false;
    bool FIsPrivate = false;
    QPointer<TExportTemplateBase> FTemplateObj;
    const std::type_info* FTemplClass = nullptr;
    TEExportTemplateKind FTemplKind = etkNone;
    bool FWantOfferPdf = false;
};
