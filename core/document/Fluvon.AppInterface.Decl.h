// Shared enumerations of the application interface classes, the classes that
// open and save files on the desktop or in a hosted (web) session.
#pragma once

#include <cstdint>

// What a file operation does when a step fails.
enum TEFileTransactionMode : uint8_t {
    ftmIgnoreExceptions,
    ftmBreakOnException,
    ftmDoNothingOnException
};

// What CheckFileName is asked to check.
enum TEFileNameCheck : uint8_t {
    fncFileExists,
    fncFileReadable,
    fncFileWritable,
    fncFileDeletable,
    fncAlreadyOpen
};
