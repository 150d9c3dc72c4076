// A test document set up as a window sets one up: active, with a message
// container of its own, reset once.
#pragma once

#include "core/framework/CompCalcLink.h"

template <class TDocument> struct TActiveDocument {
    TActiveDocument() {
        document.SetCalcMessages(&container);
        container.SetActive(true);
        document.Storno();
        document.SetActive(true);
    }
    TCalcMessageContainer container;
    TDocument document;
};
