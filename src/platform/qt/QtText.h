#pragma once
#include <QString>

#include <string>
#include <string_view>

// Text is UTF-8 inside the program; widgets take and give QString.
inline QString ToQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text)
{
    return text.toUtf8().toStdString();
}
