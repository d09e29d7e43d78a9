/*
 * Holds one error for the whole process: recording overwrites the previous one, clearing restores
 * number 0 and empty text.
 */
#include "platform/recordederror.h"

namespace platform {

namespace {
RecordedError g_error;
}

const RecordedError &recordedError() { return g_error; }

void recordError(int number, const QString &description)
{
    g_error.number = number;
    g_error.description = description;
}

void clearRecordedError() { g_error = {}; }

} // namespace platform
