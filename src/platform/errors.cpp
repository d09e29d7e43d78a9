/*
 * Keeps the description as a QString beside what(), so describe() returns an Error's text without
 * decoding it again.
 */
#include "platform/errors.h"

namespace platform {

Error::Error(const QString &description)
    : std::runtime_error(description.toStdString()), m_description(description)
{
}

QString describe(const std::exception &e)
{
    if (auto *pe = dynamic_cast<const Error *>(&e))
        return pe->description();
    return QString::fromLocal8Bit(e.what());
}

} // namespace platform
