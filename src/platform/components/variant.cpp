/*
 * Converts a held value to the type a caller asks for and compares two values, with double as the
 * common ground for the numeric kinds. toInt16 and toInt32 go through integer(), which reads a
 * number or numeric text with numberOrText() and then rounds and range-checks it in toInteger();
 * toBool shares the first step. A failed conversion returns its Status and leaves the caller's out
 * value untouched.
 */
#include "platform/components/variant.h"

#include <cmath>
#include <limits>

namespace platform::components {

bool Variant::isNumeric() const
{
    switch (type()) {
    case Type::Int16:
    case Type::Int32:
    case Type::Bool:
    case Type::Single:
    case Type::Double:
        return true;
    default:
        return false;
    }
}

bool Variant::number(double &out) const
{
    switch (type()) {
    case Type::Int16: out = std::get<std::int16_t>(m_value); return true;
    case Type::Int32: out = std::get<std::int32_t>(m_value); return true;
    case Type::Bool: out = std::get<bool>(m_value) ? -1 : 0; return true;
    case Type::Single: out = std::get<float>(m_value); return true;
    case Type::Double: out = std::get<double>(m_value); return true;
    // Empty converts as 0 although isNumeric() excludes it, so an empty value can be put to a
    // number but never equals one in sameValue().
    case Type::Empty: out = 0; return true;
    default: return false;
    }
}

namespace {

template <class T>
Status toInteger(double v, T &out)
{
    // NaN must be caught here: it would pass both range comparisons below, and casting it to an
    // integer is undefined.
    if (!std::isfinite(v))
        return kOverflow;
    // Halves go to the even neighbour, as the conversion of a put does.
    const double r = std::nearbyint(v);
    // The range is checked after rounding: for a 16-bit T, 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and overflows.
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return kOverflow;
    out = T(r);
    return kOk;
}

Status numberFromText(const QString &text, double &out)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return kTypeMismatch;
    out = v;
    return kOk;
}

} // namespace

Status Variant::numberOrText(double &out) const
{
    if (type() == Type::String)
        return numberFromText(stringValue(), out);
    return number(out) ? kOk : kTypeMismatch;
}

template <class T>
Status Variant::integer(T &out) const
{
    double v = 0;
    const Status s = numberOrText(v);
    return succeeded(s) ? toInteger(v, out) : s;
}

Status Variant::toInt16(std::int16_t &out) const
{
    return integer(out);
}

Status Variant::toInt32(std::int32_t &out) const
{
    return integer(out);
}

Status Variant::toBool(bool &out) const
{
    if (type() == Type::String) {
        const QString t = stringValue().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            out = true;
            return kOk;
        }
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            out = false;
            return kOk;
        }
    }
    // Text other than the two words must hold a number here: "2" gives true, "0" false, "abc" a
    // type mismatch.
    double v = 0;
    if (Status s = numberOrText(v); !succeeded(s))
        return s;
    out = v != 0;
    return kOk;
}

Status Variant::toString(QString &out) const
{
    switch (type()) {
    case Type::Empty: out.clear(); return kOk;
    case Type::String: out = stringValue(); return kOk;
    case Type::Bool: out = std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False"); return kOk;
    case Type::Int16: out = QString::number(std::get<std::int16_t>(m_value)); return kOk;
    case Type::Int32: out = QString::number(std::get<std::int32_t>(m_value)); return kOk;
    case Type::Single: out = QString::number(double(std::get<float>(m_value))); return kOk;
    case Type::Double: out = QString::number(std::get<double>(m_value)); return kOk;
    default: return kTypeMismatch;
    }
}

QString Variant::stringValue() const
{
    if (const auto *s = std::get_if<QString>(&m_value))
        return *s;
    return {};
}

QImage Variant::pictureValue() const
{
    if (const auto *p = std::get_if<QImage>(&m_value))
        return *p;
    return {};
}

Unknown *Variant::objectValue() const
{
    // The pointer is borrowed: it stays valid through this Variant only while the Variant keeps
    // its value.
    if (const auto *p = std::get_if<ComPtr<Unknown>>(&m_value))
        return p->get();
    return nullptr;
}

bool Variant::sameValue(const Variant &o) const
{
    // Mixed sizes meet as doubles, so a true flag equals an Int16 of -1 but not one of 1.
    if (isNumeric() && o.isNumeric()) {
        double a = 0, b = 0;
        number(a);
        o.number(b);
        return a == b;
    }
    if (type() != o.type())
        return false;
    switch (type()) {
    case Type::Empty: return true;
    case Type::String: return stringValue() == o.stringValue();
    case Type::Picture: return pictureValue() == o.pictureValue();
    case Type::Object: return objectValue() == o.objectValue();
    default: return false;
    }
}

} // namespace platform::components
