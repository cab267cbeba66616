#include "viewer/ViewerTexts.h"

std::string ReadingFileText(const std::string& name)
{
    return "Чтение файла " + name + "…";
}

std::string CannotOpenFileText(const std::string& name)
{
    return "Не могу открыть файл " + name;
}

std::string FileNoHeaderText(const std::string& name)
{
    return "Файл " + name + " пуст или не содержит заголовка";
}

std::string FileBadHeaderText(const std::string& name, long long curves, long long points)
{
    return "Файл " + name + " повреждён: графиков " + std::to_string(curves) + ", точек " + std::to_string(points);
}

std::string FileTooBigText(const std::string& name)
{
    return "Недостаточно памяти, чтобы прочитать файл " + name;
}

std::string FieldNotANumberText(const std::string& field, const std::string& text)
{
    return "Поле \"" + field + "\": \"" + text + "\" не является числом";
}

std::string FieldTooLargeText(const std::string& field, const std::string& text)
{
    return "Поле \"" + field + "\": число " + text + " слишком велико";
}

std::string RangeTooSmallText(const char* axis, const std::string& field)
{
    return std::string("Слишком малый диапазон значений ") + axis + ": поле \"" + field + "\"";
}
