#pragma once
// What a picture is by its first bytes, whatever its name says: the services take JPEG, PNG
// and GIF pictures only.
#include <cstddef>
#include <string_view>

// How many first bytes of a file the rule needs.
inline constexpr size_t kPictureSignatureBytes = 8;

// True when the bytes start like a JPEG, PNG or GIF file.
bool IsPostablePicture(std::string_view firstBytes);
