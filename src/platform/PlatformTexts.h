#pragma once

// The texts of the platform layer that reach the user, for every layer above it.

// A failure that carries no text of its own.
inline constexpr const char* UnknownErrorText = "Неизвестная ошибка";
// Before the expression of a failed internal check.
inline constexpr const char* CheckFailedText = "Нарушено внутреннее условие: ";

// The broken conditions of the control tree, after CheckFailedText.
inline constexpr const char* RootWithParentText = "у корня дерева элементов управления нет родителя";
inline constexpr const char* ParentBelowText = "элемент управления не кладётся на себя или на элемент под собой";
inline constexpr const char* NotOnAncestorText = "элемент управления лежит на указанном предке";
inline constexpr const char* DeferredOffRootText = "элемент управления, удаляемый позже, лежит на корне дерева";
inline constexpr const char* CaptureOffRootText = "захваченный элемент управления лежит на корне дерева";
inline constexpr const char* DeferredNotBelowText = "элемент управления, удаляемый позже, лежит под корнем дерева";
