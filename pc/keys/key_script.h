// The scripted keys of DOSPC_KEYS: plain characters stand for themselves,
// named keys are written between angle brackets.
//
//   abc         the keys a, b, c          <Enter> <Esc> <Tab> <BS> <Space>
//   <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del>
//   <F1>..<F12> <Shift-Tab> <Ctrl-Home> <Alt-Q> <Ctrl-A> <Alt-1> <Alt-->
//   <Shift-F3> <Ctrl-F10> <Alt-F12> <Ctrl-PrtSc>   modifiers in any order
//   <lt>        a literal "<"             <0x2c00> a key word in hexadecimal
//   <Down*3>    a key repeated (1 to 999 times)
// Names and modifiers are case-insensitive; a line feed or tab in the value
// counts as Enter or Tab.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// Parses a script into key words. On failure returns false and puts the
// item that cannot be understood into bad_item.
bool key_script_parse(const char* text, std::vector<uint16_t>& words, std::string& bad_item);

} // namespace pc
