// The substance-property calculation document: the medium at one operating
// point, with the properties the substance main module computes there, and
// the description of its property diagram, stored with the document.
#pragma once

#include "core/substances/CustomSCMSubstances.h"

struct TClassInfo;
class TMCMSubstances;

class TSCMsubstances : public TCustomSCMSubstances {
    Q_OBJECT
    // The description belongs to the main module; the document writes it
    // with its own published properties.
    Q_CLASSINFO("owned:GraphicsDescription", "")
    Q_PROPERTY(tGraphicsDescription* GraphicsDescription READ GraphicsDescription WRITE
                   SetGraphicsDescription)

public:
    // The main module "fMCMSubstances1", Init and AfterCreate.
    Q_INVOKABLE explicit TSCMsubstances(QObject* AOwner = nullptr);

    QString FileExtension() const override { return QStringLiteral("FSP"); }
    QString GetModuleId() const override { return QStringLiteral("PropertyCalc"); }
    QString ModuleDescription() const override;
    QString HelpFileName() const override { return QStringLiteral("Stoffdatenberechnung.chm"); }
    QString Fq4FileName() const override { return QStringLiteral("STOFFBER"); }

    // The inherited wiring; the medium choices and the properties that are
    // no axis of a property diagram are kept out of graphs; then Storno.
    void Init() override;
    // A new calculation: the inherited reset, phase changes allowed without
    // a message, a gas described by its molar mass.
    void Storno() override;
    // The items, then the diagram description in the tag
    // "GraphicsDescription" (ranges only where they hold a value).
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    // A file without the tag leaves no description of an earlier document.
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

    TMCMSubstances* MCMSubstances1() const;

    // Registered by the library under its class name.
    static const TClassInfo* ClassInfo();
};
