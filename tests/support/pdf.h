#pragma once
// A document's pages as pdftotext reads them back from the PDF written.
#include <QStringList>
#include <optional>

namespace platform::report { struct Document; }

namespace testing_support {

// The text of each page (-layout, split on the form feeds); none when
// pdftotext is not installed. A PDF that cannot be written or read back
// fails the running test and gives no pages.
std::optional<QStringList> paginasDoPdf(const platform::report::Document &d);

} // namespace testing_support
