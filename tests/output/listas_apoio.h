#pragma once
// Small list fixtures for the export tests.
#include <QStringList>
#include <vector>

#include "platform/listview.h"

namespace output_testing {

inline void preencher(platform::ListView &lista, const QStringList &cabecalhos,
                      std::vector<QStringList> linhas)
{
    for (const QString &c : cabecalhos)
        lista.addColumn(c, c == QLatin1String("ID") ? 0 : 1200);
    lista.setItems(std::move(linhas));
}

// Joins lines with CR LF, the last one ended too.
inline QByteArray linhasCRLF(const std::vector<QByteArray> &linhas)
{
    QByteArray r;
    for (const QByteArray &l : linhas)
        r += l + "\r\n";
    return r;
}

inline QByteArray brancos(int n) { return QByteArray(n, ' '); }

} // namespace output_testing
