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

// A command or a run refused with a reason worded for the user.
class ERefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline void Check(bool condition, const char* expression)
{
    if (!condition)
        throw EAssertionFailed(expression);
}

// What the user is told of the failure being handled; call it only inside a catch block.
// The system's own failures keep their texts; the standard library words its own in
// English, so of those only the ones a user can act on are named.
std::string CurrentErrorText();
