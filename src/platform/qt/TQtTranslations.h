#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own dialogs (file, print, message buttons) speak Russian like the rest of the
// program, whatever the user's locale: Qt's translations are loaded when they are installed.
// Returns the installed translator (the application owns it), null when none was found.
QTranslator* InstallQtTranslations(QCoreApplication& app);
