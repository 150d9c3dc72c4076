#include "modulebase/FQMODULE.h"

#include "modulebase/uReliability.h"

namespace FQMODULE {

void Initialize() {
    uReliability::Initialize();
}

} // namespace FQMODULE
