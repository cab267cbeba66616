#pragma once
#include <cerrno>

#include "platform/PlatformTexts.h"

// The texts of the simulation engine that reach the user.

// The run's parameters that make it impossible, each as the dialog and Start refuse it.
inline constexpr const char* DurationRuleText = "Длительность моделирования (T) должна быть конечным неотрицательным числом.";
inline constexpr const char* StepRuleText = "Шаг моделирования (h) должен быть конечным числом больше нуля.";
inline constexpr const char* IncrementRuleText =
    "Приращение вычисления производной (pr) должно быть конечным числом, не равным нулю.";
inline constexpr const char* AccuracyRuleText = "Точность решения (TNC) должна быть конечным числом больше нуля.";
inline constexpr const char* GraphStepRuleText = "Шаг вывода графиков (GS) должен быть конечным числом больше нуля.";
inline constexpr const char* TooManyPointsText =
    "Слишком много точек графика: длительность моделирования (T), делённая на шаг вывода графиков (GS), "
    "больше 100000000.";
inline constexpr const char* TooManyStepsText =
    "Слишком много шагов моделирования: длительность моделирования (T), делённая на шаг моделирования (h), "
    "больше 1000000000000.";

// A run ended by a value that is not finite: RunBrokenAtText, the model time, ": ", what
// was not finite, NotFiniteText, and FirstNotFiniteText with the element that gave it.
inline constexpr const char* RunBrokenAtText = "Моделирование прервано при t = ";
inline constexpr const char* NotFiniteText = " не является конечным числом";
inline constexpr const char* FirstNotFiniteText = "; первое не конечное значение выдал ";
inline constexpr const char* DynamicStateText = "состояние динамических блоков";
inline constexpr const char* ResidualText = "невязка уравнений";
inline constexpr const char* SolutionText = "решение уравнений";

// A step whose Newton iteration reached its bound: RunBrokenAtText, the model time,
// NotConvergedText, the bound, LargestResidualText, the residual, " — ", the unknown whose
// equation it is, ". " and the advice: SingularAdviceText when the second try found that the
// equations have no single solution, else NotConvergedAdviceText. A second try that finds it
// at once says NoSingleSolutionText in place of the bound.
inline constexpr const char* NotConvergedText = ": решение уравнений не сошлось за ";
inline constexpr const char* LargestResidualText = " итераций; наибольшая невязка ";
inline constexpr const char* NotConvergedAdviceText =
    "Попробуйте уменьшить шаг моделирования (h) или ослабить требование к точности решения, задав большее "
    "значение TNC (например, в 10 раз), и проверьте, не выходят ли значения параметров за разумные пределы.";
inline constexpr const char* NoSingleSolutionText = ": уравнения схемы не имеют единственного решения; наибольшая невязка ";
inline constexpr const char* SingularAdviceText =
    "Проверьте, что каждая часть схемы соединена с общим проводом, что ни один узел не питается одним "
    "источником тока и что блоки не замкнуты в контур без решения.";
// After a value that is not finite and the element that gave it.
inline constexpr const char* NotFiniteAdviceText =
    " Проверьте, не выходят ли значения параметров этого элемента или сигналы на его входах за допустимые пределы.";
// A net among the unknowns, before its number.
inline constexpr const char* NodeNameText = "узел ";

// Files of the run that could not be written, before the reason.
inline constexpr const char* EquationsNotWrittenText = "Уравнения не записаны: ";
inline constexpr const char* ResultsNotWrittenText = "Результаты моделирования не записаны: ";
// The broken condition of reading a point that the run did not keep in memory.
inline constexpr const char* PointNotKeptText = "точка прогона хранится в памяти";

// The viewer that could not be started or waited for: CannotStartProgramText, the program,
// ": " and the reason, which is StartFailedCodeText, the code and ")" when the table has none.
inline constexpr const char* CannotStartProgramText = "Немогу запустить программу ";
inline constexpr TCodeText StartErrorTexts[] = {
    {ENOENT, "программа не найдена"},
    {EACCES, "нет прав на запуск"},
    {EPERM, "нет прав на запуск"},
};
inline constexpr const char* StartFailedCodeText = "ошибка запуска (код ";
