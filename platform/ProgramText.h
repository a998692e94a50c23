#pragma once
// Program text is 8-bit Latin-1, one byte a character: the editor types,
// shows, prints, copies and saves it so, and the control reads it so. The
// model's strings (file names, task names and descriptions, a code block's
// text, what dialogs hand over) are UTF-8. Text crosses between the two
// through this pair alone, so that a program never holds UTF-8 sequences.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// UTF-8 model text as program text. A character that Latin-1 cannot hold
// becomes '?'; firstUnfit, when given, receives the first such character, or
// 0 when every character fits. A byte that starts no well-formed UTF-8
// sequence is taken as the Latin-1 character of its value (texts of older
// files), so no byte is ever lost.
std::string ToProgramText(std::string_view modelText, char32_t* firstUnfit = nullptr);

// Program text as UTF-8 model text: each byte is one character.
std::string FromProgramText(std::string_view programText);

// The first character of the model text that program text cannot hold; 0
// when there is none.
char32_t FirstUnfitCharacter(std::string_view modelText);

// A character as a message names it: 'Ω' (U+03A9).
std::string CharacterName(char32_t c);

// The message that refuses a text for a program, naming its first character
// that program text cannot hold; "" when the text fits.
std::string ProgramTextFault(std::string_view modelText);

// UTF-8 one character at a time, for every writer of UTF-8 text. The
// character at text[at] and its length in bytes; a byte that starts no
// well-formed sequence is the Latin-1 character of its value, length 1.
char32_t NextUtf8Character(std::string_view text, std::size_t at, std::size_t& length);
void AppendUtf8(std::string& out, char32_t c);

} // namespace platform
