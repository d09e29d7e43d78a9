// Numbers in the user's regional format, converted as desktop number boxes do.
#include <gtest/gtest.h>

#include "platform/regionalnumbers.h"

namespace {

// Turns text into numbers and numbers into text under a given locale, here mostly the Brazilian
// one with a decimal comma and a grouping dot. Refused text gives an empty optional, so the tests
// check has_value before they read the number.
const QLocale br(QLocale::Portuguese, QLocale::Brazil);

TEST(NumerosRegionais, Reais)
{
    // The second column is the number written back: grouping and outer zeros go, and 15
    // significant digits stay, so the 18 digits of 123456789012345678 end in ...346E+17.
    const std::pair<const char *, const char *> casos[] = {
        {"33,9", "33,9"},   {"12,50", "12,5"},  {"007", "7"},       {" 4 ", "4"},
        {"-2,25", "-2,25"}, {"0", "0"},          {"-0", "0"},       {"1.234,5", "1234,5"},
        {"0,1", "0,1"},     {"1e20", "1E+20"},   {"123456789012345678", "1,23456789012346E+17"},
    };
    for (const auto &[texto, esperado] : casos) {
        const auto v = platform::parseRegionalDouble(QString::fromUtf8(texto), br);
        ASSERT_TRUE(v.has_value()) << texto;
        EXPECT_EQ(platform::regionalNumberText(*v, br), QString::fromUtf8(esperado)) << texto;
    }
    for (const char *ruim : {"", "  ", "abc", "3,5mm", "1e999", "inf", "nan", "--1"})
        EXPECT_FALSE(platform::parseRegionalDouble(QString::fromUtf8(ruim), br).has_value()) << ruim;
}

TEST(NumerosRegionais, InteirosDe16BitsComArredondamentoAoPar)
{
    // Halves go to the even neighbour, and rounding comes before the range check: 32767,4 becomes
    // 32767 and fits, while 32767,5 becomes 32768 and is refused.
    const std::pair<const char *, int> casos[] = {
        {"2,5", 2}, {"3,5", 4}, {"-2,5", -2}, {"2,51", 3}, {"007", 7},
        {"32767", 32767}, {"-32768", -32768}, {"32767,4", 32767},
    };
    for (const auto &[texto, esperado] : casos) {
        const auto v = platform::parseRegionalInt16(QString::fromUtf8(texto), br);
        ASSERT_TRUE(v.has_value()) << texto;
        EXPECT_EQ(*v, esperado) << texto;
    }
    for (const char *ruim : {"", "x", "40000", "32767,5", "-32769", "1e10"})
        EXPECT_FALSE(platform::parseRegionalInt16(QString::fromUtf8(ruim), br).has_value()) << ruim;
}

TEST(NumerosRegionais, NoFormatoDoUsuario)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(platform::regionalNumberText(33.9, us), "33.9");
    EXPECT_EQ(*platform::parseRegionalDouble("33.9", us), 33.9);
}

} // namespace
