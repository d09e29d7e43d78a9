#pragma once
// The desktop's Portuguese wording of a failed file step, from its errno.
#include <QString>

namespace platform {

// A full disk, a refused permission, a missing folder; anything else reads
// as a device I/O error. Callers that know more about their step check
// their own cases first and fall back on this.
QString describeFileError(int errnoValue);

} // namespace platform
