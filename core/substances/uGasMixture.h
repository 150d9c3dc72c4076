// The mixture composition a medium carries and the engine base through which
// a mixture computes its properties: here only what the substance calculation
// hands over (the composition) and asks back (the resulting substance type).
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/substances/uExtSubstances.h"

#include <QObject>

class TFQFile;
class TQorBinaryTag;

// The composition of a user-defined mixture. No component is held yet: the
// list is always empty.
class tCustomMixCalc : public QObject {
    Q_OBJECT

public:
    explicit tCustomMixCalc(QObject* AOwner = nullptr);
    ~tCustomMixCalc() override;

    // Copies the composition; a null source or the mixture itself changes nothing.
    virtual void Assign(const tCustomMixCalc* Source);

    int32_t Count() const { return 0; }
    // Removes every component.
    void Clear();
    // An empty mixture writes nothing; EFQInternal "Tag not Assigned!"
    // without a tag.
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // A missing tag reads nothing; otherwise the list is emptied and filled
    // from the tag.
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);

    // The common substance type of the components.
    teSubstanceType SubstanceType() const { return fSubstanceType; }
    void SetSubstanceType(teSubstanceType Value) { fSubstanceType = Value; }

private:
    teSubstanceType fSubstanceType = stOthers;
};

// An engine that computes a mixture from its composition.
class tCustomMixture : public tExtSubstances {
    Q_OBJECT

public:
    Q_INVOKABLE tCustomMixture(QObject* AOwner, teSubstanceType aSubstanceType);
    ~tCustomMixture() override;

    // Takes over the component list of the medium (a copy; the engine owns
    // its own list). Afterwards GetSubstanceType tells the resulting type.
    virtual void SetMixture(const tCustomMixCalc* Components);
    const tCustomMixCalc* Mixture() const { return fMixture; }

protected:
    tCustomMixCalc* fMixture;
};
