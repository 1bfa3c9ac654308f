// The MD5 digest, used only to derive the anonymous user id (not for anything secret).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Zelt::Framework::Services::User {

std::array<std::uint8_t, 16> Md5(std::string_view bytes);

}  // namespace Zelt::Framework::Services::User
