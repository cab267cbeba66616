#pragma once
#include <string>

// The texts of the graph viewer that reach the user, for the headless part and its Qt side.

// The graph window's caption and caption text until the settings dialog sets others.
inline constexpr const char* DefaultGraphCaption = "График";
inline constexpr const char* DefaultCaptionText = "Подрисуночная надпись";

// The status panel while the result file is read: "Чтение файла graf.grp…".
std::string ReadingFileText(const std::string& name);

// Why a result file gives no picture.
std::string CannotOpenFileText(const std::string& name);
std::string FileNoHeaderText(const std::string& name);
std::string FileBadHeaderText(const std::string& name, long long curves, long long points);
std::string FileTooBigText(const std::string& name);

// The settings dialog: caption, buttons and the scale box.
inline constexpr const char* SettingsCaptionText = "Параметры графика";
inline constexpr const char* SettingsPrintText = "Печать";
inline constexpr const char* SettingsScaleText = "Показывать цифровую шкалу";
inline constexpr const char* SettingsOkText = "&OK";
inline constexpr const char* SettingsCancelText = "&Отмена";
inline constexpr const char* SettingsDefaultsText = "&По умолчанию";

// The settings dialog's refusals; a field is named by its label without the colon.
std::string FieldNotANumberText(const std::string& field, const std::string& text);
std::string FieldTooLargeText(const std::string& field, const std::string& text);
std::string RangeTooSmallText(const char* axis, const std::string& field);

// Printing that cannot start, and a machine without a printer, which still prints to a file.
inline constexpr const char* CannotPrintText = "Не могу начать печать";
inline constexpr const char* NoPrinterText = "Принтер не установлен: печатать можно только в файл";
