#pragma once
// Failures of the platform layer and the record store. Windows show the
// description in their own messages, so it is the user-facing text.
#include <QString>
#include <stdexcept>
#include <utility>

namespace platform {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &description);
    QString description() const { return m_description; }

private:
    QString m_description;
};

// Description of any caught exception, for "Ocorreu o seguinte erro: ...".
QString describe(const std::exception &e);

// Runs one statement of a step that goes on past its failing statements:
// a failure of this statement is passed over and the step continues.
// Returns true when the statement ran without failing.
template <class F>
bool resumeNext(F &&statement) noexcept
{
    try {
        std::forward<F>(statement)();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace platform
