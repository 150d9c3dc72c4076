#include "base/forms/FProgress.h"

TFormProgress::TFormProgress(QWidget* AOwner) : TFormCustomProgress(AOwner) {
    setObjectName(QStringLiteral("FormProgress"));
}
