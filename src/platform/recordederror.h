#pragma once
// The program's recorded error: the last failure that a step caught and
// kept for a later message (number 0: none). The report engine records a
// failure of a report window's handler here before it reports the error
// number, so the message can name what went wrong.
#include <QString>

namespace platform {

struct RecordedError {
    int number = 0;
    QString description;
};

const RecordedError &recordedError();
void recordError(int number, const QString &description);
void clearRecordedError();

} // namespace platform
