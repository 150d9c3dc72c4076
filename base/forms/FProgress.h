// The progress window as the programs create it: the common progress window
// with its designed look and nothing of its own.
#pragma once

#include "base/forms/fCustomProgress.h"

class TFormProgress : public TFormCustomProgress {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFormProgress(QWidget* AOwner = nullptr);
};
