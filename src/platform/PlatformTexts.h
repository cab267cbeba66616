#pragma once
#include <cerrno>
#include <span>

// The texts of the platform layer that reach the user, for every layer above it.

// A failure that carries no text of its own.
inline constexpr const char* UnknownErrorText = "Неизвестная ошибка";
// Failures of the standard library that a user can do something about.
inline constexpr const char* OutOfMemoryText = "Недостаточно памяти";
inline constexpr const char* TooMuchDataText = "Слишком большой объём данных";
// Before the expression of a failed internal check.
inline constexpr const char* CheckFailedText = "Нарушено внутреннее условие: ";

// The broken conditions of the control tree, after CheckFailedText.
inline constexpr const char* RootWithParentText = "у корня дерева элементов управления нет родителя";
inline constexpr const char* ParentBelowText = "элемент управления не кладётся на себя или на элемент под собой";
inline constexpr const char* NotOnAncestorText = "элемент управления лежит на указанном предке";
inline constexpr const char* DeferredOffRootText = "элемент управления, удаляемый позже, лежит на корне дерева";
inline constexpr const char* CaptureOffRootText = "захваченный элемент управления лежит на корне дерева";
inline constexpr const char* DeferredNotBelowText = "элемент управления, удаляемый позже, лежит под корнем дерева";

// The reason for a system error code (errno).
struct TCodeText {
    int Code;
    const char* Text;
};

// Null when the table has no text for the code.
inline const char* FindCodeText(std::span<const TCodeText> texts, int code)
{
    for (const TCodeText& text : texts)
        if (text.Code == code)
            return text.Text;
    return nullptr;
}

// Why a file could not be read or written; FileErrorCodeText and the number for any other.
inline constexpr TCodeText FileErrorTexts[] = {
    {ENOSPC, "нет места на диске"},
    {EDQUOT, "исчерпана дисковая квота"},
    {EFBIG, "файл превысил допустимый размер"},
    {EACCES, "нет прав на запись"},
    {EPERM, "нет прав на запись"},
    {EROFS, "диск доступен только для чтения"},
    {EISDIR, "на месте файла находится папка"},
    {ENOTDIR, "путь к файлу проходит через файл, а не папку"},
    {ENOENT, "нет такого файла или папки"},
    {ENAMETOOLONG, "слишком длинное имя"},
    {EIO, "ошибка ввода-вывода"},
    {EEXIST, "не удалось подобрать имя временного файла"},
};
inline constexpr const char* FileErrorCodeText = "ошибка ";

// File failures, each before the quoted path.
inline constexpr const char* CannotReadFileText = "нельзя прочитать файл \"";
inline constexpr const char* CannotWriteFileText = "нельзя записать файл \"";

// Refusals of names and texts that would not read back as written: each opening text, the
// name, text or line in question, and where it needs one a closing text.
inline constexpr const char* BadSectionNameText = "недопустимое имя раздела \"";
inline constexpr const char* BadKeyNameText = "недопустимое имя ключа \"";
inline constexpr const char* TextNotInCodePageText = "текст \"";
inline constexpr const char* FileLineText = "строка ";
inline constexpr const char* LineOfFileText = " файла \"";
inline constexpr const char* NotInCodePageText = "\" содержит символ, которого нет в кодовой странице 1251";
inline constexpr const char* KeyValueText = "значение ключа \"";
inline constexpr const char* HasLineBreakText = "\" содержит перевод строки";

// The buttons of message boxes.
inline constexpr const char* MessageBoxOkText = "ОК";
inline constexpr const char* MessageBoxCancelText = "Отмена";
inline constexpr const char* MessageBoxAbortText = "Прервать";
inline constexpr const char* MessageBoxRetryText = "Повтор";
inline constexpr const char* MessageBoxIgnoreText = "Пропустить";
inline constexpr const char* MessageBoxYesText = "Да";
inline constexpr const char* MessageBoxNoText = "Нет";
