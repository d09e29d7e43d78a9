// Inputs the fuzz targets (fuzz/) found, kept as cases of their own.
#include <gtest/gtest.h>

#include <QString>

#include "store/jettext.h"
#include "store_fixtures.h"

using store_tests::sign;

// Two texts of one control character each, which the collator passes over
// alike, compared equal; an index could then not tell them apart.
TEST(JetTextFuzzFinds, CaracteresDeControleDiferentesNaoSaoIguais)
{
    const QString nul(QChar(0)), eot(QChar(4));
    EXPECT_NE(store::jetCompare(nul, eot), 0);
    EXPECT_EQ(sign(store::jetCompare(nul, eot)), -sign(store::jetCompare(eot, nul)));
    EXPECT_EQ(store::jetCompare(nul, QString(QChar(0))), 0);
}
