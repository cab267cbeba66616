#pragma once
#include <string_view>

// The texts of the editor that reach the user, for the core and its Qt side.

// The question before New, Open and closing, and the caption of the last.
inline constexpr std::string_view SaveQuestion = "Сохранить схему в файл ?";
// The editor has always asked this one, before opening, with its own indent.
inline constexpr std::string_view OpenQuestion = "                 Сохранить схему в файл ?";
inline constexpr std::string_view CloseCaption = "Тальверин";

// Opening a file: before the file's name when it cannot be read, and a file of another kind.
inline constexpr std::string_view FileNotReadText = "Не удалось прочитать файл ";
inline constexpr std::string_view NotASchemeText = "Это не есть файл-схема для данной программы";

// Saving: before the file's name, then ": " and the reason.
inline constexpr std::string_view SchemeNotWrittenText = "Схема не записана в файл ";

// An element that cannot be made: before its class name, then ":\n" and the reason; the
// reason when no kind has that class name is "Класс <name> не найден".
inline constexpr std::string_view ElementNotCreatedText = "Ошибка создания элемента ";
inline constexpr std::string_view ClassText = "Класс ";
inline constexpr std::string_view ClassNotFoundText = " не найден";

// Faults of a scheme file's sections; those of the elements and links are the framework's.
inline constexpr std::string_view LinesLoadErrorText = "Ошибка загрузки линий";
inline constexpr std::string_view ConnectionsLoadErrorText = "Ошибка загрузки соединений";
// After a section's fault, before its end marker.
inline constexpr std::string_view MissingLineText = ": нет строки ";
// After a section's fault: the record that was skipped.
inline constexpr std::string_view WireOutsideText = ": линия вне поля схемы пропущена";
inline constexpr std::string_view JoinOffEndsText = ": соединение не на концах линий пропущено";
inline constexpr std::string_view ElementOutsideText = ": элемент вне поля схемы пропущен";
inline constexpr std::string_view LinkWithoutElementText = ": строка без элемента пропущена";

// The dialog of the run parameters.
inline constexpr std::string_view SimParamsCaption = "Параметры моделирования";

// The last status panel while a run waits for the graph window to be closed: the commands
// stay off until then.
inline constexpr std::string_view ViewerWaitText = "Закройте окно графиков, чтобы продолжить работу";

// The hint over a wire: the node, then the potential when there is one.
inline constexpr std::string_view NodeHintNodeText = "Узел: ";
inline constexpr std::string_view NodeHintPotentialText = " Потенциал: ";
