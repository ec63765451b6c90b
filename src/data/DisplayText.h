#pragma once

#include <string>
#include <string_view>

namespace curvista {

// Text from files and paths made safe to show: every byte that could act on the display is
// written as \xNN (two lowercase hex digits), so that a message shows what the text holds and
// stays whole. Line feeds are kept, because messages may run over several lines, and so are
// tabs, which only move to a later column.
//
// DisplayText is for a terminal: it escapes the C0 controls, DEL, the UTF-8 forms of the C1
// controls U+0080 ... U+009F byte by byte, and every byte that is no part of a valid UTF-8
// sequence (overlong forms, surrogates, cut-off sequences). Valid UTF-8 text passes unchanged.
std::string DisplayText(std::string_view text);

// For a message box, where the bytes from 0x80 up are decoded as characters of the file's
// encoding: only the C0 controls and DEL are escaped.
std::string DisplayControls(std::string_view text);

} // namespace curvista
