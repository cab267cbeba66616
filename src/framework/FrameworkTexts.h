#pragma once
#include <string>
#include <string_view>

// The texts of the element framework that reach the user, for the kinds and the editor above it.

class TBaseElement;

// "caption (элемент n)", n being the element's position in the scheme's elements: how a
// message names the element it is about.
std::string ElementTitle(const TBaseElement& element, const char* caption);

// The buttons of the parameter dialogs, the element's and those of the editor and the blocks.
inline constexpr const char* AcceptButtonText = "&Принять";
inline constexpr const char* CancelButtonText = "&Отменить";

// A dialog's refusal of an edit that is not a number: "Шаг моделирования: «0,5» не является числом."
std::string NotANumberText(std::string_view label, const std::string& text);

// The caption of the boxes about a damaged file.
inline constexpr const char* ErrorCaptionText = "Ошибка";

// Faults of a scheme file, each before ": " and what was skipped.
inline constexpr const char* ElementsLoadErrorText = "Ошибка загрузки элементов";
inline constexpr const char* LinksLoadErrorText = "Ошибка загрузки связей";
inline constexpr const char* ParamsLoadErrorText = "Ошибка загрузки параметров";
// What was skipped: an element's record (before its name), a parameter line, a link.
inline constexpr const char* NoBracketAfterTypeText = ": нет \")\" после типа элемента ";
inline constexpr const char* LineWithoutEqualsText = ": строка без \"=\" пропущена";
inline constexpr const char* LinkToNothingText = ": ссылка на несуществующую линию или выход пропущена";
inline constexpr const char* ValueOutOfRangeText = ": число вне диапазона вещественных чисел пропущено";

// A reported fault with the index of the line it was found on, and how often it was met when
// more than once: "text (строка 3)", "text (строка 3, всего 2)" for index 2; users count from 1.
std::string LineFaultText(const std::string& text, int line, int count = 1);

// Refusals of a block without variable signal pins.
inline constexpr const char* NoAddInputText = "К этому блоку нельзя добавить информационные входы.";
inline constexpr const char* NoDeleteInputText = "У этого блока нельзя удалять информационные входы.";
inline constexpr const char* NoAddOutputText = "К этому блоку нельзя добавить информационные выходы.";
inline constexpr const char* NoDeleteOutputText = "У этого блока нельзя удалять информационные выходы.";

// A parameter asked for by a name the element has not, and a type its database has not.
std::string NoParameterText(const std::string& element, const std::string& parameter);
std::string TypeNotInDatabaseText(const std::string& mark, const std::string& database);
// A database value beyond the range of double, which the parameter does not take.
std::string DatabaseValueOutOfRangeText(const std::string& database, const std::string& mark, const std::string& key);

// Start refuses dynamic blocks whose states together pass the most the scheme may have.
std::string TooManyStatesText(long long states, int maxStates);

// The parameter dialog's messages.
inline constexpr const char* BadValueText = "Ошибка в параметре!";
inline constexpr const char* TypeExistsText = "В базе данных уже есть тип компонента ";
inline constexpr const char* ChangeQuestionText = ". Изменить?";
inline constexpr const char* TypeMissingText = "В базе данных тип компонента ";
inline constexpr const char* TypeMissingEndText = " отсутствует!";
// A mark the database cannot hold: BadMarkText, the mark, then the reason.
inline constexpr const char* BadMarkText = "Недопустимая марка компонента \"";
inline constexpr const char* BadMarkEndText =
    "\": марка не может быть пустой, начинаться с \";\" и содержать \"[\", \"]\", \")\" и управляющие символы.";
inline constexpr const char* BadMarkCodePageText = "\": марка содержит символ, которого нет в кодовой странице 1251.";
inline constexpr const char* NotWrittenText = "База данных \"";
inline constexpr const char* NotWrittenEndText = "\" не записана: ";
