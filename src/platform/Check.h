#pragma once
#include <stdexcept>
#include <string>

#include "platform/PlatformTexts.h"

// A failed internal check ends the command or the run that hit it, not the program:
// the user keeps the unsaved scheme, and the message names the broken condition.
class EAssertionFailed : public std::logic_error {
public:
    explicit EAssertionFailed(const std::string& expression)
        : std::logic_error(CheckFailedText + expression), Expression(expression) {}
    std::string Expression;
};

inline void Check(bool condition, const char* expression)
{
    if (!condition)
        throw EAssertionFailed(expression);
}
