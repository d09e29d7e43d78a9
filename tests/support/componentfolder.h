#pragma once
// Points the unregistered component look-up at another folder for one
// test, and back to the one before when the test ends, failed or not.
#include <QString>

#include "platform/components/loader.h"

namespace testing_support {

class PastaDeComponentes {
public:
    explicit PastaDeComponentes(const QString &pasta) : m_antes(platform::components::componentFolder())
    {
        platform::components::setComponentFolder(pasta);
    }
    ~PastaDeComponentes() { platform::components::setComponentFolder(m_antes); }
    PastaDeComponentes(const PastaDeComponentes &) = delete;
    PastaDeComponentes &operator=(const PastaDeComponentes &) = delete;

private:
    QString m_antes;
};

} // namespace testing_support
