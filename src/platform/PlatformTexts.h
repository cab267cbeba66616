#pragma once

// The texts of the platform layer that reach the user, for every layer above it.

// A failure that carries no text of its own.
inline constexpr const char* UnknownErrorText = "Неизвестная ошибка";
// Before the expression of a failed internal check.
inline constexpr const char* CheckFailedText = "Нарушено внутреннее условие: ";
