#include "core/print/UDontPrint.h"

TDontPrint::TDontPrint(QObject* AOwner) : QObject(AOwner) {}

// EditComponentList and EditTableClasses live with the selection window
// (FComponentSelection.cpp), so that this unit stays free of widgets.
