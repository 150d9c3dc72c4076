/*
 * Builds the list so that an entry's position, its bracketed number and its enumeration value
 * agree: entry 0 ends in "(0)".
 */
#include "modules/rupturediscs/fRDNewMat.h"

#include "modules/rupturediscs/uRuptureDiscs.h"

namespace FRDNewMat {

QStringList TemperatureDependenceItems() {
    QStringList items;
    for (int i = 0; i < int(uRuptureDiscs::cRDMatTDep.size()); ++i)
        items << uRuptureDiscs::cRDMatTDep[static_cast<tRDMatTDep>(i)]->Text() +
                     QStringLiteral(" (%1)").arg(i);
    return items;
}

} // namespace FRDNewMat
