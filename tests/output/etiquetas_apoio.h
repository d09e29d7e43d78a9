#pragma once
// The world of the label tests: a Brazilian user (33,9) and an empty
// database; the set-up window's shared instance.
#include <QLocale>
#include <gtest/gtest.h>

#include "output/frmConfEtiqueta.h"
#include "platform/forms.h"
#include "support/environment.h"

namespace output_testing {

class EtiquetasBase : public ::testing::Test {
protected:
    testing_support::TestEnvironment env;
    QLocale anterior;

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        env.makeDatabase();
    }
    void TearDown() override { QLocale::setDefault(anterior); }

    output::frmConfEtiqueta &janela() { return platform::sharedForm<output::frmConfEtiqueta>(); }
};

} // namespace output_testing
