#include "modules/rupturediscs/fEditRDSeries.h"

#include "modules/rupturediscs/uRuptureDiscs.h"

// Apart from the window: the engine's enumerations clash with the field
// types of the data sets the window includes.
namespace FEditRDSeries {

QStringList DiscTypeTexts(bool ISO) {
    QStringList texts;
    if (ISO)
        for (const TResourceString* text : uRuptureDiscs::cISORDType)
            texts << text->Text();
    else
        for (const TResourceString* text : uRuptureDiscs::cAPIRDType)
            texts << text->Text();
    return texts;
}

} // namespace FEditRDSeries
