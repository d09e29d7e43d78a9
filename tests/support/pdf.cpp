/*
 * Writes the document to a temporary PDF, runs pdftotext on it and splits the captured output into
 * pages.
 */
#include "support/pdf.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/report/document.h"

namespace testing_support {

std::optional<QStringList> paginasDoPdf(const platform::report::Document &d)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return std::nullopt;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("documento.pdf"));
    if (!platform::report::writePdf(d, pdf)) {
        ADD_FAILURE() << "the PDF could not be written";
        return QStringList();
    }
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // False after 30 seconds, and also when the process could not start.
    if (!p.waitForFinished(30000)) {
        ADD_FAILURE() << "pdftotext did not finish";
        return QStringList();
    }
    // pdftotext ends each page with a form feed, so a two-page PDF gives three strings, the last
    // one empty.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
}

} // namespace testing_support
