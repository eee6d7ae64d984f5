// SPDX-License-Identifier: GPL-3.0-or-later
// Text to number, as the game's data files write numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ombrevald {

// Leading blanks are skipped, then an optional sign, then decimal digits or "$" and
// hexadecimal digits; nothing may follow. An empty text, a trailing blank, or a value
// beyond 32 bits does not convert.
std::optional<std::int32_t> StrToInt(std::string_view text);

// The message a failed conversion shows.
std::string InvalidIntegerMessage(std::string_view text);

// Cuts a UTF-8 text to at most `max` characters (code points), never inside one.
std::string CutToChars(std::string_view text, std::size_t max);
// Number of characters (code points) of a UTF-8 text.
std::size_t CharCount(std::string_view text);
// Cuts a UTF-8 text to at most `max` bytes, never inside a character.
std::string CutToBytes(std::string_view text, std::size_t max);
// True when the text is well-formed UTF-8 (no stray or missing continuation bytes, no
// overlong forms, no surrogates, nothing past U+10FFFF).
bool IsUtf8(std::string_view text);
// What a text field of at most `max` characters holds after an edit turned `before` into
// `after`: an edit that fits stands; otherwise the field keeps what the edit left
// standing and only as much of what it put in as there is room for, so a key typed into
// a full field is refused wherever it goes.
std::string KeepEditWithin(std::string_view before, std::string_view after, std::size_t max);

}  // namespace ombrevald
