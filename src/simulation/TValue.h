#pragma once
#include <cstdint>

class TBaseElement;

// One matrix element of the engine: a number fixed at build time, or a callback bound to an
// element that is evaluated at every read.
enum TValueType : std::uint8_t { Static = 1, Dynamic = 2 };

class TValue {
public:
    // Callbacks are member functions of element classes, held as members of the base so that
    // one representation serves every kind (elements derive from TBaseElement non-virtually).
    using TFunction = double (TBaseElement::*)();

    TValue() = default;
    TValue(double v) : Value(v) {}
    TValue(TBaseElement* object, TFunction function)
        : Type(Dynamic), Object(object), Function(function) {}
    template <class C>
    TValue(C* object, double (C::*function)())
        : TValue(static_cast<TBaseElement*>(object), static_cast<TFunction>(function)) {}

    TValue& operator=(double v)
    {
        Type = Static;
        Value = v;
        return *this;
    }
    TValue(const TValue&) = default;
    TValue& operator=(const TValue&) = default;

    double GetValue() const;

    bool IsDynamic() const { return Type == Dynamic; }

    TValueType Type = Static;
    double Value = 0.0;
    TBaseElement* Object = nullptr;
    TFunction Function = nullptr;
};
