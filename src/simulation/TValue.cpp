#include "simulation/TValue.h"

#include "platform/Check.h"

double TValue::GetValue() const
{
    if (Type == Dynamic)
        return (Object->*Function)();
    Check(Type == Static, "Type==Static || Type==Dynamic");
    return Value;
}
