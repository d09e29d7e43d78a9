#pragma once
// What a writer puts into a file, for the export writer's tests.
#include <QBuffer>
#include <QByteArray>
#include <functional>

#include "output/exportwriter.h"

namespace exportwriter_testing {

inline QByteArray escrever(output::ExportWriter::Mode modo,
                           const std::function<void(output::ExportWriter &)> &passo)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    output::ExportWriter w(buffer, modo);
    passo(w);
    w.flush();
    return buffer.data();
}

} // namespace exportwriter_testing
