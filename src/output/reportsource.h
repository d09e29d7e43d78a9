#pragma once
// A result set of the record store as the rows of a report.
#include <memory>

#include "platform/report/report.h"
#include "store/connection.h"

namespace output {

// The report reads the result set as it stands (by reference): a window
// that moves it during the run moves what the report reads.
std::shared_ptr<platform::report::DataSource> recordsetSource(std::shared_ptr<store::Recordset> rs);

} // namespace output
