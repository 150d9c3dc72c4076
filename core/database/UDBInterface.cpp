#include "core/database/UDBInterface.h"

EDBInterface::EDBInterface(QString message) : Exception(std::move(message)) {}

EDBInterface::~EDBInterface() = default;
