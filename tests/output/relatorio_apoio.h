#pragma once
// Reading laid-out report pages in the report tests.
#include <QStringList>
#include <gtest/gtest.h>

#include "platform/report/document.h"
#include "support/environment.h"

namespace output_testing {

// The one document the run previewed (empty when there is none).
inline platform::report::Document visualizado(const testing_support::TestEnvironment &env)
{
    EXPECT_EQ(env.reports->previewed.size(), 1u);
    return env.reports->previewed.empty() ? platform::report::Document{} : env.reports->previewed[0];
}

// The texts of one page whose field names start with prefixo, in layout order.
inline QStringList textos(const platform::report::Document &d, int page, const QString &prefixo)
{
    QStringList r;
    for (const platform::report::PageText *t : d.textsOf(page, prefixo))
        r << t->text;
    return r;
}

// The same over every page, page by page.
inline QStringList textos(const platform::report::Document &d, const QString &prefixo)
{
    QStringList r;
    for (size_t p = 0; p < d.pages.size(); ++p)
        r += textos(d, int(p), prefixo);
    return r;
}

} // namespace output_testing
