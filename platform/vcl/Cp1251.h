// Windows code page 1251, the code page of the names in the hall of fame, converted at the file
// boundary only.
#pragma once

#include <QString>

#include <string>

// Every character the code page lacks becomes "?".
std::string ToCp1251(const QString& text);
// Whether every character of the text has a form in the code page.
bool FitsCp1251(const QString& text);
QString FromCp1251(const std::string& bytes);
