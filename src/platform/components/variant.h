#pragma once
// A value of any of the kinds that component properties and stored
// properties take: numbers of the sizes the controls declare, flags, text,
// a picture, or a reference to a component object.
#include <QImage>
#include <QString>
#include <cstdint>
#include <variant>

#include "platform/components/unknown.h"

namespace platform::components {

class Variant {
public:
    enum class Type { Empty, Int16, Int32, Bool, Single, Double, String, Picture, Object };

    Variant() = default;
    static Variant int16(std::int16_t v) { return Variant(Value(v)); }
    static Variant int32(std::int32_t v) { return Variant(Value(v)); }
    static Variant boolean(bool v) { return Variant(Value(v)); }
    static Variant single(float v) { return Variant(Value(v)); }
    static Variant real(double v) { return Variant(Value(v)); }
    static Variant string(const QString &v) { return Variant(Value(v)); }
    static Variant picture(const QImage &v) { return Variant(Value(v)); }
    // Takes a new reference to the object.
    static Variant object(Unknown *v) { return Variant(Value(ComPtr<Unknown>(v))); }

    Type type() const { return Type(m_value.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNumeric() const; // the number types and Bool

    // Conversions as a property put makes them; kTypeMismatch when the kind
    // does not convert, kOverflow when the number does not fit.
    Status toInt16(std::int16_t &out) const;
    Status toInt32(std::int32_t &out) const;
    Status toBool(bool &out) const;
    Status toString(QString &out) const;

    QString stringValue() const; // the text; empty for other kinds
    QImage pictureValue() const;
    Unknown *objectValue() const; // no new reference; null for other kinds

    // Same value: numbers and flags by value whatever their size (False is
    // 0, True is -1), text by text, pictures by pixels, objects by identity.
    bool sameValue(const Variant &o) const;

private:
    using Value = std::variant<std::monostate, std::int16_t, std::int32_t, bool, float, double,
                               QString, QImage, ComPtr<Unknown>>;
    explicit Variant(Value v) : m_value(std::move(v)) {}
    bool number(double &out) const;
    // A number, a flag, or a text that holds a number.
    Status numberOrText(double &out) const;
    // The number as a T, for toInt16 and toInt32.
    template <class T>
    Status integer(T &out) const;

    Value m_value;
};

} // namespace platform::components
