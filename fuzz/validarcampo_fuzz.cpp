// validarcampo, the label set-up window's check of a box on leaving it: in
// either regional format, a real-number box ends up holding "0" or a
// number's standard text that the check leaves as it is; a whole-number box
// "1" or a 16-bit whole number; nothing else, and no message.
//
// Input: one byte choosing the format (even: pt_BR, odd: en_US) and the
// box (the second bit: whole-number box), then the typed text.
#include <QLocale>
#include <QRegularExpression>

#include "output/frmConfEtiqueta.h"
#include "platform/forms.h"
#include "platform/regionalnumbers.h"
#include "platform/textbox.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    fuzz::Input in(data, size);
    const uint8_t choice = in.byte();
    const QLocale locale = (choice & 1) ? QLocale(QLocale::English, QLocale::UnitedStates)
                                        : QLocale(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(locale);
    const bool whole = choice & 2;
    const QString typed = fuzz::strictText(in.rest()).left(200);

    auto &w = platform::sharedForm<output::frmConfEtiqueta>();
    platform::TextBox *box = whole ? w.txtColunas : w.txtAltura;
    box->setText(typed);
    if (box->text() != typed)
        return -1; // a text the line edit does not hold as given
    whole ? w.txtColunas_LostFocus() : w.txtAltura_LostFocus();
    const QString once = box->text();
    whole ? w.txtColunas_LostFocus() : w.txtAltura_LostFocus();
    const QString twice = box->text();

    const auto account = [&] { // only built when a check fails
        return QStringLiteral("%1 box, %2, typed %3: %4 then %5")
            .arg(whole ? "whole" : "real", locale.name(), fuzz::shown(typed), fuzz::shown(once),
                 fuzz::shown(twice));
    };
    FUZZ_CHECK(once == twice, account());
    if (whole) {
        static const QRegularExpression inteiro(QStringLiteral("^-?\\d{1,5}$"));
        FUZZ_CHECK(inteiro.match(once).hasMatch(), account());
        const int v = once.toInt();
        FUZZ_CHECK(v >= -32768 && v <= 32767, account());
        const auto parsed = platform::parseRegionalInt16(typed, locale);
        FUZZ_CHECK(parsed ? once == QString::number(*parsed) : once == QLatin1String("1"), account());
    } else {
        const auto parsed = platform::parseRegionalDouble(typed, locale);
        if (!parsed) {
            FUZZ_CHECK(once == QLatin1String("0"), account());
        } else {
            const auto back = platform::parseRegionalDouble(once, locale);
            FUZZ_CHECK(back.has_value(), account());
            // 15 significant digits keep the value to within its last place.
            FUZZ_CHECK(std::abs(*back - *parsed) <= std::abs(*parsed) * 1e-14, account());
        }
    }
    return 0;
}
