#include "base/forms/OffScreenPlace.h"

#include "base/forms/FMinMax.h"

namespace OffScreenPlace {

void MoveAway(TFormMinMax& Form) {
    // Stored now: the place is not overwritten while the form stands away.
    Form.SavePosAndSize();
    Form.SetSavePos(spNever);
    Form.SetSaveSize(ssNever);
    Form.move(-Form.width() - 10, Form.y());
}

void PutBack(TFormMinMax& Form, bool WasVisible, const QRect& Place) {
    Form.SetSavePos(spClose);
    Form.SetSaveSize(ssClose);
    Form.setVisible(WasVisible);
    Form.LoadPosAndSize();
    Form.setGeometry(Place);
}

} // namespace OffScreenPlace
