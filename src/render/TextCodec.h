#pragma once

#include <QString>

#include <string>

namespace curvista {

// Texts from the data files are bytes: UTF-8 when they are valid UTF-8, else Latin-1, the
// code page older files were written in.
QString ToQString(const std::string& bytes);

} // namespace curvista
