// Shared declarations of the database interface: the exception that database
// access and the engines reading device data raise for a missing or
// inconsistent record.
#pragma once

#include "base/rtl/Exceptions.h"

// Raised by database access; calculation routines that swallow their own
// arithmetic errors let it pass.
class EDBInterface : public Exception {
public:
    explicit EDBInterface(QString message);
    ~EDBInterface() override;
};
