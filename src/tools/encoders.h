// Base64 for the login exchange of the mail client and uuencode for its attachments. Texts are
// 8-bit (windows-1252) strings; the byte forms below are the mail's own line layout.
#pragma once

#include <string>

#include "core/records.h"

namespace tw {

// The 64 characters of the Base64 alphabet followed by the fill character "=".
inline constexpr const char* base64alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

// Base64 of the bytes in lines of at most 76 characters, each ended by CR LF (so every non-empty
// result ends with CR LF). The argument is padded with zero bytes to a multiple of three.
std::string EncodeBase64(std::string& bytes);
// Empty for an empty text, otherwise EncodeBase64 of the text's bytes.
Text EncodeBase64String(const Text& text);
// Decodes groups of four characters; a position past the end counts as "A", "=" ends a group
// and any character outside the alphabet (a blank, CR, LF...) ends the decoding there.
Text DecodeBase64String(const Text& text);

// The file's name without its folders (split on "/" and "\").
std::string attachmentname(const std::string& path);
// The whole uuencoded file: "begin 664 name", lines of 45 bytes, a lone grave accent and "end",
// every line ended by CR LF. The path is the file's own name as the file system has it (UTF-8);
// the name on the "begin" line is written in the message's code page (windows-1252). Throws
// std::runtime_error, whose text says why, when the file cannot be read.
std::string uuencode(const std::string& path);

}  // namespace tw
